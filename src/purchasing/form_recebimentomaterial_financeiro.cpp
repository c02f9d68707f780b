/*
 * Shows the payable titles of the invoice in the receipt, lets the clerk change one title's due
 * date or amount, and generates the whole set again. An edit runs through the component's save:
 * valoresDoQuadro() checks the two boxes and leaves the result in alteracaoTitulo_, and
 * antesDeGravar() passes it to the purchasing module, so the check has to come first. Generation
 * does not use the component, so the list is loaded again after it. A signal of the shared
 * QuadroRecebimento triggers the comparison of the titles' sum with the invoice's total.
 */
#include "purchasing/form_recebimentomaterial_financeiro.h"

#include "finance/mdl_parcelas.h"
#include "foundation/mdl_globais.h"
#include "platform/formato.h"

namespace {

using C = ord::ControleCadastro;
namespace P = MDL_PARCELAS;
namespace R = MDL_RECEBIMENTO;

const QString kErro = QStringLiteral("ERRO");

}  // namespace

TitulosRecebimento::TitulosRecebimento(QuadroRecebimento& quadro, const ControlesTitulosRecebimento& controles)
    : ParteRecebimento(quadro), ui(controles) {
  using T = TitulosRecebimento;
  titulos_ = new C(
      {
          // Titles are edited here, never added or deleted: regeneration replaces them.
          .tabela = {.nome = QStringLiteral("C_PAGAR_RECEBER"),
                     .chave = QStringLiteral("ID_C_PAGAR_RECEBER"),
                     .carimboCadastro = false,
                     .exclusao = ord::Exclusao::Nenhuma,
                     .pai = QStringLiteral("ID_NOTA_FISCAL_ENTRADA")},
          // Deleted and cancelled titles of the invoice are listed too.
          .condicao = QStringLiteral("C_PAGAR = 1"),
          .ordem = QStringLiteral("Data_Vencimento NULLS FIRST, ID_C_PAGAR_RECEBER"),
          .lista = ui.lstv_Financeiro,
          .quadro = ui.Frame_Financeiro,
          .salvar = ui.cmd_AlteracaoTitulo,
          .colunas = {ord::Coluna::data(QStringLiteral("Vencimento"), QStringLiteral("Data_Vencimento"), 1500),
                      ord::Coluna::numero(QStringLiteral("Valor"), QStringLiteral("Valor"), 1800,
                                          QStringLiteral("###,##0.00"))},
          .campos = {C::campoTexto(ui.txt_Vencimento, QString()), C::campoTexto(ui.txt_ValorParcela, QString())},
          .filtraEmpresa = true,
          .botoesDaTela = ord::BotaoDaTela::Salvar,
          .tituloErro = kErro,
      },
      *this,
      this);
  connect(ui.cmd_gerar_financeiro, &QPushButton::clicked, this, &T::cmd_gerar_financeiro_Click);
  connect(ui.cmd_AlteracaoTitulo, &QToolButton::clicked, this, &T::cmd_AlteracaoTitulo_Click);
  recebimento::seguirNota(quadro_, *titulos_, this);
  // Emitted by the item part after an item is saved or deleted and after an order is imported,
  // since each of these can change the invoice's total.
  connect(&quadro_, &QuadroRecebimento::titulosAConferir, this, &T::avisarTitulosDesatualizados);
}

// The boxes are checked before anything is written; the title itself is
// written by the rule that locks it and keeps its amounts whole.
bool TitulosRecebimento::valoresDoQuadro(ord::Valores&) {
  // Starts empty at each check, so a blank box carries no value and nothing stays from an earlier
  // edit. With only the amount typed as 150,00, valor holds 150 and vencimento holds nothing.
  R::AlteracaoTitulo a;
  const QString vence = ui.txt_Vencimento->text().trimmed();
  const QString valor = ui.txt_ValorParcela->text().trimmed();
  if (!vence.isEmpty()) {
    a.vencimento = ord::lerDataBr(vence);
    if (!a.vencimento->isValid()) {
      ord::erro(QStringLiteral("O texto digitado em \"Vencimento\" não é uma data.\nDigite a data como DD/MM/AAAA."),
                kErro);
      ui.txt_Vencimento->setFocus();
      return false;
    }
  }
  if (!valor.isEmpty()) {
    a.valor = ord::lerNumeroBr(valor);
    // Zero is accepted; a negative amount or a text that is not a number refuses the save and puts
    // the focus back in the box.
    if (!a.valor || *a.valor < 0) {
      ord::erro(QStringLiteral("O texto digitado em \"Valor\" não é um valor válido."), kErro);
      ui.txt_ValorParcela->setFocus();
      return false;
    }
  }
  // Reached only when both boxes passed: a refusal returns earlier and leaves the member as it
  // was.
  alteracaoTitulo_ = a;
  return true;
}

void TitulosRecebimento::antesDeGravar(ord::Banco& b) {
  // Uses the connection the save hands over, and names the title by its invoice as well as by its
  // own id.
  R::ALTERA_TITULO(b, titulos_->paiDoQuadro(), titulos_->idEdicao(), alteracaoTitulo_, MDL_GLOBAIS::CARIMBO());
}

void TitulosRecebimento::CARREGA_DADOS_MOVIMENTO(const ord::Linha& l) {
  const QDate vencimento = l.data(QStringLiteral("Data_Vencimento"));
  if (!vencimento.isValid()) return;  // a title without due date shows empty boxes
  ui.txt_Vencimento->setText(ord::dataBr(vencimento));
  ui.txt_ValorParcela->setText(ord::formatarMoeda(l.numero(QStringLiteral("Valor"))));
}

// The list is loaded again whatever the outcome, so after a refusal or an error it shows the
// titles as they are stored.
void TitulosRecebimento::cmd_gerar_financeiro_Click() {
  GERAR_CONTAS_PAGAR();
  CARREGA_LISTVIEW_FATURAS_FINANCEIRO();
}

void TitulosRecebimento::avisarTitulosDesatualizados() {
  const qint64 idNota = quadro_.documento();
  if (idNota == 0) return;
  ord::semFalha([&] {
    if (const auto d = R::TITULOS_DESATUALIZADOS(ord::CONEXAO_BANCO(), idNota)) {
      ord::aviso(R::MSG_TITULOS_DESATUALIZADOS.arg(ord::formatarMoeda(d->soma), ord::formatarMoeda(d->total)),
                 ord::Icone::Exclamacao, recebimento::kAtencao);
    }
  });
}

void TitulosRecebimento::GERAR_CONTAS_PAGAR() {
  const qint64 formaPgto = quadro_.cabecalho().formaPagamento();
  const qint64 idNota = quadro_.documento();
  // Both the payment form and the invoice must exist: an id of 0 in either one stops here, before
  // the database is touched.
  if (formaPgto == 0 || idNota == 0) return ord::erro(P::MSG_SEM_FORMA_PGTO, P::TITULO_RECUSA);
  P::ResultadoGeracao r;
  try {
    r = R::GERAR_CONTAS_PAGAR(ord::CONEXAO_BANCO(), idNota, quadro_.cabecalho().fornecedor(), formaPgto);
  } catch (const ord::Erro& e) {  // rolled back: the earlier titles stay
    return ord::erro(e.texto(), kErro);
  }
  // A refusal brings its own reason from the module. NadaAGerar is no error: the clerk is told
  // that the amount is too small to split and that the earlier titles remain.
  switch (r.estado) {
    case P::Geracao::Recusado:
      ord::erro(r.motivo, P::TITULO_RECUSA);
      break;
    case P::Geracao::NadaAGerar:
      ord::aviso(QStringLiteral("O valor da Fatura não dá um centavo por Parcela: nenhum Título foi gerado.") +
                     recebimento::kCrLf + QStringLiteral("Os Títulos anteriores foram mantidos."),
                 ord::Icone::Exclamacao, P::DESCRITOR(P::Portador::NotaFiscalEntrada).tituloSucesso);
      break;
    case P::Geracao::Gerado:
      ord::aviso(P::MSG_GERADOS, ord::Icone::Informacao, P::DESCRITOR(P::Portador::NotaFiscalEntrada).tituloSucesso);
      break;
  }
}

