/*
 * Test helpers built on code page 852: utf8_codec pairs UTF-8 grouping with the code page's
 * encodings, cp852 turns UTF-8 text into code page 852 bytes, and assemble shows how a
 * CharAssembler groups bytes into characters.
 */
#include "test_support.hpp"

#include "runtime/cp852_utf8.hpp"

namespace ragozo::testing {

Cp852Codec utf8_codec() {
  return Cp852Codec(Grouping::kUtf8, cp852_utf8_encodings());
}

// Only completed characters are decoded, so bytes of a character cut off at the end are dropped.
std::string cp852(const std::string& utf8) {
  static const Cp852Codec codec = utf8_codec();
  CharAssembler assembler(Grouping::kUtf8);
  std::string out;
  for (const char c : utf8) {
    if (assembler.feed(static_cast<unsigned char>(c)) == CharAssembler::Step::kComplete) {
      out.push_back(static_cast<char>(codec.decode(assembler.character()).value()));
    }
  }
  return out;
}

// "!" marks a character ended by a byte that could not continue it, and that byte is fed again to
// start the next one; "..." marks bytes still held at the end.
std::vector<std::string> assemble(Grouping grouping, const std::string& bytes) {
  CharAssembler assembler(grouping);
  std::vector<std::string> out;
  for (const char c : bytes) {
    auto step = assembler.feed(static_cast<unsigned char>(c));
    if (step == CharAssembler::Step::kCompleteAndRetry) {
      out.push_back("!" + assembler.character());
      step = assembler.feed(static_cast<unsigned char>(c));
    }
    if (step == CharAssembler::Step::kComplete) {
      out.push_back(assembler.character());
    }
  }
  if (assembler.pending()) {
    out.push_back("..." + assembler.flush());
  }
  return out;
}

}  // namespace ragozo::testing
