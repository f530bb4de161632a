/*
 * Builds, at compile time, the table of code page 852 in UTF-8 from each byte's code point, and
 * hands it out as a table or as 256 strings.
 */
#include "runtime/cp852_utf8.hpp"

#include "runtime/cp852_code_points.hpp"

#include <cstdint>

namespace ragozo {

namespace {

// The table is made by the compiler from the code points above.
constexpr Cp852Table kCp852Utf8 = [] {
  Cp852Encodings encodings{};
  for (std::size_t b = 0; b < encodings.size(); ++b) {
    encodings[b] = utf8_char(kCp852CodePoints[b]);
  }
  // The constructor sorts the bytes by their UTF-8 spelling during compilation, so decoding at run
  // time is a binary search.
  return Cp852Table(Grouping::kUtf8, encodings);
}();

}  // namespace

std::string utf8_of(std::uint16_t code_point) {
  return std::string(utf8_char(code_point).view());
}

const Cp852Table& cp852_utf8_table() {
  return kCp852Utf8;
}

std::array<std::string, 256> cp852_utf8_encodings() {
  std::array<std::string, 256> encodings;
  for (std::size_t b = 0; b < encodings.size(); ++b) {
    // Each byte's spelling is copied into its own string, so callers get the strings without the
    // table.
    encodings[b] = kCp852Utf8.encoding(static_cast<unsigned char>(b)).view();
  }
  return encodings;
}

}  // namespace ragozo
