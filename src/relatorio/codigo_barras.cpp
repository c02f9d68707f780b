#include "relatorio/codigo_barras.h"

#include <zint.h>

#include <memory>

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
  std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> z(ZBarcode_Create(), &ZBarcode_Delete);
  if (!z) {
    r.erro = QStringLiteral("sem memória");
    return r;
  }
  const bool ean = s == Simbologia::Ean13 || s == Simbologia::Ean8;
  z->symbology = ean ? BARCODE_EANX : BARCODE_CODE128;
  z->input_mode = UNICODE_MODE;
  z->output_options |= BARCODE_QUIET_ZONES;
  z->show_hrt = comTexto ? 1 : 0;
  const QByteArray dados = v.toUtf8();
  int e = ZBarcode_Encode(z.get(), reinterpret_cast<const unsigned char*>(dados.constData()),
                          static_cast<int>(dados.size()));
  if (e < ZINT_ERROR) e = ZBarcode_Buffer_Vector(z.get(), 0);
  if (e >= ZINT_ERROR || !z->vector || z->vector->width <= 0 || z->vector->height <= 0) {
    r.erro = ean ? QStringLiteral("dígito verificador do EAN-13 não confere")
                 : QStringLiteral("caracteres que o Code 128 não codifica");
    return r;
  }
  const double w = z->vector->width;
  const double h = z->vector->height;
  for (const zint_vector_rect* b = z->vector->rectangles; b; b = b->next) {
    if (b->colour == 8) continue;  // white: the paper shows through anyway
    r.barras.emplace_back(b->x / w, b->y / h, b->width / w, b->height / h);
  }
  // Narrow bars are two units wide in the library's vectors at scale 1.
  r.modulos = w / 2;
  for (const zint_vector_string* t = z->vector->strings; t; t = t->next) {
    const double largura = t->width > 0 ? t->width : w;
    // x is the text's anchor (its centre, its left or its right edge), y its baseline.
    const double esquerda = t->halign == 1 ? t->x : t->halign == 2 ? t->x - largura : t->x - largura / 2;
    r.textos.push_back({QString::fromUtf8(reinterpret_cast<const char*>(t->text)), esquerda / w, largura / w, t->y / h});
    r.tamanhoTexto = t->fsize / h;
  }
  return r;
}

}  // namespace ord::relatorio
