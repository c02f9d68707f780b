#pragma once
// The voucher screen's frame (ord::QuadroDocumento): the voucher register and
// the line register (each made by the part it belongs to), and what one part
// of the screen tells or asks another.
#include "sales/form_vales_controles.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/quadro_documento.h"

class QuadroVales : public ord::QuadroDocumento {
  Q_OBJECT

 public:
  explicit QuadroVales(QWidget& tela) : ord::QuadroDocumento(tela) {}

  // The current voucher (the document, ID_Vale_Atual) is the one open in the
  // voucher frame or, with the frame closed, the one selected in the list
  // (0: none); the header's mode (Alterando) is the voucher register's, the
  // line's (Alterando_Item) the line register's, made after it.
  void registrarVales(ord::ControleCadastro& vales) {
    vales_ = &vales;
    registrarCabecalho(vales, Aberto::comLinhaGravada, Documento::doQuadroOuDaLista);
  }
  void registrarItens(ord::ControleCadastro& itens) {
    itens_ = &itens;
    registrarLinha(itens, Aberto::comLinhaGravada);
  }
  ord::ControleCadastro& vales() const { return *vales_; }
  ord::ControleCadastro& itens() const { return *itens_; }

 Q_SIGNALS:
  // The lines of the voucher shown changed: its stored total is shown and the
  // voucher list read again, the current voucher kept selected.
  void linhasMudaram();
  // The voucher's editing buttons are locked (its titles exist) or freed.
  void edicaoTravada(bool travar);
  // The line frame is to open for a new line.
  void novaLinhaPedida();

 private:
  ord::ControleCadastro* vales_ = nullptr;
  ord::ControleCadastro* itens_ = nullptr;
};
