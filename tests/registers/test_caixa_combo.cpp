// The screens' editable combo (screen_kit/caixa_combo.h) against Qt's own
// editable combo: made editable before or after its items, it answers,
// completes what is typed and opens its list as Qt's does.
#include <gtest/gtest.h>

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QTest>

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
  e.modo = c->completer()->completionMode();
  e.caixa = c->completer()->caseSensitivity();
  c->showPopup();
  e.delegado = QString::fromLatin1(c->view()->itemDelegate()->metaObject()->className());
  e.rolagem = c->view()->verticalScrollBarPolicy();
  c->hidePopup();
  c->setFocus();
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

}  // namespace

}  // namespace test_caixa_combo
