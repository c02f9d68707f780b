// The screens' editable combo (screen_kit/caixa_combo.h) against Qt's own
// editable combo: made editable before or after its items, it answers,
// completes what is typed and opens its list as Qt's does.
#include <gtest/gtest.h>

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QTest>

#include "platform/completador_combo.h"
#include "screen_kit/caixa_combo.h"

namespace test_caixa_combo {

namespace {

struct Estado {
  QString classe, texto, linha, delegado;
  int indice = -1;
  Qt::FocusPolicy foco = Qt::NoFocus;
  bool moldura = true;
  QCompleter::CompletionMode modo = QCompleter::PopupCompletion;
  Qt::CaseSensitivity caixa = Qt::CaseSensitive;
  Qt::ScrollBarPolicy rolagem = Qt::ScrollBarAlwaysOn;
  int colunaCompletada = -1;
  bool modeloDaCaixa = false;
  QString digitado;

  bool operator==(const Estado&) const = default;
};

// Built as setupUi builds it: placed, made editable, then (or before) filled.
template <class Combo>
Estado estadoDe(bool itensAntes) {
  QWidget janela;
  janela.resize(400, 200);
  auto* c = new Combo(&janela);
  c->setGeometry(10, 10, 200, 24);
  const QStringList itens = {QStringLiteral("Santa Bárbara d'Oeste"), QStringLiteral("São Paulo"),
                             QStringLiteral("Sorocaba")};
  if (itensAntes) c->addItems(itens);
  c->setEditable(true);
  c->setInsertPolicy(QComboBox::NoInsert);
  if (!itensAntes) c->addItems(itens);
  janela.show();
  janela.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&janela));
  Estado e;
  e.classe = QString::fromLatin1(c->metaObject()->className());
  e.texto = c->currentText();
  e.linha = c->lineEdit()->text();
  e.indice = c->currentIndex();
  e.foco = c->focusPolicy();
  e.moldura = c->lineEdit()->hasFrame();
  c->showPopup();
  e.delegado = QString::fromLatin1(c->view()->itemDelegate()->metaObject()->className());
  e.rolagem = c->view()->verticalScrollBarPolicy();
  c->hidePopup();
  // Ours makes its completer when the box first takes the focus.
  c->setFocus();
  EXPECT_NE(c->completer(), nullptr);
  if (c->completer() == nullptr) return e;
  e.modo = c->completer()->completionMode();
  e.caixa = c->completer()->caseSensitivity();
  e.colunaCompletada = c->completer()->completionColumn();
  e.modeloDaCaixa = c->completer()->model() == c->model();
  c->lineEdit()->selectAll();
  QTest::keyClicks(c, QStringLiteral("sor"));  // completed inline, the letters typed kept as typed
  e.digitado = c->currentText();
  return e;
}

TEST(CaixaCombo, EditavelComoOComboDoQtComItensAntesOuDepois) {
  for (const bool antes : {false, true}) {
    SCOPED_TRACE(antes ? "items before" : "items after");
    const Estado qt = estadoDe<QComboBox>(antes);
    const Estado nosso = estadoDe<ord::controles::CaixaCombo>(antes);
    EXPECT_EQ(nosso, qt);
    EXPECT_EQ(nosso.classe, QStringLiteral("QComboBox"));
    EXPECT_EQ(nosso.texto, QStringLiteral("Santa Bárbara d'Oeste"));
    EXPECT_EQ(nosso.digitado, QStringLiteral("sorocaba"));
  }
}

// The completer waits for the box's first use: none while the screen is
// only built and filled; one adjustment asked meanwhile (the search boxes'
// popup) is there once the box is typed into, and one asked after it is
// made applies at once.
TEST(CaixaCombo, CompletadorFeitoNoPrimeiroUsoComOQueFoiPedidoAntes) {
  QWidget janela;
  auto* c = new ord::controles::CaixaCombo(&janela);
  c->setEditable(true);
  c->addItems({QStringLiteral("Curitiba"), QStringLiteral("Cuiabá")});
  EXPECT_EQ(c->completer(), nullptr);
  ord::ajustarCompletador(*c, [](QCompleter& k) { k.setCompletionMode(QCompleter::PopupCompletion); });
  EXPECT_EQ(c->completer(), nullptr);
  c->setEditText(QStringLiteral("Cui"));  // a text the screen writes is no use
  EXPECT_EQ(c->completer(), nullptr);
  QTest::keyClick(c, Qt::Key_End);  // a key the box gets is
  ASSERT_NE(c->completer(), nullptr);
  EXPECT_EQ(c->completer()->completionMode(), QCompleter::PopupCompletion);
  EXPECT_EQ(c->completer()->caseSensitivity(), Qt::CaseInsensitive);
  EXPECT_EQ(c->completer()->model(), c->model());
  ord::ajustarCompletador(*c, [](QCompleter& k) { k.setCaseSensitivity(Qt::CaseSensitive); });
  EXPECT_EQ(c->completer()->caseSensitivity(), Qt::CaseSensitive);
  // Each box has a completer of its own.
  auto* outra = new ord::controles::CaixaCombo(&janela);
  outra->setEditable(true);
  QTest::keyClick(outra, Qt::Key_End);
  ASSERT_NE(outra->completer(), nullptr);
  EXPECT_NE(outra->completer(), c->completer());
  EXPECT_EQ(outra->completer()->completionMode(), QCompleter::InlineCompletion);
}

}  // namespace

}  // namespace test_caixa_combo
