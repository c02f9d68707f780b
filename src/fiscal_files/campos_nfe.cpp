#include "fiscal_files/campos_nfe.h"

#include <algorithm>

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
    case Forma::Unitario:
      return ord::formatarNumero(f.numero(i), QStringLiteral("#####0.00######")).replace(QLatin1Char(','),
                                                                                         QLatin1Char('.'));
    case Forma::Inteiro: return ord::formatarNumero(f.numero(i), QStringLiteral("###,##0"));
  }
  return {};
}

bool vazioPelaRegra(const Campo& c, const Fonte& f, int i) {
  switch (c.vazio) {
    case Vazio::SeNulo: return false;
    case Vazio::SeZero: return f.numero(i) == 0.0;
    case Vazio::SeNaoPositivo: return !(f.numero(i) > 0.0);
    case Vazio::SeOutraZero: return f.numero(c.outra) == 0.0;
  }
  return false;
}

}  // namespace

QString avaliar(const Campo& c, const Fonte& f, Referencias& refs) {
  const int i = f.indice(c.coluna);
  QString t;
  if (c.ref) {
    t = refs.texto(*c.ref, f.nulo(i) ? 0 : f.inteiro(i));
  } else if (f.nulo(i)) {
    return c.seNulo ? QString::fromLatin1(c.seNulo) : QString();
  } else if (vazioPelaRegra(c, f, i)) {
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
      t = RETIRA_ACENTOS(t);
      if (c.corte > 0) t = primeiros(t, c.corte);
      break;
    case Limpeza::Telefone:
      t = RETIRA_ACENTOS(t).remove(QLatin1Char(' '));
      break;
  }
  return c.aparaDireita ? aparaDireita(t) : t;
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
thread_local Rascunho tRascunho;
}  // namespace

QString& LinhaTxt::rascunho(bool barraInicial) {
  // A line begun while another is being built (none is, today) has a text of its own.
  QString& l = tRascunho.emUso ? proprio_ : tRascunho.texto;
  usaRascunho_ = !tRascunho.emUso;
  tRascunho.emUso = true;
  l.truncate(0);
  if (barraInicial) l += QLatin1Char('|');
  return l;
}

LinhaTxt::LinhaTxt(QLatin1StringView tag, bool barraInicial) : l_(rascunho(barraInicial)) {
  l_ += tag;
  l_ += QLatin1Char('|');
}

LinhaTxt::LinhaTxt(QStringView tag, bool barraInicial) : l_(rascunho(barraInicial)) {
  l_ += tag;
  l_ += QLatin1Char('|');
}

LinhaTxt::~LinhaTxt() {
  if (usaRascunho_) tRascunho.emUso = false;
}

void LinhaTxt::fecharCampo(qsizetype inicio) {
  const auto quebra = [](QChar ch) {
    return ch == QLatin1Char('|') || ch == QLatin1Char('\r') || ch == QLatin1Char('\n');
  };
  const auto primeiro = std::find_if(l_.cbegin() + inicio, l_.cend(), quebra);
  if (primeiro != l_.cend()) {
    const qsizetype de = primeiro - l_.cbegin();
    qsizetype para = de;
    for (qsizetype k = de; k < l_.size(); ++k) {
      if (!quebra(l_[k])) l_[para++] = l_[k];
    }
    l_.truncate(para);
  }
  l_ += QLatin1Char('|');
}

LinhaTxt& LinhaTxt::operator<<(QStringView campo) {
  const qsizetype inicio = l_.size();
  l_ += campo;
  fecharCampo(inicio);
  return *this;
}

LinhaTxt& LinhaTxt::operator<<(QLatin1StringView campo) {
  const qsizetype inicio = l_.size();
  l_ += campo;
  fecharCampo(inicio);
  return *this;
}

LinhaTxt& LinhaTxt::campo(const Campo& c, const Fonte& f, Referencias& refs) {
  const qsizetype inicio = l_.size();
  // A field that is only its value formatted (no key, cut or cleaning) is
  // written straight; the others go through avaliar.
  if (c.ref || c.limpeza != Limpeza::Nenhuma || c.corte > 0 || c.aparaDireita) {
    l_ += avaliar(c, f, refs);
  } else {
    const int i = f.indice(c.coluna);
    if (f.nulo(i)) {
      if (c.seNulo) l_ += QLatin1StringView(c.seNulo);
    } else if (!vazioPelaRegra(c, f, i)) {
      switch (c.forma) {
        case Forma::Texto: f.anexarComoArmazenado(i, l_); break;
        case Forma::Dec2: ord::anexarDecimais(l_, f.numero(i), 2, QLatin1Char('.')); break;
        case Forma::Dec3: ord::anexarDecimais(l_, f.numero(i), 3, QLatin1Char('.')); break;
        case Forma::Dec4: ord::anexarDecimais(l_, f.numero(i), 4, QLatin1Char('.')); break;
        default: l_ += formatar(f, i, c.forma); break;
      }
    }
  }
  fecharCampo(inicio);
  return *this;
}

LinhaTxt& LinhaTxt::campos(const std::vector<Campo>& c, const Fonte& f, Referencias& refs) {
  for (const Campo& k : c) campo(k, f, refs);
  return *this;
}

LinhaTxt& LinhaTxt::valorEfd(const Fonte& f, int i) {
  const qsizetype inicio = l_.size();
  if (!f.nulo(i)) ord::anexarDecimais(l_, f.numero(i), 2, QLatin1Char(','));
  fecharCampo(inicio);
  return *this;
}

LinhaTxt& LinhaTxt::comoArmazenado(const Fonte& f, int i) {
  const qsizetype inicio = l_.size();
  f.anexarComoArmazenado(i, l_);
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
  for (const QString& c : campos) l << c;
  return l.fechar();
}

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
  if (const auto s = sinalDecimal(texto)) return *s > 0;
  bool ok = false;
  const double v = texto.toDouble(&ok);
  return ok && v > 0.0;
}

QString aparaDireita(QString texto) {
  while (texto.endsWith(QLatin1Char(' '))) texto.chop(1);
  return texto;
}

}  // namespace MDL_NF_ELETRONICA::interno
