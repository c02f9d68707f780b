#pragma once
// The three web lookups: a company's registration by CNPJ, an address by
// postal code (CEP), and the day's exchange rate of the dollar or the euro.
// Each sends one GET and hands back the answer's body as text, whatever the
// HTTP status (the services answer their own error objects); the callers read
// it with MDL_JSON::JSON_PARSE.
//
// Base addresses come from the configuration file, section "Servicos_Web",
// keys "CNPJ", "CEP" and "Cotacao_Moeda"; the public services are the
// default. A request that fails (no connection, time-out, TLS failure, or an
// HTTP error with no body to read) throws ord::rede::ErroRede, whose text the
// screens show; the lookup then has no answer.
#include <QString>

#include "platform/rede.h"

namespace MDL_CONSUMIR_API {

inline const QString SECAO_SERVICOS_WEB = QStringLiteral("Servicos_Web");

enum class Servico { CNPJ, CEP, COTACAO_MOEDA };

// The service's base address (scheme and host, maybe a port and a path),
// without the trailing '/'.
QString ENDERECO_BASE(Servico servico);

// Base + "/v1/cnpj/" + CNPJ.
QString CONSULTA_CNPJ_API(const QString& CNPJ);

// Base + "/ws/" + CEP + "/json/".
QString CONSULTA_CEP_API(const QString& CEP);

// "Dolar": base + "/all/USD-BRL"; "Euro": base + "/all/EUR-BRL" (exact
// names, letter case counting). Any other name sends nothing and answers an
// empty text.
QString CONSULTA_COTACAO_MOEDA(const QString& Moeda);

}  // namespace MDL_CONSUMIR_API
