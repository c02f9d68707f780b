// Fiscal codes an invoice item carries (CFOP, origin, the four CSTs), the
// tax regime and the smaller fiscal tables, and the NCM codes.
#include "lookups/mdl_load.h"

#include <stdexcept>

#include "lookups/mdl_load_comum.h"
#include "lookups/mdl_load_lido.h"
#include "platform/banco.h"
#include "platform/dominio_numero.h"
#include "platform/referencia.h"

namespace MDL_LOAD {

using namespace interno;

namespace {

// The lookups below that write their own SQL use this; the rest reach the database through the
// shared helpers.
ord::Banco& banco() { return ord::CONEXAO_BANCO(); }

// Each entry gives table, key column and text column. The text column is what a box shows and what
// the lookup by text searches, so changing it here changes both at once.
const Tabela CFOP{"CFOP", "ID_CFOP", "CFOP"};
const Tabela ORIGEM{"ORIGEM", "ID_ORIGEM", "ORIGEM"};
const Tabela CST_ICMS{"CST_ICMS", "ID_CST_ICMS", "CST_ICMS"};
const Tabela CST_IPI{"CST_IPI", "ID_CST_IPI", "CST_IPI"};
const Tabela CST_PIS{"CST_PIS", "ID_CST_PIS", "CST_PIS"};
const Tabela CST_COFINS{"CST_COFINS", "ID_CST_COFINS", "CST_COFINS"};
// The regime is shown and searched by its description, unlike the tables above, whose text column
// bears the table's own name.
const Tabela CRT{"CRT", "ID_CRT", "Descricao"};
// The box shows COD; the description is reached through RETORNA_CELI.
const Tabela CELI{"CELI", "ID_CELI", "COD"};
const Tabela CEST{"CEST", "ID_CEST", "CEST"};
const Tabela MOTIVO_REFUGO{"MOTIVO_REFUGO", "ID_MOTIVO_REFUGO", "Motivo_Refugo"};
const Tabela MOTIVO_DESON_ICMS{"MOTIVO_DESON_ICMS", "ID_MOTIVO_DESON_ICMS", "Motivo_Deson_ICMS"};
const Tabela NATUREZA_OPERACAO{"NATUREZA_OPERACAO", "ID_NATUREZA", "NATUREZA_OPERACAO"};
// Boxes show the term's short NOME, while its full text stays in DESCRICAO and is read by
// RETORNA_TERMO_FISCAL.
const Tabela TERMOS_FISCAIS{"TERMOS_FISCAIS", "ID_TERMO_FISCAL", "NOME"};
const Tabela NCM{"NCM", "ID_NCM", "NCM"};

// ---------------------------------------------------------------- declarations

// The fiscal registers' numbers, as their register screens write them (each
// box takes its rule from here): rates in percent, 0/1 marks.
const ord::DominiosDaTabela kDominiosCfop(
    QStringLiteral("CFOP"),
    {ord::dominioAliquota(QStringLiteral("Aliq_ICMS"), QStringLiteral("Aliquota (ICMS)")),
     ord::dominioAliquota(QStringLiteral("Aliq_Reducao_BC_ICMS"), QStringLiteral("Redução %")),
     ord::dominioAliquota(QStringLiteral("Aliq_IPI"), QStringLiteral("Aliquota (IPI)")),
     ord::dominioAliquota(QStringLiteral("Aliq_PIS"), QStringLiteral("Aliquota (PIS)")),
     ord::dominioAliquota(QStringLiteral("Aliq_COFINS"), QStringLiteral("Aliquota (COFINS)"))},
    ord::marcas({"Gera_Receita", "ST", "Impor_ICMS", "Impor_IPI", "Impor_PIS", "Impor_COFINS", "EXCLUIDO"}));
// A CFOP's counterpart is a CFOP the screen deletes; its codes are the fiscal tables'.
const ord::ReferenciasDaTabela kReferenciasCfop(
    QStringLiteral("CFOP"), {{QStringLiteral("ID_CFOP_CONTRAPARTIDA"), QStringLiteral("CFOP")}},
    ord::colunasLivres({"ID_ORIGEM", "ID_CST_ICMS", "ID_CST_IPI", "ID_CST_PIS", "ID_CST_COFINS", "ID_CELI"},
                       QString::fromUtf8(MOTIVO_CODIGO_FISCAL)));

// Each rate ties a column to the label used for it. OMC_GATT and SGPC follow the same rate rule as
// the taxes although their names do not say so.
const ord::DominiosDaTabela kDominiosNcm(
    QStringLiteral("NCM"),
    {ord::dominioAliquota(QStringLiteral("ALIQUOTA_TEC"), QStringLiteral("TEC ( Imposto de Importação)")),
     ord::dominioAliquota(QStringLiteral("ALIQUOTA_IPI"), QStringLiteral("IPI (%)")),
     ord::dominioAliquota(QStringLiteral("ALIQUOTA_PIS"), QStringLiteral("PIS (%)")),
     ord::dominioAliquota(QStringLiteral("ALIQUOTA_COFINS"), QStringLiteral("COFINS (%)")),
     ord::dominioAliquota(QStringLiteral("ALIQUOTA_ICMS"), QStringLiteral("ICMS")),
     ord::dominioAliquota(QStringLiteral("OMC_GATT"), QStringLiteral("OMC/GATT (%)")),
     ord::dominioAliquota(QStringLiteral("SGPC"), QStringLiteral("SGPC"))},
    ord::marcas({"EXCLUIDO"}));

// The tables that come with the database: only their deletion marks.
const ord::DominiosDaTabela kDominiosCstIcms(QStringLiteral("CST_ICMS"), {}, ord::marcas({"EXCLUIDO"}));
// No reference is declared, hence the empty list; ID_CRT is instead named as a free column
// together with the reason for it.
const ord::ReferenciasDaTabela kReferenciasCstIcms(QStringLiteral("CST_ICMS"), {},
                                                   {{QStringLiteral("ID_CRT"), QString::fromUtf8(MOTIVO_CODIGO_FISCAL)}});
// The empty list says that the table has no numeric column to declare, and the deletion mark is
// the only 0/1 column. The same holds for the tables that follow.
const ord::DominiosDaTabela kDominiosCstIpi(QStringLiteral("CST_IPI"), {}, ord::marcas({"EXCLUIDO"}));
const ord::DominiosDaTabela kDominiosCstPis(QStringLiteral("CST_PIS"), {}, ord::marcas({"EXCLUIDO"}));
const ord::DominiosDaTabela kDominiosCstCofins(QStringLiteral("CST_COFINS"), {}, ord::marcas({"EXCLUIDO"}));
const ord::DominiosDaTabela kDominiosOrigem(QStringLiteral("ORIGEM"), {}, ord::marcas({"EXCLUIDO"}));
const ord::DominiosDaTabela kDominiosCrt(QStringLiteral("CRT"), {}, ord::marcas({"EXCLUIDO"}));
const ord::DominiosDaTabela kDominiosCeli(QStringLiteral("CELI"), {}, ord::marcas({"EXCLUIDO"}));
const ord::DominiosDaTabela kDominiosCest(QStringLiteral("CEST"), {}, ord::marcas({"EXCLUIDO"}));
const ord::DominiosDaTabela kDominiosMotivoDeson(QStringLiteral("MOTIVO_DESON_ICMS"), {}, ord::marcas({"EXCLUIDO"}));
// The registers of operation natures and fiscal terms: texts and their deletion mark.
const ord::DominiosDaTabela kDominiosNatureza(QStringLiteral("NATUREZA_OPERACAO"), {}, ord::marcas({"EXCLUIDO"}));
// Its texts need no rule here, so only the mark is declared.
const ord::DominiosDaTabela kDominiosTermos(QStringLiteral("TERMOS_FISCAIS"), {}, ord::marcas({"EXCLUIDO"}));

// What makes a fiscal row gone for a row that points to it: its deletion,
// at this workstation or another.
ord::Vivo excluivel(const char* tabela, const char* chave, const char* mensagem) {
  // Table and column names are plain ASCII, but the message holds accented letters in UTF-8. Read
  // as Latin-1, "excluído" would come out garbled.
  return {QString::fromLatin1(tabela), QString::fromLatin1(chave),
          {{QStringLiteral("EXCLUIDO"), QString::fromUtf8(mensagem)}}};
}
// CFOP, NCM, natures and terms each have a message naming what was chosen, since a user can meet
// their deletion by another workstation during normal work.
const ord::AlvoDeReferencia kAlvoCfop(
    excluivel("CFOP", "ID_CFOP", "O CFOP escolhido foi excluído em outra estação. Nada foi gravado."));
const ord::AlvoDeReferencia kAlvoNcm(
    excluivel("NCM", "ID_NCM", "O NCM escolhido foi excluído em outra estação. Nada foi gravado."));
const ord::AlvoDeReferencia kAlvoNatureza(excluivel("NATUREZA_OPERACAO", "ID_NATUREZA",
                                                    "A natureza de operação escolhida foi excluída em outra estação. "
                                                    "Nada foi gravado."));
const ord::AlvoDeReferencia kAlvoTermos(excluivel(
    "TERMOS_FISCAIS", "ID_TERMO_FISCAL", "O termo fiscal escolhido foi excluído em outra estação. Nada foi gravado."));
// The codes that come with the database: no screen deletes them, yet a row
// marked deleted is no code to point to.
constexpr const char* kCodigoExcluido = "O código fiscal escolhido não está mais em uso. Nada foi gravado.";
// The fiscal code tables share one message. It is a constexpr pointer, so it is ready before these
// static objects are built.
const ord::AlvoDeReferencia kAlvoOrigem(excluivel("ORIGEM", "ID_ORIGEM", kCodigoExcluido));
const ord::AlvoDeReferencia kAlvoCstIcms(excluivel("CST_ICMS", "ID_CST_ICMS", kCodigoExcluido));
const ord::AlvoDeReferencia kAlvoCstIpi(excluivel("CST_IPI", "ID_CST_IPI", kCodigoExcluido));
const ord::AlvoDeReferencia kAlvoCstPis(excluivel("CST_PIS", "ID_CST_PIS", kCodigoExcluido));
const ord::AlvoDeReferencia kAlvoCstCofins(excluivel("CST_COFINS", "ID_CST_COFINS", kCodigoExcluido));
const ord::AlvoDeReferencia kAlvoCrt(excluivel("CRT", "ID_CRT", kCodigoExcluido));
const ord::AlvoDeReferencia kAlvoCeli(excluivel("CELI", "ID_CELI", kCodigoExcluido));
const ord::AlvoDeReferencia kAlvoCest(excluivel("CEST", "ID_CEST", kCodigoExcluido));
const ord::AlvoDeReferencia kAlvoMotivoDeson(excluivel("MOTIVO_DESON_ICMS", "ID_MOTIVO_DESON_ICMS", kCodigoExcluido));

// Another column of a table's row.
QString coluna(const Tabela& t, const char* col, qint64 id) {
  // Borrows table and key from the entry and replaces only the text column. It suits descriptions
  // and codes that stand beside the text a box shows.
  return textoPorId(QString::fromLatin1(t.nome), QString::fromLatin1(t.chave), QString::fromLatin1(col), id);
}

// For RETORNA_CELI and the selector "7" the text reads: RETORNA_CELI: seletor "7" inválido. The
// noreturn mark lets callers end on this call without a return value.
[[noreturn]] void seletorInvalido(const char* loader, const QString& seletor) {
  // The caller's mistake, not the database's.
  throw std::invalid_argument(
      QStringLiteral("%1: seletor \"%2\" inválido.").arg(QString::fromLatin1(loader), seletor).toStdString());
}

}  // namespace

// ------------------------------------------------------------ CFOP

void LOAD_COMBO_CFOP(QComboBox& cbo) { encherTabela(cbo, CFOP); }
// Uses the statement sqlTabela makes from the same entry, so no column is named twice.
ComboLido LER_COMBO_CFOP() { return lerCombo(sqlTabela(CFOP)); }
// Expects the code as the box shows it, not the description.
qint64 RETORNA_ID_CFOP(const QString& cfop) { return idPorTexto(CFOP, cfop); }
QString RETORNA_CFOP(qint64 idCfop) { return textoPorId(CFOP, idCfop); }
// Reads Descricao from the same row that RETORNA_CFOP takes the code from, so one stored key
// serves both.
QString RETORNA_DESCRICAO_CFOP(qint64 idCfop) { return coluna(CFOP, "Descricao", idCfop); }

// ------------------------------------------------------------ origin and situations

void LOAD_COMBO_ORIGEM(QComboBox& cbo) { encherTabela(cbo, ORIGEM); }
qint64 RETORNA_ID_ORIGEM(const QString& origem) { return idPorTexto(ORIGEM, origem); }
QString RETORNA_ORIGEM(qint64 idOrigem) { return textoPorId(ORIGEM, idOrigem); }
// The code has its own column beside the text shown in the box; this goes straight from the key to
// that code, with no need to cut it out of the text.
QString RETORNA_COD_ORIGEM(qint64 idOrigem) { return coluna(ORIGEM, "COD_ORIGEM", idOrigem); }

// The regime narrows the list: 1 and 2 both select the rows of regime 1, 3 selects those of regime
// 3, and 0 or a negative value lists the situations of every regime.
void LOAD_COMBO_CST_ICMS(QComboBox& cbo, qint64 idCrt) {
  // The situations of regime 2 (Simples above the sub-limit) are those of regime 1.
  const qint64 regime = idCrt == 2 ? 1 : idCrt;
  // Tested on the mapped value; a filter on ID_CRT = 0 would look for situations of no regime
  // instead of showing them all.
  if (regime <= 0) {
    encherTabela(cbo, CST_ICMS);
    return;
  }
  encher(cbo,
         QStringLiteral("SELECT ID_CST_ICMS, CST_ICMS FROM CST_ICMS WHERE EXCLUIDO = 0 AND ID_CRT = ?") +
             ordemTexto(QStringLiteral("CST_ICMS"), QStringLiteral("ID_CST_ICMS")),
         {regime});
}
// The search is not told the regime, so it covers the whole table even when the box was loaded for
// one regime only.
qint64 RETORNA_ID_CST_ICMS(const QString& cst) { return idPorTexto(CST_ICMS, cst); }
QString RETORNA_CST_ICMS(qint64 idCstIcms) { return textoPorId(CST_ICMS, idCstIcms); }
// The counterpart for codes of RETORNA_CST_ICMS: same key, column COD_CST_ICMS instead of the
// text.
QString RETORNA_COD_CST_ICMS(qint64 idCstIcms) { return coluna(CST_ICMS, "COD_CST_ICMS", idCstIcms); }

void LOAD_COMBO_CST_IPI(QComboBox& cbo) { encherTabela(cbo, CST_IPI); }
// IPI situations are not divided by regime in this code, so the list and this search cover the
// same table without a filter.
qint64 RETORNA_ID_CST_IPI(const QString& cst) { return idPorTexto(CST_IPI, cst); }
QString RETORNA_CST_IPI(qint64 idCstIpi) { return textoPorId(CST_IPI, idCstIpi); }
// A key of the IPI table is required; the four situation tables have separate keys, so a key of
// another one would name an unrelated row or none.
QString RETORNA_COD_CST_IPI(qint64 idCstIpi) { return coluna(CST_IPI, "COD_CST_IPI", idCstIpi); }

void LOAD_COMBO_CST_PIS(QComboBox& cbo) { encherTabela(cbo, CST_PIS); }
qint64 RETORNA_ID_CST_PIS(const QString& cst) { return idPorTexto(CST_PIS, cst); }
QString RETORNA_CST_PIS(qint64 idCstPis) { return textoPorId(CST_PIS, idCstPis); }
// Reads the separate code column, as for IPI, and leaves the text of the box aside.
QString RETORNA_COD_CST_PIS(qint64 idCstPis) { return coluna(CST_PIS, "COD_CST_PIS", idCstPis); }

void LOAD_COMBO_CST_COFINS(QComboBox& cbo) { encherTabela(cbo, CST_COFINS); }
qint64 RETORNA_ID_CST_COFINS(const QString& cst) { return idPorTexto(CST_COFINS, cst); }
QString RETORNA_CST_COFINS(qint64 idCstCofins) { return textoPorId(CST_COFINS, idCstCofins); }
// PIS and COFINS keep separate tables and keys, so a PIS key must not be passed here even where
// the codes look alike.
QString RETORNA_COD_CST_COFINS(qint64 idCstCofins) { return coluna(CST_COFINS, "COD_CST_COFINS", idCstCofins); }

// ------------------------------------------------------------ tax regime

void LOAD_COMBO_CRT(QComboBox& cbo) { encherTabela(cbo, CRT); }
// Turns the description picked in the box into the key that LOAD_COMBO_CST_ICMS takes as its
// regime.
qint64 RETORNA_ID_CRT(const QString& descricao) { return idPorTexto(CRT, descricao); }
QString RETORNA_CRT(qint64 idCrt) { return textoPorId(CRT, idCrt); }

// ------------------------------------------------------------ CELI, CEST

void LOAD_COMBO_CELI(QComboBox& cbo) { encherTabela(cbo, CELI); }
qint64 RETORNA_ID_CELI(const QString& cod) { return idPorTexto(CELI, cod); }
// The selector is a text, "0" for the code and "1" for the description. Anything else throws, even
// when the key is 0, because the selector is judged before the key is used.
QString RETORNA_CELI(qint64 idCeli, const QString& seletor) {
  if (seletor == QLatin1String("0")) return coluna(CELI, "COD", idCeli);
  if (seletor == QLatin1String("1")) return coluna(CELI, "Descricao", idCeli);
  // Control does not come back from this call, which is why the function may end without a return.
  seletorInvalido("RETORNA_CELI", seletor);
}

// If rows 10, 14 and 22 hold the same code, the box gets one entry with key 10. The sort must name
// MIN(ID_CEST), because after GROUP BY the plain key no longer has a single value.
void LOAD_COMBO_CEST(QComboBox& cbo) {
  // One code stands in several rows (one per NCM it covers); the lowest key represents it.
  encher(cbo, QStringLiteral("SELECT MIN(ID_CEST), CEST FROM CEST WHERE EXCLUIDO = 0 GROUP BY CEST") +
                  ordemTexto(QStringLiteral("CEST"), QStringLiteral("MIN(ID_CEST)")));
}
qint64 RETORNA_ID_CEST(const QString& cest) { return idPorTexto(CEST, cest); }
// "1" gives the description, "2" the NCM_SH column and any other selector the code, so nothing is
// rejected here. Description and NCM_SH are those of the given row; for a key taken from the box,
// that is the lowest row of its code and not all the rows the code covers.
QString RETORNA_CEST(qint64 idCest, const QString& seletor) {
  if (seletor == QLatin1String("1")) return coluna(CEST, "Descricao", idCest);
  if (seletor == QLatin1String("2")) return coluna(CEST, "NCM_SH", idCest);
  return textoPorId(CEST, idCest);
}

// ------------------------------------------------------------ reasons, natures, terms

void LOAD_COMBO_MOTIVO_REFUGO(QComboBox& cbo) { encherTabela(cbo, MOTIVO_REFUGO); }
// Searches the reason's text, the same column the box lists.
qint64 RETORNA_ID_MOTIVO_REFUGO(const QString& motivo) { return idPorTexto(MOTIVO_REFUGO, motivo); }
// Only "1" leads to Carac_Motivo_Refugo. Other selectors, the empty text included, give the reason
// itself.
QString RETORNA_MOTIVO_REFUGO(qint64 idMotivoRefugo, const QString& seletor) {
  if (seletor == QLatin1String("1")) return coluna(MOTIVO_REFUGO, "Carac_Motivo_Refugo", idMotivoRefugo);
  return textoPorId(MOTIVO_REFUGO, idMotivoRefugo);
}

void LOAD_COMBO_MOTIVO_DESON_ICMS(QComboBox& cbo) { encherTabela(cbo, MOTIVO_DESON_ICMS); }
// Compares with the text of the reason, so the caller passes the box entry as it stands.
qint64 RETORNA_ID_MOTIVO_DESON_ICMS(const QString& motivo) { return idPorTexto(MOTIVO_DESON_ICMS, motivo); }
// Has no selector, since only the reason's text is offered for this table.
QString RETORNA_MOTIVO_DESON_ICMS(qint64 idMotivoDesonIcms) {
  return textoPorId(MOTIVO_DESON_ICMS, idMotivoDesonIcms);
}

void LOAD_COMBO_NATUREZA_OPERACAO(QComboBox& cbo) { encherTabela(cbo, NATUREZA_OPERACAO); }

void LOAD_COMBO_TERMOS_FISCAIS(QComboBox& cbo) { encherTabela(cbo, TERMOS_FISCAIS); }
qint64 RETORNA_ID_TERMO_FISCAL(const QString& nome) { return idPorTexto(TERMOS_FISCAIS, nome); }
// Here the fallback is the long text: only "0" gives the name, and any other selector gives
// DESCRICAO. In RETORNA_CEST and RETORNA_MOTIVO_REFUGO the fallback is the text of the box
// instead.
QString RETORNA_TERMO_FISCAL(qint64 idTermoFiscal, const QString& seletor) {
  if (seletor == QLatin1String("0")) return textoPorId(TERMOS_FISCAIS, idTermoFiscal);
  return coluna(TERMOS_FISCAIS, "DESCRICAO", idTermoFiscal);
}

// ------------------------------------------------------------ NCM

void LOAD_COMBO_NCM(QComboBox& cbo, bool alias) {
  // Code order either way; an NCM without an alias (NULL) gets no entry.
  encher(cbo, QStringLiteral("SELECT ID_NCM, %1 FROM NCM WHERE EXCLUIDO = 0 ORDER BY NCM NULLS FIRST, ID_NCM")
                  .arg(alias ? QStringLiteral("ALIAS") : QStringLiteral("NCM")));
}

// The selector must fit the way LOAD_COMBO_NCM was called: 0 searches the code and 1 the alias.
// Another value is treated as a programming mistake and throws, so a wrong call cannot pass for an
// NCM that was not found.
qint64 RETORNA_ID_NCM(const QString& texto, int seletor) {
  if (seletor == 0) return idPorTexto(NCM, texto);
  if (seletor == 1) return idPorTexto("NCM", "ID_NCM", "ALIAS", texto);
  seletorInvalido("RETORNA_ID_NCM", QString::number(seletor));
}

// More lenient than RETORNA_ID_NCM: a selector other than 0 or 1 gives an empty text and no
// exception.
QString RETORNA_NCM(qint64 idNcm, int seletor) {
  if (idNcm == 0 || (seletor != 0 && seletor != 1)) return {};
  if (seletor == 0) return textoPorId(NCM, idNcm);
  // The alias is optional, so it is read without the NULL check that the IPI rate gets. The row
  // itself must exist, or linhaPorId throws.
  return linhaPorId("NCM", "ID_NCM", idNcm, QStringLiteral("ALIAS")).texto(QStringLiteral("ALIAS"));
}

// Tax substitution applies only where a live exception row for this NCM and state says so. With no
// NCM, no state or no such row the answer is false, and among several rows the lowest key decides.
bool RETORNA_ST_NCM_ESTADO(qint64 idNcm, const QString& uf) {
  // An address may have no state yet, so an empty code is answered before it is looked up as a
  // state.
  if (uf.isEmpty()) return false;
  const qint64 idEstado = RETORNA_ID_ESTADO(uf);
  if (idNcm == 0 || idEstado == 0) return false;
  const auto l = banco().primeira(
      QStringLiteral("SELECT ST FROM NCM_EXCECOES_ESTADO WHERE ID_NCM = ? AND EXCLUIDO = 0 AND ID_ESTADO = ? "
                     "ORDER BY ID_NCM_EXCECAO"),
      {idNcm, idEstado});
  // The row is tested first, so the mark is read only when an exception was found.
  return l && l->logico(QStringLiteral("ST"));
}

// Key 0 means no NCM and gives 0.0, but an NCM that is missing is an error. A caller can therefore
// rely on a 0 for a given NCM being the rate stored there.
double RETORNA_ALIQUOTA_IPI_NCM(qint64 idNcm) {
  if (idNcm == 0) return 0.0;
  const ord::Linha l = linhaPorId("NCM", "ID_NCM", idNcm, QStringLiteral("ALIQUOTA_IPI"));
  // An unset rate is an error here, unlike the company's PIS and COFINS rates, where it counts as
  // 0. Without this test a NULL could pass for a true zero rate.
  if (l.nulo(QStringLiteral("ALIQUOTA_IPI"))) semValor(QStringLiteral("NCM"), QStringLiteral("ALIQUOTA_IPI"), idNcm);
  return l.numero(QStringLiteral("ALIQUOTA_IPI"));
}

}  // namespace MDL_LOAD
