// Conversion of a number answer's token into a 32-bit signed value.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ragozo {

// Accepts an optional sign ("+" or "-"), then an optional base marker ("$",
// "x", "X", "0x" or "0X" for hexadecimal, "%" for binary, "&" for octal),
// then one or more digits of the base and nothing else. Decimal magnitudes may
// reach 2147483647 (2147483648 with "-"); the other bases take any 32-bit
// pattern as a signed value, negated in two's complement after "-".
// Returns std::nullopt when the token is not such a number.
std::optional<std::int32_t> parse_whole_number(std::string_view token);

}  // namespace ragozo
