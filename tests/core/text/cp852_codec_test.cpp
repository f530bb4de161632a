/*
 * Tests both directions of the code page 852 codec, the question mark it writes for bytes the
 * target table lacks, and how UTF-8 bytes are grouped into characters.
 */
#include "core/text/cp852_codec.hpp"

#include <gtest/gtest.h>

#include <string>

#include "test_support.hpp"

namespace ragozo {
namespace {

using testing::assemble;
using testing::cp852;

TEST(Cp852Codec, EncodesAndDecodesTheHungarianLetters) {
  const Cp852Codec codec = testing::utf8_codec();
  const std::string letters = "áéíóöőúüűÁÉÍÓÖŐÚÜŰ";
  const std::string held = cp852(letters);
  // Each of the 18 letters becomes a single byte, though the UTF-8 text takes more.
  EXPECT_EQ(held.size(), 18u);
  EXPECT_EQ(codec.encode(held), letters);
  EXPECT_EQ(codec.decode("ő"), std::optional<unsigned char>(0x8B));
  EXPECT_EQ(codec.decode("a"), std::optional<unsigned char>('a'));
  EXPECT_EQ(codec.decode("€"), std::nullopt);  // no place in code page 852
  // A lone lead byte is not a whole character, so it decodes to nothing.
  EXPECT_EQ(codec.decode("\xC5"), std::nullopt);
}

TEST(Cp852Codec, WritesAQuestionMarkForWhatTheTargetCannotHold) {
  // This table maps only bytes below 0x80, each to itself; every other entry stays empty with size
  // zero.
  static constexpr Cp852Table kAsciiOnly = [] {
    Cp852Encodings ascii{};
    for (std::size_t b = 0; b < 0x80; ++b) {
      ascii[b].bytes[0] = static_cast<char>(b);
      ascii[b].size = 1;
    }
    return Cp852Table(grouping::kSingleByte, ascii);
  }();
  const Cp852Codec codec(kAsciiOnly);
  // ő has no entry in this table, so encode writes ? in its place and keeps the letters around it.
  EXPECT_EQ(codec.encode(cp852("főz")), "f?z");
}

TEST(CharAssembler, GroupsUtf8Characters) {
  using V = std::vector<std::string>;
  EXPECT_EQ(assemble(grouping::kUtf8, "aő€\xF0\x9F\x98\x80z"),
            (V{"a", "ő", "€", "\xF0\x9F\x98\x80", "z"}));
  // "!" marks a sequence broken by a byte that cannot follow, and "..." one cut off by the end of
  // the input.
  EXPECT_EQ(assemble(grouping::kUtf8, "\xC5x"), (V{"!\xC5", "x"}));       // cut by a letter
  EXPECT_EQ(assemble(grouping::kUtf8, "\xE2\x82"), (V{"...\xE2\x82"}));   // cut by the end
  EXPECT_EQ(assemble(grouping::kUtf8, "\x80\xFF"), (V{"\x80", "\xFF"}));  // stray bytes
  EXPECT_EQ(assemble(grouping::kSingleByte, "\xC5\x91"), (V{"\xC5", "\x91"}));
}

}  // namespace
}  // namespace ragozo
