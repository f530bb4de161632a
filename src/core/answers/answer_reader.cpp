#include "core/answers/answer_reader.hpp"

#include <string_view>

#include "core/answers/number_syntax.hpp"
#include "core/text/control_codes.hpp"

namespace ragozo {

namespace {

using code::kCr;
using code::kLf;
constexpr unsigned char kBlank = 32;
constexpr std::size_t kTokenCapacity = 255;

bool is_line_end(unsigned char c) {
  return c == kCr || c == kLf;
}

}  // namespace

bool AnswerReader::ensure_pending() {
  if (remaining() > 0) {
    return true;
  }
  auto line = source_.read_line();
  if (!line) {
    return false;
  }
  pending_ = std::move(*line);
  position_ = 0;
  return remaining() > 0;
}

void AnswerReader::discard_rest_of_line() {
  while (remaining() > 0) {
    const unsigned char c = peek();
    ++position_;
    if (is_line_end(c)) {
      if (c == kCr && remaining() > 0 && peek() == kLf) {
        ++position_;
      }
      return;
    }
  }
}

ShortString AnswerReader::read_text() {
  ShortString value;
  if (!ensure_pending()) {
    return value;
  }
  const std::size_t start = position_;
  while (remaining() > 0 && !is_line_end(peek())) {
    ++position_;
  }
  value.assign(std::string_view(pending_).substr(start, position_ - start));
  discard_rest_of_line();
  return value;
}

SmallInt AnswerReader::read_number(NumberSites sites) {
  // Blank lines and leading blanks are passed over; a new line is taken each
  // time the pending input runs out before a token starts.
  for (;;) {
    if (!ensure_pending()) {
      stop_.stop(kInvalidNumericFormat, sites.format);
    }
    while (remaining() > 0 && peek() <= kBlank) {
      ++position_;
    }
    if (remaining() > 0) {
      break;
    }
  }

  const std::size_t start = position_;
  while (remaining() > 0 && peek() > kBlank && position_ - start < kTokenCapacity) {
    ++position_;
  }
  const auto token = std::string_view(pending_).substr(start, position_ - start);

  const auto value = parse_whole_number(token);
  if (!value) {
    stop_.stop(kInvalidNumericFormat, sites.format);
  }
  if (*value < kSmallIntMin || *value > kSmallIntMax) {
    stop_.stop(kRangeCheckError, sites.range);
  }
  discard_rest_of_line();
  return static_cast<SmallInt>(*value);
}

}  // namespace ragozo
