// Key events of the Windows console as plain values, and what each means to
// the answer line and to the key wait. No Windows headers: the console back
// end copies every key event record into a KeyEvent.
#pragma once

#include <cstdint>

#include "runtime/windows/wide_cp852.hpp"

namespace ragozo::windows {

// Virtual-key codes and control key states with the values Windows gives them.
namespace key {
inline constexpr std::uint16_t kShift = 0x10;
inline constexpr std::uint16_t kControl = 0x11;
inline constexpr std::uint16_t kAlt = 0x12;
inline constexpr std::uint16_t kCapsLock = 0x14;
inline constexpr std::uint16_t kNumLock = 0x90;
inline constexpr std::uint16_t kScrollLock = 0x91;
inline constexpr std::uint16_t kLeftShift = 0xA0;  // to kRightAlt: the left
inline constexpr std::uint16_t kRightAlt = 0xA5;   // and right Shift, Ctrl, Alt
inline constexpr std::uint32_t kRightAltPressed = 0x0001;
inline constexpr std::uint32_t kLeftAltPressed = 0x0002;
inline constexpr std::uint32_t kRightCtrlPressed = 0x0004;
inline constexpr std::uint32_t kLeftCtrlPressed = 0x0008;
}  // namespace key

struct KeyEvent {
  bool key_down = true;
  std::uint16_t virtual_key = 0;
  wchar_t character = 0;  // 0 when the key gives no character
  std::uint32_t control_keys = 0;
};

struct LineKey {
  enum class Kind : std::uint8_t {
    kCharacter,  // a printable character code page 852 holds, or Tab
    kBackspace,
    kEnter,
    kIgnored,
  };
  Kind kind = Kind::kIgnored;
  unsigned char cp852 = 0;

  friend bool operator==(const LineKey&, const LineKey&) = default;
};

// What a key event does to the answer line. Key presses count, and the
// release of Alt when it carries a character typed as Alt with keypad digits.
// Alt with a key (but not AltGr, which is Ctrl with Alt) is ignored, and so
// is every other key without a character code page 852 holds.
LineKey line_key(const KeyEvent& event, const WideCp852& cp852);

// True for a key press that ends the key wait: any key but Shift, Ctrl,
// Alt, Caps Lock, Num Lock and Scroll Lock on their own.
bool ends_key_wait(const KeyEvent& event);

}  // namespace ragozo::windows
