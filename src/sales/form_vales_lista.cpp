/*
 * Narrows the voucher list by customer and dates, and reads it again on request. The callback
 * given to the frame turns the chosen customer and the two date boxes into SQL conditions. The
 * refresh button, a change of customer and the frame's listaPedida signal end in the same reload,
 * which restores the selection and announces the current voucher. Setting the initial filters
 * reads nothing by itself.
 */
#include "sales/form_vales_lista.h"

#include <QSignalBlocker>
#include <QStyle>

#include "foundation/mdl_globais.h"
#include "lookups/mdl_load.h"
#include "lookups/pesquisa.h"
#include "platform/formato.h"

const QString kChamadorFiltro = QStringLiteral("Form_Vales_Pesquisa");

ListaVales::ListaVales(QuadroVales& quadro, Ui::Form_VALES* controles)
    : ParteDe(quadro), ui(ControlesListaVales::de(controles)) {
  quadro_.filtroLista.responder([this](QString& c, ord::Params& p) { filtroLista(c, p); });
  ord::CaixaPesquisa::icone(ui.cmd_atualizar, QStyle::SP_BrowserReload);
  ord::CaixaPesquisa::icone(ui.cmd_Busca_Entidade_pesquisa, QStyle::SP_FileDialogContentsView);
  connect(ui.cmd_atualizar, &QToolButton::clicked, this, &ListaVales::cmd_atualizar_Click);
  connect(ui.cmd_Busca_Entidade_pesquisa, &QToolButton::clicked, this, &ListaVales::cmd_Busca_Entidade_pesquisa_Click);
  connect(ui.txt_Pesquisa_Entidade, &QLineEdit::textChanged, this, &ListaVales::txt_Pesquisa_Entidade_Change);
  connect(&quadro_, &QuadroVales::listaPedida, this, &ListaVales::CARREGA_LISTVIEW_VALES);

  namespace P = ord::Pesquisa;
  P::registrarRecebedor(P::Dialogo::Entidade, kChamadorFiltro, [this](qint64 id) { RECEBE_ID_PESQUISA_VALES(id); });
}

// The receiver registered in the constructor captures this, so it is removed here; left
// registered, a later search result would call into a destroyed object.
ListaVales::~ListaVales() {
  ord::Pesquisa::removerRecebedor(ord::Pesquisa::Dialogo::Entidade, kChamadorFiltro);
}

void ListaVales::iniciarFiltros() {
  ID_Cliente_Filtro = 0;
  {
    // Without the blocker, clearing a filled box would run txt_Pesquisa_Entidade_Change with an
    // empty text and reload the list before the dates below are set.
    const QSignalBlocker bloqueio(ui.txt_Pesquisa_Entidade);
    ui.txt_Pesquisa_Entidade->clear();
  }
  // The list opens on today's vouchers.
  ui.txt_Data_Inicial->setText(MDL_GLOBAIS::DATA_SISTEMA_TEXTO());
  ui.txt_Data_Final->setText(MDL_GLOBAIS::DATA_SISTEMA_TEXTO());
}

void ListaVales::filtroLista(QString& condicoes, ord::Params& params) {
  if (ID_Cliente_Filtro > 0) {
    condicoes += QStringLiteral(" AND ID_ENTIDADE = ?");
    params << ID_Cliente_Filtro;
  }
  // Both dates or none: a box empty or holding no date lists every date.
  const QDate inicio = ord::lerDataBr(ui.txt_Data_Inicial->text().trimmed());
  const QDate fim = ord::lerDataBr(ui.txt_Data_Final->text().trimmed());
  // Both ends are included: the same day in both boxes lists that day's vouchers. The placeholders
  // are positional, so the parameters are pushed in the order their conditions are appended,
  // customer first.
  if (inicio.isValid() && fim.isValid()) {
    condicoes += QStringLiteral(" AND Data_Vale >= ? AND Data_Vale <= ?");
    params << inicio << fim;
  }
}

void ListaVales::CARREGA_LISTVIEW_VALES() {
  ord::ControleCadastro& vales = quadro_.vales();
  // Taken before the reload: with the voucher frame closed the current voucher is the list's
  // selection, which reading the list again can change.
  const qint64 atual = quadro_.documento();
  vales.carregarLista();
  if (atual > 0) vales.selecionar(atual);
  Q_EMIT quadro_.valeAtualMudou();
}

void ListaVales::txt_Pesquisa_Entidade_Change(const QString& texto) {
  // Typing does not filter; emptying the box lists every customer again.
  if (!texto.isEmpty()) return;
  ID_Cliente_Filtro = 0;
  CARREGA_LISTVIEW_VALES();
}

void ListaVales::cmd_Busca_Entidade_pesquisa_Click() { ord::Pesquisa::abrirEntidade(kChamadorFiltro); }

void ListaVales::RECEBE_ID_PESQUISA_VALES(qint64 idEntidade) {
  ID_Cliente_Filtro = idEntidade;
  {
    // The customer is already set at this point. If the name came back empty, an unblocked change
    // would reach the handler that puts the filter back to 0.
    const QSignalBlocker bloqueio(ui.txt_Pesquisa_Entidade);
    ui.txt_Pesquisa_Entidade->setText(MDL_LOAD::RETORNA_NOME_ENTIDADE(idEntidade, 0));
  }
  CARREGA_LISTVIEW_VALES();
}
