#include "purchasing/mdl_recebimento.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "finance/mdl_parcelas.h"
#include "finance/mdl_titulos.h"
#include "platform/banco.h"
#include "platform/dominio_numero.h"
#include "platform/erro.h"
#include "platform/recusa.h"
#include "platform/referencia.h"
#include "platform/formato.h"
#include "platform/nao_encontrado.h"
#include "stock/mdl_estoque.h"

namespace MDL_RECEBIMENTO {

namespace {

const QString kNotaNaoEncontrada = QStringLiteral("A nota fiscal de entrada %1 não foi encontrada.");

QString paraAtualizar(ord::Banco& b) {
  return b.motor() == ord::Motor::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString();
}

// Whether the warehouse holds a live balance row of the item, the one the posting moves.
bool saldoVivo(ord::Banco& b, qint64 idDeposito, qint64 idItem) {
  return MDL_ESTOQUE::SALDO(b, idDeposito, idItem).has_value();
}

// Writes the values into the titles the condition (one bound key) picks.
void atualizarTitulos(ord::Banco& b, const ord::Valores& valores, const QString& condicao, qint64 chave) {
  QStringList sets;
  ord::Params p;
  for (const auto& [coluna, valor] : valores) {
    sets << coluna + QStringLiteral(" = ?");
    p << valor;
  }
  p << chave;
  b.executar(QStringLiteral("UPDATE C_PAGAR_RECEBER SET %1 WHERE %2").arg(sets.join(QStringLiteral(", ")), condicao), p);
}

struct ItemGravado {
  qint64 idNota = 0;
  qint64 idDeposito = 0;
  qint64 idProduto = 0;
  double quantidade = 0;
  qint64 idPedidoCompraItem = 0;
  bool excluido = false;
};

std::optional<ItemGravado> itemGravado(ord::Banco& b, qint64 idItemNf) {
  const auto l = b.primeira(
      QStringLiteral("SELECT ID_NOTA_FISCAL_ENTRADA, ID_ESTOQUE_DEPOSITO, ID_ITEM, QUANTIDADE, "
                     "ID_PEDIDO_COMPRA_ITEM, EXCLUIDO FROM NOTA_FISCAL_ENTRADA_ITENS "
                     "WHERE ID_NOTA_FISCAL_ENTRADA_ITEM = ?") +
          paraAtualizar(b),
      {idItemNf});
  if (!l) return std::nullopt;
  return ItemGravado{l->inteiro(QStringLiteral("ID_NOTA_FISCAL_ENTRADA")),
                     l->inteiro(QStringLiteral("ID_ESTOQUE_DEPOSITO")), l->inteiro(QStringLiteral("ID_ITEM")),
                     l->numero(QStringLiteral("QUANTIDADE")), l->inteiro(QStringLiteral("ID_PEDIDO_COMPRA_ITEM")),
                     l->inteiro(QStringLiteral("EXCLUIDO")) != 0};
}

// A live item of that invoice, or a refusal naming what is wrong.
ItemGravado itemVivoDaNota(ord::Banco& b, qint64 idNota, qint64 idItemNf) {
  const auto item = itemGravado(b, idItemNf);
  if (!item || item->excluido || item->idNota != idNota) {
    throw ord::Recusa(MSG_ITEM_EXCLUIDO.arg(idItemNf));
  }
  return *item;
}

double reais(const QVariant& centavos) { return static_cast<double>(std::llround(centavos.toDouble())) / 100.0; }

}  // namespace

namespace {

// A receipt's numbers: no amount, weight or count of an invoice is below
// zero; the amounts and totals in cents, the weights as the NF-e states them,
// the quantity at the stock's decimals. The totals are the items' sums.
ord::DominioNumero pesoDaNfEntrada(const char* coluna, const char* rotulo) {
  return {.coluna = QString::fromLatin1(coluna), .rotulo = QString::fromUtf8(rotulo), .inteiros = 12, .casas = 3,
          .arredonda = false};
}
const ord::DominiosDaTabela kDominiosNfEntrada(
    QStringLiteral("NOTA_FISCAL_ENTRADA"),
    {{.coluna = QStringLiteral("QUANT_VOLUME"), .rotulo = QStringLiteral("Qde.Volume"),
      .inteiros = ord::kInteirosQuantidade, .casas = ord::kCasasQuantidade, .arredonda = false},
     pesoDaNfEntrada("PESO_BRUTO", "Peso Bruto"), pesoDaNfEntrada("PESO_LIQUIDO", "Peso Liq"),
     ord::dominioValor(QStringLiteral("TT_VALOR_FRETE"), QStringLiteral("Valor Frete")),
     ord::dominioValor(QStringLiteral("TT_VALOR_SEGURO"), QStringLiteral("Valor Seguro")),
     ord::dominioValor(QStringLiteral("TT_OUTRAS"), QStringLiteral("Valor Outros")),
     ord::dominioValor(QStringLiteral("TT_ISS"), QStringLiteral("Valor ISS")),
     ord::dominioValor(QStringLiteral("TT_INSS"), QStringLiteral("Valor do INSS")),
     ord::dominioValor(QStringLiteral("TT_PIS"), QStringLiteral("Valor PIS/PASEP")),
     ord::dominioValor(QStringLiteral("TT_COFINS"), QStringLiteral("Valor COFINS")),
     ord::dominioValor(QStringLiteral("TT_CSLL"), QStringLiteral("Valor CSLL")),
     ord::dominioValor(QStringLiteral("TT_IR"), QStringLiteral("Valor IR")),
     ord::dominioValor(QStringLiteral("TT_VALOR_PRODUTOS"), QStringLiteral("Total Produtos")),
     ord::dominioValor(QStringLiteral("TT_DESCONTO"), QStringLiteral("Total Desconto")),
     ord::dominioValor(QStringLiteral("TT_VALOR_NOTA"), QStringLiteral("Total NF")),
     ord::dominioValor(QStringLiteral("TT_BC_ICMS"), QStringLiteral("B.C. ICMS")),
     ord::dominioValor(QStringLiteral("TT_VALOR_ICMS"), QStringLiteral("Valor ICMS")),
     ord::dominioValor(QStringLiteral("TT_BC_ICMS_ST"), QStringLiteral("B.C. ICMS ST")),
     ord::dominioValor(QStringLiteral("TT_VALOR_ICMS_ST"), QStringLiteral("Valor ICMS ST")),
     ord::dominioValor(QStringLiteral("TT_VALOR_IPI"), QStringLiteral("Valor IPI")),
     ord::dominioValor(QStringLiteral("TT_VALOR_FATURA"), QStringLiteral("Valor da Fatura")),
     // The invoice's number as the NF-e numbers it, and the volumes' numbering, a whole number.
     ord::dominioInteiro(QStringLiteral("NUMERO_NFe"), QStringLiteral("Nº NF-e"), 9, ord::Sinal::Positivo),
     ord::dominioInteiro(QStringLiteral("NUMERACAO_VOLUME"), QStringLiteral("Nº.Volume"), 9)},
    ord::marcas({"EXCLUIDO"}));
const ord::ReferenciasDaTabela kReferenciasNfEntrada(
    QStringLiteral("NOTA_FISCAL_ENTRADA"),
    {{QStringLiteral("ID_EMPRESA"), QStringLiteral("EMPRESAS")},
     {QStringLiteral("ID_ENTIDADE"), QStringLiteral("ENTIDADE")},
     {QStringLiteral("ID_FORMA_PGTO"), QStringLiteral("FORMA_PGTO")},
     {QStringLiteral("ID_ENTIDADE_TRANSP"), QStringLiteral("ENTIDADE")},
     {QStringLiteral("ID_CFOP_PADRAO"), QStringLiteral("CFOP")},
     {QStringLiteral("ID_TIPO_DOCUMENTO"), QStringLiteral("DOCUMENTO_ELETRONICO")}});
const ord::DominiosDaTabela kDominiosNfEntradaItens(
    QStringLiteral("NOTA_FISCAL_ENTRADA_ITENS"),
    // The receipt's quantity box rounds a fifth decimal to the stock's four
    // and shows what it rounded to, which is what is stored and posted.
    {{.coluna = QStringLiteral("QUANTIDADE"), .rotulo = QStringLiteral("Quantidade"), .sinal = ord::Sinal::Positivo,
      .inteiros = ord::kInteirosQuantidade, .casas = ord::kCasasQuantidade, .arredonda = true,
      .excecao = QStringLiteral("a quinta casa é arredondada e mostrada como gravada")},
     ord::dominioPreco(QStringLiteral("VALOR_UNITARIO"), QStringLiteral("Valor Unitário"), 6),
     ord::dominioValor(QStringLiteral("VALOR_SUBTOTAL"), QStringLiteral("Valor SubTotal Item")),
     ord::dominioValor(QStringLiteral("VALOR_DESCONTO"), QStringLiteral("Valor Desconto")),
     ord::dominioValor(QStringLiteral("BC_ICMS_ST"), QStringLiteral("B.C. ICMS ST")),
     ord::dominioValor(QStringLiteral("VALOR_ICMS_ST"), QStringLiteral("Valor ICMS ST")),
     ord::dominioValor(QStringLiteral("VALOR_ICMS"), QStringLiteral("Valor ICMS")),
     ord::dominioValor(QStringLiteral("VALOR_IPI"), QStringLiteral("Valor IPI")),
     // The rates in percent, refused where they are typed: a rate no invoice
     // holds never reaches the amounts, the totals or the payables made from them.
     ord::dominioAliquota(QStringLiteral("ALIQ_IPI"), QStringLiteral("IPI")),
     ord::dominioAliquota(QStringLiteral("ALIQ_ICMS"), QStringLiteral("ICMS"))},
    ord::marcas({"EXCLUIDO"}));
const ord::ReferenciasDaTabela kReferenciasNfEntradaItens(
    QStringLiteral("NOTA_FISCAL_ENTRADA_ITENS"),
    {{QStringLiteral("ID_NOTA_FISCAL_ENTRADA"), QStringLiteral("NOTA_FISCAL_ENTRADA")},
     {QStringLiteral("ID_CFOP"), QStringLiteral("CFOP")},
     {QStringLiteral("ID_ITEM"), QStringLiteral("ITEM")},
     {QStringLiteral("ID_Unidade"), QStringLiteral("UNIDADES")},
     {QStringLiteral("ID_CCusto"), QStringLiteral("CCUSTO")},
     {QStringLiteral("ID_ESTOQUE_DEPOSITO"), QStringLiteral("ESTOQUE_DEPOSITOS")},
     {QStringLiteral("ID_NCM"), QStringLiteral("NCM")},
     {QStringLiteral("ID_PEDIDO_COMPRA_ITEM"), QStringLiteral("COMPRAS_PEDIDO_ITENS")}});

}  // namespace

const ord::Tabela& TABELA_NOTA() {
  static const ord::Tabela t{.nome = QStringLiteral("NOTA_FISCAL_ENTRADA"),
                             .chave = QStringLiteral("ID_NOTA_FISCAL_ENTRADA"),
                             .estados = {{QStringLiteral("EXCLUIDO"), MSG_NOTA_EXCLUIDA}}};
  return t;
}

namespace {
// A receipt pointed to (by its items, by the payables made from it) is gone
// once deleted; locked as its item writers lock it.
const ord::AlvoDeReferencia kAlvoNfEntrada(ord::vivoDe(TABELA_NOTA()), {}, true);
}  // namespace

const ord::Tabela& TABELA_ITENS() {
  static const ord::Tabela t{.nome = QStringLiteral("NOTA_FISCAL_ENTRADA_ITENS"),
                             .chave = QStringLiteral("ID_NOTA_FISCAL_ENTRADA_ITEM"),
                             .pai = QStringLiteral("ID_NOTA_FISCAL_ENTRADA"),
                             .estados = {{QStringLiteral("EXCLUIDO"), MSG_ITEM_EXCLUIDO}},
                             .documentos = {{QStringLiteral("ID_NOTA_FISCAL_ENTRADA"), ord::vivoDe(TABELA_NOTA())}}};
  return t;
}

double QUANTIDADE_GRAVADA(double quantidade) { return ord::arredondar(quantidade, CASAS_QUANTIDADE); }

MDL_ESTOQUE::Documento DOCUMENTO_ITEM(qint64 idItemNf) { return {.tipo = TABELA_ITENS().nome, .id = idItemNf}; }

ValoresItem CALCULA_VALOR_SUBTOTAL_ITEM(std::optional<double> quantidade, std::optional<double> valorUnitario,
                                        double desconto, std::optional<double> aliqIpi,
                                        std::optional<double> aliqIcms) {
  ValoresItem v;
  // The quantity as the row keeps it, so the amounts are those of the stored quantity.
  if (quantidade && valorUnitario) v.subtotal = ord::arredondar(QUANTIDADE_GRAVADA(*quantidade) * *valorUnitario, 2);
  const double base = v.subtotal - desconto;
  if (aliqIpi) v.ipi = ord::arredondar(base * *aliqIpi / 100.0, 2);
  if (aliqIcms) v.icms = ord::arredondar(base * *aliqIcms / 100.0, 2);
  return v;
}

Totais CALCULA_VALOR_TOTAL_NOTA_FISCAL_ENTRADA(ord::Banco& b, qint64 idNota, double frete, double seguro) {
  Totais t;
  if (idNota == 0) return t;
  // Each item amount in whole cents, as it is stored and shown: the totals
  // are sums of cents, so a total is the sum of its rounded parts.
  const auto l = b.primeira(
      QStringLiteral("SELECT SUM(ORD_CENTAVOS(I.VALOR_SUBTOTAL)), SUM(ORD_CENTAVOS(I.VALOR_ICMS)), "
                     "SUM(ORD_CENTAVOS(I.VALOR_IPI)), SUM(ORD_CENTAVOS(I.VALOR_DESCONTO)), "
                     "SUM(ORD_CENTAVOS(I.BC_ICMS_ST)), SUM(ORD_CENTAVOS(I.VALOR_ICMS_ST)), "
                     "SUM(CASE WHEN C.ID_CFOP IS NOT NULL AND COALESCE(C.Gera_Receita, 1) = 0 "
                     "THEN ORD_CENTAVOS(I.VALOR_SUBTOTAL) ELSE 0 END) "
                     "FROM NOTA_FISCAL_ENTRADA_ITENS I "
                     "LEFT JOIN CFOP C ON C.ID_CFOP = I.ID_CFOP AND C.EXCLUIDO = 0 "
                     "WHERE I.ID_NOTA_FISCAL_ENTRADA = ? AND I.EXCLUIDO = 0"),
      {idNota});
  t.produtos = reais(l->valor(0));
  t.icms = reais(l->valor(1));
  t.ipi = reais(l->valor(2));
  t.desconto = reais(l->valor(3));
  t.baseIcmsSt = reais(l->valor(4));
  t.icmsSt = reais(l->valor(5));
  const double semFatura = reais(l->valor(6));
  t.frete = ord::arredondar(frete, 2);
  t.seguro = ord::arredondar(seguro, 2);
  // Sums of cents stay exact as long as they are added as cents.
  const auto c = [](double v) { return std::llround(v * 100.0); };
  const qint64 nota = c(t.produtos) + c(t.ipi) + c(t.icmsSt) + c(t.frete) + c(t.seguro) - c(t.desconto);
  t.nota = static_cast<double>(nota) / 100.0;
  t.fatura = static_cast<double>(nota - c(semFatura)) / 100.0;
  t.baseIcms = static_cast<double>(c(t.produtos) - c(t.desconto)) / 100.0;

  const int n = b.atualizar(QStringLiteral("NOTA_FISCAL_ENTRADA"), QStringLiteral("ID_NOTA_FISCAL_ENTRADA"), idNota,
                            {{QStringLiteral("TT_BC_ICMS"), t.baseIcms},
                             {QStringLiteral("TT_VALOR_ICMS"), t.icms},
                             {QStringLiteral("TT_VALOR_PRODUTOS"), t.produtos},
                             {QStringLiteral("TT_VALOR_FRETE"), t.frete},
                             {QStringLiteral("TT_VALOR_SEGURO"), t.seguro},
                             {QStringLiteral("TT_DESCONTO"), t.desconto},
                             {QStringLiteral("TT_VALOR_IPI"), t.ipi},
                             {QStringLiteral("TT_VALOR_NOTA"), t.nota},
                             {QStringLiteral("TT_VALOR_FATURA"), t.fatura},
                             {QStringLiteral("TT_BC_ICMS_ST"), t.baseIcmsSt},
                             {QStringLiteral("TT_VALOR_ICMS_ST"), t.icmsSt}});
  if (n == 0) throw ord::Recusa(kNotaNaoEncontrada.arg(idNota));
  return t;
}

bool VERIFICA_NF_ENTRADA_IGUAL(ord::Banco& b, qint64 numero, qint64 idFornecedor) {
  return b
      .escalar(QStringLiteral("SELECT COUNT(*) FROM NOTA_FISCAL_ENTRADA WHERE NUMERO_NFe = ? AND ID_ENTIDADE = ? "
                              "AND EXCLUIDO = 0"),
               {numero, idFornecedor})
      .toLongLong() > 0;
}

void TRAVA_NOTA(ord::Banco& b, qint64 idNota) {
  const QVariant excluido = b.escalar(
      QStringLiteral("SELECT EXCLUIDO FROM NOTA_FISCAL_ENTRADA WHERE ID_NOTA_FISCAL_ENTRADA = ?") + paraAtualizar(b),
      {idNota});
  if (!excluido.isValid()) throw ord::Recusa(kNotaNaoEncontrada.arg(idNota));
  if (excluido.toLongLong() != 0) {
    throw ord::Recusa(MSG_NOTA_EXCLUIDA.arg(idNota));
  }
}

const ord::ColunasLinha<Nota>& COLUNAS_NOTA() {
  static const ord::ColunasLinha<Nota> c{
      {&Nota::idFornecedor, QStringLiteral("ID_ENTIDADE")},
      {&Nota::numero, QStringLiteral("NUMERO_NFe")},
      {&Nota::serie, QStringLiteral("SERIE"), ord::textoOuNulo},
      {&Nota::dataEmissao, QStringLiteral("DATA_EMISSAO")},
      {&Nota::horaEmissao, QStringLiteral("HORA_EMISSAO")},
      {&Nota::dataEntrada, QStringLiteral("DATA_ENTRADA")},
      {&Nota::especieVolume, QStringLiteral("ESPECIE_VOLUME"), ord::textoOuNulo},
      {&Nota::marcaVolume, QStringLiteral("MARCA_VOLUME"), ord::textoOuNulo},
      {&Nota::quantVolume, QStringLiteral("QUANT_VOLUME")},
      {&Nota::numeracaoVolume, QStringLiteral("NUMERACAO_VOLUME")},
      {&Nota::pesoBruto, QStringLiteral("PESO_BRUTO")},
      {&Nota::pesoLiquido, QStringLiteral("PESO_LIQUIDO")},
      {&Nota::idTransportadora, QStringLiteral("ID_ENTIDADE_TRANSP")},
      {&Nota::modalidadeFrete, QStringLiteral("MODALIDADE_FRETE"), ord::textoOuNulo},
      {&Nota::frete, QStringLiteral("TT_VALOR_FRETE"), ord::aoCentavo},
      {&Nota::seguro, QStringLiteral("TT_VALOR_SEGURO"), ord::aoCentavo},
      {&Nota::idFormaPgto, QStringLiteral("ID_FORMA_PGTO")},
      {&Nota::modoPagamento, QStringLiteral("MODO_PAGAMENTO"), ord::textoOuNulo},
      {&Nota::idCfopPadrao, QStringLiteral("ID_CFOP_PADRAO")},
      {&Nota::idTipoDocumento, QStringLiteral("ID_TIPO_DOCUMENTO")},
      {&Nota::chaveNfe, QStringLiteral("CHAVE_NFE"), ord::textoOuNulo},
      {&Nota::outras, QStringLiteral("TT_OUTRAS"), ord::aoCentavo},
      {&Nota::iss, QStringLiteral("TT_ISS"), ord::aoCentavo},
      {&Nota::inss, QStringLiteral("TT_INSS"), ord::aoCentavo},
      {&Nota::pis, QStringLiteral("TT_PIS"), ord::aoCentavo},
      {&Nota::cofins, QStringLiteral("TT_COFINS"), ord::aoCentavo},
      {&Nota::csll, QStringLiteral("TT_CSLL"), ord::aoCentavo},
      {&Nota::ir, QStringLiteral("TT_IR"), ord::aoCentavo}};
  return c;
}

qint64 GRAVAR_NOTA(ord::Banco& b, const Nota& n, const ord::Carimbo& c) {
  std::optional<ord::Transacao> t;
  if (b.profundidadeTransacao() == 0) t.emplace(b);
  if (n.idNota > 0) TRAVA_NOTA(b, n.idNota);
  ord::Valores v = COLUNAS_NOTA().valores(n);
  if (n.idNota == 0) v.emplace_back(QStringLiteral("ID_EMPRESA"), n.idEmpresa);
  const qint64 id = ord::gravarLinha(b, TABELA_NOTA(), n.idNota, std::move(v), c);
  CALCULA_VALOR_TOTAL_NOTA_FISCAL_ENTRADA(b, id, n.frete, n.seguro);
  if (t) t->confirmar();
  return id;
}

void EXIGE_SALDO(ord::Banco& b, qint64 idDeposito, qint64 idItem) {
  if (idDeposito == 0) return;
  MDL_ESTOQUE::SALDO_VIVO(b, idDeposito, idItem);  // refuses as every stock change refuses
}

void ESTORNAR_ESTOQUE_ITEM_DBL_CLICK(ord::Banco& b, qint64 idItemNf) {
  const auto item = itemGravado(b, idItemNf);
  if (!item) throw ord::Recusa(QStringLiteral("O item %1 da nota fiscal de entrada não foi encontrado.").arg(idItemNf));
  if (item->idDeposito == 0) return;
  MDL_ESTOQUE::DEVOLVER_SEM_MOVIMENTO(b, item->idDeposito, item->idProduto, item->quantidade, MDL_ESTOQUE::RETIRA);
}

void PREPARAR_GRAVACAO_ITEM(ord::Banco& b, qint64 idNota, qint64 idItemNf, qint64 idDeposito, qint64 idProduto) {
  TRAVA_NOTA(b, idNota);
  if (idItemNf > 0) itemVivoDaNota(b, idNota, idItemNf);
  EXIGE_SALDO(b, idDeposito, idProduto);
  // The stored quantity leaves its stored warehouse whatever the box now
  // holds: an emptied warehouse box must not strand it there.
  if (idItemNf > 0) ESTORNAR_ESTOQUE_ITEM_DBL_CLICK(b, idItemNf);
}

void LANCAR_ITEM(ord::Banco& b, qint64 idNota, qint64 idItemNf, qint64 idDeposito, qint64 idProduto,
                 double quantidade, double frete, double seguro) {
  MDL_ESTOQUE::ATUALIZA_ESTOQUE_DEPOSITO(b, idDeposito, idProduto, QUANTIDADE_GRAVADA(quantidade),
                                         MDL_ESTOQUE::ADICIONA, DOCUMENTO_ITEM(idItemNf));
  CALCULA_VALOR_TOTAL_NOTA_FISCAL_ENTRADA(b, idNota, frete, seguro);
}

namespace {

// The unit price and the discount as the row keeps them, and the amounts they give.
struct ValoresGravados {
  std::optional<double> unitario;
  double desconto = 0;
  ValoresItem valores;
};

ValoresGravados valoresGravados(const Item& i) {
  ValoresGravados g;
  g.unitario = i.valorUnitario ? std::optional(ord::arredondar(*i.valorUnitario, CASAS_VALOR_UNITARIO)) : std::nullopt;
  g.desconto = ord::arredondar(i.desconto, 2);
  g.valores = CALCULA_VALOR_SUBTOTAL_ITEM(i.quantidade, g.unitario, g.desconto, i.aliqIpi, i.aliqIcms);
  return g;
}

}  // namespace

std::optional<QString> RECUSA_DESCONTO(const Item& item, const QString& rotulo) {
  const ValoresGravados g = valoresGravados(item);
  if (std::llround(g.desconto * 100) <= std::llround(g.valores.subtotal * 100)) return std::nullopt;
  return QStringLiteral("O valor digitado em \"%1\" (%2) passa do valor do item (%3).\n"
                        "O desconto de um item vai no máximo até o seu valor.")
      .arg(rotulo, ord::formatarMoeda(g.desconto), ord::formatarMoeda(g.valores.subtotal));
}

const ord::ColunasLinha<Item>& COLUNAS_ITEM() {
  static const ord::ColunasLinha<Item> c{
      {&Item::idCfop, QStringLiteral("ID_CFOP")},
      {&Item::idProduto, QStringLiteral("ID_ITEM")},
      {&Item::idUnidade, QStringLiteral("ID_Unidade")},
      {&Item::idCCusto, QStringLiteral("ID_CCusto")},
      {&Item::idDeposito, QStringLiteral("ID_ESTOQUE_DEPOSITO")},
      // The quantity as the stock posting carries it.
      {&Item::quantidade, QStringLiteral("QUANTIDADE"),
       [](const std::optional<double>& q) { return q ? QVariant(QUANTIDADE_GRAVADA(*q)) : QVariant(); }},
      {&Item::valorUnitario, QStringLiteral("VALOR_UNITARIO"),
       [](const std::optional<double>& v) {
         return v ? QVariant(ord::arredondar(*v, CASAS_VALOR_UNITARIO)) : QVariant();
       }},
      {&Item::aliqIpi, QStringLiteral("ALIQ_IPI")},
      {&Item::aliqIcms, QStringLiteral("ALIQ_ICMS")},
      {&Item::pedidoFornecedor, QStringLiteral("PED_COMPRA_FORN"), ord::textoOuNulo},
      {&Item::desconto, QStringLiteral("VALOR_DESCONTO"), ord::aoCentavo},
      {&Item::baseIcmsSt, QStringLiteral("BC_ICMS_ST"), ord::aoCentavo},
      {&Item::valorIcmsSt, QStringLiteral("VALOR_ICMS_ST"), ord::aoCentavo},
      {&Item::idNcm, QStringLiteral("ID_NCM")}};
  return c;
}

ord::Valores VALORES_ITEM(const Item& i) {
  ord::Valores v = COLUNAS_ITEM().valores(i);
  // The amounts are those of the values the row keeps.
  const ValoresItem a = valoresGravados(i).valores;
  v.emplace_back(QStringLiteral("VALOR_SUBTOTAL"), a.subtotal);
  v.emplace_back(QStringLiteral("VALOR_ICMS"), a.icms);
  v.emplace_back(QStringLiteral("VALOR_IPI"), a.ipi);
  // The order line an imported item comes from; an edit keeps the stored one.
  if (i.idPedidoCompraItem > 0) v.emplace_back(QStringLiteral("ID_PEDIDO_COMPRA_ITEM"), i.idPedidoCompraItem);
  return v;
}

qint64 GRAVAR_ITEM(ord::Banco& b, const Item& item, const ord::Carimbo& c, double frete, double seguro) {
  return GRAVAR_ITEM(b, item, c, Lote::Nao, frete, seguro);
}

qint64 GRAVAR_ITEM(ord::Banco& b, const Item& item, const ord::Carimbo& c, Lote lote, double frete, double seguro) {
  // The declared numbers first: the discount's rule reads the quantity and
  // the unit price, and would name the discount for a quantity no stock holds.
  // The row's values are made once, for that check and for the write.
  ord::Valores valores = VALORES_ITEM(item);
  ord::verificarDominios(TABELA_ITENS().nome, valores);
  if (const auto recusa = RECUSA_DESCONTO(item)) throw ord::Recusa(*recusa);
  std::optional<ord::Transacao> t;
  if (b.profundidadeTransacao() == 0) t.emplace(b);
  // A new item of a batch: its caller has locked the invoice and checked the
  // balance rows already.
  if (lote == Lote::Nao || item.idItemNf > 0) {
    PREPARAR_GRAVACAO_ITEM(b, item.idNota, item.idItemNf, item.idDeposito, item.idProduto);
  }
  const qint64 id = ord::gravarLinha(b, TABELA_ITENS(), item.idItemNf, std::move(valores), c, item.idNota);
  if (lote == Lote::Nao) {
    LANCAR_ITEM(b, item.idNota, id, item.idDeposito, item.idProduto, item.quantidade.value_or(0), frete, seguro);
  }
  if (t) t->confirmar();
  return id;
}

void EXCLUIR_ITEM(ord::Banco& b, qint64 idNota, qint64 idItemNf, const ord::Carimbo& c, double frete,
                  double seguro) {
  ord::Transacao t(b);
  TRAVA_NOTA(b, idNota);
  const ItemGravado item = itemVivoDaNota(b, idNota, idItemNf);
  ESTORNAR_ESTOQUE_ITEM_DBL_CLICK(b, idItemNf);
  EXTORNANDO_PEDIDO_COMPRA_ITEN_RECEBIDO(b, item.idPedidoCompraItem);
  EXCLUIR_NOTA_FISCAL_ENTRADA_ITEM(b, idItemNf, c);
  CALCULA_VALOR_TOTAL_NOTA_FISCAL_ENTRADA(b, idNota, frete, seguro);
  t.confirmar();
}

void EXTORNANDO_PEDIDO_COMPRA_ITEN_RECEBIDO(ord::Banco& b, qint64 idPedidoCompraItem) {
  if (idPedidoCompraItem <= 0) return;
  b.executar(QStringLiteral("UPDATE COMPRAS_PEDIDO_ITENS SET Recebido = 0 WHERE ID_PEDIDO_COMPRA_ITEM = ?"),
             {idPedidoCompraItem});
}

std::optional<QString> MOTIVO_PARA_NAO_EXCLUIR(ord::Banco& b, qint64 idNota) {
  namespace P = MDL_PARCELAS;
  if (idNota == 0) return std::nullopt;
  P::TRAVA_TITULOS_DOCUMENTO(b, P::Portador::NotaFiscalEntrada, idNota);
  if (P::VERIFICA_TITULOS_DOCUMENTO(b, P::Portador::NotaFiscalEntrada, idNota).vivosBaixados == 0) {
    return std::nullopt;
  }
  const QVariant numero =
      b.escalar(QStringLiteral("SELECT NUMERO_NFe FROM NOTA_FISCAL_ENTRADA WHERE ID_NOTA_FISCAL_ENTRADA = ?"), {idNota});
  return MSG_NOTA_COM_BAIXA.arg(numero.isNull() ? QString::number(idNota) : numero.toString());
}

void EXCLUIR_NOTA(ord::Banco& b, qint64 idNota, const ord::Carimbo& c) {
  ord::Transacao t(b);
  TRAVA_NOTA(b, idNota);
  if (const auto motivo = MOTIVO_PARA_NAO_EXCLUIR(b, idNota)) throw ord::Recusa(*motivo);
  ESTORNAR_ESTOQUE_TODOS_ITENS(b, idNota);
  EXCLUIR_NOTA_FISCAL_ENTRADA(b, idNota, c);
  t.confirmar();
}

void ESTORNAR_ESTOQUE_TODOS_ITENS(ord::Banco& b, qint64 idNota) {
  const auto itens = b.consultar(QStringLiteral("SELECT ID_NOTA_FISCAL_ENTRADA_ITEM, ID_ESTOQUE_DEPOSITO, ID_ITEM, "
                                                "QUANTIDADE, ID_PEDIDO_COMPRA_ITEM FROM NOTA_FISCAL_ENTRADA_ITENS "
                                                "WHERE ID_NOTA_FISCAL_ENTRADA = ? AND EXCLUIDO = 0 "
                                                "ORDER BY ID_NOTA_FISCAL_ENTRADA_ITEM"),
                                 {idNota});
  for (const ord::Linha& l : itens) {
    MDL_ESTOQUE::DEVOLVER_LANCAMENTO(b, l.inteiro(QStringLiteral("ID_ESTOQUE_DEPOSITO")),
                                     l.inteiro(QStringLiteral("ID_ITEM")), l.numero(QStringLiteral("QUANTIDADE")),
                                     MDL_ESTOQUE::RETIRA,
                                     DOCUMENTO_ITEM(l.inteiro(QStringLiteral("ID_NOTA_FISCAL_ENTRADA_ITEM"))));
    EXTORNANDO_PEDIDO_COMPRA_ITEN_RECEBIDO(b, l.inteiro(QStringLiteral("ID_PEDIDO_COMPRA_ITEM")));
  }
}

void EXCLUIR_NOTA_FISCAL_ENTRADA(ord::Banco& b, qint64 idNota, const ord::Carimbo& c) {
  ord::Valores cancelada{{QStringLiteral("CANCELADA"), 1}, {QStringLiteral("EXCLUIDO"), 1}};
  for (auto& v : ord::carimboUltAlt(c)) cancelada.push_back(std::move(v));
  atualizarTitulos(b, cancelada, QStringLiteral("ID_NOTA_FISCAL_ENTRADA = ? AND EXCLUIDO = 0"), idNota);
  ord::excluirLinha(b, TABELA_NOTA(), idNota, c);
}

}  // namespace MDL_RECEBIMENTO

namespace MDL_RECEBIMENTO {

// ---------------------------------------------------------------- payables

MDL_PARCELAS::ResultadoGeracao GERAR_CONTAS_PAGAR(ord::Banco& b, qint64 idNota, qint64 idFornecedorTela,
                                                  qint64 idFormaPgtoTela) {
  namespace P = MDL_PARCELAS;
  ord::Transacao t(b);
  // The header is held while the titles are decided on: a save of it at
  // another workstation waits, so supplier, term and amount are one header's.
  const auto nota = b.primeira(QStringLiteral("SELECT ID_ENTIDADE, ID_FORMA_PGTO FROM NOTA_FISCAL_ENTRADA "
                                              "WHERE ID_NOTA_FISCAL_ENTRADA = ?") +
                                   paraAtualizar(b),
                               {idNota});
  if (!nota) return {P::Geracao::Recusado, P::MSG_SEM_FORMA_PGTO, {}};
  if (nota->inteiro(QStringLiteral("ID_ENTIDADE")) != idFornecedorTela ||
      nota->inteiro(QStringLiteral("ID_FORMA_PGTO")) != idFormaPgtoTela) {
    return {P::Geracao::Recusado, MSG_SALVE_CABECALHO, {}};
  }
  P::ResultadoGeracao r = P::PLANO_DE_PARCELAS(b, P::Portador::NotaFiscalEntrada, idNota);
  t.confirmar();
  return r;
}

std::optional<TitulosDesatualizados> TITULOS_DESATUALIZADOS(ord::Banco& b, qint64 idNota) {
  const auto l = b.primeira(QStringLiteral("SELECT N.TT_VALOR_FATURA, F.Taxa, "
                                           "(SELECT SUM(ORD_CENTAVOS(T.Valor_Inicial)) FROM C_PAGAR_RECEBER T "
                                           "WHERE T.ID_NOTA_FISCAL_ENTRADA = N.ID_NOTA_FISCAL_ENTRADA "
                                           "AND T.C_PAGAR = 1 AND T.EXCLUIDO = 0 AND T.CANCELADA = 0) AS SOMA "
                                           "FROM NOTA_FISCAL_ENTRADA N LEFT JOIN FORMA_PGTO F "
                                           "ON F.ID_FORMA_PGTO = N.ID_FORMA_PGTO WHERE N.ID_NOTA_FISCAL_ENTRADA = ?"),
                            {idNota});
  if (!l) throw ord::NaoEncontrado(kNotaNaoEncontrada.arg(idNota));
  if (l->nulo(QStringLiteral("SOMA"))) return std::nullopt;
  const double fatura = l->numero(QStringLiteral("TT_VALOR_FATURA"));
  const TitulosDesatualizados d{reais(l->valor(QStringLiteral("SOMA"))),
                                ord::arredondar(fatura + fatura * l->numero(QStringLiteral("Taxa")) / 100.0, 2)};
  if (std::llround(d.soma * 100.0) == std::llround(d.total * 100.0)) return std::nullopt;
  return d;
}

void ALTERA_TITULO(ord::Banco& b, qint64 idNota, qint64 idTitulo, const AlteracaoTitulo& a, const ord::Carimbo& c) {
  ord::Transacao t(b);
  const QString colunas = QStringLiteral(
      "SELECT ID_NOTA_FISCAL_ENTRADA, C_PAGAR, Valor, Valor_Desconto, Valor_Acrescimo, Valor_Pago "
      "FROM C_PAGAR_RECEBER WHERE ID_C_PAGAR_RECEBER = ?");
  std::optional<ord::Linha> l = b.primeira(colunas, {idTitulo});
  if (!l || idNota == 0 || l->inteiro(QStringLiteral("ID_NOTA_FISCAL_ENTRADA")) != idNota ||
      l->inteiro(QStringLiteral("C_PAGAR")) == 0) {
    throw ord::Recusa(QStringLiteral("O Título %1 não é desta Nota Fiscal.").arg(idTitulo));
  }
  // The receipt and then the title locked and read again (a receipt deleted
  // or a title cancelled meanwhile refuses), and the amounts read again
  // under the lock: a settlement being written now is waited for and seen.
  ord::exigirLinhaViva(b, MDL_TITULOS::TABELA(), idTitulo);
  l = b.primeira(colunas, {idTitulo});
  ord::Valores v;
  if (a.vencimento) {
    if (!a.vencimento->isValid()) throw ord::Recusa(QStringLiteral("Vencimento inválido."));
    v.emplace_back(QStringLiteral("Data_Vencimento"), *a.vencimento);
  }
  if (a.valor) {
    const double valor = ord::arredondar(*a.valor, 2);
    const double pago = l->numero(QStringLiteral("Valor_Pago"));
    const qint64 baixas = b.escalar(QStringLiteral("SELECT COUNT(*) FROM C_PAGAR_RECEBER_MOV "
                                                   "WHERE ID_C_PAGAR_RECEBER = ?"),
                                    {idTitulo})
                              .toLongLong();
    if ((pago != 0 || baixas > 0) && valor != ord::arredondar(l->numero(QStringLiteral("Valor")), 2)) {
      throw ord::Recusa(QStringLiteral("O Título %1 tem Baixa: o valor não pode ser alterado.").arg(idTitulo));
    }
    if (valor < 0) throw ord::Recusa(QStringLiteral("O valor do Título não pode ser negativo."));
    const double final = ord::arredondar(
        valor - l->numero(QStringLiteral("Valor_Desconto")) + l->numero(QStringLiteral("Valor_Acrescimo")), 2);
    v.emplace_back(QStringLiteral("Valor"), valor);
    v.emplace_back(QStringLiteral("Valor_Final"), final);
    v.emplace_back(QStringLiteral("Valor_Saldo"), ord::arredondar(final - pago, 2));
  }
  ord::atualizarLinha(b, MDL_TITULOS::TABELA(), idTitulo, std::move(v), c);
  t.confirmar();
}

// ---------------------------------------------------------------- purchase-order import

std::vector<LinhaPedido> LINHAS_ABERTAS_PEDIDO(ord::Banco& b, qint64 idPedido) {
  std::vector<LinhaPedido> linhas;
  b.percorrer(QStringLiteral("SELECT ID_PEDIDO_COMPRA_ITEM, ID_ITEM, DESCRI_EXT_ITEM, SubTotal "
                             "FROM CON_COMPRAS_PEDIDO_ITENS WHERE ID_PEDIDO_COMPRA = ? AND Recebido = 0 "
                             "AND EXCLUIDO = 0 ORDER BY ID_PEDIDO_COMPRA_ITEM"),
              {idPedido}, [&linhas](const ord::Linha& l) {
                linhas.push_back({l.inteiro(QStringLiteral("ID_PEDIDO_COMPRA_ITEM")),
                                  l.inteiro(QStringLiteral("ID_ITEM")), l.texto(QStringLiteral("DESCRI_EXT_ITEM")),
                                  l.numero(QStringLiteral("SubTotal"))});
                return true;
              });
  return linhas;
}

std::optional<QString> LINHAS_NAO_IMPORTADAS(const ResultadoImportacao& r) {
  QStringList partes;
  if (r.tomadas > 0) partes << MSG_LINHAS_TOMADAS.arg(r.tomadas);
  if (r.excluidas > 0) partes << MSG_LINHAS_EXCLUIDAS.arg(r.excluidas);
  if (r.semProduto > 0) partes << MSG_LINHAS_SEM_PRODUTO.arg(r.semProduto);
  if (partes.isEmpty()) return std::nullopt;
  return partes.join(QStringLiteral("\r\n"));
}

int ITENS_SEM_DEPOSITO(ord::Banco& b, qint64 idNota) {
  return static_cast<int>(b.escalar(QStringLiteral("SELECT COUNT(*) FROM NOTA_FISCAL_ENTRADA_ITENS "
                                                   "WHERE ID_NOTA_FISCAL_ENTRADA = ? AND EXCLUIDO = 0 "
                                                   "AND COALESCE(ID_ESTOQUE_DEPOSITO, 0) = 0"),
                                    {idNota})
                              .toLongLong());
}

std::optional<QString> AVISO_ITENS_SEM_DEPOSITO(ord::Banco& b, qint64 idNota) {
  const int n = ITENS_SEM_DEPOSITO(b, idNota);
  if (n == 0) return std::nullopt;
  return MSG_ITENS_SEM_DEPOSITO.arg(n);
}

namespace {
// Whether the order line names a product that no longer lives (deleted, or its row gone).
bool produtoExcluido(ord::Banco& b, qint64 idLinha) {
  const auto l = b.primeira(QStringLiteral("SELECT PI.ID_ITEM, I.EXCLUIDO FROM COMPRAS_PEDIDO_ITENS PI "
                                           "LEFT JOIN ITEM I ON I.ID_ITEM = PI.ID_ITEM "
                                           "WHERE PI.ID_PEDIDO_COMPRA_ITEM = ?"),
                            {idLinha});
  if (!l || l->inteiro(QStringLiteral("ID_ITEM")) == 0) return false;
  return l->nulo(QStringLiteral("EXCLUIDO")) || l->inteiro(QStringLiteral("EXCLUIDO")) != 0;
}
}  // namespace

ResultadoImportacao IMPORTAR_LINHAS_PEDIDO(ord::Banco& b, qint64 idNota, const std::vector<qint64>& linhas,
                                           qint64 idCfop, const ord::Carimbo& c, double frete, double seguro) {
  ord::Transacao t(b);
  TRAVA_NOTA(b, idNota);
  // Read in the import's transaction: the warehouse every line is proposed to enter.
  const qint64 padrao = MDL_ESTOQUE::RETORNA_DEPOSITO_PADRAO(b);
  ResultadoImportacao r;
  std::vector<Item> novos;
  std::map<qint64, bool> comSaldo;  // by product: a live balance row in the default warehouse
  for (const qint64 idLinha : linhas) {
    // A line of a product deleted since it was ordered is not received: it
    // stays open in the order, and the clerk is told.
    if (produtoExcluido(b, idLinha)) {
      ++r.semProduto;
      continue;
    }
    // The mark and its check are one statement: of two workstations taking
    // the same line, one changes the row and copies it, the other passes it over.
    if (b.executar(QStringLiteral("UPDATE COMPRAS_PEDIDO_ITENS SET Recebido = 1 "
                                  "WHERE ID_PEDIDO_COMPRA_ITEM = ? AND Recebido = 0 AND EXCLUIDO = 0"),
                   {idLinha}) != 1) {
      // Told apart for the clerk: taken by a receipt, or gone from the order.
      const auto agora = b.primeira(QStringLiteral("SELECT Recebido, EXCLUIDO FROM COMPRAS_PEDIDO_ITENS "
                                                   "WHERE ID_PEDIDO_COMPRA_ITEM = ?"),
                                    {idLinha});
      if (agora && agora->inteiro(QStringLiteral("EXCLUIDO")) == 0 &&
          agora->inteiro(QStringLiteral("Recebido")) != 0) {
        ++r.tomadas;
      } else {
        ++r.excluidas;
      }
      continue;
    }
    const auto l = b.primeira(QStringLiteral("SELECT PI.ID_ITEM, PI.ID_CCusto, PI.Quantidade, PI.Valor_Unitario, "
                                             "PI.IPI, PI.ICMS, I.ID_Unidade, I.ID_ITEM AS ITEM_VIVO "
                                             "FROM COMPRAS_PEDIDO_ITENS PI "
                                             "LEFT JOIN ITEM I ON I.ID_ITEM = PI.ID_ITEM AND I.EXCLUIDO = 0 "
                                             "WHERE PI.ID_PEDIDO_COMPRA_ITEM = ?"),
                              {idLinha});
    if (!l) throw ord::NaoEncontrado(QStringLiteral("A linha %1 do pedido de compra não foi encontrada.").arg(idLinha));
    const auto numero = [&l](const char* coluna) -> std::optional<double> {
      const QString col = QLatin1String(coluna);
      if (l->nulo(col)) return std::nullopt;
      return l->numero(col);
    };
    const std::optional<double> quantidade = numero("Quantidade");
    Item item;
    item.idNota = idNota;
    item.idCfop = idCfop;
    item.idProduto = l->inteiro(QStringLiteral("ID_ITEM"));
    // A product without a unit leaves the column NULL, as the line has none.
    const qint64 unidade = l->inteiro(QStringLiteral("ID_Unidade"));
    item.idUnidade = unidade > 0 ? std::optional<qint64>(unidade) : std::nullopt;
    item.idCCusto = l->inteiro(QStringLiteral("ID_CCusto"));
    item.quantidade = quantidade;
    item.valorUnitario = numero("Valor_Unitario");
    item.aliqIpi = numero("IPI");
    item.aliqIcms = numero("ICMS");
    item.idPedidoCompraItem = idLinha;
    // Only what a save of the item with that warehouse could post: a live
    // product with a quantity and a live balance row there.
    if (padrao > 0 && quantidade && !l->nulo(QStringLiteral("ITEM_VIVO"))) {
      const auto visto = comSaldo.find(item.idProduto);
      const bool tem = visto != comSaldo.end() ? visto->second
                                               : comSaldo.emplace(item.idProduto, saldoVivo(b, padrao, item.idProduto))
                                                     .first->second;
      if (tem) item.idDeposito = padrao;
    }
    if (item.idDeposito == 0) ++r.semDeposito;
    novos.push_back(std::move(item));
  }
  // Every line taken, the balances the items will post to are locked by
  // product: two receipts of one order lock the lines and then the balances
  // in the same order, and never wait on each other crosswise.
  // Each line's row written by the item save, in line order.
  struct Lancamento {
    qint64 produto = 0;
    double quantidade = 0;
    qint64 linha = 0;  // the receipt item the posting is for
  };
  std::vector<Lancamento> lancamentos;
  for (const Item& i : novos) {
    const qint64 id = GRAVAR_ITEM(b, i, c, Lote::Sim);
    if (i.idDeposito > 0) lancamentos.push_back({i.idProduto, QUANTIDADE_GRAVADA(i.quantidade.value_or(0)), id});
    ++r.importadas;
  }
  // The item save's postings, with the quantity each row stores, once every
  // line is taken, by product: two receipts of one order lock the lines and
  // then the balances in the same order, and never wait on each other crosswise.
  std::stable_sort(lancamentos.begin(), lancamentos.end(),
                   [](const Lancamento& x, const Lancamento& y) { return x.produto < y.produto; });
  for (const Lancamento& l : lancamentos) {
    MDL_ESTOQUE::ATUALIZA_ESTOQUE_DEPOSITO(b, padrao, l.produto, l.quantidade, MDL_ESTOQUE::ADICIONA,
                                           DOCUMENTO_ITEM(l.linha));
  }
  CALCULA_VALOR_TOTAL_NOTA_FISCAL_ENTRADA(b, idNota, frete, seguro);
  t.confirmar();
  return r;
}

}  // namespace MDL_RECEBIMENTO
