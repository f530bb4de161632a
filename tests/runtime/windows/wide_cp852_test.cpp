/*
 * Checks WideCp852's conversions: widening code page 852 bytes to wide text, narrowing one wide
 * character to an optional byte, and the UTF-8 codec it derives, compared byte for byte with the
 * tests' fixed reference codec.
 */
#include "runtime/windows/wide_cp852.hpp"

#include <gtest/gtest.h>

#include <string>

#include "runtime/windows/windows_test_support.hpp"

namespace ragozo {
namespace {

using testing::cp852;

TEST(WideCp852, ConvertsHungarianLettersBothWays) {
  const windows::WideCp852 wide = testing::wide_cp852();
  // The round trip goes from UTF-8 to code page 852 bytes with `cp852()`, then back to wide text.
  EXPECT_EQ(wide.widen(cp852("Írj mélyhangrendű igét! ŐŰőű")), L"Írj mélyhangrendű igét! ŐŰőű");
  EXPECT_EQ(wide.narrow(L'ő'), std::optional<unsigned char>(0x8B));
  EXPECT_EQ(wide.narrow(L'A'), std::optional<unsigned char>('A'));
  // Characters with no byte in code page 852 narrow to nullopt, not to a substitute.
  EXPECT_EQ(wide.narrow(L'€'), std::nullopt);
  EXPECT_EQ(wide.narrow(L'ñ'), std::nullopt);
}

TEST(WideCp852, AByteWithoutACharacterShowsAsQuestionMark) {
  std::array<wchar_t, 256> table{};
  // The table maps each of the 256 bytes to a wide character; `kNone` marks a byte without one.
  table.fill(windows::WideCp852::kNone);
  table['a'] = L'a';
  const windows::WideCp852 ascii_only(table);
  // In this table 0x8B has no character, so both the wide text and the derived UTF-8 show "?" in
  // its place.
  EXPECT_EQ(ascii_only.widen("a\x8B"), L"a?");
  EXPECT_EQ(ascii_only.utf8_codec().encode("a\x8B"), "a?");
}

TEST(WideCp852, Utf8CodecEncodesEveryCharacterAsUtf8) {
  const Cp852Codec from_wide = testing::wide_cp852().utf8_codec();
  const Cp852Codec reference = testing::utf8_codec();
  EXPECT_EQ(from_wide.grouping(), Grouping::kUtf8);
  // All 256 single bytes are compared, so any difference from the reference table shows up with
  // its byte.
  for (int b = 0; b < 256; ++b) {
    const std::string c(1, static_cast<char>(b));
    EXPECT_EQ(from_wide.encode(c), reference.encode(c)) << "byte " << b;
  }
  EXPECT_EQ(from_wide.decode("ű"), std::optional<unsigned char>(0xFB));
}

}  // namespace
}  // namespace ragozo
