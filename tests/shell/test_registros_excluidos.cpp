// No register writes into a row another workstation deleted while this one
// had it open: every register component of every screen the program opens by
// name, with an edit frame and a delete, is given a row of its own, opened in
// its frame; another workstation marks the row deleted (or deletes it, where
// the table deletes its rows), and then a box is typed into and the frame's
// save button pressed, and the row is deleted from the list with its delete
// button. Neither writes anything and both tell the row is gone. The
// components found, with the table each writes, are listed below where the
// test cannot give them a row of their own (with the reason); a listed one
// that is no longer found, or that can, fails too, so the list stays true.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <QTreeView>

#include <optional>
#include <vector>

#include "platform/banco.h"
#include "platform/erro.h"
#include "platform/gravacao.h"
#include "platform/regra_coluna.h"
#include "platform/telas.h"
#include "screen_kit/controle_cadastro.h"
#include "shell/apoio_telas.h"

namespace test_registros_excluidos {

namespace {

struct SemLinha {
  const char* tela;
  const char* tabela;
  const char* motivo;
};

const std::vector<SemLinha> kSemLinha = {
    {"Form_Grupo_Empresas", "GRUPOS_EMPRESAS_EMPRESAS",
     "a lista lê a empresa e a entidade do membro, e o quadro só acrescenta; a exclusão física é a do "
     "grupo, conferida em Form_GrupoEmpresarial"},
};

const SemLinha* listado(const QString& tela, const QString& tabela) {
  for (const SemLinha& s : kSemLinha) {
    if (tela == QLatin1String(s.tela) && tabela == QLatin1String(s.tabela)) return &s;
  }
  return nullptr;
}

// A save or delete the screen refuses by a check of its own before the
// writer is reached (the bare row lacks what the screen asks for): nothing is
// written either way, but the message is the screen's.
struct ChecagemDaTela {
  const char* acao;  // "tela.TABELA salvar" or "... excluir"
  const char* motivo;
};

const std::vector<ChecagemDaTela> kChecagens = {
    {"Form_ENTIDADE.ENTIDADE salvar", "a tela pede a razão social antes de gravar"},
    {"Form_EmissaoBoleto.BOLETOS salvar", "a tela pede um valor acima de zero antes de gravar"},
    {"Form_Excecao_NCM.NCM_EXCECOES_ESTADO salvar", "a tela confere o NCM antes de gravar"},
    {"Form_Mapa_CContabil.PLANO_DE_CONTAS_MAPA salvar", "a tela pede a empresa antes de gravar"},
};

const ChecagemDaTela* checagem(const QString& acao) {
  for (const ChecagemDaTela& c : kChecagens) {
    if (acao == QString::fromUtf8(c.acao)) return &c;
  }
  return nullptr;
}

ord::Banco& b() { return ord::CONEXAO_BANCO(); }

// Every column of the row as text (NULL apart from empty), or nothing when it is gone.
std::optional<QString> linha(const ord::Tabela& t, qint64 id) {
  const std::optional<ord::Linha> l =
      b().primeira(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(t.nome, t.chave), {id});
  if (!l) return std::nullopt;
  QString r;
  for (int i = 0; i < l->colunas(); ++i) r += (l->nulo(i) ? QStringLiteral("<nulo>") : l->texto(i)) + u'|';
  return r;
}

bool temColuna(const QString& tabela, const QString& coluna) {
  try {
    b().primeira(QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(coluna, tabela));
    return true;
  } catch (const ord::ErroBanco&) {
    return false;
  }
}

class RegistrosExcluidos : public teste::TelasRegistradas {
 protected:
  // The row the component is given: its parent's (the row whose rows the
  // list shows) and the logged-in company's where the table has them; 0 when
  // the database refuses it.
  qint64 criarLinha(const ord::ControleCadastro& c, qint64 pai) {
    const ord::ControleCadastro::Descricao& d = c.descricao();
    ord::Valores v;
    if (temColuna(d.tabela.nome, QStringLiteral("EXCLUIDO"))) v.emplace_back(QStringLiteral("EXCLUIDO"), 0);
    if (!d.tabela.pai.isEmpty()) v.emplace_back(d.tabela.pai, pai);
    if (temColuna(d.tabela.nome, QStringLiteral("ID_EMPRESA"))) {
      // The logged-in company is a row of its own (a membership of a group names it).
      if (!b().primeira(QStringLiteral("SELECT 1 FROM EMPRESAS WHERE ID_EMPRESA = 7"))) {
        b().executar(QStringLiteral("INSERT INTO EMPRESAS (ID_EMPRESA, ID_ENTIDADE) VALUES (7, 0)"));
      }
      v.emplace_back(QStringLiteral("ID_EMPRESA"), 7);
    }
    try {
      return b().inserir(d.tabela.nome, d.tabela.chave, v);
    } catch (const ord::ErroBanco& e) {
      motivo = e.texto();
      return 0;
    }
  }

  // Fills what the save requires before it writes, so the refusal seen is the writer's.
  static void preencherObrigatorios(ord::ControleCadastro& c) {
    for (const ord::ControleCadastro::Obrigatorio& o : c.descricao().obrigatorios) {
      for (QWidget* w : o.controles) {
        if (!ord::ControleCadastro::textoDe(w).isEmpty()) continue;
        if (auto* cbo = qobject_cast<QComboBox*>(w); cbo && cbo->count() > 0) {
          cbo->setCurrentIndex(0);
        } else {
          ord::ControleCadastro::definirTexto(w, QStringLiteral("1"));
        }
      }
    }
  }

  // A text box of the frame the user can type into.
  static QLineEdit* caixaDeTexto(ord::ControleCadastro& c) {
    for (const ord::ControleCadastro::Campo& f : c.descricao().campos) {
      auto* e = qobject_cast<QLineEdit*>(f.controle);
      if (e && !f.coluna().isEmpty() && f.regra.fonte == ord::Fonte::Texto && e->isEnabled() && !e->isReadOnly()) {
        return e;
      }
    }
    return nullptr;
  }

  // The component's save and delete of its own row after another workstation ended it.
  // The parent a row of c is written under: a new row of the screen's
  // register of the parent's table, where it has one.
  qint64 paiDe(QWidget* tela, const ord::ControleCadastro& c) {
    const QString coluna = c.descricao().tabela.pai;
    if (coluna.isEmpty()) return 0;
    // A parent that has a parent of its own (a bank account under its bank) is made under a new one.
    for (const ord::ControleCadastro* p : tela->findChildren<ord::ControleCadastro*>()) {
      if (p != &c && p->descricao().tabela.chave.compare(coluna, Qt::CaseInsensitive) == 0) {
        return criarLinha(*p, paiDe(tela, *p));
      }
    }
    return 1;
  }

  void conferir(const QString& tela, QWidget* janela, ord::ControleCadastro& c) {
    const ord::ControleCadastro::Descricao& d = c.descricao();
    const QString nome = tela + QLatin1Char('.') + d.tabela.nome;
    SCOPED_TRACE(nome.toStdString());
    const SemLinha* s = listado(tela, d.tabela.nome);
    if (s) vistos.insert(nome);
    motivo.clear();
    const qint64 pai = paiDe(janela, c);
    const qint64 id = criarLinha(c, pai);
    if (!d.tabela.pai.isEmpty()) c.definirPai(pai);
    else c.carregarLista();
    if (id == 0 || !c.selecionar(id)) {
      if (!s) semLinha << nome + QStringLiteral(": ") + (id == 0 ? motivo : QStringLiteral("a linha não é listada"));
      return;
    }
    if (s) {
      conseguiram << nome;
      return;
    }
    const bool fisica = d.tabela.exclusao == ord::Exclusao::Fisica;
    const QString mensagem = ord::MSG_REGISTRO_EXCLUIDO;
    conferidos << nome;

    // The frame opened on the row, as a double-click opens it.
    ASSERT_TRUE(c.editar(id));
    preencherObrigatorios(c);
    if (fisica) b().executar(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(d.tabela.nome, d.tabela.chave), {id});
    else b().executar(QStringLiteral("UPDATE %1 SET EXCLUIDO = 1 WHERE %2 = ?").arg(d.tabela.nome, d.tabela.chave), {id});
    const std::optional<QString> antes = linha(d.tabela, id);
    if (QLineEdit* e = caixaDeTexto(c)) QTest::keyClicks(e, QStringLiteral("X"));
    prompts.limpar();
    QTest::mouseClick(d.salvar, Qt::LeftButton);
    EXPECT_EQ(linha(d.tabela, id), antes) << "salvar";
    contar(nome + QStringLiteral(" salvar"), mensagem);

    // The delete of the row still listed, answered Yes.
    c.fecharQuadroClick();
    ASSERT_TRUE(c.selecionar(id));
    prompts.limpar();
    prompts.responder(ord::Resposta::Sim);
    QTest::mouseClick(d.excluir, Qt::LeftButton);
    EXPECT_EQ(linha(d.tabela, id), antes) << "excluir";
    contar(nome + QStringLiteral(" excluir"), mensagem);

    // The mark cleared (the other workstation undid it): the same save and
    // delete go through. A row deleted for good has nothing to clear.
    if (fisica) return;
    b().executar(QStringLiteral("UPDATE %1 SET EXCLUIDO = 0 WHERE %2 = ?").arg(d.tabela.nome, d.tabela.chave), {id});
    const std::optional<QString> viva = linha(d.tabela, id);
    c.fecharQuadroClick();
    ASSERT_TRUE(c.editar(id));
    preencherObrigatorios(c);
    QLineEdit* e = caixaDeTexto(c);
    if (e) QTest::keyClicks(e, QStringLiteral("X"));
    prompts.limpar();
    QTest::mouseClick(d.salvar, Qt::LeftButton);
    if (e && !checagem(nome + QStringLiteral(" salvar"))) {
      EXPECT_NE(linha(d.tabela, id), viva) << "salvar de novo: " << prompts.textos().join(u'/').toStdString();
    }
    c.fecharQuadroClick();
    ASSERT_TRUE(c.selecionar(id));
    prompts.limpar();
    prompts.responder(ord::Resposta::Sim);
    QTest::mouseClick(d.excluir, Qt::LeftButton);
    EXPECT_EQ(b().escalar(QStringLiteral("SELECT EXCLUIDO FROM %1 WHERE %2 = ?").arg(d.tabela.nome, d.tabela.chave), {id})
                  .toInt(),
              1)
        << "excluir de novo: " << prompts.textos().join(u'/').toStdString();
  }

  // Whether the refusal was told, against the list of the screens whose own
  // checks refuse the row first.
  void contar(const QString& acao, const QString& mensagem) {
    const bool dita = prompts.textos().contains(mensagem);
    const ChecagemDaTela* c = checagem(acao);
    if (c) checagensVistas.insert(acao);
    if (!dita && !c) semRecusa << acao + QStringLiteral(": ") + prompts.textos().join(u'/');
    if (dita && c) checagensVencidas << acao;
  }

  QString motivo;
  QStringList semLinha, conseguiram;
  QSet<QString> vistos, checagensVistas;
  QStringList semRecusa, checagensVencidas;
  QStringList conferidos;
};

TEST_P(RegistrosExcluidos, SalvarEExcluirUmaLinhaExcluidaEmOutraEstacaoNaoGravamNada) {
  const QStringList nomes = ord::Telas::nomes();
  ASSERT_FALSE(nomes.isEmpty());
  for (const QString& n : nomes) {
    QWidget* tela = ord::Telas::abrir(n);
    ASSERT_TRUE(tela) << n.toStdString();
    for (ord::ControleCadastro* c : tela->findChildren<ord::ControleCadastro*>()) {
      const ord::ControleCadastro::Descricao& d = c->descricao();
      if (!d.quadro || !d.salvar || !d.excluir || d.tabela.exclusao == ord::Exclusao::Nenhuma) continue;
      // The registers: a document's header or line, whose module declares
      // its states and documents, is run through every state by the
      // document writers' own table (tests/e2e, LinhasDeDocumentos).
      const bool registro = d.tabela.documentos.empty() &&
                            (d.tabela.estados.empty() || (d.tabela.estados.size() == 1 &&
                                                          d.tabela.estados.front().mensagem == ord::MSG_REGISTRO_EXCLUIDO));
      if (registro) conferir(n, tela, *c);
    }
    if (QWidget* janela = tela->window()) janela->close();
  }
  QStringList sumidos;
  for (const SemLinha& s : kSemLinha) {
    const QString nome = QString::fromUtf8(s.tela) + QLatin1Char('.') + QString::fromUtf8(s.tabela);
    if (!vistos.contains(nome)) sumidos << nome;
  }
  for (const ChecagemDaTela& c : kChecagens) {
    if (!checagensVistas.contains(QString::fromUtf8(c.acao))) sumidos << QString::fromUtf8(c.acao);
  }
  ASSERT_FALSE(conferidos.isEmpty());
  RecordProperty("registros", conferidos.join(QStringLiteral(", ")).toStdString());
  EXPECT_TRUE(semRecusa.isEmpty()) << "sem a recusa:\n  " << semRecusa.join(QStringLiteral("\n  ")).toStdString();
  EXPECT_TRUE(checagensVencidas.isEmpty())
      << "listados, mas recusados pelo gravador:\n  " << checagensVencidas.join(QStringLiteral("\n  ")).toStdString();
  EXPECT_TRUE(semLinha.isEmpty()) << "sem linha:\n  " << semLinha.join(QStringLiteral("\n  ")).toStdString();
  EXPECT_TRUE(conseguiram.isEmpty()) << "listados, mas com linha:\n  "
                                     << conseguiram.join(QStringLiteral("\n  ")).toStdString();
  EXPECT_TRUE(sumidos.isEmpty()) << "listados e não achados:\n  " << sumidos.join(QStringLiteral("\n  ")).toStdString();
}

ORDANIX_NOS_DOIS_MOTORES(RegistrosExcluidos);

}  // namespace

}  // namespace test_registros_excluidos
