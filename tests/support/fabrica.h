#pragma once
// Rows for tests, written straight into the database.
#include <QString>
#include <QStringList>

namespace teste {

struct NovoUsuario {
  QString usuario;
  QString senha;
  QString nomeCompleto;
  QStringList direitos;  // right columns set to 1
  bool excluido = false;
};
qint64 criarUsuario(const NovoUsuario& u);

// A participant with a "Principal" address in the given state (none when uf is
// empty) and its company row. Answers ID_EMPRESA; idEntidade receives the participant.
qint64 criarEmpresa(const QString& razao, const QString& fantasia, const QString& uf,
                    qint64* idEntidade = nullptr);

void habilitar(qint64 idUsuario, qint64 idEmpresa, bool habilitada = true);

}  // namespace teste
