// The item screen driven as the user drives it: the list with its count and
// search, the new item and its saves, the lookup boxes, the NCM, the sale
// price, the delete, the captions, the commercial tab and the goods
// receipt's entry.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QHeaderView>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include "foundation/mdl_globais.h"
#include "items/form_item.h"
#include "items/form_item_estrutura.h"
#include "items/form_item_lista.h"
#include "items/form_item_registro.h"
#include "items/telas_items.h"
#include "platform/telas.h"
#include "support/fabrica.h"
#include "support/tela_teste.h"

namespace test_form_item {

namespace {

using ord::Icone;
using ord::Resposta;
namespace G = MDL_GLOBAIS;

const QString kSemUnidade = QStringLiteral(
    "O item foi salvo sem unidade de medida (Un.Medida). Sem ela, a NF-e e o EFD com este item não são gerados: "
    "escolha a unidade na lista (as unidades são cadastradas em Gestão de Cadastros > Unidade de Medida).");

class TelaItem : public teste::TelaComBanco {
 protected:
  void SetUp() override {
    TelaComBanco::SetUp();
    if (IsSkipped()) return;
    kg = db().inserir("UNIDADES", "ID_Unidade", {{"Descricao", "Quilo"}, {"Unidade", "KG"}});
    pc = db().inserir("UNIDADES", "ID_Unidade", {{"Descricao", "Peça"}, {"Unidade", "PC"}});
    // Three shipped NCM codes: with alias and IPI, with alias and no IPI, without alias.
    parafusos = ncm("73181500", "Parafusos", 6.5);
    rolamentos = ncm("84821010", "Rolamentos", 0);
    plasticos = ncm("39269090", QVariant(), 10);
    G::CONTA_INTERNA_LOGADA = true;
  }
  void TearDown() override {
    tela.reset();
    G::CONTA_INTERNA_LOGADA = false;
    G::ID_USUARIO_LOGADO = 0;
    TelaComBanco::TearDown();
  }
  qint64 ncm(const char* codigo, const QVariant& alias, double ipi) {
    db().executar("UPDATE NCM SET ALIAS = ?, ALIQUOTA_IPI = ? WHERE NCM = ?", {alias, ipi, codigo});
    return db().escalar("SELECT ID_NCM FROM NCM WHERE NCM = ?", {codigo}).toLongLong();
  }
  qint64 item(const QString& interna, const QString& comercial, const QString& codigo = {}) {
    return db().inserir("ITEM", "ID_ITEM",
                        {{"DESCRI_INT_ITEM", interna}, {"DESCRI_EXT_ITEM", comercial}, {"COD_INT_ITEM", codigo}});
  }
  void abrir() {
    tela = std::make_unique<form_ITEM>();
    tela->Form_Load();
    tela->Form_Activate();
    tela->show();
    prompts.limpar();
  }
  QLineEdit* caixa(const char* nome) { return achar(tela.get(), nome); }
  QComboBox* combo(const char* nome) { return achar<QComboBox>(tela.get(), nome); }
  QTreeView* lista() { return achar<QTreeView>(tela.get(), "lstv_Item"); }
  // The user leaves the box with Tab; what leaving runs, runs once the focus has settled.
  static void sairDe(QWidget* caixa) {
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(caixa, &saida);
    QCoreApplication::processEvents();
  }
  QWidget* quadro(const char* nome) { return achar<QWidget>(tela.get(), nome); }
  bool vistaEdicao() { return !quadro("frame_Cadastro")->isHidden() && quadro("Frame_ItemList")->isHidden(); }
  // A click on the row, then a double-click: the item opens in the edit view.
  void abrirItem(qint64 id) {
    clicarLinha(lista(), id);
    duploClique(lista());
  }
  // A new item with what the save requires (the four codes and descriptions
  // and a finality picked) and a unit, which it warns without.
  void novoMinimo(const QString& descricao = QStringLiteral("Eixo")) {
    pressionar(tela, "cmd_NovoRegistro");
    caixa("txt_DescricaoComercial")->setText(descricao);
    caixa("txt_DesenhoComercial")->setText("EX-1");
    escolher(combo("cbo_FinalidadeProduto"), "Compra e Venda");
    escolher(combo("cbo_UnMedida"), "PC");
  }
  ord::Linha linha(qint64 id) { return *db().primeira("SELECT * FROM ITEM WHERE ID_ITEM = ?", {id}); }
  int itens() { return db().escalar("SELECT COUNT(*) FROM ITEM").toInt(); }

  qint64 kg = 0, pc = 0, parafusos = 0, rolamentos = 0, plasticos = 0;
  std::unique_ptr<form_ITEM> tela;
};

// ---------------------------------------------------------------- list, count and search

TEST_P(TelaItem, ContagemLimitaAListaEBuscaPorInicioSemCaixaNemAcento) {
  for (int i = 45; i >= 1; --i) item(QStringLiteral("Peça %1").arg(i, 2, 10, QLatin1Char('0')), "Z");
  db().executar("UPDATE ITEM SET EXCLUIDO = 1 WHERE DESCRI_INT_ITEM = 'Peça 45'");
  item("Peça 46", "Z");
  abrir();
  EXPECT_EQ(caixa("txt_tt_Registros")->text(), "45");
  EXPECT_EQ(caixa("txt_QtdeListV")->text(), "30");
  ASSERT_EQ(linhasDe(lista()), 30);
  EXPECT_EQ(textoCelula(lista(), 0, 2), "Peça 01");
  EXPECT_EQ(textoCelula(lista(), 29, 2), "Peça 30");
  EXPECT_EQ(textoCelula(lista(), 0, 5), "Ativo");

  // An empty count box, letters or 0 list every live item; a number lists that many.
  for (const char* n : {"", "abc", "0", "1,5"}) {
    caixa("txt_QtdeListV")->setText(n);
    pressionar(tela, "cmd_atualizar");
    EXPECT_EQ(linhasDe(lista()), 45) << n;
  }
  caixa("txt_QtdeListV")->setText("7");
  pressionar(tela, "cmd_atualizar");
  EXPECT_EQ(linhasDe(lista()), 7);
  // Activation sets the box back from the counter, without refilling the list.
  tela->Form_Activate();
  EXPECT_EQ(caixa("txt_QtdeListV")->text(), "30");
  EXPECT_EQ(linhasDe(lista()), 7);

  // Searches.
  db().executar("DELETE FROM ITEM");
  const qint64 valvula = item("V-1", "Válvula d'Água", "B-7");
  const qint64 valvulaGrande = item("V-2", "VALVULA GRANDE", "A-7");
  item("V-3", "Valvoline", "B-8");
  const qint64 conexao = item("C-1", "Conexão", "B-70");
  item("C-2", "Conexão excluída", "B-71");
  db().executar("UPDATE ITEM SET EXCLUIDO = 1 WHERE DESCRI_EXT_ITEM = 'Conexão excluída'");
  abrir();
  EXPECT_EQ(caixa("txt_QtdeListV")->text(), "4");
  // The apostrophe is dropped from the box; the commercial description is
  // searched from its start, case and accents aside, in its own order.
  caixa("txt_PesquisaItem")->setText("vÁlv'u");
  EXPECT_EQ(caixa("txt_PesquisaItem")->text(), "vÁlvu");
  EXPECT_EQ(tela->listaItens().Pesquisa_Item, "vÁlvu");
  EXPECT_EQ(ids(lista()), (QList<qint64>{valvula, valvulaGrande}));
  caixa("txt_PesquisaItem")->setText("válvula d'");
  EXPECT_EQ(ids(lista()), QList<qint64>{valvula});
  // By internal code: the code's prefix, ordered by commercial description.
  caixa("txt_PesquisaItem")->setText("b-7");
  auto* codigo = achar<QRadioButton>(tela.get(), "Opt_Codigo");
  codigo->click();
  EXPECT_EQ(ids(lista()), (QList<qint64>{conexao, valvula}));
  // A text no row begins with, and a "%" typed, which keeps its meaning of any text.
  caixa("txt_PesquisaItem")->setText("x");
  EXPECT_EQ(linhasDe(lista()), 0);
  caixa("txt_PesquisaItem")->setText("%7");
  EXPECT_EQ(linhasDe(lista()), 3);
  caixa("txt_PesquisaItem")->clear();
  EXPECT_EQ(coluna(lista(), 2), (QStringList{"C-1", "V-1", "V-2", "V-3"}));
  EXPECT_TRUE(prompts.exibidos().empty());
}

// ---------------------------------------------------------------- the item and its saves

TEST_P(TelaItem, NovoItemGravaUmaLinhaEDepoisAAtualiza) {
  item("Antigo", "Antigo");
  abrir();
  const int antes = linhasDe(lista());
  pressionar(tela, "cmd_NovoRegistro");
  EXPECT_TRUE(vistaEdicao());
  EXPECT_TRUE(quadro("frame_Controles")->isHidden());
  EXPECT_FALSE(achar<QToolButton>(tela.get(), "cmd_atualizar")->isEnabled());
  EXPECT_FALSE(achar<QToolButton>(tela.get(), "cmd_AdicionarEstrutura")->isEnabled());
  EXPECT_EQ(caixa("txt_DtCadastro")->text(), "05/03/2024");
  EXPECT_EQ(combo("cbo_Moeda_Preco_Estrutura")->currentText(), "Real");
  EXPECT_EQ(combo("cbo_Status")->currentText(), "Ativo");
  EXPECT_EQ(caixa("txt_MarkUp")->text(), "0");
  EXPECT_FALSE(tela->Alterando());

  // The required fields, one message for the four, then the finality.
  pressionar(tela, "cmd_SalvarProduto");
  caixa("txt_DescricaoComercial")->setText("Eixo");
  EXPECT_EQ(caixa("txt_DescricaoInterna")->text(), "Eixo");  // the internal description follows
  caixa("txt_DesenhoComercial")->setText("EX-1");
  EXPECT_EQ(caixa("txt_DesenhoInterno")->text(), "EX-1");
  pressionar(tela, "cmd_SalvarProduto");
  EXPECT_EQ(prompts.textos(),
            (QStringList{"Preencha as Descrições/Códigos do Item", "Preencha as Finalidade do Produto"}));
  EXPECT_EQ(prompts.exibidos()[1].titulo, "ERRO");
  EXPECT_EQ(prompts.exibidos()[1].icone, Icone::Critico);
  EXPECT_EQ(itens(), 1);

  escolher(combo("cbo_FinalidadeProduto"), "Compra e Venda");
  caixa("txt_Altura")->setText("12,5");
  prompts.limpar();
  pressionar(tela, "cmd_SalvarProduto");
  // Saved without a unit: saved, and told so.
  EXPECT_EQ(prompts.textos(), (QStringList{"Salvo com Sucesso", kSemUnidade}));
  EXPECT_EQ(prompts.exibidos()[0].titulo, "SALVANDO");
  EXPECT_EQ(prompts.exibidos()[0].icone, Icone::Informacao);
  EXPECT_EQ(prompts.exibidos()[1].titulo, "ATENÇÃO");
  EXPECT_EQ(prompts.exibidos()[1].icone, Icone::Exclamacao);
  ASSERT_EQ(itens(), 2);
  const qint64 id = tela->ID_ITEM_ATUAL();
  ASSERT_GT(id, 0);
  // The frame stays open on the row as stored; the list is not refilled.
  EXPECT_TRUE(vistaEdicao());
  EXPECT_TRUE(tela->Alterando());
  EXPECT_TRUE(achar<QToolButton>(tela.get(), "cmd_AdicionarEstrutura")->isEnabled());
  EXPECT_EQ(caixa("txt_Altura")->text(), "12,5");
  EXPECT_EQ(caixa("txt_Largura")->text(), "0");
  EXPECT_EQ(caixa("txt_Preco_Estrutura")->text(), "0,0000");
  EXPECT_EQ(caixa("txt_MarkUp")->text(), "0,00");
  EXPECT_EQ(caixa("txt_Valor_Venda")->text(), "0,0000");
  EXPECT_EQ(caixa("txt_EAN_GTIN")->text(), "SEM GTIN");
  EXPECT_EQ(combo("cbo_FinalidadeProduto")->currentText(), "Compra e Venda");
  EXPECT_EQ(linhasDe(lista()), antes);
  EXPECT_EQ(combo("cbo_ProdutoEstrutura")->findText("Eixo") >= 0, true);  // offered to the bill of materials

  // Opened: the two descriptions are independent. A second save updates the
  // same row and keeps who created it and when.
  caixa("txt_DescricaoComercial")->setText("Eixo retificado");
  EXPECT_EQ(caixa("txt_DescricaoInterna")->text(), "Eixo");
  caixa("txt_Preco_Estrutura")->setText("1.234,5");
  G::DATA_SISTEMA = QDate(2024, 4, 1);
  G::USUARIO_LOGADO = QStringLiteral("bia");
  pressionar(tela, "cmd_SalvarProduto");
  ASSERT_EQ(itens(), 2);
  EXPECT_EQ(tela->ID_ITEM_ATUAL(), id);
  const ord::Linha l = linha(id);
  EXPECT_EQ(l.texto("DESCRI_EXT_ITEM"), "Eixo retificado");
  EXPECT_EQ(l.numero("PRECO_ESTRUTURA"), 1234.5);
  EXPECT_EQ(l.numero("Altura"), 12.5);
  EXPECT_EQ(l.data("DATA_CADASTRO"), QDate(2024, 3, 5));
  EXPECT_EQ(l.texto("USUARIO_CADASTRO"), "ana");
  EXPECT_EQ(l.data("DATA_ULT_ALT"), QDate(2024, 4, 1));
  EXPECT_EQ(l.texto("USUARIO_ULT_ALT"), "bia");
  EXPECT_EQ(caixa("txt_Preco_Estrutura")->text(), "1.234,5000");

  // Closing goes back to the list, refilled with the count box as it was,
  // then counted.
  pressionar(tela, "cmd_fechar_registro");
  EXPECT_FALSE(vistaEdicao());
  EXPECT_FALSE(quadro("frame_Controles")->isHidden());
  EXPECT_TRUE(achar<QToolButton>(tela.get(), "cmd_atualizar")->isEnabled());
  EXPECT_EQ(linhasDe(lista()), antes);
  EXPECT_EQ(caixa("txt_tt_Registros")->text(), "2");
  EXPECT_EQ(caixa("txt_QtdeListV")->text(), "2");
  EXPECT_EQ(tela->ID_ITEM_ATUAL(), id);
}

TEST_P(TelaItem, NumeroInvalidoOuFalhaNoBancoNaoGravaNada) {
  abrir();
  novoMinimo();
  caixa("txt_PesoAcabado")->setText("1,2,3");
  pressionar(tela, "cmd_SalvarProduto");
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].texto, QStringLiteral("O valor digitado em \"Peso Acabado (KG)\" não é um número.\n"
                                                        "Digite o número com vírgula decimal, por exemplo 17,5."));
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO");
  EXPECT_EQ(itens(), 0);
  EXPECT_EQ(caixa("txt_PesoAcabado")->text(), "1,2,3");

  // The item and its balance rows in the warehouses are one write: the
  // second warehouse refuses its row, and nothing stays.
  db().inserir("ESTOQUE_DEPOSITOS", "ID_ESTOQUE_DEPOSITO", {{"Nome_Deposito", "Central"}});
  const qint64 loja = db().inserir("ESTOQUE_DEPOSITOS", "ID_ESTOQUE_DEPOSITO", {{"Nome_Deposito", "Loja"}});
  if (GetParam() == ord::Motor::SQLite) {
    db().executar(QStringLiteral("CREATE TRIGGER falha_saldo BEFORE INSERT ON ESTOQUE_DEPOSITOS_PROD "
                                 "WHEN NEW.ID_ESTOQUE_DEPOSITO = %1 BEGIN SELECT RAISE(ABORT, 'saldo recusado'); END")
                      .arg(loja));
  } else {
    db().executar("CREATE FUNCTION falha_saldo() RETURNS trigger LANGUAGE plpgsql AS "
                  "$$ BEGIN RAISE EXCEPTION 'saldo recusado'; END $$");
    db().executar(QStringLiteral("CREATE TRIGGER falha_saldo BEFORE INSERT ON ESTOQUE_DEPOSITOS_PROD FOR EACH ROW "
                                 "WHEN (NEW.ID_ESTOQUE_DEPOSITO = %1) EXECUTE FUNCTION falha_saldo()")
                      .arg(loja));
  }
  caixa("txt_PesoAcabado")->setText("1,5");
  prompts.limpar();
  pressionar(tela, "cmd_SalvarProduto");
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_TRUE(prompts.exibidos()[0].texto.contains("saldo recusado")) << prompts.exibidos()[0].texto.toStdString();
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO");
  EXPECT_EQ(itens(), 0);
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ESTOQUE_DEPOSITOS_PROD").toInt(), 0);
  EXPECT_EQ(db().profundidadeTransacao(), 0);
  EXPECT_TRUE(vistaEdicao());
  EXPECT_FALSE(tela->Alterando());
  EXPECT_EQ(caixa("txt_DescricaoComercial")->text(), "Eixo");

  // Once the warehouse takes it, the same frame inserts the item.
  db().executar(GetParam() == ord::Motor::SQLite ? QStringLiteral("DROP TRIGGER falha_saldo")
                                                 : QStringLiteral("DROP TRIGGER falha_saldo ON ESTOQUE_DEPOSITOS_PROD"));
  prompts.limpar();
  pressionar(tela, "cmd_SalvarProduto");
  EXPECT_EQ(prompts.textos(), QStringList{"Salvo com Sucesso"});
  EXPECT_EQ(itens(), 1);
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ESTOQUE_DEPOSITOS_PROD").toInt(), 2);
}

TEST_P(TelaItem, SalvarRodaAntesOQueSairDaCaixaRodaria) {
  abrir();
  tela->show();
  novoMinimo();
  caixa("txt_Preco_Estrutura")->setText("100");
  // The markup typed and the save button clicked at once (it takes no focus).
  caixa("txt_MarkUp")->setFocus();
  caixa("txt_MarkUp")->setText("10");
  EXPECT_EQ(caixa("txt_Valor_Venda")->text(), "100,0000");
  pressionar(tela, "cmd_SalvarProduto");
  const ord::Linha l = linha(tela->ID_ITEM_ATUAL());
  EXPECT_EQ(l.numero("VALOR_VENDA"), 110.0);
  EXPECT_EQ(l.numero("MARKUP"), 10.0);

  // The same for an NCM code typed and not left.
  combo("cbo_NCM")->setFocus();
  combo("cbo_NCM")->setEditText("73181500");
  pressionar(tela, "cmd_SalvarProduto");
  EXPECT_EQ(linha(tela->ID_ITEM_ATUAL()).inteiro("ID_NCM"), parafusos);
  EXPECT_EQ(combo("cbo_ncm_alias")->currentText(), "Parafusos");
}

TEST_P(TelaItem, PrecoDeVendaSegueOPrecoEOMarkupAoSairDaCaixa) {
  abrir();
  tela->show();
  pressionar(tela, "cmd_NovoRegistro");
  caixa("txt_MarkUp")->setText("10");
  const std::pair<const char*, const char*> digitados[] = {{"1", "1,1000"}, {"12", "13,2000"}, {"125", "137,5000"}};
  for (const auto& [digitado, venda] : digitados) {
    caixa("txt_Preco_Estrutura")->setText(digitado);
    EXPECT_EQ(caixa("txt_Valor_Venda")->text(), venda);
  }
  // Typing the markup changes nothing until the box is left; a frozen price is no exception.
  achar<QCheckBox>(tela.get(), "chk_Congelar_Preco")->setChecked(true);
  caixa("txt_MarkUp")->setFocus();
  caixa("txt_MarkUp")->setText("20");
  EXPECT_EQ(caixa("txt_Valor_Venda")->text(), "137,5000");
  QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(caixa("txt_MarkUp"), &saida);
  EXPECT_EQ(caixa("txt_Valor_Venda")->text(), "150,0000");
}

// ---------------------------------------------------------------- lookup boxes and NCM

TEST_P(TelaItem, CaixasDeConsultaGuardamOEscolhidoDaLista) {
  abrir();
  novoMinimo();
  auto* un = combo("cbo_UnMedida");
  escolher(un, "KG");
  EXPECT_EQ(tela->registroItem().ID_UNIDADE_ITEM(), kg);
  // Typing over a picked entry keeps it; emptying the box and typing gives none.
  un->setEditText("PC");
  EXPECT_EQ(tela->registroItem().ID_UNIDADE_ITEM(), kg);
  pressionar(tela, "cmd_SalvarProduto");
  const qint64 id = tela->ID_ITEM_ATUAL();
  EXPECT_EQ(linha(id).inteiro("ID_Unidade"), kg);
  EXPECT_EQ(un->currentText(), "KG");  // the stored unit comes back by its text

  un->setEditText("");
  un->setEditText("PC");
  EXPECT_EQ(tela->registroItem().ID_UNIDADE_ITEM(), 0);
  // A finality typed that is none of the list is refused, and nothing is
  // written; one typed as an entry reads is that entry.
  auto* fin = combo("cbo_FinalidadeProduto");
  fin->setEditText("");
  fin->setEditText("Revenda");
  EXPECT_EQ(tela->registroItem().ID_FINALIDADE_PROD_ITEM(), 0);
  prompts.limpar();
  pressionar(tela, "cmd_SalvarProduto");
  EXPECT_EQ(prompts.textos(),
            QStringList{"A Finalidade do Produto digitada não está cadastrada: escolha uma da lista."});
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO");
  EXPECT_EQ(prompts.exibidos()[0].icone, Icone::Critico);
  EXPECT_EQ(linha(id).inteiro("ID_Unidade"), kg);
  EXPECT_EQ(linha(id).inteiro("ID_FINALIDADE_PROD"), 3);
  fin->setEditText("compra");
  prompts.limpar();
  pressionar(tela, "cmd_SalvarProduto");
  // A unit typed and not picked is none: the item is saved without one, and told.
  EXPECT_EQ(prompts.textos(), (QStringList{"Salvo com Sucesso", kSemUnidade}));
  EXPECT_EQ(linha(id).inteiro("ID_Unidade"), 0);
  EXPECT_EQ(linha(id).inteiro("ID_FINALIDADE_PROD"), 2);
  EXPECT_EQ(fin->currentText(), "Compra");
  EXPECT_EQ(un->currentText(), "");

  // Each lookup comes back from the stored key.
  escolher(combo("cbo_Aplicacao"), "Indústrias Extrativas");
  escolher(combo("cbo_ClasseProduto"), "01 - Matéria-prima");
  escolher(fin, "Venda");
  escolher(combo("cbo_OrigemMaterial"), combo("cbo_OrigemMaterial")->itemText(2));
  pressionar(tela, "cmd_SalvarProduto");
  const ord::Linha l = linha(id);
  EXPECT_EQ(l.inteiro("ID_FINALIDADE_PROD"), 1);
  EXPECT_GT(l.inteiro("ID_SEG_MERCADO"), 0);
  EXPECT_GT(l.inteiro("ID_GRUPO_COMPRAS"), 0);
  EXPECT_GT(l.inteiro("ID_ORIGEM"), 0);
  EXPECT_EQ(combo("cbo_Aplicacao")->currentText(), "Indústrias Extrativas");
  EXPECT_EQ(combo("cbo_ClasseProduto")->currentText(), "01 - Matéria-prima");
  EXPECT_EQ(fin->currentText(), "Venda");
  EXPECT_TRUE(combo("cbo_OrigemMaterial")->currentText().startsWith("2 - "));
}

TEST_P(TelaItem, NcmPorCodigoOuApelidoTrazOIpiQuandoHa) {
  abrir();
  novoMinimo();
  auto* codigo = combo("cbo_NCM");
  auto* alias = combo("cbo_ncm_alias");
  EXPECT_EQ(alias->findText("Parafusos") >= 0 && alias->findText("Rolamentos") >= 0, true);
  caixa("txt_IPI")->setText("1");

  // A code not registered: the warning, nothing else changes.
  codigo->setEditText("99999999");
  sairDe(codigo);
  EXPECT_EQ(prompts.textos(), QStringList{"Código do NCM não encontrado no cadastro. Verifique."});
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ATENÇÃO");
  EXPECT_EQ(prompts.exibidos()[0].icone, Icone::Exclamacao);
  EXPECT_EQ(tela->registroItem().ID_NCM_ITEM(), 0);
  EXPECT_EQ(caixa("txt_IPI")->text(), "1");

  // An alias picked: its code, and the IPI only when the NCM has one.
  prompts.limpar();
  escolher(alias, "Rolamentos");
  EXPECT_EQ(tela->registroItem().ID_NCM_ITEM(), rolamentos);
  EXPECT_EQ(codigo->currentText(), "84821010");
  EXPECT_EQ(caixa("txt_IPI")->text(), "1");
  escolher(alias, "Parafusos");
  EXPECT_EQ(tela->registroItem().ID_NCM_ITEM(), parafusos);
  EXPECT_EQ(codigo->currentText(), "73181500");
  EXPECT_EQ(caixa("txt_IPI")->text(), "6,5");

  // A code without an alias after one with it: the code and its key stay.
  codigo->setEditText("39269090");
  sairDe(codigo);
  EXPECT_EQ(tela->registroItem().ID_NCM_ITEM(), plasticos);
  EXPECT_EQ(codigo->currentText(), "39269090");
  EXPECT_EQ(alias->currentText(), "");
  EXPECT_EQ(caixa("txt_IPI")->text(), "10");
  EXPECT_TRUE(prompts.exibidos().empty());

  // Emptying either box empties the other and the key.
  escolher(alias, "Parafusos");
  alias->setEditText("");
  EXPECT_EQ(codigo->currentText(), "");
  EXPECT_EQ(tela->registroItem().ID_NCM_ITEM(), 0);
  sairDe(codigo);  // leaving it empty warns too
  EXPECT_EQ(prompts.exibidos().size(), 1u);
}

// ---------------------------------------------------------------- delete

TEST_P(TelaItem, ExcluiALinhaSelecionadaQueAPerguntaNomeia) {
  const qint64 a = item("Arruela", "Arruela lisa");
  const qint64 b = item("Bucha", "Bucha 8");
  db().inserir("ITEM_ESTRUTURA", "ID_ITEM_ESTRUTURA", {{"ID_ITEM", a}, {"ID_ITEM_PRODUTO", b}});
  abrir();

  // Nothing selected: no question.
  pressionar(tela, "cmd_EXCLUIR");
  EXPECT_TRUE(prompts.exibidos().empty());

  clicarLinha(lista(), a);
  EXPECT_EQ(tela->ID_ITEM_ATUAL(), a);
  prompts.responder(Resposta::Nao);
  pressionar(tela, "cmd_EXCLUIR");
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].texto, "Item: Arruela\r\n\r\nAtenção!! Deseja realmente Excluir esse Item ?");
  EXPECT_EQ(prompts.exibidos()[0].titulo, "EXCLUINDO");
  EXPECT_EQ(prompts.exibidos()[0].botoes, ord::Botoes::SimNao);
  EXPECT_EQ(prompts.exibidos()[0].padrao, Resposta::Nao);
  EXPECT_FALSE(linha(a).logico("EXCLUIDO"));

  // The list refilled by a search: the row clicked before is not selected
  // any more, and nothing is deleted.
  caixa("txt_PesquisaItem")->setText("Bucha");
  prompts.limpar();
  pressionar(tela, "cmd_EXCLUIR");
  EXPECT_TRUE(prompts.exibidos().empty());
  caixa("txt_PesquisaItem")->clear();

  clicarLinha(lista(), a);
  prompts.responder(Resposta::Sim);
  pressionar(tela, "cmd_EXCLUIR");
  const ord::Linha l = linha(a);
  EXPECT_TRUE(l.logico("EXCLUIDO"));
  EXPECT_EQ(l.data("DATA_ULT_ALT"), QDate(2024, 3, 5));
  EXPECT_EQ(l.texto("USUARIO_ULT_ALT"), "ana");
  EXPECT_FALSE(l.nulo("HORA_ULT_ALT"));
  EXPECT_FALSE(linha(b).logico("EXCLUIDO"));
  EXPECT_EQ(ids(lista()), QList<qint64>{b});
  EXPECT_EQ(db().escalar("SELECT EXCLUIDO FROM ITEM_ESTRUTURA").toInt(), 0);  // its lines stay
  // The counter waits for the next activation.
  EXPECT_EQ(caixa("txt_tt_Registros")->text(), "2");
  tela->Form_Activate();
  EXPECT_EQ(caixa("txt_tt_Registros")->text(), "1");
  EXPECT_EQ(tela->ID_ITEM_ATUAL(), a);
}

// ---------------------------------------------------------------- opening, F2, views

TEST_P(TelaItem, DuploCliqueAbreOItemEF2ComecaOutroSemPerguntar) {
  const qint64 a = item("Arruela", "Arruela lisa", "AR-1");
  db().executar("UPDATE ITEM SET ID_Unidade = ?, ID_NCM = ?, Inativo = 1, EAN_GTIN = '7891234567895', "
                "MOEDA = NULL, Controlar_Estoque = 1, PRECO_ESTRUTURA = 10, MARKUP = 50, VALOR_VENDA = 14.5, "
                "DATA_CADASTRO = ? WHERE ID_ITEM = ?",
                {pc, parafusos, QDate(2023, 1, 31), a});
  abrir();
  // A double-click before any click does nothing.
  selecionar(lista(), a);
  duploClique(lista());
  EXPECT_FALSE(vistaEdicao());

  abrirItem(a);
  ASSERT_TRUE(vistaEdicao());
  EXPECT_TRUE(tela->Alterando());
  EXPECT_EQ(caixa("txt_DescricaoInterna")->text(), "Arruela");
  EXPECT_EQ(caixa("txt_DesenhoInterno")->text(), "AR-1");
  EXPECT_EQ(combo("cbo_UnMedida")->currentText(), "PC");
  EXPECT_EQ(tela->registroItem().ID_UNIDADE_ITEM(), pc);
  EXPECT_EQ(combo("cbo_NCM")->currentText(), "73181500");
  EXPECT_EQ(combo("cbo_ncm_alias")->currentText(), "Parafusos");
  EXPECT_EQ(tela->registroItem().ID_NCM_ITEM(), parafusos);
  EXPECT_EQ(combo("cbo_Status")->currentText(), "Inativo");
  EXPECT_EQ(caixa("txt_EAN_GTIN")->text(), "7891234567895");
  EXPECT_EQ(caixa("txt_EAN_Trib_GTIN")->text(), "");  // a NULL written elsewhere shows nothing
  EXPECT_EQ(combo("cbo_Moeda_Preco_Estrutura")->currentText(), "");
  EXPECT_TRUE(achar<QCheckBox>(tela.get(), "chk_controlar_estoque")->isChecked());
  EXPECT_EQ(caixa("txt_DtCadastro")->text(), "31/01/2023");
  // The stored sale price, not the rule's.
  EXPECT_EQ(caixa("txt_Preco_Estrutura")->text(), "10,0000");
  EXPECT_EQ(caixa("txt_MarkUp")->text(), "50,00");
  EXPECT_EQ(caixa("txt_Valor_Venda")->text(), "14,5000");
  EXPECT_EQ(achar<QLabel>(tela.get(), "lbl_carac_1")->text(), "Caracaterística 1");

  // F2 in the edit view: a new item, what was open dropped.
  caixa("txt_DescricaoComercial")->setText("alterado");
  tela->show();
  tela->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
  caixa("txt_DescricaoComercial")->setFocus();
  QTest::keyClick(caixa("txt_DescricaoComercial"), Qt::Key_F2);
  EXPECT_FALSE(tela->Alterando());
  EXPECT_EQ(tela->ID_ITEM_ATUAL(), 0);
  EXPECT_EQ(caixa("txt_DescricaoComercial")->text(), "");
  EXPECT_EQ(combo("cbo_UnMedida")->currentText(), "");
  EXPECT_EQ(tela->registroItem().ID_UNIDADE_ITEM(), 0);
  EXPECT_EQ(tela->registroItem().ID_NCM_ITEM(), 0);
  EXPECT_EQ(linha(a).texto("DESCRI_EXT_ITEM"), "Arruela lisa");
  EXPECT_TRUE(prompts.exibidos().empty());
}

// ---------------------------------------------------------------- tabs

TEST_P(TelaItem, AbaComercialSoParaQuemTemMasterAgora) {
  G::CONTA_INTERNA_LOGADA = false;
  const qint64 chefe = teste::criarUsuario({"chefe", "1", "Chefe", {"Master"}});
  const qint64 joao = teste::criarUsuario({"joao", "1", "João", {"Gestao_Cadastros"}});
  G::ID_USUARIO_LOGADO = joao;
  abrir();
  auto* abas = achar<QTabWidget>(tela.get(), "SST_CadProduto");
  ASSERT_EQ(abas->count(), 8);
  const QStringList esperadas = {"Roteiros e Operações", "Estrutura do Produto", "Folha de Processos",
                                 "Plano Reação / Inspeção", "Similares / Contra-tipos", "Histórico Alterações",
                                 "Comercial / Tributos", "Observações"};
  for (int i = 0; i < abas->count(); ++i) EXPECT_EQ(abas->tabText(i), esperadas[i]);
  const auto habilitadas = [&] {
    QList<bool> r;
    for (int i = 0; i < abas->count(); ++i) r << abas->isTabEnabled(i);
    return r;
  };
  EXPECT_EQ(habilitadas(), (QList<bool>{true, true, true, false, false, false, false, true}));
  EXPECT_EQ(abas->currentIndex(), 0);

  // Another user after "LOGIN": the screen stays loaded, and its next
  // activation asks again.
  G::ID_USUARIO_LOGADO = chefe;
  tela->Form_Activate();
  EXPECT_TRUE(abas->isTabEnabled(6));
  G::ID_USUARIO_LOGADO = joao;
  tela->Form_Activate();
  EXPECT_FALSE(abas->isTabEnabled(6));
  EXPECT_FALSE(abas->isTabEnabled(3));
}

// Every caption shows whole at the program's 8-point font: labels, check and
// option boxes, frame titles, list headers, and the eight tabs without the
// strip having to scroll.
TEST_P(TelaItem, CadaRotuloApareceInteiro) {
  const QFont antes = QApplication::font();
  QFont oito = antes;
  oito.setPointSize(8);
  QApplication::setFont(oito);
  abrir();
  QStringList falhas;
  const auto caber = [&](const QWidget* w, const QString& texto, int folga) {
    const int preciso = w->fontMetrics().horizontalAdvance(QString(texto).remove(QLatin1Char('&'))) + folga;
    if (!texto.isEmpty() && preciso > w->width()) {
      falhas << QStringLiteral("%1: \"%2\" %3 > %4").arg(w->objectName(), texto).arg(preciso).arg(w->width());
    }
  };
  for (const QLabel* l : tela->findChildren<QLabel*>()) caber(l, l->text(), 0);
  for (const QCheckBox* c : tela->findChildren<QCheckBox*>()) caber(c, c->text(), 22);
  for (const QRadioButton* r : tela->findChildren<QRadioButton*>()) caber(r, r->text(), 22);
  for (const QPushButton* b : tela->findChildren<QPushButton*>()) caber(b, b->text(), 12);
  for (const QGroupBox* g : tela->findChildren<QGroupBox*>()) caber(g, g->title(), 16);
  for (const QTreeView* t : tela->findChildren<QTreeView*>()) {
    const int colunas = t->header()->count();
    for (int i = 0; i < colunas; ++i) {
      const QString h = t->header()->model()->headerData(i, Qt::Horizontal).toString();
      const int largura = t->header()->sectionSize(i);
      if (t->isColumnHidden(i) || largura == 0 || h.isEmpty() || colunas == 1) continue;
      if (t->fontMetrics().horizontalAdvance(h) + 8 > largura) {
        falhas << QStringLiteral("%1: coluna \"%2\" em %3").arg(t->objectName(), h).arg(largura);
      }
    }
  }
  auto* abas = achar<QTabWidget>(tela.get(), "SST_CadProduto");
  EXPECT_LE(abas->tabBar()->sizeHint().width(), abas->width());
  QApplication::setFont(antes);
  EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QStringLiteral("\n")).toStdString();
}

// ---------------------------------------------------------------- characteristic captions

TEST_P(TelaItem, MudarLabelGravaNoPortadorParaTodosOsItens) {
  abrir();
  auto* mudar = achar<QPushButton>(tela.get(), "cmd_EDITAR_Carac");
  auto* moldura = achar<QGroupBox>(tela.get(), "frm_carac_opt");
  EXPECT_EQ(mudar->text(), "Mudar Label");
  EXPECT_EQ(moldura->title(), "Nomes das Características (PARA TODOS OS ITENS)");
  EXPECT_TRUE(moldura->isHidden());
  // The caption editor lies on the tab of the bill of materials of the item's view.
  pressionar(tela, "cmd_NovoRegistro");
  abrirAba(tela.get(), "tab_Estrutura");

  // No item yet: nowhere to keep them, and the user is told why.
  pressionar(tela, "cmd_EDITAR_Carac");
  caixa("txt_carac_1_edit")->setText("Cor");
  prompts.responder(Resposta::Sim);
  pressionar(tela, "cmd_CONFIRMAR_carac");
  ASSERT_EQ(prompts.exibidos().size(), 2u);
  EXPECT_TRUE(prompts.exibidos()[1].texto.startsWith("Nenhum Item cadastrado"));
  EXPECT_FALSE(moldura->isHidden());
  tela->estruturaItem().CARREGA_LBL_CARAC();
  EXPECT_EQ(achar<QLabel>(tela.get(), "lbl_carac_1")->text(), "");
  pressionar(tela, "cmd_FECHAR_carac");
  EXPECT_TRUE(moldura->isHidden());
  EXPECT_TRUE(mudar->isEnabled());

  const qint64 portador = item("Primeiro", "Primeiro");
  const qint64 outro = item("Segundo", "Segundo");
  db().executar("UPDATE ITEM SET EXCLUIDO = 1 WHERE ID_ITEM = ?", {portador});
  tela->estruturaItem().CARREGA_LBL_CARAC();
  EXPECT_EQ(achar<QLabel>(tela.get(), "lbl_carac_2")->text(), "Caracaterística 2");

  pressionar(tela, "cmd_EDITAR_Carac");
  EXPECT_FALSE(mudar->isEnabled());
  EXPECT_EQ(caixa("txt_carac_1_edit")->text(), "Cor");  // a NULL caption leaves the box as it was
  caixa("txt_carac_2_edit")->setText("Acabamento");
  // No: nothing changes and the frame stays open.
  prompts.limpar();
  prompts.responder(Resposta::Nao);
  pressionar(tela, "cmd_CONFIRMAR_carac");
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].texto, "Deseja mesmo Alterar as Características?\r\n"
                                         "Ao clicar em Sim, as características em TODOS os Itens serão alteradas");
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ALTERANDO");
  EXPECT_EQ(prompts.exibidos()[0].padrao, Resposta::Nao);
  EXPECT_TRUE(linha(portador).nulo("Label_Carac_1"));
  EXPECT_FALSE(moldura->isHidden());

  prompts.responder(Resposta::Sim);
  pressionar(tela, "cmd_CONFIRMAR_carac");
  EXPECT_TRUE(moldura->isHidden());
  EXPECT_TRUE(mudar->isEnabled());
  EXPECT_EQ(linha(portador).texto("Label_Carac_1"), "Cor");
  EXPECT_EQ(linha(portador).texto("Label_Carac_2"), "Acabamento");
  EXPECT_TRUE(linha(portador).nulo("Label_Carac_3"));
  EXPECT_TRUE(linha(outro).nulo("Label_Carac_1"));
  EXPECT_EQ(achar<QLabel>(tela.get(), "lbl_carac_1")->text(), "Cor");
  EXPECT_EQ(achar<QLabel>(tela.get(), "lbl_carac_3")->text(), "Caracaterística 3");

  // Saving the carrier item keeps the captions.
  db().executar("UPDATE ITEM SET EXCLUIDO = 0 WHERE ID_ITEM = ?", {portador});
  pressionar(tela, "cmd_fechar_registro");
  tela->listaItens().CARREGA_LISTVIEW_ITEM();
  abrirItem(portador);
  escolher(combo("cbo_FinalidadeProduto"), "Venda");
  caixa("txt_DesenhoComercial")->setText("P-1");
  caixa("txt_DesenhoInterno")->setText("P-1");
  pressionar(tela, "cmd_SalvarProduto");
  EXPECT_EQ(linha(portador).texto("Label_Carac_1"), "Cor");
}

// ---------------------------------------------------------------- goods receipt

TEST_P(TelaItem, RecebimentoAbreUmItemNovoComADescricaoDoProduto) {
  ord::Telas::esquecerRegistros();
  ord::registrarTelasItems();
  // As the receipt opens it: by name, then the slot by name.
  const auto peloRecebimento = [](const QString& produto) {
    QWidget* aberta = ord::Telas::abrir(QStringLiteral("form_ITEM"));
    if (aberta) QMetaObject::invokeMethod(aberta, "NOVO_ITEM_RECEBIMENTO", Q_ARG(QString, produto));
    return qobject_cast<form_ITEM*>(aberta);
  };
  form_ITEM* t = peloRecebimento(QStringLiteral("Parafuso M8 d'aço"));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(ord::Telas::instancia("form_ITEM"), t);
  EXPECT_TRUE(t->isVisible());
  EXPECT_EQ(achar(t, "txt_DescricaoComercial")->text(), "Parafuso M8 d'aço");
  EXPECT_EQ(achar(t, "txt_DescricaoInterna")->text(), "Parafuso M8 d'aço");
  EXPECT_FALSE(t->Alterando());
  EXPECT_EQ(t->ID_ITEM_ATUAL(), 0);
  EXPECT_TRUE(achar<QWidget>(t, "Frame_ItemList")->isHidden());
  EXPECT_EQ(itens(), 0);
  // Asked again while open: the same screen, a new item again.
  EXPECT_EQ(peloRecebimento(QStringLiteral("Porca M8")), t);
  EXPECT_EQ(achar(t, "txt_DescricaoInterna")->text(), "Porca M8");
  delete t;
  ord::Telas::esquecerInstancias();
  ord::Telas::esquecerRegistros();
}

ORDANIX_NOS_DOIS_MOTORES(TelaItem);

}  // namespace

}  // namespace test_form_item
