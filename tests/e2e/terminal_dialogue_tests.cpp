// The dialogue on a terminal: what a user sees while typing the answers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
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
using screens::wrapped;

// Terminals send DEL for Backspace; some send BS.
constexpr char kBackspace = '\x7f';
constexpr char kCtrlH = '\x08';

std::string backspaces(int count, char key = kBackspace) {
  return std::string(static_cast<std::size_t>(count), key);
}

void whole_dialogue(const RunnerOptions& options) {
  TerminalRun terminal(options, {});
  terminal.write_as_other_program("earlier output\n$ ");
  ASSERT_TRUE(terminal.shows({{"earlier output", "$"}, CursorPos{1, 2}}));

  // The screen is cleared; each answer stands below its question.
  ASSERT_TRUE(screens::reach_key_wait(terminal, "olvas", "2", "3", "olvasnak"));
  EXPECT_TRUE(terminal.running()) << "the program must wait for a key";

  ASSERT_TRUE(terminal.type("q"));
  EXPECT_EQ(terminal.ending(), Ending::exited(0));
  // The key is not shown: a mark written after the end lands where the
  // cursor was left.
  terminal.write_as_other_program("#");
  EXPECT_TRUE(terminal.shows(
      {stacked({dialogue_rows("olvas", "2", "3", "olvasnak", 80), {"#"}}), CursorPos{7, 1}}));
}

struct TypedVerb {
  const char* name;
  std::string keys;
  std::string shown;  // the verb as it stands after the keys
  std::string number;
  std::string person;
  std::string word;
};

// The verb as typed is echoed, Backspace erases whole characters, keys that
// are no characters change nothing, and the verb comes back in the word form.
void typed_verb(const RunnerOptions& options, const TypedVerb& verb) {
  TerminalRun terminal(options, {});
  terminal.start();
  ASSERT_TRUE(terminal.shows({{kAskVerb}}));
  ASSERT_TRUE(terminal.type(verb.keys + "\r"));
  ASSERT_TRUE(terminal.shows({{kAskVerb, verb.shown, kAskNumber}}));
  ASSERT_TRUE(terminal.type(verb.number + "\r"));
  ASSERT_TRUE(terminal.shows({{kAskVerb, verb.shown, kAskNumber, verb.number, kAskPerson}}));
  ASSERT_TRUE(terminal.type(verb.person + "\r"));
  EXPECT_TRUE(terminal.shows(
      {dialogue_rows(verb.shown, verb.number, verb.person, verb.word, 80), CursorPos{7, 0}}));
}

struct WrappedEdit {
  const char* name;
  std::string keys;  // typed as the verb, before Enter
  std::string verb;  // what stays of it
};

// On a terminal 20 columns wide the question and the verb wrap; Backspace
// erases across the row boundary and later typing continues where the
// erasing stopped.
void edit_across_wrap(const RunnerOptions& options, const WrappedEdit& edit) {
  constexpr int kCols = 20;
  TerminalRun terminal(options, {.rows = 24, .cols = kCols});
  terminal.start();
  const auto question = wrapped(kAskVerb, kCols);
  ASSERT_TRUE(terminal.shows({question, CursorPos{2, 0}}));

  ASSERT_TRUE(terminal.type(edit.keys));
  // After the last column the cursor stays on it until the next character.
  // The verbs here are ASCII: one byte is one column.
  const auto verb_rows = wrapped(edit.verb, kCols);
  const int length = static_cast<int>(edit.verb.size());
  const CursorPos end = length % kCols == 0 ? CursorPos{1 + length / kCols, kCols - 1}
                                            : CursorPos{2 + length / kCols, length % kCols};
  ASSERT_TRUE(terminal.shows({stacked({question, verb_rows}), end}));

  ASSERT_TRUE(terminal.type("\r"));
  const auto after_verb = stacked({question, verb_rows, wrapped(kAskNumber, kCols)});
  ASSERT_TRUE(terminal.shows({after_verb, CursorPos{static_cast<int>(after_verb.size()), 0}}));
  ASSERT_TRUE(terminal.type("1\r"));
  ASSERT_TRUE(terminal.shows({stacked({after_verb, {"1"}, wrapped(kAskPerson, kCols)})}));
  ASSERT_TRUE(terminal.type("1\r"));
  const auto rows = dialogue_rows(edit.verb, "1", "1", edit.verb + "ok", kCols);
  EXPECT_TRUE(terminal.shows({rows, CursorPos{static_cast<int>(rows.size()), 0}}));
}

// Enter alone, or blanks, do not answer a number question: the user types
// again on the next row, and the question is not repeated.
void blank_number_lines(const RunnerOptions& options) {
  TerminalRun terminal(options, {});
  terminal.start();
  ASSERT_TRUE(terminal.shows({{kAskVerb}}));
  ASSERT_TRUE(terminal.type("olvas\r"));
  ASSERT_TRUE(terminal.shows({{kAskVerb, "olvas", kAskNumber}, CursorPos{3, 0}}));
  ASSERT_TRUE(terminal.type("\r"));
  ASSERT_TRUE(terminal.shows({{kAskVerb, "olvas", kAskNumber}, CursorPos{4, 0}}));
  ASSERT_TRUE(terminal.type("  \r"));
  ASSERT_TRUE(terminal.shows({{kAskVerb, "olvas", kAskNumber}, CursorPos{5, 0}}));
  ASSERT_TRUE(terminal.type("2\r"));
  EXPECT_TRUE(
      terminal.shows({{kAskVerb, "olvas", kAskNumber, "", "", "2", kAskPerson}, CursorPos{7, 0}}));
}

// Answers typed before their questions come are kept and shown in place,
// and so is the key for the end.
void typed_ahead(const RunnerOptions& options) {
  TerminalRun terminal(options, {});
  terminal.start();
  ASSERT_TRUE(terminal.shows({{kAskVerb}}));
  ASSERT_TRUE(terminal.type("olvas\r2\r3\rq"));
  EXPECT_EQ(terminal.ending(), Ending::exited(0));
  terminal.write_as_other_program("#");
  EXPECT_TRUE(terminal.shows(
      {stacked({dialogue_rows("olvas", "2", "3", "olvasnak", 80), {"#"}}), CursorPos{7, 1}}));
}

// A file of the system's temporary folder, removed at the end.
class TemporaryFile {
 public:
  TemporaryFile() {
    std::string name = (std::filesystem::temp_directory_path() / "ragozo-XXXXXX").string();
    const int fd = ::mkstemp(name.data());
    if (fd >= 0) {
      ::close(fd);
      path_ = name;
    }
  }
  ~TemporaryFile() {
    if (!path_.empty()) {
      std::filesystem::remove(path_);
    }
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  TemporaryFile(TemporaryFile&&) = delete;
  TemporaryFile& operator=(TemporaryFile&&) = delete;
  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The terminal's attributes as strace shows them in a call that reads or
// sets them, by their request: TCGETS, or TCSETS, TCSETSW and TCSETSF, which
// tcsetattr makes.
struct AttributeCalls {
  std::vector<std::string> read;
  std::vector<std::string> set;
};

// The words of a text between the separators.
std::vector<std::string> words(std::string_view text, char separator) {
  std::vector<std::string> found;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find(separator), text.size());
    if (end > 0) {
      found.emplace_back(text.substr(0, end));
    }
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return found;
}

bool has_word(const std::vector<std::string>& found, std::string_view word) {
  return std::find(found.begin(), found.end(), word) != found.end();
}

// A line of strace such as `ioctl(0, SNDCTL_TMR_START or TCSETS, {c_iflag=...,
// ...}) = 0`.
AttributeCalls attribute_calls(const std::string& trace) {
  std::ifstream lines(trace);
  AttributeCalls calls;
  for (std::string line; std::getline(lines, line);) {
    const std::size_t call = line.find("ioctl(");
    const std::size_t request = line.find(", ", call);
    const std::size_t attributes = line.find(", {", request + 1);
    const std::size_t end = line.rfind("}) = 0");
    if (call == std::string::npos || request == std::string::npos ||
        attributes == std::string::npos || end == std::string::npos || end < attributes) {
      continue;
    }
    const std::vector<std::string> names =
        words(std::string_view(line).substr(request + 2, attributes - request - 2), ' ');
    const std::string values = line.substr(attributes + 2, end - attributes - 1);
    if (has_word(names, "TCGETS")) {
      calls.read.push_back(values);
    } else if (has_word(names, "TCSETS") || has_word(names, "TCSETSW") ||
               has_word(names, "TCSETSF")) {
      calls.set.push_back(values);
    }
  }
  return calls;
}

bool local_flag(const std::string& attributes, std::string_view flag) {
  const std::size_t start = attributes.find("c_lflag=");
  if (start == std::string::npos) {
    return false;
  }
  const std::string_view flags = std::string_view(attributes).substr(start + 8);
  return has_word(words(flags.substr(0, flags.find(',')), '|'), flag);
}

// Keys typed between two answers are never echoed by the terminal itself:
// the terminal's attributes are set once, to the reading mode, at the first
// read, and once more, back to what they were, at the end; nothing leaves
// the reading mode between the answers, not even for a moment. The program
// runs under strace, which sees every such call whenever the keys come.
void reading_mode_kept(const RunnerOptions& options) {
  const std::string strace = RAGOZO_STRACE;
  if (strace.empty()) {
    GTEST_SKIP() << "no strace to watch the terminal's attributes (package strace)";
  }
  const TemporaryFile trace;
  ASSERT_FALSE(trace.path().empty());
  RunnerOptions traced = options;
  traced.command = {strace, "-f", "-qq", "-o", trace.path()};
  for (const char* option : {"trace=ioctl", "signal=none"}) {
    traced.command.insert(traced.command.end(), {"-e", option});
  }
  traced.command.insert(traced.command.end(), options.command.begin(), options.command.end());
  TerminalRun terminal(traced, {});
  ASSERT_TRUE(screens::reach_key_wait(terminal, "olvas", "2", "3", "olvasnak"));
  ASSERT_TRUE(terminal.type("q"));
  ASSERT_EQ(terminal.ending(), Ending::exited(0));

  const AttributeCalls calls = attribute_calls(trace.path());
  std::string seen;
  for (const std::string& attributes : calls.set) {
    seen += "\n  " + attributes;
  }
  ASSERT_FALSE(calls.read.empty()) << "strace showed no attributes read";
  ASSERT_EQ(calls.set.size(), 2U) << "the attributes were set to" << seen;
  EXPECT_FALSE(local_flag(calls.set.front(), "ICANON") || local_flag(calls.set.front(), "ECHO"))
      << "the first setting is not the reading mode:" << seen;
  EXPECT_EQ(calls.set.back(), calls.read.front())
      << "the last setting does not put back the attributes the program found";
}

// At most 254 characters are taken and shown, however many bytes each
// takes; the word form holds 255, so only the suffix's first letter fits.
void line_capacity(const RunnerOptions& options, const std::string& unit, int units) {
  std::string typed;
  for (int i = 0; i < units; ++i) {
    typed += unit;
  }
  const std::string kept = wrapped(typed, 254).front();  // the first 254 characters
  TerminalRun terminal(options, {});
  terminal.start();
  ASSERT_TRUE(terminal.shows({{kAskVerb}}));
  ASSERT_TRUE(terminal.type(typed));
  ASSERT_TRUE(terminal.shows({stacked({{kAskVerb}, wrapped(kept, 80)}), CursorPos{4, 254 % 80}}));
  ASSERT_TRUE(terminal.type("\r"));
  ASSERT_TRUE(terminal.shows({stacked({{kAskVerb}, wrapped(kept, 80), {kAskNumber}})}));
  ASSERT_TRUE(terminal.type("1\r"));
  ASSERT_TRUE(
      terminal.shows({stacked({{kAskVerb}, wrapped(kept, 80), {kAskNumber, "1", kAskPerson}})}));
  ASSERT_TRUE(terminal.type("1\r"));
  const auto rows = dialogue_rows(kept, "1", "1", kept + "o", 80);
  EXPECT_TRUE(terminal.shows({rows, CursorPos{static_cast<int>(rows.size()), 0}}));
}

}  // namespace

void register_dialogue_tests(const RunnerOptions& options) {
  register_case("TerminalDialogue", "AnswersBelowQuestionsAndWordFormUntilAKey", whole_dialogue,
                options, __FILE__, __LINE__);
  register_case("TerminalDialogue", "BlankLinesBeforeANumber", blank_number_lines, options,
                __FILE__, __LINE__);
  register_case("TerminalDialogue", "AnswersTypedAhead", typed_ahead, options, __FILE__, __LINE__);
  register_case("TerminalDialogue", "ReadingModeKeptFromTheFirstReadToTheEnd", reading_mode_kept,
                options, __FILE__, __LINE__, {Feature::kTerminalModes});

  const std::vector<TypedVerb> verbs = {
      {"AccentedLetterErasedWhole", "főű" + std::string(1, kBackspace) + "z", "főz", "1", "1",
       "főzok"},
      {"EveryAccentedLetter", "ÁÉÍÓÖŐÚÜŰ áéíóöőúüű", "ÁÉÍÓÖŐÚÜŰ áéíóöőúüű", "2", "3",
       "ÁÉÍÓÖŐÚÜŰ áéíóöőúüűnak"},
      // Ctrl+A, Left, F1 and Alt+x are ignored; so is a character code page
      // 852 cannot hold.
      {"OtherKeysIgnored", "o\x01l\x1b[Dv\x1bOPa\x1bx€s", "olvas", "2", "3", "olvasnak"},
  };
  for (const auto& verb : verbs) {
    register_case(
        "TerminalTypedVerb", verb.name, [verb](const RunnerOptions& o) { typed_verb(o, verb); },
        options, __FILE__, __LINE__);
  }
  // A letter and a combining accent typed after it make the accented letter;
  // after a Backspace the accent has no letter of its own.
  const TypedVerb accents{
      "CombiningAccentsComposed", "fu\u030Bz ala\u0301\x7f\u0301", "fűz al", "1", "1", "fűz alok"};
  register_case("TerminalTypedVerb", accents.name,
                [accents](const RunnerOptions& o) { typed_verb(o, accents); }, options, __FILE__,
                __LINE__, {Feature::kUtf8Keys});

  const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN";  // two rows of 20
  const std::vector<WrappedEdit> edits = {
      {"EraseBackToTheFirstRow", letters.substr(0, 25) + backspaces(7) + "XYZ",
       letters.substr(0, 18) + "XYZ"},
      {"EraseOverTheRowBoundaryThenFillTheRow", letters.substr(0, 21) + backspaces(2) + "!",
       letters.substr(0, 19) + "!"},
      {"EraseFromAFullSecondRow", letters + backspaces(21) + "?", letters.substr(0, 19) + "?"},
      {"EraseEverythingWithCtrlH", letters.substr(0, 22) + backspaces(22, kCtrlH) + "ok", "ok"},
  };
  for (const auto& edit : edits) {
    register_case(
        "TerminalBackspaceOnWrappedLine", edit.name,
        [edit](const RunnerOptions& o) { edit_across_wrap(o, edit); }, options, __FILE__, __LINE__);
  }

  register_case(
      "TerminalLineCapacity", "Digits",
      [](const RunnerOptions& o) { line_capacity(o, "0123456789", 30); }, options, __FILE__,
      __LINE__);
  register_case(
      "TerminalLineCapacity", "AccentedLetters",
      [](const RunnerOptions& o) { line_capacity(o, "é", 300); }, options, __FILE__, __LINE__);
}

}  // namespace ragozo::e2e
