#pragma once
// Each part of the voucher screen sees only its own controls of
// form_vales.ui: its list below (see screen_kit/controles_parte.h), filled in
// form_vales.cpp.
#include "screen_kit/controles_parte.h"

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeView;

namespace Ui {
class Form_VALES;
}

// The list's filters: the dates and the customer (ListaVales).
#define VALES_LISTA(X) \
  X(QLineEdit, txt_Data_Inicial) \
  X(QLineEdit, txt_Data_Final) \
  X(QToolButton, cmd_atualizar) \
  X(QLineEdit, txt_Pesquisa_Entidade) \
  X(QToolButton, cmd_Busca_Entidade_pesquisa)

// The voucher register: its list, its buttons and the voucher frame (CabecalhoVale).
#define VALES_CABECALHO(X) \
  X(QTreeView, lstV_Vales) \
  X(QToolButton, cmd_Add) \
  X(QToolButton, cmd_EXCLUIR) \
  X(QFrame, frame_AdicionarVales) \
  X(QLineEdit, cbo_entidade) \
  X(QToolButton, cmd_Busca_entidade) \
  X(QLineEdit, txt_Num_Vale) \
  X(QLineEdit, txt_DataVale) \
  X(QLineEdit, txt_ValorFrete) \
  X(QComboBox, cbo_FormaPagamento) \
  X(QLineEdit, txt_Observacoes) \
  X(QLineEdit, txt_Valor_Total_Vale) \
  X(QToolButton, cmd_Salvar) \
  X(QToolButton, cmd_FECHAR)

// The line list, its buttons and the line frame (ItensVale).
#define VALES_ITENS(X) \
  X(QTreeView, lstV_ValesItens) \
  X(QToolButton, cmd_AdicionarItens) \
  X(QToolButton, cmd_ExcluirItem) \
  X(QFrame, Frame_AdicionaItem) \
  X(QComboBox, cbo_Produto) \
  X(QComboBox, cbo_Unidade) \
  X(QLineEdit, txt_Placa) \
  X(QLineEdit, txt_Quantidade) \
  X(QLineEdit, txt_ValorUnitario) \
  X(QLineEdit, txt_ValorTotal) \
  X(QToolButton, cmd_SalvarItem) \
  X(QToolButton, cmd_fecharItem)

// The receivable buttons and the print (TitulosVale).
#define VALES_TITULOS(X) \
  X(QPushButton, cmd_Gerar_Contas_Todos_Litsa) \
  X(QToolButton, cmd_IMPRIMIR) \
  X(QToolButton, cmd_BAIXAR)

struct ControlesListaVales {
  VALES_LISTA(CONTROLE_MEMBRO)
  static ControlesListaVales de(Ui::Form_VALES* ui);
};

struct ControlesCabecalhoVale {
  VALES_CABECALHO(CONTROLE_MEMBRO)
  static ControlesCabecalhoVale de(Ui::Form_VALES* ui);
};

struct ControlesItensVale {
  VALES_ITENS(CONTROLE_MEMBRO)
  static ControlesItensVale de(Ui::Form_VALES* ui);
};

struct ControlesTitulosVale {
  VALES_TITULOS(CONTROLE_MEMBRO)
  static ControlesTitulosVale de(Ui::Form_VALES* ui);
};
