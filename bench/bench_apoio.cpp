#include "bench_apoio.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <sqlite3.h>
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

namespace {

QByteArray textoParametro(const QVariant& v) {
  if (v.typeId() == QMetaType::QDate) return v.toDate().toString(Qt::ISODate).toUtf8();
  return v.toString().toUtf8();
}

double mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

void razaoIntercalada(benchmark::State& state, const char* nome, const std::function<void()>& tela, const QString& sql,
                      const QVariantList& params, int rodadas) {
  ord::Banco& banco = ord::CONEXAO_BANCO();
  const QVariant h = banco.qt().driver()->handle();
  std::function<qint64()> nua;
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> preparado(nullptr, sqlite3_finalize);
  std::vector<QByteArray> textos;
  for (const QVariant& v : params) textos.push_back(textoParametro(v));
  QByteArray sqlPg;
  if (banco.motor() == ord::Motor::SQLite) {
    sqlite3* db = *static_cast<sqlite3* const*>(h.data());
    sqlite3_stmt* st = nullptr;
    const QByteArray s = sql.toUtf8();
    if (sqlite3_prepare_v2(db, s.constData(), static_cast<int>(s.size()), &st, nullptr) != SQLITE_OK) {
      throw std::runtime_error(sqlite3_errmsg(db));
    }
    preparado.reset(st);
    nua = [st, &params, &textos] {
      sqlite3_reset(st);
      for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
          sqlite3_bind_int64(st, i + 1, v.toLongLong());
        } else if (v.typeId() == QMetaType::Double) {
          sqlite3_bind_double(st, i + 1, v.toDouble());
        } else {
          const QByteArray& t = textos[static_cast<size_t>(i)];
          sqlite3_bind_text(st, i + 1, t.constData(), static_cast<int>(t.size()), SQLITE_STATIC);
        }
      }
      qint64 linhas = 0;
      const int n = sqlite3_column_count(st);
      while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < n; ++c) {
          switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(st, c)); break;
            case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(st, c)); break;
            case SQLITE_NULL: break;
            default:
              benchmark::DoNotOptimize(sqlite3_column_text(st, c));
              benchmark::DoNotOptimize(sqlite3_column_bytes(st, c));
          }
        }
        ++linhas;
      }
      return linhas;
    };
  } else {
    PGconn* pg = *static_cast<PGconn* const*>(h.data());
    int marca = 0;
    for (const QChar ch : sql) {
      if (ch == QLatin1Char('?')) sqlPg += "$" + QByteArray::number(++marca);
      else sqlPg += QString(ch).toUtf8();
    }
    nua = [pg, &sqlPg, &textos] {
      std::vector<const char*> valores;
      for (const QByteArray& t : textos) valores.push_back(t.constData());
      PGresult* r = PQexecParams(pg, sqlPg.constData(), static_cast<int>(valores.size()), nullptr, valores.data(),
                                 nullptr, nullptr, 0);
      if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        const std::string e = PQresultErrorMessage(r);
        PQclear(r);
        throw std::runtime_error(e);
      }
      const int linhas = PQntuples(r);
      const int n = PQnfields(r);
      for (int l = 0; l < linhas; ++l) {
        for (int c = 0; c < n; ++c) {
          benchmark::DoNotOptimize(PQgetvalue(r, l, c));
          benchmark::DoNotOptimize(PQgetlength(r, l, c));
        }
      }
      PQclear(r);
      return static_cast<qint64>(linhas);
    };
  }
  const auto medir = [](const std::function<void()>& fn) {
    QElapsedTimer t;
    t.start();
    fn();
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
  };
  qint64 linhas = 0;
  tela();
  linhas = nua();
  std::vector<double> telas, nuas, razoes;
  for (auto _ : state) {
    for (int i = 0; i < rodadas; ++i) {
      telas.push_back(medir(tela));
      nuas.push_back(medir([&] { linhas = nua(); }));
      razoes.push_back(telas.back() / nuas.back());
    }
  }
  const std::string n(nome);
  state.counters[n + "_tela_ms"] = mediana(telas);
  state.counters[n + "_nua_ms"] = mediana(nuas);
  state.counters[n + "_razao"] = mediana(razoes);
  state.counters[n + "_linhas"] = static_cast<double>(linhas);
}

void razaoDaLista(benchmark::State& state, const char* nome, const ord::ControleCadastro& lista,
                  const std::function<void()>& tela) {
  ord::Params params;
  const QString sql = lista.comandoLista(params);
  razaoIntercalada(state, nome, tela, sql, params);
}

}  // namespace bench
