/*
 * Keeps two linked registers: the stoppages of the open machine and the materials used in the open
 * stoppage. Each has a parent key, the machine for the first and the stoppage for the second, with
 * 0 meaning none. HistoricoMaquina supplies the hooks of the stoppages itself, and the nested
 * GanchosMateriais supplies those of the materials through a reference back to it. People and
 * products picked in combos are held as keys beside the boxes, and the hooks add them to the
 * values at save. A change of machine closes both frames and sets the parents anew.
 */
#include "production/form_maquinasequipamentos_historico.h"

#include <QStyle>

#include "lookups/mdl_load.h"
#include "platform/dominio_numero.h"
#include "platform/formato.h"
#include "platform/referencia.h"
#include "screen_kit/entrada_produto.h"

namespace {

// Used by both reference lists below, so it has to stay above them: objects at namespace level in
// one file are initialised from top to bottom.
const QString kMaquina = QStringLiteral("MAQUINAS_EQUIPAMENTOS");

// A stoppage of a machine: its hours stopped, 0 or more.
const ord::DominiosDaTabela kDominiosParadas(QStringLiteral("MAQUINAS_EQUIPAMENTOS_MANUTENCAO"),
                                             {ord::dominioQuantidade(QStringLiteral("Horas_Paradas"),
                                                                     QStringLiteral("Hrs. Paradas"),
                                                                     ord::Sinal::NaoNegativo)},
                                             ord::marcas({"EXCLUIDO"}));
// The employee and the person responsible are two columns pointing at the same table, ENTIDADE;
// the column name alone tells the two roles apart.
const ord::ReferenciasDaTabela kReferenciasParadas(
    QStringLiteral("MAQUINAS_EQUIPAMENTOS_MANUTENCAO"),
    {{QStringLiteral("ID_MAQUINA_EQUIPAMENTO"), kMaquina},
     {QStringLiteral("ID_ENTIDADE_COLABORADOR"), QStringLiteral("ENTIDADE")},
     {QStringLiteral("ID_ENTIDADE_RESPONSAVEL"), QStringLiteral("ENTIDADE")},
     {QStringLiteral("ID_EMPRESA"), QStringLiteral("EMPRESAS")}});
// A stoppage is itself a parent: material rows point at it by this key, so one marked EXCLUIDO at
// another workstation is refused with this message.
const ord::AlvoDeReferencia kAlvoParadas({QStringLiteral("MAQUINAS_EQUIPAMENTOS_MANUTENCAO"),
                                          QStringLiteral("ID_MAQUINA_EQUIPAMENTO_MANUTENCAO"),
                                          {{QStringLiteral("EXCLUIDO"),
                                            QStringLiteral("A manutenção %1 da máquina foi excluída em outra "
                                                           "estação. Nada foi gravado.")}}});

// The materials a stoppage used: a quantity and its unit value, 0 or more
// (a material saved with empty boxes is kept with zeros).
const ord::DominiosDaTabela kDominiosMateriais(
    QStringLiteral("MAQUINAS_EQUIPAMENTOS_MANUTENCAO_ITENS"),
    {ord::dominioQuantidade(QStringLiteral("Quantidade"), QStringLiteral("Qtde"), ord::Sinal::NaoNegativo),
     ord::dominioValor(QStringLiteral("Valor"), QStringLiteral("Valor"))},
    ord::marcas({"EXCLUIDO"}));
// A material names its machine as well as its stoppage. The machine key has no box of its own;
// GanchosMateriais::valoresDoQuadro adds it at save.
const ord::ReferenciasDaTabela kReferenciasMateriais(
    QStringLiteral("MAQUINAS_EQUIPAMENTOS_MANUTENCAO_ITENS"),
    {{QStringLiteral("ID_MAQUINA_EQUIPAMENTO_MANUTENCAO"), QStringLiteral("MAQUINAS_EQUIPAMENTOS_MANUTENCAO")},
     {QStringLiteral("ID_MAQUINA_EQUIPAMENTO"), kMaquina},
     {QStringLiteral("ID_ITEM"), QStringLiteral("ITEM")},
     {QStringLiteral("ID_EMPRESA"), QStringLiteral("EMPRESAS")}});

using C = ord::ControleCadastro;
using ord::campoNumeroBr;
using ord::Coluna;
using ord::kErro;
using ord::MensagemTela;
using ord::mostrarNaCombo;

// The materials with their item's description; a material without item (0)
// or whose item is gone still shows.
const QString kMateriais = QStringLiteral(
    "(SELECT M.ID_MAQUINA_EQUIPAMENTO_MANUTENCAO_ITEM, M.ID_MAQUINA_EQUIPAMENTO_MANUTENCAO, "
    "M.ID_MAQUINA_EQUIPAMENTO, M.ID_ITEM, M.Data_Uso, M.Quantidade, M.Valor, M.EXCLUIDO, I.DESCRI_EXT_ITEM "
    "FROM MAQUINAS_EQUIPAMENTOS_MANUTENCAO_ITENS M LEFT JOIN ITEM I ON I.ID_ITEM = M.ID_ITEM) X");

// The stop date: required, and a date; blanks are no date either.
C::Campo dataParada(QWidget* caixa) {
  // The same words appear in the required rule for this box in the constructor, so a missing date
  // and an unreadable one read alike to the user.
  const QString invalida = QStringLiteral("Adicione uma Data Válida de Parada.");
  C::Campo c = ord::campoDataBr(caixa, QStringLiteral("Data_Parada"), QStringLiteral("Data Parada"), invalida);
  // Replaces the writer that campoDataBr set. A text that gives no valid QDate returns an empty
  // optional, which is not the same as a QVariant holding null: the first says there is no
  // acceptable value, the second would be a value to store.
  c.gravar = [](const QString& texto) -> std::optional<QVariant> {
    const QDate d = ord::lerDataBr(texto);
    if (!d.isValid()) return std::nullopt;
    return QVariant(d);
  };
  return c;
}

// A participant held by a stoppage, in its box; one deleted since shows as an
// empty box and keeps its key.
void mostrarEntidade(QComboBox* caixa, ord::EscolhaCombo& escolha, qint64 id) {
  // Keys of 0 or less skip the lookup and show an empty box.
  mostrarNaCombo(caixa, id > 0 ? MDL_LOAD::RETORNA_NOME_ENTIDADE(id, 0) : QString());
  // Done after the box is filled, so the key is stored with the text really shown there, and after
  // any text change signal that filling the box may have sent to the same choice.
  escolha.definir(id, caixa->currentText());
}

}  // namespace

HistoricoMaquina::HistoricoMaquina(QuadroMaquinas& quadro, Ui::Form_MaquinasEquipamentos* controles)
    : ord::ParteDe<QuadroMaquinas>(quadro), ui(ControlesHistoricoMaquina::de(controles)) {
  // The stoppages register, newest first; the key settles equal dates, so of stoppages 7 and 9 on
  // one day, 9 is listed first. The two people's combos are declared with a control and no column,
  // because their text is not what gets stored: valoresDoQuadro adds their keys. There is no
  // delete button, and Exclusao::Nenhuma goes with that.
  paradas_ = new C(
      {
          .tabela = {.nome = QStringLiteral("MAQUINAS_EQUIPAMENTOS_MANUTENCAO"),
                     .chave = QStringLiteral("ID_MAQUINA_EQUIPAMENTO_MANUTENCAO"),
                     .exclusao = ord::Exclusao::Nenhuma,
                     .pai = QStringLiteral("ID_MAQUINA_EQUIPAMENTO")},
          .ordem = QStringLiteral("Data_Parada DESC, ID_MAQUINA_EQUIPAMENTO_MANUTENCAO DESC"),
          .lista = ui.LstV_Historico,
          .quadro = ui.frm_AdicionandoHistorico,
          .salvar = ui.cmd_Salvar_Manutencao,
          .colunas = {Coluna::data(QStringLiteral("Dt.Parada"), QStringLiteral("Data_Parada"), 1300),
                      Coluna::texto(QStringLiteral("Tipo da Manutenção"), QStringLiteral("Tipo_Manutencao"), 2400),
                      Coluna::data(QStringLiteral("Dt.Retorno"), QStringLiteral("Data_Liberacao"), 1300),
                      Coluna::numero(QStringLiteral("Hrs Parada"), QStringLiteral("Horas_Paradas"), 1300, QString()),
                      Coluna::texto(QStringLiteral("Motivo da Manutenção"), QStringLiteral("Motivo"), 7000)},
          .campos = {C::campoTexto(ui.cbo_TipoManutencao, QStringLiteral("Tipo_Manutencao"), 60),
                     dataParada(ui.txt_DataParada),
                     {.controle = ui.cbo_Colaborador}, C::campoTexto(ui.cbo_Turno, QStringLiteral("Turno"), 20),
                     {.controle = ui.cbo_ResponsavelManutencao},
                     ord::campoDataBr(ui.txt_DataRetorno, QStringLiteral("Data_Liberacao"),
                                      QStringLiteral("Dt.Liberação"),
                                      ord::mensagemDataInvalidaCurta),
                     campoNumeroBr(ui.txt_HorasTotaisParada, QStringLiteral("Horas_Paradas"),
                                   QStringLiteral("Hrs. Paradas"), QString(), -1, ord::Vazio::Nulo),
                     C::campoTexto(ui.txt_Motivo, QStringLiteral("Motivo"))},
          .obrigatorios = {{.controles = {ui.cbo_TipoManutencao},
                            .mensagens = {{QStringLiteral("Adicione um Tipo de Manutenção."), kErro}}},
                           {.controles = {ui.txt_DataParada},
                            .mensagens = {{QStringLiteral("Adicione uma Data Válida de Parada."), kErro}}}},
          .gravaEmpresa = true,
          .nadaParaSelecionar = MensagemTela{kNadaParaSelecionar, kErro},
          .botoesDaTela = ord::BotaoDaTela::Salvar | ord::BotaoDaTela::DuploClique,
          .tituloErro = kErro,
      },
      *this,
      this);
  // Built before the materials register, whose hooks reach the held product through this pointer.
  // It shares the materials' frame and the product combo with that register.
  produto_ = new ord::EntradaProduto(
      {.descricao = ui.cbo_Produto, .quadro = ui.Frame_AdicinandoProdutos, .tituloErro = kErro}, this);
  // Connected after the product part: the product is held when the price is sought.
  connect(ui.cbo_Produto, &QComboBox::activated, this, &HistoricoMaquina::cbo_Produto_Click);

  // The materials register, listed from the join in kMateriais because the item's description is
  // not in the materials table. It gets ganchosMateriais_ and not this part, whose own hooks
  // already serve the stoppages. The product combo has no column here either: its key is added by
  // valoresDoQuadro.
  materiais_ = new C(
      {
          .tabela = {.nome = QStringLiteral("MAQUINAS_EQUIPAMENTOS_MANUTENCAO_ITENS"),
                     .chave = QStringLiteral("ID_MAQUINA_EQUIPAMENTO_MANUTENCAO_ITEM"),
                     .exclusao = ord::Exclusao::Nenhuma,
                     .pai = QStringLiteral("ID_MAQUINA_EQUIPAMENTO_MANUTENCAO")},
          .fonte = kMateriais,
          // Undated materials last on both engines.
          .ordem = QStringLiteral("Data_Uso DESC NULLS LAST, ID_MAQUINA_EQUIPAMENTO_MANUTENCAO_ITEM DESC"),
          .lista = ui.LstV_Materiais,
          .quadro = ui.Frame_AdicinandoProdutos,
          .salvar = ui.cmd_Salvar_Itens,
          .fechar = ui.cmd_Fechar_Add_Itens,
          .colunas = {Coluna::texto(QStringLiteral("Produto"), QStringLiteral("DESCRI_EXT_ITEM"), 3200),
                      Coluna::data(QStringLiteral("Data"), QStringLiteral("Data_Uso"), 1300),
                      Coluna::numero(QStringLiteral("Qtde."), QStringLiteral("Quantidade"), 1000, QString()),
                      Coluna::calculo(QStringLiteral("Vl.Unitário"), 1700, Qt::AlignRight,
                                      [](const ord::LinhaLista& l) {
                                        // Display text only; the plain number stays in the hidden
                                        // Valor column declared below.
                                        return QStringLiteral("R$ ") +
                                               ord::formatarMoeda(l.numero(QStringLiteral("Valor")));
                                      }),
                      Coluna::oculto(QStringLiteral("Valor"), ord::TipoColuna::Numero),
                      Coluna::oculto(QStringLiteral("ID_ITEM"), ord::TipoColuna::Inteiro)},
          .campos = {{.controle = ui.cbo_Produto},
                     C::campo(ui.txt_Data_Uso_Item, {.coluna = QStringLiteral("Data_Uso"),
                                                     .rotulo = QStringLiteral("Data Uso"),
                                                     .fonte = ord::Fonte::DataOuNulo}),
                     campoNumeroBr(ui.txt_Qtde_Item, QStringLiteral("Quantidade"), QStringLiteral("Qtde")),
                     ord::campoValorBr(ui.txt_Valor, QStringLiteral("Valor"), QStringLiteral("Valor")),
                     C::campoTexto(ui.txt_ServicosObs, QStringLiteral("OBS"))},
          .gravaEmpresa = true,
          .nadaParaSelecionar = MensagemTela{kNadaParaSelecionar, kErro},
          .botoesDaTela = ord::BotaoDaTela::Salvar | ord::BotaoDaTela::Fechar | ord::BotaoDaTela::DuploClique,
          .tituloErro = kErro,
      },
      ganchosMateriais_,
      this);
  ord::CaixaPesquisa::icone(ui.cmd_AdicionarHistorico, QStyle::SP_FileIcon);
  ord::CaixaPesquisa::icone(ui.cmd_Voltar_Manutencao, QStyle::SP_DialogCloseButton);
  ord::CaixaPesquisa::icone(ui.cmd_AdicionarMateriais, QStyle::SP_FileIcon);

  // The screen wires the actions named in each register's botoesDaTela: save and double click for
  // the stoppages, and closing as well for the materials. An action added to one of those lists
  // needs its connection here.
  connect(ui.LstV_Historico, &QTreeView::doubleClicked, this, &HistoricoMaquina::LstV_Historico_DblClick);
  connect(ui.cmd_Salvar_Manutencao, &QAbstractButton::clicked, this, &HistoricoMaquina::cmd_Salvar_Manutencao_Click);
  connect(ui.LstV_Materiais, &QTreeView::doubleClicked, this, &HistoricoMaquina::LstV_Materiais_DblClick);
  connect(ui.cmd_Salvar_Itens, &QAbstractButton::clicked, this, &HistoricoMaquina::cmd_salvar_Itens_Click);
  connect(ui.cmd_Fechar_Add_Itens, &QAbstractButton::clicked, this, &HistoricoMaquina::cmd_Fechar_Add_Itens_Click);
  // These three do more than forward a click: they check for an open machine or a saved stoppage
  // first, or act on both registers at once.
  connect(ui.cmd_AdicionarHistorico, &QToolButton::clicked, this, &HistoricoMaquina::cmd_AdicionarHistorico_Click);
  connect(ui.cmd_Voltar_Manutencao, &QToolButton::clicked, this, &HistoricoMaquina::cmd_Voltar_Manutencao_Click);
  connect(ui.cmd_AdicionarMateriais, &QToolButton::clicked, this, &HistoricoMaquina::cmd_AdicionarMateriais_Click);
  using H = HistoricoMaquina;
  // Each combo reports two events: picking an entry records its key, and a change of text tells
  // the held choice that the box may no longer match it.
  ord::ligarCombo(ui.cbo_Colaborador, this, &H::cbo_Colaborador_Click, &H::cbo_Colaborador_Change);
  ord::ligarCombo(ui.cbo_ResponsavelManutencao, this, &H::cbo_ResponsavelManutencao_Click,
                  &H::cbo_ResponsavelManutencao_Change);
  // Another machine opened closes both frames as going back does; the stoppages follow it.
  connect(&quadro, &QuadroMaquinas::documentoTrocado, this, &HistoricoMaquina::cmd_Voltar_Manutencao_Click);
}

// The choices live outside the boxes the component clears, so without this the people of the last
// stoppage would be saved with the next one.
void HistoricoMaquina::aoLimpar() {
  colaborador_.limpar();
  responsavel_.limpar();
}

// The declared boxes come first, then the two people, whose keys are read from the row and turned
// into names for display.
void HistoricoMaquina::carregarQuadro(const ord::Linha& l) {
  paradas_->carregarPadrao(l);
  mostrarEntidade(ui.cbo_Colaborador, colaborador_, l.inteiro(QStringLiteral("ID_ENTIDADE_COLABORADOR")));
  mostrarEntidade(ui.cbo_ResponsavelManutencao, responsavel_, l.inteiro(QStringLiteral("ID_ENTIDADE_RESPONSAVEL")));
  // From here on the materials belong to this stoppage. After a new stoppage is saved as, say, 31,
  // it is loaded again through this hook, the parent goes from 0 to 31, and materials can be
  // added.
  materiais_->definirPai(paradas_->idEdicao());
}

// A failure in the declared boxes ends the save before the keys are added. The keys come from the
// held choices and not from the text in the combos, so a person whose name can no longer be shown
// keeps the stored key.
bool HistoricoMaquina::valoresDoQuadro(ord::Valores& v) {
  if (!paradas_->valoresPadrao(v)) return false;
  v.emplace_back(QStringLiteral("ID_ENTIDADE_COLABORADOR"), colaborador_.id());
  v.emplace_back(QStringLiteral("ID_ENTIDADE_RESPONSAVEL"), responsavel_.id());
  return true;
}

// The item saved is the one held by the product part, so it must be dropped with the boxes or the
// next material would inherit it.
void HistoricoMaquina::GanchosMateriais::aoLimpar() { p.produto_->limpar(); }

void HistoricoMaquina::GanchosMateriais::carregarQuadro(const ord::Linha& l) {
  p.materiais_->carregarPadrao(l);
  // A material without an item stops here, with the product left as clearing set it.
  const qint64 item = l.inteiro(QStringLiteral("ID_ITEM"));
  if (item <= 0) return;
  // An item deleted since: the box stays empty and the material keeps it.
  mostrarNaCombo(p.ui.cbo_Produto, ord::lidoOuVazio([&] { return MDL_LOAD::RETORNA_CAMPO_ITEM(item, 3); }));
  // Set even when the name came back empty, so that saving this material again writes the same
  // ID_ITEM.
  p.produto_->produto().definir(item, p.ui.cbo_Produto->currentText());
}

bool HistoricoMaquina::GanchosMateriais::valoresDoQuadro(ord::Valores& v) {
  if (!p.materiais_->valoresPadrao(v)) return false;
  // The product picked; a name typed without picking changes nothing.
  v.emplace_back(QStringLiteral("ID_ITEM"), p.produto_->produto().id());
  // The machine is taken from the parent of the stoppages, so a material carries the same machine
  // as the stoppage list it is entered under.
  v.emplace_back(QStringLiteral("ID_MAQUINA_EQUIPAMENTO"), p.paradas_->pai());
  return true;
}

// Fills the three combos in one guarded step: an exception in one load skips those after it.
void HistoricoMaquina::carregarListas() {
  ord::semFalha([this] {
    MDL_LOAD::LOAD_COMBO_ENTIDADES(*ui.cbo_Colaborador, 0, 3);
    MDL_LOAD::LOAD_COMBO_ENTIDADES(*ui.cbo_ResponsavelManutencao, 0, 0);
    MDL_LOAD::COMPLETAR_COMBO_ITENS(*ui.cbo_Produto, 3, 0);
  });
  // A QComboBox makes its first entry current when it is filled from empty, so each box is blanked
  // here; otherwise a name would appear that nobody picked. This stands outside the guarded step
  // to run even if a load failed inside it.
  for (QComboBox* c : {ui.cbo_Colaborador, ui.cbo_ResponsavelManutencao, ui.cbo_Produto}) mostrarNaCombo(c, {});
}

// A stoppage takes the open machine as its parent, so without one no new stoppage is started.
void HistoricoMaquina::cmd_AdicionarHistorico_Click() {
  if (quadro_.semMaquina()) return;
  paradas_->adicionarClick();
}

// Serves both the back button and a change of machine. The materials frame lies inside the
// stoppage frame and is closed first. Then the materials lose their parent and the stoppages take
// the open machine's key: going from machine 12 to 15 leaves the parents at 0 and 15, and closing
// the machine leaves both at 0.
void HistoricoMaquina::cmd_Voltar_Manutencao_Click() {
  materiais_->fecharQuadroClick();
  paradas_->fecharQuadroClick();
  materiais_->definirPai(0);
  paradas_->definirPai(quadro_.documento());
}

// With no stoppage open the click is ignored silently. With a new one open the parent is still 0,
// since aoAdicionar set it so, and the user is told to save the header first; once saved, the
// parent is its key and the material frame opens.
void HistoricoMaquina::cmd_AdicionarMateriais_Click() {
  if (!paradas_->quadroAberto()) return;
  if (materiais_->pai() == 0) {
    ord::erro(QStringLiteral("Manutenção não Encontrada. Salve primeiramente o Cabeçalho"), kErro);
    return;
  }
  materiais_->adicionarClick();
}

void HistoricoMaquina::cbo_Produto_Click(int) {
  // Emptied before the search, so that the price of the product picked earlier does not stay
  // beside the new one when no purchase is found or the search fails.
  ui.txt_Valor->clear();
  Ultimo_Valor_Compra();
}

// Looks up the held product, not the combo's text, and does nothing when none is held. Of the rows
// for that item it takes the one with the highest ID_NOTA_FISCAL_ENTRADA_ITEM, so "last" goes by
// key and not by date: with keys 80 and 95, the price of 95 is proposed. The row limit comes from
// the database object, as its SQL differs between engines.
void HistoricoMaquina::Ultimo_Valor_Compra() {
  const qint64 item = produto_->produto().id();
  if (item <= 0) return;
  ord::semFalha([&] {
    ord::Banco& b = ord::CONEXAO_BANCO();
    const std::optional<ord::Linha> l =
        b.primeira(QStringLiteral("SELECT VALOR_UNITARIO FROM CON_NOTA_FISCAL_ENTRADA_ULT_PRECO WHERE ID_ITEM = ? "
                                  "ORDER BY ID_NOTA_FISCAL_ENTRADA_ITEM DESC") +
                       b.limite(1),
                   {item});
    // An item never bought leaves the box empty.
    if (l) ui.txt_Valor->setText(ord::formatarMoeda(l->numero(QStringLiteral("VALOR_UNITARIO"))));
  });
}
