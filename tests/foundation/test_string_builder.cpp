/*
 * Fixes the behaviour of cStringBuilder: the text after each edit, how the capacity moves, and
 * which arguments are refused. Length, capacity and chunk are counted in characters. Insert and
 * Remove take positions from 0, while Find answers from 1. Removing text keeps the room it used;
 * HeapMinimize and Clear give room back.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/cstringbuilder.h"

namespace test_string_builder {

namespace {

QString repete(int n, QChar c = u'x') { return QString(n, c); }

TEST(StringBuilder, NovoEstaVazio) {
  cStringBuilder sb;
  EXPECT_EQ(sb.Length(), 0);
  EXPECT_EQ(sb.Capacity(), 0);
  EXPECT_EQ(sb.ChunkSize(), 8192);
  EXPECT_TRUE(sb.toString().isEmpty());
}

TEST(StringBuilder, CapacidadeCresceEmBlocosInteiros) {
  struct Caso {
    int chunk;
    std::vector<int> anexos;  // lengths appended one after the other
    int capacidade;
  };
  // In the last row 3 and 6 characters fit the first block of 7, 9 needs a second one, and 12
  // still fits in 14.
  const std::vector<Caso> casos = {
      {8192, {1}, 8192},
      {8192, {8193}, 16384},
      {8192, {8192}, 8192},
      {100, {250}, 300},
      {100, {100, 1}, 200},
      {100, {0}, 0},
      {7, {3, 3, 3, 3}, 14},
  };
  for (const auto& c : casos) {
    cStringBuilder sb;
    sb.ChunkSize(c.chunk);
    int total = 0;
    for (int n : c.anexos) {
      sb.Append(repete(n));
      total += n;
    }
    EXPECT_EQ(sb.Length(), total);
    EXPECT_EQ(sb.Capacity(), c.capacidade) << "chunk " << c.chunk << ", total " << total;
  }

  // Insert and TheString grow the same way; a chunk change affects later growth only.
  cStringBuilder sb;
  sb.ChunkSize(10);
  sb.TheString(repete(25));
  EXPECT_EQ(sb.Capacity(), 30);
  sb.ChunkSize(4);
  EXPECT_EQ(sb.Capacity(), 30);
  // 31 characters pass the capacity of 30 by one, so one block of the new size is added: 30 + 4 =
  // 34. The capacity need not be a multiple of the current chunk.
  sb.Insert(3, repete(6, u'y'));
  EXPECT_EQ(sb.Length(), 31);
  EXPECT_EQ(sb.Capacity(), 34);
}

TEST(StringBuilder, AnexaInsereRemoveEAtribui) {
  cStringBuilder sb;
  sb.AppendNL(u"x");
  EXPECT_EQ(sb.toString(), "x\r\n");
  sb.TheString("bcd");
  sb.Insert(0, u"a");
  sb.InsertByVal(4, "e");  // at Length: appends
  EXPECT_EQ(sb.toString(), "abcde");
  sb.Insert(2, u"--");
  EXPECT_EQ(sb.toString(), "ab--cde");
  sb.Remove(2, 2);
  EXPECT_EQ(sb.toString(), "abcde");
  // The position just past the text is valid when nothing is removed; position 6 is refused in the
  // next test.
  sb.Remove(5, 0);
  EXPECT_EQ(sb.toString(), "abcde");

  sb.TheString("xyz");  // shorter text over a longer one
  EXPECT_EQ(sb.Length(), 3);
  EXPECT_EQ(sb.Capacity(), 8192);
  sb.Remove(0, sb.Length());
  EXPECT_EQ(sb.toString(), "");
  EXPECT_EQ(sb.Capacity(), 8192);

  sb.AppendByVal("abc");
  sb.TheString("");
  EXPECT_EQ(sb.Length(), 0);
  EXPECT_EQ(sb.Capacity(), 0);
  sb.Append(u"abc");
  // Clear drops the room too, unlike removing the whole text, which kept 8192 above.
  sb.Clear();
  EXPECT_EQ(sb.Length(), 0);
  EXPECT_EQ(sb.Capacity(), 0);
  EXPECT_EQ(sb.toString(), "");
}

TEST(StringBuilder, IndicesForaDoTextoSaoRecusadosSemMudarNada) {
  cStringBuilder sb;
  sb.Append(u"abcde");
  EXPECT_THROW(sb.Insert(6, u"z"), std::out_of_range);
  EXPECT_THROW(sb.Insert(-1, u"z"), std::out_of_range);
  EXPECT_THROW(sb.Remove(6, 0), std::out_of_range);
  // Position 4 exists, but 4 + 2 passes the length of 5.
  EXPECT_THROW(sb.Remove(4, 2), std::out_of_range);
  EXPECT_THROW(sb.Remove(-1, 1), std::out_of_range);
  EXPECT_THROW(sb.Remove(0, -1), std::out_of_range);
  // Adding 1 to this count overflows an int, so the range check cannot rely on a plain sum of
  // position and count.
  EXPECT_THROW(sb.Remove(1, 2147483647), std::out_of_range);
  EXPECT_THROW(sb.ChunkSize(0), std::out_of_range);
  EXPECT_THROW(sb.ChunkSize(-5), std::out_of_range);
  // The chunk, counted in bytes (two per character), must fit 32 bits.
  EXPECT_THROW(sb.ChunkSize(1073741824), std::overflow_error);
  EXPECT_EQ(sb.toString(), "abcde");
  EXPECT_EQ(sb.Capacity(), 8192);
  EXPECT_EQ(sb.ChunkSize(), 8192);
  // The largest chunk accepted: twice this is 2147483646, which still fits a signed 32-bit
  // integer.
  sb.ChunkSize(1073741823);
  EXPECT_EQ(sb.ChunkSize(), 1073741823);
}

TEST(StringBuilder, Find) {
  cStringBuilder sb;
  sb.Append(u"abcabZ");
  // Z is the sixth character; counting from 1 leaves 0 free to mean not found.
  EXPECT_EQ(sb.Find("Z"), 6);
  EXPECT_EQ(sb.Find("q"), 0);
  EXPECT_EQ(sb.Find("abc", 0), 1);
  // A start below 1 searches from the beginning.
  EXPECT_EQ(sb.Find("abc", -3), 1);
  EXPECT_EQ(sb.Find("ab", 2), 4);
  // With 0 as the third argument the case must match; with 1 it is ignored, and "abz" finds "abZ"
  // at 4.
  EXPECT_EQ(sb.Find("abz", 1, 0), 0);
  EXPECT_EQ(sb.Find("abz", 1, 1), 4);
  EXPECT_EQ(sb.Find("a", 7), 0);
  // What a removal leaves in the spare room is not text.
  sb.Remove(3, 3);
  EXPECT_EQ(sb.toString(), "abc");
  EXPECT_EQ(sb.Find("Z"), 0);
  // The old text had "ca" across the new end, so a match may not begin in the text and finish in
  // the leftovers.
  EXPECT_EQ(sb.Find("ca"), 0);
}

TEST(StringBuilder, HeapMinimizeDevolveBlocosInteiros) {
  cStringBuilder sb;
  sb.Append(repete(20000));
  EXPECT_EQ(sb.Capacity(), 24576);
  sb.Remove(10, 19990);
  sb.HeapMinimize();
  // With 10 characters in 24576, two whole blocks are spare: 24576 - 16384 = 8192.
  EXPECT_EQ(sb.Capacity(), 8192);
  EXPECT_EQ(sb.toString(), repete(10));

  cStringBuilder vazio;
  vazio.Append(u"a");
  vazio.Remove(0, 1);
  vazio.HeapMinimize();  // a spare room of one chunk stays
  EXPECT_EQ(vazio.Capacity(), 8192);

  cStringBuilder miudo;  // the chunk in force decides the step
  miudo.ChunkSize(1000);
  miudo.Append(repete(5000));
  miudo.Remove(0, 4990);
  miudo.ChunkSize(300);
  miudo.HeapMinimize();
  // The capacity was 5000 and 4990 of it is spare, which holds 16 blocks of 300: 5000 - 4800 =
  // 200.
  EXPECT_EQ(miudo.Capacity(), 200);
}

}  // namespace

}  // namespace test_string_builder
