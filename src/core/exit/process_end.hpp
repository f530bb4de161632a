// The one way the program ends, on every platform: the report (if any) on
// standard output, a message on standard error when output could not be
// written, every stream flushed, the process ended. Whoever changed the
// terminal's modes puts them back first.
#pragma once

#include <string_view>

#include "core/port/port.hpp"

namespace ragozo {

// The first failed write of a run; later failures do not replace it.
class WriteErrors {
 public:
  void note(OsError error) {
    if (first_ == 0) {
      first_ = error;
    }
  }
  [[nodiscard]] OsError first() const { return first_; }

 private:
  OsError first_ = 0;
};

// After a failed write, "ragozo: write error: " and the platform's words go
// to standard error, and a status of 0 becomes 1; a run-time error's status
// stays.
[[noreturn]] void end_process(ProcessPort& process, std::string_view report, int status,
                              WriteErrors errors);

// Writes "ragozo: " and the message as one line to standard error and ends
// the process with the status: for a run that cannot take place at all.
[[noreturn]] void end_with_message(ProcessPort& process, std::string_view message, int status);

}  // namespace ragozo
