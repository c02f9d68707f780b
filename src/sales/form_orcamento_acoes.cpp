/*
 * Carries out the actions on a whole quote: opening reports, making a sales order, duplicating,
 * and approving or declining its items. The handlers take the selected quote's key from the frame,
 * except the client report, which uses the header's client. Those that write ask the user first,
 * run the O:: functions inside quadro_.gravar, and then reload the lists that show the result. The
 * general discount arrives differently, by a signal the header emits after its save.
 */
#include <QStyle>

#include "foundation/mdl_globais.h"
#include "sales/campos_vendas.h"
#include "platform/formato.h"
#include "relatorio/mdl_relatorios.h"
#include "sales/form_orcamento_acoes.h"

namespace G = MDL_GLOBAIS;
namespace O = MDL_ORCAMENTO;

using ord::kErro;

AcoesOrcamento::AcoesOrcamento(QuadroOrcamento& quadro, const ControlesAcoesOrcamento& controles)
    : ParteOrcamento(quadro), ui(controles) {
  // The header emits this from depoisDeSalvar, once its own save is committed, so the discount is
  // applied in a second transaction and refusing it doesn't undo the header.
  connect(&quadro, &QuadroOrcamento::descontoGeralAlterado, this, &AcoesOrcamento::aplicarDescontoGeral);
  connect(ui.cmd_Imprimir, &QToolButton::clicked, this, &AcoesOrcamento::cmd_IMPRIMIR_Click);
  connect(ui.cmd_ORCompleta, &QPushButton::clicked, this, &AcoesOrcamento::cmd_ORCompleta_Click);
  connect(ui.cmd_ORSimples, &QPushButton::clicked, this, &AcoesOrcamento::cmd_ORSimples_Click);
  connect(ui.Command4, &QPushButton::clicked, this, &AcoesOrcamento::Command4_Click);
  connect(ui.cmd_Print_ORGerencial, &QPushButton::clicked, this, &AcoesOrcamento::cmd_Print_ORGerencial_Click);
  connect(ui.cmd_Status_Cliente, &QToolButton::clicked, this, &AcoesOrcamento::cmd_Status_Cliente_Click);
  connect(ui.cmd_Exportar_PedVenda, &QToolButton::clicked, this, &AcoesOrcamento::cmd_Exportar_PedVenda_Click);
  connect(ui.cmd_Duplicar_Orcamento, &QToolButton::clicked, this, &AcoesOrcamento::cmd_Duplicar_Orcamento_Click);
  connect(ui.cmd_Status_Aprovado_Todos_Itens, &QToolButton::clicked, this,
          &AcoesOrcamento::cmd_Status_Aprovado_Todos_Itens_Click);
  connect(ui.cmd_Status_Declinado_Todos_Itens, &QToolButton::clicked, this,
          &AcoesOrcamento::cmd_Status_Declinado_Todos_Itens_Click);
  ord::CaixaPesquisa::icone(ui.cmd_Imprimir, QStyle::SP_FileDialogDetailedView);
  ord::CaixaPesquisa::icone(ui.cmd_Exportar_PedVenda, QStyle::SP_ArrowForward);
  ord::CaixaPesquisa::icone(ui.cmd_Duplicar_Orcamento, QStyle::SP_FileDialogNewFolder);
  ord::CaixaPesquisa::icone(ui.cmd_Status_Aprovado_Todos_Itens, QStyle::SP_DialogApplyButton);
  ord::CaixaPesquisa::icone(ui.cmd_Status_Declinado_Todos_Itens, QStyle::SP_DialogCancelButton);
  ord::CaixaPesquisa::icone(ui.cmd_Status_Cliente, QStyle::SP_FileDialogInfoView);
}

void AcoesOrcamento::cmd_IMPRIMIR_Click() {
  // Raised because the frame shares its place with other widgets and would otherwise open beneath
  // them; relatorio hides it again.
  ui.Frame_OptPrint->raise();
  ui.Frame_OptPrint->show();
}

void AcoesOrcamento::relatorio(const QString& chave, bool fechaOpcoes) {
  // With no quote selected no report opens, but the options frame still closes when fechaOpcoes
  // asks for it. The key goes in the ninth argument, the same place where the client report puts
  // the client's key.
  const qint64 id = quadro_.ID_ORCAMENTO_SELECIONADO();
  if (id > 0) MDL_Relatorios::ABRE_RELATORIO(chave, {}, {}, false, {}, 0, 0, false, id, 0);
  if (fechaOpcoes) ui.Frame_OptPrint->hide();
}

void AcoesOrcamento::cmd_Status_Cliente_Click() {
  // The client is the one held by the header part, not one read from the row selected in the list.
  const qint64 cliente = quadro_.cabecalho().cliente();
  if (cliente == 0) {
    ord::aviso(QStringLiteral("Para Gerar Consulta Financeira, Adicione um Participante Válido."),
               ord::Icone::Exclamacao, QStringLiteral("ATENÇÃO."));
    return;
  }
  MDL_Relatorios::ABRE_RELATORIO(QStringLiteral("Dash_Cliente_Vendas"), {}, {}, false, {}, 0, 0, false, cliente, 0);
}

void AcoesOrcamento::cmd_Exportar_PedVenda_Click() {
  const qint64 id = quadro_.ID_ORCAMENTO_SELECIONADO();
  bool pode = false;
  qint64 pedidoAnterior = 0;
  // A failed read leaves pode false, so lido has to be tested first; otherwise the user would be
  // told that items aren't approved when nothing was read. A quote with no order yet gives 0 for
  // pedidoAnterior and skips the question below.
  const bool lido = ord::semFalha([&] {
    ord::Banco& b = ord::CONEXAO_BANCO();
    pode = O::VERIFICAR_ITENS_APROVADOS_ORCAMENTO_COM_IDITEM(b, id);
    pedidoAnterior = b.escalar(QStringLiteral("SELECT N_Pedido_Venda FROM ORCAMENTO WHERE ID_ORCAMENTO = ?"), {id})
                         .toLongLong();
  });
  if (!lido) return;
  if (!pode) {
    ord::erro(O::MSG_ITENS_NAO_APROVADOS(), kErro);
    return;
  }
  // A quote that already made an order makes another only when the user says so.
  if (pedidoAnterior > 0 &&
      !ord::pergunta(QStringLiteral("O Orçamento %1 já gerou o Pedido de Venda %2.\n\nDeseja gerar outro Pedido de Venda?")
                         .arg(id)
                         .arg(pedidoAnterior),
                     QStringLiteral("Pedido de Venda..."))) {
    return;
  }
  // The date is just collected here, with the system date proposed. The conversion judges it and
  // answers DataBaseInvalida when it doesn't accept it.
  const std::optional<QString> data =
      ord::prompt().entrada(QStringLiteral("Adicione uma Data Base para ser calculado o prazo de entrega."),
                   QStringLiteral("Data Base para o Prazo de Entrega..."), G::DATA_SISTEMA_TEXTO());
  // Two results have to be good: gravar tells whether the transaction went through, and r,
  // declared outside the lambda so that it outlives it, tells what the conversion decided. The
  // approval read above came before the questions and outside this transaction, so the conversion
  // can still answer that items aren't approved.
  O::ResultadoConversao r;
  if (!quadro_.gravar(kErro, [&](ord::Banco& b) {
        r = O::MIGRAR_ORCAMENTO_PARA_PEDIDO_VENDA(b, id, data.value_or(QString()), G::ID_EMPRESA_LOGADA,
                                                  G::CARIMBO());
      })) {
    return;
  }
  using Situacao = O::ResultadoConversao::Situacao;
  // The last branch takes any situation not named before it, so a new value in Situacao would be
  // told as items not approved until it gets a branch of its own.
  if (r.situacao != Situacao::Convertido) {
    ord::erro(r.situacao == Situacao::DataBaseInvalida ? O::MSG_DATA_BASE_INVALIDA()
              : r.situacao == Situacao::SemQuantidade  ? O::MSG_ITENS_SEM_QUANTIDADE(r.itensSemQuantidade)
                                                       : O::MSG_ITENS_NAO_APROVADOS(),
              kErro);
    return;
  }
  // These items don't stop the conversion: the order is already written, and the user gets one
  // message for each description.
  for (const QString& d : r.itensNaoCadastrados) ord::erro(O::MSG_ITEM_NAO_CADASTRADO(d), kErro);
  // The list has a column with the order's number, which the conversion may just have changed.
  quadro_.lista().CARREGA_LISTVIEW_ORCAMENTOS();
}

void AcoesOrcamento::cmd_Duplicar_Orcamento_Click() {
  const qint64 id = quadro_.ID_ORCAMENTO_SELECIONADO();
  if (!ord::pergunta(QStringLiteral("Deseja criar uma Cópia do Orçamento [%1] ?").arg(id),
                     QStringLiteral("Duplicando..."))) {
    return;
  }
  // The test on id comes first, so with no quote selected no transaction is opened and no success
  // is told.
  if (id == 0 || !quadro_.gravar(kErro, [&](ord::Banco& b) { O::DUPLICAR_ORCAMENTO(b, id, G::CARIMBO()); })) return;
  // Told only once the copy is committed.
  ord::aviso(O::MSG_DUPLICADO(id), ord::Icone::Informacao, QStringLiteral("Duplicado."));
  quadro_.lista().CARREGA_LISTVIEW_ORCAMENTOS();
}

void AcoesOrcamento::statusTodos(bool aprovar) {
  const qint64 id = quadro_.ID_ORCAMENTO_SELECIONADO();
  if (!ord::pergunta(aprovar ? QStringLiteral("Deseja Aprovar Todos os Itens do Orçamento?")
                             : QStringLiteral("Deseja Declinar Todos os Itens do Orçamento?"),
                     QStringLiteral("Status..."))) {
    return;
  }
  if (!quadro_.gravar(kErro, [&](ord::Banco& b) {
        if (aprovar) O::APROVAR_TODOS_ITENS_ORCAMENTO(b, id);
        else O::DECLINAR_TODOS_ITENS_ORCAMENTO(b, id);
      })) {
    return;
  }
  // The change is in the items, so the item list of the opening screen is reloaded and the list of
  // quotes is left as it is.
  quadro_.lista().CARREGA_LISTVIEW_ITENS_ORCAMENTO_TELA_INICIAL();
}

void AcoesOrcamento::aplicarDescontoGeral(qint64 idOrcamento) {
  // A failed read counts as a quote without items, and the question isn't asked.
  if (!ord::lidoOuVazio([&] { return O::VERIFICAR_SE_ITEM_CADASTRADO(ord::CONEXAO_BANCO(), idOrcamento); })) return;
  if (!ord::pergunta(QStringLiteral("Isso irá alterar o valor de desconto em todos o itens.\nDeseja Continuar ?"),
                     QStringLiteral("IMPORTANDO..."))) {
    return;
  }
  quadro_.gravar(kErro, [&](ord::Banco& b) {
    // The order matters: the quote is locked before its items are touched, and the subtotal comes
    // last because it has to add up the values the middle step has just written.
    O::TRAVA_ORCAMENTO(b, idOrcamento);
    O::ATUALIZAR_VALORES_COM_BASE_DESCONTO(b, idOrcamento);
    O::CALCULA_SUBTOTAL_ORCAMENTO(b, idOrcamento);
  });
  // Reloaded whether or not the write succeeded, so the screen shows what is stored. The header
  // call refreshes the money shown and leaves the other boxes alone.
  quadro_.itens().CARREGA_LISTVIEW_ORCAMENTOS_ITEM();
  quadro_.cabecalho().CARREGA_CABECALHO_ORCAMENTO_EDITANDO();
}
