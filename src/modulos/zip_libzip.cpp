// The module "ordanix_zip": archives unpacked by libzip, loaded by the first
// archive (platform/zip.cpp) so the program starts without libzip and the
// compression and crypto libraries it brings.
#include <zip.h>

#include "platform/zip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <vector>

namespace ord::zip {

namespace {

// Discarding closes the archive without writing anything back, which is all a read-only archive
// needs.
struct FechaZip {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct FechaEntrada {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// When zip_open fails there is no archive to ask for a message, only a number. The text belongs to
// the zip_error_t, so it is copied before zip_error_fini releases it.
QString textoDoCodigo(int codigo) {
  zip_error_t e;
  zip_error_init_with_code(&e, codigo);
  const QString t = QString::fromUtf8(zip_error_strerror(&e));
  zip_error_fini(&e);
  return t;
}

QString nomeDoArquivo(const QString& arquivo) { return QFileInfo(arquivo).fileName(); }

// What the first pass learns about an entry and the second pass needs to unpack it; indice is its
// position in the archive.
struct Entrada {
  zip_uint64_t indice;
  QString nome;
  zip_uint64_t tamanho;
  bool pasta;
};

}  // namespace

// Unpacks arquivo into pasta and returns how many files it held, folders not counted. Existing
// files of the same name are overwritten. Every failure throws ErroZip; one found in the second
// loop leaves in pasta what was unpacked up to then.
int descompactarComLibzip(const QString& arquivo, const QString& pasta) {
  const QString nomeZip = nomeDoArquivo(arquivo);
  int codigo = 0;
  // ZIP_CHECKCONS adds consistency checks on opening, so a damaged archive tends to be refused
  // here, before anything is unpacked.
  std::unique_ptr<zip_t, FechaZip> z(
      zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &codigo));
  if (!z) {
    throw ErroZip(QStringLiteral("O arquivo %1 está corrompido ou não é um arquivo zip (%2).")
                      .arg(nomeZip, textoDoCodigo(codigo)));
  }

  // Every name is checked before the first byte is written.
  const zip_int64_t n = zip_get_num_entries(z.get(), 0);
  std::vector<Entrada> entradas;
  int arquivos = 0;
  for (zip_int64_t i = 0; i < n; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
      throw ErroZip(
          QStringLiteral("O arquivo %1 está corrompido (%2).").arg(nomeZip, QString::fromUtf8(zip_strerror(z.get()))));
    }
    const QString nome = QString::fromUtf8(st.name);
    if (!nomeSeguro(nome)) {
      throw ErroZip(QStringLiteral("O arquivo %1 contém um nome de arquivo não permitido: %2").arg(nomeZip, nome));
    }
    // Encrypted entries are refused in this first pass, so an archive with one protected file
    // among many leaves nothing half unpacked.
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
      throw ErroZip(QStringLiteral("O arquivo %1 está protegido por senha: %2").arg(nomeZip, nome));
    }
    // The zip format has no separate mark for folders: an entry whose name ends in a slash is one.
    const bool ehPasta = nome.endsWith(QLatin1Char('/'));
    if (!ehPasta) ++arquivos;
    entradas.push_back({static_cast<zip_uint64_t>(i), nome, (st.valid & ZIP_STAT_SIZE) ? st.size : 0, ehPasta});
  }
  if (arquivos == 0) throw ErroZip(QStringLiteral("O arquivo %1 não contém nenhum arquivo.").arg(nomeZip));

  const QDir destino(pasta);
  std::vector<char> bloco(64 * 1024);
  for (const Entrada& e : entradas) {
    const QString caminho = destino.filePath(e.nome);
    if (e.pasta) {
      if (!destino.mkpath(e.nome)) {
        throw ErroZip(QStringLiteral("Não foi possível criar a pasta %1.").arg(QDir::toNativeSeparators(caminho)));
      }
      continue;
    }
    // An archive may hold "a/b.txt" with no entry for "a/", or list that entry later, so the
    // parent folder is made for each file.
    const QString pai = QFileInfo(caminho).path();
    if (!QDir().mkpath(pai)) {
      throw ErroZip(QStringLiteral("Não foi possível criar a pasta %1.").arg(QDir::toNativeSeparators(pai)));
    }
    // Declared after z and inside the loop, so each entry is closed before the next one opens and
    // before the archive itself goes.
    std::unique_ptr<zip_file_t, FechaEntrada> entrada(zip_fopen_index(z.get(), e.indice, 0));
    if (!entrada) {
      throw ErroZip(QStringLiteral("O arquivo %1 está corrompido: %2 (%3).")
                        .arg(nomeZip, e.nome, QString::fromUtf8(zip_strerror(z.get()))));
    }
    QFile saida(caminho);
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      throw ErroZip(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                        .arg(QDir::toNativeSeparators(caminho), saida.errorString()));
    }
    zip_uint64_t total = 0;
    for (;;) {
      // libzip checks the entry's CRC when its end is read.
      const zip_int64_t lidos = zip_fread(entrada.get(), bloco.data(), bloco.size());
      if (lidos < 0) {
        throw ErroZip(QStringLiteral("O arquivo %1 está corrompido: %2 (%3).")
                          .arg(nomeZip, e.nome, QString::fromUtf8(zip_file_strerror(entrada.get()))));
      }
      if (lidos == 0) break;
      if (saida.write(bloco.data(), lidos) != lidos) {
        throw ErroZip(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                          .arg(QDir::toNativeSeparators(caminho), saida.errorString()));
      }
      total += static_cast<zip_uint64_t>(lidos);
    }
    // Catches an entry that ends without a read error but at another length than the archive
    // records for it.
    if (total != e.tamanho) {
      throw ErroZip(
          QStringLiteral("O arquivo %1 está corrompido: %2 (tamanho diferente do registrado).").arg(nomeZip, e.nome));
    }
    // QFile buffers what it is given, so write() can accept data that a full disk then refuses;
    // flush() brings that failure out while it can still be reported.
    if (!saida.flush()) {
      throw ErroZip(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                        .arg(QDir::toNativeSeparators(caminho), saida.errorString()));
    }
  }
  return arquivos;
}

}  // namespace ord::zip

extern "C" Q_DECL_EXPORT int ordanix_zip_descompactar(const QString& arquivo, const QString& pasta) {
  return ord::zip::descompactarComLibzip(arquivo, pasta);
}
