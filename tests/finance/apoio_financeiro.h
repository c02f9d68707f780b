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
  for (const QString& f : flags.split(QLatin1Char(' '), Qt::SkipEmptyParts)) v.emplace_back(f, 1);
  return ord::CONEXAO_BANCO().inserir("PLANO_DE_CONTAS_MAPA", "ID_MAPA_CONTAS", v);
}

inline qint64 participante(const QString& razao) {
  return ord::CONEXAO_BANCO().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", razao}});
}

}  // namespace teste
