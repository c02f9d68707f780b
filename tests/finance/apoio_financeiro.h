#pragma once
// Rows of the finance tests, written straight into the database.
#include <QString>
#include <QStringList>

#include "platform/banco.h"

namespace teste {

// An account-map row; flags names the flag columns set to 1
// ("Cliente Provisao Credito").
inline qint64 linhaMapa(qint64 empresa, qint64 entidade, qint64 conta, const QString& flags, bool excluido = false) {
  ord::Valores v = {{"ID_EMPRESA", empresa},
                    {"ID_ENTIDADE", entidade},
                    {"ID_PLANO_DE_CONTA", conta},
                    {"EXCLUIDO", excluido ? 1 : 0}};
  // The account the row names, made when the test names one that is not there yet.
  ord::Banco& b = ord::CONEXAO_BANCO();
  if (conta > 0 && !b.primeira("SELECT 1 FROM PLANO_DE_CONTAS WHERE ID_PLANO_DE_CONTA = ?", {conta})) {
    b.executar("INSERT INTO PLANO_DE_CONTAS (ID_PLANO_DE_CONTA, Conta_Contabil, DESCRICAO) VALUES (?, ?, ?)",
               {conta, QString::number(conta), QStringLiteral("Conta %1").arg(conta)});
  }
  for (const QString& f : flags.split(QLatin1Char(' '), Qt::SkipEmptyParts)) v.emplace_back(f, 1);
  return b.inserir("PLANO_DE_CONTAS_MAPA", "ID_MAPA_CONTAS", v);
}

inline qint64 participante(const QString& razao) {
  return ord::CONEXAO_BANCO().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", razao}});
}

}  // namespace teste
