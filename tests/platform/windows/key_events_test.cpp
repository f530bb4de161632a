/*
 * Checks how decode_key turns one console key event into a Key, using the wide-to-code-page-852
 * table from the test support. A result is either nullopt (the event gives nothing), the shared
 * kOtherKey (a key that enters no character), or a specific Key. press and release build KeyEvent
 * values that differ only in the key-down flag. The first test goes through a table of cases, and
 * the second checks that modifiers and locks pressed alone give nothing.
 */
#include "platform/windows/key_events.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "platform/windows/windows_test_support.hpp"

namespace ragozo {
namespace {

using windows::KeyEvent;
namespace key = windows::key;

// AltGr arrives as right Alt together with left Ctrl, so AltGr cases carry both flags.
constexpr std::uint32_t kAltGr = key::kRightAltPressed | key::kLeftCtrlPressed;

// Fields in order: key down, virtual key, character, control key state.
KeyEvent press(std::uint16_t virtual_key, wchar_t character, std::uint32_t control_keys = 0) {
  return {true, virtual_key, character, control_keys};
}

KeyEvent release(std::uint16_t virtual_key, wchar_t character, std::uint32_t control_keys = 0) {
  return {false, virtual_key, character, control_keys};
}

TEST(WindowsKeyEvents, DecodesEachEventIntoAKey) {
  const windows::WideCp852& wide = testing::wide_cp852();
  const std::optional<Key> no_key;
  // nullopt leaves the key wait going, while kOtherKey is a key that still ends it without
  // entering a character.
  const std::optional<Key> other = kOtherKey;
  const auto character = [](unsigned char c) {
    return std::optional<Key>(Key{Key::Kind::kCharacter, c});
  };
  const std::optional<Key> enter = Key{Key::Kind::kEnter, 0};
  const std::optional<Key> backspace = Key{Key::Kind::kBackspace, 0};
  const std::optional<Key> end_of_input = Key{Key::Kind::kEndOfInput, 0};
  struct Case {
    const char* what;
    KeyEvent event;
    std::optional<Key> expected;
  };
  // Among releases, only the Alt release yields a key, the character composed on the keypad
  // digits. Ctrl+Enter and Ctrl+Backspace keep their meaning. Tab with Shift, a letter with Alt or
  // Ctrl, and keys with no character give other.
  for (const Case& c : {
           Case{"letter", press('A', L'a'), character('a')},
           Case{"letter released", release('A', L'a'), no_key},
           Case{"Hungarian letter", press(0xDB, L'ő'), character(0x8B)},
           Case{"letter code page 852 lacks", press('E', L'€', kAltGr), other},
           Case{"AltGr symbol", press('V', L'@', kAltGr), character('@')},
           Case{"Alt with a letter", press('A', L'a', key::kLeftAltPressed), other},
           Case{"Alt released after keypad digits", release(key::kAlt, L'ű'), character(0xFB)},
           Case{"Alt released alone", release(key::kAlt, 0), no_key},
           Case{"Tab", press(0x09, L'\t'), character('\t')},
           Case{"Shift+Tab", press(0x09, L'\t', key::kShiftPressed), other},
           Case{"Enter", press(0x0D, L'\r'), enter},
           Case{"Ctrl+Enter", press(0x0D, L'\n', key::kLeftCtrlPressed), enter},
           Case{"Backspace", press(0x08, L'\b'), backspace},
           Case{"Ctrl+Backspace", press(0x08, 0x7F, key::kRightCtrlPressed), backspace},
           Case{"Ctrl+Z", press('Z', 0x1A, key::kLeftCtrlPressed), end_of_input},
           Case{"Escape", press(0x1B, 0x1B), other},
           Case{"Ctrl with a letter", press('A', 0x01, key::kLeftCtrlPressed), other},
           Case{"arrow key", press(0x25, 0), other},
           Case{"function key", press(0x74, 0), other},
           Case{"Windows key", press(0x5B, 0), other},
           Case{"lone surrogate", press(0, static_cast<wchar_t>(0xD83D)), other},
       }) {
    // The case name is streamed so a failure names its row.
    EXPECT_EQ(windows::decode_key(c.event, wide), c.expected) << c.what;
  }
}

// Modifiers and locks pressed alone are no key: they neither enter the
// line nor end the key wait.
TEST(WindowsKeyEvents, ModifiersAndLocksAloneAreNoKey) {
  const windows::WideCp852& wide = testing::wide_cp852();
  for (const std::uint16_t modifier :
       {key::kShift, key::kControl, key::kAlt, key::kCapsLock, key::kNumLock, key::kScrollLock,
        std::uint16_t{0xA0}, std::uint16_t{0xA3}, key::kRightAlt}) {
    // Pressed with no character, each must give nullopt rather than kOtherKey.
    EXPECT_EQ(windows::decode_key(press(modifier, 0), wide), std::nullopt)
        << "virtual key " << modifier;
  }
}

}  // namespace
}  // namespace ragozo
