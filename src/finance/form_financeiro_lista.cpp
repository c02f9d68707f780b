#include "finance/form_financeiro_lista.h"

#include <QSignalBlocker>
#include <QStyle>

#include "finance/form_financeiro_apoio.h"
#include "foundation/mdl_funcoes.h"
#include "foundation/mdl_funcoes_data.h"
#include "foundation/mdl_globais.h"
#include "lookups/dialogo_pesquisa.h"
#include "lookups/mdl_load.h"
#include "lookups/pesquisa.h"
#include "platform/formato.h"

namespace P = ord::Pesquisa;
using financeiro::colunaData;
using financeiro::colunaMoeda;
using financeiro::kChamador;

ListaFinanceiro::ListaFinanceiro(QuadroFinanceiro& quadro, Ui::Form_Financeiro* controles)
    : ord::ParteDe<QuadroFinanceiro>(quadro), ui(ControlesLista::de(controles)), estado_(quadro.estado()) {
  quadro.responder(static_cast<ListaDosTitulos&>(*this));
  ord::CaixaPesquisa::icone(ui.cmd_Busca_entidade, QStyle::SP_FileDialogContentsView);
  ord::CaixaPesquisa::icone(ui.cmd_PESQUISAR, QStyle::SP_BrowserReload);
  ord::CaixaPesquisa::icone(ui.cmd_limpar, QStyle::SP_DialogResetButton);
  connect(ui.cmd_PESQUISAR, &QAbstractButton::clicked, this, &ListaFinanceiro::cmd_PESQUISAR_Click);
  connect(ui.cmd_Busca_entidade, &QAbstractButton::clicked, this, &ListaFinanceiro::cmd_Busca_entidade_Click);
  connect(ui.cmd_limpar, &QAbstractButton::clicked, this, &ListaFinanceiro::cmd_limpar_Click);
  connect(ui.txt_Entidade, &QLineEdit::textChanged, this, &ListaFinanceiro::txt_Entidade_Change);
  P::registrarRecebedor(P::Dialogo::Entidade, kChamador, [this](qint64 id) { RECEBE_ID_PESQUISA(id); });
}

ListaFinanceiro::~ListaFinanceiro() { P::removerRecebedor(P::Dialogo::Entidade, kChamador); }

void ListaFinanceiro::descreverLista(ord::ControleCadastro::Descricao& d) {
  // The view's columns the list shows, sums and filters on.
  d.fonte = QStringLiteral(
      "(SELECT ID_C_PAGAR_RECEBER, ID_EMPRESA, EXCLUIDO, ID_ENTIDADE, C_PAGAR, C_RECEBER, CANCELADA, "
      "RazaoSocial, Data_Vencimento, NotaFiscal, Titulo, Data_Lancamento, Valor_Inicial, Valor, Valor_Final, "
      "Valor_Saldo, Valor_Desconto, Valor_Acrescimo, Valor_Pago, Descricao, BANCO "
      "FROM CON_C_PAGAR_RECEBER) V");
  // Titles due the same day in the order they were entered.
  d.ordem = QStringLiteral("Data_Vencimento, ID_C_PAGAR_RECEBER");
  d.lista = ui.lstv_Financeiro;
  d.colunas = {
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
  };
  d.filtraEmpresa = true;
  d.trava = ord::TravaLista::QuadroAberto;
  // The participant is the one the frame was opened for: the filters and
  // the list's buttons wait until the frame is closed.
  d.travadosNoQuadro = {ui.frame_Filtros, ui.frame_Controles};
}

void ListaFinanceiro::iniciar() {
  // The workstation's month: its first day written as the users always saw
  // it ("01/3/2026"), its last day.
  const QDate hoje = hoje_();
  ui.txt_DataIinicial->setText(QStringLiteral("01/%1/%2").arg(hoje.month()).arg(hoje.year()));
  ui.txt_DataFinal->setText(ord::dataBr(MDL_FUNCOES::ULTIMO_DIA_MES(hoje)));
  ui.txt_titulo_pesquisa->clear();
}

void ListaFinanceiro::CARREGA_LISTVIEW_FINANCEIRO() {
  if (!ui.Check_CPagar->isChecked() && !ui.Check_CReceber->isChecked()) {
    ord::erro(QStringLiteral("Selecione uma opção de Movimento:\n- A Pagar \n- A Receber "), ord::kErro);
  }
  quadro_.titulos().carregarLista();
}

void ListaFinanceiro::filtrar(QString& condicoes, ord::Params& params) const {
  const bool pagar = ui.Check_CPagar->isChecked();
  const bool receber = ui.Check_CReceber->isChecked();
  if (!pagar && !receber) {
    condicoes += QStringLiteral(" AND 1 = 0");
    return;
  }
  if (pagar && !receber) condicoes += QStringLiteral(" AND C_PAGAR = 1");
  if (receber && !pagar) condicoes += QStringLiteral(" AND C_RECEBER = 1");
  if (estado_.ID_ENTIDADE_FINANCEIRO > 0) {
    condicoes += QStringLiteral(" AND ID_ENTIDADE = ?");
    params << estado_.ID_ENTIDADE_FINANCEIRO;
  }
  // A period box that holds no date leaves the period out.
  const QDate inicio = MDL_Funcoes_Data::CONVERTE_DATA_TEXTO(ui.txt_DataIinicial->text());
  const QDate fim = MDL_Funcoes_Data::CONVERTE_DATA_TEXTO(ui.txt_DataFinal->text());
  if (inicio.isValid() && fim.isValid()) {
    condicoes += QStringLiteral(" AND Data_Vencimento >= ? AND Data_Vencimento <= ?");
    params << inicio << fim;
  }
  if (ui.Opt_Atrasados->isChecked()) {
    // Overdue: due before the server's date of the start-up.
    condicoes += QStringLiteral(" AND Data_Vencimento < ? AND Valor_Saldo > 0");
    params << MDL_GLOBAIS::DATA_SISTEMA;
  } else if (ui.Opt_ABaixar->isChecked()) {
    condicoes += QStringLiteral(" AND Valor_Saldo > 0");
  } else if (ui.Opt_Baixados->isChecked()) {
    condicoes += QStringLiteral(" AND Valor_Saldo <= 0");
  }
  const QString titulo = ui.txt_titulo_pesquisa->text();
  if (!titulo.isEmpty()) {
    condicoes += P::filtroTexto(QStringLiteral("Titulo"));
    params << P::padraoComeca(titulo);
  }
}

void ListaFinanceiro::somarTitulo(const ord::LinhaLista& l) {
  // Cancelled titles are listed, not summed; a title flagged both ways is a receivable.
  const QString saldo = QStringLiteral("Valor_Saldo");
  if (l.nulo(saldo) || l.logico(QStringLiteral("CANCELADA"))) return;
  if (l.logico(QStringLiteral("C_RECEBER"))) somaReceber_ += l.numero(saldo);
  else if (l.logico(QStringLiteral("C_PAGAR"))) somaPagar_ += l.numero(saldo);
}

void ListaFinanceiro::mostrarTotais() {
  const double aReceber = ord::arredondar(somaReceber_);
  const double aPagar = ord::arredondar(somaPagar_);
  somaReceber_ = somaPagar_ = 0;
  // No kind chosen: nothing was listed, and the totals of the last list stay.
  const bool pagar = ui.Check_CPagar->isChecked();
  const bool receber = ui.Check_CReceber->isChecked();
  if (!pagar && !receber) return;
  ui.txt_Pago->setText(ord::formatarMoeda(aReceber));
  ui.txt_Atrasado->setText(ord::formatarMoeda(aPagar));
  ui.txt_APagar->setText(pagar && receber ? ord::formatarMoeda(aReceber - aPagar) : financeiro::kZero);
}

// ---------------------------------------------------------------- participant

void ListaFinanceiro::cmd_Busca_entidade_Click() { P::abrirEntidade(kChamador); }

void ListaFinanceiro::mostrarParticipante() {
  const QSignalBlocker bloqueio(ui.txt_Entidade);
  ui.txt_Entidade->setText(MDL_LOAD::RETORNA_NOME_ENTIDADE(estado_.ID_ENTIDADE_FINANCEIRO, 0));
}

void ListaFinanceiro::RECEBE_ID_PESQUISA(qint64 idEntidade) {
  // A participant picked while a title is open closes it first, as VOLTAR
  // does: the open title keeps the participant it was opened for.
  ord::ControleCadastro& titulos = quadro_.titulos();
  if (titulos.quadroAberto()) {
    titulos.fecharQuadroClick();
    quadro_.definirAlterandoCabecalho(false);
  }
  estado_.ID_ENTIDADE_FINANCEIRO = idEntidade;
  mostrarParticipante();
  CARREGA_LISTVIEW_FINANCEIRO();
}

void ListaFinanceiro::txt_Entidade_Change(const QString& texto) {
  // Only the search chooses a participant; emptying the box drops it.
  if (!texto.isEmpty()) return;
  estado_.ID_ENTIDADE_FINANCEIRO = 0;
  CARREGA_LISTVIEW_FINANCEIRO();
}

void ListaFinanceiro::cmd_limpar_Click() {
  estado_.ID_ENTIDADE_FINANCEIRO = 0;
  {
    const QSignalBlocker bloqueio(ui.txt_Entidade);
    ui.txt_Entidade->clear();
  }
  iniciar();
  CARREGA_LISTVIEW_FINANCEIRO();
}
