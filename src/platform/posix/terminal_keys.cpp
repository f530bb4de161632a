#include "platform/posix/terminal_keys.hpp"

#include <chrono>

namespace ragozo::posix {

namespace {

// How long the rest of a key may take to arrive after an Esc or the first
// byte of a character; Esc pressed alone is known by this pause. Over a slow
// connection (ssh) the bytes of one key can come this far apart.
constexpr std::chrono::milliseconds kKeyPause{100};
// How long the rest of a control sequence under way may take: its bytes can
// arrive split over a slow connection, and one left unfinished must not hold
// up the keys after it for long.
constexpr std::chrono::milliseconds kSequencePause{1000};

InputEvent key_event(Key key) {
  return {InputEvent::Kind::kKey, key};
}

}  // namespace

TerminalKeys::TerminalKeys(TerminalInput& input, const Clock& clock, const Cp852Codec& codec,
                           std::optional<unsigned char> erase)
    : input_(input), clock_(clock), decoder_(codec, erase) {}

Deadline TerminalKeys::held_key_end() const {
  if (decoder_.ends_on_pause()) {
    return last_byte_ + kKeyPause;
  }
  if (decoder_.pending()) {
    return last_byte_ + kSequencePause;
  }
  return std::nullopt;
}

void TerminalKeys::take_byte() {
  unsigned char byte = 0;
  switch (input_.read(byte)) {
    case ReadResult::kData:
      last_byte_ = clock_.now();
      for (const Key& key : decoder_.feed(byte)) {
        decoded_.push_back(key);
      }
      break;
    case ReadResult::kEnd:
      ended_ = true;
      break;
    case ReadResult::kInterrupted:
    case ReadResult::kNotReady:  // a non-blocking terminal: wait again
      break;
  }
}

InputEvent TerminalKeys::next(Deadline deadline) {
  for (;;) {
    if (input_.take_resumed()) {
      return {InputEvent::Kind::kResumed, {}};
    }
    if (!decoded_.empty()) {
      const Key key = decoded_.front();
      decoded_.pop_front();
      return key_event(key);
    }
    if (ended_) {
      if (const auto key = decoder_.pause()) {
        return key_event(*key);
      }
      return {};
    }
    if (input_.take_resized()) {
      return {InputEvent::Kind::kResized, {}};
    }
    // The wait ends at the caller's deadline or where a pause ends the key
    // held, whichever comes first.
    const Deadline key_end = held_key_end();
    const bool deadline_first = deadline && (!key_end || *deadline <= *key_end);
    switch (input_.wait(deadline_first ? deadline : key_end)) {
      case WaitResult::kTimedOut:
        if (deadline_first) {
          return {InputEvent::Kind::kTimedOut, {}};
        }
        if (const auto key = decoder_.pause()) {
          return key_event(*key);
        }
        continue;
      case WaitResult::kInterrupted:
        continue;
      case WaitResult::kReady:
        take_byte();
        continue;
    }
  }
}

}  // namespace ragozo::posix
