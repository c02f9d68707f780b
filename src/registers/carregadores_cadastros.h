#pragma once
// Reference reads the registers need: the currencies, the companies with
// their CNPJ and whether a chart account is in use.
#include <QString>

class QComboBox;

namespace cadastros {

// Live currencies by symbol; item data ID_MOEDA.
void LOAD_COMBO_MOEDAS(QComboBox& cbo);
// Live companies as "legal name / 00.000.000/0000-00", by legal name; item data ID_EMPRESA.
void LOAD_COMBO_EMPRESAS_CNPJ(QComboBox& cbo);
// True when a title, deleted or not, has the account as its credit account.
bool VERIFICA_CONTA_EM_USO(qint64 idPlanoDeConta);
// A CNPJ of 14 digits as "00.000.000/0000-00"; any other text as it is.
QString FORMATA_CNPJ(const QString& cnpj);

}  // namespace cadastros
