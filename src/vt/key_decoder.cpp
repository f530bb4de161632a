#include "vt/key_decoder.hpp"

#include "core/text/control_codes.hpp"

namespace ragozo {

namespace {

using code::kCr;
using code::kCtrlD;
using code::kDel;
using code::kEsc;
using code::kLf;
using code::kTab;
constexpr unsigned char kBs = code::kBackspace;

bool is_parameter_or_intermediate(unsigned char b) {
  return b >= 0x20 && b <= 0x3F;
}

// The byte that ends a control sequence. rxvt ends its shifted editing keys
// with `$` (Shift+Delete is ESC [ 3 $), which is an intermediate byte when a
// final one follows it (a mode report: ESC [ ? 2004 ; 2 $ y).
bool is_final(unsigned char b) {
  return b >= 0x40 && b <= 0x7E;
}

bool is_intermediate(unsigned char b) {
  return b >= 0x20 && b <= 0x2F;
}

// The byte after ESC that starts a control string: DCS, SOS, OSC, PM, APC.
bool starts_string(unsigned char b) {
  return b == 'P' || b == 'X' || b == ']' || b == '^' || b == '_';
}

// A control string longer than this is taken as one whose end was lost: it
// ends there, and what follows counts again.
constexpr std::size_t kStringCap = 4096;
constexpr unsigned char kBel = 0x07;

// The byte that names the key after ESC [ [ (the Linux console's F1 to F5).
bool is_key_byte(unsigned char b) {
  return b >= 0x20 && b <= 0x7E;
}

}  // namespace

KeysOfByte KeyDecoder::feed(unsigned char byte) {
  KeysOfByte out;
  switch (state_) {
    case State::kGround:
      ground(byte, out);
      break;
    case State::kEscape:
    case State::kEscapeEscape:
      escape(byte, out);
      break;
    case State::kAltCharacter:
      character(byte, out, true);
      break;
    case State::kCsiDollar:
      dollar(byte, out);
      break;
    case State::kStringFirst:
    case State::kString:
    case State::kStringEscape:
      control_string(byte, out);
      break;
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
  if (ends_on_pause()) {
    if (const auto key = pause()) {
      keys.push_back(*key);
    }
  }
  return keys;
}

void KeyDecoder::ground(unsigned char byte, KeysOfByte& out) {
  if (assembler_.pending()) {
    character(byte, out, false);
    return;
  }
  const bool erase = erase_ && byte == *erase_ && byte != kEsc && byte < 0x80;
  if (byte < 0x20 || byte == kDel || erase) {
    assembler_.forget_previous();  // a key between a letter and an accent keeps them apart
  }
  if (erase) {
    out.push({Key::Kind::kBackspace, 0});
    return;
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
  } else if (starts_string(byte) && state_ == State::kEscape) {
    state_ = State::kStringFirst;
    string_length_ = 0;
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
  if (state_ == State::kCsiFirst && byte == '[') {
    state_ = State::kLinuxFunction;
    return;
  }
  const bool linux_function = state_ == State::kLinuxFunction;
  const bool ends_here = linux_function ? is_key_byte(byte) : is_final(byte);
  if (ends_here) {
    out.push(kOtherKey);  // the whole sequence is one key
    state_ = State::kGround;
    return;
  }
  if (!linux_function && byte == '$' && state_ != State::kSs3) {
    state_ = State::kCsiDollar;
    return;
  }
  if (!linux_function && is_parameter_or_intermediate(byte)) {
    state_ = state_ == State::kCsiFirst ? State::kCsi : state_;
    return;
  }
  // Anything else breaks the sequence off: what came so far is one key, and
  // the byte counts on its own, as a terminal acts on a control inside a
  // sequence (Enter right after Alt+[, a new Esc).
  out.push(kOtherKey);
  state_ = State::kGround;
  ground(byte, out);
}

void KeyDecoder::dollar(unsigned char byte, KeysOfByte& out) {
  if (is_final(byte)) {
    out.push(kOtherKey);  // a sequence with `$` as its intermediate
    state_ = State::kGround;
  } else if (is_intermediate(byte)) {
    state_ = State::kCsi;
  } else {
    out.push(kOtherKey);  // rxvt's key, ended by `$`; the byte counts on its own
    state_ = State::kGround;
    ground(byte, out);
  }
}

// A control string is taken whole, up to ST or BEL, as one key that changes
// nothing. An Esc that does not make ST ends it too and starts a new key.
void KeyDecoder::control_string(unsigned char byte, KeysOfByte& out) {
  const bool after_escape = state_ == State::kStringEscape;
  state_ = State::kString;
  if (after_escape) {
    out.push(kOtherKey);
    state_ = State::kGround;
    if (byte != '\\') {
      state_ = State::kEscape;
      escape(byte, out);
    }
    return;
  }
  if (byte == kBel || ++string_length_ > kStringCap) {
    out.push(kOtherKey);
    state_ = State::kGround;
  } else if (byte == kEsc) {
    state_ = State::kStringEscape;
  }
}

void KeyDecoder::character(unsigned char byte, KeysOfByte& out, bool alt) {
  const CharAssembler::Step step = assembler_.feed(byte);
  switch (step) {
    case CharAssembler::Step::kIncomplete:
      return;
    case CharAssembler::Step::kComplete:
    case CharAssembler::Step::kComposed: {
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
    case CharAssembler::Step::kCompleteAndRetry: {
      // A cut character, or one made by bytes that followed a cut lead byte;
      // then the byte again.
      const auto cp852 =
          alt || assembler_.broken() ? std::nullopt : codec_.decode(assembler_.character());
      out.push(cp852 ? Key{Key::Kind::kCharacter, *cp852} : kOtherKey);
      state_ = State::kGround;
      ground(byte, out);
      return;
    }
  }
}

bool KeyDecoder::ends_on_pause() const {
  // ESC [ and ESC O with nothing after them are Alt+[ and Alt+O as well.
  return state_ == State::kEscape || state_ == State::kEscapeEscape || state_ == State::kCsiFirst ||
         state_ == State::kSs3 || state_ == State::kAltCharacter || state_ == State::kCsiDollar ||
         state_ == State::kStringFirst || assembler_.pending();
}

std::optional<Key> KeyDecoder::pause() {
  if (!pending()) {
    return std::nullopt;
  }
  assembler_.flush();
  assembler_.forget_previous();
  state_ = State::kGround;
  return kOtherKey;
}

}  // namespace ragozo
