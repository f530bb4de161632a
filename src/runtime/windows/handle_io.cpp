/*
 * Thin wrappers that turn the results of WriteFile, ReadFile and GetConsoleMode into plain values.
 */
#include "runtime/windows/handle_io.hpp"

#include <algorithm>

namespace ragozo::windows {

unsigned long write_all(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    // Each write is at most 1 MiB (1 << 20 bytes), so the size always fits a DWORD.
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 20U));
    DWORD written = 0;
    if (WriteFile(handle, bytes.data(), chunk, &written, nullptr) == FALSE) {
      const DWORD error = GetLastError();
      // A failure without an error code still returns nonzero, so 0 means only success.
      return error != 0 ? error : ERROR_WRITE_FAULT;
    }
    // A successful write of zero bytes would loop forever; it counts as a failure.
    if (written == 0) {
      return ERROR_WRITE_FAULT;
    }
    bytes.remove_prefix(written);
  }
  return 0;
}

int read_handle_byte(HANDLE handle) {
  unsigned char byte = 0;
  DWORD got = 0;
  // A successful read of zero bytes is end of input.
  if (ReadFile(handle, &byte, 1, &got, nullptr) == FALSE || got != 1) {
    return -1;
  }
  return byte;
}

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  // GetConsoleMode succeeds only on console handles.
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetConsoleMode(handle, &mode) != FALSE;
}

}  // namespace ragozo::windows
