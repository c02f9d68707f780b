// The 500th item of an invoice saved as the item save writes it, with its
// import declaration and addition, its order line and stock posting and the
// invoice's totals over its 500 items, beside the bare work of the database:
// the same inserts and updates with the values already bound, and one
// aggregate query of the totals written back to the header. Each run is a
// transaction rolled back, so the three runs of each find the same 499 items.
// SQLite always; PostgreSQL too when ORDANIX_TEST_PG names a server.
#include <benchmark/benchmark.h>

#include <QTime>

#include <vector>

#include "bench_apoio.h"
#include "foundation/mdl_globais.h"
#include "invoicing/mdl_nf_itens.h"

namespace bench_itens_nf {

namespace {

namespace NI = MDL_NF_ITENS;

const int kItensAntes = bench::tamanho(499, 2);

class BancoNota : public bench::BancoBench {
 public:
  explicit BancoNota(ord::Motor motor) : BancoBench(motor, QStringLiteral("itens_nf")) {
    namespace G = MDL_GLOBAIS;
    G::DATA_SISTEMA = QDate(2024, 3, 5);
    G::USUARIO_LOGADO = QStringLiteral("ana");
    auto& b = ord::CONEXAO_BANCO();
    ord::Transacao t(b);
    // The company the order and the invoice are of: a row of its own, as their writers require.
    const qint64 empresa =
        b.inserir(QStringLiteral("EMPRESAS"), QStringLiteral("ID_EMPRESA"), {{QStringLiteral("ID_ENTIDADE"), 0}});
    produto = b.inserir(QStringLiteral("ITEM"), QStringLiteral("ID_ITEM"),
                        {{QStringLiteral("DESCRI_INT_ITEM"), QStringLiteral("Parafuso")}});
    deposito = b.inserir(QStringLiteral("ESTOQUE_DEPOSITOS"), QStringLiteral("ID_ESTOQUE_DEPOSITO"),
                         {{QStringLiteral("Nome_Deposito"), QStringLiteral("Central")}});
    // The catalogue's live 5102 (a code is live once).
    cfop = b.escalar(QStringLiteral("SELECT MIN(ID_CFOP) FROM CFOP WHERE CFOP = '5102' AND EXCLUIDO = 0")).toLongLong();
    const qint64 pedido = b.inserir(QStringLiteral("PEDIDO_VENDA"), QStringLiteral("ID_PEDIDO_VENDA"),
                                    {{QStringLiteral("ID_EMPRESA"), empresa}});
    linha = b.inserir(QStringLiteral("PEDIDO_VENDA_ITENS"), QStringLiteral("ID_PEDIDO_VENDA_ITEM"),
                      {{QStringLiteral("ID_PEDIDO_VENDA"), pedido},
                       {QStringLiteral("NUM_ITEM"), 1},
                       {QStringLiteral("ID_ITEM"), produto},
                       {QStringLiteral("Quantidade"), 1000000.0}});
    nota = b.inserir(QStringLiteral("NOTA_FISCAL_SAIDA"), QStringLiteral("ID_NOTA_FISCAL_SAIDA"),
                     {{QStringLiteral("ID_EMPRESA"), empresa}, {QStringLiteral("NUMERO_NFe"), 1}});
    item = bench::itemNota(nota, produto, cfop, deposito, linha);
    // The items before as the save stores them, without their postings.
    const ord::Carimbo c = G::CARIMBO();
    for (int i = 0; i < kItensAntes; ++i) ord::inserirLinha(b, NI::TABELA_ITENS(), NI::VALORES_ITEM(item), c, nota);
    t.confirmar();
  }

  NI::Item item;
  qint64 produto = 0, deposito = 0, cfop = 0, linha = 0, nota = 0;
};

// One run inside a transaction that is rolled back.
double medir(const std::function<void(ord::Banco&)>& fn) {
  return bench::melhorDeTres([&] {
    ord::Banco& b = ord::CONEXAO_BANCO();
    ord::Transacao t(b);
    fn(b);
  });
}

void piso(ord::Banco& b, const BancoNota& bn);

void BM_ItemNfQuingentesimo(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  BancoNota bn(motor);
  const NI::Declaracao di;
  const NI::Adicao adicao;
  double telaMs = 0;
  double nuaMs = 0;
  for (auto _ : state) {
    telaMs = medir([&](ord::Banco& b) {
      NI::GRAVAR_ITEM(b, bn.item, &di, &adicao, MDL_GLOBAIS::CARIMBO());
    });
    nuaMs = medir([&](ord::Banco& b) { piso(b, bn); });
  }
  bench::contarRazao(state, "item500", telaMs, nuaMs);
}

// The floor: the rows with their values already read, the posting, and
// the totals as one aggregate of the items' stored cents written back to
// the header.
void piso(ord::Banco& b, const BancoNota& bn) {
  const ord::Valores item = NI::VALORES_ITEM(bn.item);
  {
    {
      ord::Valores v = item;
      v.emplace_back(QStringLiteral("ID_NOTA_FISCAL_SAIDA"), bn.nota);
      const qint64 id = b.inserir(QStringLiteral("NOTA_FISCAL_SAIDA_ITENS"), QStringLiteral("ID_NOTA_FISCAL_SAIDA_ITEM"), v);
      for (const char* tabela : {"NOTA_FISCAL_SAIDA_ITENS_DI", "NOTA_FISCAL_SAIDA_ITENS_DI_ADICAO"}) {
        b.executar(QStringLiteral("INSERT INTO %1 (ID_NOTA_FISCAL_SAIDA_ITEM, ID_NOTA_FISCAL_SAIDA) VALUES (?, ?)")
                       .arg(QString::fromLatin1(tabela)),
                   {id, bn.nota});
      }
      b.executar(QStringLiteral("UPDATE PEDIDO_VENDA_ITENS SET Quantidade_Entregue = Quantidade_Entregue + ? "
                                "WHERE ID_PEDIDO_VENDA_ITEM = ?"),
                 {2.0, bn.linha});
      b.executar(QStringLiteral("UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = QUANTIDADE - ? "
                                "WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ?"),
                 {2.0, bn.deposito, bn.produto});
      b.executar(QStringLiteral("INSERT INTO ESTOQUE_MOVIMENTOS (ID_ESTOQUE_DEPOSITO, ID_ITEM, DATA_LANCAMENTO, "
                                "HORA_LANCAMENTO, QUANTIDADE_ORIGINAL, QUANTIDADE_ALTERADA) VALUES (?, ?, ?, ?, ?, ?)"),
                 {bn.deposito, bn.produto, MDL_GLOBAIS::DATA_SISTEMA, QTime::currentTime(), 0.0, -2.0});
      const auto s = b.primeira(
          QStringLiteral("SELECT SUM(TOTAL_CENTAVOS_VALOR_BC_ICMS), SUM(TOTAL_CENTAVOS_VALOR_ICMS), "
                         "SUM(CENTAVOS_VALOR_IPI), SUM(CENTAVOS_VALOR_PIS), SUM(CENTAVOS_VALOR_COFINS), "
                         "SUM(TOTAL_CENTAVOS_VALOR_SUBTOTAL), SUM(CENTAVOS_VALOR_FRETE), SUM(CENTAVOS_VALOR_SEGURO), "
                         "SUM(CENTAVOS_VALOR_DESCONTO), SUM(CENTAVOS_VALOR_OUTRAS), SUM(TOTAL_CENTAVOS_VALOR_TRIB) "
                         "FROM NOTA_FISCAL_SAIDA_ITENS "
                         "WHERE ID_NOTA_FISCAL_SAIDA = ? AND EXCLUIDO = 0"),
          {bn.nota});
      b.executar(QStringLiteral("UPDATE NOTA_FISCAL_SAIDA SET TT_BC_ICMS = ?, TT_VALOR_ICMS = ?, TT_VALOR_IPI = ?, "
                                "TT_VALOR_PIS = ?, TT_VALOR_COFINS = ?, TT_VALOR_PRODUTOS = ?, TT_VALOR_NOTA = ? "
                                "WHERE ID_NOTA_FISCAL_SAIDA = ?"),
                 {s->valor(0), s->valor(1), s->valor(2), s->valor(3), s->valor(4), s->valor(5), s->valor(5),
                  bn.nota});
    }
  }
}

// The item save beside the statements it sends, replayed bare; each run of
// either a transaction rolled back.
void BM_ItemNf_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  BancoNota bn(motor);
  const NI::Declaracao di;
  const NI::Adicao adicao;
  bench::razaoDosComandos(
      state, "item",
      [&] {
        ord::Banco& b = ord::CONEXAO_BANCO();
        ord::Transacao t(b);
        NI::GRAVAR_ITEM(b, bn.item, &di, &adicao, MDL_GLOBAIS::CARIMBO());
      },
      1.5);
}

// The item save beside the least the database must do (the floor above),
// through the engine's C API; each run of either a transaction rolled back.
void BM_ItemNfMinimo_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  BancoNota bn(motor);
  const NI::Declaracao di;
  const NI::Adicao adicao;
  std::vector<bench::Comando> comandos = bench::comandosDe([&] {
    ord::Banco& b = ord::CONEXAO_BANCO();
    ord::Transacao t(b);
    piso(b, bn);
  });
  // Ours keeps its stock posting and its totals prepared on the session:
  // the floor's statements of the same work are kept prepared too.
  for (bench::Comando& c : comandos) {
    for (const char* inicio : {"UPDATE ESTOQUE_DEPOSITOS_PROD", "INSERT INTO ESTOQUE_MOVIMENTOS", "SELECT SUM(",
                               "UPDATE NOTA_FISCAL_SAIDA SET"}) {
      if (c.sql.startsWith(QLatin1String(inicio))) c.preparado = true;
    }
  }
  bench::Piso nua(std::move(comandos));
  bench::razaoPar(
      state, "item",
      [&] {
        ord::Banco& b = ord::CONEXAO_BANCO();
        ord::Transacao t(b);
        NI::GRAVAR_ITEM(b, bn.item, &di, &adicao, MDL_GLOBAIS::CARIMBO());
      },
      [&] { return nua(); }, 1.5);
}

BENCHMARK(BM_ItemNfQuingentesimo)->Apply(bench::nosDoisMotores);
BENCHMARK(BM_ItemNfMinimo_Razao)->Apply(bench::nosDoisMotores);
BENCHMARK(BM_ItemNf_Razao)->Apply(bench::nosDoisMotores);

}  // namespace

}  // namespace bench_itens_nf
