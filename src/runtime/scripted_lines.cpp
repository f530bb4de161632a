/*
 * Assembles input bytes into characters, converts each to code page 852 and collects them into one
 * line, ending it at LF.
 */
#include "runtime/scripted_lines.hpp"

namespace ragozo {

namespace {

constexpr char kCr = '\r';
constexpr int kLf = '\n';

}  // namespace

void ScriptedLines::add(const std::string& character, std::string& line, bool& cr_last) const {
  const auto cp852 = codec_.decode(character);
  // Characters past the capacity are dropped, but reading goes on to the line end.
  const bool kept = cp852 && line.size() < capacity_;
  if (kept) {
    line.push_back(static_cast<char>(*cp852));
  }
  cr_last = kept && *cp852 == kCr;
}

std::optional<std::string> ScriptedLines::read_line() {
  CharAssembler assembler(codec_.grouping());
  std::string line;
  bool cr_last = false;  // the last character kept was CR
  bool read_any = false;
  for (;;) {
    const int byte = read_();
    if (byte < 0) {
      if (!read_any) {
        return std::nullopt;
      }
      return line;  // a cut character at the very end is dropped
    }
    read_any = true;
    auto step = assembler.feed(static_cast<unsigned char>(byte));
    // The byte that broke a sequence is fed again as the start of a new character.
    if (step == CharAssembler::Step::kCompleteAndRetry) {
      cr_last = false;  // a broken sequence is dropped
      step = assembler.feed(static_cast<unsigned char>(byte));
    }
    if (step != CharAssembler::Step::kComplete) {
      continue;
    }
    if (byte == kLf) {
      // For CR LF, the kept CR is removed so the line ends in exactly one CR LF.
      if (cr_last) {
        line.pop_back();
      }
      line += "\r\n";
      return line;
    }
    add(assembler.character(), line, cr_last);
  }
}

}  // namespace ragozo
