/*
 * Ties the product, unit, NCM and CFOP boxes of an item-entry screen to the database keys behind
 * them. A pick in either product box ends in CARREGA_DADOS_PRODUTO, which reads the ITEM row,
 * refills the related boxes and emits produtoLido; a CFOP pick runs likewise through
 * CARREGA_DADOS_CFOP to cfopLido. The keys are held apart from the shown texts, so each text
 * change has to be followed or silenced to keep the two in step. Steps run through falhou turn a
 * database error into a message, and what they had done before it stays done.
 */
#include "screen_kit/entrada_produto.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QSignalBlocker>

#include "lookups/mdl_load.h"
#include "lookups/pesquisa.h"
#include "platform/prompt.h"
#include "screen_kit/controle_cadastro.h"

namespace ord {

namespace {

using C = ControleCadastro;

// A box set to a text, or emptied for none.
void mostrar(QComboBox* cbo, const QString& texto) {
  // A screen may lack some of the boxes; the null test lets the CFOP loops pass the whole set.
  if (!cbo) return;
  if (texto.isEmpty()) C::esvaziar(cbo);
  else C::definirTexto(cbo, texto);
}

}  // namespace

EntradaProduto::EntradaProduto(Descricao d, QObject* parent) : QObject(parent), d_(std::move(d)) {
  // idProduto and the loading methods use this box with no null test, so a screen without it stops
  // here.
  if (!d_.descricao) qFatal("EntradaProduto: sem a caixa do produto");
  for (QComboBox* cbo : {d_.descricao, d_.codigo}) {
    if (!cbo) continue;
    connect(cbo, &QComboBox::activated, this, [this, cbo](int i) { produtoClick(cbo, i); });
    // Without limpaAoEsvaziar, emptying the product boxes leaves the unit, the NCM and the
    // dependent boxes as they were.
    if (d_.limpaAoEsvaziar) connect(cbo, &QComboBox::editTextChanged, this, [this] { produtoChange(); });
  }
  if (d_.unidade) {
    connect(d_.unidade, &QComboBox::activated, this, &EntradaProduto::unidadeClick);
    connect(d_.unidade, &QComboBox::editTextChanged, this, &EntradaProduto::unidadeChange);
  }
  if (d_.ncm) d_.ncm->installEventFilter(this);
  if (d_.cfop) {
    connect(d_.cfop, &QComboBox::activated, this, &EntradaProduto::cfopClick);
    connect(d_.cfop, &QComboBox::currentTextChanged, this, &EntradaProduto::cfopChange);
  }
  if (d_.pesquisa) connect(d_.pesquisa, &QAbstractButton::clicked, this, &EntradaProduto::pesquisaClick);
  if (!d_.recebedor.isEmpty()) {
    // The callback holds `this`, so the destructor has to remove it under the same name.
    Pesquisa::registrarRecebedor(Pesquisa::Dialogo::Item, d_.recebedor, [this](qint64 id) { recebePesquisa(id); });
  }
}

EntradaProduto::~EntradaProduto() {
  if (!d_.recebedor.isEmpty()) Pesquisa::removerRecebedor(Pesquisa::Dialogo::Item, d_.recebedor);
}

// A screen with no frame counts as open. isHidden looks at the frame's own state, so a frame
// inside a hidden parent still counts as open.
bool EntradaProduto::quadroAberto() const { return !d_.quadro || !d_.quadro->isHidden(); }

// Answers true when the step failed. Only ErroBanco is caught; any other exception goes on to the
// caller.
bool EntradaProduto::falhou(const std::function<void()>& passo) const {
  try {
    passo();
    return false;
  } catch (const ErroBanco& e) {
    erro(e.texto(), d_.tituloErro);
    return true;
  }
}

// The text goes first: a change signal it sets off reaches unidadeChange before the key is stored,
// so the pair given here has the last word. With no unit box the key is still kept, and idUnidade
// answers it.
void EntradaProduto::mostrarUnidade(qint64 id, const QString& texto) {
  if (d_.unidade) C::definirTexto(d_.unidade, texto);
  unidade_.definir(id, texto);
}

// ---------------------------------------------------------------- state and steps

qint64 EntradaProduto::idProduto() const {
  // The description decides while it has text; the code box counts only when the description is
  // empty. With code "A1" alone and key 57 held, the answer is 57; with key 0, the code box is
  // asked. Both empty give 0, even if a key is held.
  if (!d_.descricao->currentText().isEmpty()) return produto_.chave(*d_.descricao);
  if (!d_.codigo || d_.codigo->currentText().isEmpty()) return 0;
  return produto_.id() > 0 ? produto_.id() : produto_.chave(*d_.codigo);
}

qint64 EntradaProduto::idUnidade() const { return d_.unidade ? unidade_.chave(*d_.unidade) : unidade_.id(); }

// Drops keys and tax data only: the boxes keep their texts and no signal is emitted.
void EntradaProduto::limpar() {
  produto_.limpar();
  unidade_.limpar();
  cfop_.limpar();
  idNcm_ = 0;
  situacao_ = {};
}

// Fills the entry from a stored line. Unit and NCM come from the line's own columns, not from the
// product's record, and produtoLido is not emitted.
void EntradaProduto::carregar(const Linha& l, const QString& colunaItem, const QString& colunaUnidade,
                              const QString& colunaNcm) {
  const qint64 produto = l.inteiro(colunaItem);
  {
    // Unsilenced, an empty description set while the code box is empty would run produtoChange,
    // which may clear the very entry being filled.
    const QSignalBlocker b1(d_.descricao);
    C::definirTexto(d_.descricao, MDL_LOAD::RETORNA_CAMPO_ITEM(produto, 3));
    if (d_.codigo) {
      const QSignalBlocker b2(d_.codigo);
      C::definirTexto(d_.codigo, MDL_LOAD::RETORNA_CAMPO_ITEM(produto, 1));
    }
  }
  produto_.definir(produto, d_.descricao->currentText());
  const qint64 unidade = l.inteiro(colunaUnidade);
  if (unidade > 0) falhou([&] { mostrarUnidade(unidade, MDL_LOAD::RETORNA_UNIDADE(unidade)); });
  idNcm_ = l.inteiro(colunaNcm);
  if (idNcm_ > 0 && d_.ncm) falhou([&] { C::definirTexto(d_.ncm, MDL_LOAD::RETORNA_NCM(idNcm_, 0)); });
}

void EntradaProduto::definirProduto(qint64 idItem) {
  produto_.definir(idItem, QString());
  CARREGA_DADOS_PRODUTO();
}

void EntradaProduto::CARREGA_DADOS_PRODUTO() {
  const qint64 id = produto_.id();
  if (id == 0) return;
  if (unidadeDoProduto) {
    // The screen names the product's unit; nothing else follows the product.
    std::pair<qint64, QString> u{0, QString()};
    // On a failure `u` keeps 0 and no text, so the unit is emptied rather than left from the
    // product before.
    falhou([&] { u = unidadeDoProduto(id); });
    mostrarUnidade(u.first, u.second);
    return;
  }
  falhou([&] {
    const auto l =
        CONEXAO_BANCO().primeira(QStringLiteral("SELECT * FROM ITEM WHERE ID_ITEM = ? AND EXCLUIDO = 0"), {id});
    // A product missing or marked EXCLUIDO changes no box and emits nothing.
    if (!l) return;
    // Emptied before the new values are looked up, so a product with no unit or NCM does not show
    // those of the one before.
    if (d_.unidade) C::esvaziar(d_.unidade);
    unidade_.limpar();
    if (d_.ncm) C::esvaziar(d_.ncm);
    idNcm_ = l->inteiro(QStringLiteral("ID_NCM"));
    const qint64 unidade = l->inteiro(QStringLiteral("ID_Unidade"));
    if (unidade > 0) mostrarUnidade(unidade, MDL_LOAD::RETORNA_UNIDADE(unidade));
    if (idNcm_ > 0 && d_.ncm) C::definirTexto(d_.ncm, MDL_LOAD::RETORNA_NCM(idNcm_, 0));
    {
      // Both boxes show the same product, whichever was used.
      const QSignalBlocker b1(d_.descricao);
      C::definirTexto(d_.descricao, l->texto(QStringLiteral("DESCRI_EXT_ITEM")));
      if (d_.codigo) {
        const QSignalBlocker b2(d_.codigo);
        C::definirTexto(d_.codigo, l->texto(QStringLiteral("COD_EXT_ITEM")));
      }
    }
    produto_.definir(id, d_.descricao->currentText());
    // Comes last, so a slot called directly finds the product, unit and NCM already in place.
    Q_EMIT produtoLido(*l);
  });
}

void EntradaProduto::CARREGA_UNIDADE_MEDIDA_PRODUTO() {
  const qint64 id = produto_.id();
  if (id == 0) return;
  falhou([&] {
    const QVariant unidade = MDL_LOAD::RETORNA_ID_UNIDADE_ITEM(id);
    // A product with no unit leaves the unit already shown.
    if (!unidade.isNull() && unidade.toLongLong() > 0) {
      mostrarUnidade(unidade.toLongLong(), MDL_LOAD::RETORNA_UNIDADE(unidade.toLongLong()));
    }
  });
}

void EntradaProduto::LIMPA_DADOS_PRODUTO() {
  produto_.limpar();
  idNcm_ = 0;
  unidade_.limpar();
  // The description is not in the list, since produtoChange calls this only once it is empty. The
  // boxes are silenced while emptied, so unidadeChange does not run; that is why unidade_ is
  // cleared directly above.
  std::vector<QWidget*> caixas = {d_.ncm, d_.unidade, d_.codigo};
  caixas.insert(caixas.end(), d_.dependentes.begin(), d_.dependentes.end());
  for (QWidget* w : caixas) {
    if (!w) continue;
    const QSignalBlocker bloqueio(w);
    C::esvaziar(w);
  }
}

void EntradaProduto::LIMPA_DADOS_CFOP() {
  // While a CFOP key is held its tax data stays; only a text that left no key clears it.
  if (cfop_.id() >= 1) return;
  situacao_ = {};
  for (QComboBox* c : {d_.origem, d_.cstIcms, d_.cstIpi, d_.cstPis, d_.cstCofins, d_.celi}) mostrar(c, QString());
  Q_EMIT cfopLimpo();
}

void EntradaProduto::CARREGA_DADOS_CFOP() {
  const qint64 id = cfop_.id();
  if (id == 0) return;
  falhou([&] {
    const auto l =
        CONEXAO_BANCO().primeira(QStringLiteral("SELECT * FROM CFOP WHERE ID_CFOP = ? AND EXCLUIDO = 0"), {id});
    // Cleared once the query has answered and before the row is tested, so an unknown CFOP leaves
    // the boxes empty.
    situacao_ = {};
    for (QComboBox* c : {d_.origem, d_.cstIcms, d_.cstIpi, d_.cstPis, d_.cstCofins, d_.celi}) mostrar(c, QString());
    if (!l) return;
    SituacaoCfop& s = situacao_;
    s.idOrigem = l->inteiro(QStringLiteral("ID_ORIGEM"));
    s.idCstIcms = l->inteiro(QStringLiteral("ID_CST_ICMS"));
    s.idCstIpi = l->inteiro(QStringLiteral("ID_CST_IPI"));
    s.idCstPis = l->inteiro(QStringLiteral("ID_CST_PIS"));
    s.idCstCofins = l->inteiro(QStringLiteral("ID_CST_COFINS"));
    s.idCeli = l->inteiro(QStringLiteral("ID_CELI"));
    s.aliqIcms = l->numero(QStringLiteral("Aliq_ICMS"));
    s.aliqIpi = l->numero(QStringLiteral("Aliq_IPI"));
    s.aliqPis = l->numero(QStringLiteral("Aliq_PIS"));
    s.aliqCofins = l->numero(QStringLiteral("Aliq_COFINS"));
    s.aliqReducaoBcIcms = l->numero(QStringLiteral("Aliq_Reducao_BC_ICMS"));
    s.imporIcms = l->logico(QStringLiteral("Impor_ICMS"));
    s.imporIpi = l->logico(QStringLiteral("Impor_IPI"));
    s.imporPis = l->logico(QStringLiteral("Impor_PIS"));
    s.imporCofins = l->logico(QStringLiteral("Impor_COFINS"));
    // The lookups come after all of situacao_ is read: one that fails leaves the remaining boxes
    // empty, but the keys and rates complete.
    mostrar(d_.origem, MDL_LOAD::RETORNA_ORIGEM(s.idOrigem));
    mostrar(d_.cstIcms, MDL_LOAD::RETORNA_CST_ICMS(s.idCstIcms));
    mostrar(d_.cstIpi, MDL_LOAD::RETORNA_CST_IPI(s.idCstIpi));
    mostrar(d_.cstPis, MDL_LOAD::RETORNA_CST_PIS(s.idCstPis));
    mostrar(d_.cstCofins, MDL_LOAD::RETORNA_CST_COFINS(s.idCstCofins));
    mostrar(d_.celi, MDL_LOAD::RETORNA_CELI(s.idCeli, QStringLiteral("0")));
  });
  // Also emitted when no row was found, with situacao_ empty.
  Q_EMIT cfopLido(situacao_);
}

// ---------------------------------------------------------------- handlers

void EntradaProduto::produtoClick(QComboBox* cbo, int indice) {
  produto_.escolher(*cbo, indice);
  CARREGA_DADOS_PRODUTO();
}

void EntradaProduto::produtoChange() {
  // One box emptied while the other still has text keeps the product, as idProduto can still
  // answer from the other.
  if (d_.descricao->currentText().isEmpty() && (!d_.codigo || d_.codigo->currentText().isEmpty())) {
    LIMPA_DADOS_PRODUTO();
  }
}

void EntradaProduto::unidadeClick(int indice) { unidade_.escolher(*d_.unidade, indice); }

void EntradaProduto::ncmLostFocus() {
  if (!d_.ncm || !quadroAberto()) return;
  // Zeroed first, so a failed lookup leaves no old key behind; it also returns before the
  // not-found warning, as falhou has already shown a message.
  idNcm_ = 0;
  if (falhou([&] { idNcm_ = MDL_LOAD::RETORNA_ID_NCM(d_.ncm->currentText(), 0); })) return;
  if (idNcm_ == 0) aviso(d_.ncmNaoEncontrado, Icone::Exclamacao, QStringLiteral("ATENÇÃO"));
}

void EntradaProduto::pesquisaClick() { Pesquisa::abrirItem(d_.recebedor); }

void EntradaProduto::recebePesquisa(qint64 idItem) {
  // Only into an open item frame.
  if (!quadroAberto()) return;
  definirProduto(idItem);
}

void EntradaProduto::cfopClick(int indice) {
  qint64 id = 0;
  const QString texto = d_.cfop->currentText();
  if (!texto.isEmpty()) {
    // The picked entry's key; a text set by the program is looked up by its code.
    id = indice >= 0 ? MDL_LOAD::ID_DO_ITEM(*d_.cfop, indice) : 0;
    // Index -1 with text "5102" goes straight to this lookup, as does a picked entry whose key is
    // 0. An empty text skips both and stores key 0, for which CARREGA_DADOS_CFOP does nothing.
    if (id == 0) falhou([&] { id = MDL_LOAD::RETORNA_ID_CFOP(texto); });
  }
  cfop_.definir(id, texto);
  CARREGA_DADOS_CFOP();
}

void EntradaProduto::cfopChange(const QString& texto) {
  // Has to come before the clearing, which tests the key cfop_ holds after the new text.
  cfop_.aoMudarTexto(texto);
  LIMPA_DADOS_CFOP();
}

bool EntradaProduto::eventFilter(QObject* alvo, QEvent* ev) {
  // A message box or the box's own popup list taking the focus is not leaving the box.
  if (alvo == d_.ncm && ev->type() == QEvent::FocusOut) {
    const Qt::FocusReason r = static_cast<QFocusEvent*>(ev)->reason();
    if (r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason) ncmLostFocus();
  }
  // The event is not consumed, so the NCM box still handles its own loss of focus.
  return QObject::eventFilter(alvo, ev);
}

}  // namespace ord
