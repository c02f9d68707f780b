#include "purchasing/form_recebimentomaterial.h"

#include <QSignalBlocker>

#include "foundation/mdl_funcoes_tela.h"
#include "lookups/mdl_load.h"
#include "lookups/pesquisa.h"
#include "platform/tela.h"
#include "ui_form_recebimentomaterial.h"

using recebimento::kChamador;

Form_RecebimentoMaterial::Form_RecebimentoMaterial(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::Form_RecebimentoMaterial>()) {
  ui->setupUi(this);
  quadro_ = new QuadroRecebimento(*this);
  cabecalho_ = new CabecalhoRecebimento(*quadro_, ControlesCabecalhoRecebimento::de(ui.get()));
  // The item and payable parts' lists, frames and connections are most of
  // what an opening would make beyond its list; none of it is seen before
  // an invoice is.
  ord::adiarPartes(*this, [this] { partes(); });

  namespace P = ord::Pesquisa;
  P::registrarRecebedor(P::Dialogo::Entidade, kChamador, [this](qint64 id) { cabecalho_->RECEBE_ID_BUSCA(id); });
  ord::carregarAoMostrar(*this, carregada_, [this] { Form_Load(); });
  ord::FiltroTeclado::instalar(this);
  cabecalho_->mostrar(true);
}

Form_RecebimentoMaterial::~Form_RecebimentoMaterial() {
  namespace P = ord::Pesquisa;
  P::removerRecebedor(P::Dialogo::Entidade, kChamador);
}

void Form_RecebimentoMaterial::Form_Load() {
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  ord::semFalha([&] {
    MDL_LOAD::COMPLETAR_COMBO_ENTIDADES(*ui->cbo_Entidade_Busca, 2);
    MDL_LOAD::LOAD_COMBO_FORMA_PGTO(*ui->cbo_FormaPagamento);
    MDL_LOAD::COMPLETAR_COMBO_ENTIDADES(*ui->cbo_Transportadora, 2);
    MDL_LOAD::LOAD_COMBO_CFOP(*ui->cbo_CFOPPradrao);
    MDL_LOAD::LOAD_COMBO_DOCUMENTOS_ELETRONICOS(*ui->cbo_Tipo_Documento);
    MDL_LOAD::LOAD_COMBO_CFOP(*ui->cbo_CFOPProduto);
    MDL_LOAD::LOAD_COMBO_UNIDADES(*ui->cbo_UN_Item);
    MDL_LOAD::LOAD_COMBO_CCUSTO(*ui->cbo_CentroCusto);
    MDL_LOAD::LOAD_COMBO_DEPOSITOS(*ui->cbo_deposito_prod);
  });
  for (QComboBox* c : {ui->cbo_Entidade_Busca, ui->cbo_Transportadora, ui->cbo_FormaPagamento, ui->cbo_CFOPPradrao,
                       ui->cbo_Tipo_Documento}) {
    const QSignalBlocker bloqueio(c);
    c->setCurrentIndex(-1);
    c->clearEditText();
  }
  cabecalho_->IMPUT_DATA();
  cabecalho_->soltarFornecedor();
  if (itens_) {
    itens_->componente().iniciar();
    titulos_->componente().iniciar();
  }
  cabecalho_->notas().iniciar();
  // The orders are read with the screen's other boxes, the items' part or not.
  ItensRecebimento::CARREGA_COMBO_PEDIDOS(*ui->cbo_PedidoCompra);
  cabecalho_->mostrar(true);
  Form_Activate();
  ord::ligarAtivacao(this, [this] { Form_Activate(); });
}

Form_RecebimentoMaterial::Partes Form_RecebimentoMaterial::partes() {
  if (!itens_) {
    itens_ = new ItensRecebimento(*quadro_, ControlesItensRecebimento::de(ui.get()));
    titulos_ = new TitulosRecebimento(*quadro_, ControlesTitulosRecebimento::de(ui.get()));
    // Made after the load: emptied and listed as the load would have (the
    // orders' box was filled by it).
    if (carregada_) {
      itens_->componente().iniciar();
      titulos_->componente().iniciar();
    }
  }
  return {*itens_, *titulos_};
}

void Form_RecebimentoMaterial::Form_Activate() {
  // An item registered meanwhile can be picked; what the boxes show, and the
  // product picked, stay as they were.
  for (const auto& [cbo, campo] : {std::pair{ui->cbo_Produtos, 3}, std::pair{ui->cbo_Produtos_Codigo, 1}}) {
    const QSignalBlocker bloqueio(cbo);
    const QString texto = cbo->currentText();
    ord::semFalha([&] { MDL_LOAD::LOAD_COMBO_ITENS(*cbo, campo, 2); });
    cbo->setCurrentIndex(-1);
    cbo->setEditText(texto);
  }
}
