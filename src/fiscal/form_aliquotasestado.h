#pragma once
// The ICMS defaults of every state and the interstate rate of every ordered
// pair of states. The rows come with the database; this screen only changes
// their rates.
#include <QWidget>

#include <memory>
#include <vector>

#include "platform/regra_coluna.h"

namespace ord {
class VigiaQuadro;
}
namespace Ui {
class Form_AliquotasEstado;
}

class Form_AliquotasEstado : public QWidget {
  Q_OBJECT

 public:
  explicit Form_AliquotasEstado(QWidget* parent = nullptr);
  ~Form_AliquotasEstado() override;

  qint64 ID_ESTADO_ESCOLHIDO() const { return idEstado_; }
  qint64 ID_ALIQ_INTER_ESCOLHIDA() const { return idPar_; }

  void CARREGA_LIST_VIEW_ESTADOS();
  void LIMPA_TEXT_ALIQ();
  void CARREGA_ALIQ_ESTADOS();
  // Writes the state frame into the state it was opened on. False, after
  // telling the user why, when nothing was written.
  bool SALVAR_ALIQ_ESTADO();
  void CARREGA_LIST_VIEW_ICMS_INTERESTADUAL();
  void LIMPA_TEXT_ALIQ_INTERSTUDAL();
  void CARREGA_ALIQ_INTERSTADUAL();
  // Writes the rate frame into the pair it was opened on; false as above.
  bool SALVAR_ALIQ_INTERSTADUAL();
  // The rules the frames read their boxes by (each names its box and
  // caption): the state's rates, and the pair's interstate rate.
  std::vector<ord::RegraColuna> regrasDoEstado() const;
  ord::RegraColuna regraInterestadual() const;

 public Q_SLOTS:
  void Form_Load();
  void lstv_Aliquotas_Click();
  void lstv_Aliquotas_DblClick();
  void cmd_SalvarUnidadeMedida_Click();
  void cmd_fechar_registro_Click();
  void lstv_Estados_Destino_Click();
  void lstv_Estados_Destino_DblClick();
  void cmd_salva_aliq_interestadual_Click();
  void cmd_fecha_aliq_interestadual_Click();

 protected:
  void showEvent(QShowEvent* ev) override;

 private:
  std::unique_ptr<Ui::Form_AliquotasEstado> ui;
  ord::VigiaQuadro* vigiaImpostos_ = nullptr;  // a save leaves the frame open, emptied
  bool carregada_ = false;
  // Chosen in the lists (0 = none).
  qint64 idEstado_ = 0;
  qint64 idPar_ = 0;
  // The state and the pair each frame was opened on; their saves go there.
  qint64 idEstadoQuadro_ = 0;
  qint64 idParQuadro_ = 0;
};
