#include "platform/web/host.hpp"

#include <emscripten.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace {

// The bodies below are JavaScript, which clang-format would break apart.
// clang-format off

// The page hands the program its terminal as Module.terminal (see
// web/page.js): write(bytes), columns(), rows() and nextInput(timeoutMs), a
// promise of the next piece of input as a Uint8Array, null when the terminal
// was resized, or undefined when timeoutMs (if not negative) ran out first.

EM_JS(int, ragozo_has_terminal, (), { return Module.terminal ? 1 : 0; });

EM_JS(void, ragozo_terminal_write, (const char* data, int size), {
  Module.terminal.write(HEAPU8.slice(data, data + size));
});

EM_JS(int, ragozo_terminal_columns, (), { return Module.terminal.columns(); });
EM_JS(int, ragozo_terminal_rows, (), { return Module.terminal.rows(); });

// Waits for the next input, for at most timeout_ms when that is not
// negative, and keeps it; gives its length in bytes, -1 when the terminal was
// resized, or -2 when the time ran out first.
EM_ASYNC_JS(int, ragozo_wait_terminal_input, (int timeout_ms), {
  const input = await Module.terminal.nextInput(timeout_ms);
  if (input === undefined) {
    return -2;
  }
  Module.terminalInput = input;
  return input === null ? -1 : input.length;
});

// Copies the input kept by ragozo_wait_terminal_input.
EM_JS(void, ragozo_take_terminal_input, (char* buffer), {
  HEAPU8.set(Module.terminalInput, buffer);
  Module.terminalInput = null;
});

// Reads from the current offset of standard input, so that a file as input
// is left positioned after the last byte the program used. A non-blocking
// pipe is waited for.
EM_JS(int, ragozo_read_stdin_byte, (), {
  const fs = require('fs');
  const buffer = new Uint8Array(1);
  for (;;) {
    try {
      return fs.readSync(0, buffer, 0, 1, null) === 1 ? buffer[0] : -1;
    } catch (e) {
      if (e.code !== 'EAGAIN') {
        return -1;
      }
      Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, 10);
    }
  }
});

// Writes all bytes to the descriptor, waiting while a non-blocking stream is
// full. On failure gives 1 and the error's code (such as "ENOSPC") in `code`.
EM_JS(int, ragozo_write_fd, (int fd, const char* data, int size, char* code, int code_size), {
  const fs = require('fs');
  let bytes = HEAPU8.subarray(data, data + size);
  while (bytes.length > 0) {
    try {
      bytes = bytes.subarray(fs.writeSync(fd, bytes));
    } catch (e) {
      if (e.code !== 'EAGAIN') {
        stringToUTF8(String(e.code), code, code_size);
        return 1;
      }
      Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, 10);
    }
  }
  return 0;
});

// clang-format on

// The errno value for node's code of a failed write; the errors a write of a
// standard stream meets, others as EIO.
int errno_of(std::string_view code) {
  constexpr std::array<std::pair<std::string_view, int>, 6> kErrors{{
      {"ENOSPC", ENOSPC},
      {"EBADF", EBADF},
      {"EPIPE", EPIPE},
      {"EFBIG", EFBIG},
      {"EDQUOT", EDQUOT},
      {"EINVAL", EINVAL},
  }};
  for (const auto& [name, value] : kErrors) {
    if (name == code) {
      return value;
    }
  }
  return EIO;
}

int write_fd(int fd, std::string_view bytes) {
  std::array<char, 32> code{};
  if (ragozo_write_fd(fd, bytes.data(), static_cast<int>(bytes.size()), code.data(),
                      static_cast<int>(code.size())) == 0) {
    return 0;
  }
  return errno_of(code.data());
}

}  // namespace

namespace ragozo::web::host {

bool has_terminal() {
  return ragozo_has_terminal() != 0;
}

void terminal_write(std::string_view bytes) {
  ragozo_terminal_write(bytes.data(), static_cast<int>(bytes.size()));
}

int terminal_columns() {
  return ragozo_terminal_columns();
}

int terminal_rows() {
  return ragozo_terminal_rows();
}

TerminalInput wait_terminal_input(int timeout_ms) {
  const int size = ragozo_wait_terminal_input(timeout_ms);
  if (size == -2) {
    return TimedOut{};
  }
  if (size < 0) {
    return Resized{};
  }
  std::string bytes(static_cast<std::size_t>(size), '\0');
  ragozo_take_terminal_input(bytes.data());
  return bytes;
}

int read_stdin_byte() {
  return ragozo_read_stdin_byte();
}

int write_stdout(std::string_view bytes) {
  return write_fd(1, bytes);
}

int write_stderr(std::string_view bytes) {
  return write_fd(2, bytes);
}

void exit_program(int status) {
  // Throws the runtime's ExitStatus out of main, through Asyncify's resumption
  // if the program had waited: the host's promise of main's result is
  // rejected with it and reads the status from it (web/page.js,
  // web/node_main.js).
  std::_Exit(status);
}

}  // namespace ragozo::web::host
