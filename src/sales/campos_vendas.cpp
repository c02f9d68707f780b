#include "sales/campos_vendas.h"

#include <QComboBox>

#include "lookups/mdl_load.h"
#include "platform/banco.h"
#include "platform/formato.h"
#include "platform/prompt.h"

namespace vendas {

namespace {
const QString kErro = QStringLiteral("ERRO.");
}

ord::ControleCadastro::Campo campoData(QWidget* caixa, const QString& coluna, const QString& invalido) {
  ord::ControleCadastro::Campo c = ord::ControleCadastro::campoTexto(caixa, coluna);
  c.gravar = [](const QString& t) -> std::optional<QVariant> {
    if (t.trimmed().isEmpty()) return QVariant();
    const QDate d = ord::lerDataBr(t);
    if (!d.isValid()) return std::nullopt;
    return QVariant(d);
  };
  c.carregar = [coluna](const ord::Linha& l) { return ord::dataBr(l.data(coluna)); };
  c.invalido = {invalido, kErro};
  return c;
}

ord::ControleCadastro::Campo campoNumero(QWidget* caixa, const QString& coluna, const QString& rotulo,
                                         const QString& formato, int casas, const QVariant& vazio) {
  return ord::ControleCadastro::campoNumero(caixa, coluna, formato, vazio,
                                            {QStringLiteral("O valor digitado em \"%1\" não é um número.\n"
                                                            "Digite o número com vírgula decimal, por exemplo 17,5.")
                                                 .arg(rotulo),
                                             kErro},
                                            casas);
}

qint64 chaveDaCombo(const ord::EscolhaCombo& escolha, const QComboBox* cbo) {
  return escolha.resolver(cbo->currentText(), [cbo](const QString& t) {
    const int i = cbo->findText(t);
    return i >= 0 ? MDL_LOAD::ID_DO_ITEM(*cbo, i) : qint64{0};
  });
}

void carregarOuAvisar(const std::function<void()>& carga) {
  try {
    carga();
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
}

}  // namespace vendas
