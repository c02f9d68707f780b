// Base, ICMS, DIFAL, FCP, IPI, PIS, COFINS and the import values of an item,
// computed in its box texts.
#include <gtest/gtest.h>

#include "invoicing/apoio_impostos.h"

namespace test_impostos_item {

namespace {

using MDL_IMPOSTOS_ITEM::ItemFiscal;
using teste::Caixas;

struct CasoBase {
  const char* nome;
  Caixas caixas;
  // Becomes Contribuinte_ICMS. For a contributing customer the DIFAL boxes keep what they held,
  // here 9,99.
  bool contribuinte;
  Caixas esperado;
  // Quantity x price less the discount, plus freight and insurance; a normal invoice adds the
  // other expenses too. For 2 x 50, discount 20, freight 5 and insurance 1,5 a return gives 86,50,
  // and expenses of 10 make it 96,50 on a normal invoice. A quantity of zero gives the plain text
  // 0.
  const char* semReducao;  // BC_Item_Sem_Reducao afterwards
};

// The base computation followed by the ICMS one, as the value triggers run them.
TEST(ImpostosItem, BaseEIcms) {
  teste::ConsultasFixas consultas;
  // No case computes 9,99, so finding it afterwards means that the DIFAL step did not write. The
  // cases also pick entries by position: difal[0] is the DIFAL base and difal[3] the origin
  // state's share, so changing the order changes what they check.
  const Caixas difal = {{"txt_Valor_BC_ICMS_UF_Dest", "9,99"}, {"txt_Valor_ICMS_FCP_UF_Dest", "9,99"},
                        {"txt_Valor_ICMS_InterUF_Dest", "9,99"}, {"txt_Valor_ICMS_InterUF_Remet", "9,99"}};
  // An interstate sale of 1.000,00 to a final consumer; the changes given win.
  const auto comDifal = [&](const Caixas& mudancas) {
    // The DIFAL is the difference between the destination rate and the interstate one: 1.000,00 x
    // (18 - 12) % = 60,00. With a share of 100 all of it goes to the destination state; with 40
    // the split is 24,00 and 36,00. The FCP of 2 % gives 20,00 in its own box.
    Caixas c = {{"cbo_CFOP_Item", "6102"}, {"cbo_consumidor_final", "1 - Consumidor Final"},
                {"txt_Qtde", "1"}, {"txt_ValorUnitario", "1.000,00"}, {"txt_ICMS", "12"},
                {"txt_ValICMSItem", "0,00"}, {"txt_aliq_fcp", "2"}, {"txt_Aliq_ICMS_InterEstadual", "12"},
                {"txt_Aliq_Inter_ICMS_UF_Dest", "18"}, {"txt_Aliq_Provisorio_Part_ICMS", "100"}};
    c.insert(c.end(), difal.begin(), difal.end());
    // The changes go in last because a box may be listed twice and the later entry has to win: the
    // 40 of DifalPartilhada must replace the 100 above.
    c.insert(c.end(), mudancas.begin(), mudancas.end());
    return c;
  };
  // In Reducao10 the ICMS base is 1.000,00 less 10 % = 900, the ICMS 18 % of it = 162,00, and the
  // PIS and COFINS bases are the rest, 900 - 162 = 738. These bases keep their decimals while
  // values are rounded to cents: 2.500,75 x 82 % stays 2050,615, but an ICMS of 450,135 becomes
  // 450,14. The price 2,675 has to give 2,68 although the nearest double lies slightly below it,
  // so rounding the bare double would give 2,67.
  const CasoBase casos[] = {
      {"Reducao10",
       {{"txt_Qtde", "1"}, {"txt_ValorUnitario", "1.000,00"}, {"txt_PercentReducao", "10"}, {"txt_ICMS", "18"},
        {"txt_ValICMSItem", "0,00"}},
       false,
       {{"txt_BaseCalcICMSItem", "900"}, {"txt_BC_IPI_Item", "900"}, {"txt_BC_PIS_Item", "738"},
        {"txt_vl_BC_COFINS_Item", "738"}, {"txt_ValICMSItem", "162,00"}},
       "1.000,00"},
      {"SemReducaoMeioCentavo",
       {{"txt_Qtde", "1"}, {"txt_ValorUnitario", "2.500,75"}, {"txt_PercentReducao", "0,00"}, {"txt_ICMS", "18"},
        {"txt_ValICMSItem", "0,00"}},
       false,
       {{"txt_BaseCalcICMSItem", "2500,75"}, {"txt_BC_PIS_Item", "2050,615"}, {"txt_vl_BC_COFINS_Item", "2050,615"},
        {"txt_ValICMSItem", "450,14"}, {"txt_ValorTotal", "2.500,75"}},
       "2.500,75"},
      {"TotalArredondaAMetade", {{"txt_Qtde", "1"}, {"txt_ValorUnitario", "2,675"}}, false,
       {{"txt_ValorTotal", "2,68"}}, "2,68"},
      // Double precision keeps every cent of a large line.
      {"TotalGrandeExato", {{"txt_Qtde", "1"}, {"txt_ValorUnitario", "200.000,07"}}, false,
       {{"txt_ValorTotal", "200.000,07"}}, "200.000,07"},
      {"DevolucaoSemOutrasDespesas",
       {{"txt_Qtde", "2"}, {"txt_ValorUnitario", "50"}, {"txt_OutrosItem", "10,00"}, {"txt_ValorFreteItem", "5"},
        {"txt_ValorSeguroItem", "1,5"}, {"txt_ValorDesconto_Item", "20"},
        {"cbo_finalidade_emissao", "4 - Devolução de Mecadoria"}},
       false, {{"txt_ValorTotal", "100,00"}}, "86,50"},
      {"NormalComOutrasDespesas",
       {{"txt_Qtde", "2"}, {"txt_ValorUnitario", "50"}, {"txt_OutrosItem", "10,00"}, {"txt_ValorFreteItem", "5"},
        {"txt_ValorSeguroItem", "1,5"}, {"txt_ValorDesconto_Item", "20"}, {"cbo_finalidade_emissao", "1 - NFe Normal"}},
       false, {}, "96,50"},
      // A purpose that cannot be compared takes the return's formula.
      {"FinalidadeVaziaComoDevolucao",
       {{"txt_Qtde", "1"}, {"txt_ValorUnitario", "100"}, {"txt_OutrosItem", "10,00"}}, false, {}, "100,00"},
      {"QuantidadeZero",
       {{"txt_Qtde", "0"}, {"txt_ValorUnitario", "100"}, {"txt_ICMS", "18"}, {"txt_PercentReducao", "0,00"}}, false,
       {{"txt_BaseCalcICMSItem", "0"}, {"txt_BC_IPI_Item", "0"}, {"txt_BC_PIS_Item", "0"},
        {"txt_vl_BC_COFINS_Item", "0"}, {"txt_ValICMSItem", "0,00"}},
       "0"},
      {"ValoresVaziosGanhamZero", {{"txt_ValorUnitario", "10"}}, false,
       {{"txt_Qtde", "0,0000"}, {"txt_ValorTotal", "0,00"}, {"txt_ValorDesconto_Item", "0,00"},
        {"txt_OutrosItem", "0,00"}, {"txt_ValorFreteItem", "0,00"}, {"txt_ValorSeguroItem", "0,00"}},
       "0"},
      // An empty reduction is no reduction, whatever the base box held before.
      {"ReducaoVaziaNaoGuardaBaseAntiga",
       {{"txt_Qtde", "1"}, {"txt_ValorUnitario", "1.000,00"}, {"txt_PercentReducao", ""},
        {"txt_BaseCalcICMSItem", "500"}, {"txt_ICMS", "18"}, {"txt_ValICMSItem", "0,00"}},
       false, {{"txt_BaseCalcICMSItem", "1000"}, {"txt_BC_PIS_Item", "820"}, {"txt_ValICMSItem", "180,00"}},
       "1.000,00"},
      // Zona Franca: relieved ICMS, bases to zero, the ICMS value stays.
      {"ZonaFranca",
       {{"cbo_CFOP_Item", "6109"}, {"txt_Qtde", "1"}, {"txt_ValorUnitario", "1.000,00"},
        {"txt_ValorDesconto_Item", "0,00"}, {"txt_Aliq_Deson_ICMS", "7"}, {"txt_ICMS", "12"},
        {"txt_ValICMSItem", "0,00"}, {"cbo_consumidor_final", "1 - Consumidor Final"}, {"txt_aliq_fcp", "2"}},
       false,
       {{"txt_vl_icms_deson_item", "70"}, {"txt_BaseCalcICMSItem", "0,00"}, {"txt_BC_IPI_Item", "0,00"},
        {"txt_BC_PIS_Item", "0,00"}, {"txt_vl_BC_COFINS_Item", "0,00"}, {"txt_ValICMSItem", "120,00"},
        {"txt_Valor_BC_ICMS_UF_Dest", ""}},
       "1.000,00"},
      {"Difal", comDifal({}), false,
       {{"txt_Valor_BC_ICMS_UF_Dest", "1.000,00"}, {"txt_Valor_ICMS_FCP_UF_Dest", "20,00"},
        {"txt_Valor_ICMS_InterUF_Dest", "60,00"}, {"txt_Valor_ICMS_InterUF_Remet", "0,00"}},
       "1.000,00"},
      {"DifalPartilhada", comDifal({{"txt_Aliq_Provisorio_Part_ICMS", "40"}}), false,
       {{"txt_Valor_ICMS_InterUF_Dest", "24,00"}, {"txt_Valor_ICMS_InterUF_Remet", "36,00"}}, "1.000,00"},
      {"DifalContribuinteMantem", comDifal({}), true, difal, "1.000,00"},
      {"DifalComModalidadeStMantem", comDifal({{"cbo_mod_BC_ICMS_ST", "4 - Margem Valor Agregado (%)"}}), false,
       difal, "1.000,00"},
      {"AliquotaZeroNaoTocaDifal", comDifal({{"txt_ICMS", "0"}}), false,
       {{"txt_BaseCalcICMSItem", "0,00"}, {"txt_ValICMSItem", "0,00"}, difal[0], difal[3]}, "1.000,00"},
      {"AliquotaVaziaNaoTocaDifal", comDifal({{"txt_ICMS", ""}}), false,
       {{"txt_BaseCalcICMSItem", "0,00"}, {"txt_ValICMSItem", "0,00"}, difal[0]}, "1.000,00"},
      // The item's own FCP on the base before the reduction; a rate of 0
      // keeps the old value, a rate that is no number clears it.
      {"FcpProprio",
       {{"txt_Qtde", "1"}, {"txt_ValorUnitario", "1.000,00"}, {"txt_PercentReducao", "10"}, {"txt_ICMS", "18"},
        {"txt_N17b_Aliq_ICMS_FCP", "2"}},
       false, {{"txt_N17c_Val_ICMS_FCP", "20,00"}}, "1.000,00"},
      {"FcpZeroMantem",
       {{"txt_Qtde", "1"}, {"txt_ValorUnitario", "1"}, {"txt_ICMS", "18"}, {"txt_N17b_Aliq_ICMS_FCP", "0"},
        {"txt_N17c_Val_ICMS_FCP", "5,00"}},
       false, {{"txt_N17c_Val_ICMS_FCP", "5,00"}}, "1,00"},
      {"FcpVazioZera",
       {{"txt_Qtde", "1"}, {"txt_ValorUnitario", "1"}, {"txt_ICMS", "18"}, {"txt_N17c_Val_ICMS_FCP", "5,00"}}, false,
       {{"txt_N17c_Val_ICMS_FCP", "0,00"}}, "1,00"},
      {"FcpPalavraZera",
       {{"txt_Qtde", "1"}, {"txt_ValorUnitario", "1"}, {"txt_ICMS", "18"}, {"txt_N17b_Aliq_ICMS_FCP", "dois"},
        {"txt_N17c_Val_ICMS_FCP", "5,00"}},
       false, {{"txt_N17c_Val_ICMS_FCP", "0,00"}}, "1,00"},
  };
  for (const CasoBase& c : casos) {
    SCOPED_TRACE(c.nome);
    ItemFiscal it = teste::item(c.caixas);
    it.Contribuinte_ICMS = c.contribuinte;
    // This has to run first: the ICMS starts from the base and the BC_Item_Sem_Reducao that this
    // call writes into the item.
    MDL_IMPOSTOS_ITEM::CALCULA_BASE_ITENS(it, consultas);
    // In ZonaFranca the ICMS base ends at 0,00 while the ICMS value is still 1.000,00 x 12 % =
    // 120,00, so a zero base does not imply a zero value. The item's own FCP uses the unreduced
    // 1.000,00: 2 % gives 20,00, where the reduced 900 would give 18,00.
    MDL_IMPOSTOS_ITEM::CALCULA_ICMS_ITEM(it, consultas);
    teste::confere(it, c.esperado);
    EXPECT_EQ(it.BC_Item_Sem_Reducao, QString::fromUtf8(c.semReducao));
  }
}

TEST(ImpostosItem, AliquotaZeroZeraABaseGuardada) {
  teste::ConsultasFixas consultas;
  ItemFiscal it = teste::item({{"txt_ICMS", "0"}, {"txt_BaseCalcICMSItem", "900"}});
  // A zero rate must clear this number as well as the box: for a final consumer the IPI adds to
  // it, so an old 900 would come back into the ICMS base.
  it.BC_ICMS_Item = 900;
  MDL_IMPOSTOS_ITEM::CALCULA_ICMS_ITEM(it, consultas);
  EXPECT_EQ(it.BC_ICMS_Item, 0);
  // A rate typed afterwards brings the base back from before the reduction.
  it.BC_Item_Sem_Reducao = QStringLiteral("1.000,00");
  it.textos[QStringLiteral("txt_ICMS")] = QStringLiteral("18");
  // The base is now zero, so the routine takes it from BC_Item_Sem_Reducao: the box gets its text,
  // 1.000,00 with separators, the member its number, 1000, and 18 % of it gives 180,00. The
  // earlier 900 is not recovered.
  MDL_IMPOSTOS_ITEM::CALCULA_ICMS_ITEM(it, consultas);
  teste::confere(it, {{"txt_BaseCalcICMSItem", "1.000,00"}, {"txt_ValICMSItem", "180,00"}});
  EXPECT_EQ(it.BC_ICMS_Item, 1000);
}

enum class Calculo { Ipi, Pis, Cofins };

struct CasoFederal {
  const char* nome;
  Calculo calculo;
  Caixas caixas;
  // Loaded into BC_ICMS_Item. The IPI step of a final consumer starts from this number and not
  // from the box: IpiConsumidorFinal gives no ICMS base box and still ends at 1000 + 100 = 1100.
  double bcIcms;
  Caixas esperado;
};

// PIS and COFINS are base x rate rounded to cents: 738 x 1,65 % gives 12,18 and 738 x 7,6 % =
// 56,088 gives 56,09. How a zero rate is typed matters for the PIS: 0 wipes the base to 0,00,
// whereas 0,00 keeps the 738 and only the value becomes zero. An empty rate differs again: the IPI
// base is restored, even over a 500 already there, and the value is 0,00.
TEST(ImpostosItem, IpiPisCofins) {
  // The reduction is a readable 0,00, so the second step of the IPI runs and takes nothing off:
  // 1000 + 100 - 0.
  const Caixas final = {{"cbo_consumidor_final", "1 - Consumidor Final"}, {"txt_PercentReducao", "0,00"}};
  const auto com = [](Caixas a, const Caixas& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const CasoFederal casos[] = {
      {"IpiZero", Calculo::Ipi,
       com(final, {{"txt_IPI", "0"}, {"txt_BC_IPI_Item", "900"}, {"txt_vl_IPI_Item", "5,00"},
                   {"txt_BaseCalcICMSItem", "1000"}}),
       1000, {{"txt_BC_IPI_Item", "0,00"}, {"txt_vl_IPI_Item", "0,00"}, {"txt_BaseCalcICMSItem", "1000"}}},
      // A final consumer pays ICMS on the IPI too.
      {"IpiConsumidorFinal", Calculo::Ipi,
       com(final, {{"txt_IPI", "10"}, {"txt_BC_IPI_Item", "1000"}, {"txt_vl_IPI_Item", "0,00"}}), 1000,
       {{"txt_vl_IPI_Item", "100,00"}, {"txt_BaseCalcICMSItem", "1100"}}},
      // The reduction is taken off the reduced base once more: 900 + 90 - 90.
      {"IpiConsumidorFinalComReducao", Calculo::Ipi,
       {{"cbo_consumidor_final", "1 - Consumidor Final"}, {"txt_PercentReducao", "10"}, {"txt_IPI", "10"},
        {"txt_BC_IPI_Item", "900"}, {"txt_vl_IPI_Item", "0,00"}},
       900, {{"txt_vl_IPI_Item", "90,00"}, {"txt_BaseCalcICMSItem", "900"}}},
      // Without a readable reduction the second step is passed over: 900 + 90.
      {"IpiConsumidorFinalReducaoIlegivel", Calculo::Ipi,
       {{"cbo_consumidor_final", "1 - Consumidor Final"}, {"txt_IPI", "10"}, {"txt_BC_IPI_Item", "900"},
        {"txt_vl_IPI_Item", "0,00"}},
       900, {{"txt_vl_IPI_Item", "90,00"}, {"txt_BaseCalcICMSItem", "990"}}},
      {"IpiConsumidorNormal", Calculo::Ipi,
       {{"cbo_consumidor_final", "0 - Normal"}, {"txt_IPI", "10"}, {"txt_BC_IPI_Item", "1000"},
        {"txt_vl_IPI_Item", "0,00"}, {"txt_BaseCalcICMSItem", "1000"}},
       1000, {{"txt_vl_IPI_Item", "100,00"}, {"txt_BaseCalcICMSItem", "1000"}}},
      // A wiped IPI base comes back from the base before the ICMS reduction.
      {"IpiBaseRestaurada", Calculo::Ipi,
       {{"txt_IPI", "10"}, {"txt_BC_IPI_Item", "0,00"}, {"txt_vl_IPI_Item", "0,00"}}, 900,
       {{"txt_BC_IPI_Item", "1.000,00"}, {"txt_vl_IPI_Item", "100,00"}}},
      {"IpiVazio", Calculo::Ipi, {{"txt_IPI", ""}, {"txt_BC_IPI_Item", "500"}, {"txt_vl_IPI_Item", "50,00"}}, 900,
       {{"txt_BC_IPI_Item", "1.000,00"}, {"txt_vl_IPI_Item", "0,00"}}},
      {"Pis", Calculo::Pis, {{"txt_PISItem", "1,65"}, {"txt_BC_PIS_Item", "738"}, {"txt_vl_PIS_Item", "0,00"}}, 0,
       {{"txt_vl_PIS_Item", "12,18"}}},
      // A wiped PIS base comes back from the product total, not the reduced base.
      {"PisBaseRestauradaDoTotal", Calculo::Pis,
       {{"txt_PISItem", "1,65"}, {"txt_BC_PIS_Item", "0,00"}, {"txt_vl_PIS_Item", "0,00"},
        {"txt_ValorTotal", "1.000,00"}},
       900, {{"txt_BC_PIS_Item", "1.000,00"}, {"txt_vl_PIS_Item", "16,50"}}},
      {"PisTaxaZeroEscrita", Calculo::Pis,
       {{"txt_PISItem", "0,00"}, {"txt_BC_PIS_Item", "738"}, {"txt_vl_PIS_Item", "12,18"}}, 0,
       {{"txt_BC_PIS_Item", "738"}, {"txt_vl_PIS_Item", "0,00"}}},
      {"PisTaxaZero", Calculo::Pis, {{"txt_PISItem", "0"}, {"txt_BC_PIS_Item", "738"}}, 0,
       {{"txt_BC_PIS_Item", "0,00"}, {"txt_vl_PIS_Item", "0,00"}}},
      {"Cofins", Calculo::Cofins,
       {{"txt_COFINSItem", "7,6"}, {"txt_vl_BC_COFINS_Item", "738"}, {"txt_vl_COFINS_Item", "0,00"},
        {"txt_BC_PIS_Item", "1"}},
       0, {{"txt_vl_COFINS_Item", "56,09"}, {"txt_BC_PIS_Item", "1"}, {"txt_vl_PIS_Item", ""}}},
      {"CofinsVazio", Calculo::Cofins,
       {{"txt_COFINSItem", ""}, {"txt_vl_BC_COFINS_Item", "738"}, {"txt_vl_COFINS_Item", "56,09"},
        {"txt_ValorTotal", "900,00"}},
       0, {{"txt_vl_BC_COFINS_Item", "900,00"}, {"txt_vl_COFINS_Item", "0,00"}}},
  };
  for (const CasoFederal& c : casos) {
    SCOPED_TRACE(c.nome);
    ItemFiscal it = teste::item(c.caixas);
    // The source for a wiped IPI base. PIS and COFINS take theirs from txt_ValorTotal instead, and
    // CofinsVazio tells the two apart: its total is 900,00, so a base of 1.000,00 would mean the
    // wrong source.
    it.BC_Item_Sem_Reducao = QStringLiteral("1.000,00");
    it.BC_ICMS_Item = c.bcIcms;
    switch (c.calculo) {
      case Calculo::Ipi: MDL_IMPOSTOS_ITEM::CALCULA_IPI_ITEM(it); break;
      case Calculo::Pis: MDL_IMPOSTOS_ITEM::CALCULA_PIS_ITEM(it); break;
      // The COFINS must leave the PIS boxes alone: its first case starts with a PIS base of 1 and
      // expects it unchanged, with the PIS value still empty.
      case Calculo::Cofins: MDL_IMPOSTOS_ITEM::CALCULA_COFINS_ITEM(it); break;
    }
    teste::confere(it, c.esperado);
  }
}

// ---------------------------------------------------------------- import

const Caixas IMPORTACAO = {
    {"cbo_CFOP_Item", "3102"}, {"txt_Qtde", "10"},         {"txt_ValorUnitario", "100,00"},
    {"txt_aliq_II_item", "14"}, {"txt_IPI", "10"},         {"txt_PISItem", "2,1"},
    {"txt_COFINSItem", "9,65"}, {"txt_vl_desp_adu", "50,00"}, {"txt_Valor_AFRMM", "25,00"},
    {"txt_ICMS", "18"},         {"txt_PercentReducao", "0,00"}, {"txt_vl_IPI_Item", "0,00"},
    {"txt_vl_PIS_Item", "0,00"}, {"txt_vl_COFINS_Item", "0,00"},
};

ItemFiscal importacao(const Caixas& mudancas) {
  ItemFiscal it = teste::item(IMPORTACAO);
  for (const auto& [nome, texto] : mudancas) it.textos[QString::fromUtf8(nome)] = QString::fromUtf8(texto);
  return it;
}

// The customs value is 10 x 100,00 = 1000, the II 14 % of it = 140,00, and their sum 1140 is the
// IPI base, giving 114,00. PIS and COFINS stay on the 1000: 21,00 and 96,50. The expenses 50,00 +
// 25,00 become 75,00 in txt_OutrosItem. Together these make 1446,5, and the ICMS is part of its
// own base: 1446,5 / (1 - 0,18) = 1764,02, of which 18 % is 317,52.
TEST(ImpostosItem, ImportacaoCaixaACaixa) {
  ItemFiscal it = importacao({});
  const auto r = MDL_IMPOSTOS_ITEM::MODULO_NOTA_IMPORTACAO(it);
  teste::confere(it, {{"txt_vl_II_Item", "140,00"},
                      {"txt_BC_II_Item", "1000"},
                      {"txt_ValorTotal", "1.140,00"},
                      {"txt_BC_IPI_Item", "1140"},
                      {"txt_BC_PIS_Item", "1000"},
                      {"txt_vl_BC_COFINS_Item", "1000"},
                      {"txt_vl_IPI_Item", "114,00"},
                      {"txt_vl_PIS_Item", "21,00"},
                      {"txt_vl_COFINS_Item", "96,50"},
                      {"txt_OutrosItem", "75,00"},
                      {"txt_Valor_AFRMM", "25,00"},
                      {"txt_vl_desp_adu", "50,00"},
                      {"txt_BaseCalcICMSItem", "1764,02"},
                      {"txt_BaseCalcICMSItem_AntesRed", "1764,02"},
                      {"txt_ValICMSItem", "317,52"}});
  // What the screen writes back: every box that changed and nothing else.
  EXPECT_EQ(r.textos.size(), 13);
  // This box and txt_vl_desp_adu end with the text they began with, so thirteen of the fifteen
  // boxes checked above are returned.
  EXPECT_FALSE(r.textos.contains(QStringLiteral("txt_Valor_AFRMM")));
}

struct CasoImportacao {
  const char* nome;
  Caixas mudancas;
  Caixas esperado;
};

// In Reducao20 the base before the reduction is 1586,07; 20 % off gives 1.268,86, and 18 % of that
// is 228,39. An empty II rate leaves the total at the customs value, 1.000,00, and the IPI base
// follows it down to 1000. The customs value is itself rounded to cents: 3 x 0,333 = 0,999 becomes
// 1 in the PIS base.
TEST(ImpostosItem, ImportacaoCasos) {
  // A missing expense is not read as zero: with txt_Valor_AFRMM empty, txt_OutrosItem keeps its
  // 7,00 and the ICMS base and value go to zero. Expenses typed as 25 and 50 are rewritten as
  // 25,00 and 50,00 and give the same base as before. An ICMS rate of 0 makes both bases 0 instead
  // of leaving the import cost there.
  const CasoImportacao casos[] = {
      // With a reduction the gross-up takes 8.8 %: 1446,5 / 0,912.
      {"Reducao20", {{"txt_PercentReducao", "20"}},
       {{"txt_BaseCalcICMSItem_AntesRed", "1586,07"}, {"txt_BaseCalcICMSItem", "1.268,86"},
        {"txt_ValICMSItem", "228,39"}}},
      // An empty reduction is no reduction (the old base box is not kept).
      {"ReducaoVazia", {{"txt_PercentReducao", ""}, {"txt_BaseCalcICMSItem", "999"}},
       {{"txt_BaseCalcICMSItem", "1764,02"}, {"txt_BaseCalcICMSItem_AntesRed", "1764,02"},
        {"txt_ValICMSItem", "317,52"}}},
      {"IiVazio", {{"txt_aliq_II_item", ""}},
       {{"txt_BC_II_Item", "0,00"}, {"txt_vl_II_Item", "0,00"}, {"txt_ValorTotal", "1.000,00"},
        {"txt_BC_IPI_Item", "1000"}}},
      // One of the two expenses empty: no import cost, so no ICMS base.
      {"AfrmmVazio", {{"txt_Valor_AFRMM", ""}, {"txt_OutrosItem", "7,00"}},
       {{"txt_OutrosItem", "7,00"}, {"txt_Valor_AFRMM", ""}, {"txt_vl_desp_adu", "50,00"},
        {"txt_BaseCalcICMSItem", "0"}, {"txt_ValICMSItem", "0,00"}}},
      {"AfrmmSemCasas", {{"txt_Valor_AFRMM", "25"}, {"txt_vl_desp_adu", "50"}},
       {{"txt_Valor_AFRMM", "25,00"}, {"txt_vl_desp_adu", "50,00"}, {"txt_BaseCalcICMSItem", "1764,02"}}},
      {"IcmsZero", {{"txt_ICMS", "0"}},
       {{"txt_BaseCalcICMSItem", "0"}, {"txt_BaseCalcICMSItem_AntesRed", "0"}, {"txt_ValICMSItem", "0,00"}}},
      {"ValorAduaneiroEmCentavos", {{"txt_Qtde", "3"}, {"txt_ValorUnitario", "0,333"}, {"txt_aliq_II_item", ""}},
       {{"txt_BC_PIS_Item", "1"}, {"txt_ValorTotal", "1,00"}}},
  };
  for (const CasoImportacao& c : casos) {
    SCOPED_TRACE(c.nome);
    // Each case starts again from IMPORTACAO, because the module overwrites the boxes it reads,
    // such as the expenses and the ICMS base.
    ItemFiscal it = importacao(c.mudancas);
    MDL_IMPOSTOS_ITEM::MODULO_NOTA_IMPORTACAO(it);
    teste::confere(it, c.esperado);
  }
}

}  // namespace

}  // namespace test_impostos_item
