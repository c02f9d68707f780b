// The audit's rules of sales: the delivered quantity of an order line,
// quotes against their orders, structures and items, and no line written
// into a deleted order, voucher or quote.
#include "support/auditoria/regras.h"

namespace teste::regras {

namespace {

// The stored delivered quantity of a live order line must equal what its invoice items took out.
// An item counts only if it is live, names a warehouse (ID_ESTOQUE_DEPOSITO above 0) and sits on
// an invoice neither deleted nor cancelled: with items of 4 and 6, the 6 on a cancelled invoice, 4
// is expected.
void entreguesDoPedido(QStringList& r) {
  // The sum is a subquery, not a join, so a line without a counting invoice item still comes back,
  // and a delivered quantity left on it is compared too.
  for (const auto& l : b().consultar(
           "SELECT P.ID_PEDIDO_VENDA_ITEM, P.Quantidade_Entregue, "
           "(SELECT SUM(I.QUANTIDADE) FROM NOTA_FISCAL_SAIDA_ITENS I JOIN NOTA_FISCAL_SAIDA N "
           "ON N.ID_NOTA_FISCAL_SAIDA = I.ID_NOTA_FISCAL_SAIDA WHERE I.ID_PEDIDO_VENDA_ITEM = P.ID_PEDIDO_VENDA_ITEM "
           "AND I.EXCLUIDO = 0 AND I.ID_ESTOQUE_DEPOSITO > 0 AND N.EXCLUIDO = 0 AND N.CANCELADA = 0) AS NAS_NOTAS "
           "FROM PEDIDO_VENDA_ITENS P WHERE P.EXCLUIDO = 0 ORDER BY P.ID_PEDIDO_VENDA_ITEM")) {
    if (difere(l.numero("Quantidade_Entregue"), l.numero("NAS_NOTAS"))) {
      r << QStringLiteral("linha de pedido %1: entregue %2, nas notas %3")
               .arg(l.texto("ID_PEDIDO_VENDA_ITEM"), l.texto("Quantidade_Entregue"), l.texto("NAS_NOTAS"));
    }
  }
}

// A quote that names an order (N_Pedido_Venda above 0) needs that order to exist, undeleted, with
// at least one live line. Deleted quotes are held to this as well.
void pedidosDosOrcamentos(QStringList& r) {
  for (const auto& l : b().consultar(
           "SELECT O.ID_ORCAMENTO, O.N_Pedido_Venda, P.EXCLUIDO AS PEDIDO_EXCLUIDO, "
           "(SELECT COUNT(*) FROM PEDIDO_VENDA_ITENS I WHERE I.ID_PEDIDO_VENDA = O.N_Pedido_Venda "
           "AND I.EXCLUIDO = 0) AS LINHAS FROM ORCAMENTO O "
           "LEFT JOIN PEDIDO_VENDA P ON P.ID_PEDIDO_VENDA = O.N_Pedido_Venda "
           "WHERE O.N_Pedido_Venda > 0 ORDER BY O.ID_ORCAMENTO")) {
    // The left join leaves PEDIDO_EXCLUIDO NULL when no order has that number, so the null test is
    // what catches a missing order.
    if (l.nulo("PEDIDO_EXCLUIDO") || l.logico("PEDIDO_EXCLUIDO") || l.inteiro("LINHAS") == 0) {
      r << QStringLiteral("orçamento %1: pedido %2 inexistente, excluído ou sem linhas")
               .arg(l.texto("ID_ORCAMENTO"), l.texto("N_Pedido_Venda"));
    }
  }
}

// The EXISTS counts deleted structure rows too: an item whose rows were all deleted is still
// checked, while one that never had any is left out, whatever its stored value.
void estruturasDosOrcamentos(QStringList& r) {
  for (const auto& l : b().consultar(
           "SELECT I.ID_ORCAMENTO_ITEM, I.VALOR_TT_ESTRUTURA, "
           "(SELECT SUM(S.Valor_SubTotal) FROM ORCAMENTO_ITENS_ESTRUTURA S "
           "WHERE S.ID_ORCAMENTO_ITEM = I.ID_ORCAMENTO_ITEM AND S.EXCLUIDO = 0) AS SOMA FROM ORCAMENTO_ITENS I "
           "WHERE EXISTS (SELECT 1 FROM ORCAMENTO_ITENS_ESTRUTURA S WHERE S.ID_ORCAMENTO_ITEM = I.ID_ORCAMENTO_ITEM) "
           "ORDER BY I.ID_ORCAMENTO_ITEM")) {
    // A negative sum is held to 0: rows of 30 and -50 give -20, and the item must store 0.
    const double esperado = std::max(0.0, l.numero("SOMA"));
    if (difere(l.numero("VALOR_TT_ESTRUTURA"), esperado)) {
      r << QStringLiteral("item de orçamento %1: VALOR_TT_ESTRUTURA %2, estrutura viva soma %3")
               .arg(l.texto("ID_ORCAMENTO_ITEM"), l.texto("VALOR_TT_ESTRUTURA"), QString::number(esperado));
    }
  }
}

// A live quote's stored total is the sum of its live items' stored
// subtotals (never below 0).
void totaisDosOrcamentos(QStringList& r) {
  for (const auto& l : b().consultar(
           "SELECT O.ID_ORCAMENTO, O.Valor_Total, (SELECT SUM(I.Valor_SubTotal) FROM ORCAMENTO_ITENS I "
           "WHERE I.ID_ORCAMENTO = O.ID_ORCAMENTO AND I.EXCLUIDO = 0) AS SOMA "
           "FROM ORCAMENTO O WHERE O.EXCLUIDO = 0 ORDER BY O.ID_ORCAMENTO")) {
    // Compared in whole cents, unlike the structures above: a total of 10.004 against a sum of
    // 10.00 passes here.
    if (centavos(l.numero("Valor_Total")) != centavos(std::max(0.0, l.numero("SOMA")))) {
      // The line shows the raw sum, so a negative one appears as it is although 0 was expected.
      r << QStringLiteral("orçamento %1: total %2, soma dos itens %3")
               .arg(l.texto("ID_ORCAMENTO"), l.texto("Valor_Total"), l.texto("SOMA"));
    }
  }
}

}  // namespace

void vendas(QStringList& r, const SemMovimento&) {
  entreguesDoPedido(r);
  pedidosDosOrcamentos(r);
  estruturasDosOrcamentos(r);
  totaisDosOrcamentos(r);
  // A cancelled or closed order keeps its lines: only the delete takes them.
  linhasDeDocumentoAcabado(r, {QStringLiteral("pedido de venda"), QStringLiteral("PEDIDO_VENDA"),
                               QStringLiteral("ID_PEDIDO_VENDA"), QStringLiteral("PEDIDO_VENDA_ITENS"),
                               QStringLiteral("ID_PEDIDO_VENDA_ITEM"), QStringLiteral("D.EXCLUIDO <> 0"), true});
  // Without the last flag, live lines may remain under a deleted voucher. One is reported only
  // when both rows have a valid change stamp and the line's is later: deleted at 10:00:05, a line
  // changed at 10:00:06 is listed.
  linhasDeDocumentoAcabado(r, {QStringLiteral("vale"), QStringLiteral("VALES"), QStringLiteral("ID_VALE"),
                               QStringLiteral("VALES_ITENS"), QStringLiteral("ID_VALE_ITEM"),
                               QStringLiteral("D.EXCLUIDO <> 0")});
  linhasDeDocumentoAcabado(r, {QStringLiteral("orçamento"), QStringLiteral("ORCAMENTO"), QStringLiteral("ID_ORCAMENTO"),
                               QStringLiteral("ORCAMENTO_ITENS"), QStringLiteral("ID_ORCAMENTO_ITEM"),
                               QStringLiteral("D.EXCLUIDO <> 0")});
}

}  // namespace teste::regras
