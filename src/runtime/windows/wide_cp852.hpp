// Code page 852 and the wide characters (UTF-16) of the Windows console. The
// console is read and written through its wide-character functions, so the
// texts show the same letters whatever code page the console is set to.
// The tables are made by the compiler: nothing is built at start-up.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace ragozo::windows {

class WideCp852 {
 public:
  // Marks a code page 852 byte that has no wide character.
  static constexpr wchar_t kNone = 0xFFFF;

  // wide[b]: the wide character of code page 852 byte b, or kNone.
  constexpr explicit WideCp852(const std::array<wchar_t, 256>& wide) : wide_(wide) {
    for (std::size_t b = 0; b < wide_.size(); ++b) {
      if (wide_[b] != kNone) {
        narrow_[count_++] = {wide_[b], static_cast<unsigned char>(b)};
      }
    }
    std::sort(narrow_.begin(), narrow_.begin() + count_);
  }

  // Code page 852 text as wide characters; a byte without one becomes "?".
  [[nodiscard]] std::wstring widen(std::string_view cp852) const;
  // The code page 852 byte of a wide character, if it has one (the lower
  // byte when two share it).
  [[nodiscard]] constexpr std::optional<unsigned char> narrow(wchar_t character) const {
    const auto* const end = narrow_.begin() + count_;
    const auto* const found = std::lower_bound(
        narrow_.begin(), end, character,
        [](const std::pair<wchar_t, unsigned char>& entry, wchar_t c) { return entry.first < c; });
    if (found == end || found->first != character) {
      return std::nullopt;
    }
    return found->second;
  }

 private:
  std::array<wchar_t, 256> wide_;
  std::array<std::pair<wchar_t, unsigned char>, 256> narrow_{};  // sorted by character
  std::size_t count_ = 0;
};

// Code page 852 as the program holds it, the same characters on every
// system.
const WideCp852& program_cp852();

}  // namespace ragozo::windows
