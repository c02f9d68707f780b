/*
 * Joins the item's tax boxes to the calculations of MDL_IMPOSTOS_ITEM. A calculation makes one
 * round: lerItem gathers box texts and header values into the shared slice item_.fiscal, a module
 * function works on it, and aplicar puts the result back into the boxes without setting off their
 * signals. Rounds start when a trigger box loses the focus, when the quantity changes, or when the
 * frame emits calculoPedido.
 */
#include "invoicing/form_faturamento_impostos.h"

#include "invoicing/form_faturamento_apoio.h"

namespace I = MDL_IMPOSTOS_ITEM;

namespace {

bool perguntar(const QString& texto, const QString& titulo) { return ord::pergunta(texto, titulo); }

}  // namespace

ImpostosItemNota::ImpostosItemNota(QuadroNota& quadro, Ui::Form_FATURAMENTO* controles, EstadoItem& item,
                                   const EstadoNota& nota)
    : ParteFaturamento(quadro), ui(ControlesImpostos::de(controles)), item_(item), nota_(nota) {
  // The purpose and the final consumer of the header decide the item's DIFAL and ST.
  for (QWidget* w : {static_cast<QWidget*>(ui.cbo_finalidade_emissao), static_cast<QWidget*>(ui.cbo_consumidor_final)}) {
    // Kept by object name, so that caixa() can find these header boxes when the frame's item boxes
    // do not have them.
    cabecalhoLido_.insert(w->objectName(), w);
  }
  // One watcher for every box of the module's trigger table.
  auto* saida = new faturamento::SaidaDeFoco(this, [this](QObject* caixa) { sairDaCaixa(caixa->objectName()); });
  for (const I::Gatilho& g : I::GATILHOS_SAIDA()) {
    // A trigger whose box is found in neither place gets no watcher.
    if (QWidget* w = caixa(g.caixa)) w->installEventFilter(saida);
  }
  // Every change of the quantity, typed or set by the program, recomputes the item.
  connect(ui.txt_Qtde, &QLineEdit::textChanged, this, &ImpostosItemNota::txt_Qtde_Change);
  connect(ui.cmd_Avaliar_ICMS, &QAbstractButton::clicked, this, &ImpostosItemNota::cmd_Avaliar_ICMS_Click);
  connect(&quadro_, &QuadroNota::calculoPedido, this, &ImpostosItemNota::calcular);
}

void ImpostosItemNota::calcular(QuadroNota::Calculo calculo) {
  using Calculo = QuadroNota::Calculo;
  switch (calculo) {
    case Calculo::Base: return CALCULA_BASE_ITENS();
    case Calculo::Icms: return CALCULA_ICMS_ITEM();
    case Calculo::Ipi: return CALCULA_IPI_ITEM();
    case Calculo::Pis: return CALCULA_PIS_ITEM();
    case Calculo::Cofins: return CALCULA_COFINS_ITEM();
    // Unlike the cases above, this takes the path of leaving the box, which can also put questions
    // to the user.
    case Calculo::ValorUnitario: return txt_ValorUnitario_LostFocus();
  }
}

// Item boxes win over header boxes of the same name; null when neither has it, which callers must
// test.
QWidget* ImpostosItemNota::caixa(const QString& nome) const {
  if (QWidget* w = quadro_.caixas().caixa(nome)) return w;
  return cabecalhoLido_.value(nome);
}

// Returns the shared slice itself and not a copy: the fields not set here keep what earlier steps
// left in them. It is called anew for each round, so a customer or order line changed in between
// is taken into account.
I::ItemFiscal& ImpostosItemNota::lerItem() {
  I::ItemFiscal& item = item_.fiscal;
  for (const QString& nome : I::CAIXAS_LIDAS()) {
    if (QWidget* w = caixa(nome)) item.textos.insert(nome, ord::ControleCadastro::textoDe(w));
  }
  // Grey (partly ticked) is not ticked.
  item.Destinada_Industrializacao = ui.chk_NFe_Destinada_Industrializacao->checkState() == Qt::Checked;
  item.ID_CLIENTE = nota_.ID_CLIENTE;
  item.Contribuinte_ICMS = nota_.Contribuinte_ICMS;
  item.Alterando_Item = quadro_.alterandoLinha();
  item.ID_PEDIDO_VENDA_ITEM = quadro_.entrada().escolhas().itemPedido.id();
  return item;
}

void ImpostosItemNota::aplicar(const I::Resultado& r) {
  CaixasDoItem& quadro = quadro_.caixas();
  // The module has already run what the new texts would set off (the
  // quantity's recalculation above all): their handlers must not run again.
  for (auto it = r.textos.cbegin(); it != r.textos.cend(); ++it) quadro.definirSemSinais(it.key(), it.value());
  if (r.limparCores) {
    // The ordinary colour is put back before the highlights are painted; the other way round it
    // would wipe them out.
    for (const QString& nome : I::CAIXAS_COR_ORDINARIA()) quadro.pintar(nome, I::COR_ORDINARIA);
  }
  for (const QString& nome : r.destaques) quadro.pintar(nome, I::COR_DESCOBERTA);
  // Shown last, when the boxes already hold the new values.
  for (const I::Aviso& a : r.avisos) ord::aviso(a.texto, a.icone, a.titulo);
}

void ImpostosItemNota::sairDaCaixa(const QString& caixa) {
  aplicar(I::SAIR_DA_CAIXA(caixa, lerItem(), consultas_, perguntar));
}

void ImpostosItemNota::txt_ValorUnitario_LostFocus() { sairDaCaixa(ui.txt_ValorUnitario->objectName()); }

void ImpostosItemNota::RECALCULAR_ITEM(I::Recalculo recalculo) {
  aplicar(I::RECALCULAR(recalculo, lerItem(), consultas_, perguntar));
}

// Runs at each keystroke in the quantity, and the module is given no way to ask questions here.
void ImpostosItemNota::txt_Qtde_Change() { aplicar(I::ALTERAR_QTDE(lerItem(), consultas_)); }
void ImpostosItemNota::CALCULA_BASE_ITENS() { aplicar(I::CALCULA_BASE_ITENS(lerItem(), consultas_)); }
void ImpostosItemNota::CALCULA_ICMS_ITEM() { aplicar(I::CALCULA_ICMS_ITEM(lerItem(), consultas_)); }
void ImpostosItemNota::CALCULA_ICMS_ST_ITEM() { aplicar(I::CALCULA_ICMS_ST_ITEM(lerItem(), consultas_)); }
void ImpostosItemNota::CALCULA_IPI_ITEM() { aplicar(I::CALCULA_IPI_ITEM(lerItem())); }
void ImpostosItemNota::CALCULA_PIS_ITEM() { aplicar(I::CALCULA_PIS_ITEM(lerItem())); }
void ImpostosItemNota::CALCULA_COFINS_ITEM() { aplicar(I::CALCULA_COFINS_ITEM(lerItem())); }
void ImpostosItemNota::CALCULA_II_ITEM() { aplicar(I::CALCULA_II_ITEM(lerItem())); }
void ImpostosItemNota::MODULO_NOTA_IMPORTACAO() { aplicar(I::MODULO_NOTA_IMPORTACAO(lerItem())); }

void ImpostosItemNota::DESCOBRIR_ALIQUOTAS_ICMS_SITUACOES() {
  aplicar(I::DESCOBRIR_ALIQUOTAS_ICMS_SITUACOES(lerItem(), consultas_));
}
