// The quote list of 20,000 quotes as the quote screen fills it (client and
// contact names, the live items counted by one grouped read), beside the
// statement it runs read through the engine's C API. SQLite always;
// PostgreSQL too when ORDANIX_TEST_PG names a server.
#include <benchmark/benchmark.h>

#include <QLineEdit>

#include "bench_apoio.h"
#include "mundo_grande.h"
#include "foundation/mdl_globais.h"
#include "sales/form_orcamento.h"
#include "sales/form_orcamento_cabecalho.h"
#include "sales/form_orcamento_lista.h"
#include "support/fabrica.h"

namespace bench_orcamentos {

namespace {

constexpr qint64 kEmpresa = 7;

class BancoOrcamentos : public bench::BancoBench {
 public:
  explicit BancoOrcamentos(ord::Motor motor) : BancoBench(motor, QStringLiteral("orcamentos")) {
    namespace G = MDL_GLOBAIS;
    G::DATA_SISTEMA = QDate(2024, 3, 5);
    G::USUARIO_LOGADO = QStringLiteral("ana");
    G::ID_EMPRESA_LOGADA = kEmpresa;
    // The logged company is a row of its own: every row written for it names it.
    teste::empresasComChaves(ord::CONEXAO_BANCO(), {kEmpresa});
    const int quantos = bench::tamanho(20000, 200);
    auto& b = ord::CONEXAO_BANCO();
    ord::Transacao t(b);
    std::vector<ord::Params> clientes;
    for (int i = 0; i < 500; ++i) clientes.push_back({QStringLiteral("Cliente %1 Ltda").arg(i)});
    b.executarLote(QStringLiteral("INSERT INTO ENTIDADE (RazaoSocial, Tipo_Cliente) VALUES (?, 1)"), clientes);
    const qint64 primeiro = b.escalar(QStringLiteral("SELECT MIN(ID_ENTIDADE) FROM ENTIDADE")).toLongLong();
    std::vector<ord::Params> contatos;
    for (int i = 0; i < 500; ++i) contatos.push_back({primeiro + i, QStringLiteral("Contato %1").arg(i)});
    b.executarLote(QStringLiteral("INSERT INTO ENTIDADE_CONTATO (ID_ENTIDADE, Nome) VALUES (?, ?)"), contatos);
    const qint64 contato = b.escalar(QStringLiteral("SELECT MIN(ID_ENTIDADE_CONTATO) FROM ENTIDADE_CONTATO")).toLongLong();
    std::vector<ord::Params> orcamentos;
    for (int i = 0; i < quantos; ++i) {
      // One in ten without a contact.
      orcamentos.push_back({kEmpresa, primeiro + i % 500, i % 10 == 0 ? 0 : contato + i % 500,
                            QDate(2023, 1, 1).addDays(i % 430), 100.0 + i, QStringLiteral("Em Aberto")});
    }
    b.executarLote(QStringLiteral("INSERT INTO ORCAMENTO (ID_EMPRESA, ID_ENTIDADE, ID_ENTIDADE_CONTATO, "
                                  "DATA_CADASTRO, Valor_Total, Status) VALUES (?, ?, ?, ?, ?, ?)"),
                   orcamentos);
    // Three items a quote.
    b.executar(QStringLiteral("INSERT INTO ORCAMENTO_ITENS (ID_ORCAMENTO, DESCRI_INT_ITEM, Valor_SubTotal) "
                              "SELECT ID_ORCAMENTO, 'Item', 10 FROM ORCAMENTO"));
    b.executar(QStringLiteral("INSERT INTO ORCAMENTO_ITENS (ID_ORCAMENTO, DESCRI_INT_ITEM, Valor_SubTotal) "
                              "SELECT ID_ORCAMENTO, 'Item', 10 FROM ORCAMENTO"));
    b.executar(QStringLiteral("INSERT INTO ORCAMENTO_ITENS (ID_ORCAMENTO, DESCRI_INT_ITEM, Valor_SubTotal, EXCLUIDO) "
                              "SELECT ID_ORCAMENTO, 'Item', 10, 1 FROM ORCAMENTO"));
    t.confirmar();
    if (motor == ord::Motor::PostgreSQL) b.executar(QStringLiteral("ANALYZE"));
  }
};

// The quote screen on every period: the whole list.
void razaoListaOrcamentos(benchmark::State& state, double meta = 0) {
  Form_Orcamento tela;
  tela.Form_Load();
  // Every period: the whole list.
  tela.findChild<QLineEdit*>(QStringLiteral("txt_Data_Inicio"))->clear();
  tela.lista().CARREGA_LISTVIEW_ORCAMENTOS();
  bench::razaoDaLista(state, "lista", tela.cabecalho().orcamentos(),
                      [&] { tela.lista().CARREGA_LISTVIEW_ORCAMENTOS(); }, meta);
  bench::conferirLinhas(state, "lista", tela.cabecalho().orcamentos().linhas());
}

void BM_ListaOrcamentos_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  BancoOrcamentos bb(motor);
  razaoListaOrcamentos(state);
}

// The same on the big world (bench/mundo_grande.h).
void BM_Mundo_ListaOrcamentos_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  bench::MundoGrande mundo(motor, QStringLiteral("orcamentos"));
  razaoListaOrcamentos(state, 1.25);
}
BENCHMARK(BM_Mundo_ListaOrcamentos_Razao)->Apply(bench::nosDoisMotores);

BENCHMARK(BM_ListaOrcamentos_Razao)->Apply(bench::nosDoisMotores);

}  // namespace

}  // namespace bench_orcamentos
