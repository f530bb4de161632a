/*
 * Builds an unlinked temporary file holding `repeat` copies of a line part and then a tail,
 * written through its own descriptor in chunks of about a mebibyte. Callers only get the
 * descriptor and seek it to its start before each run; closing it in the destructor releases the
 * file.
 */
#include "input_file.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace ragozo::bench {

namespace {

void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written <= 0) {
      throw std::runtime_error(std::string("write input file: ") + std::strerror(errno));
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

InputFile::InputFile(std::string_view line_part, std::size_t repeat, std::string_view rest) {
  const char* dir = std::getenv("TMPDIR");
  std::string path = std::string(dir != nullptr ? dir : "/tmp") + "/ragozo-bench-XXXXXX";
  // mkstemp replaces the trailing XXXXXX in place, so it needs the writable buffer that
  // path.data() gives.
  fd_ = ::mkstemp(path.data());
  if (fd_ < 0) {
    throw std::runtime_error("mkstemp " + path + ": " + std::strerror(errno));
  }
  ::unlink(path.c_str());  // the open descriptor keeps it while it is needed
  // Written in chunks of about a mebibyte.
  std::string chunk;
  // For a 5-byte part this is 1048576 / 5 = 209715 copies per chunk; an empty part gives 0, which
  // skips the loop so only `rest` is written.
  const std::size_t per_chunk =
      line_part.empty() ? 0 : std::max<std::size_t>(1, (1 << 20) / line_part.size());
  for (std::size_t i = 0; i < per_chunk; ++i) {
    chunk += line_part;
  }
  for (std::size_t done = 0; per_chunk > 0 && done < repeat; done += per_chunk) {
    // The last write is cut to the copies left: with repeat 20971520, 100 full chunks cover
    // 20971500 and the last one writes 20 copies.
    write_all(fd_, std::string_view(chunk).substr(
                       0, std::min(per_chunk, repeat - done) * line_part.size()));
  }
  write_all(fd_, rest);
}

InputFile::~InputFile() {
  ::close(fd_);
}

}  // namespace ragozo::bench
