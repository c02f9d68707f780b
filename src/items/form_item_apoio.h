#pragma once
// What several parts of the item screen share: the technical sheet's boxes
// whose typed text a rule of MDL_FICHA_TECNICA reads (its number and date
// boxes are the kit's, screen_kit/campos.h).
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

#include "screen_kit/apoio_telas.h"
#include "screen_kit/controle_cadastro.h"

class QWidget;

namespace tela_item {

// A number column of the sheet's lists, as the workstation writes it.
ord::Coluna colunaNumero(const QString& titulo, const char* nome, int twips);

// A box whose typed text a rule reads; a text it cannot read refuses the
// save with a message naming the box.
ord::ControleCadastro::Campo campoRegra(QWidget* w, const char* coluna,
                                        std::optional<QVariant> (*regra)(const QString&), const QString& rotulo,
                                        const QString& esperado,
                                        std::function<QString(const ord::Linha&)> carregar);

}  // namespace tela_item
