/*
 * Routes the process's streams to the host: on a page both outputs go to its terminal, under node
 * to standard output and error, with failures as errno values.
 */
#include "platform/web/standard_streams.hpp"

#include <cstring>

#include "platform/web/host.hpp"

namespace ragozo::web {

int StandardStreams::read_input() {
  // A page has no standard input, so it reads as ended at once.
  return on_page_ ? -1 : host::read_stdin_byte();
}

OsError StandardStreams::write_output(std::string_view bytes) {
  if (on_page_) {
    host::terminal_write(bytes);
    return 0;
  }
  return host::write_stdout(bytes);
}

OsError StandardStreams::write_error_output(std::string_view bytes) {
  if (on_page_) {
    host::terminal_write(bytes);
    return 0;
  }
  return host::write_stderr(bytes);
}

std::string StandardStreams::describe(OsError error) const {
  return std::strerror(static_cast<int>(error));
}

void StandardStreams::exit_process(int status) {
  host::exit_program(status);
}

}  // namespace ragozo::web
