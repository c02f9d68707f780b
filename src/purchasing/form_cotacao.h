#pragma once
// The purchasing clerk's quotation screen. Tab "Requisições Adicionadas"
// lists the company's waiting requisitions and sends the ticked ones to
// quotation; tab "Cotações" lists the requisitions in quotation (or those
// already ordered), the supplier quotations of the one clicked, the frame
// "Cotando" that adds or edits a quotation, the approval for purchase, and
// the actions on the ticked requisitions (orders, removal, the request for
// quotation).
// A frame and parts; the screen keeps the load.
#include <QWidget>

#include <memory>
#include <vector>

#include "purchasing/form_cotacao_quadro.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/controle_cadastro.h"

namespace Ui {
class Form_Cotacao;
}
class RequisicoesCotacao;
class RegistroCotacao;
class AprovacaoCotacao;
class GeracaoCotacao;

class Form_Cotacao : public QWidget {
  Q_OBJECT

 public:
  explicit Form_Cotacao(QWidget* parent = nullptr);
  ~Form_Cotacao() override;

  // What the tests read.
  qint64 cotacaoAtual() const { return estado_.ID_COTACAO_ATUAL; }
  qint64 requisicaoAtual() const { return quadro_->documento(); }
  const ord::EscolhaCombo& moeda() const;
  const std::vector<qint64>& idsPendentesColetados() const { return estado_.Index_IDs; }
  const std::vector<qint64>& idsEmCotacaoColetados() const { return estado_.Index_IDs_Req_Ped; }
  ord::ControleCadastro& pendentes() const;
  ord::ControleCadastro& emCotacao() const;
  ord::ControleCadastro& cotacoes() const;

 public Q_SLOTS:
  void Form_Load();

 private:
  std::unique_ptr<Ui::Form_Cotacao> ui;
  EstadoCotacao estado_;
  QuadroCotacao* quadro_ = nullptr;
  RequisicoesCotacao* requisicoes_ = nullptr;
  RegistroCotacao* registro_ = nullptr;
  AprovacaoCotacao* aprovacao_ = nullptr;
  GeracaoCotacao* geracao_ = nullptr;
  bool carregada_ = false;
};
