#pragma once
// The item facts that sales and purchasing screens show beside a chosen item.
// Read only, on the process connection; a failed query throws ord::ErroBanco.
#include <QString>
#include <QtGlobal>

namespace MDL_FUNCOES {

// The abbreviation of the item's unit. Empty for ID 0 (no query), for an
// item without a unit (0 or NULL) and for a missing item; a deleted item
// still gives its unit.
QString RETORNA_UNIDADE_ITEM(qint64 idItem);

}  // namespace MDL_FUNCOES
