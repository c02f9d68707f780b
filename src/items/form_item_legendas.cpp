/*
 * Shows the three characteristic captions and lets the user change them in a frame of their own.
 * Labels and edit boxes are each filled by a fresh read of the database, not from one another. A
 * confirmed change is written first; only after that does the frame close, the labels get read
 * again and the edit button come back.
 */
#include "items/form_item_legendas.h"

#include "items/mdl_item.h"

LegendasItem::LegendasItem(QuadroItem& quadro, Ui::form_ITEM* controles)
    : ord::ParteDe<QuadroItem>(quadro), ui(ControlesLegendasItem::de(controles)) {
  connect(ui.cmd_EDITAR_Carac, &QPushButton::clicked, this, [this] { cmd_EDITAR_Carac_Click(); });
  connect(ui.cmd_CONFIRMAR_carac, &QToolButton::clicked, this, [this] { cmd_CONFIRMAR_carac_Click(); });
  connect(ui.cmd_FECHAR_carac, &QToolButton::clicked, this, [this] { cmd_FECHAR_carac_Click(); });
  // An item opened, or a line of its bill of materials added.
  connect(&quadro_, &QuadroItem::legendasPedidas, this, [this] { CARREGA_LBL_CARAC(); });
}

void LegendasItem::CARREGA_LBL_CARAC() {
  QLabel* const rotulos[] = {ui.lbl_carac_1, ui.lbl_carac_2, ui.lbl_carac_3};
  // Emptied before the read, so that a failure cannot leave captions from an earlier one on the
  // screen.
  for (QLabel* r : rotulos) r->clear();
  // With no item at all there is no carrier, and the labels stay empty; a
  // caption that cannot be read leaves its label empty too.
  ord::semFalha(
      [&] {
        if (const auto legendas = MDL_ITEM::LEGENDAS_CARAC(ord::CONEXAO_BANCO())) {
          for (int n = 0; n < 3; ++n) {
            rotulos[n]->setText(MDL_ITEM::LEGENDA_EXIBIDA((*legendas)[static_cast<size_t>(n)], n));
          }
        }
      },
      kErroItem);
}

void LegendasItem::CARREGA_TXT_CARAC_EDITANDO() {
  QLineEdit* const caixas[] = {ui.txt_carac_1_edit, ui.txt_carac_2_edit, ui.txt_carac_3_edit};
  // A failure leaves the boxes with what they had.
  ord::semFalha(
      [&] {
        if (const auto legendas = MDL_ITEM::LEGENDAS_CARAC(ord::CONEXAO_BANCO())) {
          for (int n = 0; n < 3; ++n) {
            // A caption without a value is skipped, and its box keeps its text.
            if (const auto& t = (*legendas)[static_cast<size_t>(n)]) caixas[n]->setText(*t);
          }
        }
      },
      kErroItem);
}

bool LegendasItem::SALVA_CARAC() {
  const std::array<QString, 3> textos{ui.txt_carac_1_edit->text(), ui.txt_carac_2_edit->text(),
                                      ui.txt_carac_3_edit->text()};
  bool salvo = false;
  // There are two ways to false: the call fails, or it runs and leaves salvo false because there
  // is no item to hold the captions, which the message below explains.
  if (!ord::semFalha([&] { salvo = MDL_ITEM::SALVA_CARAC(ord::CONEXAO_BANCO(), textos); }, kErroItem)) return false;
  if (salvo) return true;
  ord::aviso(QStringLiteral("Nenhum Item cadastrado: os nomes das Características ficam guardados no primeiro Item.\n"
                            "Cadastre um Item antes de alterá-los."),
             ord::Icone::Exclamacao, QStringLiteral("ATENÇÃO"));
  return false;
}

// The button stays disabled until the frame is confirmed or closed, so a second click cannot read
// the stored captions over what is being typed.
void LegendasItem::cmd_EDITAR_Carac_Click() {
  CARREGA_TXT_CARAC_EDITANDO();
  ui.frm_carac_opt->raise();
  ui.frm_carac_opt->show();
  ui.cmd_EDITAR_Carac->setEnabled(false);
  ui.txt_carac_1_edit->setFocus(Qt::OtherFocusReason);
}

void LegendasItem::cmd_CONFIRMAR_carac_Click() {
  if (!ord::pergunta(QStringLiteral("Deseja mesmo Alterar as Características?\r\n"
                                    "Ao clicar em Sim, as características em TODOS os Itens serão alteradas"),
                     QStringLiteral("ALTERANDO"))) {
    return;
  }
  // After a failed save the frame stays open with the typed text, for another try or for closing.
  if (!SALVA_CARAC()) return;
  ui.frm_carac_opt->hide();
  CARREGA_LBL_CARAC();
  ui.cmd_EDITAR_Carac->setEnabled(true);
}

// Writes nothing; the next edit reads the captions from the database again.
void LegendasItem::cmd_FECHAR_carac_Click() {
  ui.frm_carac_opt->hide();
  ui.cmd_EDITAR_Carac->setEnabled(true);
}
