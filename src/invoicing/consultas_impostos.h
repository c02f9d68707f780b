#pragma once
// What the item tax calculation asks the database: the customer's state, the
// NCM, whether the NCM is under ICMS-ST in a state, the state's ST method and
// the rates of a pair of states for an NCM. An interface, so that the tax
// rules can be tested with fixed answers; ConsultasImpostosBanco answers from
// the database through the loaders. Every value reaches the database as a
// bound parameter.
//
// A lookup throws ord::ErroBanco only when the database cannot answer (a
// statement that fails, a lost connection); "no such row" is an answer.
#include <QString>

#include <optional>

#include "fiscal/mdl_funcoes_aliquotas.h"

namespace MDL_IMPOSTOS_ITEM {

class ConsultasImpostos {
 public:
  virtual ~ConsultasImpostos() = default;

  // State of the company the user logged into (MDL_GLOBAIS::UF_EMPRESA_LOGADA).
  virtual QString UF_EMPRESA_LOGADA() = 0;
  // State of the customer's live "Principal" address; nothing when it has none.
  virtual std::optional<QString> RETORNA_UF_ENTIDADE(qint64 idEntidade) = 0;
  // ID_NCM of a code, 0 when the code is not registered.
  virtual qint64 RETORNA_ID_NCM(const QString& codigo) = 0;
  // True only when the NCM has a live exception row with ST set for the state.
  virtual bool RETORNA_ST_NCM_ESTADO(qint64 idNcm, const QString& uf) = 0;
  // The state's ST method ("Convencional", "Convenio 52/17"); nothing when the
  // state is not registered or has no method.
  virtual std::optional<QString> RETORNA_TIPO_CALC_ST(const QString& uf) = 0;
  // The rate discovery of the fiscal registers (MDL_FUNCOES); *excecaoNcm is
  // set when the rates come from the NCM's exception in the destination.
  virtual ALIQUOTAS_ICMS RETORNA_ALIQUOTAS_NCM_ESTADO(const QString& ufOrigem, const QString& ncm,
                                                      const QString& ufDestino, bool* excecaoNcm) = 0;
};

// The answers of the database on CONEXAO_BANCO. Holds nothing between calls:
// every run of the calculation reads the registers as they stand. States are
// compared exactly (they come from the registers, not from typing).
class ConsultasImpostosBanco : public ConsultasImpostos {
 public:
  QString UF_EMPRESA_LOGADA() override;
  std::optional<QString> RETORNA_UF_ENTIDADE(qint64 idEntidade) override;
  qint64 RETORNA_ID_NCM(const QString& codigo) override;
  bool RETORNA_ST_NCM_ESTADO(qint64 idNcm, const QString& uf) override;
  std::optional<QString> RETORNA_TIPO_CALC_ST(const QString& uf) override;
  ALIQUOTAS_ICMS RETORNA_ALIQUOTAS_NCM_ESTADO(const QString& ufOrigem, const QString& ncm, const QString& ufDestino,
                                              bool* excecaoNcm) override;
};

}  // namespace MDL_IMPOSTOS_ITEM
