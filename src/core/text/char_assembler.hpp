// How an outside encoding groups bytes into characters, and the assembler
// that applies those rules to a stream of bytes.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ragozo {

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

// How an outside encoding groups bytes into characters: the ways a character
// can be spelled, the single-byte ones first. A byte that starts none of them
// is a character of its own (one the codec does not know).
// No patterns at all: the multi-byte rules of the current locale decide
// (mbrtowc), for a character set the program carries no rules for.
using Grouping = std::span<const BytePattern>;

// True when the grouping has characters of more than one byte.
constexpr bool is_multi_byte(Grouping grouping) {
  return grouping.empty() || std::any_of(grouping.begin(), grouping.end(),
                                         [](const BytePattern& p) { return p.length > 1; });
}

namespace patterns {

inline constexpr BytePattern::Range kAscii{0x00, 0x7F};

constexpr BytePattern one(BytePattern::Range a) {
  return {{a}, 1};
}
constexpr BytePattern two(BytePattern::Range a, BytePattern::Range b) {
  return {{a, b}, 2};
}
constexpr BytePattern three(BytePattern::Range a, BytePattern::Range b, BytePattern::Range c) {
  return {{a, b, c}, 3};
}
constexpr BytePattern four(BytePattern::Range a, BytePattern::Range b, BytePattern::Range c,
                           BytePattern::Range d) {
  return {{a, b, c, d}, 4};
}

inline constexpr std::array kSingleByte{one({0x00, 0xFF})};

inline constexpr BytePattern::Range kUtf8Tail{0x80, 0xBF};
inline constexpr std::array kUtf8{
    one(kAscii),
    two({0xC2, 0xDF}, kUtf8Tail),
    three({0xE0, 0xEF}, kUtf8Tail, kUtf8Tail),
    four({0xF0, 0xF4}, kUtf8Tail, kUtf8Tail, kUtf8Tail),
};

}  // namespace patterns

// The groupings of every platform; those that only a locale can choose
// belong to the POSIX back end (posix/locale_groupings.hpp).
namespace grouping {
inline constexpr Grouping kSingleByte = patterns::kSingleByte;
inline constexpr Grouping kUtf8 = patterns::kUtf8;
inline constexpr Grouping kByLocale{};
}  // namespace grouping

// Groups incoming bytes into whole characters by the encoding's patterns;
// malformed sequences come out as they stand so that the codec can refuse
// them. In UTF-8 a letter followed by a combining accent (as some systems
// type and paste accented letters) becomes the composed letter, for the
// accented letters of code page 852.
class CharAssembler {
 public:
  explicit CharAssembler(Grouping grouping)
      : composes_(grouping.data() == grouping::kUtf8.data()), patterns_(grouping) {}

  enum class Step : std::uint8_t { kIncomplete, kComplete, kCompleteAndRetry, kComposed };

  // Adds one byte. kComplete: character() holds a whole character.
  // kCompleteAndRetry: character() holds a character and the byte was not
  // used; feed it again (until another step). The character is then a broken
  // sequence (broken()): its lead byte and the bytes after it that can start
  // no character; or one that the bytes after those make on their own.
  // kComposed: the byte ended a combining accent
  // that goes with the character completed just before; character() holds
  // the composed letter, which takes that character's place.
  Step feed(unsigned char byte);
  // Something other than a character came between: an accent after it
  // stands alone.
  void forget_previous() { previous_letter_ = '\0'; }
  [[nodiscard]] const std::string& character() const { return done_; }
  // Whether character() is a broken sequence.
  [[nodiscard]] bool broken() const { return broken_; }
  [[nodiscard]] bool pending() const { return !partial_.empty() || !held_back_.empty(); }
  // Ends a partial character (at end of input or after a pause); returns it.
  std::string flush();

 private:
  // Whether the bytes held are a whole character, or may become one.
  enum class Fit : std::uint8_t { kWhole, kPrefix, kNone };
  [[nodiscard]] Fit fit(std::string_view bytes) const;
  // Adds one byte to the character under way, as feed() describes.
  Step take(unsigned char byte);
  // Whether a character can begin with the byte.
  [[nodiscard]] bool starts_a_character(unsigned char byte) const;
  // Ends a whole character: composes it with the previous one if it can.
  Step complete(std::string_view character);
  // Makes the character the one character() gives.
  void set_done(std::string_view character);

  bool composes_;  // UTF-8: accents compose with the letter before them
  std::span<const BytePattern> patterns_;
  std::string partial_;
  std::string held_back_;  // bytes after a broken sequence's lead, not yet looked at
  std::string done_;
  bool broken_ = false;
  // The last character, while an accent may follow it and it is a single
  // byte (only those take accents); '\0' when there is none.
  char previous_letter_ = '\0';
};

}  // namespace ragozo
