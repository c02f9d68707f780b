#pragma once
// The user typing into an editable box as its own edit (textEdited, not a
// text the screen writes): a box completed from what is typed then lists
// the rows of that text.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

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

// How the user opens a box's list: a click on its arrow, F4 or Alt+Down.
enum class Abertura { Seta, F4, AltBaixo };

// Opens the box's list as the user does and answers the entries it shows,
// top to bottom (none when it stays shut); the list is closed again.
inline QStringList abrirLista(QComboBox* cbo, Abertura como = Abertura::Seta) {
  switch (como) {
    case Abertura::Seta: {
      QStyleOptionComboBox opcao;
      opcao.initFrom(cbo);
      opcao.editable = cbo->isEditable();
      opcao.subControls = QStyle::SC_All;
      const QRect seta = cbo->style()->subControlRect(QStyle::CC_ComboBox, &opcao, QStyle::SC_ComboBoxArrow, cbo);
      QTest::mouseClick(cbo, Qt::LeftButton, Qt::NoModifier, seta.center());
      break;
    }
    case Abertura::F4: QTest::keyClick(cbo, Qt::Key_F4); break;
    case Abertura::AltBaixo: QTest::keyClick(cbo, Qt::Key_Down, Qt::AltModifier); break;
  }
  QStringList lista;
  if (!cbo->view()->isVisible()) return lista;
  for (int i = 0; i < cbo->count(); ++i) lista << cbo->itemText(i);
  cbo->hidePopup();
  return lista;
}

}  // namespace teste
