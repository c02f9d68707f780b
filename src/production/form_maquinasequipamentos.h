#pragma once
// The machines and equipment of the installation: a frame and its parts (the
// machine register, its history, its pictures); the screen keeps the load.
#include <memory>

#include "production/form_maquinasequipamentos_quadro.h"

namespace Ui {
class Form_MaquinasEquipamentos;
}

class MaquinaCadastro;
class HistoricoMaquina;
class ImagensDaMaquina;

class Form_MaquinasEquipamentos : public QWidget {
  Q_OBJECT

 public:
  explicit Form_MaquinasEquipamentos(QWidget* parent = nullptr);
  ~Form_MaquinasEquipamentos() override;

  qint64 maquinaAtual() const { return quadro_->documento(); }
  MaquinaCadastro& cadastro() const { return *maquina_; }
  HistoricoMaquina& historico() const { return *historico_; }

 public Q_SLOTS:
  void Form_Load();

 private:
  std::unique_ptr<Ui::Form_MaquinasEquipamentos> ui;
  QuadroMaquinas* quadro_ = nullptr;
  MaquinaCadastro* maquina_ = nullptr;
  HistoricoMaquina* historico_ = nullptr;
  ImagensDaMaquina* imagens_ = nullptr;
  bool carregada_ = false;
};
