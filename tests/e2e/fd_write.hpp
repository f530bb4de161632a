// Writing all of some bytes to a descriptor, as far as it takes them.
#pragma once

#include <unistd.h>

#include <string_view>

namespace ragozo::e2e {

// Writes until every byte is written or a write takes nothing.
inline void write_fully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written <= 0) {
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace ragozo::e2e
