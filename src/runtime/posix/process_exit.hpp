// The one way the program ends on a POSIX system: the report (if any) on
// standard output, a message on standard error when output could not be
// written, every stream flushed, the process ended. Whoever changed the
// terminal's modes puts them back first.
#pragma once

#include <string_view>

namespace ragozo::posix {

// write_error: the errno of an earlier failed write of the dialogue, or 0.
// After a failed write a status of 0 becomes 1; a run-time error's status
// stays.
[[noreturn]] void exit_with_report(std::string_view report, int status, int write_error);

// Writes "ragozo: " and the message as one line to standard error.
void write_message(std::string_view message);

}  // namespace ragozo::posix
