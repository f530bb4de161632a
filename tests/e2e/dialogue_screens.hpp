// What the dialogue puts on a terminal, as the rows a user sees.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "pty_session.hpp"

namespace ragozo::e2e::screens {

inline constexpr std::string_view kAskVerb = "Írj be egy mélyhangrendű igét!";
inline constexpr std::string_view kAskNumber = "Egyes (1) vagy többes (2) számban mondjam meg?";
inline constexpr std::string_view kAskPerson = "Hanyadik személyben (1,2,3) ?";
inline constexpr std::string_view kResultLabel = "A kért szóalak: ";

// UTF-8 text cut into rows of `cols` characters, as a terminal wraps it. An
// empty text still takes a row.
std::vector<std::string> wrapped(std::string_view text, int cols);

// Rows one after the other.
std::vector<std::string> stacked(std::initializer_list<std::vector<std::string>> parts);

// The rows of a whole dialogue on a terminal `cols` wide, with the answers as
// shown and the word form.
std::vector<std::string> dialogue_rows(std::string_view verb, std::string_view number,
                                       std::string_view person, std::string_view word, int cols);

// Starts the program and answers the three questions on an 80-column
// terminal, checking each step, until the program waits for a key.
::testing::AssertionResult reach_key_wait(PtySession& session, std::string_view verb,
                                          std::string_view number, std::string_view person,
                                          std::string_view word);

}  // namespace ragozo::e2e::screens
