// Standard input, output and error of a Windows process, and its end. The
// core writes UTF-8, as the POSIX build does in a UTF-8 locale, so the same
// bytes drive both programs; when standard output is a console after all,
// texts go to it as wide characters.
#pragma once

#include <windows.h>

#include "runtime/port.hpp"

namespace ragozo::windows {

class StandardStreams final : public ProcessPort {
 public:
  StandardStreams();

  int read_input() override;
  OsError write_output(std::string_view bytes) override;
  OsError write_error_output(std::string_view bytes) override;
  // The system's message for the error.
  [[nodiscard]] std::string describe(OsError error) const override;
  [[nodiscard]] std::string_view line_end() const override { return "\r\n"; }
  [[noreturn]] void exit_process(int status) override;

 private:
  HANDLE input_;
  HANDLE output_;
  bool output_is_console_;
};

}  // namespace ragozo::windows
