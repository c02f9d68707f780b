#include "lookups/mdl_load_comum.h"
#include "lookups/mdl_load.h"
#include "lookups/mdl_load_lido.h"
#include "lookups/recarga_combo.h"
#include "platform/anexo.h"
#include "platform/completador_combo.h"
#include "platform/falha_anotada.h"
#include "platform/nao_encontrado.h"

#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <memory>
#include <utility>
#include <vector>

namespace MDL_LOAD::interno {

namespace {

ord::Banco& banco() { return ord::CONEXAO_BANCO(); }

}  // namespace

QString ordemTexto(const QString& coluna, const QString& chave) {
  return QStringLiteral(" ORDER BY ORD_NORM(%1) NULLS FIRST, %1 NULLS FIRST, %2").arg(coluna, chave);
}

namespace {

// (key, text) of each row whose text is not NULL, read by position: the big
// boxes (every city, every NCM) cost little more than the statement itself.
Pares lerPares(const QString& sql, const ord::Params& p) {
  ord::Cursor c = banco().cursor(sql, p);
  Pares pares;
  while (c.proxima()) {
    if (!c.nulo(1)) pares.emplace_back(c.inteiro(0), c.texto(1));
  }
  return pares;
}

// A box entry that keeps its text and its row's ID (item data) in members
// rather than in the item's list of role entries: a big list (the CFOPs,
// twice on some screens) then costs no role list, no role entry and no
// change notice per entry, to make and to free. The other roles stay the
// item's own; the text is kept as set, as the item keeps its roles.
class ItemComId : public QStandardItem {
 public:
  ItemComId(QString texto, qint64 id) : texto_(std::move(texto)), id_(id) {}
  QVariant data(int role) const override {
    switch (role) {
      case Qt::DisplayRole:
      case Qt::EditRole:
        return texto_;
      case Qt::UserRole:
        return QVariant(id_);
      default:
        return QStandardItem::data(role);
    }
  }
  void setData(const QVariant& valor, int role) override {
    switch (role) {
      case Qt::DisplayRole:
      case Qt::EditRole:
        // The same text set again changes nothing and tells nothing, as the item's own roles.
        if (valor.isValid() && valor.userType() == texto_.userType() && valor == texto_) return;
        texto_ = valor;
        break;
      case Qt::UserRole:
        id_ = valor.toLongLong();
        break;
      default:
        QStandardItem::setData(valor, role);
        return;
    }
    emitDataChanged();
  }

 private:
  QVariant texto_;
  qint64 id_;
};

// Whether the box's entries are the ones encher made, with these texts in
// this order.
bool mesmosTextos(const QComboBox& cbo, const Pares& pares) {
  auto* m = qobject_cast<QStandardItemModel*>(cbo.model());
  if (m == nullptr || cbo.modelColumn() != 0 || pares.empty() || m->rowCount() != static_cast<int>(pares.size()) ||
      m->columnCount() != 1) {
    return false;
  }
  for (std::size_t i = 0; i < pares.size(); ++i) {
    const QStandardItem* item = m->item(static_cast<int>(i));
    if (dynamic_cast<const ItemComId*>(item) == nullptr || item->hasChildren() || item->text() != pares[i].second) {
      return false;
    }
  }
  return true;
}

}  // namespace

// The statement that filled a box, kept beside it for RECARREGAR_COMBO, with
// the number of entries it gave (a box the screen changed since is its own).
class CargaDoCombo : public ord::Anexo<CargaDoCombo> {
 public:
  explicit CargaDoCombo(QObject& dono) : Anexo(dono) {}
  QString sql;
  ord::Params params;
  int entradas = 0;
};

int encher(QComboBox& cbo, const QString& sql, const ord::Params& p, Falha f) {
  Pares pares;
  try {
    pares = lerPares(sql, p);
  } catch (const ord::ErroBanco& e) {
    if (f == Falha::Repassa) {
      CargaDoCombo& carga = CargaDoCombo::em(cbo);
      carga.sql = sql;
      carga.params = p;
      throw;
    }
    ord::anotarFalha(e);
    pares.clear();
  }
  return encherCom(cbo, sql, p, std::move(pares));
}

int encherCom(QComboBox& cbo, const QString& sql, const ord::Params& p, Pares pares, Entrada entrada) {
  CargaDoCombo& carga = CargaDoCombo::em(cbo);
  carga.sql = sql;
  carga.params = p;
  if (pares.size() > static_cast<std::size_t>(cbo.maxCount())) pares.resize(static_cast<std::size_t>(cbo.maxCount()));
  const QSignalBlocker bloqueio(cbo);
  if (mesmosTextos(cbo, pares)) {
    // The box already lists these texts in this order (a document's
    // addresses, read again for the next document of the same kinds): only
    // the keys are brought up to date. Emptied and filled again, the box
    // would choose its first entry and lay its text out, then drop it.
    // A key is nothing the box or its list shows: changed with the model
    // silent, the box does not write and place its line again.
    auto* m = static_cast<QStandardItemModel*>(cbo.model());
    const QSignalBlocker mudo(m);
    for (std::size_t i = 0; i < pares.size(); ++i) {
      QStandardItem* item = m->item(static_cast<int>(i));
      if (item->data(Qt::UserRole).toLongLong() != pares[i].first) item->setData(pares[i].first, Qt::UserRole);
    }
    if (entrada == Entrada::Solta) cbo.setCurrentIndex(-1);
    carga.entradas = cbo.count();
    return cbo.count();
  }
  cbo.clear();
  if (auto* m = qobject_cast<QStandardItemModel*>(cbo.model()); m && cbo.modelColumn() == 0) {
    // Items made whole before they enter the model: one insertion for the box,
    // instead of one per entry and one more per item data.
    QList<QStandardItem*> itens;
    itens.reserve(static_cast<qsizetype>(pares.size()));
    for (auto& [id, texto] : pares) itens.append(new ItemComId(std::move(texto), id));
    if (!itens.isEmpty()) m->invisibleRootItem()->appendRows(itens);
  } else {
    for (const auto& [id, texto] : pares) cbo.addItem(texto, id);
  }
  cbo.setCurrentIndex(-1);
  if (entrada == Entrada::Mantida && cbo.isEditable() && !cbo.currentText().isEmpty()) cbo.setEditText(QString());
  carga.entradas = cbo.count();
  return cbo.count();
}

void esvaziar(QComboBox& cbo) {
  const QSignalBlocker bloqueio(cbo);
  cbo.clear();
  cbo.setCurrentIndex(-1);
}

namespace {

// The arrow of a box filled by what is typed: with the text empty, the box
// is filled with the register's first rows just before the box's own
// handler of the click or key asks for its list, which a box without
// entries never shows.
class SetaComPrimeiras : public QObject {
 public:
  SetaComPrimeiras(QComboBox& cbo, std::function<ConsultaAoDigitar(int)> primeiras)
      : QObject(&cbo), cbo_(cbo), primeiras_(std::move(primeiras)) {}

  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == &cbo_ && abreALista(*e) && cbo_.currentText().trimmed().isEmpty()) {
      const ConsultaAoDigitar c = primeiras_(cbo_.maxVisibleItems());
      encher(cbo_, c.sql, c.params, Falha::Ignora);
    }
    return false;
  }

 private:
  // The press and keys with which QComboBox opens its list.
  bool abreALista(const QEvent& e) const {
    if (e.type() == QEvent::MouseButtonPress) {
      const auto& m = static_cast<const QMouseEvent&>(e);
      if (m.button() != Qt::LeftButton) return false;
      QStyleOptionComboBox opcao;
      opcao.initFrom(&cbo_);
      opcao.editable = cbo_.isEditable();
      opcao.subControls = QStyle::SC_All;
      return cbo_.style()->hitTestComplexControl(QStyle::CC_ComboBox, &opcao, m.position().toPoint(), &cbo_) ==
             QStyle::SC_ComboBoxArrow;
    }
    if (e.type() == QEvent::KeyPress) {
      const auto& k = static_cast<const QKeyEvent&>(e);
      const bool alt = k.modifiers().testFlag(Qt::AltModifier);
      return k.key() == Qt::Key_F4 ? !alt : alt && (k.key() == Qt::Key_Down || k.key() == Qt::Key_Up);
    }
    return false;
  }

  QComboBox& cbo_;
  std::function<ConsultaAoDigitar(int)> primeiras_;
};

}  // namespace

void completarAoDigitar(QComboBox& cbo, std::function<ConsultaAoDigitar(const QString& texto)> consulta,
                        std::function<ConsultaAoDigitar(int quantas)> primeiras) {
  esvaziar(cbo);
  QLineEdit* edicao = cbo.lineEdit();
  if (edicao == nullptr) return;
  ord::ajustarCompletador(cbo, [](QCompleter& c) {
    c.setCompletionMode(QCompleter::PopupCompletion);
    c.setCaseSensitivity(Qt::CaseInsensitive);
  });
  cbo.installEventFilter(new SetaComPrimeiras(cbo, std::move(primeiras)));
  // textEdited: the user's own edits only, never a text the screen writes
  // when it loads a document. It comes before the completer looks at the
  // entries, so the completions are those of the text just typed.
  QObject::connect(edicao, &QLineEdit::textEdited, &cbo, [&cbo, edicao, consulta = std::move(consulta)](const QString& texto) {
    const int cursor = edicao->cursorPosition();
    if (texto.trimmed().isEmpty()) {
      esvaziar(cbo);
    } else {
      const ConsultaAoDigitar c = consulta(texto);
      encher(cbo, c.sql, c.params, Falha::Ignora);
    }
    if (edicao->text() != texto) {
      const QSignalBlocker bloqueio(edicao);
      edicao->setText(texto);
    }
    edicao->setCursorPosition(cursor);
  });
}

QString padraoPrefixo(const QString& texto) {
  QString p;
  p.reserve(texto.size() + 2);
  for (const QChar ch : texto) {
    if (ch == QLatin1Char('!') || ch == QLatin1Char('%') || ch == QLatin1Char('_')) p += QLatin1Char('!');
    p += ch;
  }
  return p + QLatin1Char('%');
}

void completarPorPrefixo(QComboBox& cbo, const Tabela& t, const QString& filtro, int limite) {
  const bool sqlite = banco().motor() == ord::Motor::SQLite;
  const QString coluna = QString::fromLatin1(t.exibe);
  const QString chave = QString::fromLatin1(t.chave);
  const QString vivas =
      QStringLiteral("SELECT %1, %2 FROM %3 WHERE EXCLUIDO = 0").arg(chave, coluna, QString::fromLatin1(t.nome));
  const QString ordem = filtro + ordemTexto(coluna, chave);
  const QString sql = vivas +
                      QStringLiteral(" AND %1 LIKE ? ESCAPE '!'")
                          .arg(sqlite ? coluna : QStringLiteral("ORD_NORM(%1)").arg(coluna)) +
                      ordem + banco().limite(limite);
  // A row without text makes no entry: it is not among the first.
  const QString primeiras = vivas + QStringLiteral(" AND %1 IS NOT NULL").arg(coluna) + ordem;
  completarAoDigitar(
      cbo,
      [sql, sqlite](const QString& texto) {
        return ConsultaAoDigitar{sql, {padraoPrefixo(sqlite ? texto : ord::normalizarTexto(texto))}};
      },
      [primeiras](int quantas) { return ConsultaAoDigitar{primeiras + banco().limite(quantas), {}}; });
}

QString sqlTabela(const Tabela& t) {
  const QString exibe = QString::fromLatin1(t.exibe);
  const QString chave = QString::fromLatin1(t.chave);
  return QStringLiteral("SELECT %1, %2 FROM %3 WHERE EXCLUIDO = 0").arg(chave, exibe, QString::fromLatin1(t.nome)) +
         ordemTexto(exibe, chave);
}

int encherTabela(QComboBox& cbo, const Tabela& t) { return encher(cbo, sqlTabela(t)); }

MDL_LOAD::ComboLido lerCombo(const QString& sql, const ord::Params& p) { return {sql, p, lerPares(sql, p)}; }

qint64 idPorTexto(const QString& tabela, const QString& chave, const QString& coluna, const QString& texto,
                  const PorTexto& o) {
  auto& b = banco();
  const QString marca = b.comparaTexto(QStringLiteral("?"));
  QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(chave, tabela);
  ord::Params todos{texto};
  if (o.alternativa.isEmpty()) {
    sql += QStringLiteral("%1 = %2").arg(b.comparaTexto(coluna), marca);
  } else {
    sql += QStringLiteral("(%1 = %2 OR %3 = %2)").arg(b.comparaTexto(coluna), marca, b.comparaTexto(o.alternativa));
    todos << texto;
  }
  if (o.soVivos) sql += QStringLiteral(" AND EXCLUIDO = 0");
  if (!o.filtro.isEmpty()) sql += QLatin1Char(' ') + o.filtro;
  QStringList ordem;
  if (!o.preferencia.isEmpty()) ordem << o.preferencia;
  if (!o.semExcluido && !o.soVivos) ordem << QStringLiteral("EXCLUIDO");
  ordem << chave;
  sql += QStringLiteral(" ORDER BY ") + ordem.join(QStringLiteral(", ")) + b.limite(1);
  todos += o.params;
  return b.escalar(sql, todos).toLongLong();
}

qint64 idPorTexto(const Tabela& t, const QString& texto, const PorTexto& o) {
  return idPorTexto(QString::fromLatin1(t.nome), QString::fromLatin1(t.chave), QString::fromLatin1(t.exibe),
                    texto, o);
}

ord::Linha linhaPorId(const QString& tabela, const QString& chave, qint64 id, const QString& colunas) {
  const auto l =
      banco().primeira(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(colunas, tabela, chave), {id});
  if (!l) semRegistro(tabela, id);
  return *l;
}

QString textoPorId(const QString& tabela, const QString& chave, const QString& coluna, qint64 id, Falha f) {
  if (id == 0) return {};
  try {
    const auto l = banco().primeira(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(coluna, tabela, chave), {id});
    return TEXTO_LIDO(tabela, coluna, id, l.has_value(), l ? l->valor(0) : QVariant());
  } catch (const ord::NaoEncontrado&) {
    if (f == Falha::Repassa) throw;
    return {};
  } catch (const ord::ErroBanco& e) {
    if (f == Falha::Repassa) throw;
    ord::anotarFalha(e);
    return {};
  }
}

QString textoPorId(const Tabela& t, qint64 id) {
  return textoPorId(QString::fromLatin1(t.nome), QString::fromLatin1(t.chave), QString::fromLatin1(t.exibe), id);
}

void semRegistro(const QString& tabela, qint64 id) {
  throw ord::NaoEncontrado(QStringLiteral("Nenhum registro de %1 com a chave %2.").arg(tabela).arg(id));
}

void semRegistro(const QString& tabela, const QString& texto) {
  throw ord::NaoEncontrado(QStringLiteral("Nenhum registro de %1 para \"%2\".").arg(tabela, texto));
}

void semValor(const QString& tabela, const QString& coluna, qint64 id) {
  throw ord::NaoEncontrado(QStringLiteral("O registro %1 de %2 não tem %3.").arg(id).arg(tabela, coluna));
}

}  // namespace MDL_LOAD::interno

namespace MDL_LOAD {

QString TEXTO_LIDO(const QString& tabela, const QString& coluna, qint64 id, bool achado, const QVariant& valor) {
  if (id == 0) return {};
  if (!achado) interno::semRegistro(tabela, id);
  if (valor.isNull()) interno::semValor(tabela, coluna, id);
  return valor.toString();
}

void ENCHER_COMBO_LIDO(QComboBox& cbo, ComboLido lido) {
  interno::encherCom(cbo, lido.sql, lido.params, std::move(lido.pares));
}

ComboLido RELER_COMBO(const ComboLido& lido) { return interno::lerCombo(lido.sql, lido.params); }

bool RECARREGAR_COMBO(QComboBox& cbo) {
  const interno::CargaDoCombo* carga = interno::CargaDoCombo::de(&cbo);
  // A box the screen added entries to (or emptied) since is the screen's own.
  if (carga == nullptr || carga->entradas != cbo.count()) return false;
  const int indice = cbo.currentIndex();
  const qint64 id = ID_DO_ITEM(cbo, indice);
  const QString texto = cbo.currentText();
  // Copied: filling the box again writes them anew.
  const QString sql = carga->sql;
  const ord::Params params = carga->params;
  interno::encher(cbo, sql, params);
  const QSignalBlocker bloqueio(cbo);
  if (id != 0) cbo.setCurrentIndex(cbo.findData(id));
  // A text typed into the box, or an entry whose row is gone, stays as shown.
  if (cbo.isEditable() && cbo.currentText() != texto) cbo.setEditText(texto);
  return true;
}

}  // namespace MDL_LOAD
