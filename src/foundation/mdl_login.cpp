/*
 * Checks a name or an ID with a password against USUARIOS and records the outcome in three
 * MDL_GLOBAIS values, which the rights check reads later. A login by name tries the registered
 * rows first and the built-in account last; which built-in account counts depends on the
 * USA_CONTA_ function called before. A failed attempt leaves the three values as they were. Rights
 * of registered users are read from the database at each check, so a changed right counts without
 * a new login.
 */
#include "foundation/mdl_login.h"

#include "foundation/mdl_globais.h"
#include "platform/banco.h"
#include "platform/senha.h"

namespace MDL_FUNCOES {

bool EXISTE_USUARIO() {
  auto& b = ord::CONEXAO_BANCO();
  return b.primeira(QStringLiteral("SELECT ID_USUARIO FROM USUARIOS WHERE EXCLUIDO = 0") + b.limite(1))
      .has_value();
}

}  // namespace MDL_FUNCOES

namespace MDL_Login {

namespace {

// The three values change together: the built-in accounts carry ID 0, and only the flag tells them
// from a session with nobody logged in.
void entrar(const QString& usuario, qint64 id, bool interna) {
  MDL_GLOBAIS::USUARIO_LOGADO = usuario;
  MDL_GLOBAIS::ID_USUARIO_LOGADO = id;
  MDL_GLOBAIS::CONTA_INTERNA_LOGADA = interna;
}

QString hashSenhaInterna() {
  return ord::CONEXAO_BANCO()
      .escalar(QStringLiteral("SELECT VALOR FROM PARAMETROS_SISTEMA WHERE CHAVE = ?"), {CHAVE_SENHA_INTERNA})
      .toString();
}

bool contaPadraoConfere(const QString& usuario, const QString& senha) {
  // An empty USUARIO_PADRAO means no account is on offer, so an empty typed name must not match
  // it. Unlike registered names, this one must match letter for letter.
  if (MDL_GLOBAIS::USUARIO_PADRAO.isEmpty() || usuario != MDL_GLOBAIS::USUARIO_PADRAO) return false;
  if (MDL_GLOBAIS::PRIMEIRO_ACESSO) {
    // The stored hash plays no part here. The table is queried only after the password matches,
    // and again at each attempt.
    return senha == SENHA_PRIMEIRO_ACESSO && !MDL_FUNCOES::EXISTE_USUARIO();
  }
  return ord::senha::confere(hashSenhaInterna(), senha);
}

}  // namespace

void USA_CONTA_INTERNA() {
  MDL_GLOBAIS::USUARIO_PADRAO = USUARIO_INTERNO;
  MDL_GLOBAIS::PRIMEIRO_ACESSO = false;
}

void USA_CONTA_PRIMEIRO_ACESSO() {
  MDL_GLOBAIS::USUARIO_PADRAO = USUARIO_PRIMEIRO_ACESSO;
  MDL_GLOBAIS::PRIMEIRO_ACESSO = true;
}

bool VALIDA_LOGIN(const QString& usuario, const QString& senha) {
  auto& b = ord::CONEXAO_BANCO();
  // Column and parameter go through the same comparaTexto, so both sides are folded alike. Several
  // rows can match, such as "Jose" and "José"; the lowest ID whose password fits wins.
  const auto linhas = b.consultar(QStringLiteral("SELECT ID_USUARIO, Usuario, Senha FROM USUARIOS WHERE ") +
                                      b.comparaTexto(QStringLiteral("Usuario")) + QStringLiteral(" = ") +
                                      b.comparaTexto(QStringLiteral("?")) +
                                      QStringLiteral(" AND EXCLUIDO = 0 ORDER BY ID_USUARIO"),
                                  {usuario});
  // A registered user goes before the built-in account of the same name.
  for (const auto& l : linhas) {
    if (ord::senha::confere(l.texto(QStringLiteral("Senha")), senha)) {
      // The name as registered, not as typed, becomes the logged-in name.
      entrar(l.texto(QStringLiteral("Usuario")), l.inteiro(QStringLiteral("ID_USUARIO")), false);
      return true;
    }
  }
  if (contaPadraoConfere(usuario, senha)) {
    entrar(MDL_GLOBAIS::USUARIO_PADRAO, 0, true);
    return true;
  }
  return false;
}

bool VALIDA_LOGIN_ID(qint64 idUsuario, const QString& senha) {
  const auto l = ord::CONEXAO_BANCO().primeira(
      QStringLiteral("SELECT ID_USUARIO, Usuario, Senha FROM USUARIOS WHERE ID_USUARIO = ? AND EXCLUIDO = 0"),
      {idUsuario});
  if (!l || !ord::senha::confere(l->texto(QStringLiteral("Senha")), senha)) return false;
  entrar(l->texto(QStringLiteral("Usuario")), idUsuario, false);
  return true;
}

bool VERIFICA_ACESSO(const QString& direito) {
  // Tested before the ID, because the built-in accounts have ID 0 and would be refused below.
  if (MDL_GLOBAIS::CONTA_INTERNA_LOGADA) {
    // The first-access account is there for the first user to be registered:
    // once a live user exists it opens nothing, in the session it entered too.
    if (MDL_GLOBAIS::USUARIO_LOGADO == USUARIO_PRIMEIRO_ACESSO) return !MDL_FUNCOES::EXISTE_USUARIO();
    return true;
  }
  if (MDL_GLOBAIS::ID_USUARIO_LOGADO == 0) return false;
  // All columns are read because direito itself names the column to look at.
  const auto l = ord::CONEXAO_BANCO().primeira(
      QStringLiteral("SELECT * FROM USUARIOS WHERE ID_USUARIO = ? AND EXCLUIDO = 0"),
      {MDL_GLOBAIS::ID_USUARIO_LOGADO});
  if (!l) return false;
  // Exact names only: the right columns are the twelve of DIREITOS.
  const bool tem = DIREITOS.contains(direito) && l->logico(direito);
  return tem || l->logico(QStringLiteral("Master"));
}

void DEFINE_SENHA_INTERNA(const QString& senha) {
  auto& b = ord::CONEXAO_BANCO();
  ord::Transacao t(b);
  // Deleting first covers both replacing and removing: with an empty text no row is left, and
  // SENHA_INTERNA_DEFINIDA then answers false.
  b.executar(QStringLiteral("DELETE FROM PARAMETROS_SISTEMA WHERE CHAVE = ?"), {CHAVE_SENHA_INTERNA});
  if (!senha.isEmpty()) {
    b.executar(QStringLiteral("INSERT INTO PARAMETROS_SISTEMA (CHAVE, VALOR) VALUES (?, ?)"),
               {CHAVE_SENHA_INTERNA, ord::senha::gerarHash(senha)});
  }
  t.confirmar();
}

bool SENHA_INTERNA_DEFINIDA() { return !hashSenhaInterna().isEmpty(); }

}  // namespace MDL_Login
