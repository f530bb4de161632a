// Plain reads and writes on Windows file handles (pipes, files, consoles).
#pragma once

#include <windows.h>

#include <string_view>

namespace ragozo::windows {

// Writes every byte, carrying on after partial writes. Returns 0, or the
// error code of the failure that stopped it.
unsigned long write_all(HANDLE handle, std::string_view bytes);

// Reads one byte, blocking; -1 at end of input, a broken pipe or a failed read.
int read_handle_byte(HANDLE handle);

// True when the handle is a console input buffer or screen buffer.
bool is_console(HANDLE handle);

}  // namespace ragozo::windows
