#pragma once
// The main window: holds the business screens as child windows and carries
// the menus, through which every screen, report and export is reached.
#include <QImage>

#include <memory>

#include "platform/telas.h"

class QMdiArea;
namespace Ui {
class MDI;
}

class MDI : public ord::JanelaPrincipal {
  Q_OBJECT

 public:
  explicit MDI(QWidget* parent = nullptr);
  ~MDI() override;

  QMdiArea* area() const;

  // The support page: the address in the configuration file ([Suporte]
  // Endereco), or the maker's, followed by the ticket path.
  static QString ENDERECO_SUPORTE();

  // The background picture in use (null when none).
  const QImage& imagemDeFundo() const { return fundo_; }

 public Q_SLOTS:
  // First showing, and again after a background picture is chosen: the
  // background picture, then the holiday list (ord::Telas::carregarFeriados).
  void MDIForm_Load();
  // Offers to register the first user while the first-access account is logged in.
  void MDIForm_Activate();
  // The main window closed with no screen refusing: the program ends at once
  // (as SAIR, the company values kept).
  void MDIForm_Unload();

  void Usuarios_Click();
  void mapeamento_user_Click();
  void Plano_Fundo_Click();
  void nfe_Click();
  void callSuporte_Click();
  void atualizacoes_Click();
  void Login_Click();
  void EndsGame_Click();

 protected:
  bool event(QEvent* ev) override;
  bool eventFilter(QObject* objeto, QEvent* ev) override;
  void showEvent(QShowEvent* ev) override;
  void closeEvent(QCloseEvent* ev) override;

 private:
  bool trocandoLogin_ = false;
  void ligarMenus();
  void desenharFundo();
  // Scrolls the area until the control, inside one of its screens, is in sight.
  void mostrarNaArea(QWidget* w);

  std::unique_ptr<Ui::MDI> ui;
  QImage fundo_;
  bool carregada_ = false;
};
