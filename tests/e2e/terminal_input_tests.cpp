// Keys as a POSIX terminal delivers them: sequences split across reads by a
// slow connection, keys that end in unusual bytes, the user's own erase
// character.
#include <gtest/gtest.h>
#include <termios.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "dialogue_screens.hpp"
#include "registered_case.hpp"
#include "terminal_cases.hpp"
#include "terminal_run.hpp"

namespace ragozo::e2e {

namespace {

using screens::kAskNumber;
using screens::kAskVerb;

struct Piece {
  std::string bytes;
  std::chrono::milliseconds pause_after{0};
};

struct SplitKeyCase {
  const char* name;
  std::vector<Piece> pieces;  // typed as the verb, one write each
  std::string verb;           // what the verb holds after them
};

// The pieces arrive with pauses between them; the verb keeps exactly the
// characters typed, whatever the pauses cut. The pauses only shape the
// input: the checks are on the screen.
void split_keys(const RunnerOptions& options, const SplitKeyCase& c) {
  TerminalRun terminal(options, {});
  terminal.start();
  ASSERT_TRUE(terminal.shows({{kAskVerb}}));
  for (const Piece& piece : c.pieces) {
    ASSERT_TRUE(terminal.type(piece.bytes));
    std::this_thread::sleep_for(piece.pause_after);
  }
  ASSERT_TRUE(terminal.type("\r"));
  EXPECT_TRUE(terminal.shows({{kAskVerb, c.verb, kAskNumber}, CursorPos{3, 0}}));
}

std::vector<SplitKeyCase> split_key_cases() {
  using std::chrono::milliseconds;
  return {
      // Ctrl+Right whose last bytes come 300 ms late: still one key.
      {"SequenceWithAPauseInside", {{"ol\x1b[1;", milliseconds(300)}, {"5C"}, {"vas"}}, "olvas"},
      // An arrow whose rest comes 30 ms after its Esc, as over a slow
      // connection: still one key, the pause that tells Esc alone being
      // longer.
      {"EscapeApartFromTheRest", {{"ol\x1b", milliseconds(30)}, {"[Avas"}}, "olvas"},
      // A sequence that never ends is one ignored key at a long pause, and
      // the letter after the pause counts.
      {"UnfinishedSequenceEndsAtAPause",
       {{"ol\x1b[1", std::chrono::seconds(3)}, {"cvas"}},
       "olcvas"},
      // rxvt's shifted editing keys end with `$`, each typed on its own:
      // one ignored key, and the letter typed after it counts.
      {"RxvtShiftedKeys",
       {{"o\x1b[3$", milliseconds(250)},
        {"l\x1b[7$", milliseconds(250)},
        {"\x1b[8$", milliseconds(250)},
        {"v\x1b[2$", milliseconds(250)},
        {"a\x1b[23$", milliseconds(250)},
        {"s"}},
       "olvas"},
  };
}

struct OddKeyCase {
  const char* name;
  std::string keys;  // typed as the verb, then Enter
  std::string verb;
};

void odd_keys(const RunnerOptions& options, const OddKeyCase& c) {
  TerminalRun terminal(options, {});
  terminal.start();
  ASSERT_TRUE(terminal.shows({{kAskVerb}}));
  ASSERT_TRUE(terminal.type(c.keys + "\r"));
  EXPECT_TRUE(terminal.shows({{kAskVerb, c.verb, kAskNumber}, CursorPos{3, 0}}));
}

std::vector<OddKeyCase> odd_key_cases() {
  return {
      // Replies of the terminal to questions other programs asked (a
      // multiplexer, a shell's prompt): mode reports, colour and version
      // strings, graphics acknowledgements; none of their bytes is typed.
      {"TerminalRepliesAreNoTyping",
       "o\x1b[?2004;2$yl\x1b[4;2$y\x1b]11;rgb:0000/0000/0000\x1b\\v\x1b]10;rgb:ffff/ffff/ffff\a"
       "a\x1bP>|XTerm(388)\x1b\\\x1b_Gi=1;OK\x1b\\\x1b^pm\x1b\\\x1bXsos\x1b\\s",
       "olvas"},
      // Enter right after Alt+[ still ends the answer.
      {"EnterRightAfterAltBracket", "olvas\x1b[", "olvas"},
      // Backspace right after an unfinished sequence still erases.
      {"BackspaceInsideASequence", "olvasx\x1b[1\x7f", "olvas"},
  };
}

// rxvt's Shift+Delete ends the key wait at once, as any key does, and leaves
// nothing for the next reader of the terminal.
void rxvt_key_ends_wait(const RunnerOptions& options) {
  TerminalRun terminal(options, {});
  ASSERT_TRUE(screens::reach_key_wait(terminal, "olvas", "2", "3", "olvasnak"));
  ASSERT_TRUE(terminal.type("\x1b[3$"));
  ASSERT_EQ(terminal.ending(), Ending::exited(0));
  terminal.write_to_keyboard("next\r");
  EXPECT_EQ(terminal.next_read(), "next\n");
}

// An erase character chosen with `stty erase` erases, as it does in the
// shell's own line editing.
void own_erase_character(const RunnerOptions& options) {
  TerminalRun terminal(options, {});
  termios modes{};
  ASSERT_EQ(::tcgetattr(terminal.program_side(), &modes), 0);
  modes.c_cc[VERASE] = 0x15;  // Ctrl+U
  ASSERT_EQ(::tcsetattr(terminal.program_side(), TCSANOW, &modes), 0);
  const std::string before = terminal.modes();
  terminal.start();
  ASSERT_TRUE(terminal.shows({{kAskVerb}}));
  ASSERT_TRUE(terminal.type("olvax\x15s\r"));
  EXPECT_TRUE(terminal.shows({{kAskVerb, "olvas", kAskNumber}, CursorPos{3, 0}}));
  ASSERT_TRUE(terminal.type("x\r"));
  EXPECT_EQ(terminal.ending(), Ending::exited(106));
  EXPECT_EQ(terminal.modes(), before);
}

}  // namespace

void register_input_tests(const RunnerOptions& options) {
  for (const auto& c : split_key_cases()) {
    register_case("TerminalSplitKey", c.name, [c](const RunnerOptions& o) { split_keys(o, c); },
                  options, __FILE__, __LINE__, {Feature::kTerminalBytes});
  }
  for (const auto& c : odd_key_cases()) {
    register_case("TerminalOddKey", c.name, [c](const RunnerOptions& o) { odd_keys(o, c); },
                  options, __FILE__, __LINE__, {Feature::kTerminalBytes});
  }
  register_case("TerminalOddKey", "RxvtShiftDeleteEndsTheKeyWait", rxvt_key_ends_wait, options,
                __FILE__, __LINE__, {Feature::kTerminalBytes});
  register_case("TerminalOddKey", "OwnEraseCharacter", own_erase_character, options, __FILE__,
                __LINE__, {Feature::kTerminalBytes});
}

}  // namespace ragozo::e2e
