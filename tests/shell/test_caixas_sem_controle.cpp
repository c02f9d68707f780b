// No text box of any screen holds a control character: what a user pastes,
// an input method commits or the screen writes reaches the box without them,
// a several-line box keeping only its line breaks. The boxes are found from
// the screens, every registered one.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

#include <functional>
#include <iterator>
#include <vector>

#include "platform/tela.h"
#include "shell/apoio_telas.h"

namespace test_caixas_sem_controle {

namespace {

constexpr char16_t kBruto[] = u"a\0b\tc\x01" u"d\x1f\x7f\r\ne";
const QString kColado = QString::fromUtf16(kBruto, std::size(kBruto) - 1);
const QString kLinhaLimpa = QStringLiteral("abcde");
const QString kVariasLinhasLimpo = QStringLiteral("abcd\ne");

bool somenteLeitura(QWidget* caixa) {
  if (auto* l = qobject_cast<QLineEdit*>(caixa)) return l->isReadOnly();
  if (auto* p = qobject_cast<QPlainTextEdit*>(caixa)) return p->isReadOnly();
  if (auto* t = qobject_cast<QTextEdit*>(caixa)) return t->isReadOnly();
  return false;
}

void definirSomenteLeitura(QWidget* caixa, bool sim) {
  if (auto* l = qobject_cast<QLineEdit*>(caixa)) l->setReadOnly(sim);
  else if (auto* p = qobject_cast<QPlainTextEdit*>(caixa)) p->setReadOnly(sim);
  else if (auto* t = qobject_cast<QTextEdit*>(caixa)) t->setReadOnly(sim);
}

// The box made open to typing for the while (its frame enabled, itself
// editable), as the screen leaves it when the user may type there.
class Aberta {
 public:
  explicit Aberta(QWidget* caixa) : caixa_(caixa), somenteLeitura_(somenteLeitura(caixa)) {
    for (QWidget* w = caixa; w; w = w->parentWidget()) {
      if (w->testAttribute(Qt::WA_ForceDisabled)) {
        desligados_.push_back(w);
        w->setEnabled(true);
      }
    }
    definirSomenteLeitura(caixa, false);
  }
  ~Aberta() {
    definirSomenteLeitura(caixa_, somenteLeitura_);
    for (QWidget* w : desligados_) w->setEnabled(false);
  }
  Aberta(const Aberta&) = delete;
  Aberta& operator=(const Aberta&) = delete;

 private:
  QWidget* caixa_;
  bool somenteLeitura_;
  std::vector<QWidget*> desligados_;
};

// Each way a text reaches a box, and what the box then holds.
struct Via {
  const char* nome;
  std::function<void(QWidget*, const QString&)> entrar;
};

void limpar(QWidget* caixa) {
  if (auto* l = qobject_cast<QLineEdit*>(caixa)) l->clear();
  else if (auto* p = qobject_cast<QPlainTextEdit*>(caixa)) p->clear();
  else if (auto* t = qobject_cast<QTextEdit*>(caixa)) t->clear();
}

QString conteudo(QWidget* caixa) {
  if (auto* l = qobject_cast<QLineEdit*>(caixa)) return l->text();
  if (auto* p = qobject_cast<QPlainTextEdit*>(caixa)) return p->toPlainText();
  if (auto* t = qobject_cast<QTextEdit*>(caixa)) return t->toPlainText();
  return {};
}

const Via kVias[] = {
    {"colado com Ctrl+V",
     [](QWidget* caixa, const QString& texto) {
       QGuiApplication::clipboard()->setText(texto);
       QTest::keyClick(caixa, Qt::Key_V, Qt::ControlModifier);
     }},
    {"dado pelo método de entrada",
     [](QWidget* caixa, const QString& texto) {
       QInputMethodEvent ev;
       ev.setCommitString(texto);
       QCoreApplication::sendEvent(caixa, &ev);
     }},
    {"escrito pela tela",
     [](QWidget* caixa, const QString& texto) {
       if (auto* l = qobject_cast<QLineEdit*>(caixa)) l->setText(texto);
       else if (auto* p = qobject_cast<QPlainTextEdit*>(caixa)) p->setPlainText(texto);
       else if (auto* t = qobject_cast<QTextEdit*>(caixa)) t->setPlainText(texto);
     }},
};

bool temControle(const QString& s, bool quebras) { return ord::semCaracteresDeControle(s, quebras) != s; }

}  // namespace

class CaixasSemControle : public teste::TelasRegistradas {};

TEST_P(CaixasSemControle, NenhumaCaixaDeTextoDeNenhumaTelaGuardaCaractereDeControle) {
  const QStringList nomes = ord::Telas::nomes();
  ASSERT_FALSE(nomes.isEmpty());
  QStringList falhas;
  // Both kinds of box are reached: some take the clean text whole.
  bool linhaInteira = false, variasInteira = false;
  for (const QString& n : nomes) {
    QWidget* tela = ord::Telas::abrir(n);
    ASSERT_TRUE(tela) << n.toStdString();
    // What the screen makes once shown is polished by the event loop, before
    // the user can reach it.
    QCoreApplication::processEvents();
    std::vector<QWidget*> caixas;
    for (QLineEdit* l : tela->findChildren<QLineEdit*>()) {
      if (!qobject_cast<QAbstractSpinBox*>(l->parentWidget())) caixas.push_back(l);
    }
    for (QPlainTextEdit* p : tela->findChildren<QPlainTextEdit*>()) caixas.push_back(p);
    for (QTextEdit* t : tela->findChildren<QTextEdit*>()) caixas.push_back(t);
    for (QWidget* caixa : caixas) {
      auto* linha = qobject_cast<QLineEdit*>(caixa);
      QString nome = caixa->objectName();
      if (auto* cbo = qobject_cast<QComboBox*>(caixa->parentWidget()); cbo && linha) nome = cbo->objectName();
      const Aberta aberta(caixa);
      const QString limpo = linha ? kLinhaLimpa : kVariasLinhasLimpo;
      for (const Via& via : kVias) {
        // What the box takes of the clean text the same way: all of it in a
        // box free to take any text (beside what the screen keeps there, a
        // number's zero); what it admits in a number box or a short one.
        limpar(caixa);
        via.entrar(caixa, limpo);
        const bool livre = conteudo(caixa).contains(limpo, Qt::CaseInsensitive) &&
                           (!linha || linha->maxLength() >= kColado.size());
        limpar(caixa);
        via.entrar(caixa, kColado);
        const QString tem = conteudo(caixa);
        const QString onde = QStringLiteral("%1.%2 (%3)").arg(n, nome, QString::fromUtf8(via.nome));
        if (temControle(tem, !linha)) {
          falhas << onde + QStringLiteral(": ") + QString::fromLatin1(tem.toUtf8().toPercentEncoding());
          continue;
        }
        // The text around the control characters is kept as it would be without them.
        const bool inteiro = tem.contains(limpo, Qt::CaseInsensitive);
        if (livre && !inteiro) falhas << onde + QStringLiteral(": \"") + tem + QLatin1Char('"');
        if (inteiro) (linha ? linhaInteira : variasInteira) = true;
      }
    }
    if (auto* sub = qobject_cast<QMdiSubWindow*>(tela->parentWidget())) sub->close();
    else if (QWidget* janela = tela->window()) janela->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  EXPECT_TRUE(falhas.isEmpty()) << "caixas que guardam o que não deviam:\n  "
                                << falhas.join(QStringLiteral("\n  ")).toStdString();
  EXPECT_TRUE(linhaInteira);
  EXPECT_TRUE(variasInteira);
}

ORDANIX_NOS_DOIS_MOTORES(CaixasSemControle);

}  // namespace test_caixas_sem_controle
