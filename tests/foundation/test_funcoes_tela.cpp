/*
 * Checks screen helpers that centre a form, search one column of a list and append status marks to
 * a window title. No widget is shown: the tests call the helpers directly and read back the
 * position, current item or title.
 */
#include <gtest/gtest.h>

#include <QTreeWidget>
#include <QWidget>

#include "foundation/mdl_funcoes_tela.h"
#include "support/prompt_roteiro.h"

namespace test_funcoes_tela {

namespace {

TEST(FuncoesTela, CentralizaTruncandoParaZero) {
  // The left offset is half the difference and the top offset a quarter. For 100 and 107 the
  // difference is -7, giving -3 and -1; rounding down would give -4 and -2.
  struct Caso {
    int container, tela, esquerda, topo;
  } casos[] = {{107, 100, 3, 1}, {100, 107, -3, -1}, {105, 100, 2, 1}, {95, 100, -2, -1}, {100, 100, 0, 0}};
  for (const auto& c : casos) {
    EXPECT_EQ(MDL_FUNCOES::CENTRALIZA_ESQUERDA(c.container, c.tela), c.esquerda) << c.container << "/" << c.tela;
    EXPECT_EQ(MDL_FUNCOES::CENTRALIZA_TOPO(c.container, c.tela), c.topo) << c.container << "/" << c.tela;
  }
}

TEST(FuncoesTela, TelaMaiorQueAJanelaComecaNaBorda) {
  QWidget janela;
  janela.resize(400, 300);
  QWidget tela;
  tela.resize(500, 200);
  // The width difference of -100 would put the left edge at -50, so it is held at 0, while the top
  // is (300 - 200) / 4 = 25.
  MDL_FUNCOES::CENTRALIZA_FORM(&janela, &tela);
  EXPECT_EQ(tela.pos(), QPoint(0, 25));
  tela.resize(300, 500);
  MDL_FUNCOES::CENTRALIZA_FORM(&janela, &tela);
  EXPECT_EQ(tela.pos(), QPoint(50, 0));
}

TEST(FuncoesTela, PesquisaNaListaSelecionaAPrimeiraOuAvisa) {
  teste::PromptRoteiro prompts;
  QTreeWidget lista;
  lista.setColumnCount(2);
  // "5102 Revenda" stands above the exact "5102" to show that the first row containing the word
  // wins over a full match further down.
  for (const auto& [a, b] : {std::pair{"0", "zero"}, {"5101", "Venda"}, {"5102 Revenda", "x"}, {"5102", "outra"}}) {
    lista.addTopLevelItem(new QTreeWidgetItem(QStringList{a, b}));
  }
  QString texto = "5102";
  MDL_FUNCOES::PESQUISA_LISTVIEW(lista, texto, 0);
  EXPECT_EQ(lista.currentItem(), lista.topLevelItem(2));  // whole word, nearer the top

  texto = "VENDA";
  MDL_FUNCOES::PESQUISA_LISTVIEW(lista, texto, 1);
  EXPECT_EQ(lista.currentItem(), lista.topLevelItem(1));

  // An empty search text is rewritten to "0" in the caller's variable and then searched as such,
  // which finds the first row.
  texto.clear();
  MDL_FUNCOES::PESQUISA_LISTVIEW(lista, texto, 0);
  EXPECT_EQ(texto, "0");
  EXPECT_EQ(lista.currentItem(), lista.topLevelItem(0));

  texto = "510";  // a piece of a word does not match
  MDL_FUNCOES::PESQUISA_LISTVIEW(lista, texto, 0);
  // A failed search leaves the current item where it was and shows one prompt.
  EXPECT_EQ(lista.currentItem(), lista.topLevelItem(0));
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].texto, "Nenhum Registro Encontrado");
  EXPECT_EQ(prompts.exibidos()[0].titulo, " ");
}

TEST(FuncoesTela, MarcaStatusAcrescentaACadaChamada) {
  QWidget tela;
  tela.setWindowTitle("Lista de Preços");
  MDL_FUNCOES::MARCA_TELA_STATUS(&tela, true, true);
  EXPECT_EQ(tela.windowTitle(),
            QStringLiteral("Lista de Preços <<< EM DESENVOLVIMENTO >>>  <<< EM HOMOLOGAÇÃO >>> "));
  MDL_FUNCOES::MARCA_TELA_STATUS(&tela, false, false);
  MDL_FUNCOES::MARCA_TELA_STATUS(&tela, true, false);
  EXPECT_TRUE(tela.windowTitle().endsWith(" <<< EM DESENVOLVIMENTO >>> "));
  // One mark comes from the first call and one from the third; marks already in the title are
  // neither replaced nor merged.
  EXPECT_EQ(tela.windowTitle().count("DESENVOLVIMENTO"), 2);
}

}  // namespace

}  // namespace test_funcoes_tela
