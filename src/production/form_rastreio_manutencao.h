#pragma once
// Maintenance records of items: the company's records of a period and
// product, each naming an item, optionally a participant and a date, with the
// PDF and JPG documents stored whole in the database and shown in the viewers
// (their part, DocumentosManutencao). The records are a register component,
// the parent of the part's PDF and JPG lists. Records and documents are never
// deleted from here.
#include <QWidget>

#include <memory>

#include "screen_kit/apoio_telas.h"
#include "screen_kit/controle_cadastro.h"

namespace Ui {
class Form_RASTREIO_MANUTENCAO;
}

namespace ord {
class EntradaProduto;
}

class DocumentosManutencao;
class QComboBox;

class Form_RASTREIO_MANUTENCAO : public QWidget, public ord::GanchosCadastro {
  Q_OBJECT

 public:
  explicit Form_RASTREIO_MANUTENCAO(QWidget* parent = nullptr);
  ~Form_RASTREIO_MANUTENCAO() override;

  void LIMPA_DADOS_PRODUTO();
  void CARREGA_DADOS_PRODUTO_PESQUISA();
  void TRAVAR_CAMPOS_SE_ALTERANDO();
  void LIMPA_TEXT() { manutencoes_->limparQuadro(); }
  bool SALVAR_MANUTENCAO() { return manutencoes_->salvar(); }
  bool CARREGAR_MANUTENCAO_EDITANDO() { return manutencoes_->carregarEditando(); }
  void CARREGA_LISTVIEW_MANUTENCOES() { manutencoes_->carregarLista(); }
  void RECEBE_ID_BUSCA_RASTREIO_MANUTENCAO(qint64 idEntidade);
  void IMPUT_DATA();

  // The record open in the frame (0: none, or a new one not saved yet).
  qint64 manutencaoAtual() const;
  qint64 produtoPesquisa() const { return idProdutoPesquisa_; }
  bool alterando() const;
  ord::ControleCadastro& manutencoes() const { return *manutencoes_; }
  // The record's PDF and JPG documents.
  DocumentosManutencao& documentos() const { return *documentos_; }

 public Q_SLOTS:
  void Form_Load();
  void cmd_NOVO_Click();
  void cmd_CONFIRMAR_Click() { manutencoes_->salvarClick(); }
  void cmd_FECHAR_Click();
  void cmd_atualizar_Click() { CARREGA_LISTVIEW_MANUTENCOES(); }
  void cmd_Busca_entidade_Click();
  void lstv_Manutencoes_DblClick();
  void cbo_Produtos_Pesquisa_Click() { produtoPesquisaClick(ui_cboPesquisa(), 3); }
  void cbo_Produtos_Codigo_Pesquisa_Click() { produtoPesquisaClick(ui_cboCodigoPesquisa(), 1); }

 protected:
  void showEvent(QShowEvent* ev) override;
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  // Hooks of manutencoes_ (this class is them).
  void filtroLista(QString&, ord::Params&) override;
  void aoLimpar() override;
  void aoAdicionar() override;
  void carregarQuadro(const ord::Linha&) override;
  bool valoresDoQuadro(ord::Valores&) override;
  void depoisDeSalvar(qint64) override;

  void montarManutencoes();
  void mostrarEstado();
  QComboBox* ui_cboPesquisa() const;
  QComboBox* ui_cboCodigoPesquisa() const;
  // The search product from a search box's text (selector 3: description, 1: code), then the list.
  void produtoPesquisaClick(QComboBox* cbo, int campo);
  void produtoPesquisaChange();

  std::unique_ptr<Ui::Form_RASTREIO_MANUTENCAO> ui;
  ord::ControleCadastro* manutencoes_ = nullptr;
  DocumentosManutencao* documentos_ = nullptr;
  ord::EntradaProduto* produto_ = nullptr;
  qint64 idEntidade_ = 0;
  qint64 idProdutoPesquisa_ = 0;
  bool carregada_ = false;
};
