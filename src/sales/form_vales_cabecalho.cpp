/*
 * Runs the voucher half of the screen through one list control, which reads the vouchers, opens
 * the frame on one of them, saves it and deletes it. The control calls back into the overrides
 * here (filter, load, read, write, delete), so a button's slot mostly checks a condition, hands
 * over to the control and then refreshes what depends on the result. The line register is kept in
 * step through the shared quadro: definirPai tells it whose lines to show, edicaoTravada locks
 * editing, and linhasMudaram comes back when lines change. Title generation and the report work on
 * the voucher that quadro calls current.
 */
#include "sales/form_vales_cabecalho.h"

#include <QSignalBlocker>
#include <QStyle>

#include "finance/mdl_parcelas.h"
#include "foundation/mdl_globais.h"
#include "lookups/mdl_load.h"
#include "lookups/pesquisa.h"
#include "platform/formato.h"
#include "relatorio/mdl_relatorios.h"
#include "sales/campos_vendas.h"

using C = ord::ControleCadastro;
namespace G = MDL_GLOBAIS;
using ord::kErro;

// One search dialog serves two purposes, and these keys tell them apart: an answer under the first
// goes to the voucher in the frame, one under the second to the list's filter. The destructor
// removes the receivers under the same keys.
const QString kChamador = QStringLiteral("Form_VALES");
const QString kChamadorFiltro = QStringLiteral("Form_Vales_Pesquisa");

// Runs while the members are still being initialised. The controls and the customer and payment
// term members are declared ahead of vinculo_ in the class, so they exist by now; keep that order.
// The list control is still null here and must not be touched.
ord::VinculoLinha<MDL_VALES::Cabecalho> CabecalhoVale::vincular() {
  using Vale = MDL_VALES::Cabecalho;
  return {
      MDL_VALES::COLUNAS_CABECALHO(),
      {
          {&Vale::numero,
           [&](const QString& coluna) {
             C::Campo numero = C::campoTexto(ui.txt_Num_Vale, coluna);
             // Kept as typed ("0015" stays "0015"); empty, the voucher takes its
             // own key as number (in the save's transaction).
             numero.gravar = [](const QString& t) -> std::optional<QVariant> {
               // Blanks alone count as empty and give a null value. Other text goes on as
               // received, since the trimmed copy serves the test and is not stored.
               if (t.trimmed().isEmpty()) return QVariant();
               return QVariant(t);
             };
             return numero;
           }},
          {&Vale::dataVale,
           [&](const QString& coluna) { return ord::campoDataBr(ui.txt_DataVale, coluna, QStringLiteral("Data")); }},
          {&Vale::valorFrete,
           [&](const QString& coluna) {
             // The freight asks for Vazio::Nulo, unlike the amounts of a line, which take the
             // helper's default for an empty box.
             return ord::campoValorBr(ui.txt_ValorFrete, coluna, QStringLiteral("Valor Frete"), ord::Vazio::Nulo);
           }},
          {&Vale::idFormaPgto,
           [&](const QString& coluna) {
             // The box can hold typed text as well as a choice, hence the message for a term that
             // is not in the list. The lambda goes the other way and turns a stored id back into
             // its description.
             return ord::campoEscolha(
                 ui.cbo_FormaPagamento, coluna, ID_Forma_Pgto_Vale,
                 QStringLiteral("A Forma de Pagamento digitada não está cadastrada: escolha uma da lista."),
                 [](qint64 id) { return MDL_LOAD::RETORNA_FORMA_PGTO(id); });
           }},
          {&Vale::obs, [&](const QString& coluna) { return C::campoTexto(ui.txt_Observacoes, coluna); }},
          // The customer is chosen through the participant search into a read-only box.
          {&Vale::idEntidade,
           [&](const QString& coluna) {
             return ord::campoChaveMostrada(ui.cbo_entidade, coluna, ID_Cliente_Vale,
                                            [](qint64 id) { return MDL_LOAD::RETORNA_NOME_ENTIDADE(id, 0); });
           }},
          // The total the lines make, shown only.
          {C::campoTexto(ui.txt_Valor_Total_Vale, QString())},
      }};
}

// The binding is built in the initialiser list because the control below takes its fields from it;
// both must come before any signal is connected.
CabecalhoVale::CabecalhoVale(QuadroVales& quadro, Ui::Form_VALES* controles)
    : ParteDe(quadro), ui(ControlesCabecalhoVale::de(controles)), vinculo_(vincular()) {
  const auto moeda = [](const QString& titulo, const QString& coluna, int largura) {
    return ord::Coluna::numero(titulo, coluna, largura, QStringLiteral("###,##0.00"));
  };
  // The joins are wrapped as X so that the filter and the order can use bare column names:
  // ID_ENTIDADE exists in VALES and in ENTIDADE and would be ambiguous outside the subselect.
  // EXCLUIDO = 0 stands in the join condition, not in a WHERE, so a voucher whose customer was
  // deleted stays listed, without a name. CReceber_Gerado has to remain among the columns, as
  // atualizarBaixar reads it from the selected row. Opening on double click is switched off here
  // because lstV_Vales_DblClick does it with extra steps.
  vales_ = new C(
      {
          .tabela = MDL_VALES::TABELA_VALES(),
          .fonte = QStringLiteral(
              "(SELECT V.ID_VALE, V.ID_EMPRESA, V.EXCLUIDO, V.NUMERO_VALE, V.ID_ENTIDADE, E.RazaoSocial, "
              "V.ID_FORMA_PGTO, F.Descricao, V.Data_Vale, V.Valor_Frete, V.Valor_Total_Vale, V.CReceber_Gerado "
              "FROM VALES V LEFT JOIN ENTIDADE E ON E.ID_ENTIDADE = V.ID_ENTIDADE AND E.EXCLUIDO = 0 "
              "LEFT JOIN FORMA_PGTO F ON F.ID_FORMA_PGTO = V.ID_FORMA_PGTO) X"),
          .ordem = QStringLiteral("Data_Vale NULLS FIRST, ID_VALE"),
          .lista = ui.lstV_Vales,
          .quadro = ui.frame_AdicionarVales,
          .adicionar = ui.cmd_Add,
          .excluir = ui.cmd_EXCLUIR,
          .salvar = ui.cmd_Salvar,
          .fechar = ui.cmd_FECHAR,
          .colunas = {ord::Coluna::texto(QStringLiteral("Nº VALE"), QStringLiteral("NUMERO_VALE"), 1100,
                                         Qt::AlignCenter),
                      ord::Coluna::oculto(QStringLiteral("ID_ENTIDADE")),
                      ord::Coluna::texto(QStringLiteral("CLIENTE"), QStringLiteral("RazaoSocial"), 4600),
                      ord::Coluna::oculto(QStringLiteral("ID_FORMA_PGTO")),
                      ord::Coluna::texto(QStringLiteral("FORMA PGTO"), QStringLiteral("Descricao"), 2400),
                      ord::Coluna::data(QStringLiteral("Data Vale"), QStringLiteral("Data_Vale"), 1400,
                                        Qt::AlignCenter),
                      moeda(QStringLiteral("Valor Frete"), QStringLiteral("Valor_Frete"), 1500),
                      moeda(QStringLiteral("Valor Total Vale"), QStringLiteral("Valor_Total_Vale"), 1900),
                      ord::Coluna::marca(QStringLiteral("Contas Geradas"), QStringLiteral("CReceber_Gerado"), 1700,
                                         QStringLiteral("SIM"), QStringLiteral("NÃO"), Qt::AlignCenter)},
          .campos = vinculo_.campos(),
          .perguntaExcluir = {QStringLiteral("Deseja realmente Excluir esse Vale?"), QStringLiteral("EXCLUINDO")},
          .filtraEmpresa = true,
          .trava = ord::TravaLista::QuadroAberto,
          .abreNoDuploClique = false,
          .nadaParaSelecionar = ord::MensagemTela{QStringLiteral("Nada para selecionar."), kErro},
          .botoesDaTela = ord::BotaoDaTela::Adicionar | ord::BotaoDaTela::Excluir | ord::BotaoDaTela::Salvar |
                          ord::BotaoDaTela::Fechar,
          .tituloErro = kErro,
      },
      *this,
      this);
  // Must happen within this constructor: ItensVale asks the quadro for this list while it is being
  // built.
  quadro_.registrarVales(*vales_);

  ord::CaixaPesquisa::icone(ui.cmd_Busca_entidade, QStyle::SP_FileDialogContentsView);
  ord::CaixaPesquisa::icone(ui.cmd_atualizar, QStyle::SP_BrowserReload);
  ord::CaixaPesquisa::icone(ui.cmd_Busca_Entidade_pesquisa, QStyle::SP_FileDialogContentsView);
  ord::CaixaPesquisa::icone(ui.cmd_IMPRIMIR, QStyle::SP_FileDialogDetailedView);
  ord::CaixaPesquisa::icone(ui.cmd_BAIXAR, QStyle::SP_DialogYesButton);
  // These four buttons are also named in botoesDaTela: the screen answers their clicks, so that
  // the slots can put their own checks and refreshes around the control's actions.
  connect(ui.cmd_Add, &QToolButton::clicked, this, &CabecalhoVale::cmd_Add_Click);
  connect(ui.cmd_EXCLUIR, &QToolButton::clicked, this, &CabecalhoVale::cmd_EXCLUIR_Click);
  connect(ui.cmd_Salvar, &QToolButton::clicked, this, &CabecalhoVale::cmd_Salvar_Click);
  connect(ui.cmd_FECHAR, &QToolButton::clicked, this, &CabecalhoVale::cmd_FECHAR_Click);
  connect(ui.cmd_Busca_entidade, &QToolButton::clicked, this, &CabecalhoVale::cmd_Busca_entidade_Click);
  connect(ui.cmd_atualizar, &QToolButton::clicked, this, &CabecalhoVale::cmd_atualizar_Click);
  connect(ui.cmd_Busca_Entidade_pesquisa, &QToolButton::clicked, this,
          &CabecalhoVale::cmd_Busca_Entidade_pesquisa_Click);
  connect(ui.lstV_Vales, &QTreeView::doubleClicked, this, &CabecalhoVale::lstV_Vales_DblClick);
  connect(ui.cbo_FormaPagamento, &QComboBox::activated, this, &CabecalhoVale::cbo_FormaPagamento_Click);
  connect(ui.txt_Pesquisa_Entidade, &QLineEdit::textChanged, this, &CabecalhoVale::txt_Pesquisa_Entidade_Change);
  connect(ui.cmd_Gerar_Contas_Todos_Litsa, &QPushButton::clicked, this,
          &CabecalhoVale::cmd_Gerar_Contas_Todos_Litsa_Click);
  connect(ui.cmd_IMPRIMIR, &QToolButton::clicked, this, &CabecalhoVale::cmd_IMPRIMIR_Click);
  connect(ui.cmd_BAIXAR, &QToolButton::clicked, this, &CabecalhoVale::cmd_BAIXAR_Click);

  // The signal reaches both parts. Here it switches the save button, while the line register
  // switches its own buttons. Deleting stays possible, and recusaExclusao decides on it.
  connect(&quadro_, &QuadroVales::edicaoTravada, this, [this](bool travar) { ui.cmd_Salvar->setEnabled(!travar); });
  // The total is read back from the stored voucher and not summed from the lines on screen, then
  // the list is read again so that its total column agrees with the frame.
  connect(&quadro_, &QuadroVales::linhasMudaram, this, [this] {
    mostrarTotalGravado();
    CARREGA_LISTVIEW_VALES();
  });

  namespace P = ord::Pesquisa;
  P::registrarRecebedor(P::Dialogo::Entidade, kChamador, [this](qint64 id) { RECEBE_ID_BUSCA_VALES(id); });
  P::registrarRecebedor(P::Dialogo::Entidade, kChamadorFiltro, [this](qint64 id) { RECEBE_ID_PESQUISA_VALES(id); });
}

// The receivers capture this object, so they have to go before it does; a search answering later
// would call into a destroyed part.
CabecalhoVale::~CabecalhoVale() {
  ord::Pesquisa::removerRecebedor(ord::Pesquisa::Dialogo::Entidade, kChamador);
  ord::Pesquisa::removerRecebedor(ord::Pesquisa::Dialogo::Entidade, kChamadorFiltro);
}

void CabecalhoVale::carregarCombos() { MDL_LOAD::LOAD_COMBO_FORMA_PGTO(*ui.cbo_FormaPagamento); }

// Has to run before the list is first read, since filtroLista takes its values from here. The
// blocker keeps clear() from reaching txt_Pesquisa_Entidade_Change, which would read the list
// before the dates are set.
void CabecalhoVale::iniciarFiltros() {
  ID_Cliente_Filtro = 0;
  const QSignalBlocker bloqueio(ui.txt_Pesquisa_Entidade);
  ui.txt_Pesquisa_Entidade->clear();
  ui.txt_Data_Inicial->setText(G::DATA_SISTEMA_TEXTO());
  ui.txt_Data_Final->setText(G::DATA_SISTEMA_TEXTO());
}

// Adds to conditions the control already has, hence the leading AND. Parameters must be appended
// in the order of their question marks: customer 12 from 01/03/2024 to 31/03/2024 gives three
// marks filled with 12, the first date and the last. Both ends count, so the same date twice lists
// that one day. A voucher without a date drops out as soon as the period applies, because a
// comparison with NULL does not hold.
void CabecalhoVale::filtroLista(QString& condicoes, ord::Params& params) {
  if (ID_Cliente_Filtro > 0) {
    condicoes += QStringLiteral(" AND ID_ENTIDADE = ?");
    params << ID_Cliente_Filtro;
  }
  // Both dates or none: a box empty or holding no date lists every date.
  const QDate inicio = ord::lerDataBr(ui.txt_Data_Inicial->text().trimmed());
  const QDate fim = ord::lerDataBr(ui.txt_Data_Final->text().trimmed());
  if (inicio.isValid() && fim.isValid()) {
    condicoes += QStringLiteral(" AND Data_Vale >= ? AND Data_Vale <= ?");
    params << inicio << fim;
  }
}

// The current voucher is noted before the list is read, because reading it again may lose the
// selection; 0 means there was none to restore. The button comes last, as it depends on the row
// selected by then.
void CabecalhoVale::CARREGA_LISTVIEW_VALES() {
  const qint64 atual = quadro_.documento();
  vales_->carregarLista();
  if (atual > 0) vales_->selecionar(atual);
  atualizarBaixar();
}

// A name that is edited but not emptied leaves the filter on the customer chosen before, so the id
// and not the text of the box decides what is listed.
void CabecalhoVale::txt_Pesquisa_Entidade_Change(const QString& texto) {
  // Typing does not filter; emptying the box lists every customer again.
  if (!texto.isEmpty()) return;
  ID_Cliente_Filtro = 0;
  CARREGA_LISTVIEW_VALES();
}

void CabecalhoVale::cmd_Busca_Entidade_pesquisa_Click() { ord::Pesquisa::abrirEntidade(kChamadorFiltro); }

void CabecalhoVale::RECEBE_ID_PESQUISA_VALES(qint64 idEntidade) {
  ID_Cliente_Filtro = idEntidade;
  {
    // Without the blocker an empty name would look like a box the user had emptied, and the slot
    // would wipe the customer set just above.
    const QSignalBlocker bloqueio(ui.txt_Pesquisa_Entidade);
    ui.txt_Pesquisa_Entidade->setText(MDL_LOAD::RETORNA_NOME_ENTIDADE(idEntidade, 0));
  }
  CARREGA_LISTVIEW_VALES();
}

void CabecalhoVale::mostrarTotalGravado() {
  const qint64 id = quadro_.itens().pai();
  if (id == 0) return;
  vendas::carregarOuAvisar([&] {
    const QVariant total =
        ord::CONEXAO_BANCO().escalar(QStringLiteral("SELECT Valor_Total_Vale FROM VALES WHERE ID_VALE = ?"), {id});
    ui.txt_Valor_Total_Vale->setText(ord::formatarMoeda(total.toDouble()));
  });
}

// Answers 0 in three cases a caller cannot tell apart: no voucher, a write that failed and a total
// that is really zero. The box changes only after the write succeeded, so a failure leaves the
// former total on view.
double CabecalhoVale::CALCULA_TOTAL_VALE() {
  const qint64 id = quadro_.itens().pai();
  if (id == 0) return 0;
  double total = 0;
  if (!quadro_.gravar(kErro, [&](ord::Banco& b) { total = MDL_VALES::CALCULA_TOTAL_VALE(b, id); })) return 0;
  ui.txt_Valor_Total_Vale->setText(ord::formatarMoeda(total));
  return total;
}

// Resets what the frame knows besides its boxes. A customer id left from the voucher before would
// let cmd_Salvar_Click pass its check although no customer had been chosen.
void CabecalhoVale::aoLimpar() {
  ID_Cliente_Vale = 0;
  ID_Forma_Pgto_Vale.limpar();
  CReceber_Gerado_Vale = false;
}

// The total's box is bound to an empty column name and the titles' mark has no box, so neither
// comes with the standard load and both are taken from the row here.
void CabecalhoVale::carregarQuadro(const ord::Linha& l) {
  vales_->carregarPadrao(l);
  CReceber_Gerado_Vale = l.logico(QStringLiteral("CReceber_Gerado"));
  ui.txt_Valor_Total_Vale->setText(ord::formatarMoeda(l.numero(QStringLiteral("Valor_Total_Vale"))));
}

void CabecalhoVale::aoAdicionar() {
  ui.txt_DataVale->setText(G::DATA_SISTEMA_TEXTO());
  // A new voucher has no key for lines to hang on. Parent 0 makes the line register refuse an
  // addition until the voucher has been saved.
  quadro_.itens().definirPai(0);
  // A new voucher has no titles: the lock of the voucher opened before goes.
  Q_EMIT quadro_.edicaoTravada(false);
}

void CabecalhoVale::aoClicar(qint64 id) {
  // The list lies under the open frame: the voucher of the frame stays the current one.
  if (vales_->quadroAberto()) return;
  quadro_.itens().definirPai(id);
  atualizarBaixar();
}

// The company is taken from the login, as no box of the frame holds it.
std::optional<MDL_VALES::Cabecalho> CabecalhoVale::ler() {
  return vinculo_.ler(*vales_, {.idEmpresa = G::ID_EMPRESA_LOGADA});
}

qint64 CabecalhoVale::gravar(ord::Banco& b, MDL_VALES::Cabecalho& vale, qint64 id, const ord::Carimbo& carimbo) {
  // The row read from the boxes comes without its key, so the id the control passes is filled in
  // before the module writes.
  vale.idVale = id;
  return MDL_VALES::GRAVAR_CABECALHO(b, vale, carimbo);
}

// A voucher whose titles hold settlements stays, and so do they.
std::optional<ord::MensagemTela> CabecalhoVale::recusaExclusao(ord::Banco& b, qint64 id) {
  if (const auto motivo = MDL_VALES::MOTIVO_PARA_NAO_EXCLUIR(b, id)) return ord::MensagemTela{*motivo, kErro};
  return std::nullopt;
}

// The voucher's live titles are cancelled and deleted with it.
void CabecalhoVale::excluirJunto(ord::Banco& b, qint64 id) { MDL_VALES::CANCELAR_TITULOS_AO_CANCELAR_VALE(b, id); }

void CabecalhoVale::lstV_Vales_DblClick() {
  // The slot is public and can be called directly, without the list's own signal, so a locked list
  // is checked for here as well.
  if (!ui.lstV_Vales->isEnabled()) return;
  // The click comes first: it makes the row current and gives the message when nothing is
  // selected.
  lstV_Vales_Click();
  // An empty list: the click told so, and nothing opens.
  const qint64 id = vales_->idSelecionado();
  if (id == 0 || !vales_->editar(id)) return;
  quadro_.itens().definirPai(id);
  // Has to follow editar, since the mark it sends is the one taken from the loaded row. It is sent
  // when false too, which releases the lock a voucher opened earlier may have left.
  BLOQUEAR_EDICAO_SE_GERADO_CONTAS_RECEBER();
}

void CabecalhoVale::cmd_Add_Click() {
  if (vales_->quadroAberto()) return;
  vales_->adicionarClick();
}

void CabecalhoVale::cmd_Busca_entidade_Click() { ord::Pesquisa::abrirEntidade(kChamador); }

// Id and name are set together; the id is what the save checks, the name is for the eye.
void CabecalhoVale::RECEBE_ID_BUSCA_VALES(qint64 idEntidade) {
  ID_Cliente_Vale = idEntidade;
  ui.cbo_entidade->setText(MDL_LOAD::RETORNA_NOME_ENTIDADE(idEntidade, 0));
}

void CabecalhoVale::cmd_Salvar_Click() {
  if (!vales_->quadroAberto()) return;
  // The id is tested and not the text of the box, because a displayed name alone does not identify
  // a customer.
  if (ID_Cliente_Vale == 0) {
    ord::erro(QStringLiteral("Selecione um Cliente Válido"), kErro);
    return;
  }
  if (!SALVAR_VALE()) return;
  // The frame stays on the voucher as stored (its number, its freight, its
  // total), and a further save updates it.
  const qint64 id = vales_->idGravado();
  vales_->editar(id);
  // Attaches the lines to the key just stored; for a new voucher the parent was 0 until now.
  quadro_.itens().definirPai(id);
  CARREGA_LISTVIEW_VALES();
  ord::aviso(QStringLiteral("Vale Salvo com Exito!"), ord::Icone::Informacao, QStringLiteral("Vales"));
  // Comes last because it opens an empty line at once, and the line register refuses that while
  // its parent is still 0.
  Q_EMIT quadro_.novaLinhaPedida();
}

void CabecalhoVale::cmd_FECHAR_Click() {
  // A line frame still open belongs to this voucher, so it has to be closed first.
  if (quadro_.itens().quadroAberto()) return;
  vales_->fecharQuadroClick();
  atualizarBaixar();
}

void CabecalhoVale::cmd_EXCLUIR_Click() {
  vales_->excluirClick();
  atualizarBaixar();
}

void CabecalhoVale::atualizarBaixar() {
  // Without a voucher there is nothing to generate: the button says so by
  // being disabled, as it is for a voucher whose titles exist.
  const QVariant gerado = vales_->valorSelecionado(QStringLiteral("CReceber_Gerado"));
  // With no row selected the value is invalid and counts as not generated; the current voucher's
  // id then decides alone. A mark of 1 disables the button, while 0 or NULL leaves it enabled for
  // a current voucher.
  const bool gerados = gerado.isValid() && gerado.toDouble() != 0.0;
  ui.cmd_BAIXAR->setEnabled(quadro_.documento() > 0 && !gerados);
}

// False covers refusal, failure and nothing to generate alike; the last one is passed over without
// a message.
bool CabecalhoVale::GERAR_CONTAS_RECEBER(qint64 idVale) {
  const MDL_VALES::ResultadoGeracao r = MDL_VALES::GERAR_CONTAS_RECEBER(ord::CONEXAO_BANCO(), idVale);
  if (r.estado == MDL_VALES::Geracao::Gerado) return true;
  if (r.estado != MDL_VALES::Geracao::NadaAGerar) ord::erro(r.mensagem, r.titulo);
  return false;
}

bool CabecalhoVale::GERAR_CONTAS_TODOS_ITENS_LISTA() {
  using enum MDL_VALES::Geracao;
  bool algum = false;
  // Goes by the rows last read, so dates changed in the boxes since then do not alter the run.
  // With three vouchers ending as Gerado, Falha and NadaAGerar, one message appears and the answer
  // is true.
  for (const qint64 id : vales_->ids()) {
    // Each voucher in its own transaction; one that fails is told and the run goes on.
    const MDL_VALES::ResultadoGeracao r = MDL_VALES::GERAR_CONTAS_RECEBER(ord::CONEXAO_BANCO(), id);
    if (r.estado == Gerado) algum = true;
    if (r.estado == Recusado || r.estado == Falha) ord::erro(r.mensagem, r.titulo);
  }
  return algum;
}

bool CabecalhoVale::VERIFICAR_SE_CONTA_ESTA_GERADA_PELO_ID_VALE(qint64 idVale) {
  return ord::lidoOuVazio(
      [&] { return MDL_VALES::VERIFICAR_SE_CONTA_ESTA_GERADA_PELO_ID_VALE(ord::CONEXAO_BANCO(), idVale); });
}

void CabecalhoVale::cmd_BAIXAR_Click() {
  const qint64 id = quadro_.documento();
  if (id == 0) return;
  if (!ord::pergunta(QStringLiteral("Deseja realmente criar os Títulos para esse Vale?"), QStringLiteral("TÍTULOS"))) {
    return;
  }
  if (GERAR_CONTAS_RECEBER(id)) {
    ord::aviso(MDL_PARCELAS::MSG_GERADOS, ord::Icone::Informacao, QStringLiteral("Contas a Receber"));
  }
  // Read again even when nothing was written, so that the mark column and the button follow what
  // the database holds now.
  CARREGA_LISTVIEW_VALES();
}

void CabecalhoVale::cmd_Gerar_Contas_Todos_Litsa_Click() {
  // Without rows there is nothing to ask about, so the question is skipped.
  if (vales_->linhas() == 0) return;
  if (!ord::pergunta(QStringLiteral("Deseja realmente criar os Títulos para todos os Vales da Lista?"),
                     QStringLiteral("TÍTULOS"))) {
    return;
  }
  if (GERAR_CONTAS_TODOS_ITENS_LISTA()) {
    ord::aviso(MDL_PARCELAS::MSG_GERADOS, ord::Icone::Informacao, QStringLiteral("Contas a Receber"));
  }
  CARREGA_LISTVIEW_VALES();
}

void CabecalhoVale::cmd_IMPRIMIR_Click() {
  const qint64 id = quadro_.documento();
  if (id == 0) return;
  // The voucher's id is what the report gets to go by; both dates are passed as null ones, so the
  // list's period plays no part.
  MDL_Relatorios::ABRE_RELATORIO(QStringLiteral("VALES"), QDate(), QDate(), false, QString(), id, 0, false, 0, 0);
}
