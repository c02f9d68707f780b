#pragma once
// The report preview windows open right now: a report opens in a new
// top-level window, so the tests find it (and close it) among them.
#include <QApplication>
#include <QWidget>

#include <vector>

#include "relatorio/form_preview_relat.h"

inline std::vector<form_Preview_Relat*> previews() {
  std::vector<form_Preview_Relat*> r;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* p = qobject_cast<form_Preview_Relat*>(w)) r.push_back(p);
  }
  return r;
}
