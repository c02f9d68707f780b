// The audit's rules of the outgoing invoice: numbers unique per company and
// series, stored totals as the totals module and the items give them, each
// item's amounts in whole cents kept beside them as the program rounds them,
// and each item's stock in the movements that name it.
#include "support/auditoria/regras.h"

#include <QMap>

#include <cmath>
#include <functional>
#include <map>

#include "invoicing/mdl_nf_efeitos.h"
#include "platform/formato.h"

namespace teste::regras {

namespace {

void numerosUnicos(QStringList& r) {
  for (const auto& l : b().consultar("SELECT ID_EMPRESA, SERIE, NUMERO_NFe, COUNT(*) AS N FROM NOTA_FISCAL_SAIDA "
                                     "WHERE EXCLUIDO = 0 GROUP BY ID_EMPRESA, SERIE, NUMERO_NFe HAVING COUNT(*) > 1")) {
    r << QStringLiteral("nota %1 da empresa %2 (série %3) repetida %4 vezes")
             .arg(l.texto("NUMERO_NFe"), l.texto("ID_EMPRESA"), l.texto("SERIE"), l.texto("N"));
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

// Every item, live or not, keeps each amount its invoice's totals add up in
// whole cents beside it (CENTAVOS_<amount>, written by the database whenever
// the item is), and those are the program's rounding of the amount as it
// stands now: NULL for no amount. An amount a total counts only for the items
// meeting a condition of their row is kept as the total counts it
// (TOTAL_CENTAVOS_<amount>): the rounding when the item meets it, 0 when not.
// The totals sum them, so a stale one is a wrong total.
void centavosDosItens(QStringList& r) {
  ord::Cursor c = b().cursor(QStringLiteral("SELECT * FROM NOTA_FISCAL_SAIDA_ITENS ORDER BY ID_NOTA_FISCAL_SAIDA_ITEM"));
  const QStringList nomes = c.nomes();
  const int chave = c.coluna(QStringLiteral("ID_NOTA_FISCAL_SAIDA_ITEM"));
  const auto valor = [&](const char* coluna) { return c.valor(c.coluna(QLatin1String(coluna))); };
  // Whether the item counts in the total of each conditioned amount.
  const std::map<QString, std::function<bool()>> condicoes = {
      {QStringLiteral("VALOR_BC_ICMS"), [&] { return valor("ID_CRT").toLongLong() == 3; }},
      {QStringLiteral("VALOR_ICMS"), [&] { return valor("ID_CRT").toLongLong() == 3; }},
      {QStringLiteral("VALOR_TRIB"), [&] { return valor("ID_CRT").toLongLong() == 3; }},
      {QStringLiteral("VALOR_BC_ICMS_ANTES_REDUCAO"), [&] { return valor("ID_CRT").toLongLong() == 3; }},
      {QStringLiteral("VALOR_SUBTOTAL"), [&] { return valor("IND_TOT_FAZ_PARTE").toLongLong() != 0; }},
      {QStringLiteral("VALOR_ICMS_DESON"),
       [&] {
         const QVariant aliquota = valor("ALIQ_ICMS");
         return valor("ID_MOTIVO_ICMS_DESON").toLongLong() > 0 && (aliquota.isNull() || aliquota.toDouble() > 0);
       }},
  };
  struct Guardado {
    int posicao;
    int valor;
    const std::function<bool()>* condicao;  // none: every item
  };
  std::vector<Guardado> guardados;
  for (int i = 0; i < nomes.size(); ++i) {
    for (const QString prefixo : {QStringLiteral("CENTAVOS_"), QStringLiteral("TOTAL_CENTAVOS_")}) {
      if (!nomes.at(i).startsWith(prefixo, Qt::CaseInsensitive)) continue;
      const QString quantia = nomes.at(i).mid(prefixo.size()).toUpper();
      const std::function<bool()>* condicao = nullptr;
      if (prefixo.startsWith(QLatin1Char('T'))) {
        const auto k = condicoes.find(quantia);
        if (k == condicoes.end()) {
          r << QStringLiteral("itens de nota: %1 sem condição conhecida").arg(nomes.at(i));
          continue;
        }
        condicao = &k->second;
      }
      guardados.push_back({i, c.coluna(quantia), condicao});
    }
  }
  if (guardados.empty()) r << QStringLiteral("itens de nota sem os seus valores em centavos");
  while (c.proxima()) {
    for (const Guardado& g : guardados) {
      const QVariant v = c.valor(g.valor);
      const QVariant guardado = c.valor(g.posicao);
      bool certo = false;
      if (g.condicao && !(*g.condicao)()) certo = !guardado.isNull() && guardado.toLongLong() == 0;
      else if (v.isNull()) certo = guardado.isNull();
      else certo = !guardado.isNull() &&
                   guardado.toLongLong() == std::llround(ord::arredondar(v.toDouble(), 2) * 100.0);
      if (!certo) {
        r << QStringLiteral("item de nota %1: %2 guarda %3 para %4")
                 .arg(c.texto(chave), nomes.at(g.posicao), guardado.toString(), v.toString());
      }
    }
  }
}

// An outgoing-invoice item's stock is the movements that name it, warehouse
// by warehouse: while the item is live on a live invoice they net to its
// stored quantity taken out of its warehouse and to zero elsewhere (a live
// item with a warehouse has at least one); once the item is deleted or its
// invoice cancelled they net to zero everywhere, whatever was edited before.
// No movement names an item that does not exist.
void estoqueDasNotas(QStringList& r) {
  const QString tipo = MDL_NF_EFEITOS::DOCUMENTO_ITEM(0).tipo;
  // What each item's movements net to, by warehouse.
  QMap<qint64, QMap<qint64, double>> movido;
  for (const auto& m : b().consultar("SELECT ID_DOCUMENTO, ID_ESTOQUE_DEPOSITO, "
                                     "SUM(QUANTIDADE_ALTERADA - QUANTIDADE_ORIGINAL) AS MOVIDO FROM ESTOQUE_MOVIMENTOS "
                                     "WHERE TIPO_DOCUMENTO = ? GROUP BY ID_DOCUMENTO, ID_ESTOQUE_DEPOSITO",
                                     {tipo})) {
    movido[m.inteiro("ID_DOCUMENTO")][m.inteiro("ID_ESTOQUE_DEPOSITO")] = m.numero("MOVIDO");
  }
  for (const auto& l : b().consultar(
           "SELECT I.ID_NOTA_FISCAL_SAIDA_ITEM, I.ID_ESTOQUE_DEPOSITO, I.QUANTIDADE, "
           "CASE WHEN I.EXCLUIDO = 0 AND N.EXCLUIDO = 0 AND N.CANCELADA = 0 THEN 1 ELSE 0 END AS VIVO "
           "FROM NOTA_FISCAL_SAIDA_ITENS I JOIN NOTA_FISCAL_SAIDA N ON N.ID_NOTA_FISCAL_SAIDA = I.ID_NOTA_FISCAL_SAIDA "
           "ORDER BY I.ID_NOTA_FISCAL_SAIDA_ITEM")) {
    const qint64 id = l.inteiro("ID_NOTA_FISCAL_SAIDA_ITEM");
    const qint64 deposito = l.inteiro("ID_ESTOQUE_DEPOSITO");
    const bool vivo = l.logico("VIVO");
    const auto doItem = movido.constFind(id);
    if (doItem == movido.constEnd()) {
      if (vivo && deposito > 0) r << QStringLiteral("item de nota %1 sem o movimento do seu lançamento").arg(id);
      continue;
    }
    QMap<qint64, double> esperado;
    for (auto m = doItem->constBegin(); m != doItem->constEnd(); ++m) esperado[m.key()] = 0;
    if (vivo && deposito > 0) esperado[deposito] = -l.numero("QUANTIDADE");
    for (auto e = esperado.constBegin(); e != esperado.constEnd(); ++e) {
      const double m = doItem->value(e.key());
      if (difere(m, e.value())) {
        r << QStringLiteral("item de nota %1%2: os seus movimentos somam %3 no depósito %4, esperado %5")
                 .arg(QString::number(id), vivo ? QString() : QStringLiteral(" (devolvido)"), QString::number(m),
                      QString::number(e.key()), QString::number(e.value()));
      }
    }
    movido.remove(id);
  }
  for (auto m = movido.constBegin(); m != movido.constEnd(); ++m) {
    r << QStringLiteral("movimento de estoque do item de nota %1, que não existe").arg(m.key());
  }
}

// No amount, weight or count an invoice's header stores is below zero.
void notasSemNegativos(QStringList& r) {
  semNegativos(r, QStringLiteral("nota"), QStringLiteral("NOTA_FISCAL_SAIDA"), QStringLiteral("ID_NOTA_FISCAL_SAIDA"),
               {"PESO_BRUTO", "PESO_LIQUIDO", "QUANT_VOLUME", "TT_BC_ICMS", "TT_VALOR_ICMS", "TT_BC_ICMS_Deson",
                "TT_VALOR_ICMS_Deson", "TT_VALOR_FCP_UF_Dest", "TT_VALOR_ICMS_UF_Dest", "TT_VALOR_ICMS_UF_Remet",
                "TT_BC_ICMS_ST", "TT_VALOR_ICMS_ST", "TT_VALOR_PRODUTOS", "TT_VALOR_FRETE", "TT_VALOR_SEGURO",
                "TT_VALOR_DESCONTO", "TT_BC_II", "TT_VALOR_II", "TT_BC_IPI", "TT_VALOR_IPI", "TT_BC_PIS",
                "TT_VALOR_PIS", "TT_BC_COFINS", "TT_VALOR_COFINS", "TT_OUTRAS", "TT_VALOR_NOTA", "TT_VALOR_FATURA",
                "TT_VALOR_TRIB", "TT_VALOR_FCP", "TT_VALOR_FCP_ST", "TT_VALOR_FCP_ST_Ret", "TT_VALOR_IPI_DEVOL",
                "TT_VALOR_TROCO"});
}

}  // namespace

void faturamento(QStringList& r, const SemMovimento&) {
  numerosUnicos(r);
  totaisDasNotas(r);
  centavosDosItens(r);
  estoqueDasNotas(r);
  notasSemNegativos(r);
}

}  // namespace teste::regras
