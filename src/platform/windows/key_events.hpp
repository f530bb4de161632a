// Key events of the Windows console as plain values, decoded into the keys
// of the shared answer line and key wait. No Windows headers: the console
// back end copies every key event record into a KeyEvent.
#pragma once

#include <cstdint>
#include <optional>

#include "core/port/key.hpp"

#include "platform/windows/wide_cp852.hpp"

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
inline constexpr std::uint32_t kShiftPressed = 0x0010;
}  // namespace key

struct KeyEvent {
  bool key_down = true;
  std::uint16_t virtual_key = 0;
  wchar_t character = 0;  // 0 when the key gives no character
  std::uint32_t control_keys = 0;
};

// The key a key event gives, or std::nullopt for an event that is no key
// press: a release, or Shift, Ctrl, Alt, Caps Lock, Num Lock or Scroll Lock
// on their own. The release of Alt counts when it carries a character typed
// as Alt with keypad digits. Alt with a key (but not AltGr, which is Ctrl
// with Alt), Shift+Tab and every key without a printable character code
// page 852 holds give an other key. Ctrl+Z marks the end of input, as in the
// console's own line input.
std::optional<Key> decode_key(const KeyEvent& event, const WideCp852& cp852);

}  // namespace ragozo::windows
