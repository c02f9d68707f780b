/*
 * Runs the address list and frame of the participant screen on the ENTIDADE_ENDERECO table. A
 * ControleCadastro described in the constructor handles the plain boxes, while this class clears,
 * collects and loads what it does not cover: the ids of country, state and city, kept beside the
 * boxes that show their names. A pick, a typed name, a loaded row and a postal-code lookup each
 * have to bring name, code and id together. The address that arrives with the enderecoDoCnpj
 * signal is held back until the user adds an address and accepts it.
 */
#include "entities/form_entidade_enderecos.h"

#include <functional>

#include "lookups/mdl_load.h"
#include "platform/dominio_numero.h"
#include "platform/referencia.h"

namespace {

using C = ord::ControleCadastro;
using ord::lidoOuVazio;
using ord::mostrarNaCombo;

// An address is a line of its participant: never written under a deleted one.
// Its country, state and city come from the lists loaded with the schema.
const ord::DominiosDaTabela kDominiosEnderecos(QStringLiteral("ENTIDADE_ENDERECO"), {}, ord::marcas({"EXCLUIDO"}));
// The three place columns are left out of the references because an address may hold 0 in them,
// written by valoresDoQuadro when no place is chosen.
const ord::ReferenciasDaTabela kReferenciasEnderecos(
    QStringLiteral("ENTIDADE_ENDERECO"), {{QStringLiteral("ID_ENTIDADE"), QStringLiteral("ENTIDADE")}},
    ord::colunasLivres({"ID_PAIS", "ID_ESTADO", "ID_CIDADE"},
                       QStringLiteral("a place of the IBGE's lists loaded with the schema, whose rows the program "
                                      "never deletes")));
const ord::AlvoDeReferencia kAlvoEnderecos(
    {QStringLiteral("ENTIDADE_ENDERECO"),
     QStringLiteral("ID_ENTIDADE_END"),
     {{QStringLiteral("EXCLUIDO"), QStringLiteral("O endereço %1 foi excluído em outra estação. Nada foi gravado.")}}});

}  // namespace

EnderecosEntidade::EnderecosEntidade(QuadroEntidade& quadro, const ControlesEnderecosEntidade& controles)
    : ord::ParteDe<QuadroEntidade>(quadro), ui(controles) {
  const QString& atencao = entidade::kAtencao;
  // The country, state and city boxes are given no column, since the table stores ids and codes
  // but not names: valoresDoQuadro adds the ids and carregarQuadro shows the names. The LEFT JOINs
  // keep an address in the list when a place id matches no row, such as the 0 saved for an empty
  // box. Passing *this lets the component reach those hooks and aoLimpar.
  enderecos_ = new C(
      {
          .tabela = {.nome = QStringLiteral("ENTIDADE_ENDERECO"),
                     .chave = QStringLiteral("ID_ENTIDADE_END"),
                     .pai = QStringLiteral("ID_ENTIDADE")},
          // The list names the country, state and city of each address.
          .fonte = QStringLiteral(
              "(SELECT E.*, P.Pais AS NOME_PAIS, S.UF AS SIGLA_UF, M.Cidade AS NOME_CIDADE "
              "FROM ENTIDADE_ENDERECO E LEFT JOIN PAIS P ON P.ID_PAIS = E.ID_PAIS LEFT JOIN ESTADOS S "
              "ON S.ID_ESTADO = E.ID_ESTADO LEFT JOIN CIDADES M ON M.ID_CIDADE = E.ID_CIDADE) X"),
          .lista = ui.lstv_Enderecos,
          .quadro = ui.Frame_Enderecos,
          .adicionar = ui.cmd_add_endereco,
          .excluir = ui.cmd_exlcuir_end,
          .salvar = ui.cmd_SalvarEndereco,
          .fechar = ui.cmd_fechar_endereco,
          .colunas = {ord::Coluna::oculto(QStringLiteral("ID_ENTIDADE")),
                      ord::Coluna::texto(QStringLiteral("Tipo do Endereço"), QStringLiteral("TIPO_END"), 1800),
                      ord::Coluna::texto(QStringLiteral("País"), QStringLiteral("NOME_PAIS"), 1500),
                      ord::Coluna::texto(QStringLiteral("UF"), QStringLiteral("SIGLA_UF"), 600, Qt::AlignHCenter),
                      ord::Coluna::texto(QStringLiteral("Municipio"), QStringLiteral("NOME_CIDADE"), 2400),
                      ord::Coluna::texto(QStringLiteral("Logradouro"), QStringLiteral("Rua"), 3600),
                      ord::Coluna::texto(QStringLiteral("Nº"), QStringLiteral("Numero"), 900),
                      ord::Coluna::texto(QStringLiteral("Bairro"), QStringLiteral("Bairro"), 2100),
                      ord::Coluna::texto(QStringLiteral("Complemento"), QStringLiteral("Complemento"), 2100),
                      ord::Coluna::texto(QStringLiteral("CEP"), QStringLiteral("CEP"), 1200)},
          .campos = {C::campoTexto(ui.cbo_TipoEndereco, QStringLiteral("TIPO_END")),
                     C::campoTexto(ui.cbo_Pais, QString()),
                     C::campoTexto(ui.txt_CodigoPais, QStringLiteral("Cod_Pais")),
                     C::campoTexto(ui.cbo_UF, QString()),
                     C::campoTexto(ui.txt_CodigoUF, QStringLiteral("Cod_Estado")),
                     C::campoTexto(ui.cbo_Municipio, QString()),
                     C::campoTexto(ui.txt_CodigoMunicipio, QStringLiteral("Cod_Cidade")),
                     C::campoTexto(ui.txt_CEP, QStringLiteral("CEP")),
                     C::campoTexto(ui.txt_Logradouro, QStringLiteral("Rua")),
                     C::campoTexto(ui.txt_Numero, QStringLiteral("Numero")),
                     C::campoTexto(ui.txt_Bairro, QStringLiteral("Bairro")),
                     C::campoTexto(ui.txt_Complemento, QStringLiteral("Complemento")),
                     C::campoTexto(ui.txt_ObsEndereco, QStringLiteral("OBS")),
                     C::campoTexto(ui.txt_IE_Endereco, QStringLiteral("IE"))},
          .obrigatorios = {{{ui.cbo_TipoEndereco},
                            {{QStringLiteral("Escolha ou preencha o Tipo de Endereço."), atencao,
                              ord::Icone::Exclamacao}}},
                           {{ui.txt_Logradouro},
                            {{QStringLiteral("Preencha o campo Logradouro."), atencao, ord::Icone::Exclamacao}}}},
          .perguntaExcluir = {QStringLiteral("Deseja realmente Excluir esse Endereço?"), QStringLiteral("EXCLUINDO")},
          .travadosNoQuadro = quadro_.travadosNaLinha(),
          .botoesDaTela = ord::BotaoDaTela::Adicionar | ord::BotaoDaTela::Excluir | ord::BotaoDaTela::Salvar |
                          ord::BotaoDaTela::Fechar | ord::BotaoDaTela::DuploClique,
          .tituloErro = ord::kErro,
      },
      *this,
      this);
  quadro.registrarLinha(*enderecos_, ord::QuadroDocumento::Aberto::qualquer);
  ui.cbo_TipoEndereco->addItems({QStringLiteral("Principal"), QStringLiteral("Entrega"), QStringLiteral("Cobrança")});
  // Filling an empty combo box makes its first item current, so without this Principal would look
  // chosen and the required-field check could not ask for a kind.
  ui.cbo_TipoEndereco->setCurrentIndex(-1);
  // A typed address kind takes no more than its column holds.
  ui.cbo_TipoEndereco->lineEdit()->setMaxLength(50);

  using P = EnderecosEntidade;
  connect(ui.cmd_add_endereco, &QToolButton::clicked, this, &P::cmd_add_endereco_Click);
  connect(ui.lstv_Enderecos, &QTreeView::doubleClicked, this, &P::lstv_Enderecos_DblClick);
  connect(ui.cmd_SalvarEndereco, &QAbstractButton::clicked, this, &P::cmd_SalvarEndereco_Click);
  connect(ui.cmd_fechar_endereco, &QAbstractButton::clicked, this, &P::cmd_fechar_endereco_Click);
  connect(ui.cmd_exlcuir_end, &QAbstractButton::clicked, this, &P::cmd_exlcuir_end_Click);
  // activated comes only from the user's picks, not from an index set in code. Loading a row
  // therefore does not set off these three handlers, and CARREGAR_DADOS_PELO_CEP has to call them
  // itself.
  connect(ui.cbo_Pais, &QComboBox::activated, this, &P::cbo_Pais_Click);
  connect(ui.cbo_UF, &QComboBox::activated, this, &P::cbo_UF_Click);
  connect(ui.cbo_Municipio, &QComboBox::activated, this, &P::cbo_Municipio_Click);
  // Leaving the postal-code box offers its lookup; the focus is watched on the box itself.
  ui.txt_CEP->installEventFilter(this);

  connect(&quadro, &QuadroEntidade::listasLimpas, this, [this] { enderecos_->definirPai(0); });
  connect(&quadro, &QuadroEntidade::listasPedidas, this, &P::CARREGA_LISTVIEW_ENDERECO);
  connect(&quadro, &QuadroEntidade::registroFechado, this, [this] {
    enderecos_->fecharQuadroClick();
    // Clearing the CEP alone withdraws the offer: cmd_add_endereco_Click stops when it is not a
    // number, before it reaches the number and the complement.
    CEP_BUSCA_CNPJ.clear();
  });
  connect(&quadro, &QuadroEntidade::botoesTravados, ui.cmd_exlcuir_end, &QWidget::setEnabled);
  connect(&quadro, &QuadroEntidade::botoesTravados, ui.cmd_add_endereco, &QWidget::setEnabled);
  // The values are only remembered here; no box changes until cmd_add_endereco_Click offers them.
  connect(&quadro, &QuadroEntidade::enderecoDoCnpj, this,
          [this](const QString& cep, const QString& numero, const QString& complemento) {
            CEP_BUSCA_CNPJ = cep;
            NUM_BUSCA_CNPJ = numero;
            COMPLEMENTO_BUSCA_CNPJ = complemento;
          });
}

void EnderecosEntidade::carregarListas() {
  // The two loads are guarded apart, so a failed country list does not keep the states from being
  // loaded. Cities wait until a state is known.
  ord::semFalha([this] { MDL_LOAD::LOAD_COMBO_PAIS(*ui.cbo_Pais); });
  ord::semFalha([this] { MDL_LOAD::LOAD_COMBO_UF(*ui.cbo_UF); });
}

void EnderecosEntidade::CARREGA_LISTVIEW_ENDERECO() {
  enderecos_->definirPai(quadro_.documento());
  lembrarEnderecoPrincipal();
}

void EnderecosEntidade::lembrarEnderecoPrincipal() {
  const qint64 entidade = quadro_.documento();
  // A new participant has no saved addresses yet, so there is nothing to warn about.
  if (entidade == 0) return;
  bool tem = true;
  try {
    auto& b = ord::CONEXAO_BANCO();
    // One row is enough to answer whether a main address exists. Deleted addresses do not count,
    // and UPPER lets a typed "principal" match as well as the "Principal" of the list.
    tem = b.primeira(QStringLiteral("SELECT 1 FROM ENTIDADE_ENDERECO WHERE ID_ENTIDADE = ? AND EXCLUIDO = 0 "
                                    "AND UPPER(TIPO_END) = 'PRINCIPAL'") +
                         b.limite(1),
                     {entidade})
              .has_value();
  } catch (const ord::ErroBanco&) {
    return;  // the list itself tells a database that cannot be read
  }
  if (!tem) {
    ord::aviso(QStringLiteral("Cadastre o Endereço Principal."), ord::Icone::Exclamacao, QStringLiteral("ATENÇÃO"));
  }
}

void EnderecosEntidade::cmd_add_endereco_Click() {
  // An open frame is left as it is, so a second click neither overwrites the state registration
  // nor asks the question again.
  if (enderecos_->quadroAberto()) return;
  enderecos_->adicionarClick();
  // The add may not have opened the frame; then its boxes must not be filled.
  if (!enderecos_->quadroAberto()) return;
  ui.txt_IE_Endereco->setText(quadro_.inscricaoEstadual());
  bool numerico = false;
  // The conversion serves only as a test, and its number is dropped. "12345678" passes, while
  // "12345-678" and an empty text do not, and the new address then stays blank but for the state
  // registration.
  CEP_BUSCA_CNPJ.toLongLong(&numerico);
  if (!numerico) return;
  const QString texto = QStringLiteral("Deseja carregar endereço do cpnj cadastrado?");
  if (!ord::pergunta(texto, QStringLiteral("ENDEREÇO"))) return;
  CARREGAR_DADOS_PELO_CEP(CEP_BUSCA_CNPJ);
  // These come after the lookup because it clears the number and puts its own text in the
  // complement. It does not write the CEP box either, and if it fails these three values are still
  // filled in.
  ui.txt_CEP->setText(CEP_BUSCA_CNPJ);
  ui.txt_Numero->setText(NUM_BUSCA_CNPJ);
  ui.txt_Complemento->setText(COMPLEMENTO_BUSCA_CNPJ);
}

void EnderecosEntidade::aoLimpar() {
  // The ids are not boxes of the component, so they are cleared here. Otherwise an id loaded
  // without a name could pass into the next address, as resolverDigitados keeps an id whose
  // remembered name is empty.
  for (ord::EscolhaCombo* e : {&ID_PAIS, &ID_ESTADO, &ID_CIDADE}) e->limpar();
}

// A country, state or city typed and not picked from its box's list is the
// row that name is, letter case and accents aside (as the look-ups by name
// find it), with its code, as the pick would have set them; a name that is
// none refuses the save naming its box, and so does a read that fails. A
// box the user emptied holds no key (one loaded empty, its row gone from its
// register, keeps the stored key).
bool EnderecosEntidade::resolverDigitados() {
  // The city look-ups hold this text by reference, so it has to live as long as the table of boxes
  // below.
  const QString uf = ui.cbo_UF->currentText().trimmed();
  struct Caixa {
    QComboBox* cbo;
    QLineEdit* codigo;
    ord::EscolhaCombo& escolha;
    std::function<qint64(const QString&)> id;
    std::function<QString(const QString&)> cod;
    QString semCadastro;
  };
  // The order is also the order of refusal: a state that is not registered stops the save before a
  // city is sought in it, and with two wrong names only the first is reported.
  const Caixa caixas[] = {
      {ui.cbo_Pais, ui.txt_CodigoPais, ID_PAIS, MDL_LOAD::RETORNA_ID_PAIS, MDL_LOAD::RETORNA_COD_PAIS,
       QStringLiteral("O País digitado não está cadastrado: escolha um da lista.")},
      {ui.cbo_UF, ui.txt_CodigoUF, ID_ESTADO, MDL_LOAD::RETORNA_ID_ESTADO, MDL_LOAD::RETORNA_COD_ESTADO_POR_UF,
       QStringLiteral("A UF digitada não está cadastrada: escolha uma da lista.")},
      {ui.cbo_Municipio, ui.txt_CodigoMunicipio, ID_CIDADE,
       [&uf](const QString& t) { return MDL_LOAD::RETORNA_ID_CIDADE(t, uf); },
       [&uf](const QString& t) { return MDL_LOAD::RETORNA_COD_CIDADE(t, uf); },
       QStringLiteral("O Município digitado não está cadastrado nessa UF: escolha um da lista.")},
  };
  for (const Caixa& c : caixas) {
    const QString texto = c.cbo->currentText().trimmed();
    if (texto.isEmpty()) {
      if (!c.escolha.texto().isEmpty()) c.escolha.limpar();
      continue;
    }
    // Text equal to the name remembered with the id needs no query. With id 7 remembered as "SP",
    // a box showing "SP" is passed over, while one changed to "RJ" is looked up.
    if (c.escolha.id() > 0 && texto == c.escolha.texto().trimmed()) continue;
    qint64 id = 0;
    QString codigo;
    // The id decides whether the save may go on, so a failed read of it refuses. The code is read
    // under its own guard, and a failure there only leaves it empty.
    if (!ord::semFalha([&] {
          id = c.id(texto);
          if (id > 0) codigo = ord::lidoOuVazio([&] { return c.cod(texto); });
        })) {
      return false;
    }
    if (id == 0) {
      entidade::atencao(c.semCadastro);
      c.cbo->setFocus(Qt::OtherFocusReason);
      return false;
    }
    // Remembering the typed text with its id lets the next save pass the comparison above without
    // a query.
    c.escolha.definir(id, texto);
    c.codigo->setText(codigo);
  }
  return true;
}

bool EnderecosEntidade::valoresDoQuadro(ord::Valores& v) {
  // The names are resolved first because that may also change the three code boxes, which
  // valoresPadrao then collects as Cod_Pais, Cod_Estado and Cod_Cidade.
  if (!resolverDigitados() || !enderecos_->valoresPadrao(v)) return false;
  // Only a positive id is stored as it is; anything else is written as 0, meaning no place.
  v.emplace_back(QStringLiteral("ID_PAIS"), ID_PAIS.id() > 0 ? ID_PAIS.id() : 0);
  v.emplace_back(QStringLiteral("ID_ESTADO"), ID_ESTADO.id() > 0 ? ID_ESTADO.id() : 0);
  v.emplace_back(QStringLiteral("ID_CIDADE"), ID_CIDADE.id() > 0 ? ID_CIDADE.id() : 0);
  // A save brings a deleted address back to life, as it always did.
  v.emplace_back(QStringLiteral("EXCLUIDO"), 0);
  return true;
}

void EnderecosEntidade::carregarQuadro(const ord::Linha& l) {
  enderecos_->carregarPadrao(l);
  // The ids are set with an empty name for now, since the look-ups below need them to find the
  // names.
  ID_PAIS.definir(l.inteiro(QStringLiteral("ID_PAIS")), QString());
  ID_ESTADO.definir(l.inteiro(QStringLiteral("ID_ESTADO")), QString());
  ID_CIDADE.definir(l.inteiro(QStringLiteral("ID_CIDADE")), QString());
  const QString pais = lidoOuVazio([this] { return MDL_LOAD::RETORNA_PAIS(ID_PAIS.id()); });
  // MatchFixedString compares the whole text without regard to letter case.
  mostrarNaCombo(ui.cbo_Pais, pais, Qt::MatchFixedString);
  const QString uf = lidoOuVazio([this] { return MDL_LOAD::RETORNA_UF(ID_ESTADO.id()); });
  mostrarNaCombo(ui.cbo_UF, uf, Qt::MatchFixedString);
  // The city box lists the cities of the address's state.
  if (!uf.isEmpty()) ord::semFalha([this, &uf] { MDL_LOAD::LOAD_COMBO_CIDADES(*ui.cbo_Municipio, uf); });
  const QString cidade = lidoOuVazio([this] { return MDL_LOAD::RETORNA_CIDADE(ID_CIDADE.id()); });
  // Has to follow the load of the city list, which is where the name is sought.
  mostrarNaCombo(ui.cbo_Municipio, cidade, Qt::MatchFixedString);
  // The keys go with the names shown: saved unchanged, they stay as stored.
  ID_PAIS.definir(ID_PAIS.id(), ui.cbo_Pais->currentText());
  // The text is taken from the box and not from the look-up, because resolverDigitados later
  // compares against what the box shows.
  ID_ESTADO.definir(ID_ESTADO.id(), ui.cbo_UF->currentText());
  ID_CIDADE.definir(ID_CIDADE.id(), ui.cbo_Municipio->currentText());
}

void EnderecosEntidade::cbo_Pais_Click(int indice) {
  const QString pais = ui.cbo_Pais->currentText();
  // The old code and id go before the look-ups, so they cannot remain beside the new name if a
  // read fails.
  ui.txt_CodigoPais->clear();
  ID_PAIS.limpar();
  ui.txt_CodigoPais->setText(lidoOuVazio([&pais] { return MDL_LOAD::RETORNA_COD_PAIS(pais); }));
  // A negative index means the name was not picked from a list row, so the id is sought by name
  // instead.
  if (indice >= 0) ID_PAIS.escolher(*ui.cbo_Pais, indice);
  else ID_PAIS.definir(lidoOuVazio([&pais] { return MDL_LOAD::RETORNA_ID_PAIS(pais); }), pais);
}

void EnderecosEntidade::cbo_UF_Click(int indice) {
  const QString uf = ui.cbo_UF->currentText();
  ui.txt_CodigoUF->clear();
  // The city's code belongs to the former state, so it goes together with the state's own code.
  ui.txt_CodigoMunicipio->clear();
  ui.txt_CodigoUF->setText(lidoOuVazio([&uf] { return MDL_LOAD::RETORNA_COD_ESTADO_POR_UF(uf); }));
  if (indice >= 0) ID_ESTADO.escolher(*ui.cbo_UF, indice);
  else ID_ESTADO.definir(lidoOuVazio([&uf] { return MDL_LOAD::RETORNA_ID_ESTADO(uf); }), uf);
  // The city of another state is no longer chosen.
  ID_CIDADE.limpar();
  if (uf.isEmpty()) return;
  ord::semFalha([this, &uf] { MDL_LOAD::LOAD_COMBO_CIDADES(*ui.cbo_Municipio, uf); });
  // The box is set back to no city, in line with the id cleared above, until one of the new
  // state's cities is picked.
  mostrarNaCombo(ui.cbo_Municipio, QString());
}

void EnderecosEntidade::cbo_Municipio_Click(int indice) {
  const QString cidade = ui.cbo_Municipio->currentText();
  const QString uf = ui.cbo_UF->currentText();
  ui.txt_CodigoMunicipio->clear();
  ID_CIDADE.limpar();
  // Cities in different states can share a name, so both the code and the id are sought with the
  // state as well.
  ui.txt_CodigoMunicipio->setText(lidoOuVazio([&] { return MDL_LOAD::RETORNA_COD_CIDADE(cidade, uf); }));
  if (indice >= 0) ID_CIDADE.escolher(*ui.cbo_Municipio, indice);
  else ID_CIDADE.definir(lidoOuVazio([&] { return MDL_LOAD::RETORNA_ID_CIDADE(cidade, uf); }), cidade);
}

bool EnderecosEntidade::eventFilter(QObject* alvo, QEvent* ev) {
  // The event is only watched: the base class returns false, so the box still handles its own
  // focus change.
  if (alvo == ui.txt_CEP) quadro_.aoSairDe(ui.txt_CEP, ev, [this] { txt_CEP_LostFocus(); });
  return QObject::eventFilter(alvo, ev);
}

void EnderecosEntidade::txt_CEP_LostFocus() {
  // Asked before anything else because a successful lookup overwrites the address boxes; a no
  // leaves them as typed.
  if (!ord::pergunta(QStringLiteral("Deseja pesquisar esse CEP na Internet ?"), QStringLiteral("CEP"))) return;
  CARREGAR_DADOS_PELO_CEP(ui.txt_CEP->text());
  // The lookup brings no house number and clears the old one, so the user goes on from there.
  ui.txt_Numero->setFocus(Qt::OtherFocusReason);
}

void EnderecosEntidade::CARREGAR_DADOS_PELO_CEP(const QString& cep) {
  const MDL_ENTIDADE::RespostaCep r = MDL_ENTIDADE::CONSULTA_CEP(cep);
  // A failed lookup leaves before the first box is cleared, so the address already typed is kept.
  if (!r.ok()) return ord::erro(r.erro, ord::kErro);
  for (QLineEdit* e : {ui.txt_Logradouro, ui.txt_Numero, ui.txt_Bairro, ui.txt_Complemento}) e->clear();
  mostrarNaCombo(ui.cbo_UF, QString());
  mostrarNaCombo(ui.cbo_Municipio, QString());
  ui.txt_Logradouro->setText(r.logradouro);
  ui.txt_Bairro->setText(r.bairro);
  ui.txt_Complemento->setText(r.complemento);
  // The chain of country, state and city follows as if each had been picked.
  cbo_Pais_Click(mostrarNaCombo(ui.cbo_Pais, QStringLiteral("BRASIL"), Qt::MatchFixedString));
  // The state has to come before the city, because cbo_UF_Click loads the state's cities and
  // empties the city box. For "SP" and "Santos", SP is chosen, its cities are loaded, and only
  // then can Santos be found in the list. A name that is not found goes through the look-up by
  // name in the handlers.
  cbo_UF_Click(mostrarNaCombo(ui.cbo_UF, r.uf, Qt::MatchFixedString));
  cbo_Municipio_Click(mostrarNaCombo(ui.cbo_Municipio, r.localidade, Qt::MatchFixedString));
}
