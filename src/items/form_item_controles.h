/*
 * Lists, for each part of the item screen, the widgets it works with, and turns each list into a
 * struct of pointers. An ITEM_ macro is a table of type and name pairs; the struct below it passes
 * in CONTROLE_MEMBRO, which makes one member per pair, so a control is added or dropped in the
 * list alone. A part keeps its struct as ui and writes ui.name, as EstruturaItem does. Two lists
 * may name the same widget, and both structs then point at it. In a list, each line but the last
 * needs its closing backslash.
 */
#pragma once
// Each part of the item screen sees only its own controls of form_item.ui:
// its list below (screen_kit/controles_parte.h), filled in form_item.cpp.
// The record part and the sale-price part share the three price boxes: the
// record maps every box of the edit view to its column, the price rule fills
// the sale price from the other two.
#include "screen_kit/controles_parte.h"

// Declarations are enough here, because the structs hold only pointers to these classes. A source
// file that calls a method on one needs the full Qt header, and a widget class new to the lists is
// declared here too.
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QTreeView;
class QTreeWidget;
class QWidget;

namespace Ui {
// Only declared: a part that does not include ui_form_item.h cannot read the form through this
// pointer, so the compiler itself stops it from using a control outside its list.
class form_ITEM;
}

// The item list with its search and count, the two views, the tab strip and
// the tabs that keep nothing (ListaItens).
#define ITEM_LISTA(X)                     \
  X(QFrame, Frame_ItemList)               \
  X(QFrame, frame_Controles)              \
  X(QWidget, frame_Cadastro)              \
  X(QRadioButton, opt_DescricaoInterna)   \
  X(QRadioButton, opt_DescricaoComercial) \
  X(QRadioButton, Opt_Codigo)             \
  X(QLineEdit, txt_PesquisaItem)          \
  X(QTreeView, lstv_Item)                 \
  X(QLineEdit, txt_tt_Registros)          \
  X(QLineEdit, txt_QtdeListV)             \
  X(QToolButton, cmd_atualizar)           \
  X(QToolButton, cmd_NovoRegistro)        \
  X(QToolButton, cmd_EXCLUIR)             \
  X(QToolButton, cmd_fechar_registro)     \
  X(QTabWidget, SST_CadProduto)           \
  X(QTreeWidget, lstv_PlanoInspecao)      \
  X(QTreeWidget, ListV_SimilarContratipo) \
  X(QTreeWidget, lstv_ControleAlteracaoes) \
  X(QFrame, frame_PlanoInspecao)          \
  X(QToolButton, cmd_AdicionarPlanoReacao) \
  X(QToolButton, cmd_SalvarPlanoInspecao)

// The form also works on some of these through its own ui: its load disables tabs 3, 4 and 5 of
// SST_CadProduto, and its constructor hides frame_PlanoInspecao and hands cmd_AdicionarPlanoReacao
// to the frame as a sheet button. Check both places before changing how they are shown or enabled.
struct ControlesListaItens {
  ITEM_LISTA(CONTROLE_MEMBRO)

  static ControlesListaItens de(Ui::form_ITEM* ui);
};

// The item record: the edit view's boxes, in the order of MDL_ITEM::COLUNAS
// first, then the boxes the save never reads, and the save button (RegistroItem).
#define ITEM_REGISTRO(X)                       \
  X(QLineEdit, txt_DescricaoInterna)           \
  X(QLineEdit, txt_DesenhoInterno)             \
  X(QLineEdit, txt_RevisaoDesenho)             \
  X(QComboBox, cbo_UnMedida)                   \
  X(QComboBox, cbo_Status)                     \
  X(QLineEdit, txt_DescricaoComercial)         \
  X(QLineEdit, txt_DesenhoComercial)           \
  X(QLineEdit, txt_Altura)                     \
  X(QLineEdit, txt_Largura)                    \
  X(QLineEdit, txt_Profundidade)               \
  X(QLineEdit, txt_DiametroInterno)            \
  X(QLineEdit, txt_DiametroExterno)            \
  X(QComboBox, cbo_NCM)                        \
  X(QLineEdit, txt_ICMS)                       \
  X(QLineEdit, txt_IPI)                        \
  X(QComboBox, cbo_Aplicacao)                  \
  X(QComboBox, cbo_FinalidadeProduto)          \
  X(QComboBox, cbo_ClasseProduto)              \
  X(QComboBox, cbo_OrigemMaterial)             \
  X(QLineEdit, txt_qt_embalagem)               \
  X(QLineEdit, txt_vida_util)                  \
  X(QLineEdit, txt_localizacao_rua)            \
  X(QLineEdit, txt_EstoqueMinimo)              \
  X(QLineEdit, txt_EstoqueMaximo)              \
  X(QLineEdit, txt_EstoqueAtual)               \
  X(QLineEdit, txt_PesoAcabado)                \
  X(QLineEdit, txt_localizacao_nivel)          \
  X(QLineEdit, txt_localizacao_coluna)         \
  X(QLineEdit, txt_marca_fabricante)           \
  X(QPlainTextEdit, txt_Obs)                   \
  X(QCheckBox, chk_controlar_estoque)          \
  X(QCheckBox, chk_calc_mrp)                   \
  X(QCheckBox, chk_necessidade_cte)            \
  X(QLineEdit, txt_EAN_GTIN)                   \
  X(QLineEdit, txt_EAN_Trib_GTIN)              \
  X(QLineEdit, txt_Preco_Estrutura)            \
  X(QLineEdit, txt_MarkUp)                     \
  X(QLineEdit, txt_Valor_Venda)                \
  X(QCheckBox, chk_Congelar_Preco)             \
  X(QComboBox, cbo_Moeda_Preco_Estrutura)      \
  X(QCheckBox, chk_Enviar_CodInterno_NFe)      \
  X(QLineEdit, txt_DtCadastro)                 \
  X(QComboBox, cbo_ncm_alias)                  \
  X(QToolButton, cmd_SalvarProduto)

// Members are declared in list order, so a new box that maps to a column goes at that column's
// place and not at the end. Text can reach txt_DescricaoComercial without typing: the form's
// NOVO_ITEM_RECEBIMENTO starts a new item and then fills it with the receipt's product text.
struct ControlesRegistroItem {
  ITEM_REGISTRO(CONTROLE_MEMBRO)

  static ControlesRegistroItem de(Ui::form_ITEM* ui);
};

// The sale-price build-up (PrecoItem).
#define ITEM_PRECO(X)                \
  X(QLineEdit, txt_Preco_Estrutura)  \
  X(QLineEdit, txt_MarkUp)           \
  X(QLineEdit, txt_Valor_Venda)

// These names also stand in ITEM_REGISTRO, so a price the rule puts in txt_Valor_Venda is the very
// text the record part finds in that box. Renaming one of them in the form means changing both
// lists.
struct ControlesPrecoItem {
  ITEM_PRECO(CONTROLE_MEMBRO)

  static ControlesPrecoItem de(Ui::form_ITEM* ui);
};

// The characteristic captions and their frame (LegendasItem).
#define ITEM_LEGENDAS(X)               \
  X(QLabel, lbl_carac_1)               \
  X(QLabel, lbl_carac_2)               \
  X(QLabel, lbl_carac_3)               \
  X(QPushButton, cmd_EDITAR_Carac)     \
  X(QGroupBox, frm_carac_opt)          \
  X(QLineEdit, txt_carac_1_edit)       \
  X(QLineEdit, txt_carac_2_edit)       \
  X(QLineEdit, txt_carac_3_edit)       \
  X(QToolButton, cmd_CONFIRMAR_carac)  \
  X(QToolButton, cmd_FECHAR_carac)

// The _edit boxes hold the captions themselves, which are common to all items; txt_carac_1 to
// txt_carac_3 in the bill of materials hold the values of one component line. Mixing the two sets
// would write a line's value as a caption for the whole register.
struct ControlesLegendasItem {
  ITEM_LEGENDAS(CONTROLE_MEMBRO)

  static ControlesLegendasItem de(Ui::form_ITEM* ui);
};

// The bill of materials (EstruturaItem).
#define ITEM_ESTRUTURA(X)                  \
  X(QTreeView, lstv_Estrutura)             \
  X(QToolButton, cmd_AdicionarEstrutura)   \
  X(QToolButton, cmd_ExcluirEstrutura)     \
  X(QFrame, frame_Estrutura)               \
  X(QRadioButton, opt_Descr_Externa)       \
  X(QRadioButton, opt_Descr_Interna)       \
  X(QComboBox, cbo_ProdutoEstrutura)       \
  X(QComboBox, cbo_codigo_estrutura)       \
  X(QLineEdit, txt_QtdeEstrutura)          \
  X(QComboBox, cbo_unidade_estrutura)      \
  X(QLineEdit, txt_ObsEstrutura)           \
  X(QLineEdit, txt_carac_1)                \
  X(QLineEdit, txt_carac_2)                \
  X(QLineEdit, txt_carac_3)                \
  X(QToolButton, cmd_SalvarEstrutura)      \
  X(QToolButton, cmd_fecha_estrutura)

// cbo_ProdutoEstrutura and cbo_codigo_estrutura are two ways to choose one component, by
// description or by code, so they must always show the same item. The two radio buttons change
// only which description the first one lists.
struct ControlesEstruturaItem {
  ITEM_ESTRUTURA(CONTROLE_MEMBRO)

  static ControlesEstruturaItem de(Ui::form_ITEM* ui);
};

// The process sheets (FolhaProcessosItem).
#define ITEM_ESPECIFICACOES(X)              \
  X(QTreeView, lstv_Especificacoes)         \
  X(QToolButton, cmd_AdicionarPadroes)      \
  X(QFrame, frame_PadroesVisuais)           \
  X(QLineEdit, txt_Num_Especificacao)       \
  X(QLineEdit, txt_Revisao)                 \
  X(QComboBox, cbo_Entidade_Elaborado)      \
  X(QLineEdit, txt_Dt_Elaborado)            \
  X(QComboBox, cbo_Entidade_Revisado)       \
  X(QLineEdit, txt_Dt_Revisado)             \
  X(QPlainTextEdit, txt_Especificacoes)     \
  X(QCheckBox, chk_Atual)                   \
  X(QToolButton, cmd_SalvarPadraoVisual)    \
  X(QToolButton, cmd_FecharEspecificacao)

// The names differ within this one part: the list says Especificacoes, while its frame and add
// button say PadroesVisuais and Padroes. The form's constructor hides the frame, so it appears
// only when asked for.
struct ControlesFolhaProcessosItem {
  ITEM_ESPECIFICACOES(CONTROLE_MEMBRO)

  static ControlesFolhaProcessosItem de(Ui::form_ITEM* ui);
};

// The routings and their steps (RoteirosItem).
#define ITEM_ROTEIROS(X)                           \
  X(QTreeView, ListV_RoteiroProducao)              \
  X(QToolButton, cmd_AdicionarRoteiro)             \
  X(QToolButton, cmd_ExcluirRoteiro)               \
  X(QFrame, frame_RoteiroProducao)                 \
  X(QLineEdit, txt_Roteiro_Nome)                   \
  X(QPlainTextEdit, txt_Roteiro_Obs)               \
  X(QToolButton, cmd_SalvarRoteiro)                \
  X(QToolButton, cmd_FecharFrame)                  \
  X(QTreeView, lstv_Operacoes)                     \
  X(QToolButton, cmd_AdicionarOperacao)            \
  X(QGroupBox, Frame_Operacoes)                    \
  X(QLineEdit, txt_operacao_roteiro)               \
  X(QComboBox, cbo_Operacao_Sequencia)             \
  X(QComboBox, cbo_Operacao_nome)                  \
  X(QLineEdit, txt_Operacao_valor)                 \
  X(QComboBox, cbo_Operacao_Unidade)               \
  X(QLineEdit, txt_Operacao_Valor_Min)             \
  X(QLineEdit, txt_Operacao_Valor_Max)             \
  X(QLineEdit, txt_Operacao_Setup)                 \
  X(QLineEdit, txt_Operacao_PC_Hora)               \
  X(QCheckBox, chk_ultima_etapa)                   \
  X(QPlainTextEdit, txt_CaracteristicasOperacoes)  \
  X(QToolButton, cmd_SalvarOperacao)               \
  X(QToolButton, cmd_fechar_operacoes)

// Two lists live here, each with its own frame: ListV_RoteiroProducao with frame_RoteiroProducao,
// and lstv_Operacoes with Frame_Operacoes. Mind the capital letter, and the types: the first frame
// is a QFrame, the second a QGroupBox.
struct ControlesRoteirosItem {
  ITEM_ROTEIROS(CONTROLE_MEMBRO)

  static ControlesRoteirosItem de(Ui::form_ITEM* ui);
};

// The print options (RelatoriosItem).
#define ITEM_RELATORIOS(X)                    \
  X(QToolButton, cmd_IMPRIMIR)                \
  X(QGroupBox, Frame_OptPrint)                \
  X(QPushButton, cmd_ImprimirBarcode)         \
  X(QPushButton, cmd_ImprimirFTP)             \
  X(QPushButton, cmd_ImprimirFolhaProcesso)   \
  X(QPushButton, cmd_ImprimirFTPValorizada)

// cmd_IMPRIMIR is the only QToolButton, so it alone gets its picture from the form's constructor,
// chosen by the start of its tooltip. The QPushButtons inside Frame_OptPrint are passed over by
// that loop.
struct ControlesRelatoriosItem {
  ITEM_RELATORIOS(CONTROLE_MEMBRO)

  static ControlesRelatoriosItem de(Ui::form_ITEM* ui);
};
