#pragma once
// Text files handed to Windows programs (the NF-e emitter, the accounting
// package, the boleto component): Windows-1252, CRLF after every line, written
// under a temporary name beside the target and put in place only when the
// whole file is written, so a failed or interrupted export never leaves a
// half-written file under the name the other program imports from.
#include <QSaveFile>
#include <QString>

#include "platform/erro_arquivo.h"

namespace ord {

class ArquivoTexto {
 public:
  // Opens the temporary file beside caminho, creating the missing folders.
  // Throws ErroArquivo when the folder or the file cannot be made.
  explicit ArquivoTexto(const QString& caminho);
  ArquivoTexto(const ArquivoTexto&) = delete;
  ArquivoTexto& operator=(const ArquivoTexto&) = delete;
  // Without concluir() the temporary file goes and the target is untouched.
  ~ArquivoTexto();

  // One line, composed and encoded in Windows-1252, then CR LF; control
  // characters are written as blanks. A character the code page does not
  // hold (an emoji, a Chinese letter) is never written as "?": it throws
  // ErroArquivo naming the line, and the file is not made. The writers name
  // the record and field before they get here; this is the last guard.
  void escreverLinha(const QString& linha);
  // Puts the file in place, replacing a file of that name. Throws ErroArquivo.
  void concluir();

  const QString& caminho() const { return caminho_; }

 private:
  // Writes what the lines left in buffer_. Throws ErroArquivo.
  void gravarBuffer();
  [[noreturn]] void recusarCaractere(QStringView texto, qsizetype posicao);

  QString caminho_;
  QSaveFile arquivo_;
  // The lines are encoded into one buffer and written a block at a time (a
  // file of thousands of short lines is one write per block, not per line).
  QByteArray buffer_;
  bool falhou_ = false;
  qint64 linhas_ = 0;
};

// A text as the files write it: composed (NFC) when it holds a combining
// mark, so "e" and a combining acute become the "é" the code page holds.
QString compostoParaArquivo(const QString& texto);
// The position of the first character of texto (already composed) that
// Windows-1252 cannot hold, or -1.
qsizetype foraDoArquivo(QStringView texto);
// A character for a message: itself in quotes and its code point
// ("😀" (U+1F600)); posicao is where it starts in texto.
QString descreverCaractere(QStringView texto, qsizetype posicao);

// A piece of a file name with the characters that no file system takes
// ("/", "\", ":", "*", "?", '"', "<", ">", "|" and control characters) turned
// into "_", and dots alone turned into "_" too, so a stored text can never
// point the name into another folder.
QString nomeArquivoSeguro(const QString& parte);

// The user's desktop folder (the platform's desktop location).
QString pastaAreaTrabalho();
// Replaces the desktop folder (tests); an empty text restores the platform's.
void definirPastaAreaTrabalho(const QString& pasta);

// Puts a copy of arquivo in pasta under nome (replacing a file of that name,
// through a temporary name), and only then deletes the other files of pasta
// that match padraoAntigos ("NFe_*.txt"): older copies of the same kind. A
// file that cannot be deleted stays. Answers false, doing nothing, when pasta
// does not exist. Throws ErroArquivo when the copy cannot be made.
bool publicarCopia(const QString& arquivo, const QString& pasta, const QString& nome,
                   const QString& padraoAntigos);

}  // namespace ord
