#pragma once
// The tracking overview: the newest live tracking IDs of every company, with
// their total and a row limit chosen by the user. It writes nothing. The
// search row above the list is kept without behaviour.
#include <QWidget>

#include <memory>
#include <optional>

#include "screen_kit/controle_cadastro.h"

namespace Ui {
class Form_HubTracker;
}

class Form_HubTracker : public QWidget, public ord::GanchosCadastro {
  Q_OBJECT

 public:
  explicit Form_HubTracker(QWidget* parent = nullptr);
  ~Form_HubTracker() override;

  // The number of live tracking IDs; nothing (after telling the user) when it cannot be read.
  std::optional<qint64> MOSTRAR_QTDE_REGISTROS();
  void CARREGA_LISTVIEW_RASTREIO() { rastreios_->carregarLista(); }
  // The rows the list reads: the row box's whole number when it is at least
  // 1; every live tracking ID otherwise.
  std::optional<qint64> limite() const;
  ord::ControleCadastro& rastreios() const { return *rastreios_; }

 public Q_SLOTS:
  void Form_Load();
  void Form_Activate();
  void cmd_atualizar_Click() { CARREGA_LISTVIEW_RASTREIO(); }

 protected:
  void showEvent(QShowEvent* ev) override;

 private:
  // Hooks of rastreios_ (this class is them).
  std::optional<qint64> limiteLista() override;

  std::unique_ptr<Ui::Form_HubTracker> ui;
  ord::ControleCadastro* rastreios_ = nullptr;
  bool carregada_ = false;
};
