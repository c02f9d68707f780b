#pragma once
// The TX2 inclusion file of one boleto, read by the outside boleto component:
// "INCLUIRBOLETO", key=value lines in eleven groups (an empty line after each),
// "SALVARBOLETO". Built from the stored rows alone, so the file says exactly
// what the database holds; the screen asks for the name, shows the warnings
// and writes the lines.
#include <QDate>
#include <QString>
#include <QStringList>

namespace ord {
class Banco;
}

namespace MDL_API_BOLETO {

struct ArquivoTx2 {
  QStringList linhas;  // the file's lines, without line ends
  // What was missing, in the order it was met ("Endereço Principal do Sacado
  // não encontrado.", "Sacado Avalista não encontrado.", ...): the file is
  // complete all the same.
  QStringList avisos;
};

// The file of the company's live boleto. Throws ord::NaoEncontrado with
// "Boleto não encontrado." (no live boleto of that company under that key) or
// "Sacado não encontrado." (its payer is missing or deleted); a database
// failure comes as ord::ErroBanco. A value's line breaks become blanks, since
// the component reads one key per line.
ArquivoTx2 GERAR_ARQUIVO_TX2_BOLETO(ord::Banco& banco, qint64 idEmpresa, qint64 idBoleto);

// "<pasta>/BOLETOS/INCLUSAO/Boleto_2022_02_24_NumBoleto_15_.txt".
QString NOME_PROPOSTO(const QString& pastaTrabalho, const QDate& dia, qint64 idBoleto);

// Writes the lines in Windows-1252 with CR LF under a temporary name and puts
// the file in place only when whole (missing folders are made). Throws
// ord::ErroArquivo; a failed write leaves an earlier file of that name intact.
void GRAVAR(const ArquivoTx2& arquivo, const QString& caminho);

}  // namespace MDL_API_BOLETO
