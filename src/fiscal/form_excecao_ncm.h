#pragma once
// ICMS rates of one NCM for one destination state, used by the rate lookup
// instead of the state's defaults and the interstate matrix. At most one live
// exception per NCM and state; a save may copy its rates to the NCM's
// exception in every state.
#include <memory>
#include <optional>
#include <vector>

#include "screen_kit/apoio_telas.h"
#include "fiscal/mdl_funcoes_aliquotas.h"
#include "screen_kit/tela_cadastro.h"

class QLineEdit;

namespace Ui {
class Form_Excecao_NCM;
}

class Form_Excecao_NCM : public ord::TelaCadastro {
  Q_OBJECT

 public:
  explicit Form_Excecao_NCM(QWidget* parent = nullptr);
  ~Form_Excecao_NCM() override;

  void LIMPA_TEXT() { limparQuadro(); }
  bool SALVAR_NCM_EXCECAO() { return salvar(); }
  bool CARREGA_NCM_EXCECAO_EDITANDO() { return carregarEditando(); }
  void CARREGA_LISTVIEW_NCM_EXCECOES() { carregarLista(); }
  bool EXCLUIR_EXCECAO_NCM() { return excluir(idSelecionado()); }
  static double Calcular_Diferencial_Aliquota(double Aliq_Interna, double Aliq_Inter_UF);
  // Writes the rates on screen into the NCM's live exception of every state
  // (a new one where a state has none), all or nothing. False, after telling
  // the user, when a box holds no number; a write that fails throws
  // ord::ErroBanco naming the state.
  bool POPULAR_TODOS_ESTADOS_ALIQUOTAS_NCM(qint64 iDNCM);
  // True when another live exception (not the row being edited) has this NCM and state.
  bool VERIFICAR_EXCESSAO_CADASTRADA(qint64 idNcm, qint64 idEstado);

  // The rules the frame reads its twelve rate boxes by (each names its box and caption).
  std::vector<ord::RegraColuna> regrasDasTaxas() const;

  // The keys the frame and the filters hold (0: none).
  qint64 ID_NCM_ESCOLHIDO() const { return ncm_.id(); }
  qint64 ID_ESTADO_ESCOLHIDO() const { return uf_.id(); }
  // The defaults of the state last picked.
  const ALIQUOTAS_ICMS& ALIQUOTAS_ESTADO() const { return aliquotas_; }

 public Q_SLOTS:
  void Form_Load() { formLoad(); }
  void lstv_NCM_Estados_Click() { listaClick(); }
  void lstv_NCM_Estados_DblClick() { listaDblClick(); }
  void cmd_add_excecao_Click() { adicionarClick(); }
  void cmd_fechar_registro_Click() { fecharQuadroClick(); }
  void cmd_excluir_excecao_Click() { excluirClick(); }
  void cmd_SalvarUnidadeMedida_Click() { salvarClick(); }

  void cbo_NCM_Pesquisa_Click();
  void cbo_NCM_Pesquisa_Change();
  void cbo_Estado_Pesquisa_Click();
  void cbo_Estado_Pesquisa_Change();
  void cbo_NCM_Click();
  void cbo_NCM_Change();
  void cbo_NCM_LostFocus();
  void cbo_UF_Destino_Click();
  void cbo_UF_Destino_Change();
  void txt_aliq_Interstadual_LostFocus() { recalcularDiferencial(); }
  void txt_ICMS_Interno_LostFocus() { recalcularDiferencial(); }
  void txt_ICMS_Red_BC_LostFocus() { recalcularDiferencial(); }

 protected:
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  void aoCarregar() override;
  void filtroLista(QString& condicoes, ord::Params& params) override;
  void carregarQuadro(const ord::Linha& linha) override;
  bool valoresDoQuadro(ord::Valores& valores) override;
  void falhaSalvar(const ord::ErroBanco& e) override;
  void gravado(qint64 id) override;
  // After the save: "replicar?" and, on Yes, the replication.
  void perguntarReplicacao();
  // The twelve rates and the ST flag as the boxes hold them; nothing (after
  // telling the user) when a box holds no number.
  std::optional<ord::Valores> taxasDoQuadro();
  void recalcularDiferencial();

  std::unique_ptr<Ui::Form_Excecao_NCM> ui;
  std::vector<ord::CaixaColuna> taxas_;
  ord::EscolhaCombo ncm_, uf_;
  ord::EscolhaCombo filtroNcm_;
  ord::EscolhaCombo filtroEstado_;
  ALIQUOTAS_ICMS aliquotas_;
  // What the last save wrote, for its replication.
  qint64 ncmGravado_ = 0;
};
