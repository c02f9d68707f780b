// The goods-receipt screen driven as the clerk drives it: the header's checks
// in their order, the list's search, items saved and deleted through the
// frame with their stock, and the delete of an invoice from the list.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include <functional>

#include "finance/mdl_parcelas.h"
#include "foundation/mdl_globais.h"
#include "items/telas_items.h"
#include "lookups/mdl_load.h"
#include "lookups/pesquisa.h"
#include "platform/regra_coluna.h"
#include "platform/telas.h"
#include "purchasing/form_recebimentomaterial.h"
#include "purchasing/form_recebimentomaterial_cabecalho.h"
#include "purchasing/form_recebimentomaterial_financeiro.h"
#include "purchasing/form_recebimentomaterial_itens.h"
#include "purchasing/mdl_recebimento.h"
#include "platform/escuta_banco.h"
#include "screen_kit/apoio_telas.h"
#include "purchasing/apoio_compras.h"
#include "support/tela_teste.h"
#include "support/combo_digitada.h"

namespace test_form_recebimento {

namespace {

using ord::Resposta;

const QString kChave44 = QString(44, QLatin1Char('3'));

class FormRecebimento : public teste::TelaComBanco {
 protected:
  void SetUp() override {
    TelaComBanco::SetUp();
    if (IsSkipped()) return;
    teste::compras::empresasDeTeste(db());
    fornecedor = db().inserir("ENTIDADE", "ID_ENTIDADE",
                              {{"RazaoSocial", "Aços d'Oeste Ltda"}, {"CNPJ", "12345678000190"},
                               {"Tipo_Fornecedor", 1}});
    outro = db().inserir("ENTIDADE", "ID_ENTIDADE",
                         {{"RazaoSocial", "Ferragens Sul"}, {"CNPJ", "98765432000110"}, {"Tipo_Fornecedor", 1}});
    produto = db().inserir("ITEM", "ID_ITEM",
                           {{"DESCRI_EXT_ITEM", "CHAPA 2MM"}, {"COD_EXT_ITEM", "CH2"}, {"ID_FINALIDADE_PROD", 2}});
    deposito = db().inserir("ESTOQUE_DEPOSITOS", "ID_ESTOQUE_DEPOSITO", {{"Nome_Deposito", "Central"}});
    db().executar("UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = 5 WHERE ID_ESTOQUE_DEPOSITO = ?", {deposito});
    tela = std::make_unique<Form_RecebimentoMaterial>();
    tela->show();
    lista = achar<QTreeView>(tela.get(), "lstv_NFeRecebimento");
    caixa("txt_Data_Inicio")->setText("01/01/2024");
    caixa("txt_Data_Fim")->setText("31/12/2024");
  }
  void TearDown() override {
    tela.reset();
    TelaComBanco::TearDown();
  }
  QLineEdit* caixa(const char* nome) { return achar<QLineEdit>(tela.get(), nome); }
  QComboBox* combo(const char* nome) { return achar<QComboBox>(tela.get(), nome); }
  // The invoice's item list: made with the invoice's frame, the first time an invoice is shown or started.
  QTreeView* listaItens() { return achar<QTreeView>(tela.get(), "Lstv_Produtos_NFe"); }
  // Typed as the clerk types it, over what the box held.
  void digitar(const char* nome, const QString& texto) {
    QLineEdit* c = caixa(nome);
    c->clear();
    QTest::keyClicks(c, texto);
  }

  // "ADICIONAR" with the header typed; the supplier comes from the search.
  void novaNota(const QString& numero, qint64 quem, const QString& emissao = "04/03/2024",
                const QString& chave = kChave44) {
    // From the list: an invoice shown is left first.
    if (!achar<QWidget>(tela.get(), "frame_Controles")->isVisible()) pressionar(tela, "cmd_fechar_registro");
    pressionar(tela, "cmd_NovoRegistro");
    if (quem) ord::Pesquisa::entregar(ord::Pesquisa::Dialogo::Entidade, "Form_RecebimentoMaterial", quem);
    caixa("txt_NNF")->setText(numero);
    caixa("txt_DataEmissao")->setText(emissao);
    caixa("txt_Chave_NFe")->setText(chave);
  }
  void aba(const char* nome) {
    achar<QTabWidget>(tela.get(), "SSTab1")->setCurrentWidget(achar<QWidget>(tela.get(), nome));
  }
  int notas() { return db().escalar("SELECT COUNT(*) FROM NOTA_FISCAL_ENTRADA").toInt(); }
  // The item list's column "Depósito".
  int colunaDeposito() {
    for (int c = 0; c < listaItens()->model()->columnCount(); ++c) {
      if (listaItens()->model()->headerData(c, Qt::Horizontal).toString() == "Depósito") return c;
    }
    ADD_FAILURE() << "no column Depósito";
    return 0;
  }
  double saldo() {
    return db()
        .escalar("SELECT QUANTIDADE FROM ESTOQUE_DEPOSITOS_PROD WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ?",
                 {deposito, produto})
        .toDouble();
  }
  void item(const QString& quantidade, bool comDeposito) {
    aba("tab_Itens");
    if (!tela->itens().quadroAberto()) pressionar(tela, "cmd_AdicionarItemManual");
    escolherChave(combo("cbo_Produtos"), produto);
    if (comDeposito) escolherChave(combo("cbo_deposito_prod"), deposito);
    caixa("txt_Quantidade")->setText(quantidade);
    caixa("txt_ValorUnitario")->setText("2,5");
    pressionar(tela, "cmd_SalvarItem");
  }

  qint64 fornecedor = 0, outro = 0, produto = 0, deposito = 0;
  std::unique_ptr<Form_RecebimentoMaterial> tela;
  QTreeView* lista = nullptr;
};

TEST_P(FormRecebimento, CabecalhoConfereNaOrdemENaoGravaAoParar) {
  struct Caso {
    const char* nome;
    const char* numero;
    bool comFornecedor;
    const char* emissao;
    QString chave;
    std::vector<Resposta> respostas;
    QString primeira;  // the first message shown
  };
  const QString perguntaChave = "A chave da nota fiscal difere de 44 dígitos.\r\n\r\nDeseja mesmo continuar?";
  const Caso casos[] = {
      {"chave de 43", "10", true, "04/03/2024", QString(43, '1'), {Resposta::Nao}, perguntaChave},
      {"chave de 45", "10", true, "04/03/2024", QString(45, '1'), {Resposta::Nao}, perguntaChave},
      {"chave vazia", "10", true, "04/03/2024", QString(), {Resposta::Nao}, perguntaChave},
      {"sem fornecedor", "10", false, "04/03/2024", kChave44, {},
       "Fornecedor Não Encontrado, Adicione uma Fornecedor Cadastrado."},
      {"31 de fevereiro", "10", true, "31/02/2024", kChave44, {},
       "Data de Emissão inválida, Adicione uma Data Válida."},
      {"numero vazio", "", true, "04/03/2024", kChave44, {},
       "Número inválido da Nota Fiscal, Adicione um Número de Nota Fiscal."},
      {"numero com letras", "1A", true, "04/03/2024", kChave44, {},
       "O texto digitado em \"Nº NF-e\" não é um número."},
      {"numero de 10 dígitos", "1000000000", true, "04/03/2024", kChave44, {},
       ord::mensagemAcimaDoMaximo(QStringLiteral("Nº NF-e"), 999999999, 0)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    prompts.limpar();
    novaNota(c.numero, c.comFornecedor ? fornecedor : 0, c.emissao, c.chave);
    for (Resposta r : c.respostas) prompts.responder(r);
    pressionar(tela, "cmd_SalvarNFRecebimento");
    ASSERT_FALSE(prompts.exibidos().empty());
    EXPECT_EQ(prompts.exibidos()[0].texto, c.primeira);
    EXPECT_EQ(notas(), 0);
  }
  // Two CONFIRMAR on a new invoice: one row, the second updates it.
  prompts.limpar();
  novaNota("10", fornecedor);
  caixa("txt_ValorOutros")->setText("7,5");
  pressionar(tela, "cmd_SalvarNFRecebimento");
  aba("tab_Totais");
  pressionar(tela, "cmd_SalvarNFRecebimento_1");
  EXPECT_EQ(prompts.textos(), (QStringList{"Salvo com Sucesso", "Salvo com Sucesso"}));
  EXPECT_EQ(notas(), 1);
  EXPECT_TRUE(tela->alterando());
  EXPECT_EQ(caixa("txt_ValorOutros")->text(), "7,50");
  const auto h = db().primeira("SELECT * FROM NOTA_FISCAL_ENTRADA");
  EXPECT_EQ(h->inteiro("ID_EMPRESA"), 7);
  EXPECT_EQ(h->inteiro("ID_ENTIDADE"), fornecedor);
  EXPECT_EQ(h->data("DATA_ENTRADA"), QDate(2024, 3, 5));

  // The same number for the same supplier: asked; No writes nothing, Yes a second row.
  for (Resposta r : {Resposta::Nao, Resposta::Sim}) {
    prompts.limpar();
    novaNota("10", fornecedor);
    prompts.responder(r);
    pressionar(tela, "cmd_SalvarNFRecebimento");
    EXPECT_EQ(prompts.exibidos()[0].texto,
              "A nota fiscal de número: 10 já está cadastrado para esse fornecedor.\r\n\r\n"
              "Deseja realmente continuar com o mesmo número de Nota Fiscal?");
  }
  EXPECT_EQ(notas(), 2);
  // Another supplier: no question.
  prompts.limpar();
  novaNota("10", outro);
  pressionar(tela, "cmd_SalvarNFRecebimento");
  EXPECT_EQ(prompts.textos(), QStringList{"Salvo com Sucesso"});
}

// What no invoice holds is refused where it is typed, naming the box, before
// any question, and nothing is written: a number that is not above zero, an
// amount, weight or count below zero. Zero is an amount an invoice holds.
TEST_P(FormRecebimento, CabecalhoRecusaNumeroEValoresAbaixoDeZeroSemGravar) {
  const QString negativo = "O valor digitado em \"%1\" não pode ser negativo.";
  const QString naoPositivo = "O valor digitado em \"%1\" deve ser maior que zero.";
  const struct {
    const char* caixa;
    const char* texto;
    QString mensagem;
  } casos[] = {
      {"txt_NNF", "-5", naoPositivo.arg("Nº NF-e")},
      {"txt_NNF", "0", naoPositivo.arg("Nº NF-e")},
      {"txt_ValorFrete", "-5", negativo.arg("Valor Frete")},
      {"txt_ValorSeguro", "-0,01", negativo.arg("Valor Seguro")},
      {"txt_PesoBruto", "-1", negativo.arg("Peso Bruto")},
      {"txt_PesoLiquido", "-1", negativo.arg("Peso Liq")},
      {"txt_QuantidadeVolume", "-2", negativo.arg("Qde.Volume")},
      {"txt_NumeroVolume", "-1", negativo.arg("Nº.Volume")},
      {"txt_ValorOutros", "-3", negativo.arg("Valor Outros")},
      {"txt_ISS", "-1", negativo.arg("Valor ISS")},
      {"txt_INSS", "-1", negativo.arg("Valor do INSS")},
      {"txt_PIS", "-1", negativo.arg("Valor PIS/PASEP")},
      {"txt_COFINS", "-1", negativo.arg("Valor COFINS")},
      {"txt_CSLL", "-1", negativo.arg("Valor CSLL")},
      {"txt_IR", "-1", negativo.arg("Valor IR")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caixa);
    novaNota("10", fornecedor);
    digitar(c.caixa, c.texto);
    prompts.limpar();
    pressionar(tela, "cmd_SalvarNFRecebimento");
    EXPECT_EQ(prompts.textos(), QStringList{c.mensagem});
    EXPECT_EQ(notas(), 0);
  }
  novaNota("10", fornecedor);
  for (const char* nome : {"txt_ValorFrete", "txt_PesoBruto", "txt_QuantidadeVolume", "txt_ISS"}) digitar(nome, "0");
  digitar("txt_ValorSeguro", "10");
  prompts.limpar();
  pressionar(tela, "cmd_SalvarNFRecebimento");
  ASSERT_EQ(prompts.textos(), QStringList{"Salvo com Sucesso"});
  // The stored invoice is not written over either, by the tab's CONFIRMAR.
  const auto cabecalho = [&] { return *db().primeira("SELECT * FROM NOTA_FISCAL_ENTRADA"); };
  digitar("txt_ValorSeguro", "-10");
  prompts.limpar();
  aba("tab_Totais");
  pressionar(tela, "cmd_SalvarNFRecebimento_1");
  EXPECT_EQ(prompts.textos(), QStringList{negativo.arg("Valor Seguro")});
  EXPECT_DOUBLE_EQ(cabecalho().numero("TT_VALOR_SEGURO"), 10);
  EXPECT_DOUBLE_EQ(cabecalho().numero("TT_VALOR_NOTA"), 10);
}

TEST_P(FormRecebimento, ItensPeloQuadroMovemEstoqueESoNaNotaMostrada) {
  novaNota("20", fornecedor);
  pressionar(tela, "cmd_SalvarNFRecebimento");
  const qint64 a = tela->notaAtual();
  ASSERT_GT(a, 0);
  prompts.limpar();
  item("10", true);
  EXPECT_TRUE(prompts.exibidos().empty()) << prompts.textos().join("|").toStdString();
  EXPECT_DOUBLE_EQ(saldo(), 15);
  EXPECT_EQ(caixa("txt_TotalNF")->text(), "25,00");
  EXPECT_TRUE(tela->itens().quadroAberto());  // open and empty for the next one
  EXPECT_TRUE(caixa("txt_Quantidade")->text().isEmpty());

  // No warehouse: warned, saved without stock.
  item("3", false);
  EXPECT_EQ(prompts.textos(),
            QStringList{"Depósito não Selecionado.\r\n\r\nProduto não será adicionado a nenhum depósito."});
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ALERTA.");
  EXPECT_DOUBLE_EQ(saldo(), 15);
  EXPECT_EQ(teste::TelaComBanco::linhasDe(listaItens()), 2);
  EXPECT_EQ(coluna(listaItens(), colunaDeposito()), (QStringList{"Central", "sem depósito"}));
  pressionar(tela, "cmd_fechar_item");
  // Saving the receipt tells how many of its items moved no stock.
  prompts.limpar();
  pressionar(tela, "cmd_SalvarNFRecebimento");
  EXPECT_EQ(prompts.textos(), (QStringList{"Salvo com Sucesso", MDL_RECEBIMENTO::MSG_ITENS_SEM_DEPOSITO.arg(1)}));

  // An item of A selected, invoice B opened: its delete asks nothing.
  selecionar(listaItens(), db().escalar("SELECT MIN(ID_NOTA_FISCAL_ENTRADA_ITEM) FROM NOTA_FISCAL_ENTRADA_ITENS")
                        .toLongLong());
  pressionar(tela, "cmd_fechar_registro");
  novaNota("21", fornecedor);
  pressionar(tela, "cmd_SalvarNFRecebimento");
  prompts.limpar();
  pressionar(tela, "cmd_excluir_item");
  EXPECT_TRUE(prompts.exibidos().empty());
  EXPECT_DOUBLE_EQ(saldo(), 15);

  // Back on A: the delete names the item and takes its stock out.
  pressionar(tela, "cmd_fechar_registro");
  clicarLinha(lista, a);
  duploClique(lista);
  selecionar(listaItens(), db().escalar("SELECT MIN(ID_NOTA_FISCAL_ENTRADA_ITEM) FROM NOTA_FISCAL_ENTRADA_ITENS")
                        .toLongLong());
  prompts.limpar();
  prompts.responder(Resposta::Sim);
  pressionar(tela, "cmd_excluir_item");
  EXPECT_EQ(prompts.textos(), QStringList{"Item: CHAPA 2MM\r\n\r\nDeseja realmente Excluir esse Item?"});
  EXPECT_DOUBLE_EQ(saldo(), 5);
  EXPECT_EQ(teste::TelaComBanco::linhasDe(listaItens()), 1);
  EXPECT_EQ(caixa("txt_TotalNF")->text(), "7,50");
}

TEST_P(FormRecebimento, ListaPesquisaPorNomeCnpjDatasEFornecedor) {
  const auto nota = [&](qint64 quem, int numero, QDate emissao) {
    return db().inserir("NOTA_FISCAL_ENTRADA", "ID_NOTA_FISCAL_ENTRADA",
                        {{"ID_EMPRESA", 7}, {"ID_ENTIDADE", quem}, {"NUMERO_NFe", numero},
                         {"DATA_EMISSAO", emissao}});
  };
  const qint64 n1 = nota(fornecedor, 1, QDate(2024, 3, 1));
  const qint64 n2 = nota(outro, 2, QDate(2024, 2, 10));
  const qint64 velha = nota(fornecedor, 3, QDate(2023, 12, 20));
  db().inserir("NOTA_FISCAL_ENTRADA", "ID_NOTA_FISCAL_ENTRADA",
               {{"ID_EMPRESA", 8}, {"ID_ENTIDADE", fornecedor}, {"DATA_EMISSAO", QDate(2024, 3, 1)}});
  pressionar(tela, "cmd_atualizar");
  EXPECT_EQ(ids(lista), (QList<qint64>{n1, n2}));  // newest issue first, this company's only

  struct Caso {
    const char* nome;
    bool porCnpj;
    QString texto;
    QList<qint64> esperado;
  };
  const Caso casos[] = {
      {"nome contem, sem acento nem caixa", false, "acos d", {n1}},
      {"apostrofo descartado", false, "d'oeste", {n1}},
      {"cnpj comeca", true, "9876", {n2}},
      {"cnpj no meio nao", true, "5678", {}},
      {"curinga literal", false, "%", {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    achar<QRadioButton>(tela.get(), c.porCnpj ? "opt_cnpj" : "opt_razaosocial")->click();
    caixa("txt_pesquisa")->setText(c.texto);
    EXPECT_EQ(ids(lista), c.esperado);
  }
  caixa("txt_pesquisa")->clear();
  // Date boxes: applied by ATUALIZAR; a box that is no date lists every date.
  caixa("txt_Data_Inicio")->setText("01/12/2023");
  pressionar(tela, "cmd_atualizar");
  EXPECT_EQ(ids(lista), (QList<qint64>{n1, n2, velha}));
  caixa("txt_Data_Fim")->setText("31/02/2024");
  pressionar(tela, "cmd_atualizar");
  EXPECT_EQ(ids(lista).size(), 3);
  // The supplier box lists no supplier until something is typed; then the
  // live suppliers whose legal name begins with it. Typing alone narrows
  // nothing; the supplier picked does, and the box emptied lets go.
  db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Ferro Velho"}, {"Tipo_Fornecedor", 1}, {"EXCLUIDO", 1}});
  db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Ferreira Cliente"}, {"Tipo_Cliente", 1}});
  EXPECT_TRUE(textos(combo("cbo_Entidade_Busca")).isEmpty());
  teste::digitar(combo("cbo_Entidade_Busca"), QStringLiteral("FER"));
  EXPECT_EQ(textos(combo("cbo_Entidade_Busca")), QStringList{"Ferragens Sul"});
  EXPECT_EQ(ids(lista).size(), 3);
  escolherChave(combo("cbo_Entidade_Busca"), outro);
  EXPECT_EQ(ids(lista), QList<qint64>{n2});
  combo("cbo_Entidade_Busca")->setEditText(QString());
  EXPECT_EQ(ids(lista).size(), 3);
}

// The screen opens on its list: the invoice's frame is made with the first
// invoice started, its boxes holding, with their keys, the rows the opening
// read (a row added since is not there) or an activation after the first
// read again (now it is); starting the invoice reads none of them. The
// header's boxes are bound and wired as if made with the screen.
TEST_P(FormRecebimento, QuadroDaNotaFeitoNaPrimeiraNotaComAsLinhasLidasAntes) {
  ASSERT_EQ(tela->findChild<QWidget*>(QStringLiteral("SSTab1")), nullptr);
  ASSERT_EQ(tela->findChild<QWidget*>(QStringLiteral("txt_NNF")), nullptr);
  ord::Banco& b = db();
  const auto novaForma = [&](const char* nome) {
    return b.inserir("FORMA_PGTO", "ID_FORMA_PGTO", {{"Descricao", nome}, {"Parcelas", 1}});
  };
  qint64 forma = novaForma("Depois da abertura");
  const auto iniciar = [&] {
    QStringList lidos;
    ord::escutarComandos([&](const QString& sql, const ord::Params&, bool) { lidos << sql; });
    novaNota("15", fornecedor);
    ord::escutarComandos({});
    return lidos;
  };
  const auto ativar = [&] {
    QEvent ativacao(QEvent::WindowActivate);
    QApplication::sendEvent(tela.get(), &ativacao);
  };

  struct Caso {
    const char* nome;
    bool ativada;  // activated twice before the invoice: read again at the second
  };
  for (const Caso& caso : {Caso{"as opened", false}, Caso{"after an activation", true}}) {
    SCOPED_TRACE(caso.nome);
    if (caso.ativada) {
      tela.reset();  // its search's answer taken away before the next screen asks for it
      tela = std::make_unique<Form_RecebimentoMaterial>();
      tela->show();
      forma = novaForma("Depois da ativação");
      ativar();
      ativar();
      ASSERT_EQ(tela->findChild<QWidget*>(QStringLiteral("SSTab1")), nullptr);
    }
    const QStringList lidos = iniciar();
    for (const char* tabela : {"FORMA_PGTO", "CFOP", "DOCUMENTO_ELETRONICO", "UNIDADES", "CCUSTO", "ESTOQUE_DEPOSITOS",
                               "FROM ITEM", "CON_COMPRAS_PEDIDO_ITENS_RECEBIDOS"}) {
      EXPECT_TRUE(lidos.filter(QString::fromLatin1(tabela)).isEmpty()) << tabela << ": " << lidos.join("; ").toStdString();
    }
    ASSERT_NE(tela->findChild<QWidget*>(QStringLiteral("SSTab1")), nullptr);
    EXPECT_EQ(combo("cbo_FormaPagamento")->findData(forma) >= 0, caso.ativada);
    for (const auto& [nome, chave] : {std::pair{"cbo_Produtos", produto}, std::pair{"cbo_Produtos_Codigo", produto},
                                      std::pair{"cbo_deposito_prod", deposito}}) {
      QComboBox* c = combo(nome);
      EXPECT_GE(c->findData(chave), 0) << nome;
      EXPECT_EQ(c->currentIndex(), -1) << nome;
      EXPECT_TRUE(c->currentText().isEmpty()) << nome;
    }
    EXPECT_EQ(combo("cbo_CFOPProduto")->count(), combo("cbo_CFOPPradrao")->count());
    EXPECT_EQ(textos(combo("cbo_FreteporConta")), (QStringList{"Emitente", "Destinatário"}));
    if (!caso.ativada) continue;
    // Bound and wired: the pick is saved with the header.
    escolherChave(combo("cbo_FormaPagamento"), forma);
    pressionar(tela, "cmd_SalvarNFRecebimento");
    EXPECT_EQ(b.escalar("SELECT ID_FORMA_PGTO FROM NOTA_FISCAL_ENTRADA WHERE NUMERO_NFe = 15").toLongLong(), forma);
  }
}

TEST_P(FormRecebimento, PeriodoPadraoDoPrimeiroDoMesPassadoAteADataDoSistema) {
  tela->cabecalho().IMPUT_DATA();
  const QDate passado = QDate::currentDate().addMonths(-1);
  EXPECT_EQ(caixa("txt_Data_Inicio")->text(), QDate(passado.year(), passado.month(), 1).toString("dd/MM/yyyy"));
  EXPECT_EQ(caixa("txt_Data_Fim")->text(), "05/03/2024");
}

TEST_P(FormRecebimento, ExclusaoDaNotaAgeNaLinhaSelecionadaQueAPerguntaNomeia) {
  novaNota("30", fornecedor);
  pressionar(tela, "cmd_SalvarNFRecebimento");
  const qint64 a = tela->notaAtual();
  item("10", true);
  pressionar(tela, "cmd_fechar_item");
  pressionar(tela, "cmd_fechar_registro");
  EXPECT_DOUBLE_EQ(saldo(), 15);

  // Nothing selected: nothing asked, whatever invoice was shown last.
  prompts.limpar();
  pressionar(tela, "cmd_ExcluirNFe");
  EXPECT_TRUE(prompts.exibidos().empty());

  clicarLinha(lista, a);
  prompts.responder(Resposta::Nao);
  pressionar(tela, "cmd_ExcluirNFe");
  EXPECT_EQ(prompts.textos(),
            QStringList{"Aços d'Oeste Ltda\r\n\r\n NF: 30\r\n\r\nDeseja realmente Excluir essa Nota Fiscal?"});
  EXPECT_EQ(ids(lista), QList<qint64>{a});

  selecionar(lista, a);
  prompts.responder(Resposta::Sim);
  pressionar(tela, "cmd_ExcluirNFe");
  EXPECT_TRUE(ids(lista).isEmpty());
  EXPECT_DOUBLE_EQ(saldo(), 5);
}

TEST_P(FormRecebimento, ItemAbertoExcluidoViraEntradaNovaESemProdutoNadaGrava) {
  novaNota("40", fornecedor);
  pressionar(tela, "cmd_SalvarNFRecebimento");
  item("10", true);
  pressionar(tela, "cmd_fechar_item");
  const qint64 id = ids(listaItens()).value(0);
  selecionar(listaItens(), id);
  duploClique(listaItens());
  ASSERT_EQ(tela->itens().idEdicao(), id);
  EXPECT_EQ(caixa("txt_Quantidade")->text(), "10");

  // The item open in the frame deleted: the frame is a new, empty entry.
  prompts.limpar();
  prompts.responder(Resposta::Sim);
  pressionar(tela, "cmd_excluir_item");
  EXPECT_TRUE(tela->itens().quadroAberto());
  EXPECT_EQ(tela->itens().idEdicao(), 0);
  EXPECT_TRUE(caixa("txt_Quantidade")->text().isEmpty());
  EXPECT_DOUBLE_EQ(saldo(), 5);
  // Its CONFIRMAR writes a new item; the deleted row stays as the delete left it.
  item("3", true);
  EXPECT_DOUBLE_EQ(saldo(), 8);
  EXPECT_EQ(db().escalar("SELECT QUANTIDADE FROM NOTA_FISCAL_ENTRADA_ITENS WHERE ID_NOTA_FISCAL_ENTRADA_ITEM = ?",
                         {id})
                .toDouble(),
            10.0);
  EXPECT_EQ(teste::TelaComBanco::linhasDe(listaItens()), 1);

  // No product: warned of the warehouse, asked to register the item; No writes nothing.
  prompts.limpar();
  prompts.responder(Resposta::Ok);
  prompts.responder(Resposta::Nao);
  caixa("txt_Quantidade")->setText("2");
  pressionar(tela, "cmd_SalvarItem");
  EXPECT_EQ(prompts.textos(),
            (QStringList{"Depósito não Selecionado.\r\n\r\nProduto não será adicionado a nenhum depósito.",
                         "Item Não Cadastrado\r\nDeseja Cadastrar Esse Item?"}));
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM NOTA_FISCAL_ENTRADA_ITENS").toInt(), 2);
  // Yes opens the items subsystem's screen, by its name, on a new item with
  // the typed product as its description; still nothing written here.
  ord::registrarTelasItems();
  prompts.limpar();
  prompts.responder(Resposta::Ok);
  prompts.responder(Resposta::Sim);
  combo("cbo_Produtos")->setEditText(QStringLiteral("Parafuso M8 d'aço"));
  pressionar(tela, "cmd_SalvarItem");
  QWidget* cadastro = ord::Telas::instancia(QStringLiteral("form_ITEM"));
  ASSERT_NE(cadastro, nullptr) << prompts.textos().join(" | ").toStdString();
  EXPECT_EQ(cadastro->findChild<QLineEdit*>(QStringLiteral("txt_DescricaoComercial"))->text(), "Parafuso M8 d'aço");
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM NOTA_FISCAL_ENTRADA_ITENS").toInt(), 2);
  delete cadastro;
  ord::Telas::esquecerInstancias();
  ord::Telas::esquecerRegistros();
  // A quantity that is no number: refused, nothing written.
  prompts.limpar();
  escolherChave(combo("cbo_Produtos"), produto);
  escolherChave(combo("cbo_deposito_prod"), deposito);
  caixa("txt_Quantidade")->setText("dez");
  pressionar(tela, "cmd_SalvarItem");
  EXPECT_EQ(prompts.textos(), QStringList{"Adicione uma quantidade válida."});
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM NOTA_FISCAL_ENTRADA_ITENS").toInt(), 2);
}

// A value no stock or tax can hold (a quantity of 0, a discount above the
// item's value), or a header box the header's save refuses, refuses the
// item's save naming the box: no row, no stock, no totals move.
TEST_P(FormRecebimento, ItemComValorNegativoOuFreteInvalidoNaoGravaNada) {
  novaNota("50", fornecedor);
  caixa("txt_ValorFrete")->setText("10,00");
  pressionar(tela, "cmd_SalvarNFRecebimento");
  const qint64 n = tela->notaAtual();
  ASSERT_GT(n, 0);
  const auto cabecalho = [&] {
    return *db().primeira("SELECT * FROM NOTA_FISCAL_ENTRADA WHERE ID_NOTA_FISCAL_ENTRADA = ?", {n});
  };
  const auto itensNaNota = [&] { return db().escalar("SELECT COUNT(*) FROM NOTA_FISCAL_ENTRADA_ITENS").toInt(); };
  struct Caso {
    const char* caixa;
    const char* texto;
    QString mensagem;
  };
  const QString negativo = "O valor digitado em \"%1\" não pode ser negativo.";
  const QString naoPositivo = "O valor digitado em \"%1\" deve ser maior que zero.";
  const Caso casos[] = {
      {"txt_Quantidade", "-1", naoPositivo.arg("Quantidade")},
      {"txt_Quantidade", "0", naoPositivo.arg("Quantidade")},
      {"txt_ValorUnitario", "-2,5", negativo.arg("Valor Unitário")},
      {"txt_IPI", "-5", negativo.arg("IPI")},
      {"txt_ICMS", "-18", negativo.arg("ICMS")},
      {"txt_Desconto", "-1,00", negativo.arg("Valor Desconto")},
      {"txt_BC_ICMS_ST", "-10,00", negativo.arg("B.C. ICMS ST")},
      {"txt_Vl_ICMS_ST", "-1,80", negativo.arg("Valor ICMS ST")},
      {"txt_Desconto", "100", "O valor digitado em \"Valor Desconto\" (100,00) passa do valor do item (10,00).\n"
                              "O desconto de um item vai no máximo até o seu valor."},
      {"txt_ValorFrete", "1,2,3", ord::mensagemNumeroInvalido("Valor Frete")},
      {"txt_ValorFrete", "-5", negativo.arg("Valor Frete")},
      {"txt_ValorSeguro", "abc", ord::mensagemNumeroInvalido("Valor Seguro")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caixa);
    pressionar(tela, "cmd_AdicionarItemManual");
    escolherChave(combo("cbo_Produtos"), produto);
    escolherChave(combo("cbo_deposito_prod"), deposito);
    caixa("txt_Quantidade")->setText("4");
    caixa("txt_ValorUnitario")->setText("2,5");
    const QString antes = caixa(c.caixa)->text();
    digitar(c.caixa, c.texto);
    prompts.limpar();
    pressionar(tela, "cmd_SalvarItem");
    EXPECT_EQ(prompts.textos(), QStringList{c.mensagem});
    EXPECT_EQ(itensNaNota(), 0);
    EXPECT_DOUBLE_EQ(saldo(), 5);
    EXPECT_DOUBLE_EQ(cabecalho().numero("TT_VALOR_FRETE"), 10);
    EXPECT_DOUBLE_EQ(cabecalho().numero("TT_VALOR_NOTA"), 10);
    caixa(c.caixa)->setText(antes);
    pressionar(tela, "cmd_fechar_item");
  }
  // Freight that is no number refuses the delete of an item as well.
  item("4", true);
  ASSERT_EQ(itensNaNota(), 1);
  pressionar(tela, "cmd_fechar_item");
  selecionar(listaItens(), ids(listaItens()).value(0));
  caixa("txt_ValorFrete")->setText("1,2,3");
  prompts.limpar();
  pressionar(tela, "cmd_excluir_item");
  EXPECT_EQ(prompts.textos(), QStringList{ord::mensagemNumeroInvalido("Valor Frete")});
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM NOTA_FISCAL_ENTRADA_ITENS WHERE EXCLUIDO = 0").toInt(), 1);
  EXPECT_DOUBLE_EQ(saldo(), 9);
  EXPECT_DOUBLE_EQ(cabecalho().numero("TT_VALOR_NOTA"), 20);
}

// The quantity posted is the one the row keeps (four decimals), so deleting
// the item gives back exactly what its save put in.
TEST_P(FormRecebimento, QuantidadeComCincoCasasEntraESaiComoGravada) {
  novaNota("60", fornecedor);
  pressionar(tela, "cmd_SalvarNFRecebimento");
  item("1,23456", true);
  const auto l = *db().primeira("SELECT * FROM NOTA_FISCAL_ENTRADA_ITENS");
  EXPECT_DOUBLE_EQ(l.numero("QUANTIDADE"), 1.2346);
  EXPECT_NEAR(db().escalar("SELECT QUANTIDADE_ALTERADA - QUANTIDADE_ORIGINAL FROM ESTOQUE_MOVIMENTOS").toDouble(),
              1.2346, 1e-9);
  EXPECT_NEAR(saldo(), 6.2346, 1e-9);
  pressionar(tela, "cmd_fechar_item");
  selecionar(listaItens(), l.inteiro("ID_NOTA_FISCAL_ENTRADA_ITEM"));
  prompts.responder(Resposta::Sim);
  pressionar(tela, "cmd_excluir_item");
  EXPECT_NEAR(saldo(), 5, 1e-9);
}

// The frame's save is the module's item save: the row it writes holds what
// GRAVAR_ITEM writes for the same typed values, the rounding included (the
// unit price kept to six decimals and the amounts computed from it), and its
// posting is the row's quantity.
TEST_P(FormRecebimento, QuadroGravaOItemPeloMesmoEscritorDoModulo) {
  novaNota("70", fornecedor);
  pressionar(tela, "cmd_SalvarNFRecebimento");
  pressionar(tela, "cmd_AdicionarItemManual");
  escolherChave(combo("cbo_Produtos"), produto);
  escolherChave(combo("cbo_deposito_prod"), deposito);
  const std::pair<const char*, const char*> textos[] = {
      {"txt_Quantidade", "1,23456"}, {"txt_ValorUnitario", "2,1234567"}, {"txt_IPI", "5"},
      {"txt_ICMS", "18"},            {"txt_Desconto", "0,25"},           {"txt_BC_ICMS_ST", "10"},
      {"txt_Vl_ICMS_ST", "1,8"},     {"txt_PedidoFornecedor", "PF-1"}};
  for (const auto& [nome, texto] : textos) caixa(nome)->setText(texto);
  pressionar(tela, "cmd_SalvarItem");
  const auto daTela = db().primeira("SELECT * FROM NOTA_FISCAL_ENTRADA_ITENS WHERE ID_NOTA_FISCAL_ENTRADA = ?",
                                    {tela->notaAtual()});
  ASSERT_TRUE(daTela) << prompts.textos().join("|").toStdString();
  EXPECT_DOUBLE_EQ(daTela->numero("VALOR_UNITARIO"), 2.123457);
  EXPECT_DOUBLE_EQ(daTela->numero("VALOR_SUBTOTAL"), 2.62);
  EXPECT_NEAR(saldo(), 5 + 1.2346, 1e-9);

  MDL_RECEBIMENTO::Item i{.idNota = db().inserir("NOTA_FISCAL_ENTRADA", "ID_NOTA_FISCAL_ENTRADA",
                                                 {{"ID_EMPRESA", 1}, {"ID_ENTIDADE", fornecedor}, {"NUMERO_NFe", 71}}),
                          .idCfop = daTela->inteiro("ID_CFOP"),
                          .idProduto = produto,
                          .idUnidade = daTela->inteiro("ID_Unidade"),
                          .idDeposito = deposito,
                          .idNcm = daTela->inteiro("ID_NCM"),
                          .quantidade = 1.23456,
                          .valorUnitario = 2.1234567,
                          .aliqIpi = 5,
                          .aliqIcms = 18,
                          .desconto = 0.25,
                          .baseIcmsSt = 10,
                          .valorIcmsSt = 1.8,
                          .pedidoFornecedor = "PF-1"};
  const qint64 id = MDL_RECEBIMENTO::GRAVAR_ITEM(db(), i, MDL_GLOBAIS::CARIMBO());
  const auto doModulo = db().primeira("SELECT * FROM NOTA_FISCAL_ENTRADA_ITENS WHERE ID_NOTA_FISCAL_ENTRADA_ITEM = ?",
                                      {id});
  ASSERT_TRUE(doModulo);
  for (const char* c : {"ID_CFOP", "ID_ITEM", "ID_Unidade", "ID_CCusto", "ID_ESTOQUE_DEPOSITO", "QUANTIDADE",
                        "VALOR_UNITARIO", "ALIQ_IPI", "ALIQ_ICMS", "VALOR_SUBTOTAL", "PED_COMPRA_FORN",
                        "VALOR_DESCONTO", "BC_ICMS_ST", "VALOR_ICMS_ST", "ID_NCM", "VALOR_ICMS", "VALOR_IPI"}) {
    EXPECT_EQ(daTela->texto(c), doModulo->texto(c)) << c;
  }
}

// The header's fields are bound to their boxes once, as the items' are: an
// invoice the module wrote, opened from the list, fills every box from its
// row; a pick (a payment term, a supplier through the search) is a change
// and picking back is none; saved as it was loaded, the row stays as it was.
TEST_P(FormRecebimento, NotaAbertaMostraOCabecalhoGravadoEUmaEscolhaEhAlteracao) {
  ord::Banco& b = db();
  const qint64 vista = b.inserir("FORMA_PGTO", "ID_FORMA_PGTO", {{"Descricao", "À vista"}, {"Parcelas", 1}});
  const qint64 prazo = b.inserir("FORMA_PGTO", "ID_FORMA_PGTO", {{"Descricao", "30 dias"}, {"Parcelas", 1}});
  const qint64 cfop = b.inserir("CFOP", "ID_CFOP", {{"CFOP", "1.102"}});
  // The rows added after the opening, in boxes of the invoice's frame made for them.
  ord::montarPartesAdiadas(*tela);
  MDL_LOAD::LOAD_COMBO_FORMA_PGTO(*combo("cbo_FormaPagamento"));
  MDL_LOAD::LOAD_COMBO_CFOP(*combo("cbo_CFOPPradrao"));
  const qint64 id = MDL_RECEBIMENTO::GRAVAR_NOTA(b,
                                                 {.idEmpresa = MDL_GLOBAIS::ID_EMPRESA_LOGADA,
                                                  .idFornecedor = fornecedor,
                                                  .numero = 90,
                                                  .serie = "1",
                                                  .dataEmissao = QDate(2024, 3, 4),
                                                  .dataEntrada = QDate(2024, 3, 5),
                                                  .horaEmissao = QTime(8, 30),
                                                  .pesoBruto = 12.5,
                                                  .modalidadeFrete = "Emitente",
                                                  .frete = 7.5,
                                                  .idFormaPgto = vista,
                                                  .idCfopPadrao = cfop,
                                                  .chaveNfe = kChave44,
                                                  .iss = 1.25},
                                                 MDL_GLOBAIS::CARIMBO());
  const auto antes = b.primeira("SELECT * FROM NOTA_FISCAL_ENTRADA WHERE ID_NOTA_FISCAL_ENTRADA = ?", {id});
  ASSERT_TRUE(antes);
  EXPECT_EQ(antes->inteiro("ID_EMPRESA"), MDL_GLOBAIS::ID_EMPRESA_LOGADA);
  EXPECT_DOUBLE_EQ(antes->numero("TT_VALOR_NOTA"), 7.5);  // the totals the save works out: the freight alone
  tela->cabecalho().CARREGA_LISTVIEW_NOTA_FISCAL_ENTRADA();
  clicarLinha(lista, id);
  duploClique(lista);
  ASSERT_EQ(tela->notaAtual(), id);

  const std::pair<const char*, QString> mostrados[] = {
      {"cbo_fornecedor", "Aços d'Oeste Ltda"}, {"txt_NNF", "90"},           {"txt_Serie", "1"},
      {"txt_DataEmissao", "04/03/2024"},      {"txt_HoraEmissao", "08:30:00"}, {"txt_DataEntrada", "05/03/2024"},
      {"txt_ValorFrete", "7,50"},             {"txt_ISS", "1,25"},          {"txt_TotalNF", "7,50"}};
  for (const auto& [nome, texto] : mostrados) EXPECT_EQ(caixa(nome)->text(), texto) << nome;
  EXPECT_EQ(combo("cbo_FormaPagamento")->currentText(), "À vista");
  EXPECT_EQ(combo("cbo_CFOPPradrao")->currentText(), "1.102");
  EXPECT_EQ(combo("cbo_FreteporConta")->currentText(), "Emitente");

  ord::ControleCadastro& quadro = tela->cabecalho().notas();
  QTest::mouseClick(caixa("txt_Serie"), Qt::LeftButton);
  ASSERT_FALSE(quadro.alteracoesPendentes());
  struct Passo {
    const char* nome;
    std::function<void()> fazer;
    bool alterado;
  };
  const auto entregar = [](qint64 quem) {
    ord::Pesquisa::entregar(ord::Pesquisa::Dialogo::Entidade, "Form_RecebimentoMaterial", quem);
  };
  const Passo passos[] = {
      {"another payment term", [&] { escolherChave(combo("cbo_FormaPagamento"), prazo); }, true},
      {"the loaded payment term", [&] { escolherChave(combo("cbo_FormaPagamento"), vista); }, false},
      {"another supplier through the search", [&] { entregar(outro); }, true},
      {"the loaded supplier through the search", [&] { entregar(fornecedor); }, false},
  };
  for (const Passo& p : passos) {
    p.fazer();
    QTest::mouseClick(caixa("txt_Serie"), Qt::LeftButton);
    EXPECT_EQ(quadro.alteracoesPendentes(), p.alterado) << p.nome;
  }

  prompts.limpar();
  pressionar(tela, "cmd_SalvarNFRecebimento");
  EXPECT_EQ(prompts.textos(), QStringList{"Salvo com Sucesso"});
  EXPECT_FALSE(quadro.alteracoesPendentes());
  const auto depois = b.primeira("SELECT * FROM NOTA_FISCAL_ENTRADA WHERE ID_NOTA_FISCAL_ENTRADA = ?", {id});
  ASSERT_TRUE(depois);
  for (const auto& [coluna, valor] : MDL_RECEBIMENTO::COLUNAS_NOTA().valores({})) {
    EXPECT_EQ(depois->texto(coluna), antes->texto(coluna)) << coluna.toStdString();
    EXPECT_EQ(depois->nulo(coluna), antes->nulo(coluna)) << coluna.toStdString();
  }
}

// The item's fields are bound to their boxes once: a stored item opened
// fills every box from its row (the references by their texts), a pick in a
// reference box is a change of the item and picking back is none, the
// subtotal the screen works out again is none, and the item saved as it was
// loaded is written as it was.
// The invoice's items and payables are made the first time an invoice is
// needed: opened straight from the list, before anything else, its items and
// titles are listed and the item frame is closed, with the boxes the load
// leaves, as when they were made with the screen.
TEST_P(FormRecebimento, PrimeiraNotaAbertaDaListaMostraItensETitulos) {
  ord::Banco& b = db();
  const qint64 forma = b.inserir("FORMA_PGTO", "ID_FORMA_PGTO", {{"Descricao", "30/60"}, {"Parcelas", 2}, {"Fator", 30}});
  const qint64 id = MDL_RECEBIMENTO::GRAVAR_NOTA(b,
                                                 {.idEmpresa = MDL_GLOBAIS::ID_EMPRESA_LOGADA,
                                                  .idFornecedor = fornecedor,
                                                  .numero = 77,
                                                  .dataEmissao = QDate(2024, 3, 4),
                                                  .idFormaPgto = forma,
                                                  .chaveNfe = kChave44},
                                                 MDL_GLOBAIS::CARIMBO());
  MDL_RECEBIMENTO::GRAVAR_ITEM(b, {.idNota = id, .idProduto = produto, .idDeposito = deposito, .quantidade = 4,
                                   .valorUnitario = 2.5},
                               MDL_GLOBAIS::CARIMBO());
  ASSERT_EQ(MDL_RECEBIMENTO::GERAR_CONTAS_PAGAR(b, id, fornecedor, forma).estado, MDL_PARCELAS::Geracao::Gerado);

  tela->cabecalho().CARREGA_LISTVIEW_NOTA_FISCAL_ENTRADA();
  clicarLinha(lista, id);
  duploClique(lista);
  ASSERT_EQ(tela->notaAtual(), id);
  auto* titulos = achar<QTreeView>(tela.get(), "lstv_Financeiro");
  EXPECT_TRUE(achar<QWidget>(tela.get(), "frame_NotaFiscal")->isVisible());
  EXPECT_EQ(teste::TelaComBanco::linhasDe(listaItens()), 1);
  EXPECT_EQ(teste::TelaComBanco::linhasDe(titulos), 2);
  EXPECT_FALSE(tela->itens().quadroAberto());
  EXPECT_FALSE(tela->titulos().quadroAberto());
  pressionar(tela, "cmd_AdicionarItemManual");
  ASSERT_TRUE(tela->itens().quadroAberto());
  EXPECT_EQ(caixa("txt_IPI")->text(), "0");
  EXPECT_EQ(caixa("txt_Desconto")->text(), "0,00");
}

TEST_P(FormRecebimento, ItemAbertoMostraALinhaGravadaEUmaEscolhaEhAlteracao) {
  ord::Banco& b = db();
  const qint64 cfop = b.inserir("CFOP", "ID_CFOP", {{"CFOP", "1.102"}});
  const qint64 outroCfop = b.inserir("CFOP", "ID_CFOP", {{"CFOP", "1.556"}});
  const qint64 unidade = b.inserir("UNIDADES", "ID_Unidade", {{"Unidade", "PC"}, {"Descricao", "Peça"}});
  const qint64 ncm = b.inserir("NCM", "ID_NCM", {{"NCM", "X7208"}});
  const qint64 producao = b.inserir("CCUSTO", "ID_CCusto", {{"Descricao", "Produção"}});
  const qint64 vendas = b.inserir("CCUSTO", "ID_CCusto", {{"Descricao", "Vendas"}});
  const qint64 filial = b.inserir("ESTOQUE_DEPOSITOS", "ID_ESTOQUE_DEPOSITO", {{"Nome_Deposito", "Filial"}});
  ord::montarPartesAdiadas(*tela);
  MDL_LOAD::LOAD_COMBO_CFOP(*combo("cbo_CFOPProduto"));
  MDL_LOAD::LOAD_COMBO_UNIDADES(*combo("cbo_UN_Item"));
  MDL_LOAD::LOAD_COMBO_CCUSTO(*combo("cbo_CentroCusto"));
  MDL_LOAD::LOAD_COMBO_DEPOSITOS(*combo("cbo_deposito_prod"));
  novaNota("80", fornecedor);
  pressionar(tela, "cmd_SalvarNFRecebimento");
  ASSERT_GT(tela->notaAtual(), 0);
  const qint64 id = MDL_RECEBIMENTO::GRAVAR_ITEM(b,
                                                 {.idNota = tela->notaAtual(),
                                                  .idCfop = cfop,
                                                  .idProduto = produto,
                                                  .idUnidade = unidade,
                                                  .idCCusto = producao,
                                                  .idDeposito = deposito,
                                                  .idNcm = ncm,
                                                  .quantidade = 2,
                                                  .valorUnitario = 1.5,
                                                  .aliqIpi = 5,
                                                  .aliqIcms = 18,
                                                  .desconto = 0.25,
                                                  .baseIcmsSt = 10,
                                                  .valorIcmsSt = 1.8,
                                                  .pedidoFornecedor = "PF-9"},
                                                 MDL_GLOBAIS::CARIMBO());
  const auto antes = b.primeira("SELECT * FROM NOTA_FISCAL_ENTRADA_ITENS WHERE ID_NOTA_FISCAL_ENTRADA_ITEM = ?", {id});
  ASSERT_TRUE(antes);
  aba("tab_Itens");
  tela->abaItens().CARREGA_LISTVIEW_NOTA_FISCAL_ENTRADA_ITEM();
  clicarLinha(listaItens(), id);
  duploClique(listaItens());
  ASSERT_TRUE(tela->itens().quadroAberto());

  const std::pair<const char*, QString> mostrados[] = {
      {"cbo_CFOPProduto", "1.102"}, {"cbo_Produtos", "CHAPA 2MM"}, {"cbo_UN_Item", "PC"},
      {"cbo_NCM", "X7208"},      {"cbo_CentroCusto", "Produção"}, {"cbo_deposito_prod", "Central"}};
  for (const auto& [nome, texto] : mostrados) EXPECT_EQ(combo(nome)->currentText(), texto) << nome;
  EXPECT_EQ(caixa("txt_ValorTotal")->text(), "3,00");
  EXPECT_EQ(caixa("txt_Desconto")->text(), "0,25");
  EXPECT_EQ(caixa("txt_PedidoFornecedor")->text(), "PF-9");
  EXPECT_EQ(caixa("txt_ICMS")->text(), "18");

  ord::ControleCadastro& quadro = tela->itens();
  QTest::mouseClick(caixa("txt_PedidoFornecedor"), Qt::LeftButton);
  ASSERT_FALSE(quadro.alteracoesPendentes());
  struct Passo {
    const char* nome;
    std::function<void()> fazer;
    bool alterado;
  };
  const Passo passos[] = {
      {"the subtotal worked out again", [&] { tela->abaItens().CALCULA_VALOR_SUBTOTAL_ITEM(); }, false},
      {"another cost centre", [&] { escolherChave(combo("cbo_CentroCusto"), vendas); }, true},
      {"the loaded cost centre", [&] { escolherChave(combo("cbo_CentroCusto"), producao); }, false},
      {"another CFOP", [&] { escolherChave(combo("cbo_CFOPProduto"), outroCfop); }, true},
      {"the loaded CFOP", [&] { escolherChave(combo("cbo_CFOPProduto"), cfop); }, false},
      {"another warehouse", [&] { escolherChave(combo("cbo_deposito_prod"), filial); }, true},
      {"the loaded warehouse", [&] { escolherChave(combo("cbo_deposito_prod"), deposito); }, false},
  };
  for (const Passo& p : passos) {
    p.fazer();
    QTest::mouseClick(caixa("txt_PedidoFornecedor"), Qt::LeftButton);
    EXPECT_EQ(quadro.alteracoesPendentes(), p.alterado) << p.nome;
  }

  prompts.limpar();
  pressionar(tela, "cmd_SalvarItem");
  EXPECT_TRUE(prompts.exibidos().empty()) << prompts.textos().join("|").toStdString();
  EXPECT_FALSE(quadro.alteracoesPendentes());
  const auto depois = b.primeira("SELECT * FROM NOTA_FISCAL_ENTRADA_ITENS WHERE ID_NOTA_FISCAL_ENTRADA_ITEM = ?", {id});
  ASSERT_TRUE(depois);
  for (const auto& [coluna, valor] : MDL_RECEBIMENTO::VALORES_ITEM({})) {
    EXPECT_EQ(depois->texto(coluna), antes->texto(coluna)) << coluna.toStdString();
    EXPECT_EQ(depois->nulo(coluna), antes->nulo(coluna)) << coluna.toStdString();
  }
  EXPECT_DOUBLE_EQ(saldo(), 7);
}

// ---------------------------------------------------------------- payables and purchase-order import

TEST_P(FormRecebimento, FinanceiroGeradoDoCabecalhoGravadoEEditadoNoQuadro) {
  const qint64 forma = db().inserir("FORMA_PGTO", "ID_FORMA_PGTO",
                                    {{"Descricao", "30/60/90"}, {"Parcelas", 3}, {"Fator", 30}, {"Incremental", 30}});
  ord::montarPartesAdiadas(*tela);  // the boxes the rows added go into
  MDL_LOAD::LOAD_COMBO_FORMA_PGTO(*combo("cbo_FormaPagamento"));
  auto* titulos = achar<QTreeView>(tela.get(), "lstv_Financeiro");
  novaNota("30", fornecedor);
  pressionar(tela, "cmd_SalvarNFRecebimento");
  item("10", true);
  pressionar(tela, "cmd_fechar_item");

  // No term on the screen; a term picked but not saved with the header.
  prompts.limpar();
  aba("tab_Totais");
  pressionar(tela, "cmd_gerar_financeiro");
  escolherChave(combo("cbo_FormaPagamento"), forma);
  pressionar(tela, "cmd_gerar_financeiro");
  EXPECT_EQ(prompts.textos(), (QStringList{"Nenhuma Forma de Pagamento Encontrada.", MDL_RECEBIMENTO::MSG_SALVE_CABECALHO}));
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM C_PAGAR_RECEBER").toInt(), 0);

  pressionar(tela, "cmd_SalvarNFRecebimento");
  prompts.limpar();
  pressionar(tela, "cmd_gerar_financeiro");
  ASSERT_EQ(prompts.textos(), QStringList{"Titulos Gerados com Exito"});
  EXPECT_EQ(prompts.exibidos()[0].titulo, "Contas a Pagar");
  ASSERT_EQ(teste::TelaComBanco::linhasDe(titulos), 3);
  EXPECT_EQ(textoCelula(titulos, 0, 2), "8,33");
  EXPECT_EQ(textoCelula(titulos, 2, 2), "8,34");

  // The first title edited: a date that is no date is refused and the frame stays open.
  const qint64 primeiro = db().escalar("SELECT MIN(ID_C_PAGAR_RECEBER) FROM C_PAGAR_RECEBER").toLongLong();
  clicarLinha(titulos, primeiro);
  duploClique(titulos);
  ASSERT_TRUE(tela->titulos().quadroAberto());
  EXPECT_EQ(caixa("txt_ValorParcela")->text(), "8,33");
  caixa("txt_Vencimento")->setText("31/02/2024");
  prompts.limpar();
  pressionar(tela, "cmd_AlteracaoTitulo");
  EXPECT_EQ(prompts.textos().size(), 1);
  EXPECT_TRUE(tela->titulos().quadroAberto());
  caixa("txt_Vencimento")->setText("20/02/2024");
  caixa("txt_ValorParcela")->setText("40,00");
  pressionar(tela, "cmd_AlteracaoTitulo");
  EXPECT_FALSE(tela->titulos().quadroAberto());
  const auto t = *db().primeira("SELECT * FROM C_PAGAR_RECEBER WHERE ID_C_PAGAR_RECEBER = ?", {primeiro});
  EXPECT_DOUBLE_EQ(t.numero("Valor"), 40);
  EXPECT_DOUBLE_EQ(t.numero("Valor_Final"), 40);
  EXPECT_DOUBLE_EQ(t.numero("Valor_Saldo"), 40);
  EXPECT_EQ(t.data("Data_Vencimento"), QDate(2024, 2, 20));
  EXPECT_EQ(teste::TelaComBanco::linhasDe(titulos), 3);

  // An invoice of a cent in three: told, and the titles there stay.
  db().executar("UPDATE NOTA_FISCAL_ENTRADA SET TT_VALOR_FATURA = 0.01");
  prompts.limpar();
  pressionar(tela, "cmd_gerar_financeiro");
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].titulo, "Contas a Pagar");
  EXPECT_EQ(teste::TelaComBanco::linhasDe(titulos), 3);

  // Deleted at another workstation while shown here: refused, and the
  // payables its deletion cancelled stay cancelled.
  const qint64 nota = db().escalar("SELECT MAX(ID_NOTA_FISCAL_ENTRADA) FROM NOTA_FISCAL_ENTRADA").toLongLong();
  MDL_RECEBIMENTO::EXCLUIR_NOTA(*bancoTeste().outraConexao(), nota, MDL_GLOBAIS::CARIMBO());
  prompts.limpar();
  achar<QAbstractButton>(tela.get(), "cmd_gerar_financeiro")->click();
  EXPECT_EQ(prompts.textos(), QStringList{"Esta Nota Fiscal de Entrada foi excluída: os seus Títulos não podem ser "
                                          "gerados. Nada foi gravado."});
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM C_PAGAR_RECEBER WHERE CANCELADA = 1 AND EXCLUIDO = 1").toInt(), 3);
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM C_PAGAR_RECEBER").toInt(), 3);
}

// Items changed after the payables were generated: told after the save,
// and the payables are left as they were until generated again.
TEST_P(FormRecebimento, ItemMudadoDepoisDosTitulosAvisaSemGerarDeNovo) {
  const qint64 forma = db().inserir("FORMA_PGTO", "ID_FORMA_PGTO", {{"Descricao", "A vista"}, {"Parcelas", 1}});
  ord::montarPartesAdiadas(*tela);  // the boxes the rows added go into
  MDL_LOAD::LOAD_COMBO_FORMA_PGTO(*combo("cbo_FormaPagamento"));
  novaNota("70", fornecedor);
  escolherChave(combo("cbo_FormaPagamento"), forma);
  pressionar(tela, "cmd_SalvarNFRecebimento");
  item("4", true);
  prompts.limpar();
  aba("tab_Totais");
  pressionar(tela, "cmd_gerar_financeiro");
  ASSERT_EQ(prompts.textos(), QStringList{"Titulos Gerados com Exito"});
  const auto titulos = [&] {
    return db().escalar("SELECT SUM(Valor) FROM C_PAGAR_RECEBER WHERE EXCLUIDO = 0").toDouble();
  };
  const QString aviso = MDL_RECEBIMENTO::MSG_TITULOS_DESATUALIZADOS;

  // A second item: saved, then told; the payable keeps 10,00.
  prompts.limpar();
  item("2", true);
  EXPECT_EQ(prompts.textos(), QStringList{aviso.arg("10,00", "15,00")});
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ATENÇÃO");
  EXPECT_DOUBLE_EQ(titulos(), 10);
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM NOTA_FISCAL_ENTRADA_ITENS").toInt(), 2);
  // Deleted again: the total is back to the payables' sum, nothing to tell.
  pressionar(tela, "cmd_fechar_item");
  selecionar(listaItens(), db().escalar("SELECT MAX(ID_NOTA_FISCAL_ENTRADA_ITEM) FROM NOTA_FISCAL_ENTRADA_ITENS")
                        .toLongLong());
  prompts.limpar();
  prompts.responder(Resposta::Sim);
  pressionar(tela, "cmd_excluir_item");
  EXPECT_EQ(prompts.textos().size(), 1) << prompts.textos().join("|").toStdString();
  // The first deleted: told, and generated again the payables follow.
  selecionar(listaItens(), ids(listaItens()).value(0));
  prompts.limpar();
  prompts.responder(Resposta::Sim);
  pressionar(tela, "cmd_excluir_item");
  ASSERT_EQ(prompts.textos().size(), 2);
  EXPECT_EQ(prompts.textos()[1], aviso.arg("10,00", "0,00"));
  EXPECT_DOUBLE_EQ(titulos(), 10);
}

TEST_P(FormRecebimento, PedidoDeCompraImportadoTodoOuLinhaALinha) {
  const qint64 pedido = db().inserir("COMPRAS_PEDIDO", "ID_PEDIDO_COMPRA", {{"ID_EMPRESA", 7}, {"ID_ENTIDADE", fornecedor}});
  std::vector<qint64> linhas;
  for (double qtd : {4.0, 2.0, 1.0}) {
    linhas.push_back(db().inserir("COMPRAS_PEDIDO_ITENS", "ID_PEDIDO_COMPRA_ITEM",
                                  {{"ID_PEDIDO_COMPRA", pedido}, {"ID_EMPRESA", 7}, {"ID_ITEM", produto},
                                   {"Quantidade", qtd}, {"Valor_Unitario", 2.5}, {"SubTotal", qtd * 2.5}}));
  }
  const auto recebidos = [&] {
    QString r;
    for (qint64 l : linhas) {
      r += db().escalar("SELECT Recebido FROM COMPRAS_PEDIDO_ITENS WHERE ID_PEDIDO_COMPRA_ITEM = ?", {l}).toString();
    }
    return r;
  };
  const auto itensNaNota = [&] { return db().escalar("SELECT COUNT(*) FROM NOTA_FISCAL_ENTRADA_ITENS").toInt(); };
  tela->abaItens().CARREGA_COMBO_PEDIDOS();
  QComboBox* cbo = combo("cbo_PedidoCompra");

  // No order picked: nothing. No invoice saved: told to save the header.
  pressionar(tela, "cmd_NovoRegistro");
  pressionar(tela, "cmd_ConfirmaPedidoCompra");
  EXPECT_TRUE(prompts.exibidos().empty());
  escolherChave(cbo, pedido);
  EXPECT_EQ(tela->pedidoCompra(), pedido);
  pressionar(tela, "cmd_ConfirmaPedidoCompra");
  EXPECT_EQ(prompts.textos(), QStringList{"Nota Fiscal de entrada Não Encontrada, Salve o Cabeçalho."});

  novaNota("40", fornecedor);
  pressionar(tela, "cmd_SalvarNFRecebimento");
  escolherChave(cbo, pedido);
  // Cancel: the box empties, the order is let go, nothing written.
  prompts.limpar();
  prompts.responder(Resposta::Cancelar);
  pressionar(tela, "cmd_ConfirmaPedidoCompra");
  EXPECT_EQ(prompts.exibidos()[0].titulo, "IMPORTANDO");
  EXPECT_TRUE(cbo->currentText().isEmpty());
  EXPECT_EQ(tela->pedidoCompra(), 0);
  EXPECT_EQ(itensNaNota(), 0);

  // No, then Yes, No, Yes: the first and the last line.
  escolherChave(cbo, pedido);
  prompts.limpar();
  for (Resposta r : {Resposta::Nao, Resposta::Sim, Resposta::Nao, Resposta::Sim}) prompts.responder(r);
  pressionar(tela, "cmd_ConfirmaPedidoCompra");
  ASSERT_EQ(prompts.exibidos().size(), 4u);
  EXPECT_EQ(prompts.exibidos()[1].texto,
            QStringLiteral("Confirma Recebimento do Item: (%1) - CHAPA 2MM\r\nValor: R$ 10,00").arg(produto));
  EXPECT_EQ(recebidos(), "101");
  EXPECT_EQ(itensNaNota(), 2);
  EXPECT_EQ(teste::TelaComBanco::linhasDe(listaItens()), 2);
  EXPECT_EQ(caixa("txt_tt_produtos")->text(), "12,50");
  // Into the default warehouse, shown in the list: the stock entered.
  EXPECT_DOUBLE_EQ(saldo(), 10);
  EXPECT_EQ(coluna(listaItens(), colunaDeposito()), (QStringList{"Central", "Central"}));

  // The order stays chosen: Yes takes the line left; then it is no longer offered.
  EXPECT_EQ(tela->pedidoCompra(), pedido);
  prompts.limpar();
  prompts.responder(Resposta::Sim);
  pressionar(tela, "cmd_ConfirmaPedidoCompra");
  EXPECT_EQ(recebidos(), "111");
  EXPECT_EQ(itensNaNota(), 3);
  EXPECT_EQ(cbo->findData(pedido), -1);
  // Everything received: Yes writes nothing and says nothing more.
  prompts.limpar();
  prompts.responder(Resposta::Sim);
  pressionar(tela, "cmd_ConfirmaPedidoCompra");
  EXPECT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(itensNaNota(), 3);
}

// The clerk confirms a line another workstation takes while the question
// waits: nothing is imported, and the clerk is told why.
TEST_P(FormRecebimento, LinhaTomadaEmOutraEstacaoEAvisada) {
  const qint64 pedido =
      db().inserir("COMPRAS_PEDIDO", "ID_PEDIDO_COMPRA", {{"ID_EMPRESA", 7}, {"ID_ENTIDADE", fornecedor}});
  const qint64 linha = db().inserir("COMPRAS_PEDIDO_ITENS", "ID_PEDIDO_COMPRA_ITEM",
                                    {{"ID_PEDIDO_COMPRA", pedido}, {"ID_EMPRESA", 7}, {"ID_ITEM", produto},
                                     {"Quantidade", 4}, {"Valor_Unitario", 2.5}, {"SubTotal", 10}});
  const qint64 outraNota = db().inserir("NOTA_FISCAL_ENTRADA", "ID_NOTA_FISCAL_ENTRADA",
                                       {{"ID_EMPRESA", 7}, {"ID_ENTIDADE", fornecedor}, {"NUMERO_NFe", 81}});
  novaNota("80", fornecedor);
  pressionar(tela, "cmd_SalvarNFRecebimento");
  const qint64 nota = tela->notaAtual();
  tela->abaItens().CARREGA_COMBO_PEDIDOS();
  escolherChave(combo("cbo_PedidoCompra"), pedido);
  prompts.limpar();
  prompts.responder(Resposta::Nao);  // line by line
  prompts.responder(Resposta::Sim);  // this line, while the other receipt imports it
  prompts.enquantoPergunta([&] {
    prompts.enquantoPergunta([&] {
      MDL_RECEBIMENTO::IMPORTAR_LINHAS_PEDIDO(db(), outraNota, {linha}, 0, MDL_GLOBAIS::CARIMBO());
    });
  });
  pressionar(tela, "cmd_ConfirmaPedidoCompra");
  ASSERT_EQ(prompts.exibidos().size(), 3u) << prompts.textos().join("|").toStdString();
  EXPECT_EQ(prompts.exibidos()[2].texto, MDL_RECEBIMENTO::MSG_LINHAS_TOMADAS.arg(1));
  EXPECT_EQ(prompts.exibidos()[2].titulo, "IMPORTANDO");
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM NOTA_FISCAL_ENTRADA_ITENS WHERE ID_NOTA_FISCAL_ENTRADA = ?", {nota})
                .toInt(),
            0);
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM NOTA_FISCAL_ENTRADA_ITENS WHERE ID_NOTA_FISCAL_ENTRADA = ?",
                         {outraNota})
                .toInt(),
            1);
}

ORDANIX_NOS_DOIS_MOTORES(FormRecebimento);

}  // namespace

}  // namespace test_form_recebimento
