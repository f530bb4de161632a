// The 256 characters of code page 852 in one outside encoding, with the
// encoding's grouping of bytes into characters.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/text/char_assembler.hpp"
#include "core/text/cp852_map.hpp"

namespace ragozo {

// One character in the outside encoding: up to four bytes, none when the
// encoding cannot hold it.
struct EncodedChar {
  std::array<char, 4> bytes{};
  std::uint8_t size = 0;

  [[nodiscard]] constexpr std::string_view view() const { return {bytes.data(), size}; }
  [[nodiscard]] constexpr bool empty() const { return size == 0; }
  friend constexpr bool operator<(const EncodedChar& a, const EncodedChar& b) {
    return a.view() < b.view();
  }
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
      : grouping_(grouping), map_(encodings) {}

  // The compact form of a generated table: one string that holds, ordered by
  // spelling, each code page 852 byte that has a spelling, the spelling's
  // length (1 to 4) and the spelling. Being ordered already, it needs no
  // sort; it is a third of the size of the table, and a program that carries
  // many unpacks only the one it uses.
  static constexpr Cp852Table unpacked(Grouping grouping, std::string_view packed) {
    Cp852Encodings encodings{};
    std::array<unsigned char, 256> ordered{};
    std::size_t count = 0;
    std::size_t at = 0;
    while (at < packed.size()) {
      if (at + 2 > packed.size() || count == ordered.size()) {
        throw "a byte without its spelling, or too many";
      }
      const auto b = static_cast<unsigned char>(packed[at++]);
      EncodedChar& encoded = encodings[b];
      encoded.size = static_cast<std::uint8_t>(packed[at++]);
      if (encoded.size == 0 || encoded.size > encoded.bytes.size() ||
          at + encoded.size > packed.size()) {
        throw "a spelling runs past its end";
      }
      for (std::size_t i = 0; i < encoded.size; ++i) {
        encoded.bytes[i] = packed[at++];
      }
      ordered[count++] = b;
    }
    return Cp852Table(grouping, Cp852Map<EncodedChar>(encodings, {ordered.data(), count}));
  }

  // Whether a packed table unpacks, for a check when the program is compiled
  // (a constant expression cannot throw).
  static constexpr bool unpacks(Grouping grouping, std::string_view packed) {
    return unpacked(grouping, packed).grouping().size() == grouping.size();
  }

  [[nodiscard]] constexpr Grouping grouping() const { return grouping_; }
  [[nodiscard]] constexpr const EncodedChar& encoding(unsigned char cp852) const {
    return map_.spelling(cp852);
  }

  // The code page 852 byte of one whole outside character; when two bytes
  // share a spelling, the lower one.
  [[nodiscard]] constexpr std::optional<unsigned char> decode(std::string_view character) const {
    EncodedChar spelling;
    if (character.empty() || character.size() > spelling.bytes.size()) {
      return std::nullopt;
    }
    std::copy(character.begin(), character.end(), spelling.bytes.begin());
    spelling.size = static_cast<std::uint8_t>(character.size());
    return map_.byte_of(spelling);
  }

 private:
  constexpr Cp852Table(Grouping grouping, const Cp852Map<EncodedChar>& map)
      : grouping_(grouping), map_(map) {}

  Grouping grouping_;
  Cp852Map<EncodedChar> map_;
};

}  // namespace ragozo
