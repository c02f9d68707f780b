#include "screen_kit/controle_cadastro.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QTextEdit>
#include <QStyle>
#include <QTreeView>

#include "foundation/mdl_globais.h"
#include "platform/anexo.h"
#include "platform/dominio_numero.h"
#include "platform/formato.h"
#include "platform/icone_padrao.h"
#include "platform/leitura_longa.h"
#include "platform/tela.h"
#include "screen_kit/delegado_lista.h"

namespace G = MDL_GLOBAIS;

namespace ord {

namespace {

// A box's write and load by its rule, where the box does not depart from it.
void porRegra(ControleCadastro::Campo& c) {
  if (!c.gravar) {
    c.gravar = [r = c.regra](const QString& t) -> std::optional<QVariant> {
      const Escrita e = escritaDaCaixa(r, t);
      if (e.invalida()) return std::nullopt;
      return e.valor;
    };
  }
  if (!c.carregar) {
    c.carregar = [r = c.regra](const Linha& l) { return r.coluna.isEmpty() ? QString() : textoDaColuna(r, l); };
  }
}

}  // namespace

// ---------------------------------------------------------------- descriptions

ControleCadastro::Campo ControleCadastro::campo(QWidget* controle, RegraColuna regra, MensagemTela invalido) {
  Campo c;
  c.controle = controle;
  if (invalido.texto.isEmpty() && (regra.fonte == Fonte::Numero || regra.fonte == Fonte::Inteiro)) {
    invalido.texto = mensagemNumeroInvalido(regra.rotulo);
    if (invalido.titulo.isEmpty()) invalido.titulo = QStringLiteral("ERRO");
  }
  c.regra = std::move(regra);
  c.invalido = std::move(invalido);
  porRegra(c);
  return c;
}

ControleCadastro::Campo ControleCadastro::campoTexto(QWidget* controle, const QString& coluna, int tamanho) {
  return campo(controle, {.coluna = coluna, .tamanho = tamanho});
}

ControleCadastro::Campo ControleCadastro::campoNumero(QWidget* controle, const QString& coluna, const QString& formato,
                                                      const QVariant& vazio, MensagemTela invalido, int casas) {
  RegraColuna r{.coluna = coluna, .fonte = Fonte::Numero, .formato = formato, .casas = casas};
  if (vazio.isNull()) {
    r.vazio = Vazio::Nulo;
  } else if (vazio.toDouble() == 0.0) {
    r.vazio = Vazio::Zero;
  } else {
    r.vazio = Vazio::Padrao;
    r.padrao = vazio;
  }
  return campo(controle, std::move(r), std::move(invalido));
}

ControleCadastro::Campo ControleCadastro::campoData(QWidget* controle, const QString& coluna, MensagemTela invalido) {
  return campo(controle, {.coluna = coluna, .fonte = Fonte::Data}, std::move(invalido));
}

ControleCadastro::Campo ControleCadastro::campoMarca(QWidget* controle, const QString& coluna) {
  return campo(controle, {.coluna = coluna, .fonte = Fonte::Marca});
}

QString ControleCadastro::ordemTexto(const QString& coluna, const QString& chave) {
  return QStringLiteral("ORD_NORM(%1) NULLS FIRST, %1, %2").arg(coluna, chave);
}

// ---------------------------------------------------------------- hooks

GanchosCadastro::~GanchosCadastro() = default;

void GanchosCadastro::aoSoltarTecla() { cadastro().listaTeclaSolta(); }

QString GanchosCadastro::ordemLista() { return cadastro().descricao().ordem; }

void GanchosCadastro::carregarQuadro(const Linha& linha) { cadastro().carregarPadrao(linha); }

bool GanchosCadastro::valoresDoQuadro(Valores& valores) { return cadastro().valoresPadrao(valores); }

qint64 GanchosCadastro::gravarLinha(Banco& banco, qint64 id, const Carimbo& carimbo) {
  return cadastro().gravarPadrao(banco, id, carimbo);
}

void GanchosCadastro::falhaSalvar(const ErroBanco& e) { erro(e.texto(), cadastro().descricao().tituloErro); }

bool GanchosCadastro::confirmarExclusao(qint64, const LinhaLista&) {
  const MensagemTela& m = cadastro().descricao().perguntaExcluir;
  return pergunta(m.texto, m.titulo);
}

void GanchosCadastro::excluirLinha(Banco& banco, qint64 id, const Carimbo& carimbo) {
  ord::excluirLinha(banco, cadastro().descricao().tabela, id, carimbo);
}

void GanchosCadastro::falhaExclusao(const ErroBanco& e, qint64) { erro(e.texto(), cadastro().descricao().tituloErro); }

// ---------------------------------------------------------------- wiring

namespace {

// A button's picture and, unless the screen handles it, its click.
void ligar(ControleCadastro& cadastro, QAbstractButton* b, QStyle::StandardPixmap icone, BotaoDaTela botao,
           void (ControleCadastro::*fn)()) {
  if (!b) return;
  if (b->icon().isNull()) b->setIcon(ord::iconePadrao(b, icone));
  if (!cadastro.descricao().botoesDaTela.testFlag(botao)) QObject::connect(b, &QAbstractButton::clicked, &cadastro, fn);
}

}  // namespace

ControleCadastro::ControleCadastro(Descricao descricao, QObject* parent)
    : ControleCadastro(std::move(descricao), padrao_, parent) {}


ControleCadastro::ControleCadastro(Descricao descricao, GanchosCadastro& ganchos, QObject* parent)
    : QObject(parent), d_(std::move(descricao)), ganchos_(&ganchos) {
  if (ganchos_->cadastro_) qFatal("ControleCadastro(%s): ganchos de outro cadastro", qPrintable(d_.tabela.nome));
  ganchos_->cadastro_ = this;
  // A register that marks its rows deleted and names no state of its own
  // still takes no edit or delete of a row another workstation deleted: the
  // writer reads EXCLUIDO again, the row locked, and tells it with its
  // message. A table that deletes its rows needs none: a row gone is not
  // found, and that is refused too.
  if (d_.tabela.estados.empty() &&
      (d_.tabela.exclusao == Exclusao::Logica || d_.tabela.exclusao == Exclusao::SoMarca)) {
    d_.tabela.estados.push_back({QStringLiteral("EXCLUIDO"), MSG_REGISTRO_EXCLUIDO});
  }
  // A register without its list or with a box left out cannot work at all:
  // stop at once, in every build, rather than fail on the first click.
  // A list without a view (rows a screen moves over by position) has
  // nothing to edit or delete from.
  if (!d_.lista && (d_.quadro || d_.adicionar || d_.excluir || d_.salvar)) {
    qFatal("ControleCadastro(%s): sem lista", qPrintable(d_.tabela.nome));
  }
  prepararCampos();

  modelo_ = new ModeloCadastro(d_.tabela.chave, d_.colunas, this);
  // The current row of a list without a view: none after a refill, and
  // following its row when a row above it is taken out.
  connect(modelo_, &QAbstractItemModel::modelReset, this, [this] {
    atual_ = -1;
    Q_EMIT selecaoMudou();
  });
  connect(modelo_, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int primeira, int ultima) {
    if (atual_ > ultima) atual_ -= ultima - primeira + 1;
    else if (atual_ >= primeira) atual_ = -1;
    Q_EMIT selecaoMudou();
  });
  if (QTreeView* lista = d_.lista) {
    lista->setModel(modelo_);
    lista->setItemDelegate(new DelegadoLista(lista));
    BarraGuardada::guardar(lista->verticalScrollBar());
    connect(lista->selectionModel(), &QItemSelectionModel::selectionChanged, this, &ControleCadastro::selecaoMudou);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->setRootIsDecorated(false);
    lista->setAllColumnsShowFocus(true);
    lista->setUniformRowHeights(true);
    lista->header()->setStretchLastSection(false);
    lista->header()->setSectionsMovable(false);
    for (int i = 0; i < static_cast<int>(d_.colunas.size()); ++i) {
      const Coluna& c = d_.colunas[static_cast<size_t>(i)];
      if (c.oculta) continue;
      lista->header()->resizeSection(i + 1, twips(c.larguraTwips));
    }
    // A column narrower than its caption is widened to it: the caption shows whole.
    cabecalhosInteiros(lista);
    // Hidden once the others are sized: hidden before, the header kept its
    // width as an empty gap at the left of the list.
    lista->setColumnHidden(0, true);
    for (int i = 0; i < static_cast<int>(d_.colunas.size()); ++i) {
      if (d_.colunas[static_cast<size_t>(i)].oculta) lista->setColumnHidden(i + 1, true);
    }
    lista->viewport()->installEventFilter(this);
    // Moving along the list with the keys takes up the row reached as a
    // click does, by the rule every list the keys move follows.
    new TeclasDaLista(lista, [this] { ganchos_->aoSoltarTecla(); }, d_.todasAsTeclas);
    if (!d_.botoesDaTela.testFlag(BotaoDaTela::DuploClique)) {
      connect(lista, &QTreeView::doubleClicked, this, [this] { listaDblClick(); });
    }
  }

  if (d_.quadro) {
    d_.quadro->setAutoFillBackground(true);
    d_.quadro->raise();
    d_.quadro->hide();
  }

  ligar(*this, d_.adicionar, QStyle::SP_FileIcon, BotaoDaTela::Adicionar, &ControleCadastro::adicionarClick);
  ligar(*this, d_.excluir, QStyle::SP_TrashIcon, BotaoDaTela::Excluir, &ControleCadastro::excluirClick);
  ligar(*this, d_.salvar, QStyle::SP_DialogApplyButton, BotaoDaTela::Salvar, &ControleCadastro::salvarClick);
  ligar(*this, d_.fechar, QStyle::SP_ArrowBack, BotaoDaTela::Fechar, &ControleCadastro::fecharQuadroClick);
  if (d_.quadro) {
    vigia_ = new VigiaQuadro(d_.quadro, this);
    contarCampos();
  }
}

void ControleCadastro::prepararCampos() {
  const DominiosDaTabela* dominios = dominiosDe(d_.tabela.nome);
  for (Campo& c : d_.campos) {
    if (!c.controle) qFatal("ControleCadastro(%s): campo sem controle", qPrintable(d_.tabela.nome));
    if (!c.regra.caixa.isEmpty() && c.regra.caixa != c.controle->objectName()) {
      qFatal("ControleCadastro(%s): a regra de %s foi dada a %s", qPrintable(d_.tabela.nome),
             qPrintable(c.regra.caixa), qPrintable(c.controle->objectName()));
    }
    // A number the module declares (platform/dominio_numero.h) takes its sign, largest value and decimals.
    if (dominios) c.regra = dominios->regra(std::move(c.regra));
    porRegra(c);
    if (c.regra.tamanho > 0) {
      QLineEdit* linha = qobject_cast<QLineEdit*>(c.controle);
      if (auto* cbo = qobject_cast<QComboBox*>(c.controle)) linha = cbo->lineEdit();
      if (linha && linha->maxLength() > c.regra.tamanho) linha->setMaxLength(c.regra.tamanho);
    }
  }

  if (d_.codigoUnico && std::none_of(d_.campos.begin(), d_.campos.end(),
                                     [this](const Campo& c) { return c.coluna() == d_.codigoUnico->coluna; })) {
    qFatal("ControleCadastro(%s): codigo unico sem caixa", qPrintable(d_.tabela.nome));
  }
}

void ControleCadastro::contarCampos() {
  QSet<const QWidget*> caixas;
  for (const Campo& c : d_.campos) {
    if (!c.coluna().isEmpty()) caixas.insert(c.controle);
  }
  vigia_->contarLinha([this] { return linhaDoQuadro(); }, std::move(caixas));
}

void ControleCadastro::darCamposDoQuadro(QAbstractButton* salvar, QAbstractButton* fechar, std::vector<Campo> campos) {
  if (!d_.quadro || !d_.campos.empty() || d_.salvar || d_.fechar || quadroAberto()) {
    qFatal("ControleCadastro(%s): campos do quadro dados duas vezes ou sem quadro", qPrintable(d_.tabela.nome));
  }
  d_.salvar = salvar;
  d_.fechar = fechar;
  d_.campos = std::move(campos);
  prepararCampos();
  ligar(*this, d_.salvar, QStyle::SP_DialogApplyButton, BotaoDaTela::Salvar, &ControleCadastro::salvarClick);
  ligar(*this, d_.fechar, QStyle::SP_ArrowBack, BotaoDaTela::Fechar, &ControleCadastro::fecharQuadroClick);
  contarCampos();
}

ControleCadastro::~ControleCadastro() = default;

GanchosCadastro& ControleCadastro::trocarGanchos(GanchosCadastro& ganchos) {
  GanchosCadastro& antes = *ganchos_;
  ganchos.cadastro_ = this;
  ganchos_ = &ganchos;
  return antes;
}

bool ControleCadastro::alteracoesPendentes() const { return vigia_ && vigia_->alteracoesPendentes(); }

void ControleCadastro::esquecerAlteracoes() {
  if (vigia_) vigia_->esquecer();
}

// ---------------------------------------------------------------- boxes

QString ControleCadastro::textoDe(const QWidget* w) {
  if (const auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  if (const auto* t = qobject_cast<const QPlainTextEdit*>(w)) return t->toPlainText();
  if (const auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
  if (const auto* k = qobject_cast<const QCheckBox*>(w)) return k->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
  return {};
}

namespace {

// Where each text first stands among a box's entries (what findText answers),
// kept until the entries change: findText reads every entry before the one it
// finds, and a box of every carrier or supplier is long.
class IndiceDeTextos : public ord::Anexo<IndiceDeTextos> {
 public:
  // The index of c, made the first time and kept beside its entries.
  static int achar(QComboBox* c, const QString& texto) {
    QAbstractItemModel* m = c->model();
    if (c->modelColumn() != 0 || c->rootModelIndex().isValid()) return c->findText(texto);
    return em(*m).achar(texto);
  }

  explicit IndiceDeTextos(QObject& dono) : Anexo(dono), m_(static_cast<QAbstractItemModel*>(&dono)) {
    const auto velho = [this] { valido_ = false; };
    connect(m_, &QAbstractItemModel::rowsInserted, this, velho);
    connect(m_, &QAbstractItemModel::rowsRemoved, this, velho);
    connect(m_, &QAbstractItemModel::rowsMoved, this, velho);
    connect(m_, &QAbstractItemModel::modelReset, this, velho);
    connect(m_, &QAbstractItemModel::layoutChanged, this, velho);
    connect(m_, &QAbstractItemModel::dataChanged, this, velho);
    connect(m_, &QAbstractItemModel::columnsInserted, this, velho);
    connect(m_, &QAbstractItemModel::columnsRemoved, this, velho);
  }

 private:
  int achar(const QString& texto) {
    if (!valido_) {
      // An entry's text equals the one sought only when it is a text (an exact,
      // case-sensitive match, as findText's): other values are left out.
      primeiras_.clear();
      const int n = m_->rowCount();
      primeiras_.reserve(n);
      for (int i = 0; i < n; ++i) {
        const QVariant v = m_->data(m_->index(i, 0), Qt::DisplayRole);
        if (v.metaType() != QMetaType::fromType<QString>()) continue;
        const QString t = v.toString();
        if (!primeiras_.contains(t)) primeiras_.insert(t, i);
      }
      valido_ = true;
    }
    const auto achado = primeiras_.constFind(texto);
    return achado == primeiras_.cend() ? -1 : *achado;
  }

  QAbstractItemModel* m_;
  QHash<QString, int> primeiras_;
  bool valido_ = false;
};

}  // namespace

int ControleCadastro::posicaoDoTexto(QComboBox* c, const QString& texto) { return IndiceDeTextos::achar(c, texto); }

void ControleCadastro::definirTexto(QWidget* w, const QString& texto) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    e->setText(texto);
  } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
    t->setPlainText(texto);
  } else if (auto* c = qobject_cast<QComboBox*>(w)) {
    c->setCurrentIndex(posicaoDoTexto(c, texto));
    if (c->isEditable()) c->setEditText(texto);
  } else if (auto* k = qobject_cast<QCheckBox*>(w)) {
    k->setChecked(texto == QStringLiteral("1"));
  }
}

namespace {

// A line that setText(QString()) would leave exactly as it is: empty, no
// mask, nothing to undo or redo, not modified, without the focus (where an
// input method may be composing). Emptied again it would still lay out its
// text and check it: a frame is emptied on each opening and each new row,
// most of its boxes already empty.
bool linhaJaVazia(const QLineEdit* e) {
  return e->text().isEmpty() && e->inputMask().isEmpty() && !e->isReadOnly() && !e->isModified() &&
         !e->isUndoAvailable() && !e->isRedoAvailable() && !e->hasFocus();
}

}  // namespace

void ControleCadastro::esvaziar(QWidget* w) {
  if (auto* k = qobject_cast<QCheckBox*>(w)) {
    k->setChecked(false);
  } else if (auto* c = qobject_cast<QComboBox*>(w)) {
    c->setCurrentIndex(-1);
    if (c->isEditable() && !linhaJaVazia(c->lineEdit())) c->setEditText(QString());
  } else if (auto* e = qobject_cast<QLineEdit*>(w); e != nullptr && linhaJaVazia(e)) {
    return;
  } else {
    definirTexto(w, QString());
  }
}

// ---------------------------------------------------------------- state

int ControleCadastro::linhaSelecionada() const {
  if (!d_.lista) return atual_;
  const QModelIndexList sel = d_.lista->selectionModel()->selectedRows();
  return sel.isEmpty() ? -1 : sel.first().row();
}

qint64 ControleCadastro::idSelecionado() const { return idDaLinha(linhaSelecionada()); }

int ControleCadastro::linhaAtual() const {
  if (!d_.lista) return atual_;
  const QModelIndex i = d_.lista->currentIndex();
  return i.isValid() ? i.row() : -1;
}

int ControleCadastro::linhas() const { return modelo_->linhas(); }

qint64 ControleCadastro::idDaLinha(int linha) const { return modelo_->id(linha); }

std::vector<qint64> ControleCadastro::ids() const { return modelo_->ids(); }

void ControleCadastro::irPara(int linha) {
  if (!d_.lista) {
    atual_ = linha >= 0 && linha < linhas() ? linha : -1;
    Q_EMIT selecaoMudou();
    return;
  }
  if (linha < 0 || linha >= linhas()) {
    d_.lista->selectionModel()->clear();
    return;
  }
  const QModelIndex i = d_.lista->model()->index(linha, 0);
  d_.lista->scrollTo(i);
  d_.lista->setCurrentIndex(i);
}

bool ControleCadastro::selecionar(qint64 id) {
  const int linha = modelo_->linhaDe(id);
  irPara(id == 0 ? -1 : linha);
  return id != 0 && linha >= 0;
}

QVariant ControleCadastro::valorSelecionado(const QString& coluna) const {
  const int linha = linhaSelecionada();
  return linha < 0 ? QVariant() : modelo_->valor(linha, coluna);
}

bool ControleCadastro::quadroAberto() const { return d_.quadro && !d_.quadro->isHidden(); }

void ControleCadastro::definirPai(qint64 id) {
  pai_ = id;
  carregarLista();
}

bool ControleCadastro::listaLivre() const {
  const bool semPai = !d_.tabela.pai.isEmpty() && pai_ == 0;
  const bool travada =
      quadroAberto() && (d_.trava == TravaLista::QuadroAberto || (d_.trava == TravaLista::AoEditar && alterando_));
  return !semPai && !travada;
}

void ControleCadastro::travar(bool aberto) {
  if (d_.lista) d_.lista->setEnabled(listaLivre());
  for (QWidget* w : d_.travadosNoQuadro) w->setEnabled(!aberto);
}

void ControleCadastro::abrirQuadro() {
  esquecerAlteracoes();
  d_.quadro->raise();
  d_.quadro->show();
  Q_EMIT edicaoMudou();
  // The list double-clicked holds the keyboard; locking it drops the focus
  // out of the screen, where Esc and Enter no longer reach it.
  QWidget* foco = d_.quadro->window()->focusWidget();
  travar(true);
  if (d_.focaPrimeiroCampo && !d_.campos.empty()) {
    d_.campos.front().controle->setFocus(Qt::OtherFocusReason);
  } else if (foco && !foco->isEnabled()) {
    d_.quadro->setFocus(Qt::OtherFocusReason);
  }
}

void ControleCadastro::fecharQuadro() {
  esquecerAlteracoes();
  if (d_.quadro) d_.quadro->hide();
  Q_EMIT edicaoMudou();
  travar(false);
}

// ---------------------------------------------------------------- steps

void ControleCadastro::iniciar() {
  fecharQuadro();
  limparQuadro();
  alterando_ = false;
  idEdicao_ = 0;
  Q_EMIT edicaoMudou();
  carregarLista();
  ganchos_->aoCarregar();
}

QString ControleCadastro::fonteLista() const { return d_.fonte.isEmpty() ? d_.tabela.nome : d_.fonte; }

QString ControleCadastro::condicoesLista(Params& params) const {
  QString condicoes = d_.condicao.isEmpty() ? QStringLiteral("1 = 1") : d_.condicao;
  if (d_.filtraEmpresa) {
    condicoes += QStringLiteral(" AND ID_EMPRESA = ?");
    params << G::ID_EMPRESA_LOGADA;
  }
  if (!d_.tabela.pai.isEmpty()) {
    condicoes += QStringLiteral(" AND %1 = ?").arg(d_.tabela.pai);
    params << pai_;
  }
  ganchos_->filtroLista(condicoes, params);
  return condicoes;
}

QString ControleCadastro::comandoLista(Params& params) const {
  const QString condicoes = condicoesLista(params);
  QString ordem = ganchos_->ordemLista();
  if (ordem.isEmpty()) ordem = d_.tabela.chave;
  QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                    .arg(modelo_->colunasLidas().join(QStringLiteral(", ")), fonteLista(), condicoes, ordem);
  if (const std::optional<qint64> n = ganchos_->limiteLista()) {
    sql += CONEXAO_BANCO().limite(*n);
  }
  return sql;
}

void ControleCadastro::carregarLista() {
  const bool temPai = !d_.tabela.pai.isEmpty();
  if (temPai && d_.lista) d_.lista->setEnabled(listaLivre());
  std::optional<QString> falha;
  if (temPai && pai_ == 0) {
    modelo_->limpar();
  } else {
    bool lendo = false;
    try {
      Banco& b = CONEXAO_BANCO();
      // A register's or a search's list reads every row that matches, on a
      // large base longer than the session's time-out for a hung command: it
      // runs without it. A list of one document's rows, read again at every
      // step over the documents, is short and keeps it.
      std::optional<SemTempoLimite> semTempo;
      if (!temPai && !d_.listaPreparada) semTempo.emplace(b);
      Params params;
      const QString sql = comandoLista(params);
      // Read to the end and closed before anything is shown: no statement
      // stays open across the user's clicks. A list of a parent's rows, and
      // one its description keeps prepared, is read again with every
      // document shown (the invoice's items and titles at each step):
      // prepared once per connection, PostgreSQL plans it once instead of at
      // every step (its views made that most of a step).
      Cursor c = temPai || d_.listaPreparada ? b.cursorPreparado(sql, params) : b.cursor(sql, params);
      lendo = true;
      modelo_->ler(c);
    } catch (const ErroBanco& e) {
      // The list is left with what could be read (nothing when the statement
      // itself failed), never with the rows of before; the user learns why.
      if (!lendo) modelo_->limpar();
      falha = e.texto();
    }
  }
  Q_EMIT selecaoMudou();
  for (int i = 0; i < modelo_->linhas(); ++i) {
    ganchos_->aoListarLinha(LinhaLista(*modelo_, i));
  }
  if (falha) erro(*falha, d_.tituloErro);
  ganchos_->aoListar();
}

void ControleCadastro::limparQuadro() {
  if (d_.esvaziaCampos) {
    for (const Campo& c : d_.campos) esvaziar(c.controle);
  }
  ganchos_->aoLimpar();
}

void ControleCadastro::carregarPadrao(const Linha& linha) {
  for (const Campo& c : d_.campos) {
    const QString t = c.carregar(linha);
    if (!t.isEmpty()) definirTexto(c.controle, t);
  }
}

bool ControleCadastro::carregarEditando() {
  limparQuadro();
  if (idEdicao_ == 0) return false;
  try {
    Banco& b = CONEXAO_BANCO();
    const auto l = b.primeira(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(d_.tabela.nome, d_.tabela.chave),
                              {idEdicao_});
    if (!l) {
      erro(QStringLiteral("O registro não existe mais: foi excluído em outra estação."), d_.tituloErro);
      return false;
    }
    ganchos_->carregarQuadro(*l);
    return true;
  } catch (const ErroBanco& e) {
    erro(e.texto(), d_.tituloErro);
    return false;
  }
}

std::optional<Escrita> ControleCadastro::escritaDoCampo(const Campo& c) {
  const QString texto = textoDe(c.controle);
  const Escrita pelaRegra = escritaDaCaixa(c.regra, texto);
  // An empty box whose rule writes nothing leaves the stored value.
  if (pelaRegra.tipo == Escrita::Tipo::NaoGrava) return pelaRegra;
  // A number its column's declaration does not take is refused whatever the
  // box's own reading makes of it; what it takes is written at the column's decimals.
  const bool declarado = c.regra.maximo > 0;
  // A number the rule rounded to the column's decimals is shown as it is
  // written: the box never keeps a digit the row does not hold.
  const auto comoGravado = [&](const QVariant& v) {
    if (pelaRegra.arredondado && v.typeId() == QMetaType::Double && v.toDouble() == pelaRegra.valor.toDouble()) {
      definirTexto(c.controle, textoDoNumero(c.regra, v.toDouble()));
    }
    return Escrita{Escrita::Tipo::Valor, v};
  };
  if (declarado && pelaRegra.tipo == Escrita::Tipo::Valor) {
    if (std::optional<QVariant> v = c.gravar(texto)) {
      if (v->typeId() == QMetaType::Double && c.regra.casas >= 0) *v = arredondar(v->toDouble(), c.regra.casas);
      return comoGravado(*v);
    }
  } else if (!declarado || pelaRegra.tipo != Escrita::Tipo::ForaDoSinal) {
    if (const std::optional<QVariant> v = c.gravar(texto)) return comoGravado(*v);
  }
  // A number its sign does not take is told by the sign; any other text by the box's own message.
  if (pelaRegra.tipo == Escrita::Tipo::ForaDoSinal && !c.recusaPropria) {
    aviso(pelaRegra.recusa, c.invalido.icone, c.invalido.titulo);
  } else {
    c.invalido.mostrar();
  }
  c.controle->setFocus(Qt::OtherFocusReason);
  return std::nullopt;
}

QStringList ControleCadastro::linhaDoQuadro() const {
  QStringList linha;
  for (const Campo& c : d_.campos) {
    if (c.coluna().isEmpty() || !c.controle) continue;
    const QString texto = textoDe(c.controle);
    const Escrita pelaRegra = escritaDaCaixa(c.regra, texto);
    if (pelaRegra.tipo == Escrita::Tipo::NaoGrava) {
      linha << QString();
      continue;
    }
    std::optional<QVariant> v;
    if (pelaRegra.tipo != Escrita::Tipo::ForaDoSinal && c.gravar) v = c.gravar(texto);
    // The value's type goes with it: 0 and an empty text, or NULL, are different rows.
    linha << (v ? QString::number(v->typeId()) + QLatin1Char(':') + v->toString() : QStringLiteral("?:") + texto);
  }
  return linha;
}

bool ControleCadastro::valoresPadrao(Valores& valores) {
  for (const Campo& c : d_.campos) {
    if (c.coluna().isEmpty()) continue;
    const std::optional<Escrita> e = escritaDoCampo(c);
    if (!e) return false;
    if (e->grava()) valores.emplace_back(c.coluna(), e->valor);
  }
  return true;
}

std::optional<QVariant> ControleCadastro::valorDaCaixa(const QWidget* controle) {
  const auto c = std::find_if(d_.campos.cbegin(), d_.campos.cend(),
                              [controle](const Campo& x) { return x.controle == controle && !x.coluna().isEmpty(); });
  if (c == d_.campos.cend()) return QVariant();
  const std::optional<Escrita> e = escritaDoCampo(*c);
  if (!e) return std::nullopt;
  return e->valor;
}

bool ControleCadastro::codigoDeOutraLinha(Banco& b, const Valores& valores) const {
  if (!d_.codigoUnico) return false;
  const auto v = std::find_if(valores.begin(), valores.end(),
                              [this](const auto& c) { return c.first == d_.codigoUnico->coluna; });
  if (v == valores.end() || v->second.isNull()) return false;
  const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4 AND EXCLUIDO = 0 AND %1 <> ?%5")
                          .arg(d_.tabela.chave, d_.tabela.nome, b.comparaTexto(d_.codigoUnico->coluna),
                               b.comparaTexto(QStringLiteral("?")), b.limite(1));
  return b.primeira(sql, {v->second, alterando_ ? idEdicao_ : 0}).has_value();
}

void ControleCadastro::codigoRepetido() {
  const auto campo = std::find_if(d_.campos.begin(), d_.campos.end(),
                                  [this](const Campo& c) { return c.coluna() == d_.codigoUnico->coluna; });
  MensagemTela m = d_.codigoUnico->repetido;
  m.texto = m.texto.arg(textoDe(campo->controle).trimmed());
  m.mostrar();
  campo->controle->setFocus(Qt::OtherFocusReason);
}

qint64 ControleCadastro::gravarPadrao(Banco& b, qint64 id, const Carimbo& carimbo) {
  Valores campos = std::move(lidos_);
  lidos_.clear();
  if (id != 0) {
    atualizarLinha(b, d_.tabela, id, std::move(campos), carimbo);
    return id;
  }
  if (d_.gravaEmpresa) campos.emplace_back(QStringLiteral("ID_EMPRESA"), G::ID_EMPRESA_LOGADA);
  return inserirLinha(b, d_.tabela, std::move(campos), carimbo, paiQuadro_);
}

bool ControleCadastro::salvar() {
  lidos_.clear();
  if (!ganchos_->valoresDoQuadro(lidos_)) return false;
  if (!ganchos_->confirmarSalvar()) return false;
  qint64 id = idEdicao_;
  bool repetido = false;
  try {
    Banco& b = CONEXAO_BANCO();
    Transacao t(b);
    ganchos_->antesDeGravar(b);
    // Read in the save's transaction; told once it is rolled back.
    repetido = codigoDeOutraLinha(b, lidos_);
    if (!repetido) {
      const Carimbo carimbo = G::CARIMBO();
      try {
        const qint64 linha = alterando_ ? idEdicao_ : 0;
        id = ganchos_->gravarLinha(b, linha, carimbo);
      } catch (const ErroBanco& e) {
        // The row itself refused by the unique index over the live codes:
        // another workstation saved the code in the meantime.
        if (!d_.codigoUnico || e.tipo() != ErroBanco::Tipo::Unico) throw;
        repetido = true;
      }
      if (!repetido) {
        ganchos_->gravarJunto(b, id);
        t.confirmar();
      }
    }
  } catch (const ErroBanco& e) {
    lidos_.clear();
    ganchos_->falhaSalvar(e);
    return false;
  } catch (const Erro& e) {
    // Another failure of a module the save called (a rule refusing the
    // write): rolled back and shown the same way.
    lidos_.clear();
    erro(e.texto(), d_.tituloErro);
    return false;
  }
  lidos_.clear();
  if (repetido) {
    codigoRepetido();
    return false;
  }
  alterando_ = false;
  gravado_ = id;
  Q_EMIT edicaoMudou();
  esquecerAlteracoes();  // what the frame shows is saved
  return true;
}

bool ControleCadastro::excluir(qint64 id) {
  if (id == 0 || d_.tabela.exclusao == Exclusao::Nenhuma) return false;
  std::optional<MensagemTela> recusa;
  try {
    Banco& b = CONEXAO_BANCO();
    Transacao t(b);
    // The document and the row locked before any rule reads them, in the
    // order every writer takes them; a row gone is refused here.
    exigirLinhaViva(b, d_.tabela, id, true);
    recusa = ganchos_->recusaExclusao(b, id);
    if (!recusa) {
      ganchos_->excluirLinha(b, id, G::CARIMBO());
      ganchos_->excluirJunto(b, id);
      t.confirmar();
    }
  } catch (const ErroBanco& e) {
    ganchos_->falhaExclusao(e, id);
    return false;
  } catch (const Erro& e) {
    erro(e.texto(), d_.tituloErro);
    return false;
  }
  // Told only once the transaction is over: no message box holds a lock.
  if (recusa) {
    recusa->mostrar();
    return false;
  }
  return true;
}

bool ControleCadastro::salvarEConcluir() {
  if (!salvar()) return false;
  const qint64 id = gravado_;
  ganchos_->gravado(id);
  limparQuadro();
  esquecerAlteracoes();  // a frame left open and emptied holds no change
  idEdicao_ = 0;
  Q_EMIT edicaoMudou();
  // The list shows where the row went.
  if (!d_.tabela.pai.isEmpty()) pai_ = paiQuadro_;
  if (d_.quadroFicaAberto) travar(true);
  else fecharQuadro();
  carregarLista();
  ganchos_->depoisDeSalvar(id);
  return true;
}

// ---------------------------------------------------------------- handlers

bool ControleCadastro::eventFilter(QObject* alvo, QEvent* ev) {
  // A press on a row's tick box is taken by the box alone, and the row stayed
  // unselected: the click then found nothing to select. The row is selected
  // first, so the tick and the click both act on it.
  if (d_.lista && alvo == d_.lista->viewport() && ev->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(ev)->button() == Qt::LeftButton && modelo_->temMarcas() &&
      d_.lista->isEnabled()) {
    const QModelIndex i = d_.lista->indexAt(static_cast<QMouseEvent*>(ev)->position().toPoint());
    if (i.isValid() && !d_.lista->selectionModel()->isRowSelected(i.row(), {})) d_.lista->setCurrentIndex(i);
  }
  // A locked list (under an open frame) still hands its clicks to this
  // filter, though it takes none itself: they do nothing.
  if (d_.lista && alvo == d_.lista->viewport() && ev->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(ev)->button() == Qt::LeftButton && d_.lista->isEnabled()) {
    listaClick();
  }
  return QObject::eventFilter(alvo, ev);
}

void ControleCadastro::listaClick() {
  const qint64 id = idSelecionado();
  if (id == 0 && d_.nadaParaSelecionar) d_.nadaParaSelecionar->mostrar();
  ganchos_->aoClicar(id);
}

void ControleCadastro::listaTeclaSolta() {
  listaClick();
  if (d_.lista) Q_EMIT d_.lista->clicked(d_.lista->currentIndex());
}

void ControleCadastro::listaDblClick() {
  if (!d_.quadro || !d_.abreNoDuploClique || !d_.lista || !d_.lista->isEnabled()) return;
  const qint64 id = idSelecionado();
  if (id == 0) return;
  editar(id);
}

bool ControleCadastro::editar(qint64 id) {
  if (!d_.quadro || id == 0) return false;
  alterando_ = true;
  idEdicao_ = id;
  paiQuadro_ = pai_;
  Q_EMIT edicaoMudou();
  if (!carregarEditando()) {
    alterando_ = false;
    idEdicao_ = 0;
    Q_EMIT edicaoMudou();
    return false;
  }
  abrirQuadro();
  return true;
}

void ControleCadastro::adicionarClick() {
  // The frame covers the add button while it is open (unless it leaves the
  // bar uncovered); without a parent there is nothing to add to.
  if (!d_.quadro || (quadroAberto() && !d_.barraDescoberta)) return;
  if (!d_.tabela.pai.isEmpty() && pai_ == 0) return;
  alterando_ = false;
  idEdicao_ = 0;
  paiQuadro_ = pai_;
  Q_EMIT edicaoMudou();
  limparQuadro();
  ganchos_->aoAdicionar();
  abrirQuadro();
}

void ControleCadastro::salvarClick() {
  if (!quadroAberto()) return;
  for (const Obrigatorio& o : d_.obrigatorios) {
    for (QWidget* w : o.controles) {
      if (!textoDe(w).isEmpty()) continue;
      for (const MensagemTela& m : o.mensagens) m.mostrar();
      if (o.focar) w->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
  salvarEConcluir();
}

void ControleCadastro::fecharQuadroClick() {
  limparQuadro();
  alterando_ = false;
  idEdicao_ = 0;
  Q_EMIT edicaoMudou();
  fecharQuadro();
}

void ControleCadastro::excluirClick() {
  // The frame covers the delete button while it is open (unless it leaves the bar uncovered).
  if (d_.tabela.exclusao == Exclusao::Nenhuma || (quadroAberto() && !d_.barraDescoberta)) return;
  const int linha = linhaSelecionada();
  const qint64 id = idDaLinha(linha);
  if (id == 0) return;
  const bool sim = ganchos_->confirmarExclusao(id, LinhaLista(*modelo_, linha));
  if (sim && excluir(id)) {
    carregarLista();
    ganchos_->depoisDeExcluir(id);
  }
}

}  // namespace ord
