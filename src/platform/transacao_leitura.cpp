#include "platform/transacao_leitura.h"

#include <QtGlobal>

namespace ord {

TransacaoLeitura::TransacaoLeitura(Banco& b) : t_(b) {
  // PostgreSQL gives each statement its own snapshot unless asked otherwise;
  // SQLite's transaction already holds one state for the whole read.
  if (b.motor() == Motor::PostgreSQL && b.profundidadeTransacao() == 1) {
    b.executar(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY"));
  }
}

void TransacaoLeitura::encerrar() { t_.confirmar(); }

LeituraAgrupada::LeituraAgrupada() {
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
  anterior_ = &prompt();
  definirPrompt(this);
}

LeituraAgrupada::~LeituraAgrupada() {
  if (banco_ == nullptr) return;
  definirPrompt(anterior_);
  try {
    encerrarLeitura(*banco_);
  } catch (const ErroBanco& e) {  // a destructor must not throw; the next statement tells it
    qWarning("Leitura agrupada não encerrada: %s", qUtf8Printable(e.texto()));
  }
}

Resposta LeituraAgrupada::mensagem(const QString& texto, Botoes botoes, Icone icone, const QString& titulo,
                                   Resposta padrao) {
  encerrarLeitura(*banco_);
  return anterior_->mensagem(texto, botoes, icone, titulo, padrao);
}

std::optional<QString> LeituraAgrupada::entrada(const QString& texto, const QString& titulo, const QString& padrao) {
  encerrarLeitura(*banco_);
  return anterior_->entrada(texto, titulo, padrao);
}

std::optional<QString> LeituraAgrupada::abrirArquivo(const PedidoArquivo& p) {
  encerrarLeitura(*banco_);
  return anterior_->abrirArquivo(p);
}

std::optional<QString> LeituraAgrupada::salvarArquivo(const PedidoArquivo& p) {
  encerrarLeitura(*banco_);
  return anterior_->salvarArquivo(p);
}

}  // namespace ord
