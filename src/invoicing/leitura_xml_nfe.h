#pragma once
// What the invoice screen takes from an authorised NF-e XML, the file the
// outside emitter returns: its access key (chNFe), its number (nNF) and the
// whole file, read once. The file is accepted only when its first xMotivo
// reads exactly "Autorizado o uso da NF-e".
//
// The XML is parsed with QXmlStreamReader: a document with a DTD is refused,
// so no entity is declared and no external one is ever fetched; elements are
// found by local name, so the NF-e namespace does not matter; the first one
// of each name in document order counts.
//
// No widgets and no messages: a refusal comes back with the message the
// screen shows. The screen reaches this reader through one method of its own
// (Form_FATURAMENTO::LER_XML_AUTORIZADO), the place to point at the NF-e file
// subsystem's readers once the screen takes them.
#include <QByteArray>
#include <QString>

#include <optional>

#include "platform/mensagem.h"

namespace LEITURA_XML_NFE {

inline const QString STATUS_AUTORIZADO = QStringLiteral("Autorizado o uso da NF-e");
inline const QString MSG_ARQUIVO_NAO_ENCONTRADO = QStringLiteral("Arquivo XML não encontrado.");
inline const QString TITULO_ARQUIVO = QStringLiteral("Arquivo XML.");

struct XmlAutorizado {
  QString caminho;
  QString chave;         // chNFe as written in the file
  QString numero;        // nNF as written (57, not 000057)
  QByteArray documento;  // the file's bytes, whatever their encoding
};

struct Recusa {
  QString texto;
  QString titulo;
  ord::Icone icone = ord::Icone::Nenhum;
};

struct Leitura {
  std::optional<XmlAutorizado> xml;
  std::optional<Recusa> recusa;  // set when xml is not
};

// Reads the file at caminho. Refusals: no path ("Arquivo XML não
// encontrado.", critical, "Arquivo XML."); a file that cannot be read or
// parsed, or that has a DTD (the reason, no title, no icon); a status other
// than the authorised one, or none ("A NF-e [ number ] não está
// Autorizada.", exclamation, "Atenção...").
Leitura LER(const QString& caminho);

}  // namespace LEITURA_XML_NFE
