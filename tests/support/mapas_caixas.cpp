/*
 * Compares a screen's boxes with their column rules and with the schema of the connected database.
 * conferirMapa reads the declared sizes once through tamanhosDasColunas, then takes the rules one
 * by one: it finds the box by object name, checks its kind with doTipo and compares lengths.
 * Failures are gtest expectations, so the walk goes on after a broken rule.
 */
#include "support/mapas_caixas.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>

namespace teste {

// SQLite keeps the declared type as text, so VARCHAR(60) is parsed to 60; PostgreSQL gives the
// number itself. Columns without a length get no entry, and a table that is not found gives an
// empty hash.
QHash<QString, int> tamanhosDasColunas(ord::Banco& b, const QString& tabela) {
  static const QRegularExpression varchar(QStringLiteral(R"(VARCHAR\((\d+)\))"),
                                          QRegularExpression::CaseInsensitiveOption);
  QHash<QString, int> tamanho;
  if (b.motor() == ord::Motor::SQLite) {
    for (const ord::Linha& c : b.consultar(QStringLiteral("PRAGMA table_info(%1)").arg(tabela))) {
      const auto m = varchar.match(c.texto(QStringLiteral("type")));
      if (m.hasMatch()) tamanho.insert(c.texto(QStringLiteral("name")).toUpper(), m.captured(1).toInt());
    }
  } else {
    // PostgreSQL folds unquoted names to lower case, hence LOWER; the keys are upper-cased again
    // so that both engines answer alike.
    for (const ord::Linha& c :
         b.consultar(QStringLiteral("SELECT column_name, character_maximum_length FROM information_schema.columns "
                                    "WHERE table_name = LOWER(?) AND character_maximum_length IS NOT NULL"),
                     {tabela})) {
      tamanho.insert(c.texto(QStringLiteral("column_name")).toUpper(),
                     c.inteiro(QStringLiteral("character_maximum_length")));
    }
  }
  return tamanho;
}

namespace {

// Whether the box can hold what its rule reads: a tick for a flag of "1",
// a text otherwise (a line, an editable list, a note).
bool doTipo(const QWidget* w, const ord::RegraColuna& r) {
  if (r.fonte == ord::Fonte::Marca && r.marcado == QLatin1String("1")) return qobject_cast<const QCheckBox*>(w);
  const bool linha = qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w);
  if (r.fonte == ord::Fonte::Texto) {
    return linha || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
  }
  return linha;
}

}  // namespace

void conferirMapa(ord::Banco& b, const QWidget* raiz, const QString& tabela,
                  const std::vector<ord::RegraColuna>& regras) {
  const QHash<QString, int> tamanho = tamanhosDasColunas(b, tabela);
  for (const ord::RegraColuna& r : regras) {
    if (r.caixa.isEmpty()) continue;
    SCOPED_TRACE(tabela.toStdString() + "." + r.coluna.toStdString() + " <- " + r.caixa.toStdString());
    const QWidget* caixa = raiz->findChild<QWidget*>(r.caixa);
    EXPECT_TRUE(caixa) << r.caixa.toStdString() << " is not in " << raiz->objectName().toStdString();
    // EXPECT_TRUE does not leave the function, so a missing box must be skipped before it is
    // dereferenced.
    if (!caixa) continue;
    EXPECT_TRUE(doTipo(caixa, r)) << r.caixa.toStdString() << " is a " << caixa->metaObject()->className();
    if (r.fonte != ord::Fonte::Texto || !tamanho.contains(r.coluna.toUpper())) continue;
    const int n = tamanho.value(r.coluna.toUpper());
    EXPECT_EQ(r.tamanho, n) << r.coluna.toStdString() << " holds " << n;
    const QLineEdit* linha = qobject_cast<const QLineEdit*>(caixa);
    // A list that is not editable has no line edit; the null skips the length check.
    if (const auto* cbo = qobject_cast<const QComboBox*>(caixa)) linha = cbo->lineEdit();
    if (linha) {
      EXPECT_LE(linha->maxLength(), n) << r.caixa.toStdString();
    }
  }
}

}  // namespace teste
