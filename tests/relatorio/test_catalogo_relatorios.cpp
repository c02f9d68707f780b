// The report catalogue: every key's file, formula and subreports, the
// formula reader that turns those formulas into SQL filters, and the keys
// whose definition ships with the program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "foundation/mdl_abre_banco.h"
#include "foundation/mdl_globais.h"
#include "relatorio/definicao_relatorio.h"
#include "relatorio/formula_relatorio.h"
#include "relatorio/mdl_relatorios.h"
#include "relatorio/motor_relatorio.h"
#include "support/banco_teste.h"
#include "support/pdf_relatorio.h"
#include "support/prompt_roteiro.h"
#include "support/servidor_http.h"

namespace test_catalogo_relatorios {

namespace {

namespace R = ord::relatorio;
using MDL_Relatorios::MONTA_RELATORIO;
using MDL_Relatorios::ValoresFormula;

// One row of the expected catalogue. The catalogue test feeds the first two fields to
// MONTA_RELATORIO and compares the answer with the other three, character by character. Rows are
// filled by position, so a field added anywhere but at the end shifts the meaning of every row
// below.
struct Caso {
  // Looked up exactly as spelt, so a spelling such as Plenejamento_Producao has to stay: the
  // edge-case test further down asserts that Planejamento_Producao is not a key.
  const char* chave;
  // Goes into valores(). In the payables and receivables rows it decides between C_PAGAR=True and
  // C_RECEBER=True. The table has one row for a key, so it covers one of the two sides; the
  // formula reader's test below goes through both.
  bool pagar;
  // Starts with one backslash (written as two in the literal) and ends in .rpt. ARQUIVO_DEFINICAO
  // later turns it into the name of the .relx file on disk. It need not resemble the key:
  // Participantes opens Entidades_Completo.
  const char* arquivo;
  // A null pointer asks for an absent formula, which is not the same as an empty one: lerFormula
  // rejects empty text as an error.
  const char* formula;  // nullptr: no selection formula
  // File names joined by commas, in the order MONTA_RELATORIO must return them, since the lists
  // are compared entry by entry. The default lets a row without subreports stop after its formula.
  const char* subs = "";
};

// Start 5 March 2022, end 31 March 2022, company 3, record 12, ID 7, list "0,14,15".
ValoresFormula valores(bool pagar) {
  // The numbers are all different so that a key reading the wrong field shows up in its formula:
  // 12, 7 and 3 cannot be mistaken for one another. The start date has a day that could also be a
  // month, so a swapped order would give #05/03/2022# where the table expects #03/05/2022#.
  ValoresFormula v;
  v.inicio = QDate(2022, 3, 5);
  v.fim = QDate(2022, 3, 31);
  v.pagar = pagar;
  // Stays a text all the way: the Itens_Cotacao formula puts it between brackets as it is, giving
  // "in [0,14,15]".
  v.listaIds = QStringLiteral("0,14,15");
  // The record number shows up in the rows that print one record ("{VALES.ID_VALE}= 12"), while
  // the ID below shows up in the rows of one document ("{ORCAMENTO.ID_ORCAMENTO}=7").
  v.idRegistro = 12;
  v.id = 7;
  v.empresa = 3;
  return v;
}

// A macro and not a constant, because the rows join it to neighbouring literals at compile time.
// The dates and the company repeat what valores() returns, so the two must change together. It
// ends right after the 3, and each row brings its own spacing: some go on with one space before
// AND, others with two, and the comparison tells them apart.
#define NFS_PERIODO "{NOTA_FISCAL_SAIDA.DATA_EMISSAO}>= #03/05/2022# AND {NOTA_FISCAL_SAIDA.DATA_EMISSAO}<=#03/31/2022# AND {NOTA_FISCAL_SAIDA.ID_EMPRESA}=3"
// Starts with the # that closes the end date its rows leave open: "<=#03/31/2022" followed by this
// gives "<=#03/31/2022# AND ...". A row that closes the date itself would end up with two. The
// condition on EXCLUIDO stands twice in the expected text, and both copies take part in the
// comparison.
#define PV_ABERTOS "# AND {PEDIDO_VENDA.EXCLUIDO}=False AND {PEDIDO_VENDA.CANCELADO}=False AND {PEDIDO_VENDA.EXCLUIDO}=False AND {PEDIDO_VENDA.ENCERRADO}=False"
// A whole formula, used alone by the OP_LANCAMENTOS rows. It has no company condition, so these
// reports cover the period for all companies.
#define OP_PERIODO "{ORDEM_PRODUCAO_LANCAMENTO.DATA_CADASTRO}>= #03/05/2022# AND {ORDEM_PRODUCAO_LANCAMENTO.DATA_CADASTRO}<=#03/31/2022# AND {ORDEM_PRODUCAO_LANCAMENTO.EXCLUIDO}=False"
// Also a whole formula. It leaves out deleted records in VALES and in VALES_ITENS alike, and keeps
// the space in "= 3" that the comparison expects.
#define VALES_PERIODO "{VALES.Data_Vale}>= #03/05/2022# AND {VALES.Data_Vale}<=#03/31/2022# AND {VALES.EXCLUIDO}=False AND {VALES.ID_EMPRESA}= 3 AND {VALES_ITENS.EXCLUIDO}=False"

// Spacing and letter case count in every formula here: Movimentacao_Financeira_PorDataBaixa has no
// space between the end date and AND, and BI_Lucratividade writes DATA_Vencimento in one condition
// and Data_Vencimento in the next. The order of the rows is free, as the test sorts the keys, but
// a key written twice makes the lists differ. A new key needs its row here, the new total in the
// test, and its line in ChavesComDefinicao when its definition ships.
const Caso kCatalogo[] = {
    // No formula.
    {"Cadastro_de_Produtos", false, "\\Cadastro_De_Produtos.rpt", nullptr},
    {"Cotacao_Cambial", false, "\\Cotacao_Cambial.rpt", nullptr},
    {"Participantes", false, "\\Entidades_Completo.rpt", nullptr,
     "Entidades_Completo_Enderecos.rpt,Entidades_Completo_Contatos.rpt"},
    {"Entidades_Ordenado_Cidade", false, "\\Entidades_Ordenado_Cidade.rpt", nullptr},
    {"Centro_de_Custo", false, "\\Centro_de_Custo.rpt", nullptr},
    {"Formas_de_Pagamento", false, "\\Formas_de_Pagamento.rpt", nullptr},
    {"Termos_Fiscais", false, "\\Termos_Fiscais.rpt", nullptr},
    {"Saldo_Depositos", false, "\\Movimentos_Estoque_Produto.rpt", nullptr},
    {"Necessidade_Estoques_MRP_PRODUTO", false, "\\Necessidade_Estoques_MRP_PRODUTO.rpt", nullptr},
    {"Necessidade_Estoques_MRP_MATERIAPRIMA", false, "\\Necessidade_Estoques_MRP_MATERIAPRIMA.rpt", nullptr},
    {"Lista_Precos_Produto", false, "\\Lista_Precos_Produto.rpt", nullptr},
    {"Lista_Precos_Cliente", false, "\\Lista_Precos_Cliente.rpt", nullptr},
    {"Pedido_Vendas_Clientes_Atendidos", false, "\\Pedido_Vendas_Clientes_Atendidos.rpt", nullptr},
    {"Follow_Up", false, "\\Orcamento_FollowUp.rpt", nullptr},
    {"Custo_Produto", false, "\\CUSTO_PRODUTO.rpt", nullptr},
    {"Cadastro_Maquinas", false, "\\Cadastro_Maquinas.rpt", nullptr},
    {"Plenejamento_Producao", false, "\\Planejamento_Producao.rpt", nullptr},
    {"Cadastro_Maquinas_Paradas_Indicador", false, "\\Cadastro_Maquinas_Paradas_Indicador.rpt", nullptr},
    // One record.
    {"FichaTecnicaItem", false, "\\Ficha_Tecnica_Produto.rpt", "{ITEM.ID_ITEM}= 12",
     "Ficha_Tecnica_Produto_Estrutura.rpt,Ficha_Tecnica_Produto_Roteiro_Etapas.rpt"},
    {"FichaTecnicaItemProcesso", false, "\\Ficha_Tecnica_Produto_Folha_Processo.rpt", "{ITEM.ID_ITEM}= 12",
     "Ficha_Tecnica_Produto_Estrutura.rpt,Ficha_Tecnica_Produto_Roteiro_Etapas_Folha_Processo.rpt"},
    {"Ficha_Tecnica_Estrutura_Valorizado", false, "\\Ficha_Tecnica_Produto_Valorizado.rpt", "{ITEM.ID_ITEM}= 12",
     "Ficha_Tecnica_Produto_Estrutura_Valorizada.rpt"},
    {"Etiqueta_Estoque", false, "\\Etiqueta_Estoque.rpt", "{ITEM.ID_ITEM}= 12 AND {ITEM.EXCLUIDO} =False"},
    {"VALES", false, "\\Vale.rpt", "{VALES.ID_VALE}= 12", "Vale_Sub_Novo.rpt,Vale_Sub_Novo_1.rpt"},
    {"OF", false, "\\Ficha_Tecnica_Produto_Folha_Processo_OF.rpt", "{ORDEM_PRODUCAO.ID_OP}= 12",
     "Ficha_Tecnica_Produto_Estrutura.rpt,Ficha_Tecnica_Produto_Roteiro_Etapas_Folha_Processo.rpt"},
    {"OF_SR", false, "\\Ficha_Tecnica_Produto_Folha_Processo_OF_SemRoteiro.rpt", "{ORDEM_PRODUCAO.ID_OP}= 12"},
    {"OF_BORRACHA", false, "\\Ficha_Tecnica_Produto_Folha_Processo_OF_Borracha.rpt", "{ORDEM_PRODUCAO.ID_OP}= 12"},
    {"OF_INSPECAO", false, "\\Ficha_Tecnica_Produto_Folha_Processo_OF_SemRoteiro_Insp.rpt", "{ORDEM_PRODUCAO.ID_OP}= 12"},
    // One document.
    {"Orcamento", false, "\\Orcamento.rpt", "{ORCAMENTO_ITENS.EXCLUIDO}= False AND {ORCAMENTO.ID_ORCAMENTO}=7"},
    {"PedidoOrcamento", false, "\\Pedido_do_Orcamento.rpt",
     "{ORCAMENTO_ITENS.EXCLUIDO}= False AND {ORCAMENTO.ID_ORCAMENTO}=7 AND {CON_EMPRESA_ENDERECO.TIPO_END}='Principal' "
     "AND {CON_EMPRESA_ENDERECO.EXCLUIDO}=False"},
    {"OrcamentoSimples", false, "\\Orcamento_Simples.rpt",
     "{ORCAMENTO_ITENS.EXCLUIDO}= False AND {ORCAMENTO.ID_ORCAMENTO}=7 AND {CON_EMPRESA_ENDERECO.TIPO_END}='Principal' "
     "AND {CON_EMPRESA_ENDERECO.EXCLUIDO}=False"},
    {"Orcamento_Gerencial", false, "\\Orcamento_Gerencial.rpt",
     "{ORCAMENTO_ITENS.EXCLUIDO}= False AND {ORCAMENTO.ID_ORCAMENTO}=7 AND {CON_EMPRESA_ENDERECO.TIPO_END}='Principal' "
     "AND {CON_EMPRESA_ENDERECO.EXCLUIDO}=False"},
    {"Dash_Cliente_Vendas", false, "\\Dash_Cliente_Vendas.rpt", "{ENTIDADE.ID_ENTIDADE}= 7",
     "Dash_ClientePedido_Vendas_Clientes.rpt"},
    {"Pedido_Compras", false, "\\Pedido_Compras_New.rpt",
     "{CON_COMPRAS_PEDIDO.ID_PEDIDO_COMPRA}=7 AND {CON_COMPRAS_PEDIDO.EXCLUIDO}=False AND "
     "{CON_COMPRAS_PEDIDO_ITENS.EXCLUIDO}=False"},
    {"Pedido_Compras_Interno", false, "\\Pedido_Compras_New_Interno.rpt",
     "{CON_COMPRAS_PEDIDO.ID_PEDIDO_COMPRA}=7 AND {CON_COMPRAS_PEDIDO.EXCLUIDO}=False AND "
     "{CON_COMPRAS_PEDIDO_ITENS.EXCLUIDO}=False"},
    // Fixed, list, start date alone.
    {"Itens_Cotacao", false, "\\Itens_Cotacao.rpt",
     "{COMPRAS_REQUISICAO.ID_REQUISICAO} in [0,14,15] AND {COMPRAS_REQUISICAO.ID_EMPRESA}=3"},
    {"Pedido_Vendas_Produto_MRP", false, "\\Pedido_Vendas_Produto_MRP.rpt",
     "({CON_PEDIDO_VENDA_ITENS_ESTRUTURA.Quantidade} - {CON_PEDIDO_VENDA_ITENS_ESTRUTURA.Quantidade_Entregue} + "
     "{CON_PEDIDO_VENDA_ITENS_ESTRUTURA.Baixado_Manualmente})>0"},
    {"Mapa_ContasContabeis_Clientes", false, "\\Mapa_ContasContabeis_Clientes.rpt", "{PLANO_DE_CONTAS_MAPA.EXCLUIDO}=False"},
    {"Clientes_Sem_Orcamento", false, "\\Orcamento_ClientesSemCompras.rpt",
     "{CON_ORCAMENTOS_ENTIDADES_ULTIMO.QuantOrc} = 0 OR {CON_ORCAMENTOS_ENTIDADES_ULTIMO.Data_Ult_Orcamento}< #03/05/2022#"},
    // A period, no company.
    {"NFes_Recebidas_IMPOSTOS", false, "\\NFes_Recebidas_IMPOSTOS.rpt",
     "{NOTA_FISCAL_ENTRADA.DATA_EMISSAO}>= #03/05/2022# AND {NOTA_FISCAL_ENTRADA.DATA_EMISSAO}<=#03/31/2022#"},
    {"Produtos_Comprados_Ordenado_Produtos", false, "\\Produtos_Comprados_Ordenado_Produtos.rpt",
     "{NOTA_FISCAL_ENTRADA.DATA_EMISSAO}>= #03/05/2022# AND {NOTA_FISCAL_ENTRADA.DATA_EMISSAO}<=#03/31/2022#"},
    {"Produtos_Comprados_Ordenado_Fornecedor", false, "\\Produtos_Comprados_Ordenado_Fornecedor.rpt",
     "{NOTA_FISCAL_ENTRADA.DATA_EMISSAO}>= #03/05/2022# AND {NOTA_FISCAL_ENTRADA.DATA_EMISSAO}<=#03/31/2022#"},
    {"Produtos_Comprados_Ordenado_Acumulo_Compras", false, "\\Produtos_Comprados_Ordenado_Acumulo_Compras.rpt",
     "{NOTA_FISCAL_ENTRADA.DATA_EMISSAO}>= #03/05/2022# AND {NOTA_FISCAL_ENTRADA.DATA_EMISSAO}<=#03/31/2022#"},
    {"Produtos_Comprados_Ordenado_CentroCusto", false, "\\Produtos_Comprados_Ordenado_CentroCusto.rpt",
     "{NOTA_FISCAL_ENTRADA.DATA_EMISSAO}>= #03/05/2022# AND {NOTA_FISCAL_ENTRADA.DATA_EMISSAO}<=#03/31/2022#"},
    {"Pedido_Compras_Ordenados_FORNECEDOR", false, "\\Pedido_Compras_Ordenados_FORNECEDOR.rpt",
     "{COMPRAS_PEDIDO_ITENS.DATA_CADASTRO}>= #03/05/2022# AND {COMPRAS_PEDIDO_ITENS.DATA_CADASTRO}<=#03/31/2022#"},
    {"Pedido_Compras_Ordenados_PRODUTO", false, "\\Pedido_Compras_Ordenados_PRODUTO.rpt",
     "{COMPRAS_PEDIDO_ITENS.DATA_CADASTRO}>= #03/05/2022# AND {COMPRAS_PEDIDO_ITENS.DATA_CADASTRO}<=#03/31/2022#"},
    {"Orcamento_Status", false, "\\Orcamento_Status.rpt",
     "{ORCAMENTO.DATA_CADASTRO}>= #03/05/2022# AND {ORCAMENTO.DATA_CADASTRO}<=#03/31/2022#"},
    {"Orcamento_Status_Item", false, "\\Orcamento_Status_Item.rpt",
     "{ORCAMENTO.DATA_CADASTRO}>= #03/05/2022# AND {ORCAMENTO.DATA_CADASTRO}<=#03/31/2022#"},
    {"Orcamento_Status_Vendedor", false, "\\Orcamento_Status_Vendedor.rpt",
     "{ORCAMENTO.DATA_CADASTRO}>= #03/05/2022# AND {ORCAMENTO.DATA_CADASTRO}<=#03/31/2022#"},
    {"Orcamento_Status_Agrupado_Status", false, "\\Orcamento_Status_Agrupado_Status.rpt",
     "{ORCAMENTO.DATA_CADASTRO}>= #03/05/2022# AND {ORCAMENTO.DATA_CADASTRO}<=#03/31/2022#"},
    {"Cadastro_Maquinas_Paradas", false, "\\Cadastro_Maquinas_Paradas.rpt",
     "{MAQUINAS_EQUIPAMENTOS_MANUTENCAO.DATA_PARADA}>=#03/05/2022# AND "
     "{MAQUINAS_EQUIPAMENTOS_MANUTENCAO.DATA_PARADA}<=#03/31/2022#"},
    {"Estoque_Movimentos_BETA_2", false, "\\Estoque_Movimentos_BETA_2.rpt",
     "{ESTOQUE_MOVIMENTOS.DATA_LANCAMENTO}>= #03/05/2022# AND {ESTOQUE_MOVIMENTOS.DATA_LANCAMENTO}<=#03/31/2022# AND "
     "{ESTOQUE_DEPOSITOS.EXCLUIDO}=False"},
    {"OP_LANCAMENTOS_PRODUTO", false, "\\OP_LANCAMENTOS_PRODUTO.rpt", OP_PERIODO},
    {"OP_LANCAMENTOS_DIA", false, "\\OP_LANCAMENTOS_DIA.rpt", OP_PERIODO},
    {"OP_LANCAMENTOS_PRODUTO_OPERADOR", false, "\\OP_LANCAMENTOS_PRODUTO_OPERADOR.rpt", OP_PERIODO},
    {"OP_LANCAMENTOS_PRODUTO_OPERADOR_SINTETICO", false, "\\OP_LANCAMENTOS_PRODUTO_OPERADOR_SINTETICO.rpt", OP_PERIODO},
    {"OP_LANCAMENTOS_PRODUTO_REFUGO_RESUMO", false, "\\OP_LANCAMENTOS_PRODUTO_REFUGO_RESUMO.rpt", OP_PERIODO},
    {"Movimentacao_Financeira_Consolidado", false, "\\Movimentacao_Financeira_Consolidado.rpt",
     "{C_PAGAR_RECEBER.Data_Vencimento}>= #03/05/2022# AND {C_PAGAR_RECEBER.Data_Vencimento}<=#03/31/2022# AND "
     "{C_PAGAR_RECEBER.EXCLUIDO}=False",
     "Movimentacao_Financeira_PrazoMedio.rpt"},
    {"Margem_Contribuicao", false, "\\Margem_Contribuicao.rpt",
     "{NOTA_FISCAL_SAIDA.DATA_EMISSAO}>= #03/05/2022# AND {NOTA_FISCAL_SAIDA.DATA_EMISSAO}<=#03/31/2022# AND "
     "{NOTA_FISCAL_SAIDA.CANCELADA}=False AND {NOTA_FISCAL_SAIDA_ITENS.EXCLUIDO}=False AND {CFOP.GERA_RECEITA}=True",
     "Margem_Contribuicao_Sub.rpt"},
    // A period of the current company.
    {"NFes_Recebidas_Agrupadas_Data_Entrada", false, "\\NFes_Recebidas_Agrupadas_Data_Entrada.rpt",
     "{NOTA_FISCAL_ENTRADA.DATA_ENTRADA}>= #03/05/2022# AND {NOTA_FISCAL_ENTRADA.DATA_ENTRADA}<=#03/31/2022# AND "
     "{NOTA_FISCAL_ENTRADA.ID_EMPRESA}=3 AND {NOTA_FISCAL_ENTRADA.EXCLUIDO}=False"},
    {"Requisicoes", false, "\\Requisicoes.rpt",
     "{COMPRAS_REQUISICAO.DATA_CADASTRO}>= #03/05/2022# AND {COMPRAS_REQUISICAO.DATA_CADASTRO}<=#03/31/2022# AND "
     "{COMPRAS_REQUISICAO.ID_EMPRESA}=3 AND {COMPRAS_REQUISICAO.EXCLUIDO}=False"},
    {"Movimentacao_Financeira", false, "\\Movimentacao_Financeira.rpt",
     "{C_PAGAR_RECEBER.Data_Vencimento}>= #03/05/2022# AND {C_PAGAR_RECEBER.Data_Vencimento}<=#03/31/2022# AND "
     "{C_PAGAR_RECEBER.ID_EMPRESA}=3 AND {C_PAGAR_RECEBER.EXCLUIDO}=False",
     "Movimentacao_Financeira_PrazoMedio.rpt"},
    {"BI_Lucratividade", false, "\\BI_Lucratividade.rpt",
     "{C_PAGAR_RECEBER.DATA_Vencimento}>= #03/05/2022# AND {C_PAGAR_RECEBER.Data_Vencimento}<=#03/31/2022# AND "
     "{C_PAGAR_RECEBER.ID_EMPRESA}=3 AND {C_PAGAR_RECEBER.EXCLUIDO}=False"},
    {"BI_Centro_Custo", false, "\\BI_CentroCusto.rpt",
     "{C_PAGAR_RECEBER.DATA_Vencimento}>= #03/05/2022# AND {C_PAGAR_RECEBER.Data_Vencimento}<=#03/31/2022# AND "
     "{C_PAGAR_RECEBER.ID_EMPRESA}=3 AND {C_PAGAR_RECEBER.EXCLUIDO}=False"},
    {"Movimentacao_Financeira_PorDataBaixa", false, "\\Movimentacao_Financeira_PorDataBaixa.rpt",
     "{C_PAGAR_RECEBER_MOV.Data_Baixa}>= #03/05/2022# AND {C_PAGAR_RECEBER_MOV.Data_Baixa}<=#03/31/2022#AND "
     "{C_PAGAR_RECEBER.ID_EMPRESA}=3 AND {C_PAGAR_RECEBER.EXCLUIDO}=False AND {C_PAGAR_RECEBER_MOV.EXCLUIDO}=False AND "
     "{C_PAGAR_RECEBER_MOV.CANCELADA}=False"},
    {"Fluxo_De_Caixa", false, "\\Movimentacao_Financeira_Fluxo_Caixa.rpt",
     "{C_PAGAR_RECEBER_MOV_SALDOS.DATA_SALDO}>= #03/05/2022# AND {C_PAGAR_RECEBER_MOV_SALDOS.DATA_SALDO}<=#03/31/2022# "
     "AND {C_PAGAR_RECEBER_MOV_SALDOS.ID_EMPRESA}=3"},
    {"BI_Vendas_Clientes_Valor", false, "\\BI_Vendas_Clientes_Valor.rpt",
     "{PEDIDO_VENDA.Data_Pedido}>= #03/05/2022# AND {PEDIDO_VENDA.Data_Pedido}<=#03/31/2022# AND "
     "{PEDIDO_VENDA.ID_EMPRESA}=3 AND {PEDIDO_VENDA.EXCLUIDO}=False"},
    {"BI_Vendas_Clientes", false, "\\BI_Vendas_Clientes.rpt",
     "{PEDIDO_VENDA.Data_Pedido}>= #03/05/2022# AND {PEDIDO_VENDA.Data_Pedido}<=#03/31/2022# AND "
     "{PEDIDO_VENDA.ID_EMPRESA}=3 AND {PEDIDO_VENDA.EXCLUIDO}=False"},
    {"Vales_Por_Cliente_Mes_Produto", false, "\\Vales_Agrupado_Cliente_Mes.rpt", VALES_PERIODO},
    {"Vales_Por_Cliente_Produto", false, "\\Vales_Agrupado_Cliente_Produto.rpt", VALES_PERIODO},
    {"Vales_Agrupado_Cidade_Produto", false, "\\Vales_Agrupado_Cidade_Produto.rpt", VALES_PERIODO},
    {"Vales_Por_Produto", false, "\\Vales_Agrupado_Produto_Cliente.rpt", VALES_PERIODO},
    {"Vales_Lista_Corrida_NumVale", false, "\\Vales_Lista_Corrida_NumVale.rpt", VALES_PERIODO},
    // Outgoing invoices.
    {"Faturamento_por_data_emissao", false, "\\Faturamento_Detalhado_Agrupado_Produto_Data.rpt",
     NFS_PERIODO " AND {NOTA_FISCAL_SAIDA.CANCELADA}=False AND {NOTA_FISCAL_SAIDA_ITENS.EXCLUIDO}=False AND "
                 "{CFOP.GERA_RECEITA}=True"},
    {"Faturamento_por_cliente", false, "\\Faturamento_Detalhado_Agrupado_Cliente.rpt",
     NFS_PERIODO "  AND {NOTA_FISCAL_SAIDA.CANCELADA}=False AND {NOTA_FISCAL_SAIDA_ITENS.EXCLUIDO}=False AND "
                 "{CFOP.GERA_RECEITA}=True"},
    {"Faturamento_Detalhado_Agrupado_Produto", false, "\\Faturamento_Detalhado_Agrupado_Produto.rpt",
     NFS_PERIODO "  AND {NOTA_FISCAL_SAIDA.CANCELADA}=False AND {NOTA_FISCAL_SAIDA_ITENS.EXCLUIDO}=False AND "
                 "{CFOP.GERA_RECEITA}=True"},
    {"Indicador_Faturamento_Clientes_Atendidos_Qtde", false, "\\Indicador_Faturamento_Clientes_Atendidos_Qtde.rpt",
     NFS_PERIODO "  AND {NOTA_FISCAL_SAIDA.CANCELADA}=False AND {NOTA_FISCAL_SAIDA_ITENS.EXCLUIDO}=False AND "
                 "{CFOP.GERA_RECEITA}=True"},
    {"Faturamento_Detalhado_Agrupado_CFOP_Cliente", false, "\\Faturamento_Detalhado_Agrupado_CFOP_Cliente.rpt",
     NFS_PERIODO "  AND {NOTA_FISCAL_SAIDA.CANCELADA}=False AND {NOTA_FISCAL_SAIDA_ITENS.EXCLUIDO}=False"},
    {"Faturamento_Detalhado_Agrupado_CFOP_Cliente_IMPOSTOS", false,
     "\\Faturamento_Detalhado_Agrupado_CFOP_Cliente_IMPOSTOS.rpt",
     NFS_PERIODO "  AND {NOTA_FISCAL_SAIDA.CANCELADA}=False AND {NOTA_FISCAL_SAIDA_ITENS.EXCLUIDO}=False"},
    {"Faturamento_Detalhado_Agrupado_Produto_NFe", false, "\\Faturamento_Detalhado_Agrupado_Produto_NFe.rpt",
     NFS_PERIODO "  AND {NOTA_FISCAL_SAIDA.CANCELADA}=False AND {NOTA_FISCAL_SAIDA_ITENS.EXCLUIDO}=False"},
    {"Faturamento_Detalhado_Agrupado_Produto_Nfe_Canceladas", false,
     "\\Faturamento_Detalhado_Agrupado_Produto_Nfe_Canceladas.rpt",
     NFS_PERIODO "  AND {NOTA_FISCAL_SAIDA.CANCELADA}=True AND {NOTA_FISCAL_SAIDA_ITENS.EXCLUIDO}=False"},
    {"Faturamento_Geral_Por_PedidoCliente", false, "\\Faturamento_Geral_Por_PedidoCliente.rpt",
     NFS_PERIODO " AND {NOTA_FISCAL_SAIDA_ITENS.EXCLUIDO}=False"},
    {"Pedido_Vendas_Faturados", false, "\\Pedido_Vendas_faturados.rpt",
     "{NOTA_FISCAL_SAIDA_ITENS.ID_PEDIDO_VENDA}>0 AND " NFS_PERIODO " AND {NOTA_FISCAL_SAIDA_ITENS.EXCLUIDO}=False"},
    {"Comissao", false, "\\Comissao.rpt",
     "{NOTA_FISCAL_SAIDA.DATA_EMISSAO}>=#03/05/2022# AND {NOTA_FISCAL_SAIDA.DATA_EMISSAO}<=#03/31/2022# AND "
     "{NOTA_FISCAL_SAIDA.ID_EMPRESA}=3 AND {NOTA_FISCAL_SAIDA.CANCELADA}=False AND {CFOP.GERA_RECEITA}=True"},
    // Open sales orders.
    {"Pedido_Vendas_Status", false, "\\Pedido_Vendas_Status.rpt",
     "{PEDIDO_VENDA.ID_EMPRESA}=3 AND {@Saldo_Entregar}>0 AND {PEDIDO_VENDA.EXCLUIDO}=False AND "
     "{PEDIDO_VENDA.CANCELADO}=False AND {PEDIDO_VENDA.EXCLUIDO}=False AND {PEDIDO_VENDA.ENCERRADO}=False"},
    {"Pedido_Vendas_Atrasados_Grupo_Cliente", false, "\\Pedido_Vendas_Atrasados_Grupo_Cliente.rpt",
     "{PEDIDO_VENDA.ID_EMPRESA}=3 AND {@Saldo_Entregar}>0 AND {PEDIDO_VENDA.EXCLUIDO}=False AND "
     "{PEDIDO_VENDA.CANCELADO}=False AND {PEDIDO_VENDA.EXCLUIDO}=False AND {PEDIDO_VENDA.ENCERRADO}=False"},
    {"Pedido_Vendas_Atrasados_Grupo_Produto", false, "\\Pedido_Vendas_Atrasados_Grupo_Produto.rpt",
     "{PEDIDO_VENDA.ID_EMPRESA}=3 AND {@Saldo_Entregar}>0 AND {PEDIDO_VENDA.EXCLUIDO}=False AND "
     "{PEDIDO_VENDA.CANCELADO}=False AND {PEDIDO_VENDA.EXCLUIDO}=False AND {PEDIDO_VENDA.ENCERRADO}=False"},
    {"Pedido_Vendas_Clientes", false, "\\Pedido_Vendas_Clientes.rpt",
     "{PEDIDO_VENDA.ID_EMPRESA}=3 AND {@Saldo_Entregar}>0 AND {PEDIDO_VENDA.Data_Pedido}>= #03/05/2022# AND "
     "{PEDIDO_VENDA.Data_Pedido}<=#03/31/2022" PV_ABERTOS},
    {"Pedido_Vendas_Produto", false, "\\Pedido_Vendas_Produto.rpt",
     "{PEDIDO_VENDA.ID_EMPRESA}=3 AND {@Saldo_Entregar}>0 AND {PEDIDO_VENDA.Data_Pedido}>= #03/05/2022# AND "
     "{PEDIDO_VENDA.Data_Pedido}<=#03/31/2022" PV_ABERTOS},
    {"Pedido_Vendas_Valor", false, "\\Pedido_Vendas_Valor.rpt",
     "{PEDIDO_VENDA.ID_EMPRESA}=3 AND {@Saldo_Entregar}>0 AND {PEDIDO_VENDA.Data_Pedido}>= #03/05/2022# AND "
     "{PEDIDO_VENDA.Data_Pedido}<=#03/31/2022" PV_ABERTOS},
    {"Romaneio_Producao_Expedicao", false, "\\Romaneio_Producao_Expedicao.rpt",
     "{PEDIDO_VENDA.ID_EMPRESA}=3 AND {@Saldo_Entregar}>0 AND {PEDIDO_VENDA.Data_Pedido}>= #03/05/2022# AND "
     "{PEDIDO_VENDA.Data_Pedido}<=#03/31/2022" PV_ABERTOS},
    {"Pedido_Vendas_Pesquisa_Pedido_Cliente", false, "\\Pedido_Vendas_Pesquisa_Pedido_Cliente.rpt",
     "{PEDIDO_VENDA.ID_EMPRESA}=3 AND {PEDIDO_VENDA.Data_Pedido}>= #03/05/2022# AND "
     "{PEDIDO_VENDA.Data_Pedido}<=#03/31/2022" PV_ABERTOS},
    // Payables and receivables.
    {"Movimentacao_Financeira_Agrupado_Data_Vencimento", true, "\\Movimentacao_Financeira_Agrupado_Data_Vencimento.rpt",
     "{C_PAGAR_RECEBER.Data_Vencimento}>= #03/05/2022# AND {C_PAGAR_RECEBER.Data_Vencimento}<=#03/31/2022# AND "
     "{C_PAGAR_RECEBER.C_PAGAR}=True AND {C_PAGAR_RECEBER.ID_EMPRESA}=3 AND {C_PAGAR_RECEBER.EXCLUIDO}=False"},
    {"Movimentacao_Financeira_Agrupado_Data_Lancamento", true, "\\Movimentacao_Financeira_Agrupado_Data_Lancamento.rpt",
     "{C_PAGAR_RECEBER.DATA_Lancamento}>= #03/05/2022# AND {C_PAGAR_RECEBER.Data_Lancamento}<=#03/31/2022# AND "
     "{C_PAGAR_RECEBER.C_PAGAR}=True AND {C_PAGAR_RECEBER.ID_EMPRESA}=3 AND {C_PAGAR_RECEBER.EXCLUIDO}=False"},
    {"Movimentacao_Financeira_Agrupado_Participante_Painel", false,
     "\\Movimentacao_Financeira_Agrupado_Participante_Painel.rpt",
     "{C_PAGAR_RECEBER.Data_Lancamento}>= #03/05/2022# AND {C_PAGAR_RECEBER.Data_Lancamento}<=#03/31/2022# AND "
     "{C_PAGAR_RECEBER.C_RECEBER}=True AND {C_PAGAR_RECEBER.ID_EMPRESA}=3 AND {C_PAGAR_RECEBER.EXCLUIDO}=False"},
    {"Movimentacao_Financeira_Agrupado_Participante", true, "\\Movimentacao_Financeira_Agrupado_Participante.rpt",
     "{C_PAGAR_RECEBER.DATA_Vencimento}>= #03/05/2022# AND {C_PAGAR_RECEBER.Data_Vencimento}<=#03/31/2022# AND "
     "{C_PAGAR_RECEBER.C_PAGAR}=True AND {C_PAGAR_RECEBER.Valor_Saldo}>0 AND {C_PAGAR_RECEBER.ID_EMPRESA}=3 AND "
     "{C_PAGAR_RECEBER.EXCLUIDO}=False AND {C_PAGAR_RECEBER.CANCELADA}=False"},
    {"Movimentacao_Financeira_Agrupado_Participante_Baixas", false,
     "\\Movimentacao_Financeira_Agrupado_Participante_Baixas.rpt",
     "{C_PAGAR_RECEBER_MOV.Data_Baixa}>= #03/05/2022# AND {C_PAGAR_RECEBER_MOV.Data_Baixa}<=#03/31/2022# AND "
     "{C_PAGAR_RECEBER.C_RECEBER}=True AND {C_PAGAR_RECEBER.ID_EMPRESA}=3 AND {C_PAGAR_RECEBER.EXCLUIDO}=False"},
    {"Movimentacao_Financeira_Agrupado_Participante_Baixas_Parcial", true,
     "\\Movimentacao_Financeira_Agrupado_Participante_Baixas_Parcial.rpt",
     "{C_PAGAR_RECEBER_MOV.Data_Baixa}>= #03/05/2022# AND {C_PAGAR_RECEBER_MOV.Data_Baixa}<=#03/31/2022# AND "
     "{C_PAGAR_RECEBER.C_PAGAR}=True AND {C_PAGAR_RECEBER.ID_EMPRESA}=3 AND {C_PAGAR_RECEBER.EXCLUIDO}=False"},
    {"Movimentacao_Financeira_Agrupado_Banco", false, "\\Movimentacao_Financeira_Agrupado_Banco.rpt",
     "{C_PAGAR_RECEBER.Data_Vencimento}>= #03/05/2022# AND {C_PAGAR_RECEBER.Data_Vencimento}<=#03/31/2022# AND "
     "{C_PAGAR_RECEBER.C_RECEBER}=True AND {C_PAGAR_RECEBER.Valor_Saldo}>0 AND {C_PAGAR_RECEBER.ID_EMPRESA}=3 AND "
     "{C_PAGAR_RECEBER.EXCLUIDO}=False"},
    {"Movimentacao_Financeira_Atrasados", true, "\\Movimentacao_Financeira_Atrasados.rpt",
     "{C_PAGAR_RECEBER.DATA_Vencimento}>= #03/05/2022# AND {C_PAGAR_RECEBER.Data_Vencimento}<=#03/31/2022# AND "
     "{C_PAGAR_RECEBER.C_PAGAR}=True AND {C_PAGAR_RECEBER.Valor_Saldo}>0 AND {C_PAGAR_RECEBER.ID_EMPRESA}=3 AND "
     "{C_PAGAR_RECEBER.EXCLUIDO}=False"},
    {"Movimentacao_Financeira_Atrasados_Participante", false, "\\Movimentacao_Financeira_Atrasados_Participante.rpt",
     "{C_PAGAR_RECEBER.Data_Vencimento}>= #03/05/2022# AND {C_PAGAR_RECEBER.Data_Vencimento}<=#03/31/2022# AND "
     "{C_PAGAR_RECEBER.C_RECEBER}=True AND {C_PAGAR_RECEBER.Valor_Saldo}>0 AND {C_PAGAR_RECEBER.ID_EMPRESA}=3 AND "
     "{C_PAGAR_RECEBER.EXCLUIDO}=False"},
    {"Movimentacao_Financeira_Agrupado_Data_CCusto", true, "\\Movimentacao_Financeira_Agrupado_CCUSTO.rpt",
     "{C_PAGAR_RECEBER.DATA_Vencimento}>= #03/05/2022# AND {C_PAGAR_RECEBER.Data_Vencimento}<=#03/31/2022# AND "
     "{C_PAGAR_RECEBER.C_PAGAR}=True AND {C_PAGAR_RECEBER.ID_EMPRESA}=3 AND {C_PAGAR_RECEBER.EXCLUIDO}=False"},
    {"Movimentacao_Financeira_Agrupado_Data_CCusto_Consolidado", true,
     "\\Movimentacao_Financeira_Agrupado_CCUSTO_Consolidado.rpt",
     "{C_PAGAR_RECEBER.DATA_Vencimento}>= #03/05/2022# AND {C_PAGAR_RECEBER.Data_Vencimento}<=#03/31/2022# AND "
     "{C_PAGAR_RECEBER.C_PAGAR}=True AND {C_PAGAR_RECEBER.EXCLUIDO}=False"},
    {"Movimentacao_Financeira_Faturamento_Grupo_Mensal_X_Anual", false,
     "\\Movimentacao_Financeira_Faturamento_Grupo_Mensal_X_Anual.rpt",
     "{C_PAGAR_RECEBER.Data_Lancamento}>= #03/05/2022# AND {C_PAGAR_RECEBER.Data_Lancamento}<=#03/31/2022# AND "
     "{C_PAGAR_RECEBER.C_RECEBER}=True AND {C_PAGAR_RECEBER.Valor_Saldo}>0 AND {C_PAGAR_RECEBER.ID_EMPRESA}=3 AND "
     "{C_PAGAR_RECEBER.EXCLUIDO}=False"},
};

// Runs in two steps: first each row against what MONTA_RELATORIO builds for it, then the keys
// gathered on the way against the program's own list. The second step is what catches a key that
// exists in the program but has no row.
TEST(CatalogoRelatorios, CadaChaveTemOSeuArquivoFormulaESubrelatorios) {
  QStringList vistas;
  for (const Caso& c : kCatalogo) {
    // Adds the key to the message of any failure inside this turn of the loop; without it a failed
    // comparison would not tell which row it came from.
    SCOPED_TRACE(c.chave);
    const auto p = MONTA_RELATORIO(QString::fromLatin1(c.chave), valores(c.pagar));
    // ASSERT and not EXPECT, since the lines below dereference p. It leaves the whole test, so
    // after an unknown key the remaining rows are not checked in that run.
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->arquivo, QString::fromLatin1(c.arquivo));
    // Both directions are checked: a key without a formula must return an empty optional, not an
    // empty text, because the callers below take the optional as the sign that there is a filter
    // to read.
    if (c.formula) {
      ASSERT_TRUE(p->formula.has_value());
      EXPECT_EQ(*p->formula, QString::fromLatin1(c.formula));
    } else {
      EXPECT_FALSE(p->formula.has_value());
    }
    const QString subs = QString::fromLatin1(c.subs);
    // The empty case has its own branch because splitting an empty text gives a list with one
    // empty entry, which would not equal an empty list. "Vale_Sub_Novo.rpt,Vale_Sub_Novo_1.rpt"
    // gives two entries.
    EXPECT_EQ(p->subrelatorios, subs.isEmpty() ? QStringList() : subs.split(QLatin1Char(',')));
    vistas << QString::fromLatin1(c.chave);
  }
  // The table is grouped by kind of formula, while the program's list has to come sorted. The sort
  // is case-sensitive, so capitals come before small letters: Cadastro_Maquinas stands before
  // Cadastro_de_Produtos.
  vistas.sort();
  // No key of the catalogue is left out of the table above, and none is added.
  EXPECT_EQ(vistas, MDL_Relatorios::CHAVES_RELATORIOS());
  // The comparison above would still pass if a key vanished from the program and from the table
  // together; the fixed total makes such a change visible.
  EXPECT_EQ(vistas.size(), 103);
}

// One set of values is changed step by step, and each block works with what the earlier ones left
// behind: the dates set near the end, for instance, are still in force for the last calls. A new
// case should set the fields it depends on.
TEST(CatalogoRelatorios, CasosDeBordaDosValores) {
  ValoresFormula v = valores(false);
  // The same key for receivables, with the letter case of its own FROM text.
  EXPECT_EQ(*MONTA_RELATORIO("Movimentacao_Financeira_Agrupado_Data_Lancamento", v)->formula,
            QStringLiteral("{C_PAGAR_RECEBER.Data_Lancamento}>= #03/05/2022# AND "
                           "{C_PAGAR_RECEBER.Data_Lancamento}<=#03/31/2022# AND {C_PAGAR_RECEBER.C_RECEBER}=True AND "
                           "{C_PAGAR_RECEBER.ID_EMPRESA}=3 AND {C_PAGAR_RECEBER.EXCLUIDO}=False"));

  // No record chosen. The keys treat it in three ways, checked one after the other: the formula
  // goes away, only the record's condition goes away, or the zero is used like any other number.
  v.idRegistro = 0;
  EXPECT_FALSE(MONTA_RELATORIO("VALES", v)->formula.has_value());
  EXPECT_EQ(MONTA_RELATORIO("VALES", v)->subrelatorios.size(), 2);  // opened all the same
  // Without a formula there is no filter, so the report covers all records instead of none.
  EXPECT_FALSE(MONTA_RELATORIO("OF_SR", v)->formula.has_value());
  // With record 12 the table expects "{ITEM.ID_ITEM}= 12 AND {ITEM.EXCLUIDO} =False". Here the
  // first condition leaves together with its AND, as a formula that began with AND could not be
  // read.
  EXPECT_EQ(*MONTA_RELATORIO("Etiqueta_Estoque", v)->formula, QStringLiteral("{ITEM.EXCLUIDO} =False"));
  // Zero has no special meaning for this key: the condition stays and asks for record 0.
  EXPECT_EQ(*MONTA_RELATORIO("FichaTecnicaItem", v)->formula, QStringLiteral("{ITEM.ID_ITEM}= 0"));
  // Any number but zero brings the condition back, which shows that the formula depends on the
  // values of this call and not on the calls before it.
  v.idRegistro = 57;
  EXPECT_EQ(*MONTA_RELATORIO("VALES", v)->formula, QStringLiteral("{VALES.ID_VALE}= 57"));

  // Days of 12 or less and the zero date keep month first.
  v.inicio = QDate(2022, 3, 15);
  // An invalid date, as when no end was given. The formula writes it as 12/30/1899, day zero of
  // the OLE Automation calendar.
  v.fim = QDate();
  // This key uses the start date alone, so the invalid end leaves no trace in it. Day 15 cannot be
  // a month, and it is still written after the month, just like day 5 in the table.
  EXPECT_EQ(*MONTA_RELATORIO("Clientes_Sem_Orcamento", v)->formula,
            QStringLiteral("{CON_ORCAMENTOS_ENTIDADES_ULTIMO.QuantOrc} = 0 OR "
                           "{CON_ORCAMENTOS_ENTIDADES_ULTIMO.Data_Ult_Orcamento}< #03/15/2022#"));
  // The period is not dropped when its end is missing: the condition stays, with the zero date as
  // its limit. Only this piece is checked, since the table already covers the rest of the formula.
  EXPECT_TRUE(MONTA_RELATORIO("Requisicoes", v)->formula->contains(QStringLiteral("<=#12/30/1899#")));

  // Keys are compared exactly.
  EXPECT_FALSE(MONTA_RELATORIO("vales", v).has_value());
  // This is the name of the file that the key Plenejamento_Producao opens. The lookup goes by key
  // and does not fall back on file names.
  EXPECT_FALSE(MONTA_RELATORIO("Planejamento_Producao", v).has_value());
}

// ---- the formula reader ----

struct CasoFormula {
  // Formula text as the catalogue writes it: fields in braces, dates between #, texts between
  // single quotes.
  const char* formula;
  // The exact SQL text expected, spaces and parentheses included. Values do not appear in it: each
  // one becomes a ? and moves to the parameter list.
  const char* sql;
  // One value for each ?, in the order they stand in the SQL. Dates arrive as QDate, and True and
  // False as the numbers 1 and 0.
  QVariantList params;
};

// Shows how the reader builds its SQL. Each AND or OR wraps its two sides in parentheses and
// groups from the left, so a AND b AND c becomes ((a AND b) AND c); the first case joins five
// conditions and therefore opens with four parentheses. A plain comparison gets none.
TEST(FormulaRelatorio, LeAsFormulasDoCatalogoComoFiltrosComParametros) {
  // In the arithmetic case the subtraction, the addition and the parentheses of the source each
  // bring a pair, hence the three that open it. A doubled quote inside a text stands for one quote
  // in the parameter. True and the empty list become the fixed conditions (1 = 1) and (1 = 0): an
  // empty list can match nothing, and standard SQL has no empty IN ().
  const CasoFormula casos[] = {
      {"{C_PAGAR_RECEBER.Data_Vencimento}>= #03/05/2022# AND {C_PAGAR_RECEBER.Data_Vencimento}<=#03/31/2022# AND "
       "{C_PAGAR_RECEBER.C_PAGAR}=True AND {C_PAGAR_RECEBER.ID_EMPRESA}=3 AND {C_PAGAR_RECEBER.EXCLUIDO}=False",
       "((((C_PAGAR_RECEBER.Data_Vencimento >= ? AND C_PAGAR_RECEBER.Data_Vencimento <= ?) AND "
       "C_PAGAR_RECEBER.C_PAGAR = ?) AND C_PAGAR_RECEBER.ID_EMPRESA = ?) AND C_PAGAR_RECEBER.EXCLUIDO = ?)",
       {QDate(2022, 3, 5), QDate(2022, 3, 31), qint64{1}, qint64{3}, qint64{0}}},
      {"{ITEM.EXCLUIDO} =False", "ITEM.EXCLUIDO = ?", {qint64{0}}},
      {"{COMPRAS_REQUISICAO.ID_REQUISICAO} in [0,14,15] AND {COMPRAS_REQUISICAO.ID_EMPRESA}=2",
       "(COMPRAS_REQUISICAO.ID_REQUISICAO IN (?, ?, ?) AND COMPRAS_REQUISICAO.ID_EMPRESA = ?)",
       {qint64{0}, qint64{14}, qint64{15}, qint64{2}}},
      {"{CON_EMPRESA_ENDERECO.TIPO_END}='Principal' AND {CON_EMPRESA_ENDERECO.EXCLUIDO}=False",
       "(CON_EMPRESA_ENDERECO.TIPO_END = ? AND CON_EMPRESA_ENDERECO.EXCLUIDO = ?)",
       {QStringLiteral("Principal"), qint64{0}}},
      {"({CON_PEDIDO_VENDA_ITENS_ESTRUTURA.Quantidade} - {CON_PEDIDO_VENDA_ITENS_ESTRUTURA.Quantidade_Entregue} + "
       "{CON_PEDIDO_VENDA_ITENS_ESTRUTURA.Baixado_Manualmente})>0",
       "(((CON_PEDIDO_VENDA_ITENS_ESTRUTURA.Quantidade - CON_PEDIDO_VENDA_ITENS_ESTRUTURA.Quantidade_Entregue) + "
       "CON_PEDIDO_VENDA_ITENS_ESTRUTURA.Baixado_Manualmente)) > ?",
       {qint64{0}}},
      {"{CON_ORCAMENTOS_ENTIDADES_ULTIMO.QuantOrc} = 0 OR {CON_ORCAMENTOS_ENTIDADES_ULTIMO.Data_Ult_Orcamento}< #03/05/2022#",
       "(CON_ORCAMENTOS_ENTIDADES_ULTIMO.QuantOrc = ? OR CON_ORCAMENTOS_ENTIDADES_ULTIMO.Data_Ult_Orcamento < ?)",
       {qint64{0}, QDate(2022, 3, 5)}},
      // and binds tighter than or; not, bare flags and literal truth values read as conditions.
      {"{A.X}=1 or {A.Y}=2 and not {A.Z}", "(A.X = ? OR (A.Y = ? AND (NOT (A.Z <> 0))))", {qint64{1}, qint64{2}}},
      {"{A.V} <> 'D''Oeste' and {A.P} >= 2.5", "(A.V <> ? AND A.P >= ?)", {QStringLiteral("D'Oeste"), 2.5}},
      {"True", "(1 = 1)", {}},
      {"{A.B} in []", "(1 = 0)", {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.formula);
    // Called without a second argument, as no case here uses a {@...} field.
    const R::FiltroSql f = R::lerFormula(QString::fromUtf8(c.formula));
    EXPECT_EQ(f.sql, QString::fromUtf8(c.sql));
    // Comparing whole lists also checks how many values there are: one too many or too few would
    // bind every later ? to the wrong value.
    EXPECT_EQ(f.parametros, c.params);
  }
}

// A field written {@Name} is not a column but an expression kept in the report's definition. The
// reader asks the function it is given for that expression and puts it into the SQL in place of
// the field.
TEST(FormulaRelatorio, CampoDeFormulaVemDaDefinicaoDoRelatorio) {
  // The name arrives without its @. An empty optional means that the report has no such field. The
  // return type is spelt out because the two returns have different types, which a lambda cannot
  // deduce by itself.
  const auto campos = [](const QString& nome) -> std::optional<QString> {
    if (nome == QLatin1String("Saldo_Entregar")) return QStringLiteral("PEDIDO_VENDA_ITENS.Quantidade - PEDIDO_VENDA_ITENS.Quantidade_Entregue");
    return std::nullopt;
  };
  const R::FiltroSql f = R::lerFormula(QStringLiteral("{PEDIDO_VENDA.ID_EMPRESA}=3 AND {@Saldo_Entregar}>0"), campos);
  // The expression comes wrapped in parentheses, so its subtraction is worked out as one value
  // before the comparison with 0, whatever operators the definition uses.
  EXPECT_EQ(f.sql, QStringLiteral("(PEDIDO_VENDA.ID_EMPRESA = ? AND (PEDIDO_VENDA_ITENS.Quantidade - "
                                  "PEDIDO_VENDA_ITENS.Quantidade_Entregue) > ?)"));
  // A report that does not define the field cannot read the formula.
  EXPECT_THROW(R::lerFormula(QStringLiteral("{@Saldo_Entregar}>0")), R::ErroFormula);
}

// Reads what the catalogue really produces, for payables and for receivables, so that a formula
// the reader does not understand is noticed here and not when somebody opens the report.
TEST(FormulaRelatorio, TodaFormulaDoCatalogoEhLida) {
  // Answers 1 for any field name, because only the reading of the formula matters here. Whether a
  // definition really has the field is checked by DefinicoesRelatorio below.
  const auto campos = [](const QString&) -> std::optional<QString> { return QStringLiteral("1"); };
  for (const QString& chave : MDL_Relatorios::CHAVES_RELATORIOS()) {
    for (bool pagar : {true, false}) {
      // p is used without a check: the keys come from the program's own list, and the first test
      // compares that list with keys it has looked up one by one.
      const auto p = MONTA_RELATORIO(chave, valores(pagar));
      // Keys without a formula have nothing to read. This has to come before the trace line, which
      // dereferences the formula.
      if (!p->formula) continue;
      SCOPED_TRACE(p->formula->toStdString());
      EXPECT_NO_THROW(R::lerFormula(*p->formula, campos));
    }
  }
}

// A filter that came back empty would open the report with all its records, so a formula the
// reader cannot follow to its end has to throw. Blank text counts as unreadable too: a report
// without a filter is expressed by an absent formula.
TEST(FormulaRelatorio, FormulaQueNaoSeLeEhErroNuncaFiltroVazio) {
  // The cases cover text that stops too early, dates that do not exist (there is no month 13),
  // dates, texts, lists and parentheses left open, characters and operators outside the language,
  // a field without its table, and text left over after a complete condition. The last one is a
  // sum with nothing to compare it to, which is no condition, although a bare field such as {A.Z}
  // is read as one.
  const char* ruins[] = {
      "",
      "   ",
      "{ITEM.ID_ITEM}= ",
      "{ITEM.ID_ITEM}= 12 AND",
      "{A.B} = #13/45/2022#",
      "{A.B} = #03/05/2022",
      "{A.B; DROP TABLE USUARIOS} = 1",
      "{A.B} = 1; DELETE FROM USUARIOS",
      "{A.B} like 'x'",
      "{A.B} in [1, 2",
      "{A.B} = 'sem fim",
      "{A.B} = 1 {A.C} = 2",
      "{A} = 1",
      "{A.B} = 1 = 2",
      "({A.B} = 1",
      "{A.B} + 1",
  };
  for (const char* f : ruins) {
    SCOPED_TRACE(f);
    EXPECT_THROW(R::lerFormula(QString::fromUtf8(f)), R::ErroFormula);
  }
  // EXPECT_THROW does not hand over the exception, so the call is repeated to look at its text. No
  // branch is needed for the case where nothing is thrown, as the loop above already asserts that
  // this same formula throws.
  try {
    R::lerFormula(QStringLiteral("{A.B} like 'x'"));
  } catch (const R::ErroFormula& e) {
    EXPECT_TRUE(e.texto().startsWith(QStringLiteral("Fórmula de seleção não reconhecida")));
    // The message quotes the formula whole, which is what allows a failure on the user's screen to
    // be traced to the key that built it.
    EXPECT_TRUE(e.texto().contains(QStringLiteral("{A.B} like 'x'")));
  }
}

// ---- the definitions that ship ----

QString pastaRelatorios() { return QStringLiteral(ORDANIX_RELATORIOS_FONTE); }

// Checks both directions between the catalogue and the definitions in the source folder: which
// keys have a file, then whether each file is reached by some key. A definition added, removed or
// renamed has to be reflected in the list below.
TEST(CatalogoRelatorios, ChavesComDefinicao) {
  QStringList comDefinicao;
  for (const QString& chave : MDL_Relatorios::CHAVES_RELATORIOS()) {
    const auto p = MONTA_RELATORIO(chave, valores(false));
    // Only the file name of the built report is used: the definition's name is derived from it, as
    // \Cotacao_Cambial.rpt leads to Cotacao_Cambial.relx. Where the file system distinguishes
    // capitals, the letter case of the name on disk has to match as well.
    if (QFileInfo::exists(QDir(pastaRelatorios()).filePath(MDL_Relatorios::ARQUIVO_DEFINICAO(p->arquivo)))) {
      // The keys are added in the order of the program's list, which is sorted, so the result can
      // be compared without another sort.
      comDefinicao << chave;
    }
  }
  // One key a line, in sorted order.
  EXPECT_EQ(comDefinicao, QStringList({
                              "BI_Centro_Custo",
                              "BI_Lucratividade",
                              "BI_Vendas_Clientes",
                              "BI_Vendas_Clientes_Valor",
                              "Cadastro_Maquinas",
                              "Cadastro_Maquinas_Paradas",
                              "Cadastro_Maquinas_Paradas_Indicador",
                              "Cadastro_de_Produtos",
                              "Centro_de_Custo",
                              "Clientes_Sem_Orcamento",
                              "Comissao",
                              "Cotacao_Cambial",
                              "Custo_Produto",
                              "Dash_Cliente_Vendas",
                              "Entidades_Ordenado_Cidade",
                              "Estoque_Movimentos_BETA_2",
                              "Etiqueta_Estoque",
                              "Faturamento_Detalhado_Agrupado_CFOP_Cliente",
                              "Faturamento_Detalhado_Agrupado_CFOP_Cliente_IMPOSTOS",
                              "Faturamento_Detalhado_Agrupado_Produto",
                              "Faturamento_Detalhado_Agrupado_Produto_NFe",
                              "Faturamento_Detalhado_Agrupado_Produto_Nfe_Canceladas",
                              "Faturamento_Geral_Por_PedidoCliente",
                              "Faturamento_por_cliente",
                              "Faturamento_por_data_emissao",
                              "FichaTecnicaItem",
                              "FichaTecnicaItemProcesso",
                              "Ficha_Tecnica_Estrutura_Valorizado",
                              "Fluxo_De_Caixa",
                              "Follow_Up",
                              "Formas_de_Pagamento",
                              "Indicador_Faturamento_Clientes_Atendidos_Qtde",
                              "Itens_Cotacao",
                              "Lista_Precos_Cliente",
                              "Lista_Precos_Produto",
                              "Mapa_ContasContabeis_Clientes",
                              "Margem_Contribuicao",
                              "Movimentacao_Financeira",
                              "Movimentacao_Financeira_Agrupado_Banco",
                              "Movimentacao_Financeira_Agrupado_Data_CCusto",
                              "Movimentacao_Financeira_Agrupado_Data_CCusto_Consolidado",
                              "Movimentacao_Financeira_Agrupado_Data_Lancamento",
                              "Movimentacao_Financeira_Agrupado_Data_Vencimento",
                              "Movimentacao_Financeira_Agrupado_Participante",
                              "Movimentacao_Financeira_Agrupado_Participante_Baixas",
                              "Movimentacao_Financeira_Agrupado_Participante_Baixas_Parcial",
                              "Movimentacao_Financeira_Agrupado_Participante_Painel",
                              "Movimentacao_Financeira_Atrasados",
                              "Movimentacao_Financeira_Atrasados_Participante",
                              "Movimentacao_Financeira_Consolidado",
                              "Movimentacao_Financeira_Faturamento_Grupo_Mensal_X_Anual",
                              "Movimentacao_Financeira_PorDataBaixa",
                              "NFes_Recebidas_Agrupadas_Data_Entrada",
                              "NFes_Recebidas_IMPOSTOS",
                              "Necessidade_Estoques_MRP_MATERIAPRIMA",
                              "Necessidade_Estoques_MRP_PRODUTO",
                              "OF",
                              "OF_BORRACHA",
                              "OF_INSPECAO",
                              "OF_SR",
                              "OP_LANCAMENTOS_DIA",
                              "OP_LANCAMENTOS_PRODUTO",
                              "OP_LANCAMENTOS_PRODUTO_OPERADOR",
                              "OP_LANCAMENTOS_PRODUTO_OPERADOR_SINTETICO",
                              "OP_LANCAMENTOS_PRODUTO_REFUGO_RESUMO",
                              "Orcamento",
                              "OrcamentoSimples",
                              "Orcamento_Gerencial",
                              "Orcamento_Status",
                              "Orcamento_Status_Agrupado_Status",
                              "Orcamento_Status_Item",
                              "Orcamento_Status_Vendedor",
                              "Participantes",
                              "PedidoOrcamento",
                              "Pedido_Compras",
                              "Pedido_Compras_Interno",
                              "Pedido_Compras_Ordenados_FORNECEDOR",
                              "Pedido_Compras_Ordenados_PRODUTO",
                              "Pedido_Vendas_Atrasados_Grupo_Cliente",
                              "Pedido_Vendas_Atrasados_Grupo_Produto",
                              "Pedido_Vendas_Clientes",
                              "Pedido_Vendas_Clientes_Atendidos",
                              "Pedido_Vendas_Faturados",
                              "Pedido_Vendas_Pesquisa_Pedido_Cliente",
                              "Pedido_Vendas_Produto",
                              "Pedido_Vendas_Produto_MRP",
                              "Pedido_Vendas_Status",
                              "Pedido_Vendas_Valor",
                              "Plenejamento_Producao",
                              "Produtos_Comprados_Ordenado_Acumulo_Compras",
                              "Produtos_Comprados_Ordenado_CentroCusto",
                              "Produtos_Comprados_Ordenado_Fornecedor",
                              "Produtos_Comprados_Ordenado_Produtos",
                              "Requisicoes",
                              "Romaneio_Producao_Expedicao",
                              "Saldo_Depositos",
                              "Termos_Fiscais",
                              "VALES",
                              "Vales_Agrupado_Cidade_Produto",
                              "Vales_Lista_Corrida_NumVale",
                              "Vales_Por_Cliente_Mes_Produto",
                              "Vales_Por_Cliente_Produto",
                              "Vales_Por_Produto",
                          }));
  // No definition lies in the folder without a key that opens it.
  QStringList usados;
  // Collects file names, not keys, because the folder is listed by file and a key often differs
  // from the file it opens.
  for (const QString& chave : comDefinicao) {
    usados << MDL_Relatorios::ARQUIVO_DEFINICAO(MONTA_RELATORIO(chave, valores(false))->arquivo);
  }
  // Looks at one level of the folder and at the .relx files alone. EXPECT lets the loop go on, so
  // one run names all the files that no key opens.
  for (const QString& arquivo : QDir(pastaRelatorios()).entryList({"*.relx"})) EXPECT_TRUE(usados.contains(arquivo)) << arquivo.toStdString();
}

// Pages look the same on every machine: each definition names its font, and
// only fonts that the installation brings.
TEST(CatalogoRelatorios, DefinicoesUsamAsFontesDaInstalacao) {
  // Captures what stands between the double quotes: fonte="DejaVu Sans" gives DejaVu Sans. The \b
  // at the start keeps it from matching the tail of a longer word. Being static, the pattern is
  // built once.
  static const QRegularExpression fonte(QStringLiteral("\\bfonte=\"([^\"]*)\""));
  // The families Qt knows in this process, so the installation's fonts must be present where the
  // tests run.
  const QStringList instaladas = QFontDatabase::families();
  for (const QString& arquivo : QDir(pastaRelatorios()).entryList({"*.relx"})) {
    SCOPED_TRACE(arquivo.toStdString());
    QFile f(QDir(pastaRelatorios()).filePath(arquivo));
    // A file that cannot be opened ends the test at once; going on with empty text would report a
    // missing font instead of the real cause.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(f.readAll());
    // The root element itself must name a font. [^>]* cannot cross the end of the tag, so a fonte
    // on an inner element does not satisfy this check.
    EXPECT_TRUE(xml.contains(QRegularExpression(QStringLiteral("<relatorio [^>]*\\bfonte="))));
    // Goes on to every other font named in the file, since inner elements can carry their own.
    auto it = fonte.globalMatch(xml);
    while (it.hasNext()) {
      const QString familia = it.next().captured(1);
      // Both halves are needed. The prefix refuses a font that happens to exist on this machine
      // but does not come with the installation; the lookup refuses a misspelt name that has the
      // right prefix but that Qt does not know.
      EXPECT_TRUE(familia.startsWith(QLatin1String("DejaVu ")) && instaladas.contains(familia)) << familia.toStdString();
    }
  }
}

// Adds nothing to the database fixture; it exists so that the suite has a name of its own and can
// be instantiated for each engine.
class DefinicoesRelatorio : public teste::ComBanco {};

// Every definition reads, names the subreports its key opens, and its query
// runs with its key's formula on both engines.
TEST_P(DefinicoesRelatorio, CadaDefinicaoRodaComAFormulaDaSuaChave) {
  // Goes through the same steps as opening a report: build the key's values, read the definition,
  // turn the formula into a filter, then prepare the report with both.
  for (const QString& chave : MDL_Relatorios::CHAVES_RELATORIOS()) {
    const auto p = MONTA_RELATORIO(chave, valores(true));
    const QString caminho = QDir(pastaRelatorios()).filePath(MDL_Relatorios::ARQUIVO_DEFINICAO(p->arquivo));
    // Keys without a file are passed over here; ChavesComDefinicao is the test that notices one
    // that has gone missing.
    if (!QFileInfo::exists(caminho)) continue;
    SCOPED_TRACE(chave.toStdString());
    // Not const, because it is moved into the report further down. Everything that needs the
    // definition, the field lookup included, has to happen before that.
    R::Definicao def = R::lerDefinicao(caminho);
    EXPECT_FALSE(def.titulo.isEmpty());
    // A subreport is asked for by the .rpt name from the catalogue, and a null pointer means the
    // definition lacks it. The runner refuses to open such a report, as a test below shows.
    for (const QString& s : p->subrelatorios) EXPECT_NE(def.subrelatorio(s), nullptr) << s.toStdString();
    // The formula's own fields ({@Saldo_Entregar}) come from the definition, as the runner reads them.
    const auto camposDaDefinicao = [&def](const QString& nome) -> std::optional<QString> {
      // Looks the name up with find, which does not add an entry for a missing one. Returning an
      // empty optional makes lerFormula throw, so a definition without a field its key uses fails
      // the test.
      const auto it = def.formulas.find(nome);
      if (it == def.formulas.end()) return std::nullopt;
      return it->second;
    };
    // A key without a formula gets an empty filter directly and does not go through lerFormula,
    // which would throw on empty text. This line must stay before the std::move below, as the
    // lookup holds a reference to def.
    const R::FiltroSql filtro = p->formula ? R::lerFormula(*p->formula, camposDaDefinicao) : R::FiltroSql{};
    std::unique_ptr<R::Relatorio> r;
    // r is declared outside the macro because the macro puts its statement in a block of its own.
    // Running the query here is what shows up a column or an expression that one of the two
    // engines does not accept.
    ASSERT_NO_THROW(r = R::Relatorio::preparar(std::move(def), filtro, {})) << chave.toStdString();
    // Asks for a page and not for rows: a filter that matches no record must still give a report
    // that can be shown.
    EXPECT_GE(r->paginas(), 1);
  }
}
// Creates the runs for the two database engines. A TEST_P by itself only describes a test, so
// without this line nothing in the suite would run.
ORDANIX_NOS_DOIS_MOTORES(DefinicoesRelatorio);

// ---- the runner's own failures ----

class RunnerRelatorios : public ::testing::Test {
 protected:
  // The tests start from the definitions of the source folder; those that need an empty or a
  // broken folder replace this path themselves.
  void SetUp() override { MDL_GLOBAIS::CAMINHO_RELATORIOS = pastaRelatorios(); }
  // The paths and the download address are global, so without this reset the values of one test
  // would reach the next. ChaveSemDefinicaoNaoEstaDisponivel counts on no address being left over.
  void TearDown() override { MDL_GLOBAIS::LIMPA_ESTADO(); }
  teste::PromptRoteiro prompts;
};

TEST_F(RunnerRelatorios, ChaveDesconhecidaMostraAFalhaESemJanela) {
  // Counted before the call because the test program may already have top-level windows; what
  // matters is that the number does not grow.
  const auto antes = QApplication::topLevelWidgets().size();
  MDL_Relatorios::ABRE_RELATORIO("Relatorio_Que_Nao_Existe", {}, {}, false, {}, 0, 0, false, 0, 0);
  // The size is asserted before the first entry is read, which would otherwise be out of range. It
  // also shows that the failure is told once and not repeated by each step that notices it.
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].texto, QStringLiteral("O relatório \"Relatorio_Que_Nao_Existe\" não existe."));
  EXPECT_EQ(prompts.exibidos()[0].titulo, QStringLiteral("Atenção. Entre em contato com suporte"));
  EXPECT_EQ(prompts.exibidos()[0].icone, ord::Icone::Critico);
  EXPECT_EQ(QApplication::topLevelWidgets().size(), antes);
}

// A folder without the key's definition and no download address.
TEST_F(RunnerRelatorios, ChaveSemDefinicaoNaoEstaDisponivel) {
  // Exists but holds no definitions, and is removed again when the test ends.
  QTemporaryDir vazia;
  MDL_GLOBAIS::CAMINHO_RELATORIOS = vazia.path();
  MDL_Relatorios::ABRE_RELATORIO("Requisicoes", QDate(2022, 3, 1), QDate(2022, 3, 31), false, {}, 0, 0, false, 0, 0);
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  // With no address there is nothing to try, so the user reads that the report is not available
  // and not that a download failed.
  EXPECT_TRUE(prompts.exibidos()[0].texto.startsWith(QStringLiteral("Relatório não disponível")));
  EXPECT_TRUE(prompts.exibidos()[0].texto.contains(QStringLiteral("Requisicoes")));
}

// A definition missing from the report folder goes through the download step,
// and each way it can fail has its own words.
TEST_F(RunnerRelatorios, DefinicaoQueFaltaEhBaixadaECadaFalhaTemOSeuTexto) {
  // A small local server with one answer for each outcome: a file that arrives but whose XML is
  // never closed, a server error, and, for all other paths, not found. The 404 brings a page of
  // its own, so the status has to decide and not the presence of a body.
  teste::ServidorHttp srv([](const teste::PedidoHttp& p) {
    if (p.caminho == "/d/RELATORIOS/Cotacao_Cambial.relx") return teste::RespostaHttp{200, "", "<relatorio>"};
    if (p.caminho == "/d/RELATORIOS/Centro_de_Custo.relx") return teste::RespostaHttp{500, "text/plain", "falhou"};
    return teste::RespostaHttp{404, "text/html", "<html>Not Found</html>"};
  });
  QTemporaryDir sistema;
  // The RELATORIOS folder is not created here on purpose: the download step has to make it before
  // it can save the file.
  MDL_GLOBAIS::CAMINHO_RELATORIOS = QDir(sistema.path()).filePath(QStringLiteral("RELATORIOS"));
  // The step adds RELATORIOS/ and the file name to this address, which leads to the
  // /d/RELATORIOS/... paths the server above answers.
  MDL_GLOBAIS::URL_RELATORIOS = srv.base() + QStringLiteral("/d/");
  const QString atencao = QStringLiteral("Atenção. Entre em contato com suporte");
  const auto abrir = [](const char* chave) {
    MDL_Relatorios::ABRE_RELATORIO(QString::fromLatin1(chave), {}, {}, false, {}, 0, 0, false, 0, 0);
  };

  // Fetched (the folder made again on the way) and opened: the opening's own failure follows.
  abrir("Cotacao_Cambial");
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  // The file was saved although its content cannot be read as a definition: downloading does not
  // judge the content, opening does, and the message checked next comes from that later step.
  EXPECT_TRUE(QFileInfo::exists(QDir(MDL_GLOBAIS::CAMINHO_RELATORIOS).filePath(QStringLiteral("Cotacao_Cambial.relx"))));
  EXPECT_TRUE(prompts.exibidos()[0].texto.startsWith(QStringLiteral("Definição de relatório inválida (Cotacao_Cambial.relx)")));
  EXPECT_EQ(prompts.exibidos()[0].titulo, atencao);

  // Not at the download location.
  prompts.limpar();
  abrir("Comissao");
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  // A 404 is told as a report this version does not have, under a title different from the one the
  // other failures use.
  EXPECT_EQ(prompts.exibidos()[0].texto, QStringLiteral("Relatório não disponível nesta versão do Ordanix.\n\nComissao"));
  EXPECT_EQ(prompts.exibidos()[0].titulo, QStringLiteral("ATENÇÃO."));

  // The download failed.
  prompts.limpar();
  abrir("Centro_de_Custo");
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_TRUE(prompts.exibidos()[0].texto.startsWith(
      QStringLiteral("Não foi possível baixar o relatório Centro_de_Custo (Centro_de_Custo.relx).\n\n")));
  // The status code must reach the user; the rest of the cause is left free, so its wording can
  // change without touching this test.
  EXPECT_TRUE(prompts.exibidos()[0].texto.contains(QStringLiteral("500")));
  EXPECT_EQ(prompts.exibidos()[0].titulo, atencao);
  EXPECT_EQ(prompts.exibidos()[0].icone, ord::Icone::Critico);

  // No connection at all is a failed download too, not a missing report.
  prompts.limpar();
  // A local port where nothing listens, so the connection is refused. From here on the server
  // above is out of use.
  MDL_GLOBAIS::URL_RELATORIOS = QStringLiteral("http://127.0.0.1:%1/d/").arg(teste::ServidorHttp::portaFechada());
  // The same key that was "not available" a moment ago now reports a failed download, so the text
  // follows the cause and not the key. It also shows that the page sent with the 404 was not kept
  // as Comissao.relx, since a file in the folder would have been opened.
  abrir("Comissao");
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_TRUE(prompts.exibidos()[0].texto.startsWith(QStringLiteral("Não foi possível baixar o relatório Comissao")));

  // A report folder that cannot be made: its own message, then the opening fails.
  prompts.limpar();
  // An ordinary file takes the place of a parent folder, so no folder can be made beneath it.
  // Unlike removed permissions, this also holds when the tests run as root.
  QFile arquivo(QDir(sistema.path()).filePath(QStringLiteral("arquivo")));
  ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
  arquivo.close();
  MDL_GLOBAIS::CAMINHO_RELATORIOS = QDir(sistema.path()).filePath(QStringLiteral("arquivo/RELATORIOS"));
  abrir("Cotacao_Cambial");
  // Two messages in a fixed order. No download failure stands between them although the address
  // still leads to the closed port: without a folder to save to, the download is not attempted.
  ASSERT_EQ(prompts.exibidos().size(), 2u);
  EXPECT_EQ(prompts.exibidos()[0].texto, QStringLiteral("Não foi possível criar a pasta %1.").arg(MDL_GLOBAIS::CAMINHO_RELATORIOS));
  EXPECT_EQ(prompts.exibidos()[0].titulo, QStringLiteral("ERRO."));
  // The path is put together with filePath as well, so the expected text has the same separators
  // as the program's.
  EXPECT_EQ(prompts.exibidos()[1].texto, QStringLiteral("O arquivo de relatório %1 não existe.")
                                             .arg(QDir(MDL_GLOBAIS::CAMINHO_RELATORIOS).filePath("Cotacao_Cambial.relx")));
  EXPECT_EQ(prompts.exibidos()[1].titulo, atencao);
}

// A definition may be valid in itself and still not fit its key. Participantes needs two
// subreports; the file written here has none.
TEST_F(RunnerRelatorios, DefinicaoQueNaoTemOSubrelatorioEhFalha) {
  QTemporaryDir dir;
  MDL_GLOBAIS::CAMINHO_RELATORIOS = dir.path();
  // Named after the report file and not after the key, as that is the name the runner looks for.
  QFile f(dir.filePath(QStringLiteral("Entidades_Completo.relx")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // About the smallest definition that can be read: a title, a query with one constant field and
  // one column that shows it. The failure can then only come from the absent subreports.
  f.write("<relatorio titulo='X'><consulta><campos>1 AS A</campos><origem>ENTIDADE</origem></consulta>"
          "<colunas><coluna campo='A'/></colunas></relatorio>");
  // Closing writes out what is still buffered; the runner opens the file by its path right after
  // and might otherwise find it empty.
  f.close();
  MDL_Relatorios::ABRE_RELATORIO("Participantes", {}, {}, false, {}, 0, 0, false, 0, 0);
  // Both subreports are absent but one message is expected: the check stops at the first,
  // Entidades_Completo_Enderecos.rpt.
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].texto,
            QStringLiteral("O relatório Entidades_Completo.relx não contém o sub-relatório Entidades_Completo_Enderecos.rpt."));
  EXPECT_EQ(prompts.exibidos()[0].icone, ord::Icone::Critico);
}

// ---- the installed program folder ----

// What `cmake --install` (and so the package) lays out: the report folder
// holds the definition of every key of the catalogue, the runner opens a
// report from it, and no installed file names the build folder (nothing is
// read from the build at run time). ORDANIX_PASTA_INSTALADA names an
// installed program folder (the package check points it at the unpacked
// package); without it this build is installed into a temporary folder.
class PastaInstalada : public teste::ComBanco {
 protected:
  // The previews are closed first, while the database the base class provides is still there, and
  // only then does the base class clean up. An override replaces the base's TearDown, so it has to
  // be called explicitly.
  void TearDown() override {
    teste::fecharPrevias();
    teste::ComBanco::TearDown();
  }
  // Returns the folder with the programs, or an empty text after recording a failure. The caller
  // has to check for the empty text, since a failure recorded here does not stop the test.
  QString instalar() {
    const QString dada = qEnvironmentVariable("ORDANIX_PASTA_INSTALADA");
    // Taken as it is, without installing anything. It must be the folder with the programs itself
    // and not the one above it, because the test looks for RELATORIOS directly inside.
    if (!dada.isEmpty()) return dada;
    QProcess cmake;
    // Puts errors and normal output in one stream, so that the failure message below shows all
    // that cmake wrote.
    cmake.setProcessChannelMode(QProcess::MergedChannels);
    // --strip removes the debug information, which usually records the folder the code was
    // compiled in and would make the search for the build folder fail.
    cmake.start(QStringLiteral(ORDANIX_CMAKE), {QStringLiteral("--install"), QStringLiteral(ORDANIX_PASTA_BUILD),
                                                QStringLiteral("--prefix"), destino.path(), QStringLiteral("--strip")});
    // Waits up to two minutes. The wait also returns false when cmake could not be started, and
    // the exit code is read only after it has finished, as it means nothing before that.
    if (!cmake.waitForFinished(120000) || cmake.exitCode() != 0) {
      // The ASSERT macros return without a value and cannot be used in a function that returns a
      // QString, hence ADD_FAILURE and the empty return.
      ADD_FAILURE() << cmake.readAll().toStdString();
      return {};
    }
    return destino.filePath(QStringLiteral("bin"));
  }
  // A member and not a local of instalar(), because the folder is deleted together with this
  // object and the test still reads from it afterwards.
  QTemporaryDir destino;
  // Apart from the installation, so the PDF made during the test is not among the files searched
  // for the build folder.
  QTemporaryDir dir;
  teste::PromptRoteiro prompts;
};

// Goes from the contents of the folder to its use: the files are there, a report opens from them,
// and then all installed files are searched. The last step reads whole files and is the slowest.
TEST_P(PastaInstalada, TemCadaDefinicaoDoCatalogoAbreUmRelatorioENaoCitaOBuild) {
  const QString programa = instalar();
  ASSERT_FALSE(programa.isEmpty());
  // Set before PASTA_RELATORIOS() is called, which is expected to answer with the RELATORIOS
  // folder inside this one.
  MDL_GLOBAIS::CAMINHO_SISTEMA = programa;
  MDL_GLOBAIS::CAMINHO_RELATORIOS = MDL_ABRE_BANCO::PASTA_RELATORIOS();
  EXPECT_EQ(MDL_GLOBAIS::CAMINHO_RELATORIOS, QDir(programa).filePath(QStringLiteral("RELATORIOS")));
  for (const QString& chave : MDL_Relatorios::CHAVES_RELATORIOS()) {
    const auto p = MONTA_RELATORIO(chave, valores(false));
    // EXPECT lets the loop finish, so one run names every key whose definition was not installed.
    EXPECT_TRUE(QFileInfo::exists(QDir(MDL_GLOBAIS::CAMINHO_RELATORIOS).filePath(MDL_Relatorios::ARQUIVO_DEFINICAO(p->arquivo))))
        << chave.toStdString();
  }
  // Programs, libraries and the image are checked by name, since a file left out of the install
  // rules would go unnoticed in the build folder, where it is always at hand.
  for (const char* nome : {"Ordanix", "ordanix-admin", "libordanix_pg.so", "libordanix_pdf.so", "libordanix_rede.so",
                           "libordanix_zip.so", "libordanix_planilha.so", "libordanix_codigo_barras.so",
                           "libordanix_senha.so", "libordanix_impressao.so", "ordanix.png"}) {
    EXPECT_TRUE(QFileInfo::exists(QDir(programa).filePath(QString::fromLatin1(nome)))) << nome;
  }

  // No download address: the definition can only come from the installed folder.
  MDL_GLOBAIS::URL_RELATORIOS = QStringLiteral("http://127.0.0.1:%1/").arg(teste::ServidorHttp::portaFechada());
  MDL_Relatorios::ABRE_RELATORIO(QStringLiteral("Centro_de_Custo"), {}, {}, false, {}, 0, 0, false, 0, 0);
  // Looks for the report's title in the text of the open preview. On failure the messages shown to
  // the user are printed too, because a report that did not open leaves its reason there and not
  // on a page.
  EXPECT_TRUE(teste::textoDaPreviaAberta(prompts, dir.filePath(QStringLiteral("r.pdf")))
                  .contains(QStringLiteral("Centros de Custo")))
      << prompts.textos().join(QLatin1Char('\n')).toStdString();

  // Compared as bytes, because most installed files are not text; a path inside a library is found
  // just the same.
  const QByteArray build = QByteArrayLiteral(ORDANIX_PASTA_BUILD);
  // Starts one level above the programs, to take in whatever the installation puts beside bin.
  // With a folder given from outside, its parent is searched as well and should hold nothing but
  // the installation. Hidden files and links to folders are not followed.
  QDirIterator it(QDir(programa).filePath(QStringLiteral("..")), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile f(it.next());
    // A file that cannot be read ends the test, since passing over it would leave a part of the
    // installation unsearched.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    EXPECT_FALSE(f.readAll().contains(build)) << f.fileName().toStdString();
  }
}
// Each engine gets its own fixture object, so without a folder given from outside the build is
// installed once for each of them.
ORDANIX_NOS_DOIS_MOTORES(PastaInstalada);

}  // namespace

}  // namespace test_catalogo_relatorios
