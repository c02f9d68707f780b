/*
 * Keeps one process-wide registry that turns a name into a live window or a runnable action.
 * Registration calls fill it with factories, actions and hooks; abrir then looks the name up,
 * builds the window if none is alive, shows it and runs the hooks. Registration has to come before
 * use: a name not found only brings up a message. The login side uses the same state to close
 * marked screens, reload lists and hide floating windows.
 */
#include "platform/telas.h"

#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <vector>

#include "platform/prompt.h"
#include "platform/telas_criadas.h"

namespace ord {

namespace {

struct Estado {
  QHash<QString, Telas::Registro> registros;
  // A QPointer turns null when its window is destroyed, so a screen deleted on close is built
  // again by the next abrir although its key is still here.
  QHash<QString, QPointer<QWidget>> instancias;
  QHash<QString, std::function<void()>> acoes;
  QHash<QString, std::function<void(QWidget*)>> aoAbrir;
  QPointer<QMdiArea> area;
  std::function<JanelaPrincipal*()> janelaPrincipal;
  std::vector<std::function<void()>> cargasListas;
  std::vector<std::function<void()>> ocultarComAJanela;
  std::function<void()> cargaFeriados;
  std::function<void(QWidget*)> aoCriar;
};

// Built on the first call, so registration works however early it runs.
Estado& estado() {
  static Estado e;
  return e;
}

// The window that carries the screen: its sub-window inside the main window, or itself.
QWidget* moldura(QWidget* tela) {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(tela->parentWidget())) return sub;
  return tela;
}

void naoDisponivel() {
  aviso(QStringLiteral("Esta tela ainda não está disponível nesta versão do Ordanix."), Icone::Exclamacao,
        QStringLiteral("ATENÇÃO."));
}

}  // namespace

void Telas::aoAbrir(const QString& nome, std::function<void(QWidget*)> fn) {
  // One hook per name: a second call for the same name replaces the first.
  estado().aoAbrir.insert(nome, std::move(fn));
}

void Telas::registrarAcao(const QString& nome, std::function<void()> acao) {
  estado().acoes.insert(nome, std::move(acao));
}

bool Telas::acaoRegistrada(const QString& nome) { return estado().acoes.contains(nome); }

void Telas::executarAcao(const QString& nome) {
  // An unknown name yields an empty function, so it and an action registered empty both end in the
  // message.
  const auto acao = estado().acoes.value(nome);
  if (!acao) {
    naoDisponivel();
    return;
  }
  acao();
}

void Telas::registrar(const QString& nome, Registro registro) { estado().registros.insert(nome, std::move(registro)); }

bool Telas::registrada(const QString& nome) { return estado().registros.contains(nome); }

QStringList Telas::nomes() {
  QStringList r = estado().registros.keys();
  r.sort();
  return r;
}

QWidget* Telas::instancia(const QString& nome) { return estado().instancias.value(nome); }

QWidget* Telas::abrir(const QString& nome, const char* acao) {
  auto& e = estado();
  QWidget* tela = e.instancias.value(nome);
  const bool nova = !tela;
  if (!tela) {
    const auto it = e.registros.constFind(nome);
    if (it == e.registros.cend() || !it->criar) {
      naoDisponivel();
      return nullptr;
    }
    tela = it->criar();
    if (!tela) return nullptr;
    tela->setObjectName(nome);
    if (e.area && !it->janelaPropria && !tela->parentWidget()) {
      // The screens are laid out at a fixed design size: the sub-window takes it.
      const QSize tamanho = tela->size();
      QMdiSubWindow* sub = e.area->addSubWindow(tela);
      // Set before adjustSize, so the sub-window cannot shrink the screen below its design size.
      tela->setMinimumSize(tamanho);
      sub->adjustSize();
    }
    e.instancias.insert(nome, tela);
  }
  QWidget* m = moldura(tela);
  m->show();
  tela->show();
  if (auto* sub = qobject_cast<QMdiSubWindow*>(m); sub && sub->mdiArea()) {
    if (sub->isMinimized()) sub->showNormal();
    sub->mdiArea()->setActiveSubWindow(sub);
  } else {
    m->raise();
    m->activateWindow();
  }
  // Runs once per window built, before the screen's own aoAbrir hook, which runs at every opening.
  if (nova && e.aoCriar) e.aoCriar(tela);
  if (const auto fn = e.aoAbrir.value(nome)) fn(tela);
  if (acao) QMetaObject::invokeMethod(tela, acao);
  return tela;
}

bool Telas::fecharDoLogin(const QStringList& ordem) {
  auto& e = estado();
  QStringList nomes;
  for (const QString& nome : ordem) {
    // A name not registered gives a default Registro, whose fechaNoLogin is false, and is skipped.
    if (e.registros.value(nome).fechaNoLogin && !nomes.contains(nome)) nomes << nome;
  }
  QStringList resto;
  for (auto it = e.registros.cbegin(); it != e.registros.cend(); ++it) {
    if (it->fechaNoLogin && !nomes.contains(it.key())) resto << it.key();
  }
  // QHash has no fixed order; sorting makes the closing order repeatable. With A, B and C marked
  // and ordem holding C, the order is C, A, B.
  resto.sort();
  nomes << resto;
  bool todas = true;
  for (const QString& nome : nomes) {
    QWidget* tela = e.instancias.value(nome);
    // close() answers false when the window refuses; the loop still goes on to the others.
    if (tela && !moldura(tela)->close()) todas = false;
  }
  return todas;
}

void Telas::definirArea(QMdiArea* area) { estado().area = area; }

void Telas::definirJanelaPrincipal(std::function<JanelaPrincipal*()> criar) {
  estado().janelaPrincipal = std::move(criar);
}

JanelaPrincipal* Telas::criarJanelaPrincipal() {
  return estado().janelaPrincipal ? estado().janelaPrincipal() : nullptr;
}

void Telas::registrarCargaListas(std::function<void()> carga) { estado().cargasListas.push_back(std::move(carga)); }

void Telas::carregarListas() {
  // Runs in registration order; a load that throws stops the ones after it.
  for (const auto& carga : estado().cargasListas) carga();
}

void Telas::registrarOcultarComAJanela(std::function<void()> ocultar) {
  estado().ocultarComAJanela.push_back(std::move(ocultar));
}

void Telas::ocultarComAJanela() {
  for (const auto& ocultar : estado().ocultarComAJanela) ocultar();
}

void Telas::definirCargaFeriados(std::function<void()> carga) { estado().cargaFeriados = std::move(carga); }

void Telas::carregarFeriados() {
  if (estado().cargaFeriados) estado().cargaFeriados();
}

void JanelaPrincipal::carrega_listas() { Telas::carregarListas(); }

// Only the pointers are dropped: open windows stay open, and the next abrir builds a second one.
void Telas::esquecerInstancias() { estado().instancias.clear(); }

// Instances, the area, the main window's factory, the holiday load and the aoCriar hook are kept.
void Telas::esquecerRegistros() {
  estado().registros.clear();
  estado().acoes.clear();
  estado().aoAbrir.clear();
  estado().cargasListas.clear();
  estado().ocultarComAJanela.clear();
}

void aoCriarTela(std::function<void(QWidget*)> fn) { estado().aoCriar = std::move(fn); }

}  // namespace ord
