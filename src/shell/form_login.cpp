#include "shell/form_login.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>

#include <utility>

#include "foundation/mdl_abre_banco.h"
#include "foundation/mdl_globais.h"
#include "foundation/mdl_login.h"
#include "lookups/mdl_load.h"
#include "platform/banco.h"
#include "platform/erro.h"
#include "platform/programa.h"
#include "platform/prompt.h"
#include "platform/tela.h"
#include "platform/telas.h"
#include "ui_form_login.h"

namespace G = MDL_GLOBAIS;

Form_LOGIN::Form_LOGIN(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::Form_LOGIN>()) {
  ui->setupUi(this);
  ui->Image1->setPixmap(ord::imagemPng(QStringLiteral(":/shell/logo_login.png")));
  // Each typed character of the password shows as "*".
  ui->txt_senha->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
  connect(ui->cbo_Empresa, &QComboBox::editTextChanged, this, &Form_LOGIN::cbo_Empresa_Change);
  connect(ui->cbo_Empresa, &QComboBox::activated, this, &Form_LOGIN::cbo_Empresa_Click);
  connect(ui->txt_Usuario, &QComboBox::editTextChanged, this, &Form_LOGIN::txt_Usuario_Change);
  connect(ui->txt_Usuario, &QComboBox::activated, this, &Form_LOGIN::txt_Usuario_Click);
  connect(ui->cmd_Entrar, &QPushButton::clicked, this, &Form_LOGIN::cmd_Entrar_Click);
  connect(ui->txt_senha, &QLineEdit::returnPressed, this, &Form_LOGIN::cmd_Entrar_Click);
  // Going to the user box is the next step after a company pick.
  ui->txt_Usuario->installEventFilter(this);
}

bool Form_LOGIN::eventFilter(QObject* alvo, QEvent* ev) {
  if (alvo == ui->txt_Usuario && ev->type() == QEvent::FocusIn) lerEscolhaPendente();
  return QWidget::eventFilter(alvo, ev);
}

Form_LOGIN::~Form_LOGIN() { delete mdi_; }

bool Form_LOGIN::Form_Load() {
  if (G::CAMINHO_SISTEMA.isEmpty()) {
    try {
      G::CAMINHO_SISTEMA = MDL_ABRE_BANCO::LOCALIZA_PASTA_SISTEMA();
    } catch (const ord::Erro& e) {
      ord::erro(e.texto());
      return false;
    }
  }
  const QString arquivo = MDL_ABRE_BANCO::ARQUIVO_CONFIGURACAO();
  if (!QFileInfo::exists(arquivo)) {
    ord::erro(QStringLiteral("Arquivo de configuração não encontrado:\n%1\n\n"
                             "O Ordanix não pode ser iniciado sem ele.")
                  .arg(QDir::toNativeSeparators(arquivo)));
    return false;
  }
  try {
    MDL_ABRE_BANCO::ABRE_BANCO();
    G::INICIALIZA_GLOBAIS();
  } catch (const ord::Erro& e) {
    // A configuration that cannot be read or names no usable database, or
    // the database's own failure to open: each told in its own words.
    ord::erro(e.texto());
    return false;
  }
  // A file this user may only read opens all the same; told now, not at the first save.
  if (const QString aviso = ord::CONEXAO_BANCO().avisoSomenteLeitura(); !aviso.isEmpty()) {
    ord::aviso(aviso, ord::Icone::Exclamacao, QStringLiteral("ATENÇÃO"));
  }
  MDL_ABRE_BANCO::CRIA_PASTAS_DO_PROGRAMA();
  MDL_Login::USA_CONTA_INTERNA();
  setWindowTitle(windowTitle() + QStringLiteral(" - Versão: ") +
                 QStringLiteral("%1.%2.%3").arg(ORDANIX_VERSAO_MAIOR).arg(ORDANIX_VERSAO_MENOR).arg(ORDANIX_VERSAO_REVISAO));
  return true;
}

bool Form_LOGIN::event(QEvent* ev) {
  const bool r = QWidget::event(ev);
  if (ev->type() == QEvent::WindowActivate && ord::ativacaoGenuina(this)) Form_Activate();
  return r;
}

void Form_LOGIN::showEvent(QShowEvent* ev) {
  // At the start and at every "LOGIN" the screen comes up in the middle of
  // its screen, wherever it was left.
  if (!ev->spontaneous()) {
    if (const QScreen* s = screen()) {
      QRect r = frameGeometry();
      r.moveCenter(s->availableGeometry().center());
      move(r.topLeft());
    }
  }
  QWidget::showEvent(ev);
}

void Form_LOGIN::Form_Activate() {
  int n = 0;
  try {
    n = MDL_LOAD::LOAD_COMBO_EMPRESAS(*ui->cbo_Empresa);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto());
    return;
  }
  escolhaPorLer_ = -1;
  // The box is shown empty after a refill: the company kept from an earlier
  // pick must not be entered without being seen.
  if (ui->cbo_Empresa->currentText().isEmpty()) cbo_Empresa_Change(QString());
  if (n == 0) {
    ord::aviso(QStringLiteral("Não existe Empresa cadastrada. Verifique."), ord::Icone::Exclamacao,
               QStringLiteral("ATENÇÃO"));
  }
}

void Form_LOGIN::cbo_Empresa_Change(const QString& texto) {
  if (!texto.isEmpty()) return;
  G::ID_ENTIDADE_LOGADA = 0;
  G::ID_EMPRESA_LOGADA = 0;
  escolhaPorLer_ = -1;
}

bool Form_LOGIN::lerEmpresa(int indice) {
  G::ID_ENTIDADE_LOGADA = 0;
  G::ID_EMPRESA_LOGADA = 0;
  G::UF_EMPRESA_LOGADA.clear();
  idUsuarioSelecionado_ = 0;
  // Until the company is read, no user is listed: the users shown belong to
  // the company the program holds, never to an earlier pick.
  MDL_LOAD::LOAD_COMBO_USUARIOS_EMPRESA(*ui->txt_Usuario);
  const qint64 idEmpresa = MDL_LOAD::ID_DO_ITEM(*ui->cbo_Empresa, indice);
  const qint64 idEntidade = MDL_LOAD::RETORNA_ID_ENTIDADE_EMPRESA(idEmpresa);
  // The company may have been deleted at another workstation since the list was filled.
  if (idEmpresa == 0 || idEntidade == 0 || MDL_LOAD::RETORNA_ID_EMPRESA(idEntidade) != idEmpresa) {
    ord::erro(QStringLiteral("A Empresa selecionada não está mais cadastrada. Verifique."));
    return false;
  }
  const auto uf = MDL_LOAD::RETORNA_UF_ENTIDADE(idEntidade);
  G::ID_ENTIDADE_LOGADA = idEntidade;
  G::ID_EMPRESA_LOGADA = idEmpresa;
  if (uf) {
    G::UF_EMPRESA_LOGADA = *uf;
  } else {
    ord::aviso(QStringLiteral("UF NÃO encontrada."), ord::Icone::Exclamacao, QStringLiteral("ATENÇÃO"));
  }
  // The users that cannot be read leave the box empty, and the user learns why.
  if (const auto falha = MDL_LOAD::LOAD_COMBO_USUARIOS_EMPRESA(*ui->txt_Usuario)) ord::erro(*falha);
  return true;
}

void Form_LOGIN::cbo_Empresa_Click(int indice) {
  escolhaPorLer_ = -1;
  try {
    lerEmpresa(indice);
  } catch (const ord::ErroBanco& e) {
    // Nothing of the pick is held (the company is kept only once every read is through).
    escolhaPorLer_ = indice;
    ord::erro(e.texto());
  }
}

bool Form_LOGIN::lerEscolhaPendente() {
  const int indice = std::exchange(escolhaPorLer_, -1);
  if (indice < 0) return true;
  // Another company typed over the pick since: nothing of it is to be read.
  if (ui->cbo_Empresa->currentIndex() != indice ||
      ui->cbo_Empresa->currentText() != ui->cbo_Empresa->itemText(indice)) {
    return true;
  }
  try {
    return lerEmpresa(indice);
  } catch (const ord::ErroBanco& e) {
    // Failed again: the box shows what the program holds, no company.
    ui->cbo_Empresa->setCurrentIndex(-1);
    ord::erro(e.texto());
    return false;
  }
}

void Form_LOGIN::txt_Usuario_Change(const QString& texto) {
  if (texto.isEmpty()) idUsuarioSelecionado_ = 0;
}

void Form_LOGIN::txt_Usuario_Click(int indice) {
  idUsuarioSelecionado_ = 0;
  idUsuarioSelecionado_ = MDL_LOAD::ID_DO_ITEM(*ui->txt_Usuario, indice);
}

void Form_LOGIN::limparCampos() {
  ui->txt_Usuario->setEditText(QString());
  ui->txt_senha->clear();
}

void Form_LOGIN::cmd_Entrar_Click() {
  if (!lerEscolhaPendente()) return;
  if (ui->cbo_Empresa->count() > 0 && G::ID_EMPRESA_LOGADA == 0) {
    ord::erro(QStringLiteral("Selecione uma Empresa."));
    return;
  }
  const QString usuario = ui->txt_Usuario->currentText();
  const QString senha = ui->txt_senha->text();
  bool ok = false;
  try {
    const bool existeUsuario = MDL_FUNCOES::EXISTE_USUARIO();
    // With no company registered there is no list of users to pick from: the
    // first user, registered during the first access, enters by name until a
    // company exists (otherwise only the installation's account could).
    const bool semEmpresa = ui->cbo_Empresa->count() == 0;
    if (existeUsuario) {
      if (idUsuarioSelecionado_ == 0 && usuario != MDL_Login::USUARIO_INTERNO && !semEmpresa) {
        ord::erro(QStringLiteral("Selecione um(a) Usuário(a) Válido(a)!."));
        return;
      }
      // A picked entry decides the user, whatever was typed over it afterwards.
      ok = idUsuarioSelecionado_ == 0 || usuario == MDL_Login::USUARIO_INTERNO
               ? MDL_Login::VALIDA_LOGIN(usuario, senha)
               : MDL_Login::VALIDA_LOGIN_ID(idUsuarioSelecionado_, senha);
    } else {
      MDL_Login::USA_CONTA_PRIMEIRO_ACESSO();
      ok = MDL_Login::VALIDA_LOGIN(usuario, senha);
    }
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto());
    return;
  }
  if (!ok) {
    limparCampos();
    ord::erro(QStringLiteral("Usuário e/ou Senha Invalida(s)"));
    ui->txt_Usuario->setFocus();
    return;
  }
  entrarNoSistema();
}

void Form_LOGIN::entrarNoSistema() {
  if (!mdi_) {
    mdi_ = ord::Telas::criarJanelaPrincipal();
    if (!mdi_) {
      ord::erro(QStringLiteral("A janela principal não está disponível nesta versão do Ordanix."));
      return;
    }
    connect(mdi_, &ord::JanelaPrincipal::pedidoLogin, this, [this] {
      show();
      raise();
      activateWindow();
      ui->cbo_Empresa->setFocus();
    });
  }
  mdi_->carrega_listas();
  mdi_->showMaximized();
  // Made the active window here rather than left to the window manager (one
  // may not hand the focus to a new window; a virtual display has none): its
  // activation makes the first-access offer.
  mdi_->activateWindow();
  hide();
  QString fantasia;
  try {
    fantasia = MDL_LOAD::RETORNA_NOME_ENTIDADE(G::ID_ENTIDADE_LOGADA, 1);
  } catch (const ord::ErroBanco&) {
    // The caption only shows the name; the login stands without it.
  }
  mdi_->setWindowTitle(QStringLiteral(" | Ordanix | ...::: O R D A N I X   E R P :::...  | ") +
                       QStringLiteral(" EMPRESA LOGADA: ") + fantasia + QStringLiteral(" | USUÁRIO: ") +
                       G::USUARIO_LOGADO + QStringLiteral(" |"));
  limparCampos();
}

void Form_LOGIN::Form_Unload() { ord::encerrarPrograma(); }

void Form_LOGIN::closeEvent(QCloseEvent* ev) {
  ev->accept();
  Form_Unload();
}
