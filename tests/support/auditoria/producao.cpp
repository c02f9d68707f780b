// The audit's rules of production: orders and planning, the stock of
// shop-floor reports, no live report of a deleted order, tracking codes and
// maintenance documents.
#include "support/auditoria/regras.h"

#include "production/mdl_pcp.h"

namespace teste::regras {

namespace {

// A live production order's stored totals are the sums of its live reports
// without a step or on a routing's last step; an order item is in at most
// one live planning entry, and a taken one names it.
void producaoCoerente(QStringList& r) {
  for (const auto& l : b().consultar(
           "SELECT O.ID_OP, O.Quantidade_Liberada, O.Quantidade_Refugo, O.Quantidade_Produzida, "
           "COALESCE(SUM(L.Quantidade_Aprovada), 0) AS APROVADA, COALESCE(SUM(L.Quantidade_Refugo), 0) AS REFUGO "
           "FROM ORDEM_PRODUCAO O "
           "LEFT JOIN ORDEM_PRODUCAO_LANCAMENTO L ON L.ID_OP = O.ID_OP AND L.EXCLUIDO = 0 AND "
           "(COALESCE(L.ID_ITEM_ROTEIRO_OPERACAO, 0) <= 0 OR EXISTS (SELECT 1 FROM ITEM_ROTEIROS_OPERACOES S "
           "WHERE S.ID_ITEM_ROTEIRO_OPERACAO = L.ID_ITEM_ROTEIRO_OPERACAO AND S.Ultima_Etapa <> 0)) "
           "WHERE O.EXCLUIDO = 0 "
           "GROUP BY O.ID_OP, O.Quantidade_Liberada, O.Quantidade_Refugo, O.Quantidade_Produzida ORDER BY O.ID_OP")) {
    const double aprovada = l.numero("APROVADA"), refugo = l.numero("REFUGO");
    if (difere(l.numero("Quantidade_Liberada"), aprovada) || difere(l.numero("Quantidade_Refugo"), refugo) ||
        difere(l.numero("Quantidade_Produzida"), aprovada + refugo)) {
      r << QStringLiteral("OP %1: totais %2/%3/%4, lançamentos %5/%6")
               .arg(l.texto("ID_OP"), l.texto("Quantidade_Liberada"), l.texto("Quantidade_Refugo"),
                    l.texto("Quantidade_Produzida"), l.texto("APROVADA"), l.texto("REFUGO"));
    }
  }
  for (const auto& l : b().consultar(
           "SELECT ID_PEDIDO_VENDA_ITEM, COUNT(*) AS N FROM PCP WHERE EXCLUIDO = 0 "
           "GROUP BY ID_PEDIDO_VENDA_ITEM HAVING COUNT(*) > 1 ORDER BY ID_PEDIDO_VENDA_ITEM")) {
    r << QStringLiteral("item de pedido %1 em %2 entradas vivas do PCP").arg(l.texto("ID_PEDIDO_VENDA_ITEM"), l.texto("N"));
  }
  for (const auto& l : b().consultar(
           "SELECT I.ID_PEDIDO_VENDA_ITEM, I.ID_PCP FROM PEDIDO_VENDA_ITENS I WHERE I.Adicionado_PCP <> 0 "
           "AND NOT EXISTS (SELECT 1 FROM PCP P WHERE P.ID_PCP = I.ID_PCP AND P.EXCLUIDO = 0 "
           "AND P.ID_PEDIDO_VENDA_ITEM = I.ID_PEDIDO_VENDA_ITEM) ORDER BY I.ID_PEDIDO_VENDA_ITEM")) {
    r << QStringLiteral("item de pedido %1 marcado no PCP sem a sua entrada viva %2")
             .arg(l.texto("ID_PEDIDO_VENDA_ITEM"), l.texto("ID_PCP"));
  }
}

// A shop-floor report's stock is the movements that name it: a live report
// that posted moved its approved quantity, a deleted one nothing in the end.
void estoqueDosApontamentos(QStringList& r) {
  for (const auto& l : b().consultar(
           "SELECT L.ID_OP_LANCAMENTO, L.EXCLUIDO, L.Quantidade_Aprovada, "
           "SUM(M.QUANTIDADE_ALTERADA - M.QUANTIDADE_ORIGINAL) AS MOVIDO FROM ORDEM_PRODUCAO_LANCAMENTO L "
           "JOIN ESTOQUE_MOVIMENTOS M ON M.TIPO_DOCUMENTO = ? AND M.ID_DOCUMENTO = L.ID_OP_LANCAMENTO "
           "GROUP BY L.ID_OP_LANCAMENTO, L.EXCLUIDO, L.Quantidade_Aprovada ORDER BY L.ID_OP_LANCAMENTO",
           {MDL_PCP::TABELA_LANCAMENTO().nome})) {
    const double esperado = l.logico("EXCLUIDO") ? 0.0 : l.numero("Quantidade_Aprovada");
    if (difere(l.numero("MOVIDO"), esperado)) {
      r << QStringLiteral("apontamento %1%2: movimentos somam %3, esperado %4")
               .arg(l.texto("ID_OP_LANCAMENTO"), l.logico("EXCLUIDO") ? QStringLiteral(" (excluído)") : QString(),
                    l.texto("MOVIDO"), QString::number(esperado));
    }
  }
  for (const auto& l : b().consultar("SELECT DISTINCT M.ID_DOCUMENTO FROM ESTOQUE_MOVIMENTOS M WHERE M.TIPO_DOCUMENTO = ? "
                                     "AND NOT EXISTS (SELECT 1 FROM ORDEM_PRODUCAO_LANCAMENTO L "
                                     "WHERE L.ID_OP_LANCAMENTO = M.ID_DOCUMENTO) ORDER BY M.ID_DOCUMENTO",
                                     {MDL_PCP::TABELA_LANCAMENTO().nome})) {
    r << QStringLiteral("movimento de estoque do apontamento %1, que não existe").arg(l.texto("ID_DOCUMENTO"));
  }
}

// Codes drawn for tracking IDs are never shared (typed descriptions may be).
void codigosDeRastreioUnicos(QStringList& r) {
  for (const auto& l : b().consultar("SELECT DESCRICAO_RASTREIO, COUNT(*) AS N FROM RASTREIO "
                                     "WHERE DESCRICAO_RASTREIO LIKE '%-RASTREIO-%' "
                                     "GROUP BY DESCRICAO_RASTREIO HAVING COUNT(*) > 1")) {
    r << QStringLiteral("código de rastreio %1 repetido %2 vezes").arg(l.texto("DESCRICAO_RASTREIO"), l.texto("N"));
  }
}

// A stored document is whole: its size says the bytes it holds.
void documentosInteiros(QStringList& r) {
  for (const auto& l : b().consultar("SELECT ID_DOCUMENTO, Tamanho, LENGTH(Documento) AS BYTES "
                                     "FROM R_MANUTENCAO_DOCUMENTOS ORDER BY ID_DOCUMENTO")) {
    if (difere(l.numero("Tamanho") * 1024.0, l.numero("BYTES"))) {
      r << QStringLiteral("documento %1: tamanho %2 KB, %3 bytes guardados")
               .arg(l.texto("ID_DOCUMENTO"), l.texto("Tamanho"), l.texto("BYTES"));
    }
  }
}

}  // namespace

void producao(QStringList& r, const SemMovimento&) {
  producaoCoerente(r);
  estoqueDosApontamentos(r);
  codigosDeRastreioUnicos(r);
  documentosInteiros(r);
  // An order with a live report is not deleted: a live report of a deleted order came after.
  linhasDeDocumentoAcabado(r, {QStringLiteral("OP"), QStringLiteral("ORDEM_PRODUCAO"), QStringLiteral("ID_OP"),
                               QStringLiteral("ORDEM_PRODUCAO_LANCAMENTO"), QStringLiteral("ID_OP_LANCAMENTO"),
                               QStringLiteral("D.EXCLUIDO <> 0"), true});
}

}  // namespace teste::regras
