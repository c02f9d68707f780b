/*
 * Records each prompt before answering it. Message boxes draw on one queue, while input and file
 * dialogs share another, so text answers must be queued in the order those dialogs open.
 */
#include "support/prompt_roteiro.h"

#include <utility>

namespace teste {

// Covers every recorded prompt, not just message boxes; a file dialog contributes the nome of its
// request.
QStringList PromptRoteiro::textos() const {
  QStringList r;
  for (const auto& e : exibidos_) r << e.texto;
  return r;
}

ord::Resposta PromptRoteiro::mensagem(const QString& texto, ord::Botoes botoes, ord::Icone icone,
                                      const QString& titulo, ord::Resposta padrao) {
  exibidos_.push_back({Exibido::Tipo::Mensagem, texto, titulo, icone, botoes, padrao});
  // The member is emptied before the action runs, so a message box shown by the action does not
  // run it again. An answer the action queues can still serve this box.
  if (enquanto_) std::exchange(enquanto_, nullptr)();
  if (respostas_.empty()) return padrao;
  const ord::Resposta r = respostas_.front();
  respostas_.pop_front();
  return r;
}

std::optional<QString> PromptRoteiro::proximoTexto() {
  // An exhausted queue and a queued nullopt both read as a cancelled dialog.
  if (textos_.empty()) return std::nullopt;
  auto t = textos_.front();
  textos_.pop_front();
  return t;
}

std::optional<QString> PromptRoteiro::entrada(const QString& texto, const QString& titulo, const QString&) {
  exibidos_.push_back({Exibido::Tipo::Entrada, texto, titulo, ord::Icone::Nenhum, ord::Botoes::OkCancelar,
                       ord::Resposta::Ok});
  return proximoTexto();
}

std::optional<QString> PromptRoteiro::abrirArquivo(const ord::PedidoArquivo& p) {
  exibidos_.push_back({Exibido::Tipo::AbrirArquivo, p.nome, p.titulo, ord::Icone::Nenhum, ord::Botoes::OkCancelar,
                       ord::Resposta::Ok});
  return proximoTexto();
}

std::optional<QString> PromptRoteiro::salvarArquivo(const ord::PedidoArquivo& p) {
  exibidos_.push_back({Exibido::Tipo::SalvarArquivo, p.nome, p.titulo, ord::Icone::Nenhum, ord::Botoes::OkCancelar,
                       ord::Resposta::Ok});
  return proximoTexto();
}

}  // namespace teste
