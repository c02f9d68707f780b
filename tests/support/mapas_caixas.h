#pragma once
// Holds a list of box rules (platform/regra_coluna.h) to the screen it
// describes: every named box exists under the screen's widget, is of its
// rule's kind, and takes no more characters than its column holds, and the
// rule says the column's size as the schema declares it, on either engine.
#include <QString>
#include <QWidget>

#include <vector>

#include "platform/banco.h"
#include "platform/regra_coluna.h"

namespace teste {

// The VARCHAR sizes of a table's columns, by upper-case name.
QHash<QString, int> tamanhosDasColunas(ord::Banco& b, const QString& tabela);

// Adds a test failure for each box of `regras` that breaks the above.
void conferirMapa(ord::Banco& b, const QWidget* raiz, const QString& tabela, const std::vector<ord::RegraColuna>& regras);

// A module's own column type (a rule with more) as the rules alone.
template <class Coluna>
std::vector<ord::RegraColuna> soRegras(const std::vector<Coluna>& colunas) {
  return std::vector<ord::RegraColuna>(colunas.begin(), colunas.end());
}

}  // namespace teste
