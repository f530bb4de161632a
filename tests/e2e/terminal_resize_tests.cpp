// Resizing the terminal while an answer is typed. This terminal cuts rows
// when it narrows and does not reflow them; the program cannot know what the
// terminal did with the old drawing, so a wrapped answer is drawn again from
// a fresh row below it. The question above is never touched, and editing,
// the next questions and the word form stay exact at the new width.
#include <gtest/gtest.h>

#include <csignal>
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
using screens::kAskPerson;
using screens::kAskVerb;
using screens::kResultLabel;
using screens::stacked;
using screens::wrapped;

const std::string kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN";  // 40

// The first `cols` characters of a row.
std::string cut(const std::string& row, int cols) {
  return wrapped(row, cols).front();
}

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
  // The old drawing as the terminal cut it, then the answer again.
  const std::vector<std::string> old_drawing = {cut(kAskVerb, 20), kLetters.substr(0, 20),
                                                kLetters.substr(30)};
  ASSERT_TRUE(terminal.shows({stacked({old_drawing, wrapped(kLetters, 20)}), CursorPos{4, 19}}));
  ASSERT_TRUE(terminal.type("\x7f\x7f\x7f"));
  const std::string verb = kLetters.substr(0, 37);
  ASSERT_TRUE(terminal.shows({stacked({old_drawing, wrapped(verb, 20)}), CursorPos{4, 17}}));
  ASSERT_TRUE(terminal.type("\r"));
  finish_dialogue(terminal, stacked({old_drawing, wrapped(verb, 20)}), verb, 20);
}

void wider_while_wrapped(const RunnerOptions& options) {
  TerminalRun terminal(options, {.rows = 24, .cols = 20});
  terminal.start();
  const auto question = wrapped(kAskVerb, 20);
  ASSERT_TRUE(terminal.shows({question, CursorPos{2, 0}}));
  ASSERT_TRUE(terminal.type(kLetters));
  const auto old_drawing = stacked({question, wrapped(kLetters, 20)});
  ASSERT_TRUE(terminal.shows({old_drawing, CursorPos{3, 19}}));

  terminal.resize({.rows = 24, .cols = 40});
  ASSERT_TRUE(terminal.shows({stacked({old_drawing, {kLetters}}), CursorPos{4, 39}}));
  // The row is full: Backspace erases its last column, the next letter
  // takes it again, and Enter goes to the row below, not two rows down.
  ASSERT_TRUE(terminal.type("\x7f!"));
  const std::string verb = kLetters.substr(0, 39) + "!";
  ASSERT_TRUE(terminal.shows({stacked({old_drawing, {verb}}), CursorPos{4, 39}}));
  ASSERT_TRUE(terminal.type("\r"));
  finish_dialogue(terminal, stacked({old_drawing, {verb}}), verb, 40);
}

// An answer on one row, short of both edges, stays where it is.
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
// nothing is drawn for it, and typing goes on where it was.
void height_only_while_wrapped(const RunnerOptions& options) {
  TerminalRun terminal(options, {.rows = 24, .cols = 30});
  terminal.start();
  ASSERT_TRUE(terminal.shows({{kAskVerb}, CursorPos{1, 0}}));
  ASSERT_TRUE(terminal.type(kLetters));
  const std::vector<std::string> drawing = {kAskVerb, kLetters.substr(0, 30), kLetters.substr(30)};
  ASSERT_TRUE(terminal.shows({drawing, CursorPos{2, 10}}));
  const std::size_t before = terminal.written().size();
  terminal.resize({.rows = 12, .cols = 30});
  ASSERT_TRUE(terminal.type("!"));
  ASSERT_TRUE(terminal.shows(
      {{kAskVerb, kLetters.substr(0, 30), kLetters.substr(30) + "!"}, CursorPos{2, 11}}));
  EXPECT_EQ(terminal.written().substr(before), "!") << "drawn for the resize";
}

// An answer on one row that the new width is too narrow for is drawn again,
// wrapped, from a fresh row; editing goes on at the new width.
void one_row_answer_narrowed(const RunnerOptions& options) {
  TerminalRun terminal(options, {});
  terminal.start();
  ASSERT_TRUE(terminal.shows({{kAskVerb}}));
  ASSERT_TRUE(terminal.type("olvasolvas"));
  ASSERT_TRUE(terminal.shows({{kAskVerb, "olvasolvas"}, CursorPos{1, 10}}));
  terminal.resize({.rows = 24, .cols = 8});
  // The old drawing as the terminal cut it, then the answer again.
  const std::vector<std::string> old_drawing = {cut(kAskVerb, 8), "olvasolv"};
  ASSERT_TRUE(terminal.shows({stacked({old_drawing, {"olvasolv", "as"}}), CursorPos{3, 2}}));
  ASSERT_TRUE(terminal.type("\x7f\x7f\x7f\x7f\x7f"));
  ASSERT_TRUE(terminal.shows({stacked({old_drawing, {"olvas"}}), CursorPos{2, 5}}));
  ASSERT_TRUE(terminal.type("\r"));
  finish_dialogue(terminal, stacked({old_drawing, {"olvas"}}), "olvas", 8);
}

// A resize is no key: the wait goes on, and nothing is drawn.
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

}  // namespace

void register_resize_tests(const RunnerOptions& options) {
  // A console that keeps the size it started with shows only the resize
  // during the key wait.
  register_case("TerminalResize", "NarrowerWhileTheAnswerWraps",
                [](const RunnerOptions& o) { narrower_while_wrapped(o, {}); }, options, __FILE__,
                __LINE__, {Feature::kResizableTerminal});
  register_case("TerminalResize", "NarrowerWhileTheAnswerWrapsWithSIGWINCHBlockedByTheCaller",
                [](const RunnerOptions& o) { narrower_while_wrapped(o, {.blocked = {SIGWINCH}}); },
                options, __FILE__, __LINE__, {Feature::kResizableTerminal});
  register_case("TerminalResize", "HeightOnlyWhileTheAnswerWrapsDrawsNothing",
                height_only_while_wrapped, options, __FILE__, __LINE__,
                {Feature::kResizableTerminal});
  register_case("TerminalResize", "AOneRowAnswerNarrowedBelowItsLength", one_row_answer_narrowed,
                options, __FILE__, __LINE__, {Feature::kResizableTerminal});
  register_case("TerminalResize", "WiderWhileTheAnswerWraps", wider_while_wrapped, options,
                __FILE__, __LINE__, {Feature::kResizableTerminal});
  register_case("TerminalResize", "AShortAnswerStaysOnItsRow", short_answer_stays, options,
                __FILE__, __LINE__, {Feature::kResizableTerminal});
  register_case("TerminalResize", "DuringTheKeyWaitNothingChanges", resize_during_key_wait, options,
                __FILE__, __LINE__);
}

}  // namespace ragozo::e2e
