#pragma once
// The machines and equipment of the installation: the list of live machines
// of every company, the machine header, its stoppage and maintenance history
// with the materials used in each stoppage, and its pictures kept by path.
// Four register components: the machine, the parent of its stoppages and
// pictures, and the stoppage, the parent of its materials. Stoppages,
// materials and pictures are never deleted from here.
#include <QWidget>

#include <memory>

#include "screen_kit/apoio_telas.h"
#include "screen_kit/controle_cadastro.h"

namespace Ui {
class Form_MaquinasEquipamentos;
}

namespace ord {
class EntradaProduto;
}

class Form_MaquinasEquipamentos : public QWidget {
  Q_OBJECT

 public:
  explicit Form_MaquinasEquipamentos(QWidget* parent = nullptr);
  ~Form_MaquinasEquipamentos() override;

  // The machine level.
  void LIMPA_TEXT() { maquinas_->limparQuadro(); }
  bool SALVAR_MAQUINA_EQUIPAMENTO() { return maquinas_->salvar(); }
  bool CARREGA_MAQUINAS_EQUIPAMENTOS_EDITANDO() { return maquinas_->carregarEditando(); }
  void CARREGA_LISTVIEW_MAQUINAS_EQUIPAMENTOS() { maquinas_->carregarLista(); }
  bool EXCLUIR_MAQUINA_EQUIPAMENTO() { return maquinas_->excluir(maquinas_->idSelecionado()); }
  // Stoppages and their materials.
  void LIMPA_TEXT_MANUTENCAO() { paradas_->limparQuadro(); }
  bool SALVAR_MAQUINA_EQUIPAMENTO_MANUTENCAO() { return paradas_->salvar(); }
  bool CARREGA_MAQUINAS_EQUIPAMENTOS_MANUTENCAO_EDITANDO() { return paradas_->carregarEditando(); }
  void CARREGA_LISTVIEW_MAQUINAS_EQUIPAMENTOS_MANUTENCAO() { paradas_->carregarLista(); }
  void LIMPA_TEXT_MANUTENCAO_ITENS() { materiais_->limparQuadro(); }
  bool SALVAR_MAQUINA_EQUIPAMENTO_MANUTENCAO_ITEM() { return materiais_->salvar(); }
  bool CARREGA_MAQUINAS_EQUIPAMENTOS_MANUTENCAO_ITENS_EDITANDO() { return materiais_->carregarEditando(); }
  void CARREGA_LISTVIEW_MAQUINAS_EQUIPAMENTOS_MANUTENCAO_ITENS() { materiais_->carregarLista(); }
  // Pictures.
  void LIMPA_TEXT_IMAGENS() { imagens_->limparQuadro(); }
  bool SALVAR_MAQUINA_EQUIPAMENTO_IMAGEM() { return imagens_->salvar(); }
  bool CARREGA_MAQUINAS_EQUIPAMENTOS_IMAGENS_EDITANDO() { return imagens_->carregarEditando(); }
  void CARREGA_LISTVIEW_MAQUINAS_EQUIPAMENTOS_IMAGENS() { imagens_->carregarLista(); }
  void ADICIONA_CAMINHO_IMAGEM();
  // Shows the picture file of the row; false when it cannot be shown.
  bool Abre_Imagem(qint64 idImagem);
  // Proposes the last purchase price of the picked product in the value box.
  void Ultimo_Valor_Compra();

  // The machine open in the screen (0: none, or a new one not saved yet).
  qint64 maquinaAtual() const { return paradas_->pai(); }
  qint64 manutencaoAtual() const { return materiais_->pai(); }
  bool editandoMaquina() const { return maquinas_->quadroAberto(); }

  ord::ControleCadastro& maquinas() const { return *maquinas_; }
  ord::ControleCadastro& paradas() const { return *paradas_; }
  ord::ControleCadastro& materiais() const { return *materiais_; }
  ord::ControleCadastro& imagens() const { return *imagens_; }

 public Q_SLOTS:
  void Form_Load();
  void lstv_MaquinasEquipamentos_DblClick();
  void cmd_NovoRegistro_Click();
  void cmd_SalvarEquipamento_Click() { maquinas_->salvarClick(); }
  void cmd_fechar_registro_Click();
  void cmd_EXCLUIR_Click() { maquinas_->excluirClick(); }
  void cmd_AdicionarHistorico_Click();
  void cmd_Salvar_Manutencao_Click() { paradas_->salvarClick(); }
  void cmd_Voltar_Manutencao_Click();
  void cmd_AdicionarMateriais_Click();
  void cmd_salvar_Itens_Click() { materiais_->salvarClick(); }
  void cmd_Fechar_Add_Itens_Click() { materiais_->fecharQuadroClick(); }
  void cbo_Colaborador_Click(int indice);
  void cbo_ResponsavelManutencao_Click(int indice);
  // Typing does not change a held key; emptying the box lets it go.
  void cbo_Colaborador_Change(const QString& texto) {
    if (texto.isEmpty()) colaborador_.limpar();
  }
  void cbo_ResponsavelManutencao_Change(const QString& texto) {
    if (texto.isEmpty()) responsavel_.limpar();
  }
  void LstV_Historico_DblClick() { paradas_->listaDblClick(); }
  void LstV_Materiais_DblClick() { materiais_->listaDblClick(); }
  void lstv_PadroesVisuais_Click();
  void lstv_PadroesVisuais_DblClick() { imagens_->listaDblClick(); }
  void cbo_Produto_Click(int indice);
  void cmd_AdicionarImagem_Click();
  void cmd_AdicionarCaminho_Click() { ADICIONA_CAMINHO_IMAGEM(); }
  void cmd_SalvarPadraoVisual_Click() { imagens_->salvarClick(); }
  void cmd_fecharPadraoVisual_Click() { imagens_->fecharQuadroClick(); }

 protected:
  void showEvent(QShowEvent* ev) override;

 private:
  // Hooks of the maquinas_ component.
  class GanchosMaquinas : public ord::GanchosCadastro {
   public:
    explicit GanchosMaquinas(Form_MaquinasEquipamentos& tela) : t(tela) {}
    void aoAdicionar() override;
    void carregarQuadro(const ord::Linha&) override;
    bool confirmarExclusao(qint64, const ord::LinhaLista&) override;
    void gravado(qint64) override;
    void depoisDeSalvar(qint64) override;

   private:
    Form_MaquinasEquipamentos& t;
  };
  GanchosMaquinas ganchosMaquinas_{*this};

  // Hooks of the paradas_ component.
  class GanchosParadas : public ord::GanchosCadastro {
   public:
    explicit GanchosParadas(Form_MaquinasEquipamentos& tela) : t(tela) {}
    void aoLimpar() override;
    void aoAdicionar() override;
    void carregarQuadro(const ord::Linha&) override;
    bool valoresDoQuadro(ord::Valores&) override;
    void gravado(qint64) override;
    void depoisDeSalvar(qint64) override;

   private:
    Form_MaquinasEquipamentos& t;
  };
  GanchosParadas ganchosParadas_{*this};

  // Hooks of the materiais_ component.
  class GanchosMateriais : public ord::GanchosCadastro {
   public:
    explicit GanchosMateriais(Form_MaquinasEquipamentos& tela) : t(tela) {}
    void aoLimpar() override;
    void carregarQuadro(const ord::Linha&) override;
    bool valoresDoQuadro(ord::Valores&) override;

   private:
    Form_MaquinasEquipamentos& t;
  };
  GanchosMateriais ganchosMateriais_{*this};

  // Hooks of the imagens_ component.
  class GanchosImagens : public ord::GanchosCadastro {
   public:
    explicit GanchosImagens(Form_MaquinasEquipamentos& tela) : t(tela) {}
    void aoAdicionar() override;
    void aoClicar(qint64) override;
    void carregarQuadro(const ord::Linha&) override;

   private:
    Form_MaquinasEquipamentos& t;
  };
  GanchosImagens ganchosImagens_{*this};

  void montarMaquinas();
  void montarParadas();
  void montarMateriais();
  void montarImagens();
  // The list state or the edit state, as the machine frame is closed or open.
  void mostrarEstado();
  void limparImagem();
  // The frames of a machine: closed and emptied, their lists following `id`.
  void abrirMaquina(qint64 id);

  std::unique_ptr<Ui::Form_MaquinasEquipamentos> ui;
  ord::ControleCadastro* maquinas_ = nullptr;
  ord::ControleCadastro* paradas_ = nullptr;
  ord::ControleCadastro* materiais_ = nullptr;
  ord::ControleCadastro* imagens_ = nullptr;
  ord::EntradaProduto* produto_ = nullptr;
  ord::EscolhaCombo colaborador_;
  ord::EscolhaCombo responsavel_;
  bool carregada_ = false;
};
