// The module "ordanix_codigo_barras": the bars of a barcode encoded by libzint,
// loaded by the first barcode (relatorio/codigo_barras.cpp) so the program
// starts without libzint.
#include <zint.h>

#include <QByteArray>

#include <memory>

#include "relatorio/codigo_barras.h"

// The value `dados` (already checked for its symbology) as an EAN (`ean`) or
// Code 128 symbol in `r`, or the reason it cannot be encoded in r.erro.
extern "C" Q_DECL_EXPORT void ordanix_codigo_barras_vetores(bool ean, const QByteArray& dados, bool comTexto,
                                                           ord::relatorio::Simbolo& r) {
  std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> z(ZBarcode_Create(), &ZBarcode_Delete);
  if (!z) {
    r.erro = QStringLiteral("sem memória");
    return;
  }
  z->symbology = ean ? BARCODE_EANX : BARCODE_CODE128;
  z->input_mode = UNICODE_MODE;
  z->output_options |= BARCODE_QUIET_ZONES;
  z->show_hrt = comTexto ? 1 : 0;
  int e = ZBarcode_Encode(z.get(), reinterpret_cast<const unsigned char*>(dados.constData()),
                          static_cast<int>(dados.size()));
  if (e < ZINT_ERROR) e = ZBarcode_Buffer_Vector(z.get(), 0);
  if (e >= ZINT_ERROR || !z->vector || z->vector->width <= 0 || z->vector->height <= 0) {
    // The library answers "too long" before it looks at the characters: a long
    // code of plain letters must not be told it has characters Code 128 lacks.
    r.erro = ean                           ? QStringLiteral("dígito verificador do EAN-13 não confere")
             : e == ZINT_ERROR_TOO_LONG ? QString::fromUtf8(ord::relatorio::kCode128LongoDemais)
                                        : QStringLiteral("caracteres que o Code 128 não codifica");
    return;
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
}
