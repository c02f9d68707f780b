/*
 * Ties the item boxes of the invoice screen to the keys, rates and recalculations behind them.
 * Choices are held in two places, the product part for product, unit, NCM and CFOP and escolhas_
 * for the rest, and ids() gathers both into the shared item_. A picked CFOP or sales-order line
 * first fills the boxes and only then asks quadro_ to recalculate. In the other direction,
 * carregarIds takes the keys from a stored row, and produtoCarregado adds the texts once the boxes
 * show them. Writing a box can run its change handler, so the order of text, key and signal
 * blocking matters throughout.
 */
#include "invoicing/form_faturamento_entrada.h"

#include <span>
#include <tuple>

#include "entities/mdl_funcoes_entidade.h"
#include "foundation/mdl_globais.h"
#include "invoicing/form_faturamento_apoio.h"
#include "invoicing/textos_faturamento.h"
#include "lookups/mdl_load.h"
#include "lookups/pesquisa.h"
#include "platform/formato.h"

namespace G = MDL_GLOBAIS;

namespace {

using faturamento::kErroPonto;

using C = ord::ControleCadastro;
using ord::Icone;

const QString kDica = QStringLiteral("DICA...");
const QString kOperacaoInterna = QStringLiteral("Esse CFOP não condiz com Operação Interna.");
const QString kPedidoCliente = QStringLiteral("Deseja inserir o Pedido do Cliente nas Informações Adicionais?");

// Background of a rate box whose value the CFOP imposed; cfopLido paints it, and cfopLimpo puts
// the ordinary colour back.
const QColor kCorImposta(255, 255, 192);

using Escolhas = EscolhasItem;
using Ids = MDL_NF_ITENS::IdsItem;
using Calculo = QuadroNota::Calculo;

// Each box's held key and the item's column it is written to.
const std::pair<ord::EscolhaCombo Escolhas::*, qint64 Ids::*> kChaves[] = {
    {&Escolhas::cstIcms, &Ids::ID_CST_ICMS},
    {&Escolhas::cstIpi, &Ids::ID_CST_IPI},
    {&Escolhas::cstPis, &Ids::ID_CST_PIS},
    {&Escolhas::cstCofins, &Ids::ID_CST_COFINS},
    {&Escolhas::origem, &Ids::ID_ORIGEM},
    {&Escolhas::motivoDeson, &Ids::ID_MOTIVO_ICMS_DESON},
    {&Escolhas::cest, &Ids::ID_CEST},
    {&Escolhas::deposito, &Ids::ID_ESTOQUE_DEPOSITO},
    {&Escolhas::crt, &Ids::ID_CRT},
    {&Escolhas::celi, &Ids::ID_CELI},
    {&Escolhas::vendedor, &Ids::ID_ENTIDADE_VENDEDOR},
    {&Escolhas::pedido, &Ids::ID_PEDIDO_VENDA},
    {&Escolhas::itemPedido, &Ids::ID_PEDIDO_VENDA_ITEM},
};

}  // namespace

// Qt runs the slots of one signal in the order they were connected, so the product part is built
// before this class connects to the same boxes. Connected earlier, aposCfop would recalculate
// before the part had read the CFOP and its rates.
EntradaItemNota::EntradaItemNota(QuadroNota& quadro, Ui::Form_FATURAMENTO* controles, EstadoItem& item)
    : ParteFaturamento(quadro), ui(ControlesItem::de(controles)), item_(item) {
  quadro_.responder(static_cast<EntradaDoItem&>(*this));
  // The product part picks, loads and clears the product, its unit and NCM,
  // the search's hand-back and the CFOP with its situations. Emptying the
  // product boxes is the invoice's own: the boxes that depend on the product
  // are emptied as typing would, so that their recalculations run.
  produto_ = new ord::EntradaProduto({.descricao = ui.cbo_Produtos,
                                      .codigo = ui.cbo_Produtos_Codigo,
                                      .unidade = ui.cbo_Unidade_item,
                                      .ncm = ui.cbo_NCM,
                                      .cfop = ui.cbo_CFOP_Item,
                                      .origem = ui.cbo_OrigemMP,
                                      .cstIcms = ui.cbo_CST_ICMS,
                                      .cstIpi = ui.cbo_CST_IPI,
                                      .cstPis = ui.cbo_CST_PIS,
                                      .cstCofins = ui.cbo_CST_COFINS,
                                      .celi = ui.cbo_CELI,
                                      .quadro = ui.frame_AdicionarItens,
                                      .pesquisa = ui.cmd_load_item_pesquisa,
                                      .recebedor = faturamento::kTela,
                                      .limpaAoEsvaziar = false,
                                      .ncmNaoEncontrado = QStringLiteral("NCM Não encontrado. Verifique."),
                                      .tituloErro = kErroPonto},
                                     this);
  connect(produto_, &ord::EntradaProduto::produtoLido, this, &EntradaItemNota::produtoLido);
  connect(produto_, &ord::EntradaProduto::cfopLido, this, &EntradaItemNota::cfopLido);
  connect(produto_, &ord::EntradaProduto::cfopLimpo, this, &EntradaItemNota::cfopLimpo);

  connect(ui.cbo_Produtos, &QComboBox::currentTextChanged, this, &EntradaItemNota::cbo_Produtos_Change);
  connect(ui.cbo_Produtos_Codigo, &QComboBox::currentTextChanged, this, &EntradaItemNota::cbo_Produtos_Codigo_Change);
  // After the part's own pick and change of the CFOP.
  connect(ui.cbo_CFOP_Item, &QComboBox::activated, this, &EntradaItemNota::aposCfop);
  // Listens to the text and not only to the pick, so a CFOP that is typed or set by code gets its
  // foreign-trade defaults too; aposCfop runs on a pick by the user alone.
  connect(ui.cbo_CFOP_Item, &QComboBox::currentTextChanged, this, &EntradaItemNota::comercioExterior);
  connect(ui.cbo_Pedido, &QComboBox::activated, this, &EntradaItemNota::cbo_Pedido_Click);
  connect(ui.cbo_Pedido, &QComboBox::currentTextChanged, this, &EntradaItemNota::cbo_Pedido_Change);
  connect(ui.cbo_Item_pedido, &QComboBox::activated, this, &EntradaItemNota::cbo_Item_pedido_Click);
  connect(ui.cbo_Item_pedido, &QComboBox::currentTextChanged, this, &EntradaItemNota::cbo_Item_pedido_Change);
  connect(ui.cbo_CRT, &QComboBox::activated, this, &EntradaItemNota::cbo_CRT_Click);
  connect(ui.cbo_CELI, &QComboBox::activated, this, &EntradaItemNota::cbo_CELI_Click);
  connect(ui.cbo_CELI, &QComboBox::currentTextChanged, this, &EntradaItemNota::cbo_CELI_Change);
  connect(ui.cbo_Vendedor_Comissao, &QComboBox::activated, this, &EntradaItemNota::cbo_Vendedor_Comissao_Click);

  // The boxes that only keep their held ID: emptied, no ID; picked, the
  // picked entry's. A text typed over a pick keeps the picked ID.
  const std::pair<QComboBox*, ord::EscolhaCombo*> guardados[] = {
      {ui.cbo_CST_ICMS, &escolhas_.cstIcms},
      {ui.cbo_CST_IPI, &escolhas_.cstIpi},
      {ui.cbo_CST_PIS, &escolhas_.cstPis},
      {ui.cbo_CST_COFINS, &escolhas_.cstCofins},
      {ui.cbo_OrigemMP, &escolhas_.origem},
      {ui.cbo_motivo_deson, &escolhas_.motivoDeson},
      {ui.cbo_CEST, &escolhas_.cest},
      {ui.cbo_DepositoEstoque, &escolhas_.deposito},
      {ui.cbo_CRT, &escolhas_.crt},
      {ui.cbo_CELI, &escolhas_.celi},
      {ui.cbo_Vendedor_Comissao, &escolhas_.vendedor},
  };
  // The lambdas keep pointers into escolhas_. They stay good because limparIds assigns new values
  // to that member in place and never replaces the object.
  for (const auto& [cbo, escolha] : guardados) {
    connect(cbo, &QComboBox::currentTextChanged, this, [escolha](const QString& t) {
      if (t.isEmpty()) escolha->limpar();
    });
  }
  // Picks whose click does nothing more than take the entry's ID (the CRT,
  // the CELI and the salesperson have handlers of their own).
  for (const auto& [cbo, escolha] : std::span(guardados).first(8)) {
    // The count relies on the order of the table above: the eight plain boxes come first, then the
    // CRT, the CELI and the salesperson. A new plain box goes before the CRT, and the count rises
    // with it.
    connect(cbo, &QComboBox::activated, this, [c = cbo, e = escolha](int indice) { e->escolher(*c, indice); });
  }
  ui.cbo_Item_pedido->installEventFilter(
      new faturamento::SaidaDeFoco(ui.cbo_Item_pedido, [this](QObject*) { cbo_Item_pedido_LostFocus(); }));
}

void EntradaItemNota::definirCaixa(QWidget* w, const QString& texto) { quadro_.caixas().definirCaixa(w, texto); }

// Brings item_ up to date from the held choices and returns that same shared object, not a copy.
// The keys in item_ can lag behind the boxes until this is called, so a caller that needs the
// current ones goes through here.
const MDL_NF_ITENS::IdsItem& EntradaItemNota::ids() {
  item_.ID_ITEM = produto_->produto().id();
  item_.ID_Unidade = produto_->unidade().id();
  item_.ID_NCM = produto_->idNcm();
  item_.ID_CFOP = produto_->idCfop();
  for (const auto& [escolha, id] : kChaves) item_.*id = (escolhas_.*escolha).id();
  return item_;
}

// Takes the keys of a stored item into item_ and from there into the held choices, with empty
// texts because the boxes are not filled yet. The product part is reset before its keys are set;
// the other way round the reset would undo them.
void EntradaItemNota::carregarIds(const ord::Linha& l) {
  MDL_NF_ITENS::carregarIds(l, item_);
  for (const auto& [escolha, id] : kChaves) (escolhas_.*escolha).definir(item_.*id, QString());
  produto_->limpar();
  produto_->produto().definir(item_.ID_ITEM, QString());
  produto_->unidade().definir(item_.ID_Unidade, QString());
  produto_->definirNcm(item_.ID_NCM);
  // Held before the CFOP box is loaded: its change then keeps the situations.
  produto_->cfop().definir(item_.ID_CFOP, QString());
}

// Lets every held choice go except the CRT, whose key is carried over to the next item with an
// empty text. item_ is not touched here: ids() overwrites its keys at the next call.
void EntradaItemNota::limparIds() {
  const qint64 crt = escolhas_.crt.id();
  escolhas_ = Escolhas();
  escolhas_.crt.definir(crt, QString());
  produto_->limpar();
}

// Completes carregarIds after the boxes are loaded: each key stays as it is and is stored again
// with the text its box now shows, in place of the empty one.
void EntradaItemNota::produtoCarregado() {
  produto_->produto().definir(produto_->produto().id(), ui.cbo_Produtos->currentText());
  produto_->unidade().definir(produto_->unidade().id(), ui.cbo_Unidade_item->currentText());
  produto_->cfop().definir(produto_->idCfop(), ui.cbo_CFOP_Item->currentText());
}

// ---------------------------------------------------------------- product

void EntradaItemNota::cbo_Produtos_Change() {
  // Both boxes must be empty. Clearing the description while a code still stands, or the reverse,
  // leaves the product's data alone.
  if (ui.cbo_Produtos->currentText().isEmpty() && ui.cbo_Produtos_Codigo->currentText().isEmpty()) {
    LIMPA_DADOS_PRODUTO();
  }
}

void EntradaItemNota::RECEBE_ID_PESQUISA_ITEM() { produto_->recebePesquisa(G::ID_PESQUISA_ITEM); }

// Fills the ICMS and IPI rates from the product's row, each one only if the CFOP does not impose
// it. With ICMS imposed at 12 and 18 in the product's row, the box keeps 12.
void EntradaItemNota::produtoLido(const ord::Linha& l) {
  const ord::SituacaoCfop& s = produto_->situacao();
  // A rate the CFOP imposes wins over the product's.
  for (const auto& [imposta, caixa, coluna] : {std::tuple{s.imporIcms, ui.txt_ICMS, QStringLiteral("ALIQ_ICMS")},
                                               std::tuple{s.imporIpi, ui.txt_IPI, QStringLiteral("ALIQ_IPI")}}) {
    if (imposta) continue;
    definirCaixa(caixa, QString());
    // A null rate leaves the box empty, which is not the same as a rate of 0.
    if (!l.nulo(coluna)) definirCaixa(caixa, ord::textoSimples(l.numero(coluna)));
  }
  ui.lbl_ID_Item->setText(QStringLiteral("/ ID Item: ") + QString::number(produto_->produto().id()));
}

void EntradaItemNota::LIMPA_DADOS_PRODUTO() {
  // Emptied as typing would empty them: their change handlers run. Then the
  // part lets the product, unit and NCM go.
  for (QWidget* w : std::initializer_list<QWidget*>{ui.cbo_NCM, ui.cbo_Unidade_item, ui.cbo_Produtos_Codigo,
                                                    ui.txt_Qtde, ui.txt_ValorUnitario, ui.txt_ICMS, ui.txt_IPI,
                                                    ui.txt_OutrosItem, ui.txt_ValorFreteItem, ui.txt_ValorSeguroItem}) {
    definirCaixa(w, QString());
  }
  // Comes after the boxes, so their change handlers still run with the product held.
  produto_->LIMPA_DADOS_PRODUTO();
}

// ---------------------------------------------------------------- CFOP

void EntradaItemNota::cbo_CFOP_Item_Change(const QString& texto) {
  // Does by direct call what the box's own signal does in two steps: the part's change first, then
  // the foreign-trade defaults.
  produto_->cfopChange(texto);
  comercioExterior(texto);
}

void EntradaItemNota::comercioExterior(const QString& cfop) {
  // A foreign-trade CFOP needs the customs expenses and the AFRMM, 0 at least.
  if (!cfop.startsWith(QLatin1Char('3'))) return;
  // Only an empty box gets the zero. With a CFOP such as 3102, an amount already typed stays as it
  // is.
  if (ui.txt_vl_desp_adu->text().isEmpty()) ui.txt_vl_desp_adu->setText(QStringLiteral("0,00"));
  if (ui.txt_Valor_AFRMM->text().isEmpty()) ui.txt_Valor_AFRMM->setText(QStringLiteral("0,00"));
}

// Without a CFOP the situations it brought no longer hold, so their keys go. The rate boxes only
// lose the imposed colour; their numbers stay until something else writes them.
void EntradaItemNota::cfopLimpo() {
  for (ord::EscolhaCombo* e : {&escolhas_.origem, &escolhas_.cstIcms, &escolhas_.cstIpi, &escolhas_.cstPis,
                               &escolhas_.cstCofins, &escolhas_.celi}) {
    e->limpar();
  }
  for (QLineEdit* t : {ui.txt_ICMS, ui.txt_IPI, ui.txt_PISItem, ui.txt_COFINSItem}) {
    faturamento::pintar(t, MDL_IMPOSTOS_ITEM::COR_ORDINARIA);
  }
}

// For a pick made by code, which does not emit activated: the part reads the CFOP first, then the
// checks and the recalculation follow, in the order a user's pick gives.
void EntradaItemNota::cbo_CFOP_Item_Click(int indice) {
  produto_->cfopClick(indice);
  aposCfop();
}

void EntradaItemNota::aposCfop() {
  const QString cfop = ui.cbo_CFOP_Item->currentText();
  // Matches these two codes exactly. The 7 is in the exemption box before the recalculation at the
  // end of this method.
  if (cfop == QLatin1String("6110") || cfop == QLatin1String("6109")) {
    ui.txt_Aliq_Deson_ICMS->setText(QStringLiteral("7"));
    ord::aviso(QStringLiteral("Aliquota de 7% de Desoneração. Referente ao Envio a Zona Franca de Manaus."),
               Icone::Exclamacao, kDica);
  }
  // This only tells the user: the CFOP stays in the box and the recalculation below still runs.
  if (VERIFICA_CFOP_OPERACAO_INTERNA()) ord::erro(kOperacaoInterna, kErroPonto);
  // One recalculation after the CFOP's rates are in: ICMS-ST runs once, at
  // the end of the ICMS (run twice it would add the IPI and the reduction to
  // its own base again).
  quadro_.calcular({Calculo::Base, Calculo::Ipi, Calculo::Icms, Calculo::Pis, Calculo::Cofins});
}

// Runs when the part has read a CFOP and already shows its situations, so the texts stored with
// the keys come from the boxes. Rates follow: an imposed one overwrites its box and is painted,
// and one that is not imposed keeps its number and goes back to the ordinary colour.
void EntradaItemNota::cfopLido(const ord::SituacaoCfop& s) {
  // The situations the part showed are the item's until another pick.
  escolhas_.origem.definir(s.idOrigem, ui.cbo_OrigemMP->currentText());
  escolhas_.cstIcms.definir(s.idCstIcms, ui.cbo_CST_ICMS->currentText());
  escolhas_.cstIpi.definir(s.idCstIpi, ui.cbo_CST_IPI->currentText());
  escolhas_.cstPis.definir(s.idCstPis, ui.cbo_CST_PIS->currentText());
  escolhas_.cstCofins.definir(s.idCstCofins, ui.cbo_CST_COFINS->currentText());
  escolhas_.celi.definir(s.idCeli, ui.cbo_CELI->currentText());
  const auto impor = [](bool imposta, QLineEdit* caixa, double aliquota) {
    if (imposta) caixa->setText(ord::textoSimples(aliquota));
    faturamento::pintar(caixa, imposta ? kCorImposta : MDL_IMPOSTOS_ITEM::COR_ORDINARIA);
  };
  impor(s.imporIcms, ui.txt_ICMS, s.aliqIcms);
  // The base reduction counts as imposed only together with the ICMS and when above zero. ICMS
  // imposed at 18 with a reduction of 0 writes and paints the 18, while the reduction box keeps
  // its number in the ordinary colour.
  if (s.imporIcms && s.aliqReducaoBcIcms > 0) {
    impor(true, ui.txt_PercentReducao, s.aliqReducaoBcIcms);
  } else {
    faturamento::pintar(ui.txt_PercentReducao, MDL_IMPOSTOS_ITEM::COR_ORDINARIA);
  }
  impor(s.imporIpi, ui.txt_IPI, s.aliqIpi);
  impor(s.imporPis, ui.txt_PISItem, s.aliqPis);
  impor(s.imporCofins, ui.txt_COFINSItem, s.aliqCofins);
  // One hint covers all the imposed rates, and it is held back while the template's own CFOP is
  // being loaded.
  if (!item_.CFOP_Do_Modelo && (s.imporIcms || s.imporIpi || s.imporPis || s.imporCofins)) {
    ord::aviso(QStringLiteral("Uma ou mais Aliquota(s) foram impostas."), Icone::Exclamacao, kDica);
  }
  // The click recomputes everything right after this; its ICMS ends with the ST.
}

// True means a mismatch, not that the operation is internal. With the internal destination chosen,
// 5102 gives false and 6102 gives true, and so does an empty CFOP. Any other destination gives
// false whatever the CFOP.
bool EntradaItemNota::VERIFICA_CFOP_OPERACAO_INTERNA() {
  if (ui.cbo_destino_operacao->currentText() != QStringLiteral("1 - Operação interna")) return false;
  const QString cfop = ui.cbo_CFOP_Item->currentText();
  return !(cfop.startsWith(QLatin1Char('1')) || cfop.startsWith(QLatin1Char('5')));
}

// Goes from the invoice to its template, from the template to its default CFOP, and then runs that
// CFOP through the same steps as a pick by hand. An invoice without a template, or a template
// without a CFOP, leaves the box as it was.
void EntradaItemNota::ADICIONANDO_CFOP_PADRAO_PELO_MODELO(qint64 idNota) {
  EstadoItem& e = item_;
  // The imposed-rate hint is spared only while the template's own CFOP loads:
  // an item of an invoice without a template, and a CFOP picked by hand
  // afterwards, on this invoice or another, show it.
  e.CFOP_Do_Modelo = false;
  qint64 cfop = 0;
  const bool lido = ord::semFalha([&] {
    ord::Banco& b = ord::CONEXAO_BANCO();
    const qint64 modelo =
        b.escalar(QStringLiteral("SELECT ID_MODELO_NFe FROM NOTA_FISCAL_SAIDA WHERE ID_NOTA_FISCAL_SAIDA = ?"), {idNota})
            .toLongLong();
    if (modelo <= 0) return;
    cfop = b.escalar(QStringLiteral("SELECT ID_CFOP_PADRAO FROM NOTA_FISCAL_SAIDA_MODELOS WHERE ID_MODELO_NFe = ?"),
                     {modelo})
               .toLongLong();
    if (cfop <= 0) return;
    // The template's CFOP row itself, not another row with the same code.
    const int i = ui.cbo_CFOP_Item->findData(cfop);
    // When the list does not hold that key, the CFOP's code is written as text instead.
    if (i >= 0) ui.cbo_CFOP_Item->setCurrentIndex(i);
    else definirCaixa(ui.cbo_CFOP_Item, MDL_LOAD::RETORNA_CFOP(cfop));
  }, kErroPonto);
  // The returns inside the lambda leave only the lambda, so the missing template or CFOP has to be
  // tested again here, beside a failed read.
  if (!lido || cfop <= 0) return;
  e.CFOP_Do_Modelo = true;
  // Setting the index by code does not emit activated, so the pick's steps are called by hand,
  // with the flag raised just around them.
  cbo_CFOP_Item_Click(ui.cbo_CFOP_Item->currentIndex());
  e.CFOP_Do_Modelo = false;
}

// ---------------------------------------------------------------- sales-order line

void EntradaItemNota::cbo_Pedido_Change(const QString& texto) {
  // Only emptying the order box acts here; a text being typed changes nothing until an entry is
  // picked.
  if (!texto.isEmpty()) return;
  escolhas_.pedido.limpar();
  escolhas_.itemPedido.limpar();
  // The line box's list goes, and its text with it (its own change handler runs).
  ui.cbo_Item_pedido->clear();
  // Needed even though the line box has a handler that empties the product: with that box already
  // empty, clearing it emits no change and the handler does not run.
  if (!quadro_.alterandoLinha()) {
    definirCaixa(ui.cbo_Produtos, QString());
    LIMPA_DADOS_PRODUTO();
  }
}

void EntradaItemNota::cbo_Pedido_Click(int indice) {
  definirCaixa(ui.cbo_Produtos, QString());
  // Called outright because emptying the description is not enough: its handler leaves the data
  // alone while the code box still has text. The other places that empty the description here do
  // the same.
  LIMPA_DADOS_PRODUTO();
  escolhas_.pedido.escolher(*ui.cbo_Pedido, indice);
  ord::semFalha([&] {
    // Refilling the list can change the box's text, and an empty one would run
    // cbo_Item_pedido_Change, which clears the product and recalculates.
    const QSignalBlocker bloqueio(ui.cbo_Item_pedido);
    MDL_LOAD::LOAD_COMBO_ITENS_PEDIDO_VENDA(*ui.cbo_Item_pedido, escolhas_.pedido.id());
  }, kErroPonto);
}

// Without its order line the item loses the product that came with it, and the base is worked out
// again on the emptied boxes.
void EntradaItemNota::cbo_Item_pedido_Change(const QString& texto) {
  if (!texto.isEmpty()) return;
  escolhas_.itemPedido.limpar();
  definirCaixa(ui.cbo_Produtos, QString());
  LIMPA_DADOS_PRODUTO();
  quadro_.calcular({Calculo::Base});
}

// Leaving the line box empty gives up the order as well. The change handler is called by hand
// because an order box that was already empty emits no change.
void EntradaItemNota::cbo_Item_pedido_LostFocus() {
  if (!ui.cbo_Item_pedido->currentText().isEmpty()) return;
  definirCaixa(ui.cbo_Pedido, QString());
  cbo_Pedido_Change(ui.cbo_Pedido->currentText());
}

// Picks an order line in a fixed sequence: hold its key, find and load its product, lay the line's
// own values over it, recalculate, then offer the customer's order number for the additional
// information. Without a held order it does nothing.
void EntradaItemNota::cbo_Item_pedido_Click(int indice) {
  EstadoItem& e = item_;
  if (escolhas_.pedido.id() <= 0) return;
  // The picked entry carries its line's key.
  escolhas_.itemPedido.escolher(*ui.cbo_Item_pedido, indice);
  qint64 produto = 0;
  const auto lerProduto = [&] { produto = MDL_LOAD::RETORNA_ID_ITEM_PEDIDO_VENDA(escolhas_.itemPedido.id()); };
  // If the product cannot be read the method stops here, before the product or any box has been
  // changed.
  if (!ord::semFalha(lerProduto, kErroPonto)) return;
  // The product goes in before the order line's data, so that the line's unit, NCM and rates end
  // up over the product's.
  produto_->definirProduto(produto);
  CARREGA_DADOS_PEDIDO_VENDA();
  // Taken from the box just filled, so it is what the line still has to deliver: 10 ordered and 4
  // delivered make 6. A text that cannot be read as a number counts as 0.
  e.fiscal.Qtde_Disponivel_Pedido = ord::lerNumeroBr(ui.txt_Qtde->text()).value_or(0);
  // What leaving the unit price runs, as its trigger says.
  quadro_.calcular({Calculo::ValorUnitario});
  // One recalculation with all the line's values in; the ICMS ends with the ST.
  quadro_.calcular({Calculo::Base, Calculo::Icms, Calculo::Ipi, Calculo::Pis, Calculo::Cofins});
  // Asked only for a new item that has a customer order number not yet inserted. A refusal leaves
  // the flag down, so the next pick asks again.
  if (!quadro_.alterandoLinha() && !ui.txt_PedidoCliente->text().isEmpty() && !e.fiscal.PedCli_Inserido &&
      ord::pergunta(kPedidoCliente, QStringLiteral("Pedido Cliente"))) {
    e.fiscal.PedCli_Inserido = true;
    ui.txt_InfAdProd->setText(ui.txt_InfAdProd->text() + QStringLiteral(" - PedCli/Contrato: ") +
                               ui.txt_PedidoCliente->text());
  }
  // The item number is added without a question, but only after the order number was accepted.
  // With order 4500 and item 10 the text ends in " - PedCli/Contrato: 4500 - Item: 10".
  if (e.fiscal.PedCli_Inserido && !e.fiscal.Item_PedCli_Inserido && !ui.txt_ItemPedidoCliente->text().isEmpty()) {
    e.fiscal.Item_PedCli_Inserido = true;
    ui.txt_InfAdProd->setText(ui.txt_InfAdProd->text() + QStringLiteral(" - Item: ") +
                               ui.txt_ItemPedidoCliente->text());
  }
}

// Empties the boxes before reading, so an order line that is deleted or cannot be read leaves them
// blank and not with the values of the line picked before. With no line held, nothing is touched.
void EntradaItemNota::CARREGA_DADOS_PEDIDO_VENDA() {
  const qint64 linha = escolhas_.itemPedido.id();
  if (linha == 0) return;
  for (QWidget* w : std::initializer_list<QWidget*>{ui.txt_ValorUnitario, ui.txt_Qtde, ui.txt_InfAdProd,
                                                    ui.txt_PedidoCliente, ui.txt_ItemPedidoCliente, ui.cbo_NCM}) {
    definirCaixa(w, QString());
  }
  // The key is held apart from the text, so it is reset as well; otherwise an early return below
  // could leave an NCM key with no text in the box.
  produto_->definirNcm(0);
  for (QLineEdit* t : {ui.txt_ICMS, ui.txt_IPI, ui.txt_OutrosItem, ui.txt_ValorFreteItem, ui.txt_ValorSeguroItem}) {
    definirCaixa(t, QString());
  }
  escolhas_.vendedor.limpar();
  definirCaixa(ui.cbo_Vendedor_Comissao, QString());
  definirCaixa(ui.txt_comissao_item, QString());
  ord::semFalha([&] {
    const std::optional<ord::Linha> l = ord::CONEXAO_BANCO().primeira(
        QStringLiteral("SELECT * FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA_ITEM = ? AND EXCLUIDO = 0"),
        {linha});
    if (!l) return;
    const auto numero = [&](const char* coluna) { return ord::textoSimples(l->numero(QString::fromLatin1(coluna))); };
    definirCaixa(ui.txt_ValorUnitario, numero("Valor_Unitario"));
    // The manual write-off is not taken off what the line still has to deliver.
    definirCaixa(ui.txt_Qtde, ord::formatarNumero(l->numero(QStringLiteral("Quantidade")) -
                                                       l->numero(QStringLiteral("Quantidade_Entregue")),
                                                   QStringLiteral("###,##0.0000")));
    // Columns without text are skipped. The contract becomes the start of the additional
    // information, to which cbo_Item_pedido_Click may then append the customer's order and item.
    for (const auto& [coluna, caixa] : {std::pair{"Pedido_Cliente", ui.txt_PedidoCliente},
                                        std::pair{"N_Item_Pedido_Cliente", ui.txt_ItemPedidoCliente},
                                        std::pair{"Contrato", ui.txt_InfAdProd}}) {
      const QString t = l->texto(QString::fromLatin1(coluna));
      if (!t.isEmpty()) definirCaixa(caixa, t);
    }
    const qint64 unidade = l->inteiro(QStringLiteral("ID_Unidade"));
    // A line without a unit keeps the one already shown. The text is written first because the key
    // is stored together with what the box then shows.
    if (unidade > 0) {
      definirCaixa(ui.cbo_Unidade_item, MDL_LOAD::RETORNA_UNIDADE(unidade));
      produto_->unidade().definir(unidade, ui.cbo_Unidade_item->currentText());
    }
    const qint64 vendedor = l->inteiro(QStringLiteral("ID_ENTIDADE_VENDEDOR"));
    definirCaixa(ui.cbo_Vendedor_Comissao, MDL_LOAD::RETORNA_NOME_ENTIDADE(vendedor > 0 ? vendedor : 0, 0));
    // After the box's text: its change handler lets the key go for an empty one.
    if (vendedor > 0) escolhas_.vendedor.definir(vendedor, ui.cbo_Vendedor_Comissao->currentText());
    // The commission is the one agreed on the order line. Filling the salesperson by code emits no
    // activated, so cbo_Vendedor_Comissao_Click does not put that person's registered commission
    // here.
    definirCaixa(ui.txt_comissao_item, numero("Percentual_Rep"));
    definirCaixa(ui.txt_ICMS, numero("ALIQ_ICMS"));
    definirCaixa(ui.txt_IPI, numero("ALIQ_IPI"));
    definirCaixa(ui.txt_ValorFreteItem, numero("Valor_Frete"));
    definirCaixa(ui.txt_ValorSeguroItem, numero("Valor_Seguro"));
    definirCaixa(ui.txt_OutrosItem, numero("Valor_Outras"));
    // Unlike the unit, the NCM is taken even when it is 0, so the product's NCM does not remain on
    // a line that has none.
    const qint64 ncm = l->inteiro(QStringLiteral("ID_NCM"));
    produto_->definirNcm(ncm);
    definirCaixa(ui.cbo_NCM, MDL_LOAD::RETORNA_NCM(ncm, 0));
  }, kErroPonto);
}

// ---------------------------------------------------------------- other item combo boxes

void EntradaItemNota::cbo_CELI_Change(const QString& texto) {
  if (texto.isEmpty()) ui.cbo_CELI->setToolTip(QString());
}

void EntradaItemNota::cbo_CELI_Click(int indice) {
  escolhas_.celi.escolher(*ui.cbo_CELI, indice);
  // Emptied before the lookup, so that a failed read does not leave the description of the entry
  // picked before.
  ui.cbo_CELI->setToolTip(QString());
  ord::semFalha([&] { ui.cbo_CELI->setToolTip(MDL_LOAD::RETORNA_CELI(escolhas_.celi.id(), QStringLiteral("1"))); },
                kErroPonto);
}

// Changes the regime and reloads the ICMS situations that go with it. The held ICMS key is let go
// only when its box is empty; otherwise key and text both outlive the reload.
void EntradaItemNota::cbo_CRT_Click(int indice) {
  escolhas_.crt.escolher(*ui.cbo_CRT, indice);
  if (ui.cbo_CST_ICMS->currentText().isEmpty()) escolhas_.cstIcms.limpar();
  // The ICMS situations of that regime; the one shown stays as typed.
  ord::semFalha([&] {
    const QString cst = ui.cbo_CST_ICMS->currentText();
    // Reloading can empty the box for a moment, and the handler connected in the constructor would
    // then drop the held key. The text is put back while signals are still blocked.
    const QSignalBlocker bloqueio(ui.cbo_CST_ICMS);
    MDL_LOAD::LOAD_COMBO_CST_ICMS(*ui.cbo_CST_ICMS, escolhas_.crt.id());
    C::definirTexto(ui.cbo_CST_ICMS, cst);
  }, kErroPonto);
}

void EntradaItemNota::cbo_Vendedor_Comissao_Click(int indice) {
  escolhas_.vendedor.escolher(*ui.cbo_Vendedor_Comissao, indice);
  // Cleared before the lookup, so that a failure leaves no commission instead of the previous
  // salesperson's.
  definirCaixa(ui.txt_comissao_item, QString());
  ord::semFalha([&] {
    definirCaixa(ui.txt_comissao_item,
                 ord::textoSimples(MDL_FUNCOES_ENTIDADE::RETORNA_COMISSAO_ENTIDADE(escolhas_.vendedor.id())));
  }, kErroPonto);
}
