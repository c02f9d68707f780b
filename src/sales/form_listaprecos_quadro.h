#pragma once
// The price list screen's frame (ord::QuadroDocumento): the list register
// (the list of lists and the frame of the open list's header) and the row
// register (the rows of the open list), each made by the part it belongs to,
// and what one part tells the other.
#include "sales/form_listaprecos_controles.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/quadro_documento.h"

class QuadroListaPrecos : public ord::QuadroDocumento {
  Q_OBJECT

 public:
  explicit QuadroListaPrecos(QWidget& tela) : ord::QuadroDocumento(tela) {}

  // The open list is the row open in the list register's frame (0: none, or
  // a new one not saved yet); the rows are its lines.
  void registrarListas(ord::ControleCadastro& listas) {
    listas_ = &listas;
    registrarCabecalho(listas, Aberto::comLinhaGravada, Documento::doQuadro);
  }
  void registrarItens(ord::ControleCadastro& itens) {
    itens_ = &itens;
    registrarLinha(itens, Aberto::qualquer);
  }
  ord::ControleCadastro& listas() const { return *listas_; }
  ord::ControleCadastro& itens() const { return *itens_; }

 Q_SIGNALS:
  // A row of the open list was saved or deleted: the list's stamps are shown again.
  void itensMudaram();

 private:
  ord::ControleCadastro* listas_ = nullptr;
  ord::ControleCadastro* itens_ = nullptr;
};

using ParteListaPrecos = ord::ParteDe<QuadroListaPrecos>;

class QComboBox;

namespace listaprecos {
// "O texto digitado em ... não é uma data.", naming the box.
QString dataInvalida(const QString& rotulo);
// Shows an item's internal code and description in a pair of boxes; a deleted
// or missing item leaves them as they are.
bool mostrarItem(qint64 id, QComboBox* codigo, QComboBox* descricao);
}  // namespace listaprecos
