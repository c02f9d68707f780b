// The login's user list of a company with 10,000 enabled users.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QTemporaryDir>

#include "foundation/mdl_globais.h"
#include "lookups/mdl_load.h"
#include "platform/banco.h"
#include "platform/migracoes.h"

namespace bench_login {

namespace {

// Only the filling of the box is timed; the database is built before the loop, and one box is
// reused, so later passes refill a box already full.
void BM_LoadComboUsuariosEmpresa(benchmark::State& state) {
  QTemporaryDir dir;
  ord::ConfigBanco cfg;
  cfg.arquivo = dir.filePath("bench.db");
  ord::definirConexao(ord::Banco::abrir(cfg));
  auto& b = ord::CONEXAO_BANCO();
  ord::aplicarMigracoes(b);
  const qint64 ent = b.inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Acme"}});
  const qint64 emp = b.inserir("EMPRESAS", "ID_EMPRESA", {{"ID_ENTIDADE", ent}});
  {
    ord::Transacao t(b);
    std::vector<ord::Params> lotes;
    for (int i = 0; i < state.range(0); ++i) {
      // Padded to five digits, 7 gives usuario00007, so logins sort as text in number order up to
      // 99999.
      lotes.push_back({QStringLiteral("usuario%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("Nome %1").arg(i)});
    }
    b.executarLote("INSERT INTO USUARIOS (Usuario, Nome_Completo) VALUES (?, ?)", lotes);
    // An UPDATE adds no rows: it enables just the company's links present by now, hence its place
    // after the users' insert.
    b.executar("UPDATE USUARIOS_EMPRESAS SET Habilitada = 1 WHERE ID_EMPRESA = ?", {emp});
    t.confirmar();
  }
  MDL_GLOBAIS::ID_EMPRESA_LOGADA = emp;
  QComboBox cbo;
  for (auto _ : state) {
    MDL_LOAD::LOAD_COMBO_USUARIOS_EMPRESA(cbo);
    benchmark::DoNotOptimize(cbo.count());
  }
  // The folder is deleted when dir goes out of scope, so the connection to bench.db is dropped
  // first.
  ord::definirConexao(nullptr);
}
BENCHMARK(BM_LoadComboUsuariosEmpresa)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench_login
