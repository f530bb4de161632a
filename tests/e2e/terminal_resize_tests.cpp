// Resizing the terminal while an answer is typed, and terminals whose size is
// not what the program last saw: the window is drawn again, as the dialogue
// would have been written at the width it has now, and editing, the next
// questions and the word form stay exact there. This terminal cuts rows when
// it narrows and does not reflow them. Last, the cells a character takes as
// the locale counts them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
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
using screens::kResultLabel;
using screens::stacked;
using screens::wrapped;

const std::string kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN";  // 40

// Answers the remaining questions with 1 and 1 and checks the rows that
// follow `above` at the width `cols`, up to the word form.
void finish_dialogue(TerminalRun& terminal, const std::vector<std::string>& above,
                     const std::string& verb, int cols) {
  const auto after_verb = stacked({above, wrapped(kAskNumber, cols)});
  ASSERT_TRUE(terminal.shows({after_verb, CursorPos{static_cast<int>(after_verb.size()), 0}}));
  ASSERT_TRUE(terminal.type("1\r"));
  ASSERT_TRUE(terminal.shows({stacked({after_verb, {"1"}, wrapped(kAskPerson, cols)})}));
  ASSERT_TRUE(terminal.type("1\r"));
  const auto rows = stacked({after_verb,
                             {"1"},
                             wrapped(kAskPerson, cols),
                             {"1"},
                             wrapped(kResultLabel + verb + "ok", cols)});
  ASSERT_TRUE(terminal.shows({rows, CursorPos{static_cast<int>(rows.size()), 0}}));
  ASSERT_TRUE(terminal.type("q"));
  EXPECT_EQ(terminal.ending(), Ending::exited(0));
}

// setup: how the job starts; a caller may leave SIGWINCH blocked, and the
// resize must still be seen.
void narrower_while_wrapped(const RunnerOptions& options, const JobSetup& setup) {
  TerminalRun terminal(options, {.rows = 24, .cols = 30});
  terminal.start({}, setup);
  ASSERT_TRUE(terminal.shows({{kAskVerb}, CursorPos{1, 0}}));
  ASSERT_TRUE(terminal.type(kLetters));
  ASSERT_TRUE(terminal.shows({{kAskVerb, kLetters.substr(0, 30), kLetters.substr(30)}}));

  terminal.resize({.rows = 24, .cols = 20});
  const auto question = wrapped(kAskVerb, 20);
  ASSERT_TRUE(terminal.shows({stacked({question, wrapped(kLetters, 20)}), CursorPos{3, 19}}));
  ASSERT_TRUE(terminal.type("\x7f\x7f\x7f"));
  const std::string verb = kLetters.substr(0, 37);
  ASSERT_TRUE(terminal.shows({stacked({question, wrapped(verb, 20)}), CursorPos{3, 17}}));
  ASSERT_TRUE(terminal.type("\r"));
  finish_dialogue(terminal, stacked({question, wrapped(verb, 20)}), verb, 20);
}

void wider_while_wrapped(const RunnerOptions& options) {
  TerminalRun terminal(options, {.rows = 24, .cols = 20});
  terminal.start();
  const auto question = wrapped(kAskVerb, 20);
  ASSERT_TRUE(terminal.shows({question, CursorPos{2, 0}}));
  ASSERT_TRUE(terminal.type(kLetters));
  ASSERT_TRUE(terminal.shows({stacked({question, wrapped(kLetters, 20)}), CursorPos{3, 19}}));

  terminal.resize({.rows = 24, .cols = 40});
  ASSERT_TRUE(terminal.shows({{kAskVerb, kLetters}, CursorPos{1, 39}}));
  // The row is full: Backspace erases its last column, the next letter
  // takes it again, and Enter goes to the row below, not two rows down.
  ASSERT_TRUE(terminal.type("\x7f!"));
  const std::string verb = kLetters.substr(0, 39) + "!";
  ASSERT_TRUE(terminal.shows({{kAskVerb, verb}, CursorPos{1, 39}}));
  ASSERT_TRUE(terminal.type("\r"));
  finish_dialogue(terminal, {kAskVerb, verb}, verb, 40);
}

// How often the window was cleared to be drawn again in `bytes`.
int redraws_in(std::string_view bytes) {
  constexpr std::string_view kClear = "\x1b[H\x1b[2K";
  int count = 0;
  for (auto at = bytes.find(kClear); at != std::string_view::npos;
       at = bytes.find(kClear, at + kClear.size())) {
    ++count;
  }
  return count;
}

// A window dragged narrower a column at a time, a step every 2 ms as a hand
// drags it, shows the dialogue once: the steps come far quicker than the
// pause that ends a burst of resizes, and the dialogue is drawn again once
// for them. A machine busy enough to hold the drag up for that pause cuts it
// into a few bursts, still far fewer than its forty steps.
void dragged_narrower(const RunnerOptions& options) {
  TerminalRun terminal(options, {});
  terminal.start();
  ASSERT_TRUE(terminal.shows({{kAskVerb}, CursorPos{1, 0}}));
  const std::string answer = kLetters + kLetters + kLetters.substr(0, 20);  // 100
  ASSERT_TRUE(terminal.type(answer));
  ASSERT_TRUE(terminal.shows({{kAskVerb, answer.substr(0, 80), answer.substr(80)}}));
  const std::size_t before = terminal.written().size();
  for (int cols = 79; cols >= 40; --cols) {
    terminal.resize({.rows = 24, .cols = cols});
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  const auto rows = stacked({wrapped(kAskVerb, 40), wrapped(answer, 40)});
  ASSERT_TRUE(terminal.shows({rows, CursorPos{3, 20}}));
  const int redraws = redraws_in(std::string_view(terminal.written()).substr(before));
  EXPECT_GE(redraws, 1);
  EXPECT_LE(redraws, 10) << "the dialogue drawn again for each step of the drag";
  EXPECT_EQ(std::string_view(terminal.written()).substr(before).find("\x1b[2J"),
            std::string_view::npos)
      << "a redraw erased the whole screen, which a multiplexer keeps in its history";
  ASSERT_TRUE(terminal.type(
      "\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f"));
  const std::string verb = answer.substr(0, 79);
  ASSERT_TRUE(
      terminal.shows({stacked({wrapped(kAskVerb, 40), wrapped(verb, 40)}), CursorPos{2, 39}}));
  ASSERT_TRUE(terminal.type("\r"));
  finish_dialogue(terminal, stacked({wrapped(kAskVerb, 40), wrapped(verb, 40)}), verb, 40);
}

// An answer on one row narrowed below its length wraps at the new width.
void one_row_narrowed_below_its_length(const RunnerOptions& options) {
  TerminalRun terminal(options, {});
  terminal.start();
  ASSERT_TRUE(terminal.type("olvasolvas"));
  ASSERT_TRUE(terminal.shows({{kAskVerb, "olvasolvas"}, CursorPos{1, 10}}));
  terminal.resize({.rows = 24, .cols = 6});
  const auto question = wrapped(kAskVerb, 6);
  ASSERT_TRUE(terminal.shows({stacked({question, {"olvaso", "lvas"}}), CursorPos{6, 4}}));
  ASSERT_TRUE(terminal.type("\x7f\x7f\x7f\x7f\x7f"));
  ASSERT_TRUE(terminal.shows({stacked({question, {"olvas"}}), CursorPos{5, 5}}));
  ASSERT_TRUE(terminal.type("\r"));
  ASSERT_TRUE(terminal.shows({stacked({question, {"olvas"}, wrapped(kAskNumber, 6)})}));
}

// Resized while stopped: the program edits at the width the window has now.
void resized_while_stopped(const RunnerOptions& options) {
  TerminalRun terminal(options, {});
  terminal.start();
  const std::string answer = kLetters + kLetters + kLetters.substr(0, 19);  // 99
  ASSERT_TRUE(terminal.type(answer));
  ASSERT_TRUE(terminal.shows({{kAskVerb, answer.substr(0, 80), answer.substr(80)}}));
  ASSERT_TRUE(terminal.type("\x1a"));
  ASSERT_TRUE(terminal.stopped());
  terminal.resize({.rows = 24, .cols = 40});
  terminal.write_as_other_program("\n$ fg\n");
  terminal.signal(SIGCONT);
  ASSERT_TRUE(terminal.continued());
  const auto rows = stacked({wrapped(kAskVerb, 40), wrapped(answer, 40)});
  ASSERT_TRUE(terminal.shows({rows, CursorPos{3, 19}}));
  ASSERT_TRUE(terminal.type("Z\r"));
  const std::string verb = answer + "Z";
  finish_dialogue(terminal, stacked({wrapped(kAskVerb, 40), wrapped(verb, 40)}), verb, 40);
}

// Backspace into rows that scrolled out of the window draws the window again:
// its last rows, with the answer as it is.
void answer_taller_than_the_window(const RunnerOptions& options) {
  TerminalRun terminal(options, {.rows = 3, .cols = 10});
  terminal.start();
  ASSERT_TRUE(terminal.shows({{" mélyhangr", "endű igét!"}, CursorPos{2, 0}}));
  const std::string answer = kLetters + kLetters.substr(0, 10);  // 50
  ASSERT_TRUE(terminal.type(answer));
  ASSERT_TRUE(terminal.shows({{"uvwxyzABCD", "EFGHIJKLMN", "abcdefghij"}}));
  ASSERT_TRUE(terminal.type(std::string(35, '\x7f')));
  ASSERT_TRUE(terminal.shows({{"endű igét!", "abcdefghij", "klmno"}, CursorPos{2, 5}}));
  ASSERT_TRUE(terminal.type("Q"));
  ASSERT_TRUE(terminal.shows({{"endű igét!", "abcdefghij", "klmnoQ"}, CursorPos{2, 6}}));
}

// A terminal that reports a size of 0x0: the width is not known, so the
// line is edited within its row, as on a terminal without cursor control.
void size_not_known(const RunnerOptions& options) {
  TerminalRun terminal(options, {.rows = 24, .cols = 120});
  terminal.report_size({.rows = 0, .cols = 0});
  terminal.start();
  ASSERT_TRUE(terminal.shows({{kAskVerb}, CursorPos{1, 0}}));
  const std::string answer = kLetters + kLetters + kLetters.substr(0, 20);  // 100
  ASSERT_TRUE(terminal.type(answer));
  ASSERT_TRUE(terminal.shows({{kAskVerb, answer}, CursorPos{1, 100}}));
  ASSERT_TRUE(terminal.type("\x7f\x7f\x7f\x7f\x7f"));
  const std::string verb = answer.substr(0, 95);
  ASSERT_TRUE(terminal.shows({{kAskVerb, verb}, CursorPos{1, 95}}));
  ASSERT_TRUE(terminal.type("\r"));
  finish_dialogue(terminal, {kAskVerb, verb}, verb, 120);
}

// An answer on one row, short of both edges, shows as it was.
void short_answer_stays(const RunnerOptions& options) {
  TerminalRun terminal(options, {});
  terminal.start();
  ASSERT_TRUE(terminal.shows({{kAskVerb}}));
  ASSERT_TRUE(terminal.type("olv"));
  ASSERT_TRUE(terminal.shows({{kAskVerb, "olv"}, CursorPos{1, 3}}));
  terminal.resize({.rows = 24, .cols = 40});
  ASSERT_TRUE(terminal.type("as\r2\r3\r"));
  const auto rows = dialogue_rows("olvas", "2", "3", "olvasnak", 40);
  ASSERT_TRUE(terminal.shows({rows, CursorPos{static_cast<int>(rows.size()), 0}}));
  ASSERT_TRUE(terminal.type("q"));
  EXPECT_EQ(terminal.ending(), Ending::exited(0));
}

// A resize that changes only the height leaves a wrapped answer alone:
// nothing is drawn for it, and typing goes on where it was. The shorter
// window moved the answer's first rows out at its top; Backspace up into one
// of them draws the window again at its height now.
void shorter_while_wrapped(const RunnerOptions& options) {
  TerminalRun terminal(options, {.rows = 24, .cols = 30});
  terminal.start();
  ASSERT_TRUE(terminal.shows({{kAskVerb}, CursorPos{1, 0}}));
  const std::string answer = kLetters + kLetters;  // 80
  ASSERT_TRUE(terminal.type(answer));
  ASSERT_TRUE(
      terminal.shows({{kAskVerb, answer.substr(0, 30), answer.substr(30, 30), answer.substr(60)},
                      CursorPos{3, 20}}));
  const std::size_t before = terminal.written().size();
  terminal.resize({.rows = 2, .cols = 30});
  ASSERT_TRUE(terminal.type("!"));
  ASSERT_TRUE(terminal.shows({{answer.substr(30, 30), answer.substr(60) + "!"}, CursorPos{1, 21}}));
  EXPECT_EQ(terminal.written().substr(before), "!") << "drawn for the resize";
  ASSERT_TRUE(terminal.type(std::string(52, '\x7f')));
  ASSERT_TRUE(terminal.shows({{kAskVerb, answer.substr(0, 29)}, CursorPos{1, 29}}));
  ASSERT_TRUE(terminal.type("Q"));
  ASSERT_TRUE(terminal.shows({{kAskVerb, answer.substr(0, 29) + "Q"}}));
}

// Resized while stopped at the key wait, with the terminal back with the
// shell: the program never hears of the resize. Once in the foreground again
// (`fg`) it draws its window again at the width it has now, over what the
// shell wrote, and still waits for the key.
void resized_while_stopped_at_the_key_wait(const RunnerOptions& options) {
  TerminalRun terminal(options, {});
  ASSERT_TRUE(screens::reach_key_wait(terminal, "olvas", "2", "3", "olvasnak"));
  ASSERT_TRUE(terminal.type("\x1a"));
  ASSERT_TRUE(terminal.stopped());
  terminal.take_terminal_back();
  terminal.write_as_other_program("\n[1]+  Stopped\n$ fg\n");
  terminal.resize({.rows = 24, .cols = 40});
  terminal.bring_to_foreground();
  ASSERT_TRUE(terminal.continued());
  const auto rows = dialogue_rows("olvas", "2", "3", "olvasnak", 40);
  ASSERT_TRUE(terminal.shows({rows, CursorPos{static_cast<int>(rows.size()), 0}}));
  ASSERT_TRUE(terminal.type("q"));
  EXPECT_EQ(terminal.ending(), Ending::exited(0));
}

// A resize is no key: the wait goes on, and the window drawn again at the new
// width shows the same rows.
void resize_during_key_wait(const RunnerOptions& options) {
  TerminalRun terminal(options, {});
  ASSERT_TRUE(screens::reach_key_wait(terminal, "olvas", "2", "3", "olvasnak"));
  terminal.resize({.rows = 24, .cols = 60});
  ASSERT_TRUE(terminal.awaits_keys());
  EXPECT_TRUE(terminal.running());
  EXPECT_TRUE(terminal.shows({dialogue_rows("olvas", "2", "3", "olvasnak", 80), CursorPos{7, 0}}));
  ASSERT_TRUE(terminal.type("q"));
  EXPECT_EQ(terminal.ending(), Ending::exited(0));
}

// In a Japanese locale in EUC-JP an accented letter takes two cells: one
// that does not fit in a row's last cell starts the next row, and Backspace
// goes back up to where the line ended before it. The bytes written are
// checked; the screen model knows only UTF-8.
void wide_letter_at_the_right_edge(const RunnerOptions& options) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("ragozo-e2e-locales-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string make =
      "localedef -i ja_JP -f EUC-JP '" + (dir / "ja_JP.EUC-JP").string() + "' >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0) {
    std::filesystem::remove_all(dir);
    GTEST_SKIP() << "no localedef or no ja_JP locale source (package locales)";
  }
  TerminalRun terminal(options, {.rows = 24, .cols = 10});
  terminal.start({{"LANG", "ja_JP.EUC-JP"}, {"LOCPATH", dir.string()}});
  const std::string e_acute = "\x8f\xab\xb1";  // é in EUC-JP
  ASSERT_TRUE(terminal.type("abcdefghi" + e_acute));
  ASSERT_TRUE(terminal.wrote_last("abcdefghi" + e_acute));
  ASSERT_TRUE(terminal.type("\x7f"));
  // Back to the blank last cell of the first row, and blank from there on:
  // the letter on the row below goes too.
  EXPECT_TRUE(terminal.wrote_last("abcdefghi" + e_acute + "\r\x1b[1A\x1b[9C\x1b[J"));
  std::filesystem::remove_all(dir);
}

}  // namespace

void register_resize_tests(const RunnerOptions& options) {
  // A console that keeps the size it started with shows only the resize
  // during the key wait; the size it reports is its own.
  register_case("TerminalResize", "NarrowerWhileTheAnswerWraps",
                [](const RunnerOptions& o) { narrower_while_wrapped(o, {}); }, options, __FILE__,
                __LINE__, {Feature::kResizableTerminal});
  register_case("TerminalResize", "NarrowerWhileTheAnswerWrapsWithSIGWINCHBlockedByTheCaller",
                [](const RunnerOptions& o) { narrower_while_wrapped(o, {.blocked = {SIGWINCH}}); },
                options, __FILE__, __LINE__, {Feature::kResizableTerminal});
  register_case("TerminalResize", "ShorterWhileTheAnswerWrapsDrawsOnlyWhenBackspaceLeavesTheWindow",
                shorter_while_wrapped, options, __FILE__, __LINE__, {Feature::kResizableTerminal});
  register_case("TerminalResize", "WiderWhileTheAnswerWraps", wider_while_wrapped, options,
                __FILE__, __LINE__, {Feature::kResizableTerminal});
  register_case("TerminalResize", "AShortAnswerStaysOnItsRow", short_answer_stays, options,
                __FILE__, __LINE__, {Feature::kResizableTerminal});
  register_case("TerminalResize", "ADragShowsTheDialogueOnce", dragged_narrower, options, __FILE__,
                __LINE__, {Feature::kResizableTerminal});
  register_case("TerminalResize", "AOneRowAnswerNarrowedBelowItsLength",
                one_row_narrowed_below_its_length, options, __FILE__, __LINE__,
                {Feature::kResizableTerminal});
  register_case("TerminalResize", "ResizedWhileStopped", resized_while_stopped, options, __FILE__,
                __LINE__, {Feature::kResizableTerminal, Feature::kJobControl});
  register_case("TerminalResize", "ResizedWhileStoppedAtTheKeyWait",
                resized_while_stopped_at_the_key_wait, options, __FILE__, __LINE__,
                {Feature::kResizableTerminal, Feature::kJobControl});
  register_case("TerminalResize", "BackspaceIntoRowsAboveTheWindow", answer_taller_than_the_window,
                options, __FILE__, __LINE__, {Feature::kResizableTerminal});
  register_case("TerminalResize", "ASizeOfZeroEditsWithinTheRow", size_not_known, options, __FILE__,
                __LINE__, {Feature::kResizableTerminal});
  register_case("TerminalCellWidths", "AWideLetterAtTheRightEdgeStartsTheNextRow",
                wide_letter_at_the_right_edge, options, __FILE__, __LINE__,
                {Feature::kLocaleEncoding});
  register_case("TerminalResize", "DuringTheKeyWaitNothingChanges", resize_during_key_wait, options,
                __FILE__, __LINE__);
}

}  // namespace ragozo::e2e
