#include "platform/windows/utf16_input.hpp"

#include <gtest/gtest.h>

#include <string>

namespace ragozo {
namespace {

// The UTF-8 bytes a UTF-16 little-endian file (after its mark) reads as.
std::string read_as_utf8(const std::string& utf16) {
  windows::Utf16Input input;
  std::size_t at = 0;
  const auto next_byte = [&] {
    return at < utf16.size() ? static_cast<unsigned char>(utf16[at++]) : -1;
  };
  std::string utf8;
  for (int byte = input.next(next_byte); byte >= 0; byte = input.next(next_byte)) {
    utf8.push_back(static_cast<char>(byte));
  }
  return utf8;
}

TEST(Utf16Input, ReadsEachCharacterAsUtf8) {
  struct Case {
    std::string utf16;
    std::string utf8;
  };
  for (const Case& c : {
           Case{std::string("o\0l\0\r\0\n\0", 8), "ol\r\n"},
           Case{std::string("\x51\x01\xE9\x00", 4), "ő\xC3\xA9"},         // ő é
           Case{"\xAC\x20", "€"},                                         // three bytes of UTF-8
           Case{std::string("\x3D\xD8\x00\xDE", 4), "\xF0\x9F\x98\x80"},  // a surrogate pair
           Case{std::string("\x3D\xD8x\x00", 4), "\xEF\xBF\xBD"},         // a high surrogate alone
           Case{std::string("\x00\xDE", 2), "\xEF\xBF\xBD"},              // a low surrogate alone
           Case{std::string("a\0b", 3), std::string("a") + "\xEF\xBF\xBD"},  // a cut unit
           Case{"", ""},
       }) {
    EXPECT_EQ(read_as_utf8(c.utf16), c.utf8) << ::testing::PrintToString(c.utf16);
  }
}

}  // namespace
}  // namespace ragozo
