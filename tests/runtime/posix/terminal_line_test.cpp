#include "runtime/posix/terminal_line.hpp"

#include <gtest/gtest.h>

#include <string>

#include "test_support.hpp"

namespace ragozo {
namespace {

using testing::cp852;

class TerminalLineEcho : public ::testing::Test {
 protected:
  std::string type(const std::string& utf8, int width) {
    std::string echo;
    for (const char c : cp852(utf8)) {
      echo += line_.insert(static_cast<unsigned char>(c), width);
    }
    return echo;
  }

  Cp852Codec codec_ = testing::utf8_codec();
  TerminalLine line_{codec_, 254, 0};
};

TEST_F(TerminalLineEcho, EchoesCharactersInTheTerminalEncoding) {
  EXPECT_EQ(type("főz", 80), "főz");
  EXPECT_EQ(line_.text(), cp852("főz"));
  EXPECT_EQ(line_.erase(80), "\r\x1b[2C\x1b[K");
  EXPECT_EQ(line_.text(), "f\x8B");
  EXPECT_EQ(line_.finish(80), "\r\n");
}

TEST_F(TerminalLineEcho, BackspaceFollowsTheLineAcrossTheRightEdge) {
  type("abcdefghijkl", 10);  // rows "abcdefghij" and "kl"
  EXPECT_EQ(line_.erase(10), "\r\x1b[1C\x1b[K");
  EXPECT_EQ(line_.erase(10), "\r\x1b[K");
  // The cursor now stands at the start of the second row: the next Backspace
  // goes up to the last column of the first.
  EXPECT_EQ(line_.erase(10), "\r\x1b[1A\x1b[9C\x1b[K");
  EXPECT_EQ(line_.text(), "abcdefghi");
}

TEST_F(TerminalLineEcho, AFullRowHoldsTheCursorAtTheEdgeUntilTheNextCharacter) {
  type("abcdefghij", 10);
  // Held at the right edge of the first row: the last column is erased there.
  EXPECT_EQ(line_.erase(10), "\r\x1b[9C\x1b[K");
  type("j", 10);
  EXPECT_EQ(line_.finish(10), "\r\n");
}

TEST_F(TerminalLineEcho, EnterAfterBackspaceAtTheEdgeDoesNotSkipARow) {
  type("abcdefghijk", 10);
  line_.erase(10);  // the cursor is at the start of the second row, now empty
  EXPECT_EQ(line_.finish(10), "\r");
}

TEST_F(TerminalLineEcho, TabFillsToTheNextStopAndIsErasedWhole) {
  EXPECT_EQ(type("ab\tc", 80), "ab      c");
  line_.erase(80);
  EXPECT_EQ(line_.erase(80), "\r\x1b[2C\x1b[K");
  EXPECT_EQ(type("abcdef\t", 10), "abcdef  ");  // clipped at the right edge
}

TEST_F(TerminalLineEcho, DropsKeysPastTheCapacity) {
  TerminalLine small(codec_, 3, 0);
  std::string echo;
  for (const char c : std::string("abcde")) {
    echo += small.insert(static_cast<unsigned char>(c), 80);
  }
  EXPECT_EQ(echo, "abc");
  EXPECT_EQ(small.text(), "abc");
}

TEST_F(TerminalLineEcho, StartsAfterTextAlreadyOnTheRow) {
  TerminalLine after_prompt(codec_, 254, 8);
  after_prompt.insert('a', 10);
  after_prompt.insert('b', 10);
  after_prompt.insert('c', 10);  // wraps to the second row
  EXPECT_EQ(after_prompt.erase(10), "\r\x1b[K");
  EXPECT_EQ(after_prompt.erase(10), "\r\x1b[1A\x1b[9C\x1b[K");
}

TEST_F(TerminalLineEcho, RedrawWritesTheLineAgainFromTheRowStart) {
  type("olv", 80);
  EXPECT_EQ(line_.redraw(80), "\r\x1b[Jolv");
  EXPECT_EQ(line_.erase(80), "\r\x1b[2C\x1b[K");
}

}  // namespace
}  // namespace ragozo
