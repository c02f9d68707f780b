#pragma once
// The requisition screen's frame (ord::QuadroDocumento): the requisition
// register (made by the entry part), the current requisition (the document,
// ID_REQUISICAO_ATUAL: the row last clicked in the list, kept across reloads
// until another click or "ADICIONAR"; 0: none), the entry frame's mode
// (Alterando, which follows the register; a requisition has no lines), and what the
// register asks of the list face. A part includes this header, never the
// other part's nor the screen's.
#include <QString>

#include "platform/banco.h"
#include "screen_kit/controle_cadastro.h"
#include "screen_kit/quadro_documento.h"

class QWidget;

// What the requisition register asks of the list face (ListaRequisicoes)
// each time it reads its list: the date range and the view chosen.
class FiltroDasRequisicoes {
 public:
  virtual void filtroLista(QString& condicoes, ord::Params& params) = 0;
  virtual QString ordemLista() = 0;

 protected:
  ~FiltroDasRequisicoes() = default;
};

class QuadroRequisicao : public ord::QuadroDocumento {
  Q_OBJECT

 public:
  explicit QuadroRequisicao(QWidget& tela) : ord::QuadroDocumento(tela) {}

  // The requisition register (the list and the entry frame), handed over by
  // the entry part that makes it.
  void registrar(ord::ControleCadastro& requisicoes) {
    requisicoes_ = &requisicoes;
    connect(&requisicoes, &ord::ControleCadastro::edicaoMudou, this,
            [this] { definirAlterandoCabecalho(requisicoes_->alterando()); });
    definirAlterandoCabecalho(requisicoes.alterando());
  }
  ord::ControleCadastro& requisicoes() const { return *requisicoes_; }

  void responder(FiltroDasRequisicoes& parte) { filtro_ = &parte; }
  FiltroDasRequisicoes& filtro() const { return *filtro_; }

 private:
  ord::ControleCadastro* requisicoes_ = nullptr;
  FiltroDasRequisicoes* filtro_ = nullptr;
};
