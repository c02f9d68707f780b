// Countries, states and cities as they come with the database; participants
// by role, their addresses and contacts, and what a participant row answers.
#include <gtest/gtest.h>

#include <map>

#include <QComboBox>
#include <QStringList>

#include "lookups/mdl_load.h"
#include "lookups/mdl_load_lido.h"
#include "lookups/recarga_combo.h"
#include "platform/banco.h"
#include "support/banco_teste.h"

namespace test_mdl_load_entidades {

namespace {

namespace L = MDL_LOAD;

// Exercises the MDL_LOAD loaders that fill a QComboBox with texts and their keys, and the look-ups
// that turn a text into a key or a key into a text. The geography test reads rows the database
// already holds. The participant tests insert their own through a fixture helper and small
// lambdas, then compare box texts, item keys and look-up results with the keys the inserts
// returned. Boxes are reused between loads, so the expected lists also show that a load replaces
// the earlier content. The last two tests cover addresses read as rows: filling a box from them,
// and their order.
QStringList textos(const QComboBox& cbo) {
  QStringList t;
  for (int i = 0; i < cbo.count(); ++i) t << cbo.itemText(i);
  return t;
}

class LoadGeografia : public teste::ComBanco {};

// Nothing is inserted here: the counts and codes expected are those of the rows the database comes
// with, and the only write is the ST update further down.
TEST_P(LoadGeografia, PaisesEstadosECidades) {
  QComboBox cbo;
  L::LOAD_COMBO_UF(cbo);
  // 26 states and the Federal District. The assertion stops the test because the lines below rely
  // on a filled box.
  ASSERT_EQ(cbo.count(), 27);
  EXPECT_EQ(cbo.itemText(0), "AC");
  // A lower-case text finds the state. A result of 0 would mean not found, and the checks on this
  // key below would then be testing the "none" key instead.
  const qint64 sp = L::RETORNA_ID_ESTADO("sp");
  ASSERT_NE(sp, 0);
  EXPECT_EQ(L::ID_DO_ITEM(cbo, cbo.findText("SP")), sp);
  EXPECT_EQ(L::RETORNA_UF(sp), "SP");
  EXPECT_EQ(L::RETORNA_UF(0), "");
  // Key 0 reads as an empty text, but a key above 0 that has no row is an error.
  EXPECT_THROW(L::RETORNA_UF(999999), ord::ErroBanco);
  EXPECT_EQ(L::RETORNA_COD_ESTADO_POR_UF("sp"), "35");
  EXPECT_EQ(L::RETORNA_COD_ESTADO(sp), "35");
  EXPECT_EQ(L::RETORNA_COD_ESTADO(0), "");  // key 0 is none
  EXPECT_THROW(L::RETORNA_COD_ESTADO_POR_UF("XX"), ord::ErroBanco);
  // The same unknown state fails when its code is asked for, yet gives 0 when its key is asked
  // for, so callers of the key look-up have to test for 0.
  EXPECT_EQ(L::RETORNA_ID_ESTADO("XX"), 0);

  // The state's ST calculation comes empty with the database: the caller keeps its own.
  EXPECT_THROW(L::RETORNA_TIPO_CALC_ST("SP"), ord::ErroBanco);
  // The call that threw just above succeeds once the column has a text, which ties the failure to
  // the empty value and not to the state.
  db().executar("UPDATE ESTADOS SET TIPO_CALC_ST = ? WHERE UF = 'SP'", {"Convenio 52/17"});
  EXPECT_EQ(L::RETORNA_TIPO_CALC_ST("SP"), "Convenio 52/17");

  // Every city, or one state's; a name three states share is told apart by the state.
  L::LOAD_COMBO_CIDADES(cbo, "");
  EXPECT_EQ(cbo.count(), 5571);
  EXPECT_EQ(textos(cbo).count("Alto Alegre"), 3);
  L::LOAD_COMBO_CIDADES(cbo, "SP");
  // 645 after 5571 in the same box: the second load replaces the first list and does not add to
  // it.
  EXPECT_EQ(cbo.count(), 645);
  EXPECT_EQ(textos(cbo).count("Alto Alegre"), 1);
  // Name and state are both matched without regard to letter case, and the state picks one of the
  // three rows that share the name.
  const qint64 altoSp = L::RETORNA_ID_CIDADE("alto alegre", "sp");
  const qint64 altoRs = L::RETORNA_ID_CIDADE("Alto Alegre", "RS");
  EXPECT_NE(altoSp, 0);
  EXPECT_NE(altoRs, 0);
  EXPECT_NE(altoSp, altoRs);
  // The box still holds the SP list, where the name occurs once, so findText can only land on the
  // SP city.
  EXPECT_EQ(L::ID_DO_ITEM(cbo, cbo.findText("Alto Alegre")), altoSp);
  EXPECT_EQ(L::RETORNA_ID_CIDADE("Alto Alegre", "AM"), 0);
  EXPECT_EQ(L::RETORNA_COD_CIDADE("Alto Alegre", "SP"), "3501103");
  EXPECT_THROW(L::RETORNA_COD_CIDADE("Alto Alegre", "AM"), ord::ErroBanco);
  // The apostrophe would end a quoted SQL literal, so this name is found only if it reaches the
  // query as a bound or escaped value.
  const qint64 alta = L::RETORNA_ID_CIDADE("Alta Floresta D'Oeste", "RO");
  EXPECT_EQ(L::RETORNA_CIDADE(alta), "Alta Floresta D'Oeste");
  EXPECT_EQ(L::RETORNA_COD_CIDADE("alta floresta d'oeste", "RO"), "1100015");
  EXPECT_EQ(L::RETORNA_CIDADE(0), "");
  EXPECT_THROW(L::RETORNA_CIDADE(99999999), ord::ErroBanco);

  L::LOAD_COMBO_PAIS(cbo);
  // Only a lower bound, so the test does not depend on the exact number of countries.
  EXPECT_GT(cbo.count(), 200);
  const qint64 brasil = L::RETORNA_ID_PAIS("brasil");
  EXPECT_EQ(L::ID_DO_ITEM(cbo, cbo.findText("Brasil")), brasil);
  EXPECT_EQ(L::RETORNA_PAIS(brasil), "Brasil");
  EXPECT_EQ(L::RETORNA_COD_PAIS("Brasil"), "1058");
  EXPECT_EQ(L::RETORNA_PAIS(0), "");
  EXPECT_EQ(L::RETORNA_ID_PAIS(QStringLiteral("Atlântida")), 0);
  EXPECT_THROW(L::RETORNA_COD_PAIS(QStringLiteral("Atlântida")), ord::ErroBanco);
}

// TEST_P bodies run only for a fixture that has been instantiated, so this line is needed for each
// fixture; LoadEntidades has its own at the end.
ORDANIX_NOS_DOIS_MOTORES(LoadGeografia);

class LoadEntidades : public teste::ComBanco {
 protected:
  // Inserts one participant and returns its key. Each entry of papeis is a column name set to 1,
  // so {"Tipo_Cliente", "Marketplace"} adds two columns. Roles not named are left to the table's
  // defaults, which the tests expect to count as not having the role.
  qint64 participante(const QString& razao, const QString& fantasia, QStringList papeis, bool excluido = false) {
    ord::Valores v = {{"RazaoSocial", razao}, {"Fantasia", fantasia}, {"EXCLUIDO", excluido ? 1 : 0}};
    for (const QString& p : papeis) v.emplace_back(p, 1);
    return db().inserir("ENTIDADE", "ID_ENTIDADE", v);
  }
};

// The deleted participant holds every role, so a list that forgot to leave out deleted rows would
// show it whatever the role. The one without roles may appear only under role 0.
TEST_P(LoadEntidades, ParticipantesPorPapel) {
  participante("Cliente A", "Zeta", {"Tipo_Cliente"});
  participante("Fornecedor B", "Yota", {"Tipo_Fornecedor"});
  participante(QStringLiteral("Funcionário C"), "Xi", {"Tipo_Funcionario"});
  participante("Vendedor D", "Vera", {"Tipo_Funcionario", "Tipo_Fornecedor"});
  participante("Ambos E", "Uno", {"Tipo_Cliente", "Tipo_Fornecedor", "Marketplace"});
  participante("Apagado F", "Tau", {"Tipo_Cliente", "Tipo_Fornecedor", "Tipo_Funcionario", "Marketplace"}, true);
  participante("Nenhum G", "Sigma", {});

  // By these rows, 0 takes everyone live, 1 clients, 2 suppliers, 3 employees, 4 clients or
  // suppliers, and 5 those who are both employee and supplier. "Vendedor D" alone meets 5, while
  // "Ambos E" is a client and supplier and stays out of it.
  const struct {
    int papel;
    QStringList nomes;
  } casos[] = {
      {0, {"Ambos E", "Cliente A", "Fornecedor B", QStringLiteral("Funcionário C"), "Nenhum G", "Vendedor D"}},
      {1, {"Ambos E", "Cliente A"}},
      {2, {"Ambos E", "Fornecedor B", "Vendedor D"}},
      {3, {QStringLiteral("Funcionário C"), "Vendedor D"}},
      {4, {"Ambos E", "Cliente A", "Fornecedor B", "Vendedor D"}},
      {5, {"Vendedor D"}},
  };
  QComboBox cbo;
  for (const auto& c : casos) {
    L::LOAD_COMBO_ENTIDADES(cbo, 0, c.papel);
    EXPECT_EQ(textos(cbo), c.nomes) << "papel " << c.papel;
    // Goes from text back to key. This works because the company names are unique here; two equal
    // names could not both match their own keys.
    for (int i = 0; i < cbo.count(); ++i) EXPECT_EQ(L::ID_DO_ITEM(cbo, i), L::RETORNA_ID_ENTIDADE(cbo.itemText(i), 0));
  }
  // A second argument of 1 shows the trade name where 0 shows the company name; the role filter is
  // unchanged.
  L::LOAD_COMBO_ENTIDADES(cbo, 1, 1);
  EXPECT_EQ(textos(cbo), QStringList({"Uno", "Zeta"}));
  L::LOAD_COMBO_FORNECEDORES(cbo);
  // Sorted by the text shown: company name order (Ambos E, Fornecedor B, Vendedor D) would have
  // given Uno, Yota, Vera.
  EXPECT_EQ(textos(cbo), QStringList({"Uno", "Vera", "Yota"}));
  L::LOAD_COMBO_ENTIDADES_MARKETPLACE(cbo);
  EXPECT_EQ(textos(cbo), QStringList({"Uno"}));
}

TEST_P(LoadEntidades, OQueOParticipanteResponde) {
  // The deleted participant is inserted before the live one with the same trade name, so insertion
  // order alone would not put the live one first.
  const qint64 apagado = participante("Transportes Ltda", "Rapido", {"Tipo_Fornecedor"}, true);
  const qint64 vivo = participante("Transportes Novos", "Rapido", {"Tipo_Fornecedor"});
  const qint64 cliente = participante("Cliente", "CLI", {"Tipo_Cliente"});
  const qint64 prazo = db().inserir("FORMA_PGTO", "ID_FORMA_PGTO", {{"Descricao", "30 dias"}, {"Parcelas", 1}});
  db().atualizar("ENTIDADE", "ID_ENTIDADE", cliente,
                 {{"Contribuinte_ICMS", 1}, {"ID_FORMA_PGTO", prazo}, {"ID_ENTIDADE_TRANSP", vivo}, {"ID_CRT", 3}});
  // Two ways of having no default: a Null payment term and a carrier key below 0. Both must read
  // as 0 further down.
  db().atualizar("ENTIDADE", "ID_ENTIDADE", vivo, {{"ID_FORMA_PGTO", QVariant()}, {"ID_ENTIDADE_TRANSP", -4}});

  // A trade name finds deleted participants too, the live one first; names find live ones only.
  EXPECT_EQ(L::RETORNA_ID_ENTIDADE_POR_FANTASIA("rapido"), vivo);
  EXPECT_EQ(L::RETORNA_ID_ENTIDADE("Transportes Ltda", 0), 0);
  EXPECT_EQ(L::RETORNA_FANTASIA_ENTIDADE(apagado), "Rapido");
  EXPECT_EQ(L::RETORNA_FANTASIA_ENTIDADE(0), "");
  // The same deleted key still gave its trade name two checks above; the name look-up treats it as
  // absent and returns an empty text.
  EXPECT_EQ(L::RETORNA_NOME_ENTIDADE(apagado, 0), "");
  // A field number that is neither 0 nor 1 gives an empty text here, not an exception.
  EXPECT_EQ(L::RETORNA_NOME_ENTIDADE(vivo, 7), "");

  EXPECT_TRUE(L::RETORNA_CONTRIBUINTE_ICMS(cliente));
  EXPECT_FALSE(L::RETORNA_CONTRIBUINTE_ICMS(vivo));
  EXPECT_FALSE(L::RETORNA_CONTRIBUINTE_ICMS(0));
  // A missing participant counts as not being a contributor, whereas the default look-ups below
  // throw for the same key.
  EXPECT_FALSE(L::RETORNA_CONTRIBUINTE_ICMS(987654));

  // Defaults of a participant: the value when above 0, else 0; participant 0
  // is none; a key without a row fails.
  EXPECT_EQ(L::RETORNA_ID_FORMA_PGTO_ENTIDADE(cliente), prazo);
  EXPECT_EQ(L::RETORNA_ID_FORMA_PGTO_ENTIDADE(vivo), 0);
  // Being deleted does not make the row missing: it is read, has no payment term set, and gives 0.
  EXPECT_EQ(L::RETORNA_ID_FORMA_PGTO_ENTIDADE(apagado), 0);
  EXPECT_EQ(L::RETORNA_ID_FORMA_PGTO_ENTIDADE(0), 0);
  EXPECT_EQ(L::RETORNA_ID_TRANSPORTADORA_ENTIDADE(0), 0);
  EXPECT_EQ(L::RETORNA_ID_TRANSPORTADORA_ENTIDADE(cliente), vivo);
  EXPECT_EQ(L::RETORNA_ID_TRANSPORTADORA_ENTIDADE(vivo), 0);
  EXPECT_THROW(L::RETORNA_ID_TRANSPORTADORA_ENTIDADE(987654), ord::ErroBanco);

  // The regime: 0 for no participant, nothing (the caller warns) for a participant without one.
  EXPECT_EQ(L::RETORNA_ID_CRT_ENTIDADE(cliente), std::optional<qint64>(3));
  EXPECT_EQ(L::RETORNA_ID_CRT_ENTIDADE(0), std::optional<qint64>(0));
  EXPECT_EQ(L::RETORNA_ID_CRT_ENTIDADE(vivo), std::nullopt);
  // The check above saw the column as the insert left it; this one writes Null explicitly, and
  // both must come back as nullopt.
  db().atualizar("ENTIDADE", "ID_ENTIDADE", vivo, {{"ID_CRT", QVariant()}});
  EXPECT_EQ(L::RETORNA_ID_CRT_ENTIDADE(vivo), std::nullopt);
  EXPECT_THROW(L::RETORNA_ID_CRT_ENTIDADE(987654), ord::ErroBanco);
}

TEST_P(LoadEntidades, EnderecosEContatosDoParticipante) {
  const qint64 ent = participante("Cliente", "CLI", {"Tipo_Cliente"});
  const qint64 outro = participante("Outro", "OUT", {"Tipo_Cliente"});
  // tipo is a QVariant so that a Null type can be written as well as a text. Returns the new
  // address key.
  auto endereco = [&](qint64 e, const QVariant& tipo, bool excluido = false) {
    return db().inserir("ENTIDADE_ENDERECO", "ID_ENTIDADE_END",
                        {{"ID_ENTIDADE", e}, {"TIPO_END", tipo}, {"EXCLUIDO", excluido ? 1 : 0}});
  };
  const qint64 principal = endereco(ent, "Principal");
  const qint64 entrega = endereco(ent, "Entrega");
  const qint64 cobranca = endereco(ent, QStringLiteral("Cobrança"), true);
  // An address without a type has no text to show, so it must not appear in the box.
  endereco(ent, QVariant());
  endereco(outro, "Filial");

  QComboBox cbo;
  L::LOAD_COMBO_TIPOS_ENDERECO(cbo, ent);
  // Two of the four addresses remain, without the deleted and the untyped one, and in text order,
  // since "Principal" was inserted first.
  EXPECT_EQ(textos(cbo), QStringList({"Entrega", "Principal"}));
  EXPECT_EQ(L::ID_DO_ITEM(cbo, 0), entrega);
  EXPECT_EQ(L::RETORNA_ID_ENDERECO("principal", ent), principal);
  // A deleted address is not found by its type, yet its type can still be read from its key two
  // lines below.
  EXPECT_EQ(L::RETORNA_ID_ENDERECO(QStringLiteral("Cobrança"), ent), 0);
  EXPECT_EQ(L::RETORNA_ID_ENDERECO("Filial", ent), 0);
  EXPECT_EQ(L::RETORNA_TIPO_ENDERECO(cobranca), QStringLiteral("Cobrança"));
  EXPECT_EQ(L::RETORNA_TIPO_ENDERECO(0), "");
  // Another participant's addresses of the same kinds: the same texts, its
  // own keys, nothing chosen; then one of other kinds.
  const qint64 terceiro = participante("Terceiro", "TER", {"Tipo_Cliente"});
  const qint64 principal3 = endereco(terceiro, "Principal");
  const qint64 entrega3 = endereco(terceiro, "Entrega");
  // Choosing an entry first gives the next load something to clear. As the texts stay the same, a
  // selection left in place would point to another participant's address.
  cbo.setCurrentIndex(1);
  L::LOAD_COMBO_TIPOS_ENDERECO(cbo, terceiro);
  EXPECT_EQ(textos(cbo), QStringList({"Entrega", "Principal"}));
  EXPECT_EQ(L::ID_DO_ITEM(cbo, 0), entrega3);
  EXPECT_EQ(L::ID_DO_ITEM(cbo, 1), principal3);
  EXPECT_EQ(cbo.currentIndex(), -1);
  L::LOAD_COMBO_TIPOS_ENDERECO(cbo, outro);
  EXPECT_EQ(textos(cbo), QStringList({"Filial"}));

  auto contato = [&](qint64 e, const QString& nome, bool excluido = false) {
    return db().inserir("ENTIDADE_CONTATO", "ID_ENTIDADE_CONTATO",
                        {{"ID_ENTIDADE", e}, {"Nome", nome}, {"EXCLUIDO", excluido ? 1 : 0}});
  };
  const qint64 maria = contato(ent, "Maria");
  const qint64 joao = contato(ent, QStringLiteral("João"));
  const qint64 ana = contato(ent, "Ana", true);
  // A second "Maria" under another participant: finding the right key below depends on the
  // participant and not just on the name.
  contato(outro, "Maria");
  L::LOAD_COMBO_CONTATOS_ENTIDADE(cbo, ent);
  EXPECT_EQ(textos(cbo), QStringList({QStringLiteral("João"), "Maria"}));
  EXPECT_EQ(L::ID_DO_ITEM(cbo, 1), maria);
  // Participant 0 empties the box that the previous load had filled.
  L::LOAD_COMBO_CONTATOS_ENTIDADE(cbo, 0);
  EXPECT_EQ(cbo.count(), 0);
  // Found without the accent and the capital letter.
  EXPECT_EQ(L::RETORNA_ID_CONTATO("joao", ent), joao);
  EXPECT_EQ(L::RETORNA_ID_CONTATO("Maria", ent), maria);
  EXPECT_EQ(L::RETORNA_ID_CONTATO("Ana", ent), 0);
  EXPECT_EQ(L::RETORNA_CONTATO(ana), "Ana");
  EXPECT_EQ(L::RETORNA_CONTATO(0), "");
  EXPECT_THROW(L::RETORNA_CONTATO(987654), ord::ErroBanco);
}

TEST_P(LoadEntidades, EnderecosLidosUmaVezEnchemACaixaComoOCarregador) {
  const qint64 ent = participante("Cliente", "CLI", {"Tipo_Cliente"});
  auto endereco = [&](const QVariant& tipo, bool excluido = false) {
    return db().inserir("ENTIDADE_ENDERECO", "ID_ENTIDADE_END",
                        {{"ID_ENTIDADE", ent}, {"TIPO_END", tipo}, {"EXCLUIDO", excluido ? 1 : 0}});
  };
  const qint64 minusculo = endereco("principal");
  const qint64 entrega = endereco("Entrega");
  // The row list keeps this untyped address, unlike the box, so it is expected in the map below
  // and absent from both boxes.
  const qint64 semTipo = endereco(QVariant());
  endereco("Principal", true);
  const qint64 maiusculo = endereco("PRINCIPAL");

  const std::vector<ord::Linha> enderecos = L::ENDERECOS_ENTIDADE(ent);
  // Each live address once, the main ones (any letter case) marked.
  std::map<qint64, bool> principais;
  // Keyed by address so that the comparison does not depend on row order, which the next test
  // checks.
  for (const ord::Linha& e : enderecos) principais[e.inteiro("ID_ENTIDADE_END")] = e.logico("PRINCIPAL");
  EXPECT_EQ(principais, (std::map<qint64, bool>{{minusculo, true}, {entrega, false}, {semTipo, false}, {maiusculo, true}}));

  QComboBox carregada;
  QComboBox lida;
  L::LOAD_COMBO_TIPOS_ENDERECO(carregada, ent);
  L::LOAD_COMBO_TIPOS_ENDERECO(lida, ent, enderecos);
  // Stops on a difference because the loop below uses one index for both boxes.
  ASSERT_EQ(textos(lida), textos(carregada));
  for (int i = 0; i < lida.count(); ++i) EXPECT_EQ(L::ID_DO_ITEM(lida, i), L::ID_DO_ITEM(carregada, i)) << i;
  EXPECT_EQ(lida.currentIndex(), -1);
  // It reloads itself as the loader's own box does.
  endereco(QStringLiteral("Cobrança"));
  // enderecos was read before "Cobrança" was inserted, so the box can only show the new address by
  // querying the database again.
  ASSERT_TRUE(L::RECARREGAR_COMBO(lida));
  L::LOAD_COMBO_TIPOS_ENDERECO(carregada, ent);
  EXPECT_EQ(textos(lida), textos(carregada));
  // "Cobrança", "Entrega", "principal" and "PRINCIPAL"; the untyped and the deleted address stay
  // out.
  EXPECT_EQ(lida.count(), 4);
}

// The addresses come in the order the engine gives texts (ORD_NORM, then the
// text, then the key), whoever sorts them: letter case, accents, trailing
// spaces, Nulls, ties, and two characters whose UTF-8 and UTF-16 orders differ.
TEST_P(LoadEntidades, EnderecosNaOrdemQueOMotorDaAosTextos) {
  const qint64 ent = participante("Cliente", "CLI", {"Tipo_Cliente"});
  // The two special characters are U+1D400 and U+FF21. In UTF-8 the first starts with byte F0 and
  // sorts after EF; in UTF-16 it starts with unit D835 and sorts before FF21. The repeated
  // "entrega" and the two Nulls can be ordered only by key.
  const QVariant tipos[] = {QStringLiteral("entrega"),
                            QStringLiteral("Entrega"),
                            QVariant(),
                            QStringLiteral("ENTREGA "),
                            QStringLiteral("Éntrega"),
                            QStringLiteral("entrega"),
                            QStringLiteral("Cobrança"),
                            QVariant(),
                            QStringLiteral("cobranca"),
                            QString::fromUtf8("\xF0\x9D\x90\x80"),
                            QStringLiteral("\uFF21"),
                            QStringLiteral("Principal"),
                            QString()};
  for (const QVariant& tipo : tipos) {
    db().inserir("ENTIDADE_ENDERECO", "ID_ENTIDADE_END", {{"ID_ENTIDADE", ent}, {"TIPO_END", tipo}, {"EXCLUIDO", 0}});
  }
  std::vector<qint64> esperada;
  // The expected order is asked of the engine under test and not written out by hand. NULLS FIRST
  // is spelled out because engines differ in where they put Nulls by default.
  ord::Cursor c = db().cursor(QStringLiteral("SELECT ID_ENTIDADE_END FROM ENTIDADE_ENDERECO WHERE ID_ENTIDADE = ? "
                                             "ORDER BY ORD_NORM(TIPO_END) NULLS FIRST, TIPO_END NULLS FIRST, "
                                             "ID_ENTIDADE_END"),
                              {ent});
  while (c.proxima()) esperada.push_back(c.inteiro(0));
  // Makes sure the reference holds all inserted rows, so that two short lists cannot pass as
  // equal.
  ASSERT_EQ(esperada.size(), std::size(tipos));
  std::vector<qint64> lida;
  for (const ord::Linha& e : L::ENDERECOS_ENTIDADE(ent)) lida.push_back(e.inteiro("ID_ENTIDADE_END"));
  EXPECT_EQ(lida, esperada);
}

ORDANIX_NOS_DOIS_MOTORES(LoadEntidades);

}  // namespace

}  // namespace test_mdl_load_entidades
