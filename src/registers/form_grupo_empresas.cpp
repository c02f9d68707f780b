#include "registers/form_grupo_empresas.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalBlocker>
#include <QTreeView>

#include "foundation/mdl_funcoes.h"
#include "foundation/mdl_funcoes_tela.h"
#include "lookups/mdl_load.h"
#include "platform/banco.h"
#include "platform/dominio_numero.h"
#include "platform/prompt.h"
#include "platform/referencia.h"
#include "platform/tela.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/campos.h"
#include "ui_form_grupo_empresas.h"

namespace {

using C = ord::ControleCadastro;

using ord::kErro;

// A membership joins a live group to a live company.
const ord::ReferenciasDaTabela kReferenciasMembros(QStringLiteral("GRUPOS_EMPRESAS_EMPRESAS"),
                                                   {{QStringLiteral("ID_GRUPO"), QStringLiteral("GRUPOS_EMPRESAS")},
                                                    {QStringLiteral("ID_EMPRESA"), QStringLiteral("EMPRESAS")}});

// The members with their company's name and CNPJ; a membership whose company
// or participant is gone is not listed.
const QString kMembros = QStringLiteral(
    "(SELECT A.ID_GRUPO_EMPRESA, A.ID_GRUPO, A.ID_EMPRESA, C.RazaoSocial, C.CNPJ "
    "FROM GRUPOS_EMPRESAS_EMPRESAS A "
    "INNER JOIN EMPRESAS B ON A.ID_EMPRESA = B.ID_EMPRESA "
    "INNER JOIN ENTIDADE C ON B.ID_ENTIDADE = C.ID_ENTIDADE) X");

}  // namespace

Form_Grupo_Empresas::Form_Grupo_Empresas(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::Form_Grupo_Empresas>()) {
  ui->setupUi(this);

  grupos_ = new C(
      {
          .tabela = {.nome = QStringLiteral("GRUPOS_EMPRESAS"), .chave = QStringLiteral("ID_GRUPO")},
          .ordem = C::ordemTexto(QStringLiteral("Descricao_Grupo"), QStringLiteral("ID_GRUPO")),
          .lista = ui->lstv_GrupoEmpesarial,
          .colunas = {ord::Coluna::texto(QStringLiteral("Descrição do Grupo"), QStringLiteral("Descricao_Grupo"),
                                         4500)},
          .nadaParaSelecionar = ord::MensagemTela{QStringLiteral("Nada para Selecionar."), kErro},
          .tituloErro = kErro,
      },
      ganchosGrupos_,
      this);

  C::Campo empresa = C::campoTexto(ui->cbo_Empresa, QStringLiteral("ID_EMPRESA"));
  // The company saved is the one picked in the box, never looked up by its text.
  empresa.gravar = [this](const QString&) -> std::optional<QVariant> {
    if (idEmpresa_ == 0) return std::nullopt;
    return QVariant(idEmpresa_);
  };
  empresa.carregar = [](const ord::Linha&) { return QString(); };
  empresa.invalido = {QStringLiteral("Selecione uma empresa."), kErro};
  membros_ = new C(
      {
          .tabela = {.nome = QStringLiteral("GRUPOS_EMPRESAS_EMPRESAS"),
                     .chave = QStringLiteral("ID_GRUPO_EMPRESA"),
                     .carimboUltAlt = false,
                     .exclusao = ord::Exclusao::Fisica,
                     .pai = QStringLiteral("ID_GRUPO")},
          .fonte = kMembros,
          .condicao = QString(),
          .ordem = C::ordemTexto(QStringLiteral("RazaoSocial"), QStringLiteral("ID_GRUPO_EMPRESA")),
          .lista = ui->List_EmpresasGrupo,
          .quadro = ui->frame_AddEmpresas,
          .adicionar = ui->cmd_AddEmpresaGrupo,
          .excluir = ui->cmd_exlcuir_EmpresaGrupo,
          .salvar = ui->cmd_SalvarApontamento,
          .fechar = ui->cmd_FecharFrame,
          .colunas = {ord::Coluna::oculto(QStringLiteral("ID_GRUPO")),
                      ord::Coluna::oculto(QStringLiteral("ID_EMPRESA")),
                      ord::Coluna::texto(QStringLiteral("Razão Social"), QStringLiteral("RazaoSocial"), 6000),
                      ord::colunaCnpj(QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), 3000)},
          .campos = {empresa},
          // The frame covers the member list; the group list is locked while it is open.
          .travadosNoQuadro = {ui->lstv_GrupoEmpesarial},
          .abreNoDuploClique = false,
          .nadaParaSelecionar = ord::MensagemTela{QStringLiteral("Nada para selecionar."), kErro},
          .botoesDaTela = ord::BotaoDaTela::Adicionar,
          .tituloErro = kErro,
      },
      *this,
      this);
  // The add button is the screen's: it needs a group chosen in the group list.
  connect(ui->cmd_AddEmpresaGrupo, &QToolButton::clicked, this, &Form_Grupo_Empresas::cmd_AddEmpresaGrupo_Click);

  connect(ui->cbo_Empresa, &QComboBox::activated, this, &Form_Grupo_Empresas::cbo_Empresa_Click);
  connect(ui->cbo_Empresa, &QComboBox::editTextChanged, this, &Form_Grupo_Empresas::cbo_Empresa_Change);
}

void Form_Grupo_Empresas::GanchosGrupos::aoClicar(qint64 id) {
  t.idGrupo_ = id;
  if (id > 0) t.membros_->definirPai(id);
}

void Form_Grupo_Empresas::aoLimpar() { idEmpresa_ = 0; }

void Form_Grupo_Empresas::aoAdicionar() {
  ui->lbl_NomeGrupo->setText(QStringLiteral("Grupo Empresarial : ") + descricaoGrupo(membros_->paiDoQuadro()));
}

void Form_Grupo_Empresas::falhaSalvar(const ord::ErroBanco& e) {
  // The database keeps one membership per company and group, also against
  // another workstation adding the same company meanwhile.
  if (e.tipo() == ord::ErroBanco::Tipo::Unico) {
    ord::aviso(QStringLiteral("Essa empresa já está cadastrada."), ord::Icone::Exclamacao, QStringLiteral("ANTEÇÃO."));
  } else {
    ord::erro(e.texto(), kErro);
  }
}

bool Form_Grupo_Empresas::confirmarExclusao(qint64, const ord::LinhaLista&) {
  return ord::pergunta(QStringLiteral("Deseja realmente Excluir essa Empresa do Grupo ") +
                           descricaoGrupo(membros_->pai()) + QStringLiteral("?"),
                       QStringLiteral("EXCLUINDO"));
}

Form_Grupo_Empresas::~Form_Grupo_Empresas() = default;

// ---------------------------------------------------------------- load and activation

void Form_Grupo_Empresas::showEvent(QShowEvent* ev) {
  QWidget::showEvent(ev);
  if (carregada_) return;
  Form_Load();
  // Inside the main window the screen is active when its sub-window is; a
  // message box taking the focus and giving it back is no activation.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && sub->mdiArea()) {
    connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* w) {
      if (!w) return;
      if (w != sub) {
        ativa_ = false;
      } else if (!ativa_) {
        ativa_ = true;
        Form_Activate();
      }
    });
    if (sub->mdiArea()->activeSubWindow() == sub) {
      ativa_ = true;
      Form_Activate();
    }
  }
}

bool Form_Grupo_Empresas::event(QEvent* ev) {
  const bool r = QWidget::event(ev);
  // A screen shown on its own (not inside the main window).
  if (ev->type() == QEvent::WindowActivate && isWindow() && ord::ativacaoGenuina(this)) Form_Activate();
  return r;
}

void Form_Grupo_Empresas::Form_Load() {
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  membros_->iniciar();
}

void Form_Grupo_Empresas::Form_Activate() {
  CARREGA_LISTVIEW_GRUPOS();
  idGrupo_ = 0;
  // Companies registered meanwhile are offered; a company already picked in
  // an open frame stays picked while it is still offered.
  const qint64 escolhida = idEmpresa_;
  try {
    MDL_LOAD::LOAD_COMBO_EMPRESAS_CNPJ(*ui->cbo_Empresa);
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
  const int i = escolhida ? ui->cbo_Empresa->findData(escolhida) : -1;
  const QSignalBlocker bloqueio(ui->cbo_Empresa);
  ui->cbo_Empresa->setCurrentIndex(i);
  if (i < 0) {
    ui->cbo_Empresa->setEditText(QString());
    idEmpresa_ = 0;
  }
}

// ---------------------------------------------------------------- lists

QString Form_Grupo_Empresas::descricaoGrupo(qint64 idGrupo) const {
  const ord::ModeloCadastro& grupos = *grupos_->modelo();
  return grupos.valor(grupos.linhaDe(idGrupo), QStringLiteral("Descricao_Grupo")).toString();
}

// ---------------------------------------------------------------- input frame

void Form_Grupo_Empresas::cbo_Empresa_Click(int indice) {
  idEmpresa_ = indice >= 0 ? ui->cbo_Empresa->itemData(indice).toLongLong() : 0;
}

void Form_Grupo_Empresas::cbo_Empresa_Change(const QString& texto) {
  // The company saved is always the one the box shows: typing over a
  // picked entry drops the pick.
  if (idEmpresa_ == 0) return;
  const int i = ui->cbo_Empresa->findData(idEmpresa_);
  if (texto.isEmpty() || i < 0 || ui->cbo_Empresa->itemText(i) != texto) idEmpresa_ = 0;
}

void Form_Grupo_Empresas::cmd_AddEmpresaGrupo_Click() {
  if (idGrupo_ == 0) return;
  membros_->adicionarClick();
}

bool Form_Grupo_Empresas::VERIFICAR_EMPRESA_CADASTRADA_GRUPO(qint64 idGrupo, qint64 idEmpresa) {
  ord::Banco& b = ord::CONEXAO_BANCO();
  return b.primeira(QStringLiteral("SELECT 1 FROM GRUPOS_EMPRESAS_EMPRESAS WHERE ID_GRUPO = ? AND ID_EMPRESA = ?") +
                        b.limite(1),
                    {idGrupo, idEmpresa})
      .has_value();
}
