/*
 * Tests that the program's code page 852 table turns bytes into wide characters and wide
 * characters back into bytes. Hungarian letters make the round trip, and characters the table
 * lacks narrow to nullopt. Each of the 256 bytes widens to exactly one character that narrows back
 * to the same byte and agrees with the UTF-8 codec. A table entry of kNone widens to '?'.
 */
#include "platform/windows/wide_cp852.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/text/cp852_utf8.hpp"

#include "platform/windows/windows_test_support.hpp"

namespace ragozo {
namespace {

using testing::cp852;

TEST(WideCp852, ConvertsHungarianLettersBothWays) {
  const windows::WideCp852& wide = windows::program_cp852();
  EXPECT_EQ(wide.widen(cp852("Írj mélyhangrendű igét! ŐŰőű")), L"Írj mélyhangrendű igét! ŐŰőű");
  EXPECT_EQ(wide.narrow(L'ő'), std::optional<unsigned char>(0x8B));
  EXPECT_EQ(wide.narrow(L'A'), std::optional<unsigned char>('A'));
  EXPECT_EQ(wide.narrow(L'€'), std::nullopt);
  EXPECT_EQ(wide.narrow(L'ñ'), std::nullopt);
}

// Every byte goes to its character and back, the same characters as the
// UTF-8 table holds.
TEST(WideCp852, EveryByteRoundTripsAsTheUtf8TableHasIt) {
  const windows::WideCp852& wide = windows::program_cp852();
  const Cp852Codec utf8 = testing::utf8_codec();
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const std::wstring character = wide.widen(byte);
    // ASSERT_EQ leaves the test on a wrong size, so character[0] below is never read from an empty
    // string.
    ASSERT_EQ(character.size(), 1U);
    EXPECT_EQ(wide.narrow(character[0]), std::optional<unsigned char>(b)) << "byte " << b;
    // The character's 16-bit value is encoded by utf8_char and must equal the UTF-8 codec's result
    // for the same byte, so the two tables must agree.
    const auto code = static_cast<std::uint16_t>(character[0]);
    EXPECT_EQ(utf8.encode(byte), utf8_char(code).view()) << "byte " << b;
  }
}

TEST(WideCp852, AByteWithoutACharacterShowsAsQuestionMark) {
  // Only 'a' gets a character; every other byte keeps kNone.
  std::array<wchar_t, 256> table{};
  table.fill(windows::WideCp852::kNone);
  table['a'] = L'a';
  const windows::WideCp852 ascii_only(table);
  EXPECT_EQ(ascii_only.widen("a\x8B"), L"a?");
  EXPECT_EQ(ascii_only.narrow(L'ő'), std::nullopt);
}

}  // namespace
}  // namespace ragozo
