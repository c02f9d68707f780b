// The goods receipt's payables and its purchase-order import.
#include <QComboBox>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeView>

#include "finance/mdl_parcelas.h"
#include "foundation/mdl_globais.h"
#include "lookups/mdl_load.h"
#include "lookups/pesquisa.h"
#include "platform/banco.h"
#include "platform/formato.h"
#include "platform/prompt.h"
#include "purchasing/form_recebimentomaterial.h"
#include "purchasing/mdl_recebimento.h"
#include "ui_form_recebimentomaterial.h"

namespace {

using C = ord::ControleCadastro;
namespace G = MDL_GLOBAIS;
namespace P = MDL_PARCELAS;
namespace R = MDL_RECEBIMENTO;

const QString kErro = QStringLiteral("ERRO");
const QString kCrLf = QStringLiteral("\r\n");

const ord::Tabela& tabelaTitulos() {
  // Titles are edited here, never added or deleted: regeneration replaces them.
  static const ord::Tabela t{.nome = QStringLiteral("C_PAGAR_RECEBER"),
                             .chave = QStringLiteral("ID_C_PAGAR_RECEBER"),
                             .carimboCadastro = false,
                             .exclusao = ord::Exclusao::Nenhuma,
                             .pai = QStringLiteral("ID_NOTA_FISCAL_ENTRADA")};
  return t;
}

}  // namespace

// ---------------------------------------------------------------- payables

void Form_RecebimentoMaterial::montarTitulos() {
  titulos_ = new C(
      {
          .tabela = tabelaTitulos(),
          // Deleted and cancelled titles of the invoice are listed too.
          .condicao = QStringLiteral("C_PAGAR = 1"),
          .ordem = QStringLiteral("Data_Vencimento NULLS FIRST, ID_C_PAGAR_RECEBER"),
          .lista = ui->lstv_Financeiro,
          .quadro = ui->Frame_Financeiro,
          .salvar = ui->cmd_AlteracaoTitulo,
          .colunas = {ord::Coluna::data(QStringLiteral("Vencimento"), QStringLiteral("Data_Vencimento"), 1500),
                      ord::Coluna::numero(QStringLiteral("Valor"), QStringLiteral("Valor"), 1800,
                                          QStringLiteral("###,##0.00"))},
          .campos = {C::campoTexto(ui->txt_Vencimento, QString()), C::campoTexto(ui->txt_ValorParcela, QString())},
          .filtraEmpresa = true,
          .botoesDaTela = ord::BotaoDaTela::Salvar,
          .tituloErro = kErro,
      },
      ganchosTitulos_,
      this);
  ord::CaixaPesquisa::icone(ui->cmd_AlteracaoTitulo, QStyle::SP_DialogApplyButton);
}

void Form_RecebimentoMaterial::GanchosTitulos::aoSoltarTecla() { t.lstv_Financeiro_KeyUp(); }

void Form_RecebimentoMaterial::GanchosTitulos::carregarQuadro(const ord::Linha& l) {
  t.CARREGA_DADOS_MOVIMENTO(l);
}

// The boxes are checked before anything is written; the title itself is
// written by the rule that locks it and keeps its amounts whole.
bool Form_RecebimentoMaterial::GanchosTitulos::valoresDoQuadro(ord::Valores&) {
  R::AlteracaoTitulo a;
  const QString vence = t.ui->txt_Vencimento->text().trimmed();
  const QString valor = t.ui->txt_ValorParcela->text().trimmed();
  if (!vence.isEmpty()) {
    a.vencimento = ord::lerDataBr(vence);
    if (!a.vencimento->isValid()) {
      ord::erro(QStringLiteral("O texto digitado em \"Vencimento\" não é uma data.\nDigite a data como DD/MM/AAAA."),
                kErro);
      t.ui->txt_Vencimento->setFocus();
      return false;
    }
  }
  if (!valor.isEmpty()) {
    a.valor = ord::lerNumeroBr(valor);
    if (!a.valor || *a.valor < 0) {
      ord::erro(QStringLiteral("O texto digitado em \"Valor\" não é um valor válido."), kErro);
      t.ui->txt_ValorParcela->setFocus();
      return false;
    }
  }
  t.alteracaoTitulo_ = a;
  return true;
}

void Form_RecebimentoMaterial::GanchosTitulos::antesDeGravar(ord::Banco& b) {
  R::ALTERA_TITULO(b, t.titulos_->paiDoQuadro(), t.titulos_->idEdicao(), t.alteracaoTitulo_, G::CARIMBO());
}

void Form_RecebimentoMaterial::CARREGA_DADOS_MOVIMENTO(const ord::Linha& l) {
  const QDate vencimento = l.data(QStringLiteral("Data_Vencimento"));
  if (!vencimento.isValid()) return;  // a title without due date shows empty boxes
  ui->txt_Vencimento->setText(ord::dataBr(vencimento));
  ui->txt_ValorParcela->setText(ord::formatarMoeda(l.numero(QStringLiteral("Valor"))));
}

void Form_RecebimentoMaterial::cmd_gerar_financeiro_Click() {
  GERAR_CONTAS_PAGAR();
  CARREGA_LISTVIEW_FATURAS_FINANCEIRO();
}

void Form_RecebimentoMaterial::GERAR_CONTAS_PAGAR() {
  if (formaPgto_.id() == 0 || idNfEntradaAtual_ == 0) {
    ord::erro(P::MSG_SEM_FORMA_PGTO, P::TITULO_RECUSA);
    return;
  }
  P::ResultadoGeracao r;
  try {
    r = R::GERAR_CONTAS_PAGAR(ord::CONEXAO_BANCO(), idNfEntradaAtual_, idFornecedor_, formaPgto_.id());
  } catch (const ord::Erro& e) {  // rolled back: the earlier titles stay
    ord::erro(e.texto(), kErro);
    return;
  }
  switch (r.estado) {
    case P::Geracao::Recusado:
      ord::erro(r.motivo, P::TITULO_RECUSA);
      break;
    case P::Geracao::NadaAGerar:
      ord::aviso(QStringLiteral("O valor da Fatura não dá um centavo por Parcela: nenhum Título foi gerado.") +
                     kCrLf + QStringLiteral("Os Títulos anteriores foram mantidos."),
                 ord::Icone::Exclamacao, P::DESCRITOR(P::Portador::NotaFiscalEntrada).tituloSucesso);
      break;
    case P::Geracao::Gerado:
      ord::aviso(P::MSG_GERADOS, ord::Icone::Informacao, P::DESCRITOR(P::Portador::NotaFiscalEntrada).tituloSucesso);
      break;
  }
}

void Form_RecebimentoMaterial::cmd_AlteracaoTitulo_Click() {
  if (!titulos_->quadroAberto()) return;
  // A refused edit leaves the frame open with what was typed.
  titulos_->salvarClick();
}

// ---------------------------------------------------------------- purchase-order import

void Form_RecebimentoMaterial::ligarPedidos() {
  connect(ui->cmd_gerar_financeiro, &QPushButton::clicked, this, &Form_RecebimentoMaterial::cmd_gerar_financeiro_Click);
  connect(ui->cmd_AlteracaoTitulo, &QToolButton::clicked, this, &Form_RecebimentoMaterial::cmd_AlteracaoTitulo_Click);
  connect(ui->cbo_PedidoCompra, &QComboBox::activated, this, &Form_RecebimentoMaterial::cbo_PedidoCompra_Click);
  connect(ui->cbo_PedidoCompra, &QComboBox::editTextChanged, this,
          &Form_RecebimentoMaterial::cbo_PedidoCompra_Change);
  connect(ui->cmd_ConfirmaPedidoCompra, &QPushButton::clicked, this,
          &Form_RecebimentoMaterial::cmd_ConfirmaPedidoCompra_Click);
}

void Form_RecebimentoMaterial::CARREGA_COMBO_PEDIDOS() {
  const QSignalBlocker bloqueio(ui->cbo_PedidoCompra);
  const QString texto = ui->cbo_PedidoCompra->currentText();
  try {
    MDL_LOAD::LOAD_COMBO_PEDIDOS_COMPRA_RECEBIDOS(*ui->cbo_PedidoCompra);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
  ui->cbo_PedidoCompra->setCurrentIndex(-1);
  ui->cbo_PedidoCompra->setEditText(texto);
}

void Form_RecebimentoMaterial::cbo_PedidoCompra_Change(const QString& texto) {
  if (texto.isEmpty()) idPedidoCompra_ = 0;
}

void Form_RecebimentoMaterial::cbo_PedidoCompra_Click(int indice) {
  idPedidoCompra_ = ui->cbo_PedidoCompra->itemText(indice).toLongLong();
}

void Form_RecebimentoMaterial::cmd_ConfirmaPedidoCompra_Click() {
  if (idPedidoCompra_ == 0) return;
  if (idNfEntradaAtual_ == 0) {
    ord::erro(QStringLiteral("Nota Fiscal de entrada Não Encontrada, Salve o Cabeçalho."), QStringLiteral("ERRO."));
    ui->cmd_SalvarNFRecebimento->setFocus();
    return;
  }
  const ord::Resposta r = ord::prompt().mensagem(
      QStringLiteral("Pedido de Compra: ") + QString::number(idPedidoCompra_) +
          QStringLiteral(" Deseja realmente Impotar Todos Itens desse Pedido?") + kCrLf + kCrLf +
          QStringLiteral(" Sim - Implica em importar Todos os itens.") + kCrLf +
          QStringLiteral(" Não - Implica em Selecionar quais itens deseja importar."),
      ord::Botoes::SimNaoCancelar, ord::Icone::Pergunta, QStringLiteral("IMPORTANDO"), ord::Resposta::Cancelar);
  if (r != ord::Resposta::Sim && r != ord::Resposta::Nao) {
    ui->cbo_PedidoCompra->setEditText(QString());
    idPedidoCompra_ = 0;
    return;
  }
  IMPORTAR_ITENS_DO_PEDIDO_DE_COMPRA(idPedidoCompra_, r == ord::Resposta::Sim);
  CARREGA_LISTVIEW_NOTA_FISCAL_ENTRADA_ITEM();
  CARREGA_NOTA_FISCAL_ENTRADA_EDITANDO();
  CARREGA_COMBO_PEDIDOS();
  avisarTitulosDesatualizados();
}

void Form_RecebimentoMaterial::IMPORTAR_ITENS_DO_PEDIDO_DE_COMPRA(qint64 idPedidoCompra, bool todos) {
  ord::Banco& b = ord::CONEXAO_BANCO();
  const auto freteSeguro = freteESeguro();
  if (!freteSeguro) return;
  std::vector<qint64> escolhidas;
  R::ResultadoImportacao feito;
  try {
    // The questions come before the write: nothing is held while the clerk answers.
    for (const R::LinhaPedido& l : R::LINHAS_ABERTAS_PEDIDO(b, idPedidoCompra)) {
      if (!todos && !ord::pergunta(QStringLiteral("Confirma Recebimento do Item: (") + QString::number(l.idItem) +
                                       QStringLiteral(") - ") + l.descricao + kCrLf + QStringLiteral("Valor: ") +
                                       QStringLiteral("R$ ") + ord::formatarMoeda(l.subtotal),
                                   QStringLiteral("RECEBIMENTO"))) {
        continue;
      }
      escolhidas.push_back(l.idLinha);
    }
    if (escolhidas.empty()) return;
    ord::Transacao t(b);
    feito = R::IMPORTAR_LINHAS_PEDIDO(b, idNfEntradaAtual_, escolhidas, cfopPadrao_.id(), G::CARIMBO(),
                                      freteSeguro->first, freteSeguro->second);
    t.confirmar();
  } catch (const ord::Erro& e) {  // rolled back: no line is taken and no item written
    ord::erro(e.texto(), QStringLiteral("ERRO."));
    return;
  }
  // Lines read open, then taken by another receipt before this one wrote them.
  if (const auto passadas = R::LINHAS_NAO_IMPORTADAS(feito)) {
    ord::aviso(*passadas, ord::Icone::Exclamacao, QStringLiteral("IMPORTANDO"));
  }
  if (feito.semDeposito > 0) avisarItensSemDeposito();
}
