/*
 * Loads the whole file into memory, then scans its elements in one forward pass that notes three
 * texts. Every way out is a Leitura: a refusal built by the local helper with xml empty, or one
 * success carrying the very bytes that were scanned. Parse errors are checked before the status,
 * so a broken file is reported as broken even if an authorised status was already read.
 */
#include "invoicing/leitura_xml_nfe.h"

#include <QFile>
#include <QXmlStreamReader>

namespace LEITURA_XML_NFE {

namespace {

Leitura recusa(const QString& texto, const QString& titulo = {}, ord::Icone icone = ord::Icone::Nenhum) {
  return {std::nullopt, Recusa{texto, titulo, icone}};
}

}  // namespace

Leitura LER(const QString& caminho) {
  if (caminho.isEmpty()) return recusa(MSG_ARQUIVO_NAO_ENCONTRADO, TITULO_ARQUIVO, ord::Icone::Critico);
  QFile arquivo(caminho);
  if (!arquivo.open(QIODevice::ReadOnly)) {
    return recusa(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(caminho, arquivo.errorString()));
  }
  XmlAutorizado x{caminho, {}, {}, arquivo.readAll()};

  std::optional<QString> chave, numero, motivo;
  QXmlStreamReader r(x.documento);
  while (!r.atEnd()) {
    r.readNext();
    if (r.tokenType() == QXmlStreamReader::DTD) {
      return recusa(QStringLiteral("O arquivo XML traz uma declaração de tipo de documento (DTD), que não é aceita."));
    }
    if (r.tokenType() != QXmlStreamReader::StartElement) continue;
    const QStringView nome = r.name();
    std::optional<QString>* alvo = nome == u"chNFe" ? &chave : nome == u"nNF" ? &numero : nome == u"xMotivo" ? &motivo : nullptr;
    if (alvo && !*alvo) *alvo = r.readElementText(QXmlStreamReader::IncludeChildElements);
  }
  // atEnd is also true after a parse error, so only this check tells a broken file from a finished
  // one.
  if (r.hasError()) {
    return recusa(QStringLiteral("Erro no arquivo XML (linha %1, coluna %2): %3")
                      .arg(r.lineNumber())
                      .arg(r.columnNumber())
                      .arg(r.errorString()));
  }
  if (motivo.value_or(QString()) != STATUS_AUTORIZADO) {
    return recusa(QStringLiteral("A NF-e [ ") + numero.value_or(QString()) + QStringLiteral(" ] não está Autorizada."),
                  QStringLiteral("Atenção..."), ord::Icone::Exclamacao);
  }
  // A missing chNFe or nNF does not refuse the file; its field stays empty.
  x.chave = chave.value_or(QString());
  x.numero = numero.value_or(QString());
  return {x, std::nullopt};
}

}  // namespace LEITURA_XML_NFE
