/*
 * Gives the core standard input, output and error on Windows. The constructor decides once how
 * input is read: a disk file goes through a ReadAhead buffer, wrapped by Utf16Input when the file
 * starts with the UTF-16 mark. Any other handle is read byte by byte, and a pipe is looked into to
 * skip a line's rest. Unread buffered bytes go back to the file position in the destructor or
 * exit_process.
 */
#include "platform/windows/standard_streams.hpp"

#include <cstdio>
#include <functional>
#include <span>
#include <string>

#include "platform/windows/handle_io.hpp"

namespace ragozo::windows {

namespace {

std::wstring widen_utf8(std::string_view utf8) {
  const int size = static_cast<int>(utf8.size());
  // The first call only measures, and an empty input measures 0 and gives an empty string.
  std::wstring wide(
      static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)),
      L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

std::string narrow_utf8(std::wstring_view wide) {
  const int size = static_cast<int>(wide.size());
  std::string utf8(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), size,
                                                                nullptr, 0, nullptr, nullptr)),
                   '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), static_cast<int>(utf8.size()),
                      nullptr, nullptr);
  return utf8;
}

// What a console shows is its own business: a failure there is no failed
// write of the program's output.
void write_console(HANDLE console, std::string_view utf8) {
  const std::wstring wide = widen_utf8(utf8);
  DWORD written = 0;
  WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
}

}  // namespace

StandardStreams::StandardStreams()
    : input_(GetStdHandle(STD_INPUT_HANDLE)),
      output_(GetStdHandle(STD_OUTPUT_HANDLE)),
      error_(GetStdHandle(STD_ERROR_HANDLE)),
      output_is_console_(is_console(output_)),
      error_is_console_(is_console(error_)) {
  if (is_disk_file(input_)) {
    file_.emplace();
    if (take_utf16_mark()) {
      utf16_.emplace();
    }
  }
}

bool StandardStreams::take_utf16_mark() {
  std::size_t taken = 0;
  // The variable taken counts only bytes really read, so a short file is not moved back past its
  // start. For a file starting with 'A', the first byte mismatches, taken is 1, and the position
  // moves back by the unread read-ahead plus 1, to the start.
  for (const unsigned char mark : Utf16Input::kMark) {
    const int byte = file_->next(std::bind_front(&StandardStreams::read_block, this));
    taken += byte >= 0 ? 1 : 0;
    if (byte != mark) {
      move_back(input_, file_->give_back() + taken);
      return false;
    }
  }
  return true;
}

StandardStreams::~StandardStreams() {
  give_back_unread();
}

int StandardStreams::read_input() {
  // Anything but a disk file is read unbuffered, so no byte beyond what is taken leaves a pipe or
  // console.
  if (!file_) {
    return read_handle_byte(input_);
  }
  const auto next_byte = [this] {
    return file_->next(std::bind_front(&StandardStreams::read_block, this));
  };
  return utf16_ ? utf16_->next(next_byte) : next_byte();
}

std::size_t StandardStreams::read_block(std::span<char> into) {
  return read_handle_block(input_, into);
}

void StandardStreams::give_back_unread() {
  if (file_) {
    move_back(input_, file_->give_back());
  }
}

int StandardStreams::pass_over_line() {
  if (utf16_) {
    // A UTF-16 file's line end is two bytes: its characters are converted
    // one by one.
    return ProcessPort::pass_over_line();
  }
  if (file_) {
    return file_->pass_over_line(std::bind_front(&StandardStreams::read_block, this));
  }
  // peek_pipe gives std::nullopt for a handle that is no pipe. can_look_ahead_ then stays false,
  // so later lines skip the look and go straight to the byte-wise default.
  if (can_look_ahead_) {
    if (const auto end = pass_over_line_in_pipe()) {
      return *end;
    }
    can_look_ahead_ = false;
  }
  return ProcessPort::pass_over_line();
}

std::optional<int> StandardStreams::pass_over_line_in_pipe() {
  if (!looked_at_) {
    looked_at_.reset(new char[ReadAhead::kBlockSize]);  // left uninitialised: filled by each look
  }
  const std::span<char> buffer(looked_at_.get(), ReadAhead::kBlockSize);
  for (;;) {
    const auto looked = peek_pipe(input_, buffer);
    if (!looked) {
      return std::nullopt;
    }
    if (*looked < 0) {
      return -1;
    }
    if (*looked == 0) {
      // Nothing waits yet: one byte is waited for and taken, as a byte read
      // would.
      const int byte = read_handle_byte(input_);
      // A blocking read here, rather than another look, keeps the loop from spinning while the
      // pipe stays empty.
      if (byte < 0 || byte == '\n' || byte == '\r') {
        return byte;
      }
      continue;
    }
    // Exactly the bytes looked at up to the line end are taken: what follows
    // it stays in the pipe.
    const std::span<char> looked_at = buffer.first(static_cast<std::size_t>(*looked));
    const char* const end = find_line_end(looked_at);
    // For a pipe holding abc, LF, xyz, the look copies 7 bytes, end points at index 3, and 4 bytes
    // are taken, leaving xyz. Without a line end, every looked byte is taken and the loop looks
    // again.
    const std::size_t taken =
        end != nullptr ? static_cast<std::size_t>(end - buffer.data()) + 1 : looked_at.size();
    if (!read_handle_exactly(input_, buffer.first(taken))) {
      return -1;
    }
    if (end != nullptr) {
      return static_cast<unsigned char>(*end);
    }
  }
}

void StandardStreams::take_waiting_line_feed() {
  if (!file_) {
    windows::take_waiting_line_feed(input_);
    return;
  }
  if (utf16_) {
    return;  // a line feed there is two bytes: nothing is taken
  }
  file_->take_if('\n', std::bind_front(&StandardStreams::read_block, this));
}

OsError StandardStreams::write_output(std::string_view bytes) {
  // The console's result is ignored, so output to a console always reports 0.
  if (output_is_console_) {
    write_console(output_, bytes);
    return 0;
  }
  return static_cast<OsError>(write_all(output_, bytes));
}

OsError StandardStreams::write_error_output(std::string_view bytes) {
  if (error_is_console_) {
    write_console(error_, bytes);
    return 0;
  }
  return static_cast<OsError>(write_all(error_, bytes));
}

std::string StandardStreams::describe(OsError error) const {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(error), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // With no message, text stays null and length 0, so the result falls back to the error number.
  std::wstring message(text != nullptr ? text : L"", length);
  LocalFree(text);
  // Trailing line breaks, spaces and periods are cut, so a message ending in a period, CR and LF
  // loses all three.
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                              message.back() == L' ' || message.back() == L'.')) {
    message.pop_back();
  }
  return message.empty() ? "error " + std::to_string(error) : narrow_utf8(message);
}

void StandardStreams::exit_process(int status) {
  // ExitProcess does not unwind the stack, so the destructor's give-back would never run. C
  // streams are flushed for the same reason.
  give_back_unread();
  std::fflush(nullptr);
  ExitProcess(static_cast<UINT>(status));
}

}  // namespace ragozo::windows
