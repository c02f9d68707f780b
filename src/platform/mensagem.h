#pragma once
// The kinds of a message, apart from showing it: modules that hand notices
// back to their screen name the icon without reaching the message service.

namespace ord {

enum class Icone { Nenhum, Critico, Pergunta, Exclamacao, Informacao };
enum class Botoes { Ok, OkCancelar, SimNao, SimNaoCancelar };
enum class Resposta { Ok, Cancelar, Sim, Nao };

}  // namespace ord
