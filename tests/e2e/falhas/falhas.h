#pragma once
// The fault table's fixture: every action that writes more than one row,
// driven through its screen with the k-th write failing (SQLite: every k;
// PostgreSQL: the first, a middle and the last k, and the session ended by
// another connection at the middle one), must leave every row as it was, tell
// the user and show no success; then the same action, with nothing failing,
// gives the rows a clean run gave.
//
// Each subsystem keeps its rows in its own file of this folder: a class
// derived from Falhas whose linhas() answers them, registered by the
// subsystem's name (ORDANIX_LINHAS_DE_FALHA), which test_falhas.cpp puts in
// its table's order. Each row is a test of its own, on both engines.

#include <functional>
#include <optional>
#include <vector>

#include "e2e/apoio_estrada.h"
#include "e2e/registro.h"
#include "sales/form_pedidovendas.h"

namespace teste {

class Falhas : public ComMundo {
 public:
  struct Acao {
    const char* nome;
    std::function<void()> preparar;  // the state the action starts from
    std::function<void()> agir;      // the action, on screens made for it
    QString sucesso;                 // what it shows when it succeeds; empty: nothing
    std::function<void()> semMovimento{};  // tells the audit of a stock change made without a movement
  };

  // The subsystem's rows, in their order. Built on a fixture that has not
  // run (the table counts them), so building them does nothing else.
  virtual std::vector<Acao> linhas() { return {}; }
  // A row's test: this row of linhas() on this engine.
  void escolherLinha(std::size_t linha, ord::Motor motor) {
    linha_ = linha;
    motor_ = motor;
  }

 protected:
  ord::Motor motorDoTeste() const override { return motor_ ? *motor_ : ComMundo::motorDoTeste(); }
  void TestBody() override { percorrer(linhas().at(linha_)); }
  void TearDown() override;

  // A failed run: what the user was shown. The error shown is the database's
  // own failure (the injected one, or the lost connection), never a refusal
  // or a "not found" a screen or module made of it.
  void conferirFalha(const Acao& a, const QByteArray& antes, const QString& caso, const QString& falha);
  void percorrer(const Acao& a);
  // The screens an action opened; a subsystem with screens of its own resets them too.
  virtual void fecharTelas() {
    nf.reset();
    fin.reset();
    vales.reset();
  }

  // Pieces of the road the actions start from.
  qint64 pedido = 0, nota = 0, item = 0;
  void comPedido() { pedido = pedidoNaTela(mundo.cliente, {{"PX-01", "10", "12,50"}, {"PC-02", "8", "3,75"}}); }
  void comNota() {
    comPedido();
    abrirNotas();
    nota = cabecalhoNaTela(mundo.cliente, true);
  }
  void comItens() {
    comNota();
    ASSERT_TRUE(itemDoPedidoNaTela(pedido, 1, mundo.cfop6102, mundo.deposito1, "6")) << mostrados().toStdString();
    ASSERT_TRUE(itemDoPedidoNaTela(pedido, 2, mundo.cfop6102, mundo.deposito1, "5")) << mostrados().toStdString();
    item = nf->estado().ID_NF_Saida_Item;
  }
  void comTitulos() {
    comItens();
    pressionarNaAba(nf, "cmd_Gerar_Contas");
    ASSERT_EQ(titulosDaNota(nota).size(), 3u) << mostrados().toStdString();
  }
  void comBaixa() {
    comTitulos();
    abrirFinanceiro();
    baixarTudo(titulosDaNota(nota)[0].inteiro("ID_C_PAGAR_RECEBER"));
  }

 private:
  std::size_t linha_ = 0;
  std::optional<ord::Motor> motor_;
};

namespace falhas {
// A subsystem's rows: a new fixture of its class.
using Subsistema = Falhas* (*)();
}  // namespace falhas

}  // namespace teste

// A subsystem's rows (the fixture class answering them), registered by its
// name; the tables in test_falhas.cpp give them their place.
#define ORDANIX_LINHAS_DE_FALHA(nome, Classe)                                                         \
  [[maybe_unused]] const bool nome##Registradas = ::teste::Registro<::teste::falhas::Subsistema>::registrar( \
      #nome, []() -> ::teste::Falhas* { return new Classe; })
