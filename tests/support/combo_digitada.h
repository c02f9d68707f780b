#pragma once
// The user typing into an editable box as its own edit (textEdited, not a
// text the screen writes): a box completed from what is typed then lists
// the rows of that text.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>

#include "lookups/mdl_load.h"

namespace teste {

inline void digitar(QComboBox* cbo, const QString& texto) {
  QLineEdit* e = cbo->lineEdit();
  ASSERT_TRUE(e) << "box not editable";
  e->setText(texto);
  Q_EMIT e->textEdited(texto);
}

// Types the text and checks that the box keeps it as typed and lists these
// entries, top to bottom.
inline void conferirDigitado(QComboBox* cbo, const QString& texto, const QStringList& entradas) {
  digitar(cbo, texto);
  EXPECT_EQ(cbo->currentText(), texto);
  QStringList lista;
  for (int i = 0; i < cbo->count(); ++i) lista << cbo->itemText(i);
  EXPECT_EQ(lista, entradas) << cbo->objectName().toStdString() << " " << texto.toStdString();
}

// The same with the field (MDL_LOAD's item fields: 0 internal code, 1
// external code, 2 internal description, 3 external description) of the
// item with this key, for a test that then picks that item by its key.
inline void digitarItem(QComboBox* cbo, qint64 idItem, int campo = 3) {
  digitar(cbo, MDL_LOAD::RETORNA_CAMPO_ITEM(idItem, campo));
}

}  // namespace teste
