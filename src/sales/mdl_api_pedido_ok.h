#pragma once
// The PedidoOK order service: its order list and one client by ID, each one
// synchronous GET answered in JSON (read by the caller with MDL_JSON).
//
// Where the service is and who we are to it come from the configuration file:
// the base address in section "Servicos_Web", key "PedidoOK" (the public
// address when absent), and the two tokens in section "PedidoOK", keys
// "token_parceiro" (the partner's) and "token_pedidook" (the account's).
// Every request carries, in this order, the headers "token_parceiro",
// "token_pedidook" and "Content-Type: application/json".
//
// A request that fails (no connection, time-out) or that the service answers
// with an HTTP error status throws ord::rede::ErroRede with a Portuguese
// text; the answer's body comes back otherwise, whatever it holds.
#include <QString>

#include <chrono>

#include "platform/rede.h"

namespace MDL_API_PEDIDO_OK {

inline const QString SECAO_TOKENS = QStringLiteral("PedidoOK");
inline const QString CHAVE_ENDERECO = QStringLiteral("PedidoOK");
inline const QString ENDERECO_PADRAO = QStringLiteral("https://api.pedidook.com.br");

// Each request's limit, from connecting to the answer's last byte.
inline std::chrono::milliseconds TEMPO_LIMITE = ord::rede::TEMPO_LIMITE_PADRAO;

struct Tokens {
  QString parceiro;  // token_parceiro
  QString conta;     // token_pedidook
  bool completos() const { return !parceiro.isEmpty() && !conta.isEmpty(); }
};

// The base address without the trailing '/'.
QString ENDERECO_BASE();
// The tokens of the configuration file (trimmed; empty when absent).
Tokens TOKENS();

// idPedido above 0: that order ("/v1/pedidos/" + ID); otherwise every order
// changed after 2018-01-01 08:00, deleted or not as `excluido` asks.
QString CONSULTAR_PEDIDOS(double idPedido, bool excluido, const Tokens& tokens);
// idCliente above 0: that client ("/v1/clientes/" + ID); otherwise every client.
QString CONSULTAR_CLIENTES(double idCliente, const Tokens& tokens);

}  // namespace MDL_API_PEDIDO_OK
