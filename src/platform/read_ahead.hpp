// Standard input from a file that can move back: it is read in blocks, and
// what was read ahead and not taken is given back before the program ends,
// so that the next reader of the file starts right after the last byte the
// program used. The back end says how to read a block and how to move back;
// the buffer keeps the rule.
#pragma once

#include <cstddef>
#include <memory>
#include <span>

namespace ragozo {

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
