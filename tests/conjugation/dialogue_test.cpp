/*
 * Tests run_dialogue against a console that records every call into one transcript string, so each
 * test compares the whole exchange at once. run feeds scripted answers through an AnswerReader and
 * a ThrowingStop. A failed check throws Stopped, and run returns the transcript so far with its
 * error number. The tests cover the three questions, the form shown and the key wait, and check
 * that a failed check writes nothing after the answer that caused it.
 */
#include "conjugation/dialogue.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogue_texts.hpp"
#include "test_support.hpp"

namespace ragozo {
namespace {

using testing::cp852;
using testing::Stopped;
using testing::ThrowingStop;

// Records what the dialogue does with the console, as one transcript:
// [clear], written text, | for a line end, <answer> for each line read and
// [key] for the key wait.
class RecordingConsole final : public Console {
 public:
  explicit RecordingConsole(std::vector<std::string> answers) : answers_(std::move(answers)) {}

  void clear() override { transcript += "[clear]"; }
  void write(std::string_view text) override { transcript += text; }
  void line_end() override { transcript += "|"; }
  std::optional<std::string> read_line() override {
    // Running out of answers gives nullopt, as end of input would.
    if (next_ == answers_.size()) {
      return std::nullopt;
    }
    // The answer is recorded before it is returned, so the transcript shows it where the dialogue
    // read it.
    transcript += "<" + answers_[next_] + ">";
    return answers_[next_++];
  }
  void wait_key() override { transcript += "[key]"; }
  // Aborts because the dialogue must stop through the ThrowingStop, never through the console.
  [[noreturn]] void end(std::string_view /*report*/, int /*status*/) override { std::abort(); }

  std::string transcript;

 private:
  std::vector<std::string> answers_;
  std::size_t next_ = 0;
};

struct DialogueRun {
  std::string transcript;
  int error = 0;
};

DialogueRun run(std::vector<std::string> answers) {
  RecordingConsole console(std::move(answers));
  ThrowingStop stop;
  AnswerReader reader(console, stop);
  ProgramValues values;
  try {
    run_dialogue(console, reader, stop, values);
  } catch (const Stopped& stopped) {
    // The transcript up to the failing read is kept along with the error number.
    return {console.transcript, stopped.number};
  }
  // An error of 0 means the dialogue ran to its end.
  return {console.transcript, 0};
}

// The question texts are compared as code page 852 bytes, each followed by its line end.
const std::string kVerb = cp852(std::string(test::text::kAskVerb)) + "|";
const std::string kNumber = cp852(std::string(test::text::kAskNumber)) + "|";
const std::string kPerson = cp852(std::string(test::text::kAskPerson)) + "|";
const std::string kLabel = cp852(std::string(test::text::kResult));

TEST(Dialogue, AsksThreeQuestionsShowsTheFormAndWaitsForAKey) {
  EXPECT_EQ(run({"olvas", "2", "3"}).transcript, "[clear]" + kVerb + "<olvas>" + kNumber + "<2>" +
                                                     kPerson + "<3>" + kLabel + "olvasnak|[key]");
  // An empty verb still gets the suffix for number 1, person 3, so the form shown is a lone blank.
  EXPECT_EQ(run({"", "1", "3"}).transcript,
            "[clear]" + kVerb + "<>" + kNumber + "<1>" + kPerson + "<3>" + kLabel + " |[key]");
}

TEST(Dialogue, StopsAtTheFailedCheckWithoutWritingFurther) {
  const DialogueRun not_a_number = run({"olvas", "x", "3"});
  EXPECT_EQ(not_a_number.error, kInvalidNumericFormat);
  EXPECT_EQ(not_a_number.transcript, "[clear]" + kVerb + "<olvas>" + kNumber + "<x>");

  // Number 5 is read without error; the table check fails only after the person is read, so
  // nothing follows <1>.
  const DialogueRun outside_table = run({"olvas", "5", "1"});
  EXPECT_EQ(outside_table.error, kRangeCheckError);
  EXPECT_EQ(outside_table.transcript,
            "[clear]" + kVerb + "<olvas>" + kNumber + "<5>" + kPerson + "<1>");
}

}  // namespace
}  // namespace ragozo
