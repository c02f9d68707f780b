/*
 * Builds the price-list screen and gives its two parts what they share. The constructor makes the
 * common frame object and hands it to the list part and the row part, which reach each other's
 * registers through it. Form_Load then fills the combo boxes and starts both registers. The
 * helpers in listaprecos serve both parts: one words the bad-date message, the other shows an item
 * in a code box and a description box.
 */
#include "sales/form_listaprecos.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QStyle>

#include "foundation/mdl_funcoes_tela.h"
#include "platform/banco.h"
#include "platform/tela.h"
#include "sales/campos_vendas.h"
#include "sales/form_listaprecos_itens.h"
#include "sales/form_listaprecos_listas.h"
#include "ui_form_listaprecos.h"

using C = ord::ControleCadastro;

// ---------------------------------------------------------------- what the parts share

namespace listaprecos {

QString dataInvalida(const QString& rotulo) {
  return QStringLiteral("O texto digitado em \"%1\" não é uma data. Digite a data como DD/MM/AAAA.").arg(rotulo);
}

// Returns true only when a live item was found and both boxes were filled. For id 0 or a deleted
// item the boxes keep their text.
bool mostrarItem(qint64 id, QComboBox* codigo, QComboBox* descricao) {
  if (id == 0) return false;
  bool achou = false;
  vendas::carregarOuAvisar([&] {
    const auto l = ord::CONEXAO_BANCO().primeira(
        QStringLiteral("SELECT COD_INT_ITEM, DESCRI_INT_ITEM FROM ITEM WHERE ID_ITEM = ? AND EXCLUIDO = 0"), {id});
    if (!l) return;
    // Both boxes' change handlers drop the chosen item when they find the two boxes empty, so they
    // must not run while only one has been rewritten.
    const QSignalBlocker b1(codigo);
    const QSignalBlocker b2(descricao);
    C::definirTexto(codigo, l->texto(QStringLiteral("COD_INT_ITEM")));
    C::definirTexto(descricao, l->texto(QStringLiteral("DESCRI_INT_ITEM")));
    achou = true;
  });
  return achou;
}

}  // namespace listaprecos

Form_ListaPrecos::Form_ListaPrecos(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::Form_ListaPrecos>()) {
  ui->setupUi(this);
  ui->frmAguarde->setAutoFillBackground(true);
  ui->frmAguarde->hide();
  quadro_ = new QuadroListaPrecos(*this);
  // The list register first: the row register is locked on its list.
  listasPreco_ = new ListasPreco(*quadro_, ui.get());
  itensLista_ = new ItensListaPreco(*quadro_, ui.get());
  ord::CaixaPesquisa::icone(ui->cmd_Duplicar, QStyle::SP_FileDialogNewFolder);
  ord::CaixaPesquisa::icone(ui->cmd_Importar_ITENS, QStyle::SP_ArrowDown);
  ord::CaixaPesquisa::icone(ui->cmd_PESQUISAR, QStyle::SP_FileDialogContentsView);
  ord::CaixaPesquisa::icone(ui->cmd_ATUALIZAR, QStyle::SP_BrowserReload);
  ord::carregarAoMostrar(*this, carregada_, [this] { Form_Load(); });
  ord::FiltroTeclado::instalar(this);
}

// The parts go before the controls they watch.
Form_ListaPrecos::~Form_ListaPrecos() { delete quadro_; }

ord::ControleCadastro& Form_ListaPrecos::listas() const { return quadro_->listas(); }
ord::ControleCadastro& Form_ListaPrecos::itens() const { return quadro_->itens(); }

void Form_ListaPrecos::Form_Load() {
  carregada_ = true;
  MDL_FUNCOES::MARCA_TELA_STATUS(this, true, false);
  move(0, 0);
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  itensLista_->carregarCombos();
  listasPreco_->carregarCombos();
  // The row register starts first because the list register's hooks call into it.
  quadro_->itens().iniciar();
  quadro_->listas().iniciar();
}
