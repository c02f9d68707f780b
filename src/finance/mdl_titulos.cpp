#include "finance/mdl_titulos.h"

#include <algorithm>

#include "foundation/mdl_globais.h"
#include "platform/dominio_numero.h"
#include "platform/formato.h"

namespace MDL_TITULOS {

double CALCULA_VALOR_FINAL(double valor, double desconto, double acrescimo) {
  return ord::arredondar(valor - desconto + acrescimo);
}

double DESCONTO_A_BAIXAR(double valor, double desconto, double acrescimo, double valorFinal) {
  // How far the final value stands above what the value, discount and
  // surcharge make: that much of the discount it does not hold.
  const double falta = ord::arredondar(valorFinal - CALCULA_VALOR_FINAL(valor, desconto, acrescimo));
  return std::clamp(falta, 0.0, std::max(0.0, ord::arredondar(desconto)));
}

double CALCULA_SALDO(double valorFinal, double valorPago) { return ord::arredondar(valorFinal - valorPago); }

// Rounded first, so that what is left of a sum of settlements in binary
// (a balance of 1e-14) counts as the zero it is.
bool VERIFICA_ABERTO(double saldo) { return ord::arredondar(saldo) > 0; }

bool VERIFICA_BAIXADO(double saldo) { return ord::arredondar(saldo) <= 0; }

bool VERIFICA_ATRASADO(double saldo, const QDate& vencimento, const QDate& hoje) {
  return VERIFICA_ABERTO(saldo) && vencimento.isValid() && hoje.isValid() && vencimento < hoje;
}

bool VERIFICA_ATRASADO(double saldo, const QDate& vencimento) {
  return VERIFICA_ATRASADO(saldo, vencimento, MDL_GLOBAIS::DATA_SISTEMA);
}

ord::Tabela TABELA() {
  return {.nome = QStringLiteral("C_PAGAR_RECEBER"), .chave = QStringLiteral("ID_C_PAGAR_RECEBER")};
}

// A title's typed amounts: in cents, none below zero.
const ord::DominiosDaTabela& DOMINIOS() {
  static const ord::DominiosDaTabela d(
      QStringLiteral("C_PAGAR_RECEBER"),
      {ord::dominioValor(QStringLiteral("Valor"), QStringLiteral("Valor do Título")),
       ord::dominioValor(QStringLiteral("Valor_Inicial"), QStringLiteral("Valor do Título")),
       ord::dominioValor(QStringLiteral("Valor_Desconto"), QStringLiteral("Desconto (-)")),
       ord::dominioValor(QStringLiteral("Valor_Acrescimo"), QStringLiteral("Acréscimo (+)"))});
  return d;
}

namespace {
// Known to the writer's check from the start, as every module's declarations are.
[[maybe_unused]] const ord::DominiosDaTabela& kDominiosTitulos = DOMINIOS();
}  // namespace

qint64 GRAVAR_COPIAS(ord::Banco& b, const Serie& serie, qint64 primeiro, const ord::Carimbo& c) {
  qint64 ultimo = primeiro;
  ord::Valores v = serie.titulo;
  v.emplace_back(QStringLiteral("ID_EMPRESA"), serie.empresa);
  for (int k = 2; k <= serie.titulos; ++k) {
    for (auto& [coluna, valor] : v) {
      if (coluna == QStringLiteral("Data_Vencimento") || coluna == QStringLiteral("Data_Vencimento_Inicial")) {
        valor = valor.toDate().addMonths(1);
      } else if (coluna == QStringLiteral("Parcela_Atual") && serie.numerada) {
        valor = valor.toLongLong() + 1;
      }
    }
    ultimo = ord::inserirLinha(b, TABELA(), v, c);
  }
  return ultimo;
}

}  // namespace MDL_TITULOS
