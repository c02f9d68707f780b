/*
 * Tests the readers of authorized NF-e files against a second, independent reading of the same
 * bytes. propriedadeXmlAutorizado writes the input to a file, esperado works out the answer from
 * the bytes, and the three readers are then called on the path. PromptContado stands in for the
 * user and counts messages and dialogs, so the property covers what is shown as well as what is
 * returned.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <optional>
#include <vector>

#include "fiscal_files/mdl_nf_eletronica.h"
#include "platform/prompt.h"
#include "propriedades.h"

namespace fuzz {

namespace {

// Counts what the readers show; never chooses a file.
class PromptContado : public ord::Prompt {
 public:
  int mensagens = 0;
  int dialogos = 0;
  // Answering with the default lets a reader carry on without waiting for a user.
  ord::Resposta mensagem(const QString&, ord::Botoes, ord::Icone, const QString&, ord::Resposta padrao) override {
    ++mensagens;
    return padrao;
  }
  std::optional<QString> entrada(const QString&, const QString&, const QString&) override {
    ++dialogos;
    return std::nullopt;
  }
  std::optional<QString> abrirArquivo(const ord::PedidoArquivo&) override {
    ++dialogos;
    return std::nullopt;
  }
  std::optional<QString> salvarArquivo(const ord::PedidoArquivo&) override {
    ++dialogos;
    return std::nullopt;
  }
};

// The default values are the answer for a refused file; esperado returns them on a DTD or a
// parsing error.
struct Esperado {
  bool autorizado = false;
  QString chave, numero;
};

// The same file read another way: every element in document order with all
// the text inside it, then the first of each name.
Esperado esperado(const QByteArray& bytes) {
  struct Elemento {
    QString nome, texto;
  };
  std::vector<Elemento> elementos;
  // Holds indexes and not pointers, because elementos may move its contents as it grows.
  std::vector<size_t> abertos;
  QXmlStreamReader x(bytes);
  while (!x.atEnd()) {
    x.readNext();
    if (x.tokenType() == QXmlStreamReader::DTD) return {};
    if (x.isStartElement()) {
      abertos.push_back(elementos.size());
      elementos.push_back({x.name().toString(), QString()});
    } else if (x.isEndElement()) {
      abertos.pop_back();
    } else if (x.isCharacters()) {
      // Text goes to every element still open: <a>1<b>2</b></a> gives "12" for a and "2" for b.
      for (size_t a : abertos) elementos[a].texto += x.text();
    }
  }
  // Checked after the whole file, so an error near the end also voids an authorization read before
  // it.
  if (x.hasError()) return {};
  const auto primeiro = [&](QStringView nome) -> std::optional<QString> {
    for (const auto& e : elementos) {
      if (e.nome == nome) return e.texto;
    }
    return std::nullopt;
  };
  Esperado r;
  // A file without xMotivo gives an empty optional, which never equals the status text, so it
  // counts as refused.
  r.autorizado = primeiro(u"xMotivo") == MDL_NF_ELETRONICA::STATUS_AUTORIZADO;
  // A missing chNFe or nNF does not refuse an authorized file; an empty text is expected instead.
  r.chave = primeiro(u"chNFe").value_or(QString());
  r.numero = primeiro(u"nNF").value_or(QString());
  return r;
}

}  // namespace

QString propriedadeXmlAutorizado(const QByteArray& entrada) {
  static QTemporaryDir pasta;
  const QString caminho = pasta.filePath(QStringLiteral("nota.xml"));
  {
    // The inner block closes the file, and so flushes it, before the readers open the path.
    // Truncate matters because each input reuses the same name, and a shorter one would keep the
    // tail of the last.
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(entrada) != entrada.size()) {
      return QStringLiteral("sem pasta temporária");
    }
  }
  const Esperado e = esperado(entrada);
  PromptContado chave, numero;
  const QString lidaChave = MDL_NF_ELETRONICA::RETORNA_CHAVE_XML_AUTORIZADO(caminho, chave);
  const QString lidoNumero = MDL_NF_ELETRONICA::RETORNA_NUMERO_XML_AUTORIZADO(caminho, numero);
  const auto lido = MDL_NF_ELETRONICA::LE_XML_AUTORIZADO(caminho, chave);
  if (chave.dialogos + numero.dialogos > 0) return QStringLiteral("um caminho dado abriu um diálogo");
  if (lido.has_value() != e.autorizado) {
    return e.autorizado ? QStringLiteral("o primeiro xMotivo autoriza e a leitura recusou")
                        : QStringLiteral("a leitura respondeu sem o primeiro xMotivo autorizar");
  }
  if (!e.autorizado) {
    if (!lidaChave.isEmpty() || !lidoNumero.isEmpty()) return QStringLiteral("resposta de um arquivo recusado");
    // The chave prompt served two calls and numero one, so one message for each refusal gives 2
    // and 1.
    if (chave.mensagens != 2 || numero.mensagens != 1) return QStringLiteral("a recusa não mostrou uma mensagem");
    return {};
  }
  if (chave.mensagens + numero.mensagens > 0) return QStringLiteral("um arquivo autorizado mostrou mensagem");
  // lido holds a value here: it was found to agree with e.autorizado, and the refused case has
  // already returned.
  if (lidaChave != e.chave || lido->chave != e.chave) {
    return QStringLiteral("chave [%1], o primeiro chNFe é [%2]").arg(lidaChave, e.chave);
  }
  if (lidoNumero != e.numero || lido->numero != e.numero) {
    return QStringLiteral("número [%1], o primeiro nNF é [%2]").arg(lidoNumero, e.numero);
  }
  if (lido->documento != entrada) return QStringLiteral("o documento guardado não é o arquivo");
  return {};
}

}  // namespace fuzz
