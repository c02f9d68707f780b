// The totals of a 500-item invoice (every item with its CFOP, each amount to
// the cent, the header and the items' VALOR_TRIB written) beside the bare
// aggregate of the same 25 columns' stored cents over the same items: what
// our rule and layers cost on top of the database. SQLite always; PostgreSQL
// when ORDANIX_TEST_PG names a server.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_apoio.h"
#include "invoicing/mdl_nf_efeitos.h"
#include "platform/banco.h"

namespace bench_nf_efeitos {

namespace {

const int kItens = bench::tamanho(500, 3);

// The cents the items keep of the same 25 columns, as the totals count them
// (of a few columns only for the items their condition counts).
const char* const kColunasSomadas[] = {
    "TOTAL_CENTAVOS_VALOR_BC_ICMS", "TOTAL_CENTAVOS_VALOR_ICMS", "TOTAL_CENTAVOS_VALOR_ICMS_DESON",
    "CENTAVOS_VALOR_ICMS_FCP_UF_DEST", "CENTAVOS_VALOR_ICMS_INTER_DEST", "CENTAVOS_VALOR_ICMS_INTER_REMET",
    "CENTAVOS_VALOR_BC_ICMS_ST", "CENTAVOS_VALOR_ICMS_ST", "TOTAL_CENTAVOS_VALOR_SUBTOTAL", "CENTAVOS_VALOR_FRETE",
    "CENTAVOS_VALOR_SEGURO", "CENTAVOS_VALOR_DESCONTO", "CENTAVOS_VALOR_BC_II", "CENTAVOS_VALOR_II",
    "CENTAVOS_VALOR_BC_IPI", "CENTAVOS_VALOR_IPI", "CENTAVOS_VALOR_BC_PIS", "CENTAVOS_VALOR_PIS",
    "CENTAVOS_VALOR_BC_COFINS", "CENTAVOS_VALOR_COFINS", "CENTAVOS_VALOR_OUTRAS", "TOTAL_CENTAVOS_VALOR_TRIB",
    "CENTAVOS_VALOR_FCP_ICMS", "CENTAVOS_VALOR_FCP_ST", "CENTAVOS_VALOR_FCP_ST_Ret"};

// A 500-item invoice beside another's items; answers the invoice's key.
qint64 notaGrande(ord::Motor motor) {
  auto& b = ord::CONEXAO_BANCO();
  // Two codes of the CFOP catalogue that ships with the database: a sale and a shipment without revenue.
  const auto cfop = [&](const char* codigo, int geraReceita) {
    const qint64 id = b.escalar(QStringLiteral("SELECT ID_CFOP FROM CFOP WHERE CFOP = ? AND EXCLUIDO = 0"),
                                {QString::fromLatin1(codigo)})
                          .toLongLong();
    b.executar(QStringLiteral("UPDATE CFOP SET Gera_Receita = ? WHERE ID_CFOP = ?"), {geraReceita, id});
    return id;
  };
  const qint64 venda = cfop("5102", 1);
  const qint64 remessa = cfop("5949", 0);
  // The company the invoices are of: a row of its own, as the invoice's writer requires.
  const qint64 empresa =
      b.inserir(QStringLiteral("EMPRESAS"), QStringLiteral("ID_EMPRESA"), {{QStringLiteral("ID_ENTIDADE"), 0}});
  const qint64 nota = b.inserir(QStringLiteral("NOTA_FISCAL_SAIDA"), QStringLiteral("ID_NOTA_FISCAL_SAIDA"),
                                {{QStringLiteral("ID_EMPRESA"), empresa}, {QStringLiteral("NUMERO_NFe"), 1}});
  // Another invoice's items around it, as in a working database.
  const qint64 outra = b.inserir(QStringLiteral("NOTA_FISCAL_SAIDA"), QStringLiteral("ID_NOTA_FISCAL_SAIDA"),
                                 {{QStringLiteral("ID_EMPRESA"), empresa}, {QStringLiteral("NUMERO_NFe"), 2}});
  std::vector<ord::Params> linhas;
  for (int i = 0; i < 2 * kItens; ++i) {
    linhas.push_back({i % 2 ? outra : nota, i % 7 ? venda : remessa, i % 5 ? 3 : 1, i % 11 ? 0 : 9, 12.0,
                      10.0 + i * 0.37, 1.1, 0.5, 0.25, 0.75, 1.8, 12.34, 1.0, 2.5, 0.65, 3.0});
  }
  b.executarLote(QStringLiteral("INSERT INTO NOTA_FISCAL_SAIDA_ITENS (ID_NOTA_FISCAL_SAIDA, ID_CFOP, ID_CRT, "
                                "ID_MOTIVO_ICMS_DESON, ALIQ_ICMS, VALOR_SUBTOTAL, VALOR_FRETE, VALOR_SEGURO, "
                                "VALOR_DESCONTO, VALOR_OUTRAS, VALOR_ICMS, VALOR_BC_ICMS, VALOR_IPI, VALOR_TRIB, "
                                "VALOR_PIS, VALOR_COFINS, IND_TOT_FAZ_PARTE) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                 linhas);
  if (motor == ord::Motor::PostgreSQL) b.executar(QStringLiteral("ANALYZE"));
  return nota;
}

void BM_TotaisDaNota(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  bench::BancoBench banco(motor, QStringLiteral("nf_efeitos"));
  auto& b = ord::CONEXAO_BANCO();
  const qint64 nota = notaGrande(motor);

  QStringList somas;
  for (const char* c : kColunasSomadas) somas << QStringLiteral("SUM(%1)").arg(QLatin1String(c));
  const QString nua = QStringLiteral("SELECT %1 FROM NOTA_FISCAL_SAIDA_ITENS WHERE ID_NOTA_FISCAL_SAIDA = ? "
                                     "AND EXCLUIDO = 0")
                          .arg(somas.join(QStringLiteral(", ")));
  for (auto _ : state) {
    const double modulo = bench::melhorDeTres([&] { MDL_NF_EFEITOS::CALCULA_VALOR_TOTAL_NOTA_FISCAL(b, nota); });
    const double agregado = bench::melhorDeTres([&] { benchmark::DoNotOptimize(b.primeira(nua, {nota})); });
    bench::contarRazao(state, "totais", modulo, agregado);
  }
}

// The totals beside the statements they send, replayed bare.
void BM_TotaisDaNota_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  bench::BancoBench banco(motor, QStringLiteral("nf_efeitos"));
  auto& b = ord::CONEXAO_BANCO();
  const qint64 nota = notaGrande(motor);
  bench::razaoDosComandos(state, "totais", [&] { MDL_NF_EFEITOS::CALCULA_VALOR_TOTAL_NOTA_FISCAL(b, nota); }, 1.5);
}

// The totals beside the least the database must do: one aggregate of the
// cents the items keep of the same columns, and the header written back, both kept
// prepared on the session as ours keeps its statements (unprepared, the
// floor would plan the aggregate on every call and look slower than it is).
void BM_TotaisAgregado_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  bench::BancoBench banco(motor, QStringLiteral("nf_efeitos"));
  auto& b = ord::CONEXAO_BANCO();
  const qint64 nota = notaGrande(motor);
  QStringList somas;
  for (const char* c : kColunasSomadas) somas << QStringLiteral("SUM(%1)").arg(QLatin1String(c));
  bench::Piso piso({{QStringLiteral("SELECT %1 FROM NOTA_FISCAL_SAIDA_ITENS WHERE ID_NOTA_FISCAL_SAIDA = ? "
                                    "AND EXCLUIDO = 0")
                         .arg(somas.join(QStringLiteral(", "))),
                     {nota},
                     true},
                    {QStringLiteral("UPDATE NOTA_FISCAL_SAIDA SET TT_VALOR_PRODUTOS = ?, TT_VALOR_NOTA = ? WHERE "
                                    "ID_NOTA_FISCAL_SAIDA = ?"),
                     {1.0, 1.0, nota},
                     true}});
  bench::razaoPar(state, "totais", [&] { MDL_NF_EFEITOS::CALCULA_VALOR_TOTAL_NOTA_FISCAL(b, nota); },
                  [&] { return piso(); }, 1.5);
}

BENCHMARK(BM_TotaisDaNota)->Apply(bench::nosDoisMotores);
BENCHMARK(BM_TotaisAgregado_Razao)->Apply(bench::nosDoisMotores);
BENCHMARK(BM_TotaisDaNota_Razao)->Apply(bench::nosDoisMotores);

}  // namespace

}  // namespace bench_nf_efeitos
