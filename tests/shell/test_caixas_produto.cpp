// The product boxes filled by what is typed, on every screen that has one,
// as the menu opens the screen: with two products in the register, the
// arrow of the empty box lists both before anything is typed, and typing
// narrows them.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <string>

#include "shell/apoio_telas.h"
#include "support/combo_digitada.h"

namespace test_caixas_produto {

namespace {

// Seeds two products, then takes one combo box at a time from a table: opens its screen, finds the
// box by object name, compares the whole list, types one letter into the box and compares the list
// again. The lists are compared as ordered lists, so the order of the entries is checked along
// with their text. Both products are in the register before the first screen opens, and all the
// boxes share them.
class CaixasDeProduto : public teste::TelasRegistradas {};

TEST_P(CaixasDeProduto, SetaDaCaixaVaziaListaOsProdutosEODigitadoEstreita) {
  // Inserted against the alphabet, so a box that merely kept the order of insertion would fail
  // against lists that begin with Arruela.
  for (const char* p : {"Parafuso", "Arruela"}) {
    const QString t = QString::fromUtf8(p);
    // Every text column gets its own form of the name, for Parafuso P-I, P1, "Parafuso int" and
    // "Parafuso", so the list a box shows tells which column fills it.
    db().inserir("ITEM", "ID_ITEM",
                 {{"COD_INT_ITEM", t.left(1) + "-I"},
                  {"COD_EXT_ITEM", t.left(1) + "1"},
                  {"DESCRI_INT_ITEM", t + " int"},
                  {"DESCRI_EXT_ITEM", t},
                  {"ID_FINALIDADE_PROD", 3}});
  }
  const QStringList descricoes{"Arruela", "Parafuso"}, codigos{"A1", "P1"};
  const struct {
    const char* tela;
    const char* caixa;
    // Needs at least two entries with different first letters, as the second one supplies the
    // letter typed below.
    QStringList lista;
  } caixas[] = {
      {"Form_PedidoVendas", "cbo_Produtos", descricoes},
      {"Form_PedidoVendas", "cbo_Produtos_Codigo", codigos},
      {"Form_Orcamento", "cbo_Produtos", descricoes},
      {"Form_Orcamento", "cbo_Produtos_Codigo", codigos},
      {"Form_Orcamento", "cbo_Descr_Item_Estrutura", descricoes},
      {"Form_Orcamento", "cbo_Cod_Item_Estrutura", codigos},
      {"Form_VALES", "cbo_Produto", descricoes},
      {"Form_FATURAMENTO", "cbo_Produtos", descricoes},
      {"Form_FATURAMENTO", "cbo_Produtos_Codigo", codigos},
      {"Form_ListaPrecos", "cbo_Item", {"A-I", "P-I"}},
      {"Form_ListaPrecos", "cbo_item_pesquisa", {"A-I", "P-I"}},
      {"Form_ListaPrecos", "cbo_DescricaoItem", {"Arruela int", "Parafuso int"}},
      {"Form_ListaPrecos", "cbo_descr_pesquisa", {"Arruela int", "Parafuso int"}},
      {"Form_RASTREIO_MANUTENCAO", "cbo_Produtos", descricoes},
      {"Form_RASTREIO_MANUTENCAO", "cbo_Produtos_Pesquisa", descricoes},
      {"Form_RASTREIO_MANUTENCAO", "cbo_Produtos_Codigo", codigos},
      {"Form_RASTREIO_MANUTENCAO", "cbo_Produtos_Codigo_Pesquisa", codigos},
      {"Form_PCP", "cbo_Produto", descricoes},
      {"Form_MaquinasEquipamentos", "cbo_Produto", descricoes},
      {"Form_PedidoCompras", "cbo_Item", descricoes},
      {"form_Requisicao", "cbo_Produto", descricoes},
  };
  for (const auto& c : caixas) {
    SCOPED_TRACE(std::string(c.tela) + " " + c.caixa);
    QWidget* tela = ord::Telas::abrir(QString::fromLatin1(c.tela));
    // A screen or box that is not found ends the whole test, while a wrong list is reported and
    // the next box still runs.
    ASSERT_TRUE(tela);
    auto* cbo = tela->findChild<QComboBox*>(QString::fromLatin1(c.caixa));
    ASSERT_TRUE(cbo);
    EXPECT_EQ(teste::abrirLista(cbo), c.lista);
    // With the codes A1 and P1 this types P, and mid(1) then expects P1 alone. The box must be
    // editable, since lineEdit() is null otherwise.
    QTest::keyClicks(cbo->lineEdit(), c.lista[1].left(1));
    EXPECT_EQ(teste::abrirLista(cbo), c.lista.mid(1));
  }
}

ORDANIX_NOS_DOIS_MOTORES(CaixasDeProduto);

}  // namespace

}  // namespace test_caixas_produto
