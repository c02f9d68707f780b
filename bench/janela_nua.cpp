// The floor of the start: a bare window of the login's size shown and
// painted, then the run ends.
#include <QApplication>
#include <QEvent>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  struct AoPintar : QObject {
    bool eventFilter(QObject* o, QEvent* ev) override {
      if (ev->type() == QEvent::Paint) QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
      return QObject::eventFilter(o, ev);
    }
  } aoPintar;
  QWidget janela;
  janela.resize(argc > 2 ? QString::fromLocal8Bit(argv[1]).toInt() : 400, argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 300);
  janela.installEventFilter(&aoPintar);
  janela.show();
  return QApplication::exec();
}
