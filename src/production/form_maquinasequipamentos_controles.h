#pragma once
// The controls of form_maquinasequipamentos.ui each part of the machines
// screen works on, by their typed pointers under their names: a part reaches
// its own controls and no other. Each list below is the only place its
// part's controls are named; the struct and its filling from the screen's
// `ui` (form_maquinasequipamentos.cpp) are made from it
// (screen_kit/controles_parte.h).
#include "screen_kit/controles_parte.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QTreeView;
class QWidget;

namespace Ui {
class Form_MaquinasEquipamentos;
}

// The machine list and the machine header (MaquinaCadastro).
#define MAQUINAS_CADASTRO(X)                  \
  X(QTreeView, lstv_MaquinasEquipamentos)     \
  X(QFrame, frame_Controles)                  \
  X(QToolButton, cmd_NovoRegistro)            \
  X(QToolButton, cmd_Excluir)                 \
  X(QWidget, pnl_Maquina)                     \
  X(QLineEdit, txt_DescricaoEquipaento)       \
  X(QComboBox, cbo_AtivoRevenda)              \
  X(QLineEdit, txt_AnoFabricacao)             \
  X(QComboBox, cbo_Status)                    \
  X(QToolButton, cmd_SalvarEquipamento)       \
  X(QToolButton, cmd_fechar_registro)         \
  X(QLineEdit, txt_VidaUtil)                  \
  X(QLineEdit, txt_PreventivaPecas)           \
  X(QLineEdit, txt_PreventivaDias)            \
  X(QLineEdit, txt_Altura)                    \
  X(QLineEdit, txt_Largura)                   \
  X(QLineEdit, txt_Profundidade)              \
  X(QLineEdit, txt_Peso)

// The stoppage and maintenance history with its materials (HistoricoMaquina).
#define MAQUINAS_HISTORICO(X)                 \
  X(QTreeView, LstV_Historico)                \
  X(QToolButton, cmd_AdicionarHistorico)      \
  X(QGroupBox, frm_AdicionandoHistorico)      \
  X(QComboBox, cbo_TipoManutencao)            \
  X(QLineEdit, txt_DataParada)                \
  X(QComboBox, cbo_Colaborador)               \
  X(QComboBox, cbo_Turno)                     \
  X(QComboBox, cbo_ResponsavelManutencao)     \
  X(QLineEdit, txt_DataRetorno)               \
  X(QLineEdit, txt_HorasTotaisParada)         \
  X(QLineEdit, txt_Motivo)                    \
  X(QToolButton, cmd_Salvar_Manutencao)       \
  X(QToolButton, cmd_Voltar_Manutencao)       \
  X(QToolButton, cmd_AdicionarMateriais)      \
  X(QTreeView, LstV_Materiais)                \
  X(QGroupBox, Frame_AdicinandoProdutos)      \
  X(QComboBox, cbo_Produto)                   \
  X(QLineEdit, txt_Data_Uso_Item)             \
  X(QLineEdit, txt_Qtde_Item)                 \
  X(QLineEdit, txt_Valor)                     \
  X(QPlainTextEdit, txt_ServicosObs)          \
  X(QToolButton, cmd_Salvar_Itens)            \
  X(QToolButton, cmd_Fechar_Add_Itens)

// The machine's pictures (ImagensDaMaquina).
#define MAQUINAS_IMAGENS(X)                   \
  X(QLabel, Imagem_Maquina)                   \
  X(QTreeView, lstv_PadroesVisuais)           \
  X(QToolButton, cmd_AdicionarImagem)         \
  X(QGroupBox, frame_PadroesVisuais)          \
  X(QLineEdit, txt_DescriPadraoVisual)        \
  X(QLineEdit, txt_CaminhoPadroVisual)        \
  X(QPushButton, cmd_AdicionarCaminho)        \
  X(QPlainTextEdit, txt_ObsPadroVisual)       \
  X(QToolButton, cmd_SalvarPadraoVisual)      \
  X(QToolButton, cmd_fecharPadraoVisual)

struct ControlesMaquinaCadastro {
  MAQUINAS_CADASTRO(CONTROLE_MEMBRO)
  static ControlesMaquinaCadastro de(Ui::Form_MaquinasEquipamentos* ui);
};

struct ControlesHistoricoMaquina {
  MAQUINAS_HISTORICO(CONTROLE_MEMBRO)
  static ControlesHistoricoMaquina de(Ui::Form_MaquinasEquipamentos* ui);
};

struct ControlesImagensMaquina {
  MAQUINAS_IMAGENS(CONTROLE_MEMBRO)
  static ControlesImagensMaquina de(Ui::Form_MaquinasEquipamentos* ui);
};
