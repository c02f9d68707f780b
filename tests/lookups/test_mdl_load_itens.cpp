// Items by any of their four identifying fields and by finality, an item's
// unit, its routings, and the steps of a routing.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include <functional>
#include <vector>

#include "lookups/mdl_load.h"
#include "platform/escuta_banco.h"
#include "support/banco_teste.h"
#include "support/combo_digitada.h"

namespace test_mdl_load_itens {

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

// A box of a register filled by what is typed: its arrow, with the box
// empty, opens on the first live rows in the box's order (letter case and
// accents aside), as many as its list shows, and reads only those; typing
// narrows them, and the box emptied again opens on the first again.
TEST_P(LoadItens, SetaDaCaixaVaziaAbreNasPrimeirasLinhasEODigitadoEstreita) {
  item("P1", "Parafuso", 1);
  item("A1", "Arruela", 2);
  item("G1", "Água", 3);
  item("X1", "Apagado", 1, true);
  item("S1", QVariant(), 3);  // no description: no entry, nor a place among the first
  db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Transportes Beta"}, {"Tipo_Fornecedor", 1}});
  db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Transportes Alfa"}, {"Tipo_Fornecedor", 1}});
  db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Cliente Só"}, {"Tipo_Fornecedor", 0}});
  using teste::Abertura;
  const struct {
    const char* caso;
    std::function<void(QComboBox&)> carregar;
    Abertura como;
    QStringList lista;
  } casos[] = {
      {"descrição", [](QComboBox& c) { L::COMPLETAR_COMBO_ITENS(c, 3, 0); }, Abertura::Seta,
       {"Água", "Arruela", "Parafuso"}},
      {"descrição, F4", [](QComboBox& c) { L::COMPLETAR_COMBO_ITENS(c, 3, 0); }, Abertura::F4,
       {"Água", "Arruela", "Parafuso"}},
      {"descrição, Alt+Baixo", [](QComboBox& c) { L::COMPLETAR_COMBO_ITENS(c, 3, 0); }, Abertura::AltBaixo,
       {"Água", "Arruela", "Parafuso"}},
      {"código", [](QComboBox& c) { L::COMPLETAR_COMBO_ITENS(c, 1, 0); }, Abertura::Seta, {"A1", "G1", "P1", "S1"}},
      {"itens de venda", [](QComboBox& c) { L::COMPLETAR_COMBO_ITENS(c, 3, 1); }, Abertura::Seta,
       {"Água", "Parafuso"}},
      {"descrição interna", [](QComboBox& c) { L::COMPLETAR_COMBO_ITENS(c, 2, 2); }, Abertura::Seta,
       {"Água int", "Arruela int"}},
      {"transportadora", [](QComboBox& c) { L::COMPLETAR_COMBO_ENTIDADES(c, 2); }, Abertura::Seta,
       {"Transportes Alfa", "Transportes Beta"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    QComboBox cbo;
    cbo.setEditable(true);
    c.carregar(cbo);
    cbo.show();
    EXPECT_EQ(textos(cbo), QStringList());
    EXPECT_EQ(teste::abrirLista(&cbo, c.como), c.lista);
    EXPECT_EQ(cbo.currentText(), "");  // nothing is picked by opening
  }

  QComboBox cbo;
  cbo.setEditable(true);
  L::COMPLETAR_COMBO_ITENS(cbo, 3, 0);
  cbo.show();
  EXPECT_EQ(teste::abrirLista(&cbo), QStringList({"Água", "Arruela", "Parafuso"}));
  QTest::keyClicks(cbo.lineEdit(), "AR");
  EXPECT_EQ(teste::abrirLista(&cbo), QStringList({"Arruela"}));
  QTest::keyClick(cbo.lineEdit(), Qt::Key_Backspace);
  QTest::keyClick(cbo.lineEdit(), Qt::Key_Backspace);
  EXPECT_EQ(textos(cbo), QStringList());
  EXPECT_EQ(teste::abrirLista(&cbo), QStringList({"Água", "Arruela", "Parafuso"}));

  // A register longer than the list: only the rows the list shows at once
  // are read, the first in its order.
  for (int i = 30; i >= 1; --i) {
    item(QStringLiteral("N%1").arg(i), QStringLiteral("Nó %1").arg(i, 2, 10, QLatin1Char('0')), 0);
  }
  QComboBox grande;
  grande.setEditable(true);
  grande.setMaxVisibleItems(4);
  L::COMPLETAR_COMBO_ITENS(grande, 3, 0);
  grande.show();
  QStringList comandos;
  std::vector<ord::Params> valores;
  ord::escutarComandos([&](const QString& sql, const ord::Params& p, bool) {
    comandos << sql;
    valores.push_back(p);
  });
  const QStringList lista = teste::abrirLista(&grande);
  ord::escutarComandos({});
  EXPECT_EQ(lista, QStringList({"Água", "Arruela", "Nó 01", "Nó 02"}));
  ASSERT_EQ(comandos.size(), 1);
  EXPECT_EQ(db().consultar(comandos[0], valores[0]).size(), 4u);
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

}  // namespace test_mdl_load_itens
