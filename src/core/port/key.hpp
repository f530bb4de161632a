// A key as every console back end delivers it to the shared answer line and
// key wait. Each back end decodes its own raw input (terminal bytes, console
// key events, browser terminal data) into these.
#pragma once

#include <cstdint>

namespace ragozo {

struct Key {
  enum class Kind : std::uint8_t {
    kCharacter,  // a character code page 852 holds (Tab included)
    kComposed,   // the character just before with an accent typed after it: takes its place
    kBackspace,
    kEnter,
    kEndOfInput,  // ends the input on an empty line, as the terminal's convention says
    kOther,       // any other key: arrows, function keys, Alt+key, foreign characters
  };
  Kind kind = Kind::kOther;
  unsigned char cp852 = 0;

  friend bool operator==(const Key&, const Key&) = default;
};

inline constexpr Key kOtherKey{Key::Kind::kOther, 0};

}  // namespace ragozo
