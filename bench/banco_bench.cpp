/*
 * Gives a benchmark a migrated database of its own and makes it the shared connection while the
 * object lives. On SQLite that is a file in a temporary folder; on PostgreSQL a database created,
 * and later dropped, through a maintenance connection to "postgres". pular comes before the
 * constructor, which connects without asking whether a server is named.
 */
#include "banco_bench.h"

#include <QCoreApplication>
#include <QMap>

#include "platform/migracoes.h"

namespace {

ord::ConfigBanco configPg(const QString& banco) {
  QMap<QString, QString> m;
  for (const QString& par :
       QString::fromLocal8Bit(qgetenv("ORDANIX_TEST_PG")).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const qsizetype i = par.indexOf(QLatin1Char('='));
    // The first = splits a pair, so a value may hold another one; a pair with no = or with an
    // empty key is dropped.
    if (i > 0) m.insert(par.left(i), par.mid(i + 1));
  }
  ord::ConfigBanco c;
  c.motor = ord::Motor::PostgreSQL;
  c.host = m.value(QStringLiteral("host"), QStringLiteral("127.0.0.1"));
  c.porta = m.value(QStringLiteral("port"), QStringLiteral("5432")).toInt();
  c.usuario = m.value(QStringLiteral("user"), QStringLiteral("postgres"));
  c.senha = m.value(QStringLiteral("password"));
  c.nome = banco;
  return c;
}

}  // namespace

BancoBench::BancoBench(ord::Motor motor, const QString& nome) : motor_(motor) {
  ord::ConfigBanco cfg;
  if (motor == ord::Motor::SQLite) {
    cfg.arquivo = dir_.filePath(QStringLiteral("bench.db"));
  } else {
    cfg = configPg(QStringLiteral("postgres"));
    nome_ = QStringLiteral("ord_bench_%1_%2").arg(nome).arg(QCoreApplication::applicationPid());
    auto admin = ord::Banco::abrir(cfg);
    // The name stands unquoted in the SQL, so it must be a plain lower-case identifier.
    admin->executar(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome_));
    admin->executar(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(nome_));
    cfg.nome = nome_;
  }
  ord::definirConexao(ord::Banco::abrir(cfg));
  ord::aplicarMigracoes(ord::CONEXAO_BANCO());
}

BancoBench::~BancoBench() {
  // The shared connection goes first; an error of the drop is swallowed, as one leaving a
  // destructor would end the process.
  ord::definirConexao(nullptr);
  if (motor_ == ord::Motor::PostgreSQL) {
    try {
      ord::Banco::abrir(configPg(QStringLiteral("postgres")))
          ->executar(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome_));
    } catch (const ord::ErroBanco&) {
    }
  }
}

bool BancoBench::pgDisponivel() { return !qgetenv("ORDANIX_TEST_PG").isEmpty(); }

void BancoBench::porMotor(benchmark::internal::Benchmark* b) {
  b->ArgName("motor")
      ->Arg(static_cast<int>(ord::Motor::SQLite))
      ->Arg(static_cast<int>(ord::Motor::PostgreSQL))
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond);
}

bool BancoBench::pular(benchmark::State& state, ord::Motor motor) {
  if (motor == ord::Motor::PostgreSQL && !pgDisponivel()) {
    state.SkipWithError("ORDANIX_TEST_PG não definido");
    return true;
  }
  return false;
}
