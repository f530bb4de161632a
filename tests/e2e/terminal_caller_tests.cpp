// The terminal as callers and users meet it beyond the plain dialogue: a job
// started in the background or moved there, the end of input typed as
// Ctrl+D, a terminal without cursor control, a terminal left in non-blocking
// mode or with its erase character turned off.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "dialogue_screens.hpp"
#include "registered_case.hpp"
#include "terminal_cases.hpp"
#include "terminal_run.hpp"

namespace ragozo::e2e {

namespace {

using screens::dialogue_rows;
using screens::kAskNumber;
using screens::kAskPerson;
using screens::kAskVerb;
using screens::stacked;

std::vector<std::string> report(const char* location) {
  return {std::string("Runtime error 106 at $") + location, std::string("  $") + location,
          "  $00401000"};
}

struct CtrlDCase {
  const char* name;
  std::string keys;               // typed after the first question
  std::vector<std::string> rows;  // the screen at the end
  Ending ending;
  Features needs = {Feature::kCtrlD};  // ignoring it needs no convention
};

// Ctrl+D on an empty answer line ends the input as the end of redirected
// input does; inside a line it is ignored.
void ctrl_d(const RunnerOptions& options, const CtrlDCase& c) {
  TerminalRun terminal(options, {});
  terminal.start();
  ASSERT_TRUE(terminal.shows({{kAskVerb}}));
  ASSERT_TRUE(terminal.type(c.keys));
  EXPECT_EQ(terminal.ending(), c.ending);
  EXPECT_TRUE(terminal.shows({c.rows}));
}

std::vector<CtrlDCase> ctrl_d_cases() {
  return {
      // The verb is empty, the number finds no answer.
      {"OnTheVerb", "\x04", stacked({{kAskVerb, kAskNumber}, report("004010A4")}),
       Ending::exited(106)},
      {"OnTheNumber", "olvas\r\x04", stacked({{kAskVerb, "olvas", kAskNumber}, report("004010A4")}),
       Ending::exited(106)},
      {"OnThePerson", "olvas\r2\r\x04",
       stacked({{kAskVerb, "olvas", kAskNumber, "2", kAskPerson}, report("00401124")}),
       Ending::exited(106)},
      {"DuringTheKeyWait",
       "olvas\r2\r3\r\x04",
       dialogue_rows("olvas", "2", "3", "olvasnak", 80),
       Ending::exited(0),
       {}},
      {"InsideALineIgnored",
       "ol\x04vas\r2\x04\r3\rq",
       dialogue_rows("olvas", "2", "3", "olvasnak", 80),
       Ending::exited(0),
       {}},
  };
}

// Started in the background, the program draws nothing and changes no mode:
// it stops until it is brought to the foreground, then runs as usual.
void background_start(const RunnerOptions& options) {
  TerminalRun terminal(options, {});
  const std::string before = terminal.modes();
  terminal.write_as_other_program("$ ragozo &\n$ ");
  ASSERT_TRUE(terminal.shows({{"$ ragozo &", "$"}}));
  terminal.start({}, {.start = JobStart::kBackground});
  ASSERT_TRUE(terminal.stopped());
  EXPECT_TRUE(terminal.shows({{"$ ragozo &", "$"}, CursorPos{1, 2}}));
  EXPECT_EQ(terminal.modes(), before);
  EXPECT_EQ(terminal.written(), "$ ragozo &\r\n$ ") << "the program drew something";

  terminal.bring_to_foreground();
  ASSERT_TRUE(terminal.continued());
  ASSERT_TRUE(terminal.shows({{kAskVerb}, CursorPos{1, 0}}));
  ASSERT_TRUE(terminal.type("olvas\r2\r3\rq"));
  EXPECT_EQ(terminal.ending(), Ending::exited(0));
  EXPECT_TRUE(terminal.shows({dialogue_rows("olvas", "2", "3", "olvasnak", 80)}));
  EXPECT_EQ(terminal.modes(), before);
}

// The message of a job that can never come to the terminal's foreground.
const std::string kNeverInForeground =
    "ragozo: the terminal belongs to another job, and this one cannot wait for it\r\n";

struct BackgroundCase {
  const char* name;
  JobSetup setup;
};

// Started in the background as callers leave it (SIGTTOU ignored or
// blocked), the program still draws nothing and changes no mode: it stops
// until it is in the foreground.
void background_start_as_left(const RunnerOptions& options, const BackgroundCase& c) {
  TerminalRun terminal(options, {});
  const std::string before = terminal.modes();
  terminal.start({}, c.setup);
  ASSERT_TRUE(terminal.stopped());
  EXPECT_EQ(terminal.written(), "") << "the program drew something";
  EXPECT_EQ(terminal.modes(), before);
  terminal.bring_to_foreground();
  ASSERT_TRUE(terminal.continued());
  ASSERT_TRUE(terminal.shows({{kAskVerb}, CursorPos{1, 0}}));
  ASSERT_TRUE(terminal.type("olvas\r2\r3\rq"));
  EXPECT_EQ(terminal.ending(), Ending::exited(0));
  EXPECT_EQ(terminal.modes(), before);
}

// An orphaned job (`(ragozo < /dev/tty &)`) can never be brought to the
// foreground: it ends with a message and draws nothing. So it does when its
// group becomes orphaned while it is stopped waiting for the foreground,
// and the system sends it a hangup with the continue.
void orphaned_start(const RunnerOptions& options, Orphaning orphaning) {
  TerminalRun terminal(options, {});
  const std::string before = terminal.modes();
  terminal.start({}, {.start = JobStart::kBackground, .orphaning = orphaning});
  EXPECT_EQ(terminal.ending(), Ending::exited(1));
  EXPECT_EQ(terminal.written(), kNeverInForeground);
  EXPECT_EQ(terminal.modes(), before);
}

struct HangupCase {
  const char* name;
  std::function<void(TerminalRun&)> reach;  // until the program waits for the foreground
};

// The terminal hangs up while the program waits, stopped, for the
// foreground, and the job is sent a hangup and a continue, as when its
// shell goes away: the hangup ends it by its default action.
void hangup_while_waiting(const RunnerOptions& options, const HangupCase& c) {
  TerminalRun terminal(options, {});
  c.reach(terminal);
  if (::testing::Test::HasFatalFailure()) {
    return;
  }
  terminal.hang_up();
  terminal.signal(SIGHUP);
  terminal.signal(SIGCONT);
  EXPECT_EQ(terminal.ending(), Ending::signaled(SIGHUP));
}

void answer_the_verb(TerminalRun& terminal) {
  ASSERT_TRUE(terminal.shows({{kAskVerb}}));
  ASSERT_TRUE(terminal.type("ol"));
  ASSERT_TRUE(terminal.shows({{kAskVerb, "ol"}, CursorPos{1, 2}}));
}

std::vector<HangupCase> hangup_cases() {
  return {
      {"HungUpWhileStartedInTheBackgroundEndsByTheHangup",
       [](TerminalRun& s) {
         s.start({}, {.start = JobStart::kBackground});
         ASSERT_TRUE(s.stopped());
       }},
      {"HungUpWhileContinuedInTheBackgroundEndsByTheHangup",
       [](TerminalRun& s) {
         s.start();
         answer_the_verb(s);
         ASSERT_TRUE(s.type("\x1a"));
         ASSERT_TRUE(s.stopped());
         s.take_terminal_back();
         s.signal(SIGCONT);
         ASSERT_TRUE(s.stopped_times(2));
       }},
  };
}

struct MovedCase {
  const char* name;
  std::function<void(TerminalRun&)> reach;  // from the start to a wait for keys
  std::function<void(TerminalRun&)> act;    // in the background
  std::function<void(TerminalRun&)> back;   // once in the foreground again, to the end
};

// Moved to the background as it runs (the terminal taken from it without a
// stop), the program draws nothing and changes no mode: whatever it does at
// the terminal next waits, stopped, until it is in the foreground again.
void moved_to_background(const RunnerOptions& options, const MovedCase& c) {
  TerminalRun terminal(options, {});
  const std::string before = terminal.modes();
  c.reach(terminal);
  if (::testing::Test::HasFatalFailure()) {
    return;
  }
  ASSERT_TRUE(terminal.awaits_keys());
  terminal.take_terminal_back();
  const std::string modes = terminal.modes();
  const std::size_t drawn = terminal.written().size();
  c.act(terminal);
  ASSERT_TRUE(terminal.stopped());
  EXPECT_EQ(terminal.written().substr(drawn), "") << "drawn in the background";
  EXPECT_EQ(terminal.modes(), modes) << "the modes changed in the background";

  terminal.bring_to_foreground();  // a run that ends at once may never be seen running
  c.back(terminal);
  EXPECT_EQ(terminal.ending(), Ending::exited(0));
  EXPECT_EQ(terminal.modes(), before);
}

std::vector<MovedCase> moved_cases() {
  const auto answer_ol = [](TerminalRun& s) {
    s.start();
    answer_the_verb(s);
  };
  return {
      // The window's size changed as the terminal was taken: the window is
      // drawn again only in the foreground.
      {"ThenResizedDrawsOnlyInTheForeground", answer_ol,
       [](TerminalRun& s) {
         s.resize({24, 60});
         s.signal(SIGWINCH);
       },
       [](TerminalRun& s) {
         ASSERT_TRUE(s.shows({{kAskVerb, "ol"}, CursorPos{1, 2}}));
         ASSERT_TRUE(s.type("vas\r2\r3\rq"));
       }},
      // A key typed then is read only in the foreground.
      {"ThenAKeyIsReadOnlyInTheForeground", answer_ol,
       [](TerminalRun& s) { s.write_to_keyboard("v"); },
       [](TerminalRun& s) {
         ASSERT_TRUE(s.shows({{kAskVerb, "olv"}, CursorPos{1, 3}}));
         ASSERT_TRUE(s.type("as\r2\r3\rq"));
       }},
      // With SIGTTIN ignored the key typed then ends the input, and with it
      // the run; the modes are put back only in the foreground.
      {"ThenTheInputEndsAndTheModesArePutBackOnlyInTheForeground",
       [](TerminalRun& s) {
         s.start({}, {.ignored = {SIGTTIN}});
         ASSERT_TRUE(s.shows({{kAskVerb}}));
         ASSERT_TRUE(s.type("olvas\r2\r3\r"));
         ASSERT_TRUE(s.shows({dialogue_rows("olvas", "2", "3", "olvasnak", 80), CursorPos{7, 0}}));
       },
       [](TerminalRun& s) { s.write_to_keyboard("q"); }, [](TerminalRun&) {}},
  };
}

struct MidDrawCase {
  const char* suite;
  const char* name;
  std::function<void(TerminalRun&)> to_background;  // until the program stops there
  bool write_under_way_finishes;                    // the one write the program was in when it went
};

// In the middle of a draw held up by Ctrl+S the program goes to the
// background. It draws no more of the dialogue there: it stops until `fg`,
// then draws the rest, and its window again over what the shell wrote.
void background_mid_draw(const RunnerOptions& options, const MidDrawCase& c) {
  TerminalRun terminal(options, {});
  terminal.start();
  ASSERT_TRUE(terminal.shows({{kAskVerb}}));
  ASSERT_TRUE(terminal.type("olvas"));
  ASSERT_TRUE(terminal.shows({{kAskVerb, "olvas"}, CursorPos{1, 5}}));
  ASSERT_TRUE(terminal.type("\x13\r"));
  ASSERT_TRUE(terminal.blocked_in(SYS_write));  // the next question is held
  const std::size_t drawn = terminal.written().size();
  c.to_background(terminal);
  if (::testing::Test::HasFatalFailure()) {
    return;
  }
  const std::string background = terminal.written().substr(drawn);
  if (c.write_under_way_finishes) {
    EXPECT_EQ(background.find(kAskNumber), std::string::npos)
        << "the question was drawn in the background";
  } else {
    EXPECT_EQ(background, "") << "drawn in the background";
  }
  terminal.write_as_other_program("\n[1]+  Stopped\n$ fg\n");

  terminal.bring_to_foreground();
  ASSERT_TRUE(terminal.continued());
  ASSERT_TRUE(terminal.shows({{kAskVerb, "olvas", kAskNumber}, CursorPos{3, 0}}));
  ASSERT_TRUE(terminal.type("2\r3\rq"));
  EXPECT_EQ(terminal.ending(), Ending::exited(0));
}

std::vector<MidDrawCase> mid_draw_cases() {
  return {
      // Stopped with Ctrl+Z and continued with `bg`.
      {"TerminalJob", "ContinuedInTheBackgroundInTheMiddleOfADrawWritesNoMore",
       [](TerminalRun& s) {
         ASSERT_TRUE(s.type("\x1a"));
         ASSERT_TRUE(s.stopped());
         s.take_terminal_back();
         s.signal(SIGCONT);
         ASSERT_TRUE(s.stopped_times(2));
       },
       false},
      // The terminal taken from it as it runs: the write under way finishes
      // once the output flows again.
      {"TerminalJobMovedToTheBackground", "InTheMiddleOfADrawDrawsTheRestInTheForeground",
       [](TerminalRun& s) {
         s.take_terminal_back();
         s.write_to_keyboard("\x11");
         ASSERT_TRUE(s.stopped());
       },
       true},
  };
}

// Stopped with Ctrl+Z and continued in the background (`bg`), the program
// draws nothing and changes no mode, even where the caller ignored SIGTTOU:
// it stops again until `fg`, then takes up the line.
void continued_in_background(const RunnerOptions& options, const std::vector<int>& ignored) {
  TerminalRun terminal(options, {});
  const std::string before = terminal.modes();
  terminal.start({}, {.ignored = ignored});
  ASSERT_TRUE(terminal.shows({{kAskVerb}}));
  ASSERT_TRUE(terminal.type("ol"));
  ASSERT_TRUE(terminal.shows({{kAskVerb, "ol"}, CursorPos{1, 2}}));
  ASSERT_TRUE(terminal.type("\x1a"));
  ASSERT_TRUE(terminal.stopped());
  terminal.take_terminal_back();
  const std::size_t drawn = terminal.written().size();
  terminal.signal(SIGCONT);
  ASSERT_TRUE(terminal.stopped_times(2));
  EXPECT_EQ(terminal.written().substr(drawn), "") << "drawn in the background";
  EXPECT_EQ(terminal.modes(), before);

  terminal.bring_to_foreground();
  ASSERT_TRUE(terminal.continued());
  ASSERT_TRUE(terminal.type("vas\r"));
  ASSERT_TRUE(terminal.shows({{kAskVerb, "olvas", kAskNumber}}));
}

// With the erase character turned off (`stty erase undef`), byte 0
// (Ctrl+@) is a control key to ignore like the others, and Backspace still
// erases.
void erase_character_turned_off(const RunnerOptions& options) {
  TerminalRun terminal(options, {});
  terminal.change_modes([](termios& modes) { modes.c_cc[VERASE] = _POSIX_VDISABLE; });
  terminal.start();
  ASSERT_TRUE(terminal.shows({{kAskVerb}}));
  ASSERT_TRUE(terminal.type(std::string("olvas") + '\0' + "x\x7f\r"));
  EXPECT_TRUE(terminal.shows({{kAskVerb, "olvas", kAskNumber}, CursorPos{3, 0}}));
}

// Standard input opened read-only on the terminal (`ragozo < /dev/tty`): the
// dialogue is still drawn on it.
void read_only_input(const RunnerOptions& options) {
  TerminalRun terminal(options, {});
  terminal.start({}, {.read_only_input = true});
  ASSERT_TRUE(terminal.shows({{kAskVerb}, CursorPos{1, 0}}));
  ASSERT_TRUE(terminal.type("olvas\r2\r3\r"));
  ASSERT_TRUE(terminal.shows({dialogue_rows("olvas", "2", "3", "olvasnak", 80)}));
  ASSERT_TRUE(terminal.type("q"));
  EXPECT_EQ(terminal.ending(), Ending::exited(0));
}

// A terminal without cursor control gets no control sequence: no clear, and
// Backspace as BS SP BS.
void dumb_terminal(const RunnerOptions& options, const std::string& term) {
  TerminalRun terminal(options, {});
  terminal.write_as_other_program("earlier output\n$ ");
  terminal.start({{"TERM", term}});
  ASSERT_TRUE(terminal.shows({{"earlier output", "$ " + kAskVerb}, CursorPos{2, 0}}));
  ASSERT_TRUE(terminal.type("olvax\x7fs\r2\r3\r"));
  ASSERT_TRUE(terminal.shows({{"earlier output", "$ " + kAskVerb, "olvas", kAskNumber, "2",
                               kAskPerson, "3", screens::kResultLabel + "olvasnak"}}));
  ASSERT_TRUE(terminal.type("q"));
  EXPECT_EQ(terminal.ending(), Ending::exited(0));
  EXPECT_EQ(terminal.written().find('\x1b'), std::string::npos) << "a control sequence was written";
}

// Left non-blocking by a previous program, the terminal is still waited on,
// without using the processor while no key comes. The pause only shapes the
// run: a program polling in a loop would use most of it.
void non_blocking_terminal(const RunnerOptions& options) {
  TerminalRun terminal(options, {});
  const int side = terminal.program_side();
  ::fcntl(side, F_SETFL, ::fcntl(side, F_GETFL) | O_NONBLOCK);
  terminal.start();
  ASSERT_TRUE(terminal.shows({{kAskVerb}}));
  ASSERT_TRUE(terminal.awaits_keys());
  const long ticks_before = terminal.processor_ticks();
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  const long ticks_per_second = ::sysconf(_SC_CLK_TCK);
  EXPECT_LT(terminal.processor_ticks() - ticks_before, ticks_per_second / 2)
      << "the wait for keys used the processor";
  ASSERT_TRUE(terminal.type("olvas\r2\r3\r"));
  ASSERT_TRUE(terminal.shows({dialogue_rows("olvas", "2", "3", "olvasnak", 80)}));
  ASSERT_TRUE(terminal.type("q"));
  EXPECT_EQ(terminal.ending(), Ending::exited(0));
}

}  // namespace

void register_caller_tests(const RunnerOptions& options) {
  for (const auto& c : ctrl_d_cases()) {
    register_case(
        "TerminalCtrlD", c.name, [c](const RunnerOptions& o) { ctrl_d(o, c); }, options, __FILE__,
        __LINE__, c.needs);
  }
  register_case("TerminalJob", "StartedInTheBackgroundWaitsForTheForeground", background_start,
                options, __FILE__, __LINE__, {Feature::kJobControl});
  const std::vector<BackgroundCase> backgrounds = {
      {"StartedInTheBackgroundWithSIGTTOUIgnored",
       {.start = JobStart::kBackground, .ignored = {SIGTTOU}}},
      {"StartedInTheBackgroundWithSIGTTOUBlocked",
       {.start = JobStart::kBackground, .blocked = {SIGTTOU}}},
  };
  for (const auto& c : backgrounds) {
    register_case("TerminalJob", c.name,
                  [c](const RunnerOptions& o) { background_start_as_left(o, c); }, options,
                  __FILE__, __LINE__, {Feature::kJobControl});
  }
  register_case("TerminalJob", "StartedWithInputReadOnlyStillDraws", read_only_input, options,
                __FILE__, __LINE__, {Feature::kJobControl});
  for (const auto& [name, orphaning] :
       {std::pair{"StartedOrphanedEndsWithAMessage", Orphaning::kBeforeStart},
        std::pair{"OrphanedWhileWaitingForTheForegroundEndsWithAMessage",
                  Orphaning::kOnceStopped}}) {
    register_case("TerminalJob", name,
                  [orphaning = orphaning](const RunnerOptions& o) { orphaned_start(o, orphaning); },
                  options, __FILE__, __LINE__, {Feature::kJobControl});
  }
  for (const auto& c : hangup_cases()) {
    register_case("TerminalJob", c.name,
                  [c](const RunnerOptions& o) { hangup_while_waiting(o, c); }, options, __FILE__,
                  __LINE__, {Feature::kJobControl, Feature::kHangup});
  }
  for (const auto& c : moved_cases()) {
    register_case("TerminalJobMovedToTheBackground", c.name,
                  [c](const RunnerOptions& o) { moved_to_background(o, c); }, options, __FILE__,
                  __LINE__, {Feature::kJobControl, Feature::kTerminalModes});
  }
  for (const auto& c : mid_draw_cases()) {
    register_case(c.suite, c.name, [c](const RunnerOptions& o) { background_mid_draw(o, c); },
                  options, __FILE__, __LINE__, {Feature::kJobControl});
  }
  register_case("TerminalJob", "ContinuedInTheBackgroundStopsAgain",
                [](const RunnerOptions& o) { continued_in_background(o, {}); }, options, __FILE__,
                __LINE__, {Feature::kJobControl});
  register_case("TerminalJob", "ContinuedInTheBackgroundWithSIGTTOUIgnoredStopsAgain",
                [](const RunnerOptions& o) { continued_in_background(o, {SIGTTOU}); }, options,
                __FILE__, __LINE__, {Feature::kJobControl});
  for (const char* term : {"dumb", "emacs", "cons25"}) {
    register_case("TerminalWithoutCursorControl", term,
                  [term](const RunnerOptions& o) { dumb_terminal(o, term); }, options, __FILE__,
                  __LINE__, {Feature::kTermVariable});
  }
  register_case("TerminalOddKey", "ByteZeroWithTheEraseCharacterTurnedOff",
                erase_character_turned_off, options, __FILE__, __LINE__,
                {Feature::kTerminalBytes, Feature::kTerminalModes});
  register_case("TerminalDialogue", "NonBlockingTerminal", non_blocking_terminal, options, __FILE__,
                __LINE__);
}

}  // namespace ragozo::e2e
