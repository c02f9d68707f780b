#include "fiscal_files/conferencia_campos.h"

#include <utility>

#include "platform/arquivo_texto.h"
#include "platform/formato.h"

namespace arquivos_fiscais {

namespace {

QString milhares(qsizetype n) { return ord::formatarNumero(static_cast<double>(n), QStringLiteral("###,##0")); }

// Whether any character of the line may be one the code page lacks: most
// lines are plain ASCII and need no closer look.
bool soAscii(QStringView linha) {
  for (const QChar c : linha) {
    if (c.unicode() >= 0x80) return false;
  }
  return true;
}

}  // namespace

ConferenciaCampos::ConferenciaCampos(std::vector<RegistroLeiaute> leiaute, bool barraInicial)
    : leiaute_(std::move(leiaute)), barraInicial_(barraInicial) {}

const RegistroLeiaute* ConferenciaCampos::registro(QStringView tag) const {
  for (const RegistroLeiaute& r : leiaute_) {
    if (tag == QLatin1StringView(r.tag)) return &r;
  }
  return nullptr;
}

std::optional<Impedimento> ConferenciaCampos::conferir(const QString& linha) const {
  const QStringView l(linha);
  const qsizetype inicioTag = barraInicial_ ? 1 : 0;
  qsizetype fimTag = l.indexOf(QLatin1Char('|'), inicioTag);
  if (fimTag < 0) fimTag = l.size();
  const QStringView tag = l.mid(inicioTag, fimTag - inicioTag);
  const RegistroLeiaute* r = registro(tag);
  bool temLimite = false;
  if (r) {
    for (const CampoLeiaute& c : r->campos) temLimite = temLimite || c.maximo > 0;
  }
  const bool ascii = soAscii(l);
  if (ascii && !temLimite) return std::nullopt;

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
    if (ascii && (maximo == 0 || bruto.size() <= maximo)) continue;
    // The field as the file writes it: composed, so a letter sent decomposed
    // counts once and is held by the code page.
    const QString campo = ord::compostoParaArquivo(bruto.toString());
    if (const qsizetype p = ord::foraDoArquivo(campo); p >= 0) {
      return Impedimento{tag.toString(), nomeCampo(n + 1),
                         QStringLiteral("o caractere %1 não pode ser gravado no arquivo (Windows-1252)")
                             .arg(ord::descreverCaractere(campo, p))};
    }
    if (maximo > 0 && campo.size() > maximo) {
      return Impedimento{tag.toString(), nomeCampo(n + 1),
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
