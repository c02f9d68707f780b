#pragma once
// The participant screen's frame (ord::QuadroDocumento): the participant shown
// (COD_ENTIDADE: the one last clicked, opened or saved; 0 for a new one), its
// modes (the record open on an existing row, an address or contact frame
// open; followed from their components), the participant register
// component, and what one part of the screen tells or asks another.
#include <QFocusEvent>
#include <QScopedValueRollback>

#include "entities/form_entidade_controles.h"
#include "entities/mdl_entidade.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/quadro_documento.h"

namespace entidade {

// The warning the parts show.
inline const QString kAtencao = QStringLiteral("Atenção!");
inline void atencao(const QString& texto) { ord::aviso(texto, ord::Icone::Exclamacao, kAtencao); }

}  // namespace entidade

// What the list asks of the record part (RegistroEntidade).
class RegistroDaEntidade {
 public:
  virtual void descreverQuadro(ord::ControleCadastro::Descricao& d) = 0;
  virtual void aoLimpar() = 0;
  virtual void carregarQuadro(const ord::Linha& linha) = 0;
  virtual bool valoresDoQuadro(ord::Valores& valores) = 0;
  virtual bool CARREGA_ENTIDADES_EDITANDO() = 0;
  virtual void TRAVA_BOTOES_ENTIDADE() = 0;
  // A new participant: the first tab shown, the focus in the legal name.
  virtual void mostrarNovo() = 0;
  // A supplier saved or deleted meanwhile is offered, or no longer, as carrier.
  virtual void recarregarTransportadoras() = 0;

 protected:
  ~RegistroDaEntidade() = default;
};

class QuadroEntidade : public ord::QuadroDocumento {
  Q_OBJECT

 public:
  explicit QuadroEntidade(QWidget& tela) : ord::QuadroDocumento(tela) {}

  // The participant register component (the list and the record's frame), made by the list part.
  void definirEntidades(ord::ControleCadastro& c) {
    entidades_ = &c;
    registrarCabecalho(c, Aberto::comLinhaGravada);
  }
  ord::ControleCadastro& entidades() const { return *entidades_; }

  void responder(RegistroDaEntidade& parte) { registro_ = &parte; }
  RegistroDaEntidade& registro() const { return *registro_; }
  // Asked of the record part by the address and contact frames: the
  // record's buttons held while an address or a contact is typed, and the
  // participant's state registration as typed, offered to a new address.
  ord::Pergunta<std::vector<QWidget*>()> travadosNaLinha;
  ord::Pergunta<QString()> inscricaoEstadual;

  // A focus-out check is asking (its own message boxes take the focus), or
  // the save is moving the focus itself: no focus-out check runs meanwhile.
  bool perguntando = false;
  // Runs saida when the user leaves caixa: not a message box or another
  // window taking the focus, not the frame being hidden, not while a check
  // is asking (nor, then, by saida's own questions).
  template <class F>
  void aoSairDe(const QWidget* caixa, const QEvent* ev, F&& saida) {
    if (ev->type() != QEvent::FocusOut || perguntando || !caixa->isVisible()) return;
    const Qt::FocusReason r = static_cast<const QFocusEvent*>(ev)->reason();
    if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason) return;
    const QScopedValueRollback guarda(perguntando, true);
    std::forward<F>(saida)();
  }

 Q_SIGNALS:
  // The address and contact lists of the participant shown are emptied.
  void listasLimpas();
  // ... or read again, for the participant shown.
  void listasPedidas();
  // Back to the list: the address and contact frames close, the list is read
  // again and shown, what the last CNPJ lookup found is forgotten.
  void registroFechado();
  // The controls that need an existing participant are enabled or not.
  void botoesTravados(bool existe);
  // The address a CNPJ lookup found, offered to the next new address.
  void enderecoDoCnpj(const QString& cep, const QString& numero, const QString& complemento);

 private:
  ord::ControleCadastro* entidades_ = nullptr;
  RegistroDaEntidade* registro_ = nullptr;
};
