/*
 * Lists and edits the routings of an item and the steps under each routing. Two ControleCadastro
 * components do the listing, loading and saving, while this class describes their columns and
 * fields and answers their hooks. A click or a key release in the routing list makes the selected
 * routing the parent of etapas_, which decides both the steps listed and where a new step goes.
 * The operation and unit keys travel beside the step's fields, in operacao_ and unidade_: set by a
 * pick or a load, read back at the save. Adding a step disables the routing list, so each way out
 * of the step frame has to settle that state again.
 */
#include "items/form_item_roteiros.h"

#include <QEvent>

#include "items/mdl_ficha_tecnica.h"
#include "lookups/mdl_load.h"

using C = ord::ControleCadastro;
namespace F = MDL_FICHA_TECNICA;
using ord::campoSoLimpa;
using ord::kErro;
using ord::mostrarNaCombo;
using ord::textoDaChave;

RoteirosItem::RoteirosItem(QuadroItem& quadro, Ui::form_ITEM* controles)
    : ord::ParteDe<QuadroItem>(quadro), ui(ControlesRoteirosItem::de(controles)) {
  // The hooks object is a member, so it is already built when the constructor body hands it over.
  // The routing name is the one required field.
  roteiros_ = new C(
      {
          .tabela = F::TABELA_ROTEIROS(),
          .lista = ui.ListV_RoteiroProducao,
          .quadro = ui.frame_RoteiroProducao,
          .adicionar = ui.cmd_AdicionarRoteiro,
          .excluir = ui.cmd_ExcluirRoteiro,
          .salvar = ui.cmd_SalvarRoteiro,
          .fechar = ui.cmd_FecharFrame,
          .colunas = {ord::Coluna::texto(QStringLiteral("Roteiro"), QStringLiteral("Roteiro_Nome"), 2250),
                      ord::Coluna::texto(QStringLiteral("Observações"), QStringLiteral("OBS"), 3450)},
          .campos = {C::campoTexto(ui.txt_Roteiro_Nome, QStringLiteral("Roteiro_Nome")),
                     C::campoTexto(ui.txt_Roteiro_Obs, QStringLiteral("OBS"))},
          .obrigatorios = {{.controles = {ui.txt_Roteiro_Nome},
                            .mensagens = {{QStringLiteral(
                                               "Nome do Roteiro em branco. Adicione um nome para o Roteiro."),
                                           kErro}}}},
          .todasAsTeclas = true,  // its key-release handler runs for every key
          .botoesDaTela = ord::BotaoDaTela::Adicionar | ord::BotaoDaTela::Excluir | ord::BotaoDaTela::Salvar |
                          ord::BotaoDaTela::Fechar | ord::BotaoDaTela::DuploClique,
          .tituloErro = kErro,
      },
      ganchosRoteiros_,
      this);

  using R = RoteirosItem;
  // These five connections match the five actions named in botoesDaTela above; keep the two lists
  // in step when a button is added or removed.
  connect(ui.cmd_AdicionarRoteiro, &QAbstractButton::clicked, this, &R::cmd_AdicionarRoteiro_Click);
  connect(ui.cmd_SalvarRoteiro, &QAbstractButton::clicked, this, &R::cmd_SalvarRoteiro_Click);
  connect(ui.cmd_ExcluirRoteiro, &QAbstractButton::clicked, this, &R::cmd_ExcluirRoteiro_Click);
  connect(ui.cmd_FecharFrame, &QAbstractButton::clicked, this, &R::cmd_FecharFrame_Click);
  connect(ui.ListV_RoteiroProducao, &QTreeView::doubleClicked, this, &R::ListV_RoteiroProducao_DblClick);

  // A step without an operation lists 0, as its key reads.
  ord::Coluna operacao = ord::Coluna::inteiro(QStringLiteral("Operação"), QStringLiteral("ID_OPERACOES"), 1050);
  operacao.calculada = [](const ord::LinhaLista& l) {
    return QString::number(l.inteiro(QStringLiteral("ID_OPERACOES")));
  };
  // The sequence is a whole number of 1 or more, as its declaration says; a
  // text that is no number refuses the save with a message naming the box.
  C::Campo sequencia = C::campo(ui.cbo_Operacao_Sequencia,
                                {.coluna = QStringLiteral("Sequencia"),
                                 .rotulo = QStringLiteral("Operação (Seq)"),
                                 .fonte = ord::Fonte::Inteiro,
                                 .vazio = ord::Vazio::Nulo},
                                {F::MENSAGEM_INVALIDO(QStringLiteral("Operação (Seq)"), F::ESPERADO_SEQUENCIA), kErro});
  // No add or close button is given here, because this class wraps both actions to lock and unlock
  // the routing list. The campoSoLimpa boxes (routing, operation, unit) show names and are not
  // written from their text: carregarQuadro fills them and valoresDoQuadro supplies the operation
  // and unit keys. The first field is the read-only routing name, hence focaPrimeiroCampo is false
  // and the add handler places the focus itself.
  etapas_ = new C(
      {
          .tabela = F::TABELA_ETAPAS(),
          .fonte = F::FONTE_ETAPAS(),
          .ordem = F::ORDEM_ETAPAS(),
          .lista = ui.lstv_Operacoes,
          .quadro = ui.Frame_Operacoes,
          .salvar = ui.cmd_SalvarOperacao,
          .colunas = {ord::Coluna::texto(QStringLiteral("Roteiro"), QStringLiteral("Roteiro_Nome"), 1500),
                      ord::Coluna::texto(QStringLiteral("Sequência"), QStringLiteral("Sequencia"), 1050,
                                         Qt::AlignRight),
                      operacao,
                      ord::Coluna::texto(QStringLiteral("Descrição da Operação"), QStringLiteral("Operacao_Nome"),
                                         2250),
                      colunaNumero(QStringLiteral("Valor"), "Valor", 900),
                      ord::Coluna::texto(QStringLiteral("Un."), QStringLiteral("Unidade"), 600),
                      colunaNumero(QStringLiteral("Tol.Min."), "Valor_Min", 1050),
                      colunaNumero(QStringLiteral("Tol.Max"), "Valor_Max", 1050),
                      colunaNumero(QStringLiteral("T.Setup"), "Setup", 900),
                      colunaNumero(QStringLiteral("Pç/Hora"), "PC_Hora", 900),
                      ord::Coluna::texto(QStringLiteral("Características"), QStringLiteral("OBS"), 2250)},
          .campos = {campoSoLimpa(ui.txt_operacao_roteiro),
                     sequencia,
                     campoSoLimpa(ui.cbo_Operacao_nome),
                     ord::campoNumeroBr(ui.txt_Operacao_valor, QStringLiteral("Valor"),
                                        QStringLiteral("Valor"), {}, -1, ord::Vazio::Nulo),
                     campoSoLimpa(ui.cbo_Operacao_Unidade),
                     ord::campoNumeroBr(ui.txt_Operacao_Valor_Min, QStringLiteral("Valor_Min"),
                                        QStringLiteral("Tol. Min"), {}, -1, ord::Vazio::Nulo),
                     ord::campoNumeroBr(ui.txt_Operacao_Valor_Max, QStringLiteral("Valor_Max"),
                                        QStringLiteral("Tol.Max."), {}, -1, ord::Vazio::Nulo),
                     ord::campoNumeroBr(ui.txt_Operacao_Setup, QStringLiteral("Setup"),
                                        QStringLiteral("T Setup (Min)"), {}, -1, ord::Vazio::Nulo),
                     ord::campoNumeroBr(ui.txt_Operacao_PC_Hora, QStringLiteral("PC_Hora"),
                                        QStringLiteral("Pç/Hora"), {}, -1, ord::Vazio::Nulo),
                     C::campoTexto(ui.txt_CaracteristicasOperacoes, QStringLiteral("OBS")),
                     C::campoMarca(ui.chk_ultima_etapa, QStringLiteral("Ultima_Etapa"))},
          .focaPrimeiroCampo = false,
          .botoesDaTela = ord::BotaoDaTela::Salvar | ord::BotaoDaTela::DuploClique,
          .tituloErro = kErro,
      },
      *this,
      this);
  // The routing's name is shown, not typed: the step goes under the routing it was opened with.
  ui.txt_operacao_roteiro->setReadOnly(true);

  connect(ui.cmd_AdicionarOperacao, &QToolButton::clicked, this, &R::cmd_AdicionarOperacao_Click);
  connect(ui.cmd_fechar_operacoes, &QToolButton::clicked, this, &R::cmd_fechar_operacoes_Click);
  ord::ligarCombo(ui.cbo_Operacao_nome, this, &R::cbo_Operacao_nome_Click, &R::cbo_Operacao_nome_Change);
  ord::ligarCombo(ui.cbo_Operacao_Unidade, this, &R::cbo_Operacao_Unidade_Click, &R::cbo_Operacao_Unidade_Change);
  connect(ui.cmd_SalvarOperacao, &QAbstractButton::clicked, this, &R::cmd_SalvarOperacao_Click);
  connect(ui.lstv_Operacoes, &QTreeView::doubleClicked, this, &R::lstv_Operacoes_DblClick);
  connect(&quadro_, &QuadroItem::caixasPedidas, this, [this] {
    quadro_.encher([&] { MDL_LOAD::LOAD_COMBO_UNIDADES(*ui.cbo_Operacao_Unidade); });
    quadro_.encher([&] { MDL_LOAD::LOAD_COMBO_OPERACOES(*ui.cbo_Operacao_nome); });
  });
  // The frame drives the routings by the item open in it. The steps are not registered this way,
  // since their parent is a routing, so the handler below resets them by hand.
  quadro_.seguirFicha(*roteiros_, ui.frame_RoteiroProducao);
  // The steps follow no routing of another item.
  connect(&quadro_, &QuadroItem::fichaAberta, this, [this] {
    // Closing goes through the click handler because it also enables the routing list, which an
    // unfinished Add would leave locked for the next item. The parent is dropped afterwards, once
    // no step frame is open under it.
    if (etapas_->quadroAberto()) cmd_fechar_operacoes_Click();
    etapas_->definirPai(0);
  });
  // The step frame hides with the edit view's too; its Add had locked the routing list.
  connect(&quadro_, &QuadroItem::quadrosFechados, this, [this] {
    ui.Frame_Operacoes->hide();
    // A parent of 0 means the routings belong to no item, and the list then stays disabled; with
    // item 57 open it is enabled.
    ui.ListV_RoteiroProducao->setEnabled(roteiros_->pai() != 0);
  });
}

// The user's answer is returned as it is, and false keeps the routing. The question takes its text
// from the list row, so the edit frame need not be open.
bool RoteirosItem::GanchosRoteiros::confirmarExclusao(qint64, const ord::LinhaLista& item) {
  return ord::pergunta(QStringLiteral("Roteiro: ") + item.texto(1) +
                           QStringLiteral("\r\n\r\nAtenção!! Deseja realmente Excluir esse Roteiro ?"),
                       QStringLiteral("EXCLUINDO"));
}

// Both keys live outside the component's field table, so they are cleared here; a new step could
// otherwise be saved with the operation and unit of the one before.
void RoteirosItem::aoLimpar() {
  operacao_.limpar();
  unidade_.limpar();
}

// A refused field, such as a sequence of "abc", makes valoresPadrao return false, and that is
// passed on before any key is added. Otherwise operation 12 and unit 3 join the values as
// ID_OPERACOES = 12 and ID_Unidade = 3; with nothing picked the key is 0.
bool RoteirosItem::valoresDoQuadro(ord::Valores& v) {
  if (!etapas_->valoresPadrao(v)) return false;
  v.emplace_back(QStringLiteral("ID_OPERACOES"), operacao_.id());
  v.emplace_back(QStringLiteral("ID_Unidade"), unidade_.id());
  return true;
}

// Works through the database handle the hook receives and opens none of its own.
void RoteirosItem::gravarJunto(ord::Banco& b, qint64 id) { F::ITEM_DA_ETAPA(b, id); }

void RoteirosItem::carregarQuadro(const ord::Linha& l) {
  etapas_->carregarPadrao(l);
  // The name comes from the routing stored in the step's row, not from the selection in the
  // routing list, which may be on another routing by then.
  ui.txt_operacao_roteiro->setText(
      textoDaChave(l.inteiro(QStringLiteral("ID_ITEM_ROTEIRO")), &MDL_LOAD::RETORNA_ROTEIRO_ITEM, kErro));
  // The key is held first, because the name is then looked up by it: a row with ID_OPERACOES 12
  // sets 12, and the box shows the name found for 12. The unit below follows the same order.
  operacao_.definir(l.inteiro(QStringLiteral("ID_OPERACOES")), QString());
  mostrarNaCombo(ui.cbo_Operacao_nome, textoDaChave(operacao_.id(), &MDL_LOAD::RETORNA_OPERACAO, kErro));
  unidade_.definir(l.inteiro(QStringLiteral("ID_Unidade")), QString());
  mostrarNaCombo(ui.cbo_Operacao_Unidade, textoDaChave(unidade_.id(), &MDL_LOAD::RETORNA_UNIDADE, kErro));
}

void RoteirosItem::depoisDeSalvar(qint64) {
  ui.ListV_RoteiroProducao->setEnabled(true);
  // The list shows the routing the step went to; when another routing was
  // clicked meanwhile, that one's steps come back.
  const qint64 clicado = roteiros_->idSelecionado();
  // With the steps of routing 4 listed and routing 7 selected, the parent becomes 7. With 4 still
  // selected, or nothing selected (0), it is left alone.
  if (clicado != 0 && clicado != etapas_->pai()) etapas_->definirPai(clicado);
}

void RoteirosItem::cmd_AdicionarOperacao_Click() {
  // A second click while the frame is open is ignored, so what was typed is not cleared.
  if (etapas_->quadroAberto()) return;
  if (etapas_->pai() == 0) {
    ord::aviso(QStringLiteral("SELECIONE UM ROTEIRO"), ord::Icone::Critico, QStringLiteral("ROTEIRO"));
    return;
  }
  etapas_->adicionarClick();
  // If the component did not open the frame, stop here: locking the routing list with no frame to
  // save or close would leave it disabled.
  if (!etapas_->quadroAberto()) return;
  // A click in that list changes the parent of etapas_, and with it the routing the new step would
  // go under, so the list is locked until the frame is saved or closed.
  ui.ListV_RoteiroProducao->setEnabled(false);
  // Filled after adicionarClick, since this box is among the fields the component clears.
  ui.txt_operacao_roteiro->setText(textoDaChave(etapas_->pai(), &MDL_LOAD::RETORNA_ROTEIRO_ITEM, kErro));
  ui.cbo_Operacao_Sequencia->setFocus(Qt::OtherFocusReason);
}

void RoteirosItem::cmd_fechar_operacoes_Click() {
  etapas_->fecharQuadroClick();
  // Needed after an Add; a step opened by double-click never locked the list, and enabling it
  // again changes nothing.
  ui.ListV_RoteiroProducao->setEnabled(true);
}
