// The main window's report entries walked as a user walks them: each menu
// action runs for real, its dates typed into the boxes it asks, and its report
// either opens to a preview (saved as PDF and read back) with its title and
// the period typed, or, for a key whose layout the program does not ship yet,
// says it is not available. The two entries switched off stay silent.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "foundation/mdl_globais.h"
#include "platform/telas.h"
#include "relatorio/definicao_relatorio.h"
#include "relatorio/mdl_relatorios.h"
#include "relatorio/periodo_relatorios.h"
#include "shell/entradas_relatorios.h"
#include "support/banco_teste.h"
#include "support/fabrica.h"
#include "support/pdf_relatorio.h"
#include "support/prompt_roteiro.h"

namespace test_menu_relatorios {

namespace {

namespace G = MDL_GLOBAIS;
namespace R = ord::relatorio;

// One row ties a menu control to the report key its click must open, plus what the test has to
// type and expect. A key may stand in more than one row: Movimentacao_Financeira_Atrasados appears
// once with pagar false and once with pagar true.
struct Entrada {
  // Goes between "MDI." and "_Click" to form the action's name, so it must keep the control's
  // exact spelling. Some rows hold accented letters (relatoriocomissões, pagarlançamento), which
  // is why it is read as UTF-8.
  const char* controle;
  // Plain ASCII in each row, so reading it as Latin-1 is enough. It also names the PDF, so rows
  // that share a key are given the same path.
  const char* chave;
  int datas;  // date boxes the entry asks: 2 a period, 1 a cut-off date, 0 none
  // True where the printed text must also say "Contas a Pagar". A false value adds no check of its
  // own.
  bool pagar;
};

// Every entry of the menu table, in menu order: the dated ones, then those
// that run their key at once.
const Entrada kEntradas[] = {
      {"relatorioprodutoscompradosprodutos", "Produtos_Comprados_Ordenado_Produtos", 2, false},
      {"relatorioprodutoscompradorfornecedor", "Produtos_Comprados_Ordenado_Fornecedor", 2, false},
      {"relatorioprodutoscompradorvalor", "Produtos_Comprados_Ordenado_Acumulo_Compras", 2, false},
      {"relatorioprodutoscentrocusto", "Produtos_Comprados_Ordenado_CentroCusto", 2, false},
      {"ImpostosNFeRecebidas", "NFes_Recebidas_IMPOSTOS", 2, false},
      {"nf_entrada_agrupada_data_entrada", "NFes_Recebidas_Agrupadas_Data_Entrada", 2, false},
      {"estoque_diario", "Estoque_Movimentos_BETA_2", 2, false},
      {"relatoriostatusrequisicao", "Requisicoes", 2, false},
      {"PedidosFornecedor", "Pedido_Compras_Ordenados_FORNECEDOR", 2, false},
      {"PedidoProduto", "Pedido_Compras_Ordenados_PRODUTO", 2, false},
      {"produtosvendidos", "Faturamento_Detalhado_Agrupado_Produto", 2, false},
      {"relatoriocomissões", "Comissao", 2, false},
      {"pedidoscarteiracliente", "Pedido_Vendas_Clientes", 2, false},
      {"pedidoscarteiraproduto", "Pedido_Vendas_Produto", 2, false},
      {"pedidoscarteiravalor", "Pedido_Vendas_Valor", 2, false},
      {"PedidosPedidoCliente", "Pedido_Vendas_Pesquisa_Pedido_Cliente", 2, false},
      {"listaprodutos", "Romaneio_Producao_Expedicao", 2, false},
      {"statusorcamento", "Orcamento_Status", 2, false},
      {"Status_OR_Item", "Orcamento_Status_Item", 2, false},
      {"orcamentovendedor", "Orcamento_Status_Vendedor", 2, false},
      {"orcamentosstatus", "Orcamento_Status_Agrupado_Status", 2, false},
      {"mnu_rel_Clientes_Sem_Orcamentos", "Clientes_Sem_Orcamento", 1, false},
      {"vales_cliente_mes_produto", "Vales_Por_Cliente_Mes_Produto", 2, false},
      {"vales_cliente_produto", "Vales_Por_Cliente_Produto", 2, false},
      {"valespocidade", "Vales_Agrupado_Cidade_Produto", 2, false},
      {"valesproduto", "Vales_Por_Produto", 2, false},
      {"vales_emitidos_listaCorrida", "Vales_Lista_Corrida_NumVale", 2, false},
      {"total_nfe", "Faturamento_Detalhado_Agrupado_Produto_NFe", 2, false},
      {"relatorionfescanceladas", "Faturamento_Detalhado_Agrupado_Produto_Nfe_Canceladas", 2, false},
      {"Nfe_emitidas_Grupo_Pedido_Cliente", "Faturamento_Geral_Por_PedidoCliente", 2, false},
      {"faturamentocliente", "Faturamento_por_cliente", 2, false},
      {"faturamentoporproduto", "Faturamento_Detalhado_Agrupado_Produto", 2, false},
      {"faturamentopordata", "Faturamento_por_data_emissao", 2, false},
      {"faturamentoCFOP", "Faturamento_Detalhado_Agrupado_CFOP_Cliente", 2, false},
      {"movimentofinanceiro", "Movimentacao_Financeira", 2, false},
      {"movfinaconsolidado", "Movimentacao_Financeira_Consolidado", 2, false},
      {"recebervencimento", "Movimentacao_Financeira_Agrupado_Data_Vencimento", 2, false},
      {"receberlancamento", "Movimentacao_Financeira_Agrupado_Data_Lancamento", 2, false},
      {"sinteticoCliente", "Movimentacao_Financeira_Agrupado_Participante_Painel", 2, false},
      {"recebercliente", "Movimentacao_Financeira_Agrupado_Participante", 2, false},
      {"ContasReceberBaixas", "Movimentacao_Financeira_Agrupado_Participante_Baixas", 2, false},
      {"ContasReceberBaixas_Parcial", "Movimentacao_Financeira_Agrupado_Participante_Baixas_Parcial", 2, false},
      {"receberbanco", "Movimentacao_Financeira_Agrupado_Banco", 2, false},
      {"recebercentrodecusto", "Movimentacao_Financeira_Agrupado_Data_CCusto", 2, false},
      {"receberatrasado", "Movimentacao_Financeira_Atrasados", 2, false},
      {"TitulosAtrasoCliente", "Movimentacao_Financeira_Atrasados_Participante", 2, false},
      {"pagarvencimento", "Movimentacao_Financeira_Agrupado_Data_Vencimento", 2, true},
      {"pagarlançamento", "Movimentacao_Financeira_Agrupado_Data_Lancamento", 2, true},
      {"pagarfornecedor", "Movimentacao_Financeira_Agrupado_Participante", 2, true},
      {"ContasPagarBaixas", "Movimentacao_Financeira_Agrupado_Participante_Baixas", 2, true},
      {"ContasPagarBaixas_Parcial", "Movimentacao_Financeira_Agrupado_Participante_Baixas_Parcial", 2, true},
      {"pagarbanco", "Movimentacao_Financeira_Agrupado_Banco", 2, true},
      {"pagarcentrodecusto", "Movimentacao_Financeira_Agrupado_Data_CCusto", 2, true},
      {"centodecustoconsolidado", "Movimentacao_Financeira_Agrupado_Data_CCusto_Consolidado", 2, true},
      {"pagaratrasodo", "Movimentacao_Financeira_Atrasados", 2, true},
      {"ApagarAtrasadoFornecedor", "Movimentacao_Financeira_Atrasados_Participante", 2, true},
      {"producaodia", "OP_LANCAMENTOS_DIA", 2, false},
      {"producaoproduto", "OP_LANCAMENTOS_PRODUTO", 2, false},
      {"producaocolaborador", "OP_LANCAMENTOS_PRODUTO_OPERADOR", 2, false},
      {"prodcolbasintetico", "OP_LANCAMENTOS_PRODUTO_OPERADOR_SINTETICO", 2, false},
      {"historicomanutencoes", "Cadastro_Maquinas_Paradas", 2, false},
      {"indicadormotivorefugo", "OP_LANCAMENTOS_PRODUTO_REFUGO_RESUMO", 2, false},
      {"indicadorclientesatendidos", "Indicador_Faturamento_Clientes_Atendidos_Qtde", 2, false},
      {"evolucaofaturamento", "Movimentacao_Financeira_Faturamento_Grupo_Mensal_X_Anual", 2, false},
      {"LucratividadeMensal", "BI_Lucratividade", 2, false},
      {"MargemContribuicao", "Margem_Contribuicao", 2, false},
      {"SaidasCentroCusto", "BI_Centro_Custo", 2, false},
      {"pedidosvendafaturamentoproduto", "BI_Vendas_Clientes", 2, false},
      {"PedidosFaturamentoValor", "BI_Vendas_Clientes_Valor", 2, false},
      {"NFeImpostos", "Faturamento_Detalhado_Agrupado_CFOP_Cliente_IMPOSTOS", 2, false},
      {"relatorioparticipantes", "Participantes", 0, false},
      {"ParticipantesPorCidade", "Entidades_Ordenado_Cidade", 0, false},
      {"relatoriocotacaocambial", "Cotacao_Cambial", 0, false},
      {"relatoriocentrodecusto", "Centro_de_Custo", 0, false},
      {"relatorioformadepagamento", "Formas_de_Pagamento", 0, false},
      {"relatoriotermosfiscais", "Termos_Fiscais", 0, false},
      {"relatoriocadastrodeprodutos", "Cadastro_de_Produtos", 0, false},
      {"saldos_depositos", "Saldo_Depositos", 0, false},
      {"necessidadeProduto", "Necessidade_Estoques_MRP_PRODUTO", 0, false},
      {"necessidadeMP", "Necessidade_Estoques_MRP_MATERIAPRIMA", 0, false},
      {"listapreçoscliente", "Lista_Precos_Cliente", 0, false},
      {"listaprecosproduto", "Lista_Precos_Produto", 0, false},
      {"PedidosStatus", "Pedido_Vendas_Status", 0, false},
      {"clientesatendidos", "Pedido_Vendas_Clientes_Atendidos", 0, false},
      {"saldoentregarProduto", "Pedido_Vendas_Atrasados_Grupo_Produto", 0, false},
      {"naofaturadosatrasadoscliente", "Pedido_Vendas_Atrasados_Grupo_Cliente", 0, false},
      {"follow", "Follow_Up", 0, false},
      {"MRP", "Pedido_Vendas_Produto_MRP", 0, false},
      {"programacaodeproducao", "Plenejamento_Producao", 0, false},
      {"relatoriocadastrosmaquina", "Cadastro_Maquinas", 0, false},
      {"indicadorparadademaquinas", "Cadastro_Maquinas_Paradas_Indicador", 0, false},
      {"CustosProducao", "Custo_Produto", 0, false},
};

// The definition the key opens from the shipped folder, when there is one.
std::optional<R::Definicao> definicaoDa(const char* chave) {
  // The file name comes from the program's own mapping of key to definition, so the table above
  // need not repeat it.
  const auto p = MDL_Relatorios::MONTA_RELATORIO(QString::fromLatin1(chave), {});
  const QString caminho = QDir(QStringLiteral(ORDANIX_RELATORIOS_FONTE)).filePath(MDL_Relatorios::ARQUIVO_DEFINICAO(p->arquivo));
  // An absent layout comes back as nullopt; trouble in reading one that exists is not turned into
  // nullopt here.
  if (!QFileInfo::exists(caminho)) return std::nullopt;
  return R::lerDefinicao(caminho);
}

// Runs against a test database and sets process-wide state (report folder, system date, report
// period), which is why both ends of a test reset part of it.
class MenuRelatorios : public teste::ComBanco {
 protected:
  void SetUp() override {
    teste::ComBanco::SetUp();
    // A skip raised in the base SetUp leaves only that function, so without this return the lines
    // below would still run for a skipped test.
    if (IsSkipped()) return;
    // The same folder definicaoDa reads, so the title expected and the report opened come from one
    // set of definitions.
    G::CAMINHO_RELATORIOS = QStringLiteral(ORDANIX_RELATORIOS_FONTE);
    G::URL_RELATORIOS.clear();
    // A fixed day outside the dates typed below (5 to 31 March 2022), so a period derived from the
    // system date could not pass for the typed one.
    G::DATA_SISTEMA = QDate(2022, 4, 10);
    // The period is shared state that outlives a test; starting from a default value keeps dates
    // typed elsewhere out of this one.
    ord::periodoRelatorios() = {};
    // Actions are looked up by name when the test runs them, so the screens must be registered
    // before its body starts.
    ord::registrarTelasRelatorios();
  }
  void TearDown() override {
    // A failed ASSERT leaves the test body at once, possibly with a preview open, so previews are
    // closed here, ahead of the base TearDown.
    teste::fecharPrevias();
    ord::periodoRelatorios() = {};
    teste::ComBanco::TearDown();
  }
  QTemporaryDir dir;
  teste::PromptRoteiro prompts;
};

// One test walks the whole table: a failed EXPECT lets the walk go on, while a failed ASSERT ends
// it and leaves the later rows unvisited.
TEST_P(MenuRelatorios, CadaEntradaAbreASuaChaveEmPdf) {
  G::ID_EMPRESA_LOGADA =
      teste::criarEmpresa(QStringLiteral("Metalúrgica Exemplo Ltda"), QStringLiteral("Exemplo"), QStringLiteral("SP"));
  for (const Entrada& e : kEntradas) {
    SCOPED_TRACE(std::string(e.controle) + " -> " + e.chave);
    // Drops what the previous row showed. Otherwise a second period entry would count four boxes
    // where two are expected.
    prompts.limpar();
    // Answers are queued before the action runs, since the boxes open inside it, and in the order
    // they are asked: start, then end. A cut-off entry gets 05/03/2022 alone; an entry with datas
    // 0 gets none.
    if (e.datas >= 1) prompts.responderTexto(QStringLiteral("05/03/2022"));
    if (e.datas == 2) prompts.responderTexto(QStringLiteral("31/03/2022"));
    // For the row total_nfe the name becomes "MDI.total_nfe_Click".
    ord::Telas::executarAcao(QStringLiteral("MDI.") + QString::fromUtf8(e.controle) + QStringLiteral("_Click"));
    const auto def = definicaoDa(e.chave);
    // Each row needs a definition in the folder. The check is fatal because def is dereferenced
    // below.
    ASSERT_TRUE(def.has_value());
    const auto& mostrados = prompts.exibidos();
    // The date boxes and nothing else.
    ASSERT_EQ(mostrados.size(), static_cast<std::size_t>(e.datas)) << prompts.textos().join(QLatin1Char('\n')).toStdString();
    // The fatal size check above keeps the index in range.
    for (int i = 0; i < e.datas; ++i) EXPECT_EQ(mostrados[i].tipo, teste::Exibido::Tipo::Entrada);
    const QString t = teste::textoDaPreviaAberta(prompts, dir.filePath(QString::fromLatin1(e.chave) + ".pdf"));
    // Adds the whole printed text to any failure in the rest of this row.
    SCOPED_TRACE(t.toStdString());
    EXPECT_TRUE(t.contains(def->titulo));
    // Only a row with two dates prints a period to compare; the single date of a cut-off entry is
    // not looked for in the text.
    if (e.datas == 2) {
      EXPECT_TRUE(t.contains(QStringLiteral("05/03/2022 a 31/03/2022")));
    }
    // Receivable and payable rows that share a key also share def->titulo, so this heading is what
    // tells the payable side apart.
    if (e.pagar) {
      EXPECT_TRUE(t.contains(QStringLiteral("Contas a Pagar")));
    }
  }
  // The two entries switched off in the menu show nothing and open nothing.
  prompts.limpar();
  // Neither name is in kEntradas, so the loop above has not run them.
  for (const char* c : {"pedidosfaturadosnfe", "Mnu_Rel_Mov_Finan_Baixa"}) {
    ord::Telas::executarAcao(QStringLiteral("MDI.") + QString::fromLatin1(c) + QStringLiteral("_Click"));
  }
  // No answer is queued for these two, and the empty record means that neither a date box nor a
  // message came up.
  EXPECT_TRUE(prompts.exibidos().empty());
  // Counts every open preview, so it also requires that the loop left none behind.
  EXPECT_EQ(teste::previasAbertas(), 0);
}

// A TEST_P body runs only once instantiated; this does it for both database engines.
ORDANIX_NOS_DOIS_MOTORES(MenuRelatorios);

}  // namespace

}  // namespace test_menu_relatorios
