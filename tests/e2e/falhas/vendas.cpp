// The fault table's rows of sales: the voucher's titles, a price list
// copied, the sales order's lines, and the quote (its operations through the
// module as the quote screen runs them, and the quote screen's own saves).
#include <QTreeView>

#include "e2e/falhas/falhas.h"
#include "sales/form_listaprecos.h"
#include "sales/form_orcamento.h"
#include "sales/form_orcamento_cabecalho.h"
#include "sales/form_orcamento_estrutura.h"
#include "sales/form_orcamento_itens.h"
#include "sales/mdl_orcamento_operacoes.h"
#include "support/combo_digitada.h"

namespace teste {

namespace {

using ord::Resposta;

// A row's two halves meet only through members: the preparation leaves ids in pedido, vale or
// listaPreco, or writes rows, and the action reads them later on screens it opens itself. Those
// screens are members too, so they outlive the action until fecharTelas() drops them. The quote is
// covered twice, by direct module calls wrapped in peloModulo() and by its own screen through
// abrirOrcamentoNaTela().
class FalhasDeVendas : public Falhas {
 public:
  std::vector<Acao> linhas() override;

 private:
  void fecharTelas() override {
    Falhas::fecharTelas();
    ped.reset();
    precos.reset();
    orcamentoTela.reset();
  }

  // Both stay 0 until a preparation fills them, so a row that reads one needs the preparation that
  // sets it.
  qint64 vale = 0, listaPreco = 0;
  void comVale() {
    // The total is checked here so that a voucher worth nothing stops at its cause, with the
    // messages shown. A failed ASSERT returns from comVale() alone, not from its caller.
    vale = valeNaTela();
    ASSERT_GT(db().escalar("SELECT Valor_Total_Vale FROM VALES WHERE ID_VALE = ?", {vale}).toDouble(), 0)
        << mostrados().toStdString();
  }
  // The reference is valid until ped is reset or the next call replaces the screen.
  Form_PedidoVendas& abrirPedido(qint64 id) {
    ped = std::make_unique<Form_PedidoVendas>();
    // The clock is fixed before Form_Load(), so loading already sees 5 March 2024 and the dates
    // taken from it do not change with the day the tests run.
    ped->definirRelogio([] { return QDate(2024, 3, 5); });
    ped->Form_Load();
    ped->show();
    ped->pedidos().editar(id);
    return *ped;
  }

  // A quote operation as the quote screen runs it: a failure is shown.
  static void peloModulo(const std::function<void()>& operacao) {
    // With no screen around the call, nothing else would turn the exception into a message, and a
    // failed run must show one. Only ord::Erro is caught; another exception goes on to the test.
    try {
      operacao();
    } catch (const ord::Erro& e) {
      ord::erro(e.texto(), QStringLiteral("ERRO."));
    }
  }

  // The world's quote open on the quote screen, and its first item in the
  // item frame when asked.
  Form_Orcamento& abrirOrcamentoNaTela(bool comItem) {
    // The order of calls matters: clock, load, show, then the quote, and its item last, since the
    // item frame works on the quote already open. Calling it again replaces the screen and
    // invalidates the earlier reference.
    orcamentoTela = std::make_unique<Form_Orcamento>();
    orcamentoTela->definirRelogio([] { return QDate(2024, 3, 5); });
    orcamentoTela->Form_Load();
    orcamentoTela->show();
    orcamentoTela->cabecalho().abrir(mundo.orcamento);
    if (comItem) orcamentoTela->itens().abrirItem(mundo.itemOrcamento1);
    return *orcamentoTela;
  }

  std::unique_ptr<Form_Orcamento> orcamentoTela;
  std::unique_ptr<Form_PedidoVendas> ped;
  std::unique_ptr<Form_ListaPrecos> precos;
};

// Building the list only stores lambdas. They capture the fixture, not values, so mundo's ids and
// the members are read when a row runs, after the world exists.
std::vector<Falhas::Acao> FalhasDeVendas::linhas() {
  return {
      {"títulos do vale", [&] { comVale(); }, [&] {
         vales = std::make_unique<Form_VALES>();
         vales->show();
         clicarLinha(achar<QTreeView>(vales.get(), "lstV_Vales"), vale);
         // The answer is queued before the press, because the question is asked while the press is
         // being handled.
         prompts.responder(Resposta::Sim);
         pressionarNaAba(vales, "cmd_BAIXAR");
       },
       QStringLiteral("Titulos Gerados com Exito")},
      {"cópia da lista de preços", [&] {
         const qint64 lista = db().inserir("LISTA_PRECO", "ID_LISTA_PRECO",
                                           {{"Nome_Lista", "Atacado"}, {"ID_EMPRESA", mundo.empresa}});
         // Two items under one header give the copy several rows to write, so a failure partway
         // could leave a list without all its items.
         for (const qint64 produto : {mundo.produto1, mundo.produto2}) {
           db().inserir("LISTA_PRECO_ITENS", "ID_LISTA_PRECO_ITEM",
                        {{"ID_LISTA_PRECO", lista}, {"ID_EMPRESA", mundo.empresa}, {"ID_ITEM", produto},
                         {"Valor_Unitario", 9.9}, {"Dt_Vigencia", QDate(2024, 12, 31)}});
         }
         listaPreco = lista;
       },
       [&] {
         precos = std::make_unique<Form_ListaPrecos>();
         precos->Form_Load();
         precos->show();
         selecionar(achar<QTreeView>(precos.get(), "lstv_Listas"), listaPreco);
         prompts.responder(Resposta::Sim);
         pressionar(precos, "cmd_Duplicar");
       },
       {}},
      {"item do pedido", [&] { comPedido(); }, [&] {
         abrirPedido(pedido);
         pressionar(ped, "cmd_AdicionarItens");
         teste::digitar(achar<QComboBox>(ped.get(), "cbo_Produtos_Codigo"), QStringLiteral("PC-02"));
         escolher(achar<QComboBox>(ped.get(), "cbo_Produtos_Codigo"), QStringLiteral("PC-02"));
         // The new line is 2 x 3,75 = 7,50 of a product the order already holds on its second line
         // (8 at 3,75), so the row also covers a repeated product.
         achar(ped.get(), "txt_Quantidade")->setText("2");
         achar(ped.get(), "txt_ValorUnitario")->setText("3,75");
         pressionar(ped, "cmd_SalvarItem");
       },
       {}},
      {"exclusão do item do pedido", [&] { comPedido(); }, [&] {
         abrirPedido(pedido);
         auto* lista = achar<QTreeView>(ped.get(), "LstV_PedidoVendasItens");
         // The lines' ids are not kept by comPedido(), so the first one is read from the list on
         // the screen.
         clicarLinha(lista, ids(lista).value(0));
         prompts.responder(Resposta::Sim);
         pressionar(ped, "cmd_excluir_pedido_item");
       },
       {}},
      // The quote operations, driven through the module as the quote screen runs them.
      {"conversão do orçamento em pedido", [] {}, [&] {
         peloModulo([&] {
           // The date goes in as text, day first, and is the same 5 March 2024 the screens' clocks
           // are fixed to.
           MDL_ORCAMENTO::MIGRAR_ORCAMENTO_PARA_PEDIDO_VENDA(db(), mundo.orcamento, "05/03/2024", mundo.empresa,
                                                            MDL_GLOBAIS::CARIMBO());
         });
       },
       {}},
      {"itens da lista de preços no orçamento",
       [&] {
         // The id goes straight into the member, since the action runs after this lambda's locals
         // are gone. Unlike the list that is copied, these items carry no Dt_Vigencia.
         listaPreco = db().inserir("LISTA_PRECO", "ID_LISTA_PRECO",
                                   {{"Nome_Lista", "Balcão"}, {"ID_EMPRESA", mundo.empresa}});
         for (const qint64 produto : {mundo.produto1, mundo.produto2}) {
           db().inserir("LISTA_PRECO_ITENS", "ID_LISTA_PRECO_ITEM",
                        {{"ID_LISTA_PRECO", listaPreco}, {"ID_EMPRESA", mundo.empresa}, {"ID_ITEM", produto},
                         {"Valor_Unitario", 11.0}});
         }
       },
       [&] {
         peloModulo([&] {
           MDL_ORCAMENTO::IMPORTAR_ITENS_DA_LISTA_DE_PRECO(db(), mundo.orcamento, listaPreco, MDL_GLOBAIS::CARIMBO());
         });
       },
       {}},
      {"Carregar Estrutura", [] {}, [&] {
         peloModulo([&] {
           MDL_ORCAMENTO::CARREGAR_ESTRUTURA_DO_ITEM(db(), mundo.produto1, mundo.orcamento, mundo.itemOrcamento1, true,
                                                     MDL_GLOBAIS::CARIMBO());
         });
       },
       {}},
      {"desconto geral do orçamento",
       [&] { db().executar("UPDATE ORCAMENTO SET Desconto_Geral = 10 WHERE ID_ORCAMENTO = ?", {mundo.orcamento}); },
       [&] { peloModulo([&] { MDL_ORCAMENTO::ATUALIZAR_VALORES_COM_BASE_DESCONTO(db(), mundo.orcamento); }); },
       {}},
      {"declinar todos os itens", [] {}, [&] {
         peloModulo([&] { MDL_ORCAMENTO::DECLINAR_TODOS_ITENS_ORCAMENTO(db(), mundo.orcamento); });
       },
       {}},
      {"prazo em todos os itens", [] {}, [&] {
         peloModulo([&] { MDL_ORCAMENTO::PROPAGAR_PRAZO_ENTREGA_TODOS_OS_ITENS(db(), mundo.orcamento, 15, true); });
       },
       {}},
      {"cópia do orçamento", [] {}, [&] {
         peloModulo([&] { MDL_ORCAMENTO::DUPLICAR_ORCAMENTO(db(), mundo.orcamento, MDL_GLOBAIS::CARIMBO()); });
       },
       {}},
      // The quote screen's own saves and deletes.
      {"cabeçalho do orçamento com o prazo padrão nos itens", [] {}, [&] {
         // No item is opened: the save under test is the header's, and it reaches the items
         // through the default term typed here.
         auto& t = abrirOrcamentoNaTela(false);
         achar(orcamentoTela.get(), "txt_prazo_Entrega_Padrao")->setText("15");
         pressionarNaAba(&t, "cmd_SalvarOrcamento");
       },
       QStringLiteral("Salvo com Sucesso.")},
      {"item do orçamento com os totais", [] {}, [&] {
         // The item must be open first, since the quantity typed and the save both belong to its
         // frame.
         auto& t = abrirOrcamentoNaTela(true);
         achar(orcamentoTela.get(), "txt_Quantidade")->setText("12");
         pressionarNaAba(&t, "cmd_SalvarItemCotacao");
       },
       QStringLiteral("Salvo com Sucesso")},
      {"exclusão do item do orçamento", [] {}, [&] {
         auto& t = abrirOrcamentoNaTela(false);
         selecionar(achar<QTreeView>(orcamentoTela.get(), "lstv_Orcamento_Itens"), mundo.itemOrcamento2);
         prompts.responder(Resposta::Sim);
         pressionarNaAba(&t, "cmd_excluir_item");
       },
       {}},
      {"linha da estrutura do orçamento com o item gravado de novo", [] {}, [&] {
         // The structure list is read after its item is opened; the first line is then selected,
         // double-clicked and given quantity 3 before the save is called directly on the frame.
         auto& t = abrirOrcamentoNaTela(true);
         auto* lista = achar<QTreeView>(orcamentoTela.get(), "ListEstrutura");
         selecionar(lista, ids(lista).value(0));
         duploClique(lista);
         achar(orcamentoTela.get(), "txt_Qtde_Estrutura")->setText("3");
         t.estrutura().estrutura().salvarClick();
       },
       {}},
  };
}

// The name has to appear in the table's order too, or Registro::erros() reports it as having no
// place. Each call of the registered function makes a new fixture, which its caller owns.
ORDANIX_LINHAS_DE_FALHA(vendas, FalhasDeVendas);

}  // namespace

}  // namespace teste
