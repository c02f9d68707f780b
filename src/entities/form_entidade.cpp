#include "entities/form_entidade.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeView>

#include "entities/mdl_entidade.h"
#include "entities/mdl_funcoes_entidade.h"
#include "foundation/mdl_funcoes_tela.h"
#include "lookups/dialogo_pesquisa.h"
#include "lookups/form_entidade_pesquisa.h"
#include "lookups/mdl_load.h"
#include "lookups/pesquisa.h"
#include "platform/nao_encontrado.h"
#include "platform/prompt.h"
#include "platform/tela.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/campos.h"
#include "ui_form_entidade.h"

namespace {

using C = ord::ControleCadastro;
namespace E = MDL_ENTIDADE;

const QString kAtencao = QStringLiteral("Atenção!");
using ord::kErro;

void atencao(const QString& texto) { ord::aviso(texto, ord::Icone::Exclamacao, kAtencao); }

// A list column given in pixels.
ord::Coluna colunaPx(const QString& titulo, const QString& nome, int px, Qt::Alignment a = Qt::AlignLeft) {
  return ord::Coluna::texto(titulo, nome, px * 15, a);
}

// Shows a text in a combo box without firing its handlers: the entry of its
// list with that text (letter case aside) when there is one, the text itself
// otherwise. Answers the entry's index, -1 for none.
int mostrarNaCombo(QComboBox* cbo, const QString& texto) {
  const QSignalBlocker bloqueio(cbo);
  const int i = texto.isEmpty() ? -1 : cbo->findText(texto, Qt::MatchFixedString);
  cbo->setCurrentIndex(i);
  cbo->setEditText(i >= 0 ? cbo->itemText(i) : texto);
  return i;
}

// A loader's answer, or the empty one when what it reads is missing.
template <class F>
auto semFalha(F f) -> decltype(f()) {
  try {
    return f();
  } catch (const ord::NaoEncontrado&) {
    return {};
  } catch (const ord::ErroBanco& e) {
    // Shown; the box stays empty.
    ord::erro(e.texto(), kErro);
    return {};
  }
}

// Fills a combo box from its loader; a failure is told and the box left as it was.
template <class F>
void encher(F f) {
  try {
    f();
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
}

}  // namespace

// The participant's boxes and the columns they go to, in the order a loaded
// row fills them (the trade name right after the legal name it mirrors).
struct Form_ENTIDADE::Caixas {
  struct Texto {
    QWidget* caixa;
    QString coluna;
  };
  struct Referencia {
    QWidget* caixa;  // a combo box, or a hidden line edit for the accounts
    QString coluna;
    ord::EscolhaCombo* id;
  };
  std::vector<Texto> textos;
  std::vector<std::pair<QCheckBox*, QString>> marcas;
  std::vector<Referencia> referencias;
  std::vector<QWidget*> todas;  // in the order of MDL_ENTIDADE::COLUNAS
};

Form_ENTIDADE::Form_ENTIDADE(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::Form_ENTIDADE>()), caixas_(std::make_unique<Caixas>()) {
  ui->setupUi(this);
  // The frame's boxes in the order of MDL_ENTIDADE::COLUNAS, and the ID
  // each reference box holds.
  QWidget* const caixas[] = {
      ui->txt_RazaoSocial,   ui->txt_Fantasia,     ui->txt_CNPJ,          ui->txt_IE,
      ui->txt_IEST,          ui->txt_IM,           ui->txt_Suframa,       ui->txt_CNAE,
      ui->txt_DtAbertura,    ui->txt_Site,         ui->txt_EmailNfe,      ui->txt_EmailPrincipal,
      ui->txt_telefone,      ui->txt_Fax,          ui->txt_ObsEntidade,   ui->txt_limitePreAprovado,
      ui->txt_Comissao,      ui->txt_ObsComerciais, ui->chk_Cliente,      ui->chk_Fornecedor,
      ui->chk_Colaborador,   ui->chk_Bloquear,     ui->chk_contribuinte,  ui->chk_Entidade_MarketPlace,
      ui->chk_Orcamento,     ui->chk_pedido_venda, ui->chk_faturamento,   ui->cbo_Segmento,
      ui->cbo_RegTributario, ui->cbo_FormaPgtoPadrao, ui->cbo_TransportadoraPadrao, ui->cbo_Conta_Contabil,
      ui->cbo_Conta_Contabil_Debito};
  const std::pair<QWidget*, ord::EscolhaCombo*> ids[] = {
      {ui->cbo_Segmento, &ID_SEGMENTO},         {ui->cbo_RegTributario, &ID_CRT},
      {ui->cbo_FormaPgtoPadrao, &ID_FORMA_PGTO}, {ui->cbo_TransportadoraPadrao, &ID_TRANSP},
      {ui->cbo_Conta_Contabil, &ID_CONTA_CREDITO}, {ui->cbo_Conta_Contabil_Debito, &ID_CONTA_DEBITO}};
  const std::vector<ord::RegraColuna>& regras = E::COLUNAS();
  if (std::size(caixas) != regras.size()) qFatal("Form_ENTIDADE: caixas e colunas do participante não batem");
  for (std::size_t i = 0; i < regras.size(); ++i) {
    const ord::RegraColuna& r = regras[i];
    QWidget* w = caixas[i];
    if (w->objectName() != r.caixa) qFatal("Form_ENTIDADE: %s fora de ordem", qPrintable(r.caixa));
    caixas_->todas.push_back(w);
    if (r.fonte == ord::Fonte::Marca) {
      caixas_->marcas.emplace_back(qobject_cast<QCheckBox*>(w), r.coluna);
    } else if (r.fonte == ord::Fonte::Id) {
      for (const auto& [caixa, id] : ids) {
        if (caixa == w) caixas_->referencias.push_back({w, r.coluna, id});
      }
    } else {
      caixas_->textos.push_back({w, r.coluna});
    }
  }
  montarEntidades();
  montarEnderecos();
  montarContatos();
  ligarReferencias();

  ord::FiltroTeclado::instalar(this);
  ui->cmd_atualizar->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  ui->cmd_salvar_ObsComerciais->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
  ui->cbo_TipoEndereco->addItems({QStringLiteral("Principal"), QStringLiteral("Entrega"), QStringLiteral("Cobrança")});
  ui->cbo_TipoEndereco->setCurrentIndex(-1);
  // A typed address kind takes no more than its column holds.
  ui->cbo_TipoEndereco->lineEdit()->setMaxLength(50);

  connect(ui->cmd_atualizar, &QToolButton::clicked, this, &Form_ENTIDADE::cmd_atualizar_Click);
  connect(ui->cmd_salvar_ObsComerciais, &QToolButton::clicked, this, &Form_ENTIDADE::cmd_salvar_ObsComerciais_Click);
  connect(ui->txt_RazaoSocial, &QLineEdit::textChanged, this, &Form_ENTIDADE::txt_RazaoSocial_Change);
  connect(ui->opt_razaosocial, &QRadioButton::clicked, this, &Form_ENTIDADE::opt_razaosocial_Click);
  connect(ui->opt_fantasia, &QRadioButton::clicked, this, &Form_ENTIDADE::opt_fantasia_Click);
  connect(ui->opt_cnpj, &QRadioButton::clicked, this, &Form_ENTIDADE::opt_cnpj_Click);
  connect(ui->txt_pesquisaentidade, &QLineEdit::textChanged, this, &Form_ENTIDADE::txt_pesquisaentidade_Change);
  connect(ui->cbo_Pais, &QComboBox::activated, this, &Form_ENTIDADE::cbo_Pais_Click);
  connect(ui->cbo_UF, &QComboBox::activated, this, &Form_ENTIDADE::cbo_UF_Click);
  connect(ui->cbo_Municipio, &QComboBox::activated, this, &Form_ENTIDADE::cbo_Municipio_Click);
  // Leaving these boxes acts on what was typed; the focus is watched on the boxes themselves.
  ui->txt_CNPJ->installEventFilter(this);
  ui->txt_CEP->installEventFilter(this);
  ui->txt_Fantasia->installEventFilter(this);
}

Form_ENTIDADE::~Form_ENTIDADE() = default;

// ---------------------------------------------------------------- the three components

void Form_ENTIDADE::montarEntidades() {
  // The boxes are read and loaded by the record's rules (valoresDoQuadro,
  // carregarQuadro); the component empties them and holds each to its column's size.
  std::vector<C::Campo> campos;
  const std::vector<ord::RegraColuna>& regras = E::COLUNAS();
  for (std::size_t i = 0; i < regras.size(); ++i) {
    campos.push_back(C::campo(caixas_->todas[i], {.caixa = regras[i].caixa, .tamanho = regras[i].tamanho}));
  }
  ord::Coluna cnpj = ord::Coluna::texto(QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), 160 * 15);
  cnpj.calculada = [](const ord::LinhaLista& l) {
    return E::CNPJ_DA_LISTA(l.valor(QStringLiteral("CNPJ")).toString());
  };
  entidades_ = new C(
      {
          .tabela = E::TABELA(),
          .lista = ui->lstv_Entidades,
          .quadro = ui->frame_Cadastro,
          .adicionar = ui->cmd_NovoRegistro,
          .excluir = ui->cmd_Excluir_Entidade,
          .salvar = ui->cmd_SalvarEntidade,
          .fechar = ui->cmd_fechar_registro,
          .colunas = {colunaPx(QStringLiteral("Razão Social"), QStringLiteral("RazaoSocial"), 367),
                      colunaPx(QStringLiteral("Fantasia"), QStringLiteral("Fantasia"), 167), cnpj,
                      colunaPx(QStringLiteral("Telefone"), QStringLiteral("Telefone"), 102, Qt::AlignHCenter),
                      colunaPx(QStringLiteral("Email NFe"), QStringLiteral("Email_NFe"), 193)},
          .campos = std::move(campos),
          .perguntaExcluir = {QStringLiteral("Deseja realmente Excluir esse Participante?"),
                              QStringLiteral("EXCLUINDO")},
          .abreNoDuploClique = false,
          .botoesDaTela = ord::BotaoDaTela::Adicionar | ord::BotaoDaTela::Excluir | ord::BotaoDaTela::Salvar |
                          ord::BotaoDaTela::Fechar,
          .tituloErro = kErro,
      },
      ganchosEntidades_,
      this);
  // The screen's own handlers run these buttons: the save keeps the frame
  // open on the row, and new and back switch between the list and the frame.
  connect(ui->cmd_NovoRegistro, &QToolButton::clicked, this, &Form_ENTIDADE::cmd_NovoRegistro_Click);
  connect(ui->cmd_SalvarEntidade, &QToolButton::clicked, this, &Form_ENTIDADE::cmd_SalvarEntidade_Click);
  connect(ui->cmd_fechar_registro, &QToolButton::clicked, this, &Form_ENTIDADE::cmd_fechar_registro_Click);
  connect(ui->cmd_Excluir_Entidade, &QToolButton::clicked, this, &Form_ENTIDADE::cmd_Excluir_Entidade_Click);
  connect(ui->lstv_Entidades, &QTreeView::doubleClicked, this, &Form_ENTIDADE::lstv_Entidades_DblClick);

}

QString Form_ENTIDADE::GanchosEntidades::ordemLista() {
  QString coluna = QStringLiteral("RazaoSocial");
  if (!t.Pesquisa_Entidae.isEmpty() && t.ui->opt_fantasia->isChecked()) coluna = QStringLiteral("Fantasia");
  if (!t.Pesquisa_Entidae.isEmpty() && t.ui->opt_cnpj->isChecked()) coluna = QStringLiteral("CNPJ");
  return C::ordemTexto(coluna, QStringLiteral("ID_ENTIDADE"));
}

void Form_ENTIDADE::GanchosEntidades::filtroLista(QString& condicoes, ord::Params& params) {
  if (t.Pesquisa_Entidae.isEmpty()) return;
  QString coluna = QStringLiteral("RazaoSocial");
  if (t.ui->opt_fantasia->isChecked()) coluna = QStringLiteral("Fantasia");
  if (t.ui->opt_cnpj->isChecked()) coluna = QStringLiteral("CNPJ");
  condicoes += ord::Pesquisa::filtroTexto(coluna);
  params << ord::Pesquisa::padraoComeca(t.Pesquisa_Entidae);
}

std::optional<qint64> Form_ENTIDADE::GanchosEntidades::limiteLista() {
  return ord::Pesquisa::limiteDaCaixa(t.ui->txt_QtdeListV->text());
}

void Form_ENTIDADE::GanchosEntidades::aoClicar(qint64 id) {
  if (id > 0) t.COD_ENTIDADE = id;
}

void Form_ENTIDADE::GanchosEntidades::aoLimpar() { t.aoLimparEntidade(); }

void Form_ENTIDADE::GanchosEntidades::carregarQuadro(const ord::Linha& l) { t.carregarQuadro(l); }

bool Form_ENTIDADE::GanchosEntidades::valoresDoQuadro(ord::Valores& v) { return t.valoresDoQuadro(v); }

bool Form_ENTIDADE::GanchosEntidades::confirmarExclusao(qint64 id, const ord::LinhaLista&) {
  // A company of the installation is refused before anything is asked.
  bool empresa = false;
  try {
    empresa = MDL_FUNCOES_ENTIDADE::VERIFICA_ENTIDADE_EMPRESA(id);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return false;
  }
  if (empresa) {
    ord::erro(QStringLiteral("Ação Bloqueada.\nEntidade Cadastrada como EMPRESA."), kErro);
    return false;
  }
  return ord::pergunta(QStringLiteral("Deseja realmente Excluir esse Participante?"), QStringLiteral("EXCLUINDO"));
}

// Asked again inside the delete's transaction: a company made meanwhile on
// another workstation still blocks it.
std::optional<ord::MensagemTela> Form_ENTIDADE::GanchosEntidades::recusaExclusao(ord::Banco&, qint64 id) {
  if (!MDL_FUNCOES_ENTIDADE::VERIFICA_ENTIDADE_EMPRESA(id)) return std::nullopt;
  return ord::MensagemTela{QStringLiteral("Ação Bloqueada.\nEntidade Cadastrada como EMPRESA."), kErro};
}

void Form_ENTIDADE::GanchosEntidades::depoisDeExcluir(qint64) {
  t.recarregarTransportadoras();
  ord::Pesquisa::dialogoEntidade()->CARREGA_LISTVIEW_ENTIDADES_PESQUISA();
}

void Form_ENTIDADE::montarEnderecos() {
  // The list names the country, state and city of each address.
  const QString fonte = QStringLiteral(
      "(SELECT E.*, P.Pais AS NOME_PAIS, S.UF AS SIGLA_UF, M.Cidade AS NOME_CIDADE "
      "FROM ENTIDADE_ENDERECO E LEFT JOIN PAIS P ON P.ID_PAIS = E.ID_PAIS "
      "LEFT JOIN ESTADOS S ON S.ID_ESTADO = E.ID_ESTADO LEFT JOIN CIDADES M ON M.ID_CIDADE = E.ID_CIDADE) X");
  enderecos_ = new C(
      {
          .tabela = {.nome = QStringLiteral("ENTIDADE_ENDERECO"),
                     .chave = QStringLiteral("ID_ENTIDADE_END"),
                     .pai = QStringLiteral("ID_ENTIDADE")},
          .fonte = fonte,
          .lista = ui->lstv_Enderecos,
          .quadro = ui->Frame_Enderecos,
          .adicionar = ui->cmd_add_endereco,
          .excluir = ui->cmd_exlcuir_end,
          .salvar = ui->cmd_SalvarEndereco,
          .fechar = ui->cmd_fechar_endereco,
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
          .campos = {C::campoTexto(ui->cbo_TipoEndereco, QStringLiteral("TIPO_END")),
                     C::campoTexto(ui->cbo_Pais, QString()),
                     C::campoTexto(ui->txt_CodigoPais, QStringLiteral("Cod_Pais")),
                     C::campoTexto(ui->cbo_UF, QString()),
                     C::campoTexto(ui->txt_CodigoUF, QStringLiteral("Cod_Estado")),
                     C::campoTexto(ui->cbo_Municipio, QString()),
                     C::campoTexto(ui->txt_CodigoMunicipio, QStringLiteral("Cod_Cidade")),
                     C::campoTexto(ui->txt_CEP, QStringLiteral("CEP")),
                     C::campoTexto(ui->txt_Logradouro, QStringLiteral("Rua")),
                     C::campoTexto(ui->txt_Numero, QStringLiteral("Numero")),
                     C::campoTexto(ui->txt_Bairro, QStringLiteral("Bairro")),
                     C::campoTexto(ui->txt_Complemento, QStringLiteral("Complemento")),
                     C::campoTexto(ui->txt_ObsEndereco, QStringLiteral("OBS")),
                     C::campoTexto(ui->txt_IE_Endereco, QStringLiteral("IE"))},
          .obrigatorios = {{{ui->cbo_TipoEndereco},
                            {{QStringLiteral("Escolha ou preencha o Tipo de Endereço."), kAtencao,
                              ord::Icone::Exclamacao}}},
                           {{ui->txt_Logradouro},
                            {{QStringLiteral("Preencha o campo Logradouro."), kAtencao, ord::Icone::Exclamacao}}}},
          .perguntaExcluir = {QStringLiteral("Deseja realmente Excluir esse Endereço?"), QStringLiteral("EXCLUINDO")},
          // The participant is neither saved nor left while an address is typed.
          .travadosNoQuadro = {ui->cmd_SalvarEntidade, ui->cmd_fechar_registro, ui->cmd_salvar_ObsComerciais},
          .botoesDaTela = ord::BotaoDaTela::Adicionar | ord::BotaoDaTela::Salvar | ord::BotaoDaTela::Fechar |
                          ord::BotaoDaTela::DuploClique,
          .tituloErro = kErro,
      },
      ganchosEnderecos_,
      this);
  connect(ui->cmd_add_endereco, &QToolButton::clicked, this, &Form_ENTIDADE::cmd_add_endereco_Click);
  connect(ui->lstv_Enderecos, &QTreeView::doubleClicked, this,
          &Form_ENTIDADE::lstv_Enderecos_DblClick);
  connect(ui->cmd_SalvarEndereco, &QAbstractButton::clicked, this,
          &Form_ENTIDADE::cmd_SalvarEndereco_Click);
  connect(ui->cmd_fechar_endereco, &QAbstractButton::clicked, this,
          &Form_ENTIDADE::cmd_fechar_endereco_Click);
}

void Form_ENTIDADE::GanchosEnderecos::aoLimpar() {
  for (ord::EscolhaCombo* e : {&t.ID_PAIS, &t.ID_ESTADO, &t.ID_CIDADE}) e->limpar();
}

void Form_ENTIDADE::GanchosEnderecos::carregarQuadro(const ord::Linha& l) { t.carregarEndereco(l); }

bool Form_ENTIDADE::GanchosEnderecos::valoresDoQuadro(ord::Valores& v) {
  if (!t.enderecos_->valoresPadrao(v)) return false;
  v.emplace_back(QStringLiteral("ID_PAIS"), t.ID_PAIS.id() > 0 ? t.ID_PAIS.id() : 0);
  v.emplace_back(QStringLiteral("ID_ESTADO"), t.ID_ESTADO.id() > 0 ? t.ID_ESTADO.id() : 0);
  v.emplace_back(QStringLiteral("ID_CIDADE"), t.ID_CIDADE.id() > 0 ? t.ID_CIDADE.id() : 0);
  // A save brings a deleted address back to life, as it always did.
  v.emplace_back(QStringLiteral("EXCLUIDO"), 0);
  return true;
}

void Form_ENTIDADE::GanchosEnderecos::depoisDeSalvar(qint64) { t.lembrarEnderecoPrincipal(); }

void Form_ENTIDADE::GanchosEnderecos::depoisDeExcluir(qint64) { t.lembrarEnderecoPrincipal(); }

void Form_ENTIDADE::montarContatos() {
  contatos_ = new C(
      {
          .tabela = {.nome = QStringLiteral("ENTIDADE_CONTATO"),
                     .chave = QStringLiteral("ID_ENTIDADE_CONTATO"),
                     .pai = QStringLiteral("ID_ENTIDADE")},
          .lista = ui->lstv_Contatos,
          .quadro = ui->Frame_Contato,
          .adicionar = ui->cmd_AdicionarContatos,
          .excluir = ui->cmd_excluir_contato,
          .salvar = ui->cmd_SalvarContato,
          .fechar = ui->cmd_fechar_contato,
          .colunas = {ord::Coluna::oculto(QStringLiteral("ID_ENTIDADE")),
                      ord::Coluna::texto(QStringLiteral("Nome do Contato"), QStringLiteral("Nome"), 3000),
                      ord::Coluna::texto(QStringLiteral("Telefone"), QStringLiteral("Telefone"), 1800,
                                         Qt::AlignHCenter),
                      ord::Coluna::texto(QStringLiteral("Celular"), QStringLiteral("Celular"), 1800, Qt::AlignHCenter),
                      ord::Coluna::texto(QStringLiteral("ID Rádio"), QStringLiteral("Radio"), 1500),
                      ord::Coluna::texto(QStringLiteral("Skype"), QStringLiteral("Skype"), 1800),
                      ord::Coluna::texto(QStringLiteral("Departamento"), QStringLiteral("Departamento"), 2100),
                      ord::Coluna::texto(QStringLiteral("e-mail"), QStringLiteral("Email"), 3000)},
          .campos = {C::campoTexto(ui->txt_NomeContato, QStringLiteral("Nome")),
                     C::campoTexto(ui->txt_DepartamentoContato, QStringLiteral("Departamento")),
                     C::campoTexto(ui->txt_CargoContato, QStringLiteral("Cargo")),
                     C::campoTexto(ui->txt_EmailContato, QStringLiteral("Email")),
                     C::campoTexto(ui->txt_SkypeContato, QStringLiteral("Skype")),
                     C::campoTexto(ui->txt_TelefoenContato, QStringLiteral("Telefone")),
                     C::campoTexto(ui->txt_CelularContato, QStringLiteral("Celular")),
                     C::campoTexto(ui->txt_Nextel, QStringLiteral("Radio")),
                     C::campoTexto(ui->txt_fax_contato, QStringLiteral("Fax"))},
          .perguntaExcluir = {QStringLiteral("Deseja realmente Excluir esse Contato?"), QStringLiteral("EXCLUINDO")},
          .travadosNoQuadro = {ui->cmd_SalvarEntidade, ui->cmd_fechar_registro, ui->cmd_salvar_ObsComerciais},
          .botoesDaTela = ord::BotaoDaTela::Adicionar | ord::BotaoDaTela::Excluir | ord::BotaoDaTela::Salvar |
                          ord::BotaoDaTela::Fechar | ord::BotaoDaTela::DuploClique,
          .tituloErro = kErro,
      },
      this);
  connect(ui->lstv_Contatos, &QTreeView::doubleClicked, this,
          &Form_ENTIDADE::lstv_Contatos_DblClick);
  connect(ui->cmd_AdicionarContatos, &QAbstractButton::clicked, this,
          &Form_ENTIDADE::cmd_AdicionarContatos_Click);
  connect(ui->cmd_SalvarContato, &QAbstractButton::clicked, this,
          &Form_ENTIDADE::cmd_SalvarContato_Click);
  connect(ui->cmd_fechar_contato, &QAbstractButton::clicked, this,
          &Form_ENTIDADE::cmd_fechar_contato_Click);
  connect(ui->cmd_excluir_contato, &QAbstractButton::clicked, this,
          &Form_ENTIDADE::cmd_excluir_contato_Click);
}

void Form_ENTIDADE::ligarReferencias() {
  for (const auto& r : caixas_->referencias) {
    ord::EscolhaCombo* id = r.id;
    if (auto* cbo = qobject_cast<QComboBox*>(r.caixa)) {
      // A pick holds the picked entry's row; typing keeps what is held, and
      // only an emptied box lets it go.
      connect(cbo, &QComboBox::activated, this, [cbo, id](int i) { id->escolher(*cbo, i); });
      connect(cbo, &QComboBox::editTextChanged, this, [id](const QString& t) {
        if (t.isEmpty()) id->limpar();
      });
    } else if (auto* caixa = qobject_cast<QLineEdit*>(r.caixa)) {
      connect(caixa, &QLineEdit::textChanged, this, [id](const QString& t) {
        if (t.isEmpty()) id->limpar();
      });
    }
  }
}

// ---------------------------------------------------------------- load, activation, close

void Form_ENTIDADE::showEvent(QShowEvent* ev) {
  QWidget::showEvent(ev);
  if (carregada_) return;
  Form_Load();
  ord::ligarAtivacao(this, [this] { Form_Activate(); });
}

void Form_ENTIDADE::closeEvent(QCloseEvent* ev) {
  Form_Unload();
  QWidget::closeEvent(ev);
}

void Form_ENTIDADE::Form_Load() {
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  encher([this] { MDL_LOAD::LOAD_COMBO_PAIS(*ui->cbo_Pais); });
  encher([this] { MDL_LOAD::LOAD_COMBO_UF(*ui->cbo_UF); });
  recarregarTransportadoras();
  encher([this] { MDL_LOAD::LOAD_COMBO_FORMA_PGTO(*ui->cbo_FormaPgtoPadrao); });
  encher([this] { MDL_LOAD::LOAD_COMBO_CRT(*ui->cbo_RegTributario); });
  encher([this] { MDL_LOAD::LOAD_COMBO_SEGMENTO_MERCADO(*ui->cbo_Segmento); });
  Form_Activate();
  entidades_->iniciar();
  enderecos_->iniciar();
  contatos_->iniciar();
  mostrarLista(true);
}

void Form_ENTIDADE::Form_Activate() {
  const QString total = MOSTRAR_QTDE_REGISTROS();
  ui->txt_tt_Registros->setText(total);
  ui->txt_QtdeListV->setText(total.toLongLong() > 30 ? QStringLiteral("30") : total);
}

void Form_ENTIDADE::Form_Unload() {
  // The next opening lists without a filter.
  Pesquisa_Entidae.clear();
}

QString Form_ENTIDADE::MOSTRAR_QTDE_REGISTROS() {
  try {
    return ord::CONEXAO_BANCO()
        .escalar(QStringLiteral("SELECT COUNT(ID_ENTIDADE) FROM ENTIDADE WHERE EXCLUIDO = 0"))
        .toString();
  } catch (const ord::ErroBanco& e) {
    // The boxes show nothing, and the user learns it was not counted.
    ord::erro(e.texto(), kErro);
    return {};
  }
}

// ---------------------------------------------------------------- states

void Form_ENTIDADE::mostrarLista(bool lista) {
  ui->frame_Pesquisa->setVisible(lista);
  if (lista) ui->frame_Pesquisa->raise();
  for (QWidget* w : {static_cast<QWidget*>(ui->cmd_NovoRegistro), static_cast<QWidget*>(ui->cmd_Excluir_Entidade),
                     static_cast<QWidget*>(ui->cmd_atualizar)}) {
    w->setEnabled(lista);
  }
}

void Form_ENTIDADE::TRAVA_BOTOES_ENTIDADE() {
  const bool existe = Alterando();
  for (QWidget* w : {static_cast<QWidget*>(ui->cmd_exlcuir_end), static_cast<QWidget*>(ui->cmd_add_endereco),
                     static_cast<QWidget*>(ui->cmd_excluir_contato), static_cast<QWidget*>(ui->cmd_AdicionarContatos),
                     static_cast<QWidget*>(ui->frm_onde_mostrar), static_cast<QWidget*>(ui->cmd_salvar_ObsComerciais)}) {
    w->setEnabled(existe);
  }
}

void Form_ENTIDADE::LIMPA_LISTVIEW_ENTIDADE() {
  enderecos_->definirPai(0);
  contatos_->definirPai(0);
}

void Form_ENTIDADE::cmd_NovoRegistro_Click() {
  COD_ENTIDADE = 0;
  entidades_->adicionarClick();
  LIMPA_LISTVIEW_ENTIDADE();
  TRAVA_BOTOES_ENTIDADE();
  mostrarLista(false);
  ui->SSTab1->setCurrentIndex(0);
  ui->txt_RazaoSocial->setFocus(Qt::OtherFocusReason);
}

void Form_ENTIDADE::lstv_Entidades_DblClick() {
  const qint64 id = entidades_->idSelecionado();
  if (id == 0) return;
  COD_ENTIDADE = id;
  if (!CARREGA_ENTIDADES_EDITANDO()) return;
  CARREGA_LISTVIEW_ENDERECO();
  CARREGA_LISTVIEW_CONTATOS();
  mostrarLista(false);
  TRAVA_BOTOES_ENTIDADE();
}

void Form_ENTIDADE::cmd_fechar_registro_Click() {
  // Nothing is saved: what was typed since the last save is dropped.
  entidades_->fecharQuadroClick();
  enderecos_->fecharQuadroClick();
  contatos_->fecharQuadroClick();
  CARREGA_LISTVIEW_ENTIDADES();
  recarregarTransportadoras();
  mostrarLista(true);
  CEP_BUSCA_CNPJ.clear();
}

void Form_ENTIDADE::recarregarTransportadoras() {
  // A supplier saved meanwhile is offered, a deleted one is not; the carrier
  // held by an open frame stays held.
  const QSignalBlocker bloqueio(ui->cbo_TransportadoraPadrao);
  const QString texto = ui->cbo_TransportadoraPadrao->currentText();
  encher([this] { MDL_LOAD::LOAD_COMBO_FORNECEDORES(*ui->cbo_TransportadoraPadrao); });
  ui->cbo_TransportadoraPadrao->setEditText(texto);
}

// ---------------------------------------------------------------- the participant record

void Form_ENTIDADE::aoLimparEntidade() {
  for (const auto& r : caixas_->referencias) r.id->limpar();
  // A new participant is an ICMS taxpayer unless the user says otherwise.
  ui->chk_contribuinte->setChecked(true);
  // The lists of the participant that was on screen go with it.
  LIMPA_LISTVIEW_ENTIDADE();
}

bool Form_ENTIDADE::valoresDoQuadro(ord::Valores& valores) {
  E::Quadro q;
  for (const auto& t : caixas_->textos) q.textos.insert(t.coluna, C::textoDe(t.caixa));
  for (const auto& [caixa, coluna] : caixas_->marcas) q.marcas.insert(coluna, caixa->isChecked());
  for (const auto& r : caixas_->referencias) q.ids.insert(r.coluna, r.id->id());
  try {
    valores = E::VALORES(q);
  } catch (const E::ValorInvalido& e) {
    atencao(e.texto());
    for (const auto& t : caixas_->textos) {
      if (t.coluna == e.coluna()) t.caixa->setFocus(Qt::OtherFocusReason);
    }
    return false;
  }
  return true;
}

void Form_ENTIDADE::carregarQuadro(const ord::Linha& linha) {
  const E::Quadro q = E::CARREGAR(linha);
  for (const auto& t : caixas_->textos) C::definirTexto(t.caixa, q.texto(t.coluna));
  for (const auto& [caixa, coluna] : caixas_->marcas) caixa->setChecked(q.marcas.value(coluna));
  for (const auto& r : caixas_->referencias) {
    // The text first, quietly: a reference whose text cannot be read shows
    // an empty box and still keeps its ID for the next save.
    if (auto* cbo = qobject_cast<QComboBox*>(r.caixa)) {
      mostrarNaCombo(cbo, q.nomes.value(r.coluna));
    } else {
      const QSignalBlocker bloqueio(r.caixa);
      C::definirTexto(r.caixa, q.nomes.value(r.coluna));
    }
    r.id->definir(q.ids.value(r.coluna), q.nomes.value(r.coluna));
  }
}

bool Form_ENTIDADE::SALVAR_ENTIDADE() {
  if (!entidades_->salvar()) return false;
  COD_ENTIDADE = entidades_->idGravado();
  return true;
}

void Form_ENTIDADE::cmd_SalvarEntidade_Click() {
  if (!entidades_->quadroAberto()) return;
  // The focus moves the save makes itself (to the box a bad value came from,
  // to the first box on the reload) run no focus-out check.
  const QScopedValueRollback guarda(perguntando_, true);
  // The picture button takes no focus: a CNPJ box still holding it has not
  // been left, so its check runs first, as leaving it would have (duplicate
  // question, lookup offer, validity); a No to the duplicate question empties
  // the box and nothing is written.
  if (ui->txt_CNPJ->hasFocus() && !txt_CNPJ_LostFocus()) return;
  if (ui->txt_RazaoSocial->text().isEmpty()) return atencao(QStringLiteral("Preencha o campo Razão Social."));
  if (ui->txt_CNPJ->text().isEmpty()) return atencao(QStringLiteral("Preencha o campo CNPJ/CPF."));
  if (!ui->chk_Cliente->isChecked() && !ui->chk_Fornecedor->isChecked() && !ui->chk_Colaborador->isChecked()) {
    return atencao(QStringLiteral("Escolha uma das opções:\r\n- Cliente\r\n- Fornecedor\r\n- Colaborador"));
  }
  // Told only after the commit; a failure was shown and left the frame as typed.
  if (!SALVAR_ENTIDADE()) return;
  // The frame shows what the table now holds (the trade name "********" of an empty box).
  CARREGA_ENTIDADES_EDITANDO();
  ord::aviso(QStringLiteral("Salvo com Sucesso"), ord::Icone::Informacao, QStringLiteral("SALVANDO"));
  TRAVA_BOTOES_ENTIDADE();
  CARREGA_LISTVIEW_ENDERECO();
  CARREGA_LISTVIEW_CONTATOS();
  // Other screens pick the new or changed participant at once.
  ord::Pesquisa::dialogoEntidade()->CARREGA_LISTVIEW_ENTIDADES_PESQUISA();
}

void Form_ENTIDADE::txt_RazaoSocial_Change(const QString& texto) {
  // A new participant's trade name follows its legal name until the user types one.
  if (Alterando()) return;
  ui->txt_Fantasia->setText(texto);
}

void Form_ENTIDADE::txt_Fantasia_GotFocus() { ui->txt_Fantasia->selectAll(); }

// ---------------------------------------------------------------- the list and its search

void Form_ENTIDADE::txt_pesquisaentidade_Change(const QString& texto) {
  if (texto.contains(QLatin1Char('\''))) {
    // The box gets the text without apostrophes, which is a change of its own.
    QString limpo = texto;
    limpo.remove(QLatin1Char('\''));
    ui->txt_pesquisaentidade->setText(limpo);
    return;
  }
  Pesquisa_Entidae = texto;
  CARREGA_LISTVIEW_ENTIDADES();
}

// ---------------------------------------------------------------- addresses

void Form_ENTIDADE::CARREGA_LISTVIEW_ENDERECO() {
  enderecos_->definirPai(COD_ENTIDADE);
  lembrarEnderecoPrincipal();
}

void Form_ENTIDADE::lembrarEnderecoPrincipal() {
  if (COD_ENTIDADE == 0) return;
  bool tem = true;
  try {
    auto& b = ord::CONEXAO_BANCO();
    tem = b.primeira(QStringLiteral("SELECT 1 FROM ENTIDADE_ENDERECO WHERE ID_ENTIDADE = ? AND EXCLUIDO = 0 "
                                    "AND UPPER(TIPO_END) = 'PRINCIPAL'") +
                         b.limite(1),
                     {COD_ENTIDADE})
              .has_value();
  } catch (const ord::ErroBanco&) {
    return;  // the list itself tells a database that cannot be read
  }
  if (!tem) ord::aviso(QStringLiteral("Cadastre o Endereço Principal."), ord::Icone::Exclamacao, QStringLiteral("ATENÇÃO"));
}

void Form_ENTIDADE::cmd_add_endereco_Click() {
  if (enderecos_->quadroAberto()) return;
  enderecos_->adicionarClick();
  if (!enderecos_->quadroAberto()) return;
  ui->txt_IE_Endereco->setText(ui->txt_IE->text());
  bool numerico = false;
  CEP_BUSCA_CNPJ.toLongLong(&numerico);
  if (!numerico) return;
  if (!ord::pergunta(QStringLiteral("Deseja carregar endereço do cpnj cadastrado?"), QStringLiteral("ENDEREÇO"))) return;
  CARREGAR_DADOS_PELO_CEP(CEP_BUSCA_CNPJ);
  ui->txt_CEP->setText(CEP_BUSCA_CNPJ);
  ui->txt_Numero->setText(NUM_BUSCA_CNPJ);
  ui->txt_Complemento->setText(COMPLEMENTO_BUSCA_CNPJ);
}

void Form_ENTIDADE::carregarEndereco(const ord::Linha& l) {
  enderecos_->carregarPadrao(l);
  ID_PAIS.definir(l.inteiro(QStringLiteral("ID_PAIS")), QString());
  ID_ESTADO.definir(l.inteiro(QStringLiteral("ID_ESTADO")), QString());
  ID_CIDADE.definir(l.inteiro(QStringLiteral("ID_CIDADE")), QString());
  mostrarNaCombo(ui->cbo_Pais, semFalha([this] { return MDL_LOAD::RETORNA_PAIS(ID_PAIS.id()); }));
  const QString uf = semFalha([this] { return MDL_LOAD::RETORNA_UF(ID_ESTADO.id()); });
  mostrarNaCombo(ui->cbo_UF, uf);
  // The city box lists the cities of the address's state.
  if (!uf.isEmpty()) encher([this, &uf] { MDL_LOAD::LOAD_COMBO_CIDADES(*ui->cbo_Municipio, uf); });
  mostrarNaCombo(ui->cbo_Municipio, semFalha([this] { return MDL_LOAD::RETORNA_CIDADE(ID_CIDADE.id()); }));
}

void Form_ENTIDADE::cbo_Pais_Click(int indice) {
  const QString pais = ui->cbo_Pais->currentText();
  ui->txt_CodigoPais->clear();
  ID_PAIS.limpar();
  ui->txt_CodigoPais->setText(semFalha([&pais] { return MDL_LOAD::RETORNA_COD_PAIS(pais); }));
  if (indice >= 0) ID_PAIS.escolher(*ui->cbo_Pais, indice);
  else ID_PAIS.definir(semFalha([&pais] { return MDL_LOAD::RETORNA_ID_PAIS(pais); }), pais);
}

void Form_ENTIDADE::cbo_UF_Click(int indice) {
  const QString uf = ui->cbo_UF->currentText();
  ui->txt_CodigoUF->clear();
  ui->txt_CodigoMunicipio->clear();
  ui->txt_CodigoUF->setText(semFalha([&uf] { return MDL_LOAD::RETORNA_COD_ESTADO_POR_UF(uf); }));
  if (indice >= 0) ID_ESTADO.escolher(*ui->cbo_UF, indice);
  else ID_ESTADO.definir(semFalha([&uf] { return MDL_LOAD::RETORNA_ID_ESTADO(uf); }), uf);
  // The city of another state is no longer chosen.
  ID_CIDADE.limpar();
  if (uf.isEmpty()) return;
  encher([this, &uf] { MDL_LOAD::LOAD_COMBO_CIDADES(*ui->cbo_Municipio, uf); });
  mostrarNaCombo(ui->cbo_Municipio, QString());
}

void Form_ENTIDADE::cbo_Municipio_Click(int indice) {
  const QString cidade = ui->cbo_Municipio->currentText();
  const QString uf = ui->cbo_UF->currentText();
  ui->txt_CodigoMunicipio->clear();
  ID_CIDADE.limpar();
  ui->txt_CodigoMunicipio->setText(semFalha([&] { return MDL_LOAD::RETORNA_COD_CIDADE(cidade, uf); }));
  if (indice >= 0) ID_CIDADE.escolher(*ui->cbo_Municipio, indice);
  else ID_CIDADE.definir(semFalha([&] { return MDL_LOAD::RETORNA_ID_CIDADE(cidade, uf); }), cidade);
}

// ---------------------------------------------------------------- CNPJ and CEP boxes

bool Form_ENTIDADE::eventFilter(QObject* alvo, QEvent* ev) {
  if (alvo == ui->txt_Fantasia && ev->type() == QEvent::FocusIn) {
    txt_Fantasia_GotFocus();
  } else if ((alvo == ui->txt_CNPJ || alvo == ui->txt_CEP) && ev->type() == QEvent::FocusOut) {
    // Only the user leaving the box: not a message box or another window
    // taking the focus, not the frame being hidden, not the handler's own questions.
    const Qt::FocusReason r = static_cast<QFocusEvent*>(ev)->reason();
    auto* caixa = static_cast<QWidget*>(alvo);
    if (!perguntando_ && r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && caixa->isVisible()) {
      perguntando_ = true;
      if (alvo == ui->txt_CNPJ) txt_CNPJ_LostFocus();
      else txt_CEP_LostFocus();
      perguntando_ = false;
    }
  }
  return QWidget::eventFilter(alvo, ev);
}

bool Form_ENTIDADE::txt_CNPJ_LostFocus() {
  const QString texto = ui->txt_CNPJ->text();
  if (texto.isEmpty()) return true;
  const E::Verificacao v = E::VERIFICA_DOCUMENTO(texto);
  bool duplicado = false;
  try {
    duplicado = MDL_FUNCOES_ENTIDADE::VERIFICA_CNPJ_DUPLICADO(texto, COD_ENTIDADE);
  } catch (const ord::ErroBanco& e) {
    // Told; the check changes nothing.
    ord::erro(e.texto(), kErro);
    return true;
  }
  if (duplicado &&
      !ord::pergunta(QStringLiteral("Esse CNPJ/CPF já foi cadastrado.\r\n\r\nDeseja mesmo assim cadastrar um CNPJ/CPF igual"),
                     QStringLiteral("EXCLUINDO"))) {
    // The number is dropped: nothing more is said about it.
    ui->txt_CNPJ->clear();
    ui->txt_CNPJ->setFocus(Qt::OtherFocusReason);
    return false;
  }
  if (v.valido && v.tipo == E::Documento::CNPJ) {
    if (ord::pergunta(QStringLiteral("Deseja pesquisar as informações desse CNPJ na Internet ?"), QStringLiteral("CNPJ"))) {
      CARREGAR_DADOS_PELO_CNPJ();
    }
  } else if (!v.valido) {
    atencao(QStringLiteral("Esse CNPJ/CPF NÃO é Válido."));
  }
  return true;
}

void Form_ENTIDADE::CARREGAR_DADOS_PELO_CNPJ() {
  const E::RespostaCnpj r = E::CONSULTA_CNPJ(MDL_FUNCOES_ENTIDADE::CNPJ_SEM_MASCARA(ui->txt_CNPJ->text()));
  if (!r.ok()) return ord::erro(r.erro, kErro);
  ui->txt_RazaoSocial->setText(r.nome);
  ui->txt_Fantasia->setText(r.fantasia);
  ui->txt_DtAbertura->setText(r.abertura);
  ui->txt_telefone->setText(r.telefone);
  ui->txt_EmailPrincipal->setText(r.email);
  CEP_BUSCA_CNPJ = r.cep;
  NUM_BUSCA_CNPJ = r.numero;
  COMPLEMENTO_BUSCA_CNPJ = r.complemento;
}

void Form_ENTIDADE::txt_CEP_LostFocus() {
  if (!ord::pergunta(QStringLiteral("Deseja pesquisar esse CEP na Internet ?"), QStringLiteral("CEP"))) return;
  CARREGAR_DADOS_PELO_CEP(ui->txt_CEP->text());
  ui->txt_Numero->setFocus(Qt::OtherFocusReason);
}

void Form_ENTIDADE::CARREGAR_DADOS_PELO_CEP(const QString& cep) {
  const E::RespostaCep r = E::CONSULTA_CEP(cep);
  if (!r.ok()) return ord::erro(r.erro, kErro);
  for (QLineEdit* e : {ui->txt_Logradouro, ui->txt_Numero, ui->txt_Bairro, ui->txt_Complemento}) e->clear();
  mostrarNaCombo(ui->cbo_UF, QString());
  mostrarNaCombo(ui->cbo_Municipio, QString());
  ui->txt_Logradouro->setText(r.logradouro);
  ui->txt_Bairro->setText(r.bairro);
  ui->txt_Complemento->setText(r.complemento);
  // The chain of country, state and city follows as if each had been picked.
  cbo_Pais_Click(mostrarNaCombo(ui->cbo_Pais, QStringLiteral("BRASIL")));
  cbo_UF_Click(mostrarNaCombo(ui->cbo_UF, r.uf));
  cbo_Municipio_Click(mostrarNaCombo(ui->cbo_Municipio, r.localidade));
}
