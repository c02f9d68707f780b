/*
 * Exercises the screen that turns registered participants into companies and keeps each company's
 * tax rates and logo path. A test creates participants or a company in the database, opens the
 * screen, works it through list selections, mouse events and button presses, then checks both the
 * table rows and the prompts shown. The system date and the logged-in user are globals set in
 * SetUp, because the screen stamps them on what it writes. Lists are filled when the screen opens,
 * so data a test wants to see there must exist before abrir is called.
 */
#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "foundation/form_empresas.h"
#include "foundation/mdl_globais.h"
#include "support/banco_teste.h"
#include "support/fabrica.h"
#include "support/prompt_roteiro.h"
#include "support/tela_teste.h"

namespace test_empresas {

namespace {

namespace G = MDL_GLOBAIS;
using teste::Exibido;

class TelaEmpresas : public teste::ComBanco {
 protected:
  void SetUp() override {
    ComBanco::SetUp();
    if (IsSkipped()) return;
    // Run before each test so that the counts of companies start from a known state.
    teste::semEmpresas(db());
    G::DATA_SISTEMA = QDate(2024, 3, 5);
    G::USUARIO_LOGADO = QStringLiteral("ana");
  }
  // May be called again in one test: the new screen is built, the old one is destroyed, and the
  // three pointers are fetched afresh. Pointers a test took from the earlier screen are invalid
  // afterwards.
  void abrir() {
    tela = std::make_unique<Form_EMPRESAS>();
    tela->Form_Load();
    tela->show();
    participantes = tela->findChild<QTreeWidget*>("lstv_empresa_entidade");
    empresas = tela->findChild<QTreeWidget*>("lstv_empresa");
    quadro = tela->findChild<QFrame*>("frame_Aliq");
    ASSERT_TRUE(participantes && empresas && quadro);
  }
  void TearDown() override {
    tela.reset();
    ComBanco::TearDown();
  }
  // Returns the new ID_ENTIDADE. Fantasia is the first four characters of the name, so "Acme
  // Indústria Ltda" is stored with "Acme".
  qint64 participante(const QString& razao, const QString& cnpj = {}) {
    return db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", razao}, {"Fantasia", razao.left(4)}, {"CNPJ", cnpj}});
  }
  // Finds the row by the key held as text in column 0 and makes it current without the mouse. FAIL
  // returns from this helper only, so the test continues after a missing row.
  static void selecionar(QTreeWidget* lista, qint64 id) {
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
      if (lista->topLevelItem(i)->text(0).toLongLong() == id) {
        lista->setCurrentItem(lista->topLevelItem(i));
        return;
      }
    }
    FAIL() << "row " << id << " not listed";
  }
  // A double-click with the mouse on the company's row.
  void duploClique(qint64 id) {
    // visualItemRect is in viewport coordinates, so the events go to the viewport and not to the
    // list itself. The single click comes first because the screen ignores a double-click made
    // before any company was clicked.
    for (int i = 0; i < empresas->topLevelItemCount(); ++i) {
      QTreeWidgetItem* it = empresas->topLevelItem(i);
      if (it->text(0).toLongLong() != id) continue;
      const QPoint p = empresas->visualItemRect(it).center();
      QTest::mouseClick(empresas->viewport(), Qt::LeftButton, {}, p);
      QTest::mouseDClick(empresas->viewport(), Qt::LeftButton, {}, p);
      return;
    }
    FAIL() << "row " << id << " not listed";
  }
  QLineEdit* caixa(const char* nome) { return tela->findChild<QLineEdit*>(nome); }
  // Deleted companies are included, since they keep their row with EXCLUIDO = 1. Ordering by key
  // puts the first registration at index 0.
  std::vector<ord::Linha> linhasEmpresa(qint64 idEntidade) {
    return db().consultar("SELECT * FROM EMPRESAS WHERE ID_ENTIDADE = ? ORDER BY ID_EMPRESA", {idEntidade});
  }

  teste::PromptRoteiro prompts;
  std::unique_ptr<Form_EMPRESAS> tela;
  QTreeWidget* participantes = nullptr;
  QTreeWidget* empresas = nullptr;
  QFrame* quadro = nullptr;
};

// A company is a participant first: with none to offer (a deleted one is
// none), the screen says where to register it; opened again, it offers it.
TEST_P(TelaEmpresas, SemParticipantesDizOndeCadastrarAEmpresa) {
  // The participant is marked as deleted, not removed, so its row is in the table and the screen
  // has to filter it out.
  db().executar("UPDATE ENTIDADE SET EXCLUIDO = 1 WHERE ID_ENTIDADE = ?", {participante(QStringLiteral("Apagada"))});
  abrir();
  auto* aviso = tela->findChild<QLabel*>("lbl_Sem_Participantes");
  ASSERT_TRUE(aviso);
  EXPECT_EQ(participantes->topLevelItemCount(), 0);
  EXPECT_FALSE(aviso->isHidden());
  EXPECT_EQ(aviso->text(), QStringLiteral("Nenhum participante cadastrado. A empresa é cadastrada primeiro em Gestão de "
                                          "Cadastros > Participantes (como Cliente, Fornecedor ou Colaborador); depois "
                                          "abra esta tela de novo."));
  EXPECT_TRUE(prompts.exibidos().empty());

  participante(QStringLiteral("Acme Indústria Ltda"));
  abrir();
  EXPECT_EQ(participantes->topLevelItemCount(), 1);
  // Looked up again because the label in aviso was destroyed together with the first screen.
  EXPECT_TRUE(tela->findChild<QLabel*>("lbl_Sem_Participantes")->isHidden());
}

TEST_P(TelaEmpresas, AdicionaRecusaDuplicadaEExcluiComAvisoEPergunta) {
  const qint64 acme = participante(QStringLiteral("Acme Indústria Ltda"), "11222333000181");
  participante(QStringLiteral("Beta d'Oeste"));
  abrir();
  ASSERT_EQ(participantes->topLevelItemCount(), 2);
  EXPECT_EQ(empresas->topLevelItemCount(), 0);

  // Nothing picked: nothing written, nothing shown.
  teste::pressionar(tela.get(), "cmd_BAIXAR");
  EXPECT_TRUE(db().consultar("SELECT * FROM EMPRESAS").empty());
  EXPECT_TRUE(prompts.exibidos().empty());

  selecionar(participantes, acme);
  teste::pressionar(tela.get(), "cmd_BAIXAR");
  auto linhas = linhasEmpresa(acme);
  ASSERT_EQ(linhas.size(), 1u);
  // Kept to prove later that a company registered again gets a different key.
  const qint64 primeira = linhas[0].inteiro("ID_EMPRESA");
  EXPECT_EQ(linhas[0].data("DATA_CADASTRO"), QDate(2024, 3, 5));
  EXPECT_EQ(linhas[0].texto("USUARIO_CADASTRO"), QStringLiteral("ana"));
  EXPECT_EQ(linhas[0].texto("USUARIO_ULT_ALT"), QStringLiteral("ana"));
  EXPECT_FALSE(linhas[0].nulo("HORA_ULT_ALT"));
  // A new company has no rates yet: NULL here, as opposed to the 0 that saving an empty box
  // stores.
  EXPECT_TRUE(linhas[0].nulo("ALIQ_PIS"));
  ASSERT_EQ(empresas->topLevelItemCount(), 1);
  EXPECT_EQ(empresas->topLevelItem(0)->text(2), QStringLiteral("Acme Indústria Ltda"));
  EXPECT_EQ(empresas->topLevelItem(0)->text(4), QStringLiteral("11222333000181"));
  EXPECT_TRUE(prompts.exibidos().empty());

  // The participant is still selected from the first press, so this asks for the same company a
  // second time.
  teste::pressionar(tela.get(), "cmd_BAIXAR");
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].texto, QStringLiteral("Empresa Já Cadastrada"));
  EXPECT_EQ(prompts.exibidos()[0].titulo, QStringLiteral("ERRO"));
  EXPECT_EQ(prompts.exibidos()[0].icone, ord::Icone::Critico);
  EXPECT_EQ(linhasEmpresa(acme).size(), 1u);

  // The warning, then the question; No keeps the company.
  prompts.limpar();
  selecionar(empresas, primeira);
  // Answers are used in the order queued: Ok closes the warning, Não goes to the question.
  prompts.responder(ord::Resposta::Ok);
  prompts.responder(ord::Resposta::Nao);
  teste::pressionar(tela.get(), "cmd_EXCLUIR");
  ASSERT_EQ(prompts.exibidos().size(), 2u);
  const Exibido aviso = prompts.exibidos()[0];
  EXPECT_EQ(aviso.texto, QStringLiteral("Ao Excluir empresa, todos os registro acossiados a essa empresa serão "
                                        "PERDIDOS.\nMesmo adicionando novamente a mesma empresa, os dados "
                                        "anteriores serão perdidos."));
  EXPECT_EQ(aviso.titulo, QStringLiteral("ATENÇÃO!"));
  EXPECT_EQ(aviso.icone, ord::Icone::Exclamacao);
  EXPECT_EQ(aviso.botoes, ord::Botoes::Ok);
  const Exibido pergunta = prompts.exibidos()[1];
  EXPECT_EQ(pergunta.texto, QStringLiteral("Deseja realmente Excluir essa Empresa?"));
  EXPECT_EQ(pergunta.titulo, QStringLiteral("EXCLUINDO"));
  EXPECT_EQ(pergunta.icone, ord::Icone::Pergunta);
  EXPECT_EQ(pergunta.botoes, ord::Botoes::SimNao);
  // Não is the default button, so a hasty Enter does not delete the company.
  EXPECT_EQ(pergunta.padrao, ord::Resposta::Nao);
  EXPECT_EQ(linhasEmpresa(acme)[0].inteiro("EXCLUIDO"), 0);

  // The company is not selected again: after the refused question it is still the current one.
  prompts.responder(ord::Resposta::Ok);
  prompts.responder(ord::Resposta::Sim);
  teste::pressionar(tela.get(), "cmd_EXCLUIR");
  EXPECT_EQ(linhasEmpresa(acme)[0].inteiro("EXCLUIDO"), 1);
  EXPECT_EQ(empresas->topLevelItemCount(), 0);
  // The deleted company is no longer the one acted on.
  EXPECT_EQ(tela->ID_EMPRESA_ATUAL(), 0);
  prompts.limpar();
  teste::pressionar(tela.get(), "cmd_EXCLUIR");
  EXPECT_TRUE(prompts.exibidos().empty());

  // The participant may be made a company again, under a new key.
  teste::pressionar(tela.get(), "cmd_BAIXAR");
  // The deleted row does not count as a duplicate, so Acme now has two: the old one with EXCLUIDO
  // = 1 and a new one with 0. The old row is not revived.
  linhas = linhasEmpresa(acme);
  ASSERT_EQ(linhas.size(), 2u);
  EXPECT_NE(linhas[1].inteiro("ID_EMPRESA"), primeira);
  EXPECT_EQ(linhas[1].inteiro("EXCLUIDO"), 0);
  EXPECT_TRUE(prompts.exibidos().empty());
}

TEST_P(TelaEmpresas, AliquotasDigitadasNoFormatoBrasileiroESeuLogo) {
  const qint64 id = teste::criarEmpresa(QStringLiteral("Acme Indústria Ltda"), "ACME", "SP");
  abrir();
  // A double-click before any click does nothing: below the rows.
  QTest::mouseDClick(empresas->viewport(), Qt::LeftButton, {}, QPoint(5, empresas->viewport()->height() - 5));
  EXPECT_TRUE(quadro->isHidden());

  duploClique(id);
  EXPECT_FALSE(quadro->isHidden());
  // With the list disabled, no other company can be picked while the rates of this one are open.
  EXPECT_FALSE(empresas->isEnabled());
  EXPECT_EQ(tela->findChild<QLabel*>("lbl_nome_empresa")->text(), QStringLiteral("EMPRESA:  Acme Indústria Ltda"));
  for (const char* nome : {"txt_Aliq_PIS", "txt_Aliq_COFINS", "txt_Aliq_PIS_ST", "txt_Aliq_COFINS_ST",
                           "txt_Caminho_Logo_Empresa"}) {
    EXPECT_TRUE(caixa(nome)->text().isEmpty()) << nome;
  }

  // A box that is no number, or a rate no NF-e carries (negative, past
  // 999,9999 %, more than 4 decimals), is refused naming the box; nothing is written.
  const struct {
    const char* caixa;
    const char* digitado;
    QString mensagem;  // how it begins
  } recusas[] = {
      {"txt_Aliq_COFINS_ST", "7.6",
       QStringLiteral("O valor digitado em \"% COFINS ST\" não é um número: \"7.6\".\n"
                      "Digite a alíquota em percentual, por exemplo 1,65.")},
      {"txt_Aliq_PIS", "-1", QStringLiteral("O valor digitado em \"% PIS\" não pode ser negativo.")},
      {"txt_Aliq_COFINS", "1.234,5", QStringLiteral("O valor digitado em \"% COFINS\" é maior que o permitido")},
      {"txt_Aliq_PIS_ST", "12345678901234567890",
       QStringLiteral("O valor digitado em \"% PIS ST\" é maior que o permitido")},
      {"txt_Aliq_PIS_ST", "1,23456", QStringLiteral("O valor digitado em \"% PIS ST\" tem mais de 4 casas decimais.")},
  };
  // Each round first fills the boxes with acceptable values and then spoils one, so the message
  // can only concern that one. The dot groups thousands: "1.234,5" is read as 1234.5 and is over
  // the limit, while "7.6" is refused as no number and is not taken for 76 or 7,6.
  for (const auto& r : recusas) {
    SCOPED_TRACE(r.digitado);
    prompts.limpar();
    caixa("txt_Aliq_PIS")->setText("1,65");
    caixa("txt_Aliq_COFINS")->setText("12,5");
    caixa("txt_Aliq_PIS_ST")->clear();
    caixa("txt_Aliq_COFINS_ST")->setText("7,6");
    caixa(r.caixa)->setText(QString::fromUtf8(r.digitado));
    teste::pressionar(tela.get(), "cmd_SalvarCotacao");
    ASSERT_EQ(prompts.exibidos().size(), 1u);
    EXPECT_TRUE(prompts.exibidos()[0].texto.startsWith(r.mensagem)) << prompts.exibidos()[0].texto.toStdString();
    EXPECT_FALSE(quadro->isHidden());
    // In the rounds where another box is wrong, the PIS box holds a good 1,65; NULL here shows
    // that the valid rates are not saved on their own.
    EXPECT_TRUE(db().primeira("SELECT * FROM EMPRESAS WHERE ID_EMPRESA = ?", {id})->nulo("ALIQ_PIS"));
  }
  // The last refused value was typed here. Left empty, the box also serves the check that an empty
  // rate is saved as 0.
  caixa("txt_Aliq_PIS_ST")->clear();

  // The logo dialog: a chosen picture fills the box.
  prompts.responderTexto(QStringLiteral("/srv/logos/acme.png"));
  teste::pressionar(tela.get(), "cmd_Retorna_Caminho_Imagem");
  EXPECT_EQ(caixa("txt_Caminho_Logo_Empresa")->text(), QStringLiteral("/srv/logos/acme.png"));

  caixa("txt_Aliq_COFINS_ST")->setText("7,6");
  teste::pressionar(tela.get(), "cmd_SalvarCotacao");
  EXPECT_TRUE(quadro->isHidden());
  EXPECT_TRUE(empresas->isEnabled());
  auto l = db().primeira("SELECT * FROM EMPRESAS WHERE ID_EMPRESA = ?", {id});
  ASSERT_TRUE(l);
  EXPECT_DOUBLE_EQ(l->numero("ALIQ_PIS"), 1.65);
  EXPECT_DOUBLE_EQ(l->numero("ALIQ_COFINS"), 12.5);
  // An empty rate box is stored as 0 and not as NULL, and so shows "0" when the frame is opened
  // again.
  EXPECT_FALSE(l->nulo("ALIQ_PIS_ST"));
  EXPECT_DOUBLE_EQ(l->numero("ALIQ_PIS_ST"), 0.0);
  EXPECT_DOUBLE_EQ(l->numero("ALIQ_COFINS_ST"), 7.6);
  EXPECT_EQ(l->texto("CAMINHO_LOGO"), QStringLiteral("/srv/logos/acme.png"));

  // Shown again as typed; a cancelled logo dialog empties the box, which stores NULL.
  duploClique(id);
  EXPECT_EQ(caixa("txt_Aliq_PIS")->text(), QStringLiteral("1,65"));
  EXPECT_EQ(caixa("txt_Aliq_COFINS")->text(), QStringLiteral("12,5"));
  EXPECT_EQ(caixa("txt_Aliq_PIS_ST")->text(), QStringLiteral("0"));
  EXPECT_EQ(caixa("txt_Aliq_COFINS_ST")->text(), QStringLiteral("7,6"));
  // No answer is queued, so the dialog counts as cancelled, and the path that was stored
  // disappears from the box.
  teste::pressionar(tela.get(), "cmd_Retorna_Caminho_Imagem");
  EXPECT_TRUE(caixa("txt_Caminho_Logo_Empresa")->text().isEmpty());
  teste::pressionar(tela.get(), "cmd_SalvarCotacao");
  EXPECT_TRUE(db().primeira("SELECT * FROM EMPRESAS WHERE ID_EMPRESA = ?", {id})->nulo("CAMINHO_LOGO"));

  // VOLTAR writes nothing.
  duploClique(id);
  caixa("txt_Aliq_PIS")->setText("9");
  teste::pressionar(tela.get(), "cmd_FECHAR");
  EXPECT_TRUE(quadro->isHidden());
  // The 9 typed before closing is dropped and the saved 1.65 stays.
  EXPECT_DOUBLE_EQ(db().primeira("SELECT * FROM EMPRESAS WHERE ID_EMPRESA = ?", {id})->numero("ALIQ_PIS"), 1.65);
}

ORDANIX_NOS_DOIS_MOTORES(TelaEmpresas);

}  // namespace

}  // namespace test_empresas
