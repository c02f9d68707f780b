// The road's production branches: a machine's stoppage priced by a receipt,
// a sales-order line planned, made and reported into stock, and a tracking
// ID with a maintenance record and its PDF report.
#include <QTemporaryDir>

#include "e2e/estrada/estrada.h"
#include "production/form_maquinasequipamentos.h"
#include "production/form_maquinasequipamentos_historico.h"
#include "production/form_of.h"
#include "production/form_of_ordens.h"
#include "production/form_pcp.h"
#include "production/form_rastreio_manutencao.h"
#include "production/form_trackerid.h"
#include "purchasing/mdl_compras.h"
#include "purchasing/mdl_pedidos_compra.h"
#include "support/combo_digitada.h"

namespace teste {

namespace {

using ord::Resposta;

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
  tela.show();
  auto* maquinas = achar<QTreeView>(&tela, "lstv_MaquinasEquipamentos");
  selecionar(maquinas, m.maquina);
  duploClique(maquinas);
  ASSERT_EQ(tela.maquinaAtual(), m.maquina);
  pressionar(&tela, "cmd_AdicionarHistorico");
  achar<QComboBox>(&tela, "cbo_TipoManutencao")->setEditText(QStringLiteral("Corretiva"));
  achar(&tela, "txt_DataParada")->setText(QStringLiteral("05/03/2024"));
  pressionar(&tela, "cmd_Salvar_Manutencao");
  ASSERT_EQ(prompts.textos(), QStringList{QStringLiteral("Salvo com Sucesso")});
  const qint64 parada = tela.historico().materiais().pai();
  pressionar(&tela, "cmd_AdicionarMateriais");
  teste::digitarItem(achar<QComboBox>(&tela, "cbo_Produto"), m.produto1);
  escolherChave(achar<QComboBox>(&tela, "cbo_Produto"), m.produto1);
  EXPECT_EQ(achar(&tela, "txt_Valor")->text(), QStringLiteral("1.234,50"));
  achar(&tela, "txt_Qtde_Item")->setText(QStringLiteral("2"));
  pressionar(&tela, "cmd_Salvar_Itens");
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
  pcp.show();
  clicarLinha(achar<QTreeView>(&pcp, "LstV_PCP"), linha);
  duploClique(achar<QTreeView>(&pcp, "LstV_PCP"));
  ASSERT_EQ(pcp.pcp().linhas(), 1) << mostrados().toStdString();
  pcp.pcp().modelo()->marcar(0, true);
  pressionar(&pcp, "cmd_itens");
  achar(&pcp, "txt_PrazoEntrega")->setText(QStringLiteral("20/03/2024"));
  pressionar(&pcp, "cmd_CriarOF");
  ASSERT_EQ(prompts.textos(), QStringList{QStringLiteral("OP Lançada com Sucesso.")});
  const qint64 op = pcp.idOpNova();
  auditar("ordem de produção");
  prompts.limpar();

  Form_OF of;
  of.Form_Load();
  of.show();
  auto* ordens = achar<QTreeView>(&of, "LstV_OP");
  clicarLinha(ordens, op);
  // A part reported and deleted again: its output goes in and comes back out.
  duploClique(ordens);
  achar(&of, "txt_QtdeAprovada")->setText(QStringLiteral("4"));
  escolher(achar<QComboBox>(&of, "cbo_Colaborador"), QStringLiteral("Operador Lima"));
  pressionar(&of, "cmd_SalvarApontamento");
  ASSERT_TRUE(prompts.textos().isEmpty()) << mostrados().toStdString();
  auditar("apontamento parcial");
  selecionar(achar<QTreeView>(&of, "LstV_OP_Apontamentos"),
             db().escalar("SELECT MAX(ID_OP_LANCAMENTO) FROM ORDEM_PRODUCAO_LANCAMENTO").toLongLong());
  prompts.responder(ord::Resposta::Sim);
  pressionar(&of, "cmd_Excluir_Apontamento");
  ASSERT_EQ(prompts.textos().size(), 1) << mostrados().toStdString();
  auditar("apontamento excluído");
  prompts.limpar();

  duploClique(ordens);
  achar(&of, "txt_QtdeAprovada")->setText(QStringLiteral("10"));
  escolher(achar<QComboBox>(&of, "cbo_Colaborador"), QStringLiteral("Operador Lima"));
  prompts.responder(ord::Resposta::Sim);
  pressionar(&of, "cmd_SalvarApontamento");
  EXPECT_EQ(prompts.textos().size(), 1) << mostrados().toStdString();
  EXPECT_EQ(db().escalar("SELECT QUANTIDADE FROM ESTOQUE_DEPOSITOS_PROD WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ?",
                         {m.deposito1, m.produto1})
                .toDouble(),
            m.estoqueInicial + 10);
  EXPECT_EQ(db().escalar("SELECT ENCERRADA FROM ORDEM_PRODUCAO WHERE ID_OP = ?", {op}).toInt(), 1);
  auditar("apontamento da ordem de produção");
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
  rastreio.show();
  pressionar(&rastreio, "cmd_Add");
  const qint64 id = rastreio.rastreioAtual();
  ASSERT_GT(id, 0) << mostrados().toStdString();
  pressionar(&rastreio, "cmd_Fechar_Add_Registro");
  auto* lista = achar<QTreeView>(&rastreio, "lstv_Rastreio");
  clicarLinha(lista, id);
  pressionar(&rastreio, "cmd_Add_movimentos");
  escolher(achar<QComboBox>(&rastreio, "cbo_PedidoCompra"), QString::number(compra));
  escolher(achar<QComboBox>(&rastreio, "cbo_PedidoVenda"), QString::number(venda));
  achar(&rastreio, "txt_Invoice")->setText(QStringLiteral("NF 000001"));
  achar(&rastreio, "txt_Invoice_data")->setText(QStringLiteral("05/03/2024"));
  achar(&rastreio, "txt_Invoice_valor")->setText(QStringLiteral("1.234,5"));
  achar(&rastreio, "txt_Invoice_previsao")->setText(QStringLiteral("20/03/2024"));
  prompts.limpar();
  pressionar(&rastreio, "cmd_Salvar_Rastreio_Movimentos");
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
  manutencao.show();
  pressionar(&manutencao, "cmd_NOVO");
  teste::digitarItem(achar<QComboBox>(&manutencao, "cbo_Produtos"), m.produto1);
  escolherChave(achar<QComboBox>(&manutencao, "cbo_Produtos"), m.produto1);
  achar(&manutencao, "txt_Dt_Manutencao")->setText(QStringLiteral("05/03/2024"));
  pressionar(&manutencao, "cmd_CONFIRMAR");
  const qint64 registro = manutencao.manutencaoAtual();
  ASSERT_GT(registro, 0) << mostrados().toStdString();
  prompts.responderTexto(caminho);
  prompts.responderTexto(QStringLiteral("Laudo da bomba"));
  pressionar(&manutencao, "cmd_AdicionarDocumento");
  const auto doc = db().primeira("SELECT * FROM R_MANUTENCAO_DOCUMENTOS WHERE ID_MANUTENCAO = ?", {registro});
  ASSERT_TRUE(doc) << mostrados().toStdString();
  EXPECT_EQ(doc->valor("Documento").toByteArray(), laudo);
  EXPECT_EQ(doc->inteiro("ID_EMPRESA"), m.empresa);
  auditar("2. manutenção com documento");
}

}  // namespace

}  // namespace teste
