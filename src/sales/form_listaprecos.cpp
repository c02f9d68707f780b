#include "sales/form_listaprecos.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeView>

#include "foundation/mdl_funcoes_tela.h"
#include "foundation/mdl_globais.h"
#include "lookups/mdl_load.h"
#include "lookups/pesquisa.h"
#include "platform/banco.h"
#include "platform/formato.h"
#include "platform/prompt.h"
#include "platform/tela.h"
#include "sales/campos_vendas.h"
#include "sales/mdl_lista_preco.h"
#include "screen_kit/campos.h"
#include "ui_form_listaprecos.h"

namespace G = MDL_GLOBAIS;
namespace LP = MDL_LISTA_PRECO;
using C = ord::ControleCadastro;

namespace {

using ord::kErro;
const QString kTela = QStringLiteral("Form_ListaPrecos");
const QString kNaoSalva =
    QStringLiteral("Ação não permitida pois a Lista não foi Salva.\n\nSalve a lista para continuar.");
const QString kSimples = QStringLiteral("0.##########");

// The lists with their live-row count, counted in the same query.
const QString kListas = QStringLiteral(
    "(SELECT L.*, (SELECT COUNT(*) FROM LISTA_PRECO_ITENS I "
    "WHERE I.ID_LISTA_PRECO = L.ID_LISTA_PRECO AND I.EXCLUIDO = 0) AS Qtde_Itens FROM LISTA_PRECO L) X");
// The rows with their item (deleted items too) and participants (live ones
// only), as the loaders name them.
const QString kItens = QStringLiteral(
    "(SELECT I.*, IT.COD_INT_ITEM, IT.DESCRI_INT_ITEM, CL.RazaoSocial AS Cliente, V.RazaoSocial AS Vendedor "
    "FROM LISTA_PRECO_ITENS I LEFT JOIN ITEM IT ON IT.ID_ITEM = I.ID_ITEM "
    "LEFT JOIN ENTIDADE CL ON CL.ID_ENTIDADE = I.ID_ENTIDADE AND CL.EXCLUIDO = 0 "
    "LEFT JOIN ENTIDADE V ON V.ID_ENTIDADE = I.ID_ENTIDADE_VENDEDOR AND V.EXCLUIDO = 0) X");

QString dataInvalida(const QString& rotulo) {
  return QStringLiteral("O texto digitado em \"%1\" não é uma data. Digite a data como DD/MM/AAAA.").arg(rotulo);
}

// Shows an item's internal code and description in a pair of boxes; a deleted
// or missing item leaves them as they are.
bool mostrarItem(qint64 id, QComboBox* codigo, QComboBox* descricao) {
  if (id == 0) return false;
  bool achou = false;
  vendas::carregarOuAvisar([&] {
    const auto l = ord::CONEXAO_BANCO().primeira(
        QStringLiteral("SELECT COD_INT_ITEM, DESCRI_INT_ITEM FROM ITEM WHERE ID_ITEM = ? AND EXCLUIDO = 0"), {id});
    if (!l) return;
    const QSignalBlocker b1(codigo);
    const QSignalBlocker b2(descricao);
    C::definirTexto(codigo, l->texto(QStringLiteral("COD_INT_ITEM")));
    C::definirTexto(descricao, l->texto(QStringLiteral("DESCRI_INT_ITEM")));
    achou = true;
  });
  return achou;
}

}  // namespace

Form_ListaPrecos::Form_ListaPrecos(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::Form_ListaPrecos>()) {
  ui->setupUi(this);
  ui->frmAguarde->setAutoFillBackground(true);
  ui->frmAguarde->hide();
  montarListas();
  montarItens();

  connect(ui->cmd_Duplicar, &QToolButton::clicked, this, &Form_ListaPrecos::cmd_Duplicar_Click);
  connect(ui->cmd_Importar_ITENS, &QToolButton::clicked, this, &Form_ListaPrecos::cmd_Importar_ITENS_Click);
  connect(ui->cbo_Item, &QComboBox::activated, this, &Form_ListaPrecos::cbo_Item_Click);
  connect(ui->cbo_DescricaoItem, &QComboBox::activated, this, &Form_ListaPrecos::cbo_DescricaoItem_Click);
  connect(ui->cbo_Item, &QComboBox::editTextChanged, this, &Form_ListaPrecos::cbo_Item_Change);
  connect(ui->cbo_DescricaoItem, &QComboBox::editTextChanged, this, &Form_ListaPrecos::cbo_Item_Change);
  connect(ui->cbo_Vendedor, &QComboBox::activated, this, &Form_ListaPrecos::cbo_Vendedor_Click);
  connect(ui->cbo_Vendedor, &QComboBox::editTextChanged, this, &Form_ListaPrecos::cbo_Vendedor_Change);
  connect(ui->cbo_item_pesquisa, &QComboBox::activated, this, &Form_ListaPrecos::cbo_item_pesquisa_Click);
  connect(ui->cbo_descr_pesquisa, &QComboBox::activated, this, &Form_ListaPrecos::cbo_descr_pesquisa_Click);
  connect(ui->cbo_item_pesquisa, &QComboBox::editTextChanged, this, &Form_ListaPrecos::cbo_pesquisa_Change);
  connect(ui->cbo_descr_pesquisa, &QComboBox::editTextChanged, this, &Form_ListaPrecos::cbo_pesquisa_Change);
  connect(ui->cmd_PESQUISAR, &QToolButton::clicked, this, &Form_ListaPrecos::cmd_PESQUISAR_Click);
  connect(ui->txt_Entidade, &QLineEdit::textChanged, this, &Form_ListaPrecos::txt_Entidade_Change);
  ord::CaixaPesquisa::icone(ui->cmd_Duplicar, QStyle::SP_FileDialogNewFolder);
  ord::CaixaPesquisa::icone(ui->cmd_Importar_ITENS, QStyle::SP_ArrowDown);
  ord::CaixaPesquisa::icone(ui->cmd_PESQUISAR, QStyle::SP_FileDialogContentsView);
  ord::CaixaPesquisa::icone(ui->cmd_ATUALIZAR, QStyle::SP_BrowserReload);

  ord::Pesquisa::registrarRecebedor(ord::Pesquisa::Dialogo::Entidade, kTela,
                                    [this](qint64 id) { RECEBE_ID_ENTIDADE(id); });
  ord::FiltroTeclado::instalar(this);
}

Form_ListaPrecos::~Form_ListaPrecos() { ord::Pesquisa::removerRecebedor(ord::Pesquisa::Dialogo::Entidade, kTela); }

// ---------------------------------------------------------------- components

void Form_ListaPrecos::montarListas() {
  listas_ = new C(
      {
          .tabela = LP::TABELA_LISTA_PRECO(),
          .fonte = kListas,
          .lista = ui->lstv_Listas,
          .quadro = ui->frm_Lista,
          .adicionar = ui->Cmd_ADDLISTA,
          .excluir = ui->cmd_EXCLUIR_Lista,
          .salvar = ui->cmd_Salvar_Lista,
          .fechar = ui->cmd_Voltar_Lista,
          .colunas = {ord::Coluna::texto(QStringLiteral("Número Lista"), QStringLiteral("ID_LISTA_PRECO"), 1500,
                                         Qt::AlignCenter),
                      ord::Coluna::texto(QStringLiteral("Nome Lista"), QStringLiteral("Nome_Lista"), 6000),
                      ord::Coluna::data(QStringLiteral("Data Abertura"), QStringLiteral("Data_Abertura"), 1500,
                                        Qt::AlignLeft),
                      ord::Coluna::texto(QStringLiteral("Qtde Itens"), QStringLiteral("Qtde_Itens"), 1200)},
          .campos = {C::campoTexto(ui->txt_NomeLista, QStringLiteral("Nome_Lista")),
                     C::campoData(ui->txt_DataAbertura, QStringLiteral("Data_Abertura"),
                                  {dataInvalida(QStringLiteral("DT.Abertura")), kErro}),
                     C::campoTexto(ui->txt_OBS_Cabecalho, QStringLiteral("OBS")),
                     C::campoTexto(ui->txt_num_lista, QString())},
          .filtraEmpresa = true,
          .gravaEmpresa = true,
          .tituloErro = kErro,
      },
      *this,
      this);
}

// The rows follow the list picked, as the order screen's items follow their order.
void Form_ListaPrecos::aoClicar(qint64 id) { itens_->definirPai(id); }

void Form_ListaPrecos::aoLimpar() {
  itens_->fecharQuadroClick();
  ui->lbl_DtCriacao->clear();
  ui->lbl_UltimaAlteracao->clear();
}

void Form_ListaPrecos::aoAdicionar() {
  ui->txt_DataAbertura->setText(G::DATA_SISTEMA_TEXTO());
  itens_->definirPai(0);
}

void Form_ListaPrecos::carregarQuadro(const ord::Linha& l) {
  listas_->carregarPadrao(l);
  const qint64 id = l.inteiro(QStringLiteral("ID_LISTA_PRECO"));
  ui->txt_num_lista->setText(QString::number(id));
  itens_->definirPai(id);
  CARREGAR_DADOS_CRIACAO_EDICAO_LISTA_DE_PRECO();
}

bool Form_ListaPrecos::valoresDoQuadro(ord::Valores& v) {
  ord::Valores todos;
  if (!listas_->valoresPadrao(todos)) return false;
  // An empty box leaves its column as it was: emptying the name of a saved
  // list keeps the stored name.
  for (auto& [coluna, valor] : todos) {
    if (!valor.isNull()) v.emplace_back(coluna, valor);
  }
  return true;
}

// The frame stays on the list just saved: its rows can be added at once.
void Form_ListaPrecos::depoisDeSalvar(qint64 id) {
  if (!listas_->editar(id)) return;
  ord::aviso(QStringLiteral("Salvo com Sucesso."), ord::Icone::Exclamacao, QStringLiteral("SALVANDO..."));
}

bool Form_ListaPrecos::confirmarExclusao(qint64, const ord::LinhaLista& item) {
  return ord::pergunta(QStringLiteral("Item : ") + item.texto(0) +
                           QStringLiteral("\n\nAtenção!! Deseja realmente Excluir essa Lista de Preço?"),
                       QStringLiteral("EXCLUINDO"));
}

void Form_ListaPrecos::montarItens() {
  using ord::campoSoLimpa;
  const auto oculta = [](const QString& coluna) { return ord::Coluna::oculto(coluna); };
  // Kept but not shown: as a box shows the number (textoSimples), empty for NULL.
  const auto ocultaNumero = [](const QString& coluna) { return ord::Coluna::oculto(coluna, ord::TipoColuna::Numero); };
  ord::Coluna valor = ord::Coluna::numero(QStringLiteral("Vl. Unitário"), QStringLiteral("Valor_Unitario"), 1800,
                                          QStringLiteral("###,##0.00"));
  valor.calculada = [](const ord::LinhaLista& l) {
    return QStringLiteral("R$ ") + ord::formatarMoeda(l.numero(QStringLiteral("Valor_Unitario")));
  };
  ord::Coluna vigencia = ord::Coluna::data(QStringLiteral("Vigência"), QStringLiteral("Dt_Vigencia"), 0, Qt::AlignLeft);
  vigencia.oculta = true;
  itens_ = new C(
      {
          .tabela = LP::TABELA_LISTA_PRECO_ITENS(),
          .fonte = kItens,
          .lista = ui->lstv_ListaPrecos,
          .quadro = ui->frame_AdicionandoLista,
          .adicionar = ui->cmd_AdicionarLista,
          .excluir = ui->cmd_EXCLUIR_ITENS,
          .salvar = ui->cmd_SalvarListaProduto,
          .fechar = ui->cmd_FECHAR,
          .colunas = {oculta(QStringLiteral("ID_LISTA_PRECO")), oculta(QStringLiteral("ID_ITEM")),
                      ord::Coluna::texto(QStringLiteral("Cod. Produto"), QStringLiteral("COD_INT_ITEM"), 2000),
                      ord::Coluna::texto(QStringLiteral("Descr. Produto"), QStringLiteral("DESCRI_INT_ITEM"), 5500),
                      oculta(QStringLiteral("Cliente")), valor, vigencia, oculta(QStringLiteral("Vendedor")),
                      ocultaNumero(QStringLiteral("Comissao")), ocultaNumero(QStringLiteral("Aliq_IPI")),
                      ocultaNumero(QStringLiteral("Aliq_ICMS")),
                      ord::Coluna::texto(QStringLiteral("Observações"), QStringLiteral("OBS"), 5000)},
          .campos = {campoSoLimpa(ui->cbo_Item), campoSoLimpa(ui->cbo_DescricaoItem),
                     C::campo(ui->txt_ValorUnitario,
                             ord::regraNumero(QStringLiteral("Valor_Unitario"), QStringLiteral("Vl. Unitário"),
                                              kSimples, 10),
                             {.titulo = kErro}),
                     C::campoData(ui->txt_VigenciaValor, QStringLiteral("Dt_Vigencia"),
                                  {dataInvalida(QStringLiteral("Vigência até")), kErro}),
                     campoSoLimpa(ui->cbo_Vendedor),
                     C::campo(ui->txt_Comissao, ord::regraNumero(QStringLiteral("Comissao"), QStringLiteral("Comissão"), kSimples),
                             {.titulo = kErro}),
                     C::campoTexto(ui->txt_Identificacao, QStringLiteral("Identificacao")),
                     C::campoTexto(ui->txt_Observacoes, QStringLiteral("OBS"))},
          .filtraEmpresa = true,
          .gravaEmpresa = true,
          .trava = ord::TravaLista::AoEditar,
          .travadosNoQuadro = {ui->lstv_Listas},
          .quadroFicaAberto = true,
          .botoesDaTela = ord::BotaoDaTela::Adicionar | ord::BotaoDaTela::Excluir | ord::BotaoDaTela::Salvar,
          .tituloErro = kErro,
      },
      ganchosItens_,
      this);
  connect(ui->cmd_AdicionarLista, &QToolButton::clicked, this, &Form_ListaPrecos::cmd_AdicionarLista_Click);
  connect(ui->cmd_SalvarListaProduto, &QToolButton::clicked, this, &Form_ListaPrecos::cmd_SalvarListaProduto_Click);
  connect(ui->cmd_EXCLUIR_ITENS, &QToolButton::clicked, this, &Form_ListaPrecos::cmd_EXCLUIR_ITENS_Click);
}

void Form_ListaPrecos::GanchosItens::aoLimpar() {
  t.produto_.limpar();
  t.vendedor_.limpar();
  t.ui->lbl_descr_Interna->clear();
}

void Form_ListaPrecos::GanchosItens::carregarQuadro(const ord::Linha& l) { t.carregarItem(l); }

bool Form_ListaPrecos::GanchosItens::valoresDoQuadro(ord::Valores& v) { return t.valoresItem(v); }

void Form_ListaPrecos::GanchosItens::gravarJunto(ord::Banco& b, qint64) {
  LP::SALVAR_ALTERACAO_AO_ALTERAR_ITEM_SALVAR_OU_EXCLUIR(b, t.itens_->paiDoQuadro(), G::CARIMBO());
}

void Form_ListaPrecos::GanchosItens::excluirJunto(ord::Banco& b, qint64) {
  LP::SALVAR_ALTERACAO_AO_ALTERAR_ITEM_SALVAR_OU_EXCLUIR(b, t.itens_->pai(), G::CARIMBO());
}

void Form_ListaPrecos::GanchosItens::depoisDeSalvar(qint64) {
  t.CARREGAR_DADOS_CRIACAO_EDICAO_LISTA_DE_PRECO();
  t.ui->cbo_Item->setFocus(Qt::OtherFocusReason);
}

bool Form_ListaPrecos::GanchosItens::confirmarExclusao(qint64, const ord::LinhaLista& item) {
  return ord::pergunta(
      QStringLiteral("Item : ") + item.texto(3) + QStringLiteral("\n\nAtenção!! Deseja realmente Excluir esse Item?"),
      QStringLiteral("EXCLUINDO"));
}

// ---------------------------------------------------------------- load

void Form_ListaPrecos::showEvent(QShowEvent* ev) {
  QWidget::showEvent(ev);
  if (!carregada_) Form_Load();
}

void Form_ListaPrecos::Form_Load() {
  carregada_ = true;
  MDL_FUNCOES::MARCA_TELA_STATUS(this, true, false);
  move(0, 0);
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  vendas::carregarOuAvisar([&] { MDL_LOAD::LOAD_COMBO_ENTIDADES(*ui->cbo_Vendedor, 0, 5); });
  vendas::carregarOuAvisar([&] { MDL_LOAD::COMPLETAR_COMBO_ITENS(*ui->cbo_Item, 0, 0); });
  vendas::carregarOuAvisar([&] { MDL_LOAD::COMPLETAR_COMBO_ITENS(*ui->cbo_item_pesquisa, 0, 0); });
  vendas::carregarOuAvisar([&] { MDL_LOAD::COMPLETAR_COMBO_ITENS(*ui->cbo_DescricaoItem, 2, 0); });
  vendas::carregarOuAvisar([&] { MDL_LOAD::COMPLETAR_COMBO_ITENS(*ui->cbo_descr_pesquisa, 2, 0); });
  produtoPesquisa_.limpar();
  itens_->iniciar();
  listas_->iniciar();
}

// ---------------------------------------------------------------- header

void Form_ListaPrecos::CARREGAR_DADOS_CRIACAO_EDICAO_LISTA_DE_PRECO() {
  ui->lbl_DtCriacao->clear();
  ui->lbl_UltimaAlteracao->clear();
  const qint64 id = listas_->idEdicao();
  if (id == 0) return;
  vendas::carregarOuAvisar([&] {
    const auto l = ord::CONEXAO_BANCO().primeira(
        QStringLiteral("SELECT DATA_CADASTRO, USUARIO_CADASTRO, DATA_ULT_ALT, HORA_ULT_ALT, USUARIO_ULT_ALT "
                       "FROM LISTA_PRECO WHERE ID_LISTA_PRECO = ?"),
        {id});
    if (!l) return;
    ui->lbl_DtCriacao->setText(QStringLiteral("Criado em : ") + ord::dataBr(l->data(QStringLiteral("DATA_CADASTRO"))) +
                               QStringLiteral(" /  Usuário : ") + l->texto(QStringLiteral("USUARIO_CADASTRO")));
    const QTime hora = l->valor(QStringLiteral("HORA_ULT_ALT")).toTime();
    ui->lbl_UltimaAlteracao->setText(QStringLiteral("Ultima Alteração em : ") +
                                     ord::dataBr(l->data(QStringLiteral("DATA_ULT_ALT"))) + QStringLiteral(" - ") +
                                     hora.toString(QStringLiteral("hh:mm")) + QStringLiteral("h /  Usuário : ") +
                                     l->texto(QStringLiteral("USUARIO_ULT_ALT")));
  });
}

// ---------------------------------------------------------------- filter area

void Form_ListaPrecos::cbo_item_pesquisa_Click(int indice) {
  produtoPesquisa_.escolher(*ui->cbo_item_pesquisa, indice);
  CARREGA_DADOS_PRODUTO_PESQUISA();
}

void Form_ListaPrecos::cbo_descr_pesquisa_Click(int indice) {
  produtoPesquisa_.escolher(*ui->cbo_descr_pesquisa, indice);
  CARREGA_DADOS_PRODUTO_PESQUISA();
}

void Form_ListaPrecos::cbo_pesquisa_Change() {
  if (ui->cbo_item_pesquisa->currentText().isEmpty() && ui->cbo_descr_pesquisa->currentText().isEmpty()) {
    LIMPA_DADOS_PRODUTO_PESQUISA();
  }
}

void Form_ListaPrecos::CARREGA_DADOS_PRODUTO_PESQUISA() {
  mostrarItem(produtoPesquisa_.id(), ui->cbo_item_pesquisa, ui->cbo_descr_pesquisa);
}

void Form_ListaPrecos::LIMPA_DADOS_PRODUTO_PESQUISA() {
  produtoPesquisa_.limpar();
  const QSignalBlocker b1(ui->cbo_item_pesquisa);
  const QSignalBlocker b2(ui->cbo_descr_pesquisa);
  C::esvaziar(ui->cbo_item_pesquisa);
  C::esvaziar(ui->cbo_descr_pesquisa);
}

void Form_ListaPrecos::cmd_PESQUISAR_Click() { ord::Pesquisa::abrirEntidade(kTela); }

void Form_ListaPrecos::RECEBE_ID_ENTIDADE(qint64 idEntidade) {
  idClientePesquisa_ = idEntidade;
  const QSignalBlocker bloqueio(ui->txt_Entidade);
  ui->txt_Entidade->setText(MDL_LOAD::RETORNA_NOME_ENTIDADE(idEntidade, 0));
}

void Form_ListaPrecos::txt_Entidade_Change(const QString& texto) {
  if (texto.isEmpty()) idClientePesquisa_ = 0;
}

// ---------------------------------------------------------------- rows

void Form_ListaPrecos::cmd_AdicionarLista_Click() {
  if (listas_->idEdicao() == 0) {
    ord::erro(kNaoSalva, kErro);
    return;
  }
  itens_->adicionarClick();
}

qint64 Form_ListaPrecos::idProduto() const {
  // The item the code box shows; an item without a code is the one picked by
  // its description.
  if (!ui->cbo_Item->currentText().isEmpty()) return produto_.chave(*ui->cbo_Item);
  if (ui->cbo_DescricaoItem->currentText().isEmpty()) return 0;
  return produto_.id() > 0 ? produto_.id() : produto_.chave(*ui->cbo_DescricaoItem);
}

void Form_ListaPrecos::cmd_SalvarListaProduto_Click() {
  if (!itens_->quadroAberto()) return;
  if (idProduto() <= 0) {
    ord::erro(QStringLiteral("Nenhum Item Válido Selecionado."), kErro);
    return;
  }
  itens_->salvarClick();
}

void Form_ListaPrecos::cmd_FECHAR_Click() { itens_->fecharQuadroClick(); }

void Form_ListaPrecos::cmd_EXCLUIR_ITENS_Click() {
  const int antes = itens_->linhas();
  itens_->excluirClick();
  if (itens_->linhas() != antes) CARREGAR_DADOS_CRIACAO_EDICAO_LISTA_DE_PRECO();
}

void Form_ListaPrecos::carregarItem(const ord::Linha& l) {
  itens_->carregarPadrao(l);
  const qint64 produto = l.inteiro(QStringLiteral("ID_ITEM"));
  {
    const QSignalBlocker b1(ui->cbo_Item);
    const QSignalBlocker b2(ui->cbo_DescricaoItem);
    C::definirTexto(ui->cbo_Item, MDL_LOAD::RETORNA_CAMPO_ITEM(produto, 0));
    C::definirTexto(ui->cbo_DescricaoItem, MDL_LOAD::RETORNA_CAMPO_ITEM(produto, 2));
  }
  produto_.definir(produto, ui->cbo_Item->currentText());
  ui->lbl_descr_Interna->setText(ui->cbo_DescricaoItem->currentText());
  const qint64 vendedor = l.inteiro(QStringLiteral("ID_ENTIDADE_VENDEDOR"));
  if (vendedor > 0) {
    const QString nome = MDL_LOAD::RETORNA_NOME_ENTIDADE(vendedor, 0);
    C::definirTexto(ui->cbo_Vendedor, nome);
    vendedor_.definir(vendedor, nome);
  }
}

bool Form_ListaPrecos::valoresItem(ord::Valores& v) {
  if (!itens_->valoresPadrao(v)) return false;
  v.emplace_back(QStringLiteral("ID_ITEM"), idProduto());
  v.emplace_back(QStringLiteral("ID_ENTIDADE_VENDEDOR"), vendedor_.chave(*ui->cbo_Vendedor));
  return true;
}

void Form_ListaPrecos::cbo_Item_Click(int indice) {
  produto_.escolher(*ui->cbo_Item, indice);
  CARREGA_DADOS_PRODUTO();
}

void Form_ListaPrecos::cbo_DescricaoItem_Click(int indice) {
  produto_.escolher(*ui->cbo_DescricaoItem, indice);
  CARREGA_DADOS_PRODUTO();
}

void Form_ListaPrecos::cbo_Item_Change() {
  if (ui->cbo_Item->currentText().isEmpty() && ui->cbo_DescricaoItem->currentText().isEmpty()) LIMPA_DADOS_PRODUTO();
}

void Form_ListaPrecos::CARREGA_DADOS_PRODUTO() {
  if (mostrarItem(produto_.id(), ui->cbo_Item, ui->cbo_DescricaoItem)) {
    produto_.definir(produto_.id(), ui->cbo_Item->currentText());
  }
}

void Form_ListaPrecos::LIMPA_DADOS_PRODUTO() {
  produto_.limpar();
  const QSignalBlocker b1(ui->cbo_Item);
  const QSignalBlocker b2(ui->cbo_DescricaoItem);
  C::esvaziar(ui->cbo_Item);
  C::esvaziar(ui->cbo_DescricaoItem);
}

void Form_ListaPrecos::cbo_Vendedor_Click(int indice) { vendedor_.escolher(*ui->cbo_Vendedor, indice); }

void Form_ListaPrecos::cbo_Vendedor_Change(const QString& texto) {
  if (texto.isEmpty()) vendedor_.limpar();
}

// ---------------------------------------------------------------- copy and fill

void Form_ListaPrecos::cmd_Duplicar_Click() {
  const qint64 id = listas_->idSelecionado();
  if (id == 0) return;
  if (!ord::pergunta(QStringLiteral("Lista Numero : ") + QString::number(id) +
                         QStringLiteral("\n\nAtenção!! Deseja realmente Duplicar essa Lista de Preço?"),
                     QStringLiteral("DUPLICANDO..."))) {
    return;
  }
  // The panel is painted before the copy starts; no event is processed
  // while it runs.
  ui->frmAguarde->raise();
  ui->frmAguarde->show();
  ui->frmAguarde->repaint();
  const bool copiada = DUPLICAR_LISTA_DE_PRECO(id);
  ui->frmAguarde->setAutoFillBackground(true);
  ui->frmAguarde->hide();
  if (copiada) CARREGA_LISTVIEW_LISTA_PRECO();
}

bool Form_ListaPrecos::DUPLICAR_LISTA_DE_PRECO(qint64 idListaPreco) {
  try {
    LP::DUPLICAR_LISTA_DE_PRECO(ord::CONEXAO_BANCO(), idListaPreco, G::CARIMBO());
  } catch (const ord::Erro& e) {
    ord::erro(e.texto(), kErro);
    return false;
  }
  return true;
}

void Form_ListaPrecos::cmd_Importar_ITENS_Click() {
  if (listas_->idEdicao() == 0) {
    ord::erro(kNaoSalva, kErro);
    return;
  }
  if (!ord::pergunta(QStringLiteral("Deseja mesmo inserir TODOS os itens para essa lista?\n"
                                    "Essa ação é irreversível e pode levar um tempo."),
                     QStringLiteral("IMPORTANDO..."))) {
    return;
  }
  if (!INSERIR_TODOS_ITENS_NA_LISTA_DE_PRECO()) return;
  CARREGA_LISTVIEW_LISTA_PRECO_ITENS();
  ord::aviso(QStringLiteral("Intens importados com sucesso."), ord::Icone::Exclamacao, QStringLiteral("IMPORTANDO..."));
}

bool Form_ListaPrecos::INSERIR_TODOS_ITENS_NA_LISTA_DE_PRECO() {
  const qint64 id = listas_->idEdicao();
  if (id == 0) return false;
  try {
    LP::INSERIR_TODOS_ITENS_NA_LISTA_DE_PRECO(ord::CONEXAO_BANCO(), id, G::ID_EMPRESA_LOGADA, G::CARIMBO());
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return false;
  }
  return true;
}
