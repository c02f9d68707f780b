/*
 * Reads screen boxes into column values and fills them from a row, leaving parsing and formatting
 * to each box's rule. Reading stops at the first refused box, which is reported and focused, so
 * callers get the full result or nothing. The single-number readers run through the same path with
 * a list of one.
 */
#include "platform/caixa_coluna.h"

#include <QLineEdit>

#include "platform/prompt.h"

namespace ord {

namespace {

void recusarCaixa(QLineEdit* caixa, const RegraColuna& r, const Escrita& e, const QString& dica) {
  // A sign refusal brings its own full text and goes without the hint. The two-argument arg()
  // fills both places at once, so a typed "%1" stays literal.
  const QString texto = e.tipo == Escrita::Tipo::ForaDoSinal
                            ? e.recusa
                            : QStringLiteral("O valor digitado em \"%1\" não é um número: \"%2\".\n")
                                      .arg(r.rotulo, caixa->text()) +
                                  dica;
  aviso(texto, Icone::Exclamacao, QStringLiteral("ATENÇÃO."));
  caixa->setFocus();
  caixa->selectAll();
}

}  // namespace

std::optional<Valores> valoresDasCaixas(const std::vector<CaixaColuna>& caixas, const QString& dica) {
  Valores valores;
  for (const CaixaColuna& c : caixas) {
    const Escrita e = escritaDaCaixa(c.regra, c.caixa->text());
    if (e.invalida()) {
      recusarCaixa(c.caixa, c.regra, e, dica);
      return std::nullopt;
    }
    // A number rounded to the column's decimals is shown as it is written.
    if (e.arredondado) c.caixa->setText(textoDoNumero(c.regra, e.valor.toDouble()));
    // Values that are not to be written are left out, so the result can be shorter than the list;
    // match by column, not position.
    if (e.grava()) valores.emplace_back(c.regra.coluna, e.valor);
  }
  return valores;
}

void carregarCaixas(const std::vector<CaixaColuna>& caixas, const Linha& l) {
  for (const CaixaColuna& c : caixas) {
    const QString t = textoDaColuna(c.regra, l);
    if (!t.isEmpty()) c.caixa->setText(t);
  }
}

namespace {
std::optional<double> numeroPelaRegra(QLineEdit* caixa, RegraColuna regra) {
  const std::optional<Valores> v = valoresDasCaixas({{caixa, std::move(regra)}});
  if (!v) return std::nullopt;
  return v->front().second.toDouble();
}
}  // namespace

std::optional<double> numeroDaCaixa(QLineEdit* caixa, const QString& rotulo) {
  // "N" only fills the rule's column name; the caller gets just the number.
  return numeroPelaRegra(caixa, regraNumero(QStringLiteral("N"), rotulo, QString()));
}

std::optional<double> numeroDaCaixa(QLineEdit* caixa, const QString& rotulo, const DominioNumero& dominio) {
  return numeroPelaRegra(caixa, regraDoDominio(regraNumero(QStringLiteral("N"), rotulo, QString()), dominio));
}

}  // namespace ord
