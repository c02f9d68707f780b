#pragma once
// The PDF viewer window of the main window. There is one: a call while it is
// open shows the new document in it.
#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class Form_Preview_PDF;
}
class VisorPdf;

class Form_Preview_PDF : public QWidget {
  Q_OBJECT

 public:
  explicit Form_Preview_PDF(QWidget* parent = nullptr);
  ~Form_Preview_PDF() override;

  // Shows a PDF file in the viewer window (created on first use) and
  // maximises the window. The file is read whole during the call, so a caller
  // may remove a temporary file right after. A file that cannot be read or is
  // no PDF is reported to the user and the window stays as it was. Answers
  // whether the document is shown.
  static bool Abre_PDF(const QString& caminho);

  VisorPdf* pdfmain() const;

 public Q_SLOTS:
  void Form_Load();
  void Form_Resize();

 protected:
  void resizeEvent(QResizeEvent* ev) override;

 private:
  std::unique_ptr<Ui::Form_Preview_PDF> ui;
};
