// Code page 852 in UTF-8, held in the program: the encoding almost every
// terminal uses needs no conversion module loaded at start-up.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace ragozo {

// UTF-8 of a character of the Basic Multilingual Plane, where every code page
// 852 character lies: one to three bytes.
std::string utf8_of(std::uint16_t code_point);

// encodings[b] is code page 852 byte b as UTF-8; every byte has one.
std::array<std::string, 256> cp852_utf8_encodings();

}  // namespace ragozo
