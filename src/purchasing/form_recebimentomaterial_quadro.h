#pragma once
// The goods receipt's frame (ord::QuadroDocumento): the invoice shown (its
// document, ID_NF_ENTRADA_ATUAL; 0: none, a new one not yet saved), its header
// and item modes (Alterando: the screen holds a stored invoice;
// ALTERANDO_ITEM: a stored item of it is open in the entry frame), and what
// one part of the screen tells or asks another.
#include "purchasing/form_recebimentomaterial_controles.h"
#include "purchasing/form_recebimentomaterial_nota_controles.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/quadro_documento.h"

// What the parts ask of the header (CabecalhoRecebimento): the header's keys
// and boxes the other actions read, the stored header shown again after a write.
class CabecalhoDoRecebimento {
 public:
  // Freight and insurance as the header boxes hold them now (an empty box 0);
  // a box that holds no number, or a number below zero, is refused as the
  // header's save refuses it, naming it, and nothing comes back.
  virtual std::optional<std::pair<double, double>> freteESeguro() = 0;
  virtual bool CARREGA_NOTA_FISCAL_ENTRADA_EDITANDO() = 0;
  virtual qint64 fornecedor() const = 0;      // ID_FORNECEDOR_NF
  virtual qint64 formaPagamento() const = 0;  // ID_FORMA_PGTO_NF
  virtual qint64 cfopPadrao() const = 0;      // ID_CFOP_PADRAO_NF
  // No invoice stored yet: "Salve o Cabeçalho" is told and the focus goes to
  // the header's save button.
  virtual void pedirCabecalho() = 0;

 protected:
  ~CabecalhoDoRecebimento() = default;
};

class QuadroRecebimento : public ord::QuadroDocumento {
  Q_OBJECT

 public:
  explicit QuadroRecebimento(QWidget& tela) : ord::QuadroDocumento(tela) {}

  void responder(CabecalhoDoRecebimento& parte) { cabecalho_ = &parte; }
  CabecalhoDoRecebimento& cabecalho() const { return *cabecalho_; }
  // The item and payable parts are made when an invoice is first shown or
  // started (the screen opens on its list, ord::adiarPartes): asked before
  // the header tells them of the invoice.
  void precisarDasPartes() const { ord::montarPartesAdiadas(tela()); }

 Q_SIGNALS:
  // A new invoice: the item and payable frames closed, their lists without parent.
  void notaNova();
  // The invoice idNota shown: its items and payables listed (again, with
  // relendo, even when they already were).
  void notaMostrada(qint64 idNota, bool relendo);
  // Back to the list: the item frame is closed before the header's.
  void edicaoFechada();
  void pedidosPedidos();
  // After a write that moves the amount to pay or the stock: told when the
  // payables no longer add up, or when items moved no stock.
  void titulosAConferir();
  void depositosAConferir();

 private:
  CabecalhoDoRecebimento* cabecalho_ = nullptr;
};

using ParteRecebimento = ord::ParteDe<QuadroRecebimento>;

// What the parts write alike: their questions' title and line break, the
// search dialogs' caller tag, and a pick let go when its box is emptied.
namespace recebimento {
inline const QString kAtencao = QStringLiteral("ATENÇÃO");
inline const QString kCrLf = QStringLiteral("\r\n");
inline const QString kChamador = QStringLiteral("Form_RecebimentoMaterial");
inline void soltar(ord::EscolhaCombo& escolha, const QString& texto) {
  if (texto.trimmed().isEmpty()) escolha.limpar();
}
// A list under the invoice follows the invoice shown: closed and empty for a
// new one, read again for another (or when asked to).
inline void seguirNota(QuadroRecebimento& quadro, ord::ControleCadastro& lista, QObject* dono) {
  QObject::connect(&quadro, &QuadroRecebimento::notaNova, dono, [&lista] {
    lista.fecharQuadroClick();
    lista.definirPai(0);
  });
  QObject::connect(&quadro, &QuadroRecebimento::notaMostrada, dono, [&lista](qint64 idNota, bool relendo) {
    if (relendo || lista.pai() != idNota) lista.definirPai(idNota);
  });
}
}  // namespace recebimento
