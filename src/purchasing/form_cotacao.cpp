/*
 * Assembles the quotation window from a shared frame, quadro_, and two parts working on it:
 * requisicoes_ for the requisition lists and registro_ for the quotation records. The constructor
 * only builds and decorates; the parts are started by Form_Load, which is deferred until the
 * window is shown. Other code reaches the parts' state through the accessors at the end.
 */
#include "purchasing/form_cotacao.h"

#include <QStyle>

#include "foundation/mdl_funcoes_tela.h"
#include "platform/tela.h"
#include "purchasing/form_cotacao_registro.h"
#include "purchasing/form_cotacao_requisicoes.h"
#include "ui_form_cotacao.h"

Form_Cotacao::Form_Cotacao(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::Form_Cotacao>()) {
  ui->setupUi(this);
  // Order matters: setupUi() must have created the widgets, and quadro_ must exist before the two
  // parts that take a reference to it.
  quadro_ = new QuadroCotacao(*this);
  requisicoes_ = new RequisicoesCotacao(*quadro_, ui.get());
  registro_ = new RegistroCotacao(*quadro_, ui.get());

  ord::CaixaPesquisa::icone(ui->cmd_atualizar, QStyle::SP_BrowserReload);
  ord::CaixaPesquisa::icone(ui->cmd_aprovar_Req, QStyle::SP_ArrowRight);
  ord::CaixaPesquisa::icone(ui->cmd_comprar_Item, QStyle::SP_DialogYesButton);
  ord::CaixaPesquisa::icone(ui->cmd_Gerar_Ped, QStyle::SP_FileDialogNewFolder);
  ord::CaixaPesquisa::icone(ui->cmd_Excluir_Cotacao, QStyle::SP_TrashIcon);
  ord::CaixaPesquisa::icone(ui->cmd_SalvarItem, QStyle::SP_DialogApplyButton);
  ord::CaixaPesquisa::icone(ui->cmd_FecharAdicionaItens, QStyle::SP_ArrowBack);
  ord::CaixaPesquisa::icone(ui->cmd_Busca_entidade, QStyle::SP_FileDialogContentsView);
  // The third tab holds nothing: the user works with two.
  ui->SSTab_Cotacao->setTabVisible(2, false);
  // These lists act only on a double click: the tip says so where the pointer is.
  ui->ListV_ItensRequisicao->setStatusTip(QStringLiteral("Duplo clique para marcar ou desmarcar a requisição."));
  ui->lstv_Cotacao->setStatusTip(QStringLiteral("Duplo clique para adicionar uma cotação à requisição."));
  ui->ListV_Cotando->setStatusTip(QStringLiteral("Duplo clique para editar a cotação."));
  // Copies each status tip into the tooltip, so the two texts cannot drift apart.
  for (QTreeView* l : {ui->ListV_ItensRequisicao, ui->lstv_Cotacao, ui->ListV_Cotando}) l->setToolTip(l->statusTip());
  ord::carregarAoMostrar(*this, carregada_, [this] { Form_Load(); });
  ord::FiltroTeclado::instalar(this);
}

// The parts go before the controls they watch.
Form_Cotacao::~Form_Cotacao() { delete quadro_; }

void Form_Cotacao::Form_Load() {
  // Raised before the parts start, so the flag is already set while they load.
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  registro_->iniciar();
  requisicoes_->iniciar();
}

// These accessors return references to objects reached through the parts, not copies, so a caller
// must not keep one beyond the form's life.
const ord::EscolhaCombo& Form_Cotacao::moeda() const { return registro_->moeda(); }
ord::ControleCadastro& Form_Cotacao::pendentes() const { return requisicoes_->pendentes(); }
ord::ControleCadastro& Form_Cotacao::emCotacao() const { return requisicoes_->emCotacao(); }
ord::ControleCadastro& Form_Cotacao::cotacoes() const { return registro_->cotacoes(); }
