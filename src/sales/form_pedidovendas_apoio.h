#pragma once
// What the sales-order screen's parts share of its texts and rules: plain
// functions, no part's state.
#include <QString>

#include "screen_kit/controle_cadastro.h"

namespace pedidovendas {

// The search dialog's caller tags: the order's client, the list's client filter.
inline const QString kTela = QStringLiteral("Form_PedidoVendas");
inline const QString kTelaPesquisa = QStringLiteral("Form_PedidoVendas_Pesquisa");

// An amount of a list in the workstation's currency format; NULL is empty,
// or "R$ 0,00" when nuloComoZero.
ord::Coluna valorLista(const QString& titulo, const QString& nome, int larguraTwips, bool nuloComoZero);

// The refusal of a delete read once before the question, so that a refused
// delete asks nothing: told, or the failed read shown; true when the question
// may come.
bool semRecusa(ord::GanchosCadastro& ganchos, qint64 id);

}  // namespace pedidovendas
