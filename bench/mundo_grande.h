#pragma once
// The big world the whole-system benchmarks run on: the sale road's world
// (teste::construirMundo) grown by a seeded generator, the same rows on
// every run and on both engines. What it holds, at full size (the small
// size, with ORDANIX_BENCH_PEQUENO set, in brackets):
// - 100,000 participants [300] with their "Principal" address: legal names
//   sharing their beginnings as a real register's do
//   (bench::razaoParticipante), one in fifty deleted, one in ten a supplier;
// - 50,000 items [200] with code, both descriptions, unit, NCM and rates, one
//   in forty inactive, one in ninety-seven deleted; each has its balance rows
//   in both warehouses (the triggers), an opening of 100,000 in the first one
//   posted as a movement, then every invoice item's movement out of it: each
//   balance is its movements' sum and the movements chain unbroken;
// - 100,000 invoices [300] of company 1, series 1 numbered 1 to N, issued
//   over 2024 and 2025 in date order to live customers, each of 3 items out of
//   the first warehouse (CFOP 5102) with stored product and invoice totals;
// - 200,000 titles [600] of company 1: the first one per invoice is its
//   receivable (due 30 days after the issue), the rest payables to suppliers
//   spread over the same two years; none settled (Valor_Pago 0);
// - 20,000 sales orders [200] and 20,000 quotes [200] of 3 items (one
//   deleted) of company 1 over the same two years;
// - 10,000 goods receipts [100] of company 1 over the same two years, each
//   of one item into the second warehouse with the movement that brings it
//   in (ITEM.Estoque_Atual is the sum of both warehouses).
// Every row live unless said, with its company and its stamps ("ana"). Not
// kept: invoice taxes (the items carry none) and sales-order lines.
//
// Built once per engine and size in a process and kept as a template; each
// MundoGrande opens a fresh copy of it (a file copy on SQLite, CREATE
// DATABASE ... TEMPLATE on PostgreSQL) as CONEXAO_BANCO, with the session of
// "ana" in company 1 on 31/12/2025. With ORDANIX_BENCH_MUNDOS naming a
// folder, the templates and their keys outlive the process for the next one
// (bench/run's later runs), and only the process run with
// ORDANIX_BENCH_MUNDOS_ULTIMA drops them. The rows are written in one
// transaction by multi-row inserts (bench's own generator, not a module: the
// modules' paths are what the pairs time).
#include <QDate>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "platform/banco.h"
#include "support/mundo.h"

namespace bench {

struct TamanhoMundo {
  int participantes = 0, itens = 0, notas = 0, titulos = 0;
  int pedidos = 0, orcamentos = 0, recebimentos = 0;
};
// The full size, or the small one under ORDANIX_BENCH_PEQUENO; `escala`
// times either (the world grown to see what grows with it).
TamanhoMundo tamanhoMundo(int escala = 1);

// What a case needs to find its rows.
struct ChavesMundo {
  teste::Mundo base;  // the road's world, inside the big one
  TamanhoMundo tamanho;
  // Generated rows hold the keys from these on (each table's keys grow with
  // the insert order); the last invoice is the latest issued.
  qint64 primeiroParticipante = 0, primeiroItem = 0;
  qint64 primeiraNota = 0, ultimaNota = 0;
  qint64 primeiroTitulo = 0;
  QDate inicio{2024, 1, 1}, fim{2025, 12, 31};  // the documents' dates
  QDate hoje{2025, 12, 31};                     // DATA_SISTEMA
  QDate mes{2025, 6, 1};                        // a month with about 1/24 of the titles due
  double estoqueAbertura = 100000;              // each item's opening in deposito1
};

class MundoGrande {
 public:
  // nome: a word for the copy's PostgreSQL database, unique among benchmarks;
  // escala: the world `escala` times over (each table's generated rows).
  MundoGrande(ord::Motor motor, const QString& nome, int escala = 1);
  ~MundoGrande();
  MundoGrande(const MundoGrande&) = delete;
  MundoGrande& operator=(const MundoGrande&) = delete;

  const ChavesMundo& chaves() const { return chaves_; }

 private:
  ChavesMundo chaves_;
  ord::Motor motor_;
  QTemporaryDir dir_;
  QString nomePg_;
};

// Builds the world's template (or finds it kept) without a copy: with
// ORDANIX_BENCH_MUNDOS, for the processes after this one (bench/run builds
// its worlds side by side before its runs).
void prepararMundo(ord::Motor motor, int escala);

// Drops the PostgreSQL templates built in this process (called at its end),
// unless they are kept for a later process (ORDANIX_BENCH_MUNDOS without
// ORDANIX_BENCH_MUNDOS_ULTIMA).
void descartarMundos();

}  // namespace bench
