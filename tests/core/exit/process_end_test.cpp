// The end of the program on every platform, over a process port that records
// what was written and throws where a process would end.
#include "core/exit/process_end.hpp"

#include <gtest/gtest.h>

#include <string>

namespace ragozo {
namespace {

struct Exited {
  int status;
};

class RecordingProcess final : public ProcessPort {
 public:
  explicit RecordingProcess(OsError output_error) : output_error_(output_error) {}
  int read_input() override { return -1; }
  OsError write_output(std::string_view bytes) override {
    output += bytes;
    return output_error_;
  }
  OsError write_error_output(std::string_view bytes) override {
    errors += bytes;
    return 0;
  }
  [[nodiscard]] std::string describe(OsError error) const override {
    return "error " + std::to_string(error);
  }
  [[nodiscard]] std::string_view line_end() const override { return "\r\n"; }
  [[noreturn]] void exit_process(int status) override { throw Exited{status}; }

  std::string output;
  std::string errors;

 private:
  OsError output_error_;
};

int end_with(RecordingProcess& process, std::string_view report, int status, WriteErrors errors) {
  try {
    end_process(process, report, status, errors);
  } catch (const Exited& exited) {
    return exited.status;
  }
  return -1;
}

TEST(ProcessEnd, WritesTheReportAndKeepsTheStatusWhenEveryWriteWorked) {
  RecordingProcess process(0);
  EXPECT_EQ(end_with(process, "report\r\n", 201, {}), 201);
  EXPECT_EQ(process.output, "report\r\n");
  EXPECT_EQ(process.errors, "");
}

TEST(ProcessEnd, ReportsTheFirstFailedWriteAndTurnsSuccessIntoFailure) {
  struct Case {
    OsError earlier;         // a failed write of the dialogue, or 0
    OsError report_failure;  // the failure of writing the report
    std::string_view report;
    int status;
    int ended_with;
    std::string_view message;
  };
  for (const Case& c : {
           Case{32, 0, "", 0, 1, "ragozo: write error: error 32\r\n"},
           Case{32, 5, "report", 106, 106, "ragozo: write error: error 32\r\n"},
           Case{0, 5, "report", 201, 201, "ragozo: write error: error 5\r\n"},
           Case{0, 5, "", 0, 0, ""},  // no report, nothing fails
       }) {
    RecordingProcess process(c.report_failure);
    WriteErrors errors;
    errors.note(c.earlier);
    if (c.earlier != 0) {
      errors.note(7);  // a later failure does not replace the first
    }
    EXPECT_EQ(end_with(process, c.report, c.status, errors), c.ended_with) << c.message;
    EXPECT_EQ(process.errors, c.message);
  }
}

}  // namespace
}  // namespace ragozo
