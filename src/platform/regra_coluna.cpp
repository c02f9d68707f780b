#include "platform/regra_coluna.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/formato.h"

namespace ord {

namespace {

Escrita valor(QVariant v) { return {Escrita::Tipo::Valor, std::move(v)}; }
Escrita invalida() { return {Escrita::Tipo::Invalida, {}}; }

Escrita fora(QString mensagem) { return {Escrita::Tipo::ForaDoSinal, {}, std::move(mensagem)}; }

// A number as its rule's sign and largest value take it.
Escrita comSinal(const RegraColuna& r, double n, QVariant v) {
  const bool recusado = (r.sinal == Sinal::NaoNegativo && n < 0) || (r.sinal == Sinal::Positivo && !(n > 0));
  if (recusado) return fora(mensagemSinal(r));
  // What rounds to the largest value at the column's decimals is in.
  const double folga = r.casas >= 0 ? 0.5 * std::pow(10.0, -r.casas) : 0.0;
  if (r.maximo > 0 && !(std::fabs(n) < r.maximo + folga)) {
    return fora(mensagemAcimaDoMaximo(r.rotulo, r.maximo, r.casas));
  }
  return valor(std::move(v));
}

// The decimals typed after the comma, trailing zeros aside ("1,2300": 2); 0
// for a text with none. The text is one lerNumeroBr read.
int casasDigitadas(QStringView texto) {
  const qsizetype virgula = texto.lastIndexOf(QLatin1Char(','));
  if (virgula < 0) return 0;
  qsizetype fim = virgula + 1;
  while (fim < texto.size() && texto[fim].isDigit()) ++fim;
  while (fim > virgula + 1 && texto[fim - 1] == QLatin1Char('0')) --fim;
  return static_cast<int>(fim - virgula - 1);
}

// The decimals a number pattern shows at most ("###,##0.00#######": 9); -1
// for no pattern (the number as it is).
int casasDoFormato(const QString& formato) {
  if (formato.isEmpty()) return -1;
  const qsizetype ponto = formato.indexOf(QLatin1Char('.'));
  if (ponto < 0) return 0;
  int n = 0;
  for (qsizetype i = ponto + 1; i < formato.size(); ++i) {
    if (formato[i] == QLatin1Char('0') || formato[i] == QLatin1Char('#')) ++n;
  }
  return n;
}

}  // namespace

int casasDaEscrita(const RegraColuna& r) {
  if (r.casas < 0 || r.recusaCasas) return r.casas;
  const int doFormato = casasDoFormato(r.formato);
  return doFormato >= 0 && doFormato < r.casas ? doFormato : r.casas;
}

bool casasDemais(double n, int casas) {
  // Judged exactly: a decimal typed with no more than `casas` decimals comes
  // back from its rounding as the very same double; what a computation left
  // differs from it by a few units in its last place at most. A typed
  // 0,000001 in a box of whole numbers is no binary noise.
  const double a = std::fabs(n);
  return std::fabs(a - arredondar(a, casas)) > 8 * std::numeric_limits<double>::epsilon() * a;
}

Escrita escritaDaCaixa(const RegraColuna& r, const QString& texto) {
  if (r.fonte == Fonte::Marca) return valor(texto == r.marcado ? 1 : 0);
  // A blank is text, but no number, date or key.
  const bool vazio = r.fonte == Fonte::Texto ? texto.isEmpty() : texto.trimmed().isEmpty();
  if (vazio) {
    switch (r.vazio) {
      case Vazio::Nulo: return valor(QVariant());
      case Vazio::Zero: return comSinal(r, 0, r.fonte == Fonte::Numero ? QVariant(0.0) : QVariant(qint64{0}));
      case Vazio::NaoGrava: return {Escrita::Tipo::NaoGrava, {}};
      case Vazio::Padrao: return valor(r.padrao);
    }
  }
  switch (r.fonte) {
    case Fonte::Texto: return valor(texto);
    case Fonte::Numero: {
      const std::optional<double> n = lerNumeroBr(texto);
      if (!n) return invalida();
      if (r.recusaCasas && r.casas >= 0 && std::isfinite(*n) &&
          (casasDigitadas(texto) > r.casas || casasDemais(*n, r.casas))) {
        return fora(mensagemCasasDemais(r.rotulo, r.casas));
      }
      const int casas = casasDaEscrita(r);
      const double escrito = casas >= 0 ? arredondar(*n, casas) : *n;
      Escrita e = comSinal(r, escrito, escrito);
      e.arredondado = escrito != *n;
      return e;
    }
    case Fonte::Inteiro: {
      const std::optional<double> n = lerNumeroBr(texto);
      if (!n) return invalida();
      if (!std::isfinite(*n) || !(std::fabs(*n) < 9e18)) {
        // Too large for a whole number: the declared largest value names it.
        if (r.maximo > 0 && std::isfinite(*n)) return fora(mensagemAcimaDoMaximo(r.rotulo, r.maximo, 0));
        return invalida();
      }
      // A decimal digit other than zero is no part of a whole number, however small.
      if (casasDigitadas(texto) > 0 || *n != static_cast<double>(static_cast<qint64>(*n))) {
        return fora(mensagemCasasDemais(r.rotulo, 0));
      }
      return comSinal(r, *n, static_cast<qint64>(*n));
    }
    case Fonte::Data:
    case Fonte::DataOuNulo: {
      const QDate d = lerDataBr(texto);
      if (d.isValid()) return valor(d);
      return r.fonte == Fonte::Data ? invalida() : valor(QVariant());
    }
    case Fonte::Id: {
      const qint64 id = texto.trimmed().toLongLong();
      return valor(id > 0 ? id : qint64{0});
    }
    case Fonte::Marca: break;
  }
  return valor(QVariant());
}

QString textoDoNumero(const RegraColuna& r, double n) {
  return r.formato.isEmpty() ? textoSimples(n) : formatarNumero(n, r.formato);
}

QString textoDaColuna(const RegraColuna& r, const Linha& l) {
  const QString& c = r.coluna;
  switch (r.fonte) {
    case Fonte::Texto: return l.texto(c);
    case Fonte::Numero:
      if (l.nulo(c)) return {};
      return textoDoNumero(r, l.numero(c));
    case Fonte::Inteiro: return l.nulo(c) ? QString() : QString::number(l.inteiro(c));
    case Fonte::Data:
    case Fonte::DataOuNulo: return dataBr(l.data(c));
    case Fonte::Marca: return l.logico(c) ? r.marcado : r.desmarcado;
    case Fonte::Id: return {};
  }
  return {};
}

const RegraColuna* regraDaCaixa(const std::vector<RegraColuna>& regras, const QString& caixa) {
  for (const RegraColuna& r : regras) {
    if (!caixa.isEmpty() && r.caixa == caixa) return &r;
  }
  return nullptr;
}

QString mensagemNumeroInvalido(const QString& rotulo) {
  return QStringLiteral("O valor digitado em \"%1\" não é um número.\n"
                        "Digite o número com vírgula decimal, por exemplo 17,5.")
      .arg(rotulo);
}

QString mensagemNegativo(const QString& rotulo) {
  return QStringLiteral("O valor digitado em \"%1\" não pode ser negativo.").arg(rotulo);
}

QString mensagemNaoPositivo(const QString& rotulo) {
  return QStringLiteral("O valor digitado em \"%1\" deve ser maior que zero.").arg(rotulo);
}

QString textoDoMaximo(double maximo, int casas) {
  if (casas < 0) return textoSimples(maximo);
  // The largest the check takes: the largest value itself at the decimals
  // it holds; when its declared decimals pass what a double holds
  // (10^13 less a unit of the tenth decimal is 10^13 itself, refused), the
  // last number below it at the decimals the number below holds.
  const double folga = 0.5 * std::pow(10.0, -casas);
  int c = casasQueCabem(maximo, casas);
  double fator = std::pow(10.0, c);
  double n = std::round(maximo * fator);
  if (!(n / fator < maximo + folga)) {
    c = casasQueCabem(std::nextafter(maximo, 0.0), casas);
    fator = std::pow(10.0, c);
    n = std::ceil(maximo * fator) - 1;
  }
  QString padrao = QStringLiteral("###,##0");
  if (c > 0) padrao += QLatin1Char('.') + QString(c, QLatin1Char('0'));
  return formatarNumero(n / fator, padrao);
}

QString mensagemAcimaDoMaximo(const QString& rotulo, double maximo, int casas) {
  return QStringLiteral("O valor digitado em \"%1\" é maior que o permitido (%2).")
      .arg(rotulo, textoDoMaximo(maximo, casas));
}

QString mensagemCasasDemais(const QString& rotulo, int casas) {
  // A column of whole numbers (volumes) says so rather than "more than 0 decimals".
  if (casas == 0) return QStringLiteral("O valor digitado em \"%1\" deve ser um número inteiro.").arg(rotulo);
  return QStringLiteral("O valor digitado em \"%1\" tem mais de %2 casas decimais.").arg(rotulo).arg(casas);
}

QString mensagemSinal(const RegraColuna& r) {
  return r.sinal == Sinal::Positivo ? mensagemNaoPositivo(r.rotulo) : mensagemNegativo(r.rotulo);
}

std::optional<QString> recusaDaCaixa(const RegraColuna& r, const QString& texto) {
  Escrita e = escritaDaCaixa(r, texto);
  switch (e.tipo) {
    case Escrita::Tipo::ForaDoSinal: return std::move(e.recusa);
    case Escrita::Tipo::Invalida: return mensagemNumeroInvalido(r.rotulo);
    case Escrita::Tipo::Valor:
    case Escrita::Tipo::NaoGrava: break;
  }
  return std::nullopt;
}

}  // namespace ord
