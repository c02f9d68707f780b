/*
 * Sets which companies a user may enter. The window swaps between two views: the list of live
 * users, and a frame with one user's companies, each with a tick. A click or key stores the user's
 * id, a double click opens the frame for that id, and the update button writes the ticks and reads
 * them back. The load and the update both depend on that id, so it must stay the same while the
 * frame is open. Companies are read through CON_USUARIO_EMPRESA but written to USUARIOS_EMPRESAS,
 * where rows are changed and none is added.
 */
#include "foundation/form_uusarios_empresas.h"

#include <QBrush>
#include <QColor>
#include <QTime>
#include <QTreeWidget>

#include "foundation/mdl_funcoes_tela.h"
#include "foundation/mdl_globais.h"
#include "platform/banco.h"
#include "platform/dominio_numero.h"
#include "platform/gravacao.h"
#include "platform/prompt.h"
#include "platform/recusa.h"
#include "platform/tela.h"
#include "ui_form_uusarios_empresas.h"
#include "platform/vigia_quadro.h"

namespace G = MDL_GLOBAIS;

namespace {

const QColor kHabilitada(0, 64, 64);
// Whether the user may enter the company: a 0/1 mark.
const ord::DominiosDaTabela kDominiosUsuariosEmpresas(QStringLiteral("USUARIOS_EMPRESAS"), {},
                                                      ord::marcas({"Habilitada"}));
const QColor kDesabilitada(255, 0, 0);

}  // namespace

Form_Uusarios_Empresas::Form_Uusarios_Empresas(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::Form_Uusarios_Empresas>()) {
  ui->setupUi(this);
  ord::cabecalhosInteiros(ui->lstv_Usuarios_Empresas);
  ord::cabecalhosInteiros(ui->LstV_Empresas);
  ui->Frame_Empresas->hide();
  vigiaEmpresas_ = new ord::VigiaQuadro(ui->Frame_Empresas);
  vigiaEmpresas_->contarMarcasDasListas();
  connect(ui->lstv_Usuarios_Empresas, &QTreeWidget::itemClicked, this,
          &Form_Uusarios_Empresas::lstv_Usuarios_Empresas_Click);
  connect(ui->lstv_Usuarios_Empresas, &QTreeWidget::itemDoubleClicked, this,
          &Form_Uusarios_Empresas::lstv_Usuarios_Empresas_DblClick);
  // Moving along the users with the keys takes up the user reached, as a click does.
  new ord::TeclasDaLista(ui->lstv_Usuarios_Empresas, [this] { lstv_Usuarios_Empresas_Click(); });
  connect(ui->cmd_atualizar, &QPushButton::clicked, this, &Form_Uusarios_Empresas::cmd_atualizar_Click);
  connect(ui->cmd_FECHAR, &QPushButton::clicked, this, &Form_Uusarios_Empresas::cmd_FECHAR_Click);
  // This screen sees its keys only while it holds the focus itself.
  ord::FiltroTeclado::Opcoes teclas;
  teclas.soQuandoTelaTemFoco = true;
  ord::FiltroTeclado::instalar(this, teclas);
}

Form_Uusarios_Empresas::~Form_Uusarios_Empresas() = default;

// A widget gets a show event each time it appears; the flag keeps the load to the first one, so
// showing the window again leaves the list and the open frame as they were.
void Form_Uusarios_Empresas::showEvent(QShowEvent* ev) {
  QWidget::showEvent(ev);
  if (carregada_) return;
  carregada_ = true;
  Form_Load();
}

void Form_Uusarios_Empresas::Form_Load() {
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  CARREGA_LISTVIEW_USUARIOS();
}

// Rows are added as they are read, so an error part way is reported and the users already added
// stay listed.
void Form_Uusarios_Empresas::CARREGA_LISTVIEW_USUARIOS() {
  ui->lstv_Usuarios_Empresas->clear();
  try {
    ord::CONEXAO_BANCO().percorrer(
        QStringLiteral("SELECT ID_USUARIO, Nome_Completo, Depto_Cargo FROM USUARIOS WHERE EXCLUIDO = 0 "
                       "ORDER BY ID_USUARIO"),
        {}, [this](const ord::Linha& l) {
          auto* item = new QTreeWidgetItem(ui->lstv_Usuarios_Empresas);
          item->setText(0, QString::number(l.inteiro(QStringLiteral("ID_USUARIO"))));
          item->setText(1, l.texto(QStringLiteral("Nome_Completo")));
          item->setText(2, l.texto(QStringLiteral("Depto_Cargo")));
          return true;
        });
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto());
  }
}

// Zero stands for no user. It is set first because a list can have a current item that is not
// selected, and such a row must not count as chosen.
void Form_Uusarios_Empresas::lstv_Usuarios_Empresas_Click() {
  idUsuarioAtual_ = 0;
  const QTreeWidgetItem* item = ui->lstv_Usuarios_Empresas->currentItem();
  if (item && item->isSelected()) idUsuarioAtual_ = item->text(0).toLongLong();
}

// Relies on the click handler having stored the id; with 0 nothing opens. Hiding the user list
// also keeps another user from being picked while the companies of this one are shown.
void Form_Uusarios_Empresas::lstv_Usuarios_Empresas_DblClick() {
  if (idUsuarioAtual_ == 0) return;
  ui->Frame_Empresas->show();
  ui->lstv_Usuarios_Empresas->hide();
  const QTreeWidgetItem* item = ui->lstv_Usuarios_Empresas->currentItem();
  ui->lbl_NomeUser->setText(QStringLiteral("Usuário: ") + (item ? item->text(1) : QString()));
  CARREGA_LISTVIEW_EMPRESAS();
}

// Column 0 carries the tick. Column 1 carries the company id that ATUALIZAR_EMPRESAS reads back to
// find the row, and column 3 the name used in its refusal, so these places must match in both
// methods.
void Form_Uusarios_Empresas::CARREGA_LISTVIEW_EMPRESAS() {
  ui->LstV_Empresas->clear();
  try {
    ord::CONEXAO_BANCO().percorrer(
        QStringLiteral("SELECT ID_EMPRESA, ID_USUARIO, RazaoSocial, Fantasia, Habilitada FROM CON_USUARIO_EMPRESA "
                       "WHERE EXCLUIDO = 0 AND ID_USUARIO = ? "
                       "ORDER BY ORD_NORM(RazaoSocial) NULLS FIRST, RazaoSocial, ID_EMPRESA"),
        {idUsuarioAtual_}, [this](const ord::Linha& l) {
          auto* item = new QTreeWidgetItem(ui->LstV_Empresas);
          item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
          item->setText(1, QString::number(l.inteiro(QStringLiteral("ID_EMPRESA"))));
          item->setText(2, QString::number(l.inteiro(QStringLiteral("ID_USUARIO"))));
          item->setText(3, l.texto(QStringLiteral("RazaoSocial")));
          item->setText(4, l.texto(QStringLiteral("Fantasia")));
          const bool habilitada = l.logico(QStringLiteral("Habilitada"));
          item->setCheckState(0, habilitada ? Qt::Checked : Qt::Unchecked);
          // The colour follows the stored value, not the tick: a company the user has just ticked
          // stays red until the list is loaded again after an update.
          for (int c = 1; c <= 4; ++c) item->setForeground(c, QBrush(habilitada ? kHabilitada : kDesabilitada));
          return true;
        });
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto());
  }
  // No company starts out selected or current.
  ui->LstV_Empresas->clearSelection();
  ui->LstV_Empresas->setCurrentItem(nullptr);
}

// Writes each listed company, changed or not, so the last-change date, time and user move on all
// of them. The stamp is taken once before the loop, which gives the rows of one update the same
// time. With an empty list nothing is written and the call still succeeds.
void Form_Uusarios_Empresas::ATUALIZAR_EMPRESAS() {
  auto& b = ord::CONEXAO_BANCO();
  const QVariant dataAlt = G::dataDoSistemaOuNula();
  const QTime hora = ord::horaAoSegundo();
  const QVariant usuario = G::USUARIO_LOGADO.isEmpty() ? QVariant() : QVariant(G::USUARIO_LOGADO);
  // All companies of the user or none: a failure part way leaves every row as it was.
  ord::Transacao t(b);
  for (int i = 0; i < ui->LstV_Empresas->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = ui->LstV_Empresas->topLevelItem(i);
    const int n = b.executar(
        QStringLiteral("UPDATE USUARIOS_EMPRESAS SET Habilitada = ?, DATA_ULT_ALT = ?, HORA_ULT_ALT = ?, "
                       "USUARIO_ULT_ALT = ? WHERE ID_Usuario = ? AND ID_EMPRESA = ?"),
        {item->checkState(0) == Qt::Checked ? 1 : 0, dataAlt, hora, usuario, idUsuarioAtual_,
         item->text(1).toLongLong()});
    // Exactly one row must match the user and company. With three companies and the second one
    // missing, n is 0 on the second pass, the throw skips confirmar, and the first company's
    // change is dropped too.
    if (n != 1) {
      throw ord::Recusa(QStringLiteral("O acesso do usuário à empresa %1 não foi encontrado.").arg(item->text(3)));
    }
  }
  t.confirmar();
}

void Form_Uusarios_Empresas::cmd_atualizar_Click() {
  try {
    ATUALIZAR_EMPRESAS();
  } catch (const ord::Erro& e) {
    // The ticks stay as the user left them, so he can try again.
    ord::erro(QStringLiteral("Não foi possível atualizar os acessos. Nenhuma alteração foi gravada.\n") + e.texto());
    return;
  }
  // Loading again brings the colours in line with what was stored. It comes before esquecer, so
  // the watcher forgets with the fresh rows already in place.
  CARREGA_LISTVIEW_EMPRESAS();
  vigiaEmpresas_->esquecer();
  ord::aviso(QStringLiteral("Atulizado com sucesso."), ord::Icone::Exclamacao, QString());
}

// Writes nothing itself: ticks not yet updated are dropped, since the next double click fills the
// company list from the database again.
void Form_Uusarios_Empresas::cmd_FECHAR_Click() {
  ui->Frame_Empresas->hide();
  ui->lstv_Usuarios_Empresas->show();
}
