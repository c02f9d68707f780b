// Catalogue reports run as the runner runs them (the shipped definition,
// the key's formula, to a PDF) beside the bare reading of the very statements
// they send, on both engines: the invoiced products over 50,000 invoice
// items, the open titles by participant over 200,000 titles, the raw
// materials needed by 5,000 open order lines through their products' bills
// of materials, the products bought by supplier over 50,000 goods-receipt
// items, and a production order whose bill of materials holds 500 lines
// (two subreports). Counters: the ratio, pages per second, and how many
// statements each sends (a fixed few: no statement per row).
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>

#include <limits>

#include <xlsxwriter.h>

#include "bench_apoio.h"

#include "platform/banco.h"
#include "relatorio/dados_relatorio.h"
#include "relatorio/definicao_relatorio.h"
#include "relatorio/exportacao_relatorio.h"
#include "relatorio/form_preview_relat.h"
#include "relatorio/formula_relatorio.h"
#include "relatorio/mdl_relatorios.h"
#include "relatorio/motor_relatorio.h"
#include "relatorio/progresso_leitura.h"

namespace bench_relatorios_chaves {

namespace {

namespace R = ord::relatorio;

const QDate kInicio(2022, 3, 1), kFim(2022, 3, 31);

ord::Banco& b() { return ord::CONEXAO_BANCO(); }

// Company 1 with its name, `n` participants and `n` items named as a real
// register's are; answers the keys.
struct Cadastros {
  std::vector<qint64> participantes, itens;
  qint64 unidade = 0;
};
Cadastros cadastros(int participantes, int itens) {
  Cadastros c;
  const qint64 dona = b().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Metalúrgica Exemplo Ltda"}});
  b().inserir("EMPRESAS", "ID_EMPRESA", {{"ID_ENTIDADE", dona}});
  for (int i = 0; i < participantes; ++i) {
    c.participantes.push_back(b().inserir("ENTIDADE", "ID_ENTIDADE",
                                          {{"RazaoSocial", bench::razaoParticipante(i)}, {"CNPJ", bench::cnpjParticipante(i)},
                                           {"Tipo_Cliente", 1}}));
  }
  const qint64 un = b().inserir("UNIDADES", "ID_Unidade", {{"Unidade", "PC"}, {"Descricao", "Peça"}});
  c.unidade = un;
  for (int i = 0; i < itens; ++i) {
    c.itens.push_back(b().inserir("ITEM", "ID_ITEM",
                                  {{"COD_INT_ITEM", QStringLiteral("P-%1").arg(i, 5, 10, QLatin1Char('0'))},
                                   {"DESCRI_INT_ITEM", QStringLiteral("Peça usinada modelo %1 em aço inox").arg((i * 7919) % itens)},
                                   {"ID_Unidade", un}}));
  }
  return c;
}

QDate diaDoPeriodo(int i) { return kInicio.addDays(i % kInicio.daysTo(kFim) + 1); }

// The key run as the runner runs it, the definition read once.
class Chave {
 public:
  Chave(const char* chave, bool pagar, qint64 registro = 0) {
    MDL_Relatorios::ValoresFormula v;
    v.inicio = kInicio;
    v.fim = kFim;
    v.pagar = pagar;
    v.empresa = 1;
    v.idRegistro = registro;
    const auto pedido = MDL_Relatorios::MONTA_RELATORIO(QString::fromLatin1(chave), v);
    caminho_ = QDir(QStringLiteral(ORDANIX_RELATORIOS_FONTE)).filePath(MDL_Relatorios::ARQUIVO_DEFINICAO(pedido->arquivo));
    const R::Definicao def = R::lerDefinicao(caminho_);
    if (pedido->formula) {
      filtro_ = R::lerFormula(*pedido->formula, [&def](const QString& nome) -> std::optional<QString> {
        const auto it = def.formulas.find(nome);
        if (it == def.formulas.end()) return std::nullopt;
        return it->second;
      });
    }
    ctx_.empresa = QStringLiteral("Metalúrgica Exemplo Ltda");
    ctx_.inicio = kInicio;
    ctx_.fim = kFim;
    ctx_.hoje = QDate(2022, 4, 10);
    ctx_.pagar = pagar;
    ctx_.emissao = QDateTime::currentDateTime();
    pdf_ = dir_.filePath(QStringLiteral("r.pdf"));
  }
  struct Execucao {
    int paginas;
    qint64 linhas, linhasSubrelatorios;
  };
  // One run to the PDF, the definition read as the runner reads it; answers
  // its pages, its rows and its subreports' rows.
  Execucao operator()() const {
    auto r = preparar(R::Montagem::Inteira);
    r->salvarPdf(pdf_);
    qint64 sub = 0;
    for (std::size_t i = 0; i < r->definicao().subrelatorios.size(); ++i) sub += r->dadosSubrelatorio(i).linhas();
    return {r->paginas(), r->dados().linhas(), sub};
  }
  // The query and the layout (every page, or the first one), as the runner does them.
  std::unique_ptr<R::Relatorio> preparar(R::Montagem m) const {
    return R::Relatorio::preparar(R::lerDefinicao(caminho_), filtro_, ctx_, m);
  }
  // The rows the report reads, read by the report's own query.
  R::Tabela linhas() const { return R::Tabela::consultar(R::lerDefinicao(caminho_).consulta, filtro_, ctx_.hoje); }
  R::Definicao definicao() const { return R::lerDefinicao(caminho_); }
  const R::Contexto& contexto() const { return ctx_; }
  const R::FiltroSql& filtro() const { return filtro_; }
  QString arquivo(const char* nome) const { return dir_.filePath(QString::fromLatin1(nome)); }

 private:
  QTemporaryDir dir_;
  QString caminho_;
  R::FiltroSql filtro_;
  R::Contexto ctx_;
  QString pdf_;
};

// The pair: the report beside the statements it sends, read bare; pages per
// second of the report, and the statements it sends (the report's own
// query and its subreports', whatever the rows).
void par(benchmark::State& state, const char* nome, const Chave& chave, qint64 linhasEsperadas, int rodadas,
         qint64 linhasSubEsperadas = 0) {
  std::vector<bench::Comando> comandos;
  R::definirObservadorConsultas([&](const QString& sql, const QVariantList& p) { comandos.push_back({sql, p}); });
  QElapsedTimer gravacao;
  gravacao.start();
  const auto [paginas, linhas, linhasSub] = chave();
  // The recording run warmed ours where it took as long as a warm-up would.
  const auto aquecimento =
      gravacao.elapsed() >= bench::kAquecimentoBastante ? bench::Aquecimento::SoPiso : bench::Aquecimento::Ambos;
  R::definirObservadorConsultas({});
  if (linhas != linhasEsperadas || linhasSub != linhasSubEsperadas) {
    state.SkipWithError(QStringLiteral("%1 linhas e %2 de subrelatórios, esperadas %3 e %4")
                            .arg(linhas)
                            .arg(linhasSub)
                            .arg(linhasEsperadas)
                            .arg(linhasSubEsperadas)
                            .toStdString()
                            .c_str());
    return;
  }
  bench::Piso piso(comandos);
  bench::razaoPar(state, nome, [&] { chave(); }, [&] { return piso(); }, 0, rodadas, false, aquecimento);
  const std::string n(nome);
  state.counters[n + "_comandos"] = static_cast<double>(piso.comandos());
  state.counters[n + "_paginas"] = paginas;
  state.counters[n + "_paginas_s"] = paginas / (state.counters[n + "_tela_ms"] / 1000.0);
}

int rodadasGrandes() { return bench::pequeno() ? 1 : 3; }

// ---- invoiced products: 50,000 live revenue items of the period, 10 an invoice
void BM_RelatorioFaturamentoProduto_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  bench::BancoBench banco(motor, QStringLiteral("rel_faturamento"));
  const int itens = bench::tamanho(50000, 200);
  {
    ord::Transacao t(b());
    const Cadastros c = cadastros(500, 1000);
    // The sale CFOP of the reference data, making revenue.
    const qint64 cfop = b().escalar("SELECT MIN(ID_CFOP) FROM CFOP WHERE CFOP = '5102' AND EXCLUIDO = 0").toLongLong();
    b().atualizar("CFOP", "ID_CFOP", cfop, {{"Gera_Receita", 1}});
    std::vector<ord::Params> linhas;
    for (int n = 0; n < itens / 10; ++n) {
      const qint64 nota = b().inserir("NOTA_FISCAL_SAIDA", "ID_NOTA_FISCAL_SAIDA",
                                      {{"ID_EMPRESA", 1}, {"NUMERO_NFe", 1000 + n}, {"SERIE", 1}, {"DATA_EMISSAO", diaDoPeriodo(n)},
                                       {"ID_ENTIDADE_CLIENTE", c.participantes[static_cast<std::size_t>(n) % c.participantes.size()]}});
      for (int i = 0; i < 10; ++i) {
        const int k = n * 10 + i;
        linhas.push_back({nota, i + 1, c.itens[static_cast<std::size_t>(k * 31) % c.itens.size()], cfop, 1.0 + k % 7,
                          12.5, 12.5 * (1 + k % 7)});
      }
    }
    bench::inserirEmBlocos("INSERT INTO NOTA_FISCAL_SAIDA_ITENS (ID_NOTA_FISCAL_SAIDA, NUM_ITEM, ID_ITEM, ID_CFOP, QUANTIDADE, "
                     "VALOR_UNITARIO, VALOR_SUBTOTAL) VALUES (?, ?, ?, ?, ?, ?, ?)",
                     linhas);
    t.confirmar();
  }
  par(state, "faturamento_produto", Chave("Faturamento_Detalhado_Agrupado_Produto", false), itens, rodadasGrandes());
}
BENCHMARK(BM_RelatorioFaturamentoProduto_Razao)->Apply(bench::nosDoisMotores);

// ---- open receivables by participant: 200,000 titles due in the period
// `titulos` open receivables of company 1 due in the period, 2,000
// participants: one transaction, one prepared insert, the rows made and sent
// in batches (a million of them at once would hold gigabytes of values).
void titulosEmAberto(int titulos) {
  ord::Transacao t(b());
  const Cadastros c = cadastros(2000, 0);
  constexpr int kLote = 50000;
  std::vector<ord::Params> linhas;
  for (int de = 0; de < titulos; de += kLote) {
    linhas.clear();
    for (int i = de; i < std::min(titulos, de + kLote); ++i) {
      const double valor = 100 + i % 900;
      linhas.push_back({1, 1, 0, c.participantes[static_cast<std::size_t>(i * 13) % c.participantes.size()],
                        QStringLiteral("T-%1").arg(i), 1 + i % 3, diaDoPeriodo(i).addDays(-30), diaDoPeriodo(i),
                        diaDoPeriodo(i), valor, valor, 10.0, valor - 10});
    }
    bench::inserirEmBlocos("INSERT INTO C_PAGAR_RECEBER (ID_EMPRESA, C_RECEBER, C_PAGAR, ID_ENTIDADE, Titulo, Parcela_Atual, "
                     "Data_Lancamento, Data_Vencimento_Inicial, Data_Vencimento, Valor_Inicial, Valor_Final, Valor_Pago, "
                     "Valor_Saldo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     linhas);
  }
  t.confirmar();
}

void BM_RelatorioTitulosParticipante_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  bench::BancoBench banco(motor, QStringLiteral("rel_titulos"));
  const int titulos = bench::tamanho(200000, 200);
  titulosEmAberto(titulos);
  par(state, "titulos_participante", Chave("Movimentacao_Financeira_Agrupado_Participante", false), titulos,
      rodadasGrandes());
}
BENCHMARK(BM_RelatorioTitulosParticipante_Razao)->Apply(bench::nosDoisMotores);

// ---- the same report in the preview and exported: the first page on screen
// beside the query and the first page's layout alone; the last page shown
// beside a bare layout pass over the rows already read; the PDF and the
// spreadsheet beside the rows read and fed straight to QPdfWriter and to
// libxlsxwriter. Peak memory of the preview gone to its last page, and of
// each export.
qint64 despejarPdf(const R::Tabela& t, const QString& caminho) {
  QPdfWriter w(caminho);
  w.setPageSize(QPageSize(QPageSize::A4));
  w.setResolution(72);
  QPainter p(&w);
  const int altura = 12, porPagina = (w.height() - 40) / altura;
  int naPagina = 0;
  for (qint64 i = 0; i < t.linhas(); ++i) {
    QString linha;
    for (int k = 0; k < t.colunas(); ++k) linha += t.valor(i, k).toString() + QLatin1Char(' ');
    if (naPagina == porPagina) {
      w.newPage();
      naPagina = 0;
    }
    p.drawText(20, 20 + altura * ++naPagina, linha);
  }
  return t.linhas();
}

qint64 despejarPlanilha(const R::Tabela& t, const QString& caminho) {
  lxw_workbook_options opcoes{};
  opcoes.constant_memory = LXW_TRUE;
  lxw_workbook* livro = workbook_new_opt(QFile::encodeName(caminho).constData(), &opcoes);
  lxw_worksheet* aba = workbook_add_worksheet(livro, nullptr);
  for (qint64 i = 0; i < t.linhas(); ++i) {
    for (int k = 0; k < t.colunas(); ++k) {
      const QVariant& v = t.valor(i, k);
      const auto linha = static_cast<lxw_row_t>(i);
      const auto coluna = static_cast<lxw_col_t>(k);
      if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
        worksheet_write_number(aba, linha, coluna, v.toDouble(), nullptr);
      } else {
        worksheet_write_string(aba, linha, coluna, v.toString().toUtf8().constData(), nullptr);
      }
    }
  }
  workbook_close(livro);
  return t.linhas();
}

void BM_PreviaTitulosParticipante_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  bench::BancoBench banco(motor, QStringLiteral("rel_previa"));
  // ORDANIX_BENCH_TITULOS: another count of titles (a look at a given number of pages).
  const int pedidos = qEnvironmentVariableIntValue("ORDANIX_BENCH_TITULOS");
  const int titulos = pedidos > 0 ? pedidos : bench::tamanho(200000, 200);
  titulosEmAberto(titulos);
  const Chave chave("Movimentacao_Financeira_Agrupado_Participante", false);
  const int rodadas = bench::rodadasOu(3);
  // ORDANIX_BENCH_CAPTURA: where to save the window as it opens and at its last page (PNG).
  const QString captura = qEnvironmentVariable("ORDANIX_BENCH_CAPTURA");
  // The window as the runner opens it, its first page painted.
  const auto abrir = [&](R::Montagem m) {
    auto janela = std::make_unique<form_Preview_Relat>(chave.preparar(m));
    janela->resize(1000, 700);
    janela->show();
    benchmark::DoNotOptimize(janela->grab());
    return janela;
  };
  // Peak memory first, from what the process holds with the world made
  // (previa_base_MiB: the database connection, Qt, the fonts).
  bench::zerarPicoMemoria();
  state.counters["previa_base_MiB"] = bench::picoMemoriaMiB();
  // The rows read alone (the engine's reading and the rows kept): the part of
  // every peak below that is not the report's own.
  {
    const R::Tabela lidas = chave.linhas();
    state.counters["previa_linhas_MiB"] = static_cast<double>(lidas.bytes()) / (1024.0 * 1024.0);
    state.counters["previa_linhas_arquivo_MiB"] = static_cast<double>(lidas.bytesGuardados()) / (1024.0 * 1024.0);
  }
  state.counters["previa_leitura_pico_MiB"] = bench::picoMemoriaMiB();
  bench::zerarPicoMemoria();
  {
    auto janela = abrir(R::Montagem::AosPoucos);
    if (!captura.isEmpty()) {
      janela->grab().save(captura + QStringLiteral("-primeira.png"));
      // A page in the middle, as "ir para a página" shows it, and a title found from there.
      janela->irParaPagina(3000);
      janela->grab().save(captura + QStringLiteral("-meio.png"));
      if (janela->procurar(QStringLiteral("T-150000"))) janela->grab().save(captura + QStringLiteral("-procura.png"));
    }
    janela->irParaPagina(std::numeric_limits<int>::max());
    const QPixmap ultima = janela->grab();
    if (!captura.isEmpty()) ultima.save(captura + QStringLiteral("-ultima.png"));
    const R::Relatorio& r = janela->relatorioAteAgora();
    state.counters["previa_paginas"] = r.paginas();
    state.counters["previa_registros_MiB"] = static_cast<double>(r.bytesPaginas()) / (1024.0 * 1024.0);
  }
  state.counters["previa_pico_MiB"] = bench::picoMemoriaMiB();
  bench::razaoPar(state, "previa_primeira_pagina", [&] { abrir(R::Montagem::AosPoucos); },
                  [&] { return chave.preparar(R::Montagem::AosPoucos)->dados().linhas(); }, 1.5, rodadas);
  {  // the rows read, kept for this pair only
    const R::Tabela linhas = chave.linhas();
    bench::razaoPar(
        state, "previa_ultima_pagina",
        [&] {
          form_Preview_Relat janela(std::make_unique<R::Relatorio>(chave.definicao(), linhas, std::vector<R::Tabela>{},
                                                                   chave.contexto(), R::Montagem::AosPoucos));
          janela.resize(1000, 700);
          janela.show();
          janela.irParaPagina(std::numeric_limits<int>::max());
          benchmark::DoNotOptimize(janela.grab());
        },
        [&] {
          return R::Relatorio(chave.definicao(), linhas, {}, chave.contexto(), R::Montagem::Inteira).dados().linhas();
        },
        1.5, rodadas, true, bench::Aquecimento::SoPiso);  // ours went to the last page above
  }

  const QString pdf = chave.arquivo("r.pdf"), xlsx = chave.arquivo("r.xlsx"), nu = chave.arquivo("nu");
  // Each export's peak from what the process holds as it begins (its
  // peak's floor), then its pair. The export run for its peak is the warm-up
  // of both sides: the floor reads the rows by the statement the pairs above
  // have run and writes through the library the export has just loaded.
  // The PDF drawn once, without a window: each page drawn as it is laid out, none kept.
  bench::zerarPicoMemoria();
  state.counters["previa_pdf_inicio_MiB"] = bench::picoMemoriaMiB();
  chave.preparar(R::Montagem::AoDesenhar)->salvarPdf(pdf);
  state.counters["previa_pdf_pico_MiB"] = bench::picoMemoriaMiB();
  bench::razaoPar(state, "previa_pdf", [&] { chave.preparar(R::Montagem::AoDesenhar)->salvarPdf(pdf); },
                  [&] { return despejarPdf(chave.linhas(), nu); }, 1.5, rodadas, true, bench::Aquecimento::Nenhum);
  bench::zerarPicoMemoria();
  state.counters["previa_planilha_inicio_MiB"] = bench::picoMemoriaMiB();
  R::exportarPlanilha(*chave.preparar(R::Montagem::AosPoucos), xlsx);
  state.counters["previa_planilha_pico_MiB"] = bench::picoMemoriaMiB();
  bench::razaoPar(state, "previa_planilha",
                  [&] { R::exportarPlanilha(*chave.preparar(R::Montagem::AosPoucos), xlsx); },
                  [&] { return despejarPlanilha(chave.linhas(), nu); }, 1.5, rodadas, true, bench::Aquecimento::Nenhum);
}
BENCHMARK(BM_PreviaTitulosParticipante_Razao)->Apply(bench::nosDoisMotores);

// ---- the preview's memory on the user's paths, at 200,000, 400,000 and
// 1,000,000 titles: the window opened as the runner opens it and its first
// page painted, then its "última página" pressed; then its "Salvar PDF"
// pressed. Peak resident memory of each path from what the process holds
// before it ("<caminho>_pico_MiB" over "<caminho>_inicio_MiB"), and the time
// to the first page (the window opens on it whatever the rows). The rows are
// read as the runner reads them, with its progress window: the longest the
// application goes without its events from the start of the read to the
// first page painted ("previa_sem_eventos_ms", by a timer of 5 ms that
// notes every gap between two of its turns), and when the read is over
// ("previa_leitura_ms"; the read runs on a thread of its own).

void BM_PreviaMemoria_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  const int titulos = static_cast<int>(bench::pequeno() ? state.range(1) / 10000 : state.range(1));
  bench::BancoBench banco(motor, QStringLiteral("rel_memoria_%1").arg(titulos));
  titulosEmAberto(titulos);
  const Chave chave("Movimentacao_Financeira_Agrupado_Participante", false);
  const QString pdf = chave.arquivo("janela.pdf");
  bench::PromptSalvar prompt(pdf);
  ord::definirPrompt(&prompt);
  const auto botao = [](QWidget& janela, const char* nome) {
    auto* b = janela.findChild<QAbstractButton*>(QString::fromLatin1(nome));
    if (b) b->click();
    return b != nullptr;
  };
  // The same read on the window's thread and the program's connection, as it
  // ran before it had a thread of its own: what the thread costs. After the
  // window's (the first read of rows just loaded is the slower one on
  // PostgreSQL, which sets their hint bits), or before it with
  // ORDANIX_BENCH_DIRETA_ANTES (on SQLite it empties the connection's cache,
  // so the window's start is not the same).
  const bool diretaAntes = !qEnvironmentVariableIsEmpty("ORDANIX_BENCH_DIRETA_ANTES");
  const auto lerDireto = [&] {
    QElapsedTimer direta;
    direta.start();
    const R::LinhasLidas lidas = R::Relatorio::ler(chave.definicao(), chave.filtro(), chave.contexto());
    state.counters["previa_leitura_direta_ms"] = static_cast<double>(direta.elapsed());
  };
  for (auto _ : state) {
    if (diretaAntes) lerDireto();
    {
      bench::zerarPicoMemoria();
      state.counters["previa_inicio_MiB"] = bench::picoMemoriaMiB();
      QElapsedTimer relogio;
      relogio.start();
      qint64 vez = 0, semEventos = 0;
      QTimer pulso;
      pulso.setInterval(5);
      // ORDANIX_BENCH_CAPTURA: the progress window too, once it tells some rows.
      const QString captura = qEnvironmentVariable("ORDANIX_BENCH_CAPTURA");
      bool capturada = captura.isEmpty();
      QObject::connect(&pulso, &QTimer::timeout, [&] {
        semEventos = std::max(semEventos, relogio.elapsed() - vez);
        vez = relogio.elapsed();
        if (capturada) return;
        for (QWidget* w : QApplication::topLevelWidgets()) {
          if (w->objectName() != QLatin1String("form_Progresso_Leitura") || !w->isVisible()) continue;
          auto* texto = w->findChild<QLabel*>();
          if (texto == nullptr || texto->text().contains(QStringLiteral("\n0 linhas"))) continue;
          w->grab().save(captura + QStringLiteral("-progresso.png"));
          capturada = true;
        }
      });
      pulso.start();
      R::Definicao def = chave.definicao();
      R::LinhasLidas lidas;
      {
        R::ProgressoLeitura progresso(QStringLiteral("Razão"));
        progresso.ler([&] { lidas = R::Relatorio::ler(def, chave.filtro(), chave.contexto()); });
      }
      state.counters["previa_leitura_ms"] = static_cast<double>(relogio.elapsed());
      form_Preview_Relat janela(std::make_unique<R::Relatorio>(std::move(def), std::move(lidas.dados),
                                                               std::move(lidas.subdados), chave.contexto(),
                                                               R::Montagem::AosPoucos));
      janela.resize(1000, 700);
      janela.show();
      benchmark::DoNotOptimize(janela.grab());
      state.counters["previa_primeira_pagina_ms"] = static_cast<double>(relogio.elapsed());
      state.counters["previa_sem_eventos_ms"] = static_cast<double>(std::max(semEventos, relogio.elapsed() - vez));
      pulso.stop();
      relogio.restart();
      if (!botao(janela, "cmd_Ultima")) state.SkipWithError("sem o botão da última página");
      benchmark::DoNotOptimize(janela.grab());
      state.counters["previa_ultima_pagina_ms"] = static_cast<double>(relogio.elapsed());
      state.counters["previa_pico_MiB"] = bench::picoMemoriaMiB();
      const R::Relatorio& r = janela.relatorioAteAgora();
      state.counters["paginas"] = r.paginas();
      state.counters["linhas_arquivo_MiB"] = static_cast<double>(r.dados().bytesGuardados()) / (1024.0 * 1024.0);
      state.counters["paginas_arquivo_MiB"] = static_cast<double>(r.bytesPaginas()) / (1024.0 * 1024.0);
      if (janela.paginaMostrada() != r.paginas()) state.SkipWithError("a última página não foi mostrada");
    }
    if (!diretaAntes) lerDireto();
    // ORDANIX_BENCH_SO_PREVIA: the window's path only (a look at the first page and the read), not the PDF's.
    if (!qEnvironmentVariableIsEmpty("ORDANIX_BENCH_SO_PREVIA")) continue;
    {
      // "Salvar PDF" pressed in a window just opened, its layout not done.
      form_Preview_Relat janela(chave.preparar(R::Montagem::AosPoucos));
      janela.resize(1000, 700);
      janela.show();
      benchmark::DoNotOptimize(janela.grab());
      bench::zerarPicoMemoria();
      state.counters["pdf_janela_inicio_MiB"] = bench::picoMemoriaMiB();
      QElapsedTimer relogio;
      relogio.start();
      botao(janela, "cmd_SalvarPDF");
      state.counters["pdf_janela_ms"] = static_cast<double>(relogio.elapsed());
      state.counters["pdf_janela_pico_MiB"] = bench::picoMemoriaMiB();
      if (!prompt.ultima.isEmpty() || QFileInfo(pdf).size() == 0) {
        state.SkipWithError(("o PDF não foi salvo: " + prompt.ultima).toStdString().c_str());
      }
    }
  }
  ord::definirPrompt(nullptr);
  state.counters["titulos"] = titulos;
}
BENCHMARK(BM_PreviaMemoria_Razao)
    ->ArgNames({"motor", "titulos"})
    ->ArgsProduct({{static_cast<int>(ord::Motor::SQLite), static_cast<int>(ord::Motor::PostgreSQL)},
                   {200000, 400000, 1000000}})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// ---- raw materials needed: 5,000 open order lines, each product made of
// three of 100 raw materials, stock in two warehouses
void BM_RelatorioNecessidadeMateriaPrima_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  bench::BancoBench banco(motor, QStringLiteral("rel_mrp"));
  const int linhasPedido = bench::tamanho(5000, 50);
  {
    ord::Transacao t(b());
    for (const char* d : {"Central", "Expedição"}) b().inserir("ESTOQUE_DEPOSITOS", "ID_ESTOQUE_DEPOSITO", {{"Nome_Deposito", d}});
    const Cadastros c = cadastros(300, 400);  // the first 100 items are the raw materials
    b().executar("UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = 50");
    std::vector<ord::Params> estrutura;
    for (std::size_t p = 100; p < c.itens.size(); ++p) {
      for (std::size_t k = 0; k < 3; ++k) estrutura.push_back({c.itens[p], c.itens[(p * 3 + k) % 100], 1.5 + double(k)});
    }
    bench::inserirEmBlocos("INSERT INTO ITEM_ESTRUTURA (ID_ITEM, ID_ITEM_PRODUTO, Quantidade) VALUES (?, ?, ?)", estrutura);
    std::vector<ord::Params> linhas;
    for (int n = 0; n < linhasPedido / 10; ++n) {
      const qint64 pedido = b().inserir("PEDIDO_VENDA", "ID_PEDIDO_VENDA",
                                        {{"ID_EMPRESA", 1}, {"Data_Pedido", diaDoPeriodo(n)},
                                         {"ID_ENTIDADE", c.participantes[static_cast<std::size_t>(n) % c.participantes.size()]}});
      for (int i = 0; i < 10; ++i) {
        const int k = n * 10 + i;
        linhas.push_back({pedido, i + 1, c.itens[100 + static_cast<std::size_t>(k * 17) % 300], 10.0 + k % 5, 2.0, 0.0,
                          diaDoPeriodo(k).addDays(20)});
      }
    }
    bench::inserirEmBlocos("INSERT INTO PEDIDO_VENDA_ITENS (ID_PEDIDO_VENDA, NUM_ITEM, ID_ITEM, Quantidade, Quantidade_Entregue, "
                     "Baixado_Manualmente, Prazo_Entrega) VALUES (?, ?, ?, ?, ?, ?, ?)",
                     linhas);
    t.confirmar();
  }
  // Three structure rows a line.
  par(state, "necessidade_mp", Chave("Necessidade_Estoques_MRP_MATERIAPRIMA", false), linhasPedido * 3,
      rodadasGrandes());
}
BENCHMARK(BM_RelatorioNecessidadeMateriaPrima_Razao)->Apply(bench::nosDoisMotores);

// ---- products bought by supplier: 50,000 live goods-receipt items of the
// period, 10 an invoice, 300 suppliers, every company
void BM_RelatorioComprasFornecedor_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  bench::BancoBench banco(motor, QStringLiteral("rel_compras"));
  const int itens = bench::tamanho(50000, 200);
  {
    ord::Transacao t(b());
    const Cadastros c = cadastros(300, 1000);
    std::vector<qint64> centros;
    for (const char* d : {"Produção", "Manutenção", "Administrativo", "Qualidade"}) {
      centros.push_back(b().inserir("CCUSTO", "ID_CCusto", {{"Descricao", d}}));
    }
    std::vector<ord::Params> linhas;
    for (int n = 0; n < itens / 10; ++n) {
      const qint64 nota = b().inserir("NOTA_FISCAL_ENTRADA", "ID_NOTA_FISCAL_ENTRADA",
                                      {{"ID_EMPRESA", 1}, {"NUMERO_NFe", 5000 + n}, {"SERIE", "1"},
                                       {"ID_ENTIDADE", c.participantes[static_cast<std::size_t>(n * 7) % c.participantes.size()]},
                                       {"DATA_EMISSAO", diaDoPeriodo(n)}, {"DATA_ENTRADA", diaDoPeriodo(n + 1)}});
      for (int i = 0; i < 10; ++i) {
        const int k = n * 10 + i;
        const double quantidade = 1.0 + k % 13, unitario = 3.75 + k % 40;
        linhas.push_back({nota, c.itens[static_cast<std::size_t>(k * 37) % c.itens.size()], c.unidade,
                          k % 5 == 0 ? 0 : centros[static_cast<std::size_t>(k) % centros.size()], quantidade, unitario,
                          quantidade * unitario, 0.18 * quantidade * unitario, 0.05 * quantidade * unitario});
      }
    }
    bench::inserirEmBlocos("INSERT INTO NOTA_FISCAL_ENTRADA_ITENS (ID_NOTA_FISCAL_ENTRADA, ID_ITEM, ID_Unidade, ID_CCusto, "
                     "QUANTIDADE, VALOR_UNITARIO, VALOR_SUBTOTAL, VALOR_ICMS, VALOR_IPI) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     linhas);
    t.confirmar();
  }
  par(state, "compras_fornecedor", Chave("Produtos_Comprados_Ordenado_Fornecedor", false), itens, rodadasGrandes());
}
BENCHMARK(BM_RelatorioComprasFornecedor_Razao)->Apply(bench::nosDoisMotores);

// ---- production order: its product's bill of materials of 500 lines and a
// process sheet of two routes of 10 steps, beside 40 other products with
// structures and routes of their own that must stay out
void BM_RelatorioOrdemFabricacao_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  bench::BancoBench banco(motor, QStringLiteral("rel_of"));
  const int linhasEstrutura = bench::tamanho(500, 20);
  const int roteiros = 2, etapas = 10;
  qint64 ordem = 0;
  {
    ord::Transacao t(b());
    const Cadastros c = cadastros(0, 600);  // item 0 is the order's product, 1..40 the others
    std::vector<qint64> operacoes;
    for (const char* o : {"Corte", "Torneamento", "Fresamento", "Furação", "Rosqueamento", "Tratamento térmico",
                          "Retífica", "Inspeção dimensional", "Lavagem", "Embalagem"}) {
      operacoes.push_back(b().inserir("OPERACOES", "ID_OPERACOES", {{"Operacao_Nome", o}}));
    }
    std::vector<ord::Params> estrutura, passos;
    const auto ficha = [&](qint64 produto, int linhas, int nRoteiros) {
      for (int l = 0; l < linhas; ++l) {
        estrutura.push_back({produto, c.itens[41 + static_cast<std::size_t>(l * 7) % 559], 0.25 * (1 + l % 9), c.unidade,
                             QStringLiteral("Conforme desenho rev. %1").arg(l % 4), QStringLiteral("Aço SAE %1").arg(1020 + l % 3 * 25),
                             QStringLiteral("Ø %1 mm").arg(6 + l % 20), l % 3 == 0 ? QString() : QStringLiteral("Zincado")});
      }
      for (int r = 0; r < nRoteiros; ++r) {
        const qint64 roteiro = b().inserir("ITEM_ROTEIROS", "ID_ITEM_ROTEIRO",
                                           {{"ID_ITEM", produto}, {"Roteiro_Nome", QStringLiteral("Roteiro %1").arg(r + 1)},
                                            {"OBS", r == 0 ? "Principal" : "Alternativo"}});
        for (int e = 0; e < etapas; ++e) {
          passos.push_back({produto, roteiro, (e + 1) * 10, operacoes[static_cast<std::size_t>(e)], 12.5 + e, c.unidade,
                            12.4 + e, 12.6 + e, 15.0, 40.0 - e, QStringLiteral("Controlar a cada 20 peças"),
                            e == etapas - 1 ? 1 : 0});
        }
      }
    };
    ficha(c.itens[0], linhasEstrutura, roteiros);
    for (std::size_t p = 1; p <= 40; ++p) ficha(c.itens[p], 25, 1);
    bench::inserirEmBlocos("INSERT INTO ITEM_ESTRUTURA (ID_ITEM, ID_ITEM_PRODUTO, Quantidade, ID_Unidade, OBS, Carac_1, Carac_2, "
                     "Carac_3) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                     estrutura);
    bench::inserirEmBlocos("INSERT INTO ITEM_ROTEIROS_OPERACOES (ID_ITEM, ID_ITEM_ROTEIRO, Sequencia, ID_OPERACOES, Valor, "
                     "ID_Unidade, Valor_Min, Valor_Max, Setup, PC_Hora, OBS, Ultima_Etapa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                     "?, ?, ?, ?)",
                     passos);
    for (std::size_t p = 0; p <= 40; ++p) {
      const qint64 id = b().inserir("ORDEM_PRODUCAO", "ID_OP",
                                    {{"ID_ITEM", c.itens[p]}, {"Quantidade", 100}, {"Quantidade_OP", 100},
                                     {"Prazo_Entrega", kFim}, {"Data_Inicio_Producao", kInicio}, {"DATA_CADASTRO", kInicio},
                                     {"OBS", "Lote de produção"}});
      if (p == 0) ordem = id;
    }
    t.confirmar();
  }
  // One order; its structure lines and its routes' steps, and nobody else's.
  par(state, "ordem_fabricacao", Chave("OF", false, ordem), 1, rodadasGrandes(),
      linhasEstrutura + roteiros * etapas);
}
BENCHMARK(BM_RelatorioOrdemFabricacao_Razao)->Apply(bench::nosDoisMotores);

}  // namespace

}  // namespace bench_relatorios_chaves
