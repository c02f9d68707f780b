// Documents and company-owned registers: sales orders and their items,
// quotes, price lists, purchase orders, NF-e templates, the company's rates,
// chart accounts, electronic document types and tracking IDs.
#include "foundation/mdl_globais.h"
#include "lookups/mdl_load.h"
#include "lookups/mdl_load_comum.h"
#include "lookups/mdl_load_lido.h"
#include "platform/banco.h"
#include "platform/dominio_numero.h"
#include "platform/referencia.h"

namespace MDL_LOAD {

using namespace interno;

namespace {

// The connection is asked for again at each call, so none of this file's static objects holds a
// reference to it.
ord::Banco& banco() { return ord::CONEXAO_BANCO(); }

// Read at each call, so a list loaded after a change of company binds the new one. The value 0
// stands for no company logged in, as aliquotaEmpresa treats it.
qint64 empresa() { return MDL_GLOBAIS::ID_EMPRESA_LOGADA; }

// Table, key column and text column, in that order. The template box and the lookups in both
// directions share this entry, so a name picked in the box is searched in the column it was listed
// from.
const Tabela MODELOS{"NOTA_FISCAL_SAIDA_MODELOS", "ID_MODELO_NFe", "Nome_Modelo"};

// The electronic document kinds come with the database; no screen deletes one.
const ord::DominiosDaTabela kDominiosDocumentoEletronico(QStringLiteral("DOCUMENTO_ELETRONICO"), {},
                                                         ord::marcas({"EXCLUIDO"}));
// Gives the key a reference to an electronic document must match, and pairs the EXCLUIDO mark with
// the message for a row that carries it.
const ord::AlvoDeReferencia kAlvoDocumentoEletronico(
    {QStringLiteral("DOCUMENTO_ELETRONICO"),
     QStringLiteral("ID_DOCUMENTO_ELETRONICO"),
     {{QStringLiteral("EXCLUIDO"), QStringLiteral("O documento eletrônico escolhido não está mais em uso. "
                                                  "Nada foi gravado.")}}});

// A rate of the logged-in company; a rate never saved, or no company logged
// in, counts as 0.
double aliquotaEmpresa(const QString& coluna) {
  // Settled before the read, because linhaPorId throws when the key has no row and 0 is the key of
  // no company.
  if (empresa() == 0) return 0.0;
  // The same name selects the column and reads it back from the row, so it must be a plain column
  // name and not an expression.
  return linhaPorId(QStringLiteral("EMPRESAS"), QStringLiteral("ID_EMPRESA"), empresa(), coluna).numero(coluna);
}

// A column of a row that must not be NULL.
QString exigido(const ord::Linha& l, const QString& tabela, const QString& coluna, qint64 id) {
  // Table, column and key go along so that the error can point at the exact cell. The read below
  // counts on semValor not returning.
  if (l.nulo(coluna)) semValor(tabela, coluna, id);
  return l.texto(coluna);
}

}  // namespace

// ------------------------------------------------------------ sales orders

void LOAD_COMBO_PEDIDOS_VENDA_SALDO(QComboBox& cbo, qint64 idEntidade) {
  // The key is selected twice because the first column becomes the entry's data and the second its
  // text. An order appears here only while the balance view has a row of it for this company and
  // participant.
  encher(cbo,
         QStringLiteral("SELECT ID_PEDIDO_VENDA, ID_PEDIDO_VENDA FROM CON_PEDIDO_VENDA_SALDO "
                        "WHERE EXCLUIDO = 0 AND ID_EMPRESA = ? AND ID_ENTIDADE = ? ORDER BY ID_PEDIDO_VENDA"),
         {empresa(), idEntidade});
}

// An item stays listed while quantity minus delivered minus written off by hand exceeds half of
// the fourth decimal. With 10 ordered, 7.5 delivered and 2.5 written off, 0 is left and the item
// drops out; with 2.4999 written off, 0.0001 is left and it stays. NULL quantities count as 0, so
// one empty column does not turn the whole difference into NULL and hide the item.
void LOAD_COMBO_ITENS_PEDIDO_VENDA(QComboBox& cbo, qint64 idPedidoVenda) {
  // Open quantity to 4 decimals, as the order balance view counts it.
  encher(cbo,
         QStringLiteral("SELECT ID_PEDIDO_VENDA_ITEM, NUM_ITEM FROM PEDIDO_VENDA_ITENS "
                        "WHERE EXCLUIDO = 0 AND ID_PEDIDO_VENDA = ? "
                        "AND COALESCE(Quantidade, 0) - (COALESCE(Quantidade_Entregue, 0) "
                        "+ COALESCE(Baixado_Manualmente, 0)) > 0.00005 "
                        "ORDER BY NUM_ITEM NULLS FIRST, ID_PEDIDO_VENDA_ITEM"),
         {idPedidoVenda});
}

// Goes from an order line to the product on it. Key 0 means no line chosen and answers 0, while a
// key whose line is missing or deleted is an error.
qint64 RETORNA_ID_ITEM_PEDIDO_VENDA(qint64 idPedidoVendaItem) {
  if (idPedidoVendaItem == 0) return 0;
  const auto l = banco().primeira(
      QStringLiteral("SELECT ID_ITEM FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA_ITEM = ? AND EXCLUIDO = 0"),
      {idPedidoVendaItem});
  // The optional is dereferenced right after this, so semRegistro must not return.
  if (!l) semRegistro(QStringLiteral("PEDIDO_VENDA_ITENS"), idPedidoVendaItem);
  return l->inteiro(QStringLiteral("ID_ITEM"));
}

// Finds the line by its number within the order. Should two live lines share a number, the
// ordering by key makes the oldest key win, so the answer is the same at every call. There is no
// shortcut for 0 here: an order or number without a line ends in the error.
qint64 RETORNA_ID_PEDIDO_VENDA_ITEM(qint64 idPedidoVenda, qint64 numItem) {
  const auto l = banco().primeira(
      QStringLiteral("SELECT ID_PEDIDO_VENDA_ITEM FROM PEDIDO_VENDA_ITENS "
                     "WHERE ID_PEDIDO_VENDA = ? AND EXCLUIDO = 0 AND NUM_ITEM = ? ORDER BY ID_PEDIDO_VENDA_ITEM"),
      {idPedidoVenda, numItem});
  // No single key identifies what was searched, so the message gets both parts: order 12 and
  // number 3 give "pedido 12, item 3".
  if (!l) {
    semRegistro(QStringLiteral("PEDIDO_VENDA_ITENS"),
                QStringLiteral("pedido %1, item %2").arg(idPedidoVenda).arg(numItem));
  }
  return l->inteiro(QStringLiteral("ID_PEDIDO_VENDA_ITEM"));
}

// Lists the company's live orders whatever their balance or customer, unlike
// LOAD_COMBO_PEDIDOS_VENDA_SALDO.
void LOAD_COMBO_PEDIDOS_VENDA(QComboBox& cbo) {
  // Descending keys put the latest orders at the top of a list that grows with every sale.
  encher(cbo,
         QStringLiteral("SELECT ID_PEDIDO_VENDA, ID_PEDIDO_VENDA FROM PEDIDO_VENDA "
                        "WHERE EXCLUIDO = 0 AND ID_EMPRESA = ? ORDER BY ID_PEDIDO_VENDA DESC"),
         {empresa()});
}

// ------------------------------------------------------------ company rates

double RETORNA_ALIQ_PIS_EMPRESA() { return aliquotaEmpresa(QStringLiteral("ALIQ_PIS")); }
// Shares aliquotaEmpresa with the PIS rate, so both treat a missing company and an unsaved rate
// alike.
double RETORNA_ALIQ_COFINS_EMPRESA() { return aliquotaEmpresa(QStringLiteral("ALIQ_COFINS")); }

// ------------------------------------------------------------ quotes, price lists, purchase orders

void LOAD_COMBO_ORCAMENTOS(QComboBox& cbo) {
  // A quote has no name column in this query, so its key serves as data and as text.
  encher(cbo,
         QStringLiteral("SELECT ID_ORCAMENTO, ID_ORCAMENTO FROM ORCAMENTO WHERE EXCLUIDO = 0 AND ID_EMPRESA = ? "
                        "ORDER BY ID_ORCAMENTO"),
         {empresa()});
}

// The selector chooses what the entries show: 0 the list's number, 1 its name. The data is
// ID_LISTA_PRECO in both forms, so code reading the chosen key need not know which form was
// loaded.
void LOAD_COMBO_LISTAS_PRECO(QComboBox& cbo, int seletor) {
  QString sql;
  if (seletor == 0) {
    sql = QStringLiteral("SELECT ID_LISTA_PRECO, ID_LISTA_PRECO FROM LISTA_PRECO WHERE EXCLUIDO = 0 AND ID_EMPRESA = ? "
                         "ORDER BY ID_LISTA_PRECO");
  } else if (seletor == 1) {
    // The statement stops at its WHERE because ordemTexto supplies the whole ORDER BY. The key is
    // passed as well, to settle the order of lists with equal names.
    sql = QStringLiteral("SELECT ID_LISTA_PRECO, Nome_Lista FROM LISTA_PRECO WHERE EXCLUIDO = 0 AND ID_EMPRESA = ?") +
          ordemTexto(QStringLiteral("Nome_Lista"), QStringLiteral("ID_LISTA_PRECO"));
  } else {
    // Emptying the box keeps entries of an earlier load from staying selectable. Leaving here also
    // keeps the empty statement away from encher.
    esvaziar(cbo);  // no such list form
    return;
  }
  // Both forms have exactly one placeholder, the company, which is why a single call can serve
  // them. A form with other parameters would need its own call.
  encher(cbo, sql, {empresa()}, Falha::Ignora);
}

// The extra filter brings its own placeholder, so filtro and params must change together.
qint64 RETORNA_ID_LISTA_PRECO(const QString& nome) {
  // Another company's lists, and deleted ones, are not this quote's lists.
  return idPorTexto("LISTA_PRECO", "ID_LISTA_PRECO", "Nome_Lista", nome,
                    {.soVivos = true, .filtro = QStringLiteral("AND ID_EMPRESA = ?"), .params = {empresa()}});
}

namespace {

// One statement for the two functions below, so the box filled directly and the list read for
// later hold the same rows in the same order. The company stays a placeholder because this text is
// built once at program start, before anyone can log in.
const QString kPedidosRecebidos = QStringLiteral(
    "SELECT ID_PEDIDO_COMPRA, ID_PEDIDO_COMPRA FROM CON_COMPRAS_PEDIDO_ITENS_RECEBIDOS "
    "WHERE ID_EMPRESA = ? ORDER BY ID_PEDIDO_COMPRA DESC");

}  // namespace

// Reads and fills the box in one step.
void LOAD_COMBO_PEDIDOS_COMPRA_RECEBIDOS(QComboBox& cbo) { encher(cbo, kPedidosRecebidos, {empresa()}); }
// Returns the rows as a ComboLido and touches no widget. The company is bound when this runs, not
// when a box is filled from the result.
ComboLido LER_COMBO_PEDIDOS_COMPRA_RECEBIDOS() { return lerCombo(kPedidosRecebidos, {empresa()}); }

// ------------------------------------------------------------ NF-e templates

void LOAD_COMBO_MODELOS_NFE(QComboBox& cbo) { encherTabela(cbo, MODELOS); }

// The company is a preference and not a filter. If companies 3 and 5 both have a template "Venda"
// and 5 is logged in, its row ranks 0 and the other ranks 1, so 5's key is answered; a name that
// only company 3 has is still found.
qint64 RETORNA_ID_MODELO_NFE(const QString& nome) {
  // Templates of every company are listed; a name two companies share
  // answers the logged-in company's own template.
  return idPorTexto(MODELOS, nome,
                    {.params = {empresa()}, .preferencia = QStringLiteral("CASE WHEN ID_EMPRESA = ? THEN 0 ELSE 1 END")});
}

// No company is needed here, since the key alone identifies the template.
QString RETORNA_MODELO_NFE(qint64 idModeloNfe) { return textoPorId(MODELOS, idModeloNfe); }

// If several templates carry the default mark, the lowest key wins. Without one the scalar is an
// invalid QVariant, whose toString is an empty string, so the caller sees an empty name and no
// error.
QString RETORNA_MODELO_NFE_PADRAO() {
  // A deleted template is no default: the box would show a name it does not list.
  return banco()
      .escalar(QStringLiteral("SELECT Nome_Modelo FROM NOTA_FISCAL_SAIDA_MODELOS WHERE PADRAO = 1 AND EXCLUIDO = 0 "
                              "ORDER BY ID_MODELO_NFe") +
               banco().limite(1))
      .toString();
}

// ------------------------------------------------------------ chart accounts

QString RETORNA_PLANO_CONTA(qint64 idPlanoDeConta, int seletor) {
  // Key 0 is an account not chosen, which is no error, so it must leave before linhaPorId throws
  // for a missing row.
  if (idPlanoDeConta == 0) return {};
  const QString tabela = QStringLiteral("PLANO_DE_CONTAS");
  // Both columns are read whatever the selector, so an account that does not exist is reported
  // even for a selector that would answer nothing.
  const ord::Linha l = linhaPorId(tabela, QStringLiteral("ID_PLANO_DE_CONTA"), idPlanoDeConta,
                                  QStringLiteral("Conta_Contabil, DESCRICAO"));
  // Only the columns an answer uses are required: selector 0 works on an account without a
  // description, while selector 2 needs both. For the description "Caixa" and the account
  // "1.1.01", selector 2 gives "Caixa / 1.1.01".
  switch (seletor) {
    case 0: return exigido(l, tabela, QStringLiteral("Conta_Contabil"), idPlanoDeConta);
    case 1: return exigido(l, tabela, QStringLiteral("DESCRICAO"), idPlanoDeConta);
    case 2:
      return exigido(l, tabela, QStringLiteral("DESCRICAO"), idPlanoDeConta) + QStringLiteral(" / ") +
             exigido(l, tabela, QStringLiteral("Conta_Contabil"), idPlanoDeConta);
    default: return {};
  }
}

// One row is enough to answer, hence the limit of 1, and the test is whether a row came back, not
// its value. The query has no EXCLUIDO condition, so deleted titles hold on to their account too.
// The key is bound twice, once for each side of the OR.
bool VERIFICA_CONTA_EM_USO(qint64 idPlanoDeConta) {
  // A title refers to an account as its credit or as its debit account; either
  // use forbids deleting or changing it.
  return banco()
      .escalar(QStringLiteral("SELECT ID_C_PAGAR_RECEBER FROM C_PAGAR_RECEBER "
                              "WHERE ID_Conta_Contabil = ? OR ID_Conta_Contabil_Debito = ?") +
                   banco().limite(1),
               {idPlanoDeConta, idPlanoDeConta})
      .isValid();
}

// ------------------------------------------------------------ electronic documents

namespace {

// The text is joined in SQL, where || gives NULL as soon as one side is NULL. An entry therefore
// has text only when both COD and Descricao are filled.
const QString kDocumentosEletronicos =
    QStringLiteral("SELECT ID_DOCUMENTO_ELETRONICO, COD || ' - ' || Descricao FROM DOCUMENTO_ELETRONICO "
                   "WHERE EXCLUIDO = 0 ORDER BY ID_DOCUMENTO_ELETRONICO");

}  // namespace

// Direct filling and the deferred reading below share one statement, so both offer the same
// documents.
void LOAD_COMBO_DOCUMENTOS_ELETRONICOS(QComboBox& cbo) { encher(cbo, kDocumentosEletronicos); }
ComboLido LER_COMBO_DOCUMENTOS_ELETRONICOS() { return lerCombo(kDocumentosEletronicos); }

// Selector 1 gives the code, 2 the description, and any other value up to 3, including 0, gives
// both. The joined form uses the same " - " as the box entries, so it can be compared with an
// entry's text: "01" and "Nota" give "01 - Nota".
QString RETORNA_DOCUMENTO_ELETRONICO(qint64 idDocumentoEletronico, int seletor) {
  // An unset document answers an empty text instead of the error for a missing row.
  if (idDocumentoEletronico == 0) return {};
  const QString tabela = QStringLiteral("DOCUMENTO_ELETRONICO");
  const ord::Linha l = linhaPorId(tabela, QStringLiteral("ID_DOCUMENTO_ELETRONICO"), idDocumentoEletronico,
                                  QStringLiteral("COD, Descricao"));
  // Tested only after the read, so a missing document is an error even with a selector out of
  // range.
  if (seletor > 3) return {};
  if (seletor == 1) return exigido(l, tabela, QStringLiteral("COD"), idDocumentoEletronico);
  if (seletor == 2) return exigido(l, tabela, QStringLiteral("Descricao"), idDocumentoEletronico);
  return exigido(l, tabela, QStringLiteral("COD"), idDocumentoEletronico) + QStringLiteral(" - ") +
         exigido(l, tabela, QStringLiteral("Descricao"), idDocumentoEletronico);
}

// ------------------------------------------------------------ tracking IDs

void LOAD_COMBO_RASTREIOS(QComboBox& cbo) {
  // Latest keys come first. Falha::Ignora is passed here and in RETORNA_RASTREIO, so the list and
  // the lookup treat a failed read the same way.
  encher(cbo,
         QStringLiteral("SELECT ID_RASTREIO, DESCRICAO_RASTREIO FROM RASTREIO WHERE EXCLUIDO = 0 ORDER BY ID_RASTREIO DESC"),
         {}, Falha::Ignora);
}

// The key alone is given, with no condition on the deletion mark, which the list above does filter
// by.
QString RETORNA_RASTREIO(qint64 idRastreio) {
  return textoPorId("RASTREIO", "ID_RASTREIO", "DESCRICAO_RASTREIO", idRastreio, Falha::Ignora);
}

}  // namespace MDL_LOAD
