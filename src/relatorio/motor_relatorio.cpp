#include "relatorio/motor_relatorio.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>

#include <algorithm>
#include <cmath>

#include "platform/banco.h"
#include "platform/formato.h"

namespace ord::relatorio {

// Layout works in decipoints (1/720 inch): fonts are sized in whole "pixels"
// of that unit, so their metrics are the same on the screen, a printer and a PDF.
namespace {

constexpr double kPt = 10;
constexpr double kMargem = 28 * kPt;
constexpr double kFolga = 2.5 * kPt;    // padding inside a cell
constexpr double kRecuoSub = 16 * kPt;  // subreport blocks stand indented under their row
constexpr int kMaxLinhasCelula = 12;

enum Tipo : unsigned char {
  Linha,
  CabecalhoGrupo,
  ContinuacaoGrupo,  // a group's heading again at the top of the next page
  RodapeGrupo,
  TituloSub,
  CabecalhoSub,
  LinhaSub,
  RodapeGeral,
  Vazio
};

QFont fonte(int decipontos, bool negrito = false, bool italico = false) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(decipontos);
  f.setBold(negrito);
  f.setItalic(italico);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

const QFont& fCorpo() {
  static const QFont f = fonte(75);
  return f;
}
const QFont& fNegrito() {
  static const QFont f = fonte(75, true);
  return f;
}
const QFont& fTitulo() {
  static const QFont f = fonte(130, true);
  return f;
}
const QFont& fEmpresa() {
  static const QFont f = fonte(90, true);
  return f;
}
const QFont& fInfo() {
  static const QFont f = fonte(70);
  return f;
}
const QFont& fSub() {
  static const QFont f = fonte(70, true, true);
  return f;
}

double alturaLinha(const QFont& f) { return std::ceil(QFontMetricsF(f).height()) + 2 * kFolga; }

Qt::Alignment alinhar(Alinhamento a) {
  switch (a) {
    case Alinhamento::Direita:
      return Qt::AlignRight | Qt::AlignVCenter;
    case Alinhamento::Centro:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case Alinhamento::Esquerda:
      break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

void celula(QPainter& p, const QRectF& r, const QString& texto, const QFont& f, Qt::Alignment al, bool quebra = false) {
  if (texto.isEmpty()) return;
  p.setFont(f);
  const QRectF dentro = r.adjusted(kFolga, 0, -kFolga, 0);
  if (quebra) {
    p.drawText(dentro.adjusted(0, kFolga, 0, -kFolga), int((al & ~Qt::AlignVCenter) | Qt::AlignTop) | Qt::TextWordWrap,
               texto);
    return;
  }
  QString linha = texto;
  linha.replace(QLatin1Char('\n'), QLatin1Char(' '));
  const QString cabe = QFontMetricsF(f).elidedText(linha, Qt::ElideRight, dentro.width());
  p.drawText(dentro, int(al) | Qt::TextSingleLine, cabe);
}

// Shares the width among the columns by their weights.
void distribuir(const std::vector<Coluna>& cols, double x0, double largura, std::vector<double>& xs,
                std::vector<double>& ws) {
  double soma = 0;
  for (const auto& c : cols) soma += c.largura;
  double x = x0;
  xs.clear();
  ws.clear();
  for (const auto& c : cols) {
    const double w = largura * c.largura / soma;
    xs.push_back(x);
    ws.push_back(w);
    x += w;
  }
}

QString chave(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

const QRegularExpression& reCampo() {
  static const QRegularExpression re(QStringLiteral(R"(\{([A-Za-z_][A-Za-z0-9_]*)(?::([^}]*))?\})"));
  return re;
}

}  // namespace

struct Relatorio::Elemento {
  Tipo tipo;
  double y;
  double h;
  int a;     // group level or subreport
  qint64 b;  // row, or footer
};

struct Relatorio::Rodape {
  QString rotulo;
  std::vector<double> valores;
  const std::vector<Total>* totais;
  bool duasLinhas;  // the label does not fit before the first total: it gets a line of its own
};

// ---------------------------------------------------------------------------

int Tabela::indice(const QString& nome) const {
  for (int i = 0; i < nomes_.size(); ++i) {
    if (nomes_[i].compare(nome, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

Tabela Tabela::consultar(const Consulta& c, const FiltroSql& filtro) {
  QString sql = QStringLiteral("SELECT %1 FROM %2").arg(c.campos, c.origem);
  QStringList condicoes;
  if (!c.filtro.isEmpty()) condicoes << QStringLiteral("(%1)").arg(c.filtro);
  if (!filtro.sql.isEmpty()) condicoes << QStringLiteral("(%1)").arg(filtro.sql);
  if (!condicoes.isEmpty()) sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
  if (!c.ordem.isEmpty()) sql += QStringLiteral(" ORDER BY ") + c.ordem;

  Banco& b = CONEXAO_BANCO();
  QSqlQuery q(b.qt());
  q.setForwardOnly(true);
  if (!q.prepare(sql)) {
    throw ErroBanco(QStringLiteral("Erro ao preparar a consulta do relatório: %1").arg(q.lastError().text()));
  }
  for (const QVariant& v : filtro.parametros) {
    // SQLite keeps dates as ISO text; PostgreSQL takes the date itself.
    if (v.typeId() == QMetaType::QDate && b.motor() == Motor::SQLite) {
      q.addBindValue(v.toDate().toString(Qt::ISODate));
    } else {
      q.addBindValue(v);
    }
  }
  if (!q.exec()) {
    throw ErroBanco(QStringLiteral("Erro ao ler os dados do relatório: %1").arg(q.lastError().text()));
  }
  Tabela t;
  const QSqlRecord rec = q.record();
  for (int i = 0; i < rec.count(); ++i) t.nomes_ << rec.fieldName(i);
  const int n = rec.count();
  while (q.next()) {
    for (int i = 0; i < n; ++i) t.valores_.push_back(q.value(i));
  }
  if (q.lastError().isValid()) {
    throw ErroBanco(QStringLiteral("Erro ao ler os dados do relatório: %1").arg(q.lastError().text()));
  }
  return t;
}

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

// ---------------------------------------------------------------------------

std::unique_ptr<Relatorio> Relatorio::preparar(Definicao def, const FiltroSql& filtro, const Contexto& ctx) {
  Tabela dados = Tabela::consultar(def.consulta, filtro);
  std::vector<Tabela> subs;
  for (const auto& s : def.subrelatorios) subs.push_back(Tabela::consultar(s.consulta, {}));
  return std::make_unique<Relatorio>(std::move(def), std::move(dados), std::move(subs), ctx);
}

Relatorio::Relatorio(Definicao def, Tabela dados, std::vector<Tabela> subdados, const Contexto& ctx)
    : def_(std::move(def)), dados_(std::move(dados)), subdados_(std::move(subdados)), ctx_(ctx) {
  const auto exigir = [&](const Tabela& t, const QString& campo) {
    const int i = t.indice(campo);
    if (i < 0) {
      throw ErroRelatorio(
          QStringLiteral("O relatório %1 usa o campo \"%2\", que a sua consulta não traz.").arg(def_.arquivo, campo));
    }
    return i;
  };
  for (const auto& c : def_.colunas) idxColunas_.push_back(exigir(dados_, c.campo));
  for (const auto& g : def_.grupos) {
    idxGrupos_.push_back(exigir(dados_, g.campo));
    auto it = reCampo().globalMatch(g.rotulo);
    while (it.hasNext()) exigir(dados_, it.next().captured(1));
  }
  for (std::size_t s = 0; s < def_.subrelatorios.size(); ++s) {
    const auto& sub = def_.subrelatorios[s];
    const Tabela& t = subdados_.at(s);
    std::vector<int> idx;
    for (const auto& c : sub.colunas) idx.push_back(exigir(t, c.campo));
    idxSub_.push_back(idx);
    idxPai_.push_back(exigir(dados_, sub.campoPai));
    const int filho = exigir(t, sub.campoFilho);
    QHash<QString, std::vector<qint64>> mapa;
    for (qint64 r = 0; r < t.linhas(); ++r) mapa[chave(t.valor(r, filho))].push_back(r);
    filhos_.push_back(std::move(mapa));
  }

  const QSizeF tamanho = layoutPagina().fullRect(QPageLayout::Point).size();
  larguraPagina_ = tamanho.width() * kPt;
  alturaPagina_ = tamanho.height() * kPt;
  const double util = larguraPagina_ - 2 * kMargem;
  distribuir(def_.colunas, kMargem, util, xCol_, wCol_);
  for (const auto& sub : def_.subrelatorios) {
    xSub_.emplace_back();
    wSub_.emplace_back();
    distribuir(sub.colunas, kMargem + kRecuoSub, util - kRecuoSub, xSub_.back(), wSub_.back());
  }
  double y = kMargem + alturaLinha(fEmpresa()) + alturaLinha(fTitulo());
  if (!def_.subtitulo.isEmpty()) y += alturaLinha(fInfo());
  yConteudo_ = y + 4 * kPt + alturaLinha(fNegrito()) + 2 * kPt;
  paginar();
}

Relatorio::~Relatorio() = default;

QPageLayout Relatorio::layoutPagina() const {
  return QPageLayout(QPageSize(QPageSize::A4), def_.paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

QString Relatorio::textoCelula(const Tabela& t, qint64 linha, int coluna, const Coluna& c) const {
  return formatarValor(t.valor(linha, coluna), c.formato);
}

QString Relatorio::rotuloGrupo(int nivel, qint64 linha) const {
  const QString& modelo = def_.grupos[static_cast<std::size_t>(nivel)].rotulo;
  QString r;
  qsizetype de = 0;
  auto it = reCampo().globalMatch(modelo);
  while (it.hasNext()) {
    const auto m = it.next();
    r += modelo.mid(de, m.capturedStart() - de);
    const QString campo = m.captured(1);
    QString formato = m.captured(2);
    if (formato.isEmpty()) {
      for (const auto& c : def_.colunas) {
        if (c.campo.compare(campo, Qt::CaseInsensitive) == 0) formato = c.formato;
      }
    }
    r += formatarValor(dados_.valor(linha, dados_.indice(campo)), formato);
    de = m.capturedEnd();
  }
  return r + modelo.mid(de);
}

void Relatorio::paginar() {
  const double limite = alturaPagina_ - kMargem - alturaLinha(fInfo()) - 2 * kPt;
  const double hLinha = alturaLinha(fCorpo());
  const double hNegrito = alturaLinha(fNegrito());
  const double hSub = alturaLinha(fInfo());
  const QFontMetricsF fm(fCorpo());
  double y = yConteudo_;
  paginas_.assign(1, {});

  const std::size_t nG = def_.grupos.size();
  // First row of each open group (none open before the first row and after the last).
  std::vector<qint64> abertos;
  const auto colocar = [&](Tipo tipo, double h, int a, qint64 b, double reserva = 0) {
    if (y + h + reserva > limite && !paginas_.back().empty()) {
      paginas_.emplace_back();
      y = yConteudo_;
      if (tipo != CabecalhoGrupo) {
        for (std::size_t k = 0; k < abertos.size(); ++k) {
          paginas_.back().push_back({ContinuacaoGrupo, y, hNegrito,
                                     static_cast<int>(k), abertos[k]});
          y += hNegrito;
        }
      }
    }
    paginas_.back().push_back({tipo, y, h, a, b});
    y += h;
  };

  std::vector<std::vector<double>> acum(nG);
  for (std::size_t k = 0; k < nG; ++k) acum[k].assign(def_.grupos[k].totais.size(), 0);
  std::vector<double> geral(def_.totais.size(), 0);
  std::vector<QString> rotulos(nG);
  std::vector<QVariant> atual(nG);

  const auto acumular = [&](const std::vector<Total>& totais, std::vector<double>& v, qint64 r) {
    for (std::size_t t = 0; t < totais.size(); ++t) {
      if (totais[t].funcao == Total::Funcao::Contagem) {
        v[t] += 1;
      } else {
        v[t] += dados_.valor(r, dados_.indice(totais[t].campo)).toDouble();
      }
    }
  };
  const QFontMetricsF fmNegrito(fNegrito());
  const auto cabeAntes = [&](const QString& rotulo, const std::vector<Total>& totais) {
    double x = larguraPagina_ - kMargem;
    for (const auto& t : totais) {
      for (std::size_t c = 0; c < def_.colunas.size(); ++c) {
        if (def_.colunas[c].campo.compare(t.campo, Qt::CaseInsensitive) == 0) x = std::min(x, xCol_[c]);
      }
    }
    return fmNegrito.horizontalAdvance(rotulo) + 2 * kFolga <= x - kMargem;
  };
  const auto fechar = [&](std::size_t k) {
    const Grupo& g = def_.grupos[k];
    if (g.totais.empty()) return;
    const QString rotulo = g.rotuloTotal.isEmpty() ? QStringLiteral("Total ") + rotulos[k] : g.rotuloTotal;
    const bool duas = !cabeAntes(rotulo, g.totais);
    rodapes_.push_back({rotulo, acum[k], &g.totais, duas});
    colocar(RodapeGrupo, hNegrito * (duas ? 2 : 1) + kPt, static_cast<int>(k),
            static_cast<qint64>(rodapes_.size() - 1));
  };

  const qint64 n = dados_.linhas();
  for (qint64 r = 0; r < n; ++r) {
    std::size_t mudou = nG;
    for (std::size_t k = 0; k < nG; ++k) {
      if (r == 0 || dados_.valor(r, idxGrupos_[k]) != atual[k]) {
        mudou = k;
        break;
      }
    }
    if (r > 0) {
      for (std::size_t k = nG; k-- > mudou;) fechar(k);
    }
    for (std::size_t k = mudou; k < nG; ++k) {
      atual[k] = dados_.valor(r, idxGrupos_[k]);
      std::fill(acum[k].begin(), acum[k].end(), 0.0);
      rotulos[k] = rotuloGrupo(static_cast<int>(k), r);
      abertos.resize(k);
      colocar(CabecalhoGrupo, hNegrito, static_cast<int>(k), r, hLinha);
      abertos.push_back(r);
    }

    double h = hLinha;
    for (std::size_t c = 0; c < def_.colunas.size(); ++c) {
      if (!def_.colunas[c].quebra) continue;
      const QString t = textoCelula(dados_, r, idxColunas_[c], def_.colunas[c]);
      if (t.isEmpty()) continue;
      const double alto =
          fm.boundingRect(QRectF(0, 0, wCol_[c] - 2 * kFolga, 1e7), Qt::TextWordWrap, t).height() + 2 * kFolga;
      h = std::max(h, std::min(alto, kMaxLinhasCelula * fm.height() + 2 * kFolga));
    }
    colocar(Linha, std::ceil(h), 0, r);

    for (std::size_t k = 0; k < nG; ++k) acumular(def_.grupos[k].totais, acum[k], r);
    acumular(def_.totais, geral, r);

    for (std::size_t s = 0; s < def_.subrelatorios.size(); ++s) {
      const auto it = filhos_[s].constFind(chave(dados_.valor(r, idxPai_[s])));
      if (it == filhos_[s].cend() || it->empty()) continue;
      const int si = static_cast<int>(s);
      if (!def_.subrelatorios[s].titulo.isEmpty()) colocar(TituloSub, hSub, si, 0, hSub + hSub);
      colocar(CabecalhoSub, hSub, si, 0, hSub);
      for (qint64 f : *it) colocar(LinhaSub, hSub, si, f);
    }
  }
  if (n > 0) {
    for (std::size_t k = nG; k-- > 0;) {
      fechar(k);
      abertos.resize(k);
    }
  }
  if (n == 0) colocar(Vazio, hLinha * 2, 0, 0);
  if (!def_.totais.empty()) {
    const bool duas = !cabeAntes(def_.rotuloTotais, def_.totais);
    rodapes_.push_back({def_.rotuloTotais, geral, &def_.totais, duas});
    colocar(RodapeGeral, hNegrito * (duas ? 2 : 1) + 2 * kPt, 0, static_cast<qint64>(rodapes_.size() - 1));
  }
}

void Relatorio::desenharPagina(QPainter& p, int pagina) const {
  if (pagina < 0 || pagina >= paginas()) return;
  p.save();
  const QPaintDevice* dev = p.device();
  p.scale(dev->logicalDpiX() / (72.0 * kPt), dev->logicalDpiY() / (72.0 * kPt));
  p.setPen(Qt::black);

  const double x0 = kMargem;
  const double util = larguraPagina_ - 2 * kMargem;
  const QColor cinza(235, 235, 235);
  const QColor claro(246, 246, 246);
  QPen fio(QColor(120, 120, 120));
  fio.setWidthF(0.5 * kPt);

  // Page heading: company and date, title, subtitle, column titles.
  double y = kMargem;
  const double hE = alturaLinha(fEmpresa());
  celula(p, QRectF(x0, y, util * 0.7, hE), ctx_.empresa, fEmpresa(), Qt::AlignLeft | Qt::AlignVCenter);
  if (ctx_.emissao.isValid()) {
    celula(p, QRectF(x0 + util * 0.6, y, util * 0.4, hE),
           QStringLiteral("Emissão: ") + ctx_.emissao.toString(QStringLiteral("dd/MM/yyyy HH:mm")), fInfo(),
           Qt::AlignRight | Qt::AlignVCenter);
  }
  y += hE;
  const double hT = alturaLinha(fTitulo());
  celula(p, QRectF(x0, y, util, hT), def_.titulo, fTitulo(), Qt::AlignHCenter | Qt::AlignVCenter);
  y += hT;
  if (!def_.subtitulo.isEmpty()) {
    QString sub = def_.subtitulo;
    sub.replace(QStringLiteral("{INICIO}"), dataBr(ctx_.inicio));
    sub.replace(QStringLiteral("{FIM}"), dataBr(ctx_.fim));
    celula(p, QRectF(x0, y, util, alturaLinha(fInfo())), sub, fInfo(), Qt::AlignHCenter | Qt::AlignVCenter);
    y += alturaLinha(fInfo());
  }
  y += 2 * kPt;
  p.setPen(fio);
  p.drawLine(QPointF(x0, y), QPointF(x0 + util, y));
  y += 2 * kPt;
  const double hN = alturaLinha(fNegrito());
  p.fillRect(QRectF(x0, y, util, hN), cinza);
  p.setPen(Qt::black);
  for (std::size_t c = 0; c < def_.colunas.size(); ++c) {
    celula(p, QRectF(xCol_[c], y, wCol_[c], hN), def_.colunas[c].titulo, fNegrito(), alinhar(def_.colunas[c].alinhamento));
  }

  const auto rodape = [&](const Rodape& r, double yy, double h, bool geral) {
    p.setPen(fio);
    p.drawLine(QPointF(x0, yy + kPt * 0.5), QPointF(x0 + util, yy + kPt * 0.5));
    if (geral) p.drawLine(QPointF(x0, yy + kPt * 1.5), QPointF(x0 + util, yy + kPt * 1.5));
    p.setPen(Qt::black);
    const double topo = yy + (geral ? 2 : 1) * kPt;
    const double alto = (h - (geral ? 2 : 1) * kPt) / (r.duasLinhas ? 2 : 1);
    // The label takes the columns before the first total, or a line of its own.
    std::vector<std::size_t> onde;
    double fimRotulo = x0 + util;
    for (const auto& t : *r.totais) {
      for (std::size_t c = 0; c < def_.colunas.size(); ++c) {
        if (def_.colunas[c].campo.compare(t.campo, Qt::CaseInsensitive) == 0) {
          onde.push_back(c);
          fimRotulo = std::min(fimRotulo, xCol_[c]);
          break;
        }
      }
    }
    celula(p, QRectF(x0, topo, r.duasLinhas ? util : fimRotulo - x0, alto), r.rotulo, fNegrito(),
           Qt::AlignLeft | Qt::AlignVCenter);
    const double yTotais = r.duasLinhas ? topo + alto : topo;
    for (std::size_t t = 0; t < onde.size(); ++t) {
      const std::size_t c = onde[t];
      celula(p, QRectF(xCol_[c], yTotais, wCol_[c], alto), formatarValor(r.valores[t], (*r.totais)[t].formato),
             fNegrito(), alinhar(def_.colunas[c].alinhamento == Alinhamento::Esquerda ? Alinhamento::Direita
                                                                                     : def_.colunas[c].alinhamento));
    }
  };

  for (const Elemento& e : paginas_[static_cast<std::size_t>(pagina)]) {
    const double ey = e.y;
    const double eh = e.h;
    switch (e.tipo) {
      case Linha: {
        if (e.b % 2 == 1) p.fillRect(QRectF(x0, ey, util, eh), claro);
        for (std::size_t c = 0; c < def_.colunas.size(); ++c) {
          const Coluna& col = def_.colunas[c];
          celula(p, QRectF(xCol_[c], ey, wCol_[c], eh), textoCelula(dados_, e.b, idxColunas_[c], col), fCorpo(),
                 alinhar(col.alinhamento), col.quebra);
        }
        break;
      }
      case CabecalhoGrupo:
      case ContinuacaoGrupo: {
        const double recuo = e.a * 8 * kPt;
        QString rotulo = rotuloGrupo(e.a, e.b);
        if (e.tipo == ContinuacaoGrupo) rotulo += QStringLiteral(" (continuação)");
        p.fillRect(QRectF(x0 + recuo, ey + kPt, util - recuo, eh - kPt), cinza);
        celula(p, QRectF(x0 + recuo, ey + kPt, util - recuo, eh - kPt), rotulo, fNegrito(),
               Qt::AlignLeft | Qt::AlignVCenter);
        break;
      }
      case RodapeGrupo:
        rodape(rodapes_[static_cast<std::size_t>(e.b)], ey, eh, false);
        break;
      case RodapeGeral:
        rodape(rodapes_[static_cast<std::size_t>(e.b)], ey, eh, true);
        break;
      case TituloSub:
        celula(p, QRectF(x0 + kRecuoSub, ey, util - kRecuoSub, eh),
               def_.subrelatorios[static_cast<std::size_t>(e.a)].titulo, fSub(), Qt::AlignLeft | Qt::AlignVCenter);
        break;
      case CabecalhoSub: {
        const auto& sub = def_.subrelatorios[static_cast<std::size_t>(e.a)];
        const auto& xs = xSub_[static_cast<std::size_t>(e.a)];
        const auto& ws = wSub_[static_cast<std::size_t>(e.a)];
        for (std::size_t c = 0; c < sub.colunas.size(); ++c) {
          celula(p, QRectF(xs[c], ey, ws[c], eh), sub.colunas[c].titulo, fSub(), alinhar(sub.colunas[c].alinhamento));
        }
        p.setPen(fio);
        p.drawLine(QPointF(x0 + kRecuoSub, ey + eh), QPointF(x0 + util, ey + eh));
        p.setPen(Qt::black);
        break;
      }
      case LinhaSub: {
        const std::size_t s = static_cast<std::size_t>(e.a);
        const auto& sub = def_.subrelatorios[s];
        for (std::size_t c = 0; c < sub.colunas.size(); ++c) {
          celula(p, QRectF(xSub_[s][c], ey, wSub_[s][c], eh),
                 textoCelula(subdados_[s], e.b, idxSub_[s][c], sub.colunas[c]), fInfo(),
                 alinhar(sub.colunas[c].alinhamento));
        }
        break;
      }
      case Vazio:
        celula(p, QRectF(x0, ey, util, eh), QStringLiteral("Nenhum registro encontrado para esta seleção."), fCorpo(),
               Qt::AlignHCenter | Qt::AlignVCenter);
        break;
    }
  }

  // Page foot.
  const double hI = alturaLinha(fInfo());
  const double yr = alturaPagina_ - kMargem - hI;
  p.setPen(fio);
  p.drawLine(QPointF(x0, yr), QPointF(x0 + util, yr));
  p.setPen(Qt::black);
  celula(p, QRectF(x0, yr, util / 2, hI), QStringLiteral("Ordanix"), fInfo(), Qt::AlignLeft | Qt::AlignVCenter);
  celula(p, QRectF(x0 + util / 2, yr, util / 2, hI), QStringLiteral("Página %1 de %2").arg(pagina + 1).arg(paginas()),
         fInfo(), Qt::AlignRight | Qt::AlignVCenter);
  p.restore();
}

void Relatorio::desenhar(QPagedPaintDevice& dispositivo) const {
  dispositivo.setPageLayout(layoutPagina());
  QPainter p(&dispositivo);
  for (int i = 0; i < paginas(); ++i) {
    if (i > 0) dispositivo.newPage();
    desenharPagina(p, i);
  }
}

void Relatorio::salvarPdf(const QString& caminho) const {
  QSaveFile arquivo(caminho);
  if (!arquivo.open(QIODevice::WriteOnly)) {
    throw ErroRelatorio(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, arquivo.errorString()));
  }
  {
    QPdfWriter pdf(&arquivo);
    pdf.setResolution(600);
    pdf.setCreator(QStringLiteral("Ordanix"));
    pdf.setTitle(def_.titulo);
    desenhar(pdf);
  }
  if (!arquivo.commit()) {
    throw ErroRelatorio(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, arquivo.errorString()));
  }
}

}  // namespace ord::relatorio
