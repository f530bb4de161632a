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
  kLocale,     // the multi-byte rules of the current locale (mbrtowc), for a
               // character set the program does not carry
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
// character of its own (one the codec does not know). kLocale has none: the
// locale's rules decide.
std::span<const BytePattern> patterns_of(Grouping grouping);

// Groups incoming bytes into whole characters by the encoding's patterns;
// malformed sequences come out as they stand so that the codec can refuse
// them.
class CharAssembler {
 public:
  explicit CharAssembler(Grouping grouping)
      : patterns_(patterns_of(grouping)), by_locale_(grouping == Grouping::kLocale) {}

  enum class Step : std::uint8_t { kIncomplete, kComplete, kCompleteAndRetry };

  // Adds one byte. kComplete: character() holds a whole character.
  // kCompleteAndRetry: character() holds a character and the byte was not
  // used; feed it again (until kComplete or kIncomplete). The character is
  // then a broken sequence (broken()): its lead byte and the bytes after it
  // that can start no character; or one that the bytes after those make on
  // their own.
  Step feed(unsigned char byte);
  [[nodiscard]] const std::string& character() const { return done_; }
  // Whether character() is a broken sequence.
  [[nodiscard]] bool broken() const { return broken_; }
  [[nodiscard]] bool pending() const { return !partial_.empty() || !held_back_.empty(); }
  // Ends a partial character (at end of input or after a pause); returns it.
  std::string flush();

 private:
  // Adds one byte to the character under way, as feed() describes.
  Step take(unsigned char byte);
  // Whether a character can begin with the byte.
  [[nodiscard]] bool starts_a_character(unsigned char byte) const;

  // Whether the bytes held are a whole character, or may become one.
  enum class Fit : std::uint8_t { kWhole, kPrefix, kNone };
  [[nodiscard]] Fit fit(std::string_view bytes) const;

  std::span<const BytePattern> patterns_;
  bool by_locale_;
  std::string partial_;
  std::string held_back_;  // bytes after a broken sequence's lead, not yet looked at
  std::string done_;
  bool broken_ = false;
};

}  // namespace ragozo
