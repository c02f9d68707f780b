/*
 * Runs the items of the open order: their list and frame, the manual write-off and the price-list
 * picker. The constructor binds boxes to the item row for a register component, which calls back
 * the hooks here to clear, load, read, write and refuse a delete. QuadroPedido's signals tie it to
 * the header: the order shown becomes the list's parent, a saved header starts a new item, and a
 * closing page closes frame and picker. An item can be added only while pedidoAberto gives a
 * nonzero id. The subtotal is recomputed when the row is read, whatever the box showed.
 */
#include "sales/form_pedidovendas_itens.h"

#include <QApplication>
#include <QEvent>
#include <QStyle>

#include "entities/mdl_funcoes_entidade.h"
#include "foundation/mdl_globais.h"
#include "lookups/mdl_load.h"
#include "platform/caixa_coluna.h"
#include "platform/dominio_numero.h"
#include "platform/formato.h"
#include "sales/campos_vendas.h"
#include "sales/form_pedidovendas_apoio.h"
#include "sales/mdl_funcoes_vendas.h"

namespace G = MDL_GLOBAIS;
namespace PV = MDL_PEDIDO_VENDA;
using C = ord::ControleCadastro;
using ord::kErro;
using ord::formatarMoeda;
using vendas::carregarOuAvisar;

// Builds in a fixed order: the product part, the bindings that ask it for ids, the item component
// that takes those bindings, and last the signals that reach the component.
ItensPedido::ItensPedido(QuadroPedido& quadro, Ui::Form_PedidoVendas* controles)
    : PartePedido(quadro), ui(ControlesItensPedido::de(controles)) {
  // Holds the ids of product, unit and NCM behind the four combos. The bindings below and the
  // check in cmd_SalvarItem_Click ask it for them and do not read the combos' text.
  produto_ = new ord::EntradaProduto(
      {.descricao = ui.cbo_Produtos,
       .codigo = ui.cbo_Produtos_Codigo,
       .unidade = ui.cbo_Unidade,
       .ncm = ui.cbo_NCM,
       .quadro = ui.frame_AdicionarItens,
       .dependentes = {ui.txt_Quantidade, ui.txt_ValorUnitario, ui.txt_ICMS, ui.txt_IPI, ui.txt_Vl_Outras,
                       ui.txt_vl_Frete, ui.txt_Vl_Seguro},
       .tituloErro = kErro},
      this);

  using ord::campoSoLimpa;
  using Item = PV::Item;
  const QString simples = QStringLiteral("0.##########");
  // The lambda returned copies the box, label and format, so it does not depend on the temporary
  // strings each entry passes in. The column name arrives later, from COLUNAS_ITEM.
  const auto numero = [&](QWidget* caixa, const QString& rotulo, const QString& formato, int casas) {
    return [=](const QString& coluna) { return ord::campoNumeroBr(caixa, coluna, rotulo, formato, casas); };
  };
  const auto texto = [&](QWidget* caixa) {
    return [=](const QString& coluna) { return C::campoTexto(caixa, coluna); };
  };
  // The product, its unit and its NCM are held by the product part and
  // loaded together from the row; the unit and NCM boxes only write theirs.
  const auto chaveDoProduto = [&](QComboBox* cbo, std::function<qint64()> chave) {
    return [=](const QString& coluna) {
      C::Campo c = C::campoTexto(cbo, coluna);
      // The id is asked for at the moment of saving, not when the binding is built, so a later
      // change of product is seen. The box's own text is ignored.
      c.gravar = [chave](const QString&) -> std::optional<QVariant> { return QVariant(chave()); };
      c.carregar = [](const ord::Linha&) { return QString(); };
      return c;
    };
  };
  vinculo_.emplace(ord::VinculoLinha<Item>(
      PV::COLUNAS_ITEM(),
      {
          {&Item::idItem,
           [&](const QString& coluna) {
             // Starts as a plain text field and then has both directions replaced: saving gives
             // the product's id, loading hands the whole row to produto_.
             C::Campo c = C::campoTexto(ui.cbo_Produtos, coluna);
             c.gravar = [this](const QString&) -> std::optional<QVariant> { return QVariant(produto_->idProduto()); };
             c.carregar = [this, coluna](const ord::Linha& l) {
               const ord::ColunasLinha<Item>& colunas = PV::COLUNAS_ITEM();
               // The product part receives the names of all three columns and loads them in one
               // go. The results for idUnidade and idNcm are dereferenced unchecked, so both
               // members must stay in COLUNAS_ITEM.
               produto_->carregar(l, coluna, *colunas.coluna(&Item::idUnidade), *colunas.coluna(&Item::idNcm));
               return QString();
             };
             return c;
           }},
          {campoSoLimpa(ui.cbo_Produtos_Codigo)},
          {&Item::idUnidade, chaveDoProduto(ui.cbo_Unidade, [this] { return produto_->idUnidade(); })},
          {&Item::idNcm, chaveDoProduto(ui.cbo_NCM, [this] { return produto_->idNcm(); })},
          {&Item::quantidade,
           numero(ui.txt_Quantidade, QStringLiteral("Quantidade"), QStringLiteral("###,##0.0000"), 4)},
          {&Item::valorUnitario,
           numero(ui.txt_ValorUnitario, QStringLiteral("Vl.Unitário"), QStringLiteral("###,##0.00#######"), 10)},
          {&Item::frete, numero(ui.txt_vl_Frete, QStringLiteral("Valor Frete"), simples, 2)},
          {&Item::seguro, numero(ui.txt_Vl_Seguro, QStringLiteral("Valor Seguro"), simples, 2)},
          {&Item::outras, numero(ui.txt_Vl_Outras, QStringLiteral("Outras Despesas"), simples, 2)},
          // The line's total after the amounts it is computed from: a number one
          // of them does not take is told naming that box, not the total.
          {&Item::valorSubTotal,
           numero(ui.txt_ValorTotal, QStringLiteral("Valor Total"), QStringLiteral("###,##0.00"), 2)},
          {&Item::aliqIcms, numero(ui.txt_ICMS, QStringLiteral("% ICMS"), simples, -1)},
          {&Item::aliqIpi, numero(ui.txt_IPI, QStringLiteral("% IPI"), simples, -1)},
          {&Item::prazoEntrega,
           [&](const QString& coluna) {
             // cmd_SalvarItem_Click makes the same check earlier with the same message; the two
             // texts should be changed together.
             return C::campoData(ui.txt_PrazoEntrega, coluna,
                                 {QStringLiteral("Adicione uma data do tipo DD/MM/AAAA no Prazo de Entrega."), kErro});
           }},
          {&Item::pedidoCliente, texto(ui.txt_PedidoCliente)},
          {&Item::nItemPedidoCliente, texto(ui.txt_N_item_Ped_Cliente)},
          {&Item::contrato, texto(ui.txt_Contrato)},
          {&Item::obs, texto(ui.txt_Obs)},
          // The delivered quantity is written only when the user changed it
          // (what invoicing moved meanwhile stays): the save reads it itself.
          {campoSoLimpa(ui.txt_qtd_entregue)},
          {&Item::idVendedor,
           [&](const QString& coluna) {
             // representante_ holds the id chosen and the lookup gives the name for a stored id.
             // The tracking combo below works the same way with rastreio_.
             return pedidovendas::campoCombo(ui.cbo_Representante, coluna, representante_,
                                             [](qint64 id) { return MDL_LOAD::RETORNA_NOME_ENTIDADE(id, 0); });
           }},
          {&Item::percentualRep, numero(ui.txt_comissao_item, QStringLiteral("% Comissão"), simples, -1)},
          {&Item::idRastreio,
           [&](const QString& coluna) {
             return pedidovendas::campoCombo(ui.cbo_tracker_id, coluna, rastreio_,
                                             [](qint64 id) { return MDL_LOAD::RETORNA_RASTREIO(id); });
           }},
      }));
  // The list reads the view CON_PEDIDO_VENDA_ITENS. All four buttons named in botoesDaTela are
  // connected below to handlers of this class, which make their own checks before calling the
  // component. While an item is open, the header's save button and the order list are locked, so
  // the order cannot be changed under the item.
  itens_ = new C(
      {
          .tabela = PV::TABELA_PEDIDO_VENDA_ITENS(),
          .fonte = QStringLiteral("CON_PEDIDO_VENDA_ITENS"),
          .ordem = QStringLiteral("NUM_ITEM, ID_PEDIDO_VENDA_ITEM"),
          .lista = ui.LstV_PedidoVendasItens,
          .quadro = ui.frame_AdicionarItens,
          .adicionar = ui.cmd_AdicionarItens,
          .excluir = ui.cmd_excluir_pedido_item,
          .salvar = ui.cmd_SalvarItem,
          .fechar = ui.cmd_FecharAdicionarItem,
          .colunas =
              {
                  ord::Coluna::texto(QStringLiteral("Item"), QStringLiteral("NUM_ITEM"), 600, Qt::AlignCenter),
                  ord::Coluna::texto(QStringLiteral("Produto"), QStringLiteral("DESCRI_EXT_ITEM"), 3500),
                  ord::Coluna::texto(QStringLiteral("Contrato"), QStringLiteral("Contrato"), 1300),
                  ord::Coluna::numero(QStringLiteral("Qtde."), QStringLiteral("Quantidade"), 1300,
                                      QStringLiteral("###,##0.0000")),
                  ord::Coluna::numero(QStringLiteral("Valor Unitário"), QStringLiteral("Valor_Unitario"), 1400,
                                      QStringLiteral("###,##0.0000")),
                  ord::Coluna::numero(QStringLiteral("SubTotal"), QStringLiteral("Valor_SubTotal"), 1400,
                                      QStringLiteral("###,##0.00")),
                  ord::Coluna::numero(QStringLiteral("Qtde.Entr."), QStringLiteral("Quantidade_Entregue"), 1100,
                                      QString()),
                  ord::Coluna::calculo(QStringLiteral("A Entregar"), 1100, Qt::AlignRight,
                                       [](const ord::LinhaLista& l) {
                                         // Takes the quantity written off by hand as well as the
                                         // ordered and delivered ones. That value comes from the
                                         // hidden Baixado_Manualmente column at the end of this
                                         // list, which must therefore stay although nobody sees
                                         // it.
                                         return ord::textoSimples(PV::QUANTIDADE_A_ENTREGAR(
                                             l.numero(QStringLiteral("Quantidade")),
                                             l.numero(QStringLiteral("Quantidade_Entregue")),
                                             l.numero(QStringLiteral("Baixado_Manualmente"))));
                                       }),
                  ord::Coluna::data(QStringLiteral("Prazo"), QStringLiteral("Prazo_Entrega"), 1100, Qt::AlignCenter),
                  ord::Coluna::calculo(QStringLiteral("Vl.Faturado"), 1400, Qt::AlignRight,
                                       [](const ord::LinhaLista& l) {
                                         // Values the delivered quantity at the unit price only: 3
                                         // delivered at 12,50 show 37,50. Freight, insurance and
                                         // other expenses do not enter.
                                         return formatarMoeda(l.numero(QStringLiteral("Quantidade_Entregue")) *
                                                              l.numero(QStringLiteral("Valor_Unitario")));
                                       }),
                  ord::Coluna::oculto(QStringLiteral("Baixado_Manualmente"), ord::TipoColuna::Numero),
              },
          .campos = vinculo_->campos(),
          .trava = ord::TravaLista::QuadroAberto,
          .travadosNoQuadro = {ui.cmd_SalvarPedidoVendas, ui.ListV_Pedido},
          .quadroFicaAberto = true,
          .botoesDaTela = ord::BotaoDaTela::Adicionar | ord::BotaoDaTela::Excluir | ord::BotaoDaTela::Salvar |
                          ord::BotaoDaTela::Fechar,
          .tituloErro = kErro,
      },
      *this, this);
  quadro_.registrarLinha(*itens_, ord::QuadroDocumento::Aberto::comLinhaGravada);
  connect(ui.cmd_AdicionarItens, &QToolButton::clicked, this, &ItensPedido::cmd_AdicionarItens_Click);
  connect(ui.cmd_SalvarItem, &QToolButton::clicked, this, &ItensPedido::cmd_SalvarItem_Click);
  connect(ui.cmd_FecharAdicionarItem, &QToolButton::clicked, this, &ItensPedido::cmd_FecharAdicionarItem_Click);
  connect(ui.cmd_excluir_pedido_item, &QToolButton::clicked, this, &ItensPedido::cmd_excluir_pedido_item_Click);
  connect(ui.cmd_baixa_manual, &QToolButton::clicked, this, &ItensPedido::cmd_baixa_manual_Click);
  ord::CaixaPesquisa::icone(ui.cmd_baixa_manual, QStyle::SP_DialogYesButton);
  ord::ligarCombo(ui.cbo_Representante, this, &ItensPedido::cbo_Representante_Click,
                  &ItensPedido::cbo_Representante_Change);
  ord::ligarCombo(ui.cbo_tracker_id, this, &ItensPedido::cbo_tracker_id_Click, &ItensPedido::cbo_tracker_id_Change);
  // These five boxes are the inputs of the subtotal. The event filter sees them lose the focus and
  // recomputes it; a new input has to be added here and in CALCULA_SUBTOTAL_ITEM.
  for (QLineEdit* e : {ui.txt_Quantidade, ui.txt_ValorUnitario, ui.txt_vl_Frete, ui.txt_Vl_Seguro, ui.txt_Vl_Outras}) {
    e->installEventFilter(this);
  }
  // The list follows the order shown; 0 leaves it without a parent order.
  connect(&quadro_, &QuadroPedido::pedidoMostrado, this, [this](qint64 id) { itens_->definirPai(id); });
  connect(&quadro_, &QuadroPedido::cabecalhoLimpo, this, [this] { representante_.limpar(); });
  // After the header is saved the user goes straight on to a new item. By then the header has
  // reopened the order, so the check for an open order passes.
  connect(&quadro_, &QuadroPedido::pedidoSalvo, this, &ItensPedido::cmd_AdicionarItens_Click);
  connect(&quadro_, &QuadroPedido::paginaFechando, this, &ItensPedido::cmd_FecharAdicionarItem_Click);
  // The row is selected by id first, since listaDblClick opens the selected row. If the list does
  // not hold that item, nothing opens.
  connect(&quadro_, &QuadroPedido::itemEscolhido, this, [this](qint64 id) {
    if (itens_->selecionar(id)) itens_->listaDblClick();
  });

  // The picker lies over the item frame.
  ui.frm_Lista_Precos->setAutoFillBackground(true);
  // Hidden until cmd_abrir_lista_precos_Click shows it.
  ui.frm_Lista_Precos->hide();
  // The source is a subquery because the filter needs the deletion mark of the price list as well
  // as that of its line; the list's mark is renamed LISTA_EXCLUIDA, as both tables call it
  // EXCLUIDO. A price whose list was deleted is thus left out, while the LEFT JOIN keeps a price
  // whose product row is missing. The hooks come from ganchosPrecos_, because those of this class
  // serve the item list.
  precos_ = new C(
      {
          .tabela = {.nome = QStringLiteral("LISTA_PRECO_ITENS"),
                     .chave = QStringLiteral("ID_LISTA_PRECO_ITEM"),
                     .exclusao = ord::Exclusao::Nenhuma},
          .fonte = QStringLiteral(
              "(SELECT I.ID_LISTA_PRECO_ITEM, I.ID_ITEM, I.ID_LISTA_PRECO, I.ID_EMPRESA, I.Valor_Unitario, "
              "I.Dt_Vigencia, I.EXCLUIDO, L.EXCLUIDO AS LISTA_EXCLUIDA, IT.DESCRI_EXT_ITEM "
              "FROM LISTA_PRECO_ITENS I INNER JOIN LISTA_PRECO L ON L.ID_LISTA_PRECO = I.ID_LISTA_PRECO "
              "LEFT JOIN ITEM IT ON IT.ID_ITEM = I.ID_ITEM) X"),
          .condicao = QStringLiteral("EXCLUIDO = 0 AND LISTA_EXCLUIDA = 0"),
          .ordem = QStringLiteral("Dt_Vigencia DESC, ID_LISTA_PRECO_ITEM"),
          .lista = ui.lstv_Produtos_Lista_Preco,
          .colunas =
              {
                  ord::Coluna::oculto(QStringLiteral("ID_ITEM")),
                  ord::Coluna::oculto(QStringLiteral("ID_LISTA_PRECO")),
                  ord::Coluna::texto(QStringLiteral("Produto"), QStringLiteral("DESCRI_EXT_ITEM"), 7000),
                  pedidovendas::valorLista(QStringLiteral("Valor Unitário"), QStringLiteral("Valor_Unitario"), 2000,
                                           true),
                  ord::Coluna::data(QStringLiteral("Data Vigencia"), QStringLiteral("Dt_Vigencia"), 1500,
                                    Qt::AlignCenter),
              },
          .filtraEmpresa = true,
          .tituloErro = kErro,
      },
      ganchosPrecos_, this);
  connect(ui.cmd_abrir_lista_precos, &QToolButton::clicked, this, &ItensPedido::cmd_abrir_lista_precos_Click);
  connect(ui.cmd_FECHAR_lista_precos, &QToolButton::clicked, this, &ItensPedido::cmd_FECHAR_lista_precos_Click);
  ord::CaixaPesquisa::icone(ui.cmd_abrir_lista_precos, QStyle::SP_FileDialogDetailedView);
  ord::CaixaPesquisa::icone(ui.cmd_FECHAR_lista_precos, QStyle::SP_ArrowBack);
}

// Description and code are two combos over the same products, so both are loaded.
void ItensPedido::carregarProdutos() {
  carregarOuAvisar([&] { MDL_LOAD::LOAD_COMBO_UNIDADES(*ui.cbo_Unidade); });
  carregarOuAvisar([&] { MDL_LOAD::COMPLETAR_COMBO_ITENS(*ui.cbo_Produtos, 3, 0); });
  carregarOuAvisar([&] { MDL_LOAD::COMPLETAR_COMBO_ITENS(*ui.cbo_Produtos_Codigo, 1, 0); });
}

void ItensPedido::carregarVendedoresERastreios() {
  carregarOuAvisar([&] { MDL_LOAD::LOAD_COMBO_ENTIDADES(*ui.cbo_Representante, 0, 5); });
  carregarOuAvisar([&] { MDL_LOAD::LOAD_COMBO_RASTREIOS(*ui.cbo_tracker_id); });
}

// Recomputes the subtotal and then passes the event on, so the box still handles its own loss of
// focus.
bool ItensPedido::eventFilter(QObject* alvo, QEvent* ev) {
  if (ev->type() == QEvent::FocusOut && qobject_cast<QLineEdit*>(alvo)) CALCULA_SUBTOTAL_ITEM();
  return PartePedido::eventFilter(alvo, ev);
}

// The product, representative and tracking ids are reset along with the boxes, so a new item does
// not inherit them. The delivered quantity starts at "0", and the same text is remembered, so
// leaving it untouched counts as no change.
void ItensPedido::aoLimpar() {
  produto_->limpar();
  representante_.limpar();
  rastreio_.limpar();
  ui.txt_qtd_entregue->setText(QStringLiteral("0"));
  entregueCarregado_ = ui.txt_qtd_entregue->text();
}

// The row read from the boxes has its order's id but not its own key, which is put in here before
// the module writes it.
qint64 ItensPedido::gravar(ord::Banco& b, PV::Item& item, qint64 id, const ord::Carimbo& carimbo) {
  item.idPedidoVendaItem = id;
  return PV::GRAVAR_ITEM(b, item, carimbo);
}

// Two things block the delete: the item is already in the PCP, or it has been invoiced. The first
// reason found is the one told, and an empty result lets the delete go on.
std::optional<ord::MensagemTela> ItensPedido::recusaExclusao(ord::Banco& b, qint64 id) {
  if (MDL_FUNCOES_VENDAS::VERIFICA_ITEM_PEDIDO_NO_PCP(b, id)) {
    return ord::MensagemTela{QStringLiteral("Item já Adicionado ao PCP. Ação de Exclusão não permitida."), kErro};
  }
  if (const std::optional<PV::LinhaFaturada> l = PV::LINHA_FATURADA(b, id)) {
    return ord::MensagemTela{PV::MSG_ITEM_FATURADO(*l), kErro};
  }
  return std::nullopt;
}

bool ItensPedido::confirmarExclusao(qint64 id, const ord::LinhaLista& item) {
  // The refusals are tested before asking, so the user is not asked to confirm a delete that would
  // be turned down.
  if (!pedidovendas::semRecusa(*this, id)) return false;
  // The question names the row that is deleted: the one selected.
  return ord::pergunta(QStringLiteral("Pedido Número: ") + item.texto(1) +
                           QStringLiteral("\n\nAtenção!! Deseja realmente Excluir esse Item de Pedido?"),
                       QStringLiteral("EXCLUINDO"));
}

// Runs for the button and also after each header save announced by pedidoSalvo. An item needs the
// id of a saved order, so without one the user is told and the focus goes to the header's save
// button.
void ItensPedido::cmd_AdicionarItens_Click() {
  if (quadro_.pedidoAberto() == 0) {
    ord::erro(QStringLiteral("Pedido de Venda não Encontrado. Salve primeiramente o Cabeçalho"), kErro);
    ui.cmd_SalvarPedidoVendas->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The item frame leaves ADICIONAR uncovered: pressed while an item is open
  // it starts a new item, the frame emptied as VOLTAR leaves it.
  if (itens_->quadroAberto()) itens_->fecharQuadroClick();
  itens_->adicionarClick();
}

// Does nothing without a selected item. The list is reloaded only if the write-off was recorded,
// so after an error the rows stay as they were.
void ItensPedido::cmd_baixa_manual_Click() {
  if (itens_->idSelecionado() == 0) return;
  if (!ord::pergunta(QStringLiteral("Item Número: ") +
                         itens_->valorSelecionado(QStringLiteral("NUM_ITEM")).toString() +
                         QStringLiteral("\n\nAtenção!! Deseja realmente baixar esse Item ?"),
                     QStringLiteral("EXCLUINDO"))) {
    return;
  }
  if (BAIXA_ITEM_PEDIDO_MANUALMENTE()) CARREGA_LISTVIEW_PEDIDOS_ITEM();
}

// Writes without asking; the question belongs to cmd_baixa_manual_Click. False means either that
// nothing was selected, which is silent, or that an ord::Erro was caught and shown. Other
// exceptions pass through to the caller.
bool ItensPedido::BAIXA_ITEM_PEDIDO_MANUALMENTE() {
  const qint64 id = itens_->idSelecionado();
  if (id == 0) return false;
  try {
    PV::BAIXA_ITEM_PEDIDO_MANUALMENTE(ord::CONEXAO_BANCO(), id, G::CARIMBO());
  } catch (const ord::Erro& e) {
    ord::erro(e.texto(), kErro);
    return false;
  }
  return true;
}

void ItensPedido::cmd_SalvarItem_Click() {
  if (!itens_->quadroAberto()) return;
  // The buttons take no focus: the box still holding it has not run its
  // focus-out yet, and the save writes what it computes.
  const QWidget* foco = QApplication::focusWidget();
  // The focus may be on the combo or on the line edit inside it, so both are compared. Without
  // this call an NCM just typed would not yet be taken over when the row is read.
  if (foco == ui.cbo_NCM || foco == ui.cbo_NCM->lineEdit()) cbo_NCM_LostFocus();
  const QString prazo = ui.txt_PrazoEntrega->text();
  // A blank delivery date is accepted; only text that is not a valid date stops the save.
  if (!prazo.trimmed().isEmpty() && !ord::lerDataBr(prazo).isValid()) {
    ord::erro(QStringLiteral("Adicione uma data do tipo DD/MM/AAAA no Prazo de Entrega."), kErro);
    return;
  }
  // The id decides, not the text: a product name typed without a product being chosen has no id
  // and is refused here.
  if (produto_->idProduto() <= 0) {
    ord::erro(QStringLiteral("Selecione um Item"), kErro);
    ui.cbo_Produtos->setFocus(Qt::OtherFocusReason);
    return;
  }
  itens_->salvarClick();
}

// The picker lies over the item frame, so it is closed with it and does not stay behind on the
// page.
void ItensPedido::cmd_FecharAdicionarItem_Click() {
  itens_->fecharQuadroClick();
  cmd_FECHAR_lista_precos_Click();
}

// Keeps prices whose Dt_Vigencia is the system date or later, so one that ends today is still
// offered and one that ended yesterday is not. The text starts with " AND" because it follows the
// condition set in the constructor.
void ItensPedido::GanchosPrecos::filtroLista(QString& condicoes, ord::Params& params) {
  condicoes += QStringLiteral(" AND Dt_Vigencia >= ?");
  params << G::DATA_SISTEMA;
}

// The prices are read again at each opening. raise puts the picker in front of the item frame that
// shares its place.
void ItensPedido::cmd_abrir_lista_precos_Click() {
  CARREGA_LISTVIEW_PRODUTOS_LISTA_PRECO();
  ui.frm_Lista_Precos->raise();
  ui.frm_Lista_Precos->show();
  ui.frm_Lista_Precos->setTitle(
      QStringLiteral("Lista de Preços.      Produtos e Preços com data de vigência até o dia de: ") +
      G::DATA_SISTEMA_TEXTO());
}

// The module receives the five texts as typed and does the conversion. The result goes into
// txt_ValorTotal, which is bound to valorSubTotal, so the box is also what the save stores: a
// result of 1234.5 becomes 1.234,50.
void ItensPedido::CALCULA_SUBTOTAL_ITEM() {
  const double s =
      PV::CALCULA_SUBTOTAL_ITEM(ui.txt_Quantidade->text(), ui.txt_ValorUnitario->text(), ui.txt_vl_Frete->text(),
                                ui.txt_Vl_Seguro->text(), ui.txt_Vl_Outras->text());
  ui.txt_ValorTotal->setText(formatarMoeda(s));
}

// The delivered quantity is bound only for clearing, so it is filled here after the standard load,
// with NULL shown as "0". The text is then read back from the box, giving ler the exact string to
// compare with.
void ItensPedido::carregarQuadro(const ord::Linha& l) {
  itens_->carregarPadrao(l);
  ui.txt_qtd_entregue->setText(l.nulo(QStringLiteral("Quantidade_Entregue"))
                                   ? QStringLiteral("0")
                                   : ord::textoSimples(l.numero(QStringLiteral("Quantidade_Entregue"))));
  entregueCarregado_ = ui.txt_qtd_entregue->text();
}

std::optional<PV::Item> ItensPedido::ler() {
  // The subtotal written is the one the boxes give now, whether or not the
  // box last typed in has lost the focus.
  CALCULA_SUBTOTAL_ITEM();
  // The order's id is the parent the frame was opened with, not a value from a box. If a box is
  // refused there is no row, and the save stops.
  std::optional<PV::Item> item = vinculo_->ler(*itens_, {.idPedidoVenda = itens_->paiDoQuadro()});
  if (!item) return std::nullopt;
  // The comparison is between texts: with "5" loaded, leaving or retyping "5" writes nothing, "7"
  // writes 7, and "5,0" counts as a change although the number is the same.
  if (ui.txt_qtd_entregue->text() != entregueCarregado_) {
    // Typed by hand, the delivered quantity takes its declaration: no sign,
    // size or decimal a quantity of the stock cannot hold.
    const ord::DominioNumero& dominio =
        *ord::dominiosDe(PV::TABELA_PEDIDO_VENDA_ITENS().nome)->de(u"Quantidade_Entregue");
    item->entregue = ord::numeroDaCaixa(ui.txt_qtd_entregue, dominio.rotulo, dominio);
    // A delivered quantity outside its domain stops the whole save, not just this column.
    if (!item->entregue) return std::nullopt;
  }
  return item;
}

// The choice is stored first, because the commission is looked up by its id. The box is cleared
// before the lookup, so a failed read does not leave the former representative's percentage on the
// item. The value is a proposal: the box is bound to percentualRep, and what it holds at the save
// is what is written.
void ItensPedido::cbo_Representante_Click(int indice) {
  representante_.escolher(*ui.cbo_Representante, indice);
  ui.txt_comissao_item->clear();
  carregarOuAvisar([&] {
    ui.txt_comissao_item->setText(
        ord::textoSimples(MDL_FUNCOES_ENTIDADE::RETORNA_COMISSAO_ENTIDADE(representante_.id())));
  });
}
