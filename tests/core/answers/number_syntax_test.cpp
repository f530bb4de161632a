#include "core/answers/number_syntax.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <string>

namespace ragozo {
namespace {

struct Accepted {
  const char* token;
  std::int32_t value;
};

std::ostream& operator<<(std::ostream& out, const Accepted& a) {
  return out << a.token;
}

class NumberSyntaxAccepts : public ::testing::TestWithParam<Accepted> {};

TEST_P(NumberSyntaxAccepts, GivesTheValue) {
  EXPECT_EQ(parse_whole_number(GetParam().token), std::optional<std::int32_t>(GetParam().value))
      << GetParam().token;
}

INSTANTIATE_TEST_SUITE_P(
    EveryForm, NumberSyntaxAccepts,
    ::testing::Values(
        // Signs, leading zeros and each base marker.
        Accepted{"2", 2}, Accepted{"+5", 5}, Accepted{"-0", 0}, Accepted{"007", 7},
        Accepted{"0", 0}, Accepted{"$10", 16}, Accepted{"0x1F", 31}, Accepted{"0X1f", 31},
        Accepted{"x1F", 31}, Accepted{"XaB", 171}, Accepted{"%101", 5}, Accepted{"&17", 15},
        Accepted{"-$10", -16}, Accepted{"+%1", 1}, Accepted{"-&7", -7}, Accepted{"$0", 0},
        Accepted{"0x0", 0}, Accepted{"$000000000000FF", 255}, Accepted{"-0x10", -16},
        // 32-bit limits: decimal is signed, the other bases take the bit pattern.
        Accepted{"2147483647", 2147483647}, Accepted{"-2147483648", INT32_MIN},
        Accepted{"0002147483647", 2147483647}, Accepted{"$7FFFFFFF", 2147483647},
        Accepted{"$FFFFFFFF", -1}, Accepted{"-$FFFFFFFF", 1}, Accepted{"$FFFF8000", -32768},
        Accepted{"$80000000", INT32_MIN}, Accepted{"-$80000000", INT32_MIN},
        Accepted{"%11111111111111111111111111111111", -1}, Accepted{"&37777777777", -1},
        Accepted{"-&37777777777", 1}));

class NumberSyntaxRefuses : public ::testing::TestWithParam<const char*> {};

TEST_P(NumberSyntaxRefuses, GivesNothing) {
  EXPECT_EQ(parse_whole_number(GetParam()), std::nullopt) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(
    EveryFailure, NumberSyntaxRefuses,
    ::testing::Values(
        // Not a number at all, or something after the digits.
        "", "5x", "12.5", "1,5", "1e3", "abc", "2a",
        // A sign or a marker without digits, a second sign, a sign after the marker.
        "-", "+", "$", "0x", "x", "%", "&", "-$", "--5", "+-5", "$-5", "0x-1", "$$1",
        // Digits outside the base.
        "&8", "%2", "$G", "0xFG",
        // Beyond 32 bits.
        "2147483648", "-2147483649", "4294967295", "$100000000", "-$100000000",
        "%111111111111111111111111111111111", "&40000000000"));

}  // namespace
}  // namespace ragozo
