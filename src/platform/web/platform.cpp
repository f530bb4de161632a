// The web back end: the page's terminal when a web page runs the program,
// otherwise standard input and output alone (under node). Both speak UTF-8,
// converted with the program's own code page 852 table.
#include <memory>

#include "core/port/port.hpp"
#include "core/text/cp852_utf8.hpp"
#include "platform/web/host.hpp"
#include "platform/web/standard_streams.hpp"
#include "platform/web/terminal_device.hpp"

namespace ragozo {

Platform open_platform() {
  const bool on_page = web::host::has_terminal();
  Platform platform{std::make_unique<web::StandardStreams>(on_page), nullptr,
                    Cp852Codec(cp852_utf8_table())};
  if (on_page) {
    platform.terminal = std::make_unique<web::TerminalDevice>(platform.codec);
  }
  return platform;
}

}  // namespace ragozo
