// The one way the program ends early on a POSIX system: the report on
// standard output, every stream flushed, the process ended with the status.
// Whoever changed the terminal's modes puts them back first.
#pragma once

#include <string_view>

namespace ragozo::posix {

[[noreturn]] void exit_with_report(std::string_view report, int status);

}  // namespace ragozo::posix
