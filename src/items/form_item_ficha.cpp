// The item's technical sheet on form_ITEM: bill of materials, specifications,
// routings with their steps, and the print options.
#include <QKeyEvent>
#include <QSignalBlocker>

#include "foundation/mdl_globais.h"
#include "items/form_item.h"
#include "items/mdl_ficha_tecnica.h"
#include "lookups/mdl_load.h"
#include "platform/nao_encontrado.h"
#include "platform/prompt.h"
#include "relatorio/mdl_relatorios.h"
#include "ui_form_item.h"

namespace {

using C = ord::ControleCadastro;
namespace F = MDL_FICHA_TECNICA;

using ord::kErro;

// A text set from code: no change handling runs (a code left empty must not
// forget the component just chosen).
void mostrarSemEventos(QComboBox* cbo, const QString& texto) {
  const QSignalBlocker bloqueio(cbo);
  // findText gives -1 for a text the list doesn't hold, and setting index -1 empties an editable
  // box. The text is therefore written last, so a value missing from the list is still shown.
  // Swapped, the index would overwrite it.
  const int i = cbo->findText(texto);
  cbo->setCurrentIndex(i);
  cbo->setEditText(texto);
}

// The display text of a key through its loader; empty when it cannot be read.
QString textoDe(qint64 id, const std::function<QString(qint64)>& texto) {
  // A key of zero or less means nothing was chosen, so the loader isn't called. Further down, a
  // missing row gives an empty text silently, while a database error is shown first. In these
  // cases the caller gets an empty text and can go on filling the frame.
  if (id <= 0) return {};
  try {
    return texto(id);
  } catch (const ord::NaoEncontrado&) {
    return {};
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return {};
  }
}

ord::Coluna colunaNumero(const QString& titulo, const char* nome, int twips) {
  return ord::Coluna::numero(titulo, QString::fromLatin1(nome), twips, QString());
}

// A box whose typed text a rule reads; a text it cannot read refuses the
// save with a message naming the box.
C::Campo campoRegra(QWidget* w, const char* coluna, std::optional<QVariant> (*regra)(const QString&),
                    const QString& rotulo, const QString& esperado,
                    std::function<QString(const ord::Linha&)> carregar) {
  // Starts from a plain text field and replaces both directions: the rule turns the typed text
  // into the value to write, and the loader turns the stored value into text. The rule returns an
  // optional so that an unreadable text stays apart from a value that is itself null.
  C::Campo c = C::campoTexto(w, QString::fromLatin1(coluna));
  c.gravar = regra;
  c.carregar = std::move(carregar);
  c.invalido = {F::MENSAGEM_INVALIDO(rotulo, esperado), kErro};
  return c;
}

C::Campo campoNumero(QWidget* w, const char* coluna, const char* rotulo) {
  // Copied into a QString and captured by value, because the lambda is kept in the field and runs
  // at later loads, after this call has returned.
  const QString col = QString::fromLatin1(coluna);
  return campoRegra(w, coluna, &F::NUMERO, QString::fromUtf8(rotulo), F::ESPERADO_NUMERO,
                    [col](const ord::Linha& l) { return F::TEXTO_NUMERO(l, col); });
}

// The rule and the loader are a pair: F::DATA has to accept what F::TEXTO_DATA shows, or a line
// opened and saved unchanged would be refused. The same holds for F::NUMERO and F::TEXTO_NUMERO
// above.
C::Campo campoData(QWidget* w, const char* coluna, const char* rotulo) {
  const QString col = QString::fromLatin1(coluna);
  return campoRegra(w, coluna, &F::DATA, QString::fromUtf8(rotulo), F::ESPERADO_DATA,
                    [col](const ord::Linha& l) { return F::TEXTO_DATA(l, col); });
}

using ord::campoSoLimpa;

}  // namespace

// Creates the four controllers, with routings and steps both built in montarRoteiros. It has to
// run before abrirFicha, which uses all four pointers without testing them.
void form_ITEM::montarFicha() {
  montarEstrutura();
  montarEspecificacoes();
  montarRoteiros();

  connect(ui->cmd_IMPRIMIR, &QToolButton::clicked, this, &form_ITEM::cmd_IMPRIMIR_Click);
  connect(ui->cmd_ImprimirBarcode, &QPushButton::clicked, this, &form_ITEM::cmd_ImprimirBarcode_Click);
  connect(ui->cmd_ImprimirFTP, &QPushButton::clicked, this, &form_ITEM::cmd_ImprimirFTP_Click);
  connect(ui->cmd_ImprimirFolhaProcesso, &QPushButton::clicked, this, &form_ITEM::cmd_ImprimirFolhaProcesso_Click);
  connect(ui->cmd_ImprimirFTPValorizada, &QPushButton::clicked, this, &form_ITEM::cmd_ImprimirFTPValorizada_Click);
}

// Moves the whole sheet to another item. Bill of materials, specifications and routings take the
// item as parent, while steps hang on a routing and are handled apart.
void form_ITEM::abrirFicha(qint64 idItem) {
  for (C* c : {estrutura_, especificacoes_, roteiros_}) {
    // The frame is closed before the parent changes, since what it holds belongs to the item being
    // left.
    if (c->quadroAberto()) c->fecharQuadroClick();
    c->definirPai(idItem);
  }
  // Closed through the form's own handler, not the controller's, because that handler also enables
  // the routing list again after a new step had locked it.
  if (etapas_->quadroAberto()) cmd_fechar_operacoes_Click();
  // No routing of the new item has been clicked yet, so the step list gets parent 0. In that state
  // cmd_AdicionarOperacao_Click asks for a routing instead of opening the frame.
  etapas_->definirPai(0);
}

// ---------------------------------------------------------------- bill of materials

void form_ITEM::montarEstrutura() {
  // The component and unit boxes are campoSoLimpa fields: their keys are not taken from the text
  // but added by GanchosEstrutura::valoresDoQuadro and shown by its carregarQuadro. Each flag in
  // botoesDaTela has its connect further down in this method, so a flag and its connect must be
  // added or removed together.
  estrutura_ = new C(
      {
          .tabela = F::TABELA_ESTRUTURA(),
          .fonte = F::FONTE_ESTRUTURA(),
          .lista = ui->lstv_Estrutura,
          .quadro = ui->frame_Estrutura,
          .adicionar = ui->cmd_AdicionarEstrutura,
          .excluir = ui->cmd_ExcluirEstrutura,
          .salvar = ui->cmd_SalvarEstrutura,
          .fechar = ui->cmd_fecha_estrutura,
          .colunas = {ord::Coluna::texto(QStringLiteral("Produto (Descri. Externo)"),
                                         QStringLiteral("DESCRI_EXT_PRODUTO"), 5250),
                      ord::Coluna::texto(QStringLiteral("Produto (Descr. Interno)"),
                                         QStringLiteral("DESCRI_INT_PRODUTO"), 5250),
                      colunaNumero(QStringLiteral("Qtde"), "Quantidade", 1200),
                      ord::Coluna::texto(QStringLiteral("Unidade"), QStringLiteral("Unidade"), 1050),
                      ord::Coluna::texto(QStringLiteral("Observações"), QStringLiteral("OBS"), 2250)},
          .campos = {campoSoLimpa(ui->cbo_ProdutoEstrutura), campoSoLimpa(ui->cbo_codigo_estrutura),
                     campoNumero(ui->txt_QtdeEstrutura, "Quantidade", "Qtde"), campoSoLimpa(ui->cbo_unidade_estrutura),
                     C::campoTexto(ui->txt_ObsEstrutura, QStringLiteral("OBS")),
                     C::campoTexto(ui->txt_carac_1, QStringLiteral("Carac_1")),
                     C::campoTexto(ui->txt_carac_2, QStringLiteral("Carac_2")),
                     C::campoTexto(ui->txt_carac_3, QStringLiteral("Carac_3"))},
          .perguntaExcluir = {QStringLiteral("Deseja realmente Excluir essa Estrutura?"), QStringLiteral("EXCLUINDO"),
                              ord::Icone::Pergunta},
          .botoesDaTela = ord::BotaoDaTela::Adicionar | ord::BotaoDaTela::Excluir | ord::BotaoDaTela::Salvar |
                          ord::BotaoDaTela::Fechar | ord::BotaoDaTela::DuploClique,
          .tituloErro = kErro,
      },
      ganchosEstrutura_,
      this);

  // setChecked doesn't emit clicked, so marking the default option doesn't run opt_Descr_Click and
  // loads no combo here.
  ui->opt_Descr_Externa->setChecked(true);
  connect(ui->opt_Descr_Externa, &QRadioButton::clicked, this, &form_ITEM::opt_Descr_Externa_Click);
  connect(ui->opt_Descr_Interna, &QRadioButton::clicked, this, &form_ITEM::opt_Descr_Interna_Click);
  // The signal activated comes from a choice by the user, not from an index set in code, so
  // filling the boxes doesn't start another read of the component. editTextChanged does fire for
  // texts set in code, which is why the loading methods go through mostrarSemEventos.
  connect(ui->cbo_ProdutoEstrutura, &QComboBox::activated, this, &form_ITEM::cbo_ProdutoEstrutura_Click);
  connect(ui->cbo_codigo_estrutura, &QComboBox::activated, this, &form_ITEM::cbo_codigo_estrutura_Click);
  connect(ui->cbo_ProdutoEstrutura, &QComboBox::editTextChanged, this, &form_ITEM::cbo_ProdutoEstrutura_Change);
  connect(ui->cbo_codigo_estrutura, &QComboBox::editTextChanged, this, &form_ITEM::cbo_codigo_estrutura_Change);
  connect(ui->cbo_unidade_estrutura, &QComboBox::activated, this, &form_ITEM::cbo_unidade_estrutura_Click);
  connect(ui->cbo_unidade_estrutura, &QComboBox::editTextChanged, this, &form_ITEM::cbo_unidade_estrutura_Change);
  connect(ui->cmd_AdicionarEstrutura, &QAbstractButton::clicked, this,
          &form_ITEM::cmd_AdicionarEstrutura_Click);
  connect(ui->cmd_SalvarEstrutura, &QAbstractButton::clicked, this,
          &form_ITEM::cmd_SalvarEstrutura_Click);
  connect(ui->cmd_fecha_estrutura, &QAbstractButton::clicked, this,
          &form_ITEM::cmd_fecha_estrutura_Click);
  connect(ui->cmd_ExcluirEstrutura, &QAbstractButton::clicked, this,
          &form_ITEM::cmd_ExcluirEstrutura_Click);
  connect(ui->lstv_Estrutura, &QTreeView::doubleClicked, this,
          &form_ITEM::lstv_Estrutura_DblClick);
}

void form_ITEM::GanchosEstrutura::aoAdicionar() { t.CARREGA_LBL_CARAC(); }

// The chosen keys live outside the boxes, so they are reset here as well. A key left over from the
// former line would pass the test in valoresDoQuadro and be saved with a new one.
void form_ITEM::GanchosEstrutura::aoLimpar() {
  t.produtoEstrutura_.limpar();
  t.unidadeEstrutura_.limpar();
}

bool form_ITEM::GanchosEstrutura::valoresDoQuadro(ord::Valores& v) {
  // What counts is the key, not the text. In a cleared frame, typing a description without picking
  // it from the list leaves the id at 0, and the save is refused here before the other boxes are
  // read.
  if (t.produtoEstrutura_.id() == 0) {
    ord::aviso(QStringLiteral("Selecione um Item Válido."), ord::Icone::Critico, kErro);
    return false;
  }
  if (!t.estrutura_->valoresPadrao(v)) return false;
  v.emplace_back(QStringLiteral("ID_ITEM_PRODUTO"), t.produtoEstrutura_.id());
  // The unit is not checked: when none is chosen its key goes in as 0.
  v.emplace_back(QStringLiteral("ID_Unidade"), t.unidadeEstrutura_.id());
  return true;
}

void form_ITEM::GanchosEstrutura::carregarQuadro(const ord::Linha& l) {
  // The standard load comes first and the keys after it. Should a component box be emptied with
  // its signals on, cbo_Estrutura_Change would forget both keys, so they must not be set before
  // that.
  t.estrutura_->carregarPadrao(l);
  t.produtoEstrutura_.definir(l.inteiro(QStringLiteral("ID_ITEM_PRODUTO")), QString());
  // The commercial description whichever option is set, and the internal
  // code the code box lists.
  mostrarSemEventos(t.ui->cbo_ProdutoEstrutura, MDL_LOAD::RETORNA_CAMPO_ITEM(t.produtoEstrutura_.id(), 3));
  mostrarSemEventos(t.ui->cbo_codigo_estrutura, MDL_LOAD::RETORNA_CAMPO_ITEM(t.produtoEstrutura_.id(), 0));
  t.unidadeEstrutura_.definir(l.inteiro(QStringLiteral("ID_Unidade")), QString());
  // A line without a unit has key 0, for which textoDe returns an empty text without a read,
  // leaving the box blank.
  mostrarSemEventos(t.ui->cbo_unidade_estrutura, textoDe(t.unidadeEstrutura_.id(), &MDL_LOAD::RETORNA_UNIDADE));
}

void form_ITEM::opt_Descr_Click() {
  // The choice is dropped before the list is loaded again, because an index or text taken from the
  // former list need not match the new one. If the load fails, the error is shown and the
  // component stays cleared.
  LIMPA_DADOS_PRODUTO_ESTRUTURA();
  try {
    LOAD_COMBO_ITEM_ESTRUTURA();
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
}

void form_ITEM::LIMPA_DADOS_PRODUTO_ESTRUTURA() {
  // Emptying a box can fire editTextChanged with an empty text, which leads back here through
  // cbo_Estrutura_Change. For example, the user erases the code: the flag is set, emptying the
  // description box calls this method again, and that inner call returns at once. Without the flag
  // the calls would nest.
  if (esquecendoProduto_) return;
  esquecendoProduto_ = true;
  produtoEstrutura_.limpar();
  unidadeEstrutura_.limpar();
  for (QComboBox* c : {ui->cbo_unidade_estrutura, ui->cbo_ProdutoEstrutura, ui->cbo_codigo_estrutura}) {
    C::esvaziar(c);
  }
  esquecendoProduto_ = false;
}

void form_ITEM::cbo_Estrutura_Change(const QString& texto) {
  // A partly erased or retyped text leaves the keys alone; it is the empty text that drops
  // component and unit together.
  if (texto.isEmpty()) LIMPA_DADOS_PRODUTO_ESTRUTURA();
}

// The description box and the code box feed the same produtoEstrutura_, so the last pick in either
// one counts. The load that follows rewrites both texts, keeping the two boxes on the same
// component.
void form_ITEM::cbo_ProdutoEstrutura_Click(int indice) {
  produtoEstrutura_.escolher(*ui->cbo_ProdutoEstrutura, indice);
  CARREGA_DADOS_PRODUTO_ESTRUTURA();
}

void form_ITEM::cbo_codigo_estrutura_Click(int indice) {
  produtoEstrutura_.escolher(*ui->cbo_codigo_estrutura, indice);
  CARREGA_DADOS_PRODUTO_ESTRUTURA();
}

void form_ITEM::cbo_unidade_estrutura_Click(int indice) {
  // Replaces the unit that came with the component. Picking a component again afterwards brings
  // that component's unit back in its place.
  unidadeEstrutura_.escolher(*ui->cbo_unidade_estrutura, indice);
}

void form_ITEM::CARREGA_DADOS_PRODUTO_ESTRUTURA() {
  // With no key there is nothing to look up, and the boxes stay as they are.
  if (produtoEstrutura_.id() == 0) return;
  // Stays empty both when the query fails and when it finds no row, so the two cases share the
  // path after the try block.
  std::optional<ord::Linha> l;
  try {
    // The LEFT JOIN keeps a component that has no unit: its row still comes back with the
    // description and code, and with the unit name empty. An inner join would make it look like a
    // missing component.
    l = ord::CONEXAO_BANCO().primeira(
        QStringLiteral("SELECT I.ID_Unidade, I.DESCRI_EXT_ITEM, I.COD_EXT_ITEM, U.Unidade FROM ITEM I "
                       "LEFT JOIN UNIDADES U ON U.ID_Unidade = I.ID_Unidade WHERE I.ID_ITEM = ? AND I.EXCLUIDO = 0"),
        {produtoEstrutura_.id()});
  } catch (const ord::ErroBanco& e) {
    // Shown; what cannot be read leaves the boxes as they are, the component chosen.
    ord::erro(e.texto(), kErro);
  }
  // The former component's unit is dropped before the test for a row. Say component 10 brought
  // unit 3 and the user then picks 11, which can't be read: the choice is 11 with unit 0, not 11
  // with the unit of 10.
  unidadeEstrutura_.limpar();
  mostrarSemEventos(ui->cbo_unidade_estrutura, QString());
  // A deleted or missing component: nothing read, the component stays chosen.
  if (!l) return;
  unidadeEstrutura_.definir(l->inteiro(QStringLiteral("ID_Unidade")), QString());
  // The key decides whether a name is shown, so a component with unit 0 gets a blank box. A key
  // whose unit row is gone is kept, though its name is blank too.
  mostrarSemEventos(ui->cbo_unidade_estrutura,
                    unidadeEstrutura_.id() > 0 ? l->texto(QStringLiteral("Unidade")) : QString());
  mostrarSemEventos(ui->cbo_ProdutoEstrutura, l->texto(QStringLiteral("DESCRI_EXT_ITEM")));
  // The commercial code, not the internal one the box lists.
  mostrarSemEventos(ui->cbo_codigo_estrutura, l->texto(QStringLiteral("COD_EXT_ITEM")));
}

// ---------------------------------------------------------------- specifications

std::optional<qint64> form_ITEM::participante(QComboBox* cbo, const ord::EscolhaCombo& p, const QString& rotulo) {
  // Turns the box into the key to save, with three outcomes: no value refuses the save after
  // telling the user, 0 means the box was left empty, and any other number is the participant. A
  // name typed instead of picked is looked up in the database.
  const QString texto = cbo->currentText();
  // The participant loaded or picked, while the box shows what went with it
  // (a deleted participant shows nothing and is kept).
  if (texto == p.texto()) return p.id();
  // This test has to follow the comparison above. A deleted participant with key 7 loads with an
  // empty text, so box and choice match and 7 is returned; testing for empty first would turn it
  // into 0. When a name that was shown is erased, the texts differ and 0 is returned here.
  if (texto.isEmpty()) return 0;
  qint64 id = 0;
  try {
    id = MDL_LOAD::RETORNA_ID_ENTIDADE(texto, 0);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return std::nullopt;
  }
  if (id == 0) {
    ord::aviso(QStringLiteral("Participante não encontrado em \"%1\": %2\nEscolha um participante da lista.")
                   .arg(rotulo, texto),
               ord::Icone::Critico, kErro);
    // The focus goes to the box at fault, since two boxes use this method.
    cbo->setFocus(Qt::OtherFocusReason);
    return std::nullopt;
  }
  return id;
}

void form_ITEM::montarEspecificacoes() {
  // The check box is not written from its field: the in-use mark depends on the item's other
  // specifications, so valoresDoQuadro, gravarJunto and carregarQuadro deal with it.
  C::Campo emUso = campoSoLimpa(ui->chk_Atual);
  // No delete button is given to this controller; deleting goes through
  // EXCLUIR_ITENS_ESPECIFICACOES, which runs its own transaction.
  especificacoes_ = new C(
      {
          .tabela = F::TABELA_ESPECIFICACOES(),
          .ordem = F::ORDEM_ESPECIFICACOES(),
          .lista = ui->lstv_Especificacoes,
          .quadro = ui->frame_PadroesVisuais,
          .adicionar = ui->cmd_AdicionarPadroes,
          .salvar = ui->cmd_SalvarPadraoVisual,
          .fechar = ui->cmd_FecharEspecificacao,
          .colunas = {ord::Coluna::texto(QStringLiteral("ID_Item"), QStringLiteral("ID_ITEM"), 1050),
                      ord::Coluna::texto(QStringLiteral("Nº"), QStringLiteral("Numero"), 900),
                      ord::Coluna::texto(QStringLiteral("Rev."), QStringLiteral("Revisao"), 900),
                      ord::Coluna::texto(QStringLiteral("Detalhes da Folha de Processos"), QStringLiteral("OBS"), 9300),
                      ord::Coluna::marca(QStringLiteral("Em uso"), QStringLiteral("Especificacao_Atual"), 1050,
                                         QStringLiteral("SIM"), QStringLiteral("NÃO"), Qt::AlignLeft)},
          .campos = {C::campoTexto(ui->txt_Num_Especificacao, QStringLiteral("Numero")),
                     C::campoTexto(ui->txt_Revisao, QStringLiteral("Revisao")),
                     campoSoLimpa(ui->cbo_Entidade_Elaborado),
                     campoData(ui->txt_Dt_Elaborado, "Data_Elaboracao", "Data Elaboração"),
                     campoSoLimpa(ui->cbo_Entidade_Revisado),
                     campoData(ui->txt_Dt_Revisado, "Data_Revisao", "Data Revisão"),
                     C::campoTexto(ui->txt_Especificacoes, QStringLiteral("OBS")), emUso},
          .botoesDaTela = ord::BotaoDaTela::Adicionar | ord::BotaoDaTela::Salvar | ord::BotaoDaTela::Fechar |
                          ord::BotaoDaTela::DuploClique,
          .tituloErro = kErro,
      },
      ganchosEspecificacoes_,
      this);

  const auto escolher = [this](QComboBox* cbo, ord::EscolhaCombo& p) {
    // The choice is captured by reference, which holds because both callers pass members of the
    // form. With the form as context, the connection ends when the form is destroyed, so the
    // reference isn't used after that.
    connect(cbo, &QComboBox::activated, this, [cbo, &p](int i) { p.escolher(*cbo, i); });
  };
  escolher(ui->cbo_Entidade_Elaborado, elaborado_);
  escolher(ui->cbo_Entidade_Revisado, revisado_);
  connect(ui->cmd_AdicionarPadroes, &QAbstractButton::clicked, this,
          &form_ITEM::cmd_AdicionarPadroes_Click);
  connect(ui->cmd_SalvarPadraoVisual, &QAbstractButton::clicked, this,
          &form_ITEM::cmd_SalvarPadraoVisual_Click);
  connect(ui->cmd_FecharEspecificacao, &QAbstractButton::clicked, this,
          &form_ITEM::cmd_FecharEspecificacao_Click);
  connect(ui->lstv_Especificacoes, &QTreeView::doubleClicked, this,
          &form_ITEM::lstv_Especificacoes_DblClick);
}

void form_ITEM::GanchosEspecificacoes::aoLimpar() {
  t.elaborado_.limpar();
  t.revisado_.limpar();
  // A new specification starts with the system date in both boxes. The text is read back by
  // F::DATA on saving, so it has to be in a form that rule accepts. A stored specification takes
  // its dates from its own fields in carregarPadrao.
  t.ui->txt_Dt_Elaborado->setText(MDL_GLOBAIS::DATA_SISTEMA_TEXTO());
  t.ui->txt_Dt_Revisado->setText(MDL_GLOBAIS::DATA_SISTEMA_TEXTO());
}

void form_ITEM::GanchosEspecificacoes::carregarQuadro(const ord::Linha& l) {
  t.especificacoes_->carregarPadrao(l);
  const auto carregar = [&](QComboBox* cbo, ord::EscolhaCombo& p, const char* coluna) {
    // A negative key is brought to 0 and so treated as no participant; for example -1 becomes 0.
    const qint64 id = std::max<qint64>(0, l.inteiro(QString::fromLatin1(coluna)));
    // The name is kept beside the key because participante later compares it with the box. An
    // unchanged box then returns this same key without a lookup by name, which matters when two
    // participants share a name.
    p.definir(id, MDL_LOAD::RETORNA_NOME_ENTIDADE(id, 0));
    // The index is set before the text, since -1 for a name not in the list would empty the box.
    // Signals need no blocking for the choice: it is tied to activated, which code doesn't
    // trigger.
    cbo->setCurrentIndex(cbo->findText(p.texto()));
    cbo->setEditText(p.texto());
  };
  carregar(t.ui->cbo_Entidade_Elaborado, t.elaborado_, "ID_ENTIDADE_ELABORADO");
  carregar(t.ui->cbo_Entidade_Revisado, t.revisado_, "ID_ENTIDADE_REVISADO");
  t.ui->chk_Atual->setChecked(l.logico(QStringLiteral("Especificacao_Atual")));
}

bool form_ITEM::GanchosEspecificacoes::valoresDoQuadro(ord::Valores& v) {
  // Both participants are settled before anything is added to the values, so a name that can't be
  // found stops the save with v untouched.
  const auto elab = t.participante(t.ui->cbo_Entidade_Elaborado, t.elaborado_, QStringLiteral("Elaborado por"));
  if (!elab) return false;
  const auto rev = t.participante(t.ui->cbo_Entidade_Revisado, t.revisado_, QStringLiteral("Revisado por"));
  if (!rev) return false;
  if (!t.especificacoes_->valoresPadrao(v)) return false;
  v.emplace_back(QStringLiteral("ID_ENTIDADE_ELABORADO"), *elab);
  v.emplace_back(QStringLiteral("ID_ENTIDADE_REVISADO"), *rev);
  // Written out of use here; the rule below puts the row in use once the
  // item's other specifications have left it.
  v.emplace_back(QStringLiteral("Especificacao_Atual"), 0);
  // Read with the other boxes, before the save's transaction opens.
  t.especificacaoEmUso_ = t.ui->chk_Atual->isChecked();
  return true;
}

void form_ITEM::GanchosEspecificacoes::antesDeGravar(ord::Banco& b) {
  // This hook and gravarJunto both take the item from paiDoQuadro, so the lock and the change of
  // the in-use mark concern the same item. Changing one of them alone would lock one item's
  // specifications and alter another's.
  F::TRAVA_ESPECIFICACOES(b, t.especificacoes_->paiDoQuadro());
}

void form_ITEM::GanchosEspecificacoes::gravarJunto(ord::Banco& b, qint64 id) {
  // Needs the key of the saved row, so it can't be merged into valoresDoQuadro. With the box
  // ticked, a specification saved as 9 is first written with the mark at 0, and this call then
  // receives 9 and true. It uses the flag read earlier, not the check box.
  F::DEFINE_EM_USO(b, t.especificacoes_->paiDoQuadro(), id, t.especificacaoEmUso_);
}

bool form_ITEM::EXCLUIR_ITENS_ESPECIFICACOES() {
  // Returns false without a message when no line is selected. The caller can't tell this from a
  // deletion that wasn't done or one that failed.
  const qint64 id = especificacoes_->idSelecionado();
  if (id == 0) return false;
  try {
    ord::Banco& b = ord::CONEXAO_BANCO();
    ord::Transacao t(b);
    // The deletion and its timestamp go through one transaction. If this call throws, confirmar is
    // not reached and the handler below shows the error.
    const bool feito = F::EXCLUIR_ITENS_ESPECIFICACOES(b, id, MDL_GLOBAIS::CARIMBO());
    t.confirmar();
    // The list is read again after confirmar, so that it shows the confirmed state, and it is left
    // alone when nothing was deleted.
    if (feito) CARREGA_LISTVIEW_ITENS_ESPECIFICACOES();
    return feito;
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return false;
  }
}

// ---------------------------------------------------------------- routings and steps

void form_ITEM::montarRoteiros() {
  // The routing name is the one required box. The delete question isn't configured here because
  // GanchosRoteiros::confirmarExclusao builds it from the selected row.
  roteiros_ = new C(
      {
          .tabela = F::TABELA_ROTEIROS(),
          .lista = ui->ListV_RoteiroProducao,
          .quadro = ui->frame_RoteiroProducao,
          .adicionar = ui->cmd_AdicionarRoteiro,
          .excluir = ui->cmd_ExcluirRoteiro,
          .salvar = ui->cmd_SalvarRoteiro,
          .fechar = ui->cmd_FecharFrame,
          .colunas = {ord::Coluna::texto(QStringLiteral("Roteiro"), QStringLiteral("Roteiro_Nome"), 2250),
                      ord::Coluna::texto(QStringLiteral("Observações"), QStringLiteral("OBS"), 3450)},
          .campos = {C::campoTexto(ui->txt_Roteiro_Nome, QStringLiteral("Roteiro_Nome")),
                     C::campoTexto(ui->txt_Roteiro_Obs, QStringLiteral("OBS"))},
          .obrigatorios = {{.controles = {ui->txt_Roteiro_Nome},
                            .mensagens = {{QStringLiteral(
                                               "Nome do Roteiro em branco. Adicione um nome para o Roteiro."),
                                           kErro}}}},
          .teclasNaTela = true,  // its own key-release handler
          .botoesDaTela = ord::BotaoDaTela::Adicionar | ord::BotaoDaTela::Excluir | ord::BotaoDaTela::Salvar |
                          ord::BotaoDaTela::Fechar | ord::BotaoDaTela::DuploClique,
          .tituloErro = kErro,
      },
      ganchosRoteiros_,
      this);
  // The form's eventFilter sees the list's events before the list does, and this is how the key
  // releases announced by teclasNaTela reach the form.
  ui->ListV_RoteiroProducao->installEventFilter(this);

  // A step without an operation lists 0, as its key reads.
  ord::Coluna operacao = ord::Coluna::inteiro(QStringLiteral("Operação"), QStringLiteral("ID_OPERACOES"), 1050);
  operacao.calculada = [](const ord::LinhaLista& l) {
    return QString::number(l.inteiro(QStringLiteral("ID_OPERACOES")));
  };
  // The add and close buttons are not given to this controller: their handlers in the form also
  // lock and unlock the routing list. focaPrimeiroCampo is off because the first field is the
  // read-only routing name; cmd_AdicionarOperacao_Click puts the focus in the sequence box
  // instead.
  etapas_ = new C(
      {
          .tabela = F::TABELA_ETAPAS(),
          .fonte = F::FONTE_ETAPAS(),
          .ordem = F::ORDEM_ETAPAS(),
          .lista = ui->lstv_Operacoes,
          .quadro = ui->Frame_Operacoes,
          .salvar = ui->cmd_SalvarOperacao,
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
          .campos = {campoSoLimpa(ui->txt_operacao_roteiro),
                     campoRegra(ui->cbo_Operacao_Sequencia, "Sequencia", &F::SEQUENCIA,
                                QStringLiteral("Operação (Seq)"), F::ESPERADO_SEQUENCIA,
                                [](const ord::Linha& l) { return l.texto(QStringLiteral("Sequencia")); }),
                     campoSoLimpa(ui->cbo_Operacao_nome), campoNumero(ui->txt_Operacao_valor, "Valor", "Valor"),
                     campoSoLimpa(ui->cbo_Operacao_Unidade),
                     campoNumero(ui->txt_Operacao_Valor_Min, "Valor_Min", "Tol. Min"),
                     campoNumero(ui->txt_Operacao_Valor_Max, "Valor_Max", "Tol.Max."),
                     campoNumero(ui->txt_Operacao_Setup, "Setup", "T Setup (Min)"),
                     campoNumero(ui->txt_Operacao_PC_Hora, "PC_Hora", "Pç/Hora"),
                     C::campoTexto(ui->txt_CaracteristicasOperacoes, QStringLiteral("OBS")),
                     C::campoMarca(ui->chk_ultima_etapa, QStringLiteral("Ultima_Etapa"))},
          .focaPrimeiroCampo = false,
          .botoesDaTela = ord::BotaoDaTela::Salvar | ord::BotaoDaTela::DuploClique,
          .tituloErro = kErro,
      },
      ganchosEtapas_,
      this);
  // The routing's name is shown, not typed: the step goes under the routing it was opened with.
  ui->txt_operacao_roteiro->setReadOnly(true);

  connect(ui->cmd_AdicionarOperacao, &QToolButton::clicked, this, &form_ITEM::cmd_AdicionarOperacao_Click);
  connect(ui->cmd_fechar_operacoes, &QToolButton::clicked, this, &form_ITEM::cmd_fechar_operacoes_Click);
  connect(ui->cbo_Operacao_nome, &QComboBox::activated, this, &form_ITEM::cbo_Operacao_nome_Click);
  connect(ui->cbo_Operacao_nome, &QComboBox::editTextChanged, this, &form_ITEM::cbo_Operacao_nome_Change);
  connect(ui->cbo_Operacao_Unidade, &QComboBox::activated, this, &form_ITEM::cbo_Operacao_Unidade_Click);
  connect(ui->cbo_Operacao_Unidade, &QComboBox::editTextChanged, this, &form_ITEM::cbo_Operacao_Unidade_Change);
  connect(ui->cmd_AdicionarRoteiro, &QAbstractButton::clicked, this,
          &form_ITEM::cmd_AdicionarRoteiro_Click);
  connect(ui->cmd_SalvarRoteiro, &QAbstractButton::clicked, this,
          &form_ITEM::cmd_SalvarRoteiro_Click);
  connect(ui->cmd_ExcluirRoteiro, &QAbstractButton::clicked, this,
          &form_ITEM::cmd_ExcluirRoteiro_Click);
  connect(ui->cmd_FecharFrame, &QAbstractButton::clicked, this,
          &form_ITEM::cmd_FecharFrame_Click);
  connect(ui->ListV_RoteiroProducao, &QTreeView::doubleClicked, this,
          &form_ITEM::ListV_RoteiroProducao_DblClick);
  connect(ui->cmd_SalvarOperacao, &QAbstractButton::clicked, this,
          &form_ITEM::cmd_SalvarOperacao_Click);
  connect(ui->lstv_Operacoes, &QTreeView::doubleClicked, this,
          &form_ITEM::lstv_Operacoes_DblClick);
}

void form_ITEM::GanchosRoteiros::aoClicar(qint64) { t.ListV_RoteiroProducao_Click(); }

bool form_ITEM::GanchosRoteiros::confirmarExclusao(qint64, const ord::LinhaLista& item) {
  // Asked here and not through perguntaExcluir, since the text includes a value from the selected
  // row, which a fixed question couldn't hold.
  return ord::pergunta(QStringLiteral("Roteiro: ") + item.texto(1) +
                           QStringLiteral("\r\n\r\nAtenção!! Deseja realmente Excluir esse Roteiro ?"),
                       QStringLiteral("EXCLUINDO"));
}

// The deleted routing's steps stay as they are, out of every list.
void form_ITEM::GanchosRoteiros::depoisDeExcluir(qint64) { t.etapas_->definirPai(0); }

void form_ITEM::GanchosEtapas::aoLimpar() {
  // As with the component, the keys are held outside the boxes; left over, they would go into the
  // next step saved.
  t.operacaoEtapa_.limpar();
  t.unidadeEtapa_.limpar();
}

bool form_ITEM::GanchosEtapas::valoresDoQuadro(ord::Valores& v) {
  if (!t.etapas_->valoresPadrao(v)) return false;
  // Unlike the component of a bill of materials, the operation is not required: with none chosen,
  // 0 is written, and the list shows that 0.
  v.emplace_back(QStringLiteral("ID_OPERACOES"), t.operacaoEtapa_.id());
  v.emplace_back(QStringLiteral("ID_Unidade"), t.unidadeEtapa_.id());
  return true;
}

// Runs with the key of the step just written and on the connection it is handed, because the
// step's parent here is the routing and not the item.
void form_ITEM::GanchosEtapas::gravarJunto(ord::Banco& b, qint64 id) { F::ITEM_DA_ETAPA(b, id); }

void form_ITEM::GanchosEtapas::carregarQuadro(const ord::Linha& l) {
  t.etapas_->carregarPadrao(l);
  // The name comes from the routing key in the step's own row, not from the selection in the
  // routing list, which may be on another routing.
  t.ui->txt_operacao_roteiro->setText(
      textoDe(l.inteiro(QStringLiteral("ID_ITEM_ROTEIRO")), &MDL_LOAD::RETORNA_ROTEIRO_ITEM));
  // The choice gets the key with an empty text because nothing compares the text later:
  // valoresDoQuadro writes the key alone. The name in the box is looked up separately, and a
  // failed lookup leaves it blank with the key intact.
  t.operacaoEtapa_.definir(l.inteiro(QStringLiteral("ID_OPERACOES")), QString());
  mostrarSemEventos(t.ui->cbo_Operacao_nome, textoDe(t.operacaoEtapa_.id(), &MDL_LOAD::RETORNA_OPERACAO));
  t.unidadeEtapa_.definir(l.inteiro(QStringLiteral("ID_Unidade")), QString());
  mostrarSemEventos(t.ui->cbo_Operacao_Unidade, textoDe(t.unidadeEtapa_.id(), &MDL_LOAD::RETORNA_UNIDADE));
}

void form_ITEM::GanchosEtapas::depoisDeSalvar(qint64) {
  // Undoes the lock set by cmd_AdicionarOperacao_Click. A save doesn't go through
  // cmd_fechar_operacoes_Click, so without this the routing list would stay disabled after a new
  // step.
  t.ui->ListV_RoteiroProducao->setEnabled(true);
  // The list shows the routing the step went to; when another routing was
  // clicked meanwhile, that one's steps come back.
  const qint64 clicado = t.roteiros_->idSelecionado();
  // For example, a step is saved under routing 5 while routing 8 is selected: the parent is 5, so
  // the list moves to 8. With nothing selected, or with the same routing, the list stays where it
  // is.
  if (clicado != 0 && clicado != t.etapas_->pai()) t.etapas_->definirPai(clicado);
}

// The step list follows the selected routing. With no selection the key is 0, which leaves the
// steps without a parent and makes adding one ask for a routing.
void form_ITEM::ListV_RoteiroProducao_Click() { etapas_->definirPai(roteiros_->idSelecionado()); }

void form_ITEM::cmd_FecharFrame_Click() { roteiros_->fecharQuadroClick(); }

void form_ITEM::cmd_AdicionarOperacao_Click() {
  // A second click while the frame is open is ignored, so that it can't start a new step over the
  // one being filled in.
  if (etapas_->quadroAberto()) return;
  if (etapas_->pai() == 0) {
    ord::aviso(QStringLiteral("SELECIONE UM ROTEIRO"), ord::Icone::Critico, QStringLiteral("ROTEIRO"));
    return;
  }
  etapas_->adicionarClick();
  // The controller may not have opened the frame. Going on would lock the routing list with no
  // open frame whose saving or closing would unlock it.
  if (!etapas_->quadroAberto()) return;
  // Locked while the new step is typed, so that a click on another routing can't change the parent
  // under it.
  ui->ListV_RoteiroProducao->setEnabled(false);
  // Written after adicionarClick because the box is one of the fields the controller clears; set
  // earlier, the name could be wiped.
  ui->txt_operacao_roteiro->setText(textoDe(etapas_->pai(), &MDL_LOAD::RETORNA_ROTEIRO_ITEM));
  ui->cbo_Operacao_Sequencia->setFocus(Qt::OtherFocusReason);
}

void form_ITEM::cmd_fechar_operacoes_Click() {
  // The counterpart of the lock in cmd_AdicionarOperacao_Click. The list is enabled whether or not
  // it had been locked, so this also serves a step opened from the list and the call from
  // abrirFicha.
  etapas_->fecharQuadroClick();
  ui->ListV_RoteiroProducao->setEnabled(true);
}

void form_ITEM::cbo_Operacao_nome_Click(int indice) {
  operacaoEtapa_.escolher(*ui->cbo_Operacao_nome, indice);
}

void form_ITEM::cbo_Operacao_Unidade_Click(int indice) {
  unidadeEtapa_.escolher(*ui->cbo_Operacao_Unidade, indice);
}

// ---------------------------------------------------------------- print options

void form_ITEM::cmd_IMPRIMIR_Click() {
  // Raised above its sibling widgets, since a frame shown behind them could be partly or wholly
  // covered.
  ui->Frame_OptPrint->raise();
  ui->Frame_OptPrint->show();
}

void form_ITEM::cmd_ImprimirBarcode_Click() {
  // The last argument, Cancelar, matches the harmless way out: any answer other than Sim or Nao
  // returns without printing and leaves the options open.
  const ord::Resposta r = ord::prompt().mensagem(
      QStringLiteral("Desja Imprimir a Etiquetas de Todos os ITENS ?\r\n\r\n- Sim : Imprime Todos os Itens.\r\n"
                     "- Não : Imprime Apenas o Item Selecionado.\r\n- Cancelar : Sair da Função."),
      ord::Botoes::SimNaoCancelar, ord::Icone::Pergunta, QStringLiteral("IMPRIMINDO ETIQUETAS."),
      ord::Resposta::Cancelar);
  // Record 0 stands for all items. Sim keeps it at 0, while Nao replaces it with the open item,
  // for example 42. Nao with no item open has to stop here, because passing on 0 would print every
  // label.
  qint64 registro = 0;
  if (r == ord::Resposta::Nao) {
    if (idItemAtual_ == 0) {
      ord::aviso(QStringLiteral("Selecione um ITEM"), ord::Icone::Exclamacao, QStringLiteral("ATENÇÃO"));
      return;
    }
    registro = idItemAtual_;
  } else if (r != ord::Resposta::Sim) {
    return;
  }
  MDL_Relatorios::ABRE_RELATORIO(QStringLiteral("Etiqueta_Estoque"), {}, {}, false, {}, registro, 0, false, 0, 0);
  ui->Frame_OptPrint->hide();
}

void form_ITEM::imprimirFicha(const QString& chave) {
  // The sheets are printed for a single item, so 0 is refused here, whereas the labels above
  // accept it as all items. On refusal the options stay open for another try.
  if (idItemAtual_ == 0) {
    ord::aviso(QStringLiteral("Selecione um ITEM"), ord::Icone::Exclamacao, QStringLiteral("ATENÇÃO"));
    return;
  }
  MDL_Relatorios::ABRE_RELATORIO(chave, {}, {}, false, {}, idItemAtual_, 0, false, 0, 0);
  ui->Frame_OptPrint->hide();
}

// The three sheet buttons differ just in the report key; the test for an open item and the hiding
// of the options are shared in imprimirFicha.
void form_ITEM::cmd_ImprimirFTP_Click() { imprimirFicha(QStringLiteral("FichaTecnicaItem")); }
void form_ITEM::cmd_ImprimirFolhaProcesso_Click() { imprimirFicha(QStringLiteral("FichaTecnicaItemProcesso")); }
void form_ITEM::cmd_ImprimirFTPValorizada_Click() {
  imprimirFicha(QStringLiteral("Ficha_Tecnica_Estrutura_Valorizado"));
}
