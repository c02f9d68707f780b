/*
 * Keeps the register of yearly holidays, stored as dates in one fixed leap year. Day and month are
 * typed in two boxes but share the column Data_Feriado, so they are bound to no column:
 * valoresDoQuadro joins them into a date when saving, and carregarQuadro splits the date again
 * when editing. Both then hand the remaining fields to the standard handling of cadastro(). After
 * a save, depoisDeSalvar refreshes the holiday list held by MDL_Funcoes_Data.
 */
#include "registers/form_feriados.h"

#include <QRegularExpression>
#include <QStyle>

#include "foundation/mdl_funcoes_data.h"
#include "platform/dominio_numero.h"
#include "platform/icone_padrao.h"
#include "platform/referencia.h"
#include "ui_form_feriados.h"

namespace {

// Holidays are stored in 2000, a leap year, so 29/02 is a holiday like any other.
constexpr int kAnoFeriado = 2000;

const ord::DominiosDaTabela kDominiosFeriados(QStringLiteral("FERIADOS"), {}, ord::marcas({"EXCLUIDO"}));

// Returns 0 for whatever is not one or two digits, such as an empty box, "-1" or "123". As QDate
// has no day or month 0, the caller needs just one validity check: " 5 " gives 5, "1a" gives 0 and
// the date is refused.
int numeroDigitado(const QString& texto) {
  static const QRegularExpression digitos(QStringLiteral("^\\d{1,2}$"));
  const QString t = texto.trimmed();
  return digitos.match(t).hasMatch() ? t.toInt() : 0;
}

}  // namespace

using C = ord::ControleCadastro;

Form_Feriados::Form_Feriados(QWidget* parent)
    : ord::TelaCadastro(parent), ui(std::make_unique<Ui::Form_Feriados>()) {
  ui->setupUi(this);
  iniciar(
      {
          .tabela = {.nome = QStringLiteral("FERIADOS"),
                     .chave = QStringLiteral("ID_FERIADO"),
                     .exclusao = ord::Exclusao::Nenhuma},
          .ordem = QStringLiteral("Data_Feriado NULLS FIRST, ID_FERIADO"),
          .lista = ui->lstv_Feriados,
          .quadro = ui->Frame_Feriado,
          .adicionar = ui->cmd_AddFormaPagamento,
          .salvar = ui->cmd_SalvarFormaPagamento,
          .fechar = ui->cmd_fechar_feriados,
          .colunas = {ord::Coluna::data(QStringLiteral("Data"), QStringLiteral("Data_Feriado"), 1300, Qt::AlignRight,
                                        QStringLiteral("dd/MM")),
                      ord::Coluna::texto(QStringLiteral("Descrição do Feriado"), QStringLiteral("Nome_Feriado"), 2500,
                                         Qt::AlignHCenter),
                      ord::Coluna::texto(QStringLiteral("Abrangência"), QStringLiteral("Tipo_Feriado"), 2000,
                                         Qt::AlignHCenter)},
          // Day and month make one column, written by valoresDoQuadro.
          .campos = {C::campoTexto(ui->txt_Dia, QString()), C::campoTexto(ui->txt_Mes, QString()),
                     C::campoTexto(ui->txt_Descricao, QStringLiteral("Nome_Feriado")),
                     C::campoTexto(ui->cbo_Abrangencia, QStringLiteral("Tipo_Feriado"))},
          .trava = ord::TravaLista::AoEditar,
      },
      // This screen sees keys only while it holds the focus itself: in its boxes
      // Enter does not move on, the apostrophe is typed and Esc does not close.
      {.soQuandoTelaTemFoco = true});
  ui->cmd_excluir_registro->setIcon(ord::iconePadrao(this, QStyle::SP_TrashIcon));
  // lineEdit() is null when the combo box is not editable, hence the test.
  if (QLineEdit* e = ui->cbo_Abrangencia->lineEdit()) e->setMaxLength(50);
}

Form_Feriados::~Form_Feriados() = default;

bool Form_Feriados::valoresDoQuadro(ord::Valores& valores) {
  // QDate checks the calendar itself: 31 and 02 give an invalid date, while 29 and 02 pass because
  // the year is 2000.
  const QDate feriado(kAnoFeriado, numeroDigitado(ui->txt_Mes->text()), numeroDigitado(ui->txt_Dia->text()));
  if (!feriado.isValid()) {
    ord::erro(QStringLiteral("Data do Feriado inválida: digite o dia e o mês de uma data do calendário."),
              QStringLiteral("ERRO"));
    ui->txt_Dia->setFocus();
    // Returning false before anything is appended leaves valores as it came in.
    return false;
  }
  valores.emplace_back(QStringLiteral("Data_Feriado"), feriado);
  return cadastro().valoresPadrao(valores);
}

// Writes "05" and "03" for 5 March, which numeroDigitado reads back as 5 and 3. An invalid date
// formats as empty text, so both boxes are then blank.
void Form_Feriados::carregarQuadro(const ord::Linha& linha) {
  const QDate d = linha.data(QStringLiteral("Data_Feriado"));
  ui->txt_Dia->setText(d.toString(QStringLiteral("dd")));
  ui->txt_Mes->setText(d.toString(QStringLiteral("MM")));
  cadastro().carregarPadrao(linha);
}

void Form_Feriados::depoisDeSalvar(qint64) {
  // The holiday is already stored at this point, so a failed reload is reported here instead of
  // escaping as if the save had failed.
  try {
    MDL_Funcoes_Data::CARREGA_FERIADOS();
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), QStringLiteral("ERRO"));
  }
}
