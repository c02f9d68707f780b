#pragma once
// The test prompt service: answers from a script and records every prompt
// shown, so a test can assert the exact texts, titles, icons and buttons.
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/prompt.h"
#include "support/impressao.h"

namespace teste {

struct Exibido {
  enum class Tipo { Mensagem, Entrada, AbrirArquivo, SalvarArquivo };
  Tipo tipo = Tipo::Mensagem;
  QString texto;
  QString titulo;
  ord::Icone icone = ord::Icone::Nenhum;
  ord::Botoes botoes = ord::Botoes::Ok;
  ord::Resposta padrao = ord::Resposta::Ok;
};

class PromptRoteiro : public ord::Prompt {
 public:
  PromptRoteiro() { ord::definirPrompt(this); }
  ~PromptRoteiro() override { ord::definirPrompt(nullptr); }

  // Next answers, in order. A message box without a scripted answer takes
  // its default button; an input or file dialog is cancelled.
  void responder(ord::Resposta r) { respostas_.push_back(r); }
  void responderTexto(std::optional<QString> t) { textos_.push_back(std::move(t)); }
  // Something that happens elsewhere while the next message box waits for
  // its answer (another workstation's write), run once when it shows.
  void enquantoPergunta(std::function<void()> acao) { enquanto_ = std::move(acao); }

  const std::vector<Exibido>& exibidos() const { return exibidos_; }
  // Texts of the messages shown, in order.
  QStringList textos() const;
  void limpar() { exibidos_.clear(); }

  ord::Resposta mensagem(const QString& texto, ord::Botoes botoes, ord::Icone icone, const QString& titulo,
                         ord::Resposta padrao) override;
  std::optional<QString> entrada(const QString& texto, const QString& titulo, const QString& padrao) override;
  std::optional<QString> abrirArquivo(const ord::PedidoArquivo& p) override;
  std::optional<QString> salvarArquivo(const ord::PedidoArquivo& p) override;

 private:
  std::optional<QString> proximoTexto();
  std::deque<ord::Resposta> respostas_;
  std::deque<std::optional<QString>> textos_;
  std::vector<Exibido> exibidos_;
  std::function<void()> enquanto_;
};

}  // namespace teste
