#pragma once
// Columns of the invoicing lists: numbers formatted with a pattern, numbers
// as plain text, dates "dd/mm/yyyy". A Null leaves its cell empty.
#include "platform/formato.h"
#include "screen_kit/controle_cadastro.h"

namespace colunas_lista {

using Coluna = ord::ControleCadastro::Coluna;

inline Coluna numero(const QString& nome, int larguraTwips, const QString& padrao,
                     Qt::Alignment alinhamento = Qt::AlignRight) {
  return {larguraTwips, alinhamento, [nome, padrao](const ord::Linha& l) {
            return l.nulo(nome) ? QString() : ord::formatarNumero(l.numero(nome), padrao);
          }};
}

// The number as a box shows it without a pattern: 1234,5.
inline Coluna simples(const QString& nome, int larguraTwips, Qt::Alignment alinhamento = Qt::AlignRight) {
  return {larguraTwips, alinhamento,
          [nome](const ord::Linha& l) { return l.nulo(nome) ? QString() : ord::textoSimples(l.numero(nome)); }};
}

inline Coluna data(const QString& nome, int larguraTwips, Qt::Alignment alinhamento = Qt::AlignHCenter) {
  return {larguraTwips, alinhamento, [nome](const ord::Linha& l) { return ord::dataBr(l.data(nome)); }};
}

}  // namespace colunas_lista
