/*
 * Tests AnswerReader over scripted input lines. Text answers keep their blanks up to the line end,
 * while number answers skip blank lines and ignore the rest of their line. Every read starts on a
 * fresh line. Format and range failures stop at their own locations, and the end of input gives
 * what was read. The fixture builds the reader lazily from the latest given lines and a
 * ThrowingStop, so an error stop arrives as a thrown Stopped that number_error catches.
 */
#include "runtime/answer_reader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/check_sites.hpp"
#include "test_support.hpp"

namespace ragozo {
namespace {

using testing::ScriptedSource;
using testing::Stopped;
using testing::ThrowingStop;

// The two locations a number read stops at: one for a bad format, one for a value out of range.
constexpr NumberSites kSites{site::kNumberFormat, site::kNumberRange};

class AnswerReading : public ::testing::Test {
 protected:
  void given(std::vector<std::string> lines) { source_ = std::make_unique<ScriptedSource>(lines); }
  // given() must run before the first call; a test that gives new lines resets reader_, so the
  // next call binds a fresh reader to the new source.
  AnswerReader& reader() {
    if (!reader_) {
      reader_ = std::make_unique<AnswerReader>(*source_, stop_);
    }
    return *reader_;
  }
  // The error number the next number read stops with, or 0 when it returns.
  int number_error() {
    try {
      reader().read_number(kSites);
    } catch (const Stopped& stopped) {
      // The location must match the error kind: a format error at kSites.format, any other at
      // kSites.range.
      EXPECT_EQ(stopped.location,
                stopped.number == kInvalidNumericFormat ? kSites.format : kSites.range);
      return stopped.number;
    }
    return 0;
  }

  std::unique_ptr<ScriptedSource> source_;
  ThrowingStop stop_;
  std::unique_ptr<AnswerReader> reader_;
};

TEST_F(AnswerReading, TextKeepsBlanksAndEndsAtTheLineEnd) {
  given({"  \tolvas  \r\n", "\r\n"});
  EXPECT_EQ(reader().read_text().view(), "  \tolvas  ");
  EXPECT_EQ(reader().read_text().view(), "");
  EXPECT_EQ(reader().read_text().view(), "");  // end of input
}

TEST_F(AnswerReading, NumbersSkipBlankLinesAndIgnoreTheRestOfTheLine) {
  given({"\r\n", "   \t \r\n", "  2 3\r\n", "\r\n", "-1x\r\n", "olvas\r\n"});
  EXPECT_EQ(reader().read_number(kSites), 2);
  EXPECT_EQ(number_error(), kInvalidNumericFormat);  // "-1x" after one more blank line
  // The first number skips two blank lines and reads the third; the second skips "\r\n" and fails
  // on "-1x", so five lines were taken and "olvas" never is.
  EXPECT_EQ(source_->reads, 5);
}

TEST_F(AnswerReading, EachReadStartsOnAFreshLine) {
  given({"1 olvas\r\n", "nak\r\n", "7\r\n"});
  EXPECT_EQ(reader().read_number(kSites), 1);
  EXPECT_EQ(reader().read_text().view(), "nak");
  EXPECT_EQ(reader().read_number(kSites), 7);
}

TEST_F(AnswerReading, ACarriageReturnInsideALineEndsTheAnswer) {
  given({"olvas\r2\r\n"});
  EXPECT_EQ(reader().read_text().view(), "olvas");
  EXPECT_EQ(reader().read_number(kSites), 2);
}

TEST_F(AnswerReading, RangeFailsAfterAValidConversion) {
  for (const char* answer : {"32768", "-32769", "$8000", "$FFFF", "2147483647"}) {
    given({std::string(answer) + "\r\n"});
    reader_.reset();
    EXPECT_EQ(number_error(), kRangeCheckError) << answer;
  }
  // "2147483648" does not convert at all, so it is a format error, while "2147483647" converts and
  // then fails the range check.
  for (const char* answer : {"2147483648", "x", "12.5", "-"}) {
    given({std::string(answer) + "\r\n"});
    reader_.reset();
    EXPECT_EQ(number_error(), kInvalidNumericFormat) << answer;
  }
  for (const char* answer : {"32767", "-32768", "$FFFF8000", "$FFFFFFFF"}) {
    given({std::string(answer) + "\r\n"});
    reader_.reset();
    EXPECT_EQ(number_error(), 0) << answer;
  }
}

TEST_F(AnswerReading, EndOfInputGivesWhatWasRead) {
  // After the cut last line the input is at its end: text gives "" and a number gives a format
  // error.
  given({"  12"});  // the last line, cut without a line end
  EXPECT_EQ(reader().read_number(kSites), 12);
  EXPECT_EQ(reader().read_text().view(), "");
  EXPECT_EQ(number_error(), kInvalidNumericFormat);

  given({"olv"});
  reader_.reset();
  EXPECT_EQ(reader().read_text().view(), "olv");

  given({"\r\n", "   "});  // only blanks before the end
  reader_.reset();
  EXPECT_EQ(number_error(), kInvalidNumericFormat);
}

}  // namespace
}  // namespace ragozo
