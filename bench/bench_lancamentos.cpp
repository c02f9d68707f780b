// The postings a user waits for, each beside the same statements run bare
// (the inserts, updates and the reads they need, in one transaction; the save
// points our layers open inside it left out): an invoice item with its stock,
// order line and totals; the 12 receivables of an invoice; a settlement of a
// title; an item of a received supplier invoice; a 50-item quote made into a
// sales order. Each run of either side is a transaction rolled back, so every
// round finds the same rows. SQLite always; PostgreSQL when ORDANIX_TEST_PG
// names a server.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_apoio.h"
#include "finance/mdl_baixas.h"
#include "finance/mdl_parcelas.h"
#include "foundation/mdl_globais.h"
#include "invoicing/mdl_nf_itens.h"
#include "platform/banco.h"
#include "purchasing/mdl_recebimento.h"
#include "sales/mdl_orcamento_operacoes.h"

namespace {

namespace G = MDL_GLOBAIS;
namespace NI = MDL_NF_ITENS;

constexpr double kMeta = 1.3;
constexpr int kRodadas = 5;
constexpr int kParcelas = 12;
const int kItensOrcamento = bench::tamanho(50, 3);

// The documents the postings act on, written into the database of the
// benchmark: a customer with its account-map rows, a supplier, a product in a
// warehouse, a sales order line, an invoice with a 12-instalment payment term
// and three items, one open receivable, a received supplier invoice and a
// quote of 50 approved items.
class Lancamentos : public bench::BancoBench {
 public:
  explicit Lancamentos(ord::Motor motor) : BancoBench(motor, QStringLiteral("lancamentos")) {
    G::DATA_SISTEMA = QDate(2024, 3, 5);
    G::USUARIO_LOGADO = QStringLiteral("bench");
    G::ID_EMPRESA_LOGADA = 1;
    auto& b = ord::CONEXAO_BANCO();
    {
      ord::Transacao t(b);
      escrever(b);
      t.confirmar();
    }
    if (motor == ord::Motor::PostgreSQL) b.executar(QStringLiteral("ANALYZE"));
  }

  NI::Efeitos efeitos() const {
    return {.idNota = notaSaida, .idDeposito = deposito, .idItem = produto, .idPedidoVendaItem = linhaPedido,
            .quantidade = 2};
  }

  NI::IdsItem ids;
  NI::Textos textos;
  qint64 cliente = 0, fornecedor = 0, produto = 0, unidade = 0, deposito = 0, cfop = 0, prazo = 0;
  qint64 linhaPedido = 0, notaSaida = 0, titulo = 0, notaEntrada = 0, orcamento = 0;

 private:
  void escrever(ord::Banco& b) {
    const ord::Carimbo c = G::CARIMBO();
    cliente = b.inserir(QStringLiteral("ENTIDADE"), QStringLiteral("ID_ENTIDADE"),
                        {{QStringLiteral("RazaoSocial"), QStringLiteral("Cliente Exemplo Ltda")},
                         {QStringLiteral("Tipo_Cliente"), 1}});
    bench::mapaContasCliente(b, cliente);
    fornecedor = b.inserir(QStringLiteral("ENTIDADE"), QStringLiteral("ID_ENTIDADE"),
                           {{QStringLiteral("RazaoSocial"), QStringLiteral("Fornecedor Exemplo Ltda")},
                            {QStringLiteral("Tipo_Fornecedor"), 1}});
    unidade = b.inserir(QStringLiteral("UNIDADES"), QStringLiteral("ID_Unidade"),
                        {{QStringLiteral("Unidade"), QStringLiteral("PC")}, {QStringLiteral("Descricao"), QStringLiteral("Peça")}});
    produto = b.inserir(QStringLiteral("ITEM"), QStringLiteral("ID_ITEM"),
                        {{QStringLiteral("DESCRI_INT_ITEM"), QStringLiteral("Parafuso")},
                         {QStringLiteral("ID_Unidade"), unidade}});
    // Created after the product, the warehouse gets its balance row.
    deposito = b.inserir(QStringLiteral("ESTOQUE_DEPOSITOS"), QStringLiteral("ID_ESTOQUE_DEPOSITO"),
                         {{QStringLiteral("Nome_Deposito"), QStringLiteral("Central")}});
    b.executar(QStringLiteral("UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = 1000000 WHERE ID_ESTOQUE_DEPOSITO = ?"),
               {deposito});
    cfop = b.escalar(QStringLiteral("SELECT MIN(ID_CFOP) FROM CFOP WHERE CFOP = '5102' AND EXCLUIDO = 0")).toLongLong();
    prazo = b.inserir(QStringLiteral("FORMA_PGTO"), QStringLiteral("ID_FORMA_PGTO"),
                      {{QStringLiteral("Parcelas"), kParcelas},
                       {QStringLiteral("Taxa"), 1.5},
                       {QStringLiteral("Fator"), 30},
                       {QStringLiteral("Incremental"), 30}});
    const qint64 pedido = b.inserir(QStringLiteral("PEDIDO_VENDA"), QStringLiteral("ID_PEDIDO_VENDA"),
                                    {{QStringLiteral("ID_EMPRESA"), 1}, {QStringLiteral("ID_ENTIDADE"), cliente}});
    linhaPedido = b.inserir(QStringLiteral("PEDIDO_VENDA_ITENS"), QStringLiteral("ID_PEDIDO_VENDA_ITEM"),
                            {{QStringLiteral("ID_PEDIDO_VENDA"), pedido},
                             {QStringLiteral("NUM_ITEM"), 1},
                             {QStringLiteral("ID_ITEM"), produto},
                             {QStringLiteral("Quantidade"), 1000000.0}});
    notaSaida = b.inserir(QStringLiteral("NOTA_FISCAL_SAIDA"), QStringLiteral("ID_NOTA_FISCAL_SAIDA"),
                          {{QStringLiteral("ID_EMPRESA"), 1},
                           {QStringLiteral("NUMERO_NFe"), 1},
                           {QStringLiteral("DATA_EMISSAO"), G::DATA_SISTEMA},
                           {QStringLiteral("DATA_SAIDA"), G::DATA_SISTEMA},
                           {QStringLiteral("ID_FORMA_PGTO"), prazo},
                           {QStringLiteral("ID_ENTIDADE_CLIENTE"), cliente},
                           {QStringLiteral("TT_VALOR_FATURA"), 1215.0}});
    ids.ID_ITEM = produto;
    ids.ID_CFOP = cfop;
    ids.ID_CRT = 3;
    ids.ID_Unidade = unidade;
    ids.ID_ESTOQUE_DEPOSITO = deposito;
    ids.ID_PEDIDO_VENDA = pedido;
    ids.ID_PEDIDO_VENDA_ITEM = linhaPedido;
    textos = bench::textosItemNota();
    // The invoice's three items already there, as a world's invoices have them.
    for (int i = 0; i < 3; ++i) ord::inserirLinha(b, NI::TABELA_ITENS(), NI::valoresItem(textos, ids), c, notaSaida);

    titulo = b.inserir(QStringLiteral("C_PAGAR_RECEBER"), QStringLiteral("ID_C_PAGAR_RECEBER"),
                       {{QStringLiteral("ID_EMPRESA"), 1},
                        {QStringLiteral("ID_ENTIDADE"), cliente},
                        {QStringLiteral("C_RECEBER"), 1},
                        {QStringLiteral("Titulo"), QStringLiteral("900-1")},
                        {QStringLiteral("Valor_Inicial"), 500.0},
                        {QStringLiteral("Valor"), 500.0},
                        {QStringLiteral("Valor_Final"), 500.0},
                        {QStringLiteral("Valor_Saldo"), 500.0},
                        {QStringLiteral("Data_Vencimento_Inicial"), QDate(2024, 4, 5)},
                        {QStringLiteral("Data_Vencimento"), QDate(2024, 4, 5)}});

    notaEntrada = b.inserir(QStringLiteral("NOTA_FISCAL_ENTRADA"), QStringLiteral("ID_NOTA_FISCAL_ENTRADA"),
                            {{QStringLiteral("ID_EMPRESA"), 1},
                             {QStringLiteral("ID_ENTIDADE"), fornecedor},
                             {QStringLiteral("NUMERO_NFe"), 77},
                             {QStringLiteral("DATA_EMISSAO"), G::DATA_SISTEMA}});

    orcamento = ord::inserirLinha(b, MDL_ORCAMENTO::TABELA_ORCAMENTO(),
                                  {{QStringLiteral("ID_EMPRESA"), 1},
                                   {QStringLiteral("ID_ENTIDADE"), cliente},
                                   {QStringLiteral("ID_FORMA_PGTO"), prazo},
                                   {QStringLiteral("Tipo_Frete"), QStringLiteral("CIF")},
                                   {QStringLiteral("Status"), MDL_ORCAMENTO::STATUS_APROVADO}},
                                  c);
    for (int i = 0; i < kItensOrcamento; ++i) {
      ord::inserirLinha(b, MDL_ORCAMENTO::TABELA_ORCAMENTO_ITENS(),
                        {{QStringLiteral("ID_ITEM"), produto},
                         {QStringLiteral("DESCRI_INT_ITEM"), QStringLiteral("Parafuso %1").arg(i)},
                         {QStringLiteral("ID_Unidade"), unidade},
                         {QStringLiteral("Quantidade"), 1.0 + i % 7},
                         {QStringLiteral("Valor_Unitario_Original"), 12.5},
                         {QStringLiteral("Valor_Unitario"), 12.5},
                         {QStringLiteral("Valor_SubTotal"), (1.0 + i % 7) * 12.5},
                         {QStringLiteral("ALIQ_ICMS"), 18},
                         {QStringLiteral("Status"), MDL_ORCAMENTO::STATUS_APROVADO},
                         {QStringLiteral("Prazo_Entrega"), i % 3 * 5},
                         {QStringLiteral("PrazoDiasUteis"), i % 2}},
                        c, orcamento);
    }
  }
};

// Ours in a transaction rolled back, beside the statements it sent, replayed
// bare without the save points (BEGIN ... ROLLBACK stays: the floor's runs
// leave nothing behind either). `certo` checks what ours did; false stops
// the benchmark with `erro`.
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
  std::erase_if(comandos, [](const bench::Comando& c) {
    return c.sql.startsWith(QLatin1String("SAVEPOINT ")) || c.sql.startsWith(QLatin1String("RELEASE SAVEPOINT "));
  });
  bench::Piso piso(std::move(comandos));
  state.counters[std::string(nome) + "_comandos"] = static_cast<double>(piso.comandos());
  bench::razaoPar(state, nome, rodar, [&] { return piso(); }, kMeta, kRodadas);
  if (falhou) state.SkipWithError(erro);
}

// An item saved on the invoice screen: the row with its import declaration
// and addition, the order line delivered, the stock posted, the invoice totalled.
void BM_LancamentoItemNota_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  Lancamentos m(motor);
  const NI::Textos vazio;
  const ord::Valores di = NI::valores(NI::COLUNAS_DI(), vazio, m.ids);
  const ord::Valores adicao = NI::valores(NI::COLUNAS_DI_ADICAO(), vazio, m.ids);
  razaoDoLancamento(
      state, "item_nota",
      [&](ord::Banco& b) {
        return NI::GRAVAR_ITEM(b, m.efeitos(), 0, NI::valoresItem(m.textos, m.ids), &di, &adicao, G::CARIMBO()) > 0;
      },
      "item não gravado");
}
BENCHMARK(BM_LancamentoItemNota_Razao)->Apply(bench::nosDoisMotores);

// The invoice's receivables generated: 12 titles from its payment term.
void BM_LancamentoTitulos_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  Lancamentos m(motor);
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
  Lancamentos m(motor);
  razaoDoLancamento(
      state, "baixa",
      [&](ord::Banco& b) {
        namespace B = MDL_BAIXAS;
        B::TRAVA_TITULO(b, m.titulo);
        ord::inserirLinha(b, B::TABELA_MOVIMENTOS(),
                          {{QStringLiteral("Valor_Baixa"), 120.0}, {QStringLiteral("Data_Baixa"), G::DATA_SISTEMA}},
                          G::CARIMBO(), m.titulo);
        return B::REGISTRA_BAIXA(b, m.titulo).saldo == 380.0;
      },
      "baixa sem o saldo esperado");
}
BENCHMARK(BM_LancamentoBaixa_Razao)->Apply(bench::nosDoisMotores);

// An item of a received supplier invoice saved: the row, its quantity into
// the warehouse with a movement, the invoice totalled.
void BM_LancamentoItemRecebimento_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  Lancamentos m(motor);
  MDL_RECEBIMENTO::Item item{.idNota = m.notaEntrada,
                             .idCfop = m.cfop,
                             .idProduto = m.produto,
                             .idUnidade = m.unidade,
                             .idDeposito = m.deposito,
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
  Lancamentos m(motor);
  razaoDoLancamento(
      state, "conversao",
      [&](ord::Banco& b) {
        namespace O = MDL_ORCAMENTO;
        const auto r = O::MIGRAR_ORCAMENTO_PARA_PEDIDO_VENDA(b, m.orcamento, QStringLiteral("05/03/2024"), 1,
                                                            G::CARIMBO());
        return r.situacao == O::ResultadoConversao::Situacao::Convertido &&
               static_cast<int>(r.itensConvertidos.size()) == kItensOrcamento;
      },
      "orçamento não convertido por inteiro");
}
BENCHMARK(BM_LancamentoOrcamento_Razao)->Apply(bench::nosDoisMotores);

}  // namespace
