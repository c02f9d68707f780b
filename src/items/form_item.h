#pragma once
// The item register and technical sheet, in two views (the list, the edit
// view of one item with its tabs): a frame (form_item_quadro.h) and its
// parts; the screen keeps the load, activation and keys.
#include <memory>

#include "items/form_item_quadro.h"

namespace Ui {
class form_ITEM;
}
class ListaItens;
class RegistroItem;
class EstruturaItem;
class FolhaProcessosItem;
class RoteirosItem;

class form_ITEM : public QWidget {
  Q_OBJECT

 public:
  explicit form_ITEM(QWidget* parent = nullptr);
  ~form_ITEM() override;

  qint64 ID_ITEM_ATUAL() const { return quadro_->documento(); }
  bool Alterando() const { return quadro_->Alterando(); }

  ord::ControleCadastro& itens() const { return quadro_->itens(); }
  ListaItens& listaItens() const { return *lista_; }
  RegistroItem& registroItem() const { return *registro_; }
  EstruturaItem& estruturaItem() const { return *estrutura_; }
  FolhaProcessosItem& folhaProcessosItem() const { return *folhaProcessos_; }
  RoteirosItem& roteirosItem() const { return *roteiros_; }

 public Q_SLOTS:
  // Called by name by the goods receipt, which opens this screen through the
  // screen registry, for a product not registered: a new item whose commercial
  // description (the internal one follows) is the receipt's product text.
  // Nothing is written: the user completes the item and saves it.
  void NOVO_ITEM_RECEBIMENTO(const QString& produto);
  void Form_Load();
  void Form_Activate();

 private:
  // Enter, the apostrophe and Esc are the keyboard filter's; F2 starts a new
  // item in either view, dropping what the edit view held.
  void Form_KeyDown(int tecla);

  std::unique_ptr<Ui::form_ITEM> ui;
  QuadroItem* quadro_ = nullptr;
  RegistroItem* registro_ = nullptr;
  ListaItens* lista_ = nullptr;
  EstruturaItem* estrutura_ = nullptr;
  FolhaProcessosItem* folhaProcessos_ = nullptr;
  RoteirosItem* roteiros_ = nullptr;
  bool carregada_ = false;
};
