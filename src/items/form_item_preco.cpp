/*
 * Works out the sale price from the structure price and the markup when the structure price
 * changes, when the user leaves the markup box, and when a save starts with the focus still in
 * that box.
 */
#include "items/form_item_preco.h"

#include "items/mdl_item.h"

PrecoItem::PrecoItem(QuadroItem& quadro, Ui::form_ITEM* controles)
    : ord::ParteDe<QuadroItem>(quadro), ui(ControlesPrecoItem::de(controles)) {
  connect(ui.txt_Preco_Estrutura, &QLineEdit::textChanged, this, [this] { txt_Preco_Estrutura_Change(); });
  ui.txt_MarkUp->installEventFilter(this);
  // The save button takes no focus: a markup typed and not left counts.
  connect(&quadro_, &QuadroItem::saidaAntesDeSalvar, this, [this](const QWidget* foco) {
    if (foco == ui.txt_MarkUp) txt_MarkUp_LostFocus();
  });
}

void PrecoItem::txt_Preco_Estrutura_Change() {
  // When the rule gives no result, the sale price stays as it was.
  if (const auto v = MDL_ITEM::VALOR_VENDA(ui.txt_Preco_Estrutura->text(), ui.txt_MarkUp->text())) {
    ui.txt_Valor_Venda->setText(*v);
  }
}

bool PrecoItem::eventFilter(QObject* alvo, QEvent* ev) {
  // Leaving the box counts only while the edit view is open. The event is not consumed: it goes on
  // to the base class in every case.
  if (alvo == ui.txt_MarkUp && ord::saidaDoUsuario(ev) && quadro_.itens().quadroAberto()) {
    txt_MarkUp_LostFocus();
  }
  return ord::ParteDe<QuadroItem>::eventFilter(alvo, ev);
}
