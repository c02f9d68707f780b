#pragma once
// The rows of an item's technical sheet as the item screen writes and lists
// them: bill-of-materials lines, specifications (the process sheet, one of
// them in use) and routings with their steps. Which table each tab writes,
// what a typed text stores in its column and how it comes back, the lists'
// sources with the names they show joined in (one query per list), and the
// "in use" rule of the specifications. No widgets and no messages: failures
// are thrown as ord::ErroBanco and the screen rolls its action back.
#include <QString>
#include <QVariant>

#include <optional>

#include "platform/banco.h"
#include "platform/gravacao.h"

namespace MDL_FICHA_TECNICA {

// ITEM_ESTRUTURA under its parent item (ID_ITEM); a delete is logical.
ord::Tabela TABELA_ESTRUTURA();
// ITEM_ESPECIFICACOES under its item (ID_ITEM, written on insert only).
ord::Tabela TABELA_ESPECIFICACOES();
// ITEM_ROTEIROS under its item; a delete is logical and leaves the steps.
ord::Tabela TABELA_ROTEIROS();
// ITEM_ROTEIROS_OPERACOES under its routing (ID_ITEM_ROTEIRO); steps are not deleted.
ord::Tabela TABELA_ETAPAS();

// The structure lines with the component's two descriptions
// (DESCRI_EXT_PRODUTO, DESCRI_INT_PRODUTO) and the unit's abbreviation
// (Unidade) outer-joined: a line whose component or unit is 0 or gone still lists.
QString FONTE_ESTRUTURA();
// The steps with Roteiro_Nome, Operacao_Nome and Unidade outer-joined.
QString FONTE_ETAPAS();
// The specifications, the one in use first, then by number and revision.
QString ORDEM_ESPECIFICACOES();
// The steps in position order (a step without position first).
QString ORDEM_ETAPAS();

// What a step's typed position stores: a whole number of 1 or more; NULL
// when empty. Nothing when the text cannot be read: the save is refused with
// MENSAGEM_INVALIDO and nothing is written. (The sheet's number and date
// boxes read as every number and date box does, platform/regra_coluna.h.)
std::optional<QVariant> SEQUENCIA(const QString& texto);
// "Valor inválido em <rótulo>: ..." naming the box and what it takes.
QString MENSAGEM_INVALIDO(const QString& rotulo, const QString& esperado);
inline const QString ESPERADO_SEQUENCIA = QStringLiteral("digite um número inteiro, como 1 ou 10.");
// "SIM" for a specification in use, "NÃO" otherwise (NULL included).
QString TEXTO_EM_USO(const ord::Linha& l);

// ---------------------------------------------------------------- specification in use
// Run inside the save's transaction, in this order: TRAVA before the row is
// written, DEFINE_EM_USO after. Two workstations saving a specification of
// one item then pass one after the other, and the item never ends with two
// in use.

// Locks the item and its specifications (PostgreSQL; SQLite's writing
// transaction already holds the whole database).
void TRAVA_ESPECIFICACOES(ord::Banco& b, qint64 idItem);
// emUso: every specification of the item (deleted ones too) leaves use and
// the saved one enters it. Otherwise the saved one alone leaves use.
void DEFINE_EM_USO(ord::Banco& b, qint64 idItem, qint64 idEspecificacao, bool emUso);
// Logical delete of a specification (stamps and EXCLUIDO); its flag stays.
// No control of the screen calls it. False for key 0; a row that no longer
// exists or is deleted, or whose item is, refuses (ord::Recusa).
bool EXCLUIR_ITENS_ESPECIFICACOES(ord::Banco& b, qint64 idEspecificacao, const ord::Carimbo& c);

// ---------------------------------------------------------------- routings

// A step carries the item of its routing: written after the step, from the
// routing, so a step and its routing never disagree.
void ITEM_DA_ETAPA(ord::Banco& b, qint64 idEtapa);

}  // namespace MDL_FICHA_TECNICA
