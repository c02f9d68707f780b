#pragma once
// The requisition screen's frame (ord::QuadroDocumento): the requisition
// register (made by the entry part), the current requisition (the document,
// ID_REQUISICAO_ATUAL: the row last clicked in the list, kept across reloads
// until another click or "ADICIONAR"; 0: none), the entry frame's mode
// (Alterando; a requisition has no lines), and what the register asks of the
// list face.
#include "purchasing/form_requisicao_controles.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/quadro_documento.h"

class QuadroRequisicao : public ord::QuadroDocumento {
  Q_OBJECT

 public:
  explicit QuadroRequisicao(QWidget& tela) : ord::QuadroDocumento(tela) {}

  void registrar(ord::ControleCadastro& requisicoes) {
    requisicoes_ = &requisicoes;
    registrarCabecalho(requisicoes, Aberto::comLinhaGravada);
  }
  ord::ControleCadastro& requisicoes() const { return *requisicoes_; }

  // Asked by the register each time it reads its list, of the list face
  // (ListaRequisicoes): the date range and the view chosen.
  ord::Pergunta<void(QString& condicoes, ord::Params& params)> filtroLista;
  ord::Pergunta<QString()> ordemLista;

 private:
  ord::ControleCadastro* requisicoes_ = nullptr;
};
