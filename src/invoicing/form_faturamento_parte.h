#pragma once
// What every part of the invoice screen holds: the screen it belongs to (the
// other parts are reached through it). Each part holds the typed pointers of
// its own controls (form_faturamento_controles.h) as `ui`. A part is a child
// of the screen and lives as long as it.
#include <QObject>

class Form_FATURAMENTO;

class ParteFaturamento : public QObject {
 protected:
  explicit ParteFaturamento(Form_FATURAMENTO& tela);

  Form_FATURAMENTO& tela_;
};
