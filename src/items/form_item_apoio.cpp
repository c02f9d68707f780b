/*
 * Builds, for the parts of the technical sheet, a list's number column and a text box whose
 * content a rule converts on save.
 */
#include "items/form_item_apoio.h"

#include "items/mdl_ficha_tecnica.h"
#include "platform/prompt.h"
#include "screen_kit/campos.h"

namespace tela_item {

namespace F = MDL_FICHA_TECNICA;
using C = ord::ControleCadastro;

ord::Coluna colunaNumero(const QString& titulo, const char* nome, int twips) {
  return ord::Coluna::numero(titulo, QString::fromLatin1(nome), twips, QString());
}

C::Campo campoRegra(QWidget* w, const char* coluna, std::optional<QVariant> (*regra)(const QString&),
                    const QString& rotulo, const QString& esperado,
                    std::function<QString(const ord::Linha&)> carregar) {
  // Starts as a plain text box; the rule then replaces how it is written, and carregar how it is
  // shown.
  C::Campo c = C::campoTexto(w, QString::fromLatin1(coluna));
  c.gravar = regra;
  c.carregar = std::move(carregar);
  c.invalido = {F::MENSAGEM_INVALIDO(rotulo, esperado), ord::kErro};
  return c;
}

}  // namespace tela_item
