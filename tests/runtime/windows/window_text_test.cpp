/*
 * Tests WindowText, which writes wide text into one window of a larger ScreenGrid buffer. It wraps
 * at the right edge, scrolls at the bottom, backs up with blanks, and measures tabs. The grid
 * marks cells outside the window with "." so that each expected row also shows that nothing leaked
 * past the window's edges.
 */
#include "runtime/windows/window_text.hpp"

#include <gtest/gtest.h>

#include "runtime/windows/windows_test_support.hpp"

namespace ragozo {
namespace {

using testing::Rows;
using windows::Cell;

// A window of 10 columns and 4 rows inside a larger screen buffer; the
// buffer's cells outside the window must never change.
class WindowTextTest : public ::testing::Test {
 protected:
  // The corners are inclusive, giving columns 1 to 10 and rows 1 to 4 of the 12 by 6 buffer; the
  // text starts with the cursor at {5, 3}.
  static constexpr windows::Window kWindow{1, 1, 10, 4};

  testing::ScreenGrid grid_{12, 6, kWindow};
  windows::WindowText text_{grid_, kWindow, {5, 3}};
};

TEST_F(WindowTextTest, ClearBlanksTheWindowOnlyAndHomesTheCursor) {
  text_.clear();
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
  text_.clear();
  text_.write(L"abcdefghij");
  // After the tenth letter the cursor stays on column 10 instead of wrapping at once.
  EXPECT_EQ(grid_.cursor, (Cell{10, 1}));  // held on the last column
  // Only "k" makes the wrap, so the row below begins with "kl" and no row is skipped.
  text_.write(L"kl");
  EXPECT_EQ(grid_.rows()[1], L".abcdefghij.");
  EXPECT_EQ(grid_.rows()[2], L".kl        .");
  EXPECT_EQ(grid_.cursor, (Cell{3, 2}));
}

TEST_F(WindowTextTest, LineEndAfterAFullRowStartsTheNextRowWithoutSkipping) {
  text_.clear();
  text_.write(L"abcdefghij");
  // The line end after a held cursor moves to row 2 only, not past an empty row to row 3.
  text_.line_end();
  text_.write(L"x");
  EXPECT_EQ(grid_.rows()[2], L".x         .");
}

TEST_F(WindowTextTest, ScrollsTheWindowUpAtItsBottom) {
  text_.clear();
  // Four lines fill all four rows, and the 13 characters of the fifth take two more, so "one" and
  // "two" scroll off. The cursor ends at column 1 + 3 = 4 on the bottom row.
  for (const auto* line : {L"one", L"two", L"three", L"four"}) {
    text_.write(line);
    text_.line_end();
  }
  text_.write(L"five and more");
  EXPECT_EQ(grid_.rows(), (Rows{
                              L"............",
                              L".three     .",
                              L".four      .",
                              L".five and m.",
                              L".ore       .",
                              L"............",
                          }));
  EXPECT_EQ(grid_.cursor, (Cell{4, 4}));
}

TEST_F(WindowTextTest, BackBlanksCellsUpAcrossTheLeftEdge) {
  text_.clear();
  text_.write(L"abcdefghijkl");
  // Backing up three steps blanks "l" and "k" on row 2, then crosses the left edge to blank "j" at
  // column 10 of row 1.
  text_.back(3);
  EXPECT_EQ(grid_.rows()[1], L".abcdefghi .");
  EXPECT_EQ(grid_.rows()[2], L".          .");
  EXPECT_EQ(grid_.cursor, (Cell{10, 1}));
  EXPECT_FALSE(text_.at_row_start());
}

TEST_F(WindowTextTest, BackFromTheHeldRightEdgeErasesTheLastColumn) {
  text_.clear();
  text_.write(L"abcdefghij");
  // The blanked last column is no longer held: "J" refills it, and only "k" wraps.
  text_.back(1);
  EXPECT_EQ(grid_.rows()[1], L".abcdefghi .");
  EXPECT_EQ(grid_.cursor, (Cell{10, 1}));
  text_.write(L"J");
  text_.write(L"k");
  EXPECT_EQ(grid_.rows()[2], L".k         .");
}

TEST_F(WindowTextTest, BackStopsAtTheWindowsTopLeftCorner) {
  text_.clear();
  text_.write(L"ab");
  // Only two cells hold text, so the last three steps do nothing.
  text_.back(5);
  EXPECT_EQ(grid_.rows()[1], L".          .");
  EXPECT_EQ(grid_.cursor, (Cell{1, 1}));
}

TEST_F(WindowTextTest, TabReachesTheNextStopButNotPastTheRightEdge) {
  struct Case {
    const wchar_t* before;
    int width;
  };
  // Tab stops fall every 8 columns from the window's left edge, and the width is cut at the edge:
  // after 3 columns the width is 5, after 8 it is 2, and after 9 it is 1. A full, held row counts
  // as the start of the next row, so the width is 8.
  for (const Case& c : {Case{L"", 8}, Case{L"abc", 5}, Case{L"abcdefgh", 2}, Case{L"abcdefghi", 1},
                        Case{L"abcdefghij", 8}}) {
    text_.clear();
    text_.write(c.before);
    EXPECT_EQ(text_.tab_width(), c.width) << "after \"" << ::testing::PrintToString(c.before);
  }
}

TEST_F(WindowTextTest, StartsAtTheCursorItIsGivenKeptInsideTheWindow) {
  // The given cursor {0, 5} lies outside the window, so writing starts from the nearest cell
  // inside it, {1, 4}.
  windows::WindowText outside(grid_, kWindow, {0, 5});
  outside.write(L"x");
  EXPECT_EQ(grid_.rows()[4], L".x..........");
}

}  // namespace
}  // namespace ragozo
