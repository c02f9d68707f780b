// The road's steps of finance: the invoice's titles settled (in part through
// the frame, whole by "BAIXAR") and the week's cash flow with its forecast;
// and the branch of the customer's first title collected by boleto.
#include "e2e/estrada/estrada.h"
#include "finance/form_emissaoboleto.h"
#include "finance/form_financeiro_fluxo.h"
#include "platform/formato.h"

namespace teste {

namespace estrada {

// 5. Finance: title 1 settled in part through the frame, title 2 by "BAIXAR".
ORDANIX_PASSO_DA_ESTRADA(baixas) {
  const auto titulos = e.titulosDaNota(p.nota1);
  p.t1 = titulos[0].inteiro("ID_C_PAGAR_RECEBER");
  const qint64 t2 = titulos[1].inteiro("ID_C_PAGAR_RECEBER");
  e.abrirFinanceiro();
  ASSERT_TRUE(e.ids(e.listaFinanceiro()).contains(p.t1));
  e.prompts.limpar();
  e.baixarParte(p.t1, QStringLiteral("10,00"));
  EXPECT_EQ(e.prompts.textos(), QStringList()) << e.mostrados().toStdString();
  e.baixarTudo(t2);
  EXPECT_DOUBLE_EQ(e.titulo(p.t1)->numero("Valor_Pago"), 10);
  EXPECT_DOUBLE_EQ(e.titulo(t2)->numero("Valor_Saldo"), 0);
  EXPECT_DOUBLE_EQ(e.titulo(t2)->numero("Valor_Pago"), titulos[1].numero("Valor_Final"));
  e.auditar("5. baixas");
}

// 10. The week's cash flow: the day of the settlements lists the road's
// receipts and stores its closing balance; the forecast shows what stays
// open by due day, company 2's titles apart.
ORDANIX_PASSO_DA_ESTRADA(fluxoDeCaixa) {
  const teste::Mundo& m = e.mundo;
  const QDate hoje(2024, 3, 5);
  const auto baixasDoDia = e.linhas(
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
  e.prompts.limpar();
  auto fluxo = std::make_unique<Form_Financeiro_Fluxo>();
  fluxo->Form_Load();
  fluxo->show();
  EXPECT_EQ(e.prompts.textos(), QStringList()) << "today's row is found";
  auto* grade = e.achar<QTreeView>(fluxo.get(), "lstv_Fluxo_Caixa");
  EXPECT_EQ(e.textoCelula(grade, e.linhaAtual(grade), 0), QStringLiteral("05/03/2024 - Terça-Feira"));
  EXPECT_EQ(e.textoCelula(grade, e.linhaAtual(grade), 4), ord::formatarNumero(recebido, QStringLiteral("#,##0.00")));
  EXPECT_EQ(e.textoCelula(grade, e.linhaAtual(grade), 7), ord::formatarNumero(recebido, QStringLiteral("#,##0.00")));
  EXPECT_NEAR(e.db()
                  .escalar("SELECT VALOR_SALDO FROM C_PAGAR_RECEBER_MOV_SALDOS WHERE ID_EMPRESA = ? AND DATA_SALDO = ?",
                           {m.empresa, hoje})
                  .toDouble(),
              recebido, 0.001);
  e.duploClique(grade);
  auto* movimentosDoDia = e.achar<QTreeView>(fluxo.get(), "LstV_Movimentacao");
  QStringList listados = e.coluna(movimentosDoDia, 1);
  listados.removeLast();  // the totals row
  EXPECT_EQ(listados, idsBaixas);
  e.auditar("10. fluxo de caixa");

  // The forecast over the titles' due days: each day's open receivables.
  e.achar(fluxo.get(), "txt_DataFinal")->setText(QStringLiteral("30/06/2024"));
  pressionar(fluxo, "cmd_PESQUISAR");
  int diasComTitulos = 0;
  for (int i = 0; i < e.linhasDe(grade); ++i) {
    const QDate dia = ord::lerDataBr(e.textoCelula(grade, i, 0).left(10));
    const double aberto = e.db()
                              .escalar(
                                  "SELECT SUM(Valor_Saldo) FROM C_PAGAR_RECEBER WHERE ID_EMPRESA = ? AND "
                                  "Data_Vencimento = ? AND C_RECEBER = 1 AND EXCLUIDO = 0 AND CANCELADA = 0",
                                  {m.empresa, dia})
                              .toDouble();
    if (aberto > 0) ++diasComTitulos;
    EXPECT_EQ(e.textoCelula(grade, i, 1), ord::formatarNumero(aberto, QStringLiteral("#,##0.00")))
        << dia.toString().toStdString();
  }
  EXPECT_GT(diasComTitulos, 0);
  fluxo.reset();
  e.auditar("10. previsão");
}

}  // namespace estrada

namespace {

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
  pressionarNaAba(nf, "cmd_Gerar_Contas");
  const auto titulos = titulosDaNota(nota);
  ASSERT_EQ(titulos.size(), 3u) << mostrados().toStdString();
  nf.reset();
  const double valor = titulos[0].numero("Valor");
  const QDate vencimento = titulos[0].data("Data_Vencimento");

  Form_EmissaoBoleto tela;
  tela.Form_Load();
  tela.show();
  auto* lista = achar<QTreeView>(&tela, "listview_Boletos");
  const auto combo = [&](const char* nome) { return achar<QComboBox>(&tela, nome); };
  prompts.limpar();
  pressionar(&tela, "cmd_NovoRegistro");
  EXPECT_EQ(achar(&tela, "txt_NossoNumero")->text(), "1");
  escolher(combo("cbo_Participante"), QStringLiteral("Comércio Mineiro d'Ouro Ltda"));
  achar(&tela, "txt_Valor")->setText(ord::formatarMoeda(valor));
  achar(&tela, "txt_DtVencimento")->setText(ord::dataBr(vencimento));
  escolher(combo("cbo_Especie"), QStringLiteral("01 Duplicata Mercantil"));
  escolher(combo("cbo_Banco"), QStringLiteral("Banco da Estrada S.A."));
  escolher(combo("cbo_ContaApelido"), QStringLiteral("Cobrança"));
  escolher(combo("cbo_Convenio"), QStringLiteral("1234567"));
  pressionar(&tela, "cmd_Salvar");
  ASSERT_TRUE(prompts.exibidos().empty()) << mostrados().toStdString();
  const auto boleto = db().primeira("SELECT * FROM BOLETOS WHERE ID_EMPRESA = ? AND EXCLUIDO = 0", {m.empresa});
  ASSERT_TRUE(boleto);
  EXPECT_EQ(boleto->inteiro("ID_BANCO_CONTA_CONVENIO"), m.convenio);
  EXPECT_DOUBLE_EQ(boleto->numero("VALOR"), valor);
  auditar("boleto");

  const qint64 id = boleto->inteiro("ID_BOLETO");
  clicarLinha(lista, id);
  const QString arquivo = ambiente->emPrograma(QStringLiteral("BOLETOS/INCLUSAO/boleto1.txt"));
  prompts.responderTexto(arquivo);
  pressionar(&tela, "cmd_GerarBoleto");
  EXPECT_TRUE(prompts.textos().contains("BOLETO GERADO COM EXITO!")) << mostrados().toStdString();
  const QStringList linhas = linhasDoArquivo(arquivo);
  EXPECT_TRUE(linhas.contains(QStringLiteral("SacadoNome=Comércio Mineiro d'Ouro Ltda")));
  EXPECT_TRUE(linhas.contains(QStringLiteral("SacadoCPFCNPJ=") + m.cnpjCliente));
  EXPECT_TRUE(linhas.contains(QStringLiteral("TituloValor=41,66")));  // the first of three instalments of 125,00
  EXPECT_TRUE(linhas.contains(QStringLiteral("TituloDataVencimento=") + ord::dataBr(vencimento)));
  EXPECT_TRUE(linhas.contains(QStringLiteral("TituloNossoNumero=1")));
}

}  // namespace

}  // namespace teste
