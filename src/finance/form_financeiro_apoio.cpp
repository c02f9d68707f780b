/*
 * Converts between the finance screen's boxes and database values: money and account keys become
 * text, typed dates and texts become values for a column. The functions keep no state.
 */
#include "finance/form_financeiro_apoio.h"

#include <QLineEdit>

#include "foundation/mdl_funcoes_data.h"
#include "lookups/mdl_load.h"
#include "platform/formato.h"
#include "platform/prompt.h"
#include "screen_kit/apoio_telas.h"

namespace financeiro {

QString moeda(const ord::Linha& l, const char* coluna) {
  const QString c = QString::fromLatin1(coluna);
  return l.nulo(c) ? QString() : ord::formatarMoeda(l.numero(c));
}

ord::Coluna colunaMoeda(const QString& titulo, const char* coluna, int larguraTwips) {
  return ord::Coluna::numero(titulo, QString::fromLatin1(coluna), larguraTwips, QStringLiteral("###,##0.00"));
}

// The two kinds of empty result differ: an optional holding a null QVariant means an empty box and
// may be stored, while nullopt means the text was refused and the caller must stop.
std::optional<QVariant> dataDaCaixa(QLineEdit* caixa, const QString& rotulo) {
  const QString texto = caixa->text().trimmed();
  if (texto.isEmpty()) return QVariant();
  const QDate d = MDL_Funcoes_Data::CONVERTE_DATA_TEXTO(texto);
  if (!d.isValid()) {
    ord::aviso(QStringLiteral("A data digitada em \"%1\" não é uma data: \"%2\".\n"
                              "Digite a data como dd/mm/aaaa ou ddmmaaaa.")
                   .arg(rotulo, texto),
               ord::Icone::Exclamacao, QStringLiteral("ATENÇÃO."));
    caixa->setFocus(Qt::OtherFocusReason);
    caixa->selectAll();
    return std::nullopt;
  }
  caixa->setText(ord::dataBr(d));
  return QVariant(d);
}

// An empty text becomes a null QVariant, so it is not stored as an empty string.
QVariant textoOuNulo(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }

QString textoConta(qint64 id) {
  return ord::textoDaChave(id, [](qint64 i) { return MDL_LOAD::RETORNA_PLANO_CONTA(i, 2); }, ord::kErro);
}

}  // namespace financeiro
