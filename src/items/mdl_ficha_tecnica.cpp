#include "items/mdl_ficha_tecnica.h"

#include "items/mdl_item.h"
#include "platform/dominio_numero.h"
#include "platform/formato.h"
#include "platform/referencia.h"

namespace MDL_FICHA_TECNICA {

namespace {

ord::Tabela tabela(const char* nome, const char* chave, const char* pai, ord::Exclusao exclusao) {
  ord::Tabela t;
  t.nome = QString::fromLatin1(nome);
  t.chave = QString::fromLatin1(chave);
  t.pai = QString::fromLatin1(pai);
  t.exclusao = exclusao;
  return t;
}

QString bloqueio(const ord::Banco& b) {
  return b.motor() == ord::Motor::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString();
}

// A row of the item's sheet ends with its delete, and with its item's.
ord::Tabela doItem(ord::Tabela t) {
  t.estados = {{QStringLiteral("EXCLUIDO"), ord::MSG_REGISTRO_EXCLUIDO}};
  t.documentos = {{QStringLiteral("ID_ITEM"), ord::vivoDe(MDL_ITEM::TABELA())}};
  return t;
}

// ---------------------------------------------------------------- numbers and references of the sheet

using ord::Sinal;

const QString kItem = QStringLiteral("ITEM");
const QString kEntidade = QStringLiteral("ENTIDADE");
const QString kUnidades = QStringLiteral("UNIDADES");

// A component's quantity per unit of the item: above 0, at the stock's decimals.
const ord::DominiosDaTabela kDominiosEstrutura(QStringLiteral("ITEM_ESTRUTURA"),
                                               {ord::dominioQuantidade(QStringLiteral("Quantidade"),
                                                                       QStringLiteral("Qtde"))},
                                               ord::marcas({"EXCLUIDO"}));
const ord::ReferenciasDaTabela kReferenciasEstrutura(QStringLiteral("ITEM_ESTRUTURA"),
                                                     {{QStringLiteral("ID_ITEM"), kItem},
                                                      {QStringLiteral("ID_ITEM_PRODUTO"), kItem},
                                                      {QStringLiteral("ID_Unidade"), kUnidades}});

const ord::DominiosDaTabela kDominiosEspecificacoes(QStringLiteral("ITEM_ESPECIFICACOES"), {},
                                                    ord::marcas({"Especificacao_Atual", "EXCLUIDO"}));
const ord::ReferenciasDaTabela kReferenciasEspecificacoes(QStringLiteral("ITEM_ESPECIFICACOES"),
                                                          {{QStringLiteral("ID_ITEM"), kItem},
                                                           {QStringLiteral("ID_ENTIDADE_ELABORADO"), kEntidade},
                                                           {QStringLiteral("ID_ENTIDADE_REVISADO"), kEntidade}});

const ord::DominiosDaTabela kDominiosRoteiros(QStringLiteral("ITEM_ROTEIROS"), {}, ord::marcas({"EXCLUIDO"}));
const ord::ReferenciasDaTabela kReferenciasRoteiros(QStringLiteral("ITEM_ROTEIROS"),
                                                    {{QStringLiteral("ID_ITEM"), kItem}});
// A routing deleted at another workstation takes no step and no order.
const ord::AlvoDeReferencia kAlvoRoteiros({QStringLiteral("ITEM_ROTEIROS"),
                                           QStringLiteral("ID_ITEM_ROTEIRO"),
                                           {{QStringLiteral("EXCLUIDO"),
                                             QStringLiteral("O roteiro %1 foi excluído em outra estação. "
                                                            "Nada foi gravado.")}}});

// A step's nominal value and its tolerances are a measure of the operation
// (a size, a temperature, a deviation below the nominal one): any sign.
ord::DominioNumero medidaDaEtapa(const char* coluna, const char* rotulo) {
  return {.coluna = QString::fromLatin1(coluna),
          .rotulo = QString::fromUtf8(rotulo),
          .sinal = Sinal::Qualquer,
          .inteiros = ord::kInteirosQuantidade,
          .casas = ord::kCasasQuantidade,
          .arredonda = false,
          .excecao = QStringLiteral("a medida da operação e suas tolerâncias podem ficar abaixo de zero")};
}

const ord::DominiosDaTabela kDominiosEtapas(
    QStringLiteral("ITEM_ROTEIROS_OPERACOES"),
    {ord::dominioInteiro(QStringLiteral("Sequencia"), QStringLiteral("Operação (Seq)"), 9, Sinal::Positivo),
     medidaDaEtapa("Valor", "Valor"), medidaDaEtapa("Valor_Min", "Tol. Min"), medidaDaEtapa("Valor_Max", "Tol.Max."),
     ord::dominioQuantidade(QStringLiteral("Setup"), QStringLiteral("T Setup (Min)"), Sinal::NaoNegativo),
     ord::dominioQuantidade(QStringLiteral("PC_Hora"), QStringLiteral("Pç/Hora"), Sinal::NaoNegativo)},
    ord::marcas({"Ultima_Etapa", "EXCLUIDO"}));
const ord::ReferenciasDaTabela kReferenciasEtapas(QStringLiteral("ITEM_ROTEIROS_OPERACOES"),
                                                  {{QStringLiteral("ID_ITEM"), kItem},
                                                   {QStringLiteral("ID_ITEM_ROTEIRO"), QStringLiteral("ITEM_ROTEIROS")},
                                                   {QStringLiteral("ID_OPERACOES"), QStringLiteral("OPERACOES")},
                                                   {QStringLiteral("ID_Unidade"), kUnidades}});
// A step is never deleted; it ends with its routing, which its reports read again.
const ord::AlvoDeReferencia kAlvoEtapas({QStringLiteral("ITEM_ROTEIROS_OPERACOES"),
                                         QStringLiteral("ID_ITEM_ROTEIRO_OPERACAO"),
                                         {{QStringLiteral("EXCLUIDO"),
                                           QStringLiteral("A etapa %1 do roteiro foi excluída em outra estação. "
                                                          "Nada foi gravado.")}}});

}  // namespace

ord::Tabela TABELA_ESTRUTURA() {
  return doItem(tabela("ITEM_ESTRUTURA", "ID_ITEM_ESTRUTURA", "ID_ITEM", ord::Exclusao::Logica));
}
ord::Tabela TABELA_ESPECIFICACOES() {
  return doItem(tabela("ITEM_ESPECIFICACOES", "ID_ITEM_ESPECIFICACOES", "ID_ITEM", ord::Exclusao::Logica));
}
ord::Tabela TABELA_ROTEIROS() {
  return doItem(tabela("ITEM_ROTEIROS", "ID_ITEM_ROTEIRO", "ID_ITEM", ord::Exclusao::Logica));
}
// A step belongs to its routing: a routing deleted meanwhile takes no step edits.
ord::Tabela TABELA_ETAPAS() {
  ord::Tabela t =
      tabela("ITEM_ROTEIROS_OPERACOES", "ID_ITEM_ROTEIRO_OPERACAO", "ID_ITEM_ROTEIRO", ord::Exclusao::Nenhuma);
  t.documentos = {{QStringLiteral("ID_ITEM_ROTEIRO"), ord::vivoDe(TABELA_ROTEIROS())}};
  return t;
}

// The list's own columns come first, in its order: a row's cells are found
// by name, from the first column on.
QString FONTE_ESTRUTURA() {
  return QStringLiteral(
      "(SELECT L.ID_ITEM_ESTRUTURA, C.DESCRI_EXT_ITEM AS DESCRI_EXT_PRODUTO, C.DESCRI_INT_ITEM AS DESCRI_INT_PRODUTO, "
      "L.Quantidade, U.Unidade, L.OBS, L.ID_ITEM, L.EXCLUIDO "
      "FROM ITEM_ESTRUTURA L "
      "LEFT JOIN ITEM C ON C.ID_ITEM = L.ID_ITEM_PRODUTO "
      "LEFT JOIN UNIDADES U ON U.ID_Unidade = L.ID_Unidade) X");
}

QString FONTE_ETAPAS() {
  return QStringLiteral(
      "(SELECT S.ID_ITEM_ROTEIRO_OPERACAO, R.Roteiro_Nome, S.Sequencia, S.ID_OPERACOES, O.Operacao_Nome, S.Valor, "
      "U.Unidade, S.Valor_Min, S.Valor_Max, S.Setup, S.PC_Hora, S.OBS, S.ID_ITEM_ROTEIRO, S.EXCLUIDO "
      "FROM ITEM_ROTEIROS_OPERACOES S "
      "LEFT JOIN ITEM_ROTEIROS R ON R.ID_ITEM_ROTEIRO = S.ID_ITEM_ROTEIRO "
      "LEFT JOIN OPERACOES O ON O.ID_OPERACOES = S.ID_OPERACOES "
      "LEFT JOIN UNIDADES U ON U.ID_Unidade = S.ID_Unidade) X");
}

QString ORDEM_ESPECIFICACOES() {
  return QStringLiteral(
      "Especificacao_Atual DESC, Numero NULLS FIRST, Revisao NULLS FIRST, ID_ITEM_ESPECIFICACOES");
}

QString ORDEM_ETAPAS() { return QStringLiteral("Sequencia NULLS FIRST, ID_ITEM_ROTEIRO_OPERACAO"); }

std::optional<QVariant> SEQUENCIA(const QString& texto) {
  const QString t = texto.trimmed();
  if (t.isEmpty()) return QVariant();
  bool ok = false;
  const qint64 n = t.toLongLong(&ok);
  // Positions are counted from 1; a sign or a fraction is no position.
  if (!ok || n < 1 || t.startsWith(QLatin1Char('+'))) return std::nullopt;
  return QVariant(n);
}

QString MENSAGEM_INVALIDO(const QString& rotulo, const QString& esperado) {
  return QStringLiteral("Valor inválido em \"%1\": %2").arg(rotulo, esperado);
}

QString TEXTO_EM_USO(const ord::Linha& l) {
  return l.logico(QStringLiteral("Especificacao_Atual")) ? QStringLiteral("SIM") : QStringLiteral("NÃO");
}

void TRAVA_ESPECIFICACOES(ord::Banco& b, qint64 idItem) {
  if (b.motor() != ord::Motor::PostgreSQL) return;
  // The item first: with no specification yet there is no row of them to
  // lock, and two first saves must still pass one after the other.
  b.consultar(QStringLiteral("SELECT ID_ITEM FROM ITEM WHERE ID_ITEM = ?") + bloqueio(b), {idItem});
  b.consultar(QStringLiteral("SELECT ID_ITEM_ESPECIFICACOES FROM ITEM_ESPECIFICACOES WHERE ID_ITEM = ?") +
                  bloqueio(b),
              {idItem});
}

void DEFINE_EM_USO(ord::Banco& b, qint64 idItem, qint64 idEspecificacao, bool emUso) {
  if (emUso) {
    b.executar(QStringLiteral("UPDATE ITEM_ESPECIFICACOES SET Especificacao_Atual = 0 "
                              "WHERE ID_ITEM = ? AND Especificacao_Atual <> 0"),
               {idItem});
  }
  b.executar(QStringLiteral("UPDATE ITEM_ESPECIFICACOES SET Especificacao_Atual = ? WHERE ID_ITEM_ESPECIFICACOES = ?"),
             {emUso ? 1 : 0, idEspecificacao});
}

bool EXCLUIR_ITENS_ESPECIFICACOES(ord::Banco& b, qint64 idEspecificacao, const ord::Carimbo& c) {
  if (idEspecificacao == 0) return false;
  // The writer reads the item and its technical-sheet line again: one deleted at
  // another workstation is refused, not deleted again.
  return ord::excluirLinha(b, TABELA_ESPECIFICACOES(), idEspecificacao, c);
}

void ITEM_DA_ETAPA(ord::Banco& b, qint64 idEtapa) {
  b.executar(QStringLiteral("UPDATE ITEM_ROTEIROS_OPERACOES SET ID_ITEM = (SELECT R.ID_ITEM FROM ITEM_ROTEIROS R "
                            "WHERE R.ID_ITEM_ROTEIRO = ITEM_ROTEIROS_OPERACOES.ID_ITEM_ROTEIRO) "
                            "WHERE ID_ITEM_ROTEIRO_OPERACAO = ?"),
             {idEtapa});
}

}  // namespace MDL_FICHA_TECNICA
