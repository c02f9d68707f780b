#pragma once
// The register of participants (customers, suppliers, carriers, employees):
// a frame (form_entidade_quadro.h) and its parts; the screen keeps load,
// activation and close.
//
// The screen is in one of three states: the list (no participant open), a
// new participant (not saved yet: addresses, contacts and the notice
// settings wait for the first save) and an existing participant.
#include <memory>

#include "entities/form_entidade_contatos.h"
#include "entities/form_entidade_enderecos.h"
#include "entities/form_entidade_lista.h"
#include "entities/form_entidade_quadro.h"
#include "entities/form_entidade_registro.h"

namespace Ui {
class Form_ENTIDADE;
}

class Form_ENTIDADE : public QWidget {
  Q_OBJECT

 public:
  explicit Form_ENTIDADE(QWidget* parent = nullptr);
  ~Form_ENTIDADE() override;

  // The participant on screen (0: a new one, or none), as the frame holds it.
  qint64 COD_ENTIDADE() const { return quadro_->documento(); }

  ListaEntidades& lista() const { return *lista_; }
  RegistroEntidade& registro() const { return *registro_; }
  EnderecosEntidade& enderecos() const { return *enderecos_; }
  ContatosEntidade& contatos() const { return *contatos_; }
  ord::ControleCadastro& entidades() const { return quadro_->entidades(); }

 public Q_SLOTS:
  void Form_Load();

 protected:
  void closeEvent(QCloseEvent* ev) override;

 private:
  std::unique_ptr<Ui::Form_ENTIDADE> ui;
  QuadroEntidade* quadro_ = nullptr;
  RegistroEntidade* registro_ = nullptr;
  EnderecosEntidade* enderecos_ = nullptr;
  ContatosEntidade* contatos_ = nullptr;
  ListaEntidades* lista_ = nullptr;
  bool carregada_ = false;
};
