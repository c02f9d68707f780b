// A stock movement report of 10,000 rows, from the database to a PDF file:
// rows per second and the process's peak memory while it runs.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include "foundation/mdl_globais.h"
#include "platform/banco.h"
#include "platform/migracoes.h"
#include "relatorio/definicao_relatorio.h"
#include "relatorio/formula_relatorio.h"
#include "relatorio/mdl_relatorios.h"
#include "relatorio/motor_relatorio.h"

namespace {

namespace R = ord::relatorio;

// Peak resident memory of the process in MiB (VmHWM), and its reset.
double picoMemoriaMiB() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& l : f.readAll().split('\n')) {
    if (l.startsWith("VmHWM:")) return l.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
  }
  return 0;
}
void zerarPicoMemoria() {
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  if (f.open(QIODevice::WriteOnly)) f.write("5");
}

struct Base {
  QTemporaryDir dir;
  Base(int linhas) {
    ord::ConfigBanco cfg;
    cfg.arquivo = dir.filePath(QStringLiteral("bench.db"));
    ord::definirConexao(ord::Banco::abrir(cfg));
    auto& b = ord::CONEXAO_BANCO();
    ord::aplicarMigracoes(b);
    const qint64 dep = b.inserir("ESTOQUE_DEPOSITOS", "ID_ESTOQUE_DEPOSITO", {{"Nome_Deposito", "Depósito Central"}});
    std::vector<qint64> itens;
    ord::Transacao t(b);
    for (int i = 0; i < 200; ++i) {
      itens.push_back(b.inserir("ITEM", "ID_ITEM",
                                {{"COD_INT_ITEM", QStringLiteral("P-%1").arg(i, 4, 10, QLatin1Char('0'))},
                                 {"DESCRI_INT_ITEM", QStringLiteral("Peça usinada modelo %1 em aço inox").arg(i)}}));
    }
    std::vector<ord::Params> lotes;
    for (int i = 0; i < linhas; ++i) {
      lotes.push_back({dep, itens[static_cast<std::size_t>(i) % itens.size()], QDate(2022, 3, 1 + i % 28).toString(Qt::ISODate),
                       QStringLiteral("10:%1:00").arg(i % 60, 2, 10, QLatin1Char('0')), double(i), double(i) + 12.5});
    }
    b.executarLote(
        "INSERT INTO ESTOQUE_MOVIMENTOS (ID_ESTOQUE_DEPOSITO, ID_ITEM, DATA_LANCAMENTO, HORA_LANCAMENTO, "
        "QUANTIDADE_ORIGINAL, QUANTIDADE_ALTERADA) VALUES (?, ?, ?, ?, ?, ?)",
        lotes);
    t.confirmar();
  }
  ~Base() { ord::definirConexao(nullptr); }
};

void BM_RelatorioPdf(benchmark::State& state) {
  const int linhas = static_cast<int>(state.range(0));
  Base base(linhas);
  MDL_Relatorios::ValoresFormula v;
  v.inicio = QDate(2022, 3, 1);
  v.fim = QDate(2022, 3, 31);
  const auto pedido = MDL_Relatorios::MONTA_RELATORIO(QStringLiteral("Estoque_Movimentos_BETA_2"), v);
  const QString caminho = QStringLiteral(ORDANIX_RELATORIOS_FONTE "/") + MDL_Relatorios::ARQUIVO_DEFINICAO(pedido->arquivo);
  const QString pdf = qEnvironmentVariableIsSet("ORDANIX_BENCH_PDF") ? qEnvironmentVariable("ORDANIX_BENCH_PDF")
                                                                      : base.dir.filePath(QStringLiteral("r.pdf"));
  R::Contexto ctx;
  ctx.empresa = QStringLiteral("Metalúrgica Exemplo Ltda");
  ctx.inicio = v.inicio;
  ctx.fim = v.fim;
  ctx.emissao = QDateTime::currentDateTime();
  zerarPicoMemoria();
  int paginas = 0;
  for (auto _ : state) {
    auto r = R::Relatorio::preparar(R::lerDefinicao(caminho), R::lerFormula(*pedido->formula), ctx);
    r->salvarPdf(pdf);
    paginas = r->paginas();
    if (r->dados().linhas() != linhas) state.SkipWithError("linhas a menos");
  }
  state.counters["linhas/s"] = benchmark::Counter(double(linhas), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["paginas"] = paginas;
  state.counters["pico_MiB"] = picoMemoriaMiB();
}
BENCHMARK(BM_RelatorioPdf)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
