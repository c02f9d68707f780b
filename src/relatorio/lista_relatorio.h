#pragma once
// The list shorthand of the report definitions: <colunas> with their weights,
// <grupo rotulo=... rotuloTotal=...> with <total>, <totais> and subreports
// given by <colunas>, read into sections and elements laid out as every list
// report of the system looks: company, date and title over the column
// captions on each page, groups in grey bands with their totals, every other
// row shaded, subreports indented under their row, "Página X de Y" at the foot.
#include <QDomElement>

#include "relatorio/definicao_relatorio.h"

namespace ord::relatorio {

// The margins of a list report (28 points), unless its file gives others.
inline constexpr double kMargemLista = 28 * kDpPorPonto;

// Builds the sections of a list report that the file does not give itself,
// and places its subreports under each row. Throws ErroRelatorio.
void expandirLista(const QDomElement& raiz, Definicao& d, const Padroes& p);
// The sections of a subreport given by its <colunas> and its title, laid
// under its row in a list of the given width.
void expandirSubLista(const QDomElement& e, SubRelatorio& s, const Padroes& p, double largura);

}  // namespace ord::relatorio
