#include "runtime/web/standard_streams.hpp"

#include "runtime/web/host.hpp"

namespace ragozo::web {

int StandardStreams::read_byte() {
  return host::read_stdin_byte();
}

void StandardStreams::write_text(std::string_view cp852) {
  host::write_stdout(codec_.encode(cp852));
}

void StandardStreams::exit_with_report(std::string_view report, int status) {
  host::write_stdout(report);
  host::exit_program(status);
}

}  // namespace ragozo::web
