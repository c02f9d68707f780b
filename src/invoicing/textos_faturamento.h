#pragma once
// Texts the invoice screen's files share: its receiver tag and the titles and
// message more than one of its handlers show.
#include <QString>

namespace faturamento {

inline const QString kTela = QStringLiteral("Form_FATURAMENTO");
inline const QString kErro = QStringLiteral("ERRO");
inline const QString kErroPonto = QStringLiteral("ERRO.");
inline const QString kSalveCabecalho = QStringLiteral("Salve Primeiramente o Cabeçalho da Nota Fiscal");
inline const QString kLembreSalvar =
    QStringLiteral("Lembre-se de Salvar a Nota Fiscal ao Alterar/Adicionar informações");
inline const QString kTituloLembre = QStringLiteral("Salve a Nota Fiscal");

}  // namespace faturamento
