#include "platform/transacao_leitura.h"

#include <QtGlobal>

namespace ord {

TransacaoLeitura::TransacaoLeitura(Banco& b) : t_(b) {
  // PostgreSQL gives each statement its own snapshot unless asked otherwise;
  // SQLite's transaction already holds one state for the whole read.
  if (b.motor() == Motor::PostgreSQL && b.profundidadeTransacao() == 1) {
    b.executar(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY"));
    // After the transaction's own setting, which must come first; restored
    // once the transaction is over (the scope outlives it).
    longa_.emplace(b);
  }
}

void TransacaoLeitura::encerrar() { t_.confirmar(); }

LeituraAgrupada::LeituraAgrupada() : PromptRepassador(false) {  // in front only once it holds the read
  if (!conexaoAberta()) return;
  try {
    if (!abrirLeitura(CONEXAO_BANCO())) return;
  } catch (const ErroBanco& e) {
    // The reads then run each on its own, as they did before grouping; the
    // first of them shows whatever is wrong with the connection.
    qWarning("Leitura agrupada não aberta: %s", qUtf8Printable(e.texto()));
    return;
  }
  banco_ = &CONEXAO_BANCO();
  instalar();
}

LeituraAgrupada::~LeituraAgrupada() {
  if (banco_ == nullptr) return;
  restaurar();
  try {
    encerrarLeitura(*banco_);
  } catch (const ErroBanco& e) {  // a destructor must not throw; the next statement tells it
    qWarning("Leitura agrupada não encerrada: %s", qUtf8Printable(e.texto()));
  }
}

void LeituraAgrupada::antes() { encerrarLeitura(*banco_); }

}  // namespace ord
