/*
 * Tests ScriptedLines, which takes input bytes through a callback returning -1 at the end. It
 * yields each line in code page 852 with a CRLF end and keeps at most the given number of
 * characters. lines_of gathers every line until read_line returns nothing.
 */
#include "runtime/scripted_lines.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.hpp"

namespace ragozo {
namespace {

using testing::cp852;

// Every line the input gives, until the end.
std::vector<std::string> lines_of(const std::string& input, std::size_t capacity = 254) {
  const Cp852Codec codec = testing::utf8_codec();
  std::size_t next = 0;
  ScriptedLines lines(codec, capacity, [&] {
    // Each byte comes as 0 to 255; -1 after the last one marks the end of input.
    return next < input.size() ? static_cast<unsigned char>(input[next++]) : -1;
  });
  std::vector<std::string> out;
  while (auto line = lines.read_line()) {
    out.push_back(*line);
  }
  return out;
}

using Lines = std::vector<std::string>;

TEST(ScriptedLines, EndInCrLfWhetherTypedWithLfOrCrLf) {
  // The last "3" has no line end, so it keeps none; empty input yields no lines.
  EXPECT_EQ(lines_of("olvas\n2\r\n\n3"), (Lines{"olvas\r\n", "2\r\n", "\r\n", "3"}));
  EXPECT_EQ(lines_of(""), Lines{});
  EXPECT_EQ(lines_of("a\r\r\n"), Lines{"a\r\r\n"});  // only the CR before LF is the line end
}

TEST(ScriptedLines, ConvertToCodePage852AndDropWhatItCannotHold) {
  EXPECT_EQ(lines_of("főz\n"), Lines{cp852("főz") + "\r\n"});
  // The euro sign has no code page 852 character, and the lone "\xC5" starts no whole character,
  // so both are dropped, leaving "ab".
  EXPECT_EQ(lines_of("a€b\xC5\n"), Lines{"ab\r\n"});
  EXPECT_EQ(lines_of("\tx \n"), Lines{"\tx \r\n"});
}

TEST(ScriptedLines, KeepTheFirstCharactersOfALongLine) {
  const std::string long_line(300, 'a');
  // Of 300 'a's only the first 254 are kept; the rest up to the line end are dropped, and "b" is
  // still the next line.
  EXPECT_EQ(lines_of(long_line + "\nb\n"), (Lines{std::string(254, 'a') + "\r\n", "b\r\n"}));
  // Characters count, not bytes.
  std::string letters;
  for (int i = 0; i < 10; ++i) {
    letters += "ő";
  }
  // With capacity 4, ten 'ő' of two UTF-8 bytes each keep four letters, not four bytes.
  EXPECT_EQ(lines_of(letters + "\n", 4), Lines{cp852("őőőő") + "\r\n"});
}

}  // namespace
}  // namespace ragozo
