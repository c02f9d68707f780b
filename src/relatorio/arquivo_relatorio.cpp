/*
 * Turns the name or path of a report file into a file in the report folder, or into the reason why
 * it is not there. Both public functions for a file end in garantirArquivoRelatorio, which goes
 * from the cheapest step to the dearest: name, folder, existing file, address, download. On that
 * path an ErroAtualizacao is caught and becomes a Situacao with its text.
 */
#include "relatorio/arquivo_relatorio.h"

#include <curl/curl.h>

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "foundation/mdl_globais.h"
#include "platform/prompt.h"
#include "platform/rede.h"
#include "platform/zip.h"

namespace ord::atualizacoes {

namespace G = MDL_GLOBAIS;

QString enderecoDownload() {
  QString base = G::URL_RELATORIOS.trimmed();
  if (base.isEmpty()) {
    throw ErroAtualizacao(
        QStringLiteral("O endereço de download das atualizações não está configurado "
                       "(Ordanix_Config.INI, seção Atualizacoes, chave Endereco)."));
  }
  if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
  return base;
}

namespace {

QString nativo(const QString& caminho) { return QDir::toNativeSeparators(caminho); }

using Situacao = ArquivoRelatorio::Situacao;

// The download location has no such file: an HTTP "not found" or "gone", an
// FTP "file unavailable".
bool naoExiste(const rede::Resposta& r) {
  return r.codigoErro == CURLE_REMOTE_FILE_NOT_FOUND || r.status == 404 || r.status == 410 || r.status == 550;
}

ArquivoRelatorio garantirArquivoRelatorio(const QString& nome) {
  // The name goes into a local path and a URL, so it is checked before either is built. A "."
  // would point at the folder itself, which the exists test below would take for the file.
  if (nome.isEmpty() || nome.contains(QLatin1Char('/')) || !zip::nomeSeguro(nome) || nome == QLatin1String(".")) {
    return {Situacao::FalhaDownload, QStringLiteral("Nome de arquivo de relatório inválido: %1").arg(nome)};
  }
  const QString pasta = G::CAMINHO_RELATORIOS;
  if (!QDir().mkpath(pasta)) {
    return {Situacao::PastaFalhou, QStringLiteral("Não foi possível criar a pasta %1.").arg(nativo(pasta))};
  }
  const QString caminho = QDir(pasta).filePath(nome);
  // Tested before the address is read, so a file already there opens even when no download
  // location is configured.
  if (QFileInfo::exists(caminho)) return {};
  QString base;
  try {
    base = enderecoDownload();
  } catch (const ErroAtualizacao& e) {
    // Nowhere to fetch it from: the file is simply not available here.
    return {Situacao::Ausente, e.texto()};
  }
  const rede::Resposta r = rede::baixar(
      base + QStringLiteral("RELATORIOS/") + QString::fromLatin1(QUrl::toPercentEncoding(nome)), caminho);
  if (r.ok()) return {};
  return {naoExiste(r) ? Situacao::Ausente : Situacao::FalhaDownload, r.erro};
}

}  // namespace

QString baixarArquivoRelatorio(const QString& nome) { return garantirArquivoRelatorio(nome).motivo; }

ArquivoRelatorio VERIFICIAR_RELATORIO_PASTA(const QString& caminho) {
  QString pasta = G::CAMINHO_RELATORIOS;
  if (!pasta.endsWith(QLatin1Char('/'))) pasta += QLatin1Char('/');
  // A path under the report folder keeps all that follows it, so "sub/x" still has its slash and
  // is refused as a name; a path elsewhere is cut to its file name.
  const QString nome = caminho.startsWith(pasta) ? caminho.mid(pasta.size()) : QFileInfo(caminho).fileName();
  const ArquivoRelatorio r = garantirArquivoRelatorio(nome);
  if (r.situacao == Situacao::PastaFalhou) ord::erro(r.motivo);
  return r;
}

}  // namespace ord::atualizacoes
