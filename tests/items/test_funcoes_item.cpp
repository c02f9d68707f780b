// The unit shown beside a chosen item.
#include <gtest/gtest.h>

#include "items/mdl_funcoes_item.h"
#include "support/banco_teste.h"

namespace test_funcoes_item {

namespace {

using UnidadeItem = teste::ComBanco;

// Deletion does not hide the unit: the item with EXCLUIDO = 1 gives "KG" just as the live one
// does, through the same unit row.
TEST_P(UnidadeItem, SiglaDaUnidadeDoItemMesmoExcluido) {
  const qint64 kg = db().inserir("UNIDADES", "ID_Unidade", {{"Descricao", "Quilo"}, {"Unidade", "KG"}});
  const qint64 comUnidade = db().inserir("ITEM", "ID_ITEM", {{"ID_Unidade", kg}});
  const qint64 excluido = db().inserir("ITEM", "ID_ITEM", {{"ID_Unidade", kg}, {"EXCLUIDO", 1}});
  const qint64 unidadeZero = db().inserir("ITEM", "ID_ITEM", {{"ID_Unidade", 0}});
  const qint64 unidadeNula = db().inserir("ITEM", "ID_ITEM", {{"ID_Unidade", QVariant()}});

  EXPECT_EQ(MDL_FUNCOES_ITEM::RETORNA_UNIDADE_ITEM(comUnidade), "KG");
  EXPECT_EQ(MDL_FUNCOES_ITEM::RETORNA_UNIDADE_ITEM(excluido), "KG");
  // Having no unit to find must give an empty text, whatever the cause: a unit key of 0, a null
  // unit key, item key 0, or a key this test never inserted.
  EXPECT_EQ(MDL_FUNCOES_ITEM::RETORNA_UNIDADE_ITEM(unidadeZero), "");
  EXPECT_EQ(MDL_FUNCOES_ITEM::RETORNA_UNIDADE_ITEM(unidadeNula), "");
  EXPECT_EQ(MDL_FUNCOES_ITEM::RETORNA_UNIDADE_ITEM(0), "");
  EXPECT_EQ(MDL_FUNCOES_ITEM::RETORNA_UNIDADE_ITEM(999999), "");
}

ORDANIX_NOS_DOIS_MOTORES(UnidadeItem);

}  // namespace

}  // namespace test_funcoes_item
