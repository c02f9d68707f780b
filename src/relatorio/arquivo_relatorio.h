#pragma once
// A report file is fetched from the download location the moment it is
// opened and missing from the report folder; a file already there is used as
// it is. Kept beside the report runner, which is its caller; the updates of
// the main window use the same download location.
#include <QString>

#include "platform/erro.h"

namespace ord::atualizacoes {

// A step of an update that failed, with a Portuguese text fit for a message box.
class ErroAtualizacao : public ord::Erro {
 public:
  using Erro::Erro;
};

// The download location (MDL_GLOBAIS::URL_RELATORIOS), ending with "/".
// Throws ErroAtualizacao when none is configured.
QString enderecoDownload();

// --- One report file -------------------------------------------------------

// Makes sure the report file `nome` (a bare file name) is in the report
// folder, recreating the folder when it is missing and downloading the file
// from URL_RELATORIOS + "RELATORIOS/" + nome when it is absent. A file already
// there is used as it is. The download only lands complete: a failed one
// leaves nothing behind, so the next opening tries again. Shows nothing;
// answers empty text when the file is there, otherwise why it is not.
QString baixarArquivoRelatorio(const QString& nome);

// The same for the full path of a report file (the report folder + "/" +
// name), telling the user itself only of a report folder that cannot be
// created ("ERRO."). The answer says what became of the file, for the caller
// to tell the rest.
struct ArquivoRelatorio {
  enum class Situacao {
    Presente,       // there, or downloaded now
    PastaFalhou,    // the report folder could not be made (already shown)
    Ausente,        // the download location has no such file, or there is none
    FalhaDownload,  // the download failed (no connection, a server error...)
  };
  Situacao situacao = Situacao::Presente;
  QString motivo;  // why the file is not there; empty when it is
};
ArquivoRelatorio VERIFICIAR_RELATORIO_PASTA(const QString& caminho);

}  // namespace ord::atualizacoes
