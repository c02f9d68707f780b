#pragma once
// What a tax file may not carry, found in its finished lines before the file
// is made: a character Windows-1252 does not hold (an emoji or a Chinese
// letter pasted into a name would otherwise reach the office as "?"), or a
// text longer than the layout's field (the emitter or the bookkeeping would
// reject the whole file). The line is what leaves the program, so the check
// sees exactly what would be written, after every cut and cleaning.
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace arquivos_fiscais {

struct CampoLeiaute {
  const char* nome;
  int maximo = 0;  // the most characters the layout takes; 0: no limit is kept here
};

struct RegistroLeiaute {
  const char* tag;
  std::vector<CampoLeiaute> campos;  // in layout order, after the tag
};

// The first thing of a line that keeps its file from being made.
struct Impedimento {
  QString registro;  // the record's tag
  QString campo;     // the layout's name of the field ("campo 3" when the table names none)
  QString problema;  // what is wrong, ready for the message
};

class ConferenciaCampos {
 public:
  // barraInicial: the lines begin with "|" before the tag (as the EFD's do).
  ConferenciaCampos(std::vector<RegistroLeiaute> leiaute, bool barraInicial);

  std::optional<Impedimento> conferir(const QString& linha) const;

  const std::vector<RegistroLeiaute>& leiaute() const { return leiaute_; }

 private:
  const RegistroLeiaute* registro(QStringView tag) const;
  // The careful look at a line the quick pass found something in.
  std::optional<Impedimento> examinar(QStringView l, qsizetype fimTag, const RegistroLeiaute* r) const;

  std::vector<RegistroLeiaute> leiaute_;
  bool barraInicial_;
  // The records by the first letter of their tag: a file writes thousands
  // of lines, each looked up here.
  std::array<std::vector<const RegistroLeiaute*>, 128> porInicial_{};
  // Whether each record (in leiaute_'s order) has a field of limited size:
  // only its lines need their fields counted; any other line only needs its
  // characters looked at.
  std::vector<bool> comLimite_;
};

// "O arquivo não foi gerado: <problema> no campo "<campo>" do registro
// "<registro>", <origem>." and what to do. origem names where the text came
// from ("do cliente "ACME" (código 12)").
QString mensagemImpedimento(const Impedimento& i, const QString& origem);

// The records of the NF-e file (both layouts) and of the EFD, as their
// writers check them.
const ConferenciaCampos& conferenciaNfe();
const ConferenciaCampos& conferenciaEfd();

}  // namespace arquivos_fiscais
