// The voucher screen driven as the user drives it: the voucher and its lines
// through the frames, the totals, the titles with their lock and messages,
// the deletes, the list's filters and the print.
#include <QComboBox>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

#include "lookups/pesquisa.h"
#include "foundation/mdl_globais.h"
#include "support/pdf_relatorio.h"
#include "sales/apoio_vales.h"
#include "sales/form_vales.h"
#include "sales/form_vales_cabecalho.h"
#include "sales/form_vales_itens.h"
#include "sales/mdl_vales.h"
#include "support/roteiro_documento.h"
#include "support/tela_teste.h"
#include "support/combo_digitada.h"

namespace test_form_vales {

namespace {

using ord::Icone;
using ord::Resposta;
using C = ord::ControleCadastro;

class FormVales : public teste::TelaComBanco {
 protected:
  void SetUp() override {
    TelaComBanco::SetUp();
    if (IsSkipped()) return;
    cliente = db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Cliente d'Oeste S/A"}, {"Tipo_Cliente", 1}});
    outroCliente = db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Outro Cliente"}, {"Tipo_Cliente", 1}});
    const qint64 kg = db().inserir("UNIDADES", "ID_Unidade", {{"Unidade", "KG"}});
    db().inserir("UNIDADES", "ID_Unidade", {{"Unidade", "M3"}});
    areia = db().inserir("ITEM", "ID_ITEM", {{"DESCRI_EXT_ITEM", "AREIA MÉDIA"}, {"ID_Unidade", kg}});
    pedra = db().inserir("ITEM", "ID_ITEM", {{"DESCRI_EXT_ITEM", "PEDRA BRITADA"}});
    avista = teste::formaPgto("À VISTA", 1, 0, 0, 0);
    MDL_GLOBAIS::CAMINHO_RELATORIOS = QStringLiteral(ORDANIX_RELATORIOS_FONTE);
    tela = std::make_unique<Form_VALES>();
    tela->show();
    lista = achar<QTreeView>(tela.get(), "lstV_Vales");
    linhas = achar<QTreeView>(tela.get(), "lstV_ValesItens");
  }
  void TearDown() override {
    tela.reset();
    teste::fecharPrevias();
    TelaComBanco::TearDown();
  }

  QLineEdit* caixa(const char* nome) { return achar<QLineEdit>(tela.get(), nome); }
  QComboBox* combo(const char* nome) { return achar<QComboBox>(tela.get(), nome); }
  QAbstractButton* botao(const char* nome) { return achar<QAbstractButton>(tela.get(), nome); }

  // A new voucher typed and confirmed; answers its key.
  qint64 novoVale(const QString& numero, const QString& frete, qint64 forma) {
    pressionar(tela, "cmd_Add");
    // The participant search hands the customer back under the screen's tag.
    EXPECT_TRUE(ord::Pesquisa::entregar(ord::Pesquisa::Dialogo::Entidade, "Form_VALES", cliente));
    caixa("txt_Num_Vale")->setText(numero);
    caixa("txt_ValorFrete")->setText(frete);
    if (forma) escolherChave(combo("cbo_FormaPagamento"), forma);
    pressionar(tela, "cmd_Salvar");
    return tela->vales().idEdicao();
  }
  // A line typed into the open line frame and confirmed.
  void novaLinha(qint64 item, const QString& quantidade, const QString& unitario) {
    if (!tela->itens().quadroAberto()) pressionar(tela, "cmd_AdicionarItens");
    teste::digitarItem(combo("cbo_Produto"), item);
    escolherChave(combo("cbo_Produto"), item);
    caixa("txt_Quantidade")->setText(quantidade);
    caixa("txt_ValorUnitario")->setText(unitario);
    caixa("txt_ValorUnitario")->setFocus();
    pressionar(tela, "cmd_SalvarItem");
  }
  void abrir(qint64 id) {
    clicarLinha(lista, id);
    duploClique(lista);
  }
  double total(qint64 id) {
    return db().escalar("SELECT Valor_Total_Vale FROM VALES WHERE ID_VALE = ?", {id}).toDouble();
  }
  int titulos(qint64 id) {
    return db().escalar("SELECT COUNT(*) FROM C_PAGAR_RECEBER WHERE ID_VALE = ? AND EXCLUIDO = 0", {id}).toInt();
  }
  std::vector<bool> edicaoLiberada() {
    std::vector<bool> r;
    for (const char* b : {"cmd_Salvar", "cmd_SalvarItem", "cmd_AdicionarItens", "cmd_ExcluirItem"}) {
      r.push_back(botao(b)->isEnabled());
    }
    return r;
  }

  qint64 cliente = 0, outroCliente = 0, areia = 0, pedra = 0, avista = 0;
  std::unique_ptr<Form_VALES> tela;
  QTreeView* lista = nullptr;
  QTreeView* linhas = nullptr;
};

TEST_P(FormVales, SalvarValeNumeraPelaChaveEFicaAbertoNele) {
  // No customer: nothing is written.
  pressionar(tela, "cmd_Add");
  EXPECT_EQ(caixa("txt_DataVale")->text(), "05/03/2024");
  pressionar(tela, "cmd_Salvar");
  EXPECT_EQ(prompts.textos(), QStringList{"Selecione um Cliente Válido"});
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO.");
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM VALES").toInt(), 0);
  // Nor a line before the voucher is saved.
  prompts.limpar();
  pressionar(tela, "cmd_AdicionarItens");
  EXPECT_EQ(prompts.textos(), QStringList{"Operação não permitida. Salve o Vale para prosseguir."});
  EXPECT_FALSE(tela->itens().quadroAberto());
  pressionar(tela, "cmd_FECHAR");

  prompts.limpar();
  const qint64 id = novoVale("", "", avista);
  ASSERT_GT(id, 0);
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].texto, "Vale Salvo com Exito!");
  EXPECT_EQ(prompts.exibidos()[0].titulo, "Vales");
  EXPECT_EQ(prompts.exibidos()[0].icone, Icone::Informacao);
  const auto v = db().primeira("SELECT * FROM VALES WHERE ID_VALE = ?", {id});
  EXPECT_EQ(v->inteiro("NUMERO_VALE"), id);
  EXPECT_TRUE(v->nulo("Valor_Frete"));
  EXPECT_EQ(v->inteiro("ID_ENTIDADE"), cliente);
  EXPECT_EQ(v->inteiro("ID_FORMA_PGTO"), avista);
  EXPECT_EQ(v->inteiro("ID_EMPRESA"), 7);
  EXPECT_EQ(v->data("Data_Vale"), QDate(2024, 3, 5));
  EXPECT_EQ(v->inteiro("CReceber_Gerado"), 0);
  // The frame shows the voucher as stored, and the line frame is open for its first line.
  EXPECT_TRUE(tela->vales().quadroAberto());
  EXPECT_TRUE(tela->vales().alterando());
  EXPECT_EQ(caixa("txt_Num_Vale")->text(), QString::number(id));
  EXPECT_EQ(caixa("cbo_entidade")->text(), "Cliente d'Oeste S/A");
  EXPECT_EQ(caixa("txt_Valor_Total_Vale")->text(), "0,00");
  EXPECT_TRUE(tela->itens().quadroAberto());
  pressionar(tela, "cmd_fecharItem");

  // A second confirm updates the same row: the number kept as typed (zeros
  // and letters too), a freight.
  caixa("txt_Num_Vale")->setText("0015");
  caixa("txt_ValorFrete")->setText("1.234,5");
  pressionar(tela, "cmd_Salvar");
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM VALES").toInt(), 1);
  EXPECT_EQ(db().escalar("SELECT NUMERO_VALE FROM VALES").toString(), "0015");
  EXPECT_EQ(caixa("txt_Num_Vale")->text(), "0015");
  EXPECT_EQ(textoCelula(lista, linhaAtual(lista), 1), "0015");
  EXPECT_EQ(caixa("txt_ValorFrete")->text(), "1.234,50");
  EXPECT_DOUBLE_EQ(total(id), 1234.5);
  pressionar(tela, "cmd_fecharItem");
  caixa("txt_Num_Vale")->setText("A-15");
  pressionar(tela, "cmd_Salvar");
  EXPECT_EQ(db().escalar("SELECT NUMERO_VALE FROM VALES").toString(), "A-15");
  pressionar(tela, "cmd_fecharItem");
  // Emptied (or blank), the number is the key again.
  caixa("txt_Num_Vale")->setText("  ");
  pressionar(tela, "cmd_Salvar");
  EXPECT_EQ(db().escalar("SELECT NUMERO_VALE FROM VALES").toString(), QString::number(id));
  pressionar(tela, "cmd_fecharItem");

  // What is no number or date is refused, naming its box; nothing changes.
  const struct {
    const char* caixa;
    const char* texto;
    const char* mensagem;
  } ruins[] = {
      {"txt_DataVale", "31/02/2024", "A data digitada em \"Data\" não é uma data.\nDigite a data como DD/MM/AAAA."},
      {"txt_ValorFrete", "5.0", "O valor digitado em \"Valor Frete\" não é um número.\n"
                                "Digite o número com vírgula decimal, por exemplo 17,5."},
  };
  for (const auto& r : ruins) {
    SCOPED_TRACE(r.caixa);
    ASSERT_TRUE(tela->vales().editar(id));
    prompts.limpar();
    caixa(r.caixa)->setText(r.texto);
    pressionar(tela, "cmd_Salvar");
    EXPECT_EQ(prompts.textos(), QStringList{r.mensagem});
    EXPECT_EQ(db().escalar("SELECT NUMERO_VALE FROM VALES").toLongLong(), id);
    EXPECT_EQ(db().primeira("SELECT Data_Vale FROM VALES")->data("Data_Vale"), QDate(2024, 3, 5));
  }
}

TEST_P(FormVales, LinhasComUnidadeSubtotalETotal) {
  const qint64 id = novoVale("7", "5,00", avista);
  ASSERT_TRUE(tela->itens().quadroAberto());
  // The product brings its unit; one without unit leaves it empty.
  teste::digitarItem(combo("cbo_Produto"), areia);
  escolherChave(combo("cbo_Produto"), areia);
  EXPECT_EQ(combo("cbo_Unidade")->currentText(), "KG");
  teste::digitarItem(combo("cbo_Produto"), pedra);
  escolherChave(combo("cbo_Produto"), pedra);
  EXPECT_EQ(combo("cbo_Unidade")->currentText(), "");
  // The subtotal follows the quantity and the price as they lose the focus.
  caixa("txt_Quantidade")->setText("3");
  caixa("txt_ValorUnitario")->setText("2,5");
  sairComTab(caixa("txt_ValorUnitario"));
  EXPECT_EQ(caixa("txt_ValorTotal")->text(), "7,50");
  caixa("txt_Quantidade")->clear();
  caixa("txt_ValorUnitario")->setText("4");
  sairComTab(caixa("txt_Quantidade"));
  EXPECT_EQ(caixa("txt_ValorTotal")->text(), "7,50");
  pressionar(tela, "cmd_fecharItem");

  // The price still being typed when CONFIRMAR is pressed: its subtotal is what is saved.
  novaLinha(areia, "1", "10,10");
  novaLinha(pedra, "2", "0,10");
  const auto l = db().consultar("SELECT * FROM VALES_ITENS WHERE ID_VALE = ? ORDER BY ID_VALE_ITEM", {id});
  ASSERT_EQ(l.size(), 2u);
  EXPECT_DOUBLE_EQ(l[0].numero("Valor_SubTotal"), 10.10);
  EXPECT_EQ(l[0].inteiro("ID_UNIDADE"), db().escalar("SELECT ID_Unidade FROM UNIDADES WHERE Unidade = 'KG'").toLongLong());
  EXPECT_DOUBLE_EQ(l[1].numero("Valor_SubTotal"), 0.20);
  EXPECT_EQ(l[1].inteiro("ID_UNIDADE"), 0);
  EXPECT_TRUE(l[1].nulo("Placa"));
  EXPECT_EQ(total(id), 15.30);
  EXPECT_EQ(caixa("txt_Valor_Total_Vale")->text(), "15,30");
  EXPECT_EQ(coluna(linhas, 3), (QStringList{"AREIA MÉDIA", "PEDRA BRITADA"}));
  EXPECT_EQ(coluna(lista, 8), QStringList{"15,30"});

  // A line opened for change loads as stored; a quantity that is no number is refused.
  clicarLinha(linhas, l[0].inteiro("ID_VALE_ITEM"));
  duploClique(linhas);
  ASSERT_TRUE(tela->itens().quadroAberto());
  EXPECT_EQ(combo("cbo_Produto")->currentText(), "AREIA MÉDIA");
  EXPECT_EQ(combo("cbo_Unidade")->currentText(), "KG");
  EXPECT_EQ(caixa("txt_Quantidade")->text(), "1,00");
  prompts.limpar();
  caixa("txt_Quantidade")->setText("1,x");
  pressionar(tela, "cmd_SalvarItem");
  ASSERT_EQ(prompts.textos().size(), 1);
  EXPECT_TRUE(prompts.textos()[0].startsWith("O valor digitado em \"Quantidade\"")) << prompts.textos()[0].toStdString();
  EXPECT_TRUE(tela->itens().quadroAberto());
  pressionar(tela, "cmd_fecharItem");

  // Deleting a line lowers the total at once.
  selecionar(linhas, l[1].inteiro("ID_VALE_ITEM"));
  prompts.responder(Resposta::Sim);
  prompts.limpar();
  pressionar(tela, "cmd_ExcluirItem");
  EXPECT_EQ(prompts.textos(), QStringList{"Deseja realmente Excluir esse Item?"});
  EXPECT_EQ(total(id), 15.10);
  EXPECT_EQ(caixa("txt_Valor_Total_Vale")->text(), "15,10");
}

// A line's quantity is kept at the stock's four decimals and its subtotal is
// the quantity stored times the price stored, typed as the user types them:
// a fifth decimal is refused naming the box with nothing written; a price in
// tenths of a cent is taken in the cents stored.
TEST_P(FormVales, QuantidadeEmQuatroCasasESubtotalDoQueEGravado) {
  const qint64 id = novoVale("8", "", avista);
  ASSERT_TRUE(tela->itens().quadroAberto());
  const auto digitarLinha = [&](const char* quantidade, const char* unitario) {
    if (!tela->itens().quadroAberto()) pressionar(tela, "cmd_AdicionarItens");
    teste::digitarItem(combo("cbo_Produto"), areia);
    escolherChave(combo("cbo_Produto"), areia);
    for (const auto& [nome, texto] : {std::pair{"txt_Quantidade", quantidade}, std::pair{"txt_ValorUnitario", unitario}}) {
      QLineEdit* e = caixa(nome);
      e->setFocus();
      e->selectAll();
      QTest::keyClicks(e, QString::fromUtf8(texto));
    }
    prompts.limpar();
    pressionar(tela, "cmd_SalvarItem");
  };
  struct Caso {
    const char* quantidade;
    const char* unitario;
    double gravada, subtotal;
  } casos[] = {
      {"1,234", "5", 1.234, 6.17},
      {"0,001", "5", 0.001, 0.01},
      {"1,234", "5,005", 1.234, 6.18},
  };
  double soma = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.quantidade + std::string(" x ") + c.unitario);
    const qint64 antes = db().escalar("SELECT MAX(ID_VALE_ITEM) FROM VALES_ITENS").toLongLong();
    digitarLinha(c.quantidade, c.unitario);
    EXPECT_EQ(prompts.textos(), QStringList());
    const auto l = db().primeira("SELECT * FROM VALES_ITENS WHERE ID_VALE_ITEM > ?", {antes});
    ASSERT_TRUE(l);
    EXPECT_EQ(l->numero("Quantidade"), c.gravada);
    EXPECT_EQ(l->numero("Valor_SubTotal"), c.subtotal);
    EXPECT_EQ(l->numero("Valor_SubTotal"), MDL_VALES::SUB_TOTAL(l->numero("Quantidade"), l->numero("Valor_Unit")));
    soma += c.subtotal;
  }
  EXPECT_DOUBLE_EQ(total(id), soma);
  // Reopened, the quantity shows its four decimals.
  const qint64 primeira = db().escalar("SELECT MIN(ID_VALE_ITEM) FROM VALES_ITENS WHERE ID_VALE = ?", {id}).toLongLong();
  if (tela->itens().quadroAberto()) pressionar(tela, "cmd_fecharItem");
  clicarLinha(linhas, primeira);
  duploClique(linhas);
  ASSERT_TRUE(tela->itens().quadroAberto());
  EXPECT_EQ(caixa("txt_Quantidade")->text(), "1,234");
  pressionar(tela, "cmd_fecharItem");

  const int linhasAntes = db().escalar("SELECT COUNT(*) FROM VALES_ITENS").toInt();
  digitarLinha("1,23456", "5");
  EXPECT_EQ(prompts.textos(), QStringList{"O valor digitado em \"Quantidade\" tem mais de 4 casas decimais."});
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM VALES_ITENS").toInt(), linhasAntes);
  EXPECT_DOUBLE_EQ(total(id), soma);
}

// The line acted on is always one of the voucher open: opening another
// voucher leaves no line of the first chosen, and a line of another voucher
// is refused inside the delete.
TEST_P(FormVales, ExclusaoDeLinhaSoDoValeAberto) {
  const qint64 a = teste::vale({.numero = 1, .cliente = cliente, .total = 10});
  const qint64 b = teste::vale({.numero = 2, .cliente = cliente, .total = 0});
  const qint64 linhaA = teste::linhaVale(a, 10);
  tela->lista().CARREGA_LISTVIEW_VALES();
  abrir(a);
  selecionar(linhas, linhaA);
  pressionar(tela, "cmd_FECHAR");
  abrir(b);
  EXPECT_EQ(linhasDe(linhas), 0);
  prompts.limpar();
  pressionar(tela, "cmd_ExcluirItem");
  EXPECT_TRUE(prompts.exibidos().empty());

  EXPECT_FALSE(tela->itens().excluir(linhaA));
  EXPECT_EQ(prompts.textos(), QStringList{"Este Item não pertence ao Vale aberto."});
  EXPECT_EQ(db().escalar("SELECT EXCLUIDO FROM VALES_ITENS WHERE ID_VALE_ITEM = ?", {linhaA}).toInt(), 0);
  EXPECT_DOUBLE_EQ(total(a), 10);
}

TEST_P(FormVales, TitulosTravamOValeEAvisamSoQuandoGerados) {
  const qint64 tres = teste::formaPgto("3x", 3);
  const qint64 gerar = teste::vale({.numero = 1, .cliente = cliente, .forma = tres, .total = 100});
  const qint64 semForma = teste::vale({.numero = 2, .cliente = cliente, .total = 100});
  const qint64 zerado = teste::vale({.numero = 3, .cliente = cliente, .forma = tres, .total = 0});
  const qint64 excluido = teste::vale({.numero = 4, .cliente = cliente, .forma = tres, .total = 60});
  const qint64 geradoAoLado = teste::vale({.numero = 5, .cliente = cliente, .forma = tres, .total = 100});
  tela->lista().CARREGA_LISTVIEW_VALES();
  // Deleted at another workstation after the list was read.
  bancoTeste().outraConexao()->executar("UPDATE VALES SET EXCLUIDO = 1 WHERE ID_VALE = ?", {excluido});

  // No voucher chosen: "GERAR TITULOS" is disabled, and asks nothing.
  EXPECT_FALSE(botao("cmd_BAIXAR")->isEnabled());
  pressionar(tela, "cmd_BAIXAR");
  EXPECT_TRUE(prompts.exibidos().empty());

  const struct {
    qint64 vale;
    QStringList mensagens;
    int titulos;
    // Its titles generated at another workstation after the click: the
    // button, enabled by the click, finds them there.
    bool geradoAposOClique = false;
  } casos[] = {
      {excluido,
       {"Deseja realmente criar os Títulos para esse Vale?",
        "Titulo: 4 Este Vale foi excluído: os seus Títulos não podem ser gerados. Nada foi gravado."},
       0},
      {gerar, {"Deseja realmente criar os Títulos para esse Vale?", "Titulos Gerados com Exito"}, 3},
      {geradoAoLado,
       {"Deseja realmente criar os Títulos para esse Vale?", "Os Títulos deste Vale já foram gerados."},
       3,
       true},
      {semForma, {"Deseja realmente criar os Títulos para esse Vale?", "Nenhuma Forma de Pagamento Encontrada."}, 0},
      {zerado, {"Deseja realmente criar os Títulos para esse Vale?"}, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mensagens.join(" | ").toStdString());
    prompts.limpar();
    clicarLinha(lista, c.vale);
    if (c.geradoAposOClique) {
      ASSERT_EQ(MDL_VALES::GERAR_CONTAS_RECEBER(*bancoTeste().outraConexao(), c.vale).estado,
                MDL_VALES::Geracao::Gerado);
    }
    prompts.responder(Resposta::Sim);
    pressionar(tela, "cmd_BAIXAR");
    EXPECT_EQ(prompts.textos(), c.mensagens);
    EXPECT_EQ(titulos(c.vale), c.titulos);
  }
  EXPECT_EQ(prompts.exibidos().size(), 1u);

  // The list tells which vouchers have titles; clicking one disables "GERAR TITULOS".
  clicarLinha(lista, gerar);
  EXPECT_FALSE(botao("cmd_BAIXAR")->isEnabled());
  EXPECT_EQ(textoCelula(lista, linhaAtual(lista), 9), "SIM");
  clicarLinha(lista, semForma);
  EXPECT_TRUE(botao("cmd_BAIXAR")->isEnabled());

  // Opened, a voucher with titles cannot be changed; a new voucher can.
  abrir(gerar);
  EXPECT_EQ(edicaoLiberada(), (std::vector<bool>{false, false, false, false}));
  pressionar(tela, "cmd_FECHAR");
  pressionar(tela, "cmd_Add");
  EXPECT_EQ(edicaoLiberada(), (std::vector<bool>{true, true, true, true}));
  pressionar(tela, "cmd_FECHAR");
  // Nor through the component, should a button be reached anyway.
  prompts.limpar();
  ASSERT_TRUE(tela->vales().editar(gerar));
  caixa("txt_ValorFrete")->setText("9,00");
  tela->vales().salvarClick();
  EXPECT_EQ(prompts.textos(), QStringList{MDL_VALES::MSG_VALE_GERADO});
  EXPECT_DOUBLE_EQ(total(gerar), 100);
}

TEST_P(FormVales, GerarTodosPulaOsJaGerados) {
  const qint64 dois = teste::formaPgto("2x", 2);
  const qint64 jaGerado = teste::vale({.numero = 1, .cliente = cliente, .forma = dois, .total = 50});
  const qint64 novo = teste::vale({.numero = 2, .cliente = cliente, .forma = dois, .total = 80});
  const qint64 semForma = teste::vale({.numero = 3, .cliente = cliente, .total = 80});
  ASSERT_EQ(MDL_VALES::GERAR_CONTAS_RECEBER(db(), jaGerado).estado, MDL_VALES::Geracao::Gerado);
  tela->lista().CARREGA_LISTVIEW_VALES();

  prompts.responder(Resposta::Sim);
  pressionar(tela, "cmd_Gerar_Contas_Todos_Litsa");
  EXPECT_EQ(prompts.textos(), (QStringList{"Deseja realmente criar os Títulos para todos os Vales da Lista?",
                                           "Nenhuma Forma de Pagamento Encontrada.", "Titulos Gerados com Exito"}));
  EXPECT_EQ(titulos(jaGerado), 2);
  EXPECT_EQ(titulos(novo), 2);
  EXPECT_EQ(titulos(semForma), 0);
  EXPECT_EQ(coluna(lista, 9), (QStringList{"SIM", "SIM", "NÃO"}));

  // Nothing left to generate: no success told.
  prompts.limpar();
  db().executar("UPDATE VALES SET EXCLUIDO = 1 WHERE ID_VALE = ?", {semForma});
  tela->lista().CARREGA_LISTVIEW_VALES();
  prompts.responder(Resposta::Sim);
  pressionar(tela, "cmd_Gerar_Contas_Todos_Litsa");
  EXPECT_EQ(prompts.textos(), QStringList{"Deseja realmente criar os Títulos para todos os Vales da Lista?"});
}

TEST_P(FormVales, ExcluirValeCancelaSeusTitulosMasNaoOsBaixados) {
  const qint64 dois = teste::formaPgto("2x", 2);
  const qint64 a = teste::vale({.numero = 1, .cliente = cliente, .forma = dois, .total = 50});
  const qint64 b = teste::vale({.numero = 2, .cliente = cliente, .forma = dois, .total = 50});
  for (const qint64 id : {a, b}) ASSERT_EQ(MDL_VALES::GERAR_CONTAS_RECEBER(db(), id).estado, MDL_VALES::Geracao::Gerado);
  tela->lista().CARREGA_LISTVIEW_VALES();

  // Nothing chosen: nothing asked.
  pressionar(tela, "cmd_EXCLUIR");
  EXPECT_TRUE(prompts.exibidos().empty());
  selecionar(lista, a);
  prompts.responder(Resposta::Nao);
  pressionar(tela, "cmd_EXCLUIR");
  EXPECT_EQ(titulos(a), 2);
  // Yes to the question of the voucher chosen.
  const auto excluir = [&](qint64 id) {
    selecionar(lista, id);
    prompts.responder(Resposta::Sim);
    prompts.limpar();
    pressionar(tela, "cmd_EXCLUIR");
  };
  excluir(a);
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].texto, "Deseja realmente Excluir esse Vale?");
  EXPECT_EQ(prompts.exibidos()[0].titulo, "EXCLUINDO");
  EXPECT_EQ(db().escalar("SELECT EXCLUIDO FROM VALES WHERE ID_VALE = ?", {a}).toInt(), 1);
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM C_PAGAR_RECEBER WHERE ID_VALE = ? AND CANCELADA = 1 AND EXCLUIDO = 1",
                         {a})
                .toInt(),
            2);
  EXPECT_EQ(titulos(b), 2);
  EXPECT_EQ(ids(lista), QList<qint64>{b});

  // A voucher with a settled title stays, and so do its titles and their settlement.
  const qint64 titulo =
      db().escalar("SELECT MIN(ID_C_PAGAR_RECEBER) FROM C_PAGAR_RECEBER WHERE ID_VALE = ?", {b}).toLongLong();
  db().inserir("C_PAGAR_RECEBER_MOV", "ID_C_PAGAR_RECEBER_MOV",
               {{"ID_C_PAGAR_RECEBER", titulo}, {"Valor_Baixa", 25.0}, {"Data_Baixa", QDate(2024, 3, 5)}});
  excluir(b);
  ASSERT_EQ(prompts.exibidos().size(), 2u);
  EXPECT_EQ(prompts.exibidos()[1].texto, "O Vale 2 tem Títulos com Baixa e não pode ser excluído.");
  EXPECT_EQ(prompts.exibidos()[1].titulo, "ERRO.");
  EXPECT_EQ(db().escalar("SELECT EXCLUIDO FROM VALES WHERE ID_VALE = ?", {b}).toInt(), 0);
  EXPECT_EQ(titulos(b), 2);
  EXPECT_EQ(db().escalar("SELECT CANCELADA FROM C_PAGAR_RECEBER WHERE ID_C_PAGAR_RECEBER = ?", {titulo}).toInt(), 0);
  EXPECT_EQ(ids(lista), QList<qint64>{b});
}

TEST_P(FormVales, ListaPorDataEClienteEDuploCliqueVazio) {
  // Today's vouchers when the screen opens; the empty list tells so and opens nothing.
  EXPECT_EQ(caixa("txt_Data_Inicial")->text(), "05/03/2024");
  EXPECT_EQ(linhasDe(lista), 0);
  duploCliqueSemLinha(lista);
  EXPECT_EQ(prompts.textos(), QStringList{"Nada para selecionar."});
  EXPECT_FALSE(tela->vales().quadroAberto());

  const qint64 ontem = teste::vale({.numero = 1, .cliente = cliente, .data = QDate(2024, 3, 4)});
  const qint64 hoje = teste::vale({.numero = 2, .cliente = outroCliente, .forma = avista});
  const qint64 depois = teste::vale({.numero = 3, .cliente = cliente, .data = QDate(2024, 3, 9), .frete = 2.5});
  teste::vale({.numero = 4, .cliente = cliente, .empresa = 8});
  db().executar("UPDATE ENTIDADE SET EXCLUIDO = 1 WHERE ID_ENTIDADE = ?", {outroCliente});
  pressionar(tela, "cmd_atualizar");
  EXPECT_EQ(ids(lista), QList<qint64>{hoje});
  // A deleted customer's name is not shown; the payment term's is.
  EXPECT_EQ(coluna(lista, 3), QStringList{""});
  EXPECT_EQ(coluna(lista, 5), QStringList{"À VISTA"});

  const struct {
    const char* inicio;
    const char* fim;
    QList<qint64> esperados;
  } datas[] = {
      {"04/03/2024", "09/03/2024", {ontem, hoje, depois}},
      {"05/03/2024", "09/03/2024", {hoje, depois}},
      {"", "09/03/2024", {ontem, hoje, depois}},
      {"04/03/2024", "31/02/2024", {ontem, hoje, depois}},
  };
  for (const auto& d : datas) {
    SCOPED_TRACE(std::string(d.inicio) + " a " + d.fim);
    caixa("txt_Data_Inicial")->setText(d.inicio);
    caixa("txt_Data_Final")->setText(d.fim);
    pressionar(tela, "cmd_atualizar");
    EXPECT_EQ(ids(lista), d.esperados);
  }
  EXPECT_EQ(coluna(lista, 7), (QStringList{"", "", "2,50"}));

  // The customer chosen through the search filters; emptying its box lists everyone again.
  EXPECT_TRUE(ord::Pesquisa::entregar(ord::Pesquisa::Dialogo::Entidade, "Form_Vales_Pesquisa", cliente));
  EXPECT_EQ(caixa("txt_Pesquisa_Entidade")->text(), "Cliente d'Oeste S/A");
  EXPECT_EQ(ids(lista), (QList<qint64>{ontem, depois}));
  caixa("txt_Pesquisa_Entidade")->clear();
  EXPECT_EQ(tela->lista().clienteDoFiltro(), 0);
  EXPECT_EQ(ids(lista).size(), 3);
}

// The print runs the voucher's report for real: its preview holds the chosen
// voucher in its two copies, and no other.
TEST_P(FormVales, ImprimirOValeAtual) {
  QTemporaryDir pasta;
  pressionar(tela, "cmd_IMPRIMIR");
  EXPECT_EQ(teste::previasAbertas(), 0);
  const qint64 id = teste::vale({.numero = 7, .cliente = cliente});
  teste::vale({.numero = 8, .cliente = outroCliente});
  tela->lista().CARREGA_LISTVIEW_VALES();
  selecionar(lista, id);
  prompts.limpar();
  pressionar(tela, "cmd_IMPRIMIR");
  EXPECT_TRUE(prompts.exibidos().empty()) << prompts.textos().join('\n').toStdString();
  const QString t = teste::textoDaPreviaAberta(prompts, pasta.filePath(QStringLiteral("vale.pdf")));
  SCOPED_TRACE(t.toStdString());
  EXPECT_EQ(t.count(QStringLiteral("Vale nº 7")), 2);
  EXPECT_EQ(t.count(QStringLiteral("Cliente d'Oeste S/A")), 2);
  EXPECT_FALSE(t.contains(QStringLiteral("Vale nº 8")));
  EXPECT_FALSE(t.contains(QStringLiteral("Outro Cliente")));
}

class DocumentoVales : public teste::DocumentoComRoteiro {};

TEST_P(DocumentoVales, ValeSegueORoteiroDosDocumentos) {
  const qint64 cliente = db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Cliente"}});
  const qint64 itens[] = {db().inserir("ITEM", "ID_ITEM", {{"DESCRI_EXT_ITEM", "AREIA"}}),
                          db().inserir("ITEM", "ID_ITEM", {{"DESCRI_EXT_ITEM", "BRITA"}}),
                          db().inserir("ITEM", "ID_ITEM", {{"DESCRI_EXT_ITEM", "CAL"}})};
  const teste::RoteiroDocumento r{
      .nome = "Form_VALES",
      .criar = [] { return new Form_VALES; },
      .carregar = [](QWidget* t) { static_cast<Form_VALES*>(t)->Form_Load(); },
      .cabecalho = [](QWidget* t) -> C& { return static_cast<Form_VALES*>(t)->vales(); },
      .itens = [](QWidget* t) -> C& { return static_cast<Form_VALES*>(t)->itens(); },
      .novoCabecalho = [cliente](int n) { return teste::vale({.numero = n + 1, .cliente = cliente, .frete = 1.0}); },
      .preencherItem =
          [&](QWidget* t, int n) {
            const char* quantidades[] = {"2", "1", "4"};
            const char* subtotais[] = {"21,00", "5,00", "4,00"};
            teste::digitarItem(t->findChild<QComboBox*>("cbo_Produto"), itens[n]);
            escolherChave(t->findChild<QComboBox*>("cbo_Produto"), itens[n]);
            t->findChild<QLineEdit*>("txt_Quantidade")->setText(quantidades[n]);
            t->findChild<QLineEdit*>("txt_ValorTotal")->setText(subtotais[n]);
          },
      .tabelaItens = "VALES_ITENS",
      .chaveItens = "ID_VALE_ITEM",
      .caixaEditada = "txt_ValorTotal",
      .textoEditado = "31,50",
      .colunaEditada = "Valor_SubTotal",
      .editado = 31.5,
      .totais =
          [this](qint64 vale) {
            return db().escalar("SELECT Valor_Total_Vale FROM VALES WHERE ID_VALE = ?", {vale}).toDouble();
          },
      // The freight of 1,00 with: 21; + 5; the first now 31,50; + 4; the first deleted.
      .totaisEsperados = {22.0, 27.0, 37.5, 41.5, 10.0},
      .perguntaExcluir = {QStringLiteral("Deseja realmente Excluir esse Item?"), "EXCLUINDO"},
  };
  percorrer(r);
}

// A list locked under an open frame takes no click: the line list of the
// voucher just saved, under its open line frame, neither says "nothing to
// select" nor picks a line.
TEST_P(FormVales, ListaTravadaSobOQuadroNaoAtendeAoClique) {
  pressionar(tela, "cmd_Add");
  ASSERT_TRUE(ord::Pesquisa::entregar(ord::Pesquisa::Dialogo::Entidade, "Form_VALES", cliente));
  pressionar(tela, "cmd_Salvar");
  ASSERT_TRUE(tela->itens().quadroAberto());
  ASSERT_FALSE(linhas->isEnabled());
  prompts.limpar();
  QTest::mouseClick(linhas->viewport(), Qt::LeftButton, {}, linhas->viewport()->rect().center());
  EXPECT_TRUE(prompts.textos().isEmpty()) << prompts.textos().join('\n').toStdString();
  EXPECT_TRUE(tela->itens().quadroAberto());
}

ORDANIX_NOS_DOIS_MOTORES(FormVales);
ORDANIX_NOS_DOIS_MOTORES(DocumentoVales);

}  // namespace

}  // namespace test_form_vales
