// How an outside encoding groups bytes into characters, and the assembler
// that applies those rules to a stream of bytes. The rules of every carried
// multi-byte encoding are written down here as byte patterns.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace ragozo {

// The byte grouping of an outside encoding.
enum class Grouping : std::uint8_t {
  kSingleByte,  // every byte is a character
  kUtf8,
  kGb18030,    // one, two or four bytes
  kGbk,        // one or two bytes, second byte 0x40..0xFE
  kEucCn,      // EUC with two-byte characters only (GB 2312)
  kEucKr,      // the same rule as kEucCn
  kEucJp,      // EUC with single shifts: 0x8E two bytes, 0x8F three bytes
  kEucTw,      // EUC with 0x8E four-byte characters
  kBig5,       // lead 0xA1..0xF9, second byte 0x40..0x7E or 0xA1..0xFE
  kBig5Hkscs,  // as Big5 with leads from 0x81
  kShiftJis,   // single-byte katakana, leads 0x81..0x9F and 0xE0..0xFC
};

// True when the grouping has characters of more than one byte.
constexpr bool is_multi_byte(Grouping grouping) {
  return grouping != Grouping::kSingleByte;
}

// One way a character can be spelled: the range each of its bytes lies in.
struct BytePattern {
  struct Range {
    unsigned char low;
    unsigned char high;
    [[nodiscard]] constexpr bool holds(unsigned char byte) const {
      return byte >= low && byte <= high;
    }
  };
  std::array<Range, 4> bytes{};
  std::uint8_t length = 0;
};

// The patterns of a grouping. A byte that starts none of them is a
// character of its own (one the codec does not know).
std::span<const BytePattern> patterns_of(Grouping grouping);

// Groups incoming bytes into whole characters by the encoding's patterns;
// malformed sequences come out as they stand so that the codec can refuse
// them. In UTF-8 a letter followed by a combining accent (as some systems
// type and paste accented letters) becomes the composed letter, for the
// accented letters of code page 852.
class CharAssembler {
 public:
  explicit CharAssembler(Grouping grouping)
      : composes_(grouping == Grouping::kUtf8), patterns_(patterns_of(grouping)) {}

  enum class Step : std::uint8_t { kIncomplete, kComplete, kCompleteAndRetry, kComposed };

  // Adds one byte. kComplete: character() holds a whole character.
  // kCompleteAndRetry: character() holds a broken sequence and the byte was
  // not used; feed it again. kComposed: the byte ended a combining accent
  // that goes with the character completed just before; character() holds
  // the composed letter, which takes that character's place.
  Step feed(unsigned char byte);
  // Something other than a character came between: an accent after it
  // stands alone.
  void forget_previous() { previous_.clear(); }
  [[nodiscard]] const std::string& character() const { return done_; }
  [[nodiscard]] bool pending() const { return !partial_.empty(); }
  // Ends a partial character (at end of input or after a pause); returns it.
  std::string flush();

 private:
  // Ends a whole character: composes it with the previous one if it can.
  Step complete(std::string character);

  bool composes_;  // UTF-8: accents compose with the letter before them
  std::span<const BytePattern> patterns_;
  std::string partial_;
  std::string done_;
  std::string previous_;  // the last whole character, while an accent may follow
};

}  // namespace ragozo
