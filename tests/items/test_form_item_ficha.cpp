// The item's technical sheet on the item screen, driven as the user drives
// it: bill-of-materials lines, specifications, routings and their steps, and
// the print options.
#include <QCheckBox>
#include <QTemporaryDir>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include "foundation/mdl_globais.h"
#include "items/form_item.h"
#include "items/form_item_estrutura.h"
#include "items/form_item_folha_processos.h"
#include "items/form_item_lista.h"
#include "items/form_item_roteiros.h"
#include "support/pdf_relatorio.h"
#include "support/tela_teste.h"

namespace test_form_item_ficha {

namespace {

using ord::Icone;
using ord::Resposta;
namespace G = MDL_GLOBAIS;

// Each test starts from the rows SetUp inserts, works the form through its widgets by name, and
// then checks three places: the widgets, the messages collected in prompts, and the tables
// themselves. The widget helpers go through tela, which is null until abrir runs, so abrir comes
// first in a test. Rows that a test inserts for itself go in before abrir, so that opening the
// item finds them.
class FichaItem : public teste::TelaComBanco {
 protected:
  void SetUp() override {
    TelaComBanco::SetUp();
    // A skip raised in the base SetUp returns only from that function, so it has to be looked for
    // here. Without this line the inserts below would run for a test already marked as skipped.
    if (IsSkipped()) return;
    // A global that outlives the test. It is set before the form exists, and TearDown puts it back
    // to false so that the next test does not inherit it.
    G::CONTA_INTERNA_LOGADA = true;
    kg = db().inserir("UNIDADES", "ID_Unidade", {{"Descricao", "Quilo"}, {"Unidade", "KG"}});
    pc = db().inserir("UNIDADES", "ID_Unidade", {{"Descricao", "Peça"}, {"Unidade", "PC"}});
    corte = db().inserir("OPERACOES", "ID_OPERACOES", {{"Operacao_Nome", "Corte"}});
    // The internal and commercial texts and codes differ within each item, so an expected value
    // also tells which of the two columns the screen used.
    eixo = item("Eixo Interno", "Eixo Comercial", "EI-1", "EC-1", kg);
    // A marker value: the bill-of-materials tests read it back to show that saving and deleting
    // lines leave the item's stored price at 12.5.
    db().executar("UPDATE ITEM SET PRECO_ESTRUTURA = 12.5 WHERE ID_ITEM = ?", {eixo});
    parafuso = item("Paraf. interno", "Parafuso M6", "P-6", "PX-6", pc);
    // Unit 0 stands for no unit. The nut relies on it to show a component line whose unit stays
    // blank.
    porca = item("Porca interna", "Porca M6", "N-6", "NX-6", 0);
    ana = entidade("Ana Projetos Ltda");
    bruno = entidade("Bruno Qualidade ME");
    G::CAMINHO_RELATORIOS = QStringLiteral(ORDANIX_RELATORIOS_FONTE);
  }
  void TearDown() override {
    // The form is destroyed first, while the base fixture is still set up. Left to the destructor
    // of this class, it would outlive TelaComBanco::TearDown. After a skipped SetUp tela is null
    // and the reset does nothing.
    tela.reset();
    teste::fecharPrevias();
    G::CONTA_INTERNA_LOGADA = false;
    TelaComBanco::TearDown();
  }
  qint64 item(const QString& interna, const QString& comercial, const QString& codInt, const QString& codExt,
              qint64 unidade) {
    return db().inserir("ITEM", "ID_ITEM",
                        {{"DESCRI_INT_ITEM", interna}, {"DESCRI_EXT_ITEM", comercial}, {"COD_INT_ITEM", codInt},
                         {"COD_EXT_ITEM", codExt}, {"ID_Unidade", unidade}});
  }
  // Both name columns get the same text, so the tests need not care which one a combo shows.
  qint64 entidade(const QString& razao) {
    return db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", razao}, {"Fantasia", razao}});
  }
  // The screen loaded, and the item opened from the list when given.
  void abrir(qint64 idItem = 0) {
    // May be called again within a test, as the print cases do: the assignment destroys the
    // previous form, and its selections go with it.
    tela = std::make_unique<form_ITEM>();
    tela->Form_Load();
    tela->Form_Activate();
    tela->show();
    // With 0 the form stays on its list with no item opened, the state the print options are tried
    // from.
    if (idItem) abrirItem(idItem);
    // Cleared last, so messages raised while opening are not counted and the tests can index the
    // prompts from 0.
    prompts.limpar();
  }
  void abrirItem(qint64 idItem) {
    // When a record is already open, its frame is closed with its own button before the next row
    // is picked. This lets a test move from one item to another on the same form.
    if (tela->itens().quadroAberto()) pressionar(tela, "cmd_fechar_registro");
    clicarLinha(lista("lstv_Item"), idItem);
    duploClique(lista("lstv_Item"));
  }
  QLineEdit* caixa(const char* nome) { return achar(tela.get(), nome); }
  QComboBox* combo(const char* nome) { return achar<QComboBox>(tela.get(), nome); }
  QTreeView* lista(const char* nome) { return achar<QTreeView>(tela.get(), nome); }
  // isHidden tells only whether the widget itself was hidden. Unlike isVisible, it does not depend
  // on the parents, so a frame on a page that is not in front still counts as shown.
  bool visivel(const char* nome) { return !achar<QWidget>(tela.get(), nome)->isHidden(); }
  // This overload hides the base one by name, hence the qualified call.
  void clicar(const char* nome) { TelaComBanco::clicar(tela.get(), nome); }
  // A click on the row, then a double-click, as on a list of the sheet.
  void abrirLinha(ord::ControleCadastro& c, qint64 id) {
    // Selecting the row and handling the click are separate steps here: the control's handlers are
    // called directly, in the order a user's click and double-click would give.
    selecionar(c.lista(), id);
    c.listaClick();
    c.listaDblClick();
  }
  // The row must exist, since the result is dereferenced unchecked. Table and key names are pasted
  // into the SQL and only the id is bound. There is no filter on EXCLUIDO, so rows deleted on the
  // screen can still be read.
  ord::Linha linha(const char* tabela, const char* chave, qint64 id) {
    return *db().primeira(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(tabela, chave), {id});
  }
  // Counts the rows marked EXCLUIDO too, so it measures what was written and not what a list
  // shows.
  int conta(const char* tabela) { return db().escalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toInt(); }

  qint64 kg = 0, pc = 0, corte = 0, eixo = 0, parafuso = 0, porca = 0, ana = 0, bruno = 0;
  std::unique_ptr<form_ITEM> tela;
};

// ---------------------------------------------------------------- bill of materials

TEST_P(FichaItem, EstruturaPedeComponenteEGravaOEscolhidoComAUltimaUnidade) {
  abrir(eixo);
  ord::ControleCadastro& e = tela->estruturaItem().estrutura();
  clicar("cmd_AdicionarEstrutura");
  ASSERT_TRUE(visivel("frame_Estrutura"));
  EXPECT_EQ(achar<QLabel>(tela.get(), "lbl_carac_1")->text(), "Caracaterística 1");

  // Saving without a component is refused before anything is written: the frame stays open and the
  // table stays empty.
  clicar("cmd_SalvarEstrutura");
  ASSERT_EQ(prompts.textos(), QStringList{"Selecione um Item Válido."});
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO.");
  EXPECT_EQ(prompts.exibidos()[0].icone, Icone::Critico);
  EXPECT_TRUE(visivel("frame_Estrutura"));
  EXPECT_EQ(conta("ITEM_ESTRUTURA"), 0);

  // By code: the box then shows the commercial code, the unit follows the component.
  escolher(combo("cbo_codigo_estrutura"), "P-6");
  // One pick in the code box settles the component, and the other boxes follow from it: P-6 is
  // found by internal code, then PX-6, the commercial description and the unit PC are shown.
  EXPECT_EQ(tela->estruturaItem().ID_ITEM_PRODUTO_ESTRUTURA(), parafuso);
  EXPECT_EQ(combo("cbo_codigo_estrutura")->currentText(), "PX-6");
  EXPECT_EQ(combo("cbo_ProdutoEstrutura")->currentText(), "Parafuso M6");
  EXPECT_EQ(combo("cbo_unidade_estrutura")->currentText(), "PC");
  // Typing over the description without picking keeps the component; a later unit wins.
  combo("cbo_ProdutoEstrutura")->setEditText("Parafuso qualquer");
  EXPECT_EQ(tela->estruturaItem().ID_ITEM_PRODUTO_ESTRUTURA(), parafuso);
  escolher(combo("cbo_unidade_estrutura"), "KG");
  caixa("txt_QtdeEstrutura")->setText("abc");
  // Cleared so that the count of 1 below covers this save alone; the refusal for the missing
  // component is still in the list.
  prompts.limpar();
  clicar("cmd_SalvarEstrutura");
  ASSERT_EQ(prompts.textos().size(), 1);
  EXPECT_TRUE(prompts.textos()[0].contains("\"Qtde\"")) << prompts.textos()[0].toStdString();
  EXPECT_EQ(conta("ITEM_ESTRUTURA"), 0);

  // The frame stayed open after the refusal, so the same line is corrected and saved again. The
  // comma is the decimal mark: "1,5" is stored as 1.5 and listed as "1,5".
  caixa("txt_QtdeEstrutura")->setText("1,5");
  caixa("txt_carac_2")->setText("Zincado");
  clicar("cmd_SalvarEstrutura");
  EXPECT_FALSE(visivel("frame_Estrutura"));
  ASSERT_EQ(conta("ITEM_ESTRUTURA"), 1);
  const qint64 id = e.idGravado();
  const ord::Linha l = linha("ITEM_ESTRUTURA", "ID_ITEM_ESTRUTURA", id);
  EXPECT_EQ(l.inteiro("ID_ITEM"), eixo);
  EXPECT_EQ(l.inteiro("ID_ITEM_PRODUTO"), parafuso);
  EXPECT_EQ(l.numero("Quantidade"), 1.5);
  // The unit picked last is stored, KG, and not the PC that came with the component.
  EXPECT_EQ(l.inteiro("ID_Unidade"), kg);
  // Boxes left empty are stored as NULL and not as empty text.
  EXPECT_TRUE(l.nulo("OBS"));
  EXPECT_TRUE(l.nulo("Carac_1"));
  EXPECT_EQ(l.texto("Carac_2"), "Zincado");
  EXPECT_EQ(l.texto("USUARIO_CADASTRO"), "ana");
  const ord::LinhaLista r(*e.lista()->model(), 0);
  EXPECT_EQ((QStringList{r.texto(1), r.texto(2), r.texto(3), r.texto(4)}),
            (QStringList{"Parafuso M6", "Paraf. interno", "1,5", "KG"}));

  // Opened again: the internal code in the code box, the quantity as typed.
  abrirLinha(e, id);
  EXPECT_EQ(combo("cbo_codigo_estrutura")->currentText(), "P-6");
  EXPECT_EQ(combo("cbo_ProdutoEstrutura")->currentText(), "Parafuso M6");
  EXPECT_EQ(caixa("txt_QtdeEstrutura")->text(), "1,5");
  EXPECT_EQ(combo("cbo_unidade_estrutura")->currentText(), "KG");
  EXPECT_EQ(caixa("txt_carac_2")->text(), "Zincado");
  EXPECT_EQ(linha("ITEM", "ID_ITEM", eixo).numero("PRECO_ESTRUTURA"), 12.5);
}

TEST_P(FichaItem, EstruturaAceitaOProprioItemERepetidosEExcluiSoDoItemAberto) {
  abrir(eixo);
  ord::ControleCadastro& e = tela->estruturaItem().estrutura();
  // By internal description: the box then shows the commercial one.
  achar<QRadioButton>(tela.get(), "opt_Descr_Interna")->click();
  // The open item is offered among its own components, which the first pass of the loop below
  // depends on.
  EXPECT_TRUE(textos(combo("cbo_ProdutoEstrutura")).contains("Eixo Interno"));
  for (const char* componente : {"Eixo Interno", "Porca interna", "Porca interna"}) {
    clicar("cmd_AdicionarEstrutura");
    escolher(combo("cbo_ProdutoEstrutura"), componente);
    clicar("cmd_SalvarEstrutura");
  }
  EXPECT_TRUE(prompts.exibidos().empty()) << prompts.textos().join('\n').toStdString();
  EXPECT_EQ(coluna(e.lista(), 1), (QStringList{"Eixo Comercial", "Porca M6", "Porca M6"}));
  // A component alone: no quantity, its own unit (none for the nut).
  const ord::Linha l = linha("ITEM_ESTRUTURA", "ID_ITEM_ESTRUTURA", e.idGravado());
  EXPECT_TRUE(l.nulo("Quantidade"));
  EXPECT_EQ(l.inteiro("ID_Unidade"), 0);
  // KG is the shaft's own unit, taken over without a pick. The nuts were inserted with unit 0, so
  // their cells are blank.
  EXPECT_EQ(coluna(e.lista(), 4), (QStringList{"KG", "", ""}));

  // Delete: the question, then only the selected line leaves.
  const QList<qint64> linhas = ids(e.lista());
  selecionar(e.lista(), linhas[0]);
  e.listaClick();
  EXPECT_EQ(tela->estruturaItem().ID_ITEM_ESTRUTURA_ATUAL(), linhas[0]);
  // The answer is queued before the click, because the question is asked and answered while the
  // click is being handled. The default is No, so without a queued Yes the line would stay.
  prompts.responder(Resposta::Sim);
  clicar("cmd_ExcluirEstrutura");
  ASSERT_EQ(prompts.textos(), QStringList{"Deseja realmente Excluir essa Estrutura?"});
  EXPECT_EQ(prompts.exibidos()[0].titulo, "EXCLUINDO");
  EXPECT_EQ(prompts.exibidos()[0].padrao, Resposta::Nao);
  EXPECT_EQ(ids(e.lista()), linhas.mid(1));
  // Deletion only marks the row: it leaves the list but can still be read from the table with
  // EXCLUIDO set.
  EXPECT_TRUE(linha("ITEM_ESTRUTURA", "ID_ITEM_ESTRUTURA", linhas[0]).logico("EXCLUIDO"));

  // The clicked line does not follow into another item: Delete there does nothing.
  selecionar(e.lista(), linhas[1]);
  e.listaClick();
  abrirItem(porca);
  EXPECT_EQ(tela->estruturaItem().ID_ITEM_ESTRUTURA_ATUAL(), 0);
  prompts.limpar();
  // With the current line back at 0, the button does not even ask. The second line, clicked under
  // the shaft, keeps EXCLUIDO false.
  clicar("cmd_ExcluirEstrutura");
  EXPECT_TRUE(prompts.exibidos().empty());
  EXPECT_FALSE(linha("ITEM_ESTRUTURA", "ID_ITEM_ESTRUTURA", linhas[1]).logico("EXCLUIDO"));
  EXPECT_EQ(linha("ITEM", "ID_ITEM", eixo).numero("PRECO_ESTRUTURA"), 12.5);
}

// ---------------------------------------------------------------- specifications

TEST_P(FichaItem, EspecificacaoVaziaGuardaNulosEDatasDeHoje) {
  abrir(eixo);
  clicar("cmd_AdicionarPadroes");
  ASSERT_TRUE(visivel("frame_PadroesVisuais"));
  // The test's today is 5 March 2024, shown day first; the two stored dates below are that same
  // day.
  EXPECT_EQ(caixa("txt_Dt_Elaborado")->text(), "05/03/2024");
  clicar("cmd_SalvarPadraoVisual");
  EXPECT_FALSE(visivel("frame_PadroesVisuais"));
  EXPECT_TRUE(prompts.exibidos().empty()) << prompts.textos().join('\n').toStdString();
  const ord::Linha l =
      linha("ITEM_ESPECIFICACOES", "ID_ITEM_ESPECIFICACOES", tela->folhaProcessosItem().especificacoes().idGravado());
  EXPECT_EQ(l.inteiro("ID_ITEM"), eixo);
  EXPECT_TRUE(l.nulo("Numero"));
  EXPECT_TRUE(l.nulo("Revisao"));
  EXPECT_TRUE(l.nulo("OBS"));
  EXPECT_EQ(l.inteiro("ID_ENTIDADE_ELABORADO"), 0);
  EXPECT_EQ(l.inteiro("ID_ENTIDADE_REVISADO"), 0);
  EXPECT_EQ(l.data("Data_Elaboracao"), QDate(2024, 3, 5));
  EXPECT_EQ(l.data("Data_Revisao"), QDate(2024, 3, 5));
  EXPECT_FALSE(l.logico("Especificacao_Atual"));
  const ord::LinhaLista r(*lista("lstv_Especificacoes")->model(), 0);
  EXPECT_EQ(r.texto(1), QString::number(eixo));
  EXPECT_EQ(r.texto(5), "NÃO");
}

TEST_P(FichaItem, EmUsoPassaParaASalvaEParticipantesSaoEscolhidos) {
  abrir(eixo);
  ord::ControleCadastro& s = tela->folhaProcessosItem().especificacoes();
  const auto nova = [&](const char* numero, bool emUso) {
    clicar("cmd_AdicionarPadroes");
    caixa("txt_Num_Especificacao")->setText(numero);
    achar<QCheckBox>(tela.get(), "chk_Atual")->setChecked(emUso);
    clicar("cmd_SalvarPadraoVisual");
    return s.idGravado();
  };
  const qint64 um = nova("1", true);
  // A participant picked from the list, one typed that exists, a date typed.
  clicar("cmd_AdicionarPadroes");
  caixa("txt_Num_Especificacao")->setText("2");
  escolher(combo("cbo_Entidade_Elaborado"), "Ana Projetos Ltda");
  combo("cbo_Entidade_Revisado")->setEditText("bruno qualidade me");
  // 31 February does not exist, so the save is refused with a message naming the field, and the
  // frame stays open with the entries for the next try.
  caixa("txt_Dt_Revisado")->setText("31/02/2024");
  achar<QCheckBox>(tela.get(), "chk_Atual")->setChecked(true);
  clicar("cmd_SalvarPadraoVisual");
  ASSERT_EQ(prompts.textos().size(), 1);
  EXPECT_TRUE(prompts.textos()[0].contains("\"Data Revisão\"")) << prompts.textos()[0].toStdString();
  EXPECT_TRUE(visivel("frame_PadroesVisuais"));
  caixa("txt_Dt_Revisado")->setText("10/03/2024");
  // A typed name that matches no entity is refused, and the message quotes it. The count of 1
  // shows that only the first specification has been written so far.
  combo("cbo_Entidade_Revisado")->setEditText("Ninguém");
  prompts.limpar();
  clicar("cmd_SalvarPadraoVisual");
  ASSERT_EQ(prompts.textos().size(), 1);
  EXPECT_TRUE(prompts.textos()[0].contains("Ninguém"));
  EXPECT_EQ(conta("ITEM_ESPECIFICACOES"), 1);
  // Typed in lower case and not picked, the name still finds "Bruno Qualidade ME": the stored id
  // below is that entity's.
  combo("cbo_Entidade_Revisado")->setEditText("bruno qualidade me");
  clicar("cmd_SalvarPadraoVisual");
  const qint64 dois = s.idGravado();
  // Guards the checks that follow: if this save wrote no new row, they could end up reading the
  // first specification.
  ASSERT_NE(dois, um);
  const ord::Linha l = linha("ITEM_ESPECIFICACOES", "ID_ITEM_ESPECIFICACOES", dois);
  EXPECT_EQ(l.inteiro("ID_ENTIDADE_ELABORADO"), ana);
  EXPECT_EQ(l.inteiro("ID_ENTIDADE_REVISADO"), bruno);
  EXPECT_EQ(l.data("Data_Revisao"), QDate(2024, 3, 10));
  // The one in use first, the former one out of use.
  EXPECT_EQ(ids(s.lista()), (QList<qint64>{dois, um}));
  // The first one was saved in use and turned to NÃO without being opened again; saving the second
  // did that.
  EXPECT_EQ(coluna(s.lista(), 5), (QStringList{"SIM", "NÃO"}));

  // Opened again: the names shown, and kept by a save.
  abrirLinha(s, dois);
  EXPECT_EQ(combo("cbo_Entidade_Elaborado")->currentText(), "Ana Projetos Ltda");
  EXPECT_EQ(combo("cbo_Entidade_Revisado")->currentText(), "Bruno Qualidade ME");
  EXPECT_TRUE(achar<QCheckBox>(tela.get(), "chk_Atual")->isChecked());
  // Taking the second out of use does not put the first back: both end as NÃO, and with none in
  // use the list shows 1 before 2 again.
  achar<QCheckBox>(tela.get(), "chk_Atual")->setChecked(false);
  clicar("cmd_SalvarPadraoVisual");
  EXPECT_EQ(linha("ITEM_ESPECIFICACOES", "ID_ITEM_ESPECIFICACOES", dois).inteiro("ID_ENTIDADE_REVISADO"), bruno);
  EXPECT_EQ(coluna(s.lista(), 5), (QStringList{"NÃO", "NÃO"})) << "unticked changes only that row";
  EXPECT_EQ(coluna(s.lista(), 2), (QStringList{"1", "2"}));
}

TEST_P(FichaItem, FalhaAoPorEmUsoDesfazAGravacaoEMostraOErro) {
  // The database refuses to put any specification in use.
  if (db().motor() == ord::Motor::SQLite) {
    // The trigger fires on update and not on insert, so the new row gets in and the failure comes
    // at the later step that puts it in use. That order is what gives the rollback something to
    // undo.
    db().executar("CREATE TRIGGER RECUSA_EM_USO BEFORE UPDATE OF Especificacao_Atual ON ITEM_ESPECIFICACOES "
                  "WHEN NEW.Especificacao_Atual = 1 BEGIN SELECT RAISE(ABORT, 'em uso recusado'); END");
  } else {
    // The other engine needs a separate function for its trigger. It raises the same text, so one
    // set of expectations serves both.
    db().executar("CREATE FUNCTION RECUSA_EM_USO() RETURNS trigger AS $$ BEGIN "
                  "IF NEW.Especificacao_Atual = 1 THEN RAISE EXCEPTION 'em uso recusado'; END IF; RETURN NEW; END "
                  "$$ LANGUAGE plpgsql");
    db().executar("CREATE TRIGGER RECUSA_EM_USO BEFORE UPDATE ON ITEM_ESPECIFICACOES "
                  "FOR EACH ROW EXECUTE FUNCTION RECUSA_EM_USO()");
  }
  abrir(eixo);
  clicar("cmd_AdicionarPadroes");
  caixa("txt_Num_Especificacao")->setText("9");
  achar<QCheckBox>(tela.get(), "chk_Atual")->setChecked(true);
  clicar("cmd_SalvarPadraoVisual");
  ASSERT_EQ(prompts.textos().size(), 1);
  EXPECT_TRUE(prompts.textos()[0].contains("em uso recusado")) << prompts.textos()[0].toStdString();
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO.");
  EXPECT_EQ(conta("ITEM_ESPECIFICACOES"), 0) << "the row written before the failure is rolled back";
  // After the failure the frame is still open with the number typed, so the user's entries are not
  // lost with the row.
  EXPECT_TRUE(visivel("frame_PadroesVisuais"));
  EXPECT_EQ(caixa("txt_Num_Especificacao")->text(), "9");
}

// ---------------------------------------------------------------- routings and steps

TEST_P(FichaItem, RoteiroComNomeEEtapasEmOrdemDePosicao) {
  abrir(eixo);
  ord::ControleCadastro& r = tela->roteirosItem().roteiros();
  ord::ControleCadastro& e = tela->roteirosItem().etapas();
  // A step needs a clicked routing. Without one, the button only warns and the step frame stays
  // closed.
  clicar("cmd_AdicionarOperacao");
  ASSERT_EQ(prompts.textos(), QStringList{"SELECIONE UM ROTEIRO"});
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ROTEIRO");
  EXPECT_FALSE(visivel("Frame_Operacoes"));

  clicar("cmd_AdicionarRoteiro");
  clicar("cmd_SalvarRoteiro");
  // The prompts were not cleared, so the earlier warning is still in front and the newest message
  // is read from the back.
  EXPECT_EQ(prompts.textos().back(), "Nome do Roteiro em branco. Adicione um nome para o Roteiro.");
  EXPECT_EQ(prompts.exibidos().back().titulo, "ERRO.");
  EXPECT_TRUE(visivel("frame_RoteiroProducao"));
  caixa("txt_Roteiro_Nome")->setText("Usinagem");
  clicar("cmd_SalvarRoteiro");
  ASSERT_EQ(linhasDe(r.lista()), 1);
  const qint64 roteiro = r.idGravado();

  selecionar(r.lista(), roteiro);
  r.listaClick();
  EXPECT_EQ(tela->roteirosItem().ID_ROTEIRO_ATUAL(), roteiro);
  // Opens a new step and fills its sequence and value, but leaves saving to the caller, who may
  // set more fields first. While the step is open the routing list is disabled; saving enables it
  // again.
  const auto etapa = [&](const char* seq, const char* valor) {
    clicar("cmd_AdicionarOperacao");
    EXPECT_FALSE(r.lista()->isEnabled());
    EXPECT_EQ(caixa("txt_operacao_roteiro")->text(), "Usinagem");
    combo("cbo_Operacao_Sequencia")->setEditText(seq);
    caixa("txt_Operacao_valor")->setText(valor);
  };
  // Sequence 10 is saved before 2 on purpose, so the order of the list cannot come from the order
  // of insertion.
  etapa("10", "1,5");
  escolher(combo("cbo_Operacao_nome"), "Corte");
  escolher(combo("cbo_Operacao_Unidade"), "KG");
  achar<QCheckBox>(tela.get(), "chk_ultima_etapa")->setChecked(true);
  clicar("cmd_SalvarOperacao");
  const qint64 dez = e.idGravado();
  EXPECT_TRUE(r.lista()->isEnabled());
  // Bad texts are named and nothing is written.
  for (const auto& [seq, valor, rotulo] : {std::tuple{"1,5", "", "\"Operação (Seq)\""},
                                           std::tuple{"2", "1.5", "\"Valor\""}}) {
    prompts.limpar();
    // The sequence takes whole numbers, so "1,5" is refused there. The value takes a comma as its
    // decimal mark, so "1.5" with a point is refused.
    etapa(seq, valor);
    clicar("cmd_SalvarOperacao");
    ASSERT_EQ(prompts.textos().size(), 1);
    EXPECT_TRUE(prompts.textos()[0].contains(rotulo)) << prompts.textos()[0].toStdString();
    // A refused step stays open; this closes it unsaved, so the next call starts a new one.
    clicar("cmd_fechar_operacoes");
  }
  etapa("2", "");
  clicar("cmd_SalvarOperacao");
  // The first step and this one, which has no value: neither refused attempt left a row.
  EXPECT_EQ(conta("ITEM_ROTEIROS_OPERACOES"), 2);

  // Ordered as numbers; as text, "10" would come before "2". Row 0 is therefore step 2 and row 1
  // is step 10 in the checks below.
  EXPECT_EQ(coluna(e.lista(), 2), (QStringList{"2", "10"}));
  const ord::LinhaLista linha10(*e.lista()->model(), 1);
  EXPECT_EQ((QStringList{linha10.texto(1), linha10.texto(3), linha10.texto(4), linha10.texto(5), linha10.texto(6)}),
            (QStringList{"Usinagem", QString::number(corte), "Corte", "1,5", "KG"}));
  // Step 2 was saved without an operation, and its operation number shows as 0.
  EXPECT_EQ(textoCelula(e.lista(), 0, 3), "0");
  const ord::Linha l = linha("ITEM_ROTEIROS_OPERACOES", "ID_ITEM_ROTEIRO_OPERACAO", dez);
  EXPECT_EQ(l.numero("Valor"), 1.5);
  EXPECT_EQ(l.inteiro("Sequencia"), 10);
  EXPECT_EQ(l.inteiro("ID_ITEM"), eixo);
  EXPECT_EQ(l.inteiro("ID_ITEM_ROTEIRO"), roteiro);
  EXPECT_TRUE(l.logico("Ultima_Etapa"));
  abrirLinha(e, dez);
  EXPECT_EQ(caixa("txt_Operacao_valor")->text(), "1,5");
  EXPECT_EQ(combo("cbo_Operacao_Sequencia")->currentText(), "10");
  EXPECT_EQ(combo("cbo_Operacao_nome")->currentText(), "Corte");
  EXPECT_TRUE(achar<QCheckBox>(tela.get(), "chk_ultima_etapa")->isChecked());
}

TEST_P(FichaItem, EtapaFicaNoSeuRoteiroEExclusaoDoRoteiroDeixaAsEtapas) {
  const qint64 a = db().inserir("ITEM_ROTEIROS", "ID_ITEM_ROTEIRO", {{"ID_ITEM", eixo}, {"Roteiro_Nome", "A"}});
  const qint64 b = db().inserir("ITEM_ROTEIROS", "ID_ITEM_ROTEIRO", {{"ID_ITEM", eixo}, {"Roteiro_Nome", "B"}});
  const qint64 passo = db().inserir("ITEM_ROTEIROS_OPERACOES", "ID_ITEM_ROTEIRO_OPERACAO",
                                    {{"ID_ITEM", eixo}, {"ID_ITEM_ROTEIRO", a}, {"Sequencia", 1}});
  abrir(eixo);
  ord::ControleCadastro& r = tela->roteirosItem().roteiros();
  ord::ControleCadastro& e = tela->roteirosItem().etapas();
  selecionar(r.lista(), a);
  r.listaClick();
  abrirLinha(e, passo);
  // Another routing clicked while the step is open: the step stays in its own.
  selecionar(r.lista(), b);
  r.listaClick();
  caixa("txt_Operacao_Setup")->setText("15");
  clicar("cmd_SalvarOperacao");
  const ord::Linha l = linha("ITEM_ROTEIROS_OPERACOES", "ID_ITEM_ROTEIRO_OPERACAO", passo);
  // The routing comes from the step's own record and not from the row clicked last, which is B by
  // now.
  EXPECT_EQ(l.inteiro("ID_ITEM_ROTEIRO"), a);
  EXPECT_EQ(l.numero("Setup"), 15.0);
  EXPECT_EQ(ids(e.lista()), QList<qint64>{}) << "B's steps are listed, as B is clicked";

  // Delete A: the question names it, its step stays untouched, the step list empties.
  selecionar(r.lista(), a);
  r.listaClick();
  EXPECT_EQ(ids(e.lista()), QList<qint64>{passo});
  // Queued before the click, which asks the question and acts on the answer.
  prompts.responder(Resposta::Sim);
  clicar("cmd_ExcluirRoteiro");
  ASSERT_EQ(prompts.textos(), QStringList{"Roteiro: A\r\n\r\nAtenção!! Deseja realmente Excluir esse Roteiro ?"});
  EXPECT_EQ(ids(r.lista()), QList<qint64>{b});
  EXPECT_EQ(linhasDe(e.lista()), 0);
  EXPECT_TRUE(linha("ITEM_ROTEIROS", "ID_ITEM_ROTEIRO", a).logico("EXCLUIDO"));
  const ord::Linha depois = linha("ITEM_ROTEIROS_OPERACOES", "ID_ITEM_ROTEIRO_OPERACAO", passo);
  // Deleting a routing does not spread to its steps: the row keeps its link to A and is not marked
  // EXCLUIDO. Only the list on the screen empties.
  EXPECT_FALSE(depois.logico("EXCLUIDO"));
  EXPECT_EQ(depois.inteiro("ID_ITEM_ROTEIRO"), a);

  // A routing clicked, then another item opened: no step can go under it.
  selecionar(r.lista(), b);
  r.listaClick();
  abrirItem(porca);
  prompts.limpar();
  // Opening another item drops the chosen routing, so the button warns as it does when none was
  // ever clicked.
  clicar("cmd_AdicionarOperacao");
  EXPECT_EQ(prompts.textos(), QStringList{"SELECIONE UM ROTEIRO"});
  EXPECT_FALSE(visivel("Frame_Operacoes"));
}

// ---------------------------------------------------------------- print options

// Each print option runs its report for real; the PDF of its preview says
// which report it is and holds the chosen item alone, or every item.
TEST_P(FichaItem, OpcoesDeImpressaoAbremORelatorioDoItemEscolhido) {
  // Holds the PDFs and is removed with its contents when the test ends. Each case that prints
  // reuses the same file name in it.
  QTemporaryDir pasta;
  struct Caso {
    const char* nome;
    // Whether the nut's row is clicked in the item list first. The item is not opened; the click
    // alone makes it the chosen one.
    bool comItem;
    const char* botao;
    std::optional<Resposta> resposta;  // the label question; nothing: its default
    const char* relatorio;             // a text only its report prints; nullptr: no report
    bool escolhido;                    // the chosen item alone (else every item)
    // The one message with only an OK button that the case must show; nullptr when there must be
    // none.
    const char* aviso;
  };
  // For labels, Yes prints every item, No prints the chosen one and Cancel prints nothing; the
  // sheets need a chosen item. The line break after "Ficha Técnica do Produto" is part of the
  // match: without it, the valued sheet, whose title goes on with "- Valorizada", would pass as
  // the plain one.
  for (const Caso& c : {
           Caso{"labels, Yes", false, "cmd_ImprimirBarcode", Resposta::Sim, "Cód.:", false, nullptr},
           Caso{"labels, No, an item", true, "cmd_ImprimirBarcode", Resposta::Nao, "Cód.:", true, nullptr},
           Caso{"labels, No, no item", false, "cmd_ImprimirBarcode", Resposta::Nao, nullptr, false,
                "Selecione um ITEM"},
           Caso{"labels, Cancel the default", true, "cmd_ImprimirBarcode", std::nullopt, nullptr, false, nullptr},
           Caso{"sheet, no item", false, "cmd_ImprimirFTP", std::nullopt, nullptr, false, "Selecione um ITEM"},
           Caso{"process sheet, no item", false, "cmd_ImprimirFolhaProcesso", std::nullopt, nullptr, false,
                "Selecione um ITEM"},
           Caso{"sheet", true, "cmd_ImprimirFTP", std::nullopt, "Ficha Técnica do Produto\n", true, nullptr},
           Caso{"process sheet", true, "cmd_ImprimirFolhaProcesso", std::nullopt, "Folha de Processo", true, nullptr},
           Caso{"valued sheet", true, "cmd_ImprimirFTPValorizada", std::nullopt, "Ficha Técnica do Produto - Valorizada",
                true, nullptr},
       }) {
    SCOPED_TRACE(c.nome);
    // A new form for each case, so no row chosen or frame opened in one case reaches the next, and
    // the prompts start empty.
    abrir();
    if (c.comItem) {
      clicarLinha(lista("lstv_Item"), porca);
    }
    clicar("cmd_IMPRIMIR");
    EXPECT_TRUE(visivel("Frame_OptPrint"));
    // Queued only when the case has an answer. Otherwise the question falls to its default, which
    // for labels is Cancel.
    if (c.resposta) prompts.responder(*c.resposta);
    clicar(c.botao);
    QStringList avisos;
    for (const auto& m : prompts.exibidos()) {
      // The label question offers more than OK, so it is left out here and only warnings are
      // compared.
      if (m.botoes == ord::Botoes::Ok) avisos << m.texto;
    }
    EXPECT_EQ(avisos, c.aviso ? QStringList{c.aviso} : QStringList{});
    if (std::string(c.botao) == "cmd_ImprimirBarcode") {
      ASSERT_FALSE(prompts.exibidos().empty());
      EXPECT_EQ(prompts.exibidos()[0].titulo, "IMPRIMINDO ETIQUETAS.");
      EXPECT_EQ(prompts.exibidos()[0].padrao, Resposta::Cancelar);
    }
    if (c.relatorio) {
      // The options frame closes when a report opens and stays open when none does, so the user
      // can choose again.
      EXPECT_FALSE(visivel("Frame_OptPrint"));
      const QString t = teste::textoDaPreviaAberta(prompts, pasta.filePath(QStringLiteral("ficha_item.pdf")));
      SCOPED_TRACE(t.toStdString());
      EXPECT_TRUE(t.contains(QString::fromUtf8(c.relatorio)));
      EXPECT_TRUE(t.contains(QStringLiteral("N-6")));
      // The nut's code is in each report; the shaft's and the screw's appear only when every item
      // is printed. "P-6" is not contained in "PX-6", "N-6" or "NX-6", so another code cannot
      // match it by accident.
      EXPECT_EQ(t.contains(QStringLiteral("EI-1")), !c.escolhido);
      EXPECT_EQ(t.contains(QStringLiteral("P-6")), !c.escolhido);
    } else {
      // Holds even after cases that did open a preview, so none may be left over from them.
      EXPECT_EQ(teste::previasAbertas(), 0);
      EXPECT_TRUE(visivel("Frame_OptPrint"));
    }
  }
}

// TEST_P only defines the tests; this line gives them their parameter, the database engine, so
// each one runs on both.
ORDANIX_NOS_DOIS_MOTORES(FichaItem);

}  // namespace

}  // namespace test_form_item_ficha
