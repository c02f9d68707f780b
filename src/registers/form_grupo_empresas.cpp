#include "registers/form_grupo_empresas.h"

#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>

#include "foundation/mdl_funcoes_tela.h"
#include "foundation/mdl_globais.h"
#include "platform/banco.h"
#include "platform/prompt.h"
#include "platform/tela.h"
#include "foundation/mdl_funcoes.h"
#include "lookups/mdl_load.h"
#include "ui_form_grupo_empresas.h"

namespace G = MDL_GLOBAIS;

namespace {

const QString kErro = QStringLiteral("ERRO.");

void empresaJaCadastrada() {
  ord::aviso(QStringLiteral("Essa empresa já está cadastrada."), ord::Icone::Exclamacao, QStringLiteral("ANTEÇÃO."));
}

qint64 idSelecionado(const QTreeWidget* lista) {
  const QList<QTreeWidgetItem*> sel = lista->selectedItems();
  return sel.isEmpty() ? 0 : sel.first()->text(0).toLongLong();
}

}  // namespace

Form_Grupo_Empresas::Form_Grupo_Empresas(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::Form_Grupo_Empresas>()) {
  ui->setupUi(this);
  ui->lstv_GrupoEmpesarial->setColumnHidden(0, true);
  ui->lstv_GrupoEmpesarial->header()->resizeSection(1, ord::twips(4500));
  for (int i = 0; i < 3; ++i) ui->List_EmpresasGrupo->setColumnHidden(i, true);
  ui->List_EmpresasGrupo->header()->resizeSection(3, ord::twips(6000));
  ui->List_EmpresasGrupo->header()->resizeSection(4, ord::twips(3000));
  ui->frame_AddEmpresas->setAutoFillBackground(true);
  ui->frame_AddEmpresas->hide();
  ui->cmd_AddEmpresaGrupo->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
  ui->cmd_exlcuir_EmpresaGrupo->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
  ui->cmd_SalvarApontamento->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
  ui->cmd_FecharFrame->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));

  ui->lstv_GrupoEmpesarial->viewport()->installEventFilter(this);
  ui->List_EmpresasGrupo->viewport()->installEventFilter(this);
  connect(ui->cbo_Empresa, &QComboBox::activated, this, &Form_Grupo_Empresas::cbo_Empresa_Click);
  connect(ui->cbo_Empresa, &QComboBox::editTextChanged, this, &Form_Grupo_Empresas::cbo_Empresa_Change);
  connect(ui->cmd_AddEmpresaGrupo, &QToolButton::clicked, this, &Form_Grupo_Empresas::cmd_AddEmpresaGrupo_Click);
  connect(ui->cmd_SalvarApontamento, &QToolButton::clicked, this, &Form_Grupo_Empresas::cmd_SalvarApontamento_Click);
  connect(ui->cmd_FecharFrame, &QToolButton::clicked, this, &Form_Grupo_Empresas::cmd_FecharFrame_Click);
  connect(ui->cmd_exlcuir_EmpresaGrupo, &QToolButton::clicked, this,
          &Form_Grupo_Empresas::cmd_exlcuir_EmpresaGrupo_Click);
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

void Form_Grupo_Empresas::CARREGA_LISTVIEW_GRUPOS() {
  QTreeWidget* lista = ui->lstv_GrupoEmpesarial;
  const QSignalBlocker bloqueio(lista);
  lista->clear();
  try {
    ord::CONEXAO_BANCO().percorrer(
        QStringLiteral("SELECT ID_GRUPO, Descricao_Grupo FROM GRUPOS_EMPRESAS WHERE EXCLUIDO = 0 "
                       "ORDER BY ORD_NORM(Descricao_Grupo) NULLS FIRST, Descricao_Grupo, ID_GRUPO"),
        {}, [&](const ord::Linha& l) {
          auto* item = new QTreeWidgetItem(lista);
          item->setText(0, QString::number(l.inteiro(QStringLiteral("ID_GRUPO"))));
          item->setText(1, l.texto(QStringLiteral("Descricao_Grupo")));
          return true;
        });
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
}

void Form_Grupo_Empresas::CARREGA_LISTVIEW_EMPRESAS_GRUPO(qint64 idGrupo) {
  QTreeWidget* lista = ui->List_EmpresasGrupo;
  const QSignalBlocker bloqueio(lista);
  lista->clear();
  idGrupoMembros_ = idGrupo;
  try {
    // A membership whose company or participant is gone is not listed.
    ord::CONEXAO_BANCO().percorrer(
        QStringLiteral("SELECT A.ID_GRUPO_EMPRESA, A.ID_GRUPO, A.ID_EMPRESA, C.RazaoSocial, C.CNPJ "
                       "FROM GRUPOS_EMPRESAS_EMPRESAS A "
                       "INNER JOIN EMPRESAS B ON A.ID_EMPRESA = B.ID_EMPRESA "
                       "INNER JOIN ENTIDADE C ON B.ID_ENTIDADE = C.ID_ENTIDADE "
                       "WHERE A.ID_GRUPO = ? ORDER BY ORD_NORM(C.RazaoSocial) NULLS FIRST, A.ID_GRUPO_EMPRESA"),
        {idGrupo}, [&](const ord::Linha& l) {
          auto* item = new QTreeWidgetItem(lista);
          item->setText(0, QString::number(l.inteiro(QStringLiteral("ID_GRUPO_EMPRESA"))));
          item->setText(1, QString::number(l.inteiro(QStringLiteral("ID_GRUPO"))));
          item->setText(2, QString::number(l.inteiro(QStringLiteral("ID_EMPRESA"))));
          item->setText(3, l.texto(QStringLiteral("RazaoSocial")));
          item->setText(4, MDL_FUNCOES::FORMATA_CNPJ(l.texto(QStringLiteral("CNPJ"))));
          return true;
        });
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
  }
}

qint64 Form_Grupo_Empresas::membroSelecionado() const { return idSelecionado(ui->List_EmpresasGrupo); }

QString Form_Grupo_Empresas::descricaoGrupo(qint64 idGrupo) const {
  const QTreeWidget* lista = ui->lstv_GrupoEmpesarial;
  for (int i = 0; i < lista->topLevelItemCount(); ++i) {
    if (lista->topLevelItem(i)->text(0).toLongLong() == idGrupo) return lista->topLevelItem(i)->text(1);
  }
  return {};
}

bool Form_Grupo_Empresas::eventFilter(QObject* alvo, QEvent* ev) {
  if (ev->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(ev)->button() == Qt::LeftButton) {
    if (alvo == ui->lstv_GrupoEmpesarial->viewport()) lstv_GrupoEmpesarial_Click();
    else if (alvo == ui->List_EmpresasGrupo->viewport()) List_EmpresasGrupo_Click();
  }
  return QWidget::eventFilter(alvo, ev);
}

void Form_Grupo_Empresas::lstv_GrupoEmpesarial_Click() {
  idGrupo_ = idSelecionado(ui->lstv_GrupoEmpesarial);
  if (idGrupo_ > 0) {
    CARREGA_LISTVIEW_EMPRESAS_GRUPO(idGrupo_);
  } else {
    ord::erro(QStringLiteral("Nada para Selecionar."), kErro);
  }
}

void Form_Grupo_Empresas::List_EmpresasGrupo_Click() {
  if (membroSelecionado() == 0) ord::erro(QStringLiteral("Nada para selecionar."), kErro);
}

// ---------------------------------------------------------------- input frame

void Form_Grupo_Empresas::LIMPA_TEXT_EMPRESAS() {
  idEmpresa_ = 0;
  const QSignalBlocker bloqueio(ui->cbo_Empresa);
  ui->cbo_Empresa->setCurrentIndex(-1);
  ui->cbo_Empresa->setEditText(QString());
}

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
  if (!ui->frame_AddEmpresas->isHidden() || idGrupo_ == 0) return;
  idGrupoQuadro_ = idGrupo_;
  ui->lstv_GrupoEmpesarial->setEnabled(false);
  LIMPA_TEXT_EMPRESAS();
  ui->frame_AddEmpresas->raise();
  ui->frame_AddEmpresas->show();
  ui->lbl_NomeGrupo->setText(QStringLiteral("Grupo Empresarial : ") + descricaoGrupo(idGrupoQuadro_));
  ui->cbo_Empresa->setFocus();
}

bool Form_Grupo_Empresas::VERIFICAR_EMPRESA_CADASTRADA_GRUPO(qint64 idGrupo, qint64 idEmpresa) {
  ord::Banco& b = ord::CONEXAO_BANCO();
  return b.primeira(QStringLiteral("SELECT 1 FROM GRUPOS_EMPRESAS_EMPRESAS WHERE ID_GRUPO = ? AND ID_EMPRESA = ?") +
                        b.limite(1),
                    {idGrupo, idEmpresa})
      .has_value();
}

bool Form_Grupo_Empresas::SALVAR_GRUPO_EMPRESAS_EMPRESAS() {
  if (idGrupoQuadro_ == 0 || idEmpresa_ == 0) return false;
  ord::Banco& b = ord::CONEXAO_BANCO();
  bool jaCadastrada = false;
  try {
    ord::Transacao t(b);
    jaCadastrada = VERIFICAR_EMPRESA_CADASTRADA_GRUPO(idGrupoQuadro_, idEmpresa_);
    if (!jaCadastrada) {
      b.inserir(QStringLiteral("GRUPOS_EMPRESAS_EMPRESAS"), QStringLiteral("ID_GRUPO_EMPRESA"),
                {{QStringLiteral("DATA_CADASTRO"), G::DATA_SISTEMA},
                 {QStringLiteral("USUARIO_CADASTRO"), G::USUARIO_LOGADO},
                 {QStringLiteral("ID_GRUPO"), idGrupoQuadro_},
                 {QStringLiteral("ID_EMPRESA"), idEmpresa_}});
      t.confirmar();
    }
  } catch (const ord::ErroBanco& e) {
    // Another workstation may have added the same company meanwhile: the
    // database's one-membership rule refused it.
    try {
      jaCadastrada = VERIFICAR_EMPRESA_CADASTRADA_GRUPO(idGrupoQuadro_, idEmpresa_);
    } catch (const ord::ErroBanco&) {
    }
    if (!jaCadastrada) {
      ord::erro(e.texto(), kErro);
      return false;
    }
  }
  if (jaCadastrada) {
    empresaJaCadastrada();
    return false;
  }
  return true;
}

void Form_Grupo_Empresas::cmd_SalvarApontamento_Click() {
  if (ui->frame_AddEmpresas->isHidden()) return;
  if (idEmpresa_ == 0) {
    ord::erro(QStringLiteral("Selecione uma empresa."), kErro);
    return;
  }
  if (!SALVAR_GRUPO_EMPRESAS_EMPRESAS()) return;
  LIMPA_TEXT_EMPRESAS();
  CARREGA_LISTVIEW_EMPRESAS_GRUPO(idGrupoQuadro_);
  fecharQuadro();
}

void Form_Grupo_Empresas::cmd_FecharFrame_Click() {
  LIMPA_TEXT_EMPRESAS();
  fecharQuadro();
}

void Form_Grupo_Empresas::fecharQuadro() {
  ui->frame_AddEmpresas->hide();
  ui->lstv_GrupoEmpesarial->setEnabled(true);
  idGrupoQuadro_ = 0;
}

// ---------------------------------------------------------------- delete

bool Form_Grupo_Empresas::EXCLUIR_EMPRESA_GRUPO() {
  const qint64 id = membroSelecionado();
  if (id == 0) return false;
  try {
    ord::CONEXAO_BANCO().executar(QStringLiteral("DELETE FROM GRUPOS_EMPRESAS_EMPRESAS WHERE ID_GRUPO_EMPRESA = ?"),
                                  {id});
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), kErro);
    return false;
  }
  return true;
}

void Form_Grupo_Empresas::cmd_exlcuir_EmpresaGrupo_Click() {
  // The input frame covers the member list and the delete button.
  if (!ui->frame_AddEmpresas->isHidden() || membroSelecionado() == 0) return;
  if (!ord::pergunta(QStringLiteral("Deseja realmente Excluir essa Empresa do Grupo ") + descricaoGrupo(idGrupoMembros_) +
                         QStringLiteral("?"),
                     QStringLiteral("EXCLUINDO"))) {
    return;
  }
  if (EXCLUIR_EMPRESA_GRUPO()) CARREGA_LISTVIEW_EMPRESAS_GRUPO(idGrupoMembros_);
}
