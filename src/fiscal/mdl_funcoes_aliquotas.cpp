#include "fiscal/mdl_funcoes_aliquotas.h"

#include <optional>

#include "lookups/mdl_load.h"
#include "platform/banco.h"

namespace {

// The ten rates a state row and an exception row share.
void lerDezAliquotas(const ord::Linha& l, ALIQUOTAS_ICMS& a) {
  a.ICMS_INTERNO = l.numero(QStringLiteral("ICMS_INTERNO"));
  a.ICMS_RED_BC = l.numero(QStringLiteral("ICMS_RED_BC"));
  a.ICMS_DIFERIMENTO = l.numero(QStringLiteral("ICMS_DIFERIMENTO"));
  a.ICMS_APLICAVEL_SN = l.numero(QStringLiteral("ICMS_APLICAVEL_SN"));
  a.ICMS_MVA = l.numero(QStringLiteral("ICMS_MVA"));
  a.ICMS_MVA_AJUSTADA = l.numero(QStringLiteral("ICMS_MVA_AJUSTADA"));
  a.ICMS_MVA_AJUSTADA_4 = l.numero(QStringLiteral("ICMS_MVA_AJUSTADA_4"));
  a.ICMS_ST = l.numero(QStringLiteral("ICMS_ST"));
  a.ICMS_ST_RED_BC = l.numero(QStringLiteral("ICMS_ST_RED_BC"));
  a.FECP = l.numero(QStringLiteral("FECP"));
}

std::optional<ord::Linha> linhaEstado(ord::Banco& b, qint64 idEstado) {
  return b.primeira(QStringLiteral("SELECT * FROM ESTADOS WHERE ID_ESTADO = ?"), {idEstado});
}

}  // namespace

namespace MDL_FUNCOES {

ALIQUOTAS_ICMS RETORNA_ALIQUOTAS_NCM_ESTADO(const QString& ufOrigem, const QString& ncm, const QString& ufDestino,
                                            bool* excecaoNcm) {
  if (excecaoNcm) *excecaoNcm = false;
  auto& b = ord::CONEXAO_BANCO();
  const qint64 idDestino = MDL_LOAD::RETORNA_ID_ESTADO(ufDestino);
  const qint64 idOrigem = MDL_LOAD::RETORNA_ID_ESTADO(ufOrigem);
  const qint64 idNcm = MDL_LOAD::RETORNA_ID_NCM(ncm, 0);

  ALIQUOTAS_ICMS a;
  if (idNcm > 0 && idDestino > 0) {
    // One live exception per NCM and state is kept by the schema; the key
    // order only makes the answer certain should that ever be relaxed.
    const auto l = b.primeira(QStringLiteral("SELECT * FROM NCM_EXCECOES_ESTADO WHERE ID_NCM = ? AND ID_ESTADO = ? "
                                             "AND EXCLUIDO = 0 ORDER BY ID_NCM_EXCECAO") +
                                  b.limite(1),
                              {idNcm, idDestino});
    if (l) {
      lerDezAliquotas(*l, a);
      a.ICMS_INTER_ESTADUAL = l->numero(QStringLiteral("ICMS_INTER_ESTADUAL"));
      if (excecaoNcm) *excecaoNcm = true;
      return a;
    }
  }
  if (idOrigem == 0) return a;
  const auto estado = linhaEstado(b, idOrigem);
  if (!estado) return a;
  lerDezAliquotas(*estado, a);
  if (idDestino > 0) {
    a.ICMS_INTER_ESTADUAL =
        b.escalar(QStringLiteral("SELECT ICMS_INTER_ESTADUAL FROM ESTADOS_ALIQ_DESTINO WHERE ID_ESTADO_ORIGEM = ? "
                                 "AND ID_ESTADO_DESTINO = ? ORDER BY ID_ESTADO_ALI_INTER") +
                      b.limite(1),
                  {idOrigem, idDestino})
            .toDouble();
  }
  return a;
}

ALIQUOTAS_ICMS RETORNA_ALIQUOTAS_ESTADO(const QString& uf) {
  ALIQUOTAS_ICMS a;
  const qint64 id = MDL_LOAD::RETORNA_ID_ESTADO(uf);
  if (id == 0) return a;
  if (const auto l = linhaEstado(ord::CONEXAO_BANCO(), id)) lerDezAliquotas(*l, a);
  return a;
}

}  // namespace MDL_FUNCOES
