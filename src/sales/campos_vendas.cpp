#include "sales/campos_vendas.h"

#include <QComboBox>

#include "platform/banco.h"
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
  c.gravar = [cbo, &escolha](const QString&) -> std::optional<QVariant> { return QVariant(escolha.chave(*cbo)); };
  return c;
}

}  // namespace vendas
