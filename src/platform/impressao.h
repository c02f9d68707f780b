#pragma once
// The print dialog and the printer. Qt Print Support, with the CUPS libraries
// it brings, is the module "ordanix_impressao", loaded the first time
// something is printed, so the start of the program does not map it.
#include <QPageLayout>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QWidget;

namespace ord {

struct PedidoImpressao {
  QString documento;   // the job's name in the printer's queue
  QPageLayout pagina;  // paper, orientation and margins
  int paginas = 0;     // the dialog offers pages 1 to paginas
  // Draws pages `de` to `ate` (counted from 0; -1: to the last) on the printer.
  std::function<void(QPagedPaintDevice& impressora, int de, int ate)> desenhar;
};

// Shows the print dialog over `pai` and, when the user confirms, prints on
// the printer chosen there as imprimirNaImpressora does. False when the
// dialog was cancelled. Throws ord::Erro when the module cannot be loaded.
bool imprimirComDialogo(QWidget* pai, const PedidoImpressao& pedido);
// Draws on a printer already set up (a QPrinter) the pages its range names,
// or every page when it names none.
void imprimirNaImpressora(QPagedPaintDevice& impressora, const PedidoImpressao& pedido);

}  // namespace ord
