// The code page 852 codec for the character encoding of the user's locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/text/cp852_codec.hpp"

namespace ragozo::posix {

// A codeset name in upper case without punctuation: "utf-8" -> "UTF8".
std::string normalized_codeset(std::string_view name);

// The table held in the program for a codeset name as nl_langinfo(CODESET)
// gives it: one of the carried character sets, code page 852 itself, and
// UTF-8 for a plain ASCII codeset (such as the C locale's); std::nullopt for
// a codeset the program does not carry.
std::optional<Cp852Table> carried_table(std::string_view codeset);

// Sets the character type category from the environment and gives the codec
// for its encoding: a carried table, or else one made at the start by the
// system's converter for the locale's codeset. Only where the system cannot
// convert to it either is UTF-8 assumed.
Cp852Codec make_locale_codec();

}  // namespace ragozo::posix
