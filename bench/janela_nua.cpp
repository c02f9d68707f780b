// The floors of the start: a window of the login's size shown and painted,
// then the run ends. Bare, or with "texto" drawing what every window of the
// program draws first: text in the interface's font (a label and a line edit
// holding a company's name), whose first draw loads the font's engine, which
// the bare window never does.
//   ordanix_janela_nua [WIDTH HEIGHT [texto]]
#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const bool comTexto = argc > 3 && qstrcmp(argv[3], "texto") == 0;
  if (comTexto) {
    // The interface's font, as the program sets it for every window: sized
    // in pixels.
    QFont fonte(QStringLiteral("DejaVu Sans"));
    fonte.setStyleHint(QFont::SansSerif);
    fonte.setPixelSize(10);
    QApplication::setFont(fonte);
  }
  struct AoPintar : QObject {
    bool eventFilter(QObject* o, QEvent* ev) override {
      if (ev->type() == QEvent::Paint) QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
      return QObject::eventFilter(o, ev);
    }
  } aoPintar;
  QWidget janela;
  janela.resize(argc > 2 ? QString::fromLocal8Bit(argv[1]).toInt() : 400, argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 300);
  if (comTexto) {
    auto* rotulo = new QLabel(QStringLiteral("Selecione a Empresa"), &janela);
    rotulo->setGeometry(24, 80, 372, 18);
    auto* caixa = new QLineEdit(QStringLiteral("Empresa do Início Ltda"), &janela);
    caixa->setGeometry(24, 100, 372, 26);
  }
  janela.installEventFilter(&aoPintar);
  janela.show();
  return QApplication::exec();
}
