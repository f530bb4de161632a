#include "dialogue_screens.hpp"

namespace ragozo::e2e::screens {

namespace {

bool continues_character(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

std::string text(std::string_view view) {
  return std::string(view);
}

}  // namespace

std::vector<std::string> wrapped(std::string_view text, int cols) {
  std::vector<std::string> rows(1);
  int used = 0;
  for (const char byte : text) {
    if (!continues_character(byte)) {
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

std::vector<std::string> dialogue_rows(std::string_view verb, std::string_view number,
                                       std::string_view person, std::string_view word, int cols) {
  return stacked({wrapped(kAskVerb, cols), wrapped(verb, cols), wrapped(kAskNumber, cols),
                  wrapped(number, cols), wrapped(kAskPerson, cols), wrapped(person, cols),
                  wrapped(text(kResultLabel) + text(word), cols)});
}

::testing::AssertionResult reach_key_wait(PtySession& session, std::string_view verb,
                                          std::string_view number, std::string_view person,
                                          std::string_view word) {
  const std::string enter = "\r";
  session.start();
  for (const auto& [keys, shown] : {
           std::pair{std::string(), ScreenState{{text(kAskVerb)}, CursorPos{1, 0}}},
           std::pair{text(verb) + enter,
                     ScreenState{{text(kAskVerb), text(verb), text(kAskNumber)}, CursorPos{3, 0}}},
           std::pair{text(number) + enter,
                     ScreenState{{text(kAskVerb), text(verb), text(kAskNumber), text(number),
                                  text(kAskPerson)},
                                 CursorPos{5, 0}}},
           std::pair{text(person) + enter,
                     ScreenState{dialogue_rows(verb, number, person, word, 80), CursorPos{7, 0}}},
       }) {
    if (!keys.empty()) {
      if (auto typed = session.type(keys); !typed) {
        return typed;
      }
    }
    if (auto seen = session.shows(shown); !seen) {
      return seen;
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace ragozo::e2e::screens
