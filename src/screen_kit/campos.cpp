/*
 * Builds the Campo descriptions by which ControleCadastro loads, checks and writes a frame's
 * boxes. Text, number and date boxes leave this to their column rule; key boxes replace `gravar`
 * and `carregar` with lambdas over a key the screen owns. The lambdas capture that key by
 * reference, so it must live as long as they can be called.
 */
#include "screen_kit/campos.h"

#include <QComboBox>
#include <QLineEdit>

#include "screen_kit/apoio_telas.h"

namespace ord {

using C = ControleCadastro;

// With no column, valoresPadrao skips the box, and carregarPadrao gets an empty text and leaves it
// alone.
C::Campo campoSoLimpa(QWidget* controle) { return C::campoTexto(controle, QString()); }

C::Campo campoNumeroBr(QWidget* controle, const QString& coluna, const QString& rotulo, const QString& formato,
                       int casas, Vazio vazio, Sinal sinal) {
  // Only the title is given: for a number rule, ControleCadastro::campo fills the empty text with
  // the message naming `rotulo`.
  return C::campo(controle, regraNumero(coluna, rotulo, formato, casas, vazio, sinal), {.titulo = kErro});
}

C::Campo campoValorBr(QWidget* controle, const QString& coluna, const QString& rotulo, Vazio vazio, Sinal sinal) {
  return campoNumeroBr(controle, coluna, rotulo, QStringLiteral("###,##0.00"), 2, vazio, sinal);
}

C::Campo campoAliquota(QLineEdit* controle, const QString& coluna, const QString& rotulo) {
  return C::campo(controle, regraAliquota(coluna, rotulo));
}

QString mensagemDataInvalida(const QString& rotulo) {
  return QStringLiteral("A data digitada em \"%1\" não é uma data.\nDigite a data como DD/MM/AAAA.").arg(rotulo);
}

QString mensagemDataInvalidaCurta(const QString& rotulo) {
  return QStringLiteral("A data digitada em \"%1\" não é uma data válida.").arg(rotulo);
}

C::Campo campoDataBr(QWidget* controle, const QString& coluna, const QString& rotulo, const QString& invalido) {
  return C::campo(controle, {.coluna = coluna, .rotulo = rotulo, .fonte = Fonte::Data, .vazio = Vazio::Nulo},
                  {invalido, kErro});
}

C::Campo campoDataBr(QWidget* controle, const QString& coluna, const QString& rotulo,
                     QString (*mensagem)(const QString&)) {
  return campoDataBr(controle, coluna, rotulo, mensagem(rotulo));
}

C::Campo campoChave(QWidget* controle, const QString& coluna, EscolhaCombo& escolha,
                    std::function<QString(qint64 id)> texto) {
  C::Campo c = C::campoTexto(controle, coluna);
  c.gravar = [&escolha](const QString&) -> std::optional<QVariant> {
    return QVariant(escolha.id() > 0 ? escolha.id() : qint64{0});
  };
  c.carregar = [coluna, &escolha, texto = std::move(texto)](const Linha& l) {
    const qint64 id = l.inteiro(coluna);
    // A stored 0 skips this, so the key already held supplies the text: with 3 held, texto(3) is
    // shown and a save writes 3.
    if (id > 0) escolha.definir(id, QString());
    const QString t = textoDaChave(escolha.id(), texto, kErro);
    escolha.definir(escolha.id(), t);
    return t;
  };
  return c;
}

C::Campo campoChaveMostrada(QWidget* controle, const QString& coluna, qint64& chave,
                            std::function<QString(qint64 id)> texto) {
  C::Campo c = C::campoTexto(controle, coluna);
  c.gravar = [&chave](const QString&) -> std::optional<QVariant> { return QVariant(chave > 0 ? chave : qint64{0}); };
  c.carregar = [coluna, &chave, texto = std::move(texto)](const Linha& l) {
    chave = l.inteiro(coluna);
    return textoDaChave(chave, texto, kErro);
  };
  return c;
}

C::Campo campoEscolha(QComboBox* cbo, const QString& coluna, EscolhaCombo& escolha, const QString& invalido,
                      std::function<QString(qint64 id)> texto) {
  C::Campo c = C::campoTexto(cbo, coluna);
  c.gravar = [cbo, &escolha](const QString& t) -> std::optional<QVariant> {
    const qint64 id = escolha.chave(*cbo, t.trimmed(), Qt::MatchFixedString);
    // Key 0 is accepted only with an empty or blank box; with any other text it means no entry
    // matched, and nullopt stops the save.
    if (id == 0 && !t.trimmed().isEmpty()) return std::nullopt;
    return QVariant(id);
  };
  c.carregar = [coluna, &escolha, texto = std::move(texto)](const Linha& l) {
    const qint64 id = l.inteiro(coluna);
    const QString t = textoDaChave(id, texto, kErro);
    // Key and text are set together, before the box shows the text, so that a save finds this key
    // without searching entries that may share it.
    escolha.definir(id, t);
    return t;
  };
  c.invalido = {invalido, kErro};
  return c;
}

void soltarAoEsvaziar(QComboBox* cbo, EscolhaCombo& escolha, QObject* dono) {
  // Emptying the box from code fires this too, so a default key has to be set afterwards, as in
  // aoLimpar, which limparQuadro calls last.
  QObject::connect(cbo, &QComboBox::editTextChanged, dono, [&escolha](const QString& t) { escolha.aoMudarTexto(t); });
}

}  // namespace ord
