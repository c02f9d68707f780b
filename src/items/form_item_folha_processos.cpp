/*
 * Binds the process-sheet frame to a register component, which lists, opens, clears and saves the
 * sheets and calls back here for what its column rules do not cover. On loading, carregarQuadro
 * pairs each participant key with the name shown for it. On saving, valoresDoQuadro turns the
 * boxes back into keys and keeps the "in use" tick in emUso_, which gravarJunto applies once the
 * row has its key. The component's parent is the item whose technical sheet is open, so another
 * item closes the frame and changes the parent.
 */
#include "items/form_item_folha_processos.h"

#include <algorithm>

#include "foundation/mdl_globais.h"
#include "items/mdl_ficha_tecnica.h"
#include "lookups/mdl_load.h"

using C = ord::ControleCadastro;
namespace F = MDL_FICHA_TECNICA;
using ord::campoSoLimpa;
using ord::kErro;

FolhaProcessosItem::FolhaProcessosItem(QuadroItem& quadro, Ui::form_ITEM* controles)
    : ord::ParteDe<QuadroItem>(quadro), ui(ControlesFolhaProcessosItem::de(controles)) {
  // The participants and the tick have no column in these rules: their loading and saving need a
  // name lookup or the "in use" rule, so carregarQuadro and valoresDoQuadro handle them by hand.
  folhaProcessos_ = new C(
      {
          .tabela = F::TABELA_ESPECIFICACOES(),
          .ordem = F::ORDEM_ESPECIFICACOES(),
          .lista = ui.lstv_Especificacoes,
          .quadro = ui.frame_PadroesVisuais,
          .adicionar = ui.cmd_AdicionarPadroes,
          .salvar = ui.cmd_SalvarPadraoVisual,
          .fechar = ui.cmd_FecharEspecificacao,
          .colunas = {ord::Coluna::texto(QStringLiteral("ID_Item"), QStringLiteral("ID_ITEM"), 1050),
                      ord::Coluna::texto(QStringLiteral("Nº"), QStringLiteral("Numero"), 900),
                      ord::Coluna::texto(QStringLiteral("Rev."), QStringLiteral("Revisao"), 900),
                      ord::Coluna::texto(QStringLiteral("Detalhes da Folha de Processos"), QStringLiteral("OBS"), 9300),
                      ord::Coluna::marca(QStringLiteral("Em uso"), QStringLiteral("Especificacao_Atual"), 1050,
                                         QStringLiteral("SIM"), QStringLiteral("NÃO"), Qt::AlignLeft)},
          .campos = {C::campoTexto(ui.txt_Num_Especificacao, QStringLiteral("Numero")),
                     C::campoTexto(ui.txt_Revisao, QStringLiteral("Revisao")),
                     campoSoLimpa(ui.cbo_Entidade_Elaborado),
                     ord::campoDataBr(ui.txt_Dt_Elaborado, QStringLiteral("Data_Elaboracao"),
                                      QStringLiteral("Data Elaboração")),
                     campoSoLimpa(ui.cbo_Entidade_Revisado),
                     ord::campoDataBr(ui.txt_Dt_Revisado, QStringLiteral("Data_Revisao"),
                                      QStringLiteral("Data Revisão")),
                     C::campoTexto(ui.txt_Especificacoes, QStringLiteral("OBS")), campoSoLimpa(ui.chk_Atual)},
          .botoesDaTela = ord::BotaoDaTela::Adicionar | ord::BotaoDaTela::Salvar | ord::BotaoDaTela::Fechar |
                          ord::BotaoDaTela::DuploClique,
          .tituloErro = kErro,
      },
      *this,
      this);

  // The choice is captured by reference, so it has to be a member that lives as long as the
  // connection. The activated signal comes from a choice by the user, not from the setCurrentIndex
  // in carregarQuadro.
  const auto escolher = [this](QComboBox* cbo, ord::EscolhaCombo& p) {
    connect(cbo, &QComboBox::activated, this, [cbo, &p](int i) { p.escolher(*cbo, i); });
  };
  escolher(ui.cbo_Entidade_Elaborado, elaborado_);
  escolher(ui.cbo_Entidade_Revisado, revisado_);
  using P = FolhaProcessosItem;
  connect(ui.cmd_AdicionarPadroes, &QAbstractButton::clicked, this, &P::cmd_AdicionarPadroes_Click);
  connect(ui.cmd_SalvarPadraoVisual, &QAbstractButton::clicked, this, &P::cmd_SalvarPadraoVisual_Click);
  connect(ui.cmd_FecharEspecificacao, &QAbstractButton::clicked, this, &P::cmd_FecharEspecificacao_Click);
  connect(ui.lstv_Especificacoes, &QTreeView::doubleClicked, this, &P::lstv_Especificacoes_DblClick);

  connect(&quadro_, &QuadroItem::caixasPedidas, this, [this] {
    // Each list has its own guarded call, so a failure in the first does not keep the second from
    // being filled.
    quadro_.encher([&] { MDL_LOAD::LOAD_COMBO_ENTIDADES(*ui.cbo_Entidade_Elaborado, 0, 0); });
    quadro_.encher([&] { MDL_LOAD::LOAD_COMBO_ENTIDADES(*ui.cbo_Entidade_Revisado, 0, 0); });
  });
  quadro_.seguirFicha(*folhaProcessos_, ui.frame_PadroesVisuais);
}

// Gives a key, 0 for no participant, or nothing, which makes valoresDoQuadro stop the save.
std::optional<qint64> FolhaProcessosItem::participante(QComboBox* cbo, const ord::EscolhaCombo& p,
                                                        const QString& rotulo) {
  const QString texto = cbo->currentText();
  // The participant loaded or picked, while the box shows what went with it
  // (a deleted participant shows nothing and is kept).
  if (texto == p.texto()) return p.id();
  // This test has to follow the comparison above. With key 12 loaded and no name to show, the
  // empty box has already returned 12; a name that was shown and then erased by the user gets here
  // and gives 0.
  if (texto.isEmpty()) return 0;
  qint64 id = 0;
  // A failed lookup and a name without a match both return nothing, so neither is stored as 0,
  // which would pass for a box left empty on purpose.
  if (!ord::semFalha([&] { id = MDL_LOAD::RETORNA_ID_ENTIDADE(texto, 0); })) return std::nullopt;
  if (id == 0) {
    ord::aviso(QStringLiteral("Participante não encontrado em \"%1\": %2\nEscolha um participante da lista.")
                   .arg(rotulo, texto),
               ord::Icone::Critico, kErro);
    cbo->setFocus(Qt::OtherFocusReason);
    return std::nullopt;
  }
  return id;
}

void FolhaProcessosItem::aoLimpar() {
  // The choices are forgotten along with the boxes. A key kept with an empty text would match the
  // emptied box in participante and be saved with the next sheet.
  elaborado_.limpar();
  revisado_.limpar();
  ui.txt_Dt_Elaborado->setText(MDL_GLOBAIS::DATA_SISTEMA_TEXTO());
  ui.txt_Dt_Revisado->setText(MDL_GLOBAIS::DATA_SISTEMA_TEXTO());
}

void FolhaProcessosItem::carregarQuadro(const ord::Linha& l) {
  folhaProcessos_->carregarPadrao(l);
  const auto carregar = [&](QComboBox* cbo, ord::EscolhaCombo& p, const char* coluna) {
    // A negative key counts as no participant: -1 becomes 0.
    const qint64 id = std::max<qint64>(0, l.inteiro(QString::fromLatin1(coluna)));
    p.definir(id, MDL_LOAD::RETORNA_NOME_ENTIDADE(id, 0));
    // A name missing from the list gives index -1, which selects nothing. The edit text is written
    // after it so that the box shows exactly p.texto(), the text participante compares with to
    // return the stored key.
    cbo->setCurrentIndex(cbo->findText(p.texto()));
    cbo->setEditText(p.texto());
  };
  carregar(ui.cbo_Entidade_Elaborado, elaborado_, "ID_ENTIDADE_ELABORADO");
  carregar(ui.cbo_Entidade_Revisado, revisado_, "ID_ENTIDADE_REVISADO");
  ui.chk_Atual->setChecked(l.logico(QStringLiteral("Especificacao_Atual")));
}

// Any false here ends the save before a row is written. The participants are settled one at a
// time, so the user gets one message and the focus goes to the box it speaks of.
bool FolhaProcessosItem::valoresDoQuadro(ord::Valores& v) {
  const auto elab = participante(ui.cbo_Entidade_Elaborado, elaborado_, QStringLiteral("Elaborado por"));
  if (!elab) return false;
  const auto rev = participante(ui.cbo_Entidade_Revisado, revisado_, QStringLiteral("Revisado por"));
  if (!rev) return false;
  if (!folhaProcessos_->valoresPadrao(v)) return false;
  v.emplace_back(QStringLiteral("ID_ENTIDADE_ELABORADO"), *elab);
  v.emplace_back(QStringLiteral("ID_ENTIDADE_REVISADO"), *rev);
  // Written out of use here; the rule below puts the row in use once the
  // item's other process sheets have left it.
  v.emplace_back(QStringLiteral("Especificacao_Atual"), 0);
  // Read with the other boxes, before the save's transaction opens.
  emUso_ = ui.chk_Atual->isChecked();
  return true;
}

// Works on the parent item, not on one row, because the "in use" rule also changes the item's
// other sheets.
void FolhaProcessosItem::antesDeGravar(ord::Banco& b) {
  F::TRAVA_ESPECIFICACOES(b, folhaProcessos_->paiDoQuadro());
}

// The tick is passed on even when it is off. It goes through the same connection as the row, so
// that the row's value and the rule are saved or dropped together.
void FolhaProcessosItem::gravarJunto(ord::Banco& b, qint64 id) {
  F::DEFINE_EM_USO(b, folhaProcessos_->paiDoQuadro(), id, emUso_);
}

// Success needs both flags: feito says that the delete found something to do, gravado that the
// save around it went through. The list is reloaded only then; with no row selected nothing is
// run.
bool FolhaProcessosItem::EXCLUIR_ITENS_ESPECIFICACOES() {
  const qint64 id = folhaProcessos_->idSelecionado();
  if (id == 0) return false;
  bool feito = false;
  const bool gravado = quadro_.gravar(kErro, [&](ord::Banco& b) {
    feito = F::EXCLUIR_ITENS_ESPECIFICACOES(b, id, MDL_GLOBAIS::CARIMBO());
  });
  if (gravado && feito) CARREGA_LISTVIEW_ITENS_ESPECIFICACOES();
  return gravado && feito;
}
