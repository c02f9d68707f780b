// Lists on the big world (bench/mundo_grande.h), each filled until its view
// holds every row, beside the very statements it sends replayed bare (aim:
// 1.25 or less): the participant search over 100,000 participants, the item
// search over 50,000 items, and the invoice screen's navigation over 100,000
// invoices (the company's list opened, its first invoice loaded, then twenty
// steps back, each invoice loaded with its items). The other lists on the
// big world sit beside their older cases: finance, sales orders, quotes,
// goods receipts and the stock view.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QTreeView>

#include "bench_apoio.h"
#include "invoicing/form_faturamento.h"
#include "invoicing/form_faturamento_cabecalho.h"
#include "lookups/form_entidade_pesquisa.h"
#include "lookups/form_itens_pesquisa.h"
#include "mundo_grande.h"
#include "screen_kit/controle_cadastro.h"

namespace {

constexpr double kMeta = 1.25;

// The participant search's whole list (empty search box): the list filled
// after each login and shown by every screen that searches participants.
void BM_Mundo_PesquisaParticipantes_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  bench::MundoGrande mundo(motor, QStringLiteral("pesq_part"));
  Form_ENTIDADE_PESQUISA dlg;
  bench::razaoDosComandos(
      state, "lista", [&] { dlg.CARREGA_LISTVIEW_ENTIDADES_PESQUISA(); }, kMeta);
  bench::conferirLinhas(state, "lista", dlg.modelo()->rowCount());
}
BENCHMARK(BM_Mundo_PesquisaParticipantes_Razao)->Apply(bench::nosDoisMotores);

// The item search with its count box empty: every live item.
void BM_Mundo_PesquisaItens_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  bench::MundoGrande mundo(motor, QStringLiteral("pesq_item"));
  Form_ITENS_PESQUISA dlg;
  dlg.findChild<QLineEdit*>(QStringLiteral("txt_QtdeListV"))->clear();
  bench::razaoDosComandos(
      state, "lista", [&] { dlg.CARREGA_LISTVIEW_ITENS(); }, kMeta);
  bench::conferirLinhas(state, "lista", dlg.modelo()->rowCount());
}
BENCHMARK(BM_Mundo_PesquisaItens_Razao)->Apply(bench::nosDoisMotores);

// The invoice screen opened on the company's list, its newest invoice
// loaded, then twenty steps back ("ANTERIOR"), each loading its invoice.
void BM_Mundo_NavegacaoNotas_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  bench::MundoGrande mundo(motor, QStringLiteral("navegacao"));
  Form_FATURAMENTO tela;
  tela.Form_Load();
  auto* anterior = tela.findChild<QAbstractButton*>(QStringLiteral("cmd_nf_anterior"));
  bench::razaoDosComandos(
      state, "navegar",
      [&] {
        tela.ABRE_NOTA(0);
        tela.CARREGA_NOTA();
        tela.CARREGA_LISTVIEW_ITENS_NOTA();
        for (int i = 0; i < 20; ++i) anterior->click();
      },
      kMeta);
  // Twenty steps back from the newest: the 21st newest invoice is shown.
  if (tela.estado().ID_NF_Saida != mundo.chaves().ultimaNota - 20) state.SkipWithError("nota errada após navegar");
}
BENCHMARK(BM_Mundo_NavegacaoNotas_Razao)->Apply(bench::nosDoisMotores);

}  // namespace
