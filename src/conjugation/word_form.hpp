// The word-form rule: the verb as typed followed by one of the six personal
// suffixes of the present tense, indefinite conjugation, for verbs of back
// vowel harmony. The suffix is chosen from the grammatical number and person.
#pragma once

#include <array>

#include "core/exit/error_stop.hpp"
#include "core/text/short_string.hpp"

namespace ragozo {

// The suffix table RAGOK with the indices 1 to 6.
class SuffixTable {
 public:
  static constexpr SmallInt kFirst = 1;
  static constexpr SmallInt kLast = 6;

  static bool holds(SmallInt index) { return index >= kFirst && index <= kLast; }
  ShortString& operator[](SmallInt index) { return entries_.at(index - kFirst); }
  const ShortString& operator[](SmallInt index) const { return entries_.at(index - kFirst); }

 private:
  std::array<ShortString, kLast - kFirst + 1> entries_{};
};

// The program-wide values, owned by the main procedure for the whole run.
struct ProgramValues {
  SuffixTable RAGOK;    // the suffixes
  ShortString IGE;      // the verb as typed
  SmallInt SZAM = 0;    // grammatical number: 1 singular, 2 plural
  SmallInt SZEM = 0;    // person
  SmallInt ZASZLO = 0;  // the selected suffix index
  ShortString SZO;      // the word form
};

// Sets the six suffixes: "ok", "sz", " ", "unk", "tok", "nak".
void fill_suffix_table(ProgramValues& values);

// Sets ZASZLO from SZAM and SZEM: SZEM for singular, SZEM + 3 for plural, 0
// otherwise. Stops with error 201 when the plural sum leaves the 16-bit range.
void select_suffix_index(ProgramValues& values, ErrorStop& stop);

// Sets SZO to IGE followed by the suffix at ZASZLO, cut to 255 characters.
// Stops with error 201 when ZASZLO lies outside the table.
void form_word(ProgramValues& values, ErrorStop& stop);

}  // namespace ragozo
