// Documents of the logged-in company (sales orders and their open items,
// quotes, price lists, purchase orders), NF-e templates, the company's rates,
// chart accounts, electronic document types and tracking IDs.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QStringList>

#include "foundation/mdl_globais.h"
#include "lookups/mdl_load.h"
#include "support/banco_teste.h"
#include "support/fabrica.h"

namespace test_mdl_load_documentos {

namespace {

namespace L = MDL_LOAD;
namespace G = MDL_GLOBAIS;

// Reads the entries by index and leaves them unsorted, because many expectations below are about
// order.
QStringList textos(const QComboBox& cbo) {
  QStringList t;
  for (int i = 0; i < cbo.count(); ++i) t << cbo.itemText(i);
  return t;
}

// Sets up two companies and logs in to the first. The second owns the rows that a lookup limited
// to the logged-in company has to leave out.
class LoadDocumentos : public teste::ComBanco {
 protected:
  void SetUp() override {
    teste::ComBanco::SetUp();
    // A skip raised in the base SetUp returns from that function alone, so this override has to
    // stop by itself before it writes to the database.
    if (IsSkipped()) return;
    empresa_ = teste::criarEmpresa("Acme", "ACME", "SP");
    outra_ = teste::criarEmpresa("Outra", "OUTRA", "SP");
    // The logged-in company is a global that several lookups read. Tests below change it, and
    // setting it here gives the next test a known start.
    G::ID_EMPRESA_LOGADA = empresa_;
  }
  qint64 empresa_ = 0;
  qint64 outra_ = 0;
};

TEST_P(LoadDocumentos, PedidosDeVendaEItensEmAberto) {
  const qint64 cliente = db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Cliente"}});
  const qint64 outroCliente = db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Outro"}});
  // Explicit numbers, so that 120 and 7 show the order is numeric.
  auto pedido = [&](qint64 id, qint64 emp, qint64 cli) {
    return db().inserir("PEDIDO_VENDA", "ID_PEDIDO_VENDA",
                        {{"ID_PEDIDO_VENDA", id}, {"ID_EMPRESA", emp}, {"ID_ENTIDADE", cli}});
  };
  // The products the lines name: live rows, as a line is written only for one.
  for (qint64 produto = 501; produto <= 508; ++produto) {
    // A line's product key is 500 plus its line number. Lines run up to 8, seven from the table of
    // cases and one deleted, hence 501 to 508.
    db().inserir("ITEM", "ID_ITEM", {{"ID_ITEM", produto}, {"COD_INT_ITEM", QString::number(produto)}});
  }
  // The quantities are QVariant so that a line can hold NULL for what was delivered or written
  // off.
  auto item = [&](qint64 ped, int num, const QVariant& qtde, const QVariant& entregue, const QVariant& baixado,
                  bool excluido = false) {
    return db().inserir("PEDIDO_VENDA_ITENS", "ID_PEDIDO_VENDA_ITEM",
                        {{"ID_PEDIDO_VENDA", ped}, {"NUM_ITEM", num}, {"ID_ITEM", 500 + num}, {"Quantidade", qtde},
                         {"Quantidade_Entregue", entregue}, {"Baixado_Manualmente", baixado},
                         {"EXCLUIDO", excluido ? 1 : 0}});
  };
  const qint64 p7 = pedido(7, empresa_, cliente);
  const qint64 p120 = pedido(120, empresa_, cliente);
  const qint64 p9 = pedido(9, empresa_, cliente);           // everything delivered
  const qint64 p15 = pedido(15, outra_, cliente);           // another company
  const qint64 p16 = pedido(16, empresa_, outroCliente);    // another customer
  const qint64 p17 = pedido(17, empresa_, cliente);
  const qint64 p18 = pedido(18, empresa_, cliente);
  // These orders get an open line of 10, so when one is missing from a box the cause is its
  // company, customer, deletion or cancellation, not a lack of open quantity.
  for (qint64 p : {p120, p15, p16, p17, p18}) item(p, 1, 10, 0, 0);
  item(p9, 1, 10, 10, 0);
  // Deleted and cancelled once their lines were written.
  db().executar("UPDATE PEDIDO_VENDA SET EXCLUIDO = 1 WHERE ID_PEDIDO_VENDA = ?", {p17});
  db().executar("UPDATE PEDIDO_VENDA SET CANCELADO = 1 WHERE ID_PEDIDO_VENDA = ?", {p18});

  // Open quantity: ordered above delivered plus written off, to 4 decimals.
  const struct {
    // Worked cases: 6 + 4 covers the 10 ordered, so the line is closed; 6 + 3.5 leaves 0.5 open.
    // NULL counts as zero, so the full 10 stays open. Rounding to 4 decimals closes 0.9 against
    // 0.6 + 0.3, yet keeps the 0.0001 left from 1.0001 - 1.
    QVariant qtde, entregue, baixado;
    bool oferecido;
  } casos[] = {
      {10, 6, 4, false},      {10, 6, 3.5, true},   {10, 0, 0, true},   {0, 0, 0, false},
      {10, QVariant(), QVariant(), true},           {0.9, 0.6, 0.3, false},  // 0.6 + 0.3 is below 0.9 in binary
      {1.0001, 1, 0, true},
  };
  QList<qint64> esperados;
  QStringList numeros;
  int num = 0;
  for (const auto& c : casos) {
    // Lines are numbered from 1 in table order, so the offered ones are 2, 3, 5 and 7, and their
    // keys are collected in that same order for the comparison by index.
    const qint64 id = item(p7, ++num, c.qtde, c.entregue, c.baixado);
    if (c.oferecido) {
      esperados << id;
      numeros << QString::number(num);
    }
  }
  const qint64 apagado = item(p7, ++num, 10, 0, 0, true);

  QComboBox cbo;
  L::LOAD_COMBO_ITENS_PEDIDO_VENDA(cbo, p7);
  EXPECT_EQ(textos(cbo), numeros);
  for (int i = 0; i < cbo.count(); ++i) EXPECT_EQ(L::ID_DO_ITEM(cbo, i), esperados[i]);
  L::LOAD_COMBO_ITENS_PEDIDO_VENDA(cbo, p9);
  EXPECT_EQ(cbo.count(), 0);

  EXPECT_EQ(L::RETORNA_ID_PEDIDO_VENDA_ITEM(p7, 3), esperados[1]);
  EXPECT_EQ(L::RETORNA_ID_ITEM_PEDIDO_VENDA(esperados[1]), 503);
  // A deleted line raises an error both by order and number and by its own key, while key 0, no
  // line chosen, quietly answers 0.
  EXPECT_THROW(L::RETORNA_ID_PEDIDO_VENDA_ITEM(p7, num), ord::ErroBanco);  // deleted
  EXPECT_THROW(L::RETORNA_ID_ITEM_PEDIDO_VENDA(apagado), ord::ErroBanco);
  EXPECT_EQ(L::RETORNA_ID_ITEM_PEDIDO_VENDA(0), 0);

  // The customer's orders with something to deliver, of the logged-in company.
  L::LOAD_COMBO_PEDIDOS_VENDA_SALDO(cbo, cliente);
  // Order 9 has nothing left, 15 is another company's, 16 another customer's, 17 is deleted and 18
  // cancelled. Sorted as text, "120" would come before "7".
  EXPECT_EQ(textos(cbo), QStringList({"7", "120"}));
  EXPECT_EQ(L::ID_DO_ITEM(cbo, 1), p120);
  // Every live order of the company, newest first.
  L::LOAD_COMBO_PEDIDOS_VENDA(cbo);
  // This box does not look at the balance or at cancellation: 18 and the fully delivered 9 are
  // listed. The deleted 17 and the other company's 15 are not.
  EXPECT_EQ(textos(cbo), QStringList({"120", "18", "16", "9", "7"}));
  // With no company logged in the box is emptied, not filled with the orders of all companies.
  G::ID_EMPRESA_LOGADA = 0;
  L::LOAD_COMBO_PEDIDOS_VENDA(cbo);
  EXPECT_EQ(cbo.count(), 0);
}

TEST_P(LoadDocumentos, OrcamentosListasEPedidosDeCompra) {
  // 120 is inserted before 7, so the ascending result comes from a numeric sort and not from
  // insertion order.
  for (qint64 id : {120, 7}) db().inserir("ORCAMENTO", "ID_ORCAMENTO", {{"ID_ORCAMENTO", id}, {"ID_EMPRESA", empresa_}});
  db().inserir("ORCAMENTO", "ID_ORCAMENTO", {{"ID_ORCAMENTO", 50}, {"ID_EMPRESA", outra_}});
  db().inserir("ORCAMENTO", "ID_ORCAMENTO", {{"ID_ORCAMENTO", 60}, {"ID_EMPRESA", empresa_}, {"EXCLUIDO", 1}});
  QComboBox cbo;
  L::LOAD_COMBO_ORCAMENTOS(cbo);
  EXPECT_EQ(textos(cbo), QStringList({"7", "120"}));
  EXPECT_EQ(L::ID_DO_ITEM(cbo, 1), 120);

  // The flag decides whether the order gets a line, because an order without lines must not be
  // offered.
  auto pedidoCompra = [&](qint64 id, qint64 emp, bool comItem) {
    db().inserir("COMPRAS_PEDIDO", "ID_PEDIDO_COMPRA", {{"ID_PEDIDO_COMPRA", id}, {"ID_EMPRESA", emp}});
    if (comItem) {
      db().inserir("COMPRAS_PEDIDO_ITENS", "ID_PEDIDO_COMPRA_ITEM",
                   {{"ID_PEDIDO_COMPRA", id}, {"ID_EMPRESA", emp}, {"NUM_ITEM", 1}});
    }
  };
  pedidoCompra(7, empresa_, true);
  pedidoCompra(120, empresa_, true);
  pedidoCompra(30, empresa_, false);
  pedidoCompra(40, outra_, true);
  L::LOAD_COMBO_PEDIDOS_COMPRA_RECEBIDOS(cbo);
  // Order 30 has no line and 40 belongs to the other company. The order is descending by number;
  // descending as text would put "7" first.
  EXPECT_EQ(textos(cbo), QStringList({"120", "7"}));

  // Price lists are the company's own: another company's list of the same name is not found.
  auto lista = [&](qint64 emp, const char* nome, bool excluida = false) {
    return db().inserir("LISTA_PRECO", "ID_LISTA_PRECO",
                        {{"ID_EMPRESA", emp}, {"Nome_Lista", nome}, {"EXCLUIDO", excluida ? 1 : 0}});
  };
  lista(outra_, "Tabela A");
  // The other company's "Tabela A" was inserted first and differs only in case, so a search that
  // ignored the company could return that list instead of this one.
  const qint64 tabelaA = lista(empresa_, "TABELA A");
  const qint64 atacado = lista(empresa_, "Atacado");
  lista(empresa_, "Velha", true);
  lista(outra_, "Outra");
  L::LOAD_COMBO_LISTAS_PRECO(cbo, 1);
  // Selector 1 shows names in name order, and 0 shows the keys in ascending order, which reverses
  // the two lists here. An unknown selector such as 5 leaves the box empty, with no entries kept
  // from the previous load.
  EXPECT_EQ(textos(cbo), QStringList({"Atacado", "TABELA A"}));
  EXPECT_EQ(L::ID_DO_ITEM(cbo, 0), atacado);
  L::LOAD_COMBO_LISTAS_PRECO(cbo, 0);
  EXPECT_EQ(textos(cbo), QStringList({QString::number(tabelaA), QString::number(atacado)}));
  L::LOAD_COMBO_LISTAS_PRECO(cbo, 5);
  EXPECT_EQ(cbo.count(), 0);
  // The name matches without regard to case. A list that belongs to another company or is deleted
  // answers 0, the same as no list.
  EXPECT_EQ(L::RETORNA_ID_LISTA_PRECO("tabela a"), tabelaA);
  EXPECT_EQ(L::RETORNA_ID_LISTA_PRECO("Outra"), 0);
  EXPECT_EQ(L::RETORNA_ID_LISTA_PRECO("Velha"), 0);
}

TEST_P(LoadDocumentos, ModelosDeNotaEAliquotasDaEmpresa) {
  auto modelo = [&](qint64 emp, const QString& nome, bool excluido = false) {
    return db().inserir("NOTA_FISCAL_SAIDA_MODELOS", "ID_MODELO_NFe",
                        {{"ID_EMPRESA", emp}, {"Nome_Modelo", nome}, {"EXCLUIDO", excluido ? 1 : 0}});
  };
  // Both companies own a "Venda", and only the other one owns a "Devolução"; the searches below
  // depend on that difference.
  const qint64 vendaOutra = modelo(outra_, "Venda");
  const qint64 venda = modelo(empresa_, "Venda");
  const qint64 remessa = modelo(empresa_, "Remessa", true);
  const qint64 devolucao = modelo(outra_, QStringLiteral("Devolução"));

  QComboBox cbo;
  L::LOAD_COMBO_MODELOS_NFE(cbo);  // every company's
  EXPECT_EQ(textos(cbo), QStringList({QStringLiteral("Devolução"), "Venda", "Venda"}));
  // The logged-in company's own template wins when the name exists in both. A name found only in
  // another company is still accepted, accents are ignored, and the deleted "Remessa" is found
  // although the box leaves it out.
  EXPECT_EQ(L::RETORNA_ID_MODELO_NFE("venda"), venda);
  EXPECT_EQ(L::RETORNA_ID_MODELO_NFE("devolucao"), devolucao);
  EXPECT_EQ(L::RETORNA_ID_MODELO_NFE("Remessa"), remessa);
  G::ID_EMPRESA_LOGADA = outra_;
  EXPECT_EQ(L::RETORNA_ID_MODELO_NFE("Venda"), vendaOutra);
  // Put back before the default template and the rates are checked, since those lookups read the
  // logged-in company too.
  G::ID_EMPRESA_LOGADA = empresa_;

  // No template is marked as default yet, which gives an empty name and not an error.
  EXPECT_EQ(L::RETORNA_MODELO_NFE_PADRAO(), "");
  db().executar("UPDATE NOTA_FISCAL_SAIDA_MODELOS SET PADRAO = 1 WHERE ID_MODELO_NFe = ?", {venda});
  EXPECT_EQ(L::RETORNA_MODELO_NFE_PADRAO(), "Venda");
  // Clears the first default, so that the only template marked next is a deleted one; a deleted
  // default counts as none.
  db().executar("UPDATE NOTA_FISCAL_SAIDA_MODELOS SET PADRAO = 0");
  db().executar("UPDATE NOTA_FISCAL_SAIDA_MODELOS SET PADRAO = 1 WHERE ID_MODELO_NFe = ?", {remessa});
  EXPECT_EQ(L::RETORNA_MODELO_NFE_PADRAO(), "");

  // A company whose rates were never saved answers 0.
  EXPECT_DOUBLE_EQ(L::RETORNA_ALIQ_PIS_EMPRESA(), 0.0);
  // The rates come back as the percentages stored, 1.65 and 7.6, not as fractions.
  db().executar("UPDATE EMPRESAS SET ALIQ_PIS = 1.65, ALIQ_COFINS = 7.6 WHERE ID_EMPRESA = ?", {empresa_});
  EXPECT_DOUBLE_EQ(L::RETORNA_ALIQ_PIS_EMPRESA(), 1.65);
  EXPECT_DOUBLE_EQ(L::RETORNA_ALIQ_COFINS_EMPRESA(), 7.6);
  // A company key that matches no row is an error, unlike key 0 below, which means nobody is
  // logged in and answers 0.
  G::ID_EMPRESA_LOGADA = 987654;
  EXPECT_THROW(L::RETORNA_ALIQ_PIS_EMPRESA(), ord::ErroBanco);
  G::ID_EMPRESA_LOGADA = 0;  // no company: none
  EXPECT_DOUBLE_EQ(L::RETORNA_ALIQ_PIS_EMPRESA(), 0.0);
}

TEST_P(LoadDocumentos, ContasDocumentosEletronicosERastreios) {
  // The description is a QVariant so that one account can be created without it.
  auto conta = [&](const QVariant& codigo, const QVariant& descricao) {
    return db().inserir("PLANO_DE_CONTAS", "ID_PLANO_DE_CONTA",
                        {{"Conta_Contabil", codigo}, {"DESCRICAO", descricao}, {"ID_EMPRESA", empresa_}});
  };
  const qint64 caixa = conta("1.1.01", "Caixa");
  const qint64 semDescricao = conta("2.1", QVariant());
  const qint64 debito = conta("3.1", "Despesas");
  const qint64 livre = conta("4.1", "Livre");
  // Selector 2 joins description and code, 1 gives the description and 0 the code. Other
  // selectors, and account key 0, give an empty text.
  EXPECT_EQ(L::RETORNA_PLANO_CONTA(caixa, 2), "Caixa / 1.1.01");
  EXPECT_EQ(L::RETORNA_PLANO_CONTA(caixa, 1), "Caixa");
  EXPECT_EQ(L::RETORNA_PLANO_CONTA(caixa, 0), "1.1.01");
  EXPECT_EQ(L::RETORNA_PLANO_CONTA(caixa, 5), "");
  EXPECT_EQ(L::RETORNA_PLANO_CONTA(0, 2), "");
  // An account without a description can still be read by code, but asking for the joined text
  // raises an error instead of returning half of it.
  EXPECT_EQ(L::RETORNA_PLANO_CONTA(semDescricao, 0), "2.1");
  EXPECT_THROW(L::RETORNA_PLANO_CONTA(semDescricao, 2), ord::ErroBanco);
  EXPECT_THROW(L::RETORNA_PLANO_CONTA(987654, 2), ord::ErroBanco);

  // A title uses an account as credit or as debit; deleted titles count.
  auto titulo = [&](const char* coluna, qint64 idConta, int excluido) {
    // The column name is a parameter, so the same helper can place the account on either side of
    // the title. Both due dates receive the same day.
    const QDate vence(2024, 5, 10);
    db().inserir("C_PAGAR_RECEBER", "ID_C_PAGAR_RECEBER",
                 {{"ID_EMPRESA", empresa_}, {coluna, idConta}, {"EXCLUIDO", excluido},
                  {"Data_Vencimento_Inicial", vence}, {"Data_Vencimento", vence}});
  };
  // The title for caixa is deleted and the one for debito sits in the debit column, so the two
  // positive answers cover both rules; livre has no title and must be reported as free.
  titulo("ID_Conta_Contabil", caixa, 1);
  titulo("ID_Conta_Contabil_Debito", debito, 0);
  EXPECT_TRUE(L::VERIFICA_CONTA_EM_USO(caixa));
  EXPECT_TRUE(L::VERIFICA_CONTA_EM_USO(debito));
  EXPECT_FALSE(L::VERIFICA_CONTA_EM_USO(livre));

  // Document types come with the database: "code - description" in key order.
  const qint64 nfe = db().escalar("SELECT ID_DOCUMENTO_ELETRONICO FROM DOCUMENTO_ELETRONICO WHERE COD = '55'").toLongLong();
  const qint64 cte = db().escalar("SELECT ID_DOCUMENTO_ELETRONICO FROM DOCUMENTO_ELETRONICO WHERE COD = '57'").toLongLong();
  // Deletes one of the supplied types, to show that the box filters them.
  db().executar("UPDATE DOCUMENTO_ELETRONICO SET EXCLUIDO = 1 WHERE ID_DOCUMENTO_ELETRONICO = ?", {cte});
  QComboBox cbo;
  L::LOAD_COMBO_DOCUMENTOS_ELETRONICOS(cbo);
  // An assertion that ends the test, because the lines below read entry 0 and compare neighbouring
  // entries.
  ASSERT_GT(cbo.count(), 1);
  EXPECT_EQ(cbo.itemText(0), QStringLiteral("55 - Nota Fiscal Eletrônica (NF-e)"));
  EXPECT_EQ(L::ID_DO_ITEM(cbo, 0), nfe);
  // findText answers -1 when no entry has that text.
  EXPECT_EQ(cbo.findText(L::RETORNA_DOCUMENTO_ELETRONICO(cte, 0)), -1);
  // Strictly rising keys show the sort and also that no type is listed twice.
  for (int i = 1; i < cbo.count(); ++i) EXPECT_LT(L::ID_DO_ITEM(cbo, i - 1), L::ID_DO_ITEM(cbo, i));
  // Selector 1 gives the code and 2 the description; 0, -1 and 3 all give the joined text shown in
  // the box, and 4 gives an empty one.
  const struct {
    int seletor;
    QString texto;
  } casos[] = {{0, cbo.itemText(0)}, {-1, cbo.itemText(0)}, {3, cbo.itemText(0)},
               {1, "55"},            {2, QStringLiteral("Nota Fiscal Eletrônica (NF-e)")}, {4, ""}};
  for (const auto& c : casos) EXPECT_EQ(L::RETORNA_DOCUMENTO_ELETRONICO(nfe, c.seletor), c.texto) << c.seletor;
  // Key 0 is "none" and stays silent, while an unknown key is an error.
  EXPECT_EQ(L::RETORNA_DOCUMENTO_ELETRONICO(0, 0), "");
  EXPECT_THROW(L::RETORNA_DOCUMENTO_ELETRONICO(987654, 1), ord::ErroBanco);

  // Tracking IDs: newest first; a deleted one still answers by its key.
  auto rastreio = [&](const QVariant& texto, bool excluido = false) {
    return db().inserir("RASTREIO", "ID_RASTREIO", {{"DESCRICAO_RASTREIO", texto}, {"EXCLUIDO", excluido ? 1 : 0}});
  };
  const qint64 r1 = rastreio("TRK-1");
  const qint64 r2 = rastreio("TRK-2");
  const qint64 r3 = rastreio("TRK-3", true);
  // A tracking row with no text gets no entry in the box and reads as an empty string by key.
  const qint64 r4 = rastreio(QVariant());
  L::LOAD_COMBO_RASTREIOS(cbo);
  EXPECT_EQ(textos(cbo), QStringList({"TRK-2", "TRK-1"}));
  EXPECT_EQ(L::ID_DO_ITEM(cbo, 0), r2);
  EXPECT_EQ(L::ID_DO_ITEM(cbo, 1), r1);
  EXPECT_EQ(L::RETORNA_RASTREIO(r3), "TRK-3");
  EXPECT_EQ(L::RETORNA_RASTREIO(r4), "");
  // Unlike the document types above, an unknown tracking key is not an error: it answers an empty
  // text just as key 0 does.
  EXPECT_EQ(L::RETORNA_RASTREIO(987654), "");
  EXPECT_EQ(L::RETORNA_RASTREIO(0), "");
}

// Instantiates nothing by itself in TEST_P: the cases above need this line to receive their
// parameters and run.
ORDANIX_NOS_DOIS_MOTORES(LoadDocumentos);

}  // namespace

}  // namespace test_mdl_load_documentos
