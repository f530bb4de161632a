// Answer reading over arbitrary standard input: the bytes become answer lines
// (ScriptedLines) and an AnswerReader takes text and number answers from them.
//  - Every line keeps at most 254 characters and holds no CR or LF, and there
//    is one line per line end (LF, CR LF or CR) and one for a cut tail. With
//    a single-byte encoding the lines are exactly the input's lines, cut.
//  - The reader's answers and stops match a plain model of the reading rules
//    run over the same lines.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/answers/answer_reader.hpp"
#include "core/answers/number_syntax.hpp"
#include "core/console/console.hpp"
#include "core/console/scripted_lines.hpp"
#include "fuzz_check.hpp"
#include "test_support.hpp"

namespace {

using ragozo::fuzz::require;

constexpr std::size_t kCapacity = ragozo::Console::kLineCapacity;
constexpr ragozo::NumberSites kSites{0x10, 0x20};

ragozo::Cp852Codec single_byte_codec() {
  static constexpr ragozo::Cp852Table kIdentity = [] {
    ragozo::Cp852Encodings identity{};
    for (std::size_t b = 0; b < identity.size(); ++b) {
      identity[b].bytes[0] = static_cast<char>(b);
      identity[b].size = 1;
    }
    return ragozo::Cp852Table(ragozo::grouping::kSingleByte, identity);
  }();
  return ragozo::Cp852Codec(kIdentity);
}

std::vector<std::string> read_all_lines(const ragozo::Cp852Codec& codec, const std::string& input) {
  ragozo::testing::BytesProcess process(input);
  ragozo::ScriptedLines lines(codec, kCapacity, process);
  std::vector<std::string> out;
  while (auto line = lines.read_line()) {
    out.push_back(*line);
  }
  require(!lines.read_line(), "no line comes after the end of input");
  return out;
}

// The input's lines by the line-end rule: LF, CR LF and CR alone each end a
// line; what follows the last line end is a tail.
struct InputLines {
  std::vector<std::string> finished;
  std::optional<std::string> tail;
};

InputLines split_lines(const std::string& input) {
  InputLines out;
  std::string current;
  for (std::size_t i = 0; i < input.size(); ++i) {
    const char c = input[i];
    if (c != '\n' && c != '\r') {
      current.push_back(c);
      continue;
    }
    out.finished.push_back(current);
    current.clear();
    if (c == '\r' && i + 1 < input.size() && input[i + 1] == '\n') {
      ++i;
    }
  }
  if (!current.empty()) {
    out.tail = current;
  }
  return out;
}

void check_lines(const std::vector<std::string>& lines, const std::string& input,
                 bool single_byte) {
  const InputLines expected = split_lines(input);
  require(lines.size() == expected.finished.size() + (expected.tail ? 1 : 0),
          "one line per line end, and one for a cut tail");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const bool finished = i < expected.finished.size();
    require(line.size() <= kCapacity, "a line keeps at most its capacity");
    require(line.find_first_of("\r\n") == std::string::npos, "CR and LF only end a line");
    if (single_byte) {
      const std::string& segment = finished ? expected.finished[i] : *expected.tail;
      require(line == segment.substr(0, kCapacity), "a single-byte line is the input's line, cut");
    }
  }
}

// A number answer's outcome: its value, or the error number of the stop.
struct NumberOutcome {
  std::int32_t value = 0;
  int stop = 0;
};

// The reading rules, written out over the lines: each answer takes lines
// of its own.
class ReadingModel {
 public:
  explicit ReadingModel(const std::vector<std::string>& lines) : lines_(lines) {}

  std::string text() {
    if (next_ == lines_.size()) {
      return {};
    }
    return lines_[next_++].substr(0, 255);
  }

  NumberOutcome number() {
    std::size_t start = 0;
    std::string_view line;
    for (;;) {
      if (next_ == lines_.size()) {
        return {0, 106};
      }
      line = lines_[next_++];
      start = 0;
      while (start < line.size() && static_cast<unsigned char>(line[start]) <= 32) {
        ++start;
      }
      if (start < line.size()) {
        break;
      }
    }
    std::size_t length = 0;
    while (start + length < line.size() && length < 255 &&
           static_cast<unsigned char>(line[start + length]) > 32) {
      ++length;
    }
    const auto value = ragozo::parse_whole_number(line.substr(start, length));
    if (!value) {
      return {0, 106};
    }
    if (*value < -32768 || *value > 32767) {
      return {0, 201};
    }
    return {*value, 0};
  }

 private:
  const std::vector<std::string>& lines_;
  std::size_t next_ = 0;
};

void check_reading(const std::vector<std::string>& lines, std::uint16_t plan, int reads) {
  ragozo::testing::ScriptedSource source(lines);
  ragozo::testing::ThrowingStop stop;
  ragozo::AnswerReader reader(source, stop);
  ReadingModel model(lines);
  for (int i = 0; i < reads; ++i) {
    if ((plan >> i & 1u) == 0) {
      const ragozo::ShortString value = reader.read_text();
      const std::string expected = model.text();
      require(value.view() == expected, "a text answer is its line");
      require(value.view().find_first_of("\r\n") == std::string_view::npos,
              "a text answer holds no line end");
      continue;
    }
    const auto expected = model.number();
    try {
      const ragozo::SmallInt value = reader.read_number(kSites);
      require(expected.stop == 0 && expected.value == value,
              "a number answer gives the model's value");
    } catch (const ragozo::testing::Stopped& stopped) {
      require(expected.stop == stopped.number, "a number answer stops with the model's error");
      require(stopped.location == (stopped.number == 106 ? kSites.format : kSites.range),
              "the stop names the failed check");
      return;  // the program ends here
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const bool single_byte = in.ConsumeBool();
  const auto plan = in.ConsumeIntegral<std::uint16_t>();
  const int reads = in.ConsumeIntegralInRange(1, 16);
  const std::string input = in.ConsumeRemainingBytesAsString();

  const ragozo::Cp852Codec codec =
      single_byte ? single_byte_codec() : ragozo::testing::utf8_codec();
  const auto lines = read_all_lines(codec, input);
  check_lines(lines, input, single_byte);
  check_reading(lines, plan, reads);
  return 0;
}
