/*
 * Turns the XML of a report into a Definicao, or throws an ErroRelatorio that says why it cannot.
 * lerDefinicao opens the file and hands its bytes to lerDefinicaoTexto, which refuses unknown
 * children of the root and then reads the page, the query, the subreports and the sections. The
 * page comes before the subreports because those written as lists are laid out in its usable
 * width. Sections are filled either one by one through lerSecao or, when the root has <colunas>,
 * with the help of expandirLista. The cross-checks of scopes and subreport places run last, since
 * they need the finished sections.
 */
#include "relatorio/definicao_relatorio.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

#include "relatorio/lista_relatorio.h"

namespace ord::relatorio {

// The pointers are borrowed from `elementos`, so they hold only while the section keeps those
// elements.
std::vector<const Elemento*> Secao::subrelatorios() const {
  std::vector<const Elemento*> r;
  for (const auto& e : elementos) {
    if (!e->subrelatorio().isEmpty()) r.push_back(e.get());
  }
  // The sort is stable so that subreports placed at the same height keep the order in which they
  // were written.
  std::stable_sort(r.begin(), r.end(),
                   [](const Elemento* a, const Elemento* b) { return a->geometria().top() < b->geometria().top(); });
  return r;
}

std::vector<const Elemento*> Secao::impressos() const {
  std::vector<const Elemento*> r;
  for (const auto& e : elementos) {
    const std::vector<const Elemento*> partes = e->partes();
    // An element without parts stands for itself. A stack is replaced by its parts, each in the
    // form it was first written in, and does not appear in the result.
    if (partes.empty()) r.push_back(e.get());
    else r.insert(r.end(), partes.begin(), partes.end());
  }
  return r;
}

QPageLayout ConfigPagina::layout() const {
  // The margins are zero on purpose: they are kept in ConfigPagina, in decipoints, and subtracted
  // by larguraUtil, so fullRect here is the whole sheet.
  return QPageLayout(tamanho, paisagem ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                     QPageLayout::Point);
}

// The orientation is already applied by QPageLayout: A4 is 595 x 842 points, so in landscape the
// width comes from 842 and the height from 595.
double ConfigPagina::largura() const { return layout().fullRect(QPageLayout::Point).width() * kDpPorPonto; }
double ConfigPagina::altura() const { return layout().fullRect(QPageLayout::Point).height() * kDpPorPonto; }

// Ignores case, and the first match wins when a name is repeated. The pointer goes into the
// `subrelatorios` vector and is void once that vector changes; null means there is no such
// subreport.
const SubRelatorio* Definicao::subrelatorio(const QString& nome) const {
  for (const auto& s : subrelatorios) {
    if (s.nome.compare(nome, Qt::CaseInsensitive) == 0) return &s;
  }
  return nullptr;
}

namespace {

using namespace atributo;

Consulta lerConsulta(const QDomElement& pai) {
  const QDomElement c = pai.firstChildElement(QStringLiteral("consulta"));
  if (c.isNull()) throw ErroRelatorio(QStringLiteral("falta <consulta>"));
  // A child that is absent reads as an empty text, so <filtro> and <ordem> may be left out.
  // simplified() turns the line breaks and indentation of the SQL into single spaces, also inside
  // quoted text.
  const auto texto = [&c](const char* tag) { return c.firstChildElement(QString::fromLatin1(tag)).text().simplified(); };
  Consulta r{texto("campos"), texto("origem"), texto("filtro"), texto("ordem")};
  if (r.campos.isEmpty() || r.origem.isEmpty()) throw ErroRelatorio(QStringLiteral("<consulta> sem <campos> ou <origem>"));
  return r;
}

Padroes lerPadroes(const QDomElement& raiz) {
  Padroes p;
  // What the root does not give keeps the value a new Padroes starts with.
  p.familia = raiz.attribute(QStringLiteral("fonte"), p.familia).trimmed();
  if (raiz.hasAttribute(QStringLiteral("tamanho"))) {
    bool ok = false;
    p.pontos = raiz.attribute(QStringLiteral("tamanho")).toDouble(&ok);
    if (!ok || p.pontos <= 0) throw ErroRelatorio(QStringLiteral("<relatorio tamanho=...>: não é um tamanho de fonte"));
  }
  return p;
}

// Callers pass the result of firstChildElement without testing it: a missing element is null and
// comes back as a section with `existe` false. When a section is written twice, the first one
// counts.
Secao lerSecao(const QDomElement& e, const Padroes& p) {
  Secao s;
  if (e.isNull()) return s;
  s.existe = true;
  s.altura = comprimento(e, QStringLiteral("altura"), 0);
  s.manterJunto = simNao(e, QStringLiteral("manterJunto"), false);
  s.novaPaginaAntes = simNao(e, QStringLiteral("novaPaginaAntes"), false);
  s.novaPaginaDepois = simNao(e, QStringLiteral("novaPaginaDepois"), false);
  s.repetir = simNao(e, QStringLiteral("repetir"), false);
  s.aoPe = simNao(e, QStringLiteral("aoPe"), false);
  s.naPrimeiraPagina = simNao(e, QStringLiteral("naPrimeiraPagina"), true);
  const QColor fundo = cor(e, QStringLiteral("fundoAlternado"));
  // The pointer stays null without a colour, which is how a detail without alternate background is
  // told.
  if (fundo.isValid()) s.fundoAlternado = std::make_unique<Traco>(Traco{Qt::black, 0, fundo});
  for (QDomElement f = e.firstChildElement(); !f.isNull(); f = f.nextSiblingElement()) {
    // The file's order is kept, and impressos() relies on it. An unknown tag makes lerElemento
    // throw, so it is not skipped in silence.
    s.elementos.push_back(lerElemento(f, p));
  }
  return s;
}

// Serves both the report and its subreports, as both are a Corpo. Groups are taken in the file's
// order, which makes the first <grupo> the outermost.
void lerSecoes(const QDomElement& raiz, Corpo& c, const Padroes& p) {
  c.cabecalhoRelatorio = lerSecao(raiz.firstChildElement(QStringLiteral("cabecalhoRelatorio")), p);
  c.detalhe = lerSecao(raiz.firstChildElement(QStringLiteral("detalhe")), p);
  c.semDados = lerSecao(raiz.firstChildElement(QStringLiteral("semDados")), p);
  c.rodapeRelatorio = lerSecao(raiz.firstChildElement(QStringLiteral("rodapeRelatorio")), p);
  for (QDomElement g = raiz.firstChildElement(QStringLiteral("grupo")); !g.isNull();
       g = g.nextSiblingElement(QStringLiteral("grupo"))) {
    Grupo grupo;
    grupo.campo = g.attribute(QStringLiteral("campo")).trimmed();
    if (grupo.campo.isEmpty()) throw ErroRelatorio(QStringLiteral("grupo sem campo"));
    // Without a name the group answers to its column: <grupo campo="CLIENTE"> is reached by
    // escopo="cliente", since scopes are compared without regard to case.
    grupo.nome = g.attribute(QStringLiteral("nome"), grupo.campo).trimmed();
    grupo.cabecalho = lerSecao(g.firstChildElement(QStringLiteral("cabecalho")), p);
    grupo.rodape = lerSecao(g.firstChildElement(QStringLiteral("rodape")), p);
    // Keeping the group together is asked on the group or on its header.
    grupo.cabecalho.manterJunto = grupo.cabecalho.manterJunto || simNao(g, QStringLiteral("manterJunto"), false);
    c.grupos.push_back(std::move(grupo));
  }
}

QPageSize tamanhoPagina(const QDomElement& e) {
  // One measure is enough to choose a custom size, and it then needs the other: the missing one
  // reads as 0 and is refused below. A name in `tamanho` is ignored in that case.
  if (e.hasAttribute(QStringLiteral("largura")) || e.hasAttribute(QStringLiteral("altura"))) {
    // comprimento gives decipoints, while QPageSize is built in millimetres here, hence the
    // division: largura="100" ends up as 100 again.
    const double w = comprimento(e, QStringLiteral("largura"), 0) / kDpPorMm;
    const double h = comprimento(e, QStringLiteral("altura"), 0) / kDpPorMm;
    if (w <= 0 || h <= 0) throw ErroRelatorio(QStringLiteral("<pagina> com largura ou altura inválida"));
    // ExactMatch keeps Qt from replacing a size that is merely close to a standard one with that
    // standard size.
    return QPageSize(QSizeF(w, h), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
  }
  const QString nome = e.attribute(QStringLiteral("tamanho"), QStringLiteral("A4")).trimmed().toLower();
  if (nome == QLatin1String("a4")) return QPageSize(QPageSize::A4);
  if (nome == QLatin1String("a5")) return QPageSize(QPageSize::A5);
  if (nome == QLatin1String("carta")) return QPageSize(QPageSize::Letter);
  if (nome == QLatin1String("oficio")) return QPageSize(QPageSize::Legal);
  throw ErroRelatorio(QStringLiteral("<pagina tamanho=\"%1\">: use A4, A5, Carta, Oficio ou largura e altura")
                          .arg(e.attribute(QStringLiteral("tamanho"))));
}

ConfigPagina lerPagina(const QDomElement& raiz, double margemPadrao) {
  ConfigPagina c;
  const QDomElement e = raiz.firstChildElement(QStringLiteral("pagina"));
  // The root's orientation is the fallback; the one on <pagina> overrides it.
  QString orientacao = raiz.attribute(QStringLiteral("orientacao"));
  double margem = margemPadrao;
  if (!e.isNull()) {
    c.tamanho = tamanhoPagina(e);
    orientacao = e.attribute(QStringLiteral("orientacao"), orientacao);
    // Each margin falls back in steps: its own attribute, then `margens`, then the default of the
    // caller. With margens="5" margemEsquerda="12" the left one is 12 mm and the other three are 5
    // mm.
    margem = comprimento(e, QStringLiteral("margens"), margem);
    c.margemEsquerda = comprimento(e, QStringLiteral("margemEsquerda"), margem);
    c.margemDireita = comprimento(e, QStringLiteral("margemDireita"), margem);
    c.margemSuperior = comprimento(e, QStringLiteral("margemSuperior"), margem);
    c.margemInferior = comprimento(e, QStringLiteral("margemInferior"), margem);
    const QDomElement et = e.firstChildElement(QStringLiteral("etiquetas"));
    if (!et.isNull()) {
      Etiquetas& l = c.etiquetas;
      // A missing or non-numeric count becomes 0, which the check below refuses.
      l.colunas = et.attribute(QStringLiteral("colunas")).toInt();
      l.linhas = et.attribute(QStringLiteral("linhas")).toInt();
      l.passoHorizontal = comprimento(et, QStringLiteral("passoHorizontal"), 0);
      l.passoVertical = comprimento(et, QStringLiteral("passoVertical"), 0);
      l.campoCopias = et.attribute(QStringLiteral("copias")).trimmed();
      // A step is needed only in a direction that has more than one label: a sheet of 1 column by
      // 10 rows may leave out passoHorizontal, but not passoVertical.
      if (l.colunas <= 0 || l.linhas <= 0 || (l.colunas > 1 && l.passoHorizontal <= 0) ||
          (l.linhas > 1 && l.passoVertical <= 0)) {
        throw ErroRelatorio(QStringLiteral("<etiquetas> precisa de colunas, linhas e os passos entre as etiquetas"));
      }
    }
  } else {
    c.margemEsquerda = c.margemDireita = c.margemSuperior = c.margemInferior = margem;
  }
  // The comparison is exact, in lower case. An empty orientation leaves the page in portrait.
  if (orientacao == QLatin1String("paisagem")) {
    c.paisagem = true;
  } else if (!orientacao.isEmpty() && orientacao != QLatin1String("retrato")) {
    throw ErroRelatorio(QStringLiteral("orientação \"%1\": use retrato ou paisagem").arg(orientacao));
  }
  // Must come after `paisagem` is set, because largura() and altura() depend on it. On an upright
  // A4, side margins of 110 mm each leave about 210 - 220 = -10 mm and are refused.
  if (c.larguraUtil() <= 0 || c.altura() - c.margemSuperior - c.margemInferior <= 0) {
    throw ErroRelatorio(QStringLiteral("as margens não deixam espaço na página"));
  }
  return c;
}

// Summaries name the runs of rows they add up: the fixed names or a group of their report.
void conferirEscopos(const Corpo& c, const std::vector<const Secao*>& outras) {
  // Checked while reading because ElementoResumo does not complain about an unknown scope when
  // printing: it falls back to a default Faixa. Names are lowered on both sides, as
  // Ambiente::escopo ignores case too.
  QSet<QString> nomes = {QStringLiteral("grupo"), QStringLiteral("relatorio"), QStringLiteral("pagina"),
                         QStringLiteral("acumulado")};
  for (const Grupo& g : c.grupos) nomes.insert(g.nome.toLower());
  // `outras` brings in sections that are not part of a Corpo, such as the page header and footer.
  std::vector<const Secao*> secoes = outras;
  for (const Secao* s : {&c.cabecalhoRelatorio, &c.detalhe, &c.semDados, &c.rodapeRelatorio}) secoes.push_back(s);
  for (const Grupo& g : c.grupos) {
    secoes.push_back(&g.cabecalho);
    secoes.push_back(&g.rodape);
  }
  for (const Secao* s : secoes) {
    for (const auto& e : s->elementos) {
      for (const QString& n : e->escopos()) {
        if (!nomes.contains(n.toLower())) throw ErroRelatorio(QStringLiteral("escopo \"%1\" desconhecido").arg(n));
      }
    }
  }
}

// Subreports are placed in the report's own sections, never inside another
// subreport nor in the page header or footer.
void conferirLugares(const Definicao& d) {
  const auto semSub = [](const Secao& s, const QString& onde) {
    if (!s.subrelatorios().empty()) throw ErroRelatorio(QStringLiteral("sub-relatório colocado %1").arg(onde));
  };
  semSub(d.cabecalhoPagina, QStringLiteral("no cabeçalho de página"));
  semSub(d.rodapePagina, QStringLiteral("no rodapé de página"));
  // Subreports written as lists are already expanded here, so the sections built for them are
  // checked as well.
  for (const SubRelatorio& s : d.subrelatorios) {
    for (const Secao* sec : {&s.cabecalhoRelatorio, &s.detalhe, &s.semDados, &s.rodapeRelatorio}) {
      semSub(*sec, QStringLiteral("dentro do sub-relatório ") + s.nome);
    }
    for (const Grupo& g : s.grupos) {
      semSub(g.cabecalho, QStringLiteral("dentro do sub-relatório ") + s.nome);
      semSub(g.rodape, QStringLiteral("dentro do sub-relatório ") + s.nome);
    }
  }
  std::vector<const Secao*> secoes = {&d.cabecalhoRelatorio, &d.detalhe, &d.semDados, &d.rodapeRelatorio};
  for (const Grupo& g : d.grupos) {
    secoes.push_back(&g.cabecalho);
    secoes.push_back(&g.rodape);
  }
  for (const Secao* s : secoes) {
    for (const Elemento* e : s->subrelatorios()) {
      // Every placed subreport needs a definition, but one that is defined and never placed is
      // accepted.
      if (!d.subrelatorio(e->subrelatorio())) {
        throw ErroRelatorio(QStringLiteral("<subrelatorio nome=\"%1\"> colocado, mas não definido").arg(e->subrelatorio()));
      }
    }
  }
}

// A new kind of child of the root has to be added here as well, or lerDefinicaoTexto refuses the
// file. The names are compared with their exact case.
const QSet<QString>& tagsDaRaiz() {
  static const QSet<QString> tags = {
      QStringLiteral("consulta"),        QStringLiteral("formula"),           QStringLiteral("pagina"),
      QStringLiteral("cabecalhoRelatorio"), QStringLiteral("cabecalhoPagina"), QStringLiteral("grupo"),
      QStringLiteral("detalhe"),         QStringLiteral("semDados"),          QStringLiteral("rodapeRelatorio"),
      QStringLiteral("rodapePagina"),    QStringLiteral("subrelatorio"),      QStringLiteral("colunas"),
      QStringLiteral("totais"),          QStringLiteral("grafico")};
  return tags;
}

SubRelatorio lerSubRelatorio(const QDomElement& e, const Padroes& p, double largura) {
  SubRelatorio s;
  s.nome = e.attribute(QStringLiteral("nome")).trimmed();
  s.campoPai = e.attribute(QStringLiteral("campoPai")).trimmed();
  s.campoFilho = e.attribute(QStringLiteral("campoFilho")).trimmed();
  // Both sides of the link are required, as they tie the subreport's rows to the parent's row.
  if (s.nome.isEmpty() || s.campoPai.isEmpty() || s.campoFilho.isEmpty()) {
    throw ErroRelatorio(QStringLiteral("sub-relatório sem nome ou sem vínculo"));
  }
  s.consulta = lerConsulta(e);
  s.chaveFilho = e.attribute(QStringLiteral("chaveFilho")).trimmed();
  // Needs the query read just above: the key's SQL expression is looked up among its columns. When
  // that finds nothing, the definition has to state it in chaveFilho.
  if (s.chaveFilho.isEmpty()) s.chaveFilho = expressaoDoCampo(s.consulta.campos, s.campoFilho);
  if (s.chaveFilho.isEmpty()) {
    throw ErroRelatorio(QStringLiteral("sub-relatório %1: a consulta não traz %2; diga a coluna em chaveFilho")
                            .arg(s.nome, s.campoFilho));
  }
  s.imprimirVazio = simNao(e, QStringLiteral("imprimirVazio"), false);
  if (!e.firstChildElement(QStringLiteral("colunas")).isNull()) {
    expandirSubLista(e, s, p, largura);
  } else {
    lerSecoes(e, s, p);
  }
  // With no other sections given, only the fixed names and the subreport's own groups are
  // accepted; a scope naming a group of the parent report is refused.
  conferirEscopos(s, {});
  return s;
}

}  // namespace

Definicao lerDefinicaoTexto(const QByteArray& xml, const QString& arquivo, const QString& pasta) {
  try {
    QDomDocument doc;
    QString msg;
    int linha = 0;
    if (!doc.setContent(xml, &msg, &linha)) {
      throw ErroRelatorio(QStringLiteral("XML mal formado na linha %1: %2").arg(linha).arg(msg));
    }
    const QDomElement raiz = doc.documentElement();
    if (raiz.tagName() != QLatin1String("relatorio")) throw ErroRelatorio(QStringLiteral("a raiz não é <relatorio>"));
    // Done before anything is read, because a misspelt section would otherwise just look absent to
    // lerSecao and vanish from the report.
    for (QDomElement e = raiz.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
      if (!tagsDaRaiz().contains(e.tagName())) throw ErroRelatorio(QStringLiteral("<%1> desconhecido").arg(e.tagName()));
    }
    // Decided before the page is read, since lists have a default margin of their own.
    const bool lista = !raiz.firstChildElement(QStringLiteral("colunas")).isNull();
    const Padroes padroes = lerPadroes(raiz);
    Definicao d;
    d.arquivo = arquivo;
    d.pasta = pasta;
    d.titulo = raiz.attribute(QStringLiteral("titulo"));
    d.pagina = lerPagina(raiz, lista ? kMargemLista : mm(10));
    d.consulta = lerConsulta(raiz);
    for (QDomElement e = raiz.firstChildElement(QStringLiteral("formula")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("formula"))) {
      // A formula name given twice keeps the last text, unlike sections, where the first one is
      // taken.
      d.formulas[e.attribute(QStringLiteral("nome"))] = e.text().simplified();
    }
    for (QDomElement e = raiz.firstChildElement(QStringLiteral("subrelatorio")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("subrelatorio"))) {
      d.subrelatorios.push_back(lerSubRelatorio(e, padroes, d.pagina.larguraUtil()));
    }
    d.cabecalhoPagina = lerSecao(raiz.firstChildElement(QStringLiteral("cabecalhoPagina")), padroes);
    d.rodapePagina = lerSecao(raiz.firstChildElement(QStringLiteral("rodapePagina")), padroes);
    if (lista) {
      // Sections the file gives stand; the shorthand builds the others.
      d.cabecalhoRelatorio = lerSecao(raiz.firstChildElement(QStringLiteral("cabecalhoRelatorio")), padroes);
      d.detalhe = lerSecao(raiz.firstChildElement(QStringLiteral("detalhe")), padroes);
      d.semDados = lerSecao(raiz.firstChildElement(QStringLiteral("semDados")), padroes);
      d.rodapeRelatorio = lerSecao(raiz.firstChildElement(QStringLiteral("rodapeRelatorio")), padroes);
      // Runs after the given sections are read, so it can see which ones exist. Groups are not
      // read on this branch before this call, as lerSecoes is not used.
      expandirLista(raiz, d, padroes);
    } else {
      lerSecoes(raiz, d, padroes);
    }
    // Has to wait for both branches above, because a list's detail may come from the expansion.
    if (d.pagina.etiquetas.ativas() && !d.detalhe.existe) {
      throw ErroRelatorio(QStringLiteral("folha de etiquetas sem <detalhe> (a etiqueta)"));
    }
    // The page header and footer belong to Definicao and not to Corpo, so they are passed apart;
    // their summaries may name the report's groups.
    conferirEscopos(d, {&d.cabecalhoPagina, &d.rodapePagina});
    conferirLugares(d);
    return d;
  } catch (const ErroRelatorio& e) {
    // Gives every reason thrown above the same opening with the file's name. The two-argument
    // arg() fills both places in one pass, so a "%1" inside the reason is left as it is.
    throw ErroRelatorio(QStringLiteral("Definição de relatório inválida (%1): %2").arg(arquivo, e.texto()));
  }
}

Definicao lerDefinicao(const QString& caminho) {
  if (!QFileInfo::exists(caminho)) {
    // This error and the next are thrown outside lerDefinicaoTexto, so they reach the user without
    // its "invalid definition" opening.
    throw ErroRelatorio(QStringLiteral("O arquivo de relatório %1 não existe.").arg(QDir::toNativeSeparators(caminho)));
  }
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) {
    throw ErroRelatorio(QStringLiteral("Não foi possível abrir o arquivo de relatório %1: %2").arg(caminho, f.errorString()));
  }
  const QFileInfo info(caminho);
  // The bare name serves the messages; the absolute folder lets relative picture paths be resolved
  // whatever the working directory is.
  return lerDefinicaoTexto(f.readAll(), info.fileName(), info.absolutePath());
}

}  // namespace ord::relatorio
