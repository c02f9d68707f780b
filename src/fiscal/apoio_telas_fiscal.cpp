/*
 * Turns rates into box text and box text back into numbers, so that the fiscal screens share one
 * number format and one refusal message.
 */
#include "fiscal/apoio_telas_fiscal.h"

#include <QLineEdit>

#include "platform/banco.h"
#include "platform/formato.h"
#include "platform/prompt.h"

namespace ord::fiscal {

QString textoAliquota(double valor) { return formatarNumero(valor, QStringLiteral("0.##########")); }

std::optional<double> numeroDaCaixa(QLineEdit* caixa, const QString& rotulo) {
  const QString texto = caixa->text();
  // Blank text answers 0.0, which still counts as a value: a caller testing the optional stops
  // only on refused text.
  if (texto.trimmed().isEmpty()) return 0.0;
  if (const auto v = lerNumeroBr(texto)) return v;
  aviso(QStringLiteral("O valor digitado em \"%1\" não é um número: \"%2\".\n"
                       "Digite o número com vírgula decimal, por exemplo 17,5.")
            .arg(rotulo, texto),
        Icone::Exclamacao, QStringLiteral("ATENÇÃO."));
  caixa->setFocus();
  caixa->selectAll();
  return std::nullopt;
}

}  // namespace ord::fiscal
