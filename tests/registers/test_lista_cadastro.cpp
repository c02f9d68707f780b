// The list of a register component: rows in the order and columns described,
// each column's cells aligned as described.
#include <QHeaderView>
#include <QImage>
#include <QTreeView>

#include "platform/escuta_banco.h"
#include "screen_kit/controle_cadastro.h"
#include "support/tabela_presa.h"
#include "support/tela_teste.h"

namespace test_lista_cadastro {

namespace {

using C = ord::ControleCadastro;

class ListaCadastro : public teste::TelaComBanco {};

// The leftmost and rightmost columns of dark pixels of a strip of the image.
std::pair<int, int> tinta(const QImage& img, int x0, int x1, int y0, int y1) {
  int primeiro = -1, ultimo = -1;
  for (int x = x0; x < x1; ++x) {
    for (int y = y0; y < y1; ++y) {
      if (qGray(img.pixel(x, y)) < 100) {
        if (primeiro < 0) primeiro = x;
        ultimo = x;
        break;
      }
    }
  }
  return {primeiro, ultimo};
}

TEST_P(ListaCadastro, CelulasAlinhadasPelaColuna) {
  db().inserir("UNIDADES", "ID_Unidade", {{"Unidade", "KG"}, {"Descricao", "QUILO"}});
  QTreeView lista;
  C controle({.tabela = {.nome = QStringLiteral("UNIDADES"), .chave = QStringLiteral("ID_Unidade")},
              .lista = &lista,
              .colunas = {
                  ord::Coluna::texto(QStringLiteral("Sigla"), QStringLiteral("Unidade"), 4500),
                  ord::Coluna::texto(QStringLiteral("Descrição"), QStringLiteral("Descricao"), 4500, Qt::AlignRight)}});
  controle.carregarLista();
  lista.resize(640, 120);
  lista.show();
  ASSERT_EQ(linhasDe(&lista), 1);
  EXPECT_EQ(textoCelula(&lista, 0, 2), "QUILO");
  const QRect r1 = lista.visualRect(lista.model()->index(0, 1));
  const QImage img = lista.viewport()->grab().toImage();
  const int largura = lista.header()->sectionSize(1);  // 300 pixels each
  const int e1 = tinta(img, 0, largura, r1.top(), r1.bottom()).first;
  const auto [e2, d2] = tinta(img, largura, 2 * largura, r1.top(), r1.bottom());
  EXPECT_LT(e1, largura / 3) << "left column starts at the left";
  EXPECT_GT(e2, largura + largura / 2) << "right column ends at the right";
  EXPECT_GT(d2, 2 * largura - 20);
}

// A list read again at every document shown goes as a statement kept
// prepared on the connection when its description asks, and only then; read
// again, the prepared list still shows the rows of now.
TEST_P(ListaCadastro, ListaPreparadaSoQuandoADescricaoPede) {
  db().inserir("UNIDADES", "ID_Unidade", {{"Unidade", "KG"}, {"Descricao", "QUILO"}});
  for (const bool preparada : {false, true}) {
    QTreeView lista;
    C controle({.tabela = {.nome = QStringLiteral("UNIDADES"), .chave = QStringLiteral("ID_Unidade")},
                .lista = &lista,
                .colunas = {ord::Coluna::texto(QStringLiteral("Sigla"), QStringLiteral("Unidade"), 4500)},
                .listaPreparada = preparada});
    QList<bool> leituras;
    ord::escutarComandos([&](const QString& sql, const ord::Params&, bool preparado) {
      if (sql.contains(QStringLiteral("FROM UNIDADES"))) leituras << preparado;
    });
    controle.carregarLista();
    const int antes = linhasDe(&lista);
    const qint64 nova = db().inserir("UNIDADES", "ID_Unidade", {{"Unidade", "CX"}, {"Descricao", "CAIXA"}});
    controle.carregarLista();
    ord::escutarComandos({});
    EXPECT_EQ(leituras, (QList<bool>{preparada, preparada})) << preparada;
    EXPECT_EQ(linhasDe(&lista), antes + 1) << preparada;
    db().executar("DELETE FROM UNIDADES WHERE ID_Unidade = ?", {nova});
  }
}

// A register's list reads every row that matches: on a busy server it runs
// past the session's time-out for a hung command, so it lifts it, waits and
// shows its rows; the session's time-out is back after it. A list of one
// document's rows keeps the time-out, and when it still cuts the read the
// user is told so in Portuguese, with no row of before left in the list.
TEST_P(ListaCadastro, ListaDoCadastroEsperaOServidorOcupadoEADoDocumentoAvisaEmPortugues) {
  if (GetParam() != ord::Motor::PostgreSQL) GTEST_SKIP() << "o tempo limite é da sessão do PostgreSQL";
  db().inserir("UNIDADES", "ID_Unidade", {{"Unidade", "KG"}, {"Descricao", "QUILO"}});
  for (const bool doDocumento : {false, true}) {
    SCOPED_TRACE(doDocumento ? "do documento" : "do cadastro");
    QTreeView lista;
    C controle({.tabela = {.nome = QStringLiteral("UNIDADES"), .chave = QStringLiteral("ID_Unidade")},
                .lista = &lista,
                .colunas = {ord::Coluna::texto(QStringLiteral("Sigla"), QStringLiteral("Unidade"), 4500)},
                .listaPreparada = doDocumento});
    controle.carregarLista();
    ASSERT_EQ(linhasDe(&lista), 1);
    prompts.limpar();
    teste::TabelaPresa presa(bancoTeste(), QStringLiteral("UNIDADES"));
    controle.carregarLista();
    const auto fim = presa.terminar(db());
    EXPECT_TRUE(fim.esperou);
    EXPECT_EQ(fim.falha, "");
    EXPECT_EQ(fim.tempoDepois, teste::TabelaPresa::kTempoCurto);
    if (doDocumento) {
      ASSERT_EQ(prompts.textos().size(), 1);
      EXPECT_TRUE(prompts.textos()[0].startsWith("O banco de dados não respondeu dentro do tempo limite"))
          << prompts.textos()[0].toStdString();
      EXPECT_EQ(linhasDe(&lista), 0);
    } else {
      EXPECT_EQ(prompts.textos(), QStringList{});
      EXPECT_EQ(linhasDe(&lista), 1);
    }
  }
}

ORDANIX_NOS_DOIS_MOTORES(ListaCadastro);

}  // namespace

}  // namespace test_lista_cadastro
