#include "support/esquema.h"

#include <QSet>

namespace teste {

namespace {

// The order of the tests matters: SMALLINT and BIGINT both contain INT, so the plain INT test has
// to come after them. NUMERIC(10,2) gives real, and a type that matches nothing, such as TEXT,
// gives an empty text.
QString tipoSqlite(const QString& declarado) {
  const QString t = declarado.toUpper();
  if (t.contains(QLatin1String("SMALLINT"))) return QStringLiteral("smallint");
  if (t.contains(QLatin1String("BIGINT"))) return QStringLiteral("bigint");
  if (t.contains(QLatin1String("INT"))) return QStringLiteral("integer");
  for (const char* r : {"REAL", "NUM", "DEC", "FLOA", "DOUB"}) {
    if (t.contains(QLatin1String(r))) return QStringLiteral("real");
  }
  return {};
}

// information_schema spells its types out in lower case, so whole names are compared. Decimal and
// floating types become real, the word tipoSqlite() uses.
QString tipoPostgres(const QString& dataType) {
  if (dataType == QLatin1String("smallint") || dataType == QLatin1String("integer") ||
      dataType == QLatin1String("bigint")) {
    return dataType;
  }
  if (dataType == QLatin1String("numeric") || dataType == QLatin1String("real") ||
      dataType == QLatin1String("double precision")) {
    return QStringLiteral("real");
  }
  return {};
}

QList<ColunaDoEsquema> colunasSqlite(ord::Banco& b, const QString& tabela) {
  QList<ColunaDoEsquema> r;
  for (const ord::Linha& c : b.consultar(
           QStringLiteral("SELECT name, type, pk, \"notnull\", dflt_value FROM pragma_table_info(?) ORDER BY cid"),
           {tabela})) {
    // pk is 0 outside the key and otherwise the column's place in it, counted from 1. An unknown
    // table gives no rows, hence an empty list.
    const bool chave = c.inteiro(2) > 0;
    // The key is drawn by the engine (INTEGER PRIMARY KEY): never named.
    r.push_back({c.texto(0), tipoSqlite(c.texto(1)), c.texto(1).toLower(), chave,
                 !chave && c.inteiro(3) != 0 && c.nulo(4)});
  }
  return r;
}

// Every column of the current schema's tables (or of one), by table in upper case.
Esquema colunasPostgres(ord::Banco& b, const QString& soEsta = {}) {
  // The prefix is needed in the key query, where both joined views have a table_name. The filter
  // adds one placeholder exactly when p holds one value, so the two must change together.
  const auto filtro = [&](const char* prefixo = "") {
    return soEsta.isEmpty() ? QString() : QStringLiteral(" AND %1table_name = ?").arg(QLatin1String(prefixo));
  };
  // PostgreSQL folds unquoted names to lower case, and the catalogue is compared by exact text.
  const ord::Params p = soEsta.isEmpty() ? ord::Params{} : ord::Params{soEsta.toLower()};
  QSet<QString> chaves;
  // The join also matches the table name because PostgreSQL lets two tables have constraints of
  // the same name.
  for (const ord::Linha& k : b.consultar(
           QStringLiteral("SELECT k.table_name, k.column_name FROM information_schema.table_constraints c "
                          "JOIN information_schema.key_column_usage k ON k.constraint_name = c.constraint_name "
                          "AND k.table_schema = c.table_schema AND k.table_name = c.table_name "
                          "WHERE c.constraint_type = 'PRIMARY KEY' AND c.table_schema = current_schema()") +
               filtro("k."),
           p)) {
    chaves.insert(k.texto(0).toUpper() + QLatin1Char('.') + k.texto(1).toUpper());
  }
  Esquema e;
  for (const ord::Linha& t : b.consultar(QStringLiteral("SELECT table_name FROM information_schema.tables "
                                                        "WHERE table_schema = current_schema() "
                                                        "AND table_type = 'BASE TABLE'") +
                                             filtro() + QStringLiteral(" ORDER BY table_name"),
                                         p)) {
    // Indexing alone creates the entry, with no columns yet. The last query also returns the
    // columns of views, which are recognised by having no entry here.
    e[t.texto(0).toUpper()];
  }
  for (const ord::Linha& c : b.consultar(
           QStringLiteral("SELECT table_name, column_name, data_type, is_nullable, column_default, is_identity "
                          "FROM information_schema.columns WHERE table_schema = current_schema()") +
               filtro() + QStringLiteral(" ORDER BY table_name, ordinal_position"),
           p)) {
    const QString tabela = c.texto(0).toUpper();
    if (!e.contains(tabela)) continue;  // a view
    const bool chave = chaves.contains(tabela + QLatin1Char('.') + c.texto(1).toUpper());
    // An identity column is NOT NULL and shows no default, yet the engine fills it in; without the
    // last test it would count as one an INSERT must name.
    const bool exigida = c.texto(3) == QLatin1String("NO") && c.nulo(4) && c.texto(5) != QLatin1String("YES");
    e[tabela].push_back({c.texto(1), tipoPostgres(c.texto(2)), c.texto(2).toLower(), chave, exigida});
  }
  return e;
}

}  // namespace

QList<ColunaDoEsquema> colunasDoEsquema(ord::Banco& b, const QString& tabela) {
  if (b.motor() == ord::Motor::SQLite) return colunasSqlite(b, tabela);
  // The map's keys are in upper case; value() answers an empty list for a table that is not there.
  return colunasPostgres(b, tabela).value(tabela.toUpper());
}

Esquema lerEsquema(ord::Banco& b) {
  if (b.motor() != ord::Motor::SQLite) return colunasPostgres(b);
  Esquema e;
  for (const ord::Linha& t : b.consultar(QStringLiteral(
           "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name"))) {
    e[t.texto(0).toUpper()] = colunasSqlite(b, t.texto(0));
  }
  return e;
}

ColunasDaTabela colunasDaTabela(ord::Banco& b, const QString& tabela) {
  ColunasDaTabela r;
  for (const ColunaDoEsquema& c : colunasDoEsquema(b, tabela)) {
    r.nomes << c.nome.toUpper();
    // The key keeps the engine's spelling, unlike nomes. If several columns form the key, the last
    // one in column order stays.
    if (c.chave) r.chave = c.nome;
  }
  return r;
}

}  // namespace teste
