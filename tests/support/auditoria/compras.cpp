// The audit's rules of purchasing: requisitions, quotations and purchase
// orders, and the goods receipt's stock, totals, received lines and payables,
// and no item written into a deleted receipt.
#include "support/auditoria/regras.h"

#include <algorithm>

#include <QDateTime>

#include "platform/formato.h"
#include "purchasing/mdl_compras.h"
#include "purchasing/mdl_recebimento.h"

namespace teste::regras {

namespace {

// No requisition is both sent to quotation and cancelled; every live
// quotation's stored subtotal is the value its factors give again.
void comprasCoerentes(QStringList& r) {
  for (const auto& l : b().consultar("SELECT ID_REQUISICAO FROM COMPRAS_REQUISICAO WHERE APROVADA <> 0 AND REPROVADA <> 0 "
                                     "ORDER BY ID_REQUISICAO")) {
    r << QStringLiteral("requisição %1 enviada e cancelada").arg(l.texto("ID_REQUISICAO"));
  }
  for (const auto& l : b().consultar("SELECT * FROM COMPRAS_COTACAO WHERE EXCLUIDO = 0 ORDER BY ID_COTACAO")) {
    const auto v = MDL_COMPRAS::CALCULA_VALOR_SUBTOTAL(l.numero("Quantidade"), l.numero("Valor_Original"),
                                                       l.numero("Valor_Desconto"));
    if (centavos(l.numero("SubTotal")) != centavos(v.subtotal) || difere(l.numero("Valor_Unitario"), v.unitario)) {
      r << QStringLiteral("cotação %1: unitário %2 e subtotal %3 gravados, os fatores dão %4 e %5")
               .arg(l.texto("ID_COTACAO"), l.texto("Valor_Unitario"), l.texto("SubTotal"),
                    QString::number(v.unitario), QString::number(v.subtotal));
    }
  }
}

// Purchase orders: the five stored totals of a live order are the sums of
// its live lines' amounts in cents (ICMS outside the order total; an order
// cancelled back to quotation keeps the totals it had), no two live lines of
// an order share a number, a deleted order has no live line, and every
// quotation marked ordered names an order.
void pedidosDeCompraCoerentes(QStringList& r) {
  for (const auto& p : b().consultar("SELECT * FROM COMPRAS_PEDIDO WHERE EXCLUIDO = 0 ORDER BY ID_PEDIDO_COMPRA")) {
    double produtos = 0, ipi = 0, icms = 0, frete = 0;
    for (const auto& l : b().consultar("SELECT SubTotal, IPI, ICMS, Valor_Frete FROM COMPRAS_PEDIDO_ITENS "
                                       "WHERE ID_PEDIDO_COMPRA = ? AND EXCLUIDO = 0",
                                       {p.inteiro("ID_PEDIDO_COMPRA")})) {
      const double sub = ord::arredondar(l.numero("SubTotal"), 2);
      produtos += sub;
      ipi += ord::arredondar(sub * l.numero("IPI") / 100.0, 2);
      icms += ord::arredondar(sub * l.numero("ICMS") / 100.0, 2);
      frete += ord::arredondar(l.numero("Valor_Frete"), 2);
    }
    const std::pair<const char*, double> totais[] = {{"Total_Produtos", produtos},
                                                     {"Total_IPI", ipi},
                                                     {"Total_ICMS", icms},
                                                     {"Total_Frete", frete},
                                                     {"Total_Pedido", produtos + ipi + frete}};
    for (const auto& [coluna, soma] : totais) {
      if (centavos(p.numero(QString::fromLatin1(coluna))) != centavos(soma)) {
        r << QStringLiteral("pedido de compra %1: %2 %3, as linhas somam %4")
                 .arg(p.texto("ID_PEDIDO_COMPRA"), QString::fromLatin1(coluna), p.texto(QString::fromLatin1(coluna)),
                      QString::number(soma));
      }
    }
  }
  for (const auto& l : b().consultar("SELECT ID_PEDIDO_COMPRA, NUM_ITEM FROM COMPRAS_PEDIDO_ITENS WHERE EXCLUIDO = 0 "
                                     "GROUP BY ID_PEDIDO_COMPRA, NUM_ITEM HAVING COUNT(*) > 1")) {
    r << QStringLiteral("pedido de compra %1: linha %2 repetida").arg(l.texto("ID_PEDIDO_COMPRA"), l.texto("NUM_ITEM"));
  }
  for (const auto& l : b().consultar("SELECT I.ID_PEDIDO_COMPRA_ITEM FROM COMPRAS_PEDIDO_ITENS I JOIN COMPRAS_PEDIDO P "
                                     "ON P.ID_PEDIDO_COMPRA = I.ID_PEDIDO_COMPRA WHERE I.EXCLUIDO = 0 AND P.EXCLUIDO <> 0 "
                                     "ORDER BY I.ID_PEDIDO_COMPRA_ITEM")) {
    r << QStringLiteral("linha %1 de pedido de compra viva num pedido excluído").arg(l.texto("ID_PEDIDO_COMPRA_ITEM"));
  }
  for (const auto& l : b().consultar("SELECT C.ID_COTACAO FROM COMPRAS_COTACAO C LEFT JOIN COMPRAS_PEDIDO P "
                                     "ON P.ID_PEDIDO_COMPRA = C.ID_PEDIDO_COMPRA WHERE C.Pedido_Gerado <> 0 "
                                     "AND P.ID_PEDIDO_COMPRA IS NULL ORDER BY C.ID_COTACAO")) {
    r << QStringLiteral("cotação %1 pedida sem pedido").arg(l.texto("ID_COTACAO"));
  }
}

// A requisition is marked ordered while, and only while, a live line of a
// live purchase order names it: two suppliers' orders of one requisition
// keep it ordered until the last one is cancelled. An order deleted for good
// keeps its quotations (and so the requisition) marked: no other order may
// be made of them.
void requisicoesPedidas(QStringList& r) {
  const QString linhaViva = QStringLiteral(
      "EXISTS (SELECT 1 FROM COMPRAS_PEDIDO_ITENS I JOIN COMPRAS_PEDIDO P ON P.ID_PEDIDO_COMPRA = I.ID_PEDIDO_COMPRA "
      "WHERE I.ID_REQUISICAO = R.ID_REQUISICAO AND I.EXCLUIDO = 0 AND P.EXCLUIDO = 0)");
  for (const auto& l : b().consultar(QStringLiteral("SELECT R.ID_REQUISICAO FROM COMPRAS_REQUISICAO R WHERE "
                                                    "R.Pedido_Gerado = 0 AND ") +
                                     linhaViva + QStringLiteral(" ORDER BY R.ID_REQUISICAO"))) {
    r << QStringLiteral("requisição %1 num pedido de compra vivo sem a marca de pedida").arg(l.texto("ID_REQUISICAO"));
  }
  for (const auto& l : b().consultar(
           QStringLiteral("SELECT R.ID_REQUISICAO FROM COMPRAS_REQUISICAO R WHERE R.Pedido_Gerado <> 0 AND NOT ") +
           linhaViva +
           QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM COMPRAS_COTACAO C WHERE C.ID_REQUISICAO = R.ID_REQUISICAO "
                          "AND C.Pedido_Gerado <> 0) ORDER BY R.ID_REQUISICAO"))) {
    r << QStringLiteral("requisição %1 marcada pedida sem linha viva de pedido de compra").arg(l.texto("ID_REQUISICAO"));
  }
}

// A goods-receipt item's stock is the movements that name it: a live item
// with a warehouse of a live receipt has one, and its latest put the item's
// stored quantity into the item's warehouse (an edit gives the previous one
// back without a movement and posts the new); no movement names an item that
// does not exist.
void estoqueDosRecebimentos(QStringList& r) {
  const QString tipo = MDL_RECEBIMENTO::TABELA_ITENS().nome;
  for (const auto& l : b().consultar(
           "SELECT I.ID_NOTA_FISCAL_ENTRADA_ITEM, I.ID_ESTOQUE_DEPOSITO, I.QUANTIDADE, M.ID_ESTOQUE_DEPOSITO AS DEP_MOV, "
           "M.QUANTIDADE_ALTERADA - M.QUANTIDADE_ORIGINAL AS MOVIDO FROM NOTA_FISCAL_ENTRADA_ITENS I "
           "JOIN NOTA_FISCAL_ENTRADA N ON N.ID_NOTA_FISCAL_ENTRADA = I.ID_NOTA_FISCAL_ENTRADA AND N.EXCLUIDO = 0 "
           "LEFT JOIN ESTOQUE_MOVIMENTOS M ON M.ID_ESTOQUE_MOVIMENTO = (SELECT MAX(X.ID_ESTOQUE_MOVIMENTO) "
           "FROM ESTOQUE_MOVIMENTOS X WHERE X.TIPO_DOCUMENTO = ? AND X.ID_DOCUMENTO = I.ID_NOTA_FISCAL_ENTRADA_ITEM) "
           "WHERE I.EXCLUIDO = 0 AND I.ID_ESTOQUE_DEPOSITO > 0 ORDER BY I.ID_NOTA_FISCAL_ENTRADA_ITEM",
           {tipo})) {
    if (l.nulo("DEP_MOV")) {
      r << QStringLiteral("item recebido %1 sem o movimento do seu lançamento").arg(l.texto("ID_NOTA_FISCAL_ENTRADA_ITEM"));
    } else if (l.inteiro("DEP_MOV") != l.inteiro("ID_ESTOQUE_DEPOSITO") ||
               difere(l.numero("MOVIDO"), l.numero("QUANTIDADE"))) {
      r << QStringLiteral("item recebido %1: o último movimento pôs %2 no depósito %3, o item guarda %4 no %5")
               .arg(l.texto("ID_NOTA_FISCAL_ENTRADA_ITEM"), l.texto("MOVIDO"), l.texto("DEP_MOV"),
                    l.texto("QUANTIDADE"), l.texto("ID_ESTOQUE_DEPOSITO"));
    }
  }
  for (const auto& l : b().consultar("SELECT DISTINCT M.ID_DOCUMENTO FROM ESTOQUE_MOVIMENTOS M WHERE M.TIPO_DOCUMENTO = ? "
                                     "AND NOT EXISTS (SELECT 1 FROM NOTA_FISCAL_ENTRADA_ITENS I "
                                     "WHERE I.ID_NOTA_FISCAL_ENTRADA_ITEM = M.ID_DOCUMENTO) ORDER BY M.ID_DOCUMENTO",
                                     {tipo})) {
    r << QStringLiteral("movimento de estoque do item recebido %1, que não existe").arg(l.texto("ID_DOCUMENTO"));
  }
}

// A live goods receipt's stored totals are the sums of its live items'
// stored amounts, each taken to the cent.
void totaisDosRecebimentos(QStringList& r) {
  const char* const pares[][2] = {{"TT_VALOR_PRODUTOS", "VALOR_SUBTOTAL"}, {"TT_VALOR_IPI", "VALOR_IPI"},
                                  {"TT_VALOR_ICMS", "VALOR_ICMS"},         {"TT_DESCONTO", "VALOR_DESCONTO"},
                                  {"TT_BC_ICMS_ST", "BC_ICMS_ST"},         {"TT_VALOR_ICMS_ST", "VALOR_ICMS_ST"}};
  for (const auto& nota : b().consultar("SELECT * FROM NOTA_FISCAL_ENTRADA WHERE EXCLUIDO = 0 "
                                        "ORDER BY ID_NOTA_FISCAL_ENTRADA")) {
    const qint64 id = nota.inteiro("ID_NOTA_FISCAL_ENTRADA");
    const auto itens = b().consultar("SELECT * FROM NOTA_FISCAL_ENTRADA_ITENS WHERE ID_NOTA_FISCAL_ENTRADA = ? "
                                     "AND EXCLUIDO = 0",
                                     {id});
    for (const auto& [total, coluna] : pares) {
      qint64 soma = 0;
      for (const auto& i : itens) soma += std::llround(ord::arredondar(i.numero(coluna), 2) * 100);
      const qint64 guardado = std::llround(nota.numero(total) * 100);
      if (soma != guardado) {
        r << QStringLiteral("recebimento %1: %2 = %3, soma dos itens %4")
                 .arg(id)
                 .arg(QLatin1String(total))
                 .arg(guardado)
                 .arg(soma);
      }
    }
  }
}

// A purchase-order line is received exactly when one live item of a live
// receipt holds it, and never by two.
void linhasRecebidas(QStringList& r) {
  for (const auto& l : b().consultar(
           "SELECT PI.ID_PEDIDO_COMPRA_ITEM, PI.Recebido, "
           "(SELECT COUNT(*) FROM NOTA_FISCAL_ENTRADA_ITENS I INNER JOIN NOTA_FISCAL_ENTRADA N "
           "ON N.ID_NOTA_FISCAL_ENTRADA = I.ID_NOTA_FISCAL_ENTRADA WHERE I.ID_PEDIDO_COMPRA_ITEM = "
           "PI.ID_PEDIDO_COMPRA_ITEM AND I.EXCLUIDO = 0 AND N.EXCLUIDO = 0) AS N "
           "FROM COMPRAS_PEDIDO_ITENS PI WHERE PI.EXCLUIDO = 0 ORDER BY PI.ID_PEDIDO_COMPRA_ITEM")) {
    const qint64 n = l.inteiro("N");
    if (n > 1 || (l.inteiro("Recebido") != 0) != (n == 1)) {
      r << QStringLiteral("linha de pedido de compra %1: Recebido %2, itens de recebimento vivos %3")
               .arg(l.texto("ID_PEDIDO_COMPRA_ITEM"), l.texto("Recebido"))
               .arg(n);
    }
  }
}

// A receipt's live payables add up to the instalment rule's total of its
// amount to pay once they were generated after its last change (an item
// saved, imported or deleted, or the header saved). Payables generated
// before a later change keep the old sum: the screen says so after that
// change and the clerk generates them again; that is no break. A change in
// the same second as the generation counts as before it.
void titulosDosRecebimentos(QStringList& r) {
  for (const auto& n : b().consultar(
           "SELECT N.ID_NOTA_FISCAL_ENTRADA, N.TT_VALOR_FATURA, N.DATA_ULT_ALT, N.HORA_ULT_ALT, F.Taxa "
           "FROM NOTA_FISCAL_ENTRADA N LEFT JOIN FORMA_PGTO F ON F.ID_FORMA_PGTO = N.ID_FORMA_PGTO "
           "WHERE N.EXCLUIDO = 0 ORDER BY N.ID_NOTA_FISCAL_ENTRADA")) {
    const qint64 id = n.inteiro("ID_NOTA_FISCAL_ENTRADA");
    const auto titulos = b().consultar("SELECT Valor_Inicial, DATA_ULT_ALT, HORA_ULT_ALT FROM C_PAGAR_RECEBER "
                                       "WHERE ID_NOTA_FISCAL_ENTRADA = ? AND C_PAGAR = 1 AND EXCLUIDO = 0 "
                                       "AND CANCELADA = 0",
                                       {id});
    if (titulos.empty()) continue;
    qint64 soma = 0;
    QDateTime gerados;  // the generation: the earliest stamp (a later edit stamps one title)
    for (const auto& t : titulos) {
      soma += centavos(t.numero("Valor_Inicial"));
      const QDateTime m = mudanca(t);
      if (!gerados.isValid() || (m.isValid() && m < gerados)) gerados = m;
    }
    QDateTime ultima = mudanca(n);
    for (const auto& i : b().consultar("SELECT DATA_ULT_ALT, HORA_ULT_ALT FROM NOTA_FISCAL_ENTRADA_ITENS "
                                       "WHERE ID_NOTA_FISCAL_ENTRADA = ?",
                                       {id})) {
      ultima = std::max(ultima, mudanca(i));
    }
    if (gerados.isValid() && ultima > gerados) continue;
    const double fatura = n.numero("TT_VALOR_FATURA");
    const qint64 total = centavos(ord::arredondar(fatura + fatura * n.numero("Taxa") / 100.0, 2));
    if (soma != total) {
      r << QStringLiteral("recebimento %1: títulos somam %2, a regra dá %3").arg(id).arg(soma).arg(total);
    }
  }
}

// No amount, weight or count a goods receipt's header stores is below zero.
void recebimentosSemNegativos(QStringList& r) {
  semNegativos(r, QStringLiteral("recebimento"), QStringLiteral("NOTA_FISCAL_ENTRADA"),
               QStringLiteral("ID_NOTA_FISCAL_ENTRADA"),
               {"PESO_BRUTO", "PESO_LIQUIDO", "QUANT_VOLUME", "NUMERACAO_VOLUME", "TT_VALOR_SEGURO", "TT_VALOR_FRETE",
                "TT_BC_ICMS", "TT_VALOR_ICMS", "TT_BC_ICMS_ST", "TT_VALOR_ICMS_ST", "TT_OUTRAS", "TT_VALOR_IPI",
                "TT_VALOR_PRODUTOS", "TT_VALOR_NOTA", "TT_DESCONTO", "TT_VALOR_FATURA", "TT_ISS", "TT_INSS",
                "TT_PIS", "TT_COFINS", "TT_CSLL", "TT_IR"});
}

}  // namespace

void compras(QStringList& r, const SemMovimento&) {
  comprasCoerentes(r);
  pedidosDeCompraCoerentes(r);
  requisicoesPedidas(r);
  estoqueDosRecebimentos(r);
  totaisDosRecebimentos(r);
  linhasRecebidas(r);
  titulosDosRecebimentos(r);
  recebimentosSemNegativos(r);
  linhasDeDocumentoAcabado(r, {QStringLiteral("recebimento"), QStringLiteral("NOTA_FISCAL_ENTRADA"),
                               QStringLiteral("ID_NOTA_FISCAL_ENTRADA"), QStringLiteral("NOTA_FISCAL_ENTRADA_ITENS"),
                               QStringLiteral("ID_NOTA_FISCAL_ENTRADA_ITEM"), QStringLiteral("D.EXCLUIDO <> 0")});
}

}  // namespace teste::regras
