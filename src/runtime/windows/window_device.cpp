#include "runtime/windows/window_device.hpp"

namespace ragozo::windows {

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

InputEvent WindowDevice::next_event() {
  if (repeats_ > 0) {
    --repeats_;
    return {InputEvent::Kind::kKey, repeated_};
  }
  while (!ended_) {
    INPUT_RECORD record{};
    DWORD read = 0;
    if (WaitForSingleObject(input_, INFINITE) != WAIT_OBJECT_0 ||
        ReadConsoleInputW(input_, &record, 1, &read) == FALSE) {
      ended_ = true;
      break;
    }
    if (read != 1) {
      continue;
    }
    if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
      Window window;
      Cell cursor;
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
