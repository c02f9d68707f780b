#pragma once
// The tax-rate simulator: which ICMS situation and which amounts one product
// value gets between two states, without any invoice. Writes nothing.
#include <QWidget>

#include <memory>

#include "fiscal/mdl_funcoes_aliquotas.h"
#include "screen_kit/apoio_telas.h"

namespace Ui {
class Form_Aliquotas_Simulacao;
}

class Form_Aliquotas_Simulacao : public QWidget {
  Q_OBJECT

 public:
  explicit Form_Aliquotas_Simulacao(QWidget* parent = nullptr);
  ~Form_Aliquotas_Simulacao() override;

  // Rates of the destination (or of the NCM's exception there) and of the
  // origin (only its interstate rate counts), from the last simulation.
  const ALIQUOTAS_ICMS& aliquotasDestino() const { return destino_; }
  const ALIQUOTAS_ICMS& aliquotasOrigem() const { return origem_; }
  qint64 ID_NCM() const { return ncm_.id(); }

 public Q_SLOTS:
  void Form_Load();
  void cbo_NCM_Click();
  void cmd_Simuilar_Click();
  // Finds the situation from the choices and writes its amounts and outcome
  // text; writes nothing when the sale falls under none.
  void DESCOBRIR_ALIQUOTAS_ICMS_SITUACOES();

 protected:
  void showEvent(QShowEvent* ev) override;

 private:
  void preencherAliquotas();
  void limparResultados();
  void formatarValores();

  std::unique_ptr<Ui::Form_Aliquotas_Simulacao> ui;
  bool carregada_ = false;
  ALIQUOTAS_ICMS destino_;
  ALIQUOTAS_ICMS origem_;
  ord::EscolhaCombo ncm_;  // the NCM the box names, picked or typed
};
