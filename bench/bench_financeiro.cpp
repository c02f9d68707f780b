// The finance screens over large tables, beside the bare statements that read
// the same rows through the data layer (the floor a screen cannot go below):
// - the account map's participant list over 100,000 participants, refilled at
//   each keystroke of a search typed letter by letter (the empty box first);
#include <benchmark/benchmark.h>

#include <QTreeView>

#include <vector>

#include "bench_apoio.h"
#include "finance/form_mapa_ccontabil.h"
#include "foundation/mdl_globais.h"
#include "lookups/dialogo_pesquisa.h"
#include "platform/banco.h"

namespace {

constexpr int kParticipantes = 100000;

// What the user types, one keystroke at a time, starting from the empty box.
const QStringList kDigitado = {QString(), QStringLiteral("s"), QStringLiteral("si"), QStringLiteral("sil"),
                               QStringLiteral("silv"), QStringLiteral("silva")};

class BancoParticipantes : public bench::BancoBench {
 public:
  explicit BancoParticipantes(ord::Motor motor) : BancoBench(motor, QStringLiteral("mapa")) {
    static const char* nomes[] = {"Silva", "Souza", "Oliveira", "Pereira", "Lima", "Carvalho", "Gomes", "Ribeiro"};
    static const char* ramos[] = {"Comércio", "Indústria", "Transportes", "Serviços", "Padaria", "Ferragens"};
    std::vector<ord::Params> lotes;
    lotes.reserve(kParticipantes);
    for (int i = 0; i < kParticipantes; ++i) {
      const QString razao = QStringLiteral("%1 %2 %3 Ltda")
                                .arg(QString::fromUtf8(nomes[(i * 7) % 8]), QString::fromUtf8(ramos[(i * 5) % 6]))
                                .arg((i * 7919) % 100000, 5, 10, QLatin1Char('0'));
      lotes.push_back({razao, QString::fromUtf8(nomes[i % 8]).toUpper(),
                       QStringLiteral("%1").arg(10000000000000LL + i * 9973LL, 14, 10, QLatin1Char('0')),
                       QStringLiteral("(11) 5555-%1").arg(i % 10000, 4, 10, QLatin1Char('0')),
                       QStringLiteral("nfe%1@exemplo.com.br").arg(i), i % 50 == 0 ? 1 : 0});
    }
    auto& b = ord::CONEXAO_BANCO();
    ord::Transacao t(b);
    b.executarLote(QStringLiteral("INSERT INTO ENTIDADE (RazaoSocial, Fantasia, CNPJ, Telefone, Email_NFe, EXCLUIDO) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   lotes);
    t.confirmar();
  }
};

// The screen: each keystroke of the search box refills the participant list.
void BM_MapaContas_Participantes_Tela(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  BancoParticipantes bp(motor);
  Form_Mapa_CContabil tela;
  auto* lista = tela.findChild<QTreeView*>(QStringLiteral("lstv_Entidades"));
  qint64 linhas = 0;
  for (auto _ : state) {
    for (const QString& t : kDigitado) {
      tela.txt_Entidade_Pesquisa_Change(t);
      linhas += lista->model()->rowCount();
    }
  }
  state.counters["linhas"] = static_cast<double>(linhas);
}
BENCHMARK(BM_MapaContas_Participantes_Tela)->Apply(bench::nosDoisMotores);

// The floor: the same statements, their rows read column by column and dropped.
void BM_MapaContas_Participantes_ConsultaNua(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  BancoParticipantes bp(motor);
  namespace P = ord::Pesquisa;
  const QString base = QStringLiteral(
      "SELECT ID_ENTIDADE, RazaoSocial, Fantasia, CNPJ, Telefone, Email_NFe FROM ENTIDADE WHERE EXCLUIDO = 0");
  const QString ordem = P::ordem(QStringLiteral("RazaoSocial"), QStringLiteral("ID_ENTIDADE"));
  qint64 linhas = 0;
  for (auto _ : state) {
    for (const QString& t : kDigitado) {
      ord::Cursor c = t.isEmpty()
                          ? ord::CONEXAO_BANCO().cursor(base + ordem)
                          : ord::CONEXAO_BANCO().cursor(base + P::filtroTexto(QStringLiteral("RazaoSocial")) + ordem,
                                                        {P::padraoComeca(t)});
      while (c.proxima()) {
        benchmark::DoNotOptimize(c.inteiro(0));
        for (int i = 1; i < 6; ++i) benchmark::DoNotOptimize(c.texto(i));
        ++linhas;
      }
    }
  }
  state.counters["linhas"] = static_cast<double>(linhas);
}
BENCHMARK(BM_MapaContas_Participantes_ConsultaNua)->Apply(bench::nosDoisMotores);

}  // namespace
