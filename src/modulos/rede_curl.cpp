// The module "ordanix_rede": HTTP and FTP through libcurl, loaded on first use
// (platform/rede.cpp) so the program starts without libcurl and its TLS stack.
#include "platform/rede.h"

#include <curl/curl.h>

#include <QSaveFile>
#include <QStringDecoder>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <mutex>

#include "platform/cp1252.h"

namespace ord::rede {

namespace {

// libcurl's global set-up is not thread safe; do it once, before any handle.
void iniciarCurl() {
  // Callers that arrive while the first one is still inside curl_global_init wait in call_once
  // until it returns, so no handle can be created in between.
  static std::once_flag feito;
  std::call_once(feito, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The deleters run when the owning pointer is reset or goes out of scope, so every early return
// below frees the handle and the header list without a call of its own.
struct LiberaCurl {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct LiberaLista {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using Curl = std::unique_ptr<CURL, LiberaCurl>;
using Lista = std::unique_ptr<curl_slist, LiberaLista>;

// Joins the three version numbers with dots: 2, 5 and 1 give "Ordanix/2.5.1".
QByteArray agenteUsuario() {
  return QByteArrayLiteral("Ordanix/") + QByteArray::number(ORDANIX_VERSAO_MAIOR) + '.' +
         QByteArray::number(ORDANIX_VERSAO_MENOR) + '.' + QByteArray::number(ORDANIX_VERSAO_REVISAO);
}

// Where a message says the request went: host and port, never the login.
QString servidor(const QString& url) {
  const QUrl u(url);
  // A text in which QUrl finds no host is shown whole, still with any user and password removed.
  if (u.host().isEmpty()) return u.toDisplayString(QUrl::RemoveUserInfo);
  return u.port() == -1 ? u.host() : u.host() + QLatin1Char(':') + QString::number(u.port());
}

// Seconds with up to three significant digits and a decimal comma: 1000 ms gives "1 segundo", 1500
// ms "1,5 segundos" and 2000 ms "2 segundos".
QString segundos(std::chrono::milliseconds t) {
  const double s = static_cast<double>(t.count()) / 1000.0;
  return s == 1.0 ? QStringLiteral("1 segundo")
                  : QString::number(s, 'g', 3).replace(QLatin1Char('.'), QLatin1Char(',')) +
                        QStringLiteral(" segundos");
}

// Turns a libcurl code into the sentence the user reads. The arguments after url serve single
// cases: status only an HTTP refusal, tempo only a time-out, destino only a failed write, so a GET
// can pass an empty destino. Codes without a case of their own fall to the default, which carries
// libcurl's detail.
QString textoFalha(CURLcode c, const char* detalhe, const QString& url, long status,
                   std::chrono::milliseconds tempo, const QString& destino) {
  const QString srv = servidor(url);
  // libcurl fills the error buffer only for some failures; when it is empty, the general text of
  // the code is used instead.
  const QString det = detalhe && *detalhe ? QString::fromUtf8(detalhe) : QString::fromUtf8(curl_easy_strerror(c));
  switch (c) {
    case CURLE_OPERATION_TIMEDOUT:
      return QStringLiteral("O servidor %1 não respondeu em %2.").arg(srv, segundos(tempo));
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return QStringLiteral("Não foi possível encontrar o servidor %1. Verifique a conexão com a internet.")
          .arg(srv);
    case CURLE_COULDNT_CONNECT:
      return QStringLiteral("Não foi possível conectar ao servidor %1. Verifique a conexão com a internet.")
          .arg(srv);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_USE_SSL_FAILED:
      return QStringLiteral("Falha na conexão segura (TLS) com o servidor %1: %2").arg(srv, det);
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      return QStringLiteral("Endereço inválido: %1").arg(QUrl(url).toDisplayString(QUrl::RemoveUserInfo));
    case CURLE_LOGIN_DENIED:
      return QStringLiteral("O servidor %1 recusou o usuário ou a senha.").arg(srv);
    case CURLE_REMOTE_FILE_NOT_FOUND:
      return QStringLiteral("O arquivo não existe no servidor %1.").arg(srv);
    // Comes up only for requests that set CURLOPT_FAILONERROR, as pedirDownload does; in pedirGet
    // an HTTP error status counts as a normal answer.
    case CURLE_HTTP_RETURNED_ERROR:
      return QStringLiteral("O servidor %1 respondeu com o código %2.").arg(srv).arg(status);
    case CURLE_WRITE_ERROR:
      return QStringLiteral("Não foi possível gravar o arquivo %1.").arg(destino);
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
      return QStringLiteral("A conexão com o servidor %1 caiu antes do fim da resposta.").arg(srv);
    default:
      return QStringLiteral("Falha na comunicação com o servidor %1: %2").arg(srv, det);
  }
}

// Takes the charset out of a Content-Type value, without quotes and in lower case, as decodificar
// compares it: 'text/html; charset="ISO-8859-1"' gives "iso-8859-1". Without a charset the result
// is empty.
QByteArray charsetDe(const QByteArray& tipo) {
  for (const QByteArray& parte : tipo.split(';')) {
    const QByteArray p = parte.trimmed();
    // The size must exceed the eight characters of "charset=", so a label with nothing after it
    // counts as absent and the search goes on.
    if (p.size() > 8 && p.left(8).toLower() == "charset=") {
      QByteArray v = p.mid(8).trimmed();
      if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"')) v = v.mid(1, v.size() - 2);
      return v.trimmed().toLower();
    }
  }
  return {};
}

// As web browsers do, the Latin-1 and ASCII labels are read as Windows-1252,
// which is what such servers really send.
QString decodificar(const QByteArray& bytes, const QByteArray& charset) {
  // A server that names no charset is read as UTF-8, and so is one whose label Qt does not know,
  // further down.
  if (charset.isEmpty() || charset == "utf-8" || charset == "utf8") return QString::fromUtf8(bytes);
  static const QByteArrayList ocidentais = {"iso-8859-1", "iso8859-1", "latin1",  "latin-1",
                                            "l1",         "windows-1252", "cp1252", "us-ascii",
                                            "ascii"};
  if (ocidentais.contains(charset)) return cp1252::decodificar(bytes);
  QStringDecoder dec(charset.constData());
  if (!dec.isValid()) return QString::fromUtf8(bytes);
  return dec.decode(bytes);
}

// libcurl calls this for each piece of the body as it arrives, so the pieces are appended.
// Returning a count other than the one received would make libcurl stop the transfer.
size_t guardaNaMemoria(char* dados, size_t tamanho, size_t n, void* destino) {
  static_cast<QByteArray*>(destino)->append(dados, static_cast<qsizetype>(tamanho * n));
  return tamanho * n;
}

size_t guardaNoArquivo(char* dados, size_t tamanho, size_t n, void* destino) {
  const auto escrito = static_cast<QSaveFile*>(destino)->write(dados, static_cast<qint64>(tamanho * n));
  // A failed write returns -1, which as a size_t would be a huge count. Zero, or a short count,
  // differs from what libcurl handed over, so it ends the transfer with CURLE_WRITE_ERROR.
  return escrito < 0 ? 0 : static_cast<size_t>(escrito);
}

// Members in this order so that the handle goes first, before the buffers it
// points to.
struct Pedido {
  char detalhe[CURL_ERROR_SIZE] = {};
  Lista cabecalhos;
  Curl curl;
};

// Sets what both kinds of request share; the caller adds its own options before curl_easy_perform.
// p must stay where it is until the transfer ends, because the handle keeps the address of
// p.detalhe.
void preparar(Pedido& p, const QByteArray& url, const char* protocolos) {
  iniciarCurl();
  p.curl.reset(curl_easy_init());
  CURL* c = p.curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.constData());
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, p.detalhe);
  // No signals: the time-outs must work in any thread.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  // The first address may use only the protocols the caller lists. Redirects have a list of their
  // own below, so a download that starts on FTP or HTTP can be sent on only to HTTP or HTTPS, five
  // times at most.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, protocolos);
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
  // The temporary QByteArray dies at the end of this statement; that is enough, since libcurl
  // copies string options.
  curl_easy_setopt(c, CURLOPT_USERAGENT, agenteUsuario().constData());
}

// Stays 0 when the transfer failed before any response code came in.
long statusDe(CURL* c) {
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  return status;
}

// Fetches a whole answer into memory. A 404 or 500 is no failure here: erro stays empty and the
// caller finds the code in status and the server's page in corpo. Only a transfer that libcurl
// itself could not finish fills erro and codigoErro.
Resposta pedirGet(const QString& url, const OpcoesGet& opcoes) {
  Resposta r;
  Pedido p;
  const QByteArray endereco = url.toUtf8();
  preparar(p, endereco, "http,https");
  CURL* c = p.curl.get();
  curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  // This limit covers the whole request, from name lookup to the last byte, unlike the limits of
  // pedirDownload.
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(opcoes.tempoLimite.count()));
  curl_slist* lista = nullptr;
  for (const auto& [nome, valor] : opcoes.cabecalhos) {
    // curl_slist_append returns null when it fails and leaves the old list as it was; keeping the
    // old head then means the headers added so far are still owned and freed.
    if (curl_slist* l = curl_slist_append(lista, (nome + ": " + valor).constData())) lista = l;
  }
  // libcurl does not copy the header list, so it is owned by p and lives until the handle is gone.
  p.cabecalhos.reset(lista);
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, p.cabecalhos.get());
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &guardaNaMemoria);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &r.bruto);

  const CURLcode res = curl_easy_perform(c);
  r.status = statusDe(c);
  if (res != CURLE_OK) {
    // Part of the body may have arrived before the failure; it is dropped so that no caller takes
    // it for a full answer.
    r.bruto.clear();
    r.codigoErro = res;
    r.erro = textoFalha(res, p.detalhe, url, r.status, opcoes.tempoLimite, {});
    return r;
  }
  const char* tipo = nullptr;
  curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &tipo);
  // The pointer belongs to the handle and dies with it, so the text is copied; it is null when the
  // server sent no Content-Type.
  r.tipo = tipo ? QByteArray(tipo) : QByteArray();
  r.corpo = decodificar(r.bruto, charsetDe(r.tipo));
  return r;
}

// Streams the answer into a temporary file that takes the name destino only on commit(), so any
// failure leaves an existing file there untouched.
Resposta pedirDownload(const QString& url, const QString& destino, const OpcoesDownload& opcoes) {
  Resposta r;
  // Opened before the request, so a folder that cannot be written to is reported without touching
  // the network. Declared before p, it also outlives the handle that holds its address.
  QSaveFile arquivo(destino);
  if (!arquivo.open(QIODevice::WriteOnly)) {
    r.codigoErro = CURLE_WRITE_ERROR;
    r.erro = QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(destino, arquivo.errorString());
    return r;
  }
  Pedido p;
  const QByteArray endereco = url.toUtf8();
  preparar(p, endereco, "http,https,ftp,ftps");
  CURL* c = p.curl.get();
  const QByteArray usuario = opcoes.usuario.toUtf8();
  const QByteArray senha = opcoes.senha.toUtf8();
  if (!opcoes.usuario.isEmpty()) {
    curl_easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, senha.constData());
  }
  const long limite = static_cast<long>(opcoes.tempoLimite.count());
  // No limit is set on the whole transfer, as a large file may rightly take long. tempoLimite
  // bounds the connection and, with the two options below, the time spent under one byte per
  // second.
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, limite);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  // libcurl takes this time in whole seconds, so it is rounded up: 2500 ms gives (2500 + 999) /
  // 1000 = 3. The minimum of 1 matters because 0 would switch the check off.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, std::max(1L, (limite + 999) / 1000));
  // Makes a status of 400 or more fail the transfer, so the server's error page is not saved as
  // the file asked for.
  curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &guardaNoArquivo);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &arquivo);

  const CURLcode res = curl_easy_perform(c);
  r.status = statusDe(c);
  if (res != CURLE_OK) {
    arquivo.cancelWriting();
    r.codigoErro = res;
    r.erro = textoFalha(res, p.detalhe, url, r.status, opcoes.tempoLimite, destino);
    return r;
  }
  const char* tipo = nullptr;
  curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &tipo);
  r.tipo = tipo ? QByteArray(tipo) : QByteArray();
  // The transfer can succeed and the file still fail here, when the last data is written out or
  // the temporary file is renamed.
  if (!arquivo.commit()) {
    r.codigoErro = CURLE_WRITE_ERROR;
    r.erro = QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(destino, arquivo.errorString());
  }
  return r;
}

}  // namespace

}  // namespace ord::rede

// C linkage keeps the exported name unmangled, so the function can be found by its plain name when
// the module is loaded. The answer goes out through r.
extern "C" Q_DECL_EXPORT void ordanix_rede_get(const QString& url, const ord::rede::OpcoesGet& opcoes,
                                              ord::rede::Resposta& r) {
  r = ord::rede::pedirGet(url, opcoes);
}

extern "C" Q_DECL_EXPORT void ordanix_rede_baixar(const QString& url, const QString& destino,
                                                 const ord::rede::OpcoesDownload& opcoes, ord::rede::Resposta& r) {
  r = ord::rede::pedirDownload(url, destino, opcoes);
}
