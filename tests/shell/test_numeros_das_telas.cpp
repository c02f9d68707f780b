// Every number box of every screen the program opens by name that edits a
// number its module declares (platform/dominio_numero.h) takes the
// declaration's rule: -1 where the sign takes none, 20 digits, one decimal
// more than the column keeps (where the column refuses it) and "1e3" are
// refused naming that box, and what it takes is written at the column's
// decimals. The boxes are found from the screens themselves (each register
// component's boxes), the invoice item's from its map. A declared number no
// box edits is listed below with the reason; a listed number a box edits, or
// no longer declared, fails too, so the list stays true.
#include <gtest/gtest.h>

#include <QSet>

#include <cmath>

#include "invoicing/mdl_nf_itens.h"
#include "platform/dominio_numero.h"
#include "platform/formato.h"
#include "platform/regra_coluna.h"
#include "platform/telas.h"
#include "screen_kit/controle_cadastro.h"
#include "shell/apoio_telas.h"

namespace test_numeros_das_telas {

namespace {

struct SemCaixa {
  const char* numero;  // TABELA.COLUNA
  const char* motivo;
};

constexpr const char* kTotal = "total somado das linhas pelo módulo, nenhuma caixa o edita";
constexpr const char* kCabecalhoNota = "o cabeçalho da nota lê suas caixas à mão, com a declaração";
constexpr const char* kImposto = "calculado pelo módulo dos impostos do item, nenhuma caixa o edita";
constexpr const char* kSaldo = "saldo movido só pelo módulo de estoque; a contagem lê sua caixa com MDL_ESTOQUE::DOMINIO_CONTAGEM";

const SemCaixa kSemCaixa[] = {
    {"C_PAGAR_RECEBER.Valor_Inicial", "o valor inicial é o valor do título na criação"},
    {"COMPRAS_PEDIDO_ITENS.SubTotal", "quantidade vezes preço, calculado pelo módulo"},
    {"NOTA_FISCAL_ENTRADA.TT_DESCONTO", kTotal},
    {"NOTA_FISCAL_ENTRADA.TT_VALOR_NOTA", kTotal},
    {"NOTA_FISCAL_ENTRADA.TT_VALOR_PRODUTOS", kTotal},
    {"NOTA_FISCAL_SAIDA.PESO_BRUTO", "o cabeçalho da nota lê suas caixas à mão, com a declaração"},
    {"NOTA_FISCAL_SAIDA.PESO_LIQUIDO", "o cabeçalho da nota lê suas caixas à mão, com a declaração"},
    {"NOTA_FISCAL_SAIDA.QUANT_VOLUME", "o cabeçalho da nota lê suas caixas à mão, com a declaração"},
    {"NOTA_FISCAL_SAIDA.TT_VALOR_IPI_DEVOL", "o cabeçalho da nota lê suas caixas à mão, com a declaração"},
    {"NOTA_FISCAL_SAIDA.TT_VALOR_NOTA", kTotal},
    {"NOTA_FISCAL_SAIDA.TT_VALOR_PRODUTOS", kTotal},
    {"PEDIDO_VENDA.Valor_Total_Faturado", kTotal},
    {"PEDIDO_VENDA.Valor_Total_Pedido", kTotal},
    {"PEDIDO_VENDA.Valor_Total_Saldo", kTotal},
    {"PEDIDO_VENDA_ITENS.Quantidade_Entregue", "somada pelas notas fiscais, a tela só a mostra"},
    {"VALES.Valor_Total_Vale", kTotal},
    {"C_PAGAR_RECEBER.Valor", "a tela do título lê suas caixas à mão, com a declaração"},
    {"C_PAGAR_RECEBER.Valor_Desconto", "a tela do título lê suas caixas à mão, com a declaração"},
    {"C_PAGAR_RECEBER.Valor_Acrescimo", "a tela do título lê suas caixas à mão, com a declaração"},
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
    {"ESTOQUE_DEPOSITOS_PROD.QUANTIDADE", kSaldo},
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
    {"NOTA_FISCAL_SAIDA.TT_VALOR_TROCO", kCabecalhoNota},
    {"NOTA_FISCAL_SAIDA_ITENS.VALOR_TRIB", kImposto},
    {"NOTA_FISCAL_ENTRADA.TT_BC_ICMS", kTotal},
    {"NOTA_FISCAL_ENTRADA.TT_VALOR_ICMS", kTotal},
    {"NOTA_FISCAL_ENTRADA.TT_BC_ICMS_ST", kTotal},
    {"NOTA_FISCAL_ENTRADA.TT_VALOR_ICMS_ST", kTotal},
    {"NOTA_FISCAL_ENTRADA.TT_VALOR_IPI", kTotal},
    {"NOTA_FISCAL_ENTRADA.TT_VALOR_FATURA", kTotal},
};

QString nomeDoNumero(const QString& tabela, const QString& coluna) {
  return tabela.toUpper() + QLatin1Char('.') + coluna;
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
              ord::mensagemAcimaDoMaximo(r.rotulo, d.maximo()));
    EXPECT_EQ(ord::recusaDaCaixa(r, QStringLiteral("1e3")), ord::mensagemNumeroInvalido(r.rotulo));
    // One decimal more than the column keeps: refused, or written rounded.
    const QString mais = QStringLiteral("1,") + QString(d.casas, QLatin1Char('0')) + QLatin1Char('6');
    if (!d.arredonda) {
      EXPECT_EQ(ord::recusaDaCaixa(r, mais), ord::mensagemCasasDemais(r.rotulo, d.casas));
    } else {
      const ord::Escrita e = ord::escritaDaCaixa(r, mais);
      ASSERT_EQ(e.tipo, ord::Escrita::Tipo::Valor);
      EXPECT_EQ(e.valor.toDouble(), ord::arredondar(1 + 6 * std::pow(10.0, -(d.casas + 1)), d.casas));
    }
    // The largest whole number the column holds is taken as it is (a unit
    // price's largest, 13 integer digits and 10 decimals, has more digits
    // than a double keeps).
    const ord::Escrita maior = ord::escritaDaCaixa(r, ord::textoSimples(std::pow(10.0, d.inteiros) - 1));
    EXPECT_EQ(maior.tipo, ord::Escrita::Tipo::Valor) << maior.recusa.toStdString();
  }

  void conferirTela(const QString& nome, QWidget* tela) {
    for (const ord::ControleCadastro* cadastro : tela->findChildren<ord::ControleCadastro*>()) {
      const QString tabela = cadastro->descricao().tabela.nome;
      const ord::DominiosDaTabela* dominios = ord::dominiosDe(tabela);
      if (!dominios) continue;
      for (const ord::ControleCadastro::Campo& c : cadastro->descricao().campos) {
        const ord::DominioNumero* d = dominios->de(c.coluna());
        if (!d) continue;
        editados.insert(nomeDoNumero(dominios->tabela(), d->coluna));
        conferir(nome + QLatin1Char('.') + c.controle->objectName(), c.regra, *d);
      }
    }
  }
  QSet<QString> editados;
};

TEST_P(NumerosDasTelas, CadaCaixaDeNumeroDeclaradoTomaARegraDaDeclaracao) {
  const QStringList nomes = ord::Telas::nomes();
  ASSERT_FALSE(nomes.isEmpty());
  for (const QString& n : nomes) {
    QWidget* tela = ord::Telas::abrir(n);
    ASSERT_TRUE(tela) << n.toStdString();
    conferirTela(n, tela);
    if (QWidget* janela = tela->window()) janela->close();
  }
  // The invoice item's boxes are read through the module's map.
  const ord::DominiosDaTabela* itensNota = ord::dominiosDe(MDL_NF_ITENS::TABELA_ITENS().nome);
  ASSERT_TRUE(itensNota);
  for (const MDL_NF_ITENS::Coluna& c : MDL_NF_ITENS::COLUNAS_ITEM()) {
    if (const ord::DominioNumero* d = itensNota->de(c.coluna)) {
      editados.insert(nomeDoNumero(itensNota->tabela(), d->coluna));
      conferir(QStringLiteral("Form_FATURAMENTO.") + c.caixa, c, *d);
    }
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

ORDANIX_NOS_DOIS_MOTORES(NumerosDasTelas);

}  // namespace

}  // namespace test_numeros_das_telas
