// What the shipped reports leave on their pages, read from the primitives.
// Every report over the worlds' rows grown to their widest values (long item
// codes and customer order numbers, 14-digit documents): a code, a number, a
// date or a caption is never cut with "…" (names may be), and a caption
// outside the column captions' band (a totals band's) never shrinks. The
// indicator and BI reports draw their chart above the table.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "foundation/mdl_globais.h"
#include "platform/banco.h"
#include "platform/telas.h"
#include "relatorio/exportacao_relatorio.h"
#include "relatorio/mdl_relatorios.h"
#include "relatorio/motor_relatorio.h"
#include "shell/entradas_relatorios.h"
#include "shell/mdi.h"
#include "support/banco_teste.h"
#include "support/geometria_grafico.h"
#include "support/mundo_relatorios.h"
#include "support/mundo_relatorios_operacoes.h"
#include "support/mundo_relatorios_vendas.h"
#include "support/prompt_roteiro.h"
#include "arquivos_exportados.h"
#include "textos_da_pagina.h"

namespace test_layouts_primitivas {

namespace {

namespace G = MDL_GLOBAIS;
namespace R = ord::relatorio;

// The ids a key's formula takes in a world: its document (ID) and its record.
struct Ids {
  qint64 id = 0;
  qint64 registro = 0;
};

// The widest values the registers and documents hold in use.
void alargar(ord::Banco& b) {
  for (const char* t : {"ITEM", "ORCAMENTO_ITENS"}) {
    b.executar(QStringLiteral("UPDATE %1 SET COD_INT_ITEM = 'PRD-' || CAST(ID_ITEM AS VARCHAR(20)) || '-AB12'").arg(QLatin1String(t)));
  }
  b.executar(QStringLiteral("UPDATE ENTIDADE SET CNPJ = '11222333000181' WHERE LENGTH(COALESCE(CNPJ, '')) <> 11"));
  b.executar(QStringLiteral("UPDATE PEDIDO_VENDA_ITENS SET Pedido_Cliente = 'PC-000123/24'"));
}

// A text that is a code, a number or a date: one word.
bool umaPalavra(const QString& t) { return !t.trimmed().isEmpty() && !t.trimmed().contains(QLatin1Char(' ')); }

QStringList cortados(const R::Relatorio& r) {
  QStringList ruins;
  for (int i = 0; i < r.paginas(); ++i) {
    for (const R::Primitiva& p : r.pagina(i)) {
      if (p.tipo != R::Primitiva::Tipo::Texto) continue;
      QString texto = p.texto;
      texto.replace(R::kMarcaTotalPaginas, QStringLiteral("99"));
      if (p.estilo && p.estilo->quebra) continue;  // wrapped: shown whole, on more lines
      R::Primitiva q = p;
      q.texto = texto;
      if (R::textoVisivel(q) == QString(texto).replace(QLatin1Char('\n'), QLatin1Char(' '))) continue;
      if (p.legenda || umaPalavra(texto)) ruins << QStringLiteral("página %1: \"%2\"").arg(i + 1).arg(texto);
    }
  }
  return ruins;
}

// The fixed texts drawn smaller than their size outside the grey bands of
// column captions: a totals band's caption ("Total geral", "Produtos
// cadastrados") always stands whole at its size.
QStringList apertados(const R::Relatorio& r) {
  QStringList ruins;
  for (int i = 0; i < r.paginas(); ++i) {
    const R::PaginaRelatorio pagina = r.pagina(i);
    std::vector<QRectF> faixas;
    for (const R::Primitiva& p : pagina) {
      if (p.tipo == R::Primitiva::Tipo::Retangulo && p.traco && p.traco->preenchimento.isValid()) faixas.push_back(p.r);
    }
    for (const R::Primitiva& p : pagina) {
      if (p.tipo != R::Primitiva::Tipo::Texto || !p.legenda || !p.estilo || p.estilo->quebra) continue;
      if (teste::noSeuTamanho(p)) continue;
      const bool naFaixa = std::any_of(faixas.begin(), faixas.end(), [&p](const QRectF& f) { return f.intersects(p.r); });
      if (!naFaixa) ruins << QStringLiteral("página %1: \"%2\"").arg(i + 1).arg(p.texto);
    }
  }
  return ruins;
}

// Runs a key as the runner does, without its window.
std::unique_ptr<R::Relatorio> preparar(const QString& chave, const MDL_Relatorios::ValoresFormula& v) {
  const auto pedido = MDL_Relatorios::MONTA_RELATORIO(chave, v);
  if (!pedido) return nullptr;
  const QString caminho =
      QDir(QStringLiteral(ORDANIX_RELATORIOS_FONTE)).filePath(MDL_Relatorios::ARQUIVO_DEFINICAO(pedido->arquivo));
  if (!QFileInfo::exists(caminho)) return nullptr;
  R::Definicao def = R::lerDefinicao(caminho);
  const auto formulaDaDefinicao = [&def](const QString& nome) -> std::optional<QString> {
    const auto it = def.formulas.find(nome);
    if (it == def.formulas.end()) return std::nullopt;
    return it->second;
  };
  const R::FiltroSql filtro = pedido->formula ? R::lerFormula(*pedido->formula, formulaDaDefinicao) : R::FiltroSql{};
  R::Contexto ctx;
  ctx.empresa = QStringLiteral("Ordanix Indústria e Comércio de Peças Usinadas Ltda");
  ctx.inicio = v.inicio;
  ctx.fim = v.fim;
  ctx.pagar = v.pagar;
  ctx.emissao = QDateTime(QDate(2030, 12, 31), QTime(23, 59));
  ctx.hoje = G::DATA_SISTEMA;
  return R::Relatorio::preparar(std::move(def), filtro, ctx);
}

MDL_Relatorios::ValoresFormula valores(QDate inicio, QDate fim, Ids i = {}) {
  MDL_Relatorios::ValoresFormula v;
  v.inicio = inicio;
  v.fim = fim;
  v.listaIds = QStringLiteral("0");
  v.idRegistro = i.registro;
  v.id = i.id;
  v.empresa = G::ID_EMPRESA_LOGADA;
  return v;
}

// The ids each key's formula takes in the sales world: the voucher, the
// customer's dashboard, the product's sheet and label, else the quote.
std::function<Ids(const QString&)> idsDasVendas(const teste::MundoRelatoriosVendas& w) {
  return [w](const QString& chave) -> Ids {
    if (chave == QLatin1String("VALES")) return {0, w.vale1};
    if (chave == QLatin1String("Dash_Cliente_Vendas")) return {w.m.cliente, 0};
    if (chave.startsWith(QLatin1String("Ficha")) || chave.startsWith(QLatin1String("Etiqueta"))) {
      return {0, w.m.produto1};
    }
    return {w.m.orcamento, 0};
  };
}

// The same in the operations world: the production order, the purchase order.
std::function<Ids(const QString&)> idsDasOperacoes(const teste::MundoRelatoriosOperacoes& w) {
  return [w](const QString& chave) -> Ids {
    if (chave.startsWith(QLatin1String("OF"))) return {0, w.ordemProducao};
    if (chave.startsWith(QLatin1String("Pedido_Compras"))) return {w.pedidoCompra1, 0};
    if (chave.startsWith(QLatin1String("Ficha"))) return {0, w.m.produto1};
    return {w.m.orcamento, 0};
  };
}

// Runs every shipped key over the world, with the ids its formula asks for,
// and fails a key on what `ruins` finds wrong with it.
void emCadaChave(const std::function<Ids(const QString&)>& ids,
                 const std::function<QStringList(const QString&, const R::Relatorio&)>& ruins) {
  int rodadas = 0;
  for (const QString& chave : MDL_Relatorios::CHAVES_RELATORIOS()) {
    SCOPED_TRACE(chave.toStdString());
    const auto r = preparar(chave, valores(QDate(2000, 1, 1), QDate(2030, 12, 31), ids(chave)));
    if (!r) continue;
    ++rodadas;
    const QStringList erros = ruins(chave, *r);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
  }
  EXPECT_GT(rodadas, 90);
}

// The operations world, with its company logged in on production's last day.
teste::MundoRelatoriosOperacoes mundoDeOperacoes() {
  teste::MundoRelatoriosOperacoes w = teste::construirMundoRelatoriosOperacoes();
  G::ID_EMPRESA_LOGADA = w.m.empresa;
  G::DATA_SISTEMA = w.fimProducao;
  return w;
}

class LayoutsPrimitivas : public teste::ComBanco {
 protected:
  void TearDown() override {
    G::LIMPA_ESTADO();
    teste::ComBanco::TearDown();
  }

  // Runs every shipped key over the world, with the ids its formula asks for.
  void conferirTodas(const std::function<Ids(const QString&)>& ids) {
    alargar(db());
    emCadaChave(ids, [](const QString&, const R::Relatorio& r) { return cortados(r) + apertados(r); });
  }
};

TEST_P(LayoutsPrimitivas, NadaCortadoNasVendas) {
  const teste::MundoRelatoriosVendas w = teste::construirMundoRelatoriosVendas();
  G::ID_EMPRESA_LOGADA = w.m.empresa;
  G::DATA_SISTEMA = w.fim;
  conferirTodas(idsDasVendas(w));
}

TEST_P(LayoutsPrimitivas, NadaCortadoNasOperacoes) {
  const teste::MundoRelatoriosOperacoes w = mundoDeOperacoes();
  conferirTodas(idsDasOperacoes(w));
}

// A chart's marks: the filled rectangles and lines of its colour, top to bottom.
const QColor kCorGrafico(0x2F, 0x5F, 0x9E);
std::vector<const R::Primitiva*> marcas(const R::PaginaRelatorio& pagina, R::Primitiva::Tipo tipo) {
  std::vector<const R::Primitiva*> r;
  for (const R::Primitiva& p : pagina) {
    if (p.tipo == tipo && p.traco && p.traco->cor == kCorGrafico) r.push_back(&p);
  }
  return r;
}
// The top of the first text primitive that reads exactly t, or -1.
double topoDoTexto(const R::PaginaRelatorio& pagina, const QString& t) {
  const R::Primitiva* p = teste::textoExato(pagina, t);
  return p ? p->r.top() : -1;
}

// The counts of the price list, the product register and the follow-up
// stand under a text column's caption (never under "Valor Unitário" or the
// quote's number), beside their band's caption drawn whole.
TEST_P(LayoutsPrimitivas, ContagensSobLegendasDeColunasDeTexto) {
  const teste::MundoRelatoriosVendas w = teste::construirMundoRelatoriosVendas();
  G::ID_EMPRESA_LOGADA = w.m.empresa;
  G::DATA_SISTEMA = w.fim;
  struct Caso {
    const char* chave;
    const char* rotulo;
    const char* legenda;
  };
  const Caso casos[] = {{"Lista_Precos_Cliente", "Preços listados", "Produto"},
                        {"Cadastro_de_Produtos", "Produtos cadastrados", "Descrição"},
                        {"Follow_Up", "Contatos listados", "Cliente"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.chave);
    const auto r = preparar(QString::fromLatin1(c.chave), valores(QDate(2000, 1, 1), QDate(2030, 12, 31), {w.m.orcamento, 0}));
    ASSERT_TRUE(r);
    const R::PaginaRelatorio pagina = r->pagina(r->paginas() - 1);
    const R::Primitiva* contagem =
        teste::figuraConferida(pagina, QString::fromUtf8(c.rotulo), QString::fromUtf8(c.legenda));
    if (contagem) {
      EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\d+$)")).match(contagem->texto).hasMatch())
          << contagem->texto.toStdString();
    }
  }
}

// Bars by group (the cost centres' results) and a line by month (the
// customer's sales), each value written over its mark, above the table's
// captions on the first page; the rows and totals stay.
TEST_P(LayoutsPrimitivas, GraficosDeBarrasEDeLinhaAcimaDaTabela) {
  const teste::MundoRelatorios w = teste::construirMundoRelatorios();
  G::ID_EMPRESA_LOGADA = w.m.empresa;
  G::DATA_SISTEMA = w.hoje;

  const auto barras = preparar(QStringLiteral("BI_Centro_Custo"), valores(w.inicio, w.fim));
  ASSERT_TRUE(barras);
  const R::PaginaRelatorio& p1 = barras->pagina(0);
  const auto retangulos = marcas(p1, R::Primitiva::Tipo::Retangulo);
  ASSERT_EQ(retangulos.size(), 2u);
  // (não informado) 300,00 beside Administração 550,00, on one base line.
  EXPECT_NEAR(retangulos[0]->r.bottom(), retangulos[1]->r.bottom(), 0.01);
  EXPECT_NEAR(retangulos[0]->r.height() / retangulos[1]->r.height(), 300.0 / 550.0, 0.01);
  EXPECT_LT(retangulos[0]->r.left(), retangulos[1]->r.left());
  const double captions = topoDoTexto(p1, QStringLiteral("Centro de custo"));
  ASSERT_GT(captions, 0);
  for (const char* t : {"300,00", "550,00", "(não informado)", "Administração"}) {
    const double y = topoDoTexto(p1, QString::fromUtf8(t));
    EXPECT_GT(y, 0) << t;
    EXPECT_LT(y, captions) << t;
  }
  EXPECT_GT(topoDoTexto(p1, QStringLiteral("Total geral")), captions);

  const auto linha = preparar(QStringLiteral("Dash_Cliente_Vendas"), valores(w.inicio, w.fim, {w.m.cliente, 0}));
  ASSERT_TRUE(linha);
  const R::PaginaRelatorio& d1 = linha->pagina(0);
  // The customer's months are each company's, as the table groups them, each
  // chart under its company's heading and above its months: February 778,00
  // and March 1.234,56 of company 1 (a line), March 780,00 of company 2 (one
  // period: a bar); never the two Marches added up.
  const auto segmentos = marcas(d1, R::Primitiva::Tipo::Linha);
  ASSERT_EQ(segmentos.size(), 1u);
  EXPECT_LT(segmentos[0]->r.bottom(), segmentos[0]->r.top());  // rising from February to March
  EXPECT_EQ(marcas(d1, R::Primitiva::Tipo::Retangulo).size(), 3u);
  EXPECT_EQ(teste::textoExato(d1, QStringLiteral("2.014,56")), nullptr);
  std::vector<double> empresas;
  for (const R::Primitiva& p : d1) {
    if (p.tipo == R::Primitiva::Tipo::Texto && p.texto.startsWith(QStringLiteral("Empresa: "))) {
      empresas.push_back(p.r.top());
    }
  }
  ASSERT_EQ(empresas.size(), 2u);
  EXPECT_GT(empresas[0], topoDoTexto(d1, QStringLiteral("Mês")));
  const struct {
    const char* texto;
    std::size_t empresa;
  } pontos[] = {{"778,00", 0}, {"1.234,56", 0}, {"2/2026", 0}, {"780,00", 1}};
  for (const auto& c : pontos) {
    const double y = topoDoTexto(d1, QString::fromUtf8(c.texto));
    EXPECT_GT(y, empresas[c.empresa]) << c.texto;
    if (c.empresa + 1 < empresas.size()) {
      EXPECT_LT(y, empresas[c.empresa + 1]) << c.texto;
    }
  }
  // The first page's heading holds the chart: the title once.
  int titulos = 0;
  for (const R::Primitiva& p : d1) titulos += p.texto == QLatin1String("Dash - Vendas do Cliente");
  EXPECT_EQ(titulos, 1);
  // ORDANIX_PNG_TESTE=<folder> keeps both first pages there, to be looked at.
  const QString guardar = qEnvironmentVariable("ORDANIX_PNG_TESTE");
  if (!guardar.isEmpty()) {
    barras->imagemPagina(0, 110).save(QDir(guardar).filePath(QStringLiteral("grafico_barras.png")));
    linha->imagemPagina(0, 110).save(QDir(guardar).filePath(QStringLiteral("grafico_linha.png")));
  }
}

// Answers every date box of a menu entry: the first day of 2000, or the last
// of 2030 where the box asks for the final date.
class DatasDoMenu : public teste::PromptRoteiro {
 public:
  std::optional<QString> entrada(const QString& texto, const QString&, const QString&) override {
    return texto.contains(QStringLiteral("final"), Qt::CaseInsensitive) ? QStringLiteral("31/12/2030")
                                                                         : QStringLiteral("01/01/2000");
  }
};

// The report keys the entries of the main window's menus with these titles
// open, each entry triggered as the user picks it.
QStringList chavesDosMenus(const QStringList& titulos) {
  ord::registrarTelasRelatorios();
  QStringList chaves;
  MDL_Relatorios::definirAbertura([&chaves](const MDL_Relatorios::ChamadaRelatorio& c) { chaves << c.chave; });
  DatasDoMenu datas;
  {
    MDI mdi;
    for (QMenu* menu : mdi.findChildren<QMenu*>()) {
      if (!titulos.contains(menu->title())) continue;
      for (QAction* a : menu->actions()) {
        // A screen's entry (the hub tracker) opens no report.
        const QString acao = QStringLiteral("MDI.") + a->objectName() + QStringLiteral("_Click");
        if (a->isEnabled() && ord::Telas::acaoRegistrada(acao)) a->trigger();
      }
    }
  }
  MDL_Relatorios::definirAbertura({});
  ord::Telas::esquecerRegistros();
  return chaves;
}

// Beside the world's rows: twenty cost centres named alike but for their
// numbers, with titles due over the 14 months from January 2021 to February
// 2022; five centres lose about 730.000,00, five gain about 455.000,00.
void centrosDeCustoLongos(qint64 empresa, qint64 cliente) {
  ord::Banco& b = ord::CONEXAO_BANCO();
  for (int c = 1; c <= 20; ++c) {
    const qint64 ccusto = b.inserir(
        "CCUSTO", "ID_CCusto",
        {{"Descricao", QStringLiteral("Centro de Custo Administrativo e Comercial %1").arg(c, 2, 10, QLatin1Char('0'))},
         {"EXCLUIDO", 0}});
    const double mensal = c <= 5 ? -52170 - c * 110.0 : c <= 10 ? 32500 + c * 10.0 : (c % 2 ? 70.0 : -70.0) * c;
    for (int m = 0; m < 14; ++m) {
      const double v = mensal + (c == 1 ? (m % 2 ? -120000.0 : 120000.0) * (m < 8) + 25000.0 * (m - 6.5) : 0.0);
      const QDate dia(2021 + m / 12, m % 12 + 1, 15);
      b.inserir("C_PAGAR_RECEBER", "ID_C_PAGAR_RECEBER",
                {{"ID_EMPRESA", empresa}, {"C_PAGAR", v < 0 ? 1 : 0}, {"C_RECEBER", v < 0 ? 0 : 1},
                 {"ID_ENTIDADE", cliente}, {"ID_CCusto", ccusto},
                 {"Titulo", QStringLiteral("CC%1-%2").arg(c).arg(m)}, {"Parcela_Atual", 1}, {"Parcelas_Totais", 1},
                 {"Data_Lancamento", dia}, {"Data_Emissao", dia}, {"Valor_Inicial", std::fabs(v)},
                 {"Valor", std::fabs(v)}, {"Valor_Final", std::fabs(v)}, {"Valor_Pago", 0.0},
                 {"Valor_Saldo", std::fabs(v)}, {"Data_Vencimento_Inicial", dia}, {"Data_Vencimento", dia},
                 {"EXCLUIDO", 0}, {"CANCELADA", 0}});
    }
  }
}

// Beside the sales world's rows: two machines' stoppages and the scrap of
// two reasons, which the machine and scrap indicators chart.
void paradasERefugo(const teste::Mundo& m) {
  ord::Banco& b = ord::CONEXAO_BANCO();
  const qint64 prensa = b.inserir("MAQUINAS_EQUIPAMENTOS", "ID_MAQUINA_EQUIPAMENTO",
                                  {{"ID_EMPRESA", m.empresa}, {"Descricaco_Maq_Equip", "Prensa Hidráulica"}});
  const auto parada = [&](qint64 maquina, QDate dia, double horas) {
    b.inserir("MAQUINAS_EQUIPAMENTOS_MANUTENCAO", "ID_MAQUINA_EQUIPAMENTO_MANUTENCAO",
              {{"ID_EMPRESA", m.empresa}, {"ID_MAQUINA_EQUIPAMENTO", maquina}, {"Tipo_Manutencao", "Corretiva"},
               {"Data_Parada", dia}, {"Data_Liberacao", dia}, {"Horas_Paradas", horas}, {"EXCLUIDO", 0}});
  };
  parada(m.maquina, QDate(2022, 3, 7), 3.5);
  parada(m.maquina, QDate(2022, 3, 21), 2);
  parada(prensa, QDate(2022, 3, 10), 1.5);
  const qint64 op = b.inserir("ORDEM_PRODUCAO", "ID_OP", {{"ID_ITEM", m.produto1}, {"Quantidade", 100}, {"EXCLUIDO", 0}});
  for (const auto& [motivo, refugo] : {std::pair{"Rebarba", 2.0}, std::pair{"Dimensional", 3.0}}) {
    b.inserir("ORDEM_PRODUCAO_LANCAMENTO", "ID_OP_LANCAMENTO",
              {{"ID_OP", op}, {"ID_ITEM", m.produto1}, {"DATA_CADASTRO", QDate(2022, 3, 8)}, {"Quantidade_Aprovada", 40},
               {"Quantidade_Refugo", refugo},
               {"ID_MOTIVO_REFUGO", b.inserir("MOTIVO_REFUGO", "ID_MOTIVO_REFUGO", {{"Motivo_Refugo", motivo}})},
               {"EXCLUIDO", 0}});
  }
}

// A chart of a definition: its title as printed, its height and its kind.
struct GraficoDaDefinicao {
  QString titulo;
  double altura = 0;
  bool barras = false;
};
// The shipped definition a key opens; an empty document when it has none.
QDomDocument definicaoDaChave(const QString& chave) {
  QDomDocument doc;
  const auto pedido = MDL_Relatorios::MONTA_RELATORIO(chave, {});
  if (!pedido) return doc;
  QFile f(QDir(QStringLiteral(ORDANIX_RELATORIOS_FONTE)).filePath(MDL_Relatorios::ARQUIVO_DEFINICAO(pedido->arquivo)));
  if (!f.open(QIODevice::ReadOnly) || !doc.setContent(&f)) return QDomDocument();
  return doc;
}
std::vector<GraficoDaDefinicao> graficosDaDefinicao(const QString& chave) {
  std::vector<GraficoDaDefinicao> r;
  const QDomNodeList nos = definicaoDaChave(chave).elementsByTagName(QStringLiteral("grafico"));
  for (int i = 0; i < nos.size(); ++i) {
    const QDomElement e = nos.at(i).toElement();
    QString t = e.attribute(QStringLiteral("titulo"));
    t.replace(QStringLiteral("{#CONTAS}"), QStringLiteral("Contas a Receber"));
    r.push_back({t, e.attribute(QStringLiteral("altura")).toDouble(),
                 e.attribute(QStringLiteral("tipo")) == QLatin1String("barras")});
  }
  return r;
}
// Every chart of the catalogue's keys, of bars or of lines, with its key.
std::vector<std::pair<QString, GraficoDaDefinicao>> graficosDoCatalogo(bool barras) {
  std::vector<std::pair<QString, GraficoDaDefinicao>> r;
  for (const QString& chave : MDL_Relatorios::CHAVES_RELATORIOS()) {
    for (const GraficoDaDefinicao& g : graficosDaDefinicao(chave)) {
      if (g.barras == barras) r.emplace_back(chave, g);
    }
  }
  return r;
}

// The sales world, with its company logged in on the period's last day.
teste::MundoRelatoriosVendas mundoDeVendas() {
  teste::MundoRelatoriosVendas w = teste::construirMundoRelatoriosVendas();
  G::ID_EMPRESA_LOGADA = w.m.empresa;
  G::DATA_SISTEMA = w.fim;
  return w;
}

// Every report of the menus "Indicadores" and "Gestão de BI" (and the
// customer's dashboard) draws its chart under a title that says what it
// measures, with no text over another, over a mark or across a line, on the
// sales world grown with stoppages, scrap and twenty long-named cost centres
// over 14 months with losses.
TEST_P(LayoutsPrimitivas, GraficosDosMenusDeIndicadoresEBILegiveis) {
  const teste::MundoRelatoriosVendas w = mundoDeVendas();
  paradasERefugo(w.m);
  centrosDeCustoLongos(w.m.empresa, w.m.cliente);
  QStringList chaves = chavesDosMenus({QStringLiteral("Indicadores"), QStringLiteral("Gestão de BI")});
  for (const char* c : {"Cadastro_Maquinas_Paradas_Indicador", "Custo_Produto", "BI_Centro_Custo", "BI_Lucratividade"}) {
    EXPECT_TRUE(chaves.contains(QString::fromLatin1(c))) << c;
  }
  chaves << QStringLiteral("Dash_Cliente_Vendas");
  const QString guardar = qEnvironmentVariable("ORDANIX_PNG_TESTE");
  for (const QString& chave : chaves) {
    SCOPED_TRACE(chave.toStdString());
    const auto r = preparar(chave, valores(QDate(2000, 1, 1), QDate(2030, 12, 31), {w.m.cliente, 0}));
    ASSERT_TRUE(r);
    const auto graficos = graficosDaDefinicao(chave);
    ASSERT_FALSE(graficos.empty());
    const R::PaginaRelatorio p = r->pagina(0);
    for (const GraficoDaDefinicao& g : graficos) {
      ASSERT_FALSE(g.titulo.isEmpty());
      const R::Primitiva* titulo = nullptr;
      for (const R::Primitiva& t : p) {
        if (t.tipo == R::Primitiva::Tipo::Texto && t.texto == g.titulo) titulo = &t;
      }
      ASSERT_NE(titulo, nullptr) << g.titulo.toStdString();
      const teste::PecasDoGrafico pecas =
          teste::pecasDoGrafico(p, QRectF(titulo->r.left(), titulo->r.top(), titulo->r.width(), R::mm(g.altura)));
      EXPECT_FALSE(pecas.retangulos.empty());
      EXPECT_TRUE(pecas.fora.isEmpty()) << pecas.fora.join(QLatin1Char('\n')).toStdString();
      const QStringList ruins = teste::sobreposicoes(pecas);
      EXPECT_TRUE(ruins.isEmpty()) << ruins.join(QLatin1Char('\n')).toStdString();
      if (chave == QLatin1String("BI_Centro_Custo")) {
        // The long names read apart by their numbers, cut in the middle.
        QSet<QString> numeros;
        for (const R::Primitiva* t : pecas.textos) {
          const QString v = R::textoVisivel(*t);
          if (v.startsWith(QStringLiteral("Centro de")) && v.contains(QChar(0x2026))) numeros.insert(v.right(3));
        }
        EXPECT_EQ(numeros.size(), 11);
      }
    }
    // ORDANIX_PNG_TESTE=<folder> keeps each first page there, to be looked at.
    if (!guardar.isEmpty()) r->imagemPagina(0, 110).save(QDir(guardar).filePath(chave + QStringLiteral(".png")));
  }
}

// The chart of a definition on the first page, read back from under its title.
std::optional<teste::PecasDoGrafico> graficoNaPagina(const R::PaginaRelatorio& p, const GraficoDaDefinicao& g) {
  for (const R::Primitiva& t : p) {
    if (t.tipo == R::Primitiva::Tipo::Texto && t.texto == g.titulo) {
      return teste::pecasDoGrafico(p, QRectF(t.r.left(), t.r.top(), t.r.width(), R::mm(g.altura)));
    }
  }
  return std::nullopt;
}

// Every name the sales world's bar charts show, made long as offices write
// them: a long start and a long end shared, the middle its own.
void nomesQueSoDiferemNoMeio(ord::Banco& b) {
  const auto nomear = [&b](const char* tabela, const char* coluna, const char* chave, const char* inicio,
                           const char* fim) {
    b.executar(QStringLiteral("UPDATE %1 SET %2 = '%4' || CAST(%3 AS VARCHAR(20)) || '%5'")
                   .arg(QLatin1String(tabela), QLatin1String(coluna), QLatin1String(chave), QString::fromUtf8(inicio),
                        QString::fromUtf8(fim)));
  };
  nomear("CCUSTO", "Descricao", "ID_CCusto", "Centro de Resultado e Apoio Operacional ", " - Serviços Técnicos");
  nomear("ENTIDADE", "RazaoSocial", "ID_ENTIDADE", "Comercial Importadora e Distribuidora ", " de Peças Industriais Ltda");
  nomear("MAQUINAS_EQUIPAMENTOS", "Descricaco_Maq_Equip", "ID_MAQUINA_EQUIPAMENTO", "Centro de Usinagem CNC Vertical ",
         " da Linha de Produção Norte");
  nomear("MOTIVO_REFUGO", "Motivo_Refugo", "ID_MOTIVO_REFUGO", "Falha Dimensional na Operação ",
         " Detectada na Inspeção Final");
  nomear("ITEM", "COD_INT_ITEM", "ID_ITEM", "CJ-ENGRENAGEM-HELICOIDAL-", "-ACO-INOX-X-304-POLIDO");
  b.executar(QStringLiteral("UPDATE NOTA_FISCAL_SAIDA_ITENS SET COD_ITEM = ''"));
}

// Beside the sales world's rows, on one day: twelve customers, each buying
// a product of its own (made of the second product) on an order and an
// invoice; twelve machines stopped and twelve reasons of scrap.
void dozeDeCada(const teste::Mundo& m, QDate dia) {
  ord::Banco& b = ord::CONEXAO_BANCO();
  const qint64 op = b.inserir("ORDEM_PRODUCAO", "ID_OP", {{"ID_ITEM", m.produto1}, {"Quantidade", 100}, {"EXCLUIDO", 0}});
  for (int k = 1; k <= 12; ++k) {
    const double v = 1000.0 * k;
    const qint64 item = b.inserir("ITEM", "ID_ITEM", {{"DESCRI_INT_ITEM", "Conjunto"}, {"ID_Unidade", m.unidade}});
    b.inserir("ITEM_ESTRUTURA", "ID_ITEM_ESTRUTURA",
              {{"ID_ITEM", item}, {"ID_ITEM_PRODUTO", m.produto2}, {"Quantidade", k}, {"ID_Unidade", m.unidade}});
    const qint64 cliente = b.inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Cliente"}});
    const qint64 pedido = b.inserir("PEDIDO_VENDA", "ID_PEDIDO_VENDA",
                                    {{"ID_EMPRESA", m.empresa}, {"ID_ENTIDADE", cliente}, {"Data_Pedido", dia},
                                     {"EXCLUIDO", 0}, {"CANCELADO", 0}});
    b.inserir("PEDIDO_VENDA_ITENS", "ID_PEDIDO_VENDA_ITEM",
              {{"ID_PEDIDO_VENDA", pedido}, {"NUM_ITEM", 1}, {"ID_ITEM", item}, {"Quantidade", 1},
               {"Valor_Unitario", v}, {"Valor_SubTotal", v}, {"EXCLUIDO", 0}});
    const qint64 nota = b.inserir("NOTA_FISCAL_SAIDA", "ID_NOTA_FISCAL_SAIDA",
                                  {{"ID_EMPRESA", m.empresa}, {"NUMERO_NFe", 5000 + k}, {"SERIE", 1},
                                   {"DATA_EMISSAO", dia}, {"ID_ENTIDADE_CLIENTE", cliente}});
    b.inserir("NOTA_FISCAL_SAIDA_ITENS", "ID_NOTA_FISCAL_SAIDA_ITEM",
              {{"ID_NOTA_FISCAL_SAIDA", nota}, {"NUM_ITEM", 1}, {"ID_ITEM", item}, {"ID_CFOP", m.cfop5102},
               {"ID_Unidade", m.unidade}, {"COD_ITEM", ""}, {"DESCRI_ITEM", "Conjunto"}, {"QUANTIDADE", 1},
               {"VALOR_UNITARIO", v}, {"VALOR_SUBTOTAL", v}, {"VALOR_ICMS", 0.0}, {"VALOR_IPI", 0.0},
               {"ID_PEDIDO_VENDA", pedido}, {"EXCLUIDO", 0}});
    const qint64 maquina = b.inserir("MAQUINAS_EQUIPAMENTOS", "ID_MAQUINA_EQUIPAMENTO",
                                     {{"ID_EMPRESA", m.empresa}, {"Descricaco_Maq_Equip", "Máquina"}});
    b.inserir("MAQUINAS_EQUIPAMENTOS_MANUTENCAO", "ID_MAQUINA_EQUIPAMENTO_MANUTENCAO",
              {{"ID_EMPRESA", m.empresa}, {"ID_MAQUINA_EQUIPAMENTO", maquina}, {"Tipo_Manutencao", "Corretiva"},
               {"Data_Parada", dia}, {"Data_Liberacao", dia}, {"Horas_Paradas", 0.5 * k}, {"EXCLUIDO", 0}});
    b.inserir("ORDEM_PRODUCAO_LANCAMENTO", "ID_OP_LANCAMENTO",
              {{"ID_OP", op}, {"ID_ITEM", m.produto1}, {"DATA_CADASTRO", dia}, {"Quantidade_Aprovada", 10},
               {"Quantidade_Refugo", k},
               {"ID_MOTIVO_REFUGO", b.inserir("MOTIVO_REFUGO", "ID_MOTIVO_REFUGO", {{"Motivo_Refugo", "Motivo"}})},
               {"EXCLUIDO", 0}});
  }
}

// Every bar chart of the shipped reports over names that share a long start
// and a long end and differ only in the middle (cost centres, customers,
// machines, scrap reasons, product codes): each bar's name, as printed,
// is its own, and says the part that tells it from the others.
TEST_P(LayoutsPrimitivas, BarrasDeNomesQueSoDiferemNoMeioSeDistinguem) {
  const teste::MundoRelatoriosVendas w = mundoDeVendas();
  paradasERefugo(w.m);
  centrosDeCustoLongos(w.m.empresa, w.m.cliente);
  dozeDeCada(w.m, w.inicio.addDays(3));
  nomesQueSoDiferemNoMeio(db());
  int encurtados = 0;
  const QString guardar = qEnvironmentVariable("ORDANIX_PNG_TESTE");
  const auto graficos = graficosDoCatalogo(true);
  for (const auto& [chave, g] : graficos) {
    SCOPED_TRACE(chave.toStdString());
    const auto r = preparar(chave, valores(QDate(2000, 1, 1), QDate(2030, 12, 31), {w.m.cliente, 0}));
    ASSERT_TRUE(r);
    const R::PaginaRelatorio p = r->pagina(0);
    if (!guardar.isEmpty()) r->imagemPagina(0, 110).save(QDir(guardar).filePath(QStringLiteral("barras_") + chave + QStringLiteral(".png")));
    const auto pecas = graficoNaPagina(p, g);
    ASSERT_TRUE(pecas) << g.titulo.toStdString();
    // The names are the chart's texts that wrap.
    QStringList nomes;
    for (const R::Primitiva* t : pecas->textos) {
      if (t->estilo && t->estilo->quebra) nomes << t->texto;
    }
    EXPECT_GE(nomes.size(), 2) << nomes.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(QSet<QString>(nomes.begin(), nomes.end()).size(), nomes.size())
        << nomes.join(QStringLiteral(" | ")).toStdString();
    for (const QString& n : nomes) encurtados += n.contains(QChar(0x2026));
    const QStringList ruins = teste::sobreposicoes(*pecas);
    EXPECT_TRUE(ruins.isEmpty()) << ruins.join(QLatin1Char('\n')).toStdString();
  }
  EXPECT_EQ(graficos.size(), 9u);
  EXPECT_GT(encurtados, 20);
}

// Thirty months from January 2021 of receipts near 2.750.000,00 and, every
// other month, payments that leave a loss near 3.120.000,00; and the
// customer's orders over the same months, over 1.000.000,00 each.
void trintaMesesEmMilhoes(const teste::Mundo& m) {
  ord::Banco& b = ord::CONEXAO_BANCO();
  const auto titulo = [&](QDate dia, bool pagar, double v) {
    b.inserir("C_PAGAR_RECEBER", "ID_C_PAGAR_RECEBER",
              {{"ID_EMPRESA", m.empresa}, {"C_PAGAR", pagar ? 1 : 0}, {"C_RECEBER", pagar ? 0 : 1},
               {"ID_ENTIDADE", m.cliente}, {"Titulo", QStringLiteral("M%1").arg(dia.toString(QStringLiteral("yyyyMM")))},
               {"Parcela_Atual", 1}, {"Parcelas_Totais", 1}, {"Data_Lancamento", dia}, {"Data_Emissao", dia},
               {"Valor_Inicial", v}, {"Valor", v}, {"Valor_Final", v}, {"Valor_Pago", 0.0}, {"Valor_Saldo", v},
               {"Data_Vencimento_Inicial", dia}, {"Data_Vencimento", dia}, {"EXCLUIDO", 0}, {"CANCELADA", 0}});
  };
  for (int i = 0; i < 30; ++i) {
    const QDate dia(2021 + i / 12, i % 12 + 1, 10);
    const double recebido = 2750000.0 + 1234.56 * i;
    titulo(dia, false, recebido);
    if (i % 2) titulo(dia, true, recebido + 3120000.0 + 987.65 * i);
    const qint64 pedido = b.inserir("PEDIDO_VENDA", "ID_PEDIDO_VENDA",
                                    {{"ID_EMPRESA", m.empresa}, {"ID_ENTIDADE", m.cliente}, {"Data_Pedido", dia},
                                     {"EXCLUIDO", 0}, {"CANCELADO", 0}});
    const double total = 1150000.0 + 10000.25 * i;
    b.inserir("PEDIDO_VENDA_ITENS", "ID_PEDIDO_VENDA_ITEM",
              {{"ID_PEDIDO_VENDA", pedido}, {"NUM_ITEM", 1}, {"ID_ITEM", m.produto1}, {"Quantidade", 1},
               {"Valor_Unitario", total}, {"Valor_SubTotal", total}, {"EXCLUIDO", 0}});
  }
}

// Every line chart of the shipped reports over thirty months in the
// millions: no month and no value is cut; each written value is the whole
// value or the same in thousands ("mil") or millions ("mi"), beside its month.
TEST_P(LayoutsPrimitivas, LinhasDeTrintaMesesEmMilhoesSemRotuloCortado) {
  const teste::MundoRelatoriosVendas w = mundoDeVendas();
  trintaMesesEmMilhoes(w.m);
  const QRegularExpression mes(QStringLiteral(R"(^\d{1,2}/\d{4}$)"));
  const QRegularExpression valor(QStringLiteral(R"(^-?\d{1,3}(\.\d{3})*(,\d\d)?( mil| mi)?$)"));
  const QString guardar = qEnvironmentVariable("ORDANIX_PNG_TESTE");
  const auto graficos = graficosDoCatalogo(false);
  for (const auto& [chave, g] : graficos) {
    SCOPED_TRACE(chave.toStdString());
    const auto r = preparar(chave, valores(QDate(2000, 1, 1), QDate(2030, 12, 31), {w.m.cliente, 0}));
    ASSERT_TRUE(r);
    const R::PaginaRelatorio p = r->pagina(0);
    if (!guardar.isEmpty()) r->imagemPagina(0, 110).save(QDir(guardar).filePath(chave + QStringLiteral(".png")));
    const auto pecas = graficoNaPagina(p, g);
    ASSERT_TRUE(pecas) << g.titulo.toStdString();
    EXPECT_GE(marcas(p, R::Primitiva::Tipo::Retangulo).size(), 30u);
    int meses = 0;
    int escritos = 0;
    for (const R::Primitiva* t : pecas->textos) {
      if (t->texto == g.titulo) continue;
      const R::EstiloTexto& e = *t->estilo;
      // Whole: on its one line, or within the lines its rectangle holds.
      const bool inteiro = e.quebra ? e.alturaQuebrado(t->texto, t->r.width()) <= t->r.height() + 0.5 &&
                                          e.metricas.horizontalAdvance(t->texto) <= t->r.width()
                                    : R::textoVisivel(*t) == t->texto;
      EXPECT_TRUE(inteiro && !t->texto.contains(QChar(0x2026))) << t->texto.toStdString();
      if (mes.match(t->texto).hasMatch()) ++meses;
      else if (valor.match(t->texto).hasMatch()) ++escritos;
      else ADD_FAILURE() << "nem mês nem valor: " << t->texto.toStdString();
    }
    // Every point, or every other (every third...) from the first.
    EXPECT_GE(meses, 10);
    EXPECT_EQ(escritos, meses);
    EXPECT_TRUE(pecas->fora.isEmpty()) << pecas->fora.join(QLatin1Char('\n')).toStdString();
    const QStringList ruins = teste::sobreposicoes(*pecas);
    EXPECT_TRUE(ruins.isEmpty()) << ruins.join(QLatin1Char('\n')).toStdString();
  }
  EXPECT_EQ(graficos.size(), 3u);
}

// The fields a definition reads from a code column (any COD_ column: the
// item's internal and commercial codes, the invoice line's code), by their
// names in lower case, over its query and its subreports' queries.
QSet<QString> camposDeCodigo(const QDomDocument& doc) {
  QSet<QString> r;
  static const QRegularExpression como(QStringLiteral(R"(\s+AS\s+(\w+)\s*$)"),
                                       QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression coluna(QStringLiteral(R"(\bCOD_[A-Z])"));
  const QDomNodeList consultas = doc.elementsByTagName(QStringLiteral("campos"));
  for (int i = 0; i < consultas.size(); ++i) {
    const QString campos = consultas.at(i).toElement().text();
    int nivel = 0;
    qsizetype inicio = 0;
    for (qsizetype k = 0; k <= campos.size(); ++k) {
      const QChar c = k < campos.size() ? campos.at(k) : QLatin1Char(',');
      if (c == QLatin1Char('(')) ++nivel;
      else if (c == QLatin1Char(')')) --nivel;
      if (c != QLatin1Char(',') || nivel != 0) continue;
      const QString parte = campos.mid(inicio, k - inicio);
      inicio = k + 1;
      const auto m = como.match(parte);
      if (m.hasMatch() && coluna.match(parte).hasMatch()) r.insert(m.captured(1).toLower());
    }
  }
  return r;
}

// Whether a definition prints a code: a list's column, a field, or a mark in
// a text or a group's label (a chart's names keep the part that tells them
// apart, and a barcode's digits follow its bars: neither is a code's cell).
bool imprimeCodigo(const QDomDocument& doc) {
  const QSet<QString> codigos = camposDeCodigo(doc);
  if (codigos.isEmpty()) return false;
  const auto temMarca = [&codigos](const QString& t) {
    static const QRegularExpression marca(QStringLiteral(R"(\{(\w+)[}:])"));
    for (auto it = marca.globalMatch(t); it.hasNext();) {
      if (codigos.contains(it.next().captured(1).toLower())) return true;
    }
    return false;
  };
  const std::function<bool(const QDomElement&)> imprime = [&](const QDomElement& e) {
    const QString tag = e.tagName();
    if (tag == QLatin1String("coluna") || tag == QLatin1String("campo")) {
      if (codigos.contains(e.attribute(QStringLiteral("campo")).toLower())) return true;
    } else if (tag == QLatin1String("grupo")) {
      if (temMarca(e.attribute(QStringLiteral("rotulo")))) return true;
    } else if (tag == QLatin1String("texto")) {
      if (temMarca(e.text())) return true;
    }
    for (QDomElement f = e.firstChildElement(); !f.isNull(); f = f.nextSiblingElement()) {
      if (imprime(f)) return true;
    }
    return false;
  };
  return imprime(doc.documentElement());
}

// A product code as offices write them, of 51 or of 100 characters (the
// register holds 100): the internal one opens with "CJ", the commercial one
// with "CX"; the longer one has a piece of 41 letters that no line holds
// whole at a column's width, so it breaks inside it.
QString codigoLongo(const char* prefixo, qint64 id, int tamanho) {
  const QString numero = QStringLiteral("%1").arg(id % 10000, 4, 10, QLatin1Char('0'));
  const QString c = tamanho == 51
                        ? QStringLiteral("%1-ENGRENAGEM-HELICOIDAL-%2-ACO-INOX-X-304-POLIDO").arg(QLatin1String(prefixo), numero)
                        : QStringLiteral("%1-EIXOTRANSMISSAOPRINCIPALREDUTORVELOCIDADE-%2-CONJUNTO-MONTADO/"
                                         "ROLAMENTOS-E-VEDACOES-SAE-4140-TEMPERADO-RETIFICADO")
                              .arg(QLatin1String(prefixo), numero);
  return c.left(tamanho);
}

// Gives every item of the world codes of this size, and the quotes' and
// invoices' own copies of them.
void codigosDeTamanho(ord::Banco& b, int tamanho) {
  const auto ids = b.consultar(QStringLiteral("SELECT ID_ITEM FROM ITEM"));
  for (const auto& linha : ids) {
    const qint64 id = linha.valor(0).toLongLong();
    b.executar(QStringLiteral("UPDATE ITEM SET COD_INT_ITEM = ?, COD_EXT_ITEM = ? WHERE ID_ITEM = ?"),
               {codigoLongo("CJ", id, tamanho), codigoLongo("CX", id, tamanho), id});
  }
  b.executar(QStringLiteral("UPDATE ORCAMENTO_ITENS SET COD_INT_ITEM = "
                            "(SELECT ITEM.COD_INT_ITEM FROM ITEM WHERE ITEM.ID_ITEM = ORCAMENTO_ITENS.ID_ITEM)"));
  b.executar(QStringLiteral("UPDATE NOTA_FISCAL_SAIDA_ITENS SET COD_ITEM = "
                            "(SELECT ITEM.COD_INT_ITEM FROM ITEM WHERE ITEM.ID_ITEM = NOTA_FISCAL_SAIDA_ITENS.ID_ITEM)"));
}

// The smallest size a text of the shipped reports is printed at (a label's
// fine print); a code shrunk below it, toward 4 pt, no longer reads.
constexpr double kMenorTamanhoLegivel = 6;

// Whether a text shows the whole of what it holds in its place: a code's
// cell on all its lines, a wrapped text on lines no wider than its place, a
// line at its size (a cut is allowed only after the code, in a name).
bool mostraInteiro(const R::Primitiva& p, const QString& codigo) {
  const R::EstiloTexto& e = *p.estilo;
  if (e.codigo) return e.alturaQuebrado(p.texto, p.r.width()) <= p.r.height() + 0.5;
  if (e.quebra) {
    QTextLayout layout(p.texto, e.fonte);
    QTextOption o(e.alinhamento);
    o.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(o);
    layout.beginLayout();
    double altura = 0;
    bool cabe = true;
    for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
      l.setLineWidth(p.r.width());
      cabe = cabe && l.naturalTextWidth() <= p.r.width() + 0.5;
      altura += e.metricas.height();
    }
    layout.endLayout();
    return cabe && altura <= p.r.height() + 0.5;
  }
  return R::textoVisivel(p).contains(codigo) && (!e.reduzir || teste::noSeuTamanho(p));
}

// Every report that prints a product code, found by its definition (a code
// column's field in a list column, a document's field, a text or a group's
// label), run over the sales world and over the operations world with every
// item's codes 51 and then 100 characters long: each code it prints is
// whole (on more lines where it must), at a size that reads, never shrunk
// and with nothing printed over it, on a list's row as on a stock label;
// and each of them prints one. The seven lists of the invoices and
// the register print it in their rows.
TEST_P(LayoutsPrimitivas, CodigosLongosInteirosEmTodoRelatorio) {
  QStringList chaves;
  for (const QString& chave : MDL_Relatorios::CHAVES_RELATORIOS()) {
    if (imprimeCodigo(definicaoDaChave(chave))) chaves << chave;
  }
  for (const char* c : {"Orcamento", "PedidoOrcamento", "OrcamentoSimples", "Orcamento_Gerencial", "VALES",
                        "FichaTecnicaItem", "Itens_Cotacao", "OF", "Etiqueta_Estoque", "Cadastro_de_Produtos"}) {
    EXPECT_TRUE(chaves.contains(QString::fromLatin1(c))) << c;
  }
  const QRegularExpression inicio(QStringLiteral("C[JX]-(ENGRENAGEM|EIXOTRANS)"));
  QSet<QString> comCodigo;
  QSet<QString> nasLinhas;
  // ORDANIX_PNG_TESTE=<folder> keeps each report's first page there, by code size and world, to be looked at.
  const QString guardar = qEnvironmentVariable("ORDANIX_PNG_TESTE");
  struct Mundo {
    const char* nome;
    std::function<std::function<MDL_Relatorios::ValoresFormula(const QString&)>()> construir;
  };
  const auto periodo = [](Ids i) { return valores(QDate(2000, 1, 1), QDate(2030, 12, 31), i); };
  const Mundo mundos[] = {
      {"vendas",
       [&periodo] {
         const teste::MundoRelatoriosVendas w = mundoDeVendas();
         // A stock movement, which the movements' list groups by the item's code.
         ord::CONEXAO_BANCO().inserir("ESTOQUE_MOVIMENTOS", "ID_ESTOQUE_MOVIMENTO",
                                      {{"ID_ESTOQUE_DEPOSITO", w.m.deposito1}, {"ID_ITEM", w.m.produto1},
                                       {"DATA_LANCAMENTO", w.inicio}, {"HORA_LANCAMENTO", QTime(10, 0)},
                                       {"QUANTIDADE_ORIGINAL", 0.0}, {"QUANTIDADE_ALTERADA", 5.0}});
         return std::function([w, periodo](const QString& chave) {
           if (chave == QLatin1String("VALES")) return periodo({0, w.vale1});
           if (chave.startsWith(QLatin1String("Ficha")) || chave.startsWith(QLatin1String("Etiqueta"))) {
             return periodo({0, w.m.produto1});
           }
           return periodo({w.m.orcamento, w.m.produto1});
         });
       }},
      {"operações",
       [&periodo] {
         const teste::MundoRelatoriosOperacoes w = teste::construirMundoRelatoriosOperacoes();
         G::ID_EMPRESA_LOGADA = w.m.empresa;
         G::DATA_SISTEMA = w.fimProducao;
         return std::function([w, periodo](const QString& chave) {
           if (chave.startsWith(QLatin1String("OF"))) return periodo({0, w.ordemProducao});
           if (chave.startsWith(QLatin1String("Pedido_Compras"))) return periodo({w.pedidoCompra1, 0});
           if (chave.startsWith(QLatin1String("Ficha"))) return periodo({0, w.m.produto1});
           MDL_Relatorios::ValoresFormula v = periodo({w.m.orcamento, 0});
           v.listaIds = QStringLiteral("%1,%2").arg(w.requisicao1).arg(w.requisicao2);
           return v;
         });
       }},
  };
  bool primeiro = true;
  for (const Mundo& mundo : mundos) {
    if (!primeiro) {
      // A world of its own: a database made anew.
      G::LIMPA_ESTADO();
      bt_.reset();
      bt_ = std::make_unique<teste::BancoTeste>(motorDoTeste());
    }
    primeiro = false;
    const auto valoresDe = mundo.construir();
    for (const int tamanho : {51, 100}) {
      codigosDeTamanho(db(), tamanho);
      // Any item's code of this size, either of its two.
      const QRegularExpression inteiro(QRegularExpression::escape(codigoLongo("CJ", 0, tamanho))
                                           .replace(QStringLiteral("CJ"), QStringLiteral("C[JX]"))
                                           .replace(QStringLiteral("0000"), QStringLiteral(R"(\d{4})")));
      for (const QString& chave : chaves) {
        SCOPED_TRACE(QStringLiteral("%1, mundo de %2, códigos de %3").arg(chave, QString::fromUtf8(mundo.nome)).arg(tamanho).toStdString());
        const auto r = preparar(chave, valoresDe(chave));
        ASSERT_TRUE(r);
        if (!guardar.isEmpty()) {
          r->imagemPagina(0, 110).save(
              QDir(guardar).filePath(QStringLiteral("codigos%1_%2_%3.png").arg(tamanho).arg(chave, QString::fromUtf8(mundo.nome))));
        }
        for (int i = 0; i < r->paginas(); ++i) {
          const R::PaginaRelatorio pagina = r->pagina(i);
          // A chart's names and a barcode's digits.
          QSet<const R::Primitiva*> fora;
          if (i == 0) {
            for (const GraficoDaDefinicao& g : graficosDaDefinicao(chave)) {
              if (const auto pecas = graficoNaPagina(pagina, g)) fora.unite(QSet(pecas->textos.begin(), pecas->textos.end()));
            }
          }
          for (const R::Primitiva& b : pagina) {
            if (b.tipo != R::Primitiva::Tipo::Barras) continue;
            for (const R::Primitiva& t : pagina) {
              if (t.tipo == R::Primitiva::Tipo::Texto && b.r.contains(t.r.center())) fora.insert(&t);
            }
          }
          for (const R::Primitiva& p : pagina) {
            if (p.tipo != R::Primitiva::Tipo::Texto || !inicio.match(p.texto).hasMatch() || fora.contains(&p)) continue;
            const auto m = inteiro.match(p.texto);
            const double pontos = p.estilo->fonte.pixelSize() / R::kDpPorPonto;
            EXPECT_TRUE(m.hasMatch() && mostraInteiro(p, m.captured(0)) && pontos >= kMenorTamanhoLegivel)
                << "página " << i + 1 << ", " << pontos << " pt: \"" << p.texto.toStdString() << "\" mostra \""
                << R::textoVisivel(p).toStdString() << "\"";
            // Nothing else printed over it: a text's or a barcode's place
            // that shares more than an edge with the code's lines.
            for (const R::Primitiva& o : pagina) {
              if (&o == &p || (o.tipo != R::Primitiva::Tipo::Texto && o.tipo != R::Primitiva::Tipo::Barras)) continue;
              const QRectF comum = o.r.intersected(p.r);
              EXPECT_FALSE(comum.width() > 1 && comum.height() > 1)
                  << "página " << i + 1 << ": \"" << o.texto.toStdString() << "\" sobre \"" << p.texto.toStdString() << "\"";
            }
            if (!m.hasMatch()) continue;
            comCodigo.insert(chave);
            if (p.texto == m.captured(0) && p.estilo->codigo) nasLinhas.insert(chave);
          }
        }
      }
    }
  }
  for (const QString& chave : chaves) EXPECT_TRUE(comCodigo.contains(chave)) << chave.toStdString() << " não imprimiu um código";
  for (const char* chave : {"Pedido_Vendas_Faturados", "Faturamento_Geral_Por_PedidoCliente", "Comissao",
                            "Cadastro_de_Produtos", "Faturamento_por_cliente",
                            "Faturamento_Detalhado_Agrupado_CFOP_Cliente", "Faturamento_Detalhado_Agrupado_Produto_NFe"}) {
    EXPECT_TRUE(nasLinhas.contains(QString::fromLatin1(chave))) << chave;
  }
}

// An order line of 1.000.000.000.000,00 (money holds 13 whole digits): every
// key reading the sales orders prints each amount, and the totals adding it,
// whole on its line: no figure ends in "…".
TEST_P(LayoutsPrimitivas, TotaisDeTrezeDigitosInteiros) {
  const teste::MundoRelatoriosVendas w = mundoDeVendas();
  db().executar(QStringLiteral("UPDATE PEDIDO_VENDA_ITENS SET Valor_SubTotal = Valor_SubTotal + 1000000000000 "
                               "WHERE ID_PEDIDO_VENDA = %1").arg(w.pedido1));
  const QRegularExpression figura(QStringLiteral(R"(^-?\d{1,3}(\.\d{3})*(,\d+)?$)"));
  int comTrilhao = 0;
  for (const QString& chave : MDL_Relatorios::CHAVES_RELATORIOS()) {
    SCOPED_TRACE(chave.toStdString());
    const auto r = preparar(chave, valores(QDate(2000, 1, 1), QDate(2030, 12, 31), idsDasVendas(w)(chave)));
    if (!r) continue;
    bool trilhao = false;
    for (int i = 0; i < r->paginas(); ++i) {
      for (const R::Primitiva& p : r->pagina(i)) {
        if (p.tipo != R::Primitiva::Tipo::Texto || !figura.match(p.texto).hasMatch()) continue;
        if (p.texto.startsWith(QLatin1String("1.000.000."))) trilhao = true;
        EXPECT_EQ(R::textoVisivel(p), p.texto) << "página " << i + 1;
      }
    }
    if (trilhao) ++comTrilhao;
    if (chave == QLatin1String("Pedido_Vendas_Pesquisa_Pedido_Cliente")) {
      EXPECT_TRUE(trilhao);
    }
  }
  EXPECT_GE(comTrilhao, 9);  // the order reports that print its lines or their sums
}

// The contribution margin charts each company's products under that
// company's heading, above its rows: the second company's item (X-EMP) in
// the first chart only, the first company's products (PX-01, PC-02) in the
// second only; never a product's margins of both companies added up.
TEST_P(LayoutsPrimitivas, MargemDeContribuicaoPorEmpresa) {
  const teste::MundoRelatoriosVendas w = mundoDeVendas();
  const auto r = preparar(QStringLiteral("Margem_Contribuicao"), valores(w.inicio, w.fim));
  ASSERT_TRUE(r);
  // The texts in reading order, each with the number of the chart above it
  // (0 before the first chart) and of the company heading above it.
  const QString titulo = QStringLiteral("Margem de contribuição por produto");
  int graficos = 0, empresas = 0;
  std::vector<std::pair<int, int>> titulosSobEmpresa;
  QHash<QString, QList<std::pair<int, int>>> onde;  // text -> (chart, company) above it
  for (int i = 0; i < r->paginas(); ++i) {
    const R::PaginaRelatorio pagina = r->pagina(i);
    std::vector<const R::Primitiva*> textos;
    for (const R::Primitiva& p : pagina) {
      if (p.tipo == R::Primitiva::Tipo::Texto) textos.push_back(&p);
    }
    std::stable_sort(textos.begin(), textos.end(), [](const R::Primitiva* a, const R::Primitiva* b) { return a->r.top() < b->r.top(); });
    for (const R::Primitiva* p : textos) {
      if (p->texto.startsWith(QLatin1String("Empresa: "))) ++empresas;
      if (p->texto == titulo) titulosSobEmpresa.emplace_back(++graficos, empresas);
      onde[p->texto].append({graficos, empresas});
    }
  }
  ASSERT_EQ(graficos, 2);
  EXPECT_EQ(titulosSobEmpresa[0], std::make_pair(1, 1));
  EXPECT_EQ(titulosSobEmpresa[1], std::make_pair(2, 2));
  const struct {
    const char* barra;
    int grafico;
  } casos[] = {{"X-EMP", 1}, {"PX-01", 2}, {"PC-02", 2}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.barra);
    const auto lugares = onde.value(QString::fromUtf8(c.barra));
    ASSERT_EQ(lugares.size(), 1);
    EXPECT_EQ(lugares[0], std::make_pair(c.grafico, c.grafico));
  }
}

// The captions of a key's two exports, each read back from its file, and
// what is wrong with them: a caption twice in the sheet, one that is the
// page's title or subtitle, one cut before its ")", or the two files apart.
QStringList legendasRuins(const QString& chave, const R::Relatorio& r, const QDir& pasta) {
  if (r.dados().linhas() == 0) return {};  // nothing found: no sheet to caption
  const QString csv = pasta.filePath(chave + QStringLiteral(".csv"));
  const QString xlsx = pasta.filePath(chave + QStringLiteral(".xlsx"));
  R::exportarCsv(r, csv);
  R::exportarPlanilha(r, xlsx);
  const auto linhas = teste::lerCsv(csv);
  const auto planilha = teste::lerPlanilha(xlsx);
  if (linhas.empty() || planilha.empty()) return {QStringLiteral("sem cabeçalho")};
  const QStringList legendas = linhas.front();
  QStringList daPlanilha;
  for (const QVariant& v : planilha.front()) daPlanilha << v.toString();
  QStringList ruins;
  if (daPlanilha != legendas) ruins << QStringLiteral("planilha: ") + daPlanilha.join(QLatin1Char('|'));
  // The subtitle as printed: the text centred right under the title, across as much of the page.
  const R::PaginaRelatorio pagina = r.pagina(0);
  const R::Primitiva* titulo = teste::textoExato(pagina, r.definicao().titulo);
  QString subtitulo;
  double topo = 1e9;
  for (const R::Primitiva& p : pagina) {
    if (!titulo || p.tipo != R::Primitiva::Tipo::Texto || p.r.top() < titulo->r.bottom() - 1 || p.r.top() >= topo ||
        p.r.width() < titulo->r.width() / 2 || !p.estilo || !(p.estilo->alinhamento & Qt::AlignHCenter)) {
      continue;
    }
    topo = p.r.top();
    subtitulo = p.texto;
  }
  for (qsizetype i = 0; i < legendas.size(); ++i) {
    const QString& l = legendas[i];
    if (legendas.indexOf(l) != i) ruins << QStringLiteral("\"%1\" duas vezes").arg(l);
    if (l == r.definicao().titulo || l == subtitulo) {
      ruins << QStringLiteral("\"%1\" é o título ou o subtítulo").arg(l);
    }
    if (l.count(QLatin1Char('(')) != l.count(QLatin1Char(')'))) ruins << QStringLiteral("\"%1\" cortada").arg(l);
  }
  return ruins;
}

// Every key's CSV and spreadsheet exports over a world, with the ids its
// formula asks for: each column under a caption of its own, as the page
// prints it, never the page's title or subtitle.
void conferirLegendasDeTodas(const std::function<Ids(const QString&)>& ids) {
  QTemporaryDir dir;
  const QDir pasta(dir.path());
  emCadaChave(ids, [&pasta](const QString& chave, const R::Relatorio& r) { return legendasRuins(chave, r, pasta); });
}

TEST_P(LayoutsPrimitivas, LegendasDasExportacoesNasVendas) {
  const teste::MundoRelatoriosVendas w = mundoDeVendas();
  conferirLegendasDeTodas(idsDasVendas(w));
}

TEST_P(LayoutsPrimitivas, LegendasDasExportacoesNasOperacoes) {
  const teste::MundoRelatoriosOperacoes w = mundoDeOperacoes();
  conferirLegendasDeTodas(idsDasOperacoes(w));
}

ORDANIX_NOS_DOIS_MOTORES(LayoutsPrimitivas);

}  // namespace

}  // namespace test_layouts_primitivas
