/*
 * Defines a one-field register over OPERACOES, listing and editing the operation's name. The
 * constructor builds the form and describes table, widgets, required field and messages to
 * iniciar(); no behaviour is overridden, so the rest runs as the base class has it. The file-level
 * constants are built at program start, independently of any open screen.
 */
#include "registers/form_operacoes.h"

#include "platform/dominio_numero.h"
#include "platform/referencia.h"
#include "ui_form_operacoes.h"

namespace {

const ord::DominiosDaTabela kDominiosOperacoes(QStringLiteral("OPERACOES"), {}, ord::marcas({"EXCLUIDO"}));
// An operation deleted at another workstation takes no new routing step.
const ord::AlvoDeReferencia kAlvoOperacoes({QStringLiteral("OPERACOES"),
                                   QStringLiteral("ID_OPERACOES"),
                                   {{QStringLiteral("EXCLUIDO"), QStringLiteral("A operação %1 foi excluída em outra estação. Nada foi gravado.")}}});

}  // namespace

using C = ord::ControleCadastro;

Form_Operacoes::Form_Operacoes(QWidget* parent)
    : ord::TelaCadastro(parent), ui(std::make_unique<Ui::Form_Operacoes>()) {
  ui->setupUi(this);
  // Designated initializers must follow the order in which the members are declared, and a member
  // left out, such as .exclusao in .tabela, keeps its default.
  iniciar({
      .tabela = {.nome = QStringLiteral("OPERACOES"), .chave = QStringLiteral("ID_OPERACOES")},
      .ordem = C::ordemTexto(QStringLiteral("Operacao_Nome"), QStringLiteral("ID_OPERACOES")),
      .lista = ui->lstv_Operacoes,
      .quadro = ui->Frame_Operacoes,
      .adicionar = ui->cmd_Add_Operacoes,
      .excluir = ui->cmd_EXCLUIR,
      .salvar = ui->cmd_Salvar,
      .fechar = ui->cmd_fechar_registro,
      .colunas = {ord::Coluna::texto(QStringLiteral("Descrição da Operação"), QStringLiteral("Operacao_Nome"), 4750)},
      .campos = {C::campoTexto(ui->txt_Operacoes, QStringLiteral("Operacao_Nome"))},
      .obrigatorios = {{{ui->txt_Operacoes}, {{QStringLiteral("Digite uma Operação"), QStringLiteral("ERRO")}}}},
      .perguntaExcluir = {QStringLiteral("Deseja realmente Excluir essa Operação?"), QStringLiteral("EXCLUINDO")},
  });
}

// Stays in this source, where the complete Ui class is known for unique_ptr to delete.
Form_Operacoes::~Form_Operacoes() = default;
