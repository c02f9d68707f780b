/*
 * Runs the finance screen's title list and title frame: filtering, totals, and opening, editing,
 * saving and repeating titles. The ControleCadastro built in the constructor drives the flow and
 * uses this object for its hooks. The hooks lean on each other's results: aoListarLinha gathers
 * the sums aoListar shows and resets, valoresDoQuadro prepares the series gravarJunto writes, and
 * gravarJunto leaves the ID depoisDeSalvar reopens. The participant and the reference IDs live in
 * the shared EstadoFinanceiro, while the settlements are reached through the frame's signals and
 * the questions answered here.
 */
#include "finance/form_financeiro_titulo.h"

#include <QColor>
#include <QDate>
#include <QEvent>
#include <QPalette>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <utility>

#include "finance/form_financeiro_apoio.h"
#include "finance/mdl_baixas.h"
#include "finance/mdl_funcoes_financeiro.h"
#include "finance/mdl_titulos.h"
#include "foundation/mdl_funcoes.h"
#include "foundation/mdl_funcoes_data.h"
#include "foundation/mdl_globais.h"
#include "lookups/dialogo_pesquisa.h"
#include "lookups/mdl_load.h"
#include "lookups/pesquisa.h"
#include "platform/caixa_coluna.h"
#include "platform/dominio_numero.h"
#include "platform/formato.h"
#include "platform/recusa.h"
#include "screen_kit/campos.h"
#include "screen_kit/controle_cadastro.h"

namespace F = MDL_FUNCOES_FINANCEIRO;
namespace G = MDL_GLOBAIS;
namespace P = ord::Pesquisa;
using financeiro::colunaMoeda;
using financeiro::kAtencao;
using financeiro::kChamador;
using financeiro::kChamadorDebito;
using financeiro::kZero;
using financeiro::textoConta;
using ord::kErro;
using ord::marcarOpcao;
using ord::mostrarNaCombo;

namespace {

// The repeat box: more copies than this is a typing slip, not a series.
constexpr int kMaxCopias = 999;

// A money box of the title frame: empty counts as 0; nothing when it holds no number.
std::optional<double> valorOuZero(const QLineEdit* e) {
  // A box of spaces alone is trimmed to empty and counts as 0 as well. The optional keeps a blank
  // amount apart from an unreadable one, so callers must test it before using the value.
  return e->text().trimmed().isEmpty() ? std::optional<double>(0.0) : ord::lerNumeroBr(e->text());
}

// A whole number of the title (its invoice number, instalment and count),
// 0 for an empty box: read by the title's declaration, refused naming the box.
ord::ControleCadastro::Campo campoInteiro(QLineEdit* caixa, const char* coluna, const char* rotulo) {
  // The label is decoded as UTF-8 because it is shown to the user and may carry accents; the
  // column name is an identifier.
  return ord::ControleCadastro::campo(caixa, {.coluna = QString::fromLatin1(coluna),
                                              .rotulo = QString::fromUtf8(rotulo),
                                              .fonte = ord::Fonte::Inteiro,
                                              .vazio = ord::Vazio::Zero},
                                      {.titulo = kErro});
}

}  // namespace

// The order in here matters: the titles component has to exist before it is registered with the
// frame, because titulos() dereferences the pointer that registrar stores. Another part that uses
// titulos() must therefore be driven only after this constructor has run.
TituloFinanceiro::TituloFinanceiro(QuadroFinanceiro& quadro, Ui::Form_Financeiro* controles)
    : ord::ParteDe<QuadroFinanceiro>(quadro), ui(ControlesTitulo::de(controles)), estado_(quadro.estado()) {
  // Hidden until CONTROLE_ITEM_CANCELADO finds a cancelled title in the frame.
  ui.frm_CANCELADO->hide();
  // The currency is not offered on screen, but its ID still travels: carregarQuadro loads it and
  // valoresDoQuadro writes it back, so an edit does not lose it.
  ui.cbo_Moeda->hide();
  ui.lbl_Moeda->hide();
  for (QToolButton* b :
       {ui.cmd_Busca_entidade, ui.cmd_Carregar_List_PlanoContas, ui.cmd_carregar_list_planoContas_debito}) {
    ord::CaixaPesquisa::icone(b, QStyle::SP_FileDialogContentsView);
  }
  ord::CaixaPesquisa::icone(ui.cmd_PESQUISAR, QStyle::SP_BrowserReload);
  ord::CaixaPesquisa::icone(ui.cmd_limpar, QStyle::SP_DialogResetButton);
  using T = TituloFinanceiro;
  connect(ui.cmd_PESQUISAR, &QAbstractButton::clicked, this, &T::cmd_PESQUISAR_Click);
  connect(ui.cmd_Busca_entidade, &QAbstractButton::clicked, this, &T::cmd_Busca_entidade_Click);
  connect(ui.cmd_limpar, &QAbstractButton::clicked, this, &T::cmd_limpar_Click);
  connect(ui.txt_Entidade, &QLineEdit::textChanged, this, &T::txt_Entidade_Change);
  // The receiver is stored under the dialog and the caller tag; abrirEntidade is called with the
  // same tag in cmd_Busca_entidade_Click, which is how the pick finds its way back here.
  P::registrarRecebedor(P::Dialogo::Entidade, kChamador, [this](qint64 id) { RECEBE_ID_PESQUISA(id); });
  connect(ui.cmd_Carregar_List_PlanoContas, &QAbstractButton::clicked, this, &T::cmd_Carregar_List_PlanoContas_Click);
  connect(ui.cmd_carregar_list_planoContas_debito, &QAbstractButton::clicked, this,
          &T::cmd_carregar_list_planoContas_debito_Click);
  connect(ui.cbo_Conta_Contabil, &QLineEdit::textChanged, this, &T::cbo_Conta_Contabil_Change);
  connect(ui.cbo_Conta_Contabil_Debito, &QLineEdit::textChanged, this, &T::cbo_Conta_Contabil_Debito_Change);
  ord::ligarCombo(ui.cbo_CentroCusto, this, &T::cbo_CentroCusto_Click, &T::cbo_CentroCusto_Change);
  ord::ligarCombo(ui.cbo_Moeda, this, &T::cbo_Moeda_Click, &T::cbo_Moeda_Change);
  ord::ligarCombo(ui.cbo_Banco, this, &T::cbo_Banco_Click, &T::cbo_Banco_Change);
  ord::ligarCombo(ui.cbo_cod_banco, this, &T::cbo_cod_banco_Click, &T::cbo_cod_banco_Change);
  // Two receivers on one dialog, told apart by their tags: kChamador takes the credit account and
  // kChamadorDebito the debit account.
  P::registrarRecebedor(P::Dialogo::PlanoContas, kChamador, [this](qint64 id) { RECEBE_ID_PESQUISA_PLANO_CONTAS(id); });
  P::registrarRecebedor(P::Dialogo::PlanoContas, kChamadorDebito,
                        [this](qint64 id) { RECEBE_ID_PESQUISA_PLANO_CONTAS_DEBITO(id); });
  // One description binds the table, the view the list reads, the frame, the buttons and the
  // declared boxes. Its designated initialisers have to follow the order in which the members are
  // declared, so a new entry goes in at its member's place rather than at the end.
  titulos_ = new ord::ControleCadastro(
      {
          .tabela = MDL_TITULOS::TABELA(),
          // The view's columns the list shows, sums and filters on.
          .fonte = QStringLiteral(
              "(SELECT ID_C_PAGAR_RECEBER, ID_EMPRESA, EXCLUIDO, ID_ENTIDADE, C_PAGAR, C_RECEBER, CANCELADA, "
              "RazaoSocial, Data_Vencimento, NotaFiscal, Titulo, Data_Lancamento, Valor_Inicial, Valor, Valor_Final, "
              "Valor_Saldo, Valor_Desconto, Valor_Acrescimo, Valor_Pago, Descricao, BANCO "
              "FROM CON_C_PAGAR_RECEBER) V"),
          // Titles due the same day in the order they were entered.
          .ordem = QStringLiteral("Data_Vencimento, ID_C_PAGAR_RECEBER"),
          .lista = ui.lstv_Financeiro,
          .quadro = ui.Frame_DetalheTitulo,
          .adicionar = ui.cmd_AdicionaManual,
          .excluir = ui.cmd_EXCLUIR,
          .salvar = ui.cmd_Salvar_Financeiro,
          .fechar = ui.cmd_FecharFrame,
          .colunas = {
              ord::Coluna::calculo(QString(), 1058, Qt::AlignHCenter,
                                   [](const ord::LinhaLista& l) {
                                     // A title flagged both ways counts as a receivable.
                                     if (l.logico(QStringLiteral("C_RECEBER"))) return QStringLiteral("(+)");
                                     // Reached only when C_RECEBER is not set, so the minus sign
                                     // marks a plain payable; a title with neither flag shows an
                                     // empty cell.
                                     return l.logico(QStringLiteral("C_PAGAR")) ? QStringLiteral("(-)") : QString();
                                   }),
              // The participant, dates and codes no wider than they read,
              // so the amounts come into view without scrolling.
              ord::Coluna::texto(QStringLiteral("Participante"), QStringLiteral("RazaoSocial"), 2646),
              ord::Coluna::data(QStringLiteral("Dt.Venc."), QStringLiteral("Data_Vencimento"), 1500),
              ord::Coluna::texto(QStringLiteral("NFe"), QStringLiteral("NotaFiscal"), 1400, Qt::AlignHCenter),
              ord::Coluna::texto(QStringLiteral("Título"), QStringLiteral("Titulo"), 1400, Qt::AlignHCenter),
              ord::Coluna::data(QStringLiteral("Dt.Lanç."), QStringLiteral("Data_Lancamento"), 1500),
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
          // The amounts typed, read by the title's declaration (MDL_TITULOS::DOMINIOS):
          // in cents, none below zero; the hooks load and write the rest of the frame.
          .campos = {ord::campoValorBr(ui.txt_ValorTitulo, QStringLiteral("Valor"), QStringLiteral("Valor do Título")),
                     ord::campoValorBr(ui.txt_Desconto, QStringLiteral("Valor_Desconto"),
                                       QStringLiteral("Desconto (-)")),
                     ord::campoValorBr(ui.txt_Acrescimo, QStringLiteral("Valor_Acrescimo"),
                                       QStringLiteral("Acréscimo (+)")),
                     campoInteiro(ui.txt_NFe, "NotaFiscal", "NFe"),
                     campoInteiro(ui.txt_Parcela_Atual, "Parcela_Atual", "Parcela"),
                     campoInteiro(ui.txt_Parcelas_Totais, "Parcelas_Totais", "de")},
          .perguntaExcluir = {QStringLiteral("ATENÇÃO:\nEssa ação não poderá ser desfeita.\n\n"
                                             "Deseja realmente Excluir esse Título ?"),
                              QStringLiteral("EXCLUINDO")},
          .filtraEmpresa = true,
          .gravaEmpresa = true,
          .trava = ord::TravaLista::QuadroAberto,
          // The participant is the one the frame was opened for: the filters and
          // the list's buttons wait until the frame is closed.
          .travadosNoQuadro = {ui.frame_Filtros, ui.frame_Controles},
          .focaPrimeiroCampo = false,
          .botoesDaTela = ord::BotaoDaTela::Adicionar | ord::BotaoDaTela::Salvar | ord::BotaoDaTela::Fechar,
          .tituloErro = kErro,
      },
      *this, this);
  // From here on quadro_.titulos() is usable; before this call its pointer is null.
  quadro.registrar(*titulos_);
  // The answers read the boxes at the moment of the question, so a settlement is proposed from
  // what the frame shows then, including amounts typed but not saved yet.
  quadro.saldoABaixar.responder([this] { return ui.txt_SaldoaBaixar->text(); });
  quadro.meioDePagamento.responder([this] { return ui.cbo_Meio_Pagamento->currentText(); });
  quadro.textoAcrescimo.responder([this] { return ui.txt_Acrescimo->text(); });
  quadro.descontoABaixar.responder([this] { return descontoABaixar(); });
  quadro.aPagar.responder([this] { return aPagar(); });
  // Both texts arrive already formatted. The paid box is more than a display: CALCULAR_VALOR_FINAL
  // and valoresDoQuadro read the number back from it to work out the balance.
  connect(&quadro, &QuadroFinanceiro::totalPago, this, [this](const QString& pago, const QString& saldo) {
    ui.txt_valor_Pago->setText(pago);
    ui.txt_SaldoaBaixar->setText(saldo);
  });
  connect(&quadro, &QuadroFinanceiro::listaPedida, this, &T::CARREGA_LISTVIEW_FINANCEIRO);
  connect(&quadro, &QuadroFinanceiro::focarSalvar, this,
          [this] { ui.cmd_Salvar_Financeiro->setFocus(Qt::OtherFocusReason); });
  // Adding needs the participant chosen first; closing reloads the list.
  connect(ui.cmd_AdicionaManual, &QAbstractButton::clicked, this, &T::cmd_AdicionaManual_Click);
  // The close and save handlers wrap the component's own click methods with a step of this screen:
  // closing ends the edit mode and reloads the list, saving recomputes the amounts first.
  connect(ui.cmd_FecharFrame, &QAbstractButton::clicked, this, &T::cmd_FecharFrame_Click);
  connect(ui.cmd_Salvar_Financeiro, &QAbstractButton::clicked, this, &T::cmd_Salvar_Financeiro_Click);
  connect(ui.opt_APagar, &QAbstractButton::clicked, this, &T::opt_APagar_Click);
  connect(ui.opt_AReceber, &QAbstractButton::clicked, this, &T::opt_AReceber_Click);
  connect(ui.txt_NFe, &QLineEdit::textChanged, this, &T::txt_NFe_Change);
  // The filter lets this object see the focus leaving the three amount boxes without a line edit
  // class of its own.
  for (QLineEdit* e : {ui.txt_ValorTitulo, ui.txt_Desconto, ui.txt_Acrescimo}) e->installEventFilter(this);
}

TituloFinanceiro::~TituloFinanceiro() {
  // Each registered lambda holds this, so all three are taken out before the object goes; a pick
  // arriving later would otherwise run on a destroyed part.
  P::removerRecebedor(P::Dialogo::Entidade, kChamador);
  for (const QString& tag : {kChamador, kChamadorDebito}) P::removerRecebedor(P::Dialogo::PlanoContas, tag);
}

// Bank names and bank codes fill two separate boxes. The click handlers keep them on the same bank
// by its ID, not by their position in the lists.
void TituloFinanceiro::carregarListas() {
  MDL_LOAD::LOAD_COMBO_MOEDAS(*ui.cbo_Moeda);
  MDL_LOAD::LOAD_COMBO_CCUSTO(*ui.cbo_CentroCusto);
  MDL_LOAD::LOAD_COMBO_BANCOS(*ui.cbo_Banco, false);
  MDL_LOAD::LOAD_COMBO_BANCOS_COD(*ui.cbo_cod_banco);
}

bool TituloFinanceiro::eventFilter(QObject* alvo, QEvent* ev) {
  // Only looks on: the event goes to the base class afterwards and its answer is returned, so this
  // filter does not itself keep a focus change from the box.
  if (ev->type() == QEvent::FocusOut) {
    if (alvo == ui.txt_ValorTitulo) txt_ValorTitulo_LostFocus();
    else if (alvo == ui.txt_Desconto) txt_Desconto_LostFocus();
    else if (alvo == ui.txt_Acrescimo) txt_Acrescimo_LostFocus();
  }
  return ord::ParteDe<QuadroFinanceiro>::eventFilter(alvo, ev);
}

void TituloFinanceiro::iniciar() {
  // The workstation's month: its first day written as the users always saw
  // it ("01/3/2026"), its last day.
  const QDate hoje = hoje_();
  // The month is written without a leading zero, so CONVERTE_DATA_TEXTO must accept that form:
  // filtroLista reads the period back from these boxes, and a text it could not convert would drop
  // the period from the filter.
  ui.txt_DataIinicial->setText(QStringLiteral("01/%1/%2").arg(hoje.month()).arg(hoje.year()));
  ui.txt_DataFinal->setText(ord::dataBr(MDL_FUNCOES::ULTIMO_DIA_MES(hoje)));
  ui.txt_titulo_pesquisa->clear();
}

void TituloFinanceiro::CARREGA_LISTVIEW_FINANCEIRO() {
  if (!ui.Check_CPagar->isChecked() && !ui.Check_CReceber->isChecked()) {
    ord::erro(QStringLiteral("Selecione uma opção de Movimento:\n- A Pagar \n- A Receber "), ord::kErro);
  }
  // Runs even after the message above. filtroLista then adds a condition no row meets, so the list
  // comes out empty instead of keeping rows of a kind that is no longer ticked.
  titulos_->carregarLista();
}

// Each piece begins with AND and is appended to conditions the caller has already started. The
// placeholders are filled by position, so a parameter must be pushed in the same order as its
// question mark is added.
void TituloFinanceiro::filtroLista(QString& condicoes, ord::Params& params) {
  const bool pagar = ui.Check_CPagar->isChecked();
  const bool receber = ui.Check_CReceber->isChecked();
  if (!pagar && !receber) {
    condicoes += QStringLiteral(" AND 1 = 0");
    return;
  }
  // With both kinds ticked neither condition is added, so a title carrying neither flag is listed
  // too.
  if (pagar && !receber) condicoes += QStringLiteral(" AND C_PAGAR = 1");
  if (receber && !pagar) condicoes += QStringLiteral(" AND C_RECEBER = 1");
  // 0 stands for no participant chosen and leaves the titles of all participants in.
  if (estado_.ID_ENTIDADE_FINANCEIRO > 0) {
    condicoes += QStringLiteral(" AND ID_ENTIDADE = ?");
    params << estado_.ID_ENTIDADE_FINANCEIRO;
  }
  // A period box that holds no date leaves the period out.
  const QDate inicio = MDL_Funcoes_Data::CONVERTE_DATA_TEXTO(ui.txt_DataIinicial->text());
  const QDate fim = MDL_Funcoes_Data::CONVERTE_DATA_TEXTO(ui.txt_DataFinal->text());
  // Both ends are needed; one valid date alone filters nothing. The bounds are included, so
  // 01/3/2026 and 31/3/2026 let through due dates from the first to the last day of March.
  if (inicio.isValid() && fim.isValid()) {
    condicoes += QStringLiteral(" AND Data_Vencimento >= ? AND Data_Vencimento <= ?");
    params << inicio << fim;
  }
  if (ui.Opt_Atrasados->isChecked()) {
    // Overdue: due before the server's date of the start-up.
    condicoes += QStringLiteral(" AND Data_Vencimento < ? AND Valor_Saldo > 0");
    // The comparison is strict. With 10 March as the system date, an open title due on 9 March is
    // overdue and one due on 10 March is not.
    params << MDL_GLOBAIS::DATA_SISTEMA;
  } else if (ui.Opt_ABaixar->isChecked()) {
    condicoes += QStringLiteral(" AND Valor_Saldo > 0");
  } else if (ui.Opt_Baixados->isChecked()) {
    // Settled means a balance of 0 or below. A null balance satisfies neither > 0 nor <= 0, so
    // such a title shows up only while none of the three status options is chosen.
    condicoes += QStringLiteral(" AND Valor_Saldo <= 0");
  }
  const QString titulo = ui.txt_titulo_pesquisa->text();
  // The text is used as typed, without trimming. filtroTexto adds the condition whose placeholder
  // the pattern from padraoComeca then fills, so the two lines belong together.
  if (!titulo.isEmpty()) {
    condicoes += P::filtroTexto(QStringLiteral("Titulo"));
    params << P::padraoComeca(titulo);
  }
}

void TituloFinanceiro::aoListarLinha(const ord::LinhaLista& l) {
  // Cancelled titles are listed, not summed; a title flagged both ways is a receivable.
  const QString saldo = QStringLiteral("Valor_Saldo");
  // The flags come from the hidden columns of the list's description; taking one of those out
  // would break this sum as well as the sign column.
  if (l.nulo(saldo) || l.logico(QStringLiteral("CANCELADA"))) return;
  if (l.logico(QStringLiteral("C_RECEBER"))) somaReceber_ += l.numero(saldo);
  else if (l.logico(QStringLiteral("C_PAGAR"))) somaPagar_ += l.numero(saldo);
}

void TituloFinanceiro::aoListar() {
  // The sums are rounded once, after the last row, which removes the tail that adding doubles
  // leaves, as in 0.1 + 0.2 = 0.30000000000000004.
  const double aReceber = ord::arredondar(somaReceber_);
  const double aPagar = ord::arredondar(somaPagar_);
  // Reset before the early return below, so the next fill starts from 0 whichever way this method
  // ends; otherwise rows would be counted twice.
  somaReceber_ = somaPagar_ = 0;
  // No kind chosen: nothing was listed, and the totals of the last list stay.
  const bool pagar = ui.Check_CPagar->isChecked();
  const bool receber = ui.Check_CReceber->isChecked();
  if (!pagar && !receber) return;
  ui.txt_Pago->setText(ord::formatarMoeda(aReceber));
  ui.txt_Atrasado->setText(ord::formatarMoeda(aPagar));
  // The net figure makes sense only with both kinds listed: 500.00 to receive and 200.00 to pay
  // show 300.00. With one kind ticked it is a fixed zero, and it turns negative when more is owed
  // than is due in.
  ui.txt_APagar->setText(pagar && receber ? ord::formatarMoeda(aReceber - aPagar) : financeiro::kZero);
}

// The frame then shows the title written last (the last copy of a series),
// and further saves change it.
void TituloFinanceiro::depoisDeSalvar(qint64) {
  // Uses the ID gravarJunto noted, not the argument, because a series may have ended on a later
  // copy. Loading that row through carregarQuadro switches to edit mode, so a second press of save
  // does not write the series again.
  titulos_->editar(ultimoGravado_);
  ord::aviso(QStringLiteral("Salvo com Sucesso."), ord::Icone::Informacao, QStringLiteral("SALVANDO"));
}

void TituloFinanceiro::cmd_AdicionaManual_Click() {
  // With a title already in the frame the button does nothing, so what is being typed is not
  // replaced by a blank title.
  if (titulos_->quadroAberto()) return;
  // valoresDoQuadro takes the title's participant from this ID and leaves the column out when it
  // is 0, so a new title must not be started without one.
  if (estado_.ID_ENTIDADE_FINANCEIRO == 0) {
    ord::erro(QStringLiteral("Selecione um Participante."), QStringLiteral("ERRO"));
    return;
  }
  titulos_->adicionarClick();
}

void TituloFinanceiro::cmd_FecharFrame_Click() {
  titulos_->fecharQuadroClick();
  // Left on, the mode would make the next save and proporContas take a new title for an existing
  // one. The reload comes last and filters by the participant the closed title left in the shared
  // state.
  quadro_.definirAlterandoCabecalho(false);
  CARREGA_LISTVIEW_FINANCEIRO();
}

void TituloFinanceiro::cmd_Salvar_Financeiro_Click() {
  // The button takes no focus: the amount box being typed in has not been
  // left yet, so its recomputation runs here first.
  CALCULAR_VALOR_FINAL();
  // valoresDoQuadro works out the final value again from the amounts, so what is stored does not
  // depend on the text in txt_valor_final.
  titulos_->salvarClick();
}

void TituloFinanceiro::aoAdicionar() {
  // Document 0 and edit mode off say that the frame holds a new title. Both are set before the
  // signal below, so a part that asks the frame while answering it already finds the new state.
  quadro_.definirDocumento(0);
  quadro_.definirAlterandoCabecalho(false);
  Q_EMIT quadro_.tituloNoQuadro(0);
  CONTROLE_ITEM_CANCELADO(false);
  // Dated by the system date kept in MDL_GLOBAIS, not by the workstation's clock that sets the
  // default period of the list.
  ui.txt_DataLancamento->setText(ord::dataBr(G::DATA_SISTEMA));
  mostrarParticipante();
  // Only a new title can be repeated; carregarQuadro disables the box again for a stored one.
  ui.txt_Replicar->setEnabled(true);
  ui.opt_APagar->setFocus(Qt::OtherFocusReason);
}

void TituloFinanceiro::aoLimpar() {
  // The IDs are emptied apart from the boxes because a save reads the references from the state
  // alone. An ID left here would go into the next title although its box looks empty.
  estado_.ID_CCUSTO_FINANCEIRO.limpar();
  estado_.ID_BANCO_FINANCEIRO.limpar();
  estado_.ID_MOEDA_FINANCEIRO.limpar();
  estado_.ID_CONTA_CONTABIL_FINANCEIRO = 0;
  estado_.ID_CONTA_CONTABIL_DEBITO_FINANCEIRO = 0;
  ui.cbo_Conta_Contabil->clear();
  ui.cbo_Conta_Contabil_Debito->clear();
  for (QComboBox* c : {ui.cbo_Moeda, ui.cbo_CentroCusto, ui.cbo_Banco, ui.cbo_cod_banco}) mostrarNaCombo(c, QString());
  marcarOpcao(ui.opt_APagar, false);
  marcarOpcao(ui.opt_AReceber, false);
  for (QLineEdit* e : {ui.txt_ValorTitulo, ui.txt_Desconto, ui.txt_Acrescimo, ui.txt_SaldoaBaixar,
                       ui.txt_valor_Pago, ui.txt_valor_final, ui.txt_ValorTitulo_Original}) {
    // Money boxes get a zero text rather than nothing, so the frame starts out with amounts that
    // can be read as numbers.
    e->setText(kZero);
  }
  // The invoice number has to come before the title. Clearing it fires txt_NFe_Change, which
  // writes the title box: with 123 and instalment 1 the title turns into "-1", and the next turn
  // of the loop clears that. In the opposite order the "-1" would remain.
  for (QLineEdit* e : {ui.txt_NFe, ui.txt_Titulo, ui.txt_Parcela_Atual, ui.txt_Parcelas_Totais, ui.txt_DataEmissao,
                       ui.txt_DataLancamento, ui.txt_Vencimento, ui.txt_vencimento_Original, ui.txt_Observacoes,
                       ui.txt_Replicar}) {
    e->clear();
  }
  mostrarNaCombo(ui.cbo_Meio_Pagamento, QString());
  ui.lbl_status_titulo->setText(QString());
  // The settlement frame belongs to the title that was in the frame.
  Q_EMIT quadro_.tituloLimpo();
}

void TituloFinanceiro::carregarQuadro(const ord::Linha& l) {
  // The frame's document and mode are set first, since the rest of the load and the parts that
  // hear the signal at the end rely on them.
  quadro_.definirDocumento(titulos_->idEdicao());
  quadro_.definirAlterandoCabecalho(true);
  // The title's participant becomes the screen's: the list shows its titles
  // when the frame closes.
  estado_.ID_ENTIDADE_FINANCEIRO = l.inteiro(QStringLiteral("ID_ENTIDADE"));
  // Each flag only ever marks its option and none is unmarked here, so the two options must be
  // clear before a title is loaded; aoLimpar does that.
  if (l.logico(QStringLiteral("C_PAGAR"))) marcarOpcao(ui.opt_APagar, true);
  if (l.logico(QStringLiteral("C_RECEBER"))) marcarOpcao(ui.opt_AReceber, true);
  using ord::Fonte;
  const auto regra = [](const char* c, Fonte f) {
    return ord::RegraColuna{.coluna = QString::fromLatin1(c), .fonte = f, .formato = QStringLiteral("###,##0.00")};
  };
  // The number first: its box writes the title's number the title box then replaces.
  ord::carregarCaixas({{ui.txt_NFe, regra("NotaFiscal", Fonte::Texto)},
                       {ui.txt_Vencimento, regra("Data_Vencimento", Fonte::Data)},
                       {ui.txt_DataLancamento, regra("Data_Lancamento", Fonte::Data)},
                       {ui.txt_ValorTitulo, regra("Valor", Fonte::Numero)},
                       {ui.txt_Desconto, regra("Valor_Desconto", Fonte::Numero)},
                       {ui.txt_Acrescimo, regra("Valor_Acrescimo", Fonte::Numero)},
                       {ui.txt_SaldoaBaixar, regra("Valor_Saldo", Fonte::Numero)},
                       {ui.txt_Titulo, regra("Titulo", Fonte::Texto)},
                       {ui.txt_Parcela_Atual, regra("Parcela_Atual", Fonte::Texto)},
                       {ui.txt_Parcelas_Totais, regra("Parcelas_Totais", Fonte::Texto)},
                       {ui.txt_DataEmissao, regra("Data_Emissao", Fonte::Data)},
                       {ui.txt_Observacoes, regra("OBS", Fonte::Texto)},
                       {ui.txt_valor_Pago, regra("Valor_Pago", Fonte::Numero)},
                       {ui.txt_valor_final, regra("Valor_Final", Fonte::Numero)},
                       {ui.txt_vencimento_Original, regra("Data_Vencimento_Inicial", Fonte::Data)},
                       {ui.txt_ValorTitulo_Original, regra("Valor_Inicial", Fonte::Numero)}},
                      l);
  EstadoFinanceiro& e = estado_;
  e.ID_MOEDA_FINANCEIRO.definir(l.inteiro(QStringLiteral("ID_MOEDA")), QString());
  mostrarNaCombo(ui.cbo_Moeda, e.ID_MOEDA_FINANCEIRO.id(),
                 ord::textoDaChave(e.ID_MOEDA_FINANCEIRO.id(), &MDL_LOAD::RETORNA_MOEDA, kErro));
  // A negative ID in the row is taken as no reference: -1 becomes 0, and the next save writes that
  // 0. The bank is treated the same way.
  e.ID_CCUSTO_FINANCEIRO.definir(std::max<qint64>(0, l.inteiro(QStringLiteral("ID_CCusto"))), QString());
  mostrarNaCombo(ui.cbo_CentroCusto, e.ID_CCUSTO_FINANCEIRO.id(),
                 ord::textoDaChave(e.ID_CCUSTO_FINANCEIRO.id(), &MDL_LOAD::RETORNA_CCUSTO, kErro));
  e.ID_BANCO_FINANCEIRO.definir(std::max<qint64>(0, l.inteiro(QStringLiteral("ID_BANCO"))), QString());
  // Name and code are two views of one bank, so both boxes are filled from this single ID, with
  // the flag choosing which of the two texts comes back.
  const qint64 banco = e.ID_BANCO_FINANCEIRO.id();
  mostrarNaCombo(ui.cbo_Banco, banco, MDL_LOAD::RETORNA_BANCO(banco, false));
  mostrarNaCombo(ui.cbo_cod_banco, banco, MDL_LOAD::RETORNA_BANCO(banco, true));
  // The accounts are held as stored; a negative one is raised to 0 only when valoresDoQuadro
  // writes it.
  e.ID_CONTA_CONTABIL_FINANCEIRO = l.inteiro(QStringLiteral("ID_Conta_Contabil"));
  e.ID_CONTA_CONTABIL_DEBITO_FINANCEIRO = l.inteiro(QStringLiteral("ID_Conta_Contabil_Debito"));
  mostrarContas();
  CONTROLE_ITEM_CANCELADO(l.logico(QStringLiteral("CANCELADA")));
  // setEditText shows the stored words even when the list has no such entry, so an unusual payment
  // method survives an edit. With no stored text the box is left alone.
  if (const QString modo = l.texto(QStringLiteral("MODO_PAGAMENTO")); !modo.isEmpty()) {
    ui.cbo_Meio_Pagamento->setEditText(modo);
  }
  // Compares the original and the current due date as they stand in their boxes, so it must run
  // after carregarCaixas has filled them.
  STATUS_TITULO();
  // Its settlements; an existing title is never repeated.
  Q_EMIT quadro_.tituloNoQuadro(quadro_.documento());
  // valoresDoQuadro also skips the repeat box in edit mode, so a text left in it cannot multiply a
  // stored title.
  ui.txt_Replicar->setEnabled(false);
}

void TituloFinanceiro::txt_NFe_Change() {
  // Invoice 123 with instalment 1 gives "123-1"; with both boxes empty the result is a lone "-". A
  // title typed by hand is replaced each time the invoice number changes.
  ui.txt_Titulo->setText(ui.txt_NFe->text() + QLatin1Char('-') + ui.txt_Parcela_Atual->text());
}

void TituloFinanceiro::CALCULAR_VALOR_FINAL() {
  // A box that holds no number leaves the results as they were.
  const auto valor = valorOuZero(ui.txt_ValorTitulo);
  // The three amounts stand or fall together: a single unreadable one ends the method before
  // either result box is touched.
  const auto desconto = valorOuZero(ui.txt_Desconto);
  const auto acrescimo = valorOuZero(ui.txt_Acrescimo);
  if (!valor || !desconto || !acrescimo) return;
  // Nor does a number the title's declaration does not take (the save refuses
  // it): the final value shown is never one no save would store.
  const ord::DominiosDaTabela& dominios = MDL_TITULOS::DOMINIOS();
  // Each number is paired with the column whose declared limits apply to it. The result of de() is
  // dereferenced without a test, so the three names must be columns that MDL_TITULOS::DOMINIOS
  // declares.
  for (const auto& [n, coluna] : {std::pair{*valor, "Valor"}, std::pair{*desconto, "Valor_Desconto"},
                                  std::pair{*acrescimo, "Valor_Acrescimo"}}) {
    if (ord::foraDoDominio(*dominios.de(QString::fromLatin1(coluna)), n, QString())) return;
  }
  const double final = MDL_TITULOS::CALCULA_VALOR_FINAL(*valor, *desconto, *acrescimo);
  ui.txt_valor_final->setText(ord::formatarMoeda(final));
  // The balance is worked out from the new final value and the paid total. When the paid box holds
  // no number, the final value above is still updated and only the balance keeps its old text.
  if (const auto pago = valorOuZero(ui.txt_valor_Pago)) {
    ui.txt_SaldoaBaixar->setText(ord::formatarMoeda(MDL_TITULOS::CALCULA_SALDO(final, *pago)));
  }
}

void TituloFinanceiro::CONTROLE_ITEM_CANCELADO(bool cancelado) {
  // A cancelled title takes no settlement; it can still be edited and deleted.
  Q_EMIT quadro_.baixaPermitida(!cancelado);
  // Purely a display. Saving and deleting do not consult this frame, and the ban on settlements
  // travels by the signal above.
  ui.frm_CANCELADO->setVisible(cancelado);
}

void TituloFinanceiro::STATUS_TITULO() {
  QLabel* l = ui.lbl_status_titulo;
  l->setText(QString());
  const QDate original = MDL_Funcoes_Data::CONVERTE_DATA_TEXTO(ui.txt_vencimento_Original->text());
  const QDate atual = MDL_Funcoes_Data::CONVERTE_DATA_TEXTO(ui.txt_Vencimento->text());
  // The label was emptied first, so a missing or unreadable due date shows no status instead of
  // the one of the title before.
  if (!original.isValid() || !atual.isValid()) return;
  // Positive when the due date was moved later. From 10 March to 15 March gives 5, PRORROGADO; to
  // 8 March gives -2, ANTECIPADO; the same day gives 0, REGULAR.
  const qint64 dias = original.daysTo(atual);
  const auto [texto, cor] = dias == 0  ? std::pair(QStringLiteral("REGULAR"), QColor(0, 64, 64))
                            : dias > 0 ? std::pair(QStringLiteral("PRORROGADO"), QColor(192, 64, 0))
                                       : std::pair(QStringLiteral("ANTECIPADO"), QColor(0, 128, 128));
  l->setText(texto);
  // The palette is copied, changed in one role and set back, so the label keeps its other colours.
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, cor);
  l->setPalette(p);
}

// Reads and checks the whole frame before a save. It stops with false at the first value it
// refuses, and v and serie_ are filled only once every check has passed, so a refused save leaves
// the previous series in place. The order of the checks is the order in which the user meets the
// messages.
bool TituloFinanceiro::valoresDoQuadro(ord::Valores& v) {
  using financeiro::dataDaCaixa;
  // The numbers the title declares, each read by its box's rule (refused naming the box).
  const auto declarado = [&](QLineEdit* caixa) -> std::optional<double> {
    // An empty optional means the box was refused; it is passed on as such, because a plain 0
    // would look like a valid amount.
    const std::optional<QVariant> lido = titulos_->valorDaCaixa(caixa);
    return lido ? std::optional<double>(lido->toDouble()) : std::nullopt;
  };
  const auto valor = declarado(ui.txt_ValorTitulo);
  if (!valor) return false;
  const auto desconto = declarado(ui.txt_Desconto);
  if (!desconto) return false;
  const auto acrescimo = declarado(ui.txt_Acrescimo);
  if (!acrescimo) return false;
  // The paid total is not among the boxes declared to the titles component, so it is read by the
  // general rule with its label given here.
  const auto pago = ord::numeroDaCaixa(ui.txt_valor_Pago, QStringLiteral("Valor Pago / Recebido"));
  if (!pago) return false;
  const double final = MDL_TITULOS::CALCULA_VALOR_FINAL(*valor, *desconto, *acrescimo);
  const double saldo = MDL_TITULOS::CALCULA_SALDO(final, *pago);
  // This catches a final value lowered below what the frame shows as paid. For an edit gravarJunto
  // tests once more against the settlements stored in the database, as the box may be out of date
  // by then.
  if (saldo < 0) {
    ord::erro(MDL_BAIXAS::MSG_SALDO_NEGATIVO, kErro);
    return false;
  }
  const bool pagar = ui.opt_APagar->isChecked();
  const bool receber = ui.opt_AReceber->isChecked();
  if (!pagar && !receber) {
    ord::aviso(QStringLiteral("Selecione uma Opção:\n- A Pagar\n- A Receber"), ord::Icone::Exclamacao, kAtencao);
    return false;
  }
  // Blanks are looked for in the texts, since a value alone does not tell an empty amount from a
  // typed 0. The trimming makes a title of spaces alone count as blank.
  if (ui.txt_Vencimento->text().trimmed().isEmpty() || ui.txt_ValorTitulo->text().trimmed().isEmpty() ||
      ui.txt_Titulo->text().trimmed().isEmpty()) {
    ord::aviso(QStringLiteral("Verifique, campos em branco:\n- Título\n- Valor do Título\n- Vencimento"),
               ord::Icone::Exclamacao, kAtencao);
    return false;
  }
  const auto emissao = dataDaCaixa(ui.txt_DataEmissao, QStringLiteral("Data Emissão"));
  if (!emissao) return false;
  const auto lancamento = dataDaCaixa(ui.txt_DataLancamento, QStringLiteral("Data Lançamento"));
  if (!lancamento) return false;
  const auto vencimento = dataDaCaixa(ui.txt_Vencimento, QStringLiteral("Vencimento"));
  if (!vencimento) return false;
  // Two levels are in play: no optional means the box was refused, while a value of 0 inside it is
  // a valid answer, the one campoInteiro gives for an empty box.
  const std::optional<QVariant> nfe = titulos_->valorDaCaixa(ui.txt_NFe);
  if (!nfe) return false;
  const std::optional<QVariant> parcela = titulos_->valorDaCaixa(ui.txt_Parcela_Atual);
  if (!parcela) return false;
  const std::optional<QVariant> parcelas = titulos_->valorDaCaixa(ui.txt_Parcelas_Totais);
  if (!parcelas) return false;

  // How many titles: the repeat box of a new title (empty or no number: one).
  const bool alterando = quadro_.alterandoCabecalho();
  // One title is the rule; edit mode never leaves this value, so a stored title is not copied.
  int copias = 1;
  if (!alterando) {
    if (const auto n = ord::lerNumeroBr(ui.txt_Replicar->text())) {
      const double arredondado = std::nearbyint(*n);  // halves to even
      // The limits are applied after rounding: 0.5 becomes 0 and is refused, 2.5 becomes 2 and
      // passes, 999.5 becomes 1000 and is refused.
      if (arredondado < 1 || arredondado > kMaxCopias) {
        ord::aviso(QStringLiteral("Indique de 1 a %1 vezes para replicar este registro.").arg(kMaxCopias),
                   ord::Icone::Exclamacao, kAtencao);
        ui.txt_Replicar->setFocus(Qt::OtherFocusReason);
        return false;
      }
      // The value is already whole and lies between 1 and kMaxCopias, so the conversion loses
      // nothing.
      copias = static_cast<int>(arredondado);
    }
  }

  // The assignment replaces whatever v held. Both kind flags are written every time, so changing a
  // payable into a receivable also clears the old flag.
  v = {
      {QStringLiteral("C_PAGAR"), pagar ? 1 : 0},
      {QStringLiteral("C_RECEBER"), receber ? 1 : 0},
      {QStringLiteral("NotaFiscal"), *nfe},
      {QStringLiteral("Data_Vencimento"), *vencimento},
      {QStringLiteral("Data_Lancamento"), *lancamento},
      {QStringLiteral("Valor"), ord::arredondar(*valor)},
      {QStringLiteral("Valor_Desconto"), ord::arredondar(*desconto)},
      {QStringLiteral("Valor_Acrescimo"), ord::arredondar(*acrescimo)},
      {QStringLiteral("Titulo"), ui.txt_Titulo->text()},
      {QStringLiteral("Parcela_Atual"), *parcela},
      {QStringLiteral("Parcelas_Totais"), *parcelas},
      {QStringLiteral("Data_Emissao"), *emissao},
      {QStringLiteral("Valor_Final"), final},
      {QStringLiteral("OBS"), financeiro::textoOuNulo(ui.txt_Observacoes->text())},
      {QStringLiteral("MODO_PAGAMENTO"), financeiro::textoOuNulo(ui.cbo_Meio_Pagamento->currentText())},
      // What the reference boxes show now, also when a reference was emptied.
      {QStringLiteral("ID_MOEDA"), estado_.ID_MOEDA_FINANCEIRO.id()},
      {QStringLiteral("ID_CCusto"), estado_.ID_CCUSTO_FINANCEIRO.id()},
      {QStringLiteral("ID_BANCO"), estado_.ID_BANCO_FINANCEIRO.id()},
      {QStringLiteral("ID_Conta_Contabil"), std::max<qint64>(0, estado_.ID_CONTA_CONTABIL_FINANCEIRO)},
      {QStringLiteral("ID_Conta_Contabil_Debito"), std::max<qint64>(0, estado_.ID_CONTA_CONTABIL_DEBITO_FINANCEIRO)},
  };
  // With no participant in the state the column is left out, so an edit does not overwrite the
  // stored participant with 0.
  if (estado_.ID_ENTIDADE_FINANCEIRO > 0) v.emplace_back(QStringLiteral("ID_ENTIDADE"), estado_.ID_ENTIDADE_FINANCEIRO);
  if (!alterando) {
    // An edit recomputes paid and balance from the settlements in its transaction.
    v.emplace_back(QStringLiteral("Valor_Pago"), ord::arredondar(*pago));
    v.emplace_back(QStringLiteral("Valor_Saldo"), saldo);
    // The original amount and due date are written once, when the title is created, and stay out
    // of every edit. STATUS_TITULO depends on that: it measures a postponement against the
    // original due date.
    v.emplace_back(QStringLiteral("Valor_Inicial"), ord::arredondar(*valor));
    v.emplace_back(QStringLiteral("Data_Vencimento_Inicial"), *vencimento);
  }
  // Takes a copy of v, so it has to follow the last emplace_back; a column added later would reach
  // the first title but not its copies. The series counts as numbered when the instalment box
  // holds something.
  serie_ = {.titulo = v,
            .titulos = copias,
            .numerada = !ui.txt_Parcela_Atual->text().trimmed().isEmpty(),
            .empresa = G::ID_EMPRESA_LOGADA};
  return true;
}

// Runs inside the save, on its database connection, after the title has its ID. A stored title
// only has its totals recomputed and checked; a new one goes on to its copies.
void TituloFinanceiro::gravarJunto(ord::Banco& b, qint64 id) {
  // Noted before the branches, so an edit reopens the same title; a new title replaces it below
  // with the last ID written.
  ultimoGravado_ = id;
  if (quadro_.alterandoCabecalho()) {
    // Settlements another workstation wrote meanwhile stay counted.
    if (MDL_BAIXAS::CALCULA_TOTAL_PAGO(b, id).saldo < 0) throw ord::Recusa(MDL_BAIXAS::MSG_SALDO_NEGATIVO);
    return;
  }
  // Called for every new title, also when the series counts only one; serie_ must come from the
  // valoresDoQuadro call of this same save.
  ultimoGravado_ = MDL_TITULOS::GRAVAR_COPIAS(b, serie_, id, G::CARIMBO());
}

void TituloFinanceiro::cmd_Busca_entidade_Click() { P::abrirEntidade(kChamador); }

void TituloFinanceiro::mostrarParticipante() {
  // An empty name would otherwise fire txt_Entidade_Change, which drops the participant and
  // reloads the list while the name is merely being shown.
  const QSignalBlocker bloqueio(ui.txt_Entidade);
  ui.txt_Entidade->setText(MDL_LOAD::RETORNA_NOME_ENTIDADE(estado_.ID_ENTIDADE_FINANCEIRO, 0));
}

void TituloFinanceiro::RECEBE_ID_PESQUISA(qint64 idEntidade) {
  // A participant picked while a title is open closes it first, as VOLTAR
  // does: the open title keeps the participant it was opened for. What was
  // typed into it (or into a settlement of it, which closes with it) is only
  // thrown away on Yes; on No the title stays open and the filter as it was.
  if (titulos_->quadroAberto()) {
    if (!ord::ControleCadastro::descartarAlteracoes(&quadro_.tela())) return;
    titulos_->fecharQuadroClick();
    quadro_.definirAlterandoCabecalho(false);
  }
  // Changed only once the frame is closed. valoresDoQuadro writes this ID as the title's
  // participant, so an earlier change could move the open title to the one just picked.
  estado_.ID_ENTIDADE_FINANCEIRO = idEntidade;
  mostrarParticipante();
  CARREGA_LISTVIEW_FINANCEIRO();
}

void TituloFinanceiro::txt_Entidade_Change(const QString& texto) {
  // Only the search chooses a participant; emptying the box drops it.
  if (!texto.isEmpty()) return;
  // 0 takes the participant condition out of filtroLista, so the reload lists the titles of all
  // participants within the other filters.
  estado_.ID_ENTIDADE_FINANCEIRO = 0;
  CARREGA_LISTVIEW_FINANCEIRO();
}

void TituloFinanceiro::cmd_limpar_Click() {
  estado_.ID_ENTIDADE_FINANCEIRO = 0;
  {
    // Unblocked, the clearing would reload the list through txt_Entidade_Change while the old
    // period is still in the boxes, and the list would be read twice.
    const QSignalBlocker bloqueio(ui.txt_Entidade);
    ui.txt_Entidade->clear();
  }
  // Puts the period and the searched title back to their defaults; the ticked kinds and the status
  // option stay as the user left them.
  iniciar();
  CARREGA_LISTVIEW_FINANCEIRO();
}

std::optional<double> TituloFinanceiro::descontoABaixar() const {
  // Only the discount the final value does not take off yet: the balance
  // proposed for the title's own settlement already left the rest out.
  const auto valor = valorOuZero(ui.txt_ValorTitulo);
  const auto desconto = valorOuZero(ui.txt_Desconto);
  const auto acrescimo = valorOuZero(ui.txt_Acrescimo);
  const auto final = valorOuZero(ui.txt_valor_final);
  // Nothing is returned rather than 0, so the settlement can tell a title without a discount from
  // one whose boxes cannot be read. Empty boxes do count as 0.
  if (!valor || !desconto || !acrescimo || !final) return std::nullopt;
  return MDL_TITULOS::DESCONTO_A_BAIXAR(*valor, *desconto, *acrescimo, *final);
}

// Three answers in one optional: its presence says whether a kind is chosen, its value which one.
// Callers must test the optional first and dereference it afterwards, because a receivable is a
// present false.
std::optional<bool> TituloFinanceiro::aPagar() const {
  if (ui.opt_APagar->isChecked()) return true;
  if (ui.opt_AReceber->isChecked()) return false;
  return std::nullopt;
}

void TituloFinanceiro::cbo_Banco_Click(int indice) {
  // Stored before the lookup, which asks for the code by this ID.
  estado_.ID_BANCO_FINANCEIRO.escolher(*ui.cbo_Banco, indice);
  std::optional<QString> cod;
  // A failure is shown as the failure it is, not as a bank without a code; the bank stays chosen.
  if (!ord::semFalha([&] { cod = MDL_LOAD::RETORNA_COD_BANCO(estado_.ID_BANCO_FINANCEIRO.id()); })) cod = QString();
  // Only a lookup that worked and found nothing gets here; a failed one left an empty string in
  // cod and has already shown its own message.
  if (!cod) {
    ord::aviso(MDL_LOAD::MSG_NENHUM_CODIGO, ord::Icone::Exclamacao, MDL_LOAD::TITULO_AVISO_BANCO);
  }
  // Also runs without a code: the box is then blanked, so name and code never show two different
  // banks.
  mostrarNaCombo(ui.cbo_cod_banco, estado_.ID_BANCO_FINANCEIRO.id(), cod.value_or(QString()));
}

void TituloFinanceiro::cbo_Banco_Change(const QString& texto) {
  // While text remains, the chosen bank stands, even if the name is only half typed; the empty box
  // alone drops the ID and the code with it.
  if (!texto.isEmpty()) return;
  estado_.ID_BANCO_FINANCEIRO.limpar();
  ord::ControleCadastro::esvaziar(ui.cbo_cod_banco);
}

void TituloFinanceiro::cbo_cod_banco_Click(int indice) {
  estado_.ID_BANCO_FINANCEIRO.escolher(*ui.cbo_cod_banco, indice);
  // The mirror of cbo_Banco_Click: the code box sets the ID and the name is looked up from it.
  // There is no notice here for a bank without a name.
  mostrarNaCombo(ui.cbo_Banco, estado_.ID_BANCO_FINANCEIRO.id(),
                 MDL_LOAD::RETORNA_BANCO(estado_.ID_BANCO_FINANCEIRO.id(), false));
}

void TituloFinanceiro::cbo_cod_banco_Change(const QString& texto) {
  // Emptying only the code keeps the bank the name box still shows.
  if (texto.isEmpty() && ui.cbo_Banco->currentText().isEmpty()) estado_.ID_BANCO_FINANCEIRO.limpar();
}

void TituloFinanceiro::mostrarContas() {
  // Both boxes are silenced before either is written: an empty text from textoConta would reach
  // the change handlers and reset to 0 the very ID being shown.
  const QSignalBlocker b1(ui.cbo_Conta_Contabil);
  const QSignalBlocker b2(ui.cbo_Conta_Contabil_Debito);
  ui.cbo_Conta_Contabil->setText(textoConta(estado_.ID_CONTA_CONTABIL_FINANCEIRO));
  ui.cbo_Conta_Contabil_Debito->setText(textoConta(estado_.ID_CONTA_CONTABIL_DEBITO_FINANCEIRO));
}

void TituloFinanceiro::proporContas() {
  const auto pagar = aPagar();
  // Applies to new titles with a kind chosen. A stored title keeps the accounts it was saved with,
  // even when its kind is changed in the frame.
  if (quadro_.alterandoCabecalho() || !pagar) return;
  // A payable starts from the supplier kind, a receivable from the customer kind. contasDoMapa
  // adds one for the debit side and fills both IDs in the shared state, replacing accounts picked
  // earlier.
  quadro_.contasDoMapa(*pagar ? F::CONTA_FORNECEDOR_PROVISAO_CREDITO : F::CONTA_CLIENTE_PROVISAO_CREDITO,
                       estado_.ID_CONTA_CONTABIL_FINANCEIRO, estado_.ID_CONTA_CONTABIL_DEBITO_FINANCEIRO);
  mostrarContas();
}

// Opening returns nothing to use here: the pick comes back through the receiver registered under
// the same tag.
void TituloFinanceiro::cmd_Carregar_List_PlanoContas_Click() { P::abrirPlanoContas(kChamador); }

void TituloFinanceiro::cmd_carregar_list_planoContas_debito_Click() { P::abrirPlanoContas(kChamadorDebito); }

void TituloFinanceiro::RECEBE_ID_PESQUISA_PLANO_CONTAS(qint64 idConta) {
  // The ID is stored first, as mostrarContas builds the text from the state; the debit account's
  // text is rewritten along with it, unchanged.
  estado_.ID_CONTA_CONTABIL_FINANCEIRO = idConta;
  mostrarContas();
}

void TituloFinanceiro::RECEBE_ID_PESQUISA_PLANO_CONTAS_DEBITO(qint64 idConta) {
  estado_.ID_CONTA_CONTABIL_DEBITO_FINANCEIRO = idConta;
  mostrarContas();
}
