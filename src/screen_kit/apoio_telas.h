#pragma once
// Screen helpers any subsystem's screens share: rate and number boxes read
// and written the Brazilian way, reference keys chosen in editable combo
// boxes, and the search box that lies over a list.
#include <QComboBox>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

#include "platform/banco.h"
#include "platform/nao_encontrado.h"
#include "platform/prompt.h"
#include "platform/recusa.h"
#include "screen_kit/campos.h"
#include "screen_kit/controle_cadastro.h"

class QAbstractButton;
class QEvent;
class QLineEdit;
class QRadioButton;
class QTreeView;

namespace ord {

// A rate as the boxes show it: decimal comma, no thousands point, only the
// decimals it has (18, 7,5).
QString textoAliquota(double valor);

// A list column of a CNPJ (or CPF) kept as digits, shown with its points and
// bars as FORMATA_CNPJ writes them.
Coluna colunaCnpj(const QString& titulo, const QString& nome, int larguraTwips);

// Selects or clears one option of its group; clearing may leave the group
// with none selected (a row that serves both kinds, a title of neither kind
// yet), which the user cannot do but the screen must show.
void marcarOpcao(QRadioButton* opcao, bool marcada);

// A lookup combo's two handlers: the user's pick ("Click") and an edit of
// its text ("Change").
template <class Parte>
void ligarCombo(QComboBox* cbo, Parte* parte, void (Parte::*click)(int), void (Parte::*change)(const QString&)) {
  QObject::connect(cbo, &QComboBox::activated, parte, click);
  QObject::connect(cbo, &QComboBox::editTextChanged, parte, change);
}

// The row chosen in an editable combo box of references: the one way a
// screen holds a combo box's key. A pick keeps the key of the entry picked
// (never looked up again by its text, which need not be unique); the key goes
// with the text the box showed then. When the box shows another text, the
// key is that text's row, found by `procurar` or among the box's entries.
// The screen clears it with its frame (limpar) and sets it with the text it
// writes into the box when it loads a row (definir).
class EscolhaCombo {
 public:
  qint64 id() const { return id_; }
  const QString& texto() const { return texto_; }  // the text the key went with
  void definir(qint64 id, const QString& texto) {
    id_ = id;
    texto_ = texto;
  }
  void limpar() { definir(0, QString()); }
  // The box's text changed ("Change"): an emptied box clears the key, typed
  // text changes nothing.
  void aoMudarTexto(const QString& texto) {
    if (texto.isEmpty()) limpar();
  }
  // The entry picked by the user (its item data); none (-1) clears.
  void escolher(const QComboBox& cbo, int indice);
  // The key for what the box shows now: 0 for an empty box, the key held
  // while the text is the one it went with, otherwise procurar(text) (0:
  // no row has that text).
  qint64 resolver(const QString& textoAtual, const std::function<qint64(const QString&)>& procurar) const;
  // The same for `texto` (the box's text, or what the screen read from it),
  // sought among the box's entries with `modo`: the entry's key, 0 for an
  // empty box or a text no entry has.
  qint64 chave(const QComboBox& cbo, const QString& texto,
               Qt::MatchFlags modo = Qt::MatchExactly | Qt::MatchCaseSensitive) const;
  qint64 chave(const QComboBox& cbo) const;

 private:
  qint64 id_ = 0;
  QString texto_;
};

// Runs passo; a database failure, or a module's refusal (nothing was written:
// a document gone at another workstation, a number out of its domain), is
// shown (title `tituloErro`) and answers false, so the screen goes on with
// what it had. A refusal let through would leave the event loop and end the
// program, typed work and all.
template <class F>
bool semFalha(F&& passo, const QString& tituloErro = kErro) {
  try {
    std::forward<F>(passo)();
  } catch (const ErroBanco& e) {
    erro(e.texto(), tituloErro);
    return false;
  } catch (const Recusa& e) {
    erro(e.texto(), tituloErro);
    return false;
  }
  return true;
}

// What a loader answers for a box, or the empty value when what it reads is
// gone from its register (a title still opens after its cost centre was
// removed); when the read fails, the failure is shown (title `tituloErro`)
// and the box gets the empty value.
template <class F>
auto lidoOuVazio(F&& ler, const QString& tituloErro = kErro) -> decltype(ler()) {
  try {
    return ler();
  } catch (const NaoEncontrado&) {
    return {};
  } catch (const ErroBanco& e) {
    erro(e.texto(), tituloErro);
    return {};
  }
}

// The text a box shows for a stored key: texto(id) for a key above 0, read
// as lidoOuVazio reads it.
QString textoDaChave(qint64 id, const std::function<QString(qint64)>& texto, const QString& tituloErro);

// Shows a text in a combo box from code, without firing its handlers (a
// pick, an edit of its text): the entry of its list with that text, sought
// with `modo`, when there is one, the text itself otherwise; an empty text
// shows no entry. Answers the entry's index, -1 for none.
int mostrarNaCombo(QComboBox* cbo, const QString& texto,
                   Qt::MatchFlags modo = Qt::MatchExactly | Qt::MatchCaseSensitive);
// The same for a stored key: the entry with that key (its item data) when
// the list has it, the text otherwise (a bank deleted since still shows).
void mostrarNaCombo(QComboBox* cbo, qint64 id, const QString& texto);

// Calls aoAtivar each time the screen becomes the active one: its sub-window
// activated inside the main window, or its own window activated when it
// stands alone. A message box handing the focus back is no activation. Call
// it once, when the screen is first shown (inside the main window by then);
// it calls aoAtivar at once when the screen is already the active one.
void ligarAtivacao(QWidget* tela, std::function<void()> aoAtivar);

// A focus change the user made (Tab, Enter, a click), not one caused by a
// window, a popup or a frame being hidden: the "LostFocus" a box's rule runs on.
bool saidaDoUsuario(const QEvent* ev);

// Runs the screen's load (Form_Load) as the screen is first shown, unless it
// ran before: `carregada` is the screen's mark, set by the load itself, so a
// screen a caller loaded by hand is not loaded again when it shows.
void carregarAoMostrar(QWidget& tela, const bool& carregada, std::function<void()> carga);

// A click on a column header of a register's list sorts the rows by that
// column's typed value: the sorted column again flips the direction, another
// one sorts going up. The order holds over later refills of the list.
void ordenarPeloCabecalho(QTreeView* lista, ModeloCadastro* modelo);

// Parts of a screen the user does not see at the opening (the frame of a
// document not yet opened) made the first time they are needed, so that the
// screen opens with what it shows first. The screen names how they are made;
// montarPartesAdiadas makes them at once, as their first use does (a screen
// that makes none, or has made them, is left as it is).
void adiarPartes(QWidget& tela, std::function<void()> montar);
void montarPartesAdiadas(QWidget& tela);

// The search box that lies over a register's list.
class CaixaPesquisa {
 public:
  CaixaPesquisa(QWidget* quadro, QLineEdit* texto, QTreeView* lista)
      : quadro_(quadro), texto_(texto), lista_(lista) {}
  // "PESQUISAR": shown, emptied, with the focus.
  void abrir();
  // "CONFIRMAR": the first row one of whose visible columns equals the text
  // is selected and scrolled into view, or "Nenhum Registro Encontrado" is
  // shown; an empty text is sought as "0". The text sought is left in
  // `procurado`. The list gets the focus and the box is hidden, found or not.
  void confirmar(QString& procurado);
  // "VOLTAR".
  void fechar();
  // The picture of a button that has none of its own.
  static void icone(QAbstractButton* botao, int figuraPadrao);

 private:
  QWidget* quadro_;
  QLineEdit* texto_;
  QTreeView* lista_;
};

}  // namespace ord
