// Standard input from a file that can move back: it is read in blocks, and
// what was read ahead and not taken is given back before the program ends,
// so that the next reader of the file starts right after the last byte the
// program used. The back end says how to read a block and how to move back;
// the buffer keeps the rule.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <span>

namespace ragozo {

// The first CR or LF among the bytes, or nullptr when there is none.
inline const char* find_line_end(std::span<const char> bytes) {
  const char* const lf = static_cast<const char*>(std::memchr(bytes.data(), '\n', bytes.size()));
  const std::size_t before_lf =
      lf != nullptr ? static_cast<std::size_t>(lf - bytes.data()) : bytes.size();
  const char* const cr = static_cast<const char*>(std::memchr(bytes.data(), '\r', before_lf));
  return cr != nullptr ? cr : lf;
}

class ReadAhead {
 public:
  static constexpr std::size_t kBlockSize = 16 * 1024;

  ReadAhead() : block_(new char[kBlockSize]) {}  // left uninitialised: filled by each read

  // The next byte, or -1 at the end of input. read_block(span) fills the span
  // as far as it can and gives the number of bytes, 0 at the end.
  template <class ReadBlock>
  int next(ReadBlock&& read_block) {
    if (next_ == filled_ && !refill(read_block)) {
      return -1;
    }
    return static_cast<unsigned char>(block_[next_++]);
  }

  // Takes the bytes up to and including the next CR or LF, found in each
  // block as a whole, and gives that line end; -1 when the input ends first.
  template <class ReadBlock>
  int pass_over_line(ReadBlock&& read_block) {
    for (;;) {
      if (next_ == filled_ && !refill(read_block)) {
        return -1;
      }
      const char* const end = find_line_end({block_.get() + next_, filled_ - next_});
      if (end != nullptr) {
        next_ = static_cast<std::size_t>(end - block_.get()) + 1;
        return static_cast<unsigned char>(*end);
      }
      next_ = filled_;
    }
  }

  // Takes the next byte only when it is `byte`.
  template <class ReadBlock>
  void take_if(char byte, ReadBlock&& read_block) {
    if ((next_ < filled_ || refill(read_block)) && block_[next_] == byte) {
      ++next_;
    }
  }

  // The number of bytes read ahead and not taken, which the caller moves the
  // file back by; they are forgotten here.
  std::size_t give_back() {
    const std::size_t unread = filled_ - next_;
    next_ = filled_;
    return unread;
  }

 private:
  template <class ReadBlock>
  bool refill(ReadBlock& read_block) {
    next_ = 0;
    filled_ = read_block(std::span<char>(block_.get(), kBlockSize));
    return filled_ > 0;
  }

  std::unique_ptr<char[]> block_;
  std::size_t next_ = 0;
  std::size_t filled_ = 0;
};

}  // namespace ragozo
