#include "production/mdl_pcp.h"

#include <QStringList>

#include "platform/documento_vivo.h"
#include "platform/dominio_numero.h"
#include "platform/formato.h"
#include "stock/mdl_estoque.h"

namespace MDL_PCP {

namespace {

QString marcadores(std::size_t n) {
  QStringList m;
  for (std::size_t i = 0; i < n; ++i) m << QStringLiteral("?");
  return m.join(QLatin1Char(','));
}

// A report with its step (S), when it has one.
const QString kComEtapa = QStringLiteral(
    " FROM ORDEM_PRODUCAO_LANCAMENTO L "
    "LEFT JOIN ITEM_ROTEIROS_OPERACOES S ON S.ID_ITEM_ROTEIRO_OPERACAO = L.ID_ITEM_ROTEIRO_OPERACAO ");

double quantidade(double v) { return ord::arredondar(v, kCasasQuantidade); }

QVariant dataOuNulo(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

}  // namespace

// A planning entry ends when it is released (deleted) or joined into an order.
const ord::Tabela& TABELA_PCP() {
  static const ord::Tabela t{.nome = QStringLiteral("PCP"),
                             .chave = QStringLiteral("ID_PCP"),
                             .estados = {{QStringLiteral("EXCLUIDO"), MSG_ENTRADA_ALTERADA()},
                                         {QStringLiteral("OP_Gerada"), MSG_ENTRADA_ALTERADA()}}};
  return t;
}

// Only a delete ends an order: a closed one still takes reports while the list shows it.
const ord::Tabela& TABELA_ORDEM_PRODUCAO() {
  static const ord::Tabela t{.nome = QStringLiteral("ORDEM_PRODUCAO"),
                             .chave = QStringLiteral("ID_OP"),
                             .estados = {{QStringLiteral("EXCLUIDO"), MSG_OP_INEXISTENTE()}}};
  return t;
}

namespace {

using ord::Sinal;

const QString kItem = QStringLiteral("ITEM");
const QString kRoteiro = QStringLiteral("ITEM_ROTEIROS");

// A quantity the module sums or copies, at the stock's decimals.
ord::DominioNumero quantidadeDe(const char* coluna, const char* rotulo, Sinal sinal,
                                const QString& excecao = {}) {
  ord::DominioNumero d = ord::dominioQuantidade(QString::fromLatin1(coluna), QString::fromUtf8(rotulo), sinal);
  d.excecao = excecao;
  return d;
}

// A shop-floor report's approved quantity, rounded to the stock's decimals. Its sign
// is any: a report of a negative approved quantity takes back what an
// earlier report approved (its stock goes back out), as the report screen
// has always allowed. The scrap is no such give-back: 0 or more.
const ord::DominiosDaTabela kDominiosLancamentoOp(
    QStringLiteral("ORDEM_PRODUCAO_LANCAMENTO"),
    {{.coluna = QStringLiteral("Quantidade_Aprovada"),
      .rotulo = QStringLiteral("Qtde. Aprov"),
      .sinal = ord::Sinal::Qualquer,
      .inteiros = ord::kInteirosQuantidade,
      .casas = ord::kCasasQuantidade,
      .arredonda = true,  // the report's box rounds what it is typed with to the stock's decimals
      .excecao = QStringLiteral("uma quantidade aprovada negativa estorna um apontamento anterior")},
     {.coluna = QStringLiteral("Quantidade_Refugo"),
      .rotulo = QStringLiteral("Qtde. Refugo"),
      .sinal = ord::Sinal::NaoNegativo,
      .inteiros = ord::kInteirosQuantidade,
      .casas = ord::kCasasQuantidade,
      .arredonda = true}},  // rounded as the approved quantity's box rounds
    ord::marcas({"EXCLUIDO", "MOVIMENTOS_COM_DOCUMENTO"}));
const ord::ReferenciasDaTabela kReferenciasLancamentoOp(
    QStringLiteral("ORDEM_PRODUCAO_LANCAMENTO"),
    {{QStringLiteral("ID_OP"), QStringLiteral("ORDEM_PRODUCAO")},
     {QStringLiteral("ID_ITEM"), kItem},
     {QStringLiteral("ID_ITEM_ROTEIRO"), kRoteiro},
     {QStringLiteral("ID_ITEM_ROTEIRO_OPERACAO"), QStringLiteral("ITEM_ROTEIROS_OPERACOES")},
     {QStringLiteral("ID_MOTIVO_REFUGO"), QStringLiteral("MOTIVO_REFUGO")},
     {QStringLiteral("ID_ENTIDADE_COLABORADOR"), QStringLiteral("ENTIDADE")}});

// The order's quantities: what its planning entries asked, what is to be
// made (typed), and the sums of its reports.
const QString kSomaAprovada =
    QStringLiteral("soma das quantidades aprovadas, que um apontamento negativo estorna");
const ord::DominiosDaTabela kDominiosOrdem(
    QStringLiteral("ORDEM_PRODUCAO"),
    {quantidadeDe("Quantidade", "Qtde.Ped.", Sinal::NaoNegativo), quantidadeDe("Quantidade_OP", "Qtde. OP", Sinal::Positivo),
     quantidadeDe("Quantidade_Produzida", "Produzido", Sinal::Qualquer, kSomaAprovada),
     quantidadeDe("Quantidade_Liberada", "Aprovado", Sinal::Qualquer, kSomaAprovada),
     quantidadeDe("Quantidade_Refugo", "Refugo", Sinal::NaoNegativo)},
    ord::marcas({"ENCERRADA", "EXCLUIDO"}));
const ord::ReferenciasDaTabela kReferenciasOrdem(QStringLiteral("ORDEM_PRODUCAO"),
                                                 {{QStringLiteral("ID_ITEM"), kItem},
                                                  {QStringLiteral("ID_ITEM_ROTEIRO"), kRoteiro}});

const ord::DominiosDaTabela kDominiosPcp(
    QStringLiteral("PCP"), {quantidadeDe("Quantidade", "Qtde.", Sinal::Positivo)},
    [] {
      std::vector<ord::ColunaLivre> v = ord::marcas({"OP_Gerada", "EXCLUIDO"});
      v.push_back({QStringLiteral("NUM_ITEM"), QStringLiteral("o número da linha no pedido de venda, copiado dela")});
      v.push_back({QStringLiteral("Numero_OP"),
                   QStringLiteral("a chave da OP que juntou a entrada, escrita ao criá-la e zerada ao excluí-la")});
      return v;
    }());
const ord::ReferenciasDaTabela kReferenciasPcp(QStringLiteral("PCP"),
                                               {{QStringLiteral("ID_PEDIDO_VENDA_ITEM"),
                                                 QStringLiteral("PEDIDO_VENDA_ITENS")},
                                                {QStringLiteral("ID_PEDIDO_VENDA"), QStringLiteral("PEDIDO_VENDA")},
                                                {QStringLiteral("ID_ITEM"), kItem}});

}  // namespace

const ord::Tabela& TABELA_LANCAMENTO() {
  static const ord::Tabela t{.nome = QStringLiteral("ORDEM_PRODUCAO_LANCAMENTO"),
                             .chave = QStringLiteral("ID_OP_LANCAMENTO"),
                             .pai = QStringLiteral("ID_OP"),
                             .estados = {{QStringLiteral("EXCLUIDO"), MSG_LANCAMENTO_EXCLUIDO()}},
                             .documentos = {{QStringLiteral("ID_OP"), ord::vivoDe(TABELA_ORDEM_PRODUCAO())}}};
  return t;
}

namespace {

// An order takes reports while it lives; its reports lock it as a document.
const ord::AlvoDeReferencia kAlvoOrdem(ord::vivoDe(TABELA_ORDEM_PRODUCAO()), {}, true);
// A planning entry released at another workstation is gone for what points to it.
const ord::AlvoDeReferencia kAlvoPcp({QStringLiteral("PCP"),
                                      QStringLiteral("ID_PCP"),
                                      {{QStringLiteral("EXCLUIDO"), MSG_ENTRADA_ALTERADA()}}});

}  // namespace

const ord::DominioNumero& DOMINIO_QTDE_OP() { return *kDominiosOrdem.de(u"Quantidade_OP"); }

QString MSG_ITEM_JA_ADICIONADO() { return QStringLiteral("Item já adicionado ao PCP."); }
QString MSG_ENTRADA_ALTERADA() {
  return QStringLiteral(
      "Um dos itens marcados foi alterado em outra estação (liberado ou já incluído numa OP).\n\n"
      "Nada foi gravado; a lista foi atualizada.");
}
QString MSG_ITENS_DIFERENTES() {
  return QStringLiteral(
      "Selecione apenas Itens iguais.\n\nPara gerar uma OP com várias seleções, só é permitido o mesmo Item.");
}
QString MSG_OP_COM_LANCAMENTOS() {
  return QStringLiteral("Ação não permitida.  Já existem lançamentos para essa OP.");
}
QString MSG_LANCAMENTO_EXCLUIDO() { return QStringLiteral("Este lançamento já foi excluído em outra estação."); }
QString MSG_OP_INEXISTENTE() {
  return QStringLiteral("Esta OP foi excluída em outra estação. Nada foi gravado.");
}
QString MSG_LISTA_PCP_INVALIDA() {
  return QStringLiteral("A lista de itens do PCP desta OP está ilegível. Nada foi excluído.");
}

qint64 ADICIONAR_PCP(ord::Banco& b, qint64 idPedidoVendaItem, const ord::Carimbo& c) {
  ord::Transacao t(b);
  // The claim is the check: of two workstations taking the item, one changes
  // the row and the other finds nothing left to change.
  if (b.executar(QStringLiteral("UPDATE PEDIDO_VENDA_ITENS SET Adicionado_PCP = 1 WHERE ID_PEDIDO_VENDA_ITEM = ? "
                                "AND Adicionado_PCP = 0 AND EXCLUIDO = 0"),
                 {idPedidoVendaItem}) == 0) {
    throw Recusa(MSG_ITEM_JA_ADICIONADO());
  }
  const auto item = b.primeira(QStringLiteral("SELECT ID_PEDIDO_VENDA, NUM_ITEM, Quantidade, ID_ITEM, Prazo_Entrega "
                                              "FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA_ITEM = ?"),
                               {idPedidoVendaItem});
  if (!item) throw Recusa(MSG_ITEM_JA_ADICIONADO());
  ord::Valores v{{QStringLiteral("ID_PEDIDO_VENDA_ITEM"), idPedidoVendaItem},
                 {QStringLiteral("ID_PEDIDO_VENDA"), item->inteiro(QStringLiteral("ID_PEDIDO_VENDA"))},
                 {QStringLiteral("NUM_ITEM"), item->inteiro(QStringLiteral("NUM_ITEM"))},
                 {QStringLiteral("Quantidade"), quantidade(item->numero(QStringLiteral("Quantidade")))},
                 {QStringLiteral("ID_ITEM"), item->inteiro(QStringLiteral("ID_ITEM"))}};
  if (!item->nulo(QStringLiteral("Prazo_Entrega"))) {
    v.emplace_back(QStringLiteral("Prazo_Entrega"), item->data(QStringLiteral("Prazo_Entrega")));
  }
  const qint64 id = ord::inserirLinha(b, TABELA_PCP(), std::move(v), c);
  SALVAR_LOG_PCP_PED_VENDA(b, idPedidoVendaItem, id);
  t.confirmar();
  return id;
}

void SALVAR_LOG_PCP_PED_VENDA(ord::Banco& b, qint64 idPedidoVendaItem, qint64 idPcp) {
  b.executar(QStringLiteral("UPDATE PEDIDO_VENDA_ITENS SET ID_PCP = ? WHERE ID_PEDIDO_VENDA_ITEM = ?"),
             {idPcp, idPedidoVendaItem});
}

void EXCLUIR_PCP(ord::Banco& b, const std::vector<qint64>& idsPcp) {
  if (idsPcp.empty()) return;
  ord::Transacao t(b);
  for (const qint64 id : idsPcp) {
    if (b.executar(QStringLiteral("UPDATE PCP SET EXCLUIDO = 1 WHERE ID_PCP = ? AND EXCLUIDO = 0 AND OP_Gerada = 0"),
                   {id}) == 0) {
      throw Recusa(MSG_ENTRADA_ALTERADA());
    }
    // The order item is the one the entry took, not what a list showed.
    const qint64 item =
        b.escalar(QStringLiteral("SELECT ID_PEDIDO_VENDA_ITEM FROM PCP WHERE ID_PCP = ?"), {id}).toLongLong();
    b.executar(QStringLiteral("UPDATE PEDIDO_VENDA_ITENS SET Adicionado_PCP = 0, ID_PCP = 0 "
                              "WHERE ID_PEDIDO_VENDA_ITEM = ? AND ID_PCP = ?"),
               {item, id});
  }
  t.confirmar();
}

OPCriada CRIAR_OP(ord::Banco& b, const NovaOP& op, const std::vector<qint64>& idsPcp, const ord::Carimbo& c) {
  OPCriada r;
  r.idsPcp = QStringLiteral("0");
  ord::Transacao t(b);
  ord::Valores v{{QStringLiteral("ID_ITEM"), op.idItem},
                 {QStringLiteral("Prazo_Entrega"), dataOuNulo(op.prazoEntrega)},
                 {QStringLiteral("Data_Inicio_Producao"), dataOuNulo(op.inicioProducao)},
                 {QStringLiteral("OBS"), op.obs.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(op.obs)},
                 {QStringLiteral("ID_ITEM_ROTEIRO"), op.idRoteiro > 0 ? op.idRoteiro : 0}};
  r.id = ord::inserirLinha(b, TABELA_ORDEM_PRODUCAO(), std::move(v), c);
  SALVAR_ALTERACOES_FEITAS_PCP(b, op.idItem, idsPcp, r);
  const double qtdeOp = op.quantidadeOp ? quantidade(*op.quantidadeOp) : r.quantidade;
  // Written through the checked writer: the sum of the entries and the typed quantity are in their domain.
  b.atualizar(TABELA_ORDEM_PRODUCAO().nome, TABELA_ORDEM_PRODUCAO().chave, r.id,
              {{QStringLiteral("Quantidade"), r.quantidade},
               {QStringLiteral("Quantidade_OP"), qtdeOp},
               {QStringLiteral("IDs_PCP_Consulta"), r.idsPcp}});
  t.confirmar();
  return r;
}

void SALVAR_ALTERACOES_FEITAS_PCP(ord::Banco& b, qint64 idItem, const std::vector<qint64>& idsPcp, OPCriada& op) {
  for (const qint64 id : idsPcp) {
    if (b.executar(QStringLiteral("UPDATE PCP SET OP_Gerada = 1, Numero_OP = ? "
                                  "WHERE ID_PCP = ? AND EXCLUIDO = 0 AND OP_Gerada = 0"),
                   {op.id, id}) == 0) {
      throw Recusa(MSG_ENTRADA_ALTERADA());
    }
    const auto e = b.primeira(QStringLiteral("SELECT ID_ITEM, Quantidade FROM PCP WHERE ID_PCP = ?"), {id});
    if (!e) throw Recusa(MSG_ENTRADA_ALTERADA());
    if (e->inteiro(QStringLiteral("ID_ITEM")) != idItem) throw Recusa(MSG_ITENS_DIFERENTES());
    op.quantidade += e->numero(QStringLiteral("Quantidade"));
    op.idsPcp += QLatin1Char(',') + QString::number(id);
  }
  op.quantidade = quantidade(op.quantidade);
}

qint64 CONTA_LANCAMENTOS_OP(ord::Banco& b, qint64 idOp) {
  return b
      .escalar(QStringLiteral("SELECT COUNT(*) FROM ORDEM_PRODUCAO_LANCAMENTO WHERE EXCLUIDO = 0 AND ID_OP = ?"),
               {idOp})
      .toLongLong();
}

std::optional<std::vector<qint64>> IDS_PCP(const QString& texto) {
  std::vector<qint64> ids;
  if (texto.trimmed().isEmpty()) return ids;
  for (const QString& parte : texto.split(QLatin1Char(','))) {
    bool ok = false;
    const qint64 id = parte.trimmed().toLongLong(&ok);
    if (!ok || id < 0) return std::nullopt;
    ids.push_back(id);
  }
  return ids;
}

void EXCLUIR_OP(ord::Banco& b, qint64 idOp) {
  ord::Transacao t(b);
  // Marking the order first holds it: a report saved meanwhile on another
  // workstation (which holds the order too) is waited for and then counted.
  if (b.executar(QStringLiteral("UPDATE ORDEM_PRODUCAO SET EXCLUIDO = 1 WHERE ID_OP = ? AND EXCLUIDO = 0"),
                 {idOp}) == 0) {
    throw Recusa(MSG_OP_INEXISTENTE());
  }
  if (CONTA_LANCAMENTOS_OP(b, idOp) > 0) throw Recusa(MSG_OP_COM_LANCAMENTOS());
  RETORNAR_OP_PARA_PCP(b, BUSCAR_IDs_PCP(b, idOp));
  t.confirmar();
}

std::vector<qint64> BUSCAR_IDs_PCP(ord::Banco& b, qint64 idOp) {
  const auto ids = IDS_PCP(
      b.escalar(QStringLiteral("SELECT IDs_PCP_Consulta FROM ORDEM_PRODUCAO WHERE ID_OP = ?"), {idOp}).toString());
  if (!ids) throw Recusa(MSG_LISTA_PCP_INVALIDA());
  return *ids;
}

void RETORNAR_OP_PARA_PCP(ord::Banco& b, const std::vector<qint64>& idsPcp) {
  ord::Params p;
  for (const qint64 id : idsPcp) {
    if (id > 0) p.push_back(id);
  }
  if (!p.isEmpty()) {
    b.executar(QStringLiteral("UPDATE PCP SET OP_Gerada = 0, Numero_OP = 0 WHERE ID_PCP IN (%1)")
                   .arg(marcadores(static_cast<std::size_t>(p.size()))),
               p);
  }
}

void TRAVAR_OP(ord::Banco& b, qint64 idOp) { ord::exigirVivo(b, ord::vivoDe(TABELA_ORDEM_PRODUCAO()), idOp); }

Totais CALCULAR_TOTAL_PRODUZIDO(ord::Banco& b, qint64 idOp) {
  Totais r;
  ord::Transacao t(b);
  const auto s = b.primeira(
      QStringLiteral("SELECT COALESCE(SUM(L.Quantidade_Refugo), 0) AS REFUGO, "
                     "COALESCE(SUM(L.Quantidade_Aprovada), 0) AS APROVADA") +
          kComEtapa +
          QStringLiteral("WHERE L.ID_OP = ? AND L.EXCLUIDO = 0 "
                         "AND (COALESCE(L.ID_ITEM_ROTEIRO_OPERACAO, 0) <= 0 OR S.Ultima_Etapa <> 0)"),
      {idOp});
  r.refugo = quantidade(s->numero(QStringLiteral("REFUGO")));
  r.liberada = quantidade(s->numero(QStringLiteral("APROVADA")));
  r.produzida = quantidade(r.refugo + r.liberada);
  // The sums are checked as what is typed: a total past what a quantity holds is refused.
  b.atualizar(TABELA_ORDEM_PRODUCAO().nome, TABELA_ORDEM_PRODUCAO().chave, idOp,
              {{QStringLiteral("Quantidade_Produzida"), r.produzida},
               {QStringLiteral("Quantidade_Liberada"), r.liberada},
               {QStringLiteral("Quantidade_Refugo"), r.refugo}});
  const auto op = b.primeira(QStringLiteral("SELECT Quantidade_OP, ENCERRADA FROM ORDEM_PRODUCAO WHERE ID_OP = ?"),
                             {idOp});
  if (op) {
    r.quantidadeOp = op->numero(QStringLiteral("Quantidade_OP"));
    r.encerrada = op->logico(QStringLiteral("ENCERRADA"));
  }
  t.confirmar();
  return r;
}

void ENCERRAR_OP(ord::Banco& b, qint64 idOp) {
  // An order deleted at another workstation meanwhile is not closed.
  b.executar(QStringLiteral("UPDATE ORDEM_PRODUCAO SET ENCERRADA = 1 WHERE ID_OP = ? AND EXCLUIDO = 0"), {idOp});
}

MDL_ESTOQUE::Documento DOCUMENTO_LANCAMENTO(qint64 idLancamento) {
  return {.tipo = TABELA_LANCAMENTO().nome, .id = idLancamento};
}

Efeito EFEITOS_LANCAMENTO(ord::Banco& b, qint64 idLancamento, int modo) {
  Efeito r;
  ord::Transacao t(b);
  const auto l = b.primeira(QStringLiteral("SELECT L.ID_OP, L.ID_ITEM, L.ID_ITEM_ROTEIRO_OPERACAO, "
                                           "L.Quantidade_Aprovada, L.MOVIMENTOS_COM_DOCUMENTO, S.Ultima_Etapa") +
                                kComEtapa + QStringLiteral("WHERE L.ID_OP_LANCAMENTO = ?"),
                            {idLancamento});
  if (!l) throw ord::Recusa(QStringLiteral("O lançamento %1 não foi encontrado.").arg(idLancamento));
  r.idOp = l->inteiro(QStringLiteral("ID_OP"));
  const qint64 deposito = MDL_ESTOQUE::RETORNA_DEPOSITO_PADRAO(b);
  r.semDeposito = deposito == 0;
  const bool registrado = l->logico(QStringLiteral("MOVIMENTOS_COM_DOCUMENTO"));
  if (modo == MDL_ESTOQUE::RETIRA && registrado) {
    // A delete gives back what the save posted, where it posted it, whatever
    // the default warehouse or the routing's last step are now; a save that
    // posted nothing is given back nothing.
    r.postado = MDL_ESTOQUE::ESTORNAR_DOCUMENTO(b, DOCUMENTO_LANCAMENTO(idLancamento), kCasasQuantidade) > 0;
  } else if (!r.semDeposito && (l->inteiro(QStringLiteral("ID_ITEM_ROTEIRO_OPERACAO")) <= 0 ||
                                l->logico(QStringLiteral("Ultima_Etapa")))) {
    // A save posts naming the report. A report saved before movements named
    // their report left no record of where it posted: its delete takes out
    // what the rule of the day gives, as it always did, with a movement that
    // names no report either.
    MDL_ESTOQUE::ATUALIZA_ESTOQUE_DEPOSITO(
        b, deposito, l->inteiro(QStringLiteral("ID_ITEM")), l->numero(QStringLiteral("Quantidade_Aprovada")), modo,
        registrado ? DOCUMENTO_LANCAMENTO(idLancamento) : MDL_ESTOQUE::Documento{});
    r.postado = true;
  }
  r.totais = CALCULAR_TOTAL_PRODUZIDO(b, r.idOp);
  t.confirmar();
  return r;
}

const ord::ColunasLinha<Lancamento>& COLUNAS_LANCAMENTO() {
  const auto chaveOuZero = [](qint64 id) { return QVariant(id > 0 ? id : qint64{0}); };
  const auto emQuantidade = [](double v) { return QVariant(quantidade(v)); };
  // An empty note is a NULL of a text.
  const auto obs = [](const QString& t) { return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t); };
  static const ord::ColunasLinha<Lancamento> c{
      {&Lancamento::idItem, QStringLiteral("ID_ITEM")},
      {&Lancamento::idRoteiro, QStringLiteral("ID_ITEM_ROTEIRO"), chaveOuZero},
      {&Lancamento::idEtapa, QStringLiteral("ID_ITEM_ROTEIRO_OPERACAO"), chaveOuZero},
      {&Lancamento::aprovada, QStringLiteral("Quantidade_Aprovada"), emQuantidade},
      {&Lancamento::refugo, QStringLiteral("Quantidade_Refugo"), emQuantidade},
      {&Lancamento::idMotivoRefugo, QStringLiteral("ID_MOTIVO_REFUGO"), chaveOuZero},
      {&Lancamento::idColaborador, QStringLiteral("ID_ENTIDADE_COLABORADOR")},
      {&Lancamento::obs, QStringLiteral("OBS"), obs}};
  return c;
}

qint64 SALVAR_LANCAMENTO(ord::Banco& b, const Lancamento& l, const ord::Carimbo& c, Efeito* efeito) {
  ord::Transacao t(b);
  TRAVAR_OP(b, l.idOp);
  const qint64 id = ord::inserirLinha(b, TABELA_LANCAMENTO(), COLUNAS_LANCAMENTO().valores(l), c, l.idOp);
  const Efeito e = ALIMENTAR_ESTOQUE_AO_SALVAR(b, id);
  t.confirmar();
  if (efeito) *efeito = e;
  return id;
}

Efeito EXCLUIR_LANCAMENTO(ord::Banco& b, qint64 idLancamento, const ord::Carimbo& c) {
  ord::Transacao t(b);
  // The writer locks the order and then the report, and refuses a report
  // (or an order) deleted at another workstation.
  ord::excluirLinha(b, TABELA_LANCAMENTO(), idLancamento, c);
  const Efeito e = REMOVER_ESTOQUE_AO_EXCLUIR(b, idLancamento);
  t.confirmar();
  return e;
}

}  // namespace MDL_PCP
