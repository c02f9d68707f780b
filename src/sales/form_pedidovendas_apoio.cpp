#include "sales/form_pedidovendas_apoio.h"

#include "platform/formato.h"
#include "platform/prompt.h"
#include "screen_kit/apoio_telas.h"

namespace pedidovendas {

ord::Coluna valorLista(const QString& titulo, const QString& nome, int larguraTwips, bool nuloComoZero) {
  ord::Coluna c = ord::Coluna::numero(titulo, nome, larguraTwips, QStringLiteral("###,##0.00"));
  c.calculada = [nome, nuloComoZero](const ord::LinhaLista& l) {
    return !nuloComoZero && l.nulo(nome) ? QString() : QStringLiteral("R$ ") + ord::formatarMoeda(l.numero(nome));
  };
  return c;
}

bool semRecusa(ord::GanchosCadastro& ganchos, qint64 id) {
  std::optional<ord::MensagemTela> r;
  if (!ord::semFalha([&] { r = ganchos.recusaExclusao(ord::CONEXAO_BANCO(), id); })) return false;
  if (r) r->mostrar();
  return !r;
}

}  // namespace pedidovendas
