/*
 * Sends the GET requests to PedidoOK and returns the raw body. The public queries choose a path;
 * consulta adds the base address, token headers and time limit, and turns failures into ErroRede.
 * The base address is read from the configuration at each request, while the tokens are the
 * caller's to supply, normally from TOKENS().
 */
#include "sales/mdl_api_pedido_ok.h"

#include <QUrl>

#include "foundation/mdl_abre_banco.h"
#include "foundation/mdl_consumir_api.h"
#include "platform/ini.h"

namespace MDL_API_PEDIDO_OK {

namespace {

QString configuracao(const QString& secao, const QString& chave) {
  return MDL_INI::LE_INI(secao, chave, MDL_ABRE_BANCO::ARQUIVO_CONFIGURACAO()).trimmed();
}

// An ID as the service's paths take it: its whole digits.
QString id(double valor) { return QString::number(static_cast<qint64>(valor)); }

QString consulta(const QString& caminho, const Tokens& tokens) {
  ord::rede::OpcoesGet opcoes;
  opcoes.tempoLimite = TEMPO_LIMITE;
  opcoes.cabecalhos = {{"token_parceiro", tokens.parceiro.toUtf8()},
                       {"token_pedidook", tokens.conta.toUtf8()},
                       {"Content-Type", "application/json"}};
  const QString url = ENDERECO_BASE() + caminho;
  const ord::rede::Resposta r = ord::rede::get(url, opcoes);
  // The code in ErroRede is the network layer's here, but the HTTP status in the throw below; a
  // caller that tests it must tell the two apart.
  if (!r.ok()) throw ord::rede::ErroRede(r.codigoErro, r.erro);
  // The service answers its refusals (a wrong token, a server failure) with
  // an error status; what it says then is no order list.
  if (r.status >= 400) {
    QString texto = QStringLiteral("O PedidoOK (%1) respondeu com o código %2.").arg(QUrl(url).host()).arg(r.status);
    const QString corpo = r.corpo.trimmed();
    // The service's own explanation goes on a second line, cut to 300 characters so that a long
    // error page does not fill the message.
    if (!corpo.isEmpty()) texto += QLatin1Char('\n') + corpo.left(300);
    throw ord::rede::ErroRede(static_cast<int>(r.status), texto);
  }
  return r.corpo;
}

}  // namespace

QString ENDERECO_BASE() {
  QString base = configuracao(MDL_CONSUMIR_API::SECAO_SERVICOS_WEB, CHAVE_ENDERECO);
  if (base.isEmpty()) base = ENDERECO_PADRAO;
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  return base;
}

Tokens TOKENS() {
  // Missing tokens are not refused here or in consulta, which sends them empty;
  // Tokens::completos() lets the caller check first.
  return {configuracao(SECAO_TOKENS, QStringLiteral("token_parceiro")),
          configuracao(SECAO_TOKENS, QStringLiteral("token_pedidook"))};
}

QString CONSULTAR_PEDIDOS(double idPedido, bool excluido, const Tokens& tokens) {
  // The ID goes through a whole number because a double printed by default turns 1234567 into
  // 1.23457e+06. With an ID given, excluido has no effect.
  if (idPedido > 0) return consulta(QStringLiteral("/v1/pedidos/") + id(idPedido), tokens);
  return consulta(QStringLiteral("/v1/pedidos/?alterado_apos=2018-01-01T08:00:00&excluido=") +
                      (excluido ? QStringLiteral("true") : QStringLiteral("false")),
                  tokens);
}

QString CONSULTAR_CLIENTES(double idCliente, const Tokens& tokens) {
  if (idCliente > 0) return consulta(QStringLiteral("/v1/clientes/") + id(idCliente), tokens);
  return consulta(QStringLiteral("/v1/clientes/"), tokens);
}

}  // namespace MDL_API_PEDIDO_OK
