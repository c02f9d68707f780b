// 10,000 stock postings in a row, each its own transaction, beside the bare
// UPDATE of the balance plus INSERT of the movement row on the same engine.
// SQLite always; PostgreSQL too when ORDANIX_TEST_PG names a server.
#include <benchmark/benchmark.h>

#include <QTime>

#include "banco_bench.h"
#include "foundation/mdl_globais.h"
#include "registers/mdl_funcoes_estoque.h"

namespace {

constexpr int kLancamentos = 10000;

// A migrated database with one warehouse and one item.
struct BancoEstoque {
  explicit BancoEstoque(ord::Motor motor) : banco(motor, QStringLiteral("estoque")) {
    auto& b = ord::CONEXAO_BANCO();
    deposito = b.inserir(QStringLiteral("ESTOQUE_DEPOSITOS"), QStringLiteral("ID_ESTOQUE_DEPOSITO"),
                         {{QStringLiteral("Nome_Deposito"), QStringLiteral("Central")}});
    item = b.inserir(QStringLiteral("ITEM"), QStringLiteral("ID_ITEM"),
                     {{QStringLiteral("DESCRI_INT_ITEM"), QStringLiteral("Parafuso")}});
    MDL_GLOBAIS::DATA_SISTEMA = QDate(2024, 3, 5);
  }
  BancoBench banco;
  qint64 deposito = 0;
  qint64 item = 0;
};

void BM_AtualizaEstoqueDeposito(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (BancoBench::pular(state, motor)) return;
  BancoEstoque bb(motor);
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
  if (BancoBench::pular(state, motor)) return;
  BancoEstoque bb(motor);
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

BENCHMARK(BM_AtualizaEstoqueDeposito)->Apply(BancoBench::porMotor)->Iterations(1);
BENCHMARK(BM_UpdateInsertPuro)->Apply(BancoBench::porMotor)->Iterations(1);

}  // namespace
