// Loaders of companies, users and the participant look-ups the login uses.
#include <QComboBox>
#include <QSignalBlocker>

#include "foundation/mdl_globais.h"
#include "lookups/mdl_load.h"
#include "platform/banco.h"

namespace MDL_LOAD {

qint64 ID_DO_ITEM(const QComboBox& cbo, int indice) {
  if (indice < 0 || indice >= cbo.count()) return 0;
  return cbo.itemData(indice).toLongLong();
}

int LOAD_COMBO_EMPRESAS(QComboBox& cbo) {
  const auto linhas = ord::CONEXAO_BANCO().consultar(QStringLiteral(
      "SELECT EM.ID_EMPRESA, CASE WHEN E.EXCLUIDO = 0 THEN E.RazaoSocial ELSE NULL END AS Nome "
      "FROM EMPRESAS EM LEFT JOIN ENTIDADE E ON E.ID_ENTIDADE = EM.ID_ENTIDADE "
      "WHERE EM.EXCLUIDO = 0 ORDER BY EM.ID_ENTIDADE, EM.ID_EMPRESA"));
  // Fill only after the read succeeded, so a failure leaves the box as it was.
  const QSignalBlocker bloqueio(cbo);
  cbo.clear();
  for (const auto& l : linhas) {
    cbo.addItem(l.texto(QStringLiteral("Nome")), l.inteiro(QStringLiteral("ID_EMPRESA")));
  }
  cbo.setCurrentIndex(-1);
  return static_cast<int>(linhas.size());
}

qint64 RETORNA_ID_EMPRESA(qint64 idEntidade) {
  return ord::CONEXAO_BANCO()
      .escalar(QStringLiteral("SELECT ID_EMPRESA FROM EMPRESAS WHERE ID_ENTIDADE = ? AND EXCLUIDO = 0 "
                              "ORDER BY ID_EMPRESA"),
               {idEntidade})
      .toLongLong();
}

qint64 RETORNA_ID_ENTIDADE_EMPRESA(qint64 idEmpresa) {
  return ord::CONEXAO_BANCO()
      .escalar(QStringLiteral("SELECT ID_ENTIDADE FROM EMPRESAS WHERE ID_EMPRESA = ?"), {idEmpresa})
      .toLongLong();
}

qint64 RETORNA_ID_ENTIDADE(const QString& nome, int seletor) {
  auto& b = ord::CONEXAO_BANCO();
  const QString coluna = seletor == 1 ? QStringLiteral("Fantasia") : QStringLiteral("RazaoSocial");
  return b
      .escalar(QStringLiteral("SELECT ID_ENTIDADE FROM ENTIDADE WHERE ") + b.comparaTexto(coluna) +
                   QStringLiteral(" = ") + b.comparaTexto(QStringLiteral("?")) +
                   QStringLiteral(" AND EXCLUIDO = 0 ORDER BY ID_ENTIDADE"),
               {nome})
      .toLongLong();
}

QString RETORNA_NOME_ENTIDADE(qint64 idEntidade, int seletor) {
  if (idEntidade == 0) return {};
  QString coluna = QStringLiteral("RazaoSocial");
  if (seletor == 1) coluna = QStringLiteral("Fantasia");
  else if (seletor == 2) coluna = QStringLiteral("CNPJ");
  return ord::CONEXAO_BANCO()
      .escalar(QStringLiteral("SELECT %1 FROM ENTIDADE WHERE ID_ENTIDADE = ? AND EXCLUIDO = 0").arg(coluna),
               {idEntidade})
      .toString();
}

std::optional<QString> RETORNA_UF_ENTIDADE(qint64 idEntidade) {
  const auto l = ord::CONEXAO_BANCO().primeira(
      QStringLiteral("SELECT ID_ESTADO FROM ENTIDADE_ENDERECO WHERE ID_ENTIDADE = ? AND TIPO_END = ? "
                     "AND EXCLUIDO = 0 ORDER BY ID_ENTIDADE_END"),
      {idEntidade, QStringLiteral("Principal")});
  if (!l) return std::nullopt;
  return RETORNA_UF(l->inteiro(QStringLiteral("ID_ESTADO")));
}

QString RETORNA_UF(qint64 idEstado) {
  if (idEstado == 0) return {};
  return ord::CONEXAO_BANCO()
      .escalar(QStringLiteral("SELECT UF FROM ESTADOS WHERE ID_ESTADO = ?"), {idEstado})
      .toString();
}

void LOAD_COMBO_USUARIOS_EMPRESA(QComboBox& cbo) {
  const QSignalBlocker bloqueio(cbo);
  cbo.clear();
  if (MDL_GLOBAIS::ID_EMPRESA_LOGADA == 0) return;
  try {
    ord::CONEXAO_BANCO().percorrer(
        QStringLiteral("SELECT ID_USUARIO, Usuario, Nome_Completo FROM CON_USUARIO_EMPRESA "
                       "WHERE ID_EMPRESA = ? AND Habilitada = 1 "
                       "ORDER BY ORD_NORM(Usuario) NULLS FIRST, Usuario, ID_USUARIO"),
        {MDL_GLOBAIS::ID_EMPRESA_LOGADA}, [&](const ord::Linha& l) {
          cbo.addItem(l.texto(QStringLiteral("Usuario")) + QStringLiteral(" / ") +
                          l.texto(QStringLiteral("Nome_Completo")),
                      l.inteiro(QStringLiteral("ID_USUARIO")));
          return true;
        });
  } catch (const ord::ErroBanco&) {
    // A list passes over what it cannot read; the login then finds no user to pick.
    cbo.clear();
  }
  cbo.setCurrentIndex(-1);
}

}  // namespace MDL_LOAD
