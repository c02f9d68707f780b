#include "relatorio/exportacao_relatorio.h"

#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "platform/arquivo_texto.h"
#include "platform/formato.h"
#include "platform/planilha_xlsx.h"
#include "relatorio/motor_relatorio.h"

namespace ord::relatorio {

namespace {

// What a cell holds, by the format the report prints its column with.
enum class Tipo { Texto, Numero, Data };

Tipo tipoDoFormato(const QString& formato) {
  if (formato.compare(QLatin1String("dd/mm/yyyy"), Qt::CaseInsensitive) == 0) return Tipo::Data;
  if (formato.contains(QLatin1Char('0')) || formato.contains(QLatin1Char('#'))) return Tipo::Numero;
  return Tipo::Texto;
}

// The report's pattern in the spreadsheet's notation: one thousands mark, the
// decimals it always shows ("###,##0.00#######" -> "#,##0.00#######").
QString formatoPlanilha(const QString& formato) {
  const qsizetype ponto = formato.indexOf(QLatin1Char('.'));
  QString inteira = ponto < 0 ? formato : formato.left(ponto);
  const QString decimais = ponto < 0 ? QString() : formato.mid(ponto);
  inteira = inteira.contains(QLatin1Char(',')) ? QStringLiteral("#,##0") : QStringLiteral("0");
  return inteira + decimais;
}

// Where a column's cells come from.
enum class Fonte {
  Campo,       // a field of the row, typed by its format
  Texto,       // a label's text from its first field on ("São Paulo - SP")
  Mes,         // a label's "{Mes}/{Ano}": the month as "01/2022"
  Total,       // a summary line's total under its column
  Percentual,  // a share: the line's sum over the sum of the run it stands in
  Impresso,    // what an element of a band prints, typed as it reads
};

struct Coluna {
  QString titulo;
  QString campo;  // the field as the definition names it, where one is read
  Fonte fonte = Fonte::Campo;
  int indice = -1;   // the field read (Mes: the month's; a ratio: its numerator's)
  int indice2 = -1;  // Mes: the year's field; a ratio: its divisor's
  std::unique_ptr<Modelo> modelo;  // Texto
  int grupo = -1;  // a group's column: its level, read at the group's first row; -1: the line's own
  int sub = -1;    // a subreport's line: the subreport whose rows it reads; -1: the report's
  Funcao funcao = Funcao::Soma;  // Total
  bool razao = false;            // Total: a ratio of two sums
  double fator = 1;
  QString sobre;  // Percentual: a group's name, or "relatorio"
  std::vector<const Elemento*> elementos;  // Impresso: what they print, joined
  bool noRodape = false;                   // Impresso: in the group's footer (else its heading)
  QString formato;
  Tipo tipo = Tipo::Texto;
  int minimas = 0, maximas = 10;  // numbers: decimals always shown, at most

  void comFormato(const QString& f) {
    formato = f;
    tipo = tipoDoFormato(f);
    if (tipo != Tipo::Numero) return;
    const qsizetype ponto = f.indexOf(QLatin1Char('.'));
    const QString dec = ponto < 0 ? QString() : f.mid(ponto + 1);
    minimas = static_cast<int>(dec.count(QLatin1Char('0')));
    maximas = static_cast<int>(dec.size());
  }
};

// A label split where its first field starts: "Cliente: " and
// "{Participante}"; "Mês " and "{Mes}/{Ano}". The first part names the
// value, the second is the value.
struct Rotulo {
  QString prefixo;
  QString resto;
  explicit Rotulo(const QString& r) {
    static const QRegularExpression campo(QStringLiteral(R"(\{(?!\s*#))"));
    const qsizetype i = r.indexOf(campo);
    prefixo = i < 0 ? r : r.left(i);
    resto = i < 0 ? QString() : r.mid(i);
  }
  // The fields of the value: one ("{Ano}") or a month and a year ("{Mes}/{Ano}").
  QStringList campos() const {
    static const QRegularExpression um(QStringLiteral(R"(^\{\s*(\w+)\s*(?::[^}]*)?\}$)"));
    static const QRegularExpression mes(QStringLiteral(R"(^\{\s*(\w+)\s*(?::[^}]*)?\}/\{\s*(\w+)\s*(?::[^}]*)?\}$)"));
    if (const auto m = um.match(resto); m.hasMatch()) return {m.captured(1)};
    if (const auto m = mes.match(resto); m.hasMatch()) return {m.captured(1), m.captured(2)};
    return {};
  }
  QString formato() const {
    static const QRegularExpression re(QStringLiteral(R"(^\{\s*\w+\s*:([^}]*)\}$)"));
    return re.match(resto).captured(1);
  }
  QString primeiroCampo() const {
    static const QRegularExpression re(QStringLiteral(R"(^\{\s*(\w+))"));
    return re.match(resto).captured(1);
  }
};

// One line of the table: a detail row, or in a summary the rows of one
// innermost group (its totals line).
struct Linha {
  Faixa propria;
  qint64 rotulo = 0;          // the row its own labels are read from
  std::vector<Faixa> grupos;  // the groups it stands in, outermost first
  int sub = -1;               // a document's line printed by a subreport: which one
  qint64 linhaSub = -1;       // and its row there
};

// A caption as the page prints it before a value: its words, without the ":"
// or the blanks and marks that join it to the value ("Total do vale: " ->
// "Total do vale"), and without what belongs to the value before it
// (" mm   Larg.: " -> "Larg."); a closing ")" of its own stays ("T.Setup (Min):"
// -> "T.Setup (Min)").
QString legendaImpressa(QString antes) {
  static const QRegularExpression brancos(QStringLiteral(R"(\s{2,})"));
  const auto ultimo = antes.lastIndexOf(brancos);
  if (ultimo >= 0) antes = antes.mid(ultimo).trimmed();
  auto fora = [](QChar ch) { return !ch.isLetterOrNumber() && ch != QLatin1Char('.') && ch != QLatin1Char('%'); };
  // A ")" that closes the caption's own "(" is part of it ("Peso (kg)").
  const auto fecha = [&antes] {
    return antes.back() == QLatin1Char(')') && antes.count(QLatin1Char('(')) >= antes.count(QLatin1Char(')'));
  };
  while (!antes.isEmpty() && fora(antes.back()) && !fecha()) antes.chop(1);
  while (!antes.isEmpty() && (fora(antes.front()) || antes.front() == QLatin1Char('.'))) antes.remove(0, 1);
  return antes;
}

// The report taken as the lines it prints: a list prints its detail rows; a
// summary (a list whose detail prints nothing) the totals line of each
// innermost group. The groups around a line lead, captioned by the word their
// label opens with ("Cliente: {Cliente}" -> "Cliente", "Ano {Ano}" -> "Ano"),
// or by the column that shows their field; a group that only repeats a column
// of the line is left out.
class Exportacao {
 public:
  explicit Exportacao(const Relatorio& r) : r_(r), t_(r.dados()), agregador_(t_, linhas_) {
    linhas_.resize(static_cast<std::size_t>(t_.linhas()));
    std::iota(linhas_.begin(), linhas_.end(), qint64{0});
    const Definicao& d = r.definicao();
    // A list whose detail prints nothing (a summary) shows its groups' totals lines only.
    sintetico_ = d.detalhe.elementos.empty() && !d.grupos.empty();
    for (const Grupo& g : d.grupos) {
      indicesGrupo_.push_back(t_.indice(g.campo));
      nomesGrupos_.push_back(g.nome);
    }
    // A report given by sections that prints its lines: a document (a voucher,
    // a technical sheet) or a list drawn by hand. Its groups are what their
    // headings print, taken with the other bands' fields below.
    documento_ = !sintetico_ && d.colunasTabela.empty();
    const std::size_t nGrupos = documento_ ? 0 : d.grupos.size() - (sintetico_ ? 1 : 0);
    std::vector<Coluna> grupos;
    for (std::size_t k = 0; k < nGrupos; ++k) {
      const Grupo& g = d.grupos[k];
      Coluna c;
      c.grupo = static_cast<int>(k);
      if (g.rotulo.isEmpty() && sintetico_) {
        // A summary given by sections: what the group's heading prints.
        c.titulo = g.nome;
        c.fonte = Fonte::Impresso;
        c.elementos = g.cabecalho.impressos();
        if (c.elementos.empty()) continue;
      } else if (g.rotulo.isEmpty()) {
        // A report given by sections: the group's own field.
        c.titulo = g.nome;
        c.indice = indicesGrupo_[k];
      } else {
        const Rotulo rt(g.rotulo);
        c.titulo = legenda(g, rt);
        celula(c, rt);
      }
      grupos.push_back(std::move(c));
    }
    if (sintetico_ && d.colunasTabela.empty()) {
      colunasDaFaixa(d);
    } else if (sintetico_) {
      colunasSintetico(d);
    } else if (!d.colunasTabela.empty()) {
      for (const ColunaTabela& ct : d.colunasTabela) {
        Coluna c;
        c.titulo = Modelo(ct.titulo).montar(ambiente(-1));
        c.campo = ct.campo;
        c.indice = t_.indice(ct.campo);
        if (c.indice < 0) continue;
        if (ct.percentual) {
          c.fonte = Fonte::Percentual;
          c.sobre = ct.sobre;
        }
        adicionar(std::move(c), ct.formato);
      }
    } else {
      colunasDoDocumento(d);
    }
    // A group whose value is made of fields the line already shows in columns
    // of its own ("{Codigo} - {Produto}" over the columns "Código" and
    // "Produto") adds nothing but a copy of them.
    const auto mostrado = [&](int indice) {
      return indice >= 0 && std::any_of(colunas_.begin(), colunas_.end(), [&](const Coluna& c) {
               return c.fonte == Fonte::Campo && c.sub < 0 && c.indice == indice;
             });
    };
    std::vector<Coluna> todas;
    for (Coluna& g : grupos) {
      bool repete = false;
      if (g.fonte == Fonte::Campo) {
        repete = mostrado(g.indice);
      } else if (g.fonte == Fonte::Mes) {
        repete = mostrado(g.indice) && mostrado(g.indice2);
      } else if (g.fonte == Fonte::Texto) {
        const QStringList campos = g.modelo->campos();
        repete = !campos.isEmpty() &&
                 std::all_of(campos.begin(), campos.end(), [&](const QString& f) { return mostrado(t_.indice(f)); });
      }
      if (!repete) todas.push_back(std::move(g));
    }
    for (Coluna& c : colunas_) todas.push_back(std::move(c));
    colunas_ = std::move(todas);
    // A caption the page prints before two values (the company's and the
    // supplier's "Fone", "Frete" before the mode and before the amount)
    // names the later one by its field too: no two columns share a caption.
    QStringList usadas;
    for (Coluna& c : colunas_) {
      if (usadas.contains(c.titulo)) c.titulo = QStringLiteral("%1 (%2)").arg(c.titulo, nomeDoCampo(c));
      for (int n = 2; usadas.contains(c.titulo); ++n) c.titulo = QStringLiteral("%1 (%2)").arg(c.titulo).arg(n);
      usadas << c.titulo;
    }
  }

  const std::vector<Coluna>& colunas() const { return colunas_; }

  // The next line, in the report's order; false past the last one.
  bool proxima(Linha& l) {
    if (documento_) return proximaDoDocumento(l);
    const qint64 n = t_.linhas();
    if (pos_ >= n) return false;
    const std::size_t nG = indicesGrupo_.size();
    // The groups that end where this line starts open again here, with the ones inside them.
    std::size_t k = 0;
    while (k < l.grupos.size() && l.grupos[k].fim > pos_) ++k;
    l.grupos.resize(nG);
    for (; k < nG; ++k) l.grupos[k] = {pos_, fimDoGrupo(k, pos_)};
    l.propria = sintetico_ ? l.grupos.back() : Faixa{pos_, pos_ + 1};
    l.rotulo = sintetico_ ? l.propria.fim - 1 : pos_;
    pos_ = l.propria.fim;
    return true;
  }

  // The cell of a line in column `c`, as a value of its kind; null when empty.
  QVariant valor(const Linha& l, const Coluna& c) {
    const qint64 linha = c.grupo >= 0 ? l.grupos[static_cast<std::size_t>(c.grupo)].inicio : l.rotulo;
    switch (c.fonte) {
      case Fonte::Campo:
        if (c.sub >= 0) {
          if (l.sub != c.sub) return {};
          return tipado(r_.dadosSubrelatorio(static_cast<std::size_t>(c.sub)).valor(l.linhaSub, c.indice), c);
        }
        return tipado(t_.valor(linha, c.indice), c);
      case Fonte::Texto:
        return c.modelo->montar(ambiente(linha));
      case Fonte::Mes: {
        bool okMes = false, okAno = false;
        const int mes = t_.valor(linha, c.indice).toInt(&okMes);
        const int ano = t_.valor(linha, c.indice2).toInt(&okAno);
        if (!okMes || !okAno || mes < 1 || mes > 12) return c.modelo->montar(ambiente(linha));
        return QStringLiteral("%1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(ano, 4, 10, QLatin1Char('0'));
      }
      case Fonte::Total: {
        double v = agregador_.calcular(c.razao ? Funcao::Soma : c.funcao, c.indice, l.propria);
        if (c.razao) {
          const double baixo = agregador_.calcular(Funcao::Soma, c.indice2, l.propria);
          if (baixo == 0 || std::isnan(baixo)) return {};
          v = c.fator * v / baixo;
        }
        return arredondado(v, c);
      }
      case Fonte::Impresso: {
        const QString texto = impresso(l, c);
        if (c.tipo == Tipo::Numero) {
          bool ok = false;
          const double x = numeroImpresso(texto, &ok);
          if (ok) return x;
        } else if (c.tipo == Tipo::Data) {
          const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
          if (d.isValid()) return d;
        }
        return texto.isEmpty() ? QVariant() : QVariant(texto);
      }
      case Fonte::Percentual: {
        const double parte = sintetico_ ? agregador_.calcular(Funcao::Soma, c.indice, l.propria)
                                        : t_.valor(linha, c.indice).toDouble();
        const double todo = agregador_.calcular(Funcao::Soma, c.indice, faixa(l, c.sobre));
        if (todo == 0 || std::isnan(todo)) return {};
        return arredondado(100 * parte / todo, c);
      }
    }
    return {};
  }

 private:
  // A document's lines: for each row of the report, the lines its subreports
  // print for it (the first subreport's, then the next one's); a row whose
  // subreports print nothing is a line of its own.
  bool proximaDoDocumento(Linha& l) {
    const qint64 n = t_.linhas();
    while (pos_ < n) {
      for (; subPos_ < subs_.size(); ++subPos_, filha_ = 0) {
        const std::vector<qint64>& filhas = r_.linhasDoPai(static_cast<std::size_t>(subs_[subPos_]), pos_);
        if (filha_ < filhas.size()) {
          l.propria = {pos_, pos_ + 1};
          l.rotulo = pos_;
          l.sub = subs_[subPos_];
          l.linhaSub = filhas[filha_++];
          comLinhas_ = true;
          return true;
        }
      }
      const qint64 atual = pos_++;
      const bool sozinha = !comLinhas_;
      subPos_ = 0;
      filha_ = 0;
      comLinhas_ = false;
      if (sozinha) {
        l.propria = {atual, atual + 1};
        l.rotulo = atual;
        l.sub = -1;
        l.linhaSub = -1;
        return true;
      }
    }
    return false;
  }

  // A report given by sections with lines: what its bands print, each field
  // once under the words the page prints before it, from the top band down
  // (the page's and the report's headings, the groups' headings, the detail,
  // the groups' and the report's footers), then the lines its subreports print, under their headings'
  // captions. A subreport printed twice (a voucher's two copies) is exported once.
  void colunasDoDocumento(const Definicao& d) {
    QStringList vistos;
    PaginaRelatorio legendasPagina;
    produzirTextos(d.cabecalhoPagina, ambiente(-1), legendasPagina);
    // A document's blocks may stand in the page heading, over its items, and
    // its stored totals in the report's footer.
    std::vector<const Secao*> secoes{&d.cabecalhoPagina, &d.cabecalhoRelatorio};
    for (const Grupo& g : d.grupos) secoes.push_back(&g.cabecalho);
    secoes.push_back(&d.detalhe);
    for (auto g = d.grupos.rbegin(); g != d.grupos.rend(); ++g) secoes.push_back(&g->rodape);
    secoes.push_back(&d.rodapeRelatorio);
    for (const Secao* s : secoes) camposDaSecao(*s, -1, s == &d.detalhe ? &legendasPagina : nullptr, vistos);
    QStringList assinaturas;
    for (const Secao* s : secoes) {
      if (s == &d.rodapeRelatorio) continue;  // a subreport there sums up every parent
      for (const Elemento* lugar : s->subrelatorios()) {
        for (std::size_t i = 0; i < d.subrelatorios.size(); ++i) {
          const SubRelatorio& sub = d.subrelatorios[i];
          if (sub.nome.compare(lugar->subrelatorio(), Qt::CaseInsensitive) != 0) continue;
          QString assinatura = sub.consulta.campos + sub.consulta.origem + sub.consulta.filtro;
          for (const auto& e : sub.detalhe.elementos) assinatura += e->campos().join(QLatin1Char(','));
          if (assinaturas.contains(assinatura)) continue;
          assinaturas << assinatura;
          const Tabela& t = r_.dadosSubrelatorio(i);
          std::vector<qint64> primeira{0};
          Ambiente a = ambiente(-1);
          a.tabela = &t;
          a.linhas = &primeira;
          a.posicao = t.linhas() ? 0 : -1;
          PaginaRelatorio legendas;
          produzirTextos(sub.cabecalhoRelatorio, a, legendas);
          for (const Grupo& g : sub.grupos) produzirTextos(g.cabecalho, a, legendas);
          QStringList vistosSub;
          const std::size_t antes = colunas_.size();
          for (const Grupo& g : sub.grupos) camposDaSecao(g.cabecalho, static_cast<int>(i), nullptr, vistosSub);
          camposDaSecao(sub.detalhe, static_cast<int>(i), &legendas, vistosSub);
          if (colunas_.size() > antes) subs_.push_back(static_cast<int>(i));
        }
      }
    }
  }

  // The field a column reads, in words ("Telefone_Empresa" -> "Telefone Empresa").
  static QString nomeDoCampo(const Coluna& c) {
    QStringList campos{c.campo};
    if (c.campo.isEmpty()) {
      for (const Elemento* e : c.elementos) campos << e->campos();
    }
    return campos.join(QLatin1Char(' ')).replace(QLatin1Char('_'), QLatin1Char(' ')).trimmed();
  }

  // The texts a band's text elements print (captions, and with a row its values).
  static void produzirTextos(const Secao& s, const Ambiente& a, PaginaRelatorio& p) {
    for (const Elemento* e : s.impressos()) {
      if (e->modelo()) e->produzir(a, {}, p);
    }
  }

  // One column per field a band prints, not yet seen, top to bottom and left to right.
  void camposDaSecao(const Secao& s, int sub, const PaginaRelatorio* legendas, QStringList& vistos) {
    std::vector<const Elemento*> elementos;
    for (const Elemento* e : s.impressos()) {
      if (e->modelo() && !e->campos().isEmpty()) elementos.push_back(e);
    }
    std::stable_sort(elementos.begin(), elementos.end(), [](const Elemento* a, const Elemento* b) {
      const QRectF &x = a->geometria(), &y = b->geometria();
      return x.top() != y.top() ? x.top() < y.top() : x.left() < y.left();
    });
    const Tabela& t = sub < 0 ? t_ : r_.dadosSubrelatorio(static_cast<std::size_t>(sub));
    for (const Elemento* e : elementos) {
      const auto campos = e->modelo()->camposImpressos();
      for (std::size_t k = 0; k < campos.size(); ++k) {
        const auto& cp = campos[k];
        if (vistos.contains(cp.campo, Qt::CaseInsensitive)) continue;
        vistos << cp.campo;
        Coluna c;
        c.sub = sub;
        c.campo = cp.campo;
        c.indice = t.indice(cp.campo);
        if (c.indice < 0) continue;
        c.titulo = legendaImpressa(cp.antes);
        if (c.titulo.isEmpty() && k == 0) c.titulo = rotuloAEsquerda(s, *e);
        if (c.titulo.isEmpty() && k == 0 && legendas) c.titulo = legendaAcima(*legendas, e->geometria());
        if (c.titulo.isEmpty()) c.titulo = QString(cp.campo).replace(QLatin1Char('_'), QLatin1Char(' '));
        adicionar(std::move(c), cp.formato);
      }
    }
  }

  // The fixed text printed just left of an element on its line ("Código Interno:" before its field).
  QString rotuloAEsquerda(const Secao& s, const Elemento& e) const {
    const QRectF& g = e.geometria();
    const Elemento* melhor = nullptr;
    for (const Elemento* o : s.impressos()) {
      const QRectF& r = o->geometria();
      const bool mesmaLinha = std::min(r.bottom(), g.bottom()) - std::max(r.top(), g.top()) > g.height() / 2;
      if (o == &e || !o->modelo() || !o->modelo()->fixo() || !mesmaLinha || r.left() >= g.left() ||
          r.right() > g.left() + g.width() / 4) {
        continue;
      }
      if (!melhor || r.right() > melhor->geometria().right()) melhor = o;
    }
    return melhor ? legendaImpressa(melhor->modelo()->montar(ambiente(-1))) : QString();
  }

  // The caption printed above a column: the text of the band above that
  // shares most of its width with it.
  static QString legendaAcima(const PaginaRelatorio& legendas, const QRectF& g) {
    double melhor = 0.3;
    QString r;
    for (const Primitiva& p : legendas) {
      if (p.tipo != Primitiva::Tipo::Texto) continue;
      const double comum = std::min(p.r.right(), g.right()) - std::max(p.r.left(), g.left());
      const double parte = comum / std::max(p.r.width(), g.width());
      if (parte > melhor) {
        melhor = parte;
        r = legendaImpressa(p.texto);
      }
    }
    return r;
  }

  // The summary's lines: the innermost group's label, under the caption its
  // label opens with or the column it stands under, then what its totals
  // line prints under each column (its totals and shares).
  void colunasSintetico(const Definicao& d) {
    const Grupo& g = d.grupos.back();
    const Rotulo total(g.rotuloTotal), cabecalho(g.rotulo);
    // A totals line with a fixed label ("Total do produto") is told apart by its heading's.
    const Rotulo& impresso = total.resto.isEmpty() ? cabecalho : total;
    Coluna rotulo;
    rotulo.titulo = legenda(g, cabecalho);
    celula(rotulo, impresso);
    colunas_.push_back(std::move(rotulo));
    for (const ColunaTabela& ct : d.colunasTabela) {
      Coluna c;
      c.titulo = Modelo(ct.titulo).montar(ambiente(-1));
      c.campo = ct.campo;
      c.indice = t_.indice(ct.campo);
      if (ct.percentual) {
        c.fonte = Fonte::Percentual;
        c.sobre = ct.sobre;
        adicionar(std::move(c), ct.formato);
        continue;
      }
      const auto t = std::find_if(g.totais.begin(), g.totais.end(),
                                  [&](const TotalLista& x) { return x.campo.compare(ct.campo, Qt::CaseInsensitive) == 0; });
      if (t == g.totais.end()) continue;  // nothing printed under it
      c.fonte = Fonte::Total;
      c.funcao = t->funcao;
      c.razao = !t->divisor.isEmpty();
      if (c.razao) {
        c.indice = t_.indice(t->numerador);
        c.indice2 = t_.indice(t->divisor);
        c.fator = t->fator;
      }
      adicionar(std::move(c), t->formato);
    }
  }

  // A report given by sections whose detail prints nothing: what the band
  // of its innermost group prints, element by element from left to right,
  // each under the caption the page heading prints above it.
  void colunasDaFaixa(const Definicao& d) {
    const Grupo& g = d.grupos.back();
    const bool rodape = !g.rodape.elementos.empty();
    PaginaRelatorio legendas;
    for (const auto& e : d.cabecalhoPagina.elementos) e->produzir(ambiente(-1), {}, legendas);
    std::vector<const Elemento*> elementos = (rodape ? g.rodape : g.cabecalho).impressos();
    std::stable_sort(elementos.begin(), elementos.end(), [](const Elemento* a, const Elemento* b) {
      return a->geometria().left() < b->geometria().left();
    });
    Linha primeira;
    if (!proxima(primeira)) return;
    pos_ = 0;
    for (const Elemento* e : elementos) {
      Coluna c;
      c.fonte = Fonte::Impresso;
      c.elementos = {e};
      c.noRodape = rodape;
      // Lines, boxes and pictures print no value.
      const QString texto = impresso(primeira, c);
      if (texto.isEmpty()) continue;
      // The caption sharing the most of its width with the value's: a line
      // across the page (a subtitle) shares little of its own with any column.
      double sobreposta = 0;
      for (const Primitiva& p : legendas) {
        const double comum = std::min(p.r.right(), e->geometria().right()) - std::max(p.r.left(), e->geometria().left());
        const double parte = comum / std::max(p.r.width(), e->geometria().width());
        if (p.tipo == Primitiva::Tipo::Texto && p.legenda && parte > sobreposta) {
          sobreposta = parte;
          c.titulo = p.texto;
        }
      }
      if (c.titulo.isEmpty()) c.titulo = e->campos().join(QLatin1Char(' ')).replace(QLatin1Char('_'), QLatin1Char(' '));
      // The kind and the decimals of the value, as the first line prints it.
      static const QRegularExpression numero(QStringLiteral(R"(^-?(?:\d{1,3}(?:\.\d{3})+|\d+)(?:,(\d+))?%?$)"));
      if (const auto m = numero.match(texto); m.hasMatch()) {
        const qsizetype casas = m.captured(1).size();
        c.comFormato(QStringLiteral("###,##0") + (casas ? QStringLiteral(".") + QString(casas, QLatin1Char('0')) : QString()));
      } else if (QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")).isValid()) {
        c.tipo = Tipo::Data;
      }
      colunas_.push_back(std::move(c));
    }
  }

  // The text a column's elements print in their band for a line: the
  // line's own (its innermost group's), or the heading of a group around it.
  QString impresso(const Linha& l, const Coluna& c) {
    const std::size_t nivel = c.grupo >= 0 ? static_cast<std::size_t>(c.grupo) : l.grupos.size() - 1;
    const Faixa grupo = l.grupos[nivel];
    Ambiente a = ambiente(c.noRodape ? grupo.fim - 1 : grupo.inicio);
    a.agregador = &agregador_;
    a.propria = grupo;
    a.relatorio = {0, t_.linhas()};
    a.pai = nivel ? l.grupos[nivel - 1] : a.relatorio;
    a.grupos = &l.grupos;
    a.nGrupos = nivel + 1;
    a.nomesGrupos = &nomesGrupos_;
    PaginaRelatorio p;
    for (const Elemento* e : c.elementos) e->produzir(a, {}, p);
    QStringList textos;
    for (const Primitiva& x : p) {
      if (x.tipo == Primitiva::Tipo::Texto && !x.texto.isEmpty()) textos << x.texto;
    }
    return textos.join(QLatin1Char(' ')).trimmed();
  }

  // "1.234,50" or "38,10%" as the number it prints.
  static double numeroImpresso(QString t, bool* ok) {
    t.remove(QLatin1Char('.')).remove(QLatin1Char('%')).replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble(ok);
  }

  // The caption of a group's column: the one its definition gives; else the
  // words before its label's first field ("Cliente: {Cliente}", "Mês
  // {Mes}/{Ano}"); else the caption of the column that shows that field;
  // else, nothing on the page naming it, the field's name.
  QString legenda(const Grupo& g, const Rotulo& r) const {
    if (!g.legenda.isEmpty()) return g.legenda;
    QString s = Modelo(r.prefixo).montar(ambiente(-1)).trimmed();
    if (s.endsWith(QLatin1Char(':'))) s.chop(1);
    if (!s.trimmed().isEmpty()) return s.trimmed();
    QString campo = r.primeiroCampo();
    for (const ColunaTabela& ct : r_.definicao().colunasTabela) {
      if (!ct.percentual && !campo.isEmpty() && ct.campo.compare(campo, Qt::CaseInsensitive) == 0) {
        return Modelo(ct.titulo).montar(ambiente(-1));
      }
    }
    if (campo.isEmpty()) campo = g.nome;
    return campo.replace(QLatin1Char('_'), QLatin1Char(' '));
  }

  // How a label's value is read: one field as a value of its kind, a month
  // and a year as the month, anything else as the text the page prints.
  void celula(Coluna& c, const Rotulo& r) {
    const QStringList campos = r.campos();
    if (campos.size() == 1 && t_.indice(campos[0]) >= 0) {
      c.fonte = Fonte::Campo;
      c.indice = t_.indice(campos[0]);
      c.comFormato(r.formato());
      return;
    }
    c.modelo = std::make_unique<Modelo>(r.resto.isEmpty() ? r.prefixo : r.resto);
    c.fonte = Fonte::Texto;
    if (campos.size() == 2 && t_.indice(campos[0]) >= 0 && t_.indice(campos[1]) >= 0) {
      c.fonte = Fonte::Mes;
      c.indice = t_.indice(campos[0]);
      c.indice2 = t_.indice(campos[1]);
    }
  }

  void adicionar(Coluna c, const QString& formato) {
    c.comFormato(formato);
    if (formato.isEmpty() && c.fonte == Fonte::Campo) {
      // Without a pattern the value says what it is.
      const Tabela& t = c.sub < 0 ? t_ : r_.dadosSubrelatorio(static_cast<std::size_t>(c.sub));
      const QVariant v = t.linhas() ? t.valor(0, c.indice) : QVariant();
      const int id = v.typeId();
      if (id == QMetaType::QDate) c.tipo = Tipo::Data;
      if (id == QMetaType::Double || id == QMetaType::Int || id == QMetaType::LongLong) c.tipo = Tipo::Numero;
    }
    colunas_.push_back(std::move(c));
  }

  static QVariant tipado(const QVariant& v, const Coluna& c) {
    if (v.isNull()) return {};
    switch (c.tipo) {
      case Tipo::Numero: {
        bool ok = false;
        const double x = v.toDouble(&ok);
        return ok ? QVariant(x) : QVariant(v.toString());
      }
      case Tipo::Data: {
        QDate d = v.typeId() == QMetaType::QDate       ? v.toDate()
                  : v.typeId() == QMetaType::QDateTime ? v.toDateTime().date()
                                                       : QDate::fromString(v.toString().left(10), Qt::ISODate);
        return d.isValid() ? QVariant(d) : QVariant(v.toString());
      }
      case Tipo::Texto:
        break;
    }
    // An empty text is an empty cell, in the spreadsheet as in the CSV.
    QVariant r = c.formato.isEmpty() ? v : QVariant(formatarValor(v, c.formato));
    if (r.typeId() == QMetaType::QString && r.toString().isEmpty()) return {};
    return r;
  }

  // A sum or a share as the page prints it: rounded to the decimals its format shows.
  static QVariant arredondado(double v, const Coluna& c) {
    if (std::isnan(v)) return {};
    return arredondar(v, c.maximas);
  }

  // The run of rows a share is taken over: a group the line stands in, by name, or the whole report.
  Faixa faixa(const Linha& l, const QString& sobre) const {
    const Definicao& d = r_.definicao();
    for (std::size_t k = 0; k < d.grupos.size() && k < l.grupos.size(); ++k) {
      if (d.grupos[k].nome.compare(sobre, Qt::CaseInsensitive) == 0) return l.grupos[k];
    }
    if (sobre.compare(QLatin1String("relatorio"), Qt::CaseInsensitive) == 0) return {0, t_.linhas()};
    return {};
  }

  // Where the group of level k that starts at `inicio` ends: the first row
  // whose value differs in it or in a group around it.
  qint64 fimDoGrupo(std::size_t k, qint64 inicio) const {
    const qint64 n = t_.linhas();
    qint64 p = inicio;
    while (p + 1 < n) {
      bool mesmo = true;
      for (std::size_t j = 0; j <= k && mesmo; ++j) mesmo = t_.iguais(p, p + 1, indicesGrupo_[j]);
      if (!mesmo) break;
      ++p;
    }
    return p + 1;
  }

  Ambiente ambiente(qint64 linha) const {
    Ambiente a;
    a.tabela = &t_;
    a.linhas = &linhas_;
    a.posicao = linha;
    a.contexto = &r_.contexto();
    a.titulo = &r_.definicao().titulo;
    a.pasta = &r_.definicao().pasta;
    return a;
  }

  const Relatorio& r_;
  const Tabela& t_;
  std::vector<qint64> linhas_;
  Agregador agregador_;
  bool sintetico_ = false;
  std::vector<int> indicesGrupo_;
  std::vector<QString> nomesGrupos_;
  std::vector<Coluna> colunas_;
  qint64 pos_ = 0;
  bool documento_ = false;
  std::vector<int> subs_;  // a document's subreports that print lines, exported in this order
  std::size_t subPos_ = 0;
  std::size_t filha_ = 0;
  bool comLinhas_ = false;  // the current row had lines of a subreport
};

// A CSV field: quoted when it holds the separator, a quote or a line break.
void anexarCampo(QString& linha, const QString& texto) {
  if (texto.contains(QLatin1Char(';')) || texto.contains(QLatin1Char('"')) || texto.contains(QLatin1Char('\n')) ||
      texto.contains(QLatin1Char('\r'))) {
    linha += QLatin1Char('"') + QString(texto).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
  } else {
    linha += texto;
  }
}

// A text cell of the CSV: one that opens as a spreadsheet's formula would
// (=, +, -, @, a tab or a carriage return) goes with an apostrophe before
// it, which keeps it a text when the file is opened. Numbers do not come here.
void anexarTexto(QString& linha, const QString& texto) {
  static const QString formula = QStringLiteral("=+-@\t\r");
  if (!texto.isEmpty() && formula.contains(texto.front())) {
    anexarCampo(linha, QLatin1Char('\'') + texto);
  } else {
    anexarCampo(linha, texto);
  }
}

[[noreturn]] void falhaArquivo(const QString& caminho, const QString& motivo) {
  throw ErroArquivo(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, motivo));
}

}  // namespace

void exportarPlanilha(const Relatorio& r, const QString& caminho) {
  Exportacao x(r);
  const QString aba = r.definicao().titulo.isEmpty() ? QStringLiteral("Relatório") : r.definicao().titulo;
  // A sheet's name cannot hold []:*?/\ .
  QString nomeAba = aba;
  for (QChar& ch : nomeAba) {
    if (QStringLiteral("[]:*?/\\").contains(ch)) ch = QLatin1Char('-');
  }
  PlanilhaXlsx p(caminho, nomeAba);
  const auto& cols = x.colunas();
  const auto legendas = [&] {
    for (std::size_t k = 0; k < cols.size(); ++k) p.texto(0, static_cast<int>(k), cols[k].titulo, PlanilhaXlsx::Estilo::Negrito);
  };
  legendas();
  std::vector<QString> formatos;
  for (const Coluna& c : cols) formatos.push_back(c.formato.isEmpty() ? QString() : formatoPlanilha(c.formato));
  // Lines past what a sheet holds go on in the next sheet ("Título (2)"), under the same captions.
  const int limite = PlanilhaXlsx::linhasPorAba();
  int abas = 1;
  Linha l;
  for (int linha = 1; x.proxima(l); ++linha) {
    if (linha >= limite) {
      const QString sufixo = QStringLiteral(" (%1)").arg(++abas);
      p.novaAba(nomeAba.left(31 - sufixo.size()) + sufixo);
      legendas();
      linha = 1;
    }
    for (std::size_t k = 0; k < cols.size(); ++k) {
      const QVariant v = x.valor(l, cols[k]);
      const int coluna = static_cast<int>(k);
      if (v.isNull()) continue;
      if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
        p.numero(linha, coluna, v.toDouble(), formatos[k]);
      } else if (v.typeId() == QMetaType::QDate) {
        p.data(linha, coluna, v.toDate());
      } else {
        p.texto(linha, coluna, v.toString());
      }
    }
  }
  p.concluir();
}

void exportarCsv(const Relatorio& r, const QString& caminho) {
  Exportacao x(r);
  QSaveFile f(caminho);
  if (!f.open(QIODevice::WriteOnly)) falhaArquivo(caminho, f.errorString());
  // The byte-order mark tells a spreadsheet opened by double-click that the
  // file is UTF-8: without it the accents come out as two odd letters each.
  if (f.write("\xEF\xBB\xBF", 3) != 3) falhaArquivo(caminho, f.errorString());
  const auto& cols = x.colunas();
  QString linha;
  const auto gravar = [&] {
    linha += QStringLiteral("\r\n");
    if (f.write(linha.toUtf8()) < 0) falhaArquivo(caminho, f.errorString());
    linha.clear();
  };
  for (std::size_t k = 0; k < cols.size(); ++k) {
    if (k) linha += QLatin1Char(';');
    anexarTexto(linha, cols[k].titulo);
  }
  gravar();
  Linha l;
  while (x.proxima(l)) {
    for (std::size_t k = 0; k < cols.size(); ++k) {
      if (k) linha += QLatin1Char(';');
      const Coluna& c = cols[k];
      const QVariant v = x.valor(l, c);
      if (v.isNull()) continue;
      if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
        // A number as a number: no thousands mark, the decimal comma.
        if (c.formato.isEmpty()) {
          linha += textoSimples(v.toDouble());
        } else {
          anexarDecimaisAte(linha, v.toDouble(), c.minimas, c.maximas, QLatin1Char(','));
        }
      } else if (v.typeId() == QMetaType::QDate) {
        linha += dataBr(v.toDate());
      } else {
        anexarTexto(linha, v.toString());
      }
    }
    gravar();
  }
  if (!f.commit()) falhaArquivo(caminho, f.errorString());
}

}  // namespace ord::relatorio
