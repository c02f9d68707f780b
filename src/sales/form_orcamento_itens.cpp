#include <QApplication>
#include <QSignalBlocker>
#include <QTimer>

#include "entities/mdl_funcoes_entidade.h"
#include "foundation/mdl_globais.h"
#include "items/mdl_funcoes_item.h"
#include "lookups/mdl_load.h"
#include "platform/formato.h"
#include "sales/campos_vendas.h"
#include "sales/form_orcamento_itens.h"

namespace O = MDL_ORCAMENTO;
using C = ord::ControleCadastro;
using vendas::carregarOuAvisar;
using vendas::escolherTexto;

namespace {

using ord::kErro;
const QString kUnitario = QStringLiteral("###,##0.00########");
const QString kValor = QStringLiteral("###,##0.00");

using ord::campoNumeroBr;

// A number loaded only when above 0 (a term or commission of 0 leaves the box empty).
C::Campo positivo(C::Campo c, const QString& formato) {
  const QString coluna = c.coluna();
  c.carregar = [coluna, formato](const ord::Linha& l) {
    const double v = l.numero(coluna);
    return v > 0 ? (formato.isEmpty() ? ord::textoSimples(v) : ord::formatarNumero(v, formato)) : QString();
  };
  return c;
}

// The product boxes emptied without firing their handlers.
void esvaziarSemAviso(QComboBox* descricao, QComboBox* codigo) {
  const QSignalBlocker b1(descricao);
  const QSignalBlocker b2(codigo);
  C::esvaziar(descricao);
  C::esvaziar(codigo);
}

}  // namespace

ItensOrcamento::ItensOrcamento(QuadroOrcamento& quadro, const ControlesItensOrcamento& controles)
    : ParteOrcamento(quadro), ui(controles) {
  quadro.responder(static_cast<ItemDoOrcamento&>(*this));
  connect(&quadro, &QuadroOrcamento::orcamentoDefinido, this, &ItensOrcamento::definirOrcamento);
  // A pick first empties the frame, the product boxes kept: connected before
  // the product part connects its own pick.
  connect(ui.cbo_Produtos, &QComboBox::activated, this, &ItensOrcamento::LIMPA_TEXT_ORACAMENTO_ITENS);
  connect(ui.cbo_Produtos_Codigo, &QComboBox::activated, this, &ItensOrcamento::LIMPA_TEXT_ORACAMENTO_ITENS);
  produto_ = new ord::EntradaProduto(
      {.descricao = ui.cbo_Produtos,
       .codigo = ui.cbo_Produtos_Codigo,
       .unidade = ui.cbo_UnMedida,
       .ncm = ui.cbo_NCM,
       .quadro = ui.Frame_ItemCotacao,
       .dependentes = {ui.txt_Quantidade, ui.txt_vl_Unitario_Original, ui.txt_vl_Unitario, ui.txt_vl_total,
                       ui.txt_RevisaoDesenho, ui.txt_ICMS, ui.txt_IPI, ui.txt_PesoAcabado, ui.txt_Altura,
                       ui.txt_Largura, ui.txt_Profundidade, ui.txt_DiametroInterno, ui.txt_DiametroExterno,
                       ui.txt_qt_embalagem, ui.txt_vida_util, ui.txt_ObsCotacaoItem},
       .tituloErro = kErro},
      this);
  connect(produto_, &ord::EntradaProduto::produtoLido, this, &ItensOrcamento::produtoLido);
  using It = O::Item;
  const auto numero = [](QLineEdit* caixa, const QString& rotulo, const QString& formato = {}, int casas = -1) {
    return [=](const QString& coluna) { return campoNumeroBr(caixa, coluna, rotulo, formato, casas); };
  };
  const auto texto = [](QWidget* caixa, int tamanho = 0) {
    return [=](const QString& coluna) { return C::campoTexto(caixa, coluna, tamanho); };
  };
  const auto marca = [](QCheckBox* caixa) {
    return [=](const QString& coluna) { return C::campoMarca(caixa, coluna); };
  };
  // The structure's value the structure saves write: shown, never read.
  C::Campo estrutura = ord::campoSoLimpa(ui.txt_subtotal_Estrutura);
  estrutura.carregar = [](const ord::Linha& l) {
    return l.nulo(QStringLiteral("VALOR_TT_ESTRUTURA"))
               ? QString()
               : ord::formatarMoeda(l.numero(QStringLiteral("VALOR_TT_ESTRUTURA")));
  };
  // The product (its key or typed texts), its unit and NCM are the product
  // entry's: it holds their keys and loads them (carregarQuadro), and the
  // frame only empties its unit and NCM boxes; ler() takes them from it.
  vinculo_.emplace(ord::VinculoLinha<It>(
      O::COLUNAS_ITEM(),
      {
          {&It::quantidade, numero(ui.txt_Quantidade, QStringLiteral("Quantidade"), QStringLiteral("###,##0.0000"), 4)},
          {&It::revisao, texto(ui.txt_RevisaoDesenho)},
          {&It::altura, numero(ui.txt_Altura, QStringLiteral("Alt.mm"))},
          {&It::largura, numero(ui.txt_Largura, QStringLiteral("Larg.mm"))},
          {&It::profundidade, numero(ui.txt_Profundidade, QStringLiteral("Prof.mm"))},
          {&It::diamInterno, numero(ui.txt_DiametroInterno, QStringLiteral("Ø Int."))},
          {&It::diamExterno, numero(ui.txt_DiametroExterno, QStringLiteral("Ø Ext."))},
          {&It::aliqIcms, numero(ui.txt_ICMS, QStringLiteral("% ICMS"))},
          {&It::aliqIpi, numero(ui.txt_IPI, QStringLiteral("% IPI"))},
          {&It::quantEmbalagens, numero(ui.txt_qt_embalagem, QStringLiteral("Qtde.Emb."))},
          {&It::vidaUtil, numero(ui.txt_vida_util, QStringLiteral("Vida Útil Meses"))},
          {&It::pesoAcabado, numero(ui.txt_PesoAcabado, QStringLiteral("Peso (KG)"))},
          {&It::obs, texto(ui.txt_ObsCotacaoItem)},
          {&It::status, texto(ui.cbo_Status_Item, 50)},
          // The price typed and the discount before the price computed from
          // them: a number one of them does not take is told naming its own box.
          {&It::aliqDesconto, numero(ui.txt_PercentualDesconto, QStringLiteral("% Desconto"))},
          {&It::valorUnitarioOriginal,
           numero(ui.txt_vl_Unitario_Original, QStringLiteral("Valor Unit.Orig."), kUnitario)},
          {&It::valorUnitario, numero(ui.txt_vl_Unitario, QStringLiteral("Valor Unitário"), kUnitario)},
          {&It::valorSubTotal, numero(ui.txt_vl_total, QStringLiteral("Valor Total do Item"), kValor, 2)},
          {&It::prazoEntrega,
           [&](const QString& coluna) {
             C::Campo prazo = vendas::campoDias(
                 ui.txt_prazo_entrega_item, coluna, QStringLiteral("Pzo.Entrega (dias)"),
                 {QStringLiteral("Digite apenas números no campo Prazo de Entrega (em dias)"), kErro});
             return positivo(prazo, QString());
           }},
          {&It::frete, numero(ui.txt_vl_Frete, QStringLiteral("Valor Frete"), kValor, 2)},
          {&It::seguro, numero(ui.txt_Vl_Seguro, QStringLiteral("Valor Seguro"), kValor, 2)},
          {&It::outras, numero(ui.txt_Vl_Outras, QStringLiteral("Despesas Div."), kValor, 2)},
          {&It::consumidorFinal, texto(ui.cbo_consumidor_final, 50)},
          {&It::destinadaProducao, marca(ui.chk_NFe_Destinada_Industrializacao)},
          {&It::percentualRep,
           [&](const QString& coluna) {
             return positivo(campoNumeroBr(ui.txt_comissao_item, coluna, QStringLiteral("% Comissão")), kValor);
           }},
          {&It::prazoDiasUteis, marca(ui.chk_DiasUteis)},
          {ord::campoSoLimpa(ui.cbo_NCM)},
          {ord::campoSoLimpa(ui.cbo_UnMedida)},
          {&It::idVendedor,
           [&](const QString& coluna) {
             return vendas::campoChaveDaCombo(ui.cbo_Representante, coluna, representante_,
                                              [](qint64 id) { return MDL_LOAD::RETORNA_NOME_ENTIDADE(id, 0); });
           }},
          {&It::idRastreio,
           [&](const QString& coluna) {
             return vendas::campoChaveDaCombo(ui.cbo_tracker_id, coluna, rastreio_,
                                              [](qint64 id) { return MDL_LOAD::RETORNA_RASTREIO(id); });
           }},
          {estrutura},
      }));
  itens_ = new C(
      {
          .tabela = O::TABELA_ORCAMENTO_ITENS(),
          .fonte = QStringLiteral("CON_ORCAMENTO_ITENS"),
          .ordem = QStringLiteral("ID_ORCAMENTO_ITEM"),
          .lista = ui.lstv_Orcamento_Itens,
          .quadro = ui.Frame_ItemCotacao,
          .adicionar = ui.cmd_AdicionarItem,
          .excluir = ui.cmd_excluir_item,
          .salvar = ui.cmd_SalvarItemCotacao,
          .fechar = ui.cmd_FecharItem,
          .colunas =
              {
                  ord::Coluna{.titulo = QStringLiteral("ID"), .oculta = true},
                  colunaDescricaoItem(6000),
                  ord::Coluna::numero(QStringLiteral("Qtde"), QStringLiteral("Quantidade"), 1400,
                                      QStringLiteral("###,##0.0000")),
                  ord::Coluna::numero(QStringLiteral("Vl.Unitário"), QStringLiteral("Valor_Unitario"), 1600,
                                      QStringLiteral("###,##0.0000")),
                  ord::Coluna{.titulo = QStringLiteral("Vl.Frete"), .oculta = true},
                  ord::Coluna{.titulo = QStringLiteral("Vl.Seguro"), .oculta = true},
                  ord::Coluna::numero(QStringLiteral("Vl.Total"), QStringLiteral("Valor_SubTotal"), 1600, kValor),
                  ord::Coluna::texto(QStringLiteral("Característica do item"), QStringLiteral("OBS"), 4500),
                  ord::Coluna::texto(QStringLiteral("Status"), QStringLiteral("Status"), 1500),
                  ord::Coluna::oculto(QStringLiteral("ID_ITEM"), ord::TipoColuna::Numero),
                  ord::Coluna::oculto(QStringLiteral("DESCRI_EXT_ITEM")),
                  ord::Coluna::oculto(QStringLiteral("DESCRI_INT_ITEM")),
              },
          .campos = vinculo_->campos(),
          .trava = ord::TravaLista::QuadroAberto,
          .travadosNoQuadro = {ui.cmd_fechar_registro, ui.cmd_SalvarOrcamento},
          .focaPrimeiroCampo = false,
          .botoesDaTela = ord::BotaoDaTela::Adicionar | ord::BotaoDaTela::Excluir | ord::BotaoDaTela::Salvar |
                          ord::BotaoDaTela::Fechar | ord::BotaoDaTela::DuploClique,
          .tituloErro = kErro,
      },
      *this,
      this);
  quadro_.registrarLinha(*itens_, ord::QuadroDocumento::Aberto::qualquer);
  connect(ui.cmd_AdicionarItem, &QToolButton::clicked, this, &ItensOrcamento::cmd_AdicionarItem_Click);
  connect(ui.cmd_SalvarItemCotacao, &QToolButton::clicked, this, &ItensOrcamento::cmd_SalvarItemCotacao_Click);
  connect(ui.cmd_FecharItem, &QToolButton::clicked, this, &ItensOrcamento::cmd_fecharItem_Click);
  connect(ui.cmd_excluir_item, &QToolButton::clicked, this, &ItensOrcamento::cmd_excluir_item_Click);
  connect(ui.lstv_Orcamento_Itens, &QTreeView::doubleClicked, this, &ItensOrcamento::lstv_Orcamento_Itens_DblClick);
  ord::ligarCombo(ui.cbo_Representante, this, &ItensOrcamento::cbo_Representante_Click,
                  &ItensOrcamento::cbo_Representante_Change);
  ord::ligarCombo(ui.cbo_tracker_id, this, &ItensOrcamento::cbo_tracker_id_Click,
                  &ItensOrcamento::cbo_tracker_id_Change);
  // The values follow each value box as it is left.
  for (QLineEdit* e : {ui.txt_vl_Unitario_Original, ui.txt_PercentualDesconto, ui.txt_Quantidade,
                       ui.txt_vl_Unitario, ui.txt_vl_Frete, ui.txt_Vl_Seguro, ui.txt_Vl_Outras}) {
    e->installEventFilter(this);
  }
}

// The module writes the row and the quote's totals, the quote held first
// (the item saves of one quote total one after the other), from the
// values read above.
qint64 ItensOrcamento::gravar(ord::Banco& b, O::Item& item, qint64 id, const ord::Carimbo& carimbo) {
  item.idOrcamentoItem = id;
  return O::GRAVAR_ITEM(b, item, carimbo);
}

void ItensOrcamento::depoisDeSalvar(qint64 id) {
  if (!abrirItem(id)) return;
  ord::aviso(QStringLiteral("Salvo com Sucesso"), ord::Icone::Informacao, QStringLiteral("SALVANDO..."));
  ofertaEstrutura(id);
}

void ItensOrcamento::iniciar() {
  carregarOuAvisar([&] { MDL_LOAD::LOAD_COMBO_ENTIDADES(*ui.cbo_Representante, 0, 5); });
  carregarOuAvisar([&] { MDL_LOAD::LOAD_COMBO_UNIDADES(*ui.cbo_UnMedida); });
  carregarOuAvisar([&] { MDL_LOAD::COMPLETAR_COMBO_ITENS(*ui.cbo_Produtos, 3, 0); });
  carregarOuAvisar([&] { MDL_LOAD::COMPLETAR_COMBO_ITENS(*ui.cbo_Produtos_Codigo, 1, 0); });
  carregarOuAvisar([&] { MDL_LOAD::LOAD_COMBO_RASTREIOS(*ui.cbo_tracker_id); });
  itens_->iniciar();
}

void ItensOrcamento::definirOrcamento(qint64 id) {
  if (itens_->quadroAberto()) cmd_fecharItem_Click();
  itens_->definirPai(id);
}

void ItensOrcamento::aoLimpar() {
  produto_->unidade().limpar();
  produto_->definirNcm(0);
  representante_.limpar();
  rastreio_.limpar();
  C::definirTexto(ui.cbo_Status_Item, QStringLiteral("Em Aberto"));
  ui.txt_PercentualDesconto->setText(QStringLiteral("0"));
  ui.chk_DiasUteis->setChecked(true);
}

bool ItensOrcamento::eventFilter(QObject* alvo, QEvent* ev) {
  if (ev->type() == QEvent::FocusOut) {
    if (alvo == ui.txt_vl_Unitario_Original) txt_vl_Unitario_Original_LostFocus();
    else CALCULA_VALOR_SUBTOTAL_ITEM();
  } else if (ev->type() == QEvent::FocusIn) {
    // A value box is entered with its text selected, so that what is typed
    // replaces the "0,0000" a product without a price leaves there rather
    // than running on from it. Done after the event: a mouse click places
    // the cursor once the box has the focus.
    auto* caixa = static_cast<QLineEdit*>(alvo);
    QTimer::singleShot(0, caixa, [caixa] {
      if (caixa->hasFocus()) caixa->selectAll();
    });
  }
  return ParteOrcamento::eventFilter(alvo, ev);
}

void ItensOrcamento::produtoLido(const ord::Linha& item) {
  // What the product brings besides its texts, unit and NCM.
  const std::pair<QLineEdit*, const char*> simples[] = {
      {ui.txt_RevisaoDesenho, "Revisao"},     {ui.txt_Altura, "Altura"},
      {ui.txt_Largura, "Largura"},            {ui.txt_Profundidade, "Profundidade"},
      {ui.txt_DiametroInterno, "Diam_Interno"}, {ui.txt_DiametroExterno, "Diam_Externo"},
      {ui.txt_qt_embalagem, "Quant_em_Embalagem"}, {ui.txt_vida_util, "Vida_Util"},
      {ui.txt_PesoAcabado, "Peso_Acabado"},   {ui.txt_ICMS, "ALIQ_ICMS"},
      {ui.txt_IPI, "ALIQ_IPI"}};
  for (const auto& [caixa, coluna] : simples) {
    const QVariant v = item.valor(QString::fromLatin1(coluna));
    if (!v.isValid() || v.isNull() || v.toString().isEmpty()) continue;
    caixa->setText(v.typeId() == QMetaType::QString ? v.toString() : ord::textoSimples(v.toDouble()));
  }
  if (!item.nulo(QStringLiteral("VALOR_VENDA"))) {
    ui.txt_vl_Unitario_Original->setText(
        ord::formatarNumero(item.numero(QStringLiteral("VALOR_VENDA")), QStringLiteral("###,##0.0000")));
  }
  const QString obs = item.texto(QStringLiteral("OBS"));
  if (!obs.isEmpty()) ui.txt_ObsCotacaoItem->setPlainText(obs);
  if (orcamentoGuardado_ != 0 && orcamentoGuardado_ == quadro_.documento()) {
    CARREGA_DADOS_SALVOS_ITEM_ORCAMENTO();
  }
}

void ItensOrcamento::carregarQuadro(const ord::Linha& l) {
  itens_->carregarPadrao(l);
  // An item brought in from a price list has its unit price and no price
  // before discount: that stored price is its base, or the first computation
  // would take the base for 0 and save the item at 0.
  if (ui.txt_vl_Unitario_Original->text().isEmpty()) ui.txt_vl_Unitario_Original->setText(ui.txt_vl_Unitario->text());
  esvaziarSemAviso(ui.cbo_Produtos, ui.cbo_Produtos_Codigo);
  produto_->produto().limpar();
  if (l.inteiro(QStringLiteral("ID_ITEM")) > 0) {
    produto_->carregar(l);
  } else {
    const QSignalBlocker b1(ui.cbo_Produtos);
    const QSignalBlocker b2(ui.cbo_Produtos_Codigo);
    C::definirTexto(ui.cbo_Produtos, l.texto(QStringLiteral("DESCRI_INT_ITEM")));
    C::definirTexto(ui.cbo_Produtos_Codigo, l.texto(QStringLiteral("COD_INT_ITEM")));
    produto_->carregar(l);
  }
  Q_EMIT quadro_.itemDefinido(l.inteiro(QStringLiteral("ID_ORCAMENTO_ITEM")));
}

std::optional<O::Item> ItensOrcamento::ler() {
  // What is written is what the boxes give now, whether or not the box last
  // typed in has been left.
  CALCULA_VALOR_SUBTOTAL_ITEM();
  // The item as its boxes hold it, each read by its box's rule above (a box
  // that does not parse has refused the save, naming it); the module writes
  // the row from this alone. The product is the product entry's: the one
  // picked stays the item's while either box holds text, edited or not.
  return vinculo_->ler(*itens_, {.idOrcamento = itens_->paiDoQuadro(),
                                 .idItem = produto_->produto().id(),
                                 .descricaoInterna = ui.cbo_Produtos->currentText(),
                                 .codigoInterno = ui.cbo_Produtos_Codigo->currentText(),
                                 .idUnidade = produto_->idUnidade(),
                                 .idNcm = produto_->idNcm()});
}

void ItensOrcamento::CALCULA_VALOR_SUBTOTAL_ITEM() {
  const O::ValoresItem v = O::CALCULA_VALOR_SUBTOTAL_ITEM({.base = ord::lerNumeroBr(ui.txt_vl_Unitario_Original->text()),
                                                            .desconto = ord::lerNumeroBr(ui.txt_PercentualDesconto->text()),
                                                            .quantidade = ord::lerNumeroBr(ui.txt_Quantidade->text())});
  ui.txt_vl_Unitario->setText(v.textoUnitario());
  ui.txt_vl_total->setText(v.textoTotal());
}

void ItensOrcamento::CALCULA_SUBTOTAL_ORCAMENTO() {
  const qint64 id = itens_->pai();
  if (id == 0) return;
  ord::semFalha([&] {
    ord::Banco& b = ord::CONEXAO_BANCO();
    ord::Transacao t(b);
    O::TRAVA_ORCAMENTO(b, id);
    O::CALCULA_SUBTOTAL_ORCAMENTO(b, id);
    t.confirmar();
  });
}

void ItensOrcamento::GUARDANDO_DADOS_AO_SALVAR() {
  orcamentoGuardado_ = itens_->paiDoQuadro();
  vendedorGuardado_ = representante_.chave(*ui.cbo_Representante);
  consumidorGuardado_ = ui.cbo_consumidor_final->currentText();
  comissaoGuardada_ = ui.txt_comissao_item->text();
}

void ItensOrcamento::CARREGA_DADOS_SALVOS_ITEM_ORCAMENTO() {
  representante_.limpar();
  C::esvaziar(ui.cbo_Representante);
  if (vendedorGuardado_ > 0) {
    escolherTexto(ui.cbo_Representante, representante_, vendedorGuardado_,
                  MDL_LOAD::RETORNA_NOME_ENTIDADE(vendedorGuardado_, 0));
  }
  C::definirTexto(ui.cbo_consumidor_final, consumidorGuardado_);
  ui.txt_comissao_item->setText(comissaoGuardada_);
}

void ItensOrcamento::cmd_AdicionarItem_Click() {
  if (quadro_.documento() == 0) {
    ord::erro(QStringLiteral("Orçamento não Encontrado. Salve primeiramente o Cabeçalho"), kErro);
    return;
  }
  if (itens_->quadroAberto()) itens_->fecharQuadroClick();
  itens_->adicionarClick();
  if (!itens_->quadroAberto()) return;
  esvaziarSemAviso(ui.cbo_Produtos, ui.cbo_Produtos_Codigo);
  produto_->limpar();
  Q_EMIT quadro_.itemDefinido(0);
  quadro_.cabecalho().mostrarTotais(false);
  // The header's defaults, and the seller of the last item saved in this quote.
  ui.txt_PercentualDesconto->setText(ui.txt_desconto_Geral->text());
  ui.txt_prazo_entrega_item->setText(ui.txt_prazo_Entrega_Padrao->text());
  ui.chk_DiasUteis->setChecked(ui.chk_dias_uteis_padrao->isChecked());
  if (orcamentoGuardado_ != 0 && orcamentoGuardado_ == itens_->paiDoQuadro()) CARREGA_DADOS_SALVOS_ITEM_ORCAMENTO();
  ui.SSTab_Itens->setCurrentIndex(0);
}

void ItensOrcamento::cmd_SalvarItemCotacao_Click() {
  if (!itens_->quadroAberto()) return;
  // The buttons take no focus: the NCM box still holding it is looked up first.
  const QWidget* foco = QApplication::focusWidget();
  if (foco == ui.cbo_NCM || foco == ui.cbo_NCM->lineEdit()) produto_->ncmLostFocus();
  // A text that is no number is told this way; a number the term's
  // declaration does not take (a decimal, a sign, its size) by the box's rule.
  const QString prazo = ui.txt_prazo_entrega_item->text().trimmed();
  if (!prazo.isEmpty() && !ord::lerNumeroBr(prazo)) {
    ord::erro(QStringLiteral("Digite apenas números no campo Prazo de Entrega (em dias)"), kErro);
    return;
  }
  GUARDANDO_DADOS_AO_SALVAR();
  itens_->salvarClick();
}

bool ItensOrcamento::abrirItem(qint64 id) {
  if (!itens_->editar(id)) return false;
  quadro_.cabecalho().mostrarTotais(false);
  ui.lbl_Valores->show();
  return true;
}

void ItensOrcamento::lstv_Orcamento_Itens_DblClick() {
  const qint64 id = itens_->idSelecionado();
  if (id == 0 || !ui.lstv_Orcamento_Itens->isEnabled()) return;
  abrirItem(id);
}

// Structure offer: a product with a bill of materials and an item without
// structure rows yet.
void ItensOrcamento::ofertaEstrutura(qint64 idItem) {
  const qint64 produto = produto_->produto().id();
  if (produto <= 0) return;
  bool semLinhas = false;
  carregarOuAvisar([&] {
    semLinhas = !O::VERIFICAR_SE_JA_EXISTE_ITENS_DE_ESTRUTURA_CADASTRADOS(ord::CONEXAO_BANCO(), idItem);
  });
  if (semLinhas) Q_EMIT quadro_.estruturaOferecida(produto);
}

void ItensOrcamento::cmd_excluir_item_Click() {
  // The row selected in the list shown: none, nothing.
  const qint64 id = itens_->idSelecionado();
  if (id == 0 || itens_->quadroAberto()) return;
  const QString descricao = itens_->valorSelecionado(QStringLiteral("ID_ITEM")).toDouble() > 0
                                ? itens_->valorSelecionado(QStringLiteral("DESCRI_EXT_ITEM")).toString()
                                : itens_->valorSelecionado(QStringLiteral("DESCRI_INT_ITEM")).toString();
  if (!ord::pergunta(QStringLiteral("Item: ") + descricao +
                         QStringLiteral("\n\nAtenção!! Deseja realmente Excluir esse Item do Orçamento?"),
                     QStringLiteral("EXCLUINDO"))) {
    return;
  }
  if (!EXCLUIR_ORCAMENTO_ITEM()) return;
  CARREGA_LISTVIEW_ORCAMENTOS_ITEM();
  quadro_.cabecalho().CARREGA_CABECALHO_ORCAMENTO_EDITANDO();
}

bool ItensOrcamento::EXCLUIR_ORCAMENTO_ITEM() {
  const qint64 id = itens_->idSelecionado();
  if (id == 0) return false;
  return quadro_.gravar(
      kErro, [&](ord::Banco& b) { O::EXCLUIR_ORCAMENTO_ITEM(b, itens_->pai(), id, MDL_GLOBAIS::CARIMBO()); });
}

void ItensOrcamento::cmd_fecharItem_Click() {
  CALCULA_SUBTOTAL_ORCAMENTO();
  itens_->fecharQuadroClick();
  CARREGA_LISTVIEW_ORCAMENTOS_ITEM();
  quadro_.cabecalho().CARREGA_CABECALHO_ORCAMENTO_EDITANDO();
  ui.Frame_EstruturaOrcamento->hide();
  ui.frm_Lista_Precos->hide();
  quadro_.cabecalho().mostrarTotais(true);
}

void ItensOrcamento::cbo_Representante_Click(int indice) {
  representante_.escolher(*ui.cbo_Representante, indice);
  ui.txt_comissao_item->clear();
  carregarOuAvisar([&] {
    const double comissao = MDL_FUNCOES_ENTIDADE::RETORNA_COMISSAO_ENTIDADE(representante_.id());
    // A seller without a commission leaves the box empty.
    if (comissao != 0) ui.txt_comissao_item->setText(ord::textoSimples(comissao));
  });
}
