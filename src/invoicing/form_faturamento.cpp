#include "invoicing/form_faturamento.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QStyle>
#include <QTime>
#include <QToolButton>

#include "foundation/mdl_funcoes_tela.h"
#include "foundation/mdl_globais.h"
#include "invoicing/codigos_nfe.h"
#include "invoicing/mdl_nf_itens.h"
#include "invoicing/mdl_nf_saida.h"
#include "invoicing/textos_faturamento.h"
#include "lookups/mdl_load.h"
#include "lookups/pesquisa.h"
#include "platform/formato.h"
#include "platform/nao_encontrado.h"
#include "platform/prompt.h"
#include "platform/tela.h"
#include "screen_kit/apoio_telas.h"
#include "ui_form_faturamento.h"

namespace G = MDL_GLOBAIS;

namespace {

using faturamento::kTela;
using faturamento::kErro;
using faturamento::kErroPonto;
using faturamento::kSalveCabecalho;

using C = ord::ControleCadastro;
using ord::Icone;

const QString kCaption = QStringLiteral("    NF-e | F2 = Novo Registro ");
const QString kLembreSalvar = QStringLiteral("Lembre-se de Salvar a Nota Fiscal ao Alterar/Adicionar informações");
const QString kTituloLembre = QStringLiteral("Salve a Nota Fiscal");
const QString kSemEmpresa = QStringLiteral("Nenhuma Empresa Selecionada. Refaça o LOGIN");
const QString kNaoEncontrada = QStringLiteral("Nota Fiscal não encontrada");

// The navigation list: the company's 250 invoices with the highest numbers,
// highest first (an invoice without number last).
const QString kOrdemNavegacao = QStringLiteral("NUMERO_NFe DESC NULLS LAST, ID_NOTA_FISCAL_SAIDA DESC");
constexpr qint64 kNotasNavegacao = 250;

// A text set from the program, not typed: no change handler runs.
void definir(QWidget* w, const QString& texto) {
  const QSignalBlocker bloqueio(w);
  C::definirTexto(w, texto);
}
void esvaziar(QWidget* w) {
  const QSignalBlocker bloqueio(w);
  C::esvaziar(w);
}
QString texto(const QWidget* w) { return C::textoDe(w); }

// The texts a column holds when "present": neither Null nor an empty text.
void seTiver(const ord::Linha& l, const QString& coluna, QWidget* w) {
  if (l.nulo(coluna)) return;
  const QString t = l.texto(coluna);
  if (!t.isEmpty()) definir(w, t);
}

std::optional<QTime> lerHora(const QString& t) {
  for (const char* f : {"H:mm:ss", "H:mm"}) {
    const QTime h = QTime::fromString(t.trimmed(), QString::fromLatin1(f));
    if (h.isValid()) return h;
  }
  return std::nullopt;
}

QString horaAgora() { return QTime::currentTime().toString(QStringLiteral("HH:mm:ss")); }

// The address line `ler` gives for id; its message when there is none. A
// failure to read is shown and leaves the line empty; the caller goes on.
QString linhaEndereco(qint64 id, std::optional<QString> (*ler)(ord::Banco&, qint64), const QString& falta) {
  if (id == 0) return {};
  try {
    if (const std::optional<QString> linha = ler(ord::CONEXAO_BANCO(), id)) return *linha;
    ord::erro(falta, kErro);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
  return {};
}

void invalido(QWidget* w, const QString& campo) {
  ord::erro(QStringLiteral("Valor inválido no campo %1. Verifique.").arg(campo), kErro);
  w->setFocus(Qt::OtherFocusReason);
}

}  // namespace

Form_FATURAMENTO::Form_FATURAMENTO(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::Form_FATURAMENTO>()) {
  ui->setupUi(this);
  totais_ = {ui->TXT_TOTAL_NF_0,  ui->TXT_TOTAL_NF_1,  ui->TXT_TOTAL_NF_2,  ui->TXT_TOTAL_NF_3,  ui->TXT_TOTAL_NF_4,
             ui->TXT_TOTAL_NF_5,  ui->TXT_TOTAL_NF_6,  ui->TXT_TOTAL_NF_7,  ui->TXT_TOTAL_NF_8,  ui->TXT_TOTAL_NF_9,
             ui->TXT_TOTAL_NF_10, ui->TXT_TOTAL_NF_11, ui->TXT_TOTAL_NF_12, ui->TXT_TOTAL_NF_13, ui->TXT_TOTAL_NF_14,
             ui->TXT_TOTAL_NF_15, ui->TXT_TOTAL_NF_16, ui->TXT_TOTAL_NF_17, ui->TXT_TOTAL_NF_18, ui->TXT_TOTAL_NF_19,
             ui->TXT_TOTAL_NF_20, ui->TXT_TOTAL_NF_21, ui->TXT_TOTAL_NF_22, ui->TXT_TOTAL_NF_23, ui->TXT_TOTAL_NF_24,
             ui->TXT_TOTAL_NF_25, ui->TXT_TOTAL_NF_26, ui->TXT_TOTAL_NF_27, ui->TXT_TOTAL_NF_28};

  // Picture buttons: the tooltip says what each does.
  const std::pair<QToolButton*, QStyle::StandardPixmap> figuras[] = {
      {ui->cmd_NovoRegistro, QStyle::SP_FileIcon},
      {ui->cmd_NovoRegistro_Modelo, QStyle::SP_FileDialogNewFolder},
      {ui->cmd_Editar_NF, QStyle::SP_FileDialogDetailedView},
      {ui->cmd_nf_anterior, QStyle::SP_ArrowBack},
      {ui->cmd_nf_proxima, QStyle::SP_ArrowForward},
      {ui->cmd_pesquisa_NF, QStyle::SP_FileDialogContentsView},
      {ui->cmd_Busca_entidade, QStyle::SP_FileDialogContentsView},
      {ui->cmd_Excluir_Entidade, QStyle::SP_TrashIcon},
      {ui->cmd_SalvarNF, QStyle::SP_DialogApplyButton},
      {ui->cmd_SalvarNF_2, QStyle::SP_DialogSaveButton},
      {ui->cmd_AdicionarItens, QStyle::SP_FileIcon},
      {ui->cmd_excluir_item, QStyle::SP_TrashIcon},
      {ui->cmd_add_Itens_Pedido, QStyle::SP_ArrowDown},
      {ui->cmd_SalvarItem, QStyle::SP_DialogApplyButton},
      {ui->cmd_FecharAdicionarItem, QStyle::SP_ArrowBack},
      {ui->cmd_load_item_pesquisa, QStyle::SP_FileDialogContentsView},
      {ui->cmd_prox1, QStyle::SP_MediaSkipForward},
      {ui->cmd_prox2, QStyle::SP_MediaSkipForward},
      {ui->cmd_add_termo_fiscal, QStyle::SP_FileDialogNewFolder},
      {ui->cmd_Caminho_XML_refNFe, QStyle::SP_DirOpenIcon},
      {ui->cmd_HabilitarCancelamento, QStyle::SP_FileDialogDetailedView},
      {ui->Cmd_CancelarNFe, QStyle::SP_DialogCancelButton},
      {ui->cmd_Add_XML, QStyle::SP_DialogOpenButton},
      {ui->cmd_GET_XML, QStyle::SP_DialogSaveButton},
      {ui->cmd_GerarNFe, QStyle::SP_FileDialogEnd},
      {ui->cmd_Gerar_Contas, QStyle::SP_FileDialogDetailedView},
      {ui->cmd_ConfirmaCReceber, QStyle::SP_DialogApplyButton},
      {ui->cmd_fechar_Mov_CReceber, QStyle::SP_ArrowBack},
      {ui->cmdOk1, QStyle::SP_DialogOkButton},
      {ui->cmdCancela1, QStyle::SP_DialogCancelButton},
      {ui->cmd_add_todos_itens, QStyle::SP_ArrowDown},
      {ui->cmd_fechar_pesq_ped_venda, QStyle::SP_ArrowBack},
  };
  for (const auto& [botao, figura] : figuras) botao->setIcon(style()->standardIcon(figura));

  // The invoices the screen moves over: rows of the component without a
  // view, moved over by position and never shown.
  cabecalho_ = new C(
      {
          .tabela = {.nome = QStringLiteral("NOTA_FISCAL_SAIDA"),
                     .chave = QStringLiteral("ID_NOTA_FISCAL_SAIDA"),
                     .exclusao = ord::Exclusao::Nenhuma},
          .fonte = QStringLiteral("(SELECT ID_NOTA_FISCAL_SAIDA, ID_EMPRESA, NUMERO_NFe FROM NOTA_FISCAL_SAIDA) X"),
          .condicao = QString(),
          .ordem = kOrdemNavegacao,
          .colunas = {ord::Coluna::oculto(QStringLiteral("NUMERO_NFe"))},
          .tituloErro = kErroPonto,
      },
      this);
  // Neither shape tests EXCLUIDO or CANCELADA: cancelled invoices are browsed too.
  cabecalho_->filtroLista = [this](QString& condicoes, ord::Params& params) {
    if (notaUnica_ > 0) {
      condicoes += QStringLiteral(" AND ID_NOTA_FISCAL_SAIDA = ?");
      params << notaUnica_;
    } else {
      condicoes += QStringLiteral(" AND ID_EMPRESA = ?");
      params << G::ID_EMPRESA_LOGADA;
    }
  };
  cabecalho_->limiteLista = [] { return std::optional<qint64>(kNotasNavegacao); };
  cabecalho_->aoClicar = [this](qint64 id) {
    if (id == 0) return;
    CARREGA_NOTA();
    CARREGA_LISTVIEW_ITENS_NOTA();
  };

  const QString dinheiro = QStringLiteral("###,##0.00");
  itens_ = new C(
      {
          .tabela = MDL_NF_ITENS::TABELA_ITENS(),
          .fonte = QStringLiteral("CON_NF_SAIDA_ITENS"),
          .lista = ui->LstV_NFItens,
          .quadro = ui->frame_AdicionarItens,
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
          // The item buttons and the list's double-click run the item entry's
          // handlers (form_faturamento_itens.cpp), which use this frame.
          .trava = ord::TravaLista::QuadroAberto,
          .focaPrimeiroCampo = false,
          .abreNoDuploClique = false,
          .tituloErro = kErroPonto,
      },
      this);
  itens_->aoClicar = [this](qint64 id) { estado_.ID_NF_Saida_Item = id; };
  // A refilled list has no selection: the item clicked before is no longer chosen.
  itens_->aoListar = [this] { estado_.ID_NF_Saida_Item = 0; };

  receber_ = new C(
      {
          .tabela = {.nome = QStringLiteral("C_PAGAR_RECEBER"),
                     .chave = QStringLiteral("ID_C_PAGAR_RECEBER"),
                     .exclusao = ord::Exclusao::Nenhuma},
          .condicao = QStringLiteral("EXCLUIDO = 0 AND C_RECEBER = 1"),
          .ordem = QStringLiteral("Data_Vencimento NULLS FIRST, ID_C_PAGAR_RECEBER"),
          .lista = ui->LstV_CReceber,
          .colunas = {ord::Coluna::texto(QStringLiteral("Título"), QStringLiteral("Titulo"), 1589, Qt::AlignHCenter),
                      ord::Coluna::data(QStringLiteral("Vencimento"), QStringLiteral("Data_Vencimento"), 2118),
                      ord::Coluna::numero(QStringLiteral("Valor"), QStringLiteral("Valor"), 2205, dinheiro)},
          .filtraEmpresa = true,
          .tituloErro = kErroPonto,
      },
      this);
  // The invoice's titles; with no invoice shown, none (titles of vouchers and
  // goods receipts have no invoice either).
  receber_->filtroLista = [this](QString& condicoes, ord::Params& params) {
    condicoes += QStringLiteral(" AND ID_NOTA_FISCAL_SAIDA = ? AND ID_NOTA_FISCAL_SAIDA > 0");
    params << estado_.ID_NF_Saida;
  };
  receber_->aoClicar = [this](qint64 id) { estado_.ID_Titulo_Receber = id; };

  connect(ui->cmd_NovoRegistro, &QToolButton::clicked, this, &Form_FATURAMENTO::cmd_NovoRegistro_Click);
  connect(ui->cmd_NovoRegistro_Modelo, &QToolButton::clicked, this, &Form_FATURAMENTO::cmd_NovoRegistro_Modelo_Click);
  connect(ui->cmd_Editar_NF, &QToolButton::clicked, this, &Form_FATURAMENTO::cmd_Editar_NF_Click);
  connect(ui->cmd_SalvarNF, &QToolButton::clicked, this, &Form_FATURAMENTO::cmd_SalvarNF_Click);
  connect(ui->cmd_SalvarNF_2, &QToolButton::clicked, this, &Form_FATURAMENTO::cmd_SalvarNF_2_Click);
  connect(ui->cmd_add_termo_fiscal, &QToolButton::clicked, this, &Form_FATURAMENTO::cmd_add_termo_fiscal_Click);
  connect(ui->cmd_nf_proxima, &QToolButton::clicked, this, &Form_FATURAMENTO::cmd_nf_proxima_Click);
  connect(ui->cmd_nf_anterior, &QToolButton::clicked, this, &Form_FATURAMENTO::cmd_nf_anterior_Click);
  connect(ui->cmd_pesquisa_NF, &QToolButton::clicked, this, &Form_FATURAMENTO::cmd_pesquisa_NF_Click);
  connect(ui->cmdOk1, &QToolButton::clicked, this, &Form_FATURAMENTO::cmdOk1_Click);
  connect(ui->cmdCancela1, &QToolButton::clicked, this, &Form_FATURAMENTO::cmdCancela1_Click);
  connect(ui->cmd_Busca_entidade, &QToolButton::clicked, this, &Form_FATURAMENTO::cmd_Busca_entidade_Click);
  connect(ui->cmd_Add_XML, &QToolButton::clicked, this, &Form_FATURAMENTO::cmd_Add_XML_Click);
  connect(ui->cmd_GET_XML, &QToolButton::clicked, this, &Form_FATURAMENTO::cmd_GET_XML_Click);
  connect(ui->cmd_Caminho_XML_refNFe, &QToolButton::clicked, this, &Form_FATURAMENTO::cmd_Caminho_XML_refNFe_Click);
  connect(ui->cmd_prox1, &QToolButton::clicked, this, &Form_FATURAMENTO::cmd_prox1_Click);
  connect(ui->cmd_prox2, &QToolButton::clicked, this, &Form_FATURAMENTO::cmd_prox2_Click);
  connect(ui->cbo_FormaPgto, &QComboBox::activated, this, &Form_FATURAMENTO::cbo_FormaPgto_Click);
  connect(ui->cbo_FormaPgto, &QComboBox::editTextChanged, this, &Form_FATURAMENTO::cbo_FormaPgto_Change);
  connect(ui->cbo_Transportadora, &QComboBox::activated, this, &Form_FATURAMENTO::cbo_Transportadora_Click);
  connect(ui->cbo_Transportadora, &QComboBox::editTextChanged, this, &Form_FATURAMENTO::cbo_Transportadora_Change);
  connect(ui->cbo_TermoFiscal, &QComboBox::activated, this, &Form_FATURAMENTO::cbo_TermoFiscal_Click);
  connect(ui->cbo_TermoFiscal, &QComboBox::editTextChanged, this, &Form_FATURAMENTO::cbo_TermoFiscal_Change);
  connect(ui->cbo_Local_Entrega, &QComboBox::activated, this, &Form_FATURAMENTO::cbo_Local_Entrega_Click);
  connect(ui->cbo_Local_Entrega, &QComboBox::editTextChanged, this, &Form_FATURAMENTO::cbo_Local_Entrega_Change);
  connect(ui->cbo_MarketPlace, &QComboBox::activated, this, &Form_FATURAMENTO::cbo_MarketPlace_Click);
  connect(ui->cbo_Meio_Pagamento, &QComboBox::activated, this, &Form_FATURAMENTO::cbo_Meio_Pagamento_Click);
  connect(ui->cbo_Tipo_operacao, &QComboBox::activated, this, &Form_FATURAMENTO::cbo_Tipo_operacao_Click);

  ligarImpostos();
  ligarItens();
  ligarEfeitos();

  ord::FiltroTeclado::instalar(this, {.teclaDaTela = [this](int tecla) { return Form_KeyDown(tecla); }});
  ord::Pesquisa::registrarRecebedor(ord::Pesquisa::Dialogo::Entidade, kTela, [this](qint64) { RECEBE_ID_BUSCA(); });
  setWindowTitle(QStringLiteral("   NF-e | F2 = Novo Registro"));
}

Form_FATURAMENTO::~Form_FATURAMENTO() {
  ord::Pesquisa::removerRecebedor(ord::Pesquisa::Dialogo::Entidade, kTela);
  ord::Pesquisa::removerRecebedor(ord::Pesquisa::Dialogo::Item, kTela);
}

// ---------------------------------------------------------------- load, activation, keys, close

void Form_FATURAMENTO::showEvent(QShowEvent* ev) {
  QWidget::showEvent(ev);
  if (carregada_) return;
  Form_Load();
  ord::ligarAtivacao(this, [this] { Form_Activate(); });
}

void Form_FATURAMENTO::carregarCaixas() {
  // Each list that cannot be read is told once and stays empty; the others still fill.
  bool falhou = false;
  const auto carregar = [&](const std::function<void()>& fn) {
    try {
      fn();
    } catch (const ord::ErroBanco& e) {
      if (!falhou) ord::erro(e.texto(), kErroPonto);
      falhou = true;
    }
  };
  carregar([&] { MDL_LOAD::LOAD_COMBO_ENTIDADES(*ui->cbo_Transportadora, 0, 2); });
  carregar([&] { MDL_LOAD::LOAD_COMBO_FORMA_PGTO(*ui->cbo_FormaPgto); });
  carregar([&] { MDL_LOAD::LOAD_COMBO_UF(*ui->cbo_UF_Placa); });
  carregar([&] { MDL_LOAD::LOAD_COMBO_UF(*ui->cbo_UF_ST); });
  carregar([&] { MDL_LOAD::LOAD_COMBO_CEST(*ui->cbo_CEST); });
  carregar([&] { MDL_LOAD::LOAD_COMBO_TERMOS_FISCAIS(*ui->cbo_TermoFiscal); });
  carregar([&] { MDL_LOAD::LOAD_COMBO_NATUREZA_OPERACAO(*ui->cbo_Natureza_Operacao); });
  carregar([&] { MDL_LOAD::LOAD_COMBO_ENTIDADES_MARKETPLACE(*ui->cbo_MarketPlace); });
  carregar([&] { MDL_LOAD::LOAD_COMBO_ITENS(*ui->cbo_Produtos, 3, 1); });
  carregar([&] { MDL_LOAD::LOAD_COMBO_ITENS(*ui->cbo_Produtos_Codigo, 1, 1); });
  carregar([&] { MDL_LOAD::LOAD_COMBO_CFOP(*ui->cbo_CFOP_Item); });
  carregar([&] { MDL_LOAD::LOAD_COMBO_UNIDADES(*ui->cbo_Unidade_item); });
  carregar([&] { MDL_LOAD::LOAD_COMBO_ORIGEM(*ui->cbo_OrigemMP); });
  carregar([&] { MDL_LOAD::LOAD_COMBO_CRT(*ui->cbo_CRT); });
  carregar([&] { MDL_LOAD::LOAD_COMBO_CELI(*ui->cbo_CELI); });
  carregar([&] { MDL_LOAD::LOAD_COMBO_CST_IPI(*ui->cbo_CST_IPI); });
  carregar([&] { MDL_LOAD::LOAD_COMBO_CST_PIS(*ui->cbo_CST_PIS); });
  carregar([&] { MDL_LOAD::LOAD_COMBO_CST_COFINS(*ui->cbo_CST_COFINS); });
  carregar([&] { MDL_LOAD::LOAD_COMBO_MOTIVO_DESON_ICMS(*ui->cbo_motivo_deson); });
  carregar([&] { MDL_LOAD::LOAD_COMBO_DEPOSITOS(*ui->cbo_DepositoEstoque); });
  carregar([&] { MDL_LOAD::LOAD_COMBO_ENTIDADES(*ui->cbo_Vendedor_Comissao, 0, 5); });
  carregar([&] { MDL_LOAD::LOAD_COMBO_MODELOS_NFE(*ui->cbo_Modelo_NFe); });
  LOAD_COMBO_SEM_DADOS_NO_BANCO();
  // The default template's name; no default leaves the box empty.
  carregar([&] { definir(ui->cbo_Modelo_NFe, MDL_LOAD::RETORNA_MODELO_NFE_PADRAO()); });
}

void Form_FATURAMENTO::Form_Load() {
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  carregarCaixas();
  DESABILITA_CAMPOS();
  ABRE_NOTA(0);
  CARREGA_NOTA();
  CARREGA_LISTVIEW_ITENS_NOTA();
  ui->cmd_SalvarNF->setEnabled(false);
  ui->SSTab1->setCurrentIndex(0);
}

void Form_FATURAMENTO::Form_Activate() {
  // The item's regime is the company's again, and the ICMS situations listed are that regime's.
  qint64 crt = 0;
  try {
    const std::optional<qint64> r = MDL_LOAD::RETORNA_ID_CRT_ENTIDADE(G::ID_ENTIDADE_LOGADA);
    if (r) crt = *r;
    else ord::aviso(MDL_LOAD::MSG_CRT_NAO_CADASTRADO, Icone::Exclamacao, QStringLiteral("ATENÇÃO"));
    estado_.ID_CRT = crt;
    MDL_LOAD::LOAD_COMBO_CST_ICMS(*ui->cbo_CST_ICMS, crt);
  } catch (const ord::ErroBanco& e) {
    estado_.ID_CRT = crt;
    ord::erro(e.texto(), kErroPonto);
  }
}

bool Form_FATURAMENTO::Form_KeyDown(int tecla) {
  if (tecla != Qt::Key_F2) return false;
  // F2 is the new-invoice button: while that is disabled (an invoice or an
  // item open for change) it does nothing, so no edit is thrown away.
  if (ui->cmd_NovoRegistro->isEnabled()) cmd_NovoRegistro_Click();
  return true;
}

void Form_FATURAMENTO::closeEvent(QCloseEvent* ev) {
  if (estado_.Alterando || estado_.Alterando_Item) {
    ev->ignore();
    ord::erro(QStringLiteral("Antes de Sair, Salve a Alteração em Andamento."), kErro);
    return;
  }
  QWidget::closeEvent(ev);
}

void Form_FATURAMENTO::cmd_prox1_Click() {
  if (ui->SSTab2->currentIndex() + 1 < ui->SSTab2->count()) ui->SSTab2->setCurrentIndex(ui->SSTab2->currentIndex() + 1);
}

void Form_FATURAMENTO::cmd_prox2_Click() {
  QTabWidget* t = ui->SSTab_Impostos;
  if (t->currentIndex() + 1 < t->count()) t->setCurrentIndex(t->currentIndex() + 1);
}

// ---------------------------------------------------------------- fixed lists

void Form_FATURAMENTO::LOAD_COMBO_SEM_DADOS_NO_BANCO() {
  // Added after what the database loaders put in; no entry is chosen.
  const std::pair<QComboBox*, QStringList> listas[] = {
      {ui->cbo_serie, CODIGOS_NFE::SERIES()},
      {ui->cbo_Tipo_operacao, CODIGOS_NFE::TIPO_OPERACAO},
      {ui->cbo_destino_operacao, CODIGOS_NFE::DESTINO_OPERACAO},
      {ui->cbo_tipo_emissao, CODIGOS_NFE::TIPO_EMISSAO},
      {ui->cbo_finalidade_emissao, CODIGOS_NFE::FINALIDADE_EMISSAO},
      {ui->cbo_consumidor_final, CODIGOS_NFE::CONSUMIDOR_FINAL},
      {ui->cbo_Natureza_Operacao, CODIGOS_NFE::NATUREZA_OPERACAO},
      {ui->cbo_Meio_Pagamento, CODIGOS_NFE::MEIO_PAGAMENTO},
      {ui->cbo_tipo_pagamento, CODIGOS_NFE::TIPO_PAGAMENTO},
      {ui->cbo_FreteporConta, CODIGOS_NFE::MODALIDADE_FRETE},
  };
  for (const auto& [cbo, entradas] : listas) {
    const QSignalBlocker bloqueio(cbo);
    cbo->addItems(entradas);
    C::esvaziar(cbo);
  }
}

// ---------------------------------------------------------------- navigation

int Form_FATURAMENTO::linhaAtual() const { return cabecalho_->linhaAtual(); }

void Form_FATURAMENTO::irPara(int linha) {
  if (linha >= 0 && linha < cabecalho_->linhas()) cabecalho_->irPara(linha);
}

qint64 Form_FATURAMENTO::idAtual() const { return cabecalho_->idSelecionado(); }

void Form_FATURAMENTO::ABRE_NOTA(qint64 idNota) {
  notaUnica_ = idNota > 0 ? idNota : 0;
  cabecalho_->carregarLista();
  irPara(0);
}

void Form_FATURAMENTO::cmd_nf_proxima_Click() {
  // Towards higher numbers; on the first row it stays and loads nothing.
  const int i = linhaAtual();
  if (i > 0) {
    irPara(i - 1);
    CARREGA_NOTA();
  }
  CARREGA_LISTVIEW_ITENS_NOTA();
  CHK_BOTOES_BASEADO_NA_HORA();
}

void Form_FATURAMENTO::cmd_nf_anterior_Click() {
  // Towards lower numbers; on the last row it stays and loads nothing.
  const int i = linhaAtual();
  if (i >= 0 && i + 1 < cabecalho_->linhas()) {
    irPara(i + 1);
    CARREGA_NOTA();
  }
  CARREGA_LISTVIEW_ITENS_NOTA();
  CHK_BOTOES_BASEADO_NA_HORA();
}

void Form_FATURAMENTO::cmd_pesquisa_NF_Click() {
  ui->txt_pesquisa_NFe->clear();
  ui->frm_pesquisa_NFe->show();
  ui->frm_pesquisa_NFe->raise();
  ui->txt_pesquisa_NFe->setFocus(Qt::OtherFocusReason);
}

void Form_FATURAMENTO::cmdCancela1_Click() { ui->frm_pesquisa_NFe->hide(); }

void Form_FATURAMENTO::cmdOk1_Click() {
  // A whole number only: anything else leaves the frame open and does nothing.
  static const QRegularExpression numero(QStringLiteral("^[0-9]{1,18}$"));
  const QString t = ui->txt_pesquisa_NFe->text().trimmed();
  if (!numero.match(t).hasMatch()) return;
  const qint64 procurado = t.toLongLong();
  ABRE_NOTA(0);
  const ord::ModeloCadastro& notas = *cabecalho_->modelo();
  int achado = -1;
  for (int i = 0; i < notas.linhas() && achado < 0; ++i) {
    const QString n = notas.valor(i, QStringLiteral("NUMERO_NFe")).toString();
    if (!n.isEmpty() && n.toLongLong() == procurado) achado = i;
  }
  if (achado < 0) {
    ord::erro(kNaoEncontrada, kErro);
    achado = notas.linhas() - 1;
  }
  irPara(achado);
  CARREGA_NOTA();
  CARREGA_LISTVIEW_ITENS_NOTA();
  ui->txt_pesquisa_NFe->clear();
  ui->frm_pesquisa_NFe->hide();
}

void Form_FATURAMENTO::REPOSICIONA_NOTA(qint64 idNota) {
  ABRE_NOTA(0);
  const int achado = cabecalho_->modelo()->linhaDe(idNota);
  if (achado >= 0) {
    irPara(achado);
  } else if (idNota > 0) {
    // Older than the company's 250 highest numbers: shown alone.
    ABRE_NOTA(idNota);
    ui->cmd_nf_anterior->setEnabled(false);
    ui->cmd_nf_proxima->setEnabled(false);
  }
  CARREGA_NOTA();
  CARREGA_LISTVIEW_ITENS_NOTA();
}

void Form_FATURAMENTO::abrirNotaDaConsulta(qint64 idNota, const QString& numero) {
  if (estado_.Alterando || estado_.Alterando_Item) {
    ord::erro(QStringLiteral("Antes de Sair, Salve a Alteração em Andamento."), kErro);
    return;
  }
  ui->cmd_nf_anterior->setEnabled(false);
  ui->cmd_nf_proxima->setEnabled(false);
  ABRE_NOTA(idNota);
  const ord::ModeloCadastro& notas = *cabecalho_->modelo();
  const bool achou = notas.linhas() > 0 && notas.valor(0, QStringLiteral("NUMERO_NFe")).toString() == numero;
  if (!achou) {
    ord::erro(kNaoEncontrada, kErro);
    irPara(notas.linhas() - 1);
  }
  CARREGA_NOTA();
  CARREGA_LISTVIEW_ITENS_NOTA();
}

void Form_FATURAMENTO::novaNotaDaConsulta() {
  ui->cmd_nf_anterior->setEnabled(false);
  ui->cmd_nf_proxima->setEnabled(false);
  ui->cmd_NovoRegistro->click();
}

void Form_FATURAMENTO::CARREGA_LISTVIEW_ITENS_NOTA() { itens_->definirPai(estado_.ID_NF_Saida); }

void Form_FATURAMENTO::CARREGA_LISTVIEW_FATURAS_FINANCEIRO() { receber_->carregarLista(); }

void Form_FATURAMENTO::CARREGA_DADOS_ULTIMA_ALTERACAO_ITENS(qint64 idNota) {
  try {
    const std::optional<QString> t = MDL_NF_SAIDA::ULTIMA_ALTERACAO_ITENS(ord::CONEXAO_BANCO(), idNota);
    if (t) ui->txt_Alteracao_Itens->setText(*t);
  } catch (const ord::ErroBanco& e) {
    // Shown; the line keeps what it had and the load goes on.
    ord::erro(e.texto(), kErro);
  }
}

// ---------------------------------------------------------------- load of an invoice

void Form_FATURAMENTO::CARREGA_NOTA() {
  LIMPA_TEXT_NOTA_FISCAL_SAIDA();
  // An item chosen on the invoice shown before is no item of this one.
  estado_.ID_NF_Saida_Item = 0;
  const qint64 id = idAtual();
  if (id == 0) {
    estado_.ID_NF_Saida = 0;
    DESABILITA_BOTOES_PRINCIPAL();
    ui->cmd_NovoRegistro->setEnabled(true);
    return;
  }
  EstadoFaturamento& e = estado_;
  try {
    ord::Banco& b = ord::CONEXAO_BANCO();
    const auto achada = b.primeira(QStringLiteral("SELECT * FROM NOTA_FISCAL_SAIDA WHERE ID_NOTA_FISCAL_SAIDA = ?"), {id});
    if (!achada) throw ord::ErroBanco(QStringLiteral("A Nota Fiscal não existe mais."));
    const ord::Linha& l = *achada;
    // A key left Null reads as none.
    e.ID_NF_Saida = id;
    e.ID_CLIENTE = l.inteiro(QStringLiteral("ID_ENTIDADE_CLIENTE"));
    e.ID_Transportadora = l.inteiro(QStringLiteral("ID_ENTIDADE_TRANSP"));
    e.ID_Forma_Pgto = l.inteiro(QStringLiteral("ID_FORMA_PGTO"));
    e.ID_Termo_Fiscal = l.inteiro(QStringLiteral("ID_TERMO_FISCAL"));
    e.Cancelada = MDL_NF_SAIDA::MARCADA(l, QStringLiteral("CANCELADA"));
    e.Devolucao = MDL_NF_SAIDA::MARCADA(l, QStringLiteral("DEVOLUCAO"));

    QString titulo = kCaption;
    if (!l.nulo(QStringLiteral("NUMERO_NFe"))) {
      const QString numero = l.texto(QStringLiteral("NUMERO_NFe"));
      ui->txt_NFe->setText(numero);
      titulo += QStringLiteral("    ...    ( NF Nº = ") + numero + QStringLiteral(" )");
    }
    setWindowTitle(titulo);

    if (!l.nulo(QStringLiteral("DATA_EMISSAO"))) ui->txt_DataEmisao->setText(ord::dataBr(l.data(QStringLiteral("DATA_EMISSAO"))));
    ui->txt_HrEmissao->setText(MDL_NF_SAIDA::HORA(l, QStringLiteral("HORA_EMISSAO")));
    if (!l.nulo(QStringLiteral("DATA_SAIDA"))) ui->txt_DataSaida->setText(ord::dataBr(l.data(QStringLiteral("DATA_SAIDA"))));
    ui->txt_HrSaida->setText(MDL_NF_SAIDA::HORA(l, QStringLiteral("HORA_SAIDA")));
    seTiver(l, QStringLiteral("SERIE"), ui->cbo_serie);
    seTiver(l, QStringLiteral("TIPO_OPERACAO"), ui->cbo_Tipo_operacao);
    seTiver(l, QStringLiteral("DESTINO_OPERACAO"), ui->cbo_destino_operacao);
    seTiver(l, QStringLiteral("TIPO_EMISSAO"), ui->cbo_tipo_emissao);
    seTiver(l, QStringLiteral("FINALIDADE_EMISSAO"), ui->cbo_finalidade_emissao);
    seTiver(l, QStringLiteral("CONSUMIDOR_FINAL"), ui->cbo_consumidor_final);

    definir(ui->cbo_FormaPgto, MDL_LOAD::RETORNA_FORMA_PGTO(e.ID_Forma_Pgto));
    seTiver(l, QStringLiteral("TIPO_PAGAMENTO"), ui->cbo_tipo_pagamento);

    // The customer, its trade name and main address; the delivery places offered are its own.
    ui->txt_Entidade->setText(MDL_LOAD::RETORNA_NOME_ENTIDADE(e.ID_CLIENTE, 0));
    ui->lbl_nome_fantasia->setText(QStringLiteral(" / Fantasia : ") + MDL_LOAD::RETORNA_NOME_ENTIDADE(e.ID_CLIENTE, 1));
    e.Contribuinte_ICMS = MDL_LOAD::RETORNA_CONTRIBUINTE_ICMS(e.ID_CLIENTE);
    {
      const QSignalBlocker bloqueio(ui->cbo_Local_Entrega);
      MDL_LOAD::LOAD_COMBO_TIPOS_ENDERECO(*ui->cbo_Local_Entrega, e.ID_CLIENTE);
    }
    ui->lbl_Controles_1->setText(CARREGA_DADOS_CLIENTE());
    const qint64 entrega = l.inteiro(QStringLiteral("ID_ENTIDADE_END"));
    if (entrega > 0) {
      e.ID_ENTIDADE_END = entrega;
      definir(ui->cbo_Local_Entrega, MDL_LOAD::RETORNA_TIPO_ENDERECO(entrega));
      ui->lbl_Controles_1->setText(CARREGA_DADOS_CLIENTE_ENDERECO());
    }

    definir(ui->cbo_Transportadora, MDL_LOAD::RETORNA_NOME_ENTIDADE(e.ID_Transportadora, 0));
    seTiver(l, QStringLiteral("MODALIDADE_FRETE"), ui->cbo_FreteporConta);
    seTiver(l, QStringLiteral("PLACA_VEICULO"), ui->txt_placaVeiculo);
    seTiver(l, QStringLiteral("SIGLA_UF_PLACA"), ui->cbo_UF_Placa);
    seTiver(l, QStringLiteral("RNTC_VEICULO"), ui->txt_rntc_veiculo);
    for (const auto& [coluna, caixa] : {std::pair{QStringLiteral("PESO_BRUTO"), ui->txt_PesoBruto},
                                        std::pair{QStringLiteral("PESO_LIQUIDO"), ui->txt_PesoLiquido},
                                        std::pair{QStringLiteral("QUANT_VOLUME"), ui->txt_QuantVolume}}) {
      if (!l.nulo(coluna)) caixa->setText(ord::textoSimples(l.numero(coluna)));
    }
    seTiver(l, QStringLiteral("NUMERACAO_VOLUME"), ui->txt_NumeroVolume);
    seTiver(l, QStringLiteral("ESPECIE_VOLUME"), ui->txt_Especie);
    seTiver(l, QStringLiteral("MARCA_VOLUME"), ui->txt_Marca);

    definir(ui->cbo_TermoFiscal, MDL_LOAD::RETORNA_TERMO_FISCAL(e.ID_Termo_Fiscal, QStringLiteral("0")));
    seTiver(l, QStringLiteral("OBS"), ui->txt_ObservacoesNFe);
    seTiver(l, QStringLiteral("MOTIVO_CANCELAMENTO"), ui->txt_Motivo_Cancelamento);
    seTiver(l, QStringLiteral("NATUREZA_OPERACAO"), ui->cbo_Natureza_Operacao);

    static const char* const colunasTotais[29] = {
        "TT_BC_ICMS",          "TT_VALOR_ICMS",       "TT_BC_ICMS_Deson",       "TT_VALOR_ICMS_Deson",
        "TT_BC_ICMS_ST",       "TT_VALOR_ICMS_ST",    "TT_BC_IPI",              "TT_VALOR_IPI",
        "TT_BC_PIS",           "TT_VALOR_PIS",        "TT_BC_COFINS",           "TT_VALOR_COFINS",
        "TT_BC_II",            "TT_VALOR_II",         "TT_VALOR_FCP",           "TT_VALOR_FCP_ST",
        "TT_VALOR_FCP_ST_Ret", "TT_VALOR_IPI_DEVOL",  "TT_VALOR_DESCONTO",      "TT_OUTRAS",
        "TT_VALOR_FRETE",      "TT_VALOR_SEGURO",     "TT_VALOR_TRIB",          "TT_VALOR_PRODUTOS",
        "TT_VALOR_FATURA",     "TT_VALOR_NOTA",       "TT_VALOR_ICMS_UF_Remet", "TT_VALOR_ICMS_UF_Dest",
        "TT_VALOR_FCP_UF_Dest"};
    for (int i = 0; i < 29; ++i) {
      const QString coluna = QString::fromLatin1(colunasTotais[i]);
      if (!l.nulo(coluna)) totais_[static_cast<size_t>(i)]->setText(ord::formatarMoeda(l.numero(coluna)));
    }

    seTiver(l, QStringLiteral("BA02_refNFe"), ui->txt_BA02_refNFe);
    seTiver(l, QStringLiteral("MEIO_PAGAMENTO"), ui->cbo_Meio_Pagamento);
    seTiver(l, QStringLiteral("MEIO_PAGAMENTO_DESCRICAO"), ui->txt_YA02a_xPag_Meio_Pagamento_Descri);

    const qint64 modelo = l.inteiro(QStringLiteral("ID_MODELO_NFe"));
    e.ID_Modelo_NFe = modelo > 0 ? modelo : 0;
    if (modelo > 0) definir(ui->cbo_Modelo_NFe, MDL_LOAD::RETORNA_MODELO_NFE(modelo));
    else esvaziar(ui->cbo_Modelo_NFe);

    const qint64 marketplace = l.inteiro(QStringLiteral("ID_ENTIDADE_MARKETPLACE"));
    if (marketplace > 0) {
      e.ID_Marketplace = marketplace;
      definir(ui->cbo_MarketPlace, MDL_LOAD::RETORNA_FANTASIA_ENTIDADE(marketplace));
    }

    CARREGA_LISTVIEW_FATURAS_FINANCEIRO();
    VERIFICA_SITUACAO_NOTA();
    ui->cmd_SalvarNF->setEnabled(false);
    seTiver(l, QStringLiteral("ChaveXML"), ui->txt_Chave_NFe);
    ui->txt_Alteracao_NF->setText(MDL_NF_SAIDA::TEXTO_ULTIMA_ALTERACAO(l));
    CARREGA_DADOS_ULTIMA_ALTERACAO_ITENS(e.ID_NF_Saida);
  } catch (const ord::Erro& falha) {
    // What was loaded up to the failure stays on the screen.
    ord::erro(falha.texto(), kErroPonto);
  }
}

// ---------------------------------------------------------------- header fields

void Form_FATURAMENTO::LIMPA_TEXT_NOTA_FISCAL_SAIDA() {
  EstadoFaturamento& e = estado_;
  e.ID_CLIENTE = e.ID_Transportadora = e.ID_Forma_Pgto = e.ID_Termo_Fiscal = e.ID_ENTIDADE_END = e.ID_Marketplace = 0;
  e.Contribuinte_ICMS = e.Cancelada = e.Devolucao = false;
  ui->lbl_nome_fantasia->clear();
  ui->lbl_Controles_1->clear();
  const QList<QWidget*> caixas = {
      ui->txt_NFe, ui->txt_DataEmisao, ui->txt_HrEmissao, ui->txt_DataSaida, ui->txt_HrSaida, ui->cbo_serie,
      ui->cbo_Tipo_operacao, ui->cbo_destino_operacao, ui->cbo_tipo_emissao, ui->cbo_finalidade_emissao,
      ui->cbo_consumidor_final, ui->cbo_FormaPgto, ui->cbo_tipo_pagamento, ui->txt_Entidade, ui->cbo_Transportadora,
      ui->cbo_FreteporConta, ui->txt_placaVeiculo, ui->cbo_UF_Placa, ui->txt_rntc_veiculo, ui->txt_PesoBruto,
      ui->txt_PesoLiquido, ui->txt_QuantVolume, ui->txt_NumeroVolume, ui->txt_Especie, ui->txt_Marca,
      ui->cbo_TermoFiscal, ui->txt_ObservacoesNFe, ui->cbo_Local_Entrega, ui->txt_Motivo_Cancelamento,
      ui->cbo_Natureza_Operacao, ui->txt_BA02_refNFe, ui->cbo_Meio_Pagamento,
      ui->txt_YA02a_xPag_Meio_Pagamento_Descri, ui->txt_Chave_NFe, ui->txt_Alteracao_NF, ui->txt_Alteracao_Itens,
      ui->cbo_MarketPlace};
  for (QWidget* w : caixas) esvaziar(w);
  for (QLineEdit* t : totais_) esvaziar(t);
}

QList<QWidget*> Form_FATURAMENTO::camposCabecalho() const {
  QList<QWidget*> g = {ui->txt_NFe, ui->txt_DataEmisao, ui->txt_HrEmissao, ui->txt_DataSaida, ui->txt_HrSaida,
                       ui->cbo_serie, ui->cbo_Tipo_operacao, ui->cbo_destino_operacao, ui->cbo_tipo_emissao,
                       ui->cbo_finalidade_emissao, ui->cbo_consumidor_final, ui->cbo_FormaPgto,
                       ui->cbo_tipo_pagamento, ui->cmd_Busca_entidade, ui->txt_Entidade, ui->cbo_Local_Entrega,
                       ui->lbl_Controles_1, ui->cbo_Transportadora, ui->cbo_FreteporConta, ui->txt_placaVeiculo,
                       ui->cbo_UF_Placa, ui->txt_rntc_veiculo, ui->txt_PesoBruto, ui->txt_PesoLiquido,
                       ui->txt_QuantVolume, ui->txt_NumeroVolume, ui->txt_Especie, ui->txt_Marca,
                       ui->txt_Motivo_Cancelamento, ui->cbo_Natureza_Operacao};
  for (QLineEdit* t : totais_) g << t;
  g << ui->cbo_Meio_Pagamento << ui->txt_YA02a_xPag_Meio_Pagamento_Descri;
  return g;
}

void Form_FATURAMENTO::DESABILITA_CAMPOS() {
  for (QWidget* w : camposCabecalho()) w->setEnabled(false);
  // Neither this nor HABILITA_CAMPOS ever enables the cancel button: only the reason's length does.
  ui->Cmd_CancelarNFe->setEnabled(false);
}

void Form_FATURAMENTO::HABILITA_CAMPOS() {
  for (QWidget* w : camposCabecalho()) w->setEnabled(true);
  ui->Cmd_CancelarNFe->setEnabled(false);
}

void Form_FATURAMENTO::DESABILITA_BOTOES_PRINCIPAL() {
  for (QWidget* w : {ui->cmd_nf_anterior, ui->cmd_nf_proxima, ui->cmd_NovoRegistro, ui->cmd_Editar_NF,
                     ui->cmd_pesquisa_NF, ui->Cmd_CancelarNFe}) {
    w->setEnabled(false);
  }
}

void Form_FATURAMENTO::HABILITA_BOTOES_PRICIPAL() {
  for (QWidget* w : {ui->cmd_nf_anterior, ui->cmd_nf_proxima, ui->cmd_NovoRegistro, ui->cmd_Editar_NF,
                     ui->cmd_pesquisa_NF}) {
    w->setEnabled(true);
  }
  ui->Cmd_CancelarNFe->setEnabled(false);
}

void Form_FATURAMENTO::TRAVA_SSTAB() {
  ui->SSTab1->setTabEnabled(1, false);
  ui->SSTab1->setTabEnabled(2, false);
}

void Form_FATURAMENTO::DESTRAVA_SSTAB() {
  ui->SSTab1->setTabEnabled(1, true);
  ui->SSTab1->setTabEnabled(2, true);
}

void Form_FATURAMENTO::VERIFICA_SITUACAO_NOTA() {
  const QList<QWidget*> oito = {ui->cmd_SalvarNF,         ui->cmd_Editar_NF, ui->cmd_SalvarItem,
                                ui->cmd_add_termo_fiscal, ui->cmd_SalvarNF_2, ui->cmd_GerarNFe,
                                ui->cmd_excluir_item,     ui->cmd_AdicionarItens};
  const EstadoFaturamento& e = estado_;
  if (!e.Cancelada && !e.Devolucao) {
    ui->Shape_Cancelada->hide();
    ui->Shape_RetornoDevolucao->hide();
    for (QWidget* w : oito) w->setEnabled(true);
    ui->cmd_HabilitarCancelamento->setEnabled(true);
    ui->LstV_NFItens->setEnabled(true);
    ui->LstV_CReceber->setEnabled(true);
    return;
  }
  // A cancelled invoice is shown as cancelled even when it is also a return.
  ui->Shape_Cancelada->setVisible(e.Cancelada);
  ui->Shape_RetornoDevolucao->setVisible(!e.Cancelada);
  if (e.Cancelada) ui->cmd_HabilitarCancelamento->setEnabled(false);
  for (QWidget* w : oito) w->setEnabled(false);
  ui->Cmd_CancelarNFe->setEnabled(false);
  ui->LstV_CReceber->setEnabled(false);
}

void Form_FATURAMENTO::CHK_BOTOES_BASEADO_NA_HORA() {
  for (QWidget* w : {ui->cmd_SalvarItem, ui->cmd_AdicionarItens, ui->cmd_excluir_item, ui->cmd_add_termo_fiscal,
                     ui->cmd_SalvarNF_2}) {
    w->setEnabled(!estado_.Cancelada);
  }
}

// ---------------------------------------------------------------- new invoice and save

void Form_FATURAMENTO::GERA_NOVO_COD_NF() {
  try {
    numeroProposto_ = MDL_NF_SAIDA::PROXIMO_NUMERO(ord::CONEXAO_BANCO(), G::ID_EMPRESA_LOGADA);
    ui->txt_NFe->setText(QString::number(numeroProposto_));
  } catch (const ord::ErroBanco& e) {
    numeroProposto_ = 0;
    ord::erro(e.texto(), kErroPonto);
  }
}

void Form_FATURAMENTO::novaNota() {
  ui->Shape_Cancelada->hide();
  ui->Shape_RetornoDevolucao->hide();
  estado_.Alterando = false;
  LIMPA_TEXT_NOTA_FISCAL_SAIDA();
  estado_.ID_NF_Saida = 0;
  CARREGA_LISTVIEW_ITENS_NOTA();
  CARREGA_LISTVIEW_FATURAS_FINANCEIRO();
  HABILITA_CAMPOS();
  TRAVA_SSTAB();
  GERA_NOVO_COD_NF();
  ui->txt_DataEmisao->setText(G::DATA_SISTEMA_TEXTO());
  ui->txt_DataSaida->setText(G::DATA_SISTEMA_TEXTO());
  ui->txt_HrEmissao->setText(horaAgora());
  ui->txt_HrSaida->setText(horaAgora());
  ui->cmd_SalvarNF->setEnabled(true);
}

void Form_FATURAMENTO::cmd_NovoRegistro_Click() {
  if (G::ID_EMPRESA_LOGADA == 0) {
    ord::erro(kSemEmpresa, kErro);
    return;
  }
  estado_.ID_Modelo_NFe = 0;
  novaNota();
  ui->SSTab1->setCurrentIndex(0);
  ui->cbo_serie->setFocus(Qt::OtherFocusReason);
}

void Form_FATURAMENTO::cmd_Editar_NF_Click() {
  // Only a saved invoice can be opened for change: there is no row to update otherwise.
  if (estado_.ID_NF_Saida == 0) {
    ord::erro(kSalveCabecalho, kErro);
    return;
  }
  estado_.Alterando = true;
  HABILITA_CAMPOS();
  DESABILITA_BOTOES_PRINCIPAL();
  ui->cmd_SalvarNF->setEnabled(true);
}

bool Form_FATURAMENTO::VERIFICA_CAMPOS_OBRIGATORIOS() {
  const QList<QWidget*> obrigatorios = {ui->cbo_serie,          ui->cbo_Tipo_operacao,    ui->cbo_destino_operacao,
                                        ui->cbo_tipo_emissao,   ui->cbo_finalidade_emissao, ui->cbo_consumidor_final,
                                        ui->cbo_tipo_pagamento, ui->txt_YA02a_xPag_Meio_Pagamento_Descri,
                                        ui->cbo_FreteporConta};
  bool falta = estado_.ID_CLIENTE == 0;
  for (QWidget* w : obrigatorios) falta = falta || texto(w).isEmpty();
  if (falta) {
    ord::erro(QStringLiteral("Campo(s) Obrigatório(s) em branco(s)"), kErro);
    ord::aviso(QStringList{QStringLiteral("Verifique os campos:"), QStringLiteral("- Série"),
                           QStringLiteral("- Tipo Operação"), QStringLiteral("- Destino"),
                           QStringLiteral("- Tipo de Emissão"), QStringLiteral("- Finalidade Emissão"),
                           QStringLiteral("- Cliente"), QStringLiteral("- Consumidor Final"),
                           QStringLiteral("- Tipo Pagamento"), QStringLiteral("- Descrição do Meio de Pagamento"),
                           QStringLiteral("- Frete por Conta")}
                   .join(QStringLiteral("\r\n")),
               Icone::Exclamacao, QStringLiteral("ATENÇÃO"));
    return false;
  }
  if (!ui->txt_placaVeiculo->text().isEmpty() && texto(ui->cbo_UF_Placa).isEmpty()) {
    ord::erro(QStringLiteral("Campo obrigatório em branco"), kErro);
    ord::aviso(QStringLiteral("Verifique o campo:\r\n- UF Placa"), Icone::Exclamacao, QStringLiteral("ATENÇÃO"));
    return false;
  }
  return true;
}

std::optional<ord::Valores> Form_FATURAMENTO::valoresCabecalho() {
  const EstadoFaturamento& e = estado_;
  ord::Valores v;
  const auto textoOuNulo = [&](const char* coluna, const QWidget* w) {
    const QString t = texto(w);
    v.emplace_back(QString::fromLatin1(coluna), t.isEmpty() ? QVariant() : QVariant(t));
  };
  const auto chave = [&](const char* coluna, qint64 id) { v.emplace_back(QString::fromLatin1(coluna), id > 0 ? id : 0); };
  const auto dataBr = [&](const char* coluna, QLineEdit* caixa, const QString& campo) {
    const QString t = caixa->text().trimmed();
    if (t.isEmpty()) {
      v.emplace_back(QString::fromLatin1(coluna), QVariant());
      return true;
    }
    const QDate d = ord::lerDataBr(t);
    if (!d.isValid()) {
      invalido(caixa, campo);
      return false;
    }
    v.emplace_back(QString::fromLatin1(coluna), d);
    return true;
  };
  const auto hora = [&](const char* coluna, QLineEdit* caixa, const QString& campo) {
    const QString t = caixa->text().trimmed();
    if (t.isEmpty()) {
      v.emplace_back(QString::fromLatin1(coluna), QVariant());
      return true;
    }
    const std::optional<QTime> h = lerHora(t);
    if (!h) {
      invalido(caixa, campo);
      return false;
    }
    v.emplace_back(QString::fromLatin1(coluna), *h);
    return true;
  };
  // A number typed the Brazilian way; `vazio` for an empty box; whole numbers
  // only where the column holds whole numbers.
  const auto numero = [&](const char* coluna, QWidget* caixa, const QString& campo, const QVariant& vazio,
                          bool inteiro) {
    const QString t = texto(caixa).trimmed();
    if (t.isEmpty()) {
      v.emplace_back(QString::fromLatin1(coluna), vazio);
      return true;
    }
    const std::optional<double> n = ord::lerNumeroBr(t);
    if (!n || (inteiro && (*n != static_cast<double>(static_cast<qint64>(*n)) || *n < 0))) {
      invalido(caixa, campo);
      return false;
    }
    v.emplace_back(QString::fromLatin1(coluna), inteiro ? QVariant(static_cast<qint64>(*n)) : QVariant(*n));
    return true;
  };

  v.emplace_back(QStringLiteral("MODELO"), QStringLiteral("55"));
  v.emplace_back(QStringLiteral("FORMATO_IMPRESSAO"), QStringLiteral("1"));
  v.emplace_back(QStringLiteral("COMPRADOR_PRESENTE"), QStringLiteral("1"));
  v.emplace_back(QStringLiteral("PROCESSO_EMISSAO"), QStringLiteral("0"));
  if (!dataBr("DATA_SAIDA", ui->txt_DataSaida, QStringLiteral("Data Saída")) ||
      !hora("HORA_SAIDA", ui->txt_HrSaida, QStringLiteral("Hora Saída")) ||
      !dataBr("DATA_EMISSAO", ui->txt_DataEmisao, QStringLiteral("Data Emissão")) ||
      !hora("HORA_EMISSAO", ui->txt_HrEmissao, QStringLiteral("Hora Emissão")) ||
      !numero("SERIE", ui->cbo_serie, QStringLiteral("Série"), 0, true)) {
    return std::nullopt;
  }
  textoOuNulo("TIPO_OPERACAO", ui->cbo_Tipo_operacao);
  textoOuNulo("DESTINO_OPERACAO", ui->cbo_destino_operacao);
  textoOuNulo("TIPO_EMISSAO", ui->cbo_tipo_emissao);
  textoOuNulo("FINALIDADE_EMISSAO", ui->cbo_finalidade_emissao);
  textoOuNulo("CONSUMIDOR_FINAL", ui->cbo_consumidor_final);
  chave("ID_FORMA_PGTO", e.ID_Forma_Pgto);
  textoOuNulo("TIPO_PAGAMENTO", ui->cbo_tipo_pagamento);
  chave("ID_ENTIDADE_CLIENTE", e.ID_CLIENTE);
  chave("ID_ENTIDADE_END", e.ID_ENTIDADE_END);
  chave("ID_ENTIDADE_TRANSP", e.ID_Transportadora);
  textoOuNulo("MODALIDADE_FRETE", ui->cbo_FreteporConta);
  textoOuNulo("PLACA_VEICULO", ui->txt_placaVeiculo);
  textoOuNulo("SIGLA_UF_PLACA", ui->cbo_UF_Placa);
  textoOuNulo("RNTC_VEICULO", ui->txt_rntc_veiculo);
  if (!numero("PESO_BRUTO", ui->txt_PesoBruto, QStringLiteral("Peso Bruto"), QVariant(), false) ||
      !numero("PESO_LIQUIDO", ui->txt_PesoLiquido, QStringLiteral("Peso Líquido"), QVariant(), false) ||
      !numero("QUANT_VOLUME", ui->txt_QuantVolume, QStringLiteral("Quant. Volumes"), QVariant(), true)) {
    return std::nullopt;
  }
  textoOuNulo("NUMERACAO_VOLUME", ui->txt_NumeroVolume);
  textoOuNulo("ESPECIE_VOLUME", ui->txt_Especie);
  textoOuNulo("MARCA_VOLUME", ui->txt_Marca);
  chave("ID_TERMO_FISCAL", e.ID_Termo_Fiscal);
  textoOuNulo("OBS", ui->txt_ObservacoesNFe);
  v.emplace_back(QStringLiteral("CANCELADA"), e.Cancelada ? 1 : 0);
  v.emplace_back(QStringLiteral("DEVOLUCAO"), e.Devolucao ? 1 : 0);
  textoOuNulo("MOTIVO_CANCELAMENTO", ui->txt_Motivo_Cancelamento);
  textoOuNulo("NATUREZA_OPERACAO", ui->cbo_Natureza_Operacao);
  if (!numero("TT_VALOR_IPI_DEVOL", ui->TXT_TOTAL_NF_17, QStringLiteral("Vl.IPI Devolvido"), 0.0, false)) {
    return std::nullopt;
  }
  textoOuNulo("BA02_refNFe", ui->txt_BA02_refNFe);
  textoOuNulo("MEIO_PAGAMENTO", ui->cbo_Meio_Pagamento);
  textoOuNulo("MEIO_PAGAMENTO_DESCRICAO", ui->txt_YA02a_xPag_Meio_Pagamento_Descri);
  chave("ID_MODELO_NFe", e.ID_Modelo_NFe);
  chave("ID_ENTIDADE_MARKETPLACE", e.ID_Marketplace);

  // The number: a new invoice left with the number proposed (or none) takes
  // the next free one when it is written; a typed one must be a whole number.
  const QString n = ui->txt_NFe->text().trimmed();
  static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,18}$"));
  if (!n.isEmpty() && (!digitos.match(n).hasMatch() || n.toLongLong() == 0)) {
    invalido(ui->txt_NFe, QStringLiteral("Nº NF-e"));
    return std::nullopt;
  }
  return v;
}

qint64 Form_FATURAMENTO::gravarCabecalho(ord::Banco& b, ord::Valores colunas) {
  MDL_NF_SAIDA::Gravacao g{.alterando = estado_.Alterando, .idNota = estado_.ID_NF_Saida,
                           .idEmpresa = G::ID_EMPRESA_LOGADA, .numero = std::nullopt};
  const QString n = ui->txt_NFe->text().trimmed();
  if (!n.isEmpty() && (estado_.Alterando || n.toLongLong() != numeroProposto_)) g.numero = n.toLongLong();
  return MDL_NF_SAIDA::SALVAR_NF(b, std::move(colunas), g, G::CARIMBO());
}

bool Form_FATURAMENTO::SALVAR_NF() {
  std::optional<ord::Valores> colunas = valoresCabecalho();
  if (!colunas) return false;
  qint64 id = 0;
  try {
    ord::Banco& b = ord::CONEXAO_BANCO();
    ord::Transacao t(b);
    id = gravarCabecalho(b, std::move(*colunas));
    t.confirmar();
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return false;
  }
  estado_.ID_NF_Saida = id;
  estado_.Alterando = false;
  return true;
}

bool Form_FATURAMENTO::cmd_SalvarNF_Click() {
  if (!VERIFICA_CAMPOS_OBRIGATORIOS() || !SALVAR_NF()) return false;
  DESABILITA_CAMPOS();
  DESTRAVA_SSTAB();
  HABILITA_BOTOES_PRICIPAL();
  ui->cmd_SalvarNF->setEnabled(false);
  ord::aviso(QStringLiteral("Salvo com Sucesso!"), Icone::Informacao, QStringLiteral("SALVANDO"));
  REPOSICIONA_NOTA();
  return true;
}

void Form_FATURAMENTO::cmd_SalvarNF_2_Click() {
  // Meant for an invoice that has its row: it always updates it. A failed
  // check leaves the header as it was, open for change only if it already was.
  if (estado_.ID_NF_Saida == 0) {
    ord::erro(kSalveCabecalho, kErro);
  } else {
    const bool antes = estado_.Alterando;
    estado_.Alterando = true;
    if (!cmd_SalvarNF_Click()) estado_.Alterando = antes;
  }
  ui->SSTab1->setCurrentIndex(2);
}

void Form_FATURAMENTO::cmd_add_termo_fiscal_Click() {
  if (estado_.ID_Termo_Fiscal == 0) {
    ord::erro(QStringLiteral("Selecione um termo fiscal"), kErro);
    return;
  }
  try {
    const QString descricao = MDL_LOAD::RETORNA_TERMO_FISCAL(estado_.ID_Termo_Fiscal, QString());
    ui->txt_ObservacoesNFe->setPlainText(ui->txt_ObservacoesNFe->toPlainText() + QStringLiteral(" / ") + descricao);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErroPonto);
    return;
  }
  ord::aviso(kLembreSalvar, Icone::Informacao, kTituloLembre);
  ui->cmd_SalvarNF_2->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- customer

void Form_FATURAMENTO::cmd_Busca_entidade_Click() { ord::Pesquisa::abrirEntidade(kTela); }

void Form_FATURAMENTO::RECEBE_ID_BUSCA() {
  EstadoFaturamento& e = estado_;
  e.ID_CLIENTE = G::ID_PESQUISA_ENTIDADE;
  // A delivery address of the customer chosen before is none of this one's.
  e.ID_ENTIDADE_END = 0;
  ui->txt_Entidade->setText(MDL_LOAD::RETORNA_NOME_ENTIDADE(e.ID_CLIENTE, 0));
  {
    const QSignalBlocker bloqueio(ui->cbo_Local_Entrega);
    MDL_LOAD::LOAD_COMBO_TIPOS_ENDERECO(*ui->cbo_Local_Entrega, e.ID_CLIENTE);
    C::esvaziar(ui->cbo_Local_Entrega);
  }
  ui->lbl_Controles_1->setText(CARREGA_DADOS_CLIENTE());
  ui->lbl_nome_fantasia->setText(QStringLiteral(" / Fantasia : ") + MDL_LOAD::RETORNA_NOME_ENTIDADE(e.ID_CLIENTE, 1));
  e.Contribuinte_ICMS = MDL_LOAD::RETORNA_CONTRIBUINTE_ICMS(e.ID_CLIENTE);
  CARREGA_DADOS_FORMA_PGTO(e.ID_CLIENTE);
}

QString Form_FATURAMENTO::CARREGA_DADOS_CLIENTE() {
  return linhaEndereco(estado_.ID_CLIENTE, MDL_NF_SAIDA::ENDERECO_PRINCIPAL,
                       QStringLiteral("Endereço ''Principal'' do Cliente Não encontrado. Verifique."));
}

QString Form_FATURAMENTO::CARREGA_DADOS_CLIENTE_ENDERECO() {
  return linhaEndereco(estado_.ID_ENTIDADE_END, MDL_NF_SAIDA::ENDERECO_ENTREGA,
                       QStringLiteral("Endereço de Entrega do Cliente Não encontrado. Verifique."));
}

void Form_FATURAMENTO::CARREGA_DADOS_FORMA_PGTO(qint64 idEntidade) {
  // An invoice keeps the payment terms it has.
  if (estado_.ID_Forma_Pgto > 0) return;
  esvaziar(ui->cbo_FormaPgto);
  estado_.ID_Forma_Pgto = 0;
  try {
    estado_.ID_Forma_Pgto = MDL_LOAD::RETORNA_ID_FORMA_PGTO_ENTIDADE(idEntidade);
    definir(ui->cbo_FormaPgto, MDL_LOAD::RETORNA_FORMA_PGTO(estado_.ID_Forma_Pgto));
  } catch (const ord::NaoEncontrado&) {
    // A participant without a row gives no terms; the message still says they were looked at.
    estado_.ID_Forma_Pgto = 0;
    esvaziar(ui->cbo_FormaPgto);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    estado_.ID_Forma_Pgto = 0;
    esvaziar(ui->cbo_FormaPgto);
  }
  ord::aviso(QStringLiteral("Forma de Pagamento Alterada conforme Cadastro do Cliente."), Icone::Exclamacao,
             QStringLiteral("Forma de Pagamento."));
}

// ---------------------------------------------------------------- header combo boxes

void Form_FATURAMENTO::cbo_FormaPgto_Click(int indice) {
  estado_.ID_Forma_Pgto = MDL_LOAD::ID_DO_ITEM(*ui->cbo_FormaPgto, indice);
}
void Form_FATURAMENTO::cbo_FormaPgto_Change(const QString& t) {
  if (t.isEmpty()) estado_.ID_Forma_Pgto = 0;
}
void Form_FATURAMENTO::cbo_Transportadora_Click(int indice) {
  estado_.ID_Transportadora = MDL_LOAD::ID_DO_ITEM(*ui->cbo_Transportadora, indice);
}
void Form_FATURAMENTO::cbo_Transportadora_Change(const QString& t) {
  if (t.isEmpty()) estado_.ID_Transportadora = 0;
}
void Form_FATURAMENTO::cbo_TermoFiscal_Click(int indice) {
  estado_.ID_Termo_Fiscal = MDL_LOAD::ID_DO_ITEM(*ui->cbo_TermoFiscal, indice);
}
void Form_FATURAMENTO::cbo_TermoFiscal_Change(const QString& t) {
  if (t.isEmpty()) estado_.ID_Termo_Fiscal = 0;
}

void Form_FATURAMENTO::cbo_Local_Entrega_Click(int indice) {
  estado_.ID_ENTIDADE_END = 0;
  try {
    estado_.ID_ENTIDADE_END = MDL_LOAD::RETORNA_ID_ENDERECO(ui->cbo_Local_Entrega->itemText(indice), estado_.ID_CLIENTE);
  } catch (const ord::ErroBanco& e) {
    // No address chosen; the failure is shown.
    ord::erro(e.texto(), kErro);
  }
  ui->lbl_Controles_1->clear();
  ui->lbl_Controles_1->setText(CARREGA_DADOS_CLIENTE_ENDERECO());
}

void Form_FATURAMENTO::cbo_Local_Entrega_Change(const QString& t) {
  if (t.isEmpty()) estado_.ID_ENTIDADE_END = 0;
}

void Form_FATURAMENTO::cbo_MarketPlace_Click(int indice) {
  // Emptying the box later keeps the marketplace: only another pick changes it.
  estado_.ID_Marketplace = MDL_LOAD::ID_DO_ITEM(*ui->cbo_MarketPlace, indice);
  ord::aviso(kLembreSalvar, Icone::Informacao, kTituloLembre);
  ui->cmd_SalvarNF_2->setFocus(Qt::OtherFocusReason);
}

void Form_FATURAMENTO::cbo_Meio_Pagamento_Click(int indice) {
  const QString meio = ui->cbo_Meio_Pagamento->itemText(indice);
  ui->txt_YA02a_xPag_Meio_Pagamento_Descri->clear();
  if (meio != CODIGOS_NFE::MEIO_PAGAMENTO_OUTROS) {
    ui->txt_YA02a_xPag_Meio_Pagamento_Descri->setText(meio.mid(5));
  } else {
    ord::aviso(QStringLiteral("Informe a Descrição do Meio de Pagamento."), Icone::Exclamacao,
               QStringLiteral("Meio de Pagamento"));
  }
}

void Form_FATURAMENTO::cbo_Tipo_operacao_Click(int indice) {
  const bool saida = ui->cbo_Tipo_operacao->itemText(indice) == CODIGOS_NFE::TIPO_OPERACAO.at(1);
  definir(ui->cbo_destino_operacao, saida ? CODIGOS_NFE::DESTINO_OPERACAO.at(0) : QString());
  definir(ui->cbo_tipo_emissao, saida ? CODIGOS_NFE::TIPO_EMISSAO.at(0) : QString());
  definir(ui->cbo_finalidade_emissao, saida ? CODIGOS_NFE::FINALIDADE_EMISSAO.at(0) : QString());
}

// ---------------------------------------------------------------- template

void Form_FATURAMENTO::CRIAR_NOVA_NFe_POR_MODELO_PARAMETRIZADO() {
  // The template picked is the entry's own row, so templates of one name
  // never stand for each other; a typed name is looked up.
  QComboBox* cbo = ui->cbo_Modelo_NFe;
  qint64 modelo = 0;
  try {
    const int i = cbo->currentIndex();
    if (i >= 0 && cbo->itemText(i) == cbo->currentText()) modelo = MDL_LOAD::ID_DO_ITEM(*cbo, i);
    else if (!cbo->currentText().isEmpty()) modelo = MDL_LOAD::RETORNA_ID_MODELO_NFE(cbo->currentText());
  } catch (const ord::ErroBanco& e) {
    // Shown here; the template counts as not found below.
    ord::erro(e.texto(), kErro);
    modelo = 0;
  }
  if (modelo == 0) {
    ord::erro(QStringLiteral("Modelo de NF-e não encontrato. Verifique."), kErro);
    return;
  }
  if (G::ID_EMPRESA_LOGADA == 0) {
    ord::erro(kSemEmpresa, kErro);
    return;
  }
  std::optional<ord::Linha> m;
  try {
    m = ord::CONEXAO_BANCO().primeira(QStringLiteral("SELECT * FROM NOTA_FISCAL_SAIDA_MODELOS WHERE ID_MODELO_NFe = ?"),
                                      {modelo});
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErroPonto);
    return;
  }
  if (!m) {
    ord::erro(QStringLiteral("Modelo de NF-e não encontrato. Verifique."), kErro);
    return;
  }
  const QString nomeModelo = cbo->currentText();
  estado_.ID_Modelo_NFe = modelo;
  novaNota();
  definir(cbo, nomeModelo);
  const std::pair<const char*, QWidget*> copiados[] = {
      {"SERIE", ui->cbo_serie},
      {"TIPO_OPERACAO", ui->cbo_Tipo_operacao},
      {"DESTINO_OPERACAO", ui->cbo_destino_operacao},
      {"TIPO_EMISSAO", ui->cbo_tipo_emissao},
      {"FINALIDADE_EMISSAO", ui->cbo_finalidade_emissao},
      {"CONSUMIDOR_FINAL", ui->cbo_consumidor_final},
      {"NATUREZA_OPERACAO", ui->cbo_Natureza_Operacao},
      {"MEIO_PAGAMENTO", ui->cbo_Meio_Pagamento},
      {"TIPO_PAGAMENTO", ui->cbo_tipo_pagamento},
      {"MODALIDADE_FRETE", ui->cbo_FreteporConta},
      {"ESPECIE_VOLUME", ui->txt_Especie},
      {"MARCA_VOLUME", ui->txt_Marca},
  };
  for (const auto& [coluna, caixa] : copiados) {
    if (!m->nulo(QString::fromLatin1(coluna))) definir(caixa, m->texto(QString::fromLatin1(coluna)));
  }
  try {
    estado_.ID_Forma_Pgto = m->inteiro(QStringLiteral("ID_FORMA_PGTO"));
    definir(ui->cbo_FormaPgto, MDL_LOAD::RETORNA_FORMA_PGTO(estado_.ID_Forma_Pgto));
  } catch (const ord::NaoEncontrado&) {
    estado_.ID_Forma_Pgto = 0;
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    estado_.ID_Forma_Pgto = 0;
  }
  // Stored at once, without the confirm's checks: the customer comes next.
  if (!SALVAR_NF()) return;
  DESABILITA_CAMPOS();
  DESTRAVA_SSTAB();
  HABILITA_BOTOES_PRICIPAL();
  ui->cmd_SalvarNF->setEnabled(false);
  REPOSICIONA_NOTA();
  estado_.Alterando = true;
  HABILITA_CAMPOS();
  DESABILITA_BOTOES_PRINCIPAL();
  ui->cmd_SalvarNF->setEnabled(true);
  ui->SSTab1->setCurrentIndex(0);
  ui->cmd_Busca_entidade->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- authorised XML

std::optional<MDL_NF_ELETRONICA::XmlAutorizado> Form_FATURAMENTO::LER_XML_AUTORIZADO(const QString& caminho) {
  return MDL_NF_ELETRONICA::LE_XML_AUTORIZADO(caminho, ord::prompt());
}

void Form_FATURAMENTO::cmd_Add_XML_Click() {
  // The document goes into the invoice's row: there must be one.
  if (estado_.ID_NF_Saida == 0) {
    ord::erro(kSalveCabecalho, kErro);
    return;
  }
  const std::optional<QString> caminho = ord::prompt().abrirArquivo(
      {QStringLiteral("BUSCANDO ARQUIVO XML"), QStringLiteral("Arquivos XML(.xml)|*.xml"), QString(), QString()});
  if (!caminho || caminho->isEmpty()) {
    ord::erro(QStringLiteral("Arquivo XML não encontrado."), QStringLiteral("Arquivo XML."));
    return;
  }
  const qint64 id = estado_.ID_NF_Saida;
  SALVANDO_DOCUMENTO_E_CHAVE_XML(id, *caminho);
  REPOSICIONA_NOTA(id);
  ui->SSTab1->setCurrentIndex(2);
}

void Form_FATURAMENTO::SALVANDO_DOCUMENTO_E_CHAVE_XML(qint64 idNota, const QString& caminho) {
  // One read gives the number, the key and the bytes kept.
  const std::optional<MDL_NF_ELETRONICA::XmlAutorizado> xml = LER_XML_AUTORIZADO(caminho);
  if (!xml) return;
  MDL_NF_SAIDA::XmlGuardado r;
  try {
    ord::Banco& b = ord::CONEXAO_BANCO();
    if (xml->chave.isEmpty()) {
      // Without a key there is nothing to keep; a number that differs is still told.
      const auto n = b.escalar(QStringLiteral("SELECT NUMERO_NFe FROM NOTA_FISCAL_SAIDA WHERE ID_NOTA_FISCAL_SAIDA = ?"),
                               {idNota});
      r.numeroNota = n.toString();
      if (MDL_NF_ELETRONICA::NUMERO_XML_CONFERE(xml->numero, n.toLongLong())) {
        // The invoice's own XML without its access key: nothing can be kept, and the user must know it.
        ord::erro(QStringLiteral("O XML da NF-e %1 não traz a chave de acesso (chNFe). Nada foi gravado.")
                      .arg(r.numeroNota),
                  kErroPonto);
        return;
      }
    } else {
      ord::Transacao t(b);
      r = MDL_NF_SAIDA::GUARDAR_XML(b, idNota, xml->numero, xml->chave, xml->documento, G::CARIMBO());
      t.confirmar();
    }
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErroPonto);
    return;
  }
  if (!r.guardado) {
    ord::erro(QStringLiteral("O Numero da Nota no XML :") + xml->numero +
                  QStringLiteral(" difere do Numero da Nota Fiscal : ") + r.numeroNota,
              kErroPonto);
  }
}

void Form_FATURAMENTO::cmd_GET_XML_Click() {
  if (!ui->txt_Chave_NFe->text().isEmpty()) BAIXANDO_XML(estado_.ID_NF_Saida);
}

void Form_FATURAMENTO::BAIXANDO_XML(qint64 idNota) {
  MDL_NF_SAIDA::XmlDaNota x;
  try {
    x = MDL_NF_SAIDA::LER_XML(ord::CONEXAO_BANCO(), idNota);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErroPonto);
    return;
  }
  if (x.documento.isEmpty()) return;
  const QString proposto = MDL_NF_SAIDA::NOME_ARQUIVO_XML(x.numero, MDL_LOAD::RETORNA_NOME_ENTIDADE(x.idCliente, 0));
  const std::optional<QString> alvo =
      ord::prompt().salvarArquivo({QString(), QStringLiteral("XML| *.xml"), QString(), proposto});
  // A cancelled dialog writes nothing.
  if (!alvo || alvo->isEmpty()) return;
  // Written under a temporary name and put in place only when whole; an
  // existing file is replaced, never left with bytes of its own.
  QSaveFile arquivo(*alvo);
  const QByteArray conteudo = MDL_NF_SAIDA::TEXTO_EXPORTADO(x.documento);
  if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo) != conteudo.size() || !arquivo.commit()) {
    ord::erro(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(*alvo, arquivo.errorString()), kErroPonto);
  }
}

void Form_FATURAMENTO::cmd_Caminho_XML_refNFe_Click() {
  // With no path the reader asks for the file itself.
  const std::optional<MDL_NF_ELETRONICA::XmlAutorizado> xml = LER_XML_AUTORIZADO(QString());
  ui->txt_BA02_refNFe->setText(xml ? xml->chave : QString());
  ord::aviso(kLembreSalvar, Icone::Informacao, kTituloLembre);
  if (ui->cmd_SalvarNF_2->isEnabled()) ui->cmd_SalvarNF_2->setFocus(Qt::OtherFocusReason);
}
