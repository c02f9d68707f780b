/*
 * Generates the receivable titles of one voucher or of the listed ones, and opens the voucher's
 * report. Both generating buttons ask first, leave the writing to MDL_VALES and then request a
 * list reload through the frame. The frame's valeAtualMudou signal, emitted after that reload,
 * enables or disables the single-voucher button again.
 */
#include "sales/form_vales_titulos.h"

#include <QStyle>

#include "finance/mdl_parcelas.h"
#include "relatorio/mdl_relatorios.h"
#include "sales/mdl_vales.h"

TitulosVale::TitulosVale(QuadroVales& quadro, Ui::Form_VALES* controles)
    : ParteDe(quadro), ui(ControlesTitulosVale::de(controles)) {
  ord::CaixaPesquisa::icone(ui.cmd_IMPRIMIR, QStyle::SP_FileDialogDetailedView);
  ord::CaixaPesquisa::icone(ui.cmd_BAIXAR, QStyle::SP_DialogYesButton);
  connect(ui.cmd_Gerar_Contas_Todos_Litsa, &QPushButton::clicked, this,
          &TitulosVale::cmd_Gerar_Contas_Todos_Litsa_Click);
  connect(ui.cmd_IMPRIMIR, &QToolButton::clicked, this, &TitulosVale::cmd_IMPRIMIR_Click);
  connect(ui.cmd_BAIXAR, &QToolButton::clicked, this, &TitulosVale::cmd_BAIXAR_Click);
  connect(&quadro_, &QuadroVales::valeAtualMudou, this, &TitulosVale::atualizarBaixar);
}

void TitulosVale::atualizarBaixar() {
  // Without a voucher there is nothing to generate: the button says so by
  // being disabled, as it is for a voucher whose titles exist.
  const QVariant gerado = quadro_.vales().valorSelecionado(QStringLiteral("CReceber_Gerado"));
  // A flag of 1 counts as generated and disables the button; 0, or no value at all, leaves the
  // decision to whether there is a current voucher.
  const bool gerados = gerado.isValid() && gerado.toDouble() != 0.0;
  ui.cmd_BAIXAR->setEnabled(quadro_.documento() > 0 && !gerados);
}

bool TitulosVale::GERAR_CONTAS_RECEBER(qint64 idVale) {
  const MDL_VALES::ResultadoGeracao r = MDL_VALES::GERAR_CONTAS_RECEBER(ord::CONEXAO_BANCO(), idVale);
  if (r.estado == MDL_VALES::Geracao::Gerado) return true;
  // NadaAGerar is the one silent refusal. JaGerado is told here, since the user asked for this
  // very voucher, while the run over the list passes it by.
  if (r.estado != MDL_VALES::Geracao::NadaAGerar) ord::erro(r.mensagem, r.titulo);
  return false;
}

bool TitulosVale::GERAR_CONTAS_TODOS_ITENS_LISTA() {
  // The IDs are taken once, so the run covers the list as it stood at the start.
  const std::vector<qint64> vales = quadro_.vales().ids();
  bool algum = false;
  for (const qint64 id : vales) {
    // Each voucher in its own transaction; one that fails is told and the run goes on.
    const MDL_VALES::ResultadoGeracao r = MDL_VALES::GERAR_CONTAS_RECEBER(ord::CONEXAO_BANCO(), id);
    switch (r.estado) {
      case MDL_VALES::Geracao::Gerado:
        algum = true;
        break;
      case MDL_VALES::Geracao::NadaAGerar:
      // Vouchers that already have titles are expected in a whole list, so they give no message.
      // With one voucher generated, one JaGerado and one refused, the user sees one error and the
      // answer is still true.
      case MDL_VALES::Geracao::JaGerado:
        break;
      case MDL_VALES::Geracao::Recusado:
      case MDL_VALES::Geracao::Falha:
        ord::erro(r.mensagem, r.titulo);
        break;
    }
  }
  return algum;
}

bool TitulosVale::VERIFICAR_SE_CONTA_ESTA_GERADA_PELO_ID_VALE(qint64 idVale) {
  return ord::lidoOuVazio(
      [&] { return MDL_VALES::VERIFICAR_SE_CONTA_ESTA_GERADA_PELO_ID_VALE(ord::CONEXAO_BANCO(), idVale); });
}

void TitulosVale::cmd_BAIXAR_Click() {
  const qint64 id = quadro_.documento();
  if (id == 0) return;
  if (!ord::pergunta(QStringLiteral("Deseja realmente criar os Títulos para esse Vale?"), QStringLiteral("TÍTULOS"))) {
    return;
  }
  if (GERAR_CONTAS_RECEBER(id)) {
    ord::aviso(MDL_PARCELAS::MSG_GERADOS, ord::Icone::Informacao, QStringLiteral("Contas a Receber"));
  }
  // Requested whatever the outcome: after a JaGerado answer the flag shown in the list may be out
  // of date, and the reload refreshes both it and the button.
  Q_EMIT quadro_.listaPedida();
}

void TitulosVale::cmd_Gerar_Contas_Todos_Litsa_Click() {
  if (quadro_.vales().linhas() == 0) return;
  if (!ord::pergunta(QStringLiteral("Deseja realmente criar os Títulos para todos os Vales da Lista?"),
                     QStringLiteral("TÍTULOS"))) {
    return;
  }
  if (GERAR_CONTAS_TODOS_ITENS_LISTA()) {
    ord::aviso(MDL_PARCELAS::MSG_GERADOS, ord::Icone::Informacao, QStringLiteral("Contas a Receber"));
  }
  Q_EMIT quadro_.listaPedida();
}

void TitulosVale::cmd_IMPRIMIR_Click() {
  const qint64 id = quadro_.documento();
  if (id == 0) return;
  // The voucher is passed by its ID with empty dates, so the list's date and customer filters play
  // no part in the report.
  MDL_Relatorios::ABRE_RELATORIO(QStringLiteral("VALES"), QDate(), QDate(), false, QString(), id, 0, false, 0, 0);
}
