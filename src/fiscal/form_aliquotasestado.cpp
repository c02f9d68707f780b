/*
 * Edits rates through two lists, each with a frame that opens on a double click: a state's row
 * opens its default rates and fills the list of its destination pairs, and a pair's row opens its
 * interstate rate. Selecting a row only records its ID; opening a frame copies that ID into a
 * second member, which the frame's loads and saves use, so the selection can move without
 * redirecting a save. Frames are emptied before they are loaded, because the loaders leave a box
 * untouched when the row or the rate is absent. Saves read the boxes first and write only if all
 * of them are valid.
 */
#include "fiscal/form_aliquotasestado.h"

#include <QMdiArea>
#include <QSignalBlocker>
#include <QStyle>

#include <optional>

#include "fiscal/mdl_funcoes_aliquotas.h"
#include "screen_kit/apoio_telas.h"
#include "foundation/mdl_funcoes_tela.h"
#include "foundation/mdl_globais.h"
#include "lookups/mdl_load.h"
#include "platform/banco.h"
#include "platform/formato.h"
#include "platform/gravacao.h"
#include "platform/icone_padrao.h"
#include "platform/prompt.h"
#include "platform/tela.h"
#include "ui_form_aliquotasestado.h"
#include "platform/vigia_quadro.h"

namespace G = MDL_GLOBAIS;

namespace {

// The ten default rates, in the order the grid shows them after the UF.
const char* const kColunasGrade[] = {"ICMS_INTERNO", "ICMS_RED_BC",    "ICMS_DIFERIMENTO", "ICMS_APLICAVEL_SN",
                                     "FECP",         "ICMS_ST",        "ICMS_ST_RED_BC",   "ICMS_MVA",
                                     "ICMS_MVA_AJUSTADA", "ICMS_MVA_AJUSTADA_4"};

// Column widths of the lists, given in points.
constexpr int pontos(int pt) { return ord::twips(pt * 20); }

// The state's rate boxes with their columns, in the order they are read; the
// captions beside them name them.
std::vector<ord::CaixaColuna> caixasDoEstado(const Ui::Form_AliquotasEstado& ui) {
  // Each takes its sign, largest value and decimals from the state's declared rates.
  const ord::DominiosDaTabela* estados = ord::dominiosDe(QStringLiteral("ESTADOS"));
  // Builds one box's rule in steps: the general rate rule for the column, captioned with the
  // label's current text, then the box's object name, then whatever the declared domains of
  // ESTADOS make of it. Without declared domains the general rule stands as it is.
  const auto taxa = [estados](QLineEdit* caixa, const QLabel* rotulo, const char* coluna) {
    ord::RegraColuna r = ord::regraAliquota(QString::fromLatin1(coluna), rotulo->text());
    r.caixa = caixa->objectName();
    return ord::CaixaColuna{caixa, estados ? estados->regra(r) : r};
  };
  // Both the loading and the saving of the frame go through this list, so a rate added here is
  // shown and written alike; LIMPA_TEXT_ALIQ keeps its own list of boxes and has to be extended
  // with it.
  return {taxa(ui.txt_ICMS_Interno, ui.lbl_ICMS_Interno, "ICMS_INTERNO"),
          taxa(ui.txt_ICMS_Red_BC, ui.lbl_ICMS_Red_BC, "ICMS_RED_BC"),
          taxa(ui.txt_ICMS_Diferimento, ui.lbl_ICMS_Diferimento, "ICMS_DIFERIMENTO"),
          taxa(ui.txt_ICMS_Aplicavel_SN, ui.lbl_ICMS_Aplicavel_SN, "ICMS_APLICAVEL_SN"),
          taxa(ui.txt_ICMS_MVA, ui.lbl_ICMS_MVA, "ICMS_MVA"),
          taxa(ui.txt_ICMS_MVA_AJUSTADA, ui.lbl_ICMS_MVA_AJUSTADA, "ICMS_MVA_AJUSTADA"),
          taxa(ui.txt_ICMS_MVA_AJUSTADA_4, ui.lbl_ICMS_MVA_AJUSTADA_4, "ICMS_MVA_AJUSTADA_4"),
          taxa(ui.txt_ICMS_ST, ui.lbl_ICMS_ST, "ICMS_ST"),
          taxa(ui.txt_ICMS_ST_Red_BC, ui.lbl_ICMS_ST_Red_BC, "ICMS_ST_RED_BC"),
          taxa(ui.txt_FECP, ui.lbl_FECP, "FECP")};
}

// The pair's rate box, as its declaration takes it.
ord::CaixaColuna caixaInterestadual(const Ui::Form_AliquotasEstado& ui) {
  // Looked up apart from the ESTADOS domains because the pair's rate is stored in
  // ESTADOS_ALIQ_DESTINO; a null result leaves the general rate rule in force.
  const ord::DominiosDaTabela* pares = ord::dominiosDe(QStringLiteral("ESTADOS_ALIQ_DESTINO"));
  ord::RegraColuna r = ord::regraAliquota(QStringLiteral("ICMS_INTER_ESTADUAL"), ui.lbl_aliq_Interstadual->text());
  r.caixa = ui.txt_aliq_Interstadual->objectName();
  return {ui.txt_aliq_Interstadual, pares ? pares->regra(r) : r};
}

}  // namespace

// Prepares the widgets and connections without touching the database; the rows are read when the
// form is first shown.
Form_AliquotasEstado::Form_AliquotasEstado(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::Form_AliquotasEstado>()) {
  ui->setupUi(this);
  // Column 0 carries ID_ESTADO as text. It is hidden, but the selection handler reads the state's
  // ID back from it, so it must stay filled.
  ui->lstv_Aliquotas->setColumnHidden(0, true);
  ui->lstv_Aliquotas->setColumnWidth(1, pontos(50));
  // Columns 2 to 11 are the ten rates of kColunasGrade. The list is filled from column 2 onwards,
  // one column per name, so a name added there also needs this bound and the grid itself to grow.
  for (int c = 2; c < 12; ++c) ui->lstv_Aliquotas->setColumnWidth(c, pontos(65));
  // The pair's own ID, its origin and its destination sit in columns 0 to 2, out of sight; the
  // selection handler compares the last two and takes the first.
  for (int c = 0; c < 3; ++c) ui->lstv_Estados_Destino->setColumnHidden(c, true);
  ui->lstv_Estados_Destino->setColumnWidth(3, pontos(75));
  ui->lstv_Estados_Destino->setColumnWidth(4, pontos(75));
  ui->cmd_SalvarUnidadeMedida->setIcon(ord::iconePadrao(this, QStyle::SP_DialogSaveButton));
  ui->cmd_fechar_registro->setIcon(ord::iconePadrao(this, QStyle::SP_ArrowBack));
  ui->cmd_salva_aliq_interestadual->setIcon(ord::iconePadrao(this, QStyle::SP_DialogSaveButton));
  ui->cmd_fecha_aliq_interestadual->setIcon(ord::iconePadrao(this, QStyle::SP_ArrowBack));
  ui->cbo_Tipo_Calc_ST->setCurrentIndex(-1);
  ui->frame_aliq_interstadual->hide();
  ui->Frame_Impostos->hide();
  // Kept in a member because a successful save of the state calls esquecer on it while the frame
  // stays open. The pair's frame closes on its save and needs no such call here.
  vigiaImpostos_ = new ord::VigiaQuadro(ui->Frame_Impostos);
  new ord::VigiaQuadro(ui->frame_aliq_interstadual);

  // Following the selection instead of a mouse click keeps the recorded ID right when the row is
  // reached with the keys.
  connect(ui->lstv_Aliquotas, &QTreeWidget::itemSelectionChanged, this, &Form_AliquotasEstado::lstv_Aliquotas_Click);
  connect(ui->lstv_Aliquotas, &QTreeWidget::itemDoubleClicked, this, &Form_AliquotasEstado::lstv_Aliquotas_DblClick);
  connect(ui->lstv_Estados_Destino, &QTreeWidget::itemSelectionChanged, this,
          &Form_AliquotasEstado::lstv_Estados_Destino_Click);
  connect(ui->lstv_Estados_Destino, &QTreeWidget::itemDoubleClicked, this,
          &Form_AliquotasEstado::lstv_Estados_Destino_DblClick);
  connect(ui->cmd_SalvarUnidadeMedida, &QToolButton::clicked, this,
          &Form_AliquotasEstado::cmd_SalvarUnidadeMedida_Click);
  connect(ui->cmd_fechar_registro, &QToolButton::clicked, this, &Form_AliquotasEstado::cmd_fechar_registro_Click);
  connect(ui->cmd_salva_aliq_interestadual, &QToolButton::clicked, this,
          &Form_AliquotasEstado::cmd_salva_aliq_interestadual_Click);
  connect(ui->cmd_fecha_aliq_interestadual, &QToolButton::clicked, this,
          &Form_AliquotasEstado::cmd_fecha_aliq_interestadual_Click);
  // Its handler follows the selection: the keys select the row they reach,
  // the one row of a list too, as every list the keys move does.
  new ord::TeclasDaLista(ui->lstv_Aliquotas, nullptr);
  new ord::TeclasDaLista(ui->lstv_Estados_Destino, nullptr);
  ord::FiltroTeclado::instalar(this);
}

// Defined here, where the generated Ui class is complete: unique_ptr cannot delete a type that is
// only forward declared, as it is in the header.
Form_AliquotasEstado::~Form_AliquotasEstado() = default;

void Form_AliquotasEstado::showEvent(QShowEvent* ev) {
  QWidget::showEvent(ev);
  // A form can be shown many times, for instance after being hidden. Only the first show loads, so
  // later ones keep the list, the selection and any open frame.
  if (!carregada_) Form_Load();
}

void Form_AliquotasEstado::Form_Load() {
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  CARREGA_LIST_VIEW_ESTADOS();
}

void Form_AliquotasEstado::CARREGA_LIST_VIEW_ESTADOS() {
  QTreeWidget* lista = ui->lstv_Aliquotas;
  // Clearing the tree would otherwise raise itemSelectionChanged and run the click handler in the
  // middle of the reload. With signals blocked nobody resets the chosen state, hence the explicit
  // zero below.
  const QSignalBlocker bloqueio(lista);
  lista->clear();
  idEstado_ = 0;
  try {
    // ID_ESTADO breaks ties, so rows with the same UF keep the same order from one reload to the
    // next.
    ord::CONEXAO_BANCO().percorrer(QStringLiteral("SELECT * FROM ESTADOS ORDER BY UF, ID_ESTADO"), {},
                                   [&](const ord::Linha& l) {
                                     auto* item = new QTreeWidgetItem(lista);
                                     item->setText(0, QString::number(l.inteiro(QStringLiteral("ID_ESTADO"))));
                                     item->setText(1, l.texto(QStringLiteral("UF")));
                                     item->setTextAlignment(1, Qt::AlignCenter);
                                     int c = 2;
                                     for (const char* coluna : kColunasGrade) {
                                       const QString nome = QString::fromLatin1(coluna);
                                       // A NULL rate leaves its cell blank, which tells it apart
                                       // from a stored zero. The column counter still advances, so
                                       // the rates after it stay under their own headings.
                                       if (!l.nulo(nome)) item->setText(c, ord::formatarMoeda(l.numero(nome)));
                                       item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
                                       ++c;
                                     }
                                     return true;
                                   });
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto());
  }
}

void Form_AliquotasEstado::lstv_Aliquotas_Click() {
  idEstado_ = 0;
  // With no current row the ID stays 0, the value that the double click handler takes as no state.
  if (const QTreeWidgetItem* item = ui->lstv_Aliquotas->currentItem()) idEstado_ = item->text(0).toLongLong();
}

// Opens the frame on the chosen state. The ID is read again from the current row and tested a
// second time, as that reading can itself end in 0.
void Form_AliquotasEstado::lstv_Aliquotas_DblClick() {
  if (idEstado_ == 0) return;
  lstv_Aliquotas_Click();
  if (idEstado_ == 0) return;
  // Must be set before the loaders below, since both query by this ID. With state 3 opened and
  // state 8 selected later, idEstado_ becomes 8 while a save still goes to 3.
  idEstadoQuadro_ = idEstado_;
  LIMPA_TEXT_ALIQ();
  CARREGA_ALIQ_ESTADOS();
  CARREGA_LIST_VIEW_ICMS_INTERESTADUAL();
  ui->lstv_Estados_Destino->setEnabled(true);
  ui->Frame_Impostos->show();
}

void Form_AliquotasEstado::LIMPA_TEXT_ALIQ() {
  for (QLineEdit* c : {ui->txt_UF_Origem, ui->txt_ICMS_Interno, ui->txt_ICMS_Red_BC, ui->txt_ICMS_Diferimento,
                       ui->txt_ICMS_Aplicavel_SN, ui->txt_FECP, ui->txt_ICMS_ST, ui->txt_ICMS_ST_Red_BC,
                       ui->txt_ICMS_MVA, ui->txt_ICMS_MVA_AJUSTADA, ui->txt_ICMS_MVA_AJUSTADA_4}) {
    c->clear();
  }
  ui->cbo_Tipo_Calc_ST->setCurrentIndex(-1);
  // The calculation type can be free text that matches no entry, so the text is emptied as well as
  // the index.
  ui->cbo_Tipo_Calc_ST->setEditText(QString());
}

void Form_AliquotasEstado::CARREGA_ALIQ_ESTADOS() {
  std::optional<ord::Linha> l;
  try {
    l = ord::CONEXAO_BANCO().primeira(QStringLiteral("SELECT * FROM ESTADOS WHERE ID_ESTADO = ?"), {idEstadoQuadro_});
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto());
    return;
  }
  // A state whose row is gone leaves the boxes as the caller emptied them, with no message.
  if (!l) return;
  ui->txt_UF_Origem->setText(l->texto(QStringLiteral("UF")));
  ord::carregarCaixas(caixasDoEstado(*ui), *l);
  // Set as text, not by index, so a stored type that the box does not offer still shows. NULL
  // changes nothing, which relies on LIMPA_TEXT_ALIQ having run before.
  if (!l->nulo(QStringLiteral("TIPO_CALC_ST"))) ui->cbo_Tipo_Calc_ST->setEditText(l->texto(QStringLiteral("TIPO_CALC_ST")));
}

bool Form_AliquotasEstado::SALVAR_ALIQ_ESTADO() {
  if (idEstadoQuadro_ == 0) return false;
  // Every box is read before anything is written: one box that is no number
  // leaves the row as it was.
  const std::optional<ord::Valores> valores = ord::valoresDasCaixas(caixasDoEstado(*ui));
  // No value means that some box was refused; the frame keeps what was typed so that it can be
  // corrected.
  if (!valores) return false;
  try {
    // The calculation type is stored as typed.
    MDL_FUNCOES_ALIQUOTAS::GRAVA_ALIQUOTAS_ESTADO(idEstadoQuadro_, *valores, ui->cbo_Tipo_Calc_ST->currentText());
  } catch (const ord::Erro& e) {
    ord::erro(e.texto());
    return false;
  }
  return true;
}

// Reloads the frame from the database after the write, so the user sees the stored rates and not
// the typed text. idEstadoQuadro_ is kept, so the frame stays open on the same state and can be
// saved again.
void Form_AliquotasEstado::cmd_SalvarUnidadeMedida_Click() {
  if (!SALVAR_ALIQ_ESTADO()) return;
  LIMPA_TEXT_ALIQ();
  vigiaImpostos_->esquecer();
  CARREGA_ALIQ_ESTADOS();
  ord::aviso(QStringLiteral("Salvo com sucesso"), ord::Icone::Informacao, QStringLiteral("ATENÇÃO."));
}

void Form_AliquotasEstado::cmd_fechar_registro_Click() {
  LIMPA_TEXT_ALIQ();
  LIMPA_TEXT_ALIQ_INTERSTUDAL();
  // With both IDs at 0 the two save methods return false at once, so nothing can be written until
  // a frame is opened again.
  idEstadoQuadro_ = 0;
  idParQuadro_ = 0;
  // Brings the rates saved meanwhile into the grid, which a save by itself does not refresh, and
  // drops the selection.
  CARREGA_LIST_VIEW_ESTADOS();
  ui->frame_aliq_interstadual->hide();
  ui->Frame_Impostos->hide();
}

// Lists the pairs whose origin is the state the frame was opened on, not the one selected now, so
// idEstadoQuadro_ must be set first. The chosen pair is reset with the rows.
void Form_AliquotasEstado::CARREGA_LIST_VIEW_ICMS_INTERESTADUAL() {
  QTreeWidget* lista = ui->lstv_Estados_Destino;
  const QSignalBlocker bloqueio(lista);
  lista->clear();
  idPar_ = 0;
  try {
    ord::CONEXAO_BANCO().percorrer(
        QStringLiteral("SELECT * FROM CON_ESTADOS_ALIQ_DESTINO WHERE ID_ESTADO_ORIGEM = ? ORDER BY UF_DEST, "
                       "ID_ESTADO_ALI_INTER"),
        {idEstadoQuadro_}, [&](const ord::Linha& l) {
          auto* item = new QTreeWidgetItem(lista);
          const qint64 origem = l.inteiro(QStringLiteral("ID_ESTADO_ORIGEM"));
          const qint64 destino = l.inteiro(QStringLiteral("ID_ESTADO_DESTINO"));
          item->setText(0, QString::number(l.inteiro(QStringLiteral("ID_ESTADO_ALI_INTER"))));
          item->setText(1, QString::number(origem));
          item->setText(2, QString::number(destino));
          item->setText(3, l.texto(QStringLiteral("UF_DEST")));
          // A state paired with itself shows a dash whatever rate its row holds: origin 5 with
          // destination 5 gives " - ", while 5 with 7 shows the stored rate, or a blank cell when
          // it is NULL.
          if (destino == origem) {
            item->setText(4, QStringLiteral(" - "));
          } else if (!l.nulo(QStringLiteral("ICMS_INTER_ESTADUAL"))) {
            item->setText(4, ord::textoAliquota(l.numero(QStringLiteral("ICMS_INTER_ESTADUAL"))));
          }
          item->setTextAlignment(3, Qt::AlignCenter);
          item->setTextAlignment(4, Qt::AlignCenter);
          return true;
        });
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto());
  }
}

void Form_AliquotasEstado::lstv_Estados_Destino_Click() {
  // Reset first, so that both an empty selection and a state's pair with itself end as 0 and
  // cannot be opened.
  idPar_ = 0;
  const QTreeWidgetItem* item = ui->lstv_Estados_Destino->currentItem();
  // The pair of a state with itself follows the state's internal rate and is
  // not edited on its own.
  if (item && item->text(1) != item->text(2)) idPar_ = item->text(0).toLongLong();
}

void Form_AliquotasEstado::lstv_Estados_Destino_DblClick() {
  if (idPar_ == 0) return;
  lstv_Estados_Destino_Click();
  if (idPar_ == 0) return;
  idParQuadro_ = idPar_;
  // Emptied before loading, or a missing row or a NULL rate would leave the previous pair's values
  // in the frame.
  LIMPA_TEXT_ALIQ_INTERSTUDAL();
  CARREGA_ALIQ_INTERSTADUAL();
  // While the rate frame is open the list is locked, so another pair cannot be opened over an
  // unsaved rate. Saving or closing the frame unlocks it.
  ui->lstv_Estados_Destino->setEnabled(false);
  ui->frame_aliq_interstadual->show();
  ui->txt_aliq_Interstadual->setFocus();
  // The old rate is selected whole, so typing replaces it.
  ui->txt_aliq_Interstadual->selectAll();
}

void Form_AliquotasEstado::LIMPA_TEXT_ALIQ_INTERSTUDAL() {
  ui->txt_aliq_UF_Orig->clear();
  ui->txt_aliq_UF_Dest->clear();
  ui->txt_aliq_Interstadual->clear();
}

void Form_AliquotasEstado::CARREGA_ALIQ_INTERSTADUAL() {
  try {
    const auto l = ord::CONEXAO_BANCO().primeira(
        QStringLiteral("SELECT * FROM ESTADOS_ALIQ_DESTINO WHERE ID_ESTADO_ALI_INTER = ?"), {idParQuadro_});
    if (!l) return;
    // The table holds only the IDs of the two states; each is turned into its UF by a lookup of
    // its own.
    ui->txt_aliq_UF_Orig->setText(MDL_LOAD::RETORNA_UF(l->inteiro(QStringLiteral("ID_ESTADO_ORIGEM"))));
    ui->txt_aliq_UF_Dest->setText(MDL_LOAD::RETORNA_UF(l->inteiro(QStringLiteral("ID_ESTADO_DESTINO"))));
    if (!l->nulo(QStringLiteral("ICMS_INTER_ESTADUAL"))) {
      ui->txt_aliq_Interstadual->setText(ord::textoAliquota(l->numero(QStringLiteral("ICMS_INTER_ESTADUAL"))));
    }
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto());
  }
}

bool Form_AliquotasEstado::SALVAR_ALIQ_INTERSTADUAL() {
  if (idParQuadro_ == 0) return false;
  const std::optional<ord::Valores> v = ord::valoresDasCaixas({caixaInterestadual(*ui)});
  if (!v) return false;
  try {
    // Writes the single rate column to the row whose ID_ESTADO_ALI_INTER is the opened pair; the
    // opposite direction is another row and keeps its rate.
    ord::atualizarLinha(ord::CONEXAO_BANCO(),
                        {.nome = QStringLiteral("ESTADOS_ALIQ_DESTINO"),
                         .chave = QStringLiteral("ID_ESTADO_ALI_INTER"),
                         .carimboCadastro = false},
                        idParQuadro_, *v, G::CARIMBO());
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto());
    return false;
  }
  return true;
}

void Form_AliquotasEstado::cmd_salva_aliq_interestadual_Click() {
  if (!SALVAR_ALIQ_INTERSTADUAL()) return;
  idParQuadro_ = 0;
  LIMPA_TEXT_ALIQ_INTERSTUDAL();
  // The rebuilt list shows the new rate and has no pair chosen, so a row has to be selected before
  // the next one opens.
  CARREGA_LIST_VIEW_ICMS_INTERESTADUAL();
  ui->lstv_Estados_Destino->setEnabled(true);
  ui->frame_aliq_interstadual->hide();
}

std::vector<ord::RegraColuna> Form_AliquotasEstado::regrasDoEstado() const {
  std::vector<ord::RegraColuna> r;
  // Taken from the same boxes the frame saves with, so a caller sees the very captions and limits
  // that a save applies.
  for (const ord::CaixaColuna& c : caixasDoEstado(*ui)) r.push_back(c.regra);
  return r;
}

ord::RegraColuna Form_AliquotasEstado::regraInterestadual() const { return caixaInterestadual(*ui).regra; }

// Gives up the typed rate without writing. Unlike after a save, the list is not rebuilt, so idPar_
// still names the same pair and a double click can open it again.
void Form_AliquotasEstado::cmd_fecha_aliq_interestadual_Click() {
  idParQuadro_ = 0;
  LIMPA_TEXT_ALIQ_INTERSTUDAL();
  ui->lstv_Estados_Destino->setEnabled(true);
  ui->frame_aliq_interstadual->hide();
}
