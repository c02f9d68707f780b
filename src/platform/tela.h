#pragma once
// What every screen shares: positions given in twips (15 twips = 1 pixel)
// and the keyboard rule of the data-entry screens.
#include <QObject>
#include <QRect>

#include <functional>

class QAbstractItemView;
class QFont;
class QPixmap;
class QString;
class QTreeView;
class QWidget;

namespace ord {

// The interface font: the twip layouts are drawn for an 8-point sans-serif
// face, and one fixed face makes every caption measure the same on every
// workstation and in the screen tests.
QFont fonteDaInterface();
// Sets that font on the application; the program and the screen tests call it
// before any window is made.
void definirFonteDaInterface();
// Makes the open list of every combo box as wide as its longest entry (never
// narrower than the box), so an entry is read whole instead of cut in the
// middle, whatever filled the box. Installed once on the application, by the
// program and the screen tests, with the font.
void listasDasCombosInteiras();
// Keeps control characters (below U+0020, and U+007F) out of every text box
// of the program, whatever puts them there: typing, a paste, a drop, an input
// method or the program's own text. A single-line box (an editable combo
// box's too) holds none; a several-line box keeps only its line breaks.
// Installed once on the application, by the program and the screen tests,
// with the font.
void caixasSemCaracteresDeControle();
// The text without control characters; with quebras, CR and LF stay.
QString semCaracteresDeControle(const QString& texto, bool quebras = false);
// A picture of the program's own resources (":/..."), read as the PNG it is:
// a reader left to find the format loads every image plugin (SVG, GIF, ICO,
// JPEG) to ask whether it reads the file. A null picture when it cannot be read.
QPixmap imagemPng(const QString& recurso);

constexpr int twips(int t) { return t / 15; }
inline QRect retanguloTwips(int esquerda, int topo, int largura, int altura) {
  return {twips(esquerda), twips(topo), twips(largura), twips(altura)};
}
// Widens every visible column of a list (one of width 0 stays hidden) that is
// narrower than its header, so the caption shows whole.
void cabecalhosInteiros(QTreeView* lista);

// True for a key released after moving along a list (arrows, PageUp/PageDown,
// Home, End): the lists take up the row reached then, as a click does.
bool teclaDeMovimento(int tecla);

// The one rule of every list the keys move, a register component's list and
// a hand-made one alike: a key pressed in the list and let go there (once per
// press, not on each repeat; the key that closed a message box is let go over
// the list and does not count), a movement key or, with todasAsTeclas, any
// key, while the list is enabled, takes up the row reached as a click on it
// does. That row is selected first: focus marks the first row current
// without selecting it, and in a list of one row an arrow does not move, so
// Tab and an arrow would otherwise reach a row nothing takes up. Then
// aoSoltar runs (the screen's handler of the key let go, or its click); a
// list whose handler follows the selection itself gives none. A child of the
// list, living as long as it.
class TeclasDaLista : public QObject {
 public:
  TeclasDaLista(QAbstractItemView* lista, std::function<void()> aoSoltar, bool todasAsTeclas = false);

 protected:
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  QAbstractItemView* lista_;
  std::function<void()> aoSoltar_;
  bool todasAsTeclas_;
  int teclaNaLista_ = 0;  // the key pressed in the list and not yet let go (0: none)
};

// Places a control from twip coordinates.
void posicionarTwips(QWidget* w, int esquerda, int topo, int largura, int altura);

// The keyboard rule of the data-entry screens, which see keys before their
// controls: Enter (the keypad's too, with or without Shift) moves to the next
// field; the apostrophe typed into a box is dropped; Esc (with or without
// Shift) closes the screen. Screens that see keys only when they hold the
// focus themselves pass soQuandoTelaTemFoco.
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
