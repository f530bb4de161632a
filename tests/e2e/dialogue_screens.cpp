/*
 * Builds the terminal rows the dialogue is expected to show, and drives a terminal run through the
 * dialogue, checking the screen after each step. wrapped cuts text into rows by counted
 * characters, stacked joins row lists, and reach_key_wait uses both through dialogue_rows for its
 * last expected screen.
 */
#include "dialogue_screens.hpp"

namespace ragozo::e2e::screens {

namespace {

bool continues_character(char byte) {
  // UTF-8 continuation bytes have the form 10xxxxxx; they stay with their character and do not
  // count toward the row width.
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

std::vector<std::string> wrapped(std::string_view text, int cols) {
  std::vector<std::string> rows(1);
  int used = 0;
  for (const char byte : text) {
    if (!continues_character(byte)) {
      // A new row starts only when another character follows a full one, so exactly cols
      // characters stay on one row; 5 characters at cols 2 give rows of 2, 2 and 1.
      if (used == cols) {
        rows.emplace_back();
        used = 0;
      }
      ++used;
    }
    rows.back().push_back(byte);
  }
  return rows;
}

std::vector<std::string> stacked(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> rows;
  for (const auto& part : parts) {
    rows.insert(rows.end(), part.begin(), part.end());
  }
  return rows;
}

std::vector<std::string> dialogue_rows(const std::string& verb, const std::string& number,
                                       const std::string& person, const std::string& word,
                                       int cols) {
  return stacked({wrapped(kAskVerb, cols), wrapped(verb, cols), wrapped(kAskNumber, cols),
                  wrapped(number, cols), wrapped(kAskPerson, cols), wrapped(person, cols),
                  wrapped(kResultLabel + word, cols)});
}

::testing::AssertionResult reach_key_wait(TerminalRun& terminal, const std::string& verb,
                                          const std::string& number, const std::string& person,
                                          const std::string& word) {
  struct Step {
    std::string keys;
    ScreenState shown;
  };
  // Each step types its keys and expects those rows and cursor; the first types nothing and only
  // checks the first question. The cursor's first number goes 1, 3, 5, 7 as each answer adds its
  // rows.
  const std::vector<Step> steps = {
      {"", {{kAskVerb}, CursorPos{1, 0}}},
      {verb + "\r", {{kAskVerb, verb, kAskNumber}, CursorPos{3, 0}}},
      {number + "\r", {{kAskVerb, verb, kAskNumber, number, kAskPerson}, CursorPos{5, 0}}},
      {person + "\r", {dialogue_rows(verb, number, person, word, 80), CursorPos{7, 0}}},
  };
  terminal.start();
  for (const auto& step : steps) {
    if (!step.keys.empty()) {
      // The first failing step's result is returned, so later steps are not tried.
      if (auto typed = terminal.type(step.keys); !typed) {
        return typed;
      }
    }
    if (auto seen = terminal.shows(step.shown); !seen) {
      return seen;
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace ragozo::e2e::screens
