/*
 * Lists RASTREIO rows through a ControleCadastro, which takes its row limit from this form by way
 * of limiteLista. The first show counts the live rows, fills the two boxes and then starts the
 * list; later activations only set the boxes again. The button reloads the list with the limit the
 * box then holds.
 */
#include "production/form_hubtracker.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include "foundation/mdl_funcoes_tela.h"
#include "platform/banco.h"
#include "platform/prompt.h"
#include "platform/tela.h"
#include "screen_kit/apoio_telas.h"
#include "ui_form_hubtracker.h"

namespace {

constexpr qint64 kLinhasPadrao = 30;

}  // namespace

Form_HubTracker::Form_HubTracker(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::Form_HubTracker>()) {
  ui->setupUi(this);
  rastreios_ = new ord::ControleCadastro(
      {
          .tabela = {.nome = QStringLiteral("RASTREIO"), .chave = QStringLiteral("ID_RASTREIO")},
          .ordem = QStringLiteral("ID_RASTREIO DESC"),
          .lista = ui->lstv_Rastreio,
          .colunas = {ord::Coluna::texto(QStringLiteral("Rastreio"), QStringLiteral("DESCRICAO_RASTREIO"), 9000)},
          .abreNoDuploClique = false,
          .tituloErro = QStringLiteral("ERRO."),
      },
      *this,
      this);
  ord::ordenarPeloCabecalho(ui->lstv_Rastreio, rastreios_->modelo());
  connect(ui->cmd_atualizar, &QPushButton::clicked, this, &Form_HubTracker::cmd_atualizar_Click);
  ord::FiltroTeclado::instalar(this);
}

std::optional<qint64> Form_HubTracker::limiteLista() { return limite(); }

// Defined here because unique_ptr needs the complete Ui type, which the header only
// forward-declares.
Form_HubTracker::~Form_HubTracker() = default;

void Form_HubTracker::showEvent(QShowEvent* ev) {
  QWidget::showEvent(ev);
  // Form_Load sets the flag, so a later show neither starts the list again nor connects the
  // activation twice.
  if (carregada_) return;
  Form_Load();
  // Each activation sets the two boxes again; the list stays as it is.
  ord::ligarAtivacao(this, [this] { Form_Activate(); });
}

void Form_HubTracker::Form_Load() {
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  // Fills the row box before the list starts, because limiteLista reads it.
  Form_Activate();
  rastreios_->iniciar();
}

void Form_HubTracker::Form_Activate() {
  ui->txt_tt_Registros->clear();
  ui->txt_QtdeListV->clear();
  const std::optional<qint64> total = MOSTRAR_QTDE_REGISTROS();
  if (!total) return;
  ui->txt_tt_Registros->setText(QString::number(*total));
  // A total of 500 gives 30 and 12 gives 12; 0 gives 0, which limite() takes as no limit.
  ui->txt_QtdeListV->setText(QString::number(std::min(*total, kLinhasPadrao)));
}

std::optional<qint64> Form_HubTracker::MOSTRAR_QTDE_REGISTROS() {
  try {
    return ord::CONEXAO_BANCO()
        .escalar(QStringLiteral("SELECT COUNT(ID_RASTREIO) AS CONT FROM RASTREIO WHERE EXCLUIDO = 0"))
        .toLongLong();
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), QStringLiteral("ERRO."));
    return std::nullopt;
  }
}

std::optional<qint64> Form_HubTracker::limite() const {
  bool ok = false;
  const qint64 n = ui->txt_QtdeListV->text().trimmed().toLongLong(&ok);
  // Empty text, "abc" and "0" all mean no limit; " 50 " gives 50.
  if (!ok || n < 1) return std::nullopt;
  return n;
}
