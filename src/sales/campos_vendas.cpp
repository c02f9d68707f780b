#include "sales/campos_vendas.h"

#include <QComboBox>

#include "platform/banco.h"
#include "platform/prompt.h"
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

}  // namespace vendas
