// A received supplier invoice of 1,000 items, each into one warehouse:
// opened from the goods-receipt list (header, item list by one join) and
// deleted (each item's quantity back out with a movement, the header marked);
// a 1,000-line purchase order taken into a receipt; the stock view of
// 100,000 items. Each beside the very statements it sends, replayed bare.
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <algorithm>
#include <vector>

#include "bench_apoio.h"
#include "mundo_grande.h"
#include "foundation/mdl_globais.h"
#include "platform/banco.h"
#include "purchasing/form_estoque.h"
#include "purchasing/form_recebimentomaterial.h"
#include "purchasing/form_recebimentomaterial_cabecalho.h"
#include "purchasing/mdl_recebimento.h"

namespace bench_recebimento {

namespace {

class BancoRecebimento : public bench::BancoBench {
 public:
  BancoRecebimento(ord::Motor motor, int notas, int itens) : BancoBench(motor, QStringLiteral("recebimento")) {
    MDL_GLOBAIS::DATA_SISTEMA = QDate::currentDate();
    MDL_GLOBAIS::USUARIO_LOGADO = QStringLiteral("bench");
    auto& b = ord::CONEXAO_BANCO();
    ord::Transacao t(b);
    // The company the invoices and orders are of: a row of its own, as their writers require.
    empresa = b.inserir(QStringLiteral("EMPRESAS"), QStringLiteral("ID_EMPRESA"), {{QStringLiteral("ID_ENTIDADE"), 0}});
    MDL_GLOBAIS::ID_EMPRESA_LOGADA = empresa;
    const qint64 fornecedor = b.inserir(QStringLiteral("ENTIDADE"), QStringLiteral("ID_ENTIDADE"),
                                        {{QStringLiteral("RazaoSocial"), QStringLiteral("Fornecedor Ltda")},
                                         {QStringLiteral("Tipo_Fornecedor"), 1}});
    const qint64 deposito = b.inserir(QStringLiteral("ESTOQUE_DEPOSITOS"), QStringLiteral("ID_ESTOQUE_DEPOSITO"),
                                      {{QStringLiteral("Nome_Deposito"), QStringLiteral("Central")}});
    // One product a line, as a real receipt has (at least twenty): the item
    // list joins their descriptions, and each line posts to a stock row of
    // its own. Twenty products shared by a thousand lines would have each
    // stock row updated fifty times in one delete, a table of twenty rows
    // swelling with their old versions, and the plan PostgreSQL keeps for
    // the posting made while the table was still one page.
    std::vector<qint64> produtos;
    for (int i = 0; i < std::max(20, itens); ++i) {
      produtos.push_back(b.inserir(QStringLiteral("ITEM"), QStringLiteral("ID_ITEM"),
                                   {{QStringLiteral("DESCRI_EXT_ITEM"), QStringLiteral("Produto %1").arg(i)}}));
    }
    std::vector<ord::Params> lotes;
    for (int n = 0; n < notas; ++n) {
      ids.push_back(b.inserir(QStringLiteral("NOTA_FISCAL_ENTRADA"), QStringLiteral("ID_NOTA_FISCAL_ENTRADA"),
                              {{QStringLiteral("ID_EMPRESA"), empresa},
                               {QStringLiteral("ID_ENTIDADE"), fornecedor},
                               {QStringLiteral("NUMERO_NFe"), n + 1},
                               {QStringLiteral("DATA_EMISSAO"), MDL_GLOBAIS::DATA_SISTEMA}}));
      for (int i = 0; i < itens; ++i) {
        lotes.push_back({ids.back(), produtos[static_cast<size_t>(i) % produtos.size()], deposito, 2.0 + i % 3, 1.25,
                         (2.0 + i % 3) * 1.25});
      }
    }
    b.executarLote(QStringLiteral("INSERT INTO NOTA_FISCAL_ENTRADA_ITENS (ID_NOTA_FISCAL_ENTRADA, ID_ITEM, "
                                  "ID_ESTOQUE_DEPOSITO, QUANTIDADE, VALOR_UNITARIO, VALOR_SUBTOTAL) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   lotes);
    b.executar(QStringLiteral("UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = 1000000"));
    t.confirmar();
    if (motor == ord::Motor::PostgreSQL) b.executar(QStringLiteral("ANALYZE"));
  }
  std::vector<qint64> ids;
  qint64 empresa = 0;
};

// Opening an invoice from the list: its header into the boxes, its items listed.
void BM_AbrirRecebimento_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  BancoRecebimento banco(motor, 1, bench::tamanho(1000, 3));
  Form_RecebimentoMaterial tela;
  tela.Form_Load();
  tela.findChild<QLineEdit*>(QStringLiteral("txt_Data_Inicio"))->clear();
  tela.cabecalho().CARREGA_LISTVIEW_NOTA_FISCAL_ENTRADA();
  const qint64 id = banco.ids.front();
  bench::razaoDosComandos(state, "abrir", [&] {
    tela.notas().selecionar(id);
    tela.cabecalho().lstv_NFeRecebimento_DblClick();
  }, 1.5);
}
BENCHMARK(BM_AbrirRecebimento_Razao)->Apply(bench::nosDoisMotores);

// Deleting an invoice: one invoice per run (the recording, each warm-up run
// and each round take the next one).
void BM_ExcluirRecebimento_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  const int rodadas = bench::rodadasPadrao();
  BancoRecebimento banco(motor, bench::execucoesDosComandos(rodadas), bench::tamanho(1000, 3));
  auto& b = ord::CONEXAO_BANCO();
  std::size_t proxima = 0;
  bench::razaoDosComandos(state, "excluir", [&] {
    MDL_RECEBIMENTO::EXCLUIR_NOTA(b, banco.ids.at(proxima++), MDL_GLOBAIS::CARIMBO());
  }, 1.5, rodadas);
}
BENCHMARK(BM_ExcluirRecebimento_Razao)->Apply(bench::nosDoisMotores);

// A purchase order of 1,000 open lines taken whole into a saved receipt: each
// line claimed, copied as an item, then the totals. One order per run (the
// recording, each warm-up run and each round take the next one).
void BM_ImportarPedidoRecebimento_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  const int rodadas = bench::rodadasPadrao();
  const int linhas = bench::tamanho(1000, 3);
  BancoRecebimento banco(motor, 1, 0);
  auto& b = ord::CONEXAO_BANCO();
  std::vector<std::vector<qint64>> pedidos;
  {
    ord::Transacao t(b);
    const qint64 produto = b.escalar(QStringLiteral("SELECT MIN(ID_ITEM) FROM ITEM")).toLongLong();
    for (int p = 0; p < bench::execucoesDosComandos(rodadas); ++p) {
      const qint64 pedido = b.inserir(QStringLiteral("COMPRAS_PEDIDO"), QStringLiteral("ID_PEDIDO_COMPRA"),
                                      {{QStringLiteral("ID_EMPRESA"), banco.empresa}});
      std::vector<ord::Params> lote;
      for (int i = 0; i < linhas; ++i) lote.push_back({pedido, i + 1, banco.empresa, produto, 2.0 + i % 3, 1.25});
      b.executarLote(QStringLiteral("INSERT INTO COMPRAS_PEDIDO_ITENS (ID_PEDIDO_COMPRA, NUM_ITEM, ID_EMPRESA, "
                                    "ID_ITEM, Quantidade, Valor_Unitario) VALUES (?, ?, ?, ?, ?, ?)"),
                     lote);
      std::vector<qint64> ids;
      for (const auto& l : b.consultar(QStringLiteral("SELECT ID_PEDIDO_COMPRA_ITEM FROM COMPRAS_PEDIDO_ITENS "
                                                      "WHERE ID_PEDIDO_COMPRA = ? ORDER BY NUM_ITEM"),
                                       {pedido})) {
        ids.push_back(l.inteiro(QStringLiteral("ID_PEDIDO_COMPRA_ITEM")));
      }
      pedidos.push_back(std::move(ids));
    }
    t.confirmar();
  }
  if (motor == ord::Motor::PostgreSQL) b.executar(QStringLiteral("ANALYZE"));
  const qint64 nota = banco.ids.front();
  std::size_t proximo = 0;
  bench::razaoDosComandos(state, "importar", [&] {
    ord::Transacao t(b);
    MDL_RECEBIMENTO::IMPORTAR_LINHAS_PEDIDO(b, nota, pedidos.at(proximo++), 0, MDL_GLOBAIS::CARIMBO());
    t.confirmar();
  }, 1.5, rodadas);
}
BENCHMARK(BM_ImportarPedidoRecebimento_Razao)->Apply(bench::nosDoisMotores);

// The stock view with its count box empty: every live item listed.
void razaoListaEstoque(benchmark::State& state, double meta = 0) {
  Form_Estoque tela;
  tela.Form_Load();
  tela.findChild<QLineEdit*>(QStringLiteral("txt_QtdeListV"))->clear();
  bench::razaoDaLista(state, "lista", tela.itens(), [&] { tela.CARREGA_LISTVIEW_PROD_DEST(); }, meta);
  bench::conferirLinhas(state, "lista", tela.itens().linhas());
}

// The stock view of 100,000 items.
void BM_ListaEstoque_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  bench::BancoBench banco(motor, QStringLiteral("estoque"));
  MDL_GLOBAIS::USUARIO_LOGADO = QStringLiteral("bench");
  MDL_GLOBAIS::ID_EMPRESA_LOGADA = 1;
  auto& b = ord::CONEXAO_BANCO();
  {
    ord::Transacao t(b);
    std::vector<ord::Params> lote;
    const int itens = bench::tamanho(100000, 50);
    for (int i = 0; i < itens; ++i) {
      lote.push_back({QStringLiteral("Item %1 aço").arg(i * 7919 % itens, 6, 10, QLatin1Char('0')),
                      QStringLiteral("I%1").arg(i), 10.0 + i % 50, i % 3});
    }
    b.executarLote(QStringLiteral("INSERT INTO ITEM (DESCRI_EXT_ITEM, COD_INT_ITEM, Estoque_Atual, "
                                  "Estoque_Reservado) VALUES (?, ?, ?, ?)"),
                   lote);
    t.confirmar();
  }
  if (motor == ord::Motor::PostgreSQL) b.executar(QStringLiteral("ANALYZE"));
  razaoListaEstoque(state);
}
BENCHMARK(BM_ListaEstoque_Razao)->Apply(bench::nosDoisMotores);

// The stock view and the goods-receipt list (every period) on the big world
// (bench/mundo_grande.h).
void BM_Mundo_ListaEstoque_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  bench::MundoGrande mundo(motor, QStringLiteral("estoque_m"));
  razaoListaEstoque(state, 1.25);
}
BENCHMARK(BM_Mundo_ListaEstoque_Razao)->Apply(bench::nosDoisMotores);

void BM_Mundo_ListaRecebimentos_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  bench::MundoGrande mundo(motor, QStringLiteral("recebimentos"));
  Form_RecebimentoMaterial tela;
  tela.Form_Load();
  tela.findChild<QLineEdit*>(QStringLiteral("txt_Data_Inicio"))->clear();
  tela.cabecalho().CARREGA_LISTVIEW_NOTA_FISCAL_ENTRADA();
  bench::razaoDaLista(
      state, "lista", tela.notas(), [&] { tela.cabecalho().CARREGA_LISTVIEW_NOTA_FISCAL_ENTRADA(); }, 1.25);
  bench::conferirLinhas(state, "lista", tela.notas().linhas());
}
BENCHMARK(BM_Mundo_ListaRecebimentos_Razao)->Apply(bench::nosDoisMotores);

}  // namespace

}  // namespace bench_recebimento
