/*
 * Simulates the ICMS, IPI and related amounts of a sale between two states. Picking an NCM fills
 * in its ST mark and IPI rate; the simulate button then checks the typed numbers, loads the rates
 * into destino_ and origem_, shows them, and has MDL_ICMS find the situation and compute the
 * amounts. Those two members carry the rates from the query to the display and to the calculation,
 * so they must be loaded before either runs. A database failure is shown to the user and ends the
 * step it happened in.
 */
#include "fiscal/form_aliquotas_simulacao.h"

#include <QMdiArea>

#include "screen_kit/apoio_telas.h"
#include "lookups/mdl_load.h"
#include "fiscal/mdl_icms.h"
#include "foundation/mdl_funcoes_tela.h"
#include "platform/banco.h"
#include "platform/formato.h"
#include "platform/prompt.h"
#include "platform/tela.h"
#include "ui_form_aliquotas_simulacao.h"

namespace {

QString dinheiro(double v) { return ord::formatarMoeda(v); }

}  // namespace

Form_Aliquotas_Simulacao::Form_Aliquotas_Simulacao(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::Form_Aliquotas_Simulacao>()) {
  ui->setupUi(this);
  ui->cbo_Estado_Origem->setCurrentIndex(-1);
  ui->cbo_Estado_Destino->setCurrentIndex(-1);
  // activated fires only when the user picks an entry, so filling the list in Form_Load starts no
  // lookup.
  connect(ui->cbo_NCM, &QComboBox::activated, this, &Form_Aliquotas_Simulacao::cbo_NCM_Click);
  connect(ui->cmd_Simuilar, &QPushButton::clicked, this, &Form_Aliquotas_Simulacao::cmd_Simuilar_Click);
  ord::FiltroTeclado::instalar(this);
}

// Defined here, where the generated Ui class is complete: the unique_ptr needs its full type to
// delete it.
Form_Aliquotas_Simulacao::~Form_Aliquotas_Simulacao() = default;

void Form_Aliquotas_Simulacao::showEvent(QShowEvent* ev) {
  QWidget::showEvent(ev);
  // A show event comes each time the window is shown again; the flag keeps the lists from being
  // reloaded and the user's choices from being lost.
  if (!carregada_) Form_Load();
}

void Form_Aliquotas_Simulacao::Form_Load() {
  // Set before the lists are read, so a failed load is reported once and not repeated at the next
  // show.
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  try {
    MDL_LOAD::LOAD_COMBO_UF(*ui->cbo_Estado_Origem);
    MDL_LOAD::LOAD_COMBO_UF(*ui->cbo_Estado_Destino);
    MDL_LOAD::LOAD_COMBO_NCM(*ui->cbo_NCM, false);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto());
  }
}

void Form_Aliquotas_Simulacao::cbo_NCM_Click() {
  // Emptied before the lookups, so that a failing query cannot leave the key of the NCM chosen
  // earlier.
  ncm_.limpar();
  try {
    // The picked entry carries its key; a code typed into the box is looked up.
    const int i = ui->cbo_NCM->currentIndex();
    const QString texto = ui->cbo_NCM->currentText();
    // The index counts only while its entry still reads the same as the box: text typed over a
    // picked entry can leave the old index in place.
    if (i >= 0 && ui->cbo_NCM->itemText(i) == texto) ncm_.escolher(*ui->cbo_NCM, i);
    else ncm_.definir(MDL_LOAD::RETORNA_ID_NCM(texto, 0), texto);
    ui->chk_CFOP_ST->setChecked(MDL_LOAD::RETORNA_ST_NCM_ESTADO(ncm_.id(), ui->cbo_Estado_Destino->currentText()));
    const double ipi = MDL_LOAD::RETORNA_ALIQUOTA_IPI_NCM(ncm_.id());
    if (ipi > 0) ui->txt_Aliq_IPI->setText(ord::textoAliquota(ipi));
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto());
  }
}

void Form_Aliquotas_Simulacao::cmd_Simuilar_Click() {
  // The two typed boxes must hold numbers (empty counts as none given). The
  // results of the last simulation go when one is refused: they are not
  // the results of what the boxes now hold.
  if (!ord::numeroDaCaixa(ui->txt_TT_Valor_Produto, ui->lbl_TT_Valor_Produto->text()) ||
      !ord::numeroDaCaixa(ui->txt_Aliq_IPI, ui->lbl_Aliq_IPI->text())) {
    ui->txt_Resultado->clear();
    limparResultados();
    return;
  }

  ui->txt_Resultado->clear();
  limparResultados();
  const QString ufOrigem = ui->cbo_Estado_Origem->currentText();
  const QString ufDestino = ui->cbo_Estado_Destino->currentText();
  bool excecao = false;
  try {
    // The destination supplies every rate except the interstate one, which is taken from the
    // origin's row below. excecao is passed only here, so the notice about rates by NCM speaks of
    // the destination alone.
    destino_ = MDL_FUNCOES_ALIQUOTAS::RETORNA_ALIQUOTAS_NCM_ESTADO(ufDestino, ui->cbo_NCM->currentText(), ufDestino, &excecao);
    // Without an NCM the origin's interstate rate always comes from the matrix.
    origem_ = MDL_FUNCOES_ALIQUOTAS::RETORNA_ALIQUOTAS_NCM_ESTADO(ufOrigem, QString(), ufDestino);
  } catch (const ord::ErroBanco& e) {
    // Both sets are reset together: if the second query fails, the new destination rates must not
    // stay paired with the origin of an earlier simulation.
    destino_ = {};
    origem_ = {};
    ord::erro(e.texto());
    return;
  }
  if (excecao) {
    ord::aviso(QStringLiteral("Alíquotas por NCM detectadas."), ord::Icone::Informacao, QStringLiteral(" "));
  }
  // The rates are shown first, so they appear even when no situation is found. formatarValores
  // comes last because it rewrites the typed boxes that the calculation reads.
  preencherAliquotas();
  DESCOBRIR_ALIQUOTAS_ICMS_SITUACOES();
  formatarValores();
}

void Form_Aliquotas_Simulacao::preencherAliquotas() {
  using ord::textoAliquota;
  ui->txt_ICMS_Interno->setText(textoAliquota(destino_.ICMS_INTERNO));
  ui->txt_aliq_Interstadual->setText(textoAliquota(origem_.ICMS_INTER_ESTADUAL));
  ui->txt_ICMS_Red_BC->setText(textoAliquota(destino_.ICMS_RED_BC));
  // Internal rate of the destination less the interstate rate of the origin: 18 and 12 show 6. It
  // is for display only; the calculation gets the two rates separately.
  ui->txt_Diferencial_Aliq_Inter->setText(textoAliquota(destino_.ICMS_INTERNO - origem_.ICMS_INTER_ESTADUAL));
  ui->txt_ICMS_Diferimento->setText(textoAliquota(destino_.ICMS_DIFERIMENTO));
  ui->txt_ICMS_Aplicavel_SN->setText(textoAliquota(destino_.ICMS_APLICAVEL_SN));
  ui->txt_FECP->setText(textoAliquota(destino_.FECP));
  ui->txt_ICMS_ST->setText(textoAliquota(destino_.ICMS_ST));
  ui->txt_ICMS_ST_Red_BC->setText(textoAliquota(destino_.ICMS_ST_RED_BC));
  ui->txt_ICMS_MVA->setText(textoAliquota(destino_.ICMS_MVA));
  ui->txt_ICMS_MVA_AJUSTADA->setText(textoAliquota(destino_.ICMS_MVA_AJUSTADA));
  ui->txt_ICMS_MVA_AJUSTADA_4->setText(textoAliquota(destino_.ICMS_MVA_AJUSTADA_4));
}

// Runs before each simulation because the calculation can end without writing any amount, and the
// old ones would then stand beside the new rates.
void Form_Aliquotas_Simulacao::limparResultados() {
  for (QLineEdit* c : {ui->txt_TT_Valor_BC, ui->txt_TT_Valor_ICMS, ui->txt_TT_Valor_BCST, ui->txt_TT_Valor_ICMS_ST,
                       ui->txt_TT_Valor_IPI, ui->txt_TT_Valor_FECP, ui->txt_TT_Valor_Difal, ui->txt_TT_Valor_NFe}) {
    c->clear();
  }
}

// Builds the operation from the option boxes and the two states, lets MDL_ICMS name its situation,
// and computes from the rates already held in destino_ and origem_, not from the text of the rate
// boxes.
void Form_Aliquotas_Simulacao::DESCOBRIR_ALIQUOTAS_ICMS_SITUACOES() {
  MDL_ICMS::Operacao op;
  op.consumidorFinal = ui->Opt_Cliente_Consumidor_Final_S->isChecked();
  op.contribuinteIcms = ui->Opt_Cliente_Contribuinte_ICMS_S->isChecked();
  op.adquiridoMercadoInterno = ui->Opt_Origem_Interna_S->isChecked();
  op.emitenteSimplesNacional = ui->Opt_Emitente_SN_S->isChecked();
  op.st = ui->chk_CFOP_ST->isChecked();
  op.ufOrigem = ui->cbo_Estado_Origem->currentText();
  op.ufDestino = ui->cbo_Estado_Destino->currentText();

  MDL_ICMS::Situacao situacao = MDL_ICMS::Situacao::Nenhuma;
  try {
    situacao = MDL_ICMS::DESCOBRIR_SITUACAO(op);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto());
    return;
  }
  // The amounts and the outcome text were emptied by the caller, so leaving here shows them blank.
  if (situacao == MDL_ICMS::Situacao::Nenhuma) return;

  // Without a product value there is nothing to compute: only the outcome.
  const auto valor = ord::lerNumeroBr(ui->txt_TT_Valor_Produto->text());
  if (valor) {
    MDL_ICMS::Entrada e;
    e.valorProduto = *valor;
    // The box has already passed numeroDaCaixa, so the fallback to 0 stands for an empty box, not
    // for unreadable text.
    e.aliquotaIpi = ord::lerNumeroBr(ui->txt_Aliq_IPI->text()).value_or(0);
    e.icmsInterno = destino_.ICMS_INTERNO;
    e.icmsInterestadual = origem_.ICMS_INTER_ESTADUAL;
    e.icmsRedBc = destino_.ICMS_RED_BC;
    e.icmsStRedBc = destino_.ICMS_ST_RED_BC;
    e.fecp = destino_.FECP;
    e.mva = destino_.ICMS_MVA;
    e.mvaAjustada = destino_.ICMS_MVA_AJUSTADA;
    e.mvaAjustada4 = destino_.ICMS_MVA_AJUSTADA_4;
    const MDL_ICMS::Valores v = MDL_ICMS::CALCULAR(situacao, e);
    ui->txt_TT_Valor_IPI->setText(dinheiro(v.ipi));
    ui->txt_TT_Valor_BC->setText(dinheiro(v.bc));
    ui->txt_TT_Valor_ICMS->setText(dinheiro(v.icms));
    ui->txt_TT_Valor_BCST->setText(dinheiro(v.bcSt));
    ui->txt_TT_Valor_ICMS_ST->setText(dinheiro(v.icmsSt));
    ui->txt_TT_Valor_FECP->setText(dinheiro(v.fecp));
    ui->txt_TT_Valor_Difal->setText(dinheiro(v.difal));
    ui->txt_TT_Valor_NFe->setText(dinheiro(v.totalNota));
  }
  ui->txt_Resultado->setPlainText(MDL_ICMS::TEXTO_SITUACAO(situacao));
}

void Form_Aliquotas_Simulacao::formatarValores() {
  // The typed boxes too: a typed 1000 shows 1.000,00 and reads back the same.
  for (QLineEdit* c : {ui->txt_TT_Valor_Produto, ui->txt_Aliq_IPI}) {
    // A box without a number is left as it is, so an empty one stays empty instead of turning into
    // 0,00.
    if (const auto v = ord::lerNumeroBr(c->text())) c->setText(dinheiro(*v));
  }
}
