#pragma once
// Purchase requisitions of the logged-in company (one item, a quantity and
// the date it is needed by), in the register on its frame
// (form_requisicao_quadro.h). The clicked row is the current requisition: the
// one the edit frame opens, "EXCLUIR" deletes and the pending test looks at
// before a send or a cancel.
#include <QWidget>

#include <memory>

#include "screen_kit/controle_cadastro.h"

namespace Ui {
class form_Requisicao;
}

class QuadroRequisicao;
class RegistroRequisicao;

class form_Requisicao : public QWidget {
  Q_OBJECT

 public:
  explicit form_Requisicao(QWidget* parent = nullptr);
  ~form_Requisicao() override;

  RegistroRequisicao& registro() const { return *registro_; }
  qint64 requisicaoAtual() const;
  ord::ControleCadastro& requisicoes() const;

 public Q_SLOTS:
  void Form_Load();

 private:
  std::unique_ptr<Ui::form_Requisicao> ui;
  QuadroRequisicao* quadro_ = nullptr;
  RegistroRequisicao* registro_ = nullptr;
  bool carregada_ = false;
};
