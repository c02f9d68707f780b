/*
 * Ties the machine table to its list and header frame through a single register component,
 * described in the constructor by its columns, fields, buttons and required boxes. Clicks reach
 * that component through thin handlers, and it calls back the hooks of this part to load a row,
 * confirm a deletion or follow up a save. The key of the machine being edited is passed on to the
 * shared frame, where the history part reads it as the parent of its stoppages. A key of 0 there
 * stands for no machine open.
 */
#include "production/form_maquinasequipamentos_cadastro.h"

#include <QStyle>

#include "platform/dominio_numero.h"
#include "platform/referencia.h"

namespace {

using ord::Sinal;

// A measure of the machine (hours, pieces, a size, a weight): 0 or more at the stock's decimals.
ord::DominioNumero medidaDaMaquina(const char* coluna, const char* rotulo) {
  // The column name is plain ASCII, but labels such as "Vida Útil  Horas" carry accents, so the
  // label has to be read as UTF-8; read as Latin-1, each accented letter would become two wrong
  // characters.
  return ord::dominioQuantidade(QString::fromLatin1(coluna), QString::fromUtf8(rotulo), Sinal::NaoNegativo);
}

// The label of each column here repeats the one given to the same column's box in the constructor,
// so a label changed in one place has to be changed in the other. Days and year are declared as
// integers, the other measures as quantities.
const ord::DominiosDaTabela kDominiosMaquinas(
    QStringLiteral("MAQUINAS_EQUIPAMENTOS"),
    {medidaDaMaquina("Vida_Util", "Vida Útil  Horas"), medidaDaMaquina("Periodicidade_Manutencao", "de Peças"),
     ord::dominioInteiro(QStringLiteral("Preventiva_Periodo_Dia"), QStringLiteral("Período Dias"), 5),
     ord::dominioInteiro(QStringLiteral("Ano_Fabricacao"), QStringLiteral("Ano Fabricação"), 4),
     medidaDaMaquina("Altura", "Alt.mm"), medidaDaMaquina("Largura", "Larg.mm"), medidaDaMaquina("Profundidade", "Prof.mm"),
     medidaDaMaquina("Peso", "Peso")},
    ord::marcas({"EXCLUIDO"}));
const ord::ReferenciasDaTabela kReferenciasMaquinas(
    QStringLiteral("MAQUINAS_EQUIPAMENTOS"), {{QStringLiteral("ID_EMPRESA"), QStringLiteral("EMPRESAS")}});
// A machine deleted at another workstation takes no stoppage, picture or material.
const ord::AlvoDeReferencia kAlvoMaquinas({QStringLiteral("MAQUINAS_EQUIPAMENTOS"),
                                           QStringLiteral("ID_MAQUINA_EQUIPAMENTO"),
                                           {{QStringLiteral("EXCLUIDO"),
                                             QStringLiteral("A máquina/equipamento %1 foi excluída em outra estação. "
                                                            "Nada foi gravado.")}}});

}  // namespace

using C = ord::ControleCadastro;
using ord::campoNumeroBr;
using ord::Coluna;
using ord::kErro;

MaquinaCadastro::MaquinaCadastro(QuadroMaquinas& quadro, Ui::Form_MaquinasEquipamentos* controles)
    : ord::ParteDe<QuadroMaquinas>(quadro), ui(ControlesMaquinaCadastro::de(controles)) {
  // The component takes this part as its hooks. Descricaco_Maq_Equip is spelled alike in the
  // order, the list column, the description field and confirmarExclusao, which reads it by name;
  // all four must change together. The description is the one required box.
  maquinas_ = new C(
      {
          .tabela = {.nome = QStringLiteral("MAQUINAS_EQUIPAMENTOS"),
                     .chave = QStringLiteral("ID_MAQUINA_EQUIPAMENTO")},
          .ordem = C::ordemTexto(QStringLiteral("Descricaco_Maq_Equip"), QStringLiteral("ID_MAQUINA_EQUIPAMENTO")),
          .lista = ui.lstv_MaquinasEquipamentos,
          .quadro = ui.pnl_Maquina,
          .excluir = ui.cmd_Excluir,
          .salvar = ui.cmd_SalvarEquipamento,
          .colunas = {Coluna::texto(QStringLiteral("Equipamento / Máquina"), QStringLiteral("Descricaco_Maq_Equip"),
                                    6000),
                      Coluna::numero(QStringLiteral("Vida Útil"), QStringLiteral("Vida_Util"), 1300, QString()),
                      Coluna::numero(QStringLiteral("Prev.Peças"), QStringLiteral("Periodicidade_Manutencao"), 1400,
                                     QString()),
                      Coluna::numero(QStringLiteral("Prev.Dias"), QStringLiteral("Preventiva_Periodo_Dia"), 1300,
                                     QString()),
                      Coluna::texto(QStringLiteral("Status"), QStringLiteral("Status"), 1300, Qt::AlignHCenter),
                      // Never filled: no rule gives a machine's last maintenance.
                      Coluna::calculo(QStringLiteral("Ultima Manut."), 1700, Qt::AlignRight,
                                      [](const ord::LinhaLista&) { return QString(); })},
          .campos = {C::campoTexto(ui.txt_DescricaoEquipaento, QStringLiteral("Descricaco_Maq_Equip"), 150),
                     campoNumeroBr(ui.txt_VidaUtil, QStringLiteral("Vida_Util"), QStringLiteral("Vida Útil  Horas")),
                     campoNumeroBr(ui.txt_PreventivaPecas, QStringLiteral("Periodicidade_Manutencao"),
                                   QStringLiteral("de Peças")),
                     campoNumeroBr(ui.txt_PreventivaDias, QStringLiteral("Preventiva_Periodo_Dia"),
                                   QStringLiteral("Período Dias")),
                     C::campoTexto(ui.cbo_AtivoRevenda, QStringLiteral("Ativo_Revenda"), 30),
                     C::campoTexto(ui.cbo_Status, QStringLiteral("Status"), 30),
                     C::campo(ui.txt_AnoFabricacao,
                              {.coluna = QStringLiteral("Ano_Fabricacao"), .rotulo = QStringLiteral("Ano Fabricação"),
                               .fonte = ord::Fonte::Inteiro, .vazio = ord::Vazio::Nulo},
                              {QString(), kErro}),
                     campoNumeroBr(ui.txt_Altura, QStringLiteral("Altura"), QStringLiteral("Alt.mm")),
                     campoNumeroBr(ui.txt_Largura, QStringLiteral("Largura"), QStringLiteral("Larg.mm")),
                     campoNumeroBr(ui.txt_Profundidade, QStringLiteral("Profundidade"), QStringLiteral("Prof.mm")),
                     campoNumeroBr(ui.txt_Peso, QStringLiteral("Peso"), QStringLiteral("Peso"))},
          .obrigatorios = {{.controles = {ui.txt_DescricaoEquipaento},
                            .mensagens = {{QStringLiteral("Adicione um nome para o Equipamento."), kErro}}}},
          .gravaEmpresa = true,
          .botoesDaTela = ord::BotaoDaTela::Excluir | ord::BotaoDaTela::Salvar | ord::BotaoDaTela::DuploClique,
          .tituloErro = kErro,
      },
      *this,
      this);
  ord::CaixaPesquisa::icone(ui.cmd_NovoRegistro, QStyle::SP_FileIcon);
  ord::CaixaPesquisa::icone(ui.cmd_fechar_registro, QStyle::SP_DialogCloseButton);

  // These two buttons are not part of the description given to the component, so nothing in that
  // description ties them to it; their handlers do.
  connect(ui.cmd_NovoRegistro, &QToolButton::clicked, this, &MaquinaCadastro::cmd_NovoRegistro_Click);
  connect(ui.cmd_fechar_registro, &QToolButton::clicked, this, &MaquinaCadastro::cmd_fechar_registro_Click);
  // doubleClicked carries a model index that the handler does not take; Qt drops the surplus
  // argument, and the handler leaves it to the component to find the row.
  connect(ui.lstv_MaquinasEquipamentos, &QTreeView::doubleClicked, this,
          &MaquinaCadastro::lstv_MaquinasEquipamentos_DblClick);
  connect(ui.cmd_SalvarEquipamento, &QAbstractButton::clicked, this, &MaquinaCadastro::cmd_SalvarEquipamento_Click);
  connect(ui.cmd_Excluir, &QAbstractButton::clicked, this, &MaquinaCadastro::cmd_EXCLUIR_Click);
  // The list is hidden or shown from the component's signal and not from each handler, so opening
  // by double click, by a new record or by a save all pass through one place.
  connect(maquinas_, &C::edicaoMudou, this, &MaquinaCadastro::mostrarEstado);
}

// Fills the declared boxes, then makes the loaded row the screen's machine, but only when it
// differs from the open one. With machine 12 open, reloading 12 changes nothing, while loading 15
// opens 15. A new machine starts from 0, so its first save, giving say key 40, does open it for
// the history.
void MaquinaCadastro::carregarQuadro(const ord::Linha& l) {
  maquinas_->carregarPadrao(l);
  // Saving the header reopens it: the stoppage or picture being edited stays.
  if (maquinas_->idEdicao() != quadro_.documento()) quadro_.abrirMaquina(maquinas_->idEdicao());
}

// The question names the machine by the description in its list row, so the header need not be
// open; the answer is returned as it is.
bool MaquinaCadastro::confirmarExclusao(qint64, const ord::LinhaLista& linha) {
  return ord::pergunta(QStringLiteral("Item: ") + linha.texto(QStringLiteral("Descricaco_Maq_Equip")) +
                           QStringLiteral("\r\n\r\nAtenção!! Deseja realmente Excluir essa Máquina/Equipamento ?"),
                       QStringLiteral("EXCLUINDO"));
}

// Both widgets take their state from the same flag, so the list and its buttons cannot disagree,
// and calling this twice does no harm.
void MaquinaCadastro::mostrarEstado() {
  const bool editando = maquinas_->quadroAberto();
  ui.lstv_MaquinasEquipamentos->setHidden(editando);
  ui.frame_Controles->setHidden(editando);
}

// The machine is released first, so that the history part, which listens for the change of
// document, no longer works on it when the header closes. The list is read again at the end to
// show what was saved while it was hidden.
void MaquinaCadastro::cmd_fechar_registro_Click() {
  quadro_.abrirMaquina(0);
  maquinas_->fecharQuadroClick();
  maquinas_->carregarLista();
}
