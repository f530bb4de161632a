// Chooses the POSIX console: the terminal when standard input is one,
// otherwise scripted standard input and output.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "runtime/console.hpp"
#include "runtime/interactive_console.hpp"
#include "runtime/posix/foreground.hpp"
#include "runtime/posix/locale_codec.hpp"
#include "runtime/posix/standard_streams.hpp"
#include "runtime/posix/terminal_device.hpp"
#include "runtime/scripted_console.hpp"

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

std::unique_ptr<Console> open_console() {
  Cp852Codec codec = posix::make_locale_codec();
  if (::isatty(STDIN_FILENO) != 0) {
    if (!posix::wait_until_foreground(STDIN_FILENO)) {
      posix::exit_never_in_foreground();
    }
    return std::make_unique<InteractiveConsole>(std::make_unique<posix::TerminalDevice>(
        STDIN_FILENO, terminal_output(), std::move(codec), terminal_kind()));
  }
  Cp852Codec input_codec = codec;
  return std::make_unique<ScriptedConsole>(
      std::move(input_codec), std::make_unique<posix::StandardStreams>(std::move(codec)));
}

}  // namespace ragozo
