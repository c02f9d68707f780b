// The item record: what each box stores and shows back, the sale price, and
// the characteristic captions kept in the carrier row.
#include <gtest/gtest.h>

#include <QHash>

#include "foundation/mdl_globais.h"
#include "items/mdl_item.h"
#include "support/banco_teste.h"

namespace test_item {

namespace {

using MDL_ITEM::COLUNA_DA_CAIXA;
using MDL_ITEM::VALOR;

// What the frame writes: each box's text by its name (lookup boxes: the key
// as text); boxes not named are empty.
ord::Valores valores(const QHash<QString, QString>& caixas) {
  // Goes through every column the record declares, not just the boxes named by the caller, so the
  // insert gets a value for each column even when the test fills in only a few.
  ord::Valores v;
  for (const MDL_ITEM::Coluna& c : MDL_ITEM::COLUNAS()) {
    // QHash::value gives an empty QString for a box that is not in the hash, so an unnamed box
    // follows the same VALOR rule as one left blank.
    const std::optional<QVariant> valor = VALOR(c, caixas.value(c.caixa));
    // A refused text fails the test here but does not stop it: the column then goes in as null.
    // ASSERT_TRUE would not compile, as it needs a function returning void.
    EXPECT_TRUE(valor) << c.caixa.toStdString();
    v.emplace_back(c.coluna, valor.value_or(QVariant()));
  }
  return v;
}

// VALOR has three outcomes to tell apart: no value at all (the text is refused), a null to store,
// and a real value. An empty text can lead to any stored form, depending on the box: 0.0 for
// txt_Altura, null for txt_qt_embalagem, "SEM GTIN" for txt_EAN_GTIN.
TEST(RegistroItem, CadaCaixaGuardaPelaSuaRegra) {
  struct Caso {
    const char* caixa;
    const char* texto;
    QVariant esperado;  // invalid: the save is refused
    // This flag selects the refusal check. While it is false, a null esperado means that VALOR
    // accepts the text and hands back a null to store.
    bool recusa = false;
  };
  const Caso casos[] = {
      {"txt_DescricaoInterna", "", QVariant()},
      {"txt_DescricaoInterna", "  ", QStringLiteral("  ")},  // blanks are not empty
      {"txt_Altura", "", 0.0},
      {"txt_Altura", "1.234,5", 1234.5},
      {"txt_Altura", "12.5", {}, true},  // a point is no decimal separator
      {"txt_qt_embalagem", "", QVariant()},
      {"txt_ICMS", "18", 18.0},
      {"txt_Preco_Estrutura", "1.234,5000", 1234.5},
      {"txt_MarkUp", "abc", {}, true},
      {"txt_EAN_GTIN", "", QStringLiteral("SEM GTIN")},
      {"txt_EAN_Trib_GTIN", "7891234567895", QStringLiteral("7891234567895")},
      {"cbo_Status", "Inativo", 1},
      {"cbo_Status", "inativo", 0},
      {"cbo_Status", "", 0},
      {"chk_calc_mrp", "1", 1},
      {"chk_calc_mrp", "0", 0},
      {"cbo_UnMedida", "0", qint64{0}},
      {"cbo_UnMedida", "7", qint64{7}},
      {"cbo_Moeda_Preco_Estrutura", "", QVariant()},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.caixa) + " \"" + c.texto + "\"");
    const std::optional<QVariant> v = VALOR(COLUNA_DA_CAIXA(QString::fromLatin1(c.caixa)), QString::fromUtf8(c.texto));
    // A refused case has no value to look at, so the loop must move on before the dereferences
    // below.
    if (c.recusa) {
      EXPECT_FALSE(v);
      continue;
    }
    ASSERT_TRUE(v);
    // Nullness is compared on its own first, so a null cannot pass for a 0 or an empty text, nor
    // the other way round.
    EXPECT_EQ(v->isNull(), c.esperado.isNull());
    if (!c.esperado.isNull()) {
      EXPECT_EQ(*v, c.esperado);
    }
  }
  EXPECT_EQ(MDL_ITEM::MENSAGEM_NUMERO_INVALIDO(COLUNA_DA_CAIXA("txt_Altura")),
            QStringLiteral("O valor digitado em \"Alt.mm\" não é um número.\n"
                           "Digite o número com vírgula decimal, por exemplo 17,5."));
  // A fixed total, so adding or removing a column has to be acknowledged here as well.
  EXPECT_EQ(MDL_ITEM::COLUNAS().size(), 41u);
}

using GravacaoItem = teste::ComBanco;

// Saves an item with few boxes filled and reads the raw row, then runs the way back through TEXTO.
// The null and zero lists record which columns other code may find null after such a save.
TEST_P(GravacaoItem, ItemMinimoGuardaZerosNulosSemGtinERealEVoltaFormatado) {
  // Fixed date and user, because DATA_CADASTRO and USUARIO_CADASTRO are expected to repeat them
  // below.
  const ord::Carimbo c{QDate(2024, 3, 5), QTime(10, 0), QStringLiteral("ana")};
  const qint64 id = ord::inserirLinha(db(), MDL_ITEM::TABELA(),
                                      valores({{"txt_DescricaoInterna", "Eixo"},
                                               {"txt_DesenhoInterno", "EX-1"},
                                               {"txt_DescricaoComercial", "Eixo"},
                                               {"txt_DesenhoComercial", "EX-1"},
                                               {"cbo_FinalidadeProduto", "3"},
                                               {"cbo_Status", "Ativo"},
                                               {"txt_MarkUp", "0"},
                                               {"cbo_Moeda_Preco_Estrutura", "Real"}}),
                                      c);
  const ord::Linha l = *db().primeira("SELECT * FROM ITEM WHERE ID_ITEM = ?", {id});
  for (const char* zero : {"Altura", "Largura", "Profundidade", "Diam_Interno", "Diam_Externo", "Estoque_Min",
                           "Estoque_Max", "Estoque_Atual", "PRECO_ESTRUTURA", "MARKUP", "VALOR_VENDA", "ID_Unidade",
                           "ID_NCM", "ID_SEG_MERCADO", "ID_GRUPO_COMPRAS", "ID_ORIGEM", "Inativo", "Controlar_Estoque",
                           "Calcular_MRP", "Necessidade_Constante", "CONGELAR_PRECO", "Enviar_CodInterno_NFe",
                           "EXCLUIDO"}) {
    // Checked apart from the number, so that a column left null cannot slip through as zero.
    EXPECT_FALSE(l.nulo(zero)) << zero;
    EXPECT_EQ(l.numero(zero), 0.0) << zero;
  }
  for (const char* nulo : {"Revisao", "ALIQ_ICMS", "ALIQ_IPI", "Quant_em_Embalagem", "Vida_Util", "Localizacao",
                           "Peso_Acabado", "Localizacao_Nivel", "Localizacao_Coluna", "Marca_Fabricante", "OBS"}) {
    EXPECT_TRUE(l.nulo(nulo)) << nulo;
  }
  EXPECT_EQ(l.texto("EAN_GTIN"), "SEM GTIN");
  EXPECT_EQ(l.texto("EAN_Trib_GTIN"), "SEM GTIN");
  EXPECT_EQ(l.texto("MOEDA"), "Real");
  EXPECT_EQ(l.inteiro("ID_FINALIDADE_PROD"), 3);
  EXPECT_EQ(l.data("DATA_CADASTRO"), QDate(2024, 3, 5));
  EXPECT_EQ(l.texto("USUARIO_CADASTRO"), "ana");

  // Shown back: numbers as plain text, prices and markup in their formats.
  const auto texto = [&](const char* caixa) { return MDL_ITEM::TEXTO(COLUNA_DA_CAIXA(caixa), l); };
  EXPECT_EQ(texto("txt_Altura"), "0");
  EXPECT_EQ(texto("txt_EstoqueAtual"), "0");
  EXPECT_EQ(texto("txt_Preco_Estrutura"), "0,0000");
  EXPECT_EQ(texto("txt_Valor_Venda"), "0,0000");
  EXPECT_EQ(texto("txt_MarkUp"), "0,00");
  EXPECT_EQ(texto("txt_EAN_GTIN"), "SEM GTIN");
  EXPECT_EQ(texto("txt_qt_embalagem"), "");
  EXPECT_EQ(texto("cbo_Status"), "Ativo");
  EXPECT_EQ(texto("chk_calc_mrp"), "0");

  // A price of 1234.5 comes back as 1.234,5000 and goes in again as 1234.5.
  db().executar("UPDATE ITEM SET PRECO_ESTRUTURA = 1234.5, Altura = 12.75, Inativo = 1 WHERE ID_ITEM = ?", {id});
  // The row has to be read again: l still holds the values from before the UPDATE.
  const ord::Linha m = *db().primeira("SELECT * FROM ITEM WHERE ID_ITEM = ?", {id});
  const auto& preco = COLUNA_DA_CAIXA("txt_Preco_Estrutura");
  EXPECT_EQ(MDL_ITEM::TEXTO(preco, m), "1.234,5000");
  // Showing a price and saving it untouched must not change it, so the thousands point that TEXTO
  // writes has to be understood by VALOR.
  EXPECT_EQ(VALOR(preco, MDL_ITEM::TEXTO(preco, m)), QVariant(1234.5));
  EXPECT_EQ(MDL_ITEM::TEXTO(COLUNA_DA_CAIXA("txt_Altura"), m), "12,75");
  EXPECT_EQ(MDL_ITEM::TEXTO(COLUNA_DA_CAIXA("cbo_Status"), m), "Inativo");
  // One insert was made in this test, so the count of 1 relies on ITEM being empty at the start.
  EXPECT_EQ(MDL_ITEM::QTDE_ITENS(db()), 1);
}

ORDANIX_NOS_DOIS_MOTORES(GravacaoItem);

// The sale price is price × (1 + markup / 100), shown with four decimals: 59,9 with 12,5 gives
// 59.9 × 1.125 = 67,3875. A markup of zero or below adds nothing, so -5 leaves 100 at 100,0000.
// With a zero markup the price text is passed on even if it is empty or not a number.
TEST(PrecoVenda, MarkupSobreOPrecoDaEstrutura) {
  struct Caso {
    const char* preco;
    const char* markup;
    // std::nullopt and QString() differ here: the first leaves the box alone, the second empties
    // it.
    std::optional<QString> venda;  // nothing: the box keeps its text
  };
  const Caso casos[] = {
      {"100", "10", QStringLiteral("110,0000")},
      {"1", "10", QStringLiteral("1,1000")},
      {"12", "10", QStringLiteral("13,2000")},
      {"125", "10", QStringLiteral("137,5000")},
      {"59,9", "12,5", QStringLiteral("67,3875")},
      {"100", "0", QStringLiteral("100,0000")},
      {"100", "-5", QStringLiteral("100,0000")},
      {"100", "", std::nullopt},
      {"100", "abc", std::nullopt},
      {"", "10", std::nullopt},
      {"", "0", QString()},
      {"abc", "0", QStringLiteral("abc")},
      {"abc", "10", std::nullopt},
      {"1.234,5", "0", QStringLiteral("1.234,5000")},
      // Double precision throughout: no single-precision noise in the markup.
      {"100000", "33,33", QStringLiteral("133.330,0000")},
      {"1000", "33,33", QStringLiteral("1.333,3000")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.preco) + " + " + c.markup + "%");
    EXPECT_EQ(MDL_ITEM::VALOR_VENDA(QString::fromUtf8(c.preco), QString::fromUtf8(c.markup)), c.venda);
  }
}

using LegendasCarac = teste::ComBanco;

// The captions belong to the whole database but live in one ITEM row, the one with the smallest
// key. Reading and saving must agree on that row, or saved captions would seem to vanish.
TEST_P(LegendasCarac, GuardadasNoItemDeMenorChaveMesmoExcluido) {
  // No item: nowhere to keep them.
  EXPECT_FALSE(MDL_ITEM::LEGENDAS_CARAC(db()));
  EXPECT_FALSE(MDL_ITEM::SALVA_CARAC(db(), {"Cor", "", ""}));

  // The old change date and user are there to show that saving captions leaves the carrier's
  // change stamp alone.
  const qint64 portador = db().inserir("ITEM", "ID_ITEM",
                                       {{"DESCRI_INT_ITEM", "Primeiro"},
                                        {"EXCLUIDO", 1},
                                        {"DATA_ULT_ALT", QDate(2020, 1, 2)},
                                        {"USUARIO_ULT_ALT", "rui"}});
  // A live item with a later key: a search that skipped deleted rows would wrongly choose this
  // one.
  const qint64 outro = db().inserir("ITEM", "ID_ITEM", {{"DESCRI_INT_ITEM", "Segundo"}});
  // The carrier is written last on PostgreSQL's heap, which returns it last unordered.
  db().executar("UPDATE ITEM SET DESCRI_INT_ITEM = 'Primeiro!' WHERE ID_ITEM = ?", {portador});

  const auto legendas = MDL_ITEM::LEGENDAS_CARAC(db());
  // Stops the test here if no carrier was found, since the loop dereferences the result.
  ASSERT_TRUE(legendas);
  for (int n = 0; n < 3; ++n) {
    EXPECT_FALSE((*legendas)[static_cast<size_t>(n)]);
    // A caption never set is read as an empty optional, and LEGENDA_EXIBIDA then falls back to the
    // default for that position, counted from 0.
    EXPECT_EQ(MDL_ITEM::LEGENDA_EXIBIDA((*legendas)[static_cast<size_t>(n)], n), MDL_ITEM::LEGENDAS_PADRAO[n]);
  }
  EXPECT_EQ(MDL_ITEM::LEGENDAS_PADRAO[0], QStringLiteral("Caracaterística 1"));

  ASSERT_TRUE(MDL_ITEM::SALVA_CARAC(db(), {"Cor", "Acabamento", ""}));
  const ord::Linha l = *db().primeira("SELECT * FROM ITEM WHERE ID_ITEM = ?", {portador});
  EXPECT_EQ(l.texto("Label_Carac_1"), "Cor");
  EXPECT_EQ(l.texto("Label_Carac_2"), "Acabamento");
  // The empty third caption is stored as null, not as an empty text.
  EXPECT_TRUE(l.nulo("Label_Carac_3"));
  // Nothing else of the carrier changes, and no other row gets captions.
  EXPECT_EQ(l.data("DATA_ULT_ALT"), QDate(2020, 1, 2));
  EXPECT_EQ(l.texto("USUARIO_ULT_ALT"), "rui");
  EXPECT_TRUE(db().primeira("SELECT * FROM ITEM WHERE ID_ITEM = ?", {outro})->nulo("Label_Carac_1"));

  // Read anew from the database, as legendas was taken before the save.
  const auto lidas = *MDL_ITEM::LEGENDAS_CARAC(db());
  EXPECT_EQ(MDL_ITEM::LEGENDA_EXIBIDA(lidas[0], 0), "Cor");
  EXPECT_EQ(MDL_ITEM::LEGENDA_EXIBIDA(lidas[2], 2), "Caracaterística 3");
  // An empty caption is shown as the default one too.
  db().executar("UPDATE ITEM SET Label_Carac_2 = '' WHERE ID_ITEM = ?", {portador});
  EXPECT_EQ(MDL_ITEM::LEGENDA_EXIBIDA((*MDL_ITEM::LEGENDAS_CARAC(db()))[1], 1), "Caracaterística 2");
}

ORDANIX_NOS_DOIS_MOTORES(LegendasCarac);

}  // namespace

}  // namespace test_item
