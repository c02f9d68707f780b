#pragma once
// Rows for tests, written straight into the database.
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace ord {
class Banco;
}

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

// Company rows with the keys a fixture names (7, the screens' logged company,
// and the others tests write rows for): every row written for a company
// points to a live one. Their participant is the key's negative, a
// participant no list shows. Keys already there are kept; PostgreSQL's key
// sequence moves past them, so companies made later take new keys.
void empresasComChaves(ord::Banco& b, std::initializer_list<qint64> ids);
// No company at all (nor its access rows): for the tests of the companies
// themselves, the login with none, the register's and the accesses' lists.
void semEmpresas(ord::Banco& b);

}  // namespace teste
