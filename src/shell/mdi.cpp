#include "shell/mdi.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "foundation/mdl_globais.h"
#include "foundation/mdl_login.h"
#include "platform/programa.h"
#include "platform/prompt.h"
#include "shell/telas.h"
#include "ui_mdi.h"

namespace {
std::vector<std::function<void()>>& cargasListas() {
  static std::vector<std::function<void()>> v;
  return v;
}
}  // namespace

MDI::MDI(QWidget* parent) : QMainWindow(parent), ui(std::make_unique<Ui::MDI>()) {
  ui->setupUi(this);
  setCentralWidget(ui->MDIArea);
  ord::Telas::definirArea(ui->MDIArea);
  connect(ui->Login, &QAction::triggered, this, &MDI::Login_Click);
  connect(ui->EndsGame, &QAction::triggered, this, &MDI::EndsGame_Click);
}

MDI::~MDI() { ord::Telas::definirArea(nullptr); }

QMdiArea* MDI::area() const { return ui->MDIArea; }

void MDI::registrarCargaListas(std::function<void()> carga) { cargasListas().push_back(std::move(carga)); }

void MDI::carrega_listas() {
  for (const auto& carga : cargasListas()) carga();
}

bool MDI::event(QEvent* ev) {
  const bool r = QMainWindow::event(ev);
  if (ev->type() == QEvent::WindowActivate && ord::ativacaoGenuina(this)) Form_Activate();
  return r;
}

void MDI::Form_Activate() {
  if (!MDL_GLOBAIS::CONTA_INTERNA_LOGADA || MDL_GLOBAIS::USUARIO_LOGADO != MDL_Login::USUARIO_PRIMEIRO_ACESSO) {
    return;
  }
  if (ord::pergunta(QStringLiteral("Por ser o primeiro Acesso, não existe nenhum usuário cadastrado. "
                                   "Você gostaria de adicionar um Novo Usuário agora?"),
                    QStringLiteral("ATENÇÃO."))) {
    ord::Telas::abrir(QStringLiteral("form_Usuarios"), "cmd_Add_Click");
  }
}

void MDI::Login_Click() {
  // Document screens close; they may refuse while an edit is open.
  if (!ord::Telas::fecharDoLogin()) return;
  hide();
  MDL_Login::USA_CONTA_INTERNA();
  Q_EMIT pedidoLogin();
}

void MDI::EndsGame_Click() {
  MDL_GLOBAIS::ID_ENTIDADE_LOGADA = 0;
  MDL_GLOBAIS::ID_EMPRESA_LOGADA = 0;
  ord::encerrarPrograma();
}

void MDI::closeEvent(QCloseEvent* ev) {
  ui->MDIArea->closeAllSubWindows();
  if (!ui->MDIArea->subWindowList().isEmpty()) {
    ev->ignore();  // a screen refused to close; the program keeps running
    return;
  }
  ev->accept();
  ord::encerrarPrograma();
}
