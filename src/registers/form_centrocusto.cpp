/*
 * Sets up the cost-centre register on ord::TelaCadastro by passing it the CCUSTO table, the
 * widgets and the texts in a single iniciar call.
 */
#include "registers/form_centrocusto.h"

#include "platform/dominio_numero.h"
#include "platform/referencia.h"
#include "ui_form_centrocusto.h"

using C = ord::ControleCadastro;

namespace {
const ord::DominiosDaTabela kDominiosCCusto(QStringLiteral("CCUSTO"), {}, ord::marcas({"EXCLUIDO"}));
// Pairs the EXCLUIDO mark of a cost centre with the text for one deleted at another workstation,
// which says that nothing was written.
const ord::AlvoDeReferencia kAlvoCCusto({QStringLiteral("CCUSTO"),
                                        QStringLiteral("ID_CCusto"),
                                        {{QStringLiteral("EXCLUIDO"),
                                          QStringLiteral("O centro de custo %1 foi excluído em outra estação. Nada foi gravado.")}}});
}  // namespace

Form_CentroCusto::Form_CentroCusto(QWidget* parent)
    : ord::TelaCadastro(parent), ui(std::make_unique<Ui::Form_CentroCusto>()) {
  // The pointers passed to iniciar are members of ui that setupUi fills in, so this call has to
  // come first.
  ui->setupUi(this);
  // Designated initializers must follow the order in which the members are declared; a member left
  // out keeps its default.
  iniciar({
      .tabela = {.nome = QStringLiteral("CCUSTO"), .chave = QStringLiteral("ID_CCusto")},
      .ordem = C::ordemTexto(QStringLiteral("Descricao"), QStringLiteral("ID_CCusto")),
      .lista = ui->lstv_CentroCusto,
      .quadro = ui->Frame_CentrodeCusto,
      .adicionar = ui->cmd_AddCentroCusto,
      .excluir = ui->cmd_fechar_excluir,
      .salvar = ui->cmd_SalvarCentrodeCusto,
      .fechar = ui->cmd_fechar_registro,
      .colunas = {ord::Coluna::texto(QStringLiteral("Centro de Custo"), QStringLiteral("Descricao"), 4000)},
      .campos = {C::campoTexto(ui->txt_DescriUnidadeMedida, QStringLiteral("Descricao"))},
      .obrigatorios = {{{ui->txt_DescriUnidadeMedida},
                        {{QStringLiteral("Preencha a Descrição"), QStringLiteral("ERRO")}}}},
      .perguntaExcluir = {QStringLiteral("Deseja realmente Excluir esse Centro de Custo?"),
                          QStringLiteral("EXCLUINDO")},
  });
}

// Defined here, where the generated Ui class is complete; the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
Form_CentroCusto::~Form_CentroCusto() = default;
