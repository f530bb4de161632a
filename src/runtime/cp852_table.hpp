// The 256 characters of code page 852 in one outside encoding, as a table
// built at compile time: each byte's spelling in that encoding, and the bytes
// ordered by spelling for the way back.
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
        by_spelling_[count_++] = static_cast<unsigned char>(b);
      }
    }
    std::sort(by_spelling_.begin(), by_spelling_.begin() + count_,
              [this](unsigned char a, unsigned char b) { return spelled_before(a, b); });
  }

  // The compact form of a generated table: one string literal that holds,
  // ordered by spelling, each code page 852 byte that has a spelling, the
  // spelling's length (1 to 4) and the spelling. Being ordered already, it
  // costs the compiler no sort; the order is checked.
  template <std::size_t N>
  static consteval Cp852Table packed(Grouping grouping, const char (&packed)[N]) {
    Cp852Table table(grouping);
    std::size_t at = 0;
    while (at + 1 < N) {
      if (at + 2 >= N) {
        throw "a byte without its spelling";
      }
      const auto b = static_cast<unsigned char>(packed[at++]);
      EncodedChar& encoded = table.encodings_[b];
      encoded.size = static_cast<std::uint8_t>(packed[at++]);
      if (encoded.size == 0 || encoded.size > encoded.bytes.size() || at + encoded.size >= N) {
        throw "a spelling runs past its end";
      }
      for (std::size_t i = 0; i < encoded.size; ++i) {
        encoded.bytes[i] = packed[at++];
      }
      if (table.count_ > 0 && !table.spelled_before(table.by_spelling_[table.count_ - 1], b)) {
        throw "spellings out of order";
      }
      table.by_spelling_[table.count_++] = b;
    }
    return table;
  }

  [[nodiscard]] constexpr Grouping grouping() const { return grouping_; }
  [[nodiscard]] constexpr const EncodedChar& encoding(unsigned char cp852) const {
    return encodings_[cp852];
  }

  // The code page 852 byte of one whole outside character; when two bytes
  // share a spelling, the lower one.
  [[nodiscard]] constexpr std::optional<unsigned char> decode(std::string_view character) const {
    const auto* const end = by_spelling_.begin() + count_;
    const auto* const found = std::lower_bound(
        by_spelling_.begin(), end, character,
        [this](unsigned char b, std::string_view c) { return encodings_[b].view() < c; });
    if (found == end || encodings_[*found].view() != character) {
      return std::nullopt;
    }
    return *found;
  }

 private:
  constexpr explicit Cp852Table(Grouping grouping) : grouping_(grouping), encodings_{} {}

  [[nodiscard]] constexpr bool spelled_before(unsigned char a, unsigned char b) const {
    const std::string_view x = encodings_[a].view();
    const std::string_view y = encodings_[b].view();
    return x < y || (x == y && a < b);
  }

  Grouping grouping_;
  Cp852Encodings encodings_;
  // The code page 852 bytes that have a spelling, ordered by it.
  std::array<unsigned char, 256> by_spelling_{};
  std::uint16_t count_ = 0;
};

}  // namespace ragozo
