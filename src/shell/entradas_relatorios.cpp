/*
 * Connects the report entries of the main menu to the reports they open. Three tables drive it:
 * dated entries, entries without dates and switched-off entries, and registrarTelasRelatorios
 * registers one action for each row. A dated action asks its dates with the texts of its set,
 * writes them into the shared PeriodoRelatorios and passes them to ABRE_RELATORIO; an undated one
 * calls ABRE_RELATORIO at once with fixed dates. Adding an entry normally means adding a row, with
 * no new function.
 */
#include "shell/entradas_relatorios.h"

#include <QString>

#include "foundation/mdl_globais.h"
#include "platform/prompt.h"
#include "relatorio/mdl_relatorios.h"
#include "platform/telas.h"

namespace ord {

namespace {

// The texts of the two input boxes of a dated entry.
struct Conjunto {
  // Text of the first box, which fills the start of the period, or the cut-off date in set 10. The
  // accented texts are UTF-8 bytes and go through u8() before they are shown.
  const char* pergunta1;
  // Text of the second box, which fills the end of the period. It is null in set 10, where
  // executarDatada never opens a second box, so any other set in use must have it.
  const char* pergunta2;
  // May be null: perguntarData then puts the program's name in the title, as happens with set 1.
  const char* titulo1;
  // Separate from titulo1 because a few sets title their boxes differently: sets 9 and 23 show
  // "DATA DE EMISSÃO INICIAL" and then "DATA DE EMISSÃO FINAL".
  const char* titulo2;
};

// An input box without a title of its own carries the program's name.
constexpr const char* kSemTitulo = nullptr;

// By set number (index 0 unused). Set 10 asks one cut-off date (below).
const Conjunto kConjuntos[] = {
    {},
    {"Digite a data de EMISSÃO INICIAL da Nota do Fornecedor", "Digite a data de EMISSÂO FINAL da Nota do Fornecedor",
     kSemTitulo, kSemTitulo},
    {"Digite a data de EMISSÃO Inicial", "Digite a data de EMISSÃO Final", "ORDENADO POR DATA DE EMISSÃO",
     "ORDENADO POR DATA DE EMISSÃO"},
    {"Digite a data de Entrada Inicial", "Digite a data de Entrada Final", "ORDENADO POR DATA DE ENTRADA",
     "ORDENADO POR DATA DE ENTRADA"},
    {"Digite a data de LANÇAMENTO Inicial", "Digite a data de LANÇAMENTO Final", "ORDENADO POR DATA DE LANÇAMENTO",
     "ORDENADO POR DATA DE LANÇAMENTO"},
    {"Digite a data Inicial", "Digite a data Final", "ORDENADO POR DATA DA REQUISIÇÃO", "ORDENADO POR DATA DA REQUISIÇÃO"},
    {"Digite a data Inicial", "Digite a data Final", "ORDENADO POR DATA DO PEDIDO DE COMPRAS",
     "ORDENADO POR DATA DO PEDIDO DE COMPRAS"},
    {"Digite a data de Emissão da NFe Inicial", "Digite a data de Emissão da NFe Final", "ORDENADO POR DATA DE EMISSÃO",
     "ORDENADO POR DATA DE EMISSÃO"},
    {"Digite a data Inicial do Pedido de Venda", "Digite a data Final  do Pedido de Venda",
     "ORDENADO POR DATA DO PEDIDO VENDA", "ORDENADO POR DATA DO PEDIDO VENDA"},
    {"Digite a data Inicial", "Digite a data Final", "DATA DE EMISSÃO INICIAL", "DATA DE EMISSÃO FINAL"},
    {"Digite a Data de Corte", nullptr, "DATA DE CORTE", nullptr},
    {"Digite a data de EMISSÃO Inicial", "Digite a data de EMISSÃO Final", "Vales - Por Cliente", "Vales - Por Cliente"},
    {"Digite a data de EMISSÃO Inicial", "Digite a data de EMISSÃO Final", "Vales - Por Produto", "Vales - Por Produto"},
    {"Digite a data de EMISSÃO Inicial", "Digite a data de EMISSÃO Final", "Vales Emitidos", "Vales Emitidos"},
    {"Digite a data Inicial", "Digite a data Final", "ORDENADO POR DATA DE EMISSÃO", "ORDENADO POR DATA DE EMISSÃO"},
    {"Digite a data de EMISSÃO Inicial", "Digite a data de EMISSÃO Final", "ORDENADO POR CFOP", "ORDENADO POR CFOP"},
    {"Digite a data DE VENCIMENTO Inicial", "Digite a data DE VENCIMENTO Final", "ORDENADO POR DATA DE VENCIMENTO",
     "ORDENADO POR DATA DE VENCIMENTO"},
    {"Digite a data de VENCIMENTO Inicial", "Digite a data de VENCIMENTO Final", "ORDENADO POR PARTICIPANTE",
     "ORDENADO POR PARTICIPANTE"},
    {"Digite a data da BAIXA Inicial", "Digite a data da BAIXA Final", "ORDENADO POR PARTICIPANTE",
     "ORDENADO POR PARTICIPANTE"},
    {"Digite a data de VENCIMENTO Inicial", "Digite a data de VENCIMENTO Final", "ORDENADO POR BANCO",
     "ORDENADO POR BANCO"},
    {"Digite a data de VENCIMENTO Inicial", "Digite a data de VENCIMENTO Final", "ORDENADO POR CENTRO DE CUSTO",
     "ORDENADO POR CENTRO DE CUSTO"},
    {"Digite a data de VENCIMENTO Inicial", "Digite a data de VENCIMENTO Final", "TÍTULOS EM ATRASO", "TÍTULOS EM ATRASO"},
    {"Digite a data de Lançamento de OP Inicial", "Digite a data de Lançamento de OP Final", "ORDEM DE PRODUÇÃO",
     "ORDEM DE PRODUÇÃO"},
    {"Digite a data de PARADA inicial", "Digite a data de PARADA final", "DATA DE EMISSÃO INICIAL",
     "DATA DE EMISSÃO FINAL"},
    {"Digite a data Inicial", "Digite a data Final", "ORDENADO POR DATA DE VENCIMENTO", "ORDENADO POR DATA DE VENCIMENTO"},
    {"Digite a data Inicial", "Digite a data Final", "ORDENADO POR DATA DE EMISSÃO NFe", "ORDENADO POR DATA DE EMISSÃO NFe"},
    {"Digite a data do Pedido", "Digite a data do Pedido", "PEDIDO DE VENDA", "PEDIDO DE VENDA"},
};

// One dated menu entry. For example, the row of PedidosFornecedor registers
// "MDI.PedidosFornecedor_Click", asks two dates under the title "ORDENADO POR DATA DO PEDIDO DE
// COMPRAS" (set 6) and opens Pedido_Compras_Ordenados_FORNECEDOR with them.
struct EntradaDatada {
  // Name of the menu control, from which nomeAcao builds the action's name. It has to be spelt
  // exactly as the control is, accents included, as in "pagarlançamento", and be used by one row
  // only.
  const char* controle;
  // Key handed to ABRE_RELATORIO. Rows may share one: produtosvendidos and faturamentoporproduto
  // both open Faturamento_Detalhado_Agrupado_Produto with set 2.
  const char* chave;
  // Position in kConjuntos, from 1 to 26, used without a range check. A new set belongs at the end
  // of that table: one put in the middle would shift the numbers of those after it, and the test
  // for set 10 in executarDatada with them.
  int conjunto;
  // True in the rows under Contas a Pagar and false in the others. It is what separates two
  // entries with the same key: recebervencimento and pagarvencimento share both key and set 16 and
  // differ only here.
  bool pagar;
};

// In menu order.
const EntradaDatada kDatadas[] = {
    // NFe Recebimento > Relatórios
    {"relatorioprodutoscompradosprodutos", "Produtos_Comprados_Ordenado_Produtos", 1, false},
    {"relatorioprodutoscompradorfornecedor", "Produtos_Comprados_Ordenado_Fornecedor", 1, false},
    {"relatorioprodutoscompradorvalor", "Produtos_Comprados_Ordenado_Acumulo_Compras", 1, false},
    {"relatorioprodutoscentrocusto", "Produtos_Comprados_Ordenado_CentroCusto", 1, false},
    {"ImpostosNFeRecebidas", "NFes_Recebidas_IMPOSTOS", 2, false},
    {"nf_entrada_agrupada_data_entrada", "NFes_Recebidas_Agrupadas_Data_Entrada", 3, false},
    // Estoques > Relatórios
    {"estoque_diario", "Estoque_Movimentos_BETA_2", 4, false},
    // Compras > Relatórios
    {"relatoriostatusrequisicao", "Requisicoes", 5, false},
    {"PedidosFornecedor", "Pedido_Compras_Ordenados_FORNECEDOR", 6, false},
    {"PedidoProduto", "Pedido_Compras_Ordenados_PRODUTO", 6, false},
    // Vendas > Relatórios
    {"produtosvendidos", "Faturamento_Detalhado_Agrupado_Produto", 2, false},
    {"relatoriocomissões", "Comissao", 7, false},
    {"pedidoscarteiracliente", "Pedido_Vendas_Clientes", 8, false},
    {"pedidoscarteiraproduto", "Pedido_Vendas_Produto", 8, false},
    {"pedidoscarteiravalor", "Pedido_Vendas_Valor", 8, false},
    {"PedidosPedidoCliente", "Pedido_Vendas_Pesquisa_Pedido_Cliente", 8, false},
    {"listaprodutos", "Romaneio_Producao_Expedicao", 8, false},
    {"statusorcamento", "Orcamento_Status", 9, false},
    {"Status_OR_Item", "Orcamento_Status_Item", 9, false},
    {"orcamentovendedor", "Orcamento_Status_Vendedor", 9, false},
    {"orcamentosstatus", "Orcamento_Status_Agrupado_Status", 9, false},
    {"mnu_rel_Clientes_Sem_Orcamentos", "Clientes_Sem_Orcamento", 10, false},
    {"vales_cliente_mes_produto", "Vales_Por_Cliente_Mes_Produto", 11, false},
    {"vales_cliente_produto", "Vales_Por_Cliente_Produto", 12, false},
    {"valespocidade", "Vales_Agrupado_Cidade_Produto", 12, false},
    {"valesproduto", "Vales_Por_Produto", 12, false},
    {"vales_emitidos_listaCorrida", "Vales_Lista_Corrida_NumVale", 13, false},
    // Faturamento > Relatórios
    {"total_nfe", "Faturamento_Detalhado_Agrupado_Produto_NFe", 2, false},
    {"relatorionfescanceladas", "Faturamento_Detalhado_Agrupado_Produto_Nfe_Canceladas", 2, false},
    {"Nfe_emitidas_Grupo_Pedido_Cliente", "Faturamento_Geral_Por_PedidoCliente", 14, false},
    {"faturamentocliente", "Faturamento_por_cliente", 2, false},
    {"faturamentoporproduto", "Faturamento_Detalhado_Agrupado_Produto", 2, false},
    {"faturamentopordata", "Faturamento_por_data_emissao", 2, false},
    {"faturamentoCFOP", "Faturamento_Detalhado_Agrupado_CFOP_Cliente", 15, false},
    // Financeiro > Relatórios
    {"movimentofinanceiro", "Movimentacao_Financeira", 16, false},
    {"movfinaconsolidado", "Movimentacao_Financeira_Consolidado", 16, false},
    // ... > Contas a Receber
    {"recebervencimento", "Movimentacao_Financeira_Agrupado_Data_Vencimento", 16, false},
    {"receberlancamento", "Movimentacao_Financeira_Agrupado_Data_Lancamento", 4, false},
    {"sinteticoCliente", "Movimentacao_Financeira_Agrupado_Participante_Painel", 4, false},
    {"recebercliente", "Movimentacao_Financeira_Agrupado_Participante", 17, false},
    {"ContasReceberBaixas", "Movimentacao_Financeira_Agrupado_Participante_Baixas", 18, false},
    {"ContasReceberBaixas_Parcial", "Movimentacao_Financeira_Agrupado_Participante_Baixas_Parcial", 18, false},
    {"receberbanco", "Movimentacao_Financeira_Agrupado_Banco", 19, false},
    {"recebercentrodecusto", "Movimentacao_Financeira_Agrupado_Data_CCusto", 20, false},
    {"receberatrasado", "Movimentacao_Financeira_Atrasados", 21, false},
    {"TitulosAtrasoCliente", "Movimentacao_Financeira_Atrasados_Participante", 16, false},
    // ... > Contas a Pagar
    {"pagarvencimento", "Movimentacao_Financeira_Agrupado_Data_Vencimento", 16, true},
    {"pagarlançamento", "Movimentacao_Financeira_Agrupado_Data_Lancamento", 4, true},
    {"pagarfornecedor", "Movimentacao_Financeira_Agrupado_Participante", 17, true},
    {"ContasPagarBaixas", "Movimentacao_Financeira_Agrupado_Participante_Baixas", 18, true},
    {"ContasPagarBaixas_Parcial", "Movimentacao_Financeira_Agrupado_Participante_Baixas_Parcial", 18, true},
    {"pagarbanco", "Movimentacao_Financeira_Agrupado_Banco", 19, true},
    {"pagarcentrodecusto", "Movimentacao_Financeira_Agrupado_Data_CCusto", 20, true},
    {"centodecustoconsolidado", "Movimentacao_Financeira_Agrupado_Data_CCusto_Consolidado", 20, true},
    {"pagaratrasodo", "Movimentacao_Financeira_Atrasados", 21, true},
    {"ApagarAtrasadoFornecedor", "Movimentacao_Financeira_Atrasados_Participante", 16, true},
    // P.P.C.P. > Relatórios
    {"producaodia", "OP_LANCAMENTOS_DIA", 22, false},
    {"producaoproduto", "OP_LANCAMENTOS_PRODUTO", 22, false},
    {"producaocolaborador", "OP_LANCAMENTOS_PRODUTO_OPERADOR", 22, false},
    {"prodcolbasintetico", "OP_LANCAMENTOS_PRODUTO_OPERADOR_SINTETICO", 22, false},
    {"historicomanutencoes", "Cadastro_Maquinas_Paradas", 23, false},
    // Indicadores
    {"indicadormotivorefugo", "OP_LANCAMENTOS_PRODUTO_REFUGO_RESUMO", 22, false},
    {"indicadorclientesatendidos", "Indicador_Faturamento_Clientes_Atendidos_Qtde", 2, false},
    // Gestão de BI
    {"evolucaofaturamento", "Movimentacao_Financeira_Faturamento_Grupo_Mensal_X_Anual", 4, false},
    {"LucratividadeMensal", "BI_Lucratividade", 24, false},
    {"MargemContribuicao", "Margem_Contribuicao", 25, false},
    {"SaidasCentroCusto", "BI_Centro_Custo", 24, false},
    {"pedidosvendafaturamentoproduto", "BI_Vendas_Clientes", 26, false},
    {"PedidosFaturamentoValor", "BI_Vendas_Clientes_Valor", 26, false},
    {"NFeImpostos", "Faturamento_Detalhado_Agrupado_CFOP_Cliente_IMPOSTOS", 2, false},
};

// Entries that run their key at once, with no dates of their own.
struct EntradaFixa {
  // Follows the same rule as in the dated table: it becomes the action's name, so it must match
  // the menu control and appear in one table only.
  const char* controle;
  // Key handed to ABRE_RELATORIO; the dates and the other arguments are the same for every row of
  // this table.
  const char* chave;
};
// An entry belongs here only if its report needs no dates from the user, since executarFixa opens
// no box. One that needs a period goes in kDatadas with a set number.
const EntradaFixa kFixas[] = {
    {"relatorioparticipantes", "Participantes"},
    {"ParticipantesPorCidade", "Entidades_Ordenado_Cidade"},
    {"relatoriocotacaocambial", "Cotacao_Cambial"},
    {"relatoriocentrodecusto", "Centro_de_Custo"},
    {"relatorioformadepagamento", "Formas_de_Pagamento"},
    {"relatoriotermosfiscais", "Termos_Fiscais"},
    {"relatoriocadastrodeprodutos", "Cadastro_de_Produtos"},
    {"saldos_depositos", "Saldo_Depositos"},
    {"necessidadeProduto", "Necessidade_Estoques_MRP_PRODUTO"},
    {"necessidadeMP", "Necessidade_Estoques_MRP_MATERIAPRIMA"},
    {"listapreçoscliente", "Lista_Precos_Cliente"},
    {"listaprecosproduto", "Lista_Precos_Produto"},
    {"PedidosStatus", "Pedido_Vendas_Status"},
    {"clientesatendidos", "Pedido_Vendas_Clientes_Atendidos"},
    {"saldoentregarProduto", "Pedido_Vendas_Atrasados_Grupo_Produto"},
    {"naofaturadosatrasadoscliente", "Pedido_Vendas_Atrasados_Grupo_Cliente"},
    {"follow", "Follow_Up"},
    {"MRP", "Pedido_Vendas_Produto_MRP"},
    {"programacaodeproducao", "Plenejamento_Producao"},
    {"relatoriocadastrosmaquina", "Cadastro_Maquinas"},
    {"indicadorparadademaquinas", "Cadastro_Maquinas_Paradas_Indicador"},
    {"CustosProducao", "Custo_Produto"},
};

// Two dated entries are switched off in the menu's design and run nothing.
const char* const kInertes[] = {"pedidosfaturadosnfe", "Mnu_Rel_Mov_Finan_Baixa"};

// Decodes explicitly as UTF-8, because controls, questions and titles in the tables have accented
// letters. A null pointer gives an empty string, so perguntarData tests the title before calling
// this.
QString u8(const char* s) { return QString::fromUtf8(s); }

// "MRP" gives "MDI.MRP_Click", the same form as the update entries registered in atualizacoes.cpp.
QString nomeAcao(const char* controle) { return QStringLiteral("MDI.") + u8(controle) + QStringLiteral("_Click"); }

// Asks one date into the period (see perguntarDataDoPeriodo); a box without
// its own title is titled with the program's name.
void perguntarData(QDate& campo, const char* pergunta, const char* titulo, const QString& padrao) {
  // campo is a reference to a field of the shared period, so the answer goes straight there and
  // nothing is returned. padrao is the text the box opens with, and an empty one opens it blank.
  perguntarDataDoPeriodo(campo, u8(pergunta), titulo ? u8(titulo) : QStringLiteral("Ordanix"), padrao);
}

// Asks the dates of one entry, then opens its report. The dates go into the shared period and not
// into local variables, so they outlast this call.
void executarDatada(const EntradaDatada& e) {
  PeriodoRelatorios& p = periodoRelatorios();
  // A reference into the constant table; the set number comes from the row and isn't checked here.
  const Conjunto& c = kConjuntos[e.conjunto];
  // The only set with a flow of its own, used by mnu_rel_Clientes_Sem_Orcamentos. Its second
  // question is null, so it must not reach the two-box branch.
  if (e.conjunto == 10) {
    // One cut-off date, the box opening empty; the end is always the server's start-up date.
    perguntarData(p.DATA_INICIAL_PERIODO, c.pergunta1, c.titulo1, QString());
    // Has to be written here although nobody is asked for it: the shared period may still hold the
    // end date of an entry run earlier.
    p.DATA_FINAL_PERIODO = MDL_GLOBAIS::DATA_SISTEMA;
  } else {
    // Both boxes open with the system date as text, so a report for that single day needs no
    // typing.
    const QString padrao = MDL_GLOBAIS::DATA_SISTEMA_TEXTO();
    // The start is asked before the end, matching the order of the texts in each set.
    perguntarData(p.DATA_INICIAL_PERIODO, c.pergunta1, c.titulo1, padrao);
    perguntarData(p.DATA_FINAL_PERIODO, c.pergunta2, c.titulo2, padrao);
  }
  // Takes the dates from the shared period once the boxes have filled it. Apart from key, dates
  // and e.pagar, the arguments are the same neutral values executarFixa passes.
  MDL_Relatorios::ABRE_RELATORIO(u8(e.chave), p.DATA_INICIAL_PERIODO, p.DATA_FINAL_PERIODO, e.pagar, QString(), 0, 0,
                                 false, 0, 0);
}

// Neither reads nor writes the shared period, so dates chosen earlier for a dated entry are left
// as they were.
void executarFixa(const EntradaFixa& e) {
  // The handler's own zero dates, not the main window's period.
  const QDate zero(1899, 12, 30);
  // The same date goes in as start and end, and the flag that marks the Contas a Pagar rows is
  // false for all of these entries.
  MDL_Relatorios::ABRE_RELATORIO(u8(e.chave), zero, zero, false, QString(), 0, 0, false, 0, 0);
}

}  // namespace

void registrarTelasRelatorios() {
  // The action keeps a reference to its row, not a copy. That holds because the tables live as
  // long as the program and e is itself a reference to the row; with a plain "auto e" each action
  // would be left pointing at a loop variable that is gone.
  for (const auto& e : kDatadas) Telas::registrarAcao(nomeAcao(e.controle), [&e] { executarDatada(e); });
  // Captured by reference for the same reason, so kFixas must also remain a table with static
  // lifetime.
  for (const auto& e : kFixas) Telas::registrarAcao(nomeAcao(e.controle), [&e] { executarFixa(e); });
  // Gives the switched-off entries an action with an empty body, so they are registered like the
  // rest and choosing one opens no report. To switch one on, move its name to one of the other
  // tables; leaving it here as well would register it twice.
  for (const char* c : kInertes) Telas::registrarAcao(nomeAcao(c), [] {});
}

}  // namespace ord
