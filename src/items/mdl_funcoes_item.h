#pragma once
// The item facts that sales and purchasing screens show beside a chosen item.
// Read only, on the process connection; a failed query throws ord::ErroBanco.
#include <QString>
#include <QtGlobal>

namespace ord {
class Banco;
}

namespace MDL_FUNCOES_ITEM {

// The abbreviation of the item's unit. Empty for ID 0 (no query), for an
// item without a unit (0 or NULL) and for a missing item; a deleted item
// still gives its unit.
QString RETORNA_UNIDADE_ITEM(qint64 idItem);

// Whether the item has a bill of materials: at least one live line. False
// for ID 0 (no query). Only reads, on the caller's connection and inside its
// transaction (a quote deciding to copy the lines sees what it will copy); a
// failed query reaches the caller.
bool VERIFICA_ITEM_ESTRUTURA(ord::Banco& b, qint64 idItem);

}  // namespace MDL_FUNCOES_ITEM
