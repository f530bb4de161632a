#include "core/console/scripted_lines.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/posix/locale_groupings.hpp"
#include "test_support.hpp"

namespace ragozo {
namespace {

using testing::BytesProcess;
using testing::cp852;

// Every line the input gives, until the end.
std::vector<std::string> lines_of(const std::string& input, std::size_t capacity = 254,
                                  const Cp852Codec& codec = testing::utf8_codec()) {
  BytesProcess process(input);
  ScriptedLines lines(codec, capacity, process);
  std::vector<std::string> out;
  while (auto line = lines.read_line()) {
    out.push_back(*line);
  }
  return out;
}

using Lines = std::vector<std::string>;

TEST(ScriptedLines, EndWithLfCrLfOrCr) {
  const std::pair<std::string, Lines> cases[] = {
      {"olvas\n2\r\n\n3", {"olvas", "2", "", "3"}},
      {"", {}},
      {"olvas\r2\r3\r", {"olvas", "2", "3"}},
      {"a\r\r\n", {"a", ""}},      // a CR LF pair counts once
      {"a\n\rb", {"a", "", "b"}},  // LF CR is two line ends
      {"a\r\n\r\n", {"a", ""}},
      {"\r", {""}},
      {"a\rb\nc", {"a", "b", "c"}},
  };
  for (const auto& [input, lines] : cases) {
    EXPECT_EQ(lines_of(input), lines) << ::testing::PrintToString(input);
  }
}

TEST(ScriptedLines, GiveALineEndedByCrWithoutReadingFurther) {
  const Cp852Codec codec = testing::utf8_codec();
  BytesProcess input("olvas\r\n2\r");
  ScriptedLines lines(codec, 254, input);
  EXPECT_EQ(lines.read_line(), "olvas");
  EXPECT_EQ(input.taken, 6u);  // the LF is not waited for
  EXPECT_EQ(lines.read_line(), "2");
  EXPECT_EQ(input.taken, 9u);
  EXPECT_EQ(lines.read_line(), std::nullopt);
}

// When reading stops, the LF of a CR LF pair that ended the last line or key
// goes with it; any other byte stays for the next reader.
TEST(ScriptedLines, TakeTheLineFeedOfTheLastCrLfWhenReadingStops) {
  const Cp852Codec codec = testing::utf8_codec();
  const struct {
    std::string bytes;
    bool key;               // a key is read after the line
    std::string_view rest;  // left for the next reader
  } cases[] = {
      {"2\r\nnext", false, "next"},  {"2\r\rnext", false, "\rnext"}, {"2\n\nnext", false, "\nnext"},
      {"2\n\r\nnext", true, "next"}, {"2\nq\nnext", true, "\nnext"}, {"2\r", false, ""},
  };
  for (const auto& c : cases) {
    BytesProcess input(c.bytes);
    ScriptedLines lines(codec, 254, input);
    lines.read_line();
    if (c.key) {
      lines.read_key();
    }
    lines.take_rest_of_line_end();
    EXPECT_EQ(input.rest(), c.rest) << ::testing::PrintToString(c.bytes);
  }
}

TEST(ScriptedLines, TakeOneWholeCharacterAsTheKey) {
  const Cp852Codec codec = testing::utf8_codec();
  struct KeyCase {
    std::string bytes;
    bool key;           // a key came before the end of input
    std::size_t taken;  // bytes taken by the line and the key
  };
  const KeyCase cases[] = {
      {"3\r\nxyz", true, 4},  // the LF after the line's CR is passed over, then x
      {"3\nőz", true, 4},     // both bytes of ő
      {"3\n", false, 2},
  };
  for (const auto& [bytes, key, taken] : cases) {
    BytesProcess input(bytes);
    ScriptedLines lines(codec, 254, input);
    lines.read_line();
    EXPECT_EQ(lines.read_key(), key) << ::testing::PrintToString(bytes);
    EXPECT_EQ(input.taken, taken) << ::testing::PrintToString(bytes);
  }
}

TEST(ScriptedLines, ConvertToCodePage852AndDropWhatItCannotHold) {
  EXPECT_EQ(lines_of("főz\n"), Lines{cp852("főz")});
  EXPECT_EQ(lines_of("a€b\xC5\n"), Lines{"ab"});
  EXPECT_EQ(lines_of("\tx \n"), Lines{"\tx "});
}

// A GB18030 codec that knows a few letters, in that set's spelling: "é" in
// two bytes, "ű" in four whose second and fourth bytes are digits.
Cp852Codec gb18030_codec() {
  static constexpr Cp852Table kTable = [] {
    Cp852Encodings encodings{};
    for (const char c : std::string_view("0123456789abcz\r\n")) {
      encodings[static_cast<unsigned char>(c)].bytes[0] = c;
      encodings[static_cast<unsigned char>(c)].size = 1;
    }
    encodings[0x82] = encoded("\xA8\xA6");          // é
    encodings[0xFB] = encoded("\x81\x30\x96\x33");  // ű
    return Cp852Table(posix::locale_grouping::kGb18030, encodings);
  }();
  return Cp852Codec(kTable);
}

TEST(ScriptedLines, GroupMultiByteCharactersAndDropThoseTheCodePageLacks) {
  const Cp852Codec codec = gb18030_codec();
  const std::pair<std::string, Lines> cases[] = {
      {"\xA8\xA6\x81\x30\x96\x33\n", {cp852("éű")}},
      {"a\xD6\xD0"
       "b\n",
       {"ab"}},                        // a Chinese character, not held
      {"\x81\x30\x81\x30z\n", {"z"}},  // a four-byte character not held
      // A malformed sequence is its lead byte alone: the digit after it stays.
      {"\x81\x30\r3\n", {"0", "3"}},  // cut by the line end
      {"\x81"
       "5z\n",
       {"5z"}},
  };
  for (const auto& [input, lines] : cases) {
    EXPECT_EQ(lines_of(input, 254, codec), lines) << ::testing::PrintToString(input);
  }
}

TEST(ScriptedLines, KeepTheFirstCharactersOfALongLine) {
  const std::string long_line(300, 'a');
  EXPECT_EQ(lines_of(long_line + "\nb\n"), (Lines{std::string(254, 'a'), "b"}));
  // Characters count, not bytes.
  std::string letters;
  for (int i = 0; i < 10; ++i) {
    letters += "ő";
  }
  EXPECT_EQ(lines_of(letters + "\n", 4), Lines{cp852("őőőő")});
  // Past the cut, a CR still ends the line.
  EXPECT_EQ(lines_of(std::string(1000, 'b') + "\rc\r", 254), (Lines{std::string(254, 'b'), "c"}));
}

// Once the line is full, only its end matters, whatever comes before it;
// an accent right after the last letter kept still goes on that letter.
TEST(ScriptedLines, PassOverWhatFollowsAFullLineUpToItsEnd) {
  const struct {
    std::string input;
    Lines lines;
  } cases[] = {
      {"abco\xCC\x8Bx\n", {cp852("abcő")}},  // the accent goes on the last letter kept
      {"abcd\xCC\x8Bx\ne\n", {"abcd", "e"}},
      {"abcd\xC3\re\n", {"abcd", "e"}},  // a cut character, then CR
      {"abcdőő\r\ne\r\n", {"abcd", "e"}},
      {"abcdefgh", {"abcd"}},  // the end of input ends it
  };
  for (const auto& [input, lines] : cases) {
    EXPECT_EQ(lines_of(input, 4), lines) << ::testing::PrintToString(input);
  }
}

}  // namespace
}  // namespace ragozo
