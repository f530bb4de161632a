// The read-line loop and the key wait, shared by every console, over a
// terminal port that plays back input events.
#include "core/console/interactive_console.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "test_support.hpp"

namespace ragozo {
namespace {

struct Played {
  std::deque<InputEvent> events;
  EndOfInputConvention end_of_input = {};
  int readings_entered = 0;
  int readings_left = 0;
  int draws = 0;
};

// Plays back events; after the last one the input has ended.
class PlaybackTerminal final : public TerminalPort {
 public:
  explicit PlaybackTerminal(Played& played) : played_(played) {}
  OsError draw(const ScreenOps& /*ops*/) override {
    ++played_.draws;
    return 0;
  }
  [[nodiscard]] int width() override { return 80; }
  void enter_reading() override { ++played_.readings_entered; }
  void leave_reading() override { ++played_.readings_left; }
  InputEvent next_event(Deadline deadline) override {
    if (played_.events.empty()) {
      if (deadline) {
        return {InputEvent::Kind::kTimedOut, {}};
      }
      return {};
    }
    const InputEvent event = played_.events.front();
    played_.events.pop_front();
    return event;
  }
  [[nodiscard]] EndOfInputConvention end_of_input() const override { return played_.end_of_input; }

 private:
  Played& played_;
};

InputEvent key(Key::Kind kind, unsigned char cp852 = 0) {
  return {InputEvent::Kind::kKey, {kind, cp852}};
}
InputEvent character(char c) {
  return key(Key::Kind::kCharacter, static_cast<unsigned char>(c));
}
const InputEvent kEnter = key(Key::Kind::kEnter);
const InputEvent kBackspace = key(Key::Kind::kBackspace);
// The end-of-input key: Ctrl+D on a terminal, Ctrl+Z on the Windows console,
// where the convention shows a mark until Enter.
const InputEvent kCtrlD = key(Key::Kind::kEndOfInput);
const InputEvent kCtrlZ = key(Key::Kind::kEndOfInput);
constexpr EndOfInputConvention kMarkThenEnter{"^Z"};
const InputEvent kArrow = key(Key::Kind::kOther);
const InputEvent kResize{InputEvent::Kind::kResized, {}};
const InputEvent kResume{InputEvent::Kind::kResumed, {}};

struct LinesCase {
  const char* name;
  std::vector<InputEvent> events;
  // What the reads give, one after the other; std::nullopt: end of input.
  std::vector<std::optional<std::string>> lines;
  EndOfInputConvention end_of_input = {};
};

std::unique_ptr<InteractiveConsole> console_of(Played& played) {
  return std::make_unique<InteractiveConsole>(std::make_unique<PlaybackTerminal>(played), nullptr);
}

std::ostream& operator<<(std::ostream& out, const LinesCase& c) {
  return out << c.name;
}

class ReadLineLoop : public ::testing::TestWithParam<LinesCase> {};

TEST_P(ReadLineLoop, GivesTheLinesTheKeysMake) {
  Played played;
  played.events.assign(GetParam().events.begin(), GetParam().events.end());
  played.end_of_input = GetParam().end_of_input;
  auto console = console_of(played);
  for (const auto& expected : GetParam().lines) {
    EXPECT_EQ(console->read_line(), expected);
  }
  console.reset();
  EXPECT_EQ(played.readings_entered, played.readings_left) << "reading mode left on";
}

// The reading mode is switched on at the first read and stays between
// answers and through the key wait; it goes when the console does.
TEST(ReadingMode, KeptFromTheFirstReadToTheEnd) {
  Played played;
  played.events = {character('o'), kEnter, character('2'), kEnter, character('q')};
  auto console = console_of(played);
  console->write("question");
  EXPECT_EQ(played.readings_entered, 0);
  EXPECT_EQ(console->read_line(), "o");
  console->write("question");
  EXPECT_EQ(console->read_line(), "2");
  console->wait_key();
  EXPECT_EQ(played.readings_entered, 1);
  EXPECT_EQ(played.readings_left, 0) << "the mode was put back between answers";
  console.reset();
  EXPECT_EQ(played.readings_left, 1) << "reading mode left on";
}

using Lines = std::vector<std::optional<std::string>>;

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadLineLoop,
    ::testing::Values(
        LinesCase{
            "EnterEndsALine", {character('o'), character('k'), kEnter, kEnter}, Lines{"ok", ""}},
        LinesCase{"BackspaceAndOtherKeys",
                  {character('a'), kArrow, kBackspace, kBackspace, character('b'), kResize, kResume,
                   kEnter},
                  Lines{"b"}},
        LinesCase{"EndOfInputGivesWhatWasTyped",
                  {character('o'), character('l')},
                  Lines{"ol", std::nullopt}},
        LinesCase{"CtrlDOnAnEmptyLineEndsTheInputForGood",
                  {kCtrlD, character('x'), kEnter},
                  Lines{std::nullopt, std::nullopt}},
        LinesCase{"CtrlDInsideALineIsIgnored",
                  {character('o'), kCtrlD, character('k'), kEnter},
                  Lines{"ok"}},
        LinesCase{"CtrlDAfterErasingEverythingEnds",
                  {character('o'), kBackspace, kCtrlD},
                  Lines{std::nullopt}},
        LinesCase{"CtrlZThenEnterEndsTheInput",
                  {kCtrlZ, kEnter, character('x'), kEnter},
                  Lines{std::nullopt, std::nullopt},
                  kMarkThenEnter},
        LinesCase{"CtrlZTakenBackWithBackspace",
                  {kCtrlZ, character('x'), kBackspace, character('o'), kEnter},
                  Lines{"o"},
                  kMarkThenEnter},
        LinesCase{"CtrlZInsideALineIsIgnored",
                  {character('o'), kCtrlZ, kEnter},
                  Lines{"o"},
                  kMarkThenEnter},
        LinesCase{"CtrlZAtTheEndOfInput", {kCtrlZ}, Lines{std::nullopt}, kMarkThenEnter}),
    [](const ::testing::TestParamInfo<LinesCase>& info) { return std::string(info.param.name); });

// A key that changes nothing on the screen draws nothing: no draw is a look
// at the terminal (whose job has it) and a write for each byte of a paste
// that overflows the line.
TEST(ReadLineDraws, NothingForAKeyThatChangesNothing) {
  Played played;
  for (std::size_t i = 0; i < Console::kLineCapacity; ++i) {
    played.events.push_back(character('a'));
  }
  const std::size_t typed = played.events.size();
  for (const InputEvent& unchanged :
       {character('b'), key(Key::Kind::kComposed, 'c'), kArrow, kResize, kCtrlD, character('d')}) {
    played.events.push_back(unchanged);
  }
  played.events.push_back(kEnter);
  auto console = console_of(played);
  EXPECT_EQ(console->read_line(), std::string(Console::kLineCapacity, 'a'));
  EXPECT_EQ(played.draws, static_cast<int>(typed) + 1) << "one draw a letter, one for Enter";
}

TEST(KeyWait, EndsOnAKeyButNotOnAResize) {
  Played played;
  played.events = {kResize, kResume, kArrow, character('q')};
  const auto console = console_of(played);
  console->wait_key();
  EXPECT_EQ(played.events.size(), 1U) << "the arrow key ends the wait; the q stays";
}

TEST(KeyWait, EndsAtOnceAfterTheInputEnded) {
  Played played;
  played.events = {kCtrlD, character('q')};
  const auto console = console_of(played);
  EXPECT_EQ(console->read_line(), std::nullopt);
  console->wait_key();
  EXPECT_EQ(played.events.size(), 1U);
}

}  // namespace
}  // namespace ragozo
