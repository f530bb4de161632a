// The code page 852 codec for the character encoding of the user's locale.
#pragma once

#include <string>
#include <string_view>

#include "runtime/cp852_codec.hpp"

namespace ragozo::posix {

// A codeset name in upper case without punctuation: "utf-8" -> "UTF8".
std::string normalized_codeset(std::string_view name);

// The table for a codeset name as nl_langinfo(CODESET) gives it: one of the
// carried character sets, and UTF-8 for a plain ASCII codeset (such as the
// C locale's) and for every name the program does not know.
const Cp852Table& codeset_table(std::string_view codeset);

// Sets the character type category from the environment and gives the codec
// for its encoding.
Cp852Codec make_locale_codec();

}  // namespace ragozo::posix
