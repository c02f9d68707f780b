#include "platform/dominio_numero.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/formato.h"
#include "platform/recusa.h"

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
  // Every insert and update asks this of each column it writes: names of
  // another length are passed over before the letter-case-blind comparison
  // (which folds each character in turn, and two names equal to it have the
  // same length).
  for (const DominioNumero& d : dominios_) {
    if (d.coluna.size() == coluna.size() && d.coluna.compare(coluna, Qt::CaseInsensitive) == 0) return &d;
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
  // The writers name their tables in capitals: found as given, with no
  // capitalised copy made for each write; any other spelling as before.
  if (const auto achada = r.constFind(tabela); achada != r.constEnd()) return *achada;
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

namespace {

void verificarValor(const DominiosDaTabela& t, const QString& coluna, const QVariant& valor) {
  const DominioNumero* d = t.de(coluna);
  if (!d || valor.isNull() || !valor.isValid()) return;
  bool ok = false;
  const double v = valor.toDouble(&ok);
  if (!ok) return;  // no number at all: the database tells what it makes of it
  if (std::optional<QString> m = foraDoDominio(*d, v, d->rotulo.isEmpty() ? d->coluna : d->rotulo)) {
    throw Recusa(*m + QStringLiteral("\nNada foi gravado."));
  }
}

}  // namespace

void verificarDominios(const QString& tabela, const Valores& valores) {
  const DominiosDaTabela* t = dominiosDe(tabela);
  if (!t) return;
  for (const auto& [coluna, valor] : valores) verificarValor(*t, coluna, valor);
}

void verificarDominios(const QString& tabela, const QStringList& colunas, const Params& valores) {
  const DominiosDaTabela* t = dominiosDe(tabela);
  if (!t) return;
  if (colunas.size() != valores.size()) {
    throw std::invalid_argument("verificarDominios: as colunas e os valores não se correspondem");
  }
  for (qsizetype i = 0; i < colunas.size(); ++i) verificarValor(*t, colunas[i], valores[i]);
}

}  // namespace ord
