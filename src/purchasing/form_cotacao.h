#pragma once
// The purchasing clerk's quotation screen: the requisitions sent to
// quotation, their supplier quotations, the approval for purchase and the
// orders generated, in the parts on its frame (form_cotacao_quadro.h); the
// screen keeps the load.
#include <memory>

#include "purchasing/form_cotacao_quadro.h"

namespace Ui {
class Form_Cotacao;
}
class RequisicoesCotacao;
class RegistroCotacao;

class Form_Cotacao : public QWidget {
  Q_OBJECT

 public:
  explicit Form_Cotacao(QWidget* parent = nullptr);
  ~Form_Cotacao() override;

  // What the tests read.
  qint64 cotacaoAtual() const { return quadro_->ID_COTACAO_ATUAL; }
  qint64 requisicaoAtual() const { return quadro_->documento(); }
  const ord::EscolhaCombo& moeda() const;
  const std::vector<qint64>& idsPendentesColetados() const { return quadro_->Index_IDs; }
  const std::vector<qint64>& idsEmCotacaoColetados() const { return quadro_->Index_IDs_Req_Ped; }
  ord::ControleCadastro& pendentes() const;
  ord::ControleCadastro& emCotacao() const;
  ord::ControleCadastro& cotacoes() const;

 public Q_SLOTS:
  void Form_Load();

 private:
  std::unique_ptr<Ui::Form_Cotacao> ui;
  QuadroCotacao* quadro_ = nullptr;
  RequisicoesCotacao* requisicoes_ = nullptr;
  RegistroCotacao* registro_ = nullptr;
  bool carregada_ = false;
};
