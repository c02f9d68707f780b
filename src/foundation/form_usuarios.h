#pragma once
// The user register: the live users in a list, and a frame to add or change
// one user with his rights and his quotation approval limit.
#include <QWidget>

#include <memory>

namespace ord {
class VigiaQuadro;
}
namespace Ui {
class form_Usuarios;
}
class QTreeWidgetItem;

class form_Usuarios : public QWidget {
  Q_OBJECT

 public:
  explicit form_Usuarios(QWidget* parent = nullptr);
  ~form_Usuarios() override;

  // True while the frame holds an existing user (saving updates him).
  bool Alterando() const { return alterando_; }
  // The user selected in the list: the one "EXCLUIR" acts on.
  qint64 ID_USUARIO_ATUAL() const { return idUsuarioAtual_; }
  // The user the frame was opened with (0 for a new one): the one a save acts on.
  qint64 ID_USUARIO_EDITANDO() const { return idUsuarioEditando_; }
  // The approval limit held for the frame, as typed or as loaded.
  QString VALOR_APROVACAO_DIGITADO() const { return valorAprovacaoDigitado_; }

 public Q_SLOTS:
  void Form_Load();

  void LIMPA_TEXT_USUARIOS();
  // Writes the frame to USUARIOS; throws ord::ErroBanco when the database refuses.
  void SALVAR_USUARIOS();
  void CARREGA_USUARIOS_EDITANDO();
  void CARREGA_LISTVIEW_USUARIOS();
  // Marks the selected user deleted; throws ord::ErroBanco on failure.
  void EXCLUIR_USUARIO();

  void cmd_Add_Click();
  void cmd_Salvar_Click();
  void cmd_EXCLUIR_Click();
  void cmd_FECHAR_Click();
  void lstv_Usuarios_Click();
  void lstv_Usuarios_DblClick();
  void lstv_Usuarios_KeyUp();
  void txt_senha_GotFocus();
  void txt_senha_MouseDown();
  void txt_senha_MouseUp();
  void chk_Aprovacao_Cotacao_Click();
  void chk_Aprovacao_Cotacao_MouseUp();

 protected:
  void showEvent(QShowEvent* ev) override;
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  // The required fields; shows what is missing and answers false.
  bool camposPreenchidos();
  void fecharFrame();
  void selecionarNaLista(qint64 id);

  std::unique_ptr<Ui::form_Usuarios> ui;
  ord::VigiaQuadro* vigia_ = nullptr;  // the frame's unsaved changes
  bool carregada_ = false;
  bool alterando_ = false;
  qint64 idUsuarioAtual_ = 0;
  qint64 idUsuarioEditando_ = 0;
  QString valorAprovacaoDigitado_;
  bool reenviandoSoltura_ = false;
};
