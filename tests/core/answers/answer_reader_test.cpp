#include "core/answers/answer_reader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conjugation/check_sites.hpp"
#include "core/console/scripted_console.hpp"
#include "test_support.hpp"

namespace ragozo {
namespace {

using testing::BytesProcess;
using testing::ScriptedSource;
using testing::Stopped;
using testing::ThrowingStop;

constexpr NumberSites kSites{site::kNumberFormat, site::kNumberRange};

// Answer lines given in advance and a reader over them. They are made and
// dropped together, so the reader can never outlive its lines.
class Answers {
 public:
  explicit Answers(std::vector<std::string> lines) : source(std::move(lines)) {}
  Answers(const Answers&) = delete;
  Answers& operator=(const Answers&) = delete;
  Answers(Answers&&) = delete;
  Answers& operator=(Answers&&) = delete;
  ~Answers() = default;

  // The error number the next number read stops with, or 0 when it returns.
  int number_error() {
    try {
      reader.read_number(kSites);
    } catch (const Stopped& stopped) {
      EXPECT_EQ(stopped.location,
                stopped.number == kInvalidNumericFormat ? kSites.format : kSites.range);
      return stopped.number;
    }
    return 0;
  }

  ScriptedSource source;
  ThrowingStop stop;
  AnswerReader reader{source, stop};
};

TEST(AnswerReading, TextIsTheWholeLineWithItsBlanks) {
  Answers answers({"  \tolvas  ", ""});
  EXPECT_EQ(answers.reader.read_text().view(), "  \tolvas  ");
  EXPECT_EQ(answers.reader.read_text().view(), "");
  EXPECT_EQ(answers.reader.read_text().view(), "");  // end of input
}

TEST(AnswerReading, NumbersSkipBlankLinesAndIgnoreTheRestOfTheLine) {
  Answers answers({"", "   \t ", "  2 3", "", "-1x", "olvas"});
  EXPECT_EQ(answers.reader.read_number(kSites), 2);
  EXPECT_EQ(answers.number_error(), kInvalidNumericFormat);  // "-1x" after one more blank line
  EXPECT_EQ(answers.source.reads, 5);
}

TEST(AnswerReading, EachReadStartsOnAFreshLine) {
  Answers answers({"1 olvas", "nak", "7"});
  EXPECT_EQ(answers.reader.read_number(kSites), 1);
  EXPECT_EQ(answers.reader.read_text().view(), "nak");
  EXPECT_EQ(answers.reader.read_number(kSites), 7);
}

// Redirected input: LF, CR and CR LF each end one answer's line, and what
// follows a number on its line is never read as the next answer.
TEST(AnswerReading, EachLineOfRedirectedInputIsOneAnswer) {
  ScriptedConsole console(testing::utf8_codec(),
                          std::make_unique<BytesProcess>("olvas\r2 3\n\r\n  7\r-4\r\n\n"));
  ThrowingStop stop;
  AnswerReader reader(console, stop);
  EXPECT_EQ(reader.read_text().view(), "olvas");
  EXPECT_EQ(reader.read_number(kSites), 2);
  EXPECT_EQ(reader.read_number(kSites), 7);
  EXPECT_EQ(reader.read_number(kSites), -4);
  EXPECT_EQ(reader.read_text().view(), "");
  EXPECT_EQ(reader.read_text().view(), "");  // end of input
}

TEST(AnswerReading, RangeFailsAfterAValidConversion) {
  struct Case {
    const char* answer;
    int error;
  };
  for (const Case& c :
       {Case{"32768", kRangeCheckError}, Case{"-32769", kRangeCheckError},
        Case{"$8000", kRangeCheckError}, Case{"$FFFF", kRangeCheckError},
        Case{"2147483647", kRangeCheckError}, Case{"2147483648", kInvalidNumericFormat},
        Case{"x", kInvalidNumericFormat}, Case{"12.5", kInvalidNumericFormat},
        Case{"-", kInvalidNumericFormat}, Case{"32767", 0}, Case{"-32768", 0}, Case{"$FFFF8000", 0},
        Case{"$FFFFFFFF", 0}}) {
    Answers answers({c.answer});
    EXPECT_EQ(answers.number_error(), c.error) << c.answer;
  }
}

TEST(AnswerReading, EndOfInputGivesWhatWasRead) {
  {
    Answers answers({"  12"});
    EXPECT_EQ(answers.reader.read_number(kSites), 12);
    EXPECT_EQ(answers.reader.read_text().view(), "");
    EXPECT_EQ(answers.number_error(), kInvalidNumericFormat);
  }
  {
    Answers answers({"olv"});
    EXPECT_EQ(answers.reader.read_text().view(), "olv");
  }
  {
    Answers answers({"", "   "});  // only blanks before the end
    EXPECT_EQ(answers.number_error(), kInvalidNumericFormat);
  }
}

}  // namespace
}  // namespace ragozo
