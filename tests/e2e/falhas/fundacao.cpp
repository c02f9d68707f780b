// The fault table's rows of the foundation: a user's companies.
#include <QTreeWidget>

#include "e2e/falhas/falhas.h"
#include "foundation/form_uusarios_empresas.h"

namespace teste {

namespace {

// The screen is held in a member, not in the action, so it outlives the action's lambda and stays
// open until fecharTelas() drops it.
class FalhasDaFundacao : public Falhas {
 public:
  std::vector<Acao> linhas() override;

 private:
  void fecharTelas() override {
    // The base call comes along because an override replaces it whole: without it the invoice,
    // finance and voucher screens would stay open.
    Falhas::fecharTelas();
    acessos.reset();
  }
  std::unique_ptr<Form_Uusarios_Empresas> acessos;
};

std::vector<Falhas::Acao> FalhasDaFundacao::linhas() {
  return {
      {"empresas do usuário",
       [] {},
       [&] {
         acessos = std::make_unique<Form_Uusarios_Empresas>();
         acessos->show();
         auto* usuarios = achar<QTreeWidget>(acessos.get(), "lstv_Usuarios_Empresas");
         clicarLinha(usuarios, mundo.rui);
         duploClique(usuarios);
         auto* empresas = achar<QTreeWidget>(acessos.get(), "LstV_Empresas");
         // Each box is flipped rather than set, so the list saved differs from the one loaded
         // whatever companies the user starts with: checked, unchecked becomes unchecked, checked.
         for (int i = 0; i < empresas->topLevelItemCount(); ++i) {
           QTreeWidgetItem* e = empresas->topLevelItem(i);
           e->setCheckState(0, e->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
         }
         pressionar(acessos, "cmd_atualizar");
       },
       QStringLiteral("Atulizado com sucesso.")},
  };
}

ORDANIX_LINHAS_DE_FALHA(fundacao, FalhasDaFundacao);

}  // namespace

}  // namespace teste
