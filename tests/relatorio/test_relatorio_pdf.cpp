// A report run end to end: the dated menu entry asks its period, the runner
// filters the stock movements, the preview opens and saves a PDF whose text
// holds the title, the rows of the period and the totals. And the preview as
// a viewer: pages laid out as it shows, navigation, search, a printed page
// range, the spreadsheet and CSV exports read back.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QRegularExpression>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QDir>
#include <QSqlDatabase>
#include <QThread>

#include <unistd.h>

#include <atomic>


#include "foundation/mdl_globais.h"
#include "platform/banco.h"
#include "shell/entradas_relatorios.h"
#include "relatorio/exportacao_relatorio.h"
#include "relatorio/form_preview_relat.h"
#include "arquivos_exportados.h"
#include "previas_abertas.h"
#include "relatorio/mdl_relatorios.h"
#include "relatorio/motor_relatorio.h"
#include "relatorio/progresso_leitura.h"
#include "platform/planilha_xlsx.h"
#include "platform/telas.h"
#include "support/banco_teste.h"
#include "support/fabrica.h"
#include "support/leitura_pdf.h"
#include "support/linha_antiga.h"
#include "support/prompt_roteiro.h"

namespace test_relatorio_pdf {

namespace {

namespace G = MDL_GLOBAIS;
namespace R = ord::relatorio;

using teste::lerCsv;
using teste::entradaZip;
using teste::lerPlanilha;

// The CSV file and the spreadsheet of one export hold the table expected:
// its first captions and its rows as the CSV writes them, the spreadsheet's
// cells typed per column (N number, D date, T text) with the same values.
void esperarTabela(const QString& csv, const QString& xlsx, const QStringList& cabecalho, const char* tipos,
                   const std::vector<QStringList>& esperadas) {
  const std::vector<QStringList> linhas = lerCsv(csv);
  const auto planilha = lerPlanilha(xlsx);
  ASSERT_EQ(linhas.size(), esperadas.size() + 1);
  ASSERT_EQ(planilha.size(), linhas.size());
  // Columns past the expected ones are left as they are.
  const qsizetype n = cabecalho.size();
  EXPECT_EQ(linhas[0].mid(0, n), cabecalho);
  for (std::size_t i = 0; i < esperadas.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(linhas[i + 1].mid(0, n), esperadas[i]);
    ASSERT_GE(planilha[i + 1].size(), static_cast<std::size_t>(n));
    for (qsizetype k = 0; k < n; ++k) {
      const QVariant& celula = planilha[i + 1][static_cast<std::size_t>(k)];
      const QString& texto = esperadas[i][k];
      EXPECT_EQ(planilha[0][static_cast<std::size_t>(k)].toString(), cabecalho[k]);
      if (texto.isEmpty()) {
        EXPECT_FALSE(celula.isValid()) << k;  // an empty field is no cell
        continue;
      }
      switch (tipos[k]) {
        case 'N':
          EXPECT_EQ(celula, QVariant(QString(texto).replace(QLatin1Char(','), QLatin1Char('.')).toDouble())) << k;
          break;
        case 'D':
          EXPECT_EQ(celula, QVariant(static_cast<double>(
                                QDate(1899, 12, 30).daysTo(QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"))))))
              << k;
          break;
        default:
          EXPECT_EQ(celula, QVariant(texto)) << k;
      }
    }
  }
}

class RelatorioPdf : public teste::ComBanco {
 protected:
  void SetUp() override {
    teste::ComBanco::SetUp();
    if (IsSkipped()) return;
    G::CAMINHO_RELATORIOS = QStringLiteral(ORDANIX_RELATORIOS_FONTE);
    G::DATA_SISTEMA = QDate(2022, 4, 10);
    G::ID_EMPRESA_LOGADA = teste::criarEmpresa(QStringLiteral("Metalúrgica Exemplo Ltda"), QStringLiteral("Exemplo"),
                                               QStringLiteral("SP"));
    ord::registrarTelasRelatorios();
  }
  void TearDown() override {
    ord::PlanilhaXlsx::limitarLinhasPorAba(0);
    ord::relatorio::ProgressoLeitura::definirTempos(-1, -1);
    for (auto* p : previews()) delete p;
    ord::periodoRelatorios() = {};
    teste::ComBanco::TearDown();
  }

  qint64 deposito(const QString& nome, bool excluido = false) {
    return db().inserir("ESTOQUE_DEPOSITOS", "ID_ESTOQUE_DEPOSITO",
                        {{"Nome_Deposito", nome}, {"EXCLUIDO", excluido ? 1 : 0}});
  }
  qint64 item(const QString& codigo, const QString& descricao) {
    return db().inserir("ITEM", "ID_ITEM", {{"COD_INT_ITEM", codigo}, {"DESCRI_INT_ITEM", descricao}});
  }
  void movimento(qint64 dep, qint64 it, QDate dia, const char* hora, double de, double para) {
    db().inserir("ESTOQUE_MOVIMENTOS", "ID_ESTOQUE_MOVIMENTO",
                 {{"ID_ESTOQUE_DEPOSITO", dep},
                  {"ID_ITEM", it},
                  {"DATA_LANCAMENTO", dia},
                  {"HORA_LANCAMENTO", QTime::fromString(QString::fromLatin1(hora), QStringLiteral("HH:mm"))},
                  {"QUANTIDADE_ORIGINAL", de},
                  {"QUANTIDADE_ALTERADA", para}});
  }
  qint64 cliente(const QString& nome) {
    return db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", nome}, {"Tipo_Cliente", 1}});
  }
  // Open receivables of the customer due in March 2022, titles "T-0000" on.
  void titulos(qint64 entidade, int n, double valor = 100.0) {
    std::vector<ord::Params> linhas;
    for (int i = 0; i < n; ++i) {
      const QDate vence(2022, 3, 1 + i % 28);
      linhas.push_back({G::ID_EMPRESA_LOGADA, 1, 0, entidade, QStringLiteral("T-%1").arg(i, 4, 10, QLatin1Char('0')),
                        1 + i % 3, QDate(2022, 2, 1), vence, vence, valor + i, valor + i, 0.0, valor + i});
    }
    db().executarLote("INSERT INTO C_PAGAR_RECEBER (ID_EMPRESA, C_RECEBER, C_PAGAR, ID_ENTIDADE, Titulo, Parcela_Atual, "
                      "Data_Lancamento, Data_Vencimento_Inicial, Data_Vencimento, Valor_Inicial, Valor_Final, Valor_Pago, "
                      "Valor_Saldo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      linhas);
  }
  // The receivables by participant of March 2022, as the menu opens it.
  form_Preview_Relat* abrir() {
    EXPECT_TRUE(MDL_Relatorios::ABRE_RELATORIO(QStringLiteral("Movimentacao_Financeira_Agrupado_Participante"),
                                               QDate(2022, 3, 1), QDate(2022, 3, 31), false, QString(), 0, 0, false, 0,
                                               0))
        << prompts.textos().join(QLatin1Char('\n')).toStdString();
    return previews().empty() ? nullptr : previews().front();
  }
  // "Exportar CSV" and "Exportar Planilha" pressed, the save dialog answered with these names.
  void exportar(form_Preview_Relat& janela, const QString& csv, const QString& xlsx) {
    prompts.responderTexto(csv);
    QTest::mouseClick(janela.findChild<QPushButton*>(QStringLiteral("cmd_ExportarCSV")), Qt::LeftButton);
    prompts.responderTexto(xlsx);
    QTest::mouseClick(janela.findChild<QPushButton*>(QStringLiteral("cmd_ExportarPlanilha")), Qt::LeftButton);
  }
  teste::PromptRoteiro prompts;
};

TEST_P(RelatorioPdf, EntradaDatadaFiltraOPeriodoEOPdfTrazTituloLinhasETotais) {
  const qint64 central = deposito(QStringLiteral("Depósito Central"));
  const qint64 velho = deposito(QStringLiteral("Depósito Velho"), true);
  const qint64 parafuso = item(QStringLiteral("P-006"), QStringLiteral("Parafuso M6 d'aço"));
  const qint64 arruela = item(QStringLiteral("A-006"), QStringLiteral("Arruela 6mm"));
  movimento(central, parafuso, QDate(2022, 3, 5), "08:00", 0, 1234.5);
  movimento(central, parafuso, QDate(2022, 3, 20), "14:30", 1234.5, 1000);
  movimento(central, parafuso, QDate(2022, 4, 2), "09:00", 1000, 900);   // after the period
  movimento(velho, arruela, QDate(2022, 3, 10), "10:00", 0, 50);         // deleted warehouse
  movimento(central, arruela, QDate(2022, 2, 28), "10:00", 0, 75);       // before the period

  prompts.responderTexto(QStringLiteral("05/03/2022"));
  prompts.responderTexto(QStringLiteral("31/03/2022"));
  ord::Telas::executarAcao(QStringLiteral("MDI.estoque_diario_Click"));

  ASSERT_EQ(previews().size(), 1u) << prompts.textos().join(QLatin1Char('\n')).toStdString();
  form_Preview_Relat* janela = previews().front();
  EXPECT_EQ(janela->windowTitle(), QStringLiteral("Visualizando Relatório - Saldo Estoque - Diário"));
  EXPECT_EQ(janela->relatorio().dados().linhas(), 2);

  QTemporaryDir dir;
  const QString arquivo = dir.filePath(QStringLiteral("movimentos.pdf"));
  prompts.responderTexto(arquivo);
  QTest::mouseClick(janela->findChild<QPushButton*>(QStringLiteral("cmd_SalvarPDF")), Qt::LeftButton);
  ASSERT_EQ(prompts.exibidos().back().tipo, teste::Exibido::Tipo::SalvarArquivo);
  EXPECT_EQ(prompts.exibidos().back().texto, QStringLiteral("Estoque_Movimentos_BETA_2.pdf"));

  const QString texto = teste::textoDoPdf(arquivo);
  SCOPED_TRACE(texto.toStdString());
  EXPECT_TRUE(texto.contains(QStringLiteral("Saldo Estoque - Diário")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Lançamentos de 05/03/2022 a 31/03/2022")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Metalúrgica Exemplo Ltda")));
  EXPECT_TRUE(texto.contains(QStringLiteral("P-006 - Parafuso M6 d'aço")));
  // A row: date, time, warehouse and the three quantities.
  static const QRegularExpression linha(
      QStringLiteral(R"(05/03/2022\s+08:00:00\s+Depósito Central\s+0,0000\s+1\.234,5000\s+1\.234,5000)"));
  EXPECT_TRUE(texto.contains(linha));
  EXPECT_TRUE(texto.contains(QStringLiteral("-234,5000")));
  // The item's total: two postings moving 1.000,0000; the grand total counts two postings.
  static const QRegularExpression totalItem(
      QStringLiteral(R"(Lançamentos e movimento do item\s+2\s+1\.000,0000)"));
  EXPECT_TRUE(texto.contains(totalItem));
  static const QRegularExpression totalGeral(QStringLiteral(R"(Lançamentos no período\s+2\b)"));
  EXPECT_TRUE(texto.contains(totalGeral));
  EXPECT_TRUE(texto.contains(QStringLiteral("Página 1 de 1")));
  EXPECT_FALSE(texto.contains(QStringLiteral("Arruela")));
  EXPECT_FALSE(texto.contains(QStringLiteral("900,0000")));
}

TEST_P(RelatorioPdf, SubrelatoriosFicamSobCadaLinhaEDoisRelatoriosDaoDuasJanelas) {
  qint64 idEntidade = 0;
  teste::criarEmpresa(QStringLiteral("Cliente Bom Ltda"), QStringLiteral("Bom"), QStringLiteral("RJ"), &idEntidade);
  db().inserir("ENTIDADE_CONTATO", "ID_ENTIDADE_CONTATO",
               {{"ID_ENTIDADE", idEntidade}, {"Nome", QStringLiteral("Joana Prado")}, {"Cargo", QStringLiteral("Compras")}});

  ord::Telas::executarAcao(QStringLiteral("MDI.relatorioparticipantes_Click"));
  ord::Telas::executarAcao(QStringLiteral("MDI.relatoriocentrodecusto_Click"));
  ASSERT_EQ(previews().size(), 2u) << prompts.textos().join(QLatin1Char('\n')).toStdString();

  form_Preview_Relat* participantes = nullptr;
  for (auto* p : previews()) {
    if (p->relatorio().definicao().arquivo == QLatin1String("Entidades_Completo.relx")) participantes = p;
  }
  ASSERT_NE(participantes, nullptr);
  QTemporaryDir dir;
  const QString arquivo = dir.filePath(QStringLiteral("p.pdf"));
  participantes->relatorio().salvarPdf(arquivo);
  const QString texto = teste::textoDoPdf(arquivo);
  SCOPED_TRACE(texto.toStdString());
  // The contact stands under its participant, after the participant's own row.
  const auto cliente = texto.indexOf(QStringLiteral("Cliente Bom Ltda"));
  const auto contato = texto.indexOf(QStringLiteral("Joana Prado"));
  ASSERT_GE(cliente, 0);
  ASSERT_GE(contato, 0);
  EXPECT_LT(cliente, contato);
  EXPECT_TRUE(texto.contains(QStringLiteral("Contatos")));
}

// The preview as a viewer, through the runner with a shipped definition: the
// window opens on its first page while the rest is laid out between events,
// goes to any page, finds a text and marks it, prints a page range, and
// exports the report as a spreadsheet and a CSV file read back here.
constexpr int kTitulosTrintaPaginas = 915;

// Lets the window's events run until its layout is done (or a few seconds pass).
void esperarMontagem(form_Preview_Relat& janela) {
  QElapsedTimer relogio;
  relogio.start();
  while (!janela.relatorioAteAgora().montado() && relogio.elapsed() < 20000) QApplication::processEvents();
}

TEST_P(RelatorioPdf, AbreNaPrimeiraPaginaMontaAsOutrasEntreEventosNavegaAchaEImprimeUmaFaixa) {
  titulos(cliente(QStringLiteral("Cliente Único Ltda")), kTitulosTrintaPaginas);
  form_Preview_Relat* janela = abrir();
  ASSERT_NE(janela, nullptr);
  // Shown at once: the first page laid out, the rest still to come.
  EXPECT_FALSE(janela->relatorioAteAgora().montado());
  EXPECT_GE(janela->relatorioAteAgora().paginas(), 1);
  EXPECT_EQ(janela->paginaMostrada(), 1);
  EXPECT_EQ(janela->progresso(), QStringLiteral("Montando páginas... %1").arg(janela->relatorioAteAgora().paginas()));
  // A page ahead is laid out at once, and the line counts it before the next event.
  janela->irParaPagina(12);
  EXPECT_EQ(janela->progresso(), QStringLiteral("Montando páginas... %1").arg(janela->relatorioAteAgora().paginas()));
  EXPECT_GE(janela->relatorioAteAgora().paginas(), 12);
  esperarMontagem(*janela);
  ASSERT_TRUE(janela->relatorioAteAgora().montado());
  EXPECT_EQ(janela->relatorioAteAgora().paginas(), 30);
  EXPECT_EQ(janela->progresso(), QString());

  // Going to a page: past the last one stops at it, before the first at the first.
  struct Ida {
    int pedida, mostrada;
  };
  for (const Ida& c : {Ida{17, 17}, Ida{99, 30}, Ida{0, 1}, Ida{-3, 1}, Ida{30, 30}}) {
    janela->irParaPagina(c.pedida);
    EXPECT_EQ(janela->paginaMostrada(), c.mostrada) << c.pedida;
  }

  // The page of a title, as the PDF the preview saves prints it.
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("titulos.pdf"));
  prompts.responderTexto(pdf);
  QTest::mouseClick(janela->findChild<QPushButton*>(QStringLiteral("cmd_SalvarPDF")), Qt::LeftButton);
  const std::vector<teste::Palavra> palavras = teste::palavrasDoPdf(pdf);
  const teste::Palavra* naDezessete = nullptr;
  for (const teste::Palavra& p : palavras) {
    if (p.pagina == 16 && p.texto.startsWith(QStringLiteral("T-"))) {
      naDezessete = &p;
      break;
    }
  }
  ASSERT_NE(naDezessete, nullptr);
  EXPECT_EQ(teste::acharPalavra(palavras, naDezessete->texto)->pagina, 16) << "o título sai uma vez só";

  // Found from the first page: page 17 shown, the hit marked where the PDF prints it.
  janela->irParaPagina(1);
  ASSERT_TRUE(janela->procurar(naDezessete->texto.toLower()));
  EXPECT_EQ(janela->paginaMostrada(), 17);
  const QRectF marca = janela->achado();
  const QRectF pontos(marca.x() / 10, marca.y() / 10, marca.width() / 10, marca.height() / 10);
  EXPECT_TRUE(pontos.adjusted(-1, -1, 1, 1).contains(naDezessete->r))
      << pontos.x() << "," << pontos.y() << " " << naDezessete->r.x() << "," << naDezessete->r.y();
  // Enter again: the only hit, found again; a text no page holds marks nothing.
  EXPECT_TRUE(janela->procurar(naDezessete->texto));
  EXPECT_EQ(janela->paginaMostrada(), 17);
  EXPECT_FALSE(janela->procurar(QStringLiteral("não está em página alguma")));
  EXPECT_TRUE(janela->achado().isEmpty());
  // "Página n de 30" stands once on every page: each Enter the next page.
  janela->irParaPagina(1);
  for (int esperada : {1, 2, 3}) {
    ASSERT_TRUE(janela->procurar(QStringLiteral("página ")));
    EXPECT_EQ(janela->paginaMostrada(), esperada);
  }

  // Printing pages 3 to 4 prints those two, laid out again as they print.
  QPrinter impressora(QPrinter::HighResolution);
  const QString impresso = dir.filePath(QStringLiteral("impresso.pdf"));
  impressora.setOutputFormat(QPrinter::PdfFormat);
  impressora.setOutputFileName(impresso);
  impressora.setPrintRange(QPrinter::PageRange);
  impressora.setFromTo(3, 4);
  janela->imprimir(impressora);
  const QString texto = teste::textoDoPdf(impresso);
  EXPECT_EQ(texto.count(QLatin1Char('\f')), 2) << texto.left(300).toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("Página 3 de 30")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Página 4 de 30")));
  EXPECT_FALSE(texto.contains(QStringLiteral("Página 5 de 30")));
}

// The page count is printed on every page but known only when the last one
// is laid out: a search for it, typed while the rest is still being laid out,
// finds it where the page prints it, on the page shown and then the next.
TEST_P(RelatorioPdf, AchaOTotalDePaginasQueAPaginaImprime) {
  titulos(cliente(QStringLiteral("Cliente Único Ltda")), kTitulosTrintaPaginas);
  form_Preview_Relat* janela = abrir();
  ASSERT_NE(janela, nullptr);
  janela->irParaPagina(2);
  ASSERT_FALSE(janela->relatorioAteAgora().montado());
  ASSERT_TRUE(janela->procurar(QStringLiteral("de 30")));
  EXPECT_EQ(janela->paginaMostrada(), 2);
  EXPECT_TRUE(janela->relatorioAteAgora().montado());
  ASSERT_TRUE(janela->procurar(QStringLiteral("de 30")));
  EXPECT_EQ(janela->paginaMostrada(), 3);
  EXPECT_FALSE(janela->procurar(QStringLiteral("de 31")));
}

// More rows than one block of the report's temporary file, and every page
// kept there too: "Salvar PDF" pressed while the window is still laying out
// writes, laid out again as it goes and without finishing the window's own
// layout, the PDF of the engine's direct path and of the pages kept; the
// window's last page, its count, a page's texts and a search are those of
// that PDF; every title is printed once.
TEST_P(RelatorioPdf, LinhasEPaginasNoArquivoTemporarioDaoNaJanelaAsPaginasDoCaminhoDireto) {
  const int n = static_cast<int>(R::Tabela::kLinhasPorBloco) + 400;
  // The second customer's last titles are its own (both number theirs from T-0000).
  titulos(cliente(QStringLiteral("Alfa Comércio Ltda")), n / 2 - 50);
  titulos(cliente(QStringLiteral("Beta Indústria S.A.")), n - n / 2 + 50);
  form_Preview_Relat* janela = abrir();
  ASSERT_NE(janela, nullptr);
  ASSERT_FALSE(janela->relatorioAteAgora().montado());
  QTemporaryDir dir;
  const QString daJanela = dir.filePath(QStringLiteral("janela.pdf"));
  prompts.responderTexto(daJanela);
  QTest::mouseClick(janela->findChild<QPushButton*>(QStringLiteral("cmd_SalvarPDF")), Qt::LeftButton);
  EXPECT_FALSE(janela->relatorioAteAgora().montado());

  // The same rows drawn without a window, and from the pages kept.
  const R::Relatorio& r = janela->relatorioAteAgora();
  const QString definicao =
      QStringLiteral(ORDANIX_RELATORIOS_FONTE "/Movimentacao_Financeira_Agrupado_Participante.relx");
  ASSERT_EQ(r.dados().linhas(), n);
  R::Relatorio direto(R::lerDefinicao(definicao), r.dados(), {}, r.contexto(), R::Montagem::AoDesenhar);
  R::Relatorio guardado(R::lerDefinicao(definicao), r.dados(), {}, r.contexto(), R::Montagem::Inteira);
  const QString pdfDireto = dir.filePath(QStringLiteral("direto.pdf"));
  const QString pdfGuardado = dir.filePath(QStringLiteral("guardado.pdf"));
  direto.salvarPdf(pdfDireto);
  guardado.salvarPdf(pdfGuardado);
  const std::vector<teste::Palavra> esperadas = teste::palavrasDoPdf(pdfDireto);
  ASSERT_FALSE(esperadas.empty());
  for (const QString& outro : {daJanela, pdfGuardado}) {
    SCOPED_TRACE(outro.toStdString());
    const std::vector<teste::Palavra> palavras = teste::palavrasDoPdf(outro);
    ASSERT_EQ(palavras.size(), esperadas.size());
    for (std::size_t k = 0; k < palavras.size(); ++k) {
      ASSERT_EQ(palavras[k].pagina, esperadas[k].pagina) << k;
      ASSERT_EQ(palavras[k].texto, esperadas[k].texto) << k;
      ASSERT_NEAR(palavras[k].r.top(), esperadas[k].r.top(), 0.05) << k;
    }
  }
  const int paginas = esperadas.back().pagina + 1;
  EXPECT_EQ(direto.paginas(), paginas);
  EXPECT_EQ(guardado.paginas(), paginas);
  EXPECT_EQ(std::count_if(esperadas.begin(), esperadas.end(),
                          [](const teste::Palavra& p) { return p.texto.startsWith(QStringLiteral("T-")); }),
            n);

  // The window's last page, pressed; its texts and those of a page past the first block.
  QTest::mouseClick(janela->findChild<QPushButton*>(QStringLiteral("cmd_Ultima")), Qt::LeftButton);
  ASSERT_TRUE(r.montado());
  EXPECT_EQ(r.paginas(), paginas);
  EXPECT_EQ(janela->paginaMostrada(), paginas);
  const auto textos = [&](int pagina) {
    QStringList t;
    for (const R::Primitiva& e : r.pagina(pagina)) {
      if (e.texto.startsWith(QStringLiteral("T-")) || e.texto.startsWith(QStringLiteral("Página"))) t << e.texto;
    }
    return t;
  };
  const auto doPdf = [&](int pagina) {
    QStringList t;
    for (const teste::Palavra& p : esperadas) {
      if (p.pagina == pagina && p.texto.startsWith(QStringLiteral("T-"))) t << p.texto;
    }
    return t;
  };
  const QString rodape = QStringLiteral("Página %1 de %2").arg(paginas).arg(paginas);
  EXPECT_EQ(textos(paginas - 1), doPdf(paginas - 1) << rodape);
  const int meio = paginas * 3 / 4;
  EXPECT_EQ(textos(meio), doPdf(meio) << QStringLiteral("Página %1 de %2").arg(meio + 1).arg(paginas));
  // The last title of the last page, found from the first, on the page the PDF prints it.
  const QString ultimo = doPdf(paginas - 1).back();
  janela->irParaPagina(1);
  ASSERT_TRUE(janela->procurar(ultimo));
  EXPECT_EQ(janela->paginaMostrada(), teste::acharPalavra(esperadas, ultimo, paginas - 1)->pagina + 1);
}

// The export of the same report as a spreadsheet and as CSV: one row per
// title, the captions as header, numbers and dates as such (the customer's
// group adds no column: the line shows the customer already); a file of that
// name is replaced only when the user says so.
TEST_P(RelatorioPdf, ExportaPlanilhaECsvUmaLinhaPorTituloComNumerosEDatas) {
  titulos(cliente(QStringLiteral("Ferragens Santa Bárbara d'Oeste; Filial")), 2, 1234.5);
  titulos(cliente(QStringLiteral("Zeta Comércio")), 1, 10.25);
  form_Preview_Relat* janela = abrir();
  ASSERT_NE(janela, nullptr);
  QTemporaryDir dir;

  prompts.responderTexto(dir.filePath(QStringLiteral("titulos")));
  QTest::mouseClick(janela->findChild<QPushButton*>(QStringLiteral("cmd_ExportarPlanilha")), Qt::LeftButton);
  ASSERT_EQ(prompts.exibidos().back().tipo, teste::Exibido::Tipo::SalvarArquivo);
  EXPECT_EQ(prompts.exibidos().back().texto, QStringLiteral("Movimentacao_Financeira_Agrupado_Participante.xlsx"));
  const auto planilha = lerPlanilha(dir.filePath(QStringLiteral("titulos.xlsx")));
  ASSERT_EQ(planilha.size(), 4u);
  const QStringList cabecalho = {"Título", "Parc.", "Cliente", "Lançamento", "Vencimento",
                                 "Valor",  "Pago",  "Saldo",   "Situação"};
  QStringList lido;
  for (const QVariant& v : planilha[0]) lido << v.toString();
  EXPECT_EQ(lido, cabecalho);
  const double marco1 = QDate(1899, 12, 30).daysTo(QDate(2022, 3, 1));
  struct Linha {
    const char* grupo;
    const char* titulo;
    double parcela, vencimento, valor;
  };
  const Linha esperadas[] = {{"Ferragens Santa Bárbara d'Oeste; Filial", "T-0000", 1, marco1, 1234.5},
                             {"Ferragens Santa Bárbara d'Oeste; Filial", "T-0001", 2, marco1 + 1, 1235.5},
                             {"Zeta Comércio", "T-0000", 1, marco1, 10.25}};
  for (std::size_t i = 0; i < std::size(esperadas); ++i) {
    const auto& l = planilha[i + 1];
    const Linha& e = esperadas[i];
    ASSERT_GE(l.size(), 8u) << i;
    EXPECT_EQ(l[0], QVariant(QString::fromUtf8(e.titulo))) << i;
    EXPECT_EQ(l[1], QVariant(e.parcela)) << i;
    EXPECT_EQ(l[2], QVariant(QString::fromUtf8(e.grupo))) << i;
    EXPECT_EQ(l[4], QVariant(e.vencimento)) << i;
    EXPECT_EQ(l[5], QVariant(e.valor)) << i;
    EXPECT_EQ(l[7], QVariant(e.valor)) << i;
  }

  const QString csv = dir.filePath(QStringLiteral("titulos.csv"));
  prompts.responderTexto(csv);
  QTest::mouseClick(janela->findChild<QPushButton*>(QStringLiteral("cmd_ExportarCSV")), Qt::LeftButton);
  {
    // Marked as UTF-8 for the spreadsheet that opens it.
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(3) == "\xEF\xBB\xBF");
  }
  const std::vector<QStringList> linhas = lerCsv(csv);
  ASSERT_EQ(linhas.size(), 4u);
  EXPECT_EQ(linhas[0], cabecalho);
  EXPECT_EQ(linhas[1], (QStringList{"T-0000", "1", "Ferragens Santa Bárbara d'Oeste; Filial", "01/02/2022",
                                    "01/03/2022", "1234,50", "0,00", "1234,50", ""}));
  EXPECT_EQ(linhas[3].mid(4, 4), (QStringList{"01/03/2022", "10,25", "0,00", "10,25"}));

  // The same name typed without its extension (the save dialog asks about
  // the name it returns): asked first; "Não" leaves the file as it was, "Sim" replaces it.
  QFile velho(csv);
  ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
  velho.write("velho");
  velho.close();
  for (const auto resposta : {ord::Resposta::Nao, ord::Resposta::Sim}) {
    prompts.limpar();
    prompts.responderTexto(dir.filePath(QStringLiteral("titulos")));
    prompts.responder(resposta);
    QTest::mouseClick(janela->findChild<QPushButton*>(QStringLiteral("cmd_ExportarCSV")), Qt::LeftButton);
    ASSERT_EQ(prompts.exibidos().size(), 2u);
    EXPECT_TRUE(prompts.exibidos().back().texto.contains(QStringLiteral("já existe")));
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll() == "velho", resposta == ord::Resposta::Nao);
  }
}

// A text cell a spreadsheet would run as a formula (=, +, -, @, a tab) goes
// to the CSV with an apostrophe before it, and stays the text itself in the
// spreadsheet; a negative amount stays a number in both.
TEST_P(RelatorioPdf, CsvGuardaComoTextoOQueUmaPlanilhaRodariaENumerosSeguemNumeros) {
  const qint64 ana = cliente(QStringLiteral("Ana"));
  const char* nomes[] = {"=1+1", "+55 11 5555", "-5", "@SOMA(A1)", "\tcom tab", "R-10"};
  for (const char* nome : nomes) {
    const QDate vence(2022, 3, 10);
    // A paid value below zero, as an older version could store it (the
    // writer refuses one now): the sheet still shows a negative number as a number.
    teste::inserirLinhaAntiga(
        db(), "C_PAGAR_RECEBER", "ID_C_PAGAR_RECEBER",
        {{"ID_EMPRESA", G::ID_EMPRESA_LOGADA}, {"C_RECEBER", 1}, {"C_PAGAR", 0}, {"ID_ENTIDADE", ana},
         {"Titulo", QString::fromUtf8(nome)}, {"Parcela_Atual", 1}, {"Data_Lancamento", QDate(2022, 2, 1)},
         {"Data_Vencimento_Inicial", vence}, {"Data_Vencimento", vence}, {"Valor_Inicial", 100.0},
         {"Valor_Final", 100.0}, {"Valor_Pago", -12.5}, {"Valor_Saldo", 112.5}});
  }
  form_Preview_Relat* janela = abrir();
  ASSERT_NE(janela, nullptr);
  QTemporaryDir dir;
  const QString csv = dir.filePath(QStringLiteral("t.csv")), xlsx = dir.filePath(QStringLiteral("t.xlsx"));
  exportar(*janela, csv, xlsx);
  const auto linhas = lerCsv(csv);
  const auto planilha = lerPlanilha(xlsx);
  ASSERT_EQ(linhas.size(), std::size(nomes) + 1);
  ASSERT_EQ(planilha.size(), linhas.size());
  ASSERT_EQ(linhas[0].mid(0, 7), (QStringList{"Título", "Parc.", "Cliente", "Lançamento", "Vencimento", "Valor", "Pago"}));
  QStringList vistos;
  for (std::size_t i = 1; i < linhas.size(); ++i) {
    const QString titulo = planilha[i][0].toString();
    SCOPED_TRACE(titulo.toStdString());
    vistos << titulo;
    const bool formula = QStringLiteral("=+-@\t").contains(titulo.front());
    EXPECT_EQ(linhas[i][0], formula ? QLatin1Char('\'') + titulo : titulo);
    EXPECT_EQ(linhas[i][6], QStringLiteral("-12,50"));  // a number, as it is
    EXPECT_EQ(planilha[i][6], QVariant(-12.5));
  }
  vistos.sort();
  QStringList esperados;
  for (const char* n : nomes) esperados << QString::fromUtf8(n);
  esperados.sort();
  EXPECT_EQ(vistos, esperados);  // the spreadsheet holds the texts themselves
}

// Lines past what a sheet holds (a small limit here, 1.048.576 in a
// spreadsheet program) go on in the next sheets, each under the captions:
// every line once, in order, as the CSV has them.
TEST_P(RelatorioPdf, PlanilhaContinuaNaAbaSeguinteQuandoUmaAbaNaoComportaAsLinhas) {
  titulos(cliente(QStringLiteral("Ana")), 5);
  form_Preview_Relat* janela = abrir();
  ASSERT_NE(janela, nullptr);
  ord::PlanilhaXlsx::limitarLinhasPorAba(3);  // the captions and two lines
  QTemporaryDir dir;
  const QString csv = dir.filePath(QStringLiteral("t.csv")), xlsx = dir.filePath(QStringLiteral("t.xlsx"));
  exportar(*janela, csv, xlsx);
  EXPECT_EQ(prompts.exibidos().size(), 2u) << prompts.textos().join(QLatin1Char('\n')).toStdString();
  const auto linhas = lerCsv(csv);
  ASSERT_EQ(linhas.size(), 6u);
  QStringList lidos;
  for (const char* aba : {"xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml", "xl/worksheets/sheet3.xml"}) {
    SCOPED_TRACE(aba);
    const auto p = lerPlanilha(xlsx, aba);
    ASSERT_GE(p.size(), 2u);
    EXPECT_LE(p.size(), 3u);
    EXPECT_EQ(p[0][0].toString(), linhas[0][0]);
    for (std::size_t i = 1; i < p.size(); ++i) lidos << p[i][0].toString();
  }
  EXPECT_TRUE(entradaZip(xlsx, "xl/worksheets/sheet4.xml").isEmpty());
  QStringList esperados;
  for (std::size_t i = 1; i < linhas.size(); ++i) esperados << linhas[i][0];
  EXPECT_EQ(lidos, esperados);
}

// What a report's read may leave behind: the connections Qt holds, this
// database's sessions on the server (PostgreSQL), and the files the process
// holds in the temporary folder (the rows' file, the database's files a
// connection opens).
struct Sobras {
  QStringList conexoes;
  qint64 sessoes = 0;
  int temporarios = 0;
  bool operator==(const Sobras&) const = default;
};

Sobras sobras() {
  Sobras s;
  s.conexoes = QSqlDatabase::connectionNames();
  s.conexoes.sort();
  ord::Banco& b = ord::CONEXAO_BANCO();
  if (b.motor() == ord::Motor::PostgreSQL) {
    s.sessoes =
        b.escalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database()")).toLongLong();
  }
  const QByteArray pasta = QFile::encodeName(QDir::tempPath());
  for (const QString& fd : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System)) {
    char alvo[4096];
    const ssize_t n = ::readlink(QFile::encodeName(QStringLiteral("/proc/self/fd/") + fd).constData(), alvo, sizeof alvo);
    if (n > 0 && QByteArray(alvo, static_cast<qsizetype>(n)).startsWith(pasta)) ++s.temporarios;
  }
  return s;
}

// The same as `antes` once the server has let go of a closed session (it
// ends it just after the client leaves): at most a few seconds.
Sobras sobrasComoAntes(const Sobras& antes) {
  Sobras s = sobras();
  for (int i = 0; i < 250 && s.sessoes > antes.sessoes; ++i) {
    QThread::msleep(20);
    s = sobras();
  }
  return s;
}

// The rows are read off the window's thread: while the database works
// (before its first row, in a statement that runs until it is stopped) or
// while the rows come (held after 4.096 rows, a block of them in the
// temporary file), a timer of the window's thread keeps firing, the window
// tells the rows read, and "Cancelar" pressed stops the read (the running
// statement interrupted by the engine) and leaves nothing behind: no
// preview, no message, no connection, no session, no temporary file. The
// same report then opens whole.
TEST_P(RelatorioPdf, LeituraForaDaJanelaECancelarNaoDeixaNada) {
  titulos(cliente(QStringLiteral("Ana")), 5000);
  const bool sqlite = db().motor() == ord::Motor::SQLite;
  form_Preview_Relat* aquecer = abrir();  // Qt's and the fonts' files, opened once for good
  ASSERT_NE(aquecer, nullptr);
  delete aquecer;
  ord::relatorio::ProgressoLeitura::definirTempos(0, 0);
  enum class Onde { AntesDaPrimeiraLinha, ComLinhasLidas };
  for (const Onde onde : {Onde::AntesDaPrimeiraLinha, Onde::ComLinhasLidas}) {
    SCOPED_TRACE(static_cast<int>(onde));
    prompts.limpar();
    const Sobras antes = sobras();
    std::atomic<bool> segurando{false}, apertado{false}, interrompida{false};
    ord::relatorio::ProgressoLeitura::definirGanchoLeitura([&](ord::Banco& conexao, qint64 linhas) {
      if (onde == Onde::AntesDaPrimeiraLinha && linhas == 0 && !segurando) {
        segurando = true;
        try {
          // Runs for minutes unless stopped.
          conexao.escalar(sqlite ? QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                                                  "WHERE x < 3000000000) SELECT COUNT(*) FROM c")
                                 : QStringLiteral("SELECT pg_sleep(300)"));
        } catch (const ord::ErroBanco&) {
          interrompida = true;
          throw;
        }
      }
      if (onde == Onde::ComLinhasLidas && linhas == 4096) {
        segurando = true;
        for (int i = 0; i < 300000 && !apertado; ++i) QThread::msleep(1);
      }
    });
    int pulsos = 0;
    QString visto;
    Sobras durante;
    QTimer apertar;
    QObject::connect(&apertar, &QTimer::timeout, [&] {
      if (!segurando) return;
      ++pulsos;  // the window's thread at work while the read is held
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() != QLatin1String("form_Progresso_Leitura") || !w->isVisible() || pulsos < 3) continue;
        visto = w->findChild<QLabel*>()->text();
        if (onde == Onde::ComLinhasLidas && !visto.contains(QStringLiteral("4.096 linhas"))) return;
        durante = sobras();
        apertar.stop();
        // Cancelar clicked, or Esc (the same cancel) pressed on the window.
        if (onde == Onde::ComLinhasLidas) QTest::keyClick(w, Qt::Key_Escape);
        else QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmd_Cancelar")), Qt::LeftButton);
        apertado = true;
        return;
      }
    });
    apertar.start(0);
    EXPECT_FALSE(MDL_Relatorios::ABRE_RELATORIO(QStringLiteral("Movimentacao_Financeira_Agrupado_Participante"),
                                                QDate(2022, 3, 1), QDate(2022, 3, 31), false, QString(), 0, 0, false, 0,
                                                0));
    apertar.stop();
    ord::relatorio::ProgressoLeitura::definirGanchoLeitura({});
    EXPECT_TRUE(apertado);
    EXPECT_GE(pulsos, 3);
    EXPECT_TRUE(visto.contains(QStringLiteral("linhas lidas"))) << visto.toStdString();
    if (onde == Onde::AntesDaPrimeiraLinha) {
      EXPECT_TRUE(interrompida);
    }
    // The read's own connection (and session) was there, and with rows read, their file.
    EXPECT_GT(durante.conexoes.size(), antes.conexoes.size());
    if (!sqlite) {
      EXPECT_GT(durante.sessoes, antes.sessoes);
    }
    if (onde == Onde::ComLinhasLidas) {
      EXPECT_GT(durante.temporarios, antes.temporarios);
    }
    EXPECT_TRUE(previews().empty());
    EXPECT_TRUE(prompts.exibidos().empty()) << prompts.textos().join(QLatin1Char('\n')).toStdString();
    for (QWidget* w : QApplication::topLevelWidgets()) {
      EXPECT_FALSE(w->objectName() == QLatin1String("form_Progresso_Leitura") && w->isVisible());
    }
    const Sobras depois = sobrasComoAntes(antes);
    EXPECT_EQ(depois.conexoes, antes.conexoes);
    EXPECT_EQ(depois.sessoes, antes.sessoes);
    EXPECT_EQ(depois.temporarios, antes.temporarios);
  }
  form_Preview_Relat* janela = abrir();
  ASSERT_NE(janela, nullptr);
  EXPECT_EQ(janela->relatorioAteAgora().dados().linhas(), 5000);
}

// A read that fails on its own thread (a statement the database refuses
// before the first row; the connection lost after rows were read) is told
// as the failure it is, never as a report without rows: no preview opens,
// nothing is left behind, and the next report runs.
TEST_P(RelatorioPdf, FalhaDaLeituraEhMostradaENaoDeixaNada) {
  titulos(cliente(QStringLiteral("Ana")), 3000);
  form_Preview_Relat* aquecer = abrir();
  ASSERT_NE(aquecer, nullptr);
  delete aquecer;
  struct Caso {
    qint64 linhas;
    bool perdida;
    QString texto;  // in the message shown
  };
  for (const Caso& c : {Caso{0, false, QStringLiteral("TABELA_QUE_NAO_EXISTE")},
                        Caso{2048, true, QStringLiteral("A conexão com o banco de dados foi perdida")}}) {
    SCOPED_TRACE(c.linhas);
    prompts.limpar();
    const Sobras antes = sobras();
    ord::relatorio::ProgressoLeitura::definirGanchoLeitura([&](ord::Banco& conexao, qint64 linhas) {
      if (linhas != c.linhas) return;
      if (c.perdida) throw ord::ErroBanco(c.texto, ord::ErroBanco::Tipo::ConexaoPerdida);
      conexao.escalar(QStringLiteral("SELECT COUNT(*) FROM TABELA_QUE_NAO_EXISTE"));
    });
    EXPECT_FALSE(MDL_Relatorios::ABRE_RELATORIO(QStringLiteral("Movimentacao_Financeira_Agrupado_Participante"),
                                                QDate(2022, 3, 1), QDate(2022, 3, 31), false, QString(), 0, 0, false, 0,
                                                0));
    ord::relatorio::ProgressoLeitura::definirGanchoLeitura({});
    EXPECT_TRUE(previews().empty());
    ASSERT_EQ(prompts.exibidos().size(), 1u);
    EXPECT_EQ(prompts.exibidos()[0].icone, ord::Icone::Critico);
    EXPECT_TRUE(prompts.exibidos()[0].texto.contains(c.texto, Qt::CaseInsensitive))
        << prompts.exibidos()[0].texto.toStdString();
    const Sobras depois = sobrasComoAntes(antes);
    EXPECT_EQ(depois.conexoes, antes.conexoes);
    EXPECT_EQ(depois.sessoes, antes.sessoes);
    EXPECT_EQ(depois.temporarios, antes.temporarios);
  }
  form_Preview_Relat* janela = abrir();
  ASSERT_NE(janela, nullptr);
  EXPECT_EQ(janela->relatorioAteAgora().dados().linhas(), 3000);
}

// Inside a transaction the report reads on the program's connection, so it
// sees the rows the transaction wrote and no other connection can.
TEST_P(RelatorioPdf, LeituraDentroDeUmaTransacaoVeAsLinhasDela) {
  titulos(cliente(QStringLiteral("Ana")), 10);
  ord::Transacao t(db());
  titulos(cliente(QStringLiteral("Bruno")), 5);
  form_Preview_Relat* janela = abrir();
  ASSERT_NE(janela, nullptr);
  EXPECT_EQ(janela->relatorioAteAgora().dados().linhas(), 15);
}

// A file that cannot be written is told as a failure and left unwritten; the
// search box keeps Enter and the apostrophe for the search, and Esc closes
// the preview as it closes every screen.
TEST_P(RelatorioPdf, GravacaoQueFalhaEhDitaEEscFechaAPrevia) {
  titulos(cliente(QStringLiteral("Ferragens d'Oeste")), 1, 10.25);
  form_Preview_Relat* janela = abrir();
  ASSERT_NE(janela, nullptr);
  QTemporaryDir dir;
  // A folder that cannot be made: a file holds its name.
  QFile ocupado(dir.filePath(QStringLiteral("ocupado")));
  ASSERT_TRUE(ocupado.open(QIODevice::WriteOnly));
  ocupado.close();
  const std::pair<const char*, const char*> botoes[] = {
      {"cmd_SalvarPDF", "pdf"}, {"cmd_ExportarPlanilha", "xlsx"}, {"cmd_ExportarCSV", "csv"}};
  for (const auto& [botao, extensao] : botoes) {
    prompts.limpar();
    const QString semPasta = dir.filePath(QStringLiteral("ocupado/titulos.") + QString::fromLatin1(extensao));
    prompts.responderTexto(semPasta);
    QTest::mouseClick(janela->findChild<QPushButton*>(QString::fromLatin1(botao)), Qt::LeftButton);
    ASSERT_EQ(prompts.exibidos().size(), 2u) << botao;
    EXPECT_EQ(prompts.exibidos()[1].icone, ord::Icone::Critico) << botao;
    EXPECT_FALSE(QFile::exists(semPasta)) << botao;
  }

  prompts.limpar();
  QApplication::setActiveWindow(janela);
  auto* procurar = janela->findChild<QLineEdit*>(QStringLiteral("txt_Procurar"));
  procurar->setFocus();
  QTest::keyClicks(procurar, QStringLiteral("d'Oeste"));
  EXPECT_EQ(procurar->text(), QStringLiteral("d'Oeste"));
  QTest::keyClick(procurar, Qt::Key_Return);
  EXPECT_TRUE(procurar->hasFocus());
  EXPECT_FALSE(janela->achado().isEmpty()) << prompts.textos().join(QLatin1Char('\n')).toStdString();
  QTest::keyClick(procurar, Qt::Key_Escape);
  EXPECT_FALSE(janela->isVisible());
}

// The exports say what the page prints, report by report: the captions the
// page shows (never a key's name), a month as "01/2022" and a year as a
// number, no column that repeats another, and a summary's lines (one per
// cost centre, per month) rather than the titles it adds up. Both files,
// written by pressing the window's buttons, hold the same table: the
// spreadsheet's cells typed (N number, D date, T text) as the CSV writes them.
TEST_P(RelatorioPdf, ExportaAsLinhasEAsLegendasQueAPaginaImprime) {
  const qint64 ana = cliente(QStringLiteral("Ana Ferragens"));
  const qint64 bento = cliente(QStringLiteral("Bento Usinagem"));
  const qint64 producao = db().inserir("CCUSTO", "ID_CCusto", {{"Descricao", QStringLiteral("Produção")}});
  const qint64 vendas = db().inserir("CCUSTO", "ID_CCusto", {{"Descricao", QStringLiteral("Vendas")}});
  struct Titulo {
    const char* numero;
    qint64 entidade;
    bool receber;
    qint64 ccusto;
    QDate lancamento, vencimento;
    double valor;
  };
  const Titulo mundo[] = {
      {"R-1", ana, true, vendas, {2021, 11, 5}, {2021, 11, 20}, 1000.0},
      {"P-1", bento, false, producao, {2021, 11, 8}, {2021, 11, 25}, 300.0},
      {"R-2", bento, true, producao, {2021, 12, 1}, {2022, 1, 10}, 250.5},
      {"R-3", ana, true, vendas, {2022, 1, 15}, {2022, 2, 5}, 99.9},
      {"P-2", ana, false, vendas, {2022, 1, 20}, {2022, 2, 10}, 1200.0},
      {"P-3", bento, false, 0, {2022, 2, 1}, {2022, 2, 15}, 50.0},
  };
  for (const Titulo& t : mundo) {
    db().inserir("C_PAGAR_RECEBER", "ID_C_PAGAR_RECEBER",
                 {{"ID_EMPRESA", G::ID_EMPRESA_LOGADA}, {"C_RECEBER", t.receber ? 1 : 0}, {"C_PAGAR", t.receber ? 0 : 1},
                  {"ID_ENTIDADE", t.entidade}, {"ID_CCusto", t.ccusto ? QVariant(t.ccusto) : QVariant()},
                  {"Titulo", QString::fromLatin1(t.numero)}, {"Parcela_Atual", 1},
                  {"Data_Lancamento", t.lancamento}, {"Data_Vencimento_Inicial", t.vencimento},
                  {"Data_Vencimento", t.vencimento}, {"Valor_Inicial", t.valor}, {"Valor_Final", t.valor},
                  {"Valor_Pago", 0.0}, {"Valor_Saldo", t.valor}});
  }
  // A voucher of one item line and an item with one structure line: documents
  // given by sections.
  const qint64 alfa = db().inserir("ENTIDADE", "ID_ENTIDADE",
                                   {{"RazaoSocial", QStringLiteral("Construtora Alfa")},
                                    {"CNPJ", QStringLiteral("11222333000181")},
                                    {"Tipo_Cliente", 1}});
  db().inserir("ENTIDADE_ENDERECO", "ID_ENTIDADE_END",
               {{"ID_ENTIDADE", alfa}, {"TIPO_END", QStringLiteral("Principal")},
                {"Rua", QStringLiteral("Rua das Flores")}, {"Numero", QStringLiteral("120")},
                {"Bairro", QStringLiteral("Centro")}});
  const qint64 pc = db().inserir("UNIDADES", "ID_Unidade", {{"Descricao", QStringLiteral("Peça")}, {"Unidade", QStringLiteral("PC")}});
  const qint64 vista = db().inserir("FORMA_PGTO", "ID_FORMA_PGTO", {{"Descricao", QStringLiteral("À vista")}});
  const qint64 parafuso = db().inserir("ITEM", "ID_ITEM",
                                       {{"COD_INT_ITEM", QStringLiteral("PX-01")},
                                        {"DESCRI_INT_ITEM", QStringLiteral("Parafuso sextavado M6")},
                                        {"DESCRI_EXT_ITEM", QStringLiteral("Parafuso sextavado M6")},
                                        {"ID_Unidade", pc}});
  const qint64 vale = db().inserir("VALES", "ID_VALE",
                                   {{"ID_EMPRESA", G::ID_EMPRESA_LOGADA}, {"NUMERO_VALE", 101}, {"ID_ENTIDADE", alfa},
                                    {"ID_FORMA_PGTO", vista}, {"Data_Vale", QDate(2022, 2, 5)},
                                    {"Valor_Total_Vale", 1000.0}});
  db().inserir("VALES_ITENS", "ID_VALE_ITEM",
               {{"ID_VALE", vale}, {"ID_ITEM", parafuso}, {"ID_UNIDADE", pc}, {"Quantidade", 10.0},
                {"Valor_Unit", 100.0}, {"Valor_SubTotal", 1000.0}});
  // The NCM table comes with the codes.
  const auto linhaNcm = db().primeira(QStringLiteral("SELECT ID_NCM FROM NCM WHERE NCM = ?"), {QStringLiteral("73181500")});
  const qint64 ncm = linhaNcm ? linhaNcm->valor(0).toLongLong()
                              : db().inserir("NCM", "ID_NCM", {{"NCM", QStringLiteral("73181500")}});
  const qint64 conjunto = db().inserir("ITEM", "ID_ITEM",
                                       {{"COD_INT_ITEM", QStringLiteral("CJ-10")},
                                        {"COD_EXT_ITEM", QStringLiteral("CF-10")},
                                        {"DESCRI_INT_ITEM", QStringLiteral("Conjunto de fixação M6")},
                                        {"DESCRI_EXT_ITEM", QStringLiteral("Conjunto fixação")},
                                        {"Revisao", QStringLiteral("B")},
                                        {"ID_Unidade", pc}, {"ID_NCM", ncm}, {"Altura", 12.5}});
  db().inserir("ITEM_ESTRUTURA", "ID_ITEM_ESTRUTURA",
               {{"ID_ITEM", conjunto}, {"ID_ITEM_PRODUTO", parafuso}, {"Quantidade", 4.0}, {"ID_Unidade", pc}});
  struct Caso {
    const char* chave;
    QStringList cabecalho;
    const char* tipos;  // per column, of the spreadsheet's cells
    std::vector<QStringList> linhas;
    qint64 registro = 0;  // the record a document is printed for
  };
  const Caso casos[] = {
      // The voucher's heading once (its number, date and total as such,
      // under the words the page prints before them), then the item line
      // its page prints, once for its two copies.
      {"VALES",
       {"Vale nº", "Data", "Cliente", "CNPJ/CPF", "Rua", "Numero", "Bairro", "Cidade", "Forma de pagamento",
        "Total do vale", "Código", "Produto", "Un.", "Placa", "Quantidade", "Valor Unit.", "Subtotal"},
       "NDTTTTTTTNTTTTNNN",
       {{"101", "05/02/2022", "Construtora Alfa", "11.222.333/0001-81", "Rua das Flores", "120", "Centro", "",
         "À vista", "1000,00", "PX-01", "Parafuso sextavado M6", "PC", "", "10,0000", "100,00", "1000,00"}},
       vale},
      // The item's data under the captions beside them, then its structure lines.
      {"FichaTecnicaItem",
       {"DESCRI EXT ITEM", "Código Interno", "Código Comercial", "Descrição Interna", "Rev.", "Un.", "NCM", "Alt.",
        "Larg.", "Prof.", "Ø Int.", "Ø Ext.", "Peso Acabado", "Qtde. Embalagem", "Vida Útil", "Marca/Fabricante",
        "EAN", "Código", "Produto", "Qtde", "Un. (Unidade)"},
       "TTTTTTTNNNNNNNNTTTTNT",
       {{"Conjunto fixação", "CJ-10", "CF-10", "Conjunto de fixação M6", "B", "PC", "73181500", "12,5", "0", "0", "0",
         "0", "", "", "", "", "", "PX-01", "Parafuso sextavado M6", "4,0000", "PC"}},
       conjunto},
      // The product's group ("{Codigo} - {Produto}") is made of the line's
      // own columns: not exported again.
      {"Vales_Por_Cliente_Mes_Produto",
       {"Cliente", "Mês", "Vale", "Data", "Código", "Produto", "Un.", "Placa", "Quantidade", "Valor Unit.",
        "Subtotal"},
       "TTNDTTTTNNN",
       {{"Construtora Alfa", "02/2022", "101", "05/02/2022", "PX-01", "Parafuso sextavado M6", "PC", "", "10,0000",
         "100,00", "1000,00"}}},
      {"BI_Centro_Custo",
       {"Centro de custo", "Títulos", "Recebimentos", "Pagamentos", "Resultado"},
       "TNNNN",
       {{"(não informado)", "1", "0,00", "50,00", "-50,00"},
        {"Produção", "2", "250,50", "300,00", "-49,50"},
        {"Vendas", "3", "1099,90", "1200,00", "-100,10"}}},
      {"BI_Lucratividade",
       {"Mês", "Títulos", "Recebimentos", "Pagamentos", "Resultado"},
       "TNNNN",
       {{"11/2021", "2", "1000,00", "300,00", "700,00"},
        {"01/2022", "1", "250,50", "0,00", "250,50"},
        {"02/2022", "3", "99,90", "1250,00", "-1150,10"}}},
      {"Movimentacao_Financeira_Faturamento_Grupo_Mensal_X_Anual",
       {"Ano", "Mês", "Valor", "Pago", "Saldo"},
       "NTNNN",
       {{"2021", "11/2021", "1000,00", "0,00", "1000,00"},
        {"2021", "12/2021", "250,50", "0,00", "250,50"},
        {"2022", "01/2022", "99,90", "0,00", "99,90"}}},
      {"Movimentacao_Financeira_Agrupado_Participante",
       {"Título", "Parc.", "Cliente", "Lançamento", "Vencimento", "Valor", "Pago", "Saldo"},
       "TNTDDNNN",
       {{"R-1", "1", "Ana Ferragens", "05/11/2021", "20/11/2021", "1000,00", "0,00", "1000,00"},
        {"R-3", "1", "Ana Ferragens", "15/01/2022", "05/02/2022", "99,90", "0,00", "99,90"},
        {"R-2", "1", "Bento Usinagem", "01/12/2021", "10/01/2022", "250,50", "0,00", "250,50"}}},
  };
  QTemporaryDir dir;
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.chave);
    for (auto* p : previews()) delete p;
    ASSERT_TRUE(MDL_Relatorios::ABRE_RELATORIO(QString::fromLatin1(caso.chave), QDate(2021, 11, 1), QDate(2022, 2, 28),
                                               false, QString(), caso.registro, 0, false, 0, 0))
        << prompts.textos().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(previews().size(), 1u);
    form_Preview_Relat* janela = previews().front();
    const QString base = dir.filePath(QString::fromLatin1(caso.chave));
    exportar(*janela, base + QStringLiteral(".csv"), base + QStringLiteral(".xlsx"));

    esperarTabela(base + QStringLiteral(".csv"), base + QStringLiteral(".xlsx"), caso.cabecalho, caso.tipos,
                  caso.linhas);
  }
}

// A summary's line exports what its totals line prints under each column: a
// count, a sum, a ratio of two sums (the term weighted by the amount, not the
// average of the titles' terms) and the share of the group around it; the
// same list with its detail exports each title's own share. A group whose
// label opens with no word takes the caption its definition gives. A summary
// given by sections exports what its group's band prints, under the captions
// the page heading prints above each value.
TEST_P(RelatorioPdf, ExportaOsTotaisARazaoEAParticipacaoDeCadaLinha) {
  const qint64 ana = cliente(QStringLiteral("Ana"));
  const qint64 bia = cliente(QStringLiteral("Bia"));
  struct Titulo {
    const char* numero;
    qint64 entidade;
    bool pagar;
    int dias;
    double valor;
  };
  for (const Titulo& t : {Titulo{"T1", ana, false, 10, 100.0}, Titulo{"T2", ana, false, 40, 300.0},
                          Titulo{"T3", bia, false, 30, 100.0}, Titulo{"P1", ana, true, 20, 200.0}}) {
    const QDate lancamento(2022, 3, 1);
    db().inserir("C_PAGAR_RECEBER", "ID_C_PAGAR_RECEBER",
                 {{"C_RECEBER", t.pagar ? 0 : 1}, {"C_PAGAR", t.pagar ? 1 : 0}, {"ID_ENTIDADE", t.entidade},
                  {"Titulo", QString::fromLatin1(t.numero)}, {"Data_Lancamento", lancamento},
                  {"Data_Vencimento_Inicial", lancamento.addDays(t.dias)}, {"Data_Vencimento", lancamento.addDays(t.dias)},
                  {"Valor_Final", t.valor}});
  }
  const QString consulta = QStringLiteral(R"(
  <consulta>
    <campos>C_PAGAR_RECEBER.C_PAGAR AS Pagar,
            CASE WHEN C_PAGAR_RECEBER.C_PAGAR = 1 THEN 'A pagar' ELSE 'A receber' END AS Tipo,
            C_PAGAR_RECEBER.ID_ENTIDADE AS ID_Cliente, ENTIDADE.RazaoSocial AS Cliente,
            C_PAGAR_RECEBER.Titulo AS Titulo, C_PAGAR_RECEBER.Valor_Final AS Valor,
            ORD_DIAS(C_PAGAR_RECEBER.Data_Lancamento, C_PAGAR_RECEBER.Data_Vencimento) AS Dias,
            C_PAGAR_RECEBER.Valor_Final * ORD_DIAS(C_PAGAR_RECEBER.Data_Lancamento, C_PAGAR_RECEBER.Data_Vencimento) AS Dias_Valor</campos>
    <origem>C_PAGAR_RECEBER JOIN ENTIDADE ON ENTIDADE.ID_ENTIDADE = C_PAGAR_RECEBER.ID_ENTIDADE</origem>
    <ordem>C_PAGAR_RECEBER.C_PAGAR, ENTIDADE.RazaoSocial, C_PAGAR_RECEBER.Titulo</ordem>
  </consulta>)");
  const QString lista = QStringLiteral(R"(
  <colunas>
    <coluna campo="Cliente" titulo="Cliente" largura="4"/>
    <coluna campo="Titulo" titulo="Títulos" largura="1"/>
    <coluna campo="Valor" titulo="Valor" largura="1.5" formato="###,##0.00"/>
    <coluna campo="Dias" titulo="Prazo médio" largura="1.5" formato="###,##0.0"/>
    <coluna campo="Valor" titulo="% do tipo" largura="1.2" funcao="percentual" sobre="Pagar"/>
  </colunas>
  <grupo campo="Pagar" rotulo="{Tipo}" legenda="Conta"/>
  <grupo campo="ID_Cliente" rotulo="{Cliente}" rotuloTotal="{Cliente}">
    <total campo="Titulo" funcao="contagem"/>
    <total campo="Valor"/>
    <total campo="Dias" funcao="razao" numerador="Dias_Valor" divisor="Valor"/>
  </grupo>)");
  const QString secoes = QStringLiteral(R"(
  <cabecalhoPagina altura="6">
    <texto x="0" y="0" largura="60" altura="6">{#TITULO}</texto>
    <texto x="60" y="0" largura="40" altura="6">Cliente</texto>
    <texto x="100" y="0" largura="20" altura="6">Títulos</texto>
    <texto x="120" y="0" largura="30" altura="6">Prazo médio</texto>
    <texto x="150" y="0" largura="20" altura="6">%</texto>
  </cabecalhoPagina>
  <grupo nome="Pagar" campo="Pagar">
    <cabecalho altura="6"><texto x="0" y="0" largura="100" altura="6">{Tipo}</texto></cabecalho>
  </grupo>
  <grupo nome="Cliente" campo="ID_Cliente">
    <rodape altura="6">
      <linha x1="0" y1="0" x2="170" y2="0"/>
      <texto x="60" y="0" largura="40" altura="6">{Cliente}</texto>
      <resumo x="100" y="0" largura="20" altura="6" funcao="contagem"/>
      <resumo x="120" y="0" largura="30" altura="6" funcao="razao" campo="Dias_Valor" divisor="Valor" formato="###,##0.0"/>
      <resumo x="150" y="0" largura="20" altura="6" funcao="percentual" campo="Valor" sobre="Pagar"/>
    </rodape>
  </grupo>
  <detalhe altura="0"/>)");
  struct Caso {
    QString xml;
    QStringList cabecalho;
    const char* tipos;
    std::vector<QStringList> linhas;
  };
  const QStringList cabecalho = {"Conta", "Cliente", "Títulos", "Valor", "Prazo médio", "% do tipo"};
  const Caso casos[] = {
      {R"(<relatorio titulo="Prazo" sintetico="sim">)" + consulta + lista + "</relatorio>",
       cabecalho,
       "TTNNNN",
       {{"A receber", "Ana", "2", "400,00", "32,5", "80,00"},
        {"A receber", "Bia", "1", "100,00", "30,0", "20,00"},
        {"A pagar", "Ana", "1", "200,00", "20,0", "100,00"}}},
      {R"(<relatorio titulo="Prazo">)" + consulta + lista + "</relatorio>",
       cabecalho,
       "TTTNNN",
       {{"A receber", "Ana", "T1", "100,00", "10,0", "20,00"},
        {"A receber", "Ana", "T2", "300,00", "40,0", "60,00"},
        {"A receber", "Bia", "T3", "100,00", "30,0", "20,00"},
        {"A pagar", "Ana", "P1", "200,00", "20,0", "100,00"}}},
      {R"(<relatorio titulo="Prazo">)" + consulta + secoes + "</relatorio>",
       {"Pagar", "Cliente", "Títulos", "Prazo médio", "%"},
       "TTNNN",
       {{"A receber", "Ana", "2", "32,5", "80,00"},
        {"A receber", "Bia", "1", "30,0", "20,00"},
        {"A pagar", "Ana", "1", "20,0", "100,00"}}},
  };
  QTemporaryDir dir;
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.xml.toStdString());
    const auto r = ord::relatorio::Relatorio::preparar(
        ord::relatorio::lerDefinicaoTexto(caso.xml.toUtf8(), QStringLiteral("p.relx")), {}, {});
    const QString csv = dir.filePath(QStringLiteral("prazo.csv"));
    const QString xlsx = dir.filePath(QStringLiteral("prazo.xlsx"));
    ord::relatorio::exportarCsv(*r, csv);
    ord::relatorio::exportarPlanilha(*r, xlsx);
    esperarTabela(csv, xlsx, caso.cabecalho, caso.tipos, caso.linhas);
  }
}

// A document's captions in its exports, as its page prints them: one that
// closes its own "(" keeps the ")", above a value as before one; a caption
// printed before two values names the second by its field too.
TEST_P(RelatorioPdf, ExportaLegendasComParentesesEUnicas) {
  cliente(QStringLiteral("Ana Ferragens"));
  const QByteArray xml = R"(<relatorio titulo="Pesos">
  <consulta><campos>ENTIDADE.ID_ENTIDADE AS Id, ENTIDADE.RazaoSocial AS Nome, ENTIDADE.CNPJ AS Documento</campos>
    <origem>ENTIDADE</origem><ordem>ENTIDADE.ID_ENTIDADE</ordem></consulta>
  <cabecalhoPagina altura="6"><texto x="0" y="0" largura="40" altura="6">T.Setup (Min)</texto></cabecalhoPagina>
  <detalhe altura="6">
    <texto x="0" y="0" largura="40" altura="6">{Id}</texto>
    <texto x="50" y="0" largura="60" altura="6">Peso (kg): {Nome}</texto>
    <texto x="120" y="0" largura="60" altura="6">Peso (kg): {Documento}</texto>
  </detalhe>
</relatorio>)";
  const auto r = ord::relatorio::Relatorio::preparar(ord::relatorio::lerDefinicaoTexto(xml, QStringLiteral("p.relx")), {}, {});
  QTemporaryDir dir;
  const QString csv = dir.filePath(QStringLiteral("p.csv")), xlsx = dir.filePath(QStringLiteral("p.xlsx"));
  ord::relatorio::exportarCsv(*r, csv);
  ord::relatorio::exportarPlanilha(*r, xlsx);
  const QStringList esperado = {"T.Setup (Min)", "Peso (kg)", "Peso (kg) (Documento)"};
  const auto linhas = lerCsv(csv);
  ASSERT_FALSE(linhas.empty());
  EXPECT_EQ(linhas[0], esperado);
  const auto planilha = lerPlanilha(xlsx);
  ASSERT_FALSE(planilha.empty());
  QStringList daPlanilha;
  for (const QVariant& v : planilha[0]) daPlanilha << v.toString();
  EXPECT_EQ(daPlanilha, esperado);
}

ORDANIX_NOS_DOIS_MOTORES(RelatorioPdf);

}  // namespace

}  // namespace test_relatorio_pdf
