#pragma once
// Login validation and user rights.
//
// Passwords are stored as salted hashes and compared in the program. Besides
// the registered users there are two accounts without a USUARIOS row:
// - "Ordanix", the installation's built-in account: it opens only once the
//   installation has set its password (kept as a hash in PARAMETROS_SISTEMA,
//   set with ordanix-admin); no password written in the program opens it;
// - "Acesso", the first-access account, accepted only while no live user exists.
// The built-in account holds every right while logged in; the first-access
// account too, until a live user exists (from then on, none).
#include <QString>
#include <QStringList>

namespace MDL_Login {

inline const QString USUARIO_INTERNO = QStringLiteral("Ordanix");
inline const QString USUARIO_PRIMEIRO_ACESSO = QStringLiteral("Acesso");
inline const QString SENHA_PRIMEIRO_ACESSO = QStringLiteral("123");
inline const QString CHAVE_SENHA_INTERNA = QStringLiteral("SENHA_ORDANIX");

// The rights, in the order of the main window's top menus, then the quotation approval.
inline const QStringList DIREITOS = {
    QStringLiteral("Master"),           QStringLiteral("Gestao_Cadastros"),
    QStringLiteral("Gestao_Recebimento_Nota"), QStringLiteral("Gestao_Estoque"),
    QStringLiteral("Gestao_Compras"),   QStringLiteral("Gestao_Vendas"),
    QStringLiteral("Gestao_Faturamento"), QStringLiteral("Gestao_Financeira"),
    QStringLiteral("Gestao_PPCP"),      QStringLiteral("Gestao_Qualidade"),
    QStringLiteral("Gestao_BI"),        QStringLiteral("Aprovar_Cotacao")};

// The built-in account the login screen offers: "Ordanix" ...
void USA_CONTA_INTERNA();
// ... or, while no live user exists, "Acesso".
void USA_CONTA_PRIMEIRO_ACESSO();

// A live user with that name (letter case and accents aside) and password, or
// the built-in account in use. On success sets USUARIO_LOGADO,
// ID_USUARIO_LOGADO and CONTA_INTERNA_LOGADA. Database failures throw
// ord::ErroBanco and never let anyone in.
bool VALIDA_LOGIN(const QString& usuario, const QString& senha);

// The live user with that ID and password. On success sets the logged-in values.
bool VALIDA_LOGIN_ID(qint64 idUsuario, const QString& senha);

// Whether the logged-in user holds the named right or Master. Checked by the
// user's ID, so a renamed or deleted user cannot keep or borrow rights; the
// built-in account holds every right, the first-access account every right
// while no live user exists. A name that is no right answers Master.
bool VERIFICA_ACESSO(const QString& direito);

// Installation: sets (or, with an empty text, removes) the built-in account's password.
void DEFINE_SENHA_INTERNA(const QString& senha);
bool SENHA_INTERNA_DEFINIDA();

}  // namespace MDL_Login

namespace MDL_FUNCOES {
// True when USUARIOS holds at least one live row.
bool EXISTE_USUARIO();
}  // namespace MDL_FUNCOES
