// A save the database refuses is shown and keeps the frame with what was typed.

#include "platform/costura.h"
#include "production/form_maquinasequipamentos.h"
#include "production/form_maquinasequipamentos_cadastro.h"
#include "production/form_maquinasequipamentos_historico.h"
#include "support/tela_teste.h"

namespace test_maquinas_falhas {

namespace {

namespace costura = ord::costura;

// Makes a chosen database write throw, and then checks that the form shows the error, keeps its
// frame and takes over no key for a row that was not written.
class MaquinasFalhas : public teste::TelaComBanco {
 protected:
  void TearDown() override {
    // A test that stops early may leave the failure armed, so it is disarmed before the base
    // fixture cleans up.
    costura::desarmar();
    TelaComBanco::TearDown();
  }
  static void falharAProximaEscrita() {
    // The 1 selects the very next write. Arm it right before the click under test, or another
    // write would use it up.
    costura::armarEscrita(1, [](int) {
      throw ord::ErroBanco(QStringLiteral("Falha injetada."), ord::ErroBanco::Tipo::Outro);
    });
  }
  int quantas(const QString& tabela) { return db().escalar("SELECT COUNT(*) FROM " + tabela).toInt(); }
};

TEST_P(MaquinasFalhas, GravacaoRecusadaEMostradaEOQuadroFica) {
  Form_MaquinasEquipamentos tela;
  tela.Form_Load();
  tela.show();
  pressionar(&tela, "cmd_NovoRegistro");
  achar(&tela, "txt_DescricaoEquipaento")->setText("Torno");
  falharAProximaEscrita();
  pressionar(&tela, "cmd_SalvarEquipamento");
  EXPECT_EQ(prompts.textos(), QStringList{"Falha injetada."});
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO.");
  EXPECT_EQ(quantas("MAQUINAS_EQUIPAMENTOS"), 0);
  EXPECT_TRUE(tela.cadastro().editandoMaquina());
  // Still 0, so the retry below inserts a row and does not try to update one.
  EXPECT_EQ(tela.maquinaAtual(), 0);
  EXPECT_EQ(achar(&tela, "txt_DescricaoEquipaento")->text(), "Torno");

  costura::desarmar();
  prompts.limpar();
  // Saves without typing again, which works only because the frame kept its text.
  pressionar(&tela, "cmd_SalvarEquipamento");
  ASSERT_EQ(prompts.textos(), QStringList{"Salvo com Sucesso"});
  prompts.limpar();
  pressionar(&tela, "cmd_AdicionarHistorico");
  achar<QComboBox>(&tela, "cbo_TipoManutencao")->setEditText("Corretiva");
  achar(&tela, "txt_DataParada")->setText("05/03/2024");
  // Armed after the frame is open and filled, so the stoppage's save is the write that fails.
  falharAProximaEscrita();
  pressionar(&tela, "cmd_Salvar_Manutencao");
  // No "Salvo com Sucesso" after a failure.
  EXPECT_EQ(prompts.textos(), QStringList{"Falha injetada."});
  EXPECT_EQ(quantas("MAQUINAS_EQUIPAMENTOS_MANUTENCAO"), 0);
  EXPECT_FALSE(achar<QWidget>(&tela, "frm_AdicionandoHistorico")->isHidden());
  EXPECT_EQ(achar(&tela, "txt_DataParada")->text(), "05/03/2024");
  // The materials part has no parent key either, so no material could be attached to the unsaved
  // stoppage.
  EXPECT_EQ(tela.historico().materiais().pai(), 0);
}

ORDANIX_NOS_DOIS_MOTORES(MaquinasFalhas);

}  // namespace

}  // namespace test_maquinas_falhas
