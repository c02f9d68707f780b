#include "foundation/form_usuarios.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QTreeWidget>

#include <utility>
#include <vector>

#include "foundation/mdl_funcoes_tela.h"
#include "foundation/mdl_globais.h"
#include "platform/banco.h"
#include "platform/dominio_numero.h"
#include "platform/formato.h"
#include "platform/gravacao.h"
#include "platform/prompt.h"
#include "platform/recusa.h"
#include "platform/senha.h"
#include "platform/tela.h"
#include "ui_form_usuarios.h"
#include "platform/vigia_quadro.h"

namespace G = MDL_GLOBAIS;

namespace {

const QString kPrefixoAprovado = QStringLiteral("Vl. Aprovado de: R$ ");

// A user's rights are 0/1 marks; the quotation approval limit is an amount in reais.
const ord::DominiosDaTabela kDominiosUsuarios(
    QStringLiteral("USUARIOS"), {ord::dominioValor(QStringLiteral("Valor_Aprovado"), QStringLiteral("Vl. Aprovado"))},
    ord::marcas({"Master", "Gestao_Cadastros", "Gestao_Recebimento_Nota", "Gestao_Estoque", "Gestao_Compras",
                 "Gestao_Vendas", "Gestao_Faturamento", "Gestao_Financeira", "Gestao_PPCP", "Gestao_Qualidade",
                 "Gestao_BI", "Aprovar_Cotacao", "EXCLUIDO"}));

// The right columns with their boxes, in the order they are written; Master last.
std::vector<std::pair<QString, QCheckBox*>> direitos(const Ui::form_Usuarios& ui) {
  return {
      {QStringLiteral("Gestao_Cadastros"), ui.chk_Gestao_Cadastros},
      {QStringLiteral("Gestao_Recebimento_Nota"), ui.chk_Gestao_RecebimentoNFe},
      {QStringLiteral("Gestao_Estoque"), ui.chk_Gestao_Estoque},
      {QStringLiteral("Gestao_Compras"), ui.chk_Gestao_Compras},
      {QStringLiteral("Gestao_Vendas"), ui.chk_Gestao_Vendas},
      {QStringLiteral("Gestao_Faturamento"), ui.chk_Gestao_Faturamento},
      {QStringLiteral("Gestao_Financeira"), ui.chk_Gestao_Financeira},
      {QStringLiteral("Gestao_PPCP"), ui.chk_Gestao_PPCP},
      {QStringLiteral("Gestao_Qualidade"), ui.chk_Gestao_Qualidade},
      {QStringLiteral("Gestao_BI"), ui.chk_Gestao_BI},
      {QStringLiteral("Master"), ui.chk_Master},
  };
}

QVariant textoOuNulo(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }

// A stored limit as the text a user would type (decimal comma, no grouping),
// exact enough to be read back to the same number.
QString textoDoLimite(double v) { return ord::formatarNumero(v, QStringLiteral("0.##########")); }

// The limit as typed in the question the approval mark asks, read by its
// declaration: in cents, none below zero; nothing answered (or cancelled) is 0.
ord::Escrita limiteDigitado(const QString& texto) {
  const ord::RegraColuna r = ord::regraDoDominio(
      ord::regraNumero(QStringLiteral("Valor_Aprovado"), QStringLiteral("Vl. Aprovado"), QStringLiteral("###,##0.00"), 2),
      *kDominiosUsuarios.de(u"Valor_Aprovado"));
  return ord::escritaDaCaixa(r, texto);
}

}  // namespace

form_Usuarios::form_Usuarios(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::form_Usuarios>()) {
  ui->setupUi(this);
  ord::cabecalhosInteiros(ui->lstv_Usuarios);
  ui->Frame_Usuarios->hide();
  vigia_ = new ord::VigiaQuadro(ui->Frame_Usuarios);

  connect(ui->cmd_Add, &QPushButton::clicked, this, &form_Usuarios::cmd_Add_Click);
  connect(ui->cmd_Salvar, &QPushButton::clicked, this, &form_Usuarios::cmd_Salvar_Click);
  connect(ui->cmd_EXCLUIR, &QPushButton::clicked, this, &form_Usuarios::cmd_EXCLUIR_Click);
  connect(ui->cmd_FECHAR, &QPushButton::clicked, this, &form_Usuarios::cmd_FECHAR_Click);
  connect(ui->lstv_Usuarios, &QTreeWidget::itemClicked, this, &form_Usuarios::lstv_Usuarios_Click);
  connect(ui->lstv_Usuarios, &QTreeWidget::itemDoubleClicked, this, &form_Usuarios::lstv_Usuarios_DblClick);
  connect(ui->chk_Aprovacao_Cotacao, &QCheckBox::clicked, this, &form_Usuarios::chk_Aprovacao_Cotacao_Click);
  ui->txt_senha->installEventFilter(this);
  // Its key-release handler runs for every key let go in the list, with the
  // row reached selected as the register lists select it.
  new ord::TeclasDaLista(ui->lstv_Usuarios, [this] { lstv_Usuarios_KeyUp(); }, true);
  ui->chk_Aprovacao_Cotacao->installEventFilter(this);

  ord::FiltroTeclado::instalar(this);
}

form_Usuarios::~form_Usuarios() = default;

void form_Usuarios::showEvent(QShowEvent* ev) {
  QWidget::showEvent(ev);
  if (carregada_) return;
  carregada_ = true;
  Form_Load();
}

void form_Usuarios::Form_Load() {
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  CARREGA_LISTVIEW_USUARIOS();
}

bool form_Usuarios::eventFilter(QObject* alvo, QEvent* ev) {
  if (alvo == ui->txt_senha) {
    if (ev->type() == QEvent::FocusIn) txt_senha_GotFocus();
    if (ev->type() == QEvent::MouseButtonPress) txt_senha_MouseDown();
    if (ev->type() == QEvent::MouseButtonRelease) txt_senha_MouseUp();
  } else if (alvo == ui->chk_Aprovacao_Cotacao && ev->type() == QEvent::MouseButtonRelease &&
             !reenviandoSoltura_) {
    // The box takes the click first, so the handler sees the tick as it ends up.
    reenviandoSoltura_ = true;
    QCoreApplication::sendEvent(alvo, ev);
    reenviandoSoltura_ = false;
    chk_Aprovacao_Cotacao_MouseUp();
    return true;
  }
  return QWidget::eventFilter(alvo, ev);
}

void form_Usuarios::CARREGA_LISTVIEW_USUARIOS() {
  ui->lstv_Usuarios->clear();
  try {
    ord::CONEXAO_BANCO().percorrer(
        QStringLiteral("SELECT ID_USUARIO, Usuario, Nome_Completo, Depto_Cargo, Email FROM USUARIOS "
                       "WHERE EXCLUIDO = 0 ORDER BY ID_USUARIO"),
        {}, [this](const ord::Linha& l) {
          auto* item = new QTreeWidgetItem(ui->lstv_Usuarios);
          item->setText(0, QString::number(l.inteiro(QStringLiteral("ID_USUARIO"))));
          item->setText(1, l.texto(QStringLiteral("Usuario")));
          item->setText(2, l.texto(QStringLiteral("Nome_Completo")));
          item->setText(3, l.texto(QStringLiteral("Depto_Cargo")));
          item->setText(4, l.texto(QStringLiteral("Email")));
          return true;
        });
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto());
  }
  // The selection, and with it the user "EXCLUIR" acts on, survives a refill
  // while that user is still listed.
  selecionarNaLista(idUsuarioAtual_);
}

void form_Usuarios::selecionarNaLista(qint64 id) {
  idUsuarioAtual_ = 0;
  ui->lstv_Usuarios->clearSelection();
  if (id == 0) return;
  const QString texto = QString::number(id);
  for (int i = 0; i < ui->lstv_Usuarios->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = ui->lstv_Usuarios->topLevelItem(i);
    if (item->text(0) == texto) {
      ui->lstv_Usuarios->setCurrentItem(item);
      idUsuarioAtual_ = id;
      return;
    }
  }
}

void form_Usuarios::lstv_Usuarios_Click() {
  idUsuarioAtual_ = 0;
  const QTreeWidgetItem* item = ui->lstv_Usuarios->currentItem();
  if (item && item->isSelected()) idUsuarioAtual_ = item->text(0).toLongLong();
}

void form_Usuarios::lstv_Usuarios_KeyUp() { lstv_Usuarios_Click(); }

void form_Usuarios::lstv_Usuarios_DblClick() {
  if (idUsuarioAtual_ == 0) return;
  // The frame holds the user it was opened with until it is closed or
  // another row is opened; a single click elsewhere does not redirect a save.
  idUsuarioEditando_ = idUsuarioAtual_;
  alterando_ = true;
  LIMPA_TEXT_USUARIOS();
  ui->txt_senha->setEchoMode(QLineEdit::Password);
  CARREGA_USUARIOS_EDITANDO();
  vigia_->esquecer();  // another user loaded: what the frame held is gone as the screen always did
  ui->Frame_Usuarios->show();
}

void form_Usuarios::CARREGA_USUARIOS_EDITANDO() {
  std::optional<ord::Linha> l;
  try {
    l = ord::CONEXAO_BANCO().primeira(QStringLiteral("SELECT * FROM USUARIOS WHERE ID_USUARIO = ?"),
                                      {idUsuarioEditando_});
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto());
    return;
  }
  if (!l) return;
  // The stored password is a hash: it is never shown, and an empty box keeps it.
  ui->txt_Usuario->setText(l->texto(QStringLiteral("Usuario")));
  ui->txt_NomeCompleto->setText(l->texto(QStringLiteral("Nome_Completo")));
  ui->txt_DeptoCargo->setText(l->texto(QStringLiteral("Depto_Cargo")));
  ui->txt_email->setText(l->texto(QStringLiteral("Email")));
  for (const auto& [coluna, caixa] : direitos(*ui)) caixa->setChecked(l->logico(coluna));
  if (l->logico(QStringLiteral("Aprovar_Cotacao"))) {
    ui->chk_Aprovacao_Cotacao->setChecked(true);
    ui->lbl_Valor_Aprovado->show();
    const bool semValor = l->nulo(QStringLiteral("Valor_Aprovado"));
    const double valor = l->numero(QStringLiteral("Valor_Aprovado"));
    ui->lbl_Valor_Aprovado->setText(kPrefixoAprovado + (semValor ? QString() : ord::formatarMoeda(valor)));
    valorAprovacaoDigitado_ = semValor ? QString() : textoDoLimite(valor);
  } else {
    ui->chk_Aprovacao_Cotacao->setChecked(false);
    ui->lbl_Valor_Aprovado->hide();
  }
}

void form_Usuarios::cmd_Add_Click() {
  idUsuarioAtual_ = 0;
  idUsuarioEditando_ = 0;
  alterando_ = false;
  ui->lstv_Usuarios->clearSelection();
  LIMPA_TEXT_USUARIOS();
  ui->Frame_Usuarios->show();
  ui->txt_Usuario->setFocus();
}

void form_Usuarios::LIMPA_TEXT_USUARIOS() {
  ui->txt_Usuario->clear();
  ui->txt_senha->clear();
  ui->txt_NomeCompleto->clear();
  ui->txt_DeptoCargo->clear();
  ui->txt_email->clear();
  for (QCheckBox* c : ui->Frame_Usuarios->findChildren<QCheckBox*>()) c->setChecked(false);
  ui->lbl_Valor_Aprovado->clear();
  valorAprovacaoDigitado_.clear();
}

void form_Usuarios::chk_Aprovacao_Cotacao_Click() {}

void form_Usuarios::chk_Aprovacao_Cotacao_MouseUp() {
  if (!ui->chk_Aprovacao_Cotacao->isChecked()) return;
  valorAprovacaoDigitado_.clear();
  valorAprovacaoDigitado_ = ord::prompt()
                                .entrada(QStringLiteral("Adicione o valor máximo para aprovações por Cotação."),
                                         QStringLiteral("VALOR DE APROVAÇÃO.."), QString())
                                .value_or(QString());
  const auto valor = ord::lerNumeroBr(valorAprovacaoDigitado_);
  ui->lbl_Valor_Aprovado->setText(kPrefixoAprovado + (valor ? ord::formatarMoeda(*valor) : valorAprovacaoDigitado_));
  // The limit just typed is shown, also when the last user loaded had none.
  ui->lbl_Valor_Aprovado->show();
}

bool form_Usuarios::camposPreenchidos() {
  // A limit that is no amount (letters, a negative, more than a title holds)
  // is told naming it before anything is written.
  if (ui->chk_Aprovacao_Cotacao->isChecked()) {
    const ord::Escrita e = limiteDigitado(valorAprovacaoDigitado_);
    if (e.invalida()) {
      ord::aviso(e.recusa.isEmpty() ? ord::mensagemNumeroInvalido(QStringLiteral("Vl. Aprovado")) : e.recusa,
                 ord::Icone::Exclamacao, QStringLiteral("ATENÇÃO."));
      return false;
    }
  }
  if (ui->txt_Usuario->text().trimmed().isEmpty()) {
    ord::aviso(QStringLiteral("Informe o Nome de Acesso do usuário."), ord::Icone::Exclamacao,
               QStringLiteral("ATENÇÃO."));
    ui->txt_Usuario->setFocus();
    return false;
  }
  if (!alterando_ && ui->txt_senha->text().isEmpty()) {
    ord::aviso(QStringLiteral("Informe a Senha do novo usuário."), ord::Icone::Exclamacao,
               QStringLiteral("ATENÇÃO."));
    ui->txt_senha->setFocus();
    return false;
  }
  return true;
}

void form_Usuarios::SALVAR_USUARIOS() {
  auto& b = ord::CONEXAO_BANCO();
  ord::Valores v = {
      {QStringLiteral("DATA_ULT_ALT"), G::dataDoSistemaOuNula()},
      {QStringLiteral("HORA_ULT_ALT"), ord::horaAoSegundo()},
      {QStringLiteral("USUARIO_ULT_ALT"), textoOuNulo(G::USUARIO_LOGADO)},
      {QStringLiteral("Usuario"), textoOuNulo(ui->txt_Usuario->text())},
  };
  // An empty password box on a change keeps the stored password.
  const QString senha = ui->txt_senha->text();
  if (!senha.isEmpty()) v.emplace_back(QStringLiteral("Senha"), ord::senha::gerarHash(senha));
  v.emplace_back(QStringLiteral("Nome_Completo"), textoOuNulo(ui->txt_NomeCompleto->text()));
  v.emplace_back(QStringLiteral("Depto_Cargo"), textoOuNulo(ui->txt_DeptoCargo->text()));
  v.emplace_back(QStringLiteral("Email"), textoOuNulo(ui->txt_email->text()));
  for (const auto& [coluna, caixa] : direitos(*ui)) v.emplace_back(coluna, caixa->isChecked() ? 1 : 0);
  // No limit answered (empty, cancelled) stores 0; one that is no amount was refused before.
  const bool aprova = ui->chk_Aprovacao_Cotacao->isChecked();
  const double limite = aprova ? limiteDigitado(valorAprovacaoDigitado_).valor.toDouble() : 0.0;
  v.emplace_back(QStringLiteral("Aprovar_Cotacao"), aprova ? 1 : 0);
  v.emplace_back(QStringLiteral("Valor_Aprovado"), limite);

  ord::Transacao t(b);
  if (alterando_) {
    if (b.atualizar(QStringLiteral("USUARIOS"), QStringLiteral("ID_USUARIO"), idUsuarioEditando_, v) == 0) {
      throw ord::Recusa(QStringLiteral("O usuário %1 não foi encontrado.").arg(idUsuarioEditando_));
    }
  } else {
    v.emplace_back(QStringLiteral("DATA_CADASTRO"), G::dataDoSistemaOuNula());
    v.emplace_back(QStringLiteral("USUARIO_CADASTRO"), textoOuNulo(G::USUARIO_LOGADO));
    b.inserir(QStringLiteral("USUARIOS"), QStringLiteral("ID_USUARIO"), v);
  }
  t.confirmar();
  alterando_ = false;
}

void form_Usuarios::fecharFrame() {
  LIMPA_TEXT_USUARIOS();
  ui->txt_senha->setEchoMode(QLineEdit::Password);
  ui->Frame_Usuarios->hide();
}

void form_Usuarios::cmd_Salvar_Click() {
  if (!camposPreenchidos()) return;
  try {
    SALVAR_USUARIOS();
  } catch (const ord::Erro& e) {
    // The frame stays as typed, so nothing is lost.
    ord::erro(QStringLiteral("Não foi possível gravar o usuário.\n") + e.texto());
    return;
  }
  fecharFrame();
  CARREGA_LISTVIEW_USUARIOS();
}

void form_Usuarios::cmd_FECHAR_Click() { fecharFrame(); }

void form_Usuarios::cmd_EXCLUIR_Click() {
  if (idUsuarioAtual_ == 0) return;
  if (!ord::pergunta(QStringLiteral("Deseja realmente Excluir esse Usuário?"), QStringLiteral("EXCLUINDO"))) return;
  const qint64 excluido = idUsuarioAtual_;
  try {
    EXCLUIR_USUARIO();
  } catch (const ord::Erro& e) {
    ord::erro(QStringLiteral("Não foi possível excluir o usuário.\n") + e.texto());
    return;
  }
  // A frame open on the deleted user closes; one open on another user keeps its typing.
  if (alterando_ && idUsuarioEditando_ == excluido && !ui->Frame_Usuarios->isHidden()) fecharFrame();
  CARREGA_LISTVIEW_USUARIOS();
}

void form_Usuarios::EXCLUIR_USUARIO() {
  auto& b = ord::CONEXAO_BANCO();
  ord::Transacao t(b);
  const int n = b.atualizar(QStringLiteral("USUARIOS"), QStringLiteral("ID_USUARIO"), idUsuarioAtual_,
                            {{QStringLiteral("DATA_ULT_ALT"), G::dataDoSistemaOuNula()},
                             {QStringLiteral("HORA_ULT_ALT"), ord::horaAoSegundo()},
                             {QStringLiteral("USUARIO_ULT_ALT"), textoOuNulo(G::USUARIO_LOGADO)},
                             {QStringLiteral("EXCLUIDO"), 1}});
  if (n == 0) throw ord::Recusa(QStringLiteral("O usuário %1 não foi encontrado.").arg(idUsuarioAtual_));
  t.confirmar();
}

void form_Usuarios::txt_senha_GotFocus() {
  if (!alterando_) ui->txt_senha->setEchoMode(QLineEdit::Normal);
}

void form_Usuarios::txt_senha_MouseDown() {
  if (alterando_) ui->txt_senha->setEchoMode(QLineEdit::Normal);
}

void form_Usuarios::txt_senha_MouseUp() {
  if (alterando_) ui->txt_senha->setEchoMode(QLineEdit::Password);
}
