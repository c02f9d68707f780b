/*
 * Checks the PDF viewer, the picture viewer, the shared file dialog and the screen that keeps PDF
 * files in the database. Helpers write PDF and image files into a temporary folder, and a scripted
 * prompt plays the user: answers are queued before a button is pressed, and what was asked is read
 * back afterwards. Viewers are looked up by name in the screen registry, so both fixtures destroy
 * them and make the registry forget them in TearDown. The document tests also use the database
 * that ComBanco sets up, and their screen must be gone before it is torn down.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "foundation/form_dialog.h"
#include "foundation/form_pdf_prototipo.h"
#include "foundation/form_preview_imagem.h"
#include "foundation/form_preview_pdf.h"
#include "foundation/telas_foundation.h"
#include "foundation/visor_pdf.h"
#include "platform/telas.h"
#include "support/banco_teste.h"
#include "support/prompt_roteiro.h"
#include "support/tela_teste.h"

namespace test_documentos {

namespace {

using teste::Exibido;

// A new writer already stands on its first page, so newPage comes only before the later ones: n =
// 3 makes two calls and gives three pages. The black top half lets a test tell a rendered page
// from a blank one.
QByteArray pdfComPaginas(int n) {
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  {
    // Painter and writer live in an inner block because the PDF is completed as they are
    // destroyed, painter first. Returned any earlier, the bytes would be an unfinished document.
    QPdfWriter w(&buf);
    QPainter p(&w);
    for (int i = 0; i < n; ++i) {
      if (i > 0) w.newPage();
      p.fillRect(QRect(0, 0, w.width(), w.height() / 2), Qt::black);
    }
  }
  return bytes;
}

// The assertions need a void function and leave only this helper: the calling test goes on,
// already marked as failed.
void gravar(const QString& caminho, const QByteArray& bytes) {
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray ler(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file dialogs remember what they were asked, folder and filter included.
class PromptArquivos : public teste::PromptRoteiro {
 public:
  std::optional<QString> abrirArquivo(const ord::PedidoArquivo& p) override {
    pedidos.push_back(p);
    return PromptRoteiro::abrirArquivo(p);
  }
  std::optional<QString> salvarArquivo(const ord::PedidoArquivo& p) override {
    pedidos.push_back(p);
    return PromptRoteiro::salvarArquivo(p);
  }
  std::vector<ord::PedidoArquivo> pedidos;
};

// Deleting a null pointer does nothing, so a null result needs no check. The registry forgets its
// instances last, once the names have been used to find them.
void fecharVisores() {
  for (const char* nome : {"Form_Preview_PDF", "Form_Preview_Imagem", "Form_PDF_PROTOTIPO"}) {
    delete ord::Telas::instancia(nome);
  }
  ord::Telas::esquecerInstancias();
}

class Visores : public ::testing::Test {
 protected:
  void SetUp() override { ord::registrarTelasFoundation(); }
  // Runs before the fixture's members are destroyed, so the viewers go while the folder and the
  // prompts still exist.
  void TearDown() override { fecharVisores(); }
  QString arquivo(const QString& nome) const { return dir.filePath(nome); }
  static Form_Preview_PDF* visorPdf() {
    return qobject_cast<Form_Preview_PDF*>(ord::Telas::instancia("Form_Preview_PDF"));
  }
  QTemporaryDir dir;
  PromptArquivos prompts;
};

TEST_F(Visores, DialogoCompartilhadoGuardaTituloEPastaEOCancelarDaImagemDevolveVazio) {
  DialogoComum& d = *Form_Dialog::instancia().ShowOpen;
  EXPECT_TRUE(d.isHidden());
  d.DialogTitle = QStringLiteral("Salvar XML autorizado");
  d.InitDir = QStringLiteral("/srv/xml");
  d.FileName = QStringLiteral("nota.xml");
  // No answer was queued, which the script treats as a cancelled dialog.
  EXPECT_FALSE(d.ShowSave());
  EXPECT_EQ(d.FileName, QStringLiteral("nota.xml"));  // a cancel leaves the name as it was

  prompts.responderTexto(QStringLiteral("/srv/xml/logo.png"));
  EXPECT_EQ(MDL_FUNCOES::SELECIONA_IMAGEM(), QStringLiteral("/srv/xml/logo.png"));
  // Title and folder set on the shared dialog carry over to the picture request, while the file
  // name left there does not. The reference points into a vector that the next dialog appends to,
  // so it must not be read after the second SELECIONA_IMAGEM.
  const ord::PedidoArquivo& p = prompts.pedidos.back();
  EXPECT_EQ(p.titulo, QStringLiteral("Salvar XML autorizado"));
  EXPECT_EQ(p.pasta, QStringLiteral("/srv/xml"));
  EXPECT_TRUE(p.nome.isEmpty());
  EXPECT_EQ(p.filtro, QStringLiteral("All Picture Files|*.bmp;*.jpg;*.gif;*.png|JPEG (*.jpg)|*.jpg|Bitmap (*.bmp)|"
                                     "*.bmp|Graphics Interchange Format (*.gif)|*.gif|Portable Network Graphic "
                                     "(*.png)|*.png"));
  EXPECT_EQ(prompts.exibidos().back().tipo, Exibido::Tipo::AbrirArquivo);

  EXPECT_TRUE(MDL_FUNCOES::SELECIONA_IMAGEM().isEmpty());
}

TEST_F(Visores, PdfMostraAsPaginasNumaJanelaSoERecusaArquivoCorrompido) {
  gravar(arquivo("dois.pdf"), pdfComPaginas(2));
  gravar(arquivo("um.pdf"), pdfComPaginas(1));
  ASSERT_TRUE(Form_Preview_PDF::Abre_PDF(arquivo("dois.pdf")));
  Form_Preview_PDF* tela = visorPdf();
  ASSERT_NE(tela, nullptr);
  EXPECT_EQ(tela->windowTitle(), QStringLiteral("Visualizando Arquivo PDF"));
  EXPECT_EQ(tela->pdfmain()->paginas(), 2);
  // Pages count from 0. The black fill ends at half the height, so a point at a quarter of it
  // falls inside at whatever size the page is rendered.
  const QImage pagina = tela->pdfmain()->imagemPagina(0);
  ASSERT_FALSE(pagina.isNull());
  EXPECT_EQ(pagina.pixelColor(pagina.width() / 2, pagina.height() / 4), QColor(Qt::black));  // drawn, not blank
  EXPECT_TRUE(tela->isMaximized());

  // The viewer follows the window's size.
  tela->showNormal();
  tela->resize(500, 300);
  EXPECT_EQ(tela->pdfmain()->size(), QSize(500, 300));

  ASSERT_TRUE(Form_Preview_PDF::Abre_PDF(arquivo("um.pdf")));
  EXPECT_EQ(visorPdf(), tela);
  EXPECT_EQ(tela->pdfmain()->paginas(), 1);

  // A file that is no PDF, or none at all: told, and the document shown stays.
  QByteArray corrompido = pdfComPaginas(1);
  // The cut drops the end of the file, where a PDF keeps its trailer, and the bytes replaced next
  // are the %PDF signature at its start.
  corrompido.truncate(corrompido.size() / 3);
  corrompido.replace(0, 4, "XXXX");
  gravar(arquivo("ruim.pdf"), corrompido);
  for (const QString& ruim : {arquivo("ruim.pdf"), arquivo("nao_existe.pdf")}) {
    prompts.limpar();
    EXPECT_FALSE(Form_Preview_PDF::Abre_PDF(ruim));
    ASSERT_EQ(prompts.exibidos().size(), 1u);
    EXPECT_TRUE(prompts.exibidos()[0].texto.startsWith(QStringLiteral("Não foi possível abrir o arquivo PDF:\n") +
                                                      QDir::toNativeSeparators(ruim)));
    EXPECT_EQ(prompts.exibidos()[0].titulo, QStringLiteral("ERRO."));
    EXPECT_EQ(prompts.exibidos()[0].icone, ord::Icone::Critico);
    EXPECT_EQ(tela->pdfmain()->paginas(), 1);
  }
}

TEST_F(Visores, ImagemEsticadaNumQuadroFixoEArquivoIlegivelAvisado) {
  QImage img(40, 20, QImage::Format_RGB32);
  img.fill(Qt::red);
  ASSERT_TRUE(img.save(arquivo("maquina.png")));
  gravar(arquivo("quebrada.png"), "nao e imagem");

  ASSERT_TRUE(Form_Preview_Imagem::Abre_Imagem(arquivo("maquina.png")));
  QWidget* tela = ord::Telas::instancia("Form_Preview_Imagem");
  ASSERT_NE(tela, nullptr);
  auto* quadro = tela->findChild<QLabel*>("Imagem_Maquina");
  ASSERT_NE(quadro, nullptr);
  EXPECT_EQ(quadro->pixmap().size(), QSize(40, 20));
  EXPECT_TRUE(quadro->hasScaledContents());
  EXPECT_TRUE(tela->isMaximized());
  tela->showNormal();
  tela->resize(300, 200);
  // Unlike the PDF viewer, the frame does not follow the window: it keeps 1006 x 575 even when the
  // window is 300 x 200.
  EXPECT_EQ(quadro->geometry(), QRect(2, 4, 1006, 575));

  EXPECT_FALSE(Form_Preview_Imagem::Abre_Imagem(arquivo("quebrada.png")));
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_TRUE(prompts.exibidos()[0].texto.startsWith(QStringLiteral("Não foi possível abrir a imagem:\n")));
  EXPECT_EQ(quadro->pixmap().size(), QSize(40, 20));
}

class DocumentosPdf : public teste::ComBanco {
 protected:
  void SetUp() override {
    ComBanco::SetUp();
    // A skip in the base SetUp returns from that function only, so this one must stop by itself
    // before it builds a screen.
    if (IsSkipped()) return;
    ord::registrarTelasFoundation();
    tela = std::make_unique<Form_PDF_PROTOTIPO>();
    tela->show();
    lista = tela->findChild<QTreeWidget*>("ListView_Docs");
    nome = tela->findChild<QLineEdit*>("txt_nome_Doc");
    caminho = tela->findChild<QLineEdit*>("txt_CaminhoImagem");
    ASSERT_TRUE(lista && nome && caminho);
  }
  void TearDown() override {
    // The screen goes before the base fixture's teardown; lista, nome and caminho belong to it and
    // are invalid from here on. After a skip tela is null and reset does nothing.
    tela.reset();
    fecharVisores();
    ComBanco::TearDown();
  }
  // Chooses the file through the open dialog and stores it.
  void guardar(const QString& arquivo, const QString& nomeDoc) {
    prompts.responderTexto(arquivo);
    teste::pressionar(tela.get(), "Command1");
    nome->setText(nomeDoc);
    teste::pressionar(tela.get(), "Command2");
  }
  void selecionar(int linha) { lista->setCurrentItem(lista->topLevelItem(linha)); }

  QTemporaryDir dir;
  PromptArquivos prompts;
  std::unique_ptr<Form_PDF_PROTOTIPO> tela;
  QTreeWidget* lista = nullptr;
  QLineEdit* nome = nullptr;
  QLineEdit* caminho = nullptr;
};

TEST_P(DocumentosPdf, GuardaEDevolveOsBytesIntactos) {
  // Random bytes, not a PDF: storing and exporting must not depend on the content. The leading
  // zero would cut the data to nothing if it were handled as a C string, and 0xFF never occurs in
  // valid UTF-8.
  QByteArray binario(70000, Qt::Uninitialized);
  for (char& c : binario) c = static_cast<char>(QRandomGenerator::global()->bounded(256));
  binario[0] = '\0';
  binario[1] = '\xff';
  const QString origem = dir.filePath("contrato.pdf");
  gravar(origem, binario);

  guardar(origem, QStringLiteral("Contrato d'Oeste"));
  EXPECT_EQ(prompts.pedidos.back().filtro, QStringLiteral("PDF |*.pdf|"));
  EXPECT_TRUE(caminho->text().isEmpty());
  EXPECT_TRUE(nome->text().isEmpty());
  guardar(origem, QString());
  ASSERT_EQ(lista->topLevelItemCount(), 2);
  EXPECT_EQ(lista->topLevelItem(0)->text(1), QStringLiteral("Contrato d'Oeste"));
  EXPECT_EQ(lista->topLevelItem(1)->text(1), QString());
  EXPECT_FALSE(lista->topLevelItem(0)->text(2).isEmpty());
  // Newest key first, so the name read is that of the second document. NULL and empty text both
  // compare equal to QString().
  EXPECT_EQ(db().escalar("SELECT \"Nome Documento\" FROM PDF_PROTOTIPO ORDER BY ID_DOCUMENTO DESC").toString(),
            QString());

  // Saved over a longer file: exactly the stored bytes remain.
  const QString destino = dir.filePath("copia.pdf");
  gravar(destino, QByteArray(200000, 'z'));
  // The target holds 200000 bytes against the 70000 stored; without truncation, 130000 bytes of
  // the old file would remain at the end.
  selecionar(0);
  prompts.responderTexto(destino);
  teste::pressionar(tela.get(), "Command3");
  EXPECT_EQ(prompts.pedidos.back().nome, QStringLiteral("Documento_X"));
  EXPECT_EQ(prompts.pedidos.back().filtro, QStringLiteral("PDF| *.pdf"));
  EXPECT_EQ(ler(destino), binario);

  // A cancelled save dialog writes nothing.
  QFile::remove(destino);
  // Row 0 is still selected and no answer is queued, so the dialog opens and is cancelled. The
  // last check proves that it did open and that the press was not simply ignored.
  teste::pressionar(tela.get(), "Command3");
  EXPECT_FALSE(QFile::exists(destino));
  EXPECT_EQ(prompts.exibidos().back().tipo, Exibido::Tipo::SalvarArquivo);
}

TEST_P(DocumentosPdf, VisualizaPeloVisorEAvisaOQueNaoPodeFazer) {
  const QString origem = dir.filePath("folheto.pdf");
  gravar(origem, pdfComPaginas(3));

  // Nothing selected yet.
  teste::pressionar(tela.get(), "Command4");
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].texto, QStringLiteral("Selecione um documento na lista."));

  // A path that cannot be read: told, the boxes kept, nothing stored.
  prompts.limpar();
  caminho->setText(dir.filePath("sumiu.pdf"));
  nome->setText("Folheto");
  teste::pressionar(tela.get(), "Command2");
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_TRUE(prompts.exibidos()[0].texto.startsWith(QStringLiteral("Não foi possível ler o arquivo:")));
  EXPECT_EQ(nome->text(), QStringLiteral("Folheto"));
  EXPECT_EQ(lista->topLevelItemCount(), 0);

  caminho->setText(origem);
  teste::pressionar(tela.get(), "Command2");
  ASSERT_EQ(lista->topLevelItemCount(), 1);
  selecionar(0);
  prompts.limpar();
  teste::pressionar(tela.get(), "Command4");
  EXPECT_TRUE(prompts.exibidos().empty());
  auto* visor = qobject_cast<Form_Preview_PDF*>(ord::Telas::instancia("Form_Preview_PDF"));
  ASSERT_NE(visor, nullptr);
  EXPECT_EQ(visor->pdfmain()->paginas(), 3);
}

// A TEST_P suite runs nothing until it is instantiated, so each such fixture needs this call.
ORDANIX_NOS_DOIS_MOTORES(DocumentosPdf);

}  // namespace

}  // namespace test_documentos
