#include "fiscal_files/conferencia_campos.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/arquivo_texto.h"
#include "platform/cp1252.h"
#include "platform/formato.h"

namespace arquivos_fiscais {

namespace {

QString milhares(qsizetype n) { return ord::formatarNumero(static_cast<double>(n), QStringLiteral("###,##0")); }

// Whether every character is below 0x80: four at a time, ORed together.
bool ascii(QStringView l) {
  const char16_t* p = l.utf16();
  const char16_t* const fim = p + l.size();
  std::uint64_t todos = 0;
  for (; fim - p >= 4; p += 4) {
    std::uint64_t quatro;
    std::memcpy(&quatro, p, sizeof quatro);
    todos |= quatro;
  }
  for (; p < fim; ++p) todos |= *p;
  return (todos & 0xFF80FF80FF80FF80ULL) == 0;
}

}  // namespace

ConferenciaCampos::ConferenciaCampos(std::vector<RegistroLeiaute> leiaute, bool barraInicial)
    : leiaute_(std::move(leiaute)), barraInicial_(barraInicial) {
  for (const RegistroLeiaute& r : leiaute_) {
    porInicial_[static_cast<unsigned char>(r.tag[0]) & 0x7F].push_back(&r);
    comLimite_.push_back(
        std::any_of(r.campos.begin(), r.campos.end(), [](const CampoLeiaute& c) { return c.maximo > 0; }));
  }
}

const RegistroLeiaute* ConferenciaCampos::registro(QStringView tag) const {
  if (tag.isEmpty() || tag[0].unicode() >= 0x80) return nullptr;
  for (const RegistroLeiaute* r : porInicial_[tag[0].unicode()]) {
    // The tag's letters one by one: no length of the record's tag is taken.
    qsizetype k = 0;
    while (k < tag.size() && r->tag[k] != '\0' && tag[k].unicode() == static_cast<unsigned char>(r->tag[k])) ++k;
    if (k == tag.size() && r->tag[k] == '\0') return r;
  }
  return nullptr;
}

std::optional<Impedimento> ConferenciaCampos::conferir(const QString& linha) const {
  const QStringView l(linha);
  const qsizetype inicioTag = barraInicial_ ? 1 : 0;
  // Tags are a few letters: the first "|" is found close by.
  qsizetype fimTag = inicioTag;
  while (fimTag < l.size() && l[fimTag] != QLatin1Char('|')) ++fimTag;
  const RegistroLeiaute* r = registro(l.mid(inicioTag, fimTag - inicioTag));
  // Most lines (amounts, codes) have no field of limited size and are plain
  // ASCII: one pass that only ORs the characters together tells so.
  const bool contar = r && comLimite_[static_cast<std::size_t>(r - leiaute_.data())];
  if (!contar && ascii(l)) return std::nullopt;
  // One quick pass: letters the code page holds and every field within its
  // size is the common line; anything else (a mark to compose, a character
  // to refuse, a field too long) gets the careful look.
  const std::size_t nCampos = contar ? r->campos.size() : 0;
  std::size_t n = 0;
  qsizetype inicioCampo = fimTag + 1;
  for (qsizetype k = 0; k < l.size(); ++k) {
    const char16_t u = l[k].unicode();
    if (u >= 0x80 && !ord::cp1252::contem(u)) return examinar(l, fimTag, r);
    if (u != u'|' || k <= fimTag) continue;
    if (n < nCampos && r->campos[n].maximo > 0 && k - inicioCampo > r->campos[n].maximo) return examinar(l, fimTag, r);
    ++n;
    inicioCampo = k + 1;
  }
  if (n < nCampos && r->campos[n].maximo > 0 && l.size() - inicioCampo > r->campos[n].maximo) {
    return examinar(l, fimTag, r);
  }
  return std::nullopt;
}

std::optional<Impedimento> ConferenciaCampos::examinar(QStringView l, qsizetype fimTag,
                                                       const RegistroLeiaute* r) const {
  const QString tag = l.mid(barraInicial_ ? 1 : 0, fimTag - (barraInicial_ ? 1 : 0)).toString();
  const auto nomeCampo = [&](int n) {
    return r && n <= static_cast<int>(r->campos.size()) ? QString::fromLatin1(r->campos[n - 1].nome)
                                                         : QStringLiteral("campo %1").arg(n);
  };
  int n = 0;
  for (qsizetype de = fimTag + 1; de < l.size(); ++n) {
    qsizetype ate = l.indexOf(QLatin1Char('|'), de);
    if (ate < 0) ate = l.size();
    const QStringView bruto = l.mid(de, ate - de);
    de = ate + 1;
    const int maximo = r && n < static_cast<int>(r->campos.size()) ? r->campos[n].maximo : 0;
    // The field as the file writes it: composed, so a letter sent decomposed
    // counts once and is held by the code page.
    const QString campo = ord::compostoParaArquivo(bruto.toString());
    if (const qsizetype p = ord::foraDoArquivo(campo); p >= 0) {
      return Impedimento{tag, nomeCampo(n + 1),
                         QStringLiteral("o caractere %1 não pode ser gravado no arquivo (Windows-1252)")
                             .arg(ord::descreverCaractere(campo, p))};
    }
    if (maximo > 0 && campo.size() > maximo) {
      return Impedimento{tag, nomeCampo(n + 1),
                         QStringLiteral("o texto tem %1 caracteres e o leiaute aceita no máximo %2")
                             .arg(milhares(campo.size()), milhares(maximo))};
    }
  }
  return std::nullopt;
}

QString mensagemImpedimento(const Impedimento& i, const QString& origem) {
  return QStringLiteral("O arquivo não foi gerado: %1 no campo \"%2\" do registro \"%3\", %4.\n\nCorrija o texto no "
                        "cadastro ou no documento e gere o arquivo de novo.")
      .arg(i.problema, i.campo, i.registro, origem);
}

}  // namespace arquivos_fiscais
