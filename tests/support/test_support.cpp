/*
 * Builds the tests' UTF-8 codec from a fixed table and gives helpers that turn text, assembled
 * characters and keys into strings a test can compare.
 */
#include "test_support.hpp"

#include "core/text/cp852_utf8.hpp"

namespace ragozo::testing {

Cp852Codec utf8_codec() {
  return Cp852Codec(cp852_utf8_table());
}

std::string cp852(const std::string& utf8) {
  // The codec is built once and shared by every call.
  static const Cp852Codec codec = utf8_codec();
  CharAssembler assembler(grouping::kUtf8);
  std::string out;
  for (const char c : utf8) {
    // Only complete characters are decoded, so bytes cut off at the end are dropped, and `value()`
    // throws for a character code page 852 lacks.
    if (assembler.feed(static_cast<unsigned char>(c)) == CharAssembler::Step::kComplete) {
      out.push_back(static_cast<char>(codec.decode(assembler.character()).value()));
    }
  }
  return out;
}

std::vector<std::string> assemble(Grouping grouping, const std::string& bytes) {
  CharAssembler assembler(grouping);
  std::vector<std::string> out;
  for (const char c : bytes) {
    // A step other than incomplete, composed or complete gives out a character without taking the
    // byte, so the same byte is fed again.
    for (;;) {
      const auto step = assembler.feed(static_cast<unsigned char>(c));
      if (step == CharAssembler::Step::kIncomplete) {
        break;
      }
      if (step == CharAssembler::Step::kComposed) {
        out.push_back("=" + assembler.character());
        break;
      }
      out.push_back((assembler.broken() ? "!" : "") + assembler.character());
      if (step == CharAssembler::Step::kComplete) {
        break;
      }
    }
  }
  if (assembler.pending()) {
    // Bytes still held when the input ends are flushed as one entry marked "...".
    out.push_back("..." + assembler.flush());
  }
  return out;
}

std::string key_text(const Key& key) {
  static const Cp852Codec codec = utf8_codec();
  switch (key.kind) {
    case Key::Kind::kCharacter:
      // A character key is written back as UTF-8; a composed one gets "=" in front of it.
      return codec.encode(std::string(1, static_cast<char>(key.cp852)));
    case Key::Kind::kComposed:
      return std::string("=").append(codec.encode(std::string(1, static_cast<char>(key.cp852))));
    case Key::Kind::kBackspace:
      return "B";
    case Key::Kind::kEnter:
      return "E";
    case Key::Kind::kEndOfInput:
      return "D";
    case Key::Kind::kOther:
      break;
  }
  return "*";
}

}  // namespace ragozo::testing
