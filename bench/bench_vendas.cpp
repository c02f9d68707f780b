// Sales screens at size, each beside the bare work of the database:
// - the order list of 50,000 orders as the order screen fills it (names and
//   payment terms joined in the query), beside the statement it runs read
//   through the engine's C API;
// - a price list of 20,000 rows as the list frame shows them, the same way;
// - the fill of a list with 20,000 items, beside 20,000 bare inserts in one
//   transaction.
// SQLite always; PostgreSQL too when ORDANIX_TEST_PG names a server.
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QTreeView>

#include "bench_apoio.h"
#include "mundo_grande.h"
#include "foundation/mdl_globais.h"
#include "sales/form_listaprecos.h"
#include "sales/form_pedidovendas.h"
#include "sales/form_pedidovendas_cabecalho.h"
#include "sales/mdl_lista_preco.h"
#include "support/fabrica.h"

namespace bench_vendas {

namespace {

const int kPedidos = bench::tamanho(50000, 200);
const int kItens = bench::tamanho(20000, 200);
constexpr qint64 kEmpresa = 7;

class BancoVendas : public bench::BancoBench {
 public:
  explicit BancoVendas(ord::Motor motor) : BancoBench(motor, QStringLiteral("vendas")) {
    namespace G = MDL_GLOBAIS;
    G::DATA_SISTEMA = QDate(2024, 3, 5);
    G::USUARIO_LOGADO = QStringLiteral("ana");
    G::ID_EMPRESA_LOGADA = kEmpresa;
    // The logged company is a row of its own: every row written for it names it.
    teste::empresasComChaves(ord::CONEXAO_BANCO(), {kEmpresa});
    auto& b = ord::CONEXAO_BANCO();
    ord::Transacao t(b);
    std::vector<ord::Params> clientes;
    for (int i = 0; i < 500; ++i) {
      clientes.push_back({QStringLiteral("Cliente %1 Ltda").arg(i), QStringLiteral("%1").arg(10000000000000LL + i * 9973LL)});
    }
    b.executarLote(QStringLiteral("INSERT INTO ENTIDADE (RazaoSocial, CNPJ, Tipo_Cliente) VALUES (?, ?, 1)"), clientes);
    const qint64 primeiro = b.escalar(QStringLiteral("SELECT MIN(ID_ENTIDADE) FROM ENTIDADE")).toLongLong();
    const qint64 prazo = b.inserir(QStringLiteral("FORMA_PGTO"), QStringLiteral("ID_FORMA_PGTO"),
                                   {{QStringLiteral("Descricao"), QStringLiteral("30/60 dias")}});
    std::vector<ord::Params> pedidos;
    for (int i = 0; i < kPedidos; ++i) {
      pedidos.push_back({kEmpresa, primeiro + i % 500, prazo, QDate(2023, 1, 1).addDays(i % 430),
                         QStringLiteral("CIF - por conta do Fornecedor"), primeiro + (i * 7) % 500, 100.0 + i});
    }
    b.executarLote(QStringLiteral("INSERT INTO PEDIDO_VENDA (ID_EMPRESA, ID_ENTIDADE, ID_FORMA_PGTO, Data_Pedido, "
                                  "Tipo_Frete, ID_ENTIDADE_TRANSP, Valor_Total_Pedido) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   pedidos);
    std::vector<ord::Params> itens;
    for (int i = 0; i < kItens; ++i) {
      itens.push_back({QStringLiteral("Produto %1").arg(i), QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0'))});
    }
    b.executarLote(QStringLiteral("INSERT INTO ITEM (DESCRI_INT_ITEM, COD_INT_ITEM, ALIQ_IPI, ALIQ_ICMS) "
                                  "VALUES (?, ?, 5, 18)"),
                   itens);
    lista = b.inserir(QStringLiteral("LISTA_PRECO"), QStringLiteral("ID_LISTA_PRECO"),
                      {{QStringLiteral("ID_EMPRESA"), kEmpresa}, {QStringLiteral("Nome_Lista"), QStringLiteral("Geral")}});
    b.executar(QStringLiteral("INSERT INTO LISTA_PRECO_ITENS (ID_LISTA_PRECO, ID_EMPRESA, ID_ITEM, Valor_Unitario, "
                              "OBS) SELECT ?, ?, ID_ITEM, ID_ITEM * 0.5, 'linha' FROM ITEM"),
               {lista, kEmpresa});
    vazia = b.inserir(QStringLiteral("LISTA_PRECO"), QStringLiteral("ID_LISTA_PRECO"),
                      {{QStringLiteral("ID_EMPRESA"), kEmpresa}, {QStringLiteral("Nome_Lista"), QStringLiteral("Vazia")}});
    t.confirmar();
    // The statistics a working database has (autovacuum): without them the
    // planner takes the freshly loaded tables for empty ones.
    if (motor == ord::Motor::PostgreSQL) b.executar(QStringLiteral("ANALYZE"));
  }
  qint64 lista = 0;
  qint64 vazia = 0;
};

void limparLista(qint64 lista) {
  ord::CONEXAO_BANCO().executar(QStringLiteral("DELETE FROM LISTA_PRECO_ITENS WHERE ID_LISTA_PRECO = ?"), {lista});
}

void BM_PreencheLista(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  BancoVendas bb(motor);
  for (auto _ : state) {
    MDL_LISTA_PRECO::INSERIR_TODOS_ITENS_NA_LISTA_DE_PRECO(ord::CONEXAO_BANCO(), bb.vazia, kEmpresa,
                                                         MDL_GLOBAIS::CARIMBO());
    state.PauseTiming();
    limparLista(bb.vazia);
    state.ResumeTiming();
  }
}

// The same rows inserted one by one from the workstation, in one transaction.
void BM_PreencheLista_InsertsNus(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  BancoVendas bb(motor);
  auto& b = ord::CONEXAO_BANCO();
  std::vector<ord::Params> linhas;
  b.percorrer(QStringLiteral("SELECT ID_ITEM, ALIQ_IPI, ALIQ_ICMS FROM ITEM WHERE EXCLUIDO = 0"), {},
              [&](const ord::Linha& l) {
                linhas.push_back({bb.vazia, kEmpresa, l.valor(0), l.valor(1), l.valor(2)});
                return true;
              });
  for (auto _ : state) {
    ord::Transacao t(b);
    b.executarLote(QStringLiteral("INSERT INTO LISTA_PRECO_ITENS (ID_LISTA_PRECO, ID_EMPRESA, ID_ITEM, Aliq_IPI, "
                                  "Aliq_ICMS) VALUES (?, ?, ?, ?, ?)"),
                   linhas);
    t.confirmar();
    state.PauseTiming();
    limparLista(bb.vazia);
    state.ResumeTiming();
  }
}

// Each list beside the statement it runs through the engine's C API,
// interleaved and warm.
// The order screen on every period: the whole list.
void razaoListaPedidos(benchmark::State& state, double meta = 0) {
  Form_PedidoVendas tela;
  tela.Form_Load();
  tela.findChild<QLineEdit*>(QStringLiteral("txt_DataInicial"))->clear();
  tela.cabecalho().CARREGA_LISTVIEW_PEDIDOS();
  bench::razaoDaLista(state, "lista", tela.pedidos(), [&] { tela.cabecalho().CARREGA_LISTVIEW_PEDIDOS(); }, meta);
  bench::conferirLinhas(state, "lista", tela.pedidos().linhas());
}

void BM_ListaPedidos_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  BancoVendas bb(motor);
  razaoListaPedidos(state);
}

// The same on the big world (bench/mundo_grande.h).
void BM_Mundo_ListaPedidos_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  bench::MundoGrande mundo(motor, QStringLiteral("pedidos"));
  razaoListaPedidos(state, 1.25);
}
BENCHMARK(BM_Mundo_ListaPedidos_Razao)->Apply(bench::nosDoisMotores);

void BM_ItensListaPreco_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  BancoVendas bb(motor);
  Form_ListaPrecos tela;
  tela.Form_Load();
  tela.itens().definirPai(bb.lista);
  bench::razaoDaLista(state, "lista", tela.itens(), [&] { tela.itens().definirPai(bb.lista); });
}

BENCHMARK(BM_ListaPedidos_Razao)->Apply(bench::nosDoisMotores);
BENCHMARK(BM_ItensListaPreco_Razao)->Apply(bench::nosDoisMotores);
BENCHMARK(BM_PreencheLista)->Apply(bench::nosDoisMotores);
BENCHMARK(BM_PreencheLista_InsertsNus)->Apply(bench::nosDoisMotores);

}  // namespace

}  // namespace bench_vendas
