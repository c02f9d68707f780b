// The participant register's list with 100,000 participants, filled whole
// (count box empty) and as a 30-row prefix search, beside the bare query
// that reads the same rows on the same engine. One benchmark per engine;
// the counters give each fill's best time of three and its ratio to the bare
// query (aim: 1.5 or less).
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTreeView>
#include <functional>

#include "bench_apoio.h"
#include "entities/form_entidade.h"
#include "lookups/dialogo_pesquisa.h"

namespace bench_entidades {

namespace {

// Row counts further down derive from this: one participant in 50 is marked excluded, so 100,000
// rows leave 98,000 that the list may show.
constexpr int kParticipantes = 100000;

// The base class constructor runs first, so the connection is already set when this body asks for
// CONEXAO_BANCO(). The rows then go in as one batch inside one transaction, which spares a commit
// per row.
class BancoEntidades : public bench::BancoBench {
 public:
  explicit BancoEntidades(ord::Motor motor) : BancoBench(motor, QStringLiteral("entidades")) {
    std::vector<ord::Params> lotes;
    lotes.reserve(kParticipantes);
    for (int i = 0; i < kParticipantes; ++i) {
      // The telephone ends in i modulo 10,000, padded to four digits: i = 7 gives 0007 and i =
      // 12345 gives 2345. The last value is EXCLUIDO, which is 1 for i = 0, 50, 100 and so on.
      lotes.push_back({bench::razaoParticipante(i),
                       QStringLiteral("%1 %2").arg(bench::sobrenomeParticipante(i).toUpper()).arg(i),
                       bench::cnpjParticipante(i),
                       QStringLiteral("(11) 3333-%1").arg(i % 10000, 4, 10, QLatin1Char('0')), i % 50 == 0 ? 1 : 0});
    }
    auto& b = ord::CONEXAO_BANCO();
    ord::Transacao t(b);
    b.executarLote(
        "INSERT INTO ENTIDADE (RazaoSocial, Fantasia, CNPJ, Telefone, EXCLUIDO) VALUES (?, ?, ?, ?, ?)", lotes);
    t.confirmar();
  }
};

// What the list's statement reads, row by row, with nothing shown.
void consultaNua(const QString& sql, const ord::Params& p) {
  QSqlQuery q(ord::CONEXAO_BANCO().qt());
  // Must be set before exec(): it tells the driver that rows are read once, in order, so it need
  // not keep those already passed.
  q.setForwardOnly(true);
  q.prepare(sql);
  for (const QVariant& v : p) q.addBindValue(v);
  q.exec();
  qint64 linhas = 0;
  while (q.next()) {
    for (const char* c : {"ID_ENTIDADE", "RazaoSocial", "Fantasia", "CNPJ", "Telefone", "Email_NFe"}) {
      benchmark::DoNotOptimize(q.value(QString::fromLatin1(c)));
    }
    ++linhas;
  }
  benchmark::DoNotOptimize(linhas);
}

void BM_ListaParticipantes(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  BancoEntidades bb(motor);
  auto& b = ord::CONEXAO_BANCO();
  Form_ENTIDADE tela;
  tela.Form_Load();
  auto* contagem = tela.findChild<QLineEdit*>(QStringLiteral("txt_QtdeListV"));
  auto* pesquisa = tela.findChild<QLineEdit*>(QStringLiteral("txt_pesquisaentidade"));
  auto* lista = tela.findChild<QTreeView*>(QStringLiteral("lstv_Entidades"));
  // NULLS FIRST is spelled out because the engines differ by default: in ascending order SQLite
  // puts nulls first and PostgreSQL last. The ID settles ties between equal names.
  const QString ordem = QStringLiteral(" ORDER BY ORD_NORM(RazaoSocial) NULLS FIRST, RazaoSocial, ID_ENTIDADE");
  for (auto _ : state) {
    // Both boxes are emptied on each pass, since the prefix half below leaves "30" and "souza" in
    // them.
    contagem->clear();
    pesquisa->clear();
    const double tudoTela = bench::melhorDeTres([&] { tela.lista().CARREGA_LISTVIEW_ENTIDADES(); });
    // Expects 100,000 - 2,000 = 98,000 rows. SkipWithError marks the run as failed but does not
    // leave the function, so the rest of this pass still runs.
    if (lista->model()->rowCount() != kParticipantes - kParticipantes / 50) state.SkipWithError("lista incompleta");
    const double tudoNua = bench::melhorDeTres(
        [&] { consultaNua(QStringLiteral("SELECT * FROM ENTIDADE WHERE EXCLUIDO = 0") + ordem, {}); });

    contagem->setText(QStringLiteral("30"));
    {
      // While signals are blocked, setText() triggers nothing connected to the box, so no search
      // runs outside the timed calls. The term is handed to the list directly just after.
      const QSignalBlocker quieto(pesquisa);
      pesquisa->setText(QStringLiteral("souza"));
    }
    tela.lista().Pesquisa_Entidae = QStringLiteral("souza");
    const double prefixoTela = bench::melhorDeTres([&] { tela.lista().CARREGA_LISTVIEW_ENTIDADES(); });
    if (lista->model()->rowCount() != 30) state.SkipWithError("pesquisa sem 30 linhas");
    const double prefixoNua = bench::melhorDeTres([&] {
      consultaNua(QStringLiteral("SELECT * FROM ENTIDADE WHERE EXCLUIDO = 0") +
                      ord::Pesquisa::filtroTexto(QStringLiteral("RazaoSocial")) + ordem + b.limite(30),
                  {ord::Pesquisa::padraoComeca(QStringLiteral("souza"))});
    });
    bench::contarRazao(state, "tudo", tudoTela, tudoNua);
    bench::contarRazao(state, "prefixo", prefixoTela, prefixoNua);
  }
}
BENCHMARK(BM_ListaParticipantes)->Apply(bench::nosDoisMotores);

}  // namespace

}  // namespace bench_entidades
