// The tax records an item's codes choose: every ICMS code to its record, the
// IPI, PIS and COFINS codes to their lines.
#include <gtest/gtest.h>

#include <QByteArrayView>

#include <iterator>

#include "base_nfe.h"

namespace test_variantes_nfe {

namespace {

using teste::criarItem;

// Builds invoices in a database, has the NF-e text file written from them and checks which tax
// lines each item got. In the first two tests an invoice is created, one item is added per case,
// linhas() gives the file's lines, item() cuts out one item and entre() keeps the lines of one
// tax. Cases are found again by position alone, so they must be read back in the order they were
// created. The last test compares the whole file with a stored one instead. Each invoice has its
// own id, 70 to 73, so their items stay apart.
class VariantesNfe : public teste::BaseNfe {
 protected:
  // The participant comes first because both the address and the invoice need its key. The id
  // doubles as NUMERO_NFe: nota(70) gives invoice 70 with number 70.
  qint64 nota(qint64 id) {
    qint64 cli = teste::criarParticipante({{"RazaoSocial", QStringLiteral("Cliente")}});
    return teste::criarNota(id, cli, teste::criarEndereco(cli, {}), {{"NUMERO_NFe", id}});
  }
  // The lines of item n (from 1) of the file, its "H" line first.
  static QStringList item(const QStringList& linhas, int n) {
    // The lookup compares whole lines, so item 1 asks for "H|1||" and cannot hit "H|10||". A
    // missing item gives -1, the loop below never starts and the result is empty.
    const qsizetype inicio = linhas.indexOf(QStringLiteral("H|%1||").arg(n));
    QStringList r;
    for (qsizetype i = inicio; i >= 0 && i < linhas.size(); ++i) {
      // An item ends at the next "H" line or, for the last item, at the bare "W|" line; without
      // the second test the last item would take in what follows it in the file. The i > inicio
      // guard keeps the item's own "H" line from ending the loop at once.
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
      // The whole first field is compared, so the tag "N" is not confused with "N02" or "NA".
      const QString tag = l.section(QLatin1Char('|'), 0, 0);
      // The order of these three steps keeps both tag lines out: the end is tested before adding,
      // and the flag is set only after the opening line has been passed over. Lines tagged N, N02
      // and O give just the N02 line. Without the opening tag the result is empty; without the
      // closing one it runs to the end of the item.
      if (dentro && tag == antesDe) break;
      if (dentro) r << l;
      if (tag == depoisDe) dentro = true;
    }
    return r;
  }
  // Finds the key of a code by its exact text and creates the row when the table has none, so a
  // case may use a code the database does not hold yet. Table and column names are put into the
  // SQL text because only values can be bound.
  static qint64 codigo(const char* tabela, const char* chave, const char* coluna, const char* cod) {
    // MIN without GROUP BY gives one row in any case: NULL when nothing matches, which leads to
    // the insert, and the smallest key when several rows share the code, so repeated calls agree.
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
  // Field order counts as much as the values. N04 has the reduction before the base (2.00, 3.00),
  // N10 the base first (3.00, 2.00), and N03 writes the base 3.00 a second time ahead of the 9.00
  // and 10.00 of ALIQ_FCP_ICMS and VALOR_FCP_ICMS.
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
    // A key of 0 is the item without a code. For "0 " and "99" codigo() makes sure a row exists,
    // so those cases try a code that is present but has no record, not a missing row.
    const qint64 cst = c.codigo ? codigo("CST_ICMS", "ID_CST_ICMS", "COD_CST_ICMS", c.codigo) : 0;
    criarItem(id, teste::com(valores, {{"ID_CST_ICMS", cst}}));
  }
  // The new variable hides the fixture's method of the same name even in its own initializer, so
  // the call needs this->.
  const QStringList linhas = this->linhas(id);
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo ? c.codigo : "sem código");
    // The item number is the position in casos plus one, so this loop must walk casos exactly as
    // the creating loop did.
    const QStringList icms = entre(item(linhas, ++n), QStringLiteral("N"), QStringLiteral("O"));
    if (c.linha) {
      // The whole list is compared, so a second ICMS line would fail the case even if the first
      // were right.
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
  // Base 1000 at 10 gives the 100 of VALOR_IPI. No quantity is set here, so the line expected is
  // O10; O11 appears in the "99" case, where 3 units at 2 give 6.
  const ord::Valores porAliquota = {{"VALOR_BC_IPI", 1000}, {"ALIQ_IPI", 10}, {"VALOR_IPI", 100}};
  // Codes 00, 49, 50 and 99 start with O07, which carries the code and VALOR_IPI, and the amounts
  // decide the line after it. With a NULL base and no quantity O07 stands alone, though VALOR_IPI
  // is still 100.
  std::vector<CasoIpi> ipi = {
      {"00", porAliquota, {"O07|00|100.00|", "O10|1000.00|10.00|"}},
      {"49", porAliquota, {"O07|49|100.00|", "O10|1000.00|10.00|"}},
      {"50", porAliquota, {"O07|50|100.00|", "O10|1000.00|10.00|"}},
      {"50", {{"VALOR_BC_IPI", QVariant()}, {"VALOR_IPI", 100}}, {"O07|50|100.00|"}},
      {"99", {{"QUANT_UNID_IPI", 3}, {"VALOR_UNID_IPI", 2}, {"VALOR_IPI", 6}}, {"O07|99|6.00|", "O11|3.00|2.00|6.00|"}},
      {nullptr, porAliquota, {}},
  };
  // These ten codes get the same base, rate and value as the cases above, yet O08 with the code is
  // all that is expected: the amounts must not bring in O07 or O10.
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
    // Any extra line between the two tags fails the case; the item without a code must have none.
    EXPECT_EQ(entre(item(linhasIpi, ++n), QStringLiteral("O"), QStringLiteral("Q")), c.linhas);
  }

  // PIS and COFINS share their lists; the item carries the same code for both.
  struct CasoContribuicao {
    const char* cst;
    // Used as the quantity of both contributions. For code 99 it picks the second line: 10 gives
    // Q10 and S09, 0 gives Q07 and S07.
    double quantidade;
    QStringList pis;     // after "Q"
    QStringList cofins;  // after "S"
  };
  // In the Q03 line the unit rate 0.1234 is rounded to 0.12, and 1.65 is VALOR_PIS as stored, not
  // the product 10 x 0.1234 = 1.234. Code 99 stands here with a quantity and again further down
  // without one.
  std::vector<CasoContribuicao> contribuicoes = {
      {"01", 0, {"Q02|01|100.00|1.65|1.65|"}, {"S02|01|100.00|7.60|7.60|"}},
      {"02", 0, {"Q02|02|100.00|1.65|1.65|"}, {"S02|02|100.00|7.60|7.60|"}},
      {"03", 10, {"Q03|03|10.00|0.12|1.65|"}, {"S03|03|10.00|0.12|7.60|"}},
      {"99", 10, {"Q05|99|1.65|", "Q10|10.00|0.12|"}, {"S05|99|7.60|", "S09|10.00|0.12|"}},
      {"1", 0, {}, {}},  // not a code of the lists
  };
  // Base, rate and value are filled in for these codes too, but just the code may be written.
  for (const char* c : {"04", "05", "06", "07", "08", "09"}) {
    contribuicoes.push_back({c, 0, {QStringLiteral("Q04|%1|").arg(QLatin1String(c))},
                             {QStringLiteral("S04|%1|").arg(QLatin1String(c))}});
  }
  // Here the first line holds the code and the value, the second the base and the rate. The items
  // also carry a unit rate, which must not matter while the quantity is 0.
  for (const char* c : {"49", "50", "51", "52", "53", "54", "55", "56", "60", "61", "62", "63", "64", "65", "66", "67",
                        "70", "71", "72", "73", "74", "75", "98", "99"}) {
    const QString cod = QString::fromLatin1(c);
    contribuicoes.push_back({c, 0, {"Q05|" + cod + "|1.65|", "Q07|100.00|1.65|"},
                             {"S05|" + cod + "|7.60|", "S07|100.00|7.60|"}});
  }
  const qint64 idContribuicoes = nota(72);
  for (const CasoContribuicao& c : contribuicoes) {
    // The IPI key 0 leaves these items without an IPI code. All amounts are the same for every
    // item, so the code and the quantity alone choose the lines.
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
  // Item numbers start again at 1 in the new invoice.
  n = 0;
  for (const CasoContribuicao& c : contribuicoes) {
    SCOPED_TRACE(c.cst);
    const QStringList i = item(linhasContribuicoes, ++n);
    EXPECT_EQ(entre(i, QStringLiteral("Q"), QStringLiteral("S")), c.pis);
    // The item's own "H" is its first line and item() stops before the next one, so this closing
    // tag is never met: COFINS is read to the end of the item, and a line written after it would
    // fail the case.
    EXPECT_EQ(entre(i, QStringLiteral("S"), QStringLiteral("H")), c.cofins);
  }
}

// Every tax record an item can give, file byte for byte: each ICMS code with
// its values set, zero, NULL and on the edges of rounding; each IPI code with
// and without base or quantity; each PIS and COFINS code with the quantities
// that choose their line and with and without substitution; the import tax
// and the destination state's share; texts with accents and "|". Items take
// the cases of each tax in turn, so the taxes meet in many combinations.
TEST_P(VariantesNfe, TodasAsVariantesDosTributosByteAByte) {
  // An empty QVariant is the NULL case, kept apart from 0 in the lists below.
  const QVariant nulo;
  // Amounts around what the fields test: zero, below and at the half cent,
  // negative, binary noise (2.675, 0.1 + 0.2), beyond 2^52 hundredths.
  const QVariant valores[] = {12.5, 0, nulo, 0.004, 0.005, -1.5, -0.004, 2.675, 0.1 + 0.2, 1.005,
                              123456789.125, 1e15, 7, 33.3333};
  // Values are picked by remainder, so adding one to the 14 changes which item gets which value,
  // and with it the expected file.
  constexpr int kValores = static_cast<int>(std::size(valores));

  // Beside the codes that have a record stand near misses with a trailing blank, a code without a
  // record, no code at all, and "sem linha", which idCodigo turns into a key without a row.
  const char* codigosIcms[] = {"00", "10", "20", "30", "40", "41", "50", "51", "60", "70", "90", "1090", "41??",
                               "60??", "101", "102", "103", "300", "400", "201", "202", "203", "500", "900",
                               "0 ", "99", "00 ", nullptr, "sem linha"};
  const char* codigosIpi[] = {"00", "49", "50", "99", "01", "02", "03", "04", "05",
                              "51", "52", "53", "54", "55", "9", nullptr};
  const char* codigosContribuicao[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50", "51",
                                       "52", "53", "54", "55", "56", "60", "61", "62", "63", "64", "65", "66",
                                       "67", "70", "71", "72", "73", "74", "75", "98", "99", "1", nullptr};
  const auto idCodigo = [this](const char* tabela, const char* chave, const char* coluna, const char* c) -> QVariant {
    if (!c) return 0;
    // QByteArrayView compares the characters, where == on two plain pointers would compare
    // addresses. The test must come before codigo(), which would insert a row for this text and so
    // make the key a valid one.
    if (QByteArrayView(c) == "sem linha") return 987654;  // a key no row has
    return codigo(tabela, chave, coluna, c);
  };
  // Quantity and base of the IPI: what chooses between O10 and O11.
  struct BaseQuantidade {
    // 0.004 and 0.005 lie on either side of the half cent and -2.0 is below zero, so the choice of
    // line is tried where a quantity barely counts or does not.
    QVariant base, quantidade;
  } ipis[] = {{1000.0, 0}, {nulo, 0}, {1000.0, nulo}, {0, 3.0}, {1000.0, 0.004}, {250.0, 0.005}, {1000.0, -2.0}};
  // The contribution's quantity (Q07 or Q10) and its substitution base and quantity (R02 or R04).
  const QVariant quantidades[] = {0, nulo, 5.0, -1.0, 0.004, 0.005};
  struct Substituicao {
    // {80.0, 4.0} fills both, which shows which of the two decides; {0.004, 2.0} pairs a quantity
    // with a base below half a cent.
    QVariant base, quantidade;
  } substituicoes[] = {{0, 0}, {80.0, 0}, {0, 4.0}, {80.0, 4.0}, {0.004, 2.0}, {-3.0, nulo}, {nulo, 0.005}};

  const QVariant origens[] = {teste::idOrigem("0"), teste::idOrigem("1"), 0};
  // The second reason has no leading number: it starts with an accented letter and holds the field
  // separator.
  const QVariant motivos[] = {
      teste::idDe("MOTIVO_DESON_ICMS", "ID_MOTIVO_DESON_ICMS", "Motivo_Deson_ICMS",
                  QStringLiteral("12 - Órgão de fomento e desenvolvimento agropecuário")),
      teste::inserir("MOTIVO_DESON_ICMS", "ID_MOTIVO_DESON_ICMS", {{"Motivo_Deson_ICMS", QStringLiteral("Ç|9 - Outro")}}),
      0};
  const QVariant celis[] = {teste::idCeli("999"),
                            teste::inserir("CELI", "ID_CELI", {{"COD", QStringLiteral("3|01")}}), 0};
  // Just the first text begins with a number. The others try the field with nothing, NULL, a
  // separator or an accented letter in that place.
  const QVariant textosModalidade[] = {QStringLiteral("1 - Pauta (Valor)"), QStringLiteral(""), nulo,
                                       QStringLiteral("|3 - Preço"), QStringLiteral("Á - outra")};
  const QVariant ufs[] = {QStringLiteral("MG"), QStringLiteral(""), nulo, QStringLiteral("S|Ã")};

  // A name's position is the k of the loop below and sets its amounts, so inserting or moving a
  // name changes the values of those after it and the expected file; a name added at the end
  // leaves the others as they are.
  const char* colunasIcms[] = {
      "ALIQ_RED_BC_ICMS", "VALOR_BC_ICMS", "ALIQ_ICMS", "VALOR_DIF_ICMS_OP", "ALIQ_DIF_ICMS_OP",
      "VALOR_ICMS_DIFERIDO", "VALOR_ICMS", "ALIQ_FCP_ICMS", "VALOR_FCP_ICMS", "ALIQ_MVA_ST", "ALIQ_RED_BC_ICMS_ST",
      "VALOR_BC_ICMS_ST", "ALIQ_ICMS_ST", "VALOR_ICMS_ST", "VALOR_BC_FCP_ST", "ALIQ_FCP_ST", "VALOR_FCP_ST",
      "ALIQ_BC_OP", "VALOR_BC_ICMS_ST_RET", "ALIQ_pST_Consumidor_Final", "VALOR_ICMS_SUBSTITUTO",
      "VALOR_ICMS_ST_RET", "VALOR_BC_FCP_ST_Ret", "ALIQ_FCP_ST_Ret", "VALOR_FCP_ST_Ret", "VALOR_ICMS_DESON",
      "ALIQ_ICMS_CRED_SN", "VALOR_CRED_ICMS_SN", "VALOR_BC_ICMS_ST_UF_DEST", "VALOR_ICMS_ST_UF_DEST",
      "ALIQ_Red_BC_Efet", "VALOR_BC_Efet", "ALIQ_ICMS_Efet", "VALOR_ICMS_Efet", "VALOR_TRIB",
      // the destination state's share and the import tax
      "VALOR_BC_ICMS_UF_DEST", "ALIQ_FCP", "ALIQ_ICMS_UF_DEST", "ALIQ_ICMS_INTER_UF", "ALIQ_PROV_PART_ICMS",
      "VALOR_ICMS_FCP_UF_DEST", "VALOR_ICMS_INTER_DEST", "VALOR_ICMS_INTER_REMET", "VALOR_BC_II", "VALOR_DESP_ADU",
      "VALOR_II", "VALOR_IOF_II"};
  constexpr int kConjuntos = 4;  // the ICMS amounts: varied, all zero, all NULL, on the edges

  // An interstate sale to a recipient who pays no ICMS: the destination state's share is written.
  qint64 end = 0;
  {
    const qint64 cli = teste::criarParticipante(
        {{"RazaoSocial", QStringLiteral("Cliente Não Contribuinte")}, {"CNPJ", QStringLiteral("52998224725")},
         {"Contribuinte_ICMS", 0}});
    end = teste::criarEndereco(cli, {{"Rua", QStringLiteral("Rua Um")}, {"ID_ESTADO", teste::idEstado("RJ")}});
    // nota() does not serve here, as it sets neither Contribuinte_ICMS, nor the state of the
    // address, nor DESTINO_OPERACAO.
    teste::criarNota(73, cli, end,
                     {{"NUMERO_NFe", 1573}, {"DESTINO_OPERACAO", QStringLiteral("2 - Operação interestadual")}});
  }
  // 29 codes x 4 sets x 2 = 232 items. The first 116 give each code each set once; the second half
  // repeats that with other partners, since list lengths such as 3 origins or 5 texts do not
  // divide 116.
  const int itens = static_cast<int>(std::size(codigosIcms)) * kConjuntos * 2;
  for (int i = 0; i < itens; ++i) {
    const int nIcms = static_cast<int>(std::size(codigosIcms));
    // Moves on after each full round of codes: items 0 to 28 are varied, 29 to 57 zero, 58 to 86
    // NULL, 87 to 115 on the edges, and 116 starts over.
    const int conjunto = (i / nIcms) % kConjuntos;
    // Different steps keep the lists from moving together: the reason advances every second item,
    // the origin every item, and MODALIDADE_BC_ST runs two places ahead of MODALIDADE_BC. Item 0
    // thus has "1 - Pauta (Valor)" for one and NULL for the other.
    ord::Valores v = {
        {"DESCRI_ITEM", QStringLiteral("Peça|%1 ação").arg(i)},
        {"ID_CST_ICMS", idCodigo("CST_ICMS", "ID_CST_ICMS", "COD_CST_ICMS", codigosIcms[i % nIcms])},
        {"ID_ORIGEM", origens[i % 3]},
        {"ID_MOTIVO_ICMS_DESON", motivos[(i / 2) % 3]},
        {"MODALIDADE_BC", textosModalidade[i % 5]},
        {"MODALIDADE_BC_ST", textosModalidade[(i + 2) % 5]},
        {"UF_ICMS_ST", ufs[i % 4]},
    };
    int k = 0;
    for (const char* coluna : colunasIcms) {
      QVariant x;
      switch (conjunto) {
        // k = 0, 1, 2, 3 give 2.0, 3.125, 4.25 and 5.375. Eighths are exact in binary, so 3.125 is
        // a true tie at the half cent.
        case 0: x = 2.0 + k + (k % 4) * 0.125; break;      // each field its own amount
        case 1: x = 0; break;
        case 2: x = nulo; break;
        // Item 87 starts at 87 % 14 = 3, so its first column gets 0.004 and the next one 0.005.
        default: x = valores[(i + k) % kValores]; break;  // the edges, in turn
      }
      v.emplace_back(QString::fromLatin1(coluna), x);
      ++k;
    }

    const int nIpi = static_cast<int>(std::size(codigosIpi));
    // Advances once per round of the 16 IPI codes, so 16 x 7 = 112 items pair every code with
    // every base and quantity.
    const BaseQuantidade& ipi = ipis[(i / nIpi) % std::size(ipis)];
    const QVariant quantSelo = i % 2 ? QVariant(5) : nulo;
    v.insert(v.end(), {{"ID_CST_IPI", idCodigo("CST_IPI", "ID_CST_IPI", "COD_CST_IPI", codigosIpi[i % nIpi])},
                       {"CNPJ_PROD_EX", i % 3 ? QVariant(QStringLiteral("12.345|678/0001")) : nulo},
                       {"COD_SELO_IPI", QStringLiteral("Sélo %1").arg(i % 4)},
                       {"QUANT_SELO_IPI", quantSelo},
                       {"ID_CELI", celis[i % 3]},
                       {"VALOR_BC_IPI", ipi.base},
                       {"ALIQ_IPI", 10.0},
                       {"QUANT_UNID_IPI", ipi.quantidade},
                       {"VALOR_UNID_IPI", valores[i % kValores]},
                       {"VALOR_IPI", valores[(i + 3) % kValores]}});

    const int nContribuicao = static_cast<int>(std::size(codigosContribuicao));
    const char* pis = codigosContribuicao[i % nContribuicao];
    // The shift of 7 gives the two contributions different codes: item 0 has "01" for PIS and "08"
    // for COFINS, so mixing them up would show in the file.
    const char* cofins = codigosContribuicao[(i + 7) % nContribuicao];
    // 35 codes and 6 quantities share no factor, so every PIS code meets every quantity within 210
    // items.
    const QVariant& quantidade = quantidades[i % std::size(quantidades)];
    // 7 divides 35, so a PIS code's place in its list fixes its substitution: "01", at 0, gets {0,
    // 0} each time.
    const Substituicao& st = substituicoes[i % std::size(substituicoes)];
    // COFINS reads the same lists at other places, the quantity one ahead and the substitution
    // three ahead. In item 0 PIS has {0, 0} and COFINS {80.0, 4.0}.
    v.insert(v.end(), {{"ID_CST_PIS", idCodigo("CST_PIS", "ID_CST_PIS", "COD_CST_PIS", pis)},
                       {"VALOR_BC_PIS", 100.0}, {"ALIQ_PIS", 1.65}, {"VALOR_PIS", valores[(i + 5) % kValores]},
                       {"QUANT_BC_PROD_PIS", quantidade}, {"VALOR_ALIQ_PIS", 0.1234},
                       {"VALOR_BC_PIS_ST", st.base}, {"ALIQ_PIS_ST", 0.65}, {"QUANT_BC_PROD_PIS_ST", st.quantidade},
                       {"VALOR_ALIQ_PIS_ST", 0.0567}, {"VALOR_PIS_ST", valores[(i + 6) % kValores]},
                       {"ID_CST_COFINS", idCodigo("CST_COFINS", "ID_CST_COFINS", "COD_CST_COFINS", cofins)},
                       {"VALOR_BC_COFINS", valores[(i + 8) % kValores]}, {"ALIQ_COFINS", 7.6},
                       {"VALOR_COFINS", 7.6}, {"QUANT_BC_PROD_COFINS", quantidades[(i + 1) % std::size(quantidades)]},
                       {"VALOR_ALIQ_COFINS", nulo},
                       {"VALOR_BC_COFINS_ST", substituicoes[(i + 3) % std::size(substituicoes)].base},
                       {"ALIQ_COFINS_ST", 3.0},
                       {"QUANT_BC_PROD_COFINS_ST", substituicoes[(i + 3) % std::size(substituicoes)].quantidade},
                       {"VALOR_ALIQ_COFINS_ST", 0.25}, {"VALOR_CONFINS_ST", 2.4}});
    criarItem(73, v);
  }

  teste::PromptRoteiro roteiro;
  const QString caminho = ambiente->emPrograma(QStringLiteral("saida/tributos.txt"));
  gerar(73, roteiro, caminho);
  // The assertion ends the test here, so no file is read or compared unless the last message
  // reports success.
  ASSERT_EQ(roteiro.textos().last(), QStringLiteral("TXT GERADO COM EXITO"));
  const QByteArray arquivo = teste::lerArquivo(caminho);
  teste::conferirEsperado(QStringLiteral("tributos.txt"), arquivo);
  // The file holds what it is meant to show: every ICMS record, both IPI
  // lines, the destination's share, the import tax and each contribution's lines.
  const QStringList linhasDoArquivo = linhas(73);
  // An expected file that lacked a record would still match an output lacking it. This loop guards
  // the cases themselves: if a change to the lists leaves a tag without an item, it fails here.
  for (const char* tag : {"N02", "N03", "N04", "N05", "N06", "N07", "N08", "N09", "N10", "N10a", "N10b", "N10c",
                          "N10d", "N10e", "N10f", "N10g", "N10h", "O07", "O08", "O10", "O11", "NA", "P", "Q02",
                          "Q03", "Q04", "Q05", "Q07", "Q10", "R", "R02", "R04", "S02", "S03", "S04", "S05", "S07",
                          "S09", "T", "T02", "T04"}) {
    EXPECT_FALSE(teste::comTag(linhasDoArquivo, QString::fromLatin1(tag)).isEmpty()) << tag;
  }
}

// TEST_P only defines the test bodies; they run for the parameters a suite is instantiated with.
ORDANIX_NOS_DOIS_MOTORES(VariantesNfe);

}  // namespace

}  // namespace test_variantes_nfe
