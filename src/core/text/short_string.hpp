// Value types shared by the whole program: the short string (at most 255
// single-byte characters) and the 16-bit small integer.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ragozo {

using SmallInt = std::int16_t;

inline constexpr std::int32_t kSmallIntMin = -32768;
inline constexpr std::int32_t kSmallIntMax = 32767;

// A text of at most 255 characters (code page 852 bytes). Assigning or
// appending keeps the first 255 characters and silently drops the rest.
class ShortString {
 public:
  static constexpr std::size_t kCapacity = 255;

  void assign(std::string_view text) {
    length_ = 0;
    append(text);
  }

  void append(std::string_view text) {
    const std::size_t room = kCapacity - length_;
    const std::size_t taken = std::min(room, text.size());
    std::copy_n(text.data(), taken, chars_.data() + length_);
    length_ = static_cast<std::uint8_t>(length_ + taken);
  }

  [[nodiscard]] std::string_view view() const { return {chars_.data(), length_}; }

 private:
  std::array<char, kCapacity> chars_{};
  std::uint8_t length_ = 0;
};

}  // namespace ragozo
