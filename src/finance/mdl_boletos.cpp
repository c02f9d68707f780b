/*
 * Refuses boleto amounts and numbers that a bank file cannot carry, and draws each company's next
 * number. The RECUSA functions answer a message for the screen, or nothing when the value is
 * acceptable, and touch no database. The domains and references above them state the limits and
 * parent rows of BOLETOS as tables of data. The proposal and the final numbering share one
 * description of the series, so both follow the same rule; the final one needs the boleto's row
 * already written and runs in the caller's transaction.
 */
#include "finance/mdl_boletos.h"

#include <algorithm>
#include <cmath>

#include "platform/banco.h"
#include "platform/dominio_numero.h"
#include "platform/referencia.h"
#include "platform/formato.h"

namespace MDL_BOLETOS {

namespace {

// A boleto's amounts as its file carries them: reais and cents, at most
// VALOR_MAXIMO (eight integer digits), never negative.
ord::DominioNumero valorDoBoleto(const char* coluna, const char* rotulo) {
  ord::DominioNumero d = ord::dominioValor(QString::fromLatin1(coluna), QString::fromUtf8(rotulo));
  // Eight integer digits and two decimals end at VALOR_MAXIMO, 99999999.99, which RECUSA_VALOR
  // tests: change both together.
  d.inteiros = 8;
  d.arredonda = false;  // reais and cents as typed: a third decimal is refused, not rounded
  d.excecao = QStringLiteral("the boleto's file holds eight integer digits of an amount, in cents as typed");
  return d;
}

const ord::DominiosDaTabela kDominiosBoletos(
    QStringLiteral("BOLETOS"),
    {valorDoBoleto("VALOR", "Valor"), valorDoBoleto("OUTROS_ACRESCIMENTOS", "Outros Acresc."),
     valorDoBoleto("VALOR_DESCONTO_TAXA", "Valor Desc.Tx"), valorDoBoleto("VALOR_DESCONTO_TAXA2", "Valor Desc.Tx 2"),
     valorDoBoleto("VALOR_JUROS", "Valor Juros"), valorDoBoleto("VALOR_MULTA_TAXA", "Valor Multa"),
     // Days, as the bank's instructions count them, and the instalment's number.
     ord::dominioInteiro(QStringLiteral("PRAZO_PROTESTO"), QStringLiteral("Prazo Protesto"), 3),
     ord::dominioInteiro(QStringLiteral("PRAZO_BAIXA"), QStringLiteral("Prazo Baixa"), 3),
     ord::dominioInteiro(QStringLiteral("PARCELA"), QStringLiteral("Parcela"), 3)},
    ord::marcas({"EXCLUIDO"}));

// A boleto names its company, payer, guarantor and the bank's account and
// agreement it is issued through: none deleted meanwhile.
const ord::ReferenciasDaTabela kReferenciasBoletos(
    QStringLiteral("BOLETOS"),
    {{QStringLiteral("ID_ENTIDADE_SACADO"), QStringLiteral("ENTIDADE")},
     {QStringLiteral("ID_ENTIDADE_AVALISTA"), QStringLiteral("ENTIDADE")},
     {QStringLiteral("ID_BANCO"), QStringLiteral("BANCOS")},
     {QStringLiteral("ID_BANCO_CONTA"), QStringLiteral("BANCOS_CONTAS")},
     {QStringLiteral("ID_BANCO_CONTA_CONVENIO"), QStringLiteral("BANCOS_CONTAS_CONVENIOS")},
     {QStringLiteral("ID_EMPRESA"), QStringLiteral("EMPRESAS")}});

}  // namespace

ord::Numeracao NUMERACAO() {
  // The column holds text, where "9" sorts after "10", so it is declared as such. The series is
  // per company: two companies may both have a boleto 1.
  return {.tabela = QStringLiteral("BOLETOS"),
          .coluna = QStringLiteral("NOSSO_NUMERO"),
          .texto = true,
          .escopo = QStringLiteral("ID_EMPRESA"),
          .condicao = {},
          .recentePor = QStringLiteral("ID_BOLETO")};
}

QString GERA_NOVO_NOSSO_NUMERO(ord::Banco& banco, qint64 idEmpresa) {
  return QString::number(ord::proximoNumero(banco, NUMERACAO(), idEmpresa));
}

// The answer is the number actually written, which differs from the proposal on screen when
// another workstation took that one first.
QString NUMERAR(ord::Banco& banco, qint64 idEmpresa, qint64 idBoleto) {
  const qint64 numero = ord::gravarComNumero(
      banco, NUMERACAO(), idEmpresa,
      [&](qint64 n) {
        banco.atualizar(QStringLiteral("BOLETOS"), QStringLiteral("ID_BOLETO"), idBoleto,
                        {{QStringLiteral("NOSSO_NUMERO"), QString::number(n)}});
        return n;
      },
      idBoleto);
  return QString::number(numero);
}

std::optional<QString> RECUSA_VALOR(double valor, const QString& rotulo) {
  // NaN is tested by name because it compares false with both limits and would otherwise be
  // refused below with the message about decimals.
  if (std::isnan(valor) || valor < 0) {
    return QStringLiteral("O valor digitado em \"%1\" é negativo.\nUm boleto só leva valores positivos.").arg(rotulo);
  }
  // The limit itself passes: 99999999.99 is accepted, 100000000 is not.
  if (valor > VALOR_MAXIMO) {
    return QStringLiteral("O valor digitado em \"%1\" passa do maior valor de um boleto, %2.")
        .arg(rotulo, ord::formatarMoeda(VALOR_MAXIMO));
  }
  // A typed amount of cents is the double its rounding to cents gives.
  if (ord::arredondar(valor) != valor) {
    // 10.01 rounds to itself and passes; 10.005 changes when rounded and is refused.
    return QStringLiteral("O valor digitado em \"%1\" tem mais de duas casas decimais.\nUm boleto leva reais e "
                          "centavos.")
        .arg(rotulo);
  }
  return std::nullopt;
}

std::optional<QString> RECUSA_VALOR_NOMINAL(double valor, const QString& rotulo) {
  // Only zero is decided here; negative and NaN amounts fall through to RECUSA_VALOR.
  if (valor == 0) {
    return QStringLiteral("O boleto precisa de um valor acima de zero em \"%1\".\nUm boleto só leva valores positivos.")
        .arg(rotulo);
  }
  return RECUSA_VALOR(valor, rotulo);
}

std::optional<QString> RECUSA_NOSSO_NUMERO(const QString& texto) {
  // An empty text passes, as all_of is true of no characters. The explicit range refuses signs,
  // spaces and the digits of other scripts, which QChar::isDigit would accept.
  const bool digitos = std::all_of(texto.cbegin(), texto.cend(),
                                   [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
  if (!digitos) {
    return QStringLiteral("O Nosso Número \"%1\" tem caracteres que não são algarismos.\nDigite só algarismos.")
        .arg(texto);
  }
  // Leading zeros count towards the length, since the text is measured and not its numeric value.
  if (texto.size() > NOSSO_NUMERO_DIGITOS) {
    return QStringLiteral("O Nosso Número \"%1\" tem %2 algarismos.\nO arquivo do boleto leva no máximo %3.")
        .arg(texto)
        .arg(texto.size())
        .arg(NOSSO_NUMERO_DIGITOS);
  }
  return std::nullopt;
}

}  // namespace MDL_BOLETOS
