// Price lists: the copy of a list, the fill with every item, the live-row
// count, the header kept as stored when a box is emptied, and the price-list
// picker of the order screen.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>

#include "platform/recusa.h"
#include "sales/apoio_vendas.h"
#include "sales/form_listaprecos.h"
#include "sales/form_pedidovendas.h"
#include "sales/mdl_funcoes_vendas.h"
#include "sales/mdl_lista_preco.h"
#include "support/estatisticas_teste.h"
#include "support/combo_digitada.h"

namespace test_lista_preco {

namespace {

namespace LP = MDL_LISTA_PRECO;

// Fixture for the price-list cases. Its helpers insert rows straight into the tables, so a test
// can set up states such as a deleted row or a list without a name, and then run the module or a
// screen over them.
class ListaPreco : public teste::ComVendas {
 protected:
  // The name is a QVariant so that a null one can be stored. Each list carries the note "nota",
  // which lets the copy test tell a note left out from a note that was missing at the source.
  qint64 lista(const QVariant& nome, qint64 empresa = 7, int excluida = 0) {
    return db().inserir("LISTA_PRECO", "ID_LISTA_PRECO",
                        {{"Nome_Lista", nome}, {"ID_EMPRESA", empresa}, {"OBS", "nota"}, {"EXCLUIDO", excluida}});
  }
  // The first call registers the seller and later calls reuse it. A test that assigns vendedor
  // itself makes the rows written from then on name that other seller, while earlier rows keep
  // theirs.
  qint64 preco(qint64 lista, qint64 produto, double valor, const QVariant& vigencia, int excluido = 0,
               qint64 empresa = 7) {
    // The seller a price row names is a live participant: every reference it writes is read again.
    if (vendedor == 0) vendedor = participante("Vendedor da Lista", "44.444.444/0001-44", 0, true, 2.5);
    // Commission, IPI and ICMS get different values (2.5, 5 and 12), so a copy that swapped two of
    // these columns would fail the comparison.
    return db().inserir("LISTA_PRECO_ITENS", "ID_LISTA_PRECO_ITEM",
                        {{"ID_LISTA_PRECO", lista},
                         {"ID_EMPRESA", empresa},
                         {"ID_ITEM", produto},
                         {"Valor_Unitario", valor},
                         {"Dt_Vigencia", vigencia},
                         {"ID_ENTIDADE_VENDEDOR", vendedor},
                         {"Comissao", 2.5},
                         {"Aliq_IPI", 5.0},
                         {"Aliq_ICMS", 12.0},
                         {"Identificacao", "Oferta"},
                         {"OBS", "obs da linha"},
                         {"EXCLUIDO", excluido}});
  }
  // The stamp handed to the fill and the copy: day, time of day and user. Being fixed, it lets the
  // tests compare the stored stamps exactly.
  const ord::Carimbo carimbo{QDate(2024, 3, 5), QTime(14, 30, 15), QStringLiteral("ana")};
  // 0 means no seller registered yet; preco() fills it on first use.
  qint64 vendedor = 0;
};

// The copy's rows must hang from the header the copy itself inserted. A trigger adds a list named
// "Outra" straight after that header, so taking the highest key in the table as the new one would
// pick the wrong list.
TEST_P(ListaPreco, CopiaVaiParaOCabecalhoQueInseriuMesmoComOutraListaNoMeio) {
  const qint64 origem = lista("TABELA A", 9);
  // Three source rows: one with a validity date, one with a null date, and one already deleted
  // that must not be copied.
  const qint64 a = preco(origem, item("Parafuso", "P1"), 1.5, QDate(2024, 4, 30));
  preco(origem, item("Porca", "P2"), 0.75, QVariant());
  preco(origem, item("Arruela", "P3"), 9.0, QVariant(), 1);
  // Another workstation inserts a list right after the copy's header.
  if (db().motor() == ord::Motor::SQLite) {
    // The condition on the name keeps the trigger from firing for its own "Outra" row, and for the
    // source list and the nameless copy made further down.
    db().executar("CREATE TRIGGER OUTRA_LISTA AFTER INSERT ON LISTA_PRECO WHEN NEW.Nome_Lista LIKE '...DUPLICADA%' "
                  "BEGIN INSERT INTO LISTA_PRECO (Nome_Lista, ID_EMPRESA) VALUES ('Outra', 9); END");
  } else {
    // PostgreSQL needs the function to exist before the trigger that names it. The result of a
    // row-level AFTER trigger is ignored, so returning NULL does not cancel the header's insert.
    db().executar("CREATE FUNCTION OUTRA_LISTA() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                  "INSERT INTO LISTA_PRECO (Nome_Lista, ID_EMPRESA) VALUES ('Outra', 9); RETURN NULL; END $$");
    db().executar("CREATE TRIGGER OUTRA_LISTA AFTER INSERT ON LISTA_PRECO FOR EACH ROW "
                  "WHEN (NEW.Nome_Lista LIKE '...DUPLICADA%') EXECUTE FUNCTION OUTRA_LISTA()");
  }

  const qint64 copia = LP::DUPLICAR_LISTA_DE_PRECO(db(), origem, carimbo);
  const auto h = db().primeira("SELECT * FROM LISTA_PRECO WHERE ID_LISTA_PRECO = ?", {copia});
  EXPECT_EQ(h->texto("Nome_Lista"), "...DUPLICADA...TABELA A");
  // 9 is the source list's company, not the helper's default of 7.
  EXPECT_EQ(h->inteiro("ID_EMPRESA"), 9);
  EXPECT_EQ(h->data("Data_Abertura"), QDate(2024, 3, 5));
  EXPECT_TRUE(h->nulo("OBS"));
  EXPECT_EQ(h->data("DATA_CADASTRO"), QDate(2024, 3, 5));
  EXPECT_EQ(h->valor("HORA_ULT_ALT").toTime(), QTime(14, 30, 15)) << "the time of day, not the date";
  EXPECT_EQ(h->texto("USUARIO_CADASTRO"), "ana");
  EXPECT_EQ(h->inteiro("EXCLUIDO"), 0);

  // Sorting by key puts the copy of the first source row at index 0, where it is compared with row
  // a below.
  const auto linhas =
      db().consultar("SELECT * FROM LISTA_PRECO_ITENS WHERE ID_LISTA_PRECO = ? ORDER BY ID_LISTA_PRECO_ITEM", {copia});
  ASSERT_EQ(linhas.size(), 2u) << "live rows only";
  const auto fonte = db().primeira("SELECT * FROM LISTA_PRECO_ITENS WHERE ID_LISTA_PRECO_ITEM = ?", {a});
  // The company is compared with the source row, not with the header: preco() wrote 7 here while
  // the list has 9, so a copy that took the header's company would fail.
  for (const char* c : {"ID_EMPRESA", "ID_ITEM", "ID_ENTIDADE_VENDEDOR", "Valor_Unitario", "Dt_Vigencia", "Comissao",
                        "Aliq_IPI", "Aliq_ICMS", "Identificacao"}) {
    EXPECT_EQ(linhas[0].valor(c).toString(), fonte->valor(c).toString()) << c;
  }
  EXPECT_TRUE(linhas[0].nulo("OBS")) << "notes are not copied";
  EXPECT_TRUE(linhas[0].nulo("DATA_ULT_ALT"));
  EXPECT_EQ(linhas[0].valor("HORA_ULT_ALT").toTime(), QTime(14, 30, 15));
  EXPECT_EQ(linhas[0].data("DATA_CADASTRO"), QDate(2024, 3, 5));
  // No row may have landed under the list the trigger inserted.
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM LISTA_PRECO_ITENS I JOIN LISTA_PRECO L "
                         "ON L.ID_LISTA_PRECO = I.ID_LISTA_PRECO WHERE L.Nome_Lista = 'Outra'")
                .toInt(),
            0);

  // A list never named gives a copy without a name; an empty list an empty copy.
  const qint64 semNome = LP::DUPLICAR_LISTA_DE_PRECO(db(), lista(QVariant()), carimbo);
  EXPECT_TRUE(db().primeira("SELECT * FROM LISTA_PRECO WHERE ID_LISTA_PRECO = ?", {semNome})->nulo("Nome_Lista"));
  EXPECT_EQ(MDL_FUNCOES_VENDAS::CONTA_ITENS_LISTA_PRECO(semNome), 0);
  // A key 100 above the newest one read here belongs to no list; the copy is refused instead of
  // producing an empty header.
  EXPECT_THROW(LP::DUPLICAR_LISTA_DE_PRECO(db(), semNome + 100, carimbo), ord::Recusa);
}

// The fill does not skip items the list already has: two live items filled twice give 2 + 2 = 4
// rows.
TEST_P(ListaPreco, PreencherDuasVezesDuplicaEAContagemVeSoVivas) {
  const qint64 l = lista("Geral");
  item("Parafuso", "P1");
  item("Porca", "P2");
  item("Velho", "P3", 0, 0, 1);
  // The answer is the number of rows written: 2 of the 3 items, since "Velho" is deleted.
  EXPECT_EQ(LP::INSERIR_TODOS_ITENS_NA_LISTA_DE_PRECO(db(), l, 7, carimbo), 2);
  const auto linhas = db().consultar("SELECT * FROM LISTA_PRECO_ITENS WHERE ID_LISTA_PRECO = ?", {l});
  ASSERT_EQ(linhas.size(), 2u);
  EXPECT_EQ(linhas[0].numero("Aliq_IPI"), 5.0);
  EXPECT_EQ(linhas[0].numero("Aliq_ICMS"), 18.0);
  EXPECT_TRUE(linhas[0].nulo("Dt_Vigencia"));
  EXPECT_EQ(linhas[0].inteiro("ID_EMPRESA"), 7);
  EXPECT_EQ(linhas[0].texto("USUARIO_CADASTRO"), "ana");
  EXPECT_EQ(LP::INSERIR_TODOS_ITENS_NA_LISTA_DE_PRECO(db(), l, 7, carimbo), 2);
  EXPECT_EQ(MDL_FUNCOES_VENDAS::CONTA_ITENS_LISTA_PRECO(l), 4);
  // Deleting only sets the flag. The live count drops to 0 while the four rows stay in the table,
  // which is why the unfiltered count at the end still expects 4.
  db().executar("UPDATE LISTA_PRECO_ITENS SET EXCLUIDO = 1 WHERE ID_LISTA_PRECO = ?", {l});
  EXPECT_EQ(MDL_FUNCOES_VENDAS::CONTA_ITENS_LISTA_PRECO(l), 0);

  // A fill that fails leaves nothing behind.
  recusar("LISTA_PRECO_ITENS", "INSERT");
  EXPECT_THROW(LP::INSERIR_TODOS_ITENS_NA_LISTA_DE_PRECO(db(), l, 7, carimbo), ord::ErroBanco);
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM LISTA_PRECO_ITENS WHERE ID_LISTA_PRECO = ?", {l}).toInt(), 4);
}

// The fill and the copy write their rows one statement each, past the shared
// writer, and hold what it holds: the fill of a list deleted at another
// workstation is refused, nothing written; the copy leaves out a row whose
// item or seller was deleted, so that no new row points to a gone register.
TEST_P(ListaPreco, PreencherListaExcluidaRecusaECopiaDeixaDeForaItemEVendedorExcluidos) {
  const qint64 excluida = lista("Geral");
  item("Parafuso", "P1");
  // The list is flagged straight in the table, as a deletion made elsewhere would leave it.
  db().executar("UPDATE LISTA_PRECO SET EXCLUIDO = 1 WHERE ID_LISTA_PRECO = ?", {excluida});
  // Caught by hand instead of with EXPECT_THROW, because the message must also name the refused
  // list.
  try {
    LP::INSERIR_TODOS_ITENS_NA_LISTA_DE_PRECO(db(), excluida, 7, carimbo);
    ADD_FAILURE() << "preenchida";
  } catch (const ord::Recusa& r) {
    EXPECT_EQ(r.texto(), LP::MSG_LISTA_EXCLUIDA.arg(excluida));
  }
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM LISTA_PRECO_ITENS WHERE ID_LISTA_PRECO = ?", {excluida}).toInt(), 0);

  // The unit price identifies each row: 1 has a live item and seller, 2 loses its item, 3 loses
  // its seller. Only 1 should reach the copy.
  const qint64 origem = lista("TABELA B");
  preco(origem, item("Porca", "P2"), 1.0, QVariant());
  const qint64 itemExcluido = item("Arruela", "P3");
  preco(origem, itemExcluido, 2.0, QVariant());
  // Replacing the fixture's seller here affects only the next row, so deleting this one leaves the
  // first two rows with a live seller.
  vendedor = participante("Vendedor Que Saiu", "55.555.555/0001-55", 0, true, 1);
  preco(origem, item("Bucha", "P4"), 3.0, QVariant());
  // The deletions come after the price rows are written, because writing a row reads its
  // references again.
  db().executar("UPDATE ITEM SET EXCLUIDO = 1 WHERE ID_ITEM = ?", {itemExcluido});
  db().executar("UPDATE ENTIDADE SET EXCLUIDO = 1 WHERE ID_ENTIDADE = ?", {vendedor});
  const qint64 copia = LP::DUPLICAR_LISTA_DE_PRECO(db(), origem, carimbo);
  const auto linhas = db().consultar("SELECT Valor_Unitario FROM LISTA_PRECO_ITENS WHERE ID_LISTA_PRECO = ?", {copia});
  ASSERT_EQ(linhas.size(), 1u);
  EXPECT_EQ(linhas[0].numero("Valor_Unitario"), 1.0);
}

// The fill and the copy load many rows at once: the planner is told of them
// when they end, not when the server's collector next comes round.
TEST_P(ListaPreco, PreencherECopiarDeixamAsEstatisticasComAsLinhasCarregadas) {
  const qint64 l = lista("Geral");
  item("Parafuso", "P1");
  item("Porca", "P2");
  item("Arruela", "P3");
  // A zero baseline makes the later figures exact: 3 after the fill, then 3 + 3 = 6 once the copy
  // has added its own rows.
  ASSERT_EQ(teste::linhasNasEstatisticas(db(), "LISTA_PRECO_ITENS"), 0);
  ASSERT_EQ(LP::INSERIR_TODOS_ITENS_NA_LISTA_DE_PRECO(db(), l, 7, carimbo), 3);
  EXPECT_EQ(teste::linhasNasEstatisticas(db(), "LISTA_PRECO_ITENS"), 3);
  LP::DUPLICAR_LISTA_DE_PRECO(db(), l, carimbo);
  EXPECT_EQ(teste::linhasNasEstatisticas(db(), "LISTA_PRECO_ITENS"), 6);
}

// Walks one list through a first save, a save with its boxes emptied, and a save with an
// impossible date.
TEST_P(ListaPreco, NomeEsvaziadoNaEdicaoFicaOGravado) {
  Form_ListaPrecos t;
  t.Form_Load();
  t.show();
  EXPECT_TRUE(t.windowTitle().endsWith(QStringLiteral(" <<< EM DESENVOLVIMENTO >>> ")));
  pressionar(&t, "Cmd_ADDLISTA");
  auto* nome = achar(&t, "txt_NomeLista");
  EXPECT_EQ(achar(&t, "txt_DataAbertura")->text(), "05/03/2024");
  nome->setText("Tabela Sul");
  achar(&t, "txt_OBS_Cabecalho")->setText("para o sul");
  pressionar(&t, "cmd_Salvar_Lista");
  ASSERT_EQ(prompts.textos(), QStringList{"Salvo com Sucesso."});
  EXPECT_TRUE(t.listas().quadroAberto()) << "the frame stays on the list saved";
  const qint64 id = t.listas().idEdicao();
  EXPECT_EQ(achar(&t, "txt_num_lista")->text(), QString::number(id));
  EXPECT_EQ(achar<QLabel>(&t, "lbl_DtCriacao")->text(), "Criado em : 05/03/2024 /  Usuário : ana");

  // Emptying both boxes and saving keeps the stored name and note, and the name comes back into
  // its box.
  nome->clear();
  achar(&t, "txt_OBS_Cabecalho")->clear();
  pressionar(&t, "cmd_Salvar_Lista");
  EXPECT_EQ(nome->text(), "Tabela Sul");
  const auto l = db().primeira("SELECT * FROM LISTA_PRECO WHERE ID_LISTA_PRECO = ?", {id});
  EXPECT_EQ(l->texto("Nome_Lista"), "Tabela Sul");
  EXPECT_EQ(l->texto("OBS"), "para o sul");
  // Still one list: the second save updated the first record and did not insert another.
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM LISTA_PRECO").toInt(), 1);

  // A date that is no date is refused, naming its box.
  prompts.limpar();
  // The text has the shape of a date, but February has no 31st day.
  achar(&t, "txt_DataAbertura")->setText("31/02/2024");
  pressionar(&t, "cmd_Salvar_Lista");
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_TRUE(prompts.textos()[0].contains("DT.Abertura"));
}

TEST_P(ListaPreco, CopiaEExclusaoAgemNaListaSelecionadaQueAPerguntaNomeia) {
  const qint64 a = lista("A");
  const qint64 b = lista("B");
  preco(b, item("Parafuso", "P1"), 2, QVariant());
  Form_ListaPrecos t;
  t.Form_Load();
  t.show();
  auto* listas = achar<QTreeView>(&t, "lstv_Listas");
  // Column 4 shows how many price rows each list has: none for A, one for B.
  EXPECT_EQ(coluna(listas, 4), (QStringList{"0", "1"}));
  // Nothing selected: nothing asked.
  pressionar(&t, "cmd_Duplicar");
  EXPECT_TRUE(prompts.exibidos().empty());
  clicarLinha(listas, b);
  // The answer is queued before the button is pressed, since the question is asked and answered
  // within the click.
  prompts.responder(ord::Resposta::Sim);
  pressionar(&t, "cmd_Duplicar");
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.textos()[0],
            QStringLiteral("Lista Numero : %1\n\nAtenção!! Deseja realmente Duplicar essa Lista de Preço?").arg(b));
  EXPECT_EQ(prompts.exibidos()[0].titulo, "DUPLICANDO...");
  EXPECT_TRUE(achar<QWidget>(&t, "frmAguarde")->isHidden());
  EXPECT_EQ(coluna(listas, 2), (QStringList{"A", "B", "...DUPLICADA...B"}));
  // The copy of B brings its single row along, so it also shows 1.
  EXPECT_EQ(coluna(listas, 4), (QStringList{"0", "1", "1"}));

  prompts.limpar();
  clicarLinha(listas, a);
  prompts.responder(ord::Resposta::Sim);
  pressionar(&t, "cmd_EXCLUIR_Lista");
  EXPECT_EQ(prompts.textos(),
            QStringList{QStringLiteral("Item : %1\n\nAtenção!! Deseja realmente Excluir essa Lista de Preço?").arg(a)});
  // The list is only flagged as deleted; its record can still be read, though the screen no longer
  // shows it.
  EXPECT_EQ(db().escalar("SELECT EXCLUIDO FROM LISTA_PRECO WHERE ID_LISTA_PRECO = ?", {a}).toInt(), 1);
  EXPECT_FALSE(ids(listas).contains(a));
}

// Six prices for one item, told apart by value from 10 to 15. Only 10 and 11 qualify; each of the
// others breaks one condition: date, deleted row, deleted list or company.
TEST_P(ListaPreco, SeletorDoPedidoMostraSoPrecosVigentesDeListasVivas) {
  const qint64 produto = item("Parafuso", "P1");
  const qint64 viva = lista("Viva");
  // Valid until the very day shown in the picker's title, 05/03/2024, so the limit is inclusive.
  const qint64 hoje = preco(viva, produto, 10, QDate(2024, 3, 5));
  const qint64 depois = preco(viva, produto, 11, QDate(2024, 6, 30));
  preco(viva, produto, 12, QDate(2024, 3, 4));                 // yesterday
  preco(viva, produto, 13, QDate(2024, 9, 1), 1);              // deleted
  // Of a list deleted after its rows were written (no new row goes under a deleted list).
  const qint64 apagada = lista("Apagada");
  preco(apagada, produto, 14, QDate(2024, 9, 1));
  db().executar("UPDATE LISTA_PRECO SET EXCLUIDO = 1 WHERE ID_LISTA_PRECO = ?", {apagada});
  // Both the list and its row belong to company 8, while the order is entered for company 7.
  preco(lista("Outra empresa", 8), produto, 15, QDate(2024, 9, 1), 0, 8);
  Form_PedidoVendas t;
  t.Form_Load();
  t.show();
  // The picker is at hand while an item of an order is typed.
  t.pedidos().editar(pedido());
  pressionar(&t, "cmd_AdicionarItens");
  pressionar(&t, "cmd_abrir_lista_precos");
  auto* quadro = achar<QGroupBox>(&t, "frm_Lista_Precos");
  EXPECT_EQ(quadro->title(), QStringLiteral("Lista de Preços.      Produtos e Preços com data de vigência até o dia "
                                            "de: 05/03/2024"));
  auto* precos = achar<QTreeView>(&t, "lstv_Produtos_Lista_Preco");
  // The price valid until 30/06/2024 is expected ahead of the one that ends on 05/03/2024.
  EXPECT_EQ(ids(precos), (QList<qint64>{depois, hoje}));
  EXPECT_EQ(coluna(precos, 3), (QStringList{"Parafuso", "Parafuso"}));
  EXPECT_EQ(coluna(precos, 4), (QStringList{"R$ 11,00", "R$ 10,00"}));
  EXPECT_EQ(coluna(precos, 5), (QStringList{"30/06/2024", "05/03/2024"}));
  pressionar(&t, "cmd_FECHAR_lista_precos");
  EXPECT_TRUE(quadro->isHidden());
}

// The product boxes of the line frame and of the filter, by internal code
// and internal description, list no item until something is typed; then the
// live items whose field begins with the text, letter case aside. The item
// picked is the one saved.
TEST_P(ListaPreco, ProdutoSeCompletaPeloQueSeDigitaEGravaOEscolhido) {
  item("Parafuso", "P1");
  const qint64 longo = item("Parafuso longo", "P10");
  item("Parafuso velho", "P2", 0, 0, 1);
  item("Porca", "Q1");
  const qint64 l = lista("Sul");
  Form_ListaPrecos t;
  t.Form_Load();
  t.show();
  // The entries show the internal fields, which end in "-I" and " int". So "p1" finds P1-I and
  // P10-I, "P2" finds nothing because that item is deleted, and "porca i" reaches into the suffix.
  const struct {
    const char* caixa;
    const char* digitado;
    QStringList entradas;
  } casos[] = {
      {"cbo_Item", "p1", {"P1-I", "P10-I"}},
      {"cbo_Item", "P2", {}},
      {"cbo_DescricaoItem", "PARAFUSO", {"Parafuso int", "Parafuso longo int"}},
      {"cbo_item_pesquisa", "q", {"Q1-I"}},
      {"cbo_descr_pesquisa", "porca i", {"Porca int"}},
  };
  // All the boxes are checked before anything is typed into one of them.
  for (const auto& c : casos) EXPECT_TRUE(textos(achar<QComboBox>(&t, c.caixa)).isEmpty()) << c.caixa;
  for (const auto& c : casos) {
    teste::conferirDigitado(achar<QComboBox>(&t, c.caixa), QString::fromUtf8(c.digitado), c.entradas);
  }
  ASSERT_TRUE(t.listas().editar(l));
  pressionar(&t, "cmd_AdicionarLista");
  ASSERT_TRUE(t.itens().quadroAberto());
  auto* descricao = achar<QComboBox>(&t, "cbo_DescricaoItem");
  // One letter past "parafuso" is enough to leave out the plain "Parafuso".
  teste::digitar(descricao, "parafuso l");
  escolher(descricao, "Parafuso longo int");
  // Picking by description also moves the code box to the same item, so both name the one that
  // will be saved.
  EXPECT_EQ(achar<QComboBox>(&t, "cbo_Item")->currentText(), "P10-I");
  achar(&t, "txt_ValorUnitario")->setText("3");
  prompts.limpar();
  pressionar(&t, "cmd_SalvarListaProduto");
  EXPECT_EQ(db().escalar("SELECT ID_ITEM FROM LISTA_PRECO_ITENS WHERE ID_LISTA_PRECO = ?", {l}).toLongLong(), longo);
}

// TEST_P only defines the cases; this line instantiates them for the two database engines, which
// is why the trigger test has a branch for each.
ORDANIX_NOS_DOIS_MOTORES(ListaPreco);

}  // namespace

}  // namespace test_lista_preco
