#pragma once
// A menu of the menu bar that opens only when a check allows it. Qt menus
// cannot veto their own opening, so the showing itself is refused; the menu
// bar is then taken out of its open-menu state, so a refused menu neither
// flashes its entries nor opens again when the mouse merely passes over it.
#include <QMenu>

#include <functional>

namespace ord {

class MenuDireito : public QMenu {
  Q_OBJECT

 public:
  using QMenu::QMenu;

  // Asked at every opening; no check means the menu always opens.
  void definirVerificacao(std::function<bool()> verificacao);

  void setVisible(bool visivel) override;

 Q_SIGNALS:
  // The check refused an opening; emitted after the menu bar has let go, so
  // a modal message can be shown from here.
  void recusado();

 private:
  void recusar();

  std::function<bool()> verificacao_;
  bool recusaPendente_ = false;
};

}  // namespace ord
