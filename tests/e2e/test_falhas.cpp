// The fault table: every action that writes more than one row, driven through
// its screen with the k-th write failing (SQLite: every k; PostgreSQL: the
// first, a middle and the last k, and the session ended by another
// connection at the middle one), must leave every row as it was, tell the
// user and show no success; then the same action, with nothing failing,
// gives the rows a clean run gave. The NF-e and EFD writers failed in the
// middle of the file and at the rename leave no file under the target's
// name, an earlier file of that name as it was and no desktop copy.
#include <QDir>
#include <QRadioButton>
#include <QFile>
#include <QTreeView>
#include <QTreeWidget>

#include <functional>
#include <utility>

#include "finance/form_emissaoboleto.h"
#include "finance/form_financeiro_fluxo.h"
#include "fiscal/form_excecao_ncm.h"
#include "fiscal_files/mdl_efd.h"
#include "foundation/form_uusarios_empresas.h"
#include "platform/costura.h"
#include "production/form_of.h"
#include "production/form_pcp.h"
#include "production/form_trackerid.h"
#include "production/mdl_pcp.h"
#include "purchasing/form_cotacao.h"
#include "purchasing/form_estoquemovimentacaodepositos.h"
#include "purchasing/form_pedidocompras.h"
#include "purchasing/form_recebimentomaterial.h"
#include "purchasing/mdl_pedidos_compra.h"
#include "purchasing/form_requisicao.h"
#include "purchasing/mdl_recebimento.h"
#include "sales/form_listaprecos.h"
#include "sales/form_orcamento.h"
#include "sales/form_orcamento_partes.h"
#include "sales/mdl_orcamento_operacoes.h"
#include "support/copia_banco.h"
#include "e2e/apoio_estrada.h"
#include "support/combo_digitada.h"

namespace {

using ord::Resposta;
namespace costura = ord::costura;

class Falhas : public teste::ComMundo {
 protected:
  void TearDown() override {
    costura::desarmar();
    fecharTelas();
    ComMundo::TearDown();
  }

  struct Acao {
    const char* nome;
    std::function<void()> preparar;  // the state the action starts from
    std::function<void()> agir;      // the action, on screens made for it
    QString sucesso;                 // what it shows when it succeeds; empty: nothing
    std::function<void()> semMovimento{};  // tells the audit of a stock change made without a movement
  };

  // A failed run: what the user was shown. The error shown is the database's
  // own failure (the injected one, or the lost connection), never a refusal
  // or a "not found" a screen or module made of it.
  void conferirFalha(const Acao& a, const QByteArray& antes, const QString& caso, const QString& falha) {
    SCOPED_TRACE(caso.toStdString());
    EXPECT_EQ(teste::resumoDasLinhas().toStdString(), antes.toStdString()) << "rows changed";
    bool erro = false;
    for (const auto& e : prompts.exibidos()) erro = erro || (e.icone == ord::Icone::Critico && e.texto.contains(falha));
    EXPECT_TRUE(erro) << "the database's failure not shown as an error: " << mostrados().toStdString();
    if (!a.sucesso.isEmpty()) {
      EXPECT_FALSE(prompts.textos().contains(a.sucesso)) << mostrados().toStdString();
    }
  }

  void percorrer(const Acao& a) {
    SCOPED_TRACE(a.nome);
    a.preparar();
    fecharTelas();
    int escritas = 0;
    QByteArray limpo;
    {
      // The clean run, on a copy.
      teste::CopiaBanco copia(bancoTeste());
      copia.usar();
      prompts.limpar();
      costura::contarEscritas();
      a.agir();
      escritas = costura::escritas();
      costura::desarmar();
      fecharTelas();
      if (!a.sucesso.isEmpty()) {
        EXPECT_TRUE(prompts.textos().contains(a.sucesso)) << mostrados().toStdString();
      }
      limpo = teste::resumoDasLinhas();
      if (a.semMovimento) a.semMovimento();
      auditar(a.nome);
    }
    ASSERT_GT(escritas, 0);
    const QByteArray antes = teste::resumoDasLinhas();
    EXPECT_NE(antes, limpo);
    teste::ChavesGuardadas chaves;

    std::vector<int> ks;
    if (db().motor() == ord::Motor::SQLite) {
      for (int k = 1; k <= escritas; ++k) ks.push_back(k);
    } else {
      ks = {1, (escritas + 1) / 2, escritas};
    }
    for (const int k : ks) {
      prompts.limpar();
      costura::armarEscrita(k, [](int n) {
        throw ord::ErroBanco(QStringLiteral("Falha injetada na escrita %1.").arg(n), ord::ErroBanco::Tipo::Outro);
      });
      a.agir();
      costura::desarmar();
      fecharTelas();
      conferirFalha(a, antes, QStringLiteral("escrita %1 de %2").arg(k).arg(escritas),
                    QStringLiteral("Falha injetada na escrita %1.").arg(k));
    }
    if (db().motor() == ord::Motor::PostgreSQL) {
      const qint64 pid = db().escalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
      auto outra = bancoTeste().outraConexao();
      prompts.limpar();
      costura::armarEscrita((escritas + 1) / 2, [&](int) {
        outra->escalar(QStringLiteral("SELECT pg_terminate_backend(CAST(? AS INTEGER), 5000)"), {pid});
      });
      a.agir();
      costura::desarmar();
      fecharTelas();
      conferirFalha(a, antes, QStringLiteral("sessão encerrada na escrita %1").arg((escritas + 1) / 2),
                    QStringLiteral("A conexão com o banco de dados foi perdida"));
    }

    chaves.restaurar();
    prompts.limpar();
    a.agir();
    fecharTelas();
    if (!a.sucesso.isEmpty()) {
      EXPECT_TRUE(prompts.textos().contains(a.sucesso)) << mostrados().toStdString();
    }
    EXPECT_EQ(teste::resumoDasLinhas().toStdString(), limpo.toStdString()) << "the action after the failures wrote other rows than the clean run";
  }

  // The tables of actions: each row is a test of its own (a fresh world,
  // run beside the others); the last row's test also holds the table to its
  // number of tests.
  void escritaDasTelas(std::size_t linha, bool ultima);
  void escritaDoRecebimento(std::size_t linha, bool ultima);
  template <std::size_t N>
  void percorrerLinha(const Acao (&acoes)[N], std::size_t linha, bool ultima) {
    ASSERT_LT(linha, N);
    if (ultima) {
      ASSERT_EQ(linha + 1, N) << "a row of the table has no test";
    }
    percorrer(acoes[linha]);
  }

  // Production: a sales-order line of the first product, its planning entry,
  // an order of it and a report on the order, made through the module.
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
    selecionar(achar<QTreeView>(t.get(), "LstV_OP"), opPcp);
    t->ordens().listaClick();
    return t;
  }

  void fecharTelas() {
    nf.reset();
    fin.reset();
    vales.reset();
    ped.reset();
    precos.reset();
    excecoes.reset();
    acessos.reset();
    orcamentoTela.reset();
  }

  // Two requisitions of the road's first product, waiting or sent to quotation.
  std::vector<qint64> requisicoesCompra;
  void comRequisicoes(bool enviadas) {
    requisicoesCompra.clear();
    for (int i = 0; i < 2; ++i) {
      requisicoesCompra.push_back(db().inserir("COMPRAS_REQUISICAO", "ID_REQUISICAO",
                                               {{"ID_EMPRESA", mundo.empresa},
                                                {"ID_ITEM", mundo.produto1},
                                                {"QUANTIDADE", 5},
                                                {"PRAZO_REQUISICAO", QDate(2024, 3, 20)},
                                                {"APROVADA", enviadas ? 1 : 0},
                                                {"DATA_CADASTRO", QDate(2024, 3, 1)}}));
    }
  }
  // Those requisitions ticked in a list.
  void marcarRequisicoes(ord::ControleCadastro& c) {
    c.carregarLista();
    ord::ModeloCadastro* m = c.modelo();
    for (const qint64 id : requisicoesCompra) m->setData(m->index(m->linhaDe(id), 1), Qt::Checked, Qt::CheckStateRole);
  }

  // Pieces of the road the actions start from.
  qint64 pedido = 0, nota = 0, item = 0, vale = 0, listaPreco = 0;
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
    botao("cmd_Gerar_Contas")->click();
    ASSERT_EQ(titulosDaNota(nota).size(), 3u) << mostrados().toStdString();
  }
  void comVale() {
    vale = valeNaTela();
    ASSERT_GT(db().escalar("SELECT Valor_Total_Vale FROM VALES WHERE ID_VALE = ?", {vale}).toDouble(), 0)
        << mostrados().toStdString();
  }
  // The state's exception opened, saved, and the replication to every state answered.
  void salvarExcecao(Resposta replicar) {
    excecoes = std::make_unique<Form_Excecao_NCM>();
    excecoes->Form_Load();
    selecionar(excecoes->lista(), ids(excecoes->lista()).value(0));
    excecoes->lstv_NCM_Estados_Click();
    excecoes->lstv_NCM_Estados_DblClick();
    prompts.responder(replicar);
    excecoes->cmd_SalvarUnidadeMedida_Click();
    excecoes.reset();
  }
  Form_PedidoVendas& abrirPedido(qint64 id) {
    ped = std::make_unique<Form_PedidoVendas>();
    ped->definirRelogio([] { return QDate(2024, 3, 5); });
    ped->Form_Load();
    ped->pedidos().editar(id);
    return *ped;
  }
  void abrirNotaComItem(qint64 idItem) {
    abrirNotas();
    nf->REPOSICIONA_NOTA(nota);
    auto* lista = w<QTreeView>("LstV_NFItens");
    selecionar(lista, idItem);
    nf->itens().listaClick();
  }

  // A quote operation as the quote screen runs it: a failure is shown.
  static void peloModulo(const std::function<void()>& operacao) {
    try {
      operacao();
    } catch (const ord::Erro& e) {
      ord::erro(e.texto(), QStringLiteral("ERRO."));
    }
  }

  // The world's quote open on the quote screen, and its first item in the
  // item frame when asked.
  Form_Orcamento& abrirOrcamentoNaTela(bool comItem) {
    orcamentoTela = std::make_unique<Form_Orcamento>();
    orcamentoTela->definirRelogio([] { return QDate(2024, 3, 5); });
    orcamentoTela->Form_Load();
    orcamentoTela->cabecalho().abrir(mundo.orcamento);
    if (comItem) orcamentoTela->itens().abrirItem(mundo.itemOrcamento1);
    return *orcamentoTela;
  }

  std::unique_ptr<Form_Orcamento> orcamentoTela;
  std::unique_ptr<Form_PedidoVendas> ped;
  std::unique_ptr<Form_ListaPrecos> precos;
  std::unique_ptr<Form_Excecao_NCM> excecoes;
  std::unique_ptr<Form_Uusarios_Empresas> acessos;
  // The cash flow, opened before its manual save: its own load refreshes
  // (writes) too, and the save is the action measured.
  std::unique_ptr<Form_Financeiro_Fluxo> fluxo;
  void comBaixa() {
    comTitulos();
    abrirFinanceiro();
    baixarTudo(titulosDaNota(nota)[0].inteiro("ID_C_PAGAR_RECEBER"));
  }

  // A purchase order generated from two approved quotations, with a typed line.
  qint64 pedidoCompra = 0;
  void comPedidoCompra() {
    comRequisicoes(true);
    for (const qint64 r : requisicoesCompra) {
      db().inserir("COMPRAS_COTACAO", "ID_COTACAO",
                   {{"ID_EMPRESA", mundo.empresa}, {"ID_REQUISICAO", r}, {"ID_ITEM", mundo.produto1},
                    {"ID_ENTIDADE", mundo.fornecedor1}, {"Quantidade", 5}, {"Valor_Original", 2.5}, {"Valor_Unitario", 2.5},
                    {"SubTotal", 12.5}, {"IPI", 10}, {"ICMS", 18}, {"Gerar_Pedido", 1}});
    }
    pedidoCompra = MDL_COMPRAS::GERAR_PEDIDOS(db(), requisicoesCompra, mundo.empresa, MDL_GLOBAIS::CARIMBO())
                       .pedidos.at(0);
    db().inserir("COMPRAS_PEDIDO_ITENS", "ID_PEDIDO_COMPRA_ITEM",
                 {{"ID_PEDIDO_COMPRA", pedidoCompra}, {"NUM_ITEM", 3}, {"ID_ITEM", mundo.produto2},
                  {"Quantidade", 1}, {"Valor_Unitario", 7}, {"SubTotal", 7}, {"Prazo_Entrega", QDate(2024, 3, 20)}});
    MDL_COMPRAS::CALCULA_VALOR_PEDIDO_COMPRA(db(), pedidoCompra);
  }
  // The order screen with the order clicked.
  std::unique_ptr<Form_PedidoCompras> pedidosCompra;
  Form_PedidoCompras& abrirPedidoCompra() {
    pedidosCompra = std::make_unique<Form_PedidoCompras>();
    pedidosCompra->show();
    selecionar(achar<QTreeView>(pedidosCompra.get(), "lstv_Pedidos_Compra"), pedidoCompra);
    pedidosCompra->lstv_Pedidos_Compra_Click();
    return *pedidosCompra;
  }
};

void Falhas::escritaDasTelas(std::size_t linha, bool ultima) {
  const Acao acoes[] = {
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
         nf->cmd_SalvarItem_Click();
       },
       {},
       // The edit gives the 5 saved back to the balance without a movement, then takes 3 with one.
       [&] { auditoria.aceitarSemMovimento(mundo.deposito1, mundo.produto2, 5); }},
      {"exclusão do item da nota", [&] { comItens(); }, [&] {
         abrirNotaComItem(item);
         prompts.responder(Resposta::Sim);
         botao("cmd_excluir_item")->click();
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
         botao("cmd_add_Itens_Pedido")->click();
         escolher(cbo("cbo_busca_ped_venda"), QString::number(pedido));
         botao("cmd_add_todos_itens")->click();
       },
       {}},
      {"títulos da nota", [&] { comTitulos(); }, [&] {
         abrirNotas();
         nf->REPOSICIONA_NOTA(nota);
         prompts.responder(Resposta::Sim);
         botao("cmd_Gerar_Contas")->click();
       },
       QStringLiteral("Titulos Gerados com Exito")},
      {"cancelamento da nota", [&] { comTitulos(); }, [&] {
         abrirNotas();
         nf->REPOSICIONA_NOTA(nota);
         botao("cmd_HabilitarCancelamento")->click();
         escrever("txt_Motivo_Cancelamento", QStringLiteral("Erro de digitacao no pedido"));
         prompts.responder(Resposta::Sim);
         botao("Cmd_CancelarNFe")->click();
       },
       QStringLiteral("Salvo com Sucesso!")},
      {"baixa pelo quadro", [&] { comTitulos(); }, [&] {
         abrirFinanceiro();
         baixarParte(titulosDaNota(nota)[0].inteiro("ID_C_PAGAR_RECEBER"), QStringLiteral("10,00"));
       },
       {}},
      {"BAIXAR", [&] { comTitulos(); }, [&] {
         abrirFinanceiro();
         baixarTudo(titulosDaNota(nota)[1].inteiro("ID_C_PAGAR_RECEBER"));
       },
       {}},
      {"títulos do vale", [&] { comVale(); }, [&] {
         vales = std::make_unique<Form_VALES>();
         vales->show();
         selecionar(achar<QTreeView>(vales.get(), "lstV_Vales"), vale);
         prompts.responder(Resposta::Sim);
         vales->cmd_BAIXAR_Click();
       },
       QStringLiteral("Titulos Gerados com Exito")},
      {"série de títulos", [] {}, [&] {
         abrirFinanceiro();
         doDialogo("Form_Financeiro", mundo.cliente);
         fin->cmd_AdicionaManual_Click();
         achar<QRadioButton>(fin.get(), "opt_AReceber")->click();
         achar(fin.get(), "txt_Parcela_Atual")->setText("1");
         achar(fin.get(), "txt_NFe")->setText("5870");
         achar(fin.get(), "txt_Vencimento")->setText("05042024");
         achar(fin.get(), "txt_ValorTitulo")->setText("100,00");
         achar(fin.get(), "txt_Replicar")->setText("3");
         fin->cmd_Salvar_Financeiro_Click();
       },
       QStringLiteral("Salvo com Sucesso.")},
      {"cópia da lista de preços", [&] {
         const qint64 lista = db().inserir("LISTA_PRECO", "ID_LISTA_PRECO",
                                           {{"Nome_Lista", "Atacado"}, {"ID_EMPRESA", mundo.empresa}});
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
         selecionar(achar<QTreeView>(precos.get(), "lstv_Listas"), listaPreco);
         prompts.responder(Resposta::Sim);
         precos->cmd_Duplicar_Click();
       },
       {}},
      {"replicação da exceção do NCM",
       [&] {
         db().inserir("NCM_EXCECOES_ESTADO", "ID_NCM_EXCECAO",
                      {{"ID_NCM", mundo.ncm},
                       {"ID_ESTADO", db().escalar("SELECT ID_ESTADO FROM ESTADOS WHERE UF = 'SP'")},
                       {"ICMS_INTERNO", 18},
                       {"ICMS_INTER_ESTADUAL", 12}});
         // Saved once through the screen without replicating: saved again, it writes the same row.
         salvarExcecao(Resposta::Nao);
       },
       [&] { salvarExcecao(Resposta::Sim); },
       {}},
      {"empresas do usuário",
       [] {},
       [&] {
         acessos = std::make_unique<Form_Uusarios_Empresas>();
         acessos->show();
         selecionar(achar<QTreeWidget>(acessos.get(), "lstv_Usuarios_Empresas"), mundo.rui);
         acessos->lstv_Usuarios_Empresas_Click();
         acessos->lstv_Usuarios_Empresas_DblClick();
         auto* empresas = achar<QTreeWidget>(acessos.get(), "LstV_Empresas");
         for (int i = 0; i < empresas->topLevelItemCount(); ++i) {
           QTreeWidgetItem* e = empresas->topLevelItem(i);
           e->setCheckState(0, e->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
         }
         acessos->cmd_atualizar_Click();
       },
       QStringLiteral("Atulizado com sucesso.")},
      {"item do pedido", [&] { comPedido(); }, [&] {
         abrirPedido(pedido).cmd_AdicionarItens_Click();
         teste::digitar(achar<QComboBox>(ped.get(), "cbo_Produtos_Codigo"), QStringLiteral("PC-02"));
         escolher(achar<QComboBox>(ped.get(), "cbo_Produtos_Codigo"), QStringLiteral("PC-02"));
         achar(ped.get(), "txt_Quantidade")->setText("2");
         achar(ped.get(), "txt_ValorUnitario")->setText("3,75");
         ped->cmd_SalvarItem_Click();
       },
       {}},
      {"exclusão do item do pedido", [&] { comPedido(); }, [&] {
         abrirPedido(pedido);
         auto* lista = achar<QTreeView>(ped.get(), "LstV_PedidoVendasItens");
         selecionar(lista, ids(lista).value(0));
         ped->itens().listaClick();
         prompts.responder(Resposta::Sim);
         ped->cmd_excluir_pedido_item_Click();
       },
       {}},
      {"fluxo de caixa", [&] { comBaixa(); }, [&] {
         fluxo = std::make_unique<Form_Financeiro_Fluxo>();
         fluxo->Form_Load();
         fluxo.reset();
       },
       {}},
      {"saldo manual do fluxo de caixa",
       [&] {
         comBaixa();
         fluxo = std::make_unique<Form_Financeiro_Fluxo>();
         fluxo->Form_Load();
       },
       [&] {
         fluxo->cmd_AdicionaManual_Click();
         achar(fluxo.get(), "txt_DataSaldo")->setText(QStringLiteral("06/03/2024"));
         achar(fluxo.get(), "txt_ValorSaldo")->setText(QStringLiteral("1.000,00"));
         fluxo->cmd_SalvarSaldos_Click();
       },
       {}},
      {"requisições enviadas para cotação", [&] { comRequisicoes(false); }, [&] {
         form_Requisicao tela;
         tela.show();
         marcarRequisicoes(tela.requisicoes());
         prompts.responder(Resposta::Sim);
         tela.cmd_aprovar_Req_Click();
       },
       QStringLiteral("Requisição(ões) Enviada(s) com Sucesso.")},
      {"requisições canceladas", [&] { comRequisicoes(false); }, [&] {
         form_Requisicao tela;
         tela.show();
         marcarRequisicoes(tela.requisicoes());
         prompts.responder(Resposta::Sim);
         tela.cmd_cancelar_req_Click();
       },
       QStringLiteral("Requisição(ões) Cancelada(s) com Sucesso.")},
      {"EXCLUIR COTAÇÃO", [&] { comRequisicoes(true); }, [&] {
         Form_Cotacao tela;
         tela.show();
         marcarRequisicoes(tela.emCotacao());
         prompts.responder(Resposta::Sim);
         tela.cmd_Excluir_Cotacao_Click();
       },
       {}},
      {"GERAR PEDIDO(S) DE COMPRA(S)",
       [&] {
         comRequisicoes(true);
         // Two suppliers, one with a customer reference: two orders, notes, lines, totals and marks.
         db().executar("UPDATE COMPRAS_REQUISICAO SET Referencia_Cliente = 'OC-1' WHERE ID_REQUISICAO = ?",
                       {requisicoesCompra[0]});
         for (const qint64 fornecedor : {mundo.fornecedor1, mundo.fornecedor2}) {
           for (const qint64 r : requisicoesCompra) {
             db().inserir("COMPRAS_COTACAO", "ID_COTACAO",
                          {{"ID_EMPRESA", mundo.empresa},
                           {"ID_REQUISICAO", r},
                           {"ID_ITEM", mundo.produto1},
                           {"ID_ENTIDADE", fornecedor},
                           {"Quantidade", 5},
                           {"Valor_Original", 2.5},
                           {"Valor_Unitario", 2.5},
                           {"SubTotal", 12.5},
                           {"IPI", 10},
                           {"ICMS", 18},
                           {"Gerar_Pedido", 1}});
           }
         }
       },
       [&] {
         Form_Cotacao tela;
         tela.show();
         marcarRequisicoes(tela.emCotacao());
         tela.cmd_Gerar_Ped_Click();
       },
       QStringLiteral("PEDIDOS GERADOS COM SUCESSO.")},
      // The purchase-order screen's actions on several rows.
      {"linha digitada do pedido de compra com os totais", [&] { comPedidoCompra(); }, [&] {
         auto& t = abrirPedidoCompra();
         t.cmd_NOVO_PedCompra_item_Click();
         teste::digitarItem(achar<QComboBox>(pedidosCompra.get(), "cbo_Item"), mundo.produto2);
         escolherChave(achar<QComboBox>(pedidosCompra.get(), "cbo_Item"), mundo.produto2);
         achar(pedidosCompra.get(), "txt_Qtde")->setText("3");
         achar(pedidosCompra.get(), "txt_valor_unitario")->setText("4,5");
         achar(pedidosCompra.get(), "txt_Prazo_Entrega")->setText("20/03/2024");
         t.cmd_salvar_Itens_Click();
       },
       {}},
      {"exclusão de linha do pedido de compra com os totais", [&] { comPedidoCompra(); }, [&] {
         auto& t = abrirPedidoCompra();
         auto* linhas = achar<QTreeView>(pedidosCompra.get(), "ListView_Pedido_Compra_Itens");
         selecionar(linhas, ids(linhas).value(0));
         t.ListView_Pedido_Compra_Itens_Click();
         prompts.responder(Resposta::Sim);
         t.cmd_excluir_Itens_Pedido_Click();
       },
       {}},
      {"pedido de compra estornado para cotação", [&] { comPedidoCompra(); }, [&] {
         auto& t = abrirPedidoCompra();
         prompts.responder(Resposta::Sim);
         t.cmd_EXCLUIR_Click();
       },
       {}},
      {"pedido de compra excluído por definitivo", [&] { comPedidoCompra(); }, [&] {
         auto& t = abrirPedidoCompra();
         prompts.responder(Resposta::Sim);
         t.cmd_EXCLUIR_DEF_Click();
       },
       {}},
      {"Requisições Adicionadas", [&] { comRequisicoes(false); }, [&] {
         Form_Cotacao tela;
         tela.show();
         marcarRequisicoes(tela.pendentes());
         prompts.responder(Resposta::Sim);
         tela.cmd_aprovar_Req_Click();
       },
       QStringLiteral("Requisição(ões) Enviada(s) com Sucesso.")},
      // The quote operations, driven through the module as the quote screen runs them.
      {"conversão do orçamento em pedido", [] {}, [&] {
         peloModulo([&] {
           MDL_ORCAMENTO::MIGRAR_ORCAMENTO_PARA_PEDIDO_VENDA(db(), mundo.orcamento, "05/03/2024", mundo.empresa,
                                                            MDL_GLOBAIS::CARIMBO());
         });
       },
       {}},
      {"itens da lista de preços no orçamento",
       [&] {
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
         auto& t = abrirOrcamentoNaTela(false);
         achar(orcamentoTela.get(), "txt_prazo_Entrega_Padrao")->setText("15");
         t.cabecalho().cmd_SalvarOrcamento_Click();
       },
       QStringLiteral("Salvo com Sucesso.")},
      {"item do orçamento com os totais", [] {}, [&] {
         auto& t = abrirOrcamentoNaTela(true);
         achar(orcamentoTela.get(), "txt_Quantidade")->setText("12");
         t.itens().cmd_SalvarItemCotacao_Click();
       },
       QStringLiteral("Salvo com Sucesso")},
      {"exclusão do item do orçamento", [] {}, [&] {
         auto& t = abrirOrcamentoNaTela(false);
         selecionar(achar<QTreeView>(orcamentoTela.get(), "lstv_Orcamento_Itens"), mundo.itemOrcamento2);
         prompts.responder(Resposta::Sim);
         t.itens().cmd_excluir_item_Click();
       },
       {}},
      {"linha da estrutura do orçamento com o item gravado de novo", [] {}, [&] {
         auto& t = abrirOrcamentoNaTela(true);
         auto* lista = achar<QTreeView>(orcamentoTela.get(), "ListEstrutura");
         selecionar(lista, ids(lista).value(0));
         duploClique(lista);
         achar(orcamentoTela.get(), "txt_Qtde_Estrutura")->setText("3");
         t.estrutura().estrutura().salvarClick();
       },
       {}},
      // Production planning and orders.
      {"entrada no PCP", [&] { comLinhaPcp(); }, [&] {
         Form_PCP t;
         t.Form_Load();
         selecionar(achar<QTreeView>(&t, "LstV_PCP"), linhaPcp);
         t.LstV_PCP_DblClick();
       },
       {}},
      {"liberação do PCP", [&] { comEntradaPcp(); }, [&] {
         Form_PCP t;
         t.Form_Load();
         t.pcp().modelo()->marcar(0, true);
         t.cmd_EXCLUIR_Click();
       },
       {}},
      {"Gerar OP", [&] { comEntradaPcp(); }, [&] {
         Form_PCP t;
         t.Form_Load();
         t.pcp().modelo()->marcar(0, true);
         t.cmd_itens_Click();
         achar(&t, "txt_PrazoEntrega")->setText(QStringLiteral("20/03/2024"));
         t.cmd_CriarOF_Click();
       },
       QStringLiteral("OP Lançada com Sucesso.")},
      {"exclusão da OP", [&] { comOrdemPcp(); }, [&] {
         auto t = ordemNaTela();
         prompts.responder(Resposta::Sim);
         t->cmd_EXCLUIR_Click();
       },
       QStringLiteral("Os Itens dessa Ordem de Produção voltaram para o PCP!")},
      {"apontamento com estoque e totais", [&] { comOrdemPcp(); }, [&] {
         auto t = ordemNaTela();
         t->LstV_OP_DblClick();
         achar(t.get(), "txt_QtdeAprovada")->setText(QStringLiteral("1,5"));
         escolher(achar<QComboBox>(t.get(), "cbo_Colaborador"), QStringLiteral("Operador Lima"));
         t->cmd_SalvarApontamento_Click();
       },
       {}},
      {"exclusão do apontamento", [&] { comLancamentoPcp(); }, [&] {
         auto t = ordemNaTela();
         selecionar(achar<QTreeView>(t.get(), "LstV_OP_Apontamentos"), lancamentoPcp);
         prompts.responder(Resposta::Sim);
         t->cmd_Excluir_Apontamento_Click();
       },
       {}},
      // A new tracking ID: its row, its key read back and the code built from it.
      {"novo código de rastreio", [] {}, [&] {
         Form_TrackerID t;
         t.Form_Load();
         t.cmd_Add_Click();
       },
       {}},
      {"boleto com o seu número", [] {}, [&] {
         Form_EmissaoBoleto boletos;
         boletos.Form_Load();
         boletos.boletos().adicionarClick();
         escolher(achar<QComboBox>(&boletos, "cbo_Participante"), QStringLiteral("Comércio Mineiro d'Ouro Ltda"));
         achar(&boletos, "txt_Valor")->setText(QStringLiteral("31,25"));
         boletos.boletos().salvarClick();
       },
       {}},
  };
  percorrerLinha(acoes, linha, ultima);
}

// The NF-e and EFD files, failed in the middle and at the rename.
TEST_P(Falhas, ArquivoQueFalhaNaoSubstituiOAnteriorNemVaiParaAAreaDeTrabalho) {
  comTitulos();
  fecharTelas();
  const QString destino = ambiente->emPrograma(QStringLiteral("saida/arquivo.txt"));
  QDir().mkpath(QFileInfo(destino).absolutePath());
  const QByteArray anterior = "arquivo anterior\r\n";
  const auto conteudo = [&] {
    QFile f(destino);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const qint64 boleto = db().inserir("BOLETOS", "ID_BOLETO",
                                     {{"ID_EMPRESA", mundo.empresa}, {"ID_ENTIDADE_SACADO", mundo.cliente},
                                      {"NOSSO_NUMERO", "1"}, {"VALOR", 31.25}});
  struct Escritor {
    const char* nome;
    std::function<void()> gerar;
    QString sucesso;
  } escritores[] = {
      {"NF-e",
       [&] {
         abrirNotas();
         nf->REPOSICIONA_NOTA(nota);
         prompts.responder(Resposta::Nao);  // the titles stay
         prompts.responderTexto(destino);
         botao("cmd_GerarNFe")->click();
       },
       QStringLiteral("TXT GERADO COM EXITO")},
      {"EFD",
       [&] {
         prompts.responderTexto(destino);
         QDateTime de(QDate(2024, 3, 1), QTime(0, 0));
         QDateTime ate(QDate(2024, 3, 31), QTime(0, 0));
         MDL_EFD::GERA_TXT_BLOCO_C(de, ate, mundo.empresa, prompts);
       },
       QStringLiteral("TXT BLOCO C (C100) GERADO COM EXITO")},
      {"boleto",
       [&] {
         Form_EmissaoBoleto boletos;
         boletos.Form_Load();
         auto* lista = achar<QTreeView>(&boletos, "listview_Boletos");
         selecionar(lista, boleto);
         boletos.boletos().listaClick();
         prompts.responderTexto(destino);
         boletos.cmd_GerarBoleto_Click();
       },
       QStringLiteral("BOLETO GERADO COM EXITO!")},
  };
  for (const auto& e : escritores) {
    for (const int ponto : {3, 0}) {  // the third line; the rename
      SCOPED_TRACE(std::string(e.nome) + (ponto ? " linha" : " renomear"));
      {
        QFile f(destino);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(anterior);
      }
      prompts.limpar();
      costura::armarArquivo(ponto);
      e.gerar();
      costura::desarmar();
      fecharTelas();
      EXPECT_EQ(conteudo(), anterior);
      EXPECT_EQ(QDir(QFileInfo(destino).absolutePath()).entryList(QDir::Files), QStringList{"arquivo.txt"})
          << "no temporary file left";
      EXPECT_TRUE(QDir(ambiente->areaTrabalho()).entryList(QDir::Files).isEmpty());
      EXPECT_FALSE(prompts.textos().contains(e.sucesso)) << mostrados().toStdString();
      bool erro = false;
      for (const auto& x : prompts.exibidos()) erro = erro || x.icone == ord::Icone::Critico;
      EXPECT_TRUE(erro) << mostrados().toStdString();
    }
    // Nothing failing, the file is written.
    prompts.limpar();
    e.gerar();
    fecharTelas();
    EXPECT_TRUE(prompts.textos().contains(e.sucesso)) << mostrados().toStdString();
    EXPECT_NE(conteudo(), anterior);
    QDir area(ambiente->areaTrabalho());
    for (const QString& f : area.entryList(QDir::Files)) area.remove(f);
  }
}

// The goods receipt's four transactions: the header with its totals, an item
// with its posting and totals, the invoice delete with its give-backs, and
// the item delete (last: its give-back, made without a movement, is told to
// the audit for good).
void Falhas::escritaDoRecebimento(std::size_t linha, bool ultima) {
  qint64 recebido = 0, itemRecebido = 0;
  const auto comRecebimento = [&] {
    const ord::Carimbo c{QDate(2024, 3, 5), QTime(9, 0, 0), QStringLiteral("ana")};
    recebido = db().inserir("NOTA_FISCAL_ENTRADA", "ID_NOTA_FISCAL_ENTRADA",
                            {{"ID_EMPRESA", mundo.empresa}, {"ID_ENTIDADE", mundo.fornecedor1},
                             {"NUMERO_NFe", 4711}, {"DATA_EMISSAO", QDate(2024, 3, 1)}});
    MDL_RECEBIMENTO::Item i;
    i.idNota = recebido;
    i.idProduto = mundo.produto1;
    i.idDeposito = mundo.deposito1;
    i.quantidade = 10;
    i.valorUnitario = 2.5;
    itemRecebido = MDL_RECEBIMENTO::GRAVAR_ITEM(db(), i, c);
    i.idProduto = mundo.produto2;
    i.quantidade = 4;
    MDL_RECEBIMENTO::GRAVAR_ITEM(db(), i, c);
  };
  // An order of supplier 1 with two lines still to receive.
  qint64 pedidoAReceber = 0;
  const auto comPedidoAReceber = [&] {
    pedidoAReceber = db().inserir("COMPRAS_PEDIDO", "ID_PEDIDO_COMPRA",
                                  {{"ID_EMPRESA", mundo.empresa}, {"ID_ENTIDADE", mundo.fornecedor1},
                                   {"Total_Produtos", 80.0}, {"Total_Pedido", 80.0}});
    int numero = 0;
    for (const auto& [produto, qtd] : {std::pair{mundo.produto1, 6.0}, std::pair{mundo.produto2, 2.0}}) {
      db().inserir("COMPRAS_PEDIDO_ITENS", "ID_PEDIDO_COMPRA_ITEM",
                   {{"ID_PEDIDO_COMPRA", pedidoAReceber}, {"NUM_ITEM", ++numero}, {"ID_EMPRESA", mundo.empresa},
                    {"ID_ITEM", produto}, {"Quantidade", qtd}, {"Valor_Unitario", 10.0}, {"SubTotal", qtd * 10}});
    }
  };
  // The screen on the list of March 2024, with the receipt opened when asked.
  const auto naTela = [&](Form_RecebimentoMaterial& t, bool abrir) {
    t.show();
    achar(&t, "txt_Data_Inicio")->setText(QStringLiteral("01/03/2024"));
    t.cmd_atualizar_Click();
    if (!abrir) return;
    selecionar(achar<QTreeView>(&t, "lstv_NFeRecebimento"), recebido);
    t.lstv_NFeRecebimento_DblClick();
  };
  const Acao acoes[] = {
      {"cabeçalho do recebimento", [] {}, [&] {
         Form_RecebimentoMaterial t;
         naTela(t, false);
         t.cmd_NovoRegistro_Click();
         doDialogo("Form_RecebimentoMaterial", mundo.fornecedor1);
         achar(&t, "txt_NNF")->setText(QStringLiteral("88"));
         achar(&t, "txt_DataEmissao")->setText(QStringLiteral("01/03/2024"));
         achar(&t, "txt_Chave_NFe")->setText(QString(44, QLatin1Char('1')));
         achar(&t, "txt_ValorFrete")->setText(QStringLiteral("15,00"));
         t.cmd_SalvarNFRecebimento_Click();
       },
       QStringLiteral("Salvo com Sucesso")},
      {"item do recebimento", [&] { comRecebimento(); }, [&] {
         Form_RecebimentoMaterial t;
         naTela(t, true);
         t.cmd_AdicionarItemManual_Click();
         ord::Pesquisa::entregar(ord::Pesquisa::Dialogo::Item, QStringLiteral("Form_RecebimentoMaterial"),
                                 mundo.produto2);
         escolherChave(achar<QComboBox>(&t, "cbo_deposito_prod"), mundo.deposito1);
         achar(&t, "txt_Quantidade")->setText(QStringLiteral("3"));
         achar(&t, "txt_ValorUnitario")->setText(QStringLiteral("7,25"));
         t.cmd_SalvarItem_Click();
       },
       {}},
      {"exclusão do recebimento", [&] { comRecebimento(); }, [&] {
         Form_RecebimentoMaterial t;
         naTela(t, false);
         selecionar(achar<QTreeView>(&t, "lstv_NFeRecebimento"), recebido);
         prompts.responder(Resposta::Sim);
         t.cmd_ExcluirNFe_Click();
       },
       {}},
      {"exclusão do item do recebimento", [&] { comRecebimento(); }, [&] {
         Form_RecebimentoMaterial t;
         naTela(t, true);
         selecionar(achar<QTreeView>(&t, "Lstv_Produtos_NFe"), itemRecebido);
         prompts.responder(Resposta::Sim);
         t.cmd_excluir_item_Click();
       },
       {},
       [&] { auditoria.aceitarSemMovimento(mundo.deposito1, mundo.produto1, -10); }},
      // The receipt's payables, from the stored supplier and payment term.
      {"títulos do recebimento", [&] {
         comRecebimento();
         db().executar("UPDATE NOTA_FISCAL_ENTRADA SET ID_FORMA_PGTO = ? WHERE ID_NOTA_FISCAL_ENTRADA = ?",
                       {mundo.prazo, recebido});
       },
       [&] {
         Form_RecebimentoMaterial t;
         naTela(t, true);
         t.cmd_gerar_financeiro_Click();
       },
       QStringLiteral("Titulos Gerados com Exito")},
      // An order's open lines taken into the receipt, all at once and one by one.
      {"itens do pedido no recebimento, todos", [&] { comRecebimento(); comPedidoAReceber(); }, [&] {
         Form_RecebimentoMaterial t;
         naTela(t, true);
         t.CARREGA_COMBO_PEDIDOS();
         escolherChave(achar<QComboBox>(&t, "cbo_PedidoCompra"), pedidoAReceber);
         prompts.responder(Resposta::Sim);
         t.cmd_ConfirmaPedidoCompra_Click();
       },
       {}},
      {"itens do pedido no recebimento, um a um", [&] { comRecebimento(); comPedidoAReceber(); }, [&] {
         Form_RecebimentoMaterial t;
         naTela(t, true);
         t.CARREGA_COMBO_PEDIDOS();
         escolherChave(achar<QComboBox>(&t, "cbo_PedidoCompra"), pedidoAReceber);
         for (Resposta r : {Resposta::Nao, Resposta::Sim, Resposta::Sim}) prompts.responder(r);
         t.cmd_ConfirmaPedidoCompra_Click();
       },
       {}},
      // 4 of the first product from warehouse 1 to warehouse 2: both balances or neither.
      {"transferência entre depósitos", [] {}, [&] {
         Form_EstoqueMovimentacaoDepositos t;
         t.show();
         escolherChave(achar<QComboBox>(&t, "cbo_deposito_1_origem"), mundo.deposito1);
         escolherChave(achar<QComboBox>(&t, "cbo_deposito_2_destino"), mundo.deposito2);
         selecionar(achar<QTreeView>(&t, "ListV_Item_Deposito_Orig"),
                    db().escalar("SELECT ID_ESTOQUE_DEPOSITO_PROD FROM ESTOQUE_DEPOSITOS_PROD "
                                 "WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ?",
                                 {mundo.deposito1, mundo.produto1})
                        .toLongLong());
         t.ListV_Item_Deposito_Orig_Click();
         achar(&t, "txt_qtd_movimento")->setText(QStringLiteral("4"));
         prompts.responder(Resposta::Sim);
         prompts.responder(Resposta::Sim);
         t.cmd_Direita_Click();
       },
       QStringLiteral("ENVIADO"),
       [&] {
         auditoria.aceitarSemMovimento(mundo.deposito1, mundo.produto1, -4);
         auditoria.aceitarSemMovimento(mundo.deposito2, mundo.produto1, 4);
       }},
  };
  percorrerLinha(acoes, linha, ultima);
}

// One test per row of each table.
#define ORDANIX_LINHA(Teste, tabela, n, ultima) \
  TEST_P(Falhas, Teste##n) { tabela(n, ultima); }
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 0, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 1, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 2, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 3, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 4, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 5, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 6, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 7, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 8, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 9, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 10, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 11, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 12, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 13, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 14, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 15, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 16, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 17, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 18, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 19, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 20, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 21, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 22, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 23, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 24, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 25, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 26, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 27, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 28, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 29, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 30, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 31, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 32, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 33, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 34, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 35, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 36, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 37, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 38, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 39, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 40, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 41, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 42, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 43, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 44, false)
ORDANIX_LINHA(CadaEscritaQueFalhaNaoDeixaNadaEDizAoUsuario, escritaDasTelas, 45, true)
ORDANIX_LINHA(RecebimentoQueFalhaNaoDeixaNada, escritaDoRecebimento, 0, false)
ORDANIX_LINHA(RecebimentoQueFalhaNaoDeixaNada, escritaDoRecebimento, 1, false)
ORDANIX_LINHA(RecebimentoQueFalhaNaoDeixaNada, escritaDoRecebimento, 2, false)
ORDANIX_LINHA(RecebimentoQueFalhaNaoDeixaNada, escritaDoRecebimento, 3, false)
ORDANIX_LINHA(RecebimentoQueFalhaNaoDeixaNada, escritaDoRecebimento, 4, false)
ORDANIX_LINHA(RecebimentoQueFalhaNaoDeixaNada, escritaDoRecebimento, 5, false)
ORDANIX_LINHA(RecebimentoQueFalhaNaoDeixaNada, escritaDoRecebimento, 6, false)
ORDANIX_LINHA(RecebimentoQueFalhaNaoDeixaNada, escritaDoRecebimento, 7, true)
#undef ORDANIX_LINHA

ORDANIX_NOS_DOIS_MOTORES(Falhas);

}  // namespace
