/*
 * Helpers for the sales order parts: they build a money column and a combo field that stores a
 * key, and check whether a delete may be asked about.
 */
#include "sales/form_pedidovendas_apoio.h"

#include <QComboBox>

#include "platform/formato.h"
#include "platform/prompt.h"
#include "sales/campos_vendas.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/campos.h"

namespace pedidovendas {

ord::Coluna valorLista(const QString& titulo, const QString& nome, int larguraTwips, bool nuloComoZero) {
  ord::Coluna c = ord::Coluna::numero(titulo, nome, larguraTwips, QStringLiteral("###,##0.00"));
  // nome is captured by value because the function runs later, when the rows are drawn.
  c.calculada = [nome, nuloComoZero](const ord::LinhaLista& l) {
    return !nuloComoZero && l.nulo(nome) ? QString() : QStringLiteral("R$ ") + ord::formatarMoeda(l.numero(nome));
  };
  return c;
}

ord::ControleCadastro::Campo campoCombo(QComboBox* cbo, const QString& coluna, ord::EscolhaCombo& escolha,
                                        std::function<QString(qint64 id)> texto) {
  ord::ControleCadastro::Campo c = ord::ControleCadastro::campoTexto(cbo, coluna);
  // Saves the key, not the text shown. The field keeps a pointer to cbo and a reference to
  // escolha, so both must outlive it.
  c.gravar = [cbo, &escolha](const QString& t) -> std::optional<QVariant> { return QVariant(escolha.chave(*cbo, t)); };
  // The text is set before the key is held: setting it may empty the box
  // first, and an emptied box lets its key go.
  c.carregar = [cbo, coluna, &escolha, texto = std::move(texto)](const ord::Linha& l) {
    const qint64 id = l.inteiro(coluna);
    const QString t = ord::textoDaChave(id, texto, ord::kErro);
    if (!t.isEmpty()) vendas::escolherTexto(cbo, escolha, id, t);
    return QString();
  };
  return c;
}

// A failed read and a refusal both answer false, so the caller must stop on either one.
bool semRecusa(ord::GanchosCadastro& ganchos, qint64 id) {
  std::optional<ord::MensagemTela> r;
  if (!ord::semFalha([&] { r = ganchos.recusaExclusao(ord::CONEXAO_BANCO(), id); })) return false;
  if (r) r->mostrar();
  return !r;
}

}  // namespace pedidovendas
