// What the program reaches of its JavaScript host: the terminal on the web
// page, or standard input and output when it runs under node without a page.
// Every call into JavaScript is here; the rest of the back end is C++ only.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace ragozo::web::host {

// True when the page gave the program a terminal to run in.
bool has_terminal();

// The terminal on the page.
void terminal_write(std::string_view bytes);
int terminal_columns();
int terminal_rows();

// What the terminal delivered: the UTF-8 bytes of one piece of typed input
// (one key, a composed character or a paste), or a change of its size; or
// nothing within the time given.
struct Resized {};
struct TimedOut {};
using TerminalInput = std::variant<std::string, Resized, TimedOut>;
// Waits for the next input without blocking the page: the program is paused
// and resumed when the input arrives, or after `timeout_ms` when that is not
// negative.
TerminalInput wait_terminal_input(int timeout_ms = -1);

// Standard input and output under node, unbuffered.
// The next byte of standard input, or -1 at its end.
int read_stdin_byte();
// Each gives 0, or the errno value of the failure.
int write_stdout(std::string_view bytes);
int write_stderr(std::string_view bytes);

// Ends the program with the status; the host learns it and shows it (page) or
// makes it the process's exit status (node).
[[noreturn]] void exit_program(int status);

}  // namespace ragozo::web::host
