#include "relatorio/lista_relatorio.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <map>

namespace ord::relatorio {

namespace {

constexpr double kPt = kDpPorPonto;
constexpr double kFolga = 2.5 * kPt;    // padding inside a cell
constexpr double kRecuoSub = 16 * kPt;  // subreport blocks stand indented under their row
constexpr double kRecuoGrupo = 8 * kPt;  // each group level further in
constexpr int kMaxLinhasCelula = 12;
constexpr double kRotuloMinimo = 0.12;  // of the width: the least room a totals label with values gets
const QColor kCinza(235, 235, 235);
const QColor kClaro(246, 246, 246);
const QColor kFio(120, 120, 120);
constexpr double kEspessuraFio = 0.5 * kPt;

struct Coluna {
  QString campo;
  QString titulo;
  double peso = 1;
  QString formato;
  Qt::Alignment alinhamento = Qt::AlignLeft;
  bool quebra = false;
  bool reduzir = false;  // a value that does not fit is drawn smaller (numbers, dates)
  // A code (a text column marked reduzir="sim": a product's code, an NCM, a
  // customer's order): never smaller nor cut, it goes on to more lines.
  bool codigo = false;
  // A share column: the line's (or the totals band's) sum of `campo` over the
  // sum of `sobre` (a group's name, or the whole report), in %.
  bool percentual = false;
  QString sobre;
  double x = 0;
  double largura = 0;
};

using Total = TotalLista;

struct Fontes {
  explicit Fontes(const QString& familia)
      : corpo(fonteRelatorio(familia, 7.5)),
        negrito(fonteRelatorio(familia, 7.5, true)),
        titulo(fonteRelatorio(familia, 13, true)),
        empresa(fonteRelatorio(familia, 9, true)),
        info(fonteRelatorio(familia, 7)),
        sub(fonteRelatorio(familia, 7, true, true)) {}
  QFont corpo, negrito, titulo, empresa, info, sub;
};

double alturaLinha(const QFont& f) { return std::ceil(QFontMetricsF(f).height()) + 2 * kFolga; }

std::vector<Coluna> lerColunas(const QDomElement& pai, double largura) {
  std::vector<Coluna> r;
  const QDomElement cs = pai.firstChildElement(QStringLiteral("colunas"));
  double soma = 0;
  for (QDomElement e = cs.firstChildElement(QStringLiteral("coluna")); !e.isNull();
       e = e.nextSiblingElement(QStringLiteral("coluna"))) {
    Coluna c;
    c.campo = e.attribute(QStringLiteral("campo"));
    c.titulo = e.attribute(QStringLiteral("titulo"));
    c.formato = e.attribute(QStringLiteral("formato"));
    bool ok = true;
    c.peso = e.attribute(QStringLiteral("largura"), QStringLiteral("1")).toDouble(&ok);
    if (c.campo.isEmpty() || !ok || c.peso <= 0) throw ErroRelatorio(QStringLiteral("coluna sem campo ou com largura inválida"));
    const QString al = e.attribute(QStringLiteral("alinhamento"));
    const bool numero = c.formato.contains(QLatin1Char('0')) || c.formato.contains(QLatin1Char('#'));
    c.alinhamento = al == QLatin1String("direita")    ? Qt::AlignRight
                    : al == QLatin1String("centro")   ? Qt::AlignHCenter
                    : al == QLatin1String("esquerda") ? Qt::AlignLeft
                    : numero                          ? Qt::AlignRight
                                                      : Qt::AlignLeft;
    c.quebra = e.attribute(QStringLiteral("quebra")) == QLatin1String("sim");
    c.reduzir = e.attribute(QStringLiteral("reduzir"), c.formato.isEmpty() ? QStringLiteral("nao") : QStringLiteral("sim")) ==
                QLatin1String("sim");
    c.codigo = c.reduzir && c.formato.isEmpty();
    const QString funcao = e.attribute(QStringLiteral("funcao"));
    if (funcao == QLatin1String("percentual")) {
      c.percentual = true;
      c.sobre = e.attribute(QStringLiteral("sobre"), QStringLiteral("relatorio")).trimmed();
      if (c.formato.isEmpty()) c.formato = QStringLiteral("##0.00");
      if (al.isEmpty()) c.alinhamento = Qt::AlignRight;
    } else if (!funcao.isEmpty()) {
      throw ErroRelatorio(QStringLiteral("<coluna funcao=\"%1\">: só percentual").arg(funcao));
    }
    soma += c.peso;
    r.push_back(c);
  }
  if (r.empty()) throw ErroRelatorio(QStringLiteral("nenhuma coluna"));
  // The columns share the width by their weights.
  double x = 0;
  for (Coluna& c : r) {
    c.x = x;
    c.largura = largura * c.peso / soma;
    x += c.largura;
  }
  return r;
}

// The column that shows a field's values (a share column of the same field
// shows something else).
const Coluna* colunaDe(const std::vector<Coluna>& colunas, const QString& campo) {
  for (const Coluna& c : colunas) {
    if (!c.percentual && c.campo.compare(campo, Qt::CaseInsensitive) == 0) return &c;
  }
  return nullptr;
}

std::vector<Total> lerTotais(const QDomElement& pai, const std::vector<Coluna>& colunas) {
  std::vector<Total> r;
  for (QDomElement e = pai.firstChildElement(QStringLiteral("total")); !e.isNull();
       e = e.nextSiblingElement(QStringLiteral("total"))) {
    Total t;
    t.campo = e.attribute(QStringLiteral("campo"));
    const QString f = e.attribute(QStringLiteral("funcao"), QStringLiteral("soma"));
    if (f == QLatin1String("soma")) {
      t.funcao = Funcao::Soma;
    } else if (f == QLatin1String("contagem")) {
      t.funcao = Funcao::Contagem;
    } else if (f == QLatin1String("primeiro")) {
      t.funcao = Funcao::Primeiro;
    } else if (f == QLatin1String("ultimo")) {
      t.funcao = Funcao::Ultimo;
    } else if (f == QLatin1String("razao")) {
      t.numerador = e.attribute(QStringLiteral("numerador")).trimmed();
      t.divisor = e.attribute(QStringLiteral("divisor")).trimmed();
      bool ok = true;
      t.fator = e.attribute(QStringLiteral("fator"), QStringLiteral("1")).toDouble(&ok);
      if (t.numerador.isEmpty() || t.divisor.isEmpty() || !ok) {
        throw ErroRelatorio(QStringLiteral("total de razão em \"%1\" sem numerador, divisor ou com fator inválido").arg(t.campo));
      }
    } else {
      throw ErroRelatorio(QStringLiteral("função de total desconhecida \"%1\"").arg(f));
    }
    const Coluna* col = colunaDe(colunas, t.campo);
    if (!col) throw ErroRelatorio(QStringLiteral("total de \"%1\", que não é uma coluna").arg(t.campo));
    t.formato = e.attribute(QStringLiteral("formato"));
    if (t.formato.isEmpty()) {
      t.formato = t.funcao == Funcao::Contagem ? QStringLiteral("###,##0")
                  : col->formato.isEmpty()     ? QStringLiteral("0.##########")
                                               : col->formato;
    }
    r.push_back(t);
  }
  return r;
}

// "{Campo}" of a column takes the column's format.
QString comFormatos(const QString& rotulo, const std::vector<Coluna>& colunas) {
  static const QRegularExpression re(QStringLiteral(R"(\{([A-Za-z_][A-Za-z0-9_]*)\})"));
  QString r;
  qsizetype de = 0;
  auto it = re.globalMatch(rotulo);
  while (it.hasNext()) {
    const auto m = it.next();
    r += rotulo.mid(de, m.capturedStart() - de);
    const Coluna* c = colunaDe(colunas, m.captured(1));
    r += c && !c->formato.isEmpty() ? QStringLiteral("{%1:%2}").arg(m.captured(1), c->formato) : m.captured(0);
    de = m.capturedEnd();
  }
  return r + rotulo.mid(de);
}

// The field of a cell: "{Campo}" or "{Campo:formato}".
QString campoDe(const Coluna& c) {
  return c.formato.isEmpty() ? QStringLiteral("{%1}").arg(c.campo) : QStringLiteral("{%1:%2}").arg(c.campo, c.formato);
}

void linhaFina(Secao& s, double y, double largura) {
  s.elementos.push_back(elementoLinha(QPointF(0, y), QPointF(largura, y), kFio, kEspessuraFio));
}

// The room of a count's figure: as many rows as a report may hold
// (9.999.999), in the band's font.
double lugarDaContagem(const Total& t, const Fontes& f) {
  return QFontMetricsF(f.negrito).horizontalAdvance(formatarValor(9999999.0, t.formato)) + 2 * kFolga;
}

// A totals band: a thin line (two for the grand totals), the label and each
// total under its column, on one line. The label has the room before the
// first total's figure. A count stands under a text column, where it reads
// as a count (under figures, amounts or dates it would read as one of them;
// only in a summary, where a column shows nothing but its totals, does the
// column's caption say what it counts). In a text column the count starts
// where the column's texts start, or right after a caption that needs part
// of the column; in another column it keeps to the column's alignment at the
// column's end. A caption is drawn whole at its size, never smaller, cut nor
// sent to a line of its own: a definition that leaves it too little room is
// refused. A label with values (a group's name, a month) needs a share of
// the width and, when longer, goes on to more lines at its size.
Secao rodapeDeTotais(const QString& rotulo, const std::vector<Total>& totais, const std::vector<Coluna>& colunas,
                     const Fontes& f, double largura, bool geral, bool sintetico) {
  const double hN = alturaLinha(f.negrito);
  const bool fixo = !rotulo.contains(QLatin1Char('{'));
  const double precisa =
      fixo ? QFontMetricsF(f.negrito).horizontalAdvance(rotulo) + 2 * kFolga : kRotuloMinimo * largura;
  double antes = largura;
  for (const Total& t : totais) {
    const Coluna& c = *colunaDe(colunas, t.campo);
    if (t.funcao != Funcao::Contagem) {
      antes = std::min(antes, c.x);
      continue;
    }
    if (!sintetico && !c.formato.isEmpty()) {
      throw ErroRelatorio(QStringLiteral("a contagem de \"%1\" está sob \"%2\", uma coluna de números, valores ou "
                                         "datas, onde se leria como um deles: ponha-a sob uma coluna de texto")
                              .arg(rotulo, c.titulo));
    }
    // What the count leaves of its column; a caption may reach into a text
    // column's, and the count follows it.
    const double livre = c.x + std::max(0.0, c.largura - lugarDaContagem(t, f));
    antes = std::min(antes, c.alinhamento != Qt::AlignLeft ? livre
                                                           : std::max(c.x, std::min(fixo ? precisa : 0.0, livre)));
  }
  for (const Coluna& c : colunas) {
    if (c.percentual) antes = std::min(antes, c.x);
  }
  if (antes < precisa) {
    throw ErroRelatorio(QStringLiteral("o rótulo de totais \"%1\" não cabe antes do primeiro total: "
                                       "ponha os totais em colunas mais à direita")
                            .arg(rotulo));
  }
  const double topo = (geral ? 2 : 1) * kPt;
  Secao s;
  s.existe = true;
  s.altura = hN + topo;
  linhaFina(s, 0.5 * kPt, largura);
  if (geral) linhaFina(s, 1.5 * kPt, largura);
  // A label with values that does not fit before the first total (a
  // product's code and name) goes on to more lines at its size.
  if (fixo) {
    s.elementos.push_back(elementoTexto(QRectF(0, topo, antes, hN), rotulo, f.negrito, Qt::AlignLeft | Qt::AlignVCenter,
                                        kFolga));
  } else {
    s.elementos.push_back(elementoRotulo(QRectF(0, topo, antes, hN), rotulo, f.negrito, Qt::AlignLeft | Qt::AlignVCenter,
                                         kFolga));
  }
  for (const Total& t : totais) {
    const Coluna& c = *colunaDe(colunas, t.campo);
    Qt::Alignment al = c.alinhamento == Qt::AlignLeft ? Qt::AlignRight : c.alinhamento;
    QRectF lugar(c.x, topo, c.largura, hN);
    if (t.funcao == Funcao::Contagem && c.alinhamento == Qt::AlignLeft) {
      al = Qt::AlignLeft;
      lugar.setLeft(std::max(c.x, antes));
    } else if (t.funcao == Funcao::Contagem) {
      lugar.setLeft(c.x + std::max(0.0, c.largura - lugarDaContagem(t, f)));
    }
    s.elementos.push_back(t.divisor.isEmpty() ? elementoResumo(lugar, t.funcao, t.campo, t.formato, f.negrito,
                                                               al | Qt::AlignVCenter, kFolga)
                                              : elementoRazao(lugar, t.numerador, t.divisor, t.fator, t.formato,
                                                              f.negrito, al | Qt::AlignVCenter, kFolga));
  }
  // Share columns stand in every totals band: the group's share of the whole.
  for (const Coluna& c : colunas) {
    if (!c.percentual) continue;
    s.elementos.push_back(elementoPercentual(QRectF(c.x, topo, c.largura, hN), c.campo, c.sobre, c.formato, f.negrito,
                                             c.alinhamento | Qt::AlignVCenter, kFolga));
  }
  return s;
}

}  // namespace

void expandirLista(const QDomElement& raiz, Definicao& d, const Padroes& p) {
  const Fontes f(p.familia);
  const double util = d.pagina.larguraUtil();
  const std::vector<Coluna> colunas = lerColunas(raiz, util);
  for (const Coluna& c : colunas) {
    d.colunasTabela.push_back({c.campo, c.titulo, c.formato, c.percentual, c.sobre});
  }
  const double hE = alturaLinha(f.empresa);
  const double hT = alturaLinha(f.titulo);
  const double hI = alturaLinha(f.info);
  const double hN = alturaLinha(f.negrito);
  const double hLinha = alturaLinha(f.corpo);
  const Qt::Alignment meio = Qt::AlignVCenter;
  // Subreports with lugar="rodape" sum up the whole selection under the grand
  // totals; the others stand under each row.
  QSet<QString> noRodape;
  for (QDomElement e = raiz.firstChildElement(QStringLiteral("subrelatorio")); !e.isNull();
       e = e.nextSiblingElement(QStringLiteral("subrelatorio"))) {
    const QString lugar = e.attribute(QStringLiteral("lugar"));
    if (lugar == QLatin1String("rodape")) {
      noRodape.insert(e.attribute(QStringLiteral("nome")).toLower());
    } else if (!lugar.isEmpty()) {
      throw ErroRelatorio(QStringLiteral("<subrelatorio lugar=\"%1\">: use rodape, ou nada (sob cada linha)").arg(lugar));
    }
  }
  const bool rodapeDado = d.rodapeRelatorio.existe;

  // The heading of every page: company and time, title, subtitle, the
  // charts (on the first page only) and the column captions.
  const auto cabecalho = [&](Secao& s, const std::vector<QDomElement>& graficos) {
    s.existe = true;
    s.elementos.push_back(elementoTexto(QRectF(0, 0, util * 0.7, hE), QStringLiteral("{#EMPRESA}"), f.empresa,
                                        Qt::AlignLeft | meio, kFolga));
    s.elementos.push_back(elementoTexto(QRectF(util * 0.6, 0, util * 0.4, hE), QStringLiteral("Emissão: {#EMISSAO}"),
                                        f.info, Qt::AlignRight | meio, kFolga));
    double y = hE;
    s.elementos.push_back(elementoTexto(QRectF(0, y, util, hT), QStringLiteral("{#TITULO}"), f.titulo,
                                        Qt::AlignHCenter | meio, kFolga));
    y += hT;
    QString subtitulo = raiz.attribute(QStringLiteral("subtitulo"));
    if (!subtitulo.isEmpty()) {
      subtitulo.replace(QStringLiteral("{INICIO}"), QStringLiteral("{#INICIO}"));
      subtitulo.replace(QStringLiteral("{FIM}"), QStringLiteral("{#FIM}"));
      s.elementos.push_back(elementoSubtitulo(QRectF(0, y, util, hI), subtitulo, f.info, Qt::AlignHCenter | meio, kFolga));
      y += hI;
    }
    for (const QDomElement& g : graficos) {
      // One below the other under the heading, across the page unless it gives a width.
      QDomElement lugar = g.cloneNode().toElement();
      y += 2 * kPt + atributo::comprimento(g, QStringLiteral("y"), 0);
      lugar.setAttribute(QStringLiteral("y"), QString::number(y / kDpPorMm, 'f', 3));
      if (!lugar.hasAttribute(QStringLiteral("largura"))) {
        lugar.setAttribute(QStringLiteral("largura"), QString::number(util / kDpPorMm, 'f', 3));
      }
      s.elementos.push_back(lerElemento(lugar, p));
      y += s.elementos.back()->geometria().height();
    }
    y += 2 * kPt;
    linhaFina(s, y, util);
    y += 2 * kPt;
    s.elementos.push_back(elementoRetangulo(QRectF(0, y, util, hN), kCinza));
    for (const Coluna& c : colunas) {
      s.elementos.push_back(elementoTexto(QRectF(c.x, y, c.largura, hN), c.titulo, f.negrito, c.alinhamento | meio,
                                          kFolga, false, 0, true));
    }
    s.altura = y + hN + 2 * kPt;
  };
  // A chart with por="<group's field>" is drawn under each heading of that
  // group, over the group's rows: a chart of each company's months beside
  // the table of each company's months, whose points are the totals printed
  // under that heading (one chart over every company would add them up).
  // The others stand above the table.
  QStringList camposGrupos;
  for (QDomElement e = raiz.firstChildElement(QStringLiteral("grupo")); !e.isNull();
       e = e.nextSiblingElement(QStringLiteral("grupo"))) {
    camposGrupos << e.attribute(QStringLiteral("campo")).toLower();
  }
  std::vector<QDomElement> graficos;
  std::map<qsizetype, std::vector<QDomElement>> graficosDosGrupos;  // by the level of their group
  for (QDomElement g = raiz.firstChildElement(QStringLiteral("grafico")); !g.isNull();
       g = g.nextSiblingElement(QStringLiteral("grafico"))) {
    const QString por = g.attribute(QStringLiteral("por"));
    if (por.isEmpty()) {
      graficos.push_back(g);
      continue;
    }
    const qsizetype nivel = camposGrupos.indexOf(por.toLower());
    if (nivel < 0) throw ErroRelatorio(QStringLiteral("<grafico por=\"%1\">: nenhum <grupo> desse campo").arg(por));
    graficosDosGrupos[nivel].push_back(g);
  }
  if (!d.cabecalhoPagina.existe) {
    cabecalho(d.cabecalhoPagina, {});
    // With charts the first page's heading holds them above the table.
    if (!graficos.empty() && !d.cabecalhoRelatorio.existe) {
      cabecalho(d.cabecalhoRelatorio, graficos);
      d.cabecalhoPagina.naPrimeiraPagina = false;
    }
  }

  if (!d.rodapePagina.existe) {
    Secao& s = d.rodapePagina;
    s.existe = true;
    s.altura = hI + 2 * kPt;
    linhaFina(s, 2 * kPt, util);
    s.elementos.push_back(elementoTexto(QRectF(0, 2 * kPt, util / 2, hI), QStringLiteral("Ordanix"), f.info,
                                        Qt::AlignLeft | meio, kFolga));
    s.elementos.push_back(elementoTexto(QRectF(util / 2, 2 * kPt, util / 2, hI),
                                        QStringLiteral("Página {#PAGINA} de {#PAGINAS}"), f.info,
                                        Qt::AlignRight | meio, kFolga));
  }

  const bool sintetico = raiz.attribute(QStringLiteral("sintetico")) == QLatin1String("sim");
  if (!d.detalhe.existe && sintetico) {
    // Group lines only: the rows count in the totals and print no line.
    d.detalhe.existe = true;
    d.detalhe.altura = 0;
  }
  if (!d.detalhe.existe) {
    Secao& s = d.detalhe;
    s.existe = true;
    s.altura = hLinha;
    s.fundoAlternado = std::make_unique<Traco>(Traco{Qt::black, 0, kClaro});
    for (const Coluna& c : colunas) {
      if (c.percentual) {
        s.elementos.push_back(elementoPercentual(QRectF(c.x, 0, c.largura, hLinha), c.campo, c.sobre, c.formato, f.corpo,
                                                 c.alinhamento | meio, kFolga));
        continue;
      }
      if (c.codigo) {
        s.elementos.push_back(elementoCodigo(QRectF(c.x, 0, c.largura, hLinha), campoDe(c), f.corpo,
                                             c.alinhamento | Qt::AlignTop, kFolga));
        continue;
      }
      s.elementos.push_back(elementoTexto(QRectF(c.x, 0, c.largura, hLinha), campoDe(c), f.corpo,
                                          c.alinhamento | (c.quebra ? Qt::AlignTop : meio), kFolga, c.quebra,
                                          c.quebra ? kMaxLinhasCelula : 0, c.reduzir));
    }
    // Each subreport's rows stand under their row, one block after the other.
    for (const SubRelatorio& sub : d.subrelatorios) {
      if (noRodape.contains(sub.nome.toLower())) continue;
      s.elementos.push_back(elementoSubrelatorio(QRectF(kRecuoSub, hLinha, util - kRecuoSub, 0), sub.nome));
    }
  }

  if (!d.semDados.existe) {
    d.semDados.existe = true;
    d.semDados.altura = hLinha * 2;
    d.semDados.elementos.push_back(elementoTexto(QRectF(0, 0, util, hLinha * 2),
                                                 QStringLiteral("Nenhum registro encontrado."),
                                                 f.corpo, Qt::AlignCenter, kFolga));
  }

  int nivel = 0;
  for (QDomElement e = raiz.firstChildElement(QStringLiteral("grupo")); !e.isNull();
       e = e.nextSiblingElement(QStringLiteral("grupo")), ++nivel) {
    Grupo g;
    g.campo = e.attribute(QStringLiteral("campo"));
    if (g.campo.isEmpty()) throw ErroRelatorio(QStringLiteral("grupo sem campo"));
    g.nome = g.campo;
    const QString rotulo = comFormatos(e.attribute(QStringLiteral("rotulo"), QStringLiteral("{%1}").arg(g.campo)), colunas);
    g.rotulo = rotulo;
    g.legenda = e.attribute(QStringLiteral("legenda"));
    const double recuo = nivel * kRecuoGrupo;
    g.cabecalho.existe = true;
    g.cabecalho.repetir = true;
    g.cabecalho.altura = hN;
    const QRectF faixa(recuo, kPt, util - recuo, hN - kPt);
    // A label too long for its band (a product's code and name) goes on to
    // more lines at its size, the grey band growing with it: a code in it is
    // never cut.
    g.cabecalho.elementos.push_back(
        elementoRotulo(faixa, rotulo + QStringLiteral("{#CONTINUACAO}"), f.negrito, Qt::AlignLeft | meio, kFolga, kCinza));
    if (const auto doGrupo = graficosDosGrupos.find(nivel); doGrupo != graficosDosGrupos.end()) {
      const Elemento& rotuloGrupo = *g.cabecalho.elementos.back();
      double y = 0;
      for (const QDomElement& grafico : doGrupo->second) {
        // One below the other under the label, across the group's width unless it gives one.
        QDomElement lugar = grafico.cloneNode().toElement();
        lugar.removeAttribute(QStringLiteral("por"));
        y += atributo::comprimento(grafico, QStringLiteral("y"), 0);
        const double x = recuo + atributo::comprimento(grafico, QStringLiteral("x"), 0);
        lugar.setAttribute(QStringLiteral("x"), QString::number(x / kDpPorMm, 'f', 3));
        lugar.setAttribute(QStringLiteral("y"), QString::number(y / kDpPorMm, 'f', 3));
        if (!lugar.hasAttribute(QStringLiteral("largura"))) {
          lugar.setAttribute(QStringLiteral("largura"), QString::number((util - recuo) / kDpPorMm, 'f', 3));
        }
        std::unique_ptr<Elemento> elemento = lerElemento(lugar, p);
        y += elemento->geometria().height() + 2 * kPt;
        g.cabecalho.elementos.push_back(elementoNaAbertura(std::move(elemento), rotuloGrupo, 2 * kPt));
      }
    }
    const std::vector<Total> totais = lerTotais(e, colunas);
    if (!totais.empty()) {
      QString rotuloTotal = e.attribute(QStringLiteral("rotuloTotal"));
      if (rotuloTotal.isEmpty()) rotuloTotal = QStringLiteral("Total ") + rotulo;
      g.rodape = rodapeDeTotais(rotuloTotal, totais, colunas, f, util, false, sintetico);
      g.rotuloTotal = rotuloTotal;
      g.totais = totais;
    }
    d.grupos.push_back(std::move(g));
  }
  // A summary's innermost group is one line, its total line: no band over it.
  if (sintetico && !d.grupos.empty() && d.grupos.back().rodape.existe) d.grupos.back().cabecalho = Secao{};

  const QDomElement totais = raiz.firstChildElement(QStringLiteral("totais"));
  if (!totais.isNull() && !d.rodapeRelatorio.existe) {
    const std::vector<Total> t = lerTotais(totais, colunas);
    if (!t.empty()) {
      d.rodapeRelatorio = rodapeDeTotais(totais.attribute(QStringLiteral("rotulo"), QStringLiteral("Total geral")), t,
                                         colunas, f, util, true, sintetico);
      // Nothing to add up under "Nenhum registro encontrado.".
      d.rodapeRelatorio.soComLinhas = true;
    }
  }
  if (!noRodape.isEmpty() && !rodapeDado) {
    Secao& s = d.rodapeRelatorio;
    if (!s.existe) {
      s.existe = true;
      s.altura = 0;
    }
    for (const SubRelatorio& sub : d.subrelatorios) {
      if (noRodape.contains(sub.nome.toLower())) {
        s.elementos.push_back(elementoSubrelatorio(QRectF(0, s.altura + 2 * kPt, util, 0), sub.nome));
      }
    }
  }
}

void expandirSubLista(const QDomElement& e, SubRelatorio& s, const Padroes& p, double largura) {
  const Fontes f(p.familia);
  const double w = largura - kRecuoSub;
  const std::vector<Coluna> colunas = lerColunas(e, w);
  for (const Coluna& c : colunas) {
    if (c.percentual) throw ErroRelatorio(QStringLiteral("coluna de percentual só na lista do relatório"));
  }
  const double hSub = alturaLinha(f.info);
  const QString titulo = e.attribute(QStringLiteral("titulo"));
  Secao& cab = s.cabecalhoRelatorio;
  cab.existe = true;
  double y = 0;
  if (!titulo.isEmpty()) {
    cab.elementos.push_back(elementoTexto(QRectF(0, 0, w, hSub), titulo, f.sub, Qt::AlignLeft | Qt::AlignVCenter, kFolga));
    y = hSub;
  }
  for (const Coluna& c : colunas) {
    cab.elementos.push_back(elementoTexto(QRectF(c.x, y, c.largura, hSub), c.titulo, f.sub,
                                          c.alinhamento | Qt::AlignVCenter, kFolga, false, 0, true));
  }
  linhaFina(cab, y + hSub, w);
  cab.altura = y + hSub;
  s.detalhe.existe = true;
  s.detalhe.altura = hSub;
  for (const Coluna& c : colunas) {
    s.detalhe.elementos.push_back(
        c.codigo ? elementoCodigo(QRectF(c.x, 0, c.largura, hSub), campoDe(c), f.info, c.alinhamento | Qt::AlignTop, kFolga)
                 : elementoTexto(QRectF(c.x, 0, c.largura, hSub), campoDe(c), f.info, c.alinhamento | Qt::AlignVCenter,
                                 kFolga, false, 0, c.reduzir));
  }
}

}  // namespace ord::relatorio
