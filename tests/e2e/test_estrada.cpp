// The road of one sale, as one user walks it through the screens, on both
// engines: login, a sales order made from an approved quote, the invoice from it, its NF-e file and
// titles, the authorised XML, the settlements, the EFD's Bloco C, a second
// invoice cancelled, a voucher, and another company's invoice kept apart.
// After every step the database is checked against what the step did and
// against the audit of what must always hold.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeView>

#include "finance/form_emissaoboleto.h"
#include "finance/form_financeiro.h"
#include "finance/form_financeiro_fluxo.h"
#include "fiscal_files/telas_fiscal_files.h"
#include "foundation/form_login.h"
#include "lookups/pesquisa.h"
#include "platform/cp1252.h"
#include "platform/formato.h"
#include "platform/telas.h"
#include "production/form_maquinasequipamentos.h"
#include "production/form_of.h"
#include "production/form_pcp.h"
#include "production/form_rastreio_manutencao.h"
#include "production/form_trackerid.h"
#include "purchasing/form_cotacao.h"
#include "purchasing/form_estoque.h"
#include "purchasing/form_estoquemovimentacaodepositos.h"
#include "purchasing/form_pedidocompras.h"
#include "purchasing/form_recebimentomaterial.h"
#include "purchasing/form_requisicao.h"
#include "purchasing/mdl_compras.h"
#include "purchasing/mdl_pedidos_compra.h"
#include "purchasing/mdl_recebimento.h"
#include "relatorio/mdl_relatorios.h"
#include "sales/form_orcamento.h"
#include "sales/form_orcamento_partes.h"
#include "sales/mdl_orcamento_operacoes.h"
#include "shell/mdi.h"
#include "e2e/apoio_estrada.h"
#include "support/combo_digitada.h"

namespace {

using ord::Resposta;
namespace G = MDL_GLOBAIS;

const QString kChave = QStringLiteral("35240360701190000104550010000000011000000016");

QByteArray xmlAutorizado(const QString& numero) {
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
             "versao=\"4.00\"><NFe><infNFe Id=\"NFe%1\"><ide><cUF>35</cUF><nNF>%2</nNF></ide></infNFe></NFe>"
             "<protNFe><infProt><chNFe>%1</chNFe><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
             "<nProt>135240000000001</nProt></infProt></protNFe></nfeProc>")
      .arg(kChave, numero)
      .toUtf8();
}

QStringList linhasDoArquivo(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return ord::cp1252::decodificar(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

QStringList comInicio(const QStringList& linhas, const QString& inicio) {
  QStringList r;
  for (const QString& l : linhas) {
    if (l.startsWith(inicio)) r << l;
  }
  return r;
}

class Estrada : public teste::ComMundo {
 protected:
  void TearDown() override {
    login.reset();
    ord::Telas::definirJanelaPrincipal(nullptr);
    ord::Telas::esquecerRegistros();
    ComMundo::TearDown();
  }
  ord::Linha nota(qint64 id) {
    return *db().primeira("SELECT * FROM NOTA_FISCAL_SAIDA WHERE ID_NOTA_FISCAL_SAIDA = ?", {id});
  }
  double entregue(qint64 linha) {
    return db().escalar("SELECT Quantidade_Entregue FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA_ITEM = ?", {linha})
        .toDouble();
  }
  qint64 movimentos() { return db().escalar("SELECT COUNT(*) FROM ESTOQUE_MOVIMENTOS").toLongLong(); }
  static QString txt_de(QWidget* tela, const char* nome) { return achar(tela, nome)->text(); }
  // The purchase branch types supplier 1's invoice 4711 of 1 March on the
  // goods-receipt screen and confirms it; answers its key (0: not saved).
  qint64 cabecalhoRecebido(Form_RecebimentoMaterial& tela, const char* frete) {
    tela.show();
    // The list opens on last month by the workstation's clock; the road's invoices are of March 2024.
    achar(&tela, "txt_Data_Inicio")->setText(QStringLiteral("01/02/2024"));
    tela.cmd_NovoRegistro_Click();
    EXPECT_TRUE(doDialogo("Form_RecebimentoMaterial", mundo.fornecedor1));
    achar(&tela, "txt_NNF")->setText(QStringLiteral("4711"));
    achar(&tela, "txt_Serie")->setText(QStringLiteral("1"));
    achar(&tela, "txt_DataEmissao")->setText(QStringLiteral("01/03/2024"));
    achar(&tela, "txt_Chave_NFe")->setText(kChave);
    achar(&tela, "txt_ValorFrete")->setText(QString::fromLatin1(frete));
    prompts.limpar();
    tela.cmd_SalvarNFRecebimento_Click();
    EXPECT_EQ(prompts.textos(), QStringList{QStringLiteral("Salvo com Sucesso")});
    return tela.notaAtual();
  }
  // One item of the invoice shown, into warehouse 1, through the item frame.
  void itemRecebido(Form_RecebimentoMaterial& tela, qint64 produto, const char* qtd, const char* preco,
                    const char* ipi, const char* icms, const char* desconto) {
    if (!tela.itens().quadroAberto()) tela.cmd_AdicionarItemManual_Click();
    ASSERT_TRUE(ord::Pesquisa::entregar(ord::Pesquisa::Dialogo::Item, QStringLiteral("Form_RecebimentoMaterial"),
                                        produto));
    escolherChave(achar<QComboBox>(&tela, "cbo_deposito_prod"), mundo.deposito1);
    achar(&tela, "txt_Quantidade")->setText(QString::fromLatin1(qtd));
    achar(&tela, "txt_ValorUnitario")->setText(QString::fromLatin1(preco));
    achar(&tela, "txt_IPI")->setText(QString::fromLatin1(ipi));
    achar(&tela, "txt_ICMS")->setText(QString::fromLatin1(icms));
    achar(&tela, "txt_Desconto")->setText(QString::fromLatin1(desconto));
    prompts.limpar();
    tela.cmd_SalvarItem_Click();
    EXPECT_TRUE(prompts.exibidos().empty()) << mostrados().toStdString();
  }
  std::unique_ptr<Form_LOGIN> login;
};

TEST_P(Estrada, UmaVendaDoPedidoAoBlocoC) {
  const teste::Mundo& m = mundo;
  auditar("mundo");
  // The decoy: company 2 sells the same customer first, under number 1 + 40.
  entrar(m.empresa2, m.entidadeEmpresa2);
  const qint64 pedidoIsca = pedidoNaTela(m.cliente, {{"PC-02", "1", "50,00"}});
  abrirNotas();
  const qint64 isca = cabecalhoNaTela(m.cliente, true, QStringLiteral("41"));
  ASSERT_GT(isca, 0) << mostrados().toStdString();
  ASSERT_TRUE(itemDoPedidoNaTela(pedidoIsca, 1, m.cfop6102, m.deposito2, "1")) << mostrados().toStdString();
  botao("cmd_Gerar_Contas")->click();
  ASSERT_EQ(titulosDaNota(isca).size(), 3u) << mostrados().toStdString();
  nf.reset();
  auditar("nota da outra empresa");
  const qint64 movimentosIsca = movimentos();

  // 1. Login through the login screen; a sales order of two lines.
  ord::Telas::definirJanelaPrincipal([] { return new MDI; });
  G::LIMPA_ESTADO();
  G::CAMINHO_SISTEMA = ambiente->programa();  // the installation stays where it is
  login = std::make_unique<Form_LOGIN>();
  login->Form_Activate();
  escolher(achar<QComboBox>(login.get(), "cbo_Empresa"), QStringLiteral("Ordanix Indústria Ltda"));
  escolher(achar<QComboBox>(login.get(), "txt_Usuario"), QStringLiteral("ana / Ana Souza"));
  achar(login.get(), "txt_senha")->setText(m.senhaAna);
  prompts.limpar();
  login->cmd_Entrar_Click();
  ASSERT_NE(login->mdi(), nullptr) << mostrados().toStdString();
  EXPECT_EQ(G::ID_EMPRESA_LOGADA, m.empresa);
  EXPECT_EQ(G::ID_USUARIO_LOGADO, m.ana);
  EXPECT_EQ(G::USUARIO_LOGADO, "ana");
  G::DATA_SISTEMA = QDate(2024, 3, 5);

  // The order is made from a quote made on the quote screen: the client from
  // the search, the first item from a price list with its structure copied
  // (its list price typed back), the second by its code; all approved and
  // converted with the base date asked.
  const qint64 listaBalcao =
      db().inserir("LISTA_PRECO", "ID_LISTA_PRECO", {{"ID_EMPRESA", m.empresa}, {"Nome_Lista", "Balcão"}});
  db().inserir("LISTA_PRECO_ITENS", "ID_LISTA_PRECO_ITEM",
               {{"ID_LISTA_PRECO", listaBalcao}, {"ID_EMPRESA", m.empresa}, {"ID_ITEM", m.produto1},
                {"Valor_Unitario", 12.5}});
  auto orc = std::make_unique<Form_Orcamento>();
  orc->definirRelogio([] { return QDate(2024, 3, 5); });
  orc->Form_Load();
  orc->cabecalho().cmd_NovoRegistro_Click();
  ASSERT_TRUE(ord::Pesquisa::entregar(ord::Pesquisa::Dialogo::Entidade, "Form_Orcamento", m.cliente));
  prompts.limpar();
  orc->cabecalho().cmd_SalvarOrcamento_Click();
  ASSERT_EQ(prompts.textos(), QStringList{"Salvo com Sucesso."});
  const qint64 idOrcamento = orc->cabecalho().orcamentoAberto();
  orc->itens().cmd_AdicionarItem_Click();
  orc->listasPreco().cmd_abrir_lista_precos_Click();
  escolher(achar<QComboBox>(orc.get(), "cbo_Nome_lista"), QStringLiteral("Balcão"));
  auto* precosLista = achar<QTreeView>(orc.get(), "lstv_Produtos_Lista_Preco");
  selecionar(precosLista, ids(precosLista).value(0));
  orc->listasPreco().lstv_Produtos_Lista_Preco_DblClick();
  achar(orc.get(), "txt_Quantidade")->setText("10");
  achar(orc.get(), "txt_prazo_entrega_item")->setText("10");
  prompts.limpar();
  prompts.responder(ord::Resposta::Ok);
  prompts.responder(ord::Resposta::Sim);
  orc->itens().cmd_SalvarItemCotacao_Click();
  ASSERT_EQ(prompts.textos(),
            (QStringList{"Salvo com Sucesso", "Deseja trazer a estrutura do Item : Parafuso sextavado M6 ?"}));
  const qint64 itemOrcamento1 = orc->itens().itemAberto();
  EXPECT_EQ(txt_de(orc.get(), "txt_vl_Unitario_Original"), "7,50");
  achar(orc.get(), "txt_vl_Unitario_Original")->setText("12,50");
  orc->itens().cmd_SalvarItemCotacao_Click();
  orc->itens().cmd_AdicionarItem_Click();
  teste::digitar(achar<QComboBox>(orc.get(), "cbo_Produtos_Codigo"), QStringLiteral("PC-02"));
  escolher(achar<QComboBox>(orc.get(), "cbo_Produtos_Codigo"), QStringLiteral("PC-02"));
  achar(orc.get(), "txt_Quantidade")->setText("8");
  orc->itens().cmd_SalvarItemCotacao_Click();
  orc->itens().cmd_fecharItem_Click();
  orc->cabecalho().cmd_fechar_registro_Click();
  selecionar(achar<QTreeView>(orc.get(), "lstv_Orcamentos"), idOrcamento);
  orc->cabecalho().lstv_Orcamentos_Click();
  prompts.limpar();
  prompts.responder(ord::Resposta::Sim);
  orc->acoes().cmd_Status_Aprovado_Todos_Itens_Click();
  prompts.responderTexto(QStringLiteral("05/03/2024"));
  orc->acoes().cmd_Exportar_PedVenda_Click();
  EXPECT_EQ(prompts.textos(), (QStringList{"Deseja Aprovar Todos os Itens do Orçamento?",
                                           "Adicione uma Data Base para ser calculado o prazo de entrega."}));
  orc.reset();
  const auto orcamento = db().primeira("SELECT * FROM ORCAMENTO WHERE ID_ORCAMENTO = ?", {idOrcamento});
  const qint64 pedido = orcamento->inteiro("N_Pedido_Venda");
  ASSERT_GT(pedido, 0) << mostrados().toStdString();
  EXPECT_EQ(orcamento->texto("Status"), "Pedido Gerado");
  EXPECT_DOUBLE_EQ(orcamento->numero("Valor_Total"), 155);
  EXPECT_DOUBLE_EQ(db().primeira("SELECT * FROM ORCAMENTO_ITENS WHERE ID_ORCAMENTO_ITEM = ?", {itemOrcamento1})
                       ->numero("VALOR_TT_ESTRUTURA"),
                   7.5);
  const auto linhasPedido = linhas("SELECT * FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA = ? ORDER BY NUM_ITEM",
                                   {pedido});
  ASSERT_EQ(linhasPedido.size(), 2u) << mostrados().toStdString();
  EXPECT_EQ(linhasPedido[0].data("Prazo_Entrega"), QDate(2024, 3, 19)) << "10 working days from Tuesday 05/03";
  EXPECT_EQ(linhasPedido[1].data("Prazo_Entrega"), QDate(2024, 3, 5));
  EXPECT_EQ(linhasPedido[0].inteiro("ID_ITEM"), m.produto1);
  EXPECT_EQ(linhasPedido[1].inteiro("NUM_ITEM"), 2);
  EXPECT_DOUBLE_EQ(linhasPedido[1].numero("Valor_SubTotal"), 30);
  EXPECT_EQ(db().primeira("SELECT * FROM PEDIDO_VENDA WHERE ID_PEDIDO_VENDA = ?", {pedido})->inteiro("ID_EMPRESA"),
            m.empresa);
  const qint64 linha1 = linhasPedido[0].inteiro("ID_PEDIDO_VENDA_ITEM");
  const qint64 linha2 = linhasPedido[1].inteiro("ID_PEDIDO_VENDA_ITEM");
  auditar("1. pedido");

  // 2. A new invoice, numbered the company's highest + 1, both lines with a warehouse.
  abrirNotas();
  botao("cmd_NovoRegistro")->click();
  EXPECT_EQ(txt("txt_NFe"), "1") << "company 2's number 1 + 40 is not company 1's";
  prompts.limpar();
  const qint64 nota1 = cabecalhoNaTela(m.cliente, true);
  ASSERT_GT(nota1, 0) << mostrados().toStdString();
  EXPECT_EQ(nota(nota1).inteiro("NUMERO_NFe"), 1);
  EXPECT_EQ(nota(nota1).inteiro("ID_ENTIDADE_CLIENTE"), m.cliente);
  EXPECT_EQ(nota(nota1).inteiro("ID_FORMA_PGTO"), m.prazo) << "the customer's payment term comes with it";
  const qint64 antes = movimentos();
  ASSERT_TRUE(itemDoPedidoNaTela(pedido, 1, m.cfop6102, m.deposito1, "6")) << mostrados().toStdString();
  ASSERT_TRUE(itemDoPedidoNaTela(pedido, 2, m.cfop6102, m.deposito1, "5")) << mostrados().toStdString();
  EXPECT_DOUBLE_EQ(saldo(m.deposito1, m.produto1), 94);
  EXPECT_DOUBLE_EQ(saldo(m.deposito1, m.produto2), 95);
  EXPECT_EQ(movimentos(), antes + 2) << "one movement each";
  EXPECT_DOUBLE_EQ(entregue(linha1), 6);
  EXPECT_DOUBLE_EQ(entregue(linha2), 5);
  const ord::Linha n1 = nota(nota1);
  EXPECT_DOUBLE_EQ(n1.numero("TT_VALOR_PRODUTOS"), 93.75);
  EXPECT_GE(n1.numero("TT_VALOR_NOTA"), 93.75);
  EXPECT_DOUBLE_EQ(n1.numero("TT_VALOR_FATURA"), n1.numero("TT_VALOR_NOTA"));
  auditar("2. nota");

  // 3. The NF-e button: the titles first, then the file; the previous layout on request.
  const QString txtNfe = ambiente->emPrograma(QStringLiteral("NFe/nota1.txt"));
  prompts.limpar();
  prompts.responderTexto(txtNfe);
  botao("cmd_GerarNFe")->click();
  EXPECT_TRUE(prompts.textos().contains("TXT GERADO COM EXITO")) << mostrados().toStdString();
  auto titulos = titulosDaNota(nota1);
  ASSERT_EQ(titulos.size(), 3u);
  double somaTitulos = 0;
  for (const auto& t : titulos) somaTitulos += t.numero("Valor");
  EXPECT_NEAR(somaTitulos, n1.numero("TT_VALOR_FATURA"), 0.001);
  const QStringList txt = linhasDoArquivo(txtNfe);
  ASSERT_FALSE(txt.isEmpty());
  EXPECT_EQ(comInicio(txt, "E02|"), QStringList{QStringLiteral("E02|") + m.cnpjCliente + QStringLiteral("|")});
  EXPECT_EQ(comInicio(txt, "I|").size(), 2);
  EXPECT_EQ(comInicio(txt, "Y07|").size(), 3) << "one payment line per title";
  const QString w02 = comInicio(txt, "W02|").value(0);
  EXPECT_TRUE(w02.contains("|93.75|")) << w02.toStdString();
  EXPECT_TRUE(comInicio(txt, "B|").value(0).contains("|1|")) << "the number";
  EXPECT_EQ(QDir(ambiente->areaTrabalho()).entryList(QDir::Files), QStringList{"NFe_1_.txt"});

  w<QCheckBox>("chk_Print_NFe_Anterior")->setChecked(true);
  const QString txtAnterior = ambiente->emPrograma(QStringLiteral("NFe/nota1_anterior.txt"));
  prompts.limpar();
  prompts.responder(Resposta::Nao);  // the titles stay as they are
  prompts.responderTexto(txtAnterior);
  botao("cmd_GerarNFe")->click();
  EXPECT_TRUE(prompts.textos().contains("TXT NF-e 4.00 GERADO COM EXITO")) << mostrados().toStdString();
  const QStringList anterior = linhasDoArquivo(txtAnterior);
  EXPECT_NE(anterior, txt);
  EXPECT_EQ(comInicio(anterior, "Y07|").size(), 3);
  EXPECT_EQ(titulosDaNota(nota1)[0].inteiro("ID_C_PAGAR_RECEBER"), titulos[0].inteiro("ID_C_PAGAR_RECEBER"));
  w<QCheckBox>("chk_Print_NFe_Anterior")->setChecked(false);
  auditar("3. NF-e");

  // 4. The authorised XML of this invoice is kept byte for byte; one of another number is refused.
  const QByteArray xml = xmlAutorizado(QStringLiteral("1"));
  const QString caminhoXml = ambiente->emPrograma(QStringLiteral("autorizada.xml"));
  {
    QFile f(caminhoXml);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xml);
  }
  prompts.limpar();
  prompts.responderTexto(caminhoXml);
  botao("cmd_Add_XML")->click();
  EXPECT_EQ(nota(nota1).texto("ChaveXML"), kChave) << mostrados().toStdString();
  EXPECT_EQ(nota(nota1).valor("Doc_XML").toByteArray(), xml);
  const QString outraXml = ambiente->emPrograma(QStringLiteral("outra.xml"));
  {
    QFile f(outraXml);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xmlAutorizado(QStringLiteral("2")));
  }
  prompts.limpar();
  prompts.responderTexto(outraXml);
  botao("cmd_Add_XML")->click();
  EXPECT_TRUE(prompts.textos().contains("O Numero da Nota no XML :2 difere do Numero da Nota Fiscal : 1"))
      << mostrados().toStdString();
  EXPECT_EQ(nota(nota1).valor("Doc_XML").toByteArray(), xml);
  auditar("4. XML");

  // 5. Finance: title 1 settled in part through the frame, title 2 by "BAIXAR".
  titulos = titulosDaNota(nota1);
  const qint64 t1 = titulos[0].inteiro("ID_C_PAGAR_RECEBER");
  const qint64 t2 = titulos[1].inteiro("ID_C_PAGAR_RECEBER");
  abrirFinanceiro();
  ASSERT_TRUE(ids(listaFinanceiro()).contains(t1));
  prompts.limpar();
  baixarParte(t1, QStringLiteral("10,00"));
  EXPECT_EQ(prompts.textos(), QStringList()) << mostrados().toStdString();
  baixarTudo(t2);
  const auto pago = [&](qint64 t) {
    return db().primeira("SELECT * FROM C_PAGAR_RECEBER WHERE ID_C_PAGAR_RECEBER = ?", {t});
  };
  EXPECT_DOUBLE_EQ(pago(t1)->numero("Valor_Pago"), 10);
  EXPECT_DOUBLE_EQ(pago(t2)->numero("Valor_Saldo"), 0);
  EXPECT_DOUBLE_EQ(pago(t2)->numero("Valor_Pago"), titulos[1].numero("Valor_Final"));
  auditar("5. baixas");

  // 6. "Exportar Bloco C100" from the menu: the customer once, the invoice, its items in order.
  ord::registrarTelasFiscalFiles();
  const QString efd = ambiente->emPrograma(QStringLiteral("EFD/bloco_c.txt"));
  prompts.limpar();
  prompts.responderTexto(QStringLiteral("01/03/2024"));
  prompts.responderTexto(QStringLiteral("31/03/2024"));
  prompts.responderTexto(efd);
  ord::Telas::executarAcao(QStringLiteral("MDI.Mnu_Integracoes_Contimatic_BC_Click"));
  EXPECT_EQ(prompts.textos().value(prompts.textos().size() - 1), "TXT BLOCO C (C100) GERADO COM EXITO")
      << mostrados().toStdString();
  const QStringList bloco = linhasDoArquivo(efd);
  const QStringList participantes = comInicio(bloco, "|0150|");
  ASSERT_EQ(participantes.size(), 1) << participantes.join('\n').toStdString();
  EXPECT_TRUE(participantes[0].startsWith(QStringLiteral("|0150|") + m.cnpjCliente));
  const QStringList c100 = comInicio(bloco, "|C100|");
  ASSERT_EQ(c100.size(), 1) << "company 2's invoice is not company 1's";
  EXPECT_TRUE(c100[0].contains(QStringLiteral("|") + m.cnpjCliente + QStringLiteral("|55|00|001|1|")))
      << c100[0].toStdString();
  EXPECT_TRUE(c100[0].contains(QStringLiteral("|") + ord::formatarDecimais(n1.numero("TT_VALOR_NOTA"), 2, QLatin1Char(',')) +
                                QStringLiteral("|")))
      << c100[0].toStdString();
  const QStringList c170 = comInicio(bloco, "|C170|");
  ASSERT_EQ(c170.size(), 2);
  EXPECT_TRUE(c170[0].startsWith(QStringLiteral("|C170|1|%1|").arg(m.produto1))) << c170[0].toStdString();
  EXPECT_TRUE(c170[1].startsWith(QStringLiteral("|C170|2|%1|").arg(m.produto2))) << c170[1].toStdString();
  auditar("6. Bloco C");

  // 7. A second invoice of what is left, cancelled: stock, order and titles given back.
  abrirNotas();
  const qint64 nota2 = cabecalhoNaTela(m.cliente, true);
  ASSERT_GT(nota2, nota1) << mostrados().toStdString();
  EXPECT_EQ(nota(nota2).inteiro("NUMERO_NFe"), 2);
  ASSERT_TRUE(itemDoPedidoNaTela(pedido, 1, m.cfop6102, m.deposito2, "4")) << mostrados().toStdString();
  ASSERT_TRUE(itemDoPedidoNaTela(pedido, 2, m.cfop6102, m.deposito2, "3")) << mostrados().toStdString();
  EXPECT_DOUBLE_EQ(entregue(linha1), 10);
  EXPECT_DOUBLE_EQ(entregue(linha2), 8);
  EXPECT_DOUBLE_EQ(saldo(m.deposito2, m.produto1), 96);
  botao("cmd_Gerar_Contas")->click();
  EXPECT_EQ(titulosDaNota(nota2).size(), 3u);
  auditar("7. segunda nota");
  botao("cmd_HabilitarCancelamento")->click();
  escrever("txt_Motivo_Cancelamento", QStringLiteral("Erro de digitacao no pedido"));
  prompts.limpar();
  prompts.responder(Resposta::Sim);
  botao("Cmd_CancelarNFe")->click();
  EXPECT_TRUE(prompts.textos().contains("Salvo com Sucesso!")) << mostrados().toStdString();
  EXPECT_TRUE(nota(nota2).logico("CANCELADA"));
  EXPECT_DOUBLE_EQ(saldo(m.deposito2, m.produto1), 100);
  EXPECT_DOUBLE_EQ(saldo(m.deposito2, m.produto2), 100 - 1);  // the decoy's piece stays out
  EXPECT_DOUBLE_EQ(entregue(linha1), 6);
  EXPECT_DOUBLE_EQ(entregue(linha2), 5);
  EXPECT_TRUE(titulosDaNota(nota2).empty());
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM C_PAGAR_RECEBER WHERE ID_NOTA_FISCAL_SAIDA = ? AND CANCELADA = 1",
                         {nota2})
                .toInt(),
            3);
  auditar("7. cancelamento");

  // Regenerating the first invoice's titles is refused: they have settlements.
  nf->REPOSICIONA_NOTA(nota1);
  prompts.limpar();
  prompts.responder(Resposta::Sim);
  botao("cmd_Gerar_Contas")->click();
  EXPECT_EQ(prompts.textos(), (QStringList{"Deseja recriar os Títulos?",
                                           "Há Títulos com Baixa neste documento. Os Títulos não foram recriados."}));
  EXPECT_EQ(titulosDaNota(nota1).size(), 3u);
  EXPECT_EQ(titulosDaNota(nota1)[0].inteiro("ID_C_PAGAR_RECEBER"), t1);
  auditar("7. títulos recusados");

  // 8. A voucher for the final consumer with its titles; one of them settled.
  prompts.limpar();
  const qint64 vale = valeNaTela();
  ASSERT_GT(vale, 0) << mostrados().toStdString();
  EXPECT_DOUBLE_EQ(db().escalar("SELECT Valor_Total_Vale FROM VALES WHERE ID_VALE = ?", {vale}).toDouble(), 30);
  vales->cmd_FECHAR_Click();
  vales->CARREGA_LISTVIEW_VALES();
  selecionar(achar<QTreeView>(vales.get(), "lstV_Vales"), vale);
  prompts.limpar();
  prompts.responder(Resposta::Sim);
  vales->cmd_BAIXAR_Click();
  EXPECT_TRUE(prompts.textos().contains("Titulos Gerados com Exito")) << mostrados().toStdString();
  const auto titulosVale =
      linhas("SELECT * FROM C_PAGAR_RECEBER WHERE ID_VALE = ? AND EXCLUIDO = 0 ORDER BY ID_C_PAGAR_RECEBER", {vale});
  ASSERT_EQ(titulosVale.size(), 3u);
  EXPECT_EQ(titulosVale[0].inteiro("ID_ENTIDADE"), m.consumidor);
  EXPECT_NEAR(titulosVale[0].numero("Valor") + titulosVale[1].numero("Valor") + titulosVale[2].numero("Valor"), 30,
              0.001);
  abrirFinanceiro();
  prompts.limpar();
  baixarTudo(titulosVale[0].inteiro("ID_C_PAGAR_RECEBER"));
  EXPECT_DOUBLE_EQ(pago(titulosVale[0].inteiro("ID_C_PAGAR_RECEBER"))->numero("Valor_Saldo"), 0);
  auditar("8. vale");

  // 9. Company 2's invoice is in no list or file of company 1.
  abrirNotas();
  EXPECT_FALSE(ids(nf->cabecalho().modelo()).contains(isca));
  EXPECT_TRUE(ids(nf->cabecalho().modelo()).contains(nota1));
  abrirFinanceiro();
  for (const auto& t : titulosDaNota(isca)) {
    EXPECT_FALSE(ids(listaFinanceiro()).contains(t.inteiro("ID_C_PAGAR_RECEBER")));
  }
  EXPECT_FALSE(linhasDoArquivo(efd).join('\n').contains(QStringLiteral("|C100|1|0|%1|55|00|001|41|").arg(m.cnpjCliente)));
  EXPECT_EQ(movimentos() - movimentosIsca, 6) << "2 sold, 2 sold and 2 given back";
  auditar("9. outra empresa");

  // 10. The week's cash flow: the day of the settlements lists the road's
  // receipts and stores its closing balance; the forecast shows what stays
  // open by due day, company 2's titles apart.
  const QDate hoje(2024, 3, 5);
  const auto baixasDoDia = linhas(
      "SELECT M.ID_C_PAGAR_RECEBER_MOV, M.Valor_Baixa FROM C_PAGAR_RECEBER_MOV M JOIN C_PAGAR_RECEBER T "
      "ON T.ID_C_PAGAR_RECEBER = M.ID_C_PAGAR_RECEBER WHERE T.ID_EMPRESA = ? AND M.Data_Baixa = ? AND M.EXCLUIDO = 0 "
      "ORDER BY M.ID_C_PAGAR_RECEBER_MOV",
      {m.empresa, hoje});
  ASSERT_EQ(baixasDoDia.size(), 3u) << "title 1 in part, title 2 and the voucher's first title whole";
  QStringList idsBaixas;
  double recebido = 0;
  for (const auto& b : baixasDoDia) {
    idsBaixas << b.texto("ID_C_PAGAR_RECEBER_MOV");
    recebido += b.numero("Valor_Baixa");
  }
  prompts.limpar();
  auto fluxo = std::make_unique<Form_Financeiro_Fluxo>();
  fluxo->Form_Load();
  EXPECT_EQ(prompts.textos(), QStringList()) << "today's row is found";
  auto* grade = achar<QTreeView>(fluxo.get(), "lstv_Fluxo_Caixa");
  EXPECT_EQ(textoCelula(grade, linhaAtual(grade), 0), QStringLiteral("05/03/2024 - Terça-Feira"));
  EXPECT_EQ(textoCelula(grade, linhaAtual(grade), 4), ord::formatarNumero(recebido, QStringLiteral("#,##0.00")));
  EXPECT_EQ(textoCelula(grade, linhaAtual(grade), 7), ord::formatarNumero(recebido, QStringLiteral("#,##0.00")));
  EXPECT_NEAR(db().escalar("SELECT VALOR_SALDO FROM C_PAGAR_RECEBER_MOV_SALDOS WHERE ID_EMPRESA = ? AND DATA_SALDO = ?",
                           {m.empresa, hoje})
                  .toDouble(),
              recebido, 0.001);
  duploClique(grade);
  auto* movimentosDoDia = achar<QTreeView>(fluxo.get(), "LstV_Movimentacao");
  QStringList listados = coluna(movimentosDoDia, 1);
  listados.removeLast();  // the totals row
  EXPECT_EQ(listados, idsBaixas);
  auditar("10. fluxo de caixa");

  // The forecast over the titles' due days: each day's open receivables.
  achar(fluxo.get(), "txt_DataFinal")->setText(QStringLiteral("30/06/2024"));
  fluxo->cmd_PESQUISAR_Click();
  int diasComTitulos = 0;
  for (int i = 0; i < linhasDe(grade); ++i) {
    const QDate dia = ord::lerDataBr(textoCelula(grade, i, 0).left(10));
    const double aberto = db().escalar("SELECT SUM(Valor_Saldo) FROM C_PAGAR_RECEBER WHERE ID_EMPRESA = ? AND "
                                       "Data_Vencimento = ? AND C_RECEBER = 1 AND EXCLUIDO = 0 AND CANCELADA = 0",
                                       {m.empresa, dia})
                                .toDouble();
    if (aberto > 0) ++diasComTitulos;
    EXPECT_EQ(textoCelula(grade, i, 1), ord::formatarNumero(aberto, QStringLiteral("#,##0.00"))) << dia.toString().toStdString();
  }
  EXPECT_GT(diasComTitulos, 0);
  fluxo.reset();
  auditar("10. previsão");
}

// The purchase branch: a requisition for the road's first product, sent to
// quotation, two supplier quotations, the one within the buyer's limit
// authorised and the other refused.
TEST_P(Estrada, UmaCompraDaRequisicaoAAprovacao) {
  const teste::Mundo& m = mundo;
  G::USUARIO_LOGADO = QStringLiteral("bia");
  G::ID_USUARIO_LOGADO = m.compradora;

  // 1. The requisition, typed and sent to quotation.
  auto req = std::make_unique<form_Requisicao>();
  req->show();
  req->cmd_AdicionarItens_Click();
  teste::digitar(achar<QComboBox>(req.get(), "cbo_Produto"), QStringLiteral("Parafuso sextavado M6"));
  escolher(achar<QComboBox>(req.get(), "cbo_Produto"), QStringLiteral("Parafuso sextavado M6"));
  achar(req.get(), "txt_Quantidade")->setText(QStringLiteral("10"));
  achar(req.get(), "txt_PrazoEntrega")->setText(QStringLiteral("20/03/2024"));
  prompts.limpar();
  req->cmd_SalvarItem_Click();
  const auto r = db().primeira("SELECT * FROM COMPRAS_REQUISICAO");
  ASSERT_TRUE(r) << mostrados().toStdString();
  const qint64 idReq = r->inteiro("ID_REQUISICAO");
  EXPECT_EQ(r->inteiro("ID_ITEM"), m.produto1);
  EXPECT_EQ(r->texto("SOLICITANTE"), "bia");
  EXPECT_EQ(r->inteiro("ID_EMPRESA"), m.empresa);
  auditar("1. requisição");
  ord::ModeloCadastro* lista = req->requisicoes().modelo();
  lista->setData(lista->index(lista->linhaDe(idReq), 1), Qt::Checked, Qt::CheckStateRole);
  prompts.responder(Resposta::Sim);
  req->cmd_aprovar_Req_Click();
  EXPECT_TRUE(prompts.textos().contains("Requisição(ões) Enviada(s) com Sucesso.")) << mostrados().toStdString();
  EXPECT_EQ(db().escalar("SELECT APROVADA FROM COMPRAS_REQUISICAO WHERE ID_REQUISICAO = ?", {idReq}).toInt(), 1);
  req.reset();
  auditar("1. enviada");

  // 2. Two supplier quotations: 10 x 40,00 less 5 % and 10 x 120,00.
  auto cot = std::make_unique<Form_Cotacao>();
  cot->show();
  auto* requisicoes = achar<QTreeView>(cot.get(), "lstv_Cotacao");
  ASSERT_EQ(ids(requisicoes), QList<qint64>{idReq});
  const auto cotar = [&](qint64 fornecedor, const char* preco, const char* desconto) {
    selecionar(requisicoes, idReq);
    cot->lstv_Cotacao_Click();
    cot->lstv_Cotacao_DblClick();
    EXPECT_TRUE(doDialogo("Form_Cotacao", fornecedor));
    achar(cot.get(), "txt_vl_Unitario_Original")->setText(QString::fromLatin1(preco));
    achar(cot.get(), "txt_PercentualDesconto")->setText(QString::fromLatin1(desconto));
    achar(cot.get(), "txt_Prazo_Entrega")->setText(QStringLiteral("01/04/2024"));
    prompts.limpar();
    cot->cmd_SalvarItem_Click();
    EXPECT_TRUE(prompts.exibidos().empty()) << mostrados().toStdString();
    return db().escalar("SELECT MAX(ID_COTACAO) FROM COMPRAS_COTACAO").toLongLong();
  };
  const qint64 barata = cotar(m.fornecedor1, "40", "5");
  const qint64 cara = cotar(m.fornecedor2, "120", "");
  EXPECT_DOUBLE_EQ(db().escalar("SELECT SubTotal FROM COMPRAS_COTACAO WHERE ID_COTACAO = ?", {barata}).toDouble(), 380);
  EXPECT_DOUBLE_EQ(db().escalar("SELECT SubTotal FROM COMPRAS_COTACAO WHERE ID_COTACAO = ?", {cara}).toDouble(), 1200);
  auto* cotando = achar<QTreeView>(cot.get(), "ListV_Cotando");
  EXPECT_EQ(ids(cotando), (QList<qint64>{cara, barata}));
  auditar("2. cotações");

  // 3. The one above the limit is refused, the other authorised.
  const auto aprovar = [&](qint64 k) {
    selecionar(cotando, k);
    cot->ListV_Cotando_Click();
    prompts.limpar();
    prompts.responder(Resposta::Sim);
    cot->cmd_comprar_Item_Click();
  };
  aprovar(cara);
  EXPECT_EQ(prompts.textos(),
            QStringList{"Valor excede o máximo permitido para o Usuário.\nDefina o limite em Cadastro de Usuários."});
  aprovar(barata);
  EXPECT_EQ(prompts.textos().size(), 1);
  const auto gerar = [&](qint64 k) {
    return db().escalar("SELECT Gerar_Pedido FROM COMPRAS_COTACAO WHERE ID_COTACAO = ?", {k}).toInt();
  };
  EXPECT_EQ(gerar(barata), 1);
  EXPECT_EQ(gerar(cara), 0);
  EXPECT_TRUE(MDL_COMPRAS::CHECAR_REQ_COM_COTACAO_APTA(db(), idReq));
  cot.reset();
  auditar("3. aprovação");

  // 4. The authorised quotation becomes the supplier's order.
  cot = std::make_unique<Form_Cotacao>();
  cot->show();
  ord::ModeloCadastro* aprovadas = cot->emCotacao().modelo();
  aprovadas->setData(aprovadas->index(aprovadas->linhaDe(idReq), 1), Qt::Checked, Qt::CheckStateRole);
  prompts.limpar();
  cot->cmd_Gerar_Ped_Click();
  EXPECT_EQ(prompts.textos(), QStringList{"PEDIDOS GERADOS COM SUCESSO."});
  const auto pedido = db().primeira("SELECT * FROM COMPRAS_PEDIDO");
  ASSERT_TRUE(pedido);
  const qint64 idPedido = pedido->inteiro("ID_PEDIDO_COMPRA");
  EXPECT_EQ(pedido->inteiro("ID_ENTIDADE"), m.fornecedor1);
  EXPECT_DOUBLE_EQ(pedido->numero("Total_Pedido"), 380);
  EXPECT_EQ(db().escalar("SELECT ID_PEDIDO_COMPRA FROM COMPRAS_COTACAO WHERE ID_COTACAO = ?", {barata}).toLongLong(),
            idPedido);
  cot.reset();
  auditar("4. pedido gerado");

  // 5. On the order screen a typed line is added (2 x 15,00, IPI 10 %) and the order printed.
  std::vector<MDL_Relatorios::ChamadaRelatorio> impressos;
  MDL_Relatorios::definirAbertura([&](const MDL_Relatorios::ChamadaRelatorio& c) { impressos.push_back(c); });
  auto ped = std::make_unique<Form_PedidoCompras>();
  ped->show();
  auto* pedidos = achar<QTreeView>(ped.get(), "lstv_Pedidos_Compra");
  ASSERT_EQ(ids(pedidos), QList<qint64>{idPedido});
  selecionar(pedidos, idPedido);
  ped->lstv_Pedidos_Compra_Click();
  ped->cmd_NOVO_PedCompra_item_Click();
  teste::digitar(achar<QComboBox>(ped.get(), "cbo_Item"), QStringLiteral("Parafuso sextavado M6"));
  escolher(achar<QComboBox>(ped.get(), "cbo_Item"), QStringLiteral("Parafuso sextavado M6"));
  achar(ped.get(), "txt_Qtde")->setText(QStringLiteral("2"));
  achar(ped.get(), "txt_valor_unitario")->setText(QStringLiteral("15"));
  achar(ped.get(), "txt_IPI")->setText(QStringLiteral("10"));
  achar(ped.get(), "txt_Prazo_Entrega")->setText(QStringLiteral("25/03/2024"));
  prompts.limpar();
  ped->cmd_salvar_Itens_Click();
  EXPECT_TRUE(prompts.exibidos().empty()) << mostrados().toStdString();
  EXPECT_EQ(achar(ped.get(), "txt_TT_pedido")->text(), QStringLiteral("R$ 413,00"));
  EXPECT_EQ(db().escalar("SELECT MAX(NUM_ITEM) FROM COMPRAS_PEDIDO_ITENS WHERE ID_PEDIDO_COMPRA = ?", {idPedido})
                .toInt(),
            2);
  auditar("5. linha digitada");
  ped->cmd_IMPRIMIR_Click();
  MDL_Relatorios::definirAbertura({});
  ASSERT_EQ(impressos.size(), 1u);
  EXPECT_EQ(impressos[0].chave, "Pedido_Compras");
  EXPECT_EQ(impressos[0].id, idPedido);
  EXPECT_EQ(db().escalar("SELECT Impresso FROM COMPRAS_PEDIDO WHERE ID_PEDIDO_COMPRA = ?", {idPedido}).toInt(), 1);
  ped.reset();
  auditar("5. pedido impresso");
}

// A stoppage of the world's machine whose material is a received item: the
// value proposed is that receipt's unit price, received through the
// goods-receipt screen.
TEST_P(Estrada, UmaParadaDoTornoComOPrecoDoRecebimento) {
  const teste::Mundo& m = mundo;
  {
    Form_RecebimentoMaterial recebimento;
    ASSERT_GT(cabecalhoRecebido(recebimento, ""), 0);
    itemRecebido(recebimento, m.produto1, "1", "1.234,5", "0", "0", "0,00");
  }
  auditar("recebimento");

  Form_MaquinasEquipamentos tela;
  tela.Form_Load();
  auto* maquinas = achar<QTreeView>(&tela, "lstv_MaquinasEquipamentos");
  selecionar(maquinas, m.maquina);
  duploClique(maquinas);
  ASSERT_EQ(tela.maquinaAtual(), m.maquina);
  tela.cmd_AdicionarHistorico_Click();
  achar<QComboBox>(&tela, "cbo_TipoManutencao")->setEditText(QStringLiteral("Corretiva"));
  achar(&tela, "txt_DataParada")->setText(QStringLiteral("05/03/2024"));
  tela.cmd_Salvar_Manutencao_Click();
  ASSERT_EQ(prompts.textos(), QStringList{QStringLiteral("Salvo com Sucesso")});
  const qint64 parada = tela.manutencaoAtual();
  tela.cmd_AdicionarMateriais_Click();
  teste::digitarItem(achar<QComboBox>(&tela, "cbo_Produto"), m.produto1);
  escolherChave(achar<QComboBox>(&tela, "cbo_Produto"), m.produto1);
  EXPECT_EQ(achar(&tela, "txt_Valor")->text(), QStringLiteral("1.234,50"));
  achar(&tela, "txt_Qtde_Item")->setText(QStringLiteral("2"));
  tela.cmd_salvar_Itens_Click();
  const auto material = db().primeira(
      "SELECT * FROM MAQUINAS_EQUIPAMENTOS_MANUTENCAO_ITENS WHERE ID_MAQUINA_EQUIPAMENTO_MANUTENCAO = ?", {parada});
  ASSERT_TRUE(material);
  EXPECT_EQ(material->inteiro("ID_ITEM"), m.produto1);
  EXPECT_EQ(material->inteiro("ID_MAQUINA_EQUIPAMENTO"), m.maquina);
  EXPECT_EQ(material->numero("Valor"), 1234.5);
  EXPECT_EQ(material->numero("Quantidade"), 2.0);
  auditar("manutenção do torno");
}

// A line of a sales order taken into planning, joined into a production
// order, a part reported and deleted again, and the whole reported on the
// shop floor: the output enters the default warehouse (the lowest live key)
// and the order closes.
TEST_P(Estrada, UmaOrdemDeProducaoDoPedidoAoEstoque) {
  const teste::Mundo& m = mundo;
  db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Operador Lima"}, {"Tipo_Funcionario", 1}});
  const qint64 pedido = pedidoNaTela(m.cliente, {{"PX-01", "10", "12,50"}});
  ASSERT_GT(pedido, 0) << mostrados().toStdString();
  const qint64 linha =
      db().escalar("SELECT ID_PEDIDO_VENDA_ITEM FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA = ?", {pedido}).toLongLong();
  prompts.limpar();

  Form_PCP pcp;
  pcp.Form_Load();
  selecionar(achar<QTreeView>(&pcp, "LstV_PCP"), linha);
  pcp.LstV_PCP_DblClick();
  ASSERT_EQ(pcp.pcp().linhas(), 1) << mostrados().toStdString();
  pcp.pcp().modelo()->marcar(0, true);
  pcp.cmd_itens_Click();
  achar(&pcp, "txt_PrazoEntrega")->setText(QStringLiteral("20/03/2024"));
  pcp.cmd_CriarOF_Click();
  ASSERT_EQ(prompts.textos(), QStringList{QStringLiteral("OP Lançada com Sucesso.")});
  const qint64 op = pcp.idOpNova();
  auditar("ordem de produção");
  prompts.limpar();

  Form_OF of;
  of.Form_Load();
  selecionar(achar<QTreeView>(&of, "LstV_OP"), op);
  of.ordens().listaClick();
  // A part reported and deleted again: its output goes in and comes back out.
  of.LstV_OP_DblClick();
  achar(&of, "txt_QtdeAprovada")->setText(QStringLiteral("4"));
  escolher(achar<QComboBox>(&of, "cbo_Colaborador"), QStringLiteral("Operador Lima"));
  of.cmd_SalvarApontamento_Click();
  ASSERT_TRUE(prompts.textos().isEmpty()) << mostrados().toStdString();
  auditar("apontamento parcial");
  selecionar(achar<QTreeView>(&of, "LstV_OP_Apontamentos"),
             db().escalar("SELECT MAX(ID_OP_LANCAMENTO) FROM ORDEM_PRODUCAO_LANCAMENTO").toLongLong());
  prompts.responder(ord::Resposta::Sim);
  of.cmd_Excluir_Apontamento_Click();
  ASSERT_EQ(prompts.textos().size(), 1) << mostrados().toStdString();
  auditar("apontamento excluído");
  prompts.limpar();

  of.LstV_OP_DblClick();
  achar(&of, "txt_QtdeAprovada")->setText(QStringLiteral("10"));
  escolher(achar<QComboBox>(&of, "cbo_Colaborador"), QStringLiteral("Operador Lima"));
  prompts.responder(ord::Resposta::Sim);
  of.cmd_SalvarApontamento_Click();
  EXPECT_EQ(prompts.textos().size(), 1) << mostrados().toStdString();
  EXPECT_EQ(db().escalar("SELECT QUANTIDADE FROM ESTOQUE_DEPOSITOS_PROD WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ?",
                         {m.deposito1, m.produto1})
                .toDouble(),
            m.estoqueInicial + 10);
  EXPECT_EQ(db().escalar("SELECT ENCERRADA FROM ORDEM_PRODUCAO WHERE ID_OP = ?", {op}).toInt(), 1);
  auditar("apontamento da ordem de produção");
}

// The purchase branch receives supplier 1's invoice: the header with its
// freight, two items into warehouse 1 through the item frame, its payables
// generated, one item edited the next day (the clerk told the payables no
// longer match, then generating them again) and deleted the day after, and
// at last the whole invoice deleted. After each step each balance it touched
// is its opening plus its movements (the edit's and the item delete's
// give-backs, made without a movement, told to the audit), the stored totals
// are the sums of the stored item amounts, and payables generated after the
// last item change add up to the amount to pay.
TEST_P(Estrada, UmRecebimentoDoFornecedorNoDeposito) {
  const teste::Mundo& m = mundo;
  const auto saldo = [&](qint64 item) {
    return db()
        .escalar("SELECT QUANTIDADE FROM ESTOQUE_DEPOSITOS_PROD WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ?",
                 {m.deposito1, item})
        .toDouble();
  };
  Form_RecebimentoMaterial tela;
  const qint64 nota = cabecalhoRecebido(tela, "15,00");
  ASSERT_GT(nota, 0);
  auditar("1. cabeçalho do recebimento");

  // Two items into warehouse 1: 10 x 2,50 with IPI 5 % and 4 x 7,25 with ICMS 18 % less 1,00.
  const qint64 antes = movimentos();
  itemRecebido(tela, m.produto1, "10", "2,5", "5", "0", "0,00");
  itemRecebido(tela, m.produto2, "4", "7,25", "0", "18", "1,00");
  EXPECT_DOUBLE_EQ(saldo(m.produto1), m.estoqueInicial + 10);
  EXPECT_DOUBLE_EQ(saldo(m.produto2), m.estoqueInicial + 4);
  EXPECT_EQ(movimentos(), antes + 2);
  const auto h = db().primeira("SELECT * FROM NOTA_FISCAL_ENTRADA WHERE ID_NOTA_FISCAL_ENTRADA = ?", {nota});
  EXPECT_DOUBLE_EQ(h->numero("TT_VALOR_PRODUTOS"), 54);
  EXPECT_DOUBLE_EQ(h->numero("TT_VALOR_IPI"), 1.25);
  EXPECT_DOUBLE_EQ(h->numero("TT_VALOR_ICMS"), 5.04);
  EXPECT_DOUBLE_EQ(h->numero("TT_VALOR_NOTA"), 54 + 1.25 + 15 - 1);
  EXPECT_EQ(achar(&tela, "txt_TotalNF")->text(), QStringLiteral("69,25"));
  auditar("2. itens no depósito");

  // The payables of the saved header, with the road's term.
  const auto titulos = [&] {
    return db()
        .escalar("SELECT SUM(Valor) FROM C_PAGAR_RECEBER WHERE ID_NOTA_FISCAL_ENTRADA = ? AND EXCLUIDO = 0", {nota})
        .toDouble();
  };
  escolherChave(achar<QComboBox>(&tela, "cbo_FormaPagamento"), m.prazo);
  prompts.limpar();
  tela.cmd_SalvarNFRecebimento_Click();
  tela.cmd_gerar_financeiro_Click();
  EXPECT_EQ(prompts.textos(), (QStringList{"Salvo com Sucesso", "Titulos Gerados com Exito"}));
  EXPECT_DOUBLE_EQ(titulos(), 69.25);
  auditar("2b. títulos do recebimento");

  // The next day the first item is edited to 12: its 10 leave the balance
  // without a movement, 12 enter with one; the payables keep their sum and
  // the clerk is told so.
  G::DATA_SISTEMA = G::DATA_SISTEMA.addDays(1);
  tela.cmd_fechar_item_Click();
  auto* itens = achar<QTreeView>(&tela, "Lstv_Produtos_NFe");
  const qint64 primeiro = db().escalar("SELECT MIN(ID_NOTA_FISCAL_ENTRADA_ITEM) FROM NOTA_FISCAL_ENTRADA_ITENS "
                                       "WHERE ID_NOTA_FISCAL_ENTRADA = ?",
                                       {nota})
                              .toLongLong();
  selecionar(itens, primeiro);
  duploClique(itens);
  ASSERT_EQ(tela.itens().idEdicao(), primeiro);
  achar(&tela, "txt_Quantidade")->setText(QStringLiteral("12"));
  prompts.limpar();
  tela.cmd_SalvarItem_Click();
  EXPECT_EQ(prompts.textos(), QStringList{MDL_RECEBIMENTO::MSG_TITULOS_DESATUALIZADOS.arg("69,25", "74,50")});
  EXPECT_DOUBLE_EQ(saldo(m.produto1), m.estoqueInicial + 12);
  EXPECT_DOUBLE_EQ(titulos(), 69.25);
  auditoria.aceitarSemMovimento(m.deposito1, m.produto1, -10);
  auditar("3. item editado");
  prompts.limpar();
  tela.cmd_gerar_financeiro_Click();
  EXPECT_EQ(prompts.textos(), QStringList{"Titulos Gerados com Exito"});
  EXPECT_DOUBLE_EQ(titulos(), 74.5);
  auditar("3b. títulos gerados de novo");

  // The day after, the second item deleted: its 4 leave without a movement.
  G::DATA_SISTEMA = G::DATA_SISTEMA.addDays(1);
  tela.cmd_fechar_item_Click();
  selecionar(itens, db().escalar("SELECT MAX(ID_NOTA_FISCAL_ENTRADA_ITEM) FROM NOTA_FISCAL_ENTRADA_ITENS "
                                 "WHERE ID_NOTA_FISCAL_ENTRADA = ?",
                                 {nota})
                        .toLongLong());
  prompts.responder(Resposta::Sim);
  tela.cmd_excluir_item_Click();
  EXPECT_DOUBLE_EQ(saldo(m.produto2), m.estoqueInicial);
  auditoria.aceitarSemMovimento(m.deposito1, m.produto2, -4);
  auditar("4. item excluído");

  // The invoice deleted from the list: the 12 go back out with a movement.
  tela.cmd_fechar_registro_Click();
  selecionar(achar<QTreeView>(&tela, "lstv_NFeRecebimento"), nota);
  prompts.limpar();
  prompts.responder(Resposta::Sim);
  tela.cmd_ExcluirNFe_Click();
  EXPECT_EQ(prompts.textos().size(), 1) << mostrados().toStdString();
  EXPECT_DOUBLE_EQ(saldo(m.produto1), m.estoqueInicial);
  EXPECT_EQ(db().escalar("SELECT EXCLUIDO FROM NOTA_FISCAL_ENTRADA WHERE ID_NOTA_FISCAL_ENTRADA = ?", {nota}).toInt(),
            1);
  auditar("5. recebimento excluído");
}

// A tracking ID tying the company's purchase order still to receive, its
// sales order and the invoice together, and a maintenance record of the
// road's item with its PDF report. The purchase order is saved by its
// module's writers; the sales order is a fixture row.
TEST_P(Estrada, UmRastreioDoPedidoAoDocumento) {
  const teste::Mundo& m = mundo;
  const qint64 compra = MDL_COMPRAS::SALVAR_PEDIDO_COMPRA(
      db(), {.idEmpresa = m.empresa, .idFornecedor = m.fornecedor1}, MDL_GLOBAIS::CARIMBO());
  MDL_COMPRAS::SALVAR_PEDIDO_COMPRA_ITEM(
      db(), {.idPedido = compra, .idEmpresa = m.empresa, .idItem = m.produto1, .idFornecedor = m.fornecedor1},
      MDL_GLOBAIS::CARIMBO());
  const qint64 venda = db().inserir("PEDIDO_VENDA", "ID_PEDIDO_VENDA",
                                    {{"ID_EMPRESA", m.empresa}, {"ID_ENTIDADE", m.cliente}});
  auditar("pedidos");

  // 1. The tracking ID and its movement.
  Form_TrackerID rastreio;
  rastreio.Form_Load();
  rastreio.cmd_Add_Click();
  const qint64 id = rastreio.rastreioAtual();
  ASSERT_GT(id, 0) << mostrados().toStdString();
  rastreio.cmd_Fechar_Add_Registro_Click();
  auto* lista = achar<QTreeView>(&rastreio, "lstv_Rastreio");
  selecionar(lista, id);
  rastreio.lstv_Rastreio_Click();
  rastreio.cmd_Add_movimentos_Click();
  escolher(achar<QComboBox>(&rastreio, "cbo_PedidoCompra"), QString::number(compra));
  escolher(achar<QComboBox>(&rastreio, "cbo_PedidoVenda"), QString::number(venda));
  achar(&rastreio, "txt_Invoice")->setText(QStringLiteral("NF 000001"));
  achar(&rastreio, "txt_Invoice_data")->setText(QStringLiteral("05/03/2024"));
  achar(&rastreio, "txt_Invoice_valor")->setText(QStringLiteral("1.234,5"));
  achar(&rastreio, "txt_Invoice_previsao")->setText(QStringLiteral("20/03/2024"));
  prompts.limpar();
  rastreio.cmd_Salvar_Rastreio_Movimentos_Click();
  EXPECT_TRUE(prompts.exibidos().empty()) << mostrados().toStdString();
  const auto mov = db().primeira("SELECT * FROM RASTREIO_MOVIMENTOS WHERE ID_RASTREIO = ?", {id});
  ASSERT_TRUE(mov);
  EXPECT_EQ(mov->inteiro("ID_PEDIDO_COMPRA"), compra);
  EXPECT_EQ(mov->inteiro("ID_PEDIDO_VENDA"), venda);
  EXPECT_EQ(mov->numero("VALOR_INVOICE"), 1234.5);
  EXPECT_EQ(db().escalar("SELECT DESCRICAO_RASTREIO FROM RASTREIO WHERE ID_RASTREIO = ?", {id}).toString(),
            "2024-03-05-RASTREIO-" + QString::number(id));
  auditar("1. rastreio");

  // 2. The maintenance record of the road's item with its PDF report.
  QTemporaryDir pasta;
  const QString caminho = pasta.filePath(QStringLiteral("laudo.pdf"));
  const QByteArray laudo = QByteArray("%PDF-1.4\n") + QByteArray(3000, '\0') + QByteArray("%%EOF\n");
  {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(laudo);
  }
  Form_RASTREIO_MANUTENCAO manutencao;
  manutencao.Form_Load();
  manutencao.cmd_NOVO_Click();
  teste::digitarItem(achar<QComboBox>(&manutencao, "cbo_Produtos"), m.produto1);
  escolherChave(achar<QComboBox>(&manutencao, "cbo_Produtos"), m.produto1);
  achar(&manutencao, "txt_Dt_Manutencao")->setText(QStringLiteral("05/03/2024"));
  manutencao.cmd_CONFIRMAR_Click();
  const qint64 registro = manutencao.manutencaoAtual();
  ASSERT_GT(registro, 0) << mostrados().toStdString();
  prompts.responderTexto(caminho);
  prompts.responderTexto(QStringLiteral("Laudo da bomba"));
  manutencao.cmd_AdicionarDocumento_Click();
  const auto doc = db().primeira("SELECT * FROM R_MANUTENCAO_DOCUMENTOS WHERE ID_MANUTENCAO = ?", {registro});
  ASSERT_TRUE(doc) << mostrados().toStdString();
  EXPECT_EQ(doc->valor("Documento").toByteArray(), laudo);
  EXPECT_EQ(doc->inteiro("ID_EMPRESA"), m.empresa);
  auditar("2. manutenção com documento");
}

// The customer's first title collected by boleto: the boleto typed on its
// screen with the title's amount and due date through the road's bank, and
// its TX2 file carrying the payer, the amount and the due date.
TEST_P(Estrada, UmBoletoDoPrimeiroTituloDoCliente) {
  const teste::Mundo& m = mundo;
  entrar(m.empresa, m.entidadeEmpresa);
  const qint64 pedido = pedidoNaTela(m.cliente, {{"PX-01", "10", "12,50"}});
  abrirNotas();
  const qint64 nota = cabecalhoNaTela(m.cliente, true);
  ASSERT_TRUE(itemDoPedidoNaTela(pedido, 1, m.cfop6102, m.deposito1, "10")) << mostrados().toStdString();
  botao("cmd_Gerar_Contas")->click();
  const auto titulos = titulosDaNota(nota);
  ASSERT_EQ(titulos.size(), 3u) << mostrados().toStdString();
  nf.reset();
  const double valor = titulos[0].numero("Valor");
  const QDate vencimento = titulos[0].data("Data_Vencimento");

  Form_EmissaoBoleto tela;
  tela.Form_Load();
  auto* lista = achar<QTreeView>(&tela, "listview_Boletos");
  const auto combo = [&](const char* nome) { return achar<QComboBox>(&tela, nome); };
  prompts.limpar();
  clicar(&tela, "cmd_NovoRegistro");
  EXPECT_EQ(achar(&tela, "txt_NossoNumero")->text(), "1");
  escolher(combo("cbo_Participante"), QStringLiteral("Comércio Mineiro d'Ouro Ltda"));
  achar(&tela, "txt_Valor")->setText(ord::formatarMoeda(valor));
  achar(&tela, "txt_DtVencimento")->setText(ord::dataBr(vencimento));
  escolher(combo("cbo_Especie"), QStringLiteral("01 Duplicata Mercantil"));
  escolher(combo("cbo_Banco"), QStringLiteral("Banco da Estrada S.A."));
  escolher(combo("cbo_ContaApelido"), QStringLiteral("Cobrança"));
  escolher(combo("cbo_Convenio"), QStringLiteral("1234567"));
  clicar(&tela, "cmd_Salvar");
  ASSERT_TRUE(prompts.exibidos().empty()) << mostrados().toStdString();
  const auto boleto = db().primeira("SELECT * FROM BOLETOS WHERE ID_EMPRESA = ? AND EXCLUIDO = 0", {m.empresa});
  ASSERT_TRUE(boleto);
  EXPECT_EQ(boleto->inteiro("ID_BANCO_CONTA_CONVENIO"), m.convenio);
  EXPECT_DOUBLE_EQ(boleto->numero("VALOR"), valor);
  auditar("boleto");

  const qint64 id = boleto->inteiro("ID_BOLETO");
  selecionar(lista, id);
  tela.boletos().listaClick();
  const QString arquivo = ambiente->emPrograma(QStringLiteral("BOLETOS/INCLUSAO/boleto1.txt"));
  prompts.responderTexto(arquivo);
  clicar(&tela, "cmd_GerarBoleto");
  EXPECT_TRUE(prompts.textos().contains("BOLETO GERADO COM EXITO!")) << mostrados().toStdString();
  const QStringList linhas = linhasDoArquivo(arquivo);
  EXPECT_TRUE(linhas.contains(QStringLiteral("SacadoNome=Comércio Mineiro d'Ouro Ltda")));
  EXPECT_TRUE(linhas.contains(QStringLiteral("SacadoCPFCNPJ=") + m.cnpjCliente));
  EXPECT_TRUE(linhas.contains(QStringLiteral("TituloValor=41,66")));  // the first of three instalments of 125,00
  EXPECT_TRUE(linhas.contains(QStringLiteral("TituloDataVencimento=") + ord::dataBr(vencimento)));
  EXPECT_TRUE(linhas.contains(QStringLiteral("TituloNossoNumero=1")));
}

// The purchase branch goes on: the receipt takes an order's open lines, its
// payables come from the saved header, then stock is moved between the two
// warehouses and one balance is set to a count.
TEST_P(Estrada, UmPedidoDeCompraRecebidoComTitulosTransferenciaEContagem) {
  const teste::Mundo& m = mundo;
  // The order and its typed lines by the order screen's writers (totals 80).
  const qint64 pedido = MDL_COMPRAS::SALVAR_PEDIDO_COMPRA(
      db(), {.idEmpresa = m.empresa, .idFornecedor = m.fornecedor1}, MDL_GLOBAIS::CARIMBO());
  for (const auto& [produto, qtd] : {std::pair{m.produto1, 6.0}, std::pair{m.produto2, 2.0}}) {
    MDL_COMPRAS::SALVAR_PEDIDO_COMPRA_ITEM(db(),
                                           {.idPedido = pedido, .idEmpresa = m.empresa, .idItem = produto,
                                            .idFornecedor = m.fornecedor1, .quantidade = qtd, .valorUnitario = 10.0},
                                           MDL_GLOBAIS::CARIMBO());
  }
  EXPECT_DOUBLE_EQ(db().escalar("SELECT Total_Pedido FROM COMPRAS_PEDIDO WHERE ID_PEDIDO_COMPRA = ?", {pedido})
                       .toDouble(),
                   80.0);
  Form_RecebimentoMaterial tela;
  const qint64 nota = cabecalhoRecebido(tela, "");
  ASSERT_GT(nota, 0);
  tela.CARREGA_COMBO_PEDIDOS();
  escolherChave(achar<QComboBox>(&tela, "cbo_PedidoCompra"), pedido);
  prompts.limpar();
  prompts.responder(Resposta::Sim);
  tela.cmd_ConfirmaPedidoCompra_Click();
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM COMPRAS_PEDIDO_ITENS WHERE ID_PEDIDO_COMPRA = ? AND Recebido = 1",
                         {pedido}).toInt(),
            2);
  EXPECT_DOUBLE_EQ(db().escalar("SELECT TT_VALOR_FATURA FROM NOTA_FISCAL_ENTRADA WHERE ID_NOTA_FISCAL_ENTRADA = ?",
                                {nota}).toDouble(),
                   80);
  auditar("1. linhas do pedido recebidas");

  escolherChave(achar<QComboBox>(&tela, "cbo_FormaPagamento"), m.prazo);
  tela.cmd_SalvarNFRecebimento_Click();
  prompts.limpar();
  tela.cmd_gerar_financeiro_Click();
  EXPECT_EQ(prompts.textos(), QStringList{QStringLiteral("Titulos Gerados com Exito")});
  EXPECT_DOUBLE_EQ(db().escalar("SELECT SUM(Valor) FROM C_PAGAR_RECEBER WHERE ID_NOTA_FISCAL_ENTRADA = ? "
                                "AND EXCLUIDO = 0 AND CANCELADA = 0",
                                {nota}).toDouble(),
                   80);
  auditar("2. títulos a pagar");

  // The first payable settled whole on the finance screen; regenerating the
  // receipt's payables is then refused and keeps its titles.
  const auto titulosPagar = [&] {
    return linhas("SELECT ID_C_PAGAR_RECEBER FROM C_PAGAR_RECEBER WHERE ID_NOTA_FISCAL_ENTRADA = ? AND EXCLUIDO = 0 "
                  "AND CANCELADA = 0 ORDER BY ID_C_PAGAR_RECEBER",
                  {nota});
  };
  const auto antesDaBaixa = titulosPagar();
  ASSERT_FALSE(antesDaBaixa.empty());
  const qint64 pago = antesDaBaixa.front().inteiro("ID_C_PAGAR_RECEBER");
  abrirFinanceiro();
  prompts.limpar();
  baixarTudo(pago);
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM C_PAGAR_RECEBER_MOV WHERE ID_C_PAGAR_RECEBER = ? AND EXCLUIDO = 0",
                         {pago}).toInt(),
            1) << mostrados().toStdString();
  EXPECT_DOUBLE_EQ(db().escalar("SELECT Valor_Saldo FROM C_PAGAR_RECEBER WHERE ID_C_PAGAR_RECEBER = ?", {pago})
                       .toDouble(),
                   0);
  auditar("2a. título pago");
  prompts.limpar();
  tela.cmd_gerar_financeiro_Click();
  EXPECT_EQ(titulosPagar().size(), antesDaBaixa.size()) << mostrados().toStdString();
  EXPECT_EQ(titulosPagar().front().inteiro("ID_C_PAGAR_RECEBER"), pago);
  auditar("2b. títulos mantidos");

  // 4 of the first product from warehouse 1 to warehouse 2.
  const auto saldo = [&](qint64 dep, qint64 item) {
    return db()
        .escalar("SELECT QUANTIDADE FROM ESTOQUE_DEPOSITOS_PROD WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ?",
                 {dep, item})
        .toDouble();
  };
  const double soma = saldo(m.deposito1, m.produto1) + saldo(m.deposito2, m.produto1);
  Form_EstoqueMovimentacaoDepositos transf;
  transf.show();
  escolherChave(achar<QComboBox>(&transf, "cbo_deposito_1_origem"), m.deposito1);
  escolherChave(achar<QComboBox>(&transf, "cbo_deposito_2_destino"), m.deposito2);
  auto* esquerda = achar<QTreeView>(&transf, "ListV_Item_Deposito_Orig");
  const qint64 linha = db().escalar("SELECT ID_ESTOQUE_DEPOSITO_PROD FROM ESTOQUE_DEPOSITOS_PROD "
                                    "WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ?",
                                    {m.deposito1, m.produto1}).toLongLong();
  selecionar(esquerda, linha);
  transf.ListV_Item_Deposito_Orig_Click();
  achar(&transf, "txt_qtd_movimento")->setText(QStringLiteral("4"));
  prompts.limpar();
  prompts.responder(Resposta::Sim);
  prompts.responder(Resposta::Sim);
  transf.cmd_Direita_Click();
  EXPECT_DOUBLE_EQ(saldo(m.deposito1, m.produto1) + saldo(m.deposito2, m.produto1), soma);
  auditoria.aceitarSemMovimento(m.deposito1, m.produto1, -4);
  auditoria.aceitarSemMovimento(m.deposito2, m.produto1, 4);
  auditar("3. transferência");

  // The second product counted at 7 in warehouse 1.
  const double antes = saldo(m.deposito1, m.produto2);
  Form_Estoque estoque;
  estoque.show();
  escolher(achar<QComboBox>(&estoque, "cbo_item_pesquisa"),
           db().escalar("SELECT DESCRI_EXT_ITEM FROM ITEM WHERE ID_ITEM = ?", {m.produto2}).toString());
  selecionar(achar<QTreeView>(&estoque, "ListV_Depositos"),
             db().escalar("SELECT ID_ESTOQUE_DEPOSITO_PROD FROM ESTOQUE_DEPOSITOS_PROD "
                          "WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ?",
                          {m.deposito1, m.produto2}).toLongLong());
  estoque.ListV_Depositos_DblClick();
  achar(&estoque, "txt_Quantidade")->setText(QStringLiteral("7"));
  estoque.cmd_Salvar_Mov_estoque_Click();
  EXPECT_DOUBLE_EQ(saldo(m.deposito1, m.produto2), 7);
  auditoria.aceitarSemMovimento(m.deposito1, m.produto2, 7 - antes);
  auditar("4. contagem");
}

ORDANIX_NOS_DOIS_MOTORES(Estrada);

}  // namespace
