/*
 * Configures the generic registration screen for CFOP codes and adds what it does not cover: seven
 * boxes that refer to rows of other lookups, and a search box over the list. The plain fields are
 * declared once to the base class, which empties, loads and saves them. The reference boxes live
 * in refs_, whose entries pair a box with its key column, its lookups and the current choice;
 * loading turns keys into texts, and saving turns texts back into keys. Picking or emptying a box
 * updates its choice in between, and typed text is resolved only on saving.
 */
#include "fiscal/form_cfop.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QStyle>
#include <QTreeView>

#include "foundation/mdl_funcoes_tela.h"
#include "lookups/mdl_load.h"
#include "platform/nao_encontrado.h"
#include "screen_kit/campos.h"
#include "ui_form_cfop.h"

namespace {

const QString kTitulo = QStringLiteral("ERRO");
using C = ord::ControleCadastro;

}  // namespace

// The order matters: setupUi creates the widgets that the declarations point to, and refs_ must be
// complete before the loop that connects its boxes.
Form_CFOP::Form_CFOP(QWidget* parent) : ord::TelaCadastro(parent), ui(std::make_unique<Ui::Form_CFOP>()) {
  ui->setupUi(this);
  using ord::campoAliquota;

  // A rate that is no number shows its tab before the message.
  const auto naAba = [this](C::Campo c, QWidget* aba) {
    // The original function is copied out before it is replaced; the new one calls this copy, and
    // would call itself if it went through c.gravar.
    const auto gravar = c.gravar;
    c.gravar = [this, gravar, aba](const QString& t) {
      std::optional<QVariant> v = gravar(t);
      // An empty optional means the rate was refused. Its box may sit on a tab that is not in
      // front, so that tab is brought forward for the user to see which rate is meant.
      if (!v) ui->SSTab1->setCurrentWidget(aba);
      return v;
    };
    return c;
  };
  using ord::campoSoLimpa;
  // Rows are read from CON_CFOP and written to the CFOP table under ID_CFOP. The reference boxes
  // are declared as clear-only because their text is a code, while the column to be written holds
  // an ID.
  iniciar({
      .tabela = {.nome = QStringLiteral("CFOP"), .chave = QStringLiteral("ID_CFOP")},
      .fonte = QStringLiteral("CON_CFOP"),
      .ordem = C::ordemTexto(QStringLiteral("CFOP"), QStringLiteral("ID_CFOP")),
      .lista = ui->lstv_CFOP,
      .quadro = ui->frame_CFOP,
      .adicionar = ui->cmd_AddCFOP,
      .excluir = ui->cmd_Excluir_Entidade,
      .salvar = ui->cmd_SalvarCFOP,
      .fechar = ui->cmd_fechar_registro,
      .colunas = {ord::Coluna::texto(QStringLiteral("CFOP"), QStringLiteral("CFOP"), 1500, Qt::AlignHCenter),
                  ord::Coluna::texto(QStringLiteral("Descrição"), QStringLiteral("Descricao"), 6400),
                  ord::Coluna::marca(QStringLiteral("Gera M.F.?"), QStringLiteral("Gera_Receita"), 1150,
                                     QStringLiteral("SIM"), QStringLiteral("NÃO")),
                  ord::Coluna::texto(QStringLiteral("Origem"), QStringLiteral("COD_ORIGEM"), 800, Qt::AlignHCenter),
                  ord::Coluna::texto(QStringLiteral("CST ICMS"), QStringLiteral("COD_CST_ICMS"), 800, Qt::AlignHCenter),
                  ord::Coluna::texto(QStringLiteral("CST IPI"), QStringLiteral("COD_CST_IPI"), 800, Qt::AlignHCenter),
                  ord::Coluna::texto(QStringLiteral("CST PIS"), QStringLiteral("COD_CST_PIS"), 800, Qt::AlignHCenter),
                  ord::Coluna::texto(QStringLiteral("CST COFINS"), QStringLiteral("COD_CST_COFINS"), 800,
                                     Qt::AlignHCenter),
                  ord::Coluna::texto(QStringLiteral("CFOP Contra"), QStringLiteral("ContraPartida"), 800)},
      .campos =
          {
              C::campoTexto(ui->txt_CFOP, QStringLiteral("CFOP")),
              C::campoTexto(ui->txt_DescricaoCFOP, QStringLiteral("Descricao")),
              C::campoMarca(ui->chk_gera_receita, QStringLiteral("Gera_Receita")),
              // Never shown: a new CFOP gets no ST, an edited one keeps its own.
              C::campoMarca(ui->chk_ST, QStringLiteral("ST")),
              naAba(campoAliquota(ui->txt_Aliq_ICMS, QStringLiteral("Aliq_ICMS"), QStringLiteral("Aliquota (ICMS)")),
                    ui->tab_CST_ICMS),
              C::campoMarca(ui->chk_Impor_ICMS, QStringLiteral("Impor_ICMS")),
              naAba(campoAliquota(ui->txt_reducao_BC_ICMS, QStringLiteral("Aliq_Reducao_BC_ICMS"),
                                  QStringLiteral("Redução %")),
                    ui->tab_CST_ICMS),
              naAba(campoAliquota(ui->txt_Aliq_IPI, QStringLiteral("Aliq_IPI"), QStringLiteral("Aliquota (IPI)")),
                    ui->tab_CST_IPI),
              C::campoMarca(ui->chk_Impot_IPI, QStringLiteral("Impor_IPI")),
              naAba(campoAliquota(ui->txt_Aliq_PIS, QStringLiteral("Aliq_PIS"), QStringLiteral("Aliquota (PIS)")),
                    ui->tab_CST_PIS),
              C::campoMarca(ui->chk_Impot_PIS, QStringLiteral("Impor_PIS")),
              naAba(campoAliquota(ui->txt_Aliq_COFINS, QStringLiteral("Aliq_COFINS"),
                                  QStringLiteral("Aliquota (COFINS)")),
                    ui->tab_CST_COFINS),
              C::campoMarca(ui->chk_Impor_COFINS, QStringLiteral("Impor_COFINS")),
              // Emptied with the frame; their keys are written by valoresDoQuadro.
              campoSoLimpa(ui->cbo_ORIGEM),
              campoSoLimpa(ui->cbo_CFOP_Contrapartida),
              campoSoLimpa(ui->txt_descrCFOP_Contrapartida),
              campoSoLimpa(ui->chk_load_todos),
              campoSoLimpa(ui->cbo_CSTICMS),
              campoSoLimpa(ui->cbo_CSTIPI),
              campoSoLimpa(ui->cbo_CELI),
              campoSoLimpa(ui->cbo_CSTPIS),
              campoSoLimpa(ui->cbo_CSTCOFINS),
          },
      .obrigatorios = {{{ui->txt_CFOP}, {{QStringLiteral("CFOP Nulo ou Vazio"), kTitulo}}}},
      .perguntaExcluir = {QStringLiteral("Deseja realmente Excluir esse CFOP?"), QStringLiteral("EXCLUINDO")},
      // "ADICIONAR" opens the frame and leaves the focus where it was.
      .focaPrimeiroCampo = false,
      // Invoices, templates and receipts find a CFOP by its code.
      .codigoUnico = C::CodigoUnico{QStringLiteral("CFOP"),
                                    {QStringLiteral("Já existe um CFOP com o código %1. Verifique."), kTitulo}},
      .tituloErro = kTitulo,
  });

  // Each entry gives the box, its key column, its caption for messages, its tab (null when no tab
  // has to be raised), then the lookups from code to ID and from ID to code, the filler, and an
  // empty choice. Lambdas fit in the functions that take a further argument. The order counts:
  // kContrapartida must index the counterpart, and a save checks the boxes in this sequence.
  refs_ = {
      {ui->cbo_ORIGEM,
       QStringLiteral("ID_ORIGEM"),
       QStringLiteral("Origem"),
       nullptr,
       &MDL_LOAD::RETORNA_ID_ORIGEM,
       &MDL_LOAD::RETORNA_ORIGEM,
       &MDL_LOAD::LOAD_COMBO_ORIGEM,
       {}},
      {ui->cbo_CSTICMS,
       QStringLiteral("ID_CST_ICMS"),
       QStringLiteral("CST ICMS"),
       ui->tab_CST_ICMS,
       &MDL_LOAD::RETORNA_ID_CST_ICMS,
       &MDL_LOAD::RETORNA_CST_ICMS,
       // Every regime's situations.
       [](QComboBox& cbo) { MDL_LOAD::LOAD_COMBO_CST_ICMS(cbo, 0); },
       {}},
      {ui->cbo_CSTIPI,
       QStringLiteral("ID_CST_IPI"),
       QStringLiteral("CST IPI"),
       ui->tab_CST_IPI,
       &MDL_LOAD::RETORNA_ID_CST_IPI,
       &MDL_LOAD::RETORNA_CST_IPI,
       &MDL_LOAD::LOAD_COMBO_CST_IPI,
       {}},
      {ui->cbo_CSTPIS,
       QStringLiteral("ID_CST_PIS"),
       QStringLiteral("CST PIS"),
       ui->tab_CST_PIS,
       &MDL_LOAD::RETORNA_ID_CST_PIS,
       &MDL_LOAD::RETORNA_CST_PIS,
       &MDL_LOAD::LOAD_COMBO_CST_PIS,
       {}},
      {ui->cbo_CSTCOFINS,
       QStringLiteral("ID_CST_COFINS"),
       QStringLiteral("CST COFINS"),
       ui->tab_CST_COFINS,
       &MDL_LOAD::RETORNA_ID_CST_COFINS,
       &MDL_LOAD::RETORNA_CST_COFINS,
       &MDL_LOAD::LOAD_COMBO_CST_COFINS,
       {}},
      {ui->cbo_CELI,
       QStringLiteral("ID_CELI"),
       QStringLiteral("C.E.L.I."),
       ui->tab_CST_IPI,
       &MDL_LOAD::RETORNA_ID_CELI,
       [](qint64 id) { return MDL_LOAD::RETORNA_CELI(id, QStringLiteral("0")); },
       &MDL_LOAD::LOAD_COMBO_CELI,
       {}},
      {ui->cbo_CFOP_Contrapartida,
       QStringLiteral("ID_CFOP_CONTRAPARTIDA"),
       QStringLiteral("CFOP Contrapartida"),
       nullptr,
       &MDL_LOAD::RETORNA_ID_CFOP,
       &MDL_LOAD::RETORNA_CFOP,
       &MDL_LOAD::LOAD_COMBO_CFOP,
       {}},
  };
  for (int i = 0; i < static_cast<int>(refs_.size()); ++i) {
    // Qt emits activated only when the user picks an entry, so loading a row does not pass through
    // escolher. The lambdas hold the index, not a pointer into refs_, and look the entry up on
    // each call.
    connect(refs_[i].cbo, &QComboBox::activated, this, [this, i] { escolher(i); });
    connect(refs_[i].cbo, &QComboBox::editTextChanged, this, [this, i] { mudou(i); });
  }
  // clicked comes from the user and not from setChecked, so unticking the box in code starts no
  // reload.
  connect(ui->chk_load_todos, &QCheckBox::clicked, this, &Form_CFOP::chk_load_todos_Click);

  connect(ui->cmd_PESQUISAR, &QAbstractButton::clicked, this, &Form_CFOP::cmd_PESQUISAR_Click);
  connect(ui->cmd_Confirma_Pesquisa, &QAbstractButton::clicked, this, &Form_CFOP::cmd_Confirma_Pesquisa_Click);
  connect(ui->cmd_Voltar_Pesquisa, &QAbstractButton::clicked, this, &Form_CFOP::cmd_Voltar_Pesquisa_Click);
  using Caixa = ord::CaixaPesquisa;
  Caixa::icone(ui->cmd_PESQUISAR, QStyle::SP_FileDialogContentsView);
  Caixa::icone(ui->cmd_Confirma_Pesquisa, QStyle::SP_DialogApplyButton);
  Caixa::icone(ui->cmd_Voltar_Pesquisa, QStyle::SP_ArrowBack);
  pesquisa_ = std::make_unique<Caixa>(ui->frame_Pesquisa, ui->txt_pesquisa, lista());
  ui->frame_Pesquisa->hide();
}

// The destructor sits here because deleting the Ui object needs its full type, which the generated
// header provides.
Form_CFOP::~Form_CFOP() = default;

void Form_CFOP::aoCarregar() {
  ui->frame_Pesquisa->hide();
  // Filled once per opening of the screen: a CFOP added meanwhile is offered
  // as a counterpart the next time (or through "Todos CFOP").
  for (Referencia& r : refs_) {
    // Each box has its own try, so a list that fails to load is reported and the following ones
    // are still filled.
    try {
      r.encher(*r.cbo);
    } catch (const ord::ErroBanco& e) {
      ord::erro(e.texto(), kTitulo);
    }
  }
}

void Form_CFOP::escolher(int lista) {
  Referencia& r = refs_[lista];
  // The choice is recorded from the entry's index, so saving need not guess the row from its text.
  r.escolha.escolher(*r.cbo, r.cbo->currentIndex());
  if (lista == kContrapartida) mostrarDescricaoContrapartida();
}

void Form_CFOP::mudou(int lista) {
  Referencia& r = refs_[lista];
  // Only an emptied box is handled here. Typing "5102" passes through "5", "51" and "510", which
  // may name no row, so unfinished text is left alone until the save resolves it.
  if (!r.cbo->currentText().isEmpty()) return;
  r.escolha.limpar();
  if (lista == kContrapartida) ui->txt_descrCFOP_Contrapartida->clear();
}

void Form_CFOP::mostrarDescricaoContrapartida() {
  const qint64 id = refs_[kContrapartida].escolha.id();
  // Starts empty and is written at the end in every case, so without a counterpart, or after a
  // failed lookup, the description of the former one does not linger.
  QString descricao;
  if (id > 0) {
    try {
      descricao = MDL_LOAD::RETORNA_DESCRICAO_CFOP(id);
    } catch (const ord::NaoEncontrado&) {
      // A counterpart whose row is gone shows no description.
    } catch (const ord::ErroBanco& e) {
      ord::erro(e.texto(), kTitulo);
    }
  }
  ui->txt_descrCFOP_Contrapartida->setText(descricao);
}

void Form_CFOP::chk_load_todos_Click() {
  // Only ticking reloads the counterparts; unticking leaves the list as it is.
  if (!ui->chk_load_todos->isChecked()) return;
  try {
    MDL_LOAD::LOAD_COMBO_CFOP(*ui->cbo_CFOP_Contrapartida);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kTitulo);
  }
}

// Loads the plain fields first and then the reference boxes, turning each stored ID into the code
// its box shows. One failed lookup does not stop the others.
void Form_CFOP::carregarQuadro(const ord::Linha& linha) {
  cadastro().carregarPadrao(linha);
  // Every key comes from this row (NULL is none): nothing of a row loaded
  // before is kept.
  for (Referencia& r : refs_) {
    const qint64 id = linha.inteiro(r.coluna);
    QString texto;
    if (id > 0) {
      try {
        texto = r.texto(id);
      } catch (const ord::NaoEncontrado&) {
        // A key whose row is gone shows an empty box, which saves as none.
      } catch (const ord::ErroBanco& e) {
        // Shown; the box stays empty as for a row gone.
        ord::erro(e.texto(), kTitulo);
      }
    }
    C::definirTexto(r.cbo, texto);
    // Text and key are kept in step: if ID 12 no longer has a row, the text is empty and the
    // choice becomes 0, not a hidden 12 that the user cannot see.
    r.escolha.definir(texto.isEmpty() ? 0 : id, texto);
  }
  // Runs after the loop because it reads the counterpart's choice, which the loop has just set.
  mostrarDescricaoContrapartida();
}

bool Form_CFOP::valoresDoQuadro(ord::Valores& valores) {
  // The plain fields are checked first, so a refused rate ends the save before any reference is
  // looked up. When this method returns false, valores may already hold part of the values.
  if (!cadastro().valoresPadrao(valores)) return false;
  // Each box is stored as the row it shows: the entry picked, or the row
  // whose code was typed; a text that names no row refuses the save.
  for (Referencia& r : refs_) {
    const QString texto = r.cbo->currentText();
    qint64 id = 0;
    try {
      // The choice goes along with the text on screen, and r.procurar is there to find a row by
      // its code when the text was typed.
      id = r.escolha.resolver(texto, r.procurar);
    } catch (const ord::ErroBanco& e) {
      ord::erro(e.texto(), kTitulo);
      return false;
    }
    // An empty box with ID 0 is a valid answer, meaning no reference. Text with ID 0 is not: an
    // unknown "9999" stops the save here instead of being stored as none.
    if (id == 0 && !texto.isEmpty()) {
      // The tab is raised before the message and the focus, since a box on a hidden tab could not
      // be seen or typed in.
      if (r.aba) ui->SSTab1->setCurrentWidget(r.aba);
      ord::erro(QStringLiteral("%1 \"%2\" não encontrado. Escolha uma das opções da lista.").arg(r.rotulo, texto),
                kTitulo);
      r.cbo->setFocus(Qt::OtherFocusReason);
      return false;
    }
    // Added even when the ID is 0, so emptying a box replaces the key stored before instead of
    // leaving it in the row.
    valores.emplace_back(r.coluna, id);
  }
  return true;
}

void Form_CFOP::cmd_PESQUISAR_Click() { pesquisa_->abrir(); }

// textoPesquisa_ belongs to the form, so what it holds lasts from one confirmed search to the
// next.
void Form_CFOP::cmd_Confirma_Pesquisa_Click() { pesquisa_->confirmar(textoPesquisa_); }

void Form_CFOP::cmd_Voltar_Pesquisa_Click() { pesquisa_->fechar(); }
