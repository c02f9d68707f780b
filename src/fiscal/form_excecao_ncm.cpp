/*
 * Keeps the ICMS exceptions of an NCM for a destination state: a list narrowed by two filter
 * combos, and a frame where one exception is edited. The constructor builds taxas_, the one table
 * of rate boxes that clearing, loading, saving and replication all work from, and describes the
 * screen to iniciar. Each combo is paired with an EscolhaCombo that holds the chosen key beside
 * the text. A save goes through valoresDoQuadro, which checks and gathers the frame, and then
 * either falhaSalvar or gravado. The latter offers to copy the rates still on screen to the other
 * states, using the NCM that valoresDoQuadro left in ncmGravado_.
 */
#include "fiscal/form_excecao_ncm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeView>

#include "lookups/mdl_load.h"
#include "platform/formato.h"
#include "platform/nao_encontrado.h"
#include "ui_form_excecao_ncm.h"

namespace {

using ord::kErro;
// Shown both by the check before the write and by falhaSalvar when the database refuses the pair,
// so the user reads the same text either way.
const QString kDuplicada = QStringLiteral("Para esse NCM e esse Estado já existe uma exceção cadastrada. Verifique.");

// The rates the list shows after the keys, in its column order, with their captions.
constexpr std::pair<const char*, const char*> kColunasLista[] = {{"ICMS_INTER_ESTADUAL", "ICMS INTER-UF"},
                                                                 {"ICMS_INTERNO", "ICMS INT"},
                                                                 {"ICMS_RED_BC", "ICMS%RED BC"},
                                                                 {"ICMS_DIFERIMENTO", "DIF."},
                                                                 {"ICMS_APLICAVEL_SN", "APL. SN"},
                                                                 {"FECP", "FECP"},
                                                                 {"ICMS_ST", "ICMS ST"},
                                                                 {"ICMS_ST_RED_BC", "ICMS ST RED"},
                                                                 {"ICMS_MVA", "MVA ORI."},
                                                                 {"ICMS_MVA_AJUSTADA", "MVA AJUS."},
                                                                 {"ICMS_MVA_AJUSTADA_4", "MVA AJUS.4%"}};

// The list reads the exceptions with the NCM code and the state abbreviation
// of each, in one statement.
const QString kFonte = QStringLiteral(
    "(SELECT E.*, N.NCM AS NCM, U.UF AS UF FROM NCM_EXCECOES_ESTADO E "
    "LEFT JOIN NCM N ON N.ID_NCM = E.ID_NCM LEFT JOIN ESTADOS U ON U.ID_ESTADO = E.ID_ESTADO) X");

using C = ord::ControleCadastro;

}  // namespace

// The order of the steps matters: setupUi creates the widgets, taxas_ is filled from them, campos
// is built from taxas_, and lista() is used only after iniciar has been given the list.
Form_Excecao_NCM::Form_Excecao_NCM(QWidget* parent)
    : ord::TelaCadastro(parent), ui(std::make_unique<Ui::Form_Excecao_NCM>()) {
  ui->setupUi(this);
  // The twelve rate boxes with their columns and captions, in the order the row takes them.
  // Each takes its sign, largest value and decimals from the exception's declared rates.
  const ord::DominiosDaTabela* excecoes = ord::dominiosDe(QStringLiteral("NCM_EXCECOES_ESTADO"));
  // Starts from the general rate rule and passes it through the table's declared domains when
  // there are any; with a null excecoes the general rule stands. The box's object name is put in
  // first, so the rule can be traced back to its box.
  const auto taxa = [excecoes](QLineEdit* caixa, const char* coluna, const char* rotulo) {
    ord::RegraColuna r = ord::regraAliquota(QString::fromLatin1(coluna), QString::fromUtf8(rotulo));
    r.caixa = caixa->objectName();
    return ord::CaixaColuna{caixa, excecoes ? excecoes->regra(r) : r};
  };
  // A rate added here is also cleared, loaded, saved and replicated, since those steps walk
  // taxas_. The list has its own table, kColunasLista, which leaves out the differential, so a new
  // rate must be added there as well to be listed.
  taxas_ = {taxa(ui->txt_aliq_Interstadual, "ICMS_INTER_ESTADUAL", "ICMS INTEREST."),
            taxa(ui->txt_ICMS_Interno, "ICMS_INTERNO", "ICMS INTERNO"),
            taxa(ui->txt_ICMS_Red_BC, "ICMS_RED_BC", "ICMS % RED B.C."),
            taxa(ui->txt_ICMS_Diferimento, "ICMS_DIFERIMENTO", "DIFERIMENTO"),
            taxa(ui->txt_ICMS_Aplicavel_SN, "ICMS_APLICAVEL_SN", "APLICAVEL SIMPLES NACIONAL"),
            taxa(ui->txt_FECP, "FECP", "Fundo Estadual de Combate a Pobreza"),
            taxa(ui->txt_ICMS_ST, "ICMS_ST", "ICMS ST"),
            taxa(ui->txt_ICMS_ST_Red_BC, "ICMS_ST_RED_BC", "ICMS ST % RED"),
            taxa(ui->txt_ICMS_MVA, "ICMS_MVA", "MVA ORIGINAL"),
            taxa(ui->txt_ICMS_MVA_AJUSTADA, "ICMS_MVA_AJUSTADA", "MVA AJUSTADA"),
            taxa(ui->txt_ICMS_MVA_AJUSTADA_4, "ICMS_MVA_AJUSTADA_4", "MVA AJUST. (4%)"),
            taxa(ui->txt_Diferencial_Aliq_Inter, "DIFERENCIAL_ALIQUOTA_INTER", "DIFERENCIAL DE ALIQ INTER-UF")};

  // ID_NCM and ID_ESTADO are the exception's own columns, while NCM and UF come from the joins in
  // kFonte. Those are left joins, so an exception stays listed even when its NCM or state row is
  // missing.
  std::vector<C::Coluna> colunas = {ord::Coluna::texto(QStringLiteral("ID_NCM"), QStringLiteral("ID_NCM"), 700),
                                    ord::Coluna::texto(QStringLiteral("NCM"), QStringLiteral("NCM"), 1100),
                                    ord::Coluna::texto(QStringLiteral("ID_UF"), QStringLiteral("ID_ESTADO"), 600),
                                    ord::Coluna::texto(QStringLiteral("UF"), QStringLiteral("UF"), 500)};
  for (const auto& [c, titulo] : kColunasLista) {
    // An empty rate is listed as 0,00.
    ord::Coluna coluna = ord::Coluna::numero(QString::fromUtf8(titulo), QString::fromLatin1(c), 950, QString());
    // The column name is copied into the lambda because coluna is moved into the vector on the
    // next line and the lambda outlives this loop.
    coluna.calculada = [col = coluna.nome](const ord::LinhaLista& l) { return ord::formatarMoeda(l.numero(col)); };
    colunas.push_back(std::move(coluna));
  }
  // The boxes are emptied with the frame; what they write is read by valoresDoQuadro.
  std::vector<C::Campo> campos = {C::campoTexto(ui->cbo_NCM, QString()), C::campoTexto(ui->cbo_UF_Destino, QString())};
  for (const ord::CaixaColuna& t : taxas_) campos.push_back(ord::campoSoLimpa(t.caixa));
  campos.push_back(C::campoTexto(ui->chk_ST, QString()));

  // colunas and campos are moved away here and must not be used afterwards. The save button is
  // called cmd_SalvarUnidadeMedida in the form's layout, but on this screen it saves the
  // exception.
  iniciar({
      .tabela = {.nome = QStringLiteral("NCM_EXCECOES_ESTADO"), .chave = QStringLiteral("ID_NCM_EXCECAO")},
      .fonte = kFonte,
      .lista = ui->lstv_NCM_Estados,
      .quadro = ui->Frame_Impostos,
      .adicionar = ui->cmd_add_excecao,
      .excluir = ui->cmd_excluir_excecao,
      .salvar = ui->cmd_SalvarUnidadeMedida,
      .fechar = ui->cmd_fechar_registro,
      .colunas = std::move(colunas),
      .campos = std::move(campos),
      .perguntaExcluir = {QStringLiteral("Deseja realmente Excluir esse Registro?"), QStringLiteral("EXCLUINDO")},
      .trava = ord::TravaLista::QuadroAberto,
      .nadaParaSelecionar = ord::MensagemTela{QStringLiteral("Nada a selcionar."), kErro},
      .tituloErro = kErro,
  });
  // Column 0 stands ahead of the columns declared above. It is made visible here and set to 600
  // twips, which is 40 pixels at 96 dpi.
  lista()->setColumnHidden(0, false);
  lista()->header()->resizeSection(0, ord::twips(600));

  // activated comes only from a choice by the user, whereas editTextChanged also follows text set
  // by code and each key typed. That is why the Click slots take the key and the Change slots
  // react to nothing but an empty text.
  connect(ui->cbo_NCM_Pesquisa, &QComboBox::activated, this, &Form_Excecao_NCM::cbo_NCM_Pesquisa_Click);
  connect(ui->cbo_NCM_Pesquisa, &QComboBox::editTextChanged, this, &Form_Excecao_NCM::cbo_NCM_Pesquisa_Change);
  connect(ui->cbo_Estado_Pesquisa, &QComboBox::activated, this, &Form_Excecao_NCM::cbo_Estado_Pesquisa_Click);
  connect(ui->cbo_Estado_Pesquisa, &QComboBox::editTextChanged, this, &Form_Excecao_NCM::cbo_Estado_Pesquisa_Change);
  connect(ui->cbo_NCM, &QComboBox::activated, this, &Form_Excecao_NCM::cbo_NCM_Click);
  connect(ui->cbo_NCM, &QComboBox::editTextChanged, this, &Form_Excecao_NCM::cbo_NCM_Change);
  connect(ui->cbo_UF_Destino, &QComboBox::activated, this, &Form_Excecao_NCM::cbo_UF_Destino_Click);
  connect(ui->cbo_UF_Destino, &QComboBox::editTextChanged, this, &Form_Excecao_NCM::cbo_UF_Destino_Change);
  // Only the boxes whose exit has a consequence are watched: the NCM is looked up, and the three
  // rate boxes refresh the differential. The casts give the braced list a single element type.
  for (QWidget* w : {static_cast<QWidget*>(ui->cbo_NCM), static_cast<QWidget*>(ui->txt_aliq_Interstadual),
                     static_cast<QWidget*>(ui->txt_ICMS_Interno), static_cast<QWidget*>(ui->txt_ICMS_Red_BC)}) {
    w->installEventFilter(this);
  }
  // A state abbreviation has two letters. lineEdit() is null on a combo that is not editable, so
  // this box has to stay editable in the layout.
  ui->cbo_UF_Destino->lineEdit()->setMaxLength(2);
}

// Defined here, where Ui::Form_Excecao_NCM is complete; the unique_ptr could not delete it from
// the header, which only declares it.
Form_Excecao_NCM::~Form_Excecao_NCM() = default;

std::vector<ord::RegraColuna> Form_Excecao_NCM::regrasDasTaxas() const {
  std::vector<ord::RegraColuna> r;
  for (const ord::CaixaColuna& t : taxas_) r.push_back(t.regra);
  return r;
}

// A plain difference in percentage points: 18 inside the state and 12 between states give 6. It is
// not clamped, so 7 and 12 give -5.
double Form_Excecao_NCM::Calcular_Diferencial_Aliquota(double Aliq_Interna, double Aliq_Inter_UF) {
  return Aliq_Interna - Aliq_Inter_UF;
}

// ---------------------------------------------------------------- list and filters

void Form_Excecao_NCM::aoCarregar() {
  // With both keys at 0 filtroLista adds no condition, so a filter from earlier use does not carry
  // over.
  filtroNcm_.limpar();
  filtroEstado_.limpar();
  try {
    // The four loads share one try: the first that fails is reported once and the ones after it
    // are skipped.
    MDL_LOAD::LOAD_COMBO_UF(*ui->cbo_UF_Destino);
    MDL_LOAD::LOAD_COMBO_UF(*ui->cbo_Estado_Pesquisa);
    MDL_LOAD::LOAD_COMBO_NCM(*ui->cbo_NCM, false);
    MDL_LOAD::LOAD_COMBO_NCM(*ui->cbo_NCM_Pesquisa, false);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
}

// Each condition and its parameter are added together, because the values are matched to the
// question marks by position. NCM key 15 with state key 25 gives " AND ID_NCM = ? AND ID_ESTADO =
// ?" and the parameters 15, 25. A key of 0 adds nothing. The leading AND relies on the caller
// having a condition before it.
void Form_Excecao_NCM::filtroLista(QString& condicoes, ord::Params& params) {
  if (filtroNcm_.id() > 0) {
    condicoes += QStringLiteral(" AND ID_NCM = ?");
    params << filtroNcm_.id();
  }
  if (filtroEstado_.id() > 0) {
    condicoes += QStringLiteral(" AND ID_ESTADO = ?");
    params << filtroEstado_.id();
  }
}

void Form_Excecao_NCM::cbo_NCM_Pesquisa_Click() {
  filtroNcm_.escolher(*ui->cbo_NCM_Pesquisa, ui->cbo_NCM_Pesquisa->currentIndex());
  carregarLista();
}

// Half-typed text leaves the last filter in force and does not read the list again; only emptying
// the box drops the filter.
void Form_Excecao_NCM::cbo_NCM_Pesquisa_Change() {
  if (!ui->cbo_NCM_Pesquisa->currentText().isEmpty()) return;
  filtroNcm_.limpar();
  carregarLista();
}

void Form_Excecao_NCM::cbo_Estado_Pesquisa_Click() {
  filtroEstado_.escolher(*ui->cbo_Estado_Pesquisa, ui->cbo_Estado_Pesquisa->currentIndex());
  carregarLista();
}

// Works like the NCM filter, and independently of it: emptying this box leaves a chosen NCM in
// force.
void Form_Excecao_NCM::cbo_Estado_Pesquisa_Change() {
  if (!ui->cbo_Estado_Pesquisa->currentText().isEmpty()) return;
  filtroEstado_.limpar();
  carregarLista();
}

// ---------------------------------------------------------------- the frame

void Form_Excecao_NCM::cbo_NCM_Click() { ncm_.escolher(*ui->cbo_NCM, ui->cbo_NCM->currentIndex()); }

// Typing over the text does not drop the key here. The new text is resolved when the user leaves
// the box, and again at the save.
void Form_Excecao_NCM::cbo_NCM_Change() {
  if (ui->cbo_NCM->currentText().isEmpty()) ncm_.limpar();
}

// Looks up the typed NCM as soon as the user leaves the box. id starts at 0, so a failed read ends
// like an unknown code, with no key held and the warning shown after the error.
void Form_Excecao_NCM::cbo_NCM_LostFocus() {
  const QString texto = ui->cbo_NCM->currentText();
  qint64 id = 0;
  try {
    id = ncm_.resolver(texto, [](const QString& t) { return MDL_LOAD::RETORNA_ID_NCM(t, 0); });
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
  // Stored even when it is 0, so that the key of an NCM chosen earlier cannot remain behind a text
  // that was not found.
  ncm_.definir(id, texto);
  if (id == 0)
    ord::aviso(QStringLiteral("NCM Não encontrado. Verifique."), ord::Icone::Exclamacao, QStringLiteral("ATENÇÃO"));
}

// The state's key is taken before its rates are read. If the read fails, the state stays chosen
// while aliquotas_ and the boxes keep what they held.
void Form_Excecao_NCM::cbo_UF_Destino_Click() {
  uf_.escolher(*ui->cbo_UF_Destino, ui->cbo_UF_Destino->currentIndex());
  try {
    aliquotas_ = MDL_FUNCOES_ALIQUOTAS::RETORNA_ALIQUOTAS_ESTADO(ui->cbo_UF_Destino->currentText());
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return;
  }
  // The state's defaults replace what was typed; the differential and the
  // ST flag stay as they are.
  const auto mostrar = [](QLineEdit* caixa, double v) { caixa->setText(ord::textoAliquota(v)); };
  mostrar(ui->txt_aliq_Interstadual, aliquotas_.ICMS_INTER_ESTADUAL);
  mostrar(ui->txt_ICMS_Interno, aliquotas_.ICMS_INTERNO);
  mostrar(ui->txt_ICMS_Red_BC, aliquotas_.ICMS_RED_BC);
  mostrar(ui->txt_ICMS_Diferimento, aliquotas_.ICMS_DIFERIMENTO);
  mostrar(ui->txt_ICMS_Aplicavel_SN, aliquotas_.ICMS_APLICAVEL_SN);
  mostrar(ui->txt_FECP, aliquotas_.FECP);
  mostrar(ui->txt_ICMS_ST, aliquotas_.ICMS_ST);
  mostrar(ui->txt_ICMS_ST_Red_BC, aliquotas_.ICMS_ST_RED_BC);
  mostrar(ui->txt_ICMS_MVA, aliquotas_.ICMS_MVA);
  mostrar(ui->txt_ICMS_MVA_AJUSTADA, aliquotas_.ICMS_MVA_AJUSTADA);
  mostrar(ui->txt_ICMS_MVA_AJUSTADA_4, aliquotas_.ICMS_MVA_AJUSTADA_4);
}

void Form_Excecao_NCM::cbo_UF_Destino_Change() {
  if (ui->cbo_UF_Destino->currentText().isEmpty()) uf_.limpar();
}

// Works from the text of the two boxes, read in Brazilian notation: "17,5" and "12" give 5,5. When
// either is empty or not a number, the differential on screen is left alone.
void Form_Excecao_NCM::recalcularDiferencial() {
  const QString interno = ui->txt_ICMS_Interno->text();
  const QString interestadual = ui->txt_aliq_Interstadual->text();
  if (interno.isEmpty() || interestadual.isEmpty()) return;
  const auto a = ord::lerNumeroBr(interno);
  const auto b = ord::lerNumeroBr(interestadual);
  // A box that holds no number is told at the save.
  if (!a || !b) return;
  ui->txt_Diferencial_Aliq_Inter->setText(ord::textoAliquota(Calcular_Diferencial_Aliquota(*a, *b)));
}

bool Form_Excecao_NCM::eventFilter(QObject* alvo, QEvent* ev) {
  // Nothing is checked or recalculated once the frame is closed, since its boxes then belong to no
  // open row.
  if (ord::saidaDoUsuario(ev) && quadroAberto()) {
    if (alvo == ui->cbo_NCM) {
      // After the focus has settled: the message box takes the focus itself.
      QMetaObject::invokeMethod(
          this,
          [this] {
            // Asked again because the queued call runs later, and the frame may have been closed
            // in between. With this as its context, the call is dropped if the screen is destroyed
            // first.
            if (quadroAberto()) cbo_NCM_LostFocus();
          },
          Qt::QueuedConnection);
    } else if (alvo == ui->txt_aliq_Interstadual || alvo == ui->txt_ICMS_Interno || alvo == ui->txt_ICMS_Red_BC) {
      // Leaving the base reduction box also lands here, though that rate does not enter the
      // formula.
      recalcularDiferencial();
    }
  }
  // The filter only observes; the event is passed on, so the box still handles its own loss of
  // focus.
  return QWidget::eventFilter(alvo, ev);
}

void Form_Excecao_NCM::carregarQuadro(const ord::Linha& linha) {
  // The row's own NCM and state, without the state's defaults.
  const auto chave = [&](ord::EscolhaCombo& escolha, QComboBox* cbo, const QString& coluna,
                         QString (*texto)(qint64)) {
    // A key whose row is gone, or whose read failed (shown), shows an empty
    // box: the save asks for another.
    const qint64 id = linha.inteiro(coluna);
    const QString t = ord::textoDaChave(id, texto, kErro);
    // The text goes in before the key: an empty text can set off the Change slot, which clears
    // escolha, and definir must have the last word.
    C::definirTexto(cbo, t);
    escolha.definir(t.isEmpty() ? 0 : id, t);
  };
  // RETORNA_NCM takes a second argument, so it is wrapped in a lambda without captures, which
  // converts to the plain function pointer that chave expects.
  chave(ncm_, ui->cbo_NCM, QStringLiteral("ID_NCM"), [](qint64 id) { return MDL_LOAD::RETORNA_NCM(id, 0); });
  chave(uf_, ui->cbo_UF_Destino, QStringLiteral("ID_ESTADO"), &MDL_LOAD::RETORNA_UF);
  ord::carregarCaixas(taxas_, linha);
  ui->chk_ST->setChecked(linha.logico(QStringLiteral("ST")));
  // With both rates present, the differential worked out from them replaces the one loaded from
  // the row; otherwise the stored value stays in the box.
  recalcularDiferencial();
}

// ---------------------------------------------------------------- saving

bool Form_Excecao_NCM::VERIFICAR_EXCESSAO_CADASTRADA(qint64 idNcm, qint64 idEstado) {
  // Passing idEdicao() leaves the open row out of the search. Without it, saving an existing
  // exception with the same keys would find that very row and be refused.
  return MDL_FUNCOES_ALIQUOTAS::EXISTE_EXCECAO_NCM(idNcm, idEstado, idEdicao());
}

// Shared by the save and the replication, so both write the same columns. ST is appended as 1 or 0
// because the check box is not part of taxas_.
std::optional<ord::Valores> Form_Excecao_NCM::taxasDoQuadro() {
  std::optional<ord::Valores> v = ord::valoresDasCaixas(taxas_);
  if (!v) return std::nullopt;
  v->emplace_back(QStringLiteral("ST"), ui->chk_ST->isChecked() ? 1 : 0);
  return v;
}

// Checks in the order NCM, state, duplicate, rates, and stops at the first failure with one
// message. valores is not touched until everything has passed, so a refused save leaves no partial
// set of columns.
bool Form_Excecao_NCM::valoresDoQuadro(ord::Valores& valores) {
  qint64 idNcm = 0, idEstado = 0;
  try {
    // Resolved again from the text instead of trusting the held key, because the lookup on leaving
    // the box is queued and may not have run yet.
    idNcm = ncm_.resolver(ui->cbo_NCM->currentText(), [](const QString& t) { return MDL_LOAD::RETORNA_ID_NCM(t, 0); });
    if (idNcm == 0) {
      ord::erro(QStringLiteral("NCM Inválido. Reveja o NCM ou confirme se o mesmo já está cadastrado."), kErro);
      return false;
    }
    idEstado = uf_.resolver(ui->cbo_UF_Destino->currentText(), &MDL_LOAD::RETORNA_ID_ESTADO);
    if (idEstado == 0) {
      ord::erro(QStringLiteral("UF Destino Inválido."), kErro);
      return false;
    }
    if (VERIFICAR_EXCESSAO_CADASTRADA(idNcm, idEstado)) {
      ord::erro(kDuplicada, kErro);
      return false;
    }
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return false;
  }
  const std::optional<ord::Valores> taxas = taxasDoQuadro();
  if (!taxas) return false;
  // Noted before the write, but read only from gravado, which runs once the row has been written.
  ncmGravado_ = idNcm;
  valores.emplace_back(QStringLiteral("ID_NCM"), idNcm);
  valores.emplace_back(QStringLiteral("ID_ESTADO"), idEstado);
  valores.insert(valores.end(), taxas->begin(), taxas->end());
  return true;
}

void Form_Excecao_NCM::falhaSalvar(const ord::ErroBanco& e) {
  // The database keeps one live exception per NCM and state, also against
  // another workstation saving the same pair meanwhile.
  ord::erro(e.tipo() == ord::ErroBanco::Tipo::Unico ? kDuplicada : e.texto(), kErro);
}

// The row's id is not needed: replication goes by NCM, which ncmGravado_ holds.
void Form_Excecao_NCM::gravado(qint64) { perguntarReplicacao(); }

void Form_Excecao_NCM::perguntarReplicacao() {
  // Asked once the row is written: the row stays whatever the replication does.
  if (!ord::pergunta(QStringLiteral("Deseja replicar esse NCM para todos os Estados?"), QStringLiteral("REPLICANDO"))) {
    return;
  }
  try {
    // The boxes still hold what was just saved.
    POPULAR_TODOS_ESTADOS_ALIQUOTAS_NCM(ncmGravado_);
  } catch (const ord::ErroBanco& e) {
    // Caught here so that a failed replication is not taken for a failed save; the exception
    // itself is already written.
    ord::erro(e.texto() + QStringLiteral("\nA exceção foi gravada; a replicação não alterou nenhum outro estado."),
              kErro);
  }
}

// Reads the boxes, not the saved row, so it must run while the frame still holds the rates to be
// copied.
bool Form_Excecao_NCM::POPULAR_TODOS_ESTADOS_ALIQUOTAS_NCM(qint64 iDNCM) {
  const std::optional<ord::Valores> taxas = taxasDoQuadro();
  if (!taxas) return false;
  // The set holds the rates and ST but neither ID_NCM nor ID_ESTADO, which is what lets the same
  // values serve every state.
  MDL_FUNCOES_ALIQUOTAS::REPLICA_EXCECAO_NCM(iDNCM, *taxas);
  return true;
}
