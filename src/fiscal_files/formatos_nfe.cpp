// The NF-e file's text and number formatters.
#include <QChar>

#include "fiscal_files/mdl_nf_eletronica.h"
#include "foundation/mdl_funcoes.h"
#include "platform/arquivo_texto.h"
#include "platform/formato.h"

namespace MDL_NF_ELETRONICA {

QString FORMATA_VALOR_2_DECIMAIS(double valor) { return ord::formatarDecimais(valor, 2, QLatin1Char('.')); }
QString FORMATA_VALOR_3_DECIMAIS(double valor) { return ord::formatarDecimais(valor, 3, QLatin1Char('.')); }
QString FORMATA_VALOR_4_DECIMAIS(double valor) { return ord::formatarDecimais(valor, 4, QLatin1Char('.')); }

QString FORMATA_DATA_NFE(const QDate& data) {
  return data.isValid() ? data.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString COMPLETA_ZEROS_NUMERO_NFE(const QString& numero) {
  return numero.size() >= 6 ? numero : QString(6 - numero.size(), QLatin1Char('0')) + numero;
}

QString RETIRA_ACENTOS(QString& texto) {
  // A letter sent decomposed ("e" and a combining acute) is composed first,
  // so its accent is folded like a typed one instead of reaching the file.
  texto = ord::compostoParaArquivo(texto);
  MDL_FUNCOES::RETIRA_PONTUACAO_E_ACENTOS(texto);
  // Letter by letter, so a letter without a single upper-case form (ß) stays
  // one character and a field never grows past its cut.
  QString maiusculas = texto;
  for (QChar& c : maiusculas) c = c.toUpper();
  return maiusculas;
}

}  // namespace MDL_NF_ELETRONICA
