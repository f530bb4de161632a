// Chooses the console of the WebAssembly program: the terminal when a web
// page runs it, otherwise scripted standard input and output (under node).
// Both speak UTF-8, converted with the program's own code page 852 table.
#include <memory>

#include "runtime/console.hpp"
#include "runtime/cp852_utf8.hpp"
#include "runtime/interactive_console.hpp"
#include "runtime/scripted_console.hpp"
#include "runtime/web/host.hpp"
#include "runtime/web/standard_streams.hpp"
#include "runtime/web/terminal_device.hpp"

namespace ragozo {

std::unique_ptr<Console> open_console() {
  Cp852Codec codec(cp852_utf8_table());
  if (web::host::has_terminal()) {
    return std::make_unique<InteractiveConsole>(
        std::make_unique<web::TerminalDevice>(std::move(codec)));
  }
  Cp852Codec input_codec = codec;
  return std::make_unique<ScriptedConsole>(
      std::move(input_codec), std::make_unique<web::StandardStreams>(std::move(codec)));
}

}  // namespace ragozo
