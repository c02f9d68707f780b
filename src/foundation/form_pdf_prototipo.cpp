/*
 * Stores PDF files as rows of PDF_PROTOTIPO, lists them, and shows or exports the selected one.
 * The list's selection sets idDocumentoAtual_, and both showing and exporting fetch the full bytes
 * through documentoSelecionado, since the list itself holds only the beginning of each document.
 * Saving reads the chosen file whole, inserts it and reloads the list. Dialog_PDF serves both
 * opening and saving, so each use sets its own file name and filter first.
 */
#include "foundation/form_pdf_prototipo.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QTemporaryFile>

#include <cstring>

#include "foundation/dialogo_comum.h"
#include "foundation/form_preview_pdf.h"
#include "platform/banco.h"
#include "platform/prompt.h"
#include "platform/tela.h"
#include "ui_form_pdf_prototipo.h"

namespace {

// The list shows the beginning of each document as text, two bytes to a
// character; a list cell shows no more, so no more is fetched.
constexpr int kBytesNaLista = 256;

// Copies the bytes straight into 16-bit characters, in the machine's byte order. An odd last byte
// becomes a character of its own: 5 bytes give 2 characters from the copy and 1 appended.
QString bytesComoTexto(const QByteArray& bytes) {
  QString s(bytes.size() / 2, Qt::Uninitialized);
  std::memcpy(s.data(), bytes.constData(), static_cast<size_t>(s.size()) * sizeof(QChar));
  if (bytes.size() % 2) s.append(QChar(static_cast<uchar>(bytes.back())));
  return s;
}

// Expects %1 for the path and %2 for the reason. Both go in through a single arg call, so a path
// that happens to contain "%2" is not itself substituted.
void falhaArquivo(const QString& texto, const QString& caminho, const QString& motivo) {
  ord::erro(texto.arg(QDir::toNativeSeparators(caminho), motivo));
}

}  // namespace

Form_PDF_PROTOTIPO::Form_PDF_PROTOTIPO(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::Form_PDF_PROTOTIPO>()) {
  ui->setupUi(this);
  connect(ui->ListView_Docs, &QTreeWidget::itemSelectionChanged, this, &Form_PDF_PROTOTIPO::ListView_Docs_Click);
  // The handler follows the selection: the keys select the row they reach,
  // the one row of a list too, as every list the keys move does.
  new ord::TeclasDaLista(ui->ListView_Docs, nullptr);
  connect(ui->Command1, &QPushButton::clicked, this, &Form_PDF_PROTOTIPO::Command1_Click);
  connect(ui->Command2, &QPushButton::clicked, this, &Form_PDF_PROTOTIPO::Command2_Click);
  connect(ui->Command3, &QPushButton::clicked, this, &Form_PDF_PROTOTIPO::Command3_Click);
  connect(ui->Command4, &QPushButton::clicked, this, &Form_PDF_PROTOTIPO::Command4_Click);
  // Loaded from the constructor, so the list is filled before the widget is first shown.
  Form_Load();
}

Form_PDF_PROTOTIPO::~Form_PDF_PROTOTIPO() = default;

void Form_PDF_PROTOTIPO::Form_Load() { CARREGA_LISTVIEW_DOCS(); }

void Form_PDF_PROTOTIPO::CARREGA_LISTVIEW_DOCS() {
  QTreeWidget* lista = ui->ListView_Docs;
  // Clearing and refilling the list must not reach ListView_Docs_Click: it would overwrite
  // idDocumentoAtual_ while the loop below still compares rows with it.
  const QSignalBlocker bloqueio(lista);
  lista->clear();
  try {
    auto& b = ord::CONEXAO_BANCO();
    b.percorrer(QStringLiteral("SELECT ID_DOCUMENTO, \"Nome Documento\" AS NOME, "
                               "substr(Documento, 1, %1) AS INICIO FROM PDF_PROTOTIPO ORDER BY ID_DOCUMENTO")
                    .arg(kBytesNaLista),
                {}, [&](const ord::Linha& l) {
                  auto* item = new QTreeWidgetItem(lista);
                  item->setText(0, QString::number(l.inteiro(QStringLiteral("ID_DOCUMENTO"))));
                  item->setText(1, l.texto(QStringLiteral("NOME")));
                  // At most 256 bytes arrive here, so the cell holds at most 128 characters.
                  item->setText(2, bytesComoTexto(l.valor(QStringLiteral("INICIO")).toByteArray()));
                  // The document kept selected across a reload is still the one acted on.
                  if (l.inteiro(QStringLiteral("ID_DOCUMENTO")) == idDocumentoAtual_) lista->setCurrentItem(item);
                  return true;
                });
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto());
  }
}

// Zero stands for no selection, and documentoSelecionado relies on it to skip the query.
void Form_PDF_PROTOTIPO::ListView_Docs_Click() {
  idDocumentoAtual_ = 0;
  if (const QTreeWidgetItem* item = ui->ListView_Docs->currentItem()) idDocumentoAtual_ = item->text(0).toLongLong();
}

void Form_PDF_PROTOTIPO::ADICIONA_CAMINHO_IMAGEM() {
  DialogoComum& d = *ui->Dialog_PDF;
  // Cleared so that a cancelled dialog gives an empty name, which then empties the path box too.
  d.FileName.clear();
  d.Filter = QStringLiteral("PDF |*.pdf|");
  d.ShowOpen();
  ui->txt_CaminhoImagem->setText(d.FileName);
}

void Form_PDF_PROTOTIPO::Command1_Click() { ADICIONA_CAMINHO_IMAGEM(); }

bool Form_PDF_PROTOTIPO::SALVAR_PDF() {
  const QString caminho = ui->txt_CaminhoImagem->text();
  if (caminho.trimmed().isEmpty()) {
    ord::aviso(QStringLiteral("Escolha o arquivo PDF a guardar."), ord::Icone::Exclamacao,
               QStringLiteral("ATENÇÃO."));
    return false;
  }
  QFile arquivo(caminho);
  if (!arquivo.open(QIODevice::ReadOnly)) {
    falhaArquivo(QStringLiteral("Não foi possível ler o arquivo:\n%1\n\n%2"), caminho, arquivo.errorString());
    return false;
  }
  const QByteArray bytes = arquivo.readAll();
  // readAll has no failure result of its own: a read that breaks off just returns fewer bytes.
  // Checking the error first keeps a truncated file out of the database and a failed read from
  // being reported as an empty file.
  if (arquivo.error() != QFileDevice::NoError) {
    falhaArquivo(QStringLiteral("Não foi possível ler o arquivo:\n%1\n\n%2"), caminho, arquivo.errorString());
    return false;
  }
  if (bytes.isEmpty()) {
    ord::aviso(QStringLiteral("O arquivo está vazio e não foi guardado:\n%1").arg(QDir::toNativeSeparators(caminho)),
               ord::Icone::Exclamacao, QStringLiteral("ATENÇÃO."));
    return false;
  }
  try {
    ord::CONEXAO_BANCO().inserir(QStringLiteral("PDF_PROTOTIPO"), QStringLiteral("ID_DOCUMENTO"),
                                 {{QStringLiteral("\"Nome Documento\""), ui->txt_nome_Doc->text()},
                                  {QStringLiteral("Documento"), bytes}});
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto());
    return false;
  }
  return true;
}

void Form_PDF_PROTOTIPO::Command2_Click() {
  // The boxes are cleared only after a successful insert, so a failed save leaves the path and
  // name there for another try.
  if (!SALVAR_PDF()) return;
  ui->txt_CaminhoImagem->clear();
  ui->txt_nome_Doc->clear();
  CARREGA_LISTVIEW_DOCS();
}

// Gives nullopt once the user has been told why: a database error, or no row for the selection. A
// row that exists but holds no bytes gives an empty array instead, so callers test for both.
std::optional<QByteArray> Form_PDF_PROTOTIPO::documentoSelecionado() {
  std::optional<ord::Linha> linha;
  try {
    if (idDocumentoAtual_ != 0) {
      linha = ord::CONEXAO_BANCO().primeira(
          QStringLiteral("SELECT Documento FROM PDF_PROTOTIPO WHERE ID_DOCUMENTO = ?"), {idDocumentoAtual_});
    }
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto());
    return std::nullopt;
  }
  // Reached with id 0 and also when the row is gone from the table, because a reload does not
  // reset idDocumentoAtual_ when its row is missing.
  if (!linha) {
    ord::aviso(QStringLiteral("Selecione um documento na lista."), ord::Icone::Exclamacao, QStringLiteral("ATENÇÃO."));
    return std::nullopt;
  }
  return linha->valor(QStringLiteral("Documento")).toByteArray();
}

void Form_PDF_PROTOTIPO::Visualizar_PDF_NA_TELA() {
  const auto doc = documentoSelecionado();
  // An empty document has nothing to show.
  if (!doc || doc->isEmpty()) return;
  // A file of this user alone, removed once the viewer has read it.
  QTemporaryFile previa(QDir(QDir::tempPath()).filePath(QStringLiteral("ordanix-pdfpreview-XXXXXX.pdf")));
  // The steps run in order and stop at the first failure. The flush pushes buffered bytes out, so
  // a write error shows up here and not after the viewer has been given the file.
  if (!previa.open() || previa.write(*doc) != doc->size() || !previa.flush()) {
    falhaArquivo(QStringLiteral("Não foi possível gravar o arquivo:\n%1\n\n%2"), previa.fileName(),
                 previa.errorString());
    return;
  }
  // Closing releases the handle but keeps the file and its name; the file is removed when previa
  // goes out of scope. Abre_PDF must therefore have finished reading it by the time it returns.
  previa.close();
  Form_Preview_PDF::Abre_PDF(previa.fileName());
}

void Form_PDF_PROTOTIPO::Command4_Click() { Visualizar_PDF_NA_TELA(); }

void Form_PDF_PROTOTIPO::Exportar_Documento_Direto() {
  const auto doc = documentoSelecionado();
  if (!doc || doc->isEmpty()) return;
  DialogoComum& d = *ui->Dialog_PDF;
  // Replaces whatever path the last use left, so every export starts from this suggested name.
  d.FileName = QStringLiteral("Documento_X");
  d.Filter = QStringLiteral("PDF| *.pdf");
  if (!d.ShowSave()) return;
  // Written beside the chosen name and put in its place only when complete.
  QSaveFile destino(d.FileName);
  // The commit comes last and only after a full-length write. If an earlier step fails, destino is
  // destroyed uncommitted and a file already at the chosen name keeps its old content.
  if (!destino.open(QIODevice::WriteOnly) || destino.write(*doc) != doc->size() || !destino.commit()) {
    falhaArquivo(QStringLiteral("Não foi possível gravar o arquivo:\n%1\n\n%2"), d.FileName, destino.errorString());
  }
}

void Form_PDF_PROTOTIPO::Command3_Click() { Exportar_Documento_Direto(); }
