#pragma once
// Which participants are the installation's own companies (the ones that
// issue documents), their default PIS and COFINS rates and their logo.
#include <QWidget>

#include <memory>
#include <vector>

#include "platform/regra_coluna.h"

namespace Ui {
class Form_EMPRESAS;
}
class QLineEdit;

class Form_EMPRESAS : public QWidget {
  Q_OBJECT

 public:
  explicit Form_EMPRESAS(QWidget* parent = nullptr);
  ~Form_EMPRESAS() override;

  qint64 ID_EMPRESA_ATUAL() const { return idEmpresaAtual_; }
  qint64 ID_ENTIDADE_ATUAL() const { return idEntidadeAtual_; }

  void CARREGA_LIST_VIEW_EMPRESA_ENTIDADE();
  void CARREGA_LIST_VIEW_EMPRESA();
  void SALVAR_EMPRESA_ENTIDADE();
  void EXCLUIR_EMPRESA();
  void LIMPA_TEXT_ALIQUOTAS();
  // Saves the rates frame onto the company it was opened with. False, after
  // telling the user why, when nothing was saved.
  bool SALVAR_ALIQ_EMPRESA();
  // Fills the rates frame from the company it is opened on; false (after a
  // message) when the row cannot be read.
  bool CARREGA_ALIQ_EMPRESA();
  // The rules the rates frame reads its boxes by, each naming its box and caption.
  std::vector<ord::RegraColuna> regrasDasAliquotas() const;

 public Q_SLOTS:
  void Form_Load();
  void lstv_empresa_entidade_Click();
  void lstv_empresa_Click();
  void lstv_empresa_DblClick();
  void cmd_BAIXAR_Click();
  void cmd_EXCLUIR_Click();
  void cmd_Retorna_Caminho_Imagem_Click();
  void cmd_SalvarCotacao_Click();
  void cmd_FECHAR_Click();

 protected:
  void showEvent(QShowEvent* ev) override;

 private:
  void fecharQuadro();

  std::unique_ptr<Ui::Form_EMPRESAS> ui;
  bool carregada_ = false;
  qint64 idEmpresaAtual_ = 0;
  qint64 idEntidadeAtual_ = 0;
  // The company the rates frame was opened on; its save goes there.
  qint64 idEmpresaQuadro_ = 0;
};
