/*
 * Runs the line side of the purchase-order screen: lists the current order's lines, edits one in a
 * frame and shows the order's totals. The constructor describes the fields once in vinculo_ and
 * gives them to the register itens_, which calls back into the hooks here (ler, gravar,
 * depoisDeSalvar, aoLimpar). A change of order arrives by the documentoTrocado signal, which sets
 * the register's parent and reads the totals again. The current line is kept in quadro_ and is
 * brought in step with the list's selection before an edit or a delete.
 */
#include "purchasing/form_pedidocompras_itens.h"

#include "foundation/mdl_globais.h"
#include "lookups/mdl_load.h"
#include "platform/formato.h"
#include "purchasing/comum_compras.h"

namespace {

using C = ord::ControleCadastro;
using ord::Coluna;
namespace P = MDL_COMPRAS;
using compras::kErro;
using compras::kFormatoValor;
using ord::campoChave;
using ord::campoNumeroBr;

// The workstation's currency format of the lists and the total boxes.
QString moeda(double v) { return QStringLiteral("R$ ") + ord::formatarMoeda(v); }

// One text for two places: the date box's own rule in vinculo_ and the check made by
// cmd_salvar_Itens_Click() before saving.
const QString kPrazoInvalido = QStringLiteral("Adicione uma data válida para o Prazo de Entrega.");

}  // namespace

// The order of construction matters: produto_ is dereferenced by the item's field rule, vinculo_
// supplies the register's .campos, and itens_ must exist before it is registered with quadro_ and
// used by the slots.
ItensPedidoCompras::ItensPedidoCompras(QuadroPedidoCompras& quadro, Ui::Form_PedidoCompras* controles)
    : ParteDe(quadro), ui(ControlesItensPedidoCompras::de(controles)) {
  produto_ = compras::entradaProduto(ui.cbo_Item, ui.frame_add_PedCompra_Item, ui.txt_unidade, this);
  const Qt::Alignment centro = Qt::AlignCenter;
  Coluna valor = Coluna::numero(QStringLiteral("Valor SubTotal"), QStringLiteral("SubTotal"), 1500, kFormatoValor);
  // The cell's text is built from the row's own SubTotal, which puts the R$ prefix on it as in the
  // total boxes.
  valor.calculada = [](const ord::LinhaLista& l) { return moeda(l.numero(QStringLiteral("SubTotal"))); };

  using L = P::ItemPedido;
  // Takes all but the column name, which VinculoLinha's column list supplies later. The inner
  // function captures by value because the caption and format passed in are temporaries; captured
  // by reference they would dangle.
  const auto numero = [&](QLineEdit* caixa, const QString& rotulo, const QString& formato, int casas) {
    return [=](const QString& coluna) { return campoNumeroBr(caixa, coluna, rotulo, formato, casas); };
  };
  vinculo_.emplace(ord::VinculoLinha<L>(
      P::COLUNAS_ITEM_PEDIDO(),
      {
          {&L::idItem,
           [&](const QString& coluna) { return compras::campoItem(ui.cbo_Item, coluna, *produto_, ui.txt_unidade); }},
          {ord::campoSoLimpa(ui.txt_unidade)},
          {&L::quantidade, numero(ui.txt_Qtde, QStringLiteral("Qtde"), QString(), -1)},
          {&L::valorUnitario,
           numero(ui.txt_valor_unitario, QStringLiteral("Valor Unitário"), compras::kFormatoPreciso, -1)},
          {&L::ipi, numero(ui.txt_IPI, QStringLiteral("% IPI"), QString(), -1)},
          {&L::icms, numero(ui.txt_ICMS, QStringLiteral("% ICMS"), QString(), -1)},
          {&L::frete, numero(ui.txt_Valor_Frete, QStringLiteral("Valor Frete"), kFormatoValor, 2)},
          // Worked out by the module from the quantity and the price: shown, never read.
          {compras::campoCalculado(ui.txt_subTotal, QStringLiteral("SubTotal"))},
          {&L::prazoEntrega,
           [&](const QString& coluna) {
             return C::campoData(ui.txt_Prazo_Entrega, coluna, {kPrazoInvalido, kErro});
           }},
          {&L::idFormaPgto,
           [&](const QString& coluna) {
             return campoChave(ui.cbo_forma_pgto, coluna, formaPgto_,
                               [](qint64 id) { return MDL_LOAD::RETORNA_FORMA_PGTO(id); });
           }},
          {&L::idCCusto,
           [&](const QString& coluna) {
             return campoChave(ui.cbo_Centro_Custo, coluna, centroCusto_,
                               [](qint64 id) { return MDL_LOAD::RETORNA_CCUSTO(id); });
           }},
          {&L::idMoeda,
           [&](const QString& coluna) {
             return campoChave(ui.cbo_Moeda, coluna, moeda_, [](qint64 id) { return MDL_LOAD::RETORNA_MOEDA(id); });
           }},
          {&L::idRastreio,
           [&](const QString& coluna) {
             return campoChave(ui.cbo_tracker_id, coluna, rastreio_,
                               [](qint64 id) { return MDL_LOAD::RETORNA_RASTREIO(id); });
           }},
          {&L::obs, [&](const QString& coluna) { return C::campoTexto(ui.txt_obs_Item, coluna); }},
      }));
  // The order list is locked while the line frame is open, so another order cannot be clicked
  // under a half-typed line. Opening by double click is turned off in the register because the
  // slot connected below must first refuse lines made from a quotation.
  itens_ = new C(
      {
          .tabela = P::TABELA_PEDIDO_ITENS(),
          .fonte = QStringLiteral("CON_COMPRAS_PEDIDO_ITENS"),
          .ordem = QStringLiteral("NUM_ITEM, ID_PEDIDO_COMPRA_ITEM"),
          .lista = ui.ListView_Pedido_Compra_Itens,
          .quadro = ui.frame_add_PedCompra_Item,
          .fechar = ui.cmd_FecharAdicionaItens,
          .colunas = {Coluna::oculto(QStringLiteral("ID_PEDIDO_COMPRA"), ord::TipoColuna::Inteiro),
                      Coluna::inteiro(QStringLiteral("NºItem "), QStringLiteral("NUM_ITEM"), 800, centro),
                      Coluna::inteiro(QStringLiteral("Cotação"), QStringLiteral("ID_COTACAO"), 900),
                      Coluna::inteiro(QStringLiteral("Nº Req."), QStringLiteral("ID_REQUISICAO"), 900),
                      Coluna::oculto(QStringLiteral("ID_ITEM"), ord::TipoColuna::Inteiro),
                      Coluna::texto(QStringLiteral("Descrição do Produto / Item"), QStringLiteral("DESCRI_EXT_ITEM"),
                                    5200),
                      Coluna::texto(QStringLiteral("Un."), QStringLiteral("Unidade"), 600, centro),
                      Coluna::numero(QStringLiteral("Qtde"), QStringLiteral("Quantidade"), 1200, kFormatoValor),
                      valor,
                      Coluna::data(QStringLiteral("Prazo Entrega"), QStringLiteral("Prazo_Entrega"), 1300, centro)},
          .campos = vinculo_->campos(),
          .gravaEmpresa = true,
          .trava = ord::TravaLista::QuadroAberto,
          .travadosNoQuadro = {ui.lstv_Pedidos_Compra},
          .abreNoDuploClique = false,
          .nadaParaSelecionar = ord::MensagemTela{QStringLiteral("Nada para Selecionar."), kErro},
          .tituloErro = kErro,
      },
      *this,
      this);
  // quadro_.quadroAberto() dereferences this pointer without a test, so the register has to be
  // handed over before any slot can ask.
  quadro_.registrarItens(*itens_);
  using I = ItensPedidoCompras;
  connect(&quadro_, &QuadroPedidoCompras::documentoTrocado, this, &I::pedidoTrocado);
  connect(&quadro_, &QuadroPedidoCompras::pedidoEditado, this, &I::PREENCHER_N_PED_FORNECEDOR);
  connect(ui.ListView_Pedido_Compra_Itens, &QTreeView::doubleClicked, this, &I::ListView_Pedido_Compra_Itens_DblClick);
  connect(ui.cmd_NOVO_PedCompra_item, &QToolButton::clicked, this, &I::cmd_NOVO_PedCompra_item_Click);
  connect(ui.cmd_salvar_Itens, &QToolButton::clicked, this, &I::cmd_salvar_Itens_Click);
  connect(ui.cmd_excluir_Itens_Pedido, &QToolButton::clicked, this, &I::cmd_excluir_Itens_Pedido_Click);
  // Each box is paired with the member that holds its chosen key. The lambda copies the two
  // pointers, not the loop's variables, which are gone by the time a choice is made.
  for (auto [cbo, escolha] : {std::pair{ui.cbo_forma_pgto, &formaPgto_}, std::pair{ui.cbo_Centro_Custo, &centroCusto_},
                              std::pair{ui.cbo_Moeda, &moeda_}, std::pair{ui.cbo_tracker_id, &rastreio_}}) {
    connect(cbo, &QComboBox::activated, this, [cbo, escolha](int i) { escolha->escolher(*cbo, i); });
    ord::soltarAoEsvaziar(cbo, *escolha, this);
  }
  // The subtotal is refreshed when either of these boxes is left; eventFilter() tells them apart
  // by address.
  for (QLineEdit* c : {ui.txt_Qtde, ui.txt_valor_unitario}) c->installEventFilter(this);
}

// The currency is the one choice not emptied here: it is set back to a default instead. The two
// captions are cleared by hand because they are not among the bound fields.
void ItensPedidoCompras::aoLimpar() {
  produto_->limpar();
  formaPgto_.limpar();
  centroCusto_.limpar();
  rastreio_.limpar();
  ui.lbl_ped_Compra->clear();
  ui.lbl_nome_Fornecedor->clear();
  // Every line opened in the frame starts in currency 1.
  compras::moedaUm(ui.cbo_Moeda, moeda_);
}

// The bound boxes are filled by the register; the order and supplier captions are not fields of
// the line, so they are written separately.
void ItensPedidoCompras::carregarQuadro(const ord::Linha& l) {
  itens_->carregarPadrao(l);
  PREENCHER_N_PED_FORNECEDOR();
}

// The order, company and supplier have no box in the frame, so they are given as starting values.
// The order is the frame's own parent, the one the line was opened under.
std::optional<P::ItemPedido> ItensPedidoCompras::ler() {
  // The line as its boxes hold it, each read by its box's rule above; the
  // module works the value out again from the quantity and the price.
  return vinculo_->ler(*itens_, {.idPedido = itens_->paiDoQuadro(),
                                 .idEmpresa = MDL_GLOBAIS::ID_EMPRESA_LOGADA,
                                 // The supplier of the order the line goes into, whatever the header frame shows.
                                 .idFornecedor = quadro_.fornecedorPedido()});
}

// The key comes from the register and not from a box, so it is put into the line just before the
// module writes it.
qint64 ItensPedidoCompras::gravar(ord::Banco& b, P::ItemPedido& linha, qint64 id, const ord::Carimbo& carimbo) {
  linha.idLinha = id;
  return P::SALVAR_PEDIDO_COMPRA_ITEM(b, linha, carimbo);
}

// Saving a line also rewrites the order's totals, so the boxes are read again from the order's
// row.
void ItensPedidoCompras::depoisDeSalvar(qint64) { CARREGAR_VALORES_PEDIDO_COMPRA(); }

void ItensPedidoCompras::iniciar() {
  // A failure while filling the first box leaves the others unfilled, but the register is still
  // started, so the list works without them.
  ord::semFalha([&] {
    MDL_LOAD::COMPLETAR_COMBO_ITENS(*ui.cbo_Item, 3, 0);
    compras::carregarCombosDaLinha(*ui.cbo_Moeda, *ui.cbo_forma_pgto, *ui.cbo_Centro_Custo, *ui.cbo_tracker_id);
  });
  itens_->iniciar();
}

// The parent is set first, so the line register and the totals speak of the same order. With no
// order current the parent is 0 and the total boxes stay blank.
void ItensPedidoCompras::pedidoTrocado() {
  itens_->definirPai(quadro_.documento());
  CARREGAR_VALORES_PEDIDO_COMPRA();
}

void ItensPedidoCompras::PREENCHER_N_PED_FORNECEDOR() {
  // An open frame names the order its line belongs to; a closed one names the current order. With
  // order 120 current and the frame closed, the caption ends in 120.
  const qint64 id = itens_->quadroAberto() ? itens_->paiDoQuadro() : quadro_.documento();
  ui.lbl_ped_Compra->setText(QStringLiteral("Pedido Compra Nº - ") + QString::number(id));
  ui.lbl_nome_Fornecedor->setText(QStringLiteral("Fornecedor - ") +
                                  MDL_LOAD::RETORNA_NOME_ENTIDADE(quadro_.fornecedorPedido(), 0));
}

void ItensPedidoCompras::LIMPA_TEXT_VALORES_PEDIDO() {
  for (QLineEdit* c : {ui.txt_tt_produtos, ui.txt_TT_ipi, ui.txt_TT_icms, ui.txt_TT_Frete, ui.txt_TT_pedido}) {
    c->clear();
  }
}

void ItensPedidoCompras::CARREGAR_VALORES_PEDIDO_COMPRA() {
  // Cleared before anything is read, so that no order, a failed read or a missing row leaves
  // blanks and not the previous order's figures.
  LIMPA_TEXT_VALORES_PEDIDO();
  if (quadro_.documento() == 0) return;
  const std::optional<ord::Linha> l = ord::lidoOuVazio([&] {
    return ord::CONEXAO_BANCO().primeira(
        QStringLiteral("SELECT Total_Produtos, Total_IPI, Total_ICMS, Total_Frete, Total_Pedido FROM COMPRAS_PEDIDO "
                       "WHERE ID_PEDIDO_COMPRA = ?"),
        {quadro_.documento()});
  });
  if (!l) return;
  ui.txt_tt_produtos->setText(moeda(l->numero(QStringLiteral("Total_Produtos"))));
  ui.txt_TT_ipi->setText(moeda(l->numero(QStringLiteral("Total_IPI"))));
  ui.txt_TT_icms->setText(moeda(l->numero(QStringLiteral("Total_ICMS"))));
  ui.txt_TT_Frete->setText(moeda(l->numero(QStringLiteral("Total_Frete"))));
  ui.txt_TT_pedido->setText(moeda(l->numero(QStringLiteral("Total_Pedido"))));
}

void ItensPedidoCompras::CALCULA_VALOR_SUBTOTAL() {
  const std::optional<double> q = ord::lerNumeroBr(ui.txt_Qtde->text());
  const std::optional<double> p = ord::lerNumeroBr(ui.txt_valor_unitario->text());
  // When either box does not read as a number, the subtotal already shown is left alone, with no
  // message while the user is still typing.
  if (!q || !p) return;
  ui.txt_subTotal->setText(ord::formatarNumero(P::SUBTOTAL_LINHA(*q, *p), kFormatoValor));
}

bool ItensPedidoCompras::eventFilter(QObject* alvo, QEvent* ev) {
  if (compras::saiuDaCaixa(ev)) {
    if (alvo == ui.txt_Qtde) txt_Qtde_LostFocus();
    else if (alvo == ui.txt_valor_unitario) txt_valor_unitario_LostFocus();
  }
  // The event is only observed: it goes on to the base class, so the box still handles its own
  // loss of focus.
  return ParteDe::eventFilter(alvo, ev);
}

bool ItensPedidoCompras::seguirLinhaSelecionada() {
  // Returning before the assignment keeps the line being edited as the current one.
  if (itens_->quadroAberto()) return false;
  quadro_.ID_PEDIDO_COMPRA_ITEM_ATUAL = itens_->idSelecionado();
  return quadro_.ID_PEDIDO_COMPRA_ITEM_ATUAL != 0;
}

void ItensPedidoCompras::cmd_NOVO_PedCompra_item_Click() {
  // An open frame is ignored silently, while a missing order is told. Without the second check the
  // new line would have parent 0.
  if (quadro_.quadroAberto()) return;
  if (quadro_.documento() == 0) return ord::erro(QStringLiteral("Selecione um pedido de compra válido."), kErro);
  itens_->adicionarClick();
}

void ItensPedidoCompras::ListView_Pedido_Compra_Itens_DblClick() {
  // Comes first because the edit opens quadro_'s current line, while the quotation check reads the
  // list's selection; this makes both the same line. A line with ID_COTACAO 35 is then refused,
  // and one with 0 opens.
  if (!seguirLinhaSelecionada()) return;
  const QString daCotacao = QStringLiteral("Ação bloqueada.\r\nItem Gerado Através de uma cotação.");
  if (CHECAR_REQUISICAO_PED_COMPRA_ITEM()) return ord::erro(daCotacao, kErro);
  CARREGA_PEDIDO_COMPRA_ITEM_EDITANDO();
}

void ItensPedidoCompras::cmd_salvar_Itens_Click() {
  if (!itens_->quadroAberto()) return;
  if (produto_->produto().id() == 0) return ord::erro(QStringLiteral("Adicione um Item válido."), kErro);
  if (!ord::lerDataBr(ui.txt_Prazo_Entrega->text().trimmed()).isValid()) return ord::erro(kPrazoInvalido, kErro);
  // Clicking a tool button does not by default take the focus from a line edit, so the box just
  // typed in may not have refreshed the subtotal yet.
  CALCULA_VALOR_SUBTOTAL();
  itens_->salvarEConcluir();
}

void ItensPedidoCompras::EXCLUIR_PEDIDO_ITEM() {
  P::AcaoPedido r = P::AcaoPedido::NaoEncontrada;
  if (!ord::semFalha([&] {
        r = P::EXCLUIR_PEDIDO_ITEM(ord::CONEXAO_BANCO(), quadro_.documento(), quadro_.ID_PEDIDO_COMPRA_ITEM_ATUAL,
                                   MDL_GLOBAIS::CARIMBO());
      })) {
    return;
  }
  // A received line is refused and the screen stays as it is. NaoEncontrada goes on to the
  // refresh, which drops from the list a line that no longer exists.
  if (r == P::AcaoPedido::Recebida) return ord::erro(compras::kRecebido, kErro);
  CARREGAR_VALORES_PEDIDO_COMPRA();
  CARREGA_LISTVIEW_ITENS_PEDIDO_COMPRA();
}

void ItensPedidoCompras::cmd_excluir_Itens_Pedido_Click() {
  // Also the guard for an open frame and for no selection: in both cases it returns false and no
  // question is asked.
  if (!seguirLinhaSelecionada()) return;
  const QString texto = QStringLiteral("Atenção!! Deseja realmente Excluir esse Item do Pedido ?");
  if (ord::pergunta(texto, QStringLiteral("EXCLUINDO"))) EXCLUIR_PEDIDO_ITEM();
}
