/*
 * Holds constant texts and no logic; as inline variables they can be included by several sources
 * without a duplicate definition, and each text stays one object.
 */
#pragma once
// The checks that stop the NF-e file, with their messages.
#include <QString>

namespace MDL_NF_ELETRONICA::interno {

// Before the save dialog.
inline const QString PARADA_NOTA = QStringLiteral("Nota Fiscal não encontrada.");
inline const QString PARADA_EMITENTE = QStringLiteral("Emitente não encontrado.");
inline const QString PARADA_ENDERECO_EMITENTE = QStringLiteral("Endereço do Emitente não encontrado.");
// States that nothing was generated, which is true only while this stop comes before any writing.
inline const QString PARADA_ITENS_INCOMPLETOS =
    QStringLiteral("O arquivo não foi gerado: há itens da nota sem unidade de medida ou sem NCM");
// Names the invoice item as well as the item's register, because both may need the correction.
inline const QString ORIENTACAO_ITENS_INCOMPLETOS =
    QStringLiteral("Informe a unidade e o NCM no item da nota (e no cadastro do item) e gere o arquivo de novo.");
// After it.
inline const QString PARADA_CLIENTE = QStringLiteral("Cliente não encontrado.");
inline const QString PARADA_ENDERECO_CLIENTE = QStringLiteral("Endereço do Cliente não encontrado.");
inline const QString PARADA_ITENS = QStringLiteral("O(s) Produto(s) da Nota Fiscal não foram encontrados.");

inline const QString TITULO_ERRO = QStringLiteral("Erro.");

}  // namespace MDL_NF_ELETRONICA::interno
