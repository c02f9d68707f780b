// 10,000 stock postings in a row, each its own transaction, beside the bare
// UPDATE of the balance plus INSERT of the movement row on the same engine.
// SQLite always; PostgreSQL too when ORDANIX_TEST_PG names a server
// ("host=127.0.0.1 port=5439 user=postgres", as scripts/test.sh sets it).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QMap>
#include <QTemporaryDir>
#include <QTime>

#include <memory>

#include "foundation/mdl_globais.h"
#include "platform/banco.h"
#include "platform/migracoes.h"
#include "registers/mdl_funcoes_estoque.h"

namespace {

constexpr int kLancamentos = 10000;

// A migrated database with one warehouse and one item, set as CONEXAO_BANCO;
// dropped (PostgreSQL) when it goes.
class BancoBench {
 public:
  explicit BancoBench(ord::Motor motor) : motor_(motor) {
    ord::ConfigBanco cfg;
    if (motor == ord::Motor::SQLite) {
      cfg.arquivo = dir_.filePath(QStringLiteral("bench.db"));
    } else {
      cfg = configPg(QStringLiteral("postgres"));
      nome_ = QStringLiteral("ord_bench_estoque_%1").arg(QCoreApplication::applicationPid());
      auto admin = ord::Banco::abrir(cfg);
      admin->executar(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome_));
      admin->executar(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(nome_));
      cfg.nome = nome_;
    }
    ord::definirConexao(ord::Banco::abrir(cfg));
    auto& b = ord::CONEXAO_BANCO();
    ord::aplicarMigracoes(b);
    deposito = b.inserir(QStringLiteral("ESTOQUE_DEPOSITOS"), QStringLiteral("ID_ESTOQUE_DEPOSITO"),
                         {{QStringLiteral("Nome_Deposito"), QStringLiteral("Central")}});
    item = b.inserir(QStringLiteral("ITEM"), QStringLiteral("ID_ITEM"),
                     {{QStringLiteral("DESCRI_INT_ITEM"), QStringLiteral("Parafuso")}});
    MDL_GLOBAIS::DATA_SISTEMA = QDate(2024, 3, 5);
  }
  ~BancoBench() {
    ord::definirConexao(nullptr);
    if (motor_ == ord::Motor::PostgreSQL) {
      try {
        ord::Banco::abrir(configPg(QStringLiteral("postgres")))
            ->executar(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome_));
      } catch (const ord::ErroBanco&) {
      }
    }
  }
  BancoBench(const BancoBench&) = delete;
  BancoBench& operator=(const BancoBench&) = delete;

  static bool pgDisponivel() { return !qgetenv("ORDANIX_TEST_PG").isEmpty(); }

  qint64 deposito = 0;
  qint64 item = 0;

 private:
  static ord::ConfigBanco configPg(const QString& banco) {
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

  ord::Motor motor_;
  QTemporaryDir dir_;
  QString nome_;
};

bool pular(benchmark::State& state, ord::Motor motor) {
  if (motor == ord::Motor::PostgreSQL && !BancoBench::pgDisponivel()) {
    state.SkipWithError("ORDANIX_TEST_PG não definido");
    return true;
  }
  return false;
}

void BM_AtualizaEstoqueDeposito(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (pular(state, motor)) return;
  BancoBench bb(motor);
  for (auto _ : state) {
    for (int i = 0; i < kLancamentos; ++i) {
      MDL_FUNCOES::ATUALIZA_ESTOQUE_DEPOSITO(bb.deposito, bb.item, 1.5,
                                            i % 2 ? MDL_FUNCOES::ESTOQUE_RETIRA : MDL_FUNCOES::ESTOQUE_ADICIONA);
    }
  }
  state.counters["lancamentos/s"] =
      benchmark::Counter(static_cast<double>(kLancamentos) * state.iterations(), benchmark::Counter::kIsRate);
}

// The least a posting can do: move the balance and log it, in one transaction.
void BM_UpdateInsertPuro(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (pular(state, motor)) return;
  BancoBench bb(motor);
  auto& b = ord::CONEXAO_BANCO();
  const QString update = QStringLiteral(
      "UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = QUANTIDADE + ? WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ? "
      "AND EXCLUIDO = 0");
  const QString insert = QStringLiteral(
      "INSERT INTO ESTOQUE_MOVIMENTOS (ID_ESTOQUE_DEPOSITO, ID_ITEM, DATA_LANCAMENTO, HORA_LANCAMENTO, "
      "QUANTIDADE_ORIGINAL, QUANTIDADE_ALTERADA) VALUES (?, ?, ?, ?, ?, ?)");
  for (auto _ : state) {
    for (int i = 0; i < kLancamentos; ++i) {
      const double q = i % 2 ? -1.5 : 1.5;
      ord::Transacao t(b);
      b.executar(update, {q, bb.deposito, bb.item});
      b.executar(insert, {bb.deposito, bb.item, MDL_GLOBAIS::DATA_SISTEMA, QTime::currentTime(), 0.0, q});
      t.confirmar();
    }
  }
  state.counters["lancamentos/s"] =
      benchmark::Counter(static_cast<double>(kLancamentos) * state.iterations(), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_AtualizaEstoqueDeposito)
    ->ArgName("motor")
    ->Arg(static_cast<int>(ord::Motor::SQLite))
    ->Arg(static_cast<int>(ord::Motor::PostgreSQL))
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateInsertPuro)
    ->ArgName("motor")
    ->Arg(static_cast<int>(ord::Motor::SQLite))
    ->Arg(static_cast<int>(ord::Motor::PostgreSQL))
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
