// The fault table's rows of the invoice: its header, its items (added,
// edited, deleted, the whole order at once), its titles and its cancelling.
#include <QTreeView>

#include "e2e/falhas/falhas.h"

namespace teste {

namespace {

using ord::Resposta;

class FalhasDoFaturamento : public Falhas {
 public:
  std::vector<Acao> linhas() override;

 private:
  // The invoice open on the invoice screen with that item clicked.
  void abrirNotaComItem(qint64 idItem) {
    abrirNotas();
    nf->REPOSICIONA_NOTA(nota);
    abrirAba(nf, "tab_Itens");
    auto* lista = w<QTreeView>("LstV_NFItens");
    clicarLinha(lista, idItem);
  }
};

std::vector<Falhas::Acao> FalhasDoFaturamento::linhas() {
  return {
      {"cabeçalho da nota", [] {}, [&] {
         abrirNotas();
         cabecalhoNaTela(mundo.cliente, true);
       },
       QStringLiteral("Salvo com Sucesso!")},
      {"item da nota", [&] { comNota(); }, [&] {
         abrirNotas();
         nf->REPOSICIONA_NOTA(nota);
         itemDoPedidoNaTela(pedido, 1, mundo.cfop6102, mundo.deposito1, "6");
       },
       {}},
      {"item da nota editado", [&] { comItens(); }, [&] {
         abrirNotaComItem(item);
         duploClique(w<QTreeView>("LstV_NFItens"));
         escrever("txt_Qtde", QStringLiteral("3"));
         pressionarNaAba(nf, "cmd_SalvarItem");
       },
       {}},
      {"exclusão do item da nota", [&] { comItens(); }, [&] {
         abrirNotaComItem(item);
         prompts.responder(Resposta::Sim);
         pressionarNaAba(nf, "cmd_excluir_item");
       },
       {}},
      {"o pedido inteiro na nota",
       [&] {
         comNota();
         // An invoice made from the model: the whole order comes with its CFOP.
         db().executar("UPDATE NOTA_FISCAL_SAIDA SET ID_MODELO_NFe = ? WHERE ID_NOTA_FISCAL_SAIDA = ?",
                       {mundo.modeloNfe, nota});
       },
       [&] {
         abrirNotas();
         nf->REPOSICIONA_NOTA(nota);
         clicar(nf.get(), "cmd_add_Itens_Pedido");  // hidden, and shown by nothing: no mouse reaches it
         escolher(cbo("cbo_busca_ped_venda"), QString::number(pedido));
         pressionarNaAba(nf, "cmd_add_todos_itens");
       },
       {}},
      {"títulos da nota", [&] { comTitulos(); }, [&] {
         abrirNotas();
         nf->REPOSICIONA_NOTA(nota);
         prompts.responder(Resposta::Sim);
         pressionarNaAba(nf, "cmd_Gerar_Contas");
       },
       QStringLiteral("Titulos Gerados com Exito")},
      {"cancelamento da nota", [&] { comTitulos(); }, [&] {
         abrirNotas();
         nf->REPOSICIONA_NOTA(nota);
         pressionarNaAba(nf, "cmd_HabilitarCancelamento");
         escrever("txt_Motivo_Cancelamento", QStringLiteral("Erro de digitacao no pedido"));
         prompts.responder(Resposta::Sim);
         pressionarNaAba(nf, "Cmd_CancelarNFe");
       },
       QStringLiteral("Salvo com Sucesso!")},
  };
}

ORDANIX_LINHAS_DE_FALHA(faturamento, FalhasDoFaturamento);

}  // namespace

}  // namespace teste
