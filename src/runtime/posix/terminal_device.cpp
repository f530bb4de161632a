#include "runtime/posix/terminal_device.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

#include "runtime/posix/fd_io.hpp"
#include "runtime/posix/foreground.hpp"
#include "runtime/posix/process_exit.hpp"

namespace ragozo::posix {

namespace {

// How long the rest of a key may take to arrive after an Esc or the first
// byte of a character; Esc pressed alone is known by this pause.
constexpr int kKeyPauseMs = 100;
// How long the rest of a control sequence under way may take: its bytes can
// arrive split over a slow connection, and one left unfinished must not hold
// up the keys after it for long.
constexpr int kSequencePauseMs = 1000;
constexpr int kFallbackWidth = 80;

InputEvent key_event(Key key) {
  return {InputEvent::Kind::kKey, key};
}

}  // namespace

TerminalDevice::TerminalDevice(int in_fd, int out_fd, Cp852Codec codec,
                               VtRenderer::Terminal terminal)
    : in_fd_(in_fd),
      out_fd_(out_fd),
      own_out_fd_(out_fd != in_fd && out_fd > STDERR_FILENO),
      codec_(std::move(codec)),
      modes_(in_fd),
      decoder_(codec_, TerminalModes::erase_character()),
      renderer_(codec_, terminal),
      dumb_(terminal == VtRenderer::Terminal::kDumb) {}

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
    exit_never_in_foreground();
  }
  modes_.take_up_reading();
}

void TerminalDevice::draw(const ScreenOps& ops) {
  claim_terminal();
  const int failed = write_all(out_fd_, renderer_.render(ops));
  write_error_ = write_error_ != 0 ? write_error_ : failed;
}

int TerminalDevice::width() {
  if (dumb_) {
    return 0;
  }
  winsize size{};
  if (::ioctl(out_fd_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
    return size.ws_col;
  }
  return kFallbackWidth;
}

InputEvent TerminalDevice::next_event() {
  for (;;) {
    // Continued in the background, the program waits for the foreground
    // before it takes another key or draws again.
    if (TerminalModes::take_resumed()) {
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
    if (TerminalModes::take_resized()) {
      return {InputEvent::Kind::kResized, {}};
    }
    const int timeout = decoder_.ends_on_pause() ? kKeyPauseMs
                        : decoder_.pending()     ? kSequencePauseMs
                                                 : -1;
    switch (TerminalModes::wait_readable(in_fd_, timeout)) {
      case WaitResult::kTimedOut:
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
    switch (read_byte(in_fd_, byte)) {
      case ReadResult::kByte:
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

void TerminalDevice::end(std::string_view report, int status) {
  modes_.restore();
  exit_with_report(report, status, write_error_);
}

}  // namespace ragozo::posix
