// The number answer: converting a token to 32 bits and the 16-bit range check.
//  - A number formatted in any base and sign form converts back to its value,
//    or fails exactly where the limits say it must.
//  - A number answer read through the answer reader either gives a value in
//    the 16-bit range that equals the token's conversion, or stops with 106
//    (no valid token) or 201 (a valid value out of range).
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include "core/answers/answer_reader.hpp"
#include "core/answers/number_syntax.hpp"
#include "fuzz_check.hpp"
#include "test_support.hpp"

namespace {

using ragozo::fuzz::require;

struct Marker {
  const char* text;
  unsigned base;
};

constexpr std::array<Marker, 8> kMarkers = {
    {{"", 10}, {"$", 16}, {"x", 16}, {"X", 16}, {"0x", 16}, {"0X", 16}, {"%", 2}, {"&", 8}}};

constexpr ragozo::NumberSites kSites{0x1111, 0x2222};

// What the rules give for a sign, a base and a magnitude.
std::optional<std::int32_t> expected_value(bool negative, unsigned base, std::uint64_t magnitude) {
  if (base == 10) {
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    if (magnitude > limit) {
      return std::nullopt;
    }
    const std::int64_t value =
        negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(value);
  }
  if (magnitude > 0xFFFFFFFFu) {
    return std::nullopt;
  }
  const std::uint64_t pattern = negative ? (0x100000000u - magnitude) & 0xFFFFFFFFu : magnitude;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(pattern));
}

std::string digits(std::uint64_t magnitude, unsigned base, FuzzedDataProvider& in) {
  std::array<char, 80> text{};
  const auto end =
      std::to_chars(text.data(), text.data() + text.size(), magnitude, static_cast<int>(base)).ptr;
  std::string out(text.data(), end);
  for (char& c : out) {
    if (c >= 'a' && c <= 'f' && in.ConsumeBool()) {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return out;
}

// Formats a number and converts it back.
void check_round_trip(FuzzedDataProvider& in) {
  const Marker marker = in.PickValueInArray(kMarkers);
  bool negative = false;
  std::uint64_t magnitude = 0;
  if (in.ConsumeBool()) {
    // A 32-bit value written the way that gives it back.
    const auto value = in.ConsumeIntegral<std::int32_t>();
    if (marker.base == 10) {
      negative = value < 0;
      magnitude = negative ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(value))
                           : static_cast<std::uint64_t>(value);
    } else {
      negative = in.ConsumeBool();
      const auto pattern = static_cast<std::uint32_t>(value);
      magnitude = negative ? static_cast<std::uint32_t>(0u - pattern) : pattern;
    }
    require(expected_value(negative, marker.base, magnitude) == value,
            "the reference rules give back a 32-bit value");
  } else {
    // Any magnitude up to 36 bits, beyond the limits too.
    negative = in.ConsumeBool();
    magnitude = in.ConsumeIntegralInRange<std::uint64_t>(0, (std::uint64_t{1} << 36) - 1);
  }
  std::string sign = negative ? "-" : (in.ConsumeBool() ? "+" : "");
  const std::string token = sign + marker.text + std::string(in.ConsumeIntegralInRange(0, 3), '0') +
                            digits(magnitude, marker.base, in);
  require(ragozo::parse_whole_number(token) == expected_value(negative, marker.base, magnitude),
          "a formatted number converts back to its value or to the error of its limits");
}

// The token the reader is expected to take from a line.
std::optional<std::string> first_token(const std::string& line) {
  std::size_t start = 0;
  while (start < line.size() && static_cast<unsigned char>(line[start]) <= 32) {
    ++start;
  }
  if (start == line.size()) {
    return std::nullopt;
  }
  std::size_t end = start;
  while (end < line.size() && static_cast<unsigned char>(line[end]) > 32 && end - start < 255) {
    ++end;
  }
  return line.substr(start, end - start);
}

// Reads one number answer from a line and compares with what the rules give.
void check_answer(const std::string& line) {
  ragozo::testing::ScriptedSource source({line});
  ragozo::testing::ThrowingStop stop;
  ragozo::AnswerReader reader(source, stop);
  const auto token = first_token(line);
  const auto converted = token ? ragozo::parse_whole_number(*token) : std::nullopt;
  try {
    const ragozo::SmallInt value = reader.read_number(kSites);
    require(value >= ragozo::kSmallIntMin && value <= ragozo::kSmallIntMax,
            "an accepted number lies in the 16-bit range");
    require(converted == std::int32_t{value}, "an accepted number is the token's value");
  } catch (const ragozo::testing::Stopped& stopped) {
    if (!converted) {
      require(stopped.number == 106 && stopped.location == kSites.format,
              "an answer without a valid token stops with 106 at the format check");
    } else {
      require(*converted < ragozo::kSmallIntMin || *converted > ragozo::kSmallIntMax,
              "only a value outside the 16-bit range is refused after a valid conversion");
      require(stopped.number == 201 && stopped.location == kSites.range,
              "a value outside the 16-bit range stops with 201 at the range check");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  check_round_trip(in);
  check_answer(in.ConsumeRemainingBytesAsString());
  return 0;
}
