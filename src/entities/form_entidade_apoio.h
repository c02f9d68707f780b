#pragma once
// What the parts of the participant screen share: the warning they show, a
// combo box set without firing its handlers, and a loader whose failure is
// told instead of thrown.
#include <QComboBox>
#include <QSignalBlocker>
#include <QString>

#include "platform/banco.h"
#include "platform/nao_encontrado.h"
#include "platform/prompt.h"
#include "screen_kit/campos.h"

namespace entidade {

inline const QString kAtencao = QStringLiteral("Atenção!");

inline void atencao(const QString& texto) { ord::aviso(texto, ord::Icone::Exclamacao, kAtencao); }

// Shows a text in a combo box without firing its handlers: the entry of its
// list with that text (letter case aside) when there is one, the text itself
// otherwise. Answers the entry's index, -1 for none.
inline int mostrarNaCombo(QComboBox* cbo, const QString& texto) {
  const QSignalBlocker bloqueio(cbo);
  const int i = texto.isEmpty() ? -1 : cbo->findText(texto, Qt::MatchFixedString);
  cbo->setCurrentIndex(i);
  cbo->setEditText(i >= 0 ? cbo->itemText(i) : texto);
  return i;
}

// A loader's answer, or the empty one when what it reads is missing.
template <class F>
auto semFalha(F f) -> decltype(f()) {
  try {
    return f();
  } catch (const ord::NaoEncontrado&) {
    return {};
  } catch (const ord::ErroBanco& e) {
    // Shown; the box stays empty.
    ord::erro(e.texto(), ord::kErro);
    return {};
  }
}

// Fills a combo box from its loader; a failure is told and the box left as it was.
template <class F>
void encher(F f) {
  try {
    f();
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), ord::kErro);
  }
}

}  // namespace entidade
