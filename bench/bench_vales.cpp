// The voucher list with 20,000 vouchers of the day (200 customers, 5 payment
// terms), as the voucher screen fills it, beside the very statement it runs
// (the vouchers with their customer's and term's names by join, the
// company's live ones of the day, by date) read through the engine's C API.
#include <benchmark/benchmark.h>

#include <QTreeView>
#include <vector>

#include "bench_apoio.h"
#include "foundation/mdl_globais.h"
#include "platform/banco.h"
#include "sales/form_vales.h"
#include "sales/form_vales_cabecalho.h"

namespace bench_vales {

namespace {

const int kVales = bench::tamanho(20000, 200);

class BancoVales : public bench::BancoBench {
 public:
  explicit BancoVales(ord::Motor motor) : BancoBench(motor, QStringLiteral("vales")) {
    MDL_GLOBAIS::DATA_SISTEMA = QDate(2024, 3, 5);
    MDL_GLOBAIS::USUARIO_LOGADO = QStringLiteral("bench");
    MDL_GLOBAIS::ID_EMPRESA_LOGADA = 1;
    auto& b = ord::CONEXAO_BANCO();
    ord::Transacao t(b);
    std::vector<qint64> clientes;
    for (int i = 0; i < 200; ++i) {
      clientes.push_back(b.inserir(QStringLiteral("ENTIDADE"), QStringLiteral("ID_ENTIDADE"),
                                   {{QStringLiteral("RazaoSocial"), QStringLiteral("Cliente %1 Ltda").arg(i)}}));
    }
    std::vector<qint64> formas;
    for (int i = 1; i <= 5; ++i) {
      formas.push_back(b.inserir(QStringLiteral("FORMA_PGTO"), QStringLiteral("ID_FORMA_PGTO"),
                                 {{QStringLiteral("Descricao"), QStringLiteral("%1x").arg(i)},
                                  {QStringLiteral("Parcelas"), i}}));
    }
    std::vector<ord::Params> lotes;
    lotes.reserve(kVales);
    for (int i = 0; i < kVales; ++i) {
      lotes.push_back({1, i + 1, clientes[static_cast<size_t>(i % 200)], formas[static_cast<size_t>(i % 5)],
                       MDL_GLOBAIS::DATA_SISTEMA, i % 3 == 0 ? QVariant() : QVariant(12.5), 100.0 + i, i % 2});
    }
    b.executarLote(QStringLiteral("INSERT INTO VALES (ID_EMPRESA, NUMERO_VALE, ID_ENTIDADE, ID_FORMA_PGTO, Data_Vale, "
                                  "Valor_Frete, Valor_Total_Vale, CReceber_Gerado) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   lotes);
    t.confirmar();
    // As a working database is: its statistics taken.
    if (motor == ord::Motor::PostgreSQL) b.executar(QStringLiteral("ANALYZE"));
  }
};


// The list beside the statement it runs through the engine's C API, interleaved and warm.
void BM_ListaVales_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  BancoVales banco(motor);
  Form_VALES tela;
  tela.Form_Load();
  tela.lista().CARREGA_LISTVIEW_VALES();
  bench::razaoDaLista(state, "lista", tela.vales(), [&] { tela.lista().CARREGA_LISTVIEW_VALES(); });
}
BENCHMARK(BM_ListaVales_Razao)->Apply(bench::nosDoisMotores);

}  // namespace

}  // namespace bench_vales
