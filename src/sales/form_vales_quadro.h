#pragma once
// The voucher screen's frame (ord::QuadroDocumento): the voucher register and
// the line register (each made by the part it belongs to), the current
// voucher and the two frames' modes, which follow the registers as they
// change, and what one part of the screen tells or asks another. A part
// includes this header, never another part's nor the screen's: it tells
// through the signals below and asks through the small interfaces below,
// each answered by the one part that does the work.
#include <QString>

#include "platform/banco.h"
#include "screen_kit/quadro_documento.h"

class QWidget;

namespace ord {
class ControleCadastro;
}

// What the voucher register asks of the list part (ListaVales) each time it
// reads its list: the conditions of the date and customer filters.
class FiltroDosVales {
 public:
  virtual void filtroLista(QString& condicoes, ord::Params& params) = 0;

 protected:
  ~FiltroDosVales() = default;
};

// What the voucher delete asks of the receivables part (TitulosVale), inside
// the delete's transaction.
class TitulosDoVale {
 public:
  virtual void CANCELAR_TITULOS_AO_CANCELAR_VALE(ord::Banco& b, qint64 idVale) = 0;

 protected:
  ~TitulosDoVale() = default;
};

class QuadroVales : public ord::QuadroDocumento {
  Q_OBJECT

 public:
  explicit QuadroVales(QWidget& tela);

  // The voucher register (the list and the voucher frame, CabecalhoVale's)
  // and the line register (ItensVale's), each handed over by the part that
  // makes it; the line register is made after the voucher register.
  // The current voucher (the document, ID_Vale_Atual) is the one open in
  // the voucher frame or, with the frame closed, the one selected in the list
  // (0: none); the header's mode (Alterando) is the voucher register's, the
  // line's (Alterando_Item) the line register's.
  void registrarVales(ord::ControleCadastro& vales);
  void registrarItens(ord::ControleCadastro& itens);
  ord::ControleCadastro& vales() const { return *vales_; }
  ord::ControleCadastro& itens() const { return *itens_; }

  // The part that answers each kind of question.
  void responder(FiltroDosVales& parte) { filtro_ = &parte; }
  void responder(TitulosDoVale& parte) { titulos_ = &parte; }
  FiltroDosVales& filtro() const { return *filtro_; }
  TitulosDoVale& titulos() const { return *titulos_; }

  // ---------------------------------------------------------------- what a part tells the others
  void recarregarLista() { Q_EMIT listaPedida(); }
  void seguirValeAtual() { Q_EMIT valeAtualMudou(); }
  void mostrarTotalGravado() { Q_EMIT totalGravadoPedido(); }
  void mostrarTotal(double total) { Q_EMIT totalLido(total); }
  void travarEdicao(bool travar) { Q_EMIT edicaoTravada(travar); }
  void devolverListaVales() { Q_EMIT linhaFechada(); }
  void abrirNovaLinha() { Q_EMIT novaLinhaPedida(); }

 Q_SIGNALS:
  // The voucher list is to be read again, the current voucher kept selected.
  void listaPedida();
  // The current voucher, or its titles' mark, may be another now.
  void valeAtualMudou();
  // The stored total of the voucher whose lines are shown is to be shown.
  void totalGravadoPedido();
  // The voucher frame's total box shows this total.
  void totalLido(double total);
  // The voucher's editing buttons are locked (its titles exist) or freed.
  void edicaoTravada(bool travar);
  // The line frame gave the voucher list back.
  void linhaFechada();
  // The line frame is to open for a new line.
  void novaLinhaPedida();

 private:
  void seguirVales();

  ord::ControleCadastro* vales_ = nullptr;
  ord::ControleCadastro* itens_ = nullptr;
  FiltroDosVales* filtro_ = nullptr;
  TitulosDoVale* titulos_ = nullptr;
};
