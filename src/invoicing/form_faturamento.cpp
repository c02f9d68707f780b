/*
 * Puts the invoice screen together from a frame and parts that work on the one estado_, and keeps
 * for itself only loading, activation, keys and closing. The constructor creates the parts and
 * connects them; the first showing runs Form_Load, which fills the combo boxes and then loads the
 * screen with no invoice, and only then is Form_Activate hooked up. F2 and closing both respect an
 * edit in progress. The procedures at the end pass calls from other screens on to the part that
 * does the work, so they rely on the parts the constructor made.
 */
#include "invoicing/form_faturamento.h"

#include <QCloseEvent>
#include <QStyle>

#include "foundation/mdl_funcoes_tela.h"
#include "foundation/mdl_globais.h"
#include "invoicing/form_faturamento_cabecalho.h"
#include "invoicing/form_faturamento_cliente.h"
#include "invoicing/form_faturamento_efeitos.h"
#include "invoicing/form_faturamento_entrada.h"
#include "invoicing/form_faturamento_impostos.h"
#include "invoicing/form_faturamento_itens.h"
#include "invoicing/textos_faturamento.h"
#include "lookups/mdl_load.h"
#include "lookups/pesquisa.h"
#include "platform/icone_padrao.h"
#include "platform/tela.h"
#include "ui_form_faturamento.h"

namespace G = MDL_GLOBAIS;

Form_FATURAMENTO::Form_FATURAMENTO(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::Form_FATURAMENTO>()) {
  ui->setupUi(this);

  // Picture buttons: the tooltip says what each does.
  const std::pair<QToolButton*, QStyle::StandardPixmap> figuras[] = {
      {ui->cmd_NovoRegistro, QStyle::SP_FileIcon},
      {ui->cmd_NovoRegistro_Modelo, QStyle::SP_FileDialogNewFolder},
      {ui->cmd_Editar_NF, QStyle::SP_FileDialogDetailedView},
      {ui->cmd_nf_anterior, QStyle::SP_ArrowBack},
      {ui->cmd_nf_proxima, QStyle::SP_ArrowForward},
      {ui->cmd_pesquisa_NF, QStyle::SP_FileDialogContentsView},
      {ui->cmd_Busca_entidade, QStyle::SP_FileDialogContentsView},
      {ui->cmd_Excluir_Entidade, QStyle::SP_TrashIcon},
      {ui->cmd_SalvarNF, QStyle::SP_DialogApplyButton},
      {ui->cmd_SalvarNF_2, QStyle::SP_DialogSaveButton},
      {ui->cmd_AdicionarItens, QStyle::SP_FileIcon},
      {ui->cmd_excluir_item, QStyle::SP_TrashIcon},
      {ui->cmd_add_Itens_Pedido, QStyle::SP_ArrowDown},
      {ui->cmd_SalvarItem, QStyle::SP_DialogApplyButton},
      {ui->cmd_FecharAdicionarItem, QStyle::SP_ArrowBack},
      {ui->cmd_load_item_pesquisa, QStyle::SP_FileDialogContentsView},
      {ui->cmd_prox1, QStyle::SP_MediaSkipForward},
      {ui->cmd_prox2, QStyle::SP_MediaSkipForward},
      {ui->cmd_add_termo_fiscal, QStyle::SP_FileDialogNewFolder},
      {ui->cmd_Caminho_XML_refNFe, QStyle::SP_DirOpenIcon},
      {ui->cmd_HabilitarCancelamento, QStyle::SP_FileDialogDetailedView},
      {ui->Cmd_CancelarNFe, QStyle::SP_DialogCancelButton},
      {ui->cmd_Add_XML, QStyle::SP_DialogOpenButton},
      {ui->cmd_GET_XML, QStyle::SP_DialogSaveButton},
      {ui->cmd_GerarNFe, QStyle::SP_FileDialogEnd},
      {ui->cmd_Gerar_Contas, QStyle::SP_FileDialogDetailedView},
      {ui->cmd_ConfirmaCReceber, QStyle::SP_DialogApplyButton},
      {ui->cmd_fechar_Mov_CReceber, QStyle::SP_ArrowBack},
      {ui->cmdOk1, QStyle::SP_DialogOkButton},
      {ui->cmdCancela1, QStyle::SP_DialogCancelButton},
      {ui->cmd_add_todos_itens, QStyle::SP_ArrowDown},
      {ui->cmd_fechar_pesq_ped_venda, QStyle::SP_ArrowBack},
  };
  // Icons are set in one pass, so a new picture button needs only its row in the table above.
  for (const auto& [botao, figura] : figuras) botao->setIcon(ord::iconePadrao(this, figura));

  // The frame, then the parts on it, in the order their watchers must see a
  // box's events: the tax triggers before the item entry's own focus-outs.
  // The item frame comes before the taxes, which find its boxes as they start.
  quadro_ = new QuadroNota(*this);
  // EstadoFaturamento derives from the header, item and receivables slices, so the same object
  // serves whichever slice a part takes; it is passed twice to the parts that take two.
  navegacao_ = new CabecalhoNota(*quadro_, ui.get(), estado_);
  cliente_ = new ClienteNota(*quadro_, ui.get(), estado_);
  quadroItem_ = new QuadroItemNota(*quadro_, ui.get(), estado_, estado_);
  impostos_ = new ImpostosItemNota(*quadro_, ui.get(), estado_, estado_);
  entradaItem_ = new EntradaItemNota(*quadro_, ui.get(), estado_);
  // No pointer is kept because nothing in this class calls this part after creating it.
  new EfeitosNota(*quadro_, ui.get(), estado_, estado_);
  connect(ui->cmd_prox1, &QToolButton::clicked, this, &Form_FATURAMENTO::cmd_prox1_Click);
  connect(ui->cmd_prox2, &QToolButton::clicked, this, &Form_FATURAMENTO::cmd_prox2_Click);
  // The frame holds the NF-e writer as a function; ord::prompt() is asked for at each call, not
  // once here.
  quadro_->escritorNfe = [](qint64 idNota, int versaoAnterior) {
    MDL_NF_ELETRONICA::GERA_TXT_NFE_CONFORME_CAIXA(idNota, versaoAnterior, ord::prompt());
  };

  // The load waits for the screen to be shown instead of running in the constructor. Activation is
  // connected only after Form_Load returns, so Form_Activate, which refills the ICMS situations
  // and sets the regime, cannot run before the other lists are filled.
  ord::carregarAoMostrar(*this, carregada_, [this] {
    Form_Load();
    ord::ligarAtivacao(this, [this] { Form_Activate(); });
  });
  ord::FiltroTeclado::instalar(this, {.teclaDaTela = [this](int tecla) { return Form_KeyDown(tecla); }});
  // The ID passed by the search dialog is ignored here; the customer part is only told that a
  // choice has arrived. The lambda holds this, so the destructor has to take the registration
  // back.
  ord::Pesquisa::registrarRecebedor(ord::Pesquisa::Dialogo::Entidade, faturamento::kTela,
                                    [this](qint64) { cliente_->RECEBE_ID_BUSCA(); });
  setWindowTitle(QStringLiteral("   NF-e | F2 = Novo Registro"));
}

Form_FATURAMENTO::~Form_FATURAMENTO() {
  // Without this the entity search would keep a function pointing at a destroyed screen. The
  // dialog and screen name must match those of the registration in the constructor.
  ord::Pesquisa::removerRecebedor(ord::Pesquisa::Dialogo::Entidade, faturamento::kTela);
}

ord::ControleCadastro& Form_FATURAMENTO::cabecalho() const { return navegacao_->componente(); }
ord::ControleCadastro& Form_FATURAMENTO::itens() const { return quadroItem_->componente(); }

// ---------------------------------------------------------------- load, activation, keys, close

void Form_FATURAMENTO::carregarCaixas() {
  // Each list that cannot be read is told once and stays empty; the others still fill.
  bool falhou = false;
  // Wraps one list at a time, so a failure ends only that list's load. falhou is shared by all the
  // calls: if three lists fail, the user sees one message, the first one's. Only ErroBanco is
  // caught; another exception leaves carregarCaixas and stops the loading.
  const auto carregar = [&](const std::function<void()>& fn) {
    try {
      fn();
    } catch (const ord::ErroBanco& e) {
      if (!falhou) ord::erro(e.texto(), faturamento::kErroPonto);
      falhou = true;
    }
  };
  carregar([&] { MDL_LOAD::COMPLETAR_COMBO_ENTIDADES(*ui->cbo_Transportadora, 2); });
  carregar([&] { MDL_LOAD::LOAD_COMBO_FORMA_PGTO(*ui->cbo_FormaPgto); });
  carregar([&] { MDL_LOAD::LOAD_COMBO_UF(*ui->cbo_UF_Placa); });
  carregar([&] { MDL_LOAD::LOAD_COMBO_UF(*ui->cbo_UF_ST); });
  carregar([&] { MDL_LOAD::LOAD_COMBO_CEST(*ui->cbo_CEST); });
  carregar([&] { MDL_LOAD::LOAD_COMBO_TERMOS_FISCAIS(*ui->cbo_TermoFiscal); });
  carregar([&] { MDL_LOAD::LOAD_COMBO_NATUREZA_OPERACAO(*ui->cbo_Natureza_Operacao); });
  carregar([&] { MDL_LOAD::LOAD_COMBO_ENTIDADES_MARKETPLACE(*ui->cbo_MarketPlace); });
  carregar([&] { MDL_LOAD::COMPLETAR_COMBO_ITENS(*ui->cbo_Produtos, 3, 1); });
  carregar([&] { MDL_LOAD::COMPLETAR_COMBO_ITENS(*ui->cbo_Produtos_Codigo, 1, 1); });
  carregar([&] { MDL_LOAD::LOAD_COMBO_CFOP(*ui->cbo_CFOP_Item); });
  carregar([&] { MDL_LOAD::LOAD_COMBO_UNIDADES(*ui->cbo_Unidade_item); });
  carregar([&] { MDL_LOAD::LOAD_COMBO_ORIGEM(*ui->cbo_OrigemMP); });
  carregar([&] { MDL_LOAD::LOAD_COMBO_CRT(*ui->cbo_CRT); });
  carregar([&] { MDL_LOAD::LOAD_COMBO_CELI(*ui->cbo_CELI); });
  carregar([&] { MDL_LOAD::LOAD_COMBO_CST_IPI(*ui->cbo_CST_IPI); });
  carregar([&] { MDL_LOAD::LOAD_COMBO_CST_PIS(*ui->cbo_CST_PIS); });
  carregar([&] { MDL_LOAD::LOAD_COMBO_CST_COFINS(*ui->cbo_CST_COFINS); });
  carregar([&] { MDL_LOAD::LOAD_COMBO_MOTIVO_DESON_ICMS(*ui->cbo_motivo_deson); });
  carregar([&] { MDL_LOAD::LOAD_COMBO_DEPOSITOS(*ui->cbo_DepositoEstoque); });
  carregar([&] { MDL_LOAD::LOAD_COMBO_ENTIDADES(*ui->cbo_Vendedor_Comissao, 0, 5); });
  carregar([&] { MDL_LOAD::LOAD_COMBO_MODELOS_NFE(*ui->cbo_Modelo_NFe); });
  // Runs outside the wrapper, unlike the loads around it, so an error thrown here would not be
  // turned into a message by carregar.
  navegacao_->LOAD_COMBO_SEM_DADOS_NO_BANCO();
  // The default template's name; no default leaves the box empty.
  carregar([&] { faturamento::definir(ui->cbo_Modelo_NFe, MDL_LOAD::RETORNA_MODELO_NFE_PADRAO()); });
}

void Form_FATURAMENTO::Form_Load() {
  // The same flag given to ord::carregarAoMostrar, set before anything else so that the load
  // already counts as done while it is still running.
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  carregarCaixas();
  navegacao_->DESABILITA_CAMPOS();
  // 0 is no invoice. The order matters: ABRE_NOTA settles which invoice is shown, CARREGA_NOTA
  // loads its header, and the item list follows that invoice.
  ABRE_NOTA(0);
  CARREGA_NOTA();
  CARREGA_LISTVIEW_ITENS_NOTA();
  // Comes after the loads, so the screen starts with saving off whatever they did to the button.
  ui->cmd_SalvarNF->setEnabled(false);
  ui->SSTab1->setCurrentIndex(0);
}

void Form_FATURAMENTO::Form_Activate() {
  // The item's regime is the company's again (none when it cannot be read),
  // and the ICMS situations listed are that regime's.
  ord::EscolhaCombo& crt = entradaItem_->escolhas().crt;
  // Cleared before the read, so a failed or empty answer leaves no regime instead of the previous
  // one.
  crt.limpar();
  ord::semFalha([&] {
    // No value means the company has no regime registered: the user is warned, and the run goes on
    // to the ICMS situations with the cleared key. A database error instead leaves the whole block
    // and is reported by semFalha.
    const std::optional<qint64> r = MDL_LOAD::RETORNA_ID_CRT_ENTIDADE(G::ID_ENTIDADE_LOGADA);
    if (r) crt.definir(*r, QString());
    else ord::aviso(MDL_LOAD::MSG_CRT_NAO_CADASTRADO, ord::Icone::Exclamacao, QStringLiteral("ATENÇÃO"));
    // Must follow the regime's assignment, because the list is chosen by the key crt holds at this
    // moment.
    MDL_LOAD::LOAD_COMBO_CST_ICMS(*ui->cbo_CST_ICMS, crt.id());
  }, faturamento::kErroPonto);
}

bool Form_FATURAMENTO::Form_KeyDown(int tecla) {
  // False leaves every other key to its usual handling.
  if (tecla != Qt::Key_F2) return false;
  // F2 is the new-invoice button: while that is disabled (an invoice or an
  // item open for change) it does nothing, so no edit is thrown away.
  if (ui->cmd_NovoRegistro->isEnabled()) navegacao_->cmd_NovoRegistro_Click();
  // F2 counts as handled even when the button is disabled and nothing was done.
  return true;
}

bool Form_FATURAMENTO::Form_Unload() {
  // Only an edit in progress holds the screen open. The user is told to save it first; nothing is
  // saved or discarded here.
  if (!quadro_->editando()) return true;
  ord::erro(QStringLiteral("Antes de Sair, Salve a Alteração em Andamento."), faturamento::kErro);
  return false;
}

void Form_FATURAMENTO::closeEvent(QCloseEvent* ev) {
  if (!Form_Unload()) {
    // Ignoring the event is what keeps the window open in Qt; returning alone would let it close,
    // as a close event arrives accepted.
    ev->ignore();
    return;
  }
  QWidget::closeEvent(ev);
}

void Form_FATURAMENTO::cmd_prox1_Click() {
  // Stops at the last tab instead of wrapping round: with three tabs, index 1 moves to 2, and at
  // index 2 the test 3 < 3 fails and nothing changes.
  if (ui->SSTab2->currentIndex() + 1 < ui->SSTab2->count()) ui->SSTab2->setCurrentIndex(ui->SSTab2->currentIndex() + 1);
}

void Form_FATURAMENTO::cmd_prox2_Click() {
  QTabWidget* t = ui->SSTab_Impostos;
  // The same stop at the last page, here for the item's tax tabs.
  if (t->currentIndex() + 1 < t->count()) t->setCurrentIndex(t->currentIndex() + 1);
}

// ---------------------------------------------------------------- the parts' procedures other screens call

void Form_FATURAMENTO::ABRE_NOTA(qint64 idNota) { navegacao_->ABRE_NOTA(idNota); }
// Loads the invoice that ABRE_NOTA settled, so callers use the two in that order, as Form_Load
// does.
void Form_FATURAMENTO::CARREGA_NOTA() { navegacao_->CARREGA_NOTA(); }
// A separate call from the header's load: Form_Load makes both, one after the other.
void Form_FATURAMENTO::CARREGA_LISTVIEW_ITENS_NOTA() { quadroItem_->CARREGA_LISTVIEW_ITENS_NOTA(); }
void Form_FATURAMENTO::REPOSICIONA_NOTA(qint64 idNota) { navegacao_->REPOSICIONA_NOTA(idNota); }
void Form_FATURAMENTO::abrirNotaDaConsulta(qint64 idNota, const QString& numero) {
  navegacao_->abrirNotaDaConsulta(idNota, numero);
}
// Called by the issued-invoices query right after it opens this screen.
void Form_FATURAMENTO::novaNotaDaConsulta() { navegacao_->novaNotaDaConsulta(); }
