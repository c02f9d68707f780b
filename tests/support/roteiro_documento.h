#pragma once
// The script every header-plus-items screen goes through, on the same table
// principle as the register script: a test describes its screen in one row
// (how to make it, its two register components, how to fill an item, what
// the items table and the header's totals then hold) and runs the script:
// - without a header chosen the item list is empty and disabled, and adding
//   an item does nothing;
// - items are written under the chosen header, with their stamps and their
//   numbers 1, 2, ... within the header, and the totals hook runs in the save;
// - while the item frame is open the header list is locked, so the frame
//   saves under the header it was opened for;
// - an item is edited in place (its key and number kept);
// - a failure injected in the middle of an item save (after the row and the
//   totals were written) leaves nothing behind, is shown, and keeps the frame
//   open with what was typed; the next save takes the number that failed;
// - a delete asks, acts on the selected item only, and the totals follow in
//   the delete's transaction;
// - another header shows only its own items.
#include <functional>
#include <memory>
#include <vector>

#include "screen_kit/controle_cadastro.h"
#include "support/ganchos_sobre.h"
#include "support/roteiro_cadastro.h"

namespace teste {

struct RoteiroDocumento {
  const char* nome = nullptr;
  std::function<QWidget*()> criar{};
  std::function<void(QWidget*)> carregar{};  // the load step (Form_Load, Form_Activate...)
  std::function<ord::ControleCadastro&(QWidget*)> cabecalho{};
  std::function<ord::ControleCadastro&(QWidget*)> itens{};
  // A screen whose header list has no view (it moves over its headers by
  // buttons) chooses a header through the screen and says whether its
  // headers are locked; otherwise the header list is clicked and its
  // enabling is the lock.
  std::function<void(QWidget*, qint64 cabecalho)> escolherCabecalho{};
  std::function<bool(QWidget*)> cabecalhoTravado{};
  // The item buttons when the screen handles them itself (its checks, its
  // own delete); otherwise the component's steps.
  std::function<void(QWidget*)> adicionarItem{};
  std::function<void(QWidget*)> salvarItem{};
  std::function<void(QWidget*)> excluirItem{};
  // A header to work on. Through the screen: fills the header frame (opened by
  // the script), which the script then saves. Otherwise made in the database.
  std::function<void(QWidget*, int n)> preencherCabecalho{};
  std::function<qint64(int n)> novoCabecalho{};
  // The n-th new item (from 0) typed into the open item frame.
  std::function<void(QWidget*, int n)> preencherItem{};
  const char* tabelaItens = nullptr;
  const char* chaveItens = nullptr;
  const char* numero = nullptr;  // the item number column; nullptr: items are not numbered
  bool carimbos = true;          // an item gets the creation stamps
  // An item's edit: a box, its new text, its column and what the column then
  // holds; nullptr: this screen does not edit items.
  const char* caixaEditada = nullptr;
  QString textoEditado{};
  const char* colunaEditada = nullptr;
  QVariant editado{};
  // The header's totals as its hook keeps them, and what they are after the
  // first and the second item, the edit, the third item and the delete of
  // the first.
  std::function<double(qint64 cabecalho)> totais{};
  std::vector<double> totaisEsperados{};
  MensagemCadastro perguntaExcluir{};
  Exclusao exclusao = Exclusao::Logica;
};

class DocumentoComRoteiro : public TelaComBanco {
 protected:
  void percorrer(const RoteiroDocumento& r);
  void TearDown() override {
    tela.reset();
    TelaComBanco::TearDown();
  }
  std::unique_ptr<QWidget> tela;
};

inline void DocumentoComRoteiro::percorrer(const RoteiroDocumento& r) {
  prompts.limpar();
  tela.reset(r.criar());
  r.carregar(tela.get());
  ord::ControleCadastro& cab = r.cabecalho(tela.get());
  ord::ControleCadastro& itens = r.itens(tela.get());
  QTreeView* listaItens = itens.lista();
  const auto linhas = [&](qint64 cabecalho) {
    return db().consultar(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY %3")
                              .arg(r.tabelaItens, itens.descricao().tabela.pai, r.chaveItens),
                          {cabecalho});
  };
  const auto conferirTotais = [&](qint64 cabecalho, std::size_t passo) {
    if (r.totais) {
      EXPECT_DOUBLE_EQ(r.totais(cabecalho), r.totaisEsperados.at(passo)) << "totals, step " << passo;
    }
  };
  const auto salvarItem = [&] {
    if (r.salvarItem) r.salvarItem(tela.get());
    else itens.salvarClick();
  };
  const auto adicionarItem = [&] {
    if (r.adicionarItem) r.adicionarItem(tela.get());
    else itens.adicionarClick();
  };
  const auto excluirItem = [&] {
    if (r.excluirItem) r.excluirItem(tela.get());
    else itens.excluirClick();
  };
  const auto escolherCabecalho = [&](qint64 cabecalho) {
    if (r.escolherCabecalho) {
      r.escolherCabecalho(tela.get(), cabecalho);
    } else {
      selecionar(cab.lista(), cabecalho);
      cab.listaClick();
    }
  };
  const auto cabecalhoTravado = [&] {
    return r.cabecalhoTravado ? r.cabecalhoTravado(tela.get()) : !cab.lista()->isEnabled();
  };

  // No header chosen: nothing to add to.
  EXPECT_EQ(linhasDe(listaItens), 0);
  EXPECT_FALSE(listaItens->isEnabled());
  itens.adicionarClick();
  EXPECT_FALSE(itens.quadroAberto());

  // Two headers, through the screen or made in the database.
  qint64 cabecalhos[2] = {0, 0};
  for (int n = 0; n < 2; ++n) {
    if (r.preencherCabecalho) {
      cab.adicionarClick();
      ASSERT_TRUE(cab.quadroAberto());
      r.preencherCabecalho(tela.get(), n);
      cab.salvarClick();
      ASSERT_FALSE(cab.quadroAberto()) << prompts.textos().join(" | ").toStdString();
      cabecalhos[n] = cab.idGravado();
    } else {
      cabecalhos[n] = r.novoCabecalho(n);
      cab.carregarLista();
    }
  }
  const qint64 doc = cabecalhos[0];
  escolherCabecalho(doc);
  EXPECT_EQ(itens.pai(), doc);
  EXPECT_TRUE(listaItens->isEnabled());
  EXPECT_EQ(linhasDe(listaItens), 0);

  // Two items, numbered within the header, with the totals written in the save.
  for (int n = 0; n < 2; ++n) {
    if (!itens.quadroAberto()) adicionarItem();
    ASSERT_TRUE(itens.quadroAberto());
    EXPECT_TRUE(cabecalhoTravado()) << "the header list is locked while an item is typed";
    r.preencherItem(tela.get(), n);
    salvarItem();
    EXPECT_EQ(prompts.textos(), QStringList());
    EXPECT_EQ(itens.quadroAberto(), itens.descricao().quadroFicaAberto);
    conferirTotais(doc, static_cast<std::size_t>(n));
  }
  auto l = linhas(doc);
  ASSERT_EQ(l.size(), 2u);
  for (int n = 0; n < 2; ++n) {
    const ord::Linha& item = l[static_cast<std::size_t>(n)];
    if (r.numero) {
      EXPECT_EQ(item.inteiro(r.numero), n + 1);
    }
    if (r.carimbos) {
      EXPECT_EQ(item.data("DATA_CADASTRO"), QDate(2024, 3, 5));
      EXPECT_EQ(item.texto("USUARIO_CADASTRO"), "ana");
    }
  }
  const qint64 primeiro = l[0].inteiro(r.chaveItens);
  EXPECT_EQ(ids(listaItens).size(), 2);
  EXPECT_TRUE(semSelecao(listaItens));
  if (itens.quadroAberto()) itens.fecharQuadroClick();
  EXPECT_FALSE(cabecalhoTravado());

  // The edit keeps the item's key and number.
  if (r.caixaEditada) {
    selecionar(listaItens, primeiro);
    duploClique(listaItens);
    ASSERT_TRUE(itens.quadroAberto());
    EXPECT_TRUE(itens.alterando());
    ord::ControleCadastro::definirTexto(achar<QWidget>(tela.get(), r.caixaEditada), r.textoEditado);
    salvarItem();
    EXPECT_EQ(prompts.textos(), QStringList());
    l = linhas(doc);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].inteiro(r.chaveItens), primeiro);
    if (r.numero) {
      EXPECT_EQ(l[0].inteiro(r.numero), 1);
    }
    EXPECT_EQ(l[0].valor(r.colunaEditada).toString(), r.editado.toString());
    conferirTotais(doc, 2);
    if (itens.quadroAberto()) itens.fecharQuadroClick();
  }
  const double totaisAntes = r.totais ? r.totais(doc) : 0.0;

  // A failure in the middle of an item save: the row and the totals were
  // written in the transaction, then a module called with them refuses.
  struct Falha : GanchosSobre {
    using GanchosSobre::GanchosSobre;
    void gravarJunto(ord::Banco& b, qint64 id) override {
      GanchosSobre::gravarJunto(b, id);
      throw ord::Erro(QStringLiteral("Falha injetada no meio da gravação do item."));
    }
  };
  auto falha = std::make_unique<Falha>(itens);
  adicionarItem();
  r.preencherItem(tela.get(), 2);
  salvarItem();
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_TRUE(prompts.exibidos()[0].texto.contains(QStringLiteral("Falha injetada")))
      << prompts.textos()[0].toStdString();
  EXPECT_EQ(prompts.exibidos()[0].icone, ord::Icone::Critico);
  EXPECT_TRUE(itens.quadroAberto());
  EXPECT_EQ(linhas(doc).size(), 2u);
  if (r.totais) {
    EXPECT_DOUBLE_EQ(r.totais(doc), totaisAntes);
  }
  falha.reset();
  prompts.limpar();
  // What was typed is still there: saved again, it takes the number that failed.
  salvarItem();
  EXPECT_EQ(prompts.textos(), QStringList());
  l = linhas(doc);
  ASSERT_EQ(l.size(), 3u);
  if (r.numero) {
    EXPECT_EQ(l[2].inteiro(r.numero), 3);
  }

  conferirTotais(doc, 3);
  if (itens.quadroAberto()) itens.fecharQuadroClick();

  // The delete: nothing selected asks nothing; No changes nothing; Yes deletes the selected item only.
  excluirItem();
  EXPECT_TRUE(prompts.exibidos().empty());
  selecionar(listaItens, primeiro);
  prompts.responder(ord::Resposta::Nao);
  excluirItem();
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].texto, r.perguntaExcluir.texto);
  EXPECT_EQ(prompts.exibidos()[0].titulo, r.perguntaExcluir.titulo);
  EXPECT_EQ(linhas(doc).size(), 3u);
  prompts.responder(ord::Resposta::Sim);
  excluirItem();
  l = linhas(doc);
  if (r.exclusao == Exclusao::Fisica) {
    EXPECT_EQ(l.size(), 2u);
  } else {
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].inteiro("EXCLUIDO"), 1);
  }
  EXPECT_EQ(ids(listaItens).size(), 2);
  EXPECT_FALSE(ids(listaItens).contains(primeiro));
  EXPECT_TRUE(semSelecao(listaItens));
  conferirTotais(doc, 4);

  // The other header has items of its own only.
  escolherCabecalho(cabecalhos[1]);
  EXPECT_EQ(itens.pai(), cabecalhos[1]);
  EXPECT_EQ(linhasDe(listaItens), 0);
}

}  // namespace teste
