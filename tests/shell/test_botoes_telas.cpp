// Every named push or tool button of every screen the program opens by name
// (and of the login and the search dialogs, opened otherwise) does something
// when pressed: a receiver is connected to its click. A button wired to
// nothing looks like any other and silently does nothing (the purchase
// order's header save was one). The buttons the screens carry without an
// action are listed below with the reason; a listed button that is gone or
// has gained an action fails too, so the list stays true.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMetaMethod>
#include <QPushButton>
#include <QSet>
#include <QToolButton>

#include <utility>
#include <vector>

#include "shell/form_login.h"
#include "lookups/form_entidade_pesquisa.h"
#include "lookups/form_itens_pesquisa.h"
#include "lookups/pesquisa.h"
#include "platform/telas.h"
#include "shell/apoio_telas.h"

namespace test_botoes_telas {

namespace {

// QObject keeps isSignalConnected for itself and its subclasses; a member
// pointer taken through a class that makes it public reads it for any object.
struct Ligacoes : QObject {
  using QObject::isSignalConnected;
};

bool temReceptor(const QAbstractButton* b) {
  static const QMetaMethod clique = QMetaMethod::fromSignal(&QAbstractButton::clicked);
  return (b->*(&Ligacoes::isSignalConnected))(clique);
}

struct SemAcao {
  const char* tela;
  const char* botao;
  const char* motivo;
};

// The valve data sheet only opens its maintenance frame (cmd_NOVO).
constexpr const char* kValvula = "a folha de dados da válvula só abre o quadro de manutenção";

const SemAcao kSemAcao[] = {
    {"form_ITEM", "cmd_ExcluirPlanoReacao", "o plano de reação não tem exclusão"},
    {"form_ITEM", "cmd_adicionar_Similares", "a aba de similares não tem ação"},
    {"form_ITEM", "cmd_excluir_Similares", "a aba de similares não tem ação"},
    {"form_ITEM", "Command7", "a aba de similares não tem ação"},
    {"form_ITEM", "cmd_ExcluirPadroes", "as especificações não têm exclusão"},
    {"form_ITEM", "Command1", "\"Propagar Valor de Venda\" não tem ação"},
    {"form_ITEM", "cmd_Imprimir_EstruturaValorizada", "impressão sem ação na tela do item"},
    {"form_ITEM", "cmd_Imprimir_CodigoBarra", "impressão sem ação na tela do item"},
    {"form_ITEM", "cmd_Imprimir_FolhaProcesso", "impressão sem ação na tela do item"},
    {"form_ITEM", "Command5", "botão da barra de controles sem ação"},
    {"form_ITEM", "cmd_AdicionarCaminho", "o caminho da especificação não tem ação"},
    {"form_ITEM", "cmd_ExcluirOperacao", "as operações do roteiro não têm exclusão"},
    {"Form_FATURAMENTO", "cmd_Excluir_Entidade",
     "oculto e desabilitado: o cliente só se troca escolhendo outro"},
    {"Form_EstoqueMovimentacaoDepositos", "cmd_Retornar_Todos", "não há operação de retornar todos"},
    {"Form_Feriados", "cmd_excluir_registro", "um feriado não se exclui"},
    {"Form_Formacao_Preco", "cmd_SalvarListaProduto", "a calculadora em desenvolvimento não grava nada"},
    {"Form_HubTracker", "cmd_Atualizar_Pesquisa", "os filtros da pesquisa não são lidos; a lista não depende deles"},
    {"Form_ListaPrecos", "cmd_ATUALIZAR", "os filtros não são lidos pelas listas"},
    {"Form_RASTREIO_MANUTENCAO", "cmd_excluir_documento", "documentos da manutenção não se excluem"},
    {"Form_RASTREIO_MANUTENCAO", "cmd_excluir_imagem", "imagens da manutenção não se excluem"},
    {"Form_TrackerID", "cmd_excluir_movimentos", "movimentos do rastreio não se alteram nem se excluem"},
    {"Form_Treinamentos", "cmd_SalvarTreinamento", "o botão \"salvar alterações\" não faz nada"},
    {"Form_Treinamentos", "cmd_SalvarListaProduto", "o quadro de participantes não grava"},
    {"Form_ZOPA", "cmd_PESQUISAR", kValvula},
    {"Form_ZOPA", "cmd_Add_Documento", kValvula},
    {"Form_ZOPA", "cmd_Excluir_Documento", kValvula},
    {"Form_ZOPA", "cmd_Add_Foto", kValvula},
    {"Form_ZOPA", "cmd_Excluir_Foto", kValvula},
    {"Form_ZOPA", "cmd_Salvar_Manutencao", kValvula},
    {"Form_ZOPA", "cmd_Fechar_Manutencao", kValvula},
};

const SemAcao* listado(const QString& tela, const QString& botao) {
  for (const SemAcao& s : kSemAcao) {
    if (tela == QLatin1String(s.tela) && botao == QLatin1String(s.botao)) return &s;
  }
  return nullptr;
}

// The named buttons a user presses: not the ones Qt makes inside its own
// composite controls.
std::vector<QAbstractButton*> botoes(QWidget* tela) {
  std::vector<QAbstractButton*> r;
  for (QAbstractButton* b : tela->findChildren<QAbstractButton*>()) {
    if (!qobject_cast<QPushButton*>(b) && !qobject_cast<QToolButton*>(b)) continue;
    if (b->objectName().isEmpty() || b->objectName().startsWith(QLatin1String("qt_"))) continue;
    r.push_back(b);
  }
  return r;
}

class BotoesDasTelas : public teste::TelasRegistradas {
 protected:
  void conferir(const QString& nome, QWidget* tela) {
    for (QAbstractButton* b : botoes(tela)) {
      const QString id = nome + QLatin1Char('.') + b->objectName();
      if (const SemAcao* s = listado(nome, b->objectName())) {
        vistos.insert(id);
        if (temReceptor(b)) ganharamAcao << id + QStringLiteral(" (listado: ") + QString::fromUtf8(s->motivo) + u')';
      } else if (!temReceptor(b)) {
        semAcao << id;
      }
    }
  }
  QStringList semAcao, ganharamAcao;
  QSet<QString> vistos;
};

TEST_P(BotoesDasTelas, TodoBotaoNomeadoTemAcaoSalvoOsQueNaoTem) {
  const QStringList nomes = ord::Telas::nomes();
  ASSERT_FALSE(nomes.isEmpty());
  for (const QString& n : nomes) {
    QWidget* tela = ord::Telas::abrir(n);
    ASSERT_TRUE(tela) << n.toStdString();
    conferir(n, tela);
    if (QWidget* janela = tela->window()) janela->close();
  }
  Form_LOGIN login;
  const std::vector<std::pair<QString, QWidget*>> outras = {
      {QStringLiteral("Form_LOGIN"), &login},
      {QStringLiteral("Form_ENTIDADE_PESQUISA"), ord::Pesquisa::dialogoEntidade()},
      {QStringLiteral("Form_ITENS_PESQUISA"), ord::Pesquisa::dialogoItem()}};
  for (const auto& [n, tela] : outras) conferir(n, tela);
  ord::Pesquisa::descartarDialogos();

  EXPECT_TRUE(semAcao.isEmpty()) << "sem ação:\n  " << semAcao.join(QStringLiteral("\n  ")).toStdString();
  EXPECT_TRUE(ganharamAcao.isEmpty()) << "listados sem ação, mas ligados:\n  "
                                      << ganharamAcao.join(QStringLiteral("\n  ")).toStdString();
  for (const SemAcao& s : kSemAcao) {
    EXPECT_TRUE(vistos.contains(QString::fromLatin1(s.tela) + QLatin1Char('.') + QLatin1String(s.botao)))
        << "listado e não encontrado: " << s.tela << '.' << s.botao;
  }
}

ORDANIX_NOS_DOIS_MOTORES(BotoesDasTelas);

}  // namespace

}  // namespace test_botoes_telas
