// Every registered screen, opened by name with the program's font (and the
// login and the search dialogs, opened otherwise), shows its captions whole:
// a label's or a button's text fits its rectangle and no sibling control
// lies over it, a frame's caption fits its frame, every visible list column
// is at least as wide as its header, every control lies inside the frame or
// window that holds it, and a combo box's open list shows its longest entry
// whole. A screen registered later is held to the same. A list with a row of
// short values shows every cell whole, on both engines (a value one engine
// reads back longer than the other is cut there).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>
#include <QTabWidget>
#include <QTextDocument>
#include <QTime>
#include <QtMath>

#include <vector>

#include "shell/form_login.h"
#include "foundation/mdl_globais.h"
#include "lookups/form_entidade_pesquisa.h"
#include "lookups/form_itens_pesquisa.h"
#include "lookups/pesquisa.h"
#include "platform/telas.h"
#include "screen_kit/controle_cadastro.h"
#include "shell/apoio_telas.h"
#include "shell/registro_telas.h"
#include "support/banco_teste.h"
#include "support/prompt_roteiro.h"

namespace test_layout_telas {

namespace {

namespace G = MDL_GLOBAIS;

QString nome(const QWidget* w) {
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Whether the control is shown when its parent is: controls hidden for good
// (and the pages of a tab other than the current one, which the tab shows)
// are measured only when they are not hidden themselves.
bool mostrado(const QWidget* w) { return !w->isHidden(); }

// Where the text of a label or a button is drawn, in its parent's coordinates.
QRect areaDoTexto(const QWidget* w, const QRect& dentro, Qt::Alignment alinhamento, const QSize& texto) {
  return QStyle::alignedRect(w->layoutDirection(), alinhamento, texto, dentro).translated(w->pos());
}

// A container drawn behind a text is its background, not a cover.
bool ehFundo(const QWidget* w) {
  const QMetaObject* m = w->metaObject();
  return m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject || qobject_cast<const QGroupBox*>(w) ||
         qobject_cast<const QTabWidget*>(w);
}

// A sibling lies over a text when it is drawn in the text's place: a sibling
// drawn after it, or a control (not a container) behind it.
void conferirIrmaos(const QWidget* w, const QRect& texto, QStringList& falhas) {
  const QWidget* pai = w->parentWidget();
  if (!pai) return;
  bool depois = false;
  for (QObject* o : pai->children()) {
    if (o == w) {
      depois = true;
      continue;
    }
    auto* irmao = qobject_cast<QWidget*>(o);
    if (!irmao || !mostrado(irmao) || irmao->isWindow()) continue;
    if (!depois && ehFundo(irmao)) continue;
    // An opaque frame opened over the whole of a control (an edit frame
    // laid over the list and its filters) hides it for the while: that is
    // the screen in another state, not a caption cut or half covered.
    if (irmao->autoFillBackground() && irmao->geometry().contains(w->geometry())) continue;
    if (irmao->geometry().intersects(texto)) {
      falhas << QStringLiteral("%1: \"%2\" coberto por %3").arg(nome(w), w->property("text").toString(), nome(irmao));
    }
  }
}

void conferirTexto(const QWidget* w, const QString& texto, const QSize& tamanho, const QRect& dentro,
                   Qt::Alignment alinhamento, QStringList& falhas) {
  if (tamanho.width() > dentro.width() || tamanho.height() > dentro.height()) {
    falhas << QStringLiteral("%1: \"%2\" precisa de %3x%4, tem %5x%6")
                  .arg(nome(w), texto)
                  .arg(tamanho.width())
                  .arg(tamanho.height())
                  .arg(dentro.width())
                  .arg(dentro.height());
  }
  const QRect area = areaDoTexto(w, dentro, alinhamento, tamanho.boundedTo(dentro.size()));
  // Out of its parent's rectangle the text is cut by the parent.
  if (w->parentWidget() && !w->parentWidget()->rect().contains(area)) {
    falhas << QStringLiteral("%1: \"%2\" sai de %3").arg(nome(w), texto, nome(w->parentWidget()));
  }
  conferirIrmaos(w, area, falhas);
}

void conferirTexto(const QWidget* w, const QString& texto, const QRect& dentro, Qt::Alignment alinhamento,
                   QStringList& falhas) {
  const QFontMetrics fm(w->font());
  conferirTexto(w, texto, QSize(fm.horizontalAdvance(texto), fm.height()), dentro, alinhamento, falhas);
}

void conferirRotulo(const QLabel* l, QStringList& falhas) {
  if (l->text().isEmpty() || !l->pixmap().isNull()) return;
  if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()))) {
    QTextDocument doc;
    doc.setDefaultFont(l->font());
    doc.setDocumentMargin(0);
    doc.setHtml(l->text());
    const QSize tamanho(qCeil(doc.idealWidth()), qCeil(doc.size().height()));
    conferirTexto(l, doc.toPlainText(), tamanho, l->contentsRect(), l->alignment(), falhas);
    return;
  }
  const QString texto = QString(l->text()).remove(QLatin1Char('&'));
  if (l->wordWrap()) {
    const QRect necessario = QFontMetrics(l->font()).boundingRect(l->contentsRect(), Qt::TextWordWrap, texto);
    if (necessario.height() > l->contentsRect().height() || necessario.width() > l->contentsRect().width()) {
      falhas << QStringLiteral("%1: \"%2\" não cabe em %3 linhas").arg(nome(l), texto).arg(l->height());
    }
    conferirIrmaos(l, l->geometry(), falhas);
    return;
  }
  QRect dentro = l->contentsRect();
  dentro.adjust(l->margin(), l->margin(), -l->margin(), -l->margin());
  conferirTexto(l, texto, dentro, l->alignment(), falhas);
}

void conferirBotao(QAbstractButton* b, QStringList& falhas) {
  const QString texto = b->text().remove(QLatin1Char('&'));
  if (texto.isEmpty()) return;
  QStyleOptionButton opt;
  opt.initFrom(b);
  opt.text = texto;
  QRect dentro;
  Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
  if (qobject_cast<QCheckBox*>(b)) {
    dentro = b->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, b);
  } else if (qobject_cast<QRadioButton*>(b)) {
    dentro = b->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, b);
  } else {
    dentro = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
    if (!b->icon().isNull()) dentro.setLeft(dentro.left() + b->iconSize().width() + 4);
    alinhamento = Qt::AlignCenter;
  }
  conferirTexto(b, texto, dentro, alinhamento, falhas);
}

void conferirMoldura(const QGroupBox* g, QStringList& falhas) {
  if (g->title().isEmpty()) return;
  const int necessario = QFontMetrics(g->font()).horizontalAdvance(QString(g->title()).remove(QLatin1Char('&')));
  // The caption is drawn inside the frame's border, with a margin at each side.
  if (necessario + 16 > g->width()) {
    falhas << QStringLiteral("%1: \"%2\" precisa de %3, tem %4").arg(nome(g), g->title()).arg(necessario + 16).arg(g->width());
  }
}

// The captions come from the header's model: a list's model, or the items
// of a list drawn as a widget of items (its .ui).
void conferirCabecalhos(const QTreeView* lista, QStringList& falhas) {
  const QHeaderView* h = lista->header();
  const QAbstractItemModel* m = h->model();
  if (h->isHidden() || !m) return;
  for (int i = 0; i < h->count(); ++i) {
    const QString titulo = m->headerData(i, Qt::Horizontal).toString();
    if (h->isSectionHidden(i) || h->sectionSize(i) == 0 || titulo.isEmpty()) continue;
    QStyleOptionHeader opt;
    opt.initFrom(h);
    opt.text = titulo;
    opt.section = i;
    opt.fontMetrics = QFontMetrics(h->font());
    const int necessario = h->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), h).width();
    if (necessario > h->sectionSize(i)) {
      falhas << QStringLiteral("%1: coluna \"%2\" precisa de %3, tem %4")
                    .arg(nome(lista), titulo)
                    .arg(necessario)
                    .arg(h->sectionSize(i));
    }
  }
}

// Every listed cell shows its text whole (for values of a fixed form: a
// free text, a bank's long name, may pass its column): the column is as wide as the text
// with the margins the view draws at each side of a cell.
void conferirCelulas(const QTreeView* lista, QStringList& falhas) {
  const QAbstractItemModel* m = lista->model();
  const QHeaderView* h = lista->header();
  if (!m) return;
  const int margem = 2 * (lista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lista) + 1);
  for (int c = 0; c < h->count(); ++c) {
    if (h->isSectionHidden(c) || h->sectionSize(c) == 0) continue;
    for (int i = 0; i < m->rowCount(); ++i) {
      const QModelIndex celula = m->index(i, c);
      const QString texto = celula.data().toString();
      if (texto.isEmpty()) continue;
      const QVariant fonte = celula.data(Qt::FontRole);
      const QFontMetrics fm(fonte.isValid() ? fonte.value<QFont>() : lista->font());
      int necessario = fm.horizontalAdvance(texto) + margem;
      if (celula.data(Qt::CheckStateRole).isValid()) {
        necessario += lista->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, lista) + margem;
      }
      if (necessario > h->sectionSize(c)) {
        falhas << QStringLiteral("%1: célula \"%2\" cortada na coluna \"%3\" (precisa de %4, tem %5)")
                      .arg(nome(lista), texto, m->headerData(c, Qt::Horizontal).toString())
                      .arg(necessario)
                      .arg(h->sectionSize(c));
      }
    }
  }
}

// A control of the screen (not a part Qt makes inside a composite control)
// lies wholly inside the frame, page or window that holds it: what passes its
// edge is cut there. The contents of a scrolled area may pass it.
void conferirDentroDoPai(const QWidget* w, QStringList& falhas) {
  const QWidget* pai = w->parentWidget();
  if (!pai || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) return;
  if (const auto* rolagem = qobject_cast<const QAbstractScrollArea*>(pai->parentWidget());
      rolagem && rolagem->viewport() == pai) {
    return;
  }
  if (!pai->rect().contains(w->geometry())) {
    const QRect g = w->geometry();
    falhas << QStringLiteral("%1 (%2,%3 %4x%5) sai de %6 (%7x%8)")
                  .arg(nome(w))
                  .arg(g.x())
                  .arg(g.y())
                  .arg(g.width())
                  .arg(g.height())
                  .arg(nome(pai))
                  .arg(pai->width())
                  .arg(pai->height());
  }
}

// The open list of a combo box shows every entry whole: its items are as wide
// as the widest text with the margin the list keeps at each side.
void conferirListaDaCombo(QComboBox* cbo, QStringList& falhas) {
  if (cbo->count() == 0) return;
  cbo->showPopup();
  QApplication::processEvents();
  const QAbstractItemView* lista = cbo->view();
  const QFontMetrics fm(lista->font());
  const int margem = lista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lista) + 1;
  int maior = 0;
  QString texto;
  for (int i = 0; i < cbo->count(); ++i) {
    const int l = fm.horizontalAdvance(cbo->itemText(i));
    if (l > maior) {
      maior = l;
      texto = cbo->itemText(i);
    }
  }
  const int tem = lista->viewport()->width();
  cbo->hidePopup();
  QApplication::processEvents();
  if (maior + 2 * margem > tem) {
    falhas << QStringLiteral("%1: lista aberta com %2, \"%3\" precisa de %4").arg(nome(cbo)).arg(tem).arg(texto).arg(maior + 2 * margem);
  }
}

// The nearest tab that holds the control inside the screen, if any.
QTabWidget* abaEmVolta(QWidget* w, QWidget* tela) {
  for (QWidget* p = w->parentWidget(); p && p != tela; p = p->parentWidget()) {
    if (auto* abas = qobject_cast<QTabWidget*>(p)) return abas;
  }
  return nullptr;
}

// Each page of a tab is sized the first time it is shown, and so are the
// pages of the tabs it holds: a tab inside a frame the screen opens later
// (an item's frame on the second page) is shown with its frame for the while,
// so its pages are measured at the size the user sees them.
void mostrarPaginas(QTabWidget* abas, QWidget* ate) {
  std::vector<QWidget*> ocultos;
  for (QWidget* w = abas; w && w != ate; w = w->parentWidget()) {
    if (w->isHidden()) ocultos.push_back(w);
  }
  for (auto it = ocultos.rbegin(); it != ocultos.rend(); ++it) (*it)->show();
  const int atual = abas->currentIndex();
  for (int i = 0; i < abas->count(); ++i) {
    abas->setCurrentIndex(i);
    QApplication::processEvents();
    QWidget* pagina = abas->widget(i);
    for (QTabWidget* dentro : pagina->findChildren<QTabWidget*>()) {
      if (abaEmVolta(dentro, pagina) == nullptr) mostrarPaginas(dentro, pagina);
    }
  }
  abas->setCurrentIndex(atual);
  for (QWidget* w : ocultos) w->hide();
}

QStringList conferirTela(QWidget* tela) {
  // The frames and pages a screen opens later (edit and search frames, a
  // second list) are shown, so what they hold is laid out and measured as
  // the user sees it.
  for (QWidget* w : tela->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const bool recipiente = (qobject_cast<QFrame*>(w) && !qobject_cast<QLabel*>(w)) || qobject_cast<QGroupBox*>(w) ||
                            w->metaObject() == &QWidget::staticMetaObject;
    if (w->isHidden() && recipiente) w->show();
  }
  QApplication::processEvents();
  for (QTabWidget* abas : tela->findChildren<QTabWidget*>()) {
    if (!abaEmVolta(abas, tela)) mostrarPaginas(abas, tela);
  }
  QStringList falhas;
  for (QWidget* w : tela->findChildren<QWidget*>()) {
    if (!mostrado(w) || w->isWindow()) continue;
    conferirDentroDoPai(w, falhas);
    if (auto* l = qobject_cast<QLabel*>(w)) {
      conferirRotulo(l, falhas);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      conferirBotao(b, falhas);
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      conferirMoldura(g, falhas);
    } else if (auto* t = qobject_cast<QTreeView*>(w)) {
      conferirCabecalhos(t, falhas);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
      conferirListaDaCombo(c, falhas);
    }
  }
  return falhas;
}

class LayoutTelas : public ::testing::Test {
 protected:
  void SetUp() override {
    G::DATA_SISTEMA = QDate(2024, 3, 5);
    G::USUARIO_LOGADO = QStringLiteral("ana");
    G::ID_EMPRESA_LOGADA = 0;
    teste::registrarTodasAsTelas();
  }
  void TearDown() override {
    // Closed, every screen opened here would live on and still answer the
    // activations of the tests that follow, reading a database they never opened.
    for (const QString& n : ord::Telas::nomes()) {
      if (QWidget* tela = ord::Telas::instancia(n)) delete tela->window();
    }
    ord::Telas::esquecerInstancias();
  }

  teste::BancoTeste banco{ord::Motor::SQLite};
  teste::PromptRoteiro prompts;
};

TEST_F(LayoutTelas, TodaTelaMostraSeusTextosInteiros) {
  const QStringList nomes = ord::Telas::nomes();
  ASSERT_FALSE(nomes.isEmpty());
  for (const QString& n : nomes) {
    QWidget* tela = ord::Telas::abrir(n);
    ASSERT_TRUE(tela) << n.toStdString();
    const QStringList falhas = conferirTela(tela);

    EXPECT_TRUE(falhas.isEmpty()) << n.toStdString() << ":\n  " << falhas.join(QStringLiteral("\n  ")).toStdString();
    if (QWidget* janela = tela->window()) janela->close();
  }
  // The windows opened otherwise than by name: the login and the search dialogs.
  Form_LOGIN login;
  const std::vector<std::pair<const char*, QWidget*>> outras = {
      {"Form_LOGIN", &login},
      {"Form_ENTIDADE_PESQUISA", ord::Pesquisa::dialogoEntidade()},
      {"Form_ITENS_PESQUISA", ord::Pesquisa::dialogoItem()}};
  for (const auto& [n, tela] : outras) {
    tela->show();
    const QStringList falhas = conferirTela(tela);
    EXPECT_TRUE(falhas.isEmpty()) << n << ":\n  " << falhas.join(QStringLiteral("\n  ")).toStdString();
    tela->hide();
  }
  ord::Pesquisa::descartarDialogos();
}

// A box takes no more than its column holds, so nothing typed is cut or
// refused when it is saved.
TEST_F(LayoutTelas, CaixaDeCadastroNaoPassaDoTamanhoDaColuna) {
  static const QRegularExpression reVarchar(QStringLiteral(R"(VARCHAR\((\d+)\))"),
                                            QRegularExpression::CaseInsensitiveOption);
  int conferidas = 0;
  for (const QString& n : ord::Telas::nomes()) {
    QWidget* tela = ord::Telas::abrir(n);
    ASSERT_TRUE(tela) << n.toStdString();
    // Every register component of the screen (a document screen has one per table).
    for (const ord::ControleCadastro* cadastro : tela->findChildren<ord::ControleCadastro*>()) {
      const auto& d = cadastro->descricao();
      QHash<QString, int> tamanho;
      for (const ord::Linha& c : banco.banco().consultar(QStringLiteral("PRAGMA table_info(%1)").arg(d.tabela.nome))) {
        const auto m = reVarchar.match(c.texto(QStringLiteral("type")));
        if (m.hasMatch()) tamanho.insert(c.texto(QStringLiteral("name")).toUpper(), m.captured(1).toInt());
      }
      for (const auto& campo : d.campos) {
        if (!tamanho.contains(campo.coluna().toUpper())) continue;
        QLineEdit* caixa = qobject_cast<QLineEdit*>(campo.controle);
        if (auto* cbo = qobject_cast<QComboBox*>(campo.controle)) caixa = cbo->lineEdit();
        if (!caixa) continue;
        ++conferidas;
        EXPECT_LE(caixa->maxLength(), tamanho.value(campo.coluna().toUpper()))
            << n.toStdString() << ": " << campo.controle->objectName().toStdString() << " -> "
            << campo.coluna().toStdString();
      }
    }
    if (QWidget* janela = tela->window()) janela->close();
  }
  EXPECT_GT(conferidas, 10);
}

// A list with a row written as the program writes it, on each engine: every
// cell whole (the requisition's time read back with a ".000" was cut on
// PostgreSQL).
class LayoutComDados : public teste::TelasRegistradas {};

TEST_P(LayoutComDados, CelulasDasListasInteirasNosDoisMotores) {
  const qint64 un = db().inserir("UNIDADES", "ID_Unidade", {{"Unidade", "PC"}});
  const qint64 item = db().inserir("ITEM", "ID_ITEM", {{"DESCRI_EXT_ITEM", "PARAFUSO M8"}, {"ID_Unidade", un}});
  db().inserir("COMPRAS_REQUISICAO", "ID_REQUISICAO",
               {{"ID_EMPRESA", G::ID_EMPRESA_LOGADA},
                {"ID_ITEM", item},
                {"QUANTIDADE", 2},
                {"PRAZO_REQUISICAO", QDate(2024, 3, 20)},
                {"SOLICITANTE", QStringLiteral("ana")},
                {"APROVADA", 0},
                {"REPROVADA", 0},
                {"EXCLUIDO", 0},
                {"DATA_CADASTRO", G::DATA_SISTEMA},
                {"HORA_REQUISICAO", QTime(12, 54, 42, 317)},
                {"USUARIO_CADASTRO", QStringLiteral("ana")}});
  QWidget* tela = ord::Telas::abrir(QStringLiteral("form_Requisicao"));
  ASSERT_TRUE(tela);
  auto* lista = tela->findChild<QTreeView*>(QStringLiteral("ListV_ItensRequisicao"));
  ASSERT_TRUE(lista);
  ASSERT_EQ(lista->model()->rowCount(), 1);
  QStringList falhas;
  conferirCelulas(lista, falhas);
  EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QStringLiteral("\n  ")).toStdString();
  if (QWidget* janela = tela->window()) janela->close();
}

ORDANIX_NOS_DOIS_MOTORES(LayoutComDados);

}  // namespace

}  // namespace test_layout_telas
