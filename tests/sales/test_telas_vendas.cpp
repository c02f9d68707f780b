// The sales screens as laid out: registered by name, every caption whole,
// and no control lying over another, with each frame open in turn.
#include <QAbstractButton>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>

#include "platform/telas.h"
#include "sales/form_formacao_preco.h"
#include "sales/form_pedidoimportar.h"
#include "sales/form_vales.h"
#include "sales/telas_sales.h"
#include "support/tela_teste.h"

namespace test_telas_vendas {

namespace {

// What does not show whole or lies over a sibling, one line each.
QStringList problemas(QWidget* tela, const QStringList& quadros) {
  QStringList r;
  // The main window is laid out for 1024 x 700: a sub-window with its frame fits in it.
  if (tela->width() > 1000 || tela->height() > 640) {
    r << QStringLiteral("tela maior que a janela principal: %1 x %2").arg(tela->width()).arg(tela->height());
  }
  for (QLabel* l : tela->findChildren<QLabel*>()) {
    if (l->text().isEmpty()) continue;
    const QRect area = l->contentsRect();
    const bool cabe = l->wordWrap() ? l->heightForWidth(area.width()) <= area.height()
                                    : l->fontMetrics().horizontalAdvance(l->text()) <= area.width();
    if (!cabe) r << QStringLiteral("legenda cortada: ") + l->objectName();
  }
  for (QAbstractButton* b : tela->findChildren<QAbstractButton*>()) {
    if (b->text().isEmpty()) continue;
    if (b->sizeHint().width() > b->width()) r << QStringLiteral("botão cortado: ") + b->objectName();
  }
  for (QGroupBox* g : tela->findChildren<QGroupBox*>()) {
    if (g->fontMetrics().horizontalAdvance(g->title()) + 16 > g->width()) r << QStringLiteral("título cortado: ") + g->objectName();
  }
  for (QTreeView* t : tela->findChildren<QTreeView*>()) {
    const QAbstractItemModel* m = t->header()->model();
    for (int c = 0; m && c < t->header()->count(); ++c) {
      if (t->isColumnHidden(c)) continue;
      const QString titulo = m->headerData(c, Qt::Horizontal).toString();
      const int precisa = t->header()->fontMetrics().horizontalAdvance(titulo) + 12;
      if (t->header()->sectionSize(c) < precisa) {
        r << QStringLiteral("coluna cortada: %1 \"%2\"").arg(t->objectName(), titulo);
      }
    }
  }
  // Each control inside its parent and beside its siblings; the frames are
  // meant to cover what lies under them.
  QList<QWidget*> pais = tela->findChildren<QWidget*>();
  pais << tela;
  for (QWidget* pai : pais) {
    QList<QWidget*> filhos;
    for (QObject* o : pai->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      // The screen's own controls (Qt's inner parts of a list have no name or a "qt_" one).
      if (!w || w->isHidden() || w->isWindow() || quadros.contains(w->objectName())) continue;
      if (w->objectName().isEmpty() || w->objectName().startsWith(QStringLiteral("qt_"))) continue;
      filhos << w;
    }
    for (QWidget* w : filhos) {
      if (!pai->rect().contains(w->geometry())) r << QStringLiteral("fora de %1: %2").arg(pai->objectName(), w->objectName());
    }
    for (int i = 0; i < filhos.size(); ++i) {
      for (int j = i + 1; j < filhos.size(); ++j) {
        if (filhos[i]->geometry().intersects(filhos[j]->geometry())) {
          r << QStringLiteral("sobrepostos: %1 e %2").arg(filhos[i]->objectName(), filhos[j]->objectName());
        }
      }
    }
  }
  r.removeDuplicates();
  return r;
}

class TelasVendas : public teste::TelaComBanco {};

TEST_P(TelasVendas, LegendasInteirasENadaSobreposto) {
  ord::registrarTelasSales();
  for (const char* nome : {"Form_VALES", "Form_Formacao_Preco", "Form_PedidoImportar"}) {
    EXPECT_TRUE(ord::Telas::registrada(QString::fromLatin1(nome))) << nome;
  }
  ord::Telas::esquecerRegistros();

  {
    Form_VALES t;
    t.Form_Load();
    const QStringList quadros = {"frame_AdicionarVales", "Frame_AdicionaItem"};
    EXPECT_EQ(problemas(&t, quadros), QStringList());
    t.findChild<QWidget*>("frame_AdicionarVales")->show();
    t.findChild<QWidget*>("Frame_AdicionaItem")->show();
    EXPECT_EQ(problemas(&t, quadros), QStringList()) << "frames open";
  }
  {
    Form_Formacao_Preco t;
    const QStringList quadros = {"Frame_ItemList", "frame_Precos", "frame_AdicionandoLista"};
    t.findChild<QWidget*>("frame_Precos")->show();
    t.findChild<QWidget*>("frame_AdicionandoLista")->show();
    EXPECT_EQ(problemas(&t, quadros), QStringList());
  }
  {
    Form_PedidoImportar t;
    EXPECT_EQ(problemas(&t, {}), QStringList());
  }
}

ORDANIX_NOS_DOIS_MOTORES(TelasVendas);

}  // namespace

}  // namespace test_telas_vendas
