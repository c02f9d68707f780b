/*
 * Binds the contact list and frame of the participant screen to the ENTIDADE_CONTATO table. The
 * constructor describes table, columns, boxes and buttons to one ControleCadastro, registers it
 * with the screen's frame, and then connects the buttons and the frame's signals. The participant
 * reaches the contacts as the parent id: listasPedidas sets it from the open document and
 * listasLimpas sets it to 0.
 */
#include "entities/form_entidade_contatos.h"

#include "platform/dominio_numero.h"
#include "platform/referencia.h"

namespace {
using C = ord::ControleCadastro;

// A contact is a line of its participant: never written under a deleted one.
const ord::DominiosDaTabela kDominiosContatos(QStringLiteral("ENTIDADE_CONTATO"), {}, ord::marcas({"EXCLUIDO"}));
const ord::ReferenciasDaTabela kReferenciasContatos(QStringLiteral("ENTIDADE_CONTATO"),
                                                    {{QStringLiteral("ID_ENTIDADE"), QStringLiteral("ENTIDADE")}});
const ord::AlvoDeReferencia kAlvoContatos(
    {QStringLiteral("ENTIDADE_CONTATO"),
     QStringLiteral("ID_ENTIDADE_CONTATO"),
     {{QStringLiteral("EXCLUIDO"), QStringLiteral("O contato %1 foi excluído em outra estação. Nada foi gravado.")}}});
}  // namespace

ContatosEntidade::ContatosEntidade(QuadroEntidade& quadro, const ControlesContatosEntidade& controles)
    : ord::ParteDe<QuadroEntidade>(quadro), ui(controles) {
  // No hook object is passed, as the address part does, so what a contact shows and saves is set
  // by this description alone. Cargo and Fax are edited in the frame but have no column in the
  // list. The five actions named in botoesDaTela are the ones connected by hand below; keep the
  // two in step.
  contatos_ = new C(
      {
          .tabela = {.nome = QStringLiteral("ENTIDADE_CONTATO"),
                     .chave = QStringLiteral("ID_ENTIDADE_CONTATO"),
                     .pai = QStringLiteral("ID_ENTIDADE")},
          .lista = ui.lstv_Contatos,
          .quadro = ui.Frame_Contato,
          .adicionar = ui.cmd_AdicionarContatos,
          .excluir = ui.cmd_excluir_contato,
          .salvar = ui.cmd_SalvarContato,
          .fechar = ui.cmd_fechar_contato,
          .colunas = {ord::Coluna::oculto(QStringLiteral("ID_ENTIDADE")),
                      ord::Coluna::texto(QStringLiteral("Nome do Contato"), QStringLiteral("Nome"), 3000),
                      ord::Coluna::texto(QStringLiteral("Telefone"), QStringLiteral("Telefone"), 1800,
                                         Qt::AlignHCenter),
                      ord::Coluna::texto(QStringLiteral("Celular"), QStringLiteral("Celular"), 1800, Qt::AlignHCenter),
                      ord::Coluna::texto(QStringLiteral("ID Rádio"), QStringLiteral("Radio"), 1500),
                      ord::Coluna::texto(QStringLiteral("Skype"), QStringLiteral("Skype"), 1800),
                      ord::Coluna::texto(QStringLiteral("Departamento"), QStringLiteral("Departamento"), 2100),
                      ord::Coluna::texto(QStringLiteral("e-mail"), QStringLiteral("Email"), 3000)},
          .campos = {C::campoTexto(ui.txt_NomeContato, QStringLiteral("Nome")),
                     C::campoTexto(ui.txt_DepartamentoContato, QStringLiteral("Departamento")),
                     C::campoTexto(ui.txt_CargoContato, QStringLiteral("Cargo")),
                     C::campoTexto(ui.txt_EmailContato, QStringLiteral("Email")),
                     C::campoTexto(ui.txt_SkypeContato, QStringLiteral("Skype")),
                     C::campoTexto(ui.txt_TelefoenContato, QStringLiteral("Telefone")),
                     C::campoTexto(ui.txt_CelularContato, QStringLiteral("Celular")),
                     C::campoTexto(ui.txt_Nextel, QStringLiteral("Radio")),
                     C::campoTexto(ui.txt_fax_contato, QStringLiteral("Fax"))},
          .perguntaExcluir = {QStringLiteral("Deseja realmente Excluir esse Contato?"), QStringLiteral("EXCLUINDO")},
          .travadosNoQuadro = quadro.travadosNaLinha(),
          .botoesDaTela = ord::BotaoDaTela::Adicionar | ord::BotaoDaTela::Excluir | ord::BotaoDaTela::Salvar |
                          ord::BotaoDaTela::Fechar | ord::BotaoDaTela::DuploClique,
          .tituloErro = ord::kErro,
      },
      this);
  // Comes after contatos_ is assigned, because the frame receives a reference to the component
  // itself.
  quadro.registrarLinha(*contatos_, ord::QuadroDocumento::Aberto::qualquer);

  using P = ContatosEntidade;
  connect(ui.lstv_Contatos, &QTreeView::doubleClicked, this, &P::lstv_Contatos_DblClick);
  connect(ui.cmd_AdicionarContatos, &QAbstractButton::clicked, this, &P::cmd_AdicionarContatos_Click);
  connect(ui.cmd_SalvarContato, &QAbstractButton::clicked, this, &P::cmd_SalvarContato_Click);
  connect(ui.cmd_fechar_contato, &QAbstractButton::clicked, this, &P::cmd_fechar_contato_Click);
  connect(ui.cmd_excluir_contato, &QAbstractButton::clicked, this, &P::cmd_excluir_contato_Click);

  // Parent 0 stands for no saved participant. documento() is 0 for a new participant too, so
  // listasPedidas gives the same parent until the first save.
  connect(&quadro, &QuadroEntidade::listasLimpas, this, [this] { contatos_->definirPai(0); });
  connect(&quadro, &QuadroEntidade::listasPedidas, this, &P::CARREGA_LISTVIEW_CONTATOS);
  // Closing the record takes the same path as the contact frame's own close button, so no second
  // way of closing has to be kept up.
  connect(&quadro, &QuadroEntidade::registroFechado, this, &P::cmd_fechar_contato_Click);
  // The signal's flag goes straight to setEnabled: true enables the delete and add buttons, false
  // greys them out.
  connect(&quadro, &QuadroEntidade::botoesTravados, ui.cmd_excluir_contato, &QWidget::setEnabled);
  connect(&quadro, &QuadroEntidade::botoesTravados, ui.cmd_AdicionarContatos, &QWidget::setEnabled);
}
