#pragma once
// A small HTTP server on 127.0.0.1 for the web tests. It runs in a thread of
// its own (the requests under test block the test's thread), answers every
// request with what the test's function says, and records what it received.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace teste {

struct PedidoHttp {
  QByteArray metodo;
  QByteArray caminho;                             // path and query, as sent
  QList<QPair<QByteArray, QByteArray>> cabecalhos;  // names in lower case
  QByteArray cabecalho(const QByteArray& nome) const;
};

struct RespostaHttp {
  int status = 200;
  QByteArray tipo = "application/json; charset=utf-8";  // empty: no Content-Type
  QByteArray corpo;
  bool semResposta = false;  // keep the connection open and never answer
  qsizetype cortarEm = -1;   // announce the whole body, send this many bytes and hang up
};

class ServidorHttp {
 public:
  using Respondedor = std::function<RespostaHttp(const PedidoHttp&)>;
  explicit ServidorHttp(Respondedor respondedor);
  ~ServidorHttp();
  ServidorHttp(const ServidorHttp&) = delete;
  ServidorHttp& operator=(const ServidorHttp&) = delete;

  quint16 porta() const;
  QString base() const;  // "http://127.0.0.1:<porta>"
  std::vector<PedidoHttp> pedidos() const;

  // A port of 127.0.0.1 where nothing listens.
  static quint16 portaFechada();

 private:
  struct Estado;
  std::unique_ptr<Estado> e_;
};

}  // namespace teste
