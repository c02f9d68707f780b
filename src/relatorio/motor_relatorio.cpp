#include "relatorio/motor_relatorio.h"

#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <functional>
#include <limits>
#include <mutex>
#include <numeric>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace ord::relatorio {

namespace {

// The text a link value is matched by (null links nothing).
QString chave(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// Every section of a report or subreport, for the checks that go over them all.
std::vector<const Secao*> secoesDe(const Corpo& c) {
  std::vector<const Secao*> r = {&c.cabecalhoRelatorio, &c.detalhe, &c.semDados, &c.rodapeRelatorio};
  for (const Grupo& g : c.grupos) {
    r.push_back(&g.cabecalho);
    r.push_back(&g.rodape);
  }
  return r;
}

// Whether a text of the report, anywhere it can be printed, holds the number of pages.
bool imprimeTotalPaginas(const Definicao& d) {
  std::vector<const Secao*> secoes = secoesDe(d);
  secoes.push_back(&d.cabecalhoPagina);
  secoes.push_back(&d.rodapePagina);
  for (const SubRelatorio& sub : d.subrelatorios) {
    for (const Secao* s : secoesDe(sub)) secoes.push_back(s);
  }
  return std::any_of(secoes.begin(), secoes.end(), [](const Secao* s) {
    return std::any_of(s->elementos.begin(), s->elementos.end(),
                       [](const auto& e) { return e->imprimeTotalPaginas(); });
  });
}

// The subreports the report's sections place (lower case names).
QSet<QString> colocados(const Definicao& d) {
  QSet<QString> r;
  for (const Secao* s : secoesDe(d)) {
    for (const Elemento* e : s->subrelatorios()) r.insert(e->subrelatorio().toLower());
  }
  return r;
}

// At most this many labels for one record: a wrong number in the copies
// column prints a sheet or two too many, not a stack of paper.
constexpr qint64 kMaxCopias = 9999;

}  // namespace

// ---------------------------------------------------------------------------
// The layout pass

class Relatorio::Paginador {
 public:
  // Each finished page goes to `destino` when given (drawn and dropped), or is kept by the report.
  explicit Paginador(Relatorio& r, std::function<void(PaginaRelatorio&)> destino = {})
      : r_(r), d_(r.def_), destino_(std::move(destino)) {}
  // Pages are only counted: every band is measured and placed, nothing is
  // laid on the pages (they go to `destino` empty).
  void soContar() { soContar_ = true; }
  // Lays out up to the report's first row (a label sheet: every label).
  void iniciar();
  // Lays out rows until `completas` pages are finished, or to the end; true
  // at the end (every page handed over).
  bool avancar(std::size_t completas);

 private:
  // One run of sections over rows: the report's own, or one parent's rows of a subreport.
  struct Fluxo {
    const Corpo* corpo = nullptr;
    const Tabela* tabela = nullptr;
    std::vector<qint64> linhas;
    std::unique_ptr<Agregador> agregador;
    double x0 = 0;
    double largura = 0;
    bool principal = false;
    std::vector<std::vector<qint64>> fins;      // per level: where each group ends (its last row + 1), in order
    std::vector<Faixa> abertas;                 // the groups open now, outermost first
    std::vector<QString> nomes;                 // the groups' names
    qint64 n() const { return static_cast<qint64>(linhas.size()); }
    Faixa tudo() const { return {0, n()}; }
    // Where the group of level k that holds the row at pos ends.
    qint64 fimGrupo(std::size_t k, qint64 pos) const { return *std::upper_bound(fins[k].begin(), fins[k].end(), pos); }
    // True when a group of level k ends with the row at pos.
    bool terminaEm(std::size_t k, qint64 pos) const { return std::binary_search(fins[k].begin(), fins[k].end(), pos + 1); }
  };
  // A group header of the report that is open, printed again on the pages its group goes on to.
  struct Aberto {
    const Secao* cabecalho;
    qint64 posicao;
  };

  void preparar(Fluxo& f, const Corpo& c, const Tabela& t, std::vector<qint64> linhas, double x0, double largura,
                bool principal);
  Ambiente ambiente(const Fluxo& f, qint64 pos, Faixa propria, Faixa pai, std::size_t niveis) const;
  double altura(const Secao& s, const Ambiente& a) const;
  void produzir(const Secao& s, const Ambiente& a, const Fluxo& f, double y, double h);
  void colocar(const Secao& s, Fluxo& f, Ambiente a, std::size_t repetir, double reserva = 0, bool detalhe = false);
  void colocarAoPe(const Secao& s, Fluxo& f, const Ambiente& a);
  void colocarSubrelatorios(const std::vector<const Elemento*>& subs, const Ambiente& a, const Fluxo& f, double topo,
                            std::size_t pagina, double h, bool todas);
  bool fluxoDoFilho(const Elemento& lugar, const Ambiente& a, const Fluxo& pai, Fluxo& filho, bool todas);
  void percorrer(Fluxo& f);
  void comecar(Fluxo& f);
  void linha(Fluxo& f, qint64 pos);
  void terminar(Fluxo& f);
  void abrirPagina();
  void entregarPagina();
  void abrirGrupos(Fluxo& f, std::size_t de, qint64 pos);
  void fecharGrupo(Fluxo& f, std::size_t k, qint64 ultima);
  double medir(Fluxo& f, qint64 de, qint64 ate, std::size_t nivel) const;
  double medirSubrelatorios(const std::vector<const Elemento*>& subs, const Ambiente& a, const Fluxo& f, bool todas);
  double alturaDetalhe(const Fluxo& f, qint64 pos) const;
  void novaPagina(std::size_t repetir);
  void cabecalhoPagina();
  void fecharPagina();
  void etiquetas();
  std::size_t repetirTudo() const { return abertos_.size(); }

  Relatorio& r_;
  const Definicao& d_;
  std::function<void(PaginaRelatorio&)> destino_;
  Fluxo principal_;
  std::vector<Aberto> abertos_;
  double y_ = 0;
  double limite_ = 0;        // where the page footer begins
  double topoConteudo_ = 0;  // below the page header on this page
  bool temConteudo_ = false;
  bool quebraPendente_ = false;
  qint64 posAtual_ = -1;      // the report's row being laid out
  qint64 inicioPagina_ = -1;  // the report's first row on this page
  qint64 ultimaPosicao_ = -1; // the report's last row laid out
  PaginaRelatorio atual_;         // the page being laid out
  std::size_t iniciadas_ = 0;     // pages begun, this one included
  std::size_t entregues_ = 0;     // pages finished and handed over
  qint64 proxima_ = 0;            // the report's next row to lay out
  bool fim_ = false;
  bool soContar_ = false;
};

void Relatorio::Paginador::preparar(Fluxo& f, const Corpo& c, const Tabela& t, std::vector<qint64> linhas, double x0,
                                    double largura, bool principal) {
  f.corpo = &c;
  f.tabela = &t;
  f.linhas = std::move(linhas);
  f.agregador = std::make_unique<Agregador>(t, f.linhas);
  f.x0 = x0;
  f.largura = largura;
  f.principal = principal;
  const std::size_t nG = c.grupos.size();
  const qint64 n = f.n();
  std::vector<int> idx;
  for (const Grupo& g : c.grupos) {
    idx.push_back(t.indice(g.campo));
    f.nomes.push_back(g.nome);
  }
  // Only where groups end is kept, not a value per row: the rows may be a million.
  f.fins.assign(nG, {});
  const auto linha = [&](qint64 pos) { return f.linhas[static_cast<std::size_t>(pos)]; };
  for (qint64 pos = 0; pos + 1 < n && nG > 0; ++pos) {
    std::size_t k = 0;
    while (k < nG && t.iguais(linha(pos), linha(pos + 1), idx[k])) ++k;
    // A group that changes ends every group inside it.
    for (; k < nG; ++k) f.fins[k].push_back(pos + 1);
  }
  if (n > 0) {
    for (std::vector<qint64>& fins : f.fins) fins.push_back(n);
  }
}

Ambiente Relatorio::Paginador::ambiente(const Fluxo& f, qint64 pos, Faixa propria, Faixa pai,
                                        std::size_t niveis) const {
  Ambiente a;
  a.tabela = f.tabela;
  a.linhas = &f.linhas;
  a.posicao = pos;
  a.contexto = &r_.ctx_;
  a.titulo = &d_.titulo;
  a.pasta = &d_.pasta;
  a.recursos = &r_.recursos_;
  a.agregador = f.agregador.get();
  a.pagina = static_cast<int>(iniciadas_);
  a.propria = propria;
  a.pai = pai;
  a.relatorio = f.tudo();
  a.grupos = &f.abertas;
  a.nGrupos = niveis;
  a.nomesGrupos = &f.nomes;
  if (f.principal) {
    a.paginaAtual = inicioPagina_ >= 0 ? Faixa{inicioPagina_, ultimaPosicao_ + 1} : Faixa{};
    a.acumulado = Faixa{0, ultimaPosicao_ + 1};
  }
  return a;
}

double Relatorio::Paginador::altura(const Secao& s, const Ambiente& a) const {
  double h = s.altura;
  for (const auto& e : s.elementos) {
    if (e->cresce()) h = std::max(h, e->geometria().top() + e->medir(a));
  }
  return h;
}

double Relatorio::Paginador::alturaDetalhe(const Fluxo& f, qint64 pos) const {
  const Secao& s = f.corpo->detalhe;
  if (!s.existe) return 0;
  return altura(s, ambiente(f, pos, {pos, pos + 1}, f.tudo(), f.corpo->grupos.size()));
}

void Relatorio::Paginador::produzir(const Secao& s, const Ambiente& a, const Fluxo& f, double y, double h) {
  if (soContar_) return;
  PaginaRelatorio& pagina = atual_;
  if (s.fundoAlternado && a.posicao % 2 == 1) {
    Primitiva p;
    p.tipo = Primitiva::Tipo::Retangulo;
    p.r = QRectF(f.x0, y, f.largura, h);
    p.traco = s.fundoAlternado.get();
    pagina.push_back(std::move(p));
  }
  const QPointF origem(f.x0, y);
  for (const auto& e : s.elementos) e->produzir(a, origem, pagina);
}

// Places one band at the cursor: on the next page when it does not fit (or
// the section asks for it), then its subreports under it.
void Relatorio::Paginador::colocar(const Secao& s, Fluxo& f, Ambiente a, std::size_t repetir, double reserva,
                                   bool detalhe) {
  if (!s.existe) {
    if (detalhe && f.principal) {
      if (inicioPagina_ < 0) inicioPagina_ = a.posicao;
      ultimaPosicao_ = a.posicao;
    }
    return;
  }
  const double h = altura(s, a);
  const std::vector<const Elemento*> subs = s.subrelatorios();
  // The report's footer sums up the whole selection: its subreports get the
  // rows of every parent key, not only the last row's.
  const bool todas = f.principal && &s == &f.corpo->rodapeRelatorio;
  bool quebrar = quebraPendente_;
  if (!quebrar && temConteudo_) {
    quebrar = s.novaPaginaAntes || y_ + h + reserva > limite_;
    if (!quebrar && s.manterJunto && !subs.empty()) {
      const double tudo = h + medirSubrelatorios(subs, a, f, todas);
      quebrar = y_ + tudo > limite_ && tudo <= limite_ - topoConteudo_;
    }
  }
  if (quebrar) novaPagina(repetir);
  if (detalhe && f.principal) {
    if (inicioPagina_ < 0) inicioPagina_ = a.posicao;
    ultimaPosicao_ = a.posicao;
  }
  a.pagina = static_cast<int>(iniciadas_);
  if (f.principal) {
    a.paginaAtual = inicioPagina_ >= 0 ? Faixa{inicioPagina_, ultimaPosicao_ + 1} : Faixa{};
    a.acumulado = Faixa{0, ultimaPosicao_ + 1};
  }
  const double topo = y_;
  const std::size_t pagina = iniciadas_;
  produzir(s, a, f, topo, h);
  y_ = topo + h;
  temConteudo_ = true;
  if (s.novaPaginaDepois) quebraPendente_ = true;
  if (!subs.empty()) colocarSubrelatorios(subs, a, f, topo, pagina, h, todas);
}

void Relatorio::Paginador::colocarAoPe(const Secao& s, Fluxo& f, const Ambiente& a) {
  if (!s.existe) return;
  const double h = altura(s, a);
  if (quebraPendente_ || (temConteudo_ && y_ + h > limite_)) novaPagina(0);
  y_ = std::max(y_, limite_ - h);
  Ambiente b = a;
  b.pagina = static_cast<int>(iniciadas_);
  produzir(s, b, f, y_, h);
  y_ += h;
  temConteudo_ = true;
}

// The rows of one parent for a subreport placed in its band; false when it prints nothing.
bool Relatorio::Paginador::fluxoDoFilho(const Elemento& lugar, const Ambiente& a, const Fluxo& pai, Fluxo& filho,
                                        bool todas) {
  std::size_t i = 0;
  while (i < d_.subrelatorios.size() &&
         d_.subrelatorios[i].nome.compare(lugar.subrelatorio(), Qt::CaseInsensitive) != 0) {
    ++i;
  }
  const SubRelatorio& sub = d_.subrelatorios.at(i);
  const QVariant v = a.valor(r_.colunaPai_[i]);
  std::vector<qint64> linhas;
  if (todas) {
    // Every child row of any parent, in the order the child's query read them.
    for (const std::vector<qint64>& doPai : r_.filhos_[i]) linhas.insert(linhas.end(), doPai.begin(), doPai.end());
    std::sort(linhas.begin(), linhas.end());
  } else if (!v.isNull()) {
    const auto it = r_.filhos_[i].constFind(chave(v));
    if (it != r_.filhos_[i].cend()) linhas = *it;
  }
  if (linhas.empty() && !sub.imprimirVazio) return false;
  preparar(filho, sub, r_.subdados_[i], std::move(linhas), pai.x0 + lugar.geometria().left(),
           lugar.geometria().width(), false);
  return true;
}

// Each subreport starts at its place in the band, or under the one before
// it, and runs over as many pages as its rows take.
void Relatorio::Paginador::colocarSubrelatorios(const std::vector<const Elemento*>& subs, const Ambiente& a,
                                                const Fluxo& f, double topo, std::size_t pagina, double h, bool todas) {
  bool primeiro = true;
  for (const Elemento* lugar : subs) {
    Fluxo filho;
    if (!fluxoDoFilho(*lugar, a, f, filho, todas)) continue;
    if (iniciadas_ == pagina) {
      const double inicio = topo + lugar->geometria().top();
      y_ = primeiro ? inicio : std::max(y_, inicio);
    }
    primeiro = false;
    percorrer(filho);
  }
  if (iniciadas_ == pagina) y_ = std::max(y_, topo + h);
}

double Relatorio::Paginador::medirSubrelatorios(const std::vector<const Elemento*>& subs, const Ambiente& a,
                                                const Fluxo& f, bool todas) {
  double h = 0;
  for (const Elemento* lugar : subs) {
    Fluxo filho;
    if (!fluxoDoFilho(*lugar, a, f, filho, todas)) continue;
    const Corpo& c = *filho.corpo;
    const Ambiente b = ambiente(filho, filho.n() ? 0 : -1, filho.tudo(), filho.tudo(), 0);
    if (c.cabecalhoRelatorio.existe) h += altura(c.cabecalhoRelatorio, b);
    h += medir(filho, 0, filho.n(), 0);
    if (c.rodapeRelatorio.existe) h += altura(c.rodapeRelatorio, b);
  }
  return h;
}

// The height of rows [de, ate) with the headers and footers of their groups
// from `nivel` in, as if nothing broke them across pages.
double Relatorio::Paginador::medir(Fluxo& f, qint64 de, qint64 ate, std::size_t nivel) const {
  const Corpo& c = *f.corpo;
  const std::size_t nG = c.grupos.size();
  double h = 0;
  for (qint64 pos = de; pos < ate; ++pos) {
    const Ambiente a = ambiente(f, pos, {pos, pos + 1}, f.tudo(), nG);
    for (std::size_t k = nivel; k < nG; ++k) {
      const bool comeca = pos == de || f.terminaEm(k, pos - 1);
      if (comeca && c.grupos[k].cabecalho.existe) h += altura(c.grupos[k].cabecalho, a);
    }
    h += alturaDetalhe(f, pos);
    for (std::size_t k = nivel; k < nG; ++k) {
      if (f.terminaEm(k, pos) && c.grupos[k].rodape.existe) {
        h += altura(c.grupos[k].rodape, a);
      }
    }
  }
  return h;
}

void Relatorio::Paginador::abrirGrupos(Fluxo& f, std::size_t de, qint64 pos) {
  const Corpo& c = *f.corpo;
  const std::size_t nG = c.grupos.size();
  if (f.principal) abertos_.resize(de);
  f.abertas.resize(de);
  for (std::size_t k = de; k < nG; ++k) f.abertas.push_back({pos, f.fimGrupo(k, pos)});
  const auto amb = [&](std::size_t k) {
    return ambiente(f, pos, f.abertas[k], k ? f.abertas[k - 1] : f.tudo(), k + 1);
  };
  // The headers that open here go with their first row; a group kept
  // together goes to the next page whole when it fits on one.
  if (temConteudo_) {
    double bloco = alturaDetalhe(f, pos);
    for (std::size_t k = de; k < nG; ++k) {
      if (c.grupos[k].cabecalho.existe) bloco += altura(c.grupos[k].cabecalho, amb(k));
    }
    bool quebrar = quebraPendente_ || y_ + bloco > limite_;
    for (std::size_t k = de; k < nG && !quebrar; ++k) {
      if (!c.grupos[k].cabecalho.manterJunto) continue;
      const double tudo = medir(f, pos, f.abertas[k].fim, k);
      quebrar = y_ + tudo > limite_ && tudo <= limite_ - topoConteudo_;
    }
    if (quebrar) novaPagina(f.principal ? de : repetirTudo());
  }
  for (std::size_t k = de; k < nG; ++k) {
    colocar(c.grupos[k].cabecalho, f, amb(k), f.principal ? k : repetirTudo());
    if (f.principal) abertos_.push_back({&c.grupos[k].cabecalho, pos});
  }
}

void Relatorio::Paginador::fecharGrupo(Fluxo& f, std::size_t k, qint64 ultima) {
  f.abertas.resize(k + 1);
  colocar(f.corpo->grupos[k].rodape, f, ambiente(f, ultima, f.abertas[k], k ? f.abertas[k - 1] : f.tudo(), k + 1),
          repetirTudo());
  if (f.principal) abertos_.resize(k);
  f.abertas.resize(k);
}

void Relatorio::Paginador::percorrer(Fluxo& f) {
  comecar(f);
  for (qint64 pos = 0; pos < f.n(); ++pos) linha(f, pos);
  terminar(f);
}

void Relatorio::Paginador::comecar(Fluxo& f) {
  const Corpo& c = *f.corpo;
  const qint64 n = f.n();
  // The report's own header goes before the first page header (iniciar).
  if (!f.principal) {
    colocar(c.cabecalhoRelatorio, f, ambiente(f, n ? 0 : -1, f.tudo(), f.tudo(), 0), repetirTudo(),
            n ? alturaDetalhe(f, 0) : 0);
  }
  if (n == 0 && f.principal) colocar(c.semDados, f, ambiente(f, -1, f.tudo(), f.tudo(), 0), repetirTudo());
}

void Relatorio::Paginador::linha(Fluxo& f, qint64 pos) {
  const Corpo& c = *f.corpo;
  const std::size_t nG = c.grupos.size();
  if (f.principal) posAtual_ = pos;
  std::size_t mudou = pos == 0 ? 0 : nG;
  for (std::size_t k = 0; k < nG && pos > 0; ++k) {
    if (f.terminaEm(k, pos - 1)) {
      mudou = k;
      break;
    }
  }
  if (pos > 0) {
    for (std::size_t k = nG; k-- > mudou;) fecharGrupo(f, k, pos - 1);
  }
  if (mudou < nG) abrirGrupos(f, mudou, pos);
  colocar(c.detalhe, f, ambiente(f, pos, {pos, pos + 1}, nG ? f.abertas.back() : f.tudo(), nG), repetirTudo(), 0,
          true);
}

void Relatorio::Paginador::terminar(Fluxo& f) {
  const Corpo& c = *f.corpo;
  const qint64 n = f.n();
  const std::size_t nG = c.grupos.size();
  if (n > 0) {
    for (std::size_t k = nG; k-- > 0;) fecharGrupo(f, k, n - 1);
  }
  if (n == 0 && c.rodapeRelatorio.soComLinhas) return;
  const Ambiente fim = ambiente(f, n ? n - 1 : -1, f.tudo(), f.tudo(), 0);
  if (f.principal && c.rodapeRelatorio.aoPe) {
    colocarAoPe(c.rodapeRelatorio, f, fim);
  } else {
    colocar(c.rodapeRelatorio, f, fim, repetirTudo());
  }
}

// The page laid out so far goes to the report, kept compact, and a new one begins.
void Relatorio::Paginador::abrirPagina() {
  entregarPagina();
  ++iniciadas_;
}

void Relatorio::Paginador::entregarPagina() {
  if (iniciadas_ > entregues_) {
    ++entregues_;
    if (destino_) {
      destino_(atual_);
    } else {
      r_.guardarPagina(atual_);
    }
  }
  atual_.clear();
}

void Relatorio::Paginador::cabecalhoPagina() {
  const Secao& s = d_.cabecalhoPagina;
  if (!s.existe || (iniciadas_ == 1 && !s.naPrimeiraPagina)) return;
  const qint64 n = principal_.n();
  const qint64 pos = n ? std::clamp<qint64>(posAtual_, 0, n - 1) : -1;
  // Nothing of this page is laid out yet: its own rows are none, and the
  // running total is what the pages before carried.
  const Ambiente a = ambiente(principal_, pos, Faixa{}, principal_.tudo(), principal_.abertas.size());
  const double h = altura(s, a);
  produzir(s, a, principal_, y_, h);
  y_ += h;
}

void Relatorio::Paginador::fecharPagina() {
  const Secao& s = d_.rodapePagina;
  if (!s.existe || iniciadas_ == 0) return;
  const qint64 n = principal_.n();
  const qint64 pos = ultimaPosicao_ >= 0 ? ultimaPosicao_ : (n ? std::clamp<qint64>(posAtual_, 0, n - 1) : -1);
  const Faixa pagina = inicioPagina_ >= 0 ? Faixa{inicioPagina_, ultimaPosicao_ + 1} : Faixa{};
  const Ambiente a = ambiente(principal_, pos, pagina, principal_.tudo(), principal_.abertas.size());
  produzir(s, a, principal_, limite_, s.altura);
}

void Relatorio::Paginador::novaPagina(std::size_t repetir) {
  fecharPagina();
  abrirPagina();
  y_ = d_.pagina.margemSuperior;
  temConteudo_ = false;
  quebraPendente_ = false;
  inicioPagina_ = -1;
  cabecalhoPagina();
  // The headings of the groups that go on, marked as continued.
  for (std::size_t k = 0; k < std::min(repetir, abertos_.size()); ++k) {
    const Aberto& ab = abertos_[k];
    if (!ab.cabecalho->repetir) continue;
    Ambiente a = ambiente(principal_, ab.posicao, principal_.abertas[k],
                          k ? principal_.abertas[k - 1] : principal_.tudo(), k + 1);
    a.continuacao = true;
    const double h = altura(*ab.cabecalho, a);
    produzir(*ab.cabecalho, a, principal_, y_, h);
    y_ += h;
  }
  topoConteudo_ = y_;
}

void Relatorio::Paginador::etiquetas() {
  const Etiquetas& e = d_.pagina.etiquetas;
  const qint64 n = principal_.n();
  const qint64 porPagina = static_cast<qint64>(e.colunas) * e.linhas;
  const int copias = e.campoCopias.isEmpty() ? -1 : r_.dados_.indice(e.campoCopias);
  qint64 vaga = 0;
  for (qint64 pos = 0; pos < n; ++pos) {
    Ambiente a = ambiente(principal_, pos, {pos, pos + 1}, principal_.tudo(), 0);
    const qint64 vezes = copias < 0 ? 1 : std::clamp<qint64>(a.valor(copias).toLongLong(), 0, kMaxCopias);
    for (qint64 c = 0; c < vezes; ++c, ++vaga) {
      const auto pagina = static_cast<std::size_t>(vaga / porPagina);
      while (iniciadas_ <= pagina) abrirPagina();
      const qint64 i = vaga % porPagina;
      Fluxo& f = principal_;
      f.x0 = d_.pagina.margemEsquerda + static_cast<double>(i % e.colunas) * e.passoHorizontal;
      a.pagina = static_cast<int>(pagina) + 1;
      produzir(d_.detalhe, a, f, d_.pagina.margemSuperior + static_cast<double>(i / e.colunas) * e.passoVertical,
               d_.detalhe.altura);
    }
  }
  if (iniciadas_ == 0) {
    abrirPagina();
    if (d_.semDados.existe) {
      principal_.x0 = d_.pagina.margemEsquerda;
      produzir(d_.semDados, ambiente(principal_, -1, {}, {}, 0), principal_, d_.pagina.margemSuperior,
               d_.semDados.altura);
    }
  }
}

void Relatorio::Paginador::iniciar() {
  const ConfigPagina& pg = d_.pagina;
  std::vector<qint64> linhas(static_cast<std::size_t>(r_.dados_.linhas()));
  std::iota(linhas.begin(), linhas.end(), qint64{0});
  preparar(principal_, d_, r_.dados_, std::move(linhas), pg.margemEsquerda, pg.larguraUtil(), true);
  if (pg.etiquetas.ativas()) {
    etiquetas();
    entregarPagina();
    fim_ = true;
    return;
  }
  limite_ = pg.altura() - pg.margemInferior - (d_.rodapePagina.existe ? d_.rodapePagina.altura : 0);
  abrirPagina();
  y_ = pg.margemSuperior;
  const qint64 n = principal_.n();
  // The report header first, then the page header under it.
  colocar(d_.cabecalhoRelatorio, principal_, ambiente(principal_, n ? 0 : -1, principal_.tudo(), principal_.tudo(), 0),
          0, n ? alturaDetalhe(principal_, 0) : 0);
  if (iniciadas_ == 1) cabecalhoPagina();
  topoConteudo_ = y_;
  comecar(principal_);
}

bool Relatorio::Paginador::avancar(std::size_t completas) {
  while (!fim_ && entregues_ < completas) {
    if (proxima_ < principal_.n()) {
      linha(principal_, proxima_++);
      continue;
    }
    terminar(principal_);
    fecharPagina();
    entregarPagina();
    fim_ = true;
  }
  return fim_;
}

// ---------------------------------------------------------------------------

std::unique_ptr<Relatorio> Relatorio::preparar(Definicao def, const FiltroSql& filtro, const Contexto& ctx,
                                               Montagem montagem) {
  LinhasLidas lidas = ler(def, filtro, ctx);
  return std::make_unique<Relatorio>(std::move(def), std::move(lidas.dados), std::move(lidas.subdados), ctx, montagem);
}

LinhasLidas Relatorio::ler(const Definicao& def, const FiltroSql& filtro, const Contexto& ctx) {
  Tabela dados = Tabela::consultar(def.consulta, filtro, ctx.hoje);
  const QSet<QString> usados = colocados(def);
  std::vector<Tabela> subs;
  for (const SubRelatorio& s : def.subrelatorios) {
    if (!usados.contains(s.nome.toLower())) {
      subs.emplace_back();
      continue;
    }
    const int pai = dados.indice(s.campoPai);
    if (pai < 0) {
      throw ErroRelatorio(
          QStringLiteral("O relatório %1 usa o campo \"%2\", que a sua consulta não traz.").arg(def.arquivo, s.campoPai));
    }
    // Only the parents' keys go to the subreport's query, each once.
    std::vector<QVariant> chaves;
    QSet<QString> vistas;
    for (qint64 r = 0; r < dados.linhas(); ++r) {
      const QVariant& v = dados.valor(r, pai);
      if (v.isNull() || vistas.contains(chave(v))) continue;
      vistas.insert(chave(v));
      chaves.push_back(v);
    }
    subs.push_back(lerFilhos(s.consulta, s.chaveFilho, chaves));
  }
  return {std::move(dados), std::move(subs)};
}

Relatorio::Relatorio(Definicao def, Tabela dados, std::vector<Tabela> subdados, const Contexto& ctx,
                     Montagem montagem)
    : def_(std::move(def)), dados_(std::move(dados)), subdados_(std::move(subdados)), ctx_(ctx) {
  if (!ctx_.emissao.isValid()) ctx_.emissao = QDateTime::currentDateTime();
  subdados_.resize(def_.subrelatorios.size());
  validar();
  inteira_ = montagem == Montagem::Inteira;
  if (montagem == Montagem::AoDesenhar) {
    aoDesenhar_ = true;
    return;
  }
  paginador_ = std::make_unique<Paginador>(*this);
  paginador_->iniciar();
  if (montagem == Montagem::Inteira) {
    montarTudo();
  } else {
    prepararPaginas(1);
  }
}

Relatorio::~Relatorio() = default;

const std::vector<qint64>& Relatorio::linhasDoPai(std::size_t i, qint64 linhaPai) const {
  static const std::vector<qint64> nenhuma;
  if (i >= filhos_.size() || colunaPai_[i] < 0) return nenhuma;
  const auto it = filhos_[i].constFind(chave(dados_.valor(linhaPai, colunaPai_[i])));
  return it == filhos_[i].cend() ? nenhuma : *it;
}

bool Relatorio::prepararPaginas(int n) {
  if (paginador_ && paginador_->avancar(paginas_.size() + static_cast<std::size_t>(std::max(n, 1)))) {
    paginador_.reset();
  }
  return montado();
}

void Relatorio::montarTudo() {
  if (paginador_ && paginador_->avancar(std::numeric_limits<std::size_t>::max())) paginador_.reset();
}

// Until the layout is done, a page says "…" where its count goes.
QString Relatorio::totalPaginas() const {
  return montado() ? QString::number(paginas()) : QStringLiteral("…");
}

PaginaRelatorio Relatorio::pagina(int i) const { return paginaCompacta(i).abrir(totalPaginas()); }

PaginaCompacta Relatorio::paginaCompacta(int i) const {
  return PaginaCompacta::deBytes(paginasGuardadas_.ler(paginas_.at(static_cast<std::size_t>(i))));
}

void Relatorio::guardarPagina(const PaginaRelatorio& pagina) {
  paginas_.push_back(paginasGuardadas_.guardar(PaginaCompacta(pagina).guardados()));
}

qint64 Relatorio::bytesPaginas() const {
  qint64 n = 0;
  for (const Deposito::Lugar& l : paginas_) n += l.tamanho;
  return n;
}

void Relatorio::validar() {
  const auto exigir = [&](const Tabela& t, const QString& campo) {
    const int i = t.indice(campo);
    if (i < 0) {
      throw ErroRelatorio(
          QStringLiteral("O relatório %1 usa o campo \"%2\", que a sua consulta não traz.").arg(def_.arquivo, campo));
    }
    return i;
  };
  const auto conferir = [&](const Corpo& c, const Tabela& t, std::vector<const Secao*> secoes) {
    for (const Grupo& g : c.grupos) exigir(t, g.campo);
    for (const Secao* s : secoesDe(c)) secoes.push_back(s);
    for (const Secao* s : secoes) {
      for (const auto& e : s->elementos) {
        for (const QString& campo : e->campos()) exigir(t, campo);
      }
    }
  };
  conferir(def_, dados_, {&def_.cabecalhoPagina, &def_.rodapePagina});
  if (!def_.pagina.etiquetas.campoCopias.isEmpty()) exigir(dados_, def_.pagina.etiquetas.campoCopias);
  const QSet<QString> usados = colocados(def_);
  for (std::size_t i = 0; i < def_.subrelatorios.size(); ++i) {
    const SubRelatorio& s = def_.subrelatorios[i];
    filhos_.emplace_back();
    colunaPai_.push_back(-1);
    if (!usados.contains(s.nome.toLower())) continue;
    const Tabela& t = subdados_[i];
    conferir(s, t, {});
    colunaPai_.back() = exigir(dados_, s.campoPai);
    const int filho = exigir(t, s.campoFilho);
    QHash<QString, std::vector<qint64>>& mapa = filhos_.back();
    for (qint64 r = 0; r < t.linhas(); ++r) {
      const QVariant& v = t.valor(r, filho);
      if (!v.isNull()) mapa[chave(v)].push_back(r);
    }
  }
}

// ---------------------------------------------------------------------------
// The paint loop

void Relatorio::desenharPagina(QPainter& p, int pagina) const { desenharPagina(p, pagina, nullptr); }

void Relatorio::desenharPagina(QPainter& p, int pagina, FormasTexto* formas) const {
  if (pagina < 0 || pagina >= static_cast<int>(paginas_.size())) return;
  pintarNaEscala(p, paginaCompacta(pagina).abrir(totalPaginas()), formas);
}

void Relatorio::pintarNaEscala(QPainter& p, const PaginaRelatorio& pagina, FormasTexto* formas) const {
  p.save();
  const QPaintDevice* dev = p.device();
  p.scale(dev->logicalDpiX() / (72.0 * kDpPorPonto), dev->logicalDpiY() / (72.0 * kDpPorPonto));
  pintarPagina(p, pagina, recursos_, formas);
  p.restore();
}

namespace {

// Qt's PDF engine (behind PDF files and printers alike) takes two 10 MiB
// scratch blocks to compress each page. With glibc's sliding thresholds those
// land on the top of the heap, which is handed back to the system at every
// page and faulted in again at the next: two thirds of a long report's time.
// Fixed thresholds keep such blocks in the heap for the next page; larger
// ones (page images) are still mapped on their own.
void reutilizarBlocosDaPagina() {
#ifdef __GLIBC__
  static std::once_flag feito;
  std::call_once(feito, [] {
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
  });
#endif
}

}  // namespace

void Relatorio::desenhar(QPagedPaintDevice& dispositivo, int de, int ate) {
  if (!inteira_) {
    desenharAoMontar(dispositivo, de, ate);
    return;
  }
  montarTudo();
  reutilizarBlocosDaPagina();
  dispositivo.setPageLayout(layoutPagina());
  QPainter p(&dispositivo);
  FormasTexto formas;
  de = std::max(de, 0);
  ate = ate < 0 ? paginas() - 1 : std::min(ate, paginas() - 1);
  for (int i = de; i <= ate; ++i) {
    if (i > de) dispositivo.newPage();
    desenharPagina(p, i, &formas);
  }
}

// Each page drawn as soon as it is laid out and dropped, none kept: a
// report of thousands of pages costs one page's primitives. The total of
// pages is known only at the end (unless the report's own layout is done):
// when a text prints it, a first layout only counts the pages, and the
// drawing one follows with the total.
void Relatorio::desenharAoMontar(QPagedPaintDevice& dispositivo, int de, int ate) {
  reutilizarBlocosDaPagina();
  dispositivo.setPageLayout(layoutPagina());
  QPainter p(&dispositivo);
  FormasTexto formas;
  const auto primeira = static_cast<std::size_t>(std::max(de, 0));
  const std::size_t ultima = ate < 0 ? std::numeric_limits<std::size_t>::max() : static_cast<std::size_t>(ate);
  bool algumaDesenhada = false;
  const auto desenharUma = [&](std::size_t i, PaginaRelatorio& pagina, const QString& total) {
    if (i < primeira || i > ultima) return;
    if (!total.isEmpty()) {
      for (Primitiva& e : pagina) {
        if (e.totalPaginas) e.texto.replace(kMarcaTotalPaginas, total);
      }
    }
    if (algumaDesenhada) dispositivo.newPage();
    algumaDesenhada = true;
    pintarNaEscala(p, pagina, &formas);
  };
  constexpr std::size_t kNenhuma = std::numeric_limits<std::size_t>::max();
  const auto ateAPagina = [&](std::size_t depois) { return ultima == kNenhuma ? kNenhuma : depois; };
  // The pages kept by the report's own layout have already counted them.
  const QString contado = !aoDesenhar_ && montado() ? QString::number(paginas()) : QString();
  std::size_t total = 0;
  if (contado.isEmpty() && imprimeTotalPaginas(def_)) {
    // A text prints the count: the pages are counted first by a layout that
    // measures and places every band but makes nothing to draw, then laid
    // out again and drawn with the count. A page without the count draws the
    // same either way.
    {
      Paginador contagem(*this, [&](PaginaRelatorio&) { ++total; });
      contagem.soContar();
      contagem.iniciar();
      contagem.avancar(kNenhuma);
    }
    const QString texto = QString::number(total);
    std::size_t i = 0;
    Paginador montagem(*this, [&](PaginaRelatorio& pagina) { desenharUma(i++, pagina, texto); });
    montagem.iniciar();
    montagem.avancar(ateAPagina(ultima + 1));
  } else {
    Paginador montagem(*this, [&](PaginaRelatorio& pagina) { desenharUma(total++, pagina, contado); });
    montagem.iniciar();
    // With the count known, no page past the range is needed.
    montagem.avancar(contado.isEmpty() ? kNenhuma : ateAPagina(ultima + 1));
  }
  if (aoDesenhar_) desenhadas_ = static_cast<int>(total);
}

QImage Relatorio::imagemPagina(int pagina, double dpi) const {
  const QSizeF pontos = layoutPagina().fullRect(QPageLayout::Point).size();
  QImage img((pontos * dpi / 72.0).toSize(), QImage::Format_RGB32);
  const int porMetro = static_cast<int>(std::lround(dpi / 0.0254));
  img.setDotsPerMeterX(porMetro);
  img.setDotsPerMeterY(porMetro);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  desenharPagina(p, pagina);
  return img;
}

void Relatorio::salvarPdf(const QString& caminho) {
  QSaveFile arquivo(caminho);
  if (!arquivo.open(QIODevice::WriteOnly)) {
    throw ErroRelatorio(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, arquivo.errorString()));
  }
  {
    QPdfWriter pdf(&arquivo);
    // One device unit per decipoint: the pages are drawn unscaled, so the PDF
    // engine writes no transformation around each of the thousands of texts.
    pdf.setResolution(static_cast<int>(72 * kDpPorPonto));
    pdf.setCreator(QStringLiteral("Ordanix"));
    pdf.setTitle(def_.titulo);
    desenhar(pdf);
  }
  if (!arquivo.commit()) {
    throw ErroRelatorio(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, arquivo.errorString()));
  }
}

}  // namespace ord::relatorio
