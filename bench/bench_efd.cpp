// The EFD "Bloco C" file of 5,000 invoices of 10 items each beside the bare
// SELECTs of the same rows (customers, units, invoices, items), on each engine.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QTemporaryDir>

#include "bench_apoio.h"
#include "fiscal_files/mdl_efd.h"
#include "foundation/mdl_globais.h"

namespace bench_efd {

namespace {

// Must stay at or above kClientes, in both sizes: the invoices are dealt round the customers, and
// the line count checked below expects every customer to appear.
const int kNotas = bench::tamanho(5000, 3);
constexpr int kItensPorNota = 10;
const int kClientes = bench::tamanho(200, 2);
const QDate kInicio(2024, 3, 1);
const QDate kFim(2024, 3, 31);

// Fills a database with one company and a month of its invoices. The constructor body works
// through the global connection, which relies on banco_ being a member and so already built by
// then.
class PeriodoGrande {
 public:
  explicit PeriodoGrande(ord::Motor motor) : banco_(motor, QStringLiteral("efd")) {
    auto& b = ord::CONEXAO_BANCO();
    // The global path points into dir_, whose folder is deleted together with this object.
    MDL_GLOBAIS::CAMINHO_SISTEMA = dir_.path();
    ord::Transacao t(b);
    const qint64 entidade = b.inserir(QStringLiteral("ENTIDADE"), QStringLiteral("ID_ENTIDADE"),
                                      {{QStringLiteral("RazaoSocial"), QStringLiteral("Indústria Exemplo")}});
    empresa = b.inserir(QStringLiteral("EMPRESAS"), QStringLiteral("ID_EMPRESA"), {{QStringLiteral("ID_ENTIDADE"), entidade}});
    b.inserir(QStringLiteral("ENTIDADE_ENDERECO"), QStringLiteral("ID_ENTIDADE_END"),
              {{QStringLiteral("ID_ENTIDADE"), entidade}, {QStringLiteral("TIPO_END"), QStringLiteral("Principal")},
               {QStringLiteral("Rua"), QStringLiteral("Rua da Fábrica")}});
    std::vector<ord::Params> clientes;
    std::vector<ord::Params> enderecos;
    for (int c = 1; c <= kClientes; ++c) {
      // Explicit ids, 1001 for c = 1, let addresses and invoices name a customer without reading
      // generated keys back.
      clientes.push_back({1000 + c, QStringLiteral("Cliente %1 Ltda").arg(c), QStringLiteral("%1").arg(11222333000100LL + c)});
      // One address per customer: the customer query joins addresses, so a second one would double
      // that customer's row.
      enderecos.push_back({1000 + c, QStringLiteral("Principal"), QStringLiteral("Rua %1").arg(c)});
    }
    bench::inserirEmBlocos(QStringLiteral("INSERT INTO ENTIDADE (ID_ENTIDADE, RazaoSocial, CNPJ) VALUES (?, ?, ?)"), clientes);
    bench::inserirEmBlocos(QStringLiteral("INSERT INTO ENTIDADE_ENDERECO (ID_ENTIDADE, TIPO_END, Rua) VALUES (?, ?, ?)"),
                           enderecos);
    std::vector<ord::Params> unidades;
    // Ids 501 to 505, the range the items pick from with 501 + i % 5.
    for (int u = 1; u <= 5; ++u) unidades.push_back({500 + u, QStringLiteral("U%1").arg(u), QStringLiteral("Unidade %1").arg(u)});
    b.executarLote(QStringLiteral("INSERT INTO UNIDADES (ID_Unidade, Unidade, Descricao) VALUES (?, ?, ?)"), unidades);
    std::vector<ord::Params> notas;
    std::vector<ord::Params> itens;
    for (int n = 1; n <= kNotas; ++n) {
      // The remainder by 31 gives offsets 0 to 30, so the dates stay within kInicio and kFim: n =
      // 30 falls on March 31 and n = 31 is back on March 1. With 200 customers, n = 200 goes to
      // customer 1001 and n = 201 to 1002.
      notas.push_back({n, empresa, n, 1, QStringLiteral("55"), kInicio.addDays(n % 31), 1001 + n % kClientes,
                       QStringLiteral("1 - Saída"), 1000.0 + n, 900.0 + n});
      for (int i = 0; i < kItensPorNota; ++i) {
        // Ten items go twice round the five units, so even a single invoice uses them all. The
        // first value is the invoice's own id, known beforehand because it is set explicitly
        // above.
        itens.push_back({n, 1 + i, QStringLiteral("Item %1").arg(i), 501 + i % 5, 2.5, 100.0 + i, 18.0, 18.0 + i});
      }
    }
    // Invoices go in before the items that refer to them. The values are positional, so this
    // column list and the push_back above must change together.
    bench::inserirEmBlocos(QStringLiteral("INSERT INTO NOTA_FISCAL_SAIDA (ID_NOTA_FISCAL_SAIDA, ID_EMPRESA, NUMERO_NFe, SERIE, "
                                          "MODELO, DATA_EMISSAO, ID_ENTIDADE_CLIENTE, TIPO_OPERACAO, TT_VALOR_NOTA, "
                                          "TT_VALOR_PRODUTOS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           notas);
    bench::inserirEmBlocos(QStringLiteral("INSERT INTO NOTA_FISCAL_SAIDA_ITENS (ID_NOTA_FISCAL_SAIDA, ID_ITEM, DESCRI_ITEM, "
                                          "ID_Unidade, QUANTIDADE, VALOR_SUBTOTAL, ALIQ_ICMS, VALOR_ICMS) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                           itens);
    t.confirmar();
  }
  // The body runs before the members are destroyed, so the globals are reset while the folder and
  // the database still exist.
  ~PeriodoGrande() { MDL_GLOBAIS::LIMPA_ESTADO(); }
  qint64 empresa = 0;

 private:
  bench::BancoBench banco_;
  QTemporaryDir dir_;
};

void BM_MontaBlocoC5000Notas(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  PeriodoGrande p(motor);
  for (auto _ : state) {
    const QStringList linhas = MDL_EFD::MONTA_TXT_BLOCO_C(kInicio, kFim, p.empresa);
    // Customers, the five units, invoices and items give a line each, plus five more: 5 + 200 + 5
    // + 5000 * 11 = 55210 at full size. Any difference, more or fewer, marks the run as failed, so
    // changing the fixture means changing this sum.
    if (linhas.size() != 5 + kClientes + 5 + kNotas * (1 + kItensPorNota)) state.SkipWithError("linhas a menos");
  }
}

// The same rows, read and nothing more.
void BM_SelectsDoBlocoC5000Notas(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  PeriodoGrande p(motor);
  auto& b = ord::CONEXAO_BANCO();
  // Same order as the three placeholders in filtro. The query list keeps pointers to these
  // parameters, so they have to outlive it.
  const ord::Params periodo = {kInicio, kFim, p.empresa};
  const QString filtro = QStringLiteral(" WHERE DATA_EMISSAO >= ? AND DATA_EMISSAO <= ? AND ID_EMPRESA = ?");
  const ord::Params daEmpresa = {p.empresa};
  // Grouping comes before the joins, so a customer or unit used by many invoices is read once. The
  // item query spells the filter out with N. because both joined views have those columns.
  const std::vector<std::pair<QString, const ord::Params*>> consultas = {
      {QStringLiteral("SELECT * FROM CON_EMPRESA_ENTIDADE WHERE ID_EMPRESA_EMPRESA = ?"), &daEmpresa},
      {QStringLiteral("SELECT * FROM CON_EMPRESA_ENDERECO WHERE ID_EMPRESA = ? ORDER BY ID_ENTIDADE_END"), &daEmpresa},
      {QStringLiteral("SELECT E.*, A.* FROM (SELECT ID_ENTIDADE_CLIENTE FROM CON_EFD_C100") + filtro +
          QStringLiteral(" GROUP BY ID_ENTIDADE_CLIENTE) C LEFT JOIN ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE_CLIENTE "
                         "LEFT JOIN ENTIDADE_ENDERECO A ON A.ID_ENTIDADE = C.ID_ENTIDADE_CLIENTE ORDER BY "
                         "C.ID_ENTIDADE_CLIENTE"),
       &periodo},
      {QStringLiteral("SELECT X.* FROM (SELECT ID_UNIDADE FROM CON_EFD_C170") + filtro +
           QStringLiteral(" GROUP BY ID_UNIDADE) U LEFT JOIN UNIDADES X ON X.ID_Unidade = U.ID_UNIDADE ORDER BY U.ID_UNIDADE"),
       &periodo},
      {QStringLiteral("SELECT * FROM CON_EFD_C100") + filtro + QStringLiteral(" ORDER BY NUMERO_NFe, ID_NOTA_FISCAL_SAIDA"),
       &periodo},
      {QStringLiteral("SELECT I.* FROM CON_EFD_C170 I INNER JOIN CON_EFD_C100 N ON N.ID_NOTA_FISCAL_SAIDA = "
                      "I.ID_NOTA_FISCAL_SAIDA WHERE N.DATA_EMISSAO >= ? AND N.DATA_EMISSAO <= ? AND N.ID_EMPRESA = ? "
                      "ORDER BY N.NUMERO_NFe, N.ID_NOTA_FISCAL_SAIDA, I.ID_NOTA_FISCAL_SAIDA_ITEM"),
       &periodo},
  };
  qint64 valores = 0;
  for (auto _ : state) {
    for (const auto& [sql, params] : consultas) {
      b.percorrer(sql, *params, [&](const ord::Linha& l) {
                    // Counts columns without converting any value to text; the sum grows across
                    // iterations and serves just to give the loop a result.
                    valores += l.colunas();
                    return true;
                  });
    }
  }
  benchmark::DoNotOptimize(valores);
}

// The lines beside the very statements they are made from, replayed bare.
void BM_BlocoC_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  PeriodoGrande p(motor);
  bench::razaoDosComandos(state, "efd", [&] {
    benchmark::DoNotOptimize(MDL_EFD::MONTA_TXT_BLOCO_C(kInicio, kFim, p.empresa).size());
  }, 1.5);
}

// Apply has to supply the engine argument, since each body reads it with range(0).
BENCHMARK(BM_BlocoC_Razao)->Apply(bench::nosDoisMotores);
BENCHMARK(BM_MontaBlocoC5000Notas)->Apply(bench::nosDoisMotores);
BENCHMARK(BM_SelectsDoBlocoC5000Notas)->Apply(bench::nosDoisMotores);

}  // namespace

}  // namespace bench_efd
