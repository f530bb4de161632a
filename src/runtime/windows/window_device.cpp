/*
 * Adapts the console window to the console device. The window's layout at construction fixes where
 * text goes. Input records are read one at a time and turned into decoded keys or resize notices,
 * and a held key's repeat count is replayed, one key per call, before the next record is read.
 * Drawing and width go to the window text layer, and the input mode object switches reading on and
 * off.
 */
#include "runtime/windows/window_device.hpp"

namespace ragozo::windows {

// The values key_events.hpp declares without the Windows headers, so that the
// host's unit tests can use them, are the system's own.
static_assert(key::kShift == VK_SHIFT && key::kControl == VK_CONTROL && key::kAlt == VK_MENU);
static_assert(key::kCapsLock == VK_CAPITAL && key::kNumLock == VK_NUMLOCK &&
              key::kScrollLock == VK_SCROLL);
static_assert(key::kLeftShift == VK_LSHIFT && key::kRightAlt == VK_RMENU);
static_assert(key::kRightAltPressed == RIGHT_ALT_PRESSED &&
              key::kLeftAltPressed == LEFT_ALT_PRESSED &&
              key::kRightCtrlPressed == RIGHT_CTRL_PRESSED &&
              key::kLeftCtrlPressed == LEFT_CTRL_PRESSED && key::kShiftPressed == SHIFT_PRESSED);

namespace {

KeyEvent key_event_of(const KEY_EVENT_RECORD& record) {
  return {record.bKeyDown != FALSE, record.wVirtualKeyCode, record.uChar.UnicodeChar,
          record.dwControlKeyState};
}

WindowText window_text(ConsoleScreen& screen, const WideCp852& cp852) {
  Window window;
  Cell cursor;
  screen.layout(window, cursor);
  return {screen, cp852, window, cursor};
}

}  // namespace

WindowDevice::WindowDevice(HANDLE input, HANDLE output, bool owns_output)
    : input_(input),
      output_(output),
      owns_output_(owns_output),
      cp852_(program_cp852()),
      screen_(output),
      text_(window_text(screen_, cp852_)),
      mode_(input) {}

WindowDevice::~WindowDevice() {
  if (owns_output_) {
    CloseHandle(output_);
  }
}

// Takes the size events that follow within the pause, so that a drag of the
// window's edge is drawn once; any other event ends the wait and stays queued.
void WindowDevice::await_resize_pause() {
  for (;;) {
    INPUT_RECORD next{};
    DWORD count = 0;
    // The wait ends the pause when nothing arrives within kResizePauseMs. A queued record is only
    // peeked, and it is taken off the queue only when it is another size event.
    if (WaitForSingleObject(input_, kResizePauseMs) != WAIT_OBJECT_0 ||
        PeekConsoleInputW(input_, &next, 1, &count) == FALSE || count != 1 ||
        next.EventType != WINDOW_BUFFER_SIZE_EVENT ||
        ReadConsoleInputW(input_, &next, 1, &count) == FALSE) {
      return;
    }
  }
}

InputEvent WindowDevice::next_event() {
  // A key with wRepeatCount 3 comes back once from the read and twice from here.
  if (repeats_ > 0) {
    --repeats_;
    return {InputEvent::Kind::kKey, repeated_};
  }
  while (!ended_) {
    INPUT_RECORD record{};
    DWORD read = 0;
    // A failed wait or read marks the input as ended for good, and every later call returns the
    // default event.
    if (WaitForSingleObject(input_, INFINITE) != WAIT_OBJECT_0 ||
        ReadConsoleInputW(input_, &record, 1, &read) == FALSE) {
      ended_ = true;
      break;
    }
    if (read != 1) {
      continue;
    }
    if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
      await_resize_pause();
      Window window;
      Cell cursor;
      // When the layout is refused, the text stays where it was and no resize is reported.
      if (screen_.layout(window, cursor)) {
        text_.relocate(window, cursor);
        return {InputEvent::Kind::kResized, {}};
      }
      continue;
    }
    if (record.EventType != KEY_EVENT) {
      continue;
    }
    const KEY_EVENT_RECORD& event = record.Event.KeyEvent;
    const auto key = decode_key(key_event_of(event), cp852_);
    if (key) {
      repeated_ = *key;
      repeats_ = event.wRepeatCount > 1 ? event.wRepeatCount - 1U : 0U;
      return {InputEvent::Kind::kKey, *key};
    }
  }
  return {};
}

}  // namespace ragozo::windows
