#include "items/form_item_registro.h"

#include <QSignalBlocker>

#include "foundation/mdl_globais.h"
#include "items/mdl_item.h"
#include "lookups/mdl_load.h"
#include "platform/formato.h"

namespace {

using C = ord::ControleCadastro;
using ord::textoDaChave;

const QString kSemUnidade = QStringLiteral(
    "O item foi salvo sem unidade de medida (Un.Medida). Sem ela, a NF-e e o EFD com este item não são gerados: "
    "escolha a unidade na lista (as unidades são cadastradas em Gestão de Cadastros > Unidade de Medida).");

// A text set from code, as if typed: an entry of the list is selected, any
// other text written over the box, with no empty text in between (an emptied
// lookup box clears its key and its partner).
void mostrar(QComboBox* cbo, const QString& texto) {
  const int i = cbo->findText(texto);
  if (i >= 0) cbo->setCurrentIndex(i);
  else cbo->setEditText(texto);
}

QString ncmPeloCodigo(qint64 id) { return MDL_LOAD::RETORNA_NCM(id, 0); }
QString aliasDoNcm(qint64 id) { return MDL_LOAD::RETORNA_NCM(id, 1); }

}  // namespace

RegistroItem::RegistroItem(QuadroItem& quadro, Ui::form_ITEM* controles)
    : ord::ParteDe<QuadroItem>(quadro), ui(ControlesRegistroItem::de(controles)) {
  quadro_.camposDoRegistro.responder([this] { return campos(); });
  quadro_.limparRegistro.responder([this] { aoLimpar(); });
  quadro_.comecarRegistro.responder([this] { comecarNovo(); });
  quadro_.carregarRegistro.responder([this](const ord::Linha& l) { carregarQuadro(l); });
  // A typed currency takes no more than its column holds.
  ui.cbo_Moeda_Preco_Estrutura->lineEdit()->setMaxLength(30);

  using R = RegistroItem;
  connect(ui.cmd_SalvarProduto, &QToolButton::clicked, this, &R::cmd_SalvarProduto_Click);
  connect(ui.txt_DescricaoComercial, &QLineEdit::textChanged, this, &R::txt_DescricaoComercial_Change);
  connect(ui.txt_DesenhoComercial, &QLineEdit::textChanged, this, &R::txt_DesenhoComercial_Change);
  connect(ui.txt_Preco_Estrutura, &QLineEdit::textChanged, this, &R::txt_Preco_Estrutura_Change);
  ui.txt_MarkUp->installEventFilter(this);

  ord::ligarCombo(ui.cbo_UnMedida, this, &R::cbo_UnMedida_Click, &R::cbo_UnMedida_Change);
  ord::ligarCombo(ui.cbo_Aplicacao, this, &R::cbo_Aplicacao_Click, &R::cbo_Aplicacao_Change);
  ord::ligarCombo(ui.cbo_FinalidadeProduto, this, &R::cbo_FinalidadeProduto_Click, &R::cbo_FinalidadeProduto_Change);
  ord::ligarCombo(ui.cbo_ClasseProduto, this, &R::cbo_ClasseProduto_Click, &R::cbo_ClasseProduto_Change);
  ord::ligarCombo(ui.cbo_OrigemMaterial, this, &R::cbo_OrigemMaterial_Click, &R::cbo_OrigemMaterial_Change);
  ord::ligarCombo(ui.cbo_ncm_alias, this, &R::cbo_ncm_alias_Click, &R::cbo_ncm_alias_Change);
  connect(ui.cbo_NCM, &QComboBox::editTextChanged, this, &R::cbo_NCM_Change);
  ui.cbo_NCM->installEventFilter(this);
  connect(&quadro_, &QuadroItem::caixasPedidas, this, [this] {
    quadro_.encher([&] { MDL_LOAD::LOAD_COMBO_UNIDADES(*ui.cbo_UnMedida); });
    quadro_.encher([&] { MDL_LOAD::LOAD_COMBO_SEGMENTO_MERCADO(*ui.cbo_Aplicacao); });
    quadro_.encher([&] { MDL_LOAD::LOAD_COMBO_FINALIDADE_PRODUTO(*ui.cbo_FinalidadeProduto); });
    quadro_.encher([&] { MDL_LOAD::LOAD_COMBO_GRUPO_COMPRAS(*ui.cbo_ClasseProduto); });
    quadro_.encher([&] { MDL_LOAD::LOAD_COMBO_ORIGEM(*ui.cbo_OrigemMaterial); });
    quadro_.encher([&] { MDL_LOAD::LOAD_COMBO_NCM(*ui.cbo_ncm_alias, true); });
    quadro_.encher([&] { MDL_LOAD::LOAD_COMBO_MOEDAS(*ui.cbo_Moeda_Preco_Estrutura); });
  });
}

std::vector<C::Campo> RegistroItem::campos() {
  QWidget* const caixas[] = {
      ui.txt_DescricaoInterna,   ui.txt_DesenhoInterno,     ui.txt_RevisaoDesenho,
      ui.cbo_UnMedida,           ui.cbo_Status,             ui.txt_DescricaoComercial,
      ui.txt_DesenhoComercial,   ui.txt_Altura,             ui.txt_Largura,
      ui.txt_Profundidade,       ui.txt_DiametroInterno,    ui.txt_DiametroExterno,
      ui.cbo_NCM,                ui.txt_ICMS,               ui.txt_IPI,
      ui.cbo_Aplicacao,          ui.cbo_FinalidadeProduto,  ui.cbo_ClasseProduto,
      ui.cbo_OrigemMaterial,     ui.txt_qt_embalagem,       ui.txt_vida_util,
      ui.txt_localizacao_rua,    ui.txt_EstoqueMinimo,      ui.txt_EstoqueMaximo,
      ui.txt_EstoqueAtual,       ui.txt_PesoAcabado,        ui.txt_localizacao_nivel,
      ui.txt_localizacao_coluna, ui.txt_marca_fabricante,   ui.txt_Obs,
      ui.chk_controlar_estoque,  ui.chk_calc_mrp,           ui.chk_necessidade_cte,
      ui.txt_EAN_GTIN,           ui.txt_EAN_Trib_GTIN,      ui.txt_Preco_Estrutura,
      ui.txt_MarkUp,             ui.txt_Valor_Venda,        ui.chk_Congelar_Preco,
      ui.cbo_Moeda_Preco_Estrutura, ui.chk_Enviar_CodInterno_NFe};
  const std::pair<QWidget*, const ord::EscolhaCombo*> chaves[] = {
      {ui.cbo_UnMedida, &unidade_},         {ui.cbo_NCM, &ncm_},
      {ui.cbo_Aplicacao, &segMercado_},     {ui.cbo_FinalidadeProduto, &finalidade_},
      {ui.cbo_ClasseProduto, &grupoCompras_}, {ui.cbo_OrigemMaterial, &origem_}};
  const std::vector<MDL_ITEM::Coluna>& colunas = MDL_ITEM::COLUNAS();
  if (std::size(caixas) != colunas.size()) qFatal("form_ITEM: caixas e colunas do item não batem");
  std::vector<C::Campo> lista;
  for (std::size_t i = 0; i < colunas.size(); ++i) {
    const MDL_ITEM::Coluna& col = colunas[i];
    C::Campo c = C::campo(caixas[i], col, {.titulo = kErroItem});
    for (const auto& [w, id] : chaves) {
      // A lookup box writes the key held for it, not its text.
      if (w != caixas[i]) continue;
      c.gravar = [col, id](const QString&) { return MDL_ITEM::VALOR(col, QString::number(id->id())); };
    }
    lista.push_back(std::move(c));
  }
  return lista;
}

void RegistroItem::aoLimpar() {
  for (ord::EscolhaCombo* e : {&unidade_, &ncm_, &segMercado_, &finalidade_, &grupoCompras_, &origem_}) e->limpar();
  ui.txt_DtCadastro->clear();
  ui.cbo_Status->setCurrentIndex(ui.cbo_Status->findText(QStringLiteral("Ativo")));
  ui.txt_MarkUp->setText(QStringLiteral("0"));
}

void RegistroItem::comecarNovo() {
  ui.txt_DtCadastro->setText(MDL_GLOBAIS::DATA_SISTEMA_TEXTO());
  mostrar(ui.cbo_Moeda_Preco_Estrutura, QStringLiteral("Real"));
  ui.txt_DescricaoComercial->setFocus(Qt::OtherFocusReason);
}

void RegistroItem::txt_DescricaoComercial_Change(const QString& texto) {
  if (!quadro_.Alterando()) ui.txt_DescricaoInterna->setText(texto);
}

void RegistroItem::txt_DesenhoComercial_Change(const QString& texto) {
  if (!quadro_.Alterando()) ui.txt_DesenhoInterno->setText(texto);
}

bool RegistroItem::SALVAR_ITEM() {
  if (!quadro_.itens().salvar()) return false;
  quadro_.definirDocumento(quadro_.itens().idGravado());
  return true;
}

bool RegistroItem::CARREGA_ITEM_EDITANDO() {
  if (quadro_.documento() == 0) return false;
  return quadro_.itens().editar(quadro_.documento());
}

void RegistroItem::carregarQuadro(const ord::Linha& l) {
  quadro_.itens().carregarPadrao(l);
  ui.txt_DtCadastro->setText(ord::dataBr(l.data(QStringLiteral("DATA_CADASTRO"))));
  // The text first: the key is set once the box shows what goes with it.
  const auto chave = [&](QComboBox* cbo, ord::EscolhaCombo& escolha, const char* coluna, QString (*texto)(qint64)) {
    const qint64 guardada = l.inteiro(QString::fromLatin1(coluna));
    const QString t = textoDaChave(guardada, texto, kErroItem);
    if (!t.isEmpty()) mostrar(cbo, t);
    escolha.definir(guardada, cbo->currentText());
  };
  chave(ui.cbo_UnMedida, unidade_, "ID_Unidade", &MDL_LOAD::RETORNA_UNIDADE);
  chave(ui.cbo_Aplicacao, segMercado_, "ID_SEG_MERCADO", &MDL_LOAD::RETORNA_SEGMENTO_MERCADO);
  chave(ui.cbo_FinalidadeProduto, finalidade_, "ID_FINALIDADE_PROD", &MDL_LOAD::RETORNA_FINALIDADE_PRODUTO);
  chave(ui.cbo_ClasseProduto, grupoCompras_, "ID_GRUPO_COMPRAS", &MDL_LOAD::RETORNA_GRUPO_COMPRAS);
  chave(ui.cbo_OrigemMaterial, origem_, "ID_ORIGEM", &MDL_LOAD::RETORNA_ORIGEM);
  chave(ui.cbo_NCM, ncm_, "ID_NCM", &ncmPeloCodigo);
  const QString alias = textoDaChave(ncm_.id(), &aliasDoNcm, kErroItem);
  if (!alias.isEmpty()) mostrar(ui.cbo_ncm_alias, alias);
}

void RegistroItem::cmd_SalvarProduto_Click() {
  if (!quadro_.itens().quadroAberto()) return;
  // A click on a picture button takes no focus: the rules that leaving the
  // box would have run come first, as they would had the button taken it.
  const QWidget* foco = quadro_.tela().focusWidget();
  if (foco == ui.txt_MarkUp) txt_MarkUp_LostFocus();
  if (foco && (foco == ui.cbo_NCM || foco == ui.cbo_NCM->lineEdit())) cbo_NCM_LostFocus();

  const auto recusar = [](const QString& texto) { ord::aviso(texto, ord::Icone::Critico, kErroItem); };
  for (QLineEdit* c : {ui.txt_DescricaoComercial, ui.txt_DesenhoComercial, ui.txt_DescricaoInterna,
                       ui.txt_DesenhoInterno}) {
    if (c->text().isEmpty()) {
      recusar(QStringLiteral("Preencha as Descrições/Códigos do Item"));
      return;
    }
  }
  if (ui.cbo_FinalidadeProduto->currentText().isEmpty()) {
    recusar(QStringLiteral("Preencha as Finalidade do Produto"));
    return;
  }
  // A finality that is none of the list would be stored as none, and the item
  // would drop out of the sale and purchase lists that filter by it.
  const qint64 finalidade = finalidadeDaCaixa();
  if (finalidade == 0) {
    recusar(QStringLiteral("A Finalidade do Produto digitada não está cadastrada: escolha uma da lista."));
    ui.cbo_FinalidadeProduto->setFocus(Qt::OtherFocusReason);
    return;
  }
  finalidade_.definir(finalidade, ui.cbo_FinalidadeProduto->currentText());
  if (!SALVAR_ITEM()) return;
  CARREGA_ITEM_EDITANDO();
  // A new item's technical sheet opens once it is saved.
  if (quadro_.itemDaFicha() != quadro_.documento()) quadro_.abrirFicha(quadro_.documento());
  ord::aviso(QStringLiteral("Salvo com Sucesso"), ord::Icone::Informacao, QStringLiteral("SALVANDO"));
  // Kept as saved (a new office may have no units yet), but told: an item
  // without a unit stops the NF-e and the EFD.
  if (unidade_.id() == 0) ord::aviso(kSemUnidade, ord::Icone::Exclamacao, QStringLiteral("ATENÇÃO"));
  // The technical sheet's buttons, and the bill of materials offers the item.
  Q_EMIT quadro_.itemGravado();
}

qint64 RegistroItem::finalidadeDaCaixa() const {
  const QComboBox& cbo = *ui.cbo_FinalidadeProduto;
  const QString texto = cbo.currentText();
  if (finalidade_.id() > 0 &&
      textoDaChave(finalidade_.id(), &MDL_LOAD::RETORNA_FINALIDADE_PRODUTO, kErroItem) == texto) {
    return finalidade_.id();
  }
  const int i = cbo.findText(texto.trimmed(), Qt::MatchFixedString);
  return i < 0 ? 0 : MDL_LOAD::ID_DO_ITEM(cbo, i);
}

void RegistroItem::mostrarIpi(qint64 idNcm) {
  // An NCM gone from its register, or a failed read, leaves the IPI box with
  // what it had, as for an NCM without IPI.
  const double ipi = ord::lidoOuVazio([&] { return MDL_LOAD::RETORNA_ALIQUOTA_IPI_NCM(idNcm); }, kErroItem);
  if (ipi > 0) ui.txt_IPI->setText(ord::textoSimples(ipi));
}

void RegistroItem::cbo_NCM_Change(const QString& texto) {
  if (!texto.isEmpty()) return;
  ncm_.limpar();
  C::esvaziar(ui.cbo_ncm_alias);
}

void RegistroItem::cbo_ncm_alias_Change(const QString& texto) {
  if (!texto.isEmpty()) return;
  ncm_.limpar();
  C::esvaziar(ui.cbo_NCM);
}

void RegistroItem::cbo_NCM_LostFocus() {
  const QString texto = ui.cbo_NCM->currentText();
  ncm_.limpar();
  if (!ord::semFalha([&] { ncm_.definir(MDL_LOAD::RETORNA_ID_NCM(texto, 0), texto); }, kErroItem)) return;
  mostrarIpi(ncm_.id());
  if (ncm_.id() == 0) {
    ord::aviso(QStringLiteral("Código do NCM não encontrado no cadastro. Verifique."), ord::Icone::Exclamacao,
               QStringLiteral("ATENÇÃO"));
    return;
  }
  // The alias shown is the code's own; an NCM without alias empties the box
  // without taking the code and its key along.
  const QSignalBlocker bloqueio(ui.cbo_ncm_alias);
  mostrar(ui.cbo_ncm_alias, textoDaChave(ncm_.id(), &aliasDoNcm, kErroItem));
}

void RegistroItem::cbo_ncm_alias_Click(int indice) {
  ncm_.escolher(*ui.cbo_ncm_alias, indice);
  mostrar(ui.cbo_NCM, textoDaChave(ncm_.id(), &ncmPeloCodigo, kErroItem));
  mostrarIpi(ncm_.id());
}

void RegistroItem::txt_Preco_Estrutura_Change() {
  if (const auto v = MDL_ITEM::VALOR_VENDA(ui.txt_Preco_Estrutura->text(), ui.txt_MarkUp->text())) {
    ui.txt_Valor_Venda->setText(*v);
  }
}

bool RegistroItem::eventFilter(QObject* alvo, QEvent* ev) {
  if (ord::saidaDoUsuario(ev) && quadro_.itens().quadroAberto()) {
    if (alvo == ui.txt_MarkUp) txt_MarkUp_LostFocus();
    // After the focus has settled: the warning takes the focus itself.
    if (alvo == ui.cbo_NCM) {
      QMetaObject::invokeMethod(
          this,
          [this] {
            if (quadro_.itens().quadroAberto()) cbo_NCM_LostFocus();
          },
          Qt::QueuedConnection);
    }
  }
  return ord::ParteDe<QuadroItem>::eventFilter(alvo, ev);
}
