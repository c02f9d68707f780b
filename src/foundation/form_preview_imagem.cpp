/*
 * Decodes the picture before asking ord::Telas for the window, so an unreadable file is reported
 * while the window is left untouched.
 */
#include "foundation/form_preview_imagem.h"

#include <QDir>
#include <QImageReader>
#include <QMdiSubWindow>
#include <QPixmap>

#include "platform/prompt.h"
#include "platform/telas.h"
#include "ui_form_preview_imagem.h"

Form_Preview_Imagem::Form_Preview_Imagem(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::Form_Preview_Imagem>()) {
  ui->setupUi(this);
}

Form_Preview_Imagem::~Form_Preview_Imagem() = default;

bool Form_Preview_Imagem::Abre_Imagem(const QString& caminho) {
  QImageReader leitor(caminho);
  const QImage imagem = leitor.read();
  if (imagem.isNull()) {
    ord::erro(QStringLiteral("Não foi possível abrir a imagem:\n%1\n\n%2")
                  .arg(QDir::toNativeSeparators(caminho), leitor.errorString()));
    return false;
  }
  // The call is static, so it works on the window Telas answers; a null cast ends it as not shown.
  auto* tela = qobject_cast<Form_Preview_Imagem*>(ord::Telas::abrir(QStringLiteral("Form_Preview_Imagem")));
  if (!tela) return false;
  tela->ui->Imagem_Maquina->setPixmap(QPixmap::fromImage(imagem));
  // Inside an MDI area the frame around the widget is what must be maximised.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(tela->parentWidget())) {
    sub->showMaximized();
  } else {
    tela->showMaximized();
  }
  return true;
}
