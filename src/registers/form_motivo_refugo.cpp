/*
 * Configures a scrap-reason register with two text fields over MOTIVO_REFUGO. The constructor
 * fills a Parametros with the table, the widget names and the messages, hands it to iniciar(), and
 * then limits the length of both text boxes.
 */
#include "registers/form_motivo_refugo.h"

#include <QSignalBlocker>

#include "ui_form_motivo_refugo.h"

namespace {
constexpr int kMaximoCaracteristica = 100;
}

Form_MotivoRefugo::Form_MotivoRefugo(QWidget* parent)
    : ord::TelaCadastro(parent), ui(std::make_unique<Ui::Form_MotivoRefugo>()) {
  ui->setupUi(this);
  Parametros p;
  p.tabela = QStringLiteral("MOTIVO_REFUGO");
  p.chave = QStringLiteral("ID_MOTIVO_REFUGO");
  // Reads p.chave, so the key has to be assigned before this line.
  p.ordem = ordemTexto(QStringLiteral("Motivo_Refugo"), p.chave);
  p.lista = QStringLiteral("lstv_MotivoRefugo");
  p.quadro = QStringLiteral("Frame_MoitivoRefugo");
  p.botaoAdicionar = QStringLiteral("cmd_Add_Motivo_Refugo");
  p.botaoExcluir = QStringLiteral("cmd_EXCLUIR");
  p.botaoSalvar = QStringLiteral("cmd_Salvar");
  p.botaoFechar = QStringLiteral("cmd_fechar_registro");
  p.colunas = {coluna(QStringLiteral("Motivo_Refugo"), 4800)};
  p.campos = {campoTexto(QStringLiteral("txt_MotivoRefugo"), QStringLiteral("Motivo_Refugo")),
              campoTexto(QStringLiteral("txt_carac_refugo"), QStringLiteral("Carac_Motivo_Refugo"))};
  // Just the reason itself is required; the characteristic is not listed and may stay empty.
  p.obrigatorios = {{{QStringLiteral("txt_MotivoRefugo")},
                     {{QStringLiteral("Digite um Motivo de Refugo"), QStringLiteral("ERRO")}}}};
  p.perguntaExcluir = {QStringLiteral("Deseja realmente Excluir esse Motivo do Refugo?"), QStringLiteral("EXCLUINDO")};
  p.exclusao = Exclusao::SoMarca;
  iniciar(std::move(p));
  ui->txt_MotivoRefugo->setMaxLength(100);
  // The characteristic box takes at most 100 characters, like a one-line box.
  connect(ui->txt_carac_refugo, &QPlainTextEdit::textChanged, this, [this] {
    QPlainTextEdit* t = ui->txt_carac_refugo;
    const QString texto = t->toPlainText();
    if (texto.size() <= kMaximoCaracteristica) return;
    // setPlainText emits textChanged again, which would re-enter this handler.
    const QSignalBlocker bloqueio(t);
    t->setPlainText(texto.left(kMaximoCaracteristica));
    // Replacing the whole text sends the cursor back to the start; without this the next key typed
    // would land before the first character.
    t->moveCursor(QTextCursor::End);
  });
}

Form_MotivoRefugo::~Form_MotivoRefugo() = default;
