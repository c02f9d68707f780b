// The issued-invoices query with 50,000 invoices of the company: the list as
// the screen fills it, beside the bare query of the same view reading the
// same columns into strings, on each engine. The screen should cost little
// more than the database itself.
#include <benchmark/benchmark.h>

#include <QTreeView>

#include "bench_apoio.h"
#include "foundation/mdl_globais.h"
#include "invoicing/form_consulta_nfe.h"

namespace bench_consulta_nfe {

namespace {

constexpr int kNotas = 50000;
constexpr int kClientes = 500;

// A benchmark database with the company's invoices, each with a customer.
class BancoNotas : public bench::BancoBench {
 public:
  explicit BancoNotas(ord::Motor motor) : BancoBench(motor, QStringLiteral("consulta_nfe")) {
    auto& b = ord::CONEXAO_BANCO();
    const qint64 entidade = b.inserir(QStringLiteral("ENTIDADE"), QStringLiteral("ID_ENTIDADE"),
                                      {{QStringLiteral("RazaoSocial"), QStringLiteral("Ordanix Indústria")}});
    MDL_GLOBAIS::ID_EMPRESA_LOGADA = b.inserir(QStringLiteral("EMPRESAS"), QStringLiteral("ID_EMPRESA"),
                                               {{QStringLiteral("ID_ENTIDADE"), entidade}});
    ord::Transacao t(b);
    std::vector<ord::Params> clientes;
    for (int i = 0; i < kClientes; ++i) {
      clientes.push_back({QStringLiteral("Cliente %1 Comércio de Peças Ltda").arg(i),
                          QStringLiteral("%1").arg(11000000000000LL + i * 9973LL, 14, 10, QLatin1Char('0'))});
    }
    b.executarLote(QStringLiteral("INSERT INTO ENTIDADE (RazaoSocial, CNPJ, Tipo_Cliente) VALUES (?, ?, 1)"), clientes);
    const qint64 primeiro =
        b.escalar(QStringLiteral("SELECT MIN(ID_ENTIDADE) FROM ENTIDADE WHERE Tipo_Cliente = 1")).toLongLong();
    std::vector<ord::Params> notas;
    notas.reserve(kNotas);
    for (int i = 1; i <= kNotas; ++i) {
      notas.push_back({MDL_GLOBAIS::ID_EMPRESA_LOGADA, i, primeiro + i % kClientes, QDate(2024, 1, 1).addDays(i % 300),
                       QStringLiteral("1 - Operação interna"), 1000.0 + i * 0.5, 900.0 + i * 0.25});
    }
    b.executarLote(QStringLiteral("INSERT INTO NOTA_FISCAL_SAIDA (ID_EMPRESA, NUMERO_NFe, ID_ENTIDADE_CLIENTE, "
                                  "DATA_EMISSAO, DESTINO_OPERACAO, TT_VALOR_NOTA, TT_VALOR_FATURA) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   notas);
    t.confirmar();
  }
};

void BM_ConsultaNfe_Lista(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  BancoNotas bb(motor);
  Form_Consulta_NFe tela;
  tela.formLoad();
  for (auto _ : state) tela.CARREGA_LISTVIEW_NOTASEMITIDAS();
  state.counters["linhas"] = tela.lista()->model()->rowCount();
}

// The least the list can cost: the view's rows of the company, highest number
// first, each column read as the text the list shows.
void BM_ConsultaNfe_VisaoPura(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  BancoNotas bb(motor);
  auto& b = ord::CONEXAO_BANCO();
  qint64 linhas = 0;
  for (auto _ : state) {
    QStringList textos;
    linhas = 0;
    b.percorrer(QStringLiteral("SELECT * FROM CON_NF_SAIDA_DASHBOARD WHERE EXCLUIDO = 0 AND ID_EMPRESA = ? "
                               "ORDER BY NUMERO_NFe DESC NULLS LAST, ID_NOTA_FISCAL_SAIDA DESC"),
                {MDL_GLOBAIS::ID_EMPRESA_LOGADA}, [&](const ord::Linha& l) {
                  for (const char* c : {"ID_NOTA_FISCAL_SAIDA", "ID_EMPRESA", "NUMERO_NFe", "DATA_EMISSAO",
                                        "DATA_SAIDA", "RazaoSocial", "CNPJ", "DESTINO_OPERACAO", "Qtde_Itens",
                                        "TT_VALOR_NOTA", "TT_VALOR_FATURA"}) {
                    textos << l.texto(QString::fromLatin1(c));
                  }
                  ++linhas;
                  return true;
                });
    benchmark::DoNotOptimize(textos);
  }
  state.counters["linhas"] = static_cast<double>(linhas);
}

BENCHMARK(BM_ConsultaNfe_Lista)->Apply(bench::nosDoisMotores);
BENCHMARK(BM_ConsultaNfe_VisaoPura)->Apply(bench::nosDoisMotores);

}  // namespace

}  // namespace bench_consulta_nfe
