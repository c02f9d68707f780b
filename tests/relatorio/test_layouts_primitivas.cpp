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
#include <QMenu>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include "foundation/mdl_globais.h"
#include "platform/banco.h"
#include "platform/telas.h"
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

class LayoutsPrimitivas : public teste::ComBanco {
 protected:
  void TearDown() override {
    G::LIMPA_ESTADO();
    teste::ComBanco::TearDown();
  }

  // Runs every shipped key over the world, with the ids its formula asks for.
  void conferirTodas(const std::function<Ids(const QString&)>& ids) {
    alargar(db());
    int rodadas = 0;
    for (const QString& chave : MDL_Relatorios::CHAVES_RELATORIOS()) {
      SCOPED_TRACE(chave.toStdString());
      const auto r = preparar(chave, valores(QDate(2000, 1, 1), QDate(2030, 12, 31), ids(chave)));
      if (!r) continue;
      ++rodadas;
      const QStringList ruins = cortados(*r);
      EXPECT_TRUE(ruins.isEmpty()) << ruins.join(QLatin1Char('\n')).toStdString();
      const QStringList menores = apertados(*r);
      EXPECT_TRUE(menores.isEmpty()) << menores.join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_GT(rodadas, 90);
  }
};

TEST_P(LayoutsPrimitivas, NadaCortadoNasVendas) {
  const teste::MundoRelatoriosVendas w = teste::construirMundoRelatoriosVendas();
  G::ID_EMPRESA_LOGADA = w.m.empresa;
  G::DATA_SISTEMA = w.fim;
  conferirTodas([&w](const QString& chave) -> Ids {
    if (chave == QLatin1String("VALES")) return {0, w.vale1};
    if (chave == QLatin1String("Dash_Cliente_Vendas")) return {w.m.cliente, 0};
    if (chave.startsWith(QLatin1String("Ficha")) || chave.startsWith(QLatin1String("Etiqueta"))) {
      return {0, w.m.produto1};
    }
    return {w.m.orcamento, 0};
  });
}

TEST_P(LayoutsPrimitivas, NadaCortadoNasOperacoes) {
  const teste::MundoRelatoriosOperacoes w = teste::construirMundoRelatoriosOperacoes();
  G::ID_EMPRESA_LOGADA = w.m.empresa;
  G::DATA_SISTEMA = w.fimProducao;
  conferirTodas([&w](const QString& chave) -> Ids {
    if (chave.startsWith(QLatin1String("OF"))) return {0, w.ordemProducao};
    if (chave.startsWith(QLatin1String("Pedido_Compras"))) return {w.pedidoCompra1, 0};
    if (chave.startsWith(QLatin1String("Ficha"))) return {0, w.m.produto1};
    return {w.m.orcamento, 0};
  });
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
  // February 778,00; March 1.234,56 of company 1 and 780,00 of company 2.
  const auto segmentos = marcas(d1, R::Primitiva::Tipo::Linha);
  ASSERT_EQ(segmentos.size(), 1u);
  EXPECT_LT(segmentos[0]->r.bottom(), segmentos[0]->r.top());  // rising from February to March
  EXPECT_EQ(marcas(d1, R::Primitiva::Tipo::Retangulo).size(), 2u);
  const double mes = topoDoTexto(d1, QStringLiteral("Mês"));
  for (const char* t : {"778,00", "2.014,56", "2/2026", "3/2026"}) {
    const double y = topoDoTexto(d1, QString::fromUtf8(t));
    EXPECT_GT(y, 0) << t;
    EXPECT_LT(y, mes) << t;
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

// A chart of a definition: its title as printed and its height.
struct GraficoDaDefinicao {
  QString titulo;
  double altura = 0;
};
std::vector<GraficoDaDefinicao> graficosDaDefinicao(const QString& chave) {
  const auto pedido = MDL_Relatorios::MONTA_RELATORIO(chave, {});
  QFile f(QDir(QStringLiteral(ORDANIX_RELATORIOS_FONTE)).filePath(MDL_Relatorios::ARQUIVO_DEFINICAO(pedido->arquivo)));
  std::vector<GraficoDaDefinicao> r;
  QDomDocument doc;
  if (!f.open(QIODevice::ReadOnly) || !doc.setContent(&f)) return r;
  const QDomNodeList nos = doc.elementsByTagName(QStringLiteral("grafico"));
  for (int i = 0; i < nos.size(); ++i) {
    const QDomElement e = nos.at(i).toElement();
    QString t = e.attribute(QStringLiteral("titulo"));
    t.replace(QStringLiteral("{#CONTAS}"), QStringLiteral("Contas a Receber"));
    r.push_back({t, e.attribute(QStringLiteral("altura")).toDouble()});
  }
  return r;
}

// Every report of the menus "Indicadores" and "Gestão de BI" (and the
// customer's dashboard) draws its chart under a title that says what it
// measures, with no text over another, over a mark or across a line, on the
// sales world grown with stoppages, scrap and twenty long-named cost centres
// over 14 months with losses.
TEST_P(LayoutsPrimitivas, GraficosDosMenusDeIndicadoresEBILegiveis) {
  const teste::MundoRelatoriosVendas w = teste::construirMundoRelatoriosVendas();
  G::ID_EMPRESA_LOGADA = w.m.empresa;
  G::DATA_SISTEMA = w.fim;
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

ORDANIX_NOS_DOIS_MOTORES(LayoutsPrimitivas);

}  // namespace

}  // namespace test_layouts_primitivas
