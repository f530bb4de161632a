// Code page 852 in UTF-8, held in the program: the encoding almost every
// terminal uses needs no conversion module loaded at start-up.
#pragma once

#include <array>
#include <string>

namespace ragozo {

// encodings[b] is code page 852 byte b as UTF-8; every byte has one.
std::array<std::string, 256> cp852_utf8_encodings();

}  // namespace ragozo
