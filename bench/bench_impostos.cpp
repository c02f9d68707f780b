// 1,000 full recalculations of an invoice item on the ICMS-ST path (a final
// consumer in another state, the state's conventional method), each with the
// lookups it makes, beside the bare statements of those lookups: what the
// computation, the box texts and our layers cost on top of the database. An
// NCM register of 10,000 codes, as the real one. SQLite always; PostgreSQL
// when ORDANIX_TEST_PG names a server.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_apoio.h"
#include "foundation/mdl_globais.h"
#include "invoicing/mdl_impostos_item.h"
#include "platform/banco.h"

namespace bench_impostos {

namespace {

constexpr int kRecalculos = 1000;
const QString NCM = QStringLiteral("2203.00.00");

// The company in SP, a taxpayer customer in RJ, an NCM under ST in RJ.
struct ImpostosBench {
  explicit ImpostosBench(ord::Motor motor) : banco(motor, QStringLiteral("impostos")) {
    auto& b = ord::CONEXAO_BANCO();
    MDL_GLOBAIS::UF_EMPRESA_LOGADA = QStringLiteral("SP");
    b.executar(QStringLiteral("UPDATE ESTADOS SET TIPO_CALC_ST = ? WHERE UF = ?"),
               {QStringLiteral("Convencional"), QStringLiteral("RJ")});
    const qint64 rj = b.escalar(QStringLiteral("SELECT ID_ESTADO FROM ESTADOS WHERE UF = ?"), {QStringLiteral("RJ")})
                          .toLongLong();
    std::vector<ord::Params> codigos;
    for (int i = 0; i < 10000; ++i) {
      codigos.push_back({QStringLiteral("%1.%2.00").arg(1000 + i / 10).arg(i % 10, 2, 10, QLatin1Char('0'))});
    }
    b.executarLote(QStringLiteral("INSERT INTO NCM (NCM) VALUES (?)"), codigos);
    ncm = b.inserir(QStringLiteral("NCM"), QStringLiteral("ID_NCM"), {{QStringLiteral("NCM"), NCM}});
    b.inserir(QStringLiteral("NCM_EXCECOES_ESTADO"), QStringLiteral("ID_NCM_EXCECAO"),
              {{QStringLiteral("ID_NCM"), ncm}, {QStringLiteral("ID_ESTADO"), rj}, {QStringLiteral("ST"), 1}});
    cliente = b.inserir(QStringLiteral("ENTIDADE"), QStringLiteral("ID_ENTIDADE"),
                        {{QStringLiteral("RazaoSocial"), QStringLiteral("Cliente")},
                         {QStringLiteral("Contribuinte_ICMS"), 1}});
    b.inserir(QStringLiteral("ENTIDADE_ENDERECO"), QStringLiteral("ID_ENTIDADE_END"),
              {{QStringLiteral("ID_ENTIDADE"), cliente},
               {QStringLiteral("TIPO_END"), QStringLiteral("Principal")},
               {QStringLiteral("ID_ESTADO"), rj}});
  }
  ~ImpostosBench() { MDL_GLOBAIS::UF_EMPRESA_LOGADA.clear(); }

  MDL_IMPOSTOS_ITEM::ItemFiscal item() const {
    MDL_IMPOSTOS_ITEM::ItemFiscal it;
    const std::pair<const char*, const char*> caixas[] = {
        {"txt_Qtde", "4"},          {"txt_ValorUnitario", "25,00"}, {"txt_ICMS", "12"},
        {"txt_PercentReducao", "0,00"}, {"txt_IPI", "10"},          {"txt_PISItem", "1,65"},
        {"txt_COFINSItem", "7,6"},  {"txt_ICMSSubs", "18"},         {"txt_N23b_Aliq_FCP_ST", "2"},
        {"txt_aliquota_Red_ST", "0"}, {"cbo_CFOP_Item", "6403"},    {"cbo_consumidor_final", "1 - Consumidor Final"},
        {"cbo_CRT", "3 - Regime Normal"}, {"cbo_NCM", "2203.00.00"}, {"txt_ValICMSItem", "0,00"},
        {"txt_vl_IPI_Item", "0,00"}, {"txt_vl_PIS_Item", "0,00"},   {"txt_vl_COFINS_Item", "0,00"},
    };
    for (const auto& [nome, texto] : caixas) it.textos.insert(QString::fromUtf8(nome), QString::fromUtf8(texto));
    it.ID_CLIENTE = cliente;
    it.Contribuinte_ICMS = true;
    return it;
  }

  bench::BancoBench banco;
  qint64 ncm = 0;
  qint64 cliente = 0;
};

void BM_RecalculoCompletoComSt(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  ImpostosBench ib(motor);
  MDL_IMPOSTOS_ITEM::ConsultasImpostosBanco consultas;
  MDL_IMPOSTOS_ITEM::ItemFiscal it = ib.item();
  for (auto _ : state) {
    for (int i = 0; i < kRecalculos; ++i) {
      const auto r = MDL_IMPOSTOS_ITEM::ALTERAR_QTDE(it, consultas);
      benchmark::DoNotOptimize(r.textos.size());
    }
  }
  // 4 x 25,00 with IPI 10 %: a final consumer's ST on 100 + IPI, the IPI counted in the ICMS base twice.
  if (it.textos.value(QStringLiteral("txt_ValICMSSubstitItem")) != QStringLiteral("9,6")) {
    state.SkipWithError("o recálculo não passou pelo caminho do ICMS-ST");
  }
  state.counters["recalculos/s"] =
      benchmark::Counter(static_cast<double>(kRecalculos) * state.iterations(), benchmark::Counter::kIsRate);
}

// The statements of the lookups one recalculation makes, and nothing else.
void BM_ConsultasPuras(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  ImpostosBench ib(motor);
  auto& b = ord::CONEXAO_BANCO();
  const QString ufCliente =
      QStringLiteral("SELECT E.UF FROM ENTIDADE_ENDERECO A LEFT JOIN ESTADOS E ON E.ID_ESTADO = A.ID_ESTADO "
                     "WHERE A.ID_ENTIDADE = ? AND A.EXCLUIDO = 0 AND A.TIPO_END = ? ORDER BY A.ID_ENTIDADE_END LIMIT 1");
  const QString idNcm = QStringLiteral("SELECT ID_NCM FROM NCM WHERE EXCLUIDO = 0 AND NCM = ? ORDER BY ID_NCM LIMIT 1");
  const QString st = QStringLiteral(
      "SELECT X.ST FROM NCM_EXCECOES_ESTADO X JOIN ESTADOS E ON E.ID_ESTADO = X.ID_ESTADO "
      "WHERE X.ID_NCM = ? AND X.EXCLUIDO = 0 AND E.UF = ? ORDER BY X.ID_NCM_EXCECAO LIMIT 1");
  const QString tipo = QStringLiteral("SELECT TIPO_CALC_ST FROM ESTADOS WHERE UF = ? ORDER BY ID_ESTADO LIMIT 1");
  for (auto _ : state) {
    for (int i = 0; i < kRecalculos; ++i) {
      const QString uf = b.escalar(ufCliente, {ib.cliente, QStringLiteral("Principal")}).toString();
      const qint64 id = b.escalar(idNcm, {NCM}).toLongLong();
      benchmark::DoNotOptimize(b.escalar(st, {id, uf}));
      benchmark::DoNotOptimize(b.escalar(tipo, {uf}));
    }
  }
  state.counters["recalculos/s"] =
      benchmark::Counter(static_cast<double>(kRecalculos) * state.iterations(), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_RecalculoCompletoComSt)->Apply(bench::nosDoisMotores)->Iterations(3);
BENCHMARK(BM_ConsultasPuras)->Apply(bench::nosDoisMotores)->Iterations(3);

}  // namespace

}  // namespace bench_impostos
