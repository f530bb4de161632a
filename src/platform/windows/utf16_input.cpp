/*
 * Converts UTF-16 code units read from a file into UTF-8 bytes, putting kReplacement in place of
 * broken surrogates.
 */
#include "platform/windows/utf16_input.hpp"

namespace ragozo::windows {

long Utf16Input::pair(long high, long low) {
  if (low < 0xDC00 || low > 0xDFFF) {
    return kReplacement;  // the unit after it is lost with it
  }
  // For 0xD83D then 0xDE00: 0x10000 + (0x3D << 10) + 0x200 gives 0x1F600.
  return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

void Utf16Input::append_utf8(long code_point) {
  if (code_point >= 0xD800 && code_point <= 0xDFFF) {
    code_point = kReplacement;  // a low surrogate alone
  }
  const auto byte = [this](long value) { utf8_.push_back(static_cast<char>(value)); };
  // Each branch takes the shortest form, so 0xE9 gives 0xC3 then 0xA9.
  if (code_point < 0x80) {
    byte(code_point);
  } else if (code_point < 0x800) {
    byte(0xC0 | (code_point >> 6));
    byte(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    byte(0xE0 | (code_point >> 12));
    byte(0x80 | ((code_point >> 6) & 0x3F));
    byte(0x80 | (code_point & 0x3F));
  } else {
    byte(0xF0 | (code_point >> 18));
    byte(0x80 | ((code_point >> 12) & 0x3F));
    byte(0x80 | ((code_point >> 6) & 0x3F));
    byte(0x80 | (code_point & 0x3F));
  }
}

}  // namespace ragozo::windows
