// What the quote list acts on as a whole: reports, conversion into a sales
// order, duplication, approve or decline every item; and the quote-wide
// updates a header save leads to.
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "foundation/mdl_globais.h"
#include "platform/formato.h"
#include "platform/prompt.h"
#include "relatorio/mdl_relatorios.h"
#include "sales/form_orcamento.h"
#include "sales/form_orcamento_partes.h"
#include "sales/mdl_orcamento.h"
#include "ui_form_orcamento.h"

namespace G = MDL_GLOBAIS;
namespace O = MDL_ORCAMENTO;

namespace {
const QString kErro = QStringLiteral("ERRO.");
}  // namespace

AcoesOrcamento::AcoesOrcamento(Form_Orcamento& tela) : ParteOrcamento(tela) {
  connect(ui->cmd_Imprimir, &QToolButton::clicked, this, &AcoesOrcamento::cmd_IMPRIMIR_Click);
  connect(ui->cmd_ORCompleta, &QPushButton::clicked, this, &AcoesOrcamento::cmd_ORCompleta_Click);
  connect(ui->cmd_ORSimples, &QPushButton::clicked, this, &AcoesOrcamento::cmd_ORSimples_Click);
  connect(ui->Command4, &QPushButton::clicked, this, &AcoesOrcamento::Command4_Click);
  connect(ui->cmd_Print_ORGerencial, &QPushButton::clicked, this, &AcoesOrcamento::cmd_Print_ORGerencial_Click);
  connect(ui->cmd_Status_Cliente, &QToolButton::clicked, this, &AcoesOrcamento::cmd_Status_Cliente_Click);
  connect(ui->cmd_Exportar_PedVenda, &QToolButton::clicked, this, &AcoesOrcamento::cmd_Exportar_PedVenda_Click);
  connect(ui->cmd_Duplicar_Orcamento, &QToolButton::clicked, this, &AcoesOrcamento::cmd_Duplicar_Orcamento_Click);
  connect(ui->cmd_Status_Aprovado_Todos_Itens, &QToolButton::clicked, this,
          &AcoesOrcamento::cmd_Status_Aprovado_Todos_Itens_Click);
  connect(ui->cmd_Status_Declinado_Todos_Itens, &QToolButton::clicked, this,
          &AcoesOrcamento::cmd_Status_Declinado_Todos_Itens_Click);
  ord::CaixaPesquisa::icone(ui->cmd_Imprimir, QStyle::SP_FileDialogDetailedView);
  ord::CaixaPesquisa::icone(ui->cmd_Exportar_PedVenda, QStyle::SP_ArrowForward);
  ord::CaixaPesquisa::icone(ui->cmd_Duplicar_Orcamento, QStyle::SP_FileDialogNewFolder);
  ord::CaixaPesquisa::icone(ui->cmd_Status_Aprovado_Todos_Itens, QStyle::SP_DialogApplyButton);
  ord::CaixaPesquisa::icone(ui->cmd_Status_Declinado_Todos_Itens, QStyle::SP_DialogCancelButton);
  ord::CaixaPesquisa::icone(ui->cmd_Status_Cliente, QStyle::SP_FileDialogInfoView);
}

bool AcoesOrcamento::VERIFICAR_ITENS_APROVADOS_ORCAMENTO_COM_IDITEM(qint64 idOrcamento) {
  return ord::CONEXAO_BANCO()
             .escalar(QStringLiteral("SELECT COUNT(*) FROM ORCAMENTO_ITENS WHERE ID_ORCAMENTO = ? AND "
                                     "UPPER(Status) = 'APROVADO' AND ID_ITEM > 0 AND EXCLUIDO = 0"),
                      {idOrcamento})
             .toLongLong() > 0;
}

void AcoesOrcamento::cmd_IMPRIMIR_Click() {
  ui->Frame_OptPrint->raise();
  ui->Frame_OptPrint->show();
}

void AcoesOrcamento::relatorio(const QString& chave, bool fechaOpcoes) {
  const qint64 id = tela_.ID_ORCAMENTO_SELECIONADO();
  if (id > 0) MDL_Relatorios::ABRE_RELATORIO(chave, {}, {}, false, {}, 0, 0, false, id, 0);
  if (fechaOpcoes) ui->Frame_OptPrint->hide();
}

void AcoesOrcamento::cmd_Status_Cliente_Click() {
  const qint64 cliente = tela_.cabecalho().cliente();
  if (cliente == 0) {
    ord::aviso(QStringLiteral("Para Gerar Consulta Financeira, Adicione um Participante Válido."),
               ord::Icone::Exclamacao, QStringLiteral("ATENÇÃO."));
    return;
  }
  MDL_Relatorios::ABRE_RELATORIO(QStringLiteral("Dash_Cliente_Vendas"), {}, {}, false, {}, 0, 0, false, cliente, 0);
}

// ---- waiting for the operations module
void AcoesOrcamento::cmd_Exportar_PedVenda_Click() {}
void AcoesOrcamento::cmd_Duplicar_Orcamento_Click() {}
void AcoesOrcamento::statusTodos(bool) {}
void AcoesOrcamento::aplicarDescontoGeral(qint64) {}
void AcoesOrcamento::propagarPrazo(ord::Banco&, qint64) {}
bool AcoesOrcamento::importarLista(qint64, qint64) { return false; }
void EstruturaOrcamento::cmd_Load_Estrutura_Click() {}
void EstruturaOrcamento::oferecerCopia(qint64) {}
void EstruturaOrcamento::copiarEstrutura(qint64) {}
