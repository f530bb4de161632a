// Plain reads and writes on Windows file handles (pipes, files, consoles).
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace ragozo::windows {

// Writes every byte, carrying on after partial writes. Returns 0, or the
// error code of the failure that stopped it.
unsigned long write_all(HANDLE handle, std::string_view bytes);

// Reads one byte, blocking; -1 at end of input, a broken pipe or a failed read.
int read_handle_byte(HANDLE handle);

// Reads what is there, up to the span's size, blocking; the number of bytes
// read, 0 at end of input, a broken pipe or a failed read.
std::size_t read_handle_block(HANDLE handle, std::span<char> into);

// Reads exactly the span's size, blocking; false when the input ends or a
// read fails first.
bool read_handle_exactly(HANDLE handle, std::span<char> into);

// Copies what waits in a pipe, up to the span's size, into the span without
// taking it and without waiting: the number of bytes, 0 when nothing waits
// yet; -1 at the end of input (a broken pipe); std::nullopt when the handle
// is no pipe that can be looked into.
std::optional<long> peek_pipe(HANDLE handle, std::span<char> into);

// True when the handle is a file on disk, whose position can be moved.
bool is_disk_file(HANDLE handle);

// Moves a disk file's position back by `count` bytes.
void move_back(HANDLE handle, std::size_t count);

// Takes the next byte if it is an LF already there: a file gives any other
// byte back, a pipe is looked into without taking from it.
void take_waiting_line_feed(HANDLE handle);

// True when the handle is a console input buffer or screen buffer.
bool is_console(HANDLE handle);

}  // namespace ragozo::windows
