#pragma once
// Screen placement, list search and caption markers shared by the screens.
#include <QString>

class QAbstractItemView;
class QWidget;

namespace MDL_FUNCOES {

// Places a screen inside the main window: left = (container width - screen
// width) / 2, top = (container height - screen height) / 4, integer division
// truncated toward zero, on outer sizes. A screen shown in a sub-window of the
// main window moves its sub-window.
void CENTRALIZA_FORM(QWidget* container, QWidget* tela);
// The load step of a business screen: placed by CENTRALIZA_FORM inside the
// main window that holds its sub-window; a screen not in the main window
// (tests, a window of its own) is left where it is.
void CENTRALIZA_NA_JANELA_PRINCIPAL(QWidget* tela);
// The position CENTRALIZA_FORM computes for the given outer sizes.
int CENTRALIZA_ESQUERDA(int larguraContainer, int larguraTela);
int CENTRALIZA_TOPO(int alturaContainer, int alturaTela);

// Search text kept between calls by the screens that search their lists.
inline QString TEXTO_PESQUISA_LISTVIEW;

// Finds the first row whose text matches (the first column when onde is 0,
// any other column when 1), scrolls it into view and selects it. An empty text
// searches for "0" and leaves "0" in texto. Not found: "Nenhum Registro
// Encontrado" and the selection stays. A row matches when its text equals the
// search text, letter case aside, or begins with it as a whole word. Always 0.
int PESQUISA_LISTVIEW(QAbstractItemView& lista, QString& texto, int onde);

// Appends " <<< EM DESENVOLVIMENTO >>> " and/or " <<< EM HOMOLOGAÇÃO >>> " to the caption.
void MARCA_TELA_STATUS(QWidget* tela, bool emDesenvolvimento, bool emHomologacao);

}  // namespace MDL_FUNCOES
