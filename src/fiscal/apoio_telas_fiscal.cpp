#include "fiscal/apoio_telas_fiscal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "fiscal/chaves_fiscal.h"
#include "platform/banco.h"
#include "platform/formato.h"
#include "platform/prompt.h"

namespace ord::fiscal {

namespace {

void encher(QComboBox& cbo, const QString& sql, const QString& colunaId, const QString& colunaTexto) {
  // Read first, so a failure leaves the box as it was.
  const auto linhas = CONEXAO_BANCO().consultar(sql);
  const QSignalBlocker bloqueio(cbo);
  cbo.clear();
  for (const auto& l : linhas) {
    if (l.nulo(colunaTexto)) continue;
    cbo.addItem(l.texto(colunaTexto), l.inteiro(colunaId));
  }
  cbo.setCurrentIndex(-1);
  if (cbo.isEditable()) cbo.setEditText(QString());
}

}  // namespace

void carregarUfs(QComboBox& cbo) {
  encher(cbo, QStringLiteral("SELECT ID_ESTADO, UF FROM ESTADOS ORDER BY UF, ID_ESTADO"), QStringLiteral("ID_ESTADO"),
         QStringLiteral("UF"));
}

void carregarNcms(QComboBox& cbo) {
  encher(cbo, QStringLiteral("SELECT ID_NCM, NCM FROM NCM WHERE EXCLUIDO = 0 ORDER BY NCM, ID_NCM"),
         QStringLiteral("ID_NCM"), QStringLiteral("NCM"));
}

bool stNcmEstado(qint64 idNcm, const QString& uf) {
  if (idNcm == 0) return false;
  const qint64 estado = idEstado(uf);
  if (estado == 0) return false;
  auto& b = CONEXAO_BANCO();
  const auto l = b.primeira(QStringLiteral("SELECT ST FROM NCM_EXCECOES_ESTADO WHERE ID_NCM = ? AND ID_ESTADO = ? "
                                           "AND EXCLUIDO = 0 ORDER BY ID_NCM_EXCECAO") +
                                b.limite(1),
                            {idNcm, estado});
  return l && l->logico(QStringLiteral("ST"));
}

double aliquotaIpiNcm(qint64 idNcm) {
  if (idNcm == 0) return 0;
  return CONEXAO_BANCO().escalar(QStringLiteral("SELECT ALIQUOTA_IPI FROM NCM WHERE ID_NCM = ?"), {idNcm}).toDouble();
}

QString textoAliquota(double valor) { return formatarNumero(valor, QStringLiteral("0.##########")); }

std::optional<double> numeroDaCaixa(QLineEdit* caixa, const QString& rotulo) {
  const QString texto = caixa->text();
  if (texto.trimmed().isEmpty()) return 0.0;
  if (const auto v = lerNumeroBr(texto)) return v;
  aviso(QStringLiteral("O valor digitado em \"%1\" não é um número: \"%2\".\n"
                       "Digite o número com vírgula decimal, por exemplo 17,5.")
            .arg(rotulo, texto),
        Icone::Exclamacao, QStringLiteral("ATENÇÃO."));
  caixa->setFocus();
  caixa->selectAll();
  return std::nullopt;
}

}  // namespace ord::fiscal
