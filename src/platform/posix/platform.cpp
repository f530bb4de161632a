// The POSIX back end: the terminal when standard input is one, otherwise
// standard input and output alone; texts in the locale's encoding.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "core/port/port.hpp"
#include "platform/posix/foreground.hpp"
#include "platform/posix/locale_codec.hpp"
#include "platform/posix/standard_streams.hpp"
#include "platform/posix/terminal_device.hpp"

namespace ragozo {

namespace {

// The dialogue is drawn on the terminal the answers come from. Standard input
// of a terminal is usually open for writing too; otherwise open it again.
int terminal_output() {
  const int flags = ::fcntl(STDIN_FILENO, F_GETFL);
  if (flags >= 0 && (flags & O_ACCMODE) == O_RDWR) {
    return STDIN_FILENO;
  }
  const char* name = ::ttyname(STDIN_FILENO);
  const int fd = name != nullptr ? ::open(name, O_WRONLY | O_NOCTTY | O_CLOEXEC) : -1;
  return fd >= 0 ? fd : STDOUT_FILENO;
}

// Terminals without cursor control, on which control sequences would show as
// garbage.
VtRenderer::Terminal terminal_kind() {
  const char* name = std::getenv("TERM");
  const std::string_view term = name != nullptr ? name : "";
  const bool dumb = term == "dumb" || term == "emacs" || term == "cons25";
  return dumb ? VtRenderer::Terminal::kDumb : VtRenderer::Terminal::kCursorControl;
}

}  // namespace

Platform open_platform() {
  Platform platform{std::make_unique<posix::StandardStreams>(), nullptr,
                    posix::make_locale_codec()};
  if (::isatty(STDIN_FILENO) != 0) {
    if (!posix::wait_until_foreground(STDIN_FILENO)) {
      posix::exit_never_in_foreground(*platform.process);
    }
    platform.terminal = std::make_unique<posix::TerminalDevice>(STDIN_FILENO, terminal_output(),
                                                                platform.codec, terminal_kind());
  }
  return platform;
}

}  // namespace ragozo
