#pragma once
// What every screen shares: positions given in twips (15 twips = 1 pixel)
// and the keyboard rule of the data-entry screens.
#include <QObject>
#include <QRect>

#include <functional>

class QWidget;

namespace ord {

constexpr int twips(int t) { return t / 15; }
inline QRect retanguloTwips(int esquerda, int topo, int largura, int altura) {
  return {twips(esquerda), twips(topo), twips(largura), twips(altura)};
}
// Places a control from twip coordinates.
void posicionarTwips(QWidget* w, int esquerda, int topo, int largura, int altura);

// The keyboard rule of the data-entry screens, which see keys before their
// controls: Enter moves to the next field; the apostrophe typed into a box is
// dropped; Esc closes the screen. Screens that see keys only when they hold
// the focus themselves pass soQuandoTelaTemFoco.
class FiltroTeclado : public QObject {
  Q_OBJECT
 public:
  struct Opcoes {
    bool enterAvanca = true;
    bool bloqueiaApostrofo = true;
    bool escFecha = true;
    bool soQuandoTelaTemFoco = false;
    // Keys of the screen's own (F2, a new record), seen before its controls
    // see them; answers true when it used the key.
    std::function<bool(int tecla)> teclaDaTela{};
  };
  FiltroTeclado(QWidget* tela, Opcoes opcoes);
  static FiltroTeclado* instalar(QWidget* tela) { return instalar(tela, Opcoes{}); }
  static FiltroTeclado* instalar(QWidget* tela, Opcoes opcoes);

 protected:
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  QWidget* tela_;
  Opcoes opcoes_;
};

}  // namespace ord
