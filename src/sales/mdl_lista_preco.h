#pragma once
// Price lists as whole lists, without widgets: how their tables are written,
// the header's change stamp when one of its rows changes, the copy of a list
// and the fill of a list with every item. Each runs in one transaction (as a
// save point inside the caller's) and throws ord::ErroBanco, leaving nothing
// behind.
#include <QtGlobal>

#include "platform/gravacao.h"

namespace ord {
class Banco;
}

namespace MDL_LISTA_PRECO {

// What a write under (or naming) a list deleted at another workstation is told.
inline const QString MSG_LISTA_EXCLUIDA =
    QStringLiteral("A Lista de Preço %1 foi excluída em outra estação. Nada foi gravado.");

// Headers and rows: logical delete with the last-change stamps.
const ord::Tabela& TABELA_LISTA_PRECO();
// Rows under ID_LISTA_PRECO.
const ord::Tabela& TABELA_LISTA_PRECO_ITENS();

// The header's last-change stamp, written when one of its rows is saved or deleted.
void SALVAR_ALTERACAO_AO_ALTERAR_ITEM_SALVAR_OU_EXCLUIR(ord::Banco& banco, qint64 idListaPreco, const ord::Carimbo& carimbo);

// Copies a list under a new header and answers the new key. The header: the
// source's company, "...DUPLICADA..." directly followed by the source's name
// (no name stays no name), opening date and both stamps from the carimbo,
// notes not copied. One row per live source row, in their order: item,
// seller, price, validity date, commission, rates and offer name kept, notes
// not copied; creation stamp and the last change's time and user from the
// carimbo (the last change's date is left empty, as the list's own rows
// copied never had one). The rows go under the header this copy inserted,
// whatever other lists are inserted meanwhile. Throws when the source is gone.
qint64 DUPLICAR_LISTA_DE_PRECO(ord::Banco& banco, qint64 idOrigem, const ord::Carimbo& carimbo);

// Adds one row per live item of the register (every company's) to the list,
// with the item's IPI and ICMS rates and no price, validity, seller or
// commission; rows already there are not looked at, so a second fill adds
// them all again. The rows belong to idEmpresa. Answers how many were added.
qint64 INSERIR_TODOS_ITENS_NA_LISTA_DE_PRECO(ord::Banco& banco, qint64 idListaPreco, qint64 idEmpresa,
                                             const ord::Carimbo& carimbo);

}  // namespace MDL_LISTA_PRECO
