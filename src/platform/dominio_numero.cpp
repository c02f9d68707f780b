#include "platform/dominio_numero.h"

#include <QHash>

#include <algorithm>
#include <array>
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

// 10^e as std::pow gives it, from a table made by it for the exponents the
// declarations use: every insert and update checks its numbers against
// these, and pow was a tenth of an item's save outside the engine.
double potenciaDe10(int e) {
  constexpr int kMenor = -32, kMaior = 32;
  static const auto kTabela = [] {
    std::array<double, kMaior - kMenor + 1> t{};
    for (int k = kMenor; k <= kMaior; ++k) t[static_cast<std::size_t>(k - kMenor)] = std::pow(10.0, k);
    return t;
  }();
  if (e < kMenor || e > kMaior) return std::pow(10.0, e);
  return kTabela[static_cast<std::size_t>(e - kMenor)];
}

// A name's hash, blind to the case of ASCII letters: its length and a few of
// its characters (the first and last four, two between); false when one of
// those is outside ASCII (whose case Qt folds its own way). Hashing every
// character cost more than the comparison it spares.
bool espalharAscii(QStringView nome, quint32& h) {
  const qsizetype n = nome.size();
  const char16_t* p = nome.utf16();
  quint32 fora = 0;  // the sampled characters or-ed: 0x80 and up when one is outside ASCII
  h = (2166136261u ^ static_cast<quint32>(n)) * 16777619u;
  // A letter's two cases differ in the bit 0x20 only: cleared, they hash
  // alike (a few other characters too, which only share a slot).
  const auto mistura = [&](char16_t u) {
    fora |= u;
    h = (h ^ (u & 0xFFDFu)) * 16777619u;
  };
  if (n <= 10) {
    for (qsizetype i = 0; i < n; ++i) mistura(p[i]);
  } else {
    const qsizetype posicoes[] = {0, 1, 2, 3, n / 3, n / 2, n - 4, n - 3, n - 2, n - 1};
    for (const qsizetype i : posicoes) mistura(p[i]);
  }
  return fora < 0x80;
}

// Two names of one length equal but for letter case, as Qt's comparison
// ignoring case finds them: ASCII letters folded here, and a name with
// another character compared by Qt.
bool iguaisSemCaixa(QStringView a, QStringView b) {
  for (qsizetype i = 0; i < a.size(); ++i) {
    char16_t x = a[i].unicode(), y = b[i].unicode();
    if (x == y) continue;
    if (x >= 0x80 || y >= 0x80) return a.compare(b, Qt::CaseInsensitive) == 0;
    if (x >= 'a' && x <= 'z') x = static_cast<char16_t>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char16_t>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

double DominioNumero::maximo() const { return potenciaDe10(inteiros) - potenciaDe10(-casas); }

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

DominioNumero dominioAliquota(const QString& coluna, const QString& rotulo, int casas) {
  return {.coluna = coluna, .rotulo = rotulo, .inteiros = 3, .casas = casas, .arredonda = false};
}

DominioNumero dominioInteiro(const QString& coluna, const QString& rotulo, int inteiros, Sinal sinal) {
  return {.coluna = coluna, .rotulo = rotulo, .sinal = sinal, .inteiros = inteiros, .casas = 0, .arredonda = false};
}

std::vector<ColunaLivre> colunasLivres(std::initializer_list<const char*> colunas, const QString& motivo) {
  std::vector<ColunaLivre> v;
  v.reserve(colunas.size());
  for (const char* c : colunas) v.push_back({QString::fromLatin1(c), motivo});
  return v;
}

std::vector<ColunaLivre> marcas(std::initializer_list<const char*> colunas) {
  return colunasLivres(colunas, QStringLiteral("marca 0/1"));
}

DominiosDaTabela::DominiosDaTabela(QString tabela, std::vector<DominioNumero> dominios, std::vector<ColunaLivre> livres)
    : tabela_(std::move(tabela)), dominios_(std::move(dominios)), livres_(std::move(livres)) {
  // One declaration per table: a second one would hide the first from the writer's check.
  if (registroDeDominios().contains(tabela_.toUpper())) {
    qFatal("DominiosDaTabela: %s declarada duas vezes", qPrintable(tabela_));
  }
  registroDeDominios().insert(tabela_.toUpper(), this);
  // Every insert and update asks for each column it writes (an invoice's
  // item, a hundred-odd, against some fifty declarations): found by a table
  // of the names, not by comparing it with each. A few declarations are
  // passed over as fast by their lengths: no table for them.
  constexpr std::size_t kPoucos = 16;
  if (dominios_.size() <= kPoucos) return;
  std::size_t n = 8;
  while (n < 2 * dominios_.size()) n *= 2;
  std::vector<qint32> vagas(n, -1);
  for (std::size_t i = 0; i < dominios_.size(); ++i) {
    quint32 h = 0;
    if (!espalharAscii(dominios_[i].coluna, h)) return;  // compared one by one
    for (std::size_t k = h & (n - 1);; k = (k + 1) & (n - 1)) {
      if (vagas[k] < 0) {
        vagas[k] = static_cast<qint32>(i);
        break;
      }
      // The first declaration of a name answers for it, as the comparison did.
      if (QStringView(dominios_[static_cast<std::size_t>(vagas[k])].coluna)
              .compare(dominios_[i].coluna, Qt::CaseInsensitive) == 0) {
        break;
      }
    }
  }
  vagas_ = std::move(vagas);
}

const DominioNumero* DominiosDaTabela::de(QStringView coluna) const {
  quint32 h = 0;
  if (vagas_.empty() || !espalharAscii(coluna, h)) return comparando(coluna);
  const std::size_t mascara = vagas_.size() - 1;
  for (std::size_t k = h & mascara;; k = (k + 1) & mascara) {
    const qint32 i = vagas_[k];
    if (i < 0) return nullptr;
    const DominioNumero& d = dominios_[static_cast<std::size_t>(i)];
    if (d.coluna.size() == coluna.size() && iguaisSemCaixa(d.coluna, coluna)) return &d;
  }
}

const DominioNumero* DominiosDaTabela::comparando(QStringView coluna) const {
  // Names of another length are passed over before the letter-case-blind
  // comparison (which folds each character in turn, and two names equal to
  // it have the same length).
  for (const DominioNumero& d : dominios_) {
    if (d.coluna.size() == coluna.size() && QStringView(d.coluna).compare(coluna, Qt::CaseInsensitive) == 0) {
      return &d;
    }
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
  if (!(std::fabs(v) < maximo + 0.5 * potenciaDe10(-d.casas))) return mensagemAcimaDoMaximo(rotulo, maximo, d.casas);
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
