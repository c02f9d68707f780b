#include "screen_kit/caixa_combo.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace ord::controles {

void CaixaCombo::setEditable(bool editavel) {
  if (!editavel || isEditable()) {
    QComboBox::setEditable(editavel);
    return;
  }
  QStyleOptionComboBox opcao;
  initStyleOption(&opcao);
  opcao.editable = true;
  if (style()->styleHint(QStyle::SH_ComboBox_Popup, &opcao, this)) {
    QComboBox::setEditable(true);
    return;
  }
  // What QComboBox::setEditable does but for the list.
  auto* linha = new QLineEdit(this);
  linha->setPalette(palette());
  setLineEdit(linha);
  if (!testAttribute(Qt::WA_Resized)) adjustSize();
}

}  // namespace ord::controles
