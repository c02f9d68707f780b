#include "production/form_trackerid.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeView>

#include "foundation/mdl_funcoes_tela.h"
#include "foundation/mdl_globais.h"
#include "lookups/mdl_load.h"
#include "platform/banco.h"
#include "platform/prompt.h"
#include "platform/regra_coluna.h"
#include "platform/tela.h"
#include "production/mdl_rastreio.h"
#include "screen_kit/campos.h"
#include "ui_form_trackerid.h"

namespace {

using C = ord::ControleCadastro;
using ord::Coluna;
using ord::MensagemTela;

using ord::kErro;

}  // namespace

Form_TrackerID::Form_TrackerID(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::Form_TrackerID>()) {
  ui->setupUi(this);
  montarRastreios();
  montarMovimentos();
  connect(ui->cmd_Add, &QPushButton::clicked, this, &Form_TrackerID::cmd_Add_Click);
  connect(ui->cmd_Fechar_Add_Registro, &QPushButton::clicked, this, &Form_TrackerID::cmd_Fechar_Add_Registro_Click);
  connect(ui->cmd_Add_movimentos, &QPushButton::clicked, this, &Form_TrackerID::cmd_Add_movimentos_Click);
  connect(ui->cbo_PedidoCompra, &QComboBox::activated, this, &Form_TrackerID::cbo_PedidoCompra_Click);
  connect(ui->cbo_PedidoVenda, &QComboBox::activated, this, &Form_TrackerID::cbo_PedidoVenda_Click);
  // Emptying a box lets its order go; typing alone picks nothing.
  connect(ui->cbo_PedidoCompra, &QComboBox::editTextChanged, this, &Form_TrackerID::cbo_PedidoCompra_Change);
  connect(ui->cbo_PedidoVenda, &QComboBox::editTextChanged, this, &Form_TrackerID::cbo_PedidoVenda_Change);
  connect(ui->cmd_Salvar, &QAbstractButton::clicked, this, &Form_TrackerID::cmd_Salvar_Click);
  connect(ui->cmd_EXCLUIR, &QAbstractButton::clicked, this, &Form_TrackerID::cmd_EXCLUIR_Click);
  connect(ui->cmd_Salvar_Rastreio_Movimentos, &QAbstractButton::clicked, this,
          &Form_TrackerID::cmd_Salvar_Rastreio_Movimentos_Click);
  connect(ui->cmd_fechar_Frame_movimentos, &QAbstractButton::clicked, this,
          &Form_TrackerID::cmd_fechar_Frame_movimentos_Click);
  ord::FiltroTeclado::instalar(this);
}

Form_TrackerID::~Form_TrackerID() = default;

QComboBox* Form_TrackerID::comboCompra() const { return ui->cbo_PedidoCompra; }
QComboBox* Form_TrackerID::comboVenda() const { return ui->cbo_PedidoVenda; }

// ---------------------------------------------------------------- the components

void Form_TrackerID::montarRastreios() {
  rastreios_ = new C(
      {
          .tabela = {.nome = QStringLiteral("RASTREIO"), .chave = QStringLiteral("ID_RASTREIO")},
          .ordem = QStringLiteral("ID_RASTREIO DESC"),
          .lista = ui->lstv_Rastreio,
          .quadro = ui->Frame_Rastreio,
          .excluir = ui->cmd_EXCLUIR,
          .salvar = ui->cmd_Salvar,
          .colunas = {Coluna::texto(QStringLiteral("Descrição Rastreio"), QStringLiteral("DESCRICAO_RASTREIO"), 9000)},
          .campos = {C::campo(ui->txt_Descricao_Rastreio, {.coluna = QStringLiteral("DESCRICAO_RASTREIO"),
                                                           .tamanho = 150})},
          .perguntaExcluir = {QStringLiteral("Deseja realmente Excluir esse Rastreio?"), QStringLiteral("EXCLUINDO"),
                              ord::Icone::Pergunta},
          // The frame writes into the row it was opened on, and movements
          // cannot be entered for another one meanwhile.
          .trava = ord::TravaLista::QuadroAberto,
          .travadosNoQuadro = {ui->frame_Controles_1},
          .todasAsTeclas = true,  // its key-release handler runs for every key
          .botoesDaTela = ord::BotaoDaTela::Excluir | ord::BotaoDaTela::Salvar | ord::BotaoDaTela::DuploClique,
          .tituloErro = kErro,
      },
      *this,
      this);
  connect(ui->lstv_Rastreio, &QTreeView::doubleClicked, this, &Form_TrackerID::lstv_Rastreio_DblClick);
}

void Form_TrackerID::aoClicar(qint64 id) { definirAtual(id); }

// A deleted tracking ID stops being current: its movements leave the list.
void Form_TrackerID::depoisDeExcluir(qint64 id) {
  if (id == rastreioAtual()) definirAtual(0);
}

void Form_TrackerID::montarMovimentos() {
  movimentos_ = new C(
      {
          .tabela = {.nome = QStringLiteral("RASTREIO_MOVIMENTOS"),
                     .chave = QStringLiteral("ID_RASTREIO_MOVIMENTO"),
                     .exclusao = ord::Exclusao::Nenhuma,
                     .pai = QStringLiteral("ID_RASTREIO")},
          .fonte = QStringLiteral("CON_RASTREIO_MOVIMENTOS"),
          .ordem = QStringLiteral("ID_RASTREIO_MOVIMENTO"),
          .lista = ui->lstv_Rastreio_Movimentos,
          .quadro = ui->frame_Rastreio_Movimentos,
          .salvar = ui->cmd_Salvar_Rastreio_Movimentos,
          .fechar = ui->cmd_fechar_Frame_movimentos,
          .colunas = {Coluna::inteiro(QStringLiteral("Ped, de Compra"), QStringLiteral("ID_PEDIDO_COMPRA"), 1300,
                                      Qt::AlignLeft),
                      Coluna::inteiro(QStringLiteral("Ped. de Venda"), QStringLiteral("ID_PEDIDO_VENDA"), 1300,
                                      Qt::AlignLeft),
                      Coluna::texto(QStringLiteral("Invoice"), QStringLiteral("INVOICE"), 4200),
                      Coluna::data(QStringLiteral("Data da Invoice"), QStringLiteral("DATA_INVOICE"), 1500),
                      Coluna::numero(QStringLiteral("Valor Invoice"), QStringLiteral("VALOR_INVOICE"), 1500,
                                     QStringLiteral("###,##0.00")),
                      Coluna::data(QStringLiteral("Dt. Prev. Chegada"), QStringLiteral("DATA_PREVISAO_CHEGADA"), 1700),
                      Coluna::oculto(QStringLiteral("ID_PEDIDO_COMPRA_ITEM"), ord::TipoColuna::Inteiro),
                      Coluna::oculto(QStringLiteral("N_Item_Ped_Compra"), ord::TipoColuna::Inteiro),
                      Coluna::oculto(QStringLiteral("ID_PEDIDO_VENDA_ITEM"), ord::TipoColuna::Inteiro),
                      Coluna::oculto(QStringLiteral("N_Item_Ped_Venda"), ord::TipoColuna::Inteiro)},
          .campos = {ord::campoSoLimpa(ui->cbo_PedidoCompra),
                     ord::campoSoLimpa(ui->cbo_PedidoVenda),
                     C::campoTexto(ui->txt_Invoice, QStringLiteral("INVOICE"), 100),
                     ord::campoDataBr(ui->txt_Invoice_data, QStringLiteral("DATA_INVOICE"),
                                      QStringLiteral("Data Invoice"), ord::mensagemDataInvalidaCurta),
                     ord::campoValorBr(ui->txt_Invoice_valor, QStringLiteral("VALOR_INVOICE"),
                                       QStringLiteral("Valor Invoice")),
                     ord::campoDataBr(ui->txt_Invoice_previsao, QStringLiteral("DATA_PREVISAO_CHEGADA"),
                                      QStringLiteral("Data Previsão Chegada"), ord::mensagemDataInvalidaCurta)},
          .trava = ord::TravaLista::QuadroAberto,
          .travadosNoQuadro = {ui->lstv_Rastreio, ui->frame_Controles},
          .abreNoDuploClique = false,
          .botoesDaTela = ord::BotaoDaTela::Salvar | ord::BotaoDaTela::Fechar,
          .tituloErro = kErro,
      },
      ganchosMovimentos_,
      this);
}

void Form_TrackerID::GanchosMovimentos::aoLimpar() {
  t.compra_.limpar();
  t.venda_.limpar();
}

bool Form_TrackerID::GanchosMovimentos::valoresDoQuadro(ord::Valores& v) {
  if (!t.movimentos_->valoresPadrao(v)) return false;
  v.emplace_back(QStringLiteral("ID_PEDIDO_COMPRA"), t.compra_.chave(*t.ui->cbo_PedidoCompra));
  v.emplace_back(QStringLiteral("ID_PEDIDO_VENDA"), t.venda_.chave(*t.ui->cbo_PedidoVenda));
  return true;
}

// ---------------------------------------------------------------- load and states

void Form_TrackerID::showEvent(QShowEvent* ev) {
  QWidget::showEvent(ev);
  if (!carregada_) Form_Load();
}

void Form_TrackerID::Form_Load() {
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  rastreios_->iniciar();
  movimentos_->iniciar();
  definirAtual(0);
  try {
    MDL_LOAD::LOAD_COMBO_PEDIDOS_COMPRA_RECEBIDOS(*ui->cbo_PedidoCompra);
    MDL_LOAD::LOAD_COMBO_PEDIDOS_VENDA(*ui->cbo_PedidoVenda);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
  for (QComboBox* c : {ui->cbo_PedidoCompra, ui->cbo_PedidoVenda}) {
    const QSignalBlocker b(c);
    C::definirTexto(c, {});
  }
}

void Form_TrackerID::lstv_Rastreio_DblClick() {
  rastreios_->listaDblClick();
  // The row opened by a double-click is the current one.
  if (rastreios_->quadroAberto() && rastreios_->idEdicao() > 0) definirAtual(rastreios_->idEdicao());
}

void Form_TrackerID::definirAtual(qint64 id) {
  movimentos_->definirPai(id);
  ui->lbl_Cod_Rastreio->clear();
}

// ---------------------------------------------------------------- tracking IDs

void Form_TrackerID::lstv_Rastreio_Click() {
  if (!ui->lstv_Rastreio->isEnabled()) return;
  definirAtual(rastreios_->idSelecionado());
}

bool Form_TrackerID::CRIAR_ID_RASTREIO_AUTOMATICAMENTE() {
  MDL_RASTREIO::NovoRastreio novo;
  try {
    novo = MDL_RASTREIO::CRIAR_ID_RASTREIO(MDL_GLOBAIS::CARIMBO());
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return false;
  }
  definirAtual(novo.id);
  return rastreios_->editar(novo.id);
}

void Form_TrackerID::cmd_Add_Click() {
  // The frame covers the bar while it is open.
  if (rastreios_->quadroAberto()) return;
  CRIAR_ID_RASTREIO_AUTOMATICAMENTE();
}

void Form_TrackerID::cmd_Fechar_Add_Registro_Click() {
  rastreios_->fecharQuadroClick();
  CARREGA_LISTVIEW_RASTREIO();
}

// ---------------------------------------------------------------- movements

void Form_TrackerID::cmd_Add_movimentos_Click() {
  if (rastreioAtual() == 0 || movimentos_->quadroAberto() || rastreios_->quadroAberto()) return;
  movimentos_->adicionarClick();
  // The code of the tracking ID the movement is entered for.
  ui->lbl_Cod_Rastreio->setText(MDL_LOAD::RETORNA_RASTREIO(rastreioAtual()));
}
