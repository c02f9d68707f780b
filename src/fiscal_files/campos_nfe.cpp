/*
 * Turns columns of database rows into the "|"-separated fields of text lines, following Campo
 * descriptions that give the column, format, empty rule, cut and cleaning. avaliar returns a field
 * as a text of its own, while LinhaTxt writes it straight into a growing line. The two routes must
 * agree on format, cut and trimming, so a change in avaliarEm usually needs its twin in campoEm.
 * LinhaTxt also drops separators and line breaks from a field's text, which keeps the field count
 * of a line right. Lines share one text per thread, held from a line's construction to its
 * destruction.
 */
#include "fiscal_files/campos_nfe.h"

#include <algorithm>
#include <charconv>

#include "fiscal_files/mdl_nf_eletronica.h"
#include "platform/formato.h"

namespace MDL_NF_ELETRONICA::interno {

namespace {

QString formatar(const Fonte& f, int i, Forma forma) {
  switch (forma) {
    case Forma::Texto: return f.comoArmazenado(i);
    case Forma::Data: return FORMATA_DATA_NFE(arquivos_fiscais::paraData(f.valor(i)));
    case Forma::Dec2: return FORMATA_VALOR_2_DECIMAIS(f.numero(i));
    case Forma::Dec3: return FORMATA_VALOR_3_DECIMAIS(f.numero(i));
    case Forma::Dec4: return FORMATA_VALOR_4_DECIMAIS(f.numero(i));
    case Forma::Unitario: {
      QString t;
      ord::anexarDecimaisAte(t, f.numero(i), 2, 8, QLatin1Char('.'));
      return t;
    }
    case Forma::Inteiro: return ord::formatarNumero(f.numero(i), QStringLiteral("###,##0"));
  }
  return {};
}

// Callers have already dealt with a NULL column, so SeNulo has nothing left to test. The position
// outra is read only under SeOutraZero and is -1 for the other rules.
bool vazioPelaRegra(const Campo& c, const Fonte& f, int i, int outra) {
  switch (c.vazio) {
    case Vazio::SeNulo: return false;
    case Vazio::SeZero: return f.numero(i) == 0.0;
    // Written as a negated "greater than" so that a NaN also counts as empty. A value of -3 is
    // left blank here but still written under SeZero.
    case Vazio::SeNaoPositivo: return !(f.numero(i) > 0.0);
    case Vazio::SeOutraZero: return f.numero(outra) == 0.0;
  }
  return false;
}

// The position of the field's other column, when its empty rule reads one.
int outraDe(const Campo& c, const Fonte& f) { return c.vazio == Vazio::SeOutraZero ? f.indice(c.outra) : -1; }

QString avaliarEm(const Campo& c, const Fonte& f, int i, int outra, Referencias& refs) {
  QString t;
  if (c.ref) {
    // A reference goes round the empty rules: a NULL key asks for the text of key 0, and seNulo is
    // not used.
    t = refs.texto(*c.ref, f.nulo(i) ? 0 : f.inteiro(i));
  } else if (f.nulo(i)) {
    // The substitute text leaves at once, so neither the cut nor the cleaning touches it; campoEm
    // does the same.
    return c.seNulo ? QString::fromLatin1(c.seNulo) : QString();
  } else if (vazioPelaRegra(c, f, i, outra)) {
    return {};
  } else {
    t = formatar(f, i, c.forma);
  }
  switch (c.limpeza) {
    case Limpeza::Nenhuma:
      if (c.corte > 0) t = primeiros(t, c.corte);
      break;
    case Limpeza::DepoisDoCorte:
      if (c.corte > 0) t = primeiros(t, c.corte);
      t = RETIRA_ACENTOS(t);
      break;
    case Limpeza::AntesDoCorte:
      // The order matters when the cleaning changes the length: cutting last keeps the result
      // within corte, while cutting first does not ensure it.
      t = RETIRA_ACENTOS(t);
      if (c.corte > 0) t = primeiros(t, c.corte);
      break;
    case Limpeza::Telefone:
      // A telephone loses its inner blanks too and is not cut, whatever corte says.
      t = RETIRA_ACENTOS(t).remove(QLatin1Char(' '));
      break;
  }
  // Trimming follows the cut because the cut can expose a blank: "AB CD" cut to 3 is "AB ", which
  // becomes "AB".
  return c.aparaDireita ? aparaDireita(t) : t;
}

}  // namespace

// Looks the positions up once, so that many rows can be written without a search by name. It keeps
// a pointer to the Campo, which must outlive it, and the positions fit only rows with this same
// column layout.
CampoPosto::CampoPosto(const Campo& c, const arquivos_fiscais::Colunas& colunas)
    : campo(&c), i(colunas.indice(c.coluna)), outra(c.vazio == Vazio::SeOutraZero ? colunas.indice(c.outra) : -1) {}

QString avaliar(const Campo& c, const Fonte& f, Referencias& refs) {
  return avaliarEm(c, f, f.indice(c.coluna), outraDe(c, f), refs);
}

QStringList avaliar(const std::vector<Campo>& campos, const Fonte& f, Referencias& refs) {
  QStringList r;
  r.reserve(static_cast<qsizetype>(campos.size()));
  for (const Campo& c : campos) r.append(avaliar(c, f, refs));
  return r;
}

namespace {
struct Rascunho {
  QString texto;
  bool emUso = false;
};
// One text per thread, so lines built in different threads do not meet, and its memory can serve
// one line after another.
thread_local Rascunho tRascunho;
}  // namespace

// Runs in the constructors' initialiser lists, so the members it touches must be declared ahead of
// l_.
QString& LinhaTxt::rascunho(bool barraInicial) {
  // A line begun while another is being built (none is, today) has a text of its own.
  QString& l = tRascunho.emUso ? proprio_ : tRascunho.texto;
  // Recorded before emUso is raised, since afterwards the answer would be the same for everyone.
  // The destructor relies on it: a nested line must not release the text that the outer one still
  // holds.
  usaRascunho_ = !tRascunho.emUso;
  tRascunho.emUso = true;
  l.truncate(0);
  if (barraInicial) l += QLatin1Char('|');
  return l;
}

LinhaTxt::LinhaTxt(QLatin1StringView tag, bool barraInicial) : l_(rascunho(barraInicial)) {
  // The tag and its "|" in one append (tags are a few letters).
  char buf[16];
  // The strict comparison keeps a place for the "|": a tag of 15 characters fills the 16 bytes,
  // and a longer one takes the two appends below.
  if (tag.size() < static_cast<qsizetype>(sizeof buf)) {
    std::copy(tag.data(), tag.data() + tag.size(), buf);
    buf[tag.size()] = '|';
    ord::anexarLatin1(l_, buf, tag.size() + 1);
    return;
  }
  ord::anexarLatin1(l_, tag.data(), tag.size());
  fimDeCampo();
}

LinhaTxt::LinhaTxt(QStringView tag, bool barraInicial) : l_(rascunho(barraInicial)) {
  l_ += tag;
  l_ += QLatin1Char('|');
}

LinhaTxt::~LinhaTxt() {
  if (usaRascunho_) tRascunho.emUso = false;
}

// Ends the field that began at inicio. Text before that position belongs to finished fields, whose
// "|" must stay, so the search starts there.
void LinhaTxt::fecharCampo(qsizetype inicio) {
  const auto quebra = [](char16_t ch) { return ch == u'|' || ch == u'\r' || ch == u'\n'; };
  const char16_t* const comeco = reinterpret_cast<const char16_t*>(l_.constData());
  const char16_t* const fim = comeco + l_.size();
  const char16_t* primeiro = comeco + inicio;
  while (primeiro != fim && !quebra(*primeiro)) ++primeiro;
  if (primeiro != fim) {
    const qsizetype de = primeiro - comeco;
    qsizetype para = de;
    // Closes the gaps in place: para trails k, and each kept character moves back over the dropped
    // ones. A field "A|B" followed by a line break and "C" ends as "ABC".
    for (qsizetype k = de; k < l_.size(); ++k) {
      if (!quebra(l_[k].unicode())) l_[para++] = l_[k];
    }
    l_.truncate(para);
  }
  fimDeCampo();
}

void LinhaTxt::fimDeCampo() { ord::anexarLatin1(l_, "|", 1); }

LinhaTxt& LinhaTxt::operator<<(QStringView campo) {
  const qsizetype inicio = l_.size();
  // The resize may move the line's memory, so campo must not be a view into this same line;
  // repetir exists for that case.
  l_.resize(inicio + campo.size());
  std::copy(campo.begin(), campo.end(), l_.begin() + inicio);
  fecharCampo(inicio);
  return *this;
}

LinhaTxt& LinhaTxt::operator<<(QLatin1StringView campo) {
  const qsizetype inicio = l_.size();
  ord::anexarLatin1(l_, campo.data(), campo.size());
  fecharCampo(inicio);
  return *this;
}

LinhaTxt& LinhaTxt::repetir(qsizetype de, qsizetype ate) {
  // The copy comes from the line itself: it is sized first, then copied
  // from the part already there.
  const qsizetype fim = l_.size();
  l_.resize(fim + (ate - de));
  // The pointer is taken after the resize, which may have moved the text. The range must lie
  // within the old line and brings its own separators: in "|A|B|", repeating 1 to 3 gives
  // "|A|B|A|".
  char16_t* const d = reinterpret_cast<char16_t*>(l_.data());
  std::copy(d + de, d + ate, d + fim);
  return *this;
}

LinhaTxt& LinhaTxt::inteiro(qint64 n) {
  // The longest qint64 has 20 characters with its sign, so the conversion always fits, and the
  // byte held back from to_chars takes the "|".
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf - 1, n);
  *r.ptr++ = '|';
  ord::anexarLatin1(l_, buf, r.ptr - buf);
  return *this;
}

bool LinhaTxt::decimais(double v, int casas, char separador) {
  // The number and the field's "|" in one append; a number's text holds no
  // "|" nor line break, so it needs no cleaning.
  char buf[40];
  char* const fim = buf + sizeof buf - 1;
  *fim = '|';
  // The digits are laid down so that they end just before the "|" at fim, and p is where they
  // begin. On null nothing has been added to the line, so the caller can still write the field
  // another way.
  const char* p = ord::escreverDecimais(v, casas, separador, fim);
  if (!p) return false;
  ord::anexarLatin1(l_, p, fim + 1 - p);
  return true;
}

void LinhaTxt::campoEm(const Campo& c, const Fonte& f, int i, int outra, Referencias& refs) {
  const qsizetype inicio = l_.size();
  // The field is written straight into the line: the key's text, the value
  // formatted, then cut and its trailing blanks removed in place, as avaliar
  // makes them; only a field cleaned of accents goes through avaliar.
  if (c.limpeza != Limpeza::Nenhuma) {
    l_ += avaliarEm(c, f, i, outra, refs);
  } else if (!c.ref && f.nulo(i)) {
    if (c.seNulo) l_ += QLatin1StringView(c.seNulo);
  } else {
    if (c.ref) {
      l_ += refs.texto(*c.ref, f.nulo(i) ? 0 : f.inteiro(i));
    } else if (vazioPelaRegra(c, f, i, outra)) {
      return fimDeCampo();  // nothing written: nothing to cut or clean
    } else {
      // A number's text (digits, point, sign; "nan", "inf") has nothing to clean.
      const bool semCorte = c.corte == 0 && !c.aparaDireita;
      const int casas = c.forma == Forma::Dec2 ? 2 : c.forma == Forma::Dec3 ? 3 : c.forma == Forma::Dec4 ? 4 : 0;
      // A true result means the field is already closed with its "|", hence the direct return;
      // closing it again would add an empty field. On false the switch below writes the number.
      if (semCorte && casas > 0 && decimais(f.numero(i), casas, '.')) return;
      switch (c.forma) {
        case Forma::Texto: f.anexarComoArmazenado(i, l_); break;
        case Forma::Dec2: ord::anexarDecimais(l_, f.numero(i), 2, QLatin1Char('.')); break;
        case Forma::Dec3: ord::anexarDecimais(l_, f.numero(i), 3, QLatin1Char('.')); break;
        case Forma::Dec4: ord::anexarDecimais(l_, f.numero(i), 4, QLatin1Char('.')); break;
        case Forma::Unitario: ord::anexarDecimaisAte(l_, f.numero(i), 2, 8, QLatin1Char('.')); break;
        default: l_ += formatar(f, i, c.forma); break;
      }
      // Texts and dates go on to fecharCampo, which looks for separators in them; uncut numbers
      // skip that search.
      if (c.forma != Forma::Texto && c.forma != Forma::Data && semCorte) return fimDeCampo();
    }
    // Lengths count from inicio because the line already holds earlier fields: a field begun at 10
    // with corte 5 is cut back to position 15.
    if (c.corte > 0 && l_.size() - inicio > c.corte) l_.truncate(inicio + c.corte);
    if (c.aparaDireita) {
      qsizetype fim = l_.size();
      while (fim > inicio && l_[fim - 1] == QLatin1Char(' ')) --fim;
      l_.truncate(fim);
    }
  }
  fecharCampo(inicio);
}

LinhaTxt& LinhaTxt::campo(const Campo& c, const Fonte& f, Referencias& refs) {
  campoEm(c, f, f.indice(c.coluna), outraDe(c, f), refs);
  return *this;
}

LinhaTxt& LinhaTxt::campos(const std::vector<Campo>& c, const Fonte& f, Referencias& refs) {
  for (const Campo& k : c) campo(k, f, refs);
  return *this;
}

LinhaTxt& LinhaTxt::campo(const CampoPosto& c, const Fonte& f, Referencias& refs) {
  // A Fonte without a row reads every position as NULL.
  if (f.existe()) campoEm(*c.campo, f, c.i, c.outra, refs);
  else campoEm(*c.campo, f, -1, -1, refs);
  return *this;
}

LinhaTxt& LinhaTxt::campos(const std::vector<CampoPosto>& c, const Fonte& f, Referencias& refs) {
  for (const CampoPosto& k : c) campo(k, f, refs);
  return *this;
}

LinhaTxt& LinhaTxt::valorEfd(const Fonte& f, int i) {
  // NULL gives an empty field, while a stored zero is still written as a number, with a decimal
  // comma.
  if (f.nulo(i)) {
    fimDeCampo();
  } else if (!decimais(f.numero(i), 2, ',')) {
    const qsizetype inicio = l_.size();
    ord::anexarDecimais(l_, f.numero(i), 2, QLatin1Char(','));
    fecharCampo(inicio);
  }
  return *this;
}

LinhaTxt& LinhaTxt::comoArmazenado(const Fonte& f, int i) {
  const qsizetype inicio = l_.size();
  f.anexarComoArmazenado(i, l_);
  fecharCampo(inicio);
  return *this;
}

LinhaTxt& LinhaTxt::texto(const Fonte& f, int i, int corte, QLatin1StringView seVazio) {
  const qsizetype inicio = l_.size();
  f.anexarTexto(i, l_);
  // Here a corte of 0 removes the whole text, unlike in a Campo, where 0 means no cut. The
  // substitute is chosen after the cut and is not cut itself.
  if (l_.size() - inicio > corte) l_.truncate(inicio + corte);
  if (l_.size() == inicio) ord::anexarLatin1(l_, seVazio.data(), seVazio.size());
  fecharCampo(inicio);
  return *this;
}

LinhaTxt& LinhaTxt::texto(const Fonte& f, int i) {
  const qsizetype inicio = l_.size();
  f.anexarTexto(i, l_);
  fecharCampo(inicio);
  return *this;
}

QString linha(const QString& tag, const QStringList& campos, bool barraInicial) {
  LinhaTxt l(QStringView(tag), barraInicial);
  // Each field passes through operator<<, which strips separators and line breaks; the tag is
  // written as given.
  for (const QString& c : campos) l << c;
  return l.fechar();
}

// Reads the sign without converting to a number. No value means "not a plain decimal", which is
// different from 0: "-0.00" gives 0 and "-0.5" gives -1, while "1e3", "+5" and "." give none.
std::optional<int> sinalDecimal(const QString& texto) {
  if (texto.size() > 30) return std::nullopt;  // long texts go to the full reading
  qsizetype i = 0;
  const bool negativo = !texto.isEmpty() && texto[0] == QLatin1Char('-');
  if (negativo) ++i;
  bool digito = false;
  bool naoZero = false;
  bool ponto = false;
  for (; i < texto.size(); ++i) {
    const char16_t c = texto[i].unicode();
    if (c >= u'0' && c <= u'9') {
      digito = true;
      naoZero = naoZero || c != u'0';
    } else if (c == u'.' && !ponto) {
      ponto = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digito) return std::nullopt;
  return naoZero ? (negativo ? -1 : 1) : 0;
}

bool positivo(const QString& texto) {
  if (texto.isEmpty()) return false;
  // Texts that sinalDecimal declines, such as "1e3", are converted in full; one that is not a
  // number counts as not positive.
  if (const auto s = sinalDecimal(texto)) return *s > 0;
  bool ok = false;
  const double v = texto.toDouble(&ok);
  return ok && v > 0.0;
}

// Removes blanks only, not tabs or line breaks, matching the in-place loop in campoEm.
QString aparaDireita(QString texto) {
  while (texto.endsWith(QLatin1Char(' '))) texto.chop(1);
  return texto;
}

}  // namespace MDL_NF_ELETRONICA::interno
