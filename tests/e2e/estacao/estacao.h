#pragma once
// The workstation program the two-workstation tests start twice: one office's
// copy of the program on the shared PostgreSQL database, with its own
// connection, login and company, running one scenario in a bounded loop.
//
// A scenario is a function registered under a name; it reads the ids the test
// handed over (name=value arguments), works through the modules (or a screen
// offscreen where the action lives in one) and tells the test what it did, one
// line per fact, through saida(). The messages the program showed are told
// too, after the scenario's own lines, each as "mensagem: <texto>".
#include <QAbstractButton>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTest>

#include <functional>

#include "platform/erro.h"
#include "support/clique_linha.h"
#include "support/prompt_roteiro.h"

namespace estacao {

class Contexto {
 public:
  Contexto(int numero, QMap<QString, QString> parametros) : numero_(numero), parametros_(std::move(parametros)) {}
  // 1 or 2: which of the two copies this is.
  int numero() const { return numero_; }
  // A value the test handed over; a missing or malformed one throws, so a
  // scenario never runs on an id it did not get.
  qint64 id(const QString& nome) const;
  int inteiro(const QString& nome) const { return static_cast<int>(id(nome)); }
  QString texto(const QString& nome) const;
  bool tem(const QString& nome) const { return parametros_.contains(nome); }
  // One line of the answer the test reads.
  void saida(const QString& linha);
  const QStringList& linhas() const { return linhas_; }
  // The prompt service of this workstation: a scenario scripts its answers here.
  teste::PromptRoteiro& prompts() { return prompts_; }

 private:
  int numero_;
  QMap<QString, QString> parametros_;
  QStringList linhas_;
  teste::PromptRoteiro prompts_;
};

// Where the two copies meet, when a row must show both read before either
// wrote: each publishes how far it got (a growing point number) in its
// session's application_name, and a copy reaching a point waits until the
// other is there too, or has ended (a copy that stopped on a failure must not
// hold the other back: the test sees the failure). Polled outside any
// transaction, bounded; leaving, a copy waits for the other's end.
class Encontro {
 public:
  explicit Encontro(const Contexto& ctx);
  ~Encontro();
  Encontro(const Encontro&) = delete;
  Encontro& operator=(const Encontro&) = delete;
  void esperar(int ponto);

 private:
  void publicar(int ponto);
  QString prefixo_;
  int numero_;
  bool visto_ = false;
};

// The button pressed with the mouse, as the user presses it: one out of
// sight or disabled throws, so the test sees the screen's fault.
inline void pressionar(QWidget* tela, const char* nome) {
  auto* b = tela->findChild<QAbstractButton*>(QString::fromLatin1(nome));
  if (!b || !b->isVisible() || !b->isEnabled()) {
    throw ord::Erro(QStringLiteral("botão fora de alcance: ") + QString::fromLatin1(nome));
  }
  QTest::mouseClick(b, Qt::LeftButton);
}

using Cenario = std::function<void(Contexto&)>;

// Registers a scenario under its name (see ORDANIX_CENARIO_ESTACAO).
struct Registro {
  Registro(const char* nome, Cenario cenario);
};

}  // namespace estacao

// Defines and registers a scenario:
//   ORDANIX_CENARIO_ESTACAO(notas_novas) { ... ctx.saida(...); }
#define ORDANIX_CENARIO_ESTACAO(nome)                                                    \
  static void cenario_estacao_##nome(estacao::Contexto& ctx);                           \
  static const estacao::Registro registro_estacao_##nome(#nome, cenario_estacao_##nome); \
  static void cenario_estacao_##nome([[maybe_unused]] estacao::Contexto& ctx)
