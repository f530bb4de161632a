#include "core/text/cp852_utf8.hpp"

#include "core/text/cp852_code_points.hpp"

namespace ragozo {

namespace {

// The table is made by the compiler from the code points.
constexpr Cp852Table kCp852Utf8 = [] {
  Cp852Encodings encodings{};
  for (std::size_t b = 0; b < encodings.size(); ++b) {
    encodings[b] = utf8_char(kCp852CodePoints[b]);
  }
  return Cp852Table(grouping::kUtf8, encodings);
}();

}  // namespace

const Cp852Table& cp852_utf8_table() {
  return kCp852Utf8;
}

}  // namespace ragozo
