#include "runtime/char_assembler.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "test_support.hpp"

namespace ragozo {
namespace {

using testing::assemble;
using Pieces = std::vector<std::string>;

struct GroupingCase {
  Grouping grouping;
  std::string bytes;
  Pieces pieces;  // "!": broken sequence, "...": cut by the end
};

// The byte rules of each multi-byte encoding: whole characters of each length,
// sequences broken off by a byte that cannot follow, and bytes that start no
// character.
const GroupingCase kGroupingCases[] = {
    {Grouping::kSingleByte, "\xC5\x91\x0A", {"\xC5", "\x91", "\n"}},
    {Grouping::kUtf8, "a\xC5\x91\xE2\x82\xAC", {"a", "\xC5\x91", "\xE2\x82\xAC"}},
    {Grouping::kUtf8, "\xC5\r", {"!\xC5", "\r"}},
    // GB18030: "é" in two bytes, "ű" in four, whose second and fourth bytes are digits.
    {Grouping::kGb18030, "a\xA8\xA6\x81\x30\x96\x33", {"a", "\xA8\xA6", "\x81\x30\x96\x33"}},
    {Grouping::kGb18030, "\x81\x40\x81\xFE", {"\x81\x40", "\x81\xFE"}},
    // A broken sequence is its lead byte alone: the bytes after it count
    // again, as characters of their own or the start of one.
    {Grouping::kGb18030, "\x81\x30z", {"!\x81", "0", "z"}},
    {Grouping::kGb18030, "\x81\x30\x81z", {"!\x81", "0", "\x81z"}},
    {Grouping::kEucTw, "\x8E\xA1\xA1z", {"!\x8E", "\xA1\xA1", "z"}},
    {Grouping::kEucJp, "\x8F\xB0z", {"!\x8F", "!\xB0", "z"}},
    {Grouping::kGb18030, "\x81\x30\x81", {"...\x81\x30\x81"}},
    {Grouping::kGb18030, "\x81\n", {"!\x81", "\n"}},
    {Grouping::kGb18030, "\x80\xFF", {"\x80", "\xFF"}},
    {Grouping::kGbk, "\x81\x40\x81\x30", {"\x81\x40", "!\x81", "0"}},
    {Grouping::kEucCn, "\xB0\xA1\xB0z\x8E", {"\xB0\xA1", "!\xB0", "z", "\x8E"}},
    {Grouping::kEucKr, "\xB0\xA1\xA1", {"\xB0\xA1", "...\xA1"}},
    {Grouping::kEucJp, "\x8E\xB1\x8F\xB0\xA1\xA4\xA2", {"\x8E\xB1", "\x8F\xB0\xA1", "\xA4\xA2"}},
    {Grouping::kEucJp, "\x8E\xE0", {"!\x8E", "...\xE0"}},
    {Grouping::kEucTw, "\x8E\xA2\xA1\xA1\xC4\xA1", {"\x8E\xA2\xA1\xA1", "\xC4\xA1"}},
    {Grouping::kEucTw, "\x8E\xB1z", {"!\x8E", "!\xB1", "z"}},
    {Grouping::kBig5, "\xA4\x40\xA4\xA1\x81\x40", {"\xA4\x40", "\xA4\xA1", "\x81", "@"}},
    {Grouping::kBig5, "\xA4\x80", {"!\xA4", "\x80"}},
    {Grouping::kBig5Hkscs, "\x88\x40\xFE\xFE", {"\x88\x40", "\xFE\xFE"}},
    {Grouping::kShiftJis, "\xB1\x82\xA0\xE0\x40", {"\xB1", "\x82\xA0", "\xE0\x40"}},
    {Grouping::kShiftJis, "\x82 \xA0\xFD", {"!\x82", " ", "\xA0", "\xFD"}},
};

TEST(CharAssembler, GroupsBytesByTheRulesOfEachEncoding) {
  for (const GroupingCase& c : kGroupingCases) {
    EXPECT_EQ(assemble(c.grouping, c.bytes), c.pieces)
        << "grouping " << static_cast<int>(c.grouping) << ", bytes of case "
        << &c - std::begin(kGroupingCases);
  }
}

// A character set the program carries no rules for is grouped by the
// locale's own.
TEST(CharAssembler, GroupsByTheLocaleWhereItHasNoRules) {
  const char* const current = std::setlocale(LC_CTYPE, nullptr);
  const std::string before = current != nullptr ? current : "C";
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  EXPECT_EQ(assemble(Grouping::kLocale, "a\xC5\x91\xC5z\xE2\x82"),
            (Pieces{"a", "\xC5\x91", "!\xC5", "z", "...\xE2\x82"}));
  std::setlocale(LC_CTYPE, before.c_str());
}

TEST(CharAssembler, StartsAfreshAfterAFlush) {
  CharAssembler assembler(Grouping::kGb18030);
  EXPECT_EQ(assembler.feed(0x81), CharAssembler::Step::kIncomplete);
  EXPECT_TRUE(assembler.pending());
  EXPECT_EQ(assembler.flush(), "\x81");
  EXPECT_FALSE(assembler.pending());
  EXPECT_EQ(assembler.feed('1'), CharAssembler::Step::kComplete);
  EXPECT_EQ(assembler.character(), "1");
}

}  // namespace
}  // namespace ragozo
