// The module "ordanix_planilha": spreadsheets written by libxlsxwriter, loaded
// by the first spreadsheet (platform/planilha_xlsx.cpp).
#include "platform/planilha_xlsx.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUuid>

#include <cstdio>

#include <xlsxwriter.h>

namespace ord {

namespace {

// The sheet and format pointers belong to the workbook and die when it is closed. A non-null livro
// means the workbook is still open.
struct Estado {
  QString caminho;
  QString temporario;
  lxw_workbook* livro = nullptr;
  lxw_worksheet* aba = nullptr;
  lxw_format* negrito = nullptr;
  lxw_format* data = nullptr;
  QHash<QString, lxw_format*> numeros;
  lxw_error falha = LXW_NO_ERROR;

  // Keeps only the first error. Cell writes do not throw; concluir() reports what was noted here.
  void anotar(lxw_error e) {
    if (e != LXW_NO_ERROR && falha == LXW_NO_ERROR) falha = e;
  }
  [[noreturn]] void falhar(const QString& motivo) const {
    throw ErroArquivo(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, motivo));
  }
};

class MotorXlsx final : public PlanilhaXlsx::Motor {
 public:
  MotorXlsx(const QString& caminho, const QString& nomeAba);
  ~MotorXlsx() override;
  void texto(int linha, int coluna, const QString& t, PlanilhaXlsx::Estilo estilo) override;
  void numero(int linha, int coluna, double v, const QString& formato) override;
  void data(int linha, int coluna, const QDate& d) override;
  void novaAba(const QString& nome) override;
  void concluir() override;

 private:
  std::unique_ptr<Estado> e_ = std::make_unique<Estado>();
};

MotorXlsx::MotorXlsx(const QString& caminho, const QString& nomeAba) {
  e_->caminho = caminho;
  const QFileInfo info(caminho);
  if (!QDir().mkpath(info.absolutePath())) e_->falhar(QStringLiteral("a pasta não pôde ser criada"));
  // The temporary file sits in the target's own folder so that the final rename stays on one file
  // system. For vendas.xlsx the name looks like .vendas.xlsx.1a2b3c4d.tmp, the random part keeping
  // two exports apart.
  e_->temporario = QDir(info.absolutePath())
                       .filePath(QStringLiteral(".%1.%2.tmp").arg(info.fileName(),
                                                                   QUuid::createUuid().toString(QUuid::Id128).left(8)));
  lxw_workbook_options opcoes{};
  // In this mode the library holds just the current row in memory, so callers must write rows from
  // top to bottom.
  opcoes.constant_memory = LXW_TRUE;
  // Held in a named variable because opcoes only points at these bytes, which must last until the
  // workbook is created.
  const QByteArray tmpdir = QDir::tempPath().toLocal8Bit();
  opcoes.tmpdir = const_cast<char*>(tmpdir.constData());
  e_->livro = workbook_new_opt(QFile::encodeName(e_->temporario).constData(), &opcoes);
  if (!e_->livro) e_->falhar(QStringLiteral("a planilha não pôde ser criada"));
  // Excel allows at most 31 characters in a sheet name, so a name of 40 loses its last 9.
  e_->aba = workbook_add_worksheet(e_->livro, nomeAba.left(31).toUtf8().constData());
  e_->negrito = workbook_add_format(e_->livro);
  format_set_bold(e_->negrito);
  e_->data = workbook_add_format(e_->livro);
  format_set_num_format(e_->data, "dd/mm/yyyy");
  if (!e_->aba) e_->falhar(QStringLiteral("a planilha não pôde ser criada"));
}

MotorXlsx::~MotorXlsx() {
  // Still open here means concluir() never took the workbook. Closing is what frees the library's
  // memory, but it also writes the file, so the temporary is removed afterwards; the target is not
  // touched.
  if (e_->livro) {
    workbook_close(e_->livro);
    QFile::remove(e_->temporario);
  }
}

void MotorXlsx::texto(int linha, int coluna, const QString& t, PlanilhaXlsx::Estilo estilo) {
  e_->anotar(worksheet_write_string(e_->aba, static_cast<lxw_row_t>(linha), static_cast<lxw_col_t>(coluna),
                                    t.toUtf8().constData(), estilo == PlanilhaXlsx::Estilo::Negrito ? e_->negrito : nullptr));
}

void MotorXlsx::numero(int linha, int coluna, double v, const QString& formato) {
  lxw_format* f = nullptr;
  if (!formato.isEmpty()) {
    // One format per distinct pattern: a thousand cells with the same pattern share one, instead
    // of adding a thousand to the workbook. An empty pattern leaves f null, the default format.
    f = e_->numeros.value(formato);
    if (!f) {
      f = workbook_add_format(e_->livro);
      format_set_num_format(f, formato.toUtf8().constData());
      e_->numeros.insert(formato, f);
    }
  }
  e_->anotar(worksheet_write_number(e_->aba, static_cast<lxw_row_t>(linha), static_cast<lxw_col_t>(coluna), v, f));
}

void MotorXlsx::data(int linha, int coluna, const QDate& d) {
  lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
  e_->anotar(worksheet_write_datetime(e_->aba, static_cast<lxw_row_t>(linha), static_cast<lxw_col_t>(coluna), &dt,
                                      e_->data));
}

void MotorXlsx::novaAba(const QString& nome) {
  // Later writes go to this new sheet. The formats belong to the workbook, so they remain valid on
  // it.
  e_->aba = workbook_add_worksheet(e_->livro, nome.left(31).toUtf8().constData());
  if (!e_->aba) e_->falhar(QStringLiteral("a planilha não pôde ser criada"));
}

void MotorXlsx::concluir() {
  // Taking the pointer out first keeps the destructor from closing the workbook a second time,
  // also when falhar() throws below. No cell may be written after this.
  lxw_workbook* livro = std::exchange(e_->livro, nullptr);
  const lxw_error fechou = workbook_close(livro);
  if (e_->falha != LXW_NO_ERROR || fechou != LXW_NO_ERROR) {
    QFile::remove(e_->temporario);
    // An error noted while writing cells takes precedence over one from closing, as it came first.
    e_->falhar(QString::fromUtf8(lxw_strerror(e_->falha != LXW_NO_ERROR ? e_->falha : fechou)));
  }
  // rename() replaces a file of that name in one step.
  if (std::rename(QFile::encodeName(e_->temporario).constData(), QFile::encodeName(e_->caminho).constData()) != 0) {
    // A failed rename leaves no temporary behind, and any earlier file at the target stays as it
    // was.
    QFile::remove(e_->temporario);
    e_->falhar(QStringLiteral("o arquivo não pôde ser posto no lugar"));
  }
}

}  // namespace

}  // namespace ord

extern "C" Q_DECL_EXPORT void ordanix_planilha_abrir(const QString& caminho, const QString& nomeAba,
                                                    std::unique_ptr<ord::PlanilhaXlsx::Motor>& saida) {
  // Assigned only once construction succeeds: if the constructor throws, saida keeps what it held.
  saida = std::make_unique<ord::MotorXlsx>(caminho, nomeAba);
}
