#include "screen_kit/quadro_documento.h"

#include <QAbstractButton>
#include <QWidget>

namespace ord {

QuadroDocumento::QuadroDocumento(QWidget& tela, qint64& chave, bool& alterandoCabecalho, bool& alterandoLinha)
    : QObject(&tela), tela_(tela), chave_(&chave), alterandoCabecalho_(&alterandoCabecalho), alterandoLinha_(&alterandoLinha) {}

QuadroDocumento::QuadroDocumento(QWidget& tela) : QObject(&tela), tela_(tela) {}

void QuadroDocumento::botoesDoDocumento(std::initializer_list<QAbstractButton*> botoes) {
  botoes_.assign(botoes.begin(), botoes.end());
}

void QuadroDocumento::habilitarBotoesDoDocumento(bool habilitar) {
  for (QAbstractButton* b : botoes_) b->setEnabled(habilitar);
}

}  // namespace ord
