// The main window's report entries: every entry is an action named after its
// menu control, runs its key with its payable flag, and the dated ones keep
// the period of the boxes that gave a date.
#include <gtest/gtest.h>

#include "foundation/mdl_globais.h"
#include "shell/entradas_relatorios.h"
#include "relatorio/mdl_relatorios.h"
#include "platform/telas.h"
#include "support/prompt_roteiro.h"

namespace test_entradas_relatorios {

namespace {

namespace G = MDL_GLOBAIS;
using MDL_Relatorios::ChamadaRelatorio;

// Records the default text of every input box as well.
class Prompts : public teste::PromptRoteiro {
 public:
  // Notes the default before handing the box to the base class, whose answer is returned
  // unchanged, so a cancelled box is recorded too.
  std::optional<QString> entrada(const QString& texto, const QString& titulo, const QString& padrao) override {
    padroes.push_back(padrao);
    return teste::PromptRoteiro::entrada(texto, titulo, padrao);
  }
  // One entry for each input box, in the order asked. Messages add none, so its indexes drift from
  // those of exibidos() once a date has been refused.
  std::vector<QString> padroes;
};

// Puts a recorder where the reports are opened, so what a menu entry asks for lands in chamadas
// and can be compared. The system date, the period and that hook outlive a single test, which is
// why they are set before and put back after each one.
class EntradasRelatorios : public ::testing::Test {
 protected:
  void SetUp() override {
    // The period boxes offer this date as their default, and the report of clients without quotes
    // takes it as its end, so several expected values below depend on it.
    G::DATA_SISTEMA = QDate(2022, 4, 10);
    // A period left by another test would show up as the start and end of an entry whose boxes are
    // cancelled, in place of the zero dates.
    ord::periodoRelatorios() = {};
    ord::registrarTelasRelatorios();
    MDL_Relatorios::definirAbertura([this](const ChamadaRelatorio& c) { chamadas.push_back(c); });
  }
  void TearDown() override {
    // The callback captures this fixture, which the test framework destroys after each test; left
    // in place, it would write to a vector that no longer exists.
    MDL_Relatorios::definirAbertura({});
    ord::periodoRelatorios() = {};
    G::LIMPA_ESTADO();
  }
  void executar(const char* controle) {
    // The control name goes between a prefix and a suffix: pagarbanco runs MDI.pagarbanco_Click.
    // It is read as UTF-8 because some names carry accents, such as relatoriocomissões, and would
    // not match if read as Latin-1.
    ord::Telas::executarAcao(QStringLiteral("MDI.") + QString::fromUtf8(controle) + QStringLiteral("_Click"));
  }
  Prompts prompts;
  // One element for each report run, in order. A test that does not clear it between clicks must
  // read the next index each time.
  std::vector<ChamadaRelatorio> chamadas;
};

struct Entrada {
  const char* controle;
  const char* chave;
  // Tells apart entries that share a key: recebervencimento and pagarvencimento run the same
  // report and differ in this flag alone.
  bool pagar;
};

// Day zero of OLE Automation dates, which a report receives when no period applies to it or none
// was given.
const QDate kZero(1899, 12, 30);

TEST_F(EntradasRelatorios, CadaEntradaDatadaRodaASuaChaveComOPeriodoDasCaixas) {
  // The control is what identifies a row, as a key may come more than once: produtosvendidos and
  // faturamentoporproduto both run Faturamento_Detalhado_Agrupado_Produto.
  const Entrada datadas[] = {
      {"relatorioprodutoscompradosprodutos", "Produtos_Comprados_Ordenado_Produtos", false},
      {"relatorioprodutoscompradorfornecedor", "Produtos_Comprados_Ordenado_Fornecedor", false},
      {"relatorioprodutoscompradorvalor", "Produtos_Comprados_Ordenado_Acumulo_Compras", false},
      {"relatorioprodutoscentrocusto", "Produtos_Comprados_Ordenado_CentroCusto", false},
      {"ImpostosNFeRecebidas", "NFes_Recebidas_IMPOSTOS", false},
      {"nf_entrada_agrupada_data_entrada", "NFes_Recebidas_Agrupadas_Data_Entrada", false},
      {"estoque_diario", "Estoque_Movimentos_BETA_2", false},
      {"relatoriostatusrequisicao", "Requisicoes", false},
      {"PedidosFornecedor", "Pedido_Compras_Ordenados_FORNECEDOR", false},
      {"PedidoProduto", "Pedido_Compras_Ordenados_PRODUTO", false},
      {"produtosvendidos", "Faturamento_Detalhado_Agrupado_Produto", false},
      {"relatoriocomissões", "Comissao", false},
      {"pedidoscarteiracliente", "Pedido_Vendas_Clientes", false},
      {"pedidoscarteiraproduto", "Pedido_Vendas_Produto", false},
      {"pedidoscarteiravalor", "Pedido_Vendas_Valor", false},
      {"PedidosPedidoCliente", "Pedido_Vendas_Pesquisa_Pedido_Cliente", false},
      {"listaprodutos", "Romaneio_Producao_Expedicao", false},
      {"statusorcamento", "Orcamento_Status", false},
      {"Status_OR_Item", "Orcamento_Status_Item", false},
      {"orcamentovendedor", "Orcamento_Status_Vendedor", false},
      {"orcamentosstatus", "Orcamento_Status_Agrupado_Status", false},
      {"vales_cliente_mes_produto", "Vales_Por_Cliente_Mes_Produto", false},
      {"vales_cliente_produto", "Vales_Por_Cliente_Produto", false},
      {"valespocidade", "Vales_Agrupado_Cidade_Produto", false},
      {"valesproduto", "Vales_Por_Produto", false},
      {"vales_emitidos_listaCorrida", "Vales_Lista_Corrida_NumVale", false},
      {"total_nfe", "Faturamento_Detalhado_Agrupado_Produto_NFe", false},
      {"relatorionfescanceladas", "Faturamento_Detalhado_Agrupado_Produto_Nfe_Canceladas", false},
      {"Nfe_emitidas_Grupo_Pedido_Cliente", "Faturamento_Geral_Por_PedidoCliente", false},
      {"faturamentocliente", "Faturamento_por_cliente", false},
      {"faturamentoporproduto", "Faturamento_Detalhado_Agrupado_Produto", false},
      {"faturamentopordata", "Faturamento_por_data_emissao", false},
      {"faturamentoCFOP", "Faturamento_Detalhado_Agrupado_CFOP_Cliente", false},
      {"movimentofinanceiro", "Movimentacao_Financeira", false},
      {"movfinaconsolidado", "Movimentacao_Financeira_Consolidado", false},
      {"recebervencimento", "Movimentacao_Financeira_Agrupado_Data_Vencimento", false},
      {"receberlancamento", "Movimentacao_Financeira_Agrupado_Data_Lancamento", false},
      {"sinteticoCliente", "Movimentacao_Financeira_Agrupado_Participante_Painel", false},
      {"recebercliente", "Movimentacao_Financeira_Agrupado_Participante", false},
      {"ContasReceberBaixas", "Movimentacao_Financeira_Agrupado_Participante_Baixas", false},
      {"ContasReceberBaixas_Parcial", "Movimentacao_Financeira_Agrupado_Participante_Baixas_Parcial", false},
      {"receberbanco", "Movimentacao_Financeira_Agrupado_Banco", false},
      {"recebercentrodecusto", "Movimentacao_Financeira_Agrupado_Data_CCusto", false},
      {"receberatrasado", "Movimentacao_Financeira_Atrasados", false},
      {"TitulosAtrasoCliente", "Movimentacao_Financeira_Atrasados_Participante", false},
      {"pagarvencimento", "Movimentacao_Financeira_Agrupado_Data_Vencimento", true},
      {"pagarlançamento", "Movimentacao_Financeira_Agrupado_Data_Lancamento", true},
      {"pagarfornecedor", "Movimentacao_Financeira_Agrupado_Participante", true},
      {"ContasPagarBaixas", "Movimentacao_Financeira_Agrupado_Participante_Baixas", true},
      {"ContasPagarBaixas_Parcial", "Movimentacao_Financeira_Agrupado_Participante_Baixas_Parcial", true},
      {"pagarbanco", "Movimentacao_Financeira_Agrupado_Banco", true},
      {"pagarcentrodecusto", "Movimentacao_Financeira_Agrupado_Data_CCusto", true},
      {"centodecustoconsolidado", "Movimentacao_Financeira_Agrupado_Data_CCusto_Consolidado", true},
      {"pagaratrasodo", "Movimentacao_Financeira_Atrasados", true},
      {"ApagarAtrasadoFornecedor", "Movimentacao_Financeira_Atrasados_Participante", true},
      {"producaodia", "OP_LANCAMENTOS_DIA", false},
      {"producaoproduto", "OP_LANCAMENTOS_PRODUTO", false},
      {"producaocolaborador", "OP_LANCAMENTOS_PRODUTO_OPERADOR", false},
      {"prodcolbasintetico", "OP_LANCAMENTOS_PRODUTO_OPERADOR_SINTETICO", false},
      {"historicomanutencoes", "Cadastro_Maquinas_Paradas", false},
      {"indicadormotivorefugo", "OP_LANCAMENTOS_PRODUTO_REFUGO_RESUMO", false},
      {"indicadorclientesatendidos", "Indicador_Faturamento_Clientes_Atendidos_Qtde", false},
      {"evolucaofaturamento", "Movimentacao_Financeira_Faturamento_Grupo_Mensal_X_Anual", false},
      {"LucratividadeMensal", "BI_Lucratividade", false},
      {"MargemContribuicao", "Margem_Contribuicao", false},
      {"SaidasCentroCusto", "BI_Centro_Custo", false},
      {"pedidosvendafaturamentoproduto", "BI_Vendas_Clientes", false},
      {"PedidosFaturamentoValor", "BI_Vendas_Clientes_Valor", false},
      {"NFeImpostos", "Faturamento_Detalhado_Agrupado_CFOP_Cliente_IMPOSTOS", false},
  };
  // A second check on the keys: one misspelt in the same way in the menu and in the table above
  // would still be missing from this catalogue.
  const QStringList catalogo = MDL_Relatorios::CHAVES_RELATORIOS();
  for (const Entrada& e : datadas) {
    SCOPED_TRACE(e.controle);
    // Calls and prompts are both emptied for each entry, so the counts below belong to this entry
    // alone.
    chamadas.clear();
    prompts.limpar();
    // Answers are used in the order given, the first for the start and the second for the end. The
    // day comes first: this is 1 February, and would be 2 January if the month were read first.
    prompts.responderTexto(QStringLiteral("01/02/2022"));
    prompts.responderTexto(QStringLiteral("28/02/2022"));
    executar(e.controle);
    // Stops the test when the entry ran nothing, since the element read next would not exist.
    ASSERT_EQ(chamadas.size(), 1u);
    const ChamadaRelatorio& c = chamadas[0];
    EXPECT_EQ(c.chave, QString::fromLatin1(e.chave));
    EXPECT_TRUE(catalogo.contains(c.chave));
    EXPECT_EQ(c.pagar, e.pagar);
    EXPECT_EQ(c.inicio, QDate(2022, 2, 1));
    EXPECT_EQ(c.fim, QDate(2022, 2, 28));
    // An entry run from the menu covers the whole period: it brings no list of ids, a record
    // number of 0 and the imprimir flag off.
    EXPECT_TRUE(c.listaIds.isEmpty());
    EXPECT_EQ(c.idRegistro, 0);
    EXPECT_FALSE(c.imprimir);
    // The two date boxes and nothing more; a refused date would have added a message and another
    // box.
    EXPECT_EQ(prompts.exibidos().size(), 2u);
  }
  // The dates are also kept outside the call, where a later entry finds them if its boxes are
  // cancelled.
  EXPECT_EQ(ord::periodoRelatorios().DATA_INICIAL_PERIODO, QDate(2022, 2, 1));
}

TEST_F(EntradasRelatorios, CadaEntradaFixaRodaASuaChaveComDatasZeroSemPerguntar) {
  // These entries ask for no date, so no answers are prepared for them and the report must receive
  // zero dates at both ends.
  const Entrada fixas[] = {
      {"relatorioparticipantes", "Participantes", false},
      {"ParticipantesPorCidade", "Entidades_Ordenado_Cidade", false},
      {"relatoriocotacaocambial", "Cotacao_Cambial", false},
      {"relatoriocentrodecusto", "Centro_de_Custo", false},
      {"relatorioformadepagamento", "Formas_de_Pagamento", false},
      {"relatoriotermosfiscais", "Termos_Fiscais", false},
      {"relatoriocadastrodeprodutos", "Cadastro_de_Produtos", false},
      {"saldos_depositos", "Saldo_Depositos", false},
      {"necessidadeProduto", "Necessidade_Estoques_MRP_PRODUTO", false},
      {"necessidadeMP", "Necessidade_Estoques_MRP_MATERIAPRIMA", false},
      {"listapreçoscliente", "Lista_Precos_Cliente", false},
      {"listaprecosproduto", "Lista_Precos_Produto", false},
      {"PedidosStatus", "Pedido_Vendas_Status", false},
      {"clientesatendidos", "Pedido_Vendas_Clientes_Atendidos", false},
      {"saldoentregarProduto", "Pedido_Vendas_Atrasados_Grupo_Produto", false},
      {"naofaturadosatrasadoscliente", "Pedido_Vendas_Atrasados_Grupo_Cliente", false},
      {"follow", "Follow_Up", false},
      {"MRP", "Pedido_Vendas_Produto_MRP", false},
      {"programacaodeproducao", "Plenejamento_Producao", false},
      {"relatoriocadastrosmaquina", "Cadastro_Maquinas", false},
      {"indicadorparadademaquinas", "Cadastro_Maquinas_Paradas_Indicador", false},
      {"CustosProducao", "Custo_Produto", false},
  };
  // A period left by an earlier entry is not theirs.
  ord::periodoRelatorios().DATA_INICIAL_PERIODO = QDate(2022, 1, 1);
  // The period set above is left in place for the whole loop, so an entry that read it would give
  // 1 January 2022 as its start and fail.
  for (const Entrada& e : fixas) {
    SCOPED_TRACE(e.controle);
    chamadas.clear();
    executar(e.controle);
    ASSERT_EQ(chamadas.size(), 1u);
    EXPECT_EQ(chamadas[0].chave, QString::fromLatin1(e.chave));
    EXPECT_EQ(chamadas[0].inicio, kZero);
    EXPECT_EQ(chamadas[0].fim, kZero);
    EXPECT_FALSE(chamadas[0].pagar);
  }
  // Checked once for the whole table: the loop never clears the prompts, so a box shown by any one
  // of the entries would still be here.
  EXPECT_TRUE(prompts.exibidos().empty());
  // The two entries switched off in the menu run nothing.
  chamadas.clear();
  // The calls were cleared just above and the prompts were found empty, so whatever these two
  // clicks did would show in the checks that follow.
  executar("pedidosfaturadosnfe");
  executar("Mnu_Rel_Mov_Finan_Baixa");
  EXPECT_TRUE(chamadas.empty());
  EXPECT_TRUE(prompts.exibidos().empty());
}

TEST_F(EntradasRelatorios, CaixasCanceladasOuSemDataDeixamOPeriodoComoEstava) {
  // First entry after start-up, Cancel in both boxes: the zero dates.
  executar("pagarbanco");
  // With no answer prepared both boxes count as cancelled, yet the report still runs: Cancel
  // leaves the dates alone and does not stop the entry.
  ASSERT_EQ(chamadas.size(), 1u);
  EXPECT_EQ(chamadas[0].inicio, kZero);
  EXPECT_EQ(chamadas[0].fim, kZero);
  // The boxes offer the system date even though the period itself is still empty, so the default
  // is not a copy of the zero dates that the report receives.
  EXPECT_EQ(prompts.padroes, (std::vector<QString>{QStringLiteral("10/04/2022"), QStringLiteral("10/04/2022")}));

  // Both defaults accepted: the server's start-up date twice.
  prompts.responderTexto(QStringLiteral("10/04/2022"));
  prompts.responderTexto(QStringLiteral("10/04/2022"));
  executar("receberbanco");
  // The calls are not cleared in this test, so this second click is read at index 1, the next one
  // at 2, and so on up to 4.
  EXPECT_EQ(chamadas[1].inicio, QDate(2022, 4, 10));
  EXPECT_EQ(chamadas[1].fim, QDate(2022, 4, 10));

  // A start after the end goes through unchanged; days of 12 or less keep day first.
  prompts.responderTexto(QStringLiteral("12/03/2022"));
  // Without leading zeros it is still read as 1 February. The start, 12 March, therefore falls
  // after the end, and the two are neither swapped nor refused.
  prompts.responderTexto(QStringLiteral("1/2/2022"));
  executar("total_nfe");
  EXPECT_EQ(chamadas[2].inicio, QDate(2022, 3, 12));
  EXPECT_EQ(chamadas[2].fim, QDate(2022, 2, 1));

  // Cancel, then a date that does not exist, refused and cancelled when asked
  // again: both fields keep the last dates given.
  prompts.responderTexto(std::nullopt);
  // Two answers for three boxes: the refused date makes the end box come back, and with no answer
  // left that one is cancelled.
  prompts.responderTexto(QStringLiteral("31/02/2022"));
  executar("producaodia");
  EXPECT_EQ(chamadas[3].inicio, QDate(2022, 3, 12));
  EXPECT_EQ(chamadas[3].fim, QDate(2022, 2, 1));

  // An emptied first box and a new end.
  prompts.responderTexto(QString());
  prompts.responderTexto(QStringLiteral("30/04/2022"));
  executar("estoque_diario");
  // An empty text works like Cancel for its own field only: the start stays at 12 March from two
  // reports earlier, while the end moves to 30 April.
  EXPECT_EQ(chamadas[4].inicio, QDate(2022, 3, 12));
  EXPECT_EQ(chamadas[4].fim, QDate(2022, 4, 30));
  EXPECT_EQ(ord::periodoRelatorios().DATA_FINAL_PERIODO, QDate(2022, 4, 30));
}

TEST_F(EntradasRelatorios, DataQueNaoExisteEhRecusadaEPerguntadaDeNovo) {
  // Each date is first refused and then accepted: February has no day 31, so the next answer
  // becomes the start; there is no month 13, so the last one becomes the end, with the blanks
  // around it ignored.
  prompts.responderTexto(QStringLiteral("31/02/2026"));
  prompts.responderTexto(QStringLiteral("28/02/2026"));
  prompts.responderTexto(QStringLiteral("15/13/2026"));
  prompts.responderTexto(QStringLiteral(" 31/03/2026 "));
  executar("pagarbanco");
  // One report for four answers: it runs once both dates are settled, and a refusal does not set
  // it off.
  ASSERT_EQ(chamadas.size(), 1u);
  EXPECT_EQ(chamadas[0].inicio, QDate(2026, 2, 28));
  EXPECT_EQ(chamadas[0].fim, QDate(2026, 3, 31));

  const auto& e = prompts.exibidos();
  // In order: the start box, the message, the start box again, the end box, the message, the end
  // box again. The indexes used below follow from this.
  ASSERT_EQ(e.size(), 6u);
  EXPECT_EQ(e[1].tipo, teste::Exibido::Tipo::Mensagem);
  EXPECT_EQ(e[1].texto, QStringLiteral("Data inválida: \"31/02/2026\". Digite a data como dd/mm/aaaa."));
  EXPECT_EQ(e[1].titulo, QStringLiteral("ORDENADO POR BANCO"));
  EXPECT_EQ(e[1].icone, ord::Icone::Exclamacao);
  // Asked again with the same words, the refused text in the box.
  EXPECT_EQ(e[2].texto, e[0].texto);
  // Index 1 among the defaults is the same box as e[2], because the message between the two
  // askings of the start has no default.
  EXPECT_EQ(prompts.padroes[1], QStringLiteral("31/02/2026"));
  EXPECT_EQ(e[4].texto, QStringLiteral("Data inválida: \"15/13/2026\". Digite a data como dd/mm/aaaa."));
  // A refused end brings back the end box alone; the start already accepted is not asked for
  // again.
  EXPECT_EQ(e[5].texto, QStringLiteral("Digite a data de VENCIMENTO Final"));
}

TEST_F(EntradasRelatorios, ClientesSemOrcamentoPedeSoADataDeCorte) {
  // Stands for a period left by an earlier entry. The two halves are treated differently below:
  // the start is kept when the box is cancelled, the end is not used.
  ord::periodoRelatorios().DATA_INICIAL_PERIODO = QDate(2022, 1, 15);
  ord::periodoRelatorios().DATA_FINAL_PERIODO = QDate(2022, 1, 31);
  executar("mnu_rel_Clientes_Sem_Orcamentos");  // cancelled
  // A single box, where the dated entries show two.
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].texto, QStringLiteral("Digite a Data de Corte"));
  EXPECT_EQ(prompts.exibidos()[0].titulo, QStringLiteral("DATA DE CORTE"));
  // The box opens empty, unlike the period boxes, which offer the system date.
  EXPECT_EQ(prompts.padroes, std::vector<QString>{QString()});
  ASSERT_EQ(chamadas.size(), 1u);
  EXPECT_EQ(chamadas[0].chave, QStringLiteral("Clientes_Sem_Orcamento"));
  EXPECT_EQ(chamadas[0].inicio, QDate(2022, 1, 15));
  // The end is the system date from SetUp, 10 April, and not the 31 January put in the period
  // above.
  EXPECT_EQ(chamadas[0].fim, QDate(2022, 4, 10));

  prompts.responderTexto(QStringLiteral("01/03/2022"));
  executar("mnu_rel_Clientes_Sem_Orcamentos");
  // The date typed becomes the start of the call, read day first as 1 March, and replaces the 15
  // January that served while the box was cancelled.
  EXPECT_EQ(chamadas[1].inicio, QDate(2022, 3, 1));
  EXPECT_EQ(chamadas[1].fim, QDate(2022, 4, 10));
}

TEST_F(EntradasRelatorios, TextosDasCaixas) {
  struct Caso {
    const char* controle;
    // p1 and t1 are the text and the title expected in the first box, p2 and t2 those in the
    // second.
    const char* p1;
    const char* t1;
    const char* p2;
    const char* t2;
  };
  // The comparison is exact, so accents, capitals and spacing count, down to the two blanks after
  // "Final" in pedidoscarteiracliente.
  const Caso casos[] = {
      {"relatorioprodutoscompradosprodutos", "Digite a data de EMISSÃO INICIAL da Nota do Fornecedor", "Ordanix",
       "Digite a data de EMISSÂO FINAL da Nota do Fornecedor", "Ordanix"},
      {"pedidoscarteiracliente", "Digite a data Inicial do Pedido de Venda", "ORDENADO POR DATA DO PEDIDO VENDA",
       "Digite a data Final  do Pedido de Venda", "ORDENADO POR DATA DO PEDIDO VENDA"},
      {"statusorcamento", "Digite a data Inicial", "DATA DE EMISSÃO INICIAL", "Digite a data Final",
       "DATA DE EMISSÃO FINAL"},
      {"pagarlançamento", "Digite a data de LANÇAMENTO Inicial", "ORDENADO POR DATA DE LANÇAMENTO",
       "Digite a data de LANÇAMENTO Final", "ORDENADO POR DATA DE LANÇAMENTO"},
      {"receberatrasado", "Digite a data de VENCIMENTO Inicial", "TÍTULOS EM ATRASO",
       "Digite a data de VENCIMENTO Final", "TÍTULOS EM ATRASO"},
      {"historicomanutencoes", "Digite a data de PARADA inicial", "DATA DE EMISSÃO INICIAL",
       "Digite a data de PARADA final", "DATA DE EMISSÃO FINAL"},
      {"PedidosFaturamentoValor", "Digite a data do Pedido", "PEDIDO DE VENDA", "Digite a data do Pedido",
       "PEDIDO DE VENDA"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.controle);
    // Keeps the boxes of the previous case out of the count and of indexes 0 and 1 below.
    prompts.limpar();
    executar(c.controle);
    // No answers are prepared, so this also shows that the second box appears after the first has
    // been cancelled.
    ASSERT_EQ(prompts.exibidos().size(), 2u);
    EXPECT_EQ(prompts.exibidos()[0].tipo, teste::Exibido::Tipo::Entrada);
    EXPECT_EQ(prompts.exibidos()[0].texto, QString::fromUtf8(c.p1));
    EXPECT_EQ(prompts.exibidos()[0].titulo, QString::fromUtf8(c.t1));
    EXPECT_EQ(prompts.exibidos()[1].texto, QString::fromUtf8(c.p2));
    EXPECT_EQ(prompts.exibidos()[1].titulo, QString::fromUtf8(c.t2));
  }
}

}  // namespace

}  // namespace test_entradas_relatorios
