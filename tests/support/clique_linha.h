#pragma once
// A list row clicked with the mouse, shared by the screen tests and by the
// workstation program, which has no test framework to fail in.
#include <QAbstractItemView>
#include <QTest>

namespace teste {

// A click with the mouse on the row of the list whose hidden ID (column 0)
// is id, on its first cell in sight; false when the list does not show it.
inline bool cliqueNaLinha(QAbstractItemView* lista, qint64 id) {
  const QAbstractItemModel* m = lista->model();
  for (int i = 0; i < m->rowCount(); ++i) {
    if (m->index(i, 0).data().toLongLong() != id) continue;
    for (int c = 0; c < m->columnCount(); ++c) {
      lista->scrollTo(m->index(i, c));
      const QRect r = lista->visualRect(m->index(i, c));
      if (r.width() <= 0) continue;
      QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, r.center());
      return true;
    }
  }
  return false;
}

}  // namespace teste
