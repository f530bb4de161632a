// Turns the bytes a terminal sends into keys: a terminal of a POSIX system or
// a terminal on a web page. What the terminal sends that is no key (its
// replies to questions other programs asked: mode reports, colour and
// version strings) is one ignored key, never typing. No I/O: the caller reads the bytes, and tells
// the decoder when a pause ended an unfinished key (a lone Esc, or a cut multi-byte character).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/port/key.hpp"
#include "core/text/cp852_codec.hpp"

namespace ragozo {

// At most four keys come out of one byte: a cut character, the characters
// that the bytes after its lead byte make, and the byte that cut it.
struct KeysOfByte {
  std::array<Key, 4> keys{};
  std::size_t count = 0;

  void push(Key key) { keys.at(count++) = key; }
  [[nodiscard]] const Key* begin() const { return keys.data(); }
  [[nodiscard]] const Key* end() const { return keys.data() + count; }
};

class KeyDecoder {
 public:
  // erase: a byte the user chose as the erase key (`stty erase`), taken as
  // Backspace as DEL and BS are; an ASCII byte other than Esc.
  explicit KeyDecoder(const Cp852Codec& codec, std::optional<unsigned char> erase = std::nullopt)
      : codec_(codec), assembler_(codec.grouping()), erase_(erase) {}

  KeysOfByte feed(unsigned char byte);
  // The keys of the bytes, one after the other.
  std::vector<Key> feed(std::string_view bytes);
  // The keys of a piece of input that came in one go (a key, a composed
  // character, a paste): the end of the piece is a pause, which ends a key
  // left unfinished where a pause would end it on a terminal.
  std::vector<Key> feed_piece(std::string_view piece);

  // True while bytes of an unfinished key are held. A control sequence or
  // string under way ends on a longer pause than ends_on_pause() asks for,
  // so that a key or a terminal's reply whose bytes arrive split (over a
  // slow connection) still comes whole, while one left unfinished cannot
  // hold up the keys after it.
  [[nodiscard]] bool pending() const { return state_ != State::kGround || assembler_.pending(); }
  // True when the held bytes may be a whole key already (Esc alone, Alt with
  // Esc, Alt+[, Alt+O or Alt with a key that starts a control string, one
  // of rxvt's keys ended by `$`), or a character cut short, so that a short
  // pause should end them.
  [[nodiscard]] bool ends_on_pause() const;
  // Ends the unfinished key after a pause: whatever was held is one key.
  std::optional<Key> pause();

 private:
  enum class State : std::uint8_t {
    kGround,
    kEscape,         // after ESC
    kEscapeEscape,   // after ESC ESC (Alt with an escape sequence)
    kCsiFirst,       // after ESC [
    kCsi,            // parameters of ESC [ ... final
    kCsiDollar,      // after `$` in a control sequence: rxvt's key ends here
                     // unless a final byte follows (a mode report, `$ y`)
    kLinuxFunction,  // after ESC [ [ (one more byte follows)
    kSs3,            // after ESC O
    kAltCharacter,   // after ESC, inside a multi-byte character
    kStringFirst,    // after ESC P, ESC ], ESC X, ESC ^ or ESC _ (or Alt with that key)
    kString,         // inside a control string, up to ST (ESC \) or BEL
    kStringEscape,   // after ESC inside a control string
  };

  void ground(unsigned char byte, KeysOfByte& out);
  void escape(unsigned char byte, KeysOfByte& out);
  void sequence(unsigned char byte, KeysOfByte& out);
  void dollar(unsigned char byte, KeysOfByte& out);
  void control_string(unsigned char byte, KeysOfByte& out);
  void character(unsigned char byte, KeysOfByte& out, bool alt);

  const Cp852Codec& codec_;
  CharAssembler assembler_;
  std::optional<unsigned char> erase_;
  State state_ = State::kGround;
  std::size_t string_length_ = 0;  // bytes of the control string so far
};

}  // namespace ragozo
