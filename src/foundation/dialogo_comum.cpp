/*
 * Hands the control's current properties to the program's prompt as a file request and copies a
 * chosen path back into FileName. An empty optional means no choice, and FileName is then not
 * written.
 */
#include "foundation/dialogo_comum.h"

#include "platform/prompt.h"

DialogoComum::DialogoComum(QWidget* parent) : QWidget(parent) {
  setFixedSize(0, 0);
  hide();
}

namespace {

ord::PedidoArquivo pedido(const DialogoComum& d) { return {d.DialogTitle, d.Filter, d.InitDir, d.FileName}; }

bool escolhido(DialogoComum& d, const std::optional<QString>& r) {
  if (!r) return false;
  d.FileName = *r;
  return true;
}

}  // namespace

bool DialogoComum::ShowOpen() { return escolhido(*this, ord::prompt().abrirArquivo(pedido(*this))); }

bool DialogoComum::ShowSave() { return escolhido(*this, ord::prompt().salvarArquivo(pedido(*this))); }
