#pragma once
// The machines screen's frame (ord::QuadroDocumento): the machine open in the
// screen (its document, ID_MAQUINA_ATUAL), whose stoppages and pictures the
// other parts list, and what the parts share. Each register component keeps
// its own mode (an open frame is an edit): the frame's modes are never set.
#include "production/form_maquinasequipamentos_controles.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/quadro_documento.h"

// A list clicked while empty, or a picture that cannot be shown.
inline const QString kNadaParaSelecionar = QStringLiteral("Nada Para selecionar.");

class QuadroMaquinas : public ord::QuadroDocumento {
  Q_OBJECT

 public:
  explicit QuadroMaquinas(QWidget& tela) : ord::QuadroDocumento(tela) {}

  // Opened by the machine part: the history and the pictures, on documentoTrocado,
  // close and empty their frames and list the rows of `id` (0: none).
  void abrirMaquina(qint64 id) {
    definirDocumento(id);
    trocarDocumento();
  }

  // No machine saved yet: the message is shown and true answered.
  bool semMaquina() const {
    if (documento() != 0) return false;
    ord::erro(QStringLiteral("Máquina / Equipamento não Encontrado. Salve primeiramente o Cabeçalho"), ord::kErro);
    return true;
  }

  // Shown after the commit of a header or stoppage save.
  static void salvoComSucesso() {
    ord::aviso(QStringLiteral("Salvo com Sucesso"), ord::Icone::Informacao, QStringLiteral("SALVANDO"));
  }
};
