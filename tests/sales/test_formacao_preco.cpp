// The price-formation screen: its item list, the search and the count box;
// its frames open and close and do nothing else.
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "sales/form_formacao_preco.h"
#include "support/tela_teste.h"

namespace test_formacao_preco {

namespace {

class FormacaoPreco : public teste::TelaComBanco {
 protected:
  void SetUp() override {
    TelaComBanco::SetUp();
    if (IsSkipped()) return;
    // 40 live items C01..C40 whose external descriptions run the other way,
    // the items the searches look for, and a deleted one.
    for (int i = 1; i <= 40; ++i) {
      item(QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Item %1").arg(i),
           QStringLiteral("Z%1").arg(99 - i));
    }
    ab1 = item("AB-20", "Parafuso", "M");
    ab2 = item("ab-10", "Ábaco", "B");
    ab3 = item("ÁB-30", "abraçadeira", "A");
    item("XAB", "Sabão", "C");
    excluido = item("AB-99", "Abacate", "A", true);
  }
  void TearDown() override {
    tela.reset();
    TelaComBanco::TearDown();
  }
  qint64 item(const QString& codigo, const QString& interna, const QString& externa, bool excluidoItem = false) {
    return db().inserir("ITEM", "ID_ITEM",
                        {{"COD_INT_ITEM", codigo},
                         {"DESCRI_INT_ITEM", interna},
                         {"DESCRI_EXT_ITEM", externa},
                         {"EXCLUIDO", excluidoItem ? 1 : 0}});
  }
  void abrir() {
    tela = std::make_unique<Form_Formacao_Preco>();
    tela->Form_Load();
    tela->show();
    lista = achar<QTreeWidget>(tela.get(), "lstv_Item");
  }
  void pesquisar(const QString& texto) { achar(tela.get(), "txt_PesquisaItem")->setText(texto); }

  std::unique_ptr<Form_Formacao_Preco> tela;
  QTreeWidget* lista = nullptr;
  qint64 ab1 = 0, ab2 = 0, ab3 = 0, excluido = 0;
};

TEST_P(FormacaoPreco, AbreComOsPrimeiros32PorCodigoEOTotal) {
  abrir();
  EXPECT_EQ(tela->windowTitle(), "Formação de Preços de Venda <<< EM DESENVOLVIMENTO >>> ");
  EXPECT_TRUE(achar<QRadioButton>(tela.get(), "opt_CodigoProduto")->isChecked());
  EXPECT_EQ(achar(tela.get(), "txt_QtdeListV")->text(), "32");
  EXPECT_EQ(achar(tela.get(), "txt_tt_Registros")->text(), "44");
  // By code, letter case and accents aside: ab-10, AB-20, ÁB-30, then C01 to C29.
  QStringList esperados = {"ab-10", "AB-20", "ÁB-30"};
  for (int i = 1; i <= 29; ++i) esperados << QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'));
  EXPECT_EQ(coluna(lista, 1), esperados);
  EXPECT_FALSE(ids(lista).contains(excluido));
  EXPECT_TRUE(achar<QGroupBox>(tela.get(), "frame_Precos")->isHidden());
  EXPECT_TRUE(achar<QFrame>(tela.get(), "frame_AdicionandoLista")->isHidden());
}

// The search text begins the code or the description, whatever the letter
// case and the accents; the count box stays applied.
TEST_P(FormacaoPreco, PesquisaPeloComecoSemCaixaNemAcento) {
  abrir();
  pesquisar("ab");
  // Sorted by the external description: A, B, M.
  EXPECT_EQ(ids(lista), (QList<qint64>{ab3, ab2, ab1}));
  achar<QRadioButton>(tela.get(), "opt_DescricaoInterna")->click();
  // "Ábaco" and "abraçadeira" by internal description; "Sabão" has "ab" inside only.
  EXPECT_EQ(ids(lista), (QList<qint64>{ab2, ab3}));
  // The apostrophe, typed or pasted, goes at once.
  pesquisar("a'b");
  EXPECT_EQ(achar(tela.get(), "txt_PesquisaItem")->text(), "ab");
  EXPECT_EQ(ids(lista), (QList<qint64>{ab2, ab3}));
  pesquisar("");
  EXPECT_EQ(lista->topLevelItemCount(), 32);
  // Counted once: searches leave the total alone.
  EXPECT_EQ(achar(tela.get(), "txt_tt_Registros")->text(), "44");
}

TEST_P(FormacaoPreco, CaixaDeQuantidadeSoLimitaComNumeroInteiroPositivo) {
  abrir();
  const struct {
    const char* texto;
    int linhas;
  } casos[] = {{"5", 5}, {"0", 44}, {"-1", 44}, {"1,5", 44}, {"abc", 44}, {"", 44}, {"100", 44}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    achar(tela.get(), "txt_QtdeListV")->setText(c.texto);
    pressionar(tela, "cmd_atualizar");
    EXPECT_EQ(lista->topLevelItemCount(), c.linhas);
    EXPECT_TRUE(prompts.exibidos().empty());
  }
}

// A count that cannot be read answers 0 and is told, never taken for no item.
TEST_P(FormacaoPreco, ContagemQueFalhaEMostradaEDaZero) {
  abrir();
  prompts.limpar();
  db().executar("ALTER TABLE ITEM RENAME TO ITEM_FORA");
  EXPECT_EQ(tela->MOSTRAR_QTDE_REGISTROS(), 0.0);
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO.");
  EXPECT_FALSE(prompts.exibidos()[0].texto.isEmpty());
}

TEST_P(FormacaoPreco, QuadrosAbremEFechamSemFazerNada) {
  db().executar("UPDATE ITEM SET EXCLUIDO = 1");
  abrir();
  auto* precos = achar<QGroupBox>(tela.get(), "frame_Precos");
  auto* painel = achar<QFrame>(tela.get(), "frame_AdicionandoLista");
  // An empty list: the click's message, and nothing opens.
  duploCliqueSemLinha(lista);
  EXPECT_EQ(prompts.textos(), QStringList{"Nada para selecionar."});
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ATENÇÃO.");
  EXPECT_EQ(prompts.exibidos()[0].icone, ord::Icone::Exclamacao);
  EXPECT_TRUE(precos->isHidden());

  db().executar("UPDATE ITEM SET EXCLUIDO = 0 WHERE ID_ITEM = ?", {ab1});
  pressionar(tela, "cmd_atualizar");
  clicarLinha(lista, ab1);
  duploClique(lista);
  EXPECT_EQ(tela->itemAtual(), ab1);
  EXPECT_FALSE(precos->isHidden());
  EXPECT_EQ(achar<QLabel>(tela.get(), "lbl_Cod_Descr")->text(), "Código : AB-20 | Descrição : Parafuso");
  EXPECT_EQ(achar<QTreeWidget>(tela.get(), "Lstv_Precos_Item")->topLevelItemCount(), 0);

  pressionar(tela, "cmd_Novo_Preco_Item");
  EXPECT_FALSE(painel->isHidden());
  achar(tela.get(), "txt_CustoUnitario")->setText("10,50");
  pressionar(tela, "cmd_SalvarListaProduto");
  pressionar(tela, "cmd_Fechar");
  EXPECT_TRUE(painel->isHidden());
  // Shown again, the panel keeps what was typed.
  pressionar(tela, "cmd_Novo_Preco_Item");
  EXPECT_EQ(achar(tela.get(), "txt_CustoUnitario")->text(), "10,50");
  EXPECT_EQ(achar(tela.get(), "txt_ValorVendaComICMS")->text(), "");
  // The calculation reads its entries, numbers or not, and changes nothing yet.
  achar(tela.get(), "txt_PesoUnitario")->setText("abc");
  prompts.limpar();
  tela->CALCULAR_VALOR_PRODUTO();
  EXPECT_TRUE(prompts.exibidos().empty());
  EXPECT_EQ(achar(tela.get(), "txt_CustoUnitario")->text(), "10,50");
  EXPECT_EQ(achar(tela.get(), "txt_PesoUnitario")->text(), "abc");
  EXPECT_EQ(achar(tela.get(), "txt_ValorVendaComICMS")->text(), "");
  pressionar(tela, "cmd_Fechar_Precos");
  EXPECT_TRUE(precos->isHidden());
}

ORDANIX_NOS_DOIS_MOTORES(FormacaoPreco);

}  // namespace

}  // namespace test_formacao_preco
