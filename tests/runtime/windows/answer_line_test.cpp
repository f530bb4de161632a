/*
 * Tests that AnswerLine echoes typed code page 852 bytes into a WindowText over a test ScreenGrid,
 * erases them with Backspace, and moves below the line on Enter. Each test types through
 * `insert()` and `erase()` and then checks three things: the line's kept bytes, the grid's rows
 * and the grid's cursor.
 */
#include "runtime/windows/answer_line.hpp"

#include <gtest/gtest.h>

#include <string>

#include "runtime/windows/windows_test_support.hpp"

namespace ragozo {
namespace {

using testing::cp852;
using testing::Rows;
using windows::Cell;

// Lines typed into a window of 10 columns and 4 rows that starts at the
// buffer's top-left corner.
class AnswerLineTest : public ::testing::Test {
 protected:
  // The four numbers are inclusive corners, column then row: columns 0 to 9 and rows 0 to 3 give
  // the 10 by 4 window.
  static constexpr windows::Window kWindow{0, 0, 9, 3};

  // Clearing blanks the window and homes the cursor, so every test starts with the cursor at
  // Cell{0, 0}.
  AnswerLineTest() { text_.clear(); }

  void type(windows::AnswerLine& line, const std::string& utf8) {
    for (const char c : cp852(utf8)) {
      // `insert()` takes one code page 852 byte, so `cp852()` first turns each UTF-8 letter, such
      // as "ő", into a single byte.
      line.insert(static_cast<unsigned char>(c));
    }
  }
  void erase(windows::AnswerLine& line, int times) {
    for (int i = 0; i < times; ++i) {
      line.erase();
    }
  }

  // Members are built in declaration order: `text_` refers to `grid_`, and `line_` refers to
  // `text_` and `wide_`, so this order must stay.
  windows::WideCp852 wide_ = testing::wide_cp852();
  testing::ScreenGrid grid_{10, 4, kWindow};
  windows::WindowText text_{grid_, kWindow, {0, 0}};
  windows::AnswerLine line_{text_, wide_, 254};
};

TEST_F(AnswerLineTest, EchoesHungarianLettersAndKeepsThemInCodePage852) {
  type(line_, "főzők");
  erase(line_, 1);
  EXPECT_EQ(line_.text(), cp852("főző"));
  EXPECT_EQ(grid_.rows()[0], L"főző      ");
  line_.finish();
  EXPECT_EQ(grid_.cursor, (Cell{0, 1}));
}

TEST_F(AnswerLineTest, BackspaceFollowsTheLineUpAcrossTheRightEdge) {
  // Twelve letters fill row 0 and put "kl" on row 1; three erases remove l and k, then back up
  // across the edge to remove j.
  type(line_, "abcdefghijkl");
  erase(line_, 3);
  EXPECT_EQ(line_.text(), "abcdefghi");
  EXPECT_EQ(grid_.rows()[0], L"abcdefghi ");
  EXPECT_EQ(grid_.rows()[1], L"          ");
}

TEST_F(AnswerLineTest, EnterMovesToTheStartOfTheRowBelowTheLine) {
  struct Case {
    const char* typed;
    int erased;
    int row_after;
  };
  for (const Case& c : {
           // Ten letters leave the cursor held on the last column, so Enter goes to row 1, not row
           // 2; with eleven letters the cursor is already on row 1.
           Case{"", 0, 1},
           Case{"abc", 0, 1},
           Case{"abcdefghij", 0, 1},   // a full row: no empty row below it
           Case{"abcdefghijk", 1, 1},  // Backspace left the cursor below already
           Case{"abcdefghijk", 2, 1},
           Case{"abcdefghijk", 0, 2},
       }) {
    text_.clear();
    // Each case builds a fresh line over the same cleared text, so nothing carries over from the
    // previous case.
    windows::AnswerLine line(text_, wide_, 254);
    type(line, c.typed);
    erase(line, c.erased);
    line.finish();
    EXPECT_EQ(grid_.cursor, (Cell{0, c.row_after}))
        << "typed \"" << c.typed << "\", erased " << c.erased;
  }
}

TEST_F(AnswerLineTest, TabIsEchoedAsBlanksAndErasedWhole) {
  type(line_, "ab\tc");
  // The tab runs from column 2 to the stop at column 8, so it takes six blanks; two erases remove
  // "c" and the whole tab.
  EXPECT_EQ(grid_.rows()[0], L"ab      c ");
  erase(line_, 2);
  EXPECT_EQ(line_.text(), "ab");
  EXPECT_EQ(grid_.cursor, (Cell{2, 0}));
}

TEST_F(AnswerLineTest, DropsKeysPastTheCapacityWithoutEcho) {
  // With a capacity of 3, "d" and "e" are neither kept nor echoed.
  windows::AnswerLine small(text_, wide_, 3);
  type(small, "abcde");
  EXPECT_EQ(small.text(), "abc");
  EXPECT_EQ(grid_.rows()[0], L"abc       ");
}

}  // namespace
}  // namespace ragozo
