// The answer line's editing rules, once, as a table of cases. Each case is
// rendered on both renderers: as control sequences on a terminal emulator,
// and through the Windows text layer on a screen buffer. Both screens must
// show what the case expects.
#include "core/console/answer_line.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/console/transcript.hpp"
#include "platform/windows/window_text.hpp"
#include "platform/windows/windows_test_support.hpp"
#include "test_support.hpp"
#include "virtual_screen.hpp"
#include "vt/renderer.hpp"

namespace ragozo {
namespace {

constexpr int kBufferColumns = 40;

// A screen the operations are rendered on; rows come back as UTF-8 with
// trailing blanks removed, and only the columns of the current width count.
class Screen {
 public:
  virtual ~Screen() = default;
  virtual void draw(const ScreenOps& ops) = 0;
  virtual void resize(int width) = 0;
  [[nodiscard]] virtual std::vector<std::string> rows() const = 0;
  [[nodiscard]] virtual e2e::CursorPos cursor() const = 0;
};

class TerminalScreen final : public Screen {
 public:
  TerminalScreen(int rows, int width) : rows_(rows), screen_(rows, width) {}
  void draw(const ScreenOps& ops) override { screen_.feed(renderer_.render(ops)); }
  void resize(int width) override { screen_.resize(rows_, width); }
  [[nodiscard]] std::vector<std::string> rows() const override { return screen_.rows(); }
  [[nodiscard]] e2e::CursorPos cursor() const override { return screen_.cursor(); }

 private:
  int rows_;
  Cp852Codec codec_ = testing::utf8_codec();
  VtRenderer renderer_{codec_};
  e2e::VirtualScreen screen_;
};

class WindowsScreen final : public Screen {
 public:
  WindowsScreen(int rows, int width)
      : grid_(kBufferColumns, rows, {0, 0, width - 1, rows - 1}),
        text_(grid_, cp852_, {0, 0, width - 1, rows - 1}, {0, 0}) {}
  void draw(const ScreenOps& ops) override { text_.render(ops); }
  void resize(int width) override {
    windows::Window window = grid_.window();
    window.right = window.left + width - 1;
    grid_.resize_window(window);
    text_.relocate(window, grid_.cursor);
  }
  [[nodiscard]] std::vector<std::string> rows() const override {
    const windows::Window& window = grid_.window();
    std::vector<std::string> out;
    for (int r = window.top; r <= window.bottom; ++r) {
      const std::wstring& row = grid_.rows().at(static_cast<std::size_t>(r));
      std::string utf8;
      for (int c = window.left; c <= window.right; ++c) {
        const wchar_t w = row.at(static_cast<std::size_t>(c));
        const auto narrowed = cp852_.narrow(w == L'.' ? L' ' : w);
        utf8 += codec_.encode(std::string(1, static_cast<char>(narrowed.value_or('?'))));
      }
      utf8.erase(utf8.find_last_not_of(' ') + 1);
      out.push_back(utf8);
    }
    while (!out.empty() && out.back().empty()) {
      out.pop_back();
    }
    return out;
  }
  [[nodiscard]] e2e::CursorPos cursor() const override {
    return {grid_.cursor.row - grid_.window().top, grid_.cursor.column - grid_.window().left};
  }

 private:
  Cp852Codec codec_ = testing::utf8_codec();
  const windows::WideCp852& cp852_ = testing::wide_cp852();
  testing::ScreenGrid grid_;
  windows::WindowText text_;
};

// One step of a case: keys typed (UTF-8; \b is Backspace, \r is Enter), a
// new width (the window is drawn again, as the interactive console does),
// output of another program, or the program's resumption on a terminal that
// cannot be drawn again.
struct Step {
  enum class Kind : std::uint8_t { kKeys, kResize, kOthers, kResume };
  Kind kind;
  std::string text;
  int width = 0;
};

Step keys(std::string typed) {
  return {Step::Kind::kKeys, std::move(typed)};
}
Step resize(int width) {
  return {Step::Kind::kResize, {}, width};
}
Step others(std::string shown) {
  return {Step::Kind::kOthers, std::move(shown)};
}
Step resume() {
  return {Step::Kind::kResume, {}};
}

struct EditCase {
  const char* name;
  int width;
  std::vector<Step> steps;
  std::vector<std::string> rows;  // the screen from its top row, the question "Q"
  e2e::CursorPos cursor;
  std::size_t capacity = 254;
  int screen_rows = 12;
};

std::ostream& operator<<(std::ostream& out, const EditCase& c) {
  return out << c.name;
}

// Applies the steps to a line that starts below a question, drawing on the
// screen; returns the typed text.
std::string run(const EditCase& c, Screen& screen) {
  screen.draw({op::clear(), op::text("Q"), op::carriage_return(), op::line_feed()});
  AnswerLine line(c.capacity, c.width);
  for (const Step& step : c.steps) {
    switch (step.kind) {
      case Step::Kind::kKeys:
        for (const char k : testing::cp852(step.text)) {
          if (k == '\b') {
            screen.draw(line.erase());
          } else if (k == '\r') {
            screen.draw(line.finish());
          } else {
            screen.draw(line.insert(static_cast<unsigned char>(k)));
          }
        }
        break;
      case Step::Kind::kResize: {
        screen.resize(step.width);
        Transcript written(single_cell_widths());
        written.write("Q");
        written.line_end();
        const auto width = static_cast<std::size_t>(step.width);
        screen.draw(written.window(width, static_cast<std::size_t>(c.screen_rows), line.text()));
        line.relayout(step.width);
        break;
      }
      case Step::Kind::kOthers:
        screen.draw({op::carriage_return(), op::line_feed(), op::text(testing::cp852(step.text)),
                     op::carriage_return(), op::line_feed()});
        break;
      case Step::Kind::kResume:
        screen.draw(line.redraw());
        break;
    }
  }
  return line.text();
}

class AnswerLineEditing : public ::testing::TestWithParam<EditCase> {};

TEST_P(AnswerLineEditing, ShowsTheLineOnBothRenderers) {
  const EditCase& c = GetParam();
  TerminalScreen terminal(c.screen_rows, c.width);
  WindowsScreen windows(c.screen_rows, c.width);
  for (Screen* screen : {static_cast<Screen*>(&terminal), static_cast<Screen*>(&windows)}) {
    const char* which = screen == &terminal ? "terminal" : "Windows console";
    run(c, *screen);
    EXPECT_EQ(screen->rows(), c.rows) << which;
    EXPECT_EQ(screen->cursor(), c.cursor) << which;
  }
}

const std::string k26 = "abcdefghijklmnopqrstuvwxyz";

INSTANTIATE_TEST_SUITE_P(
    Cases, AnswerLineEditing,
    ::testing::Values(
        EditCase{"LettersEchoAndBackspaceErasesWholeCharacters",
                 20,
                 {keys("főző\b")},
                 {"Q", "főz"},
                 {1, 3}},
        EditCase{"BackspaceFollowsTheLineUpAcrossTheRightEdge",
                 10,
                 {keys("abcdefghijkl\b\b\b")},
                 {"Q", "abcdefghi"},
                 {1, 9}},
        EditCase{"AFullRowHoldsTheCursorAtTheEdgeUntilTheNextCharacter",
                 10,
                 {keys("abcdefghij")},
                 {"Q", "abcdefghij"},
                 {1, 9}},
        EditCase{"BackspaceAtTheHeldEdgeErasesTheLastColumn",
                 10,
                 {keys("abcdefghij\bJk")},
                 {"Q", "abcdefghiJ", "k"},
                 {2, 1}},
        EditCase{"EnterAfterAFullRowDoesNotSkipARow",
                 10,
                 {keys("abcdefghij\r")},
                 {"Q", "abcdefghij"},
                 {2, 0}},
        EditCase{"EnterAfterBackspaceAtARowStartDoesNotSkipARow",
                 10,
                 {keys("abcdefghijk\b\r")},
                 {"Q", "abcdefghij"},
                 {2, 0}},
        EditCase{
            "TabFillsToTheNextStopAndIsErasedWhole", 20, {keys("a\tb\b\bc")}, {"Q", "ac"}, {1, 2}},
        EditCase{
            "TabStopsAtTheRightEdge", 10, {keys("abcdefghi\tx")}, {"Q", "abcdefghi", "x"}, {2, 1}},
        EditCase{
            "KeysPastTheCapacityAreDropped", 20, {keys("abcde\bxy")}, {"Q", "abcdx"}, {1, 5}, 5},
        // A narrower window is drawn again at its width, and the line is
        // edited there.
        EditCase{"ResizeDrawsTheWindowAgainAtTheNewWidth",
                 10,
                 {keys("abcdefghijkl"), resize(8), keys("\b\b\b\b\b")},
                 {"Q", "abcdefg"},
                 {1, 7}},
        EditCase{"EnterAfterResizeEndsBelowTheNewDrawing",
                 10,
                 {keys("abcdefghijkl"), resize(8), keys("\r")},
                 {"Q", "abcdefgh", "ijkl"},
                 {3, 0}},
        EditCase{"ResizeWiderDrawsAgainToo",
                 10,
                 {keys("abcdefghijkl"), resize(20), keys("\b")},
                 {"Q", "abcdefghijk"},
                 {1, 11}},
        EditCase{"AFullRowAfterResizeHoldsTheCursorAtTheEdge",
                 10,
                 {keys("abcdefghijkl"), resize(6), keys("\bx")},
                 {"Q", "abcdef", "ghijkx"},
                 {2, 5}},
        EditCase{"AShortLineStaysOnItsRowThroughResizes",
                 20,
                 {keys("olv"), resize(10), resize(30), keys("as\b")},
                 {"Q", "olva"},
                 {1, 4}},
        EditCase{"AnEmptyLineStaysPut", 20, {resize(8), keys("x")}, {"Q", "x"}, {1, 1}},
        EditCase{"TabsAreLaidOutAgainForTheNewWidth",
                 12,
                 {keys("abcdefghij\t"), resize(10), keys("x")},
                 {"Q", "abcdefghij", "        x"},
                 {2, 9}},
        EditCase{"ResumeDrawsTheLineAgainBelowWhatOthersWrote",
                 10,
                 {keys("abcdefghijkl"), others("$ fg"), resume(), keys("\b\b\b")},
                 {"Q", "abcdefghij", "kl", "$ fg", "abcdefghi"},
                 {4, 9}},
        // The line's first rows scrolled out of a window of 4 rows: Backspace
        // keeps the column on the window's top row.
        EditCase{"BackspaceAboveTheWindowKeepsTheColumn",
                 10,
                 {keys(k26 + k26.substr(0, 24) + std::string(45, '\b') + "X")},
                 {"     X"},
                 {0, 6},
                 254,
                 4}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// The typed text is what the keys leave, wherever the line wrapped.
TEST(AnswerLineText, HoldsTheTypedCharactersInCodePage852) {
  AnswerLine line(254, 10);
  for (const char c : testing::cp852("abcdefghijkléz")) {
    line.insert(static_cast<unsigned char>(c));
  }
  line.erase();
  line.relayout(4);
  EXPECT_EQ(line.text(), testing::cp852("abcdefghijklé"));
}

// An accent typed after a letter puts the accented letter in its place; after
// a letter the full line dropped, it changes nothing.
TEST(AnswerLineText, ReplacesTheLastLetterWithItsAccentedForm) {
  const unsigned char o_acute = static_cast<unsigned char>(testing::cp852("ó").front());
  AnswerLine line(3, 10);
  line.insert('o');
  line.replace_last(o_acute);
  line.insert('a');
  line.insert('u');
  line.insert('o');  // past the capacity: dropped
  EXPECT_TRUE(line.replace_last(o_acute).empty());
  EXPECT_EQ(line.text(), testing::cp852("óau"));
}

// On a terminal without cursor control nothing is known to wrap, and
// Backspace steps back within the row; no control sequence is written.
TEST(AnswerLineOnADumbTerminal, StepsBackWithBackspacesAndWritesNoControlSequence) {
  const Cp852Codec codec = testing::utf8_codec();
  const VtRenderer dumb(codec, VtRenderer::Terminal::kDumb);
  AnswerLine line(254, 0);
  std::string out;
  for (const char c : testing::cp852("ő\tx" + std::string(100, 'y'))) {
    out += dumb.render(line.insert(static_cast<unsigned char>(c)));
  }
  EXPECT_EQ(out, "ő" + std::string(7, ' ') + "x" + std::string(100, 'y'));  // Tab to column 8
  out.clear();
  for (int i = 0; i < 102; ++i) {
    out += dumb.render(line.erase());
  }
  out += dumb.render(line.finish());
  std::string expected;
  for (int i = 0; i < 100 + 1 + 7; ++i) {  // the y's, the x and the Tab's seven cells
    expected += "\b \b";
  }
  EXPECT_EQ(out, expected + "\r\n");
  EXPECT_EQ(line.text(), testing::cp852("ő"));
  EXPECT_EQ(dumb.render({op::clear(), op::up(2), op::right(3), op::erase_row(), op::erase_below(),
                         op::text("a"), op::carriage_return(), op::line_feed()}),
            "a\r\n");
}

// A character two cells wide that does not fit in the last column of a row
// starts the next row; Backspace goes back to where the line ended before it
// and blanks the row below too, where the letter was.
TEST(AnswerLineWideCharacters, StartTheNextRowWhenTheRowHasOneCellLeft) {
  CellWidths widths = single_cell_widths();
  const auto e_acute = static_cast<unsigned char>(testing::cp852("é").front());
  widths.at(e_acute) = 2;
  AnswerLine line(254, 10, widths);
  for (const char c : std::string("abcdefghi")) {
    line.insert(static_cast<unsigned char>(c));
  }
  EXPECT_EQ(line.insert(e_acute), ScreenOps{op::text(std::string(1, static_cast<char>(e_acute)))});
  EXPECT_EQ(line.row(), 1U);
  EXPECT_EQ(line.erase(),
            (ScreenOps{op::carriage_return(), op::up(1), op::right(9), op::erase_below()}));
  line.insert(e_acute);
  line.insert(e_acute);
  line.insert(e_acute);
  line.insert(e_acute);  // the first at the start of row 1, the last at columns 6 and 7
  EXPECT_EQ(line.row(), 1U);
  EXPECT_EQ(line.erase(), (ScreenOps{op::carriage_return(), op::right(6), op::erase_row()}));
}

}  // namespace
}  // namespace ragozo
