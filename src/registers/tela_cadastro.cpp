/*
 * Runs the list, edit frame and delete of a register from the parameters handed to iniciar, which
 * has to come before any other step. Handlers check the state of the screen and then call the
 * steps that read or write the database. The pair alterando_ and idEdicao_ decides whether a save
 * updates the row the frame was opened on or inserts a new one, so handlers set both before
 * loading boxes or opening the frame. Questions and messages are kept outside the transactions,
 * and a database error ends in a hook that reports it.
 */
#include "registers/tela_cadastro.h"

#include "platform/formato.h"

#include <algorithm>

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QTime>
#include <QTreeWidget>

#include "foundation/mdl_funcoes_tela.h"
#include "foundation/mdl_globais.h"

namespace G = MDL_GLOBAIS;

namespace ord {

namespace {

// An invalid QVariant is written as NULL, which is also what codigoLivre takes as "no code".
QVariant textoOuNulo(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }

// Cuts the milliseconds off: 14:05:09.738 is stamped as 14:05:09.
QTime horaAgora() {
  const QTime t = QTime::currentTime();
  return {t.hour(), t.minute(), t.second()};
}

}  // namespace

TelaCadastro::ColunaLista TelaCadastro::coluna(const QString& nome, int larguraTwips, Qt::Alignment alinhamento) {
  return {larguraTwips, alinhamento, [nome](const Linha& l) { return l.texto(nome); }};
}

TelaCadastro::Campo TelaCadastro::campoTexto(const QString& controle, const QString& coluna) {
  Campo c;
  c.controle = controle;
  c.coluna = coluna;
  return c;
}

// With casas = 2, "1.234,567" is read as 1234.567 and written as 1234.57; with casas = -1 it is
// written unrounded.
TelaCadastro::Campo TelaCadastro::campoNumero(const QString& controle, const QString& coluna, const QString& formato,
                                              const QVariant& vazio, MensagemTela invalido, int casas) {
  Campo c = campoTexto(controle, coluna);
  // Two kinds of "nothing" must stay apart: a NULL `vazio` is a value that gets written, while
  // nullopt refuses the save.
  c.gravar = [vazio, casas](const QString& t) -> std::optional<QVariant> {
    if (t.trimmed().isEmpty()) return vazio;
    const std::optional<double> v = lerNumeroBr(t);
    if (!v) return std::nullopt;
    return QVariant(casas >= 0 ? arredondar(*v, casas) : *v);
  };
  // NULL gives an empty text, so the box stays empty instead of showing a zero nobody typed.
  c.carregar = [coluna, formato](const Linha& l) {
    return l.nulo(coluna) ? QString() : formatarNumero(l.numero(coluna), formato);
  };
  c.invalido = std::move(invalido);
  return c;
}

// The key comes last to settle ties: rows with the same text keep one fixed order from one refill
// to the next.
QString TelaCadastro::ordemTexto(const QString& coluna, const QString& chave) {
  return QStringLiteral("ORD_NORM(%1) NULLS FIRST, %1, %2").arg(coluna, chave);
}

TelaCadastro::TelaCadastro(QWidget* parent) : QWidget(parent) {}

TelaCadastro::~TelaCadastro() = default;

QWidget* TelaCadastro::controle(const QString& nome) const { return findChild<QWidget*>(nome); }

void TelaCadastro::iniciar(Parametros parametros) {
  p_ = std::move(parametros);
  for (Campo& c : p_.campos) {
    // The defaults are filled in once here, so the later calls of gravar and carregar need no test
    // for an empty std::function, which would throw when called.
    if (!c.gravar) c.gravar = [](const QString& t) -> std::optional<QVariant> { return textoOuNulo(t); };
    if (!c.carregar) {
      const QString coluna = c.coluna;
      c.carregar = [coluna](const Linha& l) { return coluna.isEmpty() ? QString() : l.texto(coluna); };
    }
  }
  lista_ = findChild<QTreeWidget*>(p_.lista);
  quadro_ = controle(p_.quadro);
  Q_ASSERT(lista_ && quadro_);

  lista_->setSelectionMode(QAbstractItemView::SingleSelection);
  lista_->setRootIsDecorated(false);
  lista_->setAllColumnsShowFocus(true);
  lista_->header()->setStretchLastSection(false);
  for (int i = 0; i < static_cast<int>(p_.colunas.size()); ++i) {
    // Tree column 0 holds the hidden key, so parameter column i is tree column i + 1, here and in
    // carregarLista.
    lista_->header()->resizeSection(i + 1, twips(p_.colunas[i].larguraTwips));
    if (QTreeWidgetItem* h = lista_->headerItem()) h->setTextAlignment(i + 1, p_.colunas[i].alinhamento);
  }
  cabecalhosInteiros(lista_);
  // Hidden once the others are sized: hidden before, the header kept its
  // width as an empty gap at the left of the list.
  lista_->setColumnHidden(0, true);
  // Mouse events of an item view arrive at its viewport, not at the tree widget, so a filter on
  // lista_ itself would miss the clicks.
  lista_->viewport()->installEventFilter(this);
  connect(lista_, &QTreeWidget::itemDoubleClicked, this, [this] { listaDblClick(); });

  quadro_->setAutoFillBackground(true);
  quadro_->raise();
  quadro_->hide();

  // An empty name means the register has no such button. A name that is given must exist in the
  // form, and an icon already set there is kept.
  const auto ligar = [this](const QString& nome, QStyle::StandardPixmap icone, void (TelaCadastro::*fn)()) {
    if (nome.isEmpty()) return;
    auto* b = findChild<QAbstractButton*>(nome);
    Q_ASSERT(b);
    if (b->icon().isNull()) b->setIcon(style()->standardIcon(icone));
    connect(b, &QAbstractButton::clicked, this, fn);
  };
  ligar(p_.botaoAdicionar, QStyle::SP_FileIcon, &TelaCadastro::adicionarClick);
  ligar(p_.botaoExcluir, QStyle::SP_TrashIcon, &TelaCadastro::excluirClick);
  ligar(p_.botaoSalvar, QStyle::SP_DialogApplyButton, &TelaCadastro::salvarClick);
  ligar(p_.botaoFechar, QStyle::SP_ArrowBack, &TelaCadastro::fecharQuadroClick);

  if (p_.usaTeclado) FiltroTeclado::instalar(this, p_.teclado);
}

// ---------------------------------------------------------------- boxes

QString TelaCadastro::textoDe(const QWidget* w) {
  if (const auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  if (const auto* t = qobject_cast<const QPlainTextEdit*>(w)) return t->toPlainText();
  if (const auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
  if (const auto* k = qobject_cast<const QCheckBox*>(w)) return k->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
  return {};
}

void TelaCadastro::definirTexto(QWidget* w, const QString& texto) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    e->setText(texto);
  } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
    t->setPlainText(texto);
  } else if (auto* c = qobject_cast<QComboBox*>(w)) {
    // A text missing from the list gives index -1, no selection. An editable box still shows it,
    // and the edit text is set last because changing the index rewrites it.
    const int i = c->findText(texto);
    c->setCurrentIndex(i);
    if (c->isEditable()) c->setEditText(texto);
  } else if (auto* k = qobject_cast<QCheckBox*>(w)) {
    k->setChecked(texto == QStringLiteral("1"));
  }
}

// A combo box gets index -1 directly rather than through definirTexto, where findText could select
// an entry whose text is empty.
void TelaCadastro::esvaziar(QWidget* w) {
  if (auto* k = qobject_cast<QCheckBox*>(w)) {
    k->setChecked(false);
  } else if (auto* c = qobject_cast<QComboBox*>(w)) {
    c->setCurrentIndex(-1);
    if (c->isEditable()) c->setEditText(QString());
  } else {
    definirTexto(w, QString());
  }
}

// ---------------------------------------------------------------- state

qint64 TelaCadastro::idSelecionado() const {
  // Reads the key back from hidden column 0. Zero stands for "no row" throughout this class, so a
  // real key must not be 0.
  const QList<QTreeWidgetItem*> sel = lista_->selectedItems();
  return sel.isEmpty() ? 0 : sel.first()->text(0).toLongLong();
}

// Asks isHidden rather than isVisible: isVisible would also be false for an open frame whenever
// the screen around it is not shown.
bool TelaCadastro::quadroAberto() const { return !quadro_->isHidden(); }

// Reads alterando_ for both the list lock and the focus, so callers set it first. With AoEditar, a
// new row leaves the list enabled and an edited row disables it.
void TelaCadastro::abrirQuadro() {
  quadro_->raise();
  quadro_->show();
  const bool travar = p_.trava == TravaLista::QuadroAberto || (p_.trava == TravaLista::AoEditar && alterando_);
  if (travar) lista_->setEnabled(false);
  if (!p_.campos.empty() && (alterando_ || p_.focoAoAdicionar)) {
    if (QWidget* w = controle(p_.campos.front().controle)) w->setFocus(Qt::OtherFocusReason);
  }
}

void TelaCadastro::fecharQuadro() {
  quadro_->hide();
  // Enabled whatever the lock mode, which undoes the lock of abrirQuadro without having to
  // remember whether there was one.
  lista_->setEnabled(true);
}

// ---------------------------------------------------------------- steps

void TelaCadastro::carregarLista() {
  // Clearing and refilling would otherwise send the list's own signals to connected slots while
  // the rows are half built.
  const QSignalBlocker bloqueio(lista_);
  lista_->clear();
  try {
    Banco& b = CONEXAO_BANCO();
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE EXCLUIDO = 0").arg(p_.fonte.isEmpty() ? p_.tabela : p_.fonte);
    Params params;
    if (p_.filtraEmpresa) {
      sql += QStringLiteral(" AND ID_EMPRESA = ?");
      params << G::ID_EMPRESA_LOGADA;
    }
    // The hook adds to the condition and to the parameters together. The company's value is
    // already in params, so the order of the ? marks matches, and ORDER BY has to follow whatever
    // the hook appends.
    filtroLista(sql, params);
    sql += QStringLiteral(" ORDER BY ") + (p_.ordem.isEmpty() ? p_.chave : p_.ordem);
    b.percorrer(sql, params, [&](const Linha& l) {
      // The parent given here makes the list own the item; the next clear() deletes it, so no item
      // pointer may be kept across a refill.
      auto* item = new QTreeWidgetItem(lista_);
      item->setText(0, QString::number(l.inteiro(p_.chave)));
      for (int i = 0; i < static_cast<int>(p_.colunas.size()); ++i) {
        item->setText(i + 1, p_.colunas[i].texto(l));
        item->setTextAlignment(i + 1, p_.colunas[i].alinhamento | Qt::AlignVCenter);
      }
      return true;
    });
  } catch (const ErroBanco& e) {
    // The list is left with what could be read; the user learns why.
    erro(e.texto(), p_.tituloErro);
  }
}

void TelaCadastro::limparQuadro() {
  for (const Campo& c : p_.campos) {
    if (QWidget* w = controle(c.controle)) esvaziar(w);
  }
}

// An empty text is skipped, which works because carregarEditando has just emptied the boxes.
// Called on filled boxes, this would leave old values standing for NULL columns.
void TelaCadastro::carregarQuadro(const Linha& linha) {
  for (const Campo& c : p_.campos) {
    const QString t = c.carregar(linha);
    if (!t.isEmpty()) definirTexto(controle(c.controle), t);
  }
}

// The row is read again from the table, not from the list's texts or p_.fonte, so the boxes get
// its current values.
bool TelaCadastro::carregarEditando() {
  limparQuadro();
  if (idEdicao_ == 0) return false;
  try {
    Banco& b = CONEXAO_BANCO();
    const auto l = b.primeira(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(p_.tabela, p_.chave), {idEdicao_});
    if (!l) {
      erro(QStringLiteral("O registro não existe mais: foi excluído em outra estação."), p_.tituloErro);
      return false;
    }
    carregarQuadro(*l);
    return true;
  } catch (const ErroBanco& e) {
    erro(e.texto(), p_.tituloErro);
    return false;
  }
}

bool TelaCadastro::valoresDoQuadro(Valores& valores) {
  for (const Campo& c : p_.campos) {
    // A field without a column takes part in emptying and loading but is not written.
    if (c.coluna.isEmpty()) continue;
    const std::optional<QVariant> v = c.gravar(textoDe(controle(c.controle)));
    // The first refused box ends the loop. Values gathered before it are dropped by salvar, which
    // returns before writing.
    if (!v) {
      c.invalido.mostrar();
      if (QWidget* w = controle(c.controle)) w->setFocus(Qt::OtherFocusReason);
      return false;
    }
    valores.emplace_back(c.coluna, *v);
  }
  return true;
}

// A row never clashes with itself: editing row 7 with its own code searches for keys <> 7, while a
// new row uses <> 0. This runs before the transaction, so another workstation can still take the
// code; salvar handles that through the unique index. A failed read refuses the save too.
bool TelaCadastro::codigoLivre(const Valores& campos) {
  if (!p_.codigoUnico) return true;
  const auto it = std::find_if(campos.begin(), campos.end(),
                               [this](const auto& c) { return c.first == p_.codigoUnico->coluna; });
  if (it == campos.end() || it->second.isNull()) return true;
  try {
    Banco& b = CONEXAO_BANCO();
    const QVariant outro = b.escalar(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4 AND EXCLUIDO = 0 AND %1 <> ?%5")
            .arg(p_.chave, p_.tabela, b.comparaTexto(p_.codigoUnico->coluna), b.comparaTexto(QStringLiteral("?")),
                 b.limite(1)),
        {it->second, alterando_ ? idEdicao_ : 0});
    if (outro.isNull()) return true;
  } catch (const ErroBanco& e) {
    falhaSalvar(e);
    return false;
  }
  codigoRepetido();
  return false;
}

void TelaCadastro::codigoRepetido() {
  // Works on a copy, so the "%1" in the parameters is still there for the next repeated code.
  // Callers make sure codigoUnico is set, as it is dereferenced without a test.
  MensagemTela m = p_.codigoUnico->repetido;
  QWidget* caixa = controle(p_.codigoUnico->controle);
  m.texto = m.texto.arg(textoDe(caixa).trimmed());
  m.mostrar();
  if (caixa) caixa->setFocus(Qt::OtherFocusReason);
}

// The order matters: the boxes are read, the user is asked and the code is checked before the
// transaction opens, so no dialog of these steps waits while it is held.
bool TelaCadastro::salvar() {
  Valores campos;
  if (!valoresDoQuadro(campos)) return false;
  if (!confirmarSalvar()) return false;
  if (!codigoLivre(campos)) return false;
  try {
    Banco& b = CONEXAO_BANCO();
    Transacao t(b);
    Valores v;
    // The creation stamps and the company go in with the insert alone; an update leaves them as
    // they were.
    if (!alterando_) {
      v.emplace_back(QStringLiteral("DATA_CADASTRO"), G::DATA_SISTEMA);
      v.emplace_back(QStringLiteral("USUARIO_CADASTRO"), G::USUARIO_LOGADO);
      if (p_.gravaEmpresa) v.emplace_back(QStringLiteral("ID_EMPRESA"), G::ID_EMPRESA_LOGADA);
    }
    if (p_.carimboUltAlt) {
      v.emplace_back(QStringLiteral("DATA_ULT_ALT"), G::DATA_SISTEMA);
      v.emplace_back(QStringLiteral("HORA_ULT_ALT"), horaAgora());
      v.emplace_back(QStringLiteral("USUARIO_ULT_ALT"), G::USUARIO_LOGADO);
    }
    v.insert(v.end(), campos.begin(), campos.end());
    qint64 id = idEdicao_;
    if (alterando_) {
      // Zero rows changed means the key is gone. Throwing skips confirmar and takes the same path
      // as a database error, so the user gets this text from falhaSalvar.
      if (b.atualizar(p_.tabela, p_.chave, idEdicao_, v) == 0) {
        throw ErroBanco(QStringLiteral("O registro não existe mais: foi excluído em outra estação. Nada foi gravado."));
      }
    } else {
      id = b.inserir(p_.tabela, p_.chave, v);
    }
    // For a new row, id is the key inserir has just returned, so dependent rows can refer to it.
    gravarJunto(b, id);
    t.confirmar();
  } catch (const ErroBanco& e) {
    // The unique index over the live rows: another workstation wrote the code meanwhile.
    if (e.tipo() == ErroBanco::Tipo::Unico && p_.codigoUnico) {
      codigoRepetido();
    } else {
      falhaSalvar(e);
    }
    return false;
  }
  alterando_ = false;
  return true;
}

bool TelaCadastro::excluir(qint64 id) {
  if (id == 0 || p_.exclusao == Exclusao::Nenhuma) return false;
  // Declared outside the try block so that the refusal outlives the transaction and can be shown
  // afterwards.
  std::optional<MensagemTela> recusa;
  try {
    Banco& b = CONEXAO_BANCO();
    Transacao t(b);
    // Asked inside the same transaction as the delete, so what the hook checks and what is then
    // deleted belong to one unit. A refusal skips confirmar.
    recusa = recusaExclusao(b, id);
    if (!recusa) {
      switch (p_.exclusao) {
        case Exclusao::Logica:
          b.atualizar(p_.tabela, p_.chave, id,
                      {{QStringLiteral("DATA_ULT_ALT"), G::DATA_SISTEMA},
                       {QStringLiteral("HORA_ULT_ALT"), horaAgora()},
                       {QStringLiteral("USUARIO_ULT_ALT"), G::USUARIO_LOGADO},
                       {QStringLiteral("EXCLUIDO"), 1}});
          break;
        case Exclusao::SoMarca:
          b.atualizar(p_.tabela, p_.chave, id, {{QStringLiteral("EXCLUIDO"), 1}});
          break;
        case Exclusao::Fisica:
          b.executar(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(p_.tabela, p_.chave), {id});
          break;
        case Exclusao::Nenhuma:
          break;
      }
      t.confirmar();
    }
  } catch (const ErroBanco& e) {
    falhaExclusao(e, id);
    return false;
  }
  // Told only once the transaction is over: no message box holds a lock.
  if (recusa) {
    recusa->mostrar();
    return false;
  }
  return true;
}

void TelaCadastro::falhaExclusao(const ErroBanco& e, qint64) { erro(e.texto(), p_.tituloErro); }

void TelaCadastro::falhaSalvar(const ErroBanco& e) { erro(e.texto(), p_.tituloErro); }

bool TelaCadastro::confirmarExclusao(qint64, const QTreeWidgetItem&) {
  return pergunta(p_.perguntaExcluir.texto, p_.perguntaExcluir.titulo);
}

// ---------------------------------------------------------------- handlers

void TelaCadastro::showEvent(QShowEvent* ev) {
  QWidget::showEvent(ev);
  // A widget gets a show event each time it reappears; the flag keeps a later one from reloading
  // and dropping an edit in progress.
  if (!carregada_) formLoad();
}

void TelaCadastro::closeEvent(QCloseEvent* ev) {
  // The base class comes first because its handling settles whether the event is accepted, which
  // is tested next.
  QWidget::closeEvent(ev);
  // Esc closes the screen itself: its window in the main window goes with it.
  if (ev->isAccepted()) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && sub->isVisible()) {
      // Queued, so the surrounding window closes after this handler has returned and not from
      // within it.
      QMetaObject::invokeMethod(sub, &QWidget::close, Qt::QueuedConnection);
    }
  }
}

bool TelaCadastro::eventFilter(QObject* alvo, QEvent* ev) {
  // The press has already made the selection by the time the button is released, so listaClick
  // sees the clicked row. The event is then passed on, not consumed.
  if (lista_ && alvo == lista_->viewport() && ev->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(ev)->button() == Qt::LeftButton) {
    listaClick();
  }
  return QWidget::eventFilter(alvo, ev);
}

// Also works as a full reset: an open edit is dropped without a question. The aoCarregar hook
// comes last and finds the list filled and the frame closed.
void TelaCadastro::formLoad() {
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  fecharQuadro();
  limparQuadro();
  alterando_ = false;
  idEdicao_ = 0;
  carregarLista();
  aoCarregar();
}

void TelaCadastro::listaClick() {
  if (idSelecionado() == 0 && p_.nadaParaSelecionar) p_.nadaParaSelecionar->mostrar();
}

void TelaCadastro::listaDblClick() {
  if (!lista_->isEnabled()) return;
  const qint64 id = idSelecionado();
  if (id == 0) return;
  // Both are set before loading, since carregarEditando looks the row up by idEdicao_. If that
  // fails they are put back and the frame is not opened.
  alterando_ = true;
  idEdicao_ = id;
  if (!carregarEditando()) {
    alterando_ = false;
    idEdicao_ = 0;
    return;
  }
  abrirQuadro();
}

void TelaCadastro::adicionarClick() {
  // The frame covers the add button while it is open, unless the register says otherwise.
  if (quadroAberto() && !p_.barraDescoberta) return;
  alterando_ = false;
  idEdicao_ = 0;
  limparQuadro();
  // The hook runs after the boxes are emptied and before the frame appears, so values it puts in
  // them are kept and shown.
  aoAdicionar();
  abrirQuadro();
}

void TelaCadastro::salvarClick() {
  if (!quadroAberto()) return;
  for (const Obrigatorio& o : p_.obrigatorios) {
    for (const QString& nome : o.controles) {
      // The first empty box ends the whole test, so one failed test shows its messages at a time.
      // A check box never counts as empty, because textoDe gives "0" or "1".
      if (!textoDe(controle(nome)).isEmpty()) continue;
      for (const MensagemTela& m : o.mensagens) m.mostrar();
      if (o.focar) {
        if (QWidget* w = controle(nome)) w->setFocus(Qt::OtherFocusReason);
      }
      return;
    }
  }
  salvarEConcluir();
}

// After a failed save nothing here is touched, so the typed values stay for another try. After a
// good one the list is refilled before depoisDeSalvar, which then finds the new state on screen.
bool TelaCadastro::salvarEConcluir() {
  if (!salvar()) return false;
  limparQuadro();
  idEdicao_ = 0;
  fecharQuadro();
  carregarLista();
  depoisDeSalvar();
  return true;
}

// Leaves the edit without asking; what was typed is discarded and the list unlocked.
void TelaCadastro::fecharQuadroClick() {
  limparQuadro();
  alterando_ = false;
  idEdicao_ = 0;
  fecharQuadro();
}

void TelaCadastro::excluirClick() {
  // The frame covers the delete button while it is open, unless the register says otherwise.
  if (p_.exclusao == Exclusao::Nenhuma || (quadroAberto() && !p_.barraDescoberta)) return;
  const QList<QTreeWidgetItem*> sel = lista_->selectedItems();
  if (sel.isEmpty()) return;
  const qint64 id = sel.first()->text(0).toLongLong();
  // The item is handed to the question while it still exists; the refill below deletes it, which
  // is why the key was copied first.
  if (id == 0 || !confirmarExclusao(id, *sel.first())) return;
  // A refused or failed delete leaves the list and its selection as they were.
  if (excluir(id)) carregarLista();
}

}  // namespace ord
