// The byte groupings that only a locale's character set can choose: the
// multi-byte encodings of East Asian locales, as byte patterns.
#pragma once

#include <array>

#include "core/text/char_assembler.hpp"

namespace ragozo::posix {

namespace locale_patterns {

using Range = BytePattern::Range;
using patterns::four;
using patterns::kAscii;
using patterns::one;
using patterns::three;
using patterns::two;

inline constexpr Range kEucByte{0xA1, 0xFE};
inline constexpr Range kDigit{0x30, 0x39};
inline constexpr Range kHighLead{0x81, 0xFE};
inline constexpr Range kLowTail{0x40, 0x7E};

inline constexpr std::array kGb18030{
    one(kAscii),
    two(kHighLead, kLowTail),
    two(kHighLead, {0x80, 0xFE}),
    four(kHighLead, kDigit, kHighLead, kDigit),
};

inline constexpr std::array kGbk{
    one(kAscii),
    two(kHighLead, kLowTail),
    two(kHighLead, {0x80, 0xFE}),
};

inline constexpr std::array kEuc{
    one(kAscii),
    two(kEucByte, kEucByte),
};

inline constexpr std::array kEucJp{
    one(kAscii),
    two({0x8E, 0x8E}, {0xA1, 0xDF}),
    three({0x8F, 0x8F}, kEucByte, kEucByte),
    two(kEucByte, kEucByte),
};

inline constexpr std::array kEucTw{
    one(kAscii),
    four({0x8E, 0x8E}, {0xA1, 0xB0}, kEucByte, kEucByte),
    two(kEucByte, kEucByte),
};

inline constexpr std::array kBig5{
    one(kAscii),
    two({0xA1, 0xF9}, kLowTail),
    two({0xA1, 0xF9}, kEucByte),
};

inline constexpr std::array kBig5Hkscs{
    one(kAscii),
    two(kHighLead, kLowTail),
    two(kHighLead, kEucByte),
};

inline constexpr std::array kShiftJis{
    one(kAscii),
    one({0xA1, 0xDF}),
    two({0x81, 0x9F}, kLowTail),
    two({0x81, 0x9F}, {0x80, 0xFC}),
    two({0xE0, 0xFC}, kLowTail),
    two({0xE0, 0xFC}, {0x80, 0xFC}),
};

}  // namespace locale_patterns

namespace locale_grouping {
inline constexpr Grouping kGb18030 = locale_patterns::kGb18030;  // one, two or four bytes
inline constexpr Grouping kGbk = locale_patterns::kGbk;      // one or two bytes, second 0x40..0xFE
inline constexpr Grouping kEucCn = locale_patterns::kEuc;    // EUC with two-byte characters only
inline constexpr Grouping kEucKr = locale_patterns::kEuc;    // the same rule as kEucCn
inline constexpr Grouping kEucJp = locale_patterns::kEucJp;  // single shifts: 0x8E two, 0x8F three
inline constexpr Grouping kEucTw = locale_patterns::kEucTw;  // 0x8E four-byte characters
inline constexpr Grouping kBig5 = locale_patterns::kBig5;    // leads 0xA1..0xF9
inline constexpr Grouping kBig5Hkscs = locale_patterns::kBig5Hkscs;  // as Big5, leads from 0x81
inline constexpr Grouping kShiftJis = locale_patterns::kShiftJis;    // single-byte katakana too
}  // namespace locale_grouping

}  // namespace ragozo::posix
