// Code page 852 and the wide characters (UTF-16) of the Windows console. The
// console is read and written through its wide-character functions, so the
// texts show the same letters whatever code page the console is set to.
// The tables are made by the compiler: nothing is built at start-up.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/cp852_map.hpp"

namespace ragozo::windows {

class WideCp852 {
 public:
  // Marks a code page 852 byte that has no wide character.
  static constexpr wchar_t kNone = 0xFFFF;

  // wide[b]: the wide character of code page 852 byte b, or kNone.
  constexpr explicit WideCp852(const std::array<wchar_t, 256>& wide) : map_(spellings_of(wide)) {}

  // Code page 852 text as wide characters; a byte without one becomes "?".
  [[nodiscard]] std::wstring widen(std::string_view cp852) const;
  // The code page 852 byte of a wide character, if it has one (the lower
  // byte when two share it).
  [[nodiscard]] constexpr std::optional<unsigned char> narrow(wchar_t character) const {
    return map_.byte_of(WideChar{character});
  }

 private:
  struct WideChar {
    wchar_t value = kNone;
    [[nodiscard]] constexpr bool empty() const { return value == kNone; }
    friend constexpr bool operator<(WideChar a, WideChar b) { return a.value < b.value; }
  };

  static constexpr Cp852Map<WideChar>::Spellings spellings_of(
      const std::array<wchar_t, 256>& wide) {
    Cp852Map<WideChar>::Spellings spellings{};
    for (std::size_t b = 0; b < wide.size(); ++b) {
      spellings[b] = WideChar{wide[b]};
    }
    return spellings;
  }

  Cp852Map<WideChar> map_;
};

// Code page 852 as the program holds it, the same characters on every
// system.
const WideCp852& program_cp852();

}  // namespace ragozo::windows
