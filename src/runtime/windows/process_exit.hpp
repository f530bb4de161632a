// The one way the program ends early on Windows: the report on standard
// output, every stream flushed, the process ended with the status. Whoever
// changed the console's modes puts them back first.
#pragma once

#include <string_view>

namespace ragozo::windows {

[[noreturn]] void exit_with_report(std::string_view report, int status);

}  // namespace ragozo::windows
