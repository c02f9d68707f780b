#include "finance/form_financeiro.h"

#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPalette>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeView>
#include <algorithm>
#include <cmath>
#include <optional>

#include "finance/mdl_baixas.h"
#include "finance/mdl_funcoes_financeiro.h"
#include "finance/mdl_titulos.h"
#include "foundation/mdl_funcoes.h"
#include "foundation/mdl_funcoes_data.h"
#include "foundation/mdl_funcoes_tela.h"
#include "foundation/mdl_globais.h"
#include "lookups/dialogo_pesquisa.h"
#include "lookups/mdl_load.h"
#include "lookups/pesquisa.h"
#include "platform/formato.h"
#include "platform/nao_encontrado.h"
#include "platform/prompt.h"
#include "platform/recusa.h"
#include "platform/tela.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/campos.h"
#include "ui_form_financeiro.h"

namespace G = MDL_GLOBAIS;
namespace F = MDL_FUNCOES_FINANCEIRO;
namespace P = ord::Pesquisa;

namespace {

using C = ord::ControleCadastro;
using ord::marcarOpcao;

using ord::kErro;
const QString kAtencao = QStringLiteral("Atenção!");
const QString kZero = QStringLiteral("0,00");

// The repeat box: more copies than this is a typing slip, not a series.
constexpr int kMaxCopias = 999;

QString moeda(const ord::Linha& l, const char* coluna) {
  const QString c = QString::fromLatin1(coluna);
  return l.nulo(c) ? QString() : ord::formatarMoeda(l.numero(c));
}

QString dataTexto(const ord::Linha& l, const char* coluna) { return ord::dataBr(l.data(QString::fromLatin1(coluna))); }

ord::Coluna colunaMoeda(const QString& titulo, const char* coluna, int larguraTwips) {
  return ord::Coluna::numero(titulo, QString::fromLatin1(coluna), larguraTwips, QStringLiteral("###,##0.00"));
}

ord::Coluna colunaData(const QString& titulo, const char* coluna, int larguraTwips) {
  return ord::Coluna::data(titulo, QString::fromLatin1(coluna), larguraTwips);
}

// Shows a reference in a combo of the frame: its entry when the list has it,
// the text otherwise (a deleted bank or cost centre still shows), without
// running the box's handlers.
void mostrarNaCombo(QComboBox* cbo, qint64 id, const QString& texto) {
  const QSignalBlocker bloqueio(cbo);
  const int i = id > 0 ? cbo->findData(id) : -1;
  cbo->setCurrentIndex(i);
  if (i < 0) cbo->setEditText(texto);
}

// A money box of the title frame: empty counts as 0; nothing when it holds no number.
std::optional<double> valorOuZero(const QLineEdit* e) {
  return e->text().trimmed().isEmpty() ? std::optional<double>(0.0) : ord::lerNumeroBr(e->text());
}

void esvaziarCombo(QComboBox* cbo) {
  cbo->setCurrentIndex(-1);
  cbo->setEditText(QString());
}

// A date typed in a box: a null value for an empty box; eight digits read as
// ddmmyyyy. A text that is no date is refused naming the box; a date is
// written back into the box as dd/mm/yyyy.
std::optional<QVariant> dataDaCaixa(QLineEdit* caixa, const QString& rotulo) {
  const QString texto = caixa->text().trimmed();
  if (texto.isEmpty()) return QVariant();
  const QDate d = MDL_Funcoes_Data::CONVERTE_DATA_TEXTO(texto);
  if (!d.isValid()) {
    ord::aviso(QStringLiteral("A data digitada em \"%1\" não é uma data: \"%2\".\n"
                              "Digite a data como dd/mm/aaaa ou ddmmaaaa.")
                   .arg(rotulo, texto),
               ord::Icone::Exclamacao, QStringLiteral("ATENÇÃO."));
    caixa->setFocus(Qt::OtherFocusReason);
    caixa->selectAll();
    return std::nullopt;
  }
  caixa->setText(ord::dataBr(d));
  return QVariant(d);
}

// A whole number typed in a box; 0 for an empty box.
std::optional<qint64> inteiroDaCaixa(QLineEdit* caixa, const QString& rotulo) {
  const QString texto = caixa->text().trimmed();
  if (texto.isEmpty()) return 0;
  bool ok = false;
  const qint64 v = texto.toLongLong(&ok);
  if (ok) return v;
  ord::aviso(QStringLiteral("O valor digitado em \"%1\" não é um número inteiro: \"%2\".").arg(rotulo, texto),
             ord::Icone::Exclamacao, QStringLiteral("ATENÇÃO."));
  caixa->setFocus(Qt::OtherFocusReason);
  caixa->selectAll();
  return std::nullopt;
}

QVariant textoOuNulo(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }

// The name of a reference for a box; empty when its row is gone, so that a
// title still opens after its cost centre or currency was removed.
template <class Fn>
QString nomeOuVazio(Fn&& fn) {
  try {
    return fn();
  } catch (const ord::NaoEncontrado&) {
    return {};
  } catch (const ord::ErroBanco& e) {
    // Shown; the box stays empty and the title still opens.
    ord::erro(e.texto(), kErro);
    return {};
  }
}

// The account as the boxes show it ("description / code"); empty for none.
QString textoConta(qint64 id) {
  return id <= 0 ? QString() : nomeOuVazio([id] { return MDL_LOAD::RETORNA_PLANO_CONTA(id, 2); });
}

}  // namespace

const QString Form_Financeiro::kChamador = QStringLiteral("Form_Financeiro");
const QString Form_Financeiro::kChamadorDebito = QStringLiteral("Form_Financeiro_Plus");
const QString Form_Financeiro::kChamadorLancCredito = QStringLiteral("Form_Financeiro_Lancamento_Credito");
const QString Form_Financeiro::kChamadorLancDebito = QStringLiteral("Form_Financeiro_Lancamento_Debito");

Form_Financeiro::Form_Financeiro(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::Form_Financeiro>()) {
  ui->setupUi(this);
  hoje_ = [] { return QDate::currentDate(); };
  ui->cbo_Moeda->hide();
  ui->lbl_Moeda->hide();
  ui->frm_CANCELADO->hide();
  montarTitulos();
  montarMovimentos();
  ligarSinais();

  using P::Dialogo;
  P::registrarRecebedor(Dialogo::Entidade, kChamador, [this](qint64 id) { RECEBE_ID_PESQUISA(id); });
  P::registrarRecebedor(Dialogo::PlanoContas, kChamador, [this](qint64 id) { RECEBE_ID_PESQUISA_PLANO_CONTAS(id); });
  P::registrarRecebedor(Dialogo::PlanoContas, kChamadorDebito,
                        [this](qint64 id) { RECEBE_ID_PESQUISA_PLANO_CONTAS_DEBITO(id); });
  P::registrarRecebedor(Dialogo::PlanoContas, kChamadorLancCredito,
                        [this](qint64 id) { RECEBE_ID_PESQUISA_PLANO_CONTAS_LANCAMENTO(id); });
  P::registrarRecebedor(Dialogo::PlanoContas, kChamadorLancDebito,
                        [this](qint64 id) { RECEBE_ID_PESQUISA_PLANO_CONTAS_DEBITO_LANCAMENTO(id); });
  ord::FiltroTeclado::instalar(this);
}

Form_Financeiro::~Form_Financeiro() {
  using P::Dialogo;
  P::removerRecebedor(Dialogo::Entidade, kChamador);
  for (const QString& tag : {kChamador, kChamadorDebito, kChamadorLancCredito, kChamadorLancDebito}) {
    P::removerRecebedor(Dialogo::PlanoContas, tag);
  }
}

void Form_Financeiro::montarTitulos() {
  titulos_ = new C(
      {
          .tabela = {.nome = QStringLiteral("C_PAGAR_RECEBER"), .chave = QStringLiteral("ID_C_PAGAR_RECEBER")},
          // The view's columns the list shows, sums and filters on.
          .fonte = QStringLiteral(
              "(SELECT ID_C_PAGAR_RECEBER, ID_EMPRESA, EXCLUIDO, ID_ENTIDADE, C_PAGAR, C_RECEBER, CANCELADA, "
              "RazaoSocial, Data_Vencimento, NotaFiscal, Titulo, Data_Lancamento, Valor_Inicial, Valor, Valor_Final, "
              "Valor_Saldo, Valor_Desconto, Valor_Acrescimo, Valor_Pago, Descricao, BANCO "
              "FROM CON_C_PAGAR_RECEBER) V"),
          // Titles due the same day in the order they were entered.
          .ordem = QStringLiteral("Data_Vencimento, ID_C_PAGAR_RECEBER"),
          .lista = ui->lstv_Financeiro,
          .quadro = ui->Frame_DetalheTitulo,
          .adicionar = ui->cmd_AdicionaManual,
          .excluir = ui->cmd_EXCLUIR,
          .salvar = ui->cmd_Salvar_Financeiro,
          .fechar = ui->cmd_FecharFrame,
          .colunas =
              {
                  ord::Coluna::calculo(QString(), 1058, Qt::AlignHCenter,
                                       [](const ord::LinhaLista& l) {
                                         // A title flagged both ways counts as a receivable.
                                         if (l.logico(QStringLiteral("C_RECEBER"))) return QStringLiteral("(+)");
                                         return l.logico(QStringLiteral("C_PAGAR")) ? QStringLiteral("(-)") : QString();
                                       }),
                  // The participant, dates and codes no wider than they read,
                  // so the amounts come into view without scrolling.
                  ord::Coluna::texto(QStringLiteral("Participante"), QStringLiteral("RazaoSocial"), 2646),
                  colunaData(QStringLiteral("Dt.Venc."), "Data_Vencimento", 1500),
                  ord::Coluna::texto(QStringLiteral("NFe"), QStringLiteral("NotaFiscal"), 1400, Qt::AlignHCenter),
                  ord::Coluna::texto(QStringLiteral("Título"), QStringLiteral("Titulo"), 1400, Qt::AlignHCenter),
                  colunaData(QStringLiteral("Dt.Lanç."), "Data_Lancamento", 1500),
                  colunaMoeda(QStringLiteral("Vl.Original"), "Valor_Inicial", 2117),
                  colunaMoeda(QStringLiteral("Vl.Atual"), "Valor", 2117),
                  colunaMoeda(QStringLiteral("Vl.Final"), "Valor_Final", 2117),
                  colunaMoeda(QStringLiteral("Vl.A Baixar"), "Valor_Saldo", 2469),
                  colunaMoeda(QStringLiteral("Desconto"), "Valor_Desconto", 2117),
                  colunaMoeda(QStringLiteral("Acrescimo"), "Valor_Acrescimo", 2117),
                  colunaMoeda(QStringLiteral("Vl.Baixado"), "Valor_Pago", 2117),
                  ord::Coluna::texto(QStringLiteral("C.Custo"), QStringLiteral("Descricao"), 5292, Qt::AlignHCenter),
                  ord::Coluna::texto(QStringLiteral("Banco"), QStringLiteral("BANCO"), 2646),
                  // What the kind column and the totals read.
                  ord::Coluna::oculto(QStringLiteral("C_RECEBER"), ord::TipoColuna::Marca),
                  ord::Coluna::oculto(QStringLiteral("C_PAGAR"), ord::TipoColuna::Marca),
                  ord::Coluna::oculto(QStringLiteral("CANCELADA"), ord::TipoColuna::Marca),
              },
          .perguntaExcluir = {QStringLiteral("ATENÇÃO:\nEssa ação não poderá ser desfeita.\n\n"
                                             "Deseja realmente Excluir esse Título ?"),
                              QStringLiteral("EXCLUINDO")},
          .filtraEmpresa = true,
          .gravaEmpresa = true,
          .trava = ord::TravaLista::QuadroAberto,
          // The participant is the one the frame was opened for: the filters
          // and the list's buttons wait until the frame is closed.
          .travadosNoQuadro = {ui->frame_Filtros, ui->frame_Controles},
          .focaPrimeiroCampo = false,
          .botoesDaTela = ord::BotaoDaTela::Adicionar | ord::BotaoDaTela::Salvar | ord::BotaoDaTela::Fechar,
          .tituloErro = kErro,
      },
      ganchosTitulos_,
      this);
  // Adding needs the participant chosen first; closing reloads the list.
  connect(ui->cmd_AdicionaManual, &QAbstractButton::clicked, this, &Form_Financeiro::cmd_AdicionaManual_Click);
  connect(ui->cmd_FecharFrame, &QAbstractButton::clicked, this, &Form_Financeiro::cmd_FecharFrame_Click);
  connect(ui->cmd_Salvar_Financeiro, &QAbstractButton::clicked, this, &Form_Financeiro::cmd_Salvar_Financeiro_Click);
}

void Form_Financeiro::GanchosTitulos::filtroLista(QString& condicoes, ord::Params& params) {
  t.filtrar(condicoes, params);
}

void Form_Financeiro::GanchosTitulos::aoListarLinha(const ord::LinhaLista& l) { t.somarTitulo(l); }

void Form_Financeiro::GanchosTitulos::aoListar() { t.mostrarTotais(); }

void Form_Financeiro::GanchosTitulos::aoClicar(qint64 id) { t.ID_C_PAGAR_RECEBER_ATUAL = id; }

void Form_Financeiro::GanchosTitulos::aoLimpar() { t.limparTitulo(); }

void Form_Financeiro::GanchosTitulos::carregarQuadro(const ord::Linha& l) { t.carregarTitulo(l); }

bool Form_Financeiro::GanchosTitulos::valoresDoQuadro(ord::Valores& v) { return t.valoresDoTitulo(v); }

void Form_Financeiro::GanchosTitulos::gravarJunto(ord::Banco& b, qint64 id) { t.gravarCopias(b, id); }

void Form_Financeiro::GanchosTitulos::aoAdicionar() {
  t.ID_C_PAGAR_RECEBER_ATUAL = 0;
  t.movimentos_->definirPai(0);
  t.CONTROLE_ITEM_CANCELADO(false);
  t.ui->txt_DataLancamento->setText(ord::dataBr(G::DATA_SISTEMA));
  {
    const QSignalBlocker bloqueio(t.ui->txt_Entidade);
    t.ui->txt_Entidade->setText(MDL_LOAD::RETORNA_NOME_ENTIDADE(t.ID_ENTIDADE_FINANCEIRO, 0));
  }
  t.ui->txt_Replicar->setEnabled(true);
  t.ui->opt_APagar->setFocus(Qt::OtherFocusReason);
}

// The frame then shows the title written last (the last copy of a series),
// and further saves change it.
void Form_Financeiro::GanchosTitulos::depoisDeSalvar(qint64) {
  t.titulos_->editar(t.ultimoGravado_);
  ord::aviso(QStringLiteral("Salvo com Sucesso."), ord::Icone::Informacao, QStringLiteral("SALVANDO"));
}

void Form_Financeiro::montarMovimentos() {
  movimentos_ = new C(
      {
          .tabela = MDL_BAIXAS::TABELA_MOVIMENTOS(),
          // The settlements with their bank's name and account.
          .fonte = QStringLiteral("CON_C_PAGAR_RECEBER_MOV_FLUXO"),
          .ordem = QStringLiteral("Data_Baixa NULLS FIRST, ID_C_PAGAR_RECEBER_MOV"),
          .lista = ui->LstV_Movimentacao,
          .quadro = ui->frame_Movimentos,
          .adicionar = ui->cmd_BaixarTitulo,
          .salvar = ui->cmd_SalvarMovimento,
          .fechar = ui->cmd_FECHAR,
          .colunas = {ord::Coluna::oculto(QStringLiteral("ID_C_PAGAR_RECEBER")),
                      colunaMoeda(QStringLiteral("Valor"), "Valor_Baixa", 2646),
                      colunaData(QStringLiteral("Dt.Baixa"), "Data_Baixa", 2646),
                      ord::Coluna::oculto(QStringLiteral("ID_BANCO")),
                      ord::Coluna::texto(QStringLiteral("Banco"), QStringLiteral("BANCO"), 3528),
                      ord::Coluna::oculto(QStringLiteral("ID_BANCO_CONTA")),
                      ord::Coluna::texto(QStringLiteral("CCorrente"), QStringLiteral("Conta"), 2646)},
          .trava = ord::TravaLista::QuadroAberto,
          .focaPrimeiroCampo = false,
          .botoesDaTela = ord::BotaoDaTela::Adicionar,
          .tituloErro = kErro,
      },
      ganchosMovimentos_,
      this);
  // "LANÇAR BAIXA" checks the title first.
  connect(ui->cmd_BaixarTitulo, &QAbstractButton::clicked, this, &Form_Financeiro::cmd_BaixarTitulo_Click);
}

void Form_Financeiro::GanchosMovimentos::aoClicar(qint64 id) { t.ID_C_PAGAR_RECEBER_MOV_ATUAL = id; }

void Form_Financeiro::GanchosMovimentos::aoLimpar() { t.limparMovimento(); }

void Form_Financeiro::GanchosMovimentos::carregarQuadro(const ord::Linha& l) { t.carregarMovimento(l); }

bool Form_Financeiro::GanchosMovimentos::valoresDoQuadro(ord::Valores& v) { return t.valoresDoMovimento(v); }

// The title is held before its settlement is written: a regeneration of its
// document's titles waits for this save and then sees the settlement.
void Form_Financeiro::GanchosMovimentos::antesDeGravar(ord::Banco& b) {
  MDL_BAIXAS::TRAVA_TITULO(b, t.movimentos_->paiDoQuadro());
}

// The title's paid total and balance follow, refused above the amount due.
void Form_Financeiro::GanchosMovimentos::gravarJunto(ord::Banco& b, qint64) {
  MDL_BAIXAS::REGISTRA_BAIXA(b, t.movimentos_->paiDoQuadro());
}

void Form_Financeiro::GanchosMovimentos::depoisDeSalvar(qint64) { t.CALCULA_TOTAL_PAGO(); }

// The whole balance is proposed for a new settlement.
void Form_Financeiro::GanchosMovimentos::aoAdicionar() {
  t.ui->txt_Valor->setText(t.ui->txt_SaldoaBaixar->text());
  t.ui->txt_DtBaixa->setText(ord::dataBr(G::DATA_SISTEMA));
  if (!t.ui->cbo_Meio_Pagamento->currentText().isEmpty()) {
    t.ui->cbo_Meio_Pgto_MOV->setEditText(t.ui->cbo_Meio_Pagamento->currentText());
  }
  t.contasDaBaixa();
  t.mostrarContasLancamento();
  t.ui->txt_Valor->setFocus(Qt::OtherFocusReason);
}

void Form_Financeiro::ligarSinais() {
  using ord::CaixaPesquisa;
  CaixaPesquisa::icone(ui->cmd_Busca_entidade, QStyle::SP_FileDialogContentsView);
  CaixaPesquisa::icone(ui->cmd_PESQUISAR, QStyle::SP_BrowserReload);
  CaixaPesquisa::icone(ui->cmd_limpar, QStyle::SP_DialogResetButton);
  // The settling buttons: not the add button's picture the component gives.
  ui->cmd_BAIXAR->setIcon(style()->standardIcon(QStyle::SP_DialogYesButton));
  ui->cmd_BaixarTitulo->setIcon(style()->standardIcon(QStyle::SP_DialogYesButton));
  for (QAbstractButton* b : {static_cast<QAbstractButton*>(ui->cmd_Carregar_List_PlanoContas),
                             static_cast<QAbstractButton*>(ui->cmd_carregar_list_planoContas_debito),
                             static_cast<QAbstractButton*>(ui->cmd_load_conta_contabil_credito_lancamento),
                             static_cast<QAbstractButton*>(ui->cmd_load_conta_contabil_debito_lancamento)}) {
    CaixaPesquisa::icone(b, QStyle::SP_FileDialogContentsView);
  }
  const auto clique = [this](QAbstractButton* b, void (Form_Financeiro::*fn)()) {
    connect(b, &QAbstractButton::clicked, this, fn);
  };
  clique(ui->cmd_PESQUISAR, &Form_Financeiro::cmd_PESQUISAR_Click);
  clique(ui->cmd_Busca_entidade, &Form_Financeiro::cmd_Busca_entidade_Click);
  clique(ui->cmd_limpar, &Form_Financeiro::cmd_limpar_Click);
  clique(ui->cmd_BAIXAR, &Form_Financeiro::cmd_BAIXAR_Click);
  clique(ui->opt_APagar, &Form_Financeiro::opt_APagar_Click);
  clique(ui->opt_AReceber, &Form_Financeiro::opt_AReceber_Click);
  clique(ui->cmd_Carregar_List_PlanoContas, &Form_Financeiro::cmd_Carregar_List_PlanoContas_Click);
  clique(ui->cmd_carregar_list_planoContas_debito, &Form_Financeiro::cmd_carregar_list_planoContas_debito_Click);
  clique(ui->Opt_Lan_Mov_Titulo, &Form_Financeiro::Opt_Lan_Mov_Titulo_Click);
  clique(ui->Opt_Lan_Mov_Desconto, &Form_Financeiro::Opt_Lan_Mov_Desconto_Click);
  clique(ui->Opt_Lan_Mov_Acrescimo, &Form_Financeiro::Opt_Lan_Mov_Acrescimo_Click);
  clique(ui->cmd_load_conta_contabil_credito_lancamento,
         &Form_Financeiro::cmd_load_conta_contabil_credito_lancamento_Click);
  clique(ui->cmd_load_conta_contabil_debito_lancamento,
         &Form_Financeiro::cmd_load_conta_contabil_debito_lancamento_Click);

  connect(ui->txt_Entidade, &QLineEdit::textChanged, this, &Form_Financeiro::txt_Entidade_Change);
  connect(ui->txt_NFe, &QLineEdit::textChanged, this, &Form_Financeiro::txt_NFe_Change);
  connect(ui->cbo_Conta_Contabil, &QLineEdit::textChanged, this, &Form_Financeiro::cbo_Conta_Contabil_Change);
  connect(ui->cbo_Conta_Contabil_Debito, &QLineEdit::textChanged, this,
          &Form_Financeiro::cbo_Conta_Contabil_Debito_Change);
  const auto combo = [this](QComboBox* c, void (Form_Financeiro::*escolha)(int),
                            void (Form_Financeiro::*mudanca)(const QString&)) {
    connect(c, &QComboBox::activated, this, escolha);
    connect(c, &QComboBox::editTextChanged, this, mudanca);
  };
  combo(ui->cbo_CentroCusto, &Form_Financeiro::cbo_CentroCusto_Click, &Form_Financeiro::cbo_CentroCusto_Change);
  combo(ui->cbo_Moeda, &Form_Financeiro::cbo_Moeda_Click, &Form_Financeiro::cbo_Moeda_Change);
  combo(ui->cbo_Banco, &Form_Financeiro::cbo_Banco_Click, &Form_Financeiro::cbo_Banco_Change);
  combo(ui->cbo_cod_banco, &Form_Financeiro::cbo_cod_banco_Click, &Form_Financeiro::cbo_cod_banco_Change);
  combo(ui->cbo_Banco_Mov, &Form_Financeiro::cbo_Banco_Mov_Click, &Form_Financeiro::cbo_Banco_Mov_Change);
  combo(ui->cbo_NumBanco, &Form_Financeiro::cbo_NumBanco_Click, &Form_Financeiro::cbo_NumBanco_Change);
  combo(ui->cbo_ContaCorrente_Mov, &Form_Financeiro::cbo_ContaCorrente_Mov_Click,
        &Form_Financeiro::cbo_ContaCorrente_Mov_Change);
  // Leaving an amount box recomputes the final value and the balance.
  for (QLineEdit* e : {ui->txt_ValorTitulo, ui->txt_Desconto, ui->txt_Acrescimo}) e->installEventFilter(this);
}

void Form_Financeiro::showEvent(QShowEvent* ev) {
  QWidget::showEvent(ev);
  if (!carregada_) Form_Load();
}

bool Form_Financeiro::eventFilter(QObject* alvo, QEvent* ev) {
  if (ev->type() == QEvent::FocusOut) {
    if (alvo == ui->txt_ValorTitulo) txt_ValorTitulo_LostFocus();
    else if (alvo == ui->txt_Desconto) txt_Desconto_LostFocus();
    else if (alvo == ui->txt_Acrescimo) txt_Acrescimo_LostFocus();
  }
  return QWidget::eventFilter(alvo, ev);
}

// ================================================================ list

void Form_Financeiro::Form_Load() {
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  ID_ENTIDADE_FINANCEIRO = 0;
  try {
    MDL_LOAD::LOAD_COMBO_MOEDAS(*ui->cbo_Moeda);
    MDL_LOAD::LOAD_COMBO_CCUSTO(*ui->cbo_CentroCusto);
    MDL_LOAD::LOAD_COMBO_BANCOS(*ui->cbo_Banco, false);
    MDL_LOAD::LOAD_COMBO_BANCOS_COD(*ui->cbo_cod_banco);
    MDL_LOAD::LOAD_COMBO_BANCOS(*ui->cbo_Banco_Mov, false);
    MDL_LOAD::LOAD_COMBO_BANCOS(*ui->cbo_NumBanco, true);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
  periodoPadrao();
  ui->txt_titulo_pesquisa->clear();
  movimentos_->iniciar();
  titulos_->iniciar();
}

void Form_Financeiro::periodoPadrao() {
  // The workstation's month: its first day written as the users always saw
  // it ("01/3/2026"), its last day.
  const QDate hoje = hoje_();
  ui->txt_DataIinicial->setText(QStringLiteral("01/%1/%2").arg(hoje.month()).arg(hoje.year()));
  ui->txt_DataFinal->setText(ord::dataBr(MDL_FUNCOES::ULTIMO_DIA_MES(hoje)));
}

void Form_Financeiro::CARREGA_LISTVIEW_FINANCEIRO() {
  if (!ui->Check_CPagar->isChecked() && !ui->Check_CReceber->isChecked()) {
    ord::erro(QStringLiteral("Selecione uma opção de Movimento:\n- A Pagar \n- A Receber "), kErro);
  }
  titulos_->carregarLista();
}

void Form_Financeiro::filtrar(QString& condicoes, ord::Params& params) const {
  const bool pagar = ui->Check_CPagar->isChecked();
  const bool receber = ui->Check_CReceber->isChecked();
  if (!pagar && !receber) {
    condicoes += QStringLiteral(" AND 1 = 0");
    return;
  }
  if (pagar && !receber) condicoes += QStringLiteral(" AND C_PAGAR = 1");
  if (receber && !pagar) condicoes += QStringLiteral(" AND C_RECEBER = 1");
  if (ID_ENTIDADE_FINANCEIRO > 0) {
    condicoes += QStringLiteral(" AND ID_ENTIDADE = ?");
    params << ID_ENTIDADE_FINANCEIRO;
  }
  // A period box that holds no date leaves the period out.
  const QDate inicio = MDL_Funcoes_Data::CONVERTE_DATA_TEXTO(ui->txt_DataIinicial->text());
  const QDate fim = MDL_Funcoes_Data::CONVERTE_DATA_TEXTO(ui->txt_DataFinal->text());
  if (inicio.isValid() && fim.isValid()) {
    condicoes += QStringLiteral(" AND Data_Vencimento >= ? AND Data_Vencimento <= ?");
    params << inicio << fim;
  }
  if (ui->Opt_Atrasados->isChecked()) {
    // Overdue: due before the server's date of the start-up.
    condicoes += QStringLiteral(" AND Data_Vencimento < ? AND Valor_Saldo > 0");
    params << G::DATA_SISTEMA;
  } else if (ui->Opt_ABaixar->isChecked()) {
    condicoes += QStringLiteral(" AND Valor_Saldo > 0");
  } else if (ui->Opt_Baixados->isChecked()) {
    condicoes += QStringLiteral(" AND Valor_Saldo <= 0");
  }
  const QString titulo = ui->txt_titulo_pesquisa->text();
  if (!titulo.isEmpty()) {
    condicoes += P::filtroTexto(QStringLiteral("Titulo"));
    params << P::padraoComeca(titulo);
  }
}

void Form_Financeiro::somarTitulo(const ord::LinhaLista& l) {
  // Cancelled titles are listed, not summed; a title flagged both ways is a receivable.
  const QString saldo = QStringLiteral("Valor_Saldo");
  if (l.nulo(saldo) || l.logico(QStringLiteral("CANCELADA"))) return;
  if (l.logico(QStringLiteral("C_RECEBER"))) somaReceber_ += l.numero(saldo);
  else if (l.logico(QStringLiteral("C_PAGAR"))) somaPagar_ += l.numero(saldo);
}

void Form_Financeiro::mostrarTotais() {
  const double aReceber = ord::arredondar(somaReceber_);
  const double aPagar = ord::arredondar(somaPagar_);
  somaReceber_ = somaPagar_ = 0;
  // No kind chosen: nothing was listed, and the totals of the last list stay.
  const bool pagar = ui->Check_CPagar->isChecked();
  const bool receber = ui->Check_CReceber->isChecked();
  if (!pagar && !receber) return;
  ui->txt_Pago->setText(ord::formatarMoeda(aReceber));
  ui->txt_Atrasado->setText(ord::formatarMoeda(aPagar));
  ui->txt_APagar->setText(pagar && receber ? ord::formatarMoeda(aReceber - aPagar) : kZero);
}

// ---------------------------------------------------------------- participant

void Form_Financeiro::cmd_Busca_entidade_Click() { P::abrirEntidade(kChamador); }

void Form_Financeiro::RECEBE_ID_PESQUISA(qint64 idEntidade) {
  // A participant picked while a title is open closes it first, as VOLTAR
  // does: the open title keeps the participant it was opened for.
  if (titulos_->quadroAberto()) titulos_->fecharQuadroClick();
  ID_ENTIDADE_FINANCEIRO = idEntidade;
  {
    const QSignalBlocker bloqueio(ui->txt_Entidade);
    ui->txt_Entidade->setText(MDL_LOAD::RETORNA_NOME_ENTIDADE(idEntidade, 0));
  }
  CARREGA_LISTVIEW_FINANCEIRO();
}

void Form_Financeiro::txt_Entidade_Change(const QString& texto) {
  // Only the search chooses a participant; emptying the box drops it.
  if (!texto.isEmpty()) return;
  ID_ENTIDADE_FINANCEIRO = 0;
  CARREGA_LISTVIEW_FINANCEIRO();
}

void Form_Financeiro::cmd_limpar_Click() {
  ID_ENTIDADE_FINANCEIRO = 0;
  {
    const QSignalBlocker bloqueio(ui->txt_Entidade);
    ui->txt_Entidade->clear();
  }
  periodoPadrao();
  ui->txt_titulo_pesquisa->clear();
  CARREGA_LISTVIEW_FINANCEIRO();
}

// ---------------------------------------------------------------- status

void Form_Financeiro::STATUS_TITULO() {
  QLabel* l = ui->lbl_status_titulo;
  l->setText(QString());
  const QDate original = MDL_Funcoes_Data::CONVERTE_DATA_TEXTO(ui->txt_vencimento_Original->text());
  const QDate atual = MDL_Funcoes_Data::CONVERTE_DATA_TEXTO(ui->txt_Vencimento->text());
  if (!original.isValid() || !atual.isValid()) return;
  const qint64 dias = original.daysTo(atual);
  QColor cor;
  if (dias == 0) {
    l->setText(QStringLiteral("REGULAR"));
    cor = QColor(0, 64, 64);
  } else if (dias > 0) {
    l->setText(QStringLiteral("PRORROGADO"));
    cor = QColor(192, 64, 0);
  } else {
    l->setText(QStringLiteral("ANTECIPADO"));
    cor = QColor(0, 128, 128);
  }
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, cor);
  l->setPalette(p);
}

// ---------------------------------------------------------------- lookup boxes

void Form_Financeiro::cbo_CentroCusto_Click(int indice) {
  ID_CCUSTO_FINANCEIRO.escolher(*ui->cbo_CentroCusto, indice);
}

void Form_Financeiro::cbo_CentroCusto_Change(const QString& texto) {
  if (texto.isEmpty()) ID_CCUSTO_FINANCEIRO.limpar();
}

void Form_Financeiro::cbo_Moeda_Click(int indice) { ID_MOEDA_FINANCEIRO.escolher(*ui->cbo_Moeda, indice); }

void Form_Financeiro::cbo_Moeda_Change(const QString& texto) {
  if (texto.isEmpty()) ID_MOEDA_FINANCEIRO.limpar();
}

void Form_Financeiro::cbo_Banco_Click(int indice) {
  ID_BANCO_FINANCEIRO.escolher(*ui->cbo_Banco, indice);
  std::optional<QString> cod;
  try {
    cod = MDL_LOAD::RETORNA_COD_BANCO(ID_BANCO_FINANCEIRO.id());
  } catch (const ord::ErroBanco& e) {
    // Shown as the failure it is, not as a bank without a code; the bank stays chosen.
    ord::erro(e.texto(), kErro);
    cod = QString();
  }
  if (!cod) {
    ord::aviso(MDL_LOAD::MSG_NENHUM_CODIGO, ord::Icone::Exclamacao, MDL_LOAD::TITULO_AVISO_BANCO);
  }
  mostrarNaCombo(ui->cbo_cod_banco, ID_BANCO_FINANCEIRO.id(), cod.value_or(QString()));
}

void Form_Financeiro::cbo_Banco_Change(const QString& texto) {
  if (!texto.isEmpty()) return;
  ID_BANCO_FINANCEIRO.limpar();
  esvaziarCombo(ui->cbo_cod_banco);
}

void Form_Financeiro::cbo_cod_banco_Click(int indice) {
  ID_BANCO_FINANCEIRO.escolher(*ui->cbo_cod_banco, indice);
  mostrarNaCombo(ui->cbo_Banco, ID_BANCO_FINANCEIRO.id(), MDL_LOAD::RETORNA_BANCO(ID_BANCO_FINANCEIRO.id(), false));
}

void Form_Financeiro::cbo_cod_banco_Change(const QString& texto) {
  // Emptying only the code keeps the bank the name box still shows.
  if (texto.isEmpty() && ui->cbo_Banco->currentText().isEmpty()) ID_BANCO_FINANCEIRO.limpar();
}

void Form_Financeiro::cbo_Conta_Contabil_Change(const QString& texto) {
  if (texto.isEmpty()) ID_CONTA_CONTABIL_FINANCEIRO = 0;
}

void Form_Financeiro::cbo_Conta_Contabil_Debito_Change(const QString& texto) {
  if (texto.isEmpty()) ID_CONTA_CONTABIL_DEBITO_FINANCEIRO = 0;
}

void Form_Financeiro::mostrarContas() {
  const QSignalBlocker b1(ui->cbo_Conta_Contabil);
  const QSignalBlocker b2(ui->cbo_Conta_Contabil_Debito);
  ui->cbo_Conta_Contabil->setText(textoConta(ID_CONTA_CONTABIL_FINANCEIRO));
  ui->cbo_Conta_Contabil_Debito->setText(textoConta(ID_CONTA_CONTABIL_DEBITO_FINANCEIRO));
}

void Form_Financeiro::proporContas() {
  // An opened title keeps its accounts; a new one gets the participant's map.
  if (titulos_->alterando()) return;
  const bool pagar = ui->opt_APagar->isChecked();
  if (!pagar && !ui->opt_AReceber->isChecked()) return;
  contasDoMapa(pagar ? F::CONTA_FORNECEDOR_PROVISAO_CREDITO : F::CONTA_CLIENTE_PROVISAO_CREDITO,
               ID_CONTA_CONTABIL_FINANCEIRO, ID_CONTA_CONTABIL_DEBITO_FINANCEIRO);
  mostrarContas();
}

void Form_Financeiro::cmd_Carregar_List_PlanoContas_Click() { P::abrirPlanoContas(kChamador); }

void Form_Financeiro::cmd_carregar_list_planoContas_debito_Click() { P::abrirPlanoContas(kChamadorDebito); }

void Form_Financeiro::RECEBE_ID_PESQUISA_PLANO_CONTAS(qint64 idConta) {
  ID_CONTA_CONTABIL_FINANCEIRO = idConta;
  mostrarContas();
}

void Form_Financeiro::RECEBE_ID_PESQUISA_PLANO_CONTAS_DEBITO(qint64 idConta) {
  ID_CONTA_CONTABIL_DEBITO_FINANCEIRO = idConta;
  mostrarContas();
}

// ================================================================ title entry

void Form_Financeiro::cmd_AdicionaManual_Click() {
  if (titulos_->quadroAberto()) return;
  if (ID_ENTIDADE_FINANCEIRO == 0) {
    ord::erro(QStringLiteral("Selecione um Participante."), QStringLiteral("ERRO"));
    return;
  }
  titulos_->adicionarClick();
}

void Form_Financeiro::cmd_FecharFrame_Click() {
  titulos_->fecharQuadroClick();
  CARREGA_LISTVIEW_FINANCEIRO();
}

void Form_Financeiro::cmd_Salvar_Financeiro_Click() {
  // The button takes no focus: the amount box being typed in has not been
  // left yet, so its recomputation runs here first.
  CALCULAR_VALOR_FINAL();
  titulos_->salvarClick();
}

void Form_Financeiro::limparTitulo() {
  ID_CCUSTO_FINANCEIRO.limpar();
  ID_BANCO_FINANCEIRO.limpar();
  ID_MOEDA_FINANCEIRO.limpar();
  ID_CONTA_CONTABIL_FINANCEIRO = 0;
  ID_CONTA_CONTABIL_DEBITO_FINANCEIRO = 0;
  marcarOpcao(ui->opt_APagar, false);
  marcarOpcao(ui->opt_AReceber, false);
  for (QLineEdit* e : {ui->txt_ValorTitulo, ui->txt_Desconto, ui->txt_Acrescimo, ui->txt_SaldoaBaixar,
                       ui->txt_valor_Pago, ui->txt_valor_final, ui->txt_ValorTitulo_Original}) {
    e->setText(kZero);
  }
  for (QLineEdit* e : {ui->txt_NFe, ui->txt_Titulo, ui->txt_Parcela_Atual, ui->txt_Parcelas_Totais,
                       ui->txt_DataEmissao, ui->txt_DataLancamento, ui->txt_Vencimento, ui->txt_vencimento_Original,
                       ui->txt_Observacoes, ui->txt_Replicar, ui->cbo_Conta_Contabil, ui->cbo_Conta_Contabil_Debito}) {
    e->clear();
  }
  for (QComboBox* c : {ui->cbo_Moeda, ui->cbo_CentroCusto, ui->cbo_Banco, ui->cbo_cod_banco, ui->cbo_Meio_Pagamento}) {
    const QSignalBlocker bloqueio(c);
    esvaziarCombo(c);
  }
  ui->lbl_status_titulo->setText(QString());
  // The settlement frame belongs to the title that was in the frame.
  if (movimentos_->quadroAberto()) movimentos_->fecharQuadroClick();
}

void Form_Financeiro::carregarTitulo(const ord::Linha& l) {
  ID_C_PAGAR_RECEBER_ATUAL = titulos_->idEdicao();
  // The title's participant becomes the screen's: the list shows its titles
  // when the frame closes.
  ID_ENTIDADE_FINANCEIRO = l.inteiro(QStringLiteral("ID_ENTIDADE"));
  if (l.logico(QStringLiteral("C_PAGAR"))) marcarOpcao(ui->opt_APagar, true);
  if (l.logico(QStringLiteral("C_RECEBER"))) marcarOpcao(ui->opt_AReceber, true);
  const auto texto = [&](QLineEdit* e, const char* coluna) {
    const QString t = l.texto(QString::fromLatin1(coluna));
    if (!t.isEmpty()) e->setText(t);
  };
  const auto valor = [&](QLineEdit* e, const char* coluna) {
    const QString t = moeda(l, coluna);
    if (!t.isEmpty()) e->setText(t);
  };
  const auto dia = [&](QLineEdit* e, const char* coluna) {
    const QString t = dataTexto(l, coluna);
    if (!t.isEmpty()) e->setText(t);
  };
  texto(ui->txt_NFe, "NotaFiscal");
  dia(ui->txt_Vencimento, "Data_Vencimento");
  dia(ui->txt_DataLancamento, "Data_Lancamento");
  valor(ui->txt_ValorTitulo, "Valor");
  valor(ui->txt_Desconto, "Valor_Desconto");
  valor(ui->txt_Acrescimo, "Valor_Acrescimo");
  valor(ui->txt_SaldoaBaixar, "Valor_Saldo");
  texto(ui->txt_Titulo, "Titulo");
  texto(ui->txt_Parcela_Atual, "Parcela_Atual");
  texto(ui->txt_Parcelas_Totais, "Parcelas_Totais");
  dia(ui->txt_DataEmissao, "Data_Emissao");
  texto(ui->txt_Observacoes, "OBS");
  ID_MOEDA_FINANCEIRO.definir(l.inteiro(QStringLiteral("ID_MOEDA")), QString());
  mostrarNaCombo(ui->cbo_Moeda, ID_MOEDA_FINANCEIRO.id(),
                 nomeOuVazio([this] { return MDL_LOAD::RETORNA_MOEDA(ID_MOEDA_FINANCEIRO.id()); }));
  valor(ui->txt_valor_Pago, "Valor_Pago");
  valor(ui->txt_valor_final, "Valor_Final");
  ID_CCUSTO_FINANCEIRO.definir(std::max<qint64>(0, l.inteiro(QStringLiteral("ID_CCusto"))), QString());
  mostrarNaCombo(ui->cbo_CentroCusto, ID_CCUSTO_FINANCEIRO.id(),
                 nomeOuVazio([this] { return MDL_LOAD::RETORNA_CCUSTO(ID_CCUSTO_FINANCEIRO.id()); }));
  ID_BANCO_FINANCEIRO.definir(std::max<qint64>(0, l.inteiro(QStringLiteral("ID_BANCO"))), QString());
  mostrarNaCombo(ui->cbo_Banco, ID_BANCO_FINANCEIRO.id(), MDL_LOAD::RETORNA_BANCO(ID_BANCO_FINANCEIRO.id(), false));
  mostrarNaCombo(ui->cbo_cod_banco, ID_BANCO_FINANCEIRO.id(), MDL_LOAD::RETORNA_BANCO(ID_BANCO_FINANCEIRO.id(), true));
  CONTROLE_ITEM_CANCELADO(l.logico(QStringLiteral("CANCELADA")));
  if (const QString modo = l.texto(QStringLiteral("MODO_PAGAMENTO")); !modo.isEmpty()) {
    ui->cbo_Meio_Pagamento->setEditText(modo);
  }
  ID_CONTA_CONTABIL_FINANCEIRO = l.inteiro(QStringLiteral("ID_Conta_Contabil"));
  ID_CONTA_CONTABIL_DEBITO_FINANCEIRO = l.inteiro(QStringLiteral("ID_Conta_Contabil_Debito"));
  mostrarContas();
  ui->txt_vencimento_Original->setText(dataTexto(l, "Data_Vencimento_Inicial"));
  valor(ui->txt_ValorTitulo_Original, "Valor_Inicial");
  STATUS_TITULO();
  // Its settlements; an existing title is never repeated.
  movimentos_->definirPai(ID_C_PAGAR_RECEBER_ATUAL);
  ui->txt_Replicar->setEnabled(false);
}

void Form_Financeiro::txt_NFe_Change() {
  ui->txt_Titulo->setText(ui->txt_NFe->text() + QLatin1Char('-') + ui->txt_Parcela_Atual->text());
}

void Form_Financeiro::CALCULAR_VALOR_FINAL() {
  // A box that holds no number leaves the results as they were.
  const auto valor = valorOuZero(ui->txt_ValorTitulo);
  const auto desconto = valorOuZero(ui->txt_Desconto);
  const auto acrescimo = valorOuZero(ui->txt_Acrescimo);
  if (!valor || !desconto || !acrescimo) return;
  const double final = MDL_TITULOS::CALCULA_VALOR_FINAL(*valor, *desconto, *acrescimo);
  ui->txt_valor_final->setText(ord::formatarMoeda(final));
  if (const auto pago = valorOuZero(ui->txt_valor_Pago)) {
    ui->txt_SaldoaBaixar->setText(ord::formatarMoeda(MDL_TITULOS::CALCULA_SALDO(final, *pago)));
  }
}

void Form_Financeiro::CONTROLE_ITEM_CANCELADO(bool cancelado) {
  // A cancelled title takes no settlement; it can still be edited and deleted.
  ui->cmd_BaixarTitulo->setEnabled(!cancelado);
  ui->frm_CANCELADO->setVisible(cancelado);
}

bool Form_Financeiro::valoresDoTitulo(ord::Valores& v) {
  const auto numero = [](QLineEdit* e, const char* rotulo) { return ord::numeroDaCaixa(e, QString::fromUtf8(rotulo)); };
  const auto valor = numero(ui->txt_ValorTitulo, "Valor do Título");
  if (!valor) return false;
  const auto desconto = numero(ui->txt_Desconto, "Desconto (-)");
  if (!desconto) return false;
  const auto acrescimo = numero(ui->txt_Acrescimo, "Acréscimo (+)");
  if (!acrescimo) return false;
  const auto pago = numero(ui->txt_valor_Pago, "Valor Pago / Recebido");
  if (!pago) return false;
  const double final = MDL_TITULOS::CALCULA_VALOR_FINAL(*valor, *desconto, *acrescimo);
  const double saldo = MDL_TITULOS::CALCULA_SALDO(final, *pago);
  if (saldo < 0) {
    ord::erro(MDL_BAIXAS::MSG_SALDO_NEGATIVO, kErro);
    return false;
  }
  const bool pagar = ui->opt_APagar->isChecked();
  const bool receber = ui->opt_AReceber->isChecked();
  if (!pagar && !receber) {
    ord::aviso(QStringLiteral("Selecione uma Opção:\n- A Pagar\n- A Receber"), ord::Icone::Exclamacao, kAtencao);
    return false;
  }
  if (ui->txt_Vencimento->text().trimmed().isEmpty() || ui->txt_ValorTitulo->text().trimmed().isEmpty() ||
      ui->txt_Titulo->text().trimmed().isEmpty()) {
    ord::aviso(QStringLiteral("Verifique, campos em branco:\n- Título\n- Valor do Título\n- Vencimento"),
               ord::Icone::Exclamacao, kAtencao);
    return false;
  }
  const auto emissao = dataDaCaixa(ui->txt_DataEmissao, QStringLiteral("Data Emissão"));
  if (!emissao) return false;
  const auto lancamento = dataDaCaixa(ui->txt_DataLancamento, QStringLiteral("Data Lançamento"));
  if (!lancamento) return false;
  const auto vencimento = dataDaCaixa(ui->txt_Vencimento, QStringLiteral("Vencimento"));
  if (!vencimento) return false;
  const auto nfe = inteiroDaCaixa(ui->txt_NFe, QStringLiteral("NFe"));
  if (!nfe) return false;
  const auto parcela = inteiroDaCaixa(ui->txt_Parcela_Atual, QStringLiteral("Parcela"));
  if (!parcela) return false;
  const auto parcelas = inteiroDaCaixa(ui->txt_Parcelas_Totais, QStringLiteral("de"));
  if (!parcelas) return false;

  // How many titles: the repeat box of a new title (empty or no number: one).
  copias_ = 1;
  if (!titulos_->alterando()) {
    if (const auto n = ord::lerNumeroBr(ui->txt_Replicar->text())) {
      const double arredondado = std::nearbyint(*n);  // halves to even
      if (arredondado < 1 || arredondado > kMaxCopias) {
        ord::aviso(QStringLiteral("Indique de 1 a %1 vezes para replicar este registro.").arg(kMaxCopias),
                   ord::Icone::Exclamacao, kAtencao);
        ui->txt_Replicar->setFocus(Qt::OtherFocusReason);
        return false;
      }
      copias_ = static_cast<int>(arredondado);
    }
  }

  v = {
      {QStringLiteral("C_PAGAR"), pagar ? 1 : 0},
      {QStringLiteral("C_RECEBER"), receber ? 1 : 0},
      {QStringLiteral("NotaFiscal"), *nfe},
      {QStringLiteral("Data_Vencimento"), *vencimento},
      {QStringLiteral("Data_Lancamento"), *lancamento},
      {QStringLiteral("Valor"), ord::arredondar(*valor)},
      {QStringLiteral("Valor_Desconto"), ord::arredondar(*desconto)},
      {QStringLiteral("Valor_Acrescimo"), ord::arredondar(*acrescimo)},
      {QStringLiteral("Titulo"), ui->txt_Titulo->text()},
      {QStringLiteral("Parcela_Atual"), *parcela},
      {QStringLiteral("Parcelas_Totais"), *parcelas},
      {QStringLiteral("Data_Emissao"), *emissao},
      {QStringLiteral("Valor_Final"), final},
      {QStringLiteral("OBS"), textoOuNulo(ui->txt_Observacoes->text())},
      {QStringLiteral("MODO_PAGAMENTO"), textoOuNulo(ui->cbo_Meio_Pagamento->currentText())},
      // What the boxes show now, also when a reference was emptied.
      {QStringLiteral("ID_MOEDA"), ID_MOEDA_FINANCEIRO.id()},
      {QStringLiteral("ID_CCusto"), ID_CCUSTO_FINANCEIRO.id()},
      {QStringLiteral("ID_BANCO"), ID_BANCO_FINANCEIRO.id()},
      {QStringLiteral("ID_Conta_Contabil"), std::max<qint64>(0, ID_CONTA_CONTABIL_FINANCEIRO)},
      {QStringLiteral("ID_Conta_Contabil_Debito"), std::max<qint64>(0, ID_CONTA_CONTABIL_DEBITO_FINANCEIRO)},
  };
  if (ID_ENTIDADE_FINANCEIRO > 0) v.emplace_back(QStringLiteral("ID_ENTIDADE"), ID_ENTIDADE_FINANCEIRO);
  if (!titulos_->alterando()) {
    // An edit recomputes paid and balance from the settlements in its transaction.
    v.emplace_back(QStringLiteral("Valor_Pago"), ord::arredondar(*pago));
    v.emplace_back(QStringLiteral("Valor_Saldo"), saldo);
    v.emplace_back(QStringLiteral("Valor_Inicial"), ord::arredondar(*valor));
    v.emplace_back(QStringLiteral("Data_Vencimento_Inicial"), *vencimento);
  }
  valoresTitulo_ = v;
  return true;
}

void Form_Financeiro::gravarCopias(ord::Banco& b, qint64 id) {
  ultimoGravado_ = id;
  if (titulos_->alterando()) {
    // Settlements another workstation wrote meanwhile stay counted.
    if (MDL_BAIXAS::CALCULA_TOTAL_PAGO(b, id).saldo < 0) throw ord::Recusa(MDL_BAIXAS::MSG_SALDO_NEGATIVO);
    return;
  }
  // A series: each copy one calendar month after the one before (31/01,
  // 28/02, 28/03), the instalment number counting up when one was typed.
  ord::Valores v = valoresTitulo_;
  v.emplace_back(QStringLiteral("ID_EMPRESA"), G::ID_EMPRESA_LOGADA);
  const bool numerada = !ui->txt_Parcela_Atual->text().trimmed().isEmpty();
  const ord::Carimbo carimbo = G::CARIMBO();
  for (int k = 2; k <= copias_; ++k) {
    for (auto& [coluna, valor] : v) {
      if (coluna == QStringLiteral("Data_Vencimento") || coluna == QStringLiteral("Data_Vencimento_Inicial")) {
        valor = valor.toDate().addMonths(1);
      } else if (coluna == QStringLiteral("Parcela_Atual") && numerada) {
        valor = valor.toLongLong() + 1;
      }
    }
    ultimoGravado_ = ord::inserirLinha(b, titulos_->descricao().tabela, v, carimbo);
  }
}

// ================================================================ settlements

void Form_Financeiro::cmd_BaixarTitulo_Click() {
  if (movimentos_->quadroAberto()) return;
  if (titulos_->idEdicao() == 0) {
    ord::aviso(QStringLiteral("Primeiramente, Salve o Título."), ord::Icone::Exclamacao, kAtencao);
    ui->cmd_Salvar_Financeiro->setFocus(Qt::OtherFocusReason);
    return;
  }
  const auto saldo = ord::lerNumeroBr(ui->txt_SaldoaBaixar->text());
  if (!saldo || !MDL_TITULOS::VERIFICA_ABERTO(*saldo)) {
    ord::aviso(MDL_BAIXAS::MSG_BAIXADO_INTEGRALMENTE, ord::Icone::Exclamacao, kAtencao);
    return;
  }
  movimentos_->adicionarClick();
}

void Form_Financeiro::contasDaBaixa() {
  const bool pagar = ui->opt_APagar->isChecked();
  if (!pagar && !ui->opt_AReceber->isChecked()) return;
  contasDoMapa(pagar ? F::CONTA_FORNECEDOR_BAIXA_CREDITO : F::CONTA_CLIENTE_BAIXA_CREDITO,
               ID_CONTA_CONTABIL_LANCAMENTO, ID_CONTA_CONTABIL_DEBITO_LANCAMENTO);
}

void Form_Financeiro::contasDoMapa(int tipoCredito, qint64& credito, qint64& debito) {
  // Each credit kind of the map is followed by its debit kind.
  try {
    credito = F::RETORNA_CONTA_CONTABIL(G::ID_EMPRESA_LOGADA, ID_ENTIDADE_FINANCEIRO, tipoCredito);
    debito = F::RETORNA_CONTA_CONTABIL(G::ID_EMPRESA_LOGADA, ID_ENTIDADE_FINANCEIRO, tipoCredito + 1);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
}

void Form_Financeiro::mostrarContasLancamento() {
  ui->cbo_Conta_Contabil_lancamento->setText(textoConta(ID_CONTA_CONTABIL_LANCAMENTO));
  ui->cbo_Conta_Contabil_Debito_Lancamento->setText(textoConta(ID_CONTA_CONTABIL_DEBITO_LANCAMENTO));
}

void Form_Financeiro::tipoDeMovimento() {
  // The kind chooses the amount proposed and the accounts; it is not stored.
  if (ui->Opt_Lan_Mov_Titulo->isChecked()) {
    ui->txt_Valor->setText(ui->txt_SaldoaBaixar->text());
    contasDaBaixa();
  } else if (ui->Opt_Lan_Mov_Desconto->isChecked()) {
    // Only the discount the final value does not take off yet: the balance
    // proposed for the title's own settlement already left the rest out.
    const auto valor = valorOuZero(ui->txt_ValorTitulo);
    const auto desconto = valorOuZero(ui->txt_Desconto);
    const auto acrescimo = valorOuZero(ui->txt_Acrescimo);
    const auto final = valorOuZero(ui->txt_valor_final);
    const bool lidos = valor && desconto && acrescimo && final;
    ui->txt_Valor->setText(
        lidos ? ord::formatarMoeda(MDL_TITULOS::DESCONTO_A_BAIXAR(*valor, *desconto, *acrescimo, *final)) : QString());
    contasDoMapa(F::CONTA_DESCONTO_CREDITO, ID_CONTA_CONTABIL_LANCAMENTO, ID_CONTA_CONTABIL_DEBITO_LANCAMENTO);
  } else if (ui->Opt_Lan_Mov_Acrescimo->isChecked()) {
    ui->txt_Valor->setText(ui->txt_Acrescimo->text());
    contasDoMapa(F::CONTA_ACRESCIMO_CREDITO, ID_CONTA_CONTABIL_LANCAMENTO, ID_CONTA_CONTABIL_DEBITO_LANCAMENTO);
  }
  mostrarContasLancamento();
}

void Form_Financeiro::passoContaCorrente() {
  ID_BANCO_CONTA_MOVIMENTO.limpar();
  try {
    MDL_LOAD::LOAD_COMBO_CONTAS_BANCO(*ui->cbo_ContaCorrente_Mov, ID_BANCO_MOVIMENTO.id(), false);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
  const QSignalBlocker bloqueio(ui->cbo_ContaCorrente_Mov);
  esvaziarCombo(ui->cbo_ContaCorrente_Mov);
}

void Form_Financeiro::cbo_Banco_Mov_Click(int indice) {
  ID_BANCO_MOVIMENTO.escolher(*ui->cbo_Banco_Mov, indice);
  mostrarNaCombo(ui->cbo_NumBanco, ID_BANCO_MOVIMENTO.id(), MDL_LOAD::RETORNA_BANCO(ID_BANCO_MOVIMENTO.id(), true));
  passoContaCorrente();
}

void Form_Financeiro::cbo_Banco_Mov_Change(const QString&) {
  if (ui->cbo_Banco_Mov->currentText().isEmpty() && ui->cbo_NumBanco->currentText().isEmpty()) {
    ID_BANCO_MOVIMENTO.limpar();
  }
}

void Form_Financeiro::cbo_NumBanco_Click(int indice) {
  ID_BANCO_MOVIMENTO.escolher(*ui->cbo_NumBanco, indice);
  mostrarNaCombo(ui->cbo_Banco_Mov, ID_BANCO_MOVIMENTO.id(), MDL_LOAD::RETORNA_BANCO(ID_BANCO_MOVIMENTO.id(), false));
  passoContaCorrente();
}

void Form_Financeiro::cbo_NumBanco_Change(const QString& texto) { cbo_Banco_Mov_Change(texto); }

void Form_Financeiro::cbo_ContaCorrente_Mov_Click(int indice) {
  ID_BANCO_CONTA_MOVIMENTO.escolher(*ui->cbo_ContaCorrente_Mov, indice);
}

void Form_Financeiro::cbo_ContaCorrente_Mov_Change(const QString& texto) {
  if (texto.isEmpty()) ID_BANCO_CONTA_MOVIMENTO.limpar();
}

void Form_Financeiro::cmd_load_conta_contabil_credito_lancamento_Click() {
  P::abrirPlanoContas(kChamadorLancCredito);
}

void Form_Financeiro::cmd_load_conta_contabil_debito_lancamento_Click() { P::abrirPlanoContas(kChamadorLancDebito); }

void Form_Financeiro::RECEBE_ID_PESQUISA_PLANO_CONTAS_LANCAMENTO(qint64 idConta) {
  ID_CONTA_CONTABIL_LANCAMENTO = idConta;
  ui->cbo_Conta_Contabil_lancamento->setText(textoConta(idConta));
}

void Form_Financeiro::RECEBE_ID_PESQUISA_PLANO_CONTAS_DEBITO_LANCAMENTO(qint64 idConta) {
  ID_CONTA_CONTABIL_DEBITO_LANCAMENTO = idConta;
  ui->cbo_Conta_Contabil_Debito_Lancamento->setText(textoConta(idConta));
}

void Form_Financeiro::limparMovimento() {
  ID_BANCO_MOVIMENTO.limpar();
  ID_BANCO_CONTA_MOVIMENTO.limpar();
  ID_CONTA_CONTABIL_LANCAMENTO = 0;
  ID_CONTA_CONTABIL_DEBITO_LANCAMENTO = 0;
  for (QComboBox* c : {ui->cbo_Banco_Mov, ui->cbo_NumBanco, ui->cbo_ContaCorrente_Mov, ui->cbo_Meio_Pgto_MOV}) {
    const QSignalBlocker bloqueio(c);
    esvaziarCombo(c);
  }
  for (QLineEdit* e : {ui->txt_Valor, ui->txt_DtBaixa, ui->txt_OBS_Movimento, ui->cbo_Conta_Contabil_lancamento,
                       ui->cbo_Conta_Contabil_Debito_Lancamento}) {
    e->clear();
  }
  for (QRadioButton* o : {ui->Opt_Lan_Mov_Titulo, ui->Opt_Lan_Mov_Desconto, ui->Opt_Lan_Mov_Acrescimo}) {
    marcarOpcao(o, false);
  }
}

void Form_Financeiro::carregarMovimento(const ord::Linha& l) {
  ui->txt_Valor->setText(moeda(l, "Valor_Baixa"));
  ui->txt_DtBaixa->setText(dataTexto(l, "Data_Baixa"));
  ID_BANCO_MOVIMENTO.definir(std::max<qint64>(0, l.inteiro(QStringLiteral("ID_BANCO"))), QString());
  mostrarNaCombo(ui->cbo_Banco_Mov, ID_BANCO_MOVIMENTO.id(), MDL_LOAD::RETORNA_BANCO(ID_BANCO_MOVIMENTO.id(), false));
  mostrarNaCombo(ui->cbo_NumBanco, ID_BANCO_MOVIMENTO.id(), MDL_LOAD::RETORNA_BANCO(ID_BANCO_MOVIMENTO.id(), true));
  // The bank's accounts, with the settlement's one chosen.
  passoContaCorrente();
  ID_BANCO_CONTA_MOVIMENTO.definir(std::max<qint64>(0, l.inteiro(QStringLiteral("ID_BANCO_CONTA"))), QString());
  mostrarNaCombo(ui->cbo_ContaCorrente_Mov, ID_BANCO_CONTA_MOVIMENTO.id(),
                 MDL_LOAD::RETORNA_CONTA_BANCO(ID_BANCO_CONTA_MOVIMENTO.id(), 0).value_or(QString()));
  if (const QString modo = l.texto(QStringLiteral("MODO_PAGAMENTO")); !modo.isEmpty()) {
    ui->cbo_Meio_Pgto_MOV->setEditText(modo);
  }
  if (const QString obs = l.texto(QStringLiteral("OBS")); !obs.isEmpty()) ui->txt_OBS_Movimento->setText(obs);
  ID_CONTA_CONTABIL_LANCAMENTO = std::max<qint64>(0, l.inteiro(QStringLiteral("ID_Conta_Contabil")));
  ID_CONTA_CONTABIL_DEBITO_LANCAMENTO = std::max<qint64>(0, l.inteiro(QStringLiteral("ID_Conta_Contabil_Debito")));
  mostrarContasLancamento();
}

bool Form_Financeiro::valoresDoMovimento(ord::Valores& v) {
  const auto valor = ord::numeroDaCaixa(ui->txt_Valor, QStringLiteral("Valor"));
  if (!valor) return false;
  const auto dia = dataDaCaixa(ui->txt_DtBaixa, QStringLiteral("Data Baixa"));
  if (!dia) return false;
  v = {
      {QStringLiteral("Valor_Baixa"), ord::arredondar(*valor)},
      {QStringLiteral("Data_Baixa"), *dia},
      {QStringLiteral("ID_BANCO"), ID_BANCO_MOVIMENTO.id()},
      {QStringLiteral("ID_BANCO_CONTA"), ID_BANCO_CONTA_MOVIMENTO.id()},
      {QStringLiteral("MODO_PAGAMENTO"), textoOuNulo(ui->cbo_Meio_Pgto_MOV->currentText())},
      {QStringLiteral("OBS"), textoOuNulo(ui->txt_OBS_Movimento->text())},
      {QStringLiteral("ID_Conta_Contabil"), ID_CONTA_CONTABIL_LANCAMENTO},
      {QStringLiteral("ID_Conta_Contabil_Debito"), ID_CONTA_CONTABIL_DEBITO_LANCAMENTO},
  };
  return true;
}

void Form_Financeiro::CALCULA_TOTAL_PAGO() {
  // What the settlement's transaction wrote to the title.
  const qint64 id = titulos_->idEdicao();
  if (id == 0) return;
  try {
    const auto l = ord::CONEXAO_BANCO().primeira(
        QStringLiteral("SELECT Valor_Pago, Valor_Saldo FROM C_PAGAR_RECEBER WHERE ID_C_PAGAR_RECEBER = ?"), {id});
    if (!l) return;
    ui->txt_valor_Pago->setText(moeda(*l, "Valor_Pago"));
    ui->txt_SaldoaBaixar->setText(moeda(*l, "Valor_Saldo"));
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
}

void Form_Financeiro::cmd_BAIXAR_Click() {
  const qint64 selecionado = titulos_->idSelecionado();
  if (selecionado == 0 || titulos_->quadroAberto()) return;
  ID_C_PAGAR_RECEBER_ATUAL = selecionado;
  // The balance as listed, to the cent; none listed is nothing to settle.
  const QVariant saldo = titulos_->valorSelecionado(QStringLiteral("Valor_Saldo"));
  if (!saldo.isValid() || !MDL_TITULOS::VERIFICA_ABERTO(ord::arredondar(saldo.toDouble(), 2))) {
    ord::aviso(MDL_BAIXAS::MSG_BAIXADO_INTEGRALMENTE, ord::Icone::Exclamacao, kAtencao);
    return;
  }
  if (!ord::pergunta(QStringLiteral("Deseja realmente Baixar por completo esse Título?"), QStringLiteral("BAIXANDO"))) {
    return;
  }
  BAIXAR_TITULO_TOTAL();
}

void Form_Financeiro::BAIXAR_TITULO_TOTAL() {
  MDL_BAIXAS::ResultadoBaixa r;
  try {
    r = MDL_BAIXAS::BAIXAR_TITULO_TOTAL(ord::CONEXAO_BANCO(), ID_C_PAGAR_RECEBER_ATUAL, G::CARIMBO());
  } catch (const ord::Erro& e) {
    ord::erro(e.texto(), kErro);
    return;
  }
  if (r.estado == MDL_BAIXAS::Baixa::Recusado) ord::aviso(r.motivo, ord::Icone::Exclamacao, kAtencao);
  CARREGA_LISTVIEW_FINANCEIRO();
}
