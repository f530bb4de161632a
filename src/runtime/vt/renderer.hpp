// Screen operations as the bytes a terminal understands: ECMA-48 control
// sequences, with texts in the terminal's encoding. Serves the terminal of a
// POSIX system and the terminal on a web page.
#pragma once

#include <string>

#include "runtime/cp852_codec.hpp"
#include "runtime/screen_ops.hpp"

namespace ragozo {

class VtRenderer {
 public:
  explicit VtRenderer(const Cp852Codec& codec) : codec_(codec) {}

  // The bytes of all operations, to be written at once.
  [[nodiscard]] std::string render(const ScreenOps& ops) const;

 private:
  const Cp852Codec& codec_;
};

}  // namespace ragozo
