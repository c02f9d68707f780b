/*
 * Configures the warehouse registration screen on top of ord::TelaCadastro. The constructor
 * describes table, list, frame, buttons and fields in one structure and hands it to iniciar;
 * loading and saving then run in the base class. Two overridden hooks guard deletion: one asks the
 * user, the other checks the warehouse's stock on the connection it is given and can refuse. The
 * constants at namespace scope declare the table's flag columns, its link to EMPRESAS and the
 * message for a warehouse already marked EXCLUIDO.
 */
#include "registers/form_depositos.h"


#include "platform/dominio_numero.h"
#include "platform/referencia.h"
#include "stock/mdl_estoque.h"
#include "ui_form_depositos.h"

namespace {

const ord::DominiosDaTabela kDominiosDepositos(QStringLiteral("ESTOQUE_DEPOSITOS"), {},
                                      ord::marcas({"Reserva_Estoque", "EXCLUIDO"}));
const ord::ReferenciasDaTabela kReferenciasDepositos(
    QStringLiteral("ESTOQUE_DEPOSITOS"), {{QStringLiteral("ID_EMPRESA"), QStringLiteral("EMPRESAS")}});
// A warehouse deleted at another workstation takes no new posting, transfer
// or count; what was posted there is still given back by its document.
const ord::AlvoDeReferencia kAlvoDepositos({QStringLiteral("ESTOQUE_DEPOSITOS"),
                                   QStringLiteral("ID_ESTOQUE_DEPOSITO"),
                                   {{QStringLiteral("EXCLUIDO"),
                                     QStringLiteral("O depósito %1 foi excluído em outra estação. Nada foi gravado.")}}});

}  // namespace

using C = ord::ControleCadastro;

Form_Depositos::Form_Depositos(QWidget* parent)
    : ord::TelaCadastro(parent), ui(std::make_unique<Ui::Form_Depositos>()) {
  // Creates the child widgets; the pointers handed to iniciar below are null or garbage before
  // this call, so the order matters.
  ui->setupUi(this);
  iniciar({
      .tabela = {.nome = QStringLiteral("ESTOQUE_DEPOSITOS"), .chave = QStringLiteral("ID_ESTOQUE_DEPOSITO")},
      .ordem = C::ordemTexto(QStringLiteral("Nome_Deposito"), QStringLiteral("ID_ESTOQUE_DEPOSITO")),
      .lista = ui->lstv_Depositos,
      .quadro = ui->Frame_Depositos,
      .adicionar = ui->cmd_AddDeposito,
      .excluir = ui->cmd_fechar_excluir,
      .salvar = ui->cmd_SalvarDeposito,
      .fechar = ui->cmd_fechar_registro,
      .colunas = {ord::Coluna::texto(QStringLiteral("Depósito"), QStringLiteral("Nome_Deposito"), 4000),
                  ord::Coluna::texto(QStringLiteral("Localização"), QStringLiteral("Localizacao"), 2500),
                  ord::Coluna::marca(QStringLiteral("Reserva"), QStringLiteral("Reserva_Estoque"), 1440,
                                     QStringLiteral("SIM"), QStringLiteral("NÃO"))},
      .campos = {C::campoTexto(ui->txt_DescricaoDeposito, QStringLiteral("Nome_Deposito")),
                 C::campoTexto(ui->txt_localizacaoFisica, QStringLiteral("Localizacao")),
                 C::campoMarca(ui->Chk_ReservaEstoque, QStringLiteral("Reserva_Estoque"))},
      .obrigatorios = {{{ui->txt_DescricaoDeposito},
                        {{QStringLiteral("Adicione um Nome Válido para o Estoque"), QStringLiteral("ERRO.")}}}},
      .gravaEmpresa = true,
      .tituloErro = QStringLiteral("ERRO."),
  });
}

// Defined here because the header only forward-declares Ui::Form_Depositos, and unique_ptr needs
// the complete type to delete it.
Form_Depositos::~Form_Depositos() = default;

// Builds the question from the list row alone, so nothing is read from the database. texto(1)
// picks the column by position: check it whenever the order of colunas changes.
bool Form_Depositos::confirmarExclusao(qint64, const ord::LinhaLista& item) {
  return ord::pergunta(QStringLiteral("Depósito: ") + item.texto(1) +
                           QStringLiteral("\n\nAtenção!! Deseja realmente Excluir esse Depósito ?"),
                       QStringLiteral("EXCLUINDO"));
}

// An empty result lets the deletion go on; a message stops it and is what the user gets. The check
// has to use b, because another connection would be outside this transaction and its locks.
std::optional<ord::MensagemTela> Form_Depositos::recusaExclusao(ord::Banco& b, qint64 id) {
  // In the delete's transaction, with the balances locked: a posting
  // another workstation committed meanwhile is seen.
  if (!MDL_ESTOQUE::VERIFICA_SALDO_DEPOSITO(b, id)) return std::nullopt;
  return ord::MensagemTela{QStringLiteral("O Estoque Selecionado possui movimentos.\n\n"
                                          "Remova todos os movimentos e tente novamente."),
                           QStringLiteral("ATENÇÃO."), ord::Icone::Exclamacao};
}
