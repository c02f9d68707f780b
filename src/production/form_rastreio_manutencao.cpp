#include "production/form_rastreio_manutencao.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeView>

#include "foundation/mdl_funcoes_tela.h"
#include "foundation/mdl_globais.h"
#include "lookups/mdl_load.h"
#include "lookups/pesquisa.h"
#include "platform/banco.h"
#include "platform/formato.h"
#include "platform/nao_encontrado.h"
#include "platform/prompt.h"
#include "platform/tela.h"
#include "production/form_rastreio_manutencao_documentos.h"
#include "production/mdl_rastreio.h"
#include "screen_kit/entrada_produto.h"
#include "screen_kit/campos.h"
#include "ui_form_rastreio_manutencao.h"

namespace {

using C = ord::ControleCadastro;
using ord::Coluna;

const QString kTela = QStringLiteral("Form_RASTREIO_MANUTENCAO");
using ord::kErro;
const QString kSemProduto = QStringLiteral("Selecione um item para executar a manutenção!");

// The records with their item's code and description and the participant's
// name (none: an empty "Cliente").
const QString kFonte = QStringLiteral("CON_RASTREABILIDADE_MANUTENCAO");

void mostrarNaCombo(QComboBox* cbo, const QString& texto) {
  const QSignalBlocker b(cbo);
  C::definirTexto(cbo, texto);
}

}  // namespace

Form_RASTREIO_MANUTENCAO::Form_RASTREIO_MANUTENCAO(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::Form_RASTREIO_MANUTENCAO>()) {
  ui->setupUi(this);
  montarManutencoes();
  documentos_ = new DocumentosManutencao({.Lstv_Documentos = ui->Lstv_Documentos,
                                          .Lstv_Imagens = ui->Lstv_Imagens,
                                          .cmd_AdicionarDocumento = ui->cmd_AdicionarDocumento,
                                          .cmd_AdicionarImagem = ui->cmd_AdicionarImagem},
                                         this);

  connect(ui->cmd_NOVO, &QPushButton::clicked, this, &Form_RASTREIO_MANUTENCAO::cmd_NOVO_Click);
  connect(ui->cmd_ATUALIZAR, &QPushButton::clicked, this, &Form_RASTREIO_MANUTENCAO::cmd_atualizar_Click);
  connect(ui->cmd_FECHAR, &QPushButton::clicked, this, &Form_RASTREIO_MANUTENCAO::cmd_FECHAR_Click);
  connect(ui->cmd_Busca_entidade, &QPushButton::clicked, this, &Form_RASTREIO_MANUTENCAO::cmd_Busca_entidade_Click);
  // The component opens the row on a double-click; the screen then shows its edit state.
  connect(ui->lstv_Manutencoes, &QTreeView::doubleClicked, this, [this] { mostrarEstado(); });
  connect(ui->cbo_Produtos_Pesquisa, &QComboBox::activated, this,
          &Form_RASTREIO_MANUTENCAO::cbo_Produtos_Pesquisa_Click);
  connect(ui->cbo_Produtos_Codigo_Pesquisa, &QComboBox::activated, this,
          &Form_RASTREIO_MANUTENCAO::cbo_Produtos_Codigo_Pesquisa_Click);
  for (QComboBox* cbo : {ui->cbo_Produtos_Pesquisa, ui->cbo_Produtos_Codigo_Pesquisa}) {
    connect(cbo, &QComboBox::editTextChanged, this, [this] { produtoPesquisaChange(); });
    // Every released key looks the typed text up.
    cbo->installEventFilter(this);
    if (cbo->lineEdit()) cbo->lineEdit()->installEventFilter(this);
  }
  ord::Pesquisa::registrarRecebedor(ord::Pesquisa::Dialogo::Entidade, kTela,
                                    [this](qint64 id) { RECEBE_ID_BUSCA_RASTREIO_MANUTENCAO(id); });
  // The screen sees keys only while it holds the focus itself.
  ord::FiltroTeclado::instalar(this, {.soQuandoTelaTemFoco = true});
}

Form_RASTREIO_MANUTENCAO::~Form_RASTREIO_MANUTENCAO() {
  ord::Pesquisa::removerRecebedor(ord::Pesquisa::Dialogo::Entidade, kTela);
}

QComboBox* Form_RASTREIO_MANUTENCAO::ui_cboPesquisa() const { return ui->cbo_Produtos_Pesquisa; }
QComboBox* Form_RASTREIO_MANUTENCAO::ui_cboCodigoPesquisa() const { return ui->cbo_Produtos_Codigo_Pesquisa; }

// ---------------------------------------------------------------- the components

void Form_RASTREIO_MANUTENCAO::montarManutencoes() {
  produto_ = new ord::EntradaProduto(
      {.descricao = ui->cbo_Produtos, .codigo = ui->cbo_Produtos_Codigo, .quadro = ui->Frame_Manutencao_Item,
       .tituloErro = kErro},
      this);
  manutencoes_ = new C(
      {
          .tabela = {.nome = QStringLiteral("R_MANUTENCAO"),
                     .chave = QStringLiteral("ID_MANUTENCAO"),
                     .exclusao = ord::Exclusao::Nenhuma},
          .fonte = kFonte,
          .ordem = QStringLiteral("ID_MANUTENCAO"),
          .lista = ui->lstv_Manutencoes,
          .quadro = ui->Frame_Manutencao_Item,
          .salvar = ui->cmd_CONFIRMAR,
          .colunas = {Coluna::texto(QStringLiteral("Produto"), QStringLiteral("DESCRI_EXT_ITEM"), 4500),
                      Coluna::texto(QStringLiteral("Cod Produto"), QStringLiteral("COD_EXT_ITEM"), 4500),
                      Coluna::texto(QStringLiteral("Cliente"), QStringLiteral("RazaoSocial"), 4200),
                      Coluna::data(QStringLiteral("Dt. Manut."), QStringLiteral("Data_Manutencao"), 1440),
                      Coluna::oculto(QStringLiteral("ID_EMPRESA"), ord::TipoColuna::Inteiro)},
          .campos = {{.controle = ui->txt_Num_Manutencao},
                     ord::campoChaveMostrada(ui->txt_Entidade, QStringLiteral("ID_ENTIDADE"), idEntidade_,
                                             [](qint64 id) { return MDL_LOAD::RETORNA_NOME_ENTIDADE(id, 0); }),
                     ord::campoDataBr(ui->txt_Dt_Manutencao, QStringLiteral("Data_Manutencao"),
                                      QStringLiteral("Data Inicial"), ord::mensagemDataInvalidaCurta),
                     {.controle = ui->cbo_Produtos},
                     {.controle = ui->cbo_Produtos_Codigo}},
          .filtraEmpresa = true,
          .gravaEmpresa = true,
          .focaPrimeiroCampo = false,
          .tituloErro = kErro,
      },
      *this,
      this);
  ord::ordenarPeloCabecalho(ui->lstv_Manutencoes, manutencoes_->modelo());
}

void Form_RASTREIO_MANUTENCAO::filtroLista(QString& condicoes, ord::Params& params) {
  if (idProdutoPesquisa_ > 0) {
    condicoes += QStringLiteral(" AND ID_ITEM = ?");
    params << idProdutoPesquisa_;
  }
  // Both boxes dates, or no period at all (records without a date then show too).
  const QDate inicio = ord::lerDataBr(ui->txt_Data_Inicio->text());
  const QDate fim = ord::lerDataBr(ui->txt_Data_Fim->text());
  if (inicio.isValid() && fim.isValid()) {
    condicoes += QStringLiteral(" AND Data_Manutencao >= ? AND Data_Manutencao <= ?");
    params << inicio << fim;
  }
}

void Form_RASTREIO_MANUTENCAO::aoLimpar() {
  idEntidade_ = 0;
  produto_->limpar();
}

void Form_RASTREIO_MANUTENCAO::aoAdicionar() {
  documentos_->definirManutencao(0);
  TRAVAR_CAMPOS_SE_ALTERANDO();
}

void Form_RASTREIO_MANUTENCAO::carregarQuadro(const ord::Linha& l) {
  manutencoes_->carregarPadrao(l);
  ui->txt_Num_Manutencao->setText(QString::number(manutencoes_->idEdicao()));
  // The record's product, deleted since or not; the record has no unit or NCM.
  const qint64 item = l.inteiro(QStringLiteral("ID_ITEM"));
  mostrarNaCombo(ui->cbo_Produtos, MDL_LOAD::RETORNA_CAMPO_ITEM(item, 3));
  mostrarNaCombo(ui->cbo_Produtos_Codigo, MDL_LOAD::RETORNA_CAMPO_ITEM(item, 1));
  produto_->produto().definir(item, ui->cbo_Produtos->currentText());
  documentos_->definirManutencao(manutencoes_->idEdicao());
  TRAVAR_CAMPOS_SE_ALTERANDO();
}

bool Form_RASTREIO_MANUTENCAO::valoresDoQuadro(ord::Valores& v) {
  if (produto_->idProduto() <= 0) {
    ord::erro(kSemProduto, kErro);
    return false;
  }
  if (!manutencoes_->valoresPadrao(v)) return false;
  v.emplace_back(QStringLiteral("ID_ITEM"), produto_->idProduto());
  return true;
}

// The frame stays open on the record just saved: documents can be added,
// and a second save updates the same row.
void Form_RASTREIO_MANUTENCAO::depoisDeSalvar(qint64 id) {
  manutencoes_->editar(id);
  mostrarEstado();
}

// ---------------------------------------------------------------- load and states

void Form_RASTREIO_MANUTENCAO::showEvent(QShowEvent* ev) {
  QWidget::showEvent(ev);
  if (!carregada_) Form_Load();
}

void Form_RASTREIO_MANUTENCAO::Form_Load() {
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  try {
    MDL_LOAD::COMPLETAR_COMBO_ITENS(*ui->cbo_Produtos, 3, 0);
    MDL_LOAD::COMPLETAR_COMBO_ITENS(*ui->cbo_Produtos_Pesquisa, 3, 0);
    MDL_LOAD::COMPLETAR_COMBO_ITENS(*ui->cbo_Produtos_Codigo, 1, 0);
    MDL_LOAD::COMPLETAR_COMBO_ITENS(*ui->cbo_Produtos_Codigo_Pesquisa, 1, 0);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
  for (QComboBox* c : {ui->cbo_Produtos, ui->cbo_Produtos_Pesquisa, ui->cbo_Produtos_Codigo,
                       ui->cbo_Produtos_Codigo_Pesquisa}) {
    mostrarNaCombo(c, {});
  }
  IMPUT_DATA();
  manutencoes_->iniciar();
  documentos_->iniciar();
  mostrarEstado();
}

void Form_RASTREIO_MANUTENCAO::IMPUT_DATA() {
  const auto [inicio, fim] = MDL_RASTREIO::PERIODO_PADRAO(QDate::currentDate());
  ui->txt_Data_Inicio->setText(ord::dataBr(inicio));
  ui->txt_Data_Fim->setText(ord::dataBr(fim));
}

void Form_RASTREIO_MANUTENCAO::mostrarEstado() {
  ui->Frame_Manutencao->setHidden(manutencoes_->quadroAberto());
}

qint64 Form_RASTREIO_MANUTENCAO::manutencaoAtual() const { return documentos_->manutencao(); }

bool Form_RASTREIO_MANUTENCAO::alterando() const {
  return manutencoes_->alterando() && manutencoes_->idEdicao() > 0;
}

void Form_RASTREIO_MANUTENCAO::TRAVAR_CAMPOS_SE_ALTERANDO() {
  const bool livre = !alterando();
  ui->cbo_Produtos->setEnabled(livre);
  ui->cbo_Produtos_Codigo->setEnabled(livre);
  ui->cmd_Busca_entidade->setEnabled(livre);
}

void Form_RASTREIO_MANUTENCAO::LIMPA_DADOS_PRODUTO() { produto_->LIMPA_DADOS_PRODUTO(); }

// ---------------------------------------------------------------- records

void Form_RASTREIO_MANUTENCAO::cmd_NOVO_Click() {
  manutencoes_->adicionarClick();
  mostrarEstado();
}

void Form_RASTREIO_MANUTENCAO::cmd_FECHAR_Click() {
  manutencoes_->fecharQuadroClick();
  CARREGA_LISTVIEW_MANUTENCOES();
  mostrarEstado();
}

void Form_RASTREIO_MANUTENCAO::lstv_Manutencoes_DblClick() {
  manutencoes_->listaDblClick();
  mostrarEstado();
}

void Form_RASTREIO_MANUTENCAO::cmd_Busca_entidade_Click() {
  if (!ui->cmd_Busca_entidade->isEnabled()) return;
  ord::Pesquisa::abrirEntidade(kTela);
}

void Form_RASTREIO_MANUTENCAO::RECEBE_ID_BUSCA_RASTREIO_MANUTENCAO(qint64 idEntidade) {
  // A saved record keeps its participant; a hand-back with no record open has nothing to fill.
  if (!manutencoes_->quadroAberto() || alterando()) return;
  idEntidade_ = idEntidade;
  ui->txt_Entidade->setText(MDL_LOAD::RETORNA_NOME_ENTIDADE(idEntidade, 0));
}

// ---------------------------------------------------------------- the search product

void Form_RASTREIO_MANUTENCAO::produtoPesquisaClick(QComboBox* cbo, int campo) {
  idProdutoPesquisa_ = 0;
  try {
    idProdutoPesquisa_ = MDL_LOAD::RETORNA_ID_ITEM(cbo->currentText(), campo);
  } catch (const ord::NaoEncontrado&) {
    // No item has that text (yet): every product is listed.
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return;
  }
  if (idProdutoPesquisa_ > 0) CARREGA_DADOS_PRODUTO_PESQUISA();
  CARREGA_LISTVIEW_MANUTENCOES();
}

void Form_RASTREIO_MANUTENCAO::produtoPesquisaChange() {
  if (!ui->cbo_Produtos_Pesquisa->currentText().isEmpty() || !ui->cbo_Produtos_Codigo_Pesquisa->currentText().isEmpty()) {
    return;
  }
  idProdutoPesquisa_ = 0;
  CARREGA_LISTVIEW_MANUTENCOES();
}

void Form_RASTREIO_MANUTENCAO::CARREGA_DADOS_PRODUTO_PESQUISA() {
  if (idProdutoPesquisa_ <= 0) return;
  try {
    const std::optional<ord::Linha> l = ord::CONEXAO_BANCO().primeira(
        QStringLiteral("SELECT DESCRI_EXT_ITEM, COD_EXT_ITEM FROM ITEM WHERE ID_ITEM = ? AND EXCLUIDO = 0"),
        {idProdutoPesquisa_});
    // A deleted item leaves both boxes as they were.
    if (!l) return;
    mostrarNaCombo(ui->cbo_Produtos_Pesquisa, l->texto(QStringLiteral("DESCRI_EXT_ITEM")));
    mostrarNaCombo(ui->cbo_Produtos_Codigo_Pesquisa, l->texto(QStringLiteral("COD_EXT_ITEM")));
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
}

bool Form_RASTREIO_MANUTENCAO::eventFilter(QObject* alvo, QEvent* ev) {
  if (ev->type() == QEvent::KeyRelease) {
    if (alvo == ui->cbo_Produtos_Pesquisa || alvo == ui->cbo_Produtos_Pesquisa->lineEdit()) {
      cbo_Produtos_Pesquisa_Click();
    } else if (alvo == ui->cbo_Produtos_Codigo_Pesquisa || alvo == ui->cbo_Produtos_Codigo_Pesquisa->lineEdit()) {
      cbo_Produtos_Codigo_Pesquisa_Click();
    }
  }
  return QWidget::eventFilter(alvo, ev);
}
