// Participants (customers, suppliers, carriers, employees, the companies
// themselves), their addresses and contacts, and payment terms.
#include "lookups/mdl_load.h"
#include "lookups/mdl_load_comum.h"
#include "lookups/mdl_load_lido.h"
#include "platform/banco.h"
#include "platform/falha_anotada.h"

#include <algorithm>
#include <optional>
#include <tuple>

namespace MDL_LOAD {

using namespace interno;

namespace {

// Fetched at each call, so nothing in this file keeps a connection of its own.
ord::Banco& banco() { return ord::CONEXAO_BANCO(); }

// The list, its deferred reading and the two lookups at the end of the file take their table and
// columns from this one entry.
const Tabela FORMA_PGTO{"FORMA_PGTO", "ID_FORMA_PGTO", "Descricao"};

// Column of a name field: 0 legal name, 1 trade name.
QString colunaNome(int campo) {
  // Any value other than 1 falls back to the legal name. The result is pasted into SQL text, where
  // a placeholder cannot stand for a column, so it has to come from these two fixed names.
  return campo == 1 ? QStringLiteral("Fantasia") : QStringLiteral("RazaoSocial");
}

// The ENTIDADE row of a key with the given columns; throws when there is none.
ord::Linha entidade(qint64 idEntidade, const QString& colunas) {
  // The caller reads the row back by column name, so it must list here each column it is going to
  // read.
  return linhaPorId(QStringLiteral("ENTIDADE"), QStringLiteral("ID_ENTIDADE"), idEntidade, colunas);
}

// The condition of a role of LOAD_COMBO_ENTIDADES.
QString condicaoPapel(int papel) {
  // Each condition starts with " AND" because it is appended to a WHERE that already tests the
  // deletion mark.
  switch (papel) {
    case 1: return QStringLiteral(" AND Tipo_Cliente = 1");
    case 2: return QStringLiteral(" AND Tipo_Fornecedor = 1");
    case 3: return QStringLiteral(" AND Tipo_Funcionario = 1");
    // The parentheses matter: AND binds tighter than OR, so without them the second half would
    // stand alone and let deleted suppliers into the list.
    case 4: return QStringLiteral(" AND (Tipo_Cliente = 1 OR Tipo_Fornecedor = 1)");
    // Both marks must be set here, in contrast to role 4, where one is enough.
    case 5: return QStringLiteral(" AND Tipo_Funcionario = 1 AND Tipo_Fornecedor = 1");
    // Role 0 and unknown numbers add no condition and so list participants of every role.
    default: return {};
  }
}

}  // namespace

// Field and role combine freely. With field 1 and role 2 the statement selects Fantasia, adds "
// AND Tipo_Fornecedor = 1" and sorts by Fantasia, then by key. The sort uses the column shown, so
// the list is in order of what the user reads.
void LOAD_COMBO_ENTIDADES(QComboBox& cbo, int campoNome, int papel) {
  const QString nome = colunaNome(campoNome);
  encher(cbo, QStringLiteral("SELECT ID_ENTIDADE, %1 FROM ENTIDADE WHERE EXCLUIDO = 0").arg(nome) + condicaoPapel(papel) +
                  ordemTexto(nome, QStringLiteral("ID_ENTIDADE")));
}

// Role numbers mean the same as in LOAD_COMBO_ENTIDADES, since both use condicaoPapel. There is no
// choice of field: the text typed is matched against the legal name.
void COMPLETAR_COMBO_ENTIDADES(QComboBox& cbo, int papel) {
  // By the index of legal names of migration 0041.
  completarPorPrefixo(cbo, {"ENTIDADE", "ID_ENTIDADE", "RazaoSocial"}, condicaoPapel(papel), kEntidadesAoDigitar);
}

// Selects the same rows, text and order as LOAD_COMBO_ENTIDADES with field 1 and role 2; a change
// to what counts as a supplier has to be made in both.
void LOAD_COMBO_FORNECEDORES(QComboBox& cbo) {
  encher(cbo, QStringLiteral("SELECT ID_ENTIDADE, Fantasia FROM ENTIDADE WHERE Tipo_Fornecedor = 1 AND EXCLUIDO = 0") +
                  ordemTexto(QStringLiteral("Fantasia"), QStringLiteral("ID_ENTIDADE")));
}

// Reads a view because the Marketplace mark is tested there, while key and name are used like
// those of ENTIDADE.
void LOAD_COMBO_ENTIDADES_MARKETPLACE(QComboBox& cbo) {
  encher(cbo,
         QStringLiteral("SELECT ID_ENTIDADE, Fantasia FROM CON_ENTIDADE_MARKETPLACE WHERE Marketplace = 1 AND EXCLUIDO = 0") +
             ordemTexto(QStringLiteral("Fantasia"), QStringLiteral("ID_ENTIDADE")));
}

// The selector must be the field the box was loaded with, or a trade name would be searched among
// legal names. Deleted participants are left out, as they are from the lists.
qint64 RETORNA_ID_ENTIDADE(const QString& nome, int seletor) {
  return idPorTexto(QStringLiteral("ENTIDADE"), QStringLiteral("ID_ENTIDADE"), colunaNome(seletor), nome,
                    {.soVivos = true});
}

// Passes no options, so unlike RETORNA_ID_ENTIDADE it does not ask for live rows only.
qint64 RETORNA_ID_ENTIDADE_POR_FANTASIA(const QString& fantasia) {
  return idPorTexto(QStringLiteral("ENTIDADE"), QStringLiteral("ID_ENTIDADE"), QStringLiteral("Fantasia"), fantasia);
}

// Selector 0 gives the legal name, 1 the trade name and 2 the CNPJ as stored, without formatting.
// An empty result can mean key 0, an unknown selector, a deleted or missing participant, or a
// failed read, so callers must not take it as proof that the row is absent.
QString RETORNA_NOME_ENTIDADE(qint64 idEntidade, int seletor) {
  if (idEntidade == 0) return {};
  QString coluna;
  switch (seletor) {
    case 0: coluna = QStringLiteral("RazaoSocial"); break;
    case 1: coluna = QStringLiteral("Fantasia"); break;
    case 2: coluna = QStringLiteral("CNPJ"); break;
    // Leaving here keeps an empty column name out of the statement.
    default: return {};
  }
  try {
    return banco()
        .escalar(QStringLiteral("SELECT %1 FROM ENTIDADE WHERE ID_ENTIDADE = ? AND EXCLUIDO = 0").arg(coluna),
                 {idEntidade})
        .toString();
  } catch (const ord::ErroBanco& e) {
    // The error goes no further than this function: it is noted, and the caller goes on with an
    // empty name.
    ord::anotarFalha(e);
    return {};
  }
}

// Goes through textoPorId and catches nothing itself, so it is no plain substitute for
// RETORNA_NOME_ENTIDADE with selector 1, which turns a database error into an empty text.
QString RETORNA_FANTASIA_ENTIDADE(qint64 idEntidade) {
  return textoPorId(QStringLiteral("ENTIDADE"), QStringLiteral("ID_ENTIDADE"), QStringLiteral("Fantasia"), idEntidade);
}

// A missing or deleted participant counts as not being a contributor; unlike the lookups built on
// entidade(), this one does not throw for it.
bool RETORNA_CONTRIBUINTE_ICMS(qint64 idEntidade) {
  if (idEntidade == 0) return false;
  const auto l = banco().primeira(
      QStringLiteral("SELECT Contribuinte_ICMS FROM ENTIDADE WHERE ID_ENTIDADE = ? AND EXCLUIDO = 0"), {idEntidade});
  return l && l->logico(QStringLiteral("Contribuinte_ICMS"));
}

// Looks only at live addresses of the type "Principal" and takes the lowest key if there are
// several. No such address gives an empty optional, which the caller can tell apart from a state's
// code.
std::optional<QString> RETORNA_UF_ENTIDADE(qint64 idEntidade) {
  const auto l = banco().primeira(
      QStringLiteral("SELECT ID_ESTADO FROM ENTIDADE_ENDERECO WHERE ID_ENTIDADE = ? AND TIPO_END = ? "
                     "AND EXCLUIDO = 0 ORDER BY ID_ENTIDADE_END"),
      {idEntidade, QStringLiteral("Principal")});
  if (!l) return std::nullopt;
  // An address without a state is an error, unlike having no address at all. The key passed is the
  // participant's, since that is the one the caller knows.
  if (l->nulo(QStringLiteral("ID_ESTADO"))) semValor(QStringLiteral("ENTIDADE_ENDERECO"), QStringLiteral("ID_ESTADO"), idEntidade);
  return RETORNA_UF(l->inteiro(QStringLiteral("ID_ESTADO")));
}

// The participant must exist, or entidade() throws, but its payment term may be unset.
qint64 RETORNA_ID_FORMA_PGTO_ENTIDADE(qint64 idEntidade) {
  if (idEntidade == 0) return 0;
  const qint64 v = entidade(idEntidade, QStringLiteral("ID_FORMA_PGTO")).inteiro(QStringLiteral("ID_FORMA_PGTO"));
  // NULL, 0 and negative values are folded into 0, so callers have a single value to test for no
  // payment term.
  return v > 0 ? v : 0;
}

// Follows the same rules as the payment term: 0 for no participant or no carrier set, an error for
// a key without a row. The carrier's own row is not checked here.
qint64 RETORNA_ID_TRANSPORTADORA_ENTIDADE(qint64 idEntidade) {
  if (idEntidade == 0) return 0;
  const qint64 v =
      entidade(idEntidade, QStringLiteral("ID_ENTIDADE_TRANSP")).inteiro(QStringLiteral("ID_ENTIDADE_TRANSP"));
  return v > 0 ? v : 0;
}

// There are three kinds of answer: 0 when no participant is given, an empty optional when the
// participant has no regime, and otherwise the regime's key. Testing the result as a whole is not
// enough, because the optional holding 0 counts as having a value.
std::optional<qint64> RETORNA_ID_CRT_ENTIDADE(qint64 idEntidade) {
  if (idEntidade == 0) return 0;
  // A regime never set (0 or NULL) is what the caller warns about.
  const qint64 crt = entidade(idEntidade, QStringLiteral("ID_CRT")).inteiro(QStringLiteral("ID_CRT"));
  if (crt == 0) return std::nullopt;
  return crt;
}

// ------------------------------------------------------------ addresses

namespace {

// Built at first use and then kept, so ordemTexto does not run during program start. Both
// overloads of LOAD_COMBO_TIPOS_ENDERECO use it.
const QString& sqlTiposEndereco() {
  static const QString sql =
      QStringLiteral("SELECT ID_ENTIDADE_END, TIPO_END FROM ENTIDADE_ENDERECO WHERE ID_ENTIDADE = ? AND EXCLUIDO = 0") +
      ordemTexto(QStringLiteral("TIPO_END"), QStringLiteral("ID_ENTIDADE_END"));
  return sql;
}

}  // namespace

// This overload reads the database itself; the one that takes rows is for a caller that already
// has the addresses.
void LOAD_COMBO_TIPOS_ENDERECO(QComboBox& cbo, qint64 idEntidade) {
  encher(cbo, sqlTiposEndereco(), {idEntidade}, Falha::Ignora);
}

// Gives the ORDER BY for a query that reads addresses under an alias: "E" sorts by E.TIPO_END and
// then E.ID_ENTIDADE_END. For SQLite it is empty, and the caller must then pass the rows to
// ORDENAR_ENDERECOS or they stay unsorted.
QString ORDEM_ENDERECOS(ord::Motor motor, const QString& alias) {
  if (motor == ord::Motor::SQLite) return {};
  return ordemTexto(alias + QStringLiteral(".TIPO_END"), alias + QStringLiteral(".ID_ENTIDADE_END"));
}

// The rows are read by position, so the query must select the address key first and the address
// type second.
void ORDENAR_ENDERECOS(std::vector<ord::Linha>& enderecos) {
  // SQLite spends more setting up its sorter than reading a customer's few
  // addresses (the invoice reads them at every invoice shown), so there they
  // are put in the same order here: SQLite compares the UTF-8 bytes of
  // ORD_NORM's text, then of the text, then the keys.
  if (enderecos.size() < 2) return;
  // Sorting works on these small keys and not on the rows. The index i leads back to the row, and
  // the optionals tell a NULL type from an empty one.
  struct Chave {
    std::optional<QByteArray> normal, texto;
    qint64 id;
    std::size_t i;
  };
  std::vector<Chave> chaves;
  chaves.reserve(enderecos.size());
  for (std::size_t i = 0; i < enderecos.size(); ++i) {
    const ord::Linha& e = enderecos[i];
    // A row with a NULL type keeps both texts empty here, so it is ordered by its key alone among
    // the others like it.
    Chave k{std::nullopt, std::nullopt, e.inteiro(0), i};
    if (!e.nulo(1)) {
      const QString tipo = e.texto(1);
      k.normal = ord::normalizarTexto(tipo).toUtf8();
      k.texto = tipo.toUtf8();
    }
    chaves.push_back(std::move(k));
  }
  // std::nullopt sorts first, as NULLS FIRST.
  std::sort(chaves.begin(), chaves.end(), [](const Chave& a, const Chave& b) {
    // The tie compares field by field and reaches the key only when both texts are equal. A NULL
    // type with key 9 and two "Principal" rows with keys 4 and 2 come out as 9, 2, 4. Since keys
    // differ, the result does not depend on std::sort being stable.
    return std::tie(a.normal, a.texto, a.id) < std::tie(b.normal, b.texto, b.id);
  });
  std::vector<ord::Linha> ordem;
  ordem.reserve(enderecos.size());
  // Each index occurs once in the keys, so each row is moved out exactly once. The source vector
  // holds emptied rows until it is replaced below.
  for (const Chave& k : chaves) ordem.push_back(std::move(enderecos[k.i]));
  enderecos = std::move(ordem);
}

// Reads a participant's live addresses in one order on both engines: through SQL, or sorted in
// memory on SQLite. The LEFT JOINs keep an address whose city or state is not set, and the
// PRINCIPAL column marks the main address without regard to letter case.
std::vector<ord::Linha> ENDERECOS_ENTIDADE(qint64 idEntidade) {
  static const QString sql =
      QStringLiteral("SELECT E.ID_ENTIDADE_END, E.TIPO_END, E.Rua, E.Numero, E.CEP, C.Cidade, S.UF, "
                     "CASE WHEN UPPER(E.TIPO_END) = 'PRINCIPAL' THEN 1 ELSE 0 END AS PRINCIPAL "
                     "FROM ENTIDADE_ENDERECO E LEFT JOIN CIDADES C ON C.ID_CIDADE = E.ID_CIDADE "
                     "LEFT JOIN ESTADOS S ON S.ID_ESTADO = E.ID_ESTADO WHERE E.ID_ENTIDADE = ? AND E.EXCLUIDO = 0");
  const ord::Motor motor = banco().motor();
  // The engine is named outright because this static is built only once, even when the first call
  // runs on SQLite. With the current engine passed instead, that first call would fix an unsorted
  // text for good.
  static const QString ordenado = sql + ORDEM_ENDERECOS(ord::Motor::PostgreSQL, QStringLiteral("E"));
  std::vector<ord::Linha> enderecos;
  // The statement and the sort after the loop depend on the same engine test and must change
  // together.
  ord::Cursor c = banco().cursorPreparado(motor == ord::Motor::SQLite ? sql : ordenado, {idEntidade});
  while (c.proxima()) enderecos.push_back(c.linha());
  if (motor == ord::Motor::SQLite) ORDENAR_ENDERECOS(enderecos);
  return enderecos;
}

// Fills the box from rows already read, such as those of ENDERECOS_ENTIDADE, and keeps their
// order, so they must arrive sorted. The columns are found by name here, not by position.
void LOAD_COMBO_TIPOS_ENDERECO(QComboBox& cbo, qint64 idEntidade, const std::vector<ord::Linha>& enderecos) {
  Pares pares;
  for (const ord::Linha& e : enderecos) {
    // An address without a type has no text to show and gets no entry.
    if (!e.nulo(QStringLiteral("TIPO_END"))) {
      pares.emplace_back(e.inteiro(QStringLiteral("ID_ENTIDADE_END")), e.texto(QStringLiteral("TIPO_END")));
    }
  }
  // The pairs travel with the statement and parameters that would read the same list, so the two
  // must describe the same participant.
  encherCom(cbo, sqlTiposEndereco(), {idEntidade}, std::move(pares), Entrada::Mantida);
}

// Needs no participant, because an address key belongs to a single row.
QString RETORNA_TIPO_ENDERECO(qint64 idEntidadeEnd) {
  return textoPorId(QStringLiteral("ENTIDADE_ENDERECO"), QStringLiteral("ID_ENTIDADE_END"), QStringLiteral("TIPO_END"),
                    idEntidadeEnd);
}

// A type such as "Principal" can occur once for each participant, so the search is meaningless
// without the filter on ID_ENTIDADE.
qint64 RETORNA_ID_ENDERECO(const QString& tipo, qint64 idEntidade) {
  return idPorTexto(QStringLiteral("ENTIDADE_ENDERECO"), QStringLiteral("ID_ENTIDADE_END"), QStringLiteral("TIPO_END"),
                    tipo, {.soVivos = true, .filtro = QStringLiteral("AND ID_ENTIDADE = ?"), .params = {idEntidade}});
}

// ------------------------------------------------------------ contacts

void LOAD_COMBO_CONTATOS_ENTIDADE(QComboBox& cbo, qint64 idEntidade) {
  // Only the contacts of one participant are listed, so the box has to be loaded again when the
  // participant changes.
  encher(cbo,
         QStringLiteral("SELECT ID_ENTIDADE_CONTATO, Nome FROM ENTIDADE_CONTATO WHERE ID_ENTIDADE = ? AND EXCLUIDO = 0") +
             ordemTexto(QStringLiteral("Nome"), QStringLiteral("ID_ENTIDADE_CONTATO")),
         {idEntidade});
}

// Two participants may each have a contact "Maria"; the filter keeps the answer with the one whose
// list is shown.
qint64 RETORNA_ID_CONTATO(const QString& nome, qint64 idEntidade) {
  return idPorTexto(QStringLiteral("ENTIDADE_CONTATO"), QStringLiteral("ID_ENTIDADE_CONTATO"), QStringLiteral("Nome"),
                    nome, {.soVivos = true, .filtro = QStringLiteral("AND ID_ENTIDADE = ?"), .params = {idEntidade}});
}

// The stored contact key is enough here, whichever participant it belongs to.
QString RETORNA_CONTATO(qint64 idEntidadeContato) {
  return textoPorId(QStringLiteral("ENTIDADE_CONTATO"), QStringLiteral("ID_ENTIDADE_CONTATO"), QStringLiteral("Nome"),
                    idEntidadeContato);
}

// ------------------------------------------------------------ payment terms

void LOAD_COMBO_FORMA_PGTO(QComboBox& cbo) { encherTabela(cbo, FORMA_PGTO); }
// Takes its statement from sqlTabela and returns the rows without touching a box.
ComboLido LER_COMBO_FORMA_PGTO() { return lerCombo(sqlTabela(FORMA_PGTO)); }

// Searches the Descricao column, the text named in FORMA_PGTO, so it expects the description and
// not a code.
qint64 RETORNA_ID_FORMA_PGTO(const QString& descricao) { return idPorTexto(FORMA_PGTO, descricao); }

// The counterpart of RETORNA_ID_FORMA_PGTO, for showing a stored key as its description.
QString RETORNA_FORMA_PGTO(qint64 idFormaPgto) { return textoPorId(FORMA_PGTO, idFormaPgto); }

}  // namespace MDL_LOAD
