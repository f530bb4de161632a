// What the dialogue puts on a terminal, as the rows a user sees.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "dialogue_texts.hpp"
#include "terminal_run.hpp"

namespace ragozo::e2e::screens {

inline const std::string kAskVerb{test::text::kAskVerb};
inline const std::string kAskNumber{test::text::kAskNumber};
inline const std::string kAskPerson{test::text::kAskPerson};
inline const std::string kResultLabel{test::text::kResult};

// UTF-8 text cut into rows of `cols` characters, as a terminal wraps it. An
// empty text still takes a row.
std::vector<std::string> wrapped(std::string_view text, int cols);

// Rows one after the other.
std::vector<std::string> stacked(std::initializer_list<std::vector<std::string>> parts);

// The rows of a whole dialogue on a terminal `cols` wide, with the answers as
// shown and the word form.
std::vector<std::string> dialogue_rows(const std::string& verb, const std::string& number,
                                       const std::string& person, const std::string& word,
                                       int cols);

// Starts the program and answers the three questions with short answers on
// an 80-column terminal, checking each step, until the program waits for a key.
::testing::AssertionResult reach_key_wait(TerminalRun& terminal, const std::string& verb,
                                          const std::string& number, const std::string& person,
                                          const std::string& word);

}  // namespace ragozo::e2e::screens
