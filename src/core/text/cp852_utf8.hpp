// Code page 852 in UTF-8, held in the program: the encoding almost every
// terminal uses needs no conversion at all at start-up.
#pragma once

#include <cstdint>

#include "core/text/cp852_table.hpp"

namespace ragozo {

// UTF-8 of a character of the Basic Multilingual Plane, where every code page
// 852 character lies: one to three bytes.
constexpr EncodedChar utf8_char(std::uint16_t code_point) {
  EncodedChar out;
  const auto put = [&out](unsigned value) { out.bytes[out.size++] = static_cast<char>(value); };
  if (code_point < 0x80) {
    put(code_point);
  } else if (code_point < 0x800) {
    put(0xC0U | (code_point >> 6U));
    put(0x80U | (code_point & 0x3FU));
  } else {
    put(0xE0U | (code_point >> 12U));
    put(0x80U | ((code_point >> 6U) & 0x3FU));
    put(0x80U | (code_point & 0x3FU));
  }
  return out;
}

// Code page 852 and UTF-8; every byte has a character.
const Cp852Table& cp852_utf8_table();

}  // namespace ragozo
