#include "relatorio/elementos.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLineF>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "foundation/mdl_funcoes.h"
#include "platform/formato.h"
#include "relatorio/codigo_barras.h"

namespace ord::relatorio {

// ---------------------------------------------------------------------------
// Values

QString formatarValor(const QVariant& v, const QString& formato) {
  if (v.isNull() || !v.isValid()) return QString();
  if (formato.compare(QLatin1String("dd/mm/yyyy"), Qt::CaseInsensitive) == 0) {
    QDate d = v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
    if (!d.isValid() && v.typeId() == QMetaType::QDateTime) d = v.toDateTime().date();
    return d.isValid() ? dataBr(d) : v.toString();
  }
  if (formato.startsWith(QLatin1String("hh:mm"), Qt::CaseInsensitive)) {
    QTime t = v.typeId() == QMetaType::QTime ? v.toTime() : QTime::fromString(v.toString().left(8), Qt::ISODate);
    if (!t.isValid()) return v.toString();
    return t.toString(formato.size() > 5 ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
  }
  if (formato == QLatin1String("cnpjcpf")) {
    const QString doc = v.toString().trimmed();
    return doc.isEmpty() ? doc : MDL_FUNCOES::FORMATA_CNPJ_CPF(doc);
  }
  if (formato == QLatin1String("cep")) {
    QString digitos = v.toString();
    digitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    return digitos.size() == 8 ? digitos.left(5) + QLatin1Char('-') + digitos.mid(5) : v.toString();
  }
  if (formato == QLatin1String("simnao")) {
    return v.toLongLong() != 0 ? QStringLiteral("SIM") : QStringLiteral("NÃO");
  }
  if (formato.contains(QLatin1Char('0')) || formato.contains(QLatin1Char('#'))) {
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? formatarNumero(d, formato) : v.toString();
  }
  if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
    return formatarNumero(v.toDouble(), QStringLiteral("0.##########"));
  }
  if (v.typeId() == QMetaType::QDate) return dataBr(v.toDate());
  return v.toString();
}

double Agregador::calcular(Funcao f, int coluna, Faixa faixa) {
  if (f == Funcao::Contagem) return static_cast<double>(std::max<qint64>(0, faixa.fim - faixa.inicio));
  const QString chave = QStringLiteral("%1|%2|%3|%4")
                            .arg(static_cast<int>(f))
                            .arg(coluna)
                            .arg(faixa.inicio)
                            .arg(faixa.fim);
  const auto it = memo_.constFind(chave);
  if (it != memo_.cend()) return *it;
  const double nada = std::numeric_limits<double>::quiet_NaN();
  double soma = 0;
  qint64 n = 0;
  double menor = nada;
  double maior = nada;
  double primeiro = nada;
  double ultimo = nada;
  if (coluna >= 0) {
    for (qint64 p = faixa.inicio; p < faixa.fim; ++p) {
      const QVariant& v = t_->valor((*linhas_)[static_cast<std::size_t>(p)], coluna);
      if (v.isNull()) continue;
      const double d = v.toDouble();
      if (n == 0) primeiro = d;
      ultimo = d;
      soma += d;
      ++n;
      if (n == 1 || d < menor) menor = d;
      if (n == 1 || d > maior) maior = d;
    }
  }
  double r = soma;
  if (f == Funcao::Media) r = n ? soma / static_cast<double>(n) : nada;
  if (f == Funcao::Minimo) r = menor;
  if (f == Funcao::Maximo) r = maior;
  if (f == Funcao::Primeiro) r = primeiro;
  if (f == Funcao::Ultimo) r = ultimo;
  memo_.insert(chave, r);
  return r;
}

QVariant Ambiente::valor(int coluna) const {
  const qint64 l = linha();
  if (l < 0 || coluna < 0 || !tabela) return QVariant();
  return tabela->valor(l, coluna);
}

std::optional<Faixa> Ambiente::escopo(const QString& nome) const {
  const std::size_t n = grupos ? std::min(nGrupos, grupos->size()) : 0;
  if (nome.compare(QLatin1String("grupo"), Qt::CaseInsensitive) == 0) return n ? (*grupos)[n - 1] : relatorio;
  if (nome.compare(QLatin1String("relatorio"), Qt::CaseInsensitive) == 0) return relatorio;
  if (nome.compare(QLatin1String("pagina"), Qt::CaseInsensitive) == 0) return paginaAtual;
  if (nome.compare(QLatin1String("acumulado"), Qt::CaseInsensitive) == 0) return acumulado;
  if (nomesGrupos) {
    for (std::size_t k = 0; k < nomesGrupos->size() && k < n; ++k) {
      if ((*nomesGrupos)[k].compare(nome, Qt::CaseInsensitive) == 0) return (*grupos)[k];
    }
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------
// Texts with placeholders

namespace {

enum Especial { Pagina, Paginas, Data, Hora, Emissao, Inicio, Fim, Hoje, Empresa, Titulo, Continuacao, Contas, Participante };

const std::map<QString, Especial>& especiais() {
  static const std::map<QString, Especial> m = {
      {QStringLiteral("PAGINA"), Pagina},   {QStringLiteral("PAGINAS"), Paginas},
      {QStringLiteral("DATA"), Data},       {QStringLiteral("HORA"), Hora},
      {QStringLiteral("EMISSAO"), Emissao}, {QStringLiteral("INICIO"), Inicio},
      {QStringLiteral("FIM"), Fim},         {QStringLiteral("HOJE"), Hoje},
      {QStringLiteral("EMPRESA"), Empresa},
      {QStringLiteral("TITULO"), Titulo},   {QStringLiteral("CONTINUACAO"), Continuacao},
      {QStringLiteral("CONTAS"), Contas},   {QStringLiteral("PARTICIPANTE"), Participante}};
  return m;
}

int colunaDe(const Tabela* t, const QString& nome, const Tabela*& tabelaVista, int& coluna) {
  if (t != tabelaVista) {
    tabelaVista = t;
    coluna = t ? t->indice(nome) : -1;
  }
  return coluna;
}

}  // namespace

Modelo::Modelo(const QString& texto) {
  qsizetype i = 0;
  QString literal;
  while (i < texto.size()) {
    if (texto[i] != QLatin1Char('{')) {
      literal += texto[i++];
      continue;
    }
    const qsizetype fim = texto.indexOf(QLatin1Char('}'), i);
    if (fim < 0) throw ErroRelatorio(QStringLiteral("\"{\" sem \"}\" no texto \"%1\"").arg(texto));
    if (!literal.isEmpty()) partes_.push_back({Parte::Tipo::Literal, literal, {}});
    literal.clear();
    const QString dentro = texto.mid(i + 1, fim - i - 1);
    if (dentro.startsWith(QLatin1Char('#'))) {
      const QString nome = dentro.mid(1).trimmed().toUpper();
      const auto it = especiais().find(nome);
      if (it == especiais().end()) {
        throw ErroRelatorio(QStringLiteral("valor \"{%1}\" desconhecido no texto \"%2\"").arg(dentro, texto));
      }
      if (it->second == Paginas) totalPaginas_ = true;
      partes_.push_back({Parte::Tipo::Especial, nome, {}});
    } else {
      const qsizetype dois = dentro.indexOf(QLatin1Char(':'));
      const QString campo = (dois < 0 ? dentro : dentro.left(dois)).trimmed();
      if (campo.isEmpty()) throw ErroRelatorio(QStringLiteral("campo vazio no texto \"%1\"").arg(texto));
      partes_.push_back({Parte::Tipo::Campo, campo, dois < 0 ? QString() : dentro.mid(dois + 1)});
    }
    i = fim + 1;
  }
  if (!literal.isEmpty()) partes_.push_back({Parte::Tipo::Literal, literal, {}});
}

QStringList Modelo::campos() const {
  QStringList r;
  for (const Parte& p : partes_) {
    if (p.tipo == Parte::Tipo::Campo) r << p.texto;
  }
  return r;
}

std::vector<Modelo::CampoImpresso> Modelo::camposImpressos() const {
  std::vector<CampoImpresso> r;
  QString antes;
  for (const Parte& p : partes_) {
    if (p.tipo == Parte::Tipo::Campo) {
      r.push_back({antes, p.texto, p.formato});
      antes.clear();
    } else {
      antes = p.tipo == Parte::Tipo::Literal ? p.texto : QString();
    }
  }
  return r;
}

bool Modelo::semValores(const Ambiente& a) const {
  bool algum = false;
  for (const Parte& p : partes_) {
    if (p.tipo != Parte::Tipo::Campo) continue;
    algum = true;
    if (!formatarValor(a.valor(colunaDe(a.tabela, p.texto, p.tabela, p.coluna)), p.formato).isEmpty()) return false;
  }
  return algum;
}

QString Modelo::montar(const Ambiente& a) const {
  if (partes_.size() == 1 && partes_[0].tipo == Parte::Tipo::Literal) return partes_[0].texto;
  QString r;
  for (const Parte& p : partes_) {
    switch (p.tipo) {
      case Parte::Tipo::Literal:
        r += p.texto;
        break;
      case Parte::Tipo::Campo:
        r += formatarValor(a.valor(colunaDe(a.tabela, p.texto, p.tabela, p.coluna)), p.formato);
        break;
      case Parte::Tipo::Especial: {
        const Contexto* c = a.contexto;
        switch (especiais().at(p.texto)) {
          case Pagina:
            r += QString::number(a.pagina);
            break;
          case Paginas:
            r += kMarcaTotalPaginas;
            break;
          case Data:
            if (c) r += dataBr(c->emissao.date());
            break;
          case Hora:
            if (c) r += c->emissao.time().toString(QStringLiteral("HH:mm"));
            break;
          case Emissao:
            if (c) r += c->emissao.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
            break;
          case Inicio:
            if (c) r += dataBr(c->inicio);
            break;
          case Fim:
            if (c) r += dataBr(c->fim);
            break;
          case Hoje:
            if (c) r += dataBr(c->hoje.isValid() ? c->hoje : c->emissao.date());
            break;
          case Contas:
            if (c) r += c->pagar ? QStringLiteral("Contas a Pagar") : QStringLiteral("Contas a Receber");
            break;
          case Participante:
            if (c) r += c->pagar ? QStringLiteral("Fornecedor") : QStringLiteral("Cliente");
            break;
          case Empresa:
            if (c) r += c->empresa;
            break;
          case Titulo:
            if (a.titulo) r += *a.titulo;
            break;
          case Continuacao:
            if (a.continuacao) r += QStringLiteral(" (continuação)");
            break;
        }
        break;
      }
    }
  }
  return r;
}

// ---------------------------------------------------------------------------
// Attributes

namespace atributo {

double comprimento(const QDomElement& e, const QString& nome, double padrao) {
  if (!e.hasAttribute(nome)) return padrao;
  bool ok = false;
  const double v = e.attribute(nome).trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(v)) {
    throw ErroRelatorio(QStringLiteral("<%1 %2=\"%3\">: não é uma medida em milímetros")
                            .arg(e.tagName(), nome, e.attribute(nome)));
  }
  return mm(v);
}

bool simNao(const QDomElement& e, const QString& nome, bool padrao) {
  if (!e.hasAttribute(nome)) return padrao;
  const QString v = e.attribute(nome).trimmed().toLower();
  if (v == QLatin1String("sim")) return true;
  if (v == QLatin1String("nao") || v == QLatin1String("não")) return false;
  throw ErroRelatorio(QStringLiteral("<%1 %2=\"%3\">: use \"sim\" ou \"nao\"").arg(e.tagName(), nome, e.attribute(nome)));
}

QColor cor(const QDomElement& e, const QString& nome, const QColor& padrao) {
  if (!e.hasAttribute(nome)) return padrao;
  const QColor c = QColor::fromString(e.attribute(nome).trimmed());
  if (!c.isValid()) {
    throw ErroRelatorio(QStringLiteral("<%1 %2=\"%3\">: cor inválida (use #RRGGBB)").arg(e.tagName(), nome, e.attribute(nome)));
  }
  return c;
}

}  // namespace atributo

namespace {

using namespace atributo;

QRectF geometria(const QDomElement& e, bool exigeTamanho) {
  const QRectF r(comprimento(e, QStringLiteral("x"), 0), comprimento(e, QStringLiteral("y"), 0),
                 comprimento(e, QStringLiteral("largura"), 0), comprimento(e, QStringLiteral("altura"), 0));
  if (exigeTamanho && (r.width() <= 0 || r.height() <= 0)) {
    throw ErroRelatorio(QStringLiteral("<%1> sem largura ou altura").arg(e.tagName()));
  }
  return r;
}

QString exigir(const QDomElement& e, const QString& nome) {
  const QString v = e.attribute(nome).trimmed();
  if (v.isEmpty()) throw ErroRelatorio(QStringLiteral("<%1> sem o atributo %2").arg(e.tagName(), nome));
  return v;
}

Qt::Alignment alinhamento(const QDomElement& e, Qt::Alignment horizontal, Qt::Alignment vertical) {
  const QString h = e.attribute(QStringLiteral("alinhamento")).trimmed();
  if (h == QLatin1String("esquerda")) horizontal = Qt::AlignLeft;
  else if (h == QLatin1String("centro")) horizontal = Qt::AlignHCenter;
  else if (h == QLatin1String("direita")) horizontal = Qt::AlignRight;
  else if (h == QLatin1String("justificado")) horizontal = Qt::AlignJustify;
  else if (!h.isEmpty()) throw ErroRelatorio(QStringLiteral("<%1 alinhamento=\"%2\">: use esquerda, centro, direita ou justificado").arg(e.tagName(), h));
  const QString v = e.attribute(QStringLiteral("vertical")).trimmed();
  if (v == QLatin1String("topo")) vertical = Qt::AlignTop;
  else if (v == QLatin1String("centro")) vertical = Qt::AlignVCenter;
  else if (v == QLatin1String("base")) vertical = Qt::AlignBottom;
  else if (!v.isEmpty()) throw ErroRelatorio(QStringLiteral("<%1 vertical=\"%2\">: use topo, centro ou base").arg(e.tagName(), v));
  return horizontal | vertical;
}

QFont fonte(const QDomElement& e, const Padroes& p) {
  const QString familia = e.attribute(QStringLiteral("fonte"), p.familia).trimmed();
  bool ok = true;
  const double pontos =
      e.hasAttribute(QStringLiteral("tamanho")) ? e.attribute(QStringLiteral("tamanho")).toDouble(&ok) : p.pontos;
  if (!ok || pontos <= 0) throw ErroRelatorio(QStringLiteral("<%1 tamanho=\"%2\">: não é um tamanho de fonte").arg(e.tagName(), e.attribute(QStringLiteral("tamanho"))));
  return fonteRelatorio(familia, pontos, simNao(e, QStringLiteral("negrito"), false),
                        simNao(e, QStringLiteral("italico"), false));
}

// Text, field, and the texts of a list report.
class ElementoTexto : public Elemento {
 public:
  ElementoTexto(const QRectF& geo, Modelo modelo, const QFont& f, const QColor& cor, Qt::Alignment al, double recuo,
                bool quebra, int maxLinhas, bool reduzir, bool nadaSemValores = false, bool codigo = false)
      : Elemento(geo),
        modelo_(std::move(modelo)),
        estilo_(f, cor, al, quebra, maxLinhas, reduzir, codigo),
        recuo_(recuo),
        nadaSemValores_(nadaSemValores) {}

  QStringList campos() const override { return modelo_.campos(); }
  const Modelo* modelo() const override { return &modelo_; }
  bool cresce() const override { return estilo_.quebra; }
  double medir(const Ambiente& a) const override { return altura(modelo_.montar(a)); }

  void produzir(const Ambiente& a, QPointF origem, PaginaRelatorio& pagina) const override {
    if (nadaSemValores_ && modelo_.semValores(a)) return;
    QString texto = modelo_.montar(a);
    if (texto.isEmpty()) return;
    QRectF r = geo_.translated(origem);
    if (estilo_.quebra) {
      r.setHeight(altura(texto));
      r.adjust(recuo_, recuo_, -recuo_, -recuo_);
    } else {
      r.adjust(recuo_, 0, -recuo_, 0);
    }
    Primitiva p;
    p.tipo = Primitiva::Tipo::Texto;
    p.totalPaginas = modelo_.totalPaginas();
    p.legenda = modelo_.fixo();
    p.r = r;
    p.texto = std::move(texto);
    p.estilo = &estilo_;
    pagina.push_back(std::move(p));
  }

 private:
  double altura(const QString& texto) const {
    if (!estilo_.quebra) return geo_.height();
    return std::max(geo_.height(), std::ceil(estilo_.alturaQuebrado(texto, geo_.width() - 2 * recuo_) + 2 * recuo_));
  }
  Modelo modelo_;
  EstiloTexto estilo_;
  double recuo_;
  bool nadaSemValores_;
};

// A list's label with values (a group's band, a totals line's name): on its
// one line as any text when it fits; else, never smaller nor cut, on as many
// lines as it needs at its size (broken as a code is: a label may hold one),
// the band and its grey background growing with it.
class ElementoRotulo : public Elemento {
 public:
  ElementoRotulo(const QRectF& geo, Modelo modelo, const QFont& f, Qt::Alignment al, double recuo, QColor fundo)
      : Elemento(geo),
        modelo_(std::move(modelo)),
        linha_(f, Qt::black, al, false),
        quebrado_(f, Qt::black, (al & Qt::AlignHorizontal_Mask) | Qt::AlignTop, false, 0, false, true),
        recuo_(recuo),
        fundo_{fundo, 0, fundo} {}

  QStringList campos() const override { return modelo_.campos(); }
  const Modelo* modelo() const override { return &modelo_; }
  bool cresce() const override { return true; }
  double medir(const Ambiente& a) const override { return altura(modelo_.montar(a)); }

  void produzir(const Ambiente& a, QPointF origem, PaginaRelatorio& pagina) const override {
    const QString texto = modelo_.montar(a);
    QRectF r = geo_.translated(origem);
    r.setHeight(altura(texto));
    if (fundo_.preenchimento.isValid()) {
      Primitiva f;
      f.tipo = Primitiva::Tipo::Retangulo;
      f.r = r;
      f.traco = &fundo_;
      pagina.push_back(std::move(f));
    }
    if (texto.isEmpty()) return;
    Primitiva p;
    p.tipo = Primitiva::Tipo::Texto;
    p.totalPaginas = modelo_.totalPaginas();
    p.legenda = modelo_.fixo();
    p.texto = texto;
    if (cabe(texto)) {
      p.r = r.adjusted(recuo_, 0, -recuo_, 0);
      p.estilo = &linha_;
    } else {
      // The lines stand where the one line would have started.
      const double margem = (geo_.height() - linha_.metricas.height()) / 2;
      p.r = r.adjusted(recuo_, margem, -recuo_, -margem);
      p.estilo = &quebrado_;
    }
    pagina.push_back(std::move(p));
  }

 private:
  bool cabe(const QString& texto) const {
    return linha_.metricas.horizontalAdvance(texto) <= geo_.width() - 2 * recuo_;
  }
  double altura(const QString& texto) const {
    if (texto.isEmpty() || cabe(texto)) return geo_.height();
    const double margem = geo_.height() - linha_.metricas.height();
    return std::max(geo_.height(), std::ceil(quebrado_.alturaQuebrado(texto, geo_.width() - 2 * recuo_) + margem));
  }
  Modelo modelo_;
  EstiloTexto linha_;
  EstiloTexto quebrado_;
  double recuo_;
  Traco fundo_;
};

// A caption or a formatted value (a number, a date) shrinks rather than be
// cut unless the definition says otherwise; other texts are cut with "…". A
// field without a format marked reduzir="sim" is a code (a product's, an
// NCM, a plate), as a list's code column is: at its size on as many lines as
// it needs, never smaller nor cut, the band growing with it.
std::unique_ptr<Elemento> lerTexto(const QDomElement& e, const Padroes& p, const QString& modelo, bool formatado,
                                   bool campo = false) {
  Modelo m(modelo);
  const bool reduzir = simNao(e, QStringLiteral("reduzir"), formatado || m.fixo());
  const bool codigo = campo && !formatado && reduzir;
  const bool quebra = codigo || simNao(e, QStringLiteral("quebra"), false);
  return std::make_unique<ElementoTexto>(
      geometria(e, true), std::move(m), fonte(e, p), cor(e, QStringLiteral("cor"), Qt::black),
      // A code on one line sits as its row's other cells do; on more, it fills its grown place.
      alinhamento(e, Qt::AlignLeft, quebra && !codigo ? Qt::AlignTop : Qt::AlignVCenter),
      comprimento(e, QStringLiteral("recuo"), 0), quebra,
      codigo ? 0 : e.attribute(QStringLiteral("maxLinhas"), QStringLiteral("0")).toInt(), reduzir && !codigo, false,
      codigo);
}

// Texts stacked in a place that cannot grow (a label): rows of texts (those
// that start at the same height) from the top, each as tall as its texts
// need, pushing the rows under it down as far as they must (a row keeps the
// gap written above it, up to kFolgaEmpurrada; one written further down
// stays put until the rows above reach it). When the rows no longer fit, what
// says least gives way first: a text that may (minLinhas) gives up lines,
// then a code that may (menor) is drawn smaller, half a point at a time down
// to that size, on more lines; a code is never cut.
class ElementoPilha : public Elemento {
 public:
  static constexpr double kFolgaEmpurrada = 0.5 * kDpPorMm;
  struct Parte {
    std::vector<std::unique_ptr<Elemento>> formas;  // as written, then each one giving up more
    bool cedeLinhas = false;                        // else it gives way in size, if at all
  };
  ElementoPilha(const QRectF& geo, std::vector<Parte> partes) : Elemento(geo), partes_(std::move(partes)) {
    for (std::size_t i = 0; i < partes_.size(); ++i) {
      const double topo = partes_[i].formas.front()->geometria().top();
      auto fila = std::find_if(filas_.begin(), filas_.end(), [&](const std::vector<std::size_t>& f) {
        return std::abs(partes_[f.front()].formas.front()->geometria().top() - topo) < 0.5;
      });
      if (fila == filas_.end()) filas_.push_back({i});
      else fila->push_back(i);
      std::size_t& mais = partes_[i].cedeLinhas ? maisLinhas_ : maisTamanhos_;
      mais = std::max(mais, partes_[i].formas.size() - 1);
    }
    std::sort(filas_.begin(), filas_.end(), [this](const auto& a, const auto& b) {
      return partes_[a.front()].formas.front()->geometria().top() < partes_[b.front()].formas.front()->geometria().top();
    });
  }

  QStringList campos() const override {
    QStringList r;
    for (const Parte& p : partes_) r += p.formas.front()->campos();
    return r;
  }
  std::vector<const Elemento*> partes() const override {
    std::vector<const Elemento*> r;
    for (const Parte& p : partes_) r.push_back(p.formas.front().get());
    return r;
  }
  bool imprimeTotalPaginas() const override {
    return std::any_of(partes_.begin(), partes_.end(), [](const Parte& p) {
      return std::any_of(p.formas.begin(), p.formas.end(), [](const auto& f) { return f->imprimeTotalPaginas(); });
    });
  }

  void produzir(const Ambiente& a, QPointF origem, PaginaRelatorio& pagina) const override {
    const Arranjo arranjo = escolher(a);
    for (std::size_t i = 0; i < partes_.size(); ++i) {
      partes_[i].formas[arranjo.forma[i]]->produzir(a, origem + QPointF(0, arranjo.desce[i]), pagina);
    }
  }

 private:
  struct Arranjo {
    std::vector<std::size_t> forma;
    std::vector<double> desce;
    double fim = 0;
  };

  Arranjo arranjar(const Ambiente& a, std::size_t linhas, std::size_t tamanho) const {
    Arranjo r;
    r.forma.resize(partes_.size());
    r.desce.resize(partes_.size());
    for (std::size_t i = 0; i < partes_.size(); ++i) {
      r.forma[i] = std::min(partes_[i].cedeLinhas ? linhas : tamanho, partes_[i].formas.size() - 1);
    }
    double acimaEscrita = -1;  // the written bottom of the row above, and where it now ends
    double acima = 0;
    for (const auto& fila : filas_) {
      const double topo = partes_[fila.front()].formas.front()->geometria().top();
      double escrito = 0;
      double medido = 0;
      for (const std::size_t i : fila) {
        const Elemento& e = *partes_[i].formas[r.forma[i]];
        const QRectF& g = e.geometria();
        escrito = std::max(escrito, g.bottom());
        medido = std::max(medido, g.top() + (e.cresce() ? e.medir(a) : g.height()));
      }
      const double desce =
          acimaEscrita < 0 ? 0 : std::max(0.0, acima + std::clamp(topo - acimaEscrita, 0.0, kFolgaEmpurrada) - topo);
      for (const std::size_t i : fila) r.desce[i] = desce;
      acimaEscrita = escrito;
      acima = medido + desce;
      r.fim = std::max(r.fim, acima);
    }
    return r;
  }

  Arranjo escolher(const Ambiente& a) const {
    const double fundo = geo_.bottom() + 0.5;
    Arranjo r;
    for (std::size_t l = 0; l <= maisLinhas_; ++l) {
      r = arranjar(a, l, 0);
      if (r.fim <= fundo) return r;
    }
    for (std::size_t t = 1; t <= maisTamanhos_; ++t) {
      r = arranjar(a, maisLinhas_, t);
      if (r.fim <= fundo) return r;
    }
    return r;
  }

  std::vector<Parte> partes_;
  std::vector<std::vector<std::size_t>> filas_;  // indices into partes_, top row first
  std::size_t maisLinhas_ = 0;
  std::size_t maisTamanhos_ = 0;
};

// A sum, count, average, least or greatest value, a share, or one sum over
// another (a weighted average, a margin), over a run of rows.
class ElementoResumo : public Elemento {
 public:
  ElementoResumo(const QRectF& geo, std::optional<Funcao> f, QString campo, QString escopo, QString sobre,
                 QString formato, const QFont& fonte, const QColor& cor, Qt::Alignment al, double recuo,
                 QString divisor = QString(), double fator = 1)
      : Elemento(geo),
        funcao_(f),
        campo_(std::move(campo)),
        divisor_(std::move(divisor)),
        fator_(fator),
        escopo_(std::move(escopo)),
        sobre_(std::move(sobre)),
        formato_(std::move(formato)),
        estilo_(fonte, cor, al, false, 0, true),
        recuo_(recuo) {}

  QStringList campos() const override {
    QStringList r;
    for (const QString& n : {campo_, divisor_}) {
      if (!n.isEmpty()) r << n;
    }
    return r;
  }
  QStringList escopos() const override {
    QStringList r;
    for (const QString& n : {escopo_, sobre_}) {
      if (!n.isEmpty()) r << n;
    }
    return r;
  }

  void produzir(const Ambiente& a, QPointF origem, PaginaRelatorio& pagina) const override {
    if (!a.agregador) return;
    const int coluna = campo_.isEmpty() ? -1 : colunaDe(a.tabela, campo_, tabela_, coluna_);
    const auto faixa = [&](const QString& nome, const Faixa& padrao) {
      if (nome.isEmpty()) return padrao;
      return a.escopo(nome).value_or(Faixa{});
    };
    double valor = 0;
    QString texto;
    if (!funcao_ && divisor_.isEmpty()) {
      // A share: this band's sum over the sum of the run above it.
      const double parte = a.agregador->calcular(Funcao::Soma, coluna, faixa(escopo_, a.propria));
      const double todo = a.agregador->calcular(Funcao::Soma, coluna, faixa(sobre_, a.pai));
      if (todo == 0) return;
      texto = formatarNumero(100 * parte / todo, formato_) + QLatin1Char('%');
    } else if (!divisor_.isEmpty()) {
      // Both sums over the same rows; nothing when the divisor sums to zero.
      const Faixa f = faixa(escopo_, a.propria);
      const int d = colunaDe(a.tabela, divisor_, tabelaDivisor_, colunaDivisor_);
      const double baixo = a.agregador->calcular(Funcao::Soma, d, f);
      if (baixo == 0 || std::isnan(baixo)) return;
      texto = formatarNumero(fator_ * a.agregador->calcular(Funcao::Soma, coluna, f) / baixo, formato_);
    } else {
      valor = a.agregador->calcular(*funcao_, coluna, faixa(escopo_, a.propria));
      if (std::isnan(valor)) return;
      texto = formatarNumero(valor, formato_);
    }
    Primitiva p;
    p.tipo = Primitiva::Tipo::Texto;
    p.r = geo_.translated(origem).adjusted(recuo_, 0, -recuo_, 0);
    p.texto = std::move(texto);
    p.estilo = &estilo_;
    pagina.push_back(std::move(p));
  }

 private:
  std::optional<Funcao> funcao_;  // nothing: a share or a ratio
  QString campo_;
  QString divisor_;  // a ratio: sum of campo_ over sum of divisor_, times fator_
  double fator_;
  QString escopo_;
  QString sobre_;
  QString formato_;
  EstiloTexto estilo_;
  double recuo_;
  mutable const Tabela* tabela_ = nullptr;
  mutable int coluna_ = -1;
  mutable const Tabela* tabelaDivisor_ = nullptr;
  mutable int colunaDivisor_ = -1;
};

std::unique_ptr<Elemento> lerResumo(const QDomElement& e, const Padroes& p) {
  const QString nome = e.attribute(QStringLiteral("funcao"), QStringLiteral("soma")).trimmed();
  static const std::map<QString, std::optional<Funcao>> funcoes = {
      {QStringLiteral("soma"), Funcao::Soma},       {QStringLiteral("contagem"), Funcao::Contagem},
      {QStringLiteral("media"), Funcao::Media},     {QStringLiteral("minimo"), Funcao::Minimo},
      {QStringLiteral("maximo"), Funcao::Maximo},   {QStringLiteral("primeiro"), Funcao::Primeiro},
      {QStringLiteral("ultimo"), Funcao::Ultimo},   {QStringLiteral("percentual"), std::nullopt},
      {QStringLiteral("razao"), std::nullopt}};
  const auto it = funcoes.find(nome);
  if (it == funcoes.end()) {
    throw ErroRelatorio(
        QStringLiteral("<resumo funcao=\"%1\">: use soma, contagem, media, minimo, maximo, primeiro, ultimo, "
                       "percentual ou razao")
            .arg(nome));
  }
  if (nome == QLatin1String("razao")) {
    bool ok = true;
    const double fator = e.attribute(QStringLiteral("fator"), QStringLiteral("1")).toDouble(&ok);
    if (!ok) throw ErroRelatorio(QStringLiteral("<resumo funcao=\"razao\">: fator \"%1\" não é número").arg(e.attribute(QStringLiteral("fator"))));
    return std::make_unique<ElementoResumo>(
        geometria(e, true), std::nullopt, exigir(e, QStringLiteral("campo")), e.attribute(QStringLiteral("escopo")).trimmed(),
        QString(), e.attribute(QStringLiteral("formato"), QStringLiteral("###,##0.00")), fonte(e, p),
        cor(e, QStringLiteral("cor"), Qt::black), alinhamento(e, Qt::AlignRight, Qt::AlignVCenter),
        comprimento(e, QStringLiteral("recuo"), 0), exigir(e, QStringLiteral("divisor")), fator);
  }
  const QString campo = it->second == Funcao::Contagem ? e.attribute(QStringLiteral("campo")).trimmed()
                                                        : exigir(e, QStringLiteral("campo"));
  const QString padrao = !it->second                        ? QStringLiteral("##0.00")
                         : it->second == Funcao::Contagem ? QStringLiteral("###,##0")
                                                          : QStringLiteral("###,##0.00");
  return std::make_unique<ElementoResumo>(geometria(e, true), it->second, campo, e.attribute(QStringLiteral("escopo")).trimmed(),
                                          e.attribute(QStringLiteral("sobre")).trimmed(),
                                          e.attribute(QStringLiteral("formato"), padrao), fonte(e, p),
                                          cor(e, QStringLiteral("cor"), Qt::black),
                                          alinhamento(e, Qt::AlignRight, Qt::AlignVCenter),
                                          comprimento(e, QStringLiteral("recuo"), 0));
}

class ElementoLinha : public Elemento {
 public:
  ElementoLinha(const QPointF& de, const QPointF& ate, Traco t) : Elemento(QRectF(de, ate)), traco_(std::move(t)) {}
  void produzir(const Ambiente&, QPointF origem, PaginaRelatorio& pagina) const override {
    Primitiva p;
    p.tipo = Primitiva::Tipo::Linha;
    p.r = geo_.translated(origem);  // may have a negative size: it runs from one corner to the other
    p.traco = &traco_;
    pagina.push_back(std::move(p));
  }

 private:
  Traco traco_;
};

std::unique_ptr<Elemento> lerLinha(const QDomElement& e, const Padroes&) {
  Traco t{cor(e, QStringLiteral("cor"), Qt::black), comprimento(e, QStringLiteral("espessura"), mm(0.2)), {}};
  if (e.hasAttribute(QStringLiteral("x1"))) {
    return std::make_unique<ElementoLinha>(
        QPointF(comprimento(e, QStringLiteral("x1"), 0), comprimento(e, QStringLiteral("y1"), 0)),
        QPointF(comprimento(e, QStringLiteral("x2"), 0), comprimento(e, QStringLiteral("y2"), 0)), t);
  }
  const QRectF g = geometria(e, false);
  return std::make_unique<ElementoLinha>(g.topLeft(), g.bottomRight(), t);
}

class ElementoRetangulo : public Elemento {
 public:
  ElementoRetangulo(const QRectF& geo, Traco t) : Elemento(geo), traco_(std::move(t)) {}
  void produzir(const Ambiente&, QPointF origem, PaginaRelatorio& pagina) const override {
    Primitiva p;
    p.tipo = Primitiva::Tipo::Retangulo;
    p.r = geo_.translated(origem);
    p.traco = &traco_;
    pagina.push_back(std::move(p));
  }

 private:
  Traco traco_;
};

std::unique_ptr<Elemento> lerRetangulo(const QDomElement& e, const Padroes&) {
  return std::make_unique<ElementoRetangulo>(
      geometria(e, true), Traco{cor(e, QStringLiteral("cor"), Qt::black), comprimento(e, QStringLiteral("espessura"), mm(0.2)),
                                cor(e, QStringLiteral("preenchimento"))});
}

// A picture: a file named by the definition, a path held in a field, or the company's logo.
class ElementoImagem : public Elemento {
 public:
  enum class Origem { Arquivo, Campo, Logo };
  ElementoImagem(const QRectF& geo, Origem o, QString nome, bool esticar)
      : Elemento(geo), origem_(o), nome_(std::move(nome)), esticar_(esticar) {}

  QStringList campos() const override { return origem_ == Origem::Campo ? QStringList{nome_} : QStringList(); }

  void produzir(const Ambiente& a, QPointF origem, PaginaRelatorio& pagina) const override {
    QString caminho = origem_ == Origem::Arquivo ? nome_
                      : origem_ == Origem::Logo  ? (a.contexto ? a.contexto->logo : QString())
                                                 : a.valor(colunaDe(a.tabela, nome_, tabela_, coluna_)).toString();
    caminho = caminho.trimmed();
    if (caminho.isEmpty() || !a.recursos) return;
    if (QFileInfo(caminho).isRelative() && a.pasta) caminho = QDir(*a.pasta).filePath(caminho);
    const int i = a.recursos->imagem(caminho);
    if (i < 0) return;  // a picture that cannot be read leaves its place empty
    QRectF r = geo_.translated(origem);
    if (!esticar_) {
      const QSizeF s = QSizeF(a.recursos->imagem(i).size()).scaled(r.size(), Qt::KeepAspectRatio);
      r = QRectF(r.center().x() - s.width() / 2, r.center().y() - s.height() / 2, s.width(), s.height());
    }
    Primitiva p;
    p.tipo = Primitiva::Tipo::Imagem;
    p.r = r;
    p.recurso = i;
    pagina.push_back(std::move(p));
  }

 private:
  Origem origem_;
  QString nome_;
  bool esticar_;
  mutable const Tabela* tabela_ = nullptr;
  mutable int coluna_ = -1;
};

std::unique_ptr<Elemento> lerImagem(const QDomElement& e, const Padroes&) {
  const QString ajuste = e.attribute(QStringLiteral("ajuste"), QStringLiteral("proporcional")).trimmed();
  if (ajuste != QLatin1String("proporcional") && ajuste != QLatin1String("esticar")) {
    throw ErroRelatorio(QStringLiteral("<imagem ajuste=\"%1\">: use proporcional ou esticar").arg(ajuste));
  }
  const bool esticar = ajuste == QLatin1String("esticar");
  using O = ElementoImagem::Origem;
  if (e.hasAttribute(QStringLiteral("campo"))) {
    return std::make_unique<ElementoImagem>(geometria(e, true), O::Campo, exigir(e, QStringLiteral("campo")), esticar);
  }
  if (e.hasAttribute(QStringLiteral("arquivo"))) {
    return std::make_unique<ElementoImagem>(geometria(e, true), O::Arquivo, exigir(e, QStringLiteral("arquivo")), esticar);
  }
  if (e.attribute(QStringLiteral("origem")).trimmed() == QLatin1String("logo")) {
    return std::make_unique<ElementoImagem>(geometria(e, true), O::Logo, QString(), esticar);
  }
  throw ErroRelatorio(QStringLiteral("<imagem> sem campo, arquivo ou origem=\"logo\""));
}

// The narrowest bar a handheld scanner reads off a printed label (7.5 mil).
constexpr double kMenorModulo = 0.19 * kDpPorMm;

// A barcode: bars as vectors, its digits underneath when asked. With an
// alternative, a value that is empty or cannot be encoded gives way to it
// (an item's GTIN, else its code).
class ElementoCodigoBarras : public Elemento {
 public:
  struct Alternativa {
    Simbologia simbologia;
    Modelo valor;
  };
  ElementoCodigoBarras(const QRectF& geo, Simbologia s, Modelo valor, bool comTexto, QString familia,
                       std::optional<Alternativa> alternativa)
      : Elemento(geo),
        simbologia_(s),
        valor_(std::move(valor)),
        comTexto_(comTexto),
        familia_(std::move(familia)),
        alternativa_(std::move(alternativa)) {}

  QStringList campos() const override {
    QStringList c = valor_.campos();
    if (alternativa_) c += alternativa_->valor.campos();
    return c;
  }

  // In a stack, a place that says why it has no bars takes only the lines
  // that say it.
  bool cresce() const override { return true; }
  double medir(const Ambiente& a) const override {
    if (!a.recursos) return geo_.height();
    const Escolha e = escolher(a);
    if (e.valor.isEmpty()) return 0;
    return e.aviso.isEmpty() ? geo_.height() : alturaAviso(e.aviso);
  }

  void produzir(const Ambiente& a, QPointF origem, PaginaRelatorio& pagina) const override {
    if (!a.recursos) return;
    const Escolha e = escolher(a);
    if (e.valor.isEmpty()) return;
    const QRectF r = geo_.translated(origem);
    if (!e.aviso.isEmpty()) {
      Primitiva p;
      p.tipo = Primitiva::Tipo::Texto;
      p.r = QRectF(r.topLeft(), QSizeF(r.width(), alturaAviso(e.aviso)));
      p.texto = e.aviso;
      p.estilo = &estiloErro();
      pagina.push_back(std::move(p));
      return;
    }
    const Codificado& c = *e.simbolo;
    Primitiva p;
    p.tipo = Primitiva::Tipo::Barras;
    p.r = r;
    p.recurso = c.recurso;
    pagina.push_back(std::move(p));
    if (c.textos.empty()) return;
    const EstiloTexto& estilo = estiloTexto(c, r);
    const double acima = estilo.metricas.ascent();
    for (const TextoLegivel& t : c.textos) {
      Primitiva tx;
      tx.tipo = Primitiva::Tipo::Texto;
      // Standing on the symbol's baseline, as the library placed it.
      tx.r = QRectF(r.left() + t.esquerda * r.width(), r.top() + t.base * r.height() - acima, t.largura * r.width(),
                    acima + estilo.metricas.descent());
      tx.texto = t.texto;
      tx.estilo = &estilo;
      pagina.push_back(std::move(tx));
    }
  }

 private:
  struct Codificado {
    int recurso = -1;
    std::vector<TextoLegivel> textos;
    double tamanhoTexto = 0;
    double modulos = 0;
    QString erro;
  };

  const Codificado& codificado(Simbologia simbologia, const QString& valor, Recursos& recursos) const {
    const std::pair<int, QString> chave{static_cast<int>(simbologia), valor};
    auto it = cache_.find(chave);
    if (it != cache_.end()) return it->second;
    Simbolo s = codificar(simbologia, valor, comTexto_);
    Codificado c;
    c.erro = s.erro;
    c.textos = std::move(s.textos);
    c.tamanhoTexto = s.tamanhoTexto;
    c.modulos = s.modulos;
    if (c.erro.isEmpty()) c.recurso = recursos.barras(valor, Barras{std::move(s.barras)});
    return cache_.emplace(chave, std::move(c)).first->second;
  }

  // The digits' font: the symbol's own text height, smaller when the
  // element is drawn narrower than the symbol's proportions.
  const EstiloTexto& estiloTexto(const Codificado& c, const QRectF& r) const {
    double px = c.tamanhoTexto * r.height();
    const QFont base = fonteRelatorio(familia_, px / kDpPorPonto);
    const QFontMetricsF m(base);
    for (const TextoLegivel& t : c.textos) {
      const double cabe = t.largura * r.width();
      const double precisa = m.horizontalAdvance(t.texto);
      if (precisa > cabe && precisa > 0) px = std::min(px, px * cabe / precisa);
    }
    const int chave = static_cast<int>(std::lround(px));
    auto it = estilos_.find(chave);
    if (it == estilos_.end()) {
      it = estilos_
               .emplace(chave, std::make_unique<EstiloTexto>(fonteRelatorio(familia_, chave / kDpPorPonto), Qt::black,
                                                             Qt::AlignHCenter | Qt::AlignTop, false))
               .first;
    }
    return *it->second;
  }

  // The value this row prints, its encoding, and what the place says instead
  // of bars when it has none.
  struct Escolha {
    QString valor;
    const Codificado* simbolo = nullptr;
    QString aviso;
  };
  Escolha escolher(const Ambiente& a) const {
    Escolha r;
    r.valor = valor_.montar(a).trimmed();
    Simbologia s = simbologia_;
    if (alternativa_ && (r.valor.isEmpty() || !codificado(s, r.valor, *a.recursos).erro.isEmpty())) {
      r.valor = alternativa_->valor.montar(a).trimmed();
      s = alternativa_->simbologia;
    }
    if (r.valor.isEmpty()) return r;
    const Codificado& c = codificado(s, r.valor, *a.recursos);
    r.simbolo = &c;
    // Never a wrong bar pattern, nor bars a scanner cannot read. A value too
    // long for the symbol, at all or at this width, is not repeated here (it
    // would not fit either): it is read where the definition prints it.
    const QString longo = QString::fromUtf8(kCode128LongoDemais);
    if (c.erro == longo) {
      r.aviso = QStringLiteral("Sem barras: %1").arg(longo);
    } else if (!c.erro.isEmpty()) {
      r.aviso = QStringLiteral("Código inválido (%1): %2").arg(c.erro, r.valor);
    } else if (geo_.width() < c.modulos * kMenorModulo) {
      r.aviso = s == Simbologia::Code128 ? QStringLiteral("Sem barras: %1 nesta largura").arg(longo)
                                         : QStringLiteral("Sem barras: largura pequena demais para o símbolo");
    }
    return r;
  }
  // The warning's lines, from the top of the place, no taller than it.
  double alturaAviso(const QString& aviso) const {
    return std::min(geo_.height(), std::ceil(estiloErro().alturaQuebrado(aviso, geo_.width())));
  }

  const EstiloTexto& estiloErro() const {
    if (!erro_) {
      erro_ = std::make_unique<EstiloTexto>(fonteRelatorio(familia_, 6), Qt::black, Qt::AlignHCenter | Qt::AlignTop, true);
    }
    return *erro_;
  }

  Simbologia simbologia_;
  Modelo valor_;
  bool comTexto_;
  QString familia_;
  std::optional<Alternativa> alternativa_;
  mutable std::map<std::pair<int, QString>, Codificado> cache_;
  mutable std::map<int, std::unique_ptr<EstiloTexto>> estilos_;
  mutable std::unique_ptr<EstiloTexto> erro_;
};

std::unique_ptr<Elemento> lerCodigoBarras(const QDomElement& e, const Padroes& p) {
  const QString tipo = exigir(e, QStringLiteral("tipo"));
  const auto s = lerSimbologia(tipo);
  if (!s) {
    throw ErroRelatorio(QStringLiteral("<codigoBarras tipo=\"%1\">: use ean13, ean8, gtin ou code128").arg(tipo));
  }
  QString modelo;
  if (e.hasAttribute(QStringLiteral("campo"))) {
    modelo = QStringLiteral("{%1}").arg(exigir(e, QStringLiteral("campo")));
  } else {
    modelo = exigir(e, QStringLiteral("valor"));
  }
  std::optional<ElementoCodigoBarras::Alternativa> alternativa;
  if (e.hasAttribute(QStringLiteral("alternativa"))) {
    const QString tipoAlt = e.attribute(QStringLiteral("tipoAlternativa"), QStringLiteral("code128"));
    const auto sa = lerSimbologia(tipoAlt);
    if (!sa) throw ErroRelatorio(QStringLiteral("<codigoBarras tipoAlternativa=\"%1\">: tipo desconhecido").arg(tipoAlt));
    alternativa = ElementoCodigoBarras::Alternativa{*sa, Modelo(e.attribute(QStringLiteral("alternativa")))};
  }
  return std::make_unique<ElementoCodigoBarras>(geometria(e, true), *s, Modelo(modelo),
                                                simNao(e, QStringLiteral("texto"), true),
                                                e.attribute(QStringLiteral("fonte"), p.familia), std::move(alternativa));
}

// <pilha>: its <texto>, <campo> and <codigoBarras> are placed in the band as
// any others, within the stack's own place. minLinhas="n" on a wrapped text with
// maxLinhas lets it give up lines down to n; menor="p" lets a text be drawn
// smaller down to p points.
std::unique_ptr<Elemento> lerPilha(const QDomElement& e, const Padroes& p) {
  const QRectF caixa = geometria(e, true);
  std::vector<ElementoPilha::Parte> partes;
  for (QDomElement f = e.firstChildElement(); !f.isNull(); f = f.nextSiblingElement()) {
    if (f.tagName() != QLatin1String("texto") && f.tagName() != QLatin1String("campo") &&
        f.tagName() != QLatin1String("codigoBarras")) {
      throw ErroRelatorio(QStringLiteral("<pilha> empilha só <texto>, <campo> e <codigoBarras>, não <%1>").arg(f.tagName()));
    }
    ElementoPilha::Parte parte;
    parte.formas.push_back(lerElemento(f, p));
    const QRectF g = parte.formas.front()->geometria();
    if (!caixa.adjusted(-0.5, -0.5, 0.5, 0.5).contains(g)) {
      throw ErroRelatorio(QStringLiteral("<%1> fora da sua <pilha>").arg(f.tagName()));
    }
    // Each form a copy of the element as written, but for what it gives up.
    const auto forma = [&](const QString& atributo, const QString& valor) {
      QDomElement c = f.cloneNode(true).toElement();
      c.setAttribute(atributo, valor);
      parte.formas.push_back(lerElemento(c, p));
    };
    if (f.hasAttribute(QStringLiteral("minLinhas"))) {
      bool ok = false;
      const int minimo = f.attribute(QStringLiteral("minLinhas")).toInt(&ok);
      const int maximo = f.attribute(QStringLiteral("maxLinhas")).toInt();
      if (!ok || minimo < 1 || maximo < minimo || !simNao(f, QStringLiteral("quebra"), false)) {
        throw ErroRelatorio(QStringLiteral("<%1 minLinhas=\"%2\">: pede quebra=\"sim\" e maxLinhas de pelo menos %2")
                                .arg(f.tagName(), f.attribute(QStringLiteral("minLinhas"))));
      }
      for (int n = maximo - 1; n >= minimo; --n) forma(QStringLiteral("maxLinhas"), QString::number(n));
      parte.cedeLinhas = true;
    } else if (f.hasAttribute(QStringLiteral("menor"))) {
      bool ok = false;
      const double menor = f.attribute(QStringLiteral("menor")).toDouble(&ok);
      const double tamanho = f.hasAttribute(QStringLiteral("tamanho")) ? f.attribute(QStringLiteral("tamanho")).toDouble()
                                                                        : p.pontos;
      if (!ok || menor <= 0 || menor >= tamanho) {
        throw ErroRelatorio(QStringLiteral("<%1 menor=\"%2\">: um tamanho abaixo do do texto")
                                .arg(f.tagName(), f.attribute(QStringLiteral("menor"))));
      }
      for (double t = tamanho - 0.5; t > menor; t -= 0.5) forma(QStringLiteral("tamanho"), QString::number(t));
      forma(QStringLiteral("tamanho"), QString::number(menor));
    }
    partes.push_back(std::move(parte));
  }
  if (partes.empty()) throw ErroRelatorio(QStringLiteral("<pilha> vazia"));
  return std::make_unique<ElementoPilha>(caixa, std::move(partes));
}

// Where a subreport's rows go: the layout runs them from here.
class ElementoSubrelatorio : public Elemento {
 public:
  ElementoSubrelatorio(const QRectF& geo, QString nome) : Elemento(geo), nome_(std::move(nome)) {}
  void produzir(const Ambiente&, QPointF, PaginaRelatorio&) const override {}
  QString subrelatorio() const override { return nome_; }

 private:
  QString nome_;
};

std::unique_ptr<Elemento> lerSubrelatorio(const QDomElement& e, const Padroes&) {
  QRectF g = geometria(e, false);
  if (g.width() <= 0) throw ErroRelatorio(QStringLiteral("<subrelatorio> sem largura"));
  return std::make_unique<ElementoSubrelatorio>(g, exigir(e, QStringLiteral("nome")));
}

// Whether the segment from a to b passes through the rectangle.
bool segmentoCruza(QPointF a, QPointF b, const QRectF& r) {
  double t0 = 0;
  double t1 = 1;
  const double dx = b.x() - a.x();
  const double dy = b.y() - a.y();
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

// A chart of the band's rows under its title: one bar per group, or a line
// through the periods, each value written by its mark in the report's number
// format and each name under the plot. No text is drawn over another, over
// a bar or over the line: the values of losses (and of a line) have their
// own room between the plot and the names, and a line's value goes to the
// side of its point that its segments leave free. A value or a period is
// never cut: a value too wide for its room is written in thousands ("2.750
// mil") or millions ("2,75 mi"); a line with more periods than its names and
// values have room for writes them at every other point (every third...),
// from the first, each whole. A bar's name too long for it keeps the part
// that tells it from the chart's other names. Drawn in the page's own
// primitives (filled rectangles, lines, texts), so the preview, the PDF and
// the printout carry it as they carry the table.
class ElementoGrafico : public Elemento {
  static constexpr int kLinhasNome = 2;

 public:
  ElementoGrafico(const QRectF& geo, bool linha, Modelo titulo, QString grupo, Modelo rotulo, QString valor,
                  QString formato, const QColor& cor, int maximo, const QString& familia)
      : Elemento(geo),
        linha_(linha),
        titulo_(std::move(titulo)),
        grupo_(std::move(grupo)),
        rotulo_(std::move(rotulo)),
        valor_(std::move(valor)),
        formato_(std::move(formato)),
        maximo_(maximo),
        serie_{cor, mm(0.5), cor},
        eixo_{QColor(120, 120, 120), mm(0.2), {}},
        estiloTitulo_(fonteRelatorio(familia, 8, true), QColor(40, 40, 40), Qt::AlignHCenter | Qt::AlignTop, false, 0,
                      true),
        valores_(fonteRelatorio(familia, 6.5), Qt::black, Qt::AlignHCenter | Qt::AlignBottom, false, 0, true),
        nomes_(fonteRelatorio(familia, 6.5), QColor(60, 60, 60), Qt::AlignHCenter | Qt::AlignTop, true, kLinhasNome) {}

  QStringList campos() const override { return QStringList{grupo_, valor_} + rotulo_.campos() + titulo_.campos(); }

  void produzir(const Ambiente& a, QPointF origem, PaginaRelatorio& pagina) const override {
    const std::vector<Ponto> pontos = somar(a);
    if (pontos.empty()) return;
    const QRectF r = geo_.translated(origem);
    double cima = r.top();
    const QString titulo = titulo_.montar(a);
    if (!titulo.isEmpty()) {
      const double hTitulo = std::ceil(estiloTitulo_.metricas.height());
      pagina.push_back(texto(QRectF(r.left(), cima, r.width(), hTitulo), titulo, estiloTitulo_));
      cima += hTitulo + mm(1);
    }
    // One period is no line: its value stands as a bar.
    if (!linha_ || pontos.size() == 1) {
      barras(pontos, QRectF(r.left(), cima, r.width(), r.bottom() - cima), pagina);
      return;
    }
    const QRectF area(r.left(), cima, r.width(), r.bottom() - cima);
    const int n = static_cast<int>(pontos.size());
    for (int cada = 1; cada <= n; ++cada) {
      if (linha(pontos, area, cada, cada == n, pagina)) return;
    }
  }

 private:
  struct Ponto {
    QString nome;
    double valor = 0;
  };

  // Where the plot stands between the room of the values over it and the
  // names (and, where a value may be written under its mark, the room of one
  // value) under it.
  struct Escala {
    double yNomes = 0;
    double zero = 0;
    double fator = 0;
    double y(double v) const { return zero - v * fator; }
  };
  Escala escala(const std::vector<Ponto>& pontos, const QRectF& area, double hNomes, bool valoresAbaixo) const {
    const double hValor = std::ceil(valores_.metricas.height());
    double maior = 0;
    double menor = 0;
    for (const Ponto& p : pontos) {
      maior = std::max(maior, p.valor);
      menor = std::min(menor, p.valor);
    }
    Escala e;
    e.yNomes = area.bottom() - std::ceil(hNomes);
    const double topo = area.top() + hValor + mm(1.5);
    const double base = e.yNomes - mm(1) - (valoresAbaixo || menor < 0 ? hValor + mm(1) : 0);
    e.fator = (base - topo) / (maior - menor > 0 ? maior - menor : 1);
    // All zero: the axis at the foot, as under gains.
    e.zero = maior - menor > 0 ? topo + maior * e.fator : base;
    return e;
  }

  static constexpr double respiro() { return 0.6 * kDpPorMm; }  // between the texts of neighbouring marks

  void barras(const std::vector<Ponto>& pontos, const QRectF& area, PaginaRelatorio& pagina) const {
    const double passo = area.width() / static_cast<double>(pontos.size());
    const double largura = passo - respiro();
    QStringList nomes;
    for (const Ponto& p : pontos) nomes << p.nome;
    nomes = nomesDistintos(nomes, largura);
    double hNomes = 0;
    for (const QString& nome : nomes) hNomes = std::max(hNomes, nomes_.alturaQuebrado(nome, largura));
    const Escala e = escala(pontos, area, hNomes, false);
    const double hValor = std::ceil(valores_.metricas.height());
    pagina.push_back(eixo(area, e));
    for (std::size_t i = 0; i < pontos.size(); ++i) {
      const Ponto& p = pontos[i];
      const double x = area.left() + passo * static_cast<double>(i);
      pagina.push_back(texto(QRectF(x + respiro() / 2, e.yNomes, largura, area.bottom() - e.yNomes),
                             nomes[static_cast<qsizetype>(i)], nomes_));
      const double meio = x + passo / 2;
      const double grossura = std::min(passo * 0.6, mm(25));
      const double ponta = e.y(p.valor);
      pagina.push_back(primitiva(Primitiva::Tipo::Retangulo,
                                 QRectF(QPointF(meio - grossura / 2, std::min(e.zero, ponta)),
                                        QPointF(meio + grossura / 2, std::max(e.zero, ponta))),
                                 &serie_));
      // Over the bar, or under it for a loss.
      const double yValor = p.valor >= 0 ? ponta - mm(0.3) - hValor : ponta + mm(0.3);
      const QStringList formas = formasDoValor(p.valor);
      QString valor = formas.back();
      for (const QString& f : formas) {
        if (valores_.metricas.horizontalAdvance(f) <= largura) {
          valor = f;
          break;
        }
      }
      pagina.push_back(texto(QRectF(x + respiro() / 2, yValor, largura, hValor), valor, valores_));
    }
  }

  // The line with its names and values at every `cada`-th point from the
  // first; false, leaving the page as it was, when a name or a value of
  // those does not stand whole and apart (unless `mesmoAssim`).
  bool linha(const std::vector<Ponto>& pontos, const QRectF& area, int cada, bool mesmoAssim,
             PaginaRelatorio& pagina) const {
    const std::size_t n = pontos.size();
    const double passo = area.width() / static_cast<double>(n);
    const double sala = cada * passo - respiro();
    const double hValor = std::ceil(valores_.metricas.height());
    const auto centroX = [&](std::size_t i) { return area.left() + passo * (static_cast<double>(i) + 0.5); };
    // The names, each as wide as its text (two lines at most in the room),
    // centred under its point and kept inside the chart.
    std::vector<std::pair<std::size_t, QRectF>> nomes;
    double hNomes = 0;
    for (std::size_t i = 0; i < n; i += static_cast<std::size_t>(cada)) {
      const QString& nome = pontos[i].nome;
      if (!cabeNome(nome, sala) && !mesmoAssim) return false;
      const double w = std::min(std::ceil(nomes_.metricas.horizontalAdvance(nome)) + 1, std::max(sala, 1.0));
      hNomes = std::max(hNomes, nomes_.alturaQuebrado(nome, w));
      const double x = std::clamp(centroX(i) - w / 2, area.left(), area.right() - w);
      if (!nomes.empty() && nomes.back().second.right() + respiro() > x && !mesmoAssim) return false;
      nomes.emplace_back(i, QRectF(x, 0, w, 0));
    }
    const Escala e = escala(pontos, area, hNomes, true);
    PaginaRelatorio feito;
    const QLineF zero(QPointF(area.left(), e.zero), QPointF(area.right(), e.zero));
    feito.push_back(eixo(area, e));
    for (auto& [i, lugar] : nomes) {
      lugar.setTop(e.yNomes);
      lugar.setBottom(area.bottom());
      feito.push_back(texto(lugar, mesmoAssim ? nomeQueCabe(pontos[i].nome, lugar.width()) : pontos[i].nome, nomes_));
    }
    std::vector<QPointF> centros;
    for (std::size_t i = 0; i < n; ++i) centros.emplace_back(centroX(i), e.y(pontos[i].valor));
    const double lado = mm(1.2);
    std::vector<QRectF> ocupados;
    for (std::size_t i = 0; i < n; ++i) {
      if (i > 0) feito.push_back(primitiva(Primitiva::Tipo::Linha, QRectF(centros[i - 1], centros[i]), &serie_));
      const QRectF marca(centros[i].x() - lado / 2, centros[i].y() - lado / 2, lado, lado);
      feito.push_back(primitiva(Primitiva::Tipo::Retangulo, marca, &serie_));
      ocupados.push_back(marca);
    }
    // Each value beside its point: over it, under it, or to a side the line
    // leaves free, clear of the other values, the names and (when it can be)
    // the zero axis.
    const QRectF dentro(area.left(), area.top(), area.width(), e.yNomes - mm(0.5) - area.top());
    const auto livre = [&](const QRectF& q, bool evitarEixo) {
      if (!dentro.contains(q)) return false;
      const QRectF largo = q.adjusted(-mm(0.3), -mm(0.3), mm(0.3), mm(0.3));
      for (const QRectF& o : ocupados) {
        if (o.intersects(largo)) return false;
      }
      for (std::size_t j = 1; j < centros.size(); ++j) {
        if (segmentoCruza(centros[j - 1], centros[j], largo)) return false;
      }
      return !evitarEixo || !segmentoCruza(zero.p1(), zero.p2(), largo);
    };
    const double g = mm(1.2);
    for (const auto& [i, lugarNome] : nomes) {
      const QStringList formas = formasDoValor(pontos[i].valor);
      QString v;
      for (const QString& f : formas) {
        if (v.isEmpty() && valores_.metricas.horizontalAdvance(f) <= sala) v = f;
      }
      if (v.isEmpty()) {
        if (!mesmoAssim) return false;
        v = formas.back();
      }
      const double w = std::ceil(valores_.metricas.horizontalAdvance(v)) + 1;
      const QPointF c = centros[i];
      // Over, under or beside the point; last, over or under the axis, for a
      // point just by it.
      const QRectF candidatos[] = {
          {c.x() - w / 2, c.y() - g - hValor, w, hValor},
          {c.x() - w / 2, c.y() + g, w, hValor},
          {c.x() - g - w, c.y() - g - hValor, w, hValor},
          {c.x() + g, c.y() - g - hValor, w, hValor},
          {c.x() - g - w, c.y() + g, w, hValor},
          {c.x() + g, c.y() + g, w, hValor},
          {c.x() - w / 2, std::min(c.y(), e.zero) - g - hValor, w, hValor},
          {c.x() - w / 2, std::max(c.y(), e.zero) + g, w, hValor},
      };
      const QRectF* escolhido = nullptr;
      for (bool evitarEixo : {true, false}) {
        for (const QRectF& q : candidatos) {
          if (!escolhido && livre(q, evitarEixo)) escolhido = &q;
        }
      }
      if (!escolhido && !mesmoAssim) return false;
      const QRectF lugar = escolhido ? *escolhido : candidatos[0];
      ocupados.push_back(lugar);
      feito.push_back(texto(lugar, v, valores_));
    }
    pagina.insert(pagina.end(), feito.begin(), feito.end());
    return true;
  }

  Primitiva eixo(const QRectF& area, const Escala& e) const {
    return primitiva(Primitiva::Tipo::Linha, QRectF(QPointF(area.left(), e.zero), QPointF(area.right(), e.zero)),
                     &eixo_);
  }

  // The texts a value may be written as, from the whole in the chart's
  // format to the shortest: in thousands ("2.750 mil") and, from a million
  // on, in millions ("2,75 mi").
  QStringList formasDoValor(double v) const {
    QStringList r{formatarNumero(v, formato_)};
    if (std::fabs(v) >= 1000) r << formatarNumero(v / 1000, QStringLiteral("###,##0")) + QStringLiteral(" mil");
    if (std::fabs(v) >= 1000000) r << formatarNumero(v / 1000000, QStringLiteral("###,##0.00")) + QStringLiteral(" mi");
    return r;
  }

  // Whether a name stands whole in its two lines of this width.
  bool cabeNome(const QString& t, double largura) const {
    if (largura <= 0) return false;
    const QRectF ocupa = nomes_.metricas.boundingRect(QRectF(0, 0, largura, 1e7), Qt::TextWordWrap, t);
    return ocupa.width() <= largura && ocupa.height() <= kLinhasNome * nomes_.metricas.height() + 0.5;
  }

  // A name too long for its two lines keeps its start and its end, cut in
  // the middle.
  QString nomeQueCabe(const QString& nome, double largura) const {
    if (largura <= 0 || cabeNome(nome, largura)) return nome;
    for (double corte = kLinhasNome * largura; corte > 0; corte -= largura / 8) {
      const QString t = nomes_.metricas.elidedText(nome, Qt::ElideMiddle, corte);
      if (cabeNome(t, largura)) return t;
    }
    return nomes_.metricas.elidedText(nome, Qt::ElideMiddle, largura);
  }

  // The bars' names as they are written: whole when they fit; else each
  // keeps the part that tells it from the chart's other names (from where it
  // parts from the name that shares the longest start with it to where it
  // meets the name that shares the longest end), whole words (or pieces of a
  // code between '-', '/', '.'), with as much of the rest as fits and "…"
  // for what is left out. Names that share a long start and a long end (the
  // centres "Centro de Resultado Usinagem - Serviços Técnicos" and "Centro
  // de Resultado Montagem - Serviços Técnicos") read apart.
  QStringList nomesDistintos(const QStringList& nomes, double largura) const {
    QStringList r;
    for (const QString& nome : nomes) {
      if (cabeNome(nome, largura)) {
        r << nome;
        continue;
      }
      qsizetype inicio = 0;  // the longest start shared with another name
      qsizetype fim = 0;     // the longest end shared with another name
      for (const QString& outro : nomes) {
        if (outro == nome) continue;
        qsizetype i = 0;
        while (i < nome.size() && i < outro.size() && nome[i] == outro[i]) ++i;
        qsizetype j = 0;
        while (j < nome.size() && j < outro.size() && nome[nome.size() - 1 - j] == outro[outro.size() - 1 - j]) ++j;
        inicio = std::max(inicio, i);
        fim = std::max(fim, j);
      }
      r << parteQueDistingue(nome, std::min(inicio, nome.size() - fim), std::max(inicio + 1, nome.size() - fim),
                             largura);
    }
    return r;
  }

  // The name with the letters from `de` to `ate` kept whole, cut elsewhere at
  // the edges of its pieces to fit its two lines.
  QString parteQueDistingue(const QString& nome, qsizetype de, qsizetype ate, double largura) const {
    static const QString kSeparadores = QStringLiteral(" -/._,;");
    std::vector<qsizetype> pedacos{0};  // where each piece starts, and the end
    for (qsizetype i = 1; i < nome.size(); ++i) {
      if (kSeparadores.contains(nome[i - 1]) && !kSeparadores.contains(nome[i])) pedacos.push_back(i);
    }
    pedacos.push_back(nome.size());
    de = std::clamp<qsizetype>(de, 0, nome.size());
    ate = std::clamp<qsizetype>(ate, de, nome.size());
    qsizetype a = 0;
    qsizetype b = nome.size();
    for (qsizetype p : pedacos) {
      if (p <= de) a = p;
      if (p >= ate && b == nome.size()) b = p;
    }
    // "…" where letters are left out, with the blanks the name had there.
    const auto corte = [&](qsizetype h, qsizetype t) {
      QString r = nome.left(h).trimmed();
      if (h > 0 && nome[h - 1].isSpace()) r += QLatin1Char(' ');
      r += QChar(0x2026);
      if (t > 0 && t < nome.size() && nome[t - 1].isSpace()) r += QLatin1Char(' ');
      return r;
    };
    // One cut, before or after the part kept: the most letters that fit,
    // with the name's start where it can be kept.
    QString melhor;
    qsizetype guardadas = -1;
    for (qsizetype h : pedacos) {
      for (qsizetype t : pedacos) {
        if (t <= h || (h == 0 && t == nome.size()) || (t > a && h < b)) continue;
        const qsizetype n = h + nome.size() - t + (h > 0 ? nome.size() : 0);
        if (n <= guardadas) continue;
        const QString texto = corte(h, t) + nome.mid(t);
        if (cabeNome(texto, largura)) {
          melhor = texto;
          guardadas = n;
        }
      }
    }
    if (guardadas >= 0) return melhor;
    // A cut on each side: the widest stretch around the part kept that fits.
    for (qsizetype w0 : pedacos) {
      for (qsizetype w1 : pedacos) {
        if (w0 > a || w1 < b || w1 <= w0 || w1 - w0 <= guardadas) continue;
        QString texto = (w0 > 0 ? corte(0, w0) : QString()) + nome.mid(w0, w1 - w0).trimmed();
        if (w1 < nome.size()) texto += (nome[w1 - 1].isSpace() ? QStringLiteral(" ") : QString()) + QChar(0x2026);
        if (cabeNome(texto, largura)) {
          melhor = texto;
          guardadas = w1 - w0;
        }
      }
    }
    if (guardadas >= 0) return melhor;
    return nomeQueCabe(nome.mid(a, b - a).trimmed(), largura);
  }

  // The sums of the value by group, in the rows' order; past the most bars
  // the chart holds, those nearest zero go together in one bar of
  // kBarraDosDemais (a large loss is kept as a large gain is).
  std::vector<Ponto> somar(const Ambiente& a) const {
    std::vector<Ponto> pontos;
    if (!a.tabela || !a.linhas) return pontos;
    const int g = colunaDe(a.tabela, grupo_, colunaGrupo_.first, colunaGrupo_.second);
    const int v = colunaDe(a.tabela, valor_, colunaValor_.first, colunaValor_.second);
    QHash<QString, std::size_t> indice;
    Ambiente linha = a;
    for (qint64 pos = a.propria.inicio; pos < a.propria.fim; ++pos) {
      linha.posicao = pos;
      const QString chave = linha.valor(g).toString();
      auto it = indice.constFind(chave);
      if (it == indice.cend()) {
        it = indice.insert(chave, pontos.size());
        pontos.push_back({rotulo_.montar(linha), 0});
      }
      pontos[*it].valor += linha.valor(v).toDouble();
    }
    if (linha_ || static_cast<int>(pontos.size()) <= maximo_) return pontos;
    std::vector<std::size_t> ordem(pontos.size());
    for (std::size_t i = 0; i < ordem.size(); ++i) ordem[i] = i;
    std::stable_sort(ordem.begin(), ordem.end(),
                     [&](std::size_t x, std::size_t y) { return std::fabs(pontos[x].valor) > std::fabs(pontos[y].valor); });
    std::vector<bool> fica(pontos.size(), false);
    for (int i = 0; i < maximo_ - 1; ++i) fica[ordem[static_cast<std::size_t>(i)]] = true;
    std::vector<Ponto> r;
    Ponto demais{QString::fromUtf8(kBarraDosDemais), 0};
    for (std::size_t i = 0; i < pontos.size(); ++i) {
      if (fica[i]) r.push_back(pontos[i]);
      else demais.valor += pontos[i].valor;
    }
    r.push_back(demais);
    return r;
  }

  static Primitiva primitiva(Primitiva::Tipo tipo, const QRectF& r, const Traco* traco) {
    Primitiva p;
    p.tipo = tipo;
    p.r = r;
    p.traco = traco;
    return p;
  }
  static Primitiva texto(const QRectF& r, QString t, const EstiloTexto& estilo) {
    Primitiva p;
    p.tipo = Primitiva::Tipo::Texto;
    p.r = r;
    p.texto = std::move(t);
    p.estilo = &estilo;
    return p;
  }

  bool linha_;
  Modelo titulo_;
  QString grupo_;
  Modelo rotulo_;
  QString valor_;
  QString formato_;
  int maximo_;
  Traco serie_;
  Traco eixo_;
  EstiloTexto estiloTitulo_;
  EstiloTexto valores_;
  EstiloTexto nomes_;
  // The group's and the value's column, found once per table.
  mutable std::pair<const Tabela*, int> colunaGrupo_{nullptr, -1};
  mutable std::pair<const Tabela*, int> colunaValor_{nullptr, -1};
};

class ElementoNaAbertura : public Elemento {
 public:
  ElementoNaAbertura(std::unique_ptr<Elemento> dentro, const Elemento& rotulo, double folga)
      : Elemento(QRectF(dentro->geometria().left(), 0, dentro->geometria().width(), 0)),
        dentro_(std::move(dentro)),
        rotulo_(rotulo),
        folga_(folga) {}

  QStringList campos() const override { return dentro_->campos(); }
  bool imprimeTotalPaginas() const override { return dentro_->imprimeTotalPaginas(); }
  bool cresce() const override { return true; }
  double medir(const Ambiente& a) const override {
    return a.continuacao ? 0 : topo(a) + dentro_->geometria().bottom() + folga_;
  }
  void produzir(const Ambiente& a, QPointF origem, PaginaRelatorio& pagina) const override {
    if (!a.continuacao) dentro_->produzir(a, origem + QPointF(0, topo(a)), pagina);
  }

 private:
  // Under the label as it is printed in this band.
  double topo(const Ambiente& a) const {
    const QRectF& g = rotulo_.geometria();
    return std::max(g.bottom(), g.top() + (rotulo_.cresce() ? rotulo_.medir(a) : g.height())) + folga_;
  }

  std::unique_ptr<Elemento> dentro_;
  const Elemento& rotulo_;  // an element of the same heading, which holds both
  double folga_;
};

std::unique_ptr<Elemento> lerGrafico(const QDomElement& e, const Padroes& p) {
  const QString tipo = exigir(e, QStringLiteral("tipo"));
  if (tipo != QLatin1String("barras") && tipo != QLatin1String("linha")) {
    throw ErroRelatorio(QStringLiteral("<grafico tipo=\"%1\">: use barras ou linha").arg(tipo));
  }
  const QString grupo = exigir(e, QStringLiteral("grupo"));
  bool ok = true;
  const int maximo = e.attribute(QStringLiteral("maxBarras"), QStringLiteral("12")).toInt(&ok);
  if (!ok || maximo < 2) throw ErroRelatorio(QStringLiteral("<grafico maxBarras=\"%1\">: pelo menos 2").arg(e.attribute(QStringLiteral("maxBarras"))));
  return std::make_unique<ElementoGrafico>(
      geometria(e, true), tipo == QLatin1String("linha"), Modelo(e.attribute(QStringLiteral("titulo"))), grupo,
      Modelo(e.attribute(QStringLiteral("rotulo"), QStringLiteral("{%1}").arg(grupo))), exigir(e, QStringLiteral("valor")),
      e.attribute(QStringLiteral("formato"), QStringLiteral("###,##0.00")), cor(e, QStringLiteral("cor"), QColor(0x2F, 0x5F, 0x9E)),
      maximo, e.attribute(QStringLiteral("fonte"), p.familia));
}

using Fabrica = std::unique_ptr<Elemento> (*)(const QDomElement&, const Padroes&);

const std::map<QString, Fabrica>& fabricas() {
  static const std::map<QString, Fabrica> m = {
      {QStringLiteral("texto"),
       [](const QDomElement& e, const Padroes& p) { return lerTexto(e, p, e.text().trimmed(), false); }},
      {QStringLiteral("campo"),
       [](const QDomElement& e, const Padroes& p) {
         const QString formato = e.attribute(QStringLiteral("formato"));
         const QString campo = exigir(e, QStringLiteral("campo"));
         return lerTexto(e, p,
                         formato.isEmpty() ? QStringLiteral("{%1}").arg(campo) : QStringLiteral("{%1:%2}").arg(campo, formato),
                         !formato.isEmpty(), true);
       }},
      {QStringLiteral("resumo"), &lerResumo},
      {QStringLiteral("linha"), &lerLinha},
      {QStringLiteral("retangulo"), &lerRetangulo},
      {QStringLiteral("imagem"), &lerImagem},
      {QStringLiteral("codigoBarras"), &lerCodigoBarras},
      {QStringLiteral("subrelatorio"), &lerSubrelatorio},
      {QStringLiteral("grafico"), &lerGrafico},
      {QStringLiteral("pilha"), &lerPilha},
  };
  return m;
}

}  // namespace

std::unique_ptr<Elemento> lerElemento(const QDomElement& e, const Padroes& padroes) {
  const auto it = fabricas().find(e.tagName());
  if (it == fabricas().end()) throw ErroRelatorio(QStringLiteral("elemento <%1> desconhecido").arg(e.tagName()));
  return it->second(e, padroes);
}

std::unique_ptr<Elemento> elementoTexto(const QRectF& geo, const QString& modelo, const QFont& f,
                                        Qt::Alignment al, double recuo, bool quebra, int maxLinhas, bool reduzir) {
  return std::make_unique<ElementoTexto>(geo, Modelo(modelo), f, Qt::black, al, recuo, quebra, maxLinhas, reduzir);
}

std::unique_ptr<Elemento> elementoSubtitulo(const QRectF& geo, const QString& modelo, const QFont& f,
                                            Qt::Alignment al, double recuo) {
  return std::make_unique<ElementoTexto>(geo, Modelo(modelo), f, Qt::black, al, recuo, false, 0, true, true);
}
std::unique_ptr<Elemento> elementoRotulo(const QRectF& geo, const QString& modelo, const QFont& f, Qt::Alignment al,
                                         double recuo, const QColor& fundo) {
  return std::make_unique<ElementoRotulo>(geo, Modelo(modelo), f, al, recuo, fundo);
}
std::unique_ptr<Elemento> elementoNaAbertura(std::unique_ptr<Elemento> dentro, const Elemento& rotulo, double folga) {
  return std::make_unique<ElementoNaAbertura>(std::move(dentro), rotulo, folga);
}
std::unique_ptr<Elemento> elementoCodigo(const QRectF& geo, const QString& modelo, const QFont& f, Qt::Alignment al,
                                         double recuo) {
  return std::make_unique<ElementoTexto>(geo, Modelo(modelo), f, Qt::black, al, recuo, true, 0, false, false, true);
}

std::unique_ptr<Elemento> elementoResumo(const QRectF& geo, Funcao f, const QString& campo, const QString& formato,
                                         const QFont& fonte, Qt::Alignment al, double recuo) {
  return std::make_unique<ElementoResumo>(geo, f, campo, QString(), QString(), formato, fonte, Qt::black, al, recuo);
}

std::unique_ptr<Elemento> elementoPercentual(const QRectF& geo, const QString& campo, const QString& sobre,
                                             const QString& formato, const QFont& fonte, Qt::Alignment al, double recuo) {
  return std::make_unique<ElementoResumo>(geo, std::nullopt, campo, QString(), sobre, formato, fonte, Qt::black, al, recuo);
}

std::unique_ptr<Elemento> elementoRazao(const QRectF& geo, const QString& campo, const QString& divisor, double fator,
                                        const QString& formato, const QFont& fonte, Qt::Alignment al, double recuo) {
  return std::make_unique<ElementoResumo>(geo, std::nullopt, campo, QString(), QString(), formato, fonte, Qt::black, al,
                                          recuo, divisor, fator);
}

std::unique_ptr<Elemento> elementoLinha(const QPointF& de, const QPointF& ate, const QColor& cor, double espessura) {
  return std::make_unique<ElementoLinha>(de, ate, Traco{cor, espessura, {}});
}

std::unique_ptr<Elemento> elementoRetangulo(const QRectF& geo, const QColor& preenchimento) {
  return std::make_unique<ElementoRetangulo>(geo, Traco{Qt::black, 0, preenchimento});
}

std::unique_ptr<Elemento> elementoSubrelatorio(const QRectF& geo, const QString& nome) {
  return std::make_unique<ElementoSubrelatorio>(geo, nome);
}

}  // namespace ord::relatorio
