#pragma once
// The quotation screen's frame (ord::QuadroDocumento): the current
// requisition (its document, ID_REQUISICAO_ATUAL: the row last clicked in
// lstv_Cotacao), the line mode (Alterando: the frame "Cotando" holds a saved
// quotation, following the quotation register; no header is edited here, the
// requisitions are only listed), the screen's values under the names its
// procedures use, and what one part of the screen tells or asks the other.
#include "purchasing/form_cotacao_controles.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/quadro_documento.h"

class QuadroCotacao : public ord::QuadroDocumento {
  Q_OBJECT

 public:
  explicit QuadroCotacao(QWidget& tela) : ord::QuadroDocumento(tela) {}

  qint64 ID_ITEM_ATUAL = 0;     // the current requisition's item
  qint64 ID_COTACAO_ATUAL = 0;  // the row last clicked in ListV_Cotando; 0: none
  std::vector<qint64> Index_IDs;          // the ticked waiting requisitions
  std::vector<qint64> Index_IDs_Req_Ped;  // the ticked requisitions in quotation
  QString Lista_IDs_Req_Ped = QStringLiteral("0");

  // Asked of the requisition lists (RequisicoesCotacao): a column of the row selected in lstv_Cotacao.
  ord::Pergunta<QVariant(const QString& coluna)> requisicaoSelecionada;

 Q_SIGNALS:
  // ListV_Cotando is to be read again for the current requisition.
  void cotacoesPedidas();
  // ListV_Cotando is to be emptied; the current quotation goes with it.
  void cotacoesEsvaziadas();
};
