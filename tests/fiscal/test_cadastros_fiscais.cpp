// The fiscal registers: the common register script with their own
// parameters, then what each does of its own.
#include <QApplication>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <utility>

#include "fiscal/form_cfop.h"
#include "fiscal/form_excecao_ncm.h"
#include "fiscal/form_naturezaoperacao.h"
#include "fiscal/form_ncm.h"
#include "fiscal/form_termofiscal.h"
#include "fiscal/telas_fiscal.h"
#include "platform/telas.h"
#include "registers/form_unidademedida.h"
#include "support/ganchos_sobre.h"
#include "support/roteiro_cadastro.h"

namespace test_cadastros_fiscais {

namespace {

using ord::Resposta;
using teste::Exclusao;

// The helpers all act on tela, the screen opened last, so a test has to open a screen before it
// asks for a box, a combo or the list.
class CadastrosFiscais : public teste::CadastroComRoteiro {
 protected:
  void SetUp() override {
    CadastroComRoteiro::SetUp();
    if (IsSkipped()) return;
    // Without the codes that come with the database, each test sees only its own.
    db().executar("DELETE FROM CFOP");
    db().executar("DELETE FROM NCM");
  }
  // tela owns the screen and destroys the previous one on reset. The returned pointer only gives
  // access to the concrete type and is valid until the next screen is opened.
  template <class T>
  T* abrir() {
    auto* t = new T;
    tela.reset(t);
    t->formLoad();
    t->show();
    return t;
  }
  QLineEdit* caixa(const char* nome) { return achar(tela.get(), nome); }
  QComboBox* combo(const char* nome) { return achar<QComboBox>(tela.get(), nome); }
  QTreeView* lista() { return tela->lista(); }
  // Finds the row by key in the list as loaded. Rows a test inserts directly must be there first,
  // either because they were inserted before the screen opened or because the list was reloaded.
  void abrirLinha(qint64 id) {
    selecionar(lista(), id);
    duploClique(lista());
  }
  // The first entry of the box that begins with the text.
  static QString entrada(QComboBox* cbo, const QString& inicio) {
    for (int i = 0; i < cbo->count(); ++i) {
      if (cbo->itemText(i).startsWith(inicio)) return cbo->itemText(i);
    }
    // The fatal ASSERT macros cannot be used in a function that returns a value, so this records
    // the failure and the test goes on with an empty text.
    ADD_FAILURE() << "no entry " << inicio.toStdString();
    return {};
  }
  // Serves for keys, counts and 0/1 flags alike, since each is a single integer.
  qint64 id(const char* sql, const QVariantList& p = {}) {
    return db().escalar(QString::fromUtf8(sql), p).toLongLong();
  }
  qint64 ncm(const char* codigo) {
    return db().inserir("NCM", "ID_NCM", {{"NCM", QString::fromLatin1(codigo)}, {"DESCRI_NCM", "teste"}});
  }
  qint64 estado(const char* uf) { return id("SELECT ID_ESTADO FROM ESTADOS WHERE UF = ?", {QString::fromLatin1(uf)}); }
};

// ---------------------------------------------------------------- the common script

TEST_P(CadastrosFiscais, CadaCadastroSegueORoteiroComum) {
  // Rates are typed with a decimal comma and expected as numbers: "18,5" is stored as 18.5. The
  // edited box then shows what emptying does, which differs by kind: a rate becomes 0.0, while the
  // description of a fiscal term becomes NULL. NCM names no required box, because that screen
  // accepts a row without a code.
  const std::vector<teste::RoteiroCadastro> cadastros = {
      {
          .nome = "CFOP",
          .titulo = QStringLiteral("  C F O P "),
          .criar = teste::fabrica<Form_CFOP>(),
          .tabela = "CFOP",
          .chave = "ID_CFOP",
          .lista = "lstv_CFOP",
          .adicionar = "cmd_AddCFOP",
          .salvar = "cmd_SalvarCFOP",
          .fechar = "cmd_fechar_registro",
          .excluir = "cmd_Excluir_Entidade",
          .preencher = {{"txt_CFOP", "5.102"},
                        {"txt_DescricaoCFOP", "Venda de mercadoria"},
                        {"chk_gera_receita", "1"},
                        {"txt_Aliq_ICMS", "18,5"}},
          .obrigatorio = "txt_CFOP",
          .mensagensObrigatorio = {{"CFOP Nulo ou Vazio", "ERRO"}},
          .coluna = "Aliq_ICMS",
          .gravado = 18.5,
          // An emptied rate no longer imposes the old one.
          .caixaEditada = "txt_Aliq_ICMS",
          .textoEditado = "",
          .colunaEditada = "Aliq_ICMS",
          .editado = 0.0,
          .pergunta = {"Deseja realmente Excluir esse CFOP?", "EXCLUINDO"},
          .exclusao = Exclusao::Logica,
      },
      {
          .nome = "NCM",
          .titulo = QStringLiteral("  NCM"),
          .criar = teste::fabrica<Form_NCM>(),
          .tabela = "NCM",
          .chave = "ID_NCM",
          .lista = "lstv_NCM",
          .adicionar = "cmd_AddNCM",
          .salvar = "cmd_Salvar_NCM",
          .fechar = "cmd_FECHAR_NCM",
          .excluir = "cmd_EXCLUIR",
          .preencher = {{"txt_NCM", "84719012"},
                        {"txt_DescricaoNCM", QStringLiteral("Leitores de código de barras")},
                        {"txt_Alias_NCM", "LEITOR"},
                        {"txt_TEC", "7,5"},
                        {"txt_NCM_IPI", "15"}},
          .coluna = "ALIQUOTA_TEC",
          .gravado = 7.5,
          .caixaEditada = "txt_NCM_IPI",
          .textoEditado = "",
          .colunaEditada = "ALIQUOTA_IPI",
          .editado = 0.0,
          .pergunta = {"Deseja realmente Excluir esse NCM?", "EXCLUINDO"},
          .exclusao = Exclusao::Logica,
      },
      {
          .nome = "TermoFiscal",
          .titulo = QStringLiteral("  Termos e Observações de Orçamentos e Nota Fiscal"),
          .criar = teste::fabrica<Form_TermoFiscal>(),
          .tabela = "TERMOS_FISCAIS",
          .chave = "ID_TERMO_FISCAL",
          .lista = "lstv_TermoFiscal",
          .adicionar = "cmd_AddTermoFiscal",
          .salvar = "cmd_SalvarTermoFiscal",
          .fechar = "cmd_fechar_registro",
          .excluir = "cmd_ExcluirTermoFiscal",
          .preencher = {{"txt_nome_termofiscal", "Garantia"},
                        {"txt_DescricaoTermoFiscal", QStringLiteral("90 dias.\nNão cobre mau uso.")}},
          .obrigatorio = "txt_nome_termofiscal",
          .mensagensObrigatorio = {{"Adicione um nome para o Termo Fiscal.", "ERRO."}},
          .coluna = "DESCRICAO",
          .gravado = QStringLiteral("90 dias.\nNão cobre mau uso."),
          .caixaEditada = "txt_DescricaoTermoFiscal",
          .textoEditado = "",
          .colunaEditada = "DESCRICAO",
          .editado = QVariant(),
          .pergunta = {"Deseja realmente Excluir essa Termo Fiscal?", "EXCLUINDO"},
          .exclusao = Exclusao::Logica,
      },
      {
          .nome = "NaturezaOperacao",
          .titulo = QStringLiteral("Naturezas de Operação"),
          .criar = teste::fabrica<Form_NaturezaOperacao>(),
          .tabela = "NATUREZA_OPERACAO",
          .chave = "ID_NATUREZA",
          .lista = "lstv_NaturezaOperacao",
          .adicionar = "cmd_Add_Motivo_Refugo",
          .salvar = "cmd_Salvar",
          .fechar = "cmd_fechar_registro",
          .excluir = "cmd_EXCLUIR",
          .preencher = {{"txt_NaturezaOperacao", QStringLiteral("Venda de produção")}},
          .obrigatorio = "txt_NaturezaOperacao",
          .mensagensObrigatorio = {{QStringLiteral("Adicione um Nome Válido para a Natureza da Operação"), "ERRO."}},
          .coluna = "NATUREZA_OPERACAO",
          .gravado = QStringLiteral("Venda de produção"),
          .caixaEditada = "txt_NaturezaOperacao",
          .textoEditado = QStringLiteral("Remessa p/ conserto d'água"),
          .colunaEditada = "NATUREZA_OPERACAO",
          .editado = QStringLiteral("Remessa p/ conserto d'água"),
          .pergunta = {QStringLiteral("Natureza da Operação: Remessa p/ conserto d'água\n\n"
                                      "Atenção!! Deseja realmente Excluir essa Natureza da Operação ?"),
                       "EXCLUINDO"},
          .exclusao = Exclusao::Logica,
      },
  };
  // All four registers run in one test on the same database, so the trace is what tells which of
  // them failed.
  for (const teste::RoteiroCadastro& c : cadastros) {
    SCOPED_TRACE(c.nome);
    percorrer(c);
  }
}

TEST_P(CadastrosFiscais, MenuAbreCadaTelaPeloNome) {
  // The screens are opened by name below, so their names have to be registered first.
  ord::registrarTelasFiscal();
  for (const char* nome : {"Form_CFOP", "Form_NCM", "Form_TermoFiscal", "Form_NaturezaOperacao", "Form_Excecao_NCM"}) {
    QWidget* w = ord::Telas::abrir(nome);
    ASSERT_TRUE(w) << nome;
    // The name comes from the Qt meta-object, so it also shows that the class declares Q_OBJECT;
    // without that macro the name of a base class would be reported.
    EXPECT_STREQ(w->metaObject()->className(), nome);
    w->close();
  }
  // No event loop is running in the test, so deletions deferred by close() are carried out here,
  // before the prompts are checked.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(prompts.exibidos().empty()) << prompts.textos().join(" | ").toStdString();
  ord::Telas::esquecerInstancias();
}

// ---------------------------------------------------------------- CFOP

TEST_P(CadastrosFiscais, CfopGuardaAReferenciaQueACaixaMostra) {
  auto* t = abrir<Form_CFOP>();
  // The fixture emptied CFOP and this row is added after the screen has loaded, so the counterpart
  // box can offer it only once its entries are loaded again.
  const qint64 contra =
      db().inserir("CFOP", "ID_CFOP", {{"CFOP", "1.202"}, {"Descricao", QStringLiteral("Devolução de venda")}});
  // "Todos CFOP" is never shown; ticked, it offers the CFOP added meanwhile.
  achar<QCheckBox>(tela.get(), "chk_load_todos")->setChecked(true);
  t->chk_load_todos_Click();  // no mouse reaches a box never shown: its handler is called

  pressionar(t, "cmd_AddCFOP");
  caixa("txt_CFOP")->setText("5.102");
  // Only the prefix is fixed here; the full text is read from the combo, and its key is looked up
  // by that same text after the save.
  const QString origem = entrada(combo("cbo_ORIGEM"), "2 - ");
  escolher(combo("cbo_ORIGEM"), origem);
  // Typed, not picked: the row whose text it is.
  const QString cstIcms = entrada(combo("cbo_CSTICMS"), "00 - ");
  combo("cbo_CSTICMS")->setEditText(cstIcms);
  escolher(combo("cbo_CFOP_Contrapartida"), "1.202");
  EXPECT_EQ(caixa("txt_descrCFOP_Contrapartida")->text(), QStringLiteral("Devolução de venda"));

  // A text that names no row refuses the save and shows its tab.
  auto* abas = achar<QTabWidget>(tela.get(), "SSTab1");
  combo("cbo_CSTIPI")->setEditText("99 - inexistente");
  pressionar(t, "cmd_SalvarCFOP");
  EXPECT_EQ(textos(), QStringList{QStringLiteral("CST IPI \"99 - inexistente\" não encontrado. "
                                                 "Escolha uma das opções da lista.")});
  EXPECT_EQ(abas->currentWidget()->objectName(), "tab_CST_IPI");
  // The single row is the counterpart inserted at the start; the refused CFOP left nothing behind.
  EXPECT_EQ(id("SELECT COUNT(*) FROM CFOP"), 1);
  prompts.limpar();

  // An empty box means no reference, unlike a text that matches no row, so the same save now
  // passes and ID_CST_IPI reads 0.
  combo("cbo_CSTIPI")->setEditText("");
  pressionar(t, "cmd_SalvarCFOP");
  EXPECT_EQ(textos(), QStringList());
  const ord::Linha l = *db().primeira("SELECT * FROM CFOP WHERE CFOP = '5.102'");
  EXPECT_EQ(l.inteiro("ID_ORIGEM"), id("SELECT ID_ORIGEM FROM ORIGEM WHERE ORIGEM = ?", {origem}));
  EXPECT_EQ(l.inteiro("ID_CST_ICMS"), id("SELECT ID_CST_ICMS FROM CST_ICMS WHERE CST_ICMS = ?", {cstIcms}));
  EXPECT_EQ(l.inteiro("ID_CST_IPI"), 0);
  EXPECT_EQ(l.inteiro("ID_CELI"), 0);
  EXPECT_EQ(l.inteiro("ID_CFOP_CONTRAPARTIDA"), contra);
  EXPECT_EQ(l.inteiro("ST"), 0);
  EXPECT_EQ(l.numero("Aliq_Reducao_BC_ICMS"), 0.0);

  // The list shows the codes of the references.
  t->CARREGA_LISTVIEW_CFOP();
  selecionar(lista(), l.inteiro("ID_CFOP"));
  // Columns are read by position: 3 is ST in words, 4 the origin, 5 and 6 the ICMS and IPI codes,
  // 9 the counterpart. For the references only the code before the dash appears, so the entry
  // beginning "2 - " shows as "2", and a missing reference shows as an empty cell.
  const ord::LinhaLista item(*lista()->model(), linhaAtual(lista()));
  EXPECT_EQ(item.texto(3), QStringLiteral("NÃO"));
  EXPECT_EQ(item.texto(4), "2");
  EXPECT_EQ(item.texto(5), "00");
  EXPECT_EQ(item.texto(6), "");
  EXPECT_EQ(item.texto(9), "1.202");
}

TEST_P(CadastrosFiscais, CfopAbreCadaLinhaComOsSeusValores) {
  auto* t = abrir<Form_CFOP>();
  // Takes a key that exists in the table, whatever numbers the database gave its rows.
  const qint64 origem = id("SELECT MAX(ID_ORIGEM) FROM ORIGEM");
  const qint64 a = db().inserir("CFOP", "ID_CFOP", {{"CFOP", "5.101"}, {"ID_ORIGEM", origem}, {"Aliq_IPI", 5.0}});
  // The row is its own counterpart. It needs its key for that, so the reference is set in a second
  // statement.
  db().executar("UPDATE CFOP SET ID_CFOP_CONTRAPARTIDA = ? WHERE ID_CFOP = ?", {a, a});
  // This row has neither references nor an IPI rate. It is opened right after a, so anything left
  // in the boxes from a would show in the checks that expect them empty.
  const qint64 b = db().inserir("CFOP", "ID_CFOP",
                                {{"CFOP", "5.405"}, {"ST", 1}, {"ID_ORIGEM", QVariant()}, {"Aliq_IPI", QVariant()}});
  // The rows were inserted behind the screen's back, so the list has to be read again before they
  // can be selected.
  t->CARREGA_LISTVIEW_CFOP();

  abrirLinha(a);
  EXPECT_EQ(combo("cbo_CFOP_Contrapartida")->currentText(), "5.101");
  EXPECT_EQ(caixa("txt_Aliq_IPI")->text(), "5");
  pressionar(t, "cmd_fechar_registro");
  abrirLinha(b);
  EXPECT_EQ(combo("cbo_ORIGEM")->currentText(), "");
  EXPECT_EQ(combo("cbo_CFOP_Contrapartida")->currentText(), "");
  EXPECT_EQ(caixa("txt_descrCFOP_Contrapartida")->text(), "");
  EXPECT_EQ(caixa("txt_Aliq_IPI")->text(), "");
  // A click on another row while the frame is open changes nothing of it.
  selecionar(lista(), a);
  // The list now points at a while the frame still holds b, so this save shows which of the two
  // the screen writes.
  pressionar(t, "cmd_SalvarCFOP");
  const ord::Linha lb = *db().primeira("SELECT * FROM CFOP WHERE ID_CFOP = ?", {b});
  EXPECT_EQ(lb.inteiro("ID_CFOP_CONTRAPARTIDA"), 0);
  EXPECT_EQ(lb.inteiro("ID_ORIGEM"), 0);
  EXPECT_EQ(lb.inteiro("ST"), 1);  // kept, though nobody can see it
  // Row a was the selected one during the save. Its origin is intact, so the save went to the row
  // that was opened.
  EXPECT_EQ(db().primeira("SELECT * FROM CFOP WHERE ID_CFOP = ?", {a})->inteiro("ID_ORIGEM"), origem);
}

// A reference whose row has no text opens as an empty box without a word; one
// that cannot be read is told, not passed off as "none".
TEST_P(CadastrosFiscais, CfopComReferenciaIlegivelMostraAFalha) {
  auto* t = abrir<Form_CFOP>();
  const qint64 semTexto = db().inserir("ORIGEM", "ID_ORIGEM", {{"ORIGEM", QVariant()}});
  // The row just added has the highest key, so it has to be excluded to get an origin that does
  // have a text.
  const qint64 origem = id("SELECT MAX(ID_ORIGEM) FROM ORIGEM WHERE ORIGEM IS NOT NULL");
  const qint64 a = db().inserir("CFOP", "ID_CFOP", {{"CFOP", "5.101"}, {"ID_ORIGEM", semTexto}});
  const qint64 b = db().inserir("CFOP", "ID_CFOP", {{"CFOP", "5.102"}, {"ID_ORIGEM", origem}});
  t->CARREGA_LISTVIEW_CFOP();
  // Drops whatever was shown while loading, so that the next checks see only what opening a row
  // causes.
  prompts.limpar();

  abrirLinha(a);
  EXPECT_EQ(textos(), QStringList());
  EXPECT_EQ(combo("cbo_ORIGEM")->currentText(), "");
  pressionar(t, "cmd_fechar_registro");

  // With the table gone under its old name, reading the text of b's origin fails. The screen
  // already had its entries loaded, so the failure belongs to opening the row.
  db().executar("ALTER TABLE ORIGEM RENAME TO ORIGEM_FORA");
  abrirLinha(b);
  // Fatal, because the lines below index the first prompt. Its text is only required not to be
  // empty, as it is not a fixed sentence of the screen.
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO");
  EXPECT_FALSE(prompts.exibidos()[0].texto.isEmpty());
  EXPECT_EQ(combo("cbo_ORIGEM")->currentText(), "");
  db().executar("ALTER TABLE ORIGEM_FORA RENAME TO ORIGEM");
}

TEST_P(CadastrosFiscais, TaxaComPontoERecusadaNomeandoACaixa) {
  // abrirTela opens the screen and brings it to the point where a save would reach the rate; caixa
  // is the box that gets the text with a point.
  struct Caso {
    std::function<void()> abrirTela;
    const char* caixa;
    const char* mensagem;
    const char* tabela;
  };
  const Caso casos[] = {
      {[&] {
         pressionar(abrir<Form_CFOP>(), "cmd_AddCFOP");
         // The code is mandatory on this screen, so without it the save would stop at the missing
         // code and the rate would not be what is reported. The NCM screen needs no such step.
         caixa("txt_CFOP")->setText("6.101");
       },
       "txt_Aliq_PIS",
       "O valor digitado em \"Aliquota (PIS)\" não é um número.\nDigite o número com vírgula decimal, por exemplo "
       "17,5.",
       "CFOP"},
      {[&] { pressionar(abrir<Form_NCM>(), "cmd_AddNCM"); }, "txt_TEC",
       "O valor digitado em \"TEC ( Imposto de Importação)\" não é um número.\n"
       "Digite o número com vírgula decimal, por exemplo 17,5.",
       "NCM"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caixa);
    prompts.limpar();
    c.abrirTela();
    caixa(c.caixa)->setText("17.5");
    // tela is known here only by its base type, so the concrete class decides which save button
    // exists.
    clicar(tela.get(), qobject_cast<Form_CFOP*>(tela.get()) ? "cmd_SalvarCFOP" : "cmd_Salvar_NCM");
    EXPECT_EQ(textos(), QStringList{QString::fromUtf8(c.mensagem)});
    EXPECT_TRUE(tela->quadroAberto());
    // The fixture deleted the codes that come with the database, so a count of 0 means that the
    // refused row was not written.
    EXPECT_EQ(id(QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.tabela).toUtf8().constData()), 0);
    // Only the screen that has tabs enters here. For CFOP the refusal must also bring forward the
    // tab holding the box, which the user may not have in view.
    if (auto* abas = tela->findChild<QTabWidget*>("SSTab1")) {
      EXPECT_EQ(abas->currentWidget()->objectName(), "tab_CST_PIS");
    }
  }
}

TEST_P(CadastrosFiscais, PesquisaSelecionaALinhaEAExclusaoAgeNela) {
  auto* t = abrir<Form_CFOP>();
  const qint64 a = db().inserir("CFOP", "ID_CFOP", {{"CFOP", "5.101"}, {"Descricao", "Venda"}});
  const qint64 b = db().inserir("CFOP", "ID_CFOP", {{"CFOP", "5.949"}, {"Descricao", "Outra saída"}});
  t->CARREGA_LISTVIEW_CFOP();
  // The selection starts on the other row, so the search has to move it to b for the checks below
  // to pass.
  selecionar(lista(), a);

  pressionar(t, "cmd_PESQUISAR");
  caixa("txt_pesquisa")->setText("5.949");
  pressionar(t, "cmd_Confirma_Pesquisa");
  EXPECT_TRUE(achar<QWidget>(tela.get(), "frame_Pesquisa")->isHidden());
  EXPECT_EQ(t->idSelecionado(), b);
  // The answer is set before the click, because the question is asked and answered while the click
  // is being handled.
  prompts.responder(Resposta::Sim);
  pressionar(t, "cmd_Excluir_Entidade");
  EXPECT_EQ(id("SELECT EXCLUIDO FROM CFOP WHERE ID_CFOP = ?", {b}), 1);
  // Row a was selected before the search and is still live, so the deletion followed the new
  // selection.
  EXPECT_EQ(id("SELECT EXCLUIDO FROM CFOP WHERE ID_CFOP = ?", {a}), 0);

  // The beginning of a text finds nothing; the selection stays as it was.
  prompts.limpar();
  selecionar(lista(), a);
  pressionar(t, "cmd_PESQUISAR");
  caixa("txt_pesquisa")->setText("Vend");
  pressionar(t, "cmd_Confirma_Pesquisa");
  EXPECT_EQ(textos(), QStringList{"Nenhum Registro Encontrado"});
  EXPECT_EQ(t->idSelecionado(), a);
}

// "ADICIONAR" opens the frame and leaves the focus where it was.
TEST_P(CadastrosFiscais, CfopAdicionarNaoMoveOFoco) {
  auto* t = abrir<Form_CFOP>();
  tela->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(tela.get()));
  // QApplication::focusWidget() returns null while no window of the application is active, so the
  // window is activated before focus is set and compared.
  QApplication::setActiveWindow(tela.get());
  lista()->setFocus();
  pressionar(t, "cmd_AddCFOP");
  EXPECT_TRUE(tela->quadroAberto());
  EXPECT_EQ(QApplication::focusWidget(), lista());
}

// ---------------------------------------------------------------- NCM

TEST_P(CadastrosFiscais, NcmVazioGravaZerosEOcultasVoltamComoVieram) {
  auto* t = abrir<Form_NCM>();
  pressionar(t, "cmd_AddNCM");
  pressionar(t, "cmd_Salvar_NCM");
  // The table was emptied by the fixture, so the first row is the one just saved.
  const ord::Linha novo = *db().primeira("SELECT * FROM NCM");
  EXPECT_TRUE(novo.nulo("NCM"));
  EXPECT_TRUE(novo.nulo("DESCRI_NCM"));
  EXPECT_TRUE(novo.nulo("ALIAS"));
  // Boxes left empty are stored in two ways: texts as NULL, checked above, and rates as 0. NULL is
  // tested apart from the value so that the check does not depend on how numero reads a NULL.
  for (const char* c :
       {"ALIQUOTA_TEC", "ALIQUOTA_IPI", "ALIQUOTA_PIS", "ALIQUOTA_COFINS", "ALIQUOTA_ICMS", "OMC_GATT", "SGPC"}) {
    EXPECT_FALSE(novo.nulo(c)) << c;
    EXPECT_EQ(novo.numero(c), 0.0) << c;
  }

  // Only the IPI box is edited below. PIS at 1.65 and COFINS at 7.6 must survive that save
  // unchanged, while the NULL in SGPC turns into 0.
  const qint64 n = db().inserir("NCM", "ID_NCM",
                                {{"NCM", "39269090"},
                                 {"ALIAS", "PLASTICO"},
                                 {"ALIQUOTA_PIS", 1.65},
                                 {"ALIQUOTA_COFINS", 7.6},
                                 {"SGPC", QVariant()}});
  t->CARREGA_LISTVIEW_NCM();
  abrirLinha(n);
  caixa("txt_NCM_IPI")->setText("6,5");
  pressionar(t, "cmd_Salvar_NCM");
  const ord::Linha l = *db().primeira("SELECT * FROM NCM WHERE ID_NCM = ?", {n});
  EXPECT_EQ(l.numero("ALIQUOTA_IPI"), 6.5);
  EXPECT_EQ(l.numero("ALIQUOTA_PIS"), 1.65);
  EXPECT_EQ(l.numero("ALIQUOTA_COFINS"), 7.6);
  EXPECT_FALSE(l.nulo("SGPC"));  // a rate never set is written as 0

  // The list shows the code first (an empty code sorts first) and the shown rates.
  EXPECT_EQ(coluna(lista(), 1), (QStringList{"", "39269090"}));
  // Column 5 is the IPI rate, in the order of the list: the empty NCM saved first shows "0", and
  // the edited one shows 6.5 with a decimal comma.
  EXPECT_EQ(coluna(lista(), 5), (QStringList{"0", "6,5"}));
  pressionar(t, "cmd_PESQUISAR");
  // This search goes by the alias, not by the code. Object names are case-sensitive, and this box
  // is txt_Pesquisa, while the one on the CFOP screen is txt_pesquisa.
  caixa("txt_Pesquisa")->setText("PLASTICO");
  pressionar(t, "cmd_Confirma_Pesquisa");
  EXPECT_EQ(t->idSelecionado(), n);
}

// ---------------------------------------------------------------- codes found by their text

// The NCM and CFOP codes and the abbreviations of units are how other screens
// find their row: a second live row with a code already used is refused,
// naming the code, letter case and trailing blanks aside. A deleted row
// frees its code and a row keeps its own.
TEST_P(CadastrosFiscais, CodigoQueOutraLinhaVivaUsaERecusado) {
  // One case runs the same steps on one screen, with its table, columns and buttons given by name.
  struct Caso {
    const char* nome;
    std::function<ord::TelaCadastro*()> criar;
    const char* tabela;
    const char* chave;
    const char* coluna;
    const char* caixa;
    const char* adicionar;
    const char* salvar;
    const char* usado;       // a live row's code
    const char* digitado;    // the same code as typed
    const char* excluido;    // a deleted row's code
    const char* mensagem;
  };
  // The typed code varies from the stored one: NCM gets a trailing blank, and the unit is typed
  // "kg" against a stored "KG". The messages show what becomes of it, for the blank is gone from
  // the quoted NCM while the unit is quoted in the letter case typed.
  const std::vector<Caso> casos = {
      {"NCM", teste::fabrica<Form_NCM>(), "NCM", "ID_NCM", "NCM", "txt_NCM", "cmd_AddNCM", "cmd_Salvar_NCM",
       "8471901", "8471901 ", "39269090", "Já existe um NCM com o código 8471901. Verifique."},
      {"CFOP", teste::fabrica<Form_CFOP>(), "CFOP", "ID_CFOP", "CFOP", "txt_CFOP", "cmd_AddCFOP", "cmd_SalvarCFOP",
       "5.102", "5.102", "6.102", "Já existe um CFOP com o código 5.102. Verifique."},
      {"Unidade", teste::fabrica<Form_UnidadeMedida>(), "UNIDADES", "ID_Unidade", "Unidade",
       "txt_SiglaUnidadeMedida", "cmd_AddUnidadeMedida", "cmd_SalvarUnidadeMedida", "KG", "kg", "CX",
       "Já existe uma Unidade com a sigla kg. Verifique."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const qint64 usado = db().inserir(c.tabela, c.chave, {{c.coluna, c.usado}});
    db().inserir(c.tabela, c.chave, {{c.coluna, c.excluido}, {"EXCLUIDO", 1}});
    // Counts live and deleted rows together, with the same tolerance for letter case and trailing
    // blanks that the refusal has. A variant such as "kg" written by mistake would therefore raise
    // the count for "KG" to 2.
    const auto quantos = [&](const char* codigo) {
      return id(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE UPPER(RTRIM(%2)) = UPPER(RTRIM(?))")
                    .arg(c.tabela, c.coluna)
                    .toUtf8()
                    .constData(),
                {QString::fromUtf8(codigo)});
    };
    // The list is loaded after both rows are in the table, so the live one can be opened further
    // down without a reload.
    tela.reset(c.criar());
    tela->formLoad();
    prompts.limpar();
    clicar(tela.get(), c.adicionar);
    caixa(c.caixa)->setText(QString::fromUtf8(c.digitado));
    clicar(tela.get(), c.salvar);
    EXPECT_EQ(textos(), QStringList{QString::fromUtf8(c.mensagem)});
    EXPECT_EQ(prompts.exibidos().at(0).titulo, "ERRO");
    EXPECT_TRUE(tela->quadroAberto());
    EXPECT_EQ(quantos(c.usado), 1);

    // The frame is still open after the refusal, so the user corrects the code in place. The count
    // of 2 below is the deleted row plus the new live one.
    prompts.limpar();
    caixa(c.caixa)->setText(QString::fromUtf8(c.excluido));
    clicar(tela.get(), c.salvar);
    EXPECT_TRUE(textos().isEmpty()) << textos().join(" | ").toStdString();
    EXPECT_EQ(quantos(c.excluido), 2);

    // Saving a row without changing its code must not report the row as a duplicate of itself.
    abrirLinha(usado);
    clicar(tela.get(), c.salvar);
    EXPECT_TRUE(textos().isEmpty()) << textos().join(" | ").toStdString();
    EXPECT_FALSE(tela->quadroAberto());

    // Another row edited to the code in use is refused too.
    abrirLinha(id(QStringLiteral("SELECT MAX(%1) FROM %2").arg(c.chave, c.tabela).toUtf8().constData()));
    // The highest key belongs to the row saved a moment ago with the freed code, so this is an
    // edit of an existing row and not a second insert.
    caixa(c.caixa)->setText(QString::fromUtf8(c.digitado));
    clicar(tela.get(), c.salvar);
    EXPECT_EQ(textos(), QStringList{QString::fromUtf8(c.mensagem)});
    EXPECT_EQ(quantos(c.usado), 1);
  }
}

// Another workstation saves the same code between the check and the write:
// the unique index refuses the row, and the user is told as above, with
// nothing kept. The other workstation's insert is played by a trigger.
TEST_P(CadastrosFiscais, CodigoGravadoPorOutraEstacaoNoMeioDaGravacao) {
  // The trigger fires before the user's row is written and inserts a live row with the same code,
  // so the user's row is the one that meets the unique index. The row it inserts has no ALIAS, so
  // the WHEN condition fails for it and the trigger does not set itself off again. PostgreSQL
  // needs the body in a separate function.
  if (db().motor() == ord::Motor::SQLite) {
    db().executar(
        "CREATE TEMP TRIGGER ORD_OUTRA_ESTACAO BEFORE INSERT ON NCM WHEN NEW.ALIAS = 'outra' "
        "BEGIN INSERT INTO NCM (NCM, EXCLUIDO) VALUES (NEW.NCM, 0); END");
  } else {
    db().executar(
        "CREATE FUNCTION ord_outra_estacao() RETURNS trigger AS $$ "
        "BEGIN INSERT INTO NCM (NCM, EXCLUIDO) VALUES (NEW.NCM, 0); RETURN NEW; END $$ LANGUAGE plpgsql");
    db().executar(
        "CREATE TRIGGER ord_outra_estacao BEFORE INSERT ON NCM FOR EACH ROW WHEN (NEW.ALIAS = 'outra') "
        "EXECUTE FUNCTION ord_outra_estacao()");
  }
  auto* t = abrir<Form_NCM>();
  pressionar(t, "cmd_AddNCM");
  caixa("txt_NCM")->setText("8471901");
  // This alias is what the trigger's condition looks for; with another text the save would go
  // through normally.
  caixa("txt_Alias_NCM")->setText("outra");
  prompts.limpar();
  pressionar(t, "cmd_Salvar_NCM");
  EXPECT_EQ(textos(), QStringList{QStringLiteral("Já existe um NCM com o código 8471901. Verifique.")});
  EXPECT_TRUE(tela->quadroAberto());
  // The trigger's insert is part of the same failed write, so undoing that write removes it too
  // and the table ends empty.
  EXPECT_EQ(id("SELECT COUNT(*) FROM NCM"), 0);
}

// ---------------------------------------------------------------- natures of operation

// The edit frame lies above the button bar: a row can be deleted while the
// frame is open, and the frame stays open with its text; a new one can be begun.
TEST_P(CadastrosFiscais, NaturezaExcluiComOQuadroAberto) {
  // Both rows exist before the screen opens, so its first load lists them.
  const qint64 venda = db().inserir("NATUREZA_OPERACAO", "ID_NATUREZA", {{"NATUREZA_OPERACAO", "Venda"}});
  const qint64 remessa = db().inserir("NATUREZA_OPERACAO", "ID_NATUREZA", {{"NATUREZA_OPERACAO", "Remessa"}});
  auto* t = abrir<Form_NaturezaOperacao>();
  const QWidget* barra = achar<QWidget>(tela.get(), "frame_Controles");
  const QWidget* quadro = achar<QWidget>(tela.get(), "Frame_Nat_Operacao");
  EXPECT_FALSE(quadro->geometry().intersects(barra->geometry()));

  abrirLinha(remessa);
  ASSERT_TRUE(tela->quadroAberto());
  // Prepared beforehand for the confirmation that the delete button brings up.
  prompts.responder(Resposta::Sim);
  pressionar(t, "cmd_EXCLUIR");
  EXPECT_EQ(textos(), QStringList{QStringLiteral("Natureza da Operação: Remessa\n\n"
                                                 "Atenção!! Deseja realmente Excluir essa Natureza da Operação ?")});
  EXPECT_EQ(id("SELECT EXCLUIDO FROM NATUREZA_OPERACAO WHERE ID_NATUREZA = ?", {remessa}), 1);
  EXPECT_EQ(ids(lista()), QList<qint64>{venda});
  EXPECT_TRUE(tela->quadroAberto());
  EXPECT_EQ(caixa("txt_NaturezaOperacao")->text(), "Remessa");

  // "ADICIONAR" is not covered either: it begins a new name.
  pressionar(t, "cmd_Add_Motivo_Refugo");
  // The box still held the name of the deleted row, so it has to be cleared for the new one.
  EXPECT_TRUE(caixa("txt_NaturezaOperacao")->text().isEmpty());
  caixa("txt_NaturezaOperacao")->setText("Garantia");
  pressionar(t, "cmd_Salvar");
  // The two live rows are Venda and Garantia. Together with the next check, this shows that the
  // save inserted a new row instead of writing over the deleted Remessa still held by the frame.
  EXPECT_EQ(id("SELECT COUNT(*) FROM NATUREZA_OPERACAO WHERE EXCLUIDO = 0"), 2);
  EXPECT_EQ(id("SELECT EXCLUIDO FROM NATUREZA_OPERACAO WHERE ID_NATUREZA = ?", {remessa}), 1);
}

// ---------------------------------------------------------------- fiscal terms

TEST_P(CadastrosFiscais, TermoSemNomeDevolveOFocoAoNome) {
  auto* t = abrir<Form_TermoFiscal>();
  tela->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(tela.get()));
  pressionar(t, "cmd_AddTermoFiscal");
  EXPECT_FALSE(lista()->isEnabled());  // the frame covers the list
  auto* texto = achar<QPlainTextEdit>(tela.get(), "txt_DescricaoTermoFiscal");
  texto->setPlainText("Entrega em 10 dias");
  // Focus is put on the description first, so that finding it on the name afterwards can only be
  // the work of the refused save.
  texto->setFocus();
  pressionar(t, "cmd_SalvarTermoFiscal");
  EXPECT_EQ(textos(), QStringList{"Adicione um nome para o Termo Fiscal."});
  EXPECT_EQ(QApplication::focusWidget(), caixa("txt_nome_termofiscal"));
  EXPECT_TRUE(tela->quadroAberto());
  EXPECT_EQ(texto->toPlainText(), "Entrega em 10 dias");
  EXPECT_EQ(id("SELECT COUNT(*) FROM TERMOS_FISCAIS"), 0);
}

// ---------------------------------------------------------------- NCM exceptions by state

// Answers like the script and, when a given question shows, lets a test act
// first (another workstation writing meanwhile).
class ExcecoesNcm : public CadastrosFiscais {
 protected:
  // The two codes are added after the base SetUp, which empties the NCM table, and before any
  // screen is opened, so the NCM box can offer them.
  void SetUp() override {
    CadastrosFiscais::SetUp();
    if (IsSkipped()) return;
    ncmA = ncm("84719012");
    ncmB = ncm("39269090");
  }
  Form_Excecao_NCM* abrirTela() { return abrir<Form_Excecao_NCM>(); }
  // Writes the row directly, with an old date and the user "rui". That tells it apart from rows
  // saved through the screen, which carry "ana".
  qint64 excecao(qint64 idNcm, const char* uf, double interno, int excluido = 0) {
    return db().inserir("NCM_EXCECOES_ESTADO", "ID_NCM_EXCECAO",
                        {{"ID_NCM", idNcm},
                         {"ID_ESTADO", estado(uf)},
                         {"ICMS_INTERNO", interno},
                         {"EXCLUIDO", excluido},
                         {"DATA_CADASTRO", QDate(2020, 1, 2)},
                         {"USUARIO_CADASTRO", "rui"}});
  }
  // Deleted exceptions are left out because they do not take part in the rule of one exception per
  // NCM and state.
  qint64 vivas(qint64 idNcm) {
    return id("SELECT COUNT(*) FROM NCM_EXCECOES_ESTADO WHERE ID_NCM = ? AND EXCLUIDO = 0", {idNcm});
  }
  // The frame of a new exception for that NCM and state, with the state's defaults.
  void nova(Form_Excecao_NCM* t, const char* codigo, const char* uf) {
    // The state is chosen last and fills the rate boxes with its defaults, so a test that wants
    // other rates has to type them after this call.
    pressionar(t, "cmd_add_excecao");
    escolher(combo("cbo_NCM"), QString::fromLatin1(codigo));
    escolher(combo("cbo_UF_Destino"), QString::fromLatin1(uf));
  }
  // The user leaves the box with Tab.
  void sairCom(const char* nome) {
    // The Tab key only moves focus in an active window. The ASSERT leaves just this helper when it
    // fails, not the test that called it.
    if (!tela->isActiveWindow()) {
      ASSERT_TRUE(QTest::qWaitForWindowExposed(tela.get()));
      QApplication::setActiveWindow(tela.get());
    }
    caixa(nome)->setFocus();
    QTest::keyClick(caixa(nome), Qt::Key_Tab);
  }
  const QString duplicada = QStringLiteral("Para esse NCM e esse Estado já existe uma exceção cadastrada. Verifique.");
  const QString replicar = QStringLiteral("Deseja replicar esse NCM para todos os Estados?");
  qint64 ncmA = 0, ncmB = 0;
};

TEST_P(ExcecoesNcm, EstadoPreencheAsTaxasEODiferencialSaiExato) {
  // Known defaults for BA, which must appear in the boxes once that state is chosen.
  db().executar("UPDATE ESTADOS SET ICMS_INTERNO = 18, FECP = 2, ICMS_MVA = 40.5 WHERE UF = 'BA'");
  auto* t = abrirTela();
  pressionar(t, "cmd_add_excecao");
  EXPECT_FALSE(lista()->isEnabled());
  // Both boxes get a value before the state is chosen. The internal rate must be replaced by 18,
  // while the differential has no default and keeps its 1.
  caixa("txt_ICMS_Interno")->setText("7");
  caixa("txt_Diferencial_Aliq_Inter")->setText("1");
  escolher(combo("cbo_UF_Destino"), "BA");
  EXPECT_EQ(t->ID_ESTADO_ESCOLHIDO(), estado("BA"));
  EXPECT_EQ(caixa("txt_aliq_Interstadual")->text(), "0");
  EXPECT_EQ(caixa("txt_ICMS_Interno")->text(), "18");
  EXPECT_EQ(caixa("txt_FECP")->text(), "2");
  EXPECT_EQ(caixa("txt_ICMS_MVA")->text(), "40,5");
  EXPECT_EQ(caixa("txt_Diferencial_Aliq_Inter")->text(), "1");  // left as it was

  // The cases depend on their order. The differential is the internal rate minus the interstate
  // one, as in 18 - 12 = 6; in binary 17.3 - 12 would come out slightly above 5.3. The last two
  // have an empty box and one that is no number, and expect the 5,3 left by the case before them.
  struct Caso {
    const char* interno;
    const char* interestadual;
    const char* diferencial;
  };
  // Exact arithmetic: 17,3 - 12 is 5,3.
  for (const Caso& c : {Caso{"18", "12", "6"}, Caso{"17,5", "12", "5,5"}, Caso{"17,3", "12", "5,3"},
                        Caso{"17,3", "", "5,3"}, Caso{"abc", "12", "5,3"}}) {
    caixa("txt_ICMS_Interno")->setText(c.interno);
    caixa("txt_aliq_Interstadual")->setText(c.interestadual);
    // The calculation runs on leaving this box too, although neither of the two rates was typed in
    // it.
    sairCom("txt_ICMS_Red_BC");
    EXPECT_EQ(caixa("txt_Diferencial_Aliq_Inter")->text(), c.diferencial) << c.interno << " " << c.interestadual;
  }

  // Refusals, in their order; nothing is written and the frame stays open.
  caixa("txt_ICMS_Interno")->setText("17,5");
  caixa("txt_aliq_Interstadual")->setText("12");
  // The last case left "abc" in the internal rate, so both rates were typed again, and leaving the
  // box makes the differential 17.5 - 12 = 5.5, the value checked in the saved row.
  sairCom("txt_ICMS_Interno");
  // Three saves, each getting one step further. With neither NCM nor state the NCM is reported;
  // with the NCM typed it is the state; with both given it is the rate written with a point.
  combo("cbo_UF_Destino")->setEditText("");
  pressionar(t, "cmd_SalvarUnidadeMedida");
  combo("cbo_NCM")->setEditText("84719012");  // typed: the code's NCM
  pressionar(t, "cmd_SalvarUnidadeMedida");
  // Typing the state back in must not bring its defaults again: the row saved below has an
  // internal rate of 17.5, not the 18 of BA.
  combo("cbo_UF_Destino")->setEditText("BA");
  caixa("txt_ICMS_ST")->setText("17.5");
  pressionar(t, "cmd_SalvarUnidadeMedida");
  EXPECT_EQ(textos(),
            (QStringList{QStringLiteral("NCM Inválido. Reveja o NCM ou confirme se o mesmo já está cadastrado."),
                         QStringLiteral("UF Destino Inválido."),
                         QStringLiteral("O valor digitado em \"ICMS ST\" não é um número: \"17.5\".\n"
                                        "Digite o número com vírgula decimal, por exemplo 17,5.")}));
  EXPECT_EQ(id("SELECT COUNT(*) FROM NCM_EXCECOES_ESTADO"), 0);
  EXPECT_TRUE(tela->quadroAberto());

  prompts.limpar();
  // Both rate boxes are emptied, one to lift the refusal and the other to show that an empty rate
  // is stored as 0 and not as NULL.
  caixa("txt_ICMS_ST")->clear();
  caixa("txt_ICMS_MVA")->clear();
  pressionar(t, "cmd_SalvarUnidadeMedida");
  // The question comes after the exception has been saved. No answer was prepared here, and the
  // list below still has a single row, so nothing was replicated.
  EXPECT_EQ(textos(), QStringList{replicar});
  EXPECT_FALSE(tela->quadroAberto());
  const ord::Linha l = *db().primeira("SELECT * FROM NCM_EXCECOES_ESTADO");
  EXPECT_EQ(l.inteiro("ID_NCM"), ncmA);
  EXPECT_EQ(l.inteiro("ID_ESTADO"), estado("BA"));
  EXPECT_EQ(l.numero("ICMS_INTERNO"), 17.5);
  EXPECT_EQ(l.numero("DIFERENCIAL_ALIQUOTA_INTER"), 5.5);
  EXPECT_FALSE(l.nulo("ICMS_MVA"));
  EXPECT_EQ(l.numero("ICMS_MVA"), 0.0);
  EXPECT_EQ(l.texto("USUARIO_CADASTRO"), "ana");
  EXPECT_EQ(coluna(lista(), 2), QStringList{"84719012"});
  EXPECT_EQ(coluna(lista(), 4), QStringList{"BA"});
  // The list shows rates with two decimals, unlike the boxes, which show no trailing zeros.
  EXPECT_EQ(coluna(lista(), 6), QStringList{"17,50"});
}

TEST_P(ExcecoesNcm, UmaSoExcecaoVivaPorNcmEEstadoAoIncluirEAoEditar) {
  // Two live exceptions of the same NCM: one is edited in place, the other is moved onto the first
  // one's state.
  const qint64 sp = excecao(ncmA, "SP", 18);
  const qint64 rj = excecao(ncmA, "RJ", 20);
  excecao(ncmB, "SP", 12, 1);  // deleted: blocks nothing
  auto* t = abrirTela();

  nova(t, "84719012", "SP");
  pressionar(t, "cmd_SalvarUnidadeMedida");
  EXPECT_EQ(textos(), QStringList{duplicada});
  EXPECT_TRUE(tela->quadroAberto());
  // The refusal left the frame open, so it is closed before another row is opened from the list.
  pressionar(t, "cmd_fechar_registro");

  // Its own row is no duplicate of itself.
  prompts.limpar();
  abrirLinha(sp);
  EXPECT_EQ(t->ID_NCM_ESCOLHIDO(), ncmA);
  EXPECT_EQ(caixa("txt_ICMS_Interno")->text(), "18");
  caixa("txt_ICMS_Interno")->setText("19");
  pressionar(t, "cmd_SalvarUnidadeMedida");
  EXPECT_EQ(textos(), QStringList{replicar});
  EXPECT_EQ(db().primeira("SELECT * FROM NCM_EXCECOES_ESTADO WHERE ID_NCM_EXCECAO = ?", {sp})->numero("ICMS_INTERNO"),
            19.0);

  // Moving another row onto that pair is refused too.
  prompts.limpar();
  abrirLinha(rj);
  escolher(combo("cbo_UF_Destino"), "SP");
  pressionar(t, "cmd_SalvarUnidadeMedida");
  EXPECT_EQ(textos(), QStringList{duplicada});
  // Read from the table, since the box in the open frame already shows SP.
  EXPECT_EQ(id("SELECT ID_ESTADO FROM NCM_EXCECOES_ESTADO WHERE ID_NCM_EXCECAO = ?", {rj}), estado("RJ"));
  pressionar(t, "cmd_fechar_registro");

  // Filters, and the deleted exception does not block a new one.
  prompts.limpar();
  // The state box filters the list as soon as an entry is chosen, and clearing its text brings
  // back both rows. The deleted exception of the other NCM is for SP too and appears in neither
  // list.
  escolher(combo("cbo_Estado_Pesquisa"), "SP");
  EXPECT_EQ(ids(lista()), QList<qint64>{sp});
  combo("cbo_Estado_Pesquisa")->setEditText("");
  EXPECT_EQ(ids(lista()), (QList<qint64>{sp, rj}));
  nova(t, "39269090", "SP");
  pressionar(t, "cmd_SalvarUnidadeMedida");
  EXPECT_EQ(textos(), QStringList{replicar});
  EXPECT_EQ(vivas(ncmB), 1);
}

TEST_P(ExcecoesNcm, ExcecaoGravadaPorOutraEstacaoNoMeioRecusaASegunda) {
  // A second connection to the same database, so its insert does not belong to the transaction in
  // which the screen saves.
  auto outra = bancoTeste().outraConexao();
  auto* t = abrirTela();
  // The other workstation saves the same pair after this one's duplicate
  // test, just before its write.
  struct OutraEstacao : teste::GanchosSobre {
    // Lies over the hooks of the screen's own controller and replaces only the confirmation of the
    // save.
    OutraEstacao(ord::ControleCadastro& c, std::function<void()> salvar) : GanchosSobre(c), salvar_(std::move(salvar)) {}
    bool confirmarSalvar() override {
      salvar_();
      // Lets the save continue, so that it runs into the row that has just been written.
      return true;
    }
    std::function<void()> salvar_;
  } outraEstacao(t->cadastro(), [&] {
    outra->inserir("NCM_EXCECOES_ESTADO", "ID_NCM_EXCECAO", {{"ID_NCM", ncmA}, {"ID_ESTADO", estado("MG")}});
  });
  nova(t, "84719012", "MG");
  pressionar(t, "cmd_SalvarUnidadeMedida");
  // The user reads the same sentence whether the duplicate is found by the test beforehand or by
  // the write itself.
  EXPECT_EQ(textos(), QStringList{duplicada});
  EXPECT_TRUE(tela->quadroAberto());
  // The one live row is the other connection's.
  EXPECT_EQ(vivas(ncmA), 1);
}

TEST_P(ExcecoesNcm, ReplicacaoPerguntadaDepoisDeGravarGravaTodosOsEstadosOuNenhum) {
  // One state to be overwritten, one whose exception is deleted, and a row of another NCM that the
  // replication must not touch.
  const qint64 rj = excecao(ncmA, "RJ", 20);
  const qint64 mgExcluida = excecao(ncmA, "MG", 4, 1);
  excecao(ncmB, "AC", 9);
  auto* t = abrirTela();
  nova(t, "84719012", "SP");
  // Typed after nova(), since choosing the state has already filled the rate boxes with its
  // defaults.
  caixa("txt_ICMS_Interno")->setText("17,5");
  caixa("txt_aliq_Interstadual")->setText("12");
  caixa("txt_Diferencial_Aliq_Inter")->setText("5,5");
  caixa("txt_FECP")->clear();
  achar<QCheckBox>(tela.get(), "chk_ST")->setChecked(true);
  prompts.responder(Resposta::Sim);
  pressionar(t, "cmd_SalvarUnidadeMedida");
  EXPECT_EQ(textos(), QStringList{replicar});

  // Brazil has 26 states and the Federal District. SP was just saved, RJ already had a live row
  // that is updated, and the other 25 get new ones. MG is among these, because its deleted row is
  // neither revived nor changed.
  EXPECT_EQ(vivas(ncmA), 27);
  EXPECT_EQ(id("SELECT COUNT(*) FROM NCM_EXCECOES_ESTADO WHERE ID_NCM = ? AND ICMS_INTERNO = 17.5 AND "
               "ICMS_INTER_ESTADUAL = 12 AND DIFERENCIAL_ALIQUOTA_INTER = 5.5 AND FECP = 0 AND ST = 1 AND EXCLUIDO = 0",
               {ncmA}),
            27);
  const ord::Linha r = *db().primeira("SELECT * FROM NCM_EXCECOES_ESTADO WHERE ID_NCM_EXCECAO = ?", {rj});
  EXPECT_EQ(r.numero("ICMS_INTERNO"), 17.5);
  EXPECT_EQ(r.texto("USUARIO_CADASTRO"), "rui");  // key and stamps kept
  EXPECT_EQ(
      db().primeira("SELECT * FROM NCM_EXCECOES_ESTADO WHERE ID_NCM_EXCECAO = ?", {mgExcluida})->numero("ICMS_INTERNO"),
      4.0);
  // Only the exception saved through the frame carries "ana" as its creator: RJ keeps "rui", and
  // the replicated rows do not get that stamp.
  EXPECT_EQ(id("SELECT COUNT(*) FROM NCM_EXCECOES_ESTADO WHERE ID_NCM = ? AND USUARIO_CADASTRO = 'ana'", {ncmA}), 1);
  EXPECT_EQ(id("SELECT COUNT(*) FROM NCM_EXCECOES_ESTADO WHERE ID_NCM = ?", {ncmB}), 1);

  // A state that cannot be written undoes the whole replication, which says
  // so; the exception saved before the question stays.
  const qint64 to = estado("TO");
  // Makes the insert for TO fail while other states can still be written. The state's key is
  // placed in the text of the statement because a trigger definition takes no bound parameters.
  if (db().motor() == ord::Motor::SQLite) {
    db().executar(
        QStringLiteral("CREATE TRIGGER FALHA_TESTE BEFORE INSERT ON NCM_EXCECOES_ESTADO WHEN NEW.ID_ESTADO = %1 "
                       "BEGIN SELECT RAISE(ABORT, 'gravação recusada'); END")
            .arg(to));
  } else {
    db().executar(
        "CREATE FUNCTION FALHA_TESTE() RETURNS trigger LANGUAGE plpgsql AS "
        "$$ BEGIN RAISE EXCEPTION 'gravação recusada'; END $$");
    db().executar(QStringLiteral("CREATE TRIGGER FALHA_TESTE BEFORE INSERT ON NCM_EXCECOES_ESTADO FOR EACH ROW "
                                 "WHEN (NEW.ID_ESTADO = %1) EXECUTE FUNCTION FALHA_TESTE()")
                      .arg(to));
  }
  // Removes the earlier question, so that the prompts counted below are those of this save alone.
  prompts.limpar();
  nova(t, "39269090", "SP");
  prompts.responder(Resposta::Sim);
  pressionar(t, "cmd_SalvarUnidadeMedida");
  // Two prompts are expected, the question and then the failure, and the lines below index both.
  // The failure must name the state and carry the database's own message.
  ASSERT_EQ(prompts.exibidos().size(), 2u);
  EXPECT_EQ(prompts.exibidos()[0].texto, replicar);
  EXPECT_TRUE(prompts.exibidos()[1].texto.startsWith(QStringLiteral("A replicação para TO falhou: ")))
      << prompts.exibidos()[1].texto.toStdString();
  EXPECT_TRUE(prompts.exibidos()[1].texto.contains(QStringLiteral("gravação recusada")));
  EXPECT_TRUE(prompts.exibidos()[1].texto.endsWith(
      QStringLiteral("A exceção foi gravada; a replicação não alterou nenhum outro estado.")));
  EXPECT_FALSE(tela->quadroAberto());
  // The two rows are the AC exception inserted at the start and the SP one saved before the
  // question. States written before TO have been undone.
  EXPECT_EQ(id("SELECT COUNT(*) FROM NCM_EXCECOES_ESTADO WHERE ID_NCM = ?", {ncmB}), 2);
  EXPECT_EQ(id("SELECT COUNT(*) FROM NCM_EXCECOES_ESTADO WHERE ID_NCM = ? AND ID_ESTADO = ?", {ncmB, estado("SP")}), 1);
}

TEST_P(ExcecoesNcm, ListaVaziaAvisaEExclusaoAgeNaLinhaSelecionada) {
  auto* t = abrirTela();
  // The click goes to the viewport, because that is the widget of an item view that receives mouse
  // events over the rows.
  QTest::mouseClick(lista()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(textos(), QStringList{"Nada a selcionar."});
  pressionar(t, "cmd_excluir_excecao");  // nothing selected: asks nothing

  const qint64 sp = excecao(ncmA, "SP", 18);
  const qint64 rj = excecao(ncmA, "RJ", 20);
  t->CARREGA_LISTVIEW_NCM_EXCECOES();
  EXPECT_EQ(coluna(lista(), 0), (QStringList{QString::number(sp), QString::number(rj)}));
  // The second row is chosen, so deleting whatever comes first in the list would be noticed.
  selecionar(lista(), rj);
  prompts.limpar();
  prompts.responder(Resposta::Sim);
  pressionar(t, "cmd_excluir_excecao");
  EXPECT_EQ(textos(), QStringList{"Deseja realmente Excluir esse Registro?"});
  EXPECT_EQ(ids(lista()), QList<qint64>{sp});
  const ord::Linha l = *db().primeira("SELECT * FROM NCM_EXCECOES_ESTADO WHERE ID_NCM_EXCECAO = ?", {rj});
  // The deletion only marks the row and stamps the user who did it; the row stays in the table.
  EXPECT_EQ(l.inteiro("EXCLUIDO"), 1);
  EXPECT_EQ(l.texto("USUARIO_ULT_ALT"), "ana");
}

TEST_P(ExcecoesNcm, NcmDigitadoQueNaoExisteAvisaAoSair) {
  auto* t = abrirTela();
  tela->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(tela.get()));
  pressionar(t, "cmd_add_excecao");
  QComboBox* cbo = combo("cbo_NCM");
  cbo->setFocus();
  QTest::keyClicks(cbo, "39269090");
  QTest::keyClick(cbo, Qt::Key_Tab);
  // Lets anything queued by the change of focus run before the result is checked.
  QApplication::processEvents();
  EXPECT_EQ(t->ID_NCM_ESCOLHIDO(), ncmB);
  EXPECT_EQ(textos(), QStringList());

  cbo->setFocus();
  cbo->setEditText("1234");
  QTest::keyClick(cbo, Qt::Key_Tab);
  QApplication::processEvents();
  // An unknown code resets the chosen key to 0. Keeping the key of 39269090 would let a save use
  // an NCM that the box no longer shows.
  EXPECT_EQ(t->ID_NCM_ESCOLHIDO(), 0);
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].texto, QStringLiteral("NCM Não encontrado. Verifique."));
  EXPECT_EQ(prompts.exibidos()[0].titulo, QStringLiteral("ATENÇÃO"));

  // Leaving the frame by closing it asks nothing.
  prompts.limpar();
  // The box still holds "1234", so leaving it with Tab would warn again; leaving it by the close
  // button must not.
  cbo->setFocus();
  pressionar(t, "cmd_fechar_registro");
  QApplication::processEvents();
  EXPECT_EQ(textos(), QStringList());
}

}  // namespace

ORDANIX_NOS_DOIS_MOTORES(CadastrosFiscais);
// The derived fixture is a test suite of its own, so it needs its own instantiation for its TEST_P
// cases to run.
ORDANIX_NOS_DOIS_MOTORES(ExcecoesNcm);

}  // namespace test_cadastros_fiscais
