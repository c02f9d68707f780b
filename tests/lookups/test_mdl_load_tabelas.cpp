// The reference tables that share one pattern: a list of the live rows by
// display text, a text -> ID look-up and an ID -> text look-up. One small
// fixture, the same checks for every table.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "lookups/mdl_load.h"
#include "lookups/mdl_load_lido.h"
#include "lookups/recarga_combo.h"
#include "platform/falha_anotada.h"
#include "platform/nao_encontrado.h"
#include "support/banco_teste.h"

namespace test_mdl_load_tabelas {

namespace {

namespace L = MDL_LOAD;

struct Familia {
  const char* tabela;
  const char* chave;
  const char* exibe;
  std::function<void(QComboBox&)> encher;
  std::function<qint64(const QString&)> id;   // none: the table has no look-up by text
  std::function<QString(qint64)> texto;       // none: no look-up by ID
  bool idSoVivos = false;                      // the text look-up ignores deleted rows
  bool codigoUnico = false;                    // one live row per text (the database holds it)
};

const std::vector<Familia>& familias() {
  static const std::vector<Familia> f = {
      {"UNIDADES", "ID_Unidade", "Unidade", L::LOAD_COMBO_UNIDADES, L::RETORNA_ID_UNIDADE, L::RETORNA_UNIDADE, false,
       true},
      {"CCUSTO", "ID_CCusto", "Descricao", L::LOAD_COMBO_CCUSTO, L::RETORNA_ID_CCUSTO, L::RETORNA_CCUSTO},
      {"FINALIDADE_PRODUTO", "ID_FINALIDADE_PROD", "Finalidade_Produto", L::LOAD_COMBO_FINALIDADE_PRODUTO,
       L::RETORNA_ID_FINALIDADE_PRODUTO, L::RETORNA_FINALIDADE_PRODUTO},
      {"GRUPO_COMPRAS", "ID_GRUPO_COMPRAS", "Grupo_Compras", L::LOAD_COMBO_GRUPO_COMPRAS, L::RETORNA_ID_GRUPO_COMPRAS,
       L::RETORNA_GRUPO_COMPRAS},
      {"SEGMENTO_MERCADO", "ID_SEG_MERCADO", "Segmento", L::LOAD_COMBO_SEGMENTO_MERCADO,
       L::RETORNA_ID_SEGMENTO_MERCADO, L::RETORNA_SEGMENTO_MERCADO},
      {"MOEDAS", "ID_MOEDA", "SIMBOLO", L::LOAD_COMBO_MOEDAS, L::RETORNA_ID_MOEDA, L::RETORNA_MOEDA},
      {"OPERACOES", "ID_OPERACOES", "Operacao_Nome", L::LOAD_COMBO_OPERACOES, L::RETORNA_ID_OPERACAO,
       L::RETORNA_OPERACAO},
      {"FORMA_PGTO", "ID_FORMA_PGTO", "Descricao", L::LOAD_COMBO_FORMA_PGTO, L::RETORNA_ID_FORMA_PGTO,
       L::RETORNA_FORMA_PGTO},
      {"CFOP", "ID_CFOP", "CFOP", L::LOAD_COMBO_CFOP, L::RETORNA_ID_CFOP, L::RETORNA_CFOP, false, true},
      {"ORIGEM", "ID_ORIGEM", "ORIGEM", L::LOAD_COMBO_ORIGEM, L::RETORNA_ID_ORIGEM, L::RETORNA_ORIGEM},
      {"CST_ICMS", "ID_CST_ICMS", "CST_ICMS", [](QComboBox& c) { L::LOAD_COMBO_CST_ICMS(c, 0); },
       L::RETORNA_ID_CST_ICMS, L::RETORNA_CST_ICMS},
      {"CST_IPI", "ID_CST_IPI", "CST_IPI", L::LOAD_COMBO_CST_IPI, L::RETORNA_ID_CST_IPI, L::RETORNA_CST_IPI},
      {"CST_PIS", "ID_CST_PIS", "CST_PIS", L::LOAD_COMBO_CST_PIS, L::RETORNA_ID_CST_PIS, L::RETORNA_CST_PIS},
      {"CST_COFINS", "ID_CST_COFINS", "CST_COFINS", L::LOAD_COMBO_CST_COFINS, L::RETORNA_ID_CST_COFINS,
       L::RETORNA_CST_COFINS},
      {"CRT", "ID_CRT", "Descricao", L::LOAD_COMBO_CRT, L::RETORNA_ID_CRT, L::RETORNA_CRT},
      {"CELI", "ID_CELI", "COD", L::LOAD_COMBO_CELI, L::RETORNA_ID_CELI,
       [](qint64 id) { return L::RETORNA_CELI(id, QStringLiteral("0")); }},
      {"MOTIVO_REFUGO", "ID_MOTIVO_REFUGO", "Motivo_Refugo", L::LOAD_COMBO_MOTIVO_REFUGO,
       L::RETORNA_ID_MOTIVO_REFUGO, [](qint64 id) { return L::RETORNA_MOTIVO_REFUGO(id, QString()); }},
      {"MOTIVO_DESON_ICMS", "ID_MOTIVO_DESON_ICMS", "Motivo_Deson_ICMS", L::LOAD_COMBO_MOTIVO_DESON_ICMS,
       L::RETORNA_ID_MOTIVO_DESON_ICMS, L::RETORNA_MOTIVO_DESON_ICMS},
      {"TERMOS_FISCAIS", "ID_TERMO_FISCAL", "NOME", L::LOAD_COMBO_TERMOS_FISCAIS, L::RETORNA_ID_TERMO_FISCAL,
       [](qint64 id) { return L::RETORNA_TERMO_FISCAL(id, QStringLiteral("0")); }},
      {"NATUREZA_OPERACAO", "ID_NATUREZA", "NATUREZA_OPERACAO", L::LOAD_COMBO_NATUREZA_OPERACAO, {}, {}},
      {"ESTOQUE_DEPOSITOS", "ID_ESTOQUE_DEPOSITO", "Nome_Deposito", L::LOAD_COMBO_DEPOSITOS, L::RETORNA_ID_DEPOSITO,
       L::RETORNA_DEPOSITO, true},
      {"MAQUINAS_EQUIPAMENTOS", "ID_MAQUINA_EQUIPAMENTO", "Descricaco_Maq_Equip", L::LOAD_COMBO_MAQUINAS,
       L::RETORNA_ID_MAQUINA, {}},
      {"NOTA_FISCAL_SAIDA_MODELOS", "ID_MODELO_NFe", "Nome_Modelo", L::LOAD_COMBO_MODELOS_NFE,
       L::RETORNA_ID_MODELO_NFE, L::RETORNA_MODELO_NFE},
  };
  return f;
}

class LoadTabelas : public teste::ComBanco {};

TEST_P(LoadTabelas, ListaTextoParaIdEIdParaTexto) {
  for (const Familia& f : familias()) {
    SCOPED_TRACE(f.tabela);
    const QString tabela = QString::fromLatin1(f.tabela);
    const QString chave = QString::fromLatin1(f.chave);
    const QString exibe = QString::fromLatin1(f.exibe);
    db().executar(QStringLiteral("DELETE FROM %1").arg(tabela));
    auto linha = [&](const QVariant& texto, bool excluido = false) {
      return db().inserir(tabela, chave, {{exibe, texto}, {"EXCLUIDO", excluido ? 1 : 0}});
    };
    const qint64 beta = linha("Beta");
    const qint64 alfa = linha("alfa");
    const qint64 agata = linha(QStringLiteral("Ágata"));
    const qint64 zeta = linha("Zeta", true);
    const qint64 beta2 = linha("Beta", f.codigoUnico);
    const qint64 deltaExcluida = linha("Delta", true);
    const qint64 delta = linha("Delta");
    const qint64 semTexto = linha(QVariant());
    const qint64 apostrofo = linha(QStringLiteral("d'Ás"));  // short: some codes hold 5 characters

    // Live rows by display text, letter case and accents aside; equal texts by key.
    QComboBox cbo;
    cbo.addItem("antigo", 99);
    int sinais = 0;
    QObject::connect(&cbo, &QComboBox::currentIndexChanged, [&] { ++sinais; });
    f.encher(cbo);
    std::vector<std::pair<QString, qint64>> esperado = {
        {QStringLiteral("Ágata"), agata}, {"alfa", alfa}, {"Beta", beta},
        {"Beta", beta2}, {QStringLiteral("d'Ás"), apostrofo}, {"Delta", delta}};
    if (f.codigoUnico) esperado.erase(esperado.begin() + 3);
    ASSERT_EQ(cbo.count(), static_cast<int>(esperado.size()));
    for (int i = 0; i < cbo.count(); ++i) {
      EXPECT_EQ(cbo.itemText(i), esperado[i].first) << i;
      EXPECT_EQ(L::ID_DO_ITEM(cbo, i), esperado[i].second) << i;
    }
    EXPECT_EQ(cbo.currentIndex(), -1);
    EXPECT_EQ(sinais, 0);
    EXPECT_EQ(cbo.findData(QVariant(delta)), static_cast<int>(esperado.size()) - 1);

    if (f.id) {
      EXPECT_EQ(f.id("beta"), beta);  // duplicates: the lowest key
      EXPECT_EQ(f.id("BETA  "), beta);
      EXPECT_EQ(f.id("agata"), agata);
      EXPECT_EQ(f.id(QStringLiteral("D'AS")), apostrofo);
      EXPECT_EQ(f.id("Delta"), delta);  // a live row before a deleted one with the same text
      EXPECT_EQ(f.id("Zeta"), f.idSoVivos ? 0 : zeta);
      EXPECT_EQ(f.id("Omega"), 0);
      EXPECT_EQ(f.id(""), 0);
    }
    if (f.texto) {
      EXPECT_EQ(f.texto(alfa), "alfa");
      EXPECT_EQ(f.texto(deltaExcluida), "Delta");  // a deleted row still answers
      EXPECT_EQ(f.texto(0), "");  // key 0 is none: nothing read, nothing said
      EXPECT_THROW(f.texto(987654321), ord::ErroBanco);
      EXPECT_THROW(f.texto(semTexto), ord::ErroBanco);
    }
  }
}

TEST_P(LoadTabelas, QuandoOBancoNaoResponde) {
  const qint64 rastreio = db().inserir("RASTREIO", "ID_RASTREIO", {{"DESCRICAO_RASTREIO", "TRK-1"}});
  db().inserir("CCUSTO", "ID_CCusto", {{"Descricao", "Vendas"}});
  QComboBox cbo;
  cbo.setEditable(true);
  L::LOAD_COMBO_CCUSTO(cbo);
  L::LOAD_COMBO_RASTREIOS(cbo);
  ASSERT_EQ(cbo.count(), 1);
  cbo.setEditText("digitado");
  db().executar("ALTER TABLE CCUSTO RENAME TO CCUSTO_FORA");
  db().executar("ALTER TABLE RASTREIO RENAME TO RASTREIO_FORA");

  // A list that passes its failure on leaves the box as it was ...
  EXPECT_THROW(L::LOAD_COMBO_CCUSTO(cbo), ord::ErroBanco);
  EXPECT_EQ(cbo.count(), 1);
  EXPECT_THROW(L::RETORNA_ID_CCUSTO("Vendas"), ord::ErroBanco);
  // ... one that passes over it is left empty, text included, and nothing is thrown.
  EXPECT_NO_THROW(L::LOAD_COMBO_RASTREIOS(cbo));
  EXPECT_EQ(cbo.count(), 0);
  EXPECT_EQ(cbo.currentText(), "");
  EXPECT_EQ(L::RETORNA_RASTREIO(rastreio), "");
}

// An entry the loader makes answers as an entry Qt's addItem makes, before
// and after a screen changes it: its text under both text roles, its key,
// another role set on it, a text set again or taken away, the notices the
// model sends, and the box's own searches.
TEST_P(LoadTabelas, EntradaDaCaixaRespondeComoADoQt) {
  db().executar("DELETE FROM CCUSTO");
  const qint64 vendas = db().inserir("CCUSTO", "ID_CCusto", {{"Descricao", "Vendas"}});
  const qint64 obra = db().inserir("CCUSTO", "ID_CCusto", {{"Descricao", "Obra"}});
  QComboBox nossa;
  nossa.setEditable(true);
  L::LOAD_COMBO_CCUSTO(nossa);
  QComboBox doQt;
  doQt.setEditable(true);
  doQt.addItem("Obra", obra);
  doQt.addItem("Vendas", vendas);
  doQt.setCurrentIndex(-1);
  ASSERT_EQ(nossa.count(), 2);

  struct Passo {
    const char* nome;
    std::function<void(QComboBox&)> fazer;
  };
  const std::vector<Passo> passos = {
      {"cheia", [](QComboBox&) {}},
      {"texto trocado", [](QComboBox& c) { c.setItemText(0, "Obra civil"); }},
      {"o mesmo texto de novo", [](QComboBox& c) { c.setItemText(0, "Obra civil"); }},
      {"texto pelo papel de edição",
       [](QComboBox& c) { c.model()->setData(c.model()->index(1, 0), "Vendas externas", Qt::EditRole); }},
      {"chave trocada", [](QComboBox& c) { c.setItemData(1, 77); }},
      {"dica", [](QComboBox& c) { c.setItemData(0, "dica", Qt::ToolTipRole); }},
      {"número como texto", [](QComboBox& c) { c.setItemData(1, 42, Qt::DisplayRole); }},
      {"texto tirado", [](QComboBox& c) { c.model()->setData(c.model()->index(0, 0), QVariant(), Qt::DisplayRole); }},
  };
  int avisosNossa = 0;
  int avisosDoQt = 0;
  QObject::connect(nossa.model(), &QAbstractItemModel::dataChanged, [&] { ++avisosNossa; });
  QObject::connect(doQt.model(), &QAbstractItemModel::dataChanged, [&] { ++avisosDoQt; });
  for (const Passo& p : passos) {
    SCOPED_TRACE(p.nome);
    p.fazer(nossa);
    p.fazer(doQt);
    EXPECT_EQ(avisosNossa, avisosDoQt);
    for (int i = 0; i < 2; ++i) {
      for (const int papel : {int(Qt::DisplayRole), int(Qt::EditRole), int(Qt::UserRole), int(Qt::ToolTipRole)}) {
        EXPECT_EQ(nossa.itemData(i, papel), doQt.itemData(i, papel)) << i << " papel " << papel;
      }
      EXPECT_EQ(nossa.itemText(i), doQt.itemText(i)) << i;
      // As a styled delegate asks: several roles in one call.
      const auto variosPapeis = [i](const QComboBox& c) {
        std::array<QModelRoleData, 3> papeis{QModelRoleData(Qt::DisplayRole), QModelRoleData(Qt::UserRole),
                                             QModelRoleData(Qt::ToolTipRole)};
        c.model()->multiData(c.model()->index(i, 0), papeis);
        return std::array<QVariant, 3>{papeis[0].data(), papeis[1].data(), papeis[2].data()};
      };
      EXPECT_EQ(variosPapeis(nossa), variosPapeis(doQt)) << i;
    }
    for (const QString& t : {QStringLiteral("Obra civil"), QStringLiteral("vendas externas"), QStringLiteral("42")}) {
      EXPECT_EQ(nossa.findText(t), doQt.findText(t)) << t.toStdString();
    }
    EXPECT_EQ(nossa.findData(77), doQt.findData(77));
  }
  // Chosen, the entry's text goes to the line as Qt's does.
  nossa.setCurrentIndex(1);
  doQt.setCurrentIndex(1);
  EXPECT_EQ(nossa.currentText(), doQt.currentText());
  EXPECT_EQ(nossa.currentData(), doQt.currentData());
}

// A loader that passes over a failure keeps its answer, and the failure is
// told once the action is over, once however many of its reads failed; a
// row that is merely not there is no failure.
// A box's rows read before the box is made (LER_COMBO_..., a frame made on
// first use) fill it as its loader fills it: the same entries with the same
// keys, none picked and no handler fired; and the box reads the loader's
// statement again when it is filled again (a row added since is listed).
TEST_P(LoadTabelas, CaixaLidaAntesEnchidaComoPeloCarregador) {
  struct Par {
    const char* nome;
    std::function<void(QComboBox&)> carregar;
    std::function<L::ComboLido()> ler;
    const char* tabela;  // none: the rows the database holds already
    const char* chave;
    const char* exibe;
    ord::Valores mais;  // the other columns a row needs
  };
  const std::vector<Par> pares = {
      {"FORMA_PGTO", L::LOAD_COMBO_FORMA_PGTO, L::LER_COMBO_FORMA_PGTO, "FORMA_PGTO", "ID_FORMA_PGTO", "Descricao",
       {{"Parcelas", 1}}},
      {"CFOP", L::LOAD_COMBO_CFOP, L::LER_COMBO_CFOP, "CFOP", "ID_CFOP", "CFOP", {}},
      {"UNIDADES", L::LOAD_COMBO_UNIDADES, L::LER_COMBO_UNIDADES, "UNIDADES", "ID_Unidade", "Unidade", {}},
      {"CCUSTO", L::LOAD_COMBO_CCUSTO, L::LER_COMBO_CCUSTO, "CCUSTO", "ID_CCusto", "Descricao", {}},
      {"DEPOSITOS", L::LOAD_COMBO_DEPOSITOS, L::LER_COMBO_DEPOSITOS, "ESTOQUE_DEPOSITOS", "ID_ESTOQUE_DEPOSITO",
       "Nome_Deposito", {}},
      {"ITENS", [](QComboBox& c) { L::LOAD_COMBO_ITENS(c, 3, 2); }, [] { return L::LER_COMBO_ITENS(3, 2); }, "ITEM",
       "ID_ITEM", "DESCRI_EXT_ITEM", {{"ID_FINALIDADE_PROD", 2}}},
      {"DOCUMENTOS_ELETRONICOS", L::LOAD_COMBO_DOCUMENTOS_ELETRONICOS, L::LER_COMBO_DOCUMENTOS_ELETRONICOS, nullptr,
       nullptr, nullptr, {}},
      {"PEDIDOS_COMPRA_RECEBIDOS", L::LOAD_COMBO_PEDIDOS_COMPRA_RECEBIDOS, L::LER_COMBO_PEDIDOS_COMPRA_RECEBIDOS,
       nullptr, nullptr, nullptr, {}},
  };
  for (const Par& p : pares) {
    SCOPED_TRACE(p.nome);
    const auto linha = [&](const char* texto, bool excluido = false) {
      ord::Valores v = p.mais;
      v.emplace_back(QString::fromLatin1(p.exibe), QString::fromLatin1(texto));
      v.emplace_back(QStringLiteral("EXCLUIDO"), excluido ? 1 : 0);
      return db().inserir(QString::fromLatin1(p.tabela), QString::fromLatin1(p.chave), v);
    };
    if (p.tabela) {
      linha("Zulu");
      linha("alfa");
      linha("Fora", true);
    }
    QComboBox carregada, lida;
    carregada.setEditable(true);
    lida.setEditable(true);
    p.carregar(carregada);
    L::ComboLido lido = p.ler();
    int sinais = 0;
    QObject::connect(&lida, &QComboBox::currentIndexChanged, [&] { ++sinais; });
    L::ENCHER_COMBO_LIDO(lida, std::move(lido));
    ASSERT_EQ(lida.count(), carregada.count());
    if (p.tabela) {
      EXPECT_GE(lida.count(), 2);
    }
    for (int i = 0; i < lida.count(); ++i) {
      EXPECT_EQ(lida.itemText(i), carregada.itemText(i)) << i;
      EXPECT_EQ(L::ID_DO_ITEM(lida, i), L::ID_DO_ITEM(carregada, i)) << i;
    }
    EXPECT_EQ(lida.currentIndex(), -1);
    EXPECT_TRUE(lida.currentText().isEmpty());
    EXPECT_EQ(sinais, 0);
    if (!p.tabela) continue;
    const qint64 nova = linha("Novo");
    ASSERT_TRUE(L::RECARREGAR_COMBO(lida));
    EXPECT_EQ(lida.count(), carregada.count() + 1);
    EXPECT_GE(lida.findData(QVariant(nova)), 0);
  }
}

TEST_P(LoadTabelas, FalhaPassadaAdianteEContadaUmaVezPorAcao) {
  QStringList avisos;
  ord::tomarFalhaAnotada();
  ord::avisarFalhasAnotadas([&avisos](const ord::ErroBanco& e) { avisos << e.texto(); });
  const qint64 rastreio = db().inserir("RASTREIO", "ID_RASTREIO", {{"DESCRICAO_RASTREIO", "TRK-1"}});
  QComboBox cbo;
  EXPECT_EQ(L::RETORNA_RASTREIO(987654321), "");
  EXPECT_EQ(L::RETORNA_ID_UNIDADE("NAO HA"), 0);
  EXPECT_EQ(L::RETORNA_NOME_ENTIDADE(987654321, 0), "");
  QCoreApplication::processEvents();
  EXPECT_TRUE(avisos.isEmpty()) << "no row is an answer";

  db().executar("ALTER TABLE RASTREIO RENAME TO RASTREIO_FORA");
  EXPECT_EQ(L::RETORNA_RASTREIO(rastreio), "");
  L::LOAD_COMBO_RASTREIOS(cbo);
  EXPECT_EQ(cbo.count(), 0);
  EXPECT_TRUE(avisos.isEmpty()) << "told after the action, not in the middle of it";
  QCoreApplication::processEvents();
  ASSERT_EQ(avisos.size(), 1);
  EXPECT_TRUE(avisos.front().startsWith("Erro no banco de dados")) << avisos.front().toStdString();
  // The next action that fails is told again.
  EXPECT_EQ(L::RETORNA_RASTREIO(rastreio), "");
  QCoreApplication::processEvents();
  EXPECT_EQ(avisos.size(), 2);
  ord::avisarFalhasAnotadas(nullptr);
  db().executar("ALTER TABLE RASTREIO_FORA RENAME TO RASTREIO");
}

// What a look-up by key throws: "ausente" for no row (or no value), "falha"
// for a statement that could not run, "nada" when it answers.
std::string desfecho(const std::function<void()>& leitura) {
  try {
    leitura();
  } catch (const ord::NaoEncontrado&) {
    return "ausente";
  } catch (const ord::ErroBanco&) {
    return "falha";
  }
  return "nada";
}

// A caller takes "no row" for an answer and shows a failure: the two never
// come as the same error.
TEST_P(LoadTabelas, SemLinhaEFalhaDoBancoSaoDistintos) {
  struct Caso {
    const char* tabela;
    std::function<void(qint64)> ler;
    qint64 semValor;  // a row whose value read is NULL; 0 for none
  };
  const qint64 ncmSemIpi = db().inserir("NCM", "ID_NCM", {{"NCM", "8471.30.19"}, {"DESCRI_NCM", "teste"}, {"ALIQUOTA_IPI", QVariant()}});
  std::vector<Caso> casos = {
      {"NCM", [](qint64 id) { L::RETORNA_ALIQUOTA_IPI_NCM(id); }, ncmSemIpi},
      {"PLANO_DE_CONTAS", [](qint64 id) { L::RETORNA_PLANO_CONTA(id, 2); }, 0},
      {"ENTIDADE", [](qint64 id) { L::RETORNA_ID_FORMA_PGTO_ENTIDADE(id); }, 0},
  };
  for (const Familia& f : familias()) {
    if (f.texto) casos.push_back({f.tabela, [t = f.texto](qint64 id) { t(id); }, 0});
  }
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tabela);
    const QString tabela = QString::fromLatin1(c.tabela);
    EXPECT_EQ(desfecho([&] { c.ler(987654321); }), "ausente");
    if (c.semValor) {
      EXPECT_EQ(desfecho([&] { c.ler(c.semValor); }), "ausente");
    }
    db().executar(QStringLiteral("ALTER TABLE %1 RENAME TO %1_FORA").arg(tabela));
    EXPECT_EQ(desfecho([&] { c.ler(987654321); }), "falha");
    db().executar(QStringLiteral("ALTER TABLE %1_FORA RENAME TO %1").arg(tabela));
  }
}

ORDANIX_NOS_DOIS_MOTORES(LoadTabelas);

}  // namespace

}  // namespace test_mdl_load_tabelas
