#pragma once
// Purchase requisitions of the logged-in company: one item, a quantity and
// the date it is needed by. The list shows one state at a time (waiting,
// sent to quotation, cancelled) within a range of requisition dates; the
// waiting ones carry tick boxes, and the ticked ones are sent to quotation or
// cancelled together. The clicked row is the current requisition: the one the
// edit frame opens, "EXCLUIR" deletes and the pending test looks at before a
// send or a cancel. It stays current across reloads until another row is
// clicked or "ADICIONAR" begins a new one.
#include <QWidget>

#include <memory>

#include "screen_kit/controle_cadastro.h"

namespace Ui {
class form_Requisicao;
}

class QuadroRequisicao;
class EntradaRequisicao;
class ListaRequisicoes;

class form_Requisicao : public QWidget {
  Q_OBJECT

 public:
  explicit form_Requisicao(QWidget* parent = nullptr);
  ~form_Requisicao() override;

  ListaRequisicoes& lista() const { return *lista_; }
  qint64 requisicaoAtual() const;
  ord::ControleCadastro& requisicoes() const;

 public Q_SLOTS:
  void Form_Load();

 private:
  std::unique_ptr<Ui::form_Requisicao> ui;
  QuadroRequisicao* quadro_ = nullptr;
  EntradaRequisicao* entrada_ = nullptr;
  ListaRequisicoes* lista_ = nullptr;
  bool carregada_ = false;
};
