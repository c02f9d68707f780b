/*
 * Sets up the payment terms screen by filling a Parametros structure in which widgets are given by
 * object name, then moving it into iniciar. Small lambdas supply the conversions: list columns and
 * fields turn a database null into empty text, and the whole-number fields parse and range-check
 * what was typed before it is saved. A change in the first due date box is copied at once to the
 * Incremental box, where it can still be overtyped.
 */
#include "registers/form_forma_pagamento.h"

#include <cmath>
#include <limits>

#include "platform/formato.h"
#include "ui_form_forma_pagamento.h"

namespace {

// The rate is kept with four decimals, as it was always typed and shown.
const QString kFormatoTaxa = QStringLiteral("0.0000");

// Keeps null apart from zero: a null shows as an empty cell, while a stored 0, a valid number of
// days, shows as "0".
QString numeroOuVazio(const ord::Linha& l, const QString& coluna) {
  return l.nulo(coluna) ? QString() : QString::number(l.inteiro(coluna));
}

// A whole number typed the Brazilian way, at least `minimo`, that fits the column.
std::optional<QVariant> inteiro(const QString& texto, qint64 minimo) {
  const std::optional<double> v = ord::lerNumeroBr(texto);
  // The empty result is tested first because the other conditions dereference v. With a minimum of
  // 1, "12" passes, while "0" and "2,5" are refused. The upper limit also keeps the cast below
  // within range, since converting an oversized double to an integer is undefined.
  if (!v || *v != std::floor(*v) || *v < static_cast<double>(minimo) ||
      *v > static_cast<double>(std::numeric_limits<qint32>::max())) {
    return std::nullopt;
  }
  return QVariant(static_cast<qint64>(*v));
}

ord::MensagemTela invalido(const QString& texto) { return {texto, QStringLiteral("ERRO")}; }

}  // namespace

Form_FormaPagamento::Form_FormaPagamento(QWidget* parent)
    : ord::TelaCadastro(parent), ui(std::make_unique<Ui::Form_FormaPagamento>()) {
  ui->setupUi(this);
  Parametros p;
  // Tables, columns and widgets are plain strings here, so the compiler does not notice a name
  // that stops matching the form: rename both together.
  p.tabela = QStringLiteral("FORMA_PGTO");
  p.chave = QStringLiteral("ID_FORMA_PGTO");
  p.lista = QStringLiteral("lstv_FormaPagamento");
  p.quadro = QStringLiteral("Frame_FormaPagamento");
  p.botaoAdicionar = QStringLiteral("cmd_AddFormaPagamento");
  p.botaoExcluir = QStringLiteral("cmd_excluir_registro");
  p.botaoSalvar = QStringLiteral("cmd_SalvarFormaPagamento");
  p.botaoFechar = QStringLiteral("cmd_fechar_forma_pgto");

  const auto taxaTexto = [](const ord::Linha& l) {
    return l.nulo(QStringLiteral("Taxa")) ? QString()
                                         : ord::formatarNumero(l.numero(QStringLiteral("Taxa")), kFormatoTaxa);
  };
  const auto inteiroTexto = [](const QString& coluna) {
    // Captures the column name by value because the returned function is called long after this
    // one has ended.
    return [coluna](const ord::Linha& l) { return numeroOuVazio(l, coluna); };
  };
  p.colunas = {coluna(QStringLiteral("Descricao"), 3600),
               {1500, Qt::AlignHCenter, taxaTexto},
               {1500, Qt::AlignHCenter, inteiroTexto(QStringLiteral("Parcelas"))},
               {1500, Qt::AlignHCenter, inteiroTexto(QStringLiteral("Fator"))},
               {1400, Qt::AlignHCenter, inteiroTexto(QStringLiteral("Incremental"))}};

  // The rate has no minimum of its own here and, unlike the other fields, is missing from
  // obrigatorios, so it may stay empty.
  Campo taxa = campoNumero(QStringLiteral("txt_JurosParcela"), QStringLiteral("Taxa"), kFormatoTaxa, QVariant(),
                           invalido(QStringLiteral("% de Juros por Parcela inválido: digite um número, como 2,5.")), 4);

  const auto campoInteiro = [&](const QString& controle, const QString& coluna, qint64 minimo,
                                const QString& mensagem) {
    Campo c = campoTexto(controle, coluna);
    // The minimum is copied into the closure, which outlives this call: 1 for the instalments, 0
    // for the two day counts, where zero is a legitimate answer.
    c.gravar = [minimo](const QString& t) { return inteiro(t, minimo); };
    c.carregar = inteiroTexto(coluna);
    c.invalido = invalido(mensagem);
    return c;
  };
  p.campos = {
      campoTexto(QStringLiteral("txt_DescriFormaPagamento"), QStringLiteral("Descricao")),
      taxa,
      campoInteiro(QStringLiteral("txt_QtdeParcelas"), QStringLiteral("Parcelas"), 1,
                   QStringLiteral("Qtde. de Parcelas inválida: digite um número inteiro maior que zero.")),
      campoInteiro(QStringLiteral("txt_PrimeiroVencimento"), QStringLiteral("Fator"), 0,
                   QStringLiteral("1º Venc. inválido: digite o número de dias (inteiro, zero ou mais).")),
      campoInteiro(QStringLiteral("txt_Incremental"), QStringLiteral("Incremental"), 0,
                   QStringLiteral("Incremental inválido: digite o número de dias (inteiro, zero ou mais).")),
  };
  p.obrigatorios = {{{QStringLiteral("txt_DescriFormaPagamento"), QStringLiteral("txt_QtdeParcelas"),
                      QStringLiteral("txt_PrimeiroVencimento"), QStringLiteral("txt_Incremental")},
                     {{QStringLiteral("Campos Vazios ou Nulos"), QStringLiteral("ERRO")},
                      {QStringLiteral("Somente Taxa não é obrigatório. Todos os outros campos são obrigatórios."),
                       QStringLiteral("ATENÇÃO"), ord::Icone::Informacao}}}};
  p.perguntaExcluir = {QStringLiteral("Deseja realmente Excluir esse Item?"), QStringLiteral("EXCLUINDO")};
  // Leaves p moved-from, so every setting has to be made above this line.
  iniciar(std::move(p));
  connect(ui->txt_PrimeiroVencimento, &QLineEdit::textChanged, this,
          &Form_FormaPagamento::txt_PrimeiroVencimento_Change);
}

Form_FormaPagamento::~Form_FormaPagamento() = default;

// textChanged also fires when code sets the text, so filling the first box overwrites Incremental;
// a different value for it has to be written afterwards.
void Form_FormaPagamento::txt_PrimeiroVencimento_Change() {
  ui->txt_Incremental->setText(ui->txt_PrimeiroVencimento->text());
}
