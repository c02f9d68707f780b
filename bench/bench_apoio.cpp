#include "bench_apoio.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>

#include <algorithm>

#include <stdexcept>
#include <string>

#include "platform/migracoes.h"

namespace bench {

bool pgDisponivel() { return !qgetenv("ORDANIX_TEST_PG").isEmpty(); }

ord::ConfigBanco configPg(const QString& banco) {
  QMap<QString, QString> m;
  for (const QString& par : QString::fromLocal8Bit(qgetenv("ORDANIX_TEST_PG")).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const qsizetype i = par.indexOf(QLatin1Char('='));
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

bool pular(benchmark::State& state, ord::Motor motor) {
  if (motor == ord::Motor::PostgreSQL && !pgDisponivel()) {
    state.SkipWithError("ORDANIX_TEST_PG não definido");
    return true;
  }
  return false;
}

BancoPg::BancoPg(const QString& nome) : nome_(nome) {
  auto admin = ord::Banco::abrir(configPg(QStringLiteral("postgres")));
  admin->executar(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome_));
  admin->executar(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(nome_));
}

BancoPg::~BancoPg() {
  try {
    ord::Banco::abrir(configPg(QStringLiteral("postgres")))
        ->executar(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome_));
  } catch (const ord::ErroBanco&) {
  }
}

BancoBench::BancoBench(ord::Motor motor, const QString& nome) {
  ord::ConfigBanco cfg;
  if (motor == ord::Motor::SQLite) {
    cfg.arquivo = dir_.filePath(QStringLiteral("bench.db"));
  } else {
    pg_ = std::make_unique<BancoPg>(
        QStringLiteral("ord_bench_%1_%2").arg(nome).arg(QCoreApplication::applicationPid()));
    cfg = pg_->config();
  }
  ord::definirConexao(ord::Banco::abrir(cfg));
  ord::aplicarMigracoes(ord::CONEXAO_BANCO());
}

// The connection goes before its database is dropped.
BancoBench::~BancoBench() { ord::definirConexao(nullptr); }

void nosDoisMotores(benchmark::internal::Benchmark* b) {
  b->ArgName("motor")
      ->Arg(static_cast<int>(ord::Motor::SQLite))
      ->Arg(static_cast<int>(ord::Motor::PostgreSQL))
      ->Iterations(1)
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond);
}

PGconn* BancoPg::libpq() const {
  const QByteArray info = qgetenv("ORDANIX_TEST_PG") + " dbname=" + nome_.toUtf8();
  PGconn* c = PQconnectdb(info.constData());
  if (PQstatus(c) != CONNECTION_OK) {
    const std::string erro = PQerrorMessage(c);
    PQfinish(c);
    throw std::runtime_error(erro);
  }
  return c;
}

namespace {
const char* const kSobrenomes[] = {"Silva", "Souza", "Oliveira", "Pereira", "Lima", "Carvalho", "Gomes", "Ribeiro"};
const char* const kRamos[] = {"Comércio", "Indústria", "Transportes", "Serviços", "Padaria", "Ferragens"};
}  // namespace

QString razaoParticipante(int i) {
  return QStringLiteral("%1 %2 %3 Ltda")
      .arg(QString::fromUtf8(kSobrenomes[(i * 7) % 8]), QString::fromUtf8(kRamos[(i * 5) % 6]))
      .arg((i * 7919) % 100000, 5, 10, QLatin1Char('0'));
}

QString sobrenomeParticipante(int i) { return QString::fromUtf8(kSobrenomes[i % 8]); }

QString cnpjParticipante(int i) {
  return QStringLiteral("%1").arg(10000000000000LL + i * 9973LL, 14, 10, QLatin1Char('0'));
}

void pgExec(PGconn* c, const char* sql) {
  PGresult* r = PQexec(c, sql);
  const ExecStatusType s = PQresultStatus(r);
  PQclear(r);
  if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) throw std::runtime_error(PQerrorMessage(c));
}

double melhorDeTres(const std::function<void()>& fn) {
  double m = 1e300;
  for (int i = 0; i < 3; ++i) {
    QElapsedTimer t;
    t.start();
    fn();
    m = std::min(m, static_cast<double>(t.nsecsElapsed()) / 1e6);
  }
  return m;
}

void contarRazao(benchmark::State& state, const char* nome, double telaMs, double nuaMs) {
  const std::string n(nome);
  state.counters[n + "_tela_ms"] = telaMs;
  state.counters[n + "_nua_ms"] = nuaMs;
  state.counters[n + "_razao"] = telaMs / nuaMs;
}

}  // namespace bench
