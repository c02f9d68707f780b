// The invoice screen's items: the item frame emptied and loaded, the entry
// of a product, a CFOP or a sales-order line, the combo boxes that keep the
// item's held IDs, the item save with its import declaration and addition,
// the delete, and the adding of a whole sales order. The list and the frame
// are the itens() register component (the invoice as parent); the rows are
// written through MDL_NF_ITENS, the totals and postings by MDL_NF_EFEITOS and
// the stock posting, all inside the save's or the delete's transaction.
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <limits>
#include <vector>

#include "entities/mdl_funcoes_entidade.h"
#include "foundation/mdl_globais.h"
#include "invoicing/form_faturamento.h"
#include "invoicing/mdl_nf_efeitos.h"
#include "invoicing/mdl_nf_itens.h"
#include "invoicing/textos_faturamento.h"
#include "lookups/mdl_load.h"
#include "lookups/pesquisa.h"
#include "platform/formato.h"
#include "platform/nao_encontrado.h"
#include "platform/prompt.h"
#include "ui_form_faturamento.h"

namespace G = MDL_GLOBAIS;
namespace NI = MDL_NF_ITENS;

namespace {

using faturamento::kTela;
using faturamento::kErro;
using faturamento::kErroPonto;
using faturamento::kSalveCabecalho;

using C = ord::ControleCadastro;
using ord::Icone;

const QString kDica = QStringLiteral("DICA...");

const QString kDepositoPergunta = QStringLiteral("Não ha Depósito Selecionado para Baixas de Estoque/Pedido. Confirma?");
const QString kExcluirPergunta = QStringLiteral("Deseja realmente Excluir esse Item da NFe?");
const QString kZonaFranca =
    QStringLiteral("Aliquota de 7% de Desoneração. Referente ao Envio a Zona Franca de Manaus.");
const QString kOperacaoInterna = QStringLiteral("Esse CFOP não condiz com Operação Interna.");
const QString kImpostas = QStringLiteral("Uma ou mais Aliquota(s) foram impostas.");
const QString kPedidoCliente = QStringLiteral("Deseja inserir o Pedido do Cliente nas Informações Adicionais?");

const QColor kCorImposta(255, 255, 192);

// A box's "LostFocus": the focus went to another control of the screen (not
// to a message box, a popup list or another window).
class SaidaDeFoco : public QObject {
 public:
  SaidaDeFoco(QWidget* caixa, std::function<void()> aoSair) : QObject(caixa), aoSair_(std::move(aoSair)) {
    caixa->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* alvo, QEvent* ev) override {
    if (ev->type() == QEvent::FocusOut) {
      const Qt::FocusReason r = static_cast<QFocusEvent*>(ev)->reason();
      if (r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason) aoSair_();
    }
    return QObject::eventFilter(alvo, ev);
  }

 private:
  std::function<void()> aoSair_;
};

// The notices raised while the frame is cleared or loaded (the quantity's
// recalculation, run by its change handler, may tell something about a box
// the next steps fill) are told once it is done, each once. Questions are
// asked at once: their answer is needed on the spot.
class AvisosAdiados : public ord::Prompt {
 public:
  AvisosAdiados() : anterior_(&ord::prompt()) { ord::definirPrompt(this); }
  ~AvisosAdiados() override {
    ord::definirPrompt(anterior_);
    for (const Aviso& a : avisos_) anterior_->mensagem(a.texto, ord::Botoes::Ok, a.icone, a.titulo, ord::Resposta::Ok);
  }
  AvisosAdiados(const AvisosAdiados&) = delete;
  AvisosAdiados& operator=(const AvisosAdiados&) = delete;

  ord::Resposta mensagem(const QString& texto, ord::Botoes botoes, ord::Icone icone, const QString& titulo,
                         ord::Resposta padrao) override {
    if (botoes != ord::Botoes::Ok) return anterior_->mensagem(texto, botoes, icone, titulo, padrao);
    const Aviso a{texto, icone, titulo};
    if (std::find(avisos_.begin(), avisos_.end(), a) == avisos_.end()) avisos_.push_back(a);
    return ord::Resposta::Ok;
  }
  std::optional<QString> entrada(const QString& texto, const QString& titulo, const QString& padrao) override {
    return anterior_->entrada(texto, titulo, padrao);
  }
  std::optional<QString> abrirArquivo(const ord::PedidoArquivo& p) override { return anterior_->abrirArquivo(p); }
  std::optional<QString> salvarArquivo(const ord::PedidoArquivo& p) override { return anterior_->salvarArquivo(p); }

 private:
  struct Aviso {
    QString texto;
    ord::Icone icone;
    QString titulo;
    bool operator==(const Aviso&) const = default;
  };
  ord::Prompt* anterior_;
  std::vector<Aviso> avisos_;
};

void pintar(QWidget* w, const QColor& cor) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, cor);
  w->setPalette(p);
}

}  // namespace

// What one item save carries from the reading of the frame to the writes in
// its transaction.
struct Form_FATURAMENTO::ItemEmGravacao {
  NI::Efeitos efeitos;
  ord::Valores di;
  ord::Valores adicao;
};

// ---------------------------------------------------------------- wiring

void Form_FATURAMENTO::ligarItens() {
  gravacaoItem_ = std::make_shared<ItemEmGravacao>();
  // The frame's boxes by control name, as the column maps name them (the
  // line edit inside an editable combo box has no name of its own).
  for (QWidget* w : ui->frame_AdicionarItens->findChildren<QWidget*>()) {
    const QString nome = w->objectName();
    if (nome.startsWith(QLatin1String("txt_")) || nome.startsWith(QLatin1String("cbo_")) ||
        nome.startsWith(QLatin1String("chk_"))) {
      caixasItem_.insert(nome, w);
    }
  }

  // A box takes no more than its column holds.
  for (const auto* mapa : {&NI::COLUNAS_ITEM(), &NI::COLUNAS_DI(), &NI::COLUNAS_DI_ADICAO()}) {
    for (const NI::Coluna& c : *mapa) {
      QWidget* w = caixaItem(c.caixa);
      QLineEdit* linha = qobject_cast<QLineEdit*>(w);
      if (auto* cbo = qobject_cast<QComboBox*>(w)) linha = cbo->lineEdit();
      if (linha && c.tamanho > 0) linha->setMaxLength(c.tamanho);
    }
  }

  C& it = *itens_;
  it.aoLimpar = [this] {
    const AvisosAdiados adiados;
    LIMPA_TEXT_NOTA_FISCAL_SAIDA_ITEM();
    LIMPA_TEXT_NOTA_FISCAL_SAIDA_ITEM_DI();
    // Cleared with the declaration, so that a new item never carries the
    // previous item's addition into its own row.
    LIMPA_TEXT_NOTA_FISCAL_SAIDA_ITEM_DI_ADICAO();
  };
  it.valoresDoQuadro = [this](ord::Valores& v) {
    const NI::Textos t = textosItem();
    try {
      v = NI::valoresItem(t, estado_);
      gravacaoItem_->di = NI::valores(NI::COLUNAS_DI(), t, estado_);
      gravacaoItem_->adicao = NI::valores(NI::COLUNAS_DI_ADICAO(), t, estado_);
    } catch (const NI::CaixaInvalida& e) {
      mostrarCaixaInvalida(e.caixa());
      return false;
    }
    NI::Efeitos& ef = gravacaoItem_->efeitos;
    ef.idNota = itens_->paiDoQuadro();
    ef.idDeposito = estado_.ID_ESTOQUE_DEPOSITO > 0 ? estado_.ID_ESTOQUE_DEPOSITO : 0;
    ef.idItem = estado_.ID_ITEM;
    ef.idPedidoVendaItem = estado_.ID_PEDIDO_VENDA_ITEM > 0 ? estado_.ID_PEDIDO_VENDA_ITEM : 0;
    ef.quantidade = ord::lerNumeroBr(ui->txt_Qtde->text()).value_or(0);
    return true;
  };
  it.antesDeGravar = [this](ord::Banco& b) {
    NI::ANTES_DE_GRAVAR(b, gravacaoItem_->efeitos, itens_->alterando() ? itens_->idEdicao() : 0);
  };
  it.gravarJunto = [this](ord::Banco& b, qint64 id) {
    const ItemEmGravacao& g = *gravacaoItem_;
    NI::DEPOIS_DE_GRAVAR(b, g.efeitos, id, &g.di, &g.adicao, G::CARIMBO());
  };
  // A load that fails throws: the component shows why and opens nothing.
  it.carregarQuadro = [this](const ord::Linha& l) { carregarItem(l); };
  it.depoisDeSalvar = [this](qint64 id) { aposGravarItem(id); };

  connect(ui->LstV_NFItens, &QTreeView::doubleClicked, this, &Form_FATURAMENTO::LstV_NFItens_DblClick);
  connect(ui->cmd_AdicionarItens, &QToolButton::clicked, this, &Form_FATURAMENTO::cmd_AdicionarItens_Click);
  connect(ui->cmd_SalvarItem, &QToolButton::clicked, this, &Form_FATURAMENTO::cmd_SalvarItem_Click);
  connect(ui->cmd_FecharAdicionarItem, &QToolButton::clicked, this,
          &Form_FATURAMENTO::cmd_FecharAdicionarItem_Click);
  connect(ui->cmd_excluir_item, &QToolButton::clicked, this, &Form_FATURAMENTO::cmd_excluir_item_Click);
  connect(ui->cmd_load_item_pesquisa, &QToolButton::clicked, this, &Form_FATURAMENTO::cmd_load_item_pesquisa_Click);
  connect(ui->cmd_add_Itens_Pedido, &QToolButton::clicked, this, &Form_FATURAMENTO::cmd_add_Itens_Pedido_Click);
  connect(ui->cmd_add_todos_itens, &QToolButton::clicked, this, &Form_FATURAMENTO::cmd_add_todos_itens_Click);
  connect(ui->cmd_fechar_pesq_ped_venda, &QToolButton::clicked, this,
          &Form_FATURAMENTO::cmd_fechar_pesq_ped_venda_Click);

  connect(ui->cbo_Produtos, &QComboBox::activated, this, &Form_FATURAMENTO::cbo_Produtos_Click);
  connect(ui->cbo_Produtos_Codigo, &QComboBox::activated, this, &Form_FATURAMENTO::cbo_Produtos_Codigo_Click);
  connect(ui->cbo_Produtos, &QComboBox::currentTextChanged, this, &Form_FATURAMENTO::cbo_Produtos_Change);
  connect(ui->cbo_Produtos_Codigo, &QComboBox::currentTextChanged, this, &Form_FATURAMENTO::cbo_Produtos_Change);
  connect(ui->cbo_CFOP_Item, &QComboBox::activated, this, &Form_FATURAMENTO::cbo_CFOP_Item_Click);
  connect(ui->cbo_CFOP_Item, &QComboBox::currentTextChanged, this, &Form_FATURAMENTO::cbo_CFOP_Item_Change);
  connect(ui->cbo_Pedido, &QComboBox::activated, this, &Form_FATURAMENTO::cbo_Pedido_Click);
  connect(ui->cbo_Pedido, &QComboBox::currentTextChanged, this, &Form_FATURAMENTO::cbo_Pedido_Change);
  connect(ui->cbo_Item_pedido, &QComboBox::activated, this, &Form_FATURAMENTO::cbo_Item_pedido_Click);
  connect(ui->cbo_Item_pedido, &QComboBox::currentTextChanged, this, &Form_FATURAMENTO::cbo_Item_pedido_Change);
  connect(ui->cbo_CRT, &QComboBox::activated, this, &Form_FATURAMENTO::cbo_CRT_Click);
  connect(ui->cbo_CELI, &QComboBox::activated, this, &Form_FATURAMENTO::cbo_CELI_Click);
  connect(ui->cbo_CELI, &QComboBox::currentTextChanged, this, &Form_FATURAMENTO::cbo_CELI_Change);
  connect(ui->cbo_Vendedor_Comissao, &QComboBox::activated, this, &Form_FATURAMENTO::cbo_Vendedor_Comissao_Click);

  // The boxes that only keep their held ID: emptied, no ID; picked, the
  // picked entry's. A text typed over a pick keeps the picked ID.
  const std::pair<QComboBox*, qint64 EstadoFaturamento::*> guardados[] = {
      {ui->cbo_CST_ICMS, &EstadoFaturamento::ID_CST_ICMS},
      {ui->cbo_CST_IPI, &EstadoFaturamento::ID_CST_IPI},
      {ui->cbo_CST_PIS, &EstadoFaturamento::ID_CST_PIS},
      {ui->cbo_CST_COFINS, &EstadoFaturamento::ID_CST_COFINS},
      {ui->cbo_OrigemMP, &EstadoFaturamento::ID_ORIGEM},
      {ui->cbo_motivo_deson, &EstadoFaturamento::ID_MOTIVO_ICMS_DESON},
      {ui->cbo_CEST, &EstadoFaturamento::ID_CEST},
      {ui->cbo_Unidade_item, &EstadoFaturamento::ID_Unidade},
      {ui->cbo_DepositoEstoque, &EstadoFaturamento::ID_ESTOQUE_DEPOSITO},
      {ui->cbo_CRT, &EstadoFaturamento::ID_CRT},
      {ui->cbo_CELI, &EstadoFaturamento::ID_CELI},
      {ui->cbo_NCM, &EstadoFaturamento::ID_NCM},
      {ui->cbo_Vendedor_Comissao, &EstadoFaturamento::ID_ENTIDADE_VENDEDOR},
  };
  for (const auto& [cbo, id] : guardados) {
    connect(cbo, &QComboBox::currentTextChanged, this, [this, id](const QString& t) {
      if (t.isEmpty()) estado_.*id = 0;
    });
  }
  // Picks whose click does nothing more than take the entry's ID (the CRT,
  // the CELI and the salesperson have handlers of their own).
  for (const auto& [cbo, id] : {guardados[0], guardados[1], guardados[2], guardados[3], guardados[4], guardados[5],
                                guardados[6], guardados[7], guardados[8]}) {
    QComboBox* c = cbo;
    connect(c, &QComboBox::activated, this, [this, c, id](int indice) {
      estado_.*id = 0;
      estado_.*id = MDL_LOAD::ID_DO_ITEM(*c, indice);
    });
  }
  // The NCM is typed: its code is looked up when the box is left.
  new SaidaDeFoco(ui->cbo_NCM, [this] { cbo_NCM_LostFocus(); });
  new SaidaDeFoco(ui->cbo_Item_pedido, [this] { cbo_Item_pedido_LostFocus(); });

  ord::Pesquisa::registrarRecebedor(ord::Pesquisa::Dialogo::Item, kTela, [this](qint64) { RECEBE_ID_PESQUISA_ITEM(); });
}

QHash<QString, QString> Form_FATURAMENTO::textosItem() const {
  QHash<QString, QString> t;
  for (auto i = caixasItem_.cbegin(); i != caixasItem_.cend(); ++i) {
    // A check box in the grey state counts as not ticked.
    if (const auto* k = qobject_cast<const QCheckBox*>(i.value())) {
      t.insert(i.key(), k->checkState() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0"));
    } else {
      t.insert(i.key(), C::textoDe(i.value()));
    }
  }
  return t;
}

void Form_FATURAMENTO::definirCaixa(QWidget* w, const QString& texto) {
  if (!w) return;
  if (texto.isEmpty()) C::esvaziar(w);
  else C::definirTexto(w, texto);
}

void Form_FATURAMENTO::mostrarCaixaInvalida(const QString& nome) {
  QWidget* w = caixaItem(nome);
  // Named as the user sees it: the label nearest above or before the box.
  QString rotulo = nome;
  if (w && w->parentWidget()) {
    int melhor = std::numeric_limits<int>::max();
    for (const QLabel* l : w->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
      const QRect r = l->geometry();
      const QRect c = w->geometry();
      const bool acima = r.bottom() <= c.top() + 4 && r.right() >= c.left() && r.left() <= c.right();
      const bool antes = r.right() <= c.left() + 4 && r.bottom() >= c.top() && r.top() <= c.bottom();
      if (!acima && !antes) continue;
      const int d = (c.top() - r.top()) + (c.left() - r.left());
      if (d < melhor && !l->text().trimmed().isEmpty()) {
        melhor = d;
        rotulo = l->text().trimmed();
      }
    }
  }
  ord::erro(QStringLiteral("Valor inválido no campo %1. Verifique.").arg(rotulo), kErro);
  if (!w) return;
  // The tab that holds the box comes to the front.
  for (QWidget* p = w->parentWidget(); p && p != ui->frame_AdicionarItens; p = p->parentWidget()) {
    if (auto* abas = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr)) {
      const int i = abas->indexOf(p);
      if (i >= 0) abas->setCurrentIndex(i);
    }
  }
  w->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- clearing

void Form_FATURAMENTO::LIMPA_TEXT_NOTA_FISCAL_SAIDA_ITEM() {
  const AvisosAdiados adiados;
  EstadoFaturamento& e = estado_;
  // The IDs first: the change handlers the emptied boxes run then find no
  // order, product or CFOP held. The regime stays.
  for (qint64 EstadoFaturamento::*id :
       {&EstadoFaturamento::ID_PEDIDO_VENDA, &EstadoFaturamento::ID_PEDIDO_VENDA_ITEM, &EstadoFaturamento::ID_ITEM,
        &EstadoFaturamento::ID_NCM, &EstadoFaturamento::ID_CFOP, &EstadoFaturamento::ID_Unidade,
        &EstadoFaturamento::ID_ORIGEM, &EstadoFaturamento::ID_CST_ICMS, &EstadoFaturamento::ID_CST_IPI,
        &EstadoFaturamento::ID_CST_PIS, &EstadoFaturamento::ID_CST_COFINS, &EstadoFaturamento::ID_CELI,
        &EstadoFaturamento::ID_CEST, &EstadoFaturamento::ID_MOTIVO_ICMS_DESON,
        &EstadoFaturamento::ID_ESTOQUE_DEPOSITO}) {
    e.*id = 0;
  }
  ui->lbl_ID_Item->setText(QStringLiteral("/ ID Item: "));
  e.ID_ENTIDADE_VENDEDOR = 0;

  const QString zero = QStringLiteral("0,00");
  const QString vazio;
  const auto definir = [this](std::initializer_list<QWidget*> caixas, const QString& texto) {
    for (QWidget* w : caixas) definirCaixa(w, texto);
  };
  definir({ui->cbo_Vendedor_Comissao, ui->txt_comissao_item, ui->cbo_Pedido, ui->cbo_Item_pedido, ui->cbo_Produtos,
           ui->txt_PedidoCliente, ui->txt_ItemPedidoCliente, ui->cbo_NCM, ui->cbo_CFOP_Item, ui->cbo_Unidade_item,
           ui->txt_Qtde, ui->txt_ValorUnitario, ui->txt_ValorTotal, ui->cbo_DepositoEstoque, ui->txt_IPI, ui->txt_ICMS,
           ui->txt_ValICMSItem, ui->txt_ICMSSubs, ui->txt_CalcICMSSubstitItem, ui->txt_ValICMSSubstitItem},
          vazio);
  definir({ui->txt_PercentReducao}, zero);
  definir({ui->txt_BaseCalcICMSItem, ui->txt_PISItem, ui->txt_COFINSItem}, vazio);
  definir({ui->txt_ValorDesconto_Item, ui->txt_OutrosItem}, zero);
  definir({ui->cbo_OrigemMP, ui->cbo_CST_ICMS, ui->cbo_CST_IPI, ui->cbo_CST_PIS, ui->cbo_CST_COFINS}, vazio);
  ui->chk_NFe_Destinada_Industrializacao->setCheckState(Qt::Unchecked);
  definir({ui->cbo_Produtos_Codigo, ui->cbo_Produtos, ui->txt_PedidoCliente, ui->txt_ItemPedidoCliente, ui->txt_Qtde,
           ui->txt_ValorUnitario},
          vazio);
  definir({ui->txt_ValorFreteItem, ui->txt_ValorSeguroItem, ui->txt_ValorDesconto_Item, ui->txt_OutrosItem}, zero);
  definir({ui->txt_ValorTotal}, vazio);
  ui->chk_compoe_total_NFe->setCheckState(Qt::Checked);
  ui->chk_I05d_Escala_Relevante->setCheckState(Qt::Unchecked);
  definir({ui->txt_I05e_CNPJ_Escala_Relevante, ui->txt_I05f_Cod_Benef_UF, ui->txt_I80_Rastreabilidade_Produto_0,
           ui->txt_I80_Rastreabilidade_Produto_1, ui->txt_I80_Rastreabilidade_Produto_2,
           ui->txt_I80_Rastreabilidade_Produto_3, ui->txt_I80_Rastreabilidade_Produto_4},
          vazio);
  QString crt;
  try {
    crt = MDL_LOAD::RETORNA_CRT(e.ID_CRT);
  } catch (const ord::NaoEncontrado&) {
    // The regime has no row: the box shows none.
  } catch (const ord::ErroBanco& err) {
    ord::erro(err.texto(), kErro);
  }
  definirCaixa(ui->cbo_CRT, crt);
  definir({ui->cbo_mod_BC_ICMS}, QStringLiteral("3 - Valor Operacional"));
  definir({ui->txt_PercentReducao}, zero);
  definir({ui->txt_BaseCalcICMSItem,       ui->txt_ICMS,
           ui->txt_vl_ICMS_op,             ui->txt_aliq_dif_icms_op,
           ui->txt_vl_icms_dif,            ui->txt_ValICMSItem,
           ui->txt_N23a_vBC_FCP_ST,        ui->txt_N23b_Aliq_FCP_ST,
           ui->txt_N23d_VL_FCP_ST,         ui->txt_N26a_pST,
           ui->txt_N27a_VL_BC_FCP_ST_Ret,  ui->txt_N27b_Aliq_FCP_ST_Ret,
           ui->txt_N27d_VL_FCP_ST_Ret,     ui->cbo_mod_BC_ICMS_ST,
           ui->cbo_CEST,                   ui->txt_aliquota_MVA_ST,
           ui->txt_aliquota_Red_ST,        ui->txt_CalcICMSSubstitItem,
           ui->txt_ICMSSubs,               ui->txt_ValICMSSubstitItem,
           ui->cbo_UF_ST,                  ui->txt_aliq_BC_OP,
           ui->txt_vl_BC_ST_Ret,           ui->txt_vl_ST_Retido,
           ui->txt_vl_icms_deson_item,     ui->txt_Aliq_Deson_ICMS,
           ui->cbo_motivo_deson,           ui->txt_aliq_icms_SN,
           ui->txt_vl_cred_icms_SN,        ui->txt_vl_BC_ST_UF_Dest,
           ui->txt_vl_icms_ST_UF,          ui->txt_Valor_BC_ICMS_UF_Dest,
           ui->txt_aliq_fcp,               ui->txt_Aliq_Inter_ICMS_UF_Dest,
           ui->txt_Aliq_ICMS_InterEstadual, ui->txt_Aliq_Provisorio_Part_ICMS,
           ui->txt_Valor_ICMS_FCP_UF_Dest, ui->txt_Valor_ICMS_InterUF_Dest,
           ui->txt_Valor_ICMS_InterUF_Remet, ui->txt_N17b_Aliq_ICMS_FCP,
           ui->txt_N17c_Val_ICMS_FCP,      ui->txt_N26b_Valor_ICMS_Subst,
           ui->txt_N34_Aliq_Red_BC_Efet,   ui->txt_N35_VL_BC_Efet,
           ui->txt_N36_Aliq_ICMS_Efet,     ui->txt_N37_VL_ICMS_Efet,
           ui->txt_BaseCalcICMSItem_AntesRed, ui->cbo_CELI,
           ui->txt_BC_IPI_Item,            ui->txt_IPI,
           ui->txt_vl_IPI_Item,            ui->txt_BC_II_Item,
           ui->txt_aliq_II_item,           ui->txt_vl_desp_adu,
           ui->txt_vl_II_Item,             ui->txt_vl_IOF_Item},
          vazio);
  definir({ui->cbo_modalidade_pis}, QStringLiteral("Percentual"));
  definir({ui->txt_BC_PIS_Item, ui->txt_PISItem, ui->txt_vl_PIS_Item, ui->txt_quant_vend_PIS, ui->txt_aliq_valor_pis},
          vazio);
  definir({ui->cbo_modalidade_cofins}, QStringLiteral("Percentual"));
  definir({ui->txt_vl_BC_COFINS_Item, ui->txt_quant_vend_COFINS, ui->txt_aliq_valor_cofins, ui->txt_vl_COFINS_Item,
           ui->txt_InfAdProd},
          vazio);
  LIMPAR_COR_ALIQUOTAS_ICMS_SITUACOES();
  e.fiscal.PedCli_Inserido = false;
  e.fiscal.Item_PedCli_Inserido = false;
}

void Form_FATURAMENTO::LIMPAR_COR_ALIQUOTAS_ICMS_SITUACOES() {
  for (const QString& nome : MDL_IMPOSTOS_ITEM::CAIXAS_COR_ORDINARIA()) {
    if (QWidget* w = caixaItem(nome)) pintar(w, MDL_IMPOSTOS_ITEM::COR_ORDINARIA);
  }
}

void Form_FATURAMENTO::LIMPA_TEXT_NOTA_FISCAL_SAIDA_ITEM_DI() {
  for (QWidget* w : {static_cast<QWidget*>(ui->txt_N_DI), static_cast<QWidget*>(ui->txt_Data_Registro_DI),
                     static_cast<QWidget*>(ui->cbo_UF_Desembaraco_Ad), static_cast<QWidget*>(ui->txt_Local_Desembaraco_Ad),
                     static_cast<QWidget*>(ui->txt_Data_Desembaraco_Ad),
                     static_cast<QWidget*>(ui->cbo_Tipo_Via_Transporte_DI), static_cast<QWidget*>(ui->txt_Valor_AFRMM),
                     static_cast<QWidget*>(ui->cbo_Tipo_Via_Intermedio_DI),
                     static_cast<QWidget*>(ui->txt_CNPJ_Encomendante_DI),
                     static_cast<QWidget*>(ui->txt_UF_Encomendante_DI), static_cast<QWidget*>(ui->txt_Cod_Exportador_DI)}) {
    definirCaixa(w, QString());
  }
}

void Form_FATURAMENTO::LIMPA_TEXT_NOTA_FISCAL_SAIDA_ITEM_DI_ADICAO() {
  for (QLineEdit* w : {ui->txt_N_ADICAO_DI, ui->txt_N_Seq_Ad_DI, ui->txt_Cod_Fabricante_Ad, ui->txt_Desconto_Ad_DI,
                       ui->txt_DrawBack_Concessorio}) {
    definirCaixa(w, QString());
  }
}

// ---------------------------------------------------------------- load of a saved item

bool Form_FATURAMENTO::CARREGA_NF_SAIDA_ITENS_EDITANDO() {
  try {
    const std::optional<ord::Linha> l = NI::LINHA_ITEM(ord::CONEXAO_BANCO(), estado_.ID_NF_Saida_Item);
    if (!l) {
      ord::erro(QStringLiteral("O item não existe mais: foi excluído em outra estação."), kErroPonto);
      return false;
    }
    carregarItem(*l);
  } catch (const ord::ErroBanco& falha) {
    ord::erro(falha.texto(), kErroPonto);
    return false;
  }
  return true;
}

void Form_FATURAMENTO::carregarItem(const ord::Linha& l) {
  const AvisosAdiados adiados;
  EstadoFaturamento& e = estado_;
  NI::carregarIds(l, e);
  ui->lbl_ID_Item->setText(ui->lbl_ID_Item->text() + QString::number(e.ID_ITEM));
  for (const NI::Coluna& c : NI::COLUNAS_ITEM()) {
    QWidget* w = caixaItem(c.caixa);
    if (!w) continue;
    // The CELI box and its description only for an item that has one.
    if (w == ui->cbo_CELI && e.ID_CELI <= 0) continue;
    if (const std::optional<QString> t = NI::textoCarga(c, l, e)) definirCaixa(w, *t);
  }
  if (e.ID_CELI > 0) {
    ui->cbo_CELI->setToolTip(QStringLiteral("CELI : ") + MDL_LOAD::RETORNA_CELI(e.ID_CELI, QStringLiteral("1")));
  }
  // The item's base as loaded, before any reduction: what the tax routines
  // start from until the next recalculation.
  if (const std::optional<double> base = NI::BASE_ITEM(textosItem())) {
    e.fiscal.BC_Item_Sem_Reducao = ord::formatarMoeda(*base);
    e.fiscal.BC_ICMS_Item = *base;
  }
}

namespace {
// The declaration's or the addition's row into its boxes; a missing row
// leaves them as they are.
void carregarDeclaracao(const ord::Tabela& t, const std::vector<NI::Coluna>& mapa, qint64 idItem,
                        const EstadoFaturamento& e, const std::function<QWidget*(const QString&)>& caixa,
                        const std::function<void(QWidget*, const QString&)>& definir) {
  try {
    const std::optional<ord::Linha> l = NI::LINHA_DECLARACAO(ord::CONEXAO_BANCO(), t, idItem);
    if (!l) return;
    for (const NI::Coluna& c : mapa) {
      if (const std::optional<QString> texto = NI::textoCarga(c, *l, e)) definir(caixa(c.caixa), *texto);
    }
  } catch (const ord::ErroBanco& falha) {
    ord::erro(falha.texto(), QStringLiteral("ERRO."));
  }
}
}  // namespace

void Form_FATURAMENTO::CARREGA_NF_SAIDA_ITENS_DI_EDITANDO() {
  carregarDeclaracao(
      NI::TABELA_DI(), NI::COLUNAS_DI(), estado_.ID_NF_Saida_Item, estado_,
      [this](const QString& n) { return caixaItem(n); }, [this](QWidget* w, const QString& t) { definirCaixa(w, t); });
}

void Form_FATURAMENTO::CARREGA_NF_SAIDA_ITENS_DI_ADICAO_EDITANDO() {
  carregarDeclaracao(
      NI::TABELA_DI_ADICAO(), NI::COLUNAS_DI_ADICAO(), estado_.ID_NF_Saida_Item, estado_,
      [this](const QString& n) { return caixaItem(n); }, [this](QWidget* w, const QString& t) { definirCaixa(w, t); });
}

// ---------------------------------------------------------------- the frame

void Form_FATURAMENTO::BLOQUEANDO_COMBO_DEPOSITOS() { ui->cbo_DepositoEstoque->setEnabled(!estado_.Alterando_Item); }

void Form_FATURAMENTO::abrirQuadroItem() {
  DESABILITA_BOTOES_PRINCIPAL();
  BLOQUEANDO_COMBO_DEPOSITOS();
  // Only the items tab while an item is in the frame.
  ui->SSTab1->setTabEnabled(0, false);
  ui->SSTab1->setTabEnabled(2, false);
  ui->SSTab2->setCurrentIndex(0);
  ui->SSTab_Impostos->setCurrentIndex(0);
}

void Form_FATURAMENTO::fecharQuadroItem() {
  ui->SSTab1->setTabEnabled(0, true);
  ui->SSTab1->setTabEnabled(2, true);
  estado_.Alterando_Item = estado_.Alterando_Item_DI = estado_.Alterando_Item_DI_Adicao = false;
}

void Form_FATURAMENTO::liberarBotoesAposItem() {
  HABILITA_BOTOES_PRICIPAL();
  // An invoice the query opened alone has no neighbours to move to.
  if (notaUnica_ > 0) {
    ui->cmd_nf_anterior->setEnabled(false);
    ui->cmd_nf_proxima->setEnabled(false);
  }
}

void Form_FATURAMENTO::cmd_AdicionarItens_Click() {
  if (estado_.ID_NF_Saida < 1) {
    ord::erro(kSalveCabecalho, kErro);
    return;
  }
  if (itens_->quadroAberto()) return;
  estado_.Alterando_Item = estado_.Alterando_Item_DI = estado_.Alterando_Item_DI_Adicao = false;
  // The list's parent is the invoice shown (the component adds nothing without one).
  if (itens_->pai() != estado_.ID_NF_Saida) CARREGA_LISTVIEW_ITENS_NOTA();
  itens_->adicionarClick();
  if (!itens_->quadroAberto()) return;
  abrirQuadroItem();
  try {
    MDL_LOAD::LOAD_COMBO_PEDIDOS_VENDA_SALDO(*ui->cbo_Pedido, estado_.ID_CLIENTE);
    definirCaixa(ui->txt_PISItem, ord::textoSimples(MDL_LOAD::RETORNA_ALIQ_PIS_EMPRESA()));
    definirCaixa(ui->txt_COFINSItem, ord::textoSimples(MDL_LOAD::RETORNA_ALIQ_COFINS_EMPRESA()));
  } catch (const ord::ErroBanco& falha) {
    ord::erro(falha.texto(), kErroPonto);
  }
  ADICIONANDO_CFOP_PADRAO_PELO_MODELO(estado_.ID_NF_Saida);
  ui->cbo_Pedido->setFocus(Qt::OtherFocusReason);
}

void Form_FATURAMENTO::LstV_NFItens_DblClick() {
  if (itens_->quadroAberto() || !ui->LstV_NFItens->isEnabled()) return;
  const qint64 id = itens_->idSelecionado();
  if (id == 0) return;
  estado_.ID_NF_Saida_Item = id;
  estado_.Alterando_Item = estado_.Alterando_Item_DI = estado_.Alterando_Item_DI_Adicao = true;
  // A load that fails opens nothing and leaves the screen as it was.
  if (!itens_->editar(id)) {
    estado_.Alterando_Item = estado_.Alterando_Item_DI = estado_.Alterando_Item_DI_Adicao = false;
    return;
  }
  CARREGA_NF_SAIDA_ITENS_DI_EDITANDO();
  CARREGA_NF_SAIDA_ITENS_DI_ADICAO_EDITANDO();
  TRAVA_CAMPOS_COM_PEDIDO_VENDA();
  abrirQuadroItem();
}

void Form_FATURAMENTO::cmd_FecharAdicionarItem_Click() {
  estado_.Alterando_Item = estado_.Alterando_Item_DI = estado_.Alterando_Item_DI_Adicao = false;
  itens_->fecharQuadroClick();
  CARREGA_LISTVIEW_ITENS_NOTA();
  fecharQuadroItem();
  liberarBotoesAposItem();
}

bool Form_FATURAMENTO::cmd_SalvarItem_Click() {
  if (!itens_->quadroAberto()) return false;
  const auto falta = [](QWidget* foco, const QString& texto) {
    ord::erro(texto, kErro);
    foco->setFocus(Qt::OtherFocusReason);
    return false;
  };
  if (estado_.ID_ITEM == 0) {
    return falta(ui->cbo_Produtos, QStringLiteral("Produto Não Encontrado. Selecione um Item previamente Cadastrado."));
  }
  if (estado_.ID_ESTOQUE_DEPOSITO == 0 &&
      !ord::pergunta(kDepositoPergunta, QStringLiteral("DEPÓSITO"), ord::Resposta::Sim)) {
    if (ui->cbo_DepositoEstoque->isEnabled()) ui->cbo_DepositoEstoque->setFocus(Qt::OtherFocusReason);
    return false;
  }
  const std::pair<QComboBox*, const char*> obrigatorios[] = {
      {ui->cbo_CFOP_Item, "CFOP Não Encontrado. Selecione um CFOP previamente Cadastrado."},
      {ui->cbo_NCM, "NCM Não Encontrado. Selecione um NCM previamente Cadastrado."},
      {ui->cbo_CRT, "Regime (CRT) Não Encontrado. Selecione um Regime previamente Cadastrado."},
      {ui->cbo_OrigemMP, "Origem Não Encontrado. Selecione uma Origem previamente Cadastrado."},
      {ui->cbo_CST_ICMS, "CST ICMS Não Encontrado. Selecione um CST previamente Cadastrado."},
      {ui->cbo_mod_BC_ICMS,
       "Modalidade da BC ICMS Não Encontrado. Selecione uma Modalidade previamente Cadastrado."},
      {ui->cbo_CST_IPI, "CST IPI Não Encontrado. Selecione um CST previamente Cadastrado."},
      {ui->cbo_CELI, "CELI Não Encontrado. Selecione uma CELI previamente Cadastrado."},
      {ui->cbo_CST_PIS, "CST PIS Não Encontrado. Selecione um CST previamente Cadastrado."},
      {ui->cbo_CST_COFINS, "CST COFINS Não Encontrado. Selecione um CST previamente Cadastrado."},
  };
  for (const auto& [cbo, texto] : obrigatorios) {
    if (cbo->currentText().isEmpty()) return falta(cbo, QString::fromUtf8(texto));
  }
  // Give-back, item, declaration, addition, order line, stock and totals in
  // one transaction; a failure rolls it all back, is shown, and keeps the
  // frame as typed.
  return itens_->salvarEConcluir();
}

void Form_FATURAMENTO::aposGravarItem(qint64 id) {
  // The invoice with its new totals and its list, then the item as stored,
  // into the frame that is now hidden.
  estado_.Alterando_Item = estado_.Alterando_Item_DI = estado_.Alterando_Item_DI_Adicao = true;
  REPOSICIONA_NOTA();
  // Held again after the refill cleared it, for the load; the list has no
  // selection, so EXCLUIR does not act on it.
  estado_.ID_NF_Saida_Item = id;
  // A lookup of the reload that fails is told by the load; the item is saved.
  if (CARREGA_NF_SAIDA_ITENS_EDITANDO()) {
    CARREGA_NF_SAIDA_ITENS_DI_EDITANDO();
    CARREGA_NF_SAIDA_ITENS_DI_ADICAO_EDITANDO();
  }
  fecharQuadroItem();
  liberarBotoesAposItem();
}

// ---------------------------------------------------------------- delete

bool Form_FATURAMENTO::EXCLUIR_NF_SAIDA_ITEM() {
  const qint64 id = estado_.ID_NF_Saida_Item;
  if (id == 0 || estado_.ID_NF_Saida < 1) return false;
  qint64 nota = 0;
  try {
    ord::Banco& b = ord::CONEXAO_BANCO();
    ord::Transacao t(b);
    // The module refuses an item of another invoice or of a cancelled one.
    nota = NI::EXCLUIR_NF_SAIDA_ITEM(b, estado_.ID_NF_Saida, id, G::CARIMBO());
    if (nota > 0) MDL_NF_EFEITOS::CALCULA_VALOR_TOTAL_NOTA_FISCAL(b, nota);
    t.confirmar();
  } catch (const ord::Erro& falha) {
    ord::erro(falha.texto(), kErroPonto);
    return false;
  }
  // The deleted item is no longer the current one: a second delete finds none.
  estado_.ID_NF_Saida_Item = 0;
  return nota > 0;
}

void Form_FATURAMENTO::cmd_excluir_item_Click() {
  // Only the row selected in the list of the invoice shown: a key held from
  // a click before a move or a refill, or from the item just saved, is none.
  if (itens_->quadroAberto() || itens_->pai() != estado_.ID_NF_Saida) return;
  const qint64 id = itens_->idSelecionado();
  if (id == 0) return;
  estado_.ID_NF_Saida_Item = id;
  if (!ord::pergunta(kExcluirPergunta, QStringLiteral("EXCLUINDO"))) return;
  if (!EXCLUIR_NF_SAIDA_ITEM()) return;
  REPOSICIONA_NOTA();
}

// ---------------------------------------------------------------- product

void Form_FATURAMENTO::cbo_Produtos_Change() {
  if (ui->cbo_Produtos->currentText().isEmpty() && ui->cbo_Produtos_Codigo->currentText().isEmpty()) {
    LIMPA_DADOS_PRODUTO();
  }
}

void Form_FATURAMENTO::cbo_Produtos_Click(int indice) {
  estado_.ID_ITEM = 0;
  estado_.ID_ITEM = MDL_LOAD::ID_DO_ITEM(*ui->cbo_Produtos, indice);
  CARREGA_DADOS_PRODUTO();
}

void Form_FATURAMENTO::cbo_Produtos_Codigo_Click(int indice) {
  estado_.ID_ITEM = 0;
  estado_.ID_ITEM = MDL_LOAD::ID_DO_ITEM(*ui->cbo_Produtos_Codigo, indice);
  CARREGA_DADOS_PRODUTO();
}

void Form_FATURAMENTO::cmd_load_item_pesquisa_Click() { ord::Pesquisa::abrirItem(kTela); }

void Form_FATURAMENTO::RECEBE_ID_PESQUISA_ITEM() {
  // Only into an open item frame.
  if (!itens_->quadroAberto()) return;
  estado_.ID_ITEM = 0;
  estado_.ID_ITEM = G::ID_PESQUISA_ITEM;
  CARREGA_DADOS_PRODUTO();
}

void Form_FATURAMENTO::CARREGA_DADOS_PRODUTO() {
  EstadoFaturamento& e = estado_;
  if (e.ID_ITEM == 0) return;
  try {
    const std::optional<ord::Linha> l = ord::CONEXAO_BANCO().primeira(
        QStringLiteral("SELECT * FROM ITEM WHERE ID_ITEM = ? AND EXCLUIDO = 0"), {e.ID_ITEM});
    e.ID_NCM = 0;
    e.ID_Unidade = 0;
    definirCaixa(ui->cbo_NCM, QString());
    definirCaixa(ui->cbo_Unidade_item, QString());
    if (l) {
      e.ID_NCM = l->inteiro(QStringLiteral("ID_NCM"));
      e.ID_Unidade = l->inteiro(QStringLiteral("ID_Unidade"));
      definirCaixa(ui->cbo_NCM, MDL_LOAD::RETORNA_NCM(e.ID_NCM, 0));
      definirCaixa(ui->cbo_Unidade_item, MDL_LOAD::RETORNA_UNIDADE(e.ID_Unidade));
      // A rate the CFOP imposes wins over the product's.
      if (!e.Impor_ICMS_CFOP) {
        definirCaixa(ui->txt_ICMS, QString());
        if (!l->nulo(QStringLiteral("ALIQ_ICMS"))) {
          definirCaixa(ui->txt_ICMS, ord::textoSimples(l->numero(QStringLiteral("ALIQ_ICMS"))));
        }
      }
      if (!e.Impor_IPI_CFOP) {
        definirCaixa(ui->txt_IPI, QString());
        if (!l->nulo(QStringLiteral("ALIQ_IPI"))) {
          definirCaixa(ui->txt_IPI, ord::textoSimples(l->numero(QStringLiteral("ALIQ_IPI"))));
        }
      }
      if (!l->nulo(QStringLiteral("DESCRI_EXT_ITEM"))) {
        definirCaixa(ui->cbo_Produtos, l->texto(QStringLiteral("DESCRI_EXT_ITEM")));
      }
      if (!l->nulo(QStringLiteral("COD_EXT_ITEM"))) {
        definirCaixa(ui->cbo_Produtos_Codigo, l->texto(QStringLiteral("COD_EXT_ITEM")));
      }
    }
  } catch (const ord::ErroBanco& falha) {
    ord::erro(falha.texto(), kErroPonto);
  }
  ui->lbl_ID_Item->setText(QStringLiteral("/ ID Item: ") + QString::number(e.ID_ITEM));
}

void Form_FATURAMENTO::LIMPA_DADOS_PRODUTO() {
  EstadoFaturamento& e = estado_;
  e.ID_ITEM = 0;
  e.ID_NCM = 0;
  definirCaixa(ui->cbo_NCM, QString());
  e.ID_Unidade = 0;
  for (QWidget* w : {static_cast<QWidget*>(ui->cbo_Unidade_item), static_cast<QWidget*>(ui->cbo_Produtos_Codigo),
                     static_cast<QWidget*>(ui->txt_Qtde), static_cast<QWidget*>(ui->txt_ValorUnitario),
                     static_cast<QWidget*>(ui->txt_ICMS), static_cast<QWidget*>(ui->txt_IPI),
                     static_cast<QWidget*>(ui->txt_OutrosItem), static_cast<QWidget*>(ui->txt_ValorFreteItem),
                     static_cast<QWidget*>(ui->txt_ValorSeguroItem)}) {
    definirCaixa(w, QString());
  }
}

// ---------------------------------------------------------------- CFOP

void Form_FATURAMENTO::cbo_CFOP_Item_Change(const QString& texto) {
  if (texto.isEmpty()) estado_.ID_CFOP = 0;
  LIMPA_DADOS_CFOP();
  // A foreign-trade CFOP needs the customs expenses and the AFRMM, 0 at least.
  if (texto.startsWith(QLatin1Char('3'))) {
    if (ui->txt_vl_desp_adu->text().isEmpty()) ui->txt_vl_desp_adu->setText(QStringLiteral("0,00"));
    if (ui->txt_Valor_AFRMM->text().isEmpty()) ui->txt_Valor_AFRMM->setText(QStringLiteral("0,00"));
  }
}

void Form_FATURAMENTO::LIMPA_DADOS_CFOP() {
  EstadoFaturamento& e = estado_;
  if (e.ID_CFOP >= 1) return;
  e.ID_ORIGEM = e.ID_CST_ICMS = e.ID_CST_IPI = e.ID_CST_PIS = e.ID_CST_COFINS = e.ID_CELI = 0;
  for (QComboBox* c : {ui->cbo_OrigemMP, ui->cbo_CST_ICMS, ui->cbo_CST_IPI, ui->cbo_CST_PIS, ui->cbo_CST_COFINS,
                       ui->cbo_CELI}) {
    definirCaixa(c, QString());
  }
  for (QLineEdit* t : {ui->txt_ICMS, ui->txt_IPI, ui->txt_PISItem, ui->txt_COFINSItem}) {
    pintar(t, MDL_IMPOSTOS_ITEM::COR_ORDINARIA);
  }
}

void Form_FATURAMENTO::cbo_CFOP_Item_Click(int indice) {
  EstadoFaturamento& e = estado_;
  e.ID_CFOP = 0;
  if (!ui->cbo_CFOP_Item->currentText().isEmpty()) {
    // The picked entry's key; a text set by the program is looked up by its code.
    e.ID_CFOP = indice >= 0 ? MDL_LOAD::ID_DO_ITEM(*ui->cbo_CFOP_Item, indice) : 0;
    if (e.ID_CFOP == 0) {
      try {
        e.ID_CFOP = MDL_LOAD::RETORNA_ID_CFOP(ui->cbo_CFOP_Item->currentText());
      } catch (const ord::ErroBanco& falha) {
        ord::erro(falha.texto(), kErroPonto);
      }
    }
  }
  CARREGA_DADOS_CFOP();
  const QString cfop = ui->cbo_CFOP_Item->currentText();
  if (cfop == QLatin1String("6110") || cfop == QLatin1String("6109")) {
    ui->txt_Aliq_Deson_ICMS->setText(QStringLiteral("7"));
    ord::aviso(kZonaFranca, Icone::Exclamacao, kDica);
  }
  if (VERIFICA_CFOP_OPERACAO_INTERNA()) ord::erro(kOperacaoInterna, kErroPonto);
  // One recalculation after the CFOP's rates are in: ICMS-ST runs once, at
  // the end of the ICMS (run twice it would add the IPI and the reduction to
  // its own base again).
  CALCULA_BASE_ITENS();
  CALCULA_IPI_ITEM();
  CALCULA_ICMS_ITEM();
  CALCULA_PIS_ITEM();
  CALCULA_COFINS_ITEM();
}

void Form_FATURAMENTO::CARREGA_DADOS_CFOP() {
  EstadoFaturamento& e = estado_;
  if (e.ID_CFOP == 0) return;
  try {
    const std::optional<ord::Linha> l = ord::CONEXAO_BANCO().primeira(
        QStringLiteral("SELECT * FROM CFOP WHERE ID_CFOP = ? AND EXCLUIDO = 0"), {e.ID_CFOP});
    e.ID_ORIGEM = e.ID_CST_ICMS = e.ID_CST_IPI = e.ID_CST_PIS = e.ID_CST_COFINS = e.ID_CELI = 0;
    for (QComboBox* c : {ui->cbo_OrigemMP, ui->cbo_CST_ICMS, ui->cbo_CST_IPI, ui->cbo_CST_PIS, ui->cbo_CST_COFINS,
                         ui->cbo_CELI}) {
      definirCaixa(c, QString());
    }
    e.Aliq_ICMS_Imposta = e.Aliq_IPI_Imposta = e.Aliq_PIS_Imposta = e.Aliq_COFINS_Imposta = 0;
    e.Aliq_Reducao_BC_ICMS = 0;
    e.Impor_ICMS_CFOP = e.Impor_IPI_CFOP = e.Impor_PIS_CFOP = e.Impor_COFINS_CFOP = false;
    if (l) {
      e.ID_ORIGEM = l->inteiro(QStringLiteral("ID_ORIGEM"));
      e.ID_CST_ICMS = l->inteiro(QStringLiteral("ID_CST_ICMS"));
      e.ID_CST_IPI = l->inteiro(QStringLiteral("ID_CST_IPI"));
      e.ID_CST_PIS = l->inteiro(QStringLiteral("ID_CST_PIS"));
      e.ID_CST_COFINS = l->inteiro(QStringLiteral("ID_CST_COFINS"));
      e.ID_CELI = l->inteiro(QStringLiteral("ID_CELI"));
      definirCaixa(ui->cbo_OrigemMP, MDL_LOAD::RETORNA_ORIGEM(e.ID_ORIGEM));
      definirCaixa(ui->cbo_CST_ICMS, MDL_LOAD::RETORNA_CST_ICMS(e.ID_CST_ICMS));
      definirCaixa(ui->cbo_CST_IPI, MDL_LOAD::RETORNA_CST_IPI(e.ID_CST_IPI));
      definirCaixa(ui->cbo_CST_PIS, MDL_LOAD::RETORNA_CST_PIS(e.ID_CST_PIS));
      definirCaixa(ui->cbo_CST_COFINS, MDL_LOAD::RETORNA_CST_COFINS(e.ID_CST_COFINS));
      definirCaixa(ui->cbo_CELI, MDL_LOAD::RETORNA_CELI(e.ID_CELI, QStringLiteral("0")));
      e.Aliq_ICMS_Imposta = l->numero(QStringLiteral("Aliq_ICMS"));
      e.Aliq_IPI_Imposta = l->numero(QStringLiteral("Aliq_IPI"));
      e.Aliq_PIS_Imposta = l->numero(QStringLiteral("Aliq_PIS"));
      e.Aliq_COFINS_Imposta = l->numero(QStringLiteral("Aliq_COFINS"));
      e.Aliq_Reducao_BC_ICMS = l->numero(QStringLiteral("Aliq_Reducao_BC_ICMS"));
      e.Impor_ICMS_CFOP = l->logico(QStringLiteral("Impor_ICMS"));
      e.Impor_IPI_CFOP = l->logico(QStringLiteral("Impor_IPI"));
      e.Impor_PIS_CFOP = l->logico(QStringLiteral("Impor_PIS"));
      e.Impor_COFINS_CFOP = l->logico(QStringLiteral("Impor_COFINS"));
    }
  } catch (const ord::ErroBanco& falha) {
    ord::erro(falha.texto(), kErroPonto);
  }
  const auto impor = [](bool imposta, QLineEdit* caixa, double aliquota) {
    if (imposta) caixa->setText(ord::textoSimples(aliquota));
    pintar(caixa, imposta ? kCorImposta : MDL_IMPOSTOS_ITEM::COR_ORDINARIA);
  };
  impor(e.Impor_ICMS_CFOP, ui->txt_ICMS, e.Aliq_ICMS_Imposta);
  if (e.Impor_ICMS_CFOP && e.Aliq_Reducao_BC_ICMS > 0) {
    impor(true, ui->txt_PercentReducao, e.Aliq_Reducao_BC_ICMS);
  } else {
    pintar(ui->txt_PercentReducao, MDL_IMPOSTOS_ITEM::COR_ORDINARIA);
  }
  impor(e.Impor_IPI_CFOP, ui->txt_IPI, e.Aliq_IPI_Imposta);
  impor(e.Impor_PIS_CFOP, ui->txt_PISItem, e.Aliq_PIS_Imposta);
  impor(e.Impor_COFINS_CFOP, ui->txt_COFINSItem, e.Aliq_COFINS_Imposta);
  if (!e.CFOP_Do_Modelo && (e.Impor_ICMS_CFOP || e.Impor_IPI_CFOP || e.Impor_PIS_CFOP || e.Impor_COFINS_CFOP)) {
    ord::aviso(kImpostas, Icone::Exclamacao, kDica);
  }
  // The click recomputes everything right after this; its ICMS ends with the ST.
}

bool Form_FATURAMENTO::VERIFICA_CFOP_OPERACAO_INTERNA() {
  if (ui->cbo_destino_operacao->currentText() != QStringLiteral("1 - Operação interna")) return false;
  const QString cfop = ui->cbo_CFOP_Item->currentText();
  return !(cfop.startsWith(QLatin1Char('1')) || cfop.startsWith(QLatin1Char('5')));
}

void Form_FATURAMENTO::ADICIONANDO_CFOP_PADRAO_PELO_MODELO(qint64 idNota) {
  EstadoFaturamento& e = estado_;
  // The imposed-rate hint is spared only while the template's own CFOP loads:
  // an item of an invoice without a template, and a CFOP picked by hand
  // afterwards, on this invoice or another, show it.
  e.CFOP_Do_Modelo = false;
  qint64 cfop = 0;
  try {
    ord::Banco& b = ord::CONEXAO_BANCO();
    const qint64 modelo =
        b.escalar(QStringLiteral("SELECT ID_MODELO_NFe FROM NOTA_FISCAL_SAIDA WHERE ID_NOTA_FISCAL_SAIDA = ?"), {idNota})
            .toLongLong();
    if (modelo <= 0) return;
    cfop = b.escalar(QStringLiteral("SELECT ID_CFOP_PADRAO FROM NOTA_FISCAL_SAIDA_MODELOS WHERE ID_MODELO_NFe = ?"),
                     {modelo})
               .toLongLong();
    if (cfop <= 0) return;
    // The template's CFOP row itself, not another row with the same code.
    const int i = ui->cbo_CFOP_Item->findData(cfop);
    if (i >= 0) ui->cbo_CFOP_Item->setCurrentIndex(i);
    else definirCaixa(ui->cbo_CFOP_Item, MDL_LOAD::RETORNA_CFOP(cfop));
  } catch (const ord::ErroBanco& falha) {
    ord::erro(falha.texto(), kErroPonto);
    return;
  }
  e.CFOP_Do_Modelo = true;
  cbo_CFOP_Item_Click(ui->cbo_CFOP_Item->currentIndex());
  e.CFOP_Do_Modelo = false;
}

// ---------------------------------------------------------------- sales-order line

void Form_FATURAMENTO::cbo_Pedido_Change(const QString& texto) {
  if (!texto.isEmpty()) return;
  estado_.ID_PEDIDO_VENDA = 0;
  estado_.ID_PEDIDO_VENDA_ITEM = 0;
  // The line box's list goes, and its text with it (its own change handler runs).
  ui->cbo_Item_pedido->clear();
  if (!estado_.Alterando_Item) {
    definirCaixa(ui->cbo_Produtos, QString());
    LIMPA_DADOS_PRODUTO();
  }
  TRAVA_CAMPOS_COM_PEDIDO_VENDA();
}

void Form_FATURAMENTO::cbo_Pedido_Click(int indice) {
  definirCaixa(ui->cbo_Produtos, QString());
  LIMPA_DADOS_PRODUTO();
  estado_.ID_PEDIDO_VENDA = 0;
  estado_.ID_PEDIDO_VENDA = MDL_LOAD::ID_DO_ITEM(*ui->cbo_Pedido, indice);
  try {
    const QSignalBlocker bloqueio(ui->cbo_Item_pedido);
    MDL_LOAD::LOAD_COMBO_ITENS_PEDIDO_VENDA(*ui->cbo_Item_pedido, estado_.ID_PEDIDO_VENDA);
  } catch (const ord::ErroBanco& falha) {
    ord::erro(falha.texto(), kErroPonto);
  }
  TRAVA_CAMPOS_COM_PEDIDO_VENDA();
}

void Form_FATURAMENTO::cbo_Item_pedido_Change(const QString& texto) {
  if (!texto.isEmpty()) return;
  estado_.ID_PEDIDO_VENDA_ITEM = 0;
  estado_.ID_ITEM = 0;
  definirCaixa(ui->cbo_Produtos, QString());
  LIMPA_DADOS_PRODUTO();
  TRAVA_CAMPOS_COM_PEDIDO_VENDA();
  CALCULA_BASE_ITENS();
}

void Form_FATURAMENTO::cbo_Item_pedido_LostFocus() {
  if (!ui->cbo_Item_pedido->currentText().isEmpty()) return;
  definirCaixa(ui->cbo_Pedido, QString());
  cbo_Pedido_Change(ui->cbo_Pedido->currentText());
}

void Form_FATURAMENTO::cbo_Item_pedido_Click(int indice) {
  EstadoFaturamento& e = estado_;
  if (e.ID_PEDIDO_VENDA <= 0) return;
  e.ID_PEDIDO_VENDA_ITEM = 0;
  try {
    // The picked entry carries its line's key.
    e.ID_PEDIDO_VENDA_ITEM = MDL_LOAD::ID_DO_ITEM(*ui->cbo_Item_pedido, indice);
    e.ID_ITEM = MDL_LOAD::RETORNA_ID_ITEM_PEDIDO_VENDA(e.ID_PEDIDO_VENDA_ITEM);
  } catch (const ord::ErroBanco& falha) {
    ord::erro(falha.texto(), kErroPonto);
    return;
  }
  CARREGA_DADOS_PRODUTO();
  CARREGA_DADOS_PEDIDO_VENDA();
  e.fiscal.Qtde_Disponivel_Pedido = ord::lerNumeroBr(ui->txt_Qtde->text()).value_or(0);
  // What leaving the unit price runs, as its trigger says.
  for (const MDL_IMPOSTOS_ITEM::Gatilho& g : MDL_IMPOSTOS_ITEM::GATILHOS_SAIDA()) {
    if (g.caixa == ui->txt_ValorUnitario->objectName()) RECALCULAR_ITEM(g.recalculo);
  }
  TRAVA_CAMPOS_COM_PEDIDO_VENDA();
  // One recalculation with all the line's values in; the ICMS ends with the ST.
  CALCULA_BASE_ITENS();
  CALCULA_ICMS_ITEM();
  CALCULA_IPI_ITEM();
  CALCULA_PIS_ITEM();
  CALCULA_COFINS_ITEM();
  if (!e.Alterando_Item && !ui->txt_PedidoCliente->text().isEmpty() && !e.fiscal.PedCli_Inserido &&
      ord::pergunta(kPedidoCliente, QStringLiteral("Pedido Cliente"))) {
    e.fiscal.PedCli_Inserido = true;
    ui->txt_InfAdProd->setText(ui->txt_InfAdProd->text() + QStringLiteral(" - PedCli/Contrato: ") +
                               ui->txt_PedidoCliente->text());
  }
  if (e.fiscal.PedCli_Inserido && !e.fiscal.Item_PedCli_Inserido && !ui->txt_ItemPedidoCliente->text().isEmpty()) {
    e.fiscal.Item_PedCli_Inserido = true;
    ui->txt_InfAdProd->setText(ui->txt_InfAdProd->text() + QStringLiteral(" - Item: ") +
                               ui->txt_ItemPedidoCliente->text());
  }
}

void Form_FATURAMENTO::CARREGA_DADOS_PEDIDO_VENDA() {
  EstadoFaturamento& e = estado_;
  if (e.ID_PEDIDO_VENDA_ITEM == 0) return;
  for (QWidget* w : {static_cast<QWidget*>(ui->txt_ValorUnitario), static_cast<QWidget*>(ui->txt_Qtde),
                     static_cast<QWidget*>(ui->txt_InfAdProd), static_cast<QWidget*>(ui->txt_PedidoCliente),
                     static_cast<QWidget*>(ui->txt_ItemPedidoCliente), static_cast<QWidget*>(ui->cbo_NCM)}) {
    definirCaixa(w, QString());
  }
  e.ID_NCM = 0;
  for (QLineEdit* t : {ui->txt_ICMS, ui->txt_IPI, ui->txt_OutrosItem, ui->txt_ValorFreteItem, ui->txt_ValorSeguroItem}) {
    definirCaixa(t, QString());
  }
  e.ID_ENTIDADE_VENDEDOR = 0;
  definirCaixa(ui->cbo_Vendedor_Comissao, QString());
  definirCaixa(ui->txt_comissao_item, QString());
  try {
    const std::optional<ord::Linha> l = ord::CONEXAO_BANCO().primeira(
        QStringLiteral("SELECT * FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA_ITEM = ? AND EXCLUIDO = 0"),
        {e.ID_PEDIDO_VENDA_ITEM});
    if (!l) return;
    const auto numero = [&](const char* coluna) { return ord::textoSimples(l->numero(QString::fromLatin1(coluna))); };
    definirCaixa(ui->txt_ValorUnitario, numero("Valor_Unitario"));
    // The manual write-off is not taken off what the line still has to deliver.
    definirCaixa(ui->txt_Qtde, ord::formatarNumero(l->numero(QStringLiteral("Quantidade")) -
                                                       l->numero(QStringLiteral("Quantidade_Entregue")),
                                                   QStringLiteral("###,##0.0000")));
    for (const auto& [coluna, caixa] : {std::pair{"Pedido_Cliente", ui->txt_PedidoCliente},
                                        std::pair{"N_Item_Pedido_Cliente", ui->txt_ItemPedidoCliente},
                                        std::pair{"Contrato", ui->txt_InfAdProd}}) {
      const QString t = l->texto(QString::fromLatin1(coluna));
      if (!t.isEmpty()) definirCaixa(caixa, t);
    }
    const qint64 unidade = l->inteiro(QStringLiteral("ID_Unidade"));
    if (unidade > 0) {
      e.ID_Unidade = unidade;
      definirCaixa(ui->cbo_Unidade_item, MDL_LOAD::RETORNA_UNIDADE(unidade));
    }
    const qint64 vendedor = l->inteiro(QStringLiteral("ID_ENTIDADE_VENDEDOR"));
    if (vendedor > 0) e.ID_ENTIDADE_VENDEDOR = vendedor;
    definirCaixa(ui->cbo_Vendedor_Comissao, MDL_LOAD::RETORNA_NOME_ENTIDADE(e.ID_ENTIDADE_VENDEDOR, 0));
    // The combo's change handler zeroes the held salesperson only for an empty text.
    if (vendedor > 0) e.ID_ENTIDADE_VENDEDOR = vendedor;
    definirCaixa(ui->txt_comissao_item, numero("Percentual_Rep"));
    definirCaixa(ui->txt_ICMS, numero("ALIQ_ICMS"));
    definirCaixa(ui->txt_IPI, numero("ALIQ_IPI"));
    definirCaixa(ui->txt_ValorFreteItem, numero("Valor_Frete"));
    definirCaixa(ui->txt_ValorSeguroItem, numero("Valor_Seguro"));
    definirCaixa(ui->txt_OutrosItem, numero("Valor_Outras"));
    e.ID_NCM = l->inteiro(QStringLiteral("ID_NCM"));
    definirCaixa(ui->cbo_NCM, MDL_LOAD::RETORNA_NCM(e.ID_NCM, 0));
  } catch (const ord::ErroBanco& falha) {
    ord::erro(falha.texto(), kErroPonto);
  }
}

// ---------------------------------------------------------------- other item combo boxes

void Form_FATURAMENTO::cbo_CELI_Change(const QString& texto) {
  if (texto.isEmpty()) ui->cbo_CELI->setToolTip(QString());
}

void Form_FATURAMENTO::cbo_CELI_Click(int indice) {
  estado_.ID_CELI = 0;
  estado_.ID_CELI = MDL_LOAD::ID_DO_ITEM(*ui->cbo_CELI, indice);
  ui->cbo_CELI->setToolTip(QString());
  try {
    ui->cbo_CELI->setToolTip(MDL_LOAD::RETORNA_CELI(estado_.ID_CELI, QStringLiteral("1")));
  } catch (const ord::ErroBanco& falha) {
    ord::erro(falha.texto(), kErroPonto);
  }
}

void Form_FATURAMENTO::cbo_CRT_Click(int indice) {
  estado_.ID_CRT = 0;
  estado_.ID_CRT = MDL_LOAD::ID_DO_ITEM(*ui->cbo_CRT, indice);
  if (ui->cbo_CST_ICMS->currentText().isEmpty()) estado_.ID_CST_ICMS = 0;
  try {
    // The ICMS situations of that regime; the one shown stays as typed.
    const QString cst = ui->cbo_CST_ICMS->currentText();
    const QSignalBlocker bloqueio(ui->cbo_CST_ICMS);
    MDL_LOAD::LOAD_COMBO_CST_ICMS(*ui->cbo_CST_ICMS, estado_.ID_CRT);
    C::definirTexto(ui->cbo_CST_ICMS, cst);
  } catch (const ord::ErroBanco& falha) {
    ord::erro(falha.texto(), kErroPonto);
  }
}

void Form_FATURAMENTO::cbo_Vendedor_Comissao_Click(int indice) {
  estado_.ID_ENTIDADE_VENDEDOR = 0;
  estado_.ID_ENTIDADE_VENDEDOR = MDL_LOAD::ID_DO_ITEM(*ui->cbo_Vendedor_Comissao, indice);
  definirCaixa(ui->txt_comissao_item, QString());
  try {
    definirCaixa(ui->txt_comissao_item,
                 ord::textoSimples(MDL_FUNCOES::RETORNA_COMISSAO_ENTIDADE(estado_.ID_ENTIDADE_VENDEDOR)));
  } catch (const ord::ErroBanco& falha) {
    ord::erro(falha.texto(), kErroPonto);
  }
}

void Form_FATURAMENTO::cbo_NCM_LostFocus() {
  estado_.ID_NCM = 0;
  try {
    estado_.ID_NCM = MDL_LOAD::RETORNA_ID_NCM(ui->cbo_NCM->currentText(), 0);
  } catch (const ord::ErroBanco& falha) {
    ord::erro(falha.texto(), kErroPonto);
    return;
  }
  if (estado_.ID_NCM == 0) ord::aviso(QStringLiteral("NCM Não encontrado. Verifique."), Icone::Exclamacao,
                                      QStringLiteral("ATENÇÃO"));
}

// ---------------------------------------------------------------- a whole sales order

void Form_FATURAMENTO::cmd_add_Itens_Pedido_Click() {
  if (estado_.ID_Modelo_NFe <= 0 || estado_.ID_NF_Saida < 1) return;
  ui->frm_busca_pedido_Venda->show();
  ui->frm_busca_pedido_Venda->raise();
  try {
    MDL_LOAD::LOAD_COMBO_PEDIDOS_VENDA_SALDO(*ui->cbo_busca_ped_venda, estado_.ID_CLIENTE);
  } catch (const ord::ErroBanco& falha) {
    ord::erro(falha.texto(), kErroPonto);
  }
}

void Form_FATURAMENTO::cmd_fechar_pesq_ped_venda_Click() { ui->frm_busca_pedido_Venda->hide(); }

void Form_FATURAMENTO::cmd_add_todos_itens_Click() {
  bool ok = false;
  const qint64 pedido = ui->cbo_busca_ped_venda->currentText().trimmed().toLongLong(&ok);
  // An empty or unreadable order adds nothing.
  if (!ok || pedido <= 0) return;
  ADD_TODOS_ITENS_DO_PED_VENDA(pedido);
}

bool Form_FATURAMENTO::ADD_TODOS_ITENS_DO_PED_VENDA(qint64 idPedidoVenda) {
  // A line must never overwrite an item open in the frame.
  if (itens_->quadroAberto() || estado_.Alterando_Item) {
    ord::erro(QStringLiteral("Feche o item em edição antes de adicionar os itens do pedido."), kErro);
    return false;
  }
  // The invoice is taken once: nothing of the loop can send a line elsewhere.
  const qint64 nota = estado_.ID_NF_Saida;
  if (nota < 1) return false;
  std::vector<ord::Linha> linhas;
  try {
    linhas = ord::CONEXAO_BANCO().consultar(
        QStringLiteral("SELECT ID_PEDIDO_VENDA_ITEM, NUM_ITEM FROM PEDIDO_VENDA_ITENS "
                       "WHERE ID_PEDIDO_VENDA = ? AND EXCLUIDO = 0 ORDER BY ID_PEDIDO_VENDA_ITEM"),
        {idPedidoVenda});
  } catch (const ord::ErroBanco& falha) {
    ord::erro(falha.texto(), kErroPonto);
    return false;
  }
  // Each line through the frame as the user would enter it, then every item
  // written in one transaction with the totals: all or none.
  std::vector<ord::Valores> itens;
  for (const ord::Linha& linha : linhas) {
    LIMPA_TEXT_NOTA_FISCAL_SAIDA_ITEM();
    estado_.ID_PEDIDO_VENDA = idPedidoVenda;
    estado_.ID_PEDIDO_VENDA_ITEM = linha.inteiro(QStringLiteral("ID_PEDIDO_VENDA_ITEM"));
    {
      const QSignalBlocker bloqueio(ui->cbo_Item_pedido);
      C::definirTexto(ui->cbo_Item_pedido, linha.texto(QStringLiteral("NUM_ITEM")));
    }
    try {
      estado_.ID_ITEM = MDL_LOAD::RETORNA_ID_ITEM_PEDIDO_VENDA(estado_.ID_PEDIDO_VENDA_ITEM);
    } catch (const ord::ErroBanco& falha) {
      ord::erro(falha.texto(), kErroPonto);
      LIMPA_TEXT_NOTA_FISCAL_SAIDA_ITEM();
      return false;
    }
    CARREGA_DADOS_PRODUTO();
    CARREGA_DADOS_PEDIDO_VENDA();
    ADICIONANDO_CFOP_PADRAO_PELO_MODELO(nota);
    try {
      itens.push_back(NI::valoresItem(textosItem(), estado_));
    } catch (const NI::CaixaInvalida& falha) {
      mostrarCaixaInvalida(falha.caixa());
      return false;
    }
  }
  qint64 ultimo = 0;
  try {
    ord::Banco& b = ord::CONEXAO_BANCO();
    ord::Transacao t(b);
    NI::TRAVA_NOTA(b, nota);
    const ord::Carimbo carimbo = G::CARIMBO();
    for (ord::Valores& v : itens) ultimo = ord::inserirLinha(b, NI::TABELA_ITENS(), std::move(v), carimbo, nota);
    MDL_NF_EFEITOS::CALCULA_VALOR_TOTAL_NOTA_FISCAL(b, nota);
    t.confirmar();
  } catch (const ord::Erro& falha) {
    ord::erro(falha.texto(), kErroPonto);
    return false;
  }
  REPOSICIONA_NOTA(nota);
  // The last item written is the current one, as after an item save (the refill cleared the key).
  if (ultimo > 0) estado_.ID_NF_Saida_Item = ultimo;
  return true;
}
