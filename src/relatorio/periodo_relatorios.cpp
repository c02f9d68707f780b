/*
 * Asks for a date in a loop that ends only on a valid date or on a cancelled or blank box.
 */
#include "relatorio/periodo_relatorios.h"

#include "platform/formato.h"
#include "platform/prompt.h"

namespace ord {

bool perguntarDataDoPeriodo(QDate& campo, const QString& pergunta, const QString& titulo, const QString& padrao) {
  QString texto = padrao;
  for (;;) {
    const std::optional<QString> resposta = prompt().entrada(pergunta, titulo, texto);
    // Tested before parsing, so blank text ends the loop instead of raising the invalid-date
    // message.
    if (!resposta || resposta->trimmed().isEmpty()) return false;
    const QDate d = lerDataBr(*resposta);
    if (d.isValid()) {
      campo = d;
      return true;
    }
    aviso(QStringLiteral("Data inválida: \"%1\". Digite a data como dd/mm/aaaa.").arg(resposta->trimmed()),
          Icone::Exclamacao, titulo);
    texto = *resposta;
  }
}

}  // namespace ord
