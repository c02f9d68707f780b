#pragma once
// The road's fixture and what its steps share. The road of one sale is a
// list of steps, each a function of its subsystem's file in this folder
// (estrada/<subsistema>.cpp, ORDANIX_PASSO_DA_ESTRADA), run in the order
// test_estrada.cpp names them on one world: a later step takes the documents
// an earlier one made from the Percurso. The branches that start from the world alone (a purchase, a
// receipt, a production order...) are tests of their own in their
// subsystem's file, on the same fixture.
#include <QFile>

#include <memory>
#include <optional>

#include "shell/form_login.h"
#include "platform/cp1252.h"
#include "platform/telas.h"
#include "purchasing/form_recebimentomaterial.h"
#include "purchasing/form_recebimentomaterial_cabecalho.h"
#include "purchasing/form_recebimentomaterial_itens.h"
#include "e2e/apoio_estrada.h"
#include "e2e/registro.h"

namespace teste {

// The key of the road's NF-e, in its authorised XML and on the supplier's invoice.
inline const QString kChave = QStringLiteral("35240360701190000104550010000000011000000016");

inline QByteArray xmlAutorizado(const QString& numero) {
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
             "versao=\"4.00\"><NFe><infNFe Id=\"NFe%1\"><ide><cUF>35</cUF><nNF>%2</nNF></ide></infNFe></NFe>"
             "<protNFe><infProt><chNFe>%1</chNFe><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
             "<nProt>135240000000001</nProt></infProt></protNFe></nfeProc>")
      .arg(kChave, numero)
      .toUtf8();
}

inline QStringList linhasDoArquivo(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return ord::cp1252::decodificar(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

inline QStringList comInicio(const QStringList& linhas, const QString& inicio) {
  QStringList r;
  for (const QString& l : linhas) {
    if (l.startsWith(inicio)) r << l;
  }
  return r;
}

class Estrada : public ComMundo {
 public:
  // What the road's steps, functions outside the fixture, drive it by.
  using ComMundo::abrirFinanceiro;
  using ComMundo::abrirNotas;
  using ComMundo::achar;
  using ComMundo::ambiente;
  using ComMundo::auditar;
  using ComMundo::baixarParte;
  using ComMundo::baixarTudo;
  using ComMundo::cabecalhoNaTela;
  using ComMundo::clicarLinha;
  using ComMundo::coluna;
  using ComMundo::db;
  using ComMundo::duploClique;
  using ComMundo::entrar;
  using ComMundo::escolher;
  using ComMundo::escrever;
  using ComMundo::ids;
  using ComMundo::itemDoPedidoNaTela;
  using ComMundo::linhaAtual;
  using ComMundo::linhas;
  using ComMundo::linhasDe;
  using ComMundo::listaFinanceiro;
  using ComMundo::mostrados;
  using ComMundo::mundo;
  using ComMundo::nf;
  using ComMundo::pedidoNaTela;
  using ComMundo::pressionar;
  using ComMundo::prompts;
  using ComMundo::saldo;
  using ComMundo::selecionar;
  using ComMundo::textoCelula;
  using ComMundo::titulosDaNota;
  using ComMundo::txt;
  using ComMundo::vales;
  using ComMundo::valeNaTela;
  using ComMundo::w;

  ord::Linha nota(qint64 id) {
    return *db().primeira("SELECT * FROM NOTA_FISCAL_SAIDA WHERE ID_NOTA_FISCAL_SAIDA = ?", {id});
  }
  std::optional<ord::Linha> titulo(qint64 id) {
    return db().primeira("SELECT * FROM C_PAGAR_RECEBER WHERE ID_C_PAGAR_RECEBER = ?", {id});
  }
  double entregue(qint64 linha) {
    return db().escalar("SELECT Quantidade_Entregue FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA_ITEM = ?", {linha})
        .toDouble();
  }
  qint64 movimentos() { return db().escalar("SELECT COUNT(*) FROM ESTOQUE_MOVIMENTOS").toLongLong(); }
  static QString txt_de(QWidget* tela, const char* nome) { return achar(tela, nome)->text(); }
  std::unique_ptr<Form_LOGIN> login;

 protected:
  void TearDown() override {
    login.reset();
    ord::Telas::definirJanelaPrincipal(nullptr);
    ord::Telas::esquecerRegistros();
    ComMundo::TearDown();
  }
  // The purchase branch types supplier 1's invoice 4711 of 1 March on the
  // goods-receipt screen and confirms it; answers its key (0: not saved).
  qint64 cabecalhoRecebido(Form_RecebimentoMaterial& tela, const char* frete) {
    tela.show();
    // The list opens on last month by the workstation's clock; the road's invoices are of March 2024.
    achar(&tela, "txt_Data_Inicio")->setText(QStringLiteral("01/02/2024"));
    pressionarNaAba(&tela, "cmd_NovoRegistro");
    EXPECT_TRUE(doDialogo("Form_RecebimentoMaterial", mundo.fornecedor1));
    achar(&tela, "txt_NNF")->setText(QStringLiteral("4711"));
    achar(&tela, "txt_Serie")->setText(QStringLiteral("1"));
    achar(&tela, "txt_DataEmissao")->setText(QStringLiteral("01/03/2024"));
    achar(&tela, "txt_Chave_NFe")->setText(kChave);
    achar(&tela, "txt_ValorFrete")->setText(QString::fromLatin1(frete));
    prompts.limpar();
    pressionarNaAba(&tela, "cmd_SalvarNFRecebimento");
    EXPECT_EQ(prompts.textos(), QStringList{QStringLiteral("Salvo com Sucesso")});
    return tela.notaAtual();
  }
  // One item of the invoice shown, into warehouse 1, through the item frame.
  void itemRecebido(Form_RecebimentoMaterial& tela, qint64 produto, const char* qtd, const char* preco,
                    const char* ipi, const char* icms, const char* desconto) {
    if (!tela.itens().quadroAberto()) pressionarNaAba(&tela, "cmd_AdicionarItemManual");
    ASSERT_TRUE(ord::Pesquisa::entregar(ord::Pesquisa::Dialogo::Item, QStringLiteral("Form_RecebimentoMaterial"),
                                        produto));
    escolherChave(achar<QComboBox>(&tela, "cbo_deposito_prod"), mundo.deposito1);
    achar(&tela, "txt_Quantidade")->setText(QString::fromLatin1(qtd));
    achar(&tela, "txt_ValorUnitario")->setText(QString::fromLatin1(preco));
    achar(&tela, "txt_IPI")->setText(QString::fromLatin1(ipi));
    achar(&tela, "txt_ICMS")->setText(QString::fromLatin1(icms));
    achar(&tela, "txt_Desconto")->setText(QString::fromLatin1(desconto));
    prompts.limpar();
    pressionarNaAba(&tela, "cmd_SalvarItem");
    EXPECT_TRUE(prompts.exibidos().empty()) << mostrados().toStdString();
  }
};

namespace estrada {

// What the road's steps hand on to the later ones.
struct Percurso {
  qint64 isca = 0;            // company 2's invoice to the same customer
  qint64 movimentosIsca = 0;  // the stock movements once it was made
  qint64 pedido = 0, linha1 = 0, linha2 = 0;  // the sales order from the quote and its two lines
  qint64 nota1 = 0;           // the invoice of the order
  ord::Linha n1;              // as it stood with its two items
  qint64 t1 = 0;              // its first title, settled in part
  QString efd;                // the Bloco C file
};

using Passo = void (*)(Estrada&, Percurso&);

}  // namespace estrada

}  // namespace teste

// A step of the road, registered by its name; the order in test_estrada.cpp
// gives it its place.
#define ORDANIX_PASSO_DA_ESTRADA(nome)                                                                         \
  void nome(::teste::Estrada& e, [[maybe_unused]] ::teste::estrada::Percurso& p);                              \
  [[maybe_unused]] const bool nome##Registrado = ::teste::Registro<::teste::estrada::Passo>::registrar(#nome, nome); \
  void nome(::teste::Estrada& e, [[maybe_unused]] ::teste::estrada::Percurso& p)
