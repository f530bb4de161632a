// ragozo: conjugates a Hungarian verb of back vowel harmony in the present
// tense, indefinite conjugation.
#include "conjugation/check_sites.hpp"
#include "conjugation/dialogue.hpp"
#include "core/port/port.hpp"

int main() {
  const auto console = ragozo::open_console(ragozo::open_platform());
  ragozo::ConsoleErrorStop stop(*console, ragozo::site::kEntry);
  ragozo::AnswerReader answers(*console, stop);
  ragozo::ProgramValues values;
  ragozo::run_dialogue(*console, answers, stop, values);
  console->end({}, 0);
}
