#include "invoicing/consultas_impostos.h"

#include "foundation/mdl_globais.h"
#include "lookups/mdl_load.h"
#include "platform/banco.h"

namespace MDL_IMPOSTOS_ITEM {

QString ConsultasImpostosBanco::UF_EMPRESA_LOGADA() { return MDL_GLOBAIS::UF_EMPRESA_LOGADA; }

std::optional<QString> ConsultasImpostosBanco::RETORNA_UF_ENTIDADE(qint64 idEntidade) {
  return MDL_LOAD::RETORNA_UF_ENTIDADE(idEntidade);
}

qint64 ConsultasImpostosBanco::RETORNA_ID_NCM(const QString& codigo) { return MDL_LOAD::RETORNA_ID_NCM(codigo, 0); }

bool ConsultasImpostosBanco::RETORNA_ST_NCM_ESTADO(qint64 idNcm, const QString& uf) {
  return MDL_LOAD::RETORNA_ST_NCM_ESTADO(idNcm, uf);
}

std::optional<QString> ConsultasImpostosBanco::RETORNA_TIPO_CALC_ST(const QString& uf) {
  // The loader throws for a missing state or method alike, and so would a
  // broken connection; asked here so that only the first two are an answer.
  const qint64 id = MDL_LOAD::RETORNA_ID_ESTADO(uf);
  if (id == 0) return std::nullopt;
  const QVariant v =
      ord::CONEXAO_BANCO().escalar(QStringLiteral("SELECT TIPO_CALC_ST FROM ESTADOS WHERE ID_ESTADO = ?"), {id});
  if (!v.isValid() || v.isNull()) return std::nullopt;
  return v.toString();
}

ALIQUOTAS_ICMS ConsultasImpostosBanco::RETORNA_ALIQUOTAS_NCM_ESTADO(const QString& ufOrigem, const QString& ncm,
                                                                    const QString& ufDestino, bool* excecaoNcm) {
  return MDL_FUNCOES::RETORNA_ALIQUOTAS_NCM_ESTADO(ufOrigem, ncm, ufDestino, excecaoNcm);
}

}  // namespace MDL_IMPOSTOS_ITEM
