// Standard input from a UTF-16 file, as Windows PowerShell 5.1's `>` writes
// it (little-endian, after the byte order mark FF FE): each character is
// given as the bytes of its UTF-8 form, the encoding the program reads. A
// unit left alone at the end, or a surrogate without its pair, is U+FFFD,
// which no answer accepts.
#pragma once

#include <string>

namespace ragozo::windows {

class Utf16Input {
 public:
  // The byte order mark of UTF-16 little-endian, as the file starts.
  static constexpr unsigned char kMark[2] = {0xFF, 0xFE};

  // The next byte of UTF-8, or -1 at the end. next_byte() gives the file's
  // next byte, or -1 at its end.
  template <class NextByte>
  int next(NextByte&& next_byte) {
    if (at_ == utf8_.size()) {
      utf8_.clear();
      at_ = 0;
      const long unit = next_unit(next_byte);
      if (unit < 0) {
        return -1;
      }
      append_utf8(is_high_surrogate(unit) ? pair(unit, next_unit(next_byte)) : unit);
    }
    return static_cast<unsigned char>(utf8_[at_++]);
  }

 private:
  template <class NextByte>
  static long next_unit(NextByte& next_byte) {
    const int low = next_byte();
    if (low < 0) {
      return -1;
    }
    const int high = next_byte();
    return high < 0 ? kReplacement : static_cast<long>(low) | (static_cast<long>(high) << 8);
  }

  static constexpr long kReplacement = 0xFFFD;
  static bool is_high_surrogate(long unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
  static long pair(long high, long low);
  void append_utf8(long code_point);

  std::string utf8_;
  std::size_t at_ = 0;
};

}  // namespace ragozo::windows
