// What the register component does for screens that steer it themselves:
// an order and a row limit the screen chooses at each refill, and a row
// opened in the frame by its key. And when a screen counts as activated.
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>

#include "registers/apoio_cadastros.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/controle_cadastro.h"

namespace {

using C = ord::ControleCadastro;

class ControleCadastroTela : public teste::TelaComBanco {
 protected:
  void SetUp() override {
    TelaComBanco::SetUp();
    if (IsSkipped()) return;
    for (const char* u : {"KG", "PC", "CX", "MT"}) {
      ids << db().inserir("UNIDADES", "ID_Unidade", {{"Unidade", u}, {"Descricao", u}});
    }
    lista.setColumnCount(2);
    caixa = new QLineEdit(&quadro);
    controle = std::make_unique<C>(C::Descricao{
        .tabela = {.nome = QStringLiteral("UNIDADES"), .chave = QStringLiteral("ID_Unidade")},
        .lista = &lista,
        .quadro = &quadro,
        .colunas = {C::coluna(QStringLiteral("Unidade"), 1500)},
        .campos = {C::campoTexto(caixa, QStringLiteral("Unidade"))},
    });
  }

  QTreeWidget lista;
  QGroupBox quadro;
  QLineEdit* caixa = nullptr;
  std::unique_ptr<C> controle;
  QList<qint64> ids;
};

TEST_P(ControleCadastroTela, OrdemELimiteEscolhidosPelaTelaACadaCarga) {
  QString ordem = QStringLiteral("Unidade");
  std::optional<qint64> limite;
  controle->ordemLista = [&] { return ordem; };
  controle->limiteLista = [&] { return limite; };
  controle->carregarLista();
  EXPECT_EQ(coluna(&lista, 1), (QStringList{"CX", "KG", "MT", "PC"}));
  ordem = QStringLiteral("Unidade DESC");
  limite = 2;
  controle->carregarLista();
  EXPECT_EQ(coluna(&lista, 1), (QStringList{"PC", "MT"}));
}

TEST_P(ControleCadastroTela, EditarAbreALinhaPelaChaveEGravaNela) {
  controle->iniciar();
  ASSERT_TRUE(controle->editar(ids[1]));
  EXPECT_TRUE(controle->quadroAberto());
  EXPECT_TRUE(controle->alterando());
  EXPECT_EQ(controle->idEdicao(), ids[1]);
  EXPECT_EQ(caixa->text(), "PC");
  caixa->setText("UN");
  ASSERT_TRUE(controle->salvar());
  EXPECT_EQ(controle->idGravado(), ids[1]);
  EXPECT_EQ(db().escalar("SELECT Unidade FROM UNIDADES WHERE ID_Unidade = ?", {ids[1]}).toString(), "UN");
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM UNIDADES").toInt(), 4);

  // A key whose row is gone: told, and the frame is not left editing it.
  controle->fecharQuadroClick();
  EXPECT_FALSE(controle->editar(99999));
  EXPECT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_FALSE(controle->quadroAberto());
  EXPECT_FALSE(controle->alterando());
  EXPECT_EQ(controle->idEdicao(), 0);
}

ORDANIX_NOS_DOIS_MOTORES(ControleCadastroTela);

TEST(AtivacaoTela, CadaVezQueASubJanelaOuAJanelaFicaAtiva) {
  QMdiArea area;
  auto* tela = new QWidget;
  auto* outra = new QWidget;
  int ativacoes = 0;
  auto* ativacao = new ord::AtivacaoTela(tela, [&] { ++ativacoes; });
  QMdiSubWindow* sub = area.addSubWindow(tela);
  QMdiSubWindow* sub2 = area.addSubWindow(outra);
  area.show();
  sub2->show();
  sub->show();
  area.setActiveSubWindow(sub);
  EXPECT_EQ(ativacoes, 0);  // not before the screen has loaded
  ativacao->ligar();
  EXPECT_EQ(ativacoes, 1);  // already active
  area.setActiveSubWindow(sub2);
  EXPECT_EQ(ativacoes, 1);
  area.setActiveSubWindow(sub);
  EXPECT_EQ(ativacoes, 2);

  // On its own: its window's activation.
  QWidget sozinha;
  int propria = 0;
  auto* a2 = new ord::AtivacaoTela(&sozinha, [&] { ++propria; });
  a2->ligar();
  QEvent ev(QEvent::WindowActivate);
  QApplication::sendEvent(&sozinha, &ev);
  EXPECT_EQ(propria, 1);
}

}  // namespace
