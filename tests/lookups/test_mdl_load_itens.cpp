// Items by any of their four identifying fields and by finality, an item's
// unit, its routings, and the steps of a routing.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QStringList>

#include "lookups/mdl_load.h"
#include "support/banco_teste.h"

namespace {

namespace L = MDL_LOAD;

QStringList textos(const QComboBox& cbo) {
  QStringList t;
  for (int i = 0; i < cbo.count(); ++i) t << cbo.itemText(i);
  return t;
}

class LoadItens : public teste::ComBanco {
 protected:
  qint64 item(const QString& codigo, const QVariant& descricao, int finalidade, bool excluido = false) {
    return db().inserir("ITEM", "ID_ITEM",
                        {{"COD_INT_ITEM", codigo + "-I"},
                         {"COD_EXT_ITEM", codigo},
                         {"DESCRI_INT_ITEM", descricao.isNull() ? QVariant() : QVariant(descricao.toString() + " int")},
                         {"DESCRI_EXT_ITEM", descricao},
                         {"ID_FINALIDADE_PROD", finalidade},
                         {"EXCLUIDO", excluido ? 1 : 0}});
  }
};

TEST_P(LoadItens, ItensPorCampoEFinalidade) {
  const qint64 parafuso = item("P1", "Parafuso", 1);
  const qint64 arruela = item("A1", "Arruela", 2);
  const qint64 porca = item("P2", "Porca", 3);
  const qint64 bucha = item("B1", "Bucha", 0);
  const qint64 apagado = item("X1", "Apagado", 1, true);
  const qint64 semDescricao = item("S1", QVariant(), 0);

  const struct {
    int campo;
    int filtro;
    QStringList textos;
  } casos[] = {
      {3, 1, {"Parafuso", "Porca"}},              // sale: finality 1 or 3
      {3, 2, {"Arruela", "Porca"}},               // purchase: finality 2 or 3
      {3, 0, {"Arruela", "Bucha", "Parafuso", "Porca"}},
      {1, 9, {"A1", "B1", "P1", "P2", "S1"}},
      {2, 1, {"Parafuso int", "Porca int"}},
      {0, 2, {"A1-I", "P2-I"}},
  };
  QComboBox cbo;
  for (const auto& c : casos) {
    L::LOAD_COMBO_ITENS(cbo, c.campo, c.filtro);
    EXPECT_EQ(textos(cbo), c.textos) << c.campo << "/" << c.filtro;
  }
  L::LOAD_COMBO_ITENS(cbo, 3, 0);
  EXPECT_EQ(L::ID_DO_ITEM(cbo, 0), arruela);
  EXPECT_THROW(L::LOAD_COMBO_ITENS(cbo, 4, 0), std::invalid_argument);
  EXPECT_EQ(cbo.count(), 4);  // a list that cannot be made leaves the box as it was

  EXPECT_EQ(L::RETORNA_ID_ITEM("parafuso", 3), parafuso);
  EXPECT_EQ(L::RETORNA_ID_ITEM("p2", 1), porca);
  EXPECT_EQ(L::RETORNA_ID_ITEM("Bucha int", 2), bucha);
  EXPECT_EQ(L::RETORNA_ID_ITEM("X1-I", 0), apagado);  // deleted items are found
  EXPECT_EQ(L::RETORNA_ID_ITEM("Nada", 3), 0);
  EXPECT_THROW(L::RETORNA_ID_ITEM("Parafuso", 7), std::invalid_argument);

  // The field of an item passes over what it cannot read.
  EXPECT_EQ(L::RETORNA_CAMPO_ITEM(apagado, 3), "Apagado");
  EXPECT_EQ(L::RETORNA_CAMPO_ITEM(porca, 0), "P2-I");
  EXPECT_EQ(L::RETORNA_CAMPO_ITEM(semDescricao, 3), "");
  EXPECT_EQ(L::RETORNA_CAMPO_ITEM(0, 3), "");
  EXPECT_EQ(L::RETORNA_CAMPO_ITEM(987654, 3), "");
  EXPECT_EQ(L::RETORNA_CAMPO_ITEM(porca, 9), "");

  // The unit of a live item; nothing for a deleted or missing one.
  db().executar("UPDATE ITEM SET ID_Unidade = 4 WHERE ID_ITEM IN (?, ?)", {parafuso, apagado});
  db().executar("UPDATE ITEM SET ID_Unidade = NULL WHERE ID_ITEM = ?", {bucha});
  EXPECT_EQ(L::RETORNA_ID_UNIDADE_ITEM(parafuso), QVariant(qint64(4)));
  EXPECT_TRUE(L::RETORNA_ID_UNIDADE_ITEM(apagado).isNull());
  EXPECT_TRUE(L::RETORNA_ID_UNIDADE_ITEM(987654).isNull());
  EXPECT_TRUE(L::RETORNA_ID_UNIDADE_ITEM(bucha).isNull());
}

TEST_P(LoadItens, RoteirosEEtapas) {
  const qint64 a = item("A", "Item A", 1);
  const qint64 b = item("B", "Item B", 1);
  auto roteiro = [&](qint64 it, const char* nome, bool excluido = false) {
    return db().inserir("ITEM_ROTEIROS", "ID_ITEM_ROTEIRO",
                        {{"ID_ITEM", it}, {"Roteiro_Nome", nome}, {"EXCLUIDO", excluido ? 1 : 0}});
  };
  const qint64 principal = roteiro(a, "Principal");
  const qint64 alternativo = roteiro(a, "Alternativo");
  const qint64 velho = roteiro(a, "Velho", true);
  const qint64 principalB = roteiro(b, "Principal");

  QComboBox cbo;
  L::LOAD_COMBO_ROTEIROS_ITEM(cbo, a);
  EXPECT_EQ(textos(cbo), QStringList({"Alternativo", "Principal"}));
  EXPECT_EQ(L::ID_DO_ITEM(cbo, 1), principal);
  EXPECT_EQ(L::RETORNA_ID_ROTEIRO_ITEM("principal", b), principalB);
  EXPECT_EQ(L::RETORNA_ID_ROTEIRO_ITEM("Velho", a), velho);
  EXPECT_EQ(L::RETORNA_ID_ROTEIRO_ITEM("Alternativo", b), 0);
  EXPECT_EQ(L::RETORNA_ROTEIRO_ITEM(velho), "Velho");
  EXPECT_EQ(L::RETORNA_ROTEIRO_ITEM(0), "");

  auto operacao = [&](const QString& nome) {
    return db().inserir("OPERACOES", "ID_OPERACOES", {{"Operacao_Nome", nome}});
  };
  const qint64 corte = operacao("Corte");
  const qint64 dobra = operacao("Dobra");
  const qint64 solda = operacao("Solda / Ponto");
  auto etapa = [&](qint64 rot, int seq, qint64 op, bool excluido = false) {
    return db().inserir("ITEM_ROTEIROS_OPERACOES", "ID_ITEM_ROTEIRO_OPERACAO",
                        {{"ID_ITEM_ROTEIRO", rot}, {"Sequencia", seq}, {"ID_OPERACOES", op}, {"EXCLUIDO", excluido ? 1 : 0}});
  };
  const qint64 e30 = etapa(principal, 30, corte);
  const qint64 e10 = etapa(principal, 10, corte);
  const qint64 e20 = etapa(principal, 20, dobra);
  const qint64 e40 = etapa(principal, 40, solda);
  const qint64 e50 = etapa(principal, 50, dobra, true);
  etapa(alternativo, 10, corte);

  L::LOAD_COMBO_OPERACOES_ROTEIRO(cbo, principal);
  EXPECT_EQ(textos(cbo), QStringList({"10 / Corte", "20 / Dobra", "30 / Corte", "40 / Solda / Ponto"}));
  EXPECT_EQ(L::ID_DO_ITEM(cbo, 2), e30);

  const struct {
    const char* texto;
    qint64 etapa;
  } casos[] = {
      {"30 / Corte", e30},          // the sequence tells two steps of one operation apart
      {"10 / Corte", e10},
      {"99 / Corte", e30},          // no step of that sequence: the lowest key of the operation
      {"Dobra", e20},               // no slash: the whole text is the operation
      {"40 / Solda / Ponto", e40},  // only the first slash separates
      {"50 / Dobra", e50},
      {"10 / Fresa", 0},
  };
  for (const auto& c : casos) EXPECT_EQ(L::RETORNA_ID_OPERACAO_ROTEIRO(principal, c.texto), c.etapa) << c.texto;
  EXPECT_EQ(L::RETORNA_ID_OPERACAO_ROTEIRO(principalB, "10 / Corte"), 0);
  EXPECT_EQ(L::RETORNA_OPERACAO_ROTEIRO(e50), "50 / Dobra");
  EXPECT_EQ(L::RETORNA_OPERACAO_ROTEIRO(0), "");
  EXPECT_THROW(L::RETORNA_OPERACAO_ROTEIRO(987654), ord::ErroBanco);
}

ORDANIX_NOS_DOIS_MOTORES(LoadItens);

}  // namespace
