#include "platform/rede.h"

#include "platform/modulo.h"

namespace ord::rede {

namespace {

// The requests themselves live in the module "ordanix_rede" (libcurl), loaded
// by the first request.
using FuncaoGet = void (*)(const QString&, const OpcoesGet&, Resposta&);
using FuncaoDownload = void (*)(const QString&, const QString&, const OpcoesDownload&, Resposta&);

// libcurl's "failed to initialise", for a request that could not be made at all.
constexpr int kFalhaAoIniciar = 2;

Resposta semModulo(const QString& motivo) {
  Resposta r;
  r.codigoErro = kFalhaAoIniciar;
  r.erro = QStringLiteral("Não foi possível carregar o módulo de rede do programa: %1").arg(motivo);
  return r;
}

}  // namespace

Resposta get(const QString& url, const OpcoesGet& opcoes) {
  QString motivo;
  const auto f = reinterpret_cast<FuncaoGet>(funcaoDoModulo("ordanix_rede", "ordanix_rede_get", &motivo));
  if (!f) return semModulo(motivo);
  Resposta r;
  f(url, opcoes, r);
  return r;
}

Resposta baixar(const QString& url, const QString& destino, const OpcoesDownload& opcoes) {
  QString motivo;
  const auto f = reinterpret_cast<FuncaoDownload>(funcaoDoModulo("ordanix_rede", "ordanix_rede_baixar", &motivo));
  if (!f) return semModulo(motivo);
  Resposta r;
  f(url, destino, opcoes, r);
  return r;
}

}  // namespace ord::rede
