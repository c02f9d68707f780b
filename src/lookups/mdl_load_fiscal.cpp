// Fiscal codes an invoice item carries (CFOP, origin, the four CSTs), the
// tax regime and the smaller fiscal tables, and the NCM codes.
#include "lookups/mdl_load.h"

#include <stdexcept>

#include "lookups/mdl_load_comum.h"
#include "lookups/mdl_load_lido.h"
#include "platform/banco.h"

namespace MDL_LOAD {

using namespace interno;

namespace {

ord::Banco& banco() { return ord::CONEXAO_BANCO(); }

const Tabela CFOP{"CFOP", "ID_CFOP", "CFOP"};
const Tabela ORIGEM{"ORIGEM", "ID_ORIGEM", "ORIGEM"};
const Tabela CST_ICMS{"CST_ICMS", "ID_CST_ICMS", "CST_ICMS"};
const Tabela CST_IPI{"CST_IPI", "ID_CST_IPI", "CST_IPI"};
const Tabela CST_PIS{"CST_PIS", "ID_CST_PIS", "CST_PIS"};
const Tabela CST_COFINS{"CST_COFINS", "ID_CST_COFINS", "CST_COFINS"};
const Tabela CRT{"CRT", "ID_CRT", "Descricao"};
const Tabela CELI{"CELI", "ID_CELI", "COD"};
const Tabela CEST{"CEST", "ID_CEST", "CEST"};
const Tabela MOTIVO_REFUGO{"MOTIVO_REFUGO", "ID_MOTIVO_REFUGO", "Motivo_Refugo"};
const Tabela MOTIVO_DESON_ICMS{"MOTIVO_DESON_ICMS", "ID_MOTIVO_DESON_ICMS", "Motivo_Deson_ICMS"};
const Tabela NATUREZA_OPERACAO{"NATUREZA_OPERACAO", "ID_NATUREZA", "NATUREZA_OPERACAO"};
const Tabela TERMOS_FISCAIS{"TERMOS_FISCAIS", "ID_TERMO_FISCAL", "NOME"};
const Tabela NCM{"NCM", "ID_NCM", "NCM"};

// Another column of a table's row.
QString coluna(const Tabela& t, const char* col, qint64 id) {
  return textoPorId(QString::fromLatin1(t.nome), QString::fromLatin1(t.chave), QString::fromLatin1(col), id);
}

[[noreturn]] void seletorInvalido(const char* loader, const QString& seletor) {
  // The caller's mistake, not the database's.
  throw std::invalid_argument(
      QStringLiteral("%1: seletor \"%2\" inválido.").arg(QString::fromLatin1(loader), seletor).toStdString());
}

}  // namespace

// ------------------------------------------------------------ CFOP

void LOAD_COMBO_CFOP(QComboBox& cbo) { encherTabela(cbo, CFOP); }
ComboLido LER_COMBO_CFOP() { return lerCombo(sqlTabela(CFOP)); }
qint64 RETORNA_ID_CFOP(const QString& cfop) { return idPorTexto(CFOP, cfop); }
QString RETORNA_CFOP(qint64 idCfop) { return textoPorId(CFOP, idCfop); }
QString RETORNA_DESCRICAO_CFOP(qint64 idCfop) { return coluna(CFOP, "Descricao", idCfop); }

// ------------------------------------------------------------ origin and situations

void LOAD_COMBO_ORIGEM(QComboBox& cbo) { encherTabela(cbo, ORIGEM); }
qint64 RETORNA_ID_ORIGEM(const QString& origem) { return idPorTexto(ORIGEM, origem); }
QString RETORNA_ORIGEM(qint64 idOrigem) { return textoPorId(ORIGEM, idOrigem); }
QString RETORNA_COD_ORIGEM(qint64 idOrigem) { return coluna(ORIGEM, "COD_ORIGEM", idOrigem); }

void LOAD_COMBO_CST_ICMS(QComboBox& cbo, qint64 idCrt) {
  // The situations of regime 2 (Simples above the sub-limit) are those of regime 1.
  const qint64 regime = idCrt == 2 ? 1 : idCrt;
  if (regime <= 0) {
    encherTabela(cbo, CST_ICMS);
    return;
  }
  encher(cbo,
         QStringLiteral("SELECT ID_CST_ICMS, CST_ICMS FROM CST_ICMS WHERE EXCLUIDO = 0 AND ID_CRT = ?") +
             ordemTexto(QStringLiteral("CST_ICMS"), QStringLiteral("ID_CST_ICMS")),
         {regime});
}
qint64 RETORNA_ID_CST_ICMS(const QString& cst) { return idPorTexto(CST_ICMS, cst); }
QString RETORNA_CST_ICMS(qint64 idCstIcms) { return textoPorId(CST_ICMS, idCstIcms); }
QString RETORNA_COD_CST_ICMS(qint64 idCstIcms) { return coluna(CST_ICMS, "COD_CST_ICMS", idCstIcms); }

void LOAD_COMBO_CST_IPI(QComboBox& cbo) { encherTabela(cbo, CST_IPI); }
qint64 RETORNA_ID_CST_IPI(const QString& cst) { return idPorTexto(CST_IPI, cst); }
QString RETORNA_CST_IPI(qint64 idCstIpi) { return textoPorId(CST_IPI, idCstIpi); }
QString RETORNA_COD_CST_IPI(qint64 idCstIpi) { return coluna(CST_IPI, "COD_CST_IPI", idCstIpi); }

void LOAD_COMBO_CST_PIS(QComboBox& cbo) { encherTabela(cbo, CST_PIS); }
qint64 RETORNA_ID_CST_PIS(const QString& cst) { return idPorTexto(CST_PIS, cst); }
QString RETORNA_CST_PIS(qint64 idCstPis) { return textoPorId(CST_PIS, idCstPis); }
QString RETORNA_COD_CST_PIS(qint64 idCstPis) { return coluna(CST_PIS, "COD_CST_PIS", idCstPis); }

void LOAD_COMBO_CST_COFINS(QComboBox& cbo) { encherTabela(cbo, CST_COFINS); }
qint64 RETORNA_ID_CST_COFINS(const QString& cst) { return idPorTexto(CST_COFINS, cst); }
QString RETORNA_CST_COFINS(qint64 idCstCofins) { return textoPorId(CST_COFINS, idCstCofins); }
QString RETORNA_COD_CST_COFINS(qint64 idCstCofins) { return coluna(CST_COFINS, "COD_CST_COFINS", idCstCofins); }

// ------------------------------------------------------------ tax regime

void LOAD_COMBO_CRT(QComboBox& cbo) { encherTabela(cbo, CRT); }
qint64 RETORNA_ID_CRT(const QString& descricao) { return idPorTexto(CRT, descricao); }
QString RETORNA_CRT(qint64 idCrt) { return textoPorId(CRT, idCrt); }

// ------------------------------------------------------------ CELI, CEST

void LOAD_COMBO_CELI(QComboBox& cbo) { encherTabela(cbo, CELI); }
qint64 RETORNA_ID_CELI(const QString& cod) { return idPorTexto(CELI, cod); }
QString RETORNA_CELI(qint64 idCeli, const QString& seletor) {
  if (seletor == QLatin1String("0")) return coluna(CELI, "COD", idCeli);
  if (seletor == QLatin1String("1")) return coluna(CELI, "Descricao", idCeli);
  seletorInvalido("RETORNA_CELI", seletor);
}

void LOAD_COMBO_CEST(QComboBox& cbo) {
  // One code stands in several rows (one per NCM it covers); the lowest key represents it.
  encher(cbo, QStringLiteral("SELECT MIN(ID_CEST), CEST FROM CEST WHERE EXCLUIDO = 0 GROUP BY CEST") +
                  ordemTexto(QStringLiteral("CEST"), QStringLiteral("MIN(ID_CEST)")));
}
qint64 RETORNA_ID_CEST(const QString& cest) { return idPorTexto(CEST, cest); }
QString RETORNA_CEST(qint64 idCest, const QString& seletor) {
  if (seletor == QLatin1String("1")) return coluna(CEST, "Descricao", idCest);
  if (seletor == QLatin1String("2")) return coluna(CEST, "NCM_SH", idCest);
  return textoPorId(CEST, idCest);
}

// ------------------------------------------------------------ reasons, natures, terms

void LOAD_COMBO_MOTIVO_REFUGO(QComboBox& cbo) { encherTabela(cbo, MOTIVO_REFUGO); }
qint64 RETORNA_ID_MOTIVO_REFUGO(const QString& motivo) { return idPorTexto(MOTIVO_REFUGO, motivo); }
QString RETORNA_MOTIVO_REFUGO(qint64 idMotivoRefugo, const QString& seletor) {
  if (seletor == QLatin1String("1")) return coluna(MOTIVO_REFUGO, "Carac_Motivo_Refugo", idMotivoRefugo);
  return textoPorId(MOTIVO_REFUGO, idMotivoRefugo);
}

void LOAD_COMBO_MOTIVO_DESON_ICMS(QComboBox& cbo) { encherTabela(cbo, MOTIVO_DESON_ICMS); }
qint64 RETORNA_ID_MOTIVO_DESON_ICMS(const QString& motivo) { return idPorTexto(MOTIVO_DESON_ICMS, motivo); }
QString RETORNA_MOTIVO_DESON_ICMS(qint64 idMotivoDesonIcms) {
  return textoPorId(MOTIVO_DESON_ICMS, idMotivoDesonIcms);
}

void LOAD_COMBO_NATUREZA_OPERACAO(QComboBox& cbo) { encherTabela(cbo, NATUREZA_OPERACAO); }

void LOAD_COMBO_TERMOS_FISCAIS(QComboBox& cbo) { encherTabela(cbo, TERMOS_FISCAIS); }
qint64 RETORNA_ID_TERMO_FISCAL(const QString& nome) { return idPorTexto(TERMOS_FISCAIS, nome); }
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

qint64 RETORNA_ID_NCM(const QString& texto, int seletor) {
  if (seletor == 0) return idPorTexto(NCM, texto);
  if (seletor == 1) return idPorTexto("NCM", "ID_NCM", "ALIAS", texto);
  seletorInvalido("RETORNA_ID_NCM", QString::number(seletor));
}

QString RETORNA_NCM(qint64 idNcm, int seletor) {
  if (idNcm == 0 || (seletor != 0 && seletor != 1)) return {};
  if (seletor == 0) return textoPorId(NCM, idNcm);
  return linhaPorId("NCM", "ID_NCM", idNcm, QStringLiteral("ALIAS")).texto(QStringLiteral("ALIAS"));
}

bool RETORNA_ST_NCM_ESTADO(qint64 idNcm, const QString& uf) {
  if (uf.isEmpty()) return false;
  const qint64 idEstado = RETORNA_ID_ESTADO(uf);
  if (idNcm == 0 || idEstado == 0) return false;
  const auto l = banco().primeira(
      QStringLiteral("SELECT ST FROM NCM_EXCECOES_ESTADO WHERE ID_NCM = ? AND EXCLUIDO = 0 AND ID_ESTADO = ? "
                     "ORDER BY ID_NCM_EXCECAO"),
      {idNcm, idEstado});
  return l && l->logico(QStringLiteral("ST"));
}

double RETORNA_ALIQUOTA_IPI_NCM(qint64 idNcm) {
  if (idNcm == 0) return 0.0;
  const ord::Linha l = linhaPorId("NCM", "ID_NCM", idNcm, QStringLiteral("ALIQUOTA_IPI"));
  if (l.nulo(QStringLiteral("ALIQUOTA_IPI"))) semValor(QStringLiteral("NCM"), QStringLiteral("ALIQUOTA_IPI"), idNcm);
  return l.numero(QStringLiteral("ALIQUOTA_IPI"));
}

}  // namespace MDL_LOAD
