#pragma once
// The user typing into an editable box as its own edit (textEdited, not a
// text the screen writes): a box completed from what is typed then lists
// the rows of that text.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

namespace teste {

inline void digitar(QComboBox* cbo, const QString& texto) {
  QLineEdit* e = cbo->lineEdit();
  ASSERT_TRUE(e) << "box not editable";
  e->setText(texto);
  Q_EMIT e->textEdited(texto);
}

}  // namespace teste
