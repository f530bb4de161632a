#include "platform/windows/console_input.hpp"

namespace ragozo::windows {

// The values key_events.hpp declares without the Windows headers, so that the
// host's unit tests can use them, are the system's own.
static_assert(key::kShift == VK_SHIFT && key::kControl == VK_CONTROL && key::kAlt == VK_MENU);
static_assert(key::kCapsLock == VK_CAPITAL && key::kNumLock == VK_NUMLOCK &&
              key::kScrollLock == VK_SCROLL);
static_assert(key::kLeftShift == VK_LSHIFT && key::kRightAlt == VK_RMENU);
static_assert(kWaitWithoutEnd == INFINITE);
static_assert(key::kRightAltPressed == RIGHT_ALT_PRESSED &&
              key::kLeftAltPressed == LEFT_ALT_PRESSED &&
              key::kRightCtrlPressed == RIGHT_CTRL_PRESSED &&
              key::kLeftCtrlPressed == LEFT_CTRL_PRESSED && key::kShiftPressed == SHIFT_PRESSED);

namespace {

InputRecord record_of(const INPUT_RECORD& record) {
  InputRecord result;
  if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
    result.kind = InputRecord::Kind::kWindowSize;
  } else if (record.EventType == KEY_EVENT) {
    const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
    result.kind = InputRecord::Kind::kKey;
    result.key = {key.bKeyDown != FALSE, key.wVirtualKeyCode, key.uChar.UnicodeChar,
                  key.dwControlKeyState};
    result.repeats = key.wRepeatCount;
  }
  return result;
}

}  // namespace

// A read that gives no record (the console may take an event for itself)
// waits again.
std::optional<InputRecord> ConsoleInput::take() {
  for (;;) {
    INPUT_RECORD record{};
    DWORD read = 0;
    if (WaitForSingleObject(input_, INFINITE) != WAIT_OBJECT_0 ||
        ReadConsoleInputW(input_, &record, 1, &read) == FALSE) {
      return std::nullopt;
    }
    if (read == 1) {
      return record_of(record);
    }
  }
}

std::optional<InputRecord> ConsoleInput::peek(TimePoint deadline) {
  INPUT_RECORD record{};
  DWORD count = 0;
  const DWORD wait = wait_milliseconds(deadline, real_clock().now());
  if (WaitForSingleObject(input_, wait) != WAIT_OBJECT_0 ||
      PeekConsoleInputW(input_, &record, 1, &count) == FALSE || count != 1) {
    return std::nullopt;
  }
  return record_of(record);
}

}  // namespace ragozo::windows
