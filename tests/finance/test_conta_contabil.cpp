// The account of a posting, from the account map.
#include <gtest/gtest.h>

#include <array>

#include "finance/apoio_financeiro.h"
#include "finance/mdl_funcoes_financeiro.h"
#include "support/banco_teste.h"

namespace test_conta_contabil {

namespace {

namespace F = MDL_FUNCOES_FINANCEIRO;

class ContaContabil : public teste::ComBanco {};

// The flags each kind asks for, by kind.
const std::array<const char*, 12> kMarcas = {
    "Fornecedor Provisao Credito", "Fornecedor Provisao Debito", "Fornecedor Baixa Credito",
    "Fornecedor Baixa Debito",     "Cliente Provisao Credito",   "Cliente Provisao Debito",
    "Cliente Baixa Credito",       "Cliente Baixa Debito",       "Desconto Credito",
    "Desconto Debito",             "Acrescimento Credito",       "Acrescimento Debito",
};

// A row with exactly the flags of one kind answers that kind and no other:
// no kind's flags are all among another kind's.
TEST_P(ContaContabil, CadaTipoProcuraAsSuasMarcas) {
  const qint64 emp = 3;
  const qint64 ent = teste::participante("Cliente e Fornecedor");
  for (int tipo = 0; tipo < 12; ++tipo) {
    SCOPED_TRACE(kMarcas[tipo]);
    db().executar("DELETE FROM PLANO_DE_CONTAS_MAPA");
    teste::linhaMapa(emp, ent, 900 + tipo, kMarcas[tipo]);
    for (int pedido = 0; pedido < 12; ++pedido) {
      const qint64 esperado = pedido == tipo ? 900 + tipo : 0;
      EXPECT_EQ(F::RETORNA_CONTA_CONTABIL(emp, ent, pedido), esperado) << "tipo pedido " << pedido;
    }
  }
}

struct CasoMapa {
  const char* nome;
  qint64 empresa;
  int entidade;  // 1: A, 2: B, 0: none
  int tipo;
  qint64 conta;
};

TEST_P(ContaContabil, MapaDeSeisLinhas) {
  const qint64 a = teste::participante("A");
  const qint64 b = teste::participante("B");
  teste::linhaMapa(1, a, 40101, "Fornecedor Provisao Credito Debito");
  teste::linhaMapa(1, a, 40102, "Desconto Credito");
  teste::linhaMapa(1, b, 40103, "Cliente Baixa Credito Desconto");
  teste::linhaMapa(1, b, 40104, "Cliente Baixa Credito");
  teste::linhaMapa(1, a, 40105, "Cliente Provisao Debito", true);
  teste::linhaMapa(2, a, 40106, "Cliente Provisao Credito");
  const CasoMapa casos[] = {
      {"crédito e débito: o crédito do fornecedor", 1, 1, F::CONTA_FORNECEDOR_PROVISAO_CREDITO, 40101},
      {"crédito e débito: o débito do fornecedor", 1, 1, F::CONTA_FORNECEDOR_PROVISAO_DEBITO, 40101},
      {"a provisão não serve à baixa", 1, 1, F::CONTA_FORNECEDOR_BAIXA_CREDITO, 0},
      {"o fornecedor não serve ao cliente", 1, 1, F::CONTA_CLIENTE_PROVISAO_CREDITO, 0},
      {"desconto sem parte serve a qualquer título", 1, 1, F::CONTA_DESCONTO_CREDITO, 40102},
      {"desconto a crédito não serve ao débito", 1, 1, F::CONTA_DESCONTO_DEBITO, 0},
      {"linha de baixa com desconto responde 6", 1, 2, F::CONTA_CLIENTE_BAIXA_CREDITO, 40103},
      {"e também 8", 1, 2, F::CONTA_DESCONTO_CREDITO, 40103},
      {"duas linhas servem: a primeira cadastrada", 1, 2, F::CONTA_CLIENTE_BAIXA_CREDITO, 40103},
      {"linha excluída não responde", 1, 1, F::CONTA_CLIENTE_PROVISAO_DEBITO, 0},
      {"cada empresa tem o seu mapa", 2, 1, F::CONTA_CLIENTE_PROVISAO_CREDITO, 40106},
      {"empresa sem mapa", 3, 1, F::CONTA_FORNECEDOR_PROVISAO_CREDITO, 0},
      {"empresa zero", 0, 1, F::CONTA_FORNECEDOR_PROVISAO_CREDITO, 0},
      {"participante zero", 1, 0, F::CONTA_FORNECEDOR_PROVISAO_CREDITO, 0},
      {"tipo 12", 1, 1, 12, 0},
      {"tipo -1", 1, 1, -1, 0},
  };
  for (const CasoMapa& c : casos) {
    SCOPED_TRACE(c.nome);
    const qint64 ent = c.entidade == 1 ? a : c.entidade == 2 ? b : 0;
    EXPECT_EQ(F::RETORNA_CONTA_CONTABIL(c.empresa, ent, c.tipo), c.conta);
  }
  // The row added first answers, whatever order the engine keeps: after the
  // first one is rewritten (PostgreSQL moves an updated row to the end).
  db().executar("UPDATE PLANO_DE_CONTAS_MAPA SET DATA_ULT_ALT = ? WHERE ID_PLANO_DE_CONTA = 40103",
                {QDate(2024, 1, 2)});
  EXPECT_EQ(F::RETORNA_CONTA_CONTABIL(1, b, F::CONTA_CLIENTE_BAIXA_CREDITO), 40103);
  // Deleting it hands the posting to the other row.
  db().executar("UPDATE PLANO_DE_CONTAS_MAPA SET EXCLUIDO = 1 WHERE ID_PLANO_DE_CONTA = 40103");
  EXPECT_EQ(F::RETORNA_CONTA_CONTABIL(1, b, F::CONTA_CLIENTE_BAIXA_CREDITO), 40104);
}

TEST_P(ContaContabil, FalhaDoBancoChegaAQuemChama) {
  const qint64 a = teste::participante("A");
  teste::linhaMapa(1, a, 7, "Cliente Provisao Credito");
  db().executar("ALTER TABLE PLANO_DE_CONTAS_MAPA RENAME TO MAPA_FORA");
  EXPECT_THROW(F::RETORNA_CONTA_CONTABIL(1, a, F::CONTA_CLIENTE_PROVISAO_CREDITO), ord::ErroBanco);
  // Nothing to look up: no statement runs, nothing fails.
  EXPECT_EQ(F::RETORNA_CONTA_CONTABIL(0, a, F::CONTA_CLIENTE_PROVISAO_CREDITO), 0);
}

ORDANIX_NOS_DOIS_MOTORES(ContaContabil);

}  // namespace

}  // namespace test_conta_contabil
