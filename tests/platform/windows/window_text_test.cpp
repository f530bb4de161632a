#include "platform/windows/window_text.hpp"

#include <gtest/gtest.h>

#include "platform/windows/windows_test_support.hpp"

namespace ragozo {
namespace {

using testing::Rows;
using windows::Cell;

// A window of 10 columns and 4 rows inside a larger screen buffer; the
// buffer's cells outside the window must never change.
class WindowTextTest : public ::testing::Test {
 protected:
  static constexpr windows::Window kWindow{1, 1, 10, 4};

  void line_end() { text_.render({op::carriage_return(), op::line_feed()}); }

  const windows::WideCp852& cp852_ = testing::wide_cp852();
  testing::ScreenGrid grid_{12, 6, kWindow};
  windows::WindowText text_{grid_, cp852_, kWindow, {5, 3}};
};

TEST_F(WindowTextTest, ClearBlanksTheWindowOnlyAndHomesTheCursor) {
  text_.render({op::clear()});
  EXPECT_EQ(grid_.rows(), (Rows{
                              L"............",
                              L".          .",
                              L".          .",
                              L".          .",
                              L".          .",
                              L"............",
                          }));
  EXPECT_EQ(grid_.cursor, (Cell{1, 1}));
}

TEST_F(WindowTextTest, WrapsAtTheRightEdgeOnlyWhenTheNextCharacterComes) {
  text_.render({op::clear(), op::text("abcdefghij")});
  EXPECT_EQ(grid_.cursor, (Cell{10, 1}));  // held on the last column
  text_.render({op::text("kl")});
  EXPECT_EQ(grid_.rows()[1], L".abcdefghij.");
  EXPECT_EQ(grid_.rows()[2], L".kl        .");
  EXPECT_EQ(grid_.cursor, (Cell{3, 2}));
}

TEST_F(WindowTextTest, LineEndAfterAFullRowStartsTheNextRowWithoutSkipping) {
  text_.render({op::clear(), op::text("abcdefghij")});
  line_end();
  text_.render({op::text("x")});
  EXPECT_EQ(grid_.rows()[2], L".x         .");
}

TEST_F(WindowTextTest, TextsAreShownWithTheirLetters) {
  text_.render({op::clear(), op::text(testing::cp852("főz"))});
  EXPECT_EQ(grid_.rows()[1], L".főz       .");
}

// At the window's bottom the window moves down the buffer while there is
// room, so the rows leaving it stay in the buffer; at the buffer's end the
// buffer's rows move up.
TEST_F(WindowTextTest, RowsLeavingTheWindowStayInTheBuffer) {
  text_.render({op::clear()});
  for (const char* line : {"one", "two", "three", "four"}) {
    text_.render({op::text(line)});
    line_end();
  }
  EXPECT_EQ(grid_.window(), (windows::Window{1, 2, 10, 5}));
  EXPECT_EQ(grid_.rows()[1], L".one       .");
  text_.render({op::text("five and more")});
  EXPECT_EQ(grid_.rows(), (Rows{
                              L".one       .",
                              L".two       .",
                              L".three     .",
                              L".four      .",
                              L".five and m.",
                              L" ore        ",
                          }));
  EXPECT_EQ(grid_.cursor, (Cell{4, 5}));
}

TEST_F(WindowTextTest, UpStopsAtTheBuffersTopRowInTheSameColumn) {
  text_.render({op::clear(), op::text("abcdefghijklm"), op::carriage_return(), op::up(5),
                op::right(4), op::erase_row()});
  EXPECT_EQ(grid_.window(), (windows::Window{1, 0, 10, 3}));
  EXPECT_EQ(grid_.rows()[0], L".....      .");
  EXPECT_EQ(grid_.rows()[1], L".abcdefghij.");
  EXPECT_EQ(grid_.rows()[2], L".klm       .");
  EXPECT_EQ(grid_.cursor, (Cell{5, 0}));
}

// Backspace into a row that has left the window at the top: the window
// comes back up to the cursor, as in the console's own line input, and the
// erasing happens on that row.
TEST_F(WindowTextTest, UpPastTheWindowsTopMovesTheWindowUp) {
  text_.render({op::clear(), op::text("abcdefghijabcdefghijabcdefghijabcdefghijk")});
  EXPECT_EQ(grid_.window(), (windows::Window{1, 2, 10, 5}));
  text_.render({op::carriage_return(), op::up(4), op::right(3), op::erase_row()});
  EXPECT_EQ(grid_.window(), kWindow);
  EXPECT_EQ(grid_.rows()[1], L".abc       .");
  EXPECT_EQ(grid_.cursor, (Cell{4, 1}));
  text_.render({op::text("x")});
  EXPECT_EQ(grid_.rows()[1], L".abcx      .");
  EXPECT_EQ(grid_.rows()[2], L".abcdefghij.");
}

// The user made the window shorter or taller after the start: the text
// follows the window as it is and never sets its old height back.
TEST_F(WindowTextTest, FollowsAWindowHeightTheUserChanged) {
  struct Case {
    const char* what;
    windows::Window changed;
    windows::Window after;
  };
  for (const Case& c : {
           Case{"shorter", {1, 1, 10, 2}, {1, 4, 10, 5}},
           Case{"taller", {1, 1, 10, 5}, {1, 1, 10, 5}},
       }) {
    testing::ScreenGrid grid{12, 6, kWindow};
    windows::WindowText text{grid, cp852_, kWindow, {1, 1}};
    text.render({op::clear()});
    grid.resize_window(c.changed);
    for (const char* line : {"one", "two", "three", "four"}) {
      text.render({op::text(line), op::carriage_return(), op::line_feed()});
    }
    text.render({op::text("five")});
    EXPECT_EQ(grid.window(), c.after) << c.what;
    EXPECT_EQ(grid.rows()[5].substr(0, 5), L".five") << c.what;
    EXPECT_EQ(grid.cursor, (Cell{5, 5})) << c.what;
  }
}

// A Tab shows as blanks to the next tab stop, as the answer line echoes it
// and as a terminal shows it on a fresh row; at the row's end it fills the
// row, and the next character wraps.
TEST_F(WindowTextTest, TabShowsAsBlanksToTheNextTabStop) {
  text_.render({op::clear(), op::text("a\tb"), op::carriage_return(), op::line_feed(),
                op::text("abcdefghi\tx")});
  EXPECT_EQ(grid_.rows()[1], L".a       b .");
  EXPECT_EQ(grid_.rows()[2], L".abcdefghi .");
  EXPECT_EQ(grid_.rows()[3], L".x         .");
  EXPECT_EQ(grid_.cursor, (Cell{2, 3}));
}

TEST_F(WindowTextTest, EraseBelowBlanksToTheWindowsEnd) {
  text_.render({op::clear(), op::text("abcdefghijklmnopqrstuvw"), op::carriage_return(), op::up(1),
                op::right(12), op::erase_below()});
  EXPECT_EQ(grid_.rows()[2], L".klmnopqrs .");
  EXPECT_EQ(grid_.rows()[3], L".          .");
  EXPECT_EQ(grid_.cursor, (Cell{10, 2}));
}

TEST_F(WindowTextTest, StartsAtTheCursorItIsGivenKeptInsideTheWindow) {
  windows::WindowText outside(grid_, cp852_, kWindow, {0, 5});
  outside.render({op::text("x")});
  EXPECT_EQ(grid_.rows()[4], L".x..........");
}

}  // namespace
}  // namespace ragozo
