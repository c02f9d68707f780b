#pragma once
// Every message box, input box and file dialog goes through one service, so
// screens can be driven by tests: the real service shows Qt dialogs, the
// test service answers from a script and records what was shown.
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

#include "platform/mensagem.h"

class QWidget;

namespace ord {


struct PedidoArquivo {
  QString titulo;
  QString filtro;  // pairs of description and patterns joined by "|": "Descrição|*.pdf|Todos|*.*"
  QString pasta;
  QString nome;
};

class Prompt {
 public:
  virtual ~Prompt() = default;
  virtual Resposta mensagem(const QString& texto, Botoes botoes, Icone icone, const QString& titulo,
                            Resposta padrao) = 0;
  // The typed text, or nothing when the user cancelled.
  virtual std::optional<QString> entrada(const QString& texto, const QString& titulo,
                                         const QString& padrao) = 0;
  // The chosen path, or nothing when the user cancelled.
  virtual std::optional<QString> abrirArquivo(const PedidoArquivo& p) = 0;
  virtual std::optional<QString> salvarArquivo(const PedidoArquivo& p) = 0;
};

// The service in use; the Qt one unless another was set.
Prompt& prompt();
// Sets the service (nullptr restores the Qt one). The caller keeps ownership.
void definirPrompt(Prompt* p);

// A service put in front of the one in use while it lives: each call runs
// antes() and goes on to the service it stands in front of, which is in use
// again when it ends. A class that answers a message itself overrides mensagem.
class PromptRepassador : public Prompt {
 public:
  PromptRepassador(const PromptRepassador&) = delete;
  PromptRepassador& operator=(const PromptRepassador&) = delete;
  ~PromptRepassador() override { restaurar(); }

  Resposta mensagem(const QString& texto, Botoes botoes, Icone icone, const QString& titulo,
                    Resposta padrao) override {
    antes();
    return anterior_->mensagem(texto, botoes, icone, titulo, padrao);
  }
  std::optional<QString> entrada(const QString& texto, const QString& titulo, const QString& padrao) override {
    antes();
    return anterior_->entrada(texto, titulo, padrao);
  }
  std::optional<QString> abrirArquivo(const PedidoArquivo& p) override {
    antes();
    return anterior_->abrirArquivo(p);
  }
  std::optional<QString> salvarArquivo(const PedidoArquivo& p) override {
    antes();
    return anterior_->salvarArquivo(p);
  }

 protected:
  // Put in front at once, or (false) only when instalar() is called.
  explicit PromptRepassador(bool instalarJa = true) {
    if (instalarJa) instalar();
  }
  void instalar() {
    anterior_ = &prompt();
    definirPrompt(this);
  }
  // The service it stood in front of, in use again (nullptr when it never stood
  // in front); called first by a class whose own last steps may show something.
  Prompt* restaurar() {
    if (anterior_ != nullptr) definirPrompt(anterior_);
    return std::exchange(anterior_, nullptr);
  }
  virtual void antes() {}

 private:
  Prompt* anterior_ = nullptr;
};

// Shortcuts for the common forms.
inline void aviso(const QString& texto, Icone icone, const QString& titulo) {
  prompt().mensagem(texto, Botoes::Ok, icone, titulo, Resposta::Ok);
}
inline void erro(const QString& texto, const QString& titulo = QStringLiteral("ERRO.")) {
  aviso(texto, Icone::Critico, titulo);
}
// A Yes/No question; true on Yes.
inline bool pergunta(const QString& texto, const QString& titulo, Resposta padrao = Resposta::Nao) {
  return prompt().mensagem(texto, Botoes::SimNao, Icone::Pergunta, titulo, padrao) == Resposta::Sim;
}

// The path a file dialog opens on: the proposed folder, with the proposed
// name, when that folder exists; otherwise the user's documents folder with
// the proposed name (a cancelled dialog makes no folder).
QString caminhoProposto(const PedidoArquivo& p);

// Converts "Descrição|*.pdf;*.PDF|Todos|*.*" into Qt's "Descrição (*.pdf *.PDF);;Todos (*.*)".
QString filtroQt(const QString& filtro);

// True when a window activation is a genuine one, false when it is the window
// getting the focus back from one of our own dialogs (screens that act on
// activation must not act again after each message box they show).
bool ativacaoGenuina(QWidget* janela);

class PromptQt : public Prompt {
 public:
  Resposta mensagem(const QString& texto, Botoes botoes, Icone icone, const QString& titulo,
                    Resposta padrao) override;
  std::optional<QString> entrada(const QString& texto, const QString& titulo,
                                 const QString& padrao) override;
  std::optional<QString> abrirArquivo(const PedidoArquivo& p) override;
  std::optional<QString> salvarArquivo(const PedidoArquivo& p) override;
};

}  // namespace ord
