// The invoice screen's receivables, NF-e button and cancellation, driven as
// the user drives them.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <tuple>
#include <vector>

#include "invoicing/apoio_faturamento.h"
#include "invoicing/form_faturamento_efeitos.h"
#include "invoicing/mdl_nf_efeitos.h"
#include "invoicing/telas_invoicing.h"
#include "platform/telas.h"
#include "platform/telas_criadas.h"
#include "screen_kit/apoio_telas.h"

namespace test_faturamento_efeitos {

namespace {

using ord::Resposta;

const QString kRecriar = QStringLiteral("Deseja recriar os Títulos?");
const QString kGerados = QStringLiteral("Titulos Gerados com Exito");
const QString kCancelar = QStringLiteral("Deseja realmente CANCELAR essa NF-e? Essa ação é irreversível.");

// The program's own message boxes, modal, each answered by a click on its
// button: the answer scripted in the test's prompts (recorded there), OK when
// none. The box's own event loop runs as it runs for the user.
class CaixasDoPrograma : public ord::PromptRepassador {
 public:
  ord::Resposta mensagem(const QString& texto, ord::Botoes botoes, ord::Icone icone, const QString& titulo,
                         ord::Resposta padrao) override {
    const Resposta r = PromptRepassador::mensagem(texto, botoes, icone, titulo, padrao);
    clicarAoAbrir(texto, r == Resposta::Sim        ? QStringLiteral("Sim")
                         : r == Resposta::Nao      ? QStringLiteral("Não")
                         : r == Resposta::Cancelar ? QStringLiteral("Cancelar")
                                                   : QStringLiteral("OK"));
    return real_.mensagem(texto, botoes, icone, titulo, padrao);
  }

 private:
  // Clicks the button once the box with this text is on the screen (its own
  // event loop runs the click); a box without that button is refused, so
  // the test goes on and fails instead of waiting for a hand.
  static void clicarAoAbrir(const QString& texto, const QString& rotulo, int tentativas = 200) {
    QTimer::singleShot(tentativas == 200 ? 0 : 10, [texto, rotulo, tentativas] {
      QMessageBox* caixa = nullptr;
      for (QWidget* janela : QApplication::topLevelWidgets()) {
        auto* m = qobject_cast<QMessageBox*>(janela);
        if (m && m->isVisible() && m->text() == texto) caixa = m;
      }
      if (!caixa) {
        if (tentativas > 0) clicarAoAbrir(texto, rotulo, tentativas - 1);
        else ADD_FAILURE() << "box never shown: " << texto.toStdString();
        return;
      }
      for (QPushButton* b : caixa->findChildren<QPushButton*>()) {
        if (b->text() == rotulo) {
          QTest::mouseClick(b, Qt::LeftButton);
          return;
        }
      }
      ADD_FAILURE() << "no button " << rotulo.toStdString() << " on " << texto.toStdString();
      caixa->reject();
    });
  }
  ord::PromptQt real_;
};

class EfeitosNaTela : public teste::FaturamentoComBanco {
 protected:
  void SetUp() override {
    FaturamentoComBanco::SetUp();
    if (IsSkipped()) return;
    alfa = cliente("Cliente Alfa Ltda", "Alfa");
  }
  // A saved invoice with every required field, amount to bill and exit date, shown on the screen.
  qint64 notaNaTela(double fatura = 100, int parcelas = 3, double taxa = 0) {
    abrir();
    botao("cmd_NovoRegistro")->click();
    preencherObrigatorios(alfa);
    escrever("txt_NFe", QString::number(numero++));
    botao("cmd_SalvarNF")->click();
    const qint64 id = tela->quadro().documento();
    const qint64 forma = db().inserir("FORMA_PGTO", "ID_FORMA_PGTO",
                                      {{"Descricao", "30/60/90"}, {"Taxa", taxa}, {"Fator", 30}, {"Incremental", 30}});
    // The instalments as an older base may hold them (the register refuses a negative count today).
    db().executar("UPDATE FORMA_PGTO SET Parcelas = ? WHERE ID_FORMA_PGTO = ?", {parcelas, forma});
    db().executar("UPDATE NOTA_FISCAL_SAIDA SET TT_VALOR_FATURA = ?, DATA_SAIDA = ?, ID_FORMA_PGTO = ? "
                  "WHERE ID_NOTA_FISCAL_SAIDA = ?",
                  {fatura, QDate(2024, 3, 5), forma, id});
    tela->REPOSICIONA_NOTA(id);
    prompts.limpar();
    return id;
  }
  std::vector<ord::Linha> titulos(qint64 idNota) {
    return db().consultar("SELECT * FROM C_PAGAR_RECEBER WHERE ID_NOTA_FISCAL_SAIDA = ? AND EXCLUIDO = 0 "
                          "ORDER BY ID_C_PAGAR_RECEBER",
                          {idNota});
  }
  QTreeView* lista() { return w<QTreeView>("LstV_CReceber"); }
  // The titles' names the user sees in the list, once the screen has drawn:
  // rows in the part of the list the window shows, and that part on the
  // screen as the list draws it now (rows changed but not painted again look
  // empty, or stale, until the list is hidden and shown).
  static QStringList titulosEmVista(QTreeView* lista) {
    QStringList r;
    QCoreApplication::processEvents();
    QWidget* vista = lista->viewport();
    const QRect visivel = vista->isVisible() ? vista->visibleRegion().boundingRect() : QRect();
    const auto pintada = [vista, visivel] {
      const QPoint o = vista->mapTo(vista->window(), visivel.topLeft());
      const QPixmap naTela =
          vista->screen()->grabWindow(vista->window()->winId(), o.x(), o.y(), visivel.width(), visivel.height());
      return naTela.toImage().convertToFormat(QImage::Format_RGB32) ==
             vista->grab(visivel).toImage().convertToFormat(QImage::Format_RGB32);
    };
    if (!visivel.isEmpty()) {
      EXPECT_TRUE(QTest::qWaitFor(pintada, 2000)) << "the screen shows the list as it was";
    }
    const QAbstractItemModel* m = lista->model();
    for (int i = 0; i < m->rowCount(); ++i) {
      const QModelIndex celula = m->index(i, 1);
      if (visivel.intersects(lista->visualRect(celula))) r << celula.data().toString();
    }
    return r;
  }
  qint64 alfa = 0;
  qint64 numero = 1523;
};

TEST_P(EfeitosNaTela, GerarTitulosPerguntaAntesDeRecriar) {
  const qint64 id = notaNaTela();
  botao("cmd_Gerar_Contas")->click();
  EXPECT_EQ(prompts.textos(), QStringList{kGerados});
  auto t = titulos(id);
  ASSERT_EQ(t.size(), 3u);
  const double valores[] = {33.33, 33.33, 33.34};
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(t[i].numero("Valor"), valores[i]);
    EXPECT_EQ(t[i].data("Data_Vencimento"), QDate(2024, 3, 5).addDays(30 * (i + 1)));
  }
  EXPECT_EQ(t[1].texto("Titulo"), "1523-2");
  EXPECT_EQ(linhasDe(lista()), 3);

  // Live titles: asked first; No keeps them as they are.
  prompts.limpar();
  prompts.responder(Resposta::Nao);
  botao("cmd_Gerar_Contas")->click();
  EXPECT_EQ(prompts.textos(), QStringList{kRecriar});
  EXPECT_EQ(titulos(id)[0].inteiro("ID_C_PAGAR_RECEBER"), t[0].inteiro("ID_C_PAGAR_RECEBER"));

  // A first title edited by hand is told of before the question; Yes replaces them all.
  db().executar("UPDATE C_PAGAR_RECEBER SET Alterado_NFe = 1 WHERE ID_C_PAGAR_RECEBER = ?",
                {t[0].inteiro("ID_C_PAGAR_RECEBER")});
  prompts.limpar();
  prompts.responder(Resposta::Ok);
  prompts.responder(Resposta::Sim);
  botao("cmd_Gerar_Contas")->click();
  EXPECT_EQ(prompts.textos(), (QStringList{"As Contas a Receber foram personalizadas.", kRecriar, kGerados}));
  t = titulos(id);
  ASSERT_EQ(t.size(), 3u);
  EXPECT_FALSE(t[0].logico("Alterado_NFe"));
}

TEST_P(EfeitosNaTela, TitulosRecusadosOuSemValorNaoApagamNadaSemAvisar) {
  struct Caso {
    const char* nome;
    double fatura;
    int parcelas;
    bool baixado;
    QStringList mensagens;  // after the question
    int titulosDepois;
  } casos[] = {
      {"sem parcelas", 100, 0, false,
       {"A Forma de Pagamento não tem número de Parcelas. Os Títulos não foram gerados."}, 2},
      {"parcelas negativas", 100, -2, false,
       {"A Forma de Pagamento não tem número de Parcelas. Os Títulos não foram gerados."}, 2},
      {"um titulo com baixa", 100, 3, true,
       {"Há Títulos com Baixa neste documento. Os Títulos não foram recriados."}, 2},
      // Nothing worth a title: the invoice bills nothing and keeps no titles, silently.
      {"0,01 em 3", 0.01, 3, false, {}, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const qint64 id = notaNaTela(c.fatura, c.parcelas);
    for (int i = 0; i < 2; ++i) {
      db().inserir("C_PAGAR_RECEBER", "ID_C_PAGAR_RECEBER",
                   {{"ID_EMPRESA", empresa}, {"C_RECEBER", 1}, {"ID_NOTA_FISCAL_SAIDA", id}, {"Valor", 50},
                    {"Valor_Pago", c.baixado && i == 0 ? 10 : 0}, {"Data_Vencimento", QDate(2024, 4, 5)},
                    {"Data_Vencimento_Inicial", QDate(2024, 4, 5)}});
    }
    prompts.responder(Resposta::Sim);
    botao("cmd_Gerar_Contas")->click();
    EXPECT_EQ(prompts.textos(), QStringList{kRecriar} + c.mensagens);
    EXPECT_EQ(titulos(id).size(), static_cast<size_t>(c.titulosDepois));
  }
  // No payment term at all.
  const qint64 id = notaNaTela();
  db().executar("UPDATE NOTA_FISCAL_SAIDA SET ID_FORMA_PGTO = 0 WHERE ID_NOTA_FISCAL_SAIDA = ?", {id});
  botao("cmd_Gerar_Contas")->click();
  EXPECT_EQ(prompts.textos(), QStringList{"Nenhuma Forma de Pagamento Encontrada."});
  EXPECT_TRUE(titulos(id).empty());
}

TEST_P(EfeitosNaTela, BotaoNfeGeraTitulosEDepoisOArquivo) {
  const qint64 id = notaNaTela();
  std::vector<std::tuple<qint64, int, size_t>> chamadas;
  tela->quadro().escritorNfe = [&](qint64 nota, int anterior) {
    chamadas.emplace_back(nota, anterior, titulos(nota).size());
  };
  botao("cmd_GerarNFe")->click();
  w<QCheckBox>("chk_Print_NFe_Anterior")->setChecked(true);
  prompts.responder(Resposta::Nao);
  botao("cmd_GerarNFe")->click();
  ASSERT_EQ(chamadas.size(), 2u);
  EXPECT_EQ(chamadas[0], std::make_tuple(id, 0, size_t{3}));
  EXPECT_EQ(chamadas[1], std::make_tuple(id, 1, size_t{3}));  // declined: written with the titles as they are
  EXPECT_EQ(linhasDe(lista()), 3);
}

// Another workstation cancels the invoice this one shows: neither button
// brings its titles back (the cancelled ones stay as they are), and the NF-e
// button writes no file for it.
TEST_P(EfeitosNaTela, NotaCanceladaNoutraEstacaoNaoGanhaTitulosNemArquivo) {
  const qint64 id = notaNaTela(40);
  botao("cmd_Gerar_Contas")->click();
  ASSERT_EQ(titulos(id).size(), 3u);
  {
    auto outra = bancoTeste().outraConexao();
    ord::Transacao t(*outra);
    ASSERT_FALSE(MDL_NF_EFEITOS::NOTA_JA_CANCELADA(*outra, id));
    outra->executar("UPDATE NOTA_FISCAL_SAIDA SET CANCELADA = 1 WHERE ID_NOTA_FISCAL_SAIDA = ?", {id});
    MDL_NF_EFEITOS::CANCELAR_TITULOS_AO_CANCELAR_NOTA(*outra, id);
    t.confirmar();
  }
  const auto estado = [&] {
    std::vector<std::tuple<qint64, qint64, qint64>> linhas;
    for (const auto& l : db().consultar("SELECT ID_C_PAGAR_RECEBER, CANCELADA, EXCLUIDO FROM C_PAGAR_RECEBER "
                                        "WHERE ID_NOTA_FISCAL_SAIDA = ? ORDER BY ID_C_PAGAR_RECEBER",
                                        {id})) {
      linhas.emplace_back(l.inteiro("ID_C_PAGAR_RECEBER"), l.inteiro("CANCELADA"), l.inteiro("EXCLUIDO"));
    }
    return linhas;
  };
  const auto cancelados = estado();
  ASSERT_EQ(cancelados.size(), 3u);
  ASSERT_EQ(std::get<1>(cancelados[0]), 1);
  bool arquivo = false;
  tela->quadro().escritorNfe = [&](qint64, int) { arquivo = true; };
  for (const char* nome : {"cmd_Gerar_Contas", "cmd_GerarNFe"}) {
    SCOPED_TRACE(nome);
    prompts.limpar();
    botao(nome)->click();
    EXPECT_EQ(prompts.textos(),
              QStringList{"Esta Nota Fiscal está cancelada: os seus Títulos não podem ser gerados. Nada foi gravado."});
    EXPECT_EQ(estado(), cancelados);
    EXPECT_EQ(linhasDe(lista()), 0);
  }
  EXPECT_FALSE(arquivo);
}

TEST_P(EfeitosNaTela, ParcelaEditadaGuardaOValorPagoEORecusaDataInvalida) {
  const qint64 id = notaNaTela();
  botao("cmd_Gerar_Contas")->click();
  const qint64 segundo = titulos(id)[1].inteiro("ID_C_PAGAR_RECEBER");
  db().executar("UPDATE C_PAGAR_RECEBER SET Valor_Pago = 10 WHERE ID_C_PAGAR_RECEBER = ?", {segundo});
  selecionar(lista(), segundo);
  duploClique(lista());
  EXPECT_TRUE(!w<QGroupBox>("Frame_CReceber")->isHidden());
  EXPECT_EQ(txt("txt_titulo_CReceber"), "1523-2");
  EXPECT_EQ(txt("txt_VencimentoCReceber"), "04/05/2024");
  EXPECT_EQ(txt("txt_ValorCReceber"), "33,33");

  // A click elsewhere does not redirect the save.
  selecionar(lista(), titulos(id)[0].inteiro("ID_C_PAGAR_RECEBER"));
  escrever("txt_ValorCReceber", "40,00");
  escrever("txt_VencimentoCReceber", "31/02/2024");
  prompts.limpar();
  botao("cmd_ConfirmaCReceber")->click();
  EXPECT_EQ(prompts.textos(), QStringList{"Data de vencimento inválida. Verifique."});
  EXPECT_TRUE(!w<QGroupBox>("Frame_CReceber")->isHidden());
  EXPECT_DOUBLE_EQ(titulos(id)[1].numero("Valor"), 33.33);

  escrever("txt_VencimentoCReceber", "10/05/2024");
  botao("cmd_ConfirmaCReceber")->click();
  EXPECT_FALSE(!w<QGroupBox>("Frame_CReceber")->isHidden());
  const auto t = titulos(id);
  EXPECT_DOUBLE_EQ(t[1].numero("Valor"), 40);
  EXPECT_DOUBLE_EQ(t[1].numero("Valor_Final"), 40);
  EXPECT_DOUBLE_EQ(t[1].numero("Valor_Saldo"), 30);
  EXPECT_DOUBLE_EQ(t[1].numero("Valor_Inicial"), 33.33);
  EXPECT_EQ(t[1].data("Data_Vencimento"), QDate(2024, 5, 10));
  EXPECT_TRUE(t[1].logico("Alterado_NFe"));
  EXPECT_DOUBLE_EQ(t[0].numero("Valor"), 33.33);
  EXPECT_TRUE(coluna(lista(), 3).contains("40,00"));
}

// The titles sit on the totals tab: an invoice's are read when that tab is
// shown, at once when the invoice changes under it; while another tab is
// shown the list holds no invoice's titles, never those of the one before.
TEST_P(EfeitosNaTela, TitulosDeCadaNotaQuandoSuaAbaEhMostrada) {
  const qint64 dez = nota(10, {{"ID_ENTIDADE_CLIENTE", alfa}});
  const qint64 vinte = nota(20, {{"ID_ENTIDADE_CLIENTE", alfa}});
  for (const auto& [id, titulo, dia] :
       {std::tuple{dez, "10-1", 5}, std::tuple{dez, "10-2", 6}, std::tuple{vinte, "20-1", 7}}) {
    const QDate vencimento(2024, 4, dia);
    db().inserir("C_PAGAR_RECEBER", "ID_C_PAGAR_RECEBER",
                 {{"ID_EMPRESA", empresa}, {"C_RECEBER", 1}, {"ID_NOTA_FISCAL_SAIDA", id}, {"Titulo", titulo},
                  {"Valor", 50}, {"Data_Vencimento", vencimento}, {"Data_Vencimento_Inicial", vencimento}});
  }
  abrir().show();
  const QStringList deDez{"10-1", "10-2"}, deVinte{"20-1"};
  // The newest shown on the header's tab, then its titles' tab opened.
  EXPECT_EQ(linhasDe(lista()), 0);
  abrirAba(tela, "tab_Totais");
  EXPECT_EQ(coluna(lista(), 1), deVinte);
  // Stepped with the titles shown: the next invoice's at once.
  botao("cmd_nf_anterior")->click();
  EXPECT_EQ(coluna(lista(), 1), deDez);
  botao("cmd_nf_proxima")->click();
  EXPECT_EQ(coluna(lista(), 1), deVinte);
  // Stepped on the header's tab: nothing of the invoice left behind, and the
  // invoice reached read when the tab is shown again.
  abrirAba(tela, "tab_Cabecalho");
  botao("cmd_nf_anterior")->click();
  EXPECT_EQ(linhasDe(lista()), 0);
  abrirAba(tela, "tab_Totais");
  EXPECT_EQ(coluna(lista(), 1), deDez);
  EXPECT_TRUE(prompts.exibidos().empty()) << prompts.textos().join(" | ").toStdString();
}

// The user on the titles' tab presses a button that writes them: the list
// under the button shows what was written at once, painted in sight, with
// no need to leave the tab and come back.
TEST_P(EfeitosNaTela, ListaDaAbaMostraOsTitulosQueOBotaoAcabouDeGravar) {
  const qint64 id = notaNaTela();
  tela->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(tela.get()));
  abrirAba(tela, "tab_Totais");
  tela->quadro().escritorNfe = [](qint64, int) {};
  const auto emVista = [&] { return titulosEmVista(lista()); };
  const QStringList tres{"1523-1", "1523-2", "1523-3"};
  struct Caso {
    const char* botao;
    QList<Resposta> respostas;
  } casos[] = {{"cmd_Gerar_Contas", {}}, {"cmd_Gerar_Contas", {Resposta::Sim}}, {"cmd_GerarNFe", {Resposta::Sim}}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.botao);
    for (Resposta r : c.respostas) prompts.responder(r);
    prompts.limpar();
    QTest::mouseClick(botao(c.botao), Qt::LeftButton);
    EXPECT_TRUE(prompts.textos().contains(kGerados)) << prompts.textos().join(" | ").toStdString();
    EXPECT_EQ(emVista(), tres);
  }
  // An instalment changed in its frame is listed as saved.
  clicarLinha(lista(), titulos(id)[1].inteiro("ID_C_PAGAR_RECEBER"));
  duploClique(lista());
  escrever("txt_titulo_CReceber", "1523-2B");
  QTest::mouseClick(botao("cmd_ConfirmaCReceber"), Qt::LeftButton);
  EXPECT_EQ(emVista(), (QStringList{"1523-1", "1523-2B", "1523-3"}));
}

// The screen as the menu opens it: a sub-window of the main area, loaded when
// it is first shown and tied to its activation, its messages modal boxes
// clicked; the invoice reached with the navigation buttons and its totals tab
// clicked. Each way to the titles leaves the list showing what was just
// written.
TEST_P(EfeitosNaTela, TitulosGeradosNaJanelaDoProgramaAparecemNaLista) {
  const qint64 id = notaNaTela();
  tela.reset();
  nota(1600);  // a later invoice: the one the screen opens on
  QMdiArea area;
  area.resize(1400, 900);
  auto* nf = new Form_FATURAMENTO;
  // Its sub-window of the screen's design size, as the program lays it out.
  const QSize tamanho = nf->size();
  QMdiSubWindow* sub = area.addSubWindow(nf);
  nf->setMinimumSize(tamanho);
  sub->adjustSize();
  area.show();
  nf->show();
  area.setActiveSubWindow(sub);
  ord::ligarAtivacao(nf, {});
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
  CaixasDoPrograma caixas;
  nf->quadro().escritorNfe = [](qint64, int) {};
  const auto clicar = [&](const char* nome) { QTest::mouseClick(achar<QToolButton>(nf, nome), Qt::LeftButton); };
  clicar("cmd_nf_anterior");
  ASSERT_EQ(nf->quadro().documento(), id);
  abrirAba(nf, "tab_Totais");
  auto* lista = achar<QTreeView>(nf, "LstV_CReceber");
  const auto emVista = [&] { return titulosEmVista(lista); };
  const QStringList tres{"1523-1", "1523-2", "1523-3"};
  struct Caso {
    const char* nome;
    std::vector<const char*> botoes;
    QList<Resposta> respostas;
  } casos[] = {
      {"gerar", {"cmd_Gerar_Contas"}, {}},
      {"editar, salvar na aba e gerar", {"cmd_Editar_NF", "cmd_SalvarNF_2", "cmd_Gerar_Contas"}, {Resposta::Ok, Resposta::Sim}},
      {"nf-e", {"cmd_GerarNFe"}, {Resposta::Sim}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (Resposta r : c.respostas) prompts.responder(r);
    prompts.limpar();
    for (const char* b : c.botoes) clicar(b);
    EXPECT_TRUE(prompts.textos().contains(kGerados)) << prompts.textos().join(" | ").toStdString();
    EXPECT_EQ(achar<QTabWidget>(nf, "SSTab1")->currentWidget()->objectName(), "tab_Totais");
    EXPECT_EQ(emVista(), tres);
  }
}

// The invoice reached from the issued-invoices query, in the main window as
// the menu opens both screens, each message a modal box clicked: a row
// double-clicked with the invoice screen not yet open, open on the totals
// tab with another invoice, closed and opened again, opened and its edit
// saved on the totals tab, and a new invoice begun with the query's "Emitir
// NF-e" and saved. Whatever the way, the list under the button shows the
// titles just written.
TEST_P(EfeitosNaTela, TitulosGeradosNaNotaAbertaPelaConsultaAparecemNaLista) {
  const qint64 id = notaNaTela();
  const qint64 forma = linhaNota(id).inteiro("ID_FORMA_PGTO");
  tela.reset();
  const qint64 outra = nota(1600);
  ord::registrarTelasInvoicing();
  QMdiArea area;
  area.resize(1400, 900);
  ord::Telas::definirArea(&area);
  ord::aoCriarTela([](QWidget* t) { ord::ligarAtivacao(t, {}); });
  const auto aoFim = qScopeGuard([] {
    ord::aoCriarTela({});
    ord::Telas::definirArea(nullptr);
    ord::Telas::esquecerInstancias();
  });
  area.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
  CaixasDoPrograma caixas;
  QWidget* consulta = ord::Telas::abrir(QStringLiteral("Form_Consulta_NFe"));
  ASSERT_TRUE(consulta);
  auto* notas = achar<QTreeView>(consulta, "lstv_NFe_Emitidas");
  const auto nf = [] { return qobject_cast<Form_FATURAMENTO*>(ord::Telas::instancia(QStringLiteral("Form_FATURAMENTO"))); };
  // The user's double-click on the invoice's row: its first click, then the second.
  const auto abrirDaLista = [&](qint64 nota) {
    area.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(consulta->parentWidget()));
    const QAbstractItemModel* m = notas->model();
    for (int i = 0; i < m->rowCount(); ++i) {
      if (m->index(i, 0).data().toLongLong() != nota) continue;
      const QPoint p = notas->visualRect(m->index(i, 2)).center();
      QTest::mouseClick(notas->viewport(), Qt::LeftButton, {}, p);
      QTest::mouseDClick(notas->viewport(), Qt::LeftButton, {}, p);
      break;
    }
    ASSERT_TRUE(nf());
    ASSERT_EQ(nf()->quadro().documento(), nota);
  };
  const auto clicar = [&](QWidget* janela, const char* nome) {
    QTest::mouseClick(achar<QAbstractButton>(janela, nome), Qt::LeftButton);
  };
  // A new invoice begun from the query, its required fields chosen, saved.
  const auto emitir = [&] {
    clicar(consulta, "cmd_Emitir_NFe");
    Form_FATURAMENTO* f = nf();
    ASSERT_TRUE(f);
    for (const auto& [caixa, entrada] : {std::pair{"cbo_serie", "1"}, {"cbo_Tipo_operacao", "1 - Saida"},
                                         {"cbo_consumidor_final", "0 - Normal"},
                                         {"cbo_tipo_pagamento", "0 - Pagamento à vista"},
                                         {"cbo_Meio_Pagamento", "15 - Boleto Bancário"},
                                         {"cbo_FreteporConta", "9 - Sem Frete"}}) {
      escolher(achar<QComboBox>(f, caixa), QString::fromUtf8(entrada));
    }
    MDL_GLOBAIS::ID_PESQUISA_ENTIDADE = alfa;
    f->cliente().RECEBE_ID_BUSCA();
    achar<QLineEdit>(f, "txt_NFe")->setText(QStringLiteral("1700"));
    clicar(f, "cmd_SalvarNF");
    const qint64 nova = f->quadro().documento();
    ASSERT_GT(nova, 0);
    // What the items would bill, and its terms, as the first invoice's.
    db().executar("UPDATE NOTA_FISCAL_SAIDA SET TT_VALOR_FATURA = 100, DATA_SAIDA = ?, ID_FORMA_PGTO = ? "
                  "WHERE ID_NOTA_FISCAL_SAIDA = ?",
                  {QDate(2024, 3, 5), forma, nova});
  };
  struct Caso {
    const char* nome;
    std::function<void()> chegar;
    std::vector<const char*> botoes;
    QList<Resposta> respostas;
    QString numero;
  } casos[] = {
      {"tela ainda fechada", [&] { abrirDaLista(id); }, {"cmd_Gerar_Contas"}, {}, "1523"},
      {"tela na aba dos totais com outra nota",
       [&] {
         abrirDaLista(outra);
         abrirAba(nf(), "tab_Totais");
         abrirDaLista(id);
       },
       {"cmd_Gerar_Contas"}, {Resposta::Sim}, "1523"},
      {"tela fechada e aberta de novo",
       [&] {
         nf()->parentWidget()->close();
         QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         ASSERT_FALSE(nf());
         abrirDaLista(id);
       },
       {"cmd_GerarNFe"}, {Resposta::Sim}, "1523"},
      {"editar e salvar na aba", [&] { abrirDaLista(id); }, {"cmd_Editar_NF", "cmd_SalvarNF_2", "cmd_Gerar_Contas"},
       {Resposta::Ok, Resposta::Sim}, "1523"},
      {"emitir nf-e", emitir, {"cmd_Gerar_Contas"}, {}, "1700"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    c.chegar();
    Form_FATURAMENTO* f = nf();
    ASSERT_TRUE(f);
    f->quadro().escritorNfe = [](qint64, int) {};
    auto* abas = achar<QTabWidget>(f, "SSTab1");
    if (abas->currentWidget()->objectName() != "tab_Totais") abrirAba(f, "tab_Totais");
    for (Resposta r : c.respostas) prompts.responder(r);
    prompts.limpar();
    for (const char* b : c.botoes) clicar(f, b);
    EXPECT_TRUE(prompts.textos().contains(kGerados)) << prompts.textos().join(" | ").toStdString();
    EXPECT_EQ(abas->currentWidget()->objectName(), "tab_Totais");
    EXPECT_EQ(titulosEmVista(achar<QTreeView>(f, "LstV_CReceber")),
              (QStringList{c.numero + "-1", c.numero + "-2", c.numero + "-3"}));
  }
}

class CancelamentoNaTela : public EfeitosNaTela {
 protected:
  // Three live items (5 from order line 9 delivered 5, 2 without order line,
  // 3 without warehouse), one deleted item, two titles.
  qint64 preparar() {
    const qint64 id = notaNaTela();
    dep = db().inserir("ESTOQUE_DEPOSITOS", "ID_ESTOQUE_DEPOSITO", {{"Nome_Deposito", "Central"}});
    prod = db().inserir("ITEM", "ID_ITEM", {{"DESCRI_INT_ITEM", "Parafuso"}});
    // The order line under a live order: every reference a write names is read again.
    const qint64 pedido = db().inserir("PEDIDO_VENDA", "ID_PEDIDO_VENDA", {{"ID_EMPRESA", 1}});
    linha = db().inserir("PEDIDO_VENDA_ITENS", "ID_PEDIDO_VENDA_ITEM",
                         {{"ID_PEDIDO_VENDA", pedido}, {"Quantidade", 10}, {"Quantidade_Entregue", 5}});
    const auto item = [&](ord::Valores v) {
      v.emplace_back("ID_NOTA_FISCAL_SAIDA", id);
      v.emplace_back("ID_ITEM", prod);
      db().inserir("NOTA_FISCAL_SAIDA_ITENS", "ID_NOTA_FISCAL_SAIDA_ITEM", v);
    };
    item({{"ID_ESTOQUE_DEPOSITO", dep}, {"ID_PEDIDO_VENDA_ITEM", linha}, {"QUANTIDADE", 5}});
    item({{"ID_ESTOQUE_DEPOSITO", dep}, {"QUANTIDADE", 2}});
    item({{"QUANTIDADE", 3}});
    item({{"ID_ESTOQUE_DEPOSITO", dep}, {"QUANTIDADE", 4}, {"EXCLUIDO", 1}});
    botao("cmd_Gerar_Contas")->click();
    db().executar("DELETE FROM C_PAGAR_RECEBER WHERE ID_NOTA_FISCAL_SAIDA = ? AND Parcela_Atual = 3", {id});
    tela->REPOSICIONA_NOTA(id);
    prompts.limpar();
    return id;
  }
  void motivo(const QString& texto) {
    botao("cmd_HabilitarCancelamento")->click();
    escrever("txt_Motivo_Cancelamento", texto);
  }
  double saldo() {
    return db()
        .escalar("SELECT QUANTIDADE FROM ESTOQUE_DEPOSITOS_PROD WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ?",
                 {dep, prod})
        .toDouble();
  }
  double entregue() {
    return db()
        .escalar("SELECT Quantidade_Entregue FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA_ITEM = ?", {linha})
        .toDouble();
  }
  bool cancelada(qint64 id) { return linhaNota(id).logico("CANCELADA"); }
  qint64 dep = 0, prod = 0, linha = 0;
};

TEST_P(CancelamentoNaTela, MotivoDeQuinzeCaracteresLiberaOBotao) {
  preparar();
  motivo("Erro de digitac");  // 15
  EXPECT_TRUE(botao("Cmd_CancelarNFe")->isEnabled());
  motivo("Erro de digita");  // 14
  EXPECT_FALSE(botao("Cmd_CancelarNFe")->isEnabled());

  // A return is never cancelled here.
  db().executar("UPDATE NOTA_FISCAL_SAIDA SET DEVOLUCAO = 1 WHERE ID_NOTA_FISCAL_SAIDA = ?", {tela->quadro().documento()});
  tela->REPOSICIONA_NOTA();
  motivo("Erro de digitacao no pedido");
  EXPECT_FALSE(botao("Cmd_CancelarNFe")->isEnabled());
}

TEST_P(CancelamentoNaTela, CancelarDevolveEstoqueEPedidoECancelaOsTitulos) {
  const qint64 id = preparar();
  motivo("Erro de digitacao no pedido");
  prompts.responder(Resposta::Nao);
  botao("Cmd_CancelarNFe")->click();
  EXPECT_EQ(prompts.textos(), QStringList{kCancelar});
  EXPECT_FALSE(cancelada(id));
  EXPECT_DOUBLE_EQ(saldo(), 0);

  prompts.limpar();
  prompts.responder(Resposta::Sim);
  botao("Cmd_CancelarNFe")->click();
  EXPECT_EQ(prompts.textos(), (QStringList{kCancelar, "Salvo com Sucesso!"}));
  EXPECT_TRUE(cancelada(id));
  EXPECT_EQ(linhaNota(id).texto("MOTIVO_CANCELAMENTO"), "Erro de digitacao no pedido");
  EXPECT_DOUBLE_EQ(saldo(), 7);
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ESTOQUE_MOVIMENTOS").toInt(), 2);
  EXPECT_DOUBLE_EQ(entregue(), 0);
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM C_PAGAR_RECEBER WHERE ID_NOTA_FISCAL_SAIDA = ? AND CANCELADA = 1 "
                         "AND EXCLUIDO = 1",
                         {id})
                .toInt(),
            2);
  EXPECT_EQ(linhasDe(lista()), 0);
  EXPECT_TRUE(tela->estado().Cancelada);
  EXPECT_FALSE(botao("Cmd_CancelarNFe")->isEnabled());
  EXPECT_FALSE(botao("cmd_GerarNFe")->isEnabled());

  // Pressed again (another workstation's screen still showing it live): nothing moves twice.
  tela->estado().Cancelada = false;
  botao("Cmd_CancelarNFe")->setEnabled(true);
  tela->show();
  w<QTabWidget>("SSTab1")->setCurrentWidget(w<QWidget>("tab_Totais"));
  prompts.limpar();
  prompts.responder(Resposta::Sim);
  pressionar(tela, "Cmd_CancelarNFe");
  EXPECT_EQ(prompts.textos(), (QStringList{kCancelar, "Esta Nota Fiscal já foi cancelada."}));
  EXPECT_DOUBLE_EQ(saldo(), 7);
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ESTOQUE_MOVIMENTOS").toInt(), 2);
}

// An order line deleted by older data with the invoice's quantity still
// counted on it: the cancellation gives it back all the same.
TEST_P(CancelamentoNaTela, CancelarDevolveAUmaLinhaDePedidoExcluida) {
  const qint64 id = preparar();
  db().executar("UPDATE PEDIDO_VENDA_ITENS SET EXCLUIDO = 1 WHERE ID_PEDIDO_VENDA_ITEM = ?", {linha});
  motivo("Erro de digitacao no pedido");
  prompts.responder(Resposta::Sim);
  botao("Cmd_CancelarNFe")->click();
  EXPECT_EQ(prompts.textos(), (QStringList{kCancelar, "Salvo com Sucesso!"}));
  EXPECT_TRUE(cancelada(id));
  EXPECT_DOUBLE_EQ(entregue(), 0);
  EXPECT_DOUBLE_EQ(saldo(), 7);
}

TEST_P(CancelamentoNaTela, CabecalhoRecusadoNaoDevolveNada) {
  const qint64 id = preparar();
  motivo("Erro de digitacao no pedido");
  escrever("txt_YA02a_xPag_Meio_Pagamento_Descri", "");
  prompts.responder(Resposta::Sim);
  botao("Cmd_CancelarNFe")->click();
  EXPECT_EQ(prompts.textos().first(), kCancelar);
  EXPECT_NE(prompts.textos().last(), "Salvo com Sucesso!");
  EXPECT_FALSE(cancelada(id));
  EXPECT_FALSE(tela->estado().Cancelada);
  EXPECT_DOUBLE_EQ(saldo(), 0);
  EXPECT_DOUBLE_EQ(entregue(), 5);
  EXPECT_EQ(titulos(id).size(), 2u);
}

TEST_P(CancelamentoNaTela, NotaAbertaPelaConsultaECanceladaPelaChave) {
  const qint64 id = preparar();
  tela->abrirNotaDaConsulta(id, "1523");
  motivo("Erro de digitacao no pedido");
  prompts.responder(Resposta::Sim);
  botao("Cmd_CancelarNFe")->click();
  EXPECT_TRUE(cancelada(id));
  EXPECT_EQ(tela->quadro().documento(), id);
  EXPECT_DOUBLE_EQ(saldo(), 7);
  EXPECT_TRUE(titulos(id).empty());
}

ORDANIX_NOS_DOIS_MOTORES(EfeitosNaTela);
ORDANIX_NOS_DOIS_MOTORES(CancelamentoNaTela);

}  // namespace

}  // namespace test_faturamento_efeitos
