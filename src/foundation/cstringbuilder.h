#pragma once
// A growable text buffer that collects text by appending pieces.
//
// The capacity is bookkept in whole chunks (8192 characters by default): it
// grows linearly, one chunk size at a time, only when the text would outgrow
// it, and shrinks only through HeapMinimize or Clear. Sizes and positions are
// in UTF-16 characters; every size must also fit 32 bits when counted in bytes
// (two per character).
//
// Errors: an index or length outside the text, or a chunk size below 1, throws
// std::out_of_range ("Subscrito fora do intervalo"); a size beyond the 32-bit
// byte range throws std::overflow_error ("Estouro"). A failed operation leaves
// the builder as it was.
#include <QString>
#include <QStringView>

class cStringBuilder {
 public:
  static constexpr int CHUNK_PADRAO = 8192;

  cStringBuilder() = default;

  int Length() const { return static_cast<int>(texto_.size()); }
  int Capacity() const { return capacidade_; }
  int ChunkSize() const { return chunk_; }
  // Affects later growth and HeapMinimize; the current capacity stays.
  void ChunkSize(int iChunkSize);

  // The text; the spare room is never part of it.
  QString toString() const { return texto_; }
  // Replaces the whole text; an empty text empties the builder as Clear does.
  void TheString(const QString& sThis);

  // Empties the text and releases the buffer (Capacity 0).
  void Clear();

  void Append(QStringView sThis);
  void AppendByVal(QString sThis) { Append(sThis); }
  // Appends sThis and then CR LF.
  void AppendNL(QStringView sThis);

  // Inserts sThis after the first iIndex characters (iIndex == Length appends).
  void Insert(int iIndex, QStringView sThis);
  void InsertByVal(int iIndex, QString sThis) { Insert(iIndex, sThis); }

  // Removes lLen characters after the first iIndex; the capacity stays.
  void Remove(int iIndex, int lLen);

  // Position (from 1) of the first occurrence of sToFind at or after
  // lStartIndex (values below 1 search from the first character), or 0.
  // compare: 0 = exact, 1 = ignoring letter case.
  int Find(const QString& sToFind, int lStartIndex = 0, int compare = 0) const;

  // Gives back spare room in whole chunks, leaving at most one chunk spare.
  void HeapMinimize();

 private:
  // Capacity for a text of novoTamanho characters, grown by whole chunks.
  int capacidadePara(qint64 novoTamanho) const;

  QString texto_;
  int capacidade_ = 0;
  int chunk_ = CHUNK_PADRAO;
};
