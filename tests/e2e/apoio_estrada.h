#pragma once
// What the road tests share: the world on a new database, the files' folders
// with the installation's configuration, the audit, and the screens of the
// road driven as the user drives them (a sales order, an invoice from it).
#include <QComboBox>

#include <memory>

#include <QRadioButton>
#include <QTreeView>

#include "finance/form_financeiro.h"
#include "finance/form_financeiro_baixas.h"
#include "finance/form_financeiro_titulo.h"
#include "foundation/mdl_globais.h"
#include "invoicing/form_faturamento.h"
#include "invoicing/form_faturamento_itens.h"
#include "lookups/pesquisa.h"
#include "sales/form_pedidovendas.h"
#include "sales/form_pedidovendas_cabecalho.h"
#include "sales/form_pedidovendas_itens.h"
#include "sales/form_vales.h"
#include "sales/form_vales_cabecalho.h"
#include "sales/form_vales_itens.h"
#include "screen_kit/controle_cadastro.h"
#include "support/ambiente_arquivos.h"
#include "support/auditoria.h"
#include "support/mundo.h"
#include "support/tela_teste.h"
#include "support/combo_digitada.h"

namespace teste {

class ComMundo : public TelaComBanco {
 protected:
  void SetUp() override {
    TelaComBanco::SetUp();
    if (IsSkipped()) return;
    ambiente = std::make_unique<AmbienteArquivos>();
    mundo = construirMundo();
    entrar(mundo.empresa, mundo.entidadeEmpresa);
  }
  void TearDown() override {
    vales.reset();
    fin.reset();
    nf.reset();
    ord::Pesquisa::descartarDialogos();
    ambiente.reset();
    MDL_GLOBAIS::ID_ENTIDADE_LOGADA = 0;
    TelaComBanco::TearDown();
  }
  // The state a login into the company leaves.
  void entrar(qint64 empresa, qint64 entidade) {
    MDL_GLOBAIS::ID_EMPRESA_LOGADA = empresa;
    MDL_GLOBAIS::ID_ENTIDADE_LOGADA = entidade;
    MDL_GLOBAIS::UF_EMPRESA_LOGADA = QStringLiteral("SP");
    MDL_GLOBAIS::USUARIO_LOGADO = QStringLiteral("ana");
    MDL_GLOBAIS::ID_USUARIO_LOGADO = mundo.ana;
    MDL_GLOBAIS::DATA_SISTEMA = QDate(2024, 3, 5);
  }
  // The participant double-clicked in the search dialog opened by the screen with that tag.
  static bool doDialogo(const char* chamador, qint64 entidade) {
    MDL_GLOBAIS::ID_PESQUISA_ENTIDADE = entidade;
    return ord::Pesquisa::entregar(ord::Pesquisa::Dialogo::Entidade, QString::fromLatin1(chamador), entidade);
  }
  void auditar(const char* passo) {
    const QStringList r = auditoria.conferir();
    EXPECT_TRUE(r.isEmpty()) << passo << ":\n" << r.join(QLatin1Char('\n')).toStdString();
  }
  QString mostrados() const { return prompts.textos().join(QStringLiteral(" | ")); }

  // A sales order of the customer typed on the order screen: (product code, quantity, unit price) per line.
  struct LinhaPedido {
    QString codigo;
    QString quantidade;
    QString unitario;
  };
  qint64 pedidoNaTela(qint64 cliente, const std::vector<LinhaPedido>& linhas) {
    auto ped = std::make_unique<Form_PedidoVendas>();
    ped->definirRelogio([] { return QDate(2024, 3, 5); });
    ped->Form_Load();
    ped->show();
    pressionar(ped, "cmd_NovoRegistro");
    EXPECT_TRUE(doDialogo("Form_PedidoVendas", cliente));
    pressionar(ped, "cmd_SalvarPedidoVendas");
    const qint64 id = ped->pedidos().idGravado();
    for (const LinhaPedido& l : linhas) {
      if (!ped->itens().quadroAberto()) pressionar(ped, "cmd_AdicionarItens");
      teste::digitar(achar<QComboBox>(ped.get(), "cbo_Produtos_Codigo"), l.codigo);
      escolher(achar<QComboBox>(ped.get(), "cbo_Produtos_Codigo"), l.codigo);
      achar(ped.get(), "txt_Quantidade")->setText(l.quantidade);
      achar(ped.get(), "txt_ValorUnitario")->setText(l.unitario);
      pressionar(ped, "cmd_SalvarItem");
    }
    return id;
  }

  // The invoice screen as the menu opens it.
  // The screen before goes first: it takes its search-dialog tag with it.
  Form_FATURAMENTO& abrirNotas() {
    nf.reset();
    nf = std::make_unique<Form_FATURAMENTO>();
    nf->Form_Load();
    nf->Form_Activate();
    nf->show();
    return *nf;
  }
  template <class W = QLineEdit>
  W* w(const char* nome) {
    return achar<W>(nf.get(), nome);
  }
  QComboBox* cbo(const char* nome) { return w<QComboBox>(nome); }
  void escrever(const char* nome, const QString& texto) {
    ord::ControleCadastro::definirTexto(w<QWidget>(nome), texto);
  }
  QString txt(const char* nome) { return ord::ControleCadastro::textoDe(w<QWidget>(nome)); }
  // NOVO, the required boxes, the customer from the search dialog, SALVAR.
  qint64 cabecalhoNaTela(qint64 cliente, bool interestadual, const QString& numero = {}) {
    pressionarNaAba(nf, "cmd_NovoRegistro");
    if (!numero.isEmpty()) escrever("txt_NFe", numero);
    escolher(cbo("cbo_serie"), QStringLiteral("1"));
    escolher(cbo("cbo_Tipo_operacao"), QStringLiteral("1 - Saida"));
    escolher(cbo("cbo_destino_operacao"), interestadual ? QStringLiteral("2 - Operação interestadual")
                                                        : QStringLiteral("1 - Operação interna"));
    escolher(cbo("cbo_tipo_emissao"), QStringLiteral("1 - Emissão normal"));
    escolher(cbo("cbo_finalidade_emissao"), QStringLiteral("1 - NFe Normal"));
    escolher(cbo("cbo_consumidor_final"), QStringLiteral("0 - Normal"));
    escolher(cbo("cbo_tipo_pagamento"), QStringLiteral("1 - Pagamento à prazo"));
    escolher(cbo("cbo_Meio_Pagamento"), QStringLiteral("15 - Boleto Bancário"));
    escolher(cbo("cbo_FreteporConta"), QStringLiteral("9 - Sem Frete"));
    EXPECT_TRUE(doDialogo("Form_FATURAMENTO", cliente));
    pressionarNaAba(nf, "cmd_SalvarNF");
    return nf->quadro().documento();
  }
  // ADICIONAR, the order and its line, the CFOP, the warehouse, the quantity, CONFIRMAR.
  bool itemDoPedidoNaTela(qint64 pedido, int linha, qint64 cfop, qint64 deposito, const QString& quantidade) {
    pressionarNaAba(nf, "cmd_AdicionarItens");
    if (!nf->itens().quadroAberto()) return false;
    escolher(cbo("cbo_Pedido"), QString::number(pedido));
    escolher(cbo("cbo_Item_pedido"), QString::number(linha));
    escolherChave(cbo("cbo_CFOP_Item"), cfop);
    escolherChave(cbo("cbo_DepositoEstoque"), deposito);
    escrever("txt_Qtde", quantidade);
    pressionarNaAba(nf, "cmd_SalvarItem");
    return !nf->itens().quadroAberto();  // a saved item closes its frame
  }

  // The finance screen with every title of the company listed, whatever its due date.
  void abrirFinanceiro() {
    fin.reset();
    fin = std::make_unique<Form_Financeiro>();
    fin->definirHoje([] { return QDate(2024, 3, 5); });
    fin->Form_Load();
    fin->show();
    achar<QRadioButton>(fin.get(), "opt_todos")->click();
    achar(fin.get(), "txt_DataIinicial")->clear();  // any due date
    achar(fin.get(), "txt_DataFinal")->clear();
    pressionar(fin, "cmd_PESQUISAR");
  }
  QTreeView* listaFinanceiro() { return achar<QTreeView>(fin.get(), "lstv_Financeiro"); }
  // A title settled in part through its frame.
  void baixarParte(qint64 titulo, const QString& valor) {
    clicarLinha(listaFinanceiro(), titulo);
    duploClique(listaFinanceiro());
    pressionar(fin, "cmd_BaixarTitulo");
    achar(fin.get(), "txt_Valor")->setText(valor);
    pressionar(fin, "cmd_SalvarMovimento");
    pressionar(fin, "cmd_FecharFrame");
  }
  // A title settled whole by "BAIXAR".
  void baixarTudo(qint64 titulo) {
    clicarLinha(listaFinanceiro(), titulo);
    prompts.responder(ord::Resposta::Sim);
    pressionar(fin, "cmd_BAIXAR");
  }
  std::vector<ord::Linha> titulosDaNota(qint64 nota) {
    return linhas("SELECT * FROM C_PAGAR_RECEBER WHERE ID_NOTA_FISCAL_SAIDA = ? AND EXCLUIDO = 0 "
                  "ORDER BY ID_C_PAGAR_RECEBER",
                  {nota});
  }

  // A voucher of the final consumer on the 30/60/90 term with one line
  // (4 nuts at 7,50), typed on the voucher screen, left open on it.
  qint64 valeNaTela() {
    vales.reset();
    vales = std::make_unique<Form_VALES>();
    vales->show();  // the screen loads its boxes when shown
    pressionar(vales, "cmd_Add");
    EXPECT_TRUE(doDialogo("Form_VALES", mundo.consumidor));
    escolherChave(achar<QComboBox>(vales.get(), "cbo_FormaPagamento"), mundo.prazo);
    pressionar(vales, "cmd_Salvar");
    const qint64 id = vales->vales().idEdicao();
    if (!vales->itens().quadroAberto()) pressionar(vales, "cmd_AdicionarItens");
    teste::digitarItem(achar<QComboBox>(vales.get(), "cbo_Produto"), mundo.produto2);
    escolherChave(achar<QComboBox>(vales.get(), "cbo_Produto"), mundo.produto2);
    achar(vales.get(), "txt_Quantidade")->setText("4");
    achar(vales.get(), "txt_ValorUnitario")->setText("7,50");
    achar(vales.get(), "txt_ValorUnitario")->setFocus();
    pressionar(vales, "cmd_SalvarItem");
    return id;
  }

  double saldo(qint64 deposito, qint64 item) {
    return db()
        .escalar("SELECT QUANTIDADE FROM ESTOQUE_DEPOSITOS_PROD WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ? "
                 "AND EXCLUIDO = 0",
                 {deposito, item})
        .toDouble();
  }
  std::vector<ord::Linha> linhas(const QString& sql, const ord::Params& p = {}) { return db().consultar(sql, p); }

  std::unique_ptr<AmbienteArquivos> ambiente;
  Mundo mundo;
  Auditoria auditoria;
  std::unique_ptr<Form_FATURAMENTO> nf;
  std::unique_ptr<Form_Financeiro> fin;
  std::unique_ptr<Form_VALES> vales;
};

}  // namespace teste
