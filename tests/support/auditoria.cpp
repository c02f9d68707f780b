#include "support/auditoria.h"

#include <algorithm>
#include <cmath>

#include <QDateTime>

#include "invoicing/mdl_nf_efeitos.h"
#include "platform/banco.h"
#include "platform/formato.h"
#include "production/mdl_pcp.h"
#include "purchasing/mdl_compras.h"
#include "purchasing/mdl_recebimento.h"

namespace teste {

namespace {

ord::Banco& b() { return ord::CONEXAO_BANCO(); }

qint64 centavos(double v) { return static_cast<qint64>(std::llround(v * 100.0)); }
bool difere(double a, double c) { return std::fabs(a - c) > 0.000001; }

void numerosUnicos(QStringList& r) {
  for (const auto& l : b().consultar("SELECT ID_EMPRESA, SERIE, NUMERO_NFe, COUNT(*) AS N FROM NOTA_FISCAL_SAIDA "
                                     "WHERE EXCLUIDO = 0 GROUP BY ID_EMPRESA, SERIE, NUMERO_NFe HAVING COUNT(*) > 1")) {
    r << QStringLiteral("nota %1 da empresa %2 (série %3) repetida %4 vezes")
             .arg(l.texto("NUMERO_NFe"), l.texto("ID_EMPRESA"), l.texto("SERIE"), l.texto("N"));
  }
}

void titulosEBaixas(QStringList& r) {
  for (const auto& l : b().consultar(
           "SELECT T.ID_C_PAGAR_RECEBER, T.Valor_Final, T.Valor_Pago, T.Valor_Saldo, "
           "(SELECT SUM(M.Valor_Baixa) FROM C_PAGAR_RECEBER_MOV M WHERE M.ID_C_PAGAR_RECEBER = T.ID_C_PAGAR_RECEBER "
           "AND M.EXCLUIDO = 0) AS BAIXAS FROM C_PAGAR_RECEBER T ORDER BY T.ID_C_PAGAR_RECEBER")) {
    const double baixas = l.numero("BAIXAS");
    const double saldo = std::max(0.0, l.numero("Valor_Final") - baixas);
    if (centavos(l.numero("Valor_Pago")) != centavos(baixas)) {
      r << QStringLiteral("título %1: Valor_Pago %2, baixas vivas %3")
               .arg(l.texto("ID_C_PAGAR_RECEBER"), l.texto("Valor_Pago"), QString::number(baixas));
    }
    if (centavos(l.numero("Valor_Saldo")) != centavos(saldo)) {
      r << QStringLiteral("título %1: Valor_Saldo %2, esperado %3")
               .arg(l.texto("ID_C_PAGAR_RECEBER"), l.texto("Valor_Saldo"), QString::number(saldo));
    }
  }
  for (const auto& l : b().consultar("SELECT M.ID_C_PAGAR_RECEBER_MOV FROM C_PAGAR_RECEBER_MOV M WHERE NOT EXISTS "
                                     "(SELECT 1 FROM C_PAGAR_RECEBER T WHERE T.ID_C_PAGAR_RECEBER = M.ID_C_PAGAR_RECEBER)")) {
    r << QStringLiteral("baixa %1 sem título").arg(l.texto("ID_C_PAGAR_RECEBER_MOV"));
  }
}

void entreguesDoPedido(QStringList& r) {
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

void saldosDeEstoque(QStringList& r, const QMap<QPair<qint64, qint64>, double>& base) {
  for (const auto& l : b().consultar(
           "SELECT S.ID_ESTOQUE_DEPOSITO, S.ID_ITEM, S.QUANTIDADE, "
           "(SELECT SUM(M.QUANTIDADE_ALTERADA - M.QUANTIDADE_ORIGINAL) FROM ESTOQUE_MOVIMENTOS M "
           "WHERE M.ID_ESTOQUE_DEPOSITO = S.ID_ESTOQUE_DEPOSITO AND M.ID_ITEM = S.ID_ITEM) AS MOVIDO "
           "FROM ESTOQUE_DEPOSITOS_PROD S WHERE S.EXCLUIDO = 0 ORDER BY S.ID_ESTOQUE_DEPOSITO, S.ID_ITEM")) {
    const double esperado = base.value({l.inteiro("ID_ESTOQUE_DEPOSITO"), l.inteiro("ID_ITEM")}) + l.numero("MOVIDO");
    if (difere(l.numero("QUANTIDADE"), esperado)) {
      r << QStringLiteral("saldo do item %1 no depósito %2: %3, base e movimentos dão %4")
               .arg(l.texto("ID_ITEM"), l.texto("ID_ESTOQUE_DEPOSITO"), l.texto("QUANTIDADE"),
                    QString::number(esperado));
    }
  }
}

// The totals each of which is the plain sum of one item amount of every live item.
struct Soma {
  const char* item;
  const char* total;
};
constexpr Soma kSomasSimples[] = {
    {"VALOR_IPI", "TT_VALOR_IPI"},     {"VALOR_BC_IPI", "TT_BC_IPI"},       {"VALOR_PIS", "TT_VALOR_PIS"},
    {"VALOR_COFINS", "TT_VALOR_COFINS"}, {"VALOR_FRETE", "TT_VALOR_FRETE"},   {"VALOR_SEGURO", "TT_VALOR_SEGURO"},
    {"VALOR_DESCONTO", "TT_VALOR_DESCONTO"}, {"VALOR_ICMS_ST", "TT_VALOR_ICMS_ST"}, {"VALOR_OUTRAS", "TT_OUTRAS"},
};

void totaisDasNotas(QStringList& r) {
  for (const auto& nota : b().consultar("SELECT * FROM NOTA_FISCAL_SAIDA WHERE EXCLUIDO = 0 ORDER BY ID_NOTA_FISCAL_SAIDA")) {
    const qint64 id = nota.inteiro("ID_NOTA_FISCAL_SAIDA");
    const auto itens = b().consultar("SELECT * FROM NOTA_FISCAL_SAIDA_ITENS WHERE ID_NOTA_FISCAL_SAIDA = ? AND EXCLUIDO = 0",
                                     {id});
    const auto soma = [&](const char* coluna, bool soFazParte = false) {
      qint64 s = 0;
      for (const auto& i : itens) {
        if (!soFazParte || i.logico("IND_TOT_FAZ_PARTE")) s += centavos(i.numero(coluna));
      }
      return s;
    };
    const auto confere = [&](const char* total, qint64 esperado) {
      if (centavos(nota.numero(total)) != esperado) {
        r << QStringLiteral("nota %1: %2 = %3, itens somam %4")
                 .arg(QString::number(id), QString::fromLatin1(total), nota.texto(total),
                      QString::number(static_cast<double>(esperado) / 100.0));
      }
    };
    if (itens.empty()) continue;
    for (const Soma& s : kSomasSimples) confere(s.total, soma(s.item));
    const qint64 produtos = soma("VALOR_SUBTOTAL", true);
    confere("TT_VALOR_PRODUTOS", produtos);
    confere("TT_VALOR_NOTA", produtos + soma("VALOR_IPI") + soma("VALOR_FRETE") + soma("VALOR_SEGURO") +
                                 soma("VALOR_OUTRAS") + soma("VALOR_ICMS_ST") - soma("VALOR_DESCONTO") -
                                 centavos(nota.numero("TT_VALOR_ICMS_Deson")));

    // The totals module again, on what is stored now, in a transaction rolled back.
    const QString sql = QStringLiteral("SELECT * FROM NOTA_FISCAL_SAIDA WHERE ID_NOTA_FISCAL_SAIDA = ?");
    ord::Linha recalculada;
    {
      ord::Transacao t(b());
      MDL_NF_EFEITOS::CALCULA_VALOR_TOTAL_NOTA_FISCAL(b(), id);
      recalculada = *b().primeira(sql, {id});
    }
    ord::Cursor guardada = b().cursor(sql, {id});
    if (!guardada.proxima()) continue;
    for (int c = 0; c < guardada.colunas(); ++c) {
      if (guardada.valor(c).toString() != recalculada.valor(c).toString()) {
        r << QStringLiteral("nota %1: %2 guarda %3, os totais refeitos dão %4")
                 .arg(QString::number(id), guardada.nomes().at(c), guardada.valor(c).toString(),
                      recalculada.valor(c).toString());
      }
    }
  }
}

// The stored cash balances: one row per company and day, and every computed
// one equal to the balance carried into its day (the newest live manual
// balance before it plus the settlements since, or every settlement before
// it) plus that day's own settlements, receipts in and payments out.
void saldosDoFluxoDeCaixa(QStringList& r) {
  for (const auto& l : b().consultar("SELECT ID_EMPRESA, DATA_SALDO, COUNT(*) AS N FROM C_PAGAR_RECEBER_MOV_SALDOS "
                                     "WHERE DATA_SALDO IS NOT NULL GROUP BY ID_EMPRESA, DATA_SALDO HAVING COUNT(*) > 1")) {
    r << QStringLiteral("saldo de caixa da empresa %1 em %2 repetido %3 vezes")
             .arg(l.texto("ID_EMPRESA"), l.data("DATA_SALDO").toString(Qt::ISODate), l.texto("N"));
  }
  const QString liquido = QStringLiteral(
      "SELECT SUM(CASE WHEN T.C_RECEBER <> 0 THEN M.Valor_Baixa WHEN T.C_PAGAR <> 0 THEN -M.Valor_Baixa ELSE 0 END) "
      "FROM C_PAGAR_RECEBER_MOV M JOIN C_PAGAR_RECEBER T ON T.ID_C_PAGAR_RECEBER = M.ID_C_PAGAR_RECEBER "
      "WHERE T.ID_EMPRESA = ? AND M.EXCLUIDO = 0 AND M.CANCELADA = 0 AND T.EXCLUIDO = 0 AND T.CANCELADA = 0 "
      "AND M.Data_Baixa > ? AND M.Data_Baixa <= ?");
  for (const auto& l : b().consultar("SELECT ID_EMPRESA, DATA_SALDO, VALOR_SALDO FROM C_PAGAR_RECEBER_MOV_SALDOS "
                                     "WHERE LANCAMENTO_MANUAL = 0 AND DATA_SALDO IS NOT NULL "
                                     "ORDER BY ID_EMPRESA, DATA_SALDO")) {
    const qint64 empresa = l.inteiro("ID_EMPRESA");
    const QDate dia = l.data("DATA_SALDO");
    QDate desde(1, 1, 1);
    double base = 0;
    const auto manual = b().primeira(
        "SELECT DATA_SALDO, VALOR_SALDO FROM C_PAGAR_RECEBER_MOV_SALDOS WHERE ID_EMPRESA = ? AND DATA_SALDO < ? "
        "AND LANCAMENTO_MANUAL <> 0 AND EXCLUIDO = 0 AND VALOR_SALDO IS NOT NULL ORDER BY DATA_SALDO DESC",
        {empresa, dia});
    if (manual) {
      desde = manual->data("DATA_SALDO");
      base = manual->numero("VALOR_SALDO");
    }
    const double esperado = base + b().escalar(liquido, {empresa, desde, dia}).toDouble();
    if (centavos(l.numero("VALOR_SALDO")) != centavos(esperado)) {
      r << QStringLiteral("saldo de caixa da empresa %1 em %2: %3, as baixas dão %4")
               .arg(QString::number(empresa), dia.toString(Qt::ISODate), l.texto("VALOR_SALDO"),
                    QString::number(esperado));
    }
  }
}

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

void pedidosDosOrcamentos(QStringList& r) {
  for (const auto& l : b().consultar(
           "SELECT O.ID_ORCAMENTO, O.N_Pedido_Venda, P.EXCLUIDO AS PEDIDO_EXCLUIDO, "
           "(SELECT COUNT(*) FROM PEDIDO_VENDA_ITENS I WHERE I.ID_PEDIDO_VENDA = O.N_Pedido_Venda "
           "AND I.EXCLUIDO = 0) AS LINHAS FROM ORCAMENTO O "
           "LEFT JOIN PEDIDO_VENDA P ON P.ID_PEDIDO_VENDA = O.N_Pedido_Venda "
           "WHERE O.N_Pedido_Venda > 0 ORDER BY O.ID_ORCAMENTO")) {
    if (l.nulo("PEDIDO_EXCLUIDO") || l.logico("PEDIDO_EXCLUIDO") || l.inteiro("LINHAS") == 0) {
      r << QStringLiteral("orçamento %1: pedido %2 inexistente, excluído ou sem linhas")
               .arg(l.texto("ID_ORCAMENTO"), l.texto("N_Pedido_Venda"));
    }
  }
}

void estruturasDosOrcamentos(QStringList& r) {
  for (const auto& l : b().consultar(
           "SELECT I.ID_ORCAMENTO_ITEM, I.VALOR_TT_ESTRUTURA, "
           "(SELECT SUM(S.Valor_SubTotal) FROM ORCAMENTO_ITENS_ESTRUTURA S "
           "WHERE S.ID_ORCAMENTO_ITEM = I.ID_ORCAMENTO_ITEM AND S.EXCLUIDO = 0) AS SOMA FROM ORCAMENTO_ITENS I "
           "WHERE EXISTS (SELECT 1 FROM ORCAMENTO_ITENS_ESTRUTURA S WHERE S.ID_ORCAMENTO_ITEM = I.ID_ORCAMENTO_ITEM) "
           "ORDER BY I.ID_ORCAMENTO_ITEM")) {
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
    if (centavos(l.numero("Valor_Total")) != centavos(std::max(0.0, l.numero("SOMA")))) {
      r << QStringLiteral("orçamento %1: total %2, soma dos itens %3")
               .arg(l.texto("ID_ORCAMENTO"), l.texto("Valor_Total"), l.texto("SOMA"));
    }
  }
}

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

// An outgoing-invoice item's stock is the movements that name it: a live
// item with a warehouse of a live, not cancelled invoice has one, and its
// latest took the item's stored quantity from the item's warehouse (an edit
// gives the previous one back without a movement and posts the new); a
// deleted item, or one of a cancelled invoice, whose line posted has its
// latest movement putting that quantity back; no movement names an item that
// does not exist.
void estoqueDasNotas(QStringList& r) {
  const QString tipo = MDL_NF_EFEITOS::DOCUMENTO_ITEM(0).tipo;
  for (const auto& l : b().consultar(
           "SELECT I.ID_NOTA_FISCAL_SAIDA_ITEM, I.ID_ESTOQUE_DEPOSITO, I.QUANTIDADE, "
           "CASE WHEN I.EXCLUIDO = 0 AND N.EXCLUIDO = 0 AND N.CANCELADA = 0 THEN 1 ELSE 0 END AS VIVO, "
           "M.ID_ESTOQUE_DEPOSITO AS DEP_MOV, M.QUANTIDADE_ALTERADA - M.QUANTIDADE_ORIGINAL AS MOVIDO "
           "FROM NOTA_FISCAL_SAIDA_ITENS I JOIN NOTA_FISCAL_SAIDA N ON N.ID_NOTA_FISCAL_SAIDA = I.ID_NOTA_FISCAL_SAIDA "
           "LEFT JOIN ESTOQUE_MOVIMENTOS M ON M.ID_ESTOQUE_MOVIMENTO = (SELECT MAX(X.ID_ESTOQUE_MOVIMENTO) "
           "FROM ESTOQUE_MOVIMENTOS X WHERE X.TIPO_DOCUMENTO = ? AND X.ID_DOCUMENTO = I.ID_NOTA_FISCAL_SAIDA_ITEM) "
           "WHERE I.ID_ESTOQUE_DEPOSITO > 0 ORDER BY I.ID_NOTA_FISCAL_SAIDA_ITEM",
           {tipo})) {
    const bool vivo = l.logico("VIVO");
    if (l.nulo("DEP_MOV")) {
      if (vivo) r << QStringLiteral("item de nota %1 sem o movimento do seu lançamento").arg(l.texto("ID_NOTA_FISCAL_SAIDA_ITEM"));
      continue;
    }
    const double esperado = vivo ? -l.numero("QUANTIDADE") : l.numero("QUANTIDADE");
    if (l.inteiro("DEP_MOV") != l.inteiro("ID_ESTOQUE_DEPOSITO") || difere(l.numero("MOVIDO"), esperado)) {
      r << QStringLiteral("item de nota %1%2: o último movimento moveu %3 no depósito %4, esperado %5 no %6")
               .arg(l.texto("ID_NOTA_FISCAL_SAIDA_ITEM"), vivo ? QString() : QStringLiteral(" (devolvido)"),
                    l.texto("MOVIDO"), l.texto("DEP_MOV"), QString::number(esperado), l.texto("ID_ESTOQUE_DEPOSITO"));
    }
  }
  for (const auto& l : b().consultar("SELECT DISTINCT M.ID_DOCUMENTO FROM ESTOQUE_MOVIMENTOS M WHERE M.TIPO_DOCUMENTO = ? "
                                     "AND NOT EXISTS (SELECT 1 FROM NOTA_FISCAL_SAIDA_ITENS I "
                                     "WHERE I.ID_NOTA_FISCAL_SAIDA_ITEM = M.ID_DOCUMENTO) ORDER BY M.ID_DOCUMENTO",
                                     {tipo})) {
    r << QStringLiteral("movimento de estoque do item de nota %1, que não existe").arg(l.texto("ID_DOCUMENTO"));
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

// A boleto number belongs to one boleto of its company, deleted ones included.
void numerosDeBoleto(QStringList& r) {
  for (const auto& l : b().consultar("SELECT ID_EMPRESA, NOSSO_NUMERO, COUNT(*) AS N FROM BOLETOS "
                                     "WHERE NOSSO_NUMERO IS NOT NULL GROUP BY ID_EMPRESA, NOSSO_NUMERO "
                                     "HAVING COUNT(*) > 1")) {
    r << QStringLiteral("boleto %1 da empresa %2 repetido %3 vezes")
             .arg(l.texto("NOSSO_NUMERO"), l.texto("ID_EMPRESA"), l.texto("N"));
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

// When a row was last changed, by its stamps (no stamp: never).
QDateTime mudanca(const ord::Linha& l) {
  if (l.nulo("DATA_ULT_ALT")) return {};
  return QDateTime(l.data("DATA_ULT_ALT"), l.valor("HORA_ULT_ALT").toTime());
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

}  // namespace

QStringList Auditoria::conferir() {
  QStringList r;
  numerosUnicos(r);
  titulosEBaixas(r);
  entreguesDoPedido(r);
  saldosDeEstoque(r, base_);
  totaisDasNotas(r);
  saldosDoFluxoDeCaixa(r);
  comprasCoerentes(r);
  pedidosDeCompraCoerentes(r);
  requisicoesPedidas(r);
  pedidosDosOrcamentos(r);
  estruturasDosOrcamentos(r);
  totaisDosOrcamentos(r);
  producaoCoerente(r);
  estoqueDosApontamentos(r);
  estoqueDosRecebimentos(r);
  estoqueDasNotas(r);
  totaisDosRecebimentos(r);
  codigosDeRastreioUnicos(r);
  documentosInteiros(r);
  numerosDeBoleto(r);
  linhasRecebidas(r);
  titulosDosRecebimentos(r);
  return r;
}

}  // namespace teste
