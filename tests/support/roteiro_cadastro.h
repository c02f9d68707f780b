#pragma once
// The script every register built on the common screen goes through:
// required fields, insert with its stamps, edit of the row opened, delete
// question and the kind of delete, each with the register's own controls and
// messages. A test lists its registers and runs the script on each.
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QPlainTextEdit>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/formato.h"
#include "support/tela_teste.h"
#include "screen_kit/tela_cadastro.h"

namespace teste {

using Exclusao = ord::TelaCadastro::Exclusao;

struct MensagemCadastro {
  QString texto{};
  QString titulo{};
};

// One register, named as its screen and table name them; what a register
// does not have is left out (no required field, no delete, no last-change stamps).
struct RoteiroCadastro {
  const char* nome = nullptr;
  QString titulo{};
  std::function<ord::TelaCadastro*()> criar{};
  const char* tabela = nullptr;
  const char* chave = nullptr;
  const char* lista = nullptr;
  const char* adicionar = nullptr;
  const char* salvar = nullptr;
  const char* fechar = nullptr;
  const char* excluir = nullptr;  // nullptr: the register deletes nothing
  std::vector<std::pair<const char*, QString>> preencher{};
  // The box left empty by the required-field test (nullptr: none required) and what it says.
  const char* obrigatorio = nullptr;
  std::vector<MensagemCadastro> mensagensObrigatorio{};
  // A column written from the boxes, and what it holds after the insert.
  const char* coluna = nullptr;
  QVariant gravado{};
  // The edit: a box, its new text, its column and what the column then holds.
  const char* caixaEditada = nullptr;
  QString textoEditado{};
  const char* colunaEditada = nullptr;
  QVariant editado{};
  MensagemCadastro pergunta{};
  Exclusao exclusao = Exclusao::Logica;
  bool carimboUltAlt = true;
};

template <class T>
std::function<ord::TelaCadastro*()> fabrica() {
  return [] { return new T; };
}

class CadastroComRoteiro : public TelaComBanco {
 protected:
  // The script, on one register: required fields, insert, edit, delete.
  void percorrer(const RoteiroCadastro& c);
  void TearDown() override {
    tela.reset();
    TelaComBanco::TearDown();
  }
  static void escrever(QWidget* w, const QString& texto) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(texto);
    else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) t->setPlainText(texto);
    else if (auto* c = qobject_cast<QComboBox*>(w)) c->setEditText(texto);
    else if (auto* k = qobject_cast<QCheckBox*>(w)) k->setChecked(texto == "1");
    else FAIL() << "box of an unknown kind";
  }
  void preencher(const RoteiroCadastro& c, const char* salvo = nullptr) {
    for (const auto& [nome, texto] : c.preencher) {
      escrever(achar<QWidget>(tela.get(), nome), salvo && qstrcmp(nome, salvo) == 0 ? QString() : texto);
    }
  }
  std::vector<ord::Linha> linhas(const RoteiroCadastro& c) {
    return db().consultar(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(c.tabela, c.chave));
  }
  QStringList textos() const { return prompts.textos(); }

  std::unique_ptr<ord::TelaCadastro> tela;
};

inline void CadastroComRoteiro::percorrer(const RoteiroCadastro& c) {
  prompts.limpar();
  tela.reset(c.criar());
  tela->formLoad();
  EXPECT_EQ(tela->windowTitle(), c.titulo);
  QTreeView* lista = achar<QTreeView>(tela.get(), c.lista);
  ASSERT_TRUE(lista);
  EXPECT_TRUE(lista->isColumnHidden(0));
  EXPECT_EQ(lista->header()->sectionPosition(1), 0);  // no gap where the ID is
  EXPECT_FALSE(tela->quadroAberto());

  // Required field.
  clicar(tela.get(), c.adicionar);
  ASSERT_TRUE(tela->quadroAberto());
  if (c.obrigatorio) {
    preencher(c, c.obrigatorio);
    clicar(tela.get(), c.salvar);
    ASSERT_EQ(prompts.exibidos().size(), c.mensagensObrigatorio.size());
    for (std::size_t i = 0; i < c.mensagensObrigatorio.size(); ++i) {
      EXPECT_EQ(prompts.exibidos()[i].texto, c.mensagensObrigatorio[i].texto);
      EXPECT_EQ(prompts.exibidos()[i].titulo, c.mensagensObrigatorio[i].titulo);
    }
    EXPECT_TRUE(linhas(c).empty());
    EXPECT_TRUE(tela->quadroAberto());
    prompts.limpar();
  }

  // Insert.
  preencher(c);
  clicar(tela.get(), c.salvar);
  EXPECT_EQ(textos(), QStringList());
  EXPECT_FALSE(tela->quadroAberto());
  auto l = linhas(c);
  ASSERT_EQ(l.size(), 1u);
  const qint64 id = l[0].inteiro(c.chave);
  EXPECT_EQ(l[0].valor(c.coluna).toString(), c.gravado.toString());
  EXPECT_EQ(l[0].inteiro("EXCLUIDO"), 0);
  EXPECT_EQ(l[0].data("DATA_CADASTRO"), QDate(2024, 3, 5));
  EXPECT_EQ(l[0].texto("USUARIO_CADASTRO"), "ana");
  if (c.carimboUltAlt) EXPECT_EQ(l[0].texto("USUARIO_ULT_ALT"), "ana");
  else EXPECT_FALSE(l[0].tem("USUARIO_ULT_ALT"));
  EXPECT_EQ(ids(lista), QList<qint64>{id});
  EXPECT_TRUE(semSelecao(lista));

  // Edit: the frame opens with the row's values and writes back to it.
  selecionar(lista, id);
  duploClique(lista);
  ASSERT_TRUE(tela->quadroAberto());
  EXPECT_TRUE(tela->alterando());
  for (const auto& [nome, texto] : c.preencher) {
    QWidget* w = achar<QWidget>(tela.get(), nome);
    if (auto* k = qobject_cast<QCheckBox*>(w)) {
      EXPECT_TRUE(k->isChecked()) << nome;
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
      // Numbers may come back formatted: "2,5" as "2,5000".
      const auto n = ord::lerNumeroBr(texto);
      if (n && ord::lerNumeroBr(e->text())) EXPECT_DOUBLE_EQ(*ord::lerNumeroBr(e->text()), *n) << nome;
      else EXPECT_EQ(e->text(), texto) << nome;
    }
  }
  escrever(achar<QWidget>(tela.get(), c.caixaEditada), c.textoEditado);
  clicar(tela.get(), c.salvar);
  EXPECT_EQ(textos(), QStringList());
  l = linhas(c);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].inteiro(c.chave), id);
  if (c.editado.isNull()) EXPECT_TRUE(l[0].nulo(c.colunaEditada));
  else EXPECT_EQ(l[0].valor(c.colunaEditada).toString(), c.editado.toString());
  EXPECT_EQ(l[0].data("DATA_CADASTRO"), QDate(2024, 3, 5));

  // Delete: nothing selected asks nothing; No changes nothing; Yes deletes.
  prompts.limpar();
  if (!c.excluir) {
    // The button is there and does nothing.
    selecionar(lista, id);
    clicar(tela.get(), "cmd_excluir_registro");
    EXPECT_TRUE(prompts.exibidos().empty());
    EXPECT_EQ(linhas(c)[0].inteiro("EXCLUIDO"), 0);
    return;
  }
  clicar(tela.get(), c.excluir);
  EXPECT_TRUE(prompts.exibidos().empty());
  selecionar(lista, id);
  prompts.responder(ord::Resposta::Nao);
  clicar(tela.get(), c.excluir);
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].texto, c.pergunta.texto);
  EXPECT_EQ(prompts.exibidos()[0].titulo, c.pergunta.titulo);
  EXPECT_EQ(prompts.exibidos()[0].padrao, ord::Resposta::Nao);
  EXPECT_EQ(linhas(c).size(), 1u);
  EXPECT_EQ(linhas(c)[0].inteiro("EXCLUIDO"), 0);

  db().executar(QStringLiteral("UPDATE %1 SET USUARIO_CADASTRO = 'rui'").arg(c.tabela));
  if (c.carimboUltAlt) db().executar(QStringLiteral("UPDATE %1 SET USUARIO_ULT_ALT = 'rui'").arg(c.tabela));
  prompts.responder(ord::Resposta::Sim);
  clicar(tela.get(), c.excluir);
  EXPECT_EQ(linhasDe(lista), 0);
  l = linhas(c);
  switch (c.exclusao) {
    case Exclusao::Fisica:
      EXPECT_TRUE(l.empty());
      break;
    case Exclusao::Logica:
    case Exclusao::SoMarca:
      ASSERT_EQ(l.size(), 1u);
      EXPECT_EQ(l[0].inteiro("EXCLUIDO"), 1);
      EXPECT_EQ(l[0].texto("USUARIO_ULT_ALT"), c.exclusao == Exclusao::Logica ? "ana" : "rui");
      break;
    case Exclusao::Nenhuma:
      break;
  }
}

}  // namespace teste
