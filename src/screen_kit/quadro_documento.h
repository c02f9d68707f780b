#pragma once
// A document screen (an invoice, a quote, an order: a header and its lines)
// is a frame and parts. The frame holds what the whole document shares: the
// key of the document shown, the header's and the line's edit modes, whether
// the screen holds unsaved changes, the buttons that act on the whole
// document (new, edit, move, search) and the transaction boundary of a write
// that spans parts; the document's module does the writing inside it. A part (ParteDocumento) is a QObject child of
// the frame with its own controls and its own state behind a narrow
// interface. Parts never reach one another through the screen: one part
// tells the others through the frame's signals, or asks through the frame's
// typed methods, and the screen wires the parts to them once.
//
//        screen (the .ui, load, keys, close; makes the frame and the parts)
//          |
//        frame: key, modes, modified, shared buttons, transaction; signals, typed asks
//          |       |       |
//        part    part    part   (each: its own controls, its own state)
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/banco.h"
#include "platform/erro.h"
#include "platform/prompt.h"
#include "platform/vigia_quadro.h"

class QAbstractButton;
class QWidget;

namespace ord {

class ControleCadastro;

class QuadroDocumento : public QObject, public DonoDasAlteracoes {
  Q_OBJECT

 public:
  explicit QuadroDocumento(QWidget& tela);

  QWidget& tela() const { return tela_; }

  // ---------------------------------------------------------------- the document and its modes
  // The frame is the one place that says which document is shown and what
  // is open for change: the parts and the register components that open,
  // save or move write it here, and every other part reads it here. The
  // screen's procedures keep their names (ID_..., Alterando) as readers of
  // these; nothing keeps a second copy. A screen with no line mode simply
  // never sets it.
  // The document shown; 0 for none (a new one not yet saved, an empty list).
  qint64 documento() const { return documento_; }
  bool alterandoCabecalho() const { return alterandoCabecalho_; }
  bool alterandoLinha() const { return alterandoLinha_; }
  // The header or a line is open for change: closing or moving away is refused.
  bool editando() const { return alterandoCabecalho_ || alterandoLinha_; }

  void definirDocumento(qint64 id);
  void definirAlterandoCabecalho(bool alterando);
  void definirAlterandoLinha(bool alterando);

  // A register component (a list and its edit frame) whose frame edits the
  // header, or a line: the mode follows it from now on, as it changes. Open
  // for change means its frame holds a saved row (Aberto::comLinhaGravada)
  // or is open at all, a new row too (Aberto::qualquer). The header's
  // component can say which document is shown too: the row open in its frame
  // (0 while closed, or new), or with the frame closed the row selected in its
  // list. With several line components, the line's mode is any of theirs.
  enum class Aberto { comLinhaGravada, qualquer };
  enum class Documento { daTela, doQuadro, doQuadroOuDaLista };
  void registrarCabecalho(ControleCadastro& c, Aberto aberto, Documento documento = Documento::daTela);
  void registrarLinha(ControleCadastro& c, Aberto aberto);

  // The screen holds changes the user typed and did not save. Written by the
  // watchers of the edit frames inside the screen (a register component's,
  // a new header's) as each change comes and as it is saved, emptied,
  // discarded or let go, and by a part that edits by hand
  // (definirModificado, its own mark beside theirs); a close of the screen
  // asks "Descartar as alterações não salvas?" when, and only when, this
  // says so.
  bool modificado() const override { return modificado_; }
  void definirModificado(bool modificado);

  // ---------------------------------------------------------------- shared buttons
  // The buttons that act on the whole document: free while nothing is being
  // edited, held while a header or a line is open.
  void botoesDoDocumento(std::initializer_list<QAbstractButton*> botoes);
  void habilitarBotoesDoDocumento(bool habilitar);

  // ---------------------------------------------------------------- the transaction boundary
  // Runs escrever(b) in one transaction of the process-wide connection: all
  // of it or none. A failure (a refusal or what the database said) rolls back
  // and is told under titulo; false then.
  template <class F>
  bool gravar(const QString& titulo, F&& escrever) {
    try {
      Banco& b = CONEXAO_BANCO();
      Transacao t(b);
      std::forward<F>(escrever)(b);
      t.confirmar();
    } catch (const Erro& falha) {
      erro(falha.texto(), titulo);
      return false;
    }
    return true;
  }

 Q_SIGNALS:
  // The key of the document shown changed (0: none).
  void documentoMudou(qint64 id);
  // The header's or the line's mode changed.
  void modoMudou();
  // The screen came to hold unsaved changes, or holds them no more.
  void modificadoMudou(bool modificado);
  // Another document is shown: what a part held of the one before is let go.
  // Told by the part that loads a document, also when it loads the same one
  // again (a reload lets go of the same keys).
  void documentoTrocado();

 public:
  void trocarDocumento() { Q_EMIT documentoTrocado(); }

 protected:
  void alteracoesDaArea(bool pendentes) override;
  void alteracoesDescartadas() override;

 private:
  void mudarModificado();
  void seguirLinhas();

  QWidget& tela_;
  qint64 documento_ = 0;
  bool alterandoCabecalho_ = false;
  bool alterandoLinha_ = false;
  bool marcado_ = false;     // by a part that edits by hand
  bool vigiado_ = false;     // by the watchers inside the screen
  bool modificado_ = false;  // either
  std::vector<QAbstractButton*> botoes_;
  // A line component that goes before the frame no longer counts.
  std::vector<std::pair<QPointer<ControleCadastro>, Aberto>> linhas_;
};

// A question one part asks and the one part that knows answers: the
// answering part sets it once (responder, in its constructor), the asking
// part calls it. Asked before it is answered is a fault of the screen's
// wiring: a debug build stops there, a release build throws it as a failure
// the action tells, never a call through nothing.
template <class F>
class Pergunta;

template <class R, class... A>
class Pergunta<R(A...)> {
 public:
  void responder(std::function<R(A...)> f) { f_ = std::move(f); }
  R operator()(A... a) const {
    Q_ASSERT_X(f_, "ord::Pergunta", "asked before a part answers it");
    if (!f_) throw Erro(QStringLiteral("Pergunta da tela sem resposta."));
    return f_(std::forward<A>(a)...);
  }

 private:
  std::function<R(A...)> f_;
};

// What every part of a document screen holds: the frame it talks through.
// A part is a child of the frame and lives as long as it.
class ParteDocumento : public QObject {
 protected:
  explicit ParteDocumento(QuadroDocumento& quadro) : QObject(&quadro) {}
};

// A part that talks through its screen's own frame (quadro_, typed).
template <class Quadro>
class ParteDe : public ParteDocumento {
 protected:
  explicit ParteDe(Quadro& quadro) : ParteDocumento(quadro), quadro_(quadro) {}

  Quadro& quadro_;
};

}  // namespace ord
