#pragma once
// The item screen's frame (ord::QuadroDocumento): the item shown (ID_ITEM_ATUAL:
// chosen in the list or open in the edit view), the item component (whose
// mode, Alterando, decides between insert and update and is the frame's header
// mode; nothing on this screen is refused while an item is open: Esc and F2
// drop what the edit view held), the buttons the technical sheet's tabs free
// only for a saved item, and what one part tells or asks another.
#include <utility>
#include <vector>

#include "items/form_item_controles.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/quadro_documento.h"

// The title of the item record's refusals and failures (the technical
// sheet's messages are titled ord::kErro).
inline const QString kErroItem = QStringLiteral("ERRO");

// A number column of the technical sheet's lists, as the workstation writes it.
inline ord::Coluna colunaNumero(const QString& titulo, const char* nome, int twips) {
  return ord::Coluna::numero(titulo, QString::fromLatin1(nome), twips, QString());
}

class QuadroItem : public ord::QuadroDocumento {
  Q_OBJECT

 public:
  explicit QuadroItem(QWidget& tela) : ord::QuadroDocumento(tela) {}

  void usarItens(ord::ControleCadastro& itens) {
    itens_ = &itens;
    registrarCabecalho(itens, Aberto::comLinhaGravada);
  }
  ord::ControleCadastro& itens() const { return *itens_; }
  bool Alterando() const { return alterandoCabecalho(); }

  // What the list part, which holds the item component, asks of the record
  // part: the edit view's boxes with their column rules, and what emptying,
  // loading and starting a new item do to them beyond the rules.
  ord::Pergunta<std::vector<ord::ControleCadastro::Campo>()> camposDoRegistro;
  ord::Pergunta<void()> limparRegistro, comecarRegistro;
  ord::Pergunta<void(const ord::Linha&)> carregarRegistro;

  // Every part fills its lookup lists; a list that cannot be read is told
  // once and left empty, and the screen opens all the same.
  void carregarCaixas() {
    avisado_ = false;
    Q_EMIT caixasPedidas();
  }
  template <class F>
  void encher(F&& carga) {
    try {
      std::forward<F>(carga)();
    } catch (const ord::ErroBanco& e) {
      if (!avisado_) ord::erro(e.texto(), kErroItem);
      avisado_ = true;
    }
  }

  // The technical sheet follows the item open in the edit view (0: none).
  void abrirFicha(qint64 idItem) {
    itemDaFicha_ = idItem;
    Q_EMIT fichaAberta(idItem);
  }
  qint64 itemDaFicha() const { return itemDaFicha_; }
  // A component of the sheet follows it (its frame closed first), and its
  // frame hides with the tabs' secondary frames.
  void seguirFicha(ord::ControleCadastro& c, QWidget* quadro) {
    connect(this, &QuadroItem::fichaAberta, &c, [&c](qint64 idItem) {
      if (c.quadroAberto()) c.fecharQuadroClick();
      c.definirPai(idItem);
    });
    connect(this, &QuadroItem::quadrosFechados, quadro, &QWidget::hide);
  }
  void FECHAR_FRAMES_ADICIONAIS() { Q_EMIT quadrosFechados(); }

 Q_SIGNALS:
  void caixasPedidas();
  void fichaAberta(qint64 idItem);
  void quadrosFechados();
  // An item was opened: the three characteristic captions are read again.
  void legendasPedidas();
  // The edit view's item was saved and shown again as stored.
  void itemGravado();

 private:
  ord::ControleCadastro* itens_ = nullptr;
  qint64 itemDaFicha_ = 0;
  bool avisado_ = false;
};
