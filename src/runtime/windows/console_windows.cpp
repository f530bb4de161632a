// Chooses the Windows console: the console window when standard input is a
// console, otherwise scripted standard input and output.
#include <windows.h>

#include <memory>

#include "runtime/console.hpp"
#include "runtime/cp852_utf8.hpp"
#include "runtime/interactive_console.hpp"
#include "runtime/scripted_console.hpp"
#include "runtime/windows/handle_io.hpp"
#include "runtime/windows/standard_streams.hpp"
#include "runtime/windows/window_device.hpp"

namespace ragozo {

namespace {

std::unique_ptr<Console> scripted_console(HANDLE input) {
  return std::make_unique<ScriptedConsole>(
      Cp852Codec(cp852_utf8_table()),
      std::make_unique<windows::StandardStreams>(input, GetStdHandle(STD_OUTPUT_HANDLE)));
}

// The screen buffer to draw on: standard output when it is the console,
// otherwise the console's own, as when standard output is redirected. With
// no screen buffer at all there is nowhere to draw: the answers are then
// read as lines, as from redirected input.
std::unique_ptr<Console> open_console_window(HANDLE input) {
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
      return scripted_console(input);
    }
  }
  return std::make_unique<InteractiveConsole>(
      std::make_unique<windows::WindowDevice>(input, output, owned));
}

}  // namespace

std::unique_ptr<Console> open_console() {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  if (windows::is_console(input)) {
    return open_console_window(input);
  }
  return scripted_console(input);
}

}  // namespace ragozo
