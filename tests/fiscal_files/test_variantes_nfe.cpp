// The tax records an item's codes choose: every ICMS code to its record, the
// IPI, PIS and COFINS codes to their lines.
#include <gtest/gtest.h>

#include "base_nfe.h"

namespace {

using teste::criarItem;

class VariantesNfe : public teste::BaseNfe {
 protected:
  qint64 nota(qint64 id) {
    qint64 cli = teste::criarParticipante({{"RazaoSocial", QStringLiteral("Cliente")}});
    return teste::criarNota(id, cli, teste::criarEndereco(cli, {}), {{"NUMERO_NFe", id}});
  }
  // The lines of item n (from 1) of the file, its "H" line first.
  static QStringList item(const QStringList& linhas, int n) {
    const qsizetype inicio = linhas.indexOf(QStringLiteral("H|%1||").arg(n));
    QStringList r;
    for (qsizetype i = inicio; i >= 0 && i < linhas.size(); ++i) {
      if (i > inicio && (linhas[i].startsWith(QLatin1String("H|")) || linhas[i] == QLatin1String("W|"))) break;
      r << linhas[i];
    }
    return r;
  }
  // The lines between two tags of an item (after the first, before the second).
  static QStringList entre(const QStringList& item, const QString& depoisDe, const QString& antesDe) {
    QStringList r;
    bool dentro = false;
    for (const QString& l : item) {
      const QString tag = l.section(QLatin1Char('|'), 0, 0);
      if (dentro && tag == antesDe) break;
      if (dentro) r << l;
      if (tag == depoisDe) dentro = true;
    }
    return r;
  }
  static qint64 codigo(const char* tabela, const char* chave, const char* coluna, const char* cod) {
    const QVariant id = ord::CONEXAO_BANCO().escalar(QStringLiteral("SELECT MIN(%1) FROM %2 WHERE %3 = ?")
                                         .arg(QLatin1String(chave), QLatin1String(tabela), QLatin1String(coluna)),
                                     {QString::fromLatin1(cod)});
    if (!id.isNull()) return id.toLongLong();
    return teste::inserir(tabela, chave, {{coluna, QString::fromLatin1(cod)}});
  }
};

TEST_P(VariantesNfe, CadaCodigoDeIcmsEscolheSeuRegistro) {
  // Every ICMS column with its own value, so each field shows where it came from.
  const ord::Valores valores = {
      {"ID_ORIGEM", teste::idOrigem("0")},
      {"MODALIDADE_BC", QStringLiteral("1 - Pauta (Valor)")},
      {"MODALIDADE_BC_ST", QStringLiteral("5 - Pauta")},
      {"UF_ICMS_ST", QStringLiteral("MG")},
      {"ID_MOTIVO_ICMS_DESON",
       teste::idDe("MOTIVO_DESON_ICMS", "ID_MOTIVO_DESON_ICMS", "Motivo_Deson_ICMS",
                   QStringLiteral("12 - Órgão de fomento e desenvolvimento agropecuário"))},
      {"ALIQ_RED_BC_ICMS", 2},   {"VALOR_BC_ICMS", 3},     {"ALIQ_ICMS", 4},
      {"VALOR_DIF_ICMS_OP", 5},  {"ALIQ_DIF_ICMS_OP", 6},  {"VALOR_ICMS_DIFERIDO", 7},
      {"VALOR_ICMS", 8},         {"ALIQ_FCP_ICMS", 9},     {"VALOR_FCP_ICMS", 10},
      {"ALIQ_MVA_ST", 11},       {"ALIQ_RED_BC_ICMS_ST", 12}, {"VALOR_BC_ICMS_ST", 13},
      {"ALIQ_ICMS_ST", 14},      {"VALOR_ICMS_ST", 15},    {"VALOR_BC_FCP_ST", 16},
      {"ALIQ_FCP_ST", 17},       {"VALOR_FCP_ST", 18},     {"ALIQ_BC_OP", 19},
      {"VALOR_BC_ICMS_ST_RET", 20}, {"ALIQ_pST_Consumidor_Final", 21}, {"VALOR_ICMS_SUBSTITUTO", 22},
      {"VALOR_ICMS_ST_RET", 23}, {"VALOR_BC_FCP_ST_Ret", 24}, {"ALIQ_FCP_ST_Ret", 25},
      {"VALOR_FCP_ST_Ret", 26},  {"VALOR_ICMS_DESON", 27}, {"ALIQ_ICMS_CRED_SN", 28},
      {"VALOR_CRED_ICMS_SN", 29}, {"VALOR_BC_ICMS_ST_UF_DEST", 30}, {"VALOR_ICMS_ST_UF_DEST", 31},
      {"ALIQ_Red_BC_Efet", 32},  {"VALOR_BC_Efet", 33},    {"ALIQ_ICMS_Efet", 34},
      {"VALOR_ICMS_Efet", 35}};
  struct Caso {
    const char* codigo;  // nullptr: no code
    const char* linha;   // nullptr: no ICMS record after "N"
  } casos[] = {
      {"00", "N02|0|00|1|3.00|4.00|8.00|9.00|10.00|"},
      {"10", "N03|0|10|1|3.00|4.00|8.00|3.00|9.00|10.00|5|11.00|12.00|13.00|14.00|15.00|16.00|17.00|18.00|"},
      {"20", "N04|0|20|1|2.00|3.00|4.00|8.00|3.00|9.00|10.00|27.00|12|"},
      {"30", "N05|0|30|5|11.00|12.00|13.00|14.00|15.00|16.00|17.00|18.00|27.00|12|"},
      {"40", "N06|0|40|27.00|12|"},
      {"41", "N06|0|41|27.00|12|"},
      {"50", "N06|0|50|27.00|12|"},
      {"51", "N07|0|51|1|2.00|3.00|4.00|5.00|6.00|7.00|8.00|3.00|9.00|10.00|"},
      {"60", "N08|0|60|20.00|21.00|23.00|24.00|25.00|26.00|32.00|33.00|34.00|35.00|22.00|"},
      {"70", "N09|0|70|1|2.00|3.00|4.00|8.00|3.00|9.00|10.00|5|11.00|12.00|13.00|14.00|15.00|16.00|17.00|18.00|"
             "27.00|12|"},
      {"90", "N10|0|90|1|3.00|2.00|4.00|8.00|3.00|9.00|10.00|5|11.00|12.00|13.00|14.00|15.00|16.00|17.00|18.00|"
             "27.00|12|"},
      {"1090", "N10a|0|1090|1|3.00|2.00|4.00|8.00|5|11.00|12.00|13.00|14.00|15.00|19.00|MG|"},
      {"41??", "N10b|0|41??|20.00|23.00|30.00|31.00|24.00|25.00|26.00|21.00|22.00|32.00|33.00|34.00|35.00|"},
      {"60??", "N10b|0|60??|20.00|23.00|30.00|31.00|24.00|25.00|26.00|21.00|22.00|32.00|33.00|34.00|35.00|"},
      {"101", "N10c|0|101|28.00|29.00|"},
      {"102", "N10d|0|102|"},
      {"103", "N10d|0|103|"},
      {"300", "N10d|0|300|"},
      {"400", "N10d|0|400|"},
      {"201", "N10e|0|201|5|11.00|12.00|13.00|14.00|15.00|16.00|17.00|18.00|28.00|29.00|"},
      {"202", "N10f|0|202|5|11.00|12.00|13.00|14.00|15.00|16.00|17.00|18.00|"},
      {"203", "N10f|0|203|5|11.00|12.00|13.00|14.00|15.00|16.00|17.00|18.00|"},
      {"500", "N10g|0|500|20.00|21.00|23.00|24.00|25.00|26.00|32.00|33.00|34.00|35.00|22.00|"},
      {"900", "N10h|0|900|1|3.00|2.00|4.00|8.00|5|11.00|12.00|13.00|14.00|15.00|16.00|17.00|18.00|28.00|29.00|"},
      {"0 ", nullptr},  // codes are exact texts: a blank counts
      {"99", nullptr},
      {nullptr, nullptr},
  };
  const qint64 id = nota(70);
  for (const Caso& c : casos) {
    const qint64 cst = c.codigo ? codigo("CST_ICMS", "ID_CST_ICMS", "COD_CST_ICMS", c.codigo) : 0;
    criarItem(id, teste::com(valores, {{"ID_CST_ICMS", cst}}));
  }
  const QStringList linhas = this->linhas(id);
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo ? c.codigo : "sem código");
    const QStringList icms = entre(item(linhas, ++n), QStringLiteral("N"), QStringLiteral("O"));
    if (c.linha) {
      EXPECT_EQ(icms, QStringList{QString::fromLatin1(c.linha)});
    } else {
      EXPECT_TRUE(icms.isEmpty()) << icms.join(' ').toStdString();
    }
  }
}

TEST_P(VariantesNfe, CodigosDeIpiPisECofinsEscolhemSuasLinhas) {
  struct CasoIpi {
    const char* cst;  // nullptr: no code
    ord::Valores valores;
    QStringList linhas;  // after "O"
  };
  const ord::Valores porAliquota = {{"VALOR_BC_IPI", 1000}, {"ALIQ_IPI", 10}, {"VALOR_IPI", 100}};
  std::vector<CasoIpi> ipi = {
      {"00", porAliquota, {"O07|00|100.00|", "O10|1000.00|10.00|"}},
      {"49", porAliquota, {"O07|49|100.00|", "O10|1000.00|10.00|"}},
      {"50", porAliquota, {"O07|50|100.00|", "O10|1000.00|10.00|"}},
      {"50", {{"VALOR_BC_IPI", QVariant()}, {"VALOR_IPI", 100}}, {"O07|50|100.00|"}},
      {"99", {{"QUANT_UNID_IPI", 3}, {"VALOR_UNID_IPI", 2}, {"VALOR_IPI", 6}}, {"O07|99|6.00|", "O11|3.00|2.00|6.00|"}},
      {nullptr, porAliquota, {}},
  };
  for (const char* c : {"01", "02", "03", "04", "05", "51", "52", "53", "54", "55"}) {
    ipi.push_back({c, porAliquota, {QStringLiteral("O08|%1|").arg(QLatin1String(c))}});
  }
  const qint64 idIpi = nota(71);
  for (const CasoIpi& c : ipi) {
    criarItem(idIpi, teste::com(c.valores, {{"ID_CST_IPI", c.cst ? teste::idCstIpi(c.cst) : 0}}));
  }
  const QStringList linhasIpi = linhas(idIpi);
  int n = 0;
  for (const CasoIpi& c : ipi) {
    SCOPED_TRACE(c.cst ? c.cst : "sem código");
    EXPECT_EQ(entre(item(linhasIpi, ++n), QStringLiteral("O"), QStringLiteral("Q")), c.linhas);
  }

  // PIS and COFINS share their lists; the item carries the same code for both.
  struct CasoContribuicao {
    const char* cst;
    double quantidade;
    QStringList pis;     // after "Q"
    QStringList cofins;  // after "S"
  };
  std::vector<CasoContribuicao> contribuicoes = {
      {"01", 0, {"Q02|01|100.00|1.65|1.65|"}, {"S02|01|100.00|7.60|7.60|"}},
      {"02", 0, {"Q02|02|100.00|1.65|1.65|"}, {"S02|02|100.00|7.60|7.60|"}},
      {"03", 10, {"Q03|03|10.00|0.12|1.65|"}, {"S03|03|10.00|0.12|7.60|"}},
      {"99", 10, {"Q05|99|1.65|", "Q10|10.00|0.12|"}, {"S05|99|7.60|", "S09|10.00|0.12|"}},
      {"1", 0, {}, {}},  // not a code of the lists
  };
  for (const char* c : {"04", "05", "06", "07", "08", "09"}) {
    contribuicoes.push_back({c, 0, {QStringLiteral("Q04|%1|").arg(QLatin1String(c))},
                             {QStringLiteral("S04|%1|").arg(QLatin1String(c))}});
  }
  for (const char* c : {"49", "50", "51", "52", "53", "54", "55", "56", "60", "61", "62", "63", "64", "65", "66", "67",
                        "70", "71", "72", "73", "74", "75", "98", "99"}) {
    const QString cod = QString::fromLatin1(c);
    contribuicoes.push_back({c, 0, {"Q05|" + cod + "|1.65|", "Q07|100.00|1.65|"},
                             {"S05|" + cod + "|7.60|", "S07|100.00|7.60|"}});
  }
  const qint64 idContribuicoes = nota(72);
  for (const CasoContribuicao& c : contribuicoes) {
    criarItem(idContribuicoes,
              {{"ID_CST_IPI", 0},
               {"ID_CST_PIS", codigo("CST_PIS", "ID_CST_PIS", "COD_CST_PIS", c.cst)},
               {"ID_CST_COFINS", codigo("CST_COFINS", "ID_CST_COFINS", "COD_CST_COFINS", c.cst)},
               {"VALOR_BC_PIS", 100}, {"ALIQ_PIS", 1.65}, {"VALOR_PIS", 1.65},
               {"QUANT_BC_PROD_PIS", c.quantidade}, {"VALOR_ALIQ_PIS", 0.1234},
               {"VALOR_BC_COFINS", 100}, {"ALIQ_COFINS", 7.6}, {"VALOR_COFINS", 7.6},
               {"QUANT_BC_PROD_COFINS", c.quantidade}, {"VALOR_ALIQ_COFINS", 0.1234}});
  }
  const QStringList linhasContribuicoes = linhas(idContribuicoes);
  n = 0;
  for (const CasoContribuicao& c : contribuicoes) {
    SCOPED_TRACE(c.cst);
    const QStringList i = item(linhasContribuicoes, ++n);
    EXPECT_EQ(entre(i, QStringLiteral("Q"), QStringLiteral("S")), c.pis);
    EXPECT_EQ(entre(i, QStringLiteral("S"), QStringLiteral("H")), c.cofins);
  }
}

ORDANIX_NOS_DOIS_MOTORES(VariantesNfe);

}  // namespace
