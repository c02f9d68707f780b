/*
 * Configures a register of measurement units over UNIDADES, with description, abbreviation and
 * factor. The constructor collects table, widget names and messages in a Parametros and passes it
 * to iniciar(). Its own logic is the conversion attached to the factor field, which checks the
 * number without changing how it is written.
 */
#include "registers/form_unidade_medida.h"

#include "platform/formato.h"
#include "ui_form_unidade_medida.h"

Form_UnidadeMedida::Form_UnidadeMedida(QWidget* parent)
    : ord::TelaCadastro(parent), ui(std::make_unique<Ui::Form_UnidadeMedida>()) {
  ui->setupUi(this);
  Parametros p;
  p.tabela = QStringLiteral("UNIDADES");
  p.chave = QStringLiteral("ID_Unidade");
  p.lista = QStringLiteral("lstv_UnidadeMedida");
  p.quadro = QStringLiteral("Frame_Unidade");
  p.botaoAdicionar = QStringLiteral("cmd_AddUnidadeMedida");
  p.botaoExcluir = QStringLiteral("cmd_exlcuir_end");
  p.botaoSalvar = QStringLiteral("cmd_SalvarUnidadeMedida");
  p.botaoFechar = QStringLiteral("cmd_fechar_registro");
  p.colunas = {coluna(QStringLiteral("Descricao"), 2200), coluna(QStringLiteral("Unidade"), 900, Qt::AlignHCenter),
               coluna(QStringLiteral("Fator"), 900, Qt::AlignRight)};
  // The factor is a number, kept as it was typed.
  Campo fator = campoTexto(QStringLiteral("txt_FatorUndiadeMedida"), QStringLiteral("Fator"));
  // Returns the value to store, or an empty optional to reject the text. An empty box is accepted
  // and gives a null QVariant.
  fator.gravar = [](const QString& t) -> std::optional<QVariant> {
    if (t.isEmpty()) return QVariant();
    if (!ord::lerNumeroBr(t)) return std::nullopt;
    // Keeps the string, not the parsed number: "0,5" stays "0,5".
    return QVariant(t);
  };
  fator.invalido = {QStringLiteral("Fator inválido: digite um número, como 1 ou 0,5."), QStringLiteral("ERRO")};
  // fator is copied into the list, so its gravar and invalido must be set before this line.
  p.campos = {campoTexto(QStringLiteral("txt_DescriUnidadeMedida"), QStringLiteral("Descricao")),
              campoTexto(QStringLiteral("txt_SiglaUnidadeMedida"), QStringLiteral("Unidade")), fator};
  p.obrigatorios = {{{QStringLiteral("txt_SiglaUnidadeMedida")},
                     {{QStringLiteral("Unidade sem Sigla"), QStringLiteral("ERRO")}}}};
  p.perguntaExcluir = {QStringLiteral("Deseja realmente Excluir essa Unidade?"), QStringLiteral("EXCLUINDO")};
  // Items, orders, invoices and the fiscal files find a unit by its abbreviation.
  p.codigoUnico = CodigoUnico{QStringLiteral("txt_SiglaUnidadeMedida"), QStringLiteral("Unidade"),
                              {QStringLiteral("Já existe uma Unidade com a sigla %1. Verifique."), QStringLiteral("ERRO")}};
  // Moves p away, so it must not be read afterwards.
  iniciar(std::move(p));
}

Form_UnidadeMedida::~Form_UnidadeMedida() = default;
