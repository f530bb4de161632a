// The Windows back end: the console window when standard input is a console,
// otherwise standard input and output alone; texts in UTF-8.
#include <windows.h>

#include <memory>

#include "core/port/port.hpp"
#include "core/text/cp852_utf8.hpp"
#include "platform/windows/handle_io.hpp"
#include "platform/windows/standard_streams.hpp"
#include "platform/windows/window_device.hpp"

namespace ragozo {

namespace {

// The screen buffer to draw on: standard output when it is the console,
// otherwise the console's own, as when standard output is redirected. With
// no screen buffer at all there is nowhere to draw: the answers are then
// read as lines, as from redirected input.
std::unique_ptr<TerminalPort> open_console_window(HANDLE input) {
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  bool owned = false;
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(output, &info) == FALSE) {
    output = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    owned = output != INVALID_HANDLE_VALUE;
    if (!owned || GetConsoleScreenBufferInfo(output, &info) == FALSE) {
      if (owned) {
        CloseHandle(output);
      }
      return nullptr;
    }
  }
  return std::make_unique<windows::WindowDevice>(input, output, owned);
}

}  // namespace

Platform open_platform() {
  Platform platform{std::make_unique<windows::StandardStreams>(), nullptr,
                    Cp852Codec(cp852_utf8_table())};
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  if (windows::is_console(input)) {
    platform.terminal = open_console_window(input);
  }
  return platform;
}

}  // namespace ragozo
