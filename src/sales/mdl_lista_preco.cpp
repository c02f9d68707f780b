#include "sales/mdl_lista_preco.h"

#include "platform/banco.h"
#include "platform/dominio_numero.h"
#include "platform/estatisticas.h"
#include "platform/recusa.h"
#include "platform/referencia.h"
#include "sales/mdl_funcoes_vendas.h"

namespace MDL_LISTA_PRECO {

const ord::Tabela& TABELA_LISTA_PRECO() {
  static const ord::Tabela t{.nome = QStringLiteral("LISTA_PRECO"),
                             .chave = QStringLiteral("ID_LISTA_PRECO"),
                             .estados = {{QStringLiteral("EXCLUIDO"), MSG_LISTA_EXCLUIDA}}};
  return t;
}

const ord::Tabela& TABELA_LISTA_PRECO_ITENS() {
  static const ord::Tabela t{.nome = QStringLiteral("LISTA_PRECO_ITENS"),
                             .chave = QStringLiteral("ID_LISTA_PRECO_ITEM"),
                             .pai = QStringLiteral("ID_LISTA_PRECO"),
                             .estados = {{QStringLiteral("EXCLUIDO"), ord::MSG_REGISTRO_EXCLUIDO}},
                             .documentos = {{QStringLiteral("ID_LISTA_PRECO"), ord::vivoDe(TABELA_LISTA_PRECO())}}};
  return t;
}

namespace {

const ord::DominiosDaTabela kDominiosListaPreco(QStringLiteral("LISTA_PRECO"), {}, ord::marcas({"EXCLUIDO"}));
const ord::ReferenciasDaTabela kReferenciasListaPreco(QStringLiteral("LISTA_PRECO"),
                                                      {{QStringLiteral("ID_EMPRESA"), QStringLiteral("EMPRESAS")}});

// A price row's numbers: its price at the decimals the box shows, the
// seller's commission and the item's rates in percent.
const ord::DominiosDaTabela kDominiosListaPrecoItens(
    QStringLiteral("LISTA_PRECO_ITENS"),
    {ord::dominioPreco(QStringLiteral("Valor_Unitario"), QStringLiteral("Vl. Unitário")),
     ord::dominioAliquota(QStringLiteral("Comissao"), QStringLiteral("Comissão")),
     ord::dominioAliquota(QStringLiteral("Aliq_IPI"), QStringLiteral("% IPI")),
     ord::dominioAliquota(QStringLiteral("Aliq_ICMS"), QStringLiteral("% ICMS"))},
    ord::marcas({"EXCLUIDO"}));
// A new price row never goes under a list deleted at another workstation,
// nor names an item or a seller deleted there.
const ord::ReferenciasDaTabela kReferenciasListaPrecoItens(
    QStringLiteral("LISTA_PRECO_ITENS"),
    {{QStringLiteral("ID_LISTA_PRECO"), QStringLiteral("LISTA_PRECO")},
     {QStringLiteral("ID_ITEM"), QStringLiteral("ITEM")},
     {QStringLiteral("ID_ENTIDADE_VENDEDOR"), QStringLiteral("ENTIDADE")},
     {QStringLiteral("ID_ENTIDADE"), QStringLiteral("ENTIDADE")},
     {QStringLiteral("ID_EMPRESA"), QStringLiteral("EMPRESAS")}});

// A list is gone once deleted: its rows are written under it (locked as its
// row writers lock it), and an order's line names it.
const ord::AlvoDeReferencia kAlvoListaPreco(ord::vivoDe(TABELA_LISTA_PRECO()), {}, true);

}  // namespace

void SALVAR_ALTERACAO_AO_ALTERAR_ITEM_SALVAR_OU_EXCLUIR(ord::Banco& b, qint64 idListaPreco, const ord::Carimbo& c) {
  b.atualizar(TABELA_LISTA_PRECO().nome, TABELA_LISTA_PRECO().chave, idListaPreco, ord::carimboUltAlt(c));
}

qint64 DUPLICAR_LISTA_DE_PRECO(ord::Banco& b, qint64 idOrigem, const ord::Carimbo& c) {
  ord::Transacao t(b);
  const auto origem =
      b.primeira(QStringLiteral("SELECT ID_EMPRESA, Nome_Lista FROM LISTA_PRECO WHERE ID_LISTA_PRECO = ?"), {idOrigem});
  if (!origem) {
    throw ord::Recusa(
        QStringLiteral("A Lista de Preço %1 não existe mais: nada foi duplicado.").arg(idOrigem));
  }
  const QVariant nome = origem->nulo(QStringLiteral("Nome_Lista"))
                            ? QVariant()
                            : QVariant(QStringLiteral("...DUPLICADA...") + origem->texto(QStringLiteral("Nome_Lista")));
  // The key comes back from the insert itself: the rows go under this header
  // whatever list another workstation inserts meanwhile.
  const qint64 nova = ord::inserirLinha(b, TABELA_LISTA_PRECO(),
                                        {{QStringLiteral("ID_EMPRESA"), origem->valor(QStringLiteral("ID_EMPRESA"))},
                                         {QStringLiteral("Nome_Lista"), nome},
                                         {QStringLiteral("Data_Abertura"), c.data}},
                                        c);
  // One statement copies the rows, past the shared writer: what it would
  // check holds by the statement itself. The list is the one made above;
  // the numbers are the source rows' own, checked when they were written;
  // a new row never points to a gone register, so a row whose item or
  // seller was deleted (an old row keeps them) is not carried into the copy.
  b.executar(QStringLiteral("INSERT INTO LISTA_PRECO_ITENS (ID_LISTA_PRECO, ID_EMPRESA, HORA_ULT_ALT, USUARIO_ULT_ALT, "
                            "DATA_CADASTRO, USUARIO_CADASTRO, ID_ITEM, ID_ENTIDADE_VENDEDOR, Valor_Unitario, "
                            "Dt_Vigencia, Comissao, Aliq_IPI, Aliq_ICMS, Identificacao) "
                            "SELECT ?, L.ID_EMPRESA, ?, ?, ?, ?, L.ID_ITEM, L.ID_ENTIDADE_VENDEDOR, L.Valor_Unitario, "
                            "L.Dt_Vigencia, L.Comissao, L.Aliq_IPI, L.Aliq_ICMS, L.Identificacao FROM LISTA_PRECO_ITENS L "
                            "WHERE L.ID_LISTA_PRECO = ? AND L.EXCLUIDO = 0 "
                            "AND NOT EXISTS (SELECT 1 FROM ITEM I WHERE I.ID_ITEM = L.ID_ITEM AND I.EXCLUIDO <> 0) "
                            "AND NOT EXISTS (SELECT 1 FROM ENTIDADE E WHERE E.ID_ENTIDADE = L.ID_ENTIDADE_VENDEDOR "
                            "AND E.EXCLUIDO <> 0) ORDER BY L.ID_LISTA_PRECO_ITEM"),
             {nova, c.hora, c.usuario, c.data, c.usuario, idOrigem});
  t.confirmar();
  // A copy of a large list, as the fill below, is a load of many rows: the
  // planner is told of them now rather than when the server next measures.
  ord::atualizarEstatisticasDaCarga(b, {TABELA_LISTA_PRECO_ITENS().nome});
  return nova;
}

qint64 INSERIR_TODOS_ITENS_NA_LISTA_DE_PRECO(ord::Banco& b, qint64 idListaPreco, qint64 idEmpresa,
                                             const ord::Carimbo& c) {
  ord::Transacao t(b);
  // The rows go in by one statement, past the shared writer: the list (and
  // the company) are read again as the writer reads them, locked, so that a
  // list deleted at another workstation takes no row; the items are the
  // live ones and the rates theirs, declared as the rows' are.
  ord::verificarReferencias(b, TABELA_LISTA_PRECO_ITENS().nome,
                            {QStringLiteral("ID_LISTA_PRECO"), QStringLiteral("ID_EMPRESA")}, {idListaPreco, idEmpresa});
  const int n = b.executar(
      QStringLiteral("INSERT INTO LISTA_PRECO_ITENS (ID_EMPRESA, DATA_CADASTRO, USUARIO_CADASTRO, DATA_ULT_ALT, "
                     "HORA_ULT_ALT, USUARIO_ULT_ALT, ID_LISTA_PRECO, ID_ITEM, Aliq_IPI, Aliq_ICMS) "
                     "SELECT ?, ?, ?, ?, ?, ?, ?, ID_ITEM, ALIQ_IPI, ALIQ_ICMS FROM ITEM WHERE EXCLUIDO = 0 "
                     "ORDER BY ID_ITEM"),
      {idEmpresa, c.data, c.usuario, c.data, c.hora, c.usuario, idListaPreco});
  t.confirmar();
  ord::atualizarEstatisticasDaCarga(b, {TABELA_LISTA_PRECO_ITENS().nome});
  return n;
}

}  // namespace MDL_LISTA_PRECO
