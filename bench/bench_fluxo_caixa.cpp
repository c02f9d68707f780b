// The cash flow's refresh of a whole year (366 days) over 20,000 titles and
// 50,000 settlements, with one balance typed by hand mid-year: the realised
// movement walked and every computed day upserted, then the forecast grid
// read back, in one transaction, beside the very statements it sends
// (range reads and the days' upsert: one per day on SQLite, the year's at
// once on PostgreSQL) replayed bare, and beside the least
// work its result needs (the year's days written at once).
#include <benchmark/benchmark.h>

#include <QStringList>

#include <vector>

#include "bench_apoio.h"
#include "finance/mdl_fluxo_caixa.h"
#include "foundation/mdl_globais.h"
#include "platform/banco.h"
#include "support/fabrica.h"

namespace bench_fluxo_caixa {

namespace {

constexpr int kTitulos = 20000;
constexpr int kBaixas = 50000;
const QDate kInicio(2024, 1, 1);  // a leap year: 366 days
const QDate kFim(2024, 12, 31);

class BancoFluxo : public bench::BancoBench {
 public:
  explicit BancoFluxo(ord::Motor motor) : BancoBench(motor, QStringLiteral("fluxo")) {
    MDL_GLOBAIS::DATA_SISTEMA = QDate(2025, 1, 2);
    MDL_GLOBAIS::ID_EMPRESA_LOGADA = 1;
    // The logged company is a row of its own: every row written for it names it.
    teste::empresasComChaves(ord::CONEXAO_BANCO(), {1});
    auto& b = ord::CONEXAO_BANCO();
    ord::Transacao t(b);
    const int titulos = bench::tamanho(kTitulos, 200);
    const int baixas = bench::tamanho(kBaixas, 500);
    std::vector<ord::Params> linhas;
    linhas.reserve(static_cast<std::size_t>(titulos));
    for (int i = 0; i < titulos; ++i) {
      const QDate vencimento = kInicio.addDays(i % 366);
      const bool pagar = i % 3 == 0;
      const double valor = 100 + (i % 997) * 1.37;
      linhas.push_back({1, pagar ? 1 : 0, pagar ? 0 : 1, QStringLiteral("%1-1").arg(i), valor, valor, valor / 2,
                        valor / 2, vencimento, vencimento, i % 40 == 0 ? 1 : 0});
    }
    b.executarLote(QStringLiteral("INSERT INTO C_PAGAR_RECEBER (ID_EMPRESA, C_PAGAR, C_RECEBER, Titulo, Valor, "
                                  "Valor_Final, Valor_Pago, Valor_Saldo, Data_Vencimento_Inicial, Data_Vencimento, "
                                  "CANCELADA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   linhas);
    const qint64 primeiro = b.escalar(QStringLiteral("SELECT MIN(ID_C_PAGAR_RECEBER) FROM C_PAGAR_RECEBER")).toLongLong();
    linhas.clear();
    linhas.reserve(static_cast<std::size_t>(baixas));
    for (int i = 0; i < baixas; ++i) {
      linhas.push_back({primeiro + i % titulos, kInicio.addDays((i * 7919) % 366), 10 + (i % 113) * 0.25,
                        i % 60 == 0 ? 1 : 0});
    }
    b.executarLote(QStringLiteral("INSERT INTO C_PAGAR_RECEBER_MOV (ID_C_PAGAR_RECEBER, Data_Baixa, Valor_Baixa, "
                                  "EXCLUIDO) VALUES (?, ?, ?, ?)"),
                   linhas);
    b.inserir(QStringLiteral("C_PAGAR_RECEBER_MOV_SALDOS"), QStringLiteral("ID_MOV_SALDOS"),
              {{QStringLiteral("ID_EMPRESA"), 1}, {QStringLiteral("DATA_SALDO"), QDate(2024, 7, 1)},
               {QStringLiteral("VALOR_SALDO"), 50000.0}, {QStringLiteral("LANCAMENTO_MANUAL"), 1}});
    t.confirmar();
  }
};

void BM_FluxoCaixa_Ano_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  BancoFluxo bf(motor);
  auto& b = ord::CONEXAO_BANCO();
  const ord::Carimbo c{QDate(2025, 1, 2), QTime(9, 0), QStringLiteral("bench")};
  // The first refresh inserts the year's rows; the measured ones rewrite them,
  // as every later opening of the screen does.
  MDL_FLUXO_CAIXA::ATUALIZA(b, 1, kInicio, kFim, c);
  const auto atualizar = [&] { benchmark::DoNotOptimize(MDL_FLUXO_CAIXA::ATUALIZA(b, 1, kInicio, kFim, c)); };
  bench::razaoDosComandos(state, "fluxo", atualizar, 1.5);
  // Beside the least the result needs, written by hand: the same reads (the
  // settlements' rows, the balances and the daily sums the result holds),
  // prepared once, and the year's days written by one statement where the
  // engine takes a whole list at once (PostgreSQL, from two arrays; SQLite
  // steps one prepared statement per day, as ours does).
  std::vector<bench::Comando> minimo;
  QStringList dias, saldos;
  ord::Params carimbo, matrizes;
  for (bench::Comando& k : bench::comandosDe(atualizar)) {
    if (!k.sql.startsWith(QLatin1String("INSERT INTO C_PAGAR_RECEBER_MOV_SALDOS")) || motor == ord::Motor::SQLite) {
      k.preparado = k.sql.startsWith(QLatin1String("SELECT"));
      minimo.push_back(std::move(k));
      continue;
    }
    if (k.valores.size() == 5 && k.sql.contains(QLatin1String("unnest"))) {
      // Ours already sends the year as two arrays: the floor takes them as they are.
      carimbo = {k.valores.at(0), k.valores.at(1), k.valores.at(2)};
      matrizes = {k.valores.at(3), k.valores.at(4)};
      continue;
    }
    dias << k.valores.at(1).toDate().toString(Qt::ISODate);
    saldos << QString::number(k.valores.at(2).toDouble(), 'g', 17);
    carimbo = {k.valores.at(0), k.valores.at(3), k.valores.at(4)};
  }
  if (!dias.isEmpty()) {
    matrizes = {QStringLiteral("{%1}").arg(dias.join(',')), QStringLiteral("{%1}").arg(saldos.join(','))};
  }
  if (!matrizes.isEmpty()) {
    // Before the COMMIT, where ours writes them.
    minimo.insert(minimo.end() - 1,
                  {QStringLiteral("INSERT INTO C_PAGAR_RECEBER_MOV_SALDOS (ID_EMPRESA, DATA_SALDO, VALOR_SALDO, "
                                  "DATA_CADASTRO, USUARIO_CADASTRO) SELECT CAST(? AS BIGINT), d, v, CAST(? AS DATE), "
                                  "CAST(? AS VARCHAR) FROM unnest(CAST(? AS DATE[]), CAST(? AS DOUBLE PRECISION[])) "
                                  "AS x(d, v) ON CONFLICT (ID_EMPRESA, DATA_SALDO) DO UPDATE SET VALOR_SALDO = "
                                  "excluded.VALOR_SALDO WHERE C_PAGAR_RECEBER_MOV_SALDOS.LANCAMENTO_MANUAL = 0"),
                   {carimbo.at(0), carimbo.at(1), carimbo.at(2), matrizes.at(0), matrizes.at(1)},
                   true});
  }
  bench::Piso piso(std::move(minimo));
  bench::razaoPar(state, "fluxo_minimo", atualizar, [&] { return piso(); }, 1.5, 0, true);
}
BENCHMARK(BM_FluxoCaixa_Ano_Razao)->Apply(bench::nosDoisMotores);

}  // namespace

}  // namespace bench_fluxo_caixa
