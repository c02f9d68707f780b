#pragma once
// The controls of form_of.ui each part of the production-order screen works
// on, by their typed pointers under their names: a part reaches its own
// controls and no other. Each list below is the only place its part's
// controls are named; the struct and its filling from the screen's `ui`
// (form_of.cpp) are made from it (screen_kit/controles_parte.h).
#include "screen_kit/controles_parte.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QTreeView;

namespace Ui {
class Form_OF;
}

// The order list, its delete and its four prints (OrdensOF).
#define OF_ORDENS(X)                    \
  X(QCheckBox, chk_MostrarEncerrados)   \
  X(QTreeView, LstV_OP)                 \
  X(QToolButton, cmd_EXCLUIR)           \
  X(QToolButton, cmd_IMPRIMIR)          \
  X(QToolButton, cmd_pirnt_op_borracha) \
  X(QToolButton, Prin_OF_Inspecao)      \
  X(QToolButton, Prin_OF_SemRoteiro)

// The shop-floor reports: their list, buttons and frame (LancamentosOF).
#define OF_LANCAMENTOS(X)                   \
  X(QTreeView, LstV_OP_Apontamentos)        \
  X(QToolButton, cmd_Excluir_Apontamento)   \
  X(QToolButton, cmd_AdicionarApontamento)  \
  X(QGroupBox, frame_ApontamentoOP)         \
  X(QLineEdit, txt_OF)                      \
  X(QLineEdit, txt_ProdutoApontamento)      \
  X(QLineEdit, txt_DataLancamento)          \
  X(QComboBox, cbo_roteiro)                 \
  X(QComboBox, cbo_Etapa)                   \
  X(QComboBox, cbo_Maquina_Equipamento)     \
  X(QLineEdit, txt_QtdeAprovada)            \
  X(QLineEdit, txt_QtdeRefugo)              \
  X(QComboBox, cbo_MotivoRefugo)            \
  X(QComboBox, cbo_Colaborador)             \
  X(QPlainTextEdit, txt_Observacoes)        \
  X(QToolButton, cmd_SalvarApontamento)     \
  X(QToolButton, cmd_FecharFrame)

struct ControlesOrdensOF {
  OF_ORDENS(CONTROLE_MEMBRO)
  static ControlesOrdensOF de(Ui::Form_OF* ui);
};

struct ControlesLancamentosOF {
  OF_LANCAMENTOS(CONTROLE_MEMBRO)
  static ControlesLancamentosOF de(Ui::Form_OF* ui);
};
