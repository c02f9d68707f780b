/*
 * Writes the user, participant and company rows that tests start from, and clears or adjusts them.
 * The functions without a Banco parameter use the global connection, so it has to be set before
 * they are called.
 */
#include "support/fabrica.h"

#include "platform/banco.h"
#include "platform/senha.h"

namespace teste {

qint64 criarUsuario(const NovoUsuario& u) {
  // Only a null password or full name is stored as NULL; an empty but non-null password is still
  // hashed.
  ord::Valores v = {{"Usuario", u.usuario},
                    {"Senha", u.senha.isNull() ? QVariant() : QVariant(ord::senha::gerarHash(u.senha))},
                    {"Nome_Completo", u.nomeCompleto.isNull() ? QVariant() : QVariant(u.nomeCompleto)},
                    {"EXCLUIDO", u.excluido}};
  for (const QString& d : u.direitos) v.emplace_back(d, 1);
  return ord::CONEXAO_BANCO().inserir("USUARIOS", "ID_USUARIO", v);
}

qint64 criarEmpresa(const QString& razao, const QString& fantasia, const QString& uf, qint64* idEntidade) {
  auto& b = ord::CONEXAO_BANCO();
  // The participant comes first: the address and the company both carry its new key.
  const qint64 ent = b.inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", razao}, {"Fantasia", fantasia}});
  if (!uf.isEmpty()) {
    const qint64 idEstado = b.escalar("SELECT ID_ESTADO FROM ESTADOS WHERE UF = ?", {uf}).toLongLong();
    b.inserir("ENTIDADE_ENDERECO", "ID_ENTIDADE_END",
              {{"ID_ENTIDADE", ent}, {"TIPO_END", "Principal"}, {"ID_ESTADO", idEstado}, {"Rua", "Rua A"}});
  }
  if (idEntidade) *idEntidade = ent;
  return b.inserir("EMPRESAS", "ID_EMPRESA", {{"ID_ENTIDADE", ent}});
}

void empresasComChaves(ord::Banco& b, std::initializer_list<qint64> ids) {
  for (const qint64 id : ids) {
    if (b.primeira(QStringLiteral("SELECT ID_EMPRESA FROM EMPRESAS WHERE ID_EMPRESA = ?"), {id})) continue;
    b.executar(QStringLiteral("INSERT INTO EMPRESAS (ID_EMPRESA, ID_ENTIDADE) VALUES (?, ?)"), {id, -id});
  }
  // Keys given by hand do not move PostgreSQL's sequence. With 7 and 9 as the highest keys, setval
  // on the maximum makes the next company 10.
  if (b.motor() == ord::Motor::PostgreSQL) {
    b.escalar(QStringLiteral("SELECT setval(pg_get_serial_sequence('empresas', 'id_empresa'), "
                             "(SELECT MAX(ID_EMPRESA) FROM EMPRESAS))"));
  }
}

void semEmpresas(ord::Banco& b) {
  // Access rows name a company, so they go before the companies.
  b.executar(QStringLiteral("DELETE FROM USUARIOS_EMPRESAS"));
  b.executar(QStringLiteral("DELETE FROM EMPRESAS"));
}

// Changes only an access row that already exists; a pair without one stays without one.
void habilitar(qint64 idUsuario, qint64 idEmpresa, bool habilitada) {
  ord::CONEXAO_BANCO().executar(
      "UPDATE USUARIOS_EMPRESAS SET Habilitada = ? WHERE ID_Usuario = ? AND ID_EMPRESA = ?",
      {habilitada ? 1 : 0, idUsuario, idEmpresa});
}

}  // namespace teste
