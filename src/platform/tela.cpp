#include "platform/tela.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QImageReader>
#include <QPixmap>
#include <QTreeView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QValidator>
#include <QWidget>

#include <algorithm>
#include <typeinfo>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/icone_padrao.h"
#include "platform/resposta_tela.h"

Q_GUI_EXPORT int qt_defaultDpiY();

namespace ord {

QFont fonteDaInterface() {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setStyleHint(QFont::SansSerif);
  // Sized in pixels, as the layouts are: at 10 pixels this face measures
  // about as the 8-point face the layouts were drawn for, whatever the
  // screen's resolution setting.
  f.setPixelSize(10);
  return f;
}

void definirFonteDaInterface() { QApplication::setFont(fonteDaInterface()); }

QPixmap imagemPng(const QString& recurso) {
  QImageReader leitor(recurso, "PNG");
  leitor.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(leitor.read());
}

QIcon iconePadrao(const QWidget* w, QStyle::StandardPixmap figura) {
  QStyle* estilo = w ? w->style() : QApplication::style();
  // With no option, the style reads the direction from the application.
  using Chave = std::tuple<const QStyle*, int, bool>;
  static std::map<Chave, QIcon> guardados;
  const Chave chave{estilo, figura, QGuiApplication::isRightToLeft()};
  auto i = guardados.find(chave);
  if (i != guardados.end()) return i->second;
  // A style that goes takes its pictures with it (another may come to the same address).
  if (std::none_of(guardados.begin(), guardados.end(), [&](const auto& g) { return std::get<0>(g.first) == estilo; })) {
    QObject::connect(estilo, &QObject::destroyed, [estilo] {
      std::erase_if(guardados, [estilo](const auto& g) { return std::get<0>(g.first) == estilo; });
    });
  }
  return guardados.emplace(chave, estilo->standardIcon(figura)).first->second;
}

namespace {

// The width the widest entry of a box takes in its open list. A long list
// (every city, every NCM) is not measured whole each time it opens: in one
// font the widest entry is among the ones with the most characters.
int larguraDasEntradas(const QComboBox& cbo, const QFontMetrics& fm) {
  constexpr std::size_t kMedidas = 128;
  std::vector<std::pair<qsizetype, int>> entradas;
  entradas.reserve(static_cast<std::size_t>(cbo.count()));
  for (int i = 0; i < cbo.count(); ++i) entradas.emplace_back(cbo.itemText(i).size(), i);
  if (entradas.size() > kMedidas) {
    std::partial_sort(entradas.begin(), entradas.begin() + kMedidas, entradas.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
    entradas.resize(kMedidas);
  }
  int largura = 0;
  for (const auto& e : entradas) largura = std::max(largura, fm.horizontalAdvance(cbo.itemText(e.second)));
  return largura;
}

// Widens a combo box's open list when it shows (the list is the box's own
// pop-up window) and lets it go back to the box's width when it hides.
class ListaInteira : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* alvo, QEvent* ev) override {
    const QEvent::Type tipo = ev->type();
    if (tipo != QEvent::Show && tipo != QEvent::Hide) return false;
    auto* janela = qobject_cast<QWidget*>(alvo);
    if (!janela || !janela->isWindow()) return false;
    auto* cbo = qobject_cast<QComboBox*>(janela->parentWidget());
    if (!cbo) return false;
    QAbstractItemView* lista = cbo->view();
    if (tipo == QEvent::Hide) {
      lista->setMinimumWidth(0);
      return false;
    }
    // The text margin the list's items keep at each side, and a few pixels
    // more: a text drawn on a real display may take a pixel or two more than
    // its measure, and a list made exactly to the measure cuts it.
    const int margem = lista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lista) + 1;
    constexpr int kFolga = 8;
    int largura = larguraDasEntradas(*cbo, QFontMetrics(lista->font())) + 2 * margem + kFolga + 2 * lista->frameWidth();
    if (cbo->count() > cbo->maxVisibleItems()) largura += lista->verticalScrollBar()->sizeHint().width();
    lista->setMinimumWidth(largura);
    // Grown to the right, the list stays on its screen.
    if (const QScreen* tela = janela->screen()) {
      const QRect area = tela->availableGeometry();
      const int sobra = janela->frameGeometry().right() - area.right();
      if (sobra > 0) janela->move(std::max(area.left(), janela->x() - sobra), janela->y());
    }
    return false;
  }
};

}  // namespace

void listasDasCombosInteiras() {
  static ListaInteira* filtro = nullptr;
  if (filtro) return;
  filtro = new ListaInteira(qApp);
  qApp->installEventFilter(filtro);
}

namespace {

bool caractereDeControle(QChar c, bool quebras) {
  const char16_t u = c.unicode();
  if (quebras && (u == u'\n' || u == u'\r')) return false;
  return u < 0x20 || u == 0x7F;
}

// A single-line box's text loses its control characters before anything
// sees it: Qt asks the validator of every change (typed, pasted, dropped,
// set by the program) and takes the text it gives back. A validator the box
// already had answers on the clean text.
class ValidadorSemControle : public QValidator {
 public:
  ValidadorSemControle(QObject* dono, const QValidator* anterior) : QValidator(dono), anterior_(anterior) {}

  State validate(QString& texto, int& posicao) const override {
    if (std::any_of(texto.cbegin(), texto.cend(), [](QChar c) { return caractereDeControle(c, false); })) {
      QString limpo;
      limpo.reserve(texto.size());
      int antes = 0;
      for (qsizetype i = 0; i < texto.size(); ++i) {
        if (!caractereDeControle(texto.at(i), false)) limpo += texto.at(i);
        else if (i < posicao) ++antes;
      }
      texto = limpo;
      posicao = std::clamp(posicao - antes, 0, static_cast<int>(texto.size()));
    }
    return anterior_ ? anterior_->validate(texto, posicao) : Acceptable;
  }
  void fixup(QString& texto) const override {
    if (anterior_) anterior_->fixup(texto);
  }

 private:
  QPointer<const QValidator> anterior_;
};

// Takes the control characters other than line breaks out of the part of a
// several-line box's document just changed. Done from the document's own
// change signal, before the box says its text changed: the screen and the
// frame watcher only see the clean text, and an undo takes back the paste
// with what was taken out of it.
void limparDocumento(QTextDocument* doc, int inicio, int quantos, bool juntarAoAnterior) {
  if (quantos <= 0) return;
  QTextCursor c(doc);
  const int fim = std::min(inicio + quantos, doc->characterCount() - 1);
  if (fim <= inicio) return;
  c.setPosition(inicio);
  c.setPosition(fim, QTextCursor::KeepAnchor);
  // Paragraph breaks read as U+2029 here, not as control characters.
  const QString trecho = c.selectedText();
  std::vector<int> posicoes;
  for (qsizetype i = 0; i < trecho.size(); ++i) {
    if (caractereDeControle(trecho.at(i), true)) posicoes.push_back(inicio + static_cast<int>(i));
  }
  if (posicoes.empty()) return;
  if (juntarAoAnterior) c.joinPreviousEditBlock();
  else c.beginEditBlock();
  for (auto it = posicoes.rbegin(); it != posicoes.rend(); ++it) {
    c.setPosition(*it);
    c.setPosition(*it + 1, QTextCursor::KeepAnchor);
    c.removeSelectedText();
  }
  c.endEditBlock();
}

void vigiarDocumento(QWidget* caixa, QTextDocument* doc) {
  if (!doc || doc->property("ord_semControle").toBool()) return;
  doc->setProperty("ord_semControle", true);
  limparDocumento(doc, 0, doc->characterCount(), false);
  QObject::connect(doc, &QTextDocument::contentsChange, caixa, [doc](int inicio, int, int acrescentados) {
    limparDocumento(doc, inicio, acrescentados, true);
  });
}

// Every box is seen once, when it is first polished (before it shows).
class CaixasSemControle : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* alvo, QEvent* ev) override {
    if (ev->type() != QEvent::Polish) return false;
    if (auto* linha = qobject_cast<QLineEdit*>(alvo)) {
      // A spin box's edit takes only what its own validator admits.
      if (qobject_cast<QAbstractSpinBox*>(linha->parentWidget())) return false;
      if (dynamic_cast<const ValidadorSemControle*>(linha->validator())) return false;
      linha->setValidator(new ValidadorSemControle(linha, linha->validator()));
      const QString limpo = semCaracteresDeControle(linha->text());
      if (limpo != linha->text()) linha->setText(limpo);
    } else if (auto* plano = qobject_cast<QPlainTextEdit*>(alvo)) {
      vigiarDocumento(plano, plano->document());
    } else if (auto* rico = qobject_cast<QTextEdit*>(alvo)) {
      vigiarDocumento(rico, rico->document());
    }
    return false;
  }
};

}  // namespace

QString semCaracteresDeControle(const QString& texto, bool quebras) {
  QString r;
  r.reserve(texto.size());
  for (const QChar c : texto) {
    if (!caractereDeControle(c, quebras)) r += c;
  }
  return r;
}

void caixasSemCaracteresDeControle() {
  static CaixasSemControle* filtro = nullptr;
  if (filtro) return;
  filtro = new CaixasSemControle(qApp);
  qApp->installEventFilter(filtro);
}

bool teclaDeMovimento(int tecla) {
  switch (tecla) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
      return true;
    default:
      return false;
  }
}

TeclasDaLista::TeclasDaLista(QAbstractItemView* lista, std::function<void()> aoSoltar, bool todasAsTeclas)
    : QObject(lista), lista_(lista), aoSoltar_(std::move(aoSoltar)), todasAsTeclas_(todasAsTeclas) {
  lista->installEventFilter(this);
}

bool TeclasDaLista::eventFilter(QObject* alvo, QEvent* ev) {
  if (alvo != lista_) return QObject::eventFilter(alvo, ev);
  const auto* k = static_cast<QKeyEvent*>(ev);
  if (ev->type() == QEvent::KeyPress) {
    teclaNaLista_ = k->key();
  } else if (ev->type() == QEvent::KeyRelease && !k->isAutoRepeat()) {
    // Forgotten before the handler runs: a message it shows is closed by a
    // key of its own.
    const bool pressionadaAqui = std::exchange(teclaNaLista_, 0) == k->key();
    if (pressionadaAqui && lista_->isEnabled() && (todasAsTeclas_ || teclaDeMovimento(k->key()))) {
      const QModelIndex i = lista_->currentIndex();
      if (i.isValid() && lista_->selectionModel() && !lista_->selectionModel()->isRowSelected(i.row(), i.parent())) {
        lista_->setCurrentIndex(i);
      }
      if (aoSoltar_) aoSoltar_();
    }
  }
  return QObject::eventFilter(alvo, ev);
}

namespace {

// What QHeaderView::sectionSizeHint answers for a caption of a plain
// horizontal header depends on: the header's style, its font (made bold),
// the screen's resolution, the sort mark, its section bounds and the text.
struct TituloMedido {
  QFont fonte;
  int dpi = 0;
  bool marca = false;
  int minimo = 0;
  int maximo = 0;
  QString texto;
  bool operator==(const TituloMedido&) const = default;
};
size_t qHash(const TituloMedido& t, size_t semente = 0) {
  return qHashMulti(semente, t.fonte, t.dpi, t.marca, t.minimo, t.maximo, t.texto);
}

// QHeaderView::sectionSizeHint of a caption, kept per style for the
// session: the style lays the caption's text out anew on every call (some
// 60,000 instructions a column), and a screen's lists show the same captions
// each time it opens. A header the rule cannot vouch for (a class of its
// own, a style sheet, a model giving the caption a size, font or picture)
// is asked as before.
int larguraDoTitulo(QHeaderView* h, int i) {
  static QPointer<QStyle> estiloDasLarguras;
  static QHash<TituloMedido, int> larguras;
  const QAbstractItemModel* m = h->model();
  const Qt::Orientation o = h->orientation();
  if (m == nullptr || o != Qt::Horizontal || typeid(*h) != typeid(QHeaderView) ||
      h->testAttribute(Qt::WA_StyleSheet) || m->headerData(i, o, Qt::SizeHintRole).isValid() ||
      m->headerData(i, o, Qt::FontRole).isValid() || m->headerData(i, o, Qt::DecorationRole).isValid()) {
    return h->sectionSizeHint(i);
  }
  // What the measure does first: the header polished, its font then its own.
  h->ensurePolished();
  QStyle* estilo = h->style();
  if (estilo->inherits("QStyleSheetStyle")) return h->sectionSizeHint(i);
  if (estiloDasLarguras != estilo) {
    larguras.clear();
    estiloDasLarguras = estilo;
  }
  TituloMedido chave{h->font(), qt_defaultDpiY(), h->isSortIndicatorShown(), h->minimumSectionSize(),
                     h->maximumSectionSize(), m->headerData(i, o, Qt::DisplayRole).toString()};
  chave.fonte.setBold(true);
  auto it = larguras.constFind(chave);
  if (it == larguras.cend()) it = larguras.insert(chave, h->sectionSizeHint(i));
  return *it;
}

}  // namespace

void cabecalhosInteiros(QTreeView* lista) {
  QHeaderView* h = lista->header();
  for (int i = 0; i < h->count(); ++i) {
    const int largura = h->sectionSize(i);
    if (largura == 0 || h->isSectionHidden(i)) continue;
    const int precisa = larguraDoTitulo(h, i);
    if (largura < precisa) h->resizeSection(i, precisa);
  }
}

void posicionarTwips(QWidget* w, int esquerda, int topo, int largura, int altura) {
  w->setGeometry(retanguloTwips(esquerda, topo, largura, altura));
}

FiltroTeclado::FiltroTeclado(QWidget* tela, Opcoes opcoes)
    : QObject(tela), tela_(tela), opcoes_(opcoes) {}

FiltroTeclado* FiltroTeclado::instalar(QWidget* tela, Opcoes opcoes) {
  auto* f = new FiltroTeclado(tela, opcoes);
  qApp->installEventFilter(f);
  return f;
}

bool FiltroTeclado::eventFilter(QObject* alvo, QEvent* ev) {
  if (ev->type() != QEvent::KeyPress) return false;
  auto* w = qobject_cast<QWidget*>(alvo);
  if (!w || !tela_->isVisible()) return false;
  if (w != tela_ && !tela_->isAncestorOf(w)) return false;
  // A key a control did not use travels up to its parents: act on it only
  // where it was typed, the window's focus widget.
  QWidget* foco = w->window()->focusWidget();
  if (foco && w != foco) return false;
  auto* k = static_cast<QKeyEvent*>(ev);
  // Screens that see keys only when they hold the focus themselves.
  if (opcoes_.soQuandoTelaTemFoco && w != tela_) return false;
  // A key in a window of its own (a message box) belongs to that window.
  if (w->window() != tela_->window()) return false;

  // The apostrophe key of the Brazilian keyboard gives ' and, with Shift, ".
  if (opcoes_.bloqueiaApostrofo && (k->text() == QStringLiteral("'") || k->text() == QStringLiteral("\""))) return true;

  if (opcoes_.teclaDaTela && opcoes_.teclaDaTela(k->key())) return true;
  // Enter and Esc act whatever the Shift state, and the keypad's Enter is
  // Enter: numbers are typed on the keypad. Ctrl and Alt combinations are
  // left to the controls.
  const bool semCtrlAlt = (k->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier;
  if (opcoes_.escFecha && k->key() == Qt::Key_Escape && semCtrlAlt) {
    // A screen inside the main window closes with its sub-window, as its close box does.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(tela_->parentWidget())) sub->close();
    else tela_->close();
    return true;
  }
  // The next (or previous) control of the tab order that can take the focus.
  const auto seguir = [this, w](bool adiante) {
    for (QWidget* n = adiante ? w->nextInFocusChain() : w->previousInFocusChain(); n && n != w;
         n = adiante ? n->nextInFocusChain() : n->previousInFocusChain()) {
      if ((n->focusPolicy() & Qt::TabFocus) && n->isEnabled() && n->isVisible() && tela_->isAncestorOf(n) &&
          !n->focusProxy()) {
        n->setFocus(adiante ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        break;
      }
    }
  };
  const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
  // A several-line box (a note, a follow-up) is left with Enter and Tab like
  // any box; its line break is Ctrl+Enter, as its caption says, and it holds
  // no tab character.
  auto* plano = qobject_cast<QPlainTextEdit*>(w);
  auto* rico = qobject_cast<QTextEdit*>(w);
  if (plano || rico) {
    const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
    if (enter && mods == Qt::ControlModifier) {
      if (plano && !plano->isReadOnly()) plano->insertPlainText(QStringLiteral("\n"));
      if (rico && !rico->isReadOnly()) rico->insertPlainText(QStringLiteral("\n"));
      return true;
    }
    if (k->key() == Qt::Key_Tab && mods == Qt::NoModifier) {
      seguir(true);
      return true;
    }
    if (k->key() == Qt::Key_Backtab) {
      seguir(false);
      return true;
    }
  }
  if (opcoes_.enterAvanca && enter && semCtrlAlt) {
    // Enter on a button presses it.
    if (auto* botao = qobject_cast<QAbstractButton*>(w)) {
      if (!botao->isCheckable()) respostaDaTela(botao->window());
      botao->click();
      return true;
    }
    seguir(true);
    return true;
  }
  return false;
}

}  // namespace ord
