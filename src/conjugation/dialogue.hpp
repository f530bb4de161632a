// The conjugation dialogue: clears the console, asks for a verb, a number and
// a person, shows the requested word form and waits for one key.
#pragma once

#include <string_view>

#include "conjugation/word_form.hpp"
#include "core/answers/answer_reader.hpp"
#include "core/console/console.hpp"
#include "core/exit/error_stop.hpp"

namespace ragozo {

// The dialogue's texts in code page 852.
namespace text {
// "Írj be egy mélyhangrendű igét!"
inline constexpr std::string_view kAskVerb = "\xD6rj be egy m\x82lyhangrend\xFB ig\x82t!";
// "Egyes (1) vagy többes (2) számban mondjam meg?"
inline constexpr std::string_view kAskNumber =
    "Egyes (1) vagy t\x94"
    "bbes (2) sz\xA0mban mondjam meg?";
// "Hanyadik személyben (1,2,3) ?"
inline constexpr std::string_view kAskPerson = "Hanyadik szem\x82lyben (1,2,3) ?";
// "A kért szóalak: "
inline constexpr std::string_view kResultLabel =
    "A k\x82rt sz\xA2"
    "alak: ";
}  // namespace text

// Runs the whole dialogue once. Returns after the key press; a failed check
// ends the program through the error stop instead.
void run_dialogue(Console& console, AnswerReader& answers, ErrorStop& stop, ProgramValues& values);

}  // namespace ragozo
