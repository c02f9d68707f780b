/*
 * Turns a report key and the values of one call into a preview window or a printout. A catalogue
 * built on first use maps each key to a file name, an optional builder for the selection formula
 * and the subreports the definition must contain. MONTA_RELATORIO looks the key up and runs the
 * builder. ABRE_RELATORIO then finds the definition on disk, parses the formula against it, reads
 * the rows and hands everything to the preview form. A handler set through definirAbertura
 * replaces that whole path. The logged-in company and the system date come from MDL_GLOBAIS at the
 * time of the call.
 */
#include "relatorio/mdl_relatorios.h"

#include <QApplication>
#include <QDir>

#include "relatorio/arquivo_relatorio.h"
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <memory>

#include "foundation/mdl_globais.h"
#include "platform/banco.h"
#include "platform/prompt.h"
#include "relatorio/definicao_relatorio.h"
#include "relatorio/form_preview_relat.h"
#include "relatorio/formula_relatorio.h"
#include "relatorio/motor_relatorio.h"
#include "relatorio/progresso_leitura.h"

namespace MDL_Relatorios {

namespace {

using V = ValoresFormula;
using Formula = std::function<QString(const V&)>;

// One row of the catalogue. The formula is a function and not a text because dates, IDs and the
// company are known only when a report is asked for.
struct Entrada {
  QString arquivo;
  Formula formula;  // empty: no selection formula
  // Names the definition must contain; ABRE_RELATORIO checks each of them before it reads a row,
  // and one missing name stops the report.
  QStringList subrelatorios;
  // Keys whose formula exists only for a record ID above 0.
  bool soComRegistro = false;
};

// Both are pasted as literals into the formula text, as in "{CFOP.GERA_RECEITA}=True", so they are
// strings and not bool values.
const QString FALSE_ = QStringLiteral("False");
const QString TRUE_ = QStringLiteral("True");

// These helpers turn one call value into formula text. The dates come without their # marks: the
// texts around them must supply both.
QString START(const V& v) { return DATA_FORMULA(v.inicio); }
QString END(const V& v) { return DATA_FORMULA(v.fim); }
QString COMPANY(const V& v) { return QString::number(v.empresa); }
QString RECORD(const V& v) { return QString::number(v.idRegistro); }
QString ID(const V& v) { return QString::number(v.id); }

// For keys whose file bears the same name: "Lista_Precos_Produto" gives
// "\Lista_Precos_Produto.rpt". ARQUIVO_DEFINICAO later drops the backslash and the extension.
QString arq(const QString& chave) { return QStringLiteral("\\") + chave + QStringLiteral(".rpt"); }

// FROM + START + TO + END + TAIL, the shape of the dated formulas.
Formula periodo(const QString& de, const QString& ate, const Formula& cauda) {
  // The captures are copies because the texts handed in are locals of the catalogue's initialiser,
  // gone by the time the formula runs. The # marks are shared out among the pieces: "de" ends with
  // the one that opens the first date, "ate" closes it and opens the second, and "cauda" must
  // begin with the one that closes the second.
  return [=](const V& v) { return de + START(v) + ate + END(v) + cauda(v); };
}
// Ignores the call's values. It serves both as a whole formula and as the constant tail of
// periodo.
Formula fixo(const QString& texto) {
  return [=](const V&) { return texto; };
}

// The table is filled on the first call and only read afterwards, so the reference returned stays
// valid until the program ends.
const QHash<QString, Entrada>& catalogo() {
  static const QHash<QString, Entrada> c = [] {
    QHash<QString, Entrada> m;
    const auto add = [&m](const QString& chave, const QString& arquivo, Formula f = {}, QStringList subs = {},
                          bool soComRegistro = false) {
      // A key may be added once. QHash::insert replaces the value of a key it already holds, and
      // in a build without assertions a second entry would silently take the place of the first.
      Q_ASSERT(!m.contains(chave));
      m.insert(chave, Entrada{arquivo, std::move(f), std::move(subs), soComRegistro});
    };

    // A. No selection formula: the report's own selection applies.
    add(QStringLiteral("Cadastro_de_Produtos"), QStringLiteral("\\Cadastro_De_Produtos.rpt"));
    add(QStringLiteral("Cotacao_Cambial"), QStringLiteral("\\Cotacao_Cambial.rpt"));
    add(QStringLiteral("Participantes"), QStringLiteral("\\Entidades_Completo.rpt"), {},
        {QStringLiteral("Entidades_Completo_Enderecos.rpt"), QStringLiteral("Entidades_Completo_Contatos.rpt")});
    add(QStringLiteral("Entidades_Ordenado_Cidade"), QStringLiteral("\\Entidades_Ordenado_Cidade.rpt"));
    add(QStringLiteral("Centro_de_Custo"), QStringLiteral("\\Centro_de_Custo.rpt"));
    add(QStringLiteral("Formas_de_Pagamento"), QStringLiteral("\\Formas_de_Pagamento.rpt"));
    add(QStringLiteral("Termos_Fiscais"), QStringLiteral("\\Termos_Fiscais.rpt"));
    // Key and file name are independent: this key opens a file of another name, so renaming one
    // doesn't rename the other.
    add(QStringLiteral("Saldo_Depositos"), QStringLiteral("\\Movimentos_Estoque_Produto.rpt"));
    for (const char* k : {"Necessidade_Estoques_MRP_PRODUTO", "Necessidade_Estoques_MRP_MATERIAPRIMA",
                          "Lista_Precos_Produto", "Lista_Precos_Cliente", "Pedido_Vendas_Clientes_Atendidos"}) {
      add(QString::fromLatin1(k), arq(QString::fromLatin1(k)));
    }
    add(QStringLiteral("Follow_Up"), QStringLiteral("\\Orcamento_FollowUp.rpt"));
    add(QStringLiteral("Custo_Produto"), QStringLiteral("\\CUSTO_PRODUTO.rpt"));
    add(QStringLiteral("Cadastro_Maquinas"), QStringLiteral("\\Cadastro_Maquinas.rpt"));
    // The lookup matches keys exactly, letter by letter, so callers must spell this key as it
    // stands here, although its file is spelled differently.
    add(QStringLiteral("Plenejamento_Producao"), QStringLiteral("\\Planejamento_Producao.rpt"));
    add(QStringLiteral("Cadastro_Maquinas_Paradas_Indicador"), QStringLiteral("\\Cadastro_Maquinas_Paradas_Indicador.rpt"));

    // B. One record, by the record ID.
    const Formula item = [](const V& v) { return QStringLiteral("{ITEM.ID_ITEM}= ") + RECORD(v); };
    // The entries that share this formula leave soComRegistro off: a record ID of 0 still gives
    // "{ITEM.ID_ITEM}= 0", a filter on item 0, and not a report without a filter.
    add(QStringLiteral("FichaTecnicaItem"), QStringLiteral("\\Ficha_Tecnica_Produto.rpt"), item,
        {QStringLiteral("Ficha_Tecnica_Produto_Estrutura.rpt"), QStringLiteral("Ficha_Tecnica_Produto_Roteiro_Etapas.rpt")});
    add(QStringLiteral("FichaTecnicaItemProcesso"), QStringLiteral("\\Ficha_Tecnica_Produto_Folha_Processo.rpt"), item,
        {QStringLiteral("Ficha_Tecnica_Produto_Estrutura.rpt"),
         QStringLiteral("Ficha_Tecnica_Produto_Roteiro_Etapas_Folha_Processo.rpt")});
    add(QStringLiteral("Ficha_Tecnica_Estrutura_Valorizado"), QStringLiteral("\\Ficha_Tecnica_Produto_Valorizado.rpt"),
        item, {QStringLiteral("Ficha_Tecnica_Produto_Estrutura_Valorizada.rpt")});
    add(QStringLiteral("Etiqueta_Estoque"), QStringLiteral("\\Etiqueta_Estoque.rpt"), [](const V& v) {
      // Record 42 gives "{ITEM.ID_ITEM}= 42 AND {ITEM.EXCLUIDO} =False". With 0 or less the item
      // condition falls away, and the labels cover every item not marked EXCLUIDO.
      if (v.idRegistro > 0) return QStringLiteral("{ITEM.ID_ITEM}= ") + RECORD(v) + QStringLiteral(" AND {ITEM.EXCLUIDO} =") + FALSE_;
      return QStringLiteral("{ITEM.EXCLUIDO} =") + FALSE_;
    });
    // The closing "true" sets soComRegistro: record 7 gives "{VALES.ID_VALE}= 7", while with 0
    // MONTA_RELATORIO leaves the formula unset and no filter is parsed.
    add(QStringLiteral("VALES"), QStringLiteral("\\Vale.rpt"),
        [](const V& v) { return QStringLiteral("{VALES.ID_VALE}= ") + RECORD(v); },
        {QStringLiteral("Vale_Sub_Novo.rpt"), QStringLiteral("Vale_Sub_Novo_1.rpt")}, true);
    // Shared by the four OF keys, each with soComRegistro set, so a change here reaches all of
    // them.
    const Formula op = [](const V& v) { return QStringLiteral("{ORDEM_PRODUCAO.ID_OP}= ") + RECORD(v); };
    add(QStringLiteral("OF"), QStringLiteral("\\Ficha_Tecnica_Produto_Folha_Processo_OF.rpt"), op,
        {QStringLiteral("Ficha_Tecnica_Produto_Estrutura.rpt"),
         QStringLiteral("Ficha_Tecnica_Produto_Roteiro_Etapas_Folha_Processo.rpt")},
        true);
    add(QStringLiteral("OF_SR"), QStringLiteral("\\Ficha_Tecnica_Produto_Folha_Processo_OF_SemRoteiro.rpt"), op, {}, true);
    add(QStringLiteral("OF_BORRACHA"), QStringLiteral("\\Ficha_Tecnica_Produto_Folha_Processo_OF_Borracha.rpt"), op, {},
        true);
    add(QStringLiteral("OF_INSPECAO"), QStringLiteral("\\Ficha_Tecnica_Produto_Folha_Processo_OF_SemRoteiro_Insp.rpt"), op,
        {}, true);

    // C. One document, by the ID.
    add(QStringLiteral("Orcamento"), QStringLiteral("\\Orcamento.rpt"), [](const V& v) {
      // ID reads v.id, an argument of ABRE_RELATORIO separate from the record ID used in section
      // B. Nothing here tests it for being above 0: an id of 0 gives "{ORCAMENTO.ID_ORCAMENTO}=0".
      return QStringLiteral("{ORCAMENTO_ITENS.EXCLUIDO}= ") + FALSE_ + QStringLiteral(" AND {ORCAMENTO.ID_ORCAMENTO}=") + ID(v);
    });
    // Adds to the quotation's conditions that the company address must be of type "Principal" and
    // not marked EXCLUIDO; otherwise rows with the company's other addresses would pass as well.
    const Formula orcamentoEmpresa = [](const V& v) {
      return QStringLiteral("{ORCAMENTO_ITENS.EXCLUIDO}= ") + FALSE_ + QStringLiteral(" AND {ORCAMENTO.ID_ORCAMENTO}=") +
             ID(v) + QStringLiteral(" AND {CON_EMPRESA_ENDERECO.TIPO_END}='") + QStringLiteral("Principal") +
             QStringLiteral("' AND {CON_EMPRESA_ENDERECO.EXCLUIDO}=") + FALSE_;
    };
    add(QStringLiteral("PedidoOrcamento"), QStringLiteral("\\Pedido_do_Orcamento.rpt"), orcamentoEmpresa);
    add(QStringLiteral("OrcamentoSimples"), QStringLiteral("\\Orcamento_Simples.rpt"), orcamentoEmpresa);
    add(QStringLiteral("Orcamento_Gerencial"), QStringLiteral("\\Orcamento_Gerencial.rpt"), orcamentoEmpresa);
    add(QStringLiteral("Dash_Cliente_Vendas"), QStringLiteral("\\Dash_Cliente_Vendas.rpt"),
        [](const V& v) { return QStringLiteral("{ENTIDADE.ID_ENTIDADE}= ") + ID(v); },
        {QStringLiteral("Dash_ClientePedido_Vendas_Clientes.rpt")});
    // EXCLUIDO is tested on the order and again on its items, because an item can be marked while
    // its order is not.
    const Formula pedidoCompra = [](const V& v) {
      return QStringLiteral("{CON_COMPRAS_PEDIDO.ID_PEDIDO_COMPRA}=") + ID(v) +
             QStringLiteral(" AND {CON_COMPRAS_PEDIDO.EXCLUIDO}=") + FALSE_ +
             QStringLiteral(" AND {CON_COMPRAS_PEDIDO_ITENS.EXCLUIDO}=") + FALSE_;
    };
    add(QStringLiteral("Pedido_Compras"), QStringLiteral("\\Pedido_Compras_New.rpt"), pedidoCompra);
    add(QStringLiteral("Pedido_Compras_Interno"), QStringLiteral("\\Pedido_Compras_New_Interno.rpt"), pedidoCompra);

    // D. Fixed formulas, the ID list and the start date alone.
    add(QStringLiteral("Itens_Cotacao"), QStringLiteral("\\Itens_Cotacao.rpt"), [](const V& v) {
      // The list goes between the brackets as the caller wrote it, so it must already be separated
      // by commas: "3,7" with company 1 gives "{COMPRAS_REQUISICAO.ID_REQUISICAO} in [3,7] AND
      // {COMPRAS_REQUISICAO.ID_EMPRESA}=1".
      return QStringLiteral("{COMPRAS_REQUISICAO.ID_REQUISICAO} in [") + v.listaIds +
             QStringLiteral("] AND {COMPRAS_REQUISICAO.ID_EMPRESA}=") + COMPANY(v);
    });
    add(QStringLiteral("Pedido_Vendas_Produto_MRP"), QStringLiteral("\\Pedido_Vendas_Produto_MRP.rpt"),
        fixo(QStringLiteral("({CON_PEDIDO_VENDA_ITENS_ESTRUTURA.Quantidade} - "
                            "{CON_PEDIDO_VENDA_ITENS_ESTRUTURA.Quantidade_Entregue} + "
                            "{CON_PEDIDO_VENDA_ITENS_ESTRUTURA.Baixado_Manualmente})>0")));
    add(QStringLiteral("Mapa_ContasContabeis_Clientes"), QStringLiteral("\\Mapa_ContasContabeis_Clientes.rpt"),
        fixo(QStringLiteral("{PLANO_DE_CONTAS_MAPA.EXCLUIDO}=") + FALSE_));
    // Takes clients with no quotation at all, or whose last one is older than the start date. With
    // a start of 1 March 2024, a last quotation of 29 February passes and one of 1 March doesn't,
    // since the comparison is strict. The end date and the company play no part.
    add(QStringLiteral("Clientes_Sem_Orcamento"), QStringLiteral("\\Orcamento_ClientesSemCompras.rpt"), [](const V& v) {
      return QStringLiteral("{CON_ORCAMENTOS_ENTIDADES_ULTIMO.QuantOrc} = ") + QStringLiteral("0") +
             QStringLiteral(" OR {CON_ORCAMENTOS_ENTIDADES_ULTIMO.Data_Ult_Orcamento}< #") + START(v) + QStringLiteral("#");
    });

    // E. A period, without the company.
    const Formula hash = fixo(QStringLiteral("#"));
    // For 1 to 31 March 2024 the pieces join into "{NOTA_FISCAL_ENTRADA.DATA_EMISSAO}>=
    // #03/01/2024# AND {NOTA_FISCAL_ENTRADA.DATA_EMISSAO}<=#03/31/2024#", where the final mark
    // comes from hash. Both ends belong to the period.
    const QString nfeDe = QStringLiteral("{NOTA_FISCAL_ENTRADA.DATA_EMISSAO}>= #");
    const QString nfeAte = QStringLiteral("# AND {NOTA_FISCAL_ENTRADA.DATA_EMISSAO}<=#");
    add(QStringLiteral("NFes_Recebidas_IMPOSTOS"), QStringLiteral("\\NFes_Recebidas_IMPOSTOS.rpt"), periodo(nfeDe, nfeAte, hash));
    for (const char* k : {"Produtos_Comprados_Ordenado_Produtos", "Produtos_Comprados_Ordenado_Fornecedor",
                          "Produtos_Comprados_Ordenado_Acumulo_Compras", "Produtos_Comprados_Ordenado_CentroCusto"}) {
      add(QString::fromLatin1(k), arq(QString::fromLatin1(k)), periodo(nfeDe, nfeAte, hash));
    }
    for (const char* k : {"Pedido_Compras_Ordenados_FORNECEDOR", "Pedido_Compras_Ordenados_PRODUTO"}) {
      add(QString::fromLatin1(k), arq(QString::fromLatin1(k)),
          periodo(QStringLiteral("{COMPRAS_PEDIDO_ITENS.DATA_CADASTRO}>= #"),
                  QStringLiteral("# AND {COMPRAS_PEDIDO_ITENS.DATA_CADASTRO}<=#"), hash));
    }
    for (const char* k : {"Orcamento_Status", "Orcamento_Status_Item", "Orcamento_Status_Vendedor",
                          "Orcamento_Status_Agrupado_Status"}) {
      add(QString::fromLatin1(k), arq(QString::fromLatin1(k)),
          periodo(QStringLiteral("{ORCAMENTO.DATA_CADASTRO}>= #"), QStringLiteral("# AND {ORCAMENTO.DATA_CADASTRO}<=#"),
                  hash));
    }
    add(QStringLiteral("Cadastro_Maquinas_Paradas"), QStringLiteral("\\Cadastro_Maquinas_Paradas.rpt"),
        periodo(QStringLiteral("{MAQUINAS_EQUIPAMENTOS_MANUTENCAO.DATA_PARADA}>=#"),
                QStringLiteral("# AND {MAQUINAS_EQUIPAMENTOS_MANUTENCAO.DATA_PARADA}<=#"), hash));
    add(QStringLiteral("Estoque_Movimentos_BETA_2"), QStringLiteral("\\Estoque_Movimentos_BETA_2.rpt"),
        periodo(QStringLiteral("{ESTOQUE_MOVIMENTOS.DATA_LANCAMENTO}>= #"),
                QStringLiteral("# AND {ESTOQUE_MOVIMENTOS.DATA_LANCAMENTO}<=#"),
                fixo(QStringLiteral("# AND {ESTOQUE_DEPOSITOS.EXCLUIDO}=") + FALSE_)));
    for (const char* k : {"OP_LANCAMENTOS_PRODUTO", "OP_LANCAMENTOS_DIA", "OP_LANCAMENTOS_PRODUTO_OPERADOR",
                          "OP_LANCAMENTOS_PRODUTO_OPERADOR_SINTETICO", "OP_LANCAMENTOS_PRODUTO_REFUGO_RESUMO"}) {
      add(QString::fromLatin1(k), arq(QString::fromLatin1(k)),
          periodo(QStringLiteral("{ORDEM_PRODUCAO_LANCAMENTO.DATA_CADASTRO}>= #"),
                  QStringLiteral("# AND {ORDEM_PRODUCAO_LANCAMENTO.DATA_CADASTRO}<=#"),
                  fixo(QStringLiteral("# AND {ORDEM_PRODUCAO_LANCAMENTO.EXCLUIDO}=") + FALSE_)));
    }
    // Two entries name this subreport, Movimentacao_Financeira_Consolidado and
    // Movimentacao_Financeira, so both definitions must contain it.
    const QStringList prazoMedio = {QStringLiteral("Movimentacao_Financeira_PrazoMedio.rpt")};
    // There is no company condition here: the titles of all companies are added up.
    // Movimentacao_Financeira below uses the same dates but keeps to the current company through
    // tituloEmpresa.
    add(QStringLiteral("Movimentacao_Financeira_Consolidado"), QStringLiteral("\\Movimentacao_Financeira_Consolidado.rpt"),
        periodo(QStringLiteral("{C_PAGAR_RECEBER.Data_Vencimento}>= #"),
                QStringLiteral("# AND {C_PAGAR_RECEBER.Data_Vencimento}<=#"),
                fixo(QStringLiteral("# AND {C_PAGAR_RECEBER.EXCLUIDO}=") + FALSE_)),
        prazoMedio);
    // Three conditions follow the period: the invoice isn't cancelled, the item isn't marked
    // EXCLUIDO, and the CFOP is one that produces revenue.
    add(QStringLiteral("Margem_Contribuicao"), QStringLiteral("\\Margem_Contribuicao.rpt"),
        periodo(QStringLiteral("{NOTA_FISCAL_SAIDA.DATA_EMISSAO}>= #"),
                QStringLiteral("# AND {NOTA_FISCAL_SAIDA.DATA_EMISSAO}<=#"),
                fixo(QStringLiteral("# AND {NOTA_FISCAL_SAIDA.CANCELADA}=") + FALSE_ +
                     QStringLiteral(" AND {NOTA_FISCAL_SAIDA_ITENS.EXCLUIDO}=") + FALSE_ +
                     QStringLiteral(" AND {CFOP.GERA_RECEITA}=") + TRUE_)),
        {QStringLiteral("Margem_Contribuicao_Sub.rpt")});

    // F. A period of the current company.
    add(QStringLiteral("NFes_Recebidas_Agrupadas_Data_Entrada"), QStringLiteral("\\NFes_Recebidas_Agrupadas_Data_Entrada.rpt"),
        periodo(QStringLiteral("{NOTA_FISCAL_ENTRADA.DATA_ENTRADA}>= #"),
                QStringLiteral("# AND {NOTA_FISCAL_ENTRADA.DATA_ENTRADA}<=#"), [](const V& v) {
                  // COMPANY is evaluated when the formula runs and not when the catalogue is
                  // built, so after a change of company the next report already uses the new one.
                  return QStringLiteral("# AND {NOTA_FISCAL_ENTRADA.ID_EMPRESA}=") + COMPANY(v) +
                         QStringLiteral(" AND {NOTA_FISCAL_ENTRADA.EXCLUIDO}=") + FALSE_;
                }));
    add(QStringLiteral("Requisicoes"), QStringLiteral("\\Requisicoes.rpt"),
        periodo(QStringLiteral("{COMPRAS_REQUISICAO.DATA_CADASTRO}>= #"),
                QStringLiteral("# AND {COMPRAS_REQUISICAO.DATA_CADASTRO}<=#"), [](const V& v) {
                  return QStringLiteral("# AND {COMPRAS_REQUISICAO.ID_EMPRESA}=") + COMPANY(v) +
                         QStringLiteral(" AND {COMPRAS_REQUISICAO.EXCLUIDO}=") + FALSE_;
                }));
    // A tail for periodo, which is why it opens with the # that closes the end date.
    const Formula tituloEmpresa = [](const V& v) {
      return QStringLiteral("# AND {C_PAGAR_RECEBER.ID_EMPRESA}=") + COMPANY(v) +
             QStringLiteral(" AND {C_PAGAR_RECEBER.EXCLUIDO}=") + FALSE_;
    };
    add(QStringLiteral("Movimentacao_Financeira"), QStringLiteral("\\Movimentacao_Financeira.rpt"),
        periodo(QStringLiteral("{C_PAGAR_RECEBER.Data_Vencimento}>= #"),
                QStringLiteral("# AND {C_PAGAR_RECEBER.Data_Vencimento}<=#"), tituloEmpresa),
        prazoMedio);
    add(QStringLiteral("BI_Lucratividade"), QStringLiteral("\\BI_Lucratividade.rpt"),
        periodo(QStringLiteral("{C_PAGAR_RECEBER.DATA_Vencimento}>= #"),
                QStringLiteral("# AND {C_PAGAR_RECEBER.Data_Vencimento}<=#"), tituloEmpresa));
    add(QStringLiteral("BI_Centro_Custo"), QStringLiteral("\\BI_CentroCusto.rpt"),
        periodo(QStringLiteral("{C_PAGAR_RECEBER.DATA_Vencimento}>= #"),
                QStringLiteral("# AND {C_PAGAR_RECEBER.Data_Vencimento}<=#"), tituloEmpresa));
    // The period applies to the date of the movement and not to the due date of the title. Since a
    // title and its movements are marked separately, EXCLUIDO is tested on both and CANCELADA on
    // the movement.
    add(QStringLiteral("Movimentacao_Financeira_PorDataBaixa"), QStringLiteral("\\Movimentacao_Financeira_PorDataBaixa.rpt"),
        periodo(QStringLiteral("{C_PAGAR_RECEBER_MOV.Data_Baixa}>= #"),
                QStringLiteral("# AND {C_PAGAR_RECEBER_MOV.Data_Baixa}<=#"), [](const V& v) {
                  return QStringLiteral("#AND {C_PAGAR_RECEBER.ID_EMPRESA}=") + COMPANY(v) +
                         QStringLiteral(" AND {C_PAGAR_RECEBER.EXCLUIDO}=") + FALSE_ +
                         QStringLiteral(" AND {C_PAGAR_RECEBER_MOV.EXCLUIDO}=") + FALSE_ +
                         QStringLiteral(" AND {C_PAGAR_RECEBER_MOV.CANCELADA}=") + FALSE_;
                }));
    add(QStringLiteral("Fluxo_De_Caixa"), QStringLiteral("\\Movimentacao_Financeira_Fluxo_Caixa.rpt"),
        periodo(QStringLiteral("{C_PAGAR_RECEBER_MOV_SALDOS.DATA_SALDO}>= #"),
                QStringLiteral("# AND {C_PAGAR_RECEBER_MOV_SALDOS.DATA_SALDO}<=#"), [](const V& v) {
                  return QStringLiteral("# AND {C_PAGAR_RECEBER_MOV_SALDOS.ID_EMPRESA}=") + COMPANY(v);
                }));
    for (const char* k : {"BI_Vendas_Clientes_Valor", "BI_Vendas_Clientes"}) {
      add(QString::fromLatin1(k), arq(QString::fromLatin1(k)),
          periodo(QStringLiteral("{PEDIDO_VENDA.Data_Pedido}>= #"), QStringLiteral("# AND {PEDIDO_VENDA.Data_Pedido}<=#"),
                  [](const V& v) {
                    return QStringLiteral("# AND {PEDIDO_VENDA.ID_EMPRESA}=") + COMPANY(v) +
                           QStringLiteral(" AND {PEDIDO_VENDA.EXCLUIDO}=") + FALSE_;
                  }));
    }
    // One formula for the five reports below, which differ only in their file; a condition added
    // here changes all of them.
    const Formula vales = periodo(QStringLiteral("{VALES.Data_Vale}>= #"), QStringLiteral("# AND {VALES.Data_Vale}<=#"),
                                  [](const V& v) {
                                    return QStringLiteral("# AND {VALES.EXCLUIDO}=") + FALSE_ +
                                           QStringLiteral(" AND {VALES.ID_EMPRESA}= ") + COMPANY(v) +
                                           QStringLiteral(" AND {VALES_ITENS.EXCLUIDO}=") + FALSE_;
                                  });
    add(QStringLiteral("Vales_Por_Cliente_Mes_Produto"), QStringLiteral("\\Vales_Agrupado_Cliente_Mes.rpt"), vales);
    add(QStringLiteral("Vales_Por_Cliente_Produto"), QStringLiteral("\\Vales_Agrupado_Cliente_Produto.rpt"), vales);
    add(QStringLiteral("Vales_Agrupado_Cidade_Produto"), QStringLiteral("\\Vales_Agrupado_Cidade_Produto.rpt"), vales);
    add(QStringLiteral("Vales_Por_Produto"), QStringLiteral("\\Vales_Agrupado_Produto_Cliente.rpt"), vales);
    add(QStringLiteral("Vales_Lista_Corrida_NumVale"), QStringLiteral("\\Vales_Lista_Corrida_NumVale.rpt"), vales);

    // G. Outgoing invoices of the current company by issue date.
    const auto nfs = [](const QString& de, const QString& cauda) -> Formula {
      // Unlike periodo, this puts the closing # and the company before the tail. The tail
      // therefore begins with " AND" or is empty, and must not bring a # of its own.
      return [=](const V& v) {
        return de + START(v) + QStringLiteral("# AND {NOTA_FISCAL_SAIDA.DATA_EMISSAO}<=#") + END(v) +
               QStringLiteral("# AND {NOTA_FISCAL_SAIDA.ID_EMPRESA}=") + COMPANY(v) + cauda;
      };
    };
    const QString nfsDe = QStringLiteral("{NOTA_FISCAL_SAIDA.DATA_EMISSAO}>= #");
    // Each of these conditions begins with a blank so that they can be chained in any order right
    // after the company number. Without it, "=1" and "AND" would run together.
    const QString naoCancelada = QStringLiteral(" AND {NOTA_FISCAL_SAIDA.CANCELADA}=") + FALSE_;
    const QString itemVivo = QStringLiteral(" AND {NOTA_FISCAL_SAIDA_ITENS.EXCLUIDO}=") + FALSE_;
    const QString geraReceita = QStringLiteral(" AND {CFOP.GERA_RECEITA}=") + TRUE_;
    const QString dois = QStringLiteral(" ");  // one more blank: these tails begin with two
    add(QStringLiteral("Faturamento_por_data_emissao"), QStringLiteral("\\Faturamento_Detalhado_Agrupado_Produto_Data.rpt"),
        nfs(nfsDe, naoCancelada + itemVivo + geraReceita));
    add(QStringLiteral("Faturamento_por_cliente"), QStringLiteral("\\Faturamento_Detalhado_Agrupado_Cliente.rpt"),
        nfs(nfsDe, dois + naoCancelada + itemVivo + geraReceita));
    add(QStringLiteral("Faturamento_Detalhado_Agrupado_Produto"), QStringLiteral("\\Faturamento_Detalhado_Agrupado_Produto.rpt"),
        nfs(nfsDe, dois + naoCancelada + itemVivo + geraReceita));
    add(QStringLiteral("Indicador_Faturamento_Clientes_Atendidos_Qtde"),
        QStringLiteral("\\Indicador_Faturamento_Clientes_Atendidos_Qtde.rpt"),
        nfs(nfsDe, dois + naoCancelada + itemVivo + geraReceita));
    // These leave out geraReceita, so invoices whose CFOP produces no revenue are listed too.
    for (const char* k : {"Faturamento_Detalhado_Agrupado_CFOP_Cliente", "Faturamento_Detalhado_Agrupado_CFOP_Cliente_IMPOSTOS",
                          "Faturamento_Detalhado_Agrupado_Produto_NFe"}) {
      add(QString::fromLatin1(k), arq(QString::fromLatin1(k)), nfs(nfsDe, dois + naoCancelada + itemVivo));
    }
    // The reverse of naoCancelada: CANCELADA must be True. The two leading blanks are written into
    // the text here instead of coming from dois.
    add(QStringLiteral("Faturamento_Detalhado_Agrupado_Produto_Nfe_Canceladas"),
        QStringLiteral("\\Faturamento_Detalhado_Agrupado_Produto_Nfe_Canceladas.rpt"),
        nfs(nfsDe, QStringLiteral("  AND {NOTA_FISCAL_SAIDA.CANCELADA}=") + TRUE_ + itemVivo));
    // The tail tests the item alone, so neither the CANCELADA mark nor the CFOP narrows this
    // report.
    add(QStringLiteral("Faturamento_Geral_Por_PedidoCliente"), QStringLiteral("\\Faturamento_Geral_Por_PedidoCliente.rpt"),
        nfs(nfsDe, itemVivo));
    // The extra condition stands before the date because nfs appends the start date straight after
    // its first text, which must therefore still end in "#". It keeps items that came from a sales
    // order.
    add(QStringLiteral("Pedido_Vendas_Faturados"), QStringLiteral("\\Pedido_Vendas_faturados.rpt"),
        nfs(QStringLiteral("{NOTA_FISCAL_SAIDA_ITENS.ID_PEDIDO_VENDA}>0 AND {NOTA_FISCAL_SAIDA.DATA_EMISSAO}>= #"), itemVivo));
    add(QStringLiteral("Comissao"), QStringLiteral("\\Comissao.rpt"),
        nfs(QStringLiteral("{NOTA_FISCAL_SAIDA.DATA_EMISSAO}>=#"), naoCancelada + geraReceita));

    // H. Open sales orders of the current company (EXCLUIDO is tested twice).
    const QString abertos = QStringLiteral(" AND {PEDIDO_VENDA.EXCLUIDO}=") + FALSE_ +
                            QStringLiteral(" AND {PEDIDO_VENDA.CANCELADO}=") + FALSE_ +
                            QStringLiteral(" AND {PEDIDO_VENDA.EXCLUIDO}=") + FALSE_ +
                            QStringLiteral(" AND {PEDIDO_VENDA.ENCERRADO}=") + FALSE_;
    for (const char* k : {"Pedido_Vendas_Status", "Pedido_Vendas_Atrasados_Grupo_Cliente",
                          "Pedido_Vendas_Atrasados_Grupo_Produto"}) {
      add(QString::fromLatin1(k), arq(QString::fromLatin1(k)), [=](const V& v) {
        // No dates are used: open orders of any age count as long as something is left to deliver.
        // {@Saldo_Entregar} isn't a column but a formula of the report, so each of these
        // definitions must have one of that name.
        return QStringLiteral("{PEDIDO_VENDA.ID_EMPRESA}=") + COMPANY(v) + QStringLiteral(" AND {@Saldo_Entregar}>0") +
               abertos;
      });
    }
    for (const char* k : {"Pedido_Vendas_Clientes", "Pedido_Vendas_Produto", "Pedido_Vendas_Valor",
                          "Romaneio_Producao_Expedicao"}) {
      add(QString::fromLatin1(k), arq(QString::fromLatin1(k)), [=](const V& v) {
        // The same open orders, narrowed to a period of the order date. Here the # that closes the
        // end date is added by hand, because abertos begins with " AND".
        return QStringLiteral("{PEDIDO_VENDA.ID_EMPRESA}=") + COMPANY(v) +
               QStringLiteral(" AND {@Saldo_Entregar}>0 AND {PEDIDO_VENDA.Data_Pedido}>= #") + START(v) +
               QStringLiteral("# AND {PEDIDO_VENDA.Data_Pedido}<=#") + END(v) + QStringLiteral("#") + abertos;
      });
    }
    add(QStringLiteral("Pedido_Vendas_Pesquisa_Pedido_Cliente"), QStringLiteral("\\Pedido_Vendas_Pesquisa_Pedido_Cliente.rpt"),
        [=](const V& v) {
          // The balance isn't tested here, so an order with nothing left to deliver still appears
          // until it is marked ENCERRADO, CANCELADO or EXCLUIDO.
          return QStringLiteral("{PEDIDO_VENDA.ID_EMPRESA}=") + COMPANY(v) +
                 QStringLiteral(" AND {PEDIDO_VENDA.Data_Pedido}>= #") + START(v) +
                 QStringLiteral("# AND {PEDIDO_VENDA.Data_Pedido}<=#") + END(v) + QStringLiteral("#") + abertos;
        });

    // I. Payables (flag true) or receivables (any other value) of a period.
    // FROM + START + TO + END + KIND + TAIL; some FROM texts differ by letter case between the two.
    const auto tipo = [](const V& v) { return v.pagar ? QStringLiteral("C_PAGAR") : QStringLiteral("C_RECEBER"); };
    // The kind of title is a column of its own: with pagar set the text reads
    // "{C_PAGAR_RECEBER.C_PAGAR}=True", otherwise "{C_PAGAR_RECEBER.C_RECEBER}=True". Like the
    // tails of periodo, it starts with the # that closes the end date.
    const Formula k1 = [=](const V& v) {
      return QStringLiteral("# AND {C_PAGAR_RECEBER.") + tipo(v) + QStringLiteral("}=True AND {C_PAGAR_RECEBER.ID_EMPRESA}=") +
             COMPANY(v);
    };
    // As k1, but only titles with a balance above zero, so those settled in full drop out.
    const Formula k2 = [=](const V& v) {
      return QStringLiteral("# AND {C_PAGAR_RECEBER.") + tipo(v) +
             QStringLiteral("}=True AND {C_PAGAR_RECEBER.Valor_Saldo}>0 AND {C_PAGAR_RECEBER.ID_EMPRESA}=") + COMPANY(v);
    };
    // Without the company, for the consolidated report. It already carries the EXCLUIDO test, so
    // its entry passes an empty tail in place of e.
    const Formula k3 = [=](const V& v) {
      return QStringLiteral("# AND {C_PAGAR_RECEBER.") + tipo(v) + QStringLiteral("}=True AND {C_PAGAR_RECEBER.EXCLUIDO}=") +
             FALSE_;
    };
    const QString e = QStringLiteral(" AND {C_PAGAR_RECEBER.EXCLUIDO}=") + FALSE_;
    const auto titulos = [](const QString& dePagar, const QString& deReceber, const QString& ate, const Formula& tipoK,
                            const QString& cauda) -> Formula {
      return [=](const V& v) {
        // For payables of company 1 in March 2024, with LANC, ateLanc, k1 and e, this gives
        // "{C_PAGAR_RECEBER.DATA_Lancamento}>= #03/01/2024# AND
        // {C_PAGAR_RECEBER.Data_Lancamento}<=#03/31/2024# AND {C_PAGAR_RECEBER.C_PAGAR}=True AND
        // {C_PAGAR_RECEBER.ID_EMPRESA}=1 AND {C_PAGAR_RECEBER.EXCLUIDO}=False".
        return (v.pagar ? dePagar : deReceber) + START(v) + ate + END(v) + tipoK(v) + cauda;
      };
    };
    const QString venc = QStringLiteral("{C_PAGAR_RECEBER.Data_Vencimento}>= #");
    // The names venc and VENC, like lanc and LANC, differ only by case. The entries below pass the
    // capital one, where they use it, as the first argument of titulos, the text for payables.
    const QString VENC = QStringLiteral("{C_PAGAR_RECEBER.DATA_Vencimento}>= #");
    const QString ateVenc = QStringLiteral("# AND {C_PAGAR_RECEBER.Data_Vencimento}<=#");
    const QString lanc = QStringLiteral("{C_PAGAR_RECEBER.Data_Lancamento}>= #");
    const QString LANC = QStringLiteral("{C_PAGAR_RECEBER.DATA_Lancamento}>= #");
    const QString ateLanc = QStringLiteral("# AND {C_PAGAR_RECEBER.Data_Lancamento}<=#");
    const QString baixa = QStringLiteral("{C_PAGAR_RECEBER_MOV.Data_Baixa}>= #");
    const QString ateBaixa = QStringLiteral("# AND {C_PAGAR_RECEBER_MOV.Data_Baixa}<=#");
    add(QStringLiteral("Movimentacao_Financeira_Agrupado_Data_Vencimento"),
        arq(QStringLiteral("Movimentacao_Financeira_Agrupado_Data_Vencimento")), titulos(venc, venc, ateVenc, k1, e));
    add(QStringLiteral("Movimentacao_Financeira_Agrupado_Data_Lancamento"),
        arq(QStringLiteral("Movimentacao_Financeira_Agrupado_Data_Lancamento")), titulos(LANC, lanc, ateLanc, k1, e));
    add(QStringLiteral("Movimentacao_Financeira_Agrupado_Participante_Painel"),
        arq(QStringLiteral("Movimentacao_Financeira_Agrupado_Participante_Painel")), titulos(LANC, lanc, ateLanc, k1, e));
    // The one entry of this section that also leaves out cancelled titles.
    add(QStringLiteral("Movimentacao_Financeira_Agrupado_Participante"),
        arq(QStringLiteral("Movimentacao_Financeira_Agrupado_Participante")),
        titulos(VENC, venc, ateVenc, k2, e + QStringLiteral(" AND {C_PAGAR_RECEBER.CANCELADA}=") + FALSE_));
    // The period is that of the movement, while the kind, the company and EXCLUIDO are still
    // tested on the title.
    for (const char* k : {"Movimentacao_Financeira_Agrupado_Participante_Baixas",
                          "Movimentacao_Financeira_Agrupado_Participante_Baixas_Parcial"}) {
      add(QString::fromLatin1(k), arq(QString::fromLatin1(k)), titulos(baixa, baixa, ateBaixa, k1, e));
    }
    for (const char* k : {"Movimentacao_Financeira_Agrupado_Banco", "Movimentacao_Financeira_Atrasados",
                          "Movimentacao_Financeira_Atrasados_Participante"}) {
      add(QString::fromLatin1(k), arq(QString::fromLatin1(k)), titulos(VENC, venc, ateVenc, k2, e));
    }
    add(QStringLiteral("Movimentacao_Financeira_Agrupado_Data_CCusto"),
        QStringLiteral("\\Movimentacao_Financeira_Agrupado_CCUSTO.rpt"), titulos(VENC, venc, ateVenc, k1, e));
    add(QStringLiteral("Movimentacao_Financeira_Agrupado_Data_CCusto_Consolidado"),
        QStringLiteral("\\Movimentacao_Financeira_Agrupado_CCUSTO_Consolidado.rpt"),
        titulos(VENC, venc, ateVenc, k3, QString()));
    add(QStringLiteral("Movimentacao_Financeira_Faturamento_Grupo_Mensal_X_Anual"),
        arq(QStringLiteral("Movimentacao_Financeira_Faturamento_Grupo_Mensal_X_Anual")),
        titulos(LANC, lanc, ateLanc, k2, e));
    return m;
  }();
  return c;
}

// Holds the handler that definirAbertura installs. It returns a reference so that the same
// function serves to set it and to call it; while it is empty, ABRE_RELATORIO does the work
// itself.
std::function<void(const ChamadaRelatorio&)>& abertura() {
  static std::function<void(const ChamadaRelatorio&)> fn;
  return fn;
}

// The hourglass from the start of a run to its end, whatever the way out.
struct Ampulheta {
  // Qt keeps override cursors on a stack, so each one set needs exactly one restore. The pair of
  // constructor and destructor guarantees that on early returns and exceptions too.
  Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Ampulheta() { QApplication::restoreOverrideCursor(); }
  // A copy would restore the cursor a second time and take away one that somebody else had set.
  Ampulheta(const Ampulheta&) = delete;
  Ampulheta& operator=(const Ampulheta&) = delete;
};

void falha(const QString& texto) {
  ord::aviso(texto, ord::Icone::Critico, QStringLiteral("Atenção. Entre em contato com suporte"));
}

// The company's name and logo for the page headings.
void dadosEmpresa(qint64 idEmpresa, ord::relatorio::Contexto& ctx) {
  // Without a company or a connection the name and logo simply stay unset: they only dress the
  // heading and don't stop the report here.
  if (idEmpresa <= 0 || !ord::conexaoAberta()) return;
  // The name comes from ENTIDADE and the logo from EMPRESAS. Because this is an inner join, a
  // company with no matching ENTIDADE row yields nothing and is treated like one not found.
  const std::optional<ord::Linha> l = ord::CONEXAO_BANCO().primeira(
      QStringLiteral("SELECT E.RazaoSocial, M.CAMINHO_LOGO FROM EMPRESAS M JOIN ENTIDADE E ON E.ID_ENTIDADE = M.ID_ENTIDADE "
                     "WHERE M.ID_EMPRESA = ?"),
      {idEmpresa});
  if (!l) return;
  ctx.empresa = l->texto(QStringLiteral("RazaoSocial"));
  ctx.logo = l->texto(QStringLiteral("CAMINHO_LOGO"));
}

// Child windows of the main window when there is one.
QMdiArea* areaPrincipal() {
  // The search goes down through all descendants of each top-level window, and the first area
  // found wins. A null result tells the caller to show the report as a window of its own.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* area = w->findChild<QMdiArea*>()) return area;
  }
  return nullptr;
}

}  // namespace

// Writes the month first whatever the system's locale: 5 March 2024 becomes "03/05/2024". An
// invalid date becomes 12/30/1899, the zero date of OLE Automation. As a start it leaves the
// period practically open, but as an end it shuts out every later day.
QString DATA_FORMULA(const QDate& d) {
  return (d.isValid() ? d : QDate(1899, 12, 30)).toString(QStringLiteral("MM/dd/yyyy"));
}

// Two kinds of "nothing" must be kept apart: no result at all means the key is unknown, while a
// result whose formula is unset means a known report that runs without a selection formula from
// here.
std::optional<PedidoRelatorio> MONTA_RELATORIO(const QString& chave, const ValoresFormula& v) {
  const auto& c = catalogo();
  const auto it = c.constFind(chave);
  if (it == c.cend()) return std::nullopt;
  PedidoRelatorio p;
  p.arquivo = it->arquivo;
  p.subrelatorios = it->subrelatorios;
  // An entry with soComRegistro gets its formula only for a record ID above 0; the others that
  // have a builder run it whatever the ID.
  if (it->formula && (!it->soComRegistro || v.idRegistro > 0)) p.formula = it->formula(v);
  return p;
}

QStringList CHAVES_RELATORIOS() {
  QStringList r = catalogo().keys();
  // QHash gives its keys in no fixed order, so sorting is what makes the list the same from run to
  // run.
  r.sort();
  return r;
}

// "\Orcamento.rpt" becomes "Orcamento" plus the definition extension. The leading separators go so
// that the name can be joined to the report folder, and ".RPT" is accepted as well as ".rpt". A
// name without that ending just gets the new extension added.
QString ARQUIVO_DEFINICAO(const QString& arquivoCatalogo) {
  QString base = arquivoCatalogo;
  while (base.startsWith(QLatin1Char('\\')) || base.startsWith(QLatin1Char('/'))) base.remove(0, 1);
  if (base.endsWith(QLatin1String(".rpt"), Qt::CaseInsensitive)) base.chop(4);
  return base + QLatin1String(ord::relatorio::EXTENSAO_DEFINICAO);
}

// Passing an empty function brings back the built-in opening.
void definirAbertura(std::function<void(const ChamadaRelatorio&)> fn) { abertura() = std::move(fn); }

// Returns true once the report is shown, sent to print or given to the installed handler. It
// returns false when another read is running, the key is unknown, the definition can't be had, the
// user cancels or an error is caught. numeroVisualizador is the zoom of the preview, and
// argumento10 matters to the handler alone.
bool ABRE_RELATORIO(const QString& chave, const QDate& inicio, const QDate& fim, bool pagar,
                    const QString& listaIds, qint64 idRegistro, double numeroVisualizador, bool imprimir,
                    qint64 id, int argumento10) {
  // The handler gets the raw arguments before any check, so an unknown key reaches it as well, and
  // its outcome isn't known here: the answer is true whatever it did.
  if (abertura()) {
    abertura()(ChamadaRelatorio{chave, inicio, fim, pagar, listaIds, idRegistro, numeroVisualizador, imprimir, id,
                                argumento10});
    return true;
  }
  namespace R = ord::relatorio;
  // The read lets the window's events through; a second report asked for
  // meanwhile (the progress window takes every click, but a timer may ask) waits for none.
  static bool lendo = false;
  // The refusal is silent; callers learn of it only from the false returned.
  if (lendo) return false;
  // Declared outside the block so that the window outlives the hourglass: the normal cursor is
  // back before the report is printed or shown.
  std::unique_ptr<form_Preview_Relat> janela;
  {
    Ampulheta ampulheta;
    const QString pasta = MDL_GLOBAIS::CAMINHO_RELATORIOS;
    ValoresFormula v;
    v.inicio = inicio;
    v.fim = fim;
    v.pagar = pagar;
    v.listaIds = listaIds;
    v.idRegistro = idRegistro;
    v.id = id;
    v.empresa = MDL_GLOBAIS::ID_EMPRESA_LOGADA;
    const std::optional<PedidoRelatorio> pedido = MONTA_RELATORIO(chave, v);
    if (!pedido) {
      falha(QStringLiteral("O relatório \"%1\" não existe.").arg(chave));
      return false;
    }
    const QString nomeArquivo = ARQUIVO_DEFINICAO(pedido->arquivo);
    const QString caminho = QDir(pasta).filePath(nomeArquivo);
    // A definition missing from the report folder is fetched from the download
    // location first. A folder that cannot be made has been told already: the
    // opening below then fails and says so.
    using Situacao = ord::atualizacoes::ArquivoRelatorio::Situacao;
    const auto arquivo = ord::atualizacoes::VERIFICIAR_RELATORIO_PASTA(caminho);
    // An absent report gets a plain warning, while a failed download below is shown as an error
    // with its cause. Any other state goes on to lerDefinicao.
    if (arquivo.situacao == Situacao::Ausente) {
      ord::aviso(QStringLiteral("Relatório não disponível nesta versão do Ordanix.\n\n%1").arg(chave),
                 ord::Icone::Exclamacao, QStringLiteral("ATENÇÃO."));
      return false;
    }
    if (arquivo.situacao == Situacao::FalhaDownload) {
      falha(QStringLiteral("Não foi possível baixar o relatório %1 (%2).\n\n%3").arg(chave, nomeArquivo, arquivo.motivo));
      return false;
    }
    try {
      // The definition has to be read before the formula, since parsing the formula may need the
      // report's own formulas from def.
      R::Definicao def = R::lerDefinicao(caminho);
      // Checked before the query, so that a definition lacking a subreport fails at once and not
      // after a long read.
      for (const QString& sub : pedido->subrelatorios) {
        if (!def.subrelatorio(sub)) {
          throw R::ErroRelatorio(
              QStringLiteral("O relatório %1 não contém o sub-relatório %2.").arg(def.arquivo, sub));
        }
      }
      // Stays as constructed when the entry has no formula.
      R::FiltroSql filtro;
      if (pedido->formula) {
        filtro = R::lerFormula(*pedido->formula, [&def](const QString& nome) -> std::optional<QString> {
          const auto it = def.formulas.find(nome);
          if (it == def.formulas.end()) return std::nullopt;
          return it->second;
        });
      }
      R::Contexto ctx;
      dadosEmpresa(MDL_GLOBAIS::ID_EMPRESA_LOGADA, ctx);
      ctx.inicio = inicio.isValid() ? inicio : QDate(1899, 12, 30);
      ctx.fim = fim.isValid() ? fim : QDate(1899, 12, 30);
      ctx.emissao = QDateTime::currentDateTime();
      ctx.pagar = pagar;
      // "Today" is the system date kept by MDL_GLOBAIS, while the time of issue above comes from
      // the computer's clock; the two may differ.
      ctx.hoje = MDL_GLOBAIS::DATA_SISTEMA;
      // The rows are read off the window's thread, with the progress window,
      // which may cancel them; then the window opens on the first page and
      // the rest is laid out while it shows.
      R::LinhasLidas lidas;
      {
        // Set before the progress window exists, because from then on events are handled and a
        // second call may come in.
        lendo = true;
        // This pointer frees no memory: its deleter only clears the flag, also when ler throws.
        // Being declared before progresso it is destroyed after it, so a new report is let in only
        // once the progress window is gone.
        const std::unique_ptr<bool, void (*)(bool*)> fimDaLeitura(&lendo, [](bool* l) { *l = false; });
        R::ProgressoLeitura progresso(def.titulo.isEmpty() ? chave : def.titulo);
        // The read uses def, filtro, ctx and lidas by reference. They must not be touched until
        // ler returns, and the moves below rely on the read being over by then.
        progresso.ler([&] { lidas = R::Relatorio::ler(def, filtro, ctx); });
      }
      // def and the rows are moved into the report, so neither may be used after this. Printing
      // asks for the whole layout at once because every page is needed immediately; the preview
      // can start with the first.
      janela = std::make_unique<form_Preview_Relat>(std::make_unique<R::Relatorio>(
          std::move(def), std::move(lidas.dados), std::move(lidas.subdados), ctx,
          imprimir ? R::Montagem::Inteira : R::Montagem::AosPoucos));
    } catch (const R::LeituraCancelada&) {
      return false;  // asked by the user: nothing to say, nothing left
    } catch (const R::ErroFormula& e) {
      falha(e.texto());
      return false;
    } catch (const R::ErroRelatorio& e) {
      falha(e.texto());
      return false;
    } catch (const ord::ErroBanco& e) {
      falha(e.texto());
      return false;
    } catch (const std::exception& e) {
      // This handler must stay last. Handlers are tried in order, so an error type derived from
      // std::exception would otherwise end here and lose the message of its own texto().
      falha(QString::fromLocal8Bit(e.what()));
      return false;
    }
  }
  // Zero or a negative number keeps the preview's own zoom; a fraction is cut off, so 99.9 becomes
  // 99.
  if (numeroVisualizador > 0) janela->zoom(static_cast<int>(numeroVisualizador));
  if (imprimir) {
    // The window is never shown on this path; janela still owns it and destroys it on return.
    janela->cmd_Imprimir_Click();
    return true;  // printed: no window stays
  }
  // From here on Qt owns the window. With the pointer released, it is WA_DeleteOnClose that frees
  // it when the user closes it.
  form_Preview_Relat* w = janela.release();
  w->setAttribute(Qt::WA_DeleteOnClose);
  if (QMdiArea* area = areaPrincipal()) {
    // addSubWindow wraps the form in a frame of its own, and that frame needs the delete attribute
    // too, or closing it would leave it hidden in the area.
    QMdiSubWindow* sub = area->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Nine tenths of the main window, centred, whatever the other screens' places.
    sub->resize(area->size() * 0.9);
    // An area of 1200 by 800 gives a window of 1080 by 720, placed at 60, 40.
    sub->move((area->width() - sub->width()) / 2, (area->height() - sub->height()) / 2);
    sub->show();
  } else {
    w->show();
  }
  w->raise();
  return true;
}

}  // namespace MDL_Relatorios
