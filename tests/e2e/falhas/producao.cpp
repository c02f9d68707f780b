// The fault table's rows of production: the planning entry, its release, an
// order made of it and deleted, a report on the order and its delete, and a
// new tracking ID.
#include <QTreeView>

#include "e2e/falhas/falhas.h"
#include "production/form_of.h"
#include "production/form_of_ordens.h"
#include "production/form_pcp.h"
#include "production/form_trackerid.h"
#include "production/mdl_pcp.h"

namespace teste {

namespace {

using ord::Resposta;

class FalhasDaProducao : public Falhas {
 public:
  std::vector<Acao> linhas() override;

 private:
  // A sales-order line of the first product, its planning entry, an order of
  // it and a report on the order, made through the module.
  qint64 linhaPcp = 0, entradaPcp = 0, opPcp = 0, lancamentoPcp = 0;
  void comLinhaPcp() {
    const qint64 pv = db().inserir("PEDIDO_VENDA", "ID_PEDIDO_VENDA",
                                   {{"ID_EMPRESA", mundo.empresa}, {"ID_ENTIDADE", mundo.cliente}});
    linhaPcp = db().inserir("PEDIDO_VENDA_ITENS", "ID_PEDIDO_VENDA_ITEM",
                            {{"ID_PEDIDO_VENDA", pv}, {"NUM_ITEM", 1}, {"ID_ITEM", mundo.produto1}, {"Quantidade", 4.0}});
    db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Operador Lima"}, {"Tipo_Funcionario", 1}});
  }
  void comEntradaPcp() {
    comLinhaPcp();
    entradaPcp = MDL_PCP::ADICIONAR_PCP(db(), linhaPcp, MDL_GLOBAIS::CARIMBO());
  }
  void comOrdemPcp() {
    comEntradaPcp();
    opPcp = MDL_PCP::CRIAR_OP(db(), {.idItem = mundo.produto1, .prazoEntrega = QDate(2024, 3, 20)}, {entradaPcp},
                              MDL_GLOBAIS::CARIMBO())
                .id;
  }
  void comLancamentoPcp() {
    comOrdemPcp();
    lancamentoPcp = MDL_PCP::SALVAR_LANCAMENTO(
        db(), {.idOp = opPcp, .idItem = mundo.produto1, .aprovada = 1, .idColaborador = mundo.cliente},
        MDL_GLOBAIS::CARIMBO());
  }
  // The production-orders screen with the order clicked.
  std::unique_ptr<Form_OF> ordemNaTela() {
    auto t = std::make_unique<Form_OF>();
    t->Form_Load();
    t->show();
    clicarLinha(achar<QTreeView>(t.get(), "LstV_OP"), opPcp);
    return t;
  }
};

std::vector<Falhas::Acao> FalhasDaProducao::linhas() {
  return {
      // Production planning and orders.
      {"entrada no PCP", [&] { comLinhaPcp(); }, [&] {
         Form_PCP t;
         t.Form_Load();
         t.show();
         clicarLinha(achar<QTreeView>(&t, "LstV_PCP"), linhaPcp);
         duploClique(achar<QTreeView>(&t, "LstV_PCP"));
       },
       {}},
      {"liberação do PCP", [&] { comEntradaPcp(); }, [&] {
         Form_PCP t;
         t.Form_Load();
         t.show();
         t.pcp().modelo()->marcar(0, true);
         pressionar(&t, "cmd_EXCLUIR");
       },
       {}},
      {"Gerar OP", [&] { comEntradaPcp(); }, [&] {
         Form_PCP t;
         t.Form_Load();
         t.show();
         t.pcp().modelo()->marcar(0, true);
         pressionar(&t, "cmd_itens");
         achar(&t, "txt_PrazoEntrega")->setText(QStringLiteral("20/03/2024"));
         pressionar(&t, "cmd_CriarOF");
       },
       QStringLiteral("OP Lançada com Sucesso.")},
      {"exclusão da OP", [&] { comOrdemPcp(); }, [&] {
         auto t = ordemNaTela();
         prompts.responder(Resposta::Sim);
         pressionar(t, "cmd_EXCLUIR");
       },
       QStringLiteral("Os Itens dessa Ordem de Produção voltaram para o PCP!")},
      {"apontamento com estoque e totais", [&] { comOrdemPcp(); }, [&] {
         auto t = ordemNaTela();
         duploClique(achar<QTreeView>(t.get(), "LstV_OP"));
         achar(t.get(), "txt_QtdeAprovada")->setText(QStringLiteral("1,5"));
         escolher(achar<QComboBox>(t.get(), "cbo_Colaborador"), QStringLiteral("Operador Lima"));
         pressionar(t, "cmd_SalvarApontamento");
       },
       {}},
      {"exclusão do apontamento", [&] { comLancamentoPcp(); }, [&] {
         auto t = ordemNaTela();
         selecionar(achar<QTreeView>(t.get(), "LstV_OP_Apontamentos"), lancamentoPcp);
         prompts.responder(Resposta::Sim);
         pressionar(t, "cmd_Excluir_Apontamento");
       },
       {}},
      // A new tracking ID: its row, its key read back and the code built from it.
      {"novo código de rastreio", [] {}, [&] {
         Form_TrackerID t;
         t.Form_Load();
         t.show();
         pressionar(&t, "cmd_Add");
       },
       {}},
  };
}

ORDANIX_LINHAS_DE_FALHA(producao, FalhasDaProducao);

}  // namespace

}  // namespace teste
