#include "core/answers/answer_reader.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/answers/number_syntax.hpp"

namespace ragozo {

namespace {

constexpr unsigned char kBlank = 32;
constexpr std::size_t kTokenCapacity = 255;

bool is_blank(char c) {
  return static_cast<unsigned char>(c) <= kBlank;
}

// The first token of the line: what follows its leading blanks, up to the
// next blank, at most kTokenCapacity characters; empty when the line is blank.
std::string_view first_token(std::string_view line) {
  const auto start = std::find_if_not(line.begin(), line.end(), is_blank);
  const auto end = std::find_if(start, line.end(), is_blank);
  return line.substr(static_cast<std::size_t>(start - line.begin()),
                     std::min(static_cast<std::size_t>(end - start), kTokenCapacity));
}

}  // namespace

ShortString AnswerReader::read_text() {
  ShortString value;
  if (const auto line = source_.read_line()) {
    value.assign(*line);
  }
  return value;
}

SmallInt AnswerReader::read_number(NumberSites sites) {
  // Blank lines are passed over: a new line is taken until one holds a token.
  std::string line;
  std::string_view token;
  while (token.empty()) {
    auto next = source_.read_line();
    if (!next) {
      stop_.stop(kInvalidNumericFormat, sites.format);
    }
    line = std::move(*next);
    token = first_token(line);
  }

  const auto value = parse_whole_number(token);
  if (!value) {
    stop_.stop(kInvalidNumericFormat, sites.format);
  }
  if (*value < kSmallIntMin || *value > kSmallIntMax) {
    stop_.stop(kRangeCheckError, sites.range);
  }
  return static_cast<SmallInt>(*value);
}

}  // namespace ragozo
