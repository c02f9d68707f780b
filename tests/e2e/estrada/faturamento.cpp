// The road's steps of the invoice: company 2's invoice to the same customer
// made first, the invoice of the sales order with its stock and delivered
// quantities, a second invoice cancelled, titles with settlements kept, and
// company 2's invoice out of company 1's lists and files.
#include "e2e/estrada/estrada.h"

namespace teste {

namespace estrada {

using ord::Resposta;

// The decoy: company 2 sells the same customer first, under number 1 + 40.
ORDANIX_PASSO_DA_ESTRADA(notaDaOutraEmpresa) {
  const teste::Mundo& m = e.mundo;
  e.entrar(m.empresa2, m.entidadeEmpresa2);
  const qint64 pedidoIsca = e.pedidoNaTela(m.cliente, {{"PC-02", "1", "50,00"}});
  e.abrirNotas();
  p.isca = e.cabecalhoNaTela(m.cliente, true, QStringLiteral("41"));
  ASSERT_GT(p.isca, 0) << e.mostrados().toStdString();
  ASSERT_TRUE(e.itemDoPedidoNaTela(pedidoIsca, 1, m.cfop6102, m.deposito2, "1")) << e.mostrados().toStdString();
  pressionarNaAba(e.nf, "cmd_Gerar_Contas");
  ASSERT_EQ(e.titulosDaNota(p.isca).size(), 3u) << e.mostrados().toStdString();
  e.nf.reset();
  e.auditar("nota da outra empresa");
  p.movimentosIsca = e.movimentos();
}

// 2. A new invoice, numbered the company's highest + 1, both lines with a warehouse.
ORDANIX_PASSO_DA_ESTRADA(notaDoPedido) {
  const teste::Mundo& m = e.mundo;
  e.abrirNotas();
  pressionarNaAba(e.nf, "cmd_NovoRegistro");
  EXPECT_EQ(e.txt("txt_NFe"), "1") << "company 2's number 1 + 40 is not company 1's";
  e.prompts.limpar();
  p.nota1 = e.cabecalhoNaTela(m.cliente, true);
  ASSERT_GT(p.nota1, 0) << e.mostrados().toStdString();
  EXPECT_EQ(e.nota(p.nota1).inteiro("NUMERO_NFe"), 1);
  EXPECT_EQ(e.nota(p.nota1).inteiro("ID_ENTIDADE_CLIENTE"), m.cliente);
  EXPECT_EQ(e.nota(p.nota1).inteiro("ID_FORMA_PGTO"), m.prazo) << "the customer's payment term comes with it";
  const qint64 antes = e.movimentos();
  ASSERT_TRUE(e.itemDoPedidoNaTela(p.pedido, 1, m.cfop6102, m.deposito1, "6")) << e.mostrados().toStdString();
  ASSERT_TRUE(e.itemDoPedidoNaTela(p.pedido, 2, m.cfop6102, m.deposito1, "5")) << e.mostrados().toStdString();
  EXPECT_DOUBLE_EQ(e.saldo(m.deposito1, m.produto1), 94);
  EXPECT_DOUBLE_EQ(e.saldo(m.deposito1, m.produto2), 95);
  EXPECT_EQ(e.movimentos(), antes + 2) << "one movement each";
  EXPECT_DOUBLE_EQ(e.entregue(p.linha1), 6);
  EXPECT_DOUBLE_EQ(e.entregue(p.linha2), 5);
  p.n1 = e.nota(p.nota1);
  EXPECT_DOUBLE_EQ(p.n1.numero("TT_VALOR_PRODUTOS"), 93.75);
  EXPECT_GE(p.n1.numero("TT_VALOR_NOTA"), 93.75);
  EXPECT_DOUBLE_EQ(p.n1.numero("TT_VALOR_FATURA"), p.n1.numero("TT_VALOR_NOTA"));
  e.auditar("2. nota");
}

// 7. A second invoice of what is left, cancelled: stock, order and titles given back.
ORDANIX_PASSO_DA_ESTRADA(segundaNotaCancelada) {
  const teste::Mundo& m = e.mundo;
  e.abrirNotas();
  const qint64 nota2 = e.cabecalhoNaTela(m.cliente, true);
  ASSERT_GT(nota2, p.nota1) << e.mostrados().toStdString();
  EXPECT_EQ(e.nota(nota2).inteiro("NUMERO_NFe"), 2);
  ASSERT_TRUE(e.itemDoPedidoNaTela(p.pedido, 1, m.cfop6102, m.deposito2, "4")) << e.mostrados().toStdString();
  ASSERT_TRUE(e.itemDoPedidoNaTela(p.pedido, 2, m.cfop6102, m.deposito2, "3")) << e.mostrados().toStdString();
  EXPECT_DOUBLE_EQ(e.entregue(p.linha1), 10);
  EXPECT_DOUBLE_EQ(e.entregue(p.linha2), 8);
  EXPECT_DOUBLE_EQ(e.saldo(m.deposito2, m.produto1), 96);
  pressionarNaAba(e.nf, "cmd_Gerar_Contas");
  EXPECT_EQ(e.titulosDaNota(nota2).size(), 3u);
  e.auditar("7. segunda nota");
  pressionarNaAba(e.nf, "cmd_HabilitarCancelamento");
  e.escrever("txt_Motivo_Cancelamento", QStringLiteral("Erro de digitacao no pedido"));
  e.prompts.limpar();
  e.prompts.responder(Resposta::Sim);
  pressionarNaAba(e.nf, "Cmd_CancelarNFe");
  EXPECT_TRUE(e.prompts.textos().contains("Salvo com Sucesso!")) << e.mostrados().toStdString();
  EXPECT_TRUE(e.nota(nota2).logico("CANCELADA"));
  EXPECT_DOUBLE_EQ(e.saldo(m.deposito2, m.produto1), 100);
  EXPECT_DOUBLE_EQ(e.saldo(m.deposito2, m.produto2), 100 - 1);  // the decoy's piece stays out
  EXPECT_DOUBLE_EQ(e.entregue(p.linha1), 6);
  EXPECT_DOUBLE_EQ(e.entregue(p.linha2), 5);
  EXPECT_TRUE(e.titulosDaNota(nota2).empty());
  EXPECT_EQ(
      e.db()
          .escalar("SELECT COUNT(*) FROM C_PAGAR_RECEBER WHERE ID_NOTA_FISCAL_SAIDA = ? AND CANCELADA = 1", {nota2})
          .toInt(),
      3);
  e.auditar("7. cancelamento");
}

// Regenerating the first invoice's titles is refused: they have settlements.
ORDANIX_PASSO_DA_ESTRADA(titulosComBaixaNaoRecriados) {
  e.nf->REPOSICIONA_NOTA(p.nota1);
  e.prompts.limpar();
  e.prompts.responder(Resposta::Sim);
  pressionarNaAba(e.nf, "cmd_Gerar_Contas");
  EXPECT_EQ(e.prompts.textos(), (QStringList{"Deseja recriar os Títulos?",
                                             "Há Títulos com Baixa neste documento. Os Títulos não foram recriados."}));
  EXPECT_EQ(e.titulosDaNota(p.nota1).size(), 3u);
  EXPECT_EQ(e.titulosDaNota(p.nota1)[0].inteiro("ID_C_PAGAR_RECEBER"), p.t1);
  e.auditar("7. títulos recusados");
}

// 9. Company 2's invoice is in no list or file of company 1.
ORDANIX_PASSO_DA_ESTRADA(outraEmpresaAParte) {
  const teste::Mundo& m = e.mundo;
  e.abrirNotas();
  EXPECT_FALSE(e.ids(e.nf->cabecalho().modelo()).contains(p.isca));
  EXPECT_TRUE(e.ids(e.nf->cabecalho().modelo()).contains(p.nota1));
  e.abrirFinanceiro();
  for (const auto& t : e.titulosDaNota(p.isca)) {
    EXPECT_FALSE(e.ids(e.listaFinanceiro()).contains(t.inteiro("ID_C_PAGAR_RECEBER")));
  }
  EXPECT_FALSE(
      linhasDoArquivo(p.efd).join('\n').contains(QStringLiteral("|C100|1|0|%1|55|00|001|41|").arg(m.cnpjCliente)));
  EXPECT_EQ(e.movimentos() - p.movimentosIsca, 6) << "2 sold, 2 sold and 2 given back";
  e.auditar("9. outra empresa");
}

}  // namespace estrada

}  // namespace teste
