#include "platform/transacao_leitura.h"

namespace ord {

TransacaoLeitura::TransacaoLeitura(Banco& b) : t_(b) {
  // PostgreSQL gives each statement its own snapshot unless asked otherwise;
  // SQLite's transaction already holds one state for the whole read.
  if (b.motor() == Motor::PostgreSQL && b.profundidadeTransacao() == 1) {
    b.executar(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY"));
  }
}

void TransacaoLeitura::encerrar() { t_.confirmar(); }

}  // namespace ord
