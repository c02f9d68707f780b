/*
 * Lists the accounts of one company at a time and hands the chosen one to the calling screen.
 * idEmpresaAbertura_ holds the company asked for by this opening, idEmpresaCarregada_ the one the
 * last load was for; usarEmpresa() queries only when the company in force differs from the latter.
 * A load reads the text from Pesquisa_Entidae, which the refresh button fills. Hiding the dialog
 * drops the requested company, so a caller that needs one has to name it at each opening.
 */
#include "lookups/form_planocontas_pesquisa.h"

#include <QHideEvent>
#include <QRadioButton>
#include <QStyle>

#include "foundation/mdl_globais.h"
#include "lookups/pesquisa.h"
#include "platform/banco.h"
#include "platform/icone_padrao.h"
#include "platform/prompt.h"
#include "platform/tela.h"
#include "ui_form_planocontas_pesquisa.h"

Form_PlanoContas_PESQUISA::Form_PlanoContas_PESQUISA(QWidget* parent)
    : DialogoPesquisa(parent), ui(std::make_unique<Ui::Form_PlanoContas_PESQUISA>()) {
  ui->setupUi(this);
  ui->cmd_atualizar_list->setIcon(ord::iconePadrao(this, QStyle::SP_BrowserReload));
  prepararLista(ui->lstv_PlanodeContas_Pesquisa,
                {QStringLiteral("Id_Plano de Contas"), QStringLiteral("Conta Contabil"), QStringLiteral("Descrição"),
                 QStringLiteral("Conta Reduzida")},
                3, {0, 200, 380, 130});
  // Keys reach the dialog only while it holds the focus itself.
  ord::FiltroTeclado::instalar(this, {true, false, true, true});
  connect(ui->cmd_atualizar_list, &QPushButton::clicked, this,
          &Form_PlanoContas_PESQUISA::cmd_atualizar_list_Click);
  connect(ui->txt_pesquisaentidade, &QLineEdit::textEdited, this,
          &Form_PlanoContas_PESQUISA::txt_pesquisaentidade_Change);
}

Form_PlanoContas_PESQUISA::~Form_PlanoContas_PESQUISA() = default;

qint64 Form_PlanoContas_PESQUISA::empresaEmVigor() const {
  // With company 5 logged in, a field of 0 gives 5 and a field of 7 gives 7.
  return idEmpresaAbertura_ != 0 ? idEmpresaAbertura_ : MDL_GLOBAIS::ID_EMPRESA_LOGADA;
}

void Form_PlanoContas_PESQUISA::usarEmpresa(qint64 idEmpresa) {
  idEmpresaAbertura_ = idEmpresa;
  // With rows of company 5 listed, usarEmpresa(7) loads 7, and a second usarEmpresa(7) runs no
  // query. The initial -1 makes the first call load.
  if (idEmpresaCarregada_ != empresaEmVigor()) CARREGA_LISTVIEW_PLANO_CONTAS_PESQUISA();
}

void Form_PlanoContas_PESQUISA::CARREGA_LISTVIEW_PLANO_CONTAS_PESQUISA() {
  namespace P = ord::Pesquisa;
  // Read once, so the company bound to the query and the one recorded after the load are the same.
  const qint64 empresa = empresaEmVigor();
  QString sql = QStringLiteral(
      "SELECT ID_PLANO_DE_CONTA, Conta_Contabil, DESCRICAO, CONTA_REDUZIDA FROM PLANO_DE_CONTAS "
      "WHERE EXCLUIDO = 0 AND ID_EMPRESA = ?");
  // The company goes in first because its placeholder comes first in the statement; a search
  // pattern follows it.
  QVariantList p{empresa};
  const QString chave = QStringLiteral("ID_PLANO_DE_CONTA");
  if (Pesquisa_Entidae.isEmpty()) {
    sql += P::ordem(QStringLiteral("DESCRICAO"), chave);
  } else if (ui->opt_nome_Plano->isChecked()) {
    sql += P::filtroTexto(QStringLiteral("Conta_Contabil")) + P::ordem(QStringLiteral("Conta_Contabil"), chave);
    p << P::padraoContem(Pesquisa_Entidae);
  } else if (ui->opt_Conta_Contabil->isChecked()) {
    sql += P::filtroTexto(QStringLiteral("DESCRICAO")) + P::ordem(QStringLiteral("DESCRICAO"), chave);
    p << P::padraoContem(Pesquisa_Entidae);
  } else {
    sql += P::filtroTexto(QStringLiteral("CONTA_REDUZIDA")) + P::ordem(QStringLiteral("CONTA_REDUZIDA"), chave);
    // "10" becomes "10%", so 10 and 105 are listed but 210 is not.
    p << P::padraoComeca(Pesquisa_Entidae);
  }
  // The limit comes last in the statement and cuts the list after sorting: "20" keeps the first 20
  // accounts in the order chosen above.
  if (const auto n = P::limiteDaCaixa(ui->txt_QtdeListV->text())) sql += ord::CONEXAO_BANCO().limite(*n);
  carregar(sql, p);
  // Also reached after a failed read, since carregar() catches ErroBanco: usarEmpresa() then does
  // not query again for this company, while the refresh button does.
  idEmpresaCarregada_ = empresa;
  // Counted again with the rows, because a load may have switched the company; the total leaves
  // out the search text and the limit.
  ui->txt_tt_Registros->setText(MOSTRAR_QTDE_REGISTROS());
}

QString Form_PlanoContas_PESQUISA::MOSTRAR_QTDE_REGISTROS() {
  try {
    return ord::CONEXAO_BANCO()
        .escalar(QStringLiteral("SELECT COUNT(ID_PLANO_DE_CONTA) AS CONT FROM PLANO_DE_CONTAS "
                                "WHERE EXCLUIDO = 0 AND ID_EMPRESA = ?"),
                 {empresaEmVigor()})
        .toString();
  } catch (const ord::ErroBanco& e) {
    // The count box stays empty, and the user learns it was not counted.
    ord::erro(e.texto(), QStringLiteral("ERRO"));
    return {};
  }
}

// Coming back to the window updates only the total; the rows stay as last loaded.
void Form_PlanoContas_PESQUISA::Form_Activate() {
  centralizar();
  ui->txt_tt_Registros->clear();
  ui->txt_tt_Registros->setText(MOSTRAR_QTDE_REGISTROS());
}

void Form_PlanoContas_PESQUISA::cmd_atualizar_list_Click() {
  Pesquisa_Entidae = ui->txt_pesquisaentidade->text();
  CARREGA_LISTVIEW_PLANO_CONTAS_PESQUISA();
}

// Typing does not search: the refresh button applies the text, the count and the option.
void Form_PlanoContas_PESQUISA::txt_pesquisaentidade_Change(const QString&) {}

void Form_PlanoContas_PESQUISA::lstv_PlanodeContas_Pesquisa_Click() { lembrarLinhaSelecionada(); }

void Form_PlanoContas_PESQUISA::lstv_PlanodeContas_Pesquisa_DblClick() {
  const qint64 id = idLembrado_;
  if (id == 0) return;
  MDL_GLOBAIS::ID_PESQUISA_PLANO_CONTA = id;
  ord::Pesquisa::entregar(ord::Pesquisa::Dialogo::PlanoContas, MDL_GLOBAIS::FORM_CHAMADOR_PESQUISA_PLANO_CONTA, id);
  // Hiding comes last: it runs hideEvent(), which may change the company and reload the list.
  hide();
}

// A spontaneous hide comes from the window system, such as minimizing, and keeps the company of
// the opening. A hide() from the program, by closing or after a handover, resets it, and the list
// is reloaded if it showed another company.
void Form_PlanoContas_PESQUISA::hideEvent(QHideEvent* ev) {
  DialogoPesquisa::hideEvent(ev);
  // The company given for one opening ends with it: the list goes back to the
  // logged-in company's accounts, ready for the next caller.
  if (!ev->spontaneous() && idEmpresaAbertura_ != 0) usarEmpresa(0);
}
