// Loaders of the installation's companies and of the users of a company.
#include <QComboBox>
#include <QSignalBlocker>

#include "foundation/mdl_funcoes.h"
#include "foundation/mdl_globais.h"
#include "lookups/mdl_load.h"
#include "lookups/mdl_load_comum.h"
#include "platform/banco.h"

namespace MDL_LOAD {

using namespace interno;

// Accepts any index, so a caller can pass currentIndex() unchecked: with nothing selected it is -1
// and the answer is 0. An entry whose data is no number also gives 0, which RETORNA_NOME_EMPRESA
// takes as no company.
qint64 ID_DO_ITEM(const QComboBox& cbo, int indice) {
  if (indice < 0 || indice >= cbo.count()) return 0;
  return cbo.itemData(indice).toLongLong();
}

// The LEFT JOIN and the CASE keep a company in the list even when its participant is missing or
// deleted; only its name is then NULL. Such a company counts in the returned total, so the total
// is that of live companies and not of named ones.
int LOAD_COMBO_EMPRESAS(QComboBox& cbo) {
  const auto linhas = ord::CONEXAO_BANCO().consultar(QStringLiteral(
      "SELECT EM.ID_EMPRESA, CASE WHEN E.EXCLUIDO = 0 THEN E.RazaoSocial ELSE NULL END AS Nome "
      "FROM EMPRESAS EM LEFT JOIN ENTIDADE E ON E.ID_ENTIDADE = EM.ID_ENTIDADE "
      "WHERE EM.EXCLUIDO = 0 ORDER BY EM.ID_ENTIDADE, EM.ID_EMPRESA"));
  // Fill only after the read succeeded, so a failure leaves the box as it was.
  const QSignalBlocker bloqueio(cbo);
  // Signals stay blocked until the function returns, so slots connected to the box do not run on a
  // half-filled list.
  cbo.clear();
  for (const auto& l : linhas) {
    cbo.addItem(l.texto(QStringLiteral("Nome")), l.inteiro(QStringLiteral("ID_EMPRESA")));
  }
  // Qt may select the first entry added to an empty box. This undoes it, so that a company is
  // chosen only by the user or the caller.
  cbo.setCurrentIndex(-1);
  return static_cast<int>(linhas.size());
}

// If a participant stands behind several live companies, the lowest company key is answered.
// Without one the invalid scalar converts to 0.
qint64 RETORNA_ID_EMPRESA(qint64 idEntidade) {
  return ord::CONEXAO_BANCO()
      .escalar(QStringLiteral("SELECT ID_EMPRESA FROM EMPRESAS WHERE ID_ENTIDADE = ? AND EXCLUIDO = 0 "
                              "ORDER BY ID_EMPRESA"),
               {idEntidade})
      .toLongLong();
}

// The reverse lookup has no condition on EXCLUIDO, so a deleted company still leads to its
// participant. An unknown key gives 0.
qint64 RETORNA_ID_ENTIDADE_EMPRESA(qint64 idEmpresa) {
  return ord::CONEXAO_BANCO()
      .escalar(QStringLiteral("SELECT ID_ENTIDADE FROM EMPRESAS WHERE ID_EMPRESA = ?"), {idEmpresa})
      .toLongLong();
}

// Works in two steps, from company to participant and from there to the legal name. A company that
// is missing or deleted is an error, but a deleted participant gives an empty name, because
// RETORNA_NOME_ENTIDADE answers that way.
QString RETORNA_NOME_EMPRESA(qint64 idEmpresa) {
  if (idEmpresa == 0) return {};
  const QVariant ent = ord::CONEXAO_BANCO().escalar(
      QStringLiteral("SELECT ID_ENTIDADE FROM EMPRESAS WHERE ID_EMPRESA = ? AND EXCLUIDO = 0"), {idEmpresa});
  if (!ent.isValid()) semRegistro(QStringLiteral("EMPRESAS"), idEmpresa);
  return RETORNA_NOME_ENTIDADE(ent.toLongLong(), 0);
}

void LOAD_COMBO_EMPRESAS_CNPJ(QComboBox& cbo) {
  // The rows are fetched before the box is touched, as in LOAD_COMBO_EMPRESAS. Here the INNER JOIN
  // drops a company without a participant, and a deleted participant still lends its name, since
  // only B.EXCLUIDO is tested.
  const auto linhas = ord::CONEXAO_BANCO().consultar(
      QStringLiteral("SELECT B.ID_EMPRESA, A.RazaoSocial, A.CNPJ FROM ENTIDADE A "
                     "INNER JOIN EMPRESAS B ON A.ID_ENTIDADE = B.ID_ENTIDADE WHERE B.EXCLUIDO = 0") +
      ordemTexto(QStringLiteral("A.RazaoSocial"), QStringLiteral("B.ID_EMPRESA")));
  const QSignalBlocker bloqueio(cbo);
  cbo.clear();
  for (const auto& l : linhas) {
    cbo.addItem(l.texto(QStringLiteral("RazaoSocial")) + QStringLiteral(" / ") +
                    MDL_FUNCOES::FORMATA_CNPJ_CPF(l.texto(QStringLiteral("CNPJ"))),
                l.inteiro(QStringLiteral("ID_EMPRESA")));
  }
  cbo.setCurrentIndex(-1);
}

// The result is the error text of a failed read. It is empty both after a good read and when no
// company is logged in, so a caller that must tell these apart has to look at the company itself.
// The box is emptied first in all cases.
std::optional<QString> LOAD_COMBO_USUARIOS_EMPRESA(QComboBox& cbo) {
  const QSignalBlocker bloqueio(cbo);
  cbo.clear();
  if (MDL_GLOBAIS::ID_EMPRESA_LOGADA == 0) return std::nullopt;
  std::optional<QString> falha;
  try {
    // Entries are added while the rows are still arriving, so a failure midway leaves part of the
    // list in the box. That is why the catch block clears it again.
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
  } catch (const ord::ErroBanco& e) {
    // A list passes over what it cannot read; the login then finds no user to
    // pick, and its caller says why.
    cbo.clear();
    falha = e.texto();
  }
  // Reached after a failure too, so both outcomes leave the box with nothing selected.
  cbo.setCurrentIndex(-1);
  return falha;
}

}  // namespace MDL_LOAD
