/*
 * Maintains the TERMOS_FISCAIS table, each row a name and a longer text. The form only describes
 * its table, widgets and rules to iniciar; listing, editing, saving and deleting are left to
 * ord::TelaCadastro.
 */
#include "fiscal/form_termofiscal.h"

#include "ui_form_termofiscal.h"

using C = ord::ControleCadastro;

// setupUi must come first, because the description passed to iniciar is made of pointers to the
// widgets it creates.
Form_TermoFiscal::Form_TermoFiscal(QWidget* parent)
    : ord::TelaCadastro(parent), ui(std::make_unique<Ui::Form_TermoFiscal>()) {
  ui->setupUi(this);
  // Only the name is listed as required, so this description lets a term be saved with an empty
  // text.
  iniciar({
      .tabela = {.nome = QStringLiteral("TERMOS_FISCAIS"), .chave = QStringLiteral("ID_TERMO_FISCAL")},
      .ordem = C::ordemTexto(QStringLiteral("NOME"), QStringLiteral("ID_TERMO_FISCAL")),
      .lista = ui->lstv_TermoFiscal,
      .quadro = ui->Frame_TermoFiscal,
      .adicionar = ui->cmd_AddTermoFiscal,
      .excluir = ui->cmd_ExcluirTermoFiscal,
      .salvar = ui->cmd_SalvarTermoFiscal,
      .fechar = ui->cmd_fechar_registro,
      // The text column is wider than the list, which then scrolls sideways.
      .colunas = {ord::Coluna::texto(QStringLiteral("Nome "), QStringLiteral("NOME"), 3000),
                  ord::Coluna::texto(QStringLiteral("Termo Fiscal"), QStringLiteral("DESCRICAO"), 30000)},
      .campos = {C::campoTexto(ui->txt_nome_termofiscal, QStringLiteral("NOME")),
                 C::campoTexto(ui->txt_DescricaoTermoFiscal, QStringLiteral("DESCRICAO"))},
      .obrigatorios = {{.controles = {ui->txt_nome_termofiscal},
                        .mensagens = {{QStringLiteral("Adicione um nome para o Termo Fiscal."),
                                       QStringLiteral("ERRO.")}},
                        .focar = true}},
      .perguntaExcluir = {QStringLiteral("Deseja realmente Excluir essa Termo Fiscal?"), QStringLiteral("EXCLUINDO")},
      // The frame covers the whole screen, list included, while it is open.
      .trava = ord::TravaLista::QuadroAberto,
      .tituloErro = QStringLiteral("ERRO."),
  });
}

// Defined here because Ui::Form_TermoFiscal must be complete when the unique_ptr deletes it.
Form_TermoFiscal::~Form_TermoFiscal() = default;
