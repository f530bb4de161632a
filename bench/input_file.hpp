// A temporary regular file holding a program's standard input, for runs that
// read it from a file rather than a pipe. Removed when destroyed.
#pragma once

#include <cstddef>
#include <string_view>

namespace ragozo::bench {

class InputFile {
 public:
  // `repeat` copies of `line_part`, then `rest`: one long line and what
  // follows it without holding them in memory at once. Throws
  // std::runtime_error when the file cannot be made.
  InputFile(std::string_view line_part, std::size_t repeat, std::string_view rest);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  [[nodiscard]] int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

}  // namespace ragozo::bench
