// The whole database: tables, views, the rows the database makes itself, the
// numbers that must stay unique and the reference rows.
#include <gtest/gtest.h>

#include <QStringList>

#include "platform/migracoes.h"
#include "support/banco_teste.h"
#include "support/fabrica.h"

namespace test_esquema {

namespace {

using teste::BancoTeste;

// Every table of the system.
const QStringList kTabelas = {
    "BANCOS", "BANCOS_CONTAS", "BANCOS_CONTAS_CONVENIOS", "BOLETOS", "C_PAGAR_RECEBER", "C_PAGAR_RECEBER_MOV",
    "C_PAGAR_RECEBER_MOV_SALDOS", "CCUSTO", "CELI", "CEST", "CFOP", "CIDADES", "COMPRAS_COTACAO", "COMPRAS_PEDIDO",
    "COMPRAS_PEDIDO_ITENS", "COMPRAS_REQUISICAO", "COTACAO_CAMBIAL", "CRT", "CST_COFINS", "CST_ICMS", "CST_IPI",
    "CST_PIS", "DOCUMENTO_ELETRONICO", "EMPRESAS", "ENTIDADE", "ENTIDADE_CONTATO", "ENTIDADE_ENDERECO", "ESTADOS",
    "ESTADOS_ALIQ_DESTINO", "ESTOQUE_DEPOSITOS", "ESTOQUE_DEPOSITOS_PROD", "ESTOQUE_MOVIMENTOS", "FERIADOS",
    "FINALIDADE_PRODUTO", "FORMA_PGTO", "GRUPO_COMPRAS", "GRUPOS_EMPRESAS", "GRUPOS_EMPRESAS_EMPRESAS", "ITEM",
    "ITEM_ESPECIFICACOES", "ITEM_ESTRUTURA", "ITEM_ROTEIROS", "ITEM_ROTEIROS_OPERACOES", "LISTA_PRECO",
    "LISTA_PRECO_ITENS", "MAQUINAS_EQUIPAMENTOS", "MAQUINAS_EQUIPAMENTOS_IMAGENS",
    "MAQUINAS_EQUIPAMENTOS_MANUTENCAO", "MAQUINAS_EQUIPAMENTOS_MANUTENCAO_ITENS", "MOEDAS", "MOTIVO_DESON_ICMS",
    "MOTIVO_REFUGO", "NATUREZA_OPERACAO", "NCM", "NCM_EXCECOES_ESTADO", "NOTA_FISCAL_ENTRADA",
    "NOTA_FISCAL_ENTRADA_ITENS", "NOTA_FISCAL_SAIDA", "NOTA_FISCAL_SAIDA_ITENS", "NOTA_FISCAL_SAIDA_ITENS_DI",
    "NOTA_FISCAL_SAIDA_ITENS_DI_ADICAO", "NOTA_FISCAL_SAIDA_MODELOS", "OPERACOES", "ORCAMENTO", "ORCAMENTO_FOLLOWUP",
    "ORCAMENTO_ITENS", "ORCAMENTO_ITENS_ESTRUTURA", "ORDEM_PRODUCAO", "ORDEM_PRODUCAO_LANCAMENTO", "ORIGEM", "PAIS",
    "PCP", "PDF_PROTOTIPO", "PEDIDO_VENDA", "PEDIDO_VENDA_ITENS", "PLANO_DE_CONTAS", "PLANO_DE_CONTAS_MAPA",
    "R_MANUTENCAO", "R_MANUTENCAO_DOCUMENTOS", "RASTREIO", "RASTREIO_MOVIMENTOS", "SEGMENTO_MERCADO",
    "TERMOS_FISCAIS", "UNIDADES", "USUARIOS", "USUARIOS_EMPRESAS", "VALES", "VALES_ITENS"};

// Every view a screen, report or file writer reads.
const QStringList kVisoes = {
    "CON_CFOP", "CON_COMPRAS_PEDIDO", "CON_COMPRAS_PEDIDO_ITENS", "CON_COMPRAS_PEDIDO_ITENS_RECEBIDOS",
    "CON_COMPRAS_REQUISICAO", "CON_C_PAGAR_PROVISAO_DIARIA", "CON_C_PAGAR_RECEBER", "CON_C_PAGAR_RECEBER_MOV_FLUXO",
    "CON_C_PAGAR_TOTAL_BAIXAS_DIARIAS", "CON_C_RECEBER_PROVISAO_DIARIA", "CON_C_RECEBER_TOTAL_BAIXAS_DIARIAS",
    "CON_EFD_0200", "CON_EFD_C100", "CON_EFD_C170", "CON_EMPRESA_ENDERECO", "CON_EMPRESA_ENTIDADE",
    "CON_ENTIDADE_MARKETPLACE", "CON_ESTADOS_ALIQ_DESTINO", "CON_ESTOQUE_DEPOSITO_PROD",
    "CON_ITEM_ESTRUTURA_VALORIZADO", "CON_ITENS_LISTA", "CON_LISTA_PRECOS", "CON_NF_SAIDA_DASHBOARD",
    "CON_NF_SAIDA_ITENS", "CON_NOTA_FISCAL_ENTRADA", "CON_NOTA_FISCAL_ENTRADA_ULT_PRECO", "CON_ORCAMENTO",
    "CON_ORCAMENTOS_ENTIDADES_ULTIMO", "CON_ORCAMENTO_FOLLOWUP", "CON_ORCAMENTO_ITENS",
    "CON_ORCAMENTO_ITENS_ESTRUTURA", "CON_PCP", "CON_PEDIDO_ITENS_COM_DATA_PEDIDO", "CON_PEDIDO_VENDA",
    "CON_PEDIDO_VENDA_ITENS", "CON_PEDIDO_VENDA_ITENS_ESTRUTURA", "CON_PEDIDO_VENDA_SALDO",
    "CON_PLANO_DE_CONTAS_MAPA", "CON_RASTREABILIDADE_MANUTENCAO", "CON_RASTREIO_MOVIMENTOS",
    "CON_ROTEIRO_OPERACOES", "CON_USUARIO_EMPRESA"};

// The fixture reaches the database through db(), on the engine given by GetParam(). contar reads
// one value as an int; a null or non-numeric value also turns into 0, so a check against 0 can't
// tell it from a real count.
class Esquema : public teste::ComBanco {
 protected:
  int contar(const QString& sql, const ord::Params& p = {}) { return db().escalar(sql, p).toInt(); }
};

// Running a SELECT on a view proves more than finding its name: the engine has to resolve the
// tables and columns behind it. EXPECT_NO_THROW goes on after a failure, so one run reports all
// the broken names. Names are joined into the text because SQL parameters can't stand for a table;
// limite(1) keeps the larger tables cheap to read.
TEST_P(Esquema, TemTodasAsTabelasETodasAsVisoesRodam) {
  for (const QString& t : kTabelas) {
    EXPECT_NO_THROW(db().consultar("SELECT * FROM " + t + db().limite(1))) << t.toStdString();
  }
  for (const QString& v : kVisoes) {
    EXPECT_NO_THROW(db().consultar("SELECT * FROM " + v + db().limite(1))) << v.toStdString();
  }
  // And every view the database holds runs, also those no list above names.
  const QString sqlVisoes = GetParam() == ord::Motor::SQLite
                                ? "SELECT name FROM sqlite_master WHERE type = 'view'"
                                : "SELECT table_name FROM information_schema.views WHERE table_schema = 'public'";
  // The name is read by position because the column is called name on one engine and table_name on
  // the other. The filter on the public schema leaves out PostgreSQL's own catalog views.
  for (const auto& l : db().consultar(sqlVisoes)) {
    const QString v = l.valor(0).toString();
    EXPECT_NO_THROW(db().consultar("SELECT * FROM " + v + db().limite(1))) << v.toStdString();
  }
}

// Warehouses and items are inserted alternately so that both directions are tried. The first item
// finds one warehouse (1 row), the second warehouse finds one item (1 more), and the second item
// finds two warehouses (2 more), which makes the 4 pairs checked below.
TEST_P(Esquema, OBancoCriaOsSaldosDeEstoqueEOsAcessos) {
  const qint64 dep1 = db().inserir("ESTOQUE_DEPOSITOS", "ID_ESTOQUE_DEPOSITO", {{"Nome_Deposito", "Central"}});
  const qint64 item = db().inserir("ITEM", "ID_ITEM", {{"COD_INT_ITEM", "P1"}});
  const qint64 dep2 = db().inserir("ESTOQUE_DEPOSITOS", "ID_ESTOQUE_DEPOSITO", {{"Nome_Deposito", "Filial"}});
  const qint64 item2 = db().inserir("ITEM", "ID_ITEM", {{"COD_INT_ITEM", "P2"}});
  for (qint64 i : {item, item2}) {
    for (qint64 d : {dep1, dep2}) {
      const auto l = db().primeira(
          "SELECT QUANTIDADE FROM ESTOQUE_DEPOSITOS_PROD WHERE ID_ITEM = ? AND ID_ESTOQUE_DEPOSITO = ?", {i, d});
      // A missing pair ends the test here, since the next line reads through the row.
      ASSERT_TRUE(l) << i << "/" << d;
      EXPECT_DOUBLE_EQ(l->numero("QUANTIDADE"), 0.0);
    }
  }
  // The loop proves that each pair exists, but primeira would hide a repeated one; the total of 4
  // shows there is a single row per pair.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM ESTOQUE_DEPOSITOS_PROD"), 4);

  // The user exists before the company does, and the pair must have exactly one access row, with
  // Habilitada at 0: access has to be granted afterwards, as the migration test below does with
  // habilitar.
  const qint64 u = teste::criarUsuario({"ana", "1", "Ana", {}});
  const qint64 e = teste::criarEmpresa("Acme", "ACME", "SP");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM USUARIOS_EMPRESAS WHERE ID_Usuario = ? AND ID_EMPRESA = ? AND Habilitada = 0",
                   {u, e}),
            1);
}

// Each block inserts a row and then the same key values again, expecting ErroBanco. Two companies
// are needed to show that an invoice number is unique within its company and not across the whole
// table.
TEST_P(Esquema, NumerosQueNaoPodemRepetir) {
  const qint64 emp = teste::criarEmpresa("Acme", "ACME", "SP");
  const qint64 outra = teste::criarEmpresa("Beta", "BETA", "RJ");
  db().inserir("NOTA_FISCAL_SAIDA", "ID_NOTA_FISCAL_SAIDA", {{"ID_EMPRESA", emp}, {"NUMERO_NFe", 101}});
  EXPECT_THROW(db().inserir("NOTA_FISCAL_SAIDA", "ID_NOTA_FISCAL_SAIDA", {{"ID_EMPRESA", emp}, {"NUMERO_NFe", 101}}), ord::ErroBanco);
  // The same 101 under the other company must pass; it differs from the refused row in ID_EMPRESA
  // alone, so the refusal above comes from the pair.
  EXPECT_NO_THROW(db().inserir("NOTA_FISCAL_SAIDA", "ID_NOTA_FISCAL_SAIDA", {{"ID_EMPRESA", outra}, {"NUMERO_NFe", 101}}));

  db().inserir("BOLETOS", "ID_BOLETO", {{"ID_EMPRESA", emp}, {"NOSSO_NUMERO", 7}});
  EXPECT_THROW(db().inserir("BOLETOS", "ID_BOLETO", {{"ID_EMPRESA", emp}, {"NOSSO_NUMERO", 7}}), ord::ErroBanco);

  // Here the repeated value is a day: a company holds one balance row per DATA_SALDO.
  db().inserir("C_PAGAR_RECEBER_MOV_SALDOS", "ID_MOV_SALDOS", {{"ID_EMPRESA", emp}, {"DATA_SALDO", QDate(2026, 1, 5)}});
  EXPECT_THROW(
      db().inserir("C_PAGAR_RECEBER_MOV_SALDOS", "ID_MOV_SALDOS", {{"ID_EMPRESA", emp}, {"DATA_SALDO", QDate(2026, 1, 5)}}),
      ord::ErroBanco);
}

// Closed lists are checked by their exact size, so a lost or doubled row fails. The long lists
// further down get a lower bound, which catches a load that stopped early without tying the test
// to one edition of the list.
TEST_P(Esquema, LinhasDeReferencia) {
  EXPECT_EQ(contar("SELECT COUNT(*) FROM ESTADOS"), 27);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM CIDADES"), 5571);
  // Looking the city up by its accented name also proves that the text kept its encoding while
  // loading. The code is compared as text, so the check doesn't depend on the column's type.
  EXPECT_EQ(db().escalar("SELECT Cod_Cidade FROM CIDADES WHERE Cidade = ? AND UF = ?", {QStringLiteral("São Paulo"), "SP"})
                .toString(),
            "3550308");
  EXPECT_EQ(db().escalar("SELECT Cod_Pais FROM PAIS WHERE Pais = ?", {"Brasil"}).toString(), "1058");
  // One row for each origin and destination, a state paired with itself included: 27 * 27 = 729.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM ESTADOS_ALIQ_DESTINO"), 27 * 27);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM CRT"), 3);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM FINALIDADE_PRODUTO"), 3);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM ORIGEM"), 9);
  EXPECT_GT(contar("SELECT COUNT(*) FROM NCM"), 10000);
  EXPECT_GT(contar("SELECT COUNT(*) FROM CFOP"), 500);
  EXPECT_GT(contar("SELECT COUNT(*) FROM BANCOS"), 200);
  // The ICMS codes are kept per ID_CRT, so a total alone could hide one regime left without rows;
  // 1 and 3 are counted apart.
  EXPECT_GT(contar("SELECT COUNT(*) FROM CST_ICMS WHERE ID_CRT = 1"), 0);
  EXPECT_GT(contar("SELECT COUNT(*) FROM CST_ICMS WHERE ID_CRT = 3"), 0);
}

// Reference fields read as the files write them: quoted fields with commas
// and doubled quotes inside, codes with leading zeros kept as text, numbers
// in a number column, and an empty field empty text rather than no value.
TEST_P(Esquema, CamposDeReferenciaComoNosArquivos) {
  // Each case is a query with one parameter and the exact text expected. The codes are bound as
  // text, since "0199900" and "001" would lose their zeros as numbers, while ID_CRT is bound as a
  // number. A quote doubled in the file must come back single, as in "memory cards".
  const struct {
    const char* sql;
    ord::Params params;
    QString esperado;
  } casos[] = {
      {"SELECT Descricao FROM CEST WHERE CEST = ?", {"2106200"}, QStringLiteral("Cartões de memória (\"memory cards\")")},
      {"SELECT Descricao FROM CEST WHERE CEST = ?", {"0199900"},
       QStringLiteral("Outras peças, partes e acessórios para veículos automotores não relacionados nos demais itens "
                      "deste anexo")},
      {"SELECT DESCRI_NCM FROM NCM WHERE NCM = ?", {"24039100"},
       QStringLiteral("Outros produtos de tabaco e seus sucedâneos, manufaturados; tabaco \"homogeneizado\" ou "
                      "\"reconstituído\"; extratos e molhos de tabaco. - Outros: -- Tabaco \"homogeneizado\" ou "
                      "\"reconstituído\"")},
      {"SELECT BANCO FROM BANCOS WHERE COD = ?", {"001"}, QStringLiteral("Banco do Brasil S.A.")},
      {"SELECT Descricao FROM CRT WHERE ID_CRT = ?", {2},
       QStringLiteral("2 - Simples Nacional, excesso de sublimite de receita bruta")},
  };
  // The trace adds the query to a failure's message, which otherwise would show just the two
  // texts.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.sql);
    EXPECT_EQ(db().escalar(c.sql, c.params).toString(), c.esperado);
  }
  const auto semNcm = db().primeira("SELECT NCM_SH FROM CEST WHERE CEST = ?", {"0199900"});
  ASSERT_TRUE(semNcm);
  // The row is read instead of a single value because toString() gives an empty text for a null
  // too; nulo is what tells the two apart.
  EXPECT_FALSE(semNcm->nulo("NCM_SH"));
  EXPECT_EQ(semNcm->texto("NCM_SH"), "");
  // SQLite keeps a type with each value, so a number could sit in a text column or the reverse;
  // typeof shows what was really stored. PostgreSQL enforces the column's type by itself and needs
  // no such check.
  if (GetParam() == ord::Motor::SQLite) {
    // The two type names are joined in one answer: "integer" for ID_CRT followed by "text" for
    // Descricao.
    EXPECT_EQ(db().escalar("SELECT typeof(ID_CRT) || typeof(Descricao) FROM CRT WHERE ID_CRT = 1").toString(),
              "integertext");
    EXPECT_EQ(db().escalar("SELECT typeof(COD) FROM BANCOS WHERE COD = '001'").toString(), "text");
  }
}

ORDANIX_NOS_DOIS_MOTORES(Esquema);

// These tests start from a database not yet migrated and choose the version to stop at, so they
// build their own BancoTeste. With no SetUp here, each test makes the PostgreSQL check itself
// before opening anything.
class EsquemaMigracao : public ::testing::TestWithParam<ord::Motor> {};

TEST_P(EsquemaMigracao, DoEsquemaDoLoginAoCompletoGuardaAsLinhas) {
  if (GetParam() == ord::Motor::PostgreSQL && !teste::postgresDisponivel()) GTEST_SKIP();
  BancoTeste bt(GetParam(), false);
  ord::aplicarMigracoes(bt.banco(), ord::migracoesEmbutidas(), 1);
  // These helpers take no connection, yet their rows are read back through bt, so bt must be open
  // and at version 1 before they are called.
  const qint64 u = teste::criarUsuario({"ana", "s", "Ana", {"Master"}});
  const qint64 e = teste::criarEmpresa("Acme", "ACME", "SP");
  teste::habilitar(u, e);
  ord::aplicarMigracoes(bt.banco());
  EXPECT_EQ(bt.banco().escalar("SELECT Usuario FROM USUARIOS WHERE ID_USUARIO = ?", {u}).toString(), "ana");
  // A new pair starts with Habilitada at 0 and habilitar turned this one on, so a 1 after the
  // update means the row was kept and not made again.
  EXPECT_EQ(bt.banco().escalar("SELECT Habilitada FROM USUARIOS_EMPRESAS WHERE ID_Usuario = ? AND ID_EMPRESA = ?", {u, e})
                .toInt(),
            1);
  EXPECT_EQ(bt.banco().escalar("SELECT COUNT(*) FROM CON_USUARIO_EMPRESA WHERE ID_EMPRESA = ?", {e}).toInt(), 1);
}

// The voucher number turned from a number into the text typed: the numbers
// stored before are kept as their digits, the keys go on where they were.
TEST_P(EsquemaMigracao, NumeroDoValeViraTextoGuardandoOsVales) {
  if (GetParam() == ord::Motor::PostgreSQL && !teste::postgresDisponivel()) GTEST_SKIP();
  BancoTeste bt(GetParam(), false);
  ord::Banco& b = bt.banco();
  // The migration is found by its name, so renumbering doesn't break the test. antes is the
  // version just before it: for a migration numbered 9 it would be 8. It stays 0 when the name
  // isn't found, and the assertion then stops the test.
  int antes = 0;
  for (const ord::Migracao& m : ord::migracoesEmbutidas()) {
    if (m.nome == QStringLiteral("numero_vale_texto")) antes = m.numero - 1;
  }
  ASSERT_GT(antes, 0);
  ord::aplicarMigracoes(b, ord::migracoesEmbutidas(), antes);
  // Both vouchers point to company 7, so it has to exist before they are inserted.
  teste::empresasComChaves(b, {7});
  // The freight value is there to show that the columns beside the number come through the change
  // as well.
  const qint64 numerado = b.inserir("VALES", "ID_VALE", {{"ID_EMPRESA", 7}, {"NUMERO_VALE", 15}, {"Valor_Frete", 2.5}});
  const qint64 semNumero = b.inserir("VALES", "ID_VALE", {{"ID_EMPRESA", 7}});
  ord::aplicarMigracoes(b);
  EXPECT_EQ(b.escalar("SELECT NUMERO_VALE FROM VALES WHERE ID_VALE = ?", {numerado}).toString(), "15");
  EXPECT_DOUBLE_EQ(b.escalar("SELECT Valor_Frete FROM VALES WHERE ID_VALE = ?", {numerado}).toDouble(), 2.5);
  // A voucher without a number must stay null; turned into text carelessly it could become "" or
  // "0".
  EXPECT_TRUE(b.primeira("SELECT NUMERO_VALE FROM VALES WHERE ID_VALE = ?", {semNumero})->nulo("NUMERO_VALE"));
  // "0016" comes back with its zeros just if the column really holds text; a number column would
  // give 16.
  const qint64 novo = b.inserir("VALES", "ID_VALE", {{"ID_EMPRESA", 7}, {"NUMERO_VALE", QStringLiteral("0016")}});
  // A key above the last old one shows that the counter went on after the change, with no key of a
  // kept voucher given out again.
  EXPECT_GT(novo, semNumero);
  EXPECT_EQ(b.escalar("SELECT NUMERO_VALE FROM VALES WHERE ID_VALE = ?", {novo}).toString(), "0016");
}

INSTANTIATE_TEST_SUITE_P(Motores, EsquemaMigracao, ::testing::Values(ord::Motor::SQLite, ord::Motor::PostgreSQL),
                         teste::nomeMotor);

}  // namespace

}  // namespace test_esquema
