// The planning, production-order and trainings screens driven offscreen:
// items taken and joined into an order, shop-floor reports with their stock
// entry, totals and closing, the order delete, the save checks and prints.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include "foundation/mdl_globais.h"
#include "production/apoio_pcp.h"
#include "production/form_of.h"
#include "production/form_of_ordens.h"
#include "production/form_pcp.h"
#include "production/form_rastreio_manutencao.h"
#include "production/form_treinamentos.h"
#include "platform/regra_coluna.h"
#include "production/mdl_pcp.h"
#include "support/pdf_relatorio.h"
#include "support/tela_teste.h"

namespace test_telas_pcp {

namespace {

using ord::Icone;
using ord::Resposta;

// The fixture shared by the tests below. It adds to the base's database a set of planning records
// and up to two windows, which stay empty until abrirPcp or abrirOf is called. Tests act through
// the widgets, found by object name, and then check three places: the screen, the messages
// recorded in prompts, and the rows in the database. The data must be in place before a window is
// opened if the window is to list it at load.
class TelasPcp : public teste::TelaComBanco {
 protected:
  // The base may skip the test. Its SetUp then returns normally, so the flag has to be tested here
  // before anything is built on db().
  void SetUp() override {
    TelaComBanco::SetUp();
    if (IsSkipped()) return;
    m = teste::construirMundoPcp(db());
  }
  // The windows are destroyed before the base tears down, so neither outlives the database it was
  // opened on.
  void TearDown() override {
    of.reset();
    pcp.reset();
    TelaComBanco::TearDown();
  }
  // Form_Load is called by hand before the window is shown, so its lists are filled when the first
  // click arrives. A second call replaces the window, and references or widget pointers taken from
  // the earlier one are then dead.
  Form_PCP& abrirPcp() {
    pcp = std::make_unique<Form_PCP>();
    pcp->Form_Load();
    pcp->show();
    return *pcp;
  }
  Form_OF& abrirOf() {
    of = std::make_unique<Form_OF>();
    of->Form_Load();
    of->show();
    return *of;
  }
  QTreeView* lista(QWidget* t, const char* nome) { return achar<QTreeView>(t, nome); }
  // This and combo search only the order window, so abrirOf must have run first.
  QLineEdit* caixa(const char* nome) { return achar<QLineEdit>(of.get(), nome); }
  QComboBox* combo(const char* nome) { return achar<QComboBox>(of.get(), nome); }
  // An empty result or an SQL NULL converts to 0, so a MAX over no rows also reads as 0.
  qint64 contar(const QString& sql, const ord::Params& p = {}) { return db().escalar(sql, p).toLongLong(); }
  // Only the id is a bound parameter, since SQL cannot bind table or column names. Those are
  // joined into the text and must be literals written in the test. Flags come back as numbers too,
  // so a set one compares equal to 1.0.
  double coluna(const QString& tabela, const QString& chave, qint64 id, const QString& col) {
    return db().escalar("SELECT " + col + " FROM " + tabela + " WHERE " + chave + " = ?", {id}).toDouble();
  }
  // An order of the given entries made without the screen.
  qint64 ordem(const std::vector<qint64>& itens, qint64 roteiro = 0) {
    const ord::Carimbo c{QDate(2024, 3, 5), QTime(9, 0), QStringLiteral("ana")};
    std::vector<qint64> pcps;
    // CRIAR_OP takes the ids of the planning entries, not those of the sales items. Each item is
    // therefore added to planning first and the returned id is kept.
    for (const qint64 i : itens) pcps.push_back(MDL_PCP::ADICIONAR_PCP(db(), i, c));
    return MDL_PCP::CRIAR_OP(db(), {.idItem = m.produto, .prazoEntrega = QDate(2024, 5, 1), .idRoteiro = roteiro},
                             pcps, c)
        .id;
  }
  // The order clicked in the list.
  void clicarOrdem(qint64 id) { clicarLinha(lista(of.get(), "LstV_OP"), id); }
  // The frame opened on the order by a double-click, a report typed and saved.
  void apontar(qint64 op, const QString& etapa, const QString& aprovada, const QString& refugo = {}) {
    // The order must already be in the list, so a closed one needs chk_MostrarEncerrados ticked
    // first. Any answer the save will ask for has to be queued with prompts.responder before this
    // call, because the question comes up inside it.
    clicarOrdem(op);
    duploClique(lista(of.get(), "LstV_OP"));
    // A fatal assertion leaves only this helper. The calling test carries on, so a frame that did
    // not open also shows up as failures further down.
    ASSERT_TRUE(of->ordens().lancamentos().quadroAberto());
    // An empty step leaves the combo as the frame loaded it.
    if (!etapa.isEmpty()) escolher(combo("cbo_Etapa"), etapa);
    caixa("txt_QtdeAprovada")->setText(aprovada);
    caixa("txt_QtdeRefugo")->setText(refugo);
    escolher(combo("cbo_Colaborador"), "Operador Souza");
    pressionar(of, "cmd_SalvarApontamento");
  }

  teste::MundoPcp m;
  std::unique_ptr<Form_PCP> pcp;
  std::unique_ptr<Form_OF> of;
};

// One order is followed from the offered items to its deletion. Each stage works on what the one
// before left in the database and on the screens, so the blocks cannot be reordered or run apart.
TEST_P(TelasPcp, DoPedidoAoEstoquePelasTelas) {
  auto& p = abrirPcp();
  QTreeView* oferta = lista(pcp.get(), "LstV_PCP");
  QTreeView* espera = lista(pcp.get(), "LstV_PCP_OP");
  // The four rows are the three in m.itens plus itemOutroProduto, which is never taken and is the
  // one left in the offer.
  EXPECT_EQ(linhasDe(oferta), 4);
  // Rows are found by id and not by position, because each double-click takes a row out of this
  // list and moves the others up.
  for (const qint64 i : m.itens) {
    clicarLinha(oferta, i);
    duploClique(oferta);
  }
  EXPECT_EQ(ids(oferta), QList<qint64>{m.itemOutroProduto});
  ASSERT_EQ(linhasDe(espera), 3);
  // Ticked marks every row; unticked again, none.
  pressionar(pcp, "chk_marcar_all");
  pressionar(pcp, "chk_marcar_all");
  EXPECT_FALSE(achar<QCheckBox>(pcp.get(), "chk_marcar_all")->isChecked());
  EXPECT_TRUE(p.pcp().modelo()->idsMarcados().empty());
  pressionar(pcp, "chk_marcar_all");
  pressionar(pcp, "cmd_itens");
  ASSERT_FALSE(achar<QGroupBox>(pcp.get(), "frm_AddOF")->isHidden());
  // The box shows the quantity with a decimal comma, and the order row read further down holds the
  // same value as 17.5.
  EXPECT_EQ(achar<QLineEdit>(pcp.get(), "txt_QtdePedido")->text(), "17,5");
  EXPECT_EQ(achar<QLineEdit>(pcp.get(), "txt_Produto")->text(), "Junta de Borracha");
  escolher(achar<QComboBox>(pcp.get(), "cbo_RoteiroPadrao"), "Padrão");
  pressionar(pcp, "cmd_CriarOF");
  // The whole list of messages is compared, so an extra message fails the test as well as a
  // missing one. That is why prompts is cleared between steps.
  ASSERT_EQ(prompts.textos(), QStringList{"Adicione uma data válida no campo LEAD TIME PROD."});
  prompts.limpar();
  achar<QLineEdit>(pcp.get(), "txt_PrazoEntrega")->setText("01/05/2024");
  pressionar(pcp, "cmd_CriarOF");
  ASSERT_EQ(prompts.textos(), QStringList{"OP Lançada com Sucesso."});
  EXPECT_TRUE(achar<QGroupBox>(pcp.get(), "frm_AddOF")->isHidden());
  EXPECT_EQ(linhasDe(espera), 0);
  const qint64 op = p.idOpNova();
  const auto o = db().primeira("SELECT * FROM ORDEM_PRODUCAO WHERE ID_OP = ?", {op});
  EXPECT_EQ(o->numero("Quantidade"), 17.5);
  EXPECT_EQ(o->inteiro("ID_ITEM_ROTEIRO"), m.roteiro);
  // Three commas for three entries: a list such as 1,2,3 would hold only two, so the stored text
  // carries one more than its separators.
  EXPECT_EQ(o->texto("IDs_PCP_Consulta").count(','), 3);
  prompts.limpar();

  // An intermediate step's report is saved and listed, and moves nothing.
  abrirOf();
  EXPECT_EQ(ids(lista(of.get(), "LstV_OP")), QList<qint64>{op});
  apontar(op, "10 / Corte", "17,5");
  EXPECT_TRUE(prompts.textos().isEmpty()) << prompts.textos().join('|').toStdString();
  EXPECT_FALSE(of->ordens().lancamentos().quadroAberto());
  EXPECT_EQ(of->opSelecionada(), op);
  EXPECT_EQ(linhasDe(lista(of.get(), "LstV_OP_Apontamentos")), 1);
  EXPECT_EQ(teste::saldo(db(), m.deposito, m.produto), 0.0);
  EXPECT_EQ(coluna("ORDEM_PRODUCAO", "ID_OP", op, "Quantidade_Liberada"), 0.0);

  // 17,5 on the last step enters stock, totals, and Yes closes and hides the order.
  prompts.responder(Resposta::Sim);
  // The released quantity reaches the programmed one here, 17,5 against 17,5, and equality is
  // enough to bring up the closing question.
  apontar(op, "20 / Inspeção", "17,5");
  ASSERT_EQ(prompts.textos(), QStringList{"Quantidade Liberada é Igual ou Superior a Quantidade Programada\n\n"
                                          "Deseja Encerrar essa OP?"});
  // Closing is asked as closing, not as a delete.
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ENCERRANDO");
  EXPECT_EQ(prompts.exibidos()[0].icone, Icone::Pergunta);
  // Two reports of 17,5 exist by now, yet the balance is 17,5 and not 35, because only the last
  // step's report enters stock.
  EXPECT_EQ(teste::saldo(db(), m.deposito, m.produto), 17.5);
  EXPECT_EQ(coluna("ORDEM_PRODUCAO", "ID_OP", op, "Quantidade_Produzida"), 17.5);
  EXPECT_EQ(coluna("ORDEM_PRODUCAO", "ID_OP", op, "ENCERRADA"), 1.0);
  EXPECT_EQ(linhasDe(lista(of.get(), "LstV_OP")), 0);
  EXPECT_EQ(of->opSelecionada(), 0);
  prompts.limpar();

  // Deleting that report restores the balance; the order stays closed.
  pressionar(of, "chk_MostrarEncerrados");
  // The order was closed above and is hidden, so it can be clicked again only once the closed ones
  // are shown.
  ASSERT_TRUE(achar<QCheckBox>(of.get(), "chk_MostrarEncerrados")->isChecked());
  clicarOrdem(op);
  // The highest id is the report on step 20. The one on step 10 was saved just before it and is
  // reached below as ultimo - 1, which relies on the ids being consecutive.
  const qint64 ultimo = contar("SELECT MAX(ID_OP_LANCAMENTO) FROM ORDEM_PRODUCAO_LANCAMENTO");
  selecionar(lista(of.get(), "LstV_OP_Apontamentos"), ultimo);
  prompts.responder(Resposta::Sim);
  pressionar(of, "cmd_Excluir_Apontamento");
  EXPECT_EQ(prompts.textos(), QStringList{"Atenção!! Deseja realmente Excluir esse Lançamento ?"});
  EXPECT_EQ(teste::saldo(db(), m.deposito, m.produto), 0.0);
  EXPECT_EQ(coluna("ORDEM_PRODUCAO", "ID_OP", op, "Quantidade_Liberada"), 0.0);
  EXPECT_EQ(coluna("ORDEM_PRODUCAO", "ID_OP", op, "ENCERRADA"), 1.0);
  EXPECT_EQ(of->opSelecionada(), op);
  prompts.limpar();

  // The order delete is refused while a report lives; then its entries wait again.
  pressionar(of, "cmd_EXCLUIR");
  // The report on step 20 is gone, but the one on step 10 is still live, and one is enough to
  // refuse the delete.
  EXPECT_EQ(prompts.textos(), QStringList{"Ação não permitida.  Já existem lançamentos para essa OP."});
  prompts.limpar();
  // A report another workstation deleted meanwhile is refused by the module, nothing given back twice.
  db().executar("UPDATE ORDEM_PRODUCAO_LANCAMENTO SET EXCLUIDO = 1 WHERE ID_OP_LANCAMENTO = ?", {ultimo - 1});
  const double saldo = teste::saldo(db(), m.deposito, m.produto);
  // The list was filled before the UPDATE, so the row can still be selected although the database
  // already has it as deleted.
  selecionar(lista(of.get(), "LstV_OP_Apontamentos"), ultimo - 1);
  prompts.responder(Resposta::Sim);
  pressionar(of, "cmd_Excluir_Apontamento");
  // The queued Yes answers the question, and the refusal comes only after it.
  EXPECT_EQ(prompts.textos(), (QStringList{"Atenção!! Deseja realmente Excluir esse Lançamento ?",
                                           "Este lançamento já foi excluído em outra estação."}));
  EXPECT_EQ(prompts.exibidos().back().titulo, "ERRO.");
  EXPECT_EQ(teste::saldo(db(), m.deposito, m.produto), saldo);
  prompts.limpar();
  prompts.responder(Resposta::Sim);
  // Both reports are now marked as deleted, one by the button and one by the UPDATE, so the same
  // press that was refused above goes through.
  pressionar(of, "cmd_EXCLUIR");
  EXPECT_EQ(prompts.textos(),
            (QStringList{QString("Ordem Número: %1\n\nAtenção!! Deseja realmente Excluir essa OP ?").arg(op),
                         "Os Itens dessa Ordem de Produção voltaram para o PCP!"}));
  // The order's row stays in the table and is only flagged.
  EXPECT_EQ(coluna("ORDEM_PRODUCAO", "ID_OP", op, "EXCLUIDO"), 1.0);
  EXPECT_EQ(of->opSelecionada(), 0);
  EXPECT_TRUE(semSelecao(lista(of.get(), "LstV_OP")));
  // The planning window has been open since the start and still shows its old lists, so both are
  // reloaded by hand. The three entries go back to the waiting list and not to the offer, which
  // keeps its single row.
  p.CARREGA_LISTVIEW_PCP();
  p.CARREGA_LISTVIEW_ITENS_PEDIDO_VENDA();
  EXPECT_EQ(linhasDe(espera), 3);
  EXPECT_EQ(linhasDe(oferta), 1);
}

// The new order's "Qtde. OP" takes the order's declared quantity: above 0,
// at most 11 integer digits and 4 decimals. What it does not take is refused
// naming the box, and no order is made; the entries stay waiting.
TEST_P(TelasPcp, QtdeOpForaDoDominioNaoLancaAOp) {
  abrirPcp();
  QTreeView* oferta = lista(pcp.get(), "LstV_PCP");
  for (const qint64 i : m.itens) {
    clicarLinha(oferta, i);
    duploClique(oferta);
  }
  pressionar(pcp, "chk_marcar_all");
  pressionar(pcp, "cmd_itens");
  ASSERT_FALSE(achar<QGroupBox>(pcp.get(), "frm_AddOF")->isHidden());
  // The date is valid from the start, so that a refusal can only be about the quantity.
  achar<QLineEdit>(pcp.get(), "txt_PrazoEntrega")->setText("01/05/2024");
  const ord::DominioNumero& d = MDL_PCP::DOMINIO_QTDE_OP();
  const QString rotulo = QStringLiteral("Qtde. OP");
  // The third text has 20 integer digits where 11 are allowed. The last is above zero but has five
  // decimals where four are allowed, so it must get the decimals message and not the one for a
  // quantity that is not positive.
  const std::pair<QString, QString> casos[] = {
      {"-1", ord::mensagemNaoPositivo(rotulo)},
      {"0", ord::mensagemNaoPositivo(rotulo)},
      {"12345678901234567890", ord::mensagemAcimaDoMaximo(rotulo, d.maximo(), d.casas)},
      {"0,00001", ord::mensagemCasasDemais(rotulo, 4)},
  };
  // Counted once before the loop: each refused case must leave the number of orders exactly here.
  const qint64 ordens = contar("SELECT COUNT(*) FROM ORDEM_PRODUCAO");
  for (const auto& [texto, mensagem] : casos) {
    SCOPED_TRACE(texto.toStdString());
    prompts.limpar();
    QLineEdit* qtde = achar<QLineEdit>(pcp.get(), "txt_QtdeOp");
    // The old text is selected so that typing replaces it. Keys are sent one by one because
    // setText would go past any validator on the box.
    qtde->selectAll();
    QTest::keyClicks(qtde, texto);
    pressionar(pcp, "cmd_CriarOF");
    ASSERT_FALSE(prompts.textos().isEmpty());
    EXPECT_TRUE(prompts.textos().front().startsWith(mensagem)) << prompts.textos().front().toStdString();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ORDEM_PRODUCAO"), ordens);
    // The frame must stay open, as the next case types into the same one.
    EXPECT_FALSE(achar<QGroupBox>(pcp.get(), "frm_AddOF")->isHidden());
  }
  EXPECT_EQ(contar("SELECT COUNT(*) FROM PCP WHERE OP_Gerada = 1"), 0);
}

TEST_P(TelasPcp, GravacaoDoApontamentoConfereCadaCaixa) {
  const qint64 op = ordem({m.itens[0]});
  abrirOf();
  // One refused save. The three flags say whether a scrap reason is chosen, whether the
  // collaborator is picked from the list, and whether a routing is chosen with no step. The
  // message only has to be contained in the text shown, which lets some cases give just the box's
  // name.
  struct Caso {
    const char* nome;
    QString aprovada, refugo;
    bool motivo, colaborador, roteiroSemEtapa;
    QString mensagem, titulo;
  };
  const QString semQtde = "Adicione uma Quantidade, seja ela aprovada ou reprovada.";
  for (const Caso& c : {
           Caso{"vazias", "", "", true, true, false, semQtde, "ERRO."},
           // No number in either box: the report's own message; a text beside a number names its box.
           Caso{"texto", "abc", "", true, true, false, semQtde, "ERRO."},
           Caso{"expoente no refugo", "", "1e3", true, true, false, semQtde, "ERRO."},
           Caso{"expoente ao lado de número", "1", "1e3", true, true, false, "Qtde. Refugo", "ERRO."},
           Caso{"texto ao lado de número", "abc", "1", true, true, false, "Qtde. Aprov", "ERRO."},
           Caso{"refugo sem motivo", "", "2", false, true, false, "Adicione um motivo de refugo.", "ERRO."},
           Caso{"colaborador digitado", "5", "0", false, false, false, "Adicione um Colaborador Existente.", "ERRO."},
           Caso{"roteiro sem etapa", "5", "", false, true, true,
                "Se escolher um roteiro, obrigatóriamente escolha uma Etapa.", "ERRRO."},
       }) {
    SCOPED_TRACE(c.nome);
    clicarOrdem(op);
    duploClique(lista(of.get(), "LstV_OP"));
    caixa("txt_QtdeAprovada")->setText(c.aprovada);
    caixa("txt_QtdeRefugo")->setText(c.refugo);
    // The frame is opened anew for each case and must come up without the reason chosen earlier.
    // The case with scrap and no reason depends on that.
    if (c.motivo) escolher(combo("cbo_MotivoRefugo"), "Rebarba");
    // Otherwise the same name is only typed into the combo. It is still refused, so the
    // collaborator has to be chosen from the list and not merely spelled right.
    if (c.colaborador) escolher(combo("cbo_Colaborador"), "Operador Souza");
    else combo("cbo_Colaborador")->setEditText("Operador Souza");
    if (c.roteiroSemEtapa) escolher(combo("cbo_roteiro"), "Padrão");
    pressionar(of, "cmd_SalvarApontamento");
    // Fatal, because the first message is read by index on the next lines.
    ASSERT_EQ(prompts.exibidos().size(), 1u);
    EXPECT_TRUE(prompts.exibidos()[0].texto.contains(c.mensagem)) << prompts.exibidos()[0].texto.toStdString();
    EXPECT_EQ(prompts.exibidos()[0].titulo, c.titulo);
    EXPECT_TRUE(of->ordens().lancamentos().quadroAberto());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ORDEM_PRODUCAO_LANCAMENTO"), 0);
    prompts.limpar();
    pressionar(of, "cmd_FecharFrame");
  }
  // Thousands and decimals the Brazilian way, and a negative quantity, are kept as typed.
  for (const auto& [texto, valor] : {std::pair{QString("1.234,5"), 1234.5}, std::pair{QString("-2,25"), -2.25}}) {
    // No step is given and no scrap reason is chosen, and the report is still saved: a scrap of 0
    // asks for no reason.
    apontar(op, {}, texto, "0");
    const double gravado = db().escalar("SELECT Quantidade_Aprovada FROM ORDEM_PRODUCAO_LANCAMENTO "
                                        "ORDER BY ID_OP_LANCAMENTO DESC")
                               .toDouble();
    EXPECT_DOUBLE_EQ(gravado, valor);
    prompts.limpar();
  }
  // Both reports enter stock although neither names a step: 1234.5 - 2.25 = 1232.25.
  EXPECT_DOUBLE_EQ(teste::saldo(db(), m.deposito, m.produto), 1232.25);
}

TEST_P(TelasPcp, OrdemAchadaPelaChaveEEtapasDeMesmoNomeSeparadas) {
  // The older order is ID 1; the newer one, listed first, produces 1.
  const qint64 velha = ordem({m.itens[0]});
  const qint64 nova = ordem({m.itens[1]});
  // The newer order's quantity is made equal to the older one's id. A search of the list by shown
  // text would stop at the newer row first and report on the wrong order.
  db().executar("UPDATE ORDEM_PRODUCAO SET Quantidade = ?, Quantidade_OP = ? WHERE ID_OP = ?",
                {double(velha), double(velha), nova});
  // A routing whose two steps share one operation name; the second is the last.
  const qint64 duplo = db().inserir("ITEM_ROTEIROS", "ID_ITEM_ROTEIRO", {{"ID_ITEM", m.produto}, {"Roteiro_Nome", "Duplo"}});
  const qint64 corte = db().escalar("SELECT ID_OPERACOES FROM OPERACOES WHERE Operacao_Nome = 'Corte'").toLongLong();
  db().inserir("ITEM_ROTEIROS_OPERACOES", "ID_ITEM_ROTEIRO_OPERACAO",
               {{"ID_ITEM", m.produto}, {"ID_ITEM_ROTEIRO", duplo}, {"Sequencia", 10}, {"ID_OPERACOES", corte}});
  // Both steps point to the same operation, so only the sequence and the row's own key tell them
  // apart. Only this one carries Ultima_Etapa.
  const qint64 segunda = db().inserir(
      "ITEM_ROTEIROS_OPERACOES", "ID_ITEM_ROTEIRO_OPERACAO",
      {{"ID_ITEM", m.produto}, {"ID_ITEM_ROTEIRO", duplo}, {"Sequencia", 20}, {"ID_OPERACOES", corte}, {"Ultima_Etapa", 1}});
  abrirOf();
  ASSERT_EQ(ids(lista(of.get(), "LstV_OP")), (QList<qint64>{nova, velha}));
  clicarOrdem(velha);
  duploClique(lista(of.get(), "LstV_OP"));
  escolher(combo("cbo_roteiro"), "Duplo");
  escolher(combo("cbo_Etapa"), "20 / Corte");
  // The step chosen is known by its own key, which the operation's name or id could not give here.
  EXPECT_EQ(of->ordens().etapaEscolhida(), segunda);
  caixa("txt_QtdeAprovada")->setText("3");
  escolher(combo("cbo_Colaborador"), "Operador Souza");
  pressionar(of, "cmd_SalvarApontamento");
  EXPECT_EQ(of->opSelecionada(), velha);
  EXPECT_EQ(ids(lista(of.get(), "LstV_OP_Apontamentos")).size(), 1);
  EXPECT_EQ(contar("SELECT ID_ITEM_ROTEIRO_OPERACAO FROM ORDEM_PRODUCAO_LANCAMENTO"), segunda);
  // The stock confirms which step was stored: had the report gone to sequence 10, an intermediate
  // step, the balance would have stayed at 0.
  EXPECT_EQ(teste::saldo(db(), m.deposito, m.produto), 3.0);
}

// Showing or hiding the closed orders keeps the order chosen while it is listed.
TEST_P(TelasPcp, MostrarEncerradasMantemAOrdemEscolhidaEnquantoListada) {
  const qint64 velha = ordem({m.itens[0]});
  const qint64 nova = ordem({m.itens[1]});
  const qint64 fechada = ordem({m.itens[2]});
  // Closed directly in the table before the window opens, so the first load already leaves it out.
  db().executar("UPDATE ORDEM_PRODUCAO SET ENCERRADA = 1 WHERE ID_OP = ?", {fechada});
  abrirOf();
  QTreeView* ordens = lista(of.get(), "LstV_OP");
  QCheckBox* encerradas = achar<QCheckBox>(of.get(), "chk_MostrarEncerrados");
  ASSERT_EQ(ids(ordens), (QList<qint64>{nova, velha}));
  clicarOrdem(velha);
  pressionar(of, "chk_MostrarEncerrados");
  ASSERT_TRUE(encerradas->isChecked());
  ASSERT_EQ(ids(ordens), (QList<qint64>{fechada, nova, velha}));
  EXPECT_EQ(of->opSelecionada(), velha);
  // The closed order comes in at the top and pushes the chosen one from row 1 to row 2. Keeping
  // the row number instead of the id would have moved the choice to the newer order.
  EXPECT_EQ(linhaAtual(ordens), 2);
  EXPECT_FALSE(semSelecao(ordens));
  // The reports panel has to follow the same order as the list, or a report would be saved under
  // another one.
  EXPECT_EQ(of->ordens().lancamentos().pai(), velha);
  // The closed order chosen leaves the list with nothing chosen in its place.
  clicarOrdem(fechada);
  pressionar(of, "chk_MostrarEncerrados");
  ASSERT_FALSE(encerradas->isChecked());
  EXPECT_EQ(ids(ordens), (QList<qint64>{nova, velha}));
  EXPECT_EQ(of->opSelecionada(), 0);
  EXPECT_TRUE(semSelecao(ordens));
  EXPECT_EQ(of->ordens().lancamentos().pai(), 0);
  EXPECT_TRUE(prompts.textos().isEmpty()) << prompts.textos().join('|').toStdString();
}

TEST_P(TelasPcp, SemOrdemSelecionadaBotoesPedemUmaEAsFichasVaoAoExecutor) {
  // Set before any print button is pressed, as the sheets below are printed with this reports
  // path.
  MDL_GLOBAIS::CAMINHO_RELATORIOS = QStringLiteral(ORDANIX_RELATORIOS_FONTE);
  const qint64 op = ordem({m.itens[0]});
  abrirOf();
  // One order is listed, but loading the window selects none, so each of the three buttons has to
  // ask for one.
  pressionar(of, "cmd_EXCLUIR");
  pressionar(of, "cmd_AdicionarApontamento");
  pressionar(of, "cmd_IMPRIMIR");
  EXPECT_EQ(prompts.textos(), (QStringList{"Selecione uma OP.", "Selecione uma OP.", "Selecione uma OP."}));
  EXPECT_FALSE(of->ordens().lancamentos().quadroAberto());
  prompts.limpar();
  clicarOrdem(op);
  // The add button loads the selected order as the double-click does.
  pressionar(of, "cmd_AdicionarApontamento");
  EXPECT_EQ(caixa("txt_OF")->text(), QString::number(op));
  EXPECT_EQ(caixa("txt_DataLancamento")->text(), "05/03/2024");
  pressionar(of, "cmd_FecharFrame");
  // Each sheet prints the selected order under its own title.
  QTemporaryDir pdfs;
  // Presses a print button, saves the preview it opens as a PDF and searches its text for the
  // title followed by the order number. The number sign right after the title matters: without it,
  // the plain title would also be found inside the three longer ones, such as the one ending in
  // Borracha.
  const auto ficha = [&](const char* botao, const char* arquivo, const char* titulo) {
    pressionar(of, botao);
    const QString texto = teste::textoDaPreviaAberta(prompts, pdfs.filePath(QString::fromLatin1(arquivo)));
    EXPECT_TRUE(texto.contains(QString::fromUtf8(titulo) + QStringLiteral(" nº ") + QString::number(op)))
        << titulo << texto.toStdString();
  };
  ficha("cmd_IMPRIMIR", "of.pdf", "Ordem de Fabricação");
  ficha("cmd_pirnt_op_borracha", "borracha.pdf", "Ordem de Fabricação - Borracha");
  ficha("Prin_OF_Inspecao", "inspecao.pdf", "Ordem de Fabricação - Inspeção");
  ficha("Prin_OF_SemRoteiro", "sr.pdf", "Ordem de Fabricação - Sem Roteiro");
  // Only the four save dialogs were shown: no message.
  for (const auto& e : prompts.exibidos()) EXPECT_EQ(e.tipo, teste::Exibido::Tipo::SalvarArquivo) << e.texto.toStdString();
}

// What a clerk needs to find and tell apart: the maintenance window named, the
// four print buttons each with its own picture, and the lists that act only on
// a double click saying so.
TEST_P(TelasPcp, TelasSeDeixamAcharEDistinguir) {
  Form_RASTREIO_MANUTENCAO manutencao;
  EXPECT_EQ(manutencao.windowTitle(), QStringLiteral("Manutenções"));
  abrirOf();
  QList<QImage> figuras;
  for (const char* nome : {"cmd_IMPRIMIR", "cmd_pirnt_op_borracha", "Prin_OF_Inspecao", "Prin_OF_SemRoteiro"}) {
    const QIcon icone = achar<QToolButton>(of.get(), nome)->icon();
    // Checked first, since a missing icon should fail as missing and not as a copy of another.
    ASSERT_FALSE(icone.isNull()) << nome;
    // The icons are drawn to pixels at one common size because QImage compares by content, which
    // QIcon does not offer. Each picture is then checked against those before it.
    const QImage f = icone.pixmap(32, 32).toImage();
    EXPECT_FALSE(figuras.contains(f)) << nome << " com a figura de outra impressão";
    figuras << f;
  }
  abrirPcp();
  for (const char* nome : {"LstV_PCP", "LstV_PCP_OP"}) {
    EXPECT_TRUE(lista(pcp.get(), nome)->statusTip().startsWith(QStringLiteral("Duplo clique para "))) << nome;
    EXPECT_EQ(lista(pcp.get(), nome)->toolTip(), lista(pcp.get(), nome)->statusTip()) << nome;
  }
}

TEST_P(TelasPcp, TreinamentosSoMostramEEscondemOsQuadros) {
  Form_Treinamentos t;
  // The form must be shown, because isVisible is false for any child of a hidden window, whatever
  // the child's own state.
  t.show();
  auto* treino = achar<QFrame>(&t, "Frame_Treinamentos");
  auto* colaborador = achar<QFrame>(&t, "frame_AdicionandoColaborador");
  EXPECT_FALSE(treino->isVisible());
  EXPECT_EQ(achar<QTreeWidget>(&t, "lstv_Treinamentos")->topLevelItemCount(), 0);
  pressionar(&t, "cmd_AdicionarTreinamento");
  pressionar(&t, "cmd_AdicionarColaborador");
  EXPECT_TRUE(colaborador->isVisible());
  pressionar(&t, "cmd_FecharTreinamento");
  EXPECT_FALSE(colaborador->isVisible());
  pressionar(&t, "cmd_AdicionarTreinamento");
  EXPECT_TRUE(treino->isVisible());
  // The collaborator frame is back without a second press of its own button. Closing the training
  // frame took it off the screen but did not make the user open it again.
  EXPECT_TRUE(colaborador->isVisible());
  clicar(&t, "cmd_SalvarTreinamento");
  clicar(&t, "cmd_SalvarListaProduto");
  // This button hides the collaborator frame alone and leaves the training frame up, unlike
  // cmd_FecharTreinamento above.
  pressionar(&t, "cmd_Fechar");
  EXPECT_FALSE(colaborador->isVisible());
  EXPECT_TRUE(treino->isVisible());
  EXPECT_TRUE(prompts.textos().isEmpty());
}

// Tests written with TEST_P run only when the suite is instantiated with parameters, so this line
// must stay after them for any of them to run.
ORDANIX_NOS_DOIS_MOTORES(TelasPcp);

}  // namespace

}  // namespace test_telas_pcp
