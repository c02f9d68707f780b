// The module "ordanix_impressao": the print dialog and the printer (Qt Print
// Support), loaded by the first print (platform/impressao.cpp).
#include <QPrintDialog>
#include <QPrinter>

#include "platform/impressao.h"

extern "C" Q_DECL_EXPORT void ordanix_impressao_na_impressora(QPagedPaintDevice& dispositivo,
                                                              const ord::PedidoImpressao& pedido) {
  // The cast gives null for a paint device that is not a printer, which is then drawn without a
  // page range.
  const auto* impressora = dynamic_cast<const QPrinter*>(&dispositivo);
  const bool faixa =
      impressora && impressora->printRange() == QPrinter::PageRange && impressora->fromPage() > 0;
  // The dialog counts pages from 1 and desenhar from 0: pages 2 to 4 are passed as 1 and 3.
  // Without a chosen range the pair is 0 and -1.
  pedido.desenhar(dispositivo, faixa ? impressora->fromPage() - 1 : 0, faixa ? impressora->toPage() - 1 : -1);
}

extern "C" Q_DECL_EXPORT bool ordanix_impressao_imprimir(QWidget* pai, const ord::PedidoImpressao& pedido) {
  QPrinter impressora(QPrinter::HighResolution);
  impressora.setDocName(pedido.documento);
  impressora.setPageLayout(pedido.pagina);
  impressora.setFromTo(1, pedido.paginas);
  QPrintDialog dialogo(&impressora, pai);
  dialogo.setOption(QAbstractPrintDialog::PrintPageRange, true);
  dialogo.setMinMax(1, pedido.paginas);
  // Cancelling returns false before anything is drawn; true says only that the dialog was
  // accepted.
  if (dialogo.exec() != QDialog::Accepted) return false;
  ordanix_impressao_na_impressora(impressora, pedido);
  return true;
}
