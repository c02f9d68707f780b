#pragma once
// An edit frame's unsaved changes, and the one question asked before they
// are thrown away. Every frame a user types into is watched the same way,
// whether a register component drives it or the screen shows and hides it
// by hand: what the frame's boxes show once the screen has loaded it (the
// handler that showed it is over), or at the user's first key or click inside
// it if that comes first, is what its changes are counted from. The answer is kept as a
// state, brought up to date as each box changes, and told when it turns.
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace ord {

class VigiaQuadro : public QObject {
  Q_OBJECT

 public:
  // Watches `quadro` for as long as this lives (by default, as long as the
  // frame). Hiding the frame drops what it held as changes: a frame closes
  // after a save or on its close button.
  explicit VigiaQuadro(QWidget* quadro, QObject* dono = nullptr);
  ~VigiaQuadro() override;
  VigiaQuadro(const VigiaQuadro&) = delete;
  VigiaQuadro& operator=(const VigiaQuadro&) = delete;

  QWidget* quadro() const { return quadro_; }
  // The frame is shown and what its boxes show differs from what they showed
  // at the user's first key or click in it since it was opened or forgotten.
  bool alteracoesPendentes() const { return pendente_; }
  // What the frame shows now is no change (saved, emptied, or discarded).
  void esquecer();
  // The ticks of the lists inside the frame count as what it holds (a frame
  // whose only input is a list of tick boxes).
  void contarMarcasDasListas() { marcas_ = true; }
  // The row the frame edits, as its owner reads it from `caixas` (each
  // column's value by its rule: a key a box only names, a combo's pick, a
  // tick). Those boxes count by the row, whatever their editability or the
  // way their text is written; the texts of the frame's other boxes (what
  // the row cannot see) count beside it. A key chosen through a search into
  // a read-only box is a change of the row.
  void contarLinha(std::function<QStringList()> linha, QSet<const QWidget*> caixas) {
    linha_ = std::move(linha);
    caixasDaLinha_ = std::move(caixas);
  }

  // Asked before a screen or window is closed: when any open frame inside
  // `area` holds unsaved changes, asks once "Descartar as alterações não
  // salvas?" (No the default); false when the user says No. With none, or on
  // Yes (their changes then forgotten), true. Every close of a window or of a
  // screen in the main window asks it by itself; a way out that closes no
  // window asks it first. Whoever keeps the changes of an area inside `area`
  // as its own state (DonoDasAlteracoes) is asked in place of the frames it
  // answers for.
  static bool descartarAlteracoes(QWidget* area);
  // Whether any frame watched inside `area` holds unsaved changes now.
  static bool alteracoesEm(const QWidget* area);

 Q_SIGNALS:
  // The frame came to hold unsaved changes, or holds them no more.
  void alteracoesMudaram(bool pendentes);

 protected:
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  friend class GuardaAlteracoes;
  bool aberto() const { return quadro_ && !quadro_->isHidden(); }
  QStringList retrato() const;
  bool dentroDe(const QWidget* area) const;
  // Every box of the frame tells the watcher when its value changes.
  void ouvirCaixas();
  // The frame's picture taken when the handler that showed or emptied it is
  // over (the event loop's next turn), unless a key or click took it first.
  void retratarAoFimDaCarga();
  // Works the state out again from the boxes; told, with the area's owners, when it turns.
  void atualizar();
  // The same for a change of a watched list's model.
  void atualizarPelaLista();
  bool calcular() const;

  QPointer<QWidget> quadro_;
  std::optional<QStringList> retrato_;
  bool marcas_ = false;
  std::function<QStringList()> linha_;
  QSet<const QWidget*> caixasDaLinha_;  // the boxes the row reads
  // The watched lists' models that their list owns.
  QSet<const QObject*> modelosDasListas_;
  bool pendente_ = false;
};

// Keeps the unsaved changes of a screen's area as a state of its own (a
// document's frame over its screen): every watched frame inside the area
// tells it at once when it comes to hold changes or holds them no more, and
// the question before a close reads it in place of those frames. Registered
// for as long as it lives.
class DonoDasAlteracoes {
 public:
  explicit DonoDasAlteracoes(QWidget& area);
  virtual ~DonoDasAlteracoes();
  DonoDasAlteracoes(const DonoDasAlteracoes&) = delete;
  DonoDasAlteracoes& operator=(const DonoDasAlteracoes&) = delete;

  virtual bool modificado() const = 0;

 protected:
  // A frame inside the area changed; `pendentes`: whether any of them holds
  // unsaved changes now.
  virtual void alteracoesDaArea(bool pendentes) = 0;
  // The user chose to throw the area's changes away: none is held now.
  virtual void alteracoesDescartadas() = 0;

 private:
  friend class GuardaAlteracoes;
  friend class VigiaQuadro;
  QWidget& area_;
};

}  // namespace ord
