#include "finance/mdl_boletos.h"

#include "platform/banco.h"

namespace MDL_BOLETOS {

ord::Numeracao NUMERACAO() {
  return {.tabela = QStringLiteral("BOLETOS"),
          .coluna = QStringLiteral("NOSSO_NUMERO"),
          .texto = true,
          .escopo = QStringLiteral("ID_EMPRESA"),
          .condicao = {},
          .recentePor = QStringLiteral("ID_BOLETO")};
}

QString GERA_NOVO_NOSSO_NUMERO(ord::Banco& banco, qint64 idEmpresa) {
  return QString::number(ord::proximoNumero(banco, NUMERACAO(), idEmpresa));
}

QString NUMERAR(ord::Banco& banco, qint64 idEmpresa, qint64 idBoleto) {
  const qint64 numero = ord::gravarComNumero(
      banco, NUMERACAO(), idEmpresa,
      [&](qint64 n) {
        banco.atualizar(QStringLiteral("BOLETOS"), QStringLiteral("ID_BOLETO"), idBoleto,
                        {{QStringLiteral("NOSSO_NUMERO"), QString::number(n)}});
        return n;
      },
      idBoleto);
  return QString::number(numero);
}

}  // namespace MDL_BOLETOS
