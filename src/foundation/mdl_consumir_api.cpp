#include "foundation/mdl_consumir_api.h"

#include <QUrl>

#include "foundation/mdl_abre_banco.h"
#include "platform/ini.h"

namespace MDL_CONSUMIR_API {

namespace {

QString chave(Servico servico) {
  switch (servico) {
    case Servico::CNPJ: return QStringLiteral("CNPJ");
    case Servico::CEP: return QStringLiteral("CEP");
    case Servico::COTACAO_MOEDA: break;
  }
  return QStringLiteral("Cotacao_Moeda");
}

QString padrao(Servico servico) {
  switch (servico) {
    case Servico::CNPJ: return QStringLiteral("https://receitaws.com.br");
    case Servico::CEP: return QStringLiteral("https://viacep.com.br");
    case Servico::COTACAO_MOEDA: break;
  }
  return QStringLiteral("https://economia.awesomeapi.com.br");
}

// The typed value goes into the address as it is, but as one path segment:
// a '/' or a blank in it cannot change which resource is asked for.
QString segmento(const QString& valor) {
  return QString::fromLatin1(QUrl::toPercentEncoding(valor));
}

QString consulta(const QString& url) {
  const ord::rede::Resposta r = ord::rede::get(url);
  if (!r.ok()) throw ord::rede::ErroRede(r.codigoErro, r.erro);
  // An error status is still an answer when it carries the service's error
  // object; with nothing to read, it is a failure the user must hear about.
  if (r.status >= 400 && r.corpo.trimmed().isEmpty()) {
    const QString servidor = QUrl(url).host();
    if (r.status == 429) {
      throw ord::rede::ErroRede(
          static_cast<int>(r.status),
          QStringLiteral("O serviço %1 recusou a consulta por excesso de pedidos (código 429). "
                         "Tente de novo em um minuto.")
              .arg(servidor));
    }
    throw ord::rede::ErroRede(static_cast<int>(r.status),
                              QStringLiteral("O serviço %1 respondeu com o código %2, sem conteúdo.")
                                  .arg(servidor)
                                  .arg(r.status));
  }
  return r.corpo;
}

}  // namespace

QString ENDERECO_BASE(Servico servico) {
  QString base = MDL_INI::LE_INI(SECAO_SERVICOS_WEB, chave(servico), MDL_ABRE_BANCO::ARQUIVO_CONFIGURACAO())
                     .trimmed();
  if (base.isEmpty()) base = padrao(servico);
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  return base;
}

QString CONSULTA_CNPJ_API(const QString& CNPJ) {
  return consulta(ENDERECO_BASE(Servico::CNPJ) + QStringLiteral("/v1/cnpj/") + segmento(CNPJ));
}

QString CONSULTA_CEP_API(const QString& CEP) {
  return consulta(ENDERECO_BASE(Servico::CEP) + QStringLiteral("/ws/") + segmento(CEP) +
                  QStringLiteral("/json/"));
}

QString CONSULTA_COTACAO_MOEDA(const QString& Moeda) {
  QString par;
  if (Moeda == QStringLiteral("Dolar")) {
    par = QStringLiteral("USD-BRL");
  } else if (Moeda == QStringLiteral("Euro")) {
    par = QStringLiteral("EUR-BRL");
  } else {
    return {};
  }
  return consulta(ENDERECO_BASE(Servico::COTACAO_MOEDA) + QStringLiteral("/all/") + par);
}

}  // namespace MDL_CONSUMIR_API
