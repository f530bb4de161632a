// The input of a POSIX terminal as the events the interactive console waits
// for: bytes decoded into keys, a key left unfinished ended by a pause, and
// each resize and resume reported as it comes. What it takes from the system
// (the flags the signal handlers set, the wait, the bytes) comes through
// TerminalInput, and the time from a Clock, so that both can be scripted.
#pragma once

#include <deque>
#include <optional>

#include "core/port/deadline.hpp"
#include "core/port/port.hpp"
#include "core/text/cp852_codec.hpp"
#include "platform/posix/fd_io.hpp"
#include "platform/posix/input_wait.hpp"
#include "vt/key_decoder.hpp"

namespace ragozo::posix {

// What the keys are read from.
class TerminalInput {
 public:
  virtual ~TerminalInput() = default;

  // True once after the program was stopped and continued.
  virtual bool take_resumed() = 0;
  // True once after the window's size changed.
  virtual bool take_resized() = 0;
  // Blocks until input is there (or the terminal hung up), or until the
  // deadline when there is one; once it has come, the wait only looks. A
  // signal that came since the flags were last taken ends the wait
  // (kInterrupted), even one that came just before the wait began.
  virtual WaitResult wait(Deadline deadline) = 0;
  // Reads one byte, with the results of read_one_byte().
  virtual ReadResult read(unsigned char& byte) = 0;
};

class TerminalKeys {
 public:
  // erase: the erase key the terminal's modes set (`stty erase`), if any.
  TerminalKeys(TerminalInput& input, const Clock& clock, const Cp852Codec& codec,
               std::optional<unsigned char> erase);

  // As TerminalPort::next_event(): the next key, resize, resume or end, or
  // kTimedOut at the deadline.
  InputEvent next(Deadline deadline);

 private:
  // When a pause ends the unfinished key held, if one is.
  [[nodiscard]] Deadline held_key_end() const;
  // Reads the byte that is there and decodes it.
  void take_byte();

  TerminalInput& input_;
  const Clock& clock_;
  KeyDecoder decoder_;
  std::deque<Key> decoded_;
  TimePoint last_byte_{};  // when the last byte came
  bool ended_ = false;
};

}  // namespace ragozo::posix
