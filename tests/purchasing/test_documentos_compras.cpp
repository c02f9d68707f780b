// The purchasing documents go through the script of every header-plus-items
// screen: the purchase order with its typed lines and five totals, and the
// goods receipt with its items, their stock and the invoice's totals.
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include <cmath>

#include "purchasing/form_pedidocompras.h"
#include "purchasing/form_recebimentomaterial.h"
#include "purchasing/mdl_pedidos_compra.h"
#include "support/roteiro_documento.h"
#include "support/combo_digitada.h"

namespace test_documentos_compras {

namespace {

using C = ord::ControleCadastro;

Form_PedidoCompras* pedido(QWidget* t) { return static_cast<Form_PedidoCompras*>(t); }
Form_RecebimentoMaterial* recebimento(QWidget* t) { return static_cast<Form_RecebimentoMaterial*>(t); }
[[maybe_unused]] void clicar(QWidget* t, const char* botao) { t->findChild<QToolButton*>(QString::fromLatin1(botao))->click(); }
void digitar(QWidget* t, const char* caixa, const QString& texto) {
  t->findChild<QLineEdit*>(QString::fromLatin1(caixa))->setText(texto);
}

class DocumentosCompras : public teste::DocumentoComRoteiro {};

TEST_P(DocumentosCompras, CadaDocumentoDeComprasSegueORoteiro) {
  const qint64 fornecedor =
      db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Aços d'Oeste Ltda"}, {"Tipo_Fornecedor", 1}});
  const qint64 unidade = db().inserir("UNIDADES", "ID_Unidade", {{"Unidade", "PC"}});
  const qint64 produto = db().inserir("ITEM", "ID_ITEM",
                                      {{"DESCRI_EXT_ITEM", "PARAFUSO M8"}, {"COD_EXT_ITEM", "P8"},
                                       {"ID_Unidade", unidade}, {"ID_FINALIDADE_PROD", 2}});
  // Made after the product: the triggers give the product its balance row there.
  const qint64 deposito = db().inserir("ESTOQUE_DEPOSITOS", "ID_ESTOQUE_DEPOSITO", {{"Nome_Deposito", "Central"}});

  // Quantity, unit price, % IPI, % ICMS and freight of the three lines.
  struct Linha {
    const char *qtde, *unitario, *ipi, *icms, *frete;
  };
  const Linha linhas[] = {{"2", "10", "10", "18", "5"}, {"1", "5", "0", "12", ""}, {"4", "2,5", "20", "0", "1,5"}};

  const std::vector<teste::RoteiroDocumento> roteiros = {
      {
          .nome = "Form_PedidoCompras",
          .criar = [] { return new Form_PedidoCompras; },
          .carregar = [](QWidget* t) { pedido(t)->Form_Load(); },
          .cabecalho = [](QWidget* t) -> C& { return pedido(t)->pedidos(); },
          .itens = [](QWidget* t) -> C& { return pedido(t)->itens(); },
          .adicionarItem = [](QWidget* t) { clicar(t, "cmd_NOVO_PedCompra_item"); },
          .salvarItem = [](QWidget* t) { clicar(t, "cmd_salvar_Itens"); },
          .excluirItem = [](QWidget* t) { clicar(t, "cmd_excluir_Itens_Pedido"); },
          .novoCabecalho =
              [&](int) {
                // Saved on a day of the month the order list opens on.
                return MDL_COMPRAS::SALVAR_PEDIDO_COMPRA(
                    db(), {.idEmpresa = 7, .idFornecedor = fornecedor},
                    {QDate(2024, 3, 2), QTime(9, 0, 0), QStringLiteral("ana")});
              },
          .preencherItem =
              [&](QWidget* t, int n) {
                const Linha& l = linhas[n];
                teste::digitarItem(t->findChild<QComboBox*>("cbo_Item"), produto);
                escolherChave(t->findChild<QComboBox*>("cbo_Item"), produto);
                digitar(t, "txt_Qtde", l.qtde);
                digitar(t, "txt_valor_unitario", l.unitario);
                digitar(t, "txt_IPI", l.ipi);
                digitar(t, "txt_ICMS", l.icms);
                digitar(t, "txt_Valor_Frete", l.frete);
                digitar(t, "txt_Prazo_Entrega", "20/03/2024");
              },
          .tabelaItens = "COMPRAS_PEDIDO_ITENS",
          .chaveItens = "ID_PEDIDO_COMPRA_ITEM",
          .numero = "NUM_ITEM",
          .caixaEditada = "txt_Qtde",
          .textoEditado = "3",
          .colunaEditada = "Quantidade",
          .editado = 3.0,
          // The five totals added up: any one of them left stale or wrong moves the sum.
          .totais =
              [this](qint64 p) {
                const auto l = db().primeira(
                    "SELECT Total_Produtos + Total_IPI + Total_ICMS + Total_Frete + Total_Pedido AS S "
                    "FROM COMPRAS_PEDIDO WHERE ID_PEDIDO_COMPRA = ?",
                    {p});
                return l ? std::round(l->numero("S") * 100.0) / 100.0 : -1.0;
              },
          // Products + IPI + ICMS + freight + order (= products + IPI + freight) of each line:
          // 20 + 2 + 3,60 + 5 + 27; 5 + 0 + 0,60 + 0 + 5; the first as 3 x 10: 30 + 3 + 5,40 + 5 + 38;
          // 10 + 2 + 0 + 1,50 + 13,50; then the first deleted.
          .totaisEsperados = {57.6, 68.2, 92.0, 119.0, 37.6},
          .perguntaExcluir = {QStringLiteral("Atenção!! Deseja realmente Excluir esse Item do Pedido ?"),
                              "EXCLUINDO"},
      },
      {
          .nome = "Form_RecebimentoMaterial",
          .criar = [] { return new Form_RecebimentoMaterial; },
          .carregar =
              [](QWidget* t) {
                recebimento(t)->Form_Load();
                digitar(t, "txt_Data_Inicio", "01/01/2024");
                digitar(t, "txt_Data_Fim", "31/12/2024");
              },
          .cabecalho = [](QWidget* t) -> C& { return recebimento(t)->notas(); },
          .itens = [](QWidget* t) -> C& { return recebimento(t)->itens(); },
          // The invoice is opened by a double-click on the list, which the open invoice then hides.
          .escolherCabecalho =
              [](QWidget* t, qint64 nota) {
                selecionar(recebimento(t)->notas().lista(), nota);
                duploClique(recebimento(t)->notas().lista());
              },
          // The list stays hidden as long as the invoice is open; an item typed
          // holds it until its frame closes, and closing the invoice closes that
          // frame first: no other invoice can be reached with an item open.
          .cabecalhoTravado =
              [](QWidget* t) {
                return t->findChild<QWidget*>("Frame_PesquisaNFe")->isHidden() &&
                       recebimento(t)->itens().quadroAberto();
              },
          .adicionarItem = [](QWidget* t) { clicar(t, "cmd_AdicionarItemManual"); },
          .salvarItem = [](QWidget* t) { clicar(t, "cmd_SalvarItem"); },
          .excluirItem = [](QWidget* t) { clicar(t, "cmd_excluir_item"); },
          .novoCabecalho =
              [&](int n) {
                return db().inserir("NOTA_FISCAL_ENTRADA", "ID_NOTA_FISCAL_ENTRADA",
                                    {{"ID_EMPRESA", 7},
                                     {"ID_ENTIDADE", fornecedor},
                                     {"NUMERO_NFe", 100 + n},
                                     {"DATA_EMISSAO", QDate(2024, 3, 4)}});
              },
          .preencherItem =
              [&](QWidget* t, int n) {
                const Linha& l = linhas[n];
                escolherChave(t->findChild<QComboBox*>("cbo_Produtos"), produto);
                escolherChave(t->findChild<QComboBox*>("cbo_deposito_prod"), deposito);
                digitar(t, "txt_Quantidade", l.qtde);
                digitar(t, "txt_ValorUnitario", l.unitario);
                digitar(t, "txt_IPI", l.ipi);
                digitar(t, "txt_ICMS", l.icms);
              },
          .tabelaItens = "NOTA_FISCAL_ENTRADA_ITENS",
          .chaveItens = "ID_NOTA_FISCAL_ENTRADA_ITEM",
          .caixaEditada = "txt_Quantidade",
          .textoEditado = "3",
          .colunaEditada = "QUANTIDADE",
          .editado = 3.0,
          .totais =
              [this](qint64 nota) {
                return db()
                    .escalar("SELECT TT_VALOR_NOTA FROM NOTA_FISCAL_ENTRADA WHERE ID_NOTA_FISCAL_ENTRADA = ?", {nota})
                    .toDouble();
              },
          // Products + IPI: 20 + 2; + 5; the first as 3 x 10: 30 + 3 + 5; + 10 + 2; the first deleted.
          .totaisEsperados = {22.0, 27.0, 38.0, 50.0, 17.0},
          .perguntaExcluir = {QStringLiteral("Item: PARAFUSO M8\r\n\r\nDeseja realmente Excluir esse Item?"),
                              "EXCLUINDO"},
      },
  };
  for (const teste::RoteiroDocumento& r : roteiros) {
    SCOPED_TRACE(r.nome);
    percorrer(r);
  }
  // The receipt's stock followed its items: the edit moved the difference, the
  // failed save posted nothing, the delete took its quantity out; 1 + 4 are left.
  EXPECT_DOUBLE_EQ(db().escalar("SELECT QUANTIDADE FROM ESTOQUE_DEPOSITOS_PROD WHERE ID_ESTOQUE_DEPOSITO = ? AND "
                                "ID_ITEM = ?",
                                {deposito, produto})
                       .toDouble(),
                   5.0);
}

ORDANIX_NOS_DOIS_MOTORES(DocumentosCompras);

}  // namespace

}  // namespace test_documentos_compras
