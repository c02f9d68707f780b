#pragma once
// What the sales-order screen's parts share of its texts and rules: plain
// functions, no part's state.
#include <QString>

#include <functional>

#include "screen_kit/apoio_telas.h"
#include "screen_kit/controle_cadastro.h"

class QComboBox;

namespace pedidovendas {

// The search dialog's caller tags: the order's client, the list's client filter.
inline const QString kTela = QStringLiteral("Form_PedidoVendas");
inline const QString kTelaPesquisa = QStringLiteral("Form_PedidoVendas_Pesquisa");

// An amount of a list in the workstation's currency format; NULL is empty,
// or "R$ 0,00" when nuloComoZero.
ord::Coluna valorLista(const QString& titulo, const QString& nome, int larguraTwips, bool nuloComoZero);

// A combo box of references written as the key of what it shows
// (EscolhaCombo::chave: the entry picked while its text stands, otherwise the
// entry with the text shown; 0 for an empty box or a text no entry has).
// Loaded as texto(stored key), the key held with it; a row without a key, or
// a key gone from its register, leaves the box as the clearing left it.
ord::ControleCadastro::Campo campoCombo(QComboBox* cbo, const QString& coluna, ord::EscolhaCombo& escolha,
                                        std::function<QString(qint64 id)> texto);

// The refusal of a delete read once before the question, so that a refused
// delete asks nothing: told, or the failed read shown; true when the question
// may come.
bool semRecusa(ord::GanchosCadastro& ganchos, qint64 id);

}  // namespace pedidovendas
