/*
 * With a terminal, the console is the interactive one, over the terminal and process ports.
 * Otherwise it is the scripted one, over the codec and process port.
 */
#include "core/console/console.hpp"

#include "core/console/interactive_console.hpp"
#include "core/console/scripted_console.hpp"
#include "core/port/port.hpp"

namespace ragozo {

std::unique_ptr<Console> open_console(Platform platform) {
  if (platform.terminal) {
    return std::make_unique<InteractiveConsole>(std::move(platform.terminal),
                                                std::move(platform.process));
  }
  return std::make_unique<ScriptedConsole>(platform.codec, std::move(platform.process));
}

}  // namespace ragozo
