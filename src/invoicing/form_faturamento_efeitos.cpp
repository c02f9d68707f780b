// The invoice screen's buttons that move money and goods: the receivables
// (generated from the payment term, one instalment edited by hand), the NF-e
// button that hands the invoice to the file writer, and the cancellation.
// The rules are in MDL_NF_EFEITOS and MDL_PARCELAS; here the screen asks,
// opens the transaction and tells the outcome.
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>

#include "fiscal_files/mdl_nf_eletronica.h"
#include "foundation/mdl_globais.h"
#include "invoicing/form_faturamento.h"
#include "invoicing/mdl_nf_efeitos.h"
#include "invoicing/textos_faturamento.h"
#include "platform/formato.h"
#include "platform/prompt.h"
#include "ui_form_faturamento.h"

namespace P = MDL_PARCELAS;

namespace {

using faturamento::kErro;

constexpr int kMotivoMinimo = 15;  // characters of a cancellation reason the tax authority accepts

}  // namespace

void Form_FATURAMENTO::ligarEfeitos() {
  escritorNfe = [](qint64 idNota, int versaoAnterior) {
    MDL_NF_ELETRONICA::GERA_TXT_NFE_CONFORME_CAIXA(idNota, versaoAnterior, ord::prompt());
  };
  ui->Frame_CReceber->hide();
  connect(ui->cmd_GerarNFe, &QToolButton::clicked, this, &Form_FATURAMENTO::cmd_GerarNFe_Click);
  connect(ui->cmd_Gerar_Contas, &QToolButton::clicked, this, &Form_FATURAMENTO::cmd_Gerar_Contas_Click);
  connect(ui->LstV_CReceber, &QTreeView::doubleClicked, this, &Form_FATURAMENTO::LstV_CReceber_DblClick);
  connect(ui->cmd_ConfirmaCReceber, &QToolButton::clicked, this, &Form_FATURAMENTO::cmd_ConfirmaCReceber_Click);
  connect(ui->cmd_fechar_Mov_CReceber, &QToolButton::clicked, this,
          &Form_FATURAMENTO::cmd_fechar_Mov_CReceber_Click);
  connect(ui->cmd_HabilitarCancelamento, &QToolButton::clicked, this,
          &Form_FATURAMENTO::cmd_HabilitarCancelamento_Click);
  connect(ui->txt_Motivo_Cancelamento, &QLineEdit::textChanged, this,
          &Form_FATURAMENTO::txt_Motivo_Cancelamento_Change);
  connect(ui->Cmd_CancelarNFe, &QToolButton::clicked, this, &Form_FATURAMENTO::Cmd_CancelarNFe_Click);
}

// ---------------------------------------------------------------- receivables

void Form_FATURAMENTO::GERAR_CONTAS_RECEBER() {
  const qint64 idNota = estado_.ID_NF_Saida;
  try {
    // The questions come before the transaction: nothing stays locked while the user reads.
    const P::SituacaoTitulos s = P::VERIFICA_TITULOS_DOCUMENTO(P::Portador::NotaFiscalSaida, idNota);
    if (s.vivos > 0) {
      if (s.primeiroPersonalizado) ord::aviso(P::MSG_PERSONALIZADAS, ord::Icone::Informacao, P::TITULO_PERSONALIZADAS);
      if (!ord::pergunta(P::MSG_RECRIAR, P::TITULO_RECRIAR)) return;
    }
    P::ResultadoGeracao r;
    {
      ord::Banco& b = ord::CONEXAO_BANCO();
      ord::Transacao t(b);
      r = MDL_NF_EFEITOS::GERAR_CONTAS_RECEBER(b, idNota);
      t.confirmar();
    }
    if (r.estado == P::Geracao::Recusado) {
      ord::erro(r.motivo, P::TITULO_RECUSA);
    } else if (r.estado == P::Geracao::Gerado) {
      ord::aviso(P::MSG_GERADOS, ord::Icone::Informacao, P::DESCRITOR(P::Portador::NotaFiscalSaida).tituloSucesso);
    }
  } catch (const ord::Erro& e) {
    ord::erro(e.texto(), kErro);
  }
}

void Form_FATURAMENTO::cmd_Gerar_Contas_Click() {
  GERAR_CONTAS_RECEBER();
  CARREGA_LISTVIEW_FATURAS_FINANCEIRO();
}

void Form_FATURAMENTO::cmd_GerarNFe_Click() {
  const qint64 idNota = estado_.ID_NF_Saida;
  GERAR_CONTAS_RECEBER();
  // The file is written whatever the receivables ended with: it lists the
  // titles as they now stand. The writer reads and asks on its own, outside
  // any transaction of ours.
  escritorNfe(idNota, ui->chk_Print_NFe_Anterior->isChecked() ? 1 : 0);
  CARREGA_LISTVIEW_FATURAS_FINANCEIRO();
}

void Form_FATURAMENTO::LIMPA_TEXT_MOVIEMNTO_FATURA() {
  ui->txt_titulo_CReceber->clear();
  ui->txt_VencimentoCReceber->clear();
  ui->txt_ValorCReceber->clear();
}

void Form_FATURAMENTO::CARREGA_MOVIEMNTO_CRECEBER_EDITANDO() {
  try {
    const auto l = ord::CONEXAO_BANCO().primeira(
        QStringLiteral("SELECT Titulo, Data_Vencimento, Valor FROM C_PAGAR_RECEBER WHERE ID_C_PAGAR_RECEBER = ?"),
        {tituloEditado_});
    if (!l) return;
    ui->txt_titulo_CReceber->setText(l->texto(QStringLiteral("Titulo")));
    ui->txt_VencimentoCReceber->setText(ord::dataBr(l->data(QStringLiteral("Data_Vencimento"))));
    ui->txt_ValorCReceber->setText(ord::formatarMoeda(l->numero(QStringLiteral("Valor"))));
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
}

void Form_FATURAMENTO::LstV_CReceber_DblClick() {
  // The click step again: the row under the double-click is the one opened.
  estado_.ID_Titulo_Receber = receber_->idSelecionado();
  if (estado_.ID_Titulo_Receber == 0) return;
  tituloEditado_ = estado_.ID_Titulo_Receber;
  LIMPA_TEXT_MOVIEMNTO_FATURA();
  CARREGA_MOVIEMNTO_CRECEBER_EDITANDO();
  ui->Frame_CReceber->show();
  ui->Frame_CReceber->raise();
  ui->txt_titulo_CReceber->setFocus(Qt::OtherFocusReason);
}

bool Form_FATURAMENTO::SALVAR_MOVIMENTO_CRECEBER() {
  const QDate vencimento = ord::lerDataBr(ui->txt_VencimentoCReceber->text());
  if (!vencimento.isValid()) {
    ord::erro(QStringLiteral("Data de vencimento inválida. Verifique."), kErro);
    ui->txt_VencimentoCReceber->setFocus(Qt::OtherFocusReason);
    return false;
  }
  const std::optional<double> valor = ord::lerNumeroBr(ui->txt_ValorCReceber->text());
  if (!valor || *valor < 0) {
    ord::erro(QStringLiteral("Valor inválido. Verifique."), kErro);
    ui->txt_ValorCReceber->setFocus(Qt::OtherFocusReason);
    return false;
  }
  const double novo = ord::arredondar(*valor);
  try {
    ord::Banco& b = ord::CONEXAO_BANCO();
    ord::Transacao t(b);
    // What was already paid stays paid: the open balance is the new value less it.
    const int linhas = b.executar(
        QStringLiteral("UPDATE C_PAGAR_RECEBER SET Titulo = ?, Data_Vencimento = ?, Valor = ?, Valor_Final = ?, "
                       "Valor_Saldo = CASE WHEN ? - COALESCE(Valor_Pago, 0) < 0 THEN 0 "
                       "ELSE ? - COALESCE(Valor_Pago, 0) END, Alterado_NFe = 1 WHERE ID_C_PAGAR_RECEBER = ?"),
        {ui->txt_titulo_CReceber->text(), vencimento, novo, novo, novo, novo, tituloEditado_});
    if (linhas == 0) throw ord::ErroBanco(QStringLiteral("O Título não foi encontrado."));
    t.confirmar();
  } catch (const ord::Erro& e) {
    ord::erro(e.texto(), kErro);
    return false;
  }
  return true;
}

void Form_FATURAMENTO::cmd_ConfirmaCReceber_Click() {
  if (!SALVAR_MOVIMENTO_CRECEBER()) return;
  LIMPA_TEXT_MOVIEMNTO_FATURA();
  CARREGA_LISTVIEW_FATURAS_FINANCEIRO();
  ui->Frame_CReceber->hide();
}

void Form_FATURAMENTO::cmd_fechar_Mov_CReceber_Click() {
  estado_.ID_Titulo_Receber = 0;
  tituloEditado_ = 0;
  LIMPA_TEXT_MOVIEMNTO_FATURA();
  ui->Frame_CReceber->hide();
}

// ---------------------------------------------------------------- cancellation

void Form_FATURAMENTO::cmd_HabilitarCancelamento_Click() {
  ui->txt_Motivo_Cancelamento->setEnabled(true);
  ui->txt_Motivo_Cancelamento->setFocus(Qt::OtherFocusReason);
}

void Form_FATURAMENTO::txt_Motivo_Cancelamento_Change(const QString& texto) {
  if (estado_.Cancelada || estado_.Devolucao) return;
  ui->Cmd_CancelarNFe->setEnabled(texto.size() >= kMotivoMinimo);
}

void Form_FATURAMENTO::Cmd_CancelarNFe_Click() {
  // The invoice is the one shown when the button was pressed, whatever the reload shows later.
  const qint64 idNota = estado_.ID_NF_Saida;
  if (idNota == 0) return;
  if (!ord::pergunta(QStringLiteral("Deseja realmente CANCELAR essa NF-e? Essa ação é irreversível."),
                     QStringLiteral("CANCELANDO"))) {
    return;
  }
  EstadoFaturamento& e = estado_;
  const bool alterandoAntes = e.Alterando;
  const auto desfazer = [&] {
    e.Cancelada = false;
    e.Alterando = alterandoAntes;
  };
  // The header save's own checks and reading of the boxes: a refusal moves nothing.
  e.Alterando = true;
  e.Cancelada = true;
  std::optional<ord::Valores> colunas;
  if (VERIFICA_CAMPOS_OBRIGATORIOS()) colunas = valoresCabecalho();
  if (!colunas) {
    desfazer();
    return;
  }
  bool jaCancelada = false;
  try {
    ord::Banco& b = ord::CONEXAO_BANCO();
    ord::Transacao t(b);
    jaCancelada = MDL_NF_EFEITOS::NOTA_JA_CANCELADA(b, idNota);
    if (!jaCancelada) {
      gravarCabecalho(b, std::move(*colunas));
      MDL_NF_EFEITOS::ESTORNAR_ESTOQUE_SALDOS_TODOS_ITENS(b, idNota);
      MDL_NF_EFEITOS::CANCELAR_TITULOS_AO_CANCELAR_NOTA(b, idNota);
      t.confirmar();
    }
  } catch (const ord::Erro& falha) {
    desfazer();
    ord::erro(falha.texto(), kErro);
    return;
  }
  if (jaCancelada) {
    e.Alterando = alterandoAntes;
    ord::aviso(QStringLiteral("Esta Nota Fiscal já foi cancelada."), ord::Icone::Informacao,
               QStringLiteral("CANCELANDO"));
  } else {
    e.Alterando = false;
    DESABILITA_CAMPOS();
    DESTRAVA_SSTAB();
    HABILITA_BOTOES_PRICIPAL();
    ui->cmd_SalvarNF->setEnabled(false);
    ord::aviso(QStringLiteral("Salvo com Sucesso!"), ord::Icone::Informacao, QStringLiteral("SALVANDO"));
  }
  REPOSICIONA_NOTA(idNota);
  CARREGA_LISTVIEW_FATURAS_FINANCEIRO();
}
