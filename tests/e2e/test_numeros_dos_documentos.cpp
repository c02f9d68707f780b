// A number no document can hold is refused by the module's writer, whoever
// calls it: each document's writer as its screen calls it, and the shared row
// writer a register, an import or a generation goes through. A negative
// amount or quantity, a number of 20 digits, more decimals than the column
// keeps: a refusal naming the number's box, never a database error or an
// overflow of the cents, and every row of the database as before. The same
// writer takes the largest number the column holds.
#include <gtest/gtest.h>

#include <QString>

#include <cmath>
#include <functional>

#include "finance/mdl_titulos.h"
#include "invoicing/mdl_nf_itens.h"
#include "invoicing/mdl_nf_saida.h"
#include "platform/banco.h"
#include "platform/dominio_numero.h"
#include "platform/erro.h"
#include "platform/formato.h"
#include "platform/gravacao.h"
#include "platform/recusa.h"
#include "purchasing/mdl_pedidos_compra.h"
#include "purchasing/mdl_recebimento.h"
#include "sales/mdl_orcamento.h"
#include "sales/mdl_orcamento_operacoes.h"
#include "sales/mdl_pedido_venda.h"
#include "sales/mdl_vales.h"
#include "stock/mdl_estoque.h"
#include "support/banco_teste.h"
#include "support/copia_banco.h"
#include "support/auditoria/regras.h"
#include "support/mundo.h"

namespace teste::numeros_dos_documentos {

namespace {

// One fixed stamp goes to the stamped writes here, so the date, time and user saved with a row
// come from the test and not from the clock or the session.
const ord::Carimbo kCarimboNumeros{QDate(2024, 3, 5), QTime(10, 0, 0), QStringLiteral("ana")};

// Fetches the program's connection on each call instead of keeping a copy, so the helpers and the
// cases work on the connection in force when they run, whichever engine the test is on.
ord::Banco& banco() { return ord::CONEXAO_BANCO(); }

// Already past the largest signed 64-bit integer (about 9.22 * 10^18) before being multiplied by
// 100, so turning it into whole cents cannot work. It must be refused before any such conversion.
constexpr double k20Digitos = 12345678901234567890.0;
// In cents this is 999999999999999, well under 2^53, so a double still holds every cent of this
// size as an exact whole number.
constexpr double kMaiorValor = 9999999999999.99;  // 13 integer digits, cents

// The expected texts come from the program's own message functions, so a case checks which rule
// refused and which box it named, and a change of wording needs no edit here. The labels hold
// accents, hence fromUtf8.
QString negativo(const char* rotulo) { return ord::mensagemNegativo(QString::fromUtf8(rotulo)); }
// The limit shown in the message is read from the amount domain itself. The two empty arguments do
// not matter because only maximo() is used, so a change to the domain's limit carries into the
// expected text.
QString acimaDoValor(const char* rotulo) {
  return ord::mensagemAcimaDoMaximo(QString::fromUtf8(rotulo), ord::dominioValor({}, {}).maximo(), ord::kCasasValor);
}
// Does for quantities what acimaDoValor does for amounts, with the quantity domain's maximum and
// number of decimals. A case that picks the wrong one of the two fails on the limit printed in the
// message.
QString acimaDaQuantidade(const char* rotulo) {
  return ord::mensagemAcimaDoMaximo(QString::fromUtf8(rotulo), ord::dominioQuantidade({}, {}).maximo(),
                                   ord::kCasasQuantidade);
}
// Expected when a quantity is inside its range but has too many decimals, as 1.23456 in the cases
// below: the number must be refused, not quietly rounded to the column's scale.
QString casasDaQuantidade(const char* rotulo) {
  return ord::mensagemCasasDemais(QString::fromUtf8(rotulo), ord::kCasasQuantidade);
}
// Two thirds of the largest amount: one line is in, two take a total past it.
constexpr double kDoisTercos = 6666666666666.67;

// One document of each kind with one line, as its screen makes them.
struct Documentos {
  // Each id stays 0 until criarDocumentos fills it. The cases use a header's id to add a line to
  // that document and a line's id to save that same line again.
  qint64 vale = 0, linhaVale = 0;
  qint64 pedido = 0, linhaPedido = 0;
  qint64 orcamento = 0, linhaOrcamento = 0;
  qint64 pedidoCompra = 0, linhaPedidoCompra = 0;
  qint64 recebimento = 0, linhaRecebimento = 0;
  qint64 titulo = 0;
  qint64 nota = 0;
};

// The documents must be made from valid numbers only, since the refusals are measured against them
// and the audit test expects to find nothing wrong in them. Each header is saved before its line
// because the line carries the id the header's save returned.
Documentos criarDocumentos(const Mundo& m) {
  Documentos d;
  namespace V = MDL_VALES;
  // Fields not named in the braces keep the defaults of their struct, so each call states just
  // what its document needs.
  d.vale = V::GRAVAR_CABECALHO(banco(), {.idEmpresa = m.empresa, .idFormaPgto = m.prazo, .idEntidade = m.cliente},
                               kCarimboNumeros);
  d.linhaVale = V::GRAVAR_ITEM(banco(), {.idVale = d.vale, .idItem = m.produto1, .quantidade = 1}, kCarimboNumeros);
  namespace PV = MDL_PEDIDO_VENDA;
  d.pedido = PV::GRAVAR_CABECALHO(banco(), {.idEmpresa = m.empresa, .idEntidade = m.cliente, .idFormaPgto = m.prazo},
                                  kCarimboNumeros);
  d.linhaPedido =
      PV::GRAVAR_ITEM(banco(), {.idPedidoVenda = d.pedido, .idItem = m.produto1, .quantidade = 2}, kCarimboNumeros);
  namespace O = MDL_ORCAMENTO;
  d.orcamento = O::GRAVAR_CABECALHO(banco(), {.idEmpresa = m.empresa, .idEntidade = m.cliente}, kCarimboNumeros);
  d.linhaOrcamento =
      O::GRAVAR_ITEM(banco(), {.idOrcamento = d.orcamento, .idItem = m.produto1, .quantidade = 1}, kCarimboNumeros);
  namespace C = MDL_COMPRAS;
  d.pedidoCompra =
      C::SALVAR_PEDIDO_COMPRA(banco(), {.idEmpresa = m.empresa, .idFornecedor = m.fornecedor1}, kCarimboNumeros);
  d.linhaPedidoCompra = C::SALVAR_PEDIDO_COMPRA_ITEM(
      banco(), {.idPedido = d.pedidoCompra, .idEmpresa = m.empresa, .idItem = m.produto1, .quantidade = 1},
      kCarimboNumeros);
  namespace R = MDL_RECEBIMENTO;
  // This header goes in through the shared row writer with column names, the same road the receipt
  // header cases later take with atualizarLinha.
  d.recebimento = ord::inserirLinha(banco(), R::TABELA_NOTA(),
                                    {{QStringLiteral("ID_EMPRESA"), m.empresa},
                                     {QStringLiteral("ID_ENTIDADE"), m.fornecedor1},
                                     {QStringLiteral("NUMERO_NFe"), 4321}},
                                    kCarimboNumeros);
  // idItemNf is left alone here because the line does not exist yet. The id this save returns is
  // what itemRecebido puts in idItemNf to address the same line again.
  R::Item i;
  i.idNota = d.recebimento;
  i.idCfop = m.cfop5102;
  i.idProduto = m.produto1;
  i.idUnidade = m.unidade;
  i.idDeposito = m.deposito1;
  i.quantidade = 1;
  i.valorUnitario = 2.5;
  d.linhaRecebimento = R::GRAVAR_ITEM(banco(), i, kCarimboNumeros);
  // Value, final value and open balance all start at 100, so they agree with each other. The case
  // with a discount of 150 counts on this: 100 - 150 gives the final value of -50 that it writes.
  d.titulo = ord::inserirLinha(banco(), MDL_TITULOS::TABELA(),
                               {{QStringLiteral("ID_EMPRESA"), m.empresa},
                                {QStringLiteral("C_RECEBER"), 1},
                                {QStringLiteral("Valor"), 100.0},
                                {QStringLiteral("Valor_Final"), 100.0},
                                {QStringLiteral("Valor_Saldo"), 100.0},
                                {QStringLiteral("Data_Vencimento"), QDate(2024, 4, 5)},
                                {QStringLiteral("Data_Vencimento_Inicial"), QDate(2024, 4, 5)}},
                               kCarimboNumeros);
  // The invoice starts with a header and no item. The items come from gravarItemNota or from the
  // case that sums two of them.
  d.nota = banco().inserir(QStringLiteral("NOTA_FISCAL_SAIDA"), QStringLiteral("ID_NOTA_FISCAL_SAIDA"),
                           {{QStringLiteral("ID_EMPRESA"), m.empresa},
                            {QStringLiteral("ID_ENTIDADE_CLIENTE"), m.cliente},
                            {QStringLiteral("NUMERO_NFe"), 777},
                            {QStringLiteral("SERIE"), 1},
                            {QStringLiteral("MODELO"), QStringLiteral("55")}});
  // The ids are returned by value and the rows are already in the database, so the cases need
  // nothing else from this function.
  return d;
}

// An invoice item as the item frame's CONFIRMAR saves it, in one transaction.
qint64 gravarItemNota(const Mundo& m, const Documentos& d, double qtde, double unitario, double desconto = 0,
                      double frete = 0, qint64 linhaPedido = 0) {
  // The numeric parameters convert into one another without a word from the compiler, so their
  // order matters: quantity, unit price, discount, freight, order line. A call that sets only the
  // freight must still pass 0 for the discount, as in (m, d, 2, 10, 0, k20Digitos). The order line
  // stays 0 except in the scale test, which ties its items to a sales order.
  const MDL_NF_ITENS::Item i{.idNota = d.nota,
                             .ID_ITEM = m.produto1,
                             .ID_PEDIDO_VENDA_ITEM = linhaPedido,
                             .ID_CFOP = m.cfop5102,
                             .ID_ESTOQUE_DEPOSITO = m.deposito1,
                             .QUANTIDADE = qtde,
                             .VALOR_UNITARIO = unitario,
                             .VALOR_DESCONTO = desconto,
                             .VALOR_FRETE = frete};
  // The declaration and the addition are passed with their default contents, whereas the case that
  // sums two items passes null for both.
  const MDL_NF_ITENS::Declaracao di;
  const MDL_NF_ITENS::Adicao adicao;
  // A refusal thrown by GRAVAR_ITEM leaves the function before confirmar, so the transaction ends
  // unconfirmed. The caller's comparison of the rows before and after covers that too.
  ord::Transacao t(banco());
  const qint64 id = MDL_NF_ITENS::GRAVAR_ITEM(banco(), i, &di, &adicao, kCarimboNumeros);
  t.confirmar();
  return id;
}

// The balance row of the first product in the first warehouse.
qint64 saldoDoProduto(const Mundo& m) { return MDL_ESTOQUE::SALDO_VIVO(banco(), m.deposito1, m.produto1); }

// Repeats the values criarDocumentos saved for the receipt's line, with idItemNf set to that line.
// A case then spoils one field of the copy, so the refusal can only be about that field.
MDL_RECEBIMENTO::Item itemRecebido(const Mundo& m, const Documentos& d) {
  MDL_RECEBIMENTO::Item i;
  i.idNota = d.recebimento;
  i.idItemNf = d.linhaRecebimento;
  i.idCfop = m.cfop5102;
  i.idProduto = m.produto1;
  i.idUnidade = m.unidade;
  i.idDeposito = m.deposito1;
  i.quantidade = 1;
  i.valorUnitario = 2.5;
  return i;
}

// gravar must throw ord::Recusa; returning normally counts as a failure. An empty recusa accepts a
// refusal with any text, for a case where a rule of the module itself answers before the column's
// domain does.
struct Caso {
  const char* oque;
  std::function<void(const Mundo&, const Documentos&)> gravar;
  QString recusa;  // the refusal's text up to the line that says nothing was written
};

// Builds the whole table anew on each call. The writes are only stored here; they run when the
// test calls gravar with its own world and documents, so nothing touches a row while the list is
// being made.
std::vector<Caso> casos() {
  namespace V = MDL_VALES;
  namespace PV = MDL_PEDIDO_VENDA;
  namespace O = MDL_ORCAMENTO;
  namespace C = MDL_COMPRAS;
  namespace R = MDL_RECEBIMENTO;
  // Makes a write of one column of the title from a column name and a value. The inner lambda
  // captures both by value because it outlives this call; the captured pointer stays good because
  // the names passed in are string literals.
  const auto titulo = [](const char* coluna, double valor) {
    return [coluna, valor](const Mundo&, const Documentos& d) {
      // Only the column under test is sent, and the other columns of the title are not mentioned.
      // The refusal therefore has to come from the shared row writer's own look at that column.
      ord::atualizarLinha(banco(), MDL_TITULOS::TABELA(), d.titulo, {{QString::fromLatin1(coluna), valor}},
                          kCarimboNumeros);
    };
  };
  // The same device for the invoice header, which these cases change through the shared row writer
  // and not through a function for saving the whole header.
  const auto cabecalhoNota = [](const char* coluna, double valor) {
    return [coluna, valor](const Mundo&, const Documentos& d) {
      ord::atualizarLinha(banco(), MDL_NF_SAIDA::TABELA(), d.nota, {{QString::fromLatin1(coluna), valor}},
                          kCarimboNumeros);
    };
  };
  // The same device for the receipt header that criarDocumentos inserted.
  const auto cabecalhoRecebimento = [](const char* coluna, double valor) {
    return [coluna, valor](const Mundo&, const Documentos& d) {
      ord::atualizarLinha(banco(), R::TABELA_NOTA(), d.recebimento, {{QString::fromLatin1(coluna), valor}},
                          kCarimboNumeros);
    };
  };
  // Every case must leave the rows as it found them, so the cases do not depend on their order.
  // They come in three sorts: a bad number in a line or header, numbers good on their own whose
  // total is not, and stock movements.
  return {
      {"voucher header freight -5",
       [](const Mundo& m, const Documentos& d) {
         // The voucher's id makes this a save of the existing header. Payment form and customer
         // are repeated with valid values so that the freight of -5 is the only thing to refuse.
         V::GRAVAR_CABECALHO(banco(),
                             {.idVale = d.vale, .valorFrete = -5, .idFormaPgto = m.prazo, .idEntidade = m.cliente},
                             kCarimboNumeros);
       },
       negativo("Valor Frete")},
      {"voucher line quantity -1",
       [](const Mundo& m, const Documentos& d) {
         // With idValeItem this saves the existing line again; the unit price case below leaves it
         // out and so adds a line. Between them the check is tried on both roads.
         V::GRAVAR_ITEM(banco(), {.idVale = d.vale, .idValeItem = d.linhaVale, .idItem = m.produto1, .quantidade = -1},
                        kCarimboNumeros);
       },
       negativo("Quantidade")},
      {"voucher line unit price -1",
       [](const Mundo& m, const Documentos& d) {
         V::GRAVAR_ITEM(banco(), {.idVale = d.vale, .idItem = m.produto1, .quantidade = 1, .valorUnit = -1},
                        kCarimboNumeros);
       },
       negativo("Valor Unitário")},
      {"sales order line quantity -1",
       [](const Mundo& m, const Documentos& d) {
         // Here too the line's id is given, so the negative quantity meets an existing line, while
         // the price, freight and subtotal cases of the order add a new one.
         PV::GRAVAR_ITEM(banco(), {.idPedidoVenda = d.pedido, .idPedidoVendaItem = d.linhaPedido,
                                   .idItem = m.produto1, .quantidade = -1},
                         kCarimboNumeros);
       },
       negativo("Quantidade")},
      {"sales order line unit price -1",
       [](const Mundo& m, const Documentos& d) {
         PV::GRAVAR_ITEM(banco(), {.idPedidoVenda = d.pedido, .idItem = m.produto1, .quantidade = 1,
                                   .valorUnitario = -1},
                         kCarimboNumeros);
       },
       negativo("Vl.Unitário")},
      {"sales order line freight -1",
       [](const Mundo& m, const Documentos& d) {
         PV::GRAVAR_ITEM(banco(), {.idPedidoVenda = d.pedido, .idItem = m.produto1, .quantidade = 1, .frete = -1},
                         kCarimboNumeros);
       },
       negativo("Valor Frete")},
      {"sales order line of 20 digits",
       [](const Mundo& m, const Documentos& d) {
         // The subtotal is sent ready-made with a quantity of 1 and no unit price, so it is the
         // line's total that is out of range, and the box named is that of the total.
         PV::GRAVAR_ITEM(banco(), {.idPedidoVenda = d.pedido, .idItem = m.produto1, .quantidade = 1,
                                   .valorSubTotal = k20Digitos},
                         kCarimboNumeros);
       },
       acimaDoValor("Valor Total")},
      {"quote item quantity -1",
       [](const Mundo& m, const Documentos& d) {
         O::GRAVAR_ITEM(banco(), {.idOrcamento = d.orcamento, .idOrcamentoItem = d.linhaOrcamento,
                                  .idItem = m.produto1, .quantidade = -1},
                        kCarimboNumeros);
       },
       negativo("Quantidade")},
      {"quote item original unit price -1",
       [](const Mundo& m, const Documentos& d) {
         O::GRAVAR_ITEM(banco(), {.idOrcamento = d.orcamento, .idItem = m.produto1, .quantidade = 1,
                                  .valorUnitarioOriginal = -1},
                        kCarimboNumeros);
       },
       negativo("Valor Unit.Orig.")},
      {"purchase order line quantity -1",
       [](const Mundo& m, const Documentos& d) {
         // A valid unit price of 10 goes along, so the quantity is the only number in the line
         // that can be refused.
         C::SALVAR_PEDIDO_COMPRA_ITEM(banco(), {.idPedido = d.pedidoCompra, .idLinha = d.linhaPedidoCompra,
                                                .idEmpresa = m.empresa, .idItem = m.produto1, .quantidade = -1,
                                                .valorUnitario = 10},
                                      kCarimboNumeros);
       },
       negativo("Qtde")},
      {"purchase order line quantity of 5 decimals",
       [](const Mundo& m, const Documentos& d) {
         // 1.23456 is far below the maximum and positive; only its fifth decimal is wrong. It
         // shows that the scale is checked apart from the range.
         C::SALVAR_PEDIDO_COMPRA_ITEM(banco(), {.idPedido = d.pedidoCompra, .idLinha = d.linhaPedidoCompra,
                                                .idEmpresa = m.empresa, .idItem = m.produto1, .quantidade = 1.23456},
                                      kCarimboNumeros);
       },
       ord::mensagemCasasDemais(QStringLiteral("Qtde"), ord::kCasasQuantidade)},
      {"receipt header freight of 20 digits", cabecalhoRecebimento("TT_VALOR_FRETE", k20Digitos),
       acimaDoValor("Valor Frete")},
      {"receipt header insurance of 20 digits", cabecalhoRecebimento("TT_VALOR_SEGURO", k20Digitos),
       acimaDoValor("Valor Seguro")},
      {"receipt header gross weight of 20 digits", cabecalhoRecebimento("PESO_BRUTO", k20Digitos),
       ord::mensagemAcimaDoMaximo(QStringLiteral("Peso Bruto"), 999999999999.999, 3)},
      {"receipt item discount of 20 digits",
       [](const Mundo& m, const Documentos& d) {
         MDL_RECEBIMENTO::Item i = itemRecebido(m, d);
         // The line's subtotal is 1 * 2.5 = 2.50, so this discount breaks the receipt's own rule
         // as well as the column's limit. With the expected text empty, the test asks only for a
         // refusal that writes nothing.
         i.desconto = k20Digitos;
         R::GRAVAR_ITEM(banco(), i, kCarimboNumeros);
       },
       QString()},  // the receipt's own rule: the discount at most the line's subtotal
      {"receipt item ICMS ST of 20 digits",
       [](const Mundo& m, const Documentos& d) {
         MDL_RECEBIMENTO::Item i = itemRecebido(m, d);
         // No rule ties this tax to the line's subtotal in the expected answer, unlike the
         // discount above: the refusal is the plain one of the amount's limit, naming the tax's
         // box.
         i.valorIcmsSt = k20Digitos;
         R::GRAVAR_ITEM(banco(), i, kCarimboNumeros);
       },
       acimaDoValor("Valor ICMS ST")},
      {"receipt item quantity of 20 digits",
       [](const Mundo& m, const Documentos& d) {
         MDL_RECEBIMENTO::Item i = itemRecebido(m, d);
         // The limit expected here is written out, 11 integer digits and 4 decimals, so this case
         // also pins the number itself and not just the domain's idea of it.
         i.quantidade = k20Digitos;
         R::GRAVAR_ITEM(banco(), i, kCarimboNumeros);
       },
       ord::mensagemAcimaDoMaximo(QStringLiteral("Quantidade"), 99999999999.9999, 4)},
      {"title value -1", titulo("Valor", -1), negativo("Valor do Título")},
      {"title value of 20 digits", titulo("Valor", k20Digitos), acimaDoValor("Valor do Título")},
      {"title discount -1", titulo("Valor_Desconto", -1), negativo("Desconto (-)")},
      {"title increase -1", titulo("Valor_Acrescimo", -1), negativo("Acréscimo (+)")},
      {"title increase of 20 digits", titulo("Valor_Acrescimo", k20Digitos), acimaDoValor("Acréscimo (+)")},
      {"title whose discount takes its final value below zero",
       [](const Mundo&, const Documentos& d) {
         // Both columns are written together, as a discount of 150 on a value of 100 would leave
         // them. The discount alone is a legal amount, so the refusal has to name the final value,
         // -50, and not the discount.
         ord::atualizarLinha(banco(), MDL_TITULOS::TABELA(), d.titulo,
                             {{QStringLiteral("Valor_Desconto"), 150.0}, {QStringLiteral("Valor_Final"), -50.0}},
                             kCarimboNumeros);
       },
       negativo("Vl.Final")},
      {"title open balance of 20 digits", titulo("Valor_Saldo", k20Digitos), acimaDoValor("Vl.A Baixar")},
      // The instalments' generation writes its titles from one ready statement.
      {"title generated below zero",
       [](const Mundo& m, const Documentos&) {
         // The names stand in the same order as the five placeholders of the statement and the
         // five values after it. Shifting one list without the others would pair -1.0 with another
         // column, and the refusal would no longer name the title's value.
         const QStringList colunas = {QStringLiteral("ID_EMPRESA"), QStringLiteral("C_RECEBER"),
                                      QStringLiteral("Valor"), QStringLiteral("Data_Vencimento"),
                                      QStringLiteral("Data_Vencimento_Inicial")};
         banco().inserirComTexto(QStringLiteral("INSERT INTO C_PAGAR_RECEBER (ID_EMPRESA, C_RECEBER, Valor, "
                                                "Data_Vencimento, Data_Vencimento_Inicial) VALUES (?, ?, ?, ?, ?) "
                                                "RETURNING ID_C_PAGAR_RECEBER"),
                                 colunas, {m.empresa, 1, -1.0, QDate(2024, 4, 5), QDate(2024, 4, 5)},
                                 QStringLiteral("C_PAGAR_RECEBER"));
       },
       negativo("Valor do Título")},
      // The invoice item: what its frame's CONFIRMAR saves.
      {"invoice item quantity of 5 decimals",
       [](const Mundo& m, const Documentos& d) { gravarItemNota(m, d, 1.23456, 10); }, casasDaQuantidade("Quantidade")},
      {"invoice item unit price -10", [](const Mundo& m, const Documentos& d) { gravarItemNota(m, d, 2, -10); },
       negativo("Valor Unitário")},
      {"invoice item unit price of 20 digits",
       [](const Mundo& m, const Documentos& d) { gravarItemNota(m, d, 2, k20Digitos); },
       QStringLiteral("O valor digitado em \"Valor Unitário\" é maior que o permitido (9.999.999.999.999,99).")},
      {"invoice item discount over its gross value",
       [](const Mundo& m, const Documentos& d) { gravarItemNota(m, d, 2, 10, 1234.56); },
       QStringLiteral("O valor digitado em \"Desconto\" não pode ser maior que o valor bruto do item (20,00).")},
      {"invoice item discount of 20 digits",
       [](const Mundo& m, const Documentos& d) { gravarItemNota(m, d, 2, 10, k20Digitos); }, acimaDoValor("Desconto")},
      {"invoice item freight of 20 digits",
       [](const Mundo& m, const Documentos& d) { gravarItemNota(m, d, 2, 10, 0, k20Digitos); }, acimaDoValor("Frete")},
      {"invoice header gross weight of 20 digits", cabecalhoNota("PESO_BRUTO", k20Digitos),
       ord::mensagemAcimaDoMaximo(QStringLiteral("Peso Bruto"), 999999999999.999, 3)},
      {"invoice header returned IPI of 20 digits", cabecalhoNota("TT_VALOR_IPI_DEVOL", k20Digitos),
       acimaDoValor("Vl.IPI Devolvido")},
      {"invoice header total below zero", cabecalhoNota("TT_VALOR_NOTA", -1275.29), negativo("Valor Total da Nota")},
      // The items are each inside their domain; their sum in the header is not.
      {"invoice items past the largest total",
       [](const Mundo& m, const Documentos& d) {
         // One transaction around both items: the first is good on its own, so without it a
         // refusal at the second would leave the first behind and the rows would differ from
         // before.
         ord::Transacao t(banco());
         for (int i = 0; i < 2; ++i) {
           // Each subtotal is 6666666666666.67 and fits, but two make 13333333333333.34, past
           // 9999999999999.99. IND_TOT_FAZ_PARTE is set so that the items count in the invoice's
           // total; the box named is the header's, not the item's.
           const MDL_NF_ITENS::Item item{.idNota = d.nota, .ID_ITEM = m.produto1, .ID_CFOP = m.cfop5102,
                                         .ID_ESTOQUE_DEPOSITO = m.deposito1, .QUANTIDADE = 1,
                                         .VALOR_UNITARIO = kDoisTercos, .VALOR_SUBTOTAL = kDoisTercos,
                                         .IND_TOT_FAZ_PARTE = true};
           MDL_NF_ITENS::GRAVAR_ITEM(banco(), item, nullptr, nullptr, kCarimboNumeros);
         }
         // Not reached when the refusal comes as expected. It stands here so that, if nothing is
         // refused, the rows really stay and the comparison after the case shows it too.
         t.confirmar();
       },
       acimaDoValor("Valor dos Produtos")},
      {"receipt header volumes of 20 digits", cabecalhoRecebimento("QUANT_VOLUME", k20Digitos),
       acimaDaQuantidade("Qde.Volume")},
      {"voucher line quantity of 20 digits",
       [](const Mundo& m, const Documentos& d) {
         V::GRAVAR_ITEM(banco(), {.idVale = d.vale, .idItem = m.produto1, .quantidade = k20Digitos}, kCarimboNumeros);
       },
       acimaDaQuantidade("Quantidade")},
      // A line whose save takes its document's total past the largest amount.
      {"voucher freight and line past the largest total",
       [](const Mundo& m, const Documentos& d) {
         // The excess is split between two kinds of number: a freight of two thirds in the header
         // and a line of two thirds. Either alone is accepted, so the check has to look at the
         // voucher's total after both.
         ord::Transacao t(banco());
         V::GRAVAR_CABECALHO(banco(), {.idVale = d.vale, .valorFrete = kDoisTercos, .idFormaPgto = m.prazo,
                                       .idEntidade = m.cliente},
                             kCarimboNumeros);
         V::GRAVAR_ITEM(banco(), {.idVale = d.vale, .idItem = m.produto1, .quantidade = 1,
                                  .valorUnit = kDoisTercos, .valorSubTotal = kDoisTercos},
                        kCarimboNumeros);
         t.confirmar();
       },
       acimaDoValor("Total")},
      {"sales order lines past the largest total",
       [](const Mundo& m, const Documentos& d) {
         // The same sum as for the invoice items, now over two new lines of the sales order, and
         // again in one transaction so that the first line goes when the second is refused.
         ord::Transacao t(banco());
         for (int i = 0; i < 2; ++i) {
           PV::GRAVAR_ITEM(banco(), {.idPedidoVenda = d.pedido, .idItem = m.produto1, .quantidade = 1,
                                     .valorUnitario = kDoisTercos, .valorSubTotal = kDoisTercos},
                           kCarimboNumeros);
         }
         t.confirmar();
       },
       acimaDoValor("Total do Pedido")},
      {"quote items past the largest total",
       [](const Mundo& m, const Documentos& d) {
         ord::Transacao t(banco());
         for (int i = 0; i < 2; ++i) {
           // Unit price and subtotal are both given, equal because the quantity is 1, so the line
           // agrees with itself and only the quote's total can be at fault.
           O::GRAVAR_ITEM(banco(), {.idOrcamento = d.orcamento, .idItem = m.produto1, .quantidade = 1,
                                    .valorUnitario = kDoisTercos, .valorSubTotal = kDoisTercos},
                          kCarimboNumeros);
         }
         t.confirmar();
       },
       acimaDoValor("Valor Total")},
      {"purchase order lines past the largest total",
       [](const Mundo& m, const Documentos& d) {
         ord::Transacao t(banco());
         for (int i = 0; i < 2; ++i) {
           // No subtotal is passed, unlike in the other documents: the line gives 1 *
           // 6666666666666.67 through its quantity and unit price, and the order's products total
           // is what goes over the limit.
           C::SALVAR_PEDIDO_COMPRA_ITEM(banco(), {.idPedido = d.pedidoCompra, .idEmpresa = m.empresa,
                                                  .idItem = m.produto1, .quantidade = 1, .valorUnitario = kDoisTercos},
                                        kCarimboNumeros);
         }
         t.confirmar();
       },
       acimaDoValor("Valor Produtos")},
      // The stock: a count typed, a posting of any document.
      {"stock count of 5 decimals",
       [](const Mundo& m, const Documentos&) {
         const qint64 saldo = saldoDoProduto(m);
         // CONTAR also takes the balance as it stands, read just before. The dereference needs a
         // balance of this product in this warehouse to exist, so the case relies on the world the
         // fixture builds.
         MDL_ESTOQUE::CONTAR(banco(), saldo, 1.23456, *MDL_ESTOQUE::SALDO(banco(), m.deposito1, m.produto1));
       },
       casasDaQuantidade("Quantidade (Inventário)")},
      {"stock posting of 20 digits",
       [](const Mundo& m, const Documentos&) {
         // Calls the posting directly, with no document around it, so the refusal has to come from
         // the stock writer and not from the checks of a document's line.
         MDL_ESTOQUE::ATUALIZA_ESTOQUE_DEPOSITO(banco(), m.deposito1, m.produto1, k20Digitos, MDL_ESTOQUE::ADICIONA,
                                                {});
       },
       acimaDaQuantidade("Quantidade")},
  };
}

// Gives each test its own world and set of documents, built once the base fixture has prepared the
// database. The tests change rows, some of them past the writers, so none may count on what
// another left.
class NumerosDosDocumentos : public ComBanco {
 protected:
  void SetUp() override {
    ComBanco::SetUp();
    // A skip raised inside the base SetUp only returns from that function, and this one would
    // carry on. Without the check the world would be built on a database that was not made ready.
    if (IsSkipped()) return;
    // The world comes first because criarDocumentos uses its ids for company, customer, supplier,
    // product and warehouse.
    mundo = construirMundo();
    documentos = criarDocumentos(mundo);
  }
  Mundo mundo;
  Documentos documentos;
};

// Runs the cases one after another on the same documents. The checks are EXPECT and ADD_FAILURE,
// not ASSERT, so one bad case does not hide the rest, and the trace says which one failed.
TEST_P(NumerosDosDocumentos, UmNumeroForaDoDominioERecusadoPeloEscritorENadaEGravado) {
  for (const Caso& c : casos()) {
    SCOPED_TRACE(c.oque);
    // Taken again for each case and not once for the loop, so a case that does write something is
    // blamed alone and the next ones are compared with the state they really started from.
    const QByteArray antes = resumoDasLinhas();
    try {
      c.gravar(mundo, documentos);
      ADD_FAILURE() << "gravado";
    } catch (const ord::Recusa& e) {
      if (!c.recusa.isEmpty()) {
        // Only the text before the first line break is compared, which is the part naming the box
        // and the rule; what the refusal says after it is left free.
        EXPECT_EQ(e.texto().section(QLatin1Char('\n'), 0, 0), c.recusa);
      }
    } catch (const ord::Erro& e) {
      // Handlers are tried in order, so refusals have gone to the one above. What arrives here is
      // another error of the program, such as one from the database, and that is a failure even if
      // nothing was written.
      ADD_FAILURE() << "não é uma recusa: " << e.texto().toStdString();
    }
    // Checked whichever way the case ended, since a correct refusal that leaves half a document
    // behind is also wrong.
    EXPECT_EQ(resumoDasLinhas(), antes);
  }
}

// The largest amount the domain allows goes through the writer and its cents
// are the same on both engines, as the program rounds them, to the cent
// (from some 3,7*10^13 on, the rounded amount times 100 was a cent off);
// from 10^16 no amount is, and the cents function refuses it alike on both,
// never a wrapped number.
TEST_P(NumerosDosDocumentos, OMaiorValorEGravadoEOsCentavosNaoTransbordam) {
  ord::atualizarLinha(banco(), MDL_TITULOS::TABELA(), documentos.titulo, {{QStringLiteral("Valor"), kMaiorValor}},
                      kCarimboNumeros);
  // Asks the database function for the cents and compares them with a written number:
  // 9999999999999.99 * 100 = 999999999999999.
  EXPECT_EQ(banco()
                .escalar(QStringLiteral("SELECT ORD_CENTAVOS(Valor) FROM C_PAGAR_RECEBER WHERE ID_C_PAGAR_RECEBER = ?"),
                         {documentos.titulo})
                .toLongLong(),
            999999999999999LL);
  // The small ones are halves of a cent that binary cannot hold exactly, where a careless rounding
  // slips by one; the large ones reach just under 10^16, where the cents still fit in 64 bits.
  // Negatives are there so that rounding is tried on both sides of zero.
  for (const double v : {0.005, 1.005, 2.675, -2.675, 12345.675, kMaiorValor, -kMaiorValor, 37000000000000.01,
                         37123456789012.35, 99999999999999.99, 123456789012345.67, 999999999999999.9, 1e15,
                         -1234567890123456.7, 9999999999999998.0}) {
    SCOPED_TRACE(QString::number(v, 'g', 17).toStdString());
    const QVariant c = banco().escalar(QStringLiteral("SELECT ORD_CENTAVOS(?)"), {v});
    // The program's own function is the reference here, not a table of numbers: SQL and C++ must
    // round alike, or a total summed in a query would differ from the one on the screen.
    EXPECT_EQ(c.toLongLong(), static_cast<qint64>(ord::centavosArredondados(v)));
  }
  // The limit is closer than the integer type demands: 10^16 gives 10^18 cents, which 64 bits
  // would still hold, while 10^17 gives 10^19, which they would not. Both must be refused, with
  // either sign.
  for (const double v : {1e16, -1e16, 1e17, k20Digitos, -k20Digitos}) {
    SCOPED_TRACE(QString::number(v, 'g', 17).toStdString());
    try {
      banco().escalar(QStringLiteral("SELECT ORD_CENTAVOS(?)"), {v});
      ADD_FAILURE() << "centavos de um valor fora do limite";
    } catch (const ord::ErroBanco& e) {
      // Looks for the function's message inside the error's text instead of comparing the whole,
      // which leaves room for whatever each engine puts around it.
      EXPECT_TRUE(e.texto().contains(QStringLiteral("ORD_CENTAVOS: valor fora do limite dos valores")))
          << e.texto().toStdString();
    }
  }
}

// The road's audit walks every declared number: none outside its domain on
// the documents the writers made, and each one an older version (or another
// program) stored past the declarations named, as a document total below zero.
TEST_P(NumerosDosDocumentos, AAuditoriaApontaONumeroForaDoDominioEOTotalAbaixoDeZero) {
  // Both rules add to one list, first the numbers outside their domain and then the totals below
  // zero. The order of the expected lines further down rests on this.
  const auto auditar = [] {
    QStringList r;
    regras::numerosNosDominios(r);
    regras::totaisSemNegativos(r);
    return r;
  };
  // The audit has to be silent before the rows are spoiled; otherwise the findings below could not
  // be put down to the three updates.
  EXPECT_TRUE(auditar().isEmpty()) << auditar().join(QLatin1Char('\n')).toStdString();
  // The three updates are plain SQL because the writers would refuse these numbers. Each breaks a
  // different rule: a total below zero, a fifth decimal, an amount of 20 digits.
  banco().executar(QStringLiteral("UPDATE VALES SET Valor_Total_Vale = ? WHERE ID_VALE = ?"), {-5.0, documentos.vale});
  banco().executar(QStringLiteral("UPDATE PEDIDO_VENDA_ITENS SET Quantidade_Entregue = ? WHERE ID_PEDIDO_VENDA_ITEM = ?"),
                   {1.23456, documentos.linhaPedido});
  banco().executar(QStringLiteral("UPDATE C_PAGAR_RECEBER SET Valor = ? WHERE ID_C_PAGAR_RECEBER = ?"),
                   {k20Digitos, documentos.titulo});
  const QStringList r = auditar();
  // Three updates give four findings, since the voucher's -5 is outside its column's domain and is
  // also a total below zero. The title's amount is given only by its first digits, because the
  // rest depends on how the number is printed.
  const QStringList esperados = {QStringLiteral("C_PAGAR_RECEBER.Valor 1.23456789"),
                                 QStringLiteral("PEDIDO_VENDA_ITENS.Quantidade_Entregue 1.23456"),
                                 QStringLiteral("VALES.Valor_Total_Vale -5"),
                                 QStringLiteral("VALES %1: total Valor_Total_Vale -5").arg(documentos.vale)};
  // ASSERT and not EXPECT: the loop reads esperados at the index of r, so with lists of different
  // length it would run past the end.
  ASSERT_EQ(r.size(), esperados.size()) << r.join(QLatin1Char('\n')).toStdString();
  for (qsizetype i = 0; i < r.size(); ++i) {
    EXPECT_TRUE(r[i].startsWith(esperados[i])) << r[i].toStdString();
  }
}

// A sum kept in a column is stored at the column's scale: the delivered
// quantity of a sales-order line, summed by the invoices (52884,2878 and
// 686092,1615 delivered, the second given back, was stored 52884.28780000005).
TEST_P(NumerosDosDocumentos, UmaSomaGuardadaFicaNaEscalaDaColuna) {
  // A new line with a large ordered quantity, because the two deliveries add up to 738976.4493 and
  // the line made by the fixture orders only 2.
  const qint64 linha = MDL_PEDIDO_VENDA::GRAVAR_ITEM(
      banco(), {.idPedidoVenda = documentos.pedido, .idItem = mundo.produto1, .quantidade = 1000000}, kCarimboNumeros);
  gravarItemNota(mundo, documentos, 52884.2878, 1, 0, 0, linha);
  // The second item's id is kept, as this is the delivery that will be taken back.
  const qint64 segundo = gravarItemNota(mundo, documentos, 686092.1615, 1, 0, 0, linha);
  {
    // The deletion gets its own transaction, confirmed and closed with this block before the
    // quantity is read below.
    ord::Transacao t(banco());
    MDL_NF_ITENS::EXCLUIR_NF_SAIDA_ITEM(banco(), documentos.nota, segundo, kCarimboNumeros);
    t.confirmar();
  }
  // Compared exactly, not within a tolerance: 738976.4493 - 686092.1615 must be stored as
  // 52884.2878, and a tail such as 52884.28780000005 has to fail the test.
  EXPECT_EQ(banco()
                .escalar(QStringLiteral("SELECT Quantidade_Entregue FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA_ITEM = ?"),
                         {linha})
                .toDouble(),
            52884.2878);
}

}  // namespace

// Tests written with TEST_P have no runs until their fixture is given parameters; this line
// supplies them, so each test above runs on both engines.
ORDANIX_NOS_DOIS_MOTORES(NumerosDosDocumentos);

}  // namespace teste::numeros_dos_documentos
