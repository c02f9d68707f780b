#pragma once
// Maintenance records' documents and tracking IDs: the writes that take more
// than one step, and the preview files. No widgets and no messages: failures
// are thrown (ord::ErroBanco, or ord::Erro with a text for the user).
#include <QByteArray>
#include <QDate>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

#include "platform/gravacao.h"

class QTemporaryFile;

namespace MDL_RASTREIO {

// The largest document stored when the configuration names none: 50 MB.
inline constexpr qint64 kLimiteDocumentoPadrao = 50LL * 1024 * 1024;

// The default period of the maintenance list: day 1 of the month before
// `hoje` to the last day of the month after it.
std::pair<QDate, QDate> PERIODO_PADRAO(const QDate& hoje);

// The stored size of a document in kilobytes, not rounded (1000 bytes: 0,9765625).
double TAMANHO_KB(qint64 bytes);

// Reads the whole file first and stores it as a document ("PDF" or "JPG") of
// the maintenance record; answers the new row's key. A file that cannot be
// read, or larger than limiteBytes, is refused (ord::Erro) and nothing is written.
qint64 SALVAR_DOCUMENTO(qint64 idManutencao, qint64 idEmpresa, const QString& caminho, const QString& nome,
                        const QString& tipo, qint64 limiteBytes, const ord::Carimbo& carimbo);

struct Documento {
  QByteArray bytes;
  QString tipo;
};
// The stored document; nothing when no row has that key.
std::optional<Documento> LER_DOCUMENTO(qint64 idDocumento);

// A new private file (owner only) in the system's temporary folder holding
// exactly the bytes, named with the type as suffix; removed when the object
// goes. Throws ord::Erro when it cannot be written.
std::unique_ptr<QTemporaryFile> GRAVAR_PREVIA(const QByteArray& bytes, const QString& tipo);

// "yyyy-mm-dd-RASTREIO-n".
QString CODIGO_RASTREIO(const QDate& dia, qint64 numero);

struct NovoRastreio {
  qint64 id = 0;
  QString codigo;
};
// Inserts a tracking ID, reads its key back and writes the code built from
// that key and the stamp's date, in one transaction: two workstations never
// get the same key, so never the same code.
NovoRastreio CRIAR_ID_RASTREIO(const ord::Carimbo& carimbo);

}  // namespace MDL_RASTREIO
