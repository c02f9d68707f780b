/*
 * Feeds the sales-order screen's list page and opens what is double-clicked there. A reload and
 * the frame's pedidoClicado signal both end in the method pedidoClicado, which sets the frame's
 * document and the lower list's parent. The client and date conditions are built in filtroLista
 * from ID_Cliente_Filtro and the two date boxes, so these must be set before the order list is
 * read. A double-click on an item first opens its order and then looks the item up in the order
 * page's own list.
 */
#include "sales/form_pedidovendas_listas.h"

#include <QEvent>
#include <QSignalBlocker>
#include <QStyle>

#include "foundation/mdl_globais.h"
#include "lookups/pesquisa.h"
#include "platform/formato.h"
#include "sales/form_pedidovendas_apoio.h"
#include "sales/mdl_pedido_venda.h"

namespace PV = MDL_PEDIDO_VENDA;
using C = ord::ControleCadastro;

ListasPedido::ListasPedido(QuadroPedido& quadro, Ui::Form_PedidoVendas* controles)
    : PartePedido(quadro), ui(ControlesListasPedido::de(controles)) {
  // Registered under the interface, through which other parts reach filtroLista and
  // CARREGA_LISTVIEW_PEDIDOS.
  quadro_.responder(static_cast<ListasDoPedido&>(*this));
  itensPedido_ = new C(
      {
          .tabela = {.nome = QStringLiteral("PEDIDO_VENDA_ITENS"),
                     .chave = QStringLiteral("ID_PEDIDO_VENDA_ITEM"),
                     .exclusao = ord::Exclusao::Nenhuma,
                     .pai = QStringLiteral("ID_PEDIDO_VENDA")},
          .fonte = QStringLiteral("CON_PEDIDO_VENDA_ITENS"),
          .ordem = QStringLiteral("NUM_ITEM, ID_PEDIDO_VENDA_ITEM"),
          .lista = ui.ListV_PedidoItens,
          .colunas =
              {
                  ord::Coluna::texto(QStringLiteral("Item"), QStringLiteral("NUM_ITEM"), 600, Qt::AlignCenter),
                  ord::Coluna::texto(QStringLiteral("Produto"), QStringLiteral("DESCRI_EXT_ITEM"), 4500),
                  ord::Coluna::texto(QStringLiteral("Contrato"), QStringLiteral("Contrato"), 2000),
                  ord::Coluna::numero(QStringLiteral("Qtde.Pedido"), QStringLiteral("Quantidade"), 1300, QString()),
                  ord::Coluna::numero(QStringLiteral("Qt.Faturada"), QStringLiteral("Quantidade_Entregue"), 1300,
                                      QString()),
                  ord::Coluna::calculo(QStringLiteral("Qt. A Faturar"), 1300, Qt::AlignRight,
                                       [](const ord::LinhaLista& l) {
                                         return ord::textoSimples(
                                             PV::QUANTIDADE_A_FATURAR(l.numero(QStringLiteral("Quantidade")),
                                                                      l.numero(QStringLiteral("Quantidade_Entregue"))));
                                       }),
                  ord::Coluna::numero(QStringLiteral("Valor Unitário"), QStringLiteral("Valor_Unitario"), 1500,
                                      QStringLiteral("###,##0.0000")),
                  ord::Coluna{.titulo = QStringLiteral("Valor a Faturar"), .oculta = true},
                  ord::Coluna{.titulo = QStringLiteral("Pzo.Entrega"), .oculta = true},
              },
          .tituloErro = ord::kErro,
      },
      this);

  // The order list takes up the row reached by any key as a click does.
  ui.ListV_Pedido->installEventFilter(this);
  connect(ui.ListV_Pedido, &QTreeView::doubleClicked, this, &ListasPedido::ListV_Pedido_DblClick);
  connect(ui.ListV_PedidoItens, &QTreeView::doubleClicked, this, &ListasPedido::ListV_PedidoItens_DblClick);
  connect(ui.cmd_AtualizaList, &QToolButton::clicked, this, &ListasPedido::cmd_AtualizaList_Click);
  connect(ui.cmd_PesquisaCliente, &QToolButton::clicked, this, &ListasPedido::cmd_PesquisaCliente_Click);
  connect(ui.cbo_SelecionaCliente, &QLineEdit::textChanged, this, &ListasPedido::cbo_SelecionaCliente_Change);
  connect(&quadro_, &QuadroPedido::pedidoClicado, this, &ListasPedido::pedidoClicado);
  ord::CaixaPesquisa::icone(ui.cmd_PesquisaCliente, QStyle::SP_FileDialogContentsView);
  ord::CaixaPesquisa::icone(ui.cmd_AtualizaList, QStyle::SP_BrowserReload);
}

// The boxes get their dates here because filtroLista reads them at the next listing; the order
// list itself is not read in this step.
void ListasPedido::iniciar() {
  ID_Cliente_Filtro = 0;
  IMPUT_DATA();
  itensPedido_->iniciar();
}

// The release is used because the key press has already moved the current row by then. The event
// still goes to the base class, so the list's own key handling goes on.
bool ListasPedido::eventFilter(QObject* alvo, QEvent* ev) {
  if (alvo == ui.ListV_Pedido && ev->type() == QEvent::KeyRelease) ListV_Pedido_KeyUp();
  return PartePedido::eventFilter(alvo, ev);
}

// Document and lower list change together, or a double-click on an item could open another order.
// With id 0 there is no current order.
void ListasPedido::pedidoClicado(qint64 id) {
  quadro_.definirDocumento(id);
  itensPedido_->definirPai(id);
}

void ListasPedido::IMPUT_DATA() {
  ui.txt_DataInicial->clear();
  ui.txt_DataFinal->clear();
  // Going back a month before taking day 1 works from any day: on 31 March addMonths gives the
  // last day of February, so the range starts on 1 February; on 10 January it starts on 1 December
  // of the year before.
  const QDate mesAnterior = hoje_().addMonths(-1);
  ui.txt_DataInicial->setText(ord::dataBr(QDate(mesAnterior.year(), mesAnterior.month(), 1)));
  ui.txt_DataFinal->setText(MDL_GLOBAIS::DATA_SISTEMA_TEXTO());
}

void ListasPedido::CARREGA_LISTVIEW_PEDIDOS() {
  // The current order is dropped first, since the filter about to be applied may leave it out of
  // the list.
  pedidoClicado(0);
  quadro_.cabecalho().pedidos().carregarLista();
}

// The placeholders are positional, so each value is pushed in the order its condition is appended:
// client first, then start and end.
void ListasPedido::filtroLista(QString& condicoes, ord::Params& params) {
  if (ID_Cliente_Filtro > 0) {
    condicoes += QStringLiteral(" AND ID_ENTIDADE = ?");
    params << ID_Cliente_Filtro;
  }
  // Both boxes must hold dates; otherwise every date is listed.
  const QDate inicio = ord::lerDataBr(ui.txt_DataInicial->text());
  const QDate fim = ord::lerDataBr(ui.txt_DataFinal->text());
  // Both ends are included; a start later than the end matches no order.
  if (inicio.isValid() && fim.isValid()) {
    condicoes += QStringLiteral(" AND Data_Pedido >= ? AND Data_Pedido <= ?");
    params << inicio << fim;
  }
}

void ListasPedido::cmd_PesquisaCliente_Click() { ord::Pesquisa::abrirEntidade(pedidovendas::kTelaPesquisa); }

// The filter is set before the reload, which reads it through filtroLista.
void ListasPedido::RECEBE_ID_BUSCA_Ped_Venda_Pesquisa(qint64 idEntidade) {
  ID_Cliente_Filtro = idEntidade;
  CARREGA_LISTVIEW_PEDIDOS();
  // Without the blocker, an empty name would reach cbo_SelecionaCliente_Change, which would clear
  // the filter just set and list again.
  const QSignalBlocker bloqueio(ui.cbo_SelecionaCliente);
  ui.cbo_SelecionaCliente->setText(pedidovendas::nomeECnpj(idEntidade));
}

// Typing does not filter. The client chosen stays in force until the box is emptied, and only then
// are all clients listed again.
void ListasPedido::cbo_SelecionaCliente_Change(const QString& texto) {
  if (!texto.isEmpty()) return;
  ID_Cliente_Filtro = 0;
  CARREGA_LISTVIEW_PEDIDOS();
}

void ListasPedido::ListV_Pedido_DblClick() {
  C& pedidos = quadro_.cabecalho().pedidos();
  const qint64 id = pedidos.idSelecionado();
  if (id == 0) return;
  // Opening an order brings its stored totals up to date (invoicing moves
  // delivered quantities without them).
  ord::semFalha([&] { PV::ATUALIZA_TOTAIS_PEDIDO_VENDA(id); });
  // The totals are recalculated before this call so that the header loads the new ones. The focus
  // moves only if the order opened.
  if (pedidos.editar(id)) quadro_.itens().focoEmAdicionar();
}

void ListasPedido::ListV_PedidoItens_DblClick() {
  // Taken before the order is opened, so that nothing the opening does to the lists can change
  // which item is meant.
  const qint64 item = itensPedido_->idSelecionado();
  if (item == 0 || quadro_.documento() == 0) return;
  ListV_Pedido_DblClick();
  // ListV_Pedido_DblClick returns nothing, so the header's frame is asked whether it is open
  // before the item is looked for.
  if (!quadro_.cabecalho().pedidos().quadroAberto()) return;
  C& itens = quadro_.itens().itens();
  // An item no longer in the order page's list is not opened; the order stays open without it.
  if (itens.selecionar(item)) itens.listaDblClick();
}
