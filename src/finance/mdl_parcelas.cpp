#include "finance/mdl_parcelas.h"

#include <QTime>

#include <cmath>
#include <optional>
#include <stdexcept>

#include "finance/mdl_funcoes_financeiro.h"
#include "foundation/mdl_globais.h"
#include "platform/banco.h"
#include "platform/formato.h"
#include "platform/gravacao.h"

namespace MDL_PARCELAS {

// ---------------------------------------------------------------- arithmetic

PlanoParcelas CALCULA_PARCELAS(double valor, const CondicaoPagamento& c, const QDate& base) {
  if (c.parcelas < 1) throw std::invalid_argument("CALCULA_PARCELAS: ao menos uma parcela");
  if (!base.isValid()) throw std::invalid_argument("CALCULA_PARCELAS: data base inválida");
  // Far beyond any document, and still exact in cents as a double.
  constexpr double kLimite = 1e13;
  const double total = ord::arredondar(valor + valor * c.taxa / 100.0);
  if (!std::isfinite(total) || std::fabs(total) >= kLimite) {
    throw std::invalid_argument("CALCULA_PARCELAS: valor ou taxa fora do limite");
  }
  // In whole cents, so the instalments add up to the total with no binary residue.
  const qint64 centavos = std::llround(total * 100.0);
  const qint64 parte = centavos / c.parcelas;
  const qint64 sobra = centavos % c.parcelas;

  PlanoParcelas plano;
  plano.total = total;
  plano.parcelas.reserve(static_cast<std::size_t>(c.parcelas));
  for (int i = 1; i <= c.parcelas; ++i) {
    const qint64 cents = i == c.parcelas ? parte + sobra : parte;
    const qint64 dias = static_cast<qint64>(c.fator) + static_cast<qint64>(i - 1) * c.incremental;
    plano.parcelas.push_back({i, static_cast<double>(cents) / 100.0, base.addDays(dias)});
  }
  return plano;
}

// ---------------------------------------------------------------- carriers

const DescritorPortador& DESCRITOR(Portador portador) {
  static const DescritorPortador nota{
      .tabela = QStringLiteral("NOTA_FISCAL_SAIDA"),
      .chave = QStringLiteral("ID_NOTA_FISCAL_SAIDA"),
      .colunaTitulo = QStringLiteral("ID_NOTA_FISCAL_SAIDA"),
      .colunaFormaPgto = QStringLiteral("ID_FORMA_PGTO"),
      .colunaParticipante = QStringLiteral("ID_ENTIDADE_CLIENTE"),
      .colunaValor = QStringLiteral("TT_VALOR_FATURA"),
      .colunaDataBase = QStringLiteral("DATA_SAIDA"),
      .rotuloDataBase = QStringLiteral("a Data de Saída"),
      .colunaDataEmissao = QStringLiteral("DATA_EMISSAO"),
      .colunaNotaFiscal = QStringLiteral("NUMERO_NFe"),
      .colunaPrefixo = QStringLiteral("NUMERO_NFe"),
      .aPagar = false,
      .contaCredito = MDL_FUNCOES_FINANCEIRO::CONTA_CLIENTE_PROVISAO_CREDITO,
      .contaDebito = MDL_FUNCOES_FINANCEIRO::CONTA_CLIENTE_PROVISAO_DEBITO,
      .substitui = true,
      .copiaModoPagamento = false,
      .colunaGerado = {},
      .tituloSucesso = QStringLiteral("Contas a Receber"),
      .colunaCancelada = QStringLiteral("CANCELADA"),
      .recusaCancelado = QStringLiteral(
          "Esta Nota Fiscal está cancelada: os seus Títulos não podem ser gerados. Nada foi gravado."),
      .recusaExcluido = QStringLiteral(
          "Esta Nota Fiscal foi excluída: os seus Títulos não podem ser gerados. Nada foi gravado."),
  };
  static const DescritorPortador recebimento{
      .tabela = QStringLiteral("NOTA_FISCAL_ENTRADA"),
      .chave = QStringLiteral("ID_NOTA_FISCAL_ENTRADA"),
      .colunaTitulo = QStringLiteral("ID_NOTA_FISCAL_ENTRADA"),
      .colunaFormaPgto = QStringLiteral("ID_FORMA_PGTO"),
      .colunaParticipante = QStringLiteral("ID_ENTIDADE"),
      .colunaValor = QStringLiteral("TT_VALOR_FATURA"),
      .colunaDataBase = QStringLiteral("DATA_EMISSAO"),
      .rotuloDataBase = QStringLiteral("a Data de Emissão"),
      .colunaDataEmissao = QStringLiteral("DATA_EMISSAO"),
      .colunaNotaFiscal = QStringLiteral("NUMERO_NFe"),
      .colunaPrefixo = QStringLiteral("NUMERO_NFe"),
      .aPagar = true,
      .contaCredito = MDL_FUNCOES_FINANCEIRO::CONTA_FORNECEDOR_PROVISAO_CREDITO,
      .contaDebito = MDL_FUNCOES_FINANCEIRO::CONTA_FORNECEDOR_PROVISAO_DEBITO,
      .substitui = true,
      .copiaModoPagamento = true,
      .colunaGerado = {},
      .tituloSucesso = QStringLiteral("Contas a Pagar"),
      .colunaCancelada = {},
      .recusaCancelado = {},
      .recusaExcluido = QStringLiteral(
          "Esta Nota Fiscal de Entrada foi excluída: os seus Títulos não podem ser gerados. Nada foi gravado."),
  };
  static const DescritorPortador vale{
      .tabela = QStringLiteral("VALES"),
      .chave = QStringLiteral("ID_VALE"),
      .colunaTitulo = QStringLiteral("ID_VALE"),
      .colunaFormaPgto = QStringLiteral("ID_FORMA_PGTO"),
      .colunaParticipante = QStringLiteral("ID_ENTIDADE"),
      .colunaValor = QStringLiteral("Valor_Total_Vale"),
      .colunaDataBase = QStringLiteral("Data_Vale"),
      .rotuloDataBase = QStringLiteral("a Data do Vale"),
      .colunaDataEmissao = QStringLiteral("Data_Vale"),
      .colunaNotaFiscal = QStringLiteral("ID_VALE"),
      .colunaPrefixo = QStringLiteral("NUMERO_VALE"),
      .aPagar = false,
      .contaCredito = SEM_CONTA,
      .contaDebito = SEM_CONTA,
      .substitui = false,
      .copiaModoPagamento = false,
      .colunaGerado = QStringLiteral("CReceber_Gerado"),
      .tituloSucesso = {},
      .colunaCancelada = {},
      .recusaCancelado = {},
      .recusaExcluido =
          QStringLiteral("Este Vale foi excluído: os seus Títulos não podem ser gerados. Nada foi gravado."),
  };
  switch (portador) {
    case Portador::NotaFiscalSaida:
      return nota;
    case Portador::NotaFiscalEntrada:
      return recebimento;
    case Portador::Vale:
      return vale;
  }
  throw std::invalid_argument("DESCRITOR: portador desconhecido");
}

// ---------------------------------------------------------------- inspection

SituacaoTitulos VERIFICA_TITULOS_DOCUMENTO(Portador portador, qint64 idDocumento) {
  return VERIFICA_TITULOS_DOCUMENTO(ord::CONEXAO_BANCO(), portador, idDocumento);
}

SituacaoTitulos VERIFICA_TITULOS_DOCUMENTO(ord::Banco& b, Portador portador, qint64 idDocumento) {
  SituacaoTitulos s;
  // Titles entered by hand point at document 0: they belong to no document.
  if (idDocumento == 0) return s;
  const DescritorPortador& d = DESCRITOR(portador);
  b.percorrer(QStringLiteral("SELECT T.EXCLUIDO, T.CANCELADA, T.Alterado_NFe, T.Valor_Pago, "
                             "(SELECT COUNT(*) FROM C_PAGAR_RECEBER_MOV M "
                             "WHERE M.ID_C_PAGAR_RECEBER = T.ID_C_PAGAR_RECEBER) AS MOVIMENTOS "
                             "FROM C_PAGAR_RECEBER T WHERE T.%1 = ? ORDER BY T.ID_C_PAGAR_RECEBER")
                  .arg(d.colunaTitulo),
              {idDocumento}, [&](const ord::Linha& l) {
                const bool baixado = ord::arredondar(l.numero(QStringLiteral("Valor_Pago"))) != 0 ||
                                     l.inteiro(QStringLiteral("MOVIMENTOS")) > 0;
                s.baixados = s.baixados || baixado;
                if (!l.logico(QStringLiteral("EXCLUIDO")) && !l.logico(QStringLiteral("CANCELADA"))) {
                  if (baixado) ++s.vivosBaixados;
                  const bool personalizado = l.logico(QStringLiteral("Alterado_NFe"));
                  if (s.vivos == 0) s.primeiroPersonalizado = personalizado;
                  s.algumPersonalizado = s.algumPersonalizado || personalizado;
                  ++s.vivos;
                }
                return true;
              });
  return s;
}

void TRAVA_TITULOS_DOCUMENTO(ord::Banco& b, Portador portador, qint64 idDocumento) {
  if (idDocumento == 0 || b.motor() != ord::Motor::PostgreSQL) return;
  // In key order: two lockers of the same titles take them in one order.
  b.consultar(QStringLiteral("SELECT ID_C_PAGAR_RECEBER FROM C_PAGAR_RECEBER WHERE %1 = ? "
                             "ORDER BY ID_C_PAGAR_RECEBER FOR UPDATE")
                  .arg(DESCRITOR(portador).colunaTitulo),
              {idDocumento});
}

// ---------------------------------------------------------------- writer

namespace {

ResultadoGeracao recusa(const QString& motivo) { return {Geracao::Recusado, motivo, {}}; }

}  // namespace

ResultadoGeracao PLANO_DE_PARCELAS(Portador portador, qint64 idDocumento) {
  return PLANO_DE_PARCELAS(ord::CONEXAO_BANCO(), portador, idDocumento);
}

ResultadoGeracao PLANO_DE_PARCELAS(ord::Banco& b, Portador portador, qint64 idDocumento) {
  const DescritorPortador& d = DESCRITOR(portador);
  if (idDocumento == 0) return recusa(MSG_SEM_FORMA_PGTO);

  // Everything decided below is read inside the transaction. On PostgreSQL
  // the document's row stays locked to the end of it, so two workstations
  // generating the same document's titles take turns, and the second sees
  // the first one's titles (SQLite: the whole database is, by BEGIN IMMEDIATE).
  // Inside the caller's transaction on SQLite no save point of its own:
  // every refusal below is answered before the first write, and a failed
  // write is thrown for the caller to roll its whole action back (the
  // engine undoes the failed statement itself); a save point there costs
  // two statements and a statement journal on every generation. PostgreSQL
  // keeps it: a failed statement there spoils the transaction around it.
  std::optional<ord::Transacao> t;
  if (b.motor() != ord::Motor::SQLite || b.profundidadeTransacao() == 0) t.emplace(b);
  const QString bloqueio = b.motor() == ord::Motor::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString();
  const std::optional<ord::Linha> doc =
      b.primeira(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(d.tabela, d.chave) + bloqueio, {idDocumento});
  if (!doc) return recusa(MSG_SEM_FORMA_PGTO);
  // A document cancelled or deleted since the screen loaded it keeps the
  // titles its cancellation left: nothing below may delete or add any.
  if (!d.colunaCancelada.isEmpty() && doc->logico(d.colunaCancelada)) throw DocumentoInativo(d.recusaCancelado);
  if (doc->logico(QStringLiteral("EXCLUIDO"))) throw DocumentoInativo(d.recusaExcluido);
  const qint64 idForma = doc->inteiro(d.colunaFormaPgto);
  // The payment term read again and held to the end of the generation: one
  // deleted at another workstation since the document was saved makes no title.
  const QString compartilhado = b.motor() == ord::Motor::PostgreSQL ? QStringLiteral(" FOR SHARE") : QString();
  const std::optional<ord::Linha> forma =
      idForma == 0 ? std::nullopt
                   : b.primeira(QStringLiteral("SELECT Parcelas, Taxa, Fator, Incremental, EXCLUIDO FROM FORMA_PGTO "
                                               "WHERE ID_FORMA_PGTO = ?") +
                                    compartilhado,
                                {idForma});
  if (!forma) return recusa(MSG_SEM_FORMA_PGTO);
  if (forma->logico(QStringLiteral("EXCLUIDO"))) return recusa(MSG_FORMA_PGTO_EXCLUIDA.arg(idForma));

  // The titles about to be replaced are held before they are looked at: a
  // settlement being written now is waited for and counted, and one started
  // after this finds its title gone.
  if (d.substitui) TRAVA_TITULOS_DOCUMENTO(b, portador, idDocumento);
  const SituacaoTitulos situacao = VERIFICA_TITULOS_DOCUMENTO(b, portador, idDocumento);
  if (!d.substitui && (situacao.vivos > 0 || (!d.colunaGerado.isEmpty() && doc->logico(d.colunaGerado)))) {
    return recusa(MSG_JA_GERADOS);
  }

  CondicaoPagamento condicao;
  condicao.parcelas = static_cast<int>(forma->inteiro(QStringLiteral("Parcelas")));
  condicao.taxa = forma->numero(QStringLiteral("Taxa"));
  condicao.fator = static_cast<int>(forma->inteiro(QStringLiteral("Fator")));
  condicao.incremental = static_cast<int>(forma->inteiro(QStringLiteral("Incremental")));
  if (condicao.parcelas < 1) return recusa(MSG_SEM_PARCELAS);
  const QDate base = doc->data(d.colunaDataBase);
  if (!base.isValid()) return recusa(QStringLiteral("Preencha %1 antes de gerar os Títulos.").arg(d.rotuloDataBase));

  PlanoParcelas plano;
  try {
    plano = CALCULA_PARCELAS(doc->numero(d.colunaValor), condicao, base);
  } catch (const std::invalid_argument&) {
    return recusa(QStringLiteral("O valor do documento ou a taxa da Forma de Pagamento está fora do limite. "
                                 "Os Títulos não foram gerados."));
  }
  // Every instalment but the last takes the common share: 0,00 means there
  // is nothing worth a title.
  const double parte = plano.parcelas.front().valor;
  if (parte < 0) return recusa(MSG_VALOR_NEGATIVO);
  if (parte == 0) return {Geracao::NadaAGerar, {}, {}};

  if (d.substitui) {
    // A settled title is never deleted, nor are its settlements left behind.
    if (situacao.baixados) return recusa(MSG_HA_BAIXAS);
    b.executar(QStringLiteral("DELETE FROM C_PAGAR_RECEBER WHERE %1 = ?").arg(d.colunaTitulo), {idDocumento});
  }

  const qint64 empresa = MDL_GLOBAIS::ID_EMPRESA_LOGADA;
  const qint64 participante = doc->inteiro(d.colunaParticipante);
  const qint64 contaCredito =
      d.contaCredito == SEM_CONTA ? 0 : MDL_FUNCOES_FINANCEIRO::RETORNA_CONTA_CONTABIL(b, empresa, participante, d.contaCredito);
  const qint64 contaDebito =
      d.contaDebito == SEM_CONTA ? 0 : MDL_FUNCOES_FINANCEIRO::RETORNA_CONTA_CONTABIL(b, empresa, participante, d.contaDebito);
  const QString modoPagamento =
      d.copiaModoPagamento ? doc->texto(QStringLiteral("MODO_PAGAMENTO")) : QString();
  // The number as plain text; a document without number gives "-1", "-2"...
  const QString prefixo = doc->nulo(d.colunaPrefixo) ? QString() : QString::number(doc->inteiro(d.colunaPrefixo));
  const auto [hoje, agora] = ord::agoraLocal();

  // One INSERT written once for all the titles, each binding its own values
  // in the order of the columns (the statement text built anew and the
  // values paired with their names for every title were most of what the
  // generation did beside the database).
  static const QStringList kColunas = {
      QStringLiteral("ID_EMPRESA"),        QStringLiteral("DATA_ULT_ALT"),
      QStringLiteral("HORA_ULT_ALT"),      QStringLiteral("USUARIO_ULT_ALT"),
      QStringLiteral("DATA_CADASTRO"),     QStringLiteral("USUARIO_CADASTRO"),
      QStringLiteral("OBS"),               QStringLiteral("EXCLUIDO"),
      QStringLiteral("CANCELADA"),         QStringLiteral("C_PAGAR"),
      QStringLiteral("C_RECEBER"),         QStringLiteral("ID_ENTIDADE"),
      QStringLiteral("ID_CCusto"),         QStringLiteral("ID_BANCO"),
      QStringLiteral("NotaFiscal"),        QStringLiteral("Titulo"),
      QStringLiteral("Parcela_Atual"),     QStringLiteral("Parcelas_Totais"),
      QStringLiteral("Data_Lancamento"),   QStringLiteral("Data_Emissao"),
      QStringLiteral("ID_MOEDA"),          QStringLiteral("ID_Conta_Contabil"),
      QStringLiteral("ID_Conta_Contabil_Debito"), QStringLiteral("Valor_Inicial"),
      QStringLiteral("Valor"),             QStringLiteral("Valor_Desconto"),
      QStringLiteral("Valor_Acrescimo"),   QStringLiteral("Valor_Final"),
      QStringLiteral("Valor_Saldo"),       QStringLiteral("Valor_Pago"),
      QStringLiteral("Data_Vencimento_Inicial"), QStringLiteral("Data_Vencimento"),
  };
  QStringList colunas = kColunas;
  colunas << d.colunaTitulo;
  if (!modoPagamento.isEmpty()) colunas << QStringLiteral("MODO_PAGAMENTO");
  QString marcas = QStringLiteral("?");
  for (qsizetype i = 1; i < colunas.size(); ++i) marcas += QStringLiteral(", ?");
  const QString sql = QStringLiteral("INSERT INTO C_PAGAR_RECEBER (%1) VALUES (%2) RETURNING ID_C_PAGAR_RECEBER")
                          .arg(colunas.join(QStringLiteral(", ")), marcas);
  const QVariant notaFiscal = doc->inteiro(d.colunaNotaFiscal);
  const QVariant emissao =
      doc->valor(d.colunaDataEmissao).isNull() ? QVariant() : QVariant(doc->data(d.colunaDataEmissao));

  ResultadoGeracao r{Geracao::Gerado, {}, {}};
  r.titulos.reserve(plano.parcelas.size());
  for (const Parcela& p : plano.parcelas) {
    ord::Params v = {empresa,
                     MDL_GLOBAIS::DATA_SISTEMA,
                     agora,
                     MDL_GLOBAIS::USUARIO_LOGADO,
                     hoje,
                     MDL_GLOBAIS::USUARIO_LOGADO,
                     QStringLiteral(""),
                     0,
                     0,
                     d.aPagar ? 1 : 0,
                     d.aPagar ? 0 : 1,
                     participante,
                     0,
                     0,
                     notaFiscal,
                     QString(prefixo + QLatin1Char('-') + QString::number(p.numero)),
                     p.numero,
                     condicao.parcelas,
                     hoje,
                     emissao,
                     1,
                     contaCredito,
                     contaDebito,
                     p.valor,
                     p.valor,
                     0.0,
                     0.0,
                     p.valor,
                     p.valor,
                     0.0,
                     p.vencimento,
                     p.vencimento,
                     idDocumento};
    if (!modoPagamento.isEmpty()) v << modoPagamento;
    r.titulos.push_back(b.inserirComTexto(sql, colunas, v, QStringLiteral("C_PAGAR_RECEBER")));
  }
  if (!d.colunaGerado.isEmpty()) {
    b.executar(QStringLiteral("UPDATE %1 SET %2 = 1 WHERE %3 = ?").arg(d.tabela, d.colunaGerado, d.chave),
               {idDocumento});
  }
  if (t) t->confirmar();
  return r;
}

}  // namespace MDL_PARCELAS
