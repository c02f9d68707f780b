// The report engine on small definitions of its own: a document of one
// record, a label sheet, groups with shares, subreports that read only their
// parents' rows, and the definitions it refuses. What it printed is read back
// from the PDF (texts and their places) and from a page image (barcodes).
#include <gtest/gtest.h>

#include <QDir>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "platform/banco.h"
#include "relatorio/codigo_barras.h"
#include "relatorio/dados_relatorio.h"
#include "relatorio/definicao_relatorio.h"
#include "relatorio/motor_relatorio.h"
#include "support/banco_teste.h"
#include "support/fabrica.h"
#include "support/geometria_grafico.h"
#include "support/leitura_pdf.h"
#include "textos_da_pagina.h"

namespace test_motor_relatorio {

namespace {

namespace R = ord::relatorio;
using teste::acharPalavra;
using teste::pontos;

R::Contexto contexto() {
  R::Contexto c;
  c.empresa = QStringLiteral("Metalúrgica Exemplo Ltda");
  c.inicio = QDate(2026, 3, 1);
  c.fim = QDate(2026, 3, 31);
  c.emissao = QDateTime(QDate(2026, 4, 2), QTime(9, 30));
  return c;
}

// A report laid out and written to a PDF, with the words it holds.
struct Impresso {
  std::unique_ptr<R::Relatorio> relatorio;
  QString texto;
  std::vector<teste::Palavra> palavras;
};

// Each expression matches, one after the other, in the printed text.
template <std::size_t N>
void esperarEmOrdem(const QString& texto, const char* const (&linhas)[N]) {
  qsizetype de = 0;
  for (const char* l : linhas) {
    SCOPED_TRACE(l);
    const auto m = QRegularExpression(QString::fromUtf8(l)).match(texto, de);
    ASSERT_TRUE(m.hasMatch());
    de = m.capturedEnd();
  }
}

class MotorRelatorio : public ::testing::Test {
 protected:
  Impresso imprimir(const QByteArray& xml, R::Tabela dados, std::vector<R::Tabela> subs = {},
                    R::Contexto ctx = contexto()) {
    Impresso i;
    i.relatorio = std::make_unique<R::Relatorio>(R::lerDefinicaoTexto(xml, QStringLiteral("teste.relx"), dir.path()),
                                                 std::move(dados), std::move(subs), ctx);
    const QString pdf = dir.filePath(QStringLiteral("teste.pdf"));
    i.relatorio->salvarPdf(pdf);
    i.texto = teste::textoDoPdf(pdf);
    i.palavras = teste::palavrasDoPdf(pdf);
    return i;
  }
  QTemporaryDir dir;
};

// ---------------------------------------------------------------------------
// A document: a quotation of 60 items.

const char* const kDocumento = R"(<?xml version="1.0" encoding="UTF-8"?>
<relatorio titulo="Orçamento" fonte="DejaVu Sans" tamanho="9">
  <pagina tamanho="A4" margens="10"/>
  <consulta><campos>*</campos><origem>ORCAMENTO_ITENS</origem></consulta>
  <cabecalhoRelatorio altura="45">
    <imagem origem="logo" x="0" y="0" largura="30" altura="20"/>
    <texto x="35" y="0" largura="80" altura="7" tamanho="12" negrito="sim">{#EMPRESA}</texto>
    <texto x="120" y="0" largura="70" altura="7" alinhamento="direita" negrito="sim">ORÇAMENTO Nº {NUMERO}</texto>
    <campo x="120" y="7" largura="70" altura="5" alinhamento="direita" campo="EMISSAO" formato="dd/mm/yyyy"/>
    <texto x="0" y="25" largura="110" altura="6">Cliente: {CLIENTE}</texto>
    <codigoBarras x="120" y="14" largura="40" altura="22" tipo="ean13" campo="EAN"/>
    <codigoBarras x="0" y="32" largura="60" altura="12" tipo="code128" valor="ORC-{NUMERO}" texto="nao"/>
    <retangulo x="118" y="13" largura="44" altura="24" espessura="0.3"/>
  </cabecalhoRelatorio>
  <cabecalhoPagina altura="8">
    <retangulo x="0" y="1" largura="190" altura="6" preenchimento="#DDDDDD" espessura="0"/>
    <texto x="0" y="1" largura="20" altura="6" negrito="sim">Item</texto>
    <texto x="20" y="1" largura="100" altura="6" negrito="sim">Descrição</texto>
    <texto x="120" y="1" largura="35" altura="6" negrito="sim" alinhamento="direita">Qtde</texto>
    <texto x="155" y="1" largura="35" altura="6" negrito="sim" alinhamento="direita">Valor</texto>
  </cabecalhoPagina>
  <detalhe altura="6">
    <campo x="0" y="0" largura="20" altura="6" campo="ITEM"/>
    <campo x="20" y="0" largura="100" altura="6" campo="DESCRICAO"/>
    <campo x="120" y="0" largura="35" altura="6" alinhamento="direita" campo="QTDE" formato="###,##0.0000"/>
    <campo x="155" y="0" largura="35" altura="6" alinhamento="direita" campo="VALOR" formato="###,##0.00"/>
  </detalhe>
  <rodapeRelatorio altura="14">
    <linha x1="120" y1="1" x2="190" y2="1" espessura="0.3"/>
    <texto x="100" y="2" largura="40" altura="6" negrito="sim">Itens:</texto>
    <resumo x="120" y="2" largura="15" altura="6" funcao="contagem" negrito="sim"/>
    <texto x="135" y="2" largura="20" altura="6" negrito="sim" alinhamento="direita">Total</texto>
    <resumo x="155" y="2" largura="35" altura="6" funcao="soma" campo="VALOR" negrito="sim"/>
  </rodapeRelatorio>
  <rodapePagina altura="6">
    <texto x="0" y="0" largura="190" altura="6" alinhamento="direita" tamanho="7">Página {#PAGINA} de {#PAGINAS}</texto>
  </rodapePagina>
</relatorio>)";

R::Tabela itensDoOrcamento(int n) {
  std::vector<QVariantList> linhas;
  for (int i = 1; i <= n; ++i) {
    linhas.push_back({qint64{4711}, QStringLiteral("Cliente Bom d'Oeste Ltda"), QDate(2026, 3, 15),
                      QStringLiteral("789123456789"), i, QStringLiteral("Peça %1 em aço inox").arg(i, 2, 10, QLatin1Char('0')),
                      1.5 * i, 1234.5 + i});
  }
  return R::Tabela({"NUMERO", "CLIENTE", "EMISSAO", "EAN", "ITEM", "DESCRICAO", "QTDE", "VALOR"}, linhas);
}

TEST_F(MotorRelatorio, DocumentoComCabecalhoPosicionadoItensEmDuasPaginasETotais) {
  QImage logo(60, 40, QImage::Format_RGB32);
  logo.fill(QColor(200, 0, 0));
  R::Contexto ctx = contexto();
  ctx.logo = dir.filePath(QStringLiteral("logo.png"));
  ASSERT_TRUE(logo.save(ctx.logo));

  const Impresso doc = imprimir(kDocumento, itensDoOrcamento(60), {}, ctx);
  SCOPED_TRACE(doc.texto.toStdString());
  ASSERT_EQ(doc.relatorio->paginas(), 2);

  // The header block where the definition puts it: 10 mm margins, places in mm.
  const auto* cliente = acharPalavra(doc.palavras, QStringLiteral("Cliente:"), 0);
  ASSERT_NE(cliente, nullptr);
  EXPECT_NEAR(cliente->r.left(), pontos(10), 1.0);
  EXPECT_NEAR(cliente->r.center().y(), pontos(10 + 25 + 3), 1.5);
  const auto* numero = acharPalavra(doc.palavras, QStringLiteral("4711"), 0);
  ASSERT_NE(numero, nullptr);
  EXPECT_NEAR(numero->r.right(), pontos(10 + 190), 1.0);
  EXPECT_TRUE(doc.texto.contains(QStringLiteral("Cliente: Cliente Bom d'Oeste Ltda")));
  EXPECT_TRUE(doc.texto.contains(QStringLiteral("15/03/2026")));
  EXPECT_TRUE(doc.texto.contains(QStringLiteral("Metalúrgica Exemplo Ltda")));
  EXPECT_EQ(doc.texto.count(QStringLiteral("ORÇAMENTO Nº 4711")), 1);  // the report header once

  // The column captions: under the header block on the first page, at the top of the second.
  const auto* cap1 = acharPalavra(doc.palavras, QStringLiteral("Descrição"), 0);
  const auto* cap2 = acharPalavra(doc.palavras, QStringLiteral("Descrição"), 1);
  ASSERT_NE(cap1, nullptr);
  ASSERT_NE(cap2, nullptr);
  EXPECT_NEAR(cap1->r.center().y(), pontos(10 + 45 + 4), 1.5);
  EXPECT_NEAR(cap2->r.center().y(), pontos(10 + 4), 1.5);

  // Every item once, in order, the second page going on where the first stopped.
  QStringList itens;
  int ultimoDaPrimeira = 0;
  for (const auto& p : doc.palavras) {
    // The item's number in the description column.
    static const QRegularExpression peca(QStringLiteral("^\\d\\d$"));
    if (peca.match(p.texto).hasMatch() && p.r.left() > pontos(10 + 20) && p.r.right() < pontos(10 + 120)) {
      itens << p.texto;
      if (p.pagina == 0) ultimoDaPrimeira = p.texto.toInt();
    }
  }
  ASSERT_EQ(itens.size(), 60);
  for (int i = 0; i < 60; ++i) EXPECT_EQ(itens[i].toInt(), i + 1);
  EXPECT_GT(ultimoDaPrimeira, 20);
  EXPECT_LT(ultimoDaPrimeira, 60);

  // pt-BR formats: quantities with four decimals, amounts with two.
  static const QRegularExpression linha7(QStringLiteral(R"(7\s+Peça 07 em aço inox\s+10,5000\s+1\.241,50)"));
  EXPECT_TRUE(doc.texto.contains(linha7));
  // The totals once, after the last item, on the last page; the page count on each page.
  const double soma = 60 * 1234.5 + 60 * 61 / 2.0;
  EXPECT_EQ(soma, 75900);
  static const QRegularExpression totais(QStringLiteral(R"(Itens:\s+60\s+Total\s+75\.900,00)"));
  EXPECT_TRUE(doc.texto.contains(totais));
  const auto* total = acharPalavra(doc.palavras, QStringLiteral("75.900,00"));
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->pagina, 1);
  static const QRegularExpression paginas(QStringLiteral(R"(Página 1 de 2[\s\S]*\f[\s\S]*Página 2 de 2)"));
  EXPECT_TRUE(doc.texto.contains(paginas));

  // The barcodes read back as printed; the logo stands in its place.
  const QImage pagina = doc.relatorio->imagemPagina(0, 300);
  EXPECT_EQ(teste::codigosDeBarras(pagina), QStringList({"CODE-128:ORC-4711", "EAN-13:7891234567895"}));
  const auto px = [&](double xmm, double ymm) {
    return pagina.pixelColor(static_cast<int>((10 + xmm) / 25.4 * 300), static_cast<int>((10 + ymm) / 25.4 * 300));
  };
  EXPECT_EQ(px(15, 10), QColor(200, 0, 0));  // the middle of the logo, kept in proportion (30 x 20 mm)
  EXPECT_EQ(px(1, 10), QColor(200, 0, 0));
}

TEST_F(MotorRelatorio, CodigoQueNaoSeCodificaDizOMotivoNoLugarDasBarras) {
  struct Caso {
    R::Simbologia s;
    const char* valor;
    bool ok;
  };
  const Caso casos[] = {{R::Simbologia::Ean13, "789123456789", true},   {R::Simbologia::Ean13, "7891234567895", true},
                        {R::Simbologia::Ean13, "7891234567890", false}, {R::Simbologia::Ean13, "78912345678A", false},
                        {R::Simbologia::Ean13, "1234567", false},       {R::Simbologia::Code128, "ABC-123 çã", true},
                        {R::Simbologia::Code128, "日本", false},       {R::Simbologia::Ean8, "9638507", true},
                        {R::Simbologia::Ean8, "96385074", true},       {R::Simbologia::Ean8, "96385075", false},
                        {R::Simbologia::Ean8, "789123456789", false},  {R::Simbologia::Gtin, "7891234567895", true},
                        {R::Simbologia::Gtin, "96385074", true},       {R::Simbologia::Gtin, "789123456789", false},
                        {R::Simbologia::Gtin, "7891234567890", false}, {R::Simbologia::Gtin, "SEM GTIN", false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.valor);
    const R::Simbolo s = R::codificar(c.s, QString::fromUtf8(c.valor), true);
    EXPECT_EQ(s.erro.isEmpty(), c.ok) << s.erro.toStdString();
    EXPECT_EQ(s.barras.empty(), !c.ok);
  }
  // The reason said is the one that holds: a code too long for the symbol is
  // not told it has characters the symbol lacks.
  EXPECT_EQ(R::codificar(R::Simbologia::Code128, QString(300, QLatin1Char('A')), true).erro,
            QStringLiteral("código longo demais para o Code 128"));
  EXPECT_EQ(R::codificar(R::Simbologia::Code128, QStringLiteral("日本"), true).erro,
            QStringLiteral("caracteres que o Code 128 não codifica"));
  // In a document: no bars at all for a wrong check digit, and the reason in their place.
  R::Tabela errada({"NUMERO", "CLIENTE", "EMISSAO", "EAN", "ITEM", "DESCRICAO", "QTDE", "VALOR"},
                   {{qint64{1}, QString(), QDate(2026, 3, 1), QStringLiteral("7891234567890"), 1, QString(), 1, 1}});
  const Impresso doc = imprimir(kDocumento, std::move(errada));
  EXPECT_TRUE(doc.texto.contains(QStringLiteral("Código inválido")));
  EXPECT_EQ(teste::codigosDeBarras(doc.relatorio->imagemPagina(0, 300)), QStringList({"CODE-128:ORC-1"}));
}

// ---------------------------------------------------------------------------
// A label sheet of 3 x 8 labels.

const char* const kEtiquetas = R"(<relatorio titulo="Etiquetas">
  <pagina tamanho="A4" margemEsquerda="7" margemSuperior="12" margens="5">
    <etiquetas colunas="3" linhas="8" passoHorizontal="66" passoVertical="34"/>
  </pagina>
  <consulta><campos>*</campos><origem>ITEM</origem></consulta>
  <detalhe altura="34">
    <campo x="2" y="2" largura="60" altura="5" negrito="sim" campo="CODIGO"/>
    <campo x="2" y="7" largura="60" altura="5" campo="DESCRICAO"/>
    <codigoBarras x="6" y="13" largura="50" altura="18" tipo="code128" campo="CODIGO"/>
  </detalhe>
</relatorio>)";

TEST_F(MotorRelatorio, FolhaDeEtiquetasUmRegistroPorEtiquetaEmDuasPaginas) {
  std::vector<QVariantList> linhas;
  for (int i = 1; i <= 30; ++i) {
    linhas.push_back({QStringLiteral("P-%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Peça %1").arg(i)});
  }
  const Impresso folha = imprimir(kEtiquetas, R::Tabela({"CODIGO", "DESCRICAO"}, linhas));
  ASSERT_EQ(folha.relatorio->paginas(), 2);
  // Left to right, then top to bottom, from the sheet's first label.
  struct Onde {
    const char* codigo;
    int pagina, coluna, linha;
  };
  for (const Onde& o : {Onde{"P-001", 0, 0, 0}, Onde{"P-002", 0, 1, 0}, Onde{"P-003", 0, 2, 0}, Onde{"P-004", 0, 0, 1},
                        Onde{"P-024", 0, 2, 7}, Onde{"P-025", 1, 0, 0}, Onde{"P-030", 1, 2, 1}}) {
    SCOPED_TRACE(o.codigo);
    const auto* p = acharPalavra(folha.palavras, QString::fromLatin1(o.codigo));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->pagina, o.pagina);
    EXPECT_NEAR(p->r.left(), pontos(7 + 66 * o.coluna + 2), 1.0);
    EXPECT_NEAR(p->r.center().y(), pontos(12 + 34 * o.linha + 2 + 2.5), 1.5);
  }
  QSet<QString> naSegunda;
  for (const auto& p : folha.palavras) {
    if (p.pagina == 1 && p.texto.startsWith(QLatin1String("P-"))) naSegunda.insert(p.texto);
  }
  EXPECT_EQ(naSegunda.size(), 6);
  // Each label's barcode reads as its own code.
  QStringList esperados;
  for (int i = 25; i <= 30; ++i) esperados << QStringLiteral("CODE-128:P-%1").arg(i, 3, 10, QLatin1Char('0'));
  EXPECT_EQ(teste::codigosDeBarras(folha.relatorio->imagemPagina(1, 200)), esperados);
  EXPECT_EQ(teste::codigosDeBarras(folha.relatorio->imagemPagina(0, 200)).size(), 24);
}

// A stock label's code: the item's GTIN as EAN-13 or EAN-8 when it holds,
// otherwise its code as Code 128.
TEST_F(MotorRelatorio, CodigoComAlternativaUsaOGtinValidoOuOCodigo) {
  QByteArray xml = kEtiquetas;
  xml.replace(R"(tipo="code128" campo="CODIGO")", R"(tipo="gtin" campo="GTIN" alternativa="{CODIGO}")");
  const Impresso folha = imprimir(
      xml, R::Tabela({"CODIGO", "DESCRICAO", "GTIN"}, {{QStringLiteral("A-1"), QString(), QStringLiteral("7891234567895")},
                                                      {QStringLiteral("B-2"), QString(), QStringLiteral("96385074")},
                                                      {QStringLiteral("C-3"), QString(), QStringLiteral("SEM GTIN")},
                                                      {QStringLiteral("D-4"), QString(), QStringLiteral("7891234567890")},
                                                      {QStringLiteral("E-5"), QString(), QVariant()}}));
  EXPECT_FALSE(folha.texto.contains(QStringLiteral("inválido")));
  EXPECT_EQ(teste::codigosDeBarras(folha.relatorio->imagemPagina(0, 300)),
            QStringList({"CODE-128:C-3", "CODE-128:D-4", "CODE-128:E-5", "EAN-13:7891234567895", "EAN-8:96385074"}));
}

TEST_F(MotorRelatorio, EtiquetasTantasQuantoPedeAColunaDeCopias) {
  QByteArray xml = kEtiquetas;
  xml.replace("passoVertical=\"34\"/>", "passoVertical=\"34\" copias=\"QTD\"/>");
  const Impresso folha = imprimir(
      xml, R::Tabela({"CODIGO", "DESCRICAO", "QTD"}, {{QStringLiteral("A-1"), QStringLiteral("a"), 2},
                                                     {QStringLiteral("B-2"), QStringLiteral("b"), 0},
                                                     {QStringLiteral("C-3"), QStringLiteral("c"), QVariant()},
                                                     {QStringLiteral("D-4"), QStringLiteral("d"), 1}}));
  EXPECT_EQ(folha.relatorio->paginas(), 1);
  EXPECT_EQ(folha.texto.count(QStringLiteral("A-1")), 4);  // on each of two labels: the code and its barcode's text
  EXPECT_FALSE(folha.texto.contains(QStringLiteral("B-2")));
  EXPECT_FALSE(folha.texto.contains(QStringLiteral("C-3")));
  // The third label's place goes to the next record.
  const auto* d = acharPalavra(folha.palavras, QStringLiteral("D-4"));
  ASSERT_NE(d, nullptr);
  EXPECT_NEAR(d->r.left(), pontos(7 + 66 * 2 + 2), 1.0);
}

// ---------------------------------------------------------------------------
// A report drawn once without a window lays out each page as it draws it and
// keeps none: it prints what the kept pages print, the same words in the same
// places on the same pages, the page total wherever it first appears, and a
// range of pages alone.

std::vector<teste::Palavra> desenharEmPdf(R::Relatorio& r, const QString& arquivo, int de, int ate) {
  {
    QPdfWriter pdf(arquivo);
    pdf.setResolution(720);
    r.desenhar(pdf, de, ate);
  }
  return teste::palavrasDoPdf(arquivo);
}

TEST_F(MotorRelatorio, PaginasDesenhadasAoMontarSaemComoAsGuardadas) {
  const QByteArray documento(kDocumento), totalDasPaginas("Página {#PAGINA} de {#PAGINAS}");
  const QByteArray semTotal = QByteArray(documento).replace(totalDasPaginas, "Página {#PAGINA}");
  // The total only in the report footer: the last page is the first to print it.
  const QByteArray totalNoFim = QByteArray(semTotal).replace(">Itens:<", ">Itens ({#PAGINAS} p.):<");
  // The total only inside a stack of texts in the page footer.
  const QByteArray totalNaPilha = QByteArray(documento).replace(
      "<texto x=\"0\" y=\"0\" largura=\"190\" altura=\"6\" alinhamento=\"direita\" tamanho=\"7\">Página {#PAGINA} de "
      "{#PAGINAS}</texto>",
      "<pilha x=\"0\" y=\"0\" largura=\"190\" altura=\"6\"><texto x=\"0\" y=\"0\" largura=\"190\" altura=\"6\" "
      "alinhamento=\"direita\" tamanho=\"7\">Página {#PAGINA} de {#PAGINAS}</texto></pilha>");
  ASSERT_NE(totalNaPilha, documento);
  std::vector<QVariantList> linhas;
  for (int i = 1; i <= 30; ++i) linhas.push_back({QStringLiteral("P-%1").arg(i), QStringLiteral("Peça %1").arg(i)});
  struct Caso {
    const char* nome;
    QByteArray xml;
    R::Tabela dados;
    int de = 0, ate = -1;
  };
  const Caso casos[] = {
      {"total em cada página", documento, itensDoOrcamento(60)},
      {"só a segunda página", documento, itensDoOrcamento(60), 1, 1},
      {"sem total", semTotal, itensDoOrcamento(60)},
      {"total só no rodapé do relatório", totalNoFim, itensDoOrcamento(100)},
      {"total numa pilha do rodapé da página", totalNaPilha, itensDoOrcamento(60)},
      {"da segunda página ao fim, total só no rodapé", totalNoFim, itensDoOrcamento(100), 1, -1},
      {"etiquetas", kEtiquetas, R::Tabela({"CODIGO", "DESCRICAO"}, linhas)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const auto relatorio = [&](R::Montagem m) {
      return R::Relatorio(R::lerDefinicaoTexto(c.xml, QStringLiteral("teste.relx"), dir.path()), c.dados, {},
                          contexto(), m);
    };
    R::Relatorio guardado = relatorio(R::Montagem::Inteira);
    R::Relatorio aoDesenhar = relatorio(R::Montagem::AoDesenhar);
    const auto esperadas = desenharEmPdf(guardado, dir.filePath(QStringLiteral("guardado.pdf")), c.de, c.ate);
    const auto palavras = desenharEmPdf(aoDesenhar, dir.filePath(QStringLiteral("ao_desenhar.pdf")), c.de, c.ate);
    EXPECT_EQ(aoDesenhar.paginas(), guardado.paginas());
    ASSERT_FALSE(esperadas.empty());
    EXPECT_EQ(esperadas.back().pagina, (c.ate < 0 ? guardado.paginas() - 1 : c.ate) - c.de);
    ASSERT_EQ(palavras.size(), esperadas.size());
    for (std::size_t k = 0; k < palavras.size(); ++k) {
      SCOPED_TRACE(esperadas[k].texto.toStdString());
      EXPECT_EQ(palavras[k].pagina, esperadas[k].pagina);
      EXPECT_EQ(palavras[k].texto, esperadas[k].texto);
      EXPECT_NEAR(palavras[k].r.left(), esperadas[k].r.left(), 0.05);
      EXPECT_NEAR(palavras[k].r.top(), esperadas[k].r.top(), 0.05);
    }
  }
}

// ---------------------------------------------------------------------------
// Two group levels with sums, counts and shares.

const char* const kGrupos = R"(<relatorio titulo="Vendas por região">
  <pagina margens="10"/>
  <consulta><campos>*</campos><origem>VENDAS</origem></consulta>
  <grupo nome="Regiao" campo="REGIAO">
    <cabecalho altura="6"><texto x="0" y="0" largura="100" altura="6" negrito="sim">Região {REGIAO}</texto></cabecalho>
    <rodape altura="6">
      <texto x="0" y="0" largura="60" altura="6">Total da região {REGIAO}</texto>
      <resumo x="60" y="0" largura="20" altura="6" funcao="contagem"/>
      <resumo x="80" y="0" largura="30" altura="6" campo="VALOR"/>
      <resumo x="110" y="0" largura="30" altura="6" funcao="percentual" campo="VALOR"/>
    </rodape>
  </grupo>
  <grupo nome="Cliente" campo="CLIENTE">
    <rodape altura="6">
      <texto x="5" y="0" largura="55" altura="6">Cliente {CLIENTE}</texto>
      <resumo x="60" y="0" largura="20" altura="6" funcao="contagem"/>
      <resumo x="80" y="0" largura="30" altura="6" campo="VALOR"/>
      <resumo x="110" y="0" largura="30" altura="6" funcao="percentual" campo="VALOR"/>
      <resumo x="140" y="0" largura="30" altura="6" funcao="percentual" campo="VALOR" sobre="relatorio"/>
      <resumo x="170" y="0" largura="20" altura="6" funcao="maximo" campo="VALOR" formato="0"/>
    </rodape>
  </grupo>
  <detalhe altura="6">
    <texto x="10" y="0" largura="50" altura="6">Venda {NUMERO}</texto>
    <campo x="80" y="0" largura="30" altura="6" alinhamento="direita" campo="VALOR" formato="###,##0.00"/>
    <resumo x="110" y="0" largura="30" altura="6" funcao="percentual" campo="VALOR"/>
    <resumo x="140" y="0" largura="30" altura="6" funcao="percentual" campo="VALOR" sobre="Regiao"/>
  </detalhe>
  <rodapeRelatorio altura="6">
    <texto x="0" y="0" largura="60" altura="6">Total geral</texto>
    <resumo x="60" y="0" largura="20" altura="6" funcao="contagem"/>
    <resumo x="80" y="0" largura="30" altura="6" campo="VALOR"/>
    <resumo x="110" y="0" largura="30" altura="6" funcao="media" campo="VALOR"/>
  </rodapeRelatorio>
</relatorio>)";

TEST_F(MotorRelatorio, DoisNiveisDeGrupoComSomasContagensEPercentuais) {
  const Impresso r = imprimir(kGrupos, R::Tabela({"REGIAO", "CLIENTE", "NUMERO", "VALOR"},
                                                 {{"Sul", "Ana", 1, 10.0},
                                                  {"Sul", "Ana", 2, 30.0},
                                                  {"Sul", "Bia", 3, 60.0},
                                                  {"Norte", "Ana", 4, 25.0},
                                                  {"Norte", "Caio", 5, 75.0},
                                                  {"Norte", "Caio", 6, 100.0}}));
  SCOPED_TRACE(r.texto.toStdString());
  // A row's share of its client, and of its region; the client's of its
  // region and of the whole; the region's of the whole.
  const char* linhas[] = {
      R"(Região Sul)",
      R"(Venda 1\s+10,00\s+25,00%\s+10,00%)",
      R"(Venda 2\s+30,00\s+75,00%\s+30,00%)",
      R"(Cliente Ana\s+2\s+40,00\s+40,00%\s+13,33%\s+30)",
      R"(Venda 3\s+60,00\s+100,00%\s+60,00%)",
      R"(Cliente Bia\s+1\s+60,00\s+60,00%\s+20,00%\s+60)",
      R"(Total da região Sul\s+3\s+100,00\s+33,33%)",
      R"(Região Norte)",
      // The same client in another region is another group.
      R"(Cliente Ana\s+1\s+25,00\s+12,50%\s+8,33%\s+25)",
      R"(Cliente Caio\s+2\s+175,00\s+87,50%\s+58,33%\s+100)",
      R"(Total da região Norte\s+3\s+200,00\s+66,67%)",
      R"(Total geral\s+6\s+300,00\s+50,00)",
  };
  esperarEmOrdem(r.texto, linhas);
}

TEST_F(MotorRelatorio, GrupoQueContinuaNaPaginaSeguinteRepeteOCabecalho) {
  // A group header asked to repeat, a group kept together, and the subtotal
  // carried from page to page.
  QByteArray xml = R"(<relatorio titulo="x"><pagina margens="10"/>
    <consulta><campos>*</campos><origem>T</origem></consulta>
    <grupo nome="Cliente" campo="CLIENTE">
      <cabecalho altura="8" repetir="sim"><texto x="0" y="0" largura="100" altura="8">Cliente {CLIENTE}{#CONTINUACAO}</texto></cabecalho>
    </grupo>
    <grupo nome="Pedido" campo="PEDIDO" manterJunto="sim">
      <cabecalho altura="6"><texto x="5" y="0" largura="100" altura="6">Pedido {PEDIDO}</texto></cabecalho>
    </grupo>
    <detalhe altura="10"><texto x="10" y="0" largura="50" altura="10">Linha {N}</texto></detalhe>
    <rodapePagina altura="6">
      <texto x="0" y="0" largura="60" altura="6">A transportar</texto>
      <resumo x="60" y="0" largura="30" altura="6" campo="N" escopo="acumulado" formato="0"/>
      <resumo x="100" y="0" largura="30" altura="6" funcao="contagem" escopo="pagina"/>
    </rodapePagina>
  </relatorio>)";
  std::vector<QVariantList> linhas;
  int n = 0;
  // Client A: 15 orders of one line; then order 99 with 12 lines, which does not fit after them.
  for (int p = 1; p <= 15; ++p) linhas.push_back({"A", p, ++n});
  for (int i = 0; i < 12; ++i) linhas.push_back({"A", 99, ++n});
  const Impresso r = imprimir(xml, R::Tabela({"CLIENTE", "PEDIDO", "N"}, linhas));
  SCOPED_TRACE(r.texto.toStdString());
  ASSERT_EQ(r.relatorio->paginas(), 2);
  const auto* continua = acharPalavra(r.palavras, QStringLiteral("(continuação)"), 1);
  ASSERT_NE(continua, nullptr);
  EXPECT_NEAR(continua->r.center().y(), pontos(10 + 4), 1.5);
  // Order 99 starts the second page whole, under the repeated client.
  const auto* pedido = acharPalavra(r.palavras, QStringLiteral("99"), 1);
  ASSERT_NE(pedido, nullptr);
  EXPECT_NEAR(pedido->r.center().y(), pontos(10 + 8 + 3), 1.5);
  EXPECT_EQ(acharPalavra(r.palavras, QStringLiteral("99"), 0), nullptr);
  // The foot of each page carries the lines up to it (1 to 15 make 120), and counts its own.
  static const QRegularExpression pe1(QStringLiteral(R"(A transportar\s+120\s+15\b)"));
  EXPECT_TRUE(r.texto.contains(pe1));
  static const QRegularExpression pe2(QStringLiteral(R"(A transportar\s+378\s+12\b)"));
  EXPECT_TRUE(r.texto.contains(pe2));
}

// ---------------------------------------------------------------------------
// Definitions refused with their reason.

TEST_F(MotorRelatorio, DefinicoesQueNaoSeLeemDizemPorque) {
  const QByteArray consulta = "<consulta><campos>A</campos><origem>T</origem></consulta>";
  struct Caso {
    QByteArray corpo;
    const char* motivo;
  };
  const Caso casos[] = {
      {"<detalhe altura='5'><circulo x='0'/></detalhe>", "elemento <circulo> desconhecido"},
      {"<detalhe altura='5'><texto x='0' y='0' largura='10'>a</texto></detalhe>", "<texto> sem largura ou altura"},
      {"<detalhe altura='5'><texto x='0' y='0' largura='10' altura='5'>{#PAGINAX}</texto></detalhe>",
       "valor \"{#PAGINAX}\" desconhecido"},
      {"<detalhe altura='5'><texto x='0' y='0' largura='10' altura='5'>{A</texto></detalhe>", "\"{\" sem \"}\""},
      {"<detalhe altura='cinco'/>", "não é uma medida em milímetros"},
      {"<detalhe altura='5'><retangulo x='0' y='0' largura='5' altura='5' preenchimento='azulado'/></detalhe>",
       "cor inválida"},
      {"<detalhe altura='5'><resumo x='0' y='0' largura='5' altura='5' campo='A' escopo='Cliente'/></detalhe>",
       "escopo \"Cliente\" desconhecido"},
      {"<detalhe altura='5'><resumo x='0' y='0' largura='5' altura='5' funcao='mediana' campo='A'/></detalhe>",
       "funcao=\"mediana\""},
      {"<detalhe altura='5'><codigoBarras x='0' y='0' largura='5' altura='5' tipo='qr' campo='A'/></detalhe>",
       "use ean13, ean8, gtin ou code128"},
      {"<detalhe altura='5'><subrelatorio nome='X.rpt' x='0' y='5' largura='100'/></detalhe>",
       "colocado, mas não definido"},
      {"<cabecalhoPagina altura='5'><subrelatorio nome='S.rpt' x='0' y='5' largura='100'/></cabecalhoPagina>"
       "<subrelatorio nome='S.rpt' campoPai='A' campoFilho='A'>" +
           consulta + "</subrelatorio>",
       "sub-relatório colocado no cabeçalho de página"},
      {"<subrelatorio nome='S.rpt' campoPai='A' campoFilho='B'>" + consulta + "</subrelatorio>",
       "a consulta não traz B; diga a coluna em chaveFilho"},
      {"<pagina><etiquetas colunas='3' linhas='8' passoHorizontal='60'/></pagina>",
       "<etiquetas> precisa de colunas, linhas e os passos"},
      {"<pagina><etiquetas colunas='1' linhas='1'/></pagina>", "folha de etiquetas sem <detalhe>"},
      {"<pagina margens='120'/>", "as margens não deixam espaço na página"},
      {"<pagina tamanho='A3'/>", "use A4, A5, Carta, Oficio"},
      {"<cabecalhoPagin/>", "<cabecalhoPagin> desconhecido"},
      {"<colunas><coluna campo='A' funcao='soma'/></colunas>", "<coluna funcao=\"soma\">: só percentual"},
      // A totals band is one line: its label needs room before the first total.
      {"<colunas><coluna campo='A'/><coluna campo='B' largura='9'/></colunas>"
       "<totais rotulo='Produtos cadastrados'><total campo='A' funcao='contagem'/></totais>",
       "o rótulo de totais \"Produtos cadastrados\" não cabe antes do primeiro total"},
      // A count under figures, amounts or dates would read as one of them.
      {"<colunas><coluna campo='A' largura='9'/><coluna campo='B' titulo='Valor Unitário' formato='###,##0.00'/>"
       "</colunas><totais rotulo='Preços listados'><total campo='B' funcao='contagem'/></totais>",
       "a contagem de \"Preços listados\" está sob \"Valor Unitário\", uma coluna de números"},
      {"<colunas><coluna campo='A' largura='9'/><coluna campo='B' titulo='Cadastro' formato='dd/mm/yyyy'/></colunas>"
       "<grupo campo='A' rotuloTotal='Centros do grupo'><total campo='B' funcao='contagem'/></grupo>",
       "a contagem de \"Centros do grupo\" está sob \"Cadastro\""},
      {"<colunas><coluna campo='A' largura='9'/><coluna campo='B'/></colunas>"
       "<totais><total campo='B' funcao='razao' divisor='A'/></totais>",
       "total de razão em \"B\" sem numerador"},
      {"<detalhe altura='5'><grafico tipo='pizza' grupo='A' valor='B' x='0' y='0' largura='5' altura='5'/></detalhe>",
       "<grafico tipo=\"pizza\">: use barras ou linha"},
      // A stack of texts: only texts, fields and barcodes, inside it, giving up what they can.
      {"<detalhe altura='9'><pilha x='0' y='0' largura='20' altura='9'><linha x='0' y='0' largura='5' altura='1'/>"
       "</pilha></detalhe>",
       "<pilha> empilha só <texto>, <campo> e <codigoBarras>, não <linha>"},
      {"<detalhe altura='9'><pilha x='0' y='0' largura='20' altura='9'>"
       "<campo x='0' y='6' largura='10' altura='5' campo='A'/></pilha></detalhe>",
       "<campo> fora da sua <pilha>"},
      {"<detalhe altura='9'><pilha x='0' y='0' largura='20' altura='9'>"
       "<campo x='0' y='0' largura='10' altura='5' campo='A' maxLinhas='2' minLinhas='1'/></pilha></detalhe>",
       "<campo minLinhas=\"1\">: pede quebra=\"sim\" e maxLinhas de pelo menos 1"},
      {"<detalhe altura='9'><pilha x='0' y='0' largura='20' altura='9'>"
       "<campo x='0' y='0' largura='10' altura='5' campo='A' tamanho='7' menor='8'/></pilha></detalhe>",
       "<campo menor=\"8\">: um tamanho abaixo do do texto"},
      {"<detalhe altura='9'><pilha x='0' y='0' largura='20' altura='9'/></detalhe>", "<pilha> vazia"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.corpo.toStdString());
    try {
      R::lerDefinicaoTexto("<relatorio titulo='x'>" + consulta + c.corpo + "</relatorio>", QStringLiteral("x.relx"));
      ADD_FAILURE() << "lida";
    } catch (const R::ErroRelatorio& e) {
      EXPECT_TRUE(e.texto().startsWith(QStringLiteral("Definição de relatório inválida (x.relx): "))) << e.texto().toStdString();
      EXPECT_TRUE(e.texto().contains(QString::fromUtf8(c.motivo))) << e.texto().toStdString();
    }
  }
  // A field the query does not give is refused before anything is laid out.
  R::Definicao d = R::lerDefinicaoTexto(
      "<relatorio titulo='x'>" + consulta +
          "<detalhe altura='5'><campo x='0' y='0' largura='10' altura='5' campo='B'/></detalhe></relatorio>",
      QStringLiteral("x.relx"));
  EXPECT_THROW(R::Relatorio(std::move(d), R::Tabela({"A"}, {{1}}), {}, contexto()), R::ErroRelatorio);
}

// ---------------------------------------------------------------------------
// A totals band's caption is drawn whole at its size; a count stands at the
// right of its text column, and the caption takes what the count leaves of it.

TEST_F(MotorRelatorio, ContagemSobColunaDeTextoERotuloDeTotaisNoSeuTamanho) {
  // Where the count's figure starts in its column.
  enum class Onde { ComOsTextos, DepoisDoRotulo, NoFim };
  struct Caso {
    const char* nome;
    QByteArray corpo;     // columns and totals
    const char* rotulo;   // the caption of the band checked
    const char* legenda;  // the column caption its count stands under
    Onde onde;
    bool sintetico = false;
  };
  const Caso casos[] = {
      {"rótulo antes da coluna da contagem",
       "<colunas><coluna campo='CODIGO' titulo='Código' largura='3'/><coluna campo='DESCRICAO' titulo='Descrição' "
       "largura='4'/><coluna campo='VALOR' titulo='Preço' largura='1.5' formato='###,##0.00'/></colunas>"
       "<totais rotulo='Itens'><total campo='DESCRICAO' funcao='contagem'/><total campo='VALOR'/></totais>",
       "Itens", "Descrição", Onde::ComOsTextos},
      // The caption is wider than the code column before the count: it takes
      // the part of the description's column the count leaves.
      {"rótulo que entra na coluna da contagem",
       "<colunas><coluna campo='CODIGO' titulo='Código' largura='1'/><coluna campo='DESCRICAO' titulo='Descrição' "
       "largura='6'/><coluna campo='VALOR' titulo='Preço' largura='1.5' formato='###,##0.00'/></colunas>"
       "<grupo campo='GRUPO' rotulo='Grupo {GRUPO}' rotuloTotal='Produtos do grupo de compras'>"
       "<total campo='DESCRICAO' funcao='contagem'/><total campo='VALOR'/></grupo>"
       "<totais rotulo='Produtos cadastrados no período'><total campo='DESCRICAO' funcao='contagem'/>"
       "<total campo='VALOR'/></totais>",
       "Produtos cadastrados no período", "Descrição", Onde::DepoisDoRotulo},
      {"contagem na primeira coluna",
       "<colunas><coluna campo='DESCRICAO' titulo='Descrição' largura='5'/><coluna campo='VALOR' titulo='Taxa %' "
       "largura='1.4' formato='##0.00'/><coluna campo='CODIGO' titulo='Parcelas' largura='1.2'/></colunas>"
       "<totais rotulo='Formas de pagamento cadastradas'><total campo='DESCRICAO' funcao='contagem'/></totais>",
       "Formas de pagamento cadastradas", "Descrição", Onde::DepoisDoRotulo},
      // A summary prints no detail: its count column shows only counts.
      {"coluna de contagens de um resumo",
       "<colunas><coluna campo='GRUPO' titulo='Grupo' largura='5'/><coluna campo='CODIGO' titulo='Produtos' "
       "largura='1.2' formato='0' alinhamento='direita'/><coluna campo='VALOR' titulo='Preço' largura='1.5' "
       "formato='###,##0.00'/></colunas>"
       "<grupo campo='GRUPO' rotuloTotal='{GRUPO}'><total campo='CODIGO' funcao='contagem'/><total campo='VALOR'/></grupo>"
       "<totais rotulo='Total geral'><total campo='CODIGO' funcao='contagem'/><total campo='VALOR'/></totais>",
       "Total geral", "Produtos", Onde::NoFim, true},
  };
  const R::Tabela produtos({"GRUPO", "CODIGO", "DESCRICAO", "VALOR"},
                           {{"Compras", "P-1", "Parafuso sextavado", 10.0},
                            {"Compras", "P-2", "Porca", 2.5},
                            {"Compras", "P-3", "Arruela lisa", 1.0}});
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const QByteArray raiz = c.sintetico ? "<relatorio titulo='Cadastro de produtos' sintetico='sim'>"
                                        : "<relatorio titulo='Cadastro de produtos'>";
    const Impresso r = imprimir(raiz + "<consulta><campos>*</campos><origem>T</origem></consulta>" + c.corpo +
                                    "</relatorio>",
                                produtos);
    SCOPED_TRACE(r.texto.toStdString());
    const R::PaginaRelatorio pagina = r.relatorio->pagina(0);
    const R::Primitiva* contagem =
        teste::figuraConferida(pagina, QString::fromUtf8(c.rotulo), QString::fromUtf8(c.legenda));
    if (!contagem) continue;
    const R::Primitiva& rotulo = *teste::textoExato(pagina, QString::fromUtf8(c.rotulo));
    const R::Primitiva& legenda = *teste::textoExato(pagina, QString::fromUtf8(c.legenda));
    EXPECT_EQ(contagem->texto, QStringLiteral("3"));
    EXPECT_LE(rotulo.r.right(), contagem->r.left());
    const double figura = contagem->estilo->metricas.horizontalAdvance(contagem->texto);
    const Qt::Alignment lado = contagem->estilo->alinhamento & Qt::AlignHorizontal_Mask;
    switch (c.onde) {
      case Onde::ComOsTextos:  // under the caption's first letter, as the column's texts
        EXPECT_EQ(lado, Qt::AlignLeft);
        EXPECT_NEAR(contagem->r.left(), legenda.r.left(), 0.01);
        break;
      case Onde::DepoisDoRotulo:  // a word's space after the caption
        EXPECT_EQ(lado, Qt::AlignLeft);
        EXPECT_GT(contagem->r.left(), legenda.r.left());
        EXPECT_LT(contagem->r.left() - rotulo.r.right(), figura * 4);
        break;
      case Onde::NoFim:
        EXPECT_EQ(lado, Qt::AlignRight);
        break;
    }
    EXPECT_TRUE(r.texto.contains(QRegularExpression(QString::fromUtf8(c.rotulo) + QStringLiteral(R"(\s+3\b)"))));
  }
}

// ---------------------------------------------------------------------------
// A list's share columns: the line's and each totals band's share in %.

const char* const kListaPercentual = R"(<relatorio titulo="Vendas por cliente">
  <consulta><campos>*</campos><origem>T</origem></consulta>
  <colunas>
    <coluna campo="NUMERO" titulo="Venda" largura="1"/>
    <coluna campo="VALOR" titulo="Valor" largura="2" formato="###,##0.00"/>
    <coluna campo="VALOR" titulo="% do total" largura="1" funcao="percentual"/>
    <coluna campo="VALOR" titulo="% região" largura="1" funcao="percentual" sobre="REGIAO"/>
  </colunas>
  <grupo campo="REGIAO" rotuloTotal="Total {REGIAO}"><total campo="VALOR"/></grupo>
  <grupo campo="CLIENTE" rotuloTotal="Cliente {CLIENTE}"><total campo="VALOR"/></grupo>
  <totais rotulo="Total geral"><total campo="VALOR"/></totais>
</relatorio>)";

TEST_F(MotorRelatorio, ColunaDePercentualDaListaDaAParticipacaoDaLinhaEDeCadaTotal) {
  const R::Tabela vendas({"REGIAO", "CLIENTE", "NUMERO", "VALOR"}, {{"Norte", "Ana", 1, 100.0},
                                                                    {"Norte", "Ana", 2, 300.0},
                                                                    {"Norte", "Bia", 3, 100.0},
                                                                    {"Sul", "Caio", 4, 1500.0}});
  const Impresso r = imprimir(kListaPercentual, vendas);
  SCOPED_TRACE(r.texto.toStdString());
  // Of the whole (2.000,00) and of the line's region (500,00 in the north).
  const char* linhas[] = {
      R"(1\s+100,00\s+5,00%\s+20,00%)",
      R"(2\s+300,00\s+15,00%\s+60,00%)",
      R"(Cliente Ana\s+400,00\s+20,00%\s+80,00%)",
      R"(Cliente Bia\s+100,00\s+5,00%\s+20,00%)",
      R"(Total Norte\s+500,00\s+25,00%\s+100,00%)",
      R"(Cliente Caio\s+1.500,00\s+75,00%\s+100,00%)",
      R"(Total geral\s+2.000,00\s+100,00%)",
  };
  esperarEmOrdem(r.texto, linhas);
  // With nothing sold, no share is made up.
  const Impresso zero = imprimir(kListaPercentual, R::Tabela({"REGIAO", "CLIENTE", "NUMERO", "VALOR"}, {{"Sul", "Ana", 1, 0.0}}));
  EXPECT_FALSE(zero.texto.contains(QRegularExpression(QStringLiteral(R"(\d%)")))) << zero.texto.toStdString();
}

// ---------------------------------------------------------------------------
// One sum over another: a weighted average per group and over the report.

const char* const kRazao = R"(<relatorio titulo="Prazo médio">
  <pagina margens="10"/>
  <consulta><campos>*</campos><origem>T</origem></consulta>
  <grupo nome="Cliente" campo="CLIENTE">
    <rodape altura="6">
      <texto x="0" y="0" largura="60" altura="6">Prazo {CLIENTE}</texto>
      <resumo x="60" y="0" largura="30" altura="6" funcao="razao" campo="DIAS_VALOR" divisor="VALOR" formato="###,##0.0"/>
      <resumo x="90" y="0" largura="30" altura="6" funcao="razao" campo="MARGEM" divisor="VALOR" fator="100"/>
    </rodape>
  </grupo>
  <detalhe altura="6"><texto x="0" y="0" largura="60" altura="6">título {NUMERO}</texto></detalhe>
  <rodapeRelatorio altura="6">
    <texto x="0" y="0" largura="60" altura="6">Prazo geral</texto>
    <resumo x="60" y="0" largura="30" altura="6" funcao="razao" campo="DIAS_VALOR" divisor="VALOR" formato="###,##0.0"/>
  </rodapeRelatorio>
</relatorio>)";

TEST_F(MotorRelatorio, RazaoDeDuasSomasPesaPeloDivisorENadaComDivisorZero) {
  // Ana: 10 days on 100 and 40 days on 300 weigh 32.5 days (not the plain
  // average 25); Bia's titles sum to zero: no figure, not a division fault.
  const Impresso r = imprimir(kRazao, R::Tabela({"CLIENTE", "NUMERO", "DIAS_VALOR", "VALOR", "MARGEM"},
                                                {{"Ana", 1, 10 * 100.0, 100.0, 30.0},
                                                 {"Ana", 2, 40 * 300.0, 300.0, 50.0},
                                                 {"Bia", 3, 0.0, 0.0, 5.0},
                                                 {"Caio", 4, 5 * 100.0, 100.0, 0.0}}));
  SCOPED_TRACE(r.texto.toStdString());
  EXPECT_TRUE(r.texto.contains(QRegularExpression(QStringLiteral(R"(Prazo Ana\s+32,5\s+20,00\n)"))));
  EXPECT_TRUE(r.texto.contains(QRegularExpression(QStringLiteral(R"(Prazo Bia\s*\n)"))));
  EXPECT_TRUE(r.texto.contains(QRegularExpression(QStringLiteral(R"(Prazo Caio\s+5,0\s+0,00\n)"))));
  EXPECT_TRUE(r.texto.contains(QRegularExpression(QStringLiteral(R"(Prazo geral\s+27,0)"))));
  EXPECT_THROW(R::lerDefinicaoTexto(R"(<relatorio><consulta><campos>*</campos><origem>T</origem></consulta>
      <detalhe altura="5"><resumo x="0" y="0" largura="9" altura="5" funcao="razao" campo="A"/></detalhe></relatorio>)",
                                    QStringLiteral("x.relx")),
               R::ErroRelatorio);
}

// A report whose heading holds the chart, above one text line per row.
QByteArray comGrafico(const char* grafico, const char* linha) {
  return QByteArray(R"(<relatorio titulo="Resultado">
  <pagina margens="10"/>
  <consulta><campos>*</campos><origem>T</origem></consulta>
  <cabecalhoRelatorio altura="60">)") +
         grafico + R"(</cabecalhoRelatorio>
  <detalhe altura="6"><texto x="0" y="0" largura="60" altura="6">)" +
         linha + "</texto></detalhe>\n</relatorio>";
}

// Past the bars a chart holds, the groups nearest zero are summed in a bar
// of their own name: a large loss keeps its bar as a large gain does, and a
// group of the rows called "Outros" keeps its own bar and name beside the sum.
TEST_F(MotorRelatorio, GraficoGuardaAsMaioresBarrasPeloTamanhoComOSinal) {
  const Impresso r = imprimir(comGrafico(R"(<grafico tipo="barras" grupo="CENTRO" rotulo="{CENTRO}" valor="VALOR"
                                              maxBarras="3" x="0" y="0" largura="180" altura="50"/>)",
                                         "linha {CENTRO}"),
                              R::Tabela({"CENTRO", "VALOR"}, {{"Outros", 10.0},
                                                              {"Prejuizo", -100.0},
                                                              {"Pequeno", 5.0},
                                                              {"Minimo", 1.0}}));
  SCOPED_TRACE(r.texto.toStdString());
  for (const char* t : {"-100,00", "10,00", "6,00"}) EXPECT_TRUE(acharPalavra(r.palavras, QString::fromUtf8(t))) << t;
  QStringList nomes;
  for (const R::Primitiva& p : r.relatorio->pagina(0)) {
    if (p.tipo == R::Primitiva::Tipo::Texto && !p.texto.startsWith(QLatin1String("linha "))) nomes << R::textoVisivel(p);
  }
  EXPECT_EQ(nomes.count(QStringLiteral("Outros")), 1) << nomes.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(nomes.count(QString::fromUtf8(R::kBarraDosDemais)), 1) << nomes.join(QLatin1Char('|')).toStdString();
  EXPECT_NE(QString::fromUtf8(R::kBarraDosDemais), QStringLiteral("Outros"));
  // The two small ones have no bar of their own: their names stand only in the rows.
  EXPECT_EQ(r.texto.count(QStringLiteral("Pequeno")), 1);
  EXPECT_EQ(r.texto.count(QStringLiteral("Prejuizo")), 2);
}

// Twenty cost centres whose long names differ only at the end, over 14
// months: five large losses, five gains and ten small results. By month, a
// zigzag for eight months, then a steady rise.
R::Tabela centrosEMeses() {
  std::vector<QVariantList> linhas;
  for (int c = 1; c <= 20; ++c) {
    double total = 0;
    if (c <= 5) total = -730380 - (c - 1) * 1520.0;
    else if (c <= 10) total = 454055 + c * 100.0;
    else total = (c % 2 ? 1 : -1) * 1000.0 * c;
    for (int m = 0; m < 14; ++m) {
      double v = total / 14;
      if (c == 1) v += 60000 * (m - 6.5) + (m < 8 ? (m % 2 ? -150000 : 150000) : 0);
      linhas.push_back({c, QStringLiteral("Centro de Custo Administrativo e Comercial %1").arg(c, 2, 10, QLatin1Char('0')),
                        202101 + (m / 12) * 100 + m % 12, QStringLiteral("%1/%2").arg(m % 12 + 1).arg(2021 + m / 12), v});
    }
  }
  return R::Tabela({"CENTRO", "NOME", "ANOMES", "MES", "VALOR"}, linhas);
}

const char* const kGraficosCentrosEMeses = R"(<relatorio titulo="Resultado">
  <pagina orientacao="paisagem" margens="10"/>
  <consulta><campos>*</campos><origem>T</origem></consulta>
  <cabecalhoRelatorio altura="120">
    <grafico titulo="Resultado por centro de custo" tipo="barras" grupo="CENTRO" rotulo="{NOME}" valor="VALOR" x="0" y="0" largura="277" altura="55"/>
    <grafico titulo="Resultado por mês" tipo="linha" grupo="ANOMES" rotulo="{MES}" valor="VALOR" x="0" y="60" largura="277" altura="55"/>
  </cabecalhoRelatorio>
  <detalhe altura="6"><texto x="0" y="0" largura="100" altura="6">{NOME}</texto></detalhe>
</relatorio>)";

// The chart whose title reads t, from the page's primitives: its rectangle
// starts at its title, across its width, this tall.
teste::PecasDoGrafico graficoDoTitulo(const R::PaginaRelatorio& pagina, const QString& t, double alturaMm) {
  for (const R::Primitiva& p : pagina) {
    if (p.tipo == R::Primitiva::Tipo::Texto && p.texto == t) {
      return teste::pecasDoGrafico(pagina, QRectF(p.r.left(), p.r.top(), p.r.width(), R::mm(alturaMm)));
    }
  }
  ADD_FAILURE() << "sem o título " << t.toStdString();
  return {};
}

// Long names keep what tells them apart; no value is written over a name,
// a bar or the line, and a loss's value stays clear of the names under it.
TEST_F(MotorRelatorio, GraficosLegiveisComNomesLongosEPerdas) {
  const Impresso r = imprimir(kGraficosCentrosEMeses, centrosEMeses());
  const R::PaginaRelatorio p = r.relatorio->pagina(0);
  const struct {
    const char* titulo;
    std::size_t marcas;  // bars, or points
  } casos[] = {{"Resultado por centro de custo", 12}, {"Resultado por mês", 14}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.titulo);
    const teste::PecasDoGrafico g = graficoDoTitulo(p, QString::fromUtf8(c.titulo), 55);
    EXPECT_EQ(g.retangulos.size(), c.marcas);
    EXPECT_TRUE(g.fora.isEmpty()) << g.fora.join(QLatin1Char('\n')).toStdString();
    const QStringList ruins = teste::sobreposicoes(g);
    EXPECT_TRUE(ruins.isEmpty()) << ruins.join(QLatin1Char('\n')).toStdString();
  }
  // The eleven largest read apart, each by its number (the five losses among
  // them); the nine nearest zero are summed in one bar.
  const teste::PecasDoGrafico barras = graficoDoTitulo(p, QStringLiteral("Resultado por centro de custo"), 55);
  QStringList vistos;
  for (const R::Primitiva* t : barras.textos) vistos << R::textoVisivel(*t);
  for (int c : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20}) {
    const QString fim = QStringLiteral(" %1").arg(c, 2, 10, QLatin1Char('0'));
    const auto n = std::count_if(vistos.cbegin(), vistos.cend(), [&](const QString& v) {
      return v.startsWith(QStringLiteral("Centro de")) && v.contains(QChar(0x2026)) && v.endsWith(fim);
    });
    EXPECT_EQ(n, 1) << fim.toStdString() << "\n" << vistos.join(QLatin1Char('\n')).toStdString();
  }
  for (const char* v : {"-730.380,00", "-736.460,00", R::kBarraDosDemais}) EXPECT_TRUE(vistos.contains(QString::fromUtf8(v))) << v;
  // ORDANIX_PNG_TESTE=<folder> keeps the page there, to be looked at.
  const QString guardar = qEnvironmentVariable("ORDANIX_PNG_TESTE");
  if (!guardar.isEmpty()) r.relatorio->imagemPagina(0, 110).save(QDir(guardar).filePath(QStringLiteral("centros_e_meses.png")));
}

// A list's chart "por" a group: under each of that group's headings, over
// its rows (company A's months 100,00 and 200,00; company B's 1.000,00 in
// the same month as A's first), not again on the page company A goes on
// to, the total of both companies in a month nowhere; a group that is not
// there is refused.
TEST_F(MotorRelatorio, GraficoPorGrupoSobCadaCabecalhoComAsLinhasDele) {
  const char* const xml = R"(<relatorio titulo="Vendas" sintetico="sim">
    <consulta><campos>*</campos><origem>T</origem></consulta>
    <grafico titulo="Vendas por mês" tipo="linha" grupo="MES" por="EMPRESA" rotulo="{MES}" valor="VALOR" altura="40"/>
    <colunas><coluna campo="MES" titulo="Mês" largura="2"/><coluna campo="VALOR" titulo="Valor" largura="1"/></colunas>
    <grupo campo="EMPRESA" rotulo="Empresa: {EMPRESA}"><total campo="VALOR"/></grupo>
    <grupo campo="MES" rotulo="Mês {MES}" rotuloTotal="Mês {MES}"><total campo="VALOR"/></grupo>
  </relatorio>)";
  std::vector<QVariantList> linhas;
  for (int i = 0; i < 60; ++i) linhas.push_back({"A", i < 40 ? "01/2026" : "02/2026", i < 40 ? 2.5 : 10.0});
  // Seventy months more of company A's (of nothing) take it past its first page.
  for (int i = 0; i < 70; ++i) linhas.push_back({"A", QStringLiteral("%1/2027").arg(i + 1, 3, 10, QLatin1Char('0')), 0.0});
  linhas.push_back({"B", "01/2026", 1000.0});
  const Impresso r = imprimir(xml, R::Tabela({"EMPRESA", "MES", "VALOR"}, linhas));
  ASSERT_GE(r.relatorio->paginas(), 2);
  std::vector<int> titulos;  // the page of each chart's title
  for (int i = 0; i < r.relatorio->paginas(); ++i) {
    for (const R::Primitiva& t : r.relatorio->pagina(i)) {
      if (t.tipo == R::Primitiva::Tipo::Texto && t.texto == QStringLiteral("Vendas por mês")) titulos.push_back(i);
    }
  }
  ASSERT_EQ(titulos.size(), 2u);
  EXPECT_EQ(titulos[0], 0);
  EXPECT_EQ(titulos[1], r.relatorio->paginas() - 1);
  const R::PaginaRelatorio ultima = r.relatorio->pagina(r.relatorio->paginas() - 1);
  const R::Primitiva* empresaB = teste::textoExato(ultima, QStringLiteral("Empresa: B"));
  const R::Primitiva* tituloB = teste::textoExato(ultima, QStringLiteral("Vendas por mês"));
  ASSERT_NE(empresaB, nullptr);
  ASSERT_NE(tituloB, nullptr);
  EXPECT_GE(tituloB->r.top(), empresaB->r.bottom());
  EXPECT_FALSE(r.texto.contains(QStringLiteral("1.100,00")));
  EXPECT_TRUE(r.texto.contains(QStringLiteral("1.000,00")));

  QByteArray sem(xml);
  sem.replace("por=\"EMPRESA\"", "por=\"FILIAL\"");
  EXPECT_THROW(R::lerDefinicaoTexto(sem, QStringLiteral("x.relx")), R::ErroRelatorio);
}

// A line over one period is a bar with its value over it, not a dot.
TEST_F(MotorRelatorio, GraficoDeLinhaDeUmPeriodoMostraABarraEOValor) {
  const Impresso r = imprimir(comGrafico(R"(<grafico titulo="Resultado por mês" tipo="linha" grupo="ANOMES" rotulo="{MES}"
                                              valor="VALOR" x="0" y="0" largura="190" altura="50"/>)",
                                         "{MES}"),
                              R::Tabela({"ANOMES", "MES", "VALOR"}, {{202103, "3/2021", 1000.0}, {202103, "3/2021", 234.56}}));
  const R::PaginaRelatorio p = r.relatorio->pagina(0);
  const teste::PecasDoGrafico g = graficoDoTitulo(p, QStringLiteral("Resultado por mês"), 50);
  ASSERT_EQ(g.retangulos.size(), 1u);
  EXPECT_GT(g.retangulos[0]->r.height(), R::mm(20));
  EXPECT_GT(g.retangulos[0]->r.width(), R::mm(10));
  double yValor = -1;
  for (const R::Primitiva* t : g.textos) {
    if (t->texto == QLatin1String("1.234,56")) yValor = t->r.bottom();
  }
  EXPECT_GT(yValor, 0);
  EXPECT_LE(yValor, g.retangulos[0]->r.top());
  EXPECT_TRUE(teste::sobreposicoes(g).isEmpty());
}

TEST_F(MotorRelatorio, TituloDeContasEParticipantePelaMarcaDePagar) {
  const QByteArray xml = R"(<relatorio><consulta><campos>*</campos><origem>T</origem></consulta>
    <cabecalhoRelatorio altura="6"><texto x="0" y="0" largura="150" altura="6">{#CONTAS} por {#PARTICIPANTE}</texto></cabecalhoRelatorio>
    <detalhe altura="5"><texto x="0" y="0" largura="50" altura="5">x</texto></detalhe></relatorio>)";
  R::Contexto ctx = contexto();
  EXPECT_TRUE(imprimir(xml, R::Tabela({"A"}, {{1}}), {}, ctx).texto.contains(QStringLiteral("Contas a Receber por Cliente")));
  ctx.pagar = true;
  EXPECT_TRUE(imprimir(xml, R::Tabela({"A"}, {{1}}), {}, ctx).texto.contains(QStringLiteral("Contas a Pagar por Fornecedor")));
}

// A subreport in the report's footer sums up the whole selection: it gets the
// rows of every parent, not only those of the last row's key.
const char* const kRodapeComResumo = R"(<relatorio titulo="Títulos">
  <pagina margens="10"/>
  <consulta><campos>*</campos><origem>T</origem></consulta>
  <subrelatorio nome="Resumo.rpt" campoPai="ID" campoFilho="ID_TITULO" chaveFilho="M.ID_TITULO">
    <consulta><campos>*</campos><origem>M</origem></consulta>
    <detalhe altura="5"><texto x="0" y="0" largura="80" altura="5">baixa {ID_TITULO}</texto></detalhe>
    <rodapeRelatorio altura="6">
      <texto x="0" y="0" largura="60" altura="6">Baixado na seleção</texto>
      <resumo x="60" y="0" largura="30" altura="6" campo="VALOR"/>
    </rodapeRelatorio>
  </subrelatorio>
  <detalhe altura="6"><texto x="0" y="0" largura="60" altura="6">título {ID}</texto></detalhe>
  <rodapeRelatorio altura="6"><subrelatorio nome="Resumo.rpt" x="0" y="0" largura="190"/></rodapeRelatorio>
</relatorio>)";

TEST_F(MotorRelatorio, SubrelatorioNoRodapeDoRelatorioRecebeTodasAsLinhas) {
  const Impresso r = imprimir(kRodapeComResumo, R::Tabela({"ID"}, {{7}, {8}, {9}}),
                              {R::Tabela({"ID_TITULO", "VALOR"}, {{7, 10.0}, {8, 20.0}, {7, 5.0}, {9, 100.0}})});
  SCOPED_TRACE(r.texto.toStdString());
  EXPECT_TRUE(r.texto.contains(QRegularExpression(
      QStringLiteral(R"(título 9\s+baixa 7\s+baixa 8\s+baixa 7\s+baixa 9\s+Baixado na seleção\s+135,00)"))));
}

// ---------------------------------------------------------------------------
// Subreports read their parents' rows and nothing else (both engines).

class SubrelatorioDoPai : public teste::ComBanco {
 protected:
  void TearDown() override {
    R::definirObservadorConsultas({});
    teste::ComBanco::TearDown();
  }
  qint64 participante(const QString& nome) {
    return db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", nome}, {"EXCLUIDO", 0}});
  }
  void contato(qint64 entidade, const QString& nome) {
    db().inserir("ENTIDADE_CONTATO", "ID_ENTIDADE_CONTATO", {{"ID_ENTIDADE", entidade}, {"Nome", nome}, {"EXCLUIDO", 0}});
  }
  struct Consulta {
    QString sql;
    QVariantList parametros;
  };
  std::vector<Consulta> consultas;
  void observar() {
    R::definirObservadorConsultas([this](const QString& sql, const QVariantList& p) { consultas.push_back({sql, p}); });
  }
};

const char* const kComContatos = R"(<relatorio titulo="Participantes">
  <pagina margens="10"/>
  <consulta>
    <campos>ENTIDADE.ID_ENTIDADE AS ID, ENTIDADE.RazaoSocial AS Nome</campos>
    <origem>ENTIDADE</origem>
    <ordem>ENTIDADE.ID_ENTIDADE</ordem>
  </consulta>
  <subrelatorio nome="Contatos.rpt" campoPai="ID" campoFilho="ID_Entidade">
    <consulta>
      <campos>ENTIDADE_CONTATO.ID_ENTIDADE AS ID_Entidade, ENTIDADE_CONTATO.Nome AS Contato</campos>
      <origem>ENTIDADE_CONTATO</origem>
      <filtro>ENTIDADE_CONTATO.EXCLUIDO = 0</filtro>
      <ordem>ENTIDADE_CONTATO.Nome</ordem>
    </consulta>
    <detalhe altura="5"><texto x="0" y="0" largura="80" altura="5">contato {Contato}</texto></detalhe>
  </subrelatorio>
  <detalhe altura="6">
    <campo x="0" y="0" largura="100" altura="6" negrito="sim" campo="Nome"/>
    <subrelatorio nome="Contatos.rpt" x="10" y="6" largura="150"/>
  </detalhe>
</relatorio>)";

TEST_P(SubrelatorioDoPai, SoAsChavesDosPaisVaoParaAConsultaDoSubrelatorio) {
  const qint64 ana = participante(QStringLiteral("Ana Ltda"));
  const qint64 bia = participante(QStringLiteral("Bia S.A."));
  const qint64 caio = participante(QStringLiteral("Caio ME"));
  contato(ana, QStringLiteral("Zé da Ana"));
  contato(bia, QStringLiteral("Rui da Bia"));
  contato(bia, QStringLiteral("Lia da Bia"));
  contato(caio, QStringLiteral("Teo do Caio"));

  // The selection gives Bia alone: her key is the one value bound in the subreport's query.
  observar();
  const R::FiltroSql filtro = R::lerFormula(QStringLiteral("{ENTIDADE.ID_ENTIDADE}=%1").arg(bia));
  auto r = R::Relatorio::preparar(R::lerDefinicaoTexto(kComContatos, QStringLiteral("p.relx")), filtro, contexto());
  ASSERT_EQ(consultas.size(), 2u);
  EXPECT_TRUE(consultas[1].sql.contains(QStringLiteral("(ENTIDADE_CONTATO.ID_ENTIDADE IN (?))"))) << consultas[1].sql.toStdString();
  EXPECT_EQ(consultas[1].parametros, QVariantList({bia}));
  EXPECT_EQ(r->dadosSubrelatorio(0).linhas(), 2);
  QTemporaryDir dir;
  r->salvarPdf(dir.filePath(QStringLiteral("p.pdf")));
  const QString texto = teste::textoDoPdf(dir.filePath(QStringLiteral("p.pdf")));
  static const QRegularExpression bloco(QStringLiteral(R"(Bia S\.A\.\s+contato Lia da Bia\s+contato Rui da Bia)"));
  EXPECT_TRUE(texto.contains(bloco)) << texto.toStdString();
  EXPECT_FALSE(texto.contains(QStringLiteral("Zé")));

  // Every parent of the selection, each once; a parent without rows prints no block.
  consultas.clear();
  participante(QStringLiteral("Dora sem contato"));
  r = R::Relatorio::preparar(R::lerDefinicaoTexto(kComContatos, QStringLiteral("p.relx")), {}, contexto());
  ASSERT_EQ(consultas.size(), 2u);
  EXPECT_EQ(consultas[1].parametros.size(), 4);
  r->salvarPdf(dir.filePath(QStringLiteral("p.pdf")));
  static const QRegularExpression todos(QStringLiteral(
      R"(Ana Ltda\s+contato Zé da Ana\s+Bia S\.A\.\s+contato Lia da Bia\s+contato Rui da Bia\s+Caio ME\s+contato Teo do Caio\s+Dora sem contato\s*$)"));
  EXPECT_TRUE(teste::textoDoPdf(dir.filePath(QStringLiteral("p.pdf"))).contains(todos));
}

TEST_P(SubrelatorioDoPai, MuitosPaisVaoEmLotesDeChaves) {
  std::vector<ord::Params> contatos;
  {
    ord::Transacao t(db());
    for (int i = 0; i < R::kChavesPorConsulta + 7; ++i) {
      const qint64 id = participante(QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0')));
      contatos.push_back({id, QStringLiteral("C%1").arg(i), 0});
    }
    db().executarLote("INSERT INTO ENTIDADE_CONTATO (ID_ENTIDADE, Nome, EXCLUIDO) VALUES (?, ?, ?)", contatos);
    t.confirmar();
  }
  observar();
  auto r = R::Relatorio::preparar(R::lerDefinicaoTexto(kComContatos, QStringLiteral("p.relx")), {}, contexto());
  ASSERT_EQ(consultas.size(), 3u);
  EXPECT_EQ(consultas[1].parametros.size(), R::kChavesPorConsulta);
  EXPECT_EQ(consultas[2].parametros.size(), 7);
  EXPECT_EQ(r->dadosSubrelatorio(0).linhas(), R::kChavesPorConsulta + 7);
  // Each contact under its own participant, the last batch's too.
  QTemporaryDir dir;
  r->salvarPdf(dir.filePath(QStringLiteral("p.pdf")));
  const QString texto = teste::textoDoPdf(dir.filePath(QStringLiteral("p.pdf")));
  static const QRegularExpression ultimo(QStringLiteral(R"(P0506\s+contato C506\s*$)"));
  EXPECT_TRUE(texto.contains(ultimo));
  static const QRegularExpression primeiro(QStringLiteral(R"(P0000\s+contato C0\s+P0001\s+contato C1\b)"));
  EXPECT_TRUE(texto.contains(primeiro));
}

// The year and the month of a stored date, and the days between two, by the
// same names on both engines; an empty date gives none.
TEST_P(SubrelatorioDoPai, AnoEMesDeUmaDataPelasMesmasFuncoes) {
  const qint64 a = db().inserir("ENTIDADE", "ID_ENTIDADE",
                                {{"RazaoSocial", QStringLiteral("A")}, {"EXCLUIDO", 0}, {"DATA_CADASTRO", QDate(2025, 12, 31)},
                                 {"DATA_ULT_ALT", QDate(2026, 3, 1)}});
  const qint64 b = db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", QStringLiteral("B")}, {"EXCLUIDO", 0}});
  const auto ler = [&](qint64 id) {
    return db().primeira(
        "SELECT ORD_ANO(DATA_CADASTRO) AS ANO, ORD_MES(DATA_CADASTRO) AS MES, "
        "ORD_ANO(DATA_CADASTRO) * 100 + ORD_MES(DATA_CADASTRO) AS ANOMES, "
        "ORD_DIAS(DATA_CADASTRO, DATA_ULT_ALT) AS DIAS FROM ENTIDADE WHERE ID_ENTIDADE = ?",
        {id});
  };
  const auto la = ler(a);
  ASSERT_TRUE(la);
  EXPECT_EQ(la->inteiro(QStringLiteral("ANO")), 2025);
  EXPECT_EQ(la->inteiro(QStringLiteral("MES")), 12);
  EXPECT_EQ(la->inteiro(QStringLiteral("ANOMES")), 202512);
  EXPECT_EQ(la->inteiro(QStringLiteral("DIAS")), 60);  // across the year's turn and February
  const auto lb = ler(b);
  ASSERT_TRUE(lb);
  EXPECT_TRUE(lb->nulo(QStringLiteral("ANO")));
  EXPECT_TRUE(lb->nulo(QStringLiteral("MES")));
  EXPECT_TRUE(lb->nulo(QStringLiteral("DIAS")));
}

ORDANIX_NOS_DOIS_MOTORES(SubrelatorioDoPai);

// The rows come back as the database gave them, value and type, where a text
// repeats down its column, changes, is missing, or sits beside a number that
// reads the same.
class LeituraDoRelatorio : public teste::ComBanco {};

TEST_P(LeituraDoRelatorio, TextosRepetidosNaColunaVoltamComoOBancoOsDeu) {
  const QString sql = QStringLiteral(
      "SELECT K, T, N FROM (SELECT 1 AS K, 'Peça A' AS T, 7 AS N UNION ALL SELECT 2, 'Peça A', 7 "
      "UNION ALL SELECT 3, NULL, 7 UNION ALL SELECT 4, 'Peça A', 8 UNION ALL SELECT 5, 'Peça B', 8 "
      "UNION ALL SELECT 6, '8', 8 UNION ALL SELECT 7, 'Peça B', 8) X ORDER BY K");
  const R::Tabela t = R::lerTabela(sql, {});
  const QVariant nulo;
  const std::vector<std::pair<QVariant, qint64>> esperado = {{QStringLiteral("Peça A"), 7}, {QStringLiteral("Peça A"), 7},
                                                             {nulo, 7},                     {QStringLiteral("Peça A"), 8},
                                                             {QStringLiteral("Peça B"), 8}, {QStringLiteral("8"), 8},
                                                             {QStringLiteral("Peça B"), 8}};
  ASSERT_EQ(t.linhas(), static_cast<qint64>(esperado.size()));
  for (std::size_t i = 0; i < esperado.size(); ++i) {
    SCOPED_TRACE(i);
    const qint64 r = static_cast<qint64>(i);
    EXPECT_EQ(t.valor(r, 1).isNull(), esperado[i].first.isNull());
    if (!esperado[i].first.isNull()) {
      EXPECT_EQ(t.valor(r, 1).typeId(), QMetaType::QString);
      EXPECT_EQ(t.valor(r, 1).toString(), esperado[i].first.toString());
    }
    EXPECT_NE(t.valor(r, 2).typeId(), QMetaType::QString);
    EXPECT_EQ(t.valor(r, 2).toLongLong(), esperado[i].second);
  }
}

// Kept by column, each cell still comes back as the driver gave it: its
// type, its null, its value (a BIGINT of PostgreSQL comes unsigned); in a
// column of mixed kinds, with texts that look like dates or decimals (only
// those that come back letter for letter are kept as a day or as digits),
// empty and missing.
TEST_P(LeituraDoRelatorio, CadaCelulaVoltaComoODriverADeu) {
  const bool pg = ord::CONEXAO_BANCO().motor() == ord::Motor::PostgreSQL;
  const auto dia = [pg](const char* d) { return QString(pg ? "DATE '%1'" : "'%1'").arg(QLatin1String(d)); };
  const QString sql =
      QStringLiteral("SELECT K, T, V, D, N, CAST(K AS BIGINT) AS B FROM (SELECT 1 AS K, '2024-03-01' AS T, 1.5 AS V, %1 AS D, '-0.50' AS N "
                     "UNION ALL SELECT 2, '2024-02-30', NULL, NULL, '007' UNION ALL SELECT 3, '', 2.25, %2, '12.' "
                     "UNION ALL SELECT 4, NULL, -0.5, NULL, '1234.5678' UNION ALL SELECT 5, '2024-3-1', 3, %1, '-' "
                     "UNION ALL SELECT 6, '2024-03-01', 1e300, %2, '123456789012345678901') X ORDER BY K")
          .arg(dia("2024-03-01"), dia("2024-12-31"));
  const R::Tabela t = R::lerTabela(sql, {});
  QSqlQuery q(ord::CONEXAO_BANCO().qt());
  ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
  qint64 r = 0;
  for (; q.next(); ++r) {
    for (int c = 0; c < 6; ++c) {
      SCOPED_TRACE(QStringLiteral("linha %1 coluna %2").arg(r).arg(c).toStdString());
      const QVariant esperado = q.value(c), lido = t.valor(r, c);
      EXPECT_EQ(lido.typeId(), esperado.typeId());
      EXPECT_EQ(lido.isNull(), esperado.isNull());
      EXPECT_EQ(lido, esperado);
      EXPECT_EQ(lido.toString(), esperado.toString());
    }
  }
  EXPECT_EQ(t.linhas(), r);
  EXPECT_EQ(r, 6);
}

// Rows of more than two blocks of the temporary file they are kept in come
// back as the driver gave them, read in order, backwards and by jumps across
// blocks (a text repeated over a block's edge, nulls among the values), from
// the table and from a copy of it; rows compared across blocks are equal
// when their values are.
TEST_P(LeituraDoRelatorio, LinhasDeVariosBlocosDoArquivoVoltamComoODriverAsDeu) {
  const bool pg = ord::CONEXAO_BANCO().motor() == ord::Motor::PostgreSQL;
  const qint64 n = 2 * R::Tabela::kLinhasPorBloco + 100;
  const QString sql =
      QStringLiteral("WITH RECURSIVE S(K) AS (SELECT 1 UNION ALL SELECT K + 1 FROM S WHERE K < %1) "
                     "SELECT K, CASE WHEN K % 7 = 0 THEN NULL ELSE 'Peça ' || CAST(K / 1000 AS VARCHAR(10)) END AS T, "
                     "CASE WHEN K % 5 = 0 THEN NULL ELSE K * 1.5 END AS V, %2 AS D FROM S ORDER BY K")
          .arg(n)
          .arg(pg ? QStringLiteral("DATE '2024-01-01' + CAST(K AS INTEGER)") : QStringLiteral("date('2024-01-01', '+' || K || ' days')"));
  const R::Tabela lida = R::lerTabela(sql, {});
  ASSERT_EQ(lida.linhas(), n);
  EXPECT_GT(lida.bytesGuardados(), 0);
  std::vector<std::array<QVariant, 4>> esperado;
  QSqlQuery q(ord::CONEXAO_BANCO().qt());
  ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
  while (q.next()) esperado.push_back({q.value(0), q.value(1), q.value(2), q.value(3)});
  ASSERT_EQ(static_cast<qint64>(esperado.size()), n);
  const R::Tabela copia = lida;
  std::vector<qint64> ordem;
  for (qint64 r = 0; r < n; ++r) ordem.push_back(r);                 // in order
  for (qint64 r = n; r-- > 0;) ordem.push_back(r);                   // backwards
  for (qint64 r = 0; r < n; r += 997) ordem.push_back((r * 7919) % n);  // by jumps
  for (const R::Tabela* t : {&lida, &copia}) {
    for (qint64 r : ordem) {
      for (int c = 0; c < 4; ++c) {
        const QVariant& e = esperado[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        const QVariant v = t->valor(r, c);
        if (v.typeId() != e.typeId() || v.isNull() != e.isNull() || v != e) {
          FAIL() << "linha " << r << " coluna " << c << ": " << v.toString().toStdString() << " em vez de "
                 << e.toString().toStdString();
        }
      }
    }
  }
  // Equal texts on two sides of a block's edge, and different ones.
  const qint64 borda = R::Tabela::kLinhasPorBloco;
  for (const auto& [a, b] : std::vector<std::pair<qint64, qint64>>{{borda - 2, borda + 1}, {10, borda + 10}, {1, 2}, {1, n - 1}}) {
    EXPECT_EQ(lida.iguais(a, b, 1), esperado[static_cast<std::size_t>(a)][1] == esperado[static_cast<std::size_t>(b)][1])
        << a << " " << b;
  }
}

// A report's read runs on settings of its own (SQLite: a small page cache,
// the file unmapped, its sorts in temporary files) only between transactions,
// and leaves the connection as it found it; inside a transaction it changes
// nothing and sees the transaction's own rows. A connection holding a
// temporary table keeps its temporary storage (changing it would drop the
// table); one whose temporary tables are all gone does not. On PostgreSQL the
// read runs without the session's statement time-out, which comes back.
TEST_P(LeituraDoRelatorio, AjustesDaLeituraLongaVoltamAoFim) {
  ord::Banco& b = ord::CONEXAO_BANCO();
  const bool sqlite = b.motor() == ord::Motor::SQLite;
  const auto ajustes = [&] {
    return sqlite ? QStringList{b.escalar("PRAGMA cache_size").toString(), b.escalar("PRAGMA mmap_size").toString(),
                                b.escalar("PRAGMA temp_store").toString()}
                  : QStringList{b.escalar("SHOW statement_timeout").toString()};
  };
  const QString sql =
      QStringLiteral("SELECT %1 AS C, %2 AS T, COUNT(*) AS N FROM ENTIDADE WHERE RazaoSocial = ?")
          .arg(sqlite ? QStringLiteral("(SELECT cache_size FROM pragma_cache_size())")
                      : QStringLiteral("current_setting('statement_timeout')"),
               sqlite ? QStringLiteral("(SELECT temp_store FROM pragma_temp_store())") : QStringLiteral("0"));
  enum class Onde { ForaDeTransacao, EmTransacao, ComTabelaTemporaria, TabelaTemporariaApagada };
  for (const Onde onde :
       {Onde::ForaDeTransacao, Onde::EmTransacao, Onde::ComTabelaTemporaria, Onde::TabelaTemporariaApagada}) {
    const bool emTransacao = onde == Onde::EmTransacao, temporaria = onde == Onde::ComTabelaTemporaria;
    SCOPED_TRACE(static_cast<int>(onde));
    std::optional<ord::Transacao> t;
    if (emTransacao) {
      t.emplace(b);
      b.inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", QStringLiteral("Leitura longa")}, {"EXCLUIDO", 0}});
    }
    if ((temporaria || onde == Onde::TabelaTemporariaApagada) && sqlite) {
      b.executar("CREATE TEMP TABLE ORD_TESTE_LEITURA (A INTEGER)");
    }
    if (onde == Onde::TabelaTemporariaApagada && sqlite) b.executar("DROP TABLE ORD_TESTE_LEITURA");
    const auto antes = ajustes();
    const R::Tabela lidas = R::lerTabela(sql, {QStringLiteral("Leitura longa")});
    EXPECT_EQ(ajustes(), antes);
    ASSERT_EQ(lidas.linhas(), 1);
    EXPECT_EQ(lidas.valor(0, 2).toLongLong(), emTransacao ? 1 : 0);
    if (!sqlite) {
      // The session's time-out, lifted for the read.
      EXPECT_NE(antes.front(), QStringLiteral("0"));
      EXPECT_EQ(lidas.valor(0, 0).toString(), QStringLiteral("0"));
    }
    if (sqlite) {
      EXPECT_EQ(lidas.valor(0, 0).toString() == antes.front(), emTransacao);
      // 1: files; 2: memory, the connection's own.
      EXPECT_EQ(lidas.valor(0, 1).toLongLong(), emTransacao || temporaria ? 2 : 1);
    }
    if (temporaria && sqlite) {
      EXPECT_EQ(b.escalar("SELECT COUNT(*) FROM ORD_TESTE_LEITURA").toLongLong(), 0);
      b.executar("DROP TABLE ORD_TESTE_LEITURA");
    }
  }
}

ORDANIX_NOS_DOIS_MOTORES(LeituraDoRelatorio);

}  // namespace

}  // namespace test_motor_relatorio
