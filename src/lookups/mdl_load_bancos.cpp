// Banks, the company's accounts at a bank and the collection agreements of an
// account. A bank is shown by code or by name, an account by number or by nickname.
#include "lookups/mdl_load.h"
#include "lookups/mdl_load_comum.h"
#include "platform/banco.h"
#include "platform/nao_encontrado.h"

namespace MDL_LOAD {

using namespace interno;

namespace {

// Both name the same table and key and differ only in the column shown, so a look-up through
// BANCOS_COD compares codes and one through BANCOS_NOME compares names.
const Tabela BANCOS_NOME{"BANCOS", "ID_BANCO", "BANCO"};
const Tabela BANCOS_COD{"BANCOS", "ID_BANCO", "COD"};

// A live row of an owner (bank or account) whose column equals the text; 0
// for an empty text, nothing when no row matches. A failure is passed on.
std::optional<qint64> idComAviso(const QString& tabela, const QString& chave, const QString& coluna,
                                 const QString& texto, const QString& dono, qint64 idDono,
                                 const QString& alternativa = {}) {
  // Settled before any read: a cleared box gives 0, which calls for no warning.
  if (texto.isEmpty()) return 0;
  // The column name in dono is pasted into the SQL, so it has to be a literal from the code; the
  // owner's key is bound. For an account look-up filtro becomes "AND ID_BANCO = ?" with the bank
  // in params.
  const qint64 id = idPorTexto(tabela, chave, coluna, texto,
                               {.soVivos = true,
                                .filtro = QStringLiteral("AND %1 = ?").arg(dono),
                                .params = {idDono},
                                .alternativa = alternativa});
  // idPorTexto reports no match as 0, which here already stands for an empty text, so the miss
  // becomes nullopt.
  if (id == 0) return std::nullopt;
  return id;
}

}  // namespace

void LOAD_COMBO_BANCOS(QComboBox& cbo, bool porCodigo) {
  const Tabela& t = porCodigo ? BANCOS_COD : BANCOS_NOME;
  // The column selected is also the one handed to ordemTexto, so the list is ordered by what it
  // shows. Falha::Ignora is what sets this loader apart from the account and agreement lists
  // below, which throw.
  encher(cbo,
         QStringLiteral("SELECT ID_BANCO, %1 FROM BANCOS WHERE EXCLUIDO = 0").arg(QString::fromLatin1(t.exibe)) +
             ordemTexto(QString::fromLatin1(t.exibe), QStringLiteral("ID_BANCO")),
         {}, Falha::Ignora);
}

void LOAD_COMBO_BANCOS_COD(QComboBox& cbo) { LOAD_COMBO_BANCOS(cbo, true); }

// Without soVivos a deleted bank can still be answered when no live one has the name; the account
// look-ups below take live rows only.
qint64 RETORNA_ID_BANCO(const QString& banco) { return idPorTexto(BANCOS_NOME, banco); }

qint64 RETORNA_ID_BANCO_COD(const QString& cod) { return idPorTexto(BANCOS_COD, cod); }

QString RETORNA_BANCO(qint64 idBanco, bool porCodigo) {
  // With Falha::Ignora a missing bank and a failed read both come back as empty text. A caller
  // that must tell them apart uses RETORNA_COD_BANCO.
  return textoPorId(QStringLiteral("BANCOS"), QStringLiteral("ID_BANCO"),
                    porCodigo ? QStringLiteral("COD") : QStringLiteral("BANCO"), idBanco, Falha::Ignora);
}

std::optional<QString> RETORNA_COD_BANCO(qint64 idBanco) {
  if (idBanco == 0) return QString();
  // Only NaoEncontrado is turned into nullopt. Catching its base ord::ErroBanco here would pass
  // off a statement that could not run as a bank without a code.
  try {
    return textoPorId(BANCOS_COD, idBanco);
  } catch (const ord::NaoEncontrado&) {
    return std::nullopt;
  }
}

void LOAD_COMBO_CONTAS_BANCO(QComboBox& cbo, qint64 idBanco, bool porApelido) {
  // By nickname, an account whose Apelido_Conta is NULL gets no entry, though it may be listed by
  // number. By number, the order is taken from Conta alone, without the digit.
  if (porApelido) {
    encher(cbo,
           QStringLiteral("SELECT ID_BANCO_CONTA, Apelido_Conta FROM BANCOS_CONTAS WHERE EXCLUIDO = 0 AND ID_BANCO = ?") +
               ordemTexto(QStringLiteral("Apelido_Conta"), QStringLiteral("ID_BANCO_CONTA")),
           {idBanco});
  } else {
    // Without number or digit an account has no "number-digit" text and is not listed this way.
    encher(cbo,
           QStringLiteral("SELECT ID_BANCO_CONTA, Conta || '-' || Conta_Digito FROM BANCOS_CONTAS "
                          "WHERE EXCLUIDO = 0 AND ID_BANCO = ?") +
               ordemTexto(QStringLiteral("Conta"), QStringLiteral("ID_BANCO_CONTA")),
           {idBanco});
  }
}

std::optional<QString> RETORNA_CONTA_BANCO(qint64 idBancoConta, int seletor) {
  if (idBancoConta == 0) return QString();
  try {
    // The row is read before seletor is looked at, so a missing account gives nullopt even for an
    // unknown seletor, while an existing one gives the empty text.
    const ord::Linha l = linhaPorId(QStringLiteral("BANCOS_CONTAS"), QStringLiteral("ID_BANCO_CONTA"), idBancoConta,
                                    QStringLiteral("Agencia, Agencia_Digito, Conta, Conta_Digito, Apelido_Conta"));
    // Keeps a NULL column (nullopt, the caller warns) apart from a stored empty text, which is a
    // valid answer.
    auto valor = [&](const char* coluna) -> std::optional<QString> {
      const QString c = QString::fromLatin1(coluna);
      if (l.nulo(c)) return std::nullopt;
      return l.texto(c);
    };
    switch (seletor) {
      case 0: return valor("Conta");
      // Agency 1234 without a digit and account 5678 with digit 9 give "1234- 5678-9". This case
      // never answers nullopt for an existing account.
      case 1:
        // A NULL part adds nothing; the separators always stand.
        return l.texto(QStringLiteral("Agencia")) + QLatin1Char('-') + l.texto(QStringLiteral("Agencia_Digito")) +
               QLatin1Char(' ') + l.texto(QStringLiteral("Conta")) + QLatin1Char('-') +
               l.texto(QStringLiteral("Conta_Digito"));
      case 2: return valor("Apelido_Conta");
      default: return QString();
    }
  } catch (const ord::NaoEncontrado&) {
    return std::nullopt;
  }
}

std::optional<qint64> RETORNA_ID_CONTA_BANCO(qint64 idBanco, const QString& conta) {
  // The alternative expression lets the box's own text match as well: account 5678 with digit 9 is
  // found by "5678" and by "5678-9". When the digit is NULL the expression is NULL too, and only
  // the bare number matches.
  return idComAviso(QStringLiteral("BANCOS_CONTAS"), QStringLiteral("ID_BANCO_CONTA"), QStringLiteral("Conta"), conta,
                    QStringLiteral("ID_BANCO"), idBanco, QStringLiteral("Conta || '-' || Conta_Digito"));
}

std::optional<qint64> RETORNA_ID_CONTA_BANCO_APELIDO(qint64 idBanco, const QString& apelido) {
  return idComAviso(QStringLiteral("BANCOS_CONTAS"), QStringLiteral("ID_BANCO_CONTA"), QStringLiteral("Apelido_Conta"),
                    apelido, QStringLiteral("ID_BANCO"), idBanco);
}

void LOAD_COMBO_CONVENIOS_CONTA(QComboBox& cbo, qint64 idBancoConta) {
  encher(cbo,
         QStringLiteral("SELECT ID_BANCO_CONTA_CONVENIO, ConvenioNumero FROM BANCOS_CONTAS_CONVENIOS "
                        "WHERE EXCLUIDO = 0 AND ID_BANCO_CONTA = ?") +
             ordemTexto(QStringLiteral("ConvenioNumero"), QStringLiteral("ID_BANCO_CONTA_CONVENIO")),
         {idBancoConta});
}

std::optional<qint64> RETORNA_ID_CONVENIO(qint64 idBancoConta, const QString& numero) {
  // The owner is the account here, not the bank, so the same agreement number under another
  // account is not found.
  return idComAviso(QStringLiteral("BANCOS_CONTAS_CONVENIOS"), QStringLiteral("ID_BANCO_CONTA_CONVENIO"),
                    QStringLiteral("ConvenioNumero"), numero, QStringLiteral("ID_BANCO_CONTA"), idBancoConta);
}

std::optional<QString> RETORNA_CONVENIO(qint64 idBancoContaConvenio) {
  if (idBancoContaConvenio == 0) return QString();
  // An agreement whose ConvenioNumero is NULL ends in the same nullopt as a missing one, since
  // textoPorId throws NaoEncontrado for both.
  try {
    return textoPorId(QStringLiteral("BANCOS_CONTAS_CONVENIOS"), QStringLiteral("ID_BANCO_CONTA_CONVENIO"),
                      QStringLiteral("ConvenioNumero"), idBancoContaConvenio);
  } catch (const ord::NaoEncontrado&) {
    return std::nullopt;
  }
}

}  // namespace MDL_LOAD
