/*
 * Writes the final report, names the first write error on error output, and ends the process
 * through the port.
 */
#include "runtime/process_end.hpp"

#include <cstdlib>
#include <string>

namespace ragozo {

void end_process(ProcessPort& process, std::string_view report, int status, WriteErrors errors) {
  if (!report.empty()) {
    errors.note(process.write_output(report));
  }
  if (errors.first() != 0) {
    const std::string message = "ragozo: write error: " + process.describe(errors.first());
    process.write_error_output(message + std::string(process.line_end()));
    // A successful status becomes 1, so a failed write shows in the exit code.
    status = status == 0 ? 1 : status;
  }
  process.exit_process(status);
  std::abort();  // not reached: the port ends the process
}

}  // namespace ragozo
