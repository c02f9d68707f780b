/*
 * Helpers the sales screens share: one shows a load's database error instead of letting it escape,
 * one sets a combo box and its key as a pair. The field builders take the kit's own field and
 * replace its gravar, the step that turns the box's text into the value written.
 */
#include "sales/campos_vendas.h"

#include <QComboBox>

#include <cmath>

#include "platform/banco.h"
#include "platform/formato.h"
#include "platform/prompt.h"
#include "screen_kit/campos.h"
#include "screen_kit/controle_cadastro.h"

namespace vendas {

void carregarOuAvisar(const std::function<void()>& carga) {
  try {
    carga();
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), QStringLiteral("ERRO."));
  }
}

void escolherTexto(QComboBox* cbo, ord::EscolhaCombo& escolha, qint64 id, const QString& texto) {
  ord::ControleCadastro::definirTexto(cbo, texto);
  escolha.definir(id, texto);
}

ord::ControleCadastro::Campo campoChaveDaCombo(QComboBox* cbo, const QString& coluna, ord::EscolhaCombo& escolha,
                                              std::function<QString(qint64 id)> texto) {
  ord::ControleCadastro::Campo c = ord::campoChave(cbo, coluna, escolha, std::move(texto));
  // The lambda keeps the box's pointer and a reference to escolha, so both must outlive the field.
  c.gravar = [cbo, &escolha](const QString&) -> std::optional<QVariant> { return QVariant(escolha.chave(*cbo)); };
  return c;
}

ord::ControleCadastro::Campo campoDias(QWidget* caixa, const QString& coluna, const QString& rotulo,
                                       ord::MensagemTela invalido) {
  ord::ControleCadastro::Campo c = ord::ControleCadastro::campo(
      caixa, ord::regraNumero(coluna, rotulo, QString(), 0), std::move(invalido));
  c.gravar = [](const QString& texto) -> std::optional<QVariant> {
    if (texto.trimmed().isEmpty()) return QVariant(qint64{0});
    const std::optional<double> n = ord::lerNumeroBr(texto);
    // 12,5 is refused because it differs from its truncation, 12. The size test is written negated
    // so that NaN fails it too, and it keeps the cast to qint64 in range.
    if (!n || !(std::fabs(*n) < 1e15) || *n != std::trunc(*n)) return std::nullopt;
    return QVariant(static_cast<qint64>(*n));
  };
  return c;
}

}  // namespace vendas
