#pragma once
// MDL_LOAD's answers for rows another statement read already: a screen that
// reads a document with what it shows by key joined to it, or a participant's
// addresses once for both the box and the line it shows, answers as the
// loaders of mdl_load.h would, without a statement of each one's own.
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

#include "platform/banco.h"

class QComboBox;

namespace MDL_LOAD {

// A RETORNA_... of a text by key whose row was read by a join on the key,
// answered as the look-up would answer it: the empty text for ID 0;
// ord::NaoEncontrado for a key without a row (`achado` false) or a NULL in
// the column; otherwise the column's text.
QString TEXTO_LIDO(const QString& tabela, const QString& coluna, qint64 id, bool achado, const QVariant& valor);

// A participant's live addresses in the order LOAD_COMBO_TIPOS_ENDERECO lists
// them, each with ID_ENTIDADE_END, TIPO_END, Rua, Numero, CEP, its city's
// name (Cidade), its state's abbreviation (UF) and PRINCIPAL (1 for the type
// "PRINCIPAL" in any letter case, else 0). One statement, kept prepared;
// throws ord::ErroBanco when they cannot be read.
std::vector<ord::Linha> ENDERECOS_ENTIDADE(qint64 idEntidade);
// The same addresses read by another statement (joined to a document's row,
// the address alias `alias`), in ENDERECOS_ENTIDADE's order: its statement
// ends with ORDEM_ENDERECOS (empty on SQLite, whose sorter costs more than a
// customer's few addresses), and the rows read, each with ENDERECOS_ENTIDADE's
// columns in its order and with its names, are then put in order by
// ORDENAR_ENDERECOS (on SQLite; on PostgreSQL its collation decides).
QString ORDEM_ENDERECOS(ord::Motor motor, const QString& alias);
void ORDENAR_ENDERECOS(std::vector<ord::Linha>& enderecos);
// LOAD_COMBO_TIPOS_ENDERECO's box filled from those addresses, read already,
// as that loader fills it (and RECARREGAR_COMBO reloads it), but for what it
// shows: a box that already lists the same kinds in the same order (the next
// document's customer has addresses of the kinds the last one had) keeps the
// entry it shows, with the keys brought up to date; one filled anew shows
// nothing, its line empty.
void LOAD_COMBO_TIPOS_ENDERECO(QComboBox& cbo, qint64 idEntidade, const std::vector<ord::Linha>& enderecos);

// A box's entries read before the box is made (a frame whose controls are
// made the first time it is shown, its boxes' rows read with the screen):
// the statement the loader of the same name fills its box with, and the
// (key, text) rows it gave, a row without a text left out. Each LER_COMBO_...
// runs that statement as its LOAD_COMBO_... does (one that cannot run throws
// ord::ErroBanco); ENCHER_COMBO_LIDO then fills the box with the rows as the
// loader would have, and RECARREGAR_COMBO reads that statement again.
struct ComboLido {
  QString sql;
  ord::Params params;
  std::vector<std::pair<qint64, QString>> pares;
};
ComboLido LER_COMBO_FORMA_PGTO();
ComboLido LER_COMBO_CFOP();
ComboLido LER_COMBO_DOCUMENTOS_ELETRONICOS();
ComboLido LER_COMBO_UNIDADES();
ComboLido LER_COMBO_CCUSTO();
ComboLido LER_COMBO_DEPOSITOS();
ComboLido LER_COMBO_ITENS(int campo, int filtroFinalidade);
ComboLido LER_COMBO_PEDIDOS_COMPRA_RECEBIDOS();
void ENCHER_COMBO_LIDO(QComboBox& cbo, ComboLido lido);
// The same statement read again (registers added meanwhile), as RECARREGAR_COMBO reads it for a box.
ComboLido RELER_COMBO(const ComboLido& lido);

}  // namespace MDL_LOAD
