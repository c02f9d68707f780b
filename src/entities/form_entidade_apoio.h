#pragma once
// What the parts of the participant screen share: the warning they show.
#include <QString>

#include "platform/prompt.h"

namespace entidade {

inline const QString kAtencao = QStringLiteral("Atenção!");

inline void atencao(const QString& texto) { ord::aviso(texto, ord::Icone::Exclamacao, kAtencao); }

}  // namespace entidade
