#pragma once
// The stoppage and maintenance history of the machine open in the screen,
// with the materials used in each stoppage: two register components, the
// stoppage the parent of its materials. The stoppage frame reopens on the
// row saved, so that its materials can be added.
#include "production/form_maquinasequipamentos_quadro.h"

namespace ord {
class EntradaProduto;
}

class HistoricoMaquina : public ord::ParteDe<QuadroMaquinas>, public ord::GanchosCadastro {
 public:
  HistoricoMaquina(QuadroMaquinas& quadro, Ui::Form_MaquinasEquipamentos* controles);

  ord::ControleCadastro& paradas() const { return *paradas_; }
  ord::ControleCadastro& materiais() const { return *materiais_; }
  // The lists of the load step: employees, participants, items.
  void carregarListas();

  void LIMPA_TEXT_MANUTENCAO() { paradas_->limparQuadro(); }
  bool SALVAR_MAQUINA_EQUIPAMENTO_MANUTENCAO() { return paradas_->salvar(); }
  bool CARREGA_MAQUINAS_EQUIPAMENTOS_MANUTENCAO_EDITANDO() { return paradas_->carregarEditando(); }
  void CARREGA_LISTVIEW_MAQUINAS_EQUIPAMENTOS_MANUTENCAO() { paradas_->carregarLista(); }
  void LIMPA_TEXT_MANUTENCAO_ITENS() { materiais_->limparQuadro(); }
  bool SALVAR_MAQUINA_EQUIPAMENTO_MANUTENCAO_ITEM() { return materiais_->salvar(); }
  bool CARREGA_MAQUINAS_EQUIPAMENTOS_MANUTENCAO_ITENS_EDITANDO() { return materiais_->carregarEditando(); }
  void CARREGA_LISTVIEW_MAQUINAS_EQUIPAMENTOS_MANUTENCAO_ITENS() { materiais_->carregarLista(); }
  // Proposes the last purchase price of the picked product in the value box.
  void Ultimo_Valor_Compra();

  void cmd_AdicionarHistorico_Click();
  void cmd_Salvar_Manutencao_Click() { paradas_->salvarClick(); }
  void cmd_Voltar_Manutencao_Click();
  void cmd_AdicionarMateriais_Click();
  void cmd_salvar_Itens_Click() { materiais_->salvarClick(); }
  void cmd_Fechar_Add_Itens_Click() { materiais_->fecharQuadroClick(); }
  void LstV_Historico_DblClick() { paradas_->listaDblClick(); }
  void LstV_Materiais_DblClick() { materiais_->listaDblClick(); }
  void cbo_Colaborador_Click(int indice) { colaborador_.escolher(*ui.cbo_Colaborador, indice); }
  void cbo_ResponsavelManutencao_Click(int indice) { responsavel_.escolher(*ui.cbo_ResponsavelManutencao, indice); }
  void cbo_Colaborador_Change(const QString& texto) { colaborador_.aoMudarTexto(texto); }
  void cbo_ResponsavelManutencao_Change(const QString& texto) { responsavel_.aoMudarTexto(texto); }
  void cbo_Produto_Click(int indice);

 private:
  // Hooks of paradas_ (this part is them).
  void aoLimpar() override;
  // A new stoppage has no materials until it is saved.
  void aoAdicionar() override { materiais_->definirPai(0); }
  void carregarQuadro(const ord::Linha&) override;
  bool valoresDoQuadro(ord::Valores&) override;
  void gravado(qint64) override { QuadroMaquinas::salvoComSucesso(); }
  void depoisDeSalvar(qint64 id) override { paradas_->editar(id); }

  // Hooks of materiais_, whose frame lies in the open stoppage's.
  class GanchosMateriais : public ord::GanchosCadastro {
   public:
    explicit GanchosMateriais(HistoricoMaquina& parte) : p(parte) {}
    void aoLimpar() override;
    void carregarQuadro(const ord::Linha&) override;
    bool valoresDoQuadro(ord::Valores&) override;

   private:
    HistoricoMaquina& p;
  };
  GanchosMateriais ganchosMateriais_{*this};

  const ControlesHistoricoMaquina ui;
  ord::ControleCadastro* paradas_ = nullptr;
  ord::ControleCadastro* materiais_ = nullptr;
  ord::EntradaProduto* produto_ = nullptr;
  ord::EscolhaCombo colaborador_;
  ord::EscolhaCombo responsavel_;
};
