#include "relatorio/codigo_barras.h"

#include "platform/modulo.h"

namespace ord::relatorio {

std::optional<Simbologia> lerSimbologia(const QString& nome) {
  const QString n = nome.trimmed().toLower().remove(QLatin1Char('-'));
  if (n == QLatin1String("ean13")) return Simbologia::Ean13;
  if (n == QLatin1String("ean8")) return Simbologia::Ean8;
  if (n == QLatin1String("gtin")) return Simbologia::Gtin;
  if (n == QLatin1String("code128")) return Simbologia::Code128;
  return std::nullopt;
}

namespace {

bool soDigitos(const QString& v) {
  for (const QChar c : v) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  }
  return !v.isEmpty();
}

// The GTIN check digit of the digits before it: weights 3 and 1 from the right.
QChar digitoGtin(const QString& corpo) {
  int soma = 0;
  for (qsizetype i = 0; i < corpo.size(); ++i) {
    const int d = corpo[corpo.size() - 1 - i].digitValue();
    soma += i % 2 == 0 ? 3 * d : d;
  }
  return QChar(u'0' + (10 - soma % 10) % 10);
}

}  // namespace

Simbolo codificar(Simbologia s, const QString& valor, bool comTexto) {
  Simbolo r;
  QString v = valor.trimmed();
  if (s == Simbologia::Gtin) {
    if (!soDigitos(v) || (v.size() != 8 && v.size() != 13)) {
      r.erro = QStringLiteral("GTIN de 8 ou 13 dígitos");
      return r;
    }
    if (digitoGtin(v.left(v.size() - 1)) != v.back()) {
      r.erro = QStringLiteral("dígito verificador do GTIN não confere");
      return r;
    }
    s = v.size() == 8 ? Simbologia::Ean8 : Simbologia::Ean13;
  }
  if (s == Simbologia::Ean13) {
    // The library also takes EAN-8 and add-ons under the same name: only the
    // thirteen-digit code (or its twelve digits) is an EAN-13 here.
    if (!soDigitos(v) || (v.size() != 12 && v.size() != 13)) {
      r.erro = QStringLiteral("EAN-13 de 12 ou 13 dígitos");
      return r;
    }
  }
  if (s == Simbologia::Ean8) {
    // Checked here and handed over as 7 digits: the library reads the length
    // to tell EAN-8 from the others and adds the check digit itself.
    if (!soDigitos(v) || (v.size() != 7 && v.size() != 8)) {
      r.erro = QStringLiteral("EAN-8 de 7 ou 8 dígitos");
      return r;
    }
    if (v.size() == 8) {
      if (digitoGtin(v.left(7)) != v.back()) {
        r.erro = QStringLiteral("dígito verificador do EAN-8 não confere");
        return r;
      }
      v.chop(1);
    }
  }
  // The bars themselves are drawn by libzint, in the module "ordanix_codigo_barras"
  // that the first barcode loads.
  using Fn = void (*)(bool, const QByteArray&, bool, Simbolo&);
  try {
    funcaoExigida<Fn>("ordanix_codigo_barras", "ordanix_codigo_barras_vetores", QStringLiteral("de códigos de barras"))(
        s == Simbologia::Ean13 || s == Simbologia::Ean8, v.toUtf8(), comTexto, r);
  } catch (const Erro& e) {
    r.erro = e.texto();
  }
  return r;
}

}  // namespace ord::relatorio
