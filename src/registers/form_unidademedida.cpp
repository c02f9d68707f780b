/*
 * Configures the measurement-unit register over UNIDADES from widget pointers: description,
 * abbreviation and factor. File-level constants declare the EXCLUIDO mark and the message for a
 * unit already deleted. The constructor first prepares the factor field with its own check, then
 * describes the whole register to iniciar(), where the abbreviation is both required and unique.
 */
#include "registers/form_unidademedida.h"

#include "platform/dominio_numero.h"
#include "platform/formato.h"
#include "platform/referencia.h"
#include "ui_form_unidademedida.h"

namespace {

const ord::DominiosDaTabela kDominiosUnidades(QStringLiteral("UNIDADES"), {}, ord::marcas({"EXCLUIDO"}));
// A unit deleted at another workstation is named by no new item or line.
const ord::AlvoDeReferencia kAlvoUnidades({QStringLiteral("UNIDADES"),
                                   QStringLiteral("ID_Unidade"),
                                   {{QStringLiteral("EXCLUIDO"), QStringLiteral("A unidade de medida %1 foi excluída em outra estação. Nada foi gravado.")}}});

}  // namespace

using C = ord::ControleCadastro;

Form_UnidadeMedida::Form_UnidadeMedida(QWidget* parent)
    : ord::TelaCadastro(parent), ui(std::make_unique<Ui::Form_UnidadeMedida>()) {
  // Comes first because the factor field and the register description below both take widgets it
  // creates.
  ui->setupUi(this);
  // The factor is a number, kept as it was typed.
  C::Campo fator = C::campoTexto(ui->txt_FatorUndiadeMedida, QStringLiteral("Fator"));
  // Separates two kinds of "nothing": a null QVariant is a valid empty factor, while std::nullopt
  // means the text was not accepted.
  fator.gravar = [](const QString& t) -> std::optional<QVariant> {
    if (t.isEmpty()) return QVariant();
    // The parsed number serves just as a test and is dropped; a text such as "abc", which is not a
    // number, ends here.
    if (!ord::lerNumeroBr(t)) return std::nullopt;
    return QVariant(t);
  };
  // The message that belongs to a rejected factor; its examples show that the decimal separator is
  // a comma.
  fator.invalido = {QStringLiteral("Fator inválido: digite um número, como 1 ou 0,5."), QStringLiteral("ERRO")};
  // The field list takes a copy of fator, so later changes to the local variable would not reach
  // the register.
  iniciar({
      .tabela = {.nome = QStringLiteral("UNIDADES"), .chave = QStringLiteral("ID_Unidade")},
      .lista = ui->lstv_UnidadeMedida,
      .quadro = ui->Frame_Unidade,
      .adicionar = ui->cmd_AddUnidadeMedida,
      .excluir = ui->cmd_exlcuir_end,
      .salvar = ui->cmd_SalvarUnidadeMedida,
      .fechar = ui->cmd_fechar_registro,
      .colunas = {ord::Coluna::texto(QStringLiteral("Descrição"), QStringLiteral("Descricao"), 2200),
                  ord::Coluna::texto(QStringLiteral("Sigla "), QStringLiteral("Unidade"), 900, Qt::AlignHCenter),
                  ord::Coluna::texto(QStringLiteral("Fator"), QStringLiteral("Fator"), 900, Qt::AlignRight)},
      .campos = {C::campoTexto(ui->txt_DescriUnidadeMedida, QStringLiteral("Descricao")),
                 C::campoTexto(ui->txt_SiglaUnidadeMedida, QStringLiteral("Unidade")), fator},
      .obrigatorios = {{{ui->txt_SiglaUnidadeMedida}, {{QStringLiteral("Unidade sem Sigla"), QStringLiteral("ERRO")}}}},
      .perguntaExcluir = {QStringLiteral("Deseja realmente Excluir essa Unidade?"), QStringLiteral("EXCLUINDO")},
      // Items, orders, invoices and the fiscal files find a unit by its abbreviation.
      .codigoUnico =
          C::CodigoUnico{QStringLiteral("Unidade"),
                         {QStringLiteral("Já existe uma Unidade com a sigla %1. Verifique."), QStringLiteral("ERRO")}},
  });
}

// The Ui class is complete in this source, as unique_ptr requires in order to destroy it.
Form_UnidadeMedida::~Form_UnidadeMedida() = default;
