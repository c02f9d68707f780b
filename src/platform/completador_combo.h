#pragma once
// The completer of an editable combo box made when the box is first used,
// not when it is made. QComboBox::setLineEdit gives every editable box Qt's
// default completer at once (its model connected to the box's by signal
// names, a proxy model of its own): about 0.7 million instructions a box, a
// fifth of what opening a screen with fifteen such boxes costs, for boxes
// most of which are never typed into while the screen is open. A box whose
// line comes from linhaComCompletadorAoUsar gets that same completer, made as
// setLineEdit makes it (the box's model and column, case-insensitive,
// inline), when its line first takes the focus or a key; until then
// QComboBox::completer() answers null, and what a caller wants of the
// completer goes through ajustarCompletador.
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>

#include <functional>

namespace ord {

// Makes caixa's line (to be handed to caixa.setLineEdit) and, once
// setLineEdit has taken it, leaves it without Qt's default completer:
// aposDefinir must run right after caixa.setLineEdit(linha).
struct LinhaDeCombo {
  QLineEdit* linha;
  std::function<void()> aposDefinir;
};
LinhaDeCombo linhaComCompletadorAoUsar(QComboBox& caixa);

// What caixa's completer should be told (its mode, its case): told now when
// the completer is made, or when it is made. A box without a line does nothing.
void ajustarCompletador(QComboBox& caixa, const std::function<void(QCompleter&)>& ajuste);

}  // namespace ord
