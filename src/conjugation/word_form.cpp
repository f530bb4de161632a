/*
 * Picks a suffix index from SZAM and SZEM and joins the verb with that suffix; select_suffix_index
 * must run first, and each range failure stops with kRangeCheckError at its own site.
 */
#include "conjugation/word_form.hpp"

#include <cstdint>

#include "conjugation/check_sites.hpp"

namespace ragozo {

void fill_suffix_table(ProgramValues& values) {
  values.RAGOK[1].assign("ok");
  values.RAGOK[2].assign("sz");
  values.RAGOK[3].assign(" ");
  values.RAGOK[4].assign("unk");
  values.RAGOK[5].assign("tok");
  values.RAGOK[6].assign("nak");
}

void select_suffix_index(ProgramValues& values, ErrorStop& stop) {
  values.ZASZLO = 0;
  if (values.SZAM == 1) {
    values.ZASZLO = values.SZEM;
  }
  if (values.SZAM == 2) {
    // Widened to 32 bits: SZEM 32767 gives 32770, caught here instead of wrapping.
    const std::int32_t sum = std::int32_t{values.SZEM} + 3;
    if (sum < kSmallIntMin || sum > kSmallIntMax) {
      stop.stop(kRangeCheckError, site::kSuffixSum);
    }
    values.ZASZLO = static_cast<SmallInt>(sum);
  }
}

void form_word(ProgramValues& values, ErrorStop& stop) {
  // ZASZLO stays 0 when SZAM is neither 1 nor 2, so that case stops here.
  if (!SuffixTable::holds(values.ZASZLO)) {
    stop.stop(kRangeCheckError, site::kSuffixIndex);
  }
  // Joining keeps the verb whole and cuts the suffix at 255 characters.
  ShortString word = values.IGE;
  word.append(values.RAGOK[values.ZASZLO].view());
  values.SZO = word;
}

}  // namespace ragozo
