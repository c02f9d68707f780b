#include "platform/regra_coluna.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <cmath>

#include "platform/dominio_numero.h"
#include "platform/formato.h"
#include "platform/recusa.h"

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

// More decimals than `casas`; the binary noise of a typed decimal is none.
bool casasDemais(double n, int casas) {
  const double escala = std::pow(10.0, casas);
  const double unidades = n * escala;
  return std::fabs(unidades - std::round(unidades)) > 1e-6 * std::max(1.0, std::fabs(unidades) * 1e-9);
}

}  // namespace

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
      if (!n || !(std::fabs(*n) < 9e18) || *n != static_cast<double>(static_cast<qint64>(*n))) return invalida();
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

// ---------------------------------------------------------------- declared numbers (platform/dominio_numero.h)

namespace ord {

namespace {

// The declarations by table, in upper case. Filled as the program loads
// (each module's DominiosDaTabela), read by every insert and update after.
QHash<QString, const DominiosDaTabela*>& registroDeDominios() {
  static QHash<QString, const DominiosDaTabela*> r;
  return r;
}

}  // namespace

double DominioNumero::maximo() const { return std::pow(10.0, inteiros) - std::pow(10.0, -casas); }

DominioNumero dominioValor(const QString& coluna, const QString& rotulo, Sinal sinal) {
  return {.coluna = coluna, .rotulo = rotulo, .sinal = sinal};
}

DominioNumero dominioQuantidade(const QString& coluna, const QString& rotulo, Sinal sinal) {
  return {.coluna = coluna,
          .rotulo = rotulo,
          .sinal = sinal,
          .inteiros = kInteirosQuantidade,
          .casas = kCasasQuantidade,
          .arredonda = false};
}

DominioNumero dominioPreco(const QString& coluna, const QString& rotulo, int casas) {
  return {.coluna = coluna, .rotulo = rotulo, .casas = casas};
}

DominiosDaTabela::DominiosDaTabela(QString tabela, std::vector<DominioNumero> dominios)
    : tabela_(std::move(tabela)), dominios_(std::move(dominios)) {
  registroDeDominios().insert(tabela_.toUpper(), this);
}

const DominioNumero* DominiosDaTabela::de(const QString& coluna) const {
  for (const DominioNumero& d : dominios_) {
    if (d.coluna.compare(coluna, Qt::CaseInsensitive) == 0) return &d;
  }
  return nullptr;
}

RegraColuna DominiosDaTabela::regra(RegraColuna r) const {
  if (r.fonte != Fonte::Numero && r.fonte != Fonte::Inteiro) return r;
  const DominioNumero* d = de(r.coluna);
  return d ? regraDoDominio(std::move(r), *d) : r;
}

const DominiosDaTabela* dominiosDe(const QString& tabela) {
  const auto& r = registroDeDominios();
  if (r.isEmpty()) return nullptr;
  return r.value(tabela.toUpper(), nullptr);
}

std::vector<const DominiosDaTabela*> tabelasComDominio() {
  std::vector<const DominiosDaTabela*> v;
  for (const DominiosDaTabela* t : std::as_const(registroDeDominios())) v.push_back(t);
  std::sort(v.begin(), v.end(), [](auto* a, auto* b) { return a->tabela() < b->tabela(); });
  return v;
}

RegraColuna regraDoDominio(RegraColuna r, const DominioNumero& d) {
  r.sinal = d.sinal;
  r.maximo = d.maximo();
  if (r.casas < 0 || r.casas > d.casas) r.casas = d.casas;
  r.recusaCasas = !d.arredonda;
  return r;
}

std::optional<QString> foraDoDominio(const DominioNumero& d, double v, const QString& rotulo) {
  if (std::isnan(v)) return mensagemNumeroInvalido(rotulo);
  if ((d.sinal == Sinal::NaoNegativo && v < 0) || (d.sinal == Sinal::Positivo && !(v > 0))) {
    return d.sinal == Sinal::Positivo ? mensagemNaoPositivo(rotulo) : mensagemNegativo(rotulo);
  }
  const double maximo = d.maximo();
  // Half a unit of the last decimal over: what rounds to the largest value is in.
  if (!(std::fabs(v) < maximo + 0.5 * std::pow(10.0, -d.casas))) return mensagemAcimaDoMaximo(rotulo, maximo);
  // A column that rounds (money, prices) is written rounded by its boxes and
  // modules; one that refuses (a quantity) never takes a decimal more.
  if (!d.arredonda && casasDemais(v, d.casas)) return mensagemCasasDemais(rotulo, d.casas);
  return std::nullopt;
}

void exigirDescontoAteOBruto(double desconto, double bruto, const QString& rotulo) {
  if (arredondar(desconto, kCasasValor) > arredondar(bruto, kCasasValor)) {
    throw Recusa(QStringLiteral("O valor digitado em \"%1\" não pode ser maior que o valor bruto do item (%2).")
                     .arg(rotulo, formatarMoeda(arredondar(bruto, kCasasValor))));
  }
}

void verificarDominios(const QString& tabela, const Valores& valores) {
  const DominiosDaTabela* t = dominiosDe(tabela);
  if (!t) return;
  for (const auto& [coluna, valor] : valores) {
    const DominioNumero* d = t->de(coluna);
    if (!d || valor.isNull() || !valor.isValid()) continue;
    bool ok = false;
    const double v = valor.toDouble(&ok);
    if (!ok) continue;  // no number at all: the database tells what it makes of it
    if (std::optional<QString> m = foraDoDominio(*d, v, d->rotulo.isEmpty() ? d->coluna : d->rotulo)) {
      throw Recusa(*m + QStringLiteral("\nNada foi gravado."));
    }
  }
}

}  // namespace ord
