/*
 * A Windows console that draws through text_, a text layer over screen_, and reads raw key events
 * from the input handle. write widens code page 852 text for text_. read_line edits an AnswerLine,
 * echoing each key, until Enter. wait_key reads until ends_key_wait. next_key_event expands the
 * repeat counts of held keys, and fail writes a report and ends the process.
 */
#include "runtime/windows/interactive_console.hpp"

#include <cstdio>

#include "runtime/windows/answer_line.hpp"
#include "runtime/windows/handle_io.hpp"

namespace ragozo::windows {

namespace {

KeyEvent key_event_of(const KEY_EVENT_RECORD& record) {
  return {record.bKeyDown != FALSE, record.wVirtualKeyCode, record.uChar.UnicodeChar,
          record.dwControlKeyState};
}

}  // namespace

InteractiveConsole::InteractiveConsole(HANDLE input, HANDLE output, bool owns_output,
                                       WideCp852 cp852)
    : input_(input),
      output_(output),
      owns_output_(owns_output),
      cp852_(std::move(cp852)),
      screen_(output),
      text_(screen_, screen_.window(), screen_.cursor()) {}

InteractiveConsole::~InteractiveConsole() {
  if (owns_output_) {
    // Closes the handle only when this object owns it; a borrowed standard handle is left open.
    CloseHandle(output_);
  }
}

void InteractiveConsole::clear() {
  text_.clear();
}

void InteractiveConsole::write(std::string_view text) {
  text_.write(cp852_.widen(text));
}

void InteractiveConsole::line_end() {
  text_.line_end();
}

std::optional<KeyEvent> InteractiveConsole::next_key_event() {
  if (repeats_ > 0) {
    --repeats_;
    return repeated_;
  }
  for (;;) {
    // A failed wait ends input, just as a failed read does.
    if (WaitForSingleObject(input_, INFINITE) != WAIT_OBJECT_0) {
      return std::nullopt;
    }
    INPUT_RECORD record{};
    DWORD read = 0;
    if (ReadConsoleInputW(input_, &record, 1, &read) == FALSE) {
      return std::nullopt;
    }
    // Non-key records and reads that return no record are skipped.
    if (read == 1 && record.EventType == KEY_EVENT) {
      const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
      repeated_ = key_event_of(key);
      // Only key-down events repeat: a count of 4 returns the event now and three more times; a
      // release comes once.
      repeats_ = key.bKeyDown != FALSE && key.wRepeatCount > 1 ? key.wRepeatCount - 1U : 0U;
      return repeated_;
    }
  }
}

std::optional<std::string> InteractiveConsole::read_line() {
  AnswerLine line(text_, cp852_, kLineCapacity);
  for (;;) {
    const auto event = next_key_event();
    if (!event) {
      // The console input is gone: what was typed counts, without a line end.
      if (line.text().empty()) {
        return std::nullopt;
      }
      return line.text();
    }
    const LineKey key = line_key(*event, cp852_);
    switch (key.kind) {
      case LineKey::Kind::kCharacter:
        line.insert(key.cp852);
        break;
      case LineKey::Kind::kBackspace:
        line.erase();
        break;
      case LineKey::Kind::kEnter:
        line.finish();
        // A finished answer ends with CR LF; an answer cut short by lost input has none.
        return line.text() + "\r\n";
      case LineKey::Kind::kIgnored:
        break;
    }
  }
}

void InteractiveConsole::wait_key() {
  for (;;) {
    const auto event = next_key_event();
    if (!event || ends_key_wait(*event)) {
      // Pending repeats are dropped so that a held key does not feed the next read.
      repeats_ = 0;
      return;
    }
  }
}

void InteractiveConsole::fail(std::string_view report, int status) {
  // The report goes to standard output, which on a console starts it at the
  // cursor: the row below the last line written.
  write_all(GetStdHandle(STD_OUTPUT_HANDLE), report);
  // All C output streams are flushed before the process ends.
  std::fflush(nullptr);
  ExitProcess(static_cast<UINT>(status));
}

}  // namespace ragozo::windows
