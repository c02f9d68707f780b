/*
 * Lists the shop-floor reports of the selected production order, adds new ones and offers to close
 * the order once enough is produced. A ControleCadastro drives the list, the frame and the
 * buttons. The combo picks live beside their boxes, as keys in roteiro_, etapa_, motivo_ and
 * colaborador_; ler checks those keys and the quantities and builds the record from them. gravar
 * stores that record and leaves the outcome in efeito_, which depoisDoLancamento reads before it
 * signals the frame. A step belongs to a routing, so each change of routing drops the step held.
 */
#include "production/form_of_lancamentos.h"

#include <QSignalBlocker>
#include <QStyle>

#include "foundation/mdl_globais.h"
#include "lookups/mdl_load.h"
#include "platform/formato.h"

namespace {

using C = ord::ControleCadastro;
using ord::Coluna;
using ord::campoSoLimpa;
using ord::kErro;

// At least one digit before the decimal mark and up to four after it: two and a half shows one
// decimal, three shows none.
const QString kQtde = QStringLiteral("0.####");

// Reports with the names of their reason, employee, routing and step.
const QString kLancamentos = QStringLiteral(
    "(SELECT L.ID_OP_LANCAMENTO, L.ID_OP, L.DATA_CADASTRO, L.Quantidade_Aprovada, L.Quantidade_Refugo, "
    "L.ID_MOTIVO_REFUGO, M.Motivo_Refugo, E.RazaoSocial AS Colaborador, R.Roteiro_Nome, S.Sequencia, "
    "S.Operacao_Nome, L.ID_ITEM_ROTEIRO_OPERACAO, L.OBS, L.EXCLUIDO "
    "FROM ORDEM_PRODUCAO_LANCAMENTO L "
    "LEFT JOIN MOTIVO_REFUGO M ON M.ID_MOTIVO_REFUGO = L.ID_MOTIVO_REFUGO "
    "LEFT JOIN ENTIDADE E ON E.ID_ENTIDADE = L.ID_ENTIDADE_COLABORADOR "
    "LEFT JOIN ITEM_ROTEIROS R ON R.ID_ITEM_ROTEIRO = L.ID_ITEM_ROTEIRO "
    "LEFT JOIN CON_ROTEIRO_OPERACOES S ON S.ID_ITEM_ROTEIRO_OPERACAO = L.ID_ITEM_ROTEIRO_OPERACAO) X");

}  // namespace

LancamentosOF::LancamentosOF(QuadroOF& quadro, Ui::Form_OF* controles)
    : ord::ParteDe<QuadroOF>(quadro), ui(ControlesLancamentosOF::de(controles)) {
  const Qt::Alignment centro = Qt::AlignCenter;
  // The fields made with campoSoLimpa name no column, so the register does not get their values
  // from here: ler adds the keys and the item itself.
  lancamentos_ = new C(
      {
          .tabela = MDL_PCP::TABELA_LANCAMENTO(),
          .fonte = kLancamentos,
          .lista = ui.LstV_OP_Apontamentos,
          .quadro = ui.frame_ApontamentoOP,
          .excluir = ui.cmd_Excluir_Apontamento,
          .salvar = ui.cmd_SalvarApontamento,
          .fechar = ui.cmd_FecharFrame,
          .colunas = {Coluna::inteiro(QStringLiteral("O.P."), QStringLiteral("ID_OP"), 700, centro),
                      Coluna::data(QStringLiteral("Dt.Lançamento"), QStringLiteral("DATA_CADASTRO"), 1300, centro),
                      Coluna::numero(QStringLiteral("Qtde.Aprovada"), QStringLiteral("Quantidade_Aprovada"), 1300,
                                     kQtde),
                      Coluna::numero(QStringLiteral("Qtde.Refugo"), QStringLiteral("Quantidade_Refugo"), 1200, kQtde),
                      Coluna::texto(QStringLiteral("Motivo do Refugo / Re-Trabalho"), QStringLiteral("Motivo_Refugo"),
                                    2900),
                      Coluna::texto(QStringLiteral("Colaborador"), QStringLiteral("Colaborador"), 2400),
                      Coluna::texto(QStringLiteral("Roteiro "), QStringLiteral("Roteiro_Nome"), 1600),
                      Coluna::calculo(QStringLiteral("Etapa "), 1800, Qt::AlignLeft,
                                      [](const ord::LinhaLista& l) {
                                        // A report without a step has a null name from the left
                                        // join; its cell stays empty instead of showing a lone
                                        // slash. Sequence 10 with the name Corte reads "10 /
                                        // Corte".
                                        if (l.nulo(QStringLiteral("Operacao_Nome"))) return QString();
                                        return l.texto(QStringLiteral("Sequencia")) + QStringLiteral(" / ") +
                                               l.texto(QStringLiteral("Operacao_Nome"));
                                      }),
                      Coluna::texto(QStringLiteral("Observações"), QStringLiteral("OBS"), 4000),
                      Coluna::oculto(QStringLiteral("Sequencia")),
                      Coluna::oculto(QStringLiteral("Operacao_Nome"))},
          .campos = {campoSoLimpa(ui.txt_OF), campoSoLimpa(ui.txt_ProdutoApontamento),
                     campoSoLimpa(ui.txt_DataLancamento),
                     campoSoLimpa(ui.cbo_roteiro), campoSoLimpa(ui.cbo_Etapa),
                     ord::campoNumeroBr(ui.txt_QtdeAprovada, QStringLiteral("Quantidade_Aprovada"),
                                        QStringLiteral("Qtde. Aprov"), kQtde, MDL_PCP::kCasasQuantidade),
                     ord::campoNumeroBr(ui.txt_QtdeRefugo, QStringLiteral("Quantidade_Refugo"),
                                        QStringLiteral("Qtde. Refugo"), kQtde, MDL_PCP::kCasasQuantidade),
                     campoSoLimpa(ui.cbo_MotivoRefugo), campoSoLimpa(ui.cbo_Colaborador),
                     C::campoTexto(ui.txt_Observacoes, QStringLiteral("OBS"))},
          .perguntaExcluir = {QStringLiteral("Atenção!! Deseja realmente Excluir esse Lançamento ?"),
                              QStringLiteral("EXCLUINDO"), ord::Icone::Pergunta},
          .trava = ord::TravaLista::QuadroAberto,
          // The selected order cannot change while a report is open on it.
          .travadosNoQuadro = {ui.LstV_OP},
          .focaPrimeiroCampo = false,
          .abreNoDuploClique = false,
          .botoesDaTela = ord::BotaoDaTela::Excluir | ord::BotaoDaTela::Salvar | ord::BotaoDaTela::Fechar,
          .tituloErro = kErro,
      },
      *this,
      this);
  using L = LancamentosOF;
  // Each box gets two slots: one for a pick, by index, and one for a change of its text, by which
  // an emptied box can drop its key.
  ord::ligarCombo(ui.cbo_roteiro, this, &L::cbo_roteiro_Click, &L::cbo_roteiro_Change);
  ord::ligarCombo(ui.cbo_Etapa, this, &L::cbo_Etapa_Click, &L::cbo_Etapa_Change);
  ord::ligarCombo(ui.cbo_Colaborador, this, &L::cbo_Colaborador_Click, &L::cbo_Colaborador_Change);
  ord::ligarCombo(ui.cbo_MotivoRefugo, this, &L::cbo_MotivoRefugo_Click, &L::cbo_MotivoRefugo_Change);
  // The machine is offered but a report keeps none.
  ord::ligarCombo(ui.cbo_Maquina_Equipamento, this, &L::cbo_Maquina_Equipamento_Click,
                  &L::cbo_Maquina_Equipamento_Change);
  ord::CaixaPesquisa::icone(ui.cmd_AdicionarApontamento, QStyle::SP_FileIcon);

  connect(ui.cmd_AdicionarApontamento, &QToolButton::clicked, this, &L::cmd_AdicionarApontamento_Click);
  connect(ui.cmd_SalvarApontamento, &QAbstractButton::clicked, this, &L::cmd_SalvarApontamento_Click);
  connect(ui.cmd_FecharFrame, &QAbstractButton::clicked, this, &L::cmd_FecharFrame_Click);
  connect(ui.cmd_Excluir_Apontamento, &QAbstractButton::clicked, this, &L::cmd_Excluir_Apontamento_Click);
  // This double click is on the list of orders, not on the reports' own list, whose
  // abreNoDuploClique is false.
  connect(ui.LstV_OP, &QTreeView::doubleClicked, this, &L::LstV_OP_DblClick);
  // Another order selected shows its reports.
  connect(&quadro, &QuadroOF::documentoTrocado, this, &L::CARREGA_LISTVIEW_OP_LANCAMENTOS);
}

// The keys are held apart from the boxes and are dropped here: one left over would pass the checks
// in ler and go into the next report.
void LancamentosOF::aoLimpar() {
  colaborador_.limpar();
  motivo_.limpar();
  // The routing goes, and its steps with it.
  cbo_roteiro_Change(QString());
}

// The module locks the order, inserts the report and posts its stock and the
// order's totals. A report is only ever added: the frame opens on no stored one.
qint64 LancamentosOF::gravar(ord::Banco& b, MDL_PCP::Lancamento& lancamento, qint64, const ord::Carimbo& carimbo) {
  // The outcome of the save is passed out through efeito_, since the return value carries a single
  // number.
  return MDL_PCP::SALVAR_LANCAMENTO(b, lancamento, carimbo, &efeito_);
}

void LancamentosOF::carregarListas() {
  ord::semFalha([&] {
    for (QComboBox* c : {ui.cbo_MotivoRefugo, ui.cbo_Colaborador, ui.cbo_Maquina_Equipamento}) {
      // Filling a combo box moves its current index, which would run the pick slots as if the user
      // had chosen. The block lasts one turn of the loop, for this box alone.
      const QSignalBlocker b(c);
      if (c == ui.cbo_MotivoRefugo) MDL_LOAD::LOAD_COMBO_MOTIVO_REFUGO(*c);
      else if (c == ui.cbo_Colaborador) MDL_LOAD::LOAD_COMBO_ENTIDADES(*c, 0, 3);
      else MDL_LOAD::LOAD_COMBO_MAQUINAS(*c);
      // Qt makes the first item added to an empty combo box the current one. Index -1 undoes that,
      // so no name shows without a key behind it.
      c->setCurrentIndex(-1);
    }
  });
}

void LancamentosOF::cmd_AdicionarApontamento_Click() {
  if (quadro_.semOp()) return;
  lancamentos_->adicionarClick();
}

void LancamentosOF::CARREGA_DADOS_OF() {
  // Held until the save, when ler puts it in the record as idItem.
  ID_ITEM_APONTAMENTO = quadro_.daOrdem(QStringLiteral("ID_ITEM"));
  const qint64 idRoteiro = quadro_.daOrdem(QStringLiteral("ID_ITEM_ROTEIRO"));
  ord::semFalha([&] {
    const QSignalBlocker b(ui.cbo_roteiro);
    MDL_LOAD::LOAD_COMBO_ROTEIROS_ITEM(*ui.cbo_roteiro, ID_ITEM_APONTAMENTO);
    C::esvaziar(ui.cbo_roteiro);
    ui.txt_OF->setText(QString::number(quadro_.documento()));
    ui.txt_ProdutoApontamento->setText(MDL_LOAD::RETORNA_CAMPO_ITEM(ID_ITEM_APONTAMENTO, 3));
    ui.txt_DataLancamento->setText(ord::dataBr(MDL_GLOBAIS::DATA_SISTEMA));
    // An order with no routing leaves the box empty and roteiro_ as it was; ler asks for no step
    // while that key is 0.
    if (idRoteiro > 0) {
      const QString nome = MDL_LOAD::RETORNA_ROTEIRO_ITEM(idRoteiro);
      ui.cbo_roteiro->setEditText(nome);
      // The box's signals are blocked, so no slot stores the key for the text just set. Without
      // this line the box would show a routing while ler saw none.
      roteiro_.definir(idRoteiro, nome);
    }
  });
  // Comes last because the steps are looked up by the key in roteiro_.
  carregarEtapas();
}

void LancamentosOF::cbo_roteiro_Click(int indice) {
  // The key is taken before the steps are loaded, as carregarEtapas reads it from roteiro_.
  roteiro_.escolher(*ui.cbo_roteiro, indice);
  carregarEtapas();
}

void LancamentosOF::cbo_roteiro_Change(const QString& texto) {
  // Text being typed changes no key; an emptied box drops the routing, its step and the list of
  // steps.
  if (!texto.isEmpty()) return;
  roteiro_.limpar();
  etapa_.limpar();
  const QSignalBlocker b(ui.cbo_Etapa);
  ui.cbo_Etapa->clear();
}

void LancamentosOF::carregarEtapas() {
  // Dropped before the query, so that a failed load does not leave a step of the former routing
  // paired with the new one.
  etapa_.limpar();
  ord::semFalha([&] {
    const QSignalBlocker b(ui.cbo_Etapa);
    MDL_LOAD::LOAD_COMBO_OPERACOES_ROTEIRO(*ui.cbo_Etapa, roteiro_.id());
    C::esvaziar(ui.cbo_Etapa);
  });
}

// The checks run in order and the first that fails ends the reading with no value, so the user
// gets one message at a time.
std::optional<MDL_PCP::Lancamento> LancamentosOF::ler() {
  const auto critico = [](const QString& texto, const QString& titulo = kErro) {
    ord::aviso(texto, ord::Icone::Critico, titulo);
    return std::optional<MDL_PCP::Lancamento>();
  };
  const auto aprovada = ord::lerNumeroBr(ui.txt_QtdeAprovada->text().trimmed());
  const auto refugo = ord::lerNumeroBr(ui.txt_QtdeRefugo->text().trimmed());
  // One quantity is enough: 10 approved with the scrap box empty goes on.
  if (!aprovada && !refugo) return critico(QStringLiteral("Adicione uma Quantidade, seja ela aprovada ou reprovada."));
  // A reason is needed for scrap above zero: 2 asks for one, 0 or an empty box does not.
  if (refugo && *refugo > 0 && motivo_.id() == 0) return critico(QStringLiteral("Adicione um motivo de refugo."));
  if (colaborador_.id() == 0) return critico(QStringLiteral("Adicione um Colaborador Existente."));
  if (roteiro_.id() >= 1 && etapa_.id() == 0) {
    return critico(QStringLiteral("Se escolher um roteiro, obrigatóriamente escolha uma Etapa."),
                   QStringLiteral("ERRRO."));
  }
  // The number boxes refuse a text that is no number, naming the box.
  const std::optional<ord::CaixasLidas> c = ord::lerCaixas(*lancamentos_);
  if (!c) return std::nullopt;
  // The order's key is the parent the frame was opened under, asked of the register and not of the
  // order list.
  return MDL_PCP::Lancamento{.idOp = lancamentos_->paiDoQuadro(),
                             .idItem = ID_ITEM_APONTAMENTO,
                             .idRoteiro = roteiro_.id(),
                             .idEtapa = etapa_.id(),
                             .aprovada = c->numero(ui.txt_QtdeAprovada),
                             .refugo = c->numero(ui.txt_QtdeRefugo),
                             .idMotivoRefugo = motivo_.id(),
                             .idColaborador = colaborador_.id(),
                             .obs = c->texto(ui.txt_Observacoes)};
}

// Adds up nothing itself: it goes by the totals the save has left in the effect. Closing the order
// is a call of its own, outside gravar, so an error in it is shown here and goes no further.
void LancamentosOF::CALCULAR_TOTAL_PRODUZIDO(const MDL_PCP::Efeito& efeito) {
  if (!efeito.totais.perguntarEncerrar()) return;
  if (!ord::pergunta(QStringLiteral("Quantidade Liberada é Igual ou Superior a Quantidade Programada\n\n"
                                    "Deseja Encerrar essa OP?"),
                     QStringLiteral("ENCERRANDO"))) {
    return;
  }
  try {
    MDL_PCP::ENCERRAR_OP(ord::CONEXAO_BANCO(), efeito.idOp);
  } catch (const ord::Erro& e) {
    ord::erro(e.texto(), kErro);
  }
}

void LancamentosOF::depoisDoLancamento() {
  // Copied first, so the messages, the question and the signal below all speak of the same save
  // even if efeito_ is written again meanwhile.
  const MDL_PCP::Efeito efeito = efeito_;
  if (efeito.semDeposito) {
    ord::aviso(QStringLiteral("Nenhum Estoque cadastrado."), ord::Icone::Exclamacao, QStringLiteral("ATENÇÃO."));
  }
  CALCULAR_TOTAL_PRODUZIDO(efeito);
  // Emitted after the question, so that listeners read the order as it stands once it may have
  // been closed.
  Q_EMIT quadro_.lancamentoFeito(efeito.idOp);
}
