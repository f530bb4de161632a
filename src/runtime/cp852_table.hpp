// The 256 characters of code page 852 in one outside encoding, as a table
// built at compile time: each byte's spelling in that encoding, and the same
// pairs sorted by spelling for the way back.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "runtime/char_assembler.hpp"

namespace ragozo {

// One character in the outside encoding: up to four bytes, none when the
// encoding cannot hold it.
struct EncodedChar {
  std::array<char, 4> bytes{};
  std::uint8_t size = 0;

  [[nodiscard]] constexpr std::string_view view() const { return {bytes.data(), size}; }
  [[nodiscard]] constexpr bool empty() const { return size == 0; }
};

// An encoded character from a string literal: encoded("\xC3\xA1").
template <std::size_t N>
consteval EncodedChar encoded(const char (&literal)[N]) {
  static_assert(N >= 2 && N <= 5, "one to four bytes");
  EncodedChar out;
  for (std::size_t i = 0; i + 1 < N; ++i) {
    out.bytes[i] = literal[i];
  }
  out.size = static_cast<std::uint8_t>(N - 1);
  return out;
}

// encodings[b]: code page 852 byte b in the outside encoding.
using Cp852Encodings = std::array<EncodedChar, 256>;

class Cp852Table {
 public:
  constexpr Cp852Table(Grouping grouping, const Cp852Encodings& encodings)
      : grouping_(grouping), encodings_(encodings) {
    for (std::size_t b = 0; b < encodings.size(); ++b) {
      if (!encodings[b].empty()) {
        decodings_[count_++] = {key_of(encodings[b].view()), static_cast<unsigned char>(b)};
      }
    }
    std::sort(decodings_.begin(), decodings_.begin() + count_);
  }

  [[nodiscard]] constexpr Grouping grouping() const { return grouping_; }
  [[nodiscard]] constexpr const EncodedChar& encoding(unsigned char cp852) const {
    return encodings_[cp852];
  }

  // The code page 852 byte of one whole outside character; when two bytes
  // share a spelling, the lower one.
  [[nodiscard]] constexpr std::optional<unsigned char> decode(std::string_view character) const {
    if (character.empty() || character.size() > 4) {
      return std::nullopt;
    }
    const Decoding wanted{key_of(character), 0};
    const auto* const end = decodings_.begin() + count_;
    const auto* const found = std::lower_bound(decodings_.begin(), end, wanted);
    if (found == end || found->key != wanted.key) {
      return std::nullopt;
    }
    return found->cp852;
  }

 private:
  struct Decoding {
    std::uint64_t key = 0;
    unsigned char cp852 = 0;
    constexpr auto operator<=>(const Decoding&) const = default;
  };

  // The bytes and their count in one number, ordered like the pairs.
  static constexpr std::uint64_t key_of(std::string_view bytes) {
    std::uint64_t key = bytes.size();
    for (const char c : bytes) {
      key = (key << 8U) | static_cast<unsigned char>(c);
    }
    return key;
  }

  Grouping grouping_;
  Cp852Encodings encodings_;
  std::array<Decoding, 256> decodings_{};
  std::size_t count_ = 0;
};

}  // namespace ragozo
