#include "runtime/char_assembler.hpp"

#include <cwchar>

namespace ragozo {

namespace {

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
  if (patterns_.empty()) {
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
