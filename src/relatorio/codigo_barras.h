#pragma once
// Barcodes of the documents and labels, encoded by libzint and kept as
// vectors: the bars in a unit square and the human-readable text beside them,
// so they print sharp at any size on any device.
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

namespace ord::relatorio {

// Gtin: a stored GTIN as it stands, 13 digits as an EAN-13 and 8 as an
// EAN-8, its check digit checked (an item's EAN_GTIN on a stock label).
enum class Simbologia { Ean13, Ean8, Gtin, Code128 };

// The simbology of a definition's name ("ean13", "ean8", "gtin", "code128"), or nothing.
std::optional<Simbologia> lerSimbologia(const QString& nome);

// One run of the human-readable text, in the unit square like the bars.
struct TextoLegivel {
  QString texto;
  double esquerda = 0;
  double largura = 0;
  double base = 0;  // the baseline
};

// Why a Code 128 cannot hold a value: more characters than the symbol takes.
inline constexpr char kCode128LongoDemais[] = "código longo demais para o Code 128";

struct Simbolo {
  std::vector<QRectF> barras;  // in a unit square (0..1 across and down), quiet zones included
  std::vector<TextoLegivel> textos;
  double tamanhoTexto = 0;  // the text's height, as a share of the symbol's height
  double modulos = 0;       // the symbol's width in narrow bars, quiet zones included
  QString erro;             // why the value cannot be encoded (then nothing else is set)
};

// Encodes a value: EAN-13 takes 12 digits (the check digit is added) or 13
// (the check digit is checked), EAN-8 7 or 8 digits the same way, a GTIN 8
// or 13 digits whose check digit holds; Code 128 any text of Latin-1 characters.
Simbolo codificar(Simbologia s, const QString& valor, bool comTexto);

}  // namespace ord::relatorio
