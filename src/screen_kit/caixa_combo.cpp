#include "screen_kit/caixa_combo.h"

#include "platform/completador_combo.h"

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
  // What QComboBox::setEditable does but for the list; the line's completer
  // is made when the box is first used (platform/completador_combo.h).
  const ord::LinhaDeCombo linha = ord::linhaComCompletadorAoUsar(*this);
  linha.linha->setPalette(palette());
  setLineEdit(linha.linha);
  linha.aposDefinir();
  if (!testAttribute(Qt::WA_Resized)) adjustSize();
}

}  // namespace ord::controles
