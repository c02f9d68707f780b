#include "invoicing/form_faturamento_itens.h"

#include <QCheckBox>

#include <algorithm>
#include <iterator>
#include <variant>

#include "foundation/mdl_globais.h"
#include "invoicing/form_faturamento_apoio.h"
#include "invoicing/mdl_nf_efeitos.h"
#include "invoicing/textos_faturamento.h"
#include "lookups/mdl_load.h"
#include "platform/formato.h"
#include "screen_kit/entrada_produto.h"

namespace G = MDL_GLOBAIS;
namespace NI = MDL_NF_ITENS;

namespace {

using faturamento::AvisosAdiados;
using faturamento::kErro;
using faturamento::kErroPonto;

using C = ord::ControleCadastro;

const QString kDepositoPergunta = QStringLiteral("Não ha Depósito Selecionado para Baixas de Estoque/Pedido. Confirma?");

}  // namespace

// ---------------------------------------------------------------- wiring

QuadroItemNota::QuadroItemNota(QuadroNota& quadro, Ui::Form_FATURAMENTO* controles, EstadoItem& item,
                               const EstadoNota& nota)
    : ParteFaturamento(quadro),
      ui(ControlesItem::de(controles)),
      item_(item),
      nota_(nota),
      caixas_(montarCaixas(controles)) {
  quadro_.responder(static_cast<CaixasDoItem&>(*this));
  // Another invoice is shown: no item of it is chosen.
  connect(&quadro_, &QuadroNota::documentoTrocado, this, [this] { item_.ID_NF_Saida_Item = 0; });

  caixasItem_ = caixasDoMapa(NI::CAIXAS_ITEM());
  vinculo_.emplace(vincular(NI::COLUNAS_ITEM(), NI::CAMPOS_ITEM(), NI::CAIXAS_ITEM()));
  vinculoDi_.emplace(vincular(NI::COLUNAS_DI(), NI::CAMPOS_DI(), NI::CAIXAS_DI()));
  vinculoAdicao_.emplace(vincular(NI::COLUNAS_DI_ADICAO(), NI::CAMPOS_DI_ADICAO(), NI::CAIXAS_DI_ADICAO()));
  // The item's boxes, then its declaration's and its addition's: each box
  // takes no more than its column holds.
  std::vector<C::Campo> campos = vinculo_->campos();
  for (std::vector<C::Campo> outros : {vinculoDi_->campos(), vinculoAdicao_->campos()}) {
    campos.insert(campos.end(), std::make_move_iterator(outros.begin()), std::make_move_iterator(outros.end()));
  }

  const QString dinheiro = QStringLiteral("###,##0.00");
  itens_ = new C(
      {
          .tabela = MDL_NF_ITENS::TABELA_ITENS(),
          .fonte = QStringLiteral("CON_NF_SAIDA_ITENS"),
          .lista = ui.LstV_NFItens,
          .quadro = ui.frame_AdicionarItens,
          .colunas = {ord::Coluna::oculto(QStringLiteral("ID_NOTA_FISCAL_SAIDA")),
                      ord::Coluna::oculto(QStringLiteral("ID_ITEM")),
                      ord::Coluna::texto(QStringLiteral("Código"), QStringLiteral("COD_INT_ITEM"), 1200),
                      ord::Coluna::texto(QStringLiteral("Descrição"), QStringLiteral("DESCRI_ITEM"), 2000),
                      ord::Coluna::texto(QStringLiteral("NCM"), QStringLiteral("NCM"), 1200, Qt::AlignHCenter),
                      ord::Coluna::texto(QStringLiteral("CFOP"), QStringLiteral("CFOP"), 800, Qt::AlignHCenter),
                      ord::Coluna::texto(QStringLiteral("Unid"), QStringLiteral("Unidade"), 600, Qt::AlignHCenter),
                      ord::Coluna::numero(QStringLiteral("Quantidade"), QStringLiteral("QUANTIDADE"), 1200,
                                          QStringLiteral("###,##0.0000")),
                      ord::Coluna::numero(QStringLiteral("Vl Unit"), QStringLiteral("VALOR_UNITARIO"), 1200,
                                          QStringLiteral("###,##0.00#######")),
                      ord::Coluna::numero(QStringLiteral("Vl SubTotal"), QStringLiteral("VALOR_SUBTOTAL"), 1200,
                                          dinheiro),
                      ord::Coluna::numero(QStringLiteral("BC ICMS"), QStringLiteral("VALOR_BC_ICMS"), 1200, dinheiro),
                      ord::Coluna::numero(QStringLiteral("Vl ICMS"), QStringLiteral("VALOR_ICMS"), 1200, dinheiro),
                      ord::Coluna::numero(QStringLiteral("Vl IPI"), QStringLiteral("VALOR_IPI"), 1200, dinheiro),
                      ord::Coluna::numero(QStringLiteral("% ICMS"), QStringLiteral("ALIQ_ICMS"), 800, dinheiro,
                                          Qt::AlignHCenter),
                      ord::Coluna::numero(QStringLiteral("% IPI"), QStringLiteral("ALIQ_IPI"), 800, dinheiro,
                                          Qt::AlignHCenter)},
          // Read for the save only: the load writes the boxes itself.
          .campos = std::move(campos),
          // The item buttons and the list's double-click run this part's
          // handlers, which use the component's steps.
          .trava = ord::TravaLista::QuadroAberto,
          .focaPrimeiroCampo = false,
          // The clearing sets every box as typing would, the held keys first
          // (LIMPA_TEXT_NOTA_FISCAL_SAIDA_ITEM).
          .esvaziaCampos = false,
          .abreNoDuploClique = false,
          .tituloErro = kErroPonto,
      },
      *this,
      this);

  itensNaAba_ = new faturamento::ListaNaAba(this, ui.SSTab1, *itens_, [this] { CARREGA_LISTVIEW_ITENS_NOTA(); });
  connect(&quadro_, &QuadroNota::itensPedidos, itensNaAba_, &faturamento::ListaNaAba::pedir);

  connect(ui.LstV_NFItens, &QTreeView::doubleClicked, this, &QuadroItemNota::LstV_NFItens_DblClick);
  connect(ui.cmd_SalvarItem, &QToolButton::clicked, this, &QuadroItemNota::cmd_SalvarItem_Click);
  const std::pair<QToolButton*, void (QuadroItemNota::*)()> botoes[] = {
      {ui.cmd_AdicionarItens, &QuadroItemNota::cmd_AdicionarItens_Click},
      {ui.cmd_FecharAdicionarItem, &QuadroItemNota::cmd_FecharAdicionarItem_Click},
      {ui.cmd_excluir_item, &QuadroItemNota::cmd_excluir_item_Click},
      {ui.cmd_add_Itens_Pedido, &QuadroItemNota::cmd_add_Itens_Pedido_Click},
      {ui.cmd_add_todos_itens, &QuadroItemNota::cmd_add_todos_itens_Click},
      {ui.cmd_fechar_pesq_ped_venda, &QuadroItemNota::cmd_fechar_pesq_ped_venda_Click},
  };
  for (const auto& [botao, fn] : botoes) connect(botao, &QToolButton::clicked, this, fn);
}

void QuadroItemNota::aoLimpar() {
  const AvisosAdiados adiados;
  LIMPA_TEXT_NOTA_FISCAL_SAIDA_ITEM();
  LIMPA_TEXT_NOTA_FISCAL_SAIDA_ITEM_DI();
  // Cleared with the declaration, so that a new item never carries the
  // previous item's addition into its own row.
  LIMPA_TEXT_NOTA_FISCAL_SAIDA_ITEM_DI_ADICAO();
}

// The boxes read into the typed rows through their bindings (the component
// needs no column values of its own: the module writes the rows).
std::optional<GravacaoItemNota> QuadroItemNota::ler() {
  std::optional<NI::Item> item = lerItemDoQuadro(itens_->paiDoQuadro());
  if (!item) return std::nullopt;
  std::optional<NI::Declaracao> di = vinculoDi_->ler(*itens_, {});
  std::optional<NI::Adicao> adicao = vinculoAdicao_->ler(*itens_, {});
  if (!di || !adicao) {
    mostrarCaixaRecusada();
    return std::nullopt;
  }
  return GravacaoItemNota{std::move(*item), std::move(*di), std::move(*adicao)};
}

std::optional<NI::Item> QuadroItemNota::lerItemDoQuadro(qint64 nota) {
  std::optional<NI::Item> i = vinculo_->ler(*itens_, faturamento::itemDasChaves(quadro_.entrada().ids(), nota));
  if (!i) {
    mostrarCaixaRecusada();
    return std::nullopt;
  }
  // Worked out by the screen from four of the boxes (0 when any of them is
  // empty or unreadable): no box of its own to bind.
  i->VALOR_TRIB = faturamento::VALOR_TRIB_NA_ORDEM(textosDoItem());
  return i;
}

// The module writes the row, its declaration and addition, the order
// line, the stock and the invoice's totals (the invoice locked first: items
// saved at two workstations are totalled one after the other).
qint64 QuadroItemNota::gravar(ord::Banco& b, GravacaoItemNota& g, qint64 id, const ord::Carimbo& carimbo) {
  g.item.idItemNota = id;
  return NI::GRAVAR_ITEM(b, g.item, &g.di, &g.adicao, carimbo);
}

// ---------------------------------------------------------------- the boxes

template <class R>
ord::VinculoLinha<R> QuadroItemNota::vincular(const ord::ColunasLinha<R>& colunas,
                                              const std::vector<NI::Campo<R>>& campos,
                                              const std::vector<NI::Coluna>& mapa) const {
  using Vinculo = ord::VinculoLinha<R>;
  std::vector<typename Vinculo::Ligacao> ligacoes;
  ligacoes.reserve(mapa.size());
  for (const NI::Coluna& regra : mapa) {
    // A held key is no box's text: the base row the read starts from carries it.
    if (regra.fonte == ord::Fonte::Id) continue;
    const auto campo = std::find_if(campos.begin(), campos.end(),
                                    [&](const NI::Campo<R>& c) { return c.coluna == regra.coluna; });
    if (campo == campos.end()) qFatal("QuadroItemNota: %s sem campo na linha", qPrintable(regra.caixa));
    const typename Vinculo::Caixa caixa = [this, &regra](const QString& coluna) { return caixaLigada(regra, coluna); };
    std::visit([&](auto membro) { ligacoes.emplace_back(membro, caixa); }, campo->membro);
  }
  return Vinculo(colunas, ligacoes);
}

// The box by its map's rule, with the frame's own refusal, naming the box by
// its label: the same for a text that is no number and for a number its
// column's declaration does not take.
C::Campo QuadroItemNota::caixaLigada(const NI::Coluna& regra, const QString& coluna) const {
  QWidget* w = caixa(regra.caixa);
  if (!w || coluna != regra.coluna) qFatal("QuadroItemNota: caixa %s fora do quadro", qPrintable(regra.caixa));
  C::Campo c = C::campo(
      w, regra, {QStringLiteral("Valor inválido no campo %1. Verifique.").arg(rotulo(regra.caixa)), kErro});
  c.recusaPropria = true;
  // A check box in the grey state counts as not ticked.
  const auto* marca = qobject_cast<const QCheckBox*>(w);
  c.gravar = [r = static_cast<const ord::RegraColuna&>(regra), marca](const QString& t) -> std::optional<QVariant> {
    const QString texto = !marca ? t : marca->checkState() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0");
    const ord::Escrita e = ord::escritaDaCaixa(r, texto);
    if (e.invalida()) return std::nullopt;
    return e.valor;
  };
  return c;
}

std::vector<QWidget*> QuadroItemNota::caixasDoMapa(const std::vector<NI::Coluna>& mapa) const {
  std::vector<QWidget*> caixas;
  caixas.reserve(mapa.size());
  for (const NI::Coluna& c : mapa) caixas.push_back(c.fonte == ord::Fonte::Id ? nullptr : caixa(c.caixa));
  return caixas;
}

faturamento::TextosNaOrdem QuadroItemNota::textosNaOrdem(const std::vector<QWidget*>& caixas) {
  faturamento::TextosNaOrdem t;
  t.reserve(caixas.size());
  for (QWidget* w : caixas) {
    // A check box in the grey state counts as not ticked.
    if (const auto* k = qobject_cast<const QCheckBox*>(w)) {
      t.push_back(k->checkState() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0"));
    } else {
      t.push_back(w ? C::textoDe(w) : QString());
    }
  }
  return t;
}

void QuadroItemNota::definirCaixa(QWidget* w, const QString& texto) {
  if (!w) return;
  if (texto.isEmpty()) C::esvaziar(w);
  else C::definirTexto(w, texto);
}

void QuadroItemNota::definirSemSinais(const QString& nome, const QString& texto) {
  if (QWidget* w = caixa(nome)) faturamento::definir(w, texto);
}

void QuadroItemNota::pintar(const QString& nome, const QColor& cor) {
  if (QWidget* w = caixa(nome)) faturamento::pintar(w, cor);
}

QString QuadroItemNota::rotulo(const QString& nome) const {
  const QWidget* r = caixas_.value(nome).rotulo;
  QString t;
  if (const auto* l = qobject_cast<const QLabel*>(r)) t = l->text();
  else if (const auto* b = qobject_cast<const QAbstractButton*>(r)) t = b->text();
  t = t.trimmed();
  return t.isEmpty() ? nome : t;
}

void QuadroItemNota::mostrarCaixaRecusada() {
  // The read told the refusal and stopped at the first box that refused.
  QWidget* w = nullptr;
  for (const C::Campo& c : itens_->descricao().campos) {
    if (!c.gravar(C::textoDe(c.controle))) {
      w = c.controle;
      break;
    }
  }
  if (!w) return;
  // The tab that holds the box comes to the front.
  for (QWidget* p = w->parentWidget(); p && p != ui.frame_AdicionarItens; p = p->parentWidget()) {
    if (auto* abas = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr)) {
      const int i = abas->indexOf(p);
      if (i >= 0) abas->setCurrentIndex(i);
    }
  }
  w->setFocus(Qt::OtherFocusReason);
}

void QuadroItemNota::CARREGA_LISTVIEW_ITENS_NOTA() {
  itensNaAba_->lida();
  itens_->definirPai(quadro_.documento());
}

// ---------------------------------------------------------------- clearing

void QuadroItemNota::LIMPA_TEXT_NOTA_FISCAL_SAIDA_ITEM() {
  const AvisosAdiados adiados;
  // The keys first: the change handlers the emptied boxes run then find no
  // order, product or CFOP held. The regime stays.
  quadro_.entrada().limparIds();
  ui.lbl_ID_Item->setText(QStringLiteral("/ ID Item: "));

  const QString zero = QStringLiteral("0,00");
  const QString vazio;
  const auto definir = [this](std::initializer_list<QWidget*> caixas, const QString& texto) {
    for (QWidget* w : caixas) definirCaixa(w, texto);
  };
  definir({ui.cbo_Vendedor_Comissao, ui.txt_comissao_item, ui.cbo_Pedido, ui.cbo_Item_pedido, ui.cbo_Produtos,
           ui.txt_PedidoCliente, ui.txt_ItemPedidoCliente, ui.cbo_NCM, ui.cbo_CFOP_Item, ui.cbo_Unidade_item,
           ui.txt_Qtde, ui.txt_ValorUnitario, ui.txt_ValorTotal, ui.cbo_DepositoEstoque, ui.txt_IPI, ui.txt_ICMS,
           ui.txt_ValICMSItem, ui.txt_ICMSSubs, ui.txt_CalcICMSSubstitItem, ui.txt_ValICMSSubstitItem},
          vazio);
  definir({ui.txt_PercentReducao}, zero);
  definir({ui.txt_BaseCalcICMSItem, ui.txt_PISItem, ui.txt_COFINSItem}, vazio);
  definir({ui.txt_ValorDesconto_Item, ui.txt_OutrosItem}, zero);
  definir({ui.cbo_OrigemMP, ui.cbo_CST_ICMS, ui.cbo_CST_IPI, ui.cbo_CST_PIS, ui.cbo_CST_COFINS}, vazio);
  ui.chk_NFe_Destinada_Industrializacao->setCheckState(Qt::Unchecked);
  // A box emptied above and again below is one the quantity's recalculation
  // (its change handler) writes meanwhile.
  definir({ui.cbo_Produtos_Codigo, ui.txt_Qtde, ui.txt_ValorUnitario}, vazio);
  definir({ui.txt_ValorFreteItem, ui.txt_ValorSeguroItem, ui.txt_OutrosItem}, zero);
  definir({ui.txt_ValorTotal}, vazio);
  ui.chk_compoe_total_NFe->setCheckState(Qt::Checked);
  ui.chk_I05d_Escala_Relevante->setCheckState(Qt::Unchecked);
  definir({ui.txt_I05e_CNPJ_Escala_Relevante, ui.txt_I05f_Cod_Benef_UF, ui.txt_I80_Rastreabilidade_Produto_0,
           ui.txt_I80_Rastreabilidade_Produto_1, ui.txt_I80_Rastreabilidade_Produto_2,
           ui.txt_I80_Rastreabilidade_Produto_3, ui.txt_I80_Rastreabilidade_Produto_4},
          vazio);
  // A regime without a row shows none.
  definirCaixa(ui.cbo_CRT,
               ord::lidoOuVazio([&] { return MDL_LOAD::RETORNA_CRT(quadro_.entrada().escolhas().crt.id()); }, kErro));
  definir({ui.cbo_mod_BC_ICMS}, QStringLiteral("3 - Valor Operacional"));
  definir({ui.txt_BaseCalcICMSItem,       ui.txt_vl_ICMS_op,
           ui.txt_aliq_dif_icms_op,       ui.txt_vl_icms_dif,
           ui.txt_ValICMSItem,            ui.txt_N23a_vBC_FCP_ST,
           ui.txt_N23b_Aliq_FCP_ST,       ui.txt_N23d_VL_FCP_ST,
           ui.txt_N26a_pST,               ui.txt_N27a_VL_BC_FCP_ST_Ret,
           ui.txt_N27b_Aliq_FCP_ST_Ret,   ui.txt_N27d_VL_FCP_ST_Ret,
           ui.cbo_mod_BC_ICMS_ST,         ui.cbo_CEST,
           ui.txt_aliquota_MVA_ST,        ui.txt_aliquota_Red_ST,
           ui.txt_CalcICMSSubstitItem,    ui.txt_ValICMSSubstitItem,
           ui.cbo_UF_ST,                  ui.txt_aliq_BC_OP,
           ui.txt_vl_BC_ST_Ret,           ui.txt_vl_ST_Retido,
           ui.txt_vl_icms_deson_item,     ui.txt_Aliq_Deson_ICMS,
           ui.cbo_motivo_deson,           ui.txt_aliq_icms_SN,
           ui.txt_vl_cred_icms_SN,        ui.txt_vl_BC_ST_UF_Dest,
           ui.txt_vl_icms_ST_UF,          ui.txt_Valor_BC_ICMS_UF_Dest,
           ui.txt_aliq_fcp,               ui.txt_Aliq_Inter_ICMS_UF_Dest,
           ui.txt_Aliq_ICMS_InterEstadual, ui.txt_Aliq_Provisorio_Part_ICMS,
           ui.txt_Valor_ICMS_FCP_UF_Dest, ui.txt_Valor_ICMS_InterUF_Dest,
           ui.txt_Valor_ICMS_InterUF_Remet, ui.txt_N17b_Aliq_ICMS_FCP,
           ui.txt_N17c_Val_ICMS_FCP,      ui.txt_N26b_Valor_ICMS_Subst,
           ui.txt_N34_Aliq_Red_BC_Efet,   ui.txt_N35_VL_BC_Efet,
           ui.txt_N36_Aliq_ICMS_Efet,     ui.txt_N37_VL_ICMS_Efet,
           ui.txt_BaseCalcICMSItem_AntesRed, ui.cbo_CELI,
           ui.txt_BC_IPI_Item,            ui.txt_vl_IPI_Item,
           ui.txt_BC_II_Item,             ui.txt_aliq_II_item,
           ui.txt_vl_desp_adu,            ui.txt_vl_II_Item,
           ui.txt_vl_IOF_Item},
          vazio);
  definir({ui.cbo_modalidade_pis}, QStringLiteral("Percentual"));
  definir({ui.txt_BC_PIS_Item, ui.txt_vl_PIS_Item, ui.txt_quant_vend_PIS, ui.txt_aliq_valor_pis}, vazio);
  definir({ui.cbo_modalidade_cofins}, QStringLiteral("Percentual"));
  definir({ui.txt_vl_BC_COFINS_Item, ui.txt_quant_vend_COFINS, ui.txt_aliq_valor_cofins, ui.txt_vl_COFINS_Item,
           ui.txt_InfAdProd},
          vazio);
  LIMPAR_COR_ALIQUOTAS_ICMS_SITUACOES();
  item_.fiscal.PedCli_Inserido = false;
  item_.fiscal.Item_PedCli_Inserido = false;
}

void QuadroItemNota::LIMPAR_COR_ALIQUOTAS_ICMS_SITUACOES() {
  for (const QString& nome : MDL_IMPOSTOS_ITEM::CAIXAS_COR_ORDINARIA()) {
    pintar(nome, MDL_IMPOSTOS_ITEM::COR_ORDINARIA);
  }
}

void QuadroItemNota::LIMPA_TEXT_NOTA_FISCAL_SAIDA_ITEM_DI() {
  for (const C::Campo& c : vinculoDi_->campos()) definirCaixa(c.controle, QString());
}

void QuadroItemNota::LIMPA_TEXT_NOTA_FISCAL_SAIDA_ITEM_DI_ADICAO() {
  for (const C::Campo& c : vinculoAdicao_->campos()) definirCaixa(c.controle, QString());
}

// ---------------------------------------------------------------- load of a saved item

bool QuadroItemNota::CARREGA_NF_SAIDA_ITENS_EDITANDO() {
  try {
    const std::optional<ord::Linha> l = NI::LINHA_ITEM(ord::CONEXAO_BANCO(), item_.ID_NF_Saida_Item);
    if (!l) {
      ord::erro(QStringLiteral("O item não existe mais: foi excluído em outra estação."), kErroPonto);
      return false;
    }
    carregarQuadro(*l);
  } catch (const ord::ErroBanco& falha) {
    ord::erro(falha.texto(), kErroPonto);
    return false;
  }
  return true;
}

// A load that fails throws ErroBanco: the component shows why and opens nothing.
void QuadroItemNota::carregarQuadro(const ord::Linha& l) {
  const AvisosAdiados adiados;
  EstadoItem& e = item_;
  quadro_.entrada().carregarIds(l);
  ui.lbl_ID_Item->setText(ui.lbl_ID_Item->text() + QString::number(e.ID_ITEM));
  for (const NI::Coluna& c : NI::CAIXAS_ITEM()) {
    QWidget* w = caixa(c.caixa);
    if (!w) continue;
    // The CELI box and its description only for an item that has one.
    if (w == ui.cbo_CELI && e.ID_CELI <= 0) continue;
    if (const std::optional<QString> t = NI::textoCarga(c, l, e)) definirCaixa(w, *t);
  }
  quadro_.entrada().produtoCarregado();
  // The key its box kept once loaded (an emptied box lets it go).
  if (const qint64 celi = quadro_.entrada().escolhas().celi.id(); celi > 0) {
    ui.cbo_CELI->setToolTip(QStringLiteral("CELI : ") + MDL_LOAD::RETORNA_CELI(celi, QStringLiteral("1")));
  }
  // The item's base as loaded, before any reduction: what the tax routines
  // start from until the next recalculation.
  if (const std::optional<double> base = faturamento::BASE_ITEM(textosDoItem())) {
    e.fiscal.BC_Item_Sem_Reducao = ord::formatarMoeda(*base);
    e.fiscal.BC_ICMS_Item = *base;
  }
}

void QuadroItemNota::carregarDeclaracao(const ord::Tabela& t, const std::vector<NI::Coluna>& mapa) {
  ord::semFalha([&] {
    const std::optional<ord::Linha> l = NI::LINHA_DECLARACAO(ord::CONEXAO_BANCO(), t, item_.ID_NF_Saida_Item);
    if (!l) return;
    for (const NI::Coluna& c : mapa) {
      if (const std::optional<QString> texto = NI::textoCarga(c, *l, item_)) definirCaixa(caixa(c.caixa), *texto);
    }
  });
}

void QuadroItemNota::CARREGA_NF_SAIDA_ITENS_DI_EDITANDO() { carregarDeclaracao(NI::TABELA_DI(), NI::CAIXAS_DI()); }

void QuadroItemNota::CARREGA_NF_SAIDA_ITENS_DI_ADICAO_EDITANDO() {
  carregarDeclaracao(NI::TABELA_DI_ADICAO(), NI::CAIXAS_DI_ADICAO());
}

// ---------------------------------------------------------------- the frame

void QuadroItemNota::BLOQUEANDO_COMBO_DEPOSITOS() { ui.cbo_DepositoEstoque->setEnabled(!quadro_.alterandoLinha()); }

void QuadroItemNota::abrirQuadroItem() {
  quadro_.cabecalho().DESABILITA_BOTOES_PRINCIPAL();
  BLOQUEANDO_COMBO_DEPOSITOS();
  // Only the items tab while an item is in the frame.
  ui.SSTab1->setTabEnabled(0, false);
  ui.SSTab1->setTabEnabled(2, false);
  ui.SSTab2->setCurrentIndex(0);
  ui.SSTab_Impostos->setCurrentIndex(0);
}

void QuadroItemNota::fecharQuadroItem() {
  ui.SSTab1->setTabEnabled(0, true);
  ui.SSTab1->setTabEnabled(2, true);
  quadro_.definirAlterandoLinha(false);
  item_.Alterando_Item_DI = item_.Alterando_Item_DI_Adicao = false;
}

void QuadroItemNota::liberarBotoesAposItem() {
  quadro_.cabecalho().HABILITA_BOTOES_PRICIPAL();
  // An invoice the query opened alone has no neighbours to move to.
  if (quadro_.cabecalho().notaUnica() > 0) {
    ui.cmd_nf_anterior->setEnabled(false);
    ui.cmd_nf_proxima->setEnabled(false);
  }
}

void QuadroItemNota::cmd_AdicionarItens_Click() {
  if (quadro_.documento() < 1) {
    ord::erro(faturamento::kSalveCabecalho, kErro);
    return;
  }
  if (itens_->quadroAberto()) return;
  quadro_.definirAlterandoLinha(false);
  item_.Alterando_Item_DI = item_.Alterando_Item_DI_Adicao = false;
  // The list's parent is the invoice shown (the component adds nothing without one).
  if (itens_->pai() != quadro_.documento()) CARREGA_LISTVIEW_ITENS_NOTA();
  itens_->adicionarClick();
  if (!itens_->quadroAberto()) return;
  abrirQuadroItem();
  ord::semFalha([&] {
    MDL_LOAD::LOAD_COMBO_PEDIDOS_VENDA_SALDO(*ui.cbo_Pedido, nota_.ID_CLIENTE);
    definirCaixa(ui.txt_PISItem, ord::textoSimples(MDL_LOAD::RETORNA_ALIQ_PIS_EMPRESA()));
    definirCaixa(ui.txt_COFINSItem, ord::textoSimples(MDL_LOAD::RETORNA_ALIQ_COFINS_EMPRESA()));
  }, kErroPonto);
  quadro_.entrada().ADICIONANDO_CFOP_PADRAO_PELO_MODELO(quadro_.documento());
  ui.cbo_Pedido->setFocus(Qt::OtherFocusReason);
}

void QuadroItemNota::LstV_NFItens_DblClick() {
  if (itens_->quadroAberto() || !ui.LstV_NFItens->isEnabled()) return;
  const qint64 id = itens_->idSelecionado();
  if (id == 0) return;
  item_.ID_NF_Saida_Item = id;
  quadro_.definirAlterandoLinha(true);
  item_.Alterando_Item_DI = item_.Alterando_Item_DI_Adicao = true;
  // A load that fails opens nothing and leaves the screen as it was.
  if (!itens_->editar(id)) {
    quadro_.definirAlterandoLinha(false);
    item_.Alterando_Item_DI = item_.Alterando_Item_DI_Adicao = false;
    return;
  }
  CARREGA_NF_SAIDA_ITENS_DI_EDITANDO();
  CARREGA_NF_SAIDA_ITENS_DI_ADICAO_EDITANDO();
  abrirQuadroItem();
}

void QuadroItemNota::cmd_FecharAdicionarItem_Click() {
  quadro_.definirAlterandoLinha(false);
  item_.Alterando_Item_DI = item_.Alterando_Item_DI_Adicao = false;
  itens_->fecharQuadroClick();
  CARREGA_LISTVIEW_ITENS_NOTA();
  fecharQuadroItem();
  liberarBotoesAposItem();
}

bool QuadroItemNota::cmd_SalvarItem_Click() {
  if (!itens_->quadroAberto()) return false;
  const auto falta = [](QWidget* foco, const QString& texto) {
    ord::erro(texto, kErro);
    foco->setFocus(Qt::OtherFocusReason);
    return false;
  };
  if (quadro_.entrada().ids().ID_ITEM == 0) {
    return falta(ui.cbo_Produtos, QStringLiteral("Produto Não Encontrado. Selecione um Item previamente Cadastrado."));
  }
  if (quadro_.entrada().escolhas().deposito.id() == 0 &&
      !ord::pergunta(kDepositoPergunta, QStringLiteral("DEPÓSITO"), ord::Resposta::Sim)) {
    if (ui.cbo_DepositoEstoque->isEnabled()) ui.cbo_DepositoEstoque->setFocus(Qt::OtherFocusReason);
    return false;
  }
  const std::pair<QComboBox*, const char*> obrigatorios[] = {
      {ui.cbo_CFOP_Item, "CFOP Não Encontrado. Selecione um CFOP previamente Cadastrado."},
      {ui.cbo_NCM, "NCM Não Encontrado. Selecione um NCM previamente Cadastrado."},
      {ui.cbo_CRT, "Regime (CRT) Não Encontrado. Selecione um Regime previamente Cadastrado."},
      {ui.cbo_OrigemMP, "Origem Não Encontrado. Selecione uma Origem previamente Cadastrado."},
      {ui.cbo_CST_ICMS, "CST ICMS Não Encontrado. Selecione um CST previamente Cadastrado."},
      {ui.cbo_mod_BC_ICMS,
       "Modalidade da BC ICMS Não Encontrado. Selecione uma Modalidade previamente Cadastrado."},
      {ui.cbo_CST_IPI, "CST IPI Não Encontrado. Selecione um CST previamente Cadastrado."},
      {ui.cbo_CELI, "CELI Não Encontrado. Selecione uma CELI previamente Cadastrado."},
      {ui.cbo_CST_PIS, "CST PIS Não Encontrado. Selecione um CST previamente Cadastrado."},
      {ui.cbo_CST_COFINS, "CST COFINS Não Encontrado. Selecione um CST previamente Cadastrado."},
  };
  for (const auto& [cbo, texto] : obrigatorios) {
    if (cbo->currentText().isEmpty()) return falta(cbo, QString::fromUtf8(texto));
  }
  return SALVAR_NF_ITENS();
}

void QuadroItemNota::depoisDeSalvar(qint64 id) {
  // The invoice with its new totals and its list, then the item as stored,
  // into the frame that is now hidden.
  quadro_.definirAlterandoLinha(true);
  item_.Alterando_Item_DI = item_.Alterando_Item_DI_Adicao = true;
  quadro_.cabecalho().REPOSICIONA_NOTA(quadro_.documento());
  // Held again after the refill cleared it, for the load; the list has no
  // selection, so EXCLUIR does not act on it.
  item_.ID_NF_Saida_Item = id;
  // A lookup of the reload that fails is told by the load; the item is saved.
  if (CARREGA_NF_SAIDA_ITENS_EDITANDO()) {
    CARREGA_NF_SAIDA_ITENS_DI_EDITANDO();
    CARREGA_NF_SAIDA_ITENS_DI_ADICAO_EDITANDO();
  }
  fecharQuadroItem();
  liberarBotoesAposItem();
}

// ---------------------------------------------------------------- delete

bool QuadroItemNota::EXCLUIR_NF_SAIDA_ITEM() {
  const qint64 id = item_.ID_NF_Saida_Item;
  if (id == 0 || quadro_.documento() < 1) return false;
  qint64 nota = 0;
  const bool excluido = quadro_.gravar(kErroPonto, [&](ord::Banco& b) {
    // The module refuses an item of another invoice or of a cancelled one.
    nota = NI::EXCLUIR_NF_SAIDA_ITEM(b, quadro_.documento(), id, G::CARIMBO());
    if (nota > 0) MDL_NF_EFEITOS::CALCULA_VALOR_TOTAL_NOTA_FISCAL(b, nota);
  });
  if (!excluido) return false;
  // The deleted item is no longer the current one: a second delete finds none.
  item_.ID_NF_Saida_Item = 0;
  return nota > 0;
}

void QuadroItemNota::cmd_excluir_item_Click() {
  // Only the row selected in the list of the invoice shown: a key held from
  // a click before a move or a refill, or from the item just saved, is none.
  if (itens_->quadroAberto() || itens_->pai() != quadro_.documento()) return;
  const qint64 id = itens_->idSelecionado();
  if (id == 0) return;
  item_.ID_NF_Saida_Item = id;
  if (!ord::pergunta(QStringLiteral("Deseja realmente Excluir esse Item da NFe?"), QStringLiteral("EXCLUINDO"))) return;
  if (!EXCLUIR_NF_SAIDA_ITEM()) return;
  quadro_.cabecalho().REPOSICIONA_NOTA(quadro_.documento());
}

// ---------------------------------------------------------------- a whole sales order

void QuadroItemNota::cmd_add_Itens_Pedido_Click() {
  if (nota_.ID_Modelo_NFe <= 0 || quadro_.documento() < 1) return;
  ui.frm_busca_pedido_Venda->show();
  ui.frm_busca_pedido_Venda->raise();
  ord::semFalha([&] { MDL_LOAD::LOAD_COMBO_PEDIDOS_VENDA_SALDO(*ui.cbo_busca_ped_venda, nota_.ID_CLIENTE); },
                kErroPonto);
}

void QuadroItemNota::cmd_add_todos_itens_Click() {
  bool ok = false;
  const qint64 pedido = ui.cbo_busca_ped_venda->currentText().trimmed().toLongLong(&ok);
  // An empty or unreadable order adds nothing.
  if (!ok || pedido <= 0) return;
  ADD_TODOS_ITENS_DO_PED_VENDA(pedido);
}

bool QuadroItemNota::ADD_TODOS_ITENS_DO_PED_VENDA(qint64 idPedidoVenda) {
  // A line must never overwrite an item open in the frame.
  if (itens_->quadroAberto() || quadro_.alterandoLinha()) {
    ord::erro(QStringLiteral("Feche o item em edição antes de adicionar os itens do pedido."), kErro);
    return false;
  }
  // The invoice is taken once: nothing of the loop can send a line elsewhere.
  const qint64 nota = quadro_.documento();
  if (nota < 1) return false;
  std::vector<ord::Linha> linhas;
  const auto lerLinhas = [&] {
    linhas = ord::CONEXAO_BANCO().consultar(
        QStringLiteral("SELECT ID_PEDIDO_VENDA_ITEM, NUM_ITEM FROM PEDIDO_VENDA_ITENS "
                       "WHERE ID_PEDIDO_VENDA = ? AND EXCLUIDO = 0 ORDER BY ID_PEDIDO_VENDA_ITEM"),
        {idPedidoVenda});
  };
  if (!ord::semFalha(lerLinhas, kErroPonto)) return false;
  // Each line through the frame as the user would enter it, then every item
  // written by the item save in one transaction, the invoice totalled once
  // after the last: all or none.
  std::vector<NI::Item> itens;
  for (const ord::Linha& linha : linhas) {
    LIMPA_TEXT_NOTA_FISCAL_SAIDA_ITEM();
    EscolhasItem& escolhas = quadro_.entrada().escolhas();
    escolhas.pedido.definir(idPedidoVenda, ui.cbo_Pedido->currentText());
    const qint64 idLinha = linha.inteiro(QStringLiteral("ID_PEDIDO_VENDA_ITEM"));
    {
      const QSignalBlocker bloqueio(ui.cbo_Item_pedido);
      C::definirTexto(ui.cbo_Item_pedido, linha.texto(QStringLiteral("NUM_ITEM")));
    }
    escolhas.itemPedido.definir(idLinha, ui.cbo_Item_pedido->currentText());
    qint64 produto = 0;
    if (!ord::semFalha([&] { produto = MDL_LOAD::RETORNA_ID_ITEM_PEDIDO_VENDA(idLinha); }, kErroPonto)) {
      LIMPA_TEXT_NOTA_FISCAL_SAIDA_ITEM();
      return false;
    }
    quadro_.entrada().produto().definirProduto(produto);
    quadro_.entrada().CARREGA_DADOS_PEDIDO_VENDA();
    quadro_.entrada().ADICIONANDO_CFOP_PADRAO_PELO_MODELO(nota);
    std::optional<NI::Item> item = lerItemDoQuadro(nota);
    if (!item) return false;
    itens.push_back(std::move(*item));
  }
  qint64 ultimo = 0;
  const bool gravados = quadro_.gravar(kErroPonto, [&](ord::Banco& b) {
    NI::TRAVA_NOTA(b, nota);
    const ord::Carimbo carimbo = G::CARIMBO();
    for (NI::Item& i : itens) {
      // The lines carry no warehouse: no order line and no stock move, and
      // no declaration or addition is written (the item's next save adds them).
      i.ID_ESTOQUE_DEPOSITO = 0;
      ultimo = NI::GRAVAR_ITEM(b, i, nullptr, nullptr, carimbo, NI::Totais::DoChamador);
    }
    MDL_NF_EFEITOS::CALCULA_VALOR_TOTAL_NOTA_FISCAL(b, nota);
  });
  if (!gravados) return false;
  quadro_.cabecalho().REPOSICIONA_NOTA(nota);
  // The last item written is the current one, as after an item save (the refill cleared the key).
  if (ultimo > 0) item_.ID_NF_Saida_Item = ultimo;
  return true;
}