/*
 * Digests the rows of the connected database, clones a test database, and records and resets
 * PostgreSQL's sequences. CopiaBanco clones in its constructor; usar() and voltar() then replace
 * the global connection with a newly opened one. The digest and the sequence helpers work on
 * whatever CONEXAO_BANCO() is at the time of the call, so the switch has to come before them.
 */
#include "support/copia_banco.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QRandomGenerator>

namespace teste {

namespace {

// The same server and login, but on the postgres database: a database can neither be copied nor
// dropped while the session doing it is connected to it.
ord::ConfigBanco administracao(const ord::ConfigBanco& c) {
  ord::ConfigBanco a = c;
  a.nome = QStringLiteral("postgres");
  return a;
}

}  // namespace

// Digests are comparable only within one engine: PostgreSQL adds an md5 per table, SQLite the
// values themselves. Rows are sorted by all the columns used, so the order they were written in
// does not count.
QByteArray resumoDasLinhas() {
  ord::Banco& b = ord::CONEXAO_BANCO();
  const QString tabelas =
      b.motor() == ord::Motor::SQLite
          ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name")
          : QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = 'public' "
                           "AND table_type = 'BASE TABLE' ORDER BY table_name");
  QCryptographicHash h(QCryptographicHash::Sha1);
  for (const auto& t : b.consultar(tabelas)) {
    const QString tabela = t.valor(0).toString();
    ord::Cursor c = b.cursor(QStringLiteral("SELECT * FROM %1").arg(tabela) + b.limite(0));
    QStringList colunas;
    QList<int> usadas;
    for (int i = 0; i < c.colunas(); ++i) {
      if (c.nomes().at(i).startsWith(QStringLiteral("hora"), Qt::CaseInsensitive)) continue;
      usadas << i;
      // Quoted as the catalogue names it: some names hold a blank.
      colunas << QLatin1Char('"') + c.nomes().at(i) + QLatin1Char('"');
    }
    if (colunas.isEmpty()) continue;
    // The name goes in before the rows, so an empty table counts too and equal rows in two tables
    // do not pass for each other.
    h.addData(tabela.toUpper().toUtf8());
    if (b.motor() == ord::Motor::PostgreSQL) {
      // Summed on the server: the reference tables are long, and only their digest needs to travel.
      const QString linha = QStringLiteral("ROW(%1)::text").arg(colunas.join(QLatin1Char(',')));
      h.addData(b.escalar(QStringLiteral("SELECT md5(string_agg(%1, '|' ORDER BY %1)) FROM %2").arg(linha, tabela))
                    .toString()
                    .toUtf8());
      continue;
    }
    ord::Cursor linhas = b.cursor(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(colunas.join(','), tabela));
    while (linhas.proxima()) {
      // Here i is the position in the reduced SELECT, not in the table; usadas gives only the
      // number of columns.
      for (int i = 0; i < usadas.size(); ++i) {
        // The marks keep different rows apart: NULL is not an empty text, and "ab","c" does not
        // digest like "a","bc".
        h.addData(linhas.nulo(i) ? QByteArrayLiteral("\x01") : linhas.valor(i).toString().toUtf8());
        h.addData(QByteArrayLiteral("\x02"));
      }
      h.addData(QByteArrayLiteral("\n"));
    }
  }
  return h.result().toHex();
}

CopiaBanco::CopiaBanco(const BancoTeste& original) : original_(original.config()), copia_(original.config()) {
  if (original_.motor == ord::Motor::SQLite) {
    copia_.arquivo = dir_.filePath(QStringLiteral("copia.db"));
    // VACUUM INTO writes a new file from the open connection, which stays on the original; SQLite
    // refuses it inside a transaction.
    ord::CONEXAO_BANCO().executar(QStringLiteral("VACUUM INTO ?"), {copia_.arquivo});
    return;
  }
  copia_.nome = QStringLiteral("ord_c_%1_%2")
                    .arg(QCoreApplication::applicationPid())
                    .arg(QRandomGenerator::global()->generate64() % 1000000000000ULL);
  // A template database takes no other connection while it is copied.
  ord::definirConexao(nullptr);
  {
    auto admin = ord::Banco::abrir(administracao(original_));
    admin->executar(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(copia_.nome, original_.nome));
  }
  // The inner block has closed the administration session by now; the global connection was given
  // up above and is opened again here.
  voltar();
}

// The global connection leaves the copy first, then the copy is dropped. The SQLite file goes with
// dir_, after this body. Errors stop here because a destructor must not throw.
CopiaBanco::~CopiaBanco() {
  try {
    voltar();
    if (original_.motor == ord::Motor::PostgreSQL) {
      auto admin = ord::Banco::abrir(administracao(original_));
      admin->executar(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(copia_.nome));
    }
  } catch (const ord::Erro&) {
    // A leftover copy is harmless: the test server is thrown away.
  }
}

void CopiaBanco::usar() { ord::definirConexao(ord::Banco::abrir(copia_)); }
void CopiaBanco::voltar() { ord::definirConexao(ord::Banco::abrir(original_)); }

ChavesGuardadas::ChavesGuardadas() {
  ord::Banco& b = ord::CONEXAO_BANCO();
  if (b.motor() != ord::Motor::PostgreSQL) return;
  for (const auto& l : b.consultar(QStringLiteral("SELECT schemaname || '.' || sequencename AS nome, last_value "
                                                  "FROM pg_sequences ORDER BY 1"))) {
    // last_value is NULL for a sequence that has not been used yet, and it is kept as NULL.
    valores_.emplace_back(l.texto(QStringLiteral("nome")), l.valor(QStringLiteral("last_value")));
  }
}

// The third argument of setval tells whether the value was already handed out: a noted 41 makes
// the next key 42, while an unused sequence starts at 1 again. On SQLite the list is empty and
// nothing runs.
void ChavesGuardadas::restaurar() {
  ord::Banco& b = ord::CONEXAO_BANCO();
  for (const auto& [nome, valor] : valores_) {
    if (valor.isNull()) {
      b.escalar(QStringLiteral("SELECT setval(CAST(? AS REGCLASS), 1, false)"), {nome});
    } else {
      b.escalar(QStringLiteral("SELECT setval(CAST(? AS REGCLASS), CAST(? AS BIGINT), true)"), {nome, valor});
    }
  }
}

}  // namespace teste
