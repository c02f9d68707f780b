/*
 * Keeps the lines of whichever voucher the other register has made current, listing them under a
 * parent id and filling and reading the line frame through one field binding. Quantity and price
 * make the subtotal while the user types, and saving or deleting ends with linhasMudaram, on which
 * the voucher register reads its total again. In the other direction edicaoTravada switches the
 * line buttons and novaLinhaPedida opens an empty line. A parent has to be set before a line can
 * be added.
 */
#include "sales/form_vales_itens.h"

#include <QEvent>

#include "items/mdl_funcoes_item.h"
#include "lookups/mdl_load.h"
#include "platform/formato.h"

using C = ord::ControleCadastro;
using ord::kErro;

namespace {
// Shared by the box and the list column so that both show a quantity alike: 2,5 appears as 2,50,
// while 1,2345 keeps its four decimals.
const QString kFormatoQuantidade = QStringLiteral("###,##0.00##");
}  // namespace

// The steps build on each other: the product entry holds the chosen product and unit the binding
// refers to, and the binding supplies the fields of the control. That is why vinculo_ is filled in
// the body and not in the initialiser list.
ItensVale::ItensVale(QuadroVales& quadro, Ui::Form_VALES* controles)
    : ParteDe(quadro), ui(ControlesItensVale::de(controles)) {
  produto_ = new ord::EntradaProduto({.descricao = ui.cbo_Produto,
                                      .unidade = ui.cbo_Unidade,
                                      .quadro = ui.Frame_AdicionaItem,
                                      .limpaAoEsvaziar = false,
                                      .tituloErro = kErro},
                                     this);
  // The unit a product proposes is its abbreviation's row.
  produto_->unidadeDoProduto = [](qint64 idItem) {
    const QString unidade = MDL_FUNCOES_ITEM::RETORNA_UNIDADE_ITEM(idItem);
    return std::pair<qint64, QString>(MDL_LOAD::RETORNA_ID_UNIDADE(unidade), unidade);
  };
  // An empty amount of a line is listed as 0,00.
  const auto moeda = [](const QString& titulo, const QString& coluna, int largura) {
    ord::Coluna c = ord::Coluna::numero(titulo, coluna, largura, QStringLiteral("###,##0.00"));
    c.calculada = [coluna](const ord::LinhaLista& l) { return ord::formatarMoeda(l.numero(coluna)); };
    return c;
  };
  using Item = MDL_VALES::Item;
  vinculo_.emplace(ord::VinculoLinha<Item>(
      MDL_VALES::COLUNAS_ITEM(),
      {
          {&Item::idItem,
           [&](const QString& coluna) {
             // The chosen product is held by produto_, which also proposes the unit, so the
             // binding and the entry work on one and the same choice.
             return ord::campoEscolha(ui.cbo_Produto, coluna, produto_->produto(),
                                      QStringLiteral("O Produto digitado não está cadastrado: escolha um da lista."),
                                      [](qint64 id) { return MDL_LOAD::RETORNA_CAMPO_ITEM(id, 3); });
           }},
          {&Item::idUnidade,
           [&](const QString& coluna) {
             return ord::campoEscolha(ui.cbo_Unidade, coluna, produto_->unidade(),
                                      QStringLiteral("A Unidade digitada não está cadastrada: escolha uma da lista."),
                                      [](qint64 id) { return MDL_LOAD::RETORNA_UNIDADE(id); });
           }},
          {&Item::placa, [&](const QString& coluna) { return C::campoTexto(ui.txt_Placa, coluna); }},
          {&Item::quantidade,
           [&](const QString& coluna) {
             // The stock's four decimals, the two of an amount shown always.
             return ord::campoNumeroBr(ui.txt_Quantidade, coluna, QStringLiteral("Quantidade"), kFormatoQuantidade);
           }},
          {&Item::valorUnit,
           [&](const QString& coluna) {
             return ord::campoValorBr(ui.txt_ValorUnitario, coluna, QStringLiteral("Valor Unitário"));
           }},
          {&Item::valorSubTotal,
           [&](const QString& coluna) {
             // ler() takes the subtotal from its box like the other fields and does not work it
             // out, so CALCULA_SUB_TOTAL_FRETE has to have run by then.
             return ord::campoValorBr(ui.txt_ValorTotal, coluna, QStringLiteral("Vl. SubTotal"));
           }},
      }));
  // The left join keeps a line in the list even when its product row is gone; the name is then
  // empty. The voucher list is handed over as a control to lock, so the voucher register must
  // already be on the quadro.
  itens_ = new C(
      {
          .tabela = MDL_VALES::TABELA_VALES_ITENS(),
          .fonte = QStringLiteral(
              "(SELECT L.*, I.DESCRI_EXT_ITEM FROM VALES_ITENS L LEFT JOIN ITEM I ON I.ID_ITEM = L.ID_ITEM) X"),
          .lista = ui.lstV_ValesItens,
          .quadro = ui.Frame_AdicionaItem,
          .adicionar = ui.cmd_AdicionarItens,
          .excluir = ui.cmd_ExcluirItem,
          .salvar = ui.cmd_SalvarItem,
          .fechar = ui.cmd_fecharItem,
          .colunas = {ord::Coluna::oculto(QStringLiteral("ID_VALE")), ord::Coluna::oculto(QStringLiteral("ID_ITEM")),
                      ord::Coluna::texto(QStringLiteral("Produto"), QStringLiteral("DESCRI_EXT_ITEM"), 8800),
                      ord::Coluna::numero(QStringLiteral("Quantidade"), QStringLiteral("Quantidade"), 1800,
                                          kFormatoQuantidade),
                      moeda(QStringLiteral("Valor Unit"), QStringLiteral("Valor_Unit"), 1800),
                      moeda(QStringLiteral("Valor SubTotal"), QStringLiteral("Valor_SubTotal"), 1900)},
          .campos = vinculo_->campos(),
          .perguntaExcluir = {QStringLiteral("Deseja realmente Excluir esse Item?"), QStringLiteral("EXCLUINDO")},
          .trava = ord::TravaLista::QuadroAberto,
          // A line is written under the voucher its frame was opened for: no other voucher is chosen meanwhile.
          .travadosNoQuadro = {quadro_.vales().lista()},
          .nadaParaSelecionar = ord::MensagemTela{QStringLiteral("Nada Para selecionar."), kErro},
          .botoesDaTela = ord::BotaoDaTela::Adicionar | ord::BotaoDaTela::Excluir | ord::BotaoDaTela::Salvar |
                          ord::BotaoDaTela::Fechar,
          .tituloErro = kErro,
      },
      *this,
      this);
  quadro_.registrarItens(*itens_);

  connect(ui.cmd_AdicionarItens, &QToolButton::clicked, this, &ItensVale::cmd_AdicionarItens_Click);
  connect(ui.cmd_ExcluirItem, &QToolButton::clicked, this, &ItensVale::cmd_ExcluirItem_Click);
  connect(ui.cmd_SalvarItem, &QToolButton::clicked, this, &ItensVale::cmd_SalvarItem_Click);
  connect(ui.cmd_fecharItem, &QToolButton::clicked, this, &ItensVale::cmd_fecharItem_Click);
  // Leaving either box is what triggers the subtotal, and eventFilter sees it only for the boxes
  // registered here.
  ui.txt_Quantidade->installEventFilter(this);
  ui.txt_ValorUnitario->installEventFilter(this);

  connect(&quadro_, &QuadroVales::edicaoTravada, this, &ItensVale::travarEdicao);
  // Goes through the button's slot, so a request from the voucher register meets the same parent
  // check as a click.
  connect(&quadro_, &QuadroVales::novaLinhaPedida, this, &ItensVale::cmd_AdicionarItens_Click);
}

void ItensVale::carregarCombos() {
  MDL_LOAD::COMPLETAR_COMBO_ITENS(*ui.cbo_Produto, 3, 0);
  MDL_LOAD::LOAD_COMBO_UNIDADES(*ui.cbo_Unidade);
}

std::optional<MDL_VALES::Item> ItensVale::ler() {
  return vinculo_->ler(*itens_, {.idVale = itens_->paiDoQuadro()});
}

// The module writes the line and the voucher's total, the voucher held
// first: lines saved at two workstations are totalled one after the other.
qint64 ItensVale::gravar(ord::Banco& b, MDL_VALES::Item& linha, qint64 id, const ord::Carimbo& carimbo) {
  linha.idValeItem = id;
  return MDL_VALES::GRAVAR_ITEM(b, linha, carimbo);
}

void ItensVale::depoisDeSalvar(qint64) {
  // Closing the line frame ends the lock it held on the voucher list, so the lock is set again
  // before the other part is told.
  travarListaDosVales();
  Q_EMIT quadro_.linhasMudaram();
}

std::optional<ord::MensagemTela> ItensVale::recusaExclusao(ord::Banco& b, qint64 id) {
  // The voucher is held before the line is looked up. In the opposite order another workstation
  // could change the lines between the check and the delete.
  MDL_VALES::TRAVA_VALE_PARA_ALTERAR(b, itens_->pai());
  if (!MDL_VALES::LINHA_DO_VALE(b, id, itens_->pai()))
    return ord::MensagemTela{MDL_VALES::MSG_LINHA_DE_OUTRO_VALE, kErro};
  return std::nullopt;
}

bool ItensVale::eventFilter(QObject* alvo, QEvent* ev) {
  if ((alvo == ui.txt_Quantidade || alvo == ui.txt_ValorUnitario) && ev->type() == QEvent::FocusOut) {
    CALCULA_SUB_TOTAL_FRETE();
  }
  // The event is passed on and not swallowed, so the box still handles its loss of focus.
  return ParteDe::eventFilter(alvo, ev);
}

void ItensVale::travarEdicao(bool travar) {
  // The close button is left out on purpose of the lock: an open line frame can still be left.
  for (QToolButton* b : {ui.cmd_SalvarItem, ui.cmd_AdicionarItens, ui.cmd_ExcluirItem}) b->setEnabled(!travar);
}

void ItensVale::travarListaDosVales() {
  // An open voucher frame needs its list disabled, whatever happens to the line frame above it;
  // with the voucher frame closed nothing is touched.
  if (quadro_.vales().quadroAberto()) quadro_.vales().lista()->setEnabled(false);
}

void ItensVale::cmd_AdicionarItens_Click() {
  if (itens_->pai() == 0) {
    ord::erro(QStringLiteral("Operação não permitida. Salve o Vale para prosseguir."), kErro);
    return;
  }
  itens_->adicionarClick();
}

void ItensVale::CALCULA_SUB_TOTAL_FRETE() {
  // An empty box, or one that holds no number, leaves the subtotal as it is; the save names that box.
  const std::optional<double> q = ord::lerNumeroBr(ui.txt_Quantidade->text());
  const std::optional<double> u = ord::lerNumeroBr(ui.txt_ValorUnitario->text());
  // With a quantity of 2 and no price yet, a subtotal typed by hand stays in its box.
  if (!q || !u) return;
  ui.txt_ValorTotal->setText(ord::formatarMoeda(MDL_VALES::SUB_TOTAL(*q, *u)));
}

void ItensVale::cmd_fecharItem_Click() {
  itens_->fecharQuadroClick();
  // Has to follow the closing, which would otherwise undo the lock.
  travarListaDosVales();
}

void ItensVale::cmd_SalvarItem_Click() {
  if (!itens_->quadroAberto()) return;
  // The picture buttons take no focus: the subtotal of a quantity or price
  // still being typed is computed before the line is written.
  const QWidget* foco = quadro_.tela().focusWidget();
  // With the focus elsewhere nothing is recomputed: leaving the box has already done it, and a
  // subtotal corrected by hand afterwards is kept.
  if (foco == ui.txt_Quantidade || foco == ui.txt_ValorUnitario) CALCULA_SUB_TOTAL_FRETE();
  itens_->salvarClick();
}

void ItensVale::cmd_ExcluirItem_Click() {
  // Deleting waits until the line being edited is saved or closed.
  if (itens_->quadroAberto()) return;
  itens_->excluirClick();
  // Sent whatever the outcome of the question; the listener just reads the stored total and the
  // list again.
  Q_EMIT quadro_.linhasMudaram();
}
