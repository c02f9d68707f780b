// A number no document can hold is refused by the module's writer, whoever
// calls it: each document's writer as its screen calls it, and the shared row
// writer a register, an import or a generation goes through. A negative
// amount or quantity, a number of 20 digits, more decimals than the column
// keeps: a refusal naming the number's box, never a database error or an
// overflow of the cents, and every row of the database as before. The same
// writer takes the largest number the column holds.
#include <gtest/gtest.h>

#include <QString>

#include <functional>

#include "finance/mdl_titulos.h"
#include "platform/banco.h"
#include "platform/dominio_numero.h"
#include "platform/erro.h"
#include "platform/gravacao.h"
#include "platform/recusa.h"
#include "purchasing/mdl_pedidos_compra.h"
#include "purchasing/mdl_recebimento.h"
#include "sales/mdl_orcamento.h"
#include "sales/mdl_orcamento_operacoes.h"
#include "sales/mdl_pedido_venda.h"
#include "sales/mdl_vales.h"
#include "support/banco_teste.h"
#include "support/copia_banco.h"
#include "support/mundo.h"

namespace teste::numeros_dos_documentos {

namespace {

const ord::Carimbo kCarimboNumeros{QDate(2024, 3, 5), QTime(10, 0, 0), QStringLiteral("ana")};

ord::Banco& banco() { return ord::CONEXAO_BANCO(); }

constexpr double k20Digitos = 12345678901234567890.0;
constexpr double kMaiorValor = 9999999999999.99;  // 13 integer digits, cents

QString negativo(const char* rotulo) { return ord::mensagemNegativo(QString::fromUtf8(rotulo)); }
QString acimaDoValor(const char* rotulo) {
  return ord::mensagemAcimaDoMaximo(QString::fromUtf8(rotulo), ord::dominioValor({}, {}).maximo());
}

// One document of each kind with one line, as its screen makes them.
struct Documentos {
  qint64 vale = 0, linhaVale = 0;
  qint64 pedido = 0, linhaPedido = 0;
  qint64 orcamento = 0, linhaOrcamento = 0;
  qint64 pedidoCompra = 0, linhaPedidoCompra = 0;
  qint64 recebimento = 0, linhaRecebimento = 0;
  qint64 titulo = 0;
};

Documentos criarDocumentos(const Mundo& m) {
  Documentos d;
  namespace V = MDL_VALES;
  d.vale = V::GRAVAR_CABECALHO(banco(), {.idEmpresa = m.empresa, .idFormaPgto = m.prazo, .idEntidade = m.cliente},
                               kCarimboNumeros);
  d.linhaVale = V::GRAVAR_ITEM(banco(), {.idVale = d.vale, .idItem = m.produto1, .quantidade = 1}, kCarimboNumeros);
  namespace PV = MDL_PEDIDO_VENDA;
  d.pedido = PV::GRAVAR_CABECALHO(banco(), {.idEmpresa = m.empresa, .idEntidade = m.cliente, .idFormaPgto = m.prazo},
                                  kCarimboNumeros);
  d.linhaPedido =
      PV::GRAVAR_ITEM(banco(), {.idPedidoVenda = d.pedido, .idItem = m.produto1, .quantidade = 2}, kCarimboNumeros);
  namespace O = MDL_ORCAMENTO;
  d.orcamento = O::GRAVAR_CABECALHO(banco(), {.idEmpresa = m.empresa, .idEntidade = m.cliente}, kCarimboNumeros);
  d.linhaOrcamento =
      O::GRAVAR_ITEM(banco(), {.idOrcamento = d.orcamento, .idItem = m.produto1, .quantidade = 1}, kCarimboNumeros);
  namespace C = MDL_COMPRAS;
  d.pedidoCompra =
      C::SALVAR_PEDIDO_COMPRA(banco(), {.idEmpresa = m.empresa, .idFornecedor = m.fornecedor1}, kCarimboNumeros);
  d.linhaPedidoCompra = C::SALVAR_PEDIDO_COMPRA_ITEM(
      banco(), {.idPedido = d.pedidoCompra, .idEmpresa = m.empresa, .idItem = m.produto1, .quantidade = 1},
      kCarimboNumeros);
  namespace R = MDL_RECEBIMENTO;
  d.recebimento = ord::inserirLinha(banco(), R::TABELA_NOTA(),
                                    {{QStringLiteral("ID_EMPRESA"), m.empresa},
                                     {QStringLiteral("ID_ENTIDADE"), m.fornecedor1},
                                     {QStringLiteral("NUMERO_NFe"), 4321}},
                                    kCarimboNumeros);
  R::Item i;
  i.idNota = d.recebimento;
  i.idCfop = m.cfop5102;
  i.idProduto = m.produto1;
  i.idUnidade = m.unidade;
  i.idDeposito = m.deposito1;
  i.quantidade = 1;
  i.valorUnitario = 2.5;
  d.linhaRecebimento = R::GRAVAR_ITEM(banco(), i, kCarimboNumeros);
  d.titulo = ord::inserirLinha(banco(), MDL_TITULOS::TABELA(),
                               {{QStringLiteral("ID_EMPRESA"), m.empresa},
                                {QStringLiteral("C_RECEBER"), 1},
                                {QStringLiteral("Valor"), 100.0},
                                {QStringLiteral("Valor_Final"), 100.0},
                                {QStringLiteral("Valor_Saldo"), 100.0},
                                {QStringLiteral("Data_Vencimento"), QDate(2024, 4, 5)},
                                {QStringLiteral("Data_Vencimento_Inicial"), QDate(2024, 4, 5)}},
                               kCarimboNumeros);
  return d;
}

MDL_RECEBIMENTO::Item itemRecebido(const Mundo& m, const Documentos& d) {
  MDL_RECEBIMENTO::Item i;
  i.idNota = d.recebimento;
  i.idItemNf = d.linhaRecebimento;
  i.idCfop = m.cfop5102;
  i.idProduto = m.produto1;
  i.idUnidade = m.unidade;
  i.idDeposito = m.deposito1;
  i.quantidade = 1;
  i.valorUnitario = 2.5;
  return i;
}

struct Caso {
  const char* oque;
  std::function<void(const Mundo&, const Documentos&)> gravar;
  QString recusa;  // the refusal's text up to the line that says nothing was written
};

std::vector<Caso> casos() {
  namespace V = MDL_VALES;
  namespace PV = MDL_PEDIDO_VENDA;
  namespace O = MDL_ORCAMENTO;
  namespace C = MDL_COMPRAS;
  namespace R = MDL_RECEBIMENTO;
  const auto titulo = [](const char* coluna, double valor) {
    return [coluna, valor](const Mundo&, const Documentos& d) {
      ord::atualizarLinha(banco(), MDL_TITULOS::TABELA(), d.titulo, {{QString::fromLatin1(coluna), valor}},
                          kCarimboNumeros);
    };
  };
  const auto cabecalhoRecebimento = [](const char* coluna, double valor) {
    return [coluna, valor](const Mundo&, const Documentos& d) {
      ord::atualizarLinha(banco(), R::TABELA_NOTA(), d.recebimento, {{QString::fromLatin1(coluna), valor}},
                          kCarimboNumeros);
    };
  };
  return {
      {"voucher header freight -5",
       [](const Mundo& m, const Documentos& d) {
         V::GRAVAR_CABECALHO(banco(),
                             {.idVale = d.vale, .valorFrete = -5, .idFormaPgto = m.prazo, .idEntidade = m.cliente},
                             kCarimboNumeros);
       },
       negativo("Valor Frete")},
      {"voucher line quantity -1",
       [](const Mundo& m, const Documentos& d) {
         V::GRAVAR_ITEM(banco(), {.idVale = d.vale, .idValeItem = d.linhaVale, .idItem = m.produto1, .quantidade = -1},
                        kCarimboNumeros);
       },
       negativo("Quantidade")},
      {"voucher line unit price -1",
       [](const Mundo& m, const Documentos& d) {
         V::GRAVAR_ITEM(banco(), {.idVale = d.vale, .idItem = m.produto1, .quantidade = 1, .valorUnit = -1},
                        kCarimboNumeros);
       },
       negativo("Valor Unitário")},
      {"sales order line quantity -1",
       [](const Mundo& m, const Documentos& d) {
         PV::GRAVAR_ITEM(banco(), {.idPedidoVenda = d.pedido, .idPedidoVendaItem = d.linhaPedido,
                                   .idItem = m.produto1, .quantidade = -1},
                         kCarimboNumeros);
       },
       negativo("Quantidade")},
      {"sales order line unit price -1",
       [](const Mundo& m, const Documentos& d) {
         PV::GRAVAR_ITEM(banco(), {.idPedidoVenda = d.pedido, .idItem = m.produto1, .quantidade = 1,
                                   .valorUnitario = -1},
                         kCarimboNumeros);
       },
       negativo("Vl.Unitário")},
      {"sales order line freight -1",
       [](const Mundo& m, const Documentos& d) {
         PV::GRAVAR_ITEM(banco(), {.idPedidoVenda = d.pedido, .idItem = m.produto1, .quantidade = 1, .frete = -1},
                         kCarimboNumeros);
       },
       negativo("Valor Frete")},
      {"sales order line of 20 digits",
       [](const Mundo& m, const Documentos& d) {
         PV::GRAVAR_ITEM(banco(), {.idPedidoVenda = d.pedido, .idItem = m.produto1, .quantidade = 1,
                                   .valorSubTotal = k20Digitos},
                         kCarimboNumeros);
       },
       acimaDoValor("Valor Total")},
      {"quote item quantity -1",
       [](const Mundo& m, const Documentos& d) {
         O::GRAVAR_ITEM(banco(), {.idOrcamento = d.orcamento, .idOrcamentoItem = d.linhaOrcamento,
                                  .idItem = m.produto1, .quantidade = -1},
                        kCarimboNumeros);
       },
       negativo("Quantidade")},
      {"quote item original unit price -1",
       [](const Mundo& m, const Documentos& d) {
         O::GRAVAR_ITEM(banco(), {.idOrcamento = d.orcamento, .idItem = m.produto1, .quantidade = 1,
                                  .valorUnitarioOriginal = -1},
                        kCarimboNumeros);
       },
       negativo("Valor Unit.Orig.")},
      {"purchase order line quantity -1",
       [](const Mundo& m, const Documentos& d) {
         C::SALVAR_PEDIDO_COMPRA_ITEM(banco(), {.idPedido = d.pedidoCompra, .idLinha = d.linhaPedidoCompra,
                                                .idEmpresa = m.empresa, .idItem = m.produto1, .quantidade = -1,
                                                .valorUnitario = 10},
                                      kCarimboNumeros);
       },
       negativo("Qtde")},
      {"purchase order line quantity of 5 decimals",
       [](const Mundo& m, const Documentos& d) {
         C::SALVAR_PEDIDO_COMPRA_ITEM(banco(), {.idPedido = d.pedidoCompra, .idLinha = d.linhaPedidoCompra,
                                                .idEmpresa = m.empresa, .idItem = m.produto1, .quantidade = 1.23456},
                                      kCarimboNumeros);
       },
       ord::mensagemCasasDemais(QStringLiteral("Qtde"), ord::kCasasQuantidade)},
      {"receipt header freight of 20 digits", cabecalhoRecebimento("TT_VALOR_FRETE", k20Digitos),
       acimaDoValor("Valor Frete")},
      {"receipt header insurance of 20 digits", cabecalhoRecebimento("TT_VALOR_SEGURO", k20Digitos),
       acimaDoValor("Valor Seguro")},
      {"receipt header gross weight of 20 digits", cabecalhoRecebimento("PESO_BRUTO", k20Digitos),
       ord::mensagemAcimaDoMaximo(QStringLiteral("Peso Bruto"), 999999999999.999)},
      {"receipt item discount of 20 digits",
       [](const Mundo& m, const Documentos& d) {
         MDL_RECEBIMENTO::Item i = itemRecebido(m, d);
         i.desconto = k20Digitos;
         R::GRAVAR_ITEM(banco(), i, kCarimboNumeros);
       },
       QString()},  // the receipt's own rule: the discount at most the line's subtotal
      {"receipt item ICMS ST of 20 digits",
       [](const Mundo& m, const Documentos& d) {
         MDL_RECEBIMENTO::Item i = itemRecebido(m, d);
         i.valorIcmsSt = k20Digitos;
         R::GRAVAR_ITEM(banco(), i, kCarimboNumeros);
       },
       acimaDoValor("Valor ICMS ST")},
      {"receipt item quantity of 20 digits",
       [](const Mundo& m, const Documentos& d) {
         MDL_RECEBIMENTO::Item i = itemRecebido(m, d);
         i.quantidade = k20Digitos;
         R::GRAVAR_ITEM(banco(), i, kCarimboNumeros);
       },
       ord::mensagemAcimaDoMaximo(QStringLiteral("Quantidade"), 99999999999.9999)},
      {"title value -1", titulo("Valor", -1), negativo("Valor do Título")},
      {"title value of 20 digits", titulo("Valor", k20Digitos), acimaDoValor("Valor do Título")},
      {"title discount -1", titulo("Valor_Desconto", -1), negativo("Desconto (-)")},
      {"title increase -1", titulo("Valor_Acrescimo", -1), negativo("Acréscimo (+)")},
      {"title increase of 20 digits", titulo("Valor_Acrescimo", k20Digitos), acimaDoValor("Acréscimo (+)")},
  };
}

class NumerosDosDocumentos : public ComBanco {
 protected:
  void SetUp() override {
    ComBanco::SetUp();
    if (IsSkipped()) return;
    mundo = construirMundo();
    documentos = criarDocumentos(mundo);
  }
  Mundo mundo;
  Documentos documentos;
};

TEST_P(NumerosDosDocumentos, UmNumeroForaDoDominioERecusadoPeloEscritorENadaEGravado) {
  for (const Caso& c : casos()) {
    SCOPED_TRACE(c.oque);
    const QByteArray antes = resumoDasLinhas();
    try {
      c.gravar(mundo, documentos);
      ADD_FAILURE() << "gravado";
    } catch (const ord::Recusa& e) {
      if (!c.recusa.isEmpty()) {
        EXPECT_EQ(e.texto().section(QLatin1Char('\n'), 0, 0), c.recusa);
      }
    } catch (const ord::Erro& e) {
      ADD_FAILURE() << "não é uma recusa: " << e.texto().toStdString();
    }
    EXPECT_EQ(resumoDasLinhas(), antes);
  }
}

// The largest amount the domain allows goes through the writer and its cents
// are the same on both engines; past it the cents function fails rather than
// overflow.
TEST_P(NumerosDosDocumentos, OMaiorValorEGravadoEOsCentavosNaoTransbordam) {
  ord::atualizarLinha(banco(), MDL_TITULOS::TABELA(), documentos.titulo, {{QStringLiteral("Valor"), kMaiorValor}},
                      kCarimboNumeros);
  EXPECT_EQ(banco()
                .escalar(QStringLiteral("SELECT ORD_CENTAVOS(Valor) FROM C_PAGAR_RECEBER WHERE ID_C_PAGAR_RECEBER = ?"),
                         {documentos.titulo})
                .toLongLong(),
            999999999999999LL);
  EXPECT_THROW(banco().escalar(QStringLiteral("SELECT ORD_CENTAVOS(?)"), {1e17}), ord::ErroBanco);
}

}  // namespace

ORDANIX_NOS_DOIS_MOTORES(NumerosDosDocumentos);

}  // namespace teste::numeros_dos_documentos
