// A line is saved only into a live document: every document's line save, as
// its screen calls it, refuses a document that another workstation deleted,
// cancelled or closed, and the edit of a line it deleted, with the state
// named, nothing written (every row of the database as before) and the
// refusal told as a refusal, not as a database failure. The same save goes
// through once the document (or the line) is live again.
#include <gtest/gtest.h>

#include <QString>

#include <functional>

#include "platform/banco.h"
#include "platform/erro.h"
#include "platform/gravacao.h"
#include "platform/recusa.h"
#include "production/mdl_pcp.h"
#include "purchasing/mdl_pedidos_compra.h"
#include "purchasing/mdl_recebimento.h"
#include "sales/mdl_orcamento.h"
#include "sales/mdl_orcamento_operacoes.h"
#include "sales/mdl_pedido_venda.h"
#include "sales/mdl_vales.h"
#include "support/auditoria.h"
#include "support/banco_teste.h"
#include "support/copia_banco.h"
#include "support/mundo.h"

namespace teste {

namespace {

const ord::Carimbo kCarimbo{QDate(2024, 3, 5), QTime(10, 0, 0), QStringLiteral("ana")};

ord::Banco& b() { return ord::CONEXAO_BANCO(); }

// A document with one live line.
struct Documento {
  qint64 id = 0, linha = 0;
};

// How one kind of document is made and how its line save is called.
struct TipoDocumento {
  QString nome;
  QString tabela, chave;            // the header
  QString tabelaLinha, chaveLinha;  // its lines
  std::function<Documento(const Mundo&)> criar;
  // The line save: a new line (linha 0) or the edit of `linha`; none when the
  // document's lines are never of that kind (a shop-floor report is never
  // edited). A save that moves stock without a movement tells the audit.
  using Gravar = std::function<void(const Mundo&, Auditoria&, qint64 doc, qint64 linha)>;
  Gravar nova, editar;
};

TipoDocumento pedidoDeVenda() {
  namespace PV = MDL_PEDIDO_VENDA;
  const auto gravar = [](const Mundo& m, Auditoria&, qint64 doc, qint64 linha) {
    PV::GRAVAR_ITEM(b(),
                    {.idPedidoVenda = doc,
                     .idPedidoVendaItem = linha,
                     .idItem = m.produto1,
                     .idUnidade = m.unidade,
                     .quantidade = 3,
                     .valorUnitario = 10,
                     .valorSubTotal = 30},
                    kCarimbo);
  };
  return {QStringLiteral("pedido de venda"),
          QStringLiteral("PEDIDO_VENDA"),
          QStringLiteral("ID_PEDIDO_VENDA"),
          QStringLiteral("PEDIDO_VENDA_ITENS"),
          QStringLiteral("ID_PEDIDO_VENDA_ITEM"),
          [gravar](const Mundo& m) {
            Documento d;
            d.id = PV::GRAVAR_CABECALHO(
                b(), {.idEmpresa = m.empresa, .idEntidade = m.cliente, .idFormaPgto = m.prazo}, kCarimbo);
            d.linha = PV::GRAVAR_ITEM(b(), {.idPedidoVenda = d.id, .idItem = m.produto1, .quantidade = 2}, kCarimbo);
            return d;
          },
          gravar, gravar};
}

TipoDocumento vale() {
  namespace V = MDL_VALES;
  const auto gravar = [](const Mundo& m, Auditoria&, qint64 doc, qint64 linha) {
    V::GRAVAR_ITEM(b(),
                   {.idVale = doc,
                    .idValeItem = linha,
                    .idItem = m.produto1,
                    .idUnidade = m.unidade,
                    .quantidade = 3,
                    .valorUnit = 5,
                    .valorSubTotal = 15},
                   kCarimbo);
  };
  return {QStringLiteral("vale"),
          QStringLiteral("VALES"),
          QStringLiteral("ID_VALE"),
          QStringLiteral("VALES_ITENS"),
          QStringLiteral("ID_VALE_ITEM"),
          [](const Mundo& m) {
            Documento d;
            d.id = V::GRAVAR_CABECALHO(
                b(), {.idEmpresa = m.empresa, .idFormaPgto = m.prazo, .idEntidade = m.cliente}, kCarimbo);
            d.linha = V::GRAVAR_ITEM(b(), {.idVale = d.id, .idItem = m.produto1, .quantidade = 1}, kCarimbo);
            return d;
          },
          gravar, gravar};
}

TipoDocumento orcamento() {
  namespace O = MDL_ORCAMENTO;
  const auto item = [](const Mundo& m, qint64 doc, qint64 linha) {
    return O::Item{.idOrcamento = doc,
                   .idOrcamentoItem = linha,
                   .idItem = m.produto1,
                   .idUnidade = m.unidade,
                   .quantidade = 3,
                   .valorUnitario = 7,
                   .valorSubTotal = 21,
                   .status = O::STATUS_EM_ABERTO};
  };
  return {QStringLiteral("orçamento"),
          QStringLiteral("ORCAMENTO"),
          QStringLiteral("ID_ORCAMENTO"),
          QStringLiteral("ORCAMENTO_ITENS"),
          QStringLiteral("ID_ORCAMENTO_ITEM"),
          [](const Mundo& m) {
            Documento d;
            d.id = O::GRAVAR_CABECALHO(b(), {.idEmpresa = m.empresa, .idEntidade = m.cliente}, kCarimbo);
            d.linha = O::GRAVAR_ITEM(b(), {.idOrcamento = d.id, .idItem = m.produto1, .quantidade = 1}, kCarimbo);
            return d;
          },
          [item](const Mundo& m, Auditoria&, qint64 doc, qint64 linha) { O::GRAVAR_ITEM(b(), item(m, doc, linha), kCarimbo); },
          // The edit that brings the item's structure in writes it again too.
          [item](const Mundo& m, Auditoria&, qint64 doc, qint64 linha) {
            ord::Transacao t(b());
            O::TRAVA_ORCAMENTO(b(), doc);
            O::GRAVAR_ITEM_COM_ESTRUTURA(b(), item(m, doc, linha), kCarimbo);
            t.confirmar();
          }};
}

TipoDocumento pedidoDeCompra() {
  namespace C = MDL_COMPRAS;
  const auto gravar = [](const Mundo& m, Auditoria&, qint64 doc, qint64 linha) {
    C::SALVAR_PEDIDO_COMPRA_ITEM(b(),
                                 {.idPedido = doc,
                                  .idLinha = linha,
                                  .idEmpresa = m.empresa,
                                  .idItem = m.produto1,
                                  .idFornecedor = m.fornecedor1,
                                  .quantidade = 3,
                                  .valorUnitario = 4},
                                 kCarimbo);
  };
  return {QStringLiteral("pedido de compra"),
          QStringLiteral("COMPRAS_PEDIDO"),
          QStringLiteral("ID_PEDIDO_COMPRA"),
          QStringLiteral("COMPRAS_PEDIDO_ITENS"),
          QStringLiteral("ID_PEDIDO_COMPRA_ITEM"),
          [](const Mundo& m) {
            Documento d;
            d.id = C::SALVAR_PEDIDO_COMPRA(b(), {.idEmpresa = m.empresa, .idFornecedor = m.fornecedor1}, kCarimbo);
            d.linha = C::SALVAR_PEDIDO_COMPRA_ITEM(
                b(), {.idPedido = d.id, .idEmpresa = m.empresa, .idItem = m.produto1, .quantidade = 1}, kCarimbo);
            return d;
          },
          gravar, gravar};
}

TipoDocumento recebimento() {
  namespace R = MDL_RECEBIMENTO;
  const auto item = [](const Mundo& m, qint64 doc, qint64 linha, double quantidade) {
    R::Item i;
    i.idNota = doc;
    i.idItemNf = linha;
    i.idCfop = m.cfop5102;
    i.idProduto = m.produto1;
    i.idUnidade = m.unidade;
    i.idDeposito = m.deposito1;
    i.quantidade = quantidade;
    i.valorUnitario = 2.5;
    return i;
  };
  // An edit takes the stored quantity out of its warehouse with no movement.
  const auto gravar = [item](const Mundo& m, Auditoria& auditoria, qint64 doc, qint64 linha) {
    const double antes =
        linha > 0 ? b().escalar(QStringLiteral("SELECT QUANTIDADE FROM NOTA_FISCAL_ENTRADA_ITENS "
                                               "WHERE ID_NOTA_FISCAL_ENTRADA_ITEM = ?"),
                                {linha})
                        .toDouble()
                  : 0.0;
    R::GRAVAR_ITEM(b(), item(m, doc, linha, 3), kCarimbo);
    auditoria.aceitarSemMovimento(m.deposito1, m.produto1, -antes);
  };
  return {QStringLiteral("recebimento"),
          QStringLiteral("NOTA_FISCAL_ENTRADA"),
          QStringLiteral("ID_NOTA_FISCAL_ENTRADA"),
          QStringLiteral("NOTA_FISCAL_ENTRADA_ITENS"),
          QStringLiteral("ID_NOTA_FISCAL_ENTRADA_ITEM"),
          [item](const Mundo& m) {
            Documento d;
            d.id = ord::inserirLinha(b(), R::TABELA_NOTA(),
                                     {{QStringLiteral("ID_EMPRESA"), m.empresa},
                                      {QStringLiteral("ID_ENTIDADE"), m.fornecedor1},
                                      {QStringLiteral("NUMERO_NFe"), 4321}},
                                     kCarimbo);
            d.linha = R::GRAVAR_ITEM(b(), item(m, d.id, 0, 1), kCarimbo);
            return d;
          },
          gravar, gravar};
}

TipoDocumento ordemDeProducao() {
  namespace P = MDL_PCP;
  return {QStringLiteral("ordem de produção"),
          QStringLiteral("ORDEM_PRODUCAO"),
          QStringLiteral("ID_OP"),
          QStringLiteral("ORDEM_PRODUCAO_LANCAMENTO"),
          QStringLiteral("ID_OP_LANCAMENTO"),
          [](const Mundo& m) {
            Documento d;
            d.id = P::CRIAR_OP(b(), {.idItem = m.produto1, .quantidadeOp = 10, .prazoEntrega = QDate(2024, 4, 1)},
                               {}, kCarimbo)
                       .id;
            d.linha = P::SALVAR_LANCAMENTO(b(), {.idOp = d.id, .idItem = m.produto1, .aprovada = 1, .idColaborador = m.ana},
                                           kCarimbo);
            return d;
          },
          [](const Mundo& m, Auditoria&, qint64 doc, qint64) {
            P::SALVAR_LANCAMENTO(b(), {.idOp = doc, .idItem = m.produto1, .aprovada = 2, .idColaborador = m.ana},
                                 kCarimbo);
          },
          nullptr};
}

// One row: a document kind, the flag another workstation set (on the header,
// or on the line the save edits), and what the user is told then.
struct Caso {
  TipoDocumento tipo;
  QString coluna;
  bool naLinha = false;
  std::function<QString(const Documento&)> mensagem;
};

std::function<QString(const Documento&)> texto(const QString& t) {
  return [t](const Documento&) { return t; };
}

std::vector<Caso> casos() {
  const QString excluido = QStringLiteral("EXCLUIDO");
  return {
      {pedidoDeVenda(), excluido, false, texto(MDL_PEDIDO_VENDA::MSG_PEDIDO_EXCLUIDO)},
      {pedidoDeVenda(), QStringLiteral("CANCELADO"), false, texto(MDL_PEDIDO_VENDA::MSG_PEDIDO_CANCELADO)},
      {pedidoDeVenda(), QStringLiteral("ENCERRADO"), false, texto(MDL_PEDIDO_VENDA::MSG_PEDIDO_ENCERRADO)},
      {pedidoDeVenda(), excluido, true, texto(MDL_PEDIDO_VENDA::MSG_ITEM_EXCLUIDO)},
      {vale(), excluido, false, texto(MDL_VALES::MSG_VALE_EXCLUIDO)},
      {vale(), QStringLiteral("CReceber_Gerado"), false, texto(MDL_VALES::MSG_VALE_GERADO)},
      {vale(), excluido, true, texto(MDL_VALES::MSG_LINHA_EXCLUIDA)},
      {orcamento(), excluido, false, texto(MDL_ORCAMENTO::MSG_ORCAMENTO_EXCLUIDO)},
      {orcamento(), excluido, true, texto(MDL_ORCAMENTO::MSG_ITEM_EXCLUIDO)},
      {pedidoDeCompra(), excluido, false,
       [](const Documento& d) { return MDL_COMPRAS::MSG_PEDIDO_EXCLUIDO.arg(d.id); }},
      {pedidoDeCompra(), excluido, true, texto(MDL_COMPRAS::MSG_LINHA_EXCLUIDA)},
      {recebimento(), excluido, false,
       [](const Documento& d) { return QStringLiteral("A nota fiscal de entrada %1 foi excluída.").arg(d.id); }},
      {recebimento(), excluido, true,
       [](const Documento& d) {
         return QStringLiteral("O item %1 não é um item desta nota fiscal ou já foi excluído.").arg(d.linha);
       }},
      {ordemDeProducao(), excluido, false, texto(MDL_PCP::MSG_OP_INEXISTENTE())},
  };
}

void marcar(const Caso& c, const Documento& d, int valor) {
  const QString tabela = c.naLinha ? c.tipo.tabelaLinha : c.tipo.tabela;
  const QString chave = c.naLinha ? c.tipo.chaveLinha : c.tipo.chave;
  b().executar(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(tabela, c.coluna, chave),
               {valor, c.naLinha ? d.linha : d.id});
}

class LinhasDeDocumentos : public ComBanco {
 protected:
  void SetUp() override {
    ComBanco::SetUp();
    if (IsSkipped()) return;
    mundo = construirMundo();
  }
  Mundo mundo;
  Auditoria auditoria;
};

TEST_P(LinhasDeDocumentos, UmDocumentoQueAcabouNaoRecebeLinhaENadaEGravado) {
  for (const Caso& c : casos()) {
    SCOPED_TRACE((c.tipo.nome + QLatin1Char(' ') + (c.naLinha ? QStringLiteral("linha ") : QString()) + c.coluna)
                     .toStdString());
    const Documento d = c.tipo.criar(mundo);
    // Another workstation deleted, cancelled or closed it after this one loaded it.
    marcar(c, d, 1);
    // The new line and the edit of the live one for a header state; the edit for a line's.
    std::vector<std::function<void()>> saves;
    if (c.tipo.nova && !c.naLinha) saves.push_back([&] { c.tipo.nova(mundo, auditoria, d.id, 0); });
    if (c.tipo.editar) saves.push_back([&] { c.tipo.editar(mundo, auditoria, d.id, d.linha); });
    for (const auto& gravar : saves) {
      const QByteArray antes = resumoDasLinhas();
      try {
        gravar();
        ADD_FAILURE() << "gravado";
      } catch (const ord::Recusa& e) {
        EXPECT_EQ(e.texto(), c.mensagem(d));
      } catch (const ord::Erro& e) {
        ADD_FAILURE() << "não é uma recusa: " << e.texto().toStdString();
      }
      EXPECT_EQ(resumoDasLinhas(), antes);
    }
    // Live again, the very same saves are written.
    marcar(c, d, 0);
    for (const auto& gravar : saves) EXPECT_NO_THROW(gravar());
  }
  EXPECT_EQ(auditoria.conferir(), QStringList());
}

}  // namespace

ORDANIX_NOS_DOIS_MOTORES(LinhasDeDocumentos);

}  // namespace teste
