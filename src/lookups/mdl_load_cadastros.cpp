// General registers: units, cost centres, product classification, items,
// currencies, routings and their steps, operations, warehouses and machines.
#include "lookups/mdl_load.h"

#include <stdexcept>
#include <string>

#include "lookups/mdl_load_comum.h"
#include "lookups/mdl_load_lido.h"
#include "platform/banco.h"
#include "platform/dominio_numero.h"
#include "platform/falha_anotada.h"
#include "platform/referencia.h"

namespace MDL_LOAD {

using namespace interno;

namespace {

ord::Banco& banco() { return ord::CONEXAO_BANCO(); }

// Each of these constants gives a table, its key and the column shown. The same column serves the
// list and both translations, so changing it changes what the box displays and also which text the
// RETORNA_ID_ function accepts.
const Tabela UNIDADES{"UNIDADES", "ID_Unidade", "Unidade"};
const Tabela CCUSTO{"CCUSTO", "ID_CCusto", "Descricao"};
const Tabela FINALIDADE_PRODUTO{"FINALIDADE_PRODUTO", "ID_FINALIDADE_PROD", "Finalidade_Produto"};
const Tabela GRUPO_COMPRAS{"GRUPO_COMPRAS", "ID_GRUPO_COMPRAS", "Grupo_Compras"};
const Tabela SEGMENTO_MERCADO{"SEGMENTO_MERCADO", "ID_SEG_MERCADO", "Segmento"};
// The market segments are a list the lookups read; a segment marked deleted
// is chosen by no new participant or item.
const ord::DominiosDaTabela kDominiosSegmentos(QStringLiteral("SEGMENTO_MERCADO"), {}, ord::marcas({"EXCLUIDO"}));
const ord::AlvoDeReferencia kAlvoSegmentos(
    {QStringLiteral("SEGMENTO_MERCADO"),
     QStringLiteral("ID_SEG_MERCADO"),
     {{QStringLiteral("EXCLUIDO"),
       QStringLiteral("O segmento de mercado %1 foi excluído em outra estação. Nada foi gravado.")}}});
const Tabela MOEDAS{"MOEDAS", "ID_MOEDA", "SIMBOLO"};
const Tabela ROTEIROS{"ITEM_ROTEIROS", "ID_ITEM_ROTEIRO", "Roteiro_Nome"};
const Tabela OPERACOES{"OPERACOES", "ID_OPERACOES", "Operacao_Nome"};
const Tabela DEPOSITOS{"ESTOQUE_DEPOSITOS", "ID_ESTOQUE_DEPOSITO", "Nome_Deposito"};
const Tabela MAQUINAS{"MAQUINAS_EQUIPAMENTOS", "ID_MAQUINA_EQUIPAMENTO", "Descricaco_Maq_Equip"};

// Currencies and purchase groups come with the database; a row is gone for
// what points to it once marked deleted.
const ord::DominiosDaTabela kDominiosMoedas(QStringLiteral("MOEDAS"), {}, ord::marcas({"EXCLUIDO"}));
const ord::AlvoDeReferencia kAlvoMoedas({QStringLiteral("MOEDAS"), QStringLiteral("ID_MOEDA"),
                                         {{QStringLiteral("EXCLUIDO"),
                                           QStringLiteral("A moeda %1 foi excluída em outra estação. Nada foi gravado.")}}});
const ord::DominiosDaTabela kDominiosGrupoCompras(QStringLiteral("GRUPO_COMPRAS"), {}, ord::marcas({"EXCLUIDO"}));
const ord::AlvoDeReferencia kAlvoGrupoCompras(
    {QStringLiteral("GRUPO_COMPRAS"), QStringLiteral("ID_GRUPO_COMPRAS"),
     {{QStringLiteral("EXCLUIDO"),
       QStringLiteral("O grupo de compras %1 foi excluído em outra estação. Nada foi gravado.")}}});

// The item column of a field number; empty for another number.
QString campoItem(int campo) {
  // The array in COMPLETAR_COMBO_ITENS repeats this numbering by position; a change here has to be
  // made there too.
  switch (campo) {
    case 0: return QStringLiteral("COD_INT_ITEM");
    case 1: return QStringLiteral("COD_EXT_ITEM");
    case 2: return QStringLiteral("DESCRI_INT_ITEM");
    case 3: return QStringLiteral("DESCRI_EXT_ITEM");
    default: return {};
  }
}

QString campoItemValido(int campo, const char* loader) {
  const QString c = campoItem(campo);
  // Stops a wrong number before it reaches a statement. The column name is pasted into the SQL, so
  // an empty one would otherwise surface as a database error far from the call that caused it.
  if (c.isEmpty()) {
    // The caller's mistake, not the database's.
    throw std::invalid_argument(
        QStringLiteral("%1: campo de item %2 inválido.").arg(QString::fromLatin1(loader)).arg(campo).toStdString());
  }
  return c;
}

// The text of a routing step, "sequence / operation"; a NULL part adds nothing.
const char* const TEXTO_ETAPA =
    "COALESCE(CAST(Sequencia AS VARCHAR(20)), '') || ' / ' || COALESCE(Operacao_Nome, '')";

}  // namespace

// ------------------------------------------------------------ units, cost centres, classification

void LOAD_COMBO_UNIDADES(QComboBox& cbo) { encherTabela(cbo, UNIDADES); }
// Touches no box: the rows are handed back as a ComboLido for the caller to use.
ComboLido LER_COMBO_UNIDADES() { return lerCombo(sqlTabela(UNIDADES)); }
qint64 RETORNA_ID_UNIDADE(const QString& unidade) {
  // A 0 from here means either that no unit has this text or that the read failed; only the noted
  // failure tells the two apart. Exceptions other than ord::ErroBanco still reach the caller.
  try {
    return idPorTexto(UNIDADES, unidade);
  } catch (const ord::ErroBanco& e) {
    ord::anotarFalha(e);
    return 0;
  }
}
// Unlike the look-up by text above, this direction is not guarded: a missing unit or a failed read
// throws.
QString RETORNA_UNIDADE(qint64 idUnidade) { return textoPorId(UNIDADES, idUnidade); }

void LOAD_COMBO_CCUSTO(QComboBox& cbo) { encherTabela(cbo, CCUSTO); }
ComboLido LER_COMBO_CCUSTO() { return lerCombo(sqlTabela(CCUSTO)); }
qint64 RETORNA_ID_CCUSTO(const QString& descricao) { return idPorTexto(CCUSTO, descricao); }
QString RETORNA_CCUSTO(qint64 idCCusto) { return textoPorId(CCUSTO, idCCusto); }

void LOAD_COMBO_FINALIDADE_PRODUTO(QComboBox& cbo) { encherTabela(cbo, FINALIDADE_PRODUTO); }
qint64 RETORNA_ID_FINALIDADE_PRODUTO(const QString& finalidade) { return idPorTexto(FINALIDADE_PRODUTO, finalidade); }
QString RETORNA_FINALIDADE_PRODUTO(qint64 idFinalidadeProd) {
  return textoPorId(FINALIDADE_PRODUTO, idFinalidadeProd);
}

void LOAD_COMBO_GRUPO_COMPRAS(QComboBox& cbo) { encherTabela(cbo, GRUPO_COMPRAS); }
qint64 RETORNA_ID_GRUPO_COMPRAS(const QString& grupo) { return idPorTexto(GRUPO_COMPRAS, grupo); }
QString RETORNA_GRUPO_COMPRAS(qint64 idGrupoCompras) { return textoPorId(GRUPO_COMPRAS, idGrupoCompras); }

void LOAD_COMBO_SEGMENTO_MERCADO(QComboBox& cbo) { encherTabela(cbo, SEGMENTO_MERCADO); }
qint64 RETORNA_ID_SEGMENTO_MERCADO(const QString& segmento) { return idPorTexto(SEGMENTO_MERCADO, segmento); }
QString RETORNA_SEGMENTO_MERCADO(qint64 idSegMercado) { return textoPorId(SEGMENTO_MERCADO, idSegMercado); }

// ------------------------------------------------------------ items

namespace {

// The condition of a finality filter of the item boxes. Finality 3 is "sale
// and purchase": it belongs to both lists.
QString condicaoFinalidade(int filtroFinalidade) {
  // The result is appended to a WHERE clause that already has a condition, hence the leading "
  // AND". Of items with finality 1, 2 and 3, filter 1 keeps 1 and 3, and filter 2 keeps 2 and 3;
  // any other filter adds nothing.
  switch (filtroFinalidade) {
    case 1: return QStringLiteral(" AND ID_FINALIDADE_PROD IN (3, 1)");
    case 2: return QStringLiteral(" AND ID_FINALIDADE_PROD IN (3, 2)");
    default: return {};
  }
}

}  // namespace

namespace {

QString sqlItens(int campo, int filtroFinalidade) {
  // The field is checked before its column name goes into the SQL. Field 2 with filter 1 gives
  // "SELECT ID_ITEM, DESCRI_INT_ITEM FROM ITEM WHERE EXCLUIDO = 0 AND ID_FINALIDADE_PROD IN (3,
  // 1)", followed by the order on that same column.
  const QString c = campoItemValido(campo, "LOAD_COMBO_ITENS");
  return QStringLiteral("SELECT ID_ITEM, %1 FROM ITEM WHERE EXCLUIDO = 0").arg(c) +
         condicaoFinalidade(filtroFinalidade) + ordemTexto(c, QStringLiteral("ID_ITEM"));
}

}  // namespace

void LOAD_COMBO_ITENS(QComboBox& cbo, int campo, int filtroFinalidade) {
  // The statement is the one LER_COMBO_ITENS reads, so both offer the same items in the same
  // order.
  encher(cbo, sqlItens(campo, filtroFinalidade));
}
ComboLido LER_COMBO_ITENS(int campo, int filtroFinalidade) { return lerCombo(sqlItens(campo, filtroFinalidade)); }

// Nothing is listed whole here: completarPorPrefixo gets the column, the finality condition and
// the limit, and the box reads again as its text is edited. The column table is static, so it
// outlives this call.
void COMPLETAR_COMBO_ITENS(QComboBox& cbo, int campo, int filtroFinalidade) {
  // The external fields have an index of prefixes (migration 0043); the
  // internal ones (the price list's boxes) are read through the live items.
  static const Tabela campos[] = {{"ITEM", "ID_ITEM", "COD_INT_ITEM"},
                                  {"ITEM", "ID_ITEM", "COD_EXT_ITEM"},
                                  {"ITEM", "ID_ITEM", "DESCRI_INT_ITEM"},
                                  {"ITEM", "ID_ITEM", "DESCRI_EXT_ITEM"}};
  // campo is used as an index into the array below the check, so it must lie between 0 and 3;
  // anything else would read past its ends.
  if (campo < 0 || campo > 3) {
    // A caller's mistake, not something the database said.
    throw std::invalid_argument("COMPLETAR_COMBO_ITENS: campo de item " + std::to_string(campo) + " inválido");
  }
  completarPorPrefixo(cbo, campos[campo], condicaoFinalidade(filtroFinalidade), kItensAoDigitar);
}

qint64 RETORNA_ID_ITEM(const QString& texto, int campo) {
  // A wrong field throws std::invalid_argument before anything is read, so a caller that catches
  // only ord::ErroBanco does not swallow it.
  return idPorTexto("ITEM", "ID_ITEM", campoItemValido(campo, "RETORNA_ID_ITEM"), texto);
}

QString RETORNA_CAMPO_ITEM(qint64 idItem, int campo) {
  // Uses campoItem and not campoItemValido: a wrong field number yields an empty text here, where
  // the look-up by text throws.
  const QString c = campoItem(campo);
  if (c.isEmpty()) return {};
  return textoPorId("ITEM", "ID_ITEM", c, idItem, Falha::Ignora);
}

QVariant RETORNA_ID_UNIDADE_ITEM(qint64 idItem) {
  // The deleted mark is part of the condition, so a deleted item has no unit here, although
  // RETORNA_CAMPO_ITEM still answers its texts.
  const auto l = banco().primeira(QStringLiteral("SELECT ID_Unidade FROM ITEM WHERE ID_ITEM = ? AND EXCLUIDO = 0"),
                                  {idItem});
  // The row has to be tested before its column. Both cases give an invalid QVariant rather than 0,
  // so a caller must test for null before taking the number.
  if (!l || l->nulo(QStringLiteral("ID_Unidade"))) return {};
  return l->inteiro(QStringLiteral("ID_Unidade"));
}

// ------------------------------------------------------------ currencies

void LOAD_COMBO_MOEDAS(QComboBox& cbo) { encherTabela(cbo, MOEDAS); }
qint64 RETORNA_ID_MOEDA(const QString& simbolo) { return idPorTexto(MOEDAS, simbolo); }
QString RETORNA_MOEDA(qint64 idMoeda) { return textoPorId(MOEDAS, idMoeda); }

// ------------------------------------------------------------ routings and operations

void LOAD_COMBO_ROTEIROS_ITEM(QComboBox& cbo, qint64 idItem) {
  encher(cbo,
         QStringLiteral("SELECT ID_ITEM_ROTEIRO, Roteiro_Nome FROM ITEM_ROTEIROS WHERE EXCLUIDO = 0 AND ID_ITEM = ?") +
             ordemTexto(QStringLiteral("Roteiro_Nome"), QStringLiteral("ID_ITEM_ROTEIRO")),
         {idItem});
}

qint64 RETORNA_ID_ROTEIRO_ITEM(const QString& nome, qint64 idItem) {
  // The filter keeps the search within one item, as two items may have routings of the same name.
  // Without soVivos, a deleted routing of the item can be answered when no live one matches.
  return idPorTexto(ROTEIROS, nome, {.filtro = QStringLiteral("AND ID_ITEM = ?"), .params = {idItem}});
}

QString RETORNA_ROTEIRO_ITEM(qint64 idItemRoteiro) { return textoPorId(ROTEIROS, idItemRoteiro); }

void LOAD_COMBO_OPERACOES(QComboBox& cbo) { encherTabela(cbo, OPERACOES); }
qint64 RETORNA_ID_OPERACAO(const QString& nome) { return idPorTexto(OPERACOES, nome); }
QString RETORNA_OPERACAO(qint64 idOperacoes) { return textoPorId(OPERACOES, idOperacoes); }

void LOAD_COMBO_OPERACOES_ROTEIRO(QComboBox& cbo, qint64 idItemRoteiro) {
  // The order uses Sequencia itself and not the composed text: as text, "100 / ..." would come
  // before "20 / ...". Steps without a sequence lead the list, and the key settles equal
  // sequences.
  encher(cbo,
         QStringLiteral("SELECT ID_ITEM_ROTEIRO_OPERACAO, %1 FROM CON_ROTEIRO_OPERACOES "
                        "WHERE ID_ITEM_ROTEIRO = ? AND EXCLUIDO = 0 "
                        "ORDER BY Sequencia NULLS FIRST, ID_ITEM_ROTEIRO_OPERACAO")
             .arg(QString::fromLatin1(TEXTO_ETAPA)),
         {idItemRoteiro});
}

qint64 RETORNA_ID_OPERACAO_ROTEIRO(qint64 idItemRoteiro, const QString& texto) {
  // "10 / Corte": the operation follows the first slash (a slash inside the
  // name stays in it); the sequence, when there is one, picks between two
  // steps of the same operation.
  const qsizetype barra = texto.indexOf(QLatin1Char('/'));
  // For "10 / Corte / Solda" the first slash is at position 3, so the name is "Corte / Solda" and
  // the part before it, "10", is read as the sequence.
  const QString nome = (barra < 0 ? texto : texto.mid(barra + 1)).trimmed();
  bool temSequencia = false;
  // temSequencia stays false when there is no slash or when the part before it is not a number, as
  // in " / Corte", the text of a step whose Sequencia is NULL. The search then goes by name alone.
  const qint64 sequencia = barra < 0 ? 0 : texto.left(barra).trimmed().toLongLong(&temSequencia);
  PorTexto o{.filtro = QStringLiteral("AND ID_ITEM_ROTEIRO = ?"), .params = {idItemRoteiro}};
  if (temSequencia) {
    // A preference and not a filter: with steps 10 and 30 both named Corte, "30 / Corte" picks the
    // second, while "40 / Corte" still finds one of them instead of nothing.
    o.preferencia = QStringLiteral("CASE WHEN Sequencia = ? THEN 0 ELSE 1 END");
    // Placeholders are bound by position, so the sequence has to follow the routing key already in
    // params: the filter's condition comes before the ordering that uses the preference.
    o.params << sequencia;
  }
  return idPorTexto("CON_ROTEIRO_OPERACOES", "ID_ITEM_ROTEIRO_OPERACAO", "Operacao_Nome", nome, o);
}

QString RETORNA_OPERACAO_ROTEIRO(qint64 idItemRoteiroOperacao) {
  // The column argument is the expression that LOAD_COMBO_OPERACOES_ROTEIRO lists, so the answer
  // equals the box's entry and RETORNA_ID_OPERACAO_ROTEIRO can take it apart again. Its COALESCE
  // calls keep it from being NULL, so a step with neither part gives " / " and does not throw
  // NaoEncontrado.
  return textoPorId("CON_ROTEIRO_OPERACOES", "ID_ITEM_ROTEIRO_OPERACAO", QString::fromLatin1(TEXTO_ETAPA),
                    idItemRoteiroOperacao);
}

// ------------------------------------------------------------ warehouses and machines

void LOAD_COMBO_DEPOSITOS(QComboBox& cbo) { encherTabela(cbo, DEPOSITOS); }
ComboLido LER_COMBO_DEPOSITOS() { return lerCombo(sqlTabela(DEPOSITOS)); }
// With soVivos a deleted warehouse gives 0. The other look-ups by text in these registers fall
// back on a deleted row when no live one matches.
qint64 RETORNA_ID_DEPOSITO(const QString& nome) { return idPorTexto(DEPOSITOS, nome, {.soVivos = true}); }
// A deleted warehouse still answers its name here, so a stored key can be shown even though the
// look-up by name no longer finds it.
QString RETORNA_DEPOSITO(qint64 idEstoqueDeposito) { return textoPorId(DEPOSITOS, idEstoqueDeposito); }

void LOAD_COMBO_MAQUINAS(QComboBox& cbo) { encherTabela(cbo, MAQUINAS); }
// A deleted machine's key can come back from here although LOAD_COMBO_MAQUINAS does not list it.
qint64 RETORNA_ID_MAQUINA(const QString& descricao) { return idPorTexto(MAQUINAS, descricao); }

}  // namespace MDL_LOAD
