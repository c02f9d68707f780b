#include "items/form_item.h"

#include <QShortcut>
#include <QStyle>

#include <algorithm>

#include "foundation/mdl_funcoes_tela.h"
#include "items/form_item_folha_processos.h"
#include "items/form_item_estrutura.h"
#include "items/form_item_lista.h"
#include "items/form_item_registro.h"
#include "items/form_item_roteiros.h"
#include "platform/tela.h"
#include "ui_form_item.h"

form_ITEM::form_ITEM(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::form_ITEM>()) {
  ui->setupUi(this);
  // Picture buttons: their words are tooltips.
  const std::pair<const char*, QStyle::StandardPixmap> figuras[] = {
      {"SALVAR", QStyle::SP_DialogSaveButton}, {"VOLTAR", QStyle::SP_ArrowBack},
      {"ADICIONAR", QStyle::SP_FileIcon},      {"EXCLUIR", QStyle::SP_TrashIcon},
      {"ATUALIZAR", QStyle::SP_BrowserReload}, {"CONFIRMAR", QStyle::SP_DialogApplyButton},
      {"IMPRIMIR", QStyle::SP_FileDialogDetailedView}};
  for (QToolButton* b : findChildren<QToolButton*>()) {
    if (b->objectName().isEmpty()) continue;  // the tab strip's own arrows
    const auto* f = std::find_if(std::begin(figuras), std::end(figuras),
                                 [b](const auto& p) { return b->toolTip().startsWith(QLatin1String(p.first)); });
    ord::CaixaPesquisa::icone(b, f == std::end(figuras) ? QStyle::SP_FileDialogListView : f->second);
  }

  // The frame, then the parts: the record answers what the list part asks
  // while it makes the item component; the list part frees the sheet's
  // buttons before the bill of materials refills its list after a save.
  quadro_ = new QuadroItem(*this);
  registro_ = new RegistroItem(*quadro_, ui.get());
  lista_ = new ListaItens(*quadro_, ui.get());
  estrutura_ = new EstruturaItem(*quadro_, ui.get());
  folhaProcessos_ = new FolhaProcessosItem(*quadro_, ui.get());
  roteiros_ = new RoteirosItem(*quadro_, ui.get());
  // The technical sheet's add and delete buttons, free for a saved item only.
  quadro_->botoesDoDocumento({ui->cmd_ExcluirRoteiro, ui->cmd_AdicionarRoteiro, ui->cmd_ExcluirOperacao,
                              ui->cmd_AdicionarOperacao, ui->cmd_ExcluirEstrutura, ui->cmd_AdicionarEstrutura,
                              ui->cmd_ExcluirPadroes, ui->cmd_AdicionarPadroes, ui->cmd_ExcluirPlanoReacao,
                              ui->cmd_AdicionarPlanoReacao, ui->cmd_excluir_Similares, ui->cmd_adicionar_Similares});

  // The frames of the tabs open only when asked.
  for (QWidget* w : std::initializer_list<QWidget*>{ui->frame_RoteiroProducao, ui->Frame_Operacoes, ui->frame_Estrutura,
                                                   ui->frame_PadroesVisuais, ui->frm_carac_opt, ui->frame_PlanoInspecao,
                                                   ui->Frame_AdicionarSimilar, ui->Frame_OptPrint}) {
    w->setAutoFillBackground(true);
    w->hide();
  }

  ord::FiltroTeclado::instalar(this);
  auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
  f2->setContext(Qt::WidgetWithChildrenShortcut);
  connect(f2, &QShortcut::activated, this, [this] { Form_KeyDown(Qt::Key_F2); });
  ord::carregarAoMostrar(*this, carregada_, [this] {
    Form_Load();
    ord::ligarAtivacao(this, [this] { Form_Activate(); });
  });
}

form_ITEM::~form_ITEM() = default;

void form_ITEM::Form_Load() {
  carregada_ = true;
  for (int aba : {3, 4, 5}) ui->SST_CadProduto->setTabEnabled(aba, false);
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  quadro_->carregarCaixas();
  lista_->carregar();
}

void form_ITEM::Form_Activate() { lista_->Form_Activate(); }

void form_ITEM::Form_KeyDown(int tecla) {
  if (tecla == Qt::Key_F2) lista_->cmd_NovoRegistro_Click();
}

void form_ITEM::NOVO_ITEM_RECEBIMENTO(const QString& produto) {
  lista_->cmd_NovoRegistro_Click();
  ui->txt_DescricaoComercial->setText(produto);
}
