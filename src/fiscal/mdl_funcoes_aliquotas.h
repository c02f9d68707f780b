#pragma once
// Which ICMS rates apply to goods of one NCM going from one state to another.
// An exception kept for the NCM in the destination state overrides everything;
// otherwise the origin state's defaults apply, with the interstate rate of the
// pair of states. Also the writes that touch several rows of these tables.
// No messages: a statement that fails throws ord::ErroBanco and the caller
// tells the user.
#include <QString>

#include "platform/banco.h"

// Rates in percent (18 means 18 %), each read from the column of its name; a
// NULL column reads as 0. A record of zeros means nothing was found.
struct ALIQUOTAS_ICMS {
  double ICMS_INTERNO = 0;
  double ICMS_RED_BC = 0;
  double ICMS_DIFERIMENTO = 0;
  double ICMS_APLICAVEL_SN = 0;
  double ICMS_MVA = 0;
  double ICMS_MVA_AJUSTADA = 0;
  double ICMS_MVA_AJUSTADA_4 = 0;
  double ICMS_ST = 0;
  double ICMS_ST_RED_BC = 0;
  double FECP = 0;
  double ICMS_INTER_ESTADUAL = 0;

  bool operator==(const ALIQUOTAS_ICMS&) const = default;
};

namespace MDL_FUNCOES_ALIQUOTAS {

// Rates for the NCM code (as stored in NCM.NCM) from the origin state to the
// destination state (abbreviations; an empty text means not given):
// - the destination's live exception for the NCM, all eleven rates, when the
//   NCM and the destination are known; *excecaoNcm (when given) is set true
//   and the caller shows "Alíquotas por NCM detectadas.";
// - otherwise the origin's ten defaults, with ICMS_INTER_ESTADUAL from the
//   matrix row origin -> destination (0 without a destination or such a row);
// - zeros when the origin is empty or unknown.
// A code that is not registered counts as empty.
ALIQUOTAS_ICMS RETORNA_ALIQUOTAS_NCM_ESTADO(const QString& ufOrigem, const QString& ncm,
                                            const QString& ufDestino, bool* excecaoNcm = nullptr);

// The ten defaults of a state; ICMS_INTER_ESTADUAL is always 0. Zeros for an
// empty or unknown state.
ALIQUOTAS_ICMS RETORNA_ALIQUOTAS_ESTADO(const QString& uf);

// Writes a state's defaults (rate columns of ESTADOS) and its calculation
// type as given (an empty text is NULL). When ICMS_INTERNO is among them, the
// interstate rate of the pair of the state with itself follows it: a sale
// inside the state is taxed at that pair's rate. One transaction (a save
// point inside the caller's); the pair's row gets the last-change stamps.
void GRAVA_ALIQUOTAS_ESTADO(qint64 idEstado, const ord::Valores& aliquotas, const QString& tipoCalculoSt);

// True when a live exception other than `idExceto` has this NCM and state:
// one live exception per NCM and state.
bool EXISTE_EXCECAO_NCM(qint64 idNcm, qint64 idEstado, qint64 idExceto = 0);

// Writes the rates (the twelve columns and ST) into the NCM's live exception
// of every state, a new exception (without stamps) where a state has none;
// live exceptions keep their key and stamps, deleted ones are left alone.
// All states or none: a state that cannot be written throws ord::ErroBanco
// naming it, and nothing of the replication is kept.
void REPLICA_EXCECAO_NCM(qint64 idNcm, const ord::Valores& taxas);

}  // namespace MDL_FUNCOES_ALIQUOTAS
