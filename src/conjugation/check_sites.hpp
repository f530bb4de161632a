// Code locations shown in the run-time error report. Each failed check has a
// value of its own, so a report tells which check stopped the program; the
// entry value is the place the main procedure was entered from.
#pragma once

#include <cstdint>

namespace ragozo::site {

inline constexpr std::uint32_t kEntry = 0x00401000;

// Format and range checks of the number answer to the second question.
inline constexpr std::uint32_t kNumberFormat = 0x004010A4;
inline constexpr std::uint32_t kNumberRange = 0x004010C2;
// The same two checks for the answer to the third question.
inline constexpr std::uint32_t kPersonFormat = 0x00401124;
inline constexpr std::uint32_t kPersonRange = 0x00401142;

// The 32-bit sum of person and 3 for plural, and the suffix table index.
inline constexpr std::uint32_t kSuffixSum = 0x004011D8;
inline constexpr std::uint32_t kSuffixIndex = 0x0040120E;

}  // namespace ragozo::site
