// The readers of the authorised NF-e XML that the emitter returns.
#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include <array>

#include "fiscal_files/mdl_nf_eletronica.h"
#include "platform/prompt.h"

namespace MDL_NF_ELETRONICA {

namespace {

enum Elemento { chNFe, xMotivo, nNF, nProt, kElementos };
constexpr std::array<const char*, kElementos> kNomes = {"chNFe", "xMotivo", "nNF", "nProt"};

struct Leitura {
  QString erro;  // the reason the file could not be read, for the user
  std::array<std::optional<QString>, kElementos> textos;  // the first of each element, in document order
};

// Characters one entity reference may expand to, whatever the parser's own
// default. No entity can be declared (a DTD is refused), so only the
// predefined ones and character references are ever expanded.
constexpr int kExpansaoMaxima = 1024;

// The document in one pass, elements found by local name whatever their
// namespace. Each element's text is all the text inside it, and elements
// nested inside another one still count in document order (the first
// xMotivo may sit inside a chNFe). A DTD is refused before anything it
// declares is used, so no entity of the file (external ones above all) is
// ever expanded or fetched.
Leitura ler(const QByteArray& bytes) {
  Leitura l;
  QXmlStreamReader x(bytes);
  x.setEntityExpansionLimit(kExpansaoMaxima);
  // Depth inside the first element of each name, 0 outside it.
  std::array<int, kElementos> dentro{};
  while (!x.atEnd()) {
    x.readNext();
    if (x.tokenType() == QXmlStreamReader::DTD) {
      l.erro = QStringLiteral("O arquivo XML traz uma declaração de tipo de documento (DTD), que não é aceita.");
      return l;
    }
    for (int i = 0; i < kElementos; ++i) {
      if (x.isStartElement()) {
        if (dentro[i] > 0) {
          ++dentro[i];
        } else if (!l.textos[i] && x.name() == QLatin1String(kNomes[i])) {
          l.textos[i] = QString();
          dentro[i] = 1;
        }
      } else if (x.isEndElement()) {
        if (dentro[i] > 0) --dentro[i];
      } else if (x.isCharacters() && dentro[i] > 0) {
        *l.textos[i] += x.text();
      }
    }
  }
  if (x.hasError()) {
    l.erro = QStringLiteral("Arquivo XML inválido (linha %1, coluna %2): %3")
                 .arg(x.lineNumber())
                 .arg(x.columnNumber())
                 .arg(x.errorString());
  }
  return l;
}

// The parser's reason, in a box of its own: no icon and no title.
void mostrarMotivo(ord::Prompt& prompt, const QString& motivo) {
  prompt.mensagem(motivo, ord::Botoes::Ok, ord::Icone::Nenhum, QString(), ord::Resposta::Ok);
}

}  // namespace

std::optional<XmlAutorizado> LE_XML_AUTORIZADO(const QString& caminho, ord::Prompt& prompt) {
  QString arquivo = caminho;
  if (arquivo.isEmpty()) {
    ord::PedidoArquivo pedido;
    pedido.titulo = QStringLiteral("SELECIONE O ARQUIVO XML DA NF-e AUTORIZADO");
    pedido.filtro = QStringLiteral("Arquivo XML(*.xml)|*.xml");
    pedido.pasta = QDir::homePath();
    arquivo = prompt.abrirArquivo(pedido).value_or(QString());
  }
  if (arquivo.isEmpty()) {
    prompt.mensagem(QStringLiteral("Arquivo XML não encontrado."), ord::Botoes::Ok, ord::Icone::Critico,
                    QStringLiteral("Arquivo XML."), ord::Resposta::Ok);
    return std::nullopt;
  }
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) {
    mostrarMotivo(prompt, QStringLiteral("O arquivo XML %1 não pôde ser aberto: %2")
                              .arg(QDir::toNativeSeparators(arquivo), f.errorString()));
    return std::nullopt;
  }
  const QByteArray bytes = f.readAll();
  const Leitura l = ler(bytes);
  if (!l.erro.isEmpty()) {
    mostrarMotivo(prompt, l.erro);
    return std::nullopt;
  }
  // Only the first status of the file decides, and only the exact text.
  if (!l.textos[xMotivo] || *l.textos[xMotivo] != STATUS_AUTORIZADO) {
    prompt.mensagem(QStringLiteral("A NF-e [ ") + l.textos[nNF].value_or(QString()) +
                        QStringLiteral(" ] não está Autorizada."),
                    ord::Botoes::Ok, ord::Icone::Exclamacao, QStringLiteral("Atenção..."), ord::Resposta::Ok);
    return std::nullopt;
  }
  return XmlAutorizado{arquivo, l.textos[chNFe].value_or(QString()), l.textos[nNF].value_or(QString()), bytes};
}

QString RETORNA_CHAVE_XML_AUTORIZADO(const QString& caminho, ord::Prompt& prompt) {
  const auto x = LE_XML_AUTORIZADO(caminho, prompt);
  return x ? x->chave : QString();
}

QString RETORNA_NUMERO_XML_AUTORIZADO(const QString& caminho, ord::Prompt& prompt) {
  const auto x = LE_XML_AUTORIZADO(caminho, prompt);
  return x ? x->numero : QString();
}

bool NUMERO_XML_CONFERE(const QString& numeroXml, qint64 numeroNFe) {
  bool ok = false;
  const qint64 n = numeroXml.trimmed().toLongLong(&ok, 10);
  return ok && n == numeroNFe;
}

}  // namespace MDL_NF_ELETRONICA
