#pragma once
// The columns that point to another table's row (a line's document, an
// item, a participant, a warehouse, a payment term, a price list...), each
// declared once beside its module's typed row, and what makes a row of a
// pointed table gone (deleted, cancelled, closed at another workstation).
//
// The writer's check (Banco::inserir, Banco::inserirComTexto and
// Banco::atualizar call verificarReferencias) reads again, in the caller's
// transaction, every pointed row a write names: a new row never points to a
// gone one, and an edit never moves a row onto one; the row it already
// points to is not read again (an old document keeps the item it was made
// with). PostgreSQL locks the pointed row for the rest of the transaction
// (a document FOR UPDATE, as its lines' writers do; a register FOR SHARE, so
// that workstations writing lines of one item do not wait for each other),
// and a delete made meanwhile at another workstation waits for it.
//
// The give-back of what a document posted (the stock of a deleted item or
// warehouse) is not a new reference: its writers leave such columns free
// (ColunaLivre, with the reason) and check what they must themselves.
#include <QString>

#include <vector>

#include "platform/banco.h"
#include "platform/documento_vivo.h"
#include "platform/dominio_numero.h"

namespace ord {

// A column and the table its value points to (the target's key: the one its
// AlvoDeReferencia declares). 0 or NULL points to nothing.
struct Referencia {
  QString coluna{};
  QString alvo{};
};

// A table's references, and the key-like columns that are not one, each with
// why (a number drawn, a code kept from an outside file, a link only a
// report reads, the give-back of a posting).
class ReferenciasDaTabela {
 public:
  ReferenciasDaTabela(QString tabela, std::vector<Referencia> referencias, std::vector<ColunaLivre> livres = {});
  ReferenciasDaTabela(const ReferenciasDaTabela&) = delete;
  ReferenciasDaTabela& operator=(const ReferenciasDaTabela&) = delete;

  const QString& tabela() const { return tabela_; }
  const std::vector<Referencia>& referencias() const { return referencias_; }
  const std::vector<ColunaLivre>& livres() const { return livres_; }
  // The reference of a column (name compared ignoring case); nullptr when it is none.
  const Referencia* de(QStringView coluna) const;

 private:
  QString tabela_;
  std::vector<Referencia> referencias_;
  std::vector<ColunaLivre> livres_;
};

// What makes a row of a pointed table gone: its key and its end states, with
// what the user is told ("%1" takes the key). A table with no state is gone
// only when its row no longer exists (told with `ausente`).
class AlvoDeReferencia {
 public:
  // `documento`: a document whose lines are written under it (locked as its
  // line writers lock it); otherwise a register, shared.
  AlvoDeReferencia(Vivo vivo, QString ausente = {}, bool documento = false);
  AlvoDeReferencia(const AlvoDeReferencia&) = delete;
  AlvoDeReferencia& operator=(const AlvoDeReferencia&) = delete;

  const Vivo& vivo() const { return vivo_; }
  const QString& ausente() const { return ausente_; }
  bool documento() const { return documento_; }

 private:
  Vivo vivo_;
  QString ausente_;
  bool documento_;
};

// The declarations (table names compared ignoring case); nullptr when none.
const ReferenciasDaTabela* referenciasDe(const QString& tabela);
const AlvoDeReferencia* alvoDe(const QString& tabela);
// Every table with declared references, and every declared target (the tests' lists).
std::vector<const ReferenciasDaTabela*> tabelasComReferencias();
std::vector<const AlvoDeReferencia*> alvosDeReferencia();

// verificarReferencias, the writer's check, is declared beside Banco::inserir
// (platform/banco.h) and defined with these declarations: inside the
// caller's transaction, before the write, it throws Recusa when a reference
// the write names points to a gone row. A reference to a target that
// declares nothing is a fault of the declarations (the schema's test fails
// on it), thrown as std::logic_error.

}  // namespace ord
