// Screen operations as the bytes a terminal understands: ECMA-48 control
// sequences, with texts in the terminal's encoding. Serves the terminal of a
// POSIX system and the terminal on a web page. A terminal without cursor
// control (a dumb one) gets no control sequence at all: no clear, no cursor
// movement; stepping back within a row is BS SP BS.
#pragma once

#include <cstdint>
#include <string>

#include "core/port/screen_ops.hpp"
#include "core/text/cp852_codec.hpp"

namespace ragozo {

class VtRenderer {
 public:
  enum class Terminal : std::uint8_t { kCursorControl, kDumb };

  explicit VtRenderer(const Cp852Codec& codec, Terminal terminal = Terminal::kCursorControl)
      : codec_(codec), dumb_(terminal == Terminal::kDumb) {}

  // The bytes of all operations, to be written at once.
  [[nodiscard]] std::string render(const ScreenOps& ops) const;

 private:
  const Cp852Codec& codec_;
  bool dumb_;
};

}  // namespace ragozo
