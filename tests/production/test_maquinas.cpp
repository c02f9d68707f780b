// The machines register: the machine header and list, its stoppages with the
// materials used in them, and its pictures.
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>

#include "platform/formato.h"
#include "platform/regra_coluna.h"
#include "production/form_maquinasequipamentos.h"
#include "production/form_maquinasequipamentos_cadastro.h"
#include "production/form_maquinasequipamentos_historico.h"
#include "production/form_maquinasequipamentos_imagens.h"
#include "support/tela_teste.h"
#include "support/combo_digitada.h"

namespace test_maquinas {

namespace {

using ord::Icone;
using ord::Resposta;

// Expected both when a stoppage and when a picture is added before the machine header has been
// saved.
const QString kSemMaquina = "Máquina / Equipamento não Encontrado. Salve primeiramente o Cabeçalho";

// Seeds an employee, two products and their purchases, then opens the form on them. Tests drive
// the form through its widgets by object name and check the result in the widgets, in the recorded
// prompts and in the tables.
class Maquinas : public teste::TelaComBanco {
 protected:
  void SetUp() override {
    TelaComBanco::SetUp();
    // A skip raised in the base SetUp only returns from that function, so it has to be checked
    // here before the database is used.
    if (IsSkipped()) return;
    colaborador = db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Bruno d'Ávila"}, {"Tipo_Funcionario", 1}});
    rolamento = item("Rolamento 6204");
    correia = item("Correia A-32");
    // Two receipts of the bearing: the later one's price is the last paid.
    compra(rolamento, QDate(2024, 1, 10), 999.9);
    // With 999.9 in January and 1234.5 in February, a form that took the first or the
    // highest-keyed price can be told apart from one that found none; the expected proposal is
    // 1234.5.
    compra(rolamento, QDate(2024, 2, 20), 1234.5);
    // Built after the rows above, so whatever the form reads while loading already finds them.
    tela = std::make_unique<Form_MaquinasEquipamentos>();
    tela->Form_Load();
    tela->show();
    lista = achar<QTreeView>(tela.get(), "lstv_MaquinasEquipamentos");
  }
  void TearDown() override {
    // The form goes before the base fixture is torn down. This also runs after a skipped SetUp,
    // when tela is still null and reset does nothing.
    tela.reset();
    TelaComBanco::TearDown();
  }
  qint64 item(const QString& descricao) {
    return db().inserir("ITEM", "ID_ITEM", {{"DESCRI_EXT_ITEM", descricao}, {"DESCRI_INT_ITEM", descricao}});
  }
  // Entry and issue date get the same day, so the tests do not depend on which of the two decides
  // what the last purchase is.
  void compra(qint64 idItem, const QDate& dia, double preco) {
    const qint64 nota = db().inserir("NOTA_FISCAL_ENTRADA", "ID_NOTA_FISCAL_ENTRADA",
                                     {{"ID_EMPRESA", 7}, {"DATA_ENTRADA", dia}, {"DATA_EMISSAO", dia}});
    db().inserir("NOTA_FISCAL_ENTRADA_ITENS", "ID_NOTA_FISCAL_ENTRADA_ITEM",
                 {{"ID_NOTA_FISCAL_ENTRADA", nota}, {"ID_ITEM", idItem}, {"VALOR_UNITARIO", preco}});
  }
  QLineEdit* caixa(const char* nome) { return achar<QLineEdit>(tela.get(), nome); }
  QComboBox* combo(const char* nome) { return achar<QComboBox>(tela.get(), nome); }
  void aba(const char* nome) {
    // The page is looked up by object name and not by index, so reordering the tabs does not break
    // the tests.
    achar<QTabWidget>(tela.get(), "SSTab1")->setCurrentWidget(achar<QWidget>(tela.get(), nome));
  }
  // isHidden is asked instead of isVisible because a frame on a tab page that is not current is
  // not visible even when it is open.
  bool aberto(const char* quadro) { return !achar<QWidget>(tela.get(), quadro)->isHidden(); }
  // Counts the rows marked EXCLUIDO too. A table name cannot be a bound parameter, so it is joined
  // into the text; pass literals only.
  int quantas(const QString& tabela) { return db().escalar("SELECT COUNT(*) FROM " + tabela).toInt(); }

  // A machine saved from New with this description; answers its key.
  qint64 novaMaquina(const QString& descricao) {
    pressionar(tela, "cmd_NovoRegistro");
    caixa("txt_DescricaoEquipaento")->setText(descricao);
    pressionar(tela, "cmd_SalvarEquipamento");
    // Drops the success message, so a test's first look at the prompts shows only what it caused
    // itself. A refused save would be dropped as well and has to be noticed through the key.
    prompts.limpar();
    return tela->maquinaAtual();
  }
  // A stoppage saved on the open machine; the frame stays open on it.
  qint64 novaParada(const QString& data) {
    pressionar(tela, "cmd_AdicionarHistorico");
    combo("cbo_TipoManutencao")->setEditText("Corretiva");
    caixa("txt_DataParada")->setText(data);
    pressionar(tela, "cmd_Salvar_Manutencao");
    prompts.limpar();
    // The key of the open stoppage is held by the materials part, as the parent its rows are saved
    // under; it is 0 while the stoppage is unsaved.
    return tela->historico().materiais().pai();
  }

  qint64 colaborador = 0, rolamento = 0, correia = 0;
  std::unique_ptr<Form_MaquinasEquipamentos> tela;
  // Points into the form, so it must not be used once tela has been reset.
  QTreeView* lista = nullptr;
};

// The key read after the first save ties the test together: the second save must change that row
// and leave the row count at 1.
TEST_P(Maquinas, SoComDescricaoGravaZerosENulosEASegundaGravacaoAtualizaAMesmaLinha) {
  pressionar(tela, "cmd_NovoRegistro");
  ASSERT_TRUE(tela->cadastro().editandoMaquina());
  EXPECT_TRUE(lista->isHidden());
  caixa("txt_DescricaoEquipaento")->setText("Torno CNC");
  pressionar(tela, "cmd_SalvarEquipamento");
  ASSERT_EQ(prompts.textos(), QStringList{"Salvo com Sucesso"});
  EXPECT_EQ(prompts.exibidos()[0].titulo, "SALVANDO");
  EXPECT_EQ(prompts.exibidos()[0].icone, Icone::Informacao);

  const qint64 id = tela->maquinaAtual();
  ASSERT_GT(id, 0);
  const auto l = db().primeira("SELECT * FROM MAQUINAS_EQUIPAMENTOS WHERE ID_MAQUINA_EQUIPAMENTO = ?", {id});
  ASSERT_TRUE(l);
  // These columns are stored as zero when their box is left empty. The null check comes first so
  // that a null cannot pass for a zero.
  for (const char* c : {"Vida_Util", "Periodicidade_Manutencao", "Preventiva_Periodo_Dia", "Altura", "Largura",
                        "Profundidade", "Peso"}) {
    EXPECT_FALSE(l->nulo(c)) << c;
    EXPECT_EQ(l->numero(c), 0.0) << c;
  }
  for (const char* c : {"Ativo_Revenda", "Status", "Ano_Fabricacao"}) EXPECT_TRUE(l->nulo(c)) << c;
  // Neither the company nor the user is typed into the form; the save has to add both itself.
  EXPECT_EQ(l->inteiro("ID_EMPRESA"), 7);
  EXPECT_EQ(l->texto("USUARIO_CADASTRO"), "ana");
  EXPECT_EQ(l->inteiro("EXCLUIDO"), 0);

  // The header stays open on the saved row, reloaded from it.
  EXPECT_TRUE(tela->cadastro().editandoMaquina());
  for (const char* c : {"txt_VidaUtil", "txt_PreventivaPecas", "txt_PreventivaDias", "txt_Altura", "txt_Largura",
                        "txt_Profundidade", "txt_Peso"}) {
    EXPECT_EQ(caixa(c)->text(), "0") << c;
  }
  // Year and status were stored as null, so after the reload they show empty, unlike the numeric
  // boxes above that show 0.
  EXPECT_EQ(caixa("txt_AnoFabricacao")->text(), "");
  EXPECT_EQ(combo("cbo_Status")->currentText(), "");

  caixa("txt_DescricaoEquipaento")->setText("Torno CNC Romi");
  // Brazilian notation: the dot groups thousands and the comma starts the decimals, so this is
  // 1234.5. After the save the box shows it without grouping, as 1234,5.
  caixa("txt_Peso")->setText("1.234,5");
  caixa("txt_AnoFabricacao")->setText("2019");
  combo("cbo_Status")->setEditText("Ativo");
  pressionar(tela, "cmd_SalvarEquipamento");
  // Still one row: the header kept the key of the first save, so this one was an update.
  EXPECT_EQ(quantas("MAQUINAS_EQUIPAMENTOS"), 1);
  const auto m = db().primeira("SELECT * FROM MAQUINAS_EQUIPAMENTOS WHERE ID_MAQUINA_EQUIPAMENTO = ?", {id});
  EXPECT_EQ(m->texto("Descricaco_Maq_Equip"), "Torno CNC Romi");
  EXPECT_EQ(m->numero("Peso"), 1234.5);
  EXPECT_EQ(m->inteiro("Ano_Fabricacao"), 2019);
  EXPECT_EQ(m->texto("Status"), "Ativo");
  EXPECT_EQ(caixa("txt_Peso")->text(), "1234,5");

  // Closing shows the list with the machine.
  pressionar(tela, "cmd_fechar_registro");
  EXPECT_FALSE(tela->cadastro().editandoMaquina());
  EXPECT_FALSE(lista->isHidden());
  EXPECT_EQ(ids(lista), QList<qint64>{id});
}

// Each case breaks one rule only, so the single message expected can be traced to one cause.
// Nothing may be written and the refused text must stay in its box for correction.
TEST_P(Maquinas, CabecalhoRecusadoNaoGravaEMantemOQuadro) {
  struct Caso {
    const char* nome;
    QString descricao;
    // Object name of the box that receives texto; the same name is used afterwards to check that
    // the text was kept.
    const char* caixa;
    QString texto;
    QString mensagem;
  };
  // The first case has a valid number, so only the missing description can refuse it. In "12.5"
  // the dot is a thousands separator followed by a single digit, which is no valid group, so the
  // weight is refused and not read as 12.5 or 125.
  const std::vector<Caso> casos = {
      {"sem descrição", "", "txt_VidaUtil", "10", "Adicione um nome para o Equipamento."},
      {"letras na vida útil", "Prensa", "txt_VidaUtil", "dez mil", ord::mensagemNumeroInvalido("Vida Útil  Horas")},
      {"ponto decimal no peso", "Prensa", "txt_Peso", "12.5", ord::mensagemNumeroInvalido("Peso")},
      {"ano com letras", "Prensa", "txt_AnoFabricacao", "19a5", ord::mensagemNumeroInvalido("Ano Fabricação")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    prompts.limpar();
    pressionar(tela, "cmd_NovoRegistro");
    caixa("txt_DescricaoEquipaento")->setText(c.descricao);
    caixa(c.caixa)->setText(c.texto);
    pressionar(tela, "cmd_SalvarEquipamento");
    // The whole list is compared, so a second message after the first would fail too.
    EXPECT_EQ(prompts.textos(), QStringList{c.mensagem});
    EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO.");
    // Zero holds for every case because no case in the table is ever saved.
    EXPECT_EQ(quantas("MAQUINAS_EQUIPAMENTOS"), 0);
    EXPECT_TRUE(tela->cadastro().editandoMaquina());
    EXPECT_EQ(caixa(c.caixa)->text(), c.texto);
    // A refusal leaves the frame open, so it is closed here to let the next case start from New.
    pressionar(tela, "cmd_fechar_registro");
  }
  // A description of blanks is a description.
  novaMaquina("   ");
  // novaMaquina clears the prompts, so the new row is the proof that blanks were accepted.
  EXPECT_EQ(quantas("MAQUINAS_EQUIPAMENTOS"), 1);
}

TEST_P(Maquinas, ListaAsVivasDeTodasAsEmpresasEExcluiASelecionada) {
  // Inserts straight into the table because the form offers no way to save for another company or
  // as already deleted.
  const auto maquina = [&](const QString& nome, qint64 empresa, int excluido) {
    return db().inserir("MAQUINAS_EQUIPAMENTOS", "ID_MAQUINA_EQUIPAMENTO",
                        {{"Descricaco_Maq_Equip", nome}, {"ID_EMPRESA", empresa}, {"EXCLUIDO", excluido}});
  };
  const qint64 torno = maquina("Torno", 7, 0);
  const qint64 fresa = maquina("Fresa", 3, 0);
  maquina("Serra antiga", 7, 1);
  // The key is chosen by hand, and company and deletion mark are left to the table's defaults; the
  // row must still be listed.
  db().executar("INSERT INTO MAQUINAS_EQUIPAMENTOS (ID_MAQUINA_EQUIPAMENTO, Descricaco_Maq_Equip, Vida_Util) "
                "VALUES (40000, 'Compressor', 8000)");
  // The rows were inserted behind the form's back, so the list has to be loaded again.
  tela->cadastro().CARREGA_LISTVIEW_MAQUINAS_EQUIPAMENTOS();
  // Sorted by description, not by key: Torno was inserted first and comes last. Fresa of company 3
  // is present, Serra antiga is not because of its mark.
  EXPECT_EQ(coluna(lista, 1), (QStringList{"Compressor", "Fresa", "Torno"}));
  EXPECT_EQ(textoCelula(lista, 0, 2), "8000");
  EXPECT_EQ(textoCelula(lista, 0, 6), "");

  // A key above 32767 opens as any other.
  selecionar(lista, 40000);
  duploClique(lista);
  ASSERT_TRUE(tela->cadastro().editandoMaquina());
  EXPECT_EQ(tela->maquinaAtual(), 40000);
  EXPECT_EQ(caixa("txt_DescricaoEquipaento")->text(), "Compressor");
  EXPECT_EQ(caixa("txt_VidaUtil")->text(), "8000");
  pressionar(tela, "cmd_fechar_registro");

  // The question names the selected row; No deletes nothing, Yes marks it.
  selecionar(lista, fresa);
  pressionar(tela, "cmd_Excluir");
  // The prompts were not cleared before, so this also proves that loading the list and opening a
  // row asked nothing.
  ASSERT_EQ(prompts.textos(),
            QStringList{"Item: Fresa\r\n\r\nAtenção!! Deseja realmente Excluir essa Máquina/Equipamento ?"});
  EXPECT_EQ(prompts.exibidos()[0].titulo, "EXCLUINDO");
  // No answer was queued for this question. It offers No as the default, and the three rows that
  // remain below show that it counted as a refusal.
  EXPECT_EQ(prompts.exibidos()[0].padrao, Resposta::Nao);
  EXPECT_EQ(coluna(lista, 1).size(), 3);
  selecionar(lista, fresa);
  // The answer has to be queued before the click, because the question is asked while the click is
  // being handled.
  prompts.responder(Resposta::Sim);
  pressionar(tela, "cmd_Excluir");
  EXPECT_EQ(coluna(lista, 1), (QStringList{"Compressor", "Torno"}));
  // Deleting only sets the mark; the row stays in the table.
  EXPECT_EQ(db().escalar("SELECT EXCLUIDO FROM MAQUINAS_EQUIPAMENTOS WHERE ID_MAQUINA_EQUIPAMENTO = ?", {fresa}).toInt(),
            1);
  // A row that was not selected keeps its 0, so the update reached just the chosen key.
  EXPECT_EQ(db().escalar("SELECT EXCLUIDO FROM MAQUINAS_EQUIPAMENTOS WHERE ID_MAQUINA_EQUIPAMENTO = ?", {torno}).toInt(),
            0);
}

// Follows the chain of parents: a stoppage or picture needs a saved machine, and a material needs
// a saved stoppage. At each level the child frame must stay closed until the parent has a key.
TEST_P(Maquinas, ParadaEImagemPedemOCabecalhoEMaterialPedeAParada) {
  pressionar(tela, "cmd_NovoRegistro");
  pressionar(tela, "cmd_AdicionarHistorico");
  aba("tab_Imagens");
  pressionar(tela, "cmd_AdicionarImagem");
  // One message for each of the two buttons, with the same text.
  EXPECT_EQ(prompts.textos(), (QStringList{kSemMaquina, kSemMaquina}));
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO.");
  EXPECT_EQ(prompts.exibidos()[0].icone, Icone::Critico);
  EXPECT_FALSE(aberto("frm_AdicionandoHistorico"));
  EXPECT_FALSE(aberto("frame_PadroesVisuais"));

  caixa("txt_DescricaoEquipaento")->setText("Prensa");
  pressionar(tela, "cmd_SalvarEquipamento");
  // Removes the success message of the header, so the check below sees the materials message
  // alone.
  prompts.limpar();
  aba("tab_Historico");
  pressionar(tela, "cmd_AdicionarHistorico");
  // The stoppage frame is open but unsaved from here on, which is the state the materials button
  // has to refuse.
  ASSERT_TRUE(aberto("frm_AdicionandoHistorico"));
  pressionar(tela, "cmd_AdicionarMateriais");
  EXPECT_EQ(prompts.textos(), QStringList{"Manutenção não Encontrada. Salve primeiramente o Cabeçalho"});
  EXPECT_FALSE(aberto("Frame_AdicinandoProdutos"));
}

// Six refused cases come first and two saved ones last. The saved ones are dated 5 and then 1
// March, so the final list, newest date first, cannot be mistaken for newest key first.
TEST_P(Maquinas, GravacaoDaParada) {
  const qint64 maquina = novaMaquina("Injetora");
  struct Caso {
    const char* nome;
    QString tipo, parada, retorno, horas;
    QString mensagem;  // empty: saved
    // A null variant means the hours column must be null. It is looked at only for cases that are
    // saved.
    QVariant horasGravadas{};
  };
  const QString dataInvalida = "Adicione uma Data Válida de Parada.";
  // 31/02/2024 has the right shape but is no calendar day, and blanks count as no date. A release
  // date may be empty, but not unreadable. The last case also shows that a type outside the
  // combo's list is kept as typed.
  const std::vector<Caso> casos = {
      {"sem tipo", "", "05/03/2024", "", "", "Adicione um Tipo de Manutenção."},
      {"31 de fevereiro", "Corretiva", "31/02/2024", "", "", dataInvalida},
      {"sem data", "Corretiva", "", "", "", dataInvalida},
      {"data em branco", "Corretiva", "   ", "", "", dataInvalida},
      {"liberação que não é data", "Corretiva", "05/03/2024", "amanhã", "",
       "A data digitada em \"Dt.Liberação\" não é uma data válida."},
      {"horas com letras", "Corretiva", "05/03/2024", "", "duas", ord::mensagemNumeroInvalido("Hrs. Paradas")},
      {"horas vazias ficam nulas", "Preventiva", "05/03/2024", "07/03/2024", "", "", QVariant()},
      {"horas no formato brasileiro", "Ajuste fora da lista", "01/03/2024", "", "1.234,5", "", 1234.5},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    prompts.limpar();
    // Taken again for each case because saved rows add up: it is 0 for the refused cases and the
    // first saved one, and 1 for the last.
    const int antes = quantas("MAQUINAS_EQUIPAMENTOS_MANUTENCAO");
    pressionar(tela, "cmd_AdicionarHistorico");
    combo("cbo_TipoManutencao")->setEditText(c.tipo);
    caixa("txt_DataParada")->setText(c.parada);
    caixa("txt_DataRetorno")->setText(c.retorno);
    caixa("txt_HorasTotaisParada")->setText(c.horas);
    pressionar(tela, "cmd_Salvar_Manutencao");
    // Stops here when there was no prompt at all, since index 0 is read below.
    ASSERT_FALSE(prompts.textos().isEmpty());
    // The frame stays open after a refusal and after a success alike.
    ASSERT_TRUE(aberto("frm_AdicionandoHistorico"));
    if (!c.mensagem.isEmpty()) {
      EXPECT_EQ(prompts.textos(), QStringList{c.mensagem});
      EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO.");
      EXPECT_EQ(quantas("MAQUINAS_EQUIPAMENTOS_MANUTENCAO"), antes);
      // The typed date is still in its box, even when it is the value that was refused.
      EXPECT_EQ(caixa("txt_DataParada")->text(), c.parada);
    } else {
      EXPECT_EQ(prompts.textos(), QStringList{"Salvo com Sucesso"});
      EXPECT_EQ(quantas("MAQUINAS_EQUIPAMENTOS_MANUTENCAO"), antes + 1);
      const auto l = db().primeira(
          "SELECT * FROM MAQUINAS_EQUIPAMENTOS_MANUTENCAO WHERE ID_MAQUINA_EQUIPAMENTO_MANUTENCAO = ?",
          {tela->historico().materiais().pai()});
      ASSERT_TRUE(l);
      EXPECT_EQ(l->inteiro("ID_MAQUINA_EQUIPAMENTO"), maquina);
      EXPECT_EQ(l->texto("Tipo_Manutencao"), c.tipo);
      EXPECT_EQ(l->data("Data_Parada"), ord::lerDataBr(c.parada));
      // The expected side goes through the same parser, so an empty release date is compared as
      // the parser's result for empty text.
      EXPECT_EQ(l->data("Data_Liberacao"), ord::lerDataBr(c.retorno));
      // Compares the two null states, so an unexpected null fails as well as a missing one; the
      // number is compared only when there is one.
      EXPECT_EQ(l->nulo("Horas_Paradas"), c.horasGravadas.isNull());
      if (!c.horasGravadas.isNull()) {
        EXPECT_EQ(l->numero("Horas_Paradas"), c.horasGravadas.toDouble());
      }
      // Open on the saved row: a second save updates it.
      EXPECT_EQ(caixa("txt_DataParada")->text(), c.parada);
      pressionar(tela, "cmd_Salvar_Manutencao");
      EXPECT_EQ(quantas("MAQUINAS_EQUIPAMENTOS_MANUTENCAO"), antes + 1);
    }
    // Closes the frame, so the next case opens a new stoppage and does not update this one.
    pressionar(tela, "cmd_Voltar_Manutencao");
  }
  // Newest stop date first.
  EXPECT_EQ(coluna(achar<QTreeView>(tela.get(), "LstV_Historico"), 1), (QStringList{"05/03/2024", "01/03/2024"}));
}

// The stoppage keeps pointing to an employee who was deleted later: the combo can no longer show
// the name, but saving again must not wipe the stored key.
TEST_P(Maquinas, ColaboradorEscolhidoEExcluidoDepoisGuardaAChave) {
  novaMaquina("Injetora");
  pressionar(tela, "cmd_AdicionarHistorico");
  combo("cbo_TipoManutencao")->setEditText("Corretiva");
  caixa("txt_DataParada")->setText("05/03/2024");
  escolherChave(combo("cbo_Colaborador"), colaborador);
  pressionar(tela, "cmd_Salvar_Manutencao");
  const qint64 parada = tela->historico().materiais().pai();
  // Queries on each call, so it can be compared both before and after the second save.
  const auto colaboradorGravado = [&] {
    return db()
        .escalar("SELECT ID_ENTIDADE_COLABORADOR FROM MAQUINAS_EQUIPAMENTOS_MANUTENCAO "
                 "WHERE ID_MAQUINA_EQUIPAMENTO_MANUTENCAO = ?",
                 {parada})
        .toLongLong();
  };
  EXPECT_EQ(colaboradorGravado(), colaborador);
  EXPECT_EQ(combo("cbo_Colaborador")->currentText(), "Bruno d'Ávila");

  db().executar("UPDATE ENTIDADE SET EXCLUIDO = 1 WHERE ID_ENTIDADE = ?", {colaborador});
  // The frame is closed and the stoppage opened again from the list, so the combo is filled anew
  // after the employee was marked deleted.
  pressionar(tela, "cmd_Voltar_Manutencao");
  selecionar(achar<QTreeView>(tela.get(), "LstV_Historico"), parada);
  duploClique(achar<QTreeView>(tela.get(), "LstV_Historico"));
  // Empty on screen although the row still holds a key; the next save must tell this apart from a
  // user clearing the field.
  EXPECT_EQ(combo("cbo_Colaborador")->currentText(), "");
  pressionar(tela, "cmd_Salvar_Manutencao");
  EXPECT_EQ(colaboradorGravado(), colaborador);
}

// Saves one material with a picked product and three without, then checks the list order, the
// stored row of the first and the zeros of an empty one.
TEST_P(Maquinas, MateriaisComPrecoDaUltimaCompraEOrdemPorDataDeUso) {
  const qint64 maquina = novaMaquina("Injetora");
  const qint64 parada = novaParada("05/03/2024");
  auto* materiais = achar<QTreeView>(tela.get(), "LstV_Materiais");
  auto* produto = combo("cbo_Produto");

  // The bearing proposes its last purchase price; the belt, never bought, none.
  pressionar(tela, "cmd_AdicionarMateriais");
  ASSERT_TRUE(aberto("Frame_AdicinandoProdutos"));
  // Typing and picking are separate steps, and it is the pick that proposes a price.
  teste::digitar(produto, "Correia A-32");
  escolher(produto, "Correia A-32");
  EXPECT_EQ(caixa("txt_Valor")->text(), "");
  // Typed so that the next pick has something to replace: the proposed price must overwrite it.
  caixa("txt_Valor")->setText("9,99");
  teste::digitar(produto, "Rolamento 6204");
  escolher(produto, "Rolamento 6204");
  // The price of 20 February, 1234.5, and not the 999.9 of 10 January.
  EXPECT_EQ(caixa("txt_Valor")->text(), "1.234,50");
  // A name typed without picking keeps the picked product.
  produto->setEditText("Correia A-3");
  caixa("txt_Data_Uso_Item")->setText("04/03/2024");
  // Read as 1234.5, in the same notation as the prices.
  caixa("txt_Qtde_Item")->setText("1.234,5");
  pressionar(tela, "cmd_Salvar_Itens");
  // Unlike the header and the stoppage, a material is saved without a message, and its frame
  // closes.
  EXPECT_TRUE(prompts.textos().isEmpty());
  EXPECT_FALSE(aberto("Frame_AdicinandoProdutos"));

  struct Caso {
    const char* nome;
    QString data, qtde, valor;
    QString mensagem;  // empty: saved
  };
  // No case picks a product. An unreadable date of use is accepted and stored as null, while an
  // unreadable quantity or value is refused. The bearing's row already exists, so the three saved
  // cases bring the table to four rows.
  const std::vector<Caso> casos = {
      {"data de uso que não é data fica nula", "semana passada", "", "", ""},
      {"sem nada grava zeros e item 0", "", "", "", ""},
      {"datado mais tarde", "05/03/2024", "2", "10", ""},
      {"quantidade com letras", "05/03/2024", "dois", "", ord::mensagemNumeroInvalido("Qtde")},
      {"valor com letras", "05/03/2024", "", "dez", ord::mensagemNumeroInvalido("Valor")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    prompts.limpar();
    const int antes = quantas("MAQUINAS_EQUIPAMENTOS_MANUTENCAO_ITENS");
    // The frame has to come up without the bearing chosen before, or the row checked at the end
    // would not have item 0.
    pressionar(tela, "cmd_AdicionarMateriais");
    caixa("txt_Data_Uso_Item")->setText(c.data);
    caixa("txt_Qtde_Item")->setText(c.qtde);
    caixa("txt_Valor")->setText(c.valor);
    pressionar(tela, "cmd_Salvar_Itens");
    if (c.mensagem.isEmpty()) {
      EXPECT_TRUE(prompts.textos().isEmpty());
      EXPECT_EQ(quantas("MAQUINAS_EQUIPAMENTOS_MANUTENCAO_ITENS"), antes + 1);
    } else {
      EXPECT_EQ(prompts.textos(), QStringList{c.mensagem});
      EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO.");
      EXPECT_EQ(quantas("MAQUINAS_EQUIPAMENTOS_MANUTENCAO_ITENS"), antes);
      EXPECT_TRUE(aberto("Frame_AdicinandoProdutos"));
      // Only a refusal leaves the frame open; a save has closed it already.
      pressionar(tela, "cmd_Fechar_Add_Itens");
    }
  }

  // Newest date of use first, undated last (newest key first among them).
  const QList<qint64> listados = ids(materiais);
  // A fatal check, because positions up to 3 are read below.
  ASSERT_EQ(listados.size(), 4);
  // Position 0 is the third case, 1 the bearing of 4 March, 2 the case with no entries and 3 the
  // one dated "semana passada", which was saved before it.
  EXPECT_EQ(coluna(materiais, 2), (QStringList{"05/03/2024", "04/03/2024", "", ""}));
  EXPECT_GT(listados[2], listados[3]);
  EXPECT_EQ(coluna(materiais, 1)[1], "Rolamento 6204");
  // The stored 1234.5 is listed as currency, with grouping and two decimals.
  EXPECT_EQ(coluna(materiais, 4)[1], "R$ 1.234,50");

  const auto l = db().primeira("SELECT * FROM MAQUINAS_EQUIPAMENTOS_MANUTENCAO_ITENS "
                               "WHERE ID_MAQUINA_EQUIPAMENTO_MANUTENCAO_ITEM = ?",
                               {listados[1]});
  // The bearing's key, although the combo's text read "Correia A-3" when the row was saved.
  EXPECT_EQ(l->inteiro("ID_ITEM"), rolamento);
  EXPECT_EQ(l->inteiro("ID_MAQUINA_EQUIPAMENTO"), maquina);
  EXPECT_EQ(l->inteiro("ID_MAQUINA_EQUIPAMENTO_MANUTENCAO"), parada);
  EXPECT_EQ(l->numero("Quantidade"), 1234.5);
  EXPECT_EQ(l->numero("Valor"), 1234.5);
  const auto vazio = db().primeira("SELECT * FROM MAQUINAS_EQUIPAMENTOS_MANUTENCAO_ITENS "
                                   "WHERE ID_MAQUINA_EQUIPAMENTO_MANUTENCAO_ITEM = ?",
                                   {listados[3]});
  // This is the "semana passada" row: its text was not kept anywhere, only a null date.
  EXPECT_TRUE(vazio->nulo("Data_Uso"));
  EXPECT_EQ(vazio->inteiro("ID_ITEM"), 0);
  EXPECT_EQ(vazio->numero("Quantidade"), 0.0);
  EXPECT_EQ(vazio->numero("Valor"), 0.0);

  // Editing a material keeps its value unless a product is picked again.
  selecionar(materiais, listados[1]);
  duploClique(materiais);
  // The name comes from the stored product key, so the text typed over it before the save has not
  // survived.
  EXPECT_EQ(produto->currentText(), "Rolamento 6204");
  EXPECT_EQ(caixa("txt_Valor")->text(), "1.234,50");
}

class ImagensMaquina : public Maquinas {
 protected:
  // A picture saved from the frame with this path.
  void salvarImagem(const QString& descricao, const QString& caminho) {
    // Prompts are left alone on purpose of the callers: they check whether this save raised a
    // message.
    pressionar(tela, "cmd_AdicionarImagem");
    caixa("txt_DescriPadraoVisual")->setText(descricao);
    caixa("txt_CaminhoPadroVisual")->setText(caminho);
    pressionar(tela, "cmd_SalvarPadraoVisual");
  }
  // Removed with its files when the fixture is destroyed.
  QTemporaryDir pasta;
};

TEST_P(ImagensMaquina, MostraAClicadaELidaACadaCliqueSemCaminhoReescrito) {
  novaMaquina("Injetora");
  aba("tab_Imagens");
  const QString png = pasta.filePath("frente.png");
  // The unusual size identifies the picture later, when the shown pixmap must measure 40 by 30.
  QImage img(40, 30, QImage::Format_RGB32);
  img.fill(Qt::red);
  ASSERT_TRUE(img.save(png));
  auto* imagens = achar<QTreeView>(tela.get(), "lstv_PadroesVisuais");
  auto* quadro = achar<QLabel>(tela.get(), "Imagem_Maquina");

  // A click on the empty list.
  clicarForaDasLinhas(imagens);
  EXPECT_EQ(prompts.textos(), QStringList{"Nada Para selecionar."});
  prompts.limpar();

  // Without a path nothing is written; a typed path is saved as typed.
  salvarImagem("Frente", "");
  EXPECT_EQ(prompts.textos(), QStringList{"Adicione um caminho para a imagem."});
  // The refusal left the frame open, so it is closed before the next picture is added.
  pressionar(tela, "cmd_fecharPadraoVisual");
  prompts.limpar();
  salvarImagem("Frente", png);
  // The path is not checked when saving; this file does not exist and the row is written all the
  // same.
  salvarImagem("Traseira", "/nao/existe/traseira.jpg");
  EXPECT_TRUE(prompts.textos().isEmpty());
  // Two pictures of one day: the newest first.
  EXPECT_EQ(coluna(imagens, 1), (QStringList{"Traseira", "Frente"}));
  EXPECT_EQ(coluna(imagens, 2)[0], "/nao/existe/traseira.jpg");

  // Position 1, since the newer Traseira is listed first.
  const qint64 frente = ids(imagens)[1];
  clicarLinha(imagens, frente);
  EXPECT_TRUE(prompts.textos().isEmpty());
  EXPECT_EQ(quadro->pixmap().size(), QSize(40, 30));

  // Moved away after it was registered: nothing to show.
  ASSERT_TRUE(QFile::rename(png, pasta.filePath("movida.png")));
  clicarLinha(imagens, frente);
  EXPECT_EQ(prompts.textos(), QStringList{"Nada Para selecionar."});
  // The picture shown before must also be removed, or it would seem to belong to the failed click.
  EXPECT_TRUE(quadro->pixmap().isNull());
  // A file that is no picture is nothing to show either.
  QFile falsa(pasta.filePath("falsa.png"));
  ASSERT_TRUE(falsa.open(QIODevice::WriteOnly));
  falsa.write("texto");
  // Closing flushes the text to disk before the form tries to read it.
  falsa.close();
  db().executar("UPDATE MAQUINAS_EQUIPAMENTOS_IMAGENS SET Caminho_Imagem = ? WHERE ID_MAQUINA_EQUIPAMENTO_IMAGEM = ?",
                {falsa.fileName(), frente});
  prompts.limpar();
  clicarLinha(imagens, frente);
  EXPECT_EQ(prompts.textos(), QStringList{"Nada Para selecionar."});

  // A double-click opens the row in the frame; its save updates it.
  selecionar(imagens, frente);
  duploClique(imagens);
  ASSERT_TRUE(aberto("frame_PadroesVisuais"));
  EXPECT_EQ(caixa("txt_DescriPadraoVisual")->text(), "Frente");
  // The list is locked while the frame is open, so no other row can be chosen in the middle of an
  // edit.
  EXPECT_FALSE(imagens->isEnabled());
  caixa("txt_DescriPadraoVisual")->setText("Frente nova");
  pressionar(tela, "cmd_SalvarPadraoVisual");
  // The two rows saved before; the edit added none.
  EXPECT_EQ(quantas("MAQUINAS_EQUIPAMENTOS_IMAGENS"), 2);
  EXPECT_EQ(coluna(imagens, 1)[1], "Frente nova");
}

// Keeps the filter the open dialog was given.
class PromptComFiltro : public teste::PromptRoteiro {
 public:
  std::optional<QString> abrirArquivo(const ord::PedidoArquivo& p) override {
    // Records the request and leaves the answer to the scripted base class.
    filtro = p.filtro;
    return PromptRoteiro::abrirArquivo(p);
  }
  // Holds the filter of the latest request only; the next one overwrites it.
  QString filtro;
};

TEST_P(ImagensMaquina, OCaminhoVemDoDialogoECancelarEsvazia) {
  novaMaquina("Injetora");
  aba("tab_Imagens");
  // Nothing passes this object to the form, yet the request made below is recorded in it: while it
  // lives, it answers in place of the fixture's prompts.
  PromptComFiltro dialogo;
  pressionar(tela, "cmd_AdicionarImagem");
  auto* caminho = caixa("txt_CaminhoPadroVisual");
  // Queued before the click that opens the dialog. The upper-case extension must come back
  // unchanged.
  dialogo.responderTexto(QStringLiteral("/fotos/Frente.JPG"));
  pressionar(tela, "cmd_AdicionarCaminho");
  EXPECT_EQ(caminho->text(), "/fotos/Frente.JPG");
  // A fatal check, because entry 0 is read next.
  ASSERT_EQ(dialogo.exibidos().size(), 1u);
  EXPECT_EQ(dialogo.exibidos()[0].tipo, teste::Exibido::Tipo::AbrirArquivo);
  // Four kinds, the first preselected, each in either case (file names tell case apart here).
  EXPECT_EQ(ord::filtroQt(dialogo.filtro),
            "JPG (*.jpg *.JPG);;JPEG (*.jpeg *.JPEG);;PNG (*.png *.PNG);;Bitmap (*.bmp *.BMP)");
  // Cancelled: the path typed before is emptied.
  caminho->setText("/digitado/a/mao.png");
  // An empty optional stands for a cancelled dialog.
  dialogo.responderTexto(std::nullopt);
  pressionar(tela, "cmd_AdicionarCaminho");
  EXPECT_EQ(caminho->text(), "");
}

// A TEST_P suite runs only when it is instantiated, and a derived fixture does not inherit that
// from its base, so both are named here.
ORDANIX_NOS_DOIS_MOTORES(Maquinas);
ORDANIX_NOS_DOIS_MOTORES(ImagensMaquina);

}  // namespace

}  // namespace test_maquinas
