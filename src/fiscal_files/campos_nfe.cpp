#include "fiscal_files/campos_nfe.h"

#include <algorithm>

#include "fiscal_files/mdl_nf_eletronica.h"
#include "platform/formato.h"

namespace MDL_NF_ELETRONICA::interno {

namespace {

QString formatar(const QVariant& v, Forma forma) {
  switch (forma) {
    case Forma::Texto: return arquivos_fiscais::comoArmazenado(v);
    case Forma::Data: return FORMATA_DATA_NFE(arquivos_fiscais::paraData(v));
    case Forma::Dec2: return FORMATA_VALOR_2_DECIMAIS(v.toDouble());
    case Forma::Dec3: return FORMATA_VALOR_3_DECIMAIS(v.toDouble());
    case Forma::Dec4: return FORMATA_VALOR_4_DECIMAIS(v.toDouble());
    case Forma::Unitario:
      return ord::formatarNumero(v.toDouble(), QStringLiteral("#####0.00######")).replace(QLatin1Char(','),
                                                                                          QLatin1Char('.'));
    case Forma::Inteiro: return ord::formatarNumero(v.toDouble(), QStringLiteral("###,##0"));
  }
  return {};
}

bool vazioPelaRegra(const Campo& c, const QVariant& v, const Fonte& f) {
  switch (c.vazio) {
    case Vazio::SeNulo: return false;
    case Vazio::SeZero: return v.toDouble() == 0.0;
    case Vazio::SeNaoPositivo: return !(v.toDouble() > 0.0);
    case Vazio::SeOutraZero: return f.numero(c.outra) == 0.0;
  }
  return false;
}

}  // namespace

QString avaliar(const Campo& c, const Fonte& f, Referencias& refs) {
  const QVariant& v = f.valor(c.coluna);
  QString t;
  if (c.ref) {
    t = refs.texto(*c.ref, v.isNull() ? 0 : v.toLongLong());
  } else if (v.isNull()) {
    return c.seNulo ? QString::fromLatin1(c.seNulo) : QString();
  } else if (vazioPelaRegra(c, v, f)) {
    return {};
  } else {
    t = formatar(v, c.forma);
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

QString linha(const QString& tag, const QStringList& campos, bool barraInicial) {
  qsizetype tamanho = tag.size() + 2;
  for (const QString& c : campos) tamanho += c.size() + 1;
  QString l;
  l.reserve(tamanho);
  if (barraInicial) l += QLatin1Char('|');
  l += tag;
  l += QLatin1Char('|');
  for (const QString& c : campos) {
    const bool limpo = std::none_of(c.cbegin(), c.cend(), [](QChar ch) {
      return ch == QLatin1Char('|') || ch == QLatin1Char('\r') || ch == QLatin1Char('\n');
    });
    if (limpo) {
      l += c;
    } else {
      for (const QChar ch : c) {
        if (ch != QLatin1Char('|') && ch != QLatin1Char('\r') && ch != QLatin1Char('\n')) l += ch;
      }
    }
    l += QLatin1Char('|');
  }
  return l;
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
