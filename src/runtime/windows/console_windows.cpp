// Chooses the Windows console: the console window when standard input is a
// console, otherwise scripted standard input and output.
#include <windows.h>

#include <array>
#include <memory>

#include "runtime/console.hpp"
#include "runtime/interactive_console.hpp"
#include "runtime/scripted_console.hpp"
#include "runtime/windows/handle_io.hpp"
#include "runtime/windows/standard_streams.hpp"
#include "runtime/windows/wide_cp852.hpp"
#include "runtime/windows/window_device.hpp"

namespace ragozo {

namespace {

constexpr UINT kCodePage852 = 852;

// Code page 852 as the system knows it. Without it (it comes with every
// Windows, but a trimmed system may lack it) the lower half still serves.
windows::WideCp852 system_cp852() {
  std::array<wchar_t, 256> wide{};
  wide.fill(windows::WideCp852::kNone);
  const bool known = IsValidCodePage(kCodePage852) != FALSE;
  for (std::size_t b = 0; b < wide.size(); ++b) {
    const char byte = static_cast<char>(b);
    wchar_t character = 0;
    if (known &&
        MultiByteToWideChar(kCodePage852, MB_ERR_INVALID_CHARS, &byte, 1, &character, 1) == 1) {
      wide[b] = character;
    } else if (b < 0x80) {
      wide[b] = static_cast<wchar_t>(b);
    }
  }
  return windows::WideCp852(wide);
}

std::unique_ptr<Console> scripted_console(HANDLE input, windows::WideCp852 cp852) {
  Cp852Codec utf8 = cp852.utf8_codec();
  return std::make_unique<ScriptedConsole>(
      std::move(utf8), std::make_unique<windows::StandardStreams>(
                           input, GetStdHandle(STD_OUTPUT_HANDLE), std::move(cp852)));
}

// The screen buffer to draw on: standard output when it is the console,
// otherwise the console's own, as when standard output is redirected. With
// no screen buffer at all there is nowhere to draw: the answers are then
// read as lines, as from redirected input.
std::unique_ptr<Console> open_console_window(HANDLE input, windows::WideCp852 cp852) {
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
      return scripted_console(input, std::move(cp852));
    }
  }
  return std::make_unique<InteractiveConsole>(
      std::make_unique<windows::WindowDevice>(input, output, owned, std::move(cp852)));
}

}  // namespace

std::unique_ptr<Console> open_console() {
  windows::WideCp852 cp852 = system_cp852();
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  if (windows::is_console(input)) {
    return open_console_window(input, std::move(cp852));
  }
  return scripted_console(input, std::move(cp852));
}

}  // namespace ragozo
