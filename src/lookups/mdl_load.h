#pragma once
// MDL_LOAD: fills the combo boxes of reference data and translates between a
// row's display text and its ID. Every box filled here carries each row's ID
// as its entry's item data, so a pick never depends on the text being unique.
// The loaders show no messages: what the user is told is the screen's business.
#include <QString>

#include <optional>

class QComboBox;

namespace MDL_LOAD {

// The ID kept as item data of the entry at index, 0 for none.
qint64 ID_DO_ITEM(const QComboBox& cbo, int indice);

// Live companies by the legal name of their participant (empty for a deleted
// participant), in the order of the participant key; item data ID_EMPRESA.
// Answers how many were listed.
int LOAD_COMBO_EMPRESAS(QComboBox& cbo);
// The live company of a participant; 0 when it has none.
qint64 RETORNA_ID_EMPRESA(qint64 idEntidade);
// The participant of a company, deleted companies included; 0 when none.
qint64 RETORNA_ID_ENTIDADE_EMPRESA(qint64 idEmpresa);

// The live participant whose legal name (seletor 0) or trade name (seletor 1)
// equals the text, letter case and accents aside; the lowest key when several; 0 when none.
qint64 RETORNA_ID_ENTIDADE(const QString& nome, int seletor);
// Legal name (0), trade name (1) or CNPJ (2) of a live participant; empty
// text for ID 0, a deleted or missing participant, or a NULL value.
QString RETORNA_NOME_ENTIDADE(qint64 idEntidade, int seletor);
// State of the participant's live "Principal" address; nothing when it has
// none (the caller warns "UF NÃO encontrada.").
std::optional<QString> RETORNA_UF_ENTIDADE(qint64 idEntidade);
// Abbreviation of a state; empty text for ID 0.
QString RETORNA_UF(qint64 idEstado);

// The users enabled for the logged-in company as "user / full name", in user
// order; item data ID_USUARIO. A failing read leaves the box empty.
void LOAD_COMBO_USUARIOS_EMPRESA(QComboBox& cbo);

}  // namespace MDL_LOAD
