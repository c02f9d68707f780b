#pragma once
// Which companies each user may log in to: a list of the live users and, for
// the one opened, his companies with a tick each, written back on "ATUALIZAR".
#include <QWidget>

#include <memory>

namespace ord {
class VigiaQuadro;
}
namespace Ui {
class Form_Uusarios_Empresas;
}

class Form_Uusarios_Empresas : public QWidget {
  Q_OBJECT

 public:
  explicit Form_Uusarios_Empresas(QWidget* parent = nullptr);
  ~Form_Uusarios_Empresas() override;

  // The user row last clicked in the user list; 0 when the click found none.
  qint64 ID_USUARIO_ATUAL() const { return idUsuarioAtual_; }

 public Q_SLOTS:
  void Form_Load();

  void CARREGA_LISTVIEW_USUARIOS();
  void CARREGA_LISTVIEW_EMPRESAS();
  // Writes every listed company's tick in one transaction; throws
  // ord::ErroBanco, with nothing written, when a row is missing or refused.
  void ATUALIZAR_EMPRESAS();

  void lstv_Usuarios_Empresas_Click();
  void lstv_Usuarios_Empresas_DblClick();
  void cmd_atualizar_Click();
  void cmd_FECHAR_Click();

 protected:
  void showEvent(QShowEvent* ev) override;

 private:
  std::unique_ptr<Ui::Form_Uusarios_Empresas> ui;
  ord::VigiaQuadro* vigiaEmpresas_ = nullptr;  // an update leaves the frame open
  bool carregada_ = false;
  qint64 idUsuarioAtual_ = 0;
};
