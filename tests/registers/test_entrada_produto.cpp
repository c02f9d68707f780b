// The product part of item frames on a bare frame: what the order and the
// voucher do not reach (the item search's hand-back, the CFOP with its
// situations) and what every frame relies on (its keys go with the frame's
// clearing).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>

#include "lookups/mdl_load.h"
#include "lookups/pesquisa.h"
#include "screen_kit/entrada_produto.h"
#include "support/mundo.h"
#include "support/tela_teste.h"

namespace test_entrada_produto {

namespace {

// Builds a product entry part over eight editable boxes and one dependent field, changes the boxes
// by search hand-back, pick, typed text or focus event, and reads the resulting keys back from the
// part. SetUp fills the product, unit and CFOP lists, gives the widgets to the part and then
// connects its signals, which write into fixture fields that the tests compare with the part's own
// answers. Messages land in prompts, so a step that must stay silent is checked there too. The
// frame starts visible, and a test that needs it closed hides it.
class EntradaProduto : public teste::TelaComBanco {
 protected:
  void SetUp() override {
    TelaComBanco::SetUp();
    // A skip in the base SetUp ends only that function, so it has to be asked for here. The part
    // then stays null, which the reset in TearDown accepts.
    if (IsSkipped()) return;
    m = teste::construirMundo();
    // The loop takes the addresses of the members so that each new box lands in its fixture field.
    // The boxes must be editable, since setEditText does nothing on a box without a line edit.
    for (QComboBox** c : {&descricao, &codigo, &unidade, &ncm, &cfop, &origem, &cstIcms, &celi}) {
      *c = new QComboBox(quadro);
      (*c)->setEditable(true);
    }
    quantidade = new QLineEdit(quadro);
    // The lists are loaded before the part exists, so it sees no change from the filling. The
    // boxes for NCM, origin, ICMS situation and celi get no list here.
    MDL_LOAD::LOAD_COMBO_ITENS(*descricao, 3, 0);
    MDL_LOAD::LOAD_COMBO_ITENS(*codigo, 1, 0);
    MDL_LOAD::LOAD_COMBO_UNIDADES(*unidade);
    MDL_LOAD::LOAD_COMBO_CFOP(*cfop);
    parte = std::make_unique<ord::EntradaProduto>(ord::EntradaProduto::Descricao{.descricao = descricao,
                                                                                 .codigo = codigo,
                                                                                 .unidade = unidade,
                                                                                 .ncm = ncm,
                                                                                 .cfop = cfop,
                                                                                 .origem = origem,
                                                                                 .cstIcms = cstIcms,
                                                                                 .celi = celi,
                                                                                 .quadro = quadro,
                                                                                 .pesquisa = pesquisa,
                                                                                 .recebedor = kRecebedor,
                                                                                 .dependentes = {quantidade}});
    // These lambdas capture the fixture and have no receiver object of their own, so they stay
    // connected for as long as the part lives.
    QObject::connect(parte.get(), &ord::EntradaProduto::produtoLido,
                     [this](const ord::Linha& l) { icmsDoProduto = l.numero("ALIQ_ICMS"); });
    QObject::connect(parte.get(), &ord::EntradaProduto::cfopLido, [this](const ord::SituacaoCfop& s) { lido = s; });
    QObject::connect(parte.get(), &ord::EntradaProduto::cfopLimpo, [this] { ++limpezasCfop; });
    tela.show();
  }
  void TearDown() override {
    // The part goes first, while the widgets it points to and the fields its signals write to
    // still exist.
    parte.reset();
    TelaComBanco::TearDown();
  }

  const QString kRecebedor = QStringLiteral("TesteEntradaProduto");
  teste::Mundo m;
  // Declared before the frame and the button because their initialisers take its address. As their
  // parent it also deletes them.
  QWidget tela;
  QWidget* quadro = new QWidget(&tela);
  QPushButton* pesquisa = new QPushButton(&tela);
  QComboBox *descricao = nullptr, *codigo = nullptr, *unidade = nullptr, *ncm = nullptr, *cfop = nullptr;
  QComboBox *origem = nullptr, *cstIcms = nullptr, *celi = nullptr;
  QLineEdit* quantidade = nullptr;
  std::unique_ptr<ord::EntradaProduto> parte;
  // Starts at -1, so the 18 expected later can only have come through produtoLido.
  double icmsDoProduto = -1;
  ord::SituacaoCfop lido;
  int limpezasCfop = 0;
};

TEST_P(EntradaProduto, APesquisaEntregaOProdutoSoAoQuadroAberto) {
  quadro->hide();
  // The delivery reports true even though the hidden frame takes nothing, so its result does not
  // tell whether the product was taken.
  EXPECT_TRUE(ord::Pesquisa::entregar(ord::Pesquisa::Dialogo::Item, kRecebedor, m.produto2));
  EXPECT_EQ(parte->idProduto(), 0);
  EXPECT_EQ(descricao->currentText(), "");

  quadro->show();
  ord::Pesquisa::entregar(ord::Pesquisa::Dialogo::Item, kRecebedor, m.produto2);
  EXPECT_EQ(parte->idProduto(), m.produto2);
  EXPECT_EQ(descricao->currentText(), "Porca sextavada M6");
  EXPECT_EQ(codigo->currentText(), "PC-02");
  // The single id handed over also brings the unit, the NCM and the tax rate, none of which the
  // test sets itself.
  EXPECT_EQ(parte->idUnidade(), m.unidade);
  EXPECT_EQ(parte->idNcm(), m.ncm);
  EXPECT_EQ(ncm->currentText(), MDL_LOAD::RETORNA_NCM(m.ncm, 0));
  EXPECT_EQ(icmsDoProduto, 18);

  // Emptying both product boxes lets the product go with what depends on it.
  quantidade->setText("3");
  codigo->setEditText("");
  EXPECT_EQ(parte->idProduto(), m.produto2) << "the description still names it";
  descricao->setEditText("");
  EXPECT_EQ(parte->idProduto(), 0);
  EXPECT_EQ(parte->idNcm(), 0);
  EXPECT_EQ(unidade->currentText(), "");
  EXPECT_EQ(quantidade->text(), "");
  EXPECT_TRUE(prompts.exibidos().empty());
}

TEST_P(EntradaProduto, OCfopEscolhidoTrazAsSuasSituacoesEVaiComACaixaVazia) {
  escolherChave(cfop, m.cfop5102);
  EXPECT_EQ(parte->idCfop(), m.cfop5102);
  EXPECT_GT(lido.idOrigem, 0);
  EXPECT_GT(lido.idCstIcms, 0);
  EXPECT_FALSE(lido.imporIcms);
  EXPECT_EQ(parte->situacao().idCeli, lido.idCeli);
  // SetUp loaded no list into these two boxes, so the texts must come from the part, which got
  // them through the CFOP.
  EXPECT_EQ(origem->currentText(), MDL_LOAD::RETORNA_ORIGEM(lido.idOrigem));
  EXPECT_EQ(cstIcms->currentText(), MDL_LOAD::RETORNA_CST_ICMS(lido.idCstIcms));

  // A code the program writes into the box is looked up by its text.
  cfop->setEditText("6102");
  // No list row has index -1, so the key can be found only through the text 6102.
  parte->cfopClick(-1);
  EXPECT_EQ(parte->idCfop(), m.cfop6102);

  // Earlier steps may already have raised cfopLimpo, so the test compares with the count taken
  // here instead of a fixed number.
  const int antes = limpezasCfop;
  cfop->setEditText("");
  EXPECT_EQ(parte->idCfop(), 0);
  EXPECT_EQ(parte->situacao().idOrigem, 0);
  EXPECT_EQ(origem->currentText(), "");
  EXPECT_GT(limpezasCfop, antes);
}

TEST_P(EntradaProduto, LimparSoltaTodaChaveENcmDesconhecidoAvisaComOQuadroAberto) {
  escolher(descricao, "Parafuso sextavado M6");
  escolherChave(cfop, m.cfop5102);
  // Without a product held at this point, the zeros checked after limpar would prove nothing.
  ASSERT_EQ(parte->idProduto(), m.produto1);
  parte->limpar();
  EXPECT_EQ(parte->produto().id(), 0);
  EXPECT_EQ(parte->unidade().id(), 0);
  EXPECT_EQ(parte->idCfop(), 0);
  EXPECT_EQ(parte->idNcm(), 0);

  ncm->setEditText("99999999");
  parte->ncmLostFocus();
  ASSERT_EQ(prompts.textos().size(), 1);
  EXPECT_EQ(prompts.textos().front(), "Código do NCM não encontrado no cadastro. Verifique.");
  // The same unknown code is still in the box, so the count staying at 1 is due to the hidden
  // frame alone.
  quadro->hide();
  parte->ncmLostFocus();
  EXPECT_EQ(prompts.textos().size(), 1) << "a closed frame checks nothing";
}

// Leaving the NCM box is a focus-out to another control: its own popup list
// or a message box taking the focus is not leaving it.
TEST_P(EntradaProduto, ONcmSoEConferidoQuandoOFocoVaiAOutraCaixa) {
  ncm->setEditText("99999999");
  for (const Qt::FocusReason motivo : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
    // The event is built by hand and delivered at once by sendEvent, so the test does not depend
    // on which widget really has the focus.
    QFocusEvent ev(QEvent::FocusOut, motivo);
    QCoreApplication::sendEvent(ncm, &ev);
  }
  EXPECT_EQ(prompts.textos(), QStringList());
  QFocusEvent ev(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(ncm, &ev);
  EXPECT_EQ(prompts.textos(), QStringList{"Código do NCM não encontrado no cadastro. Verifique."});
}

ORDANIX_NOS_DOIS_MOTORES(EntradaProduto);

}  // namespace

}  // namespace test_entrada_produto
