#include "runtime/char_assembler.hpp"

#include <cwchar>

namespace ragozo {

namespace {

using Range = BytePattern::Range;

constexpr Range kAscii{0x00, 0x7F};
constexpr Range kAnyByte{0x00, 0xFF};
constexpr Range kUtf8Tail{0x80, 0xBF};
constexpr Range kEucByte{0xA1, 0xFE};
constexpr Range kDigit{0x30, 0x39};
constexpr Range kHighLead{0x81, 0xFE};
constexpr Range kLowTail{0x40, 0x7E};

constexpr BytePattern one(Range a) {
  return {{a}, 1};
}
constexpr BytePattern two(Range a, Range b) {
  return {{a, b}, 2};
}
constexpr BytePattern three(Range a, Range b, Range c) {
  return {{a, b, c}, 3};
}
constexpr BytePattern four(Range a, Range b, Range c, Range d) {
  return {{a, b, c, d}, 4};
}

constexpr std::array kSingleByte{one(kAnyByte)};

constexpr std::array kUtf8{
    one(kAscii),
    two({0xC2, 0xDF}, kUtf8Tail),
    three({0xE0, 0xEF}, kUtf8Tail, kUtf8Tail),
    four({0xF0, 0xF4}, kUtf8Tail, kUtf8Tail, kUtf8Tail),
};

constexpr std::array kGb18030{
    one(kAscii),
    two(kHighLead, kLowTail),
    two(kHighLead, {0x80, 0xFE}),
    four(kHighLead, kDigit, kHighLead, kDigit),
};

constexpr std::array kGbk{
    one(kAscii),
    two(kHighLead, kLowTail),
    two(kHighLead, {0x80, 0xFE}),
};

constexpr std::array kEuc{
    one(kAscii),
    two(kEucByte, kEucByte),
};

constexpr std::array kEucJp{
    one(kAscii),
    two({0x8E, 0x8E}, {0xA1, 0xDF}),
    three({0x8F, 0x8F}, kEucByte, kEucByte),
    two(kEucByte, kEucByte),
};

constexpr std::array kEucTw{
    one(kAscii),
    four({0x8E, 0x8E}, {0xA1, 0xB0}, kEucByte, kEucByte),
    two(kEucByte, kEucByte),
};

constexpr std::array kBig5{
    one(kAscii),
    two({0xA1, 0xF9}, kLowTail),
    two({0xA1, 0xF9}, kEucByte),
};

constexpr std::array kBig5Hkscs{
    one(kAscii),
    two(kHighLead, kLowTail),
    two(kHighLead, kEucByte),
};

constexpr std::array kShiftJis{
    one(kAscii),
    one({0xA1, 0xDF}),
    two({0x81, 0x9F}, kLowTail),
    two({0x81, 0x9F}, {0x80, 0xFC}),
    two({0xE0, 0xFC}, kLowTail),
    two({0xE0, 0xFC}, {0x80, 0xFC}),
};

// Whether the pattern starts with the given bytes.
bool starts_with(const BytePattern& pattern, std::string_view bytes) {
  if (bytes.size() > pattern.length) {
    return false;
  }
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (!pattern.bytes[i].holds(static_cast<unsigned char>(bytes[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::span<const BytePattern> patterns_of(Grouping grouping) {
  switch (grouping) {
    case Grouping::kSingleByte:
      return kSingleByte;
    case Grouping::kUtf8:
      return kUtf8;
    case Grouping::kGb18030:
      return kGb18030;
    case Grouping::kGbk:
      return kGbk;
    case Grouping::kEucCn:
    case Grouping::kEucKr:
      return kEuc;
    case Grouping::kEucJp:
      return kEucJp;
    case Grouping::kEucTw:
      return kEucTw;
    case Grouping::kBig5:
      return kBig5;
    case Grouping::kBig5Hkscs:
      return kBig5Hkscs;
    case Grouping::kShiftJis:
      return kShiftJis;
    case Grouping::kLocale:
      return {};
  }
  return kSingleByte;
}

CharAssembler::Step CharAssembler::feed(unsigned char byte) {
  // Bytes that followed the lead byte of a broken sequence are looked at
  // again first: each may be, or start, a character of its own.
  while (!held_back_.empty()) {
    const auto held = static_cast<unsigned char>(held_back_.front());
    held_back_.erase(0, 1);
    const std::size_t before = held_back_.size();
    switch (take(held)) {
      case Step::kIncomplete:
        continue;
      case Step::kComplete:
        return Step::kCompleteAndRetry;
      case Step::kCompleteAndRetry:
        // `held` was not used: it follows what its break held back.
        held_back_.insert(held_back_.size() - before, 1, static_cast<char>(held));
        return Step::kCompleteAndRetry;
    }
  }
  return take(byte);
}

CharAssembler::Step CharAssembler::take(unsigned char byte) {
  broken_ = false;
  // Most characters are single bytes of the first pattern: a short way.
  if (partial_.empty() && !patterns_.empty() && patterns_.front().length == 1 &&
      patterns_.front().bytes[0].holds(byte)) {
    done_.assign(1, static_cast<char>(byte));
    return Step::kComplete;
  }
  partial_.push_back(static_cast<char>(byte));
  switch (fit(partial_)) {
    case Fit::kWhole:
      done_ = flush();
      return Step::kComplete;
    case Fit::kPrefix:
      return Step::kIncomplete;
    case Fit::kNone:
      break;
  }
  if (partial_.size() == 1) {
    done_ = flush();  // a byte that starts no character stands alone
    return Step::kComplete;
  }
  // The broken character ends before the first of its later bytes that can
  // start a character: from there on the bytes are held back to be looked
  // at again, so that a malformed sequence never takes a valid character
  // with it.
  partial_.pop_back();
  std::size_t end = 1;
  while (end < partial_.size() && !starts_a_character(static_cast<unsigned char>(partial_[end]))) {
    ++end;
  }
  done_ = partial_.substr(0, end);
  held_back_.insert(0, partial_.substr(end));
  partial_.clear();
  broken_ = true;
  return Step::kCompleteAndRetry;
}

CharAssembler::Fit CharAssembler::fit(std::string_view bytes) const {
  if (by_locale_) {
    std::mbstate_t state{};
    wchar_t wide = 0;
    const std::size_t used = std::mbrtowc(&wide, bytes.data(), bytes.size(), &state);
    if (used == static_cast<std::size_t>(-2)) {
      return Fit::kPrefix;
    }
    return used == static_cast<std::size_t>(-1) ? Fit::kNone : Fit::kWhole;
  }
  bool longer = false;
  for (const BytePattern& pattern : patterns_) {
    if (starts_with(pattern, bytes)) {
      if (pattern.length == bytes.size()) {
        return Fit::kWhole;
      }
      longer = true;
    }
  }
  return longer ? Fit::kPrefix : Fit::kNone;
}

bool CharAssembler::starts_a_character(unsigned char byte) const {
  const char first = static_cast<char>(byte);
  return fit(std::string_view(&first, 1)) != Fit::kNone;
}

std::string CharAssembler::flush() {
  std::string out;
  out.swap(partial_);
  out += held_back_;
  held_back_.clear();
  return out;
}

}  // namespace ragozo
