// How a run on a terminal ends or pauses, and what it leaves behind: the
// terminal's modes as they were, and no key half read.
#include <gtest/gtest.h>
#include <termios.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "dialogue_screens.hpp"
#include "registered_case.hpp"
#include "terminal_cases.hpp"
#include "terminal_run.hpp"

namespace ragozo::e2e {

namespace {

using screens::dialogue_rows;
using screens::kAskNumber;
using screens::kAskVerb;
using screens::reach_key_wait;
using screens::stacked;

// The key that ends the wait is read whole: the next reader of the terminal
// gets only what is typed after the program ended.
void key_ends_wait(const RunnerOptions& options, const std::string& key) {
  TerminalRun terminal(options, {});
  ASSERT_TRUE(reach_key_wait(terminal, "olvas", "2", "3", "olvasnak"));
  ASSERT_TRUE(terminal.type(key));
  ASSERT_EQ(terminal.ending(), Ending::exited(0));
  terminal.write_as_other_program("#");
  EXPECT_TRUE(terminal.shows(
      {stacked({dialogue_rows("olvas", "2", "3", "olvasnak", 80), {"#"}}), CursorPos{7, 1}}));

  terminal.write_to_keyboard("next\r");
  EXPECT_EQ(terminal.next_read(), "next\n");
}

struct EndingCase {
  const char* name;
  std::function<void(TerminalRun&)> act;  // from the start to the end of the run
  Ending ending;
  Features needs = {};
};

// However the run ends, the terminal is left in the modes it had.
void modes_restored(const RunnerOptions& options, const EndingCase& end) {
  TerminalRun terminal(options, {});
  const std::string before = terminal.modes();
  end.act(terminal);
  if (::testing::Test::HasFatalFailure()) {
    return;
  }
  EXPECT_EQ(terminal.ending(), end.ending);
  EXPECT_EQ(terminal.modes(), before);
}

void answer_the_verb(TerminalRun& terminal) {
  terminal.start();
  ASSERT_TRUE(terminal.shows({{kAskVerb}}));
  ASSERT_TRUE(terminal.type("ol"));
  ASSERT_TRUE(terminal.shows({{kAskVerb, "ol"}, CursorPos{1, 2}}));
}

std::vector<EndingCase> ending_cases() {
  return {
      {"AfterTheKey",
       [](TerminalRun& s) {
         ASSERT_TRUE(reach_key_wait(s, "olvas", "2", "3", "olvasnak"));
         ASSERT_TRUE(s.type("q"));
       },
       Ending::exited(0)},
      {"AfterAnErrorStop",
       [](TerminalRun& s) {
         s.start();
         ASSERT_TRUE(s.shows({{kAskVerb}}));
         ASSERT_TRUE(s.type("olvas\r"));
         ASSERT_TRUE(s.shows({{kAskVerb, "olvas", kAskNumber}}));
         ASSERT_TRUE(s.type("x\r"));
         // The report follows the answer; no further question comes.
         EXPECT_TRUE(s.shows({{kAskVerb, "olvas", kAskNumber, "x", "Runtime error 106 at $004010A4",
                               "  $004010A4", "  $00401000"},
                              CursorPos{8, 0}}));
       },
       Ending::exited(106)},
      {"AfterARangeErrorStop",
       [](TerminalRun& s) {
         s.start();
         ASSERT_TRUE(s.shows({{kAskVerb}}));
         ASSERT_TRUE(s.type("olvas\r"));
         ASSERT_TRUE(s.shows({{kAskVerb, "olvas", kAskNumber}}));
         ASSERT_TRUE(s.type("5\r"));
         ASSERT_TRUE(s.shows({{kAskVerb, "olvas", kAskNumber, "5", screens::kAskPerson}}));
         ASSERT_TRUE(s.type("1\r"));
         // Number 5 leads outside the suffix table once the person is known.
         EXPECT_TRUE(s.shows({{kAskVerb, "olvas", kAskNumber, "5", screens::kAskPerson, "1",
                               "Runtime error 201 at $0040120E", "  $0040120E", "  $00401000"},
                              CursorPos{10, 0}}));
       },
       Ending::exited(201)},
      {"AfterCtrlC",
       [](TerminalRun& s) {
         answer_the_verb(s);
         ASSERT_TRUE(s.type("\x03"));
       },
       Ending::signaled(SIGINT),
       {Feature::kSignals}},
      {"AfterCtrlBackslash",
       [](TerminalRun& s) {
         answer_the_verb(s);
         ASSERT_TRUE(s.type("\x1c"));
       },
       Ending::signaled(SIGQUIT),
       {Feature::kSignals}},
      {"AfterSIGTERM",
       [](TerminalRun& s) {
         answer_the_verb(s);
         s.signal(SIGTERM);
       },
       Ending::signaled(SIGTERM)},
      // A signal sent for another purpose still ends the run the default way.
      {"AfterSIGUSR1",
       [](TerminalRun& s) {
         answer_the_verb(s);
         s.signal(SIGUSR1);
       },
       Ending::signaled(SIGUSR1),
       {Feature::kSignals}},
      {"AfterSIGHUP",
       [](TerminalRun& s) {
         answer_the_verb(s);
         s.signal(SIGHUP);
       },
       Ending::signaled(SIGHUP)},
  };
}

// Ctrl+Z stops the program with the modes put back; once continued it draws
// its window again over what others wrote meanwhile and takes up the line
// being typed.
void stop_and_continue(const RunnerOptions& options) {
  TerminalRun terminal(options, {});
  const std::string before = terminal.modes();
  answer_the_verb(terminal);
  ASSERT_TRUE(terminal.type("\x1a"));
  ASSERT_TRUE(terminal.stopped());
  EXPECT_EQ(terminal.modes(), before);

  terminal.write_as_other_program("\n[1]+  Stopped\n$ fg\n");
  ASSERT_TRUE(terminal.shows({{kAskVerb, "ol", "[1]+  Stopped", "$ fg"}, CursorPos{4, 0}}));
  terminal.signal(SIGCONT);
  ASSERT_TRUE(terminal.continued());
  ASSERT_TRUE(terminal.shows({{kAskVerb, "ol"}, CursorPos{1, 2}}));

  ASSERT_TRUE(terminal.type("vas\r"));
  ASSERT_TRUE(terminal.shows({{kAskVerb, "olvas", kAskNumber}}));
  ASSERT_TRUE(terminal.type("2\r"));
  ASSERT_TRUE(terminal.shows({{kAskVerb, "olvas", kAskNumber, "2", screens::kAskPerson}}));
  ASSERT_TRUE(terminal.type("3\r"));
  ASSERT_TRUE(terminal.shows({screens::dialogue_rows("olvas", "2", "3", "olvasnak", 80)}));
  ASSERT_TRUE(terminal.type("q"));
  EXPECT_EQ(terminal.ending(), Ending::exited(0));
  EXPECT_EQ(terminal.modes(), before);
}

// Stopped twice: the modes are the shell's each time, and each continue
// draws the window again.
void stop_twice(const RunnerOptions& options) {
  TerminalRun terminal(options, {});
  const std::string before = terminal.modes();
  answer_the_verb(terminal);
  std::vector<std::string> rows = {kAskVerb, "ol"};
  for (const char* typed : {"v", "a"}) {
    ASSERT_TRUE(terminal.type("\x1a"));
    ASSERT_TRUE(terminal.stopped());
    EXPECT_EQ(terminal.modes(), before);
    terminal.write_as_other_program("\n$ fg\n");
    ASSERT_TRUE(terminal.shows({stacked({rows, {"$ fg"}})}));
    terminal.signal(SIGCONT);
    ASSERT_TRUE(terminal.continued());
    ASSERT_TRUE(terminal.shows({rows}));
    ASSERT_TRUE(terminal.type(typed));
    rows.back() += typed;
    ASSERT_TRUE(terminal.shows({rows, CursorPos{static_cast<int>(rows.size()) - 1,
                                                static_cast<int>(rows.back().size())}}));
  }
  ASSERT_TRUE(terminal.type("s\r"));
  rows.back() += "s";
  rows.push_back(kAskNumber);
  EXPECT_TRUE(terminal.shows({rows}));
}

// A stop sent from outside is taken as Ctrl+Z is: SIGTTIN and SIGTTOU put
// the modes back before the process stops. SIGSTOP cannot be caught: the
// modes stay as they are. After the continue the window is drawn again in
// the reading mode.
struct OutsideStopCase {
  const char* name;
  int signal_number;
  bool modes_put_back;
};

void stopped_from_outside(const RunnerOptions& options, const OutsideStopCase& c) {
  TerminalRun terminal(options, {});
  const std::string before = terminal.modes();
  answer_the_verb(terminal);
  terminal.signal(c.signal_number);
  ASSERT_TRUE(terminal.stopped());
  if (c.modes_put_back) {
    EXPECT_EQ(terminal.modes(), before);
  }
  terminal.write_as_other_program("\n[1]+  Stopped\n$ fg\n");
  ASSERT_TRUE(terminal.shows({{kAskVerb, "ol", "[1]+  Stopped", "$ fg"}}));
  terminal.signal(SIGCONT);
  ASSERT_TRUE(terminal.continued());
  ASSERT_TRUE(terminal.shows({{kAskVerb, "ol"}, CursorPos{1, 2}}));
  ASSERT_TRUE(terminal.type("ik\r"));
  ASSERT_TRUE(terminal.shows({{kAskVerb, "olik", kAskNumber}}));
}

// Output held by Ctrl+S while the program is stopped and continued: keys
// typed ahead of Ctrl+Z are thrown away with their held echo, as the terminal
// does for any program, and once output flows again the line shows exactly
// the verb the program takes.
void stop_while_output_is_held(const RunnerOptions& options) {
  TerminalRun terminal(options, {});
  answer_the_verb(terminal);
  ASSERT_TRUE(terminal.type("\x13vas"));
  ASSERT_TRUE(terminal.type("\x1a"));
  ASSERT_TRUE(terminal.stopped());
  terminal.signal(SIGCONT);
  ASSERT_TRUE(terminal.continued());
  ASSERT_TRUE(terminal.type("\x11!\r2\r3\r"));
  // The verb as shown, the word form made of it.
  EXPECT_TRUE(terminal.shows_that(
      [](const VirtualScreen& screen) {
        const std::string verb = screen.row(1);
        return verb.starts_with("ol") && verb.ends_with("!") && screen.row(2) == kAskNumber &&
               screen.row(6) == screens::kResultLabel + verb + "nak";
      },
      "the verb as shown in the word form"));
  ASSERT_TRUE(terminal.type("q"));
  EXPECT_EQ(terminal.ending(), Ending::exited(0));
}

// Ctrl+Z while a question is being written (held up by Ctrl+S): the modes
// are the shell's during the stop, the reading mode comes back after it, and
// the modes are the shell's again at the end.
void stop_while_a_question_is_written(const RunnerOptions& options) {
  TerminalRun terminal(options, {});
  const std::string before = terminal.modes();
  answer_the_verb(terminal);
  ASSERT_TRUE(terminal.type("vas"));
  ASSERT_TRUE(terminal.shows({{kAskVerb, "olvas"}, CursorPos{1, 5}}));
  ASSERT_TRUE(terminal.type("\x13\r"));
  ASSERT_TRUE(terminal.took_every_key());
  ASSERT_TRUE(terminal.type("\x1a"));
  ASSERT_TRUE(terminal.stopped());
  EXPECT_EQ(terminal.modes(), before);
  terminal.signal(SIGCONT);
  ASSERT_TRUE(terminal.continued());
  // What the output held may have been thrown away with Ctrl+Z (as the
  // terminal does for any program); the run takes keys again until Ctrl+C.
  ASSERT_TRUE(terminal.type("\x11"));
  ASSERT_TRUE(terminal.type("\x03"));
  EXPECT_EQ(terminal.ending(), Ending::signaled(SIGINT));
  EXPECT_EQ(terminal.modes(), before);
}

// How the user set up the terminal (`stty`) before the start.
struct TerminalSetting {
  const char* name;
  std::function<void(termios&)> change;
};

// Keys typed in the same burst as Ctrl+Z were meant for the program: the
// shell that takes the terminal during the stop never gets them, even where
// the user's modes keep typed keys at the signal keys (`stty noflsh`).
void keys_before_stop_never_reach_the_shell(const RunnerOptions& options,
                                            const TerminalSetting& setting) {
  TerminalRun terminal(options, {});
  terminal.change_modes(setting.change);
  answer_the_verb(terminal);
  terminal.write_to_keyboard("ab\x1a");
  ASSERT_TRUE(terminal.stopped());
  terminal.write_to_keyboard("fg\n");
  EXPECT_EQ(terminal.next_read(), "fg\n");
}

struct EndingKeyCase {
  const char* suite;
  std::string key;
  int signal_number;
};

// Ctrl+C or Ctrl+\ written together with keys after it: the run ends by its
// signal, and the keys never reach the next reader of the terminal.
void ending_key_with_keys_after_it(const RunnerOptions& options, const EndingKeyCase& c) {
  TerminalRun terminal(options, {});
  answer_the_verb(terminal);
  terminal.write_to_keyboard(c.key + "echo hi\r");
  EXPECT_EQ(terminal.ending(), Ending::signaled(c.signal_number));
  terminal.write_to_keyboard("next\r");
  EXPECT_EQ(terminal.next_read(), "next\n");
}

// Started with SIGINT ignored (as `nohup` and background jobs of some shells
// leave it), the program leaves it so: Ctrl+C changes nothing.
void ctrl_c_ignored_by_the_caller(const RunnerOptions& options) {
  TerminalRun terminal(options, {});
  terminal.start({}, {.ignored = {SIGINT}});
  ASSERT_TRUE(terminal.shows({{kAskVerb}}));
  ASSERT_TRUE(terminal.type("ol"));
  ASSERT_TRUE(terminal.shows({{kAskVerb, "ol"}, CursorPos{1, 2}}));
  ASSERT_TRUE(terminal.type("\x03"));
  ASSERT_TRUE(terminal.type("vas\r"));
  EXPECT_TRUE(terminal.shows({{kAskVerb, "olvas", kAskNumber}, CursorPos{3, 0}}));
  EXPECT_TRUE(terminal.running());
}

struct HangupCase {
  const char* name;
  std::function<void(TerminalRun&)> act;  // brings the run to where the terminal goes away
  Ending ending;
};

// When the terminal goes away the input has ended: the run finishes at once
// by the end-of-input rules instead of waiting or spinning.
void hangup(const RunnerOptions& options, const HangupCase& hang) {
  TerminalRun terminal(options, {});
  hang.act(terminal);
  if (::testing::Test::HasFatalFailure()) {
    return;
  }
  terminal.hang_up();
  EXPECT_EQ(terminal.ending(), hang.ending);
}

std::vector<HangupCase> hangup_cases() {
  return {
      // The verb is empty, then the number finds no answer: error 106.
      {"WhileAskedForTheVerb",
       [](TerminalRun& s) {
         s.start();
         ASSERT_TRUE(s.shows({{kAskVerb}}));
         ASSERT_TRUE(s.awaits_keys());
       },
       Ending::exited(106)},
      // The typed part is the verb; again no number follows.
      {"WhileTypingTheVerb", answer_the_verb, Ending::exited(106)},
      {"WhileWaitingForTheKey",
       [](TerminalRun& s) {
         ASSERT_TRUE(reach_key_wait(s, "olvas", "2", "3", "olvasnak"));
         ASSERT_TRUE(s.awaits_keys());
       },
       Ending::exited(0)},
  };
}

}  // namespace

void register_lifecycle_tests(const RunnerOptions& options) {
  const std::vector<std::pair<const char*, std::string>> keys = {
      {"ArrowUp", "\x1b[A"}, {"F1", "\x1bOP"},        {"F5", "\x1b[15~"},
      {"Escape", "\x1b"},    {"AccentedLetter", "é"},
  };
  for (const auto& [name, key] : keys) {
    register_case(
        "TerminalKeyWait", std::string(name) + "EndsTheRunAndIsReadWhole",
        [key = key](const RunnerOptions& o) { key_ends_wait(o, key); }, options, __FILE__,
        __LINE__);
  }
  for (const auto& end : ending_cases()) {
    register_case(
        "TerminalModesRestored", end.name,
        [end](const RunnerOptions& o) { modes_restored(o, end); }, options, __FILE__, __LINE__,
        end.needs);
  }
  register_case("TerminalStopKey", "StopsWithModesRestoredAndContinuesTheLine", stop_and_continue,
                options, __FILE__, __LINE__, {Feature::kJobControl});
  register_case("TerminalStopKey", "StopsTwiceAndDrawsTheLineAfterEachContinue", stop_twice,
                options, __FILE__, __LINE__, {Feature::kJobControl});
  register_case("TerminalStopKey", "HeldOutputShowsTheVerbTaken", stop_while_output_is_held,
                options, __FILE__, __LINE__, {Feature::kJobControl});
  for (const OutsideStopCase& stop :
       {OutsideStopCase{"Sigttin", SIGTTIN, true}, OutsideStopCase{"Sigttou", SIGTTOU, true},
        OutsideStopCase{"Sigstop", SIGSTOP, false}}) {
    register_case("TerminalStoppedFromOutside",
                  std::string(stop.name) + "ThenContinueDrawsTheWindowAgain",
                  [stop](const RunnerOptions& o) { stopped_from_outside(o, stop); }, options,
                  __FILE__, __LINE__, {Feature::kJobControl});
  }
  register_case("TerminalStopKey", "WhileAQuestionIsWrittenRestoresTheModes",
                stop_while_a_question_is_written, options, __FILE__, __LINE__,
                {Feature::kJobControl});
  for (const TerminalSetting& setting :
       {TerminalSetting{"KeysTypedWithItNeverReachTheShell", [](termios&) {}},
        TerminalSetting{"KeysTypedWithItNeverReachTheShellDespiteNoflsh",
                        [](termios& modes) { modes.c_lflag |= NOFLSH; }}}) {
    register_case(
        "TerminalStopKey", setting.name,
        [setting](const RunnerOptions& o) { keys_before_stop_never_reach_the_shell(o, setting); },
        options, __FILE__, __LINE__, {Feature::kJobControl, Feature::kTerminalModes});
  }
  for (const EndingKeyCase& key : {EndingKeyCase{"TerminalCtrlC", "\x03", SIGINT},
                                   EndingKeyCase{"TerminalCtrlBackslash", "\x1c", SIGQUIT}}) {
    register_case(key.suite, "KeysWrittenWithItNeverReachTheNextReader",
                  [key](const RunnerOptions& o) { ending_key_with_keys_after_it(o, key); }, options,
                  __FILE__, __LINE__, {Feature::kSignals});
  }
  register_case("TerminalCtrlC", "IgnoredByTheCallerChangesNothing", ctrl_c_ignored_by_the_caller,
                options, __FILE__, __LINE__, {Feature::kSignals});
  for (const auto& hang : hangup_cases()) {
    register_case("TerminalHangup", hang.name, [hang](const RunnerOptions& o) { hangup(o, hang); },
                  options, __FILE__, __LINE__, {Feature::kHangup});
  }
}

}  // namespace ragozo::e2e
