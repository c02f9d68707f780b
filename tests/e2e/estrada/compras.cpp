// The road's purchase branches: a requisition to an approved quotation and
// its order, a supplier's invoice received into a warehouse, and an order's
// open lines received with their payables, a transfer and a count.
#include "e2e/estrada/estrada.h"
#include "purchasing/form_cotacao.h"
#include "purchasing/form_cotacao_registro.h"
#include "purchasing/form_cotacao_requisicoes.h"
#include "purchasing/form_estoque.h"
#include "purchasing/form_estoquemovimentacaodepositos.h"
#include "purchasing/form_pedidocompras.h"
#include "purchasing/form_pedidocompras_cabecalho.h"
#include "purchasing/form_pedidocompras_itens.h"
#include "purchasing/form_recebimentomaterial_cabecalho.h"
#include "purchasing/form_recebimentomaterial_financeiro.h"
#include "purchasing/form_recebimentomaterial_itens.h"
#include "purchasing/form_requisicao.h"
#include "purchasing/form_requisicao_registro.h"
#include "purchasing/mdl_compras.h"
#include "purchasing/mdl_pedidos_compra.h"
#include "purchasing/mdl_recebimento.h"
#include "relatorio/mdl_relatorios.h"
#include "support/combo_digitada.h"

namespace teste {

namespace {

using ord::Resposta;
namespace G = MDL_GLOBAIS;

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
  pressionar(req, "cmd_AdicionarItens");
  teste::digitar(achar<QComboBox>(req.get(), "cbo_Produto"), QStringLiteral("Parafuso sextavado M6"));
  escolher(achar<QComboBox>(req.get(), "cbo_Produto"), QStringLiteral("Parafuso sextavado M6"));
  achar(req.get(), "txt_Quantidade")->setText(QStringLiteral("10"));
  achar(req.get(), "txt_PrazoEntrega")->setText(QStringLiteral("20/03/2024"));
  prompts.limpar();
  pressionar(req, "cmd_SalvarItem");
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
  pressionar(req, "cmd_aprovar_Req");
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
    clicarLinha(requisicoes, idReq);
    duploClique(requisicoes);
    EXPECT_TRUE(doDialogo("Form_Cotacao", fornecedor));
    achar(cot.get(), "txt_vl_Unitario_Original")->setText(QString::fromLatin1(preco));
    achar(cot.get(), "txt_PercentualDesconto")->setText(QString::fromLatin1(desconto));
    achar(cot.get(), "txt_Prazo_Entrega")->setText(QStringLiteral("01/04/2024"));
    prompts.limpar();
    pressionar(cot, "cmd_SalvarItem");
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
    clicarLinha(cotando, k);
    prompts.limpar();
    prompts.responder(Resposta::Sim);
    pressionar(cot, "cmd_comprar_Item");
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
  pressionar(cot, "cmd_Gerar_Ped");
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
  clicarLinha(pedidos, idPedido);
  pressionar(ped, "cmd_NOVO_PedCompra_item");
  teste::digitar(achar<QComboBox>(ped.get(), "cbo_Item"), QStringLiteral("Parafuso sextavado M6"));
  escolher(achar<QComboBox>(ped.get(), "cbo_Item"), QStringLiteral("Parafuso sextavado M6"));
  achar(ped.get(), "txt_Qtde")->setText(QStringLiteral("2"));
  achar(ped.get(), "txt_valor_unitario")->setText(QStringLiteral("15"));
  achar(ped.get(), "txt_IPI")->setText(QStringLiteral("10"));
  achar(ped.get(), "txt_Prazo_Entrega")->setText(QStringLiteral("25/03/2024"));
  prompts.limpar();
  pressionar(ped, "cmd_salvar_Itens");
  EXPECT_TRUE(prompts.exibidos().empty()) << mostrados().toStdString();
  EXPECT_EQ(achar(ped.get(), "txt_TT_pedido")->text(), QStringLiteral("R$ 413,00"));
  EXPECT_EQ(db().escalar("SELECT MAX(NUM_ITEM) FROM COMPRAS_PEDIDO_ITENS WHERE ID_PEDIDO_COMPRA = ?", {idPedido})
                .toInt(),
            2);
  auditar("5. linha digitada");
  pressionar(ped, "cmd_IMPRIMIR");
  MDL_Relatorios::definirAbertura({});
  ASSERT_EQ(impressos.size(), 1u);
  EXPECT_EQ(impressos[0].chave, "Pedido_Compras");
  EXPECT_EQ(impressos[0].id, idPedido);
  EXPECT_EQ(db().escalar("SELECT Impresso FROM COMPRAS_PEDIDO WHERE ID_PEDIDO_COMPRA = ?", {idPedido}).toInt(), 1);
  ped.reset();
  auditar("5. pedido impresso");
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
  pressionarNaAba(&tela, "cmd_SalvarNFRecebimento");
  pressionarNaAba(&tela, "cmd_gerar_financeiro");
  EXPECT_EQ(prompts.textos(), (QStringList{"Salvo com Sucesso", "Titulos Gerados com Exito"}));
  EXPECT_DOUBLE_EQ(titulos(), 69.25);
  auditar("2b. títulos do recebimento");

  // The next day the first item is edited to 12: its 10 leave the balance
  // without a movement, 12 enter with one; the payables keep their sum and
  // the clerk is told so.
  G::DATA_SISTEMA = G::DATA_SISTEMA.addDays(1);
  pressionarNaAba(&tela, "cmd_fechar_item");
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
  pressionarNaAba(&tela, "cmd_SalvarItem");
  EXPECT_EQ(prompts.textos(), QStringList{MDL_RECEBIMENTO::MSG_TITULOS_DESATUALIZADOS.arg("69,25", "74,50")});
  EXPECT_DOUBLE_EQ(saldo(m.produto1), m.estoqueInicial + 12);
  EXPECT_DOUBLE_EQ(titulos(), 69.25);
  auditoria.aceitarSemMovimento(m.deposito1, m.produto1, -10);
  auditar("3. item editado");
  prompts.limpar();
  pressionarNaAba(&tela, "cmd_gerar_financeiro");
  EXPECT_EQ(prompts.textos(), QStringList{"Titulos Gerados com Exito"});
  EXPECT_DOUBLE_EQ(titulos(), 74.5);
  auditar("3b. títulos gerados de novo");

  // The day after, the second item deleted: its 4 leave without a movement.
  G::DATA_SISTEMA = G::DATA_SISTEMA.addDays(1);
  pressionarNaAba(&tela, "cmd_fechar_item");
  selecionar(itens, db().escalar("SELECT MAX(ID_NOTA_FISCAL_ENTRADA_ITEM) FROM NOTA_FISCAL_ENTRADA_ITENS "
                                 "WHERE ID_NOTA_FISCAL_ENTRADA = ?",
                                 {nota})
                        .toLongLong());
  prompts.responder(Resposta::Sim);
  pressionarNaAba(&tela, "cmd_excluir_item");
  EXPECT_DOUBLE_EQ(saldo(m.produto2), m.estoqueInicial);
  auditoria.aceitarSemMovimento(m.deposito1, m.produto2, -4);
  auditar("4. item excluído");

  // The invoice deleted from the list: the 12 go back out with a movement.
  pressionarNaAba(&tela, "cmd_fechar_registro");
  selecionar(achar<QTreeView>(&tela, "lstv_NFeRecebimento"), nota);
  prompts.limpar();
  prompts.responder(Resposta::Sim);
  pressionarNaAba(&tela, "cmd_ExcluirNFe");
  EXPECT_EQ(prompts.textos().size(), 1) << mostrados().toStdString();
  EXPECT_DOUBLE_EQ(saldo(m.produto1), m.estoqueInicial);
  EXPECT_EQ(db().escalar("SELECT EXCLUIDO FROM NOTA_FISCAL_ENTRADA WHERE ID_NOTA_FISCAL_ENTRADA = ?", {nota}).toInt(),
            1);
  auditar("5. recebimento excluído");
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
  tela.abaItens().CARREGA_COMBO_PEDIDOS();
  escolherChave(achar<QComboBox>(&tela, "cbo_PedidoCompra"), pedido);
  prompts.limpar();
  prompts.responder(Resposta::Sim);
  pressionarNaAba(&tela, "cmd_ConfirmaPedidoCompra");
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM COMPRAS_PEDIDO_ITENS WHERE ID_PEDIDO_COMPRA = ? AND Recebido = 1",
                         {pedido}).toInt(),
            2);
  EXPECT_DOUBLE_EQ(db().escalar("SELECT TT_VALOR_FATURA FROM NOTA_FISCAL_ENTRADA WHERE ID_NOTA_FISCAL_ENTRADA = ?",
                                {nota}).toDouble(),
                   80);
  auditar("1. linhas do pedido recebidas");

  escolherChave(achar<QComboBox>(&tela, "cbo_FormaPagamento"), m.prazo);
  pressionarNaAba(&tela, "cmd_SalvarNFRecebimento");
  prompts.limpar();
  pressionarNaAba(&tela, "cmd_gerar_financeiro");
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
  pressionarNaAba(&tela, "cmd_gerar_financeiro");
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
  clicarLinha(esquerda, linha);
  achar(&transf, "txt_qtd_movimento")->setText(QStringLiteral("4"));
  prompts.limpar();
  prompts.responder(Resposta::Sim);
  prompts.responder(Resposta::Sim);
  pressionar(&transf, "cmd_Direita");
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
  clicarLinha(achar<QTreeView>(&estoque, "ListV_Depositos"),
              db().escalar("SELECT ID_ESTOQUE_DEPOSITO_PROD FROM ESTOQUE_DEPOSITOS_PROD "
                           "WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ?",
                           {m.deposito1, m.produto2}).toLongLong());
  duploClique(achar<QTreeView>(&estoque, "ListV_Depositos"));
  achar(&estoque, "txt_Quantidade")->setText(QStringLiteral("7"));
  pressionar(&estoque, "cmd_Salvar_Mov_estoque");
  EXPECT_DOUBLE_EQ(saldo(m.deposito1, m.produto2), 7);
  auditoria.aceitarSemMovimento(m.deposito1, m.produto2, 7 - antes);
  auditar("4. contagem");
}

}  // namespace

}  // namespace teste
