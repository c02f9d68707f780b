#pragma once
// Talking to web and FTP servers (libcurl underneath): one synchronous GET
// whose body comes back as text, and one download of a file. Both block the
// calling thread until the answer is complete, the request fails or the
// time-out runs out; nothing else runs meanwhile. Failures come back as a
// Portuguese text fit for a message box.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <chrono>
#include <stdexcept>

#include "platform/erro.h"

namespace ord::rede {

inline constexpr std::chrono::milliseconds TEMPO_LIMITE_PADRAO{10000};

using Cabecalhos = QList<QPair<QByteArray, QByteArray>>;

struct OpcoesGet {
  // Whole request, from connecting to the last byte of the answer.
  std::chrono::milliseconds tempoLimite = TEMPO_LIMITE_PADRAO;
  Cabecalhos cabecalhos;  // extra request headers, sent as given
};

struct OpcoesDownload {
  QString usuario;  // HTTP basic or FTP login; empty for none
  QString senha;
  // A download may take long; it fails when connecting takes longer than this,
  // or when no byte arrives for this long (rounded up to whole seconds).
  std::chrono::milliseconds tempoLimite = TEMPO_LIMITE_PADRAO;
};

struct Resposta {
  // The answer arrived whole. For a GET this holds whatever the HTTP status
  // (an error page is an answer too); a download holds it only when the
  // file was written.
  bool ok() const { return codigoErro == 0; }

  long status = 0;        // HTTP (or FTP) status code; 0 when no answer came
  QByteArray tipo;        // the answer's Content-Type, as sent
  QByteArray bruto;       // GET: the body's bytes
  QString corpo;          // GET: the body decoded by the Content-Type charset (UTF-8 when none)
  int codigoErro = 0;     // libcurl's failure number; 0 when ok
  QString erro;           // Portuguese description of the failure; empty when ok
};

// A failure of a web request, for the modules that pass it on to the screens.
// numero() is libcurl's failure number, or the HTTP status when the failure is
// an error status.
class ErroRede : public Erro {
 public:
  ErroRede(int numero, const QString& texto) : Erro(texto), numero_(numero) {}
  int numero() const { return numero_; }

 private:
  int numero_;
};

// GET of an http or https address.
Resposta get(const QString& url, const OpcoesGet& opcoes = {});

// Downloads an http, https or ftp address to the file `destino`. The bytes go
// to a temporary file in the destination folder, which replaces `destino`
// only when the whole file has arrived; a failed download leaves `destino` as
// it was and no temporary file behind. An HTTP error status is a failure.
Resposta baixar(const QString& url, const QString& destino, const OpcoesDownload& opcoes = {});

}  // namespace ord::rede
