// The console input mode while the program reads keys, from the mode it
// inherited. No Windows headers, so that the rule is tested everywhere.
#pragma once

#include <cstdint>

namespace ragozo::windows {

// Console input mode flags with the values Windows gives them.
namespace input_mode {
inline constexpr std::uint32_t kProcessedInput = 0x0001;
inline constexpr std::uint32_t kWindowInput = 0x0008;
inline constexpr std::uint32_t kVirtualTerminalInput = 0x0200;
}  // namespace input_mode

// Whatever a previous program left behind: Ctrl+C interrupts (processed
// input on), window size changes arrive as events (window input on), and
// keys arrive as key events, not as virtual-terminal sequences. Every other
// flag stays as inherited.
constexpr std::uint32_t reading_mode(std::uint32_t inherited) {
  return (inherited | input_mode::kProcessedInput | input_mode::kWindowInput) &
         ~input_mode::kVirtualTerminalInput;
}

}  // namespace ragozo::windows
