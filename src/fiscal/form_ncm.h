#pragma once
// NCM codes with their description, an alias and the default rates of import
// duty, IPI, PIS, COFINS, ICMS, OMC/GATT and SGPC. Only the duty and the IPI
// rate are shown; the other rates are kept as they were loaded.
#include <memory>

#include "screen_kit/apoio_telas.h"
#include "screen_kit/tela_cadastro.h"

namespace Ui {
class Form_NCM;
}

class Form_NCM : public ord::TelaCadastro {
  Q_OBJECT

 public:
  explicit Form_NCM(QWidget* parent = nullptr);
  ~Form_NCM() override;

  void CARREGA_LISTVIEW_NCM() { carregarLista(); }
  void LIMPA_TEXT_NCM() { limparQuadro(); }
  bool SALVA_NCM() { return salvar(); }
  bool CARREGA_NCM_EDITANDO() { return carregarEditando(); }
  bool EXCLUIR_NCM() { return excluir(idSelecionado()); }

 public Q_SLOTS:
  void Form_Load() { formLoad(); }
  void lstv_NCM_Click() { listaClick(); }
  void lstv_NCM_DblClick() { listaDblClick(); }
  void cmd_AddNCM_Click() { adicionarClick(); }
  void cmd_Salvar_NCM_Click() { salvarClick(); }
  void cmd_FECHAR_NCM_Click() { fecharQuadroClick(); }
  void cmd_EXCLUIR_Click() { excluirClick(); }
  void cmd_PESQUISAR_Click() { pesquisa_->abrir(); }
  void cmd_Confirma_Pesquisa_Click();
  void cmd_Voltar_Pesquisa_Click() { pesquisa_->fechar(); }

 private:
  void aoCarregar() override;

  std::unique_ptr<Ui::Form_NCM> ui;
  std::unique_ptr<ord::CaixaPesquisa> pesquisa_;
};
