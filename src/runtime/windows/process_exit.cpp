#include "runtime/windows/process_exit.hpp"

#include <windows.h>

#include <cstdio>

#include "runtime/windows/handle_io.hpp"

namespace ragozo::windows {

void exit_with_report(std::string_view report, int status) {
  // On a console the report starts at the cursor: the row below the last
  // line written.
  write_all(GetStdHandle(STD_OUTPUT_HANDLE), report);
  std::fflush(nullptr);
  ExitProcess(static_cast<UINT>(status));
}

}  // namespace ragozo::windows
