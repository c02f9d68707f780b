// Reports from the database to a PDF file: a stock movement list of 10,000
// rows, a sheet of 1,000 labels with two barcodes each, and a 500-item
// document; rows per second and the process's peak memory while each runs.
// And a voucher printed with its item subreport over tables of 10,000 and
// 100,000 item rows: the subreport reads the one voucher's rows, so the time
// does not grow with the table (beside it, what reading the whole table costs).
#include <benchmark/benchmark.h>

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlDriver>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

#include <sqlite3.h>

#include "bench_apoio.h"

#include "foundation/mdl_globais.h"
#include "platform/banco.h"
#include "platform/migracoes.h"
#include "relatorio/dados_relatorio.h"
#include "relatorio/definicao_relatorio.h"
#include "relatorio/formula_relatorio.h"
#include "relatorio/mdl_relatorios.h"
#include "relatorio/motor_relatorio.h"
#include "support/fabrica.h"

namespace bench_relatorios {

namespace {

namespace R = ord::relatorio;

// A new SQLite database in the folder, migrated, as CONEXAO_BANCO.
ord::Banco& novoBanco(const QTemporaryDir& dir) {
  ord::ConfigBanco cfg;
  cfg.arquivo = dir.filePath(QStringLiteral("bench.db"));
  // The connection is made the global one before the migrations run, since they are applied
  // through CONEXAO_BANCO(). The reference returned is to that same global connection, so it must
  // not be used after definirConexao replaces or clears it.
  ord::definirConexao(ord::Banco::abrir(cfg));
  ord::aplicarMigracoes(ord::CONEXAO_BANCO());
  return ord::CONEXAO_BANCO();
}

// Fills a fresh database with one warehouse, 200 items and as many movements as asked. It owns
// both the folder and the global connection while it lives, so two of these, or one beside a
// Vales, must not overlap: the second would replace the connection of the first.
struct Base {
  QTemporaryDir dir;
  explicit Base(int linhas) {
    ord::Banco& b = novoBanco(dir);
    const qint64 dep = b.inserir("ESTOQUE_DEPOSITOS", "ID_ESTOQUE_DEPOSITO", {{"Nome_Deposito", "Depósito Central"}});
    std::vector<qint64> itens;
    // One transaction covers the items and the movements; without it SQLite would commit insert by
    // insert, and the set-up would take far longer.
    ord::Transacao t(b);
    for (int i = 0; i < 200; ++i) {
      itens.push_back(b.inserir("ITEM", "ID_ITEM",
                                {{"COD_INT_ITEM", QStringLiteral("P-%1").arg(i, 4, 10, QLatin1Char('0'))},
                                 {"DESCRI_INT_ITEM", QStringLiteral("Peça usinada modelo %1 em aço inox").arg(i)}}));
    }
    std::vector<ord::Params> lotes;
    // Each movement follows from its index. Row 205 takes item 5 (205 % 200), 10 March (1 + 205 %
    // 28), 10:25:00 and the quantities 205 and 217.5. Days stay within 1 to 28 of March 2022, so a
    // filter on that month keeps every row, which the row check in rodar relies on.
    for (int i = 0; i < linhas; ++i) {
      lotes.push_back({dep, itens[static_cast<std::size_t>(i) % itens.size()], QDate(2022, 3, 1 + i % 28).toString(Qt::ISODate),
                       QStringLiteral("10:%1:00").arg(i % 60, 2, 10, QLatin1Char('0')), double(i), double(i) + 12.5});
    }
    b.executarLote(
        "INSERT INTO ESTOQUE_MOVIMENTOS (ID_ESTOQUE_DEPOSITO, ID_ITEM, DATA_LANCAMENTO, HORA_LANCAMENTO, "
        "QUANTIDADE_ORIGINAL, QUANTIDADE_ALTERADA) VALUES (?, ?, ?, ?, ?, ?)",
        lotes);
    t.confirmar();
  }
  // The destructor's body runs before the members are destroyed, so the connection is let go while
  // its folder still exists, and only then does QTemporaryDir remove the files.
  ~Base() { ord::definirConexao(nullptr); }
};

// The period matches the month in which Base dates its movements; changing one calls for changing
// the other. The issue time is the current one, so two runs do not print identical text where it
// is shown.
R::Contexto contexto() {
  R::Contexto ctx;
  ctx.empresa = QStringLiteral("Metalúrgica Exemplo Ltda");
  ctx.inicio = QDate(2022, 3, 1);
  ctx.fim = QDate(2022, 3, 31);
  ctx.emissao = QDateTime::currentDateTime();
  return ctx;
}

// Runs a definition to a PDF as many times as asked; `linhas` rows each time.
void rodar(benchmark::State& state, const Base& base, const QByteArray& xml, const R::FiltroSql& filtro,
           const R::Contexto& ctx, qint64 linhas) {
  // With the variable set, the PDF goes to that path and outlives the run, for looking at the
  // result; every benchmark that comes through here then writes to the same path. Otherwise it
  // lies in the temporary folder and goes away with it.
  const QString pdf = qEnvironmentVariableIsSet("ORDANIX_BENCH_PDF") ? qEnvironmentVariable("ORDANIX_BENCH_PDF")
                                                                      : base.dir.filePath(QStringLiteral("r.pdf"));
  // Reset only now, after Base has filled the tables, so that the memory used to build the rows
  // does not hide the peak of the report itself.
  bench::zerarPicoMemoria();
  int paginas = 0;
  // The timed part is the whole path: parsing the definition, running the query, laying out and
  // writing the PDF. The row count is compared for equality, so a filter that lets too many rows
  // through is reported just as one that drops some.
  for (auto _ : state) {
    auto r = R::Relatorio::preparar(R::lerDefinicaoTexto(xml, QStringLiteral("bench.relx"), base.dir.path()), filtro, ctx);
    r->salvarPdf(pdf);
    paginas = r->paginas();
    if (r->dados().linhas() != linhas) state.SkipWithError("linhas a menos");
  }
  // This flag multiplies the value by the iterations and divides by the measured time: 10,000 rows
  // in 3 iterations taking 1.5 s give 20,000 rows per second. The value must therefore be the rows
  // of one iteration, not the sum.
  state.counters["linhas/s"] = benchmark::Counter(double(linhas), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["paginas"] = paginas;
  state.counters["pico_MiB"] = bench::picoMemoriaMiB();
}

// The stock movement list of March 2022: its definition and its filter.
struct MovimentosDeMarco {
  QByteArray xml;
  R::FiltroSql filtro;
  bool achada = false;
};
// MONTA_RELATORIO turns the period into a definition name and a formula; the definition is read
// from the folder fixed at build time by ORDANIX_RELATORIOS_FONTE, and the formula is parsed into
// the filter. When the file does not open, xml is empty while the filter is still filled, so
// callers look at achada before using the result.
MovimentosDeMarco movimentosDeMarco() {
  MDL_Relatorios::ValoresFormula v;
  v.inicio = QDate(2022, 3, 1);
  v.fim = QDate(2022, 3, 31);
  const auto pedido = MDL_Relatorios::MONTA_RELATORIO(QStringLiteral("Estoque_Movimentos_BETA_2"), v);
  QFile f(QStringLiteral(ORDANIX_RELATORIOS_FONTE "/") + MDL_Relatorios::ARQUIVO_DEFINICAO(pedido->arquivo));
  MovimentosDeMarco m;
  m.achada = f.open(QIODevice::ReadOnly);
  m.xml = f.readAll();
  m.filtro = R::lerFormula(*pedido->formula);
  return m;
}

void BM_RelatorioPdf(benchmark::State& state) {
  const int linhas = static_cast<int>(state.range(0));
  Base base(linhas);
  const MovimentosDeMarco m = movimentosDeMarco();
  if (!m.achada) state.SkipWithError("sem a definição");
  rodar(state, base, m.xml, m.filtro, contexto(), linhas);
}
// The bare dump of the same rows: the report's own statements through
// sqlite3, each row's cells as one line of text on A4 pages of a QPdfWriter.
qint64 despejoNu(const std::vector<bench::Comando>& comandos, const QString& pdf) {
  // For SQLite, Qt's handle is a QVariant holding a sqlite3 pointer, hence the extra dereference.
  // The pointer still belongs to the Qt connection and is not closed here.
  const QVariant h = ord::CONEXAO_BANCO().qt().driver()->handle();
  sqlite3* db = *static_cast<sqlite3* const*>(h.data());
  QPdfWriter w(pdf);
  w.setPageSize(QPageSize(QPageSize::A4));
  // At 72 dots per inch one unit is one point. Size and resolution are set before the painter
  // starts, because the first page and the height used below depend on them.
  w.setResolution(72);
  QPainter p(&w);
  const int altura = 12;
  // The 40 units are the top offset of 20 and as much at the bottom. A height of 800 would give
  // 760 / 12 = 63 lines, the last with its baseline at 20 + 12 * 63 = 776.
  const int porPagina = (w.height() - 40) / altura;
  qint64 linhas = 0;
  int naPagina = 0;
  for (const bench::Comando& c : comandos) {
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = c.sql.toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK) {
      throw std::runtime_error(sqlite3_errmsg(db));
    }
    // SQLite numbers parameters from 1, hence i + 1. Values are bound as text, dates in the ISO
    // form in which Base stores them. SQLITE_TRANSIENT makes SQLite keep its own copy, needed
    // because t is gone before the statement is stepped.
    for (int i = 0; i < c.valores.size(); ++i) {
      const QVariant& v = c.valores[i];
      const QByteArray t = (v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString()).toUtf8();
      sqlite3_bind_text(st, i + 1, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
      QString linha;
      for (int k = 0; k < n; ++k) {
        if (k) linha += QLatin1Char(' ');
        // A NULL cell comes back as a null pointer with length 0, which becomes an empty string,
        // so the line just shows two separators in a row.
        linha += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, k)), sqlite3_column_bytes(st, k));
      }
      // The page is turned only when another row is waiting, so a count that exactly fills the
      // last page leaves no blank one after it. naPagina is kept between statements: the rows of
      // the next one go on along the same page.
      if (naPagina == porPagina) {
        w.newPage();
        naPagina = 0;
      }
      p.drawText(20, 20 + altura * ++naPagina, linha);
      ++linhas;
    }
    sqlite3_finalize(st);
  }
  return linhas;
}

void BM_RelatorioPdf_Razao(benchmark::State& state) {
  const int linhas = bench::tamanho(10000, 20);
  Base base(linhas);
  const MovimentosDeMarco m = movimentosDeMarco();
  if (!m.achada) {
    state.SkipWithError("sem a definição");
    return;
  }
  const QByteArray& xml = m.xml;
  const R::FiltroSql& filtro = m.filtro;
  const R::Contexto ctx = contexto();
  const QString pdf = base.dir.filePath(QStringLiteral("r.pdf"));
  const QString nu = base.dir.filePath(QStringLiteral("nu.pdf"));
  const auto relatorio = [&] {
    auto r = R::Relatorio::preparar(R::lerDefinicaoTexto(xml, QStringLiteral("bench.relx"), base.dir.path()), filtro, ctx);
    r->salvarPdf(pdf);
  };
  // The report reads through its own query, which tells its statements to an observer.
  std::vector<bench::Comando> comandos;
  // The observer stays only for one untimed run that collects the statements. Left in place, it
  // would add to comandos on each measured report, and the bare dump would replay more rows every
  // round.
  R::definirObservadorConsultas([&](const QString& sql, const QVariantList& p) { comandos.push_back({sql, p}); });
  relatorio();
  R::definirObservadorConsultas({});
  bench::zerarPicoMemoria();
  bench::razaoPar(state, "relatorio", relatorio, [&] { return despejoNu(comandos, nu); }, 1.5);
  state.counters["relatorio_pico_MiB"] = bench::picoMemoriaMiB();
}
BENCHMARK(BM_RelatorioPdf_Razao)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// With a fixed number of iterations the library has no need to call the function again to find
// one, so the costly Base is not rebuilt for each trial.
BENCHMARK(BM_RelatorioPdf)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Three columns of eight labels: code, description, a Code 128 and an EAN-13 per label.
void BM_EtiquetasPdf(benchmark::State& state) {
  const int linhas = static_cast<int>(state.range(0));
  Base base(linhas);
  // A sheet holds 3 x 8 = 24 labels, so 1,000 rows need 42 sheets. The pitch of 66 by 34 leaves 2
  // units between frames of 64 by 32. The EAN column has twelve digits, without the check digit:
  // movement 42 gives 789000000042. It is built with SQLite's printf, which ties this definition
  // to that engine.
  const QByteArray xml = R"(<relatorio titulo="Etiquetas">
    <pagina tamanho="A4" margemEsquerda="7" margemSuperior="12" margens="5">
      <etiquetas colunas="3" linhas="8" passoHorizontal="66" passoVertical="34"/>
    </pagina>
    <consulta>
      <campos>ESTOQUE_MOVIMENTOS.ID_ESTOQUE_MOVIMENTO AS ID, ITEM.COD_INT_ITEM AS Codigo,
              ITEM.DESCRI_INT_ITEM AS Descricao, printf('789%09d', ESTOQUE_MOVIMENTOS.ID_ESTOQUE_MOVIMENTO) AS EAN</campos>
      <origem>ESTOQUE_MOVIMENTOS JOIN ITEM ON ITEM.ID_ITEM = ESTOQUE_MOVIMENTOS.ID_ITEM</origem>
      <ordem>ESTOQUE_MOVIMENTOS.ID_ESTOQUE_MOVIMENTO</ordem>
    </consulta>
    <detalhe altura="34">
      <texto x="2" y="1" largura="62" altura="4" negrito="sim">{Codigo} / {ID}</texto>
      <campo x="2" y="5" largura="62" altura="4" tamanho="7" campo="Descricao"/>
      <codigoBarras x="2" y="10" largura="36" altura="12" tipo="code128" valor="{Codigo}-{ID}"/>
      <codigoBarras x="40" y="10" largura="24" altura="22" tipo="ean13" campo="EAN"/>
      <retangulo x="0" y="0" largura="64" altura="32" espessura="0.2"/>
    </detalhe>
  </relatorio>)";
  // The empty filter keeps every movement, so the rows expected are all those Base wrote.
  rodar(state, base, xml, {}, contexto(), linhas);
}
BENCHMARK(BM_EtiquetasPdf)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

// A document: the company's logo, a header block with a barcode, captions on
// each page, 500 item lines, totals at the foot of the last page.
void BM_DocumentoPdf(benchmark::State& state) {
  const int linhas = static_cast<int>(state.range(0));
  Base base(linhas);
  QImage logo(600, 300, QImage::Format_RGB32);
  logo.fill(QColor(20, 60, 140));
  R::Contexto ctx = contexto();
  ctx.logo = base.dir.filePath(QStringLiteral("logo.png"));
  // The context carries just the path, so the image has to be on disk before the report runs. Its
  // 600 by 300 pixels have the 2:1 shape of the 40 by 20 box in the definition.
  logo.save(ctx.logo);
  // Captions and detail fields share the same x and width, and the widths add up to 190 (15 + 25 +
  // 75 + 20 + 25 + 30); move a column in both places. To check the output with 500 rows: Valor
  // adds up to 124,750 (0 to 499) and Quantidade, 12.5 more per row, to 131,000.
  const QByteArray xml = R"(<relatorio titulo="Pedido" fonte="DejaVu Sans" tamanho="8">
    <pagina tamanho="A4" margens="10"/>
    <consulta>
      <campos>ESTOQUE_MOVIMENTOS.ID_ESTOQUE_MOVIMENTO AS Linha, ITEM.COD_INT_ITEM AS Codigo,
              ITEM.DESCRI_INT_ITEM AS Descricao, ESTOQUE_MOVIMENTOS.DATA_LANCAMENTO AS Entrega,
              ESTOQUE_MOVIMENTOS.QUANTIDADE_ALTERADA AS Quantidade,
              ESTOQUE_MOVIMENTOS.QUANTIDADE_ORIGINAL AS Valor</campos>
      <origem>ESTOQUE_MOVIMENTOS JOIN ITEM ON ITEM.ID_ITEM = ESTOQUE_MOVIMENTOS.ID_ITEM</origem>
      <ordem>ESTOQUE_MOVIMENTOS.ID_ESTOQUE_MOVIMENTO</ordem>
    </consulta>
    <cabecalhoRelatorio altura="40">
      <imagem origem="logo" x="0" y="0" largura="40" altura="20"/>
      <texto x="45" y="0" largura="90" altura="8" tamanho="13" negrito="sim">{#EMPRESA}</texto>
      <texto x="45" y="9" largura="90" altura="5">Pedido de compra nº 4711 - emitido em {#DATA}</texto>
      <texto x="0" y="24" largura="130" altura="12" quebra="sim">Fornecedor: Aços Especiais do Vale Ltda. Rua das Indústrias, 1234, Distrito Industrial, Santa Bárbara d'Oeste - SP</texto>
      <codigoBarras x="140" y="0" largura="50" altura="22" tipo="code128" valor="PC-4711"/>
      <retangulo x="0" y="22" largura="190" altura="16" espessura="0.3"/>
    </cabecalhoRelatorio>
    <cabecalhoPagina altura="7">
      <retangulo x="0" y="0.5" largura="190" altura="6" preenchimento="#E0E0E0" espessura="0"/>
      <texto x="0" y="0.5" largura="15" altura="6" negrito="sim">Linha</texto>
      <texto x="15" y="0.5" largura="25" altura="6" negrito="sim">Código</texto>
      <texto x="40" y="0.5" largura="75" altura="6" negrito="sim">Descrição</texto>
      <texto x="115" y="0.5" largura="20" altura="6" negrito="sim">Entrega</texto>
      <texto x="135" y="0.5" largura="25" altura="6" negrito="sim" alinhamento="direita">Quantidade</texto>
      <texto x="160" y="0.5" largura="30" altura="6" negrito="sim" alinhamento="direita">Valor</texto>
    </cabecalhoPagina>
    <detalhe altura="5" fundoAlternado="#F4F4F4">
      <campo x="0" y="0" largura="15" altura="5" campo="Linha"/>
      <campo x="15" y="0" largura="25" altura="5" campo="Codigo"/>
      <campo x="40" y="0" largura="75" altura="5" campo="Descricao"/>
      <campo x="115" y="0" largura="20" altura="5" campo="Entrega" formato="dd/mm/yyyy"/>
      <campo x="135" y="0" largura="25" altura="5" campo="Quantidade" formato="###,##0.0000" alinhamento="direita"/>
      <campo x="160" y="0" largura="30" altura="5" campo="Valor" formato="###,##0.00" alinhamento="direita"/>
    </detalhe>
    <rodapeRelatorio altura="16" aoPe="sim">
      <linha x1="0" y1="1" x2="190" y2="1" espessura="0.3"/>
      <texto x="0" y="2" largura="60" altura="6">Itens: {#TITULO}</texto>
      <resumo x="60" y="2" largura="20" altura="6" funcao="contagem"/>
      <resumo x="135" y="2" largura="25" altura="6" campo="Quantidade" formato="###,##0.0000"/>
      <resumo x="160" y="2" largura="30" altura="6" campo="Valor" negrito="sim"/>
    </rodapeRelatorio>
    <rodapePagina altura="6">
      <texto x="0" y="0" largura="190" altura="6" alinhamento="direita" tamanho="7">Página {#PAGINA} de {#PAGINAS}</texto>
    </rodapePagina>
  </relatorio>)";
  rodar(state, base, xml, {}, ctx, linhas);
}
BENCHMARK(BM_DocumentoPdf)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(5);

// Vouchers of 20 items each, as many as make the item table this long.
struct Vales {
  QTemporaryDir dir;
  qint64 escolhido = 0;
  explicit Vales(int itens) {
    ord::Banco& b = novoBanco(dir);
    teste::empresasComChaves(b, {1});
    ord::Transacao t(b);
    std::vector<ord::Params> linhas;
    // 10,000 items make 500 vouchers and 100,000 make 5,000; a remainder below 20 is dropped.
    for (int v = 0; v < itens / 20; ++v) {
      const qint64 id = b.inserir("VALES", "ID_VALE",
                                  {{"ID_EMPRESA", 1}, {"NUMERO_VALE", 1000 + v}, {"Data_Vale", QDate(2026, 3, 1 + v % 28)}});
      // Picks the voucher halfway through, index 250 of 500, so its items lie in the middle of the
      // table and not at an end that a scan would reach first.
      if (v == itens / 40) escolhido = id;
      // The subtotal agrees with quantity times price: for i = 4, 6 x 10.25 = 61.5 = 15.375 x 4.
      // EXCLUIDO is left to the column's default, and the subreport's filter keeps the rows where
      // it is 0.
      for (int i = 0; i < 20; ++i) linhas.push_back({id, QStringLiteral("ABC-%1").arg(i), 1.5 * i, 10.25, 15.375 * i});
    }
    b.executarLote(
        "INSERT INTO VALES_ITENS (ID_VALE, Placa, Quantidade, Valor_Unit, Valor_SubTotal) VALUES (?, ?, ?, ?, ?)",
        linhas);
    t.confirmar();
  }
  ~Vales() { ord::definirConexao(nullptr); }
};

// The subreport appears twice under one name: first its query and bands, then its place in the
// header; the two names must stay equal. Its own query has no condition on the voucher, only the
// link from campoPai to campoFilho names it, which is why the same query run alone reads all the
// vouchers' items.
const char* const kVale = R"(<relatorio titulo="Vale">
  <pagina margens="10"/>
  <consulta>
    <campos>VALES.ID_VALE AS ID_Vale, VALES.NUMERO_VALE AS Numero, VALES.Data_Vale AS Data</campos>
    <origem>VALES</origem>
  </consulta>
  <subrelatorio nome="Vale_Sub_Novo.rpt" campoPai="ID_Vale" campoFilho="ID_Vale">
    <consulta>
      <campos>VALES_ITENS.ID_VALE AS ID_Vale, VALES_ITENS.Placa AS Placa, VALES_ITENS.Quantidade AS Quantidade,
              VALES_ITENS.Valor_SubTotal AS Valor</campos>
      <origem>VALES_ITENS</origem>
      <filtro>VALES_ITENS.EXCLUIDO = 0</filtro>
      <ordem>VALES_ITENS.ID_VALE, VALES_ITENS.ID_VALE_ITEM</ordem>
    </consulta>
    <detalhe altura="5">
      <campo x="0" y="0" largura="40" altura="5" campo="Placa"/>
      <campo x="40" y="0" largura="30" altura="5" campo="Quantidade" formato="###,##0.0000" alinhamento="direita"/>
      <campo x="70" y="0" largura="30" altura="5" campo="Valor" formato="###,##0.00" alinhamento="direita"/>
    </detalhe>
    <rodapeRelatorio altura="6"><resumo x="70" y="0" largura="30" altura="6" campo="Valor"/></rodapeRelatorio>
  </subrelatorio>
  <cabecalhoRelatorio altura="12">
    <texto x="0" y="0" largura="100" altura="6" negrito="sim">Vale nº {Numero}</texto>
    <campo x="100" y="0" largura="40" altura="6" campo="Data" formato="dd/mm/yyyy"/>
    <subrelatorio nome="Vale_Sub_Novo.rpt" x="0" y="8" largura="190"/>
  </cabecalhoRelatorio>
</relatorio>)";

void BM_SubrelatorioDeUmVale(benchmark::State& state) {
  Vales base(static_cast<int>(state.range(0)));
  const R::FiltroSql filtro = R::lerFormula(QStringLiteral("{VALES.ID_VALE}= %1").arg(base.escolhido));
  const QString pdf = base.dir.filePath(QStringLiteral("vale.pdf"));
  qint64 lidas = 0;
  for (auto _ : state) {
    auto r = R::Relatorio::preparar(R::lerDefinicaoTexto(kVale, QStringLiteral("Vale.relx")), filtro, contexto());
    r->salvarPdf(pdf);
    // Counts the rows the subreport holds, not those printed by the main report. It should stay at
    // 20 for both table sizes, and the two counters below put it beside the table's length.
    lidas = r->dadosSubrelatorio(0).linhas();
  }
  state.counters["linhas_lidas"] = double(lidas);
  state.counters["linhas_tabela"] = double(state.range(0));
}
BENCHMARK(BM_SubrelatorioDeUmVale)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// What a subreport that reads its whole table costs on the same tables.
void BM_SubrelatorioTabelaInteira(benchmark::State& state) {
  Vales base(static_cast<int>(state.range(0)));
  const R::Definicao d = R::lerDefinicaoTexto(kVale, QStringLiteral("Vale.relx"));
  // Only the query is timed here: the definition is parsed beforehand and no PDF is written, while
  // the benchmark above pays for both. The empty filter takes the place of the voucher link, and
  // DoNotOptimize keeps the row count in use.
  for (auto _ : state) benchmark::DoNotOptimize(R::Tabela::consultar(d.subrelatorios[0].consulta, {}).linhas());
}
BENCHMARK(BM_SubrelatorioTabelaInteira)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench_relatorios
