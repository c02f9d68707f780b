// The boleto list with 20,000 boletos of the company (200 payers), as the
// boleto screen fills it, beside the very statement it runs (the company's
// live boletos with their payer's name by join, by key) read through the
// engine's C API.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_apoio.h"
#include "finance/form_emissaoboleto.h"
#include "foundation/mdl_globais.h"
#include "platform/banco.h"
#include "support/fabrica.h"

namespace bench_boletos {

namespace {

const int kBoletos = bench::tamanho(20000, 200);

class BancoBoletos : public bench::BancoBench {
 public:
  explicit BancoBoletos(ord::Motor motor) : BancoBench(motor, QStringLiteral("boletos")) {
    MDL_GLOBAIS::DATA_SISTEMA = QDate(2024, 3, 5);
    MDL_GLOBAIS::USUARIO_LOGADO = QStringLiteral("bench");
    MDL_GLOBAIS::ID_EMPRESA_LOGADA = 1;
    // The logged company is a row of its own: every row written for it names it.
    teste::empresasComChaves(ord::CONEXAO_BANCO(), {1});
    auto& b = ord::CONEXAO_BANCO();
    ord::Transacao t(b);
    std::vector<qint64> sacados;
    for (int i = 0; i < 200; ++i) {
      sacados.push_back(b.inserir(QStringLiteral("ENTIDADE"), QStringLiteral("ID_ENTIDADE"),
                                  {{QStringLiteral("RazaoSocial"), QStringLiteral("Sacado %1 Ltda").arg(i)},
                                   {QStringLiteral("Tipo_Cliente"), 1}}));
    }
    std::vector<ord::Params> lotes;
    lotes.reserve(kBoletos);
    for (int i = 0; i < kBoletos; ++i) {
      lotes.push_back({1, sacados[static_cast<size_t>(i % 200)], QString::number(i + 1), 100.0 + i,
                       MDL_GLOBAIS::DATA_SISTEMA});
    }
    b.executarLote(QStringLiteral("INSERT INTO BOLETOS (ID_EMPRESA, ID_ENTIDADE_SACADO, NOSSO_NUMERO, VALOR, "
                                  "DATA_VENCIMENTO) VALUES (?, ?, ?, ?, ?)"),
                   lotes);
    t.confirmar();
    if (motor == ord::Motor::PostgreSQL) b.executar(QStringLiteral("ANALYZE"));
  }
};

// The list beside the statement it runs through the engine's C API, interleaved and warm.
void BM_ListaBoletos_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  BancoBoletos banco(motor);
  Form_EmissaoBoleto tela;
  tela.Form_Load();
  bench::razaoDaLista(state, "lista", tela.boletos(), [&] { tela.CARREGA_LISTVIEW_BOLETOS(); });
}
BENCHMARK(BM_ListaBoletos_Razao)->Apply(bench::nosDoisMotores);

}  // namespace

}  // namespace bench_boletos
