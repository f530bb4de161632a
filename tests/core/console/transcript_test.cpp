// Drawing the whole window again from what was written: the rows at a width,
// the last rows that fit the window's height, and the cursor's row.
#include "core/console/transcript.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "test_support.hpp"
#include "virtual_screen.hpp"
#include "vt/renderer.hpp"

namespace ragozo {
namespace {

// Lines written one after the other, each with a line end, then the line
// being typed.
struct WindowCase {
  const char* name;
  std::vector<std::string> lines;
  std::string typed;
  int width;
  int height;  // of the window and the screen; 0: draw every row on 24
  std::vector<std::string> rows;
  e2e::CursorPos cursor;
};

std::ostream& operator<<(std::ostream& out, const WindowCase& c) {
  return out << c.name;
}

Transcript written(const std::vector<std::string>& lines, const CellWidths& widths) {
  Transcript transcript(widths);
  transcript.write("stale");
  transcript.clear();
  for (const std::string& line : lines) {
    transcript.write(testing::cp852(line));
    transcript.line_end();
  }
  return transcript;
}

class TranscriptWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(TranscriptWindow, DrawsTheLastRowsThatFitAtTheWidth) {
  const WindowCase& c = GetParam();
  const Transcript transcript = written(c.lines, single_cell_widths());
  e2e::VirtualScreen screen(c.height > 0 ? c.height : 24, c.width);
  screen.feed("old text\r\nmore old text");
  const Cp852Codec codec = testing::utf8_codec();
  const VtRenderer renderer(codec);
  screen.feed(renderer.render(transcript.window(static_cast<std::size_t>(c.width),
                                                static_cast<std::size_t>(c.height),
                                                testing::cp852(c.typed))));
  EXPECT_EQ(screen.rows(), c.rows);
  EXPECT_EQ(screen.cursor(), c.cursor);
}

const std::vector<std::string> kDialogue = {"Question one", "abcdefghijkl", "Q2"};

INSTANTIATE_TEST_SUITE_P(
    Cases, TranscriptWindow,
    ::testing::Values(
        WindowCase{"EverythingAtTheWidth",
                   kDialogue,
                   "xyz",
                   5,
                   0,
                   {"Quest", "ion o", "ne", "abcde", "fghij", "kl", "Q2", "xyz"},
                   {7, 3}},
        WindowCase{"TheLastRowsThatFit", kDialogue, "xyz", 5, 3, {"kl", "Q2", "xyz"}, {2, 3}},
        WindowCase{
            "ALineCutAtARowBoundary", kDialogue, "xyz", 5, 4, {"fghij", "kl", "Q2", "xyz"}, {3, 3}},
        WindowCase{"ATypedLineTallerThanTheWindow",
                   {"Q"},
                   "abcdefghijklmnopq",
                   5,
                   2,
                   {"klmno", "pq"},
                   {1, 2}},
        WindowCase{
            "AFullLastRowHoldsTheCursorAtTheEdge", {"Q"}, "abcde", 5, 0, {"Q", "abcde"}, {1, 4}},
        WindowCase{"AFullLineTakesOneRow", {"abcde", "Q"}, "", 5, 0, {"abcde", "Q"}, {2, 0}},
        WindowCase{"EmptyLinesTakeARowEach", {"", "Q", ""}, "x", 5, 0, {"", "Q", "", "x"}, {3, 1}},
        WindowCase{"ATabIsLaidOutOnItsRow", {"Q"}, "abcdefghijk\tx", 10, 1, {"k       x"}, {0, 9}},
        WindowCase{"LettersOfCodePage852",
                   {"Írj be egy igét!"},
                   "őrül",
                   8,
                   0,
                   {"Írj be e", "gy igét!", "őrül"},
                   {2, 4}}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

// The cursor's row once `typed` is written on the cursor's line.
std::size_t row_after(Transcript transcript, std::string_view typed, std::size_t width) {
  transcript.write(typed);
  return transcript.cursor_row(width);
}

TEST(TranscriptCursorRow, CountsTheRowsAtTheWidth) {
  const Transcript transcript = written(kDialogue, single_cell_widths());
  EXPECT_EQ(transcript.cursor_row(5), 7U);
  EXPECT_EQ(row_after(transcript, "abcde", 5), 7U) << "held at the right edge";
  EXPECT_EQ(row_after(transcript, "abcdef", 5), 8U);
  EXPECT_EQ(transcript.cursor_row(80), 3U);
  EXPECT_EQ(written({}, single_cell_widths()).cursor_row(5), 0U);
}

// A letter two cells wide that does not fit in a row's last cell starts the
// next row, in the rows counted and in the rows drawn.
TEST(TranscriptCursorRow, WideLettersStartTheNextRowWhenOneCellIsLeft) {
  CellWidths widths = single_cell_widths();
  const std::string e_acute = testing::cp852("é");
  widths.at(static_cast<unsigned char>(e_acute.front())) = 2;
  const Transcript transcript = written({"abcdéfghi"}, widths);
  // At 5 cells: "abcd", then é (no room in the last cell) "fgh", then "i".
  EXPECT_EQ(transcript.cursor_row(5), 3U);
  EXPECT_EQ(row_after(transcript, "ab" + e_acute, 5), 3U);
  EXPECT_EQ(row_after(transcript, "abcd" + e_acute, 5), 4U);
  EXPECT_EQ(row_after(transcript, "abc" + e_acute, 4), 4U);
  const ScreenOps last_row = transcript.window(5, 2, "x");
  EXPECT_EQ(last_row, (ScreenOps{op::blank_rows(2), op::text("i"), op::carriage_return(),
                                 op::line_feed(), op::text("x")}));
}

}  // namespace
}  // namespace ragozo
