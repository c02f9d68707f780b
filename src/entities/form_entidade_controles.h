#pragma once
// Each part of the participant screen sees only its own controls of
// form_entidade.ui: its list below (see screen_kit/controles_parte.h),
// filled in form_entidade.cpp.
#include "screen_kit/controles_parte.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QTreeView;

namespace Ui {
class Form_ENTIDADE;
}

// The participant's record: its frame, boxes (but the reference boxes), save
// and back buttons, the tabs and the notice settings (RegistroEntidade). The
// boxes are in the order of MDL_ENTIDADE::COLUNAS.
#define ENTIDADE_REGISTRO(X)                 \
  X(QLineEdit, txt_RazaoSocial)              \
  X(QLineEdit, txt_Fantasia)                 \
  X(QLineEdit, txt_CNPJ)                     \
  X(QLineEdit, txt_IE)                       \
  X(QLineEdit, txt_IEST)                     \
  X(QLineEdit, txt_IM)                       \
  X(QLineEdit, txt_Suframa)                  \
  X(QLineEdit, txt_CNAE)                     \
  X(QLineEdit, txt_DtAbertura)               \
  X(QLineEdit, txt_Site)                     \
  X(QLineEdit, txt_EmailNfe)                 \
  X(QLineEdit, txt_EmailPrincipal)           \
  X(QLineEdit, txt_telefone)                 \
  X(QLineEdit, txt_Fax)                      \
  X(QPlainTextEdit, txt_ObsEntidade)         \
  X(QLineEdit, txt_limitePreAprovado)        \
  X(QLineEdit, txt_Comissao)                 \
  X(QPlainTextEdit, txt_ObsComerciais)       \
  X(QCheckBox, chk_Cliente)                  \
  X(QCheckBox, chk_Fornecedor)               \
  X(QCheckBox, chk_Colaborador)              \
  X(QCheckBox, chk_Bloquear)                 \
  X(QCheckBox, chk_contribuinte)             \
  X(QCheckBox, chk_Entidade_MarketPlace)     \
  X(QCheckBox, chk_Orcamento)                \
  X(QCheckBox, chk_pedido_venda)             \
  X(QCheckBox, chk_faturamento)              \
  X(QFrame, frame_Cadastro)                  \
  X(QToolButton, cmd_SalvarEntidade)         \
  X(QToolButton, cmd_fechar_registro)        \
  X(QToolButton, cmd_salvar_ObsComerciais)   \
  X(QGroupBox, frm_onde_mostrar)             \
  X(QTabWidget, SSTab1)

// The list of participants, its search and counts, and the bar under it
// with new, delete and refresh (ListaEntidades).
#define ENTIDADE_LISTA(X)                    \
  X(QFrame, frame_Pesquisa)                  \
  X(QTreeView, lstv_Entidades)               \
  X(QLineEdit, txt_pesquisaentidade)         \
  X(QRadioButton, opt_razaosocial)           \
  X(QRadioButton, opt_fantasia)              \
  X(QRadioButton, opt_cnpj)                  \
  X(QLineEdit, txt_QtdeListV)                \
  X(QLineEdit, txt_tt_Registros)             \
  X(QToolButton, cmd_NovoRegistro)           \
  X(QToolButton, cmd_Excluir_Entidade)       \
  X(QToolButton, cmd_atualizar)

// The participant's addresses: list, frame and the country, state and city chain (EnderecosEntidade).
#define ENTIDADE_ENDERECOS(X)                \
  X(QTreeView, lstv_Enderecos)               \
  X(QFrame, Frame_Enderecos)                 \
  X(QToolButton, cmd_add_endereco)           \
  X(QToolButton, cmd_exlcuir_end)            \
  X(QToolButton, cmd_SalvarEndereco)         \
  X(QToolButton, cmd_fechar_endereco)        \
  X(QComboBox, cbo_TipoEndereco)             \
  X(QComboBox, cbo_Pais)                     \
  X(QLineEdit, txt_CodigoPais)               \
  X(QComboBox, cbo_UF)                       \
  X(QLineEdit, txt_CodigoUF)                 \
  X(QComboBox, cbo_Municipio)                \
  X(QLineEdit, txt_CodigoMunicipio)          \
  X(QLineEdit, txt_CEP)                      \
  X(QLineEdit, txt_Logradouro)               \
  X(QLineEdit, txt_Numero)                   \
  X(QLineEdit, txt_Bairro)                   \
  X(QLineEdit, txt_Complemento)              \
  X(QPlainTextEdit, txt_ObsEndereco)         \
  X(QLineEdit, txt_IE_Endereco)

// The participant's contacts: list and frame (ContatosEntidade).
#define ENTIDADE_CONTATOS(X)                 \
  X(QTreeView, lstv_Contatos)                \
  X(QFrame, Frame_Contato)                   \
  X(QToolButton, cmd_AdicionarContatos)      \
  X(QToolButton, cmd_excluir_contato)        \
  X(QToolButton, cmd_SalvarContato)          \
  X(QToolButton, cmd_fechar_contato)         \
  X(QLineEdit, txt_NomeContato)              \
  X(QLineEdit, txt_DepartamentoContato)      \
  X(QLineEdit, txt_CargoContato)             \
  X(QLineEdit, txt_EmailContato)             \
  X(QLineEdit, txt_SkypeContato)             \
  X(QLineEdit, txt_TelefoenContato)          \
  X(QLineEdit, txt_CelularContato)           \
  X(QLineEdit, txt_Nextel)                   \
  X(QLineEdit, txt_fax_contato)

// The reference boxes and the two hidden chart-account boxes, in the order
// of MDL_ENTIDADE::COLUNAS (ReferenciasEntidade).
#define ENTIDADE_REFERENCIAS(X)              \
  X(QComboBox, cbo_Segmento)                 \
  X(QComboBox, cbo_RegTributario)            \
  X(QComboBox, cbo_FormaPgtoPadrao)          \
  X(QComboBox, cbo_TransportadoraPadrao)     \
  X(QLineEdit, cbo_Conta_Contabil)           \
  X(QLineEdit, cbo_Conta_Contabil_Debito)

struct ControlesRegistroEntidade {
  ENTIDADE_REGISTRO(CONTROLE_MEMBRO)
  static ControlesRegistroEntidade de(Ui::Form_ENTIDADE* ui);
};
struct ControlesListaEntidades {
  ENTIDADE_LISTA(CONTROLE_MEMBRO)
  static ControlesListaEntidades de(Ui::Form_ENTIDADE* ui);
};
struct ControlesEnderecosEntidade {
  ENTIDADE_ENDERECOS(CONTROLE_MEMBRO)
  static ControlesEnderecosEntidade de(Ui::Form_ENTIDADE* ui);
};
struct ControlesContatosEntidade {
  ENTIDADE_CONTATOS(CONTROLE_MEMBRO)
  static ControlesContatosEntidade de(Ui::Form_ENTIDADE* ui);
};
struct ControlesReferenciasEntidade {
  ENTIDADE_REFERENCIAS(CONTROLE_MEMBRO)
  static ControlesReferenciasEntidade de(Ui::Form_ENTIDADE* ui);
};
