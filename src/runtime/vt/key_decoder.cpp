/*
 * Turns terminal input bytes into keys, one byte at a time, with a small state machine. It covers
 * plain and control bytes, ESC, CSI and SS3 sequences, the Linux console's ESC [ [ function keys,
 * and Alt with a multi-byte character. Character bytes go through assembler_, which gathers
 * multi-byte characters and composes accents. codec_ then maps each character to code page 852,
 * and a character the code page lacks becomes kOtherKey. Input that a pause could end (a lone ESC,
 * ESC [, half a character) stays open until pause() closes it; feed_piece does this at the end of
 * each piece.
 */
#include "runtime/vt/key_decoder.hpp"

namespace ragozo {

namespace {

constexpr unsigned char kEsc = 0x1B;
constexpr unsigned char kDel = 0x7F;
constexpr unsigned char kBs = 0x08;
constexpr unsigned char kTab = 0x09;
constexpr unsigned char kCr = 0x0D;
constexpr unsigned char kLf = 0x0A;
constexpr unsigned char kCtrlD = 0x04;

// Covers CSI parameter bytes (0x30–0x3F) and intermediate bytes (0x20–0x2F); a byte from 0x40 on
// is not one of them, so it ends or breaks off the sequence.
bool is_parameter_or_intermediate(unsigned char b) {
  return b >= 0x20 && b <= 0x3F;
}

}  // namespace

KeysOfByte KeyDecoder::feed(unsigned char byte) {
  KeysOfByte out;
  // Returns only the keys this byte completes, which is none while a sequence or character is
  // still open.
  switch (state_) {
    case State::kGround:
      ground(byte, out);
      break;
    case State::kEscape:
    // Both escape states go to escape(), which checks state_ itself to count repeated ESCs.
    case State::kEscapeEscape:
      escape(byte, out);
      break;
    case State::kAltCharacter:
      character(byte, out, true);
      break;
    // The sequence states (kCsiFirst, kCsi, kSs3, kLinuxFunction) are handled by sequence().
    default:
      sequence(byte, out);
      break;
  }
  return out;
}

std::vector<Key> KeyDecoder::feed(std::string_view bytes) {
  std::vector<Key> keys;
  for (const char byte : bytes) {
    for (const Key& key : feed(static_cast<unsigned char>(byte))) {
      keys.push_back(key);
    }
  }
  return keys;
}

std::vector<Key> KeyDecoder::feed_piece(std::string_view piece) {
  std::vector<Key> keys = feed(piece);
  // The end of the piece counts as a pause: a piece holding only ESC leaves kEscape, and pause()
  // turns it into one kOtherKey, the Esc key alone.
  if (ends_on_pause()) {
    if (const auto key = pause()) {
      keys.push_back(*key);
    }
  }
  return keys;
}

void KeyDecoder::ground(unsigned char byte, KeysOfByte& out) {
  // While a character is half assembled, every byte goes to the assembler first, control bytes
  // included; the assembler decides, through kCompleteAndRetry, whether the byte cuts the
  // character off.
  if (assembler_.pending()) {
    character(byte, out, false);
    return;
  }
  if (byte < 0x20 || byte == kDel) {
    assembler_.forget_previous();  // a key between a letter and an accent keeps them apart
  }
  switch (byte) {
    case kEsc:
      state_ = State::kEscape;
      return;
    case kDel:
    case kBs:
      out.push({Key::Kind::kBackspace, 0});
      return;
    case kCr:
    case kLf:
      out.push({Key::Kind::kEnter, 0});
      return;
    case kTab:
      out.push({Key::Kind::kCharacter, kTab});
      return;
    case kCtrlD:
      out.push({Key::Kind::kEndOfInput, 0});
      return;
    default:
      break;
  }
  // Every other control byte is one unnamed key, e.g. Ctrl+A (0x01).
  if (byte < 0x20) {
    out.push(kOtherKey);
    return;
  }
  character(byte, out, false);
}

void KeyDecoder::escape(unsigned char byte, KeysOfByte& out) {
  if (byte == '[') {
    state_ = State::kCsiFirst;
  } else if (byte == 'O') {
    state_ = State::kSs3;
  } else if (byte == kEsc) {
    if (state_ == State::kEscape) {
      state_ = State::kEscapeEscape;
    } else {
      out.push(kOtherKey);  // three escapes: the first two are one key
      state_ = State::kEscape;
    }
  } else if (byte >= 0x80 && is_multi_byte(codec_.grouping())) {
    state_ = State::kAltCharacter;
    character(byte, out, true);
  } else {
    out.push(kOtherKey);  // Alt with a key of one byte
    state_ = State::kGround;
  }
}

void KeyDecoder::sequence(unsigned char byte, KeysOfByte& out) {
  // ESC [ [ is the Linux console's function-key prefix: the next single byte ends the key.
  if (state_ == State::kCsiFirst && byte == '[') {
    state_ = State::kLinuxFunction;
    return;
  }
  if (state_ == State::kLinuxFunction) {
    out.push(kOtherKey);
    // An ESC in that place is not swallowed; it starts the next sequence.
    state_ = byte == kEsc ? State::kEscape : State::kGround;
    return;
  }
  if (is_parameter_or_intermediate(byte)) {
    // Only the first parameter byte changes the state, to kCsi, so a later '[' is no longer taken
    // as the Linux prefix; kCsi and kSs3 stay as they are.
    state_ = state_ == State::kCsiFirst ? State::kCsi : state_;
    return;
  }
  // A final byte ends the sequence; anything else breaks it off. Either way
  // the whole sequence is one key, and a new ESC starts the next one.
  out.push(kOtherKey);
  state_ = byte == kEsc ? State::kEscape : State::kGround;
}

void KeyDecoder::character(unsigned char byte, KeysOfByte& out, bool alt) {
  const CharAssembler::Step step = assembler_.feed(byte);
  switch (step) {
    case CharAssembler::Step::kIncomplete:
      return;
    case CharAssembler::Step::kComplete:
    case CharAssembler::Step::kComposed: {
      // With alt, nothing is decoded, so Alt+letter always gives kOtherKey.
      const auto cp852 = alt ? std::nullopt : codec_.decode(assembler_.character());
      const auto kind =
          step == CharAssembler::Step::kComposed ? Key::Kind::kComposed : Key::Kind::kCharacter;
      out.push(cp852 ? Key{kind, *cp852} : kOtherKey);
      if (!cp852) {
        assembler_.forget_previous();  // Alt+letter, or a letter the code page lacks
      }
      state_ = State::kGround;
      return;
    }
    // The byte could not continue the open character: the partial character becomes one kOtherKey,
    // and the byte is handled again from ground.
    case CharAssembler::Step::kCompleteAndRetry:
      out.push(kOtherKey);  // the cut character
      state_ = State::kGround;
      ground(byte, out);
      return;
  }
}

bool KeyDecoder::ends_on_pause() const {
  // ESC [ and ESC O with nothing after them are Alt+[ and Alt+O as well.
  return state_ == State::kEscape || state_ == State::kEscapeEscape || state_ == State::kCsiFirst ||
         state_ == State::kSs3 || state_ == State::kAltCharacter || assembler_.pending();
}

std::optional<Key> KeyDecoder::pause() {
  // Yields a key only when something is open. It drops half a character and the letter kept for
  // composing, then returns to ground.
  if (!pending()) {
    return std::nullopt;
  }
  assembler_.flush();
  assembler_.forget_previous();
  state_ = State::kGround;
  return kOtherKey;
}

}  // namespace ragozo
