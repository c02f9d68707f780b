// Every number box of every screen the program opens by name that edits a
// number its module declares (platform/dominio_numero.h) takes the
// declaration's rule: -1 where the sign takes none, 20 digits, one decimal
// more than the column keeps (where the column refuses it) and "1e3" are
// refused naming that box, and what it takes is written at the column's
// decimals. The boxes are found from the screens themselves (each register
// component's boxes), and those a screen reads by hand (a state's rates, a
// settlement's amount, the invoice item's import declaration) from the rules
// the screen or its module reads them by; a number typed in a question a
// control asks, from the control. A declared number no box edits is listed
// below with the reason; a listed number a box edits, or no longer declared,
// fails too, so the list stays true.
//
// The same boxes as the user works them: each typed with those texts in a
// frame open on a real row (a frame that only adds rows, on its document),
// and the frame's own save button pressed. Either the save is refused naming
// the box and nothing is written, or the column holds what the box shows.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "entities/mdl_entidade.h"
#include "finance/form_financeiro.h"
#include "finance/form_financeiro_titulo.h"
#include "finance/mdl_baixas.h"
#include "finance/mdl_fluxo_caixa.h"
#include "finance/mdl_titulos.h"
#include "fiscal/form_aliquotasestado.h"
#include "fiscal/form_excecao_ncm.h"
#include "foundation/form_empresas.h"
#include "foundation/mdl_globais.h"
#include "invoicing/form_faturamento.h"
#include "invoicing/form_faturamento_cliente.h"
#include "invoicing/form_faturamento_itens.h"
#include "invoicing/mdl_nf_itens.h"
#include "invoicing/mdl_nf_saida.h"
#include "items/mdl_ficha_tecnica.h"
#include "platform/dominio_numero.h"
#include "platform/formato.h"
#include "platform/gravacao.h"
#include "platform/regra_coluna.h"
#include "platform/telas.h"
#include "production/mdl_pcp.h"
#include "purchasing/form_estoque.h"
#include "purchasing/mdl_compras.h"
#include "purchasing/mdl_pedidos_compra.h"
#include "purchasing/mdl_recebimento.h"
#include "sales/mdl_lista_preco.h"
#include "sales/mdl_orcamento.h"
#include "sales/mdl_orcamento_operacoes.h"
#include "sales/mdl_pedido_venda.h"
#include "sales/mdl_vales.h"
#include "stock/mdl_estoque.h"
#include "screen_kit/controle_cadastro.h"
#include "shell/apoio_telas.h"
#include "support/clique_linha.h"
#include "support/fabrica.h"
#include "support/mundo.h"

namespace test_numeros_das_telas {

namespace {

struct SemCaixa {
  const char* numero;  // TABELA.COLUNA
  const char* motivo;
};

constexpr const char* kTotal =
    "total somado das linhas pelo módulo a cada gravação; a caixa que o mostra não o grava";
constexpr const char* kImposto = "calculado pelo módulo dos impostos do item, nenhuma caixa o edita";

const SemCaixa kSemCaixa[] = {
    {"COMPRAS_COTACAO.Valor_Unitario",
     "o preço original em reais menos o desconto, calculado pela tela ao salvar; o que a caixa tiver é substituído"},
    {"COMPRAS_COTACAO.SubTotal",
     "calculado pela tela da quantidade, do preço e dos impostos ao salvar; o que a caixa tiver é substituído"},
    {"COMPRAS_PEDIDO_ITENS.Valor_Cambial", "copiado da cotação ao gerar o pedido; nenhuma caixa o edita"},
    {"C_PAGAR_RECEBER.Valor_Inicial", "o valor inicial é o valor do título na criação"},
    {"COMPRAS_PEDIDO_ITENS.SubTotal", "quantidade vezes preço, calculado pelo módulo"},
    {"NOTA_FISCAL_ENTRADA.TT_DESCONTO", kTotal},
    {"NOTA_FISCAL_ENTRADA.TT_VALOR_NOTA", kTotal},
    {"NOTA_FISCAL_ENTRADA.TT_VALOR_PRODUTOS", kTotal},
    {"NOTA_FISCAL_SAIDA.TT_VALOR_NOTA", kTotal},
    {"NOTA_FISCAL_SAIDA.TT_VALOR_PRODUTOS", kTotal},
    {"PEDIDO_VENDA.Valor_Total_Faturado", kTotal},
    {"PEDIDO_VENDA.Valor_Total_Pedido", kTotal},
    {"PEDIDO_VENDA.Valor_Total_Saldo", kTotal},
    {"VALES.Valor_Total_Vale", kTotal},
    {"C_PAGAR_RECEBER.Valor_Final", "o valor menos o desconto mais o acréscimo, calculado pelo módulo"},
    {"C_PAGAR_RECEBER.Valor_Saldo", "o valor final menos o baixado, calculado pelo módulo"},
    {"C_PAGAR_RECEBER.Valor_Pago", "a soma das baixas do título, calculada pelo módulo"},
    {"COMPRAS_PEDIDO.Total_Produtos", kTotal},
    {"COMPRAS_PEDIDO.Total_ICMS", kTotal},
    {"COMPRAS_PEDIDO.Total_IPI", kTotal},
    {"COMPRAS_PEDIDO.Total_Frete", kTotal},
    {"COMPRAS_PEDIDO.Total_Pedido", kTotal},
    {"NOTA_FISCAL_ENTRADA_ITENS.VALOR_ICMS", "a alíquota do item sobre o seu subtotal, calculado pelo módulo"},
    {"NOTA_FISCAL_ENTRADA_ITENS.VALOR_IPI", "a alíquota do item sobre o seu subtotal, calculado pelo módulo"},
    {"ORCAMENTO.Valor_Total", kTotal},
    {"ORCAMENTO.Valor_Frete", kTotal},
    {"ESTOQUE_MOVIMENTOS.QUANTIDADE_ORIGINAL", "o saldo antes do lançamento, escrito pelo módulo de estoque"},
    {"ESTOQUE_MOVIMENTOS.QUANTIDADE_ALTERADA", "o saldo depois do lançamento, escrito pelo módulo de estoque"},
    {"NOTA_FISCAL_SAIDA.TT_BC_ICMS", kTotal},
    {"NOTA_FISCAL_SAIDA.TT_VALOR_ICMS", kTotal},
    {"NOTA_FISCAL_SAIDA.TT_BC_ICMS_Deson", kTotal},
    {"NOTA_FISCAL_SAIDA.TT_VALOR_ICMS_Deson", kTotal},
    {"NOTA_FISCAL_SAIDA.TT_VALOR_FCP_UF_Dest", kTotal},
    {"NOTA_FISCAL_SAIDA.TT_VALOR_ICMS_UF_Dest", kTotal},
    {"NOTA_FISCAL_SAIDA.TT_VALOR_ICMS_UF_Remet", kTotal},
    {"NOTA_FISCAL_SAIDA.TT_BC_ICMS_ST", kTotal},
    {"NOTA_FISCAL_SAIDA.TT_VALOR_ICMS_ST", kTotal},
    {"NOTA_FISCAL_SAIDA.TT_VALOR_FRETE", kTotal},
    {"NOTA_FISCAL_SAIDA.TT_VALOR_SEGURO", kTotal},
    {"NOTA_FISCAL_SAIDA.TT_VALOR_DESCONTO", kTotal},
    {"NOTA_FISCAL_SAIDA.TT_BC_II", kTotal},
    {"NOTA_FISCAL_SAIDA.TT_VALOR_II", kTotal},
    {"NOTA_FISCAL_SAIDA.TT_BC_IPI", kTotal},
    {"NOTA_FISCAL_SAIDA.TT_VALOR_IPI", kTotal},
    {"NOTA_FISCAL_SAIDA.TT_BC_PIS", kTotal},
    {"NOTA_FISCAL_SAIDA.TT_VALOR_PIS", kTotal},
    {"NOTA_FISCAL_SAIDA.TT_BC_COFINS", kTotal},
    {"NOTA_FISCAL_SAIDA.TT_VALOR_COFINS", kTotal},
    {"NOTA_FISCAL_SAIDA.TT_OUTRAS", kTotal},
    {"NOTA_FISCAL_SAIDA.TT_VALOR_FATURA", kTotal},
    {"NOTA_FISCAL_SAIDA.TT_VALOR_TRIB", kTotal},
    {"NOTA_FISCAL_SAIDA.TT_VALOR_FCP", kTotal},
    {"NOTA_FISCAL_SAIDA.TT_VALOR_FCP_ST", kTotal},
    {"NOTA_FISCAL_SAIDA.TT_VALOR_FCP_ST_Ret", kTotal},
    {"NOTA_FISCAL_SAIDA.TT_VALOR_TROCO", "só lido pela NF-e; nenhuma tela o edita"},
    {"NOTA_FISCAL_SAIDA_ITENS.VALOR_TRIB", kImposto},
    {"NOTA_FISCAL_ENTRADA.TT_BC_ICMS", kTotal},
    {"NOTA_FISCAL_ENTRADA.TT_VALOR_ICMS", kTotal},
    {"NOTA_FISCAL_ENTRADA.TT_BC_ICMS_ST", kTotal},
    {"NOTA_FISCAL_ENTRADA.TT_VALOR_ICMS_ST", kTotal},
    {"NOTA_FISCAL_ENTRADA.TT_VALOR_IPI", kTotal},
    {"NOTA_FISCAL_ENTRADA.TT_VALOR_FATURA", kTotal},
    {"ORCAMENTO_ITENS.VALOR_TT_ESTRUTURA", "a soma das linhas da estrutura do item, calculada pelo módulo"},
    {"ORCAMENTO_ITENS.Comissao_Percnt", "copiada do item de origem ao duplicar o orçamento; nenhuma caixa a edita"},
    {"PEDIDO_VENDA_ITENS.Baixado_Manualmente", "o que falta faturar, gravado pela baixa manual; nenhuma caixa o edita"},
    {"LISTA_PRECO_ITENS.Aliq_IPI", "copiada do cadastro do item ao encher ou duplicar a lista; nenhuma caixa a edita"},
    {"LISTA_PRECO_ITENS.Aliq_ICMS", "copiada do cadastro do item ao encher ou duplicar a lista; nenhuma caixa a edita"},
    {"ORDEM_PRODUCAO.Quantidade", "a soma das entradas do PCP juntadas na OP, calculada pelo módulo"},
    {"ORDEM_PRODUCAO.Quantidade_Produzida", "a soma dos apontamentos da OP, calculada pelo módulo"},
    {"ORDEM_PRODUCAO.Quantidade_Liberada", "a soma dos apontamentos da OP, calculada pelo módulo"},
    {"ORDEM_PRODUCAO.Quantidade_Refugo", "a soma dos apontamentos da OP, calculada pelo módulo"},
    {"PCP.Quantidade", "copiada da linha do pedido de venda ao entrar no PCP"},
    {"BOLETOS.PRAZO_PROTESTO", "só o arquivo do boleto o lê; nenhuma tela o edita"},
    {"BOLETOS.PRAZO_BAIXA", "só o arquivo do boleto o lê; nenhuma tela o edita"},
    {"BOLETOS.PARCELA", "só o arquivo do boleto o lê; nenhuma tela o edita"},
};

// Numbers typed in the question a screen's control asks rather than in a
// box of the screen: the control whose click asks and the frame's save.
struct Pergunta {
  const char* tela;
  const char* tabela;
  const char* coluna;
  const char* controle;
  const char* salvar;
};
const Pergunta kPerguntas[] = {
    // The approval mark asks the user's approval limit.
    {"form_Usuarios", "USUARIOS", "Valor_Aprovado", "chk_Aprovacao_Cotacao", "cmd_Salvar"},
};

QString nomeDoNumero(const QString& tabela, const QString& coluna) {
  return tabela.toUpper() + QLatin1Char('.') + coluna;
}

// A box of a declared number as a screen shows it: the table its frame
// writes, the box (and its name, which outlives the screen), its rule, the
// declaration and the frame's save button.
struct CaixaDeclarada {
  QString tabela;
  QWidget* caixa = nullptr;
  QString nomeCaixa;
  ord::RegraColuna regra;
  ord::DominioNumero dominio;
  QString salvar;
};

// Screens that read boxes through a module's map rather than a register
// component: the map's boxes and the button that saves them. A box whose
// number its module declares apart from its table's (the stock count: 0 or
// more, where a balance may go below zero) names that declaration.
struct Mapa {
  const char* tela;
  const char* salvar;
  std::function<ord::Tabela()> tabela;
  // The rules the screen reads the boxes by, asked of the screen opened.
  std::function<std::vector<ord::RegraColuna>(QWidget* tela)> regras;
  const ord::DominioNumero& (*dominio)() = nullptr;
};

// The invoice item's import declaration and addition: boxes of the item's
// frame, saved with the item, of tables of their own.
std::vector<ord::RegraColuna> regrasDe(const std::vector<MDL_NF_ITENS::Coluna>& m) {
  return {m.begin(), m.end()};
}

ord::Tabela tabelaDeChave(const char* nome, const char* chave) {
  return {.nome = QString::fromLatin1(nome), .chave = QString::fromLatin1(chave)};
}

const Mapa kMapas[] = {
    {"Form_Estoque", "cmd_Salvar_Mov_estoque", [] { return tabelaDeChave("ESTOQUE_DEPOSITOS_PROD", "ID_ESTOQUE_DEPOSITO_PROD"); },
     [](QWidget*) { return std::vector<ord::RegraColuna>{Form_Estoque::regraContagem()}; },
     &MDL_ESTOQUE::DOMINIO_CONTAGEM},
    {"Form_FATURAMENTO", "cmd_SalvarItem", [] { return MDL_NF_ITENS::TABELA_DI(); },
     [](QWidget*) { return regrasDe(MDL_NF_ITENS::CAIXAS_DI()); }},
    {"Form_FATURAMENTO", "cmd_SalvarItem", [] { return MDL_NF_ITENS::TABELA_DI_ADICAO(); },
     [](QWidget*) { return regrasDe(MDL_NF_ITENS::CAIXAS_DI_ADICAO()); }},
    {"Form_ENTIDADE", "cmd_SalvarEntidade", [] { return MDL_ENTIDADE::TABELA(); },
     [](QWidget*) { return MDL_ENTIDADE::COLUNAS(); }},
    // The sales-order line's delivered quantity, written when the box is changed.
    {"Form_PedidoVendas", "cmd_SalvarItem", [] { return MDL_PEDIDO_VENDA::TABELA_PEDIDO_VENDA_ITENS(); },
     [](QWidget*) {
       const ord::DominiosDaTabela* d = ord::dominiosDe(MDL_PEDIDO_VENDA::TABELA_PEDIDO_VENDA_ITENS().nome);
       return std::vector<ord::RegraColuna>{
           ord::regraDoDominio({.coluna = QStringLiteral("Quantidade_Entregue"), .caixa = QStringLiteral("txt_qtd_entregue"),
                                .rotulo = QStringLiteral("Qtd. Entregue"), .fonte = ord::Fonte::Numero},
                               *d->de(u"Quantidade_Entregue"))};
     }},
    // An instalment of the invoice, in the frame its double-click opens below the invoice.
    {"Form_FATURAMENTO", "cmd_ConfirmaCReceber", [] { return MDL_TITULOS::TABELA(); },
     [](QWidget*) {
       return std::vector<ord::RegraColuna>{ord::regraDoDominio(
           {.coluna = QStringLiteral("Valor"), .caixa = QStringLiteral("txt_ValorCReceber"),
            .rotulo = QStringLiteral("Valor"), .fonte = ord::Fonte::Numero, .formato = QStringLiteral("###,##0.00"),
            .casas = 2},
           *ord::dominiosDe(MDL_TITULOS::TABELA().nome)->de(u"Valor"))};
     }},
    // A settlement of the title, in the frame its double-click opens below the title's.
    {"Form_Financeiro", "cmd_SalvarMovimento", [] { return MDL_BAIXAS::TABELA_MOVIMENTOS(); },
     [](QWidget*) {
       return std::vector<ord::RegraColuna>{ord::regraDoDominio(
           {.coluna = QStringLiteral("Valor_Baixa"), .caixa = QStringLiteral("txt_Valor"),
            .rotulo = QStringLiteral("Valor"), .fonte = ord::Fonte::Numero, .formato = QStringLiteral("###,##0.00"),
            .casas = 2},
           MDL_BAIXAS::DOMINIO_VALOR())};
     }},
    // A day's balance typed by hand, in the frame its double-click opens.
    {"Form_Financeiro_Fluxo", "cmd_SalvarSaldos",
     [] { return tabelaDeChave("C_PAGAR_RECEBER_MOV_SALDOS", "ID_MOV_SALDOS"); },
     [](QWidget*) { return MDL_FLUXO_CAIXA::COLUNAS_SALDO(); }},
    // A new production order's quantity, typed in the frame its entries' button opens.
    {"Form_PCP", "cmd_CriarOF", [] { return MDL_PCP::TABELA_ORDEM_PRODUCAO(); },
     [](QWidget*) {
       return std::vector<ord::RegraColuna>{
           ord::regraDoDominio({.coluna = QStringLiteral("Quantidade_OP"), .caixa = QStringLiteral("txt_QtdeOp"),
                                .rotulo = QStringLiteral("Qtde. OP"), .fonte = ord::Fonte::Numero},
                               MDL_PCP::DOMINIO_QTDE_OP())};
     }},
    // The company's rates, in the frame its double-click opens.
    {"Form_EMPRESAS", "cmd_SalvarCotacao", [] { return tabelaDeChave("EMPRESAS", "ID_EMPRESA"); },
     [](QWidget* t) { return static_cast<Form_EMPRESAS*>(t)->regrasDasAliquotas(); }},
    // A state's rates, in the frame its double-click opens; a pair's
    // interstate rate, in the frame the pair's double-click opens beside it.
    {"Form_AliquotasEstado", "cmd_SalvarUnidadeMedida", [] { return tabelaDeChave("ESTADOS", "ID_ESTADO"); },
     [](QWidget* t) { return static_cast<Form_AliquotasEstado*>(t)->regrasDoEstado(); }},
    {"Form_AliquotasEstado", "cmd_salva_aliq_interestadual",
     [] { return tabelaDeChave("ESTADOS_ALIQ_DESTINO", "ID_ESTADO_ALI_INTER"); },
     [](QWidget* t) { return std::vector<ord::RegraColuna>{static_cast<Form_AliquotasEstado*>(t)->regraInterestadual()}; }},
    // The exception's rate boxes, read by the screen beside its register component.
    {"Form_Excecao_NCM", "cmd_SalvarUnidadeMedida", [] { return tabelaDeChave("NCM_EXCECOES_ESTADO", "ID_NCM_EXCECAO"); },
     [](QWidget* t) { return static_cast<Form_Excecao_NCM*>(t)->regrasDasTaxas(); }},
};

// The save button of a frame whose screen keeps it out of its register
// component (it runs its own checks first).
struct SalvarDaTela {
  const char* tela;
  const char* tabela;
  const char* salvar;
};
const SalvarDaTela kSalvarDaTela[] = {{"Form_PedidoCompras", "COMPRAS_PEDIDO_ITENS", "cmd_salvar_Itens"},
                                      {"form_ITEM", "ITEM", "cmd_SalvarProduto"},
                                      {"Form_Cotacao", "COMPRAS_COTACAO", "cmd_SalvarItem"},
                                      {"Form_FATURAMENTO", "NOTA_FISCAL_SAIDA", "cmd_SalvarNF"},
                                      {"Form_FATURAMENTO", "NOTA_FISCAL_SAIDA_ITENS", "cmd_SalvarItem"}};

QString salvarDaTela(const QString& tela, const QString& tabela) {
  for (const SalvarDaTela& s : kSalvarDaTela) {
    if (tela == QLatin1String(s.tela) && tabela.compare(QLatin1String(s.tabela), Qt::CaseInsensitive) == 0) {
      return QString::fromLatin1(s.salvar);
    }
  }
  return {};
}

// Every box of a declared number the screen shows, found from the screen:
// its register components' boxes and the boxes of the maps it reads by.
std::vector<CaixaDeclarada> caixasDeclaradas(const QString& nome, QWidget* tela) {
  std::vector<CaixaDeclarada> r;
  for (const ord::ControleCadastro* cadastro : tela->findChildren<ord::ControleCadastro*>()) {
    const ord::DominiosDaTabela* dominios = ord::dominiosDe(cadastro->descricao().tabela.nome);
    if (!dominios) continue;
    const QAbstractButton* salvar = cadastro->descricao().salvar;
    const QString botao = salvar ? salvar->objectName() : salvarDaTela(nome, dominios->tabela());
    for (const ord::ControleCadastro::Campo& c : cadastro->descricao().campos) {
      if (const ord::DominioNumero* d = dominios->de(c.coluna())) {
        r.push_back({dominios->tabela(), c.controle, c.controle->objectName(), c.regra, *d, botao});
      }
    }
  }
  for (const Mapa& m : kMapas) {
    if (nome != QLatin1String(m.tela)) continue;
    const ord::DominiosDaTabela* dominios = ord::dominiosDe(m.tabela().nome);
    if (!dominios) continue;
    for (const ord::RegraColuna& regra : m.regras(tela)) {
      const ord::DominioNumero* d = m.dominio ? &m.dominio() : dominios->de(regra.coluna);
      if (!d || regra.fonte != ord::Fonte::Numero) continue;
      QWidget* caixa = tela->findChild<QWidget*>(regra.caixa);
      EXPECT_TRUE(caixa) << nome.toStdString() << " sem a caixa " << regra.caixa.toStdString();
      if (caixa) r.push_back({dominios->tabela(), caixa, regra.caixa, regra, *d, QString::fromLatin1(m.salvar)});
    }
  }
  return r;
}

class NumerosDasTelas : public teste::TelasRegistradas {
 protected:
  // The box's rule against its column's declaration, as it reads what is typed.
  void conferir(const QString& onde, const ord::RegraColuna& r, const ord::DominioNumero& d) {
    SCOPED_TRACE((onde + QLatin1Char(' ') + r.rotulo).toStdString());
    EXPECT_FALSE(r.rotulo.isEmpty());
    if (d.sinal != ord::Sinal::Qualquer) {
      const QString sinal =
          d.sinal == ord::Sinal::Positivo ? ord::mensagemNaoPositivo(r.rotulo) : ord::mensagemNegativo(r.rotulo);
      EXPECT_EQ(ord::recusaDaCaixa(r, QStringLiteral("-1")), sinal);
      if (d.sinal == ord::Sinal::Positivo) {
        EXPECT_EQ(ord::recusaDaCaixa(r, QStringLiteral("0")), sinal);
      }
    }
    EXPECT_EQ(ord::recusaDaCaixa(r, QStringLiteral("12345678901234567890")),
              ord::mensagemAcimaDoMaximo(r.rotulo, d.maximo(), d.casas));
    EXPECT_EQ(ord::recusaDaCaixa(r, QStringLiteral("1e3")), ord::mensagemNumeroInvalido(r.rotulo));
    // One decimal more than the column keeps: refused, or written rounded.
    const QString mais = QStringLiteral("1,") + QString(d.casas, QLatin1Char('0')) + QLatin1Char('6');
    if (!d.arredonda) {
      EXPECT_EQ(ord::recusaDaCaixa(r, mais), ord::mensagemCasasDemais(r.rotulo, d.casas));
    } else {
      const ord::Escrita e = ord::escritaDaCaixa(r, mais);
      ASSERT_EQ(e.tipo, ord::Escrita::Tipo::Valor);
      // At the column's decimals, or at the fewer its box shows.
      EXPECT_EQ(e.valor.toDouble(), ord::arredondar(1 + 6 * std::pow(10.0, -(d.casas + 1)), ord::casasDaEscrita(r)));
    }
    // The largest whole number the column holds is taken as it is (a unit
    // price's largest, 13 integer digits and 10 decimals, has more digits
    // than a double keeps).
    const ord::Escrita maior = ord::escritaDaCaixa(r, ord::textoSimples(std::pow(10.0, d.inteiros) - 1));
    EXPECT_EQ(maior.tipo, ord::Escrita::Tipo::Valor) << maior.recusa.toStdString();
  }

  QSet<QString> editados;
};

TEST_P(NumerosDasTelas, CadaCaixaDeNumeroDeclaradoTomaARegraDaDeclaracao) {
  const QStringList nomes = ord::Telas::nomes();
  ASSERT_FALSE(nomes.isEmpty());
  for (const QString& n : nomes) {
    QWidget* tela = ord::Telas::abrir(n);
    ASSERT_TRUE(tela) << n.toStdString();
    for (const CaixaDeclarada& c : caixasDeclaradas(n, tela)) {
      editados.insert(nomeDoNumero(c.tabela, c.dominio.coluna));
      conferir(n + QLatin1Char('.') + c.nomeCaixa, c.regra, c.dominio);
    }
    for (const Pergunta& p : kPerguntas) {
      if (n != QLatin1String(p.tela)) continue;
      EXPECT_TRUE(tela->findChild<QWidget*>(QString::fromLatin1(p.controle))) << p.tela << " sem " << p.controle;
      editados.insert(nomeDoNumero(QString::fromLatin1(p.tabela), QString::fromLatin1(p.coluna)));
    }
    if (QWidget* janela = tela->window()) janela->close();
  }

  QSet<QString> listados;
  for (const SemCaixa& s : kSemCaixa) listados.insert(QString::fromLatin1(s.numero));
  QStringList semCaixa, listadosComCaixa, listadosSemDeclaracao;
  QSet<QString> declarados;
  for (const ord::DominiosDaTabela* t : ord::tabelasComDominio()) {
    for (const ord::DominioNumero& d : t->dominios()) {
      const QString n = nomeDoNumero(t->tabela(), d.coluna);
      declarados.insert(n);
      if (!editados.contains(n) && !listados.contains(n)) semCaixa << n;
      if (editados.contains(n) && listados.contains(n)) listadosComCaixa << n;
    }
  }
  for (const QString& n : listados) {
    if (!declarados.contains(n)) listadosSemDeclaracao << n;
  }
  EXPECT_TRUE(semCaixa.isEmpty()) << "declarados sem caixa:\n  " << semCaixa.join(QStringLiteral("\n  ")).toStdString();
  EXPECT_TRUE(listadosComCaixa.isEmpty())
      << "listados sem caixa, mas editados:\n  " << listadosComCaixa.join(QStringLiteral("\n  ")).toStdString();
  EXPECT_TRUE(listadosSemDeclaracao.isEmpty())
      << "listados e não declarados:\n  " << listadosSemDeclaracao.join(QStringLiteral("\n  ")).toStdString();
}


// The other way round: every number box of every screen (a register
// component's box whose rule reads a number, and the maps' boxes) edits a
// declared number. A box of a column nobody declared would take any sign and
// any size.
TEST_P(NumerosDasTelas, CadaCaixaDeNumeroDasTelasEditaUmNumeroDeclarado) {
  QStringList semDeclaracao;
  for (const QString& n : ord::Telas::nomes()) {
    QWidget* tela = ord::Telas::abrir(n);
    ASSERT_TRUE(tela) << n.toStdString();
    for (const ord::ControleCadastro* cadastro : tela->findChildren<ord::ControleCadastro*>()) {
      const QString tabela = cadastro->descricao().tabela.nome;
      const ord::DominiosDaTabela* dominios = ord::dominiosDe(tabela);
      for (const ord::ControleCadastro::Campo& c : cadastro->descricao().campos) {
        const bool numero = c.regra.fonte == ord::Fonte::Numero || c.regra.fonte == ord::Fonte::Inteiro;
        if (!numero || c.coluna().isEmpty()) continue;
        // A line's own lines (the invoice item's import declaration and its
        // additions) are edited in the line's frame: their tables' names
        // begin with the line's.
        const auto declarada = [&] {
          if (dominios && dominios->de(c.coluna())) return true;
          for (const ord::DominiosDaTabela* t : ord::tabelasComDominio()) {
            if (t->tabela().startsWith(tabela + QLatin1Char('_'), Qt::CaseInsensitive) && t->de(c.coluna())) return true;
          }
          return false;
        };
        if (!declarada()) {
          semDeclaracao << QStringLiteral("%1.%2 (%3: %4)").arg(tabela.toUpper(), c.coluna(), n, c.controle->objectName());
        }
      }
    }
    for (const Mapa& m : kMapas) {
      if (n != QLatin1String(m.tela)) continue;
      const ord::DominiosDaTabela* dominios = ord::dominiosDe(m.tabela().nome);
      for (const ord::RegraColuna& regra : m.regras(tela)) {
        if (regra.fonte != ord::Fonte::Numero && regra.fonte != ord::Fonte::Inteiro) continue;
        if (!m.dominio && (!dominios || !dominios->de(regra.coluna))) {
          semDeclaracao << QStringLiteral("%1.%2 (%3: %4)").arg(m.tabela().nome, regra.coluna, n, regra.caixa);
        }
      }
    }
    if (QWidget* janela = tela->window()) janela->close();
  }
  semDeclaracao.removeDuplicates();
  EXPECT_TRUE(semDeclaracao.isEmpty()) << "caixas de números sem declaração:\n  "
                                       << semDeclaracao.join(QStringLiteral("\n  ")).toStdString();
}

ORDANIX_NOS_DOIS_MOTORES(NumerosDasTelas);

// ---------------------------------------------------------------- typed and saved

ord::Banco& banco() { return ord::CONEXAO_BANCO(); }

// The documents are made today: the lists of some show the documents made in the month.
ord::Carimbo carimbo() { return {MDL_GLOBAIS::DATA_SISTEMA, QTime(10, 0, 0), QStringLiteral("ana")}; }

// What each box is typed with; one decimal more than its column keeps is made per box.
// A millionth is below the last decimal of every column: refused where
// whole numbers or four decimals go, and shown as the 0 stored where it rounds.
QStringList digitados(const ord::DominioNumero& d) {
  return {QStringLiteral("-1"), QStringLiteral("0"), QStringLiteral("12345678901234567890"), QStringLiteral("0,000001"),
          QStringLiteral("1,") + QString(d.casas, QLatin1Char('0')) + QLatin1Char('6'), QStringLiteral("1e3")};
}

// The text a box shows (the edit line of a combo box).
QLineEdit* linhaDe(QWidget* caixa) {
  if (auto* cbo = qobject_cast<QComboBox*>(caixa)) return cbo->lineEdit();
  return qobject_cast<QLineEdit*>(caixa);
}

// The user clicks the tabs that hold the control, outermost first.
void mostrarAbas(QWidget* w) {
  std::vector<std::pair<QTabWidget*, int>> abas;
  for (QWidget* p = w; p; p = p->parentWidget()) {
    QWidget* pilha = p->parentWidget();
    auto* painel = pilha ? qobject_cast<QTabWidget*>(pilha->parentWidget()) : nullptr;
    if (painel && painel->indexOf(p) >= 0) abas.insert(abas.begin(), {painel, painel->indexOf(p)});
  }
  for (const auto& [painel, i] : abas) {
    if (painel->currentIndex() != i) {
      QTest::mouseClick(painel->tabBar(), Qt::LeftButton, {}, painel->tabBar()->tabRect(i).center());
    }
  }
}

// Every column of the row, as text: what "nothing written" compares.
QStringList textosDaLinha(const QString& tabela, const QString& chave, qint64 id) {
  const auto l = banco().primeira(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(tabela, chave), {id});
  QStringList r;
  if (!l) return r;
  for (int i = 0; i < l->colunas(); ++i) r << (l->nulo(i) ? QStringLiteral("<NULL>") : l->texto(i));
  return r;
}

// The world's rows each frame is opened on, one per table of a declared number a box edits.
struct Linhas {
  teste::Mundo m;
  std::map<QString, qint64> porTabela;  // table (upper case) -> key
  qint64 nota = 0;
  qint64 op = 0;  // the production order the report frame adds to
  qint64 rastreio = 0;  // the tracking number the movement frame adds to
  qint64 pcp = 0;  // the planning entry a new production order is made of
  qint64 parcela = 0;  // the invoice's instalment, a title of the invoice
};

Linhas criarLinhas() {
  Linhas r;
  r.m = teste::construirMundo();
  const teste::Mundo& m = r.m;
  MDL_GLOBAIS::ID_EMPRESA_LOGADA = m.empresa;
  MDL_GLOBAIS::ID_ENTIDADE_LOGADA = m.entidadeEmpresa;
  // Today's work: some document lists begin their period on the calendar's month.
  MDL_GLOBAIS::DATA_SISTEMA = QDate::currentDate();
  auto& t = r.porTabela;
  namespace V = MDL_VALES;
  const qint64 vale =
      V::GRAVAR_CABECALHO(banco(), {.idEmpresa = m.empresa, .idFormaPgto = m.prazo, .idEntidade = m.cliente}, carimbo());
  t[QStringLiteral("VALES")] = vale;
  t[QStringLiteral("VALES_ITENS")] =
      V::GRAVAR_ITEM(banco(), {.idVale = vale, .idItem = m.produto1, .quantidade = 1, .valorUnit = 10}, carimbo());
  namespace PV = MDL_PEDIDO_VENDA;
  const qint64 pedido = PV::GRAVAR_CABECALHO(
      banco(), {.idEmpresa = m.empresa, .idEntidade = m.cliente, .idFormaPgto = m.prazo}, carimbo());
  t[QStringLiteral("PEDIDO_VENDA")] = pedido;
  t[QStringLiteral("PEDIDO_VENDA_ITENS")] = PV::GRAVAR_ITEM(
      banco(), {.idPedidoVenda = pedido, .idItem = m.produto1, .quantidade = 2, .valorUnitario = 10}, carimbo());
  namespace O = MDL_ORCAMENTO;
  const qint64 orcamento = O::GRAVAR_CABECALHO(banco(), {.idEmpresa = m.empresa, .idEntidade = m.cliente}, carimbo());
  t[QStringLiteral("ORCAMENTO")] = orcamento;
  t[QStringLiteral("ORCAMENTO_ITENS")] = O::GRAVAR_ITEM(
      banco(), {.idOrcamento = orcamento, .idItem = m.produto1, .quantidade = 1, .valorUnitario = 10}, carimbo());
  O::CONFIRMAR_LINHA_ESTRUTURA(banco(),
                               {.idOrcamentoItem = t[QStringLiteral("ORCAMENTO_ITENS")], .idOrcamento = orcamento,
                                .idItem = m.produto2, .quantidade = 1, .valorUnitario = 3, .valorSubTotal = 3},
                               carimbo(), &t[QStringLiteral("ORCAMENTO_ITENS_ESTRUTURA")]);
  namespace LP = MDL_LISTA_PRECO;
  const qint64 lista = ord::inserirLinha(
      banco(), LP::TABELA_LISTA_PRECO(),
      {{QStringLiteral("ID_EMPRESA"), m.empresa}, {QStringLiteral("Nome_Lista"), QStringLiteral("Sul")}}, carimbo());
  t[QStringLiteral("LISTA_PRECO_ITENS")] = ord::inserirLinha(
      banco(), LP::TABELA_LISTA_PRECO_ITENS(),
      {{QStringLiteral("ID_EMPRESA"), m.empresa}, {QStringLiteral("ID_ITEM"), m.produto1},
       {QStringLiteral("Valor_Unitario"), 5.0}},
      carimbo(), lista);
  namespace C = MDL_COMPRAS;
  const qint64 pedidoCompra =
      C::SALVAR_PEDIDO_COMPRA(banco(), {.idEmpresa = m.empresa, .idFornecedor = m.fornecedor1}, carimbo());
  t[QStringLiteral("COMPRAS_PEDIDO_ITENS")] = C::SALVAR_PEDIDO_COMPRA_ITEM(
      banco(),
      {.idPedido = pedidoCompra, .idEmpresa = m.empresa, .idItem = m.produto1, .quantidade = 1,
       .prazoEntrega = MDL_GLOBAIS::DATA_SISTEMA.addDays(10)},
      carimbo());
  t[QStringLiteral("COMPRAS_REQUISICAO")] =
      C::SALVAR_REQUISICAO(banco(),
                           {.idEmpresa = m.empresa, .idItem = m.produto1, .quantidade = 2,
                            .prazo = MDL_GLOBAIS::DATA_SISTEMA.addDays(10)},
                           carimbo());
  const qint64 cotada =
      C::SALVAR_REQUISICAO(banco(), {.idEmpresa = m.empresa, .idItem = m.produto1, .quantidade = 3}, carimbo());
  C::ENVIAR_PARA_COTACAO(banco(), {cotada}, carimbo());
  t[QStringLiteral("COMPRAS_COTACAO")] = C::SALVAR_COTACAO(
      banco(),
      {.idRequisicao = cotada, .idEmpresa = m.empresa, .idItem = m.produto1, .idFornecedor = m.fornecedor1,
       .quantidade = 3, .valorOriginal = 10, .prazoEntrega = MDL_GLOBAIS::DATA_SISTEMA.addDays(10)},
      carimbo());
  t[QStringLiteral("COTACAO_CAMBIAL")] = banco().inserir(
      QStringLiteral("COTACAO_CAMBIAL"), QStringLiteral("ID_COT_CAMBIAL"),
      {{QStringLiteral("Data"), MDL_GLOBAIS::DATA_SISTEMA}, {QStringLiteral("Moeda"), QStringLiteral("Dolar")},
       {QStringLiteral("Valor_Venda"), 5.0}, {QStringLiteral("Valor_Compra"), 4.9}});
  namespace R = MDL_RECEBIMENTO;
  const qint64 recebimento = ord::inserirLinha(banco(), R::TABELA_NOTA(),
                                               {{QStringLiteral("ID_EMPRESA"), m.empresa},
                                                {QStringLiteral("ID_ENTIDADE"), m.fornecedor1},
                                                {QStringLiteral("NUMERO_NFe"), 4321},
                                                {QStringLiteral("CHAVE_NFE"), QString(44, QLatin1Char('3'))},
                                                {QStringLiteral("DATA_EMISSAO"), MDL_GLOBAIS::DATA_SISTEMA},
                                                {QStringLiteral("DATA_ENTRADA"), MDL_GLOBAIS::DATA_SISTEMA}},
                                               carimbo());
  t[QStringLiteral("NOTA_FISCAL_ENTRADA")] = recebimento;
  R::Item i;
  i.idNota = recebimento;
  i.idCfop = m.cfop5102;
  i.idProduto = m.produto1;
  i.idUnidade = m.unidade;
  i.idDeposito = m.deposito1;
  i.quantidade = 1;
  i.valorUnitario = 2.5;
  t[QStringLiteral("NOTA_FISCAL_ENTRADA_ITENS")] = R::GRAVAR_ITEM(banco(), i, carimbo());
  // Titles of 100,00 due today: the finance screen lists the month's titles of its participant.
  const auto titulo = [&](const char* numero, ord::Valores outros = {}) {
    ord::Valores v = {{QStringLiteral("ID_EMPRESA"), m.empresa},
                      {QStringLiteral("ID_ENTIDADE"), m.cliente},
                      {QStringLiteral("C_RECEBER"), 1},
                      {QStringLiteral("Titulo"), QString::fromLatin1(numero)},
                      {QStringLiteral("Valor"), 100.0},
                      {QStringLiteral("Valor_Inicial"), 100.0},
                      {QStringLiteral("Valor_Final"), 100.0},
                      {QStringLiteral("Valor_Saldo"), 100.0},
                      {QStringLiteral("Data_Lancamento"), QDate::currentDate()},
                      {QStringLiteral("Data_Vencimento"), QDate::currentDate()},
                      {QStringLiteral("Data_Vencimento_Inicial"), QDate::currentDate()}};
    v.insert(v.end(), outros.begin(), outros.end());
    return ord::inserirLinha(banco(), MDL_TITULOS::TABELA(), v, carimbo());
  };
  t[QStringLiteral("C_PAGAR_RECEBER")] = titulo("100-1");
  // A second one with a settlement of 10,00 (the first stays unsettled: its
  // amount may be typed down to 0).
  {
    ord::Transacao tr(banco());
    const qint64 baixado = titulo("101-1");
    t[QStringLiteral("C_PAGAR_RECEBER_MOV")] = ord::inserirLinha(
        banco(), MDL_BAIXAS::TABELA_MOVIMENTOS(),
        {{QStringLiteral("Valor_Baixa"), 10.0}, {QStringLiteral("Data_Baixa"), QDate::currentDate()}}, carimbo(),
        baixado);
    MDL_BAIXAS::REGISTRA_BAIXA(banco(), baixado);
    tr.confirmar();
  }
  // A day's balance of the company typed by hand on the cash flow.
  t[QStringLiteral("C_PAGAR_RECEBER_MOV_SALDOS")] =
      MDL_FLUXO_CAIXA::SALVAR_SALDO(banco(), m.empresa, 0, MDL_GLOBAIS::DATA_SISTEMA, 50.0, carimbo());
  // The registers: the company, the customer, its payment term and a boleto to it.
  t[QStringLiteral("EMPRESAS")] = m.empresa;
  t[QStringLiteral("ENTIDADE")] = m.cliente;
  t[QStringLiteral("FORMA_PGTO")] = m.prazo;
  t[QStringLiteral("BOLETOS")] = banco().inserir(QStringLiteral("BOLETOS"), QStringLiteral("ID_BOLETO"),
                                                 {{QStringLiteral("ID_EMPRESA"), m.empresa},
                                                  {QStringLiteral("ID_ENTIDADE_SACADO"), m.cliente},
                                                  {QStringLiteral("NOSSO_NUMERO"), QStringLiteral("1")},
                                                  {QStringLiteral("VALOR"), 10.0},
                                                  {QStringLiteral("ID_BANCO"), m.banco},
                                                  {QStringLiteral("ID_BANCO_CONTA"), m.contaBanco},
                                                  {QStringLiteral("ID_BANCO_CONTA_CONVENIO"), m.convenio}});
  // An invoice of the customer with one item, as a save before would have left them.
  r.nota = banco().inserir(QStringLiteral("NOTA_FISCAL_SAIDA"), QStringLiteral("ID_NOTA_FISCAL_SAIDA"),
                           {{QStringLiteral("ID_EMPRESA"), m.empresa},
                            {QStringLiteral("NUMERO_NFe"), 77},
                            {QStringLiteral("SERIE"), 1},
                            {QStringLiteral("MODELO"), QStringLiteral("55")},
                            {QStringLiteral("ID_ENTIDADE_CLIENTE"), m.cliente},
                            {QStringLiteral("ID_FORMA_PGTO"), m.prazo}});
  t[QStringLiteral("NOTA_FISCAL_SAIDA")] = r.nota;
  ord::Valores item = {{QStringLiteral("ID_NOTA_FISCAL_SAIDA"), r.nota},
                       {QStringLiteral("ID_ITEM"), m.produto1},
                       {QStringLiteral("ID_CFOP"), m.cfop5102},
                       {QStringLiteral("ID_NCM"), m.ncm},
                       {QStringLiteral("QUANTIDADE"), 1},
                       {QStringLiteral("VALOR_UNITARIO"), 10},
                       {QStringLiteral("VALOR_SUBTOTAL"), 10},
                       {QStringLiteral("ID_ESTOQUE_DEPOSITO"), m.deposito1},
                       {QStringLiteral("DESCRI_ITEM"), QStringLiteral("Produto")},
                       {QStringLiteral("ID_CRT"), 3}};
  const auto cfop = banco().primeira(QStringLiteral("SELECT * FROM CFOP WHERE ID_CFOP = ?"), {m.cfop5102});
  for (const char* id : {"ID_ORIGEM", "ID_CST_ICMS", "ID_CST_IPI", "ID_CST_PIS", "ID_CST_COFINS", "ID_CELI"}) {
    item.emplace_back(QString::fromLatin1(id), cfop->inteiro(QString::fromLatin1(id)));
  }
  t[QStringLiteral("NOTA_FISCAL_SAIDA_ITENS")] = banco().inserir(
      QStringLiteral("NOTA_FISCAL_SAIDA_ITENS"), QStringLiteral("ID_NOTA_FISCAL_SAIDA_ITEM"), item);
  // The invoice's instalment.
  r.parcela = titulo("77-1", {{QStringLiteral("ID_NOTA_FISCAL_SAIDA"), r.nota}});
  // The item's import declaration and addition, typed in the item's frame.
  for (const ord::Tabela* di : {&MDL_NF_ITENS::TABELA_DI(), &MDL_NF_ITENS::TABELA_DI_ADICAO()}) {
    t[di->nome] = banco().inserir(di->nome, di->chave,
                                  {{QStringLiteral("ID_NOTA_FISCAL_SAIDA_ITEM"), t[QStringLiteral("NOTA_FISCAL_SAIDA_ITENS")]},
                                   {QStringLiteral("ID_NOTA_FISCAL_SAIDA"), r.nota}});
  }
  // The fiscal registers' rows: the world's CFOP and NCM, and an NF-e template of the company.
  t[QStringLiteral("CFOP")] = m.cfop5102;
  t[QStringLiteral("NCM")] = m.ncm;
  // A state's rates, its interstate rate to another state, and an exception of the world's NCM in it.
  const auto estado = [](const char* uf) {
    return banco().escalar(QStringLiteral("SELECT ID_ESTADO FROM ESTADOS WHERE UF = ?"), {QString::fromLatin1(uf)}).toLongLong();
  };
  t[QStringLiteral("ESTADOS")] = estado("SP");
  t[QStringLiteral("ESTADOS_ALIQ_DESTINO")] =
      banco()
          .escalar(QStringLiteral("SELECT ID_ESTADO_ALI_INTER FROM ESTADOS_ALIQ_DESTINO WHERE ID_ESTADO_ORIGEM = ? "
                                  "AND ID_ESTADO_DESTINO = ?"),
                   {estado("SP"), estado("RJ")})
          .toLongLong();
  t[QStringLiteral("NCM_EXCECOES_ESTADO")] = banco().inserir(
      QStringLiteral("NCM_EXCECOES_ESTADO"), QStringLiteral("ID_NCM_EXCECAO"),
      {{QStringLiteral("ID_NCM"), m.ncm}, {QStringLiteral("ID_ESTADO"), estado("RJ")},
       {QStringLiteral("ICMS_INTER_ESTADUAL"), 12.0}, {QStringLiteral("ICMS_INTERNO"), 20.0}});
  t[QStringLiteral("NOTA_FISCAL_SAIDA_MODELOS")] =
      banco().inserir(QStringLiteral("NOTA_FISCAL_SAIDA_MODELOS"), QStringLiteral("ID_MODELO_NFe"),
                      {{QStringLiteral("ID_EMPRESA"), m.empresa},
                       {QStringLiteral("Nome_Modelo"), QStringLiteral("Venda")},
                       {QStringLiteral("SERIE"), 1}});
  // A production order of the first product, from a sales order of its own,
  // and an employee to report it; its reports post to the first warehouse.
  const qint64 pedidoOp = PV::GRAVAR_CABECALHO(
      banco(), {.idEmpresa = m.empresa, .idEntidade = m.cliente, .idFormaPgto = m.prazo}, carimbo());
  const qint64 linhaOp = PV::GRAVAR_ITEM(
      banco(), {.idPedidoVenda = pedidoOp, .idItem = m.produto1, .quantidade = 5, .valorUnitario = 10}, carimbo());
  r.op = MDL_PCP::CRIAR_OP(banco(), {.idItem = m.produto1, .prazoEntrega = MDL_GLOBAIS::DATA_SISTEMA.addDays(30)},
                           {MDL_PCP::ADICIONAR_PCP(banco(), linhaOp, carimbo())}, carimbo())
             .id;
  // Another line of that order entered in planning, not yet in an order.
  r.pcp = MDL_PCP::ADICIONAR_PCP(
      banco(),
      PV::GRAVAR_ITEM(banco(), {.idPedidoVenda = pedidoOp, .idItem = m.produto1, .quantidade = 3, .valorUnitario = 10},
                      carimbo()),
      carimbo());
  banco().inserir(QStringLiteral("ENTIDADE"), QStringLiteral("ID_ENTIDADE"),
                  {{QStringLiteral("RazaoSocial"), QStringLiteral("Operador Souza")},
                   {QStringLiteral("Tipo_Funcionario"), 1}});
  // The first product's register, bill of materials and a routing step; the
  // world's machine with a stoppage and a material; a tracking movement.
  t[QStringLiteral("ITEM")] = m.produto1;
  t[QStringLiteral("ITEM_ESTRUTURA")] = m.linhaEstrutura;
  const qint64 roteiro = ord::inserirLinha(banco(), MDL_FICHA_TECNICA::TABELA_ROTEIROS(),
                                           {{QStringLiteral("Roteiro_Nome"), QStringLiteral("Torneamento")}}, carimbo(),
                                           m.produto1);
  t[QStringLiteral("ITEM_ROTEIROS_OPERACOES")] =
      ord::inserirLinha(banco(), MDL_FICHA_TECNICA::TABELA_ETAPAS(),
                        {{QStringLiteral("Sequencia"), 10}, {QStringLiteral("ID_ITEM"), m.produto1}}, carimbo(), roteiro);
  t[QStringLiteral("MAQUINAS_EQUIPAMENTOS")] = m.maquina;
  const qint64 parada = banco().inserir(QStringLiteral("MAQUINAS_EQUIPAMENTOS_MANUTENCAO"),
                                        QStringLiteral("ID_MAQUINA_EQUIPAMENTO_MANUTENCAO"),
                                        {{QStringLiteral("ID_EMPRESA"), m.empresa},
                                         {QStringLiteral("ID_MAQUINA_EQUIPAMENTO"), m.maquina},
                                         {QStringLiteral("Tipo_Manutencao"), QStringLiteral("Corretiva")},
                                         {QStringLiteral("Data_Parada"), MDL_GLOBAIS::DATA_SISTEMA},
                                         {QStringLiteral("Horas_Paradas"), 1.0}});
  t[QStringLiteral("MAQUINAS_EQUIPAMENTOS_MANUTENCAO")] = parada;
  t[QStringLiteral("MAQUINAS_EQUIPAMENTOS_MANUTENCAO_ITENS")] =
      banco().inserir(QStringLiteral("MAQUINAS_EQUIPAMENTOS_MANUTENCAO_ITENS"),
                      QStringLiteral("ID_MAQUINA_EQUIPAMENTO_MANUTENCAO_ITEM"),
                      {{QStringLiteral("ID_EMPRESA"), m.empresa},
                       {QStringLiteral("ID_MAQUINA_EQUIPAMENTO_MANUTENCAO"), parada},
                       {QStringLiteral("ID_MAQUINA_EQUIPAMENTO"), m.maquina},
                       {QStringLiteral("ID_ITEM"), m.produto2},
                       {QStringLiteral("Data_Uso"), MDL_GLOBAIS::DATA_SISTEMA},
                       {QStringLiteral("Quantidade"), 1.0},
                       {QStringLiteral("Valor"), 2.0}});
  r.rastreio = banco().inserir(QStringLiteral("RASTREIO"), QStringLiteral("ID_RASTREIO"),
                               {{QStringLiteral("DESCRICAO_RASTREIO"), QStringLiteral("Container 7")}});
  // The balance of the first product in the first warehouse, counted on the stock screen.
  t[QStringLiteral("ESTOQUE_DEPOSITOS_PROD")] = MDL_ESTOQUE::SALDO_VIVO(banco(), m.deposito1, m.produto1);
  // The documents' lists show the day's documents.
  const QDate hoje = MDL_GLOBAIS::DATA_SISTEMA;
  banco().executar(QStringLiteral("UPDATE VALES SET Data_Vale = ? WHERE ID_VALE = ?"), {hoje, vale});
  banco().executar(QStringLiteral("UPDATE PEDIDO_VENDA SET Data_Pedido = ? WHERE ID_PEDIDO_VENDA = ?"), {hoje, pedido});
  return r;
}

// Frames whose boxes are not typed here, with the reason: the row they would
// be opened on does not take the edit. A listed frame a screen no longer
// has fails, so the list stays true.
struct SemDigitacao {
  const char* tela;
  const char* tabela;
  const char* motivo;
};

const std::vector<SemDigitacao> kSemDigitacao = {};

// Frames whose save adds a row rather than changing an opened one (a
// shop-floor report is only ever added to its order): opened on their
// document, "nothing written" is no new row and no stock movement, and
// "stored as shown" is read from the row the save added.
struct SoAcrescenta {
  const char* tela;
  const char* tabela;
};
const SoAcrescenta kSoAcrescentam[] = {{"Form_OF", "ORDEM_PRODUCAO_LANCAMENTO"},
                                       {"Form_TrackerID", "RASTREIO_MOVIMENTOS"},
                                       {"Form_PCP", "ORDEM_PRODUCAO"}};

bool soAcrescenta(const QString& tela, const QString& tabela) {
  return std::any_of(std::begin(kSoAcrescentam), std::end(kSoAcrescentam), [&](const SoAcrescenta& s) {
    return tela == QLatin1String(s.tela) && tabela.compare(QLatin1String(s.tabela), Qt::CaseInsensitive) == 0;
  });
}

// A box whose screen refuses a text that is no number with a message of its
// own, which names the box by what it holds rather than by its caption.
struct RecusaDaTela {
  const char* tela;
  const char* caixa;
  const char* mensagem;
};
const RecusaDaTela kRecusasDaTela[] = {
    {"Form_RecebimentoMaterial", "txt_Quantidade", "Adicione uma quantidade válida."},
    // A quotation without a price above 0 is no offer: the screen asks for one.
    {"Form_Cotacao", "txt_vl_Unitario_Original", "Adicione um Valor Unitário válido."},
    // Neither quantity of the report holds a number: the report asks for one.
    {"Form_OF", "txt_QtdeAprovada", "Adicione uma Quantidade, seja ela aprovada ou reprovada."},
    {"Form_Orcamento", "txt_prazo_entrega_item", "Digite apenas números no campo Prazo de Entrega (em dias)"},
    {"Form_OF", "txt_QtdeRefugo", "Adicione uma Quantidade, seja ela aprovada ou reprovada."},
    // A scrap is saved with its reason: the report asks for it before anything is written.
    {"Form_OF", "txt_QtdeRefugo", "Adicione um motivo de refugo."},
};

bool recusaDaTela(const QString& tela, const QString& caixa, const QString& mensagem) {
  return std::any_of(std::begin(kRecusasDaTela), std::end(kRecusasDaTela), [&](const RecusaDaTela& r) {
    return tela == QLatin1String(r.tela) && caixa == QLatin1String(r.caixa) && mensagem == QString::fromUtf8(r.mensagem);
  });
}

const SemDigitacao* semDigitacao(const QString& tela, const QString& tabela) {
  for (const SemDigitacao& s : kSemDigitacao) {
    if (tela == QLatin1String(s.tela) && tabela.compare(QLatin1String(s.tabela), Qt::CaseInsensitive) == 0) return &s;
  }
  return nullptr;
}

class NumerosDigitadosNasTelas : public teste::TelasRegistradas {
 protected:
  // The frame of the table opened on row `id`, as the user opens it: the
  // screens whose component lists its rows are worked through the lists
  // (the document's row clicked, then the line's double-clicked); the others
  // by their own steps below.
  void abrirQuadro(const QString& nome, QWidget* tela, const QString& tabela, qint64 id) {
    if (nome == QLatin1String("Form_Estoque")) {
      // The item clicked, then its balance in the warehouse double-clicked.
      auto* itens = tela->findChild<QTreeView*>(QStringLiteral("ListV_Estoque"));
      auto* saldos = tela->findChild<QTreeView*>(QStringLiteral("ListV_Depositos"));
      ASSERT_TRUE(itens && saldos);
      ASSERT_TRUE(teste::cliqueNaLinha(itens, linhas.m.produto1)) << emVista(itens, linhas.m.produto1);
      ASSERT_NO_FATAL_FAILURE(abrirLinha(saldos, id));
      ASSERT_TRUE(static_cast<Form_Estoque*>(tela)->saldoEscolhido() == id);
      return;
    }
    if (nome == QLatin1String("Form_AliquotasEstado")) {
      // The state double-clicked opens its rates and lists its pairs; a
      // pair double-clicked there opens its interstate rate.
      const bool par = tabela.compare(QLatin1String("ESTADOS_ALIQ_DESTINO"), Qt::CaseInsensitive) == 0;
      const qint64 estado =
          par ? banco().escalar(QStringLiteral("SELECT ID_ESTADO_ORIGEM FROM ESTADOS_ALIQ_DESTINO WHERE ID_ESTADO_ALI_INTER = ?"),
                                {id}).toLongLong()
              : id;
      auto* estados = tela->findChild<QTreeView*>(QStringLiteral("lstv_Aliquotas"));
      ASSERT_TRUE(estados);
      ASSERT_NO_FATAL_FAILURE(abrirLinha(estados, estado));
      if (!par) return;
      auto* destinos = tela->findChild<QTreeView*>(QStringLiteral("lstv_Estados_Destino"));
      ASSERT_TRUE(destinos);
      ASSERT_NO_FATAL_FAILURE(abrirLinha(destinos, id));
      return;
    }
    if (nome == QLatin1String("Form_OF")) {
      // The order double-clicked opens a new report on it; the employee is what its save asks first.
      auto* ordens = tela->findChild<QTreeView*>(QStringLiteral("LstV_OP"));
      ASSERT_TRUE(ordens);
      ASSERT_NO_FATAL_FAILURE(abrirLinha(ordens, id));
      auto* colaborador = tela->findChild<QComboBox*>(QStringLiteral("cbo_Colaborador"));
      ASSERT_TRUE(colaborador);
      escolher(colaborador, QStringLiteral("Operador Souza"));
      return;
    }
    if (nome == QLatin1String("Form_TrackerID")) {
      // The tracking number clicked, then a new movement added to it.
      auto* rastreios = tela->findChild<QTreeView*>(QStringLiteral("lstv_Rastreio"));
      auto* novo = tela->findChild<QAbstractButton*>(QStringLiteral("cmd_Add_movimentos"));
      ASSERT_TRUE(rastreios && novo);
      ASSERT_TRUE(teste::cliqueNaLinha(rastreios, id)) << emVista(rastreios, id);
      mostrarAbas(novo);
      QTest::mouseClick(novo, Qt::LeftButton);
      return;
    }
    if (nome == QLatin1String("Form_PCP")) {
      // The entry ticked (the click lands on its tick box, or its
      // double-click ticks it); the button opens the new order's frame, whose
      // lead time is what its save asks first.
      auto* entradas = tela->findChild<QTreeView*>(QStringLiteral("LstV_PCP_OP"));
      auto* itens = tela->findChild<QAbstractButton*>(QStringLiteral("cmd_itens"));
      auto* prazo = tela->findChild<QLineEdit*>(QStringLiteral("txt_PrazoEntrega"));
      ASSERT_TRUE(entradas && itens && prazo);
      ASSERT_TRUE(teste::cliqueNaLinha(entradas, id)) << emVista(entradas, id);
      const auto marcada = [&] {
        return entradas->currentIndex().siblingAtColumn(1).data(Qt::CheckStateRole).toInt() == Qt::Checked;
      };
      if (!marcada()) duploClique(entradas);
      ASSERT_TRUE(marcada());
      QTest::mouseClick(itens, Qt::LeftButton);
      ASSERT_TRUE(prazo->isVisible()) << prompts.textos().join(QStringLiteral(" | ")).toStdString();
      QTest::keyClicks(prazo, MDL_GLOBAIS::DATA_SISTEMA.addDays(30).toString(QStringLiteral("dd/MM/yyyy")));
      return;
    }
    if (nome == QLatin1String("Form_EMPRESAS")) {
      auto* empresas = tela->findChild<QTreeView*>(QStringLiteral("lstv_empresa"));
      ASSERT_TRUE(empresas);
      ASSERT_NO_FATAL_FAILURE(abrirLinha(empresas, id));
      return;
    }
    if (nome == QLatin1String("Form_Financeiro_Fluxo")) {
      auto* saldos = tela->findChild<QTreeView*>(QStringLiteral("LstV_Saldos"));
      ASSERT_TRUE(saldos);
      mostrarAbas(saldos);
      ASSERT_NO_FATAL_FAILURE(abrirLinha(saldos, id));
      return;
    }
    if (nome == QLatin1String("Form_Financeiro")) {
      auto* f = static_cast<Form_Financeiro*>(tela);
      // A settlement is opened below its title.
      const bool baixa = tabela.compare(MDL_BAIXAS::TABELA_MOVIMENTOS().nome, Qt::CaseInsensitive) == 0;
      const qint64 titulo =
          baixa ? banco()
                      .escalar(QStringLiteral("SELECT ID_C_PAGAR_RECEBER FROM C_PAGAR_RECEBER_MOV WHERE "
                                              "ID_C_PAGAR_RECEBER_MOV = ?"),
                               {id})
                      .toLongLong()
                : id;
      f->titulo().RECEBE_ID_PESQUISA(linhas.m.cliente);
      // Every title of the participant, settled ones too (a value of 0 typed before settles it).
      auto* todos = tela->findChild<QAbstractButton*>(QStringLiteral("opt_todos"));
      ASSERT_TRUE(todos);
      QTest::mouseClick(todos, Qt::LeftButton);
      auto* pesquisar = tela->findChild<QAbstractButton*>(QStringLiteral("cmd_PESQUISAR"));
      ASSERT_TRUE(pesquisar);
      QTest::mouseClick(pesquisar, Qt::LeftButton);
      ord::ControleCadastro& titulos = f->titulo().titulos();
      clicarLinha(titulos.lista(), titulo);
      duploClique(titulos.lista());
      if (baixa) {
        auto* baixas = tela->findChild<QTreeView*>(QStringLiteral("LstV_Movimentacao"));
        ASSERT_TRUE(baixas);
        mostrarAbas(baixas);
        ASSERT_NO_FATAL_FAILURE(abrirLinha(baixas, id));
      }
      return;
    }
    if (nome == QLatin1String("Form_FATURAMENTO")) {
      auto* f = static_cast<Form_FATURAMENTO*>(tela);
      f->abrirNotaDaConsulta(linhas.nota, QStringLiteral("77"));
      // The header is changed after EDITAR; the items in the invoice as it is shown.
      const bool cabecalho = tabela == MDL_NF_SAIDA::TABELA().nome;
      if (cabecalho) {
        auto* editar = tela->findChild<QAbstractButton*>(QStringLiteral("cmd_Editar_NF"));
        ASSERT_TRUE(editar);
        mostrarAbas(editar);
        QTest::mouseClick(editar, Qt::LeftButton);
      }
      // What the confirm requires of the header.
      const auto escolherTexto = [&](const char* caixa, const char* texto) {
        auto* cbo = tela->findChild<QComboBox*>(QString::fromLatin1(caixa));
        ASSERT_TRUE(cbo) << caixa;
        const int i = cbo->findText(QString::fromUtf8(texto));
        ASSERT_GE(i, 0) << caixa << ' ' << texto;
        cbo->setCurrentIndex(i);
        Q_EMIT cbo->activated(i);
      };
      escolherTexto("cbo_serie", "1");
      escolherTexto("cbo_Tipo_operacao", "1 - Saida");
      escolherTexto("cbo_consumidor_final", "0 - Normal");
      escolherTexto("cbo_tipo_pagamento", "0 - Pagamento à vista");
      escolherTexto("cbo_Meio_Pagamento", "15 - Boleto Bancário");
      escolherTexto("cbo_FreteporConta", "9 - Sem Frete");
      MDL_GLOBAIS::ID_PESQUISA_ENTIDADE = linhas.m.cliente;
      f->cliente().RECEBE_ID_BUSCA();
      if (tabela.compare(MDL_TITULOS::TABELA().nome, Qt::CaseInsensitive) == 0) {
        auto* parcelas = tela->findChild<QTreeView*>(QStringLiteral("LstV_CReceber"));
        ASSERT_TRUE(parcelas);
        mostrarAbas(parcelas);
        ASSERT_NO_FATAL_FAILURE(abrirLinha(parcelas, id));
        return;
      }
      if (!cabecalho) {
        QTreeView* lista = tela->findChild<QTreeView*>(QStringLiteral("LstV_NFItens"));
        ASSERT_TRUE(lista);
        mostrarAbas(lista);
        // An import declaration or addition is opened with its item.
        const bool doItem = tabela == MDL_NF_ITENS::TABELA_DI().nome || tabela == MDL_NF_ITENS::TABELA_DI_ADICAO().nome;
        clicarLinha(lista, doItem ? linhas.porTabela.at(MDL_NF_ITENS::TABELA_ITENS().nome) : id);
        duploClique(lista);
        ASSERT_TRUE(f->itens().quadroAberto());
      }
      return;
    }
    for (ord::ControleCadastro* k : tela->findChildren<ord::ControleCadastro*>()) {
      const ord::Tabela& t = k->descricao().tabela;
      if (t.nome.compare(tabela, Qt::CaseInsensitive) != 0 || !k->descricao().quadro) continue;
      ASSERT_TRUE(k->lista()) << tabela.toStdString();
      if (!abrirPais(tela, k, id)) return;
      mostrarAbas(k->lista());
      ASSERT_NO_FATAL_FAILURE(abrirLinha(k->lista(), id));
      ASSERT_TRUE(k->quadroAberto()) << nome.toStdString() << ' ' << tabela.toStdString();
      ASSERT_EQ(k->idEdicao(), id) << nome.toStdString() << ' ' << tabela.toStdString();
      return;
    }
    FAIL() << nome.toStdString() << ": nenhum quadro de " << tabela.toStdString();
  }

  // The documents above the row `id` of `k`'s table, outermost first (a
  // line of a line, as a quote item's structure, under its item under its
  // quote): each one's row clicked in its list and, when the rows below it
  // show only once it is opened, opened as its double-click does (a machine,
  // then its stoppage). False (the failure told) when a row is not there to click.
  bool abrirPais(QWidget* tela, ord::ControleCadastro* k, qint64 id) {
    const ord::Tabela& t = k->descricao().tabela;
    if (t.pai.isEmpty()) return true;
    const qint64 pai =
        banco().escalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(t.pai, t.nome, t.chave), {id}).toLongLong();
    for (ord::ControleCadastro* doc : tela->findChildren<ord::ControleCadastro*>()) {
      if (doc == k || !doc->lista() || doc->descricao().tabela.chave.compare(t.pai, Qt::CaseInsensitive) != 0) {
        continue;
      }
      if (!abrirPais(tela, doc, pai)) return false;
      // Of two lists of the same documents by state (pending, sent), the one that holds it.
      if (!ids(doc->lista()).contains(pai)) continue;
      mostrarAbas(doc->lista());
      if (!teste::cliqueNaLinha(doc->lista(), pai)) {
        ADD_FAILURE() << emVista(doc->lista(), pai);
        return false;
      }
      // A document whose lines show only once it is opened is opened, as its double-click does.
      if (!ids(k->lista()).contains(id) || !k->lista()->isVisible()) duploClique(doc->lista());
    }
    return true;
  }

  // The screen opened afresh, its frame open on the table's row, `texto`
  // typed into the box and the frame's save button pressed.
  void digitarESalvar(const QString& nome, const CaixaDeclarada& modelo, const QString& texto) {
    const QString onde = nome + QLatin1Char('.') + modelo.nomeCaixa + QStringLiteral(" <- ") + texto;
    SCOPED_TRACE(onde.toStdString());
    const bool acrescenta = soAcrescenta(nome, modelo.tabela);
    const auto linha = linhas.porTabela.find(modelo.tabela.toUpper());
    ASSERT_TRUE(acrescenta || linha != linhas.porTabela.end()) << "nenhuma linha de " << modelo.tabela.toStdString();
    // A frame that only adds is opened on its document (the order, the
    // tracking number, the planning entry a new order is made of).
    const auto documentoDe = [&](const QString& t) {
      if (t.compare(QLatin1String("RASTREIO_MOVIMENTOS"), Qt::CaseInsensitive) == 0) return linhas.rastreio;
      if (t.compare(QLatin1String("ORDEM_PRODUCAO"), Qt::CaseInsensitive) == 0) return linhas.pcp;
      return linhas.op;
    };
    const qint64 documento = documentoDe(modelo.tabela);
    // The invoice's instalment is a title of the invoice, not the finance screen's.
    const bool parcela = nome == QLatin1String("Form_FATURAMENTO") &&
                         modelo.tabela.compare(MDL_TITULOS::TABELA().nome, Qt::CaseInsensitive) == 0;
    const qint64 aberto = acrescenta ? documento : parcela ? linhas.parcela : linha->second;
    QWidget* tela = ord::Telas::abrir(nome);
    ASSERT_TRUE(tela);
    const auto fechar = qScopeGuard([&] {
      for (ord::ControleCadastro* k : tela->findChildren<ord::ControleCadastro*>()) k->esquecerAlteracoes();
      QPointer<QWidget> janela = tela->window();
      ord::Telas::esquecerInstancias();
      delete janela.data();
    });
    prompts.limpar();
    const int partes = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    abrirQuadro(nome, tela, modelo.tabela, aberto);
    if (falhouDesde(partes)) return;
    const std::string mensagensAbertura = prompts.textos().join(QStringLiteral(" | ")).toStdString();
    const ord::Tabela t = tabelaDe(tela, modelo.tabela);
    QWidget* caixa = tela->findChild<QWidget*>(modelo.nomeCaixa);
    ASSERT_TRUE(caixa);
    QLineEdit* e = linhaDe(caixa);
    ASSERT_TRUE(e) << "caixa sem linha de texto";
    // What "nothing written" compares: the row opened, or for a frame that
    // only adds, the table's last key and the stock's movements.
    const auto estado = [&] {
      if (!acrescenta) return textosDaLinha(t.nome, t.chave, aberto);
      return QStringList{banco().escalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(t.chave, t.nome)).toString(),
                         banco().escalar(QStringLiteral("SELECT COUNT(*) FROM ESTOQUE_MOVIMENTOS")).toString()};
    };
    const QStringList antes = estado();
    mostrarAbas(e);
    e->setFocus(Qt::MouseFocusReason);
    e->selectAll();
    QTest::keyClicks(e, texto);
    const QString digitado = e->text();
    prompts.limpar();
    ASSERT_FALSE(modelo.salvar.isEmpty()) << "quadro sem botão de salvar conhecido";
    auto* salvar = tela->findChild<QAbstractButton*>(modelo.salvar);
    ASSERT_TRUE(salvar) << modelo.salvar.toStdString();
    mostrarAbas(salvar);
    ASSERT_TRUE(salvar->isVisible()) << modelo.salvar.toStdString() << " fora da vista";
    ASSERT_TRUE(salvar->isEnabled()) << modelo.salvar.toStdString() << " desabilitado: " << mensagensAbertura;
    QTest::mouseClick(salvar, Qt::LeftButton);
    const QString depois = e->text();
    const QStringList mostrados = prompts.textos();
    const bool recusado = std::any_of(mostrados.begin(), mostrados.end(),
                                      [&](const QString& m) {
                                        return m.contains(modelo.regra.rotulo) ||
                                               recusaDaTela(nome, modelo.nomeCaixa, m);
                                      });
    const QStringList agora = estado();
    const std::string mensagens = mostrados.join(QStringLiteral(" | ")).toStdString();
    // A text the declaration does not take, typed as it is, is refused.
    // (A box the save fills again from others shows what was stored instead.)
    const QString mostradoAoSalvar = depois.trimmed().isEmpty() ? digitado : depois;
    const std::optional<double> lido = ord::lerNumeroBr(mostradoAoSalvar);
    if (mostradoAoSalvar == texto && (!lido || ord::foraDoDominio(modelo.dominio, *lido, modelo.regra.rotulo))) {
      EXPECT_TRUE(recusado) << "aceito: " << mensagens;
    }
    if (recusado) {
      EXPECT_EQ(agora, antes) << "recusado, mas gravado: " << mensagens;
      return;
    }
    // Taken: the column holds what the box shows (what it showed when saved,
    // when the save empties it), at the column's decimals.
    const QString& mostrado = mostradoAoSalvar;
    const qint64 id = acrescenta ? banco().escalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(t.chave, t.nome)).toLongLong()
                                 : aberto;
    if (acrescenta) {
      ASSERT_NE(agora.value(0), antes.value(0)) << "nem recusado nem acrescentado: " << mensagens;
    }
    const auto gravado =
        banco().primeira(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(modelo.dominio.coluna, t.nome, t.chave),
                         {id});
    ASSERT_TRUE(gravado);
    const std::optional<double> n = ord::lerNumeroBr(mostrado);
    if (mostrado.trimmed().isEmpty()) {
      EXPECT_EQ(gravado->numero(0), 0.0) << mensagens;
      return;
    }
    ASSERT_TRUE(n) << "a caixa mostra \"" << mostrado.toStdString() << "\": " << mensagens;
    // At the column's decimals, or at the fewer its box shows.
    const int escrita = ord::casasDaEscrita(modelo.regra);
    const int casas = escrita >= 0 ? std::min(modelo.dominio.casas, escrita) : modelo.dominio.casas;
    EXPECT_EQ(ord::arredondar(gravado->numero(0), casas), ord::arredondar(*n, casas))
        << "a caixa mostra \"" << mostrado.toStdString() << "\", gravado " << gravado->texto(0).toStdString()
        << ": " << mensagens;
    // A box still showing after the save shows the very number stored, no digit more.
    if (!depois.trimmed().isEmpty()) {
      EXPECT_EQ(gravado->numero(0), *n) << "a caixa mostra \"" << mostrado.toStdString() << "\", gravado "
                                        << gravado->texto(0).toStdString() << ": " << mensagens;
    }
  }

  // A fatal failure since the test's result had `partes` parts: this box's
  // own, not one an earlier box left (which would skip every box after it).
  static bool falhouDesde(int partes) {
    const ::testing::TestResult* r = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int i = partes; i < r->total_part_count(); ++i) {
      if (r->GetTestPartResult(i).fatally_failed()) return true;
    }
    return false;
  }

  // The row clicked and double-clicked, as a user opens it.
  static void abrirLinha(QAbstractItemView* lista, qint64 id) {
    ASSERT_TRUE(teste::cliqueNaLinha(lista, id)) << emVista(lista, id);
    duploClique(lista);
  }

  // Why a list's row is not there to click: the rows it shows, and whether it is in sight.
  static std::string emVista(QAbstractItemView* lista, qint64 id) {
    QStringList listados;
    for (qint64 i : ids(lista)) listados << QString::number(i);
    return QStringLiteral("%1: linha %2 não está entre [%3]%4")
        .arg(lista->objectName())
        .arg(id)
        .arg(listados.join(QLatin1Char(' ')), lista->isVisible() ? QString() : QStringLiteral(", fora da vista"))
        .toStdString();
  }

  static ord::Tabela tabelaDe(QWidget* tela, const QString& nome) {
    for (ord::ControleCadastro* k : tela->findChildren<ord::ControleCadastro*>()) {
      if (k->descricao().tabela.nome.compare(nome, Qt::CaseInsensitive) == 0) return k->descricao().tabela;
    }
    if (nome.compare(MDL_NF_SAIDA::TABELA().nome, Qt::CaseInsensitive) == 0) return MDL_NF_SAIDA::TABELA();
    if (nome.compare(MDL_NF_ITENS::TABELA_ITENS().nome, Qt::CaseInsensitive) == 0) return MDL_NF_ITENS::TABELA_ITENS();
    for (const Mapa& m : kMapas) {
      if (nome.compare(m.tabela().nome, Qt::CaseInsensitive) == 0) return m.tabela();
    }
    ADD_FAILURE() << "sem tabela " << nome.toStdString();
    return {};
  }

  Linhas linhas;
};

TEST_P(NumerosDigitadosNasTelas, CadaCaixaDigitadaESalvaRecusaNomeandoACaixaOuGravaOQueMostra) {
  linhas = criarLinhas();
  const QStringList nomes = ord::Telas::nomes();
  std::vector<std::pair<QString, CaixaDeclarada>> caixas;
  for (const QString& n : nomes) {
    QWidget* tela = ord::Telas::abrir(n);
    ASSERT_TRUE(tela) << n.toStdString();
    for (const CaixaDeclarada& c : caixasDeclaradas(n, tela)) caixas.emplace_back(n, c);
    QPointer<QWidget> janela = tela->window();
    ord::Telas::esquecerInstancias();
    delete janela.data();
  }
  ASSERT_FALSE(caixas.empty());
  QSet<const SemDigitacao*> vistos;
  for (const auto& [n, c] : caixas) {
    if (const SemDigitacao* s = semDigitacao(n, c.tabela)) {
      vistos.insert(s);
      continue;
    }
    for (const QString& t : digitados(c.dominio)) digitarESalvar(n, c, t);
  }
  for (const SemDigitacao& s : kSemDigitacao) {
    EXPECT_TRUE(vistos.contains(&s)) << "listado e sem caixa declarada: " << s.tela << ' ' << s.tabela;
  }
}

// The numbers typed in a question: the frame opened on a user, the control
// clicked, each text answered to its question, and the frame's save pressed.
// Either refused naming the number with nothing written, or stored as the
// declaration writes what was typed.
TEST_P(NumerosDigitadosNasTelas, CadaNumeroDigitadoNumaPerguntaRecusaNomeandoOuGravaODigitado) {
  const qint64 usuario = teste::criarUsuario({"bia", "s1", "Bia Lima", {}});
  for (const Pergunta& p : kPerguntas) {
    const QString tabela = QString::fromLatin1(p.tabela);
    const ord::DominiosDaTabela* dominios = ord::dominiosDe(tabela);
    ASSERT_TRUE(dominios && dominios->de(QString::fromLatin1(p.coluna))) << p.tabela << '.' << p.coluna;
    const ord::DominioNumero d = *dominios->de(QString::fromLatin1(p.coluna));
    for (const QString& texto : digitados(d)) {
      SCOPED_TRACE((QString::fromLatin1(p.controle) + QStringLiteral(" <- ") + texto).toStdString());
      QWidget* tela = ord::Telas::abrir(QString::fromLatin1(p.tela));
      ASSERT_TRUE(tela);
      const auto fechar = qScopeGuard([&] {
        QPointer<QWidget> janela = tela->window();
        ord::Telas::esquecerInstancias();
        delete janela.data();
      });
      auto* usuarios = tela->findChild<QTreeView*>(QStringLiteral("lstv_Usuarios"));
      auto* controle = tela->findChild<QAbstractButton*>(QString::fromLatin1(p.controle));
      auto* salvar = tela->findChild<QAbstractButton*>(QString::fromLatin1(p.salvar));
      ASSERT_TRUE(usuarios && controle && salvar);
      ASSERT_NO_FATAL_FAILURE(abrirLinha(usuarios, usuario));
      ASSERT_TRUE(controle->isVisible()) << "quadro fechado";
      const QStringList antes = textosDaLinha(tabela, QStringLiteral("ID_USUARIO"), usuario);
      // On the mark's box itself: a mark already ticked is unticked first.
      auto* marca = qobject_cast<QCheckBox*>(controle);
      ASSERT_TRUE(marca);
      const QPoint caixaDaMarca(8, marca->height() / 2);
      if (marca->isChecked()) QTest::mouseClick(marca, Qt::LeftButton, {}, caixaDaMarca);
      ASSERT_FALSE(marca->isChecked());
      prompts.limpar();
      prompts.responderTexto(texto);
      QTest::mouseClick(marca, Qt::LeftButton, {}, caixaDaMarca);
      ASSERT_EQ(prompts.exibidos().size(), 1u) << "nenhuma pergunta";
      prompts.limpar();
      QTest::mouseClick(salvar, Qt::LeftButton);
      const QStringList mostrados = prompts.textos();
      const std::string mensagens = mostrados.join(QStringLiteral(" | ")).toStdString();
      const bool recusado = std::any_of(mostrados.begin(), mostrados.end(),
                                        [&](const QString& m) { return m.contains(d.rotulo); });
      const std::optional<double> lido = ord::lerNumeroBr(texto);
      if (!lido || ord::foraDoDominio(d, *lido, d.rotulo)) {
        EXPECT_TRUE(recusado) << "aceito: " << mensagens;
      }
      if (recusado) {
        EXPECT_EQ(textosDaLinha(tabela, QStringLiteral("ID_USUARIO"), usuario), antes) << "recusado, mas gravado";
        continue;
      }
      ASSERT_TRUE(lido) << mensagens;
      const auto gravado = banco().primeira(
          QStringLiteral("SELECT %1 FROM %2 WHERE ID_USUARIO = ?").arg(QString::fromLatin1(p.coluna), tabela), {usuario});
      ASSERT_TRUE(gravado);
      EXPECT_EQ(gravado->numero(0), ord::arredondar(*lido, d.casas)) << mensagens;
    }
  }
}

ORDANIX_NOS_DOIS_MOTORES(NumerosDigitadosNasTelas);

}  // namespace

}  // namespace test_numeros_das_telas
