#pragma once
// What the parts of the participant screen share: the warning they show and
// a loader whose failure is told instead of thrown.
#include <QString>

#include "platform/banco.h"
#include "platform/prompt.h"
#include "screen_kit/campos.h"

namespace entidade {

inline const QString kAtencao = QStringLiteral("Atenção!");

inline void atencao(const QString& texto) { ord::aviso(texto, ord::Icone::Exclamacao, kAtencao); }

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
