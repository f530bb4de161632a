#include "core/answers/number_syntax.hpp"

namespace ragozo {

namespace {

// The value of a digit in the given base, or -1 when it is not one.
int digit_value(char c, unsigned base) {
  int value = -1;
  if (c >= '0' && c <= '9') {
    value = c - '0';
  } else if (c >= 'a' && c <= 'f') {
    value = c - 'a' + 10;
  } else if (c >= 'A' && c <= 'F') {
    value = c - 'A' + 10;
  }
  return value >= 0 && static_cast<unsigned>(value) < base ? value : -1;
}

// Splits off the base marker, returning the base it names (10 without one).
unsigned take_base(std::string_view& rest) {
  if (rest.empty()) {
    return 10;
  }
  switch (rest.front()) {
    case '$':
    case 'x':
    case 'X':
      rest.remove_prefix(1);
      return 16;
    case '%':
      rest.remove_prefix(1);
      return 2;
    case '&':
      rest.remove_prefix(1);
      return 8;
    case '0':
      if (rest.size() >= 2 && (rest[1] == 'x' || rest[1] == 'X')) {
        rest.remove_prefix(2);
        return 16;
      }
      return 10;
    default:
      return 10;
  }
}

}  // namespace

std::optional<std::int32_t> parse_whole_number(std::string_view token) {
  std::string_view rest = token;
  bool negative = false;
  if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  const unsigned base = take_base(rest);
  if (rest.empty()) {
    return std::nullopt;
  }

  // Decimal allows the magnitude of the most negative value only with "-";
  // the other bases take any 32-bit pattern.
  std::uint64_t limit = 0xFFFFFFFFu;
  if (base == 10) {
    limit = negative ? 2147483648u : 2147483647u;
  }
  std::uint64_t magnitude = 0;
  for (const char c : rest) {
    const int digit = digit_value(c, base);
    if (digit < 0) {
      return std::nullopt;
    }
    magnitude = magnitude * base + static_cast<unsigned>(digit);
    if (magnitude > limit) {
      return std::nullopt;
    }
  }

  // Two's complement on the 32-bit pattern: negation wraps, so "-$80000000"
  // stays the most negative value and "-$FFFFFFFF" is 1.
  auto pattern = static_cast<std::uint32_t>(magnitude);
  if (negative) {
    pattern = ~pattern + 1u;
  }
  return static_cast<std::int32_t>(pattern);
}

}  // namespace ragozo
