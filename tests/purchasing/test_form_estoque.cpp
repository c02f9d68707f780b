// The stock view and the transfer screen driven as the clerk drives them:
// the item list's count box and search, a counted quantity written over one
// balance, and moves between two warehouses with their questions.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include "purchasing/form_estoque.h"
#include "stock/mdl_estoque.h"
#include "purchasing/form_estoquemovimentacaodepositos.h"
#include "support/tabela_presa.h"
#include "support/tela_teste.h"

namespace test_form_estoque {

namespace {

using ord::Resposta;

class FormEstoque : public teste::TelaComBanco {
 protected:
  void SetUp() override {
    TelaComBanco::SetUp();
    if (IsSkipped()) return;
    m6 = item("PARAFUSO M6", 120, 5);
    sextavado = item("Parafuso sextavado", 0, 0);
    parabola = item("PARÁBOLA", 1, 1);
    porca = item("PORCA", 3, QVariant());
    item("PARAFUSO VELHO", 1, 1, true);
    item("100% ALGODÃO", 1, 1);
    central = db().inserir("ESTOQUE_DEPOSITOS", "ID_ESTOQUE_DEPOSITO", {{"Nome_Deposito", "Central"}});
    filial = db().inserir("ESTOQUE_DEPOSITOS", "ID_ESTOQUE_DEPOSITO", {{"Nome_Deposito", "Filial"}});
    definir(central, m6, 10);
  }
  qint64 item(const QString& descricao, const QVariant& atual, const QVariant& reservado, bool excluido = false) {
    return db().inserir("ITEM", "ID_ITEM",
                        {{"DESCRI_EXT_ITEM", descricao}, {"DESCRI_INT_ITEM", descricao}, {"Estoque_Atual", atual},
                         {"Estoque_Reservado", reservado}, {"EXCLUIDO", excluido ? 1 : 0}});
  }
  void definir(qint64 dep, qint64 it, double q) {
    db().executar("UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = ? WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ?",
                  {q, dep, it});
  }
  double saldo(qint64 dep, qint64 it) {
    return db()
        .escalar("SELECT QUANTIDADE FROM ESTOQUE_DEPOSITOS_PROD WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ?",
                 {dep, it})
        .toDouble();
  }
  qint64 linhaSaldo(qint64 dep, qint64 it) {
    return db()
        .escalar("SELECT ID_ESTOQUE_DEPOSITO_PROD FROM ESTOQUE_DEPOSITOS_PROD "
                 "WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ?",
                 {dep, it})
        .toLongLong();
  }
  // The screen shown on PARAFUSO M6: its warehouse list, count box and correction frame.
  struct Contagem {
    QTreeView* depositos;
    QLineEdit* quantidade;
    QGroupBox* quadro;
  };
  Contagem abrirNoM6(Form_Estoque& tela) {
    tela.show();
    const Contagem c{achar<QTreeView>(&tela, "ListV_Depositos"), achar<QLineEdit>(&tela, "txt_Quantidade"),
                     achar<QGroupBox>(&tela, "frm_lancamento_estoque")};
    escolher(achar<QComboBox>(&tela, "cbo_item_pesquisa"), "PARAFUSO M6");
    return c;
  }
  qint64 m6 = 0, sextavado = 0, parabola = 0, porca = 0, central = 0, filial = 0;
};

TEST_P(FormEstoque, ListaPelaCaixaDeQuantidadeEPelaPesquisa) {
  Form_Estoque tela;
  tela.show();
  auto* lista = achar<QTreeView>(&tela, "ListV_Estoque");
  auto* qtde = achar<QLineEdit>(&tela, "txt_QtdeListV");
  auto* cbo = achar<QComboBox>(&tela, "cbo_item_pesquisa");
  EXPECT_EQ(achar<QLineEdit>(&tela, "txt_tt_Registros")->text(), "5");
  for (const char* texto : {"0", "letras", "", "50"}) {
    SCOPED_TRACE(texto);
    qtde->setText(texto);
    pressionar(&tela, "cmd_atualizar");
    EXPECT_EQ(linhasDe(lista), 5);
  }
  qtde->setText("2");
  pressionar(&tela, "cmd_atualizar");
  EXPECT_EQ(coluna(lista, 1), (QStringList{"100% ALGODÃO", "PARÁBOLA"}));
  qtde->setText("");

  // The typed start of the shown field, letter case and accents aside; % is a character.
  for (const char* texto : {"par", "PAR", "pará"}) {
    SCOPED_TRACE(texto);
    cbo->setEditText(texto);
    EXPECT_EQ(ids(lista), (QList<qint64>{parabola, m6, sextavado}));
  }
  cbo->setEditText("%");
  EXPECT_EQ(linhasDe(lista), 0);
  cbo->setEditText("100%");
  EXPECT_EQ(linhasDe(lista), 1);

  // A pick keeps one item, also while other text is typed; an empty box goes back to the text.
  escolher(cbo, "PORCA");
  EXPECT_EQ(ids(lista), QList<qint64>{porca});
  EXPECT_EQ(textoCelula(lista, 0, 3), "");  // no reserved figure: no reserved and no total
  EXPECT_EQ(textoCelula(lista, 0, 4), "");
  cbo->setEditText("PAR");
  EXPECT_EQ(ids(lista), QList<qint64>{porca});
  cbo->setEditText("");
  EXPECT_EQ(linhasDe(lista), 5);
}

// On a busy server the item list a clerk asks for runs past the session's
// time-out for a hung command: it waits and lists, and the time-out is back after.
TEST_P(FormEstoque, ListaDeItensEsperaOServidorOcupado) {
  if (GetParam() != ord::Motor::PostgreSQL) GTEST_SKIP() << "o tempo limite é da sessão do PostgreSQL";
  Form_Estoque tela;
  tela.show();
  auto* lista = achar<QTreeView>(&tela, "ListV_Estoque");
  prompts.limpar();
  teste::TabelaPresa presa(bancoTeste(), QStringLiteral("ITEM"));
  QTest::mouseClick(achar<QAbstractButton>(&tela, "cmd_atualizar"), Qt::LeftButton);
  const auto fim = presa.terminar(db());
  EXPECT_TRUE(fim.esperou);
  EXPECT_EQ(fim.falha, "");
  EXPECT_EQ(fim.tempoDepois, teste::TabelaPresa::kTempoCurto);
  EXPECT_EQ(prompts.textos(), QStringList{});
  EXPECT_EQ(linhasDe(lista), 5);
}

TEST_P(FormEstoque, ContagemGravadaNoSaldoSemMovimento) {
  Form_Estoque tela;
  const auto [depositos, quantidade, quadro] = abrirNoM6(tela);
  ASSERT_EQ(linhasDe(depositos), 2);
  EXPECT_EQ(coluna(depositos, 3), (QStringList{"Central", "Filial"}));
  clicarLinha(depositos, linhaSaldo(central, m6));
  duploClique(depositos);
  ASSERT_TRUE(quadro->isVisible());
  EXPECT_EQ(quantidade->text(), "10,00");
  EXPECT_EQ(achar<QLineEdit>(&tela, "txt_Deposito")->text(), "Central");

  // A count that is no number, or below zero, is refused naming the box; the frame stays open.
  const std::pair<const char*, QString> recusas[] = {
      {"doze", "O valor digitado em \"Quantidade (Inventário)\" não é um número.\n"
               "Digite o número com vírgula decimal, por exemplo 17,5."},
      {"-1", "O valor digitado em \"Quantidade (Inventário)\" não pode ser negativo."}};
  for (const auto& [texto, mensagem] : recusas) {
    SCOPED_TRACE(texto);
    quantidade->clear();
    QTest::keyClicks(quantidade, texto);
    prompts.limpar();
    QTest::mouseClick(achar<QAbstractButton>(&tela, "cmd_Salvar_Mov_estoque"), Qt::LeftButton);
    EXPECT_EQ(prompts.textos(), QStringList{mensagem});
    EXPECT_TRUE(quadro->isVisible());
    EXPECT_DOUBLE_EQ(saldo(central, m6), 10);
  }

  quantidade->setText("1.234,5");
  pressionar(&tela, "cmd_Salvar_Mov_estoque");
  EXPECT_FALSE(quadro->isVisible());
  EXPECT_DOUBLE_EQ(saldo(central, m6), 1234.5);
  EXPECT_EQ(textoCelula(depositos, 0, 4), "1.234,50");

  clicarLinha(depositos, linhaSaldo(central, m6));
  duploClique(depositos);
  quantidade->setText("");
  pressionar(&tela, "cmd_Salvar_Mov_estoque");
  EXPECT_DOUBLE_EQ(saldo(central, m6), 0);
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ESTOQUE_MOVIMENTOS").toInt(), 0);
  EXPECT_DOUBLE_EQ(db().escalar("SELECT Estoque_Atual FROM ITEM WHERE ID_ITEM = ?", {m6}).toDouble(), 120);
}

// A count is written only over the balance the clerk saw: a posting made
// between the load and CONFIRMAR (by another workstation on PostgreSQL) is
// asked about, naming both balances, and Não writes nothing. A count confirmed
// as shown keeps the stored decimals.
TEST_P(FormEstoque, ContagemNaoSobrescreveLancamentoFeitoDepoisDeCarregada) {
  namespace E = MDL_ESTOQUE;
  struct Caso {
    const char* nome;
    double inicial;
    const char* mostrado;
    double lancado;        // posted between the load and CONFIRMAR
    const char* digitado;  // nullptr: the box left as shown
    std::vector<Resposta> respostas;
    double contagem;  // the count the question names
    double esperado;
  };
  const Caso casos[] = {
      {"nao: nada gravado", 10, "10,00", 5, nullptr, {Resposta::Nao}, 10, 15},
      {"sim: a contagem vale", 10, "10,00", 5, nullptr, {Resposta::Sim}, 10, 10},
      {"sim com outra contagem", 10, "10,00", -2, "12", {Resposta::Sim}, 12, 12},
      {"tres casas confirmadas", 2.345, "2,345", 0, nullptr, {}, 0, 2.345},
      {"contagem sem lancamento", 2.345, "2,345", 0, "7,5", {}, 0, 7.5},
  };
  const auto lancarDeOutraEstacao = [&](double q) {
    const QString sql = QStringLiteral("UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = QUANTIDADE + ? "
                                       "WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ?");
    if (GetParam() == ord::Motor::PostgreSQL) bancoTeste().outraConexao()->executar(sql, {q, central, m6});
    else db().executar(sql, {q, central, m6});
  };
  Form_Estoque tela;
  const auto [depositos, quantidade, quadro] = abrirNoM6(tela);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    definir(central, m6, c.inicial);
    tela.CARREGA_LISTVIEW_DEPOSITOS_QTDS();
    clicarLinha(depositos, linhaSaldo(central, m6));
    duploClique(depositos);
    ASSERT_TRUE(quadro->isVisible());
    EXPECT_EQ(quantidade->text(), c.mostrado);
    if (c.lancado != 0) lancarDeOutraEstacao(c.lancado);
    if (c.digitado) quantidade->setText(c.digitado);
    prompts.limpar();
    for (Resposta r : c.respostas) prompts.responder(r);
    pressionar(&tela, "cmd_Salvar_Mov_estoque");
    if (c.respostas.empty()) {
      EXPECT_TRUE(prompts.textos().isEmpty());
    } else {
      EXPECT_EQ(prompts.textos(), QStringList{E::MSG_SALDO_MUDOU(c.inicial, c.inicial + c.lancado, c.contagem)});
    }
    EXPECT_EQ(saldo(central, m6), c.esperado);
    // Não leaves the frame open with the count; a written count closes it.
    EXPECT_EQ(quadro->isVisible(), c.esperado != c.contagem && !c.respostas.empty());
    if (quadro->isVisible()) pressionar(&tela, "cmd_fechar_Moviemento_Estoque");
  }
  EXPECT_TRUE(E::MSG_SALDO_MUDOU(10, 15, 10).contains("Saldo carregado: 10,00\r\nSaldo atual: 15,00"));
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ESTOQUE_MOVIMENTOS").toInt(), 0);
}

TEST_P(FormEstoque, TransferenciaEntreDepositos) {
  Form_EstoqueMovimentacaoDepositos tela;
  tela.show();
  auto* esquerda = achar<QTreeView>(&tela, "ListV_Item_Deposito_Orig");
  auto* origem = achar<QComboBox>(&tela, "cbo_deposito_1_origem");
  auto* destino = achar<QComboBox>(&tela, "cbo_deposito_2_destino");
  auto* qtd = achar<QLineEdit>(&tela, "txt_qtd_movimento");
  escolherChave(origem, central);
  // The same warehouse on both sides: refused, the side stays empty.
  escolherChave(destino, central);
  EXPECT_EQ(prompts.textos(), QStringList{"Depósitos Iguais. Selecione outro Depósito."});
  EXPECT_EQ(tela.depositoDestino(), 0);
  // A row taken up with no warehouse opposite.
  prompts.limpar();
  clicarLinha(esquerda, linhaSaldo(central, m6));
  EXPECT_EQ(prompts.textos(), QStringList{"Depósito para lançamento não encontrado.\r\nVerifique os Depósitos."});

  escolherChave(destino, filial);
  prompts.limpar();
  definir(central, m6, 2.345);
  tela.CARREGA_LISTVIEW_PROD_ORIGEM();
  clicarLinha(esquerda, linhaSaldo(central, m6));
  EXPECT_EQ(qtd->text(), "2,345");  // the exact balance
  EXPECT_EQ(achar<QLabel>(&tela, "lbl_Item_Selecionado")->text(),
            " PARAFUSO M6 >> Estoque Reservado: 5 >> Estoque Disponivel: 120");
  EXPECT_FALSE(achar<QPushButton>(&tela, "cmd_Esquerda")->isVisible());
  // The arrow keys select the row reached and take it up as a click does.
  qtd->clear();
  esquerda->selectionModel()->clear();
  esquerda->setFocus();
  QTest::keyClick(esquerda, Qt::Key_Home);
  ASSERT_GE(linhaAtual(esquerda), 0);
  EXPECT_TRUE(esquerda->selectionModel()->isRowSelected(linhaAtual(esquerda), {}));
  EXPECT_EQ(tela.origem().idSelecionado(), esquerda->model()->index(linhaAtual(esquerda), 0).data().toLongLong());
  EXPECT_FALSE(qtd->text().isEmpty());

  struct Caso {
    const char* nome;
    double antes;
    const char* quantidade;
    std::vector<Resposta> respostas;
    double origemDepois, destinoDepois;
    QString primeira;
  };
  const Caso casos[] = {
      {"o saldo todo", 2.345, "2,345", {Resposta::Sim}, 0, 2.345, "CONFIRMA O ENVIO DESSA QUANTIDADE?"},
      {"15 de 10, nao", 10, "15", {Resposta::Sim, Resposta::Nao}, 10, 0, "CONFIRMA O ENVIO DESSA QUANTIDADE?"},
      {"15 de 10, sim", 10, "15", {Resposta::Sim, Resposta::Sim}, -5, 15, "CONFIRMA O ENVIO DESSA QUANTIDADE?"},
      {"sem saldo", 0, "1", {}, 0, 0, "Depósito com Saldo igual ou menor que Zero"},
      {"recusa nao grava", 10, "4", {Resposta::Nao}, 10, 0, "CONFIRMA O ENVIO DESSA QUANTIDADE?"},
      // The box is checked first, naming it; nothing is asked of what cannot go.
      {"quantidade zero", 10, "0", {}, 10, 0, "O valor digitado em \"Quantidade\" deve ser maior que zero."},
      {"menos um", 10, "-1", {}, 10, 0, "O valor digitado em \"Quantidade\" deve ser maior que zero."},
      {"letras", 10, "x", {}, 10, 0,
       "O valor digitado em \"Quantidade\" não é um número.\nDigite o número com vírgula decimal, por exemplo 17,5."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    definir(central, m6, c.antes);
    definir(filial, m6, 0);
    tela.CARREGA_LISTVIEW_PROD_ORIGEM();
    clicarLinha(esquerda, linhaSaldo(central, m6));
    qtd->clear();
    QTest::keyClicks(qtd, c.quantidade);
    prompts.limpar();
    for (Resposta r : c.respostas) prompts.responder(r);
    QTest::mouseClick(achar<QAbstractButton>(&tela, "cmd_Direita"), Qt::LeftButton);
    ASSERT_FALSE(prompts.exibidos().empty());
    EXPECT_EQ(prompts.exibidos()[0].texto, c.primeira);
    if (c.respostas.empty()) {
      EXPECT_EQ(prompts.textos(), QStringList{c.primeira});
    }
    EXPECT_DOUBLE_EQ(saldo(central, m6), c.origemDepois);
    EXPECT_DOUBLE_EQ(saldo(filial, m6), c.destinoDepois);
  }

  // No live balance of the item on the receiving side: refused, nothing written.
  definir(central, m6, 10);
  db().executar("UPDATE ESTOQUE_DEPOSITOS_PROD SET EXCLUIDO = 1 WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ?",
                {filial, m6});
  tela.CARREGA_LISTVIEW_PROD_ORIGEM();
  clicarLinha(esquerda, linhaSaldo(central, m6));
  prompts.limpar();
  prompts.responder(Resposta::Sim);
  pressionar(&tela, "cmd_Direita");
  EXPECT_DOUBLE_EQ(saldo(central, m6), 10);
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ESTOQUE_MOVIMENTOS").toInt(), 0);
}

// The warehouse or the item deleted at another workstation after this one
// loaded its screen: the transfer and the count are refused on the screen,
// naming what is gone, and nothing is written.
TEST_P(FormEstoque, TransferenciaEContagemDeDepositoOuItemExcluidoEmOutraEstacao) {
  auto outra = bancoTeste().outraConexao();
  {
    Form_EstoqueMovimentacaoDepositos tela;
    tela.show();
    auto* esquerda = achar<QTreeView>(&tela, "ListV_Item_Deposito_Orig");
    escolherChave(achar<QComboBox>(&tela, "cbo_deposito_1_origem"), central);
    escolherChave(achar<QComboBox>(&tela, "cbo_deposito_2_destino"), filial);
    clicarLinha(esquerda, linhaSaldo(central, m6));
    auto* qtd = achar<QLineEdit>(&tela, "txt_qtd_movimento");
    qtd->clear();
    QTest::keyClicks(qtd, "4");
    outra->executar("UPDATE ESTOQUE_DEPOSITOS SET EXCLUIDO = 1 WHERE ID_ESTOQUE_DEPOSITO = ?", {filial});
    prompts.limpar();
    prompts.responder(Resposta::Sim);
    QTest::mouseClick(achar<QAbstractButton>(&tela, "cmd_Direita"), Qt::LeftButton);
    // (then the lists reloaded: the deleted warehouse's side holds no row to take up)
    EXPECT_EQ(prompts.textos().mid(0, 2), (QStringList{"CONFIRMA O ENVIO DESSA QUANTIDADE?",
                                                       MDL_ESTOQUE::MSG_DEPOSITO_EXCLUIDO("\"Filial\"")}));
    EXPECT_DOUBLE_EQ(saldo(central, m6), 10);
    EXPECT_DOUBLE_EQ(saldo(filial, m6), 0);
  }
  Form_Estoque tela;
  const auto [depositos, quantidade, quadro] = abrirNoM6(tela);
  clicarLinha(depositos, linhaSaldo(central, m6));
  duploClique(depositos);
  ASSERT_TRUE(quadro->isVisible());
  quantidade->clear();
  QTest::keyClicks(quantidade, "7");
  outra->executar("UPDATE ITEM SET EXCLUIDO = 1 WHERE ID_ITEM = ?", {m6});
  prompts.limpar();
  QTest::mouseClick(achar<QAbstractButton>(&tela, "cmd_Salvar_Mov_estoque"), Qt::LeftButton);
  EXPECT_EQ(prompts.textos(), QStringList{MDL_ESTOQUE::MSG_ITEM_EXCLUIDO("\"PARAFUSO M6\"")});
  EXPECT_TRUE(quadro->isVisible());
  EXPECT_DOUBLE_EQ(saldo(central, m6), 10);
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ESTOQUE_MOVIMENTOS").toInt(), 0);
}

ORDANIX_NOS_DOIS_MOTORES(FormEstoque);

}  // namespace

}  // namespace test_form_estoque
