#pragma once
// Each part of the requisition screen sees only its own controls of
// form_requisicao.ui: its list below (see screen_kit/controles_parte.h),
// filled in form_requisicao.cpp.
#include "screen_kit/controles_parte.h"

class QComboBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeView;

namespace Ui {
class form_Requisicao;
}

// The list face: the date range, the three views and the actions on the
// current and the ticked requisitions (ListaRequisicoes).
#define REQUISICAO_LISTA(X) \
  X(QLineEdit, txt_DataInicial) \
  X(QLineEdit, txt_DataFinal) \
  X(QToolButton, cmd_atualizar) \
  X(QRadioButton, opt_pendente) \
  X(QRadioButton, opt_aprovadas) \
  X(QRadioButton, opt_canceladas) \
  X(QPushButton, cmd_aprovar_Req) \
  X(QPushButton, cmd_cancelar_req) \
  X(QToolButton, cmd_excluir_req)

// The requisition register: its list, "ADICIONAR" and the entry frame (EntradaRequisicao).
#define REQUISICAO_ENTRADA(X) \
  X(QTreeView, ListV_ItensRequisicao) \
  X(QToolButton, cmd_AdicionarItens) \
  X(QFrame, frame_AdicionarItens) \
  X(QLineEdit, txt_N_Requisicao) \
  X(QLineEdit, txt_DataRequisicao) \
  X(QLineEdit, txt_hora_requisicao) \
  X(QLineEdit, txt_Solicitante) \
  X(QComboBox, cbo_Produto) \
  X(QLineEdit, txt_UnidadeMedida) \
  X(QLineEdit, txt_Quantidade) \
  X(QLineEdit, txt_PrazoEntrega) \
  X(QPlainTextEdit, txt_Obs) \
  X(QLineEdit, txt_ReferenciaCliente) \
  X(QToolButton, cmd_SalvarItem) \
  X(QToolButton, cmd_Voltar)

struct ControlesListaRequisicoes {
  REQUISICAO_LISTA(CONTROLE_MEMBRO)
  static ControlesListaRequisicoes de(Ui::form_Requisicao* ui);
};

struct ControlesEntradaRequisicao {
  REQUISICAO_ENTRADA(CONTROLE_MEMBRO)
  static ControlesEntradaRequisicao de(Ui::form_Requisicao* ui);
};
