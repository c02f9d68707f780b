// The postings a user waits for on the big world, each beside the same
// statements run bare (the inserts, updates and the reads they need, in one
// transaction; the save points our layers open inside it left out): an
// invoice item with its stock, order line and totals; the 12 receivables of
// an invoice; a settlement of a title; an item of a received supplier
// invoice; a 50-item quote made into a sales order. Each case opens its own
// copy of the world; each run of either side is a transaction rolled back,
// so every round finds the same rows. SQLite always; PostgreSQL when
// ORDANIX_TEST_PG names a server.
#include <benchmark/benchmark.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "bench_apoio.h"
#include "mundo_grande.h"
#include "finance/mdl_baixas.h"
#include "finance/mdl_parcelas.h"
#include "foundation/mdl_globais.h"
#include "invoicing/mdl_nf_itens.h"
#include "platform/banco.h"
#include "purchasing/mdl_recebimento.h"
#include "sales/mdl_orcamento_operacoes.h"

namespace bench_lancamentos {

namespace {

namespace G = MDL_GLOBAIS;
namespace NI = MDL_NF_ITENS;

constexpr double kMeta = 1.3;
// Five rounds: the median of five.
const int kRodadas = bench::rodadasOu(5);
constexpr int kParcelas = 12;
const int kItensOrcamento = bench::tamanho(50, 3);

// The postings' rows on a fresh copy of the big world (bench/mundo_grande.h):
// the latest invoice (3 items) with a sales-order line for its first
// product and a 12-instalment payment term, its receivable, the latest goods
// receipt, and a new quote of the road's customer with 50 approved items of
// the world's products.
class Lancamentos {
 public:
  Lancamentos(ord::Motor motor, const char* nome, int escala = 1)
      : mundo_(motor, QString::fromLatin1(nome), escala) {
    auto& b = ord::CONEXAO_BANCO();
    ord::Transacao t(b);
    escrever(b, mundo_.chaves());
    t.confirmar();
  }

  NI::Item item;
  qint64 produto = 0, unidade = 0, deposito = 0, depositoEntrada = 0, cfop = 0, cfopEntrada = 0;
  qint64 linhaPedido = 0, notaSaida = 0, titulo = 0, notaEntrada = 0, orcamento = 0;
  double saldoTitulo = 0;

 private:
  void escrever(ord::Banco& b, const bench::ChavesMundo& k) {
    const ord::Carimbo c = G::CARIMBO();
    const auto chave = [&](const char* sql, const ord::Params& p = {}) {
      return b.escalar(QString::fromLatin1(sql), p).toLongLong();
    };
    notaSaida = k.ultimaNota;
    produto = chave("SELECT ID_ITEM FROM NOTA_FISCAL_SAIDA_ITENS WHERE ID_NOTA_FISCAL_SAIDA = ? "
                    "ORDER BY ID_NOTA_FISCAL_SAIDA_ITEM",
                    {notaSaida});
    const qint64 cliente = chave("SELECT ID_ENTIDADE_CLIENTE FROM NOTA_FISCAL_SAIDA WHERE ID_NOTA_FISCAL_SAIDA = ?",
                                 {notaSaida});
    unidade = k.base.unidade;
    deposito = k.base.deposito1;
    depositoEntrada = k.base.deposito2;
    cfop = k.base.cfop5102;
    cfopEntrada = chave("SELECT MIN(ID_CFOP) FROM CFOP WHERE CFOP = '1102' AND EXCLUIDO = 0");
    const qint64 prazo = b.inserir(QStringLiteral("FORMA_PGTO"), QStringLiteral("ID_FORMA_PGTO"),
                                   {{QStringLiteral("Parcelas"), kParcelas},
                                    {QStringLiteral("Taxa"), 1.5},
                                    {QStringLiteral("Fator"), 30},
                                    {QStringLiteral("Incremental"), 30}});
    b.executar(QStringLiteral("UPDATE NOTA_FISCAL_SAIDA SET ID_FORMA_PGTO = ? WHERE ID_NOTA_FISCAL_SAIDA = ?"),
               {prazo, notaSaida});
    bench::mapaContasCliente(b, k.base.empresa, cliente);
    const qint64 pedido = b.inserir(QStringLiteral("PEDIDO_VENDA"), QStringLiteral("ID_PEDIDO_VENDA"),
                                    {{QStringLiteral("ID_EMPRESA"), k.base.empresa},
                                     {QStringLiteral("ID_ENTIDADE"), cliente}});
    linhaPedido = b.inserir(QStringLiteral("PEDIDO_VENDA_ITENS"), QStringLiteral("ID_PEDIDO_VENDA_ITEM"),
                            {{QStringLiteral("ID_PEDIDO_VENDA"), pedido},
                             {QStringLiteral("NUM_ITEM"), 1},
                             {QStringLiteral("ID_ITEM"), produto},
                             {QStringLiteral("Quantidade"), 1000.0}});
    item = bench::itemNota(notaSaida, produto, cfop, deposito, linhaPedido);
    item.ID_Unidade = unidade;
    item.ID_NCM = k.base.ncm;
    item.ID_PEDIDO_VENDA = pedido;

    const auto receber = b.primeira(QStringLiteral("SELECT ID_C_PAGAR_RECEBER, Valor_Saldo FROM C_PAGAR_RECEBER "
                                                   "WHERE ID_NOTA_FISCAL_SAIDA = ? AND EXCLUIDO = 0"),
                                    {notaSaida});
    if (!receber) throw std::runtime_error("a nota do mundo sem o seu título");
    titulo = receber->inteiro(QStringLiteral("ID_C_PAGAR_RECEBER"));
    saldoTitulo = receber->numero(QStringLiteral("Valor_Saldo"));

    notaEntrada = chave("SELECT MAX(ID_NOTA_FISCAL_ENTRADA) FROM NOTA_FISCAL_ENTRADA WHERE EXCLUIDO = 0");

    orcamento = ord::inserirLinha(b, MDL_ORCAMENTO::TABELA_ORCAMENTO(),
                                  {{QStringLiteral("ID_EMPRESA"), k.base.empresa},
                                   {QStringLiteral("ID_ENTIDADE"), k.base.cliente},
                                   {QStringLiteral("ID_ENTIDADE_END"), k.base.enderecoCliente},
                                   {QStringLiteral("ID_FORMA_PGTO"), k.base.prazo},
                                   {QStringLiteral("Tipo_Frete"), QStringLiteral("CIF")},
                                   {QStringLiteral("Status"), MDL_ORCAMENTO::STATUS_APROVADO}},
                                  c);
    int i = 0;
    for (const auto& l : b.consultar(QStringLiteral("SELECT ID_ITEM, DESCRI_INT_ITEM FROM ITEM WHERE ID_ITEM >= ? "
                                                    "AND EXCLUIDO = 0 ORDER BY ID_ITEM"),
                                     {k.primeiroItem})) {
      if (i == kItensOrcamento) break;
      ord::inserirLinha(b, MDL_ORCAMENTO::TABELA_ORCAMENTO_ITENS(),
                        {{QStringLiteral("ID_ITEM"), l.inteiro(QStringLiteral("ID_ITEM"))},
                         {QStringLiteral("DESCRI_INT_ITEM"), l.texto(QStringLiteral("DESCRI_INT_ITEM"))},
                         {QStringLiteral("ID_Unidade"), unidade},
                         {QStringLiteral("ID_NCM"), k.base.ncm},
                         {QStringLiteral("Quantidade"), 1.0 + i % 7},
                         {QStringLiteral("Valor_Unitario_Original"), 12.5},
                         {QStringLiteral("Valor_Unitario"), 12.5},
                         {QStringLiteral("Valor_SubTotal"), (1.0 + i % 7) * 12.5},
                         {QStringLiteral("ALIQ_ICMS"), 18},
                         {QStringLiteral("Status"), MDL_ORCAMENTO::STATUS_APROVADO},
                         {QStringLiteral("Prazo_Entrega"), i % 3 * 5},
                         {QStringLiteral("PrazoDiasUteis"), i % 2}},
                        c, orcamento);
      ++i;
    }
  }

  bench::MundoGrande mundo_;
};

// Ours in a transaction rolled back, beside the statements it sent, replayed
// bare without the save points (BEGIN ... ROLLBACK stays: the floor's runs
// leave nothing behind either). `nosso` answers whether it did what it
// should; a false answer stops the benchmark with `erro`.
void razaoDoLancamento(benchmark::State& state, const char* nome, const std::function<bool(ord::Banco&)>& nosso,
                       const char* erro) {
  bool falhou = false;
  const auto rodar = [&] {
    ord::Banco& b = ord::CONEXAO_BANCO();
    ord::Transacao t(b);
    if (!nosso(b)) falhou = true;
  };
  std::vector<bench::Comando> comandos = bench::comandosDe(rodar);
  if (falhou) {
    state.SkipWithError(erro);
    return;
  }
  // Beside the statements with their save points too ("<nome>_pontos"):
  // what the save points cost, apart from our layers.
  bench::Piso comPontos(comandos);
  std::erase_if(comandos, [](const bench::Comando& c) {
    return c.sql.startsWith(QLatin1String("SAVEPOINT ")) || c.sql.startsWith(QLatin1String("RELEASE SAVEPOINT "));
  });
  bench::Piso piso(std::move(comandos));
  const std::string n(nome);
  state.counters[n + "_comandos"] = static_cast<double>(piso.comandos());
  bench::razaoPar(state, nome, rodar, [&] { return piso(); }, kMeta, kRodadas);
  state.counters[n + "_pontos_comandos"] = static_cast<double>(comPontos.comandos());
  bench::razaoPar(state, (n + "_pontos").c_str(), rodar, [&] { return comPontos(); }, 0, kRodadas, true);
  if (falhou) state.SkipWithError(erro);
}

// An item saved on the invoice screen: the row with its import declaration
// and addition, the order line delivered, the stock posted, the invoice totalled.
void BM_LancamentoItemNota_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  Lancamentos m(motor, "lanc_item_nota");
  const NI::Declaracao di;
  const NI::Adicao adicao;
  razaoDoLancamento(
      state, "item_nota",
      [&](ord::Banco& b) {
        return NI::GRAVAR_ITEM(b, m.item, &di, &adicao, G::CARIMBO()) > 0;
      },
      "item não gravado");
}
BENCHMARK(BM_LancamentoItemNota_Razao)->Apply(bench::nosDoisMotores);

// The same item saved on the world and on the world ten times over (each
// table's generated rows): the save reads and writes the invoice's own rows
// and its product's stock by their keys, so it should not grow with the
// world. Ours alone on each, one world after the other.
void BM_Mundo_CrescimentoItemNota_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  const NI::Declaracao di;
  const NI::Adicao adicao;
  const auto medir = [&](int escala) {
    Lancamentos m(motor, "cresc_item_nota", escala);
    bool gravou = true;
    const double ms = bench::medianaMs(
        [&] {
          ord::Banco& b = ord::CONEXAO_BANCO();
          ord::Transacao t(b);
          gravou = NI::GRAVAR_ITEM(b, m.item, &di, &adicao, G::CARIMBO()) > 0 && gravou;
        },
        bench::rodadasOu(25));
    if (!gravou) state.SkipWithError("item não gravado");
    return ms;
  };
  for (auto _ : state) {
    const double um = medir(1);
    bench::contarCrescimento(state, "item_nota_10x", medir(10), um, 1);
  }
}
BENCHMARK(BM_Mundo_CrescimentoItemNota_Razao)->Apply(bench::nosDoisMotores);

// The invoice's receivables generated: 12 titles from its payment term.
void BM_LancamentoTitulos_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  Lancamentos m(motor, "lanc_titulos");
  razaoDoLancamento(
      state, "titulos",
      [&](ord::Banco& b) {
        namespace P = MDL_PARCELAS;
        return P::PLANO_DE_PARCELAS(b, P::Portador::NotaFiscalSaida, m.notaSaida).estado == P::Geracao::Gerado;
      },
      "títulos não gerados");
}
BENCHMARK(BM_LancamentoTitulos_Razao)->Apply(bench::nosDoisMotores);

// A settlement typed on the finance screen's frame: the title locked, the
// movement written, the paid total and balance rewritten.
void BM_LancamentoBaixa_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  Lancamentos m(motor, "lanc_baixa");
  razaoDoLancamento(
      state, "baixa",
      [&](ord::Banco& b) {
        namespace B = MDL_BAIXAS;
        B::TRAVA_TITULO(b, m.titulo);
        const double valor = std::round(m.saldoTitulo * 25) / 100;  // a quarter, to the cent
        ord::inserirLinha(b, B::TABELA_MOVIMENTOS(),
                          {{QStringLiteral("Valor_Baixa"), valor}, {QStringLiteral("Data_Baixa"), G::DATA_SISTEMA}},
                          G::CARIMBO(), m.titulo);
        return std::abs(B::REGISTRA_BAIXA(b, m.titulo).saldo - (m.saldoTitulo - valor)) < 0.005;
      },
      "baixa sem o saldo esperado");
}
BENCHMARK(BM_LancamentoBaixa_Razao)->Apply(bench::nosDoisMotores);

// An item of a received supplier invoice saved: the row, its quantity into
// the warehouse with a movement, the invoice totalled.
void BM_LancamentoItemRecebimento_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  Lancamentos m(motor, "lanc_item_recebimento");
  MDL_RECEBIMENTO::Item item{.idNota = m.notaEntrada,
                             .idCfop = m.cfopEntrada,
                             .idProduto = m.produto,
                             .idUnidade = m.unidade,
                             .idDeposito = m.depositoEntrada,
                             .quantidade = 4,
                             .valorUnitario = 7.25,
                             .aliqIpi = 5.0,
                             .aliqIcms = 18.0};
  razaoDoLancamento(
      state, "item_recebimento",
      [&](ord::Banco& b) { return MDL_RECEBIMENTO::GRAVAR_ITEM(b, item, G::CARIMBO()) > 0; }, "item não gravado");
}
BENCHMARK(BM_LancamentoItemRecebimento_Razao)->Apply(bench::nosDoisMotores);

// A quote of 50 approved items made into a sales order: the order, its 50
// lines with their delivery dates, the items and the quote marked, the totals.
void BM_LancamentoOrcamento_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  Lancamentos m(motor, "lanc_conversao");
  razaoDoLancamento(
      state, "conversao",
      [&](ord::Banco& b) {
        namespace O = MDL_ORCAMENTO;
        const auto r = O::MIGRAR_ORCAMENTO_PARA_PEDIDO_VENDA(b, m.orcamento, QStringLiteral("05/01/2026"),
                                                            G::ID_EMPRESA_LOGADA, G::CARIMBO());
        return r.situacao == O::ResultadoConversao::Situacao::Convertido &&
               static_cast<int>(r.itensConvertidos.size()) == kItensOrcamento;
      },
      "orçamento não convertido por inteiro");
}
BENCHMARK(BM_LancamentoOrcamento_Razao)->Apply(bench::nosDoisMotores);

}  // namespace

}  // namespace bench_lancamentos
