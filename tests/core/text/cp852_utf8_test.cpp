/*
 * Compares every entry of the code page 852 to UTF-8 table with what the system iconv converter
 * gives for that single byte.
 */
#include "core/text/cp852_utf8.hpp"

#include <gtest/gtest.h>
#include <iconv.h>

#include <array>
#include <string>

namespace ragozo {
namespace {

// The byte as glibc's own converter writes it in UTF-8.
std::string iconv_utf8(iconv_t cd, unsigned char byte) {
  char in = static_cast<char>(byte);
  std::array<char, 8> out{};
  char* in_ptr = &in;
  std::size_t in_left = 1;
  char* out_ptr = out.data();
  std::size_t out_left = out.size();
  // Resets the converter's state so each byte is converted from a fresh start.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  // On failure iconv returns (size_t)-1, and a marker text is returned, which the comparison then
  // shows for that byte.
  if (iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left) == static_cast<std::size_t>(-1)) {
    return "(no conversion)";
  }
  // The bytes written are the buffer size less the room left.
  return {out.data(), out.size() - out_left};
}

TEST(Cp852Utf8, HoldsWhatTheSystemConverterGivesForEveryByte) {
  const iconv_t cd = iconv_open("UTF-8", "CP852");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1)) << "the system has no code page 852 converter";
  const Cp852Table& table = cp852_utf8_table();
  // All 256 byte values are checked, the ones below 0x80 included.
  for (std::size_t b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    EXPECT_EQ(table.encoding(byte).view(), iconv_utf8(cd, byte)) << "byte " << b;
  }
  iconv_close(cd);
}

}  // namespace
}  // namespace ragozo
