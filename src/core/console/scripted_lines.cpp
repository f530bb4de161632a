#include "core/console/scripted_lines.hpp"

#include "core/text/control_codes.hpp"

namespace ragozo {

namespace {

using code::kCr;
using code::kLf;

bool is_line_end(int byte) {
  return byte == kLf || byte == kCr;
}

}  // namespace

int ScriptedLines::next_input_byte() {
  if (input_ended_) {
    return -1;
  }
  const int byte = input_.read_input();
  input_ended_ = byte < 0;
  return byte;
}

int ScriptedLines::next_byte() {
  int byte = next_input_byte();
  if (after_cr_ && byte == kLf) {
    byte = next_input_byte();
  }
  after_cr_ = false;
  return byte;
}

std::optional<std::string> ScriptedLines::read_line() {
  CharAssembler assembler(codec_.grouping());
  std::string line;
  bool read_any = false;
  bool last_kept = false;  // the last character went into the line
  for (;;) {
    // Full, and the last character not kept: nothing more goes into the line
    // and no accent can change its last letter.
    if (line.size() >= capacity_ && !last_kept) {
      return rest_passed_over(std::move(line));
    }
    const int byte = next_byte();
    if (byte < 0) {
      if (!read_any) {
        return std::nullopt;
      }
      return line;  // a cut character at the very end is dropped
    }
    read_any = true;
    for (;;) {
      const auto step = assembler.feed(static_cast<unsigned char>(byte));
      if (step == CharAssembler::Step::kIncomplete) {
        break;
      }
      const std::string& character = assembler.character();
      if (step == CharAssembler::Step::kComposed) {
        // The accented letter takes the place of the letter before it.
        const auto cp852 = codec_.decode(character);
        if (last_kept && cp852) {
          line.back() = static_cast<char>(*cp852);
        }
        break;
      }
      // Line ends are single bytes in every carried encoding, and never
      // part of another character.
      if (character.size() == 1 && is_line_end(character.front())) {
        return ended(std::move(line), character.front());
      }
      // Past the capacity only the line end matters: nothing is converted.
      // A broken sequence is dropped.
      last_kept = false;
      if (line.size() < capacity_ && !assembler.broken()) {
        if (const auto cp852 = codec_.decode(character)) {
          line.push_back(static_cast<char>(*cp852));
          last_kept = true;
        }
      }
      if (step == CharAssembler::Step::kComplete) {
        break;
      }
    }
  }
}

std::string ScriptedLines::ended(std::string line, int end) {
  after_cr_ = end == kCr;
  return line;
}

std::string ScriptedLines::rest_passed_over(std::string line) {
  // Line ends are single bytes in every carried encoding and never part of
  // another character, so no characters need to be made of the bytes before
  // them: the input passes them over, in blocks where it can look ahead, and
  // a long line costs what reading its bytes costs.
  const int end = input_.pass_over_line();
  if (end < 0) {
    input_ended_ = true;
    return line;
  }
  return ended(std::move(line), end);
}

bool ScriptedLines::read_key() {
  CharAssembler assembler(codec_.grouping());
  for (;;) {
    const int byte = next_byte();
    if (byte < 0) {
      return false;
    }
    if (assembler.feed(static_cast<unsigned char>(byte)) != CharAssembler::Step::kIncomplete) {
      after_cr_ = byte == kCr;  // Enter written as CR LF: the LF belongs to the key
      return true;              // a whole character, or a broken one ended by this byte
    }
  }
}

void ScriptedLines::take_rest_of_line_end() {
  if (after_cr_ && !input_ended_) {
    input_.take_waiting_line_feed();
  }
  after_cr_ = false;
}

}  // namespace ragozo
