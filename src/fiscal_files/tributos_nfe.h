#pragma once
// The tax records of one NF-e item, after its product groups: "M", "N" and
// the ICMS variant its code chooses, "NA", "O" with its IPI variant, "P",
// "Q"/"R" (PIS) and "S"/"T" (COFINS). The choices are tables.
#include <QStringList>

#include <memory>

#include "fiscal_files/campos_nfe.h"
#include "fiscal_files/mdl_nf_eletronica.h"

namespace MDL_NF_ELETRONICA::interno {

// The ICMS record that an ICMS code (CST or CSOSN, compared as exact text)
// chooses; nullptr for a code no row names.
const char* registroIcms(const QString& codigo);

// The tax records of the items of one file. The record a tax code chooses is
// found once per code and kept for the items after it (an invoice of a
// thousand items names a handful of codes), and the amounts that choose a
// line are read as numbers from the row, as the line would write them.
class Tributos {
 public:
  explicit Tributos(Referencias& refs);
  ~Tributos();
  Tributos(const Tributos&) = delete;
  Tributos& operator=(const Tributos&) = delete;

  // Appends the item's tax lines to saida; reads idDest and indIEDest.
  void escrever(const Fonte& item, const REGISTROS_TXT_NFE& registros, QStringList& saida);

 private:
  struct Codigos;
  Referencias& refs_;
  std::unique_ptr<Codigos> codigos_;
};

}  // namespace MDL_NF_ELETRONICA::interno
