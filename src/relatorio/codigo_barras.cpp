#include "relatorio/codigo_barras.h"

#include <zint.h>

#include <memory>

namespace ord::relatorio {

std::optional<Simbologia> lerSimbologia(const QString& nome) {
  const QString n = nome.trimmed().toLower().remove(QLatin1Char('-'));
  if (n == QLatin1String("ean13")) return Simbologia::Ean13;
  if (n == QLatin1String("code128")) return Simbologia::Code128;
  return std::nullopt;
}

Simbolo codificar(Simbologia s, const QString& valor, bool comTexto) {
  Simbolo r;
  const QString v = valor.trimmed();
  if (s == Simbologia::Ean13) {
    // The library also takes EAN-8 and add-ons under the same name: only the
    // thirteen-digit code (or its twelve digits) is an EAN-13 here.
    bool digitos = v.size() == 12 || v.size() == 13;
    for (const QChar c : v) digitos = digitos && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!digitos) {
      r.erro = QStringLiteral("EAN-13 de 12 ou 13 dígitos");
      return r;
    }
  }
  std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> z(ZBarcode_Create(), &ZBarcode_Delete);
  if (!z) {
    r.erro = QStringLiteral("sem memória");
    return r;
  }
  z->symbology = s == Simbologia::Ean13 ? BARCODE_EANX : BARCODE_CODE128;
  z->input_mode = UNICODE_MODE;
  z->output_options |= BARCODE_QUIET_ZONES;
  z->show_hrt = comTexto ? 1 : 0;
  const QByteArray dados = v.toUtf8();
  int e = ZBarcode_Encode(z.get(), reinterpret_cast<const unsigned char*>(dados.constData()),
                          static_cast<int>(dados.size()));
  if (e < ZINT_ERROR) e = ZBarcode_Buffer_Vector(z.get(), 0);
  if (e >= ZINT_ERROR || !z->vector || z->vector->width <= 0 || z->vector->height <= 0) {
    r.erro = s == Simbologia::Ean13 ? QStringLiteral("dígito verificador do EAN-13 não confere")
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
