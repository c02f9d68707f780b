#pragma once
// The coded NF-e values whose lists are fixed in the program, not read from a
// table. Each entry is the code, " - " and a description; the screens store
// the text as it stands, code first, and the NF-e writers take the leading code.
#include <QStringList>

namespace CODIGOS_NFE {

// "1" to "999".
QStringList SERIES();

inline const QStringList TIPO_OPERACAO = {QStringLiteral("0 - Entrada"), QStringLiteral("1 - Saida")};
inline const QStringList DESTINO_OPERACAO = {QStringLiteral("1 - Operação interna"),
                                             QStringLiteral("2 - Operação interestadual"),
                                             QStringLiteral("3 - Operação com exterior")};
// No code 8.
inline const QStringList TIPO_EMISSAO = {
    QStringLiteral("1 - Emissão normal"),     QStringLiteral("2 - Contigência FS-IA"),
    QStringLiteral("3 - Contigência SCAN"),   QStringLiteral("4 - Contigência DPEC"),
    QStringLiteral("5 - Contigência FS-DA"),  QStringLiteral("6 - Contigência SVC-AN"),
    QStringLiteral("7 - Contigência SVC-RS"), QStringLiteral("9 - Contigência off-line da NFC-e")};
inline const QStringList FINALIDADE_EMISSAO = {QStringLiteral("1 - NFe Normal"), QStringLiteral("2 - NFe Complementar"),
                                               QStringLiteral("3 - NFe Ajuste"),
                                               QStringLiteral("4 - Devolução de Mecadoria")};
inline const QStringList CONSUMIDOR_FINAL = {QStringLiteral("0 - Normal"), QStringLiteral("1 - Consumidor Final")};
// Added after the natures of operation read from the database.
inline const QStringList NATUREZA_OPERACAO = {QStringLiteral("1 - NFe Normal"), QStringLiteral("2 - NFe Complementar"),
                                              QStringLiteral("3 - NFe Ajuste")};
inline const QStringList MEIO_PAGAMENTO = {
    QStringLiteral("01 - Dinheiro"),           QStringLiteral("02 - Cheque"),
    QStringLiteral("03 - Cartão de Crédito"),  QStringLiteral("04 - Cartão de Débito"),
    QStringLiteral("05 - Cartão Loja"),        QStringLiteral("10 - Vale Alimentação"),
    QStringLiteral("11 - Vale Refeição"),      QStringLiteral("12 - Vale Presente"),
    QStringLiteral("13 - Vale Combustível"),   QStringLiteral("14 - Duplicata Mercantil"),
    QStringLiteral("15 - Boleto Bancário"),    QStringLiteral("16 - Depósito Bancário"),
    QStringLiteral("17 - (PIX)"),              QStringLiteral("18 - Transferência bancária"),
    QStringLiteral("19 - Fidelidade|Cashback"), QStringLiteral("90 - Sem Pagamento"),
    QStringLiteral("99 - Outros")};
inline const QString MEIO_PAGAMENTO_OUTROS = QStringLiteral("99 - Outros");
inline const QStringList TIPO_PAGAMENTO = {QStringLiteral("0 - Pagamento à vista"),
                                           QStringLiteral("1 - Pagamento à prazo")};
inline const QStringList MODALIDADE_FRETE = {QStringLiteral("0 - do emitente"),
                                             QStringLiteral("1 - do destinatário/remtente"),
                                             QStringLiteral("2 - de terceiros"), QStringLiteral("9 - Sem Frete")};

// The template screen's own lists, which its stored templates were made
// with: a shorter list of payment means, and trailing blanks after the last
// entry of the payment means and of the emission types.
QStringList TIPO_EMISSAO_MODELO();
QStringList MEIO_PAGAMENTO_MODELO();

}  // namespace CODIGOS_NFE
