#pragma once
// The report preview: shows the pages of one report run as they are laid
// out (the first at once, the rest between the window's events), goes to any
// page, finds a text, prints page ranges and saves the report as a PDF, a
// spreadsheet or a CSV file (a failed write is told; a save that worked
// says nothing more, as printing does). Esc closes it. Each run opens a window of its own.
#include <QString>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

class QPagedPaintDevice;
namespace Ui {
class form_Preview_Relat;
}
namespace ord {
struct PedidoImpressao;
}
namespace ord::relatorio {
class Relatorio;
}

class form_Preview_Relat : public QWidget {
  Q_OBJECT

 public:
  explicit form_Preview_Relat(std::unique_ptr<ord::relatorio::Relatorio> relatorio, QWidget* parent = nullptr);
  ~form_Preview_Relat() override;

  // The report with every page laid out.
  ord::relatorio::Relatorio& relatorio();
  // The report as laid out so far.
  const ord::relatorio::Relatorio& relatorioAteAgora() const { return *relatorio_; }
  // Zoom in per cent of the page's real size.
  void zoom(int porcento);
  // The page shown, 1-based.
  int paginaMostrada() const;
  // Shows page n (1-based), laying out the pages up to it first.
  void irParaPagina(int n);
  // The next place the text is printed after the one marked (from the page
  // shown), its page shown and the text marked; false when no page holds it.
  bool procurar(const QString& texto);
  // Where the found text stands on the page shown (decipoints); empty when none.
  QRectF achado() const;
  // Prints on a printer already set up (a QPrinter) its page range (all
  // pages when it gives none).
  void imprimir(QPagedPaintDevice& impressora);
  // The progress line the window shows while pages are laid out ("Montando páginas... N").
  QString progresso() const;

 public Q_SLOTS:
  void cmd_Imprimir_Click();
  void cmd_SalvarPDF_Click();
  void cmd_ExportarPlanilha_Click();
  void cmd_ExportarCSV_Click();

 private Q_SLOTS:
  void montarMais();
  void atualizarPagina();

 private:
  // The printing of the report, for the print dialog or a printer set up.
  ord::PedidoImpressao pedidoDeImpressao();
  // The file name the user picks for a save, with its extension; when the
  // extension had to be added and a file of that name exists, after the
  // question whether to replace it. Nothing when cancelled.
  std::optional<QString> arquivoParaSalvar(const QString& titulo, const QString& filtro, const QString& extensao);
  void terminarMontagem();
  // Asks the file and writes the report's rows to it; a failure is told.
  void exportar(const QString& titulo, const QString& filtro, const QString& extensao,
                void (*gravar)(const ord::relatorio::Relatorio&, const QString&));

  std::unique_ptr<Ui::form_Preview_Relat> ui;
  std::unique_ptr<ord::relatorio::Relatorio> relatorio_;
  QTimer montagem_;
  QString procurado_;
  int paginaAchado_ = -1;
  int primitivaAchado_ = -1;
};
