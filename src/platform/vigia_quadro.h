#pragma once
// An edit frame's unsaved changes, and the one question asked before they
// are thrown away. Every frame a user types into is watched the same way,
// whether a register component drives it or the screen shows and hides it
// by hand: what the frame's boxes show at the user's first key or click
// inside it is what its changes are counted from.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

namespace ord {

class VigiaQuadro : public QObject {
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
  bool alteracoesPendentes() const;
  // What the frame shows now is no change (saved, emptied, or discarded).
  void esquecer() { retrato_.reset(); }
  // The ticks of the lists inside the frame count as what it holds (a frame
  // whose only input is a list of tick boxes).
  void contarMarcasDasListas() { marcas_ = true; }

  // Asked before a screen or window is closed: when any open frame inside
  // `area` holds unsaved changes, asks once "Descartar as alterações não
  // salvas?" (No the default); false when the user says No. With none, or on
  // Yes (their changes then forgotten), true. Every close of a window or of a
  // screen in the main window asks it by itself; a way out that closes no
  // window asks it first.
  static bool descartarAlteracoes(QWidget* area);

 protected:
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  friend class GuardaAlteracoes;
  bool aberto() const { return quadro_ && !quadro_->isHidden(); }
  QStringList retrato() const;

  QPointer<QWidget> quadro_;
  std::optional<QStringList> retrato_;
  bool marcas_ = false;
};

}  // namespace ord
