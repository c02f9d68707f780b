#pragma once
// Spreadsheets (XLSX) written through libxlsxwriter in its constant-memory
// mode: rows go to the file as they come, in order, so a sheet of hundreds of
// thousands of rows costs no more memory than one. The file is written under
// a temporary name beside the target and put in place only when complete.
// The writer lives in the module "ordanix_planilha", loaded by the first
// spreadsheet, so the program starts without libxlsxwriter and what it brings.
#include <QDate>
#include <QString>

#include <memory>

#include "platform/arquivo_texto.h"

namespace ord {

class PlanilhaXlsx {
 public:
  // Number formats of the cells, in the spreadsheet's own notation ("#,##0.00").
  enum class Estilo { Texto, Negrito };
  // Opens the temporary file beside caminho with one sheet. Throws ErroArquivo.
  PlanilhaXlsx(const QString& caminho, const QString& nomeAba);
  PlanilhaXlsx(const PlanilhaXlsx&) = delete;
  PlanilhaXlsx& operator=(const PlanilhaXlsx&) = delete;
  // Without concluir() the temporary file goes and the target is untouched.
  ~PlanilhaXlsx();

  // Cells of one row after the other (rows in increasing order).
  void texto(int linha, int coluna, const QString& t, Estilo e = Estilo::Texto);
  void numero(int linha, int coluna, double v, const QString& formato);
  void data(int linha, int coluna, const QDate& d);
  // The cells that follow go to a new sheet, from its row 0 (a sheet holds
  // linhasPorAba() rows at most).
  void novaAba(const QString& nome);
  // Closes the workbook and puts the file in place. Throws ErroArquivo.
  void concluir();

  // The rows a sheet holds: 1,048,576, or less for tests (0 gives back the sheet's own).
  static int linhasPorAba();
  static void limitarLinhasPorAba(int n);

  // The module's writer, behind the calls above.
  class Motor {
   public:
    virtual ~Motor() = default;
    virtual void texto(int linha, int coluna, const QString& t, Estilo e) = 0;
    virtual void numero(int linha, int coluna, double v, const QString& formato) = 0;
    virtual void data(int linha, int coluna, const QDate& d) = 0;
    virtual void novaAba(const QString& nome) = 0;
    virtual void concluir() = 0;
  };

 private:
  std::unique_ptr<Motor> m_;
};

}  // namespace ord
