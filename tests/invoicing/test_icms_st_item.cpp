// ICMS-ST and FCP-ST of an item by the customer's situation.
#include <gtest/gtest.h>

#include "invoicing/apoio_impostos.h"

namespace test_icms_st_item {

namespace {

using MDL_IMPOSTOS_ITEM::Aviso;
using MDL_IMPOSTOS_ITEM::ItemFiscal;
using teste::Caixas;

// Base 100, IPI 10, ICMS 12 %, MVA 40 %, ST 18 %, FCP-ST 2 %, no reductions;
// earlier ST values in the boxes. The changes given win.
ItemFiscal itemSt(const char* consumidor, const Caixas& mudancas = {}) {
  ItemFiscal it = teste::item({{"cbo_consumidor_final", consumidor},
                               {"cbo_NCM", "2203.00.00"},
                               {"cbo_CRT", "3 - Regime Normal"},
                               {"txt_BaseCalcICMSItem", "100"},
                               {"txt_PercentReducao", "0"},
                               {"txt_ICMS", "12"},
                               {"txt_ValICMSItem", "12,00"},
                               {"txt_vl_IPI_Item", "10"},
                               {"txt_aliquota_MVA_ST", "40"},
                               {"txt_aliquota_Red_ST", "0"},
                               {"txt_ICMSSubs", "18"},
                               {"txt_N23b_Aliq_FCP_ST", "2"},
                               {"txt_CalcICMSSubstitItem", "1"},
                               {"txt_ValICMSSubstitItem", "2"},
                               {"txt_N23a_vBC_FCP_ST", "3"},
                               {"txt_N23d_VL_FCP_ST", "4"}});
  for (const auto& [nome, texto] : mudancas) it.textos[QString::fromUtf8(nome)] = QString::fromUtf8(texto);
  it.ID_CLIENTE = 5;
  it.Contribuinte_ICMS = true;
  it.BC_Item_Sem_Reducao = QStringLiteral("100,00");
  return it;
}

// ICMS base, ICMS, ST base, ST, FCP-ST base, FCP-ST.
Caixas saida(const char* base, const char* icms, const char* baseSt, const char* st, const char* baseFcp,
             const char* fcp) {
  return {{"txt_BaseCalcICMSItem", base},    {"txt_ValICMSItem", icms},     {"txt_CalcICMSSubstitItem", baseSt},
          {"txt_ValICMSSubstitItem", st},     {"txt_N23a_vBC_FCP_ST", baseFcp}, {"txt_N23d_VL_FCP_ST", fcp}};
}
const Caixas INTOCADO = saida("100", "12,00", "1", "2", "3", "4");

struct CasoSt {
  const char* nome;
  const char* consumidor;
  Caixas mudancas;
  const char* tipoCalcSt;
  const char* ufCliente;
  bool contribuinte;
  Caixas esperado;
};

TEST(IcmsStItem, CaminhosEPortoes) {
  const char* final = "1 - Consumidor Final";
  const char* normal = "0 - Normal";
  const CasoSt casos[] = {
      // A final consumer in another state, by the state's method: the IPI
      // enters both bases; the ST value holds the FCP-ST.
      {"Convencional", final, {}, "Convencional", "RJ", true, saida("110", "13,2", "110", "8,8", "110", "2,2")},
      {"Convenio5217", final, {}, "Convenio 52/17", "RJ", true, saida("110", "13,2", "121", "11", "121", "2,42")},
      {"ConvencionalComReducoes", final, {{"txt_PercentReducao", "10"}, {"txt_aliquota_Red_ST", "50"}},
       "Convencional", "RJ", true, saida("99", "11,88", "55", "-0,88", "55", "1,1")},
      // A reseller in another state under the normal regime: MVA on the sale
      // with its IPI, the own base reduced but not the MVA's.
      {"Mva", normal, {}, "", "RJ", true, saida("100", "12", "154", "18,8", "154", "3,08")},
      {"MvaComReducao", normal, {{"txt_PercentReducao", "10"}}, "", "RJ", true,
       saida("90", "10,8", "154", "20", "154", "3,08")},
      {"MvaSemFcpSt", normal, {{"txt_N23b_Aliq_FCP_ST", "0"}}, "", "RJ", true,
       saida("100", "12", "154", "15,72", "154", "0")},
      // The same state or another regime: no reduction of the own base.
      {"MvaOriginalOutroRegime", normal, {{"txt_PercentReducao", "10"}, {"cbo_CRT", "1 - Simples Nacional"}}, "",
       "RJ", true, saida("100", "12", "154", "18,8", "154", "3,08")},
      {"MvaOriginalMesmoEstado", normal, {}, "", "SP", true, saida("100", "12", "154", "18,8", "154", "3,08")},
      // No own ICMS: the ST falls on the base before the reduction.
      {"MvaOriginalSemBase", normal, {{"txt_BaseCalcICMSItem", "0,00"}}, "", "SP", true,
       saida("0", "0", "154", "30,8", "154", "3,08")},
      {"MvaOriginalSemFcpSt", normal, {{"txt_N23b_Aliq_FCP_ST", "0"}}, "", "SP", true,
       saida("100", "12", "154", "15,72", "0,00", "0")},
      // The FCP-ST rate becomes "0" when empty, also when a gate then stops.
      {"FcpStVazio", normal, {{"txt_N23b_Aliq_FCP_ST", ""}}, "", "SP", true,
       saida("100", "12", "154", "15,72", "0,00", "0")},
      {"AliquotaStZero", normal, {{"txt_ICMSSubs", "0,00"}, {"txt_N23b_Aliq_FCP_ST", ""}}, "", "RJ", true,
       [] {
         Caixas c = INTOCADO;
         c.push_back({"txt_N23b_Aliq_FCP_ST", "0"});
         return c;
       }()},
      {"AliquotaStVazia", normal, {{"txt_ICMSSubs", ""}}, "", "RJ", true, INTOCADO},
      {"NcmNaoCadastrado", normal, {{"cbo_NCM", "9999.99.99"}}, "", "RJ", true, INTOCADO},
      {"NaoContribuinte", final, {}, "Convencional", "RJ", false, INTOCADO},
      {"ConsumidorFinalNoMesmoEstado", final, {}, "Convencional", "SP", true, INTOCADO},
      {"MetodoDesconhecido", final, {}, "Outro", "RJ", true, INTOCADO},
      {"ConsumidorVazio", "", {}, "Convencional", "RJ", true, INTOCADO},
  };
  for (const CasoSt& c : casos) {
    SCOPED_TRACE(c.nome);
    teste::ConsultasFixas consultas;
    consultas.tipoCalcSt = QString::fromUtf8(c.tipoCalcSt);
    consultas.ufCliente = QString::fromUtf8(c.ufCliente);
    ItemFiscal it = itemSt(c.consumidor, c.mudancas);
    it.Contribuinte_ICMS = c.contribuinte;
    const auto r = MDL_IMPOSTOS_ITEM::CALCULA_ICMS_ST_ITEM(it, consultas);
    teste::confere(it, c.esperado);
    EXPECT_TRUE(r.avisos.empty());
  }
}

TEST(IcmsStItem, IndustrializacaoNaoTemSt) {
  teste::ConsultasFixas consultas;
  ItemFiscal it = itemSt("0 - Normal");
  it.Destinada_Industrializacao = true;
  EXPECT_TRUE(MDL_IMPOSTOS_ITEM::CALCULA_ICMS_ST_ITEM(it, consultas).textos.isEmpty());
  EXPECT_EQ(consultas.perguntas, 0);
}

// Why the item entry must not run the ST again after the ICMS: the second run
// starts from the base the first one wrote.
TEST(IcmsStItem, SegundaExecucaoParteDaBaseEscrita) {
  teste::ConsultasFixas consultas;
  ItemFiscal it = itemSt("1 - Consumidor Final");
  MDL_IMPOSTOS_ITEM::CALCULA_ICMS_ST_ITEM(it, consultas);
  MDL_IMPOSTOS_ITEM::CALCULA_ICMS_ST_ITEM(it, consultas);
  teste::confere(it, saida("120", "14,4", "120", "9,6", "120", "2,4"));
}

TEST(IcmsStItem, ConsultasQueNaoRespondem) {
  // A state without a method: the method read last on this screen decides.
  teste::ConsultasFixas consultas;
  consultas.tipoCalcSt.reset();
  ItemFiscal it = itemSt("1 - Consumidor Final");
  it.Tipo_Calc_ST = QStringLiteral("Convenio 52/17");
  MDL_IMPOSTOS_ITEM::CALCULA_ICMS_ST_ITEM(it, consultas);
  teste::confere(it, saida("110", "13,2", "121", "11", "121", "2,42"));
  EXPECT_EQ(it.Tipo_Calc_ST, QStringLiteral("Convenio 52/17"));

  // A customer without a main address: told at every run, nothing computed.
  consultas.ufCliente.reset();
  it = itemSt("0 - Normal");
  it.UF_Cliente = QStringLiteral("RJ");
  auto r = MDL_IMPOSTOS_ITEM::CALCULA_ICMS_ST_ITEM(it, consultas);
  teste::confere(it, INTOCADO);
  EXPECT_EQ(it.UF_Cliente, QString());
  EXPECT_EQ(r.avisos, (std::vector<Aviso>{{MDL_IMPOSTOS_ITEM::MSG_UF_NAO_ENCONTRADA, ord::Icone::Exclamacao,
                                           QStringLiteral("ATENÇÃO")}}));

  // A database that cannot answer is told once a run; the values of the last
  // run stay and nothing is computed from a guess.
  consultas.falhar = true;
  it = itemSt("0 - Normal");
  it.UF_Cliente = QStringLiteral("RJ");
  it.ID_NCM_ST = 0;
  r = MDL_IMPOSTOS_ITEM::CALCULA_ICMS_ST_ITEM(it, consultas);
  teste::confere(it, INTOCADO);
  EXPECT_EQ(it.UF_Cliente, QStringLiteral("RJ"));
  EXPECT_EQ(r.avisos, (std::vector<Aviso>{{QStringLiteral("A conexão com o banco de dados foi perdida."), ord::Icone::Critico,
                                           QStringLiteral("ERRO.")}}));
}

}  // namespace

}  // namespace test_icms_st_item
