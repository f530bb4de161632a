// Code page 852 and the wide characters (UTF-16) of the Windows console. The
// console is read and written through its wide-character functions, so the
// texts show the same letters whatever code page the console is set to.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/cp852_codec.hpp"

namespace ragozo::windows {

class WideCp852 {
 public:
  // Marks a code page 852 byte that has no wide character.
  static constexpr wchar_t kNone = 0xFFFF;

  // wide[b]: the wide character of code page 852 byte b, or kNone.
  explicit WideCp852(const std::array<wchar_t, 256>& wide);

  // Code page 852 text as wide characters; a byte without one becomes "?".
  [[nodiscard]] std::wstring widen(std::string_view cp852) const;
  // The code page 852 byte of a wide character, if it has one.
  [[nodiscard]] std::optional<unsigned char> narrow(wchar_t character) const;
  // The codec between code page 852 and UTF-8 for the same characters.
  [[nodiscard]] Cp852Codec utf8_codec() const;

 private:
  std::array<wchar_t, 256> wide_;
  std::map<wchar_t, unsigned char> narrow_;
};

}  // namespace ragozo::windows
