#pragma once
// The current company's price lists, a document screen in two parts on its
// frame (form_listaprecos_quadro.h): the lists (the list of lists with each
// list's live-row count, the open list's header, the copy of a list and the
// filter area; ListasPreco) and the rows of the open list (their list, the
// row frame and the fill of the list with every item; ItensListaPreco). The
// screen keeps load, keys and what the tests reach.
#include <QWidget>

#include <memory>

namespace Ui {
class Form_ListaPrecos;
}
namespace ord {
class ControleCadastro;
}

class QuadroListaPrecos;
class ListasPreco;
class ItensListaPreco;

class Form_ListaPrecos : public QWidget {
  Q_OBJECT

 public:
  explicit Form_ListaPrecos(QWidget* parent = nullptr);
  ~Form_ListaPrecos() override;

  // The parts, and their components (tests drive them).
  ListasPreco& listasPreco() const { return *listasPreco_; }
  ItensListaPreco& itensLista() const { return *itensLista_; }
  ord::ControleCadastro& listas() const;
  ord::ControleCadastro& itens() const;

 public Q_SLOTS:
  void Form_Load();

 private:
  std::unique_ptr<Ui::Form_ListaPrecos> ui;
  QuadroListaPrecos* quadro_ = nullptr;
  ListasPreco* listasPreco_ = nullptr;
  ItensListaPreco* itensLista_ = nullptr;
  bool carregada_ = false;
};
