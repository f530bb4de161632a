#include "core/text/char_assembler.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "core/text/cp852_codec.hpp"
#include "platform/posix/locale_groupings.hpp"
#include "test_support.hpp"

namespace ragozo {
namespace {

using testing::assemble;
using Pieces = std::vector<std::string>;

struct GroupingCase {
  Grouping grouping;
  std::string bytes;
  Pieces pieces;  // "!": broken sequence, "...": cut by the end, "=": composed
};

// The byte rules of each multi-byte encoding: whole characters of each length,
// sequences broken off by a byte that cannot follow, and bytes that start no
// character.
const GroupingCase kGroupingCases[] = {
    {grouping::kSingleByte, "\xC5\x91\x0A", {"\xC5", "\x91", "\n"}},
    {grouping::kUtf8, "a\xC5\x91\xE2\x82\xAC", {"a", "\xC5\x91", "\xE2\x82\xAC"}},
    {grouping::kUtf8, "\xC5\r", {"!\xC5", "\r"}},
    // GB18030: "é" in two bytes, "ű" in four, whose second and fourth bytes are digits.
    {posix::locale_grouping::kGb18030,
     "a\xA8\xA6\x81\x30\x96\x33",
     {"a", "\xA8\xA6", "\x81\x30\x96\x33"}},
    {posix::locale_grouping::kGb18030, "\x81\x40\x81\xFE", {"\x81\x40", "\x81\xFE"}},
    // A broken sequence is its lead byte alone: the bytes after it count
    // again, as characters of their own or the start of one.
    {posix::locale_grouping::kGb18030, "\x81\x30z", {"!\x81", "0", "z"}},
    {posix::locale_grouping::kGb18030, "\x81\x30\x81z", {"!\x81", "0", "\x81z"}},
    {posix::locale_grouping::kEucTw, "\x8E\xA1\xA1z", {"!\x8E", "\xA1\xA1", "z"}},
    {posix::locale_grouping::kEucJp, "\x8F\xB0z", {"!\x8F", "!\xB0", "z"}},
    {posix::locale_grouping::kGb18030, "\x81\x30\x81", {"...\x81\x30\x81"}},
    {posix::locale_grouping::kGb18030, "\x81\n", {"!\x81", "\n"}},
    {posix::locale_grouping::kGb18030, "\x80\xFF", {"\x80", "\xFF"}},
    {posix::locale_grouping::kGbk, "\x81\x40\x81\x30", {"\x81\x40", "!\x81", "0"}},
    {posix::locale_grouping::kEucCn, "\xB0\xA1\xB0z\x8E", {"\xB0\xA1", "!\xB0", "z", "\x8E"}},
    {posix::locale_grouping::kEucKr, "\xB0\xA1\xA1", {"\xB0\xA1", "...\xA1"}},
    {posix::locale_grouping::kEucJp,
     "\x8E\xB1\x8F\xB0\xA1\xA4\xA2",
     {"\x8E\xB1", "\x8F\xB0\xA1", "\xA4\xA2"}},
    {posix::locale_grouping::kEucJp, "\x8E\xE0", {"!\x8E", "...\xE0"}},
    {posix::locale_grouping::kEucTw, "\x8E\xA2\xA1\xA1\xC4\xA1", {"\x8E\xA2\xA1\xA1", "\xC4\xA1"}},
    {posix::locale_grouping::kEucTw, "\x8E\xB1z", {"!\x8E", "!\xB1", "z"}},
    {posix::locale_grouping::kBig5,
     "\xA4\x40\xA4\xA1\x81\x40",
     {"\xA4\x40", "\xA4\xA1", "\x81", "@"}},
    {posix::locale_grouping::kBig5, "\xA4\x80", {"!\xA4", "\x80"}},
    {posix::locale_grouping::kBig5Hkscs, "\x88\x40\xFE\xFE", {"\x88\x40", "\xFE\xFE"}},
    {posix::locale_grouping::kShiftJis, "\xB1\x82\xA0\xE0\x40", {"\xB1", "\x82\xA0", "\xE0\x40"}},
    {posix::locale_grouping::kShiftJis, "\x82 \xA0\xFD", {"!\x82", " ", "\xA0", "\xFD"}},
    // UTF-8: a letter and a combining accent after it compose, once; an
    // accent after anything else stands alone.
    {grouping::kUtf8, "olvaso\u0301", {"o", "l", "v", "a", "s", "o", "=ó"}},
    {grouping::kUtf8, "fu\u030Bz", {"f", "u", "=ű", "z"}},
    {grouping::kUtf8, "U\u0308O\u030B", {"U", "=Ü", "O", "=Ő"}},
    {grouping::kUtf8, "e\u0301\u0301", {"e", "=é", "\u0301"}},
    {grouping::kUtf8, "x\u0301 \u0301", {"x", "\u0301", " ", "\u0301"}},
    {grouping::kUtf8, "\u00E9\u0301", {"\u00E9", "\u0301"}},
    {grouping::kUtf8, "o\xC5\u0301", {"o", "!\xC5", "\u0301"}},
};

TEST(CharAssembler, GroupsBytesByTheRulesOfEachEncoding) {
  for (const GroupingCase& c : kGroupingCases) {
    EXPECT_EQ(assemble(c.grouping, c.bytes), c.pieces)
        << "case " << &c - std::begin(kGroupingCases);
  }
}

// A character set the program carries no rules for is grouped by the
// locale's own.
TEST(CharAssembler, GroupsByTheLocaleWhereItHasNoRules) {
  const char* const current = std::setlocale(LC_CTYPE, nullptr);
  const std::string before = current != nullptr ? current : "C";
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  EXPECT_EQ(assemble(grouping::kByLocale, "a\xC5\x91\xC5z\xE2\x82"),
            (Pieces{"a", "\xC5\x91", "!\xC5", "z", "...\xE2\x82"}));
  std::setlocale(LC_CTYPE, before.c_str());
}

// Every letter an accent composes is one that code page 852 holds.
TEST(CharAssembler, ComposesOnlyLettersOfTheCodePage) {
  const Cp852Codec codec = testing::utf8_codec();
  int composed = 0;
  for (const std::string mark : {"\u0301", "\u0302", "\u0306", "\u0307", "\u0308", "\u030A",
                                 "\u030B", "\u030C", "\u0327", "\u0328"}) {
    for (char base = 'A'; base <= 'z'; ++base) {
      CharAssembler assembler(grouping::kUtf8);
      const std::string bytes = std::string(1, base) + mark;
      CharAssembler::Step step = CharAssembler::Step::kIncomplete;
      for (const char c : bytes) {
        step = assembler.feed(static_cast<unsigned char>(c));
      }
      if (step == CharAssembler::Step::kComposed) {
        ++composed;
        EXPECT_TRUE(codec.decode(assembler.character())) << bytes;
      }
    }
  }
  // The accented letters of code page 852, apart from the ones with a stroke.
  EXPECT_EQ(composed, 76);
}

TEST(CharAssembler, StartsAfreshAfterAFlush) {
  CharAssembler assembler(posix::locale_grouping::kGb18030);
  EXPECT_EQ(assembler.feed(0x81), CharAssembler::Step::kIncomplete);
  EXPECT_TRUE(assembler.pending());
  EXPECT_EQ(assembler.flush(), "\x81");
  EXPECT_FALSE(assembler.pending());
  EXPECT_EQ(assembler.feed('1'), CharAssembler::Step::kComplete);
  EXPECT_EQ(assembler.character(), "1");
}

}  // namespace
}  // namespace ragozo
