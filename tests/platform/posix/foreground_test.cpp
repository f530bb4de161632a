// A draw on a terminal that another job can take in the middle of it: what
// the program writes reaches its window only, never the screen of the job
// that took the terminal.
#include "platform/posix/foreground.hpp"
#include "dialogue_texts.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ragozo::posix {
namespace {

// What one write meets on the terminal.
struct WriteOutcome {
  std::size_t at_most = std::string_view::npos;  // bytes the terminal takes (0: interrupted)
  bool taken_meanwhile = false;                  // another job takes the terminal during the write
  OsError error = 0;
};

// The terminal, shared with another job (a shell). While that job has it,
// a claim waits until the program is brought back, as `fg` does.
class SharedTerminal {
 public:
  explicit SharedTerminal(std::vector<WriteOutcome> outcomes) : outcomes_(std::move(outcomes)) {}

  [[nodiscard]] ForegroundOutput output() {
    return {[this] { claim(); }, [this](std::string_view bytes) { return write(bytes); }};
  }

  std::string window;      // written from the foreground
  std::string over_shell;  // written while the other job had the terminal
  int waits = 0;           // claims that had to wait for the foreground
  int writes = 0;

 private:
  void claim() {
    if (!foreground_) {
      ++waits;
      foreground_ = true;
    }
  }

  WriteStep write(std::string_view bytes) {
    const WriteOutcome outcome = writes < static_cast<int>(outcomes_.size())
                                     ? outcomes_.at(static_cast<std::size_t>(writes))
                                     : WriteOutcome{};
    ++writes;
    if (outcome.error != 0) {
      return {0, outcome.error};
    }
    const std::string_view taken = bytes.substr(0, std::min(outcome.at_most, bytes.size()));
    (foreground_ ? window : over_shell) += taken;
    if (outcome.taken_meanwhile) {
      foreground_ = false;
    }
    return {taken.size(), 0};
  }

  std::vector<WriteOutcome> outcomes_;
  bool foreground_ = true;
};

const std::string kDraw = "\x1b[2J\x1b[H" + std::string(test::text::kAskVerb) + "\r\n";

struct DrawCase {
  const char* name;
  std::vector<WriteOutcome> outcomes;
  int waits;
};

class ForegroundWrite : public ::testing::TestWithParam<DrawCase> {};

TEST_P(ForegroundWrite, ReachesTheWindowWholeAndNeverTheOtherJob) {
  SharedTerminal terminal(GetParam().outcomes);
  EXPECT_EQ(write_from_foreground(kDraw, terminal.output()), 0);
  EXPECT_EQ(terminal.window, kDraw);
  EXPECT_EQ(terminal.over_shell, "");
  EXPECT_EQ(terminal.waits, GetParam().waits);
}

INSTANTIATE_TEST_SUITE_P(
    Draws, ForegroundWrite,
    ::testing::Values(DrawCase{"AtOnce", {}, 0},
                      // A slow terminal takes part of the draw; the job is
                      // moved to the background before the rest.
                      DrawCase{"TakenAfterAPartialWrite", {{5, true}}, 1},
                      // The job is stopped during a write that output held by
                      // Ctrl+S keeps from taking anything, and continued in
                      // the background.
                      DrawCase{"TakenDuringAnInterruptedWrite", {{0, true}}, 1},
                      DrawCase{"TakenTwice", {{5, true}, {3}, {4, true}}, 2}),
    [](const ::testing::TestParamInfo<DrawCase>& info) { return info.param.name; });

TEST(ForegroundWriteError, EndsTheDrawWithTheErrorOfTheFailedWrite) {
  SharedTerminal terminal({{5}, {0, false, EIO}});
  EXPECT_EQ(write_from_foreground(kDraw, terminal.output()), EIO);
  EXPECT_EQ(terminal.window, kDraw.substr(0, 5));
  EXPECT_EQ(terminal.writes, 2);
}

}  // namespace
}  // namespace ragozo::posix
