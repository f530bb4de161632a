#include "runtime/posix/process_exit.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "runtime/posix/fd_io.hpp"

namespace ragozo::posix {

void exit_with_report(std::string_view report, int status) {
  write_all(STDOUT_FILENO, report);
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace ragozo::posix
