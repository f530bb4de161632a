/*
 * Checks how console key events become answer-line keys through `line_key()`, and which key events
 * end a key wait through `ends_key_wait()`. Each case builds a KeyEvent from its key-down flag,
 * virtual key, character and control-key flags, then compares the result with the key the answer
 * line should get, or with the default "ignored" key.
 */
#include "runtime/windows/key_events.hpp"

#include <gtest/gtest.h>

#include "runtime/windows/windows_test_support.hpp"

namespace ragozo {
namespace {

using windows::KeyEvent;
using windows::LineKey;
namespace key = windows::key;

// AltGr is given as right Alt together with left Ctrl; the cases expect it to yield its character,
// while Alt or Ctrl alone with a letter is ignored.
constexpr std::uint32_t kAltGr = key::kRightAltPressed | key::kLeftCtrlPressed;

// The fields are in this order: key down, virtual key, character, control-key flags.
KeyEvent press(std::uint16_t virtual_key, wchar_t character, std::uint32_t control_keys = 0) {
  return {true, virtual_key, character, control_keys};
}

KeyEvent release(std::uint16_t virtual_key, wchar_t character, std::uint32_t control_keys = 0) {
  return {false, virtual_key, character, control_keys};
}

TEST(WindowsKeyEvents, WhatEachKeyDoesToTheAnswerLine) {
  const windows::WideCp852 wide = testing::wide_cp852();
  // A default-built LineKey is what an event that does nothing to the line gives.
  const LineKey ignored{};
  const auto character = [](unsigned char c) { return LineKey{LineKey::Kind::kCharacter, c}; };
  const LineKey enter{LineKey::Kind::kEnter, 0};
  const LineKey backspace{LineKey::Kind::kBackspace, 0};
  struct Case {
    const char* what;
    KeyEvent event;
    LineKey expected;
  };
  for (const Case& c : {
           // The results follow the character, not the virtual key: "ő" narrows to 0x8B, "€" has
           // no byte and is dropped, and a release gives a character only for Alt, as after keypad
           // digits.
           Case{"letter", press('A', L'a'), character('a')},
           Case{"letter released", release('A', L'a'), ignored},
           Case{"Hungarian letter", press(0xDB, L'ő'), character(0x8B)},
           Case{"letter code page 852 lacks", press('E', L'€', kAltGr), ignored},
           Case{"AltGr symbol", press('V', L'@', kAltGr), character('@')},
           Case{"Alt with a letter", press('A', L'a', key::kLeftAltPressed), ignored},
           Case{"Alt released after keypad digits", release(key::kAlt, L'ű'), character(0xFB)},
           Case{"Tab", press(0x09, L'\t'), character('\t')},
           Case{"Enter", press(0x0D, L'\r'), enter},
           Case{"Ctrl+Enter", press(0x0D, L'\n', key::kLeftCtrlPressed), enter},
           Case{"Backspace", press(0x08, L'\b'), backspace},
           Case{"Ctrl+Backspace", press(0x08, 0x7F, key::kRightCtrlPressed), backspace},
           Case{"Escape", press(0x1B, 0x1B), ignored},
           Case{"Ctrl with a letter", press('A', 0x01, key::kLeftCtrlPressed), ignored},
           Case{"arrow key", press(0x25, 0), ignored},
           Case{"Shift alone", press(key::kShift, 0), ignored},
           Case{"lone surrogate", press(0, static_cast<wchar_t>(0xD83D)), ignored},
       }) {
    EXPECT_EQ(windows::line_key(c.event, wide), c.expected) << c.what;
  }
}

// Modifiers and locks, including those given only as raw virtual-key numbers, do not end the wait,
// even when pressed.
TEST(WindowsKeyEvents, EveryKeyPressButModifiersAndLocksEndsTheKeyWait) {
  for (const std::uint16_t modifier :
       {key::kShift, key::kControl, key::kAlt, key::kCapsLock, key::kNumLock, key::kScrollLock,
        std::uint16_t{0xA0}, std::uint16_t{0xA3}, key::kRightAlt}) {
    EXPECT_FALSE(windows::ends_key_wait(press(modifier, 0))) << "virtual key " << modifier;
  }
  // These presses end the wait even when they carry no character, as an arrow or function key
  // does.
  for (const KeyEvent& event : {press('A', L'a'), press(0x0D, L'\r'), press(0x1B, 0x1B),
                                press(0x25, 0), press(0x74, 0), press(0x5B, 0)}) {
    EXPECT_TRUE(windows::ends_key_wait(event)) << "virtual key " << event.virtual_key;
  }
  // A release never ends the wait.
  EXPECT_FALSE(windows::ends_key_wait(release('A', L'a')));
}

}  // namespace
}  // namespace ragozo
