// The requisition screen driven as the user drives it: the forecast number,
// the entry frame and its refusals, the edit that makes a requisition wait
// again, the actions on the current row and on the ticked ones, and the
// colours of the list.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeView>

#include "purchasing/apoio_compras.h"
#include "purchasing/form_requisicao.h"
#include "purchasing/mdl_compras.h"
#include "purchasing/form_requisicao_registro.h"
#include "support/tela_teste.h"
#include "support/combo_digitada.h"

namespace test_form_requisicao {

namespace {

namespace G = MDL_GLOBAIS;
namespace K = teste::compras;
using K::Estado;
using ord::Icone;
using ord::Resposta;

// Fixture for the requisition screen over a test database holding two items. The screen is not
// built in SetUp: each test inserts its rows first and then calls abrir(), so the list is read
// with those rows in place. Rows inserted later show only after a refresh or a reopening.
class FormRequisicao : public teste::TelaComBanco {
 protected:
  void SetUp() override {
    TelaComBanco::SetUp();
    // A skip raised in the base SetUp only returns from that function, so this one must stop by
    // itself before touching db().
    if (IsSkipped()) return;
    teste::compras::empresasDeTeste(db());
    const qint64 pc = db().inserir("UNIDADES", "ID_Unidade", {{"Unidade", "PC"}});
    parafuso = db().inserir("ITEM", "ID_ITEM", {{"DESCRI_EXT_ITEM", "PARAFUSO M8"}, {"ID_Unidade", pc}});
    // The nut gets no unit; only the bolt can show "PC" in the unit box.
    porca = db().inserir("ITEM", "ID_ITEM", {{"DESCRI_EXT_ITEM", "PORCA M8"}});
  }
  // Assigning the new screen destroys the old one only after the new one is constructed; a test
  // that must not have two alive at once resets tela first. lista is looked up again because the
  // old pointer dies with the old screen.
  void abrir() {
    tela = std::make_unique<form_Requisicao>();
    tela->show();
    lista = achar<QTreeView>(tela.get(), "ListV_ItensRequisicao");
  }
  // The screen is destroyed before the base teardown runs, so no widget outlives what the base
  // class set up.
  void TearDown() override {
    tela.reset();
    TelaComBanco::TearDown();
  }
  QLineEdit* caixa(const char* nome) { return achar<QLineEdit>(tela.get(), nome); }
  qint64 req(const K::NovaRequisicao& r) { return K::requisicao(db(), r); }
  void clicar(qint64 id) {
    clicarLinha(lista, id);
  }
  // Ticks through the model, with no mouse involved, so a test can tick one row and click another.
  // Column 1 carries the tick box. The row must be in the view now listed.
  void marcar(qint64 id) {
    ord::ModeloCadastro* m = tela->requisicoes().modelo();
    m->setData(m->index(m->linhaDe(id), 1), Qt::Checked, Qt::CheckStateRole);
  }
  void vista(const char* opcao) {
    auto* o = achar<QRadioButton>(tela.get(), opcao);
    o->click();
  }
  // Reads the pair (APROVADA, REPROVADA) straight from the table: (0, 0) is waiting, (1, 0) sent,
  // (0, 1) cancelled. The id must exist, since the row is dereferenced without a check.
  std::pair<int, int> flags(qint64 id) {
    const auto l = db().primeira("SELECT APROVADA, REPROVADA FROM COMPRAS_REQUISICAO WHERE ID_REQUISICAO = ?", {id});
    return {l->inteiro("APROVADA"), l->inteiro("REPROVADA")};
  }
  int excluido(qint64 id) {
    return db().escalar("SELECT EXCLUIDO FROM COMPRAS_REQUISICAO WHERE ID_REQUISICAO = ?", {id}).toInt();
  }

  qint64 parafuso = 0, porca = 0;
  std::unique_ptr<form_Requisicao> tela;
  // Owned by the screen; valid only between abrir() and the next reset of tela.
  QTreeView* lista = nullptr;
};

TEST_P(FormRequisicao, AdicionarPreveONumeroPelaTabelaInteira) {
  abrir();
  pressionar(tela.get(), "cmd_AdicionarItens");
  // With an empty table the forecast is 1.
  EXPECT_EQ(caixa("txt_N_Requisicao")->text(), "1");
  EXPECT_EQ(caixa("txt_DataRequisicao")->text(), "05/03/2024");
  EXPECT_EQ(caixa("txt_Solicitante")->text(), "ana");
  EXPECT_FALSE(lista->isEnabled());
  pressionar(tela.get(), "cmd_Voltar");
  EXPECT_TRUE(lista->isEnabled());
  // The highest number belongs to another company and is deleted: still counted.
  const qint64 alheia = req({.item = parafuso, .empresa = 9, .excluida = true});
  pressionar(tela.get(), "cmd_AdicionarItens");
  // Compared with the id the database really gave, plus one, so the test does not depend on where
  // the numbering starts.
  EXPECT_EQ(caixa("txt_N_Requisicao")->text(), QString::number(alheia + 1));
}

// Each refusal case spoils a single field and leaves the others good, so the message can only come
// from that field. 31/02/2024 has the shape of a date but is no day of the calendar, and is
// answered like an empty box.
TEST_P(FormRequisicao, ConfirmarRecusaSemItemDataOuNumeroEGravaONovo) {
  abrir();
  struct Caso {
    bool comItem;
    const char* prazo;
    const char* quantidade;
    const char* mensagem;
  };
  const Caso casos[] = {
      {false, "20/03/2024", "2", "Adicione um Item válido."},
      {true, "", "2", "Adicione uma Data ao Prazo de Validade."},
      {true, "31/02/2024", "2", "Adicione uma Data ao Prazo de Validade."},
      {true, "20/03/2024", "dois", "O valor digitado em \"Quantidade\" não é um número."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem);
    prompts.limpar();
    pressionar(tela.get(), "cmd_AdicionarItens");
    if (c.comItem) {
      teste::digitar(achar<QComboBox>(tela.get(), "cbo_Produto"), "PARAFUSO M8");
      escolher(achar<QComboBox>(tela.get(), "cbo_Produto"), "PARAFUSO M8");
    }
    caixa("txt_PrazoEntrega")->setText(c.prazo);
    caixa("txt_Quantidade")->setText(c.quantidade);
    pressionar(tela.get(), "cmd_SalvarItem");
    // ASSERT and not EXPECT: the lines below index the first prompt, which must exist.
    ASSERT_EQ(prompts.exibidos().size(), 1u);
    // Only the first 20 characters are compared, enough to tell the item, date and quantity
    // messages apart. Converting from UTF-8 first makes left() count characters, so "vál" is not
    // cut in the middle of the accented letter.
    EXPECT_TRUE(prompts.exibidos()[0].texto.startsWith(QString::fromUtf8(c.mensagem).left(20)))
        << prompts.exibidos()[0].texto.toStdString();
    EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO.");
    // A refusal leaves the entry frame open, so the user can correct the field; the test then
    // leaves through cmd_Voltar to start the next case from a new entry.
    EXPECT_TRUE(tela->requisicoes().quadroAberto());
    pressionar(tela.get(), "cmd_Voltar");
  }
  // Counted once after the loop: not one of the four refusals may have written a row.
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM COMPRAS_REQUISICAO").toInt(), 0);

  // The item and its unit; a text typed over it keeps the item picked.
  prompts.limpar();
  pressionar(tela.get(), "cmd_AdicionarItens");
  auto* item = achar<QComboBox>(tela.get(), "cbo_Produto");
  teste::digitar(item, "PARAFUSO M8");
  escolher(item, "PARAFUSO M8");
  EXPECT_EQ(caixa("txt_UnidadeMedida")->text(), "PC");
  item->setEditText("PARAFUSO M8 INOX");
  EXPECT_EQ(caixa("txt_UnidadeMedida")->text(), "PC");
  caixa("txt_PrazoEntrega")->setText("20/03/2024");
  pressionar(tela.get(), "cmd_SalvarItem");
  EXPECT_TRUE(prompts.exibidos().empty());
  const auto l = db().primeira("SELECT * FROM COMPRAS_REQUISICAO");
  ASSERT_TRUE(l);
  EXPECT_EQ(l->inteiro("ID_ITEM"), parafuso);
  // The quantity is not typed in this round, and an untouched box is stored as 0 instead of being
  // refused. The "dois" of the last case is gone by now, or the save would have complained again.
  EXPECT_EQ(l->numero("QUANTIDADE"), 0.0);
  EXPECT_EQ(l->inteiro("ID_EMPRESA"), 7);
  EXPECT_EQ(l->texto("SOLICITANTE"), "ana");
  EXPECT_TRUE(l->nulo("OBS"));
  EXPECT_TRUE(l->nulo("Referencia_Cliente"));
  EXPECT_EQ(l->data("PRAZO_REQUISICAO"), QDate(2024, 3, 20));
  EXPECT_FALSE(tela->requisicoes().quadroAberto());
  // Saving also reloads the list: the new row is there without pressing cmd_atualizar.
  EXPECT_EQ(ids(lista), QList<qint64>{l->inteiro("ID_REQUISICAO")});
  // Emptying the item box lets the item go.
  pressionar(tela.get(), "cmd_AdicionarItens");
  teste::digitar(item, "PORCA M8");
  escolher(item, "PORCA M8");
  item->setEditText("");
  caixa("txt_PrazoEntrega")->setText("20/03/2024");
  pressionar(tela.get(), "cmd_SalvarItem");
  EXPECT_EQ(prompts.textos(), QStringList{"Adicione um Item válido."});
}

// Editing puts the row back to waiting but must not re-create it: the requester stays "rui"
// although "ana" is the user, and the registration date stays 1 March although the test's day is 5
// March.
TEST_P(FormRequisicao, EditarUmaEnviadaAFazEsperarDeNovoMantendoOResto) {
  const qint64 id = req({.item = parafuso, .quantidade = 2.5, .estado = Estado::Enviada, .pedidoGerado = false,
                         .obs = "urgente", .referencia = "REF-1"});
  abrir();
  // A sent row is not in the waiting view the screen opens with, so the view is changed before
  // clicking it.
  vista("opt_aprovadas");
  ASSERT_EQ(ids(lista), QList<qint64>{id});
  clicar(id);
  duploClique(lista);
  ASSERT_TRUE(tela->requisicoes().quadroAberto());
  EXPECT_EQ(achar<QComboBox>(tela.get(), "cbo_Produto")->currentText(), "PARAFUSO M8");
  EXPECT_EQ(caixa("txt_UnidadeMedida")->text(), "PC");
  // Stored as 2.5 and shown with a decimal comma.
  EXPECT_EQ(caixa("txt_Quantidade")->text(), "2,5");
  EXPECT_EQ(caixa("txt_Solicitante")->text(), "rui");
  // The notes and the reference emptied store NULL.
  achar<QPlainTextEdit>(tela.get(), "txt_Obs")->clear();
  caixa("txt_ReferenciaCliente")->clear();
  // Ordered at another workstation meanwhile: refused, nothing written.
  db().executar("UPDATE COMPRAS_REQUISICAO SET Pedido_Gerado = 1 WHERE ID_REQUISICAO = ?", {id});
  pressionar(tela.get(), "cmd_SalvarItem");
  // The frame was opened while Pedido_Gerado was still 0, so this refusal proves that the save
  // looks at the database again and does not rely on what was loaded.
  EXPECT_EQ(prompts.textos(), QStringList{MDL_COMPRAS::MSG_REQUISICAO_COM_PEDIDO.arg(id)});
  EXPECT_EQ(db().escalar("SELECT APROVADA FROM COMPRAS_REQUISICAO WHERE ID_REQUISICAO = ?", {id}).toInt(), 1);
  prompts.limpar();
  db().executar("UPDATE COMPRAS_REQUISICAO SET Pedido_Gerado = 0 WHERE ID_REQUISICAO = ?", {id});
  // The frame stayed open after the refusal, so the same edit is saved again without reopening the
  // row.
  pressionar(tela.get(), "cmd_SalvarItem");
  EXPECT_TRUE(prompts.exibidos().empty());
  const auto l = db().primeira("SELECT * FROM COMPRAS_REQUISICAO WHERE ID_REQUISICAO = ?", {id});
  EXPECT_EQ(l->inteiro("APROVADA"), 0);
  EXPECT_EQ(l->inteiro("REPROVADA"), 0);
  EXPECT_EQ(l->inteiro("Pedido_Gerado"), 0);
  EXPECT_EQ(l->inteiro("ID_EMPRESA"), 7);
  EXPECT_EQ(l->texto("SOLICITANTE"), "rui");
  EXPECT_EQ(l->data("DATA_CADASTRO"), QDate(2024, 3, 1));
  EXPECT_TRUE(l->nulo("OBS"));
  EXPECT_TRUE(l->nulo("Referencia_Cliente"));
  // The sent view is still the one chosen, and the row no longer belongs to it.
  EXPECT_TRUE(ids(lista).isEmpty());
  vista("opt_pendente");
  EXPECT_EQ(ids(lista), QList<qint64>{id});
}

// Send, cancel and delete: the current row's test, the ticks, the question
// and the writes, in one table.
TEST_P(FormRequisicao, EnviarCancelarEExcluirPelaLinhaAtualEPelasMarcadas) {
  enum class Botao { Enviar, Cancelar, Excluir };
  struct Caso {
    const char* nome;
    Botao botao;
    // Sending and cancelling act on the ticked rows; deleting acts on the clicked one alone.
    // Several cases therefore click a row other than those ticked.
    int clicada;               // index into the rows, -1: none clicked
    std::vector<int> marcadas;
    const char* vistaClicada;  // the view the row is clicked in
    // The exact texts in the order shown, question first; an empty list means the button must stay
    // silent. %3 stands for the id of the third row.
    QStringList mensagens;
    std::vector<std::pair<int, int>> flags;  // per row, after
    std::vector<int> excluidos;
  };
  const QString enviadas = "Requisição(ões) Enviada(s) com Sucesso.";
  // Two cases to read closely: "cancela as marcadas" clicks row 0 and ticks row 1, and only row 1
  // becomes (0, 1); "excluir só a clicada" clicks row 2 and ticks 0 and 1, and only row 2 is
  // deleted.
  const std::vector<Caso> casos = {
      {"envia as marcadas", Botao::Enviar, 0, {0, 1}, "opt_pendente",
       {"Deseja Realmente ENVIAR essa(s) Requisição(ões) para COTAR ?", enviadas}, {{1, 0}, {1, 0}, {0, 0}}, {0, 0, 0}},
      {"sem linha atual envia", Botao::Enviar, -1, {2}, "opt_pendente",
       {"Deseja Realmente ENVIAR essa(s) Requisição(ões) para COTAR ?", enviadas}, {{0, 0}, {0, 0}, {1, 0}}, {0, 0, 0}},
      {"nenhuma marcada", Botao::Enviar, 1, {}, "opt_pendente",
       {"Selecione pelo menos uma Requisição para Aprovar."}, {{0, 0}, {0, 0}, {0, 0}}, {0, 0, 0}},
      {"cancela as marcadas", Botao::Cancelar, 0, {1}, "opt_pendente",
       {"Deseja realmente Cancelar essa(s) Requisição(ões)?", "Requisição(ões) Cancelada(s) com Sucesso."},
       {{0, 0}, {0, 1}, {0, 0}}, {0, 0, 0}},
      {"cancelar sem marcada", Botao::Cancelar, 0, {}, "opt_pendente",
       {"Selecione pelo menos uma Requisição para Cancelar."}, {{0, 0}, {0, 0}, {0, 0}}, {0, 0, 0}},
      {"excluir antes de clicar", Botao::Excluir, -1, {1}, "opt_pendente", {}, {{0, 0}, {0, 0}, {0, 0}}, {0, 0, 0}},
      {"excluir só a clicada", Botao::Excluir, 2, {0, 1}, "opt_pendente",
       {"Requisição Nº %3\r\nDeseja realmente Excluir essa Requisição?"}, {{0, 0}, {0, 0}, {0, 0}}, {0, 0, 1}},
  };
  abrir();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Each case starts from three fresh waiting rows, so flags written by the previous case cannot
    // satisfy this one.
    db().executar("DELETE FROM COMPRAS_REQUISICAO");
    std::vector<qint64> id;
    for (int i = 0; i < 3; ++i) id.push_back(req({.item = parafuso, .prazo = QDate(2024, 3, 10 + i)}));
    // A new screen has no current row or ticks left from the previous case, which the -1 cases
    // depend on. The old one goes first so that the two never coexist.
    tela.reset();
    abrir();
    // The ticks come before the click, so the cases also show that making a row current does not
    // drop them.
    for (int m : c.marcadas) marcar(id[static_cast<size_t>(m)]);
    if (c.clicada >= 0) clicar(id[static_cast<size_t>(c.clicada)]);
    prompts.limpar();
    prompts.responder(Resposta::Sim);
    if (c.botao == Botao::Enviar) pressionar(tela.get(), "cmd_aprovar_Req");
    else if (c.botao == Botao::Cancelar) pressionar(tela.get(), "cmd_cancelar_req");
    else pressionar(tela.get(), "cmd_excluir_req");
    QStringList esperadas = c.mensagens;
    for (QString& m : esperadas) m = m.replace("%3", QString::number(id[2]));
    EXPECT_EQ(prompts.textos(), esperadas);
    // All three rows are compared, not only those acted on, so a write that reaches a neighbour
    // fails too.
    for (size_t i = 0; i < id.size(); ++i) {
      EXPECT_EQ(flags(id[i]), c.flags[i]) << i;
      EXPECT_EQ(excluido(id[i]), c.excluidos[i]) << i;
    }
  }
}

// The mouse on a row's tick box, the row not selected before: the row becomes
// the selected and current one and is ticked, with nothing said; a second
// click there takes the tick off and keeps the row.
TEST_P(FormRequisicao, CliqueNaCaixaDeMarcaSelecionaEMarcaALinha) {
  const qint64 a = req({.item = parafuso}), b = req({.item = porca});
  abrir();
  // A fixed size gives the rows a visible place in the viewport; the clicks below are aimed at
  // real coordinates.
  lista->resize(900, 300);
  ASSERT_TRUE(semSelecao(lista));
  ord::ModeloCadastro* m = tela->requisicoes().modelo();
  // Asks the style where it draws the tick box inside the cell, so the click lands on it whatever
  // the platform's look. visualRect gives viewport coordinates, which is why the click is sent to
  // the viewport and not to the view.
  const auto caixaDaMarca = [&](qint64 id) {
    QStyleOptionViewItem opcao;
    opcao.initFrom(lista);
    opcao.rect = lista->visualRect(m->index(m->linhaDe(id), 1));
    opcao.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    return lista->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcao, lista).center();
  };
  // The lower row is taken by id, not by position; a comes last and is therefore the current row
  // for the second click below.
  for (const qint64 id : {b, a}) {
    prompts.limpar();
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, caixaDaMarca(id));
    EXPECT_TRUE(prompts.exibidos().empty()) << prompts.textos().join("|").toStdString();
    EXPECT_EQ(tela->requisicaoAtual(), id);
    EXPECT_EQ(tela->requisicoes().idSelecionado(), id);
  }
  // Ticks add up while the current row moves on from b to a.
  EXPECT_EQ(m->idsMarcados().size(), 2u);
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, caixaDaMarca(a));
  EXPECT_EQ(m->idsMarcados(), std::vector<qint64>{b});
  EXPECT_EQ(tela->requisicaoAtual(), a);
}

// The refusal depends on the clicked row, not on the ticks: c is waiting and ticked, yet the
// buttons refuse because the current row, a, was already sent.
TEST_P(FormRequisicao, LinhaQueJaSofreuAcaoRecusaOsTresBotoes) {
  const qint64 a = req({.item = parafuso}), b = req({.item = parafuso});
  const qint64 enviada = req({.item = parafuso, .estado = Estado::Enviada});
  abrir();
  marcar(a);
  marcar(b);
  clicar(a);
  prompts.responder(Resposta::Sim);
  pressionar(tela.get(), "cmd_aprovar_Req");
  // The clicked row was sent: every button now answers so, until another row is clicked.
  const qint64 c = req({.item = parafuso});
  // The refresh brings c into the list so that it can be ticked, and it does not make the screen
  // forget that the current row was acted on.
  pressionar(tela.get(), "cmd_atualizar");
  marcar(c);
  // The handlers are called directly through member pointers, so one loop can put the three
  // through the same checks.
  for (auto botao : {&RegistroRequisicao::cmd_aprovar_Req_Click, &RegistroRequisicao::cmd_cancelar_req_Click,
                     &RegistroRequisicao::cmd_excluir_req_Click}) {
    prompts.limpar();
    (tela->registro().*botao)();
    EXPECT_EQ(prompts.textos(), QStringList{"Requisição já sofreu uma ação."});
    EXPECT_EQ(prompts.exibidos()[0].titulo, "ATENÇÃO.");
    EXPECT_EQ(prompts.exibidos()[0].icone, Icone::Exclamacao);
  }
  EXPECT_EQ(flags(c), std::make_pair(0, 0));
  // A row clicked in the sent view: the same.
  vista("opt_aprovadas");
  clicar(enviada);
  prompts.limpar();
  pressionar(tela.get(), "cmd_excluir_req");
  EXPECT_EQ(prompts.textos(), QStringList{"Requisição já sofreu uma ação."});
  EXPECT_EQ(excluido(enviada), 0);
  // Another view and back: the ticks are gone.
  vista("opt_pendente");
  EXPECT_TRUE(tela->requisicoes().modelo()->idsMarcados().empty());
}

// A ticked row another workstation cancelled after the list was read is left
// cancelled; the user learns how many were passed over.
TEST_P(FormRequisicao, CanceladaEmOutraEstacaoNaoEhEnviadaEOAvisoDizQuantas) {
  const qint64 a = req({.item = parafuso}), b = req({.item = parafuso});
  abrir();
  marcar(a);
  marcar(b);
  // Written through a second connection after the ticks, so the screen still holds b as waiting
  // when the button is pressed.
  bancoTeste().outraConexao()->executar("UPDATE COMPRAS_REQUISICAO SET REPROVADA = 1 WHERE ID_REQUISICAO = ?", {b});
  prompts.responder(Resposta::Sim);
  pressionar(tela.get(), "cmd_aprovar_Req");
  // Three prompts in order: the question, the success message for a, and the notice counting b.
  ASSERT_EQ(prompts.exibidos().size(), 3u);
  EXPECT_EQ(prompts.exibidos()[1].texto, "Requisição(ões) Enviada(s) com Sucesso.");
  EXPECT_TRUE(prompts.exibidos()[2].texto.startsWith("1 Requisição(ões) já tinha(m) sofrido outra ação"));
  EXPECT_EQ(flags(a), std::make_pair(1, 0));
  // Still (0, 1) and not (1, 1): a row is sent only if it is waiting at the moment of writing.
  EXPECT_EQ(flags(b), std::make_pair(0, 1));
}

// The test's day is 5 March 2024. A deadline on that very day is already red; the one on 6 March
// has the normal colour, which fixes the boundary.
TEST_P(FormRequisicao, PrazoVencidoEmVermelhoEVistasColoridas) {
  const qint64 hoje = req({.item = parafuso, .prazo = QDate(2024, 3, 5)});
  const qint64 amanha = req({.item = parafuso, .prazo = QDate(2024, 3, 6)});
  const qint64 enviada = req({.item = parafuso, .estado = Estado::Enviada});
  const qint64 cancelada = req({.item = parafuso, .estado = Estado::Cancelada});
  abrir();
  ord::ModeloCadastro* m = tela->requisicoes().modelo();
  const int prazo = m->indiceColuna("PRAZO_REQUISICAO");
  const int numero = 1;
  // Yields an invalid QColor when the model gives no foreground for the cell, which is how the
  // uncoloured columns are checked.
  const auto cor = [m](qint64 id, int coluna) {
    return m->index(m->linhaDe(id), coluna).data(Qt::ForegroundRole).value<QColor>();
  };
  // The earliest need first, each with a tick box.
  EXPECT_EQ(ids(lista), (QList<qint64>{hoje, amanha}));
  EXPECT_TRUE(m->flags(m->index(0, numero)) & Qt::ItemIsUserCheckable);
  EXPECT_EQ(cor(hoje, prazo), QColor(255, 0, 0));
  EXPECT_EQ(cor(amanha, prazo), QColor(0, 64, 64));
  EXPECT_FALSE(cor(hoje, numero).isValid());
  vista("opt_aprovadas");
  EXPECT_EQ(ids(lista), QList<qint64>{enviada});
  // Tick boxes belong to the waiting view; the same column cannot be ticked in the sent one.
  EXPECT_FALSE(m->flags(m->index(0, numero)) & Qt::ItemIsUserCheckable);
  EXPECT_EQ(cor(enviada, prazo), QColor(0, 192, 0));
  EXPECT_FALSE(cor(enviada, numero).isValid());
  vista("opt_canceladas");
  // Here the red is read from the requester column, not from the deadline: in the cancelled view
  // the colour is not confined to the date.
  EXPECT_EQ(cor(cancelada, m->indiceColuna("SOLICITANTE")), QColor(255, 0, 0));
  // Without both dates the whole view is listed; outside them nothing.
  caixa("txt_DataInicial")->setText("01/04/2024");
  pressionar(tela.get(), "cmd_atualizar");
  EXPECT_TRUE(ids(lista).isEmpty());
  caixa("txt_DataFinal")->clear();
  pressionar(tela.get(), "cmd_atualizar");
  EXPECT_EQ(ids(lista), QList<qint64>{cancelada});
}

// A TEST_P has no parameters of its own and runs only once instantiated; this line does it for
// every test above.
ORDANIX_NOS_DOIS_MOTORES(FormRequisicao);

}  // namespace

}  // namespace test_form_requisicao
