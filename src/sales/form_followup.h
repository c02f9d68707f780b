#pragma once
// The follow-up agenda screen: the logged-in company's follow-ups about
// quotes, latest next contact first (undated ones last), narrowed by client,
// quote and immediate responsible (AgendaFollowUp, form_followup_agenda.h),
// and the frame that adds a follow-up or edits the one opened from the list
// (RegistroFollowUp, form_followup_registro.h, whose register component the
// list is). The screen keeps load, keys and close.
#include <QWidget>

#include <memory>

namespace Ui {
class Form_FollowUp;
}
namespace ord {
class ControleCadastro;
}

class AgendaFollowUp;
class RegistroFollowUp;

class Form_FollowUp : public QWidget {
  Q_OBJECT

 public:
  explicit Form_FollowUp(QWidget* parent = nullptr);
  ~Form_FollowUp() override;

  AgendaFollowUp& agenda() const { return *agenda_; }
  RegistroFollowUp& registro() const { return *registro_; }
  ord::ControleCadastro& followups() const;

 public Q_SLOTS:
  void Form_Load();

 protected:
  void showEvent(QShowEvent* ev) override;
  // CTRL+ENTER breaks the follow-up text's line (ENTER alone moves to the next box).
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  std::unique_ptr<Ui::Form_FollowUp> ui;
  RegistroFollowUp* registro_ = nullptr;
  AgendaFollowUp* agenda_ = nullptr;
  bool carregada_ = false;
};
