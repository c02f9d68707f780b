#include "invoicing/mdl_nf_efeitos.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "platform/banco.h"
#include "platform/dominio_numero.h"
#include "platform/recusa.h"
#include "platform/regra_coluna.h"
#include "platform/formato.h"
#include "stock/mdl_estoque.h"

namespace MDL_NF_EFEITOS {

namespace {

// Which items a plain total adds up. The conditions are the item's own row's,
// kept in its stored cents (migration 0046): the totals read them summed.
enum class Quais { Todos, Crt3, FazParteDoTotal, Desonerados };

struct Soma {
  const char* colunaItem;
  const char* total;
  Quais quais;
};

// The 25 totals that are plain sums of one item column each.
constexpr std::array<Soma, 25> kSomas = {{
    {"VALOR_BC_ICMS", "TT_BC_ICMS", Quais::Crt3},
    {"VALOR_ICMS", "TT_VALOR_ICMS", Quais::Crt3},
    {"VALOR_ICMS_DESON", "TT_VALOR_ICMS_Deson", Quais::Desonerados},
    {"VALOR_ICMS_FCP_UF_DEST", "TT_VALOR_FCP_UF_Dest", Quais::Todos},
    {"VALOR_ICMS_INTER_DEST", "TT_VALOR_ICMS_UF_Dest", Quais::Todos},
    {"VALOR_ICMS_INTER_REMET", "TT_VALOR_ICMS_UF_Remet", Quais::Todos},
    {"VALOR_BC_ICMS_ST", "TT_BC_ICMS_ST", Quais::Todos},
    {"VALOR_ICMS_ST", "TT_VALOR_ICMS_ST", Quais::Todos},
    {"VALOR_SUBTOTAL", "TT_VALOR_PRODUTOS", Quais::FazParteDoTotal},
    {"VALOR_FRETE", "TT_VALOR_FRETE", Quais::Todos},
    {"VALOR_SEGURO", "TT_VALOR_SEGURO", Quais::Todos},
    {"VALOR_DESCONTO", "TT_VALOR_DESCONTO", Quais::Todos},
    {"VALOR_BC_II", "TT_BC_II", Quais::Todos},
    {"VALOR_II", "TT_VALOR_II", Quais::Todos},
    {"VALOR_BC_IPI", "TT_BC_IPI", Quais::Todos},
    {"VALOR_IPI", "TT_VALOR_IPI", Quais::Todos},
    {"VALOR_BC_PIS", "TT_BC_PIS", Quais::Todos},
    {"VALOR_PIS", "TT_VALOR_PIS", Quais::Todos},
    {"VALOR_BC_COFINS", "TT_BC_COFINS", Quais::Todos},
    {"VALOR_COFINS", "TT_VALOR_COFINS", Quais::Todos},
    {"VALOR_OUTRAS", "TT_OUTRAS", Quais::Todos},
    {"VALOR_TRIB", "TT_VALOR_TRIB", Quais::Crt3},
    {"VALOR_FCP_ICMS", "TT_VALOR_FCP", Quais::Todos},
    {"VALOR_FCP_ST", "TT_VALOR_FCP_ST", Quais::Todos},
    {"VALOR_FCP_ST_Ret", "TT_VALOR_FCP_ST_Ret", Quais::Todos},
}};

int posicao(const char* total) {
  for (std::size_t i = 0; i < kSomas.size(); ++i) {
    if (qstrcmp(kSomas[i].total, total) == 0) return static_cast<int>(i);
  }
  return -1;
}

void exigirNumero(double quantidade, const char* funcao) {
  if (!std::isfinite(quantidade)) {
    throw ord::Erro(QStringLiteral("%1: a quantidade não é um número.").arg(QLatin1String(funcao)));
  }
}

// The purpose "3 - NFe Ajuste" or "4 - Devolução de Mecadoria" bills nothing.
// A purpose that does not begin with its code cannot be told apart from those
// and bills nothing either, as before; an empty one is a purpose not chosen.
bool finalidadeSemFatura(const QString& finalidade) {
  const QString f = finalidade.trimmed();
  if (f.isEmpty()) return false;
  const QChar c = f.at(0);
  return !c.isDigit() || c == QLatin1Char('3') || c == QLatin1Char('4');
}

// An item outside the normal regime that still states a tax burden (its
// columns after the prefix given).
QString tribForaDoRegimeNormal(const QString& prefixo) {
  return QStringLiteral("(%1ID_CRT IS NULL OR %1ID_CRT <> 3) AND (%1VALOR_TRIB IS NULL OR %1VALOR_TRIB <> 0)")
      .arg(prefixo);
}
const QString kTribForaDoRegimeNormal = tribForaDoRegimeNormal(QString());

// A reason without a readable rate still counts as desonerated.
QString desonerado(const QString& tabela) {
  return QStringLiteral("COALESCE(%1.ID_MOTIVO_ICMS_DESON, 0) > 0 AND (%1.ALIQ_ICMS IS NULL OR %1.ALIQ_ICMS > 0)")
      .arg(tabela);
}

// An item amount in whole cents, as the database keeps it beside the amount
// (CENTAVOS_<column>, the program's rounding written by the database
// whenever the item is: generated columns on PostgreSQL, triggers on
// SQLite), so the sums read stored integers: the rounding done for 30 sums
// over every item on each call was most of the statement's time.
QString centavos(const char* coluna) { return QStringLiteral("I.CENTAVOS_%1").arg(QLatin1String(coluna)); }
// The same for an amount a total counts only for the items meeting a
// condition of their own row (the regime, being part of the total, the
// desoneration): kept already as the total counts it, 0 for an item the
// condition leaves out (TOTAL_CENTAVOS_<column>), so its sum is as plain
// as the others. A condition on other rows stays in the statement.
QString centavosNoTotal(const char* coluna) {
  return QStringLiteral("I.TOTAL_CENTAVOS_%1").arg(QLatin1String(coluna));
}

// One plain sum over the items, of a stored column of cents.
struct SomaItens {
  QString nome;
  QString coluna;
};

// The header's columns the totals write: the plain sums, the desonerated
// base, the invoice amount and the amount to bill.
constexpr int kColunasGravadas = static_cast<int>(kSomas.size()) + 3;

QString montarSqlTotais(bool pg) {
  const auto somaSe = [](const QString& condicao, const QString& valor) {
    return QStringLiteral("SUM(CASE WHEN %1 THEN %2 ELSE 0 END)").arg(condicao, valor);
  };
  // The sums over the items, by name: each reads the cents as its total
  // counts them.
  std::vector<SomaItens> somasItens;
  for (std::size_t i = 0; i < kSomas.size(); ++i) {
    const Soma& s = kSomas[i];
    somasItens.push_back({QStringLiteral("S") + QString::number(i),
                          s.quais == Quais::Todos ? centavos(s.colunaItem) : centavosNoTotal(s.colunaItem)});
  }
  // The desonerated base is the products less the discounts as they stand
  // after the last desonerated item in key order, that one's included.
  // (Read once, as its own sub-query: joined, a planner without statistics
  // may run it again for every item.)
  // The last one is found by an index of the desonerated items alone
  // (migration 0045), not by walking the invoice's items from the last.
  const QString ultimoDesonerado =
      QStringLiteral("U AS (SELECT MAX(D.ID_NOTA_FISCAL_SAIDA_ITEM) AS ULTIMO FROM NOTA_FISCAL_SAIDA_ITENS D "
                     "WHERE D.ID_NOTA_FISCAL_SAIDA = ? AND D.EXCLUIDO = 0 AND %1)")
          .arg(desonerado(QStringLiteral("D")));
  const QString ateUltimoDesonerado = QStringLiteral("I.ID_NOTA_FISCAL_SAIDA_ITEM <= (SELECT ULTIMO FROM U)");
  // Each item's part of it, the subtotal less the discount, summed as one
  // amount under that one condition (two sums tested it twice per item).
  const QString parteDesonerada = QStringLiteral("COALESCE(%1, 0) - COALESCE(%2, 0)")
                                      .arg(centavosNoTotal("VALOR_SUBTOTAL"), centavos("VALOR_DESCONTO"));
  somasItens.push_back({QStringLiteral("BI"), centavosNoTotal("VALOR_BC_ICMS_ANTES_REDUCAO")});
  // What depends on the item's CFOP row: the subtotal of the CFOPs without
  // revenue, and whether any is an import CFOP (it begins with 3, blanks
  // before it aside).
  const QString semReceita = QStringLiteral("C.ID_CFOP IS NOT NULL AND COALESCE(C.Gera_Receita, 0) = 0");
  const QString importacao = QStringLiteral("MAX(CASE WHEN C.ID_CFOP IS NOT NULL AND SUBSTR(LTRIM(C.CFOP, ?), 1, 1) = "
                                            "'3' THEN 1 ELSE 0 END) AS IMP");
  QString somas;
  if (pg) {
    // The items are summed per CFOP first, and those few sums joined to the
    // CFOP register and added up: the register is read once per CFOP, not
    // once per item. Also whether any item's tax burden is to be set to 0
    // (below).
    QStringList porCfop, totais;
    for (const SomaItens& si : somasItens) {
      porCfop << QStringLiteral("SUM(%1) AS %2").arg(si.coluna, si.nome);
      totais << QStringLiteral("COALESCE(SUM(G.%1), 0) AS %1").arg(si.nome);
    }
    // The desonerated base, and the items whose tax burden is to be set to 0
    // counted under their condition (a plain count, where a CASE gave every
    // item a value to compare).
    porCfop << QStringLiteral("SUM(%1) FILTER (WHERE %2) AS DB").arg(parteDesonerada, ateUltimoDesonerado)
            << QStringLiteral("SUM(%1) AS SUB").arg(centavos("VALOR_SUBTOTAL"))
            << QStringLiteral("COUNT(*) FILTER (WHERE %1) AS ZT").arg(kTribForaDoRegimeNormal);
    totais << QStringLiteral("COALESCE(SUM(G.DB), 0) AS DB")
           << QStringLiteral("COALESCE(%1, 0) AS SR").arg(somaSe(semReceita, QStringLiteral("G.SUB")))
           << QStringLiteral("MAX(G.ZT) AS ZT") << importacao;
    somas = QStringLiteral("G AS (SELECT I.ID_CFOP, %1 FROM NOTA_FISCAL_SAIDA_ITENS I "
                           "WHERE I.ID_NOTA_FISCAL_SAIDA = ? AND I.EXCLUIDO = 0 GROUP BY I.ID_CFOP), "
                           "S AS (SELECT %2 FROM G LEFT JOIN CFOP C ON C.ID_CFOP = G.ID_CFOP)")
                .arg(porCfop.join(QStringLiteral(", ")), totais.join(QStringLiteral(", ")));
  } else {
    // The items are read once, every sum of stored cents in one call of
    // ORD_SOMAS per item (the cents, or NULL for an item a condition on
    // other rows leaves out), read back by position: a built-in SUM per
    // total was a call per total and item, most of the statement's time.
    // Among them, as a count, whether any item's tax burden is to be set to
    // 0 (below). The subtotal's stored cents are summed per CFOP key too
    // (ORD_SOMAS_POR_CHAVE), and the CFOP register read once per key for what
    // depends on it: joined to every item, or read whole for the codes of a
    // kind, it was a third of the statement's time. ORD_SOMAS_POR_CHAVE takes
    // an amount in reais to its cents, and a whole number as whole reais: the
    // stored cents come out a hundred times over, exact, and are divided back
    // (so no item's subtotal is rounded again).
    QStringList valores, totais;
    const auto somar = [&](const QString& valor, const QString& nome) {
      totais << QStringLiteral("ORD_PARTE(P.B, %1) AS %2").arg(valores.size()).arg(nome);
      valores << valor;
    };
    for (const SomaItens& si : somasItens) somar(si.coluna, si.nome);
    somar(QStringLiteral("CASE WHEN %1 THEN %2 END").arg(ateUltimoDesonerado, parteDesonerada), QStringLiteral("DB"));
    // The same condition as tribForaDoRegimeNormal, NULLs included, in
    // SQLite's comparisons that take NULL as a value: one test of each column.
    somar(QStringLiteral("CASE WHEN I.ID_CRT IS NOT 3 AND I.VALOR_TRIB IS NOT 0 THEN 1 END"), QStringLiteral("ZT"));
    const QString porCfop = QStringLiteral("FROM json_each(P.K) J JOIN CFOP C ON C.ID_CFOP = CAST(J.key AS INTEGER)");
    totais << QStringLiteral("COALESCE((SELECT SUM(CASE WHEN %1 THEN J.value ELSE 0 END) %2), 0) / 100 AS SR")
                  .arg(semReceita, porCfop)
           << QStringLiteral("COALESCE((SELECT %1 %2), 0) AS IMP").arg(importacao, porCfop);
    somas = QStringLiteral("P AS (SELECT ORD_SOMAS(%1) AS B, "
                           "ORD_SOMAS_POR_CHAVE(I.ID_CFOP, I.CENTAVOS_VALOR_SUBTOTAL) AS K "
                           "FROM NOTA_FISCAL_SAIDA_ITENS I WHERE I.ID_NOTA_FISCAL_SAIDA = ? AND I.EXCLUIDO = 0), "
                           "S AS (SELECT %2 FROM P)")
                .arg(valores.join(QStringLiteral(", ")), totais.join(QStringLiteral(", ")));
  }

  // The invoice amount leaves II, FCP, FCP-ST, the interstate shares and the
  // returned IPI out, as the NF-e's vNF does; an import invoice states the
  // base before reduction instead.
  const auto s = [](const char* total) { return QStringLiteral("S.S%1").arg(posicao(total)); };
  const QString valorNota =
      QStringLiteral("CASE WHEN S.IMP <> 0 THEN S.BI ELSE %1 + %2 + %3 + %4 + %5 + %6 - %7 - %8 END AS N")
          .arg(s("TT_VALOR_PRODUTOS"), s("TT_VALOR_IPI"), s("TT_VALOR_FRETE"), s("TT_VALOR_SEGURO"), s("TT_OUTRAS"),
               s("TT_VALOR_ICMS_ST"), s("TT_VALOR_DESCONTO"), s("TT_VALOR_ICMS_Deson"));
  // Whole cents back to reais as the program divides them.
  const auto reais = [](const QString& centavos) {
    return QStringLiteral("CAST(%1 AS DOUBLE PRECISION) / CAST(100 AS DOUBLE PRECISION)").arg(centavos);
  };
  QStringList colunas, valores;
  for (std::size_t i = 0; i < kSomas.size(); ++i) {
    colunas << QLatin1String(kSomas[i].total);
    valores << reais(QStringLiteral("T.S") + QString::number(i));
  }
  colunas << QStringLiteral("TT_BC_ICMS_Deson") << QStringLiteral("TT_VALOR_NOTA") << QStringLiteral("TT_VALOR_FATURA");
  valores << reais(QStringLiteral("T.DB")) << reais(QStringLiteral("T.N"))
          << reais(QStringLiteral("T.N - T.SR"));

  if (!pg) {
    // SQLite answers the totals and whether any item's tax burden is to be
    // set to 0; the header is written by the statement of the same columns
    // (sqlGravarTotaisSqlite), with the values read here.
    return QStringLiteral("WITH %1, %2 SELECT %3, T.ZT FROM (SELECT S.*, %4 FROM S) T")
        .arg(ultimoDesonerado, somas, valores.join(QStringLiteral(", ")), valorNota);
  }
  // The header answers, beside its purpose, payment means and amount to
  // bill, whether any item's tax burden is to be set to 0.
  // The totals written come back too, for the check of their domains.
  return QStringLiteral("WITH %1, %2 UPDATE NOTA_FISCAL_SAIDA SET (%3) = (SELECT %4 FROM (SELECT S.*, %5 FROM S) T) "
                        "WHERE ID_NOTA_FISCAL_SAIDA = ? RETURNING FINALIDADE_EMISSAO, MEIO_PAGAMENTO, TT_VALOR_FATURA, "
                        "(SELECT S.ZT FROM S), %3")
      .arg(ultimoDesonerado, somas, colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")),
           valorNota);
}

// The header's totals as the SQLite totals statement answers them, in its
// order; it answers the purpose, payment means and amount to bill.
QString montarSqlGravarTotaisSqlite() {
  QStringList colunas;
  for (const Soma& s : kSomas) colunas << QLatin1String(s.total) + QStringLiteral(" = ?");
  colunas << QStringLiteral("TT_BC_ICMS_Deson = ?") << QStringLiteral("TT_VALOR_NOTA = ?")
          << QStringLiteral("TT_VALOR_FATURA = ?");
  return QStringLiteral("UPDATE NOTA_FISCAL_SAIDA SET %1 WHERE ID_NOTA_FISCAL_SAIDA = ? "
                        "RETURNING FINALIDADE_EMISSAO, MEIO_PAGAMENTO, TT_VALOR_FATURA")
      .arg(colunas.join(QStringLiteral(", ")));
}

struct ItemSalvo {
  double quantidade = 0;
  qint64 idPedidoVendaItem = 0;
  qint64 idDeposito = 0;
  qint64 idItem = 0;
};

ItemSalvo itemSalvo(ord::Banco& b, qint64 idNfSaidaItem) {
  const auto l = b.primeira(
      QStringLiteral("SELECT QUANTIDADE, ID_PEDIDO_VENDA_ITEM, ID_ESTOQUE_DEPOSITO, ID_ITEM "
                     "FROM NOTA_FISCAL_SAIDA_ITENS WHERE ID_NOTA_FISCAL_SAIDA_ITEM = ?"),
      {idNfSaidaItem});
  if (!l) {
    throw ord::Recusa(QStringLiteral("O item %1 da nota fiscal não foi encontrado.").arg(idNfSaidaItem));
  }
  return {l->numero(QStringLiteral("QUANTIDADE")), l->inteiro(QStringLiteral("ID_PEDIDO_VENDA_ITEM")),
          l->inteiro(QStringLiteral("ID_ESTOQUE_DEPOSITO")), l->inteiro(QStringLiteral("ID_ITEM"))};
}

// The invoice's totals: the live items summed in whole cents (ORD_CENTAVOS,
// the program's rounding on both engines, so each total is the sum of its
// rounded parts as the NF-e states them; sums of cents are exact however many
// items there are) and written to the header, which answers its purpose,
// payment means and amount to bill.
// On PostgreSQL one statement sums and writes them and answers whether an
// item outside the normal regime states an approximate tax burden, which is
// then set to 0 by a statement of its own (totals only count it under the
// normal regime, so they do not depend on it; an UPDATE of the items inside
// the totals statement had the server open every index of the items on
// each call, for a write that almost never happens). On SQLite, whose
// UPDATE cannot answer what its sub-query saw, this statement reads the
// items once and answers the totals and whether any such item has a
// burden, and sqlGravarTotaisSqlite writes them.
const QString& sqlTotais(bool pg) {
  static const QString textos[2] = {
      [] { return montarSqlTotais(false); }(),
      [] { return montarSqlTotais(true); }(),
  };
  return textos[pg ? 1 : 0];
}

const QString& sqlGravarTotaisSqlite() {
  static const QString texto = montarSqlGravarTotaisSqlite();
  return texto;
}

// The header's totals in the order the totals statement writes them.
const QStringList& colunasGravadas() {
  static const QStringList colunas = [] {
    QStringList c;
    for (const Soma& s : kSomas) c << QLatin1String(s.total);
    c << QStringLiteral("TT_BC_ICMS_Deson") << QStringLiteral("TT_VALOR_NOTA") << QStringLiteral("TT_VALOR_FATURA");
    return c;
  }();
  return colunas;
}

// Each item is inside its declared sizes, but their sum in the header need
// not be: a total past the largest its column declares refuses the save.
// (Its sign follows from the items' own rules: no discount above the gross.)
void verificarTotais(const ord::Params& totais) {
  const ord::DominiosDaTabela* dominios = ord::dominiosDe(QStringLiteral("NOTA_FISCAL_SAIDA"));
  if (!dominios) return;
  const QStringList& colunas = colunasGravadas();
  for (qsizetype i = 0; i < colunas.size() && i < totais.size(); ++i) {
    const ord::DominioNumero* d = dominios->de(colunas[i]);
    if (d && totais[i].toDouble() > d->maximo()) {
      throw ord::Recusa(ord::mensagemAcimaDoMaximo(d->rotulo.isEmpty() ? d->coluna : d->rotulo, d->maximo(), d->casas) +
                        QStringLiteral("\nNada foi gravado."));
    }
  }
}

// A delivered quantity summed in the database, kept at the stock's four
// decimals: the sum of two stored quantities carries a binary residue
// (52884.2878 + 686092.1615 - 686092.1615 is 52884.28780000005) that the
// column would keep and the order list would show. ORD_CENTAVOS rounds the
// same way on both engines; the quantity's domain keeps it far inside 2^53.
QString entregueNaEscala(const QString& soma) {
  return QStringLiteral("CAST(ORD_CENTAVOS((%1) * 100) AS DOUBLE PRECISION) / 10000").arg(soma);
}

const QString kNotaNaoEncontrada = QStringLiteral("A nota fiscal %1 não foi encontrada.");

ord::Recusa linhaPedidoAusente(qint64 idPedVendaItem) {
  return ord::Recusa(
      QStringLiteral("O item %1 do pedido de venda não foi encontrado ou foi excluído.").arg(idPedVendaItem));
}

}  // namespace

void CALCULA_VALOR_TOTAL_NOTA_FISCAL(ord::Banco& b, qint64 idNfSaida, Cabecalho cabecalho) {
  // Inside the caller's transaction the totals go with the caller's writes,
  // and a failure here rolls the whole action back: no save point of their
  // own, which would cost two more round trips per item saved.
  std::optional<ord::Transacao> t;
  if (b.profundidadeTransacao() == 0) t.emplace(b);
  const bool pg = b.motor() == ord::Motor::PostgreSQL;
  // Two workstations saving items of the same invoice compute its totals one
  // after the other, each from every item: the header is locked before the
  // items are summed, by a statement of its own. The update below locks the
  // row too, but a statement that waited for the lock still reads the items
  // as they stood when it began, without the other workstation's item.
  // (SQLite locks the whole database for a writing transaction already.)
  // The lock goes to the server with the totals statement (and the BEGIN
  // of a transaction of their own), in one round trip: the server still
  // ends it, waiting for the header if another holds it, before the totals
  // statement begins and reads the items.
  if (pg && cabecalho == Cabecalho::Travar) {
    b.executarComOSeguinte(
        QStringLiteral("SELECT ID_NOTA_FISCAL_SAIDA FROM NOTA_FISCAL_SAIDA WHERE ID_NOTA_FISCAL_SAIDA = ? FOR UPDATE"),
        {idNfSaida});
  }
  // Prepared once per connection, so PostgreSQL parses it once (it plans
  // the first few calls with their values, then keeps one plan).
  // The values in the order of the marks: the invoice twice (the last
  // desonerated item, the sums) and the blanks an import CFOP may begin
  // with; on PostgreSQL the invoice once more, for the header.
  const QString brancos = QStringLiteral(" \t\n\v\f\r");
  bool semFatura = false, zerarTrib = false;
  ord::Params totais;
  if (!pg) {
    ord::Cursor l = b.cursorPreparado(sqlTotais(false), {idNfSaida, idNfSaida, brancos});
    if (!l.proxima()) throw ord::Recusa(kNotaNaoEncontrada.arg(idNfSaida));
    totais.reserve(kColunasGravadas + 1);
    for (int i = 0; i < kColunasGravadas; ++i) totais << l.valor(i);
    zerarTrib = l.inteiro(kColunasGravadas) != 0;
    verificarTotais(totais);
    totais << idNfSaida;
  }
  {
    ord::Cursor l = pg ? b.cursorPreparado(sqlTotais(true), {idNfSaida, idNfSaida, brancos, idNfSaida})
                       : b.cursorPreparado(sqlGravarTotaisSqlite(), totais);
    if (!l.proxima()) throw ord::Recusa(kNotaNaoEncontrada.arg(idNfSaida));
    // The purposes and the payment means that bill nothing are told apart
    // here, by the program's own reading of the texts: the statement has
    // written the amount less the items without revenue, and only such an
    // invoice pays a second statement to set it to 0.
    semFatura = (finalidadeSemFatura(l.texto(0)) || l.texto(1) == QStringLiteral("90 - Sem Pagamento")) &&
                l.numero(2) != 0;
    if (pg) {
      zerarTrib = l.inteiro(3) != 0;
      ord::Params escritos;
      escritos.reserve(kColunasGravadas);
      for (int i = 0; i < kColunasGravadas; ++i) escritos << l.valor(4 + i);
      verificarTotais(escritos);
    }
  }
  if (semFatura) {
    b.executar(QStringLiteral("UPDATE NOTA_FISCAL_SAIDA SET TT_VALOR_FATURA = 0 WHERE ID_NOTA_FISCAL_SAIDA = ?"),
               {idNfSaida});
  }
  // The approximate tax burden is stated only under the normal regime.
  if (zerarTrib) {
    b.executar(QStringLiteral("UPDATE NOTA_FISCAL_SAIDA_ITENS SET VALOR_TRIB = 0 WHERE ID_NOTA_FISCAL_SAIDA = ? "
                              "AND EXCLUIDO = 0 AND ") +
                   kTribForaDoRegimeNormal,
               {idNfSaida});
  }
  if (t) t->confirmar();
}

void ATUALIZA_SALDO_PEDIDO_VENDA(ord::Banco& b, qint64 idPedVendaItem, double quantidade, int tipoMovimento,
                                 bool linhaDevolvida) {
  if (idPedVendaItem == 0) return;
  if (tipoMovimento != PEDIDO_ADICIONA && tipoMovimento != PEDIDO_SUBTRAI) {
    throw ord::Erro(QStringLiteral("ATUALIZA_SALDO_PEDIDO_VENDA: o movimento deve ser 0 (adiciona) ou 1 (subtrai)."));
  }
  exigirNumero(quantidade, "ATUALIZA_SALDO_PEDIDO_VENDA");
  const double delta = tipoMovimento == PEDIDO_ADICIONA ? quantidade : -quantidade;
  // Only a new delivery needs a live line; what goes back reaches the line it came from.
  const bool soViva = tipoMovimento == PEDIDO_ADICIONA && !linhaDevolvida;
  const int linhas = b.executar(
      QStringLiteral("UPDATE PEDIDO_VENDA_ITENS SET Quantidade_Entregue = CASE "
                     "WHEN COALESCE(Quantidade_Entregue, 0) + ? < 0 THEN 0 "
                     "ELSE %1 END "
                     "WHERE ID_PEDIDO_VENDA_ITEM = ?")
              .arg(entregueNaEscala(QStringLiteral("COALESCE(Quantidade_Entregue, 0) + ?"))) +
          (soViva ? QStringLiteral(" AND EXCLUIDO = 0") : QString()),
      {delta, delta, idPedVendaItem});
  if (linhas == 0) throw linhaPedidoAusente(idPedVendaItem);
}

namespace {

// What an item's stored quantity counted on its order line: a quantity below
// 0 (older data) was floored to nothing when it was posted.
double entregueAoPedido(double quantidade) { return std::max(quantidade, 0.0); }

}  // namespace

void DEVOLVER_PEDIDO_ITEM(ord::Banco& b, qint64 idPedVendaItem, double quantidade) {
  ATUALIZA_SALDO_PEDIDO_VENDA(b, idPedVendaItem, entregueAoPedido(quantidade), PEDIDO_SUBTRAI);
}

qint64 ESTORNAR_PEDIDO_VENDA_ITEM_DBL_CLICK(ord::Banco& b, qint64 idNfSaidaItem) {
  const ItemSalvo item = itemSalvo(b, idNfSaidaItem);
  if (item.idPedidoVendaItem == 0) return 0;
  // No floor here: the new quantity posted right after floors the result,
  // so 5 delivered, 10 saved and 3 typed ends at 0, not at 3.
  const int linhas = b.executar(QStringLiteral("UPDATE PEDIDO_VENDA_ITENS SET Quantidade_Entregue = %1 "
                                               "WHERE ID_PEDIDO_VENDA_ITEM = ?")
                                    .arg(entregueNaEscala(QStringLiteral("COALESCE(Quantidade_Entregue, 0) - ?"))),
                                {entregueAoPedido(item.quantidade), item.idPedidoVendaItem});
  if (linhas == 0) throw linhaPedidoAusente(item.idPedidoVendaItem);
  return item.idPedidoVendaItem;
}

MDL_ESTOQUE::Documento DOCUMENTO_ITEM(qint64 idNfSaidaItem) {
  return {.tipo = QStringLiteral("NOTA_FISCAL_SAIDA_ITENS"), .id = idNfSaidaItem};
}

namespace {

// Quantities are stored to the stock's decimals (the item's declaration
// refuses more); what movements net to is read so.
constexpr int kCasasQuantidade = ord::kCasasQuantidade;

// What the item's postings hold, from its row's quantity, warehouse and item.
ItemLancado lancado(ord::Banco& b, qint64 idNfSaidaItem, double quantidade, qint64 idDeposito, qint64 idItem) {
  ItemLancado r;
  const std::vector<MDL_ESTOQUE::Movido> movidos =
      MDL_ESTOQUE::MOVIDO_DOCUMENTO(b, DOCUMENTO_ITEM(idNfSaidaItem), kCasasQuantidade);
  const auto doRegistro = [&] {
    if (idDeposito > 0) r.partes.push_back({.idDeposito = idDeposito, .idItem = idItem, .quantidade = quantidade});
  };
  if (movidos.empty()) {
    // Posted before postings named their line: the row says where.
    r.semMovimentos = true;
    doRegistro();
    return r;
  }
  double tirado = 0;
  for (const MDL_ESTOQUE::Movido& m : movidos) tirado -= m.quantidade;
  const double guardada = ord::arredondar(quantidade, kCasasQuantidade);
  if (guardada >= 0 && ord::arredondar(tirado, kCasasQuantidade) > guardada) {
    // More taken than the row holds: edits made while an edit gave the old
    // quantity back without a movement. The latest posting took the row's
    // quantity from the row's warehouse, and that is what it holds.
    doRegistro();
    return r;
  }
  for (const MDL_ESTOQUE::Movido& m : movidos) {
    if (m.quantidade != 0) {
      r.partes.push_back({.idDeposito = m.idEstoqueDeposito, .idItem = m.idItem, .quantidade = -m.quantidade});
    }
  }
  return r;
}

void devolver(ord::Banco& b, qint64 idNfSaidaItem, const ItemLancado& item) {
  for (const Lancado& p : item.partes) {
    MDL_ESTOQUE::DEVOLVER_LANCAMENTO(b, p.idDeposito, p.idItem, p.quantidade, MDL_ESTOQUE::ADICIONA,
                                     DOCUMENTO_ITEM(idNfSaidaItem));
  }
}

}  // namespace

std::optional<ItemLancado> ITEM_LANCADO(ord::Banco& b, qint64 idNfSaidaItem) {
  const auto l = b.primeira(QStringLiteral("SELECT QUANTIDADE, ID_ESTOQUE_DEPOSITO, ID_ITEM FROM NOTA_FISCAL_SAIDA_ITENS "
                                           "WHERE ID_NOTA_FISCAL_SAIDA_ITEM = ?"),
                            {idNfSaidaItem});
  if (!l) return std::nullopt;
  return lancado(b, idNfSaidaItem, l->numero(QStringLiteral("QUANTIDADE")),
                 l->inteiro(QStringLiteral("ID_ESTOQUE_DEPOSITO")), l->inteiro(QStringLiteral("ID_ITEM")));
}

namespace {

ItemLancado itemLancado(ord::Banco& b, qint64 idNfSaidaItem) {
  std::optional<ItemLancado> item = ITEM_LANCADO(b, idNfSaidaItem);
  if (!item) {
    throw ord::Recusa(QStringLiteral("O item %1 da nota fiscal não foi encontrado.").arg(idNfSaidaItem));
  }
  return std::move(*item);
}

}  // namespace

void ESTORNAR_ESTOQUE_ITEM_DBL_CLICK(ord::Banco& b, qint64 idNfSaidaItem) {
  const ItemLancado item = itemLancado(b, idNfSaidaItem);
  if (!item.semMovimentos) {
    // Given back with a movement: the line's movements then hold only the
    // new quantity the save posts.
    devolver(b, idNfSaidaItem, item);
    return;
  }
  // Only into the live balance, the one the save took it from.
  for (const Lancado& p : item.partes) {
    MDL_ESTOQUE::DEVOLVER_SEM_MOVIMENTO(b, p.idDeposito, p.idItem, p.quantidade, MDL_ESTOQUE::ADICIONA);
  }
}

void DEVOLVER_ESTOQUE_ITEM(ord::Banco& b, qint64 idNfSaidaItem) {
  devolver(b, idNfSaidaItem, itemLancado(b, idNfSaidaItem));
}

void ESTORNAR_ESTOQUE_SALDOS_TODOS_ITENS(ord::Banco& b, qint64 idNfSaida) {
  ord::Transacao t(b);
  const auto itens = b.consultar(
      QStringLiteral("SELECT ID_NOTA_FISCAL_SAIDA_ITEM, QUANTIDADE, ID_ESTOQUE_DEPOSITO, ID_ITEM, ID_PEDIDO_VENDA_ITEM "
                     "FROM NOTA_FISCAL_SAIDA_ITENS WHERE ID_NOTA_FISCAL_SAIDA = ? AND EXCLUIDO = 0 "
                     "AND ID_ESTOQUE_DEPOSITO > 0 ORDER BY ID_NOTA_FISCAL_SAIDA_ITEM"),
      {idNfSaida});
  for (const ord::Linha& l : itens) {
    const qint64 id = l.inteiro(QStringLiteral("ID_NOTA_FISCAL_SAIDA_ITEM"));
    const double q = l.numero(QStringLiteral("QUANTIDADE"));
    devolver(b, id,
             lancado(b, id, q, l.inteiro(QStringLiteral("ID_ESTOQUE_DEPOSITO")), l.inteiro(QStringLiteral("ID_ITEM"))));
    DEVOLVER_PEDIDO_ITEM(b, l.inteiro(QStringLiteral("ID_PEDIDO_VENDA_ITEM")), q);
  }
  t.confirmar();
}

void CANCELAR_TITULOS_AO_CANCELAR_NOTA(ord::Banco& b, qint64 idNfSaida) {
  // No stamps: the titles keep who changed them last before the cancellation.
  b.executar(QStringLiteral("UPDATE C_PAGAR_RECEBER SET CANCELADA = 1, EXCLUIDO = 1 "
                            "WHERE ID_NOTA_FISCAL_SAIDA = ? AND EXCLUIDO = 0"),
             {idNfSaida});
}

bool NOTA_JA_CANCELADA(ord::Banco& b, qint64 idNfSaida) {
  // Read at the start of every item save: kept prepared on the session, so
  // PostgreSQL does not parse and plan it again for each item.
  static const QString sql[2] = {
      QStringLiteral("SELECT CANCELADA FROM NOTA_FISCAL_SAIDA WHERE ID_NOTA_FISCAL_SAIDA = ?"),
      QStringLiteral("SELECT CANCELADA FROM NOTA_FISCAL_SAIDA WHERE ID_NOTA_FISCAL_SAIDA = ? FOR UPDATE")};
  ord::Cursor l = b.cursorPreparado(sql[b.motor() == ord::Motor::PostgreSQL ? 1 : 0], {idNfSaida});
  if (!l.proxima()) throw ord::Recusa(kNotaNaoEncontrada.arg(idNfSaida));
  return l.inteiro(0) != 0;
}

MDL_PARCELAS::ResultadoGeracao GERAR_CONTAS_RECEBER(ord::Banco& b, qint64 idNfSaida) {
  namespace P = MDL_PARCELAS;
  ord::Transacao t(b);
  P::ResultadoGeracao r = P::PLANO_DE_PARCELAS(b, P::Portador::NotaFiscalSaida, idNfSaida);
  if (r.estado == P::Geracao::NadaAGerar) {
    // Held before they are looked at, as the rule holds the titles it replaces.
    P::TRAVA_TITULOS_DOCUMENTO(b, P::Portador::NotaFiscalSaida, idNfSaida);
    if (P::VERIFICA_TITULOS_DOCUMENTO(b, P::Portador::NotaFiscalSaida, idNfSaida).baixados) {
      r = {P::Geracao::Recusado, P::MSG_HA_BAIXAS, {}};
    } else {
      b.executar(QStringLiteral("DELETE FROM C_PAGAR_RECEBER WHERE ID_NOTA_FISCAL_SAIDA = ?"), {idNfSaida});
    }
  }
  t.confirmar();
  return r;
}

}  // namespace MDL_NF_EFEITOS
