/*
 * Configures the scrap-reason register over MOTIVO_REFUGO from real widget pointers, with a list
 * column for the reason and two editable fields. File-level constants hold the table's EXCLUIDO
 * mark and the message for a reason already deleted. The constructor builds the form, describes
 * the register to iniciar(), then adds the length limits. No hook is overridden in this source, so
 * the register operations themselves stay with the base class.
 */
#include "registers/form_motivorefugo.h"

#include <QSignalBlocker>

#include "platform/dominio_numero.h"
#include "platform/referencia.h"
#include "ui_form_motivorefugo.h"

namespace {
constexpr int kMaximoCaracteristica = 100;
}

namespace {

const ord::DominiosDaTabela kDominiosMotivoRefugo(QStringLiteral("MOTIVO_REFUGO"), {}, ord::marcas({"EXCLUIDO"}));
// A scrap reason deleted at another workstation takes no new report.
const ord::AlvoDeReferencia kAlvoMotivoRefugo({QStringLiteral("MOTIVO_REFUGO"),
                                   QStringLiteral("ID_MOTIVO_REFUGO"),
                                   {{QStringLiteral("EXCLUIDO"), QStringLiteral("O motivo de refugo %1 foi excluído em outra estação. Nada foi gravado.")}}});

}  // namespace

using C = ord::ControleCadastro;

Form_MotivoRefugo::Form_MotivoRefugo(QWidget* parent)
    : ord::TelaCadastro(parent), ui(std::make_unique<Ui::Form_MotivoRefugo>()) {
  ui->setupUi(this);
  // Needs the widgets that setupUi has just created. Exclusao::SoMarca is what makes a delete mark
  // the row instead of removing it.
  iniciar({
      .tabela = {.nome = QStringLiteral("MOTIVO_REFUGO"),
                 .chave = QStringLiteral("ID_MOTIVO_REFUGO"),
                 .exclusao = ord::Exclusao::SoMarca},
      .ordem = C::ordemTexto(QStringLiteral("Motivo_Refugo"), QStringLiteral("ID_MOTIVO_REFUGO")),
      .lista = ui->lstv_MotivoRefugo,
      .quadro = ui->Frame_MoitivoRefugo,
      .adicionar = ui->cmd_Add_Motivo_Refugo,
      .excluir = ui->cmd_EXCLUIR,
      .salvar = ui->cmd_Salvar,
      .fechar = ui->cmd_fechar_registro,
      .colunas = {ord::Coluna::texto(QStringLiteral("Descrição do Motivo de perda / refugo"),
                                     QStringLiteral("Motivo_Refugo"), 4800)},
      .campos = {C::campoTexto(ui->txt_MotivoRefugo, QStringLiteral("Motivo_Refugo")),
                 C::campoTexto(ui->txt_carac_refugo, QStringLiteral("Carac_Motivo_Refugo"))},
      .obrigatorios = {{{ui->txt_MotivoRefugo},
                        {{QStringLiteral("Digite um Motivo de Refugo"), QStringLiteral("ERRO")}}}},
      .perguntaExcluir = {QStringLiteral("Deseja realmente Excluir esse Motivo do Refugo?"),
                          QStringLiteral("EXCLUINDO")},
  });
  // This box enforces its own limit; QPlainTextEdit has no maximum length, which is why the other
  // one needs a handler.
  ui->txt_MotivoRefugo->setMaxLength(100);
  // The characteristic box takes at most 100 characters, like a one-line box.
  connect(ui->txt_carac_refugo, &QPlainTextEdit::textChanged, this, [this] {
    QPlainTextEdit* t = ui->txt_carac_refugo;
    const QString texto = t->toPlainText();
    // Exactly 100 characters pass untouched; at 101 the code below runs.
    if (texto.size() <= kMaximoCaracteristica) return;
    const QSignalBlocker bloqueio(t);
    // Keeps the first 100 characters: a paste that makes the text 130 long loses the final 30,
    // even when the paste went into the middle.
    t->setPlainText(texto.left(kMaximoCaracteristica));
    // Setting the text puts the cursor at the start, so it is moved to the end for typing to
    // continue there.
    t->moveCursor(QTextCursor::End);
  });
}

Form_MotivoRefugo::~Form_MotivoRefugo() = default;
