// The follow-up agenda with 20,000 follow-ups of the company (200 clients, 10
// responsibles, a quarter without a next-contact date), as the agenda fills
// its list, beside the very statement it runs (the view with the client's
// and the responsible's names by join, the company's live ones, latest next
// contact first and the undated last) read through the engine's C API.
#include <benchmark/benchmark.h>

#include <QDate>
#include <vector>

#include "bench_apoio.h"
#include "foundation/mdl_globais.h"
#include "platform/banco.h"
#include "sales/form_followup.h"
#include "sales/form_followup_agenda.h"
#include "support/fabrica.h"

namespace bench_followup {

namespace {

class BancoFollowUp : public bench::BancoBench {
 public:
  explicit BancoFollowUp(ord::Motor motor) : BancoBench(motor, QStringLiteral("followup")) {
    MDL_GLOBAIS::DATA_SISTEMA = QDate(2024, 3, 5);
    MDL_GLOBAIS::USUARIO_LOGADO = QStringLiteral("bench");
    MDL_GLOBAIS::ID_EMPRESA_LOGADA = 1;
    // The logged company is a row of its own: every row written for it names it.
    teste::empresasComChaves(ord::CONEXAO_BANCO(), {1});
    const int total = bench::tamanho(20000, 200);
    auto& b = ord::CONEXAO_BANCO();
    ord::Transacao t(b);
    std::vector<qint64> clientes;
    for (int i = 0; i < 200; ++i) {
      clientes.push_back(b.inserir(QStringLiteral("ENTIDADE"), QStringLiteral("ID_ENTIDADE"),
                                   {{QStringLiteral("RazaoSocial"), bench::razaoParticipante(i)},
                                    {QStringLiteral("Tipo_Cliente"), 1}}));
    }
    std::vector<qint64> responsaveis;
    for (int i = 0; i < 10; ++i) {
      responsaveis.push_back(b.inserir(QStringLiteral("ENTIDADE"), QStringLiteral("ID_ENTIDADE"),
                                       {{QStringLiteral("RazaoSocial"), bench::sobrenomeParticipante(i)},
                                        {QStringLiteral("Tipo_Funcionario"), 1}}));
    }
    std::vector<ord::Params> lotes;
    lotes.reserve(static_cast<size_t>(total));
    const QDate base(2024, 1, 1);
    for (int i = 0; i < total; ++i) {
      const QVariant proximo = i % 4 == 0 ? QVariant() : QVariant(base.addDays((i * 7919) % 700));
      lotes.push_back({1, i % 500 + 1, clientes[static_cast<size_t>(i % 200)],
                       responsaveis[static_cast<size_t>(i % 10)], proximo, base.addDays(i % 60),
                       QStringLiteral("Contato %1 sobre o orçamento").arg(i), i % 2 ? "Positivo" : "Negativo",
                       QStringLiteral("bench")});
    }
    b.executarLote(QStringLiteral("INSERT INTO ORCAMENTO_FOLLOWUP (ID_EMPRESA, ID_ORCAMENTO, ID_ENTIDADE, "
                                  "ID_ENTIDADE_RESP_IMEDIATO, DATA_PROX_CONTATO, DATA_ULT_ALT, OBS, STATUS_FOLLOWUP, "
                                  "USUARIO_CADASTRO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   lotes);
    t.confirmar();
    // As a working database is: its statistics taken.
    if (motor == ord::Motor::PostgreSQL) b.executar(QStringLiteral("ANALYZE"));
  }
};

// The list beside the statement it runs through the engine's C API, interleaved and warm.
void BM_ListaFollowUp_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  BancoFollowUp banco(motor);
  Form_FollowUp tela;
  tela.Form_Load();
  bench::razaoDaLista(state, "lista", tela.followups(), [&] { tela.agenda().CARREGA_LISTVIEW_ORCAMENTOS_FOLLOWUP(); });
}
BENCHMARK(BM_ListaFollowUp_Razao)->Apply(bench::nosDoisMotores);

}  // namespace

}  // namespace bench_followup
