// The interactive console draws the whole window again where it no longer
// knows the window as it is: after a change of width, after a resume, and
// when Backspace goes up into rows that scrolled out of the window. The
// console runs over a terminal port that draws on a terminal emulator.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/console/interactive_console.hpp"
#include "test_support.hpp"
#include "virtual_screen.hpp"
#include "vt/renderer.hpp"

namespace ragozo {
namespace {

// What happens before the console gets the next event: the window may take
// a new size, and other programs may write on it.
struct Happening {
  InputEvent event;
  int rows = 0;  // 0: the size stays
  int cols = 0;
  std::string others;
};

class ScreenTerminal final : public TerminalPort {
 public:
  ScreenTerminal(int rows, int cols) : rows_(rows), cols_(cols), screen_(rows, cols) {}

  OsError draw(const ScreenOps& ops) override {
    ++draws_;
    screen_.feed(renderer_.render(ops));
    return 0;
  }
  [[nodiscard]] int width() override { return cols_; }
  [[nodiscard]] int height() override { return rows_; }
  void enter_reading() override {}
  void leave_reading() override {}
  InputEvent next_event(Deadline deadline) override {
    if (happenings_.empty()) {
      if (deadline) {
        return {InputEvent::Kind::kTimedOut, {}};
      }
      return {};
    }
    const Happening next = happenings_.front();
    happenings_.pop_front();
    if (next.cols > 0) {
      rows_ = next.rows;
      cols_ = next.cols;
      screen_.resize(rows_, cols_);
    }
    screen_.feed(next.others);
    return next.event;
  }
  [[nodiscard]] EndOfInputConvention end_of_input() const override { return {}; }

  void then(Happening happening) { happenings_.push_back(std::move(happening)); }
  void type(const std::string& utf8) {
    for (const char c : testing::cp852(utf8)) {
      Key key{Key::Kind::kCharacter, static_cast<unsigned char>(c)};
      if (c == '\b') {
        key = {Key::Kind::kBackspace, 0};
      } else if (c == '\r') {
        key = {Key::Kind::kEnter, 0};
      }
      then({{InputEvent::Kind::kKey, key}, 0, 0, {}});
    }
  }
  [[nodiscard]] const e2e::VirtualScreen& screen() const { return screen_; }
  [[nodiscard]] int draws() const { return draws_; }

 private:
  int rows_;
  int cols_;
  Cp852Codec codec_ = testing::utf8_codec();
  VtRenderer renderer_{codec_};
  e2e::VirtualScreen screen_;
  std::deque<Happening> happenings_;
  int draws_ = 0;
};

const InputEvent kResized{InputEvent::Kind::kResized, {}};
const InputEvent kResumed{InputEvent::Kind::kResumed, {}};
const std::string k26 = "abcdefghijklmnopqrstuvwxyz";

struct Started {
  ScreenTerminal* terminal;
  std::unique_ptr<InteractiveConsole> console;
};

// The console after it cleared the window and asked "Question?".
Started started(int rows, int cols) {
  auto terminal = std::make_unique<ScreenTerminal>(rows, cols);
  ScreenTerminal* seen = terminal.get();
  auto console = std::make_unique<InteractiveConsole>(std::move(terminal), nullptr);
  console->clear();
  console->write("Question?");
  console->line_end();
  return {seen, std::move(console)};
}

TEST(WindowRedraw, BackspaceIntoRowsAboveTheWindowDrawsItAgain) {
  Started run = started(3, 10);
  run.terminal->type(k26 + k26.substr(0, 24) + std::string(35, '\b') + "\r");
  EXPECT_EQ(run.console->read_line(), "abcdefghijklmno");
  EXPECT_EQ(run.terminal->screen().rows(), (std::vector<std::string>{"abcdefghij", "klmno"}));
  EXPECT_EQ(run.terminal->screen().cursor(), (e2e::CursorPos{2, 0}));
}

// Backspace that leaves the cursor on the window's top row, at the start of
// the row below the answer's last letter, shows that letter's row too.
TEST(WindowRedraw, BackspaceTakingTheLastRowAboveTheTopDrawsItAgain) {
  for (const int erased : {30, 31, 40}) {
    Started run = started(3, 10);
    run.terminal->type(k26 + k26.substr(0, 24) +
                       std::string(static_cast<std::size_t>(erased), '\b'));
    const std::string left = (k26 + k26).substr(0, static_cast<std::size_t>(50 - erased));
    EXPECT_EQ(run.console->read_line(), left);
    const std::vector<std::string> rows = run.terminal->screen().rows();
    ASSERT_FALSE(rows.empty()) << erased;
    EXPECT_NE(std::find(rows.begin(), rows.end(), left.substr((left.size() - 1) / 10 * 10)),
              rows.end())
        << erased << " erased: the window does not show the answer's last row";
  }
}

// A burst of resizes that ends at the width it started from: the terminal
// cut the rows when it was narrower, so the window is drawn again.
TEST(WindowRedraw, ABurstBackToTheSameWidthDrawsAgain) {
  Started run = started(24, 10);
  run.terminal->type(k26);
  run.terminal->then({kResized, 24, 8, {}});
  run.terminal->then({kResized, 24, 10, {}});
  run.terminal->type("\b");
  EXPECT_EQ(run.console->read_line(), k26.substr(0, 25));
  EXPECT_EQ(run.terminal->screen().rows(),
            (std::vector<std::string>{"Question?", "abcdefghij", "klmnopqrst", "uvwxy"}));
  EXPECT_EQ(run.terminal->screen().cursor(), (e2e::CursorPos{3, 5}));
}

TEST(WindowRedraw, BackspaceWithinTheWindowDrawsNoMore) {
  Started run = started(4, 10);
  run.terminal->type("abcdefghijkl");
  const int draws = 1 + 1 + 1 + 12;  // clear, question, line end, letters
  run.terminal->type("\b\b\b");
  run.console->read_line();
  EXPECT_EQ(run.terminal->draws(), draws + 3);
  EXPECT_EQ(run.terminal->screen().rows(), (std::vector<std::string>{"Question?", "abcdefghi"}));
}

TEST(WindowRedraw, ANarrowerWindowShowsTheDialogueOnceAtItsWidth) {
  Started run = started(24, 30);
  run.terminal->type(k26 + "ABCD");
  run.terminal->then({kResized, 24, 20, {}});
  run.terminal->then({kResized, 24, 8, {}});
  run.terminal->type("\b\b\r");
  EXPECT_EQ(run.console->read_line(), k26 + "AB");
  EXPECT_EQ(
      run.terminal->screen().rows(),
      (std::vector<std::string>{"Question", "?", "abcdefgh", "ijklmnop", "qrstuvwx", "yzAB"}));
  EXPECT_EQ(run.terminal->screen().cursor(), (e2e::CursorPos{6, 0}));
}

TEST(WindowRedraw, AHeightOnlyResizeDrawsNothing) {
  Started run = started(24, 10);
  run.terminal->type(k26);
  run.terminal->then({kResized, 12, 10, {}});
  run.console->read_line();
  EXPECT_EQ(run.terminal->draws(), 3 + 26);
}

// The terminal keeps the cursor's row on a shorter window by moving rows out
// at its top; Backspace up into one of them draws the window again at the
// height it has now.
TEST(WindowRedraw, BackspaceIntoRowsAShorterWindowMovedOutDrawsItAgain) {
  Started run = started(24, 10);
  run.terminal->type(k26);
  run.terminal->then({kResized, 2, 10, {}});
  run.terminal->type("!" + std::string(18, '\b'));
  EXPECT_EQ(run.console->read_line(), "abcdefghi");
  EXPECT_EQ(run.terminal->screen().rows(), (std::vector<std::string>{"Question?", "abcdefghi"}));
  EXPECT_EQ(run.terminal->screen().cursor(), (e2e::CursorPos{1, 9}));
}

TEST(WindowRedraw, AResumeDrawsTheWindowAgainAtItsWidthNow) {
  Started run = started(24, 20);
  run.terminal->type(k26);
  // Stopped: the shell writes, the window narrows, and the program never
  // hears of the resize.
  run.terminal->then({kResumed, 24, 12, "\r\n[1]+ Stopped\r\n$ fg\r\n"});
  run.terminal->type("\bZ\r");
  EXPECT_EQ(run.console->read_line(), k26.substr(0, 25) + "Z");
  EXPECT_EQ(run.terminal->screen().rows(),
            (std::vector<std::string>{"Question?", "abcdefghijkl", "mnopqrstuvwx", "yZ"}));
}

// The key wait draws the window again at its width now, over whatever was
// written on it meanwhile, whether it hears of a resize or only of a resume.
TEST(WindowRedraw, TheKeyWaitDrawsTheWindowAgain) {
  struct Case {
    const char* what;
    std::vector<Happening> happenings;
  };
  for (const Case& c : {
           Case{"resized, then resumed", {{kResized, 24, 10, {}}, {kResumed, 24, 10, "junk"}}},
           // Stopped: the shell writes, the window narrows, and the program
           // never hears of the resize.
           Case{"resumed after a resize while stopped",
                {{kResumed, 24, 10, "\r\n[1]+ Stopped\r\n$ fg\r\n"}}},
       }) {
    Started run = started(24, 20);
    run.console->write("A long result line here");
    run.console->line_end();
    for (const Happening& happening : c.happenings) {
      run.terminal->then(happening);
    }
    run.terminal->type("q");
    run.console->wait_key();
    EXPECT_EQ(run.terminal->screen().rows(),
              (std::vector<std::string>{"Question?", "A long res", "ult line h", "ere"}))
        << c.what;
    EXPECT_EQ(run.terminal->screen().cursor(), (e2e::CursorPos{4, 0})) << c.what;
  }
}

}  // namespace
}  // namespace ragozo
