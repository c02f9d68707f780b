// Banks by code or name, a bank's accounts by number or nickname, and an
// account's collection agreements, with the answers their screens warn about.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QStringList>

#include "lookups/mdl_load.h"
#include "support/banco_teste.h"

namespace test_mdl_load_bancos {

namespace {

namespace L = MDL_LOAD;

// Keeps the box's own order, so one comparison with a QStringList checks the number of entries,
// their text and the sorting together.
QStringList textos(const QComboBox& cbo) {
  QStringList t;
  for (int i = 0; i < cbo.count(); ++i) t << cbo.itemText(i);
  return t;
}

// Both helpers return the key of the row they insert, and the tests compare lookups with those
// keys, so nothing depends on fixed key values.
class LoadBancos : public teste::ComBanco {
 protected:
  // The code is a QVariant so that a default-constructed one can be passed for a bank that has no
  // code.
  qint64 banco(const QVariant& cod, const QString& nome, bool excluido = false) {
    return db().inserir("BANCOS", "ID_BANCO", {{"COD", cod}, {"BANCO", nome}, {"EXCLUIDO", excluido ? 1 : 0}});
  }
  // Agency, number and digits are QVariant for the same reason: an account may lack its digit, and
  // the lookups below format that case differently.
  qint64 conta(qint64 idBanco, const QVariant& agencia, const QVariant& agDigito, const QVariant& numero,
               const QVariant& digito, const QString& apelido, bool excluida = false) {
    return db().inserir("BANCOS_CONTAS", "ID_BANCO_CONTA",
                        {{"ID_BANCO", idBanco}, {"Agencia", agencia}, {"Agencia_Digito", agDigito}, {"Conta", numero},
                         {"Conta_Digito", digito}, {"Apelido_Conta", apelido}, {"EXCLUIDO", excluida ? 1 : 0}});
  }
};

TEST_P(LoadBancos, BancosPorCodigoOuNome) {
  // The lists below are compared entry by entry, so they hold only if the banks inserted here are
  // the whole table.
  db().executar("DELETE FROM BANCOS");
  // Itaú goes in before Banco do Brasil, while both expected lists put it after; a box left in
  // insertion order would not match.
  const qint64 itau = banco("341", QStringLiteral("Itaú"));
  const qint64 bb = banco("001", "Banco do Brasil");
  const qint64 bradesco = banco("237", "Bradesco", true);
  const qint64 semCodigo = banco(QVariant(), QStringLiteral("Sem Código"));

  QComboBox cbo;
  // The flag picks the text: true shows codes, false shows names. The same box is loaded three
  // times in a row, so a load has to replace the earlier entries instead of adding to them.
  L::LOAD_COMBO_BANCOS(cbo, true);
  EXPECT_EQ(textos(cbo), QStringList({"001", "341"}));  // a bank without a code gets no entry
  EXPECT_EQ(L::ID_DO_ITEM(cbo, 0), bb);
  EXPECT_EQ(L::ID_DO_ITEM(cbo, 1), itau);
  L::LOAD_COMBO_BANCOS_COD(cbo);
  EXPECT_EQ(textos(cbo), QStringList({"001", "341"}));
  // By name the bank without a code is listed again, while the deleted Bradesco stays out as it
  // did by code.
  L::LOAD_COMBO_BANCOS(cbo, false);
  EXPECT_EQ(textos(cbo), QStringList({"Banco do Brasil", QStringLiteral("Itaú"), QStringLiteral("Sem Código")}));
  EXPECT_EQ(L::ID_DO_ITEM(cbo, 2), semCodigo);

  // Lower case finds "Bradesco", so the name search ignores case.
  EXPECT_EQ(L::RETORNA_ID_BANCO("bradesco"), bradesco);  // deleted banks are found
  EXPECT_EQ(L::RETORNA_ID_BANCO_COD("237"), bradesco);
  EXPECT_EQ(L::RETORNA_ID_BANCO("Caixa"), 0);
  EXPECT_EQ(L::RETORNA_BANCO(bradesco, true), "237");
  EXPECT_EQ(L::RETORNA_BANCO(bradesco, false), "Bradesco");
  // This function answers an empty string for a bank without a code, for an unknown key and for
  // key 0; it does not tell the three apart.
  EXPECT_EQ(L::RETORNA_BANCO(semCodigo, true), "");
  EXPECT_EQ(L::RETORNA_BANCO(987654, false), "");
  EXPECT_EQ(L::RETORNA_BANCO(0, false), "");
  EXPECT_EQ(L::RETORNA_COD_BANCO(itau), std::optional<QString>("341"));
  // Key 0 means no bank was chosen and gives an empty but present value. An empty optional is kept
  // for a key that leads to no code, be it an unknown bank or one whose code is NULL.
  EXPECT_EQ(L::RETORNA_COD_BANCO(0), std::optional<QString>(""));
  EXPECT_EQ(L::RETORNA_COD_BANCO(987654), std::nullopt);  // the caller warns MSG_NENHUM_CODIGO
  EXPECT_EQ(L::RETORNA_COD_BANCO(semCodigo), std::nullopt);
}

TEST_P(LoadBancos, ContasEConvenios) {
  const qint64 b1 = banco("341", QStringLiteral("Itaú"));
  const qint64 b2 = banco("001", "Banco do Brasil");
  // "Principal" and "Outra" share the number 86420-9 in different banks, so a search by number
  // that forgot the bank could return the wrong key.
  const qint64 principal = conta(b1, "4071", "5", "86420", "9", "Principal");
  const qint64 reserva = conta(b1, "4071", "5", "12345", QVariant(), "Reserva");
  const qint64 velha = conta(b1, "4071", "5", "55555", "1", "Velha", true);
  const qint64 outra = conta(b2, "1", "1", "86420", "9", "Outra");

  QComboBox cbo;
  L::LOAD_COMBO_CONTAS_BANCO(cbo, b1, false);
  EXPECT_EQ(textos(cbo), QStringList({"86420-9"}));  // without a digit there is no "number-digit"
  EXPECT_EQ(L::ID_DO_ITEM(cbo, 0), principal);
  L::LOAD_COMBO_CONTAS_BANCO(cbo, b1, true);
  // The nickname view lists the account that the number view dropped for lack of a digit; the
  // deleted "Velha" is in neither.
  EXPECT_EQ(textos(cbo), QStringList({"Principal", "Reserva"}));
  EXPECT_EQ(L::ID_DO_ITEM(cbo, 1), reserva);

  // Selector 1 gives "agency-digit number-digit", 0 the bare number, 2 the nickname, and 7, which
  // has no format, an empty text. A missing digit leaves its hyphen, as in "12345-". The deleted
  // account still answers by key. Key 0 gives an empty text and an unknown key gives no value.
  const struct {
    qint64 conta;
    int seletor;
    std::optional<QString> texto;
  } textosConta[] = {
      {principal, 1, "4071-5 86420-9"}, {principal, 0, "86420"}, {principal, 2, "Principal"},
      {reserva, 1, "4071-5 12345-"},    {velha, 0, "55555"},     {principal, 7, ""},
      {0, 1, ""},                       {987654, 1, std::nullopt},
  };
  for (const auto& c : textosConta) {
    // The key and selector are printed on failure, since the loop would otherwise not show which
    // row of the table broke.
    EXPECT_EQ(L::RETORNA_CONTA_BANCO(c.conta, c.seletor), c.texto) << c.conta << "/" << c.seletor;
  }
  // A NULL agency digit must not turn the whole text into NULL: the result keeps "4071-" and the
  // rest of the account.
  db().executar("UPDATE BANCOS_CONTAS SET Agencia_Digito = NULL WHERE ID_BANCO_CONTA = ?", {principal});
  EXPECT_EQ(L::RETORNA_CONTA_BANCO(principal, 1), std::optional<QString>("4071- 86420-9"));

  // The account by the number the box shows, or the bare number; deleted accounts are not found.
  EXPECT_EQ(L::RETORNA_ID_CONTA_BANCO(b1, "86420-9"), std::optional<qint64>(principal));
  EXPECT_EQ(L::RETORNA_ID_CONTA_BANCO(b1, "86420"), std::optional<qint64>(principal));
  EXPECT_EQ(L::RETORNA_ID_CONTA_BANCO(b2, "86420-9"), std::optional<qint64>(outra));
  // Empty input answers 0, a present value, so the caller can tell "nothing typed" from "typed but
  // not found", which has no value.
  EXPECT_EQ(L::RETORNA_ID_CONTA_BANCO(b1, ""), std::optional<qint64>(0));
  EXPECT_EQ(L::RETORNA_ID_CONTA_BANCO(b1, "55555-1"), std::nullopt);  // the caller warns MSG_NENHUMA_CONTA
  EXPECT_EQ(L::RETORNA_ID_CONTA_BANCO(b1, "99999"), std::nullopt);
  // The nickname search ignores case, skips deleted accounts and stays within the given bank:
  // "Principal" exists, but in the other one.
  EXPECT_EQ(L::RETORNA_ID_CONTA_BANCO_APELIDO(b1, "reserva"), std::optional<qint64>(reserva));
  EXPECT_EQ(L::RETORNA_ID_CONTA_BANCO_APELIDO(b1, "Velha"), std::nullopt);
  EXPECT_EQ(L::RETORNA_ID_CONTA_BANCO_APELIDO(b2, "Principal"), std::nullopt);
  EXPECT_EQ(L::RETORNA_ID_CONTA_BANCO_APELIDO(b1, ""), std::optional<qint64>(0));

  auto convenio = [&](qint64 c, const char* numero, bool excluido = false) {
    return db().inserir("BANCOS_CONTAS_CONVENIOS", "ID_BANCO_CONTA_CONVENIO",
                        {{"ID_BANCO_CONTA", c}, {"ConvenioNumero", numero}, {"EXCLUIDO", excluido ? 1 : 0}});
  };
  // "123" is inserted before "045", so the expected order shows a sort by number, not by key.
  const qint64 v123 = convenio(principal, "123");
  const qint64 v045 = convenio(principal, "045");
  const qint64 v999 = convenio(principal, "999", true);
  // The same agreement number under another account makes the two searches for "123" below prove
  // that the account is part of the condition.
  const qint64 outro123 = convenio(outra, "123");
  L::LOAD_COMBO_CONVENIOS_CONTA(cbo, principal);
  EXPECT_EQ(textos(cbo), QStringList({"045", "123"}));
  EXPECT_EQ(L::ID_DO_ITEM(cbo, 0), v045);
  EXPECT_EQ(L::RETORNA_ID_CONVENIO(principal, "123"), std::optional<qint64>(v123));
  EXPECT_EQ(L::RETORNA_ID_CONVENIO(outra, "123"), std::optional<qint64>(outro123));
  EXPECT_EQ(L::RETORNA_ID_CONVENIO(principal, "999"), std::nullopt);
  EXPECT_EQ(L::RETORNA_ID_CONVENIO(principal, ""), std::optional<qint64>(0));
  // Asked by key, a deleted agreement still gives its number, so an old record can show it; the
  // search by number two lines up does not find it.
  EXPECT_EQ(L::RETORNA_CONVENIO(v999), std::optional<QString>("999"));
  EXPECT_EQ(L::RETORNA_CONVENIO(0), std::optional<QString>(""));
  EXPECT_EQ(L::RETORNA_CONVENIO(987654), std::nullopt);
}

// "Nothing" is kept for a row that is not there: a statement that cannot run
// is thrown, so the screen shows the failure instead of "no code" or "no account".
TEST_P(LoadBancos, FalhaDoBancoNaoPassaPorNenhumEncontrado) {
  // The rows are written first, so the keys and texts used below would be found if the tables
  // could be read.
  const qint64 b = banco("341", "Itau");
  const qint64 c = conta(b, "4071", "5", "86420", "9", "Principal");
  const qint64 v = db().inserir("BANCOS_CONTAS_CONVENIOS", "ID_BANCO_CONTA_CONVENIO",
                                {{"ID_BANCO_CONTA", c}, {"ConvenioNumero", "123"}});
  // Renaming makes a statement that names the old table fail in the database, without deleting a
  // row.
  db().executar("ALTER TABLE BANCOS_CONTAS_CONVENIOS RENAME TO CONVENIOS_FORA");
  db().executar("ALTER TABLE BANCOS_CONTAS RENAME TO CONTAS_FORA");
  db().executar("ALTER TABLE BANCOS RENAME TO BANCOS_FORA");
  // Returning an empty optional here would fail the test as surely as returning a value, because
  // EXPECT_THROW needs the ErroBanco itself.
  EXPECT_THROW(L::RETORNA_COD_BANCO(b), ord::ErroBanco);
  EXPECT_THROW(L::RETORNA_CONTA_BANCO(c, 0), ord::ErroBanco);
  EXPECT_THROW(L::RETORNA_ID_CONTA_BANCO(b, "86420-9"), ord::ErroBanco);
  EXPECT_THROW(L::RETORNA_ID_CONTA_BANCO_APELIDO(b, "Principal"), ord::ErroBanco);
  EXPECT_THROW(L::RETORNA_ID_CONVENIO(c, "123"), ord::ErroBanco);
  EXPECT_THROW(L::RETORNA_CONVENIO(v), ord::ErroBanco);
}

// TEST_P bodies run only for a suite that has been instantiated with parameters, so this line must
// stay with the fixture.
ORDANIX_NOS_DOIS_MOTORES(LoadBancos);

}  // namespace

}  // namespace test_mdl_load_bancos
