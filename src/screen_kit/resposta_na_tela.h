#pragma once
// A button or list of a register component answered by the screen's handler
// named for it (which calls the component's own handler): the component's
// wiring of that control is taken back, so a signal runs the named handler
// once.
#include <QObject>

#include "screen_kit/controle_cadastro.h"

namespace ord {

template <class Controle, class Sinal, class Tela, class Handler>
void responderNaTela(ControleCadastro* componente, Controle* controle, Sinal sinal, Tela* tela, Handler handler) {
  QObject::disconnect(controle, nullptr, componente, nullptr);
  QObject::connect(controle, sinal, tela, handler);
}

}  // namespace ord
