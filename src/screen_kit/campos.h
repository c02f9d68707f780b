#pragma once
// The boxes of an edit frame as every screen describes them to the register
// component: text, number, money, date and key boxes, how their texts are read
// (the Brazilian way, platform/regra_coluna.h) and the messages that refuse a
// save naming the box. A screen that needs a box of another kind builds it
// with ControleCadastro::campo and a rule of its own.
#include <QString>

#include <functional>

#include "platform/caixa_coluna.h"
#include "platform/regra_coluna.h"
#include "screen_kit/controle_cadastro.h"

class QComboBox;
class QLineEdit;
class QObject;
class QWidget;

namespace ord {

class EscolhaCombo;

// The title of the refusals and of the failures the screens show.
inline const QString kErro = QStringLiteral("ERRO.");

// A box the frame only empties: the screen writes and loads it itself, or only shows it.
ControleCadastro::Campo campoSoLimpa(QWidget* controle);

// A number typed the Brazilian way ("1.234,5"): loaded in `formato` (empty:
// the number as it stands), written rounded to `casas` decimals (-1: as
// typed), an empty box as `vazio`; a text that is no number, or a number
// `sinal` does not take, refuses the save with a message naming `rotulo`
// (title kErro).
ControleCadastro::Campo campoNumeroBr(QWidget* controle, const QString& coluna, const QString& rotulo,
                                      const QString& formato = {}, int casas = -1, Vazio vazio = Vazio::Zero,
                                      Sinal sinal = Sinal::Qualquer);

// An amount of money: "###,##0.00", written in cents; otherwise as campoNumeroBr.
ControleCadastro::Campo campoValorBr(QWidget* controle, const QString& coluna, const QString& rotulo,
                                     Vazio vazio = Vazio::Zero, Sinal sinal = Sinal::Qualquer);

// A rate box of a register: written as the number it holds (0 when empty),
// loaded as textoAliquota; a text that is no number refuses the save with a
// message naming the box's caption (title "ERRO").
ControleCadastro::Campo campoAliquota(QLineEdit* controle, const QString& coluna, const QString& rotulo);

// Refuses a save whose date box holds no date, naming the box: with the
// pattern to type, or in the short form the production screens show.
QString mensagemDataInvalida(const QString& rotulo);
QString mensagemDataInvalidaCurta(const QString& rotulo);

// A date "dd/mm/yyyy", NULL when empty; a text that is no date refuses the
// save with mensagem(rotulo), or with the screen's own text `invalido`; title kErro.
ControleCadastro::Campo campoDataBr(QWidget* controle, const QString& coluna, const QString& rotulo,
                                    QString (*mensagem)(const QString&) = mensagemDataInvalida);
ControleCadastro::Campo campoDataBr(QWidget* controle, const QString& coluna, const QString& rotulo,
                                    const QString& invalido);

// A box whose key the screen holds in `escolha` (picked from its list,
// emptied, set by the frame's clearing): written as that key (0 for none),
// loaded as texto(stored key). A row with no key leaves the key the cleared
// frame holds (a default the screen set, such as currency 1) and shows its
// text. A key gone from its register leaves the box empty and the key held; a
// failed read is shown (title kErro) and leaves the box empty.
ControleCadastro::Campo campoChave(QWidget* controle, const QString& coluna, EscolhaCombo& escolha,
                                   std::function<QString(qint64 id)> texto);

// A box that names a key the screen holds (a participant chosen through the
// search dialog, written into a read-only box): written as that key (0 for
// none), loaded by setting the key from the row and showing texto(key). The
// key is the row's, so a pick is a change of the frame whatever the box's
// editability. The screen lets the key go when the frame is emptied (aoLimpar).
ControleCadastro::Campo campoChaveMostrada(QWidget* controle, const QString& coluna, qint64& chave,
                                           std::function<QString(qint64 id)> texto);

// A combo box of references whose key goes with the entry picked, or with the
// entry showing the typed text (letter case aside); a text no entry has
// refuses the save with `invalido` (title kErro). Loaded as texto(stored key);
// a row gone from its register, or a failed read (shown), leaves the box
// empty and the key kept.
ControleCadastro::Campo campoEscolha(QComboBox* cbo, const QString& coluna, EscolhaCombo& escolha,
                                     const QString& invalido, std::function<QString(qint64 id)> texto);

// Emptying a combo box lets its key go; a typed text keeps the key of the last pick.
void soltarAoEsvaziar(QComboBox* cbo, EscolhaCombo& escolha, QObject* dono);

}  // namespace ord
