#include "screen_kit/delegado_lista.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHashFunctions>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTextLayout>

namespace ord {

namespace {

// Layouts kept at most: a list shows a few hundred cells at once.
constexpr size_t kProntosMaximo = 4096;

// One line of text as the style's item text is laid out: no wrapping, the
// line as wide as the cell's text, from the top. Answers the first line. The
// shaped glyphs are kept with the layout (it drops them at the end of the
// layout otherwise, and shapes the text again to draw it).
QTextLine dispor(QTextLayout& layout, int largura) {
  layout.setCacheEnabled(true);
  layout.beginLayout();
  QTextLine primeira;
  qreal altura = 0;
  for (;;) {
    QTextLine linha = layout.createLine();
    if (!linha.isValid()) break;
    linha.setLineWidth(largura);
    linha.setPosition(QPointF(0, altura));
    altura += linha.height();
    if (!primeira.isValid()) primeira = linha;
  }
  layout.endLayout();
  return primeira;
}

// A cell the delegate draws itself: what the style would draw with a line
// of text only.
bool simples(const QStyleOptionViewItem& o) {
  using F = QStyleOptionViewItem;
  if (o.features & (F::HasCheckIndicator | F::HasDecoration | F::WrapText)) return false;
  if (o.state & (QStyle::State_HasFocus | QStyle::State_Editing)) return false;
  if (o.direction != Qt::LeftToRight || !o.showDecorationSelected || o.decorationPosition != F::Left) return false;
  // Line breaks, control characters and the marks of length variants go the
  // style's way.
  for (const QChar c : o.text) {
    const char16_t u = c.unicode();
    if (u < 0x20 || u == 0x9c || u == 0x2028 || u == 0x2029) return false;
  }
  return true;
}

}  // namespace

DelegadoLista::DelegadoLista(QObject* parent) : QStyledItemDelegate(parent) {}
DelegadoLista::~DelegadoLista() = default;

size_t DelegadoLista::Hash::operator()(const Chave& k) const noexcept {
  return qHashMulti(0, k.texto, k.largura, k.altura, k.alinhamento, k.corte);
}

bool DelegadoLista::estiloConhecido(const QStyle* estilo) {
  return estilo && estilo->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0 &&
         !estilo->inherits("QStyleSheetStyle");
}

const DelegadoLista::Pronto& DelegadoLista::pronto(const QStyleOptionViewItem& o, const QRect& area) const {
  if (!(o.font == fonte_)) {
    prontos_.clear();
    fonte_ = o.font;
  }
  Chave chave{o.text, area.width(), area.height(), static_cast<int>(o.displayAlignment),
              static_cast<int>(o.textElideMode)};
  if (const auto it = prontos_.find(chave); it != prontos_.end()) return it->second;
  if (prontos_.size() >= kProntosMaximo) prontos_.clear();

  // As the style does: the whole text laid out and placed in the cell by its
  // alignment; when it is wider than the cell, the text cut short laid out again.
  QTextOption opcao;
  opcao.setWrapMode(QTextOption::ManualWrap);
  opcao.setTextDirection(o.direction);
  opcao.setAlignment(QStyle::visualAlignment(o.direction, o.displayAlignment));
  auto layout = std::make_unique<QTextLayout>(o.text, o.font);
  layout->setTextOption(opcao);
  const QTextLine linha = dispor(*layout, area.width());
  const QRect caixa = QStyle::alignedRect(Qt::LayoutDirectionAuto, o.displayAlignment,
                                          layout->boundingRect().size().toSize(), area);
  Pronto p;
  p.topo = caixa.top() - area.top();
  if (linha.isValid() && linha.naturalTextWidth() > area.width()) {
    layout = std::make_unique<QTextLayout>(QFontMetrics(o.font).elidedText(o.text, o.textElideMode, area.width()),
                                           o.font);
    layout->setTextOption(opcao);
    dispor(*layout, area.width());
  }
  p.layout = std::move(layout);
  return prontos_.emplace(std::move(chave), std::move(p)).first->second;
}

void DelegadoLista::paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const {
  QStyleOptionViewItem o = opcao;
  initStyleOption(&o, indice);
  const QWidget* w = o.widget;
  QStyle* estilo = w ? w->style() : QApplication::style();
  if (!simples(o) || !estiloConhecido(estilo)) {
    estilo->drawControl(QStyle::CE_ItemViewItem, &o, pintor, w);
    return;
  }
  pintor->save();
  pintor->setClipRect(o.rect);
  estilo->drawPrimitive(QStyle::PE_PanelItemViewItem, &o, pintor, w);
  if (!o.text.isEmpty()) {
    QPalette::ColorGroup grupo = o.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (grupo == QPalette::Normal && !(o.state & QStyle::State_Active)) grupo = QPalette::Inactive;
    pintor->setPen(o.palette.color(grupo, o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    const int margem = estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
    const QRect area = o.rect.adjusted(margem, 0, -margem, 0);
    const Pronto& p = pronto(o, area);
    p.layout->draw(pintor, QPointF(area.x(), area.y() + p.topo));
  }
  pintor->restore();
}

// ---------------------------------------------------------------- the scroll bar

namespace {

// The bar's own option, as its paint makes it (initStyleOption is protected).
struct OpcaoDaBarra : QScrollBar {
  static void ler(const QScrollBar* barra, QStyleOptionSlider* o) { (barra->*(&OpcaoDaBarra::initStyleOption))(o); }
};

bool mesmaBarra(const QStyleOptionSlider& a, const QStyleOptionSlider& b) {
  return a.rect.size() == b.rect.size() && a.state == b.state && a.direction == b.direction &&
         a.orientation == b.orientation && a.minimum == b.minimum && a.maximum == b.maximum &&
         a.sliderPosition == b.sliderPosition && a.sliderValue == b.sliderValue && a.singleStep == b.singleStep &&
         a.pageStep == b.pageStep && a.upsideDown == b.upsideDown && a.subControls == b.subControls &&
         a.activeSubControls == b.activeSubControls;
}

}  // namespace

BarraGuardada::BarraGuardada(QScrollBar* barra) : QObject(barra) {}

void BarraGuardada::guardar(QScrollBar* barra) {
  if (barra) barra->installEventFilter(new BarraGuardada(barra));
}

bool BarraGuardada::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() != QEvent::Paint) return false;
  auto* barra = static_cast<QScrollBar*>(objeto);
  QStyle* estilo = barra->style();
  // What the bar's paint hands the style when nothing is hovered or pressed;
  // a bar hovered or pressed shows that, and paints itself.
  QStyleOptionSlider o;
  OpcaoDaBarra::ler(barra, &o);
  o.subControls = QStyle::SC_All;
  o.activeSubControls = QStyle::SC_None;
  if (barra->underMouse() || barra->isSliderDown() || QGuiApplication::mouseButtons() != Qt::NoButton ||
      !DelegadoLista::estiloConhecido(estilo) || estilo->styleHint(QStyle::SH_ScrollBar_Transient, &o, barra)) {
    return false;
  }
  const qreal escala = barra->devicePixelRatioF();
  if (imagem_.isNull() || estilo != estilo_ || escala != escala_ || o.palette.cacheKey() != paleta_ ||
      !mesmaBarra(o, opcao_)) {
    imagem_ = QPixmap(o.rect.size() * escala);
    imagem_.setDevicePixelRatio(escala);
    imagem_.fill(Qt::transparent);
    QPainter p(&imagem_);
    estilo->drawComplexControl(QStyle::CC_ScrollBar, &o, &p, barra);
    opcao_ = o;
    estilo_ = estilo;
    paleta_ = o.palette.cacheKey();
    escala_ = escala;
  }
  QPainter p(barra);
  p.drawPixmap(0, 0, imagem_);
  return true;
}

}  // namespace ord

