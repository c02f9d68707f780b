#pragma once
// Rows the purchasing tests start from, written straight into the database.
#include <QDate>
#include <QString>

#include "foundation/mdl_globais.h"
#include "platform/banco.h"
#include "support/fabrica.h"

namespace teste::compras {

// Register rows with the keys a test names (supplier 3, product 44, cost
// centre 3...): real rows, as whatever a document points to is. PostgreSQL's
// key sequence is moved past them, so rows the test makes later take new keys.
inline void registrosDeTeste(ord::Banco& b, const QString& tabela, const QString& chave,
                             std::initializer_list<qint64> ids, const QString& outraColuna = {}) {
  for (const qint64 id : ids) {
    if (b.primeira(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(chave, tabela), {id})) continue;
    if (outraColuna.isEmpty()) {
      b.executar(QStringLiteral("INSERT INTO %2 (%1) VALUES (?)").arg(chave, tabela), {id});
    } else {
      // A column unique among live rows takes the key's negative: no test reads it.
      b.executar(QStringLiteral("INSERT INTO %2 (%1, %3) VALUES (?, ?)").arg(chave, tabela, outraColuna), {id, -id});
    }
  }
  if (b.motor() == ord::Motor::PostgreSQL) {
    b.escalar(QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), (SELECT MAX(%2) FROM %1))")
                  .arg(tabela.toLower(), chave.toLower()));
  }
}

// The companies the purchasing tests' rows are written for.
inline void empresasDeTeste(ord::Banco& b) {
  registrosDeTeste(b, QStringLiteral("EMPRESAS"), QStringLiteral("ID_EMPRESA"), {1, 7, 8, 9},
                   QStringLiteral("ID_ENTIDADE"));
}

enum class Estado { Pendente, Enviada, Cancelada };

struct NovaRequisicao {
  qint64 item = 0;
  double quantidade = 1;
  QDate prazo = QDate(2024, 3, 20);
  Estado estado = Estado::Pendente;
  qint64 empresa = 7;
  bool excluida = false;
  bool pedidoGerado = false;
  QString obs{};
  QString referencia{};
};

inline qint64 requisicao(ord::Banco& b, const NovaRequisicao& r) {
  return b.inserir("COMPRAS_REQUISICAO", "ID_REQUISICAO",
                   {{"ID_EMPRESA", r.empresa},
                    {"ID_ITEM", r.item},
                    {"QUANTIDADE", r.quantidade},
                    {"PRAZO_REQUISICAO", r.prazo},
                    {"SOLICITANTE", QStringLiteral("rui")},
                    {"OBS", r.obs.isEmpty() ? QVariant() : QVariant(r.obs)},
                    {"Referencia_Cliente", r.referencia.isEmpty() ? QVariant() : QVariant(r.referencia)},
                    {"APROVADA", r.estado == Estado::Enviada ? 1 : 0},
                    {"REPROVADA", r.estado == Estado::Cancelada ? 1 : 0},
                    {"Pedido_Gerado", r.pedidoGerado ? 1 : 0},
                    {"EXCLUIDO", r.excluida ? 1 : 0},
                    {"DATA_CADASTRO", QDate(2024, 3, 1)},
                    {"USUARIO_CADASTRO", QStringLiteral("rui")}});
}

struct NovaCotacao {
  qint64 requisicao = 0;
  qint64 fornecedor = 0;
  double subtotal = 0;
  bool gerarPedido = false;
  bool pedidoGerado = false;
  bool excluida = false;
  double original = 0;
};

inline qint64 cotacao(ord::Banco& b, const NovaCotacao& c) {
  return b.inserir("COMPRAS_COTACAO", "ID_COTACAO",
                   {{"ID_EMPRESA", 7},
                    {"ID_REQUISICAO", c.requisicao},
                    {"ID_ENTIDADE", c.fornecedor},
                    {"ID_MOEDA", 1},
                    {"Quantidade", 1},
                    {"Valor_Original", c.original},
                    {"Valor_Unitario", c.original},
                    {"SubTotal", c.subtotal},
                    {"Prazo_Entrega", QDate(2024, 4, 1)},
                    {"Gerar_Pedido", c.gerarPedido ? 1 : 0},
                    {"Pedido_Gerado", c.pedidoGerado ? 1 : 0},
                    {"EXCLUIDO", c.excluida ? 1 : 0}});
}

// A user who may approve quotations up to `limite` (NULL when nothing), logged in.
inline qint64 aprovadorLogado(ord::Banco& b, const QVariant& limite, bool direito = true, bool master = false) {
  QStringList direitos;
  if (direito) direitos << QStringLiteral("Aprovar_Cotacao");
  if (master) direitos << QStringLiteral("Master");
  const qint64 id = teste::criarUsuario({.usuario = QStringLiteral("bia"), .senha = QStringLiteral("x"),
                                         .nomeCompleto = QStringLiteral("Bia"), .direitos = direitos});
  b.executar(QStringLiteral("UPDATE USUARIOS SET Valor_Aprovado = ? WHERE ID_USUARIO = ?"), {limite, id});
  MDL_GLOBAIS::ID_USUARIO_LOGADO = id;
  MDL_GLOBAIS::CONTA_INTERNA_LOGADA = false;
  return id;
}

}  // namespace teste::compras
