/*
 * Edits the bill of materials of the current item: it lists the component lines, opens one in a
 * frame, and also renames the three characteristic captions. The ControleCadastro made in the
 * constructor does the standard list, load and save work, while this class adds the component and
 * the unit, kept as ids in produto_ and unidade_ because the combo text alone does not identify
 * them. Choosing by description or by code sets the same produto_, and then the item's unit and
 * texts are read from the database. The captions belong to the whole register, not to one line.
 */
#include "items/form_item_estrutura.h"

#include "items/mdl_ficha_tecnica.h"
#include "items/mdl_item.h"
#include "lookups/mdl_load.h"

using C = ord::ControleCadastro;
namespace F = MDL_FICHA_TECNICA;
using ord::campoSoLimpa;
using ord::kErro;
using ord::mostrarNaCombo;

EstruturaItem::EstruturaItem(QuadroItem& quadro, Ui::form_ITEM* controles)
    : ord::ParteDe<QuadroItem>(quadro), ui(ControlesEstruturaItem::de(controles)) {
  // The combos are campoSoLimpa because their text is not what is stored: valoresDoQuadro adds
  // their ids to the values. Each flag in botoesDaTela has a matching connect to a handler of this
  // class further down, so keep the two in step.
  estrutura_ = new C(
      {
          .tabela = F::TABELA_ESTRUTURA(),
          .fonte = F::FONTE_ESTRUTURA(),
          .lista = ui.lstv_Estrutura,
          .quadro = ui.frame_Estrutura,
          .adicionar = ui.cmd_AdicionarEstrutura,
          .excluir = ui.cmd_ExcluirEstrutura,
          .salvar = ui.cmd_SalvarEstrutura,
          .fechar = ui.cmd_fecha_estrutura,
          .colunas = {ord::Coluna::texto(QStringLiteral("Produto (Descri. Externo)"),
                                         QStringLiteral("DESCRI_EXT_PRODUTO"), 5250),
                      ord::Coluna::texto(QStringLiteral("Produto (Descr. Interno)"),
                                         QStringLiteral("DESCRI_INT_PRODUTO"), 5250),
                      colunaNumero(QStringLiteral("Qtde"), "Quantidade", 1200),
                      ord::Coluna::texto(QStringLiteral("Unidade"), QStringLiteral("Unidade"), 1050),
                      ord::Coluna::texto(QStringLiteral("Observações"), QStringLiteral("OBS"), 2250)},
          .campos = {campoSoLimpa(ui.cbo_ProdutoEstrutura), campoSoLimpa(ui.cbo_codigo_estrutura),
                     ord::campoNumeroBr(ui.txt_QtdeEstrutura, QStringLiteral("Quantidade"),
                                        QStringLiteral("Qtde"), {}, -1, ord::Vazio::Nulo),
                     campoSoLimpa(ui.cbo_unidade_estrutura),
                     C::campoTexto(ui.txt_ObsEstrutura, QStringLiteral("OBS")),
                     C::campoTexto(ui.txt_carac_1, QStringLiteral("Carac_1")),
                     C::campoTexto(ui.txt_carac_2, QStringLiteral("Carac_2")),
                     C::campoTexto(ui.txt_carac_3, QStringLiteral("Carac_3"))},
          .perguntaExcluir = {QStringLiteral("Deseja realmente Excluir essa Estrutura?"), QStringLiteral("EXCLUINDO"),
                              ord::Icone::Pergunta},
          .botoesDaTela = ord::BotaoDaTela::Adicionar | ord::BotaoDaTela::Excluir | ord::BotaoDaTela::Salvar |
                          ord::BotaoDaTela::Fechar | ord::BotaoDaTela::DuploClique,
          .tituloErro = kErro,
      },
      *this,
      this);

  // setChecked does not emit clicked, so this default runs no handler; LOAD_COMBO_ITEM_ESTRUTURA
  // reads it when the combos are filled.
  ui.opt_Descr_Externa->setChecked(true);
  using E = EstruturaItem;
  connect(ui.opt_Descr_Externa, &QRadioButton::clicked, this, &E::opt_Descr_Externa_Click);
  connect(ui.opt_Descr_Interna, &QRadioButton::clicked, this, &E::opt_Descr_Interna_Click);
  ord::ligarCombo(ui.cbo_ProdutoEstrutura, this, &E::cbo_ProdutoEstrutura_Click, &E::cbo_ProdutoEstrutura_Change);
  ord::ligarCombo(ui.cbo_codigo_estrutura, this, &E::cbo_codigo_estrutura_Click, &E::cbo_codigo_estrutura_Change);
  ord::ligarCombo(ui.cbo_unidade_estrutura, this, &E::cbo_unidade_estrutura_Click, &E::cbo_unidade_estrutura_Change);
  connect(ui.cmd_AdicionarEstrutura, &QAbstractButton::clicked, this, &E::cmd_AdicionarEstrutura_Click);
  connect(ui.cmd_SalvarEstrutura, &QAbstractButton::clicked, this, &E::cmd_SalvarEstrutura_Click);
  connect(ui.cmd_fecha_estrutura, &QAbstractButton::clicked, this, &E::cmd_fecha_estrutura_Click);
  connect(ui.cmd_ExcluirEstrutura, &QAbstractButton::clicked, this, &E::cmd_ExcluirEstrutura_Click);
  connect(ui.lstv_Estrutura, &QTreeView::doubleClicked, this, &E::lstv_Estrutura_DblClick);
  connect(ui.cmd_EDITAR_Carac, &QPushButton::clicked, this, &E::cmd_EDITAR_Carac_Click);
  connect(ui.cmd_CONFIRMAR_carac, &QToolButton::clicked, this, &E::cmd_CONFIRMAR_carac_Click);
  connect(ui.cmd_FECHAR_carac, &QToolButton::clicked, this, &E::cmd_FECHAR_carac_Click);
  connect(&quadro_, &QuadroItem::legendasPedidas, this, &E::CARREGA_LBL_CARAC);

  // The combos get their first contents when the frame asks for them, not while the screen is
  // being built.
  connect(&quadro_, &QuadroItem::caixasPedidas, this, [this] {
    quadro_.encher([&] { MDL_LOAD::LOAD_COMBO_UNIDADES(*ui.cbo_unidade_estrutura); });
    quadro_.encher([&] { LOAD_COMBO_ITEM_ESTRUTURA(); });
    quadro_.encher([&] { MDL_LOAD::LOAD_COMBO_ITENS(*ui.cbo_codigo_estrutura, 0, 0); });
  });
  quadro_.seguirFicha(*estrutura_, ui.frame_Estrutura);
  // A saved item is offered as a component at once.
  connect(&quadro_, &QuadroItem::itemGravado, this,
          [this] { ord::semFalha([this] { LOAD_COMBO_ITEM_ESTRUTURA(); }, kErroItem); });
}

// Code 3 lists the commercial description and 2 the internal one, so the list must be refilled
// whenever the option changes. The code combo uses 0.
void EstruturaItem::LOAD_COMBO_ITEM_ESTRUTURA() {
  MDL_LOAD::LOAD_COMBO_ITENS(*ui.cbo_ProdutoEstrutura, ui.opt_Descr_Externa->isChecked() ? 3 : 2, 0);
}

// The ids live outside the boxes. If they stayed after the boxes were emptied, the next new line
// could be saved with the previous component.
void EstruturaItem::aoLimpar() {
  produto_.limpar();
  unidade_.limpar();
}

// Returning false refuses the save. The component is checked first, so text with no id behind it
// is refused even when it reads like an item; then valoresPadrao reads the plain boxes and may
// refuse too, and the ids are added last.
bool EstruturaItem::valoresDoQuadro(ord::Valores& v) {
  if (produto_.id() == 0) {
    ord::aviso(QStringLiteral("Selecione um Item Válido."), ord::Icone::Critico, kErro);
    return false;
  }
  if (!estrutura_->valoresPadrao(v)) return false;
  v.emplace_back(QStringLiteral("ID_ITEM_PRODUTO"), produto_.id());
  v.emplace_back(QStringLiteral("ID_Unidade"), unidade_.id());
  return true;
}

// Each id is set before its text, since the texts are looked up from the id.
void EstruturaItem::carregarQuadro(const ord::Linha& l) {
  estrutura_->carregarPadrao(l);
  produto_.definir(l.inteiro(QStringLiteral("ID_ITEM_PRODUTO")), QString());
  // The commercial description whichever option is set, and the internal
  // code the code box lists.
  mostrarNaCombo(ui.cbo_ProdutoEstrutura, MDL_LOAD::RETORNA_CAMPO_ITEM(produto_.id(), 3));
  mostrarNaCombo(ui.cbo_codigo_estrutura, MDL_LOAD::RETORNA_CAMPO_ITEM(produto_.id(), 0));
  unidade_.definir(l.inteiro(QStringLiteral("ID_Unidade")), QString());
  mostrarNaCombo(ui.cbo_unidade_estrutura, ord::textoDaChave(unidade_.id(), &MDL_LOAD::RETORNA_UNIDADE, kErro));
}

// The choice is dropped before the refill, as its text may not exist in the other description's
// list.
void EstruturaItem::opt_Descr_Click() {
  LIMPA_DADOS_PRODUTO_ESTRUTURA();
  ord::semFalha([this] { LOAD_COMBO_ITEM_ESTRUTURA(); });
}

// The flag guards against re-entry: if emptying a combo leads back here through its change
// handler, the nested call returns at once. It must be set back to false at the end, or later
// calls would clear nothing.
void EstruturaItem::LIMPA_DADOS_PRODUTO_ESTRUTURA() {
  if (esquecendoProduto_) return;
  esquecendoProduto_ = true;
  produto_.limpar();
  unidade_.limpar();
  for (QComboBox* c : {ui.cbo_unidade_estrutura, ui.cbo_ProdutoEstrutura, ui.cbo_codigo_estrutura}) {
    C::esvaziar(c);
  }
  esquecendoProduto_ = false;
}

// The index counts in this combo's own list, so the id must be taken from it and not from the code
// combo.
void EstruturaItem::cbo_ProdutoEstrutura_Click(int indice) {
  produto_.escolher(*ui.cbo_ProdutoEstrutura, indice);
  CARREGA_DADOS_PRODUTO_ESTRUTURA();
}

void EstruturaItem::cbo_codigo_estrutura_Click(int indice) {
  produto_.escolher(*ui.cbo_codigo_estrutura, indice);
  CARREGA_DADOS_PRODUTO_ESTRUTURA();
}

void EstruturaItem::CARREGA_DADOS_PRODUTO_ESTRUTURA() {
  if (produto_.id() == 0) return;
  std::optional<ord::Linha> l;
  ord::semFalha([&] {
    // The LEFT JOIN still returns an item that has no unit; an inner join would make it look like
    // a missing one.
    l = ord::CONEXAO_BANCO().primeira(
        QStringLiteral("SELECT I.ID_Unidade, I.DESCRI_EXT_ITEM, I.COD_EXT_ITEM, U.Unidade FROM ITEM I "
                       "LEFT JOIN UNIDADES U ON U.ID_Unidade = I.ID_Unidade WHERE I.ID_ITEM = ? AND I.EXCLUIDO = 0"),
        {produto_.id()});
  });
  // Cleared before the result is checked, so that a failed read cannot leave the previous
  // component's unit beside the new one.
  unidade_.limpar();
  mostrarNaCombo(ui.cbo_unidade_estrutura, QString());
  // A failed read (shown), a deleted or missing component: nothing read, the component stays chosen.
  if (!l) return;
  unidade_.definir(l->inteiro(QStringLiteral("ID_Unidade")), QString());
  mostrarNaCombo(ui.cbo_unidade_estrutura, unidade_.id() > 0 ? l->texto(QStringLiteral("Unidade")) : QString());
  mostrarNaCombo(ui.cbo_ProdutoEstrutura, l->texto(QStringLiteral("DESCRI_EXT_ITEM")));
  // The commercial code, not the internal one the box lists; quietly, so that an
  // empty code does not forget the component just chosen.
  mostrarNaCombo(ui.cbo_codigo_estrutura, l->texto(QStringLiteral("COD_EXT_ITEM")));
}

// The labels are emptied first, so an early return shows blanks and not old captions. The position
// n, from 0 to 2, goes to LEGENDA_EXIBIDA along with the caption.
void EstruturaItem::CARREGA_LBL_CARAC() {
  QLabel* const rotulos[] = {ui.lbl_carac_1, ui.lbl_carac_2, ui.lbl_carac_3};
  for (QLabel* r : rotulos) r->clear();
  // With no item at all there is no carrier, and the labels stay empty; a
  // caption that cannot be read leaves its label empty too.
  const auto legendas = ord::lidoOuVazio([] { return MDL_ITEM::LEGENDAS_CARAC(ord::CONEXAO_BANCO()); }, kErroItem);
  if (!legendas) return;
  for (int n = 0; n < 3; ++n) {
    rotulos[n]->setText(MDL_ITEM::LEGENDA_EXIBIDA((*legendas)[static_cast<size_t>(n)], n));
  }
}

void EstruturaItem::CARREGA_TXT_CARAC_EDITANDO() {
  QLineEdit* const caixas[] = {ui.txt_carac_1_edit, ui.txt_carac_2_edit, ui.txt_carac_3_edit};
  // A failure leaves the boxes with what they had.
  const auto legendas = ord::lidoOuVazio([] { return MDL_ITEM::LEGENDAS_CARAC(ord::CONEXAO_BANCO()); }, kErroItem);
  if (!legendas) return;
  for (std::size_t n = 0; n < 3; ++n) {
    if (const auto& t = (*legendas)[n]) caixas[n]->setText(*t);
  }
}

// True means the captions were written. There are two ways to fail: an error during the write,
// caught by semFalha, or a write that found no item to hold them, which gets its own message.
bool EstruturaItem::SALVA_CARAC() {
  const std::array<QString, 3> textos{ui.txt_carac_1_edit->text(), ui.txt_carac_2_edit->text(),
                                      ui.txt_carac_3_edit->text()};
  bool salvo = false;
  if (!ord::semFalha([&] { salvo = MDL_ITEM::SALVA_CARAC(ord::CONEXAO_BANCO(), textos); }, kErroItem)) return false;
  if (salvo) return true;
  ord::aviso(QStringLiteral("Nenhum Item cadastrado: os nomes das Características ficam guardados no primeiro Item.\n"
                            "Cadastre um Item antes de alterá-los."),
             ord::Icone::Exclamacao, QStringLiteral("ATENÇÃO"));
  return false;
}

void EstruturaItem::cmd_EDITAR_Carac_Click() {
  CARREGA_TXT_CARAC_EDITANDO();
  ui.frm_carac_opt->raise();
  ui.frm_carac_opt->show();
  // Disabled while the frame is open, since another click would load the stored captions over what
  // is being typed.
  ui.cmd_EDITAR_Carac->setEnabled(false);
  ui.txt_carac_1_edit->setFocus(Qt::OtherFocusReason);
}

// Answering no, or a failed save, leaves the frame open with the typed text. After a save the
// labels are read again from the database, not copied from the boxes.
void EstruturaItem::cmd_CONFIRMAR_carac_Click() {
  if (!ord::pergunta(QStringLiteral("Deseja mesmo Alterar as Características?\r\n"
                                    "Ao clicar em Sim, as características em TODOS os Itens serão alteradas"),
                     QStringLiteral("ALTERANDO"))) {
    return;
  }
  if (!SALVA_CARAC()) return;
  ui.frm_carac_opt->hide();
  CARREGA_LBL_CARAC();
  ui.cmd_EDITAR_Carac->setEnabled(true);
}

// Closes without saving. The button must be enabled again here, or the captions could not be
// edited a second time.
void EstruturaItem::cmd_FECHAR_carac_Click() {
  ui.frm_carac_opt->hide();
  ui.cmd_EDITAR_Carac->setEnabled(true);
}
