/*
 * Keeps the text in a QString and, beside it, a capacity count that follows its own chunk
 * arithmetic, not the QString's real allocation. Operations that add text take the new capacity
 * from capacidadePara, change the text and then store the count. Removing characters leaves the
 * count alone until HeapMinimize or Clear lowers it.
 */
#include "foundation/cstringbuilder.h"

#include <limits>
#include <stdexcept>

namespace {

// Largest size, in characters, whose byte count (two per character) fits 32 bits.
constexpr qint64 MAXIMO_CARACTERES = std::numeric_limits<qint32>::max() / 2;

[[noreturn]] void foraDoIntervalo() { throw std::out_of_range("Subscrito fora do intervalo"); }
[[noreturn]] void estouro() { throw std::overflow_error("Estouro"); }

}  // namespace

void cStringBuilder::ChunkSize(int iChunkSize) {
  if (iChunkSize < 1) foraDoIntervalo();
  if (iChunkSize > MAXIMO_CARACTERES) estouro();
  chunk_ = iChunkSize;
}

int cStringBuilder::capacidadePara(qint64 novoTamanho) const {
  if (novoTamanho > MAXIMO_CARACTERES) estouro();
  if (novoTamanho <= capacidade_) return capacidade_;
  const qint64 faltam = novoTamanho - capacidade_;
  // Rounds the shortfall up to whole chunks: from capacity 0 with chunks of 8192, 10000 characters
  // need (10000 + 8191) / 8192 = 2 chunks, so 16384.
  const qint64 nova = capacidade_ + (faltam + chunk_ - 1) / chunk_ * chunk_;
  if (nova > MAXIMO_CARACTERES) estouro();
  return static_cast<int>(nova);
}

void cStringBuilder::TheString(const QString& sThis) {
  if (sThis.isEmpty()) {
    Clear();
    return;
  }
  const int cap = capacidadePara(sThis.size());
  texto_ = sThis;
  capacidade_ = cap;
}

void cStringBuilder::Clear() {
  texto_ = QString();
  capacidade_ = 0;
}

void cStringBuilder::Append(QStringView sThis) {
  if (sThis.isEmpty()) return;
  // Worked out before the text is touched, so an overflow throws with nothing changed.
  const int cap = capacidadePara(texto_.size() + sThis.size());
  texto_.append(sThis);
  capacidade_ = cap;
}

void cStringBuilder::AppendNL(QStringView sThis) {
  Append(sThis);
  Append(u"\r\n");
}

void cStringBuilder::Insert(int iIndex, QStringView sThis) {
  if (iIndex < 0 || iIndex > texto_.size()) foraDoIntervalo();
  if (sThis.isEmpty()) return;
  const int cap = capacidadePara(texto_.size() + sThis.size());
  texto_.insert(iIndex, sThis);
  capacidade_ = cap;
}

void cStringBuilder::Remove(int iIndex, int lLen) {
  // Widened to 64 bits because two large ints could overflow in the sum before it is compared.
  if (iIndex < 0 || lLen < 0 || qint64(iIndex) + lLen > texto_.size()) foraDoIntervalo();
  texto_.remove(iIndex, lLen);
}

int cStringBuilder::Find(const QString& sToFind, int lStartIndex, int compare) const {
  // Only matches that lie wholly inside the text count; the spare room is
  // not text, even where a removal left characters behind.
  const qsizetype inicio = lStartIndex < 1 ? 0 : lStartIndex - 1;
  if (inicio >= texto_.size()) return 0;
  if (sToFind.isEmpty()) return static_cast<int>(inicio + 1);
  const qsizetype pos =
      texto_.indexOf(sToFind, inicio, compare == 1 ? Qt::CaseInsensitive : Qt::CaseSensitive);
  return pos < 0 ? 0 : static_cast<int>(pos + 1);
}

void cStringBuilder::HeapMinimize() {
  // With capacity 24576 and 100 characters, 24476 are spare: (24476 - 1) / 8192 = 2 chunks go,
  // leaving 8192. The minus one keeps a full chunk when the spare room is an exact multiple.
  const qint64 sobra = capacidade_ - texto_.size();
  if (sobra <= chunk_) return;
  // Whole chunks off until no more than one chunk is spare.
  capacidade_ -= static_cast<int>((sobra - 1) / chunk_ * chunk_);
  texto_.squeeze();
}
