/*
 * Turns a console key event into one of the shared keys. Releases and lone modifiers give nothing.
 * Control characters map to Enter, Backspace, end of input or Tab. Other characters count only
 * when code page 852 holds them as printable bytes, and anything else becomes kOtherKey.
 */
#include "platform/windows/key_events.hpp"

#include "core/text/control_codes.hpp"

namespace ragozo::windows {

namespace {

constexpr wchar_t kBackspace = code::kBackspace;
constexpr wchar_t kTab = code::kTab;
constexpr wchar_t kLf = code::kLf;
constexpr wchar_t kCr = code::kCr;
constexpr wchar_t kCtrlZ = code::kCtrlZ;
constexpr wchar_t kDel = code::kDel;
constexpr wchar_t kFirstPrintable = 0x20;

bool holds(const KeyEvent& event, std::uint32_t states) {
  return (event.control_keys & states) != 0;
}

bool is_modifier_or_lock(std::uint16_t virtual_key) {
  switch (virtual_key) {
    case key::kShift:
    case key::kControl:
    case key::kAlt:
    case key::kCapsLock:
    case key::kNumLock:
    case key::kScrollLock:
      return true;
    default:
      return virtual_key >= key::kLeftShift && virtual_key <= key::kRightAlt;
  }
}

// The key of a printable character code page 852 holds.
std::optional<Key> printable(wchar_t character, const WideCp852& cp852) {
  // Characters below 0x20 never reach the code page; a character it cannot hold, or one that
  // narrows to a control byte or DEL, gives no key.
  const auto narrowed = character >= kFirstPrintable ? cp852.narrow(character) : std::nullopt;
  if (!narrowed || *narrowed < kFirstPrintable || *narrowed == kDel) {
    return std::nullopt;
  }
  return Key{Key::Kind::kCharacter, *narrowed};
}

}  // namespace

std::optional<Key> decode_key(const KeyEvent& event, const WideCp852& cp852) {
  const bool alt_release = !event.key_down && event.virtual_key == key::kAlt;
  if (alt_release) {
    return printable(event.character, cp852);
  }
  if (!event.key_down || is_modifier_or_lock(event.virtual_key)) {
    return std::nullopt;
  }
  const bool alt = holds(event, key::kLeftAltPressed | key::kRightAltPressed);
  const bool ctrl = holds(event, key::kLeftCtrlPressed | key::kRightCtrlPressed);
  // Requiring Alt without Ctrl lets AltGr, reported as Ctrl with Alt, still type its characters.
  if (event.character == 0 || (alt && !ctrl)) {
    return kOtherKey;
  }
  switch (event.character) {
    case kCr:
    case kLf:
      return Key{Key::Kind::kEnter, 0};
    case kBackspace:
    case kDel:
      return Key{Key::Kind::kBackspace, 0};
    case kCtrlZ:
      return Key{Key::Kind::kEndOfInput, 0};
    case kTab:
      if (holds(event, key::kShiftPressed)) {
        return kOtherKey;
      }
      return Key{Key::Kind::kCharacter, static_cast<unsigned char>(kTab)};
    default:
      break;
  }
  // A control character not named above, such as 0x01, falls through here and, being below 0x20,
  // becomes kOtherKey.
  return printable(event.character, cp852).value_or(kOtherKey);
}

}  // namespace ragozo::windows
