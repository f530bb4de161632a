#include "runtime/posix/terminal_device.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

#include "runtime/deadline.hpp"
#include "runtime/posix/fd_io.hpp"
#include "runtime/posix/foreground.hpp"
#include "runtime/posix/input_wait.hpp"
#include "runtime/posix/locale_cell_widths.hpp"
#include "runtime/posix/standard_streams.hpp"

namespace ragozo::posix {

namespace {

// How long the rest of a key may take to arrive after an Esc or the first
// byte of a character; Esc pressed alone is known by this pause.
constexpr int kKeyPauseMs = 100;
// How long the rest of a control sequence under way may take: its bytes can
// arrive split over a slow connection, and one left unfinished must not hold
// up the keys after it for long.
constexpr int kSequencePauseMs = 1000;

InputEvent key_event(Key key) {
  return {InputEvent::Kind::kKey, key};
}

}  // namespace

TerminalDevice::TerminalDevice(int in_fd, int out_fd, Cp852Codec codec,
                               VtRenderer::Terminal terminal)
    : in_fd_(in_fd),
      out_fd_(out_fd),
      own_out_fd_(out_fd != in_fd && out_fd > STDERR_FILENO),
      codec_(codec),
      modes_(in_fd),
      decoder_(codec_, modes_.erase_character()),
      renderer_(codec_, terminal),
      dumb_(terminal == VtRenderer::Terminal::kDumb),
      cell_widths_(locale_cell_widths(codec_)) {}

TerminalDevice::~TerminalDevice() {
  if (own_out_fd_) {
    ::close(out_fd_);
  }
}

void TerminalDevice::claim_terminal() {
  if (in_foreground(in_fd_)) {
    return;
  }
  if (!wait_until_foreground(in_fd_)) {
    StandardStreams process;
    exit_never_in_foreground(process);
  }
  modes_.take_up_reading();
}

OsError TerminalDevice::draw(const ScreenOps& ops) {
  claim_terminal();
  return write_all(out_fd_, renderer_.render(ops));
}

int TerminalDevice::width() {
  if (dumb_) {
    return 0;
  }
  winsize size{};
  return ::ioctl(out_fd_, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}

int TerminalDevice::height() {
  winsize size{};
  return !dumb_ && ::ioctl(out_fd_, TIOCGWINSZ, &size) == 0 ? size.ws_row : 0;
}

InputEvent TerminalDevice::next_event(int timeout_ms) {
  const Deadline deadline(timeout_ms);
  for (;;) {
    // Continued in the background, the program waits for the foreground
    // before it takes another key or draws again.
    if (TerminalSignals::take_resumed()) {
      claim_terminal();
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
    if (TerminalSignals::take_resized()) {
      return {InputEvent::Kind::kResized, {}};
    }
    const int pause = decoder_.ends_on_pause() ? kKeyPauseMs
                      : decoder_.pending()     ? kSequencePauseMs
                                               : -1;
    const int left = deadline.left_ms();
    const bool deadline_first = left >= 0 && (pause < 0 || left < pause);
    switch (wait_for_input_or_signal(in_fd_, deadline_first ? left : pause)) {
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
        break;
    }
    unsigned char byte = 0;
    switch (read_one_byte(in_fd_, byte)) {
      case ReadResult::kData:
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
}

}  // namespace ragozo::posix
