/*
 * Keeps the received-invoice list in step with its filters and opens the invoice picked. The
 * header part owns the list component; this part registers filtroLista with the frame to supply
 * its conditions and starts a read through notas().carregarLista(). The picked supplier and search
 * text live in members, while the dates and the search mode are read from their controls when the
 * conditions are built. A click makes the row the frame's document, and a double click also opens
 * it for editing and tells the other parts.
 */
#include "purchasing/form_recebimentomaterial_lista.h"

#include <QStyle>

#include "foundation/mdl_globais.h"
#include "lookups/dialogo_pesquisa.h"
#include "platform/formato.h"

ListaRecebimento::ListaRecebimento(QuadroRecebimento& quadro, const ControlesListaRecebimento& controles)
    : ParteRecebimento(quadro), ui(controles) {
  quadro_.filtroLista.responder([this](QString& c, ord::Params& p) { filtroLista(c, p); });
  ord::CaixaPesquisa::icone(ui.cmd_atualizar, QStyle::SP_BrowserReload);
  QTreeView* lista = quadro_.cabecalho().notas().lista();
  connect(ui.cmd_atualizar, &QToolButton::clicked, this, &ListaRecebimento::cmd_atualizar_Click);
  connect(ui.opt_razaosocial, &QRadioButton::clicked, this, &ListaRecebimento::opt_razaosocial_Click);
  connect(ui.opt_cnpj, &QRadioButton::clicked, this, &ListaRecebimento::opt_cnpj_Click);
  connect(ui.txt_pesquisa, &QLineEdit::textChanged, this, &ListaRecebimento::txt_pesquisa_Change);
  connect(lista, &QTreeView::clicked, this, &ListaRecebimento::lstv_NFeRecebimento_Click);
  connect(lista, &QTreeView::doubleClicked, this, &ListaRecebimento::lstv_NFeRecebimento_DblClick);
  connect(ui.cbo_Entidade_Busca, &QComboBox::activated, this, &ListaRecebimento::cbo_Entidade_Busca_Click);
  connect(ui.cbo_Entidade_Busca, &QComboBox::editTextChanged, this, &ListaRecebimento::cbo_Entidade_Busca_Change);
  connect(&quadro_, &QuadroRecebimento::vistaTrocada, this, &ListaRecebimento::mostrar);
  connect(&quadro_, &QuadroRecebimento::listaPedida, this, &ListaRecebimento::CARREGA_LISTVIEW_NOTA_FISCAL_ENTRADA);
}

void ListaRecebimento::filtroLista(QString& condicoes, ord::Params& params) {
  // Both dates or none: a box that holds no date lists every date.
  const QDate inicio = ord::lerDataBr(ui.txt_Data_Inicio->text().trimmed());
  const QDate fim = ord::lerDataBr(ui.txt_Data_Fim->text().trimmed());
  // Both ends are included, and a start later than the end matches no row.
  if (inicio.isValid() && fim.isValid()) {
    condicoes += QStringLiteral(" AND DATA_EMISSAO >= ? AND DATA_EMISSAO <= ?");
    params << inicio << fim;
  }
  if (!pesquisa_.isEmpty()) {
    if (ui.opt_razaosocial->isChecked()) {
      // The "%" in front lets the text match inside the name; the CNPJ pattern below has none, so
      // it stays tied to the beginning.
      condicoes += ord::Pesquisa::filtroTexto(QStringLiteral("RazaoSocial"));
      // "%" and "_" typed are searched as characters.
      params << QString(QLatin1Char('%') + ord::Pesquisa::padraoComecaLiteral(pesquisa_));
    } else if (ui.opt_cnpj->isChecked()) {
      condicoes += ord::Pesquisa::filtroTexto(QStringLiteral("CNPJ"));
      params << ord::Pesquisa::padraoComecaLiteral(pesquisa_);
    }
  }
  if (idEntidadeBusca_ > 0) {
    condicoes += QStringLiteral(" AND ID_ENTIDADE = ?");
    params << idEntidadeBusca_;
  }
}

// Stepping back a month before taking day 1 handles the turn of the year: 15/01/2024 becomes
// 15/12/2023, then 01/12/2023. Only the boxes are filled; the list is not read here.
void ListaRecebimento::IMPUT_DATA() {
  const QDate hoje = QDate::currentDate().addMonths(-1);
  ui.txt_Data_Inicio->setText(ord::dataBr(QDate(hoje.year(), hoje.month(), 1)));
  ui.txt_Data_Fim->setText(MDL_GLOBAIS::DATA_SISTEMA_TEXTO());
}

void ListaRecebimento::CARREGA_LISTVIEW_NOTA_FISCAL_ENTRADA() { quadro_.cabecalho().notas().carregarLista(); }

void ListaRecebimento::txt_pesquisa_Change(const QString& texto) {
  // The text goes bound to the statement: an apostrophe in a name is searched as typed.
  pesquisa_ = texto;
  CARREGA_LISTVIEW_NOTA_FISCAL_ENTRADA();
}

void ListaRecebimento::cbo_Entidade_Busca_Click(int indice) {
  ord::EscolhaCombo e;
  e.escolher(*ui.cbo_Entidade_Busca, indice);
  idEntidadeBusca_ = e.id();
  CARREGA_LISTVIEW_NOTA_FISCAL_ENTRADA();
}

void ListaRecebimento::cbo_Entidade_Busca_Change(const QString& texto) {
  // Only emptying the box releases the supplier; partly typed text leaves the last pick in force.
  // With no supplier picked, the list is not read again.
  if (!texto.trimmed().isEmpty() || idEntidadeBusca_ == 0) return;
  idEntidadeBusca_ = 0;
  CARREGA_LISTVIEW_NOTA_FISCAL_ENTRADA();
}

void ListaRecebimento::lstv_NFeRecebimento_Click() {
  ord::ControleCadastro& notas = quadro_.cabecalho().notas();
  notas.listaClick();
  quadro_.definirDocumento(notas.idSelecionado());
}

void ListaRecebimento::lstv_NFeRecebimento_DblClick() {
  lstv_NFeRecebimento_Click();
  ord::ControleCadastro& notas = quadro_.cabecalho().notas();
  const qint64 id = notas.idSelecionado();
  if (id == 0 || !notas.editar(id)) return;
  // Document and mode are set before the signals, so a slot that asks the frame finds the opened
  // invoice. The true in notaMostrada makes lists already on this invoice read again.
  quadro_.definirDocumento(id);
  quadro_.definirAlterandoCabecalho(true);
  Q_EMIT quadro_.notaMostrada(id, true);
  Q_EMIT quadro_.vistaTrocada(false);
}

void ListaRecebimento::mostrar(bool lista) {
  ui.Frame_PesquisaNFe->setVisible(lista);
  ui.frame_Controles->setVisible(lista);
}
