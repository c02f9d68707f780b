// The participant register driven as the user drives it, with scripted
// answers: the three states, the save and what it tells, the list and its
// search, the addresses and contacts under the participant on screen, the
// delete, the CNPJ box, and the customer-notice window.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>

#include <functional>

#include "entities/form_avisos.h"
#include "entities/form_entidade.h"
#include "lookups/dialogo_pesquisa.h"
#include "lookups/form_entidade_pesquisa.h"
#include "lookups/pesquisa.h"
#include "support/fabrica.h"
#include "support/ganchos_sobre.h"
#include "support/tela_teste.h"

namespace test_form_entidade {

namespace {

using ord::Icone;
using ord::Resposta;

class TelaEntidade : public teste::TelaComBanco {
 protected:
  void TearDown() override {
    tela.reset();
    ord::Pesquisa::descartarDialogos();
    TelaComBanco::TearDown();
  }
  Form_ENTIDADE& abrir() {
    tela = std::make_unique<Form_ENTIDADE>();
    tela->Form_Load();
    tela->show();
    prompts.limpar();
    return *tela;
  }
  template <class W = QLineEdit>
  W* w(const char* nome) {
    return achar<W>(tela.get(), nome);
  }
  qint64 participante(const QString& razao, const QVariantList& mais = {}) {
    ord::Valores v{{"RazaoSocial", razao}, {"Fantasia", razao}, {"Tipo_Cliente", 1}};
    for (qsizetype i = 0; i + 1 < mais.size(); i += 2) {
      const QString coluna = mais[i].toString();
      const auto ja = std::find_if(v.begin(), v.end(), [&](const auto& c) { return c.first == coluna; });
      if (ja != v.end()) ja->second = mais[i + 1];
      else v.emplace_back(coluna, mais[i + 1]);
    }
    return db().inserir("ENTIDADE", "ID_ENTIDADE", v);
  }
  // A double-click on the participant's row of the list.
  void abrirParticipante(qint64 id) {
    auto* lista = w<QTreeView>("lstv_Entidades");
    clicarLinha(lista, id);
    duploClique(lista);
  }
  // VOLTAR, when a participant is on screen.
  void fecharSeAberto() {
    if (w<QWidget>("cmd_fechar_registro")->isVisible()) pressionar(tela, "cmd_fechar_registro");
  }
  QList<QPair<QString, QString>> mostrados() const {
    QList<QPair<QString, QString>> r;
    for (const auto& e : prompts.exibidos()) r << qMakePair(e.texto, e.titulo);
    return r;
  }
  std::unique_ptr<Form_ENTIDADE> tela;
};

// ---------------------------------------------------------------- record and save

TEST_P(TelaEntidade, NovoParticipanteConferidoSalvoUmaVezEDepoisAtualizado) {
  Form_ENTIDADE& t = abrir();
  EXPECT_FALSE(w<QFrame>("frame_Pesquisa")->isHidden());
  pressionar(tela, "cmd_NovoRegistro");
  // The new-participant state: the list is gone, and addresses, contacts and
  // the notice settings wait for the first save.
  EXPECT_TRUE(w<QFrame>("frame_Pesquisa")->isHidden());
  EXPECT_FALSE(t.registro().Alterando());
  for (const char* b : {"cmd_NovoRegistro", "cmd_Excluir_Entidade", "cmd_atualizar", "cmd_add_endereco",
                        "cmd_exlcuir_end", "cmd_AdicionarContatos", "cmd_excluir_contato", "cmd_salvar_ObsComerciais"}) {
    EXPECT_FALSE(w<QToolButton>(b)->isEnabled()) << b;
  }
  EXPECT_FALSE(w<QWidget>("frm_onde_mostrar")->isEnabled());
  EXPECT_EQ(w<QTabWidget>("SSTab1")->currentIndex(), 0);
  EXPECT_TRUE(w<QCheckBox>("chk_contribuinte")->isChecked());

  // The checks, one message at a time, in order; the notes tab's button is the same save.
  const auto salvar = [&](const char* botao) {
    prompts.limpar();
    pressionar(tela, botao);
    return prompts.exibidos().empty() ? QString() : prompts.exibidos()[0].texto;
  };
  EXPECT_EQ(salvar("cmd_SalvarEntidade"), QStringLiteral("Preencha o campo Razão Social."));
  EXPECT_EQ(prompts.exibidos()[0].titulo, QStringLiteral("Atenção!"));
  EXPECT_EQ(prompts.exibidos()[0].icone, Icone::Exclamacao);
  w("txt_RazaoSocial")->setText(QStringLiteral("Padaria São João"));
  EXPECT_EQ(w("txt_Fantasia")->text(), QStringLiteral("Padaria São João"));  // the name mirror
  w("txt_Fantasia")->clear();
  EXPECT_EQ(salvar("cmd_SalvarEntidade"), QStringLiteral("Preencha o campo CNPJ/CPF."));
  w("txt_CNPJ")->setText("11222333000181");
  EXPECT_EQ(salvar("cmd_SalvarEntidade"),
            QStringLiteral("Escolha uma das opções:\r\n- Cliente\r\n- Fornecedor\r\n- Colaborador"));
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ENTIDADE").toInt(), 0);
  w<QCheckBox>("chk_Colaborador")->setChecked(true);
  // A pick holds its row; typing over it keeps the pick.
  escolher(w<QComboBox>("cbo_Segmento"), w<QComboBox>("cbo_Segmento")->itemText(0));
  const qint64 segmento = t.registro().ID_SEGMENTO.id();
  ASSERT_GT(segmento, 0);
  w<QComboBox>("cbo_Segmento")->setEditText(QStringLiteral("outro texto"));
  EXPECT_EQ(t.registro().ID_SEGMENTO.id(), segmento);

  salvar("cmd_SalvarEntidade");
  // Success is told once the row is stored, then the missing main address.
  EXPECT_EQ(mostrados(), (QList<QPair<QString, QString>>{
                             {QStringLiteral("Salvo com Sucesso"), QStringLiteral("SALVANDO")},
                             {QStringLiteral("Cadastre o Endereço Principal."), QStringLiteral("ATENÇÃO")}}));
  const auto linhas = db().consultar("SELECT * FROM ENTIDADE");
  ASSERT_EQ(linhas.size(), 1u);
  const ord::Linha& l = linhas[0];
  const qint64 id = l.inteiro("ID_ENTIDADE");
  EXPECT_EQ(t.COD_ENTIDADE(), id);
  EXPECT_TRUE(t.registro().Alterando());
  EXPECT_EQ(l.texto("Fantasia"), "********");
  EXPECT_TRUE(l.nulo("IE"));
  EXPECT_TRUE(l.nulo("Data_Abertura"));
  EXPECT_EQ(l.numero("Comissao"), 0.0);
  EXPECT_EQ(l.inteiro("ID_SEG_MERCADO"), segmento);
  EXPECT_EQ(l.inteiro("ID_CRT"), 0);
  EXPECT_EQ(l.inteiro("Contribuinte_ICMS"), 1);
  EXPECT_EQ(l.inteiro("Tipo_Funcionario"), 1);
  EXPECT_EQ(l.data("DATA_CADASTRO"), QDate(2024, 3, 5));
  EXPECT_EQ(l.texto("USUARIO_CADASTRO"), "ana");
  // The frame shows what was stored, and the participant's tabs open up.
  EXPECT_EQ(w("txt_Fantasia")->text(), "********");
  EXPECT_EQ(w<QComboBox>("cbo_Segmento")->currentText(), w<QComboBox>("cbo_Segmento")->itemText(0));
  EXPECT_TRUE(w<QToolButton>("cmd_add_endereco")->isEnabled());
  EXPECT_TRUE(w<QWidget>("frm_onde_mostrar")->isEnabled());
  // The search dialog of the other screens lists it already.
  EXPECT_EQ(ord::Pesquisa::dialogoEntidade()->modelo()->rowCount(), 1);

  // A further save updates the same row; the creation stamps stay.
  w("txt_RazaoSocial")->setText(QStringLiteral("Padaria Nova"));
  EXPECT_EQ(w("txt_Fantasia")->text(), "********");  // no mirror on an existing participant
  MDL_GLOBAIS::DATA_SISTEMA = QDate(2024, 3, 9);
  MDL_GLOBAIS::USUARIO_LOGADO = QStringLiteral("bia");
  abrirAba(tela, "tab_ObsComerciais");
  salvar("cmd_salvar_ObsComerciais");
  const auto depois = db().consultar("SELECT * FROM ENTIDADE");
  ASSERT_EQ(depois.size(), 1u);
  EXPECT_EQ(depois[0].texto("RazaoSocial"), "Padaria Nova");
  EXPECT_EQ(depois[0].data("DATA_CADASTRO"), QDate(2024, 3, 5));
  EXPECT_EQ(depois[0].texto("USUARIO_CADASTRO"), "ana");
  EXPECT_EQ(depois[0].data("DATA_ULT_ALT"), QDate(2024, 3, 9));
  EXPECT_EQ(depois[0].texto("USUARIO_ULT_ALT"), "bia");
}

TEST_P(TelaEntidade, ValorRuimOuFalhaDoBancoNadaGravaENaoDizSucesso) {
  Form_ENTIDADE& t = abrir();
  pressionar(tela, "cmd_NovoRegistro");
  w("txt_RazaoSocial")->setText("Padaria");
  w("txt_CNPJ")->setText("11222333000181");
  w<QCheckBox>("chk_Cliente")->setChecked(true);
  w("txt_Comissao")->setText("abc");
  pressionar(tela, "cmd_SalvarEntidade");
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_TRUE(prompts.exibidos()[0].texto.contains(QStringLiteral("% Comissão")));
  EXPECT_EQ(prompts.exibidos()[0].titulo, QStringLiteral("Atenção!"));
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ENTIDADE").toInt(), 0);

  // The write fails inside its transaction: nothing stays, the failure is
  // shown, and the frame keeps what was typed as a new participant.
  w("txt_Comissao")->setText("2,5");
  struct Falha : teste::GanchosSobre {
    using GanchosSobre::GanchosSobre;
    void gravarJunto(ord::Banco&, qint64) override {
      throw ord::ErroBanco(QStringLiteral("Falha injetada na gravação."));
    }
  } falha(t.entidades());
  prompts.limpar();
  pressionar(tela, "cmd_SalvarEntidade");
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_TRUE(prompts.exibidos()[0].texto.contains(QStringLiteral("Falha injetada")));
  EXPECT_EQ(prompts.exibidos()[0].icone, Icone::Critico);
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ENTIDADE").toInt(), 0);
  EXPECT_FALSE(t.registro().Alterando());
  EXPECT_EQ(t.COD_ENTIDADE(), 0);
  EXPECT_TRUE(t.entidades().quadroAberto());
  EXPECT_EQ(w("txt_RazaoSocial")->text(), "Padaria");
  EXPECT_EQ(w("txt_Comissao")->text(), "2,5");
}

// ---------------------------------------------------------------- list and search

TEST_P(TelaEntidade, ContagemProporTrintaSoAcimaDeTrinta) {
  for (int total : {12, 250}) {
    std::vector<ord::Params> linhas;
    const int ja = db().escalar("SELECT COUNT(*) FROM ENTIDADE").toInt();
    for (int i = ja; i < total; ++i) linhas.push_back({QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'))});
    db().executarLote("INSERT INTO ENTIDADE (RazaoSocial) VALUES (?)", linhas);
    abrir();
    EXPECT_EQ(w("txt_tt_Registros")->text(), QString::number(total));
    EXPECT_EQ(w("txt_QtdeListV")->text(), total > 30 ? QStringLiteral("30") : QString::number(total));
    EXPECT_EQ(linhasDe(w<QTreeView>("lstv_Entidades")), std::min(total, 30));
  }
  // Back on the screen, the count box is proposed again; the list waits for its next fill.
  w("txt_QtdeListV")->setText("100");
  tela->lista().Form_Activate();
  EXPECT_EQ(w("txt_QtdeListV")->text(), "30");
}

TEST_P(TelaEntidade, PesquisaPorPrefixoSemCaixaNemAcentoEContagemDaLista) {
  const qint64 davila = participante(QStringLiteral("Dávila Ferragens"), {"Fantasia", "ZETA", "CNPJ", "52998224725"});
  const qint64 maiusculas = participante(QStringLiteral("DAVILA COMERCIO"), {"Fantasia", "ALFA", "CNPJ", "11222333000181"});
  const qint64 contem = participante(QStringLiteral("Casa Davila"), {"Fantasia", "DAVILA", "CNPJ", "99"});
  participante(QStringLiteral("Davila Excluída"), {"EXCLUIDO", 1, "CNPJ", "112"});
  abrir();
  auto* lista = w<QTreeView>("lstv_Entidades");
  EXPECT_EQ(ids(lista), (QList<qint64>{contem, maiusculas, davila}));
  // The mask follows the number: a CPF as a CPF, a CNPJ (or a shorter number) as a CNPJ.
  EXPECT_EQ(coluna(lista, 3), (QStringList{"00.000.000/0000-99", "11.222.333/0001-81", "529.982.247-25"}));

  // The apostrophe leaves the box; the rest is sought as the start of the name.
  w("txt_pesquisaentidade")->setText(QStringLiteral("d'ávila"));
  EXPECT_EQ(w("txt_pesquisaentidade")->text(), QStringLiteral("dávila"));
  EXPECT_EQ(ids(lista), (QList<qint64>{maiusculas, davila}));
  struct Caso {
    const char* opcao;
    QString texto;
    QList<qint64> esperados;
  };
  const Caso casos[] = {
      {"opt_fantasia", "dav", {contem}},
      {"opt_fantasia", "a", {maiusculas}},
      {"opt_cnpj", "112", {maiusculas}},
      {"opt_razaosocial", "casa", {contem}},
  };
  for (const Caso& c : casos) {
    w<QRadioButton>(c.opcao)->click();
    w("txt_pesquisaentidade")->setText(c.texto);
    EXPECT_EQ(ids(lista), c.esperados) << c.opcao << " " << c.texto.toStdString();
  }
  // The count box limits every fill; a box that holds no count lists everything.
  w("txt_pesquisaentidade")->clear();
  const std::pair<const char*, int> contagens[] = {{"5", 3}, {"2", 2}, {"0", 3}, {"", 3}, {"abc", 3}};
  for (const auto& [caixa, linhas] : contagens) {
    w("txt_QtdeListV")->setText(caixa);
    pressionar(tela, "cmd_atualizar");
    EXPECT_EQ(linhasDe(lista), linhas) << caixa;
  }
  // Closing forgets the search.
  tela->lista().Form_Unload();
  EXPECT_TRUE(tela->lista().Pesquisa_Entidae.isEmpty());
}

// ---------------------------------------------------------------- addresses and contacts

TEST_P(TelaEntidade, EnderecosEContatosSoDoParticipanteNaTela) {
  const qint64 a = participante("Alfa", {"IE", "123"});
  const qint64 b = participante("Beta");
  const qint64 enderecoB =
      db().inserir("ENTIDADE_ENDERECO", "ID_ENTIDADE_END", {{"ID_ENTIDADE", b}, {"TIPO_END", "PRINCIPAL"}, {"Rua", "Rua B"}});
  Form_ENTIDADE& t = abrir();
  abrirParticipante(b);
  EXPECT_TRUE(prompts.exibidos().empty()) << "a main address typed in capitals counts";
  auto* enderecos = w<QTreeView>("lstv_Enderecos");
  EXPECT_EQ(ids(enderecos), QList<qint64>{enderecoB});
  // An address clicked on B is not deleted once A is on screen.
  selecionar(enderecos, enderecoB);
  pressionar(tela, "cmd_fechar_registro");
  abrirParticipante(a);
  EXPECT_EQ(mostrados(), (QList<QPair<QString, QString>>{
                             {QStringLiteral("Cadastre o Endereço Principal."), QStringLiteral("ATENÇÃO")}}));
  prompts.limpar();
  prompts.responder(Resposta::Sim);
  pressionar(tela, "cmd_exlcuir_end");
  EXPECT_TRUE(prompts.exibidos().empty());
  EXPECT_EQ(db().escalar("SELECT EXCLUIDO FROM ENTIDADE_ENDERECO WHERE ID_ENTIDADE_END = ?", {enderecoB}).toInt(), 0);

  // A new address: type and street required; the participant's IE proposed;
  // the participant can be neither saved nor left meanwhile.
  pressionar(tela, "cmd_add_endereco");
  EXPECT_EQ(w("txt_IE_Endereco")->text(), "123");
  EXPECT_FALSE(w<QToolButton>("cmd_SalvarEntidade")->isEnabled());
  EXPECT_FALSE(w<QToolButton>("cmd_fechar_registro")->isEnabled());
  pressionar(tela, "cmd_SalvarEndereco");
  EXPECT_EQ(prompts.textos(), QStringList{QStringLiteral("Escolha ou preencha o Tipo de Endereço.")});
  w<QComboBox>("cbo_TipoEndereco")->setEditText("principal");
  prompts.limpar();
  pressionar(tela, "cmd_SalvarEndereco");
  EXPECT_EQ(prompts.textos(), QStringList{QStringLiteral("Preencha o campo Logradouro.")});
  // State then city; another state drops the city.
  escolher(w<QComboBox>("cbo_UF"), "SP");
  EXPECT_EQ(w("txt_CodigoUF")->text(), "35");
  escolher(w<QComboBox>("cbo_Municipio"), QStringLiteral("Santa Bárbara d'Oeste"));
  EXPECT_EQ(w("txt_CodigoMunicipio")->text(), "3545803");
  EXPECT_GT(t.enderecos().ID_CIDADE.id(), 0);
  escolher(w<QComboBox>("cbo_UF"), "RJ");
  EXPECT_EQ(t.enderecos().ID_CIDADE.id(), 0);
  EXPECT_EQ(w("txt_CodigoMunicipio")->text(), "");
  escolher(w<QComboBox>("cbo_UF"), "SP");
  escolher(w<QComboBox>("cbo_Municipio"), QStringLiteral("Santa Bárbara d'Oeste"));
  w("txt_Logradouro")->setText("Rua A");
  prompts.limpar();
  pressionar(tela, "cmd_SalvarEndereco");
  EXPECT_TRUE(prompts.exibidos().empty()) << "the lower-case main address quiets the reminder";
  const auto end = db().consultar("SELECT * FROM ENTIDADE_ENDERECO WHERE ID_ENTIDADE = ?", {a});
  ASSERT_EQ(end.size(), 1u);
  EXPECT_EQ(end[0].texto("Cod_Cidade"), "3545803");
  EXPECT_EQ(end[0].texto("Cod_Pais"), "");
  EXPECT_EQ(end[0].inteiro("ID_PAIS"), 0);
  EXPECT_EQ(end[0].data("DATA_CADASTRO"), QDate(2024, 3, 5));
  EXPECT_EQ(coluna(enderecos, 4), QStringList{"SP"});
  EXPECT_EQ(coluna(enderecos, 5), QStringList{QStringLiteral("Santa Bárbara d'Oeste")});
  EXPECT_TRUE(w<QToolButton>("cmd_SalvarEntidade")->isEnabled());

  // Contacts: B opened after A shows only B's values.
  const qint64 contatoA = db().inserir("ENTIDADE_CONTATO", "ID_ENTIDADE_CONTATO",
                                       {{"ID_ENTIDADE", a}, {"Nome", "Ana"}, {"Cargo", "Gerente"}, {"Fax", "1"}});
  const qint64 contatoB = db().inserir("ENTIDADE_CONTATO", "ID_ENTIDADE_CONTATO", {{"ID_ENTIDADE", a}, {"Nome", "Bruno"}});
  tela->contatos().CARREGA_LISTVIEW_CONTATOS();
  abrirAba(tela, "tab_Contatos");
  auto* contatos = w<QTreeView>("lstv_Contatos");
  for (const qint64 c : {contatoA, contatoB}) {
    selecionar(contatos, c);
    duploClique(contatos);
    if (c == contatoA) pressionar(tela, "cmd_fechar_contato");
  }
  EXPECT_EQ(w("txt_NomeContato")->text(), "Bruno");
  EXPECT_EQ(w("txt_CargoContato")->text(), "");
  EXPECT_EQ(w("txt_fax_contato")->text(), "");
  w("txt_CargoContato")->setText("Vendas");
  pressionar(tela, "cmd_SalvarContato");
  EXPECT_EQ(db().escalar("SELECT Cargo FROM ENTIDADE_CONTATO WHERE ID_ENTIDADE_CONTATO = ?", {contatoB}).toString(),
            "Vendas");
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ENTIDADE_CONTATO").toInt(), 2);
}

// ---------------------------------------------------------------- delete

// State and city typed without picking from the lists, with the keyboard:
// found as the look-ups by name find them (letter case and accents aside),
// with their codes; a name that is no city of the state is refused naming
// the box, and nothing is written.
TEST_P(TelaEntidade, MunicipioDigitadoSemAcentoAchadoOuRecusado) {
  const qint64 a = participante("Alfa");
  const auto cidade = [&](const char* nome) {
    return db().escalar("SELECT ID_CIDADE FROM CIDADES WHERE Cidade = ?", {QString::fromUtf8(nome)}).toLongLong();
  };
  const struct {
    const char* uf;
    bool ufEscolhida;  // picked from its list, or typed
    const char* municipio;
    qint64 idCidade;   // 0: refused
    const char* codCidade;
  } casos[] = {
      {"SP", true, "sao paulo", cidade("São Paulo"), "3550308"},
      {"sp", false, "SANTA BARBARA D'OESTE", cidade("Santa Bárbara d'Oeste"), "3545803"},
      {"SP", true, "Sao Paolo", 0, ""},
      {"RJ", true, "sao paulo", 0, ""},
  };
  ASSERT_GT(casos[0].idCidade, 0);
  ASSERT_GT(casos[1].idCidade, 0);
  Form_ENTIDADE& t = abrir();
  abrirParticipante(a);
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.uf) + " " + c.municipio);
    db().executar("DELETE FROM ENTIDADE_ENDERECO");
    pressionar(tela, "cmd_add_endereco");
    ASSERT_TRUE(t.enderecos().enderecos().quadroAberto());
    QTest::keyClicks(w<QComboBox>("cbo_TipoEndereco"), "Principal");
    auto* uf = w<QComboBox>("cbo_UF");
    if (c.ufEscolhida) {
      escolher(uf, c.uf);
    } else {
      QTest::keyClicks(uf, c.uf);
    }
    auto* municipio = w<QComboBox>("cbo_Municipio");
    QTest::keyClicks(municipio, c.municipio);
    ASSERT_EQ(municipio->currentText(), QString::fromUtf8(c.municipio)) << "digitado como está";
    QTest::keyClicks(w("txt_Logradouro"), "Rua A");
    prompts.limpar();
    pressionar(tela, "cmd_SalvarEndereco");
    const auto salvo = db().primeira("SELECT * FROM ENTIDADE_ENDERECO WHERE ID_ENTIDADE = ?", {a});
    if (c.idCidade == 0) {
      EXPECT_EQ(mostrados(), (QList<QPair<QString, QString>>{
                                 {QStringLiteral("O Município digitado não está cadastrado nessa UF: escolha um da lista."),
                                  QStringLiteral("Atenção!")}}));
      EXPECT_FALSE(salvo.has_value());
      EXPECT_TRUE(t.enderecos().enderecos().quadroAberto()) << "o que foi digitado fica";
      EXPECT_EQ(municipio->currentText(), QString::fromUtf8(c.municipio));
      pressionar(tela, "cmd_fechar_endereco");
      continue;
    }
    EXPECT_TRUE(prompts.exibidos().empty()) << prompts.textos().join(" | ").toStdString();
    ASSERT_TRUE(salvo.has_value());
    EXPECT_EQ(salvo->inteiro("ID_CIDADE"), c.idCidade);
    EXPECT_EQ(salvo->texto("Cod_Cidade"), c.codCidade);
    EXPECT_GT(salvo->inteiro("ID_ESTADO"), 0);
    EXPECT_EQ(salvo->texto("Cod_Estado"), "35");
  }
}

TEST_P(TelaEntidade, ExclusaoDaLinhaSelecionadaMenosEmpresa) {
  qint64 empresa = 0;
  teste::criarEmpresa("Empresa", "EMP", "SP", &empresa);
  const qint64 fornecedor = participante("Fornecedor", {"Tipo_Fornecedor", 1});
  Form_ENTIDADE& t = abrir();
  ord::Pesquisa::dialogoEntidade()->CARREGA_LISTVIEW_ENTIDADES_PESQUISA();
  EXPECT_EQ(textos(w<QComboBox>("cbo_TransportadoraPadrao")), QStringList{"Fornecedor"});
  auto* lista = w<QTreeView>("lstv_Entidades");

  pressionar(tela, "cmd_Excluir_Entidade");  // nothing selected: nothing asked
  EXPECT_TRUE(prompts.exibidos().empty());
  selecionar(lista, empresa);
  pressionar(tela, "cmd_Excluir_Entidade");
  EXPECT_EQ(mostrados(), (QList<QPair<QString, QString>>{
                             {QStringLiteral("Ação Bloqueada.\nEntidade Cadastrada como EMPRESA."), "ERRO."}}));
  selecionar(lista, fornecedor);
  prompts.limpar();
  prompts.responder(Resposta::Nao);
  pressionar(tela, "cmd_Excluir_Entidade");
  EXPECT_EQ(prompts.textos(), QStringList{QStringLiteral("Deseja realmente Excluir esse Participante?")});
  EXPECT_EQ(db().escalar("SELECT SUM(EXCLUIDO) FROM ENTIDADE").toInt(), 0);
  prompts.responder(Resposta::Sim);
  pressionar(tela, "cmd_Excluir_Entidade");
  const auto l = db().primeira("SELECT * FROM ENTIDADE WHERE ID_ENTIDADE = ?", {fornecedor});
  EXPECT_EQ(l->inteiro("EXCLUIDO"), 1);
  EXPECT_EQ(l->data("DATA_ULT_ALT"), QDate(2024, 3, 5));
  EXPECT_EQ(ids(lista), QList<qint64>{empresa});
  EXPECT_TRUE(textos(w<QComboBox>("cbo_TransportadoraPadrao")).isEmpty());
  EXPECT_EQ(ord::Pesquisa::dialogoEntidade()->modelo()->rowCount(), 1);
  (void)t;
}

// ---------------------------------------------------------------- the CNPJ box

// What leaving the CNPJ box says.
const QString kDuplicado =
    QStringLiteral("Esse CNPJ/CPF já foi cadastrado.\r\n\r\nDeseja mesmo assim cadastrar um CNPJ/CPF igual");
const QString kPesquisar = QStringLiteral("Deseja pesquisar as informações desse CNPJ na Internet ?");
const QString kInvalido = QStringLiteral("Esse CNPJ/CPF NÃO é Válido.");

TEST_P(TelaEntidade, SaidaDoCnpjConfereAvisaEPergunta) {
  participante("Outro", {"CNPJ", "11222333000181"});
  abrir();
  pressionar(tela, "cmd_NovoRegistro");
  struct Caso {
    const char* texto;
    std::vector<Resposta> respostas;
    QStringList esperado;
    const char* fica;
  };
  const std::vector<Caso> casos = {
      {"", {}, {}, ""},
      {"123", {}, {kInvalido}, "123"},
      {"12.abc.345/01de-35", {Resposta::Nao}, {kPesquisar}, "12.abc.345/01de-35"},
      {"00000000000000", {}, {kInvalido}, "00000000000000"},
      {"11111111111", {}, {kInvalido}, "11111111111"},
      {"529.982.247-25", {}, {}, "529.982.247-25"},
      {"11.222.333/0001-81", {Resposta::Sim, Resposta::Nao}, {kDuplicado, kPesquisar}, "11.222.333/0001-81"},
      {"11222333000181", {Resposta::Nao}, {kDuplicado}, ""},
  };
  for (const Caso& c : casos) {
    prompts.limpar();
    for (Resposta r : c.respostas) prompts.responder(r);
    // Typed into the box, which the user then leaves with Tab.
    w("txt_CNPJ")->setText(c.texto);
    sairComTab(w("txt_CNPJ"));
    EXPECT_EQ(prompts.textos(), c.esperado) << c.texto;
    EXPECT_EQ(w("txt_CNPJ")->text(), c.fica) << c.texto;
  }
  // Only the user leaving the box asks: not a message box or another window taking the focus.
  w("txt_CNPJ")->setText("123");
  prompts.limpar();
  QFocusEvent janela(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QCoreApplication::sendEvent(w("txt_CNPJ"), &janela);
  EXPECT_TRUE(prompts.exibidos().empty());
  QFocusEvent tab(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(w("txt_CNPJ"), &tab);
  EXPECT_EQ(prompts.textos(), QStringList{kInvalido});
}

// CONFIRMAR is a picture button and takes no focus: with the focus still in
// the CNPJ box, the box's check runs before anything is written, and the
// reload after the save moves the focus without asking anything.
TEST_P(TelaEntidade, ConfirmarComFocoNoCnpjConfereAntesDeGravar) {
  participante("Outro", {"CNPJ", "11222333000181"});
  Form_ENTIDADE& t = abrir();
  tela->show();
  QApplication::setActiveWindow(tela.get());
  const QString salvo = QStringLiteral("Salvo com Sucesso");
  const QString endereco = QStringLiteral("Cadastre o Endereço Principal.");
  struct Caso {
    const char* cnpj;
    std::vector<Resposta> respostas;
    QStringList esperado;
    int linhas;  // live rows holding the number afterwards
  };
  const std::vector<Caso> casos = {
      // No to the duplicate: the box is emptied and keeps the focus, nothing is written.
      {"11222333000181", {Resposta::Nao}, {kDuplicado}, 1},
      {"11222333000181", {Resposta::Sim, Resposta::Nao}, {kDuplicado, kPesquisar, salvo, endereco}, 2},
      {"60701190000104", {Resposta::Nao}, {kPesquisar, salvo, endereco}, 1},
      // The check only warns: an invalid number is saved after the warning.
      {"123", {}, {kInvalido, salvo, endereco}, 1},
  };
  auto* cnpj = w("txt_CNPJ");
  for (const Caso& c : casos) {
    fecharSeAberto();
    pressionar(tela, "cmd_NovoRegistro");
    w("txt_RazaoSocial")->setText(QStringLiteral("Novo %1").arg(c.cnpj));
    w<QCheckBox>("chk_Cliente")->setChecked(true);
    cnpj->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(cnpj->hasFocus());
    cnpj->setText(c.cnpj);
    prompts.limpar();
    for (Resposta r : c.respostas) prompts.responder(r);
    pressionar(tela, "cmd_SalvarEntidade");
    EXPECT_EQ(prompts.textos(), c.esperado) << c.cnpj;
    EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ENTIDADE WHERE CNPJ = ? AND EXCLUIDO = 0", {c.cnpj}).toInt(), c.linhas)
        << c.cnpj;
    const bool gravou = c.esperado.contains(salvo);
    EXPECT_EQ(t.registro().Alterando(), gravou) << c.cnpj;
    EXPECT_EQ(cnpj->hasFocus(), !gravou) << c.cnpj;
    EXPECT_EQ(cnpj->text(), gravou ? QString::fromLatin1(c.cnpj) : QString()) << c.cnpj;
  }
  // Saved again with the focus where the reload put it: nothing about the number.
  prompts.limpar();
  pressionar(tela, "cmd_SalvarEntidade");
  EXPECT_EQ(prompts.textos(), (QStringList{salvo, endereco}));
}

// A number typed is asked about once, whichever way the user takes from its
// box: a save refused for another box and the click that follows, the box
// left and entered again, the reload of a save. Another number is asked about anew.
TEST_P(TelaEntidade, CnpjDigitadoPerguntadoUmaVezEmQualquerCaminho) {
  abrir();
  tela->show();
  QApplication::setActiveWindow(tela.get());
  const QString cnpj = QStringLiteral("12345678000195");  // valid: the lookup offer is its question
  auto* caixa = w("txt_CNPJ");
  auto* razao = w("txt_RazaoSocial");
  const auto clique = [&](const char* nome) { QTest::mouseClick(w<QWidget>(nome), Qt::LeftButton); };
  const auto digitar = [&](QLineEdit* box, const QString& texto) {
    QTest::mouseClick(box, Qt::LeftButton);
    box->selectAll();
    QTest::keyClicks(box, texto);
  };
  const auto confirmar = [&] { clique("cmd_SalvarEntidade"); };
  struct Caso {
    const char* nome;
    std::function<void()> caminho;
    int perguntas;
    bool gravado;
  };
  const std::vector<Caso> casos = {
      {"sem papel, CONFIRMAR e depois Cliente",
       [&] {
         digitar(razao, QStringLiteral("Teste Ltda"));
         digitar(caixa, cnpj);
         confirmar();
         clique("chk_Cliente");
         confirmar();
       },
       1, true},
      {"Razão Social vazia",
       [&] {
         digitar(caixa, cnpj);
         confirmar();
         digitar(razao, QStringLiteral("Teste Ltda"));
         clique("chk_Cliente");
         confirmar();
       },
       1, true},
      {"caixa deixada, retomada e deixada de novo",
       [&] {
         digitar(caixa, cnpj);
         QTest::keyClick(caixa, Qt::Key_Tab);
         QTest::mouseClick(caixa, Qt::LeftButton);
         clique("chk_Fornecedor");
       },
       1, false},
      {"gravado e a caixa deixada depois",
       [&] {
         digitar(razao, QStringLiteral("Teste Ltda"));
         clique("chk_Cliente");
         digitar(caixa, cnpj);
         confirmar();
         QTest::mouseClick(caixa, Qt::LeftButton);
         QTest::mouseClick(razao, Qt::LeftButton);
       },
       1, true},
      {"outro número digitado",
       [&] {
         digitar(caixa, cnpj);
         QTest::mouseClick(razao, Qt::LeftButton);
         digitar(caixa, QStringLiteral("11222333000181"));
         QTest::mouseClick(razao, Qt::LeftButton);
       },
       2, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    fecharSeAberto();
    db().executar("UPDATE ENTIDADE SET EXCLUIDO = 1");  // no duplicate question from the case before
    pressionar(tela, "cmd_NovoRegistro");
    prompts.limpar();
    c.caminho();
    EXPECT_EQ(prompts.textos().count(kPesquisar), c.perguntas) << prompts.textos().join(" | ").toStdString();
    EXPECT_EQ(tela->registro().Alterando(), c.gravado);
  }
}

// ---------------------------------------------------------------- the notice window

TEST_P(TelaEntidade, JanelaDeAvisoLeDeNovoACadaVezQueEMostrada) {
  const qint64 a = participante("A", {"Observacao_Comercial", "Pagar adiantado"});
  const qint64 b = participante("B", {"Observacao_Comercial", "Só à vista", "EXCLUIDO", 1});
  const qint64 c = participante("C");
  Form_Avisos avisos;
  auto* texto = achar<QPlainTextEdit>(&avisos, "txt_Avisos");
  EXPECT_FALSE(texto->isEnabled());
  EXPECT_EQ(avisos.windowTitle(), "   Avisos");
  ID_ENTIDADE_AVISO = a;
  avisos.mostrar();
  EXPECT_EQ(texto->toPlainText(), "Pagar adiantado");
  ID_ENTIDADE_AVISO = b;  // left open, shown again for another customer
  avisos.mostrar();
  EXPECT_EQ(texto->toPlainText(), QStringLiteral("Só à vista"));
  for (const qint64 id : {c, qint64{999999}}) {
    ID_ENTIDADE_AVISO = id;
    avisos.mostrar();
    EXPECT_EQ(texto->toPlainText(), "");
  }
}

ORDANIX_NOS_DOIS_MOTORES(TelaEntidade);

}  // namespace

}  // namespace test_form_entidade
