// The invoice screen recomputes the item's taxes in its boxes as the user
// leaves them or changes the quantity.
#include <QCoreApplication>
#include <QFocusEvent>

#include "invoicing/apoio_faturamento.h"

namespace test_faturamento_impostos {

namespace {

class ImpostosNaTela : public teste::FaturamentoComBanco {
 protected:
  void sair(const char* caixa, Qt::FocusReason motivo = Qt::TabFocusReason) {
    QFocusEvent ev(QEvent::FocusOut, motivo);
    QCoreApplication::sendEvent(w<QWidget>(caixa), &ev);
  }
};

TEST_P(ImpostosNaTela, SairDoValorUnitarioRecalculaOItem) {
  abrir();
  escrever("txt_ICMS", "18");
  escrever("txt_Qtde", "2");  // the quantity's change recomputes at once
  EXPECT_EQ(txt("txt_ValorTotal"), "0,00");
  escrever("txt_ValorUnitario", "450");
  EXPECT_EQ(txt("txt_ValorTotal"), "0,00");  // typing alone computes nothing
  // A message box or a popup taking the focus is not leaving the box.
  sair("txt_ValorUnitario", Qt::ActiveWindowFocusReason);
  sair("txt_ValorUnitario", Qt::PopupFocusReason);
  EXPECT_EQ(txt("txt_ValorTotal"), "0,00");
  sair("txt_ValorUnitario");
  EXPECT_EQ(txt("txt_ValorTotal"), "900,00");
  EXPECT_EQ(txt("txt_BaseCalcICMSItem"), "900");
  EXPECT_EQ(txt("txt_ValICMSItem"), "162,00");
  escrever("txt_Qtde", "3");
  EXPECT_EQ(txt("txt_ValorTotal"), "1.350,00");
}

TEST_P(ImpostosNaTela, CfopDeImportacaoVaiAoModuloDeImportacao) {
  abrir();
  for (const auto& [caixa, texto] : {std::pair{"txt_Qtde", "10"}, {"txt_ValorUnitario", "100,00"},
                                     {"txt_aliq_II_item", "14"}, {"txt_IPI", "10"}, {"txt_ICMS", "18"},
                                     {"txt_PercentReducao", "0,00"}, {"txt_vl_desp_adu", "50,00"},
                                     {"txt_Valor_AFRMM", "25,00"}}) {
    escrever(caixa, texto);
  }
  escrever("cbo_CFOP_Item", "3102");
  sair("txt_ValorUnitario");
  // customs value 1.000,00 + II 140,00
  EXPECT_EQ(txt("txt_ValorTotal"), "1.140,00");
  EXPECT_EQ(txt("txt_vl_II_Item"), "140,00");
  escrever("cbo_CFOP_Item", "5102");
  sair("txt_ValorUnitario");
  EXPECT_EQ(txt("txt_ValorTotal"), "1.000,00");
}

ORDANIX_NOS_DOIS_MOTORES(ImpostosNaTela);

}  // namespace

}  // namespace test_faturamento_impostos
