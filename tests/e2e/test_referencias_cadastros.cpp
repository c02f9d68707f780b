// Nothing new points to a register another workstation deleted: a bank
// account under a deleted bank, an agreement under a deleted account, a
// boleto through a deleted agreement, a settlement into a deleted account, a
// title, an address or a contact of a deleted participant, a participant
// moved onto a deleted payment term, the instalments of a document whose
// payment term was deleted. Each writer is refused with the register's state
// named and nothing written (every row of the database as before); once the
// state is cleared the very same write goes through.
#include <gtest/gtest.h>

#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "entities/mdl_entidade.h"
#include "finance/mdl_baixas.h"
#include "finance/mdl_parcelas.h"
#include "finance/mdl_titulos.h"
#include "platform/banco.h"
#include "platform/erro.h"
#include "platform/gravacao.h"
#include "platform/recusa.h"
#include "sales/mdl_vales.h"
#include "support/banco_teste.h"
#include "support/copia_banco.h"
#include "support/mundo.h"

namespace test_referencias_cadastros {

namespace {

using namespace teste;

const ord::Carimbo kCarimbo{QDate(2024, 3, 5), QTime(10, 0, 0), QStringLiteral("ana")};

ord::Banco& b() { return ord::CONEXAO_BANCO(); }

// The register another workstation deletes: its table, key and the row of the world.
struct Alvo {
  QString tabela, chave;
  std::function<qint64(const Mundo&)> id;
};

// One row: the register deleted elsewhere, the write a screen makes, and what the user is told.
struct Caso {
  QString nome;
  Alvo alvo;
  std::function<void(const Mundo&)> gravar;
  QString mensagem;  // "%1": the register's key
};

// A new row through the shared writer, in one transaction, as a register's frame saves it.
std::function<void(const Mundo&)> nova(const ord::Tabela& t, std::function<ord::Valores(const Mundo&)> valores,
                                       std::function<qint64(const Mundo&)> pai = {}) {
  return [t, valores, pai](const Mundo& m) {
    ord::Transacao tr(b());
    ord::inserirLinha(b(), t, valores(m), kCarimbo, pai ? pai(m) : 0);
    tr.confirmar();
  };
}

const ord::Tabela kContas{.nome = QStringLiteral("BANCOS_CONTAS"),
                          .chave = QStringLiteral("ID_BANCO_CONTA"),
                          .pai = QStringLiteral("ID_BANCO")};
const ord::Tabela kConvenios{.nome = QStringLiteral("BANCOS_CONTAS_CONVENIOS"),
                             .chave = QStringLiteral("ID_BANCO_CONTA_CONVENIO"),
                             .pai = QStringLiteral("ID_BANCO_CONTA")};
const ord::Tabela kBoletos{.nome = QStringLiteral("BOLETOS"), .chave = QStringLiteral("ID_BOLETO")};
const ord::Tabela kEnderecos{.nome = QStringLiteral("ENTIDADE_ENDERECO"),
                             .chave = QStringLiteral("ID_ENTIDADE_END"),
                             .pai = QStringLiteral("ID_ENTIDADE")};
const ord::Tabela kContatos{.nome = QStringLiteral("ENTIDADE_CONTATO"),
                            .chave = QStringLiteral("ID_ENTIDADE_CONTATO"),
                            .pai = QStringLiteral("ID_ENTIDADE")};

// A title of 100,00 to the customer, as the title screen saves a new one.
qint64 titulo(const Mundo& m) {
  return ord::inserirLinha(b(), MDL_TITULOS::TABELA(),
                           {{QStringLiteral("ID_EMPRESA"), m.empresa},
                            {QStringLiteral("ID_ENTIDADE"), m.cliente},
                            {QStringLiteral("C_RECEBER"), 1},
                            {QStringLiteral("Titulo"), QStringLiteral("T-1")},
                            {QStringLiteral("Data_Vencimento"), QDate(2024, 4, 5)},
                            {QStringLiteral("Data_Vencimento_Inicial"), QDate(2024, 4, 5)},
                            {QStringLiteral("Valor"), 100.0},
                            {QStringLiteral("Valor_Final"), 100.0},
                            {QStringLiteral("Valor_Saldo"), 100.0}},
                           kCarimbo);
}

std::vector<Caso> casos() {
  const Alvo banco{QStringLiteral("BANCOS"), QStringLiteral("ID_BANCO"), [](const Mundo& m) { return m.banco; }};
  const Alvo conta{QStringLiteral("BANCOS_CONTAS"), QStringLiteral("ID_BANCO_CONTA"),
                   [](const Mundo& m) { return m.contaBanco; }};
  const Alvo convenio{QStringLiteral("BANCOS_CONTAS_CONVENIOS"), QStringLiteral("ID_BANCO_CONTA_CONVENIO"),
                      [](const Mundo& m) { return m.convenio; }};
  const Alvo cliente{QStringLiteral("ENTIDADE"), QStringLiteral("ID_ENTIDADE"), [](const Mundo& m) { return m.cliente; }};
  const Alvo prazo{QStringLiteral("FORMA_PGTO"), QStringLiteral("ID_FORMA_PGTO"), [](const Mundo& m) { return m.prazo; }};
  const QString bancoExcluido = QStringLiteral("O banco %1 foi excluído em outra estação. Nada foi gravado.");
  const QString contaExcluida = QStringLiteral("A conta bancária %1 foi excluída em outra estação. Nada foi gravado.");
  const QString convenioExcluido =
      QStringLiteral("O convênio de cobrança %1 foi excluído em outra estação. Nada foi gravado.");
  const QString participanteExcluido = MDL_ENTIDADE::MSG_PARTICIPANTE_EXCLUIDO;

  std::vector<Caso> r;
  r.push_back({QStringLiteral("bancos: nova conta, banco EXCLUIDO"), banco,
               nova(kContas, [](const Mundo&) { return ord::Valores{{QStringLiteral("Agencia"), QStringLiteral("2")}}; },
                    [](const Mundo& m) { return m.banco; }),
               bancoExcluido});
  r.push_back({QStringLiteral("bancos: novo convênio, conta EXCLUIDO"), conta,
               nova(kConvenios,
                    [](const Mundo&) { return ord::Valores{{QStringLiteral("ConvenioNumero"), QStringLiteral("9")}}; },
                    [](const Mundo& m) { return m.contaBanco; }),
               contaExcluida});
  r.push_back({QStringLiteral("boletos: novo, convênio EXCLUIDO"), convenio,
               nova(kBoletos,
                    [](const Mundo& m) {
                      return ord::Valores{{QStringLiteral("ID_EMPRESA"), m.empresa},
                                          {QStringLiteral("ID_ENTIDADE_SACADO"), m.cliente},
                                          {QStringLiteral("VALOR"), 10.0},
                                          {QStringLiteral("ID_BANCO"), m.banco},
                                          {QStringLiteral("ID_BANCO_CONTA"), m.contaBanco},
                                          {QStringLiteral("ID_BANCO_CONTA_CONVENIO"), m.convenio}};
                    }),
               convenioExcluido});
  // The settlement frame's save: the title held, the movement written, the title's totals.
  r.push_back({QStringLiteral("baixas: nova, conta bancária EXCLUIDO"), conta,
               [](const Mundo& m) {
                 ord::Transacao t(b());
                 const qint64 id = titulo(m);
                 MDL_BAIXAS::TRAVA_TITULO(b(), id);
                 ord::inserirLinha(b(), MDL_BAIXAS::TABELA_MOVIMENTOS(),
                                   {{QStringLiteral("Valor_Baixa"), 40.0},
                                    {QStringLiteral("Data_Baixa"), QDate(2024, 3, 5)},
                                    {QStringLiteral("ID_BANCO"), m.banco},
                                    {QStringLiteral("ID_BANCO_CONTA"), m.contaBanco}},
                                   kCarimbo, id);
                 MDL_BAIXAS::REGISTRA_BAIXA(b(), id);
                 t.confirmar();
               },
               contaExcluida});
  r.push_back({QStringLiteral("títulos: novo, participante EXCLUIDO"), cliente,
               [](const Mundo& m) {
                 ord::Transacao t(b());
                 titulo(m);
                 t.confirmar();
               },
               participanteExcluido});
  r.push_back({QStringLiteral("entidades: novo endereço, participante EXCLUIDO"), cliente,
               nova(kEnderecos, [](const Mundo&) { return ord::Valores{{QStringLiteral("Rua"), QStringLiteral("R")}}; },
                    [](const Mundo& m) { return m.cliente; }),
               participanteExcluido});
  r.push_back({QStringLiteral("entidades: novo contato, participante EXCLUIDO"), cliente,
               nova(kContatos, [](const Mundo&) { return ord::Valores{{QStringLiteral("Nome"), QStringLiteral("Rui")}}; },
                    [](const Mundo& m) { return m.cliente; }),
               participanteExcluido});
  // The participant register's save choosing a payment term deleted meanwhile.
  r.push_back({QStringLiteral("entidades: salva com forma de pagamento EXCLUIDO"), prazo,
               [](const Mundo& m) {
                 ord::Transacao t(b());
                 const qint64 id = ord::inserirLinha(
                     b(), MDL_ENTIDADE::TABELA(), {{QStringLiteral("RazaoSocial"), QStringLiteral("Novo")}}, kCarimbo);
                 ord::atualizarLinha(b(), MDL_ENTIDADE::TABELA(), id, {{QStringLiteral("ID_FORMA_PGTO"), m.prazo}},
                                     kCarimbo);
                 t.confirmar();
               },
               MDL_PARCELAS::MSG_FORMA_PGTO_EXCLUIDA});
  // A voucher saved with its payment term; the term deleted before its instalments are generated.
  r.push_back({QStringLiteral("vales: gera títulos, forma de pagamento EXCLUIDO"), prazo,
               [](const Mundo& m) {
                 namespace P = MDL_PARCELAS;
                 ord::Transacao t(b());
                 const qint64 vale = MDL_VALES::GRAVAR_CABECALHO(
                     b(), {.idEmpresa = m.empresa, .idFormaPgto = 0, .idEntidade = m.cliente}, kCarimbo);
                 b().executar(QStringLiteral("UPDATE VALES SET ID_FORMA_PGTO = ?, Data_Vale = ? WHERE ID_VALE = ?"),
                              {m.prazo, QDate(2024, 3, 5), vale});
                 const P::ResultadoGeracao g = P::PLANO_DE_PARCELAS(b(), P::Portador::Vale, vale);
                 if (g.estado == P::Geracao::Recusado) throw ord::Recusa(g.motivo);
                 t.confirmar();
               },
               MDL_PARCELAS::MSG_FORMA_PGTO_EXCLUIDA});
  return r;
}

class ReferenciasDosCadastros : public teste::ComBanco {
 protected:
  void SetUp() override {
    ComBanco::SetUp();
    if (IsSkipped()) return;
    mundo = construirMundo();
    // Another workstation: its own connection on PostgreSQL; on SQLite the
    // state is set underneath the same stale screen.
    if (GetParam() == ord::Motor::PostgreSQL) outra = bancoTeste().outraConexao();
  }
  void marcar(const Alvo& a, int valor) {
    ord::Banco& estacao = outra ? *outra : b();
    estacao.executar(QStringLiteral("UPDATE %1 SET EXCLUIDO = ? WHERE %2 = ?").arg(a.tabela, a.chave),
                     {valor, a.id(mundo)});
  }
  Mundo mundo;
  std::unique_ptr<ord::Banco> outra;
};

TEST_P(ReferenciasDosCadastros, NadaNovoApontaParaUmCadastroExcluidoEmOutraEstacao) {
  for (const Caso& c : casos()) {
    SCOPED_TRACE(c.nome.toStdString());
    marcar(c.alvo, 1);
    const QByteArray antes = resumoDasLinhas();
    try {
      c.gravar(mundo);
      ADD_FAILURE() << "gravado";
    } catch (const ord::Recusa& r) {
      EXPECT_EQ(r.texto(), c.mensagem.arg(c.alvo.id(mundo)));
    } catch (const ord::Erro& r) {
      ADD_FAILURE() << "não é uma recusa: " << r.texto().toStdString();
    }
    EXPECT_EQ(resumoDasLinhas(), antes);
    // Live again, the very same write goes through.
    marcar(c.alvo, 0);
    try {
      c.gravar(mundo);
    } catch (const ord::Erro& r) {
      ADD_FAILURE() << "recusado vivo: " << r.texto().toStdString();
    }
  }
}

}  // namespace

ORDANIX_NOS_DOIS_MOTORES(ReferenciasDosCadastros);

}  // namespace test_referencias_cadastros
