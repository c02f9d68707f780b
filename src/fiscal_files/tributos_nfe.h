#pragma once
// The tax records of one NF-e item, after its product groups: "M", "N" and
// the ICMS variant its code chooses, "NA", "O" with its IPI variant, "P",
// "Q"/"R" (PIS) and "S"/"T" (COFINS). The choices are tables.
#include <QStringList>

#include "fiscal_files/campos_nfe.h"
#include "fiscal_files/mdl_nf_eletronica.h"

namespace MDL_NF_ELETRONICA::interno {

// The ICMS record that an ICMS code (CST or CSOSN, compared as exact text)
// chooses; nullptr for a code no row names.
const char* registroIcms(const QString& codigo);

// Appends the item's tax lines to saida. Reads and sets registros.vICMS;
// reads idDest and indIEDest.
void registrosTributos(const Fonte& item, Referencias& refs, REGISTROS_TXT_NFE& registros, QStringList& saida);

}  // namespace MDL_NF_ELETRONICA::interno
