/*
 * Turns a console key event into what it means for the answer line and for the key wait, and the
 * code page 852 table decides which characters the line can take.
 */
#include "runtime/windows/key_events.hpp"

namespace ragozo::windows {

namespace {

constexpr wchar_t kBackspace = 0x08;
constexpr wchar_t kTab = 0x09;
constexpr wchar_t kLf = 0x0A;
constexpr wchar_t kCr = 0x0D;
constexpr wchar_t kDel = 0x7F;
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

}  // namespace

LineKey line_key(const KeyEvent& event, const WideCp852& cp852) {
  // Alt with keypad digits delivers its character on the Alt release, so that release is the only
  // key-up that counts.
  const bool alt_release = !event.key_down && event.virtual_key == key::kAlt;
  if ((!event.key_down && !alt_release) || event.character == 0) {
    return {};
  }
  const bool alt = holds(event, key::kLeftAltPressed | key::kRightAltPressed);
  const bool ctrl = holds(event, key::kLeftCtrlPressed | key::kRightCtrlPressed);
  // AltGr sets both Alt and Ctrl, so only Alt without Ctrl is dropped: control_keys 0x0002 ignores
  // the key, 0x000A (left Alt with left Ctrl) keeps it.
  if (alt && !ctrl && !alt_release) {
    return {};
  }
  switch (event.character) {
    case kCr:
    case kLf:
      return {LineKey::Kind::kEnter, 0};
    case kBackspace:
    case kDel:
      return {LineKey::Kind::kBackspace, 0};
    case kTab:
      return {LineKey::Kind::kCharacter, static_cast<unsigned char>(kTab)};
    default:
      break;
  }
  if (event.character < kFirstPrintable) {
    return {};
  }
  // A character the code page lacks, or one that narrows to a control byte or DEL, is ignored.
  const auto narrowed = cp852.narrow(event.character);
  if (!narrowed || *narrowed < kFirstPrintable || *narrowed == kDel) {
    return {};
  }
  return {LineKey::Kind::kCharacter, *narrowed};
}

bool ends_key_wait(const KeyEvent& event) {
  return event.key_down && !is_modifier_or_lock(event.virtual_key);
}

}  // namespace ragozo::windows
