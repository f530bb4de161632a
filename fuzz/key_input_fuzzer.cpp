// Terminal input: the key decoder and the echo of the answer line.
// The input is read as a series of pieces, each one whole key of a known kind
// (escape sequences of every shape, characters, editing keys, a lone Esc
// ended by a pause) or, now and then, raw bytes. Checked:
//  - each whole piece gives exactly its key: an escape sequence gives one
//    non-character key and leaves nothing pending, so a letter after any
//    sequence comes out as that letter, and no character key is ever made
//    from the bytes of a sequence;
//  - the keys, applied to an AnswerLine whose echo goes to a terminal
//    screen, leave the screen showing exactly the typed line, wherever it
//    wraps, with the cursor where the next character goes; Backspace clears
//    what it removes, across row boundaries too; Enter leaves the cursor at
//    the start of the row below the line.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/console/answer_line.hpp"
#include "core/console/console.hpp"
#include "fuzz_check.hpp"
#include "test_support.hpp"
#include "virtual_screen.hpp"
#include "vt/key_decoder.hpp"
#include "vt/renderer.hpp"

namespace {

using ragozo::Key;
using ragozo::fuzz::require;

constexpr char kEsc = '\x1b';
constexpr std::size_t kCapacity = ragozo::Console::kLineCapacity;
constexpr int kScreenRows = 270;  // room for a full line of tabs two columns wide
constexpr std::size_t kTabStop = 8;

using ragozo::kOtherKey;

Key character(unsigned char cp852) {
  return {Key::Kind::kCharacter, cp852};
}

// The first code point of UTF-8 text.
std::uint32_t code_point(const std::string& utf8) {
  const auto lead = static_cast<unsigned char>(utf8.at(0));
  if (lead < 0x80) {
    return lead;
  }
  const std::size_t extra = lead >= 0xF0 ? 3 : (lead >= 0xE0 ? 2 : 1);
  std::uint32_t value = lead & (0x3Fu >> extra);
  for (std::size_t i = 1; i <= extra; ++i) {
    value = value << 6 | (static_cast<unsigned char>(utf8.at(i)) & 0x3Fu);
  }
  return value;
}

// The line being typed, its echo on the screen, and what the screen must show.
class EchoedLine {
 public:
  EchoedLine(const ragozo::Cp852Codec& codec, int width, FuzzedDataProvider& in)
      : codec_(codec), width_(width), screen_(kScreenRows, width) {
    start_line(in);
  }

  void apply(const Key& key, FuzzedDataProvider& in) {
    switch (key.kind) {
      case Key::Kind::kCharacter:
        screen_.feed(renderer_.render(line_->insert(key.cp852)));
        last_kept_ = text_.size() < kCapacity;
        if (last_kept_) {
          text_.push_back(static_cast<char>(key.cp852));
          last_ = Last::kInsert;
        }
        break;
      case Key::Kind::kComposed:  // the accented letter in place of the letter before
        screen_.feed(renderer_.render(line_->replace_last(key.cp852)));
        if (last_kept_) {
          text_.back() = static_cast<char>(key.cp852);
          last_ = Last::kInsert;
        }
        break;
      case Key::Kind::kBackspace:
        last_kept_ = false;
        screen_.feed(renderer_.render(line_->erase()));
        if (!text_.empty()) {
          text_.pop_back();
          last_ = Last::kErase;
        }
        break;
      case Key::Kind::kEnter:
        finish(in);
        return;
      case Key::Kind::kEndOfInput:  // ends the input in the read-line loop, not here
      case Key::Kind::kOther:
        return;
    }
    check();
  }

  // Others wrote on the screen meanwhile; the line is drawn again.
  void redraw(FuzzedDataProvider& in) {
    const int row = in.ConsumeIntegralInRange(0, 3);
    const int column = in.ConsumeIntegralInRange(0, width_ - 1);
    screen_.feed("\x1b[2J\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H");
    screen_.feed(renderer_.render(line_->redraw()));
    origin_row_ = row;
    max_end_ = 0;
    last_ = Last::kInsert;
    check();
  }

 private:
  enum class Last : std::uint8_t { kNothing, kInsert, kErase };

  // A fresh screen, a question of some length ending with a line end, and a
  // new line after it.
  void start_line(FuzzedDataProvider& in) {
    screen_.feed("\x1b[H\x1b[2J");
    const int question = in.ConsumeIntegralInRange(0, 2 * width_);
    screen_.feed(std::string(static_cast<std::size_t>(question), 'q') + "\r\n");
    origin_row_ = screen_.cursor().row;
    line_ = std::make_unique<ragozo::AnswerLine>(kCapacity, width_);
    text_.clear();
    max_end_ = 0;
    last_ = Last::kNothing;
    last_kept_ = false;
  }

  void finish(FuzzedDataProvider& in) {
    screen_.feed(renderer_.render(line_->finish()));
    const std::vector<std::size_t> ends = layout();
    const std::size_t end = ends.back();
    const std::size_t last_row = end > 0 ? (end - 1) / width() : 0;
    require(screen_.cursor().row == origin_row_ + static_cast<int>(last_row) + 1 &&
                screen_.cursor().col == 0,
            "Enter leaves the cursor at the start of the row below the line");
    start_line(in);
  }

  [[nodiscard]] std::size_t width() const { return static_cast<std::size_t>(width_); }

  // The screen position after each character, counted from the line's first
  // row; ends[0] is where the line starts.
  [[nodiscard]] std::vector<std::size_t> layout() const {
    std::vector<std::size_t> ends{0};
    for (const char c : text_) {
      const std::size_t at = ends.back();
      const std::size_t column = at % width();
      const std::size_t used =
          c == '\t' ? std::min(kTabStop - column % kTabStop, width() - column) : 1;
      ends.push_back(at + used);
    }
    return ends;
  }

  [[nodiscard]] std::uint32_t shown(std::size_t position) const {
    return screen_.code_point(origin_row_ + static_cast<int>(position / width()),
                              static_cast<int>(position % width()));
  }

  void check() {
    const std::vector<std::size_t> ends = layout();
    for (std::size_t i = 0; i < text_.size(); ++i) {
      const auto c = static_cast<unsigned char>(text_[i]);
      const std::uint32_t expected =
          c == '\t' || c == ' ' ? 0 : code_point(codec_.encode(std::string(1, text_[i])));
      for (std::size_t p = ends[i]; p < ends[i + 1]; ++p) {
        require(shown(p) == expected, "the screen shows each typed character in its place");
      }
    }
    const std::size_t end = ends.back();
    max_end_ = std::max(max_end_, end);
    const std::size_t rows_used = (std::max(max_end_, end) + width() - 1) / width();
    for (std::size_t p = end; p < rows_used * width(); ++p) {
      require(shown(p) == 0, "nothing is left on the screen after the line's end");
    }
    const bool held_at_edge = last_ == Last::kInsert && end > 0 && end % width() == 0;
    const std::size_t row = held_at_edge ? end / width() - 1 : end / width();
    const std::size_t column = held_at_edge ? width() - 1 : end % width();
    require(screen_.cursor().row == origin_row_ + static_cast<int>(row) &&
                screen_.cursor().col == static_cast<int>(column),
            "the cursor stands where the next character goes");
  }

  const ragozo::Cp852Codec& codec_;
  int width_;
  ragozo::e2e::VirtualScreen screen_;
  ragozo::VtRenderer renderer_{codec_};
  std::unique_ptr<ragozo::AnswerLine> line_;
  std::string text_;
  int origin_row_ = 0;
  std::size_t max_end_ = 0;
  Last last_ = Last::kNothing;
  bool last_kept_ = false;  // the last character went into the line
};

// One whole key as bytes, and the keys it must give.
struct Piece {
  std::string bytes;
  std::vector<Key> keys;
  bool ended_by_pause = false;
};

std::string parameters(FuzzedDataProvider& in) {
  std::string out;
  const int count = in.ConsumeIntegralInRange(0, 4);
  for (int i = 0; i < count; ++i) {
    const auto c = static_cast<char>(in.ConsumeIntegralInRange(0x20, 0x3F));
    out.push_back(c == '$' ? ';' : c);  // `$` ends rxvt's keys: a final byte
  }
  return out;
}

char final_byte(FuzzedDataProvider& in) {
  return static_cast<char>(in.ConsumeIntegralInRange(0x40, 0x7E));
}

std::string csi(FuzzedDataProvider& in) {
  std::string params = parameters(in);
  char final = final_byte(in);
  if (params.empty() && final == '[') {
    final = 'A';  // ESC [ [ is the Linux console's function key prefix
  }
  return std::string{kEsc, '['} + params + final;
}

Piece next_piece(const ragozo::Cp852Codec& codec, FuzzedDataProvider& in) {
  const auto upper = static_cast<unsigned char>(in.ConsumeIntegralInRange(0x80, 0xFF));
  const std::string upper_utf8 = codec.encode(std::string(1, static_cast<char>(upper)));
  switch (in.ConsumeIntegralInRange(0, 11)) {
    case 0:
      return {csi(in), {kOtherKey}};
    case 1:
      return {std::string{kEsc, 'O'} + parameters(in) + final_byte(in), {kOtherKey}};
    case 2: {
      // The Linux console's F1 to F5: one printable byte names the key.
      const char key = static_cast<char>(in.ConsumeIntegralInRange(0x20, 0x7E));
      return {std::string{kEsc, '[', '['} + key, {kOtherKey}};
    }
    case 3: {
      char key = static_cast<char>(in.ConsumeIntegralInRange(0, 0x7F));
      // ESC [ and ESC O start keys; ESC P, ESC ], ESC X, ESC ^ and ESC _
      // start the strings of terminal replies, which are no keys.
      if (std::string_view("[O\x1bP]X^_").find(key) != std::string_view::npos) {
        key = 'a';
      }
      return {std::string{kEsc, key}, {kOtherKey}};  // Alt with a one-byte key
    }
    case 4:
      return {std::string(1, kEsc) + upper_utf8, {kOtherKey}};  // Alt with a letter
    case 5:
      return {std::string(1, kEsc) + csi(in), {kOtherKey}};  // Alt with a function key
    case 6:
      return {std::string(1, kEsc), {kOtherKey}, true};  // Esc alone
    case 7: {
      const auto c = static_cast<unsigned char>(in.ConsumeIntegralInRange(0x20, 0x7E));
      return {std::string(1, static_cast<char>(c)), {character(c)}};
    }
    case 8:
      return {upper_utf8, {character(upper)}};
    case 9: {
      const auto c = static_cast<char>(in.ConsumeIntegralInRange(0, 0x1F));
      if (c == '\b') {
        return {std::string(1, in.ConsumeBool() ? '\b' : '\x7f'), {{Key::Kind::kBackspace, 0}}};
      }
      if (c == '\r' || c == '\n') {
        return {std::string(1, c), {{Key::Kind::kEnter, 0}}};
      }
      if (c == '\t') {
        return {"\t", {character('\t')}};
      }
      if (c == '\x04') {
        return {"\x04", {{Key::Kind::kEndOfInput, 0}}};
      }
      return {std::string(1, c == kEsc ? '\x01' : c), {kOtherKey}};
    }
    case 10: {
      // A letter and a combining accent after it: the accented letter.
      struct Composed {
        char base;
        const char* accent;
        const char* letter;
      };
      const Composed composed = in.PickValueInArray<Composed>({{'o', "\u0301", "\u00F3"},
                                                               {'u', "\u030B", "\u0171"},
                                                               {'A', "\u0308", "\u00C4"},
                                                               {'z', "\u030C", "\u017E"}});
      const auto base = static_cast<unsigned char>(composed.base);
      const auto letter = codec.decode(composed.letter).value();
      return {std::string(1, composed.base) + composed.accent,
              {character(base), {Key::Kind::kComposed, letter}}};
    }
    default: {
      const std::string foreign = in.PickValueInArray<std::string>(
          {"\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xC2\xA1", "\xE2\x80\x9E"});
      return {foreign, {kOtherKey}};  // characters code page 852 has no place for
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const ragozo::Cp852Codec codec = ragozo::testing::utf8_codec();
  ragozo::KeyDecoder decoder(codec);
  // From two columns: on a screen one column wide the model terminal keeps
  // its cursor held at the edge across a carriage return.
  EchoedLine line(codec, in.ConsumeIntegralInRange(2, 100), in);

  while (in.remaining_bytes() > 0) {
    const int action = in.ConsumeIntegralInRange(0, 15);
    if (action == 0) {
      line.redraw(in);
      continue;
    }
    if (action == 1) {
      // Raw bytes: no expectation on the keys, and a pause ends what is left.
      for (const Key& key :
           decoder.feed(in.ConsumeBytesAsString(in.ConsumeIntegralInRange(1, 8)))) {
        line.apply(key, in);
      }
      if (const auto key = decoder.pause()) {
        line.apply(*key, in);
      }
      continue;
    }
    const Piece piece = next_piece(codec, in);
    std::vector<Key> keys = decoder.feed(piece.bytes);
    if (piece.ended_by_pause) {
      require(decoder.ends_on_pause(), "a lone Esc waits for a pause");
      if (const auto key = decoder.pause()) {
        keys.push_back(*key);
      }
    }
    require(keys == piece.keys, "a whole key's bytes give exactly that key");
    require(!decoder.pending(), "nothing is left pending after a whole key");
    for (const Key& key : keys) {
      line.apply(key, in);
    }
  }
  return 0;
}
