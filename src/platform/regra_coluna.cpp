#include "platform/regra_coluna.h"

#include <QDate>

#include <algorithm>
#include <cmath>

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
  if (r.maximo > 0 && !(std::fabs(n) < r.maximo + folga)) return fora(mensagemAcimaDoMaximo(r.rotulo, r.maximo));
  return valor(std::move(v));
}

}  // namespace

bool casasDemais(double n, int casas) {
  const double escala = std::pow(10.0, casas);
  const double unidades = n * escala;
  return std::fabs(unidades - std::round(unidades)) > 1e-6 * std::max(1.0, std::fabs(unidades) * 1e-9);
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
      if (r.recusaCasas && r.casas >= 0 && std::isfinite(*n) && casasDemais(*n, r.casas)) {
        return fora(mensagemCasasDemais(r.rotulo, r.casas));
      }
      const double escrito = r.casas >= 0 ? arredondar(*n, r.casas) : *n;
      return comSinal(r, escrito, escrito);
    }
    case Fonte::Inteiro: {
      const std::optional<double> n = lerNumeroBr(texto);
      if (!n) return invalida();
      // A declared whole number (no decimals) told as such, like a number box's decimals.
      if (r.recusaCasas && r.casas >= 0 && std::isfinite(*n) && casasDemais(*n, r.casas)) {
        return fora(mensagemCasasDemais(r.rotulo, r.casas));
      }
      if (!(std::fabs(*n) < 9e18) || *n != static_cast<double>(static_cast<qint64>(*n))) {
        // Too large for a whole number: the declared largest value names it.
        if (r.maximo > 0 && std::isfinite(*n) && !(std::fabs(*n) < r.maximo + 0.5)) {
          return fora(mensagemAcimaDoMaximo(r.rotulo, r.maximo));
        }
        return invalida();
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

QString textoDaColuna(const RegraColuna& r, const Linha& l) {
  const QString& c = r.coluna;
  switch (r.fonte) {
    case Fonte::Texto: return l.texto(c);
    case Fonte::Numero:
      if (l.nulo(c)) return {};
      return r.formato.isEmpty() ? textoSimples(l.numero(c)) : formatarNumero(l.numero(c), r.formato);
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

QString mensagemAcimaDoMaximo(const QString& rotulo, double maximo) {
  return QStringLiteral("O valor digitado em \"%1\" é maior que o permitido (%2).")
      .arg(rotulo, textoSimples(maximo));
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
