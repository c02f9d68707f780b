// The cash flow's refresh of a whole year (366 days) over 20,000 titles and
// 50,000 settlements, with one balance typed by hand mid-year: the realised
// movement walked and every computed day upserted, then the forecast grid
// read back, in one transaction, beside the very statements it sends
// (range reads and one upsert per day) replayed bare.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_apoio.h"
#include "finance/mdl_fluxo_caixa.h"
#include "foundation/mdl_globais.h"
#include "platform/banco.h"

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
  bench::razaoDosComandos(
      state, "fluxo", [&] { benchmark::DoNotOptimize(MDL_FLUXO_CAIXA::ATUALIZA(b, 1, kInicio, kFim, c)); }, 1.5);
}
BENCHMARK(BM_FluxoCaixa_Ano_Razao)->Apply(bench::nosDoisMotores);

}  // namespace
