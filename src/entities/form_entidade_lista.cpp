/*
 * Runs the participant list: it builds the register component from the list's columns and the
 * record part's frame, then switches the screen between list and open record. The search box and
 * option buttons feed the hooks that the component calls for order, filter and row limit on each
 * load. Opening or adding a record first tells the frame which participant is current, then hides
 * the search area; registroFechado brings the list back. Deletion passes through a check that
 * refuses participants registered as companies. The record part must have answered the frame
 * before this part is constructed, because the constructor already calls it.
 */
#include "entities/form_entidade_lista.h"

#include <QStyle>

#include "entities/mdl_funcoes_entidade.h"
#include "lookups/form_entidade_pesquisa.h"
#include "lookups/pesquisa.h"
#include "platform/icone_padrao.h"

namespace {

using C = ord::ControleCadastro;
using ord::Coluna;
using ord::kErro;

}  // namespace

ListaEntidades::ListaEntidades(QuadroEntidade& quadro, const ControlesListaEntidades& controles)
    : ord::ParteDe<QuadroEntidade>(quadro), ui(controles) {
  Coluna cnpj = Coluna::texto(QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), 160 * 15);
  // The cell shows the result of CNPJ_DA_LISTA, worked out for each row from the stored CNPJ, and
  // not the column value itself.
  cnpj.calculada = [](const ord::LinhaLista& l) {
    return MDL_ENTIDADE::CNPJ_DA_LISTA(l.valor(QStringLiteral("CNPJ")).toString());
  };
  C::Descricao d{
      .tabela = MDL_ENTIDADE::TABELA(),
      .lista = ui.lstv_Entidades,
      .adicionar = ui.cmd_NovoRegistro,
      .excluir = ui.cmd_Excluir_Entidade,
      .colunas = {Coluna::texto(QStringLiteral("Razão Social"), QStringLiteral("RazaoSocial"), 367 * 15),
                  Coluna::texto(QStringLiteral("Fantasia"), QStringLiteral("Fantasia"), 167 * 15), cnpj,
                  Coluna::texto(QStringLiteral("Telefone"), QStringLiteral("Telefone"), 102 * 15, Qt::AlignHCenter),
                  Coluna::texto(QStringLiteral("Email NFe"), QStringLiteral("Email_NFe"), 193 * 15)},
      .perguntaExcluir = {QStringLiteral("Deseja realmente Excluir esse Participante?"), QStringLiteral("EXCLUINDO")},
      .abreNoDuploClique = false,
      .botoesDaTela = ord::BotaoDaTela::Adicionar | ord::BotaoDaTela::Excluir | ord::BotaoDaTela::Salvar |
                      ord::BotaoDaTela::Fechar,
      .tituloErro = kErro,
  };
  // The record part adds its boxes, frame and buttons, moving its field list into d, so this works
  // once and must come before d is handed to the component.
  quadro_.registro().descreverQuadro(d);
  entidades_ = new C(std::move(d), *this, this);
  // The frame's entidades() dereferences this pointer, so it is set before any handler can run.
  quadro_.definirEntidades(*entidades_);
  ui.cmd_atualizar->setIcon(ord::iconePadrao(ui.cmd_atualizar, QStyle::SP_BrowserReload));
  using L = ListaEntidades;
  connect(ui.cmd_atualizar, &QToolButton::clicked, this, &L::cmd_atualizar_Click);
  connect(ui.opt_razaosocial, &QRadioButton::clicked, this, &L::opt_razaosocial_Click);
  connect(ui.opt_fantasia, &QRadioButton::clicked, this, &L::opt_fantasia_Click);
  connect(ui.opt_cnpj, &QRadioButton::clicked, this, &L::opt_cnpj_Click);
  connect(ui.txt_pesquisaentidade, &QLineEdit::textChanged, this, &L::txt_pesquisaentidade_Change);
  // The list's own handlers run new and delete; back from the record returns here.
  connect(ui.cmd_NovoRegistro, &QToolButton::clicked, this, &L::cmd_NovoRegistro_Click);
  connect(ui.cmd_Excluir_Entidade, &QToolButton::clicked, this, &L::cmd_Excluir_Entidade_Click);
  // The component's own opening on double click is turned off above, so this handler alone opens a
  // record.
  connect(ui.lstv_Entidades, &QTreeView::doubleClicked, this, &L::lstv_Entidades_DblClick);
  connect(&quadro, &QuadroEntidade::registroFechado, this, &L::voltar);
}

void ListaEntidades::iniciar() {
  entidades_->iniciar();
  mostrarLista(true);
}

QString ListaEntidades::MOSTRAR_QTDE_REGISTROS() {
  // A failure is shown: the boxes show nothing, and the user learns it was not counted.
  return ord::lidoOuVazio([] {
    return ord::CONEXAO_BANCO()
        .escalar(QStringLiteral("SELECT COUNT(ID_ENTIDADE) FROM ENTIDADE WHERE EXCLUIDO = 0"))
        .toString();
  });
}

// With 250 participants the boxes show 250 and 30; with 12, both show 12. A failed count gives an
// empty text, which converts to 0 and leaves both boxes empty.
void ListaEntidades::Form_Activate() {
  const QString total = MOSTRAR_QTDE_REGISTROS();
  ui.txt_tt_Registros->setText(total);
  ui.txt_QtdeListV->setText(total.toLongLong() > 30 ? QStringLiteral("30") : total);
}

void ListaEntidades::txt_pesquisaentidade_Change(const QString& texto) {
  if (texto.contains(QLatin1Char('\''))) {
    // The box gets the text without apostrophes, which is a change of its own.
    QString limpo = texto;
    limpo.remove(QLatin1Char('\''));
    ui.txt_pesquisaentidade->setText(limpo);
    // setText has already called this slot again with the clean text, so the search is done:
    // typing D'A searches for DA once.
    return;
  }
  Pesquisa_Entidae = texto;
  CARREGA_LISTVIEW_ENTIDADES();
}

QString ListaEntidades::colunaPesquisada() const {
  if (ui.opt_cnpj->isChecked()) return QStringLiteral("CNPJ");
  if (ui.opt_fantasia->isChecked()) return QStringLiteral("Fantasia");
  return QStringLiteral("RazaoSocial");
}

// Without a search the order is by legal name whichever option is marked. With one, it follows the
// searched column, and ID_ENTIDADE settles equal names.
QString ListaEntidades::ordemLista() {
  const QString coluna = Pesquisa_Entidae.isEmpty() ? QStringLiteral("RazaoSocial") : colunaPesquisada();
  return C::ordemTexto(coluna, QStringLiteral("ID_ENTIDADE"));
}

// The condition and its parameter are added together, or neither is, so placeholders and values
// stay in step. The typed text travels as a parameter and not inside the SQL.
void ListaEntidades::filtroLista(QString& condicoes, ord::Params& params) {
  if (Pesquisa_Entidae.isEmpty()) return;
  condicoes += ord::Pesquisa::filtroTexto(colunaPesquisada());
  params << ord::Pesquisa::padraoComeca(Pesquisa_Entidae);
}

// Read from the box at each load, so a changed quantity counts from the next time the list is
// read.
std::optional<qint64> ListaEntidades::limiteLista() { return ord::Pesquisa::limiteDaCaixa(ui.txt_QtdeListV->text()); }

// New, delete and refresh work only while the list is showing; with a record open they are
// disabled along with the hidden search area.
void ListaEntidades::mostrarLista(bool lista) {
  ui.frame_Pesquisa->setVisible(lista);
  if (lista) ui.frame_Pesquisa->raise();
  for (QToolButton* b : {ui.cmd_NovoRegistro, ui.cmd_Excluir_Entidade, ui.cmd_atualizar}) b->setEnabled(lista);
}

// The record may have been saved as a supplier or renamed, so both the list and the carrier
// choices are read again before the list is shown.
void ListaEntidades::voltar() {
  CARREGA_LISTVIEW_ENTIDADES();
  quadro_.registro().recarregarTransportadoras();
  mostrarLista(true);
}

// With no row selected the participant shown stays as it was.
void ListaEntidades::lstv_Entidades_Click() {
  const qint64 id = entidades_->idSelecionado();
  if (id > 0) quadro_.definirDocumento(id);
}

// The document becomes 0 first, so nothing that follows refers to the participant shown before.
// The buttons are locked after adicionarClick because that step reads the editing mode, and
// mostrarNovo comes last so the focus ends in the legal name.
void ListaEntidades::cmd_NovoRegistro_Click() {
  quadro_.definirDocumento(0);
  entidades_->adicionarClick();
  LIMPA_LISTVIEW_ENTIDADE();
  quadro_.registro().TRAVA_BOTOES_ENTIDADE();
  mostrarLista(false);
  quadro_.registro().mostrarNovo();
}

void ListaEntidades::lstv_Entidades_DblClick() {
  if (entidades_->idSelecionado() == 0) return;
  // The frame must know the participant before listasPedidas, since the address and contact lists
  // are read for the one it holds. If the record fails to load, the list stays on screen.
  lstv_Entidades_Click();
  if (!quadro_.registro().CARREGA_ENTIDADES_EDITANDO()) return;
  Q_EMIT quadro_.listasPedidas();
  mostrarLista(false);
  quadro_.registro().TRAVA_BOTOES_ENTIDADE();
}

bool ListaEntidades::confirmarExclusao(qint64 id, const ord::LinhaLista& linha) {
  // A company of the installation is refused before anything is asked.
  std::optional<ord::MensagemTela> recusa;
  // When the check itself fails the answer is no: a participant is not deleted without knowing
  // whether it is a company.
  if (!ord::semFalha([&] { recusa = recusaExclusao(ord::CONEXAO_BANCO(), id); })) return false;
  if (!recusa) return GanchosCadastro::confirmarExclusao(id, linha);
  recusa->mostrar();
  return false;
}

// Asked again inside the delete's transaction: a company made meanwhile on
// another workstation still blocks it.
std::optional<ord::MensagemTela> ListaEntidades::recusaExclusao(ord::Banco&, qint64 id) {
  if (!MDL_FUNCOES_ENTIDADE::VERIFICA_ENTIDADE_EMPRESA(id)) return std::nullopt;
  return ord::MensagemTela{QStringLiteral("Ação Bloqueada.\nEntidade Cadastrada como EMPRESA."), kErro};
}

// A deleted participant must also leave the carrier choices and the shared search dialog, which
// hold lists of their own.
void ListaEntidades::depoisDeExcluir(qint64) {
  quadro_.registro().recarregarTransportadoras();
  ord::Pesquisa::dialogoEntidade()->CARREGA_LISTVIEW_ENTIDADES_PESQUISA();
}
