#pragma once
// Production orders: the live orders (open ones, or closed ones too), their
// four order sheets, the delete of an order without reports (its planning
// entries wait again), and the shop-floor reports of the selected order.
// Two register components: the orders, a list to choose from, and the
// reports, whose parent is the selected order. A report's stock entry and
// the order's totals are written in the report's own save or delete
// (MDL_PCP), and the closing question comes after the commit.
#include <QWidget>

#include <memory>

#include "production/mdl_pcp.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/controle_cadastro.h"

namespace Ui {
class Form_OF;
}

class Form_OF : public QWidget {
  Q_OBJECT

 public:
  explicit Form_OF(QWidget* parent = nullptr);
  ~Form_OF() override;

  void CARREGA_LISTVIEW_ORDEM_PROD();
  void CARREGA_LISTVIEW_OP_LANCAMENTOS() { lancamentos_->definirPai(ID_OP_SELECIONADA); }
  void CARREGA_DADOS_OF();
  void LIMPA_TEXT_OP_LANCAMENTO() { lancamentos_->limparQuadro(); }
  bool SALVAR_OP_LANCAMENTO() { return lancamentos_->salvarEConcluir(); }
  // Whether the selected order has live reports (read now).
  bool CHK_LANCAMENTOS_OP();
  // The report's delete, in the delete's transaction: marked deleted and its
  // stock given back by the module.
  void EXCLUIR_ORDEM_PRODUCAO_LANCAMENTO(ord::Banco& b, qint64 id, const ord::Carimbo& carimbo) {
    efeito_ = MDL_PCP::EXCLUIR_LANCAMENTO(b, id, carimbo);
  }
  // Totals written, and the closing question asked, by a save or delete.
  void CALCULAR_TOTAL_PRODUZIDO(const MDL_PCP::Efeito& efeito);

  qint64 opSelecionada() const { return ID_OP_SELECIONADA; }
  ord::ControleCadastro& ordens() const { return *ordens_; }
  ord::ControleCadastro& lancamentos() const { return *lancamentos_; }
  qint64 etapaEscolhida() const { return etapa_.id(); }

 public Q_SLOTS:
  void Form_Load();
  void chk_MostrarEncerrados_Click();
  void LstV_OP_Click(qint64 id);
  void LstV_OP_DblClick();
  void cmd_EXCLUIR_Click();
  void cmd_IMPRIMIR_Click() { imprimir(QStringLiteral("OF")); }
  void cmd_pirnt_op_borracha_Click() { imprimir(QStringLiteral("OF_BORRACHA")); }
  void Prin_OF_Inspecao_Click() { imprimir(QStringLiteral("OF_INSPECAO")); }
  void Prin_OF_SemRoteiro_Click() { imprimir(QStringLiteral("OF_SR")); }
  void cmd_AdicionarApontamento_Click();
  void cmd_SalvarApontamento_Click() { lancamentos_->salvarClick(); }
  void cmd_FecharFrame_Click() { lancamentos_->fecharQuadroClick(); }
  void cmd_Excluir_Apontamento_Click() { lancamentos_->excluirClick(); }
  void cbo_roteiro_Click(int indice);
  void cbo_roteiro_Change(const QString& texto);
  void cbo_Etapa_Click(int indice);
  // A pick keeps the entry's key; an emptied box clears it.
  void cbo_Etapa_Change(const QString& texto) { esvaziada(texto, etapa_); }
  void cbo_Colaborador_Click(int indice);
  void cbo_Colaborador_Change(const QString& texto) { esvaziada(texto, colaborador_); }
  void cbo_MotivoRefugo_Click(int indice);
  void cbo_MotivoRefugo_Change(const QString& texto) { esvaziada(texto, motivo_); }
  void cbo_Maquina_Equipamento_Click(int indice);
  void cbo_Maquina_Equipamento_Change(const QString& texto) { esvaziada(texto, maquina_); }

 protected:
  void showEvent(QShowEvent* ev) override;

 private:
  static void esvaziada(const QString& texto, ord::EscolhaCombo& escolha) {
    if (texto.isEmpty()) escolha.limpar();
  }
  // Hooks of the ordens_ component.
  class GanchosOrdens : public ord::GanchosCadastro {
   public:
    explicit GanchosOrdens(Form_OF& tela) : t(tela) {}
    void filtroLista(QString&, ord::Params&) override;
    void aoClicar(qint64) override;

   private:
    Form_OF& t;
  };
  GanchosOrdens ganchosOrdens_{*this};

  // Hooks of the lancamentos_ component.
  class GanchosLancamentos : public ord::GanchosCadastro {
   public:
    explicit GanchosLancamentos(Form_OF& tela) : t(tela) {}
    void aoLimpar() override;
    void aoAdicionar() override;
    bool valoresDoQuadro(ord::Valores&) override;
    qint64 gravarLinha(ord::Banco&, qint64, const ord::Carimbo&) override;
    void depoisDeSalvar(qint64) override;
    void excluirLinha(ord::Banco&, qint64, const ord::Carimbo&) override;
    void depoisDeExcluir(qint64) override;

   private:
    Form_OF& t;
  };
  GanchosLancamentos ganchosLancamentos_{*this};

  void montarOrdens();
  void montarLancamentos();
  void ligarCombos();
  // The steps of the routing held, none chosen.
  void carregarEtapas();
  void imprimir(const QString& chave);
  bool semOp();
  // The checks of a report's save; false after telling the user.
  bool conferirLancamento(ord::Valores& valores);
  // After a report was saved or deleted: messages, closing, the order found again.
  void depoisDoLancamento(qint64 idOp);
  // Refills the order list and selects the order again by its key, with its
  // reports, when it is still listed; otherwise nothing stays selected.
  void recarregarOrdens(qint64 idOp);

  std::unique_ptr<Ui::Form_OF> ui;
  ord::ControleCadastro* ordens_ = nullptr;
  ord::ControleCadastro* lancamentos_ = nullptr;
  ord::EscolhaCombo roteiro_, etapa_, colaborador_, motivo_, maquina_;
  qint64 ID_OP_SELECIONADA = 0;
  qint64 ID_ITEM_APONTAMENTO = 0;
  MDL_PCP::Lancamento lancamentoQuadro_{};  // the frame at the last save, as the module writes it
  MDL_PCP::Efeito efeito_{};
  bool carregada_ = false;
  bool ativacaoLigada_ = false;
};
