/*
 * Places an object between a ControleCadastro and the hooks it had. The constructor swaps itself
 * in through trocarGanchos() and keeps the hooks that call hands back; until the destructor
 * returns them, each call from the component arrives here and goes on to them with the same
 * arguments and result. A test derives from the class and overrides just the hook it wants to
 * change.
 */
#pragma once
// A test changes one hook of a screen's component: these hooks stand in for
// the component's own while they live, each doing what those do unless the
// test's class overrides it (and calls GanchosSobre's to keep the screen's
// part). The screen's hooks are back when they go.
#include "screen_kit/controle_cadastro.h"

namespace teste {

// Holds references only, so the component and the screen's hooks must outlive it. Two of these on
// one component must go in reverse order of creation: the second keeps the first as its tela_ and
// would otherwise put back an object already gone.
class GanchosSobre : public ord::GanchosCadastro {
 public:
  // During the swap tela_ is not bound yet and the derived class is not built, so no hook may be
  // called before construction ends.
  explicit GanchosSobre(ord::ControleCadastro& cadastro)
      : componente_(cadastro), tela_(cadastro.trocarGanchos(*this)) {}
  ~GanchosSobre() override { componente_.trocarGanchos(tela_); }

  void aoCarregar() override { tela_.aoCarregar(); }
  void aoAdicionar() override { tela_.aoAdicionar(); }
  void aoLimpar() override { tela_.aoLimpar(); }
  void aoClicar(qint64 id) override { tela_.aoClicar(id); }
  void aoSoltarTecla() override { tela_.aoSoltarTecla(); }
  void aoListarLinha(const ord::LinhaLista& linha) override { tela_.aoListarLinha(linha); }
  void aoListar() override { tela_.aoListar(); }
  // Both arguments are the caller's own objects: an override can call this one first and then add
  // a condition together with its parameter.
  void filtroLista(QString& condicoes, ord::Params& params) override { tela_.filtroLista(condicoes, params); }
  QString ordemLista() override { return tela_.ordemLista(); }
  std::optional<qint64> limiteLista() override { return tela_.limiteLista(); }
  void carregarQuadro(const ord::Linha& linha) override { tela_.carregarQuadro(linha); }
  bool valoresDoQuadro(ord::Valores& valores) override { return tela_.valoresDoQuadro(valores); }
  bool confirmarSalvar() override { return tela_.confirmarSalvar(); }
  void antesDeGravar(ord::Banco& banco) override { tela_.antesDeGravar(banco); }
  // Nothing is caught on the way, so an error thrown by the screen's hook reaches the component as
  // if this object were not there. An override that does not call this version replaces the
  // screen's write.
  qint64 gravarLinha(ord::Banco& banco, qint64 id, const ord::Carimbo& carimbo) override {
    return tela_.gravarLinha(banco, id, carimbo);
  }
  void gravarJunto(ord::Banco& banco, qint64 id) override { tela_.gravarJunto(banco, id); }
  void falhaSalvar(const ord::ErroBanco& e) override { tela_.falhaSalvar(e); }
  void gravado(qint64 id) override { tela_.gravado(id); }
  void depoisDeSalvar(qint64 id) override { tela_.depoisDeSalvar(id); }
  bool confirmarExclusao(qint64 id, const ord::LinhaLista& linha) override {
    return tela_.confirmarExclusao(id, linha);
  }
  std::optional<ord::MensagemTela> recusaExclusao(ord::Banco& banco, qint64 id) override {
    return tela_.recusaExclusao(banco, id);
  }
  void excluirLinha(ord::Banco& banco, qint64 id, const ord::Carimbo& carimbo) override {
    tela_.excluirLinha(banco, id, carimbo);
  }
  void excluirJunto(ord::Banco& banco, qint64 id) override { tela_.excluirJunto(banco, id); }
  void falhaExclusao(const ord::ErroBanco& e, qint64 id) override { tela_.falhaExclusao(e, id); }
  void depoisDeExcluir(qint64 id) override { tela_.depoisDeExcluir(id); }

 private:
  ord::ControleCadastro& componente_;
  ord::GanchosCadastro& tela_;
};

}  // namespace teste
