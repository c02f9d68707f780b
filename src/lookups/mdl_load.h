#pragma once
// MDL_LOAD: fills the combo boxes of reference data and translates between a
// row's display text and its ID.
//
// How every loader behaves, unless its comment says otherwise:
// - LOAD_COMBO_...: the box is emptied and refilled in the order given, one
//   entry per row, and each entry carries its row's ID as item data
//   (ID_DO_ITEM), so a pick handler takes the ID from the picked entry and
//   never depends on the text being unique. Lists show live rows only. Filling
//   fires no pick handler and leaves no entry selected. A row without a text
//   (NULL) gets no entry. When the statement cannot run the loader throws
//   ord::ErroBanco and the box keeps what it had.
// - RETORNA_ID_... (text -> ID): the text is compared without regard to letter
//   case, accents or trailing blanks; live rows are preferred, then the lowest
//   key; 0 when no row matches. Rows that belong to a company are sought in
//   the logged-in company (MDL_GLOBAIS::ID_EMPRESA_LOGADA): price lists only
//   there, NF-e templates (listed for every company) there first.
// - RETORNA_... (ID -> text or value): ID 0 means none: it answers the empty
//   text (or 0, false) without reading and without a word; a deleted row
//   still answers. A key that has no row, or a NULL in the column read,
//   throws ord::NaoEncontrado (platform/nao_encontrado.h), an ord::ErroBanco
//   of its own kind, so that a caller can take "no row" for an answer and
//   still show a statement that could not run.
// - "Passes over failures": the loader never throws; what it cannot read
//   answers the empty result (and a list leaves the box empty).
// - Loaders whose caller has to tell the user something answer it in their
//   result (std::optional) together with the message text below; the loaders
//   themselves show nothing.
// Keys are 64-bit. Every value reaches the database as a bound parameter.
#include <QString>
#include <QVariant>

#include <optional>

class QComboBox;

namespace MDL_LOAD {

// Why a key of the fiscal code tables the database comes with (goods origin,
// CST, CRT, CELI, CEST, ICMS relief reason, state, city, country, electronic
// document kind) is left out of the writers' reading again: no screen or
// module of the program deletes or changes their rows.
inline constexpr const char* MOTIVO_CODIGO_FISCAL =
    "código de uma tabela fiscal que vem com o banco; nenhuma tela nem módulo do programa exclui as suas linhas";

// Messages the callers show (exclamation icon, title TITULO_AVISO_BANCO)
// when a bank, account or agreement look-up answers nothing.
inline const QString MSG_NENHUM_CODIGO = QStringLiteral("Nenhum Código Encontrado.");
inline const QString MSG_NENHUMA_CONTA = QStringLiteral("Nenhuma Conta Corrente Encontrada.");
inline const QString TITULO_AVISO_BANCO = QStringLiteral("ATENÇÃO.");
// Shown when the logged-in company's participant has no tax regime (title "ATENÇÃO").
inline const QString MSG_CRT_NAO_CADASTRADO = QStringLiteral("CRT da Empresa Logada não Cadastrado");

// The ID kept as item data of the entry at index, 0 for none.
qint64 ID_DO_ITEM(const QComboBox& cbo, int indice);

// ------------------------------------------------------------ companies and users

// Live companies by the legal name of their participant (empty for a deleted
// participant), in the order of the participant key; item data ID_EMPRESA.
// Answers how many were listed (0: the caller warns "Não existe Empresa
// cadastrada. Verifique.").
int LOAD_COMBO_EMPRESAS(QComboBox& cbo);
// The live company of a participant; 0 when it has none.
qint64 RETORNA_ID_EMPRESA(qint64 idEntidade);
// The participant of a company, deleted companies included; 0 when none.
qint64 RETORNA_ID_ENTIDADE_EMPRESA(qint64 idEmpresa);
// Legal name of a live company's participant ("" when the participant is
// deleted); throws for an unknown key or a deleted company.
QString RETORNA_NOME_EMPRESA(qint64 idEmpresa);
// Live companies as "legal name / 00.000.000/0000-00", by legal name; item data ID_EMPRESA.
void LOAD_COMBO_EMPRESAS_CNPJ(QComboBox& cbo);
// The users enabled for the logged-in company as "user / full name", in user
// order; item data ID_USUARIO. Passes over failures: the box is left empty
// and the failure's text is answered, for the caller to tell the user; nothing
// when the list was read.
std::optional<QString> LOAD_COMBO_USUARIOS_EMPRESA(QComboBox& cbo);

// ------------------------------------------------------------ countries, states, cities
// These lists show every row: the tables come with the database and have no deletions.

void LOAD_COMBO_PAIS(QComboBox& cbo);
// Country code of a country name; throws when no country has that name.
QString RETORNA_COD_PAIS(const QString& pais);
qint64 RETORNA_ID_PAIS(const QString& pais);
QString RETORNA_PAIS(qint64 idPais);

void LOAD_COMBO_UF(QComboBox& cbo);
// State code (IBGE) of an abbreviation; throws when no state has it.
QString RETORNA_COD_ESTADO_POR_UF(const QString& uf);
// State code of a state ID.
QString RETORNA_COD_ESTADO(qint64 idEstado);
qint64 RETORNA_ID_ESTADO(const QString& uf);
QString RETORNA_UF(qint64 idEstado);
// How the state computes ICMS-ST ("Convencional", "Convenio 52/17"); throws
// when no state has the abbreviation or the state has no calculation type.
QString RETORNA_TIPO_CALC_ST(const QString& uf);

// The cities of a state, or of every state when uf is empty.
void LOAD_COMBO_CIDADES(QComboBox& cbo, const QString& uf);
// Municipality code of a city of a state; throws when there is none.
QString RETORNA_COD_CIDADE(const QString& cidade, const QString& uf);
qint64 RETORNA_ID_CIDADE(const QString& cidade, const QString& uf);
QString RETORNA_CIDADE(qint64 idCidade);

// ------------------------------------------------------------ participants

// Live participants of a role by legal name (campoNome 0) or trade name (1),
// ordered by that name. Roles: 0 all, 1 customers, 2 suppliers, 3 employees,
// 4 customers or suppliers, 5 employees that are also suppliers (salespeople).
void LOAD_COMBO_ENTIDADES(QComboBox& cbo, int campoNome, int papel);
// The same box of legal names for a register too large to list whole (the
// carrier among every supplier): it is emptied and, each time the user edits
// its text, holds the live participants of the role whose legal name begins
// with that text (letter case aside; accents aside too on PostgreSQL), the
// first kEntidadesAoDigitar in the box's order, offered as completions of the
// text; its arrow, with the text empty, opens on the first of them in that
// order, as many as its list shows. A name typed whole is among them (a text begins with itself), and a
// document loaded shows its participant's name in the box without an entry.
inline constexpr int kEntidadesAoDigitar = 50;
void COMPLETAR_COMBO_ENTIDADES(QComboBox& cbo, int papel);
// Trade names of the live suppliers (the default-carrier box).
void LOAD_COMBO_FORNECEDORES(QComboBox& cbo);
// Trade names of the live marketplace participants.
void LOAD_COMBO_ENTIDADES_MARKETPLACE(QComboBox& cbo);
// The live participant whose legal name (seletor 0) or trade name (1) equals
// the text; deleted participants are not found.
qint64 RETORNA_ID_ENTIDADE(const QString& nome, int seletor);
// A participant by trade name, deleted ones included (live ones first).
qint64 RETORNA_ID_ENTIDADE_POR_FANTASIA(const QString& fantasia);
// Legal name (0), trade name (1) or CNPJ (2) of a live participant; empty
// text for ID 0, a deleted or missing participant, a NULL value or another
// selector. Passes over failures (empty text), noting them to be told once
// the action is over.
QString RETORNA_NOME_ENTIDADE(qint64 idEntidade, int seletor);
// Trade name of a participant, deleted or not.
QString RETORNA_FANTASIA_ENTIDADE(qint64 idEntidade);
// The ICMS-taxpayer flag of a live participant; false for ID 0 or a deleted or missing one.
bool RETORNA_CONTRIBUINTE_ICMS(qint64 idEntidade);
// State of the participant's live "Principal" address; nothing when it has
// none (the caller warns "UF NÃO encontrada.", title "ATENÇÃO").
std::optional<QString> RETORNA_UF_ENTIDADE(qint64 idEntidade);
// The participant's default payment term, 0 when it has none; throws for a
// key without a participant.
qint64 RETORNA_ID_FORMA_PGTO_ENTIDADE(qint64 idEntidade);
// The participant's default carrier, 0 when it has none; throws for a key
// without a participant.
qint64 RETORNA_ID_TRANSPORTADORA_ENTIDADE(qint64 idEntidade);
// The tax regime of a participant: 0 for ID 0; nothing when the participant
// has no regime (the caller warns MSG_CRT_NAO_CADASTRADO); throws for a key
// without a participant.
std::optional<qint64> RETORNA_ID_CRT_ENTIDADE(qint64 idEntidade);

// Address types of a participant's live addresses. Passes over failures.
void LOAD_COMBO_TIPOS_ENDERECO(QComboBox& cbo, qint64 idEntidade);
QString RETORNA_TIPO_ENDERECO(qint64 idEntidadeEnd);
// The participant's live address of that type.
qint64 RETORNA_ID_ENDERECO(const QString& tipo, qint64 idEntidade);

// A participant's live contacts by name.
void LOAD_COMBO_CONTATOS_ENTIDADE(QComboBox& cbo, qint64 idEntidade);
// The participant's live contact of that name.
qint64 RETORNA_ID_CONTATO(const QString& nome, qint64 idEntidade);
QString RETORNA_CONTATO(qint64 idEntidadeContato);

// ------------------------------------------------------------ payment terms

void LOAD_COMBO_FORMA_PGTO(QComboBox& cbo);
qint64 RETORNA_ID_FORMA_PGTO(const QString& descricao);
QString RETORNA_FORMA_PGTO(qint64 idFormaPgto);

// ------------------------------------------------------------ fiscal codes

void LOAD_COMBO_CFOP(QComboBox& cbo);
qint64 RETORNA_ID_CFOP(const QString& cfop);
QString RETORNA_CFOP(qint64 idCfop);
QString RETORNA_DESCRICAO_CFOP(qint64 idCfop);

void LOAD_COMBO_ORIGEM(QComboBox& cbo);
qint64 RETORNA_ID_ORIGEM(const QString& origem);
QString RETORNA_ORIGEM(qint64 idOrigem);

// The live ICMS situations of a tax regime (ID_CRT; 2 is listed as 1), or of
// every regime when idCrt is 0 or less.
void LOAD_COMBO_CST_ICMS(QComboBox& cbo, qint64 idCrt);
qint64 RETORNA_ID_CST_ICMS(const QString& cst);
QString RETORNA_CST_ICMS(qint64 idCstIcms);
void LOAD_COMBO_CST_IPI(QComboBox& cbo);
qint64 RETORNA_ID_CST_IPI(const QString& cst);
QString RETORNA_CST_IPI(qint64 idCstIpi);
void LOAD_COMBO_CST_PIS(QComboBox& cbo);
qint64 RETORNA_ID_CST_PIS(const QString& cst);
QString RETORNA_CST_PIS(qint64 idCstPis);
void LOAD_COMBO_CST_COFINS(QComboBox& cbo);
qint64 RETORNA_ID_CST_COFINS(const QString& cst);
QString RETORNA_CST_COFINS(qint64 idCstCofins);

// The codes the NF-e file carries.
QString RETORNA_COD_ORIGEM(qint64 idOrigem);
QString RETORNA_COD_CST_ICMS(qint64 idCstIcms);
QString RETORNA_COD_CST_IPI(qint64 idCstIpi);
QString RETORNA_COD_CST_PIS(qint64 idCstPis);
QString RETORNA_COD_CST_COFINS(qint64 idCstCofins);

// ------------------------------------------------------------ tax regime and fiscal tables

void LOAD_COMBO_CRT(QComboBox& cbo);
qint64 RETORNA_ID_CRT(const QString& descricao);
QString RETORNA_CRT(qint64 idCrt);

void LOAD_COMBO_CELI(QComboBox& cbo);
qint64 RETORNA_ID_CELI(const QString& cod);
// seletor "0": the code, "1": the description; any other selector throws.
QString RETORNA_CELI(qint64 idCeli, const QString& seletor);

// Each live CEST code once; item data the lowest key of the code.
void LOAD_COMBO_CEST(QComboBox& cbo);
// The lowest key among the rows of a code (live ones first).
qint64 RETORNA_ID_CEST(const QString& cest);
// seletor "1": the description, "2": the NCM it covers, anything else the code.
QString RETORNA_CEST(qint64 idCest, const QString& seletor);

void LOAD_COMBO_MOTIVO_REFUGO(QComboBox& cbo);
qint64 RETORNA_ID_MOTIVO_REFUGO(const QString& motivo);
// seletor "1": the characteristic, anything else the reason.
QString RETORNA_MOTIVO_REFUGO(qint64 idMotivoRefugo, const QString& seletor);

void LOAD_COMBO_MOTIVO_DESON_ICMS(QComboBox& cbo);
qint64 RETORNA_ID_MOTIVO_DESON_ICMS(const QString& motivo);
QString RETORNA_MOTIVO_DESON_ICMS(qint64 idMotivoDesonIcms);

void LOAD_COMBO_NATUREZA_OPERACAO(QComboBox& cbo);

void LOAD_COMBO_TERMOS_FISCAIS(QComboBox& cbo);
qint64 RETORNA_ID_TERMO_FISCAL(const QString& nome);
// seletor "0": the term's name, anything else its text.
QString RETORNA_TERMO_FISCAL(qint64 idTermoFiscal, const QString& seletor);

// ------------------------------------------------------------ units, cost centres, classification, NCM

void LOAD_COMBO_UNIDADES(QComboBox& cbo);
// Passes over failures (0), noting them to be told once the action is over.
qint64 RETORNA_ID_UNIDADE(const QString& unidade);
QString RETORNA_UNIDADE(qint64 idUnidade);

void LOAD_COMBO_CCUSTO(QComboBox& cbo);
qint64 RETORNA_ID_CCUSTO(const QString& descricao);
QString RETORNA_CCUSTO(qint64 idCCusto);

void LOAD_COMBO_FINALIDADE_PRODUTO(QComboBox& cbo);
qint64 RETORNA_ID_FINALIDADE_PRODUTO(const QString& finalidade);
QString RETORNA_FINALIDADE_PRODUTO(qint64 idFinalidadeProd);

void LOAD_COMBO_GRUPO_COMPRAS(QComboBox& cbo);
qint64 RETORNA_ID_GRUPO_COMPRAS(const QString& grupo);
QString RETORNA_GRUPO_COMPRAS(qint64 idGrupoCompras);

void LOAD_COMBO_SEGMENTO_MERCADO(QComboBox& cbo);
qint64 RETORNA_ID_SEGMENTO_MERCADO(const QString& segmento);
QString RETORNA_SEGMENTO_MERCADO(qint64 idSegMercado);

// The live NCM codes, or (alias true) the aliases of the live NCMs that have
// one (an empty alias is an empty entry), in code order either way.
void LOAD_COMBO_NCM(QComboBox& cbo, bool alias);
// seletor 0: the text is a code, 1: an alias; any other selector throws.
qint64 RETORNA_ID_NCM(const QString& texto, int seletor);
// seletor 0: the code; 1: the alias (empty when it has none); any other: "".
QString RETORNA_NCM(qint64 idNcm, int seletor);
// True only when the NCM has a live exception row for the state and its ST is
// set; false for an empty or unknown state and for ID 0.
bool RETORNA_ST_NCM_ESTADO(qint64 idNcm, const QString& uf);
// The NCM's IPI rate; 0 for ID 0.
double RETORNA_ALIQUOTA_IPI_NCM(qint64 idNcm);

// ------------------------------------------------------------ items, currencies, routings, operations

// Item fields (campo): 0 internal code, 1 external code, 2 internal
// description, 3 external description. Finality filter: 1 items for sale
// (finality 1 or 3), 2 items bought (2 or 3), any other value every item.
// Another field throws.
void LOAD_COMBO_ITENS(QComboBox& cbo, int campo, int filtroFinalidade);
// The same box, of any of the four fields, for a register too large to list
// whole (the products of a document's item frame, a list's product filter):
// emptied and, each time the user edits its text, holding the live
// items of the filter whose field begins with that text (letter case aside;
// accents aside too on PostgreSQL), the first kItensAoDigitar in the box's
// order, offered as completions; its arrow, with the text empty, opens on the
// first live items of the filter in that order, as many as its list shows. A
// field typed whole is among them, and a
// line loaded shows its product in the box without an entry. The external
// fields are found through an index of prefixes, the internal ones by reading
// the live items. Another field throws.
inline constexpr int kItensAoDigitar = 50;
void COMPLETAR_COMBO_ITENS(QComboBox& cbo, int campo, int filtroFinalidade);
// Deleted items included (live ones first). Another field throws.
qint64 RETORNA_ID_ITEM(const QString& texto, int campo);
// The field of an item, deleted or not. Passes over failures ("" for ID 0,
// a missing item, a NULL field or another field number).
QString RETORNA_CAMPO_ITEM(qint64 idItem, int campo);
// The unit of a live item: its ID_Unidade, or a null value when the item is
// missing or deleted (or has no unit).
QVariant RETORNA_ID_UNIDADE_ITEM(qint64 idItem);

void LOAD_COMBO_MOEDAS(QComboBox& cbo);
qint64 RETORNA_ID_MOEDA(const QString& simbolo);
QString RETORNA_MOEDA(qint64 idMoeda);

// The live routings of an item.
void LOAD_COMBO_ROTEIROS_ITEM(QComboBox& cbo, qint64 idItem);
// A routing of that item by name (routings of other items are not found).
qint64 RETORNA_ID_ROTEIRO_ITEM(const QString& nome, qint64 idItem);
QString RETORNA_ROTEIRO_ITEM(qint64 idItemRoteiro);

void LOAD_COMBO_OPERACOES(QComboBox& cbo);
qint64 RETORNA_ID_OPERACAO(const QString& nome);
QString RETORNA_OPERACAO(qint64 idOperacoes);

// The live steps of a routing as "sequence / operation", in sequence order;
// item data ID_ITEM_ROTEIRO_OPERACAO.
void LOAD_COMBO_OPERACOES_ROTEIRO(QComboBox& cbo, qint64 idItemRoteiro);
// A step of the routing from a step text: the operation after the first "/"
// (the whole text when there is none), and the step of that sequence first
// when the text has one.
qint64 RETORNA_ID_OPERACAO_ROTEIRO(qint64 idItemRoteiro, const QString& texto);
QString RETORNA_OPERACAO_ROTEIRO(qint64 idItemRoteiroOperacao);

// ------------------------------------------------------------ sales orders

// The logged-in company's live orders of a customer that still have something
// to deliver, by order number; the entry text is the number.
void LOAD_COMBO_PEDIDOS_VENDA_SALDO(QComboBox& cbo, qint64 idEntidade);
// The live items of an order with an open quantity (ordered above delivered
// plus written off, to 4 decimals; a NULL quantity counts as 0), by item
// number; the entry text is NUM_ITEM, item data ID_PEDIDO_VENDA_ITEM.
void LOAD_COMBO_ITENS_PEDIDO_VENDA(QComboBox& cbo, qint64 idPedidoVenda);
// The product of a live order item (0 for line 0); throws when there is none.
qint64 RETORNA_ID_ITEM_PEDIDO_VENDA(qint64 idPedidoVendaItem);
// The live item of an order with that number; throws when there is none.
qint64 RETORNA_ID_PEDIDO_VENDA_ITEM(qint64 idPedidoVenda, qint64 numItem);
// The logged-in company's live orders, newest first.
void LOAD_COMBO_PEDIDOS_VENDA(QComboBox& cbo);

// ------------------------------------------------------------ banks, accounts, agreements

// Live banks by code (porCodigo) or by name. Passes over failures.
void LOAD_COMBO_BANCOS(QComboBox& cbo, bool porCodigo);
void LOAD_COMBO_BANCOS_COD(QComboBox& cbo);
qint64 RETORNA_ID_BANCO(const QString& banco);
qint64 RETORNA_ID_BANCO_COD(const QString& cod);
// Code (porCodigo) or name of a bank. Passes over failures.
QString RETORNA_BANCO(qint64 idBanco, bool porCodigo);
// "" for ID 0; nothing when the bank or its code is not there (the caller
// warns MSG_NENHUM_CODIGO); a failure to read throws.
std::optional<QString> RETORNA_COD_BANCO(qint64 idBanco);

// A bank's live accounts by nickname (porApelido) or as "number-digit";
// an account without number or digit is not listed by number.
void LOAD_COMBO_CONTAS_BANCO(QComboBox& cbo, qint64 idBanco, bool porApelido);
// seletor 0: the number, 1: "agency-digit number-digit" (a NULL part adds
// nothing), 2: the nickname, any other: "". "" for ID 0; nothing when the
// account or the value is not there (the caller warns MSG_NENHUM_CODIGO); a
// failure to read throws.
std::optional<QString> RETORNA_CONTA_BANCO(qint64 idBancoConta, int seletor);
// A live account of the bank by its number, bare or as the box shows it
// ("number-digit"). 0 for an empty text; nothing when none matches (the caller
// warns MSG_NENHUMA_CONTA); a failure to read throws.
std::optional<qint64> RETORNA_ID_CONTA_BANCO(qint64 idBanco, const QString& conta);
std::optional<qint64> RETORNA_ID_CONTA_BANCO_APELIDO(qint64 idBanco, const QString& apelido);

// An account's live collection agreements by number.
void LOAD_COMBO_CONVENIOS_CONTA(QComboBox& cbo, qint64 idBancoConta);
// 0 for an empty text; nothing when none matches (the caller warns
// MSG_NENHUMA_CONTA); a failure to read throws.
std::optional<qint64> RETORNA_ID_CONVENIO(qint64 idBancoConta, const QString& numero);
// "" for ID 0; nothing when it is not there (the caller warns
// MSG_NENHUM_CODIGO); a failure to read throws.
std::optional<QString> RETORNA_CONVENIO(qint64 idBancoContaConvenio);

// ------------------------------------------------------------ warehouses, documents, other registers

// Live warehouses of every company.
void LOAD_COMBO_DEPOSITOS(QComboBox& cbo);
// A live warehouse by name.
qint64 RETORNA_ID_DEPOSITO(const QString& nome);
QString RETORNA_DEPOSITO(qint64 idEstoqueDeposito);

// The logged-in company's PIS and COFINS rates; 0 when never set or with no
// company logged in; throws when no company row has that key.
double RETORNA_ALIQ_PIS_EMPRESA();
double RETORNA_ALIQ_COFINS_EMPRESA();

// The logged-in company's live quotes, by number (7 before 120).
void LOAD_COMBO_ORCAMENTOS(QComboBox& cbo);

// The logged-in company's live price lists: seletor 0 by number, 1 by name;
// any other selector leaves the box empty. Passes over failures.
void LOAD_COMBO_LISTAS_PRECO(QComboBox& cbo, int seletor);
// A price list of the logged-in company by name.
qint64 RETORNA_ID_LISTA_PRECO(const QString& nome);

// The logged-in company's purchase orders that have live items, newest first.
void LOAD_COMBO_PEDIDOS_COMPRA_RECEBIDOS(QComboBox& cbo);

// Live machines of every company; a machine by description (deleted ones included).
void LOAD_COMBO_MAQUINAS(QComboBox& cbo);
qint64 RETORNA_ID_MAQUINA(const QString& descricao);

// Live NF-e templates of every company. The look-up by name prefers the
// logged-in company's template, then live ones.
void LOAD_COMBO_MODELOS_NFE(QComboBox& cbo);
qint64 RETORNA_ID_MODELO_NFE(const QString& nome);
QString RETORNA_MODELO_NFE(qint64 idModeloNfe);
// Name of the installation's default template; "" when there is no live one.
QString RETORNA_MODELO_NFE_PADRAO();

// ------------------------------------------------------------ accounts, electronic documents, tracking IDs

// seletor 0: the account code, 1: the description, 2: "description / code",
// any other: "" (a missing account still throws).
QString RETORNA_PLANO_CONTA(qint64 idPlanoDeConta, int seletor);
// True when a title, deleted or not, uses the account as its credit or debit account.
bool VERIFICA_CONTA_EM_USO(qint64 idPlanoDeConta);

// Live electronic document types as "code - description", in key order.
void LOAD_COMBO_DOCUMENTOS_ELETRONICOS(QComboBox& cbo);
// seletor 0 or less and 3: "code - description", 1: the code, 2: the
// description, above 3: "" (a missing row still throws).
QString RETORNA_DOCUMENTO_ELETRONICO(qint64 idDocumentoEletronico, int seletor);

// Live tracking IDs, newest first. Passes over failures.
void LOAD_COMBO_RASTREIOS(QComboBox& cbo);
// Passes over failures.
QString RETORNA_RASTREIO(qint64 idRastreio);

}  // namespace MDL_LOAD
