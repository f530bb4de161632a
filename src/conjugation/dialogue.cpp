/*
 * Runs the dialogue once: the suffix table is filled first, three answers set IGE, SZAM and SZEM,
 * and these then choose the suffix and form the word.
 */
#include "conjugation/dialogue.hpp"

#include "conjugation/check_sites.hpp"

namespace ragozo {

namespace {

void write_line(Console& console, std::string_view line) {
  console.write(line);
  console.line_end();
}

}  // namespace

void run_dialogue(Console& console, AnswerReader& answers, ErrorStop& stop, ProgramValues& values) {
  console.clear();
  fill_suffix_table(values);

  write_line(console, text::kAskVerb);
  values.IGE = answers.read_text();

  write_line(console, text::kAskNumber);
  // Its own format and range sites let a stop report name this answer.
  values.SZAM = answers.read_number({site::kNumberFormat, site::kNumberRange});

  write_line(console, text::kAskPerson);
  values.SZEM = answers.read_number({site::kPersonFormat, site::kPersonRange});

  select_suffix_index(values, stop);
  form_word(values, stop);

  console.write(text::kResultLabel);
  write_line(console, values.SZO.view());

  console.wait_key();
}

}  // namespace ragozo
