// Standard input, output and error of the program under node, and its end.
// Standard input is read a byte at a time, so that what follows the last
// answer stays for whoever reads next. On a page, standard output is the
// page's terminal: the report goes below the last row written, where a
// terminal shows what a program writes to standard output.
#pragma once

#include "core/port/port.hpp"

namespace ragozo::web {

class StandardStreams final : public ProcessPort {
 public:
  // on_page: the program runs in the page's terminal.
  explicit StandardStreams(bool on_page) : on_page_(on_page) {}

  int read_input() override;
  OsError write_output(std::string_view bytes) override;
  OsError write_error_output(std::string_view bytes) override;
  [[nodiscard]] std::string describe(OsError error) const override;
  [[noreturn]] void exit_process(int status) override;

 private:
  bool on_page_;
};

}  // namespace ragozo::web
