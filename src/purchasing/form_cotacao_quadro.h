#pragma once
// The quotation screen's frame (ord::QuadroDocumento): the current
// requisition (its document, ID_REQUISICAO_ATUAL: the row last clicked in
// lstv_Cotacao), the line mode (Alterando: the frame "Cotando" holds a saved
// quotation; no header is edited here, the requisitions are only listed), the
// screen's values (the current item and quotation, the ticked keys gathered by
// the last action), and what one part of the screen tells or asks another.
#include "purchasing/form_cotacao_controles.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/quadro_documento.h"

// The values the screen keeps while it is open, under the names its procedures use.
struct EstadoCotacao {
  qint64 ID_ITEM_ATUAL = 0;     // the current requisition's item
  qint64 ID_COTACAO_ATUAL = 0;  // the row last clicked in ListV_Cotando; 0: none
  std::vector<qint64> Index_IDs;          // the ticked waiting requisitions
  std::vector<qint64> Index_IDs_Req_Ped;  // the ticked requisitions in quotation
  QString Lista_IDs_Req_Ped = QStringLiteral("0");
};

// What the other parts ask of the requisition lists (RequisicoesCotacao).
class RequisicoesDaCotacao {
 public:
  // The ticked rows of lstv_Cotacao, first to last.
  virtual std::vector<qint64> marcadasEmCotacao() const = 0;
  virtual void desmarcarEmCotacao(qint64 idRequisicao) = 0;
  // A column of the row selected in lstv_Cotacao.
  virtual QVariant requisicaoSelecionada(const QString& coluna) const = 0;
  virtual double BUSCAR_QTDE_REQUISICAO(qint64 idRequisicao) = 0;

 protected:
  ~RequisicoesDaCotacao() = default;
};

// What the other parts ask of the approval (AprovacaoCotacao): the
// logged-in user's right and limit for an amount (false after telling why),
// and whether a requisition has a live quotation fit to buy.
class AprovacaoDaCotacao {
 public:
  virtual bool podeAprovar(double valor) = 0;
  virtual bool CHECAR_REQ_COM_COTACAO_APTA(qint64 idRequisicao) = 0;

 protected:
  ~AprovacaoDaCotacao() = default;
};

class QuadroCotacao : public ord::QuadroDocumento {
  Q_OBJECT

 public:
  QuadroCotacao(QWidget& tela, EstadoCotacao& estado) : ord::QuadroDocumento(tela), estado_(estado) {}

  EstadoCotacao& estado() const { return estado_; }

  void responder(RequisicoesDaCotacao& parte) { requisicoes_ = &parte; }
  void responder(AprovacaoDaCotacao& parte) { aprovacao_ = &parte; }
  RequisicoesDaCotacao& requisicoes() const { return *requisicoes_; }
  AprovacaoDaCotacao& aprovacao() const { return *aprovacao_; }

 Q_SIGNALS:
  // ListV_Cotando is to be read again for the current requisition.
  void cotacoesPedidas();
  // ListV_Cotando is to be emptied; the current quotation goes with it.
  void cotacoesEsvaziadas();
  // lstv_Cotacao is to be read again under the selected filter.
  void requisicoesEmCotacaoPedidas();

 private:
  EstadoCotacao& estado_;
  RequisicoesDaCotacao* requisicoes_ = nullptr;
  AprovacaoDaCotacao* aprovacao_ = nullptr;
};

// What every part of the quotation screen holds: the frame and the screen's values.
class ParteCotacao : public ord::ParteDe<QuadroCotacao> {
 protected:
  explicit ParteCotacao(QuadroCotacao& quadro) : ParteDe(quadro), estado_(quadro.estado()) {}

  EstadoCotacao& estado_;
};
