#include "invoicing/consultas_impostos.h"

#include "foundation/mdl_globais.h"
#include "lookups/mdl_load.h"
#include "platform/banco.h"

namespace MDL_IMPOSTOS_ITEM {

// These run at every change of the quantity and every exit of a value box,
// so each is one indexed statement; states come from the registers and
// compare exactly.

QString ConsultasImpostosBanco::UF_EMPRESA_LOGADA() { return MDL_GLOBAIS::UF_EMPRESA_LOGADA; }

std::optional<QString> ConsultasImpostosBanco::RETORNA_UF_ENTIDADE(qint64 idEntidade) {
  // The state of the live "Principal" address, as MDL_LOAD::RETORNA_UF_ENTIDADE
  // reads it, in one statement; an address without a state has none.
  auto& b = ord::CONEXAO_BANCO();
  const QVariant uf = b.escalar(
      QStringLiteral("SELECT E.UF FROM ENTIDADE_ENDERECO A LEFT JOIN ESTADOS E ON E.ID_ESTADO = A.ID_ESTADO "
                     "WHERE A.ID_ENTIDADE = ? AND A.EXCLUIDO = 0 AND A.TIPO_END = ? ORDER BY A.ID_ENTIDADE_END") +
          b.limite(1),
      {idEntidade, QStringLiteral("Principal")});
  if (!uf.isValid() || uf.isNull()) return std::nullopt;
  return uf.toString();
}

qint64 ConsultasImpostosBanco::RETORNA_ID_NCM(const QString& codigo) {
  // A live code as typed is found through the index; anything else (another
  // case, blanks, a deleted code) by the loader's case-blind rule.
  auto& b = ord::CONEXAO_BANCO();
  const QVariant id =
      b.escalar(QStringLiteral("SELECT ID_NCM FROM NCM WHERE EXCLUIDO = 0 AND NCM = ? ORDER BY ID_NCM") + b.limite(1),
                {codigo});
  if (id.isValid() && !id.isNull()) return id.toLongLong();
  return MDL_LOAD::RETORNA_ID_NCM(codigo, 0);
}

bool ConsultasImpostosBanco::RETORNA_ST_NCM_ESTADO(qint64 idNcm, const QString& uf) {
  if (idNcm == 0 || uf.isEmpty()) return false;
  auto& b = ord::CONEXAO_BANCO();
  const auto l = b.primeira(
      QStringLiteral("SELECT X.ST FROM NCM_EXCECOES_ESTADO X JOIN ESTADOS E ON E.ID_ESTADO = X.ID_ESTADO "
                     "WHERE X.ID_NCM = ? AND X.EXCLUIDO = 0 AND E.UF = ? ORDER BY X.ID_NCM_EXCECAO") +
          b.limite(1),
      {idNcm, uf});
  return l && l->logico(QStringLiteral("ST"));
}

std::optional<QString> ConsultasImpostosBanco::RETORNA_TIPO_CALC_ST(const QString& uf) {
  auto& b = ord::CONEXAO_BANCO();
  const QVariant v = b.escalar(
      QStringLiteral("SELECT TIPO_CALC_ST FROM ESTADOS WHERE UF = ? ORDER BY ID_ESTADO") + b.limite(1), {uf});
  if (!v.isValid() || v.isNull()) return std::nullopt;
  return v.toString();
}

ALIQUOTAS_ICMS ConsultasImpostosBanco::RETORNA_ALIQUOTAS_NCM_ESTADO(const QString& ufOrigem, const QString& ncm,
                                                                    const QString& ufDestino, bool* excecaoNcm) {
  return MDL_FUNCOES_ALIQUOTAS::RETORNA_ALIQUOTAS_NCM_ESTADO(ufOrigem, ncm, ufDestino, excecaoNcm);
}

}  // namespace MDL_IMPOSTOS_ITEM
