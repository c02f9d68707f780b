/*
 * Builds the payment terms screen from one table of column rules. kDominiosFormaPgto declares
 * caption, sign and size for the rate, the instalments and the two day counts, and the constructor
 * reads the captions back from it for its fields, so a refusal names a column as the declaration
 * does. The fields, list columns and buttons then go to iniciar in a single structure, and the
 * base class does the loading, saving and deleting. Typing the first due date also fills the
 * Incremental box.
 */
#include "registers/form_formapagamento.h"

#include "finance/mdl_parcelas.h"
#include "platform/dominio_numero.h"
#include "platform/formato.h"
#include "platform/referencia.h"
#include "ui_form_formapagamento.h"

namespace {

// The rate is kept with four decimals, as it was always typed and shown.
const QString kFormatoTaxa = QStringLiteral("0.0000");

// Gives the refusal messages of the fields below one common title.
ord::MensagemTela invalido(const QString& texto) { return {texto, QStringLiteral("ERRO")}; }

using C = ord::ControleCadastro;

// The interest per instalment in percent; the instalments and the days to
// the first due date and between the next ones, whole numbers.
const ord::DominiosDaTabela kDominiosFormaPgto(
    QStringLiteral("FORMA_PGTO"),
    {ord::dominioAliquota(QStringLiteral("Taxa"), QStringLiteral("% de Juros por Parcela")),
     ord::dominioInteiro(QStringLiteral("Parcelas"), QStringLiteral("Qtde. de Parcelas"), 3, ord::Sinal::Positivo),
     ord::dominioInteiro(QStringLiteral("Fator"), QStringLiteral("1º Venc."), 4),
     ord::dominioInteiro(QStringLiteral("Incremental"), QStringLiteral("Incremental"), 4)},
    ord::marcas({"EXCLUIDO"}));

// Participants and documents choose a payment term: never one deleted meanwhile.
const ord::AlvoDeReferencia kAlvoFormaPgto({QStringLiteral("FORMA_PGTO"),
                                            QStringLiteral("ID_FORMA_PGTO"),
                                            {{QStringLiteral("EXCLUIDO"), MDL_PARCELAS::MSG_FORMA_PGTO_EXCLUIDA}}});

}  // namespace

Form_FormaPagamento::Form_FormaPagamento(QWidget* parent)
    : ord::TelaCadastro(parent), ui(std::make_unique<Ui::Form_FormaPagamento>()) {
  // The widgets passed to iniciar and to connect exist only after this call.
  ui->setupUi(this);
  // A whole number the Brazilian way; its declaration gives its caption, sign and largest value.
  const auto campoInteiro = [](QLineEdit* controle, const QString& coluna, const QString& mensagem) {
    // Dereferenced without a test, so a column passed to this lambda must be declared in
    // kDominiosFormaPgto. Adding a whole-number field means adding its declaration first.
    const ord::DominioNumero& d = *kDominiosFormaPgto.de(coluna);
    // Zero decimals make it a whole number, and Vazio::Nulo turns an empty box into null, not 0.
    // The three boxes built this way are also listed in obrigatorios, which is what makes them
    // compulsory.
    C::Campo c = C::campo(controle, ord::regraNumero(coluna, d.rotulo, QStringLiteral("0"), 0, ord::Vazio::Nulo),
                          invalido(mensagem));
    c.recusaPropria = true;  // its message says what the box takes
    return c;
  };
  // Shown and kept with four decimals. An empty rate is accepted, as the box is not in
  // obrigatorios and the second message there tells the user so.
  C::Campo taxa = C::campoNumero(ui->txt_JurosParcela, QStringLiteral("Taxa"), kFormatoTaxa, QVariant(),
                                 invalido(QStringLiteral("% de Juros por Parcela inválido: digite um número, como 2,5.")),
                                 4);
  // Replaces the caption in the rule with the declared one, as campoInteiro does for its fields.
  // It must happen before iniciar, because the field list takes a copy of taxa.
  taxa.regra.rotulo = kDominiosFormaPgto.de(u"Taxa")->rotulo;
  iniciar({
      .tabela = {.nome = QStringLiteral("FORMA_PGTO"), .chave = QStringLiteral("ID_FORMA_PGTO")},
      .lista = ui->lstv_FormaPagamento,
      .quadro = ui->Frame_FormaPagamento,
      .adicionar = ui->cmd_AddFormaPagamento,
      .excluir = ui->cmd_excluir_registro,
      .salvar = ui->cmd_SalvarFormaPagamento,
      .fechar = ui->cmd_fechar_forma_pgto,
      .colunas =
          {ord::Coluna::texto(QStringLiteral("Descrição"), QStringLiteral("Descricao"), 3600),
           ord::Coluna::numero(QStringLiteral("% Juros"), QStringLiteral("Taxa"), 1500, kFormatoTaxa, Qt::AlignHCenter),
           ord::Coluna::inteiro(QStringLiteral("Qtde. Parcelas"), QStringLiteral("Parcelas"), 1500, Qt::AlignHCenter),
           ord::Coluna::inteiro(QStringLiteral("1º Vencimento"), QStringLiteral("Fator"), 1500, Qt::AlignHCenter),
           ord::Coluna::inteiro(QStringLiteral("Incremental"), QStringLiteral("Incremental"), 1400, Qt::AlignHCenter)},
      .campos =
          {
              C::campoTexto(ui->txt_DescriFormaPagamento, QStringLiteral("Descricao")),
              taxa,
              campoInteiro(ui->txt_QtdeParcelas, QStringLiteral("Parcelas"),
                           QStringLiteral("Qtde. de Parcelas inválida: digite um número inteiro maior que zero.")),
              campoInteiro(ui->txt_PrimeiroVencimento, QStringLiteral("Fator"),
                           QStringLiteral("1º Venc. inválido: digite o número de dias (inteiro, zero ou mais).")),
              campoInteiro(ui->txt_Incremental, QStringLiteral("Incremental"),
                           QStringLiteral("Incremental inválido: digite o número de dias (inteiro, zero ou mais).")),
          },
      .obrigatorios = {{{ui->txt_DescriFormaPagamento, ui->txt_QtdeParcelas, ui->txt_PrimeiroVencimento,
                         ui->txt_Incremental},
                        {{QStringLiteral("Campos Vazios ou Nulos"), QStringLiteral("ERRO")},
                         {QStringLiteral("Somente Taxa não é obrigatório. Todos os outros campos são obrigatórios."),
                          QStringLiteral("ATENÇÃO"), ord::Icone::Informacao}}}},
      .perguntaExcluir = {QStringLiteral("Deseja realmente Excluir esse Item?"), QStringLiteral("EXCLUINDO")},
  });
  // Connected by hand because the link between these two boxes is particular to this screen and is
  // not part of the structure given to iniciar.
  connect(ui->txt_PrimeiroVencimento, &QLineEdit::textChanged, this,
          &Form_FormaPagamento::txt_PrimeiroVencimento_Change);
}

// Placed where ui_form_formapagamento.h is included: destroying the unique_ptr needs the full Ui
// class, which the header only announces.
Form_FormaPagamento::~Form_FormaPagamento() = default;

// Runs on each change of the text, not when the box is left: typing 30 puts 3 and then 30 in
// Incremental. It replaces whatever was there, so an interval that differs from the first due date
// has to be entered after it.
void Form_FormaPagamento::txt_PrimeiroVencimento_Change() {
  ui->txt_Incremental->setText(ui->txt_PrimeiroVencimento->text());
}
