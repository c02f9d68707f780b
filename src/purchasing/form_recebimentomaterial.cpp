#include "purchasing/form_recebimentomaterial.h"

#include <QSignalBlocker>

#include "foundation/mdl_funcoes_tela.h"
#include "lookups/mdl_load.h"
#include "lookups/pesquisa.h"
#include "platform/tela.h"
#include "ui_form_recebimentomaterial.h"
#include "ui_form_recebimentomaterial_nota.h"

using recebimento::kChamador;

Form_RecebimentoMaterial::Form_RecebimentoMaterial(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::Form_RecebimentoMaterial>()) {
  ui->setupUi(this);
  quadro_ = new QuadroRecebimento(*this);
  cabecalho_ = new CabecalhoRecebimento(*quadro_, ControlesCabecalhoRecebimento::de(ui.get()));
  // The invoice's frame (its controls, the item and payable parts' lists,
  // frames and connections) is most of what an opening would make beyond
  // its list; none of it is seen before an invoice is.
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

QComboBox* Form_RecebimentoMaterial::caixa(Caixa c) const {
  switch (c) {
    case Caixa::FormaPagamento: return nota_->cbo_FormaPagamento;
    case Caixa::CfopPadrao: return nota_->cbo_CFOPPradrao;
    case Caixa::TipoDocumento: return nota_->cbo_Tipo_Documento;
    case Caixa::CfopProduto: return nota_->cbo_CFOPProduto;
    case Caixa::Unidade: return nota_->cbo_UN_Item;
    case Caixa::CentroCusto: return nota_->cbo_CentroCusto;
    case Caixa::Deposito: return nota_->cbo_deposito_prod;
    case Caixa::Pedidos: return nota_->cbo_PedidoCompra;
    case Caixa::Produtos: return nota_->cbo_Produtos;
    case Caixa::ProdutosCodigo: return nota_->cbo_Produtos_Codigo;
  }
  return nullptr;
}

void Form_RecebimentoMaterial::guardar(Caixa c, MDL_LOAD::ComboLido lido) {
  for (auto& [guardada, linhas] : lidas_) {
    if (guardada == c) {
      linhas = std::move(lido);
      return;
    }
  }
  lidas_.emplace_back(c, std::move(lido));
}

// The rows the load and the activations read, given to the boxes.
void Form_RecebimentoMaterial::encherLidas() {
  for (auto& [c, lido] : lidas_) MDL_LOAD::ENCHER_COMBO_LIDO(*caixa(c), std::move(lido));
  lidas_.clear();
}

void Form_RecebimentoMaterial::Form_Load() {
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  // The frame's boxes are read here whether the frame is made or not (the
  // rows kept for it until then): what the opening reads does not depend on it.
  ord::semFalha([&] {
    namespace L = MDL_LOAD;
    L::COMPLETAR_COMBO_ENTIDADES(*ui->cbo_Entidade_Busca, 2);
    if (nota_) L::COMPLETAR_COMBO_ENTIDADES(*nota_->cbo_Transportadora, 2);
    guardar(Caixa::FormaPagamento, L::LER_COMBO_FORMA_PGTO());
    guardar(Caixa::CfopPadrao, L::LER_COMBO_CFOP());
    guardar(Caixa::TipoDocumento, L::LER_COMBO_DOCUMENTOS_ELETRONICOS());
    guardar(Caixa::CfopProduto, L::LER_COMBO_CFOP());
    guardar(Caixa::Unidade, L::LER_COMBO_UNIDADES());
    guardar(Caixa::CentroCusto, L::LER_COMBO_CCUSTO());
    guardar(Caixa::Deposito, L::LER_COMBO_DEPOSITOS());
  });
  if (nota_) encherLidas();
  std::vector<QComboBox*> vazias{ui->cbo_Entidade_Busca};
  if (nota_) {
    vazias.insert(vazias.end(), {nota_->cbo_Transportadora, nota_->cbo_FormaPagamento, nota_->cbo_CFOPPradrao,
                                 nota_->cbo_Tipo_Documento});
  }
  for (QComboBox* c : vazias) {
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
  if (nota_) {
    ItensRecebimento::CARREGA_COMBO_PEDIDOS(*nota_->cbo_PedidoCompra);
  } else {
    ord::semFalha([&] { guardar(Caixa::Pedidos, MDL_LOAD::LER_COMBO_PEDIDOS_COMPRA_RECEBIDOS()); },
                  QStringLiteral("ERRO"));
  }
  cabecalho_->mostrar(true);
  Form_Activate();
  ord::ligarAtivacao(this, [this, primeira = true]() mutable {
    // Each activation after the first reads the screen's boxes again (a
    // register added meanwhile on another screen): those of a frame not
    // made yet too, as they would be if it were.
    if (!primeira && !nota_) {
      try {
        for (auto& [c, lido] : lidas_) lido = MDL_LOAD::RELER_COMBO(lido);
      } catch (const ord::ErroBanco& e) {
        ord::erro(e.texto());
      }
    }
    primeira = false;
    Form_Activate();
  });
}

Form_RecebimentoMaterial::Partes Form_RecebimentoMaterial::partes() {
  if (!nota_) {
    nota_ = std::make_unique<Ui::Form_RecebimentoMaterial_Nota>();
    nota_->setupUi(ui->frame_NotaFiscal);
    cabecalho_->montarQuadro(ControlesCabecalhoRecebimentoNota::de(nota_.get()));
    if (carregada_) ord::semFalha([&] { MDL_LOAD::COMPLETAR_COMBO_ENTIDADES(*nota_->cbo_Transportadora, 2); });
    encherLidas();
  }
  if (!itens_) {
    itens_ = new ItensRecebimento(*quadro_, ControlesItensRecebimento::de(nota_.get()));
    titulos_ = new TitulosRecebimento(*quadro_, ControlesTitulosRecebimento::de(nota_.get()));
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
  if (!nota_) {
    for (const auto& [c, campo] : {std::pair{Caixa::Produtos, 3}, std::pair{Caixa::ProdutosCodigo, 1}}) {
      ord::semFalha([&] { guardar(c, MDL_LOAD::LER_COMBO_ITENS(campo, 2)); });
    }
    return;
  }
  for (const auto& [cbo, campo] : {std::pair{nota_->cbo_Produtos, 3}, std::pair{nota_->cbo_Produtos_Codigo, 1}}) {
    const QSignalBlocker bloqueio(cbo);
    const QString texto = cbo->currentText();
    ord::semFalha([&] { MDL_LOAD::LOAD_COMBO_ITENS(*cbo, campo, 2); });
    cbo->setCurrentIndex(-1);
    cbo->setEditText(texto);
  }
}
