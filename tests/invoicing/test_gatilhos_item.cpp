// What leaving a box of the item frame, or changing its quantity, runs.
#include <gtest/gtest.h>

#include "invoicing/apoio_impostos.h"

namespace test_gatilhos_item {

namespace {

using MDL_IMPOSTOS_ITEM::ItemFiscal;
using teste::Caixas;

// An import of 10 x 100,00 with II 14 %: the import module makes the product
// total 1.140,00 (customs value + II), the ordinary computation 1.000,00.
ItemFiscal itemImportacao(const char* cfop) {
  // The starting total of 7,00 equals neither computed result, so this one box tells which of the
  // three outcomes took place.
  return teste::item({{"cbo_CFOP_Item", cfop},         {"txt_Qtde", "10"},
                      {"txt_ValorUnitario", "100,00"}, {"txt_aliq_II_item", "14"},
                      {"txt_IPI", "10"},               {"txt_ICMS", "18"},
                      {"txt_PercentReducao", "0,00"},  {"txt_vl_desp_adu", "50,00"},
                      {"txt_Valor_AFRMM", "25,00"},    {"txt_ValorTotal", "7,00"}});
}

// The price box follows the CFOP: 3102 gives the import total, 5102 or an empty CFOP the ordinary
// one. The boxes of the II rate, the customs expense and the AFRMM give the import total even
// under 5102, while txt_OutrosItem stays ordinary even under 3102.
TEST(GatilhosItem, CadaCaixaRodaOSeuCalculo) {
  struct Caso {
    const char* caixa;
    const char* cfop;
    const char* total;  // "7,00": the total was not recomputed
  } casos[] = {
      {"txt_ValorUnitario", "3102", "1.140,00"}, {"txt_ValorDesconto_Item", "3102", "1.140,00"},
      {"txt_PercentReducao", "3102", "1.140,00"}, {"txt_ICMS", "3102", "1.140,00"},
      {"txt_COFINSItem", "3102", "1.140,00"},    {"txt_aliq_II_item", "5102", "1.140,00"},
      {"txt_vl_desp_adu", "5102", "1.140,00"},   {"txt_Valor_AFRMM", "5102", "1.140,00"},
      {"txt_ValorUnitario", "5102", "1.000,00"}, {"txt_IPI", "5102", "1.000,00"},
      {"txt_ValorUnitario", "", "1.000,00"},     {"txt_OutrosItem", "3102", "1.000,00"},
      {"txt_aliq_fcp", "3102", "7,00"},           {"txt_aliquota_MVA_ST", "5102", "7,00"},
      {"txt_BaseCalcICMSItem", "5102", "7,00"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.caixa) + " " + c.cfop);
    teste::ConsultasFixas consultas;
    // Built anew for each case, since the call writes into the item and an earlier total would
    // hide a run that did not happen.
    ItemFiscal it = itemImportacao(c.cfop);
    MDL_IMPOSTOS_ITEM::SAIR_DA_CAIXA(QString::fromUtf8(c.caixa), it, consultas);
    teste::confere(it, {{"txt_ValorTotal", c.total}});
  }

  // The quantity recomputes the ordinary way whatever the CFOP.
  teste::ConsultasFixas consultas;
  ItemFiscal it = itemImportacao("3102");
  // CFOP 3102 is chosen because leaving the price box would give 1.140,00 here; the II base still
  // empty shows that the import module did not run.
  MDL_IMPOSTOS_ITEM::ALTERAR_QTDE(it, consultas);
  teste::confere(it, {{"txt_ValorTotal", "1.000,00"}, {"txt_BC_II_Item", ""}});

  // The base boxes run their subsets; the IOF box and the boxes without a
  // trigger change nothing.
  it = teste::item({{"txt_PISItem", "1,65"}, {"txt_BC_PIS_Item", "738"}, {"txt_vl_PIS_Item", "0,00"},
                    {"txt_IPI", "10"}, {"txt_BC_IPI_Item", "100"}, {"txt_vl_IPI_Item", "0,00"}, {"txt_ICMS", "18"},
                    {"txt_BaseCalcICMSItem", "100"}, {"txt_ValICMSItem", "0,00"}});
  // 738 x 1,65 % = 12,177, written as 12,18. Comparing the whole map also proves that no other box
  // is written back.
  auto r = MDL_IMPOSTOS_ITEM::SAIR_DA_CAIXA(QStringLiteral("txt_BC_PIS_Item"), it, consultas);
  EXPECT_EQ(r.textos, (QHash<QString, QString>{{QStringLiteral("txt_vl_PIS_Item"), QStringLiteral("12,18")}}));
  r = MDL_IMPOSTOS_ITEM::SAIR_DA_CAIXA(QStringLiteral("txt_BC_IPI_Item"), it, consultas);
  // The IPI base box reruns the ICMS as well: 100 x 10 % = 10,00 and 100 x 18 % = 18,00, while the
  // COFINS value stays empty.
  teste::confere(it, {{"txt_vl_IPI_Item", "10,00"}, {"txt_ValICMSItem", "18,00"}, {"txt_vl_COFINS_Item", ""}});
  for (const char* caixa : {"txt_vl_IOF_Item", "txt_ValICMSItem", "txt_vl_IPI_Item"}) {
    EXPECT_TRUE(MDL_IMPOSTOS_ITEM::SAIR_DA_CAIXA(QString::fromUtf8(caixa), it, consultas).textos.isEmpty()) << caixa;
  }
}

// Emptying the quantity: the base puts "0,0000" back, and that change runs the
// whole recalculation inside the first, as typing it would.
TEST(GatilhosItem, QuantidadeVaziaRecalculaAninhado) {
  teste::ConsultasFixas consultas;
  ItemFiscal it = teste::item({{"txt_Qtde", ""}, {"txt_ValorUnitario", "100"}, {"txt_ICMSSubs", "18"},
                               {"txt_ICMS", "12"}, {"cbo_NCM", "2203.00.00"}, {"cbo_consumidor_final", "0 - Normal"}});
  it.Contribuinte_ICMS = true;
  const auto r = MDL_IMPOSTOS_ITEM::CALCULA_BASE_ITENS(it, consultas);
  EXPECT_EQ(r.textos.value(QStringLiteral("txt_Qtde")), QStringLiteral("0,0000"));
  EXPECT_EQ(r.textos.value(QStringLiteral("txt_ValorDesconto_Item")), QStringLiteral("0,00"));
  // Only the nested recalculation reaches the ST and its lookups.
  EXPECT_GT(consultas.perguntas, 0);
  // With quantity zero the ST base comes out as 0; had the ST not run, the map would lack this key
  // and value() would give an empty string.
  EXPECT_EQ(r.textos.value(QStringLiteral("txt_CalcICMSSubstitItem")), QStringLiteral("0"));

  // The quantity now holds 0,0000, so the second run has nothing to fill in, starts no nested
  // recalculation and makes no lookup. The counter is reset to see this run alone.
  consultas.perguntas = 0;
  MDL_IMPOSTOS_ITEM::CALCULA_BASE_ITENS(it, consultas);
  EXPECT_EQ(consultas.perguntas, 0);
}

// The credit is the product total times the rate: 1.000,00 x 2,5 % = 25,00. An empty rate clears
// the old credit, but a zero total or a text that is no number leaves the 9,99 in place.
TEST(GatilhosItem, CreditoSimplesNacional) {
  struct Caso {
    const char* nome;
    const char* aliquota;
    const char* total;
    const char* credito;
  } casos[] = {
      {"Credito", "2,5", "1.000,00", "25,00"},
      {"AliquotaVaziaLimpa", "", "1.000,00", ""},
      {"TotalZeroMantem", "2,5", "0,00", "9,99"},
      {"TotalIlegivelMantem", "2,5", "mil", "9,99"},
      {"AliquotaIlegivelMantem", "dois", "1.000,00", "9,99"},
  };
  teste::ConsultasFixas consultas;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    ItemFiscal it = teste::item(
        {{"txt_aliq_icms_SN", c.aliquota}, {"txt_ValorTotal", c.total}, {"txt_vl_cred_icms_SN", "9,99"}});
    // A credit taken from this base would be 25,00 for the zero total too, so the kept 9,99 shows
    // that the total box decides.
    it.BC_Item_Sem_Reducao = QStringLiteral("1.000,00");
    MDL_IMPOSTOS_ITEM::SAIR_DA_CAIXA(QStringLiteral("txt_aliq_icms_SN"), it, consultas);
    teste::confere(it, {{"txt_vl_cred_icms_SN", c.credito}});
  }
}

TEST(GatilhosItem, PedidoDoClienteNasInformacoesAdicionais) {
  teste::ConsultasFixas consultas;
  QStringList perguntas;
  bool sim = false;
  // Records each question and answers with the current value of sim, captured by reference, so the
  // test can change the answer midway.
  const MDL_IMPOSTOS_ITEM::Perguntar perguntar = [&](const QString& texto, const QString& titulo) {
    perguntas << titulo + QStringLiteral(": ") + texto;
    return sim;
  };
  const auto sair = [&](ItemFiscal& it, const char* caixa) {
    MDL_IMPOSTOS_ITEM::SAIR_DA_CAIXA(QString::fromUtf8(caixa), it, consultas, perguntar);
  };
  ItemFiscal it = teste::item({{"txt_PedidoCliente", "4512"}, {"txt_ItemPedidoCliente", "3"}});

  // No item before the number; No leaves everything and asks again next time.
  sair(it, "txt_ItemPedidoCliente");
  sair(it, "txt_PedidoCliente");
  EXPECT_EQ(perguntas, QStringList{QStringLiteral(
                           "Pedido Cliente: Deseja inserir o Pedido do Cliente nas Informações Adicionais?")});
  teste::confere(it, {{"txt_InfAdProd", ""}});

  sim = true;
  // Of these four calls only the first asks. It adds the order number, the item box then adds its
  // part without a question, and the repeated pair adds nothing more.
  sair(it, "txt_PedidoCliente");
  sair(it, "txt_ItemPedidoCliente");
  sair(it, "txt_PedidoCliente");
  sair(it, "txt_ItemPedidoCliente");
  EXPECT_EQ(perguntas.size(), 2);
  teste::confere(it, {{"txt_InfAdProd", " - PedCli/Contrato: 4512 - Item: 3"}});

  // A saved item opened from the list asks nothing.
  ItemFiscal salvo = teste::item({{"txt_PedidoCliente", "4512"}});
  salvo.Alterando_Item = true;
  sair(salvo, "txt_PedidoCliente");
  EXPECT_EQ(perguntas.size(), 2);
}

TEST(GatilhosItem, QuantidadeAcimaDoPedido) {
  struct Caso {
    const char* nome;
    const char* qtde;
    bool alterando;
    // 0 means that the item is tied to no sales order line, so no warning is due.
    qint64 itemPedido;
    bool aviso;
  } casos[] = {
      {"Acima", "12,0000", false, 9, true},          {"Igual", "10", false, 9, false},
      {"ItemSalvo", "12", true, 9, false},           {"SemPedido", "12", false, 0, false},
      {"QuantidadeIlegivel", "doze", false, 9, false},
  };
  teste::ConsultasFixas consultas;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    ItemFiscal it = teste::item({{"txt_Qtde", c.qtde}});
    it.Alterando_Item = c.alterando;
    it.ID_PEDIDO_VENDA_ITEM = c.itemPedido;
    // Only a quantity above the limit warns: 12 does, exactly 10 does not.
    it.Qtde_Disponivel_Pedido = 10;
    const auto r = MDL_IMPOSTOS_ITEM::SAIR_DA_CAIXA(QStringLiteral("txt_Qtde"), it, consultas);
    const std::vector<MDL_IMPOSTOS_ITEM::Aviso> esperado = {
        {MDL_IMPOSTOS_ITEM::MSG_QTDE_ACIMA_PEDIDO, ord::Icone::Exclamacao, QStringLiteral("ALERTA.")}};
    EXPECT_EQ(r.avisos, c.aviso ? esperado : std::vector<MDL_IMPOSTOS_ITEM::Aviso>{});
    // The notice leaves the typed quantity as it is, and leaving this box recomputes nothing; the
    // recalculation belongs to ALTERAR_QTDE.
    EXPECT_TRUE(r.textos.isEmpty());
  }
}

}  // namespace

}  // namespace test_gatilhos_item
