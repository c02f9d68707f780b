// What each register does of its own beyond the common script.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <future>
#include <thread>

#include "foundation/mdl_abre_banco.h"
#include "foundation/mdl_funcoes_data.h"
#include "support/tela_teste.h"
#include "registers/form_cotacaocambial.h"
#include "registers/form_depositos.h"
#include "registers/form_feriados.h"
#include "registers/form_formapagamento.h"
#include "registers/form_grupoempresarial.h"
#include "registers/form_motivorefugo.h"
#include "registers/form_planocontas.h"
#include "registers/form_unidademedida.h"
#include "support/servidor_http.h"

namespace test_desvios {

namespace {

using ord::Icone;
using ord::Resposta;
namespace G = MDL_GLOBAIS;

// Fixture for tests that drive one register screen at a time through its widgets, found by object
// name, and then compare the database, the list and the recorded prompts. abrir puts the screen in
// tela; caixa, lista and abrirLinha work on whatever screen tela holds at that moment, so a test
// has to call abrir before any of them.
class Desvios : public teste::TelaComBanco {
 protected:
  // The screen goes before the base fixture tears down its own state. Left to the member's
  // destructor it would outlive TearDown, since the fixture object itself is destroyed only
  // afterwards.
  void TearDown() override {
    tela.reset();
    TelaComBanco::TearDown();
  }
  // tela owns the screen before formLoad runs, so a load that throws leaks nothing. A second call
  // destroys the earlier screen, and pointers taken from that one dangle. The returned pointer
  // only lends the concrete type that tela does not keep.
  template <class T>
  T* abrir() {
    auto* t = new T;
    tela.reset(t);
    t->formLoad();
    t->show();
    return t;
  }
  QLineEdit* caixa(const char* nome) { return achar(tela.get(), nome); }
  QTreeView* lista() { return tela->lista(); }
  // The double-click names no row, so the selection has to be made first.
  void abrirLinha(qint64 id) {
    selecionar(lista(), id);
    duploClique(lista());
  }

  std::unique_ptr<ord::TelaCadastro> tela;
};

// ---------------------------------------------------------------- payment terms

TEST_P(Desvios, FormaPagamentoGuardaNumerosETaxaComQuatroDecimais) {
  auto* t = abrir<Form_FormaPagamento>();
  struct Caso {
    const char* taxa;
    // A null QVariant stands for a column expected to be NULL.
    QVariant gravada;
    const char* listada;
  };
  // The same rate in its three forms: typed "2,5", stored as 2.5, listed as "2,5000". An empty box
  // must give NULL and an empty cell, not 0 and "0,0000".
  const Caso casos[] = {{"2,5", 2.5, "2,5000"}, {"10", 10.0, "10,0000"}, {"0,125", 0.125, "0,1250"},
                        {"2,1234", 2.1234, "2,1234"}, {"", QVariant(), ""}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.taxa);
    // Each pass starts from an empty table, so the first row read and the one-entry column checks
    // below can only be about the row just saved.
    db().executar("DELETE FROM FORMA_PGTO");
    pressionar(t, "cmd_AddFormaPagamento");
    caixa("txt_DescriFormaPagamento")->setText("30/60");
    caixa("txt_JurosParcela")->setText(c.taxa);
    caixa("txt_QtdeParcelas")->setText("2");
    caixa("txt_PrimeiroVencimento")->setText("30");
    pressionar(t, "cmd_SalvarFormaPagamento");
    const ord::Linha l = *db().primeira("SELECT * FROM FORMA_PGTO");
    if (c.gravada.isNull()) EXPECT_TRUE(l.nulo("Taxa"));
    else EXPECT_DOUBLE_EQ(l.numero("Taxa"), c.gravada.toDouble());
    EXPECT_EQ(l.inteiro("Parcelas"), 2);
    EXPECT_EQ(l.inteiro("Fator"), 30);
    EXPECT_EQ(l.inteiro("Incremental"), 30);  // proposed from the first due date
    EXPECT_EQ(coluna(lista(), 2), QStringList{QString::fromUtf8(c.listada)});
    EXPECT_EQ(coluna(lista(), 3), QStringList{"2"});
  }
  // Nothing clears the prompts inside the loop, so this covers all five saves.
  EXPECT_TRUE(prompts.exibidos().empty());
}

TEST_P(Desvios, FormaPagamentoRecusaNumeroInvalidoDizendoQualCampo) {
  auto* t = abrir<Form_FormaPagamento>();
  struct Caso {
    const char* caixa;
    const char* texto;
    // Only the start of the message is compared, so a case can leave out how the text goes on, as
    // the one for the oversized rate does.
    const char* inicio;
  };
  const Caso casos[] = {
      {"txt_JurosParcela", "2.5.1", "% de Juros por Parcela inválido"},
      // A rate holds 4 decimals and at most 999,9999 %; none below zero.
      {"txt_JurosParcela", "2,12345", "O valor digitado em \"% de Juros por Parcela\" tem mais de 4 casas decimais."},
      {"txt_JurosParcela", "-1", "O valor digitado em \"% de Juros por Parcela\" não pode ser negativo."},
      {"txt_JurosParcela", "12345678901234567890", "O valor digitado em \"% de Juros por Parcela\" é maior que"},
      {"txt_QtdeParcelas", "1000", "Qtde. de Parcelas inválida"},
      {"txt_QtdeParcelas", "0", "Qtde. de Parcelas inválida"},
      {"txt_QtdeParcelas", "1,5", "Qtde. de Parcelas inválida"},
      {"txt_QtdeParcelas", "duas", "Qtde. de Parcelas inválida"},
      {"txt_PrimeiroVencimento", "-1", "1º Venc. inválido"},
      {"txt_Incremental", "7 dias", "Incremental inválido"},
  };
  // Pressed once for all the cases: a refused save leaves the frame open, which the loop checks
  // each time, and the next case types into that same frame.
  pressionar(t, "cmd_AddFormaPagamento");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    prompts.limpar();
    // Every case starts from values that would be accepted, and then one box is spoiled, so the
    // single prompt can only be about that box. txt_Incremental is not among the boxes put back
    // here; its case comes last, so its bad text reaches no other case.
    caixa("txt_DescriFormaPagamento")->setText(QStringLiteral("À vista"));
    caixa("txt_JurosParcela")->setText("");
    caixa("txt_QtdeParcelas")->setText("1");
    caixa("txt_PrimeiroVencimento")->setText("0");
    caixa(c.caixa)->setText(QString::fromUtf8(c.texto));
    pressionar(t, "cmd_SalvarFormaPagamento");
    ASSERT_EQ(prompts.exibidos().size(), 1u);
    EXPECT_TRUE(prompts.exibidos()[0].texto.startsWith(QString::fromUtf8(c.inicio))) << prompts.exibidos()[0].texto.toStdString();
    EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO");
    EXPECT_TRUE(t->quadroAberto());
  }
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM FORMA_PGTO").toInt(), 0);
}

TEST_P(Desvios, FormaPagamentoPropoeOIncrementalEListaNaOrdemDeEntrada) {
  // Zeta goes in before Alfa, so the order of entry and the alphabetical order differ and the list
  // check below can tell them apart.
  const qint64 zeta = db().inserir("FORMA_PGTO", "ID_FORMA_PGTO",
                                   {{"Descricao", "Zeta"}, {"Parcelas", 3}, {"Fator", 28}, {"Incremental", QVariant()}});
  const qint64 alfa = db().inserir("FORMA_PGTO", "ID_FORMA_PGTO", {{"Descricao", "Alfa"}, {"Parcelas", 1}, {"Fator", 0}});
  auto* t = abrir<Form_FormaPagamento>();
  EXPECT_EQ(ids(lista()), (QList<qint64>{zeta, alfa}));

  pressionar(t, "cmd_AddFormaPagamento");
  // Typed key by key, as a user would: the proposal has to keep up and end at 28, not stay at the
  // 2 of the first key.
  QTest::keyClicks(caixa("txt_PrimeiroVencimento"), "28");
  EXPECT_EQ(caixa("txt_Incremental")->text(), "28");
  // The increment is a proposal only: a value put in by hand stays, even though it differs from
  // the first due date.
  caixa("txt_Incremental")->setText("30");
  EXPECT_EQ(caixa("txt_Incremental")->text(), "30");
  pressionar(t, "cmd_fechar_forma_pgto");

  // A term stored without an increment opens with the first due date proposed.
  abrirLinha(zeta);
  EXPECT_EQ(caixa("txt_PrimeiroVencimento")->text(), "28");
  EXPECT_EQ(caixa("txt_Incremental")->text(), "28");
  EXPECT_EQ(caixa("txt_JurosParcela")->text(), "");
  // Saving without touching a box turns the proposal into data: the row held NULL in Incremental
  // and now holds 28.
  pressionar(t, "cmd_SalvarFormaPagamento");
  EXPECT_EQ(db().escalar("SELECT Incremental FROM FORMA_PGTO WHERE ID_FORMA_PGTO = ?", {zeta}).toInt(), 28);
}

// ---------------------------------------------------------------- holidays

TEST_P(Desvios, FeriadoGuardaDiaEMesNoAno2000EListaPorMesEDia) {
  auto* t = abrir<Form_Feriados>();
  struct Caso {
    const char* dia;
    const char* mes;
    QDate data;
  };
  // An invalid QDate marks a date to be refused. 29/02 is accepted because the year stored, 2000,
  // is a leap year; 31/2, month 13, an empty day and "1a" are not dates.
  const Caso casos[] = {{"25", "12", QDate(2000, 12, 25)}, {"1", "5", QDate(2000, 5, 1)}, {"29", "02", QDate(2000, 2, 29)},
                        {"31", "2", QDate()}, {"", "5", QDate()}, {"10", "13", QDate()}, {"1a", "5", QDate()}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.dia) + "/" + c.mes);
    prompts.limpar();
    pressionar(t, "cmd_AddFormaPagamento");
    caixa("txt_Dia")->setText(c.dia);
    caixa("txt_Mes")->setText(c.mes);
    pressionar(t, "cmd_SalvarFormaPagamento");
    // The query needs some date even for a refused case, so 1900-01-01 fills the place; the result
    // is looked at only when the case has a valid date.
    const bool gravou = db()
                            .primeira("SELECT 1 FROM FERIADOS WHERE Data_Feriado = ?",
                                      {c.data.isValid() ? c.data : QDate(1900, 1, 1)})
                            .has_value();
    if (c.data.isValid()) {
      EXPECT_TRUE(gravou);
      EXPECT_TRUE(prompts.exibidos().empty());
    } else {
      ASSERT_EQ(prompts.exibidos().size(), 1u);
      EXPECT_EQ(prompts.exibidos()[0].texto,
                QStringLiteral("Data do Feriado inválida: digite o dia e o mês de uma data do calendário."));
      EXPECT_TRUE(t->quadroAberto());
      // The refusal left the frame open, so it is closed here for the next pass to start with a
      // new holiday.
      pressionar(t, "cmd_fechar_feriados");
    }
  }
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM FERIADOS").toInt(), 3);
  // Entered as 25/12, 1/5 and 29/02, listed by month and then day. A sort by day alone would put
  // 01/05 first.
  EXPECT_EQ(coluna(lista(), 1), (QStringList{"29/02", "01/05", "25/12"}));
  // Name and scope left empty are stored as NULL.
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM FERIADOS WHERE Nome_Feriado IS NULL AND Tipo_Feriado IS NULL").toInt(), 3);

  // A holiday reopens with two digits in each box.
  abrirLinha(ids(lista())[1]);
  // The second row is the holiday typed as "1" and "5", so the zeros come from the screen and not
  // from the input.
  EXPECT_EQ(caixa("txt_Dia")->text(), "01");
  EXPECT_EQ(caixa("txt_Mes")->text(), "05");
}

TEST_P(Desvios, FeriadoTravaAListaSoNaEdicaoERecarregaOsFeriados) {
  db().inserir("FERIADOS", "ID_FERIADO", {{"Data_Feriado", QDate(2000, 9, 7)}, {"Nome_Feriado", QStringLiteral("Independência")}});
  auto* t = abrir<Form_Feriados>();
  // Emptied after the screen has loaded, so the check at the end of the test can pass only if the
  // save filled the holidays again.
  MDL_Funcoes_Data::LISTA_FERIADOS.clear();

  pressionar(t, "cmd_AddFormaPagamento");
  // A new holiday leaves the list usable; only a row opened for editing locks it, and the save
  // below unlocks it.
  EXPECT_TRUE(lista()->isEnabled());
  pressionar(t, "cmd_fechar_feriados");
  abrirLinha(ids(lista())[0]);
  EXPECT_FALSE(lista()->isEnabled());
  EXPECT_EQ(caixa("txt_Descricao")->text(), QStringLiteral("Independência"));
  achar<QComboBox>(tela.get(), "cbo_Abrangencia")->setEditText("Nacional");
  pressionar(t, "cmd_SalvarFormaPagamento");
  EXPECT_TRUE(lista()->isEnabled());
  EXPECT_EQ(coluna(lista(), 3), QStringList{"Nacional"});
  // The working-day arithmetic sees the holidays at once.
  EXPECT_TRUE(MDL_Funcoes_Data::VERIFICA_FERIADO(QDate(2031, 9, 7)));
}

TEST_P(Desvios, FeriadoDeixaAsTeclasParaAsCaixas) {
  abrir<Form_Feriados>();
  tela->show();
  // Focus and key events need a window that is really on screen; without this wait the focus
  // checks could fail for reasons that have nothing to do with the screen.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(tela.get()));
  pressionar(tela, "cmd_AddFormaPagamento");
  QLineEdit* nome = caixa("txt_Descricao");
  nome->setFocus();
  // The apostrophe is part of the check: it has to reach the box like any other character.
  QTest::keyClicks(nome, "Dia d'Ajuda");
  EXPECT_EQ(nome->text(), "Dia d'Ajuda");
  // Return must not move on to the next box, nor Escape close the screen.
  QTest::keyClick(nome, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), nome);
  QTest::keyClick(nome, Qt::Key_Escape);
  EXPECT_TRUE(tela->isVisible());
}

// ---------------------------------------------------------------- warehouses

TEST_P(Desvios, DepositoCarimbaAEmpresaMasServeATodasENaoSaiComSaldo) {
  auto* t = abrir<Form_Depositos>();
  pressionar(t, "cmd_AddDeposito");
  caixa("txt_DescricaoDeposito")->setText("Central");
  pressionar(t, "cmd_SalvarDeposito");
  pressionar(t, "cmd_AddDeposito");
  caixa("txt_DescricaoDeposito")->setText("Loja");
  achar<QCheckBox>(tela.get(), "Chk_ReservaEstoque")->setChecked(true);
  pressionar(t, "cmd_SalvarDeposito");
  EXPECT_EQ(coluna(lista(), 3), (QStringList{QStringLiteral("NÃO"), "SIM"}));
  const qint64 central = ids(lista())[0];
  const qint64 loja = ids(lista())[1];
  // Both warehouses carry company 7, the one logged in while they were saved. The test then
  // switches to company 8 to show that the stamp is set on creation and not on a later edit.
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ESTOQUE_DEPOSITOS WHERE ID_EMPRESA = 7").toInt(), 2);

  // Another company sees and edits the warehouse; it keeps its company.
  G::ID_EMPRESA_LOGADA = 8;
  // Changing the global tells the screen nothing, so the list is reloaded by hand as company 8.
  t->CARREGA_LISTVIEW_DEPOSITOS();
  abrirLinha(central);
  caixa("txt_localizacaoFisica")->setText("Rua B");
  pressionar(t, "cmd_SalvarDeposito");
  EXPECT_EQ(db().escalar("SELECT ID_EMPRESA FROM ESTOQUE_DEPOSITOS WHERE ID_ESTOQUE_DEPOSITO = ?", {central}).toInt(), 7);

  // A balance other than 0 refuses the delete; balances at 0 do not.
  const qint64 item = db().inserir("ITEM", "ID_ITEM", {{"DESCRI_INT_ITEM", "Parafuso"}});
  // This is an UPDATE, so it relies on a balance row for the warehouse and the item being there
  // already, though the test inserts none. The balance is -1 because a negative one must block the
  // delete as well.
  db().executar("UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = -1 WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ?",
                {central, item});
  selecionar(lista(), central);
  prompts.responder(Resposta::Sim);
  pressionar(t, "cmd_fechar_excluir");
  // Two prompts: the question, answered with Sim, and then the refusal. The balance is therefore
  // looked at after the user has confirmed.
  ASSERT_EQ(prompts.exibidos().size(), 2u);
  EXPECT_EQ(prompts.exibidos()[0].texto, QStringLiteral("Depósito: Central\n\nAtenção!! Deseja realmente Excluir esse Depósito ?"));
  EXPECT_EQ(prompts.exibidos()[1].texto,
            QStringLiteral("O Estoque Selecionado possui movimentos.\n\nRemova todos os movimentos e tente novamente."));
  EXPECT_EQ(prompts.exibidos()[1].titulo, QStringLiteral("ATENÇÃO."));
  EXPECT_EQ(prompts.exibidos()[1].icone, Icone::Exclamacao);
  EXPECT_EQ(db().escalar("SELECT EXCLUIDO FROM ESTOQUE_DEPOSITOS WHERE ID_ESTOQUE_DEPOSITO = ?", {central}).toInt(), 0);
  EXPECT_EQ(tela->idSelecionado(), central);

  selecionar(lista(), loja);
  prompts.responder(Resposta::Sim);
  pressionar(t, "cmd_fechar_excluir");
  // A delete only sets EXCLUIDO to 1: the row stays in the table and leaves the list.
  EXPECT_EQ(db().escalar("SELECT EXCLUIDO FROM ESTOQUE_DEPOSITOS WHERE ID_ESTOQUE_DEPOSITO = ?", {loja}).toInt(), 1);
  EXPECT_EQ(ids(lista()), QList<qint64>{central});
}

TEST_P(Desvios, DepositoEsperaOLancamentoEmCursoEOVeAntesDeExcluir) {
  if (db().motor() == ord::Motor::SQLite) {
    GTEST_SKIP() << "SQLite: the delete's transaction locks the whole database, no posting runs meanwhile";
  }
  auto* t = abrir<Form_Depositos>();
  pressionar(t, "cmd_AddDeposito");
  caixa("txt_DescricaoDeposito")->setText("Central");
  pressionar(t, "cmd_SalvarDeposito");
  const qint64 central = ids(lista())[0];
  const qint64 item = db().inserir("ITEM", "ID_ITEM", {{"DESCRI_INT_ITEM", "Parafuso"}});

  // Another workstation posts to the warehouse and commits only once the
  // delete waits for the balance it holds.
  std::promise<void> lancando;
  // The thread opens a connection of its own from a copy of the configuration made before it
  // starts. The rest is captured by reference, which holds because the thread is joined within
  // this test.
  std::thread outra([&, cfg = bancoTeste().config()] {
    auto b = ord::Banco::abrir(cfg);
    ord::Transacao tr(*b);
    b->executar("UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = 5 WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ?",
                {central, item});
    // Signalled after the UPDATE and before the commit, so when the test goes on the balance row
    // is already locked by this transaction.
    lancando.set_value();
    // Waits until some lock request in the server is not granted, which is the delete blocked on
    // the balance. It gives up after 500 turns of 20 ms, about 10 seconds, and commits anyway, so
    // the test cannot hang here.
    for (int i = 0; i < 500 && b->escalar("SELECT COUNT(*) FROM pg_locks WHERE NOT granted").toInt() == 0; ++i) {
      QThread::msleep(20);
    }
    tr.confirmar();
  });
  lancando.get_future().wait();
  selecionar(lista(), central);
  prompts.responder(Resposta::Sim);
  // Blocks this thread until the other transaction commits; the delete then has to see the balance
  // of 5 and not the one from before the wait.
  pressionar(t, "cmd_fechar_excluir");
  // Joined before the ASSERT below, which returns from the test when it fails: destroying a thread
  // that is still joinable ends the whole program.
  outra.join();
  ASSERT_EQ(prompts.exibidos().size(), 2u);
  EXPECT_EQ(prompts.exibidos()[1].texto,
            QStringLiteral("O Estoque Selecionado possui movimentos.\n\nRemova todos os movimentos e tente novamente."));
  EXPECT_EQ(db().escalar("SELECT EXCLUIDO FROM ESTOQUE_DEPOSITOS WHERE ID_ESTOQUE_DEPOSITO = ?", {central}).toInt(), 0);
}

// ---------------------------------------------------------------- units and scrap reasons

TEST_P(Desvios, UnidadeEMotivoLimitamSuasCaixas) {
  const qint64 kg = db().inserir("UNIDADES", "ID_Unidade", {{"Unidade", "KG"}});
  const qint64 cx = db().inserir("UNIDADES", "ID_Unidade", {{"Unidade", "CX"}});
  abrir<Form_UnidadeMedida>();
  EXPECT_EQ(ids(lista()), (QList<qint64>{kg, cx}));  // the order they were entered
  EXPECT_EQ(caixa("txt_DescriUnidadeMedida")->maxLength(), 8);

  // Opening the second screen destroys the units screen, so caixa and lista now look into this
  // one.
  auto* m = abrir<Form_MotivoRefugo>();
  pressionar(m, "cmd_Add_Motivo_Refugo");
  auto* carac = achar<QPlainTextEdit>(tela.get(), "txt_carac_refugo");
  // QPlainTextEdit has no maximum length of its own, so the screen has to cut the text itself, and
  // also when the text is set at once and not typed: 120 characters become 100.
  carac->setPlainText(QString(120, QLatin1Char('x')));
  EXPECT_EQ(carac->toPlainText().size(), 100);
}

// The factor is a number: a text that is none is refused like the other
// numeric boxes; a number is kept as it was typed.
TEST_P(Desvios, FatorDaUnidadeSoAceitaNumero) {
  auto* t = abrir<Form_UnidadeMedida>();
  pressionar(t, "cmd_AddUnidadeMedida");
  caixa("txt_SiglaUnidadeMedida")->setText("CX");
  caixa("txt_FatorUndiadeMedida")->setText("doze");
  pressionar(t, "cmd_SalvarUnidadeMedida");
  EXPECT_EQ(prompts.textos(), QStringList{QStringLiteral("Fator inválido: digite um número, como 1 ou 0,5.")});
  EXPECT_TRUE(tela->quadroAberto());
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM UNIDADES").toInt(), 0);

  // The refused save kept the frame open with "CX" in it, so only the factor is typed again.
  caixa("txt_FatorUndiadeMedida")->setText("1.000,5");
  pressionar(t, "cmd_SalvarUnidadeMedida");
  // Compared as text: the thousands point and the decimal comma are stored as typed, not turned
  // into 1000.5.
  EXPECT_EQ(db().escalar("SELECT Fator FROM UNIDADES WHERE Unidade = 'CX'").toString(), "1.000,5");
}

// ---------------------------------------------------------------- exchange rates

class Cotacao : public Desvios {
 protected:
  void SetUp() override {
    Desvios::SetUp();
    // A skip in the base SetUp only returns from that function, so it has to be asked for here
    // before going on.
    if (IsSkipped()) return;
    G::CAMINHO_SISTEMA = dir.path();
  }
  // Replaces the whole configuration file with this one entry. The file is closed, and so written
  // out, when the function returns; both tests call it before they open the screen. A failed
  // ASSERT here leaves only this function, not the test.
  void apontarPara(const QString& base) {
    QFile f(MDL_ABRE_BANCO::ARQUIVO_CONFIGURACAO());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("[Servicos_Web]\r\nCotacao_Moeda=" + base + "\r\n").toUtf8());
  }
  // This name hides the base class's escolher, so the call has to be qualified to reach it.
  void escolher(const QString& moeda) { TelaComBanco::escolher(achar<QComboBox>(tela.get(), "cbo_Moeda"), moeda); }
  QTemporaryDir dir;
};

TEST_P(Cotacao, DolarBaixaACotacaoDoDiaQueSeGravaSemPerderDecimais) {
  // Only the dollar's path gets a quote; every other request is answered with 404 and an empty
  // object, which the Euro step further down relies on.
  teste::ServidorHttp servidor([](const teste::PedidoHttp& p) {
    teste::RespostaHttp r;
    if (p.caminho == "/all/USD-BRL") {
      r.corpo = R"({"USD":{"code":"USD","codein":"BRL","bid":"4.9906","ask":"4.9921",
                   "create_date":"2023-06-01 17:00:00"}})";
    } else {
      r.status = 404;
      r.corpo = "{}";
    }
    return r;
  });
  apontarPara(servidor.base());
  auto* t = abrir<Form_CotacaoCambial>();
  auto* cbo = achar<QComboBox>(tela.get(), "cbo_Moeda");
  EXPECT_EQ(cbo->count(), 3);  // the currencies that come with the database

  pressionar(t, "cmd_AddCotacao");
  EXPECT_EQ(caixa("txt_DtCotacao")->text(), "05/03/2024");
  EXPECT_TRUE(caixa("txt_ValorVenda")->text().isEmpty());
  escolher("Dolar");
  ASSERT_EQ(servidor.pedidos().size(), 1u);
  EXPECT_EQ(servidor.pedidos()[0].caminho, "/all/USD-BRL");
  // The date of the quote replaces the one the new frame proposed. The ask price goes to the sale
  // box and the bid to the purchase box.
  EXPECT_EQ(caixa("txt_DtCotacao")->text(), "01/06/2023");
  EXPECT_EQ(caixa("txt_ValorVenda")->text(), "4,9921");
  EXPECT_EQ(caixa("txt_ValorCompra")->text(), "4,9906");
  pressionar(t, "cmd_SalvarCotacao");
  ord::Linha l = *db().primeira("SELECT * FROM COTACAO_CAMBIAL");
  EXPECT_EQ(l.texto("Moeda"), "Dolar");
  EXPECT_EQ(l.data("Data"), QDate(2023, 6, 1));
  EXPECT_DOUBLE_EQ(l.numero("Valor_Venda"), 4.9921);
  EXPECT_DOUBLE_EQ(l.numero("Valor_Compra"), 4.9906);
  // The list rounds to two decimals while the row keeps four, so a screen that refilled its boxes
  // from the list would lose 4,9921 on the next save.
  EXPECT_EQ(coluna(lista(), 2), QStringList{"4,99"});

  // Opened and saved again, the rate keeps its four decimals.
  abrirLinha(l.inteiro("ID_COT_CAMBIAL"));
  EXPECT_EQ(caixa("txt_ValorVenda")->text(), "4,9921");
  pressionar(t, "cmd_SalvarCotacao");
  EXPECT_DOUBLE_EQ(db().escalar("SELECT Valor_Venda FROM COTACAO_CAMBIAL").toDouble(), 4.9921);

  // Any other currency asks nothing and empties the date and the rates.
  pressionar(t, "cmd_AddCotacao");
  // A value is put in first, so that finding the box empty after the pick proves that it was
  // cleared.
  caixa("txt_ValorVenda")->setText("1");
  escolher("Real");
  EXPECT_EQ(servidor.pedidos().size(), 1u);
  EXPECT_TRUE(caixa("txt_DtCotacao")->text().isEmpty());
  EXPECT_TRUE(caixa("txt_ValorVenda")->text().isEmpty());
  // An answer without the currency's quote leaves them empty too.
  escolher("Euro");
  EXPECT_EQ(servidor.pedidos().size(), 2u);
  EXPECT_TRUE(caixa("txt_ValorVenda")->text().isEmpty());
  // A reply without a quote is passed over silently, unlike a service that cannot be reached,
  // which the next test expects to show an error.
  EXPECT_TRUE(prompts.exibidos().empty());

  // Both rates empty: only the sale rate is asked for.
  pressionar(t, "cmd_SalvarCotacao");
  EXPECT_EQ(prompts.textos(), QStringList{QStringLiteral("Preencha os Valores de Venda da Cotação")});
}

TEST_P(Cotacao, ServicoForaDoArMostraOErroEDeixaDigitar) {
  // Nothing listens on this port, so the request fails to connect instead of getting an error
  // reply.
  apontarPara(QStringLiteral("http://127.0.0.1:%1").arg(teste::ServidorHttp::portaFechada()));
  auto* t = abrir<Form_CotacaoCambial>();
  pressionar(t, "cmd_AddCotacao");
  escolher("Euro");
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].titulo, "Erro.");
  EXPECT_EQ(prompts.exibidos()[0].icone, Icone::Critico);
  EXPECT_TRUE(caixa("txt_DtCotacao")->text().isEmpty());
  EXPECT_TRUE(t->quadroAberto());

  // Typed by hand, a date left empty is listed first.
  caixa("txt_ValorVenda")->setText("5,5");
  caixa("txt_ValorCompra")->setText("5,4");
  pressionar(t, "cmd_SalvarCotacao");
  // Inserted without a currency, hence the empty last entry in column 4. Its 2020 date shows that
  // the row without a date comes before any dated one.
  db().inserir("COTACAO_CAMBIAL", "ID_COT_CAMBIAL", {{"Data", QDate(2020, 1, 1)}, {"Valor_Venda", 1}, {"Valor_Compra", 1}});
  t->CARREGA_LISTVIEW_COTACAO();
  EXPECT_EQ(coluna(lista(), 1), (QStringList{"", "01/01/2020"}));
  EXPECT_EQ(coluna(lista(), 4), (QStringList{"Euro", ""}));
}

// ---------------------------------------------------------------- chart of accounts

TEST_P(Desvios, PlanoDeContasDaEmpresaPerguntaQuandoAContaEstaEmUso) {
  auto* t = abrir<Form_PlanoContas>();
  clicarForaDasLinhas(lista());
  EXPECT_EQ(prompts.textos(), QStringList{"Nada para selecionar."});
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO.");

  // An account of company 8, which the list of company 7 must leave out.
  db().inserir("PLANO_DE_CONTAS", "ID_PLANO_DE_CONTA", {{"Conta_Contabil", "9.9"}, {"ID_EMPRESA", 8}});
  const qint64 caixaConta = db().inserir("PLANO_DE_CONTAS", "ID_PLANO_DE_CONTA",
                                         {{"Conta_Contabil", "1.1"}, {"DESCRICAO", "Caixa"}, {"ID_EMPRESA", 7}});
  const qint64 banco = db().inserir("PLANO_DE_CONTAS", "ID_PLANO_DE_CONTA",
                                    {{"Conta_Contabil", "1.2"}, {"DESCRICAO", "Banco"}, {"ID_EMPRESA", 7}});
  // Adds a title that uses the account through the given column. The column's name is pasted into
  // the SQL because a bound parameter can only stand for a value. The title is marked EXCLUIDO =
  // 1, so even a deleted title has to count as use.
  const auto titulo = [&](const char* coluna, qint64 conta) {
    db().executar(QStringLiteral("INSERT INTO C_PAGAR_RECEBER (%1, Data_Vencimento_Inicial, Data_Vencimento, EXCLUIDO) "
                                 "VALUES (?, ?, ?, 1)")
                      .arg(coluna),
                  {conta, QDate(2024, 1, 1), QDate(2024, 1, 1)});
  };
  titulo("ID_Conta_Contabil", caixaConta);
  titulo("ID_Conta_Contabil_Debito", banco);
  t->CARREGA_LIST_VIEW_PLANO_DE_CONTAS();
  EXPECT_EQ(ids(lista()), (QList<qint64>{caixaConta, banco}));

  prompts.limpar();
  abrirLinha(caixaConta);
  EXPECT_FALSE(lista()->isEnabled());
  caixa("txt_DescricaoConta")->setText("Caixa geral");
  // Answering Nao writes nothing and keeps the frame open with the typed text, so the second
  // press, answered with Sim, saves that same text.
  prompts.responder(Resposta::Nao);
  pressionar(t, "cmd_SalvaCC");
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].texto,
            QStringLiteral("Conta Contábil em Uso. A edição afetará os itens onde está conta está vinculada!\n\n"
                           "Deseja realmente Alterar essa Conta_Contábil?"));
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ALTERANDO.");
  EXPECT_TRUE(t->quadroAberto());
  EXPECT_EQ(db().escalar("SELECT DESCRICAO FROM PLANO_DE_CONTAS WHERE ID_PLANO_DE_CONTA = ?", {caixaConta}).toString(), "Caixa");
  prompts.responder(Resposta::Sim);
  pressionar(t, "cmd_SalvaCC");
  EXPECT_FALSE(t->quadroAberto());
  EXPECT_TRUE(lista()->isEnabled());
  EXPECT_EQ(db().escalar("SELECT DESCRICAO FROM PLANO_DE_CONTAS WHERE ID_PLANO_DE_CONTA = ?", {caixaConta}).toString(),
            "Caixa geral");

  // An account in use, as a title's credit or debit account, asks the long question.
  const QString emUso = QStringLiteral("Conta Contábil em Uso. A exclusão afetará os itens onde está conta está "
                                       "vinculada!\n\nDeseja realmente Excluir essa Conta_Contábil?");
  prompts.limpar();
  selecionar(lista(), caixaConta);
  pressionar(t, "cmd_exlcuir_end");
  // This account is used only as a debit account, the one before only as ID_Conta_Contabil, so
  // each of the two columns is tested on its own.
  selecionar(lista(), banco);
  pressionar(t, "cmd_exlcuir_end");
  EXPECT_EQ(prompts.textos(), (QStringList{emUso, emUso}));
  EXPECT_EQ(prompts.exibidos()[0].titulo, "EXCLUINDO.");
}

// ---------------------------------------------------------------- company groups

TEST_P(Desvios, GrupoComEmpresasNaoSaiEOBancoTambemRecusa) {
  // The chain the rule needs: an entity, a company on it and the row that ties the company to the
  // group. That last row is what blocks the delete.
  const qint64 grupo = db().inserir("GRUPOS_EMPRESAS", "ID_GRUPO", {{"Descricao_Grupo", "Sul"}});
  const qint64 entidade = db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Empresa Sul"}});
  const qint64 empresa = db().inserir("EMPRESAS", "ID_EMPRESA", {{"ID_ENTIDADE", entidade}});
  db().inserir("GRUPOS_EMPRESAS_EMPRESAS", "ID_GRUPO_EMPRESA", {{"ID_GRUPO", grupo}, {"ID_EMPRESA", empresa}});
  auto* t = abrir<Form_GrupoEmpresarial>();
  selecionar(lista(), grupo);
  prompts.responder(Resposta::Sim);
  pressionar(t, "cmd_exlcuir_Grupo");
  ASSERT_EQ(prompts.exibidos().size(), 2u);
  EXPECT_EQ(prompts.exibidos()[1].texto,
            QStringLiteral("Já existe pelo menos uma empresa cadastrada nesse Grupo. Apague todas as empresas "
                           "cadastradas e tente novamente."));
  EXPECT_EQ(prompts.exibidos()[1].titulo, "ERRO.");
  EXPECT_EQ(prompts.exibidos()[1].icone, Icone::Critico);
  EXPECT_EQ(ids(lista()), QList<qint64>{grupo});
  // The database keeps the rule on its own too.
  EXPECT_THROW(db().executar("DELETE FROM GRUPOS_EMPRESAS WHERE ID_GRUPO = ?", {grupo}), ord::ErroBanco);
}

// GoogleTest runs TEST_P bodies only for a suite that is instantiated, so each fixture needs its
// own line. Cotacao inherits the helpers of Desvios but not its tests, which therefore do not run
// twice.
ORDANIX_NOS_DOIS_MOTORES(Desvios);
ORDANIX_NOS_DOIS_MOTORES(Cotacao);

}  // namespace

}  // namespace test_desvios
