/*
 * Win32 file calls for the standard streams: whole writes, blocking reads of one byte, a block or
 * an exact count, a pipe looked into without taking, and a disk file's position moved back. Each
 * read and peek is capped at 1 MiB per call. Failures come back as error codes, counts, -1 or
 * std::nullopt.
 */
#include "platform/windows/handle_io.hpp"

#include <algorithm>

namespace ragozo::windows {

unsigned long write_all(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    // At most 1 MiB per call, so 3 MiB go out in three writes and each count fits a DWORD.
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 20U));
    DWORD written = 0;
    if (WriteFile(handle, bytes.data(), chunk, &written, nullptr) == FALSE) {
      const DWORD error = GetLastError();
      // A failure that sets no error code must still differ from success, which is 0.
      return error != 0 ? error : ERROR_WRITE_FAULT;
    }
    // A call that succeeds but writes nothing would otherwise loop forever.
    if (written == 0) {
      return ERROR_WRITE_FAULT;
    }
    bytes.remove_prefix(written);
  }
  return 0;
}

int read_handle_byte(HANDLE handle) {
  char byte = 0;
  if (read_handle_block(handle, {&byte, 1}) != 1) {
    return -1;
  }
  // Passing through unsigned char makes a 0xFF byte 255, so it never collides with -1.
  return static_cast<unsigned char>(byte);
}

std::size_t read_handle_block(HANDLE handle, std::span<char> into) {
  const auto size = static_cast<DWORD>(std::min<std::size_t>(into.size(), 1U << 20U));
  DWORD got = 0;
  if (ReadFile(handle, into.data(), size, &got, nullptr) == FALSE) {
    return 0;
  }
  return got;
}

bool read_handle_exactly(HANDLE handle, std::span<char> into) {
  while (!into.empty()) {
    const std::size_t got = read_handle_block(handle, into);
    if (got == 0) {
      return false;
    }
    into = into.subspan(got);
  }
  return true;
}

std::optional<long> peek_pipe(HANDLE handle, std::span<char> into) {
  if (GetFileType(handle) != FILE_TYPE_PIPE) {
    return std::nullopt;
  }
  const auto size = static_cast<DWORD>(std::min<std::size_t>(into.size(), 1U << 20U));
  DWORD got = 0;
  if (PeekNamedPipe(handle, into.data(), size, &got, nullptr, nullptr) == FALSE) {
    if (GetLastError() == ERROR_BROKEN_PIPE) {
      return -1;
    }
    return std::nullopt;
  }
  return static_cast<long>(got);
}

bool is_disk_file(HANDLE handle) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetFileType(handle) == FILE_TYPE_DISK;
}

void move_back(HANDLE handle, std::size_t count) {
  if (count > 0) {
    LARGE_INTEGER distance{};
    distance.QuadPart = -static_cast<LONGLONG>(count);
    SetFilePointerEx(handle, distance, nullptr, FILE_CURRENT);
  }
}

void take_waiting_line_feed(HANDLE handle) {
  unsigned char byte = 0;
  DWORD got = 0;
  switch (GetFileType(handle)) {
    case FILE_TYPE_DISK:
      // At end of file nothing is read and nothing is moved; any byte other than LF is put back by
      // moving one byte back.
      if (ReadFile(handle, &byte, 1, &got, nullptr) != FALSE && got == 1 && byte != '\n') {
        LARGE_INTEGER back{};
        back.QuadPart = -1;
        SetFilePointerEx(handle, back, nullptr, FILE_CURRENT);
      }
      return;
    case FILE_TYPE_PIPE: {
      DWORD available = 0;
      if (PeekNamedPipe(handle, &byte, 1, &got, &available, nullptr) != FALSE && got == 1 &&
          byte == '\n') {
        ReadFile(handle, &byte, 1, &got, nullptr);
      }
      return;
    }
    default:
      return;
  }
}

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetConsoleMode(handle, &mode) != FALSE;
}

}  // namespace ragozo::windows
