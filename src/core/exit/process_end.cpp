#include "core/exit/process_end.hpp"

#include <cstdlib>
#include <string>

namespace ragozo {

namespace {

void write_message(ProcessPort& process, std::string_view message) {
  process.write_error_output("ragozo: " + std::string(message) + std::string(process.line_end()));
}

}  // namespace

void end_process(ProcessPort& process, std::string_view report, int status, WriteErrors errors) {
  if (!report.empty()) {
    errors.note(process.write_output(report));
  }
  if (errors.first() != 0) {
    write_message(process, "write error: " + process.describe(errors.first()));
    status = status == 0 ? 1 : status;
  }
  process.exit_process(status);
  std::abort();  // not reached: the port ends the process
}

void end_with_message(ProcessPort& process, std::string_view message, int status) {
  write_message(process, message);
  process.exit_process(status);
  std::abort();  // not reached: the port ends the process
}

}  // namespace ragozo
