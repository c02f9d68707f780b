/*
 * Times the program's work beside a floor: the same statements run through the engine's C API on
 * the same connection, with their cells read. comandosDe records what ours sends, Piso prepares
 * and replays it, and razaoPar warms the sides, alternates them in rounds and leaves medians in
 * the benchmark's counters under a shared name prefix. relatar and conferirLinhas work on those
 * counters, so they come after the pair. Recording and floors use CONEXAO_BANCO, which must be set
 * beforehand and outlive each Piso. Throwaway databases, block inserts, made-up register data and
 * memory figures support this.
 */
#include "bench_apoio.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QSqlDriver>
#include <sqlite3.h>
#include <QMap>
#include <QSet>
#include <QTreeView>

#include <algorithm>

#include <stdexcept>
#include <string>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/escuta_banco.h"
#include "platform/migracoes.h"
#include "support/modelo_pg.h"

namespace bench {

bool pgDisponivel() { return !qgetenv("ORDANIX_TEST_PG").isEmpty(); }

ord::ConfigBanco configPg(const QString& banco) {
  QMap<QString, QString> m;
  for (const QString& par : QString::fromLocal8Bit(qgetenv("ORDANIX_TEST_PG")).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const qsizetype i = par.indexOf(QLatin1Char('='));
    // A key given twice keeps its last value, and keys not read below, such as dbname, have no
    // effect: the database is the one the caller passes. Pairs end at a space, so a value cannot
    // contain one.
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

BancoPg::BancoPg(const QString& nome, bool migrado) : nome_(nome) {
  const ord::ConfigBanco manutencao = configPg(QStringLiteral("postgres"));
  // Without migrado the source is template0, the one template from which PostgreSQL allows an
  // encoding other than the template's own.
  const QString modelo = migrado ? teste::modeloPg(manutencao) : QStringLiteral("template0");
  auto admin = ord::Banco::abrir(manutencao);
  // CREATE and DROP DATABASE cannot run inside a transaction, nor can a session drop the database
  // it is on, hence the connection to "postgres". The name is put in unquoted and must be a
  // lower-case identifier: PostgreSQL folds capitals here but not in the name a connection asks
  // for.
  admin->executar(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome_));
  admin->executar(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE %2").arg(nome_, modelo) +
                  (migrado ? teste::estrategiaDeCopia(*admin) : QString()));
}

BancoPg::~BancoPg() {
  // Nothing may leave a destructor, so a failed drop is passed over and the database stays on the
  // server. FORCE ends sessions still open on it, which would otherwise make the drop fail.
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
    // The process number keeps two runs at the same time apart: "lista" in process 4242 gives
    // ord_bench_lista_4242. Once pg_ is set, a failure further down still drops the database,
    // since members already built are destroyed when a constructor throws.
    pg_ = std::make_unique<BancoPg>(
        QStringLiteral("ord_bench_%1_%2").arg(nome).arg(QCoreApplication::applicationPid()), true);
    cfg = pg_->config();
  }
  ord::definirConexao(ord::Banco::abrir(cfg));
  // The PostgreSQL copy comes from a model that is already migrated; the SQLite file starts empty.
  if (motor == ord::Motor::SQLite) ord::aplicarMigracoes(ord::CONEXAO_BANCO());
}

// The connection goes before its database is dropped.
BancoBench::~BancoBench() { ord::definirConexao(nullptr); }

// One iteration, because the rounds are repeated inside it; the library would otherwise choose a
// count of its own. Real time is needed because work done in the PostgreSQL server does not show
// in this process's CPU time.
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
  // PQconnectdb hands back an object even when it fails, so that too must be finished. The message
  // belongs to the connection and is copied before PQfinish frees it.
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

// 7 shares no factor with 8, nor 5 with 6, so the steps pass through every surname and trade; 7919
// shares none with 100000, so the numbers differ for the first 100,000 participants. For i = 1 the
// picks are 7, 5 and 7919: "Ribeiro Ferragens 07919 Ltda".
QString razaoParticipante(int i) {
  return QStringLiteral("%1 %2 %3 Ltda")
      .arg(QString::fromUtf8(kSobrenomes[(i * 7) % 8]), QString::fromUtf8(kRamos[(i * 5) % 6]))
      .arg((qint64{i} * 7919) % 100000, 5, 10, QLatin1Char('0'));
}

QString sobrenomeParticipante(int i) { return QString::fromUtf8(kSobrenomes[i % 8]); }

// A fixed step from a 14-digit start keeps the numbers distinct: i = 1 gives 10000000009973. The
// LL makes the product 64-bit, so a large i does not overflow int.
QString cnpjParticipante(int i) {
  return QStringLiteral("%1").arg(10000000000000LL + i * 9973LL, 14, 10, QLatin1Char('0'));
}

// Takes statements with or without rows and discards the rows. The result can be cleared before
// the throw because the message is read from the connection, not from the result.
void pgExec(PGconn* c, const char* sql) {
  PGresult* r = PQexec(c, sql);
  const ExecStatusType s = PQresultStatus(r);
  PQclear(r);
  if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) throw std::runtime_error(PQerrorMessage(c));
}

double melhorDeTres(const std::function<void()>& fn) {
  // Larger than a run can take, so the first one replaces it. The minimum drops runs slowed by
  // something else on the machine.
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

bool pequeno() { return !qgetenv("ORDANIX_BENCH_PEQUENO").isEmpty(); }
// The parameter hides the function of the same name, hence the bench:: qualifier.
int tamanho(int grande, int pequeno) { return bench::pequeno() ? pequeno : grande; }
// Enough for PostgreSQL's plan cache to settle (below).
int aquecimentos() { return pequeno() ? 1 : 6; }

// The warm-up runs a pair takes before its rounds: aquecimentos() of them,
// fewer when they are long. Past a few seconds of warm-up the pages are read
// and the statements prepared, and what PostgreSQL's first five plans of a
// kept statement cost more is lost in a run that long; each warm-up of a
// catalogue report (tens of seconds a side) would cost a round's time for
// nothing, and the whole table hours.
void aquecer(const std::function<void()>& fn) {
  QElapsedTimer t;
  t.start();
  for (int i = 0; i < aquecimentos(); ++i) {
    fn();
    // Checked after a run, so there is at least one and none is cut short. With runs of 2 s the
    // clock shows 2, 4 and 6 s, and the third is the last; a run of 30 s is made once.
    if (t.elapsed() >= kAquecimentoBastante) break;
  }
}

int rodadasPadrao() {
  const int pedidas = qEnvironmentVariableIntValue("ORDANIX_BENCH_RODADAS");  // more of them to profile one
  // A positive ORDANIX_BENCH_RODADAS wins even at the small size; unset or not a number it reads
  // as 0 and the defaults apply. Nine is odd, so the median is a round that really happened.
  return pedidas > 0 ? pedidas : pequeno() ? 1 : 9;
}

std::vector<Comando> comandosDe(const std::function<void()>& fn) {
  std::vector<Comando> r;
  // The listener writes into the local r, so it has to be removed on both ways out: left in place
  // after a throw, the next statement would write to a vector that is gone.
  ord::escutarComandos([&](const QString& sql, const ord::Params& v, bool preparado) { r.push_back({sql, v, preparado}); });
  try {
    fn();
  } catch (...) {
    ord::escutarComandos({});
    throw;
  }
  ord::escutarComandos({});
  return r;
}

namespace {

// A value in the server's input format (the data layer has made dates ISO
// texts on SQLite already).
QByteArray textoPg(const QVariant& v) {
  switch (v.typeId()) {
    // The shortest text that reads back as the same double, so the server gets the very value ours
    // holds: 0.1 goes as "0.1".
    case QMetaType::Double: return QByteArray::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QDate: return v.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
    case QMetaType::QDateTime: return v.toDateTime().toString(Qt::ISODateWithMs).toLatin1();
    // PostgreSQL's hex form for bytea: the bytes "AB" become \x4142.
    case QMetaType::QByteArray: return "\\x" + v.toByteArray().toHex();
    default: return v.toString().toUtf8();
  }
}

// Turns ? marks into libpq's numbered ones, leaving those inside string literals: "a = ? AND b =
// '?' AND c = ?" becomes "a = $1 AND b = '?' AND c = $2". A doubled quote in a literal flips aspas
// twice and so changes nothing. Going byte by byte is sound, as no byte of a multi-byte UTF-8
// character equals an ASCII one.
QByteArray numerarMarcas(const QString& sql) {
  QByteArray r;
  int marca = 0;
  bool aspas = false;
  for (const char c : sql.toUtf8()) {
    if (c == '\'') aspas = !aspas;
    if (c == '?' && !aspas) r += "$" + QByteArray::number(++marca);
    else r += c;
  }
  return r;
}

// Sorts its own copy, leaving the caller's rounds in order. Nine values give v[4], four the mean
// of v[1] and v[2]. There must be at least one: with none, the index n / 2 - 1 wraps round.
double mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

Piso::Piso(std::vector<Comando> comandos) : comandos_(std::move(comandos)) {
  for (const Comando& c : comandos_) daSessao_.push_back(c.sql.contains(QLatin1String("set_config('statement_timeout'")));
  ord::Banco& banco = ord::CONEXAO_BANCO();
  const QVariant h = banco.qt().driver()->handle();
  if (banco.motor() == ord::Motor::SQLite) {
    // The QVariant holds the driver's handle itself, so data() points to a pointer and is read
    // through once. The handle stays the driver's: this class never closes it.
    auto* db = *static_cast<sqlite3* const*>(h.data());
    sqlite_ = db;
    for (const Comando& c : comandos_) {
      sqlite3_stmt* st = nullptr;
      const QByteArray s = c.sql.toUtf8();
      if (sqlite3_prepare_v2(db, s.constData(), static_cast<int>(s.size()), &st, nullptr) != SQLITE_OK) {
        const std::string e = sqlite3_errmsg(db);
        // The destructor does not run for an object whose constructor throws, so the statements
        // prepared so far are finalized here.
        for (void* p : preparados_) sqlite3_finalize(static_cast<sqlite3_stmt*>(p));
        throw std::runtime_error(e);
      }
      preparados_.push_back(st);
      std::vector<QByteArray> textos;
      // The texts are made once, outside the timed runs. NULL and the empty text both end up empty
      // here; rodar tells them apart by asking the QVariant again.
      for (const QVariant& v : c.valores) textos.push_back(v.isNull() ? QByteArray() : v.toString().toUtf8());
      textos_.push_back(std::move(textos));
    }
  } else {
    pg_ = *static_cast<PGconn* const*>(h.data());
    auto* pg = static_cast<PGconn*>(pg_);
    QHash<QString, QByteArray> nomes;  // one prepared statement per text
    static int preparados = 0;         // names unique on the session across floors
    for (const Comando& c : comandos_) {
      sqlPg_.push_back(numerarMarcas(c.sql));
      QByteArray nome;
      if (c.preparado) {
        // Commands A, B, A, all kept prepared, get piso_1, piso_2, piso_1. One that ours does not
        // keep prepared leaves the name empty, which sends rodar to PQexecParams. nomesPg_, sqlPg_
        // and textos_ each gain one entry per command, because rodar indexes them by the command's
        // place.
        nome = nomes.value(c.sql);
        if (nome.isEmpty()) {
          nome = "piso_" + QByteArray::number(++preparados);
          PGresult* r = PQprepare(pg, nome.constData(), sqlPg_.back().constData(), 0, nullptr);
          const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
          const std::string e = ok ? std::string() : PQresultErrorMessage(r);
          PQclear(r);
          if (!ok) throw std::runtime_error(e);
          nomes.insert(c.sql, nome);
        }
      }
      nomesPg_.push_back(nome);
      std::vector<QByteArray> textos;
      for (const QVariant& v : c.valores) textos.push_back(v.isNull() ? QByteArray() : textoPg(v));
      textos_.push_back(std::move(textos));
    }
  }
}

Piso::~Piso() {
  for (void* p : preparados_) sqlite3_finalize(static_cast<sqlite3_stmt*>(p));
  auto* pg = static_cast<PGconn*>(pg_);
  // On SQLite pg_ is null and the work ends here. A lost connection took its prepared statements
  // with it.
  if (!pg || PQstatus(pg) != CONNECTION_OK) return;
  QSet<QByteArray> feitos;
  for (const QByteArray& nome : nomesPg_) {
    // Commands with the same text share a name, and a second DEALLOCATE of it would be an error,
    // which inside a transaction aborts the whole of it.
    if (nome.isEmpty() || feitos.contains(nome)) continue;
    feitos.insert(nome);
    PQclear(PQexec(pg, ("DEALLOCATE " + nome).constData()));
  }
}

int LinhaDoPiso::colunas() const {
  return sqlite_ ? sqlite3_column_count(static_cast<sqlite3_stmt*>(sqlite_)) : PQnfields(static_cast<PGresult*>(pg_));
}

const char* LinhaDoPiso::nome(int coluna) const {
  return sqlite_ ? sqlite3_column_name(static_cast<sqlite3_stmt*>(sqlite_), coluna)
                 : PQfname(static_cast<PGresult*>(pg_), coluna);
}

QByteArrayView LinhaDoPiso::texto(int coluna) const {
  if (sqlite_) {
    auto* st = static_cast<sqlite3_stmt*>(sqlite_);
    // The text is asked for before its length, since the call may convert the cell and the length
    // is that of the converted text. The view owns nothing: on SQLite it ends with the next step,
    // on PostgreSQL when the result is cleared. An empty text keeps a non-null pointer, which sets
    // it apart from NULL.
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, coluna));
    return t ? QByteArrayView(t, sqlite3_column_bytes(st, coluna)) : QByteArrayView();
  }
  auto* r = static_cast<PGresult*>(pg_);
  if (PQgetisnull(r, linha_, coluna)) return {};
  return QByteArrayView(PQgetvalue(r, linha_, coluna), PQgetlength(r, linha_, coluna));
}

qint64 Piso::operator()() { return rodar(0, comandos_.size(), {}); }

// Runs the commands in their recorded order with their recorded values and answers the rows read.
// An empty range answers 0; ate must not pass comandos(). Both engines' cells go through
// DoNotOptimize, as the compiler could otherwise drop reads whose result is not used.
qint64 Piso::rodar(std::size_t de, std::size_t ate,
                   const std::function<void(std::size_t comando, const LinhaDoPiso& linha)>& aCadaLinha) {
  // The floor goes around our layer on the same connection: a transaction's
  // BEGIN that the layer keeps for its next statement is sent first, by
  // itself, so the floor's statements run inside that transaction.
  if (pg_) ord::CONEXAO_BANCO().qt();
  qint64 linhas = 0;
  for (std::size_t k = de; k < ate; ++k) {
    const ord::Params& valores = comandos_[k].valores;
    const std::vector<QByteArray>& textos = textos_[k];
    if (sqlite_) {
      auto* st = static_cast<sqlite3_stmt*>(preparados_[k]);
      // SQLite refuses to bind to a statement that was stepped and not reset, which is how an
      // earlier run that threw would have left it.
      sqlite3_reset(st);
      for (int i = 0; i < valores.size(); ++i) {
        const QVariant& v = valores[i];
        if (v.isNull()) {
          sqlite3_bind_null(st, i + 1);
        } else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
          sqlite3_bind_int64(st, i + 1, v.toLongLong());
        } else if (v.typeId() == QMetaType::Double) {
          sqlite3_bind_double(st, i + 1, v.toDouble());
        } else {
          const QByteArray& t = textos[static_cast<size_t>(i)];
          // SQLITE_STATIC makes SQLite keep the pointer without copying; textos_ is not changed
          // after the constructor and outlives the statement.
          sqlite3_bind_text(st, i + 1, t.constData(), static_cast<int>(t.size()), SQLITE_STATIC);
        }
      }
      const int n = sqlite3_column_count(st);
      int rc = 0;
      while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        for (int c = 0; c < n; ++c) {
          // Each cell is read in the type it is stored in: asking for a number as text would
          // charge the floor for a conversion.
          switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(st, c)); break;
            case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(st, c)); break;
            case SQLITE_NULL: break;
            default:
              benchmark::DoNotOptimize(sqlite3_column_text(st, c));
              benchmark::DoNotOptimize(sqlite3_column_bytes(st, c));
          }
        }
        // The row is only on loan: the next step overwrites it, so a callback that wants to keep a
        // cell has to copy it.
        if (aCadaLinha) aCadaLinha(k, LinhaDoPiso(st, nullptr, 0));
        ++linhas;
      }
      if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(static_cast<sqlite3*>(sqlite_)));
      sqlite3_reset(st);  // no read lock held between statements
    } else {
      auto* pg = static_cast<PGconn*>(pg_);
      std::vector<const char*> ponteiros;
      for (int i = 0; i < valores.size(); ++i) {
        // A null pointer is how libpq is told NULL; an empty text passes a pointer to its
        // terminator. No types or lengths are given: the server infers the types, and text values
        // end at their zero byte.
        ponteiros.push_back(valores[i].isNull() ? nullptr : textos[static_cast<size_t>(i)].constData());
      }
      PGresult* r = nomesPg_[k].isEmpty()
                        ? PQexecParams(pg, sqlPg_[k].constData(), static_cast<int>(ponteiros.size()), nullptr,
                                       ponteiros.data(), nullptr, nullptr, 0)
                        : PQexecPrepared(pg, nomesPg_[k].constData(), static_cast<int>(ponteiros.size()),
                                         ponteiros.data(), nullptr, nullptr, 0);
      const ExecStatusType s = PQresultStatus(r);
      if (s != PGRES_TUPLES_OK && s != PGRES_COMMAND_OK) {
        // This message belongs to the result, so it is copied before PQclear.
        const std::string e = PQresultErrorMessage(r);
        PQclear(r);
        throw std::runtime_error(e);
      }
      const int n = PQnfields(r);
      const int total = PQntuples(r);
      for (int l = 0; l < total; ++l) {
        for (int c = 0; c < n; ++c) {
          benchmark::DoNotOptimize(PQgetvalue(r, l, c));
          benchmark::DoNotOptimize(PQgetlength(r, l, c));
        }
        if (aCadaLinha) aCadaLinha(k, LinhaDoPiso(nullptr, r, l));
      }
      // set_config answers a row of its own. Time-out lifted, 500 rows read, time-out put back:
      // the count is 500, not 502.
      if (!daSessao_[k]) linhas += total;
      PQclear(r);
    }
  }
  return linhas;
}

void razaoPar(benchmark::State& state, const char* nome, const std::function<void()>& nosso,
              const std::function<qint64()>& piso, double meta, int rodadas, bool seguinte, Aquecimento aquecimento) {
  // Resolved here so that the loop below has at least one round and the medians have a value to
  // work on.
  if (rodadas <= 0) rodadas = rodadasPadrao();
  const auto medir = [](const std::function<void()>& fn) {
    QElapsedTimer t;
    t.start();
    fn();
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
  };
  // Warm: the first run of each reads the pages and prepares the statements.
  // PostgreSQL plans a prepared statement anew, with its values, on each of
  // its first five runs on a connection and keeps one plan from the sixth:
  // until then a kept statement is not warm, and its planning would be timed
  // in the first rounds (most of the median, with nine rounds).
  qint64 linhas = 0;
  // In Ambos one warm-up is a run of ours plus a run of the floor, so aquecer's time limit covers
  // the two together.
  if (aquecimento == Aquecimento::Ambos) {
    aquecer([&] {
      nosso();
      linhas = piso();
    });
  } else if (aquecimento == Aquecimento::SoPiso) {
    aquecer([&] { linhas = piso(); });
  }
  std::vector<double> nossos, pisos, razoes;
  const auto rodar = [&] {
    for (int i = 0; i < rodadas; ++i) {
      nossos.push_back(medir(nosso));
      pisos.push_back(medir([&] { linhas = piso(); }));
      // Each ratio pairs runs made one after the other, so a slow spell of the machine weighs on
      // both. The median of the ratios need not be the quotient of the medians: ours 10, 12, 30
      // over 5, 4, 10 gives 2, 3, 3 and so 3, while 12 / 5 is 2.4.
      razoes.push_back(nossos.back() / pisos.back());
    }
  };
  // A benchmark's state can be looped over only once, so a further pair runs its rounds outside
  // the loop.
  if (seguinte) {
    rodar();
  } else {
    for (auto _ : state) rodar();
  }
  const std::string n(nome);
  state.counters[n + "_tela_ms"] = mediana(nossos);
  state.counters[n + "_nua_ms"] = mediana(pisos);
  state.counters[n + "_razao"] = mediana(razoes);
  state.counters[n + "_linhas"] = static_cast<double>(linhas);
  if (meta > 0) state.counters[n + "_meta"] = meta;
}

void relatar(benchmark::State& state, const char* nome) {
  const std::string n(nome);
  // Has to follow the pair, and any call that sets the aim: razaoPar would write the counter
  // again.
  state.counters.erase(n + "_meta");
  state.counters[n + "_relatado"] = 1;
}

// With 9 rounds at the full size: 1 + 6 + 9 = 16. Pass the real number of rounds, as 0 is not
// turned into the default here; aquecer may stop early and use fewer.
int execucoesDosComandos(int rodadas) { return 1 + aquecimentos() + rodadas; }

// Blocks stay under PostgreSQL's 65,535 bound values and SQLite's 32,766.
void emBlocos(const QString& antes, const QString& linha, const QString& depois,
              const std::vector<ord::Params>& linhas) {
  if (linhas.empty()) return;
  // The width is taken from the first row, so every row must have as many values as linha has
  // marks. The 1 guards the division when rows carry no values.
  const auto colunas = static_cast<std::size_t>(std::max<qsizetype>(1, linhas.front().size()));
  // 18 values a row allow 1,666 rows, cut to 256; 200 values a row allow 150.
  const std::size_t porBloco = std::max<std::size_t>(1, std::min<std::size_t>(256, 30000 / colunas));
  const auto texto = [&](std::size_t n) {
    QString t = antes;
    t.reserve(antes.size() + depois.size() + static_cast<qsizetype>(n) * (linha.size() + 2));
    for (std::size_t i = 0; i < n; ++i) {
      if (i > 0) t += QLatin1String(", ");
      t += linha;
    }
    return t + depois;
  };
  const auto juntar = [&](std::size_t de, std::size_t ate) {
    ord::Params p;
    p.reserve(static_cast<qsizetype>((ate - de) * colunas));
    for (std::size_t i = de; i < ate; ++i) p += linhas[i];
    return p;
  };
  // Whole blocks share one text and go as one batch; the remainder needs a shorter text. 600 rows
  // of 18 values make two blocks of 256 and one of 88.
  const std::size_t inteiros = linhas.size() / porBloco;
  if (inteiros > 0) {
    std::vector<ord::Params> blocos;
    blocos.reserve(inteiros);
    for (std::size_t k = 0; k < inteiros; ++k) blocos.push_back(juntar(k * porBloco, (k + 1) * porBloco));
    ord::CONEXAO_BANCO().executarLote(texto(porBloco), blocos);
  }
  const std::size_t resto = linhas.size() - inteiros * porBloco;
  if (resto > 0) ord::CONEXAO_BANCO().executarLote(texto(resto), {juntar(inteiros * porBloco, linhas.size())});
}

void inserirEmBlocos(const QString& sql, const std::vector<ord::Params>& linhas) {
  const qsizetype valores = sql.lastIndexOf(QLatin1String(" VALUES ("));
  // The row's values must close the statement: a clause after them, such as RETURNING, would be
  // repeated with each row. The mark searched for is nine characters long and the cut falls at
  // eight, so the opening parenthesis goes with the repeated part.
  if (valores < 0 || !sql.endsWith(QLatin1Char(')'))) throw std::logic_error("inserção sem VALUES de uma linha");
  emBlocos(sql.left(valores + 8), sql.mid(valores + 8), QString(), linhas);
}

double medianaMs(const std::function<void()>& fn, int rodadas, bool aquecido) {
  if (rodadas <= 0) rodadas = rodadasPadrao();
  // aquecido skips this altogether, so the first timed round is then the caller's next run of fn.
  if (!aquecido) aquecer(fn);
  std::vector<double> ms;
  for (int i = 0; i < rodadas; ++i) {
    QElapsedTimer t;
    t.start();
    fn();
    ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
  }
  return mediana(std::move(ms));
}

// With ten times the data, fator is 10: 3 ms at the small size and 45 ms at the large one give 30
// expected and a ratio of 1.5.
void contarCrescimento(benchmark::State& state, const std::string& nome, double msMaior, double msMenor,
                       double fator) {
  state.counters[nome + "_tela_ms"] = msMaior;
  state.counters[nome + "_nua_ms"] = msMenor * fator;
  state.counters[nome + "_razao"] = msMaior / (msMenor * fator);
}

void razaoDosComandos(benchmark::State& state, const char* nome, const std::function<void()>& nosso, double meta,
                      int rodadas, bool seguinte) {
  // nosso runs once here, untimed, to be recorded. The floor then repeats those statements with
  // that run's values, writes included, however the values of later runs differ.
  Piso piso(comandosDe(nosso));
  if (!qgetenv("ORDANIX_BENCH_MOSTRAR").isEmpty()) {
    for (const Comando& c : comandosDe(nosso)) fprintf(stderr, "%s\n", qPrintable(c.sql.left(160)));
  }
  state.counters[std::string(nome) + "_comandos"] = static_cast<double>(piso.comandos());
  razaoPar(state, nome, nosso, [&] { return piso(); }, meta, rodadas, seguinte);
}

void conferirLinhas(benchmark::State& state, const char* nome, qint64 linhasNaLista) {
  // Call it after the pair under the same name: reading a counter that does not exist creates it
  // at 0, and the comparison would be with that.
  const auto lidas = static_cast<qint64>(state.counters[std::string(nome) + "_linhas"].value);
  if (lidas != linhasNaLista) {
    const std::string e = "a lista tem " + std::to_string(linhasNaLista) + " linhas, o piso leu " + std::to_string(lidas);
    state.SkipWithError(e.c_str());
  }
}

void razaoIntercalada(benchmark::State& state, const char* nome, const std::function<void()>& tela, const QString& sql,
                      const QVariantList& params, int rodadas) {
  ord::Banco& banco = ord::CONEXAO_BANCO();
  ord::Params valores;
  // The values as the data layer binds them (dates as ISO texts on SQLite).
  for (const QVariant& v : params) {
    if (banco.motor() == ord::Motor::SQLite && v.typeId() == QMetaType::QDate) {
      valores << v.toDate().toString(Qt::ISODate);
    } else if (v.typeId() == QMetaType::Int) {
      valores << v.toLongLong();
    } else {
      valores << v;
    }
  }
  // The command is not marked as prepared, so on PostgreSQL this floor sends it with PQexecParams
  // and the server plans it on each run.
  Piso piso({{sql, valores}});
  razaoPar(state, nome, tela, [&] { return piso(); }, 0, rodadas);
}

namespace {

// A list's view taken out of its screen into a window of its own, 1200 x 700,
// shown and painted once; put back where it was when the pair ends.
class VistaMostrada {
 public:
  explicit VistaMostrada(QTreeView* vista) : vista_(vista) {
    // A list without a view is allowed: each method then does nothing.
    if (!vista_) return;
    pai_ = vista_->parentWidget();
    geometria_ = vista_->geometry();
    oculta_ = vista_->isHidden();
    // Without a parent the view becomes a window of its own, and Qt hides it on the change, hence
    // the show. Parent, geometry and hidden flag were noted before this because the change loses
    // them.
    vista_->setParent(nullptr);
    vista_->resize(1200, 700);
    vista_->show();
    // Lets the first show and its layout happen now rather than inside a timed round.
    QCoreApplication::processEvents();
  }
  ~VistaMostrada() {
    if (!vista_) return;
    vista_->hide();
    vista_->setParent(pai_);
    vista_->setGeometry(geometria_);
    vista_->setHidden(oculta_);
  }
  VistaMostrada(const VistaMostrada&) = delete;
  VistaMostrada& operator=(const VistaMostrada&) = delete;

  // The paint that follows a refill, done now instead of when the event
  // loop next turns: the rows laid out, the visible ones drawn.
  void pintar() const {
    if (vista_) vista_->repaint();
  }

 private:
  QTreeView* vista_;
  QWidget* pai_ = nullptr;
  QRect geometria_;
  bool oculta_ = false;
};

}  // namespace

void razaoDaLista(benchmark::State& state, const char* nome, const ord::ControleCadastro& lista,
                  const std::function<void()>& tela, double meta) {
  ord::Params params;
  // The statement and its values are taken once, as the list stands now, so tela must refill it
  // under the same filter for the two sides to read the same rows.
  const QString sql = lista.comandoLista(params);
  const VistaMostrada vista(lista.lista());
  razaoIntercalada(
      state, nome,
      [&] {
        tela();
        vista.pintar();
      },
      sql, params);
  if (meta > 0) state.counters[std::string(nome) + "_meta"] = meta;
}

int rodadasOu(int padrao) {
  // The condition is the whole "or": rounds asked for, or the small size, go to rodadasPadrao,
  // which puts the request first; otherwise padrao stands.
  return qEnvironmentVariableIntValue("ORDANIX_BENCH_RODADAS") > 0 || pequeno() ? rodadasPadrao() : padrao;
}

// The amounts agree with each other: 2 x 12.5 = 25, 18% of it is 4.5, and 4.5 + 0 + 0.41 + 1.9 =
// 6.81. Change one and the others must follow.
MDL_NF_ITENS::Item itemNota(qint64 nota, qint64 produto, qint64 cfop, qint64 deposito, qint64 linha) {
  return {.idNota = nota,
          .ID_ITEM = produto,
          .ID_PEDIDO_VENDA_ITEM = linha,
          .ID_CRT = 3,
          .ID_CFOP = cfop,
          .ID_ESTOQUE_DEPOSITO = deposito,
          .DESCRI_ITEM = QStringLiteral("Parafuso"),
          .QUANTIDADE = 2,
          .VALOR_UNITARIO = 12.5,
          .VALOR_SUBTOTAL = 25,
          .IND_TOT_FAZ_PARTE = true,
          .ALIQ_ICMS = 18,
          .VALOR_BC_ICMS = 25,
          .VALOR_ICMS = 4.5,
          .VALOR_IPI = 0,
          .VALOR_PIS = 0.41,
          .VALOR_COFINS = 1.9,
          .VALOR_TRIB = 6.81};
}

void mapaContasCliente(ord::Banco& b, qint64 empresa, qint64 cliente) {
  // Each call adds a new account, whose key both map rows then carry.
  const qint64 conta = b.inserir(QStringLiteral("PLANO_DE_CONTAS"), QStringLiteral("ID_PLANO_DE_CONTA"),
                                 {{QStringLiteral("ID_EMPRESA"), empresa},
                                  {QStringLiteral("Conta_Contabil"), QStringLiteral("1.1.90")},
                                  {QStringLiteral("DESCRICAO"), QStringLiteral("Clientes a receber")}});
  // Two rows alike but for the last column: the first sets Credito to 1, the second Debito.
  for (const char* lado : {"Credito", "Debito"}) {
    b.inserir(QStringLiteral("PLANO_DE_CONTAS_MAPA"), QStringLiteral("ID_MAPA_CONTAS"),
              {{QStringLiteral("ID_EMPRESA"), empresa},
               {QStringLiteral("ID_ENTIDADE"), cliente},
               {QStringLiteral("ID_PLANO_DE_CONTA"), conta},
               {QStringLiteral("Cliente"), 1},
               {QStringLiteral("Provisao"), 1},
               {QString::fromLatin1(lado), 1}});
  }
}

// Peak resident memory of the process in MiB (VmHWM), and its reset.
double picoMemoriaMiB() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& l : f.readAll().split('\n')) {
    // The line gives kB after a six-character label: "VmHWM: 204800 kB" answers 200. Where /proc
    // or the line is missing the answer is 0, which means unknown.
    if (l.startsWith("VmHWM:")) return l.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
  }
  return 0;
}
void zerarPicoMemoria() {
#ifdef __GLIBC__
  // What was freed goes back to the system first: the peak is then the
  // live memory's, not the heap a former run left behind.
  malloc_trim(0);
#endif
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  // On Linux, 5 brings the peak down to the memory resident now. Where the file cannot be opened
  // nothing happens, and the next reading still holds the older peak.
  if (f.open(QIODevice::WriteOnly)) f.write("5");
}

}  // namespace bench
