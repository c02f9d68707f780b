// The tracking overview over 100,000 tracking IDs, beside the statement it
// runs read through the engine's C API; and a 20 MB maintenance document
// stored and previewed, beside the very statements it sends.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <vector>

#include "bench_apoio.h"
#include "foundation/mdl_globais.h"
#include "platform/banco.h"
#include "production/form_hubtracker.h"
#include "production/mdl_rastreio.h"
#include "support/fabrica.h"

namespace bench_rastreio {

namespace {

class BancoRastreio : public bench::BancoBench {
 public:
  BancoRastreio(ord::Motor motor, int rastreios) : BancoBench(motor, QStringLiteral("rastreio")) {
    MDL_GLOBAIS::DATA_SISTEMA = QDate(2024, 3, 5);
    MDL_GLOBAIS::USUARIO_LOGADO = QStringLiteral("bench");
    MDL_GLOBAIS::ID_EMPRESA_LOGADA = 1;
    // The logged company is a row of its own: every row written for it names it.
    teste::empresasComChaves(ord::CONEXAO_BANCO(), {1});
    auto& b = ord::CONEXAO_BANCO();
    ord::Transacao t(b);
    std::vector<ord::Params> lotes;
    lotes.reserve(static_cast<size_t>(rastreios));
    for (int i = 1; i <= rastreios; ++i) {
      // One in ten deleted, as a register used for years has.
      lotes.push_back({MDL_RASTREIO::CODIGO_RASTREIO(QDate(2020, 1, 1).addDays(i / 50), i), i % 10 == 0 ? 1 : 0});
    }
    b.executarLote(QStringLiteral("INSERT INTO RASTREIO (DESCRICAO_RASTREIO, EXCLUIDO) VALUES (?, ?)"), lotes);
    t.confirmar();
    if (motor == ord::Motor::PostgreSQL) b.executar(QStringLiteral("ANALYZE"));
  }
};

// Every live tracking ID (the row box emptied), as ATUALIZAR fills the list.
void BM_HubTracker_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  BancoRastreio banco(motor, bench::tamanho(100000, 500));
  Form_HubTracker tela;
  tela.Form_Load();
  tela.findChild<QLineEdit*>(QStringLiteral("txt_QtdeListV"))->clear();
  tela.CARREGA_LISTVIEW_RASTREIO();
  bench::razaoDaLista(state, "lista", tela.rastreios(), [&] { tela.CARREGA_LISTVIEW_RASTREIO(); });
}
BENCHMARK(BM_HubTracker_Razao)->Apply(bench::nosDoisMotores);

// A document read from its file and stored, then read back into a preview file.
void BM_DocumentoManutencao_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  BancoRastreio banco(motor, 0);
  // The maintenance record the document is attached to: a row of its own, as
  // the document's writer requires.
  const qint64 manutencao = ord::CONEXAO_BANCO().inserir(
      QStringLiteral("R_MANUTENCAO"), QStringLiteral("ID_MANUTENCAO"),
      {{QStringLiteral("ID_EMPRESA"), MDL_GLOBAIS::ID_EMPRESA_LOGADA},
       {QStringLiteral("Data_Manutencao"), MDL_GLOBAIS::DATA_SISTEMA}});
  QTemporaryDir pasta;
  const QString caminho = pasta.filePath(QStringLiteral("laudo.pdf"));
  {
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    QByteArray bloco(1024 * 1024, '\0');
    for (int i = 0; i < bloco.size(); ++i) bloco[i] = static_cast<char>(i * 31 + 7);
    for (int i = 0; i < bench::tamanho(20, 1); ++i) f.write(bloco);
  }
  bench::razaoDosComandos(
      state, "documento",
      [&] {
        const qint64 id = MDL_RASTREIO::SALVAR_DOCUMENTO(manutencao, MDL_GLOBAIS::ID_EMPRESA_LOGADA, caminho, QStringLiteral("Laudo"), QStringLiteral("PDF"),
                                                         MDL_RASTREIO::kLimiteDocumentoPadrao, MDL_GLOBAIS::CARIMBO());
        const auto doc = MDL_RASTREIO::LER_DOCUMENTO(id);
        MDL_RASTREIO::GRAVAR_PREVIA(doc->bytes, doc->tipo);
      },
      1.5);
}
BENCHMARK(BM_DocumentoManutencao_Razao)->Apply(bench::nosDoisMotores);

}  // namespace

}  // namespace bench_rastreio
