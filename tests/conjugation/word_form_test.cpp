#include "conjugation/word_form.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "conjugation/check_sites.hpp"
#include "test_support.hpp"

namespace ragozo {
namespace {

using testing::Stopped;
using testing::ThrowingStop;

// Forms the word for the given verb, number and person; the word form, or
// the failed check's location.
struct Outcome {
  std::string word;
  std::uint32_t stopped_at = 0;
};

Outcome conjugate(const std::string& verb, SmallInt number, SmallInt person) {
  ProgramValues values;
  ThrowingStop stop;
  fill_suffix_table(values);
  values.IGE.assign(verb);
  values.SZAM = number;
  values.SZEM = person;
  values.SZO.assign("unchanged");
  try {
    select_suffix_index(values, stop);
    form_word(values, stop);
  } catch (const Stopped& stopped) {
    EXPECT_EQ(stopped.number, kRangeCheckError);
    EXPECT_EQ(values.SZO.view(), "unchanged");
    return {"", stopped.location};
  }
  return {std::string(values.SZO.view()), 0};
}

struct Case {
  SmallInt number;
  SmallInt person;
  const char* word;  // nullptr: the range check stops the program
  std::uint32_t site = site::kSuffixIndex;
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
  return out << "number " << c.number << ", person " << c.person;
}

class WordForm : public ::testing::TestWithParam<Case> {};

TEST_P(WordForm, ForOlvas) {
  const Case& c = GetParam();
  const Outcome outcome = conjugate("olvas", c.number, c.person);
  if (c.word != nullptr) {
    EXPECT_EQ(outcome.word, c.word) << c.number << "/" << c.person;
    EXPECT_EQ(outcome.stopped_at, 0u);
  } else {
    EXPECT_EQ(outcome.stopped_at, c.site) << c.number << "/" << c.person;
  }
}

INSTANTIATE_TEST_SUITE_P(NumberAndPerson, WordForm,
                         ::testing::Values(
                             // The six regular answers; the second person singular is the verb
                             // followed by "sz" as it stands.
                             Case{1, 1, "olvasok"}, Case{1, 2, "olvassz"}, Case{1, 3, "olvas "},
                             Case{2, 1, "olvasunk"}, Case{2, 2, "olvastok"}, Case{2, 3, "olvasnak"},
                             // Persons beyond 3 in the singular and below 1 in the plural reach the
                             // other half of the table.
                             Case{1, 4, "olvasunk"}, Case{1, 6, "olvasnak"}, Case{2, 0, "olvas "},
                             Case{2, -2, "olvasok"},
                             // Indices outside the table.
                             Case{1, 0, nullptr}, Case{1, 7, nullptr}, Case{2, 4, nullptr},
                             Case{2, -3, nullptr}, Case{1, -32768, nullptr}, Case{3, 1, nullptr},
                             Case{0, 1, nullptr}, Case{-1, 2, nullptr},
                             // The plural sum itself leaves the 16-bit range.
                             Case{2, 32765, nullptr, site::kSuffixSum},
                             Case{2, 32767, nullptr, site::kSuffixSum},
                             Case{2, 32764, nullptr, site::kSuffixIndex}));

TEST(WordFormVerb, IsTakenAsItStands) {
  EXPECT_EQ(conjugate("", 1, 3).word, " ");
  EXPECT_EQ(conjugate("", 2, 2).word, "tok");
  EXPECT_EQ(conjugate("  ír 2x", 1, 1).word, "  ír 2xok");
}

TEST(WordFormVerb, KeepsTheVerbWholeAndCutsTheSuffixAt255) {
  const std::string v254(254, 'a');
  const std::string v255(255, 'a');
  EXPECT_EQ(conjugate(v254, 2, 1).word, v254 + "u");
  EXPECT_EQ(conjugate(v255, 2, 1).word, v255);
  EXPECT_EQ(conjugate(v255, 1, 3).word, v255);
}

}  // namespace
}  // namespace ragozo
