/*
 * Puts the sales quote screen together and hands its work to separate parts. The constructor
 * builds the frame, then one part per area on top of it, and leaves the loading to Form_Load as a
 * callback. Form_Load fills the default date range and starts the parts in a fixed order, ending
 * with the header. What stays here is the date range, Ctrl+Enter in the note boxes and the calls
 * that are passed on to the frame or the list.
 */
#include "sales/form_orcamento.h"

#include <QKeyEvent>

#include "foundation/mdl_funcoes_tela.h"
#include "platform/formato.h"
#include "platform/tela.h"
#include "sales/form_orcamento_acoes.h"
#include "sales/form_orcamento_cabecalho.h"
#include "sales/form_orcamento_estrutura.h"
#include "sales/form_orcamento_followup.h"
#include "sales/form_orcamento_itens.h"
#include "sales/form_orcamento_lista.h"
#include "sales/form_orcamento_precos.h"
#include "ui_form_orcamento.h"

// A row with a positive ID_ITEM shows DESCRI_EXT_ITEM; with 0 or a negative key it shows
// DESCRI_INT_ITEM.
ord::Coluna colunaDescricaoItem(int larguraTwips) {
  return ord::Coluna::calculo(QStringLiteral("Descrição do Item"), larguraTwips, Qt::AlignLeft,
                              [](const ord::LinhaLista& l) {
                                return l.numero(QStringLiteral("ID_ITEM")) > 0
                                           ? l.texto(QStringLiteral("DESCRI_EXT_ITEM"))
                                           : l.texto(QStringLiteral("DESCRI_INT_ITEM"));
                              });
}

Form_Orcamento::Form_Orcamento(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::Form_Orcamento>()) {
  ui->setupUi(this);
  // The frames are shown by their buttons, over what lies beneath; the status is never shown.
  for (QWidget* w : std::initializer_list<QWidget*>{ui->Frame_OptPrint, ui->frame_Lista_Precos, ui->frm_Lista_Precos,
                                                    ui->Frame_EstruturaOrcamento, ui->Frame_FollowUp, ui->lbl_Status,
                                                    ui->cbo_Status}) {
    w->hide();
  }
  ui->txt_num_orcamento->setStyleSheet(QStringLiteral("color: red;"));
  // The item frame's tax page is not available.
  ui->SSTab_Itens->setTabEnabled(1, false);
  // The frame comes first because each part takes a reference to it in its constructor.
  quadro_ = new QuadroOrcamento(*this);
  Ui::Form_Orcamento* u = ui.get();
  cabecalho_ = new CabecalhoOrcamento(*quadro_, ControlesCabecalhoOrcamento::de(u));
  lista_ = new ListaOrcamentos(*quadro_, ControlesListaOrcamentos::de(u));
  // No pointer is kept: this part is reached through its buttons and the frame's discount signal.
  new AcoesOrcamento(*quadro_, ControlesAcoesOrcamento::de(u));
  itens_ = new ItensOrcamento(*quadro_, ControlesItensOrcamento::de(u));
  precos_ = new PrecosOrcamento(*quadro_, ControlesPrecosOrcamento::de(u));
  estrutura_ = new EstruturaOrcamento(*quadro_, ControlesEstruturaOrcamento::de(u));
  followUp_ = new FollowUpOrcamento(*quadro_, ControlesFollowUpOrcamento::de(u));
  // Ctrl+Enter is a new line in the note boxes.
  for (QPlainTextEdit* t : {ui->txt_ObsOrcamento, ui->txt_ObsCotacaoItem, ui->txt_FollowUp}) t->installEventFilter(this);
  ord::carregarAoMostrar(*this, carregada_, [this] { Form_Load(); });
  ord::FiltroTeclado::instalar(this);
}

// Defined here because unique_ptr needs the complete Ui::Form_Orcamento to delete it, and the
// header only declares that class.
Form_Orcamento::~Form_Orcamento() = default;

qint64 Form_Orcamento::ID_ORCAMENTO_SELECIONADO() const { return quadro_->ID_ORCAMENTO_SELECIONADO(); }

void Form_Orcamento::Form_Load() {
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  // The date boxes are filled before the parts start, so a part that reads them while starting
  // finds the default range.
  IMPUT_DATA();
  itens_->iniciar();
  estrutura_->iniciar();
  followUp_->iniciar();
  precos_->iniciar();
  lista_->iniciar();
  // The header starts last and ends by raising Frame_Orcamento, so the screen opens on the quotes
  // and not on a header.
  cabecalho_->iniciar();
  ui->SSTab1->setCurrentIndex(0);
  ui->SSTab_Itens->setCurrentIndex(0);
}

bool Form_Orcamento::eventFilter(QObject* alvo, QEvent* ev) {
  if (ev->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(ev);
    auto* t = qobject_cast<QPlainTextEdit*>(alvo);
    if (t && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (k->modifiers() & Qt::ControlModifier)) {
      // Returning true consumes the key, so the box doesn't handle it a second time. The text goes
      // in at the cursor and replaces a selection.
      t->insertPlainText(QStringLiteral("\n"));
      return true;
    }
  }
  return QWidget::eventFilter(alvo, ev);
}

void Form_Orcamento::IMPUT_DATA() {
  const QDate hoje = hoje_();
  const QDate mesAnterior = hoje.addMonths(-1);
  // From the first day of last month to the last day of this one: 15 March 2024 gives 1 February
  // to 31 March 2024, and a day in January starts in December of the year before.
  ui->txt_Data_Inicio->setText(ord::dataBr(QDate(mesAnterior.year(), mesAnterior.month(), 1)));
  ui->txt_Data_Fim->setText(ord::dataBr(QDate(hoje.year(), hoje.month(), hoje.daysInMonth())));
}

void Form_Orcamento::lstv_Orcamentos_DblClick() { lista_->lstv_Orcamentos_DblClick(); }
