/*
 * Turns a typed date range into a refresh of the stored cash flow and shows the answer in coloured
 * lists. The load, the search, the print and the save of a manual balance all go through periodo,
 * which checks the date boxes, and then atualizarCom, which runs the database work in one
 * transaction and fills the lists only after the commit. The day column's text works as a key: a
 * double-click on a grid row reads the date back from it to load that day's panel. Manual entries
 * share ID_MOV_SALDOS_ATUAL and Alterando, which must be set before SALVAR_SALDOS runs.
 */
#include "finance/form_financeiro_fluxo.h"

#include <QLineEdit>
#include <QMouseEvent>

#include "finance/form_financeiro_fluxo_modelo.h"
#include "foundation/mdl_funcoes.h"
#include "foundation/mdl_funcoes_data.h"
#include "foundation/mdl_funcoes_tela.h"
#include "foundation/mdl_globais.h"
#include "platform/banco.h"
#include "platform/erro.h"
#include "platform/formato.h"
#include "platform/leitura_longa.h"
#include "platform/prompt.h"
#include "platform/regra_coluna.h"
#include "platform/tela.h"
#include "platform/vigia_quadro.h"
#include "relatorio/mdl_relatorios.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/campos.h"
#include "ui_form_financeiro_fluxo.h"

namespace {

namespace FC = MDL_FLUXO_CAIXA;
namespace G = MDL_GLOBAIS;
using Celula = ModeloFluxo::Celula;
using Linha = ModeloFluxo::Linha;

using ord::kErro;
const QString kAtencao = QStringLiteral("ATENÇÃO.");
const QString kMoeda = QStringLiteral("#,##0.00");

const QColor kVermelho(255, 0, 0);
const QColor kVerde(15, 96, 6);
const QColor kAzul(0, 0, 255);

QString moeda(double v) { return ord::formatarNumero(v, kMoeda); }

// The grid's differences and balances: blue for exactly zero as shown.
QColor corComZero(double v) {
  // The colour is chosen on the rounded value, so a tiny residue left by adding doubles that
  // rounds to zero turns blue instead of green or red.
  const double c = ord::arredondar(v);
  if (c == 0) return kAzul;
  return c > 0 ? kVerde : kVermelho;
}
// The movement list and the grid's opening row: no blue.
QColor corSaldo(double v) { return ord::arredondar(v) < 0 ? kVermelho : kVerde; }

// This text is read back as well as shown: diaDoTexto takes its first 10 characters ("09/02/2022")
// and Form_Load searches the grid for the whole string. A change of format must be made in all
// three places.
QString textoDoDia(const QDate& d) {
  return ord::dataBr(d) + QStringLiteral(" - ") + MDL_Funcoes_Data::DIA_DA_SEMANA(d);
}

// The day a grid row's text starts with ("dd/mm/yyyy - weekday").
QDate diaDoTexto(const QString& texto) { return ord::lerDataBr(texto.left(10)); }

constexpr auto esq = Qt::AlignLeft;
constexpr auto centro = Qt::AlignHCenter;
constexpr auto dir = Qt::AlignRight;

// CARREGA_LISTVIEW_FLUXO_CAIXA fills these columns by plain index, 0 for the day up to 7 for
// "Acomulado", so reordering them means renumbering there too.
std::vector<ColunaFluxo> colunasGrade() {
  // The day column holds the whole "09/02/2022 - Quarta-Feira".
  return {{QStringLiteral("Data"), esq, 2550},           {QStringLiteral("Provisão Receber"), dir, 1800},
          {QStringLiteral("Provisão Pagar"), dir, 1800}, {QStringLiteral("Saldo Provisao"), dir, 1800},
          {QStringLiteral("Total Recebido"), dir, 1800}, {QStringLiteral("Total Pago"), dir, 1800},
          {QStringLiteral("Saldo Diário"), dir, 1800},   {QStringLiteral("Acomulado"), dir, 1800}};
}

// Width 0 hides the id column, yet its text is what the click handlers convert back into
// ID_MOV_SALDOS_ATUAL.
std::vector<ColunaFluxo> colunasSaldos() {
  return {{QStringLiteral("ID_Saldo_Manual"), esq, 0}, {QStringLiteral("Data Saldo"), centro, 1200},
          {QStringLiteral("Valor Saldo"), dir, 1440}};
}

// Columns of the movement list.
enum ColMov { cData, cIdMov, cIdTitulo, cIdEmpresa, cRecebido, cPago, cDtBaixa, cIdBanco, cBanco, cIdConta, cConta,
              // The enumerators are positions in colunasMovimentos, so both lists must change
              // together. The order also matters to the dashes, which run from cIdMov to cNFe and
              // would cover different cells if a column moved.
              cIdParticipante, cParticipante, cCnpj, cNFe, cTitulo, cSaldo, nColMov };

// One entry for each ColMov value, in the same order. Columns of width 0 are filled like the
// others but stay hidden.
std::vector<ColunaFluxo> colunasMovimentos() {
  return {{QStringLiteral("Data Mov."), esq, 1400},       {QStringLiteral("ID_MOV"), esq, 0},
          {QStringLiteral("ID_CPAGAR_CRECEBER"), esq, 0}, {QStringLiteral("ID_EMPRESA"), esq, 0},
          {QStringLiteral("Valor Recebido"), dir, 1800},  {QStringLiteral("Valor Pago"), dir, 1800},
          {QStringLiteral("Dt.Baixa"), centro, 0},        {QStringLiteral("ID_BANCO_MOV"), esq, 0},
          {QStringLiteral("Banco"), esq, 0},              {QStringLiteral("ID_CCorrente"), esq, 0},
          {QStringLiteral("CCorrente"), esq, 0},          {QStringLiteral("ID_Participante"), esq, 0},
          {QStringLiteral("Participante"), esq, 4500},    {QStringLiteral("CNPJ"), esq, 2000},
          {QStringLiteral("NFe"), centro, 1200},          {QStringLiteral("Titulo"), centro, 1200},
          {QStringLiteral("Saldo"), dir, 0}};
}

// Columns of the titles of a day.
enum ColTit { tId, tVencimento, tIdEmpresa, tIdParticipante, tParticipante, tCnpj, tNFe, tTitulo, tPagar, tReceber,
              tSaldo };

// Follows the order of ColTit entry by entry; a column inserted in only one of the two would put
// texts under the wrong header.
std::vector<ColunaFluxo> colunasTitulos() {
  return {{QStringLiteral("ID_CPAGAR_CRECEBER"), esq, 0}, {QStringLiteral("Data Vencimento"), esq, 1440},
          {QStringLiteral("ID_EMPRESA"), esq, 0},         {QStringLiteral("ID_Participante"), esq, 0},
          {QStringLiteral("Participante"), esq, 4500},    {QStringLiteral("CNPJ"), esq, 2000},
          {QStringLiteral("NFe"), centro, 1200},          {QStringLiteral("Titulo"), centro, 1200},
          {QStringLiteral("Valor à Pagar"), dir, 1800},   {QStringLiteral("Valor à Receber"), dir, 1800},
          {QStringLiteral("Valor Saldo"), dir, 1800}};
}

QString idTexto(qint64 id) { return QString::number(id); }

// A row of "-" from column de to ate, both included.
void tracos(Linha& l, int de, int ate) {
  for (int i = de; i <= ate; ++i) l[i].texto = QStringLiteral("-");
}

// Moves the current row to the end of the list; an empty list is left without a current row, which
// the handlers test with isValid.
void selecionarUltima(QAbstractItemView* vista) {
  const int n = vista->model()->rowCount();
  if (n > 0) vista->setCurrentIndex(vista->model()->index(n - 1, 0));
}

QString mensagemData(const QString& rotulo, const QString& texto) {
  return QStringLiteral("A data digitada em \"%1\" não é uma data: \"%2\".\nDigite a data como dd/mm/aaaa.")
      .arg(rotulo, texto);
}

}  // namespace

Form_Financeiro_Fluxo::Form_Financeiro_Fluxo(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::Form_Financeiro_Fluxo>()) {
  ui->setupUi(this);
  // The form is the parent of the four models and deletes them with itself, so the raw pointers
  // need no delete. They are created after setupUi because aplicar needs the views to exist.
  grade_ = new ModeloFluxo(colunasGrade(), this);
  saldos_ = new ModeloFluxo(colunasSaldos(), this);
  movimentos_ = new ModeloFluxo(colunasMovimentos(), this);
  titulos_ = new ModeloFluxo(colunasTitulos(), this);
  grade_->aplicar(ui->lstv_Fluxo_Caixa);
  saldos_->aplicar(ui->LstV_Saldos);
  movimentos_->aplicar(ui->LstV_Movimentacao);
  titulos_->aplicar(ui->LstV_CPagarReceber_Titulos);
  ui->frame_Movimentos->hide();
  ui->Frame_SaldosManuais->hide();
  new ord::VigiaQuadro(ui->Frame_SaldosManuais);

  connect(ui->cmd_PESQUISAR, &QAbstractButton::clicked, this, [this] { cmd_PESQUISAR_Click(); });
  connect(ui->cmd_IMPRIMIR, &QAbstractButton::clicked, this, [this] { cmd_IMPRIMIR_Click(); });
  connect(ui->cmd_fechar_lstMov, &QAbstractButton::clicked, this, [this] { cmd_fechar_lstMov_Click(); });
  connect(ui->cmd_AdicionaManual, &QAbstractButton::clicked, this, [this] { cmd_AdicionaManual_Click(); });
  connect(ui->cmd_SalvarSaldos, &QAbstractButton::clicked, this, [this] { cmd_SalvarSaldos_Click(); });
  connect(ui->cmd_fechar_registro, &QAbstractButton::clicked, this, [this] { cmd_fechar_registro_Click(); });
  // The lambda drops the clicked index; the handler asks the view for its current row instead, so
  // it can also be called directly.
  connect(ui->lstv_Fluxo_Caixa, &QAbstractItemView::doubleClicked, this, [this] { lstv_Fluxo_Caixa_DblClick(); });
  // Every click on the manual list, on a row or on nothing (an empty list says so).
  ui->LstV_Saldos->viewport()->installEventFilter(this);
  connect(ui->LstV_Saldos, &QAbstractItemView::doubleClicked, this, [this] { LstV_Saldos_DblClick(); });
  ord::FiltroTeclado::instalar(this);
  // carregada_ is the flag handed to the helper, and Form_Load sets it itself as its first step.
  ord::carregarAoMostrar(*this, carregada_, [this] { Form_Load(); });
}

// Defined here, where the generated Ui class is complete; in the header it is only forward
// declared and unique_ptr could not delete it.
Form_Financeiro_Fluxo::~Form_Financeiro_Fluxo() = default;

// Mouse events of an item view arrive at its viewport, hence the comparison with viewport(). The
// release is only observed: the base class result is returned, so the list still handles the event
// itself.
bool Form_Financeiro_Fluxo::eventFilter(QObject* alvo, QEvent* ev) {
  if (alvo == ui->LstV_Saldos->viewport() && ev->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(ev)->button() == Qt::LeftButton) {
    LstV_Saldos_Click();
  }
  return QWidget::eventFilter(alvo, ev);
}

// The order matters: the week goes into the date boxes first because ATUALIZA_FLUXO reads its
// range from them, and the search for today comes last because filling the grid selects its last
// row. A refused or failed refresh skips the search.
void Form_Financeiro_Fluxo::Form_Load() {
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  CARREGAR_DATAS_SEMANA_CORRENTE();
  CARREGA_LISTVIEW_SALDOS();
  if (!ATUALIZA_FLUXO()) return;
  // Today's row, named by the server date's own weekday.
  MDL_FUNCOES::TEXTO_PESQUISA_LISTVIEW = textoDoDia(G::DATA_SISTEMA);
  MDL_FUNCOES::PESQUISA_LISTVIEW(*ui->lstv_Fluxo_Caixa, MDL_FUNCOES::TEXTO_PESQUISA_LISTVIEW, 0);
}

void Form_Financeiro_Fluxo::CARREGAR_DATAS_SEMANA_CORRENTE() {
  const auto [inicio, fim] = FC::SEMANA_DE(G::DATA_SISTEMA);
  ui->txt_DataIinicial->setText(ord::dataBr(inicio));
  ui->txt_DataFinal->setText(ord::dataBr(fim));
}

// Checks in stages and stops at the first problem: each box must hold a date, then the two must
// form a valid range, then a long range must be confirmed. A refusal puts the focus on the
// offending box with its text selected, ready to be typed over.
std::optional<std::pair<QDate, QDate>> Form_Financeiro_Fluxo::periodo() {
  const std::pair<QLineEdit*, QString> caixas[] = {{ui->txt_DataIinicial, QStringLiteral("Data Inicial")},
                                                   {ui->txt_DataFinal, QStringLiteral("Data Final")}};
  QDate datas[2];
  const auto recusar = [](const QString& motivo, QLineEdit* caixa) {
    ord::aviso(motivo, ord::Icone::Exclamacao, kAtencao);
    caixa->setFocus(Qt::OtherFocusReason);
    caixa->selectAll();
  };
  for (int i = 0; i < 2; ++i) {
    QLineEdit* caixa = caixas[i].first;
    datas[i] = MDL_Funcoes_Data::CONVERTE_DATA_TEXTO(caixa->text().trimmed());
    if (!datas[i].isValid()) {
      recusar(mensagemData(caixas[i].second, caixa->text()), caixa);
      return std::nullopt;
    }
  }
  try {
    // An invalid pair is reported by exception; its text becomes the warning and the final date is
    // the box offered for correction.
    FC::CONFERE_PERIODO(datas[0], datas[1]);
  } catch (const ord::Erro& e) {
    recusar(e.texto(), ui->txt_DataFinal);
    return std::nullopt;
  }
  // Every day of the range is stored: a range past a year is most likely a
  // slip in the year, and it is walked only when the user says so.
  const qint64 dias = FC::DIAS_DO_PERIODO(datas[0], datas[1]);
  // The limit itself passes without a question; only a count above it asks. Answering no ends like
  // a refusal, but without a second message and with the boxes left as typed.
  if (dias > FC::DIAS_SEM_PERGUNTA &&
      !ord::pergunta(QStringLiteral("O período de %1 a %2 tem %3 dias, e o saldo de cada um deles será "
                                    "calculado e gravado.\nDeseja continuar?")
                         .arg(ord::dataBr(datas[0]), ord::dataBr(datas[1]),
                              ord::formatarNumero(static_cast<double>(dias), QStringLiteral("#,##0"))),
                     kAtencao)) {
    return std::nullopt;
  }
  return std::pair{datas[0], datas[1]};
}

bool Form_Financeiro_Fluxo::ATUALIZA_FLUXO() {
  const auto p = periodo();
  // The empty function means no extra work before the refresh. The && keeps *p from being read
  // when periodo returned nothing.
  return p && atualizarCom(*p, {});
}

// Common path of all refreshes. `antes` runs first so that ATUALIZA already sees what it wrote,
// and a database error in either one skips confirmar, so neither is kept. Only ErroBanco is
// handled here; other exceptions pass to the caller.
bool Form_Financeiro_Fluxo::atualizarCom(const std::pair<QDate, QDate>& p,
                                         const std::function<void(ord::Banco&)>& antes) {
  try {
    ord::Banco& banco = ord::CONEXAO_BANCO();
    // A year of titles and settlements on a busy server takes longer than the
    // session's time-out for a hung command: the refresh runs without it.
    const ord::SemTempoLimite semTempo(banco);
    ord::Transacao t(banco);
    if (antes) antes(banco);
    const FC::Atualizacao a = FC::ATUALIZA(banco, G::ID_EMPRESA_LOGADA, p.first, p.second, G::CARIMBO());
    // The commit comes before the lists are filled, so figures that failed to be stored are not
    // shown.
    t.confirmar();
    mostrarMovimentacao(a.movimentacao, false);
    CARREGA_LISTVIEW_FLUXO_CAIXA(a.fluxo);
    return true;
  } catch (const ord::ErroBanco& e) {
    // Nothing was stored; no list shows figures the database did not give.
    movimentos_->limpar();
    grade_->limpar();
    ord::erro(e.texto(), kErro);
    return false;
  }
}

// Builds the grid from ready figures: the accumulated balance of each day comes from f and is not
// summed here. The optional opening row comes first, with dashes in columns 1 to 6 and its balance
// in column 7.
void Form_Financeiro_Fluxo::CARREGA_LISTVIEW_FLUXO_CAIXA(const FC::Fluxo& f) {
  std::vector<Linha> linhas;
  linhas.reserve(f.dias.size() + 1);
  if (f.abertura) {
    Linha l = grade_->linhaVazia();
    l[0].texto = textoDoDia(f.abertura->data);
    tracos(l, 1, 6);
    l[7] = {moeda(f.abertura->valor), corSaldo(f.abertura->valor)};
    linhas.push_back(std::move(l));
  }
  for (const FC::DiaFluxo& d : f.dias) {
    Linha l = grade_->linhaVazia();
    l[0].texto = textoDoDia(d.dia);
    l[1].texto = moeda(d.provisaoReceber);
    l[2].texto = moeda(d.provisaoPagar);
    l[3].texto = moeda(d.saldoProvisao());
    l[4].texto = moeda(d.recebido);
    l[5].texto = moeda(d.pago);
    l[6] = {moeda(d.saldoDiario()), corComZero(d.saldoDiario())};
    l[7] = {moeda(d.acumulado), corComZero(d.acumulado)};
    linhas.push_back(std::move(l));
  }
  grade_->definir(std::move(linhas));
  selecionarUltima(ui->lstv_Fluxo_Caixa);
}

// Serves both the refresh of a range and the day panel; doDia adds the closing row of totals. Both
// write to the same model, so a refresh replaces the settlements of a day that was opened before,
// and the reverse.
void Form_Financeiro_Fluxo::mostrarMovimentacao(const FC::Movimentacao& m, bool doDia) {
  std::vector<Linha> linhas;
  const auto saldoEm = [](Linha& l, int coluna, double v) { l[coluna] = {moeda(v), corSaldo(v)}; };
  if (m.abertura) {
    Linha l = movimentos_->linhaVazia();
    // The dashes must go in before the other texts: the range includes cParticipante, where the
    // note on a manual balance replaces the dash.
    tracos(l, cIdMov, cNFe);
    l[cData].texto = ord::dataBr(m.abertura->data);
    if (m.abertura->manual) l[cParticipante].texto = QStringLiteral("SALDO AJUSTADO MANUALEMNTE");
    // On rows without a settlement the balance goes into the Titulo column, which is visible and
    // free there; cSaldo has width 0.
    saldoEm(l, cTitulo, m.abertura->valor);
    linhas.push_back(std::move(l));
  }
  for (const FC::DiaMovimento& d : m.dias) {
    // A day without settlements still gets one row, with dashes and its closing balance, so the
    // list has no gap in the dates.
    if (d.movimentos.empty()) {
      Linha l = movimentos_->linhaVazia();
      tracos(l, cIdMov, cNFe);
      l[cData].texto = ord::dataBr(d.dia);
      saldoEm(l, cTitulo, d.saldoFinal);
      linhas.push_back(std::move(l));
      continue;
    }
    // The date is written only on the day's first row: three settlements on one day give one dated
    // row and two with a blank date.
    bool primeira = true;
    for (const FC::Movimento& mv : d.movimentos) {
      Linha l = movimentos_->linhaVazia();
      if (primeira) l[cData].texto = ord::dataBr(d.dia);
      primeira = false;
      l[cIdMov].texto = idTexto(mv.idMovimento);
      l[cIdTitulo].texto = idTexto(mv.idTitulo);
      l[cIdEmpresa].texto = idTexto(mv.idEmpresa);
      // The direction picks the column, so a row has an amount on one side at most; a direction
      // that is neither of the two leaves both blank.
      if (mv.sentido == FC::Sentido::Recebimento) l[cRecebido] = {moeda(mv.valor), kVerde};
      else if (mv.sentido == FC::Sentido::Pagamento) l[cPago] = {moeda(mv.valor), kVermelho};
      l[cDtBaixa].texto = ord::dataBr(mv.dataBaixa);
      l[cIdBanco].texto = idTexto(mv.idBanco);
      l[cBanco].texto = mv.banco;
      l[cIdConta].texto = idTexto(mv.idConta);
      l[cConta].texto = mv.conta;
      l[cIdParticipante].texto = idTexto(mv.idEntidade);
      l[cParticipante].texto = mv.razaoSocial;
      l[cCnpj].texto = MDL_FUNCOES::FORMATA_CNPJ_CPF(mv.cnpj);
      l[cNFe].texto = mv.notaFiscal;
      l[cTitulo].texto = mv.titulo;
      saldoEm(l, cSaldo, mv.saldo);
      linhas.push_back(std::move(l));
    }
  }
  if (doDia) {
    Linha l = movimentos_->linhaVazia();
    l[cData].texto = QStringLiteral("TOTAIS");
    l[cRecebido] = {moeda(m.totalRecebido), kVerde};
    l[cPago] = {moeda(m.totalPago), kVermelho};
    linhas.push_back(std::move(l));
  }
  movimentos_->definir(std::move(linhas));
  selecionarUltima(ui->LstV_Movimentacao);
}

// The list is emptied before anything can fail, so an unreadable day or a failed query leaves it
// blank instead of showing the previous day's rows.
void Form_Financeiro_Fluxo::CARREGA_LISTVIEW_MOVIMENTACAO(const QString& dia) {
  movimentos_->limpar();
  const QDate d = diaDoTexto(dia);
  if (!d.isValid()) return;
  ord::semFalha(
      [&] { mostrarMovimentacao(FC::MOVIMENTACAO_DO_DIA(ord::CONEXAO_BANCO(), G::ID_EMPRESA_LOGADA, d), true); });
}

// Works like CARREGA_LISTVIEW_MOVIMENTACAO, but collects the titles first and builds the rows only
// if the query succeeded. The due date shown is the requested day itself, not a field of the
// title.
void Form_Financeiro_Fluxo::CARREGA_LISVIEW_TITULOS_DIA(const QString& dia) {
  titulos_->limpar();
  const QDate d = diaDoTexto(dia);
  if (!d.isValid()) return;
  std::vector<FC::TituloDia> lista;
  if (!ord::semFalha([&] { lista = FC::TITULOS_DO_DIA(ord::CONEXAO_BANCO(), G::ID_EMPRESA_LOGADA, d); })) return;
  std::vector<Linha> linhas;
  linhas.reserve(lista.size());
  for (const FC::TituloDia& t : lista) {
    Linha l = titulos_->linhaVazia();
    l[tId].texto = idTexto(t.idTitulo);
    l[tVencimento].texto = ord::dataBr(d);
    l[tIdEmpresa].texto = idTexto(t.idEmpresa);
    l[tIdParticipante].texto = idTexto(t.idEntidade);
    l[tParticipante].texto = t.razaoSocial;
    l[tCnpj].texto = MDL_FUNCOES::FORMATA_CNPJ_CPF(t.cnpj);
    l[tNFe].texto = t.notaFiscal;
    l[tTitulo].texto = t.titulo;
    // A title with no direction keeps its identifying texts, while both amounts and the balance
    // stay blank.
    if (t.sentido != FC::Sentido::Nenhum) {
      const bool receber = t.sentido == FC::Sentido::Recebimento;
      l[receber ? tReceber : tPagar] = {moeda(t.valorFinal), receber ? kVerde : kVermelho};
      // The plain number, as the balance is kept: "-250,5".
      l[tSaldo] = {ord::textoSimples(t.saldo), corComZero(t.saldo)};
    }
    linhas.push_back(std::move(l));
  }
  titulos_->definir(std::move(linhas));
  selecionarUltima(ui->LstV_CPagarReceber_Titulos);
}

// The result can be ignored because ATUALIZA_FLUXO has already told the user what went wrong.
void Form_Financeiro_Fluxo::cmd_PESQUISAR_Click() { ATUALIZA_FLUXO(); }

void Form_Financeiro_Fluxo::cmd_IMPRIMIR_Click() {
  // The report prints the stored balances: the range is refreshed first, so
  // it never prints stale or missing days.
  const auto p = periodo();
  // The same pair is used for the refresh and for the report, so both cover the same days; a
  // refusal or a database error opens no report.
  if (!p || !atualizarCom(*p, {})) return;
  MDL_Relatorios::ABRE_RELATORIO(QStringLiteral("Fluxo_De_Caixa"), p->first, p->second, false, QString(), 0, 0, false,
                                 0, 0);
}

void Form_Financeiro_Fluxo::cmd_fechar_lstMov_Click() { ui->frame_Movimentos->hide(); }

// The text of column 0 is the only link between the grid and the panel. The opening row works too,
// since its text also starts with a date.
void Form_Financeiro_Fluxo::lstv_Fluxo_Caixa_DblClick() {
  const QModelIndex atual = ui->lstv_Fluxo_Caixa->currentIndex();
  if (!atual.isValid()) return;
  const QString texto = grade_->celula(atual.row(), 0).texto;
  ui->frame_Movimentos->show();
  ui->frame_Movimentos->raise();
  CARREGA_LISVIEW_TITULOS_DIA(texto);
  CARREGA_LISTVIEW_MOVIMENTACAO(texto);
}

void Form_Financeiro_Fluxo::LIMPA_TEXT_SALDOS() {
  ui->txt_DataSaldo->clear();
  ui->txt_ValorSaldo->clear();
}

// Reads both boxes through the column rules, then writes the balance and refreshes the range
// together. The entry state changes only after success, so after a failure the user can correct
// the boxes and save again as the same new entry or edit.
bool Form_Financeiro_Fluxo::SALVAR_SALDOS() {
  const auto& regras = FC::COLUNAS_SALDO();
  // The boxes must stay in the order of the rules: index 0 is the date and index 1 the amount, and
  // the save reads valores[0] as a date and valores[1] as a number.
  QLineEdit* caixas[] = {ui->txt_DataSaldo, ui->txt_ValorSaldo};
  QVariant valores[2];
  for (int i = 0; i < 2; ++i) {
    const ord::RegraColuna& r = regras[i];
    const QString texto = caixas[i]->text();
    const ord::Escrita e = ord::escritaDaCaixa(r, texto);
    // An empty box counts as a failure too, since both values are required.
    if (e.invalida() || e.valor.isNull()) {
      const bool dia = r.fonte == ord::Fonte::Data;
      const QString vazia = QStringLiteral("Digite o %1 em \"%2\".")
                                .arg(dia ? QStringLiteral("dia do saldo") : QStringLiteral("valor do saldo"), r.rotulo);
      const QString invalida = dia ? mensagemData(r.rotulo, texto) : ord::mensagemNumeroInvalido(r.rotulo);
      // The most specific message wins: the rule's own refusal first, then the one for unreadable
      // text, then the one for an empty box.
      const QString msg = !e.recusa.isEmpty() ? e.recusa : e.invalida() ? invalida : vazia;
      ord::aviso(msg, ord::Icone::Exclamacao, kAtencao);
      caixas[i]->setFocus(Qt::OtherFocusReason);
      caixas[i]->selectAll();
      return false;
    }
    valores[i] = e.valor;
  }
  // The balance and the refresh it moves are one action: both or neither.
  const auto p = periodo();
  if (!p) return false;
  qint64 gravado = 0;
  const bool ok = atualizarCom(*p, [&](ord::Banco& banco) {
    // Alterando decides between edit and new entry, because a single click on the list also sets
    // ID_MOV_SALDOS_ATUAL; without an edit, 0 is passed instead of that id.
    gravado = FC::SALVAR_SALDO(banco, G::ID_EMPRESA_LOGADA, Alterando ? ID_MOV_SALDOS_ATUAL : 0,
                               valores[0].toDate(), valores[1].toDouble(), G::CARIMBO());
  });
  if (!ok) return false;
  // The id is kept in a local until the commit has succeeded; a rolled-back save must not leave
  // the form pointing at a row that was not stored.
  ID_MOV_SALDOS_ATUAL = gravado;
  Alterando = false;
  return true;
}

// Reads the row again from the database instead of copying the list's formatted cells, and writes
// it with the same column rules that SALVAR_SALDOS uses to read the boxes. If the row is not
// found, the boxes stay as they were.
void Form_Financeiro_Fluxo::CARREGA_SALDO_EDITANDO() {
  ord::semFalha([&] {
    const std::optional<ord::Linha> l = ord::CONEXAO_BANCO().primeira(
        QStringLiteral("SELECT DATA_SALDO, VALOR_SALDO FROM C_PAGAR_RECEBER_MOV_SALDOS WHERE ID_MOV_SALDOS = ?"),
        {ID_MOV_SALDOS_ATUAL});
    if (!l) return;
    const auto& regras = FC::COLUNAS_SALDO();
    ui->txt_DataSaldo->setText(ord::textoDaColuna(regras[0], *l));
    ui->txt_ValorSaldo->setText(ord::textoDaColuna(regras[1], *l));
  });
}

// Lists only the current company's manual balances that are not marked as deleted. The id breaks
// ties between two balances of the same date, which keeps their order stable.
void Form_Financeiro_Fluxo::CARREGA_LISTVIEW_SALDOS() {
  saldos_->limpar();
  std::vector<Linha> linhas;
  ord::semFalha([&] {
    ord::Cursor c = ord::CONEXAO_BANCO().cursor(
        QStringLiteral("SELECT ID_MOV_SALDOS, DATA_SALDO, VALOR_SALDO FROM C_PAGAR_RECEBER_MOV_SALDOS WHERE "
                       "EXCLUIDO = 0 AND ID_EMPRESA = ? AND LANCAMENTO_MANUAL = 1 ORDER BY DATA_SALDO, ID_MOV_SALDOS"),
        {G::ID_EMPRESA_LOGADA});
    while (c.proxima()) {
      Linha l = saldos_->linhaVazia();
      l[0].texto = idTexto(c.inteiro(0));
      l[1].texto = ord::dataBr(c.data(1));
      // A null amount stays a blank cell, so it cannot be taken for a balance of zero.
      if (!c.nulo(2)) l[2].texto = moeda(c.numero(2));
      linhas.push_back(std::move(l));
    }
  });
  saldos_->definir(std::move(linhas));
}

// Clears the id and the edit flag so that the next save creates a row. The list is disabled while
// the frame is open, so a click cannot change the selected id in the middle of an entry.
void Form_Financeiro_Fluxo::cmd_AdicionaManual_Click() {
  ID_MOV_SALDOS_ATUAL = 0;
  Alterando = false;
  LIMPA_TEXT_SALDOS();
  ui->Frame_SaldosManuais->show();
  ui->LstV_Saldos->setEnabled(false);
  ui->txt_DataSaldo->setFocus(Qt::OtherFocusReason);
}

void Form_Financeiro_Fluxo::LstV_Saldos_Click() {
  // Zeroed first, so a click with no current row leaves no earlier id behind for the double-click
  // to use.
  ID_MOV_SALDOS_ATUAL = 0;
  const QModelIndex atual = ui->LstV_Saldos->currentIndex();
  if (!atual.isValid()) {
    ord::erro(QStringLiteral("Nada para selecionar."), kErro);
    return;
  }
  ID_MOV_SALDOS_ATUAL = saldos_->celula(atual.row(), 0).texto.toLongLong();
}

void Form_Financeiro_Fluxo::LstV_Saldos_DblClick() {
  // The click before it picked the row; a double-click alone picks it too.
  const QModelIndex atual = ui->LstV_Saldos->currentIndex();
  if (atual.isValid()) ID_MOV_SALDOS_ATUAL = saldos_->celula(atual.row(), 0).texto.toLongLong();
  // Zero means no row was picked: the frame stays closed and Alterando is not touched.
  if (ID_MOV_SALDOS_ATUAL == 0) return;
  Alterando = true;
  // Cleared before loading, so a read that fails or finds nothing shows empty boxes and not the
  // values of an earlier entry.
  LIMPA_TEXT_SALDOS();
  CARREGA_SALDO_EDITANDO();
  ui->Frame_SaldosManuais->show();
  ui->LstV_Saldos->setEnabled(false);
}

void Form_Financeiro_Fluxo::cmd_SalvarSaldos_Click() {
  if (!SALVAR_SALDOS()) return;  // the frame stays open with what was typed
  // The list is reloaded while it is still disabled; closing the frame then clears the boxes and
  // enables it again.
  CARREGA_LISTVIEW_SALDOS();
  cmd_fechar_registro_Click();
}

// Also serves as cancel, so nothing is saved here. Alterando and the id keep their values; both
// ways of opening the frame set Alterando again before it is shown.
void Form_Financeiro_Fluxo::cmd_fechar_registro_Click() {
  LIMPA_TEXT_SALDOS();
  ui->Frame_SaldosManuais->hide();
  ui->LstV_Saldos->setEnabled(true);
}
