/*
 * Ties the terminal's parts together. keys_ reads keys through input_, which waits with pselect
 * and reads single bytes from in_fd. draw renders the screen operations and writes them with
 * write_from_foreground, claiming the terminal before each write. claim_terminal is reached from
 * draw and after a resume event. It returns at once in the foreground; otherwise it waits stopped,
 * ends the process if the group can never return, and takes up the reading mode again.
 */
#include "platform/posix/terminal_device.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/posix/fd_io.hpp"
#include "platform/posix/foreground.hpp"
#include "platform/posix/input_wait.hpp"
#include "platform/posix/locale_cell_widths.hpp"
#include "platform/posix/standard_streams.hpp"

namespace ragozo::posix {

TerminalDevice::TerminalDevice(int in_fd, int out_fd, Cp852Codec codec,
                               VtRenderer::Terminal terminal)
    : in_fd_(in_fd),
      out_fd_(out_fd),
      own_out_fd_(out_fd != in_fd && out_fd > STDERR_FILENO),
      codec_(codec),
      modes_(in_fd),
      renderer_(codec_, terminal),
      dumb_(terminal == VtRenderer::Terminal::kDumb),
      cell_widths_(locale_cell_widths(codec_)),
      input_(in_fd),
      keys_(input_, real_clock(), codec_, modes_.erase_character()) {}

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
    // The device holds no process port, so a fresh StandardStreams serves the call that ends the
    // process.
    StandardStreams process;
    exit_never_in_foreground(process);
  }
  modes_.take_up_reading();
}

OsError TerminalDevice::draw(const ScreenOps& ops) {
  const ForegroundOutput output{
      [this] { claim_terminal(); },
      [this](std::string_view bytes) { return write_some(out_fd_, bytes); }};
  return write_from_foreground(renderer_.render(ops), output);
}

int TerminalDevice::width() {
  if (dumb_) {
    return 0;
  }
  winsize size{};
  // A failed ioctl and a dumb terminal both give 0, the width the header documents as unknown.
  return ::ioctl(out_fd_, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}

int TerminalDevice::height() {
  winsize size{};
  return !dumb_ && ::ioctl(out_fd_, TIOCGWINSZ, &size) == 0 ? size.ws_row : 0;
}

InputEvent TerminalDevice::next_event(Deadline deadline) {
  const InputEvent event = keys_.next(deadline);
  // Continued in the background, the program waits for the foreground
  // before it takes another key or draws again.
  if (event.kind == InputEvent::Kind::kResumed) {
    claim_terminal();
  }
  return event;
}

bool TerminalDevice::SystemInput::take_resumed() {
  return TerminalSignals::take_resumed();
}

bool TerminalDevice::SystemInput::take_resized() {
  return TerminalSignals::take_resized();
}

WaitResult TerminalDevice::SystemInput::wait(Deadline deadline) {
  return wait_for_input_or_signal(fd_, deadline);
}

ReadResult TerminalDevice::SystemInput::read(unsigned char& byte) {
  return read_one_byte(fd_, byte);
}

}  // namespace ragozo::posix
