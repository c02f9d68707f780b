#pragma once
// Two workstations at once: the test builds the road's world on a PostgreSQL
// database, starts two copies of the workstation program (estacao/) on it,
// each with its own connection, login and company, holds them behind an
// advisory lock until both wait on it and lets them go together. Each
// scenario is a row of one table: what the test prepares (the arguments both
// copies get), then what it checks of their answers and of the data, and
// after every row the road's audit.
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/banco_teste.h"
#include "support/mundo.h"

namespace teste {

// What one copy of the workstation program answered.
struct SaidaEstacao {
  int codigo = -1;      // exit code: 0 when the scenario ran to its end
  QStringList linhas;   // its lines, the messages shown last ("mensagem: ...")
  QString erros;        // its standard error
  // Lines starting with that prefix, the prefix taken off.
  QStringList com(const QString& prefixo) const;
  // Everything, for a failed assertion's message.
  std::string relato() const;
};
using SaidasEstacoes = std::array<SaidaEstacao, 2>;

// Starts both copies with the scenario's name and arguments (name=value; each
// copy also gets estacao=1 or 2, the database, the login of ana into
// `empresa` unless the arguments name another), releases them together and
// waits for both (a copy still running after the time-out is killed and
// answers -1).
SaidasEstacoes rodarDuasEstacoes(const BancoTeste& bt, const Mundo& mundo, const QString& cenario,
                                 const QStringList& argumentos, int limiteMs = 240000);

// A row of the table.
struct CasoEstacoes {
  std::string nome;  // the test's name
  QString cenario;   // the scenario both copies run
  // Writes what the scenario needs on the world's database; answers the arguments.
  std::function<QStringList(const Mundo&)> preparar;
  // Checks the answers and the data (gtest assertions).
  std::function<void(const Mundo&, const SaidasEstacoes&)> conferir;
};

// A row is named by its name in the test list.
inline void PrintTo(const CasoEstacoes& caso, std::ostream* os) { *os << caso.nome; }

// The rows, one function per group of scenarios (estacoes_*.cpp).
std::vector<CasoEstacoes> casosNotas();
std::vector<CasoEstacoes> casosVendasCompras();
std::vector<CasoEstacoes> casosNumeros();

}  // namespace teste
