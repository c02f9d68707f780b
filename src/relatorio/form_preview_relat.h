#pragma once
// The report preview: shows the pages of one report run, prints them and
// saves them as a PDF. Each run opens a window of its own.
#include <QWidget>

#include <memory>

class QPrinter;
namespace Ui {
class form_Preview_Relat;
}
namespace ord::relatorio {
class Relatorio;
}

class form_Preview_Relat : public QWidget {
  Q_OBJECT

 public:
  explicit form_Preview_Relat(std::unique_ptr<ord::relatorio::Relatorio> relatorio, QWidget* parent = nullptr);
  ~form_Preview_Relat() override;

  const ord::relatorio::Relatorio& relatorio() const { return *relatorio_; }
  // Zoom in per cent of the page's real size.
  void zoom(int porcento);

 public Q_SLOTS:
  void cmd_Imprimir_Click();
  void cmd_SalvarPDF_Click();

 private Q_SLOTS:
  void desenhar(QPrinter* impressora);
  void atualizarPagina();

 private:
  std::unique_ptr<Ui::form_Preview_Relat> ui;
  std::unique_ptr<ord::relatorio::Relatorio> relatorio_;
};
