// The titles of 1,000 invoices of 12 instalments each, one generation per
// invoice in its own transaction (reading the invoice, its payment term, its
// titles and two accounts, then 12 inserts), beside the bare 12 inserts per
// invoice in a transaction on the same engine.
#include <benchmark/benchmark.h>

#include <QTime>

#include <vector>

#include "bench_apoio.h"
#include "finance/mdl_parcelas.h"
#include "foundation/mdl_globais.h"

namespace bench_parcelas {

namespace {

// Compares generating instalment titles through PLANO_DE_PARCELAS with inserting rows of the same
// shape directly. Both benchmarks build the same fixture and walk its list of invoice ids, and
// both report through contarTitulos, so their titles per second can be set side by side. The
// fixture is built once, outside the timed loop, so later rounds work on the same invoices and on
// a table that already holds titles.
constexpr int kDocumentos = 1000;
// Shared by the payment term, the bare inserts and the rate; the three must agree or the
// comparison loses its meaning.
constexpr int kParcelas = 12;

// A company's customer with a mapped account, a payment term of 12 monthly
// instalments and the invoices to generate.
class BancoParcelas : public bench::BancoBench {
 public:
  explicit BancoParcelas(ord::Motor motor) : BancoBench(motor, QStringLiteral("parcelas")) {
    auto& b = ord::CONEXAO_BANCO();
    MDL_GLOBAIS::DATA_SISTEMA = QDate(2024, 3, 5);
    MDL_GLOBAIS::USUARIO_LOGADO = QStringLiteral("bench");
    MDL_GLOBAIS::ID_EMPRESA_LOGADA = 1;
    cliente = b.inserir(QStringLiteral("ENTIDADE"), QStringLiteral("ID_ENTIDADE"),
                        {{QStringLiteral("RazaoSocial"), QStringLiteral("Cliente")}});
    // The company the invoices are of: a row of its own, as the invoice's writer requires.
    const qint64 empresa =
        b.inserir(QStringLiteral("EMPRESAS"), QStringLiteral("ID_EMPRESA"), {{QStringLiteral("ID_ENTIDADE"), 0}});
    // Needs the ids of both the company and the customer, so it follows their inserts.
    bench::mapaContasCliente(b, empresa, cliente);
    const qint64 forma = b.inserir(QStringLiteral("FORMA_PGTO"), QStringLiteral("ID_FORMA_PGTO"),
                                   {{QStringLiteral("Parcelas"), kParcelas},
                                    {QStringLiteral("Taxa"), 1.5},
                                    {QStringLiteral("Fator"), 30},
                                    {QStringLiteral("Incremental"), 30}});
    // One transaction around all the invoices means a single commit for the setup instead of one
    // for each row.
    ord::Transacao t(b);
    // Numbers run from 1 to 1000 and totals from 1000 to 1999, so no two invoices share either.
    for (int i = 0; i < kDocumentos; ++i) {
      notas.push_back(b.inserir(QStringLiteral("NOTA_FISCAL_SAIDA"), QStringLiteral("ID_NOTA_FISCAL_SAIDA"),
                                {{QStringLiteral("ID_EMPRESA"), empresa},
                                 {QStringLiteral("NUMERO_NFe"), i + 1},
                                 {QStringLiteral("DATA_EMISSAO"), QDate(2024, 3, 1)},
                                 {QStringLiteral("DATA_SAIDA"), QDate(2024, 3, 1)},
                                 {QStringLiteral("ID_FORMA_PGTO"), forma},
                                 {QStringLiteral("ID_ENTIDADE_CLIENTE"), cliente},
                                 {QStringLiteral("TT_VALOR_FATURA"), 1000.0 + i}}));
    }
    t.confirmar();
  }

  qint64 cliente = 0;
  // Ids in insertion order, filled by the constructor and only read by the benchmarks.
  std::vector<qint64> notas;
};

void contarTitulos(benchmark::State& state) {
  // Each round makes 1000 * 12 = 12,000 titles, so 5 rounds count 60,000, and kIsRate divides that
  // by the elapsed time. It must be called after the loop, when the number of rounds is final.
  state.counters["titulos/s"] = benchmark::Counter(static_cast<double>(kDocumentos) * kParcelas * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}

void BM_PlanoDeParcelas(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  BancoParcelas bp(motor);
  for (auto _ : state) {
    for (const qint64 nota : bp.notas) {
      // Any state other than Gerado ends the benchmark at once, before the rate is set, so a
      // refused generation cannot pass for a fast one.
      if (MDL_PARCELAS::PLANO_DE_PARCELAS(MDL_PARCELAS::Portador::NotaFiscalSaida, nota).estado !=
          MDL_PARCELAS::Geracao::Gerado) {
        state.SkipWithError("geração recusada");
        return;
      }
    }
  }
  contarTitulos(state);
}

// The least the titles take: the same 12 rows written, in one transaction per invoice.
void BM_InsertsPurosDeTitulos(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  BancoParcelas bp(motor);
  auto& b = ord::CONEXAO_BANCO();
  // Thirty-three columns, bound by position in the loop below; a column added here needs its value
  // at the same place there.
  const QString insert = QStringLiteral(
      "INSERT INTO C_PAGAR_RECEBER (ID_EMPRESA, DATA_ULT_ALT, HORA_ULT_ALT, USUARIO_ULT_ALT, DATA_CADASTRO, "
      "USUARIO_CADASTRO, OBS, EXCLUIDO, CANCELADA, C_PAGAR, C_RECEBER, ID_ENTIDADE, ID_CCusto, ID_BANCO, "
      "ID_NOTA_FISCAL_SAIDA, NotaFiscal, Titulo, Parcela_Atual, Parcelas_Totais, Data_Lancamento, Data_Emissao, "
      "ID_MOEDA, ID_Conta_Contabil, ID_Conta_Contabil_Debito, Valor_Inicial, Valor, Valor_Desconto, "
      "Valor_Acrescimo, Valor_Final, Valor_Saldo, Valor_Pago, Data_Vencimento_Inicial, Data_Vencimento) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  // Read once for the run, unlike the time, which is taken for each row.
  const QDate hoje = QDate::currentDate();
  for (auto _ : state) {
    for (const qint64 nota : bp.notas) {
      // Opened inside the invoice loop to give 1000 commits a round, one for each invoice, rather
      // than one large commit.
      ord::Transacao t(b);
      for (int i = 1; i <= kParcelas; ++i) {
        // Instalments fall 30 days apart, not a calendar month: the first on 31 March 2024, the
        // twelfth 360 days after 1 March, on 24 February 2025.
        const QDate vence = QDate(2024, 3, 1).addDays(30 * i);
        // The title joins the invoice id and the instalment, so invoice 5 and instalment 3 give
        // 5-3. The amount is fixed and does not follow the invoice's total.
        b.executar(insert, {1, MDL_GLOBAIS::DATA_SISTEMA, QTime::currentTime(), MDL_GLOBAIS::USUARIO_LOGADO, hoje,
                            MDL_GLOBAIS::USUARIO_LOGADO, QStringLiteral(""), 0, 0, 0, 1, bp.cliente, 0, 0, nota, nota,
                            QStringLiteral("%1-%2").arg(nota).arg(i), i, kParcelas, hoje, QDate(2024, 3, 1), 1, 7, 7,
                            84.59, 84.59, 0.0, 0.0, 84.59, 84.59, 0.0, vence, vence});
      }
      t.confirmar();
    }
  }
  contarTitulos(state);
}

BENCHMARK(BM_PlanoDeParcelas)->Apply(bench::nosDoisMotores);
BENCHMARK(BM_InsertsPurosDeTitulos)->Apply(bench::nosDoisMotores);

}  // namespace

}  // namespace bench_parcelas
