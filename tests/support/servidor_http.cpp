/*
 * Serves HTTP on loopback from one thread, which polls the listening socket and a pipe. A request
 * is read up to the blank line after its headers, recorded under a mutex, handed to the caller's
 * function and answered, all before the next connection is accepted. The constructor starts the
 * thread last; the destructor writes to the pipe and joins the thread before it closes the
 * descriptors that remain.
 */
#include "servidor_http.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <stdexcept>
#include <thread>

namespace teste {

QByteArray PedidoHttp::cabecalho(const QByteArray& nome) const {
  // Stored names are already in lower case, so only the argument is converted. The first of
  // repeated headers wins, and an absent header looks the same as an empty one.
  for (const auto& [n, v] : cabecalhos) {
    if (n == nome.toLower()) return v;
  }
  return {};
}

namespace {

int escutaEmLocalhost(quint16* porta) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("socket");
  sockaddr_in end{};
  end.sin_family = AF_INET;
  end.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free port; getsockname below reads back which one, so test runs
  // side by side don't collide.
  end.sin_port = 0;
  socklen_t tam = sizeof end;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&end), tam) != 0 || ::listen(fd, 8) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&end), &tam) != 0) {
    ::close(fd);
    throw std::runtime_error("bind/listen");
  }
  *porta = ntohs(end.sin_port);
  return fd;
}

const char* razao(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

void enviaTudo(int fd, const QByteArray& dados) {
  qsizetype feito = 0;
  while (feito < dados.size()) {
    // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that hung
    // up into an error return instead of a SIGPIPE that would end the test process.
    const ssize_t n = ::send(fd, dados.constData() + feito, static_cast<size_t>(dados.size() - feito), MSG_NOSIGNAL);
    if (n <= 0) return;
    feito += n;
  }
}

}  // namespace

struct ServidorHttp::Estado {
  Respondedor respondedor;
  int escuta = -1;
  int aviso[2] = {-1, -1};  // written to stop the thread
  quint16 porta = 0;
  std::vector<int> abertas;  // connections left unanswered on purpose
  mutable std::mutex trava;
  std::vector<PedidoHttp> pedidos;
  std::thread linha;

  void atende(int fd) {
    // The thread serves one connection at a time, so a client that connects and stays silent may
    // hold it for only two seconds per read.
    timeval espera{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &espera, sizeof espera);
    QByteArray lido;
    char buf[4096];
    while (!lido.contains("\r\n\r\n")) {
      const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) {
        ::close(fd);
        return;
      }
      lido.append(buf, n);
      // A TLS handshake sent to this plain server gets the plain answer a
      // real one would give, so the client sees a TLS failure at once.
      if (lido.startsWith('\x16')) {
        enviaTudo(fd, "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        ::close(fd);
        return;
      }
    }
    PedidoHttp p;
    // Splitting at the line feed leaves a carriage return on the lines, which the trimmed calls
    // remove. value() gives an empty array where a malformed request line has no such field.
    const QList<QByteArray> linhas = lido.left(lido.indexOf("\r\n\r\n")).split('\n');
    const QList<QByteArray> primeira = linhas.value(0).trimmed().split(' ');
    p.metodo = primeira.value(0);
    p.caminho = primeira.value(1);
    for (qsizetype i = 1; i < linhas.size(); ++i) {
      const qsizetype dois = linhas[i].indexOf(':');
      if (dois > 0) p.cabecalhos.append({linhas[i].left(dois).trimmed().toLower(), linhas[i].mid(dois + 1).trimmed()});
    }
    {
      // Recorded before the answer goes out, so a test that has its reply finds the request in
      // pedidos(). The lock ends before respondedor runs, which may thus call pedidos() itself.
      std::lock_guard g(trava);
      pedidos.push_back(p);
    }
    const RespostaHttp r = respondedor(p);
    if (r.semResposta) {
      abertas.push_back(fd);
      return;
    }
    QByteArray saida = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + razao(r.status) + "\r\n";
    if (!r.tipo.isEmpty()) saida += "Content-Type: " + r.tipo + "\r\n";
    // The length is that of the whole body even when it is cut: 10 bytes with cortarEm 4 announce
    // 10 and send 4.
    saida += "Content-Length: " + QByteArray::number(r.corpo.size()) + "\r\nConnection: close\r\n\r\n";
    saida += r.cortarEm >= 0 ? r.corpo.left(r.cortarEm) : r.corpo;
    enviaTudo(fd, saida);
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
  }

  void roda() {
    for (;;) {
      pollfd fds[2] = {{escuta, POLLIN, 0}, {aviso[0], POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0) continue;
      // Checked before the listening socket, so a stop wins over a connection still waiting.
      if (fds[1].revents) return;
      if (fds[0].revents & POLLIN) {
        const int fd = ::accept4(escuta, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) atende(fd);
      }
    }
  }
};

ServidorHttp::ServidorHttp(Respondedor respondedor) : e_(std::make_unique<Estado>()) {
  // A proxy set in the environment must not carry the tests' requests anywhere.
  qputenv("no_proxy", "127.0.0.1,localhost");
  qputenv("NO_PROXY", "127.0.0.1,localhost");
  e_->respondedor = std::move(respondedor);
  e_->escuta = escutaEmLocalhost(&e_->porta);
  if (::pipe2(e_->aviso, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  e_->linha = std::thread([this] { e_->roda(); });
}

ServidorHttp::~ServidorHttp() {
  const char c = 'x';
  (void)!::write(e_->aviso[1], &c, 1);
  e_->linha.join();
  for (const int fd : e_->abertas) ::close(fd);
  ::close(e_->escuta);
  ::close(e_->aviso[0]);
  ::close(e_->aviso[1]);
}

quint16 ServidorHttp::porta() const { return e_->porta; }

QString ServidorHttp::base() const { return QStringLiteral("http://127.0.0.1:%1").arg(e_->porta); }

std::vector<PedidoHttp> ServidorHttp::pedidos() const {
  std::lock_guard g(e_->trava);
  return e_->pedidos;
}

quint16 ServidorHttp::portaFechada() {
  quint16 porta = 0;
  ::close(escutaEmLocalhost(&porta));
  return porta;
}

}  // namespace teste
