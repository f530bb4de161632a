#include "runtime/char_assembler.hpp"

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
  // Most characters are single bytes of the first pattern: a short way.
  const BytePattern& first = patterns_.front();
  if (partial_.empty() && first.length == 1 && first.bytes[0].holds(byte)) {
    done_.assign(1, static_cast<char>(byte));
    return Step::kComplete;
  }
  partial_.push_back(static_cast<char>(byte));
  bool longer = false;
  for (const BytePattern& pattern : patterns_) {
    if (starts_with(pattern, partial_)) {
      if (pattern.length == partial_.size()) {
        done_ = flush();
        return Step::kComplete;
      }
      longer = true;
    }
  }
  if (longer) {
    return Step::kIncomplete;
  }
  if (partial_.size() == 1) {
    done_ = flush();  // a byte that starts no character stands alone
    return Step::kComplete;
  }
  partial_.pop_back();
  done_ = flush();
  return Step::kCompleteAndRetry;
}

std::string CharAssembler::flush() {
  std::string out;
  out.swap(partial_);
  return out;
}

}  // namespace ragozo
